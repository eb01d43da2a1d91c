// The quotation's BOM loader as a person reaches it: F4 on a line's item
// opens the dialog, the server explodes the bill (BomExtract over the sales
// seed's kits K100, K110 and K120) and each component row becomes a line,
// read from the grid's dataset and, once saved, from the database file; the
// dialog's boxes and its package-volume page on the volume column.
#include <functional>
#include <string>
#include <vector>

#include "modules/sales/vori05/Vori05DF.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/DateUtils.h"
#include "tests/modules/sales/Vori05Support.h"

namespace {

using plat::Variant;
using plat::ui::Form;
using plat::ui::ModalStep;
using quotetest::Names;
using quotetest::QuotePickTest;

class QuoteBomTest : public QuotePickTest {
 protected:
  // What a person fills into the BOM page before OK.
  struct BomAnswer {
    const char16_t* parent = u"K100";
    const char16_t* quantity = u"2";
    const char16_t* bomDate = u"2024/03/20";
    bool loss = true;
    int mode = 0;  // 0 one level, 1 down to the last
  };
  void ScriptDialog(const BomAnswer& a, std::vector<ModalStep> before = {}) {
    std::vector<ModalStep> steps = {ModalStep::Type(u"ed01", a.parent), ModalStep::Type(u"ed02", a.quantity),
                                    ModalStep::Type(u"edDate03", a.bomDate), ModalStep::Check(u"chk04", a.loss),
                                    ModalStep::Select(u"cbo05", a.mode)};
    for (ModalStep& s : before) steps.push_back(std::move(s));
    steps.push_back(ModalStep::Click(u"btnOK"));
    driver.ScriptModal(u"frmVori05DF", std::move(steps));
  }
  // A quotation of C001 dated 2024/03/20 in NTD at the rate 1, the focus on
  // its first line's item. The document type's validity setting as the
  // window and the header hold it ("N": items not on sale are refused).
  void TypeHeaderForBom(const char16_t* validity = u"N") {
    TypeSavableHeader();
    form->FMQ040C = validity;
    SetFieldByString(dm->cdsMain->FieldByName(u"MQ040C"), validity, false);
    EnterLines();
    NewMessages();
  }
  static ModalStep OnDialog(std::function<void(TfrmVori05DF&)> check) {
    return ModalStep::Call([check](Form& f) { check(static_cast<TfrmVori05DF&>(f)); });
  }
};

// One level of K100 for 2 with the loss rate: the two A003 rows that follow
// each other make one line (4.4 + 2), the sub-assembly K110 a line of its
// own, A006 (not sold on the date) is left out by the document type, the
// bill's expired line gives nothing and the A003 line from 2024-03-01 a
// line of its own. Each line is priced by the server and dated today; the
// quotation is saved with them.
TEST_F(QuoteBomTest, OneLevelWithTheLossRateMakesALineAComponentAndIsSaved) {
  StartWithSystems();
  TypeHeaderForBom();
  ScriptDialog({});
  PressOnLine(u"TB004", u"F4");
  EXPECT_EQ(
      BodyLines({u"TB003", u"TB004", u"TB005", u"TB007", u"TB008", u"TB009", u"TB011", u"TB013"}),
      (Names{"0001|A003|定重品|6.4|KG|30|N|N", "0002|K110|半成品組|2|PCS|120|N|N", "0003|A003|定重品|2|KG|30|N|N"}));
  EXPECT_EQ(NewMessages(), Names{});
  EXPECT_EQ(Line(u"TB016"), plat::U8(dm->TODAY()));
  EXPECT_EQ(Line(u"TB004C1"), "A003");
  EXPECT_TRUE(form->G_Valid);
  EXPECT_FALSE(form->IsLoadBom);

  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  EXPECT_EQ(StoredRows("SELECT b.TB003, b.TB004, b.TB007, b.TB008, b.TB009 FROM COPTB b JOIN COPTA a ON a.TA001 = "
                       "b.TB001 AND a.TA002 = b.TB002 WHERE a.TA013 = '20240320' ORDER BY b.TB003"),
            (Names{"0001|A003|6.4|KG|30.0", "0002|K110|2.0|PCS|120.0", "0003|A003|2.0|KG|30.0"}));
}

// Down to the last level without the loss rate, where the document type
// only names what is not on sale: the heading row of K110 makes no line,
// its parts follow at 2 / 2 of its bill; A006 is added and its line named
// in the warning, which the person accepts. A002's picking units are taken
// from the item and its picking quantities converted.
TEST_F(QuoteBomTest, DownToTheLastLevelKeepsAndNamesWhatTheTypeOnlyWarnsOf) {
  StartWithSystems();
  TypeHeaderForBom(u"Y");
  dm->F_MB154 = true;
  BomAnswer a;
  a.loss = false;
  a.mode = 1;
  ScriptDialog(a);
  Answer(u"W100131", plat::ui::mrOk);
  PressOnLine(u"TB004", u"F4");
  EXPECT_EQ(BodyLines({u"TB003", u"TB004", u"TB007", u"TB008", u"TB053", u"TB055", u"TB052", u"TB054"}),
            (Names{"0001|A003|6|KG|||0|0", "0002|A002|4|BOX|BOX|PCS|4|0", "0003|A003|0.5|KG|||0|0",
                   "0004|A006|2|PCS|||0|0", "0005|A003|2|KG|||0|0"}));
  EXPECT_EQ(NewMessages(), (Names{"W100131"}));
  EXPECT_NE(driver.Dialogs().back().request.text.find(u"0004"), plat::WideString::npos);
  EXPECT_TRUE(dm->F_MB154) << "the conversion switch is back";
}

// The ways a load ends early, in one window: a cancelled dialog adds
// nothing and says nothing; a bill gone from the server before OK is the
// server's "ERROR" (E100295) and adds nothing; K120's A007 has a large
// picking unit without a small one, which stops the load on that line with
// the missing unit's caption: the line before it, A001 at C001's price
// below the standard price (warned of as it is posted), stays posted and
// A007's half-written line is gone, not left open. F4 on a line being typed drops
// it before the loader adds its own. Every end leaves the switches set.
TEST_F(QuoteBomTest, ACancelAFailedExplosionAndAHalfSetPickingUnitEndTheLoad) {
  StartWithSystems();
  TypeHeaderForBom();
  driver.ScriptModal(u"frmVori05DF", {ModalStep::Type(u"ed01", u"K100"), ModalStep::Click(u"btnCancel")});
  TypeLine(u"A001", u"2");
  ASSERT_EQ(dm->cdsBody1->State(), plat::data::dsInsert);
  PressOnLine(u"TB004", u"F4");
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 0) << "the line being typed went";
  EXPECT_EQ(NewMessages(), Names{});
  EXPECT_TRUE(form->G_Valid && !form->IsLoadBom);

