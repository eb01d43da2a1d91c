// The BOM expansion of the sales order as a person reaches it: F4 on a
// line's item opens the dialog, the server explodes the bill (BomExtract
// over the sales seed's kits K100, K110 and K120) and each component row
// becomes a line, read from the grid's dataset and, once saved, from the
// database file; the dialog's boxes and its volume page.
#include "modules/sales/vori06/Vori06ZF.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/DateUtils.h"
#include "tests/modules/sales/Vori06PickSupport.h"

namespace salestest {
namespace {

using plat::ui::Form;

class BomTest : public PickWindowsTest {
 protected:
  // What a person fills into the BOM page before OK.
  struct Answer {
    const char16_t* parent = u"K100";
    const char16_t* quantity = u"2";
    const char16_t* bomDate = u"2024/03/20";
    bool loss = true;
    int mode = 0;    // 0 one level, 1 down to the parts
    int source = 0;  // 0 each component's main warehouse, 1 the one typed
    const char16_t* warehouse = u"";
    const char16_t* delivery = u"2024/03/25";
  };
  static std::vector<ModalStep> Fill(const Answer& a) {
    std::vector<ModalStep> steps = {ModalStep::Type(u"ed01", a.parent),      ModalStep::Type(u"ed02", a.quantity),
                                    ModalStep::Type(u"edDate03", a.bomDate), ModalStep::Check(u"chk04", a.loss),
                                    ModalStep::Select(u"cbo05", a.mode),     ModalStep::Select(u"cbo06", a.source)};
    if (a.source == 1) steps.push_back(ModalStep::Type(u"ed07", a.warehouse));
    steps.push_back(ModalStep::Type(u"edDate08", a.delivery));
    return steps;
  }
  void ScriptDialog(const Answer& a, std::vector<ModalStep> before = {}) {
    std::vector<ModalStep> steps = Fill(a);
    for (ModalStep& s : before) steps.push_back(std::move(s));
    steps.push_back(ModalStep::Click(u"btnOK"));
    driver.ScriptModal(u"frmVori06ZF", std::move(steps));
  }
  // A new order of C001 dated 2024/03/20 with the focus on its first line's
  // item, where the person presses F4; Codes begin here.
  void ExpandOnNewOrder() {
    TypeHeader();
    seen = driver.Dialogs().size();
    PressOnLine(u"TD004", u"F4");
  }
};

// One level of K100 for 2 with the loss rate: the two A003 rows that follow
// each other make one line (4.4 + 2), the sub-assembly K110 without a main
// warehouse takes the factory's default W02, A006 is no longer sold on the
// date and the document type (2201) drops it, named once at the end; the
// bill's expired line gives nothing and its line from 2024-03-01 a line of
// its own. The order is saved with the lines' groups and promotion fields.
TEST_F(BomTest, OneLevelWithTheLossRateMakesLinesThatAreSavedAsTyped) {
  StartWithSystems(u"");
  ScriptDialog({});
  ExpandOnNewOrder();
  EXPECT_EQ(Lines({u"TD003", u"TD004", u"TD005", u"TD008", u"TD010", u"TD007", u"TD013", u"TD011", u"TD012"}),
            (Names{"0001|A003|定重品|6.4|KG|W02|20240325|30|192", "0002|K110|半成品組|2|PCS|W02|20240325|120|240",
                   "0003|A003|定重品|2|KG|W02|20240325|30|60"}));
  EXPECT_EQ(Codes(), (Names{"I900336"}));
  EXPECT_TRUE(driver.Dialogs().back().request.text.find(u"A006") != plat::WideString::npos);
  EXPECT_TRUE(form->G_Valid2);
  EXPECT_FALSE(form->IsLoadBom);

  Do(ModalStep::Focus(u"edTC012"));
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Codes());
  EXPECT_EQ(StoredRows("SELECT TD003, TD004, TD008, TD007, TD013, TD012, TD016, TD021, TD088, TD089, TD090, TD097 "
                       "FROM COPTD ORDER BY TD003"),
            (Names{"0001|A003|6.4|W02|20240325|192.0|N|N||3|0|", "0002|K110|2.0|W02|20240325|240.0|N|N||3|0|",
                   "0003|A003|2.0|W02|20240325|60.0|N|N||3|0|"}));
}

// Down to the parts without the loss rate into the warehouse typed: the
// heading row of K110 makes no line and its parts follow at 2 / 2 of its
// bill; A006 stays where the document type only warns (MQ040 "Y") and its
// line is named in the warning, which the person accepts.
TEST_F(BomTest, DownToThePartsIntoTheWarehouseTypedKeepsWhatTheTypeOnlyWarnsOf) {
  db->Execute(u"UPDATE CMSMQ SET MQ040 = 'Y' WHERE MQ001 = '2201'");
  StartWithSystems(u"");
  Answer a;
  a.loss = false;
  a.mode = 1;
  a.source = 1;
  a.warehouse = u"W01";
  ScriptDialog(a);
  ExpandOnNewOrder();
  EXPECT_EQ(Lines({u"TD003", u"TD004", u"TD008", u"TD010", u"TD007", u"TD092", u"TD094", u"TD091", u"TD093"}),
            (Names{"0001|A003|6|KG|W01|||0|0", "0002|A002|4|BOX|W01|BOX|PCS|4|0", "0003|A003|0.5|KG|W01|||0|0",
                   "0004|A006|2|PCS|W01|||0|0", "0005|A003|2|KG|W01|||0|0"}));
  EXPECT_EQ(Codes(), (Names{"W100131"}));
  EXPECT_TRUE(driver.Dialogs().back().request.text.find(u"0004") != plat::WideString::npos);
}

// The ways an expansion ends early, in one window: a cancelled dialog adds
// nothing and says nothing; a bill gone from the server before OK is the
// server's "ERROR" (E100295) and adds nothing; K120's A007 has a large
// picking unit without a small one, which stops the expansion on that line
// with the missing unit's caption: the line before it stays posted, the
// line of A007 stays unposted for the person, the row after it is not
// reached. Every end leaves the switches as they were.
TEST_F(BomTest, ACancelAFailedExplosionAndAnIncompletePickingUnitEndTheExpansion) {
  StartWithSystems(u"");
  driver.ScriptModal(u"frmVori06ZF", {ModalStep::Type(u"ed01", u"K100"), ModalStep::Click(u"btnCancel")});
  ExpandOnNewOrder();
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 0);
  EXPECT_TRUE(Codes().empty());
  EXPECT_TRUE(form->G_Valid2 && !form->IsLoadBom);

