// The single-table window's Excel export through the installation's
// fast-Excel library, and the field choice it remembers in ADMTB (TB007).
#include <exception>
#include <vector>

#include "framework/dialogs/FExcelLibs.h"
#include "framework/dialogs/StatusForm.h"
#include "framework/dialogs/ZqQueryDF.h"
#include "framework/root/LayoutRows.h"
#include "framework/single/SingleCF.h"
#include "platform/com/Dispatch.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/GridView.h"
#include "platform/os/Paths.h"
#include "platform/os/Registry.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControls.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"
#include "runtime/MessageCodes.h"

using plat::Component;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// These texts are what a CHT window shows. For other languages they go to ClassMessage together
// with a message id; kOpenFailed instead passes through ConvertUIString in every language.
constexpr char16_t kHeadSheet[] = u"單頭資料";
constexpr char16_t kOpenFailed[] = u"開啟Excel元件失敗!";
constexpr char16_t kPathFailed[] = u"開啟Excel檔案路徑錯誤!";
constexpr char16_t kSaveFailed[] = u"Excel檔案存檔失敗!";
constexpr char16_t kViewBook[] = u"檢視Excel資料?";
constexpr int kFormatXls = 39;

bool IsNumber(const Field& f) {
  switch (f.DataType()) {
    case plat::data::ftSmallint:
    case plat::data::ftInteger:
    case plat::data::ftWord:
    case plat::data::ftLargeint:
    case plat::data::ftFloat:
    case plat::data::ftCurrency:
    case plat::data::ftBCD: return true;
    default: return false;
  }
}

// The date format the library gives the date cells, by the data module's
// date order and separator.
WideString DateFormat(int dateType, WideView sep) {
  // Order 1 with "/" gives "yyyy/mm/dd", order 2 with "-" gives "mm-dd-yyyy"; an unknown order
  // gives an empty format.
  const WideString s(sep);
  switch (dateType) {
    case 1: return u"yyyy" + s + u"mm" + s + u"dd";
    case 2: return u"mm" + s + u"dd" + s + u"yyyy";
    case 3: return u"dd" + s + u"mm" + s + u"yyyy";
    case 4: return u"yy" + s + u"mm" + s + u"dd";
    case 5: return u"[$-404]e" + s + u"mm" + s + u"dd;@";
    case 6: return u"[$-1070000]d" + s + u"mm" + s + u"yyyy;@";
    default: return WideString();
  }
}

// The last row a workbook of the format takes.
int RowLimit(int format) { return format == kFormatXls ? 16384 : 1048576; }

}  // namespace

// ---- Which fields go ------------------------------------------------------------------------

namespace {

// The dialog's entry for the field, when the field list has one.
bool ExcludedByChoice(const TfrmQueryDF* dialog, const DataSet& ds, const Field& f) {
  // Without a dialog nothing is left out, and a missing or too short entry below has the same
  // effect: in doubt the field is exported. Only the data sets named cdsMain and cdsBody1 can have
  // a choice.
  if (!dialog) return false;
  int part;
  if (plat::SameText(ds.Name(), u"cdsMain"))
    part = 0;
  else if (plat::SameText(ds.Name(), u"cdsBody1"))
    part = 1;
  else
    return false;
  const plat::Variant& list = dialog->FFieldsData;
  if (!list.IsArray() || plat::VarArrayHighBound(list, 1) < part) return false;
  const plat::Variant entries = list[part];
  // Element 0 of a part is the section's own text, as SetExcelData2DB reads it, so field index 0
  // belongs to entry 1. The field order must not change between filling the list and reading it
  // here.
  const int k = f.Index() + 1;
  if (!entries.IsArray() || k > plat::VarArrayHighBound(entries, 1)) return false;
  const plat::Variant entry = entries[k];
  if (!entry.IsArray() || plat::VarArrayHighBound(entry, 1) < 3) return false;
  // Either mark alone leaves the field out; only the "N" is carried into ADMTB by SetExcelData2DB.
  return plat::VarToStr(entry[3]) == u"N" || !entry[2].ToBool();
}

// The captions and the data rows both take their columns from this list, so they stay aligned as
// long as the dialog's choice and the field order do not change in between.
std::vector<Field*> ExportedFields(const TfrmQueryDF* dialog, DataSet& ds) {
  std::vector<Field*> out;
  for (int i = 0; i < ds.FieldCount(); ++i) {
    Field* f = ds.Fields(i);
    if (f->Visible() && !ExcludedByChoice(dialog, ds, *f)) out.push_back(f);
  }
  return out;
}

}  // namespace

