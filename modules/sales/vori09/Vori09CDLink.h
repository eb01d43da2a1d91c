#pragma once
// What the rules of a return line's links to its delivery line and to its
// order line share: reading the server's answers and the line's fields and
// writing the fields as the copies write them. Private to
// Vori09CDDelivery.cpp and Vori09CDOrder.cpp.
#include "framework/double/FieldDapper.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

namespace vori09link {

using salesanswers::AnswerItem;
using salesanswers::AnswerNumber;
using salesanswers::AnswerRows;
using salesanswers::AnswerText;
using salesanswers::NumberOf;
// A check's answer [count, values...]: the count it found.
inline double AnswerCount(const plat::Variant& answer) { return AnswerNumber(answer, 0); }

inline WideString Text(const plat::data::DataSet* ds, plat::WideView name) {
  return ds->FieldByName(name)->AsWideString();
}
inline double Number(const plat::data::DataSet* ds, plat::WideView name) {
  const plat::data::Field* f = ds->FieldByName(name);
  return f->IsNull() ? 0.0 : f->AsFloat();
}

// A number written through the field's edit text, as a person types it, so
// that its text rule (a percentage's) applies.
inline void PutNumber(plat::data::DataSet* ds, plat::WideView name, double value) {
  SetFieldByVariant(ds->FieldByName(name), plat::Variant(plat::FloatToStr(value)), true);
}
// A text written with the field's read-only state lifted for the write.
inline void PutText(plat::data::DataSet* ds, plat::WideView name, const plat::Variant& value) {
  SetFieldByVarText(ds->FieldByName(name), value, false);
}

// The line's column in the body grid editable or read-only.
inline void SetColumnReadOnly(TdmVori09& dm, plat::WideView name, bool readOnly) {
  plat::data::Field* field = dm.cdsBody1->FindField(name);
  if (dm.FieldDapper && field) dm.FieldDapper->DynamicSetFieldReadOnly(field, readOnly);
}

inline bool LinkComplete(const plat::data::DataSet* body, plat::WideView a, plat::WideView b, plat::WideView c) {
  return !Text(body, a).empty() && !Text(body, b).empty() && !Text(body, c).empty();
}
inline bool DeliveryLinked(const plat::data::DataSet* body) { return LinkComplete(body, u"TJ015", u"TJ016", u"TJ017"); }
inline bool OrderLinked(const plat::data::DataSet* body) { return LinkComplete(body, u"TJ018", u"TJ019", u"TJ020"); }

// The picking units start over from the item's (its "INVMB" "01" values 46
// and 47, when it has both), the quantities with them.
inline void StartPickingOver(TdmVori09& dm) {
  plat::data::ClientDataSet* body = dm.cdsBody1;
  {
    TSwitchCleared picking(dm.F_MB154);
    PutText(body, u"TJ090", plat::Variant(u""));
    PutText(body, u"TJ092", plat::Variant(u""));
    PutNumber(body, u"TJ089", 0);
    PutNumber(body, u"TJ091", 0);
  }
  plat::Variant item;
  if (!dm.GetCheckData(body->FieldByName(u"TJ004"), u"INVMB", u"01", plat::Variant(Text(body, u"TJ004")), item) ||
      AnswerCount(item) == 0)
    return;
  if (AnswerText(item, 46).empty() || AnswerText(item, 47).empty()) return;
  PutText(body, u"TJ090", AnswerItem(item, 46));
  PutText(body, u"TJ092", AnswerItem(item, 47));
  dm.RecomputePickingQty();
}

}  // namespace vori09link