  ScriptDialog({}, {ModalStep::Call([this](Form&) { db->Execute(u"DELETE FROM BOMMC WHERE MC001 = 'K100'"); })});
  seen = driver.Dialogs().size();
  PressOnLine(u"TD004", u"F4");
  EXPECT_EQ(Codes(), (Names{"E100295"}));
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 0);
  EXPECT_TRUE(form->G_Valid2 && !form->IsLoadBom);

  Answer k120;
  k120.parent = u"K120";
  ScriptDialog(k120);
  seen = driver.Dialogs().size();
  PressOnLine(u"TD004", u"F4");
  // A001's price lies under its standard price, which its post warns of.
  EXPECT_EQ(Codes(), (Names{"W100115", "E000003"}));
  EXPECT_NE(driver.Dialogs().back().request.text.find(dm->cdsBody1->FieldByName(u"TD094")->DisplayLabel()),
            plat::WideString::npos);
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsInsert) << "the line of A007 waits for the person";
  EXPECT_EQ(dm->cdsBody1->FieldByName(u"TD004")->AsString(), u"A007");
  dm->cdsBody1->Cancel();
  EXPECT_EQ(Lines({u"TD004", u"TD008"}), (Names{"A001|2"}));
  EXPECT_TRUE(form->G_Valid2 && !form->IsLoadBom);
}

