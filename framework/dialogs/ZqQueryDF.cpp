/*
 * Collects the target file, its format and the fields to export, and keeps the dialog open until
 * the choice can be used. Initialize rebuilds the format list, the path and both grids from what
 * the window has set, and FormShow then adjusts tabs and boxes to FInBrowse, which may be set
 * after Initialize. Clicks in a grid go back into FFieldsData at once, with FMapinField leading
 * from a grid row to its entry. An OK passes two stages: btnOKClick can take the modal result
 * back, and FormCloseQuery, which acts while that result is still mrOk, fills FFileName and
 * FFileFormat and asks before an existing file is replaced.
 */
#include "framework/dialogs/ZqQueryDF.h"

#include <iterator>

#include "platform/core/Locale.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/os/Paths.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/MessageCodes.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::StringGrid;

// The function-local static registers the class once, on the first call; the base's class info is
// fetched first because the builder takes it as an argument.
const plat::ClassInfo& TfrmQueryDF::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TfrmQueryDF>(u"TfrmQueryDF", TfrmZqDialog::StaticClass()).Register();
  return info;
}

namespace {

// Columns of a field grid.
constexpr int kNumberCol = 0;
constexpr int kNameCol = 1;
constexpr int kLabelCol = 2;
constexpr int kExportCol = 3;
constexpr int kColWidths[] = {40, 80, 160, 40};

// Items of ccb01, the grid words.
constexpr int kWordNumber = 0;
constexpr int kWordLabel = 1;
constexpr int kWordShown = 2;
constexpr int kWordYes = 3;
constexpr int kWordNo = 4;
// The word numbers are positions in the list of ccb01, so reordering that list changes titles and
// yes/no texts alike. Position 5 is not used here.
constexpr int kWordName = 6;

// Items of cboFileFormat2, the format texts.
constexpr int kFormatXls = 0;
constexpr int kFormatXlsx = 1;
constexpr int kFormatNoExcel = 2;
constexpr int kFormatOpenOffice = 3;

// Versions of Excel that write the 2007 workbook.
constexpr char16_t kXlsxVersions[] = u"Excel.Application.12;Excel.Application.14;Excel.Application.15";

constexpr int kFileFormatXls = 39;
constexpr int kFileFormatXlsx = 51;

// A part of the field list is [flag, entries..., unassigned].
bool IsPart(const Variant& part) { return plat::VarIsArray(part); }
WideString PartFlag(const Variant& part) { return plat::VarToStr(plat::VarArrayItem(part, 0)); }

// A name the file system refuses, or one with square brackets, which a
// workbook reference cannot hold.
bool AcceptableFileName(WideView name) {
  static constexpr WideView kRefused = u"/\\:*?\"<>[]|";
  // One refused character anywhere is enough: "sales[1].XLS" fails on its bracket. An empty name
  // contains none and passes, so emptiness has to be tested elsewhere.
  return name.find_first_of(kRefused) == WideView::npos;
}

}  // namespace

// ---- Start-up ----------------------------------------------------------------------------

void TfrmQueryDF::SetupWindow() {
  if (FLanguage != u"CHT" || plat::Locale().ansiCodePage != 950) {
    // The class list is built when it is still empty, and before the next line, which hands it to
    // the dictionary look-up.
    if (AllClassName().empty()) BuildClassList(TZqForm::StaticClass());
    if (DDCenter) DDCenter->SetDDObject(LookupLanguage(), u"CLASS", AllClassName(), 0, nullptr, this);
  }
  // Both limits matter: a grid with fewer columns is not addressed past its end, and one with more
  // keeps its own widths from the fifth column on.
  for (StringGrid* grid : {grdHead, grdBody})
    for (int col = 0; col < grid->ColCount() && col < static_cast<int>(std::size(kColWidths)); ++col)
      grid->SetColWidths(col, kColWidths[col]);
  // A caller that wants this mode must set it after the set-up has run and before Initialize,
  // which reads it.
  FMDFMode = false;
}

StringGrid* TfrmQueryDF::PartGrid(TFieldPart part) const { return part == fpHead ? grdHead : grdBody; }

plat::ui::CheckBox* TfrmQueryDF::PartDetailBox(TFieldPart part) const {
  return part == fpHead ? ckbPutHand : ckbPutFoot;
}

