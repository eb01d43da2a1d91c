// The return's dialog as a person reaches it: the invoice data of a stored,
// confirmed return changed through 發票資料修改 and read back from the
// database file, and the delivery a new return is to be filled from, asked
// for in the dialog's other page.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "modules/sales/vori09/Vori09DF.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/DateUtils.h"
#include "tests/framework/PickerSupport.h"
#include "tests/modules/sales/Vori09Support.h"

namespace returntest {
namespace {

using plat::ui::Form;

// The confirmed return 2401-20240300051 of C001 as stored: invoice kind 5
// dated on the last day of 2020, declared in 2020/12, signed back; its
// first line invoiced (with an allowance signed back on 2020/12/15), its
// second without an invoice (and a date of its own that must stay).
constexpr char16_t kDlgNumber[] = u"20240300051";

class Vori09DialogTest : public formstest::WithPicker<Vori09Test> {
 protected:
  void StoreReturn(plat::WideView number = kDlgNumber, plat::WideView invoiceDate = u"20201231",
                   plat::WideView invoiceKind = u"5") {
    db->Execute(
        u"INSERT INTO COPTI (COMPANY, CREATOR, CREATE_DATE, FLAG, TI001, TI002, TI034, TI004, TI007, TI008, TI009, "
        u"TI012, TI013, TI014, TI015, TI017, TI021, TI026, TI027, TI033, TI036, TI055, TI061, TI031, TI032, TI019) "
        u"VALUES ('DEMO', 'DEMO', '20201220', 1, '2401', ?, '20201220', 'C001', '01', 'NTD', 1, ?, '1', "
        u"'AB12345678', '12345678', ?, '台北客戶股份有限公司', '1', '1', '202012', 0.05, 'Y', 'N', 'N', 'N', 'Y')",
        {Variant(plat::WideString(number)), Variant(plat::WideString(invoiceKind)),
         Variant(plat::WideString(invoiceDate))});
    const std::pair<const char16_t*, const char16_t*> lines[] = {{u"AB12345678", u"20201215"}, {u"", u"20201210"}};
    int n = 0;
    for (const auto& [invoice, signedBack] : lines)
      db->Execute(
          u"INSERT INTO COPTJ (COMPANY, CREATOR, CREATE_DATE, FLAG, TJ001, TJ002, TJ003, TJ004, TJ007, TJ008, TJ030, "
          u"TJ021, TJ041, TJ042, TJ078) VALUES ('DEMO', 'DEMO', '20201220', 1, '2401', ?, ?, 'A001', 1, 'PCS', '1', "
          u"'Y', ?, '20201231', ?)",
          {Variant(plat::WideString(number)), Variant(ZeroPadInt(4, ++n)), Variant(plat::WideString(invoice)),
           Variant(plat::WideString(signedBack))});
  }
  // Receivables of the return's lines: R001 billing the invoiced line, R002
  // the same but voided, R003 without the buyer's business number, R004
  // billing a line of another return.
  void StoreReceivables() {
    db->Execute(
        u"INSERT INTO ACRTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA015, TA025, TA097) VALUES "
        u"('DEMO', 'DEMO', '20201231', 1, '6101', 'R001', '12345678', 'Y', 'N'), "
        u"('DEMO', 'DEMO', '20201231', 1, '6101', 'R002', '12345678', 'V', 'N'), "
        u"('DEMO', 'DEMO', '20201231', 1, '6101', 'R003', '', 'Y', 'N'), "
        u"('DEMO', 'DEMO', '20201231', 1, '6101', 'R004', '12345678', 'Y', 'N')");
    db->Execute(
        u"INSERT INTO ACRTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB005, TB006, TB007) VALUES "
        u"('DEMO', 'DEMO', '20201231', 1, '6101', 'R001', '0001', '2401', ?, '0001'), "
        u"('DEMO', 'DEMO', '20201231', 1, '6101', 'R002', '0001', '2401', ?, '0001'), "
        u"('DEMO', 'DEMO', '20201231', 1, '6101', 'R003', '0001', '2401', ?, '0002'), "
        u"('DEMO', 'DEMO', '20201231', 1, '6101', 'R004', '0001', '2401', '20240300052', '0001')",
        {Variant(plat::WideString(kDlgNumber)), Variant(plat::WideString(kDlgNumber)),
         Variant(plat::WideString(kDlgNumber))});
  }
  // 發票資料修改 pressed on the confirmed return with the dialog's steps
  // scripted.
  void ChangeInvoiceData(std::vector<ModalStep> steps) {
    driver.ScriptModal(u"frmVori09DF", std::move(steps));
    Do(ModalStep::Click(u"btnReConfirm"));
  }
  static ModalStep On(std::function<void(TfrmVori09DF&)> check) {
    return ModalStep::Call([check](Form& f) { check(static_cast<TfrmVori09DF&>(f)); });
  }
  std::vector<std::string> StoredLines() {
    return StoredRows("SELECT TJ003, TJ078 FROM COPTJ WHERE TJ002 = '20240300051' ORDER BY TJ003");
  }
  std::string StoredHead(const std::string& columns) {
    const auto rows = StoredRows("SELECT " + columns + " FROM COPTI WHERE TI002 = '20240300051'");
    return rows.empty() ? "" : rows.front();
  }
  std::vector<std::string> MessagesFrom(std::size_t from) const {
    std::vector<std::string> out;
    const auto& shown = driver.Dialogs();
    for (std::size_t i = from; i < shown.size(); ++i)
      out.push_back(plat::U8(shown[i].request.code) + " " + plat::U8(plat::Trim(shown[i].request.text)));
    return out;
  }
  std::string Today() const { return plat::U8(DateToOrderStr(form->DateType(), form->DateSign(), plat::Today())); }
};

// The invoice kind "5" is accepted for an invoice dated on the last day of
// 2020 and refused (E 103355, the dialog open, nothing saved) from the
// first day of 2021. The change saves at once, with the window left in
// browse and its header and lines read-only again.
TEST_F(Vori09DialogTest, AComputerInvoiceIsRefusedFromTheFirstDayOf2021) {
  StoreReturn(kDlgNumber, u"20201231");
  StoreReturn(u"20240300052", u"20210101");
  StartWithSystems(u"", u"TI002 IN (N'20240300051', N'20240300052')");
  ASSERT_EQ(Head(u"TI002"), "20240300051");

  std::size_t from = driver.Dialogs().size();
  ChangeInvoiceData({ModalStep::Type(u"edTI021", u"新全名"), ModalStep::Click(u"btnOK")});
  EXPECT_TRUE(MessagesFrom(from).empty()) << ::testing::PrintToString(MessagesFrom(from));
  EXPECT_EQ(StoredHead("TI021, TI012, TI017"), "新全名|5|20201231");
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_TRUE(dm->cdsMain->ReadOnly());
  EXPECT_TRUE(dm->cdsBody1->ReadOnly());

  Do(ModalStep::Click(u"btnNext"));
  ASSERT_EQ(Head(u"TI002"), "20240300052");
  from = driver.Dialogs().size();
  // The dialog stays open for the Cancel after the refused OK.
  ChangeInvoiceData({ModalStep::Type(u"edTI021", u"不存"), ModalStep::Click(u"btnOK"), ModalStep::Click(u"btnCancel")});
  EXPECT_EQ(MessagesFrom(from).at(0).substr(0, 7), "E103355");
  EXPECT_EQ(StoredRows("SELECT TI021 FROM COPTI WHERE TI002 = '20240300052'"),
            std::vector<std::string>{"台北客戶股份有限公司"});
  EXPECT_EQ(Head(u"TI021"), "台北客戶股份有限公司");
  EXPECT_TRUE(dm->cdsMain->ReadOnly());
}

// The sign-back date against the lines and the declaration month, run
// after run on one return: the page as it opens, an emptied declaration
// month, a date in a later and in an earlier month, a date left blank while
// the return stays signed back, one cleared by unticking the box and one
// begun afresh by another customs mode; each saved run read back from the
// file. Lines without an invoice keep theirs.
TEST_F(Vori09DialogTest, TheSignBackDateGoesToTheInvoicedLinesAndMovesTheDeclarationMonth) {
  StoreReturn();
  StartWithSystems(u"", u"TI002 = N'20240300051'");
  struct Run {
    const char* why;
    std::vector<ModalStep> steps;
    std::vector<std::string> codes;  // messages shown
    std::string head;                // TI033|TI055|TI027 stored
    std::vector<std::string> lines;  // TJ003|TJ078 stored
  };
  const std::string today8 = plat::U8(plat::FormatDateTime(u"yyyymmdd", plat::Today()));
  const std::vector<Run> runs = {
      {"the page as it opens; a blank template changes no line",
       {On([](TfrmVori09DF& d) {
          EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet1);
          EXPECT_EQ(d.Width(), 800);
          EXPECT_EQ(d.Height(), 270);
          EXPECT_EQ(d.btnOK->Left(), 226);
          EXPECT_EQ(d.btnCancel->Left(), 378);
          EXPECT_EQ(d.edTI033->GetColor(), 0xAFFFFFu);
          for (plat::ui::Control* c :
               std::initializer_list<plat::ui::Control*>{d.cboTI012, d.cboTI013, d.edTI036, d.edTI014, d.edTI017})
            EXPECT_FALSE(c->Enabled()) << plat::U8(c->Name());
          for (plat::ui::Control* c :
               std::initializer_list<plat::ui::Control*>{d.edTI015, d.edTI021, d.cboTI026, d.rgTI027, d.ed003})
            EXPECT_TRUE(c->Enabled()) << plat::U8(c->Name());
          EXPECT_EQ(d.ed003->Text(), d.ed003default());
          EXPECT_EQ(plat::U8(d.edTI021->Text()), "台北客戶股份有限公司");
          EXPECT_EQ(d.rgTI027->ItemIndex(), 0);
          EXPECT_TRUE(d.chkTI055->Checked());
          EXPECT_FALSE(d.chkTI061->Visible()) << "no e-invoice";
        }),
        ModalStep::Click(u"btnOK")},
       {},
       "202012|Y|1",
       {"0001|20201215", "0002|20201210"}},
      {"an emptied declaration month is asked for",
       {ModalStep::Type(u"edTI033", u""), ModalStep::Click(u"btnOK"), ModalStep::Type(u"edTI033", u"2020/11"),
        ModalStep::Click(u"btnOK")},
       {"E000003 申報年月 不可空白！"},
       "202011|Y|1",
       {"0001|20201215", "0002|20201210"}},
      {"a date of a later month: the invoiced line takes it, the month moves; a date that is none first",
       {ModalStep::Type(u"ed003", u"20211340"), ModalStep::Focus(u"edTI033"), ModalStep::Type(u"ed003", u"20210205"),
        ModalStep::Focus(u"edTI033"), On([](TfrmVori09DF& d) { EXPECT_EQ(plat::U8(d.edTI033->Text()), "2021/02"); }),
        ModalStep::Click(u"btnOK")},
       {"E000005 日期格式錯誤，請重新輸入！"},
       "202102|Y|1",
       {"0001|20210205", "0002|20201210"}},
      {"a date of an earlier month leaves the month",
       {ModalStep::Type(u"ed003", u"20201220"), ModalStep::Click(u"btnOK")},
       {},
       "202102|Y|1",
       {"0001|20201220", "0002|20201210"}},
      {"the box unticked: not signed back, the invoiced line's date goes",
       {ModalStep::Check(u"chkTI055", false), On([](TfrmVori09DF& d) {
          EXPECT_FALSE(d.ed003->Enabled());
          EXPECT_FALSE(d.btn003->Enabled());
          EXPECT_EQ(d.ed003->Text(), u"");
        }),
        ModalStep::Click(u"btnOK")},
       {},
       "202102|N|1",
       {"0001|", "0002|20201210"}},
      {"not signed back the date opens closed; ticked it is today's",
       {On([](TfrmVori09DF& d) {
          EXPECT_FALSE(d.ed003->Enabled());
          EXPECT_EQ(d.ed003->Text(), u"");
        }),
        ModalStep::Check(u"chkTI055", true), On([](TfrmVori09DF& d) { EXPECT_TRUE(d.ed003->Enabled()); }),
        ModalStep::Click(u"btnOK")},
       {},
       "202102|Y|1",
       {"0001|" + today8, "0002|20201210"}},
      {"another customs mode is kept and, signed back, starts the date afresh",
       {ModalStep::Type(u"ed003", u"20210301"), ModalStep::Select(u"rgTI027", 1),
        On([this](TfrmVori09DF& d) { EXPECT_EQ(plat::U8(d.ed003->Text()), Today()); }), ModalStep::Click(u"btnOK")},
       {},
       "202103|Y|2",
       {"0001|" + today8, "0002|20201210"}},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.why);
    const std::size_t from = driver.Dialogs().size();
    ChangeInvoiceData(r.steps);
    EXPECT_EQ(MessagesFrom(from), r.codes);
    EXPECT_EQ(StoredHead("TI033, TI055, TI027"), r.head);
    EXPECT_EQ(StoredLines(), r.lines);
    EXPECT_TRUE(dm->cdsMain->ReadOnly() && dm->cdsBody1->ReadOnly());
  }
}

