// The document services of the header/body demonstration program TSTM02
// against the SQLite application server, each read back from the database
// file: confirm and cancel confirm through the host's transaction manager,
// void and cancel void, the stamp and the docket buttons of each status and
// the closed period's refusal; a document copied with its lines' serial
// numbers through the copy dialog; the Excel export's header and body
// sheets; the serial window docked under the lines (binding, edit mode,
// pending marks, overlapping ranges, the line's quantity).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/HostServers.h"
#include "modules/demo/Tstm02SerialCF.h"
#include "platform/core/DateTime.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Docking.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"
#include "tests/host/fastexcel/WorkbookReader.h"
#include "tests/modules/demo/Tstm02Support.h"

using demotest::Names;
using plat::U8;
using plat::Variant;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::ui::ModalStep;

namespace {

constexpr char kFirst[] = "20240100001";

class DoubleDemoServicesTest : public demotest::DoubleDemoTest {
 protected:
  // The window with the host's transaction manager on the server's database.
  void StartOnStandIn() {
    host::RegisterHostServerFactories(tmp_.Wide("server.db"));
    Start();
    ASSERT_EQ(Text(Main(), u"TP002"), kFirst);
  }

  // The confirm code of the stored header, then of its lines in line order.
  Names StoredCodes(const std::string& number) {
    Names out = StoredRows("SELECT TP008 FROM TSTTP WHERE TP002 = '" + number + "'");
    for (const std::string& line : StoredRows("SELECT TQ008 FROM TSTTQ WHERE TQ002 = '" + number + "' ORDER BY TQ003"))
      out.push_back(line);
    return out;
  }

  ClientDataSet* Foot() const { return dynamic_cast<ClientDataSet*>(dm->FindComponent(u"cdsFoot")); }
  // The stored serial rows of a document: line, start, end, quantity, FLAG.
  Names StoredSerials(const std::string& number) {
    return StoredRows("SELECT TR003, TR004, TR005, TR006, FLAG FROM TSTTR WHERE TR002 = '" + number +
                      "' ORDER BY TR003, TR004");
  }

