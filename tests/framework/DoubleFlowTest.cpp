// The header/body window's e-form sign-off against the SQLite application
// server: which docket actions a document type sends to the sign-off
// server, the job that sends it, the sign-off status of a document (approve
// rows or the sign-off site's page), the messenger, the follow-up jobs and
// the attachment server's notice after a delete. The counter operations of
// the sign-off and the jobs reach a recording counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/FOVInfo.h"
#include "framework/dialogs/SetOVINFO.h"
#include "platform/com/Dispatch.h"
#include "platform/com/DispatchTable.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Grids.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/framework/DoubleCFTestSupport.h"

using doubletest::TfrmDoubleCFTestWindow;
using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::ModalStep;

namespace {

using Texts = std::vector<std::string>;

// The sign-off settings of the document types, one row per mapped field.
constexpr char16_t kSignOffSettings[] =
    uR"sql(
CREATE TABLE FLOWSET (
  PROGRAM NVARCHAR(20), DOCTYPE NVARCHAR(4), SEQ INTEGER,
  C0 NVARCHAR(1) DEFAULT '', C1 NVARCHAR(20) DEFAULT '', C2 NVARCHAR(20) DEFAULT '', C3 NVARCHAR(20) DEFAULT '',
  C4 NVARCHAR(20) DEFAULT '', C5 NVARCHAR(20) DEFAULT '', C6 NVARCHAR(1) DEFAULT '', C7 NVARCHAR(1) DEFAULT '',
  C8 NVARCHAR(1) DEFAULT '', C9 NVARCHAR(1) DEFAULT '');
)sql";
// The validator's query and check "ADMMQ" "02": the ten columns of every
// settings row of the program and document type, in row order.
constexpr char16_t kSignOffChecks[] =
    uR"sql(
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  ('ADMMQ', '02', 'Q',
   'SELECT C0, C1, C2, C3, C4, C5, C6, C7, C8, C9 FROM FLOWSET WHERE PROGRAM = ?1 AND DOCTYPE = ?2 ORDER BY SEQ', 'ROWS'),
  ('ADMMQ', '02', 'C',
   'SELECT C0, C1, C2, C3, C4, C5, C6, C7, C8, C9 FROM FLOWSET WHERE PROGRAM = ?1 AND DOCTYPE = ?2 ORDER BY SEQ', 'ROW');
)sql";

// Flattens a one-dimensional variant array into UTF-8 strings so that a whole argument list can be
// compared in one expectation. The bounds come from the array itself, so it need not start at
// zero. A value that is not an array gives an empty list, which then fails the comparison instead
// of raising.
std::vector<std::string> Strings(const Variant& a) {
  std::vector<std::string> out;
  if (!a.IsArray()) return out;
  for (int i = plat::VarArrayLowBound(a, 1); i <= plat::VarArrayHighBound(a, 1); ++i)
    out.push_back(U8(plat::VarToStr(a[i])));
  return out;
}

// Fixture for the sign-off tests. A single dispatch table stands in for the counter: its
// GETCOUNTER handler notes the operation and values in calls, then answers from approve, simpleSql
// or jobAnswer, which a test sets beforehand. A test writes the settings with Flags and Maps,
// opens the window with StartFlow, stores a state with Document, runs an action and reads back
// what was sent through CallsTo or Jobs.
class DoubleFlowTest : public doubletest::DoubleWindowTest<TfrmDoubleCFTestWindow> {
 protected:
  // One GETCOUNTER call as the handler received it: the first argument is the operation name, the
  // second the value array, kept unparsed because its layout differs between operations.
  struct CounterCall {
    WideString operation;
    Variant values;
  };

  void SetUp() override {
    // The base set-up has to come first, because db and torset used below belong to it.
    DoubleWindowTest::SetUp();
    db->ExecuteScript(kSignOffSettings);
    db->ExecuteScript(kSignOffChecks);
    // The factory hands out the same table at each creation, so the calls of several windows in
    // one test collect in one place. It captures this, which is why TearDown has to unregister it
    // before the fixture goes away.
    plat::winsys::RegisterFactory(u"Test.FlowCounter", [this] { return plat::DispatchPtr(counter); });
    counter->On(u"GETCOUNTER", [this](std::vector<Variant>& args) -> Variant {
      const WideString op = plat::VarToStr(args[0]);
      // The call is noted before the answer is chosen, so a SimpleSql call that goes on to throw
      // is recorded too.
      calls.push_back({op, args[1]});
      if (op == u"GetOVApprove") return approve;
      if (op == u"SimpleSql") {
        if (simpleSqlFails) throw plat::Exception(u"no such table: ADMMV");
        return simpleSql;
      }
      // The remaining operations are job requests and get a plain number. With the default 0 the
      // window takes the job as accepted; the follow-up job test uses 1 and 2 for a refusal.
      return Variant(jobAnswer);
    });
    // By default the transaction manager's check passes, so a test that says nothing about it gets
    // as far as the send dialog. Tests of a refusal replace this answer through torset.
    torset->Returns(u"DoCheck", Variant(true));
    torset->Property(u"ReturnSeq", Variant(WideString()));
    plat::winsys::ClearShellOpened();
  }
  void TearDown() override {
    plat::winsys::UnregisterFactory(u"Test.FlowCounter");
    plat::winsys::ClearShellOpened();
    DoubleWindowTest::TearDown();
  }

  // The window on the stored documents with the e-form state in the
  // header's OV_ERPMA001, TA007 the confirm code, and the sign-off's
  // counter operations on the recording counter.
  template <class Window = TfrmDoubleCFTestWindow>
  void StartFlow() {
    // The order matters here. The counter's name, the condition and the extra header field are set
    // before StartWindow, so the window already has them when it starts. The operation list, state
    // field and report id follow once the window runs. Flags and Maps write to the database and
    // can be called before this.
    form = plat::Create<Window>(nullptr);
    form->SetName(u"frmTSTI01");
    form->SetCondition(u"TA001 <> N''");
    form->ModiCounterC_PROGID = u"Test.FlowCounter";
    formstest::AddField(form->dm()->cdsMain, plat::data::CreateField(plat::data::ftWideString, form->dm()),
                        u"OV_ERPMA001", 20);
    ASSERT_TRUE(StartWindow(*form));
    dm = form->dm();
    // Names the operations the window sends to the recording counter instead of its usual one.
    // SimpleSql is not among them, so the retail module test sets a list of its own.
    form->SetModiCounterFun(u"INSERTOVJOB,GetOVApprove,INSERTNRCJOB,INSERTECPJOB,INSERTCFMJOB");
    form->SetOrvaField(u"OV_ERPMA001");
    form->SetPRID(u"TSTR01");
  }

