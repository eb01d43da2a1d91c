#pragma once
// What the prepayment change's rules share: reading and writing the
// header, the current line and the current expense row, the server's
// checks read by position, and the messages.
#include <vector>

#include "modules/import/ImportRules.h"
#include "modules/import/lemi03/Lemi03CD.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

namespace lemi03 {

class Rules : public importrules::TRuleBase {
 public:
  explicit Rules(TdmLemi03& dm) : TRuleBase(dm), dm_(dm) {}

  plat::data::Field* F(plat::WideView name) const { return dm_.cdsMain->FieldByName(name); }
  plat::data::Field* L(plat::WideView name) const { return dm_.cdsBody1->FieldByName(name); }
  plat::data::Field* H(plat::WideView name) const { return dm_.cdsHand->FieldByName(name); }
  static WideString S(plat::data::Field* f) { return f->AsString(); }
  static double N(plat::data::Field* f) { return FieldNumberOf(f); }
  static void PutText(plat::data::Field* f, plat::WideView value) { SetFieldByString(f, value, false); }
  // A number typed as text, through the field's entry handler (a
  // percentage of "10" is stored as 0.10).
  static void PutTyped(plat::data::Field* f, plat::WideView value) {
    SetFieldByVariant(f, Variant(WideString(value)), true);
  }
  static void PutValue(plat::data::Field* f, const Variant& value) { SetFieldByVariant(f, value, false); }
  // A product written as its full-precision text, as typed.
  static void PutNumber(plat::data::Field* f, double value) {
    SetFieldByVariant(f, Variant(plat::FloatToStr(value)), true);
  }

  // A check read by position with its count first; false when it was
  // refused (an empty field passes unasked).
  bool Counted(plat::data::Field* field, plat::WideView kind, plat::WideView type, const Variant& values,
               Variant& out) const {
    return dm_.GetCheckData(field, kind, type, values, out);
  }

 private:
  TdmLemi03& dm_;
};

using importrules::DecimalsOf;

}  // namespace lemi03
