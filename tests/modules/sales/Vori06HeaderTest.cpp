// The header rules of the sales order: what a document type, a date, a
// customer, the organisation, the currency and rate, the customer's order
// number, the payment terms, the flow code, the project and the data owner
// group bring into the order and when they refuse, against the SQLite
// application server with the module's seed and the rows each test adds.
#include <string>
#include <vector>

#include "framework/double/DoubleCF.h"
#include "platform/core/Text.h"
#include "platform/data/Field.h"
#include "platform/ui/Control.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace {

using plat::data::Field;
using plat::ui::ModalStep;

// Document types, organisation, currencies, terms, projects, flows and
// customers of these tests. The codes start with "H" so that the module's
// own rows stay out of the way.
constexpr char16_t kHeaderRows[] =
    uR"SQL(
INSERT OR REPLACE INTO CMSMQ (MQ001, MQ002, MQ003, MQ004, MQ010, MQ011, MQ024, MQ040, MQ043, MQ044, MQ069, MQ070)
VALUES ('HT01', '自動編號訂單', '22', '1', 'N', 'N', '1', 'N', 'N', 'N', 'N', 'N'),
       ('HT04', '手動編號訂單', '22', '4', 'N', 'N', '2', 'Y', 'Y', 'Y', 'N', 'Y'),
       ('HT27', '三角貿易訂單', '27', '1', 'N', 'N', '1', 'N', 'N', 'N', 'N', 'N'),
       ('HTFX', '外銷訂單', '22', '1', 'Y', 'Y', '1', 'N', 'N', 'N', 'Y', 'N');
INSERT OR REPLACE INTO CMSME (ME001, ME002) VALUES ('HD1', '業務一部'), ('HD2', '業務二部');
INSERT OR REPLACE INTO CMSMK (MK001, MK002, MK003) VALUES ('HS1', '王小明', 'HD1'), ('HS2', '李小華', 'HD2');
INSERT OR REPLACE INTO CMSMB (MB001, MB002, MB003) VALUES ('HF1', '台北廠', 'N'), ('HF2', '台中廠', 'N');
INSERT OR REPLACE INTO CMSMF (MF001, MF002, MF003, MF004, MF005, MF006) VALUES ('HUSD', '美金', 3, 2, 3, 2);
INSERT OR REPLACE INTO CMSMG (MG001, MG002, MG003, MG004) VALUES
  ('HUSD', '20240101', 'I', 31.5), ('HUSD', '20240304', 'I', 32.25), ('HXXX', '20240101', 'I', 4.5);
INSERT OR REPLACE INTO CMSNA (NA001, NA002, NA003) VALUES ('2', 'HN30', '月結30天'), ('1', 'HN60', '採購月結60天');
INSERT OR REPLACE INTO PCSMD (MD001, MD002, MD003, MD004) VALUES ('HP1', '專案一', '', 'N'), ('HP2', '專案二', '', 'N');
INSERT OR REPLACE INTO MTPMA (MA001, MA002, MA003, MA004, MA005, MA006, MA008, MA009, MA010, MA012, MA013, MA014)
VALUES ('H1', '1', '三角流程', '2', 'HV1', '下游廠商', 'HUSD', '月結30天', 'HN30', 'DEMODB', 'HF2', 'HW2'),
       ('H2', '1', '他庫流程', '2', 'HV1', '下游廠商', 'HUSD', '月結30天', 'HN30', 'OTHERDB', '', ''),
       ('H3', '1', '無廠流程', '1', 'HV2', '廠商二', 'HUSD', '', '', 'DEMODB', '', 'HW3');
INSERT OR REPLACE INTO COPMA (MA001, MA002, MA003, MA005, MA006, MA007, MA008, MA009, MA010, MA014, MA015, MA016,
  MA017, MA025, MA026, MA027, MA031, MA033, MA034, MA035, MA038, MA046, MA047, MA048, MA051, MA055, MA056, MA060,
  MA064, MA065, MA079, MA083, MA087, MA098, MA099, MA101, MA102, MA104, MA105, MA106, MA107, MA108, MA112, MA113,
  MA120, MA121, MA122, MA123, MA059)
VALUES
  ('HC1', '大同', '大同股份有限公司', '陳經理', '02-1111', '02-2222', '', 'hc1@example.com', '12345678', 'HUSD',
   'HD1', 'HS1', 'FOB', '發票地址一', '發票地址二', '送貨地址一', '月結', 'Y', '1', 0.8, '1', 'HT1', 'HT2', '1',
   '紐約', '正嘜一', '側嘜一', 0.3, '送貨地址二', '', '100', 'HN30', '2', '收貨部', '收貨人', 15, '2', '3', 'N',
   'Y', 0.9, 'N', 'Y', 'einv@example.com', 'N', '', '', '', 0.02),
  ('HC2', '海運客', '海運客戶', '', '', '', '', 'hc2@example.com', '', 'HUSD', 'HD2', 'HS2', '', '', '', '', '', 'N',
   '', 0, '2', 'HT1', 'HT2', '2', '', '', '', 0, '', '', '', '', '', '', '', 0, '', '2', 'N', 'N', 1, 'N', '', '',
   'N', '', '', '', 0),
  ('HC3', '空運客', '空運客戶', '', '', '', '', '', '', 'HUSD', 'HD2', 'HS2', '', '', '', '', '', 'N', '', 0, '2',
   'HT1', 'HT2', '3', '', '', '', 0, '', '', '', '', '', '', '', 0, '', '2', 'N', 'N', 1, 'N', '', '', 'N', '', '',
   '', 0),
  ('HC4', '自取客', '自取客戶', '', '', '', '', '', '', 'HUSD', 'HD2', 'HS2', '', '', '', '', '', 'N', '', 0, '2',
   'HT1', 'HT2', '4', '', '', '', 0, '', '', '', '', '', '', '', 0, '', '2', 'N', 'N', 1, 'N', '', '', 'N', '', '',
   '', 0),
  ('HC5', '歇業客', '歇業客戶', '', '', '', '20240310', '', '', 'HUSD', 'HD2', 'HS2', '', '', '', '', '', 'N', '',
   0, '2', '', '', '1', '', '', '', 0, '', '', '', '', '', '', '', 0, '', '2', 'N', 'N', 1, 'N', '', '', 'N', '', '',
   '', 0),
  ('HC6', '分店', '分店客戶', '', '', '', '', 'branch@example.com', '87654321', 'HUSD', 'HD2', 'HS2', '', '分店地址一',
   '分店地址二', '', '', 'N', '', 0, '2', '', '', '1', '', '', '', 0, '', 'HC1', '200', '', '', '', '', 0, '', '2',
   'Y', 'N', 1, 'Y', '', '', 'N', '', '', '', 0),
  ('HC7', '佣金Y', '佣金Y客戶', '', '', '', '', '', '', 'HUSD', 'HD2', 'HS2', '', '', '', '', '', 'N', '', 0, '2',
   '', '', '1', '', '', '', 0, '', '', '', '', '', '', '', 0, '', '2', 'N', 'N', 1, 'N', '', '', 'Y', '發票備註',
   '訂單備註', '裝箱備註', 0.04),
  ('HC8', '佣金y', '佣金y客戶', '', '', '', '', '', '', 'HUSD', 'HD2', 'HS2', '', '', '', '', '', 'N', '', 0, '2',
   '', '', '1', '', '', '', 0, '', '', '', '', '', '', '', 0, '', '2', 'N', 'N', 1, 'N', '', '', 'y', '', '', '',
   0.06);
