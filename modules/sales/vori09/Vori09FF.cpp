/*
 * Runs the grid of certificate or card number ranges under a return line, from the defaults of a
 * new range to the checks made on saving. Entering edit mode posts the line and tests its item,
 * quantity and kind, then words the captions for that kind. Saving settles the row being typed,
 * splits the ranges into prefix and running numbers, and compares them with each other and with
 * the line's quantity. A refusal raises an abort before the base class is called, so edit mode
 * does not start or end on a refused line.
 */
#include "modules/sales/vori09/Vori09FF.h"

#include <cstdint>
#include <exception>
#include <vector>

#include "modules/sales/vori09/Vori09CD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Application.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

PLAT_DEFINE_CLASS(TfrmVori09FF, TfrmSimpleBody);

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::Field;

TfrmVori09FF* frmVori09FF = nullptr;

// Failure is swallowed and shows only as a null result, so the caller must test the pointer before
// docking the window.
TfrmVori09FF* CreateVori09FF(plat::Component* AOwner) {
  try {
    frmVori09FF = plat::Create<TfrmVori09FF>(AOwner);
  } catch (const std::exception&) {
    frmVori09FF = nullptr;
  }
  return frmVori09FF;
}

namespace {

// A field's value as a whole number: a number rounded toward zero, a text
// read as one; empty or unreadable counts 0.
std::int64_t FfWhole(const Field* f) {
  if (!f || f->IsNull()) return 0;
  double v = 0;
  // The cast drops the fraction: 12.7 becomes 12, and a text of "12.7" gives the same.
  if (!plat::data::IsTextType(f->DataType())) return static_cast<std::int64_t>(f->AsFloat());
  return plat::TryStrToFloat(plat::Trim(f->AsWideString()), v) ? static_cast<std::int64_t>(v) : 0;
}

// A running number that is no whole number counts -1, so that it takes part
// in the comparison without matching a real one.
std::int64_t FfRunning(WideView digits) {
  std::int64_t n = 0;
  // Empty and non-digit texts are turned away before conversion, so a sign or a blank cannot pass
  // as part of a number. A digit string too long for 64 bits also ends as -1.
  if (digits.empty()) return -1;
  for (char16_t c : digits)
    if (c < u'0' || c > u'9') return -1;
  return plat::TryStrToInt64(digits, n) ? n : -1;
}

// A range split as its serials are: the prefix before the item's running
// digits and the running numbers of its start and its end, the end's read
// at the place the start's stands.
struct TFfRange {
  WideString sequence;
  WideString prefix;
  std::int64_t start = -1;
  std::int64_t end = -1;
};

TFfRange FfRangeOf(WideView sequence, WideView first, WideView last, int width) {
  TFfRange r;
  r.sequence = WideString(sequence);
  const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
  // Counts the prefix length from the right end of the first number. With width 3, GC005 gives a
  // cut of 2, prefix GC and start 5. A number no longer than the width has an empty prefix, and a
  // width of 0 makes the whole text prefix and leaves the start at -1.
  const std::size_t cut = first.size() > w ? first.size() - w : 0;
  r.prefix = WideString(first.substr(0, cut));
  r.start = FfRunning(first.substr(cut, w));
  // Testing the length first matters because substr throws when its start lies beyond the text. An
  // end too short to reach the running digits counts as -1.
  r.end = FfRunning(cut < last.size() ? last.substr(cut, w) : WideView());
  return r;
}

// Two ranges of one prefix share a certificate when each starts no later
// than the other ends, whichever of them is the wider.
bool FfOverlap(const TFfRange& a, const TFfRange& b) {
  // For one prefix, 5 to 10 and 10 to 12 overlap because they share 10; 5 to 10 and 11 to 15 do
  // not, as 11 is greater than 10. Rows with the same sequence are taken as one range and never
  // conflict.
  return a.sequence != b.sequence && a.prefix == b.prefix && a.start <= b.end && b.start <= a.end;
}

}  // namespace