// The result is the number of exported fields in either case. With xCount false nothing is
// written, which is how FastExportToExcel learns how many columns a detail takes.
int TfrmSingle::FastExcelPutFieldNameToExcel(DataSet* xDataSet, int xRow, int xColumn, bool xCount) {
  if (!xDataSet) return 0;
  const std::vector<Field*> fields = ExportedFields(FSaveExcelForm, *xDataSet);
  if (xCount)
    for (std::size_t i = 0; i < fields.size(); ++i)
      PutFastExcelStrAt(xRow, xColumn + static_cast<int>(i), fields[i]->DisplayLabel(), true, 0, 0);
  return static_cast<int>(fields.size());
}

WideString TfrmSingle::ReplaceInnerString(WideView xFieldName, WideView xFieldValue, plat::dbui::TableView* xDBgrid) {
  if (!xDBgrid) return WideString(xFieldValue);
  const plat::dbui::GridColumn* column = xDBgrid->GetColumnByFieldName(xFieldName);
  const plat::dbui::EditProperties* props = column ? column->Properties() : nullptr;
  // A check box column and a column without properties keep the given text; the others get the
  // text their properties display, so the cell reads as the grid does.
  if (!props || dynamic_cast<const plat::dbui::CheckBoxProperties*>(props)) return WideString(xFieldValue);
  // The grid draws from its dataset's current record, which is the one
  // being written even while the controls are off.
  auto* controller = dynamic_cast<const plat::dbui::DBDataController*>(&xDBgrid->DataController());
  const DataSet* shown = controller && controller->DataSet() ? controller->DataSet() : MainDataSet();
  const Field* field = shown ? shown->FindField(xFieldName) : nullptr;
  const plat::Variant value = field ? field->Value() : plat::Variant(WideString(xFieldValue));
  return props->DisplayText(value, WideString(xFieldValue));
}

void TfrmSingle::FastExcelPutFieldDataToExcel(DataSet* xDataSet, int xRow, int xColumn,
                                              plat::dbui::TableView* xDBGrid) {
  if (!xDataSet) return;
  const std::vector<Field*> fields = ExportedFields(FSaveExcelForm, *xDataSet);
  TdmRadical* dm = FDM;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    Field& f = *fields[i];
    const int col = xColumn + static_cast<int>(i);
    try {
      if (IsNumber(f) && f.EditMask().empty()) {
        // A null number is written as 0, not as an empty cell.
        const WideString text = f.IsNull() ? WideString() : f.Text();
        PutFastExcelExtAt(xRow, col, true, plat::StrToFloat(text.empty() ? WideString(u"0") : text), 0, false);
        continue;
      }
      // For a field with content whose mask is one of the data module's, the displayed text is
      // written, and only the date mask makes a date cell. Any other mask, or a blank value, falls
      // through to the general path below, where even a numeric field is no longer written as a
      // number.
      if (dm && !f.EditMask().empty() && !plat::Trim(f.AsWideString()).empty()) {
        const WideString mask = f.EditMask();
        const bool date = mask == dm->DateFieldEditMask();
        if (date || mask == dm->TimeFieldEditMask() || mask == dm->DayFieldEditMask() ||
            mask == dm->MonthFieldEditMask() || mask == dm->PercentFieldEditMask() || mask == dm->MDFieldEditMask() ||
            mask == dm->YMFieldEditMask() || mask == dm->YearFieldEditMask() || mask == dm->SecondFieldEditMask() ||
            mask == dm->MinSecFieldEditMask()) {
          const WideString text = ReplaceInnerString(f.FieldName(), f.Text(), xDBGrid);
          if (date)
            PutFastExcelDateAt(xRow, col, text, true);
          else
            PutFastExcelStrAt(xRow, col, text, true, 0, 0);
          continue;
        }
      }
      WideString value = f.AsWideString();
      if (value.empty()) value = f.Text();
      // The conversion comes before the "=" test, so that the text which goes into the cell is the
      // one tested: "=A1" becomes "'=A1".
      value = ReplaceInnerString(f.FieldName(), value, xDBGrid);
      // A leading "=" would be read as a formula.
      if (!value.empty() && value[0] == u'=') value = u"'" + value;
      // A field whose text handler is the data module's date handler becomes a date cell even
      // without the date mask.
      if (dm && f.OnGetText == plat::data::FieldGetTextEvent::Bind<&TdmRadical::DateFieldGetText>(dm))
        PutFastExcelDateAt(xRow, col, value, true);
      else
        PutFastExcelStrAt(xRow, col, value, true, 0, 0);
    } catch (const std::exception&) {
      // The cell stays empty; the next field keeps its own column.
    }
  }
}

