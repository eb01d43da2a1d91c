// The header/body window's docket actions against the SQLite application
// server: confirm and cancel confirm through the host's transaction manager,
// void and cancel void written by the window itself, each read back from
// the database file; the stamp and docket buttons afterwards; the refusals
// (closed period, changed document, the module's confirm hook) and the
// request the window sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostServers.h"
#include "platform/com/Dispatch.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/OleObject.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Bars.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/winsys/WinSys.h"
#include "tests/framework/DoubleCFTestSupport.h"
#include "tests/framework/ServerTestSupport.h"

using doubletest::TfrmDoubleCFTestWindow;
using plat::U8;
using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::ModalStep;

namespace {

using Texts = std::vector<std::string>;

constexpr char16_t kFirst[] = u"20240100001";
constexpr char16_t kSecond[] = u"20240100002";

class DoubleDocketTest : public doubletest::DoubleWindowTest<TfrmDoubleCFTestWindow> {
 protected:
  // The window with the host's transaction manager on the server's database.
  void StartOnStandIn() {
    host::RegisterHostServerFactories(tmp_.Wide("server.db"));
    Start();
    ASSERT_EQ(Text(Main(), u"TA002"), U8(kFirst));
    form->SetCfmCodeBodyField(u"TB008");
  }

  // The confirm code of the stored header, then of its lines in line order.
  Texts StoredCodes(WideView document) {
    const std::string doc = U8(document);
    Texts out = formstest::FileRows(tmp_.Native("server.db"), "SELECT TA007 FROM TSTTA WHERE TA002 = '" + doc + "'");
    for (const std::string& line : formstest::FileRows(
             tmp_.Native("server.db"), "SELECT TB008 FROM TSTTB WHERE TB002 = '" + doc + "' ORDER BY TB003"))
      out.push_back(line);
    return out;
  }

  // The stamp and which of confirm, cancel confirm and void are enabled.
  std::string DocketState() const {
    return U8(form->Stamp()) + "|" + (form->btnConfirm->Enabled() ? "C" : "-") +
           (form->btnUnConfirm->Enabled() ? "U" : "-") + (form->btnInvalid->Enabled() ? "V" : "-");
  }
};

TEST_F(DoubleDocketTest, ConfirmAndCancelConfirmGoThroughTheTransactionManager) {
  StartOnStandIn();
  form->SetButtomState();
  EXPECT_EQ(DocketState(), "|C-V");
  // Without a confirm-date field the dialog cannot be prepared: the user
  // is told and nothing is sent.
  form->btnConfirm->Click();
  EXPECT_EQ(DialogCodes(), (Texts{"There is no ConfirmDate !"}));
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"N", "N", "N"}));
  form->SetCfmDateField(u"TA003");

  // The button asks for the confirm date; cancelling it sends nothing.
  driver.ScriptModal(u"TZqConfirmDateForm",
                     {ModalStep::Call([](plat::ui::Form& f) { f.SetModalResult(plat::ui::mrCancel); })});
  form->btnConfirm->Click();
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"N", "N", "N"}));

  driver.ScriptModal(u"TZqConfirmDateForm",
                     {ModalStep::Call([](plat::ui::Form& f) { f.SetModalResult(plat::ui::mrOk); })});
  form->btnConfirm->Click();
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"Y", "Y", "Y"}));
  EXPECT_EQ(StoredCodes(kSecond), (Texts{"N", "N"}));
  EXPECT_EQ(driver.Modals().size(), 2u);
  // The window re-read the document: stamp and buttons follow the new status.
  EXPECT_EQ(Text(Main(), u"TA007"), "Y");
  EXPECT_EQ(DocketState(), "CONFIRM|-U-");
  EXPECT_FALSE(form->btnEdit->Enabled());
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(driver.Dialogs().size(), 1u);

  // Cancel confirm never asks for a date.
  form->btnUnConfirm->Click();
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"N", "N", "N"}));
  EXPECT_EQ(driver.Modals().size(), 2u);
  EXPECT_EQ(Text(Main(), u"TA007"), "N");
  EXPECT_EQ(DocketState(), "|C-V");
  EXPECT_EQ(form->confirms, (std::vector<TDocketAction>{daConfirm, daConfirm, daConfirm, daCancelConfirm}));
}