// An index past the end of the list gives an empty text instead of reading outside it.
WideString TfrmQueryDF::GridWord(int index) const {
  const plat::StringList& words = ccb01->Items();
  return index < static_cast<int>(words.Count()) ? words[static_cast<std::size_t>(index)] : WideString();
}

// ---- Initialize ------------------------------------------------------------------------

void TfrmQueryDF::ReadOwnerKind() {
  if (!Owner()) return;
  const WideString& name = Owner()->ClassName();
  // Both positions count from the end of "Tfrm": index 7 of a 10-character name is the fourth
  // character of a six-character ID, index 8 of an 11-character name the fifth of seven. Other
  // lengths, and letters other than Q and I, leave FOwnerIsQuery as it was.
  WideString letter;
  if (name.size() == 10) letter = plat::UpperCase(name.substr(7, 1));
  if (name.size() == 11) letter = plat::UpperCase(name.substr(8, 1));
  if (letter == u"Q") FOwnerIsQuery = true;
  if (letter == u"I") FOwnerIsQuery = false;
}

// The empty version must be tested before the search in kXlsxVersions, since an empty text is
// found in any text and would offer the 2007 format without an Excel. "Excel.Application.14" is
// found, so both formats are listed and the second is preselected; a version not in the list gets
// XLS alone.
void TfrmQueryDF::FillFormats() {
  plat::StringList& items = cboFileFormat->Items();
  const plat::StringList& texts = cboFileFormat2->Items();
  auto text = [&texts](int index) { return texts[static_cast<std::size_t>(index)]; };
  items.Clear();
  if (FExcelType == etOpenOffice) {
    items.Add(text(kFormatOpenOffice));
    cboFileFormat->SetItemIndex(0);
    cboFileFormat->SetEnabled(true);
    btnOK->SetEnabled(true);
  } else if (FExcelType == etExcel && FExcelVer.empty()) {
    items.Add(text(kFormatNoExcel));
    cboFileFormat->SetItemIndex(0);
    cboFileFormat->SetEnabled(false);
    btnOK->SetEnabled(false);
  } else if (FExcelType == etExcel && WideView(kXlsxVersions).find(FExcelVer) != WideView::npos) {
    items.Add(text(kFormatXls));
    items.Add(text(kFormatXlsx));
    cboFileFormat->SetItemIndex(1);
  } else if (FExcelType == etExcel) {
    items.Add(text(kFormatXls));
    cboFileFormat->SetItemIndex(0);
  }
}

// Leaves the title row and one blank row. The map keeps a single placeholder for the title row, so
// that data row r can be looked up as map[r] without an offset.
void TfrmQueryDF::ClearGrid(TFieldPart part) {
  StringGrid* grid = PartGrid(part);
  grid->SetRowCount(2);
  grid->SetFixedRows(1);
  for (int col = 0; col < grid->ColCount(); ++col) grid->SetCells(col, 1, u"");
  FMapinField[part].assign(1, 0);
}

