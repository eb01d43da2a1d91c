// The sales order's document copy as a person runs it: the ribbon's copy
// button opens the order's wizard over a stored order (rows the test puts
// into the database file), Next fetches it and starts the new order, OK
// puts the values in; the new order read from the window and, once saved,
// from the database file; the wizard's refusals and picks; copy mode put
// back after a cancel and after a copy that fails halfway.
#include <map>
#include <utility>

#include "modules/sales/vori06/Vori06PF.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "tests/modules/sales/Vori06Support.h"

namespace salestest {
namespace {

using plat::ui::Form;

struct SourceLine {
  const char16_t *seq, *item, *unit;
  double quantity, price;
  const char16_t* planned;  // TD013
};

class DocCopyTest : public WithPicker<Vori06Test> {
 protected:
  // A field's rules by dataset and field name.
  using Handlers = std::map<std::string, std::pair<plat::data::FieldNotifyEvent, plat::data::FieldNotifyEvent>>;
  // A stored, confirmed order of C001 with the header values a copy must
  // not take over, and its lines.
  void StoreSource(const char16_t* type, const char16_t* number, const char16_t* currency, const char16_t* instalments,
                   double ratio, const std::vector<SourceLine>& lines) {
    db->Execute(
        u"INSERT INTO COPTC (TC001, TC002, TC003, TC039, TC004, TC005, TC006, TC007, TC008, TC009, TC016, TC041, "
        u"TC121, TC042, TC014, TC012, TC017, TC027, TC028, TC049, TC050, TC056, TC070, TC045, TC077, TC048, "
        u"TC149) VALUES (?, ?, '20240320', '20240320', 'C001', 'D01', 'S001', '01', ?, 1, '2', 0.05, '2', 'P01', "
        u"'舊付款條件', 'PO-9', 'LC-1', 'Y', 3, '01', 'Y', 'PJ01', ?, ?, 'Y', '0', 500)",
        {Variant(type), Variant(number), Variant(currency), Variant(instalments), Variant(ratio)});
    for (const SourceLine& l : lines)
      db->Execute(
          u"INSERT INTO COPTD (TD001, TD002, TD003, TD004, TD005, TD007, TD008, TD009, TD010, TD011, TD012, TD013, "
          u"TD016, TD021, TD026, TD049, TD080, TD089, TD090, TD128, TD015, TD027, TD074) VALUES (?, ?, ?, ?, '', "
          u"'W01', ?, 1, ?, ?, ?, ?, 'Y', 'Y', 1, '1', '2', '3', '0', '1', 'F01', 'PJ01', 'K001')",
          {Variant(type), Variant(number), Variant(l.seq), Variant(l.item), Variant(l.quantity), Variant(l.unit),
           Variant(l.price), Variant(l.quantity * l.price), Variant(l.planned)});
  }
  void StoreOption(const char16_t* type, const char16_t* number, const char16_t* seq, const char16_t* option,
                   const char16_t* part, double quantity) {
    db->Execute(
        u"INSERT INTO COPTM (TM001, TM002, TM003, TM004, TM005, TM006, TM007, TM008, TM009, TM010, TM011) "
        u"VALUES (?, ?, ?, ?, 'F', ?, ?, '0010', '1', 2, '選配')",
        {Variant(type), Variant(number), Variant(seq), Variant(option), Variant(part), Variant(quantity)});
  }
  // The stored order the wizard starts on: the first of the condition.
  void StartOn(plat::WideView number) { Start(u"TC002 = N'" + plat::WideString(number) + u"'"); }
  // The field rules of a window that has added an order once (its first
  // add docks the sub-detail windows, which take up rules of their own),
  // shown on the stored order again.
  Handlers RulesOfAStartedWindow(plat::WideView number) {
    AddOrder();
    Do(ModalStep::Click(u"btnCancel"));
    form->SetTableIndex(dm->cdsMain, u"TC002 = N'" + plat::WideString(number) + u"'", u"");
    return Rules();
  }
  // The wizard as a person goes through it: Next on the source page (the
  // current order's keys), then the new number and OK.
  void ScriptWizard(std::vector<ModalStep> onSource = {}) {
    std::vector<ModalStep> steps = std::move(onSource);
    steps.push_back(ModalStep::Click(u"BBOK"));
    steps.push_back(ModalStep::Call([](Form& f) {
      auto& w = static_cast<TfrmVori06PF&>(f);
      EXPECT_EQ(w.pgcCopy->ActivePage(), w.tbsDest);
      EXPECT_EQ(f.ActiveControl(), static_cast<plat::ui::WinControl*>(w.edDest(2)))
          << "the person goes on with the new number";
    }));
    steps.push_back(ModalStep::Click(u"BBOK"));
    driver.ScriptModal(u"frmVori06PF", std::move(steps));
  }
  void Copy() {
    seen = driver.Dialogs().size();
    Do(ModalStep::Click(u"btnSelfCopy"));
  }
  // Every field rule of the order's three datasets, to compare with the
  // ones a copy leaves.
  Handlers Rules() const {
    Handlers out;
    for (plat::data::DataSet* ds :
         {static_cast<plat::data::DataSet*>(dm->cdsMain), static_cast<plat::data::DataSet*>(dm->cdsBody1),
          static_cast<plat::data::DataSet*>(dm->cdsFoot)})
      for (plat::data::Field* f : ds->Fields())
        out[plat::U8(ds->Name() + u"." + f->FieldName())] = {f->OnValidate, f->OnChange};
    return out;
  }
  void ExpectCopyModeOver(const Handlers& before) {
    EXPECT_TRUE(Rules() == before) << "every field rule is back";
    EXPECT_TRUE(form->G_Valid2 && form->G_Valid16);
    EXPECT_FALSE(form->FIsCopySelf);
    EXPECT_TRUE(form->FUnitPriceStr.empty());
    EXPECT_FALSE(dm->cdsBody1->ControlsDisabled());
  }
};

// A confirmed order of 2201 with instalments, three lines and option
// detail, copied: the line of A006 (no longer sold) goes, since the type
// drops such lines, and is named; the other two lines keep their own
// option rows; the header starts unconfirmed on today without its
// instalments, its payment terms named from the server. Saved, the rows
// read back from the database file hold it so.
TEST_F(DocCopyTest, ACopiedOrderKeepsItsLinesOptionDetailUnderTheRightLinesAndIsSaved) {
  StoreSource(u"2201", u"SRC0001", u"NTD", u"Y", 0.3,
              {{u"0001", u"A006", u"PCS", 1, 10, u"20240410"},
               {u"0002", u"A011", u"PCS", 10, 500, u"20240420"},
               {u"0003", u"A002", u"BOX", 2, 120, u"20240430"}});
  StoreOption(u"2201", u"SRC0001", u"0002", u"A012", u"A014", 33);
  StoreOption(u"2201", u"SRC0001", u"0002", u"A013", u"A015", 1);
  StoreOption(u"2201", u"SRC0001", u"0003", u"A012", u"A014", 7);
  StartOn(u"SRC0001");
  ScriptWizard({ModalStep::Call([](Form& f) {
    auto& w = static_cast<TfrmVori06PF&>(f);
    EXPECT_EQ(w.edSource(1)->Text(), u"2201");
    EXPECT_EQ(w.edSource(2)->Text(), u"SRC0001");
    EXPECT_EQ(w.edSource(1)->Hint(), u"[F2]訂單單頭檔資料");
  })});
  Copy();
  ASSERT_EQ(form->DataPhase(), dpInsert);
  ASSERT_EQ(Codes(), (Names{"I900335"}));
  EXPECT_NE(driver.Dialogs().back().request.text.find(u"0001"), plat::WideString::npos);
  const std::string today = Today();
  EXPECT_EQ(HeadText(u"TC039"), today);
  EXPECT_EQ(HeadText(u"TC070"), "N");
  EXPECT_EQ(HeadText(u"TC045"), "0") << "the instalments' ratio goes with them";
  EXPECT_EQ(HeadText(u"TC027"), "N");
  EXPECT_EQ(HeadText(u"TC049"), "") << "a type of another nature than 27 takes no flow";
  EXPECT_EQ(HeadText(u"TC014"), "月結30天");
  EXPECT_EQ(HeadText(u"TC056"), "");
  EXPECT_EQ(HeadText(u"TC048"), "N") << "the type is not signed off";
  EXPECT_EQ(HeadText(u"TC077"), "N");
  EXPECT_EQ(Lines({u"TD003", u"TD004", u"TD009", u"TD016", u"TD021", u"TD013", u"TD047", u"TD080", u"TD015", u"TD027",
                   u"TD074"}),
            (Names{"0001|A011|0|N|N|" + today + "|20240420|1|||", "0002|A002|0|N|N|" + today + "|20240430|1|||"}));
  ExpectCopyModeOver(Rules());

  Do(ModalStep::Focus(u"edTC012"));
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Codes());
  const Names orders = StoredRows("SELECT TC002 FROM COPTC WHERE TC002 <> 'SRC0001'");
  ASSERT_EQ(orders.size(), 1u);
  const std::string key = "2201|" + orders[0];
  EXPECT_EQ(StoredRows("SELECT TC001, TC002, TC070, TC045, TC027, TC012, TC028, TC050 FROM COPTC WHERE TC002 <> "
                       "'SRC0001'"),
            (Names{key + "|N|0.0|N||0|N"}));
  EXPECT_EQ(StoredRows("SELECT TM001, TM002, TM003, d.TD004, TM004, TM006, TM007, TM008 FROM COPTM JOIN COPTD d ON "
                       "d.TD001 = TM001 AND d.TD002 = TM002 AND d.TD003 = TM003 WHERE TM002 <> 'SRC0001' "
                       "ORDER BY TM003, TM004, TM006"),
            (Names{key + "|0001|A011|A012|A014|33.0|0010", key + "|0001|A011|A013|A015|1.0|0010",
                   key + "|0002|A002|A012|A014|7.0|0010"}));
}

// The document type's item-validity setting decides what a copy does with
// a line of an item no longer sold: "N" drops and names it, "Y" keeps it
// and warns with its line number after the copy, and any other setting is
// taken as "Y" (it used to copy no line at all). A line
// priced below its floor is raised to it and named. A type of nature 27
// keeps the flow code, and a source without instalments keeps its ratio.
TEST_F(DocCopyTest, TheTypesValiditySettingDecidesWhichLinesAreCopied) {
  StoreSource(u"2701", u"SRC0002", u"NTD", u"N", 0.2,
              {{u"0001", u"A006", u"PCS", 1, 10, u"20240410"}, {u"0002", u"A004", u"PCS", 5, 0.01, u"20240420"}});
  StartOn(u"SRC0002");
  struct Case {
    const char16_t* setting;
    Names items;
    Names codes;
  } cases[] = {
      {u"N", {"A004"}, {"I100013", "I900335"}},
      {u"Y", {"A006", "A004"}, {"W100131", "I100013"}},
      {u"X", {"A006", "A004"}, {"W100131", "I100013"}},
  };
  for (const Case& c : cases) {
    db->Execute(u"UPDATE CMSMQ SET MQ040 = ? WHERE MQ001 = '2701'", {Variant(c.setting)});
    ScriptWizard();
    Copy();
    ASSERT_EQ(form->DataPhase(), dpInsert) << plat::U8(c.setting);
    EXPECT_EQ(Lines({u"TD004"}), c.items) << plat::U8(c.setting);
    EXPECT_EQ(Codes(), c.codes) << plat::U8(c.setting);
    EXPECT_EQ(HeadText(u"TC049"), "01");
    EXPECT_EQ(HeadText(u"TC070"), "N");
    EXPECT_EQ(HeadText(u"TC045"), "0.2");
    ASSERT_TRUE(dm->cdsBody1->Locate(u"TD004", Variant(u"A004")));
    EXPECT_GT(dm->cdsBody1->FieldByName(u"TD011")->AsFloat(), 0.01) << "raised to the floor";
    // The new order is dropped; the window shows the source again.
    driver.AddRule(plat::ui::MessageRule{std::nullopt, u"", plat::ui::mrOk, true});
    Do(ModalStep::Click(u"btnCancel"));
    Start(u"TC002 = N'SRC0002'");
  }
}

// The wizard's source page: the person picks an order (F2) into both
// edits, is told of an empty number and of an order that does not exist
// (and stays), and the destination's type picks among the order types the
// user may enter; cancelled, nothing is copied and copy mode is over.
TEST_F(DocCopyTest, TheWizardRefusesAnEmptyOrUnknownSourceAndCancelEndsCopyMode) {
  StoreSource(u"2201", u"SRC0003", u"NTD", u"N", 0, {{u"0001", u"A001", u"BOX", 1, 100, u"20240410"}});
  StartOn(u"SRC0003");
  const Handlers before = RulesOfAStartedWindow(u"SRC0003");
  picker->Rows(plat::VarArrayOf({plat::VarArrayOf({Variant(u"2201"), Variant(u"SRC0003")})}));
  auto page = [](const char* name) {
    return ModalStep::Call([name](Form& f) {
      auto& w = static_cast<TfrmVori06PF&>(f);
      EXPECT_EQ(plat::U8(w.pgcCopy->ActivePage()->Name()), name);
    });
  };
  driver.ScriptModal(
      u"frmVori06PF",
      {ModalStep::Type(u"edSource2", u""), ModalStep::Click(u"BBOK"), page("tbsSource"),
       ModalStep::Type(u"edSource2", u"NONE"), ModalStep::Click(u"BBOK"), page("tbsSource"),
       ModalStep::Call([](Form& f) {
         EXPECT_EQ(f.ActiveControl(), static_cast<plat::ui::WinControl*>(static_cast<TfrmVori06PF&>(f).edSource(1)));
       }),
       ModalStep::Type(u"edSource1", u"22"), ModalStep::Key(plat::ui::VK_F2), ModalStep::Call([](Form& f) {
         auto& w = static_cast<TfrmVori06PF&>(f);
         EXPECT_EQ(w.edSource(1)->Text(), u"2201");
         EXPECT_EQ(w.edSource(2)->Text(), u"SRC0003");
       }),
       ModalStep::Click(u"BBOK"), page("tbsDest"), ModalStep::Focus(u"edDest1"), ModalStep::Key(plat::ui::VK_F2),
       ModalStep::Click(u"BBCancel")});
  Copy();
  ASSERT_EQ(picker->Requests().size(), 2u);
  EXPECT_EQ(plat::U8(picker->Requests()[0].mainKind + u" " + picker->Requests()[0].subKind), "COPTC 23");
  EXPECT_EQ(plat::U8(picker->Requests()[1].mainKind + u" " + picker->Requests()[1].subKind), "CMSMQ 65");
  EXPECT_TRUE(picker->Requests()[1].values.Identical(
      plat::VarArrayOf({Variant(u"22"), Variant(u"27"), Variant(u"1"), Variant(u"DEMO")})));
  EXPECT_EQ(Codes(), (Names{"E000003", "E000001"}));
  const plat::WideString unknown = driver.Dialogs()[seen + 1].request.text;
  EXPECT_NE(unknown.find(dm->cdsMain->FieldByName(u"TC001")->DisplayLabel() + u"+" +
                         dm->cdsMain->FieldByName(u"TC002")->DisplayLabel()),
            plat::WideString::npos)
      << plat::U8(unknown);
  ExpectCopyModeOver(before);
}

// A copy that fails halfway (the source's currency has no rate for today,
// which the new order asks for) leaves copy mode as a finished one does:
// the field rules back, the switches set, the lines' controls on.
TEST_F(DocCopyTest, ACopyThatFailsHalfwayPutsCopyModeBack) {
  db->Execute(u"INSERT INTO CMSMF (MF001, MF002, MF003, MF004) VALUES ('EUR', '歐元', 2, 2)");
  StoreSource(u"2201", u"SRC0004", u"EUR", u"N", 0, {{u"0001", u"A001", u"BOX", 1, 100, u"20240410"}});
  StartOn(u"SRC0004");
  const Handlers before = RulesOfAStartedWindow(u"SRC0004");
  ScriptWizard();
  Copy();
  bool failed = false;
  for (const auto& line : driver.Log()) failed = failed || line.find(u"EUR") != plat::WideString::npos;
  EXPECT_TRUE(failed) << "the failure is shown";
  ExpectCopyModeOver(before);
  // The rules run again: a customer typed into the new order brings its name.
  if (form->DataPhase() == dpInsert) {
    Type(u"edTC004", u"C002");
    Do(ModalStep::Focus(u"edTC012"));
    EXPECT_FALSE(HeadText(u"TC004C1").empty());
  }
}

}  // namespace
}  // namespace salestest