  // The first settings row of SO01 with these flags: confirm, cancel
  // confirm, void, cancel void, automatic sending.
  void Flags(const char16_t* confirm, const char16_t* unconfirm, const char16_t* invalid, const char16_t* uninvalid,
             const char16_t* automatic = u"") {
    // Replaces row 1 and leaves the higher rows of Maps in place, so flags can change between
    // cases without mapping the fields again. Besides the flags, row 1 names the form EF01 and
    // maps TA004 to F004, which is why F004 comes first in the jobs checked below.
    db->Execute(u"DELETE FROM FLOWSET WHERE SEQ = 1");
    db->Execute(
        u"INSERT INTO FLOWSET (PROGRAM, DOCTYPE, SEQ, C0, C1, C3, C4, C5, C6, C7, C8, C9) VALUES "
        u"('TSTI01', 'SO01', 1, ?, 'EF01', 'TA004', 'TSTTA', 'F004', ?, ?, ?, ?)",
        {Variant(confirm), Variant(unconfirm), Variant(invalid), Variant(uninvalid), Variant(automatic)});
  }
  // A further settings row mapping a field.
  void Maps(int seq, const char16_t* field, const char16_t* table, const char16_t* eformName) {
    // The flag columns keep their empty defaults, since the flags are taken from the first row.
    // The settings query sorts by SEQ, so seq also decides where the field stands in the job.
    db->Execute(u"INSERT INTO FLOWSET (PROGRAM, DOCTYPE, SEQ, C3, C4, C5) VALUES ('TSTI01', 'SO01', ?, ?, ?, ?)",
                {Variant(seq), Variant(field), Variant(table), Variant(eformName)});
  }
  // The settings answer something other than rows.
  void NoSettingRows() {
    // The query still succeeds but yields a single null instead of rows, which the window reads as
    // a type without settings. Deleting the ADMMQ checks is the other case: there the settings
    // cannot be read at all. Running kSignOffChecks again undoes both.
    db->Execute(
        u"UPDATE SRV_CHECK SET SQL_TEXT = 'SELECT NULL', SHAPE = 'VALUE' WHERE MAIN_KIND = 'ADMMQ' AND "
        u"CHECK_KIND = 'Q'");
  }
  // The stored state and confirm code of the first document, read again.
  void Document(const char16_t* state, const char16_t* code) {
    // The row is changed behind the window's back, so the refresh is needed before the window sees
    // the new state. The assertion makes sure the refresh left the window on the first document,
    // which the tests go on to act on.
    db->Execute(u"UPDATE TSTTA SET OV_ERPMA001 = ?, TA007 = ? WHERE TA002 = '20240100001'",
                {Variant(state), Variant(code)});
    form->DoMyRefresh();
    ASSERT_EQ(Text(Main(), u"TA002"), "20240100001");
  }

  std::vector<CounterCall> CallsTo(WideView operation) const {
    std::vector<CounterCall> out;
    for (const CounterCall& c : calls)
      if (c.operation == operation) out.push_back(c);
    return out;
  }
  // The sign-off jobs sent, each in the window's order of the job (the
  // flow service files them under other indexes).
  std::vector<std::vector<Variant>> Jobs() const {
    // Puts the parameters back into the window's order. Parameters 5, 3 and 4 become elements 0 to
    // 2 (form, record, field values), 6 to 16 become 3 to 13, and those from 18 on follow from 14.
    // Parameter 17 is left out. A list ending at 18 therefore gives 15 elements, one ending at 19
    // gives 16.
    std::vector<std::vector<Variant>> out;
    for (const CounterCall& c : CallsTo(u"INSERTOVJOB")) {
      const Variant params = c.values[0][4];
      const int high = plat::VarArrayHighBound(params, 1);
      std::vector<Variant> job{params[5], params[3], params[4]};
      for (int i = 6; i <= 16; ++i) job.push_back(params[i]);
      for (int i = 18; i <= high; ++i) job.push_back(params[i]);
      out.push_back(std::move(job));
    }
    return out;
  }
  static std::vector<std::string> JobTexts(const std::vector<Variant>& job) {
    std::vector<std::string> out;
    for (const Variant& v : job) out.push_back(U8(plat::VarToStr(v)));
    return out;
  }
  // The send dialog: urgent, its proposed subject noted, then OK.
  void SendUrgent(WideString* subject = nullptr) {
    // The steps are only queued here and run when the window opens the dialog, so this must be
    // called before the action and subject must live until then. The subject is read before OK,
    // while the dialog still exists. Picking item 1 of cbo01 arrives in the job as urgency "2" in
    // element 9.
    driver.ScriptModal(u"frmSetOVINFO", {ModalStep::Call([subject](plat::ui::Form& f) {
                                           if (subject) *subject = static_cast<TfrmSetOVINFO&>(f).ed03->Text();
                                         }),
                                         ModalStep::Select(u"cbo01", 1), ModalStep::Click(u"btnOK")});
  }

  // Created with the fixture and shared with the registered factory, so tests can inspect or
  // reprogram it at any time.
  plat::com::DispatchTablePtr counter = plat::com::DispatchTable::Create();
  std::vector<CounterCall> calls;
  // Answer to GetOVApprove: the approve text for the desktop edition, or a page address for the
  // web edition. Left empty by tests that do not ask for the status.
  Variant approve;
  Variant simpleSql;
  // Makes SimpleSql throw instead of answering, to show how the window takes a failing server
  // query.
  bool simpleSqlFails = false;
  int jobAnswer = 0;
};

// ---- The decision ------------------------------------------------------------------------------