// Entries not marked as shown get no row, but they stay in FFieldsData; the map therefore records
// which entry each row stands for.
void TfrmQueryDF::FillGrid(TFieldPart part, const Variant& entries) {
  StringGrid* grid = PartGrid(part);
  const WideString yes = GridWord(kWordYes);
  const WideString no = GridWord(kWordNo);
  grid->SetCells(kNumberCol, 0, GridWord(kWordNumber));
  grid->SetCells(kNameCol, 0, GridWord(kWordName));
  grid->SetCells(kLabelCol, 0, GridWord(kWordLabel));
  grid->SetCells(kExportCol, 0, GridWord(kWordShown));

  // The high bound counts the flag at 0 and the unassigned last element, so for n entries it is n
  // + 1, which is also the title row plus n rows. With five entries the bound is 6 and d runs from
  // 1 to 5.
  const int high = plat::VarArrayHighBound(entries, 1);
  grid->SetRowCount(high);
  std::vector<int>& map = FMapinField[part];
  map.assign(1, 0);
  int skipped = 0;
  for (int d = 1; d <= high - 1; ++d) {
    const Variant entry = plat::VarArrayItem(entries, d);
    if (!plat::VarArrayItem(entry, 2).ToBool()) {
      ++skipped;
      continue;
    }
    // Rows close up over skipped entries: if entry 2 of five is not shown, entry 3 goes to row 2
    // and the map ends as 0, 1, 3, 4, 5.
    const int r = d - skipped;
    grid->SetCells(kNumberCol, r, plat::IntToStr(r));
    grid->SetCells(kNameCol, r, plat::VarToStr(plat::VarArrayItem(entry, 0)));
    grid->SetCells(kLabelCol, r, plat::VarToStr(plat::VarArrayItem(entry, 1)));
    grid->SetCells(kExportCol, r, plat::VarToStr(plat::VarArrayItem(entry, 3)) == u"Y" ? yes : no);
    map.push_back(d);
  }
  // Cuts off the rows reserved for skipped entries; in that example 6 rows become 5.
  grid->SetRowCount(grid->RowCount() - skipped);

  const WideString flag = PartFlag(entries);
  plat::ui::CheckBox* box = PartDetailBox(part);
  // Flag "0" hides the box and also leaves it unticked, so the option taken from it below is false
  // for a part without a detail level.
  box->SetVisible(flag != u"0");
  box->SetChecked(flag == u"2");
  (part == fpHead ? FPutHand : FPutFoot) = box->Checked();
}

void TfrmQueryDF::Initialize(WideView xFilePath, WideView xFileName) {
  ReadOwnerKind();
  FillFormats();

  FDefaultPath = WideString(xFilePath);
  FDefaultName = WideString(xFileName);
  edPath->SetText(FDefaultPath + FDefaultName);
  btnPath->SetLeft(edPath->Left() + edPath->Width() + 2);
  btnPath->SetTop(edPath->Top());
  // Called directly, after FillFormats has selected an item and the path is set, so that the
  // extension fits the preselected format.
  cboFileFormatChange(cboFileFormat);

  // These are starting values; FillGrid replaces FPutHand or FPutFoot for a part it fills.
  FSave = FPutHand = FPutFoot = true;
  chkSave->SetChecked(true);

  const bool haveParts = plat::VarIsArray(FFieldsData);
  SetHeight(ScaleToDPI(haveParts ? 500 : 252));
  // The dialog is reused, so rows and map of the previous export must go even when a part is
  // absent this time.
  ClearGrid(fpHead);
  ClearGrid(fpBody);

  const Variant head = plat::VarArrayItem(FFieldsData, fpHead);
  if (haveParts && IsPart(head) && PartFlag(head) != u"N") {
    FillGrid(fpHead, head);
    qxrtbsht1->SetTabVisible(true);
    pgFields->SetActivePage(qxrtbsht1);
  } else {
    // The body page becomes the active one before the header tab is hidden, so the active page is
    // not the one being hidden.
    pgFields->SetActivePage(qxrtbsht2);
    qxrtbsht1->SetTabVisible(false);
  }

  const Variant body = plat::VarArrayItem(FFieldsData, fpBody);
  if (haveParts && IsPart(body)) {
    qxrtbsht2->SetTabVisible(true);
    FillGrid(fpBody, body);
  } else {
    qxrtbsht2->SetTabVisible(false);
  }

  // Comes last because it overrides the height chosen above for a dialog with field grids.
  if (FOwnerIsQuery || FMDFMode) {
    gbFields->SetVisible(false);
    SetHeight(ScaleToDPI(200));
  } else {
    gbFields->SetVisible(true);
  }
}

// ---- Showing ---------------------------------------------------------------------------

void TfrmQueryDF::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  FHaveHeadData = true;
  FHaveBodyData = true;
  if (FInBrowse) {
    // The browse export has no body, so the tab is hidden even if Initialize filled its grid, and
    // the window is told through FHaveBodyData.
    qxrtbsht2->SetTabVisible(false);
    ckbPutHand->SetVisible(false);
    FHaveBodyData = false;
    return;
  }
  const bool haveBody = IsPart(plat::VarArrayItem(FFieldsData, fpBody));
  qxrtbsht2->SetTabVisible(haveBody);
  if (!haveBody) FHaveBodyData = false;
  const Variant head = plat::VarArrayItem(FFieldsData, fpHead);
  ckbPutHand->SetVisible(IsPart(head) && PartFlag(head) != u"0");
}

