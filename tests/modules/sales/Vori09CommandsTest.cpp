// The return window's commands as a person clicks them on a stored return:
// the program the shell is asked to start, with its condition (a where
// text whose values keep their quotes doubled, or a batch program's
// presets) and the action it opens in; the allowance print's options; the
// journal-kind, signature and invoice-number dialogs, their pages and the
// rows they store read back.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "modules/sales/vori09/VORI09RF.h"
#include "modules/sales/vori09/Vori09JF.h"
#include "modules/sales/vori09/Vori09ZF.h"
#include "platform/core/DateTime.h"
#include "platform/dbui/Grid.h"
#include "platform/os/Paths.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/WebBrowser.h"
#include "runtime/DateUtils.h"
#include "tests/framework/PickerSupport.h"
#include "tests/modules/sales/Vori09Support.h"

namespace cmd09test {

using formstest::RequestText;
using plat::Variant;
using plat::ui::ModalStep;
using returntest::Names;
using CmdValue = std::pair<const char16_t*, Variant>;

class Vori09CommandsTest : public formstest::WithPicker<returntest::Vori09Test> {
 protected:
  // A return as stored: confirmed, not transferred, of C001 returned on
  // 2024-03-18 and dated 2024-03-20; the values given replace these.
  void StoreReturn(const char16_t* type, const char16_t* number, std::vector<CmdValue> values = {}) {
    StoreRow(u"COPTI",
             {{u"TI001", Variant(type)},
              {u"TI002", Variant(number)},
              {u"TI003", Variant(u"20240318")},
              {u"TI034", Variant(u"20240320")},
              {u"TI004", Variant(u"C001")},
              {u"TI007", Variant(u"01")},
              {u"TI008", Variant(u"NTD")},
              {u"TI009", Variant(1.0)},
              {u"TI033", Variant(u"202403")},
              {u"TI019", Variant(u"Y")},
              {u"TI043", Variant(u"N")},
              {u"TI031", Variant(u"N")},
              {u"TI032", Variant(u"N")},
              {u"TI012", Variant(u"2")},
              {u"TI055", Variant(u"N")}},
             values);
  }
  void StoreLine(const char16_t* type, const char16_t* number, const char16_t* seq, std::vector<CmdValue> values = {}) {
    StoreRow(u"COPTJ",
             {{u"TJ001", Variant(type)},
              {u"TJ002", Variant(number)},
              {u"TJ003", Variant(seq)},
              {u"TJ004", Variant(u"A001")},
              {u"TJ007", Variant(1.0)},
              {u"TJ008", Variant(u"PCS")},
              {u"TJ013", Variant(u"W01")},
              {u"TJ030", Variant(u"1")},
              {u"TJ021", Variant(u"Y")}},
             values);
  }
  // On with the navigation buttons to the return of the number.
  void GoTo(plat::WideView number) { StepTo(u"TI002", number); }
  bool Open(const char16_t* command) const {
    auto* item = dynamic_cast<plat::ui::BarItem*>(form->FindComponent(command));
    return item && item->Enabled();
  }
  // What the command started: the start, or "nothing".
  std::string StartedBy(const char16_t* command) {
    const std::size_t before = Starts();
    RunCommand(command);
    return Starts() == before ? "nothing" : Started();
  }
  std::string Today() const { return plat::U8(DateToOrderStr(dm->DateType(), dm->DateSign(), plat::Today())); }
};

// ---- Commands that open other programs --------------------------------------------------

// Every inquiry and batch command on a confirmed multi-party-trade return
// whose values carry quotes: the program, the return's or the current
// line's values, and the action. The order tree's key and the batch key
// are padded (a type of 2 characters to 4, the number to 11).
TEST_F(Vori09CommandsTest, EachCommandStartsItsProgramWithTheReturnsConditionAndAction) {
  StoreReturn(
      u"2901", u"24'01",
      {{u"TI100", Variant(u"K'1")}, {u"TI102", Variant(u"N'1")}, {u"TI108", Variant(u"Y")}, {u"TI031", Variant(u"Y")}});
  StoreLine(u"2901", u"24'01", u"0001",
            {{u"TJ015", Variant(u"2301")},
             {u"TJ016", Variant(u"D'1")},
             {u"TJ018", Variant(u"2201")},
             {u"TJ019", Variant(u"O'1")},
             {u"TJ025", Variant(u"6101")},
             {u"TJ026", Variant(u"R'1")}});
  // A receivable that bills the return: the line's own settlement wins.
  db->Execute(u"INSERT INTO ACRTB (TB001, TB002, TB003, TB005, TB006) VALUES ('6101', 'R9', '0001', '2901', '24''01')");
  StoreReturn(u"A1", u"123");
  Start(u"TI001 <> N''");
  GoTo(u"123");
  EXPECT_EQ(StartedBy(u"btnDUXB05"), "DUXB05 | [1,[False,[me01,A1  -123        ]]] | [0,4,-]");
  EXPECT_EQ(std::string("A1  -123        ").size(), 16u);
  GoTo(u"24'01");
  struct Case {
    const char16_t* command;
    std::string started;
  };
  const std::string key = "2901-24'01      ";
  const Case cases[] = {
      {u"btnDUXB05", "DUXB05 | [1,[False,[me01," + key + "]]] | [0,4,-]"},
      {u"btnDUXB09", "DUXB09 | [1,[False,[me01," + key + "]]] | [0,4,-]"},
      {u"BTNVORI01", "VORI01 | COPMA.MA001 = 'C001' | [0,4,-]"},
      {u"BTNYEFI18", "YEFI18 | INVMB.MB001 = 'A001' | [0,4,-]"},
      {u"BtnVORI06", "VORI06 | COPTC.TC001 = '2201' AND COPTC.TC002 = 'O''1' | [0,4,-]"},
      {u"BtnVORI08", "VORI08 | COPTG.TG001 = '2301' AND COPTG.TG002 = 'D''1' | [0,4,-]"},
      {u"BtnPYXI02", "HUVI02 | ACRTA.TA001 = '6101' AND ACRTA.TA002 = 'R''1' | [0,4,-]"},
      {u"btnVORI31", "VORI31 | COPUU.UU001 = 'K''1' AND COPUU.UU008 IN ('N''1') | [0,4,-]"},
      {u"btnVORQ02", "VORQ02 | INVMB.MB001 = 'A001' | [0,4,-]"},
      {u"dxBarButton1", "VORQ03 |  | [10,0,[2201,O'1        ]]"},
      {u"btnVORB33",
       "VORB33 | [0,[False,[[cbo01,4],[ed02,20240318],[ed03,2901],[ed04,24'01      ],[sp05,C001],[cbo15,0],"
       "[ed07,K'1],[ed17,N'1]]]] | [0,0,-]"},
      {u"btnVORI46", "VORI46 | TI001 = '2901' AND TI002 = '24''01' | [10,0,{PROGRAMID:VORI09}]"},
      {u"btnNOJI18", "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.command));
    EXPECT_EQ(StartedBy(c.command), c.started);
  }
  // Commission maintenance reads the return again and stays on it.
  EXPECT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TI002")->AsWideString()), "24'01");

  // The customer's prices are looked at in a pick window; nothing starts.
  const std::size_t asked = picker->Requests().size(), before = Starts();
  RunCommand(u"BTNCOPMB02");
  ASSERT_EQ(picker->Requests().size(), asked + 1);
  EXPECT_EQ(plat::U8(picker->Requests().back().mainKind + u" " + picker->Requests().back().subKind) + " " +
                RequestText(picker->Requests().back().values),
            "COPMB 02 [C001,NTD,20240320,20240320]");
  EXPECT_EQ(Starts(), before);

  EXPECT_EQ(Messages(), Names{});
}

// The combined transfer starts the transfer or the restore the status
// allows, the failure restore only after a failed transfer, each on a
// confirmed multi-party-trade return; any other status, an unconfirmed
// return or one of another kind starts nothing.
TEST_F(Vori09CommandsTest, TheTransferCommandsStartWhatTheReturnsStatusAllows) {
  struct Case {
    const char16_t* number;
    const char16_t* type;
    const char16_t* confirmed;
    const char16_t* transfer;
    bool open;                // btnDUXB0509 open to a person
    std::string combined;     // what btnDUXB0509 started
    std::string afterFailed;  // what btnDUXB09_1 started
  };
  const Case cases[] = {
      {u"T1", u"2901", u"Y", u"N", true, "DUXB05", "nothing"},
      {u"T2", u"2901", u"Y", u"U", true, "DUXB05", "DUXB09"},
      {u"T3", u"2901", u"Y", u"u", true, "DUXB09", "nothing"},
      {u"T4", u"2901", u"Y", u"Y", true, "DUXB09", "nothing"},
      {u"T5", u"2901", u"Y", u"y", false, "nothing", "nothing"},
      {u"T6", u"2901", u"N", u"U", false, "nothing", "nothing"},
      {u"T7", u"2401", u"Y", u"N", false, "nothing", "nothing"},
  };
  for (const Case& c : cases)
    StoreReturn(c.type, c.number, {{u"TI019", Variant(c.confirmed)}, {u"TI043", Variant(c.transfer)}});
  Start(u"TI002 LIKE N'T%'");
  const auto program = [](const std::string& started) { return started.substr(0, started.find(' ')); };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.number));
    GoTo(c.number);
    EXPECT_EQ(Open(u"btnDUXB0509"), c.open);
    EXPECT_EQ(program(StartedBy(u"btnDUXB0509")), c.combined);
    EXPECT_EQ(program(StartedBy(u"btnDUXB09_1")), c.afterFailed);
  }
}