TEST_F(DoubleDocketTest, ANewDocumentConfirmedOnSaveIsStoredConfirmedUnderItsFinalNumber) {
  StartOnStandIn();
  form->SetCfmMode(wmInstant);
  ASSERT_TRUE(form->DoMyAdd(true));
  dm->SetIsSeq(true);
  Main()->FieldByName(u"TA001")->SetAsString(u"SO01");
  Main()->FieldByName(u"TA002")->SetAsString(u"20240399999");
  Main()->FieldByName(u"TA003")->SetAsString(u"20240301");
  ASSERT_TRUE(form->InsertBodyRow());
  Body()->FieldByName(u"TB004")->SetAsString(u"ITEM-X");
  Body()->Post();
  Answer(u"I000006", plat::ui::mrOk);
  ASSERT_TRUE(form->DoMySave()) << ::testing::PrintToString(DialogCodes());
  ASSERT_FALSE(form->FFixedSeq.empty());
  EXPECT_EQ(StoredCodes(form->FFixedSeq), (Texts{"Y", "Y"}));
  EXPECT_EQ(form->confirms, (std::vector<TDocketAction>{daConfirm}));
  // The save goes on to the next document: the action re-read nothing.
  EXPECT_EQ(form->DataPhase(), dpInsert);
  EXPECT_TRUE(driver.Modals().empty());
}

TEST_F(DoubleDocketTest, ConfirmingADocumentWithoutLinesAsksFirst) {
  StartOnStandIn();
  db->Execute(u"DELETE FROM TSTTB WHERE TB002 = ?", {Variant(kFirst)});
  form->ReloadCurrentRecord();
  ASSERT_EQ(Body()->RecordCount(), 0);
  Answer(u"100143", plat::ui::mrCancel);
  EXPECT_THROW(form->DoDocketAction(daConfirm, false), plat::AbortError);
  EXPECT_EQ(DialogCodes(), (Texts{"W100143"}));
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"N"}));
  // A window that does not ask confirms at once.
  form->FDoDouble = false;
  EXPECT_TRUE(form->DoDocketAction(daConfirm, false));
  EXPECT_EQ(DialogCodes(), (Texts{"W100143"}));
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"Y"}));
}

TEST_F(DoubleDocketTest, WithSignOffOnButNoEFormServerTheQueueIsCheckedAndTheManagerConfirms) {
  db->ExecuteScript(
      u"INSERT OR REPLACE INTO SRV_PARAMETER VALUES ('*', 'SYS032', 'Y');"
      u"INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES "
      u"('OVJOBQUE', '02', 'C', 'SELECT 1 WHERE ?2 = ''TSTI01'' AND ?3 = ''SO01||20240100002''', 'VALUE');");
  StartOnStandIn();
  // A document waiting for its sign-off is neither confirmed nor voided.
  ASSERT_TRUE(Main()->Locate(u"TA002", Variant(kSecond), {}));
  for (TDocketAction action : {daConfirm, daInvalidate, daCancelInvalidate}) {
    SCOPED_TRACE(static_cast<int>(action));
    EXPECT_FALSE(form->DoDocketAction(action, false));
    ASSERT_FALSE(DialogCodes().empty());
    EXPECT_EQ(DialogCodes().back(), "E100537");
  }
  EXPECT_EQ(DialogCodes().size(), 3u);
  // One not waiting goes to the transaction manager.
  ASSERT_TRUE(Main()->Locate(u"TA002", Variant(kFirst), {}));
  EXPECT_TRUE(form->DoDocketAction(daConfirm, false)) << ::testing::PrintToString(DialogCodes());
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"Y", "Y", "Y"}));
  EXPECT_EQ(StoredCodes(kSecond), (Texts{"N", "N"}));
}