// ---- Field choice ----------------------------------------------------------------------

void TfrmQueryDF::SetExported(TFieldPart part, int row, bool exported) {
  PartGrid(part)->SetCells(kExportCol, row, GridWord(exported ? kWordYes : kWordNo));
  const std::vector<int>& map = FMapinField[part];
  // Row 0 is the title, and a row beyond the map has no entry behind it, so there is nothing to
  // write back.
  if (row < 1 || row >= static_cast<int>(map.size())) return;
  if (!IsPart(plat::VarArrayItem(FFieldsData, part))) return;
  // A reference, not a copy: the "Y" or "N" must land in FFieldsData itself, which the window
  // reads after the OK. The map is needed here because row 2 may stand for entry 3.
  Variant& entry = FFieldsData[part][map[static_cast<std::size_t>(row)]];
  if (plat::VarIsArray(entry)) entry[3] = Variant(exported ? u"Y" : u"N");
}

void TfrmQueryDF::SetAllExported(TFieldPart part, bool exported) {
  StringGrid* grid = PartGrid(part);
  for (int row = grid->FixedRows(); row < grid->RowCount(); ++row) SetExported(part, row, exported);
}

// Works on the current row whichever column was pressed. A row whose text is neither of the two
// words, such as a blank one, is left alone.
void TfrmQueryDF::ToggleCurrentRow(TFieldPart part) {
  StringGrid* grid = PartGrid(part);
  const int row = grid->Row();
  const WideString text = grid->Cells(kExportCol, row);
  if (text == GridWord(kWordNo))
    SetExported(part, row, true);
  else if (text == GridWord(kWordYes))
    SetExported(part, row, false);
}

bool TfrmQueryDF::AnyExported(TFieldPart part) const {
  const StringGrid* grid = PartGrid(part);
  const WideString yes = GridWord(kWordYes);
  for (int row = grid->FixedRows(); row < grid->RowCount(); ++row)
    if (grid->Cells(kExportCol, row) == yes) return true;
  return false;
}

TCheckPicture TfrmQueryDF::CellPicture(const StringGrid& grid, int ACol, int ARow) const {
  if (ACol != kExportCol || ARow < grid.FixedRows()) return TCheckPicture::None;
  const WideString& text = grid.Cells(ACol, ARow);
  if (text == GridWord(kWordYes)) return TCheckPicture::TickedBox;
  if (text == GridWord(kWordNo)) return TCheckPicture::EmptyBox;
  return TCheckPicture::None;
}

// The grid reports a press on one of its cells through OnClick, once the
// pressed cell is the current one.
void TfrmQueryDF::grdHeadMouseDown(Component* Sender) { ToggleCurrentRow(fpHead); }
void TfrmQueryDF::grdBodyMouseDown(Component* Sender) { ToggleCurrentRow(fpBody); }

void TfrmQueryDF::btnAll_MainClick(Component* Sender) { SetAllExported(fpHead, true); }
void TfrmQueryDF::btnClear_MainClick(Component* Sender) { SetAllExported(fpHead, false); }
void TfrmQueryDF::btnAll_BodyClick(Component* Sender) { SetAllExported(fpBody, true); }
void TfrmQueryDF::btnClear_BodyClick(Component* Sender) { SetAllExported(fpBody, false); }

// Keeps the part's flag and the caller's option, FPutHand or FPutFoot, in step. A part flagged "0"
// has no detail level, and its flag must not turn into "1" or "2".
void TfrmQueryDF::DetailBoxClicked(TFieldPart part, bool& option) {
  const Variant fields = plat::VarArrayItem(FFieldsData, part);
  if (!IsPart(fields) || PartFlag(fields) == u"0") return;
  const bool checked = PartDetailBox(part)->Checked();
  FFieldsData[part][0] = Variant(checked ? u"2" : u"1");
  option = checked;
}

void TfrmQueryDF::ckbPutHandClick(Component* Sender) { DetailBoxClicked(fpHead, FPutHand); }
void TfrmQueryDF::ckbPutFootClick(Component* Sender) { DetailBoxClicked(fpBody, FPutFoot); }
void TfrmQueryDF::chkSaveClick(Component* Sender) { FSave = chkSave->Checked(); }

