/*
 * Shows a small modal grid of labels with one or two texts each and gives back the cell the user
 * picked. Each entry function makes a fresh dialog, which fills the grid, sizes the columns and
 * window to the contents, runs modally and frees itself before the text is returned. The pick is
 * taken from the grid while the dialog closes, so it is ready when the modal call ends. The
 * F2Array functions write it into a field, while the F2Metric functions just return it.
 */
#include "framework/root/FArray.h"

#include <algorithm>
#include <cmath>

#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;

namespace {

// Rounds half to even, as the system's Round does.
int RoundInt(double v) { return static_cast<int>(std::nearbyint(v)); }

// A value that is no array is a one-element array.
Variant AsArray(const Variant& v) { return plat::VarIsArray(v) ? v : plat::VarArrayOf({v}); }

// Element i of an array, "" beyond its bounds.
WideString At(const Variant& arr, int i) {
  // Lets a text array be shorter than the labels: the missing cells stay blank.
  if (i < plat::VarArrayLowBound(arr, 1) || i > plat::VarArrayHighBound(arr, 1)) return {};
  return plat::VarToStr(arr[i]);
}

// An array without elements has a high bound one below its low one, which gives 0.
int Count(const Variant& arr) { return plat::VarArrayHighBound(arr, 1) - plat::VarArrayLowBound(arr, 1) + 1; }

// The dialog on screen; the entry points make one at a time.
plat::ComponentRef<TfrmFArray>& Instance() {
  // The reference has to become empty when the dialog is freed, because the dialog frees itself
  // and NewInstance tests the reference afterwards.
  static plat::ComponentRef<TfrmFArray> instance;
  return instance;
}

TfrmFArray& NewInstance(plat::ui::Form* xForm) {
  // A dialog still alive is freed before the new one takes its place.
  if (Instance()) Instance()->Free();
  TfrmFArray* dlg = plat::Create<TfrmFArray>(xForm);
  Instance() = dlg;
  return *dlg;
}

void WritePick(TF2ArrayField& field, const WideString& pick) {
  // An empty pick may be a cancel or a blank cell; in both cases the field keeps its value.
  if (pick.empty()) return;
  if (field.IsNumberField())
    field.SetEditText(pick);
  else
    field.SetWideText(pick);
}

}  // namespace

const plat::ClassInfo& TfrmFArray::StaticClass() {
  static const plat::ClassInfo& info = plat::ClassBuilder<TfrmFArray>(u"TfrmFArray", TZqForm::StaticClass()).Register();
  return info;
}

void TfrmFArray::BeforeSetupWindow() { FZqClass = zqLIBs; }

// CharWidth reads this copy, so it must be set before the grid is filled.
void TfrmFArray::SetupWindow() { FLanguage = ZqFormCore::FLanguage; }

void TfrmFArray::FormClose(Component* Sender, plat::ui::CloseAction& Action) {
  // Takes the current cell, whichever column it is in. After a cancel FPick is not set, and
  // ShowList does not read it.
  if (GetModalResult() == plat::ui::mrOk) FPick = StringGrid1->Cells(StringGrid1->Col(), StringGrid1->Row());
}

double TfrmFArray::CharWidth() const {
  // These languages have wide characters, so the broader "W" is measured. The result is an
  // estimate per character, which the display methods multiply by the text length.
  if (FLanguage == u"CHT" || FLanguage == u"CHS") return StringGrid1->TextWidth(u"W") + 5.2;
  return StringGrid1->TextWidth(u"A") + 2.2;
}

void TfrmFArray::FitWindow(int columnsWidth) {
  // Read before SetWidth, as the button shift below needs the old width.
  const int before = Width();
  // The lower limit is applied first and the screen last, so the screen wins. Columns of 200 give
  // 245, raised to 300; on a screen 1024 wide the most is 974.
  const int width =
      std::min(std::max(300, columnsWidth + 45), plat::winsys::GetSystemMetrics(plat::winsys::SM_CXSCREEN) - 50);
  const int height = std::min(
      std::max(300, RoundInt((StringGrid1->RowHeights(0) + 4.4) * StringGrid1->RowCount()) + 25 + Panel2->Height()),
      plat::winsys::GetSystemMetrics(plat::winsys::SM_CYSCREEN) - 50);
  SetWidth(width);
  SetHeight(height);
  // The buttons move by half the growth and so keep their place relative to the middle: from 400
  // to 645 the shift is 122.5, rounded to the even 122.
  const int shift = RoundInt((width - before) / 2.0);
  btnOK->SetLeft(btnOK->Left() + shift);
  btnCancel->SetLeft(btnCancel->Left() + shift);
}