  ScriptDialog({}, {ModalStep::Call([this](Form&) { db->Execute(u"DELETE FROM BOMMC WHERE MC001 = 'K100'"); })});
  PressOnLine(u"TB004", u"F4");
  EXPECT_EQ(NewMessages(), (Names{"E100295"}));
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 0);
  EXPECT_TRUE(form->G_Valid && !form->IsLoadBom);

  BomAnswer k120;
  k120.parent = u"K120";
  ScriptDialog(k120);
  PressOnLine(u"TB004", u"F4");
  EXPECT_EQ(NewMessages(), (Names{"W100115", "E000003"}));
  EXPECT_NE(driver.Dialogs().back().request.text.find(dm->cdsBody1->FieldByName(u"TB055")->DisplayLabel()),
            plat::WideString::npos);
  EXPECT_NE(dm->cdsBody1->State(), plat::data::dsInsert) << "no half-written line is left open";
  EXPECT_EQ(BodyLines({u"TB004", u"TB007", u"TB008", u"TB009"}), (Names{"A001|2|BOX|110"}));
  EXPECT_TRUE(form->G_Valid && !form->IsLoadBom);
}

// A component's shelf life and the customer's item: A004 is batch managed
// with 180 days of shelf life, which C001's own rule (90 days) overrides,
// and C001 calls it "CA-004" in 2024; A001 is no batch item and its shelf
// life stays locked at 0 days.
TEST_F(QuoteBomTest, AComponentTakesTheCustomersShelfLifeAndItemCode) {
  db->Execute(
      u"INSERT INTO BOMMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC004) VALUES ('DEMO', 'DEMO', '20240101', 1, "
      u"'K130', 1)");
  db->Execute(
      u"INSERT INTO BOMMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD006, MD007, MD008, MD012, "
      u"MD013) VALUES ('DEMO', 'DEMO', '20240101', 1, 'K130', '0001', 'A004', 1, 1, 0, '', ''), ('DEMO', 'DEMO', "
      u"'20240101', 1, 'K130', '0002', 'A001', 1, 1, 0, '', '')");
  StartWithSystems();
  TypeHeaderForBom();
  BomAnswer a;
  a.parent = u"K130";
  a.quantity = u"3";
  ScriptDialog(a);
  PressOnLine(u"TB004", u"F4");
  EXPECT_EQ(BodyLines({u"TB004", u"TB007", u"TB056", u"TB057", u"TB018", u"TB036"}),
            (Names{"A004|3|90|1|CA-004|客戶管價品", "A001|3|0|1|CA-001|客戶標準品"}));
  EXPECT_FALSE(Editable(u"TB056")) << "A001's shelf life is locked";
  EXPECT_FALSE(Editable(u"TB057"));
  EXPECT_EQ(Line(u"TB008"), "BOX") << "A001 is sold in its sales unit";
}