// The BOM page's boxes as a person meets them: the parent, the warehouse
// and the dates are checked when left (a cancel lets the focus go
// unchecked), the warehouse box only opens for the typed source, the
// quantity takes digits and one decimal point, "$" puts today into a date
// box, a date box left as its blank template is empty, and OK wants every
// box it needs. A shipping factory with a fixed warehouse closes the
// warehouse source.
TEST_F(BomTest, TheDialogChecksItsBoxesAsTheyAreLeftAndWhenItCloses) {
  StartWithSystems(u"");
  TypeHeader();
  struct Step {
    const char* why;
    std::vector<ModalStep> steps;
    Names codes;
  };
  auto state = [](std::function<void(TfrmVori06ZF&)> check) {
    return ModalStep::Call([check](Form& f) { check(static_cast<TfrmVori06ZF&>(f)); });
  };
  const std::vector<Step> steps = {
      {"a parent without a bill",
       {ModalStep::Type(u"ed01", u"A001"), ModalStep::Focus(u"ed02"), ModalStep::Type(u"ed01", u"K100")},
       {"E000001"}},
      {"the warehouse box closed, then opened by the typed source; a warehouse of another factory",
       {state([](TfrmVori06ZF& d) {
          EXPECT_FALSE(d.ed07->Enabled());
          EXPECT_TRUE(d.cbo06->Enabled());
          EXPECT_TRUE(d.chk04->Checked());
        }),
        ModalStep::Select(u"cbo06", 1), state([](TfrmVori06ZF& d) { EXPECT_TRUE(d.ed07->Enabled()); }),
        ModalStep::Type(u"ed07", u"W03"), ModalStep::Focus(u"edDate08"), ModalStep::Type(u"ed07", u"W01")},
       {"E000001"}},
      {"a date that is none",
       {ModalStep::Type(u"edDate03", u"2024/13/40"), ModalStep::Focus(u"edDate08"),
        ModalStep::Type(u"edDate03", u"2024/03/20")},
       {"E000005"}},
      {"digits and one point in the quantity; '$' is today",
       {ModalStep::Type(u"ed02", u"1a2.5.0"), ModalStep::Type(u"edDate03", u"$"), state([this](TfrmVori06ZF& d) {
          EXPECT_EQ(d.ed02->Text(), u"12.50");
          EXPECT_EQ(OrderStrToYMD(d.edDate03->Text(), d.DateType(), d.DateSign()), dm->TODAY());
        })},
       {}},
      {"an empty quantity and a blank template refuse OK, in the boxes' order",
       {ModalStep::Type(u"ed02", u""), state([](TfrmVori06ZF& d) { d.edDate08->SetText(d.DefaultDateStr()); }),
        ModalStep::Click(u"btnOK"), state([](TfrmVori06ZF& d) { EXPECT_EQ(d.ActiveControl(), d.ed02); }),
        ModalStep::Type(u"ed02", u"1"), ModalStep::Click(u"btnOK"),
        state([](TfrmVori06ZF& d) { EXPECT_EQ(d.ActiveControl(), d.edDate08); })},
       {"E000003", "E000003"}},
      {"a bad parent is let go on the way to cancel",
       {ModalStep::Type(u"ed01", u"K999"), ModalStep::Click(u"btnCancel")},
       {}},
  };
  // All but the last are done in one showing, which the last one cancels.
  std::vector<ModalStep> script;
  for (const Step& s : steps)
    for (const ModalStep& m : s.steps) script.push_back(m);
  driver.ScriptModal(u"frmVori06ZF", script);
  seen = driver.Dialogs().size();
  PressOnLine(u"TD004", u"F4");
  Names expected;
  for (const Step& s : steps) expected.insert(expected.end(), s.codes.begin(), s.codes.end());
  EXPECT_EQ(Codes(), expected);
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 0);

  // The shipping factory's fixed warehouse closes the choice.
  SetFieldByString(dm->cdsMain->FieldByName(u"TC007C2"), u"W01", false);
  driver.ScriptModal(u"frmVori06ZF", {state([](TfrmVori06ZF& d) { EXPECT_FALSE(d.cbo06->Enabled()); }),
                                      ModalStep::Click(u"btnCancel")});
  PressOnLine(u"TD004", u"F4");
}

// The volume page from a line's package volume (F2): 100 x 50 x 20 cm is
// 0.1 cubic metres where the order counts in them (TC099 "2") and 3.531
// cubic feet otherwise; an emptied box counts 0.
TEST_F(BomTest, TheVolumePageGivesCubicMetresOrCubicFeet) {
  StartWithSystems(u"");
  TypeHeader();
  TypeLine(u"A001", u"2");
  struct Case {
    const char16_t* unit;
    const char16_t* height;
    std::string volume;
  } cases[] = {{u"2", u"20", "0.1"}, {u"1", u"20", "3.531"}, {u"2", u"", "0"}};
  for (const Case& c : cases) {
    SetFieldByString(dm->cdsMain->FieldByName(u"TC099"), c.unit, false);
    driver.ScriptModal(u"frmVori06ZF",
                       {ModalStep::Call([](Form& f) {
                          auto& d = static_cast<TfrmVori06ZF&>(f);
                          EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet2);
                          EXPECT_EQ(d.Width(), 280);
                          EXPECT_EQ(d.Height(), 300);
                          EXPECT_EQ(d.ed001->Text(), u"0");
                        }),
                        ModalStep::Type(u"ed001", u"100"), ModalStep::Type(u"ed002", u"50"),
                        ModalStep::Type(u"ed003", c.height), ModalStep::Focus(u"ed001"), ModalStep::Click(u"btnOK")});
    PressOnLine(u"TD031", u"F2");
    EXPECT_EQ(plat::U8(dm->cdsBody1->FieldByName(u"TD031")->AsString()), c.volume) << plat::U8(c.unit);
  }
}

}  // namespace
}  // namespace salestest