TEST_F(DoubleDocketTest, AConfirmTheManagerRefusesShowsItsTextAndKeepsTheStatus) {
  StartOnStandIn();
  db->Execute(u"UPDATE TSTTA SET TA007 = 'U' WHERE TA002 = ?", {Variant(kFirst)});
  form->ReloadCurrentRecord();
  form->SetButtomState();
  EXPECT_EQ(DocketState(), "NOGOOD|CU-");
  // Someone confirmed it meanwhile: the manager refuses, the window says why
  // and shows the stored status.
  db->Execute(u"UPDATE TSTTA SET TA007 = 'Y' WHERE TA002 = ?", {Variant(kFirst)});
  EXPECT_TRUE(form->DoDocketAction(daConfirm, false));
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_NE(driver.Dialogs()[0].request.text.find(u"單據狀態不符"), WideString::npos)
      << U8(driver.Dialogs()[0].request.text);
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"Y", "N", "N"}));
  EXPECT_EQ(Text(Main(), u"TA007"), "Y");
  EXPECT_EQ(DocketState(), "CONFIRM|-U-");
}

TEST_F(DoubleDocketTest, VoidAndCancelVoidAreWrittenByTheWindowIntoHeaderAndLines) {
  StartOnStandIn();
  Answer(u"A00020", plat::ui::mrOk);
  const WideString links = dm->LinkFields();
  form->btnInvalid->Click();
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"V", "V", "V"}));
  EXPECT_EQ(StoredCodes(kSecond), (Texts{"N", "N"}));
  EXPECT_EQ(DialogCodes(), (Texts{"WA00020"}));
  EXPECT_EQ(Text(Main(), u"TA007"), "V");
  EXPECT_EQ(DocketState(), "INVALID|---");
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(dm->LinkFields(), links);

  ASSERT_TRUE(form->DoDocketAction(daCancelInvalidate, false));
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"N", "N", "N"}));
  EXPECT_EQ(DocketState(), "|C-V");

  // Without a body confirm-code field only the header changes; the lines
  // take the user who voided when the window names a field for it.
  const std::string users = "SELECT TB003, DataUser FROM TSTTB WHERE TB002 = '20240100001' ORDER BY TB003";
  EXPECT_EQ(formstest::FileRows(tmp_.Native("server.db"), users), (Texts{"0001|<null>", "0002|<null>"}));
  form->SetCfmCodeBodyField(u"");
  form->SetCfmUserBodyField(u"DataUser");
  ASSERT_TRUE(form->DoDocketAction(daInvalidate, false));
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"V", "N", "N"}));
  EXPECT_EQ(dm->LinkFields(), links);
  EXPECT_EQ(formstest::FileRows(tmp_.Native("server.db"), users), (Texts{"0001|DEMO", "0002|DEMO"}));
}

TEST_F(DoubleDocketTest, AVoidIsRefusedWhenTheStoredDocumentChangedOrTheWarningIsDeclined) {
  StartOnStandIn();
  // Another user saved the document since it was read.
  db->Execute(u"UPDATE TSTTA SET FLAG = 2 WHERE TA002 = ?", {Variant(kFirst)});
  form->btnInvalid->Click();
  EXPECT_EQ(DialogCodes(), (Texts{"E000032"}));
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"N", "N", "N"}));

  // Read again, it may be voided; declining the warning stops the void.
  form->ReloadCurrentRecord();
  Answer(u"A00020", plat::ui::mrCancel);
  EXPECT_THROW(form->btnInvalidClick(form), plat::AbortError);
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"N", "N", "N"}));
  EXPECT_EQ(Text(Main(), u"TA007"), "N");
}

TEST_F(DoubleDocketTest, ADocumentOfAClosedPeriodKeepsItsStatus) {
  StartOnStandIn();
  dm->SeqDateField = u"TA003";  // 20240102
  form->SetCloseMode(cmStock);
  form->fCloseDate = plat::EncodeDate(2024, 1, 2).value;
  for (TDocketAction action : {daConfirm, daCancelConfirm, daInvalidate, daCancelInvalidate}) {
    SCOPED_TRACE(static_cast<int>(action));
    const std::size_t shown = driver.Dialogs().size();
    EXPECT_FALSE(form->DoDocketAction(action, false));
    const Texts codes = DialogCodes();
    EXPECT_EQ(Texts(codes.begin() + static_cast<std::ptrdiff_t>(shown), codes.end()), (Texts{"E000009"}));
    EXPECT_EQ(StoredCodes(kFirst), (Texts{"N", "N", "N"}));
  }
  // The day after the closing date is open.
  form->fCloseDate = plat::EncodeDate(2024, 1, 1).value;
  EXPECT_TRUE(form->DoDocketAction(daConfirm, false));
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"Y", "Y", "Y"}));
}