void TfrmSingle::FastExcelOtherDataToExcel(DataSet* xDataSet, int xRow, int xColumn) {
  if (!xDataSet || !xDataSet->Active() || xDataSet->RecordCount() == 0) return;
  if (!FStatusForm) FStatusForm = plat::Create<TfrmStatus>(this);
  FStatusForm->StatusStart(
      u"", FLanguage == u"CHT" ? WideView(u"匯出其他資料至 EXCEL....") : WideView(u"Convert other data to EXCEL...."),
      xDataSet->RecordCount(), 0);
  plat::data::ControlsOff off(xDataSet);
  xDataSet->First();
  // Captions go into xRow and the first record into the row below, as row is raised before each
  // write. FastExportToExcel passes 3, which puts a detail's captions beside the master's and its
  // records from row 4 on. From xRow 4 upwards the captions are left out, but the records still
  // begin at xRow + 1.
  if (xRow < 4) {
    const int n = FastExcelPutFieldNameToExcel(xDataSet, xRow, xColumn, true);
    if (n > 0) FastExcelDrawBorder({xRow, xColumn}, {xRow, xColumn + n - 1}, 4, 4, 3);
  }
  int row = xRow;
  while (!xDataSet->Eof()) {
    FStatusForm->StatusProcess();
    // No grid is passed, so ReplaceInnerString hands each text back unchanged.
    FastExcelPutFieldDataToExcel(xDataSet, ++row, xColumn, nullptr);
    xDataSet->Next();
  }
  FStatusForm->StatusEnd();
}

// ---- The export -----------------------------------------------------------------------------

bool TfrmSingle::ExportToExcel(bool xBodyCall) {
  // This system drives no spreadsheet program: the library is the one writer.
  if (FastExcelLoad()) return FastExportToExcel(xBodyCall);
  if (FBrain) FBrain->ZqMessage(c_sNoSpreadsheetKind, c_sNoSpreadsheetCode, {}, 950);
  return false;
}