// The BOM page's boxes as a person meets them: the main item is checked
// when left (a cancel lets the focus go unchecked), the quantity takes
// digits and one decimal point, the date is typed over its template and
// checked when it is left itself, not when the focus enters it; "$" puts
// today; OK wants every box filled.
TEST_F(QuoteBomTest, TheDialogChecksItsBoxesAsTheyAreLeftAndWhenItCloses) {
  StartWithSystems();
  TypeHeaderForBom();
  struct Step {
    const char* why;
    std::vector<ModalStep> steps;
    Names codes;
  };
  const std::vector<Step> steps = {
      {"the page shown with its defaults",
       {OnDialog([](TfrmVori05DF& d) {
         EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet1);
         EXPECT_EQ(d.Width(), 320);
         EXPECT_EQ(d.Height(), 310);
         EXPECT_TRUE(d.chk04->Checked());
         EXPECT_EQ(d.cbo05->ItemIndex(), 0);
         EXPECT_EQ(d.ed01->MaxLength(), 20);
         EXPECT_EQ(d.ed02->MaxLength(), 12);
         EXPECT_EQ(OrderStrToYMD(d.edDate03->Text(), d.DateType(), d.DateSign()),
                   plat::FormatDateTime(u"yyyymmdd", plat::Today()));
       })},
       {}},
      {"a main item without a bill",
       {ModalStep::Type(u"ed01", u"A001"), ModalStep::Focus(u"ed02"), ModalStep::Type(u"ed01", u"K100")},
       {"E000001"}},
      {"digits and one point in the quantity",
       {ModalStep::Type(u"ed02", u"1a2.5.0"), OnDialog([](TfrmVori05DF& d) { EXPECT_EQ(d.ed02->Text(), u"12.50"); })},
       {}},
      {"entering an emptied date from the quantity checks nothing",
       {OnDialog([](TfrmVori05DF& d) { d.edDate03->SetText(u""); }), ModalStep::Focus(u"ed02"),
        ModalStep::Focus(u"edDate03")},
       {}},
      {"a date typed over the template that is none, refused when left",
       {ModalStep::Type(u"edDate03", u"20241340"),
        OnDialog([](TfrmVori05DF& d) { EXPECT_EQ(d.edDate03->Text(), u"2024/13/40"); }), ModalStep::Focus(u"ed02"),
        OnDialog([](TfrmVori05DF& d) { EXPECT_EQ(d.ActiveControl(), d.edDate03); })},
       {"E000005"}},
      {"typing over the date keeps what is not typed over; backspace blanks a digit and keeps the separator; '$' is "
       "today",
       {ModalStep::Type(u"edDate03", u"2024031"), ModalStep::Key(plat::ui::VK_BACK), ModalStep::Key(plat::ui::VK_BACK),
        ModalStep::Key(plat::ui::VK_BACK),
        OnDialog([](TfrmVori05DF& d) { EXPECT_EQ(d.edDate03->Text(), u"2024/0 / 0"); }),
        ModalStep::Type(u"edDate03", u"$"), OnDialog([this](TfrmVori05DF& d) {
          EXPECT_EQ(OrderStrToYMD(d.edDate03->Text(), d.DateType(), d.DateSign()), dm->TODAY());
        })},
       {}},
      {"an empty quantity and a blank date refuse OK, in the boxes' order",
       {ModalStep::Type(u"ed02", u""), OnDialog([](TfrmVori05DF& d) { d.edDate03->SetText(d.DefaultDateStr()); }),
        ModalStep::Click(u"btnOK"), OnDialog([](TfrmVori05DF& d) { EXPECT_EQ(d.ActiveControl(), d.ed02); }),
        ModalStep::Type(u"ed02", u"1"), ModalStep::Click(u"btnOK"),
        OnDialog([](TfrmVori05DF& d) { EXPECT_EQ(d.ActiveControl(), d.edDate03); })},
       {"E000003", "E000003"}},
      {"a bad main item is let go on the way to cancel",
       {ModalStep::Type(u"ed01", u"K999"), ModalStep::Click(u"btnCancel")},
       {}},
  };
  std::vector<ModalStep> script;
  for (const Step& s : steps)
    for (const ModalStep& m : s.steps) script.push_back(m);
  driver.ScriptModal(u"frmVori05DF", script);
  PressOnLine(u"TB004", u"F4");
  Names expected;
  for (const Step& s : steps) expected.insert(expected.end(), s.codes.begin(), s.codes.end());
  EXPECT_EQ(NewMessages(), expected);
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 0);
}