// F2 on a header field of the invoice-data change opens the return
// window's pick of the field, though the return is shown, not edited, and
// the window's own focus lies on its lines: the customer's full name takes
// the shell's phrase.
TEST_F(Vori09DialogTest, F2OnAHeaderFieldOpensTheReturnWindowsPickOfIt) {
  StoreReturn();
  StartWithSystems(u"", u"TI002 = N'20240300051'");
  shellTask->Phrase().On(u"GetPhrase2", [](std::vector<Variant>& args) {
    args.resize(4);
    args[3] = Variant(u"片語全名");
    return Variant(0);
  });
  Do(ModalStep::Focus(u"gdBody1"));
  ChangeInvoiceData({ModalStep::Focus(u"edTI021"), ModalStep::Key(plat::ui::VK_F2), ModalStep::Click(u"btnOK")});
  EXPECT_EQ(shellTask->Phrase().CallCount(u"GetPhrase2"), 1);
  EXPECT_EQ(StoredHead("TI021"), "片語全名");
  EXPECT_FALSE(form->FAllowDirectOpenF2Window);
}

// Typing into the sign-back date, a template of fixed width: digits fill it
// past the separators, backspace blanks the digit before the caret but
// never a separator, "$" is today and every other key is dropped; F2 picks
// a date. A cancel
// saves nothing and leaves the header as stored.
TEST_F(Vori09DialogTest, TheSignBackDateTakesDigitsBackspaceAndTodayOnly) {
  StoreReturn();
  StartWithSystems(u"", u"TI002 = N'20240300051'");
  struct Keys {
    const char16_t* typed;
    std::string shown;
  };
  const std::vector<Keys> cases = {
      {u"20210205", "2021/02/05"},    {u"2021\b", "2021/  /  "}, {u"2021\b\b", "202 /  /  "},
      {u"2a0-2/1 0x3", "2021/03/  "}, {u"", "    /  /  "},
  };
  std::vector<ModalStep> steps;
  for (const Keys& k : cases) {
    steps.push_back(ModalStep::Call([](Form& f) { static_cast<TfrmVori09DF&>(f).ed003->SetText(u""); }));
    steps.push_back(ModalStep::Type(u"ed003", k.typed));
    steps.push_back(On([k](TfrmVori09DF& d) { EXPECT_EQ(plat::U8(d.ed003->Text()), k.shown) << plat::U8(k.typed); }));
  }
  // F2 and the pick button beside it take the shell's date picker's date.
  std::string picked;
  steps.push_back(ModalStep::Focus(u"ed003"));
  steps.push_back(ModalStep::Key(plat::ui::VK_F2));
  steps.push_back(On([&picked](TfrmVori09DF& d) { picked = plat::U8(d.ed003->Text()); }));
  std::string today;
  steps.push_back(ModalStep::Type(u"ed003", u"1$"));
  steps.push_back(On([&today](TfrmVori09DF& d) { today = plat::U8(d.ed003->Text()); }));
  steps.push_back(ModalStep::Type(u"edTI021", u"取消的名"));
  steps.push_back(ModalStep::Click(u"btnCancel"));
  shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20210310"));
  ChangeInvoiceData(steps);
  EXPECT_EQ(picked, "2021/03/10");
  EXPECT_EQ(today, Today());
  EXPECT_EQ(Head(u"TI021"), "台北客戶股份有限公司");
  EXPECT_EQ(dm->cdsMain->State(), plat::data::dsBrowse);
  EXPECT_EQ(StoredHead("TI021"), "台北客戶股份有限公司");
  EXPECT_EQ(StoredLines(), (std::vector<std::string>{"0001|20201215", "0002|20201210"}));
}