TEST_F(DoubleFlowTest, AnActionGoesToSignOffOnlyForItsColumnStateAndConfirmCode) {
  StartFlow();
  // An action is signed off when its own flag is Y and both state and confirm code fit it.
  // Confirm, for example, passes with state 0, 2 or N and code N, but not with state 1 or code Y.
  // The cases where the type does not sign off set other flags to Y, so reading the wrong column
  // would show up as a wrong answer.
  struct Case {
    const char* name;
    TDocketAction action;
    const char16_t* flags[4];  // confirm, cancel confirm, void, cancel void
    const char16_t* state;
    const char16_t* code;
    bool signOff;
  } cases[] = {
      {"confirm of a new sign-off", daConfirm, {u"Y", u"", u"", u""}, u"0", u"N", true},
      {"confirm after a rejection", daConfirm, {u"Y", u"", u"", u""}, u"2", u"N", true},
      {"confirm before any sign-off", daConfirm, {u"Y", u"", u"", u""}, u"N", u"N", true},
      {"confirm while signing off", daConfirm, {u"Y", u"", u"", u""}, u"1", u"N", false},
      {"confirm of a confirmed document", daConfirm, {u"Y", u"", u"", u""}, u"0", u"Y", false},
      {"confirm the type does not sign off", daConfirm, {u"N", u"Y", u"Y", u"Y"}, u"0", u"N", false},
      {"confirm without a state", daConfirm, {u"Y", u"", u"", u""}, u"", u"N", false},
      {"cancel confirm of a confirmed document", daCancelConfirm, {u"", u"Y", u"", u""}, u"3", u"Y", true},
      {"cancel confirm of an unconfirmed one", daCancelConfirm, {u"", u"Y", u"", u""}, u"0", u"N", false},
      {"cancel confirm after a rejection", daCancelConfirm, {u"", u"Y", u"", u""}, u"2", u"Y", false},
      {"cancel confirm the type does not sign off", daCancelConfirm, {u"Y", u"", u"Y", u"Y"}, u"0", u"Y", false},
      {"void", daInvalidate, {u"", u"", u"Y", u""}, u"N", u"N", true},
      {"void of a confirmed document", daInvalidate, {u"", u"", u"Y", u""}, u"0", u"Y", false},
      {"cancel void", daCancelInvalidate, {u"", u"", u"", u"Y"}, u"0", u"V", true},
      {"cancel void after a rejection", daCancelInvalidate, {u"", u"", u"", u"Y"}, u"2", u"V", false},
      {"cancel void the type does not sign off", daCancelInvalidate, {u"Y", u"Y", u"Y", u""}, u"0", u"V", false},
      {"no action", daNone, {u"Y", u"Y", u"Y", u"Y"}, u"0", u"N", false},
  };
  // One window serves all cases; just the settings row and the stored document change, and
  // Document refreshes the window each time.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flags(c.flags[0], c.flags[1], c.flags[2], c.flags[3]);
    Document(c.state, c.code);
    // Starts with a leftover text to prove that the call clears it even when the answer is false.
    WideString error = u"stale";
    EXPECT_EQ(form->NeedsSignOff(c.action, error), c.signOff);
    EXPECT_EQ(error, u"");
  }

  // A document type without settings is done at once; settings that cannot
  // be read are an error the docket action reports.
  Document(u"0", u"N");
  // Both situations below answer false, and the error text alone tells them apart: no rows leave
  // it empty, while a missing check sets it to ERROR.
  NoSettingRows();
  WideString error = u"stale";
  EXPECT_FALSE(form->NeedsSignOff(daConfirm, error));
  EXPECT_EQ(error, u"");
  db->Execute(u"DELETE FROM SRV_CHECK WHERE MAIN_KIND = 'ADMMQ'");
  EXPECT_FALSE(form->NeedsSignOff(daConfirm, error));
  EXPECT_EQ(error, u"ERROR");
}

