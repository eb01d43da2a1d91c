// Field restrictions and the screen set-up of the base maintenance window
// against the SQLite application server: money and price fields hidden or
// locked by the user's rights, multi-unit fields by SYS024, hints, the
// status bar, the manager-field and toolbar toggles, and the personal-data
// masks the server asks for.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StatusBars.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/LibVCLs.h"
#include "tests/framework/BaseDisplayServerTest.h"

using displaytest::TfrmNumbersTestWindow;
using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::data::Field;

namespace {

class BaseRestrictionTest : public displaytest::NumbersWindowTest {
 protected:
  // The money list naming the header amount, the body amount and a dataset
  // the data module does not have; prices name the header price.
  static void Lists(TfrmNumbersTestWindow& f) {
    f.FMoneyFields = u"cdsMain:NA003;cdsBody1:ND002;cdsNone:XX001";
    f.FPriceFields = u"cdsMain:NA004";
  }
  bool ColumnVisible(plat::dbui::TableView* view, const char16_t* field) {
    return view->GetColumnByFieldName(field)->Visible();
  }
  // The edit's read-only, tab-stop, enabled and data-field state.
  std::string EditState(plat::Component* edit) {
    return std::to_string(GetOrdPropValue(edit, u"ReadOnly")) + std::to_string(GetOrdPropValue(edit, u"TabStop")) +
           std::to_string(GetOrdPropValue(edit, u"Enabled")) + "|" + U8(GetStrPropValue(edit, u"DataField"));
  }
};

TEST_F(BaseRestrictionTest, MoneyAndPriceFieldsFollowTheUsersRights) {
  struct Case {
    const char16_t* money;
    const char16_t* price;
    std::string amountEdit;
    bool amountColumn;
    bool bodyColumn;
    std::string priceEdit;
    bool priceColumn;
    const char* moneyLeft;
    const char* priceLeft;
  } cases[] = {
      {u"Y", u"Y", "011|NA003", true, true, "011|NA004", true, "cdsMain:NA003;cdsBody1:ND002;cdsNone:XX001",
       "cdsMain:NA004"},
      // Read-only: seen, not changed; every entry stays for the sub-detail windows.
      {u"R", u"R", "101|NA003", true, true, "101|NA004", true, "cdsMain:NA003;cdsBody1:ND002;cdsNone:XX001",
       "cdsMain:NA004"},
      // Hidden: the edits lose their field and the columns go; the entries
      // applied to a column leave the list.
      {u"N", u"Y", "010|", false, false, "011|NA004", true, "cdsNone:XX001", "cdsMain:NA004"},
      {u"Y", u"N", "011|NA003", true, true, "010|", false, "cdsMain:NA003;cdsBody1:ND002;cdsNone:XX001", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.money) + U8(c.price));
    Rights(c.money, c.price);
    StartForm(Lists);
    EXPECT_EQ(EditState(form->edNA003), c.amountEdit);
    EXPECT_EQ(EditState(form->edNA004), c.priceEdit);
    EXPECT_EQ(ColumnVisible(form->gdHeadDBTableView1, u"NA003"), c.amountColumn);
    EXPECT_EQ(ColumnVisible(form->gdBody1DBBTV, u"ND002"), c.bodyColumn);
    EXPECT_EQ(ColumnVisible(form->gdHeadDBTableView1, u"NA004"), c.priceColumn);
    EXPECT_EQ(Main(u"NA003")->ReadOnly(), *c.money == u'R');
    EXPECT_EQ(Main(u"NA003")->Visible(), *c.money != u'N');
    EXPECT_EQ(Main(u"NA004")->ReadOnly(), *c.price == u'R');
    EXPECT_EQ(U8(form->FMoneyFields), c.moneyLeft);
    EXPECT_EQ(U8(form->FPriceFields), c.priceLeft);
    EXPECT_EQ(U8(form->dm()->FSimpleBodyMoneyFields), c.moneyLeft);
    EXPECT_EQ(U8(form->dm()->FSimpleBodyPriceFields), c.priceLeft);
    if (*c.money != u'Y') {
      EXPECT_EQ(form->edNA003->GetColor(), form->GetColor());
    }
    form->Free();
    form = nullptr;
  }
}

TEST_F(BaseRestrictionTest, SYS024DisablesTheUnitSetsItDoesNotUse) {
  struct Case {
    const char16_t* sys024;
    bool secondUnit;
    bool furtherUnits;
  } cases[] = {
      {u"1", false, false}, {u"2", true, false}, {u"3", false, true}, {u"0", true, true}, {u"", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.sys024));
    Parameter(u"SYS024", c.sys024);
    StartForm([](TfrmNumbersTestWindow& f) {
      f.FMultiUnitFields = u"cdsMain:NA005";
      f.FMOCMultiUnitFields = u"cdsMain:NA003";
    });
    EXPECT_EQ(Main(u"NA005")->Visible(), c.secondUnit);
    EXPECT_EQ(Main(u"NA003")->Visible(), c.furtherUnits);
    EXPECT_EQ(ColumnVisible(form->gdHeadDBTableView1, u"NA003"), c.furtherUnits);
    EXPECT_EQ(form->FMOCMultiUnitFields.empty(), !c.furtherUnits);
    form->Free();
    form = nullptr;
  }
}