// A return a receivable bills keeps its business number, full name,
// deduction class and customs mode; with the e-invoice system in use the
// seller-issued allowance box shows and OK writes it into the receivables
// of the return's lines that are neither voided nor without the buyer's
// business number; without it the box is hidden and no receivable changes.
TEST_F(Vori09DialogTest, TheSellerIssuedAllowanceGoesToTheReturnsLiveReceivablesWhereEInvoicesAreInUse) {
  StoreReturn();
  StoreReceivables();
  struct Case {
    const char16_t* systems;
    bool boxShown;
    std::vector<std::string> receivables;
  };
  const Case cases[] = {
      {u"", false, {"R001|N", "R002|N", "R003|N", "R004|N"}},
      {u"EIN", true, {"R001|Y", "R002|N", "R003|N", "R004|N"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.systems));
    StartWithSystems(c.systems, u"TI002 = N'20240300051'");
    std::vector<ModalStep> steps = {On([&c](TfrmVori09DF& d) {
      for (plat::ui::Control* cc :
           std::initializer_list<plat::ui::Control*>{d.edTI015, d.edTI021, d.cboTI026, d.rgTI027})
        EXPECT_FALSE(cc->Enabled()) << plat::U8(cc->Name());
      EXPECT_TRUE(d.ed003->Enabled()) << "signed back";
      EXPECT_EQ(d.chkTI061->Visible(), c.boxShown);
    })};
    if (c.boxShown) steps.push_back(ModalStep::Check(u"chkTI061", true));
    steps.push_back(ModalStep::Click(u"btnOK"));
    ChangeInvoiceData(steps);
    EXPECT_TRUE(form->FCHECK_ACRTA);
    EXPECT_EQ(StoredRows("SELECT TA002, TA097 FROM ACRTA WHERE TA002 LIKE 'R00%' ORDER BY TA002"), c.receivables);
    EXPECT_EQ(StoredHead("TI061"), c.boxShown ? "Y" : "N");
  }
}