// Null when the base data module is of another type; callers then leave their own checks out.
TdmVori09* TfrmVori09FF::ReturnModule() const { return dynamic_cast<TdmVori09*>(BaseDM()); }

void TfrmVori09FF::DefaultSimpleBodyData() {
  TfrmSimpleBody::DefaultSimpleBodyData();
  ClientDataSet* ranges = SimpleBodyDataSet();
  if (!ranges) return;
  // A face value of 0 also makes the pick window search without one, see OpenF2Window.
  SetFieldByVariant(ranges->FieldByName(u"TV005"), Variant(WideString(u"0")), true);
  SetFieldByVariant(ranges->FieldByName(u"TV006"), Variant(WideString(u"1")), true);
}

// ---- Edit mode ---------------------------------------------------------------------------------

void TfrmVori09FF::btnRedactClick(plat::Component* Sender) {
  TdmVori09* m = ReturnModule();
  if (m && FBrain) {
    ClientDataSet* line = m->cdsBody1;
    // Posting comes first so that the tests below read values the line has accepted, not ones
    // still being typed.
    if (IsDataSetEditing(line)) line->Post();
    Field* item = line->FieldByName(u"TJ004");
    Field* quantity = line->FieldByName(u"TJ007");
    if (item->AsWideString().empty()) {
      FBrain->ZqMessage(u"E", u"000003", {Variant(item->DisplayLabel())});
      plat::Abort();
    }
    // The null test stands apart so that an empty quantity is refused just like 0 or a negative
    // one.
    if (quantity->IsNull() || quantity->AsFloat() <= 0) {
      FBrain->ZqMessage(u"E", u"100783", {Variant(quantity->DisplayLabel())});
      plat::Abort();
    }
    const WideString kind = line->FieldByName(u"INVMB122C")->AsWideString();
    if (kind != u"2" && kind != u"4" && kind != u"6") {
      FBrain->ZqMessage(u"E", u"102913", {Variant(WideString(u"產品控制碼"))});
      plat::Abort();
    }
    const bool card = kind == u"6";
    const WideString first = card ? u"起始儲值卡序號" : u"起始禮券序號";
    const WideString last = card ? u"截止儲值卡序號" : u"截止禮券序號";
    ClientDataSet* ranges = m->cdsFoot;
    // Set on every entry, since the line edited before may have been of the other kind. Both the
    // field labels and the grid captions are changed, so messages that use a label agree with the
    // column heading.
    ranges->FieldByName(u"TV007")->SetDisplayLabel(first);
    ranges->FieldByName(u"TV008")->SetDisplayLabel(last);
    if (DBGridDBBTV) {
      if (plat::dbui::GridColumn* c = DBGridDBBTV->GetColumnByFieldName(u"TV007")) c->SetCaption(first);
      if (plat::dbui::GridColumn* c = DBGridDBBTV->GetColumnByFieldName(u"TV008")) c->SetCaption(last);
    }
  }
  TfrmSimpleBody::btnRedactClick(Sender);
}