// False also ends a browse export whose book was saved, so it does not by itself mean failure.
// True comes from the export of a single record, and from a main data set without a visible field.
// With xBodyCall outside the browse page, the book is left open and unsaved when this returns.
bool TfrmSingle::FastExportToExcel(bool xBodyCall) {
  ClientDataSet* main = MainDataSet();
  if (!main || !main->Active()) return false;
  // The field order has to be settled before DoLoadExcelSetting fills the choice list, since
  // ExcludedByChoice matches entries by field index.
  SetFieldSortbyGridColumn();
  const bool cht = FLanguage == u"CHT";
  auto text = [&](WideView id, WideView chinese) { return cht ? WideString(chinese) : ClassMessage(id, chinese); };
  auto error = [&](const WideString& message) {
    ZqCodeMessageDlg(message, plat::ui::mtError, {plat::ui::mbOK});
    return false;
  };
  // On the browse page the records of the list go out, elsewhere just the current one. The page
  // also chooses "_1" or "_2" for the proposed file name, so the two kinds of export do not share
  // a default.
  const bool browse = pgHead && tbsBrowse && pgHead->ActivePage() == tbsBrowse;

  const WideString folder = plat::os::IncludeTrailingBackslash(GetWorkFolder()) + u"C_DATA\\";
  try {
    if (!plat::os::DirectoryExists(folder)) plat::os::ForceDirectories(folder);
    if (!FSaveExcelForm) FSaveExcelForm = plat::Create<TfrmQueryDF>(this);
    FSaveExcelForm->FExcelType = etExcel;
    FSaveExcelForm->FExcelVer = u"Excel.Application.15";
    DoLoadExcelSetting(xBodyCall, FSaveExcelForm->FFieldsData);
    FSaveExcelForm->SetCaption(Caption());
    FSaveExcelForm->Initialize(folder, GetProgramID() + (browse ? u"_1" : u"_2") + u".XLS");
  } catch (const std::exception&) {
    return error(text(u"I00028", kPathFailed) + folder);
  }
  FSaveExcelForm->FInBrowse = browse;
  if (FSaveExcelForm->ShowModal() != plat::ui::mrOk) return false;
  FBookName = FSaveExcelForm->FFileName;
  FFileFormat = FSaveExcelForm->FFileFormat;
  // The choice is stored before the export starts, so a later failure there does not lose it.
  if (FSaveExcelForm->FSave) SaveExcelField();

  if (FTansAll == 1) {
    if (browse) main->First();
    plat::data::ControlsOff off(main);
    // Fetches the remaining records before StatusStart is given the record count. The break is
    // needed because a packet that brings nothing while MoreRowsAvailable stays true would keep
    // the loop going forever.
    for (int count = main->RecordCount(); main->MoreRowsAvailable();) {
      main->GetNextPacket();
      if (main->RecordCount() == count) break;
      count = main->RecordCount();
    }
  }

  if (!FStatusForm) FStatusForm = plat::Create<TfrmStatus>(this);
  FStatusForm->StatusStart(
      u"", cht ? WideView(u"匯出單頭資料到 EXCEL ...") : WideView(u"Transfer master's data to Excel ..."),
      browse ? main->RecordCount() : 1, 0);
  auto endStatus = plat::ScopeExit([this] { FStatusForm->StatusEnd(); });
  const bool closing = browse || !xBodyCall;
  // Declared before FastExcelInit, so it also runs after a failed start. Scope objects end in
  // reverse order: the controls come back on, then the library is closed, then the status window
  // ends.
  auto destroy = plat::ScopeExit([closing] {
    if (closing) FastExcelDestroy(plat::VarArrayOf({plat::Variant(u"")}));
  });

  bool initialised = false;
  try {
    initialised = FastExcelInit(plat::VarArrayOf({plat::Variant(DateFormat(FDM->DateType(), FDM->DateSign()))}));
  } catch (const std::exception&) {
    initialised = false;
  }
  if (!initialised) return error(ConvertUIString(kOpenFailed));

  plat::data::ControlsOff off(main);
  bool anyVisible = false;
  for (int i = 0; i < main->FieldCount() && !anyVisible; ++i) anyVisible = main->Fields(i)->Visible();
  if (!anyVisible) return true;
  if (!FastExcelNewSheet(u"I00030", kHeadSheet)) return false;
  FAutoSave = true;

  // The sheet has the form caption in row 1, the field captions in row 3 and the records from row
  // 4 on.
  PutFastExcelStrAt(1, 5, FBrain ? FBrain->GetFormCaption() : Caption(), true, 0, 0);
  const int n = FastExcelPutFieldNameToExcel(main, 3, 1, true);
  if (n > 0) FastExcelDrawBorder({3, 1}, {3, n}, 4, 4, 3);

  if (browse) {
    main->First();
    // The count is taken before the loop because reading on may bring in further records. Unless
    // all were asked for, the export stops at those held at the start: with 200 held, rows 4 to
    // 203 are filled.
    const int held = main->RecordCount();
    const int limit = RowLimit(FFileFormat);
    int row = 4;
    for (int written = 0; !main->Eof(); ++written, ++row, main->Next()) {
      if (FTansAll != 1 && written >= held) break;
      // With a limit of 16384, rows 4 to 16384 take 16381 records. The next one brings the
      // message; what is written stays, and the book is still saved.
      if (row > limit) {
        const WideString count = plat::IntToStr(limit);
        ZqCodeMessageDlg(cht ? u"已超過Excel限制筆數:" + count + u"，剩餘資料不再轉出!"
                             : u"Over Excel limit number:" + count + u",then surplus material no longer exits!",
                         plat::ui::mtConfirmation, {plat::ui::mbOK});
        break;
      }
      FStatusForm->StatusProcess();
      FastExcelPutFieldDataToExcel(main, row, 1, gdHeadDBTableView1);
    }
  } else {
    FStatusForm->StatusProcess();
    FastExcelPutFieldDataToExcel(main, 4, 1, gdHeadDBTableView1);
    if (FSaveExcelForm->FPutHand && FDM) {
      int width = 0;
      for (int i = 0; i < main->FieldCount(); ++i) {
        const Field* nested = main->Fields(i);
        // A detail is found through its nested data set field: the client data set in FDM whose
        // DataSetField is that very object. With xBodyCall, cdsMainqryBody is left out.
        if (nested->DataType() != plat::data::ftDataSet) continue;
        if (xBodyCall && nested->Name() == u"cdsMainqryBody") continue;
        for (Component* c : FDM->ComponentList()) {
          auto* detail = dynamic_cast<ClientDataSet*>(c);
          if (!detail || static_cast<const Field*>(detail->DataSetField()) != nested) continue;
          // Details stand side by side to the right of the master's columns. With 10 master
          // columns and a first detail of 4, they start at columns 11 and 15; an empty detail
          // still takes up its width.
          FastExcelOtherDataToExcel(detail, 3, n + width + 1);
          width += FastExcelPutFieldNameToExcel(detail, 3, 1, false);
        }
      }
    }
  }

  if (closing && !FastExcelSaveBook()) return false;
  return !browse;
}

