/*
 * Fills a string grid with one row per sign-off record and sizes the window to it. ShowOVInfo
 * drives the order: language first, then DisplayInfo, then the modal loop. A click stores the
 * picked cell in FSelectCell and FSelectRow, and the double-click handler reads its position from
 * there when it opens the comment in a memo. N1Click writes the same grid out as padded text, and
 * its padding is worked out from the column widths DisplayInfo has set.
 */
#include "framework/dialogs/FOVInfo.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/root/DeliverableOptions.h"
#include "platform/com/OleObject.h"
#include "platform/core/StringList.h"
#include "platform/object/ClassBuilder.h"
#include "platform/os/Codec.h"
#include "platform/os/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;

namespace {

// The column of the approver's comment, the one too long for its cell.
constexpr int kCommentCol = 11;
// The row number in column 0 plus the eleven values of a record.
constexpr int kTitleCount = 12;

// Counts the first dimension; both bounds are inclusive, so bounds 0 and 10 give 11. Anything that
// is not an array counts as 0, which makes the cell loop in DisplayInfo skip it.
int ElementCount(const Variant& v) {
  return plat::VarIsArray(v) ? plat::VarArrayHighBound(v, 1) - plat::VarArrayLowBound(v, 1) + 1 : 0;
}

}  // namespace

const plat::ClassInfo& TfrmOVInfo::StaticClass() {
  static const plat::ClassInfo& info = plat::ClassBuilder<TfrmOVInfo>(u"TfrmOVInfo", TZqForm::StaticClass()).Register();
  return info;
}

void TfrmOVInfo::BeforeSetupWindow() { FZqClass = zqLIBs; }

// The translator is wanted only when the titles are set to Translated and the interface runs in
// code page 936; otherwise no COM object is created.
void TfrmOVInfo::SetupWindow() {
  if (GetSignOffTitles() != SignOffTitles::Translated || UICodePage() != u"936") return;
  // Without the language service the window keeps its Traditional texts.
  try {
    SetTranslator(Variant(plat::com::CreateOleObject(u"TavishC.Class1")));
  } catch (const std::exception& e) {
    WriteAlertLog(u"FOVInfo", u"FOVInfo-FormCreate : " + plat::ExceptionMessage(e), u"D");
  }
}

// Array bounds are read rather than assumed, so a variant array may start at any index. A value
// that is no array leaves the headings and one blank data row.
void TfrmOVInfo::DisplayInfo(const Variant& xValue) {
  StringGrid1->SetRowCount(2);
  StringGrid1->SetFixedCols(1);
  StringGrid1->SetFixedRows(1);
  // Translated titles also start from memStrCaption; only the Simplified setting under code page
  // 936 takes the other memo.
  const bool simplified = UICodePage() == u"936" && GetSignOffTitles() == SignOffTitles::Simplified;
  const plat::StringList titles = (simplified ? memStrCaption_chs : memStrCaption)->Lines();
  // The loop reads up to titles[11], so a memo with fewer than twelve lines leaves the headings as
  // they are.
  if (titles.Count() > kTitleCount - 1)
    for (int c = 0; c < kTitleCount && c < StringGrid1->ColCount(); ++c)
      StringGrid1->SetCells(c, 0, titles[static_cast<std::size_t>(c)]);

  if (plat::VarIsArray(xValue)) {
    const int low = plat::VarArrayLowBound(xValue, 1);
    const int high = plat::VarArrayHighBound(xValue, 1);
    for (int k = low; k <= high; ++k) {
      StringGrid1->SetColWidths(0, 42);
      const Variant& element = xValue[k];
      // Row 0 holds the headings, so the first element goes to row 1 whatever the lower bound is.
      const int row = k - low + 1;
      // The placeholder after the last row has no row of its own.
      if (!element.IsEmptyOrNull() && row < StringGrid1->RowCount()) {
        StringGrid1->SetCells(0, row, plat::IntToStr(row));
        const int first = plat::VarIsArray(element) ? plat::VarArrayLowBound(element, 1) : 0;
        for (int j = 0; j < ElementCount(element) && j + 1 < StringGrid1->ColCount(); ++j) {
          const WideString text = plat::VarToStr(element[first + j]);
          StringGrid1->SetCells(j + 1, row, text);
          // Eleven pixels a character plus a margin of 20: ten characters ask for 130. A column
          // only ever grows here, so it ends up fitting its longest text.
          const int wanted = static_cast<int>(text.size()) * 11 + 20;
          if (StringGrid1->ColWidths(j + 1) < wanted) StringGrid1->SetColWidths(j + 1, wanted);
        }
      }
      // The grid starts with one data row and grows only while another real row follows. With
      // bounds 0 to 3 it grows at k = 0 and k = 1, giving four rows: the heading and three
      // records. Element 3 would be row 4, which the check above turns away.
      if (k + 1 < high) StringGrid1->SetRowCount(StringGrid1->RowCount() + 1);
    }
  }

  // All rows are taken to be as high as the heading. Five rows of 24 give 150 and a window height
  // of 220; on a screen 1080 high the first figure is capped at 910, so the window stays within
  // 980.
  const int rows = StringGrid1->RowHeights(0) * StringGrid1->RowCount() + 30;
  SetHeight(std::min(rows, plat::winsys::GetSystemMetrics(plat::winsys::SM_CYSCREEN) - 170) + 70);
  SetWidth(Width() + 10);
}