void TfrmFArray::Display(const Variant& xLabel, const Variant& xText) {
  const Variant labels = AsArray(xLabel);
  const Variant texts = AsArray(xText);
  const double charWidth = CharWidth();
  const int n = Count(labels);
  StringGrid1->SetColCount(2);
  // One row is kept even for an empty label array.
  StringGrid1->SetRowCount(std::max(1, n));
  StringGrid1->SetFixedRows(0);
  StringGrid1->SetFixedCols(0);
  int widths[2] = {0, 0};
  // The labels set the row count and the index for the texts too, so pairs are matched by index
  // and surplus texts are not shown.
  const int low = plat::VarArrayLowBound(labels, 1);
  for (int i = 0; i < n; ++i) {
    const WideString label = plat::Trim(At(labels, low + i));
    const WideString text = plat::Trim(At(texts, low + i));
    StringGrid1->SetCells(0, i, label);
    StringGrid1->SetCells(1, i, text);
    // With 11.2 per character, 12 characters give 134, and the column becomes 144 with the margin
    // of 10.
    widths[0] = std::max(widths[0], RoundInt(static_cast<double>(label.size()) * charWidth));
    widths[1] = std::max(widths[1], RoundInt(static_cast<double>(text.size()) * charWidth));
  }
  StringGrid1->SetColWidths(0, std::max(80, widths[0] + 10));
  StringGrid1->SetColWidths(1, std::max(80, widths[1] + 10));
  FitWindow(StringGrid1->ColWidths(0) + StringGrid1->ColWidths(1));
}

void TfrmFArray::Display2(const Variant& xTitle, const Variant& xLabel, const Variant& xText1, const Variant& xText2) {
  WideString titles[3];
  // With fewer than three titles, or none, the header row stays blank.
  if (plat::VarIsArray(xTitle) && Count(xTitle) >= 3) {
    const int low = plat::VarArrayLowBound(xTitle, 1);
    for (int c = 0; c < 3; ++c) titles[c] = plat::VarToStr(xTitle[low + c]);
  }
  const Variant labels = AsArray(xLabel);
  const Variant texts1 = AsArray(xText1);
  const Variant texts2 = AsArray(xText2);
  const double charWidth = CharWidth();
  const int n = Count(labels);
  StringGrid1->SetColCount(3);
  // One row more than the labels, for the fixed header; data row i therefore goes to grid row i +
  // 1.
  StringGrid1->SetRowCount(n + 1);
  StringGrid1->SetFixedCols(0);
  StringGrid1->SetFixedRows(1);
  int widths[3];
  for (int c = 0; c < 3; ++c) {
    StringGrid1->SetCells(c, 0, titles[c]);
    // Titles are measured exactly and give the starting width; cells are estimated by length and
    // can just widen it.
    widths[c] = StringGrid1->TextWidth(titles[c]);
  }
  const int low = plat::VarArrayLowBound(labels, 1);
  for (int i = 0; i < n; ++i) {
    const WideString cells[3] = {At(labels, low + i), At(texts1, low + i), At(texts2, low + i)};
    for (int c = 0; c < 3; ++c) {
      StringGrid1->SetCells(c, i + 1, cells[c]);
      widths[c] = std::max(widths[c], RoundInt(static_cast<double>(cells[c].size()) * charWidth));
    }
  }
  const int minimum[3] = {80, 100, 100};
  int total = 0;
  for (int c = 0; c < 3; ++c) {
    StringGrid1->SetColWidths(c, std::max(minimum[c], widths[c] + 10));
    // Sums the widths the grid really has after the minimum is applied, which FitWindow needs.
    total += StringGrid1->ColWidths(c);
  }
  FitWindow(total);
}

// FormClose has filled FPick by the time ShowModal returns. Any other way of closing gives an
// empty text.
WideString TfrmFArray::ShowList(plat::ui::Form* xForm) { return ShowModal() == plat::ui::mrOk ? FPick : WideString(); }

WideString TfrmFArray::F2Metric(plat::ui::Form* xForm, const Variant& xLabel, const Variant& xText) {
  plat::Owned<TfrmFArray> self(this);  // freed in every case
  if (ZqConverter) ZqConverter->FormTranslate(*this);
  // Set after the translation, so the calling form's caption is the one that stays.
  if (xForm) SetCaption(xForm->Caption());
  Display(xLabel, xText);
  return ShowList(xForm);
}

WideString TfrmFArray::F2Metric2(plat::ui::Form* xForm, const Variant& xTitle, const Variant& xLabel,
                                 const Variant& xText1, const Variant& xText2) {
  plat::Owned<TfrmFArray> self(this);  // freed in every case
  if (ZqConverter) ZqConverter->FormTranslate(*this);
  if (xForm) SetCaption(xForm->Caption());
  Display2(xTitle, xLabel, xText1, xText2);
  return ShowList(xForm);
}

// ---- Entry points ------------------------------------------------------------------------

WideString F2Metric(plat::ui::Form* xForm, const Variant& xLabel, const Variant& xText) {
  // The dialog is gone when this call returns, so the reference from NewInstance must not be kept.
  return NewInstance(xForm).F2Metric(xForm, xLabel, xText);
}

WideString F2Metric2(plat::ui::Form* xForm, const Variant& xTitle, const Variant& xLabel, const Variant& xText1,
                     const Variant& xText2) {
  return NewInstance(xForm).F2Metric2(xForm, xTitle, xLabel, xText1, xText2);
}

void F2Array(plat::ui::Form* xForm, TF2ArrayField* xField, const Variant& xLabel, const Variant& xText) {
  // Tested before the dialog opens, so the user is not asked for a value that has nowhere to go.
  if (!xField) return;
  WritePick(*xField, F2Metric(xForm, xLabel, xText));
}

void F2Array2(plat::ui::Form* xForm, TF2ArrayField* xField, const Variant& xTitle, const Variant& xLabel,
              const Variant& xText1, const Variant& xText2) {
  if (!xField) return;
  WritePick(*xField, F2Metric2(xForm, xTitle, xLabel, xText1, xText2));
}