INSERT OR REPLACE INTO EPSMH (MH001, MH005) VALUES ('HC7', 0.05), ('HC8', 0.07);
INSERT OR REPLACE INTO COPMA (MA001, MA002, MA014, MA104, MA109, MA112, MA113, MA009, MA114, MA115, MA116, MA117)
VALUES ('HC9', '載具客', 'HUSD', '7', '1', '1', 'hc9-einv@example.com', 'hc9@example.com', 'CT', 'VIS', 'HID',
        '0912');
INSERT OR REPLACE INTO POSOF (OF001, OF002, OF003) VALUES ('3', 'CT', '載具');
)SQL";

// Fixture of the header tests. A test starts a window through NewOrder, or through Start for a
// stored order, which sets form and dm; then it writes header fields through Write or Store, so
// that the field's own rule runs, and reads the outcome back through Value, Number and LastCode. A
// refusal shows in three places that the tests check together: the false returned, the message
// code, and the value the field falls back to.
class Vori06HeaderTest : public salestest::Vori06Test {
 protected:
  // The base class goes first because db is used right after it. The rows and the parameter are in
  // place before a test starts its window. SYS011 sets the first open month to March 2024, which
  // is why the tests accept 20240301 and refuse 20240229; a test that needs another month sets the
  // parameter again.
  void SetUp() override {
    Vori06Test::SetUp();
    db->ExecuteScript(kHeaderRows);
    Parameter(u"SYS011", u"202403");
  }

  // Writes one installation parameter for the company '*'. The insert replaces an earlier row, so
  // a test can override what SetUp stored, as the tests of the first open month do with SYS011.
  // The tests call it before they start the window that is to work with the value.
  void Parameter(plat::WideView name, plat::WideView value) {
    db->Execute(u"INSERT OR REPLACE INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES ('*', ?, ?)",
                {Variant(plat::WideString(name)), Variant(plat::WideString(value))});
  }

  // The window started on no order, with the host's system list.
  void StartEmpty(const Variant& systems = Variant()) {
    // A failed ASSERT in this helper returns from the helper and not from the test that called it,
    // so the first failure reported is the one to read when a test breaks at the start.
    form = plat::Create<formstest::StartedAsLibrary<TfrmVori06>>(nullptr);
    // No document type in these tests is called 'none', so the window opens without an order even
    // when the test has put rows into COPTC beforehand. Those rows then serve as other orders, for
    // instance for the duplicate checks.
    form->SetCondition(u"TC001 = N'none'");
    ASSERT_TRUE(StartWindow(*form, u"DEMO", systems));
    // The form holds its data module under a more general type. The cast gives the tests the
    // order's own members, such as IsSeq and SetTODAY, and yields null if the window came up with
    // a different module.
    dm = dynamic_cast<TdmVori06*>(form->FDM);
    ASSERT_NE(dm, nullptr);
  }
  // A new order, as the ribbon's add starts it, with the header rules on.
  void Adding() {
    // The order is added through the button, so what the window does on adding has run before the
    // first write. Checking the phase here keeps a failed add from showing up later as a puzzling
    // field failure.
    Do(ModalStep::Click(u"btnAdd"));
    ASSERT_EQ(form->DataPhase(), dpInsert);
    // The switch is set after the add, so a test that wants the rules off has to clear it after
    // NewOrder; clearing it before would be undone here.
    form->G_Valid2 = true;
  }
  // Can be called several times in a test, as the loops over parameters and system lists do; they
  // free the window and set form to null before the next turn. Without an argument the window gets
  // an empty Variant as its system list.
  void NewOrder(const Variant& systems = Variant()) {
    StartEmpty(systems);
    Adding();
  }

  // Looks the field up in the header data set at the time of the call, through the dm of the
  // window started last. It therefore needs a started window.
  Field* F(plat::WideView name) const { return dm->cdsMain->FieldByName(name); }
  std::string Value(plat::WideView name) const { return plat::U8(F(name)->AsString()); }
  // Tests compare the result exactly where the number has an exact binary form, such as 32.25,
  // 31.5 or 2.5, and with a tolerance where it has none, such as 0.05 or 0.9. Keep to that when
  // adding cases.
  double Number(plat::WideView name) const { return F(name)->AsFloat(); }
  // A header field written as its edit writes it: false when the rule
  // refused the value.
  bool Write(plat::WideView name, plat::WideView text) {
    try {
      // SetText takes the text as a person would enter it, so the field's conversion applies: a
      // commission rate written as "1" is read back as 0.01. Use Store where the text is already
      // in its stored form.
      F(name)->SetText(text);
      // A rule refuses by raising an abort after its message. That is the one exception turned
      // into false; a database or conversion error passes through and fails the test, so it can't
      // be mistaken for a refusal.
      return true;
    } catch (const plat::AbortError&) {
      return false;
    }
  }
  // The same with the stored text itself (dates are kept as "yyyymmdd").
  bool Store(plat::WideView name, plat::WideView value) {
    try {
      // The rule runs here as it does in Write: the refusals of closed months and impossible dates
      // are tested through this path.
      F(name)->SetAsString(value);
      return true;
    } catch (const plat::AbortError&) {
      return false;
    }
  }
  // Gives the codes of the messages shown so far, in order. The list grows during a test and isn't
  // reset between steps, so a step that must show nothing, or exactly one message, is checked by
  // comparing the size before and after it.
  std::vector<std::string> Codes() const {
    std::vector<std::string> out;
    for (const auto& c : MessageCodes()) out.push_back(plat::U8(c));
    return out;
  }
  // An empty text means that no message has been shown yet. The code may stem from an earlier
  // step, so tests first make sure that the write was refused, or compare the number of codes,
  // before they rely on it.
  std::string LastCode() const {
    const std::vector<std::string> codes = Codes();
    return codes.empty() ? std::string() : codes.back();
  }
  // The answer to the next message of that code.
  void Answer(const char16_t* code, plat::ui::ModalResult result) {
    // The rule has to be added before the write that raises the message, because the dialog is
    // answered while that write is still running. The first argument is left open, so the code
    // alone selects the message.
    driver.AddRule(plat::ui::MessageRule{std::nullopt, plat::WideString(code), result, true});
  }
  // A control or ribbon button of the window is enabled or not; a window
  // without it has nothing to check.
  void ExpectEnabled(plat::WideView name, bool enabled) const {
    plat::Component* c = form->FindComponent(name);
    if (!c) return;
    // The property is read by its name, so the same check serves edits, check boxes and buttons
    // without a cast to their classes.
    EXPECT_EQ(GetOrdPropValue(c, u"Enabled") != 0, enabled) << plat::U8(name);
  }
};

// ---- Document type and number ------------------------------------------------------------------

TEST_F(Vori06HeaderTest, TheDocumentTypeBringsItsSettingsAndNumbersUnlessNumberedByHand) {
  struct Case {
    const char16_t* type;
    std::string name, nature, itemInput, mq040, mq043, taxIncluded, foreign;
    bool numbered;
  };
  // The values follow the seeded CMSMQ rows. HT04 has 4 in MQ004 where the two others have 1, and
  // it is the one not numbered; it also carries the Y flags and item input 2.
  const Case cases[] = {
      {u"HT01", "自動編號訂單", "22", "1", "N", "N", "N", "N", true},
      {u"HT04", "手動編號訂單", "22", "2", "Y", "Y", "Y", "N", false},
      {u"HTFX", "外銷訂單", "22", "1", "N", "N", "N", "Y", true},
  };
  NewOrder();
  // The types are written one after another into the same order. HTFX comes after HT04, so its N
  // flags and its number also show that the settings of the type before are overwritten and not
  // merely added to.
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.type));
    ASSERT_TRUE(Write(u"TC001", c.type));
    EXPECT_EQ(Value(u"TC001C1"), c.name);
    EXPECT_EQ(Value(u"TC001C2"), c.nature);
    EXPECT_EQ(Value(u"MQ024C"), c.itemInput);
    EXPECT_EQ(Value(u"MQ040C"), c.mq040);
    EXPECT_EQ(Value(u"MQ043C"), c.mq043);
    // The form keeps its own copies of these two settings beside the header fields. Both have to
    // follow the type, or code reading the form would go by the previous one.
    EXPECT_EQ(plat::U8(form->FMQ040C), c.mq040);
    EXPECT_EQ(plat::U8(form->FMQ043C), c.mq043);
    EXPECT_EQ(Value(u"MQ070C"), c.taxIncluded);
    EXPECT_EQ(Value(u"MQ069C"), c.foreign);
    EXPECT_EQ(dm->IsSeq(), c.numbered);
    // A type numbered by hand leaves the number to the person.
    EXPECT_EQ(Value(u"TC002").empty(), !c.numbered) << Value(u"TC002");
  }
}