// The settlement inquiry without the line's settlement asks for the
// receivables that bill the return (voided lines left out), a bracketed
// pair each joined by OR, and falls back to the line's partly empty
// settlement when none bills it; the consignment notes go as one value, or
// as a list that starts with an empty value.
TEST_F(Vori09CommandsTest, TheSettlementAndConsignmentInquiriesListWhatTheReturnNames) {
  struct Case {
    const char16_t* number;
    const char16_t* notes;
    const char16_t* settlementType;
    std::string settlement;
    std::string consignment;
  };
  const Case cases[] = {
      {u"S1", u"A", u"",
       "(ACRTA.TA001 = '6101' AND ACRTA.TA002 = 'R1') OR (ACRTA.TA001 = '6102' AND ACRTA.TA002 = 'R''2')",
       "COPUU.UU008 IN ('A')"},
      {u"S2", u"A,B", u"", "ACRTA.TA001 = '' AND ACRTA.TA002 = ''", "COPUU.UU008 IN ('', 'A', 'B')"},
      {u"S3", u"", u"6101", "ACRTA.TA001 = '6101' AND ACRTA.TA002 = ''", "COPUU.UU008 IN ('')"},
      {u"S4", u"A,,B,", u"", "ACRTA.TA001 = '' AND ACRTA.TA002 = ''", "COPUU.UU008 IN ('', 'A', '', 'B')"},
  };
  for (const Case& c : cases) {
    StoreReturn(u"2401", c.number, {{u"TI100", Variant(u"K1")}, {u"TI102", Variant(c.notes)}});
    StoreLine(u"2401", c.number, u"0001", {{u"TJ025", Variant(c.settlementType)}});
  }
  db->Execute(
      u"INSERT INTO ACRTB (TB001, TB002, TB003, TB005, TB006, TB012) VALUES "
      u"('6102', 'R''2', '0001', '2401', 'S1', 'Y'), ('6101', 'R1', '0001', '2401', 'S1', 'Y'), "
      u"('6103', 'R3', '0001', '2401', 'S1', 'V'), ('6101', 'R4', '0001', '2401', 'S2', 'V')");
  Start(u"TI002 LIKE N'S%'");
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.number));
    GoTo(c.number);
    EXPECT_EQ(StartedBy(u"BtnPYXI02"), "HUVI02 | " + c.settlement + " | [0,4,-]");
    EXPECT_EQ(StartedBy(u"btnVORI31"), "VORI31 | COPUU.UU001 = 'K1' AND " + c.consignment + " | [0,4,-]");
  }
}