bool TfrmSingle::FastExcelNewSheet(WideView xMessageId, WideView xName) {
  const WideString name = FLanguage == u"CHT" ? WideString(xName) : ClassMessage(xMessageId, xName);
  if (FastExcelNewBook(plat::VarArrayOf({plat::Variant(name)}))) return true;
  ZqCodeMessageDlg(FLanguage == u"CHT" ? WideString(kSaveFailed) : ClassMessage(u"I00031", kSaveFailed),
                   plat::ui::mtError, {plat::ui::mbOK});
  return false;
}

bool TfrmSingle::FastExcelSaveBook() {
  const bool cht = FLanguage == u"CHT";
  const plat::Variant written = FastExcelSaveToFileName(plat::VarArrayOf({plat::Variant(FBookName)}));
  // The library may write another extension than asked: open what it wrote.
  if (!written.IsString()) {
    ZqCodeMessageDlg(cht ? WideString(kSaveFailed) : ClassMessage(u"I00031", kSaveFailed), plat::ui::mtError,
                     {plat::ui::mbOK});
    return false;
  }
  FBookName = written.ToString();
  if (FAutoSave && ZqCodeMessageDlg(cht ? WideString(kViewBook) : ClassMessage(u"I00032", kViewBook),
                                    plat::ui::mtInformation, {plat::ui::mbYes, plat::ui::mbNo}) == plat::ui::mrYes)
    plat::winsys::ShellExecute(Handle(), u"open", FBookName, u"", u"", plat::winsys::SW_SHOWNORMAL);
  return true;
}

void TfrmSingle::btnDataToExcelClick(Component* Sender) {
  FTansAll = Sender && Sender->Name() == u"muTransAll" ? 1 : 0;
  // FastExportToExcel reads FTansAll from the window, so it is cleared on an exception as well;
  // otherwise the next export started elsewhere would fetch every record.
  auto reset = plat::ScopeExit([this] { FTansAll = 0; });
  if (FastExcelLoad())
    FastExportToExcel(false);
  else
    ExportToExcel(false);
}

namespace {

// The host's task queue learns of a long export; a task object without
// those methods, or none, must not stop the export.
void TellTaskQueue(TBrokers* brain, WideView method) {
  if (!brain || !plat::com::IsAutomationObject(brain->WorkManager())) return;
  try {
    plat::com::OleCall(brain->WorkManager(), method);
  } catch (const std::exception&) {
  }
}

// The export held in the host's task queue, for every matching record when
// transAll is 1.
void ExportHeld(TfrmSingle& form, int transAll) {
  form.FTansAll = transAll;
  auto reset = plat::ScopeExit([&form] { form.FTansAll = 0; });
  TellTaskQueue(form.FBrain, u"Queuerecheckin");
  // Runs when the export throws as well, so the queue is told of the end of an export it was told
  // had begun.
  auto checkout = plat::ScopeExit([&form] { TellTaskQueue(form.FBrain, u"Queuerecheckout"); });
  form.FastExportToExcel(false);
}

}  // namespace

void TfrmSingle::btnData2ExcelClick(Component*) { ExportHeld(*this, 0); }

void TfrmSingle::btnTransAllClick(Component*) { ExportHeld(*this, 1); }

WideString TfrmSingle::GetExcelCurVer() {
  // A missing key and a registry error both give an empty string, so callers must allow for an
  // unknown version.
  try {
    plat::os::Registry registry(plat::os::RegistryRoot::LocalMachine);
    if (!registry.OpenKeyReadOnly(u"SOFTWARE\\Classes\\Excel.Application\\CurVer")) return WideString();
    return registry.ReadString(u"");
  } catch (const std::exception&) {
    return WideString();
  }
}