TEST_F(Vori06HeaderTest, APersonTypingTheDocumentTypeSeesTheNumberAndAnUnknownTypeIsRefused) {
  NewOrder();
  Type(u"edTC001", u"HT01");
  Do(ModalStep::Focus(u"edTC002"));
  EXPECT_EQ(Value(u"TC001"), "HT01");
  EXPECT_EQ(Shown(u"edTC002"), Value(u"TC002"));
  EXPECT_FALSE(Shown(u"edTC002").empty());

  Type(u"edTC001", u"HZZZ");
  // The step is performed directly because its answer is needed here: the move to the next edit is
  // expected to be stopped.
  const std::string done = plat::U8(plat::ui::PerformModalStep(*form, ModalStep::Focus(u"edTC002")));
  // Searching backwards from position 0 can match at the start of the text only, so this asks
  // whether the answer begins with "refused" and leaves open what follows.
  EXPECT_EQ(done.rfind("refused", 0), 0u) << done;
  EXPECT_EQ(LastCode(), "E100007");
  EXPECT_EQ(Value(u"TC001"), "HT01");
}

TEST_F(Vori06HeaderTest, ChangingTheTypeForgetsTheNumberOfTheTypeBefore) {
  NewOrder();
  ASSERT_TRUE(Write(u"TC001", u"HT01"));
  ASSERT_FALSE(Value(u"TC002").empty());
  // HT04 is numbered by hand, so nothing fills TC002 again after the old number is dropped. Going
  // to a type that numbers itself would put a new number there and hide whether the old one was
  // cleared.
  ASSERT_TRUE(Write(u"TC001", u"HT04"));
  EXPECT_EQ(Value(u"TC002"), "");
  // An emptied type names nothing and numbers nothing.
  ASSERT_TRUE(Write(u"TC001", u"HT01"));
  // HT01 was written again just before, so there is a number and a name to lose at this point.
  ASSERT_TRUE(Write(u"TC001", u""));
  EXPECT_EQ(Value(u"TC002"), "");
  EXPECT_EQ(Value(u"TC001C1"), "");
  EXPECT_FALSE(dm->IsSeq());
}

TEST_F(Vori06HeaderTest, AnUnknownDocumentTypeIsRefusedAndTheTypeBeforeStays) {
  NewOrder();
  ASSERT_TRUE(Write(u"TC001", u"HT01"));
  // Here the field is written without an edit, so the refusal and the return to HT01 come from the
  // field's rule itself and do not depend on the focus moving.
  EXPECT_FALSE(Write(u"TC001", u"HZZZ"));
  EXPECT_EQ(LastCode(), "E100007");
  EXPECT_EQ(Value(u"TC001"), "HT01");
}

TEST_F(Vori06HeaderTest, ConfirmAndPrintAfterTheSaveFollowTheDocumentType) {
  NewOrder();
  // HTFX has Y in both MQ010 and MQ011 and HT01 has N in both, so the two modes change together.
  // Going back to HT01 shows that they are switched off again and don't outlive the type that set
  // them.
  ASSERT_TRUE(Write(u"TC001", u"HTFX"));
  EXPECT_EQ(form->CfmMode(), wmInstant);
  EXPECT_EQ(form->PrtMode(), pmInstant);
  ASSERT_TRUE(Write(u"TC001", u"HT01"));
  EXPECT_EQ(form->CfmMode(), wmNone);
  EXPECT_EQ(form->PrtMode(), pmNone);
}

TEST_F(Vori06HeaderTest, ADocumentTypeUnderSignOffStartsTheOrderAwaitingIt) {
  // The installation keeps no sign-off settings; these stand for the
  // e-form system's: program VORI06 signs off orders of type HT01.
  db->ExecuteScript(
      u"CREATE TABLE HEADER_SIGNOFF (PROGRAM NVARCHAR(20), DOCTYPE NVARCHAR(4), FORM NVARCHAR(20));"
      u"INSERT INTO HEADER_SIGNOFF VALUES ('VORI06', 'HT01', 'ORDERFORM');"
      u"INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES ('ADMMQ', '02', "
      u"'C', 'SELECT FORM FROM HEADER_SIGNOFF WHERE PROGRAM = ?1 AND DOCTYPE = ?2', 'ROW');");
  NewOrder();
  // The stored check looks for a row with this program and type. HT01 finds one and the status
  // becomes 0; HT04 finds none, and its N also has to replace the 0 left by the turn before.
  for (const auto& [type, status] : {std::pair{u"HT01", "0"}, std::pair{u"HT04", "N"}}) {
    SCOPED_TRACE(plat::U8(type));
    ASSERT_TRUE(Write(u"TC001", type));
    EXPECT_EQ(Value(u"TC048"), status);
  }
}

TEST_F(Vori06HeaderTest, AForeignOrderCopiesFromExportQuotationsOnly) {
  NewOrder();
  // HTFX is the one type of this file with Y in MQ069. The two buttons are checked in both
  // directions on one order, because each change of type has to swap them again.
  ASSERT_TRUE(Write(u"TC001", u"HTFX"));
  ExpectEnabled(u"btnCopy", false);
  ExpectEnabled(u"btnEPSTS", true);
  ASSERT_TRUE(Write(u"TC001", u"HT01"));
  ExpectEnabled(u"btnCopy", true);
  ExpectEnabled(u"btnEPSTS", false);
}

TEST_F(Vori06HeaderTest, AMultiPartyTradeTypeTakesNoDepositAndAnotherTypeGivesItBack) {
  NewOrder();
  // Set to Y first, so that the N expected below comes from the type's rule and not from the state
  // of a new order.
  F(u"TC070")->SetAsString(u"Y");
  ASSERT_TRUE(Write(u"TC001", u"HT27"));
  EXPECT_EQ(Value(u"TC070"), "N");
  EXPECT_EQ(Value(u"TC070C"), "N");
  EXPECT_EQ(Number(u"TC045"), 0);
  for (const char16_t* control : {u"chkTC070", u"edTC045"}) ExpectEnabled(control, false);

  // The flow is entered while the order is still a multi-party one. H1 fixes factory HF2 and
  // thereby closes edTC007 and its button, so the change to HT01 has something to clear and to
  // open again.
  ASSERT_TRUE(Write(u"TC049", u"H1"));
  ASSERT_TRUE(Write(u"TC001", u"HT01"));
  // The flow belongs to the multi-party trade only.
  EXPECT_EQ(Value(u"TC049"), "");
  EXPECT_EQ(Value(u"TC049C1"), "");
  for (const char16_t* control : {u"chkTC070", u"edTC045", u"edTC007", u"btnTC007"}) ExpectEnabled(control, true);
}