  // The stamp and which of confirm, cancel confirm, void and edit are
  // enabled.
  std::string DocketState() {
    form->SetButtomState();
    return U8(form->Stamp()) + "|" + (form->btnConfirm->Enabled() ? "C" : "-") +
           (form->btnUnConfirm->Enabled() ? "U" : "-") + (form->btnInvalid->Enabled() ? "V" : "-") +
           (form->btnEdit->Enabled() ? "E" : "-");
  }
};

TEST_F(DoubleDemoServicesTest, ConfirmCancelConfirmVoidAndCancelVoidReachHeaderAndLines) {
  StartOnStandIn();
  EXPECT_EQ(DocketState(), "|C-VE");

  // The confirm button proposes the document's date; taken, the
  // transaction manager confirms header and lines.
  driver.ScriptModal(u"TZqConfirmDateForm",
                     {ModalStep::Call([](plat::ui::Form& f) { f.SetModalResult(plat::ui::mrOk); })});
  form->btnConfirm->Click();
  EXPECT_EQ(driver.Modals().size(), 1u) << ::testing::PrintToString(DialogCodes());
  EXPECT_EQ(StoredCodes(kFirst), (Names{"Y", "Y", "Y"}));
  EXPECT_EQ(Text(Main(), u"TP008"), "Y");
  EXPECT_EQ(DocketState(), "CONFIRM|-U--");

  form->btnUnConfirm->Click();
  EXPECT_EQ(StoredCodes(kFirst), (Names{"N", "N", "N"}));
  EXPECT_EQ(DocketState(), "|C-VE");

  Answer(u"A00020", plat::ui::mrOk);
  form->btnInvalid->Click();
  EXPECT_EQ(StoredCodes(kFirst), (Names{"V", "V", "V"}));
  EXPECT_EQ(DocketState(), "INVALID|----");
  ASSERT_TRUE(form->DoDocketAction(daCancelInvalidate, false));
  EXPECT_EQ(StoredCodes(kFirst), (Names{"N", "N", "N"}));
  EXPECT_EQ(DocketState(), "|C-VE");
  EXPECT_EQ(DialogCodes(), (Names{"WA00020"}));
  // Every status change kept the document's values.
  EXPECT_EQ(StoredHeader(kFirst), (Names{"SD01|20240100001|20240110|C001|1250|62.5|N"}));
}

TEST_F(DoubleDemoServicesTest, ANewDocumentsLinesAreConfirmedWithIt) {
  StartOnStandIn();
  ASSERT_TRUE(form->DoMyAdd(true));
  Main()->FieldByName(u"TP001")->SetAsString(u"SD01");
  Main()->FieldByName(u"TP002")->SetAsString(u"20240100001");
  Main()->FieldByName(u"TP003")->SetAsString(u"20240320");
  Main()->FieldByName(u"TP004")->SetAsString(u"C002");
  AddLine(u"ITEM-A", 2, 100);
  AddLine(u"ITEM-B", 1, 40);
  Answer(u"I000006", plat::ui::mrOk);
  ASSERT_TRUE(form->DoMySave()) << ::testing::PrintToString(DialogCodes());
  const plat::WideString fixed = form->FFixedSeq;
  const std::string number = U8(fixed);
  EXPECT_EQ(StoredCodes(number), (Names{"N", "N", "N"}));

  // Reopened, the new document is confirmed with its lines.
  form->Free();
  form = nullptr;
  Start();
  ASSERT_TRUE(Main()->Locate(u"TP002", Variant(fixed), {}));
  ASSERT_TRUE(form->DoDocketAction(daConfirm, false)) << ::testing::PrintToString(DialogCodes());
  EXPECT_EQ(StoredCodes(number), (Names{"Y", "Y", "Y"}));
  EXPECT_EQ(StoredCodes(kFirst), (Names{"N", "N", "N"}));
}

TEST_F(DoubleDemoServicesTest, ADocumentOfAClosedPeriodKeepsItsStatus) {
  StartOnStandIn();
  dm->SeqDateField = u"TP003";  // 20240110
  form->SetCloseMode(cmStock);
  form->fCloseDate = plat::EncodeDate(2024, 1, 10).value;
  for (TDocketAction action : {daConfirm, daCancelConfirm, daInvalidate, daCancelInvalidate}) {
    SCOPED_TRACE(static_cast<int>(action));
    const std::size_t shown = driver.Dialogs().size();
    EXPECT_FALSE(form->DoDocketAction(action, false));
    const Names codes = DialogCodes();
    EXPECT_EQ(Names(codes.begin() + static_cast<std::ptrdiff_t>(shown), codes.end()), (Names{"E000009"}));
    EXPECT_EQ(StoredCodes(kFirst), (Names{"N", "N", "N"}));
  }
  // The day after the closing date is open.
  form->fCloseDate = plat::EncodeDate(2024, 1, 9).value;
  EXPECT_TRUE(form->DoDocketAction(daConfirm, false));
  EXPECT_EQ(StoredCodes(kFirst), (Names{"Y", "Y", "Y"}));
}

TEST_F(DoubleDemoServicesTest, ACopyHoldsTheSourcesValuesAndSerialsUnderItsOwnKeys) {
  Start();
  driver.ScriptModal(u"frmCopy", {ModalStep::Type(u"edSource1", u"SD01"), ModalStep::Type(u"edSource2", u"20240100001"),
                                  ModalStep::Click(u"BBOK"), ModalStep::Type(u"edDest1", u"SD01"),
                                  ModalStep::Type(u"edDest2", u"20240200001"), ModalStep::Click(u"BBOK")});
  form->mnuCopy->Click();
  ASSERT_EQ(form->DataPhase(), dpInsert) << ::testing::PrintToString(DialogCodes());
  Answer(u"I000006", plat::ui::mrOk);
  ASSERT_TRUE(form->btnOK->UserClick()) << ::testing::PrintToString(DialogCodes());
  ASSERT_FALSE(form->FSaveError);
  const std::string copy = U8(form->FFixedSeq.empty() ? plat::WideString(u"20240200001") : form->FFixedSeq);
  ASSERT_NE(copy, kFirst);

  // Everything but the number is the source's, the lines' amounts summed
  // into the header again.
  auto withoutNumber = [](Names rows) {
    for (std::string& row : rows) {
      const std::size_t first = row.find('|');
      row.erase(first + 1, row.find('|', first + 1) - first - 1);
    }
    return rows;
  };
  EXPECT_EQ(withoutNumber(StoredHeader(copy)), withoutNumber(StoredHeader(kFirst)));
  EXPECT_EQ(withoutNumber(StoredLines(copy)), withoutNumber(StoredLines(kFirst)));
  ASSERT_EQ(StoredLines(copy).size(), 2u);
  EXPECT_EQ(StoredCodes(copy), (Names{"N", "N", "N"}));
  // The serial numbers hang under the copy's lines, marked saved once.
  EXPECT_EQ(StoredSerials(copy), StoredSerials(kFirst));
  EXPECT_EQ(StoredSerials(copy).size(), 3u);
  // The copy carries its own audit data.
  EXPECT_EQ(StoredRows("SELECT DISTINCT CREATE_DATE = '20240110', FLAG FROM TSTTQ WHERE TQ002 = '" + copy + "'"),
            (Names{"0|1"}));
}

TEST_F(DoubleDemoServicesTest, TheExcelExportWritesTheHeaderAndTheBodySheet) {
  std::filesystem::copy_file(ERP_FASTEXCEL_TEST_LIBRARY, tmp_.Native("App/QXRFExcelLib.so"));
  plat::winsys::ClearShellOpened();
  Start();
  dynamic_cast<plat::ui::Control*>(form->FindComponent(u"tbsCommon"))->SetBounds(0, 0, 1200, 600);
  form->pgHead->SetActivePage(form->pgHead->Pages(0));
  // The sub-details asked for along with the lines.
  driver.ScriptModal(u"TfrmQueryDF",
                     {ModalStep::Type(u"edPath", tmp_.Wide("sales.xls")), ModalStep::Call([](plat::ui::Form& f) {
                        auto* box = dynamic_cast<plat::ui::CheckBox*>(f.FindComponent(u"ckbPutFoot"));
                        ASSERT_NE(box, nullptr);
                        box->SetChecked(true);
                      }),
                      ModalStep::Click(u"btnOK")});
  driver.AnswerWhen(plat::ui::mtInformation, u"檢視Excel資料?", plat::ui::mrYes);
  ASSERT_TRUE(form->FastExportToExcel(false)) << ::testing::PrintToString(DialogCodes());
  EXPECT_EQ(plat::winsys::ShellOpened().size(), 1u);

  // The column of a field among the shown ones.
  auto column = [](plat::data::DataSet* ds, WideView field) {
    int at = 0;
    for (plat::data::Field* f : ds->Fields()) {
      if (f->Visible()) ++at;
      if (f->FieldName() == field) return at;
    }
    return -1;
  };
  const std::string book = tmp_.Native("sales.xlsx");
  const fastexceltest::Workbook head(book, 1);
  EXPECT_EQ(head.SheetCount(), 2);
  EXPECT_EQ(head.SheetName(), "單頭資料");
  EXPECT_EQ(head.Text(4, column(Main(), u"TP002")), kFirst);
  EXPECT_EQ(head.Text(4, column(Main(), u"TP004")), "C001");

  // Each line takes as many rows as it has serial ranges, the ranges
  // beside the line's columns.
  const fastexceltest::Workbook body(book, 2);
  EXPECT_EQ(body.SheetName(), "單身資料");
  int lineColumns = 0;
  for (plat::data::Field* f : Body()->Fields())
    if (f->Visible()) ++lineColumns;
  const int item = column(Body(), u"TQ004");
  const int start = lineColumns + column(Foot(), u"TR004");
  EXPECT_EQ(body.Text(3, item), "品號");
  EXPECT_EQ(body.Text(3, start), "起始序號");
  struct Row {
    int row;
    const char* item;
    const char* start;
  };
  for (const Row& r : {Row{4, "ITEM-A", "SN0001"}, Row{5, "", "SN0011"}, Row{6, "ITEM-B", "SN0101"}}) {
    SCOPED_TRACE(r.row);
    if (*r.item)
      EXPECT_EQ(body.Text(r.row, item), r.item);
    else
      EXPECT_EQ(body.At(r.row, item).type, "");
    EXPECT_EQ(body.Text(r.row, start), r.start);
  }
  EXPECT_EQ(body.At(6, column(Body(), u"TQ007")).value, "250");
  EXPECT_EQ(body.At(7, 1).type, "");
}

// ---- Serial numbers under the lines ---------------------------------------------------------

class DoubleDemoSerialTest : public DoubleDemoServicesTest {
 protected:
  // The document in edit, the serial window pinned in its dock panel and
  // in its own edit mode.
  void StartEditing() {
    Start();
    ASSERT_TRUE(form->DoMyEdit());
    serials = Serials();
    ASSERT_NE(serials, nullptr);
    auto* panel = dynamic_cast<plat::ui::DockPanel*>(form->FindComponent(serials->Name() + u"DockPanel"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->UserTogglePin());
    serials->btnRedact_Dock->Click();
    ASSERT_TRUE(serials->Redact());
  }
  TfrmTstm02Serial* Serials() const { return dynamic_cast<TfrmTstm02Serial*>(form->FootForm()); }
  static void Set(ClientDataSet* ds, WideView field, WideView value) { ds->FieldByName(field)->SetAsString(value); }
  // The serial row of the current line that starts so.
  void Go(WideView start) {
    for (Foot()->First(); !Foot()->Eof(); Foot()->Next())
      if (Foot()->FieldByName(u"TR004")->AsWideString() == start) return;
    FAIL() << "no range from " << U8(start);
  }

  TfrmTstm02Serial* serials = nullptr;
};

TEST_F(DoubleDemoSerialTest, TheSerialWindowIsTheDockedFootWindowOnTheLinesRows) {
  Start();
  TfrmTstm02Serial* window = Serials();
  ASSERT_NE(window, nullptr);
  EXPECT_NE(form->FindComponent(window->Name() + u"DockPanel"), nullptr);
  EXPECT_EQ(form->FFootKey, u"TR001,TR002,TR003,TR004");
  EXPECT_EQ(window->SimpleBodyDataSet(), Foot());
  EXPECT_EQ(window->ParentDataSet(), Body());
  EXPECT_EQ(U8(window->ParentDataSetKeys()), "TQ001,TQ002,TQ003");
  EXPECT_EQ(U8(window->SimpleBodyKeys()), "TR001,TR002,TR003,TR004");
  // The rows of the line the body stands on, with their keys.
  ASSERT_TRUE(Foot()->Active());
  EXPECT_EQ(Foot()->RecordCount(), 2);
  EXPECT_EQ(U8(window->GetBodyKeyValues(u"|")), "SD01|20240100001|0001|SN0001");
  Body()->Next();
  EXPECT_EQ(Foot()->RecordCount(), 1);
  EXPECT_EQ(Text(Foot(), u"TR004"), "SN0101");
}

TEST_F(DoubleDemoSerialTest, ItsEditModeLocksTheDocumentsSave) {
  StartEditing();
  EXPECT_FALSE(form->btnOK->Enabled());
  EXPECT_TRUE(serials->btnSave_Dock->Enabled());
  serials->btnSave_Dock->Click();
  EXPECT_FALSE(serials->Redact());
  EXPECT_TRUE(form->btnOK->Enabled());
  // Browsing, the window stays out of its edit mode.
  ASSERT_TRUE(form->DoMyCancel(false));
  serials->btnRedact->SetEnabled(true);
  serials->btnRedact->Click();
  EXPECT_FALSE(serials->Redact());
}

TEST_F(DoubleDemoSerialTest, ChangedAndNewRangesAreMarkedSummedIntoTheLineAndStored) {
  StartEditing();
  Go(u"SN0011");
  Foot()->Edit();
  Set(Foot(), u"TR005", u"SN0015");
  Set(Foot(), u"TR006", u"5");
  Foot()->Post();
  EXPECT_EQ(Text(Foot(), u"FLAG"), "-2");
  ASSERT_TRUE(serials->DoMyAdd(false));
  EXPECT_EQ(U8(serials->GetBodyKeyValues(u"|")), "SD01|20240100001|0001|");
  Set(Foot(), u"TR004", u"SN0021");
  Set(Foot(), u"TR005", u"SN0022");
  Set(Foot(), u"TR006", u"2");
  Foot()->Post();
  EXPECT_EQ(Text(Foot(), u"FLAG"), "-1");
  // The line's quantity is the sum of its ranges'.
  EXPECT_DOUBLE_EQ(Body()->FieldByName(u"TQ005")->AsFloat(), 13);
  serials->btnSave_Dock->Click();

  Answer(u"I000006", plat::ui::mrOk);
  ASSERT_TRUE(form->DoMySave()) << ::testing::PrintToString(DialogCodes());
  EXPECT_EQ(StoredSerials(kFirst), (Names{"0001|SN0001|SN0006|6|1", "0001|SN0011|SN0015|5|2", "0001|SN0021|SN0022|2|1",
                                          "0002|SN0101|SN0105|5|1"}));
  EXPECT_EQ(StoredLines(kFirst),
            (Names{"SD01|20240100001|0001|ITEM-A|13|100|1300", "SD01|20240100001|0002|ITEM-B|5|50|250"}));
  EXPECT_EQ(StoredHeader(kFirst), (Names{"SD01|20240100001|20240110|C001|1550|77.5|N"}));
}

TEST_F(DoubleDemoSerialTest, ARangeOverlappingAnotherOfTheLineIsRefused) {
  StartEditing();
  struct Case {
    const char16_t* start;
    const char16_t* end;
    bool refused;
  } cases[] = {
      {u"SN0003", u"SN0004", true},   // inside the first range
      {u"SN0006", u"SN0008", true},   // touches the first range's end
      {u"SN0000", u"SN0001", true},   // touches the first range's start
      {u"SN0007", u"SN0010", false},  // between the two
      {u"SN0008", u"SN0009", true},   // inside the range just added
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.start));
    ASSERT_TRUE(serials->DoMyAdd(false));
    Set(Foot(), u"TR004", c.start);
    Set(Foot(), u"TR005", c.end);
    if (c.refused) {
      EXPECT_THROW(Foot()->Post(), plat::AbortError);
      Foot()->Cancel();
    } else {
      Foot()->Post();
    }
  }
  EXPECT_EQ(Foot()->RecordCount(), 3);
}

}  // namespace