// ---- The stored field choice ----------------------------------------------------------------

bool TfrmSingle::SetExcelData2DB(plat::StringList& xDataList) {
  if (!FSaveExcelForm) return false;
  const plat::Variant list = FSaveExcelForm->FFieldsData;
  if (!list.IsArray() || !list[0].IsArray()) return false;
  auto add = [&xDataList](WideView section, const plat::Variant& part) {
    // A section line holds the tag and the part's own text; the lines after it name the fields
    // marked "N". With QTY marked, "QTY" stands on its own line below "[cdsMain]"; fields that are
    // exported are not listed.
    xDataList.Add(u"[" + WideString(section) + u"]" + plat::VarToStr(part[0]));
    for (int k = 1; k <= plat::VarArrayHighBound(part, 1); ++k) {
      const plat::Variant entry = part[k];
      if (entry.IsArray() && plat::VarToStr(entry[3]) == u"N") xDataList.Add(plat::VarToStr(entry[0]));
    }
  };
  add(u"cdsMain", list[0]);
  if (plat::VarArrayHighBound(list, 1) >= 1 && list[1].IsArray()) add(u"cdsBody1", list[1]);
  return true;
}

void TfrmSingle::SaveExcelField() {
  if (!FBrain) return;
  TBrokers& brain = *FBrain;
  plat::StringList lines;
  const bool built = SetExcelData2DB(lines);
  plat::Variant row;
  const bool exists = admtb::SettingsRow(brain, brain.UserID(), brain.ProgramID(), FLanguage, row);
  if (!built || lines.Count() == 0) return;

  WideString choice = lines.Text();
  admtb::Statement statement;
  if (exists) {
    // A choice made without body data keeps the body choice stored before.
    const WideString stored = admtb::Column(row, 6);
    constexpr WideView kBody = u"[cdsBody1]";
    if (choice.find(kBody) == WideString::npos) {
      // Copies from the stored body tag to the next such tag or the end. A stored
      // "[cdsMain]A[cdsBody1]B" and a new "[cdsMain]C" give "[cdsMain]C[cdsBody1]B".
      const std::size_t at = stored.find(kBody);
      if (at != WideString::npos) {
        const std::size_t from = at + kBody.size();
        const std::size_t next = stored.find(kBody, from);
        choice += WideString(kBody) + stored.substr(from, next == WideString::npos ? WideString::npos : next - from);
      }
    }
    // The values follow the order in which the parameters appear in the text, so those of the
    // WHERE clause come last. NextFlag derives the new FLAG from the stored row.
    statement = {
        u"UPDATE $$ADMTB SET MODIFIER = :MODIFIER, MODI_DATE = :MODI_DATE, FLAG = :FLAG, MODI_TIME = "
        u":MODI_TIME, TB007 = :TB007 WHERE TB001 = :TB001 AND TB002 = :TB002 AND TB004 = :TB004",
        {plat::Variant(brain.UserID()), plat::Variant(admtb::Today()),
         plat::Variant(admtb::NextFlag(plat::VarArrayItem(row, 0))), plat::Variant(admtb::NowTime()),
         plat::Variant(choice), plat::Variant(brain.UserID()), plat::Variant(brain.ProgramID()),
         plat::Variant(FLanguage)}};
  } else {
    // FLAG is the literal 1 in a new row, so nine values serve ten columns; a column added here
    // needs its value at the same position.
    statement = {
        u"INSERT INTO $$ADMTB (COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, CREATE_TIME, TB001, TB002, "
        u"TB004, TB007) VALUES (:COMPANY, :CREATOR, :USR_GROUP, :CREATE_DATE, 1, :CREATE_TIME, :TB001, "
        u":TB002, :TB004, :TB007)",
        {plat::Variant(brain.CompanyID()), plat::Variant(brain.UserID()), plat::Variant(brain.UserGroup()),
         plat::Variant(admtb::Today()), plat::Variant(admtb::NowTime()), plat::Variant(brain.UserID()),
         plat::Variant(brain.ProgramID()), plat::Variant(FLanguage), plat::Variant(choice)}};
  }
  try {
    admtb::RunStatements(brain, {statement});
  } catch (const std::exception& e) {
    // The export goes on, but the user must not believe the choice kept.
    WriteAlertLog(brain.ProgramID(), u"SaveExcelField: " + plat::ExceptionMessage(e), u"D");
    brain.ZqMessage(u"E", u"000008", {}, 950);
  }
}