TEST_F(Vori06HeaderTest, ANumberedTypeDatesAnUndatedOrderOnlyFromTheFirstOpenMonth) {
  struct Case {
    const char16_t* firstMonth;
    std::string date;
  };
  // The day in question is 20240305. Its month, 202403, is not before 202403 or 202402, so the
  // order is dated; it is before 202404, so the date stays empty. A month equal to the first open
  // one counts as open.
  for (const Case& c : {Case{u"202403", "20240305"}, Case{u"202402", "20240305"}, Case{u"202404", ""}}) {
    SCOPED_TRACE(plat::U8(c.firstMonth));
    Parameter(u"SYS011", c.firstMonth);
    NewOrder();
    // A new order starts with a date, so it is emptied here; otherwise the type's rule would find
    // nothing to fill in.
    ASSERT_TRUE(Store(u"TC039", u""));
    ASSERT_TRUE(Write(u"TC001", u"HT01"));
    EXPECT_EQ(Value(u"TC039"), c.date);
    form->Free();
    form = nullptr;
  }
}

// The day a numbered type dates an undated order is the day a new order
// starts with: the server's, which may differ from the machine's.
TEST_F(Vori06HeaderTest, ANumberedTypeDatesAnUndatedOrderWithTheServersDay) {
  struct Case {
    const char16_t* serverDay;
    std::string date;
  };
  for (const Case& c : {Case{u"20240320", "20240320"}, Case{u"20240229", ""}}) {
    SCOPED_TRACE(plat::U8(c.serverDay));
    NewOrder();
    // The day belongs to the started window's data module, so it is set after NewOrder, and before
    // the type is written, whose rule reads it. 20240229 lies before the first open month from
    // SetUp, so that turn leaves the order undated.
    dm->SetTODAY(c.serverDay);
    ASSERT_TRUE(Store(u"TC039", u""));
    ASSERT_TRUE(Write(u"TC001", u"HT01"));
    EXPECT_EQ(Value(u"TC039"), c.date);
    form->Free();
    form = nullptr;
  }
}

TEST_F(Vori06HeaderTest, AnOrderNumberThatExistsIsRefused) {
  db->Execute(
      u"INSERT INTO COPTC (TC001, TC002, TC039, TC004, TC027) VALUES ('HT04', '20240300001', '20240301', "
      u"'HC1', 'N')");
  NewOrder();
  // HT04 leaves the number to the person, so TC002 is empty until the refused write and empty
  // again after it. The next number, 20240300002, passes because no stored order of the type has
  // it.
  ASSERT_TRUE(Write(u"TC001", u"HT04"));
  EXPECT_FALSE(Write(u"TC002", u"20240300001"));
  EXPECT_EQ(LastCode(), "E000002");
  EXPECT_EQ(Value(u"TC002"), "");
  EXPECT_TRUE(Write(u"TC002", u"20240300002"));
}

// ---- Document date ---------------------------------------------------------------------------

TEST_F(Vori06HeaderTest, TheDocumentDateOpensWithTheFirstOpenMonthAndClosesWithTheCustomer) {
  struct Case {
    const char16_t* customer;
    const char16_t* date;
    const char* refusal;  // "" accepted
  };
  // 20240230 also lies before the first open month, yet it is expected to give E000005 and not
  // E100013: whether the text is a date at all is decided before the month is compared. For HC5
  // the closing day itself already counts as closed.
  const Case cases[] = {
      {u"", u"20240301", ""},            // the first day of the first open month
      {u"", u"20240229", "E100013"},     // the month before
      {u"", u"20240230", "E000005"},     // no date
      {u"HC5", u"20240309", ""},         // the day before the customer closed
      {u"HC5", u"20240310", "E100460"},  // the day it closed
      {u"HC5", u"20240311", "E100460"},
  };
  NewOrder();
  ASSERT_TRUE(Write(u"TC001", u"HT04"));
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.date));
    // The order matters. The date goes back to 20240305 first, a day on which HC5 is still open,
    // so that writing the customer is accepted; the date under test comes last and is then the one
    // thing that can be refused.
    ASSERT_TRUE(Store(u"TC039", u"20240305"));
    ASSERT_TRUE(Write(u"TC004", c.customer));
    const std::size_t before = Codes().size();
    const bool accepted = Store(u"TC039", c.date);
    EXPECT_EQ(accepted, std::string(c.refusal).empty());
    if (accepted) {
      EXPECT_EQ(Value(u"TC039"), plat::U8(c.date));
      // TC003 is not written by the test: the rule of TC039 carries the accepted date over to it.
      EXPECT_EQ(Value(u"TC003"), plat::U8(c.date));
    } else {
      EXPECT_EQ(LastCode(), c.refusal);
      EXPECT_EQ(Codes().size(), before + 1);
      EXPECT_EQ(Value(u"TC039"), "20240305");
    }
  }
}

// The server numbers each document type and date on its own, so a number
// asked again for a date it gave one before is that date's next.
TEST_F(Vori06HeaderTest, TheDateOfANewNumberedOrderRenumbersItAndFetchesTheRate) {
  NewOrder();
  ASSERT_TRUE(Store(u"TC039", u"20240305"));
  ASSERT_TRUE(Write(u"TC001", u"HT01"));
  // HC2 trades in HUSD, which brings the rate into play. Its seeded rates begin on 20240101 with
  // 31.5 and on 20240304 with 32.25, so 20240305 finds 32.25 and the later change to 20240302
  // falls back to 31.5.
  ASSERT_TRUE(Write(u"TC004", u"HC2"));
  const std::string first = Value(u"TC002");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(Number(u"TC009"), 32.25);
  // A marker that the server would not hand out. Once it is gone, the number must have been asked
  // for anew, whatever number the other date gets.
  ASSERT_TRUE(Store(u"TC002", u"BYHAND"));
  ASSERT_TRUE(Store(u"TC039", u"20240302"));
  EXPECT_NE(Value(u"TC002"), "BYHAND");
  EXPECT_FALSE(Value(u"TC002").empty());
  EXPECT_EQ(Number(u"TC009"), 31.5);
  ASSERT_TRUE(Store(u"TC039", u"20240305"));
  EXPECT_NE(Value(u"TC002"), first);
  EXPECT_FALSE(Value(u"TC002").empty());
}