TEST_F(DoubleDemoSerialTest, ALineInsertedBeforeLinesWithSerialsTakesTheirSerialsAlongInTheSave) {
  Start();
  ASSERT_TRUE(form->DoMyEdit());
  driver.AddRule(plat::ui::MessageRule{std::nullopt, u"單身已有序號", plat::ui::mrYes, false});
  Answer(u"I000006", plat::ui::mrOk);
  driver.ScriptModal(u"frmSetBodySeqNo", {ModalStep::Type(u"ed03", u"1"), ModalStep::Click(u"btnOK")});
  form->miInsBodySeqNoClick(nullptr);
  ASSERT_EQ(Body()->State(), plat::data::dsInsert);
  EXPECT_EQ(Text(Body(), u"TQ003"), "0001");
  Body()->FieldByName(u"TQ004")->SetAsString(u"ITEM-N");
  Body()->FieldByName(u"TQ005")->SetAsString(u"1");
  Body()->FieldByName(u"TQ006")->SetAsString(u"10");
  Body()->Post();
  ASSERT_TRUE(form->DoMySave()) << ::testing::PrintToString(DialogCodes());
  // Every line moved up by one, each with its own serial ranges.
  EXPECT_EQ(StoredLines(kFirst),
            (Names{"SD01|20240100001|0001|ITEM-N|1|10|10", "SD01|20240100001|0002|ITEM-A|10|100|1000",
                   "SD01|20240100001|0003|ITEM-B|5|50|250"}));
  Names serialsOf;
  for (const std::string& s : StoredSerials(kFirst)) serialsOf.push_back(s.substr(0, 11));
  EXPECT_EQ(serialsOf, (Names{"0002|SN0001", "0002|SN0011", "0003|SN0101"}));
}