TEST_F(BaseRestrictionTest, HintsWithoutAShortPartGetABlankInFront) {
  StartForm();
  EXPECT_EQ(U8(form->pnlHead->Hint()), " |金額與單價");
  EXPECT_EQ(U8(form->pnlFoot->Hint()), "頁尾|金額合計");
}

TEST_F(BaseRestrictionTest, TheStatusBarShowsTheServersAddressAndPort) {
  StartForm();
  plat::ui::StatusBar* status = form->Status;
  EXPECT_EQ(U8(status->Panels(status->PanelCount() - 1)->Text()), "127.0.0.1 - 211");
}

TEST_F(BaseRestrictionTest, TheManagerButtonShowsTheSystemColumnsAndTheToolbarFollowsTheRibbon) {
  StartAndQuery();
  Field* creator = Main(u"CREATOR");
  EXPECT_FALSE(creator->Visible());
  form->miManager->SetDown(true);
  form->miManagerClick(form->miManager);
  EXPECT_TRUE(creator->Visible());
  EXPECT_TRUE(creator->ReadOnly());
  form->miManager->SetDown(false);
  form->miManagerClick(form->miManager);
  EXPECT_FALSE(creator->Visible());

  form->miToolBar->SetDown(false);
  form->miToolBarClick(form->miToolBar);
  EXPECT_FALSE(form->dxRibbon1->ShowTabGroups());
  form->dxRibbon1->SetShowTabGroups(true);
  EXPECT_TRUE(form->miToolBar->Down());
  form->dxRibbon1->SetShowTabGroups(false);
  EXPECT_FALSE(form->miToolBar->Down());
}

TEST_F(BaseRestrictionTest, ImageComboItemsGoOnlyToImageComboColumns) {
  StartForm();
  plat::dbui::GridColumn* price = form->gdHeadDBTableView1->GetColumnByFieldName(u"NA004");
  plat::dbui::GridColumn* amount = form->gdHeadDBTableView1->GetColumnByFieldName(u"NA003");
  form->AddcxDBImageComboBoxItem2Column(price, u"含稅", u"1");
  form->AddcxDBImageComboBoxItem2Column(amount, u"含稅", u"1");
  auto* items = dynamic_cast<plat::dbui::ImageComboBoxProperties*>(price->Properties());
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->ItemList().size(), 1u);
  EXPECT_EQ(U8(items->Items(0)->Description()), "含稅");
  EXPECT_EQ(U8(plat::VarToStr(items->Items(0)->Value())), "1");
  EXPECT_EQ(dynamic_cast<plat::dbui::ImageComboBoxProperties*>(amount->Properties()), nullptr);
}

TEST(BaseBarItemTest, BarItemVisibilityAndBooleansConvertBothWays) {
  EXPECT_TRUE(TfrmBase::cxBarItemBoolean(plat::ui::ivAlways));
  EXPECT_FALSE(TfrmBase::cxBarItemBoolean(plat::ui::ivNever));
  EXPECT_FALSE(TfrmBase::cxBarItemBoolean(plat::ui::ivInCustomizing));
  EXPECT_EQ(TfrmBase::cxBarItemVisible(true), plat::ui::ivAlways);
  EXPECT_EQ(TfrmBase::cxBarItemVisible(false), plat::ui::ivNever);
}

// The personal-data masks as the server gives them: a user whose level in
// the program is 3 sees the name masked, one at level 1 in clear, and a
// host that switches personal data off masks nothing.
TEST_F(BaseRestrictionTest, PersonalDataShowsMaskedToAUserWithoutTheRightToSeeIt) {
  db->Execute(u"INSERT INTO SRV_PIP_FIELD VALUES ('TSTN01', 1, 'NA006', '5', '0', '0', '0', '*')");
  struct Case {
    const char* name;
    int level;
    Variant systems;
    const char* shown;
    bool marked;
  } cases[] = {
      {"masked level", 3, displaytest::SystemList({{u"COP", true}}), "王**", true},
      {"masked level, PIP in use", 4, displaytest::SystemList({{u"PIP", true}}), "王**", true},
      {"clear level", 1, displaytest::SystemList({{u"COP", true}}), "王小明", false},
      {"PIP not in use", 3, displaytest::SystemList({{u"PIP", false}}), "王小明", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db->Execute(u"INSERT OR REPLACE INTO SRV_PIP_USER VALUES ('DEMO', 'TSTN01', ?)", {Variant(c.level)});
    StartForm({}, c.systems);
    ASSERT_TRUE(form->DoMyQuery());
    GoTo(u"N001");
    EXPECT_EQ(U8(Main(u"NA006")->DisplayText()), c.shown);
    EXPECT_EQ(form->Caption().find(u"內含個資資料") != WideString::npos, c.marked);
    EXPECT_EQ(form->HavePISData(), c.marked);
    if (c.marked) {
      // Adding a record shows what is typed in clear.
      ASSERT_TRUE(form->DoMyAdd(true));
      Main(u"NA006")->SetAsString(u"林一");
      EXPECT_EQ(U8(Main(u"NA006")->DisplayText()), "林一");
      form->DoMyCancel(false);
    }
    form->Free();
    form = nullptr;
  }
}

}  // namespace