TEST_F(Vori06HeaderTest, TheDateOfAnOrderBeingEditedKeepsItsNumber) {
  db->Execute(
      u"INSERT INTO COPTC (TC001, TC002, TC039, TC003, TC004, TC008, TC009, TC027) VALUES ('HT01', '20240300001', "
      u"'20240305', '20240305', 'HC2', 'HUSD', 32.25, 'N')");
  Start(u"TC002 = N'20240300001'");
  Do(ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(form->DataPhase(), dpEdit);
  form->G_Valid2 = true;
  // The type numbers by itself, as its rule found when the order was added.
  dm->SetIsSeq(true);
  // With numbering switched on, the edit phase is what keeps the number here; the same date change
  // in a new order would replace it. The other effects of the date still happen: TC003 follows and
  // the rate goes from 32.25 to 31.5.
  ASSERT_TRUE(Store(u"TC039", u"20240302"));
  EXPECT_EQ(Value(u"TC002"), "20240300001");
  EXPECT_EQ(Value(u"TC003"), "20240302");
  EXPECT_EQ(Number(u"TC009"), 31.5);
}

// ---- Currency and rate ---------------------------------------------------------------------------

TEST_F(Vori06HeaderTest, ACurrencyBringsItsRateOnTheDocumentDateAndAnUnknownOneKeepsTheRateItFetched) {
  NewOrder();
  ASSERT_TRUE(Store(u"TC039", u"20240305"));
  ASSERT_TRUE(Write(u"TC008", u"HUSD"));
  EXPECT_EQ(Number(u"TC009"), 32.25);
  // The currency table does not know it, the rates do: the rate stays.
  EXPECT_FALSE(Write(u"TC008", u"HXXX"));
  EXPECT_EQ(LastCode(), "E000001");
  EXPECT_EQ(Value(u"TC008"), "HUSD");
  EXPECT_EQ(Number(u"TC009"), 4.5);
}

TEST_F(Vori06HeaderTest, ARateOfZeroOrLessIsRefused) {
  NewOrder();
  // A valid rate goes in first, so that a refused one has a recognisable value to fall back to.
  ASSERT_TRUE(Write(u"TC009", u"2.5"));
  for (const char16_t* rate : {u"0", u"-1"}) {
    SCOPED_TRACE(plat::U8(rate));
    EXPECT_FALSE(Write(u"TC009", rate));
    EXPECT_EQ(LastCode(), "E100006");
    EXPECT_EQ(Number(u"TC009"), 2.5);
  }
}

// ---- Customer --------------------------------------------------------------------------------

TEST_F(Vori06HeaderTest, ACustomerBringsItsOrderSettings) {
  NewOrder();
  // The date is fixed before the customer, because the customer brings its currency and the rate
  // is looked up on the document date: HUSD on 20240305 gives 32.25.
  ASSERT_TRUE(Store(u"TC039", u"20240305"));
  ASSERT_TRUE(Write(u"TC004", u"HC1"));
  // TC014 ends with the customer's own text, 月結, although writing TC042 by itself puts the name of
  // the terms there. A change to the order in which the customer's values are written would show
  // in this pair. TC032 is the customer itself, as HC1 names no other customer in MA065.
  const std::pair<const char16_t*, std::string> expected[] = {
      {u"TC004C1", "大同"},     {u"TC053", "大同股份有限公司"},
      {u"TC005", "HD1"},        {u"TC005C1", "業務一部"},
      {u"TC006", "HS1"},        {u"TC006C1", "王小明"},
      {u"TC008", "HUSD"},       {u"TC013", "FOB"},
      {u"TC042", "HN30"},       {u"TC042C", "月結30天"},
      {u"TC010", "送貨地址一"}, {u"TC011", "送貨地址二"},
      {u"TC018", "陳經理"},     {u"TC016", "1"},
      {u"TC019", "1"},          {u"TC035", "紐約"},
      {u"TC004C2", "Y"},        {u"TC057", "正嘜一"},
      {u"TC058", "側嘜一"},     {u"TC004C3", "1"},
      {u"TC032", "HC1"},        {u"TC025", "HT1"},
      {u"TC014", "月結"},       {u"TC094", "02-1111"},
      {u"TC095", "02-2222"},    {u"MA087C", "2"},
      {u"TC054", "收貨部"},     {u"TC055", "收貨人"},
      {u"TC004C12", "2"},       {u"TC121", "3"},
      {u"TC063", "發票地址一"}, {u"TC064", "發票地址二"},
      {u"TC124", "12345678"},   {u"TC004C15", "N"},
      {u"TC004C16", "N"},       {u"TC079", "100"},
      {u"TC132", "02-1111"},    {u"TC004C7", "Y"},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(Value(name), value) << plat::U8(name);
  EXPECT_DOUBLE_EQ(Number(u"TC004C8"), 0.9);
  EXPECT_DOUBLE_EQ(Number(u"TC004C4"), 0.8);
  EXPECT_DOUBLE_EQ(Number(u"TC073"), 15);
  EXPECT_DOUBLE_EQ(Number(u"TC045"), 0.3);
  EXPECT_DOUBLE_EQ(Number(u"TC009"), 32.25);
  // Without "EIN" in use the e-mail is the customer's own.
  EXPECT_EQ(Value(u"TC065"), "hc1@example.com");
}

TEST_F(Vori06HeaderTest, TheTransportCompanyFollowsTheCustomersTransportMethod) {
  struct Case {
    const char16_t* customer;
    std::string method, company;
  };
  const Case cases[] = {
      {u"HC1", "1", "HT1"},
      {u"HC2", "2", "HT2"},
      {u"HC3", "3", "HT2"},
      {u"HC4", "4", "KEPT"},  // any other method keeps the company
  };
  NewOrder();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.customer));
    // The marker is written again in each turn, since the turn before may have replaced it. All
    // four customers have both HT1 and HT2 on file, so the method alone decides: 1 takes the
    // first, 2 and 3 the second, and 4 leaves the marker.
    F(u"TC025")->SetAsString(u"KEPT");
    ASSERT_TRUE(Write(u"TC004", c.customer));
    EXPECT_EQ(Value(u"TC019"), c.method);
    EXPECT_EQ(Value(u"TC025"), c.company);
  }
}

TEST_F(Vori06HeaderTest, AnUnknownCustomerIsKeptOnlyWithOkAndFallsBackToTaxKindTwo) {
  NewOrder();
  // HC1 comes first because it has tax kind 1 and invoice kind 3 in the order, so the fallback to
  // 2 and 1 further down is a visible change and not a leftover.
  ASSERT_TRUE(Write(u"TC004", u"HC1"));
  ASSERT_EQ(Value(u"TC016"), "1");

  Answer(u"W000004", plat::ui::mrCancel);
  // Cancel refuses the code before anything of the earlier customer is cleared: the name 大同 is
  // still there. With OK the same code is kept and the settings of HC1 are emptied.
  EXPECT_FALSE(Write(u"TC004", u"HNONE"));
  EXPECT_EQ(LastCode(), "W000004");
  EXPECT_EQ(Value(u"TC004"), "HC1");
  EXPECT_EQ(Value(u"TC004C1"), "大同");

  Answer(u"W000004", plat::ui::mrOk);
  ASSERT_TRUE(Write(u"TC004", u"HNONE"));
  EXPECT_EQ(Value(u"TC004"), "HNONE");
  EXPECT_EQ(Value(u"TC016"), "2");
  EXPECT_EQ(Value(u"TC121"), "1");
  for (const char16_t* name : {u"TC004C1", u"TC004C2", u"TC004C3", u"TC004C6", u"TC004C7", u"MA087C", u"TC004C12"})
    EXPECT_EQ(Value(name), "") << plat::U8(name);
}

TEST_F(Vori06HeaderTest, AnEmptiedCustomerClearsItsSettingsOnly) {
  NewOrder();
  ASSERT_TRUE(Write(u"TC004", u"HC1"));
  // Emptying the customer is accepted and clears the settings held beside TC004, while the
  // department and the full name it brought have become part of the order and remain.
  ASSERT_TRUE(Write(u"TC004", u""));
  for (const char16_t* name : {u"TC004C1", u"TC004C2", u"TC004C3", u"TC004C7", u"TC004C12"})
    EXPECT_EQ(Value(name), "") << plat::U8(name);
  // What the customer brought into the order stays.
  EXPECT_EQ(Value(u"TC005"), "HD1");
  EXPECT_EQ(Value(u"TC053"), "大同股份有限公司");
}

TEST_F(Vori06HeaderTest, WithoutTheMasterSwitchACustomerBringsNothing) {
  NewOrder();
  // Has to follow NewOrder, which turns the switch on. The code itself is still accepted; what is
  // missing is the lookup behind it.
  form->G_Valid2 = false;
  ASSERT_TRUE(Write(u"TC004", u"HC1"));
  EXPECT_EQ(Value(u"TC004C1"), "");
  EXPECT_EQ(Value(u"TC005"), "");
}