TEST_F(DoubleDocketTest, ARefusedActionAnswersFalseAndChangesNothing) {
  StartOnStandIn();
  form->refuseConfirm = true;
  for (TDocketAction action : {daConfirm, daCancelConfirm, daInvalidate, daCancelInvalidate}) {
    SCOPED_TRACE(static_cast<int>(action));
    EXPECT_FALSE(form->DoDocketAction(action, false));
    EXPECT_EQ(form->TorsetType(), action);
  }
  EXPECT_EQ(form->confirms.size(), 4u);
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"N", "N", "N"}));
  EXPECT_TRUE(driver.Dialogs().empty());
}

TEST_F(DoubleDocketTest, AFailedStatusWriteIsToldAndLeavesTheDocumentAsItWas) {
  StartOnStandIn();
  // The header refuses the post: the user reads why.
  const plat::data::DataSetNotifyEvent kept = Main()->BeforePost;
  Main()->BeforePost =
      plat::data::DataSetNotifyEvent::From([](plat::data::DataSet*) { throw plat::Exception(u"寫入被拒絕"); });
  EXPECT_FALSE(form->DoDocketAction(daInvalidate, false));
  Main()->BeforePost = kept;
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_NE(driver.Dialogs()[0].request.text.find(u"寫入被拒絕"), WideString::npos);
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(Main()->State(), plat::data::dsBrowse);
  EXPECT_EQ(Text(Main(), u"TA007"), "N");
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"N", "N", "N"}));

  // The server refuses the apply: nothing is stored and the window shows
  // the stored status again.
  db->ExecuteScript(
      u"CREATE TRIGGER refuse_void BEFORE UPDATE OF TA007 ON TSTTA BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  EXPECT_FALSE(form->DoDocketAction(daInvalidate, false));
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"N", "N", "N"}));
  EXPECT_EQ(Text(Main(), u"TA007"), "N");
  db->ExecuteScript(u"DROP TRIGGER refuse_void;");

  // The dropped change does not come back with the next save.
  ASSERT_TRUE(form->DoMyEdit());
  ASSERT_TRUE(form->DoMySave()) << ::testing::PrintToString(DialogCodes());
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"N", "N", "N"}));
}