void TfrmOVInfo::StringGrid1SelectCell(Component* Sender, int ACol, int ARow, bool& CanSelect) {
  FSelectCell = ACol;
  FSelectRow = ARow;
}

// The grid tells of a cell the user picked by its click.
void TfrmOVInfo::StringGrid1Click(Component* Sender) {
  bool canSelect = true;
  StringGrid1SelectCell(Sender, StringGrid1->Col(), StringGrid1->Row(), canSelect);
}

// Works on the cell stored by the last click, not on a position of its own. The row check guards
// the read of the grid against a stored row that no longer exists.
void TfrmOVInfo::StringGrid1DblClick(Component* Sender) {
  if (FSelectCell != kCommentCol || FSelectRow >= StringGrid1->RowCount()) return;
  // The memo is owned by this window and goes with it when the handler returns.
  plat::Owned<plat::ui::Form> window(plat::Create<plat::ui::Form>(this));
  window->SetName(u"frmOVComment");
  window->SetCaption(Caption());
  window->SetPosition(plat::ui::poScreenCenter);
  window->SetBorderStyle(plat::ui::bsDialog);
  auto* memo = plat::Create<plat::ui::Memo>(window.get());
  memo->SetName(u"memComment");
  memo->SetParent(window.get());
  memo->SetAlign(plat::ui::alClient);
  memo->SetReadOnly(true);
  memo->SetScrollBars(plat::ui::ssBoth);
  plat::ui::Font font = memo->GetFont();
  font.name = IsChtLocale() && FLanguage == u"CHT" ? u"Noto Sans Mono" : u"Times New Roman";
  font.size = 11;
  memo->SetFont(font);
  plat::StringList lines;
  lines.Add(StringGrid1->Cells(kCommentCol, 0) + u":");
  lines.Add(StringGrid1->Cells(kCommentCol, FSelectRow));
  memo->SetLines(lines);
  window->ShowModal();
}

void TfrmOVInfo::N1Click(Component* Sender) {
  if (!SaveDialog1->Execute()) return;
  const WideString fileName = SaveDialog1->FileName();
  // A file that is there already is the user's: it is left alone.
  if (plat::os::FileExists(fileName)) return;
  WideString text;
  for (int r = 0; r < StringGrid1->RowCount(); ++r) {
    for (int c = 0; c < StringGrid1->ColCount(); ++c) {
      // Turns pixels back into characters, reversing the width formula of DisplayInfo. A column of
      // 130 gives 120 / 11, rounded to 11, plus 5: 16 places for a text of ten characters, which
      // keeps the columns apart.
      const int width = static_cast<int>(std::nearbyint((StringGrid1->ColWidths(c) - 10) / 11.0)) + 5;
      text += PadRightStr(StringGrid1->Cells(c, r), {width});
    }
    text += u"\r\n";
  }
  if (!plat::os::WriteFileBytes(fileName, plat::os::ToCodePage(text, 0))) {
    plat::ui::MessageRequest r;
    r.kind = plat::ui::mtError;
    r.buttons = plat::ui::MsgDlgButtons{plat::ui::mbOK};
    r.caption = u"Information";
    r.text = u"檔案儲存失敗 !";
    plat::ui::MessageDlg(std::move(r));
    return;
  }
  plat::winsys::ShellExecute(Handle(), u"open", fileName, u"", u"", plat::winsys::SW_SHOWNORMAL);
}

void ShowOVInfo(Component* AOwner, const Variant& xValue, WideView xLanguage) {
  plat::Owned<TfrmOVInfo> dlg(plat::Create<TfrmOVInfo>(AOwner));
  dlg->SetLanguage(xLanguage);
  dlg->DisplayInfo(xValue);
  dlg->ShowModal();
}