void TfrmVori09FF::btnSave_DockClick(plat::Component* Sender) {
  TdmVori09* m = ReturnModule();
  // Outside an edit of the document there is nothing to verify, and the base class is called at
  // once.
  if (m && FBrain && IsDataSetEditing(m->cdsMain)) {
    ClientDataSet* ranges = m->cdsFoot;
    ClientDataSet* line = m->cdsBody1;
    // The range being typed is kept, or given up when nothing was typed.
    if (ranges->State() == plat::data::dsInsert && !ranges->Modified())
      ranges->Cancel();
    else if (IsDataSetEditing(ranges))
      ranges->Post();
    // One width, taken from the line, splits all of its ranges, which makes their prefixes and
    // running numbers comparable.
    const int width = static_cast<int>(FfWhole(line->FieldByName(u"INVMB123C")));
    std::vector<TFfRange> rows;
    std::int64_t certificates = 0, faceTotal = 0;
    {
      plat::data::ControlsOff off(ranges);
      plat::data::Bookmark mark = ranges->GetBookmark();
      // Restores the row the user was on even if reading fails halfway. Being declared after the
      // control lock, it runs before that lock is released, so the grid shows the old position
      // again without the walk becoming visible.
      plat::ScopeExit back([&] {
        if (ranges->BookmarkValid(mark)) ranges->GotoBookmark(mark);
        ranges->FreeBookmark(mark);
      });
      for (ranges->First(); !ranges->Eof(); ranges->Next()) {
        rows.push_back(FfRangeOf(ranges->FieldByName(u"TV004")->AsWideString(),
                                 ranges->FieldByName(u"TV007")->AsWideString(),
                                 ranges->FieldByName(u"TV008")->AsWideString(), width));
        certificates += FfWhole(ranges->FieldByName(u"TV006"));
        // Adds up TV005C as it stands; it is not multiplied by the quantity here.
        faceTotal += FfWhole(ranges->FieldByName(u"TV005C"));
      }
    }
    // Each pair is compared once, since j starts behind i, and the message names the later row of
    // the first overlapping pair.
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = i + 1; j < rows.size(); ++j)
        if (FfOverlap(rows[i], rows[j])) {
          FBrain->ZqMessage(u"E", u"101485", {Variant(rows[j].sequence)});
          plat::Abort();
        }
    // A line without ranges skips both the quantity test and the question, so removing all ranges
    // can still be saved.
    if (!rows.empty()) {
      // Both quantities of the line count: 10 in TJ007 and 2 in TJ047 need ranges that add up to
      // 12.
      const std::int64_t lineQuantity = FfWhole(line->FieldByName(u"TJ007")) + FfWhole(line->FieldByName(u"TJ047"));
      if (lineQuantity != certificates) {
        FBrain->ZqMessage(u"E", u"101486", {Variant(WideString())});
        plat::Abort();
      }
      const WideString question = u"面值總額: " + plat::IntToStr(faceTotal) + u" ,是否OK?";
      // Any answer other than yes aborts, which leaves the ranges in edit with nothing passed to
      // the base class.
      if (plat::ui::Application::Instance().MessageBox(question, u"訊息", plat::ui::MB_YESNO) != plat::ui::mrYes)
        plat::Abort();
    }
  }
  TfrmSimpleBody::btnSave_DockClick(Sender);
}

// ---- Pick windows ------------------------------------------------------------------------------

void TfrmVori09FF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmSimpleBody::OpenF2Window(Key, ActiveCtrl);
  TdmVori09* m = ReturnModule();
  Field* field = m ? OwnGridPickField(ActiveCtrl) : nullptr;
  if (!field || field->FieldName() != u"TV007") return;
  ClientDataSet* ranges = SimpleBodyDataSet();
  const WideString kind = m->cdsBody1->FieldByName(u"INVMB122C")->AsWideString();
  const Variant item(m->cdsBody1->FieldByName(u"TJ004")->AsWideString());
  const std::int64_t face = FfWhole(ranges->FieldByName(u"TV005"));
  const bool gift = kind == u"2" || kind == u"4";
  if (!gift && kind != u"6") return;
  const Variant state(WideString(gift ? u"3" : u"10"));
  // The number of values has to suit the query chosen below: item and state go with 04, while
  // item, face value and state go with 03. For kind 2 and a face value of 500, POSTN is opened
  // with 03 and the item, 500 and "3".
  const Variant values =
      face < 1 ? plat::VarArrayOf({item, state}) : plat::VarArrayOf({item, Variant(static_cast<int>(face)), state});
  F2openFieldWin(field, Variant(WideString(gift ? u"POSTN" : u"ICMTA")), Variant(WideString(face < 1 ? u"04" : u"03")),
                 values, u"");
}
