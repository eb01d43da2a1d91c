#pragma once
// What the rules of the return line's other fields, shelf-life dates and
// field states share: a line's and the header's fields read by name, the
// elements of a server's answer, and a quantity converted between two units
// of the line's item. Private to Vori09CDOther.cpp, Vori09CDShelf.cpp and
// Vori09CDStates.cpp.
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

namespace vori09other {

using salesanswers::AnswerFound;
using salesanswers::AnswerItem;
using salesanswers::AnswerNumber;
using salesanswers::AnswerText;
using salesanswers::NumberOf;
// The rows of a list answer ("SimpleSql"); 0 for anything else.
inline int AnswerRows(const plat::Variant& rows) {
  if (!plat::VarIsArray(rows)) return 0;
  return plat::VarArrayHighBound(rows, 1) - plat::VarArrayLowBound(rows, 1) + 1;
}

// The current line's and the header's field as text and as a number (0
// when empty).
inline WideString LineText(const TdmVori09& dm, plat::WideView name) {
  return dm.cdsBody1->FieldByName(name)->AsWideString();
}
inline double LineNumber(const TdmVori09& dm, plat::WideView name) {
  const plat::data::Field* f = dm.cdsBody1->FieldByName(name);
  return f->IsNull() ? 0.0 : f->AsFloat();
}
inline WideString HeadText(const TdmVori09& dm, plat::WideView name) {
  return dm.cdsMain->FieldByName(name)->AsWideString();
}

// The line names its delivery line in full.
inline bool DeliveryLinkComplete(const TdmVori09& dm) {
  return !LineText(dm, u"TJ015").empty() && !LineText(dm, u"TJ016").empty() && !LineText(dm, u"TJ017").empty();
}

// The line holds the lot its delivery line brought: a real lot number (not
// the placeholder of one still to be given) on a line linked to a delivery
// line.
inline bool DeliveredLot(const TdmVori09& dm) {
  const WideString lot = LineText(dm, u"TJ014");
  return DeliveryLinkComplete(dm) && !lot.empty() && lot != u"********************";
}

// Lot control of the line's item: "Y", "T" and "W" keep lots.
inline bool LotControlled(const TdmVori09& dm) {
  const WideString c = LineText(dm, u"TJ014C");
  return c == u"Y" || c == u"T" || c == u"W";
}

// The customer whose acceptance settings count: the head office where the
// flag says so.
inline WideString AcceptanceCustomer(const TdmVori09& dm, bool headOffice) {
  return headOffice ? HeadText(dm, u"MA065C") : HeadText(dm, u"TI004");
}

// Quantity of the line's item in unit From, in unit To (the server's
// "UnitConvert"; a unit without a factor fails there).
double UnitConverted(TdmVori09& dm, double Quantity, plat::WideView From, plat::WideView To);

}  // namespace vori09other
