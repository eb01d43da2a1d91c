/*
 * The code adds the purchase order's discount to the declaration line and prices the line with it.
 * Both handlers let the inherited one run first, then ask the server about the order line with the
 * same six values. Both end by writing TI017: the order's own amount when the whole order quantity
 * is taken, otherwise quantity times price times rate.
 */
#include "modules/import/lemi05/Lemmi05CD.h"

#include "modules/sales/SalesAnswers.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

PLAT_DEFINE_CLASS(TdmLemmi05, TdmLemi05);

TdmLemmi05::TdmLemmi05(plat::Component* AOwner) : TdmLemi05(AOwner) {}

namespace {

using plat::Variant;
using plat::WideString;
using plat::data::DataSet;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerNumber;
using salesanswers::AnswerText;

bool AllFilled(const DataSet& line, std::initializer_list<const char16_t*> names) {
  for (const char16_t* name : names)
    if (FieldTextOf(&line, name).empty()) return false;
  return true;
}

// This is not the opposite of AllFilled: a key with one part filled and two empty fails both
// tests.
bool AllEmpty(const DataSet& line, std::initializer_list<const char16_t*> names) {
  for (const char16_t* name : names)
    if (!FieldTextOf(&line, name).empty()) return false;
  return true;
}

// What the discount checks take: the order line's key, then the header's
// supplier, factory and currency.
Variant OrderLineValues(const DataSet& head, const DataSet& line) {
  return plat::VarArrayOf({Variant(FieldTextOf(&line, u"TI004")), Variant(FieldTextOf(&line, u"TI005")),
                           Variant(FieldTextOf(&line, u"TI006")), Variant(FieldTextOf(&head, u"TG006")),
                           Variant(FieldTextOf(&head, u"TG005")), Variant(FieldTextOf(&head, u"TG017"))});
}

// Numbers go in through the field's edit text, so that the percent and
// amount handlers treat them as typed ones.
void PutNumber(DataSet& line, const char16_t* name, double value) {
  SetFieldByVariant(line.FieldByName(name), Variant(value), true);
}

// The line's purchase amount at its discount rate.
double DiscountedAmount(const DataSet& line) {
  // The rate is used as a fraction: 10 in TI014, 50 in TI006C1 and 0.9 in TI203 give 450.
  return FieldNumberOf(&line, u"TI014") * FieldNumberOf(&line, u"TI006C1") * FieldNumberOf(&line, u"TI203");
}

}  // namespace

void TdmLemmi05::cdsBody1TI006Change(Field* Sender) {
  TdmLemi05::cdsBody1TI006Change(Sender);
  TLemi05Switches& sw = Sw();
  sw.G_Valid2 = false;
  DataSet& line = *cdsBody1;
  // The server can find an order line only by its full key, so a partly filled one ends here.
  if (!AllFilled(line, {u"TI004", u"TI005", u"TI006"})) return;
  const Variant values = OrderLineValues(*cdsMain, line);

  Variant discount;
  if (GetCheckData(Sender, u"PURTD", u"A7", values, discount) && AnswerFound(discount)) {
    PutNumber(line, u"TI200", AnswerNumber(discount, 29));
    PutNumber(line, u"TI201", AnswerNumber(discount, 30));
    PutNumber(line, u"TI202", AnswerNumber(discount, 31));
    // The server's rate is a fraction and goes in as the percentage a person would type: 0.9 is
    // entered as 90, while DiscountedAmount reads the field as a fraction again.
    PutNumber(line, u"TI203", AnswerNumber(discount, 32) * 100);
    SetFieldByString(line.FieldByName(u"TI204"), AnswerText(discount, 33), false);
  } else {
    // Without a discount the five fields are cleared, so that nothing of an order line chosen
    // before stays on the line.
    for (const char16_t* name : {u"TI200", u"TI201", u"TI202", u"TI203"}) PutNumber(line, name, 0);
    SetFieldByString(line.FieldByName(u"TI204"), u"", false);
  }

  Variant order;
  double quantity = 0;
  double amount = 0;
  if (GetCheckData(Sender, u"PURTD", u"A8", values, order) && AnswerFound(order)) {
    quantity = AnswerNumber(order, 1);
    amount = AnswerNumber(order, 2);
  }
  // The whole order quantity takes the order's own amount, so that the
  // discount's rounding on the order is not made again on the declaration.
  if (FieldNumberOf(&line, u"TI014") == quantity)
    PutNumber(line, u"TI017", amount);
  else
    PutNumber(line, u"TI017", DiscountedAmount(line));
  sw.G_Valid2 = true;
}

void TdmLemmi05::cdsBody1TI014Validate(Field* Sender) {
  TdmLemi05::cdsBody1TI014Validate(Sender);
  DataSet& line = *cdsBody1;
  Variant order;
  double quantity = 0;
  double amount = 0;
  // When the check fails the order quantity stays 0, so a quantity other than 0 is priced by the
  // rate below.
  if (GetCheckData(Sender, u"PURTD", u"A9", OrderLineValues(*cdsMain, line), order)) {
    quantity = AnswerNumber(order, 1);
    amount = AnswerNumber(order, 2);
  }
  // A line that comes from no purchase order keeps the amount it has; one filled part of the key
  // is enough to go on.
  if (AllEmpty(line, {u"TI004", u"TI005", u"TI006"})) return;
  // Sender holds the quantity being checked. For an order of 100 at 4999 in all, entering 100
  // keeps 4999, while 60 is priced by the rate.
  if (CompareFloat(FieldNumberOf(Sender), quantity) != 0) amount = DiscountedAmount(line);
  PutNumber(line, u"TI017", amount);
}

void TdmLemmi05::SchemaFieldsMade() {
  // The base makes the fields first; a name that is not among them is passed over.
  TdmLemi05::SchemaFieldsMade();
  for (const char16_t* name : {u"TI033", u"TI034", u"TI064"})
    if (Field* f = cdsBody1->FindField(name)) f->SetDisplayWidth(12);
}