TEST_F(Vori06HeaderTest, ACustomerClosedOnTheDocumentDateIsRefusedAfterBringingItsSettings) {
  NewOrder();
  // HC5 is closed from 20240310 on, so the document date equals the closing day, the first that is
  // refused. The day before, tried at the end, passes.
  ASSERT_TRUE(Store(u"TC039", u"20240310"));
  EXPECT_FALSE(Write(u"TC004", u"HC5"));
  EXPECT_EQ(LastCode(), "E100460");
  EXPECT_EQ(Value(u"TC004"), "");
  // The values written before the refusal stay.
  EXPECT_EQ(Value(u"TC004C1"), "歇業客");
  EXPECT_EQ(Value(u"TC004C5"), "20240310");

  ASSERT_TRUE(Store(u"TC039", u"20240309"));
  EXPECT_TRUE(Write(u"TC004", u"HC5"));
}

TEST_F(Vori06HeaderTest, TheCommissionRateDistinguishesUpperAndLowerY) {
  struct Case {
    const char16_t* customer;
    double rate;
    std::string calculation;
  };
  // Each customer has two different rates on file, so the result tells its source: HC7 has 0.05 in
  // EPSMH against its own 0.04, HC8 has 0.07 there against its own 0.06. A comparison that ignored
  // case would give HC8 0.07.
  const Case cases[] = {
      {u"HC7", 0.05, "Y"},  // "Y": the rate of the export parameters
      {u"HC8", 0.06, "Y"},  // "y": the customer's own rate
      {u"HC2", 0.01, "K"},  // "N": neither; the calculation stays as it was
  };
  NewOrder();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.customer));
    // The field takes a percentage, so "1" is held as 0.01. That value and the K written next are
    // what must still be there after HC2, for which neither is touched.
    ASSERT_TRUE(Write(u"TC026", u"1"));
    F(u"TC147")->SetAsString(u"K");
    ASSERT_TRUE(Write(u"TC004", c.customer));
    EXPECT_NEAR(Number(u"TC026"), c.rate, 1e-9);
    EXPECT_EQ(Value(u"TC147"), c.calculation);
  }
  // HC7 is written once more because the loop ended with HC2, which has no remarks on file.
  ASSERT_TRUE(Write(u"TC004", u"HC7"));
  EXPECT_EQ(Value(u"TC037"), "發票備註");
  EXPECT_EQ(Value(u"TC148"), "訂單備註");
  EXPECT_EQ(Value(u"TC038"), "裝箱備註");
}

TEST_F(Vori06HeaderTest, TheInvoiceMailIsTheCustomersNotificationAddressOnlyWithElectronicInvoices) {
  struct Case {
    const char16_t* customer;
    bool ein, einVersion;
    std::string mail;
  };
  // HC1 is notified with Y and HC9 with 1. Y is enough as soon as EIN is in use; 1 needs the
  // version flag as well, so HC9 without it falls back to its ordinary address.
  const Case cases[] = {
      {u"HC1", true, false, "einv@example.com"},  // notified "Y"
      {u"HC1", false, false, "hc1@example.com"},
      {u"HC9", true, true, "hc9-einv@example.com"},  // notified "1" counts from the e-invoice version on
      {u"HC9", true, false, "hc9@example.com"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.customer) + (c.ein ? " EIN" : "") + (c.einVersion ? " version" : ""));
    NewOrder(SysListOf(c.ein ? u"COP,EIN" : u"COP,EIN=N"));
    // Belongs to the window just started, so it is set anew in each turn, and before the customer
    // is written, because the customer's rule reads it.
    form->F_CREATE_EIN_7 = c.einVersion;
    ASSERT_TRUE(Write(u"TC004", c.customer));
    EXPECT_EQ(Value(u"TC065"), c.mail);
    form->Free();
    form = nullptr;
  }
}

TEST_F(Vori06HeaderTest, TheElectronicInvoiceVersionBringsTheCustomersCarrier) {
  struct Case {
    bool einVersion, ei4;
    const char16_t* member;
    std::string mobile, carrier;
  };
  // The last two turns switch off one condition each, which shows that both are needed. With a
  // member the mobile number 0912 still comes in, while the carrier and its two numbers stay
  // empty.
  const Case cases[] = {
      {true, true, u"", "0912", "CT"},
      {true, true, u"M1", "0912", ""},  // a member's order keeps its own carrier
      {true, false, u"", "", ""},
      {false, true, u"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.einVersion) + std::to_string(c.ei4) + plat::U8(c.member));
    NewOrder(SysListOf(c.ei4 ? u"COP,EI4" : u"COP,EI4=N"));
    form->F_CREATE_EIN_7 = c.einVersion;
    // Has to be in the order before the customer is written, as the customer's rule looks at it to
    // decide about the carrier.
    F(u"TC096")->SetAsString(c.member);
    ASSERT_TRUE(Write(u"TC004", u"HC9"));
    EXPECT_EQ(Value(u"TC121"), "7");
    EXPECT_EQ(Value(u"TC004C17"), "1");
    EXPECT_EQ(Value(u"TC067"), c.mobile);
    EXPECT_EQ(Value(u"TC135"), c.carrier);
    EXPECT_EQ(Value(u"TC133"), c.carrier.empty() ? "" : "VIS");
    EXPECT_EQ(Value(u"TC138"), c.carrier.empty() ? "" : "HID");
    form->Free();
    form = nullptr;
  }
}

TEST_F(Vori06HeaderTest, ABranchInvoicedByItsHeadOfficeTakesTheHeadOfficesInvoiceData) {
  NewOrder();
  // HC6 has its own values for what is checked here: number 87654321, two branch addresses, its
  // own full name and 200. Finding those of HC1 therefore means that they were replaced, not that
  // the branch had none.
  ASSERT_TRUE(Write(u"TC004", u"HC6"));
  EXPECT_EQ(Value(u"TC004C6"), "HC1");
  EXPECT_EQ(Value(u"TC124"), "12345678");
  EXPECT_EQ(Value(u"TC063"), "發票地址一");
  EXPECT_EQ(Value(u"TC064"), "發票地址二");
  EXPECT_EQ(Value(u"TC053"), "大同股份有限公司");
  EXPECT_EQ(Value(u"TC079"), "100");
}

TEST_F(Vori06HeaderTest, TheDataOwnerGroupComesFromTheSalespersonWhenTheProgramKeepsGroups) {
  Parameter(u"SYS077", u"Y");
  db->ExecuteScript(
      u"INSERT OR REPLACE INTO ADMME (ME001, ME002) VALUES ('HG1', '群組一'), ('HG2', '群組二');"
      u"INSERT OR REPLACE INTO ADMMF (MF001, MF002, MF004) VALUES ('HS1', '王小明', 'HG1');"
      u"UPDATE COPMA SET DataGroup = 'HG2' WHERE MA001 IN ('HC1', 'HC2');");
  struct Case {
    bool programKeepsGroups;
    const char16_t* customer;
    std::string group;
  };
  // HC1 belongs to HG2, but its salesperson HS1 belongs to HG1, so the salesperson's group wins
  // where the program keeps groups. HS2 has no row in ADMMF, which sends HC2 back to its own HG2.
  const Case cases[] = {
      {true, u"HC1", "HG1"},   // the salesperson HS1 has a group
      {true, u"HC2", "HG2"},   // HS2 has none: the customer's
      {false, u"HC1", "HG2"},  // the program keeps none: the customer's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.customer));
    // The row is written or deleted in each turn, before the window starts, so that a turn does
    // not depend on what the one before left behind.
    db->Execute(c.programKeepsGroups ? u"INSERT OR REPLACE INTO CMSPB (PB001, PB002) VALUES ('VORI06', 'Y')"
                                     : u"DELETE FROM CMSPB WHERE PB001 = 'VORI06'");
    NewOrder();
    ASSERT_TRUE(Write(u"TC004", c.customer));
    EXPECT_EQ(Value(u"DataGroup"), c.group);
    form->Free();
    form = nullptr;
  }
}

// ---- Organisation and terms ---------------------------------------------------------------------

TEST_F(Vori06HeaderTest, DepartmentSalespersonFactoryAndTermsBringTheirNamesOrAreRefused) {
  struct Case {
    const char16_t* field;
    const char16_t* code;
    const char16_t* nameField;
    std::string name;
    const char* refusal;
  };
  // The order of the rows matters: a refused code follows an accepted one of the same field, so
  // there is a name to lose. HN60 exists but is filed under 1 in NA001 where HN30 has 2, so it is
  // refused although the code is known.
  const Case cases[] = {
      {u"TC005", u"HD2", u"TC005C1", "業務二部", ""},
      {u"TC005", u"HDX", u"TC005C1", "", "E000001"},  // the name was cleared before the check
      {u"TC006", u"HS2", u"TC006C1", "李小華", ""},
      {u"TC006", u"HSX", u"TC006C1", "", "E100032"},
      {u"TC007", u"HF1", u"TC007C1", "台北廠", ""},
      {u"TC007", u"HFX", u"TC007C1", "", "E000001"},
      {u"TC042", u"HN30", u"TC042C", "月結30天", ""},
      {u"TC042", u"HN60", u"TC042C", "月結30天", "E000001"},  // a purchase term: the name stays
  };
  NewOrder();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field) + "=" + plat::U8(c.code));
    const bool accepted = Write(c.field, c.code);
    EXPECT_EQ(accepted, std::string(c.refusal).empty());
    if (!accepted) {
      EXPECT_EQ(LastCode(), c.refusal);
    }
    EXPECT_EQ(Value(c.nameField), c.name);
  }
  // The terms' name is also the terms' text, and an emptied code empties both.
  ASSERT_TRUE(Write(u"TC042", u"HN30"));
  EXPECT_EQ(Value(u"TC014"), "月結30天");
  ASSERT_TRUE(Write(u"TC042", u""));
  EXPECT_EQ(Value(u"TC042C"), "");
  EXPECT_EQ(Value(u"TC014"), "");
}