// The company's invoice system: under SYS026 "2" a special VAT invoice ("A") keeps its number and date and the
// deduction class and customs mode stay closed, their fields read-only
// while the dialog shows and writable again after it; under "1" the
// business number takes 8 characters.
TEST_F(Vori09DialogTest, TheInvoiceSystemClosesFieldsForTheDialogOnly) {
  StoreReturn(kDlgNumber, u"20201231", u"A");
  struct Case {
    const char* system;
    bool closed;
    plat::ui::Color numberColor;
    int businessNumberLength;
  };
  const Case cases[] = {{"2", true, plat::ui::clBtnFace, 0}, {"1", false, plat::ui::clWindow, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    SetParameter("SYS026", c.system);
    StartWithSystems(u"", u"TI002 = N'20240300051'");
    const int before = form->edTI015->Properties().MaxLength();
    ChangeInvoiceData({On([&c, this](TfrmVori09DF& d) {
                         EXPECT_EQ(d.cboTI026->Enabled(), !c.closed);
                         EXPECT_EQ(d.rgTI027->Enabled(), !c.closed);
                         EXPECT_EQ(d.edTI014->GetColor(), c.numberColor);
                         EXPECT_EQ(d.edTI017->GetColor(), c.numberColor);
                         for (const char16_t* name : {u"TI026", u"TI027"})
                           EXPECT_EQ(dm->cdsMain->FieldByName(name)->ReadOnly(), c.closed) << plat::U8(name);
                         if (c.businessNumberLength)
                           EXPECT_EQ(d.edTI015->Properties().MaxLength(), c.businessNumberLength);
                       }),
                       ModalStep::Click(u"btnCancel")});
    for (const char16_t* name : {u"TI026", u"TI027"})
      EXPECT_FALSE(dm->cdsMain->FieldByName(name)->ReadOnly()) << plat::U8(name);
    EXPECT_EQ(form->edTI015->Properties().MaxLength(), before);
  }
}

// A failure inside the dialog still gives the header and the lines their
// read-only states back.
TEST_F(Vori09DialogTest, AFailureInTheDialogRestoresTheReadOnlyStates) {
  StoreReturn();
  StartWithSystems(u"", u"TI002 = N'20240300051'");
  driver.ScriptModal(u"frmVori09DF", {ModalStep::Call([](Form&) { throw plat::Exception(u"the dialog fails"); })});
  EXPECT_ANY_THROW(form->btnReConfirmClick(form->btnReConfirm));
  EXPECT_TRUE(dm->cdsMain->ReadOnly());
  EXPECT_TRUE(dm->cdsBody1->ReadOnly());
}

// ---- The delivery of a new return (kind 1) ----

class Vori09DeliveryDialogTest : public Vori09DialogTest {
 protected:
  // A new return of 2401 for C001 being entered, the window's rules'
  // settings as the cases give them.
  void StartNewReturn() {
    StartWithSystems(u"");
    shellTask->Validator().SetCallRecord(plat::com::CallRecord::Full);
    TypeReturnHeader();
    SetFieldByString(dm->cdsMain->FieldByName(u"TI001C4"), u"Y", false);
    SetFieldByString(dm->cdsMain->FieldByName(u"MQ070C"), u"N", false);
    SetFieldByString(dm->cdsMain->FieldByName(u"TI042"), u"01", false);
  }
  void Settings(const char16_t* kind, const char16_t* project, const char16_t* itemControl) {
    for (auto [name, value] :
         {std::pair{u"TI001C2", kind}, std::pair{u"TI058", project}, std::pair{u"MQ040C", itemControl}})
      dm->cdsMain->FieldByName(name)->SetAsString(value);
  }
  // The dialog shown as the copy command shows it: OK or not, and the result.
  std::pair<bool, std::string> AskDelivery(std::vector<ModalStep> steps) {
    driver.ScriptModal(u"frmVori09DF", std::move(steps));
    Variant result;
    const bool ok = ShowVori09DF(form, 1, result, 330, 280);
    std::string out;
    if (result.IsArray())
      for (const Variant& v : result.Array().Items()) out += (out.empty() ? "" : "-") + plat::U8(v.ToString());
    return {ok, out};
  }
  // The delivery checks asked, "SUB values".
  std::vector<std::string> DeliveryChecks(std::size_t from) const {
    std::vector<std::string> out;
    const auto calls = shellTask->Validator().CallsTo(u"CheckValue");
    for (std::size_t i = from; i < calls.size(); ++i) {
      if (plat::VarToStr(calls[i].argsIn[0]) != u"COPTG") continue;
      std::string values;
      for (const Variant& v : calls[i].argsIn[3].Array().Items())
        values += (values.empty() ? "" : ",") + plat::U8(v.ToString());
      out.push_back(plat::U8(plat::VarToStr(calls[i].argsIn[1])) + " " + values);
    }
    return out;
  }
};

// The page as it opens, a type and number left empty on OK (E 000003 with
// the box's name, the dialog open on the box), and Cancel, which empties
// the boxes and hands back nothing.
TEST_F(Vori09DeliveryDialogTest, OKWantsTypeAndNumberAndCancelHandsBackNothing) {
  StartNewReturn();
  std::size_t from = driver.Dialogs().size();
  auto [ok, result] =
      AskDelivery({On([](TfrmVori09DF& d) {
                     EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet2);
                     EXPECT_EQ(d.Width(), 330);
                     EXPECT_EQ(d.Height(), 280);
                     EXPECT_EQ(d.btnOK->Left(), 55);
                     EXPECT_EQ(d.btnCancel->Left(), 195);
                     EXPECT_EQ(d.ActiveControl(), d.ed001);
                     EXPECT_EQ(d.ed001->GetColor(), 0xAFFFFFu);
                   }),
                   ModalStep::Click(u"btnOK"), On([](TfrmVori09DF& d) { EXPECT_EQ(d.ActiveControl(), d.ed001); }),
                   ModalStep::Type(u"ed001", u"2301"), ModalStep::Click(u"btnOK"),
                   On([](TfrmVori09DF& d) { EXPECT_EQ(d.ActiveControl(), d.ed002); }), ModalStep::Click(u"btnCancel")});
  EXPECT_FALSE(ok);
  EXPECT_EQ(result, "");
  EXPECT_EQ(MessagesFrom(from),
            (std::vector<std::string>{"E000003 銷貨單別 不可空白！", "E000003 銷貨單號 不可空白！"}));
}

