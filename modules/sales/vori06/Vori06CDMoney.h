#pragma once
// What the rules of the sales order share: reading values out of fields and
// server replies, the system parameters, the window's database version, the
// picking-unit check of an item and a walk over the lines. Private to the
// order's data module, its window and the window's dialogs, which read
// fields and answers and walk the lines the same way.
#include <exception>
#include <vector>

#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori06/Vori06CD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

namespace vori06money {

using salesanswers::AnswerItem;
using salesanswers::AnswerNumber;
using salesanswers::AnswerText;
using salesanswers::NumberOf;

// Element i of a reply array counted from its low bound; a reply that is no
// array stands for its own element 0.
inline double ReplyNumber(const plat::Variant& reply, int i) {
  if (!plat::VarIsArray(reply)) return i == 0 ? NumberOf(reply) : 0;
  return NumberOf(plat::VarArrayItem(reply, i));
}

// The elements of an array answer, in order; none for anything else.
inline std::vector<plat::Variant> AnswerElements(const plat::Variant& v) {
  std::vector<plat::Variant> out;
  if (!plat::VarIsArray(v)) return out;
  for (int i = plat::VarArrayLowBound(v, 1); i <= plat::VarArrayHighBound(v, 1); ++i) out.push_back(v[i]);
  return out;
}

// Element i of a row counted from its low bound, as text and as a number;
// "" and 0 beyond its end.
inline WideString RowText(const plat::Variant& row, int i) { return plat::VarToStr(plat::VarArrayItem(row, i)); }
inline double RowNumber(const plat::Variant& row, int i) { return NumberOf(plat::VarArrayItem(row, i)); }

// The number of rows of a list answer ("SimpleSql"); 0 for anything else.
inline int AnswerRows(const plat::Variant& rows) {
  if (!plat::VarIsArray(rows)) return 0;
  return plat::VarArrayHighBound(rows, 1) - plat::VarArrayLowBound(rows, 1) + 1;
}
// A check's answer [count, values...] that found an entry.
inline bool AnswerFound(const plat::Variant& answer) {
  const plat::Variant count = AnswerItem(answer, 0);
  return count.IsNumeric() && count.ToInt() > 0;
}
// A check that ran and found an entry, its count read as any number is
// (a numeric text too).
inline bool CheckFound(bool ran, const plat::Variant& answer) { return ran && AnswerNumber(answer, 0) > 0; }

// An item's picking units (values 46 and 47 of its INVMB "01" answer) come
// in pairs: one without the other refuses the line's item, naming the
// missing unit's column.
inline void CheckPickingUnitPair(TdmVori06& dm, const plat::Variant& item) {
  const bool large = !AnswerText(item, 46).empty();
  const bool small = !AnswerText(item, 47).empty();
  if (large == small) return;
  dm.Brain->ZqMessage(u"E", u"000003",
                      {plat::Variant(dm.cdsBody1->FieldByName(large ? u"TD094" : u"TD092")->DisplayLabel())});
  plat::Abort();
}

// A field's number; an empty field reads 0.
inline double FieldNumber(const plat::data::Field* f) { return FieldNumberOf(f); }

inline WideString FieldText(const plat::data::Field* f) { return f->AsWideString(); }

// A field of the dataset by its name: its text, its number (0 when empty)
// and its caption; "", 0 and the name itself without dataset or field.
inline WideString FieldText(const plat::data::DataSet* ds, plat::WideView name) { return FieldTextOf(ds, name); }
inline double FieldNumber(const plat::data::DataSet* ds, plat::WideView name) { return FieldNumberOf(ds, name); }
inline plat::Variant FieldLabel(const plat::data::DataSet* ds, plat::WideView name) {
  return plat::Variant(FieldLabelOf(ds, name));
}

// The window's database version tag is at least `tag` (compared as text);
// without a window it is not.
inline bool VersionFrom(const TdmVori06& dm, plat::WideView tag) {
  const TVori06FormContract* w = dm.Win();
  return w && w->DBVersionTag() >= WideString(tag);
}

inline WideString OrderParam(const TdmVori06& dm, plat::WideView key) {
  return dm.Brain ? dm.Brain->GetKeyValue(key) : WideString();
}

// Quantities are written in the item's big and small unit (SYS024 "2").
inline bool BigSmallUnits(const TdmVori06& dm) { return OrderParam(dm, u"SYS024") == u"2"; }

// A walk over the order's lines for the scope: the events of their data
// source and their controls off, and, at the end, the line current before
// current again (or the one the walk names) and the events back.
class TLineWalk {
 public:
  explicit TLineWalk(TdmVori06& dm)
      : dm_(dm), events_(Suspended(dm.dsBody1)), controls_(dm.cdsBody1), here_(dm.cdsBody1->GetBookmark()) {}
  ~TLineWalk() {
    plat::data::ClientDataSet* body = dm_.cdsBody1;
    try {
      if (!endOn_.empty())
        body->Locate(u"TD003", plat::Variant(endOn_));
      else if (!stay_ && body->BookmarkValid(here_))
        body->GotoBookmark(here_);
    } catch (const std::exception&) {
    }
    ResumeDataSourceEvents(dm_.dsBody1, events_);
  }
  TLineWalk(const TLineWalk&) = delete;
  TLineWalk& operator=(const TLineWalk&) = delete;

  // The walk ends on the line of this number.
  void EndOn(plat::WideView line) { endOn_ = WideString(line); }
  // The walk ends where the lines stand then.
  void Stay() { stay_ = true; }

 private:
  static TDataSourceEvents Suspended(plat::data::DataSource* source) {
    TDataSourceEvents events;
    SuspendDataSourceEvents(source, events);
    return events;
  }

  TdmVori06& dm_;
  TDataSourceEvents events_;
  plat::data::ControlsOff controls_;
  const plat::data::Bookmark here_;
  WideString endOn_;
  bool stay_ = false;
};

}  // namespace vori06money