TEST_F(Vori06HeaderTest, WithoutTheMasterSwitchOrganisationCodesAreNotLookedUp) {
  NewOrder();
  form->G_Valid2 = false;
  // HZZ is in none of the tables, so it can be accepted only if no lookup takes place.
  for (const char16_t* field : {u"TC005", u"TC006", u"TC007"}) EXPECT_TRUE(Write(field, u"HZZ")) << plat::U8(field);
}

TEST_F(Vori06HeaderTest, AFactoryChangeClearsTheProjectUnlessTheDocumentTypeLeavesItAlone) {
  struct Case {
    const char16_t* control;  // the type's project control
    std::string project;
  };
  NewOrder();
  for (const Case& c : {Case{u"Y", ""}, Case{u"", ""}, Case{u"N", "HP1"}}) {
    SCOPED_TRACE(plat::U8(c.control));
    // Written again in each turn because the factory may have cleared it. From the second turn on
    // TC007 already holds HF2, and the project is still expected to go: the rule acts on a write
    // of the factory, even with the same code.
    ASSERT_TRUE(Write(u"TC056", u"HP1"));
    // Set directly in place of a document type that would bring it, which allows the empty setting
    // to be tried too. Empty works like Y here; N is the value that leaves the project alone.
    F(u"MQ044C")->SetAsString(c.control);
    ASSERT_TRUE(Write(u"TC007", u"HF2"));
    EXPECT_EQ(Value(u"TC056"), c.project);
  }
}

TEST_F(Vori06HeaderTest, RevenueDeferralDaysMustNotBeNegative) {
  NewOrder();
  // Zero is the lowest value allowed. The 30 after it gives the refused -1 something to fall back
  // to that can't be confused with a reset to 0.
  ASSERT_TRUE(Write(u"TC073", u"0"));
  ASSERT_TRUE(Write(u"TC073", u"30"));
  EXPECT_FALSE(Write(u"TC073", u"-1"));
  EXPECT_EQ(LastCode(), "E102746");
  EXPECT_EQ(Number(u"TC073"), 30);
}

// ---- Customer order number ---------------------------------------------------------------------