// The number left is checked against the delivery by the return's kind and
// project: an unknown number is refused (E 100061, the focus stays on it),
// a confirmed delivery passes, and OK hands back type and number.
TEST_F(Vori09DeliveryDialogTest, TheNumberIsCheckedByTheReturnsKindAndProject) {
  StartNewReturn();
  struct Case {
    const char16_t *kind, *project;
    std::vector<std::string> checks;
  };
  const Case cases[] = {
      {u"29", u"", {"19 2301,X0001,28,y,Y", "19 2301,20240310001,28,y,Y"}},
      {u"24", u"PJ01", {"21 2301,X0001,23,N,Y", "21 2301,20240310001,23,N,Y"}},
      {u"24", u"", {"22 2301,X0001,23,N,Y", "22 2301,20240310001,23,N,Y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.kind) + "/" + plat::U8(c.project));
    Settings(c.kind, c.project, u"N");
    const std::size_t asked = shellTask->Validator().CallsTo(u"CheckValue").size();
    const std::size_t from = driver.Dialogs().size();
    std::string stayed;
    auto [ok, result] = AskDelivery(
        {ModalStep::Type(u"ed001", u"2301"), ModalStep::Type(u"ed002", u"X0001"), ModalStep::Focus(u"ed001"),
         On([&stayed](TfrmVori09DF& d) { stayed = plat::U8(d.ActiveControl()->Name()); }),
         ModalStep::Type(u"ed002", u"20240310001"), ModalStep::Focus(u"ed001"), ModalStep::Click(u"btnOK")});
    EXPECT_TRUE(ok);
    EXPECT_EQ(result, "2301-20240310001");
    EXPECT_EQ(stayed, "ed002");
    EXPECT_EQ(MessagesFrom(from), (std::vector<std::string>{"E100061 來源單據不存在或不符合條件！"}));
    EXPECT_EQ(DeliveryChecks(asked), c.checks);
  }
}

// F2 on the type opens the deliveries by the return's kind, project and
// item validity control, filtered by the return's type, and the row picked
// gives type and number; F2 on the number opens nothing.
TEST_F(Vori09DeliveryDialogTest, F2OnTheTypePicksTheDeliveryByTheReturnsCase) {
  StartNewReturn();
  struct Case {
    const char16_t *kind, *project, *itemControl;
    std::string asked;
  };
  const Case cases[] = {
      {u"29", u"", u"N", "COPTG 26 [23,C001,,01,y,28,Y,C001,N] '2401'"},
      {u"24", u"PJ01", u"N", "COPTG 17 [23,C001,,,N,23,Y,C001,PJ01] '2401'"},
      {u"24", u"", u"N", "COPTG 37 [23,C001,,,N,23,Y,C001,N,Y,Y,Y] '2401'"},
      {u"24", u"", u"Y", "COPTG 27 [23,C001,,,N,23,Y,C001,N] '2401'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    Settings(c.kind, c.project, c.itemControl);
    picker->Rows(formstest::PickedRows({formstest::PickedRow({u"2301", u"20240310002", u"20240310", u"NTD"})}));
    const std::size_t from = picker->Requests().size();
    auto [ok, result] =
        AskDelivery({ModalStep::Type(u"ed001", u"23"), ModalStep::Key(plat::ui::VK_F2), ModalStep::Focus(u"ed002"),
                     ModalStep::Key(plat::ui::VK_F2), ModalStep::Click(u"btnOK")});
    EXPECT_EQ(formstest::AskedPicks(picker->Requests(), from), std::vector<std::string>{c.asked});
    EXPECT_TRUE(ok);
    EXPECT_EQ(result, "2301-20240310002");
  }
}

}  // namespace
}  // namespace returntest