TEST_F(DoubleFlowTest, ANewDocumentOfATypeThatSignsOffAutomaticallyIsConfirmedAtOnce) {
  // The bits add up per flag: confirm 4, cancel confirm 2, void 1. Y, Y, N gives 4 + 2 = 6, and N,
  // Y, Y gives 2 + 1 = 3. The bits follow the settings alone, so the two cases without sign-off or
  // server still give 7. Instant confirm needs bit 4, automatic sending, SYS032 at Y and a server
  // address together.
  struct Case {
    const char* name;
    const char16_t* sys032;
    bool server;
    const char16_t* flags[4];
    const char16_t* automatic;
    int bits;
    bool instant;
  } cases[] = {
      {"automatic sign-off of the confirm", u"Y", true, {u"Y", u"Y", u"N", u""}, u"Y", 6, true},
      {"automatic, every action", u"Y", true, {u"Y", u"Y", u"Y", u""}, u"Y", 7, true},
      {"automatic without the confirm", u"Y", true, {u"N", u"Y", u"Y", u""}, u"Y", 3, false},
      {"confirm signed off on request only", u"Y", true, {u"Y", u"N", u"N", u""}, u"N", 4, false},
      {"sign-off not in use", u"N", true, {u"Y", u"Y", u"Y", u""}, u"Y", 7, false},
      {"no sign-off server", u"Y", false, {u"Y", u"Y", u"Y", u""}, u"Y", 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The parameter and settings are written before the window is created, and each case gets a
    // window of its own, so nothing read by an earlier window carries over.
    db->Execute(u"INSERT OR REPLACE INTO SRV_PARAMETER VALUES ('*', 'SYS032', ?)", {Variant(c.sys032)});
    Flags(c.flags[0], c.flags[1], c.flags[2], c.flags[3], c.automatic);
    StartFlow();
    form->Brain()->SetOrvantaIP(c.server ? u"10.0.0.1" : u"");
    form->Brain()->SetOrvantaSite(c.server ? u"erp" : u"");
    bool automatic = false;
    EXPECT_EQ(form->IsDoOrvanta(automatic), c.bits);
    EXPECT_EQ(automatic, WideView(c.automatic) == u"Y");

    dm->SetFirstKeyFieldOnValidateEvent();
    ASSERT_TRUE(form->DoMyAdd(true));
    // The settings depend on the document type, which a new document has only once TA001 is
    // filled. That is why CfmMode is read after this assignment and not straight after the add.
    Main()->FieldByName(u"TA001")->SetAsString(u"SO01");
    EXPECT_EQ(form->CfmMode() == wmInstant, c.instant);
    // The unsaved document is dropped before the window is freed. The pointer is cleared because
    // StartFlow creates the next window.
    form->DoMyCancel(false);
    form->Free();
    form = nullptr;
  }

  // Settings that cannot be read sign nothing off.
  StartFlow();
  db->Execute(u"DELETE FROM SRV_CHECK WHERE MAIN_KIND = 'ADMMQ'");
  // Starts true so that the false expected below must have been written by the call.
  bool automatic = true;
  EXPECT_EQ(form->IsDoOrvanta(automatic), 0);
  EXPECT_FALSE(automatic);
}

TEST_F(DoubleFlowTest, TheDocketActionHandsOverToTheSignOffOnlyWhereSettingsAndServerSaySo) {
  struct Case {
    const char* name;
    const char16_t* sys032;
    bool server;
    const char16_t* confirmFlag;
    bool signOff;
  } cases[] = {
      {"the type signs off its confirm", u"Y", true, u"Y", true},
      {"the type confirms directly", u"Y", true, u"N", false},
      {"sign-off not in use", u"N", true, u"Y", false},
      {"no sign-off server", u"Y", false, u"Y", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db->Execute(u"INSERT OR REPLACE INTO SRV_PARAMETER VALUES ('*', 'SYS032', ?)", {Variant(c.sys032)});
    Flags(c.confirmFlag, u"", u"", u"");
    StartFlow();
    form->Brain()->SetOrvantaIP(c.server ? u"10.0.0.1" : u"");
    form->Brain()->SetOrvantaSite(c.server ? u"erp" : u"");
    Document(u"0", u"N");
    // Starting the window may already have used the counter, so the list is emptied right before
    // the action.
    calls.clear();
    // The table counts calls over the whole test, so the case looks at the difference from this
    // point. Each case must end in exactly one of the two ways: one sign-off job and no DoIt2, or
    // one DoIt2 and no job.
    const int managerCalls = torset->CallCount(u"DoIt2");
    if (c.signOff) SendUrgent();
    form->DoDocketAction(daConfirm, false);
    EXPECT_EQ(CallsTo(u"INSERTOVJOB").size(), c.signOff ? 1u : 0u);
    // The transaction manager confirms only what is not signed off.
    EXPECT_EQ(torset->CallCount(u"DoIt2") - managerCalls, c.signOff ? 0 : 1);
    form->Free();
    form = nullptr;
  }
}

// ---- The sending -------------------------------------------------------------------------------

TEST_F(DoubleFlowTest, TheJobCarriesTheDocumentItsMappedFieldsAndTheSendDialogsValues) {
  // Row 1 from Flags and the four rows below give five mappings. Three have a value and reach the
  // field text as F004, F006 and F104. TA099 appears in the mapping text as a bare M;TA099 without
  // type or form name, and TC001 of the foreign table appears nowhere.
  Flags(u"Y", u"", u"", u"");
  Maps(2, u"TA006", u"TSTTA", u"F006");
  Maps(3, u"TB004", u"TSTTB", u"F104");
  Maps(4, u"TA099", u"TSTTA", u"F099");  // the window has no such field
  Maps(5, u"TC001", u"TSTTC", u"F201");  // neither header nor body
  StartFlow();
  // Names the field whose content travels as element 11, here the text of TA005. The web edition
  // test leaves it unset and finds that element empty.
  form->SetVoucherStyleFieldName(u"TA005");
  Document(u"0", u"N");
  WideString subject;
  SendUrgent(&subject);
  form->GoFlow2(true, daConfirm, true);

  EXPECT_EQ(U8(subject), "單別=SO01 單號=20240100001");
  // The manager checks the confirm first.
  ASSERT_EQ(torset->CallCount(u"DoCheck"), 1);
  // The first argument is the manager's request, whose element 5 holds the parameters of the
  // check; the second names the manager and the program.
  const auto check = torset->CallsTo(u"DoCheck")[0].argsIn;
  EXPECT_EQ(U8(plat::VarToStr(check[0][0])), "TXNTSTI01");
  EXPECT_EQ(Strings(check[0][5]), (Texts{"", "N", "DO", "SO01", "20240100001", "1", "", "", "TSTI01"}));
  EXPECT_EQ(Strings(check[1]), (Texts{"Torset.TxnManager", "TSTI01"}));

  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(JobTexts(jobs[0]), (Texts{
                                   "EF01",
                                   U8(dm->GetThisRecord()),
                                   "F004,C,C001;F006,N,1250;F104,C,ITEM-A;",
                                   "0",
                                   "TSTR01",
                                   "0",
                                   "SO01||20240100001",
                                   "Torset.TxnManager",
                                   "TSTI01",
                                   "2",
                                   "DEMO",
                                   "第一張訂單",
                                   "TSTTA;TA001,TA002||TSTTB;TB001,TB002,TB003",
                                   "M;TA004,C,F004||M;TA006,N,F006||D;TB004,C,F104||M;TA099",
                                   "單別=SO01 單號=20240100001",
                               }))
      << "the desktop edition sends indexes 0 to 14";
  EXPECT_EQ(MessageCodes(), (std::vector<WideString>{u"I100020"}));

  // The mapped fields stay with the window as the action's result.
  const Variant result = form->FActionResult;
  // Row 0 holds the field names and row 1 their values. The upper column bound is 2 and not 4,
  // because the two mappings the window cannot resolve get no column.
  ASSERT_EQ(plat::VarArrayDimCount(result), 2);
  ASSERT_EQ(plat::VarArrayHighBound(result, 2), 2);
  const char* expected[2][3] = {{"TA004", "TA006", "TB004"}, {"C001", "1250", "ITEM-A"}};
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) EXPECT_EQ(U8(plat::VarToStr(result.At(row, col))), expected[row][col]);
}

TEST_F(DoubleFlowTest, TheWebEditionAddsTheProgramsServerQueriesAndNothingElse) {
  Flags(u"N", u"", u"Y", u"");
  db->Execute(
      u"INSERT INTO SRV_PROGRAM_SQL VALUES ('TSTI01', 1, 'LIST', 'SELECT TA001 FROM TSTTA'), "
      u"('TSTI01', 2, 'LINES', 'SELECT TB004 FROM TSTTB')");
  StartFlow();
  // A sign-off address is what makes the window act as the web edition. The job then has 16
  // elements instead of 15, the added one at index 15 holding the program's queries as pairs of
  // name and SQL in their stored order.
  form->FOVQNURL = u"http://bpm.example/ovqn";
  Document(u"N", u"N");
  SendUrgent();
  form->GoFlow2(true, daInvalidate, true);
  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  ASSERT_EQ(jobs[0].size(), 16u);
  // Element 3 tells the server the action: "2" for this void, where the confirm in the test above
  // sent "0".
  EXPECT_EQ(U8(plat::VarToStr(jobs[0][3])), "2");
  EXPECT_EQ(U8(plat::VarToStr(jobs[0][11])), "") << "the window has no voucher-style field";
  EXPECT_TRUE(jobs[0][15].Identical(VarArrayOf({VarArrayOf({Variant(u"LIST"), Variant(u"SELECT TA001 FROM TSTTA")}),
                                                VarArrayOf({Variant(u"LINES"), Variant(u"SELECT TB004 FROM TSTTB")})})))
      << jobs[0][15];
}

TEST_F(DoubleFlowTest, ANewDocumentIsSentUnderItsFinalNumber) {
  Flags(u"Y", u"", u"", u"", u"Y");
  Maps(2, u"TA002", u"TSTTA", u"F002");
  StartFlow();
  // Unasked, only a new document of a type that signs off its confirm goes.
  form->GoFlow2(false, daConfirm, true);
  EXPECT_TRUE(Jobs().empty());

  ASSERT_TRUE(form->DoMyAdd(true));
  dm->SetIsSeq(true);
  Main()->FieldByName(u"TA001")->SetAsString(u"SO01");
  // This number must not reach the job. With the sequence flag set and FFixedSeq filled after the
  // post, the mapped TA002, the action result and the record condition are all expected to carry
  // 20240100009 instead.
  Main()->FieldByName(u"TA002")->SetAsString(u"typed");
  Main()->FieldByName(u"TA003")->SetAsString(u"20240315");
  Main()->FieldByName(u"TA004")->SetAsString(u"C002");
  Main()->FieldByName(u"OV_ERPMA001")->SetAsString(u"N");
  Main()->Post();
  form->FFixedSeq = u"20240100009";
  // Scripted although the sending is unasked: the dialog still appears for a new document.
  SendUrgent();
  form->GoFlow2(false, daConfirm, true);
  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(U8(plat::VarToStr(jobs[0][2])), "F004,C,C002;F002,C,20240100009;");
  EXPECT_EQ(U8(plat::VarToStr(form->FActionResult.At(1, 1))), "20240100009");
  EXPECT_EQ(U8(plat::VarToStr(jobs[0][1])), U8(dm->GetThisRecord()));
  EXPECT_NE(U8(plat::VarToStr(jobs[0][1])).find("20240100009"), std::string::npos);
}

TEST_F(DoubleFlowTest, NothingIsSentWhenTheDocumentOrTheUserStopsIt) {
  // Adds the check for a waiting job. It yields a value only while TA005 of the first document
  // reads queued, so each case switches it on or off through that field.
  db->ExecuteScript(
      u"INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES "
      u"('OVJOBQUE', '02', 'C', 'SELECT 1 FROM TSTTA WHERE TA002 = ''20240100001'' AND TA005 = ''queued''', "
      u"'VALUE');");
  // A manager's answer is kind, message number and message parameters. The shown code joins the
  // first two, so E and 100999 become E100999. An error ends the action with an abort, while a
  // notice is shown and the sending goes on, even though DoCheck answered false in both cases.
  const Variant error = VarArrayOf({Variant(u"E"), Variant(u"100999"), VarArrayOf({Variant(u"SO01")})});
  const Variant notice = VarArrayOf({Variant(u"I"), Variant(u"100998"), Variant()});
  // kNoRows stands for a type without settings, which the user is told about if messages are
  // wanted. kUnreadable removes the check itself and shows nothing either way.
  enum Settings { kRows, kNoRows, kUnreadable };
  enum Dialog { kNotShown, kOk, kCancelled };
  struct Case {
    const char* name;
    Settings settings;
    TDocketAction action;
    bool showMessage, queued;
    Dialog dialog;
    Variant refusal;  // the manager's ResultDesc when its check fails
    std::vector<WideString> messages;
    bool sent, aborted;
  };
  const Case cases[] = {
      {"no settings for the type", kNoRows, daConfirm, true, false, kNotShown, {}, {u"I000014"}, false, false},
      {"no settings, quietly", kNoRows, daConfirm, false, false, kNotShown, {}, {}, false, false},
      {"settings that cannot be read", kUnreadable, daConfirm, true, false, kNotShown, {}, {}, false, false},
      {"confirm of a queued document", kRows, daConfirm, true, true, kNotShown, {}, {u"E100537"}, false, false},
      {"cancel confirm of a queued one", kRows, daCancelConfirm, true, true, kNotShown, {}, {u"E100537"}, false, false},
      {"void of a queued document", kRows, daInvalidate, true, true, kOk, {}, {u"I100020"}, true, false},
      {"send dialog cancelled", kRows, daConfirm, true, false, kCancelled, {}, {}, false, false},
      {"manager refuses with an error", kRows, daConfirm, true, false, kNotShown, error, {u"E100999"}, false, true},
      {"manager answers a notice", kRows, daConfirm, true, false, kOk, notice, {u"I100998", u"I100020"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh driver drops the dialogs and unused steps of the previous case, so the count of
    // modals below concerns this case alone.
    driver = plat::ui::ScriptedUiDriver();
    Flags(u"Y", u"Y", u"Y", u"Y");
    db->Execute(u"UPDATE TSTTA SET TA005 = ? WHERE TA002 = '20240100001'", {Variant(c.queued ? u"queued" : u"")});
    StartFlow();
    // Confirm gets an unconfirmed document, the other actions a confirmed one. The void is sent
    // even with code Y, which NeedsSignOff would turn down: GoFlow2 relies on its caller for that
    // decision and does not repeat it.
    Document(u"0", c.action == daConfirm ? u"N" : u"Y");
    // An earlier case may have rewritten or deleted the settings checks, so they are restored
    // first and then altered as this case wants.
    db->ExecuteScript(kSignOffChecks);
    if (c.settings == kNoRows) NoSettingRows();
    if (c.settings == kUnreadable) db->Execute(u"DELETE FROM SRV_CHECK WHERE MAIN_KIND = 'ADMMQ'");
    // The check passes exactly when the case gives no refusal. ResultDesc is set in both
    // situations, so that a refusal from an earlier case does not linger.
    torset->Returns(u"DoCheck", Variant(c.refusal.IsEmpty()));
    torset->Property(u"ErrorCode", Variant(1));
    torset->Property(u"ResultDesc", c.refusal);
    torset->Property(u"ErrorDescript", Variant(WideString()));
    if (c.dialog == kOk) SendUrgent();
    if (c.dialog == kCancelled) driver.ScriptModal(u"frmSetOVINFO", {ModalStep::Click(u"btnCancel")});
    calls.clear();
    // The codes present before the action are cut off below, so the comparison covers just the
    // messages the sending itself caused.
    const auto before = MessageCodes().size();
    bool aborted = false;
    try {
      form->GoFlow2(true, c.action, c.showMessage);
    } catch (const plat::AbortError&) {
      aborted = true;
    }
    const auto codes = MessageCodes();
    EXPECT_EQ(std::vector<WideString>(codes.begin() + static_cast<std::ptrdiff_t>(before), codes.end()), c.messages);
    EXPECT_EQ(driver.Modals().size(), c.dialog == kNotShown ? 0u : 1u);
    EXPECT_EQ(Jobs().size(), c.sent ? 1u : 0u);
    EXPECT_EQ(aborted, c.aborted);
    form->Free();
    form = nullptr;
  }
}

TEST_F(DoubleFlowTest, AModuleWithoutTheSendDialogSendsUrgencyOneFromTheUser) {
  // Answering false from BeforeGoFlow skips the send dialog without stopping the sending. The job
  // then falls back to urgency "1", the current user and the same proposed subject that the dialog
  // would have offered.
  struct Window : TfrmDoubleCFTestWindow {
    using TfrmDoubleCFTestWindow::TfrmDoubleCFTestWindow;
    bool BeforeGoFlow() override { return false; }
  };
  Flags(u"Y", u"", u"", u"");
  StartFlow<Window>();
  Document(u"0", u"N");
  form->GoFlow2(true, daConfirm, true);
  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(U8(plat::VarToStr(jobs[0][9])), "1");
  EXPECT_EQ(U8(plat::VarToStr(jobs[0][10])), "DEMO");
  EXPECT_EQ(U8(plat::VarToStr(jobs[0][14])), "單別=SO01 單號=20240100001");
  EXPECT_TRUE(driver.Modals().empty());
}

// ---- The sign-off status ---------------------------------------------------------------------------

WideString Record(const char* role, const char* approver, const char* comment) {
  return plat::W(std::string("<FlowRole>") + role +
                 "</FlowRole><RecTime>20240301 09:00</RecTime><ApproveTime>20240301 10:00</ApproveTime>"
                 "<ApproveRet>同意</ApproveRet><RecPersonId>U01</RecPersonId><RecPersonName>王小明</RecPersonName>"
                 "<ApprovePersonId>U02</ApprovePersonId><ApprovePersonName>" +
                 approver + "</ApprovePersonName><Comment>" + comment + "</Comment>");
}

// Wraps the records in the first branch of a pass and adds a second branch numbered 9 with a
// record of its own. The expected rows contain no trace of it, which pins down that just the first
// branch of a pass is read.
WideString Pass(const char* pass, const char* branch, const WideString& records) {
  return plat::W(std::string("<PassNoInfo><PassNo>") + pass + "</PassNo><BranchInfoList><BranchInfo><BranchNo>" +
                 branch + "</BranchNo>") +
         records + u"</BranchInfo><BranchInfo><BranchNo>9</BranchNo>" + Record("ignored", "x", "x") +
         u"</BranchInfo></BranchInfoList></PassNoInfo>";
}

// A whole server answer. Error number "0" means success; another number makes ReadApproveInfo
// answer false and hand back number and text.
WideString Approve(const WideString& passes, const char* errNum = "0", const char* errDis = "") {
  return u"<RetVal><ApproveInfo><PassNoInfoList>" + passes + u"</PassNoInfoList></ApproveInfo><RetInfo><ErrNum>" +
         plat::W(errNum) + u"</ErrNum><ErrDis>" + plat::W(errDis) + u"</ErrDis></RetInfo></RetVal>";
}

// Renders the approve rows for comparison. An element that is no array shows as a marker, so the
// empty closing element appears in the expected lists as <empty>.
std::vector<Texts> TextRows(const Variant& rows) {
  std::vector<Texts> out;
  if (!rows.IsArray()) return out;
  for (int i = plat::VarArrayLowBound(rows, 1); i <= plat::VarArrayHighBound(rows, 1); ++i)
    out.push_back(rows[i].IsArray() ? Strings(rows[i]) : Texts{rows[i].IsEmpty() ? "<empty>" : "<other>"});
  return out;
}

TEST_F(DoubleFlowTest, ApproveInformationBecomesRowsOfElevenTextsAndAnEmptyLastElement) {
  // The eleven texts in order: pass number, branch number, role, time received, time approved,
  // result, id and name of the receiver, id and name of the approver, comment.
  const Texts first{"1",   "0",      "主管", "20240301 09:00", "20240301 10:00", "同意", "U01", "王小明",
                    "U02", "李主管", "可"};
  // The result is one row per record plus the closing element, so two passes of two records give
  // five entries and no passes give one. Elements missing from a record become empty texts, and a
  // pass that is never closed is dropped along with what follows it.
  struct Case {
    const char* name;
    WideString text;
    std::vector<Texts> rows;
  } cases[] = {
      {"two passes of two records",
       Approve(Pass("1", "0", Record("主管", "李主管", "可") + Record("經理", "陳經理", "")) +
               Pass("2", "1", Record("總經理", "張總", "准") + Record("董事", "林董", "請補件"))),
       {first,
        {"1", "0", "經理", "20240301 09:00", "20240301 10:00", "同意", "U01", "王小明", "U02", "陳經理", ""},
        {"2", "1", "總經理", "20240301 09:00", "20240301 10:00", "同意", "U01", "王小明", "U02", "張總", "准"},
        {"2", "1", "董事", "20240301 09:00", "20240301 10:00", "同意", "U01", "王小明", "U02", "林董", "請補件"},
        {"<empty>"}}},
      {"no passes", Approve(u""), {{"<empty>"}}},
      {"a branch without records still gives its pass a row",
       Approve(u"<PassNoInfo><PassNo>3</PassNo><BranchInfoList><BranchInfo><BranchNo>2</BranchNo></BranchInfo>"
               u"</BranchInfoList></PassNoInfo>"),
       {{"3", "2", "", "", "", "", "", "", "", "", ""}, {"<empty>"}}},
      {"a list with text besides its passes",
       Approve(u"\r\n  " + Pass("1", "0", Record("主管", "李主管", "可")) + u"\r\n  "),
       {first, {"<empty>"}}},
      {"an unclosed pass ends the list",
       Approve(Pass("1", "0", Record("主管", "李主管", "可")) + u"<PassNoInfo><PassNo>2</PassNo>"),
       {first, {"<empty>"}}},
      {"a record missing its tail",
       Approve(u"<PassNoInfo><PassNo>4</PassNo><BranchInfoList><BranchInfo>"
               u"<BranchNo>0</BranchNo><FlowRole>主管</FlowRole><RecTime>t</RecTime>"
               u"</BranchInfo></BranchInfoList></PassNoInfo>"),
       {{"4", "0", "主管", "t", "", "", "", "", "", "", ""}, {"<empty>"}}},
      {"attributes make another element",
       Approve(u"<PassNoInfo id=\"1\"><PassNo>1</PassNo></PassNoInfo>"),
       {{"<empty>"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Variant rows;
    WideString number, text;
    // Success is expected even for incomplete lists, since the answer depends on the error number
    // and not on how many rows could be read.
    ASSERT_TRUE(TfrmDouble::ReadApproveInfo(c.text, rows, number, text));
    EXPECT_EQ(TextRows(rows), c.rows);
  }
}

TEST_F(DoubleFlowTest, ARefusalOfTheServerIsShownWithItsNumberAndText) {
  struct Case {
    const char* name;
    WideString text;
    const char* number;
    const char* error;
  } cases[] = {
      {"refused", Approve(u"", "12", "表單不存在"), "12", "表單不存在"},
      {"empty answer", u"", "", ""},
      {"no return value", u"<RetInfo><ErrNum>0</ErrNum></RetInfo>", "", ""},
      {"closing tag first", u"</RetVal><RetVal><RetInfo><ErrNum>0</ErrNum></RetInfo>", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled beforehand to prove that a refusal empties the rows and does not leave an earlier
    // result standing.
    Variant rows = Variant(u"stale");
    WideString number, text;
    EXPECT_FALSE(TfrmDouble::ReadApproveInfo(c.text, rows, number, text));
    EXPECT_TRUE(rows.IsEmpty());
    EXPECT_EQ(U8(number), c.number);
    EXPECT_EQ(U8(text), c.error);
  }

  // The parsing above is static and silent. The window's own method is the one that puts a refusal
  // into a dialog with number and text.
  StartFlow();
  Variant rows;
  form->ParseApproveInfo(Approve(u"", "12", "表單不存在"), rows);
  EXPECT_TRUE(rows.IsEmpty());
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].request.text, u"取簽核資料失敗 !\n\r錯誤代號 : 12\n\r錯誤訊息 : 表單不存在");
}

TEST_F(DoubleFlowTest, TheStatusCommandShowsTheApproveRowsOfTheDocument) {
  Flags(u"Y", u"", u"", u"");
  StartFlow();
  approve = Variant(Approve(Pass("1", "0", Record("主管", "李主管", "可"))));
  // Starts at -1 so that a dialog that was not shown cannot pass for an empty grid.
  int shownRows = -1;
  driver.ScriptModal(
      u"frmOVInfo",
      {ModalStep::Call([&](plat::ui::Form& f) { shownRows = static_cast<TfrmOVInfo&>(f).StringGrid1->RowCount(); }),
       ModalStep::Click(u"btnOK")});
  form->OrvantaClick(form);
  EXPECT_EQ(shownRows, 2) << "the title row and the one record";
  const auto asked = CallsTo(u"GetOVApprove");
  ASSERT_EQ(asked.size(), 1u);
  // The desktop edition asks with five values. The web edition sends another code, "Y" in the
  // fifth place and a sixth element with its addresses.
  EXPECT_EQ(Strings(asked[0].values), (Texts{"DEMO", "EF01", U8(dm->GetThisRecord()), "950", "N"}));

  // A document type without settings shows nothing.
  db->Execute(u"DELETE FROM FLOWSET");
  calls.clear();
  form->OrvantaClick(form);
  EXPECT_TRUE(CallsTo(u"GetOVApprove").empty());
  EXPECT_EQ(driver.Modals().size(), 1u);
}

TEST_F(DoubleFlowTest, TheWebEditionOpensOnlyAWebAddressOfTheServer) {
  Flags(u"Y", u"", u"", u"");
  StartFlow();
  // The address, the second site and the BPM entry switch the status command from the approve grid
  // to opening the page whose address the server returns.
  form->FOVQNURL = u"http://bpm.example/ovqn";
  form->FHXURL = u"http://hx.example";
  form->FERPIIPlatformList.SetValue(u"BPM", u"Y");
  struct Case {
    const char16_t* address;
    bool opened;
  } cases[] = {
      {u"https://bpm.example/approve?doc=SO01-20240100001", true},
      {u"HTTP://bpm.example/approve", true},
      {u"file:///C:/Windows/System32/calc.exe", false},
      {u"C:\\Windows\\System32\\calc.exe", false},
      {u"javascript:alert(1)", false},
      {u"httpx://bpm.example", false},
      {u"\\\\server\\share\\run.bat", false},
      {u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.address));
    plat::winsys::ClearShellOpened();
    approve = Variant(c.address);
    form->OrvantaClick(form);
    const auto opened = plat::winsys::ShellOpened();
    ASSERT_EQ(opened.size(), c.opened ? 1u : 0u);
    if (c.opened) {
      EXPECT_EQ(opened[0].verb, u"open");
      // The address goes to the shell as the server gave it; the comparison of the scheme does not
      // change its letter case.
      EXPECT_EQ(opened[0].fileName, c.address);
      EXPECT_EQ(opened[0].showCmd, plat::winsys::SW_SHOWNORMAL);
    } else if (c.address[0]) {
      EXPECT_NE(AlertLog("TSTI01").find(U8(c.address)), std::string::npos) << "a refused address is logged";
    }
  }
  const auto asked = CallsTo(u"GetOVApprove");
  ASSERT_FALSE(asked.empty());
  const Variant values = asked[0].values;
  EXPECT_EQ(plat::VarArrayHighBound(values, 1), 5);
  EXPECT_EQ(U8(plat::VarToStr(values[3])), "950_OVQN");
  EXPECT_EQ(U8(plat::VarToStr(values[4])), "Y");
  EXPECT_EQ(Strings(values[5]), (Texts{"http://bpm.example/ovqn", "http://hx.example", "TSTI01"}));
  EXPECT_TRUE(driver.Modals().empty());
}

TEST_F(DoubleFlowTest, TheMessengerGetsTheDocumentsCondition) {
  auto messenger = plat::com::DispatchTable::Create();
  messenger->Returns(u"ShowSendPellam", Variant());
  // The lambda holds its own reference to the table, so it stays valid for as long as the factory
  // is registered.
  plat::winsys::RegisterFactory(u"Skelda.Class1", [messenger] { return plat::DispatchPtr(messenger); });
  StartFlow();
  form->ZqPagerClick(form);
  ASSERT_EQ(messenger->CallCount(u"ShowSendPellam"), 1);
  const auto args = messenger->CallsTo(u"ShowSendPellam")[0].argsIn;
  EXPECT_EQ(U8(plat::VarToStr(args[2])), U8(dm->GetThisRecord()));
  EXPECT_EQ(Strings(args[4]), (Texts{"", ""})) << "the messenger chooses the channel";
  plat::winsys::UnregisterFactory(u"Skelda.Class1");
}

// ---- Follow-up jobs and the attachment notice ---------------------------------------------------------

TEST_F(DoubleFlowTest, FollowUpJobsReachTheirServerOperationsWithTheJobData) {
  StartFlow();
  const Variant job = VarArrayOf({Variant(u"SO01"), Variant(u"20240100001")});
  // The window's request of each kind.
  const auto request = [this](int kind, const Variant& data) {
    switch (kind) {
      case 4: return form->INSERTNRCJOB(data);
      case 5: return form->InsertECPJOB(data);
      default: return form->INSERTCFMJOB(data);
    }
  };
  struct Case {
    const char* name;
    int kind;
    const char16_t* operation;
    int answer;
    bool queued;
    const char16_t* message;
  } cases[] = {
      {"retail", 4, u"INSERTNRCJOB", 0, true, u"I100461"},
      {"retail refused", 4, u"INSERTNRCJOB", 1, false, u"E102852"},
      {"electronic commerce", 5, u"INSERTECPJOB", 0, true, u"I100492"},
      {"chain-franchise", 6, u"INSERTCFMJOB", 0, true, u"I100491"},
      {"chain-franchise refused", 6, u"INSERTCFMJOB", 2, false, u"E103134"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    jobAnswer = c.answer;
    // The request counts as queued for answer 0 alone; 1 and 2 give false and the error message of
    // that kind of job.
    EXPECT_EQ(request(c.kind, job), c.queued);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].operation, c.operation);
    const Variant values = calls[0].values;
    // The job data must arrive as the third value, unchanged in structure and types, which is why
    // Identical is used and not a comparison of texts.
    EXPECT_TRUE(values[2].Identical(job));
    EXPECT_EQ(MessageCodes().back(), c.message);
  }
}

TEST_F(DoubleFlowTest, TheRetailModuleIsInstalledWhenTheServerFindsOneForTheCompany) {
  StartFlow();
  // Replaces the list set by StartFlow so that the query of IsDoNRC reaches the recording counter.
  form->SetModiCounterFun(u"SimpleSql");
  // One row with one column is enough: the window looks at whether the server found a row.
  simpleSql = VarArrayOf({VarArrayOf({Variant(u"DEMO")})});
  EXPECT_TRUE(form->IsDoNRC());
  ASSERT_EQ(calls.size(), 1u);
  const Variant values = calls[0].values;
  const WideString sql = plat::VarToStr(values[0]);
  EXPECT_NE(sql.find(u"ADMMV"), WideString::npos);
  EXPECT_NE(sql.find(u"'NRC%'"), WideString::npos);
  EXPECT_EQ(sql.find(u"DEMO"), WideString::npos) << "the company travels as a parameter";
  EXPECT_EQ(U8(plat::VarToStr(values[1])), "MB003");
  EXPECT_EQ(Strings(values[2]), (Texts{"DEMO"}));

  simpleSql = Variant();
  EXPECT_FALSE(form->IsDoNRC());
  // Bounds 0 to -1 make an array without elements. An empty answer and an empty array both mean
  // that no module is installed, and neither is logged as a fault.
  simpleSql = plat::VarArrayCreate({{0, -1}});
  EXPECT_FALSE(form->IsDoNRC());
  EXPECT_EQ(AlertLog("TSTI01").find("IsDoNRC :"), std::string::npos);
  // A failing query also counts as not installed, but this time the reason has to appear in the
  // log.
  simpleSqlFails = true;
  EXPECT_FALSE(form->IsDoNRC());
  EXPECT_NE(AlertLog("TSTI01").find("IsDoNRC :"), std::string::npos);
}

TEST_F(DoubleFlowTest, TheAttachmentServerHearsOfADeleteOnlyWhenItSucceeded) {
  StartFlow();
  // The server keeps the document: the attachments stay with it.
  db->ExecuteScript(u"CREATE TRIGGER keep_tstta BEFORE DELETE ON TSTTA BEGIN SELECT RAISE(ABORT, 'kept'); END;");
  // Taken before the attempt, to show that header and lines are back in the window once the server
  // has refused.
  const int headers = Main()->RecordCount(), lines = Body()->RecordCount();
  EXPECT_FALSE(form->DoMyDelete(false));
  EXPECT_EQ(StoredHeaders(u"20240100001").size(), 1u);
  EXPECT_EQ(attachments->CallCount(u"Init"), 0);
  // The document the server kept stays in the window, lines and all.
  EXPECT_EQ(Main()->RecordCount(), headers);
  EXPECT_EQ(Text(Main(), u"TA002"), "20240100001");
  EXPECT_EQ(Body()->RecordCount(), lines);

  db->ExecuteScript(u"DROP TRIGGER keep_tstta;");
  // The second half uses a new window, so the delete that succeeds does not depend on what the
  // failed one left behind.
  form->Free();
  StartFlow();
  ASSERT_TRUE(form->DoMyDelete(false));
  // Still zero calls from the failed attempt, so this single call belongs to the successful
  // delete. Key values and key names are each joined with || into one text.
  ASSERT_EQ(attachments->CallCount(u"Init"), 1);
  EXPECT_EQ(Strings(attachments->CallsTo(u"Init")[0].argsIn[0]),
            (Texts{"DEMO", "DEMO", "TSTI01", "SO01||20240100001", "TA001||TA002", "1", "True", "0"}));

  // Without the attachment server the notice raises to the delete.
  plat::winsys::UnregisterFactory(u"BrindaC.Class1");
  EXPECT_ANY_THROW(form->HandOffDeletedAttachments(u"SO01||20240100002"));
}

}  // namespace