// The voucher inquiry asks the journal kind first: the cost's voucher when
// the person chooses it, the return's own when they keep the first choice
// or cancel, and a condition no voucher meets for a return without one.
TEST_F(Vori09CommandsTest, TheVoucherInquiryOpensTheVoucherOfTheJournalKindChosen) {
  StoreReturn(u"2401", u"V1", {{u"TI031", Variant(u"Y")}});
  StoreReturn(u"2401", u"V2", {{u"TI032", Variant(u"Y")}});
  db->Execute(
      u"INSERT INTO AJSTA (TA001, TA002, TA003, TA004, TA005, TA006) VALUES "
      u"('2401', 'V1', '1', '9101', 'V''1', 'ACR'), ('2401', 'V1', '2', '9102', 'V2', 'COS')");
  Start(u"TI002 LIKE N'V%'");
  GoTo(u"V1");
  ASSERT_TRUE(Open(u"btnZULI10"));
  struct Case {
    const char* why;
    std::vector<ModalStep> steps;
    std::string started;
  };
  const std::string own = "ZULI10 | ACTTA.TA001 = '9101' AND ACTTA.TA002 = 'V''1' AND ACTTA.TA041 = 'ACR' | [0,4,-]";
  const Case cases[] = {
      {"the cost chosen",
       {ModalStep::Select(u"gb01", 1), ModalStep::Click(u"btnOK")},
       "ZULI10 | ACTTA.TA001 = '9102' AND ACTTA.TA002 = 'V2' AND ACTTA.TA041 = 'COS' | [0,4,-]"},
      {"the first choice kept", {ModalStep::Click(u"btnOK")}, own},
      {"the cost chosen, then cancelled", {ModalStep::Select(u"gb01", 1), ModalStep::Click(u"btnCancel")}, own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    driver.ScriptModal(u"frmVORI09RF", c.steps);
    EXPECT_EQ(StartedBy(u"btnZULI10"), c.started);
  }
  GoTo(u"V2");
  driver.ScriptModal(u"frmVORI09RF", {ModalStep::Click(u"btnOK")});
  EXPECT_EQ(StartedBy(u"btnZULI10"), "ZULI10 | ACTTA.TA001 = '' AND ACTTA.TA002 = '' AND ACTTA.TA041 = '' | [0,4,-]");
}

// ---- Allowance print --------------------------------------------------------------------

// The allowance print of an e-invoice return: without the e-invoice system
// the options carry the return's key (15 characters), dates and customer
// with the print setting's defaults; where the company issues e-invoices
// itself, its registration's print setting fills them. The direct print
// differs only in the last entry, the condition's mode and the action.
TEST_F(Vori09CommandsTest, TheAllowancePrintHandsTheReturnsOptionsToThePrintProgram) {
  StoreReturn(u"2401", u"E1", {{u"TI012", Variant(u"7")}});
  StoreLine(u"2401", u"E1", u"0001", {{u"TJ041", Variant(u"AB00000005")}, {u"TJ042", Variant(u"20240320")}});
  db->Execute(
      u"INSERT INTO QXRIM (IM001, IM002, IM003, IM004, IM005, IM006, IM007) VALUES "
      u"('DEMO', 'T01', '2', '1', 'N', 'Y', 'STYLE-A'), ('DEMO', 'T01', '1', '2', 'N', 'N', 'STYLE-B')");
  const auto options = [this](const std::string& registration, const std::string& setting) {
    return "[me06," + Today() + "],[edMA001," + registration + "]," + setting.substr(0, setting.find('|')) +
           ",[spTI001C,2401E1         ,2401E1         ,Y],[spTI034,2024/03/20,2024/03/20],"
           "[spTI003,2024/03/18,2024/03/18],[spTI004,C001,C001,Y],[cboTI048,2]," +
           setting.substr(setting.find('|') + 1);
  };

  Start(u"TI002 = N'E1'");
  ASSERT_TRUE(Open(u"btnCallVORR75"));
  EXPECT_EQ(StartedBy(u"btnCallVORR75_A"),
            "VORR75 | [0,[False,[" + options("", "[cboMA103,2],[chk01,N]|[cboFormStyleName,],[,]") + "]]] | [0,0,-]");
  EXPECT_EQ(std::string("2401E1         ").size(), 15u);

  UseEInvoicePlatform();
  StartWithSystems(u"EIN", u"TI002 = N'E1'");
  ASSERT_TRUE(Open(u"btnCallVORR75_B"));
  const std::string printed = options("T01", "[cboMA103,0],[chk01,Y]|[cboFormStyleName,STYLE-A]");
  EXPECT_EQ(StartedBy(u"btnCallVORR75_A"), "VORR75 | [0,[False,[" + printed + ",[,]]]] | [0,0,-]");
  EXPECT_EQ(StartedBy(u"btnCallVORR75_B"), "VORR75 | [1,[False,[" + printed + ",[,VORI09]]]] | [6,0,-]");
  EXPECT_EQ(Messages(), Names{});
}

// ---- The signature viewer ----------------------------------------------------------------

class Vori09SignatureTest : public Vori09CommandsTest {
 protected:
  void SetUp() override {
    Vori09CommandsTest::SetUp();
    WriteClientIni("[Client Components]\nLangType=CHT\nRelationDataPath=" + plat::U8(tmp_.Wide("Rel")) +
                   "\n[CodePage]\nUICodePage=950\nDBCodePage=950\n[Server Information]\nComputerName=127.0.0.1\n");
  }
  // The viewer of the return shown, as the signature button opens it:
  // "path | missing label shown | address navigated to".
  std::string View() {
    std::string seen = "no viewer";
    driver.ScriptModal(u"frmVori09JF", {ModalStep::Call([&seen](plat::ui::Form& f) {
                         auto& v = static_cast<TfrmVori09JF&>(f);
                         EXPECT_EQ(frmVori09JF, &v);
                         seen = plat::U8(v.lbl01->Caption()) + " | " + (v.lbl02->Visible() ? "missing" : "found") +
                                " | " + plat::U8(v.ItemBrowse->LocationURL());
                       })});
    Do(ModalStep::Click(u"btnSignature"));
    EXPECT_EQ(frmVori09JF, nullptr);
    return seen;
  }
  std::string Page() const {
    std::string bytes;
    plat::os::ReadFileBytes(GetWorkFolder() + u"temp.html", bytes);
    return bytes;
  }
  std::string Folder() const { return plat::U8(tmp_.Wide("Rel")) + "\\COP\\DEMO\\"; }
};

// The signature folder of the company is made when it is missing; the
// page shows the picture of the return's key, the path and the key escaped
// in its attributes, and says when the picture is not there.
TEST_F(Vori09SignatureTest, TheViewerShowsThePageOfTheReturnsPictureWithItsValuesEscaped) {
  StoreReturn(u"2401", u"J&\"<1");
  StoreReturn(u"2401", u"J2");
  Start(u"TI002 LIKE N'J%'");
  ASSERT_FALSE(plat::os::DirectoryExists(plat::W(Folder())));
  GoTo(u"J&\"<1");
  ASSERT_TRUE(Open(u"btnSignature"));
  const std::string page = plat::U8(GetWorkFolder() + u"temp.html");
  EXPECT_EQ(View(), Folder() + "2401-J&\"<1.jpg | missing | " + page);
  EXPECT_TRUE(plat::os::DirectoryExists(plat::W(Folder())));
  EXPECT_EQ(Page(), "\xEF\xBB\xBF<HTML>\r\n<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#0000FF\">\r\n<CENTER>\r\n<IMG SRC=\"" +
                        Folder() +
                        "2401-J&amp;&quot;&lt;1.jpg\" ALT=\"2401-J&amp;&quot;&lt;1\" align=absmiddle border=0>\r\n"
                        "</CENTER>\r\n</BODY>\r\n</HTML>\r\n");

  GoTo(u"J2");
  ASSERT_TRUE(plat::os::WriteFileBytes(plat::W(Folder() + "2401-J2.jpg"), "jpg"));
  EXPECT_EQ(View(), Folder() + "2401-J2.jpg | found | " + page);
}

// A company ID that would lead out of the signature folder makes no folder
// and no page, and the browser goes nowhere, so no earlier return's page
// shows.
TEST_F(Vori09SignatureTest, ACompanyIdThatIsNoPlainFolderNameMakesNoFolderAndNoPage) {
  StoreReturn(u"2401", u"J3");
  Start(u"TI002 = N'J3'");
  for (const char16_t* company : {u"..", u"..\\X", u"A/B", u"C:X", u""}) {
    SCOPED_TRACE(plat::U8(company));
    plat::os::DeleteFile(GetWorkFolder() + u"temp.html");
    form->FBrain->SetCompanyID(company);
    EXPECT_EQ(View(), " | found | ");
    EXPECT_EQ(Page(), "");
  }
  form->FBrain->SetCompanyID(u"DEMO");
  EXPECT_FALSE(plat::os::DirectoryExists(tmp_.Wide("X")));
  EXPECT_FALSE(plat::os::DirectoryExists(tmp_.Wide("Rel") + u"\\COP\\A"));
}

// ---- Invoice numbers per line -----------------------------------------------------------

class Vori09InvoiceNumbersTest : public Vori09CommandsTest {
 protected:
  // The confirmed return 2401-Z1 with two invoiced lines, not signed back;
  // the values given replace the header's.
  void StoreInvoicedReturn(std::vector<CmdValue> values = {}) {
    StoreReturn(u"2401", u"Z1", values);
    StoreLine(u"2401", u"Z1", u"0001", {{u"TJ041", Variant(u"AB00000001")}, {u"TJ042", Variant(u"20240320")}});
    StoreLine(u"2401", u"Z1", u"0002", {{u"TJ041", Variant(u"AB00000002")}, {u"TJ042", Variant(u"20240320")}});
  }
  // 發票號碼修改 with the dialog's steps.
  void EditInvoiceNumbers(std::vector<ModalStep> steps) {
    driver.ScriptModal(u"frmVori09ZF", std::move(steps));
    Do(ModalStep::Click(u"btnEditTJ041"));
  }
  // A cell of the dialog's grid typed: row, column (0 TJ003, 1 TJ041, 2
  // TJ042, 3 TJ078).
  static std::vector<ModalStep> TypeCell(int row, int column, plat::WideView text) {
    return {ModalStep::Cell(u"gdBody2", row, column), ModalStep::Type(u"gdBody2", text)};
  }
  static ModalStep On(std::function<void(TfrmVori09ZF&)> check) {
    return ModalStep::Call([check](plat::ui::Form& f) { check(static_cast<TfrmVori09ZF&>(f)); });
  }
  Names StoredLines() { return StoredRows("SELECT TJ003, TJ041, TJ078 FROM COPTJ WHERE TJ002 = 'Z1' ORDER BY TJ003"); }
  std::string StoredSignedBack() {
    const Names rows = StoredRows("SELECT TI055 FROM COPTI WHERE TI002 = 'Z1'");
    return rows.empty() ? "" : rows.front();
  }
  // Whether the window's line grid shows the item column again and its
  // datasets are read-only as in browse.
  void ExpectWindowAsBefore() {
    EXPECT_TRUE(dm->cdsBody1->FieldByName(u"TJ004")->Visible());
    EXPECT_TRUE(form->gdBody1DBBTV->GetColumnByFieldName(u"TJ004")->Visible());
    EXPECT_TRUE(form->G_Valid4);
    EXPECT_TRUE(dm->cdsMain->ReadOnly());
    EXPECT_TRUE(dm->cdsBody1->ReadOnly());
    EXPECT_EQ(form->DataPhase(), dpBrowse);
  }
};

// The dialog shows the lines' invoice fields alone, with the window's
// whole-return check off; its 上一筆 goes to the next line and 下一筆 back.
// OK stores the changed invoice number; the window shows the fields it hid
// again, after OK and after Cancel, which stores nothing.
TEST_F(Vori09InvoiceNumbersTest, OkStoresTheChangedInvoiceNumbersAndTheHiddenFieldsComeBack) {
  StoreInvoicedReturn();
  Start(u"TI002 = N'Z1'");
  ASSERT_TRUE(Open(u"btnEditTJ041"));
  std::vector<ModalStep> steps = {On([this](TfrmVori09ZF& d) {
                                    EXPECT_FALSE(form->G_Valid4);
                                    EXPECT_FALSE(dm->cdsBody1->FieldByName(u"TJ004")->Visible());
                                    EXPECT_NE(d.FFieldData.IndexOf(u"TJ004"), -1);
                                    EXPECT_EQ(d.FFieldData.IndexOf(u"TJ041"), -1);
                                    EXPECT_EQ(d.gdBody2DBBTV->RowCount(), 2);
                                    // Not signed back: the sign-back date stays closed.
                                    EXPECT_FALSE(dm->cdsBody1->FieldByName(u"TJ041")->ReadOnly());
                                    EXPECT_TRUE(dm->cdsBody1->FieldByName(u"TJ078")->ReadOnly());
                                  }),
                                  ModalStep::Click(u"btnFirst"),
                                  ModalStep::Click(u"btnPrior"),
                                  On([this](TfrmVori09ZF&) { EXPECT_EQ(Line(u"TJ003"), "0002"); }),
                                  ModalStep::Click(u"btnNext"),
                                  On([this](TfrmVori09ZF&) { EXPECT_EQ(Line(u"TJ003"), "0001"); }),
                                  ModalStep::Click(u"btnLast"),
                                  On([this](TfrmVori09ZF&) { EXPECT_EQ(Line(u"TJ003"), "0002"); })};
  for (ModalStep& s : TypeCell(1, 1, u"AB00000022")) steps.push_back(s);
  steps.push_back(ModalStep::Click(u"btnOK"));
  EditInvoiceNumbers(steps);
  EXPECT_EQ(StoredLines(), (Names{"0001|AB00000001|", "0002|AB00000022|"}));
  EXPECT_EQ(StoredSignedBack(), "N");
  ExpectWindowAsBefore();
  EXPECT_EQ(Messages(), Names{});

  // Cancelled after a line was left for the next one: neither stays.
  steps = TypeCell(0, 1, u"AB00000099");
  for (ModalStep& s : TypeCell(1, 1, u"AB00000098")) steps.push_back(s);
  steps.push_back(ModalStep::Click(u"btnCancel"));
  EditInvoiceNumbers(steps);
  EXPECT_EQ(StoredLines(), (Names{"0001|AB00000001|", "0002|AB00000022|"}));
  EXPECT_EQ(BodyLines({u"TJ003", u"TJ041"}), (Names{"0001|AB00000001", "0002|AB00000022"}));
  ExpectWindowAsBefore();
}

// A return with journal entries keeps its invoice numbers; its sign-back
// dates change where it is signed back, and OK stores whether any line
// keeps one in TI055.
TEST_F(Vori09InvoiceNumbersTest, OnABookedReturnOnlyTheSignBackDateChangesAndSetsTheSignedBackFlag) {
  StoreInvoicedReturn({{u"TI031", Variant(u"Y")}, {u"TI055", Variant(u"Y")}});
  Start(u"TI002 = N'Z1'");
  std::vector<ModalStep> steps = {On([this](TfrmVori09ZF&) {
    EXPECT_TRUE(dm->cdsBody1->FieldByName(u"TJ041")->ReadOnly());
    EXPECT_TRUE(dm->cdsBody1->FieldByName(u"TJ042")->ReadOnly());
    EXPECT_FALSE(dm->cdsBody1->FieldByName(u"TJ078")->ReadOnly());
  })};
  for (ModalStep& s : TypeCell(1, 3, u"2024/03/25")) steps.push_back(s);
  steps.push_back(ModalStep::Click(u"btnOK"));
  EditInvoiceNumbers(steps);
  EXPECT_EQ(StoredLines(), (Names{"0001|AB00000001|", "0002|AB00000002|20240325"}));
  EXPECT_EQ(StoredSignedBack(), "Y");
  // The invoice fields take their read-only states of before back.
  EXPECT_FALSE(dm->cdsBody1->FieldByName(u"TJ041")->ReadOnly());

  steps = TypeCell(1, 3, u"");
  steps.push_back(ModalStep::Click(u"btnOK"));
  EditInvoiceNumbers(steps);
  EXPECT_EQ(StoredLines(), (Names{"0001|AB00000001|", "0002|AB00000002|"}));
  EXPECT_EQ(StoredSignedBack(), "N");
  ExpectWindowAsBefore();
}

// F2 on the invoice number, and the cell's button, open the return
// window's pick of the line's invoice; on the sign-back date of a return
// not signed back F2 opens nothing.
TEST_F(Vori09InvoiceNumbersTest, F2InTheDialogOpensTheWindowsPickOfTheLineColumn) {
  StoreInvoicedReturn();
  Start(u"TI002 = N'Z1'");
  const std::size_t asked = picker->Requests().size();
  std::vector<ModalStep> steps = {ModalStep::Cell(u"gdBody2", 0, 1),    ModalStep::Key(plat::ui::VK_F2),
                                  ModalStep::CellButton(u"gdBody2", 0), ModalStep::Cell(u"gdBody2", 0, 3),
                                  ModalStep::Key(plat::ui::VK_F2),      ModalStep::Click(u"btnCancel")};
  EditInvoiceNumbers(steps);
  ASSERT_EQ(picker->Requests().size(), asked + 2);
  for (std::size_t i = asked; i < asked + 2; ++i)
    EXPECT_EQ(plat::U8(picker->Requests()[i].mainKind + u" " + picker->Requests()[i].subKind) + " " +
                  RequestText(picker->Requests()[i].values),
              "COPTG 09 [C001,2,NTD,,20240318]");
}

// A save the server refuses ends the dialog without OK: nothing is stored,
// the window shows the return as stored and the hidden fields again.
TEST_F(Vori09InvoiceNumbersTest, ARefusedSaveEndsTheDialogWithoutOkAndKeepsTheStoredReturn) {
  StoreInvoicedReturn();
  db->Execute(u"CREATE TRIGGER COPTJ_FROZEN BEFORE UPDATE ON COPTJ BEGIN SELECT RAISE(ABORT, 'COPTJ is frozen'); END");
  Start(u"TI002 = N'Z1'");
  std::vector<ModalStep> steps = TypeCell(0, 1, u"AB00000077");
  steps.push_back(ModalStep::Click(u"btnOK"));
  EditInvoiceNumbers(steps);
  EXPECT_EQ(StoredLines(), (Names{"0001|AB00000001|", "0002|AB00000002|"}));
  EXPECT_EQ(Line(u"TJ041"), "AB00000001");
  EXPECT_FALSE(Messages().empty());
  ExpectWindowAsBefore();
}

}  // namespace cmd09test