// ---- File ------------------------------------------------------------------------------

void TfrmQueryDF::cboFileFormatChange(Component* Sender) {
  // The position decides, not the text: item 0 is XLS for Excel and for OpenOffice alike, item 1
  // exists just when XLSX is offered. With nothing selected the path stays as it is.
  const int item = cboFileFormat->ItemIndex();
  if (item == 0) edPath->SetText(plat::os::ChangeFileExt(edPath->Text(), u".XLS"));
  if (item == 1) edPath->SetText(plat::os::ChangeFileExt(edPath->Text(), u".XLSX"));
}

void TfrmQueryDF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmZqDialog::OpenF2Window(Key, ActiveCtrl);
  if (ActiveCtrl != edPath) return;
  // The file name is taken before the path is replaced, so choosing D:\new for C:\old\sales.XLS
  // gives D:\new\sales.XLS. An empty folder result changes nothing.
  const WideString name = plat::os::ExtractFileName(edPath->Text());
  const WideString folder = SelectFolder(0, u"File");
  if (folder.empty()) return;
  edPath->SetText(plat::os::IncludeTrailingBackslash(folder) + (name.empty() ? FDefaultName : name));
}

// ---- OK --------------------------------------------------------------------------------

void TfrmQueryDF::RefuseOK(WideView code) {
  SetActiveControl(nullptr);
  // The button has already set the modal result; a refused choice must not
  // close the dialog, or the window would export it as it stands.
  SetModalResult(plat::ui::mrNone);
  // Without a Brain the refusal is silent, but the modal result has already been cleared.
  if (Brain) Brain->ZqMessage(u"E", code, {}, 950);
}

void TfrmQueryDF::btnOKClick(Component* Sender) {
  const WideString path = edPath->Text();
  const WideString folder = plat::os::ExtractFilePath(path);
  // A bare file name has no folder part and passes the folder test. A wholly empty path passes as
  // well and is stopped in FormCloseQuery.
  if ((!folder.empty() && !plat::os::DirectoryExists(folder)) || !AcceptableFileName(plat::os::ExtractFileName(path))) {
    RefuseOK(u"000040");
    return;
  }
  // An inquiry owner or FMDFMode hides the field grids, so there is no choice to check.
  if (FOwnerIsQuery || FMDFMode) return;
  // A header without a visible field has no sheet to choose from; asking
  // for a chosen header field there would refuse every export.
  if ((qxrtbsht1->TabVisible() && !AnyExported(fpHead)) || (qxrtbsht2->TabVisible() && !AnyExported(fpBody)))
    RefuseOK(u"100507");
}

void TfrmQueryDF::FormCloseQuery(Component* Sender, bool& CanClose) {
  // Closing without an OK needs no checks and leaves the result fields untouched.
  if (GetModalResult() != plat::ui::mrOk) return;
  // An OK given while the path still has the focus does not close the dialog.
  if (ActiveControl() == edPath) {
    CanClose = false;
    return;
  }
  FFileName = plat::Trim(edPath->Text());
  if (FExcelType == etOpenOffice) FFileFormat = kFileFormatXls;
  if (FExcelType == etExcel) FFileFormat = cboFileFormat->ItemIndex() == 1 ? kFileFormatXlsx : kFileFormatXls;
  if (FFileName.empty()) {
    if (Brain) Brain->ZqMessage(u"E", u"000003", {lbl01->Caption()}, 950);
    CanClose = false;
    return;
  }
  if (!plat::os::FileExists(FFileName)) return;
  // Replacing a workbook the user may still need is the user's call.
  const std::uint16_t answer =
      Brain ? Brain->ZqMessage(c_sOverwriteFileKind, c_sOverwriteFileCode, {FFileName}, 950) : plat::ui::mrNone;
  // Without a Brain the answer is mrNone, so an existing file is kept and the dialog stays open.
  if (answer != plat::ui::mrOk && answer != plat::ui::mrYes) {
    CanClose = false;
    return;
  }
  // Deleting comes after every refusal, so a dialog that stays open has not cost the user the old
  // file.
  plat::os::DeleteFile(FFileName);
}