// The volume page from a line's volume (F2): 50 x 40 x 30 cm is 0.06 cubic
// metres where the quotation counts in them (TA064 "2") and 2.119 cubic
// feet otherwise; an emptied box counts 0; a cancel keeps the volume.
TEST_F(QuoteBomTest, TheVolumePageGivesCubicMetresOrCubicFeet) {
  StartWithSystems();
  TypeHeaderForBom();
  TypeLine(u"A001", u"2");
  struct Case {
    const char16_t* unit;
    const char16_t* height;
    bool ok;
    std::string volume;
  } cases[] = {
      {u"2", u"30", true, "0.06"}, {u"1", u"30", true, "2.119"}, {u"2", u"", true, "0"}, {u"1", u"30", false, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.unit) + " " + plat::U8(c.height));
    SetFieldByString(dm->cdsMain->FieldByName(u"TA064"), c.unit, false);
    driver.ScriptModal(u"frmVori05DF", {OnDialog([](TfrmVori05DF& d) {
                                          EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet2);
                                          EXPECT_EQ(d.Width(), 300);
                                          EXPECT_EQ(d.Height(), 300);
                                          EXPECT_EQ(d.ed001->Text(), u"0");
                                        }),
                                        ModalStep::Type(u"ed001", u"50"), ModalStep::Type(u"ed002", u"40"),
                                        ModalStep::Type(u"ed003", c.height), ModalStep::Focus(u"ed001"),
                                        ModalStep::Click(c.ok ? u"btnOK" : u"btnCancel")});
    PressOnLine(u"TB021", u"F2");
    EXPECT_EQ(Line(u"TB021"), c.volume);
  }
}

}  // namespace