TEST_F(DoubleDocketTest, TheRequestCarriesTheDocumentKeysAndTheManagersMessageEndsTheAction) {
  // A recording manager in place of the host's.
  torset->Returns(u"DoIt2", Variant(false))
      .Property(u"ErrorCode", Variant(u"-1"))
      .Property(u"ResultDesc", VarArrayOf({Variant(u"E"), Variant(u"100001"), VarArrayOf({Variant(u"SO01")})}))
      .Property(u"ErrorDescript", Variant(u""))
      .Property(u"ReturnSeq", Variant(u""));
  Start();
  EXPECT_THROW(form->DoDocketAction(daCancelConfirm, false), plat::AbortError);
  EXPECT_EQ(DialogCodes(), (Texts{"E100001"}));
  ASSERT_EQ(torset->CallCount(u"DoIt2"), 1);
  const std::vector<Variant> args = torset->CallsTo(u"DoIt2")[0].argsIn;
  const Variant& request = args[0];
  EXPECT_EQ(plat::VarToStr(request[0]), u"TXNTSTI01");
  EXPECT_EQ(plat::VarToStr(request[1]), u"DEMO");
  EXPECT_EQ(plat::VarToStr(request[2]), u"S");
  EXPECT_EQ(plat::VarToStr(request[3]), u"DEMO");
  const Variant& document = request[5];
  ASSERT_EQ(plat::VarArrayHighBound(document, 1), 8);
  EXPECT_EQ(plat::VarToStr(document[1]), u"N");
  EXPECT_EQ(plat::VarToStr(document[2]), u"UNDO");
  EXPECT_EQ(plat::VarToStr(document[3]), u"SO01");
  EXPECT_EQ(plat::VarToStr(document[4]), kFirst);
  EXPECT_EQ(document[5].ToInt(), 1);
  EXPECT_TRUE(document[7].IsEmpty());
  EXPECT_EQ(plat::VarToStr(document[8]), u"TSTI01");
  EXPECT_EQ(plat::VarToStr(args[1][0]), u"Torset.TxnManager");
  EXPECT_EQ(plat::VarToStr(args[1][1]), u"TSTI01");

  // A confirm asked for its date sends "DO" and the date taken, here the
  // document's own confirm date proposed by the dialog.
  form->SetCfmDateField(u"TA003");
  driver.ScriptModal(u"TZqConfirmDateForm",
                     {ModalStep::Call([](plat::ui::Form& f) { f.SetModalResult(plat::ui::mrOk); })});
  EXPECT_THROW(form->DoDocketAction(daConfirm, true), plat::AbortError);
  ASSERT_EQ(torset->CallCount(u"DoIt2"), 2) << ::testing::PrintToString(DialogCodes());
  const Variant confirm = torset->CallsTo(u"DoIt2")[1].argsIn[0][5];
  EXPECT_EQ(plat::VarToStr(confirm[2]), u"DO");
  EXPECT_EQ(plat::VarToStr(confirm[7]), u"20240102");
}

TEST_F(DoubleDocketTest, TheHostsManagerRefusesUnknownKindsActionsAndDocuments) {
  host::RegisterHostServerFactories(tmp_.Wide("server.db"));
  const Variant manager(plat::com::CreateOleObject(host::kTransactionManagerProgId));
  auto request = [](const char16_t* action, const char16_t* number) {
    return VarArrayOf({Variant(u"TXNTSTI01"), Variant(u"DEMO"), Variant(u"S"), Variant(u"DEMO"), Variant(u""),
                       VarArrayOf({Variant(u""), Variant(u"N"), Variant(action), Variant(u"SO01"), Variant(number),
                                   Variant(1), Variant(u""), Variant(), Variant(u"TSTI01")})});
  };
  struct Case {
    const char* name;
    const char16_t* kind;
    const char16_t* action;
    const char16_t* number;
  } cases[] = {
      {"unknown kind", u"TSTB01", u"DO", kFirst},
      {"unknown action", u"TSTI01", u"REDO", kFirst},
      {"missing document", u"TSTI01", u"DO", u"20249999999"},
      {"not confirmed", u"TSTI01", u"UNDO", kFirst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Variant> args{request(c.action, c.number),
                              VarArrayOf({Variant(u"Torset.TxnManager"), Variant(c.kind)})};
    EXPECT_FALSE(plat::com::OleCallRef(manager, u"DoIt2", args).ToBool());
    EXPECT_EQ(plat::com::OleGet(manager, u"ErrorCode").ToString(), u"-1");
    EXPECT_FALSE(plat::com::OleGet(manager, u"ErrorDescript").ToString().empty());
    EXPECT_EQ(StoredCodes(kFirst), (Texts{"N", "N", "N"}));
  }
  std::vector<Variant> args{request(u"DO", kFirst), VarArrayOf({Variant(u"Torset.TxnManager"), Variant(u"TSTI01")})};
  EXPECT_TRUE(plat::com::OleCallRef(manager, u"DoIt2", args).ToBool());
  EXPECT_EQ(plat::com::OleGet(manager, u"ErrorCode").ToString(), u"0");
  EXPECT_TRUE(plat::com::OleGet(manager, u"ReturnSeq").ToString().empty());
  EXPECT_EQ(StoredCodes(kFirst), (Texts{"Y", "Y", "Y"}));
  EXPECT_EQ(StoredCodes(kSecond), (Texts{"N", "N"}));
}

}  // namespace