TEST_F(Vori06HeaderTest, ACustomerOrderNumberOfAnotherOrderWarnsAndTheOrderItselfDoesNot) {
  db->ExecuteScript(
      u"INSERT INTO COPTC (TC001, TC002, TC039, TC004, TC012, TC027) VALUES "
      u"('HT04', '20240300001', '20240301', 'HC1', 'PO-1', 'N'),"
      u"('HT04', '20240300002', '20240301', 'HC1', 'PO-2', 'N');");
  NewOrder();
  // Adding: every order counts; OK goes on, Cancel ends the entry.
  Answer(u"W100069", plat::ui::mrCancel);
  EXPECT_FALSE(Write(u"TC012", u"PO-1"));
  EXPECT_EQ(LastCode(), "W100069");
  // Counted after the refused entry, because an emptied number and one no other order has must add
  // no message.
  const std::size_t before = Codes().size();
  EXPECT_TRUE(Write(u"TC012", u""));
  EXPECT_TRUE(Write(u"TC012", u"PO-9"));
  EXPECT_EQ(Codes().size(), before);
  // No answer is prepared this time; the warning is shown and the number is kept, so the same
  // duplicate can be accepted or refused depending on the reply.
  EXPECT_TRUE(Write(u"TC012", u"PO-1"));
  EXPECT_EQ(LastCode(), "W100069");
  // The order being added is given up before the window goes, and the second half starts afresh on
  // a stored order.
  Do(ModalStep::Click(u"btnCancel"));
  form->Free();
  form = nullptr;

  // Editing order 1: its own number passes, order 2's warns.
  Start(u"TC002 = N'20240300001'");
  Do(ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(form->DataPhase(), dpEdit);
  // The codes of the first half are still in the list, so the silent entry is judged by an
  // unchanged count and not by an empty list.
  const std::size_t editing = Codes().size();
  EXPECT_TRUE(Write(u"TC012", u"PO-1"));
  EXPECT_EQ(Codes().size(), editing);
  EXPECT_TRUE(Write(u"TC012", u"PO-2"));
  EXPECT_EQ(LastCode(), "W100069");
}

// ---- Flow code -------------------------------------------------------------------------------

TEST_F(Vori06HeaderTest, AFlowCodeBringsTheFlowAndItsFactoryOnlyInAMultiPartyTradeOrder) {
  NewOrder();
  // The type comes first: the flow is looked up only in an order of this kind, and in another one
  // the code would stay without effect.
  ASSERT_TRUE(Write(u"TC001", u"HT27"));
  ASSERT_TRUE(Write(u"TC049", u"H1"));
  const std::pair<const char16_t*, std::string> expected[] = {
      {u"TC049C1", "三角流程"}, {u"TC049C2", "2"},      {u"TC049C3", "HV1"},  {u"TC051", "HV1"},
      {u"TC049C4", "下游廠商"}, {u"TC049C5", "HUSD"},   {u"TC049C6", "HN30"}, {u"TC049C7", "月結30天"},
      {u"TC007", "HF2"},        {u"TC007C1", "台中廠"}, {u"TC007C2", "HW2"},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(Value(name), value) << plat::U8(name);
  // The flow fixes the factory.
  for (const char16_t* control : {u"edTC007", u"btnTC007"}) ExpectEnabled(control, false);

  // A flow that fixes no factory leaves it as it is.
  ASSERT_TRUE(Write(u"TC049", u"H3"));
  EXPECT_EQ(Value(u"TC007"), "HF2");
  EXPECT_EQ(Value(u"TC007C2"), "HW3");

  // An emptied code clears what the flow brought.
  ASSERT_TRUE(Write(u"TC049", u""));
  for (const char16_t* name : {u"TC049C1", u"TC049C7", u"TC051", u"TC007C2"}) EXPECT_EQ(Value(name), "");
}

TEST_F(Vori06HeaderTest, AFlowCodeIsRefusedWhenUnknownOrKeptInAnotherDatabase) {
  struct Case {
    const char16_t* code;
    const char* refusal;
  };
  NewOrder();
  ASSERT_TRUE(Write(u"TC001", u"HT27"));
  // HZ is in no flow row. H2 is found, but its MA012 names OTHERDB where the usable flows H1 and
  // H3 name DEMODB, so it gets past the lookup and is refused for a reason of its own.
  for (const Case& c : {Case{u"HZ", "E000001"}, Case{u"H2", "E100401"}}) {
    SCOPED_TRACE(plat::U8(c.code));
    EXPECT_FALSE(Write(u"TC049", c.code));
    EXPECT_EQ(LastCode(), c.refusal);
    EXPECT_EQ(Value(u"TC049"), "");
  }
}

TEST_F(Vori06HeaderTest, OutsideAMultiPartyTradeOrderAFlowCodeBringsNothing) {
  NewOrder();
  ASSERT_TRUE(Write(u"TC001", u"HT01"));
  // The code is accepted and stays in the field; what an order of type HT01 lacks is the lookup
  // that would fill the flow's names and the factory.
  ASSERT_TRUE(Write(u"TC049", u"H1"));
  EXPECT_EQ(Value(u"TC049C1"), "");
  EXPECT_EQ(Value(u"TC007C2"), "");
}

// ---- Volume unit ---------------------------------------------------------------------------------

TEST_F(Vori06HeaderTest, TheVolumeUnitNamesTheTotalVolumesCaption) {
  NewOrder();
  plat::Component* label = form->FindComponent(u"lblTC044");
  if (!label) GTEST_SKIP() << "the window has no label lblTC044";
  TBrokers* brain = form->FBrain;
  for (const auto& [unit, code] :
       {std::pair{u"1", u"100047"}, std::pair{u"2", u"100048"}, std::pair{u"3", u"100047"}}) {
    SCOPED_TRACE(plat::U8(unit));
    ASSERT_TRUE(Write(u"TC099", unit));
    // Compared with the text the message table gives, so the test holds in whatever language the
    // captions are. Units 1 and 3 share one message, so the loop ends on 100047, which the emptied
    // unit below must leave in place.
    EXPECT_EQ(GetStrPropValue(label, u"Caption"), brain->GetMessage(u"I", code));
  }
  // An emptied unit leaves the caption as it was.
  ASSERT_TRUE(Write(u"TC099", u""));
  EXPECT_EQ(GetStrPropValue(label, u"Caption"), brain->GetMessage(u"I", u"100047"));
}

// ---- Data owner group ----------------------------------------------------------------------------

TEST_F(Vori06HeaderTest, TheDataOwnerGroupIsCheckedOnlyWhenGroupsAreKept) {
  db->Execute(u"INSERT OR REPLACE INTO ADMME (ME001, ME002) VALUES ('HG1', '群組一')");
  struct Case {
    const char16_t* kept;
    const char16_t* group;
    const char* refusal;
    std::string name;
  };
  // HGX is in no ADMME row. With SYS077 at Y that refuses the entry; at N the same code passes and
  // its name is left empty.
  const Case cases[] = {
      {u"Y", u"HG1", "", "群組一"},
      {u"Y", u"HGX", "E000001", ""},
      {u"N", u"HGX", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.kept) + plat::U8(c.group));
    Parameter(u"SYS077", c.kept);
    NewOrder();
    // Read before the write, because a refused group must leave the name as the new order had it,
    // whatever that was.
    const std::string before = Value(u"DataGroupC");
    const bool accepted = Write(u"DataGroup", c.group);
    EXPECT_EQ(accepted, std::string(c.refusal).empty());
    if (accepted) {
      EXPECT_EQ(Value(u"DataGroupC"), c.name);
    } else {
      EXPECT_EQ(LastCode(), c.refusal);
      EXPECT_EQ(Value(u"DataGroupC"), before);
    }
    form->Free();
    form = nullptr;
  }
}

// ---- Project ---------------------------------------------------------------------------------------

TEST_F(Vori06HeaderTest, AProjectChangeRewritesTheLinesTheFilterShowsOnly) {
  db->ExecuteScript(
      u"INSERT INTO COPTC (TC001, TC002, TC039, TC004, TC056, TC027) VALUES "
      u"('HT04', '20240300001', '20240301', 'HC1', 'HP1', 'N');"
      u"INSERT INTO COPTD (TD001, TD002, TD003, TD004, TD027, TD021) VALUES "
      u"('HT04', '20240300001', '0001', 'I1', 'HP1', 'N'),"
      u"('HT04', '20240300001', '0002', 'I2', 'HP1', 'N'),"
      u"('HT04', '20240300001', '0003', 'I3', 'HP1', 'N');");
  Start(u"TC002 = N'20240300001'");
  Do(ModalStep::Click(u"btnEdit"));
  form->G_Valid2 = true;
  // Switched on here so that finding it off after the project change is an effect of that change.
  form->G_Valid18 = true;
  plat::data::ClientDataSet* lines = dm->cdsBody1;
  ASSERT_EQ(lines->RecordCount(), 3);
  lines->SetFilter(u"TD003 <> '0002'");
  lines->SetFiltered(true);
  lines->Last();
  const std::string current = plat::U8(lines->FieldByName(u"TD003")->AsString());

  ASSERT_TRUE(Write(u"TC056", u"HP2"));
  EXPECT_EQ(Value(u"TC056C"), "專案二");
  EXPECT_EQ(plat::U8(lines->FieldByName(u"TD003")->AsString()), current);
  EXPECT_FALSE(form->G_Valid18);

  // The filter is lifted to look at the hidden line as well: 0002 still has HP1, while 0001 and
  // 0003 have taken HP2.
  lines->SetFiltered(false);
  std::vector<std::string> projects;
  for (lines->First(); !lines->Eof(); lines->Next())
    projects.push_back(
        plat::U8(lines->FieldByName(u"TD003")->AsString() + u"=" + lines->FieldByName(u"TD027")->AsString()));
  EXPECT_EQ(projects, (std::vector<std::string>{"0001=HP2", "0002=HP1", "0003=HP2"}));
  // The body clone, which the totals read, follows the lines.
  std::vector<std::string> cloned;
  plat::data::ClientDataSet* clone = dm->Body1Clone();
  for (clone->First(); !clone->Eof(); clone->Next())
    cloned.push_back(plat::U8(clone->FieldByName(u"TD027")->AsString()));
  EXPECT_EQ(cloned, (std::vector<std::string>{"HP2", "HP1", "HP2"}));
}

TEST_F(Vori06HeaderTest, AnUnknownProjectIsRefused) {
  NewOrder();
  // HPX is in no PCSMD row. The project of a new order is empty, and that is what the refusal
  // restores.
  EXPECT_FALSE(Write(u"TC056", u"HPX"));
  EXPECT_EQ(LastCode(), "E000001");
  EXPECT_EQ(Value(u"TC056"), "");
}

}  // namespace
