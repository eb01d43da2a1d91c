// A quotation line's gross weight and volume, from its packing method or
// its item.
//
// A packing method gives the units to a package and to an outer package
// with their weights; without one the item's own package data count, for a
// line in the item's packing unit or in its stock unit (a started package
// weighs its loose units and one package's tare).
#include <cmath>

#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori05/Vori05CD.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerNumber;
using salesanswers::AnswerText;

namespace {

// Packages begun are counted whole; a quantity a hair over a whole number
// of packages (its ten-thousandth part) does not begin another.
double PackagesBegun(double quantity, double perPackage) { return std::trunc(quantity / perPackage + 0.9999); }

void PutNumber(Field* f, double value) { SetFieldByVariant(f, Variant(plat::FloatToStr(value)), true); }

}  // namespace

void TdmVori05::DefaultTB020TB021() {
  plat::data::ClientDataSet* line = cdsBody1;
  Field* packing = line->FieldByName(u"TB019");
  Field* weight = line->FieldByName(u"TB020");
  Field* volume = line->FieldByName(u"TB021");
  const WideString item = line->FieldByName(u"TB004")->AsString();
  const WideString unit = line->FieldByName(u"TB008")->AsString();
  const double quantity = FieldNumberOf(line, u"TB007") + FieldNumberOf(line, u"TB015");
  const WideString volumeUnit = cdsMain->FieldByName(u"TA064")->AsString();

  if (!packing->AsString().empty()) {
    if (item.empty() || unit.empty()) return;
    Variant out;
    if (!GetCheckData(
            packing, u"EPSMC", u"02",
            plat::VarArrayOf({Variant(item), Variant(unit), Variant(packing->AsString()), Variant(volumeUnit)}), out)) {
      if (Brain) Brain->ZqMessage(u"E", u"000001", {Variant(packing->DisplayLabel())});
      plat::Abort();
    }
    if (!AnswerFound(out)) return;
    SetFieldByString(line->FieldByName(u"TB019C"), AnswerText(out, 1), false);
    const double perPackage = AnswerNumber(out, 2);
    if (CompareFloat(quantity, 0) == 0 || CompareFloat(perPackage, 0) == 0) {
      PutNumber(weight, 0);
      PutNumber(volume, 0);
      return;
    }
    const double perOuter = AnswerNumber(out, 9);
    const double packages = PackagesBegun(quantity, perPackage);
    const double outers = CompareFloat(perOuter, 0) == 0 ? 0.0 : PackagesBegun(quantity, perOuter);
    PutNumber(weight,
              AnswerNumber(out, 12) * packages + AnswerNumber(out, 11) * outers + quantity * AnswerNumber(out, 14));
    PutNumber(volume, quantity / perPackage * AnswerNumber(out, 5));
    return;
  }

  SetFieldByString(line->FieldByName(u"TB019C"), u"", false);
  PutNumber(weight, 0);
  PutNumber(volume, 0);
  Variant out;
  if (!GetCheckData(line->FieldByName(u"TB004"), u"INVMB", u"03", plat::VarArrayOf({Variant(item)}), out) ||
      !AnswerFound(out))
    return;
  const WideString packageUnit = AnswerText(out, 26);
  const WideString stockUnit = AnswerText(out, 7);
  if (unit != packageUnit && unit != stockUnit) return;
  // Centimetres to cubic metres where the volume is counted in them.
  const double perPackageVolume =
      volumeUnit != u"2"
          ? AnswerNumber(out, 19)
          : RoundFloat(AnswerNumber(out, 30) * AnswerNumber(out, 31) * AnswerNumber(out, 32) / 1000000, 3);
  if (CompareFloat(quantity, 0) == 0) return;
  const double gross = AnswerNumber(out, 18);
  if (unit == packageUnit) {
    PutNumber(weight, quantity * gross);
    PutNumber(volume, quantity * perPackageVolume);
    return;
  }
  const double unitsPerPackage = AnswerNumber(out, 16);
  if (CompareFloat(unitsPerPackage, 0) == 0) return;
  const double packages = quantity / unitsPerPackage;
  const double whole = std::trunc(packages);
  if (CompareFloat(packages - whole, 0) == 0) {
    PutNumber(weight, packages * gross);
  } else {
    const double perWeightUnit = plat::Trim(AnswerText(out, 34)) == u"g" ? 1000.0 : 1.0;
    const double loose = AnswerNumber(out, 33) * (unitsPerPackage * (packages - whole)) / perWeightUnit;
    PutNumber(weight, whole * gross + loose + (gross - AnswerNumber(out, 17)));
  }
  PutNumber(volume, packages * perPackageVolume);
}

void TdmVori05::cdsBody1TB019Validate(Field*) { DefaultTB020TB021(); }

void TdmVori05::cdsBody1TB020Validate(Field* Sender) {
  if (Sender->AsFloat() < 0) {
    if (Brain) Brain->ZqMessage(u"E", u"102746", {Variant(Sender->DisplayLabel())});
    plat::Abort();
  }
}

void TdmVori05::cdsBody1TB021Validate(Field* Sender) {
  if (Sender->AsFloat() < 0) {
    if (Brain) Brain->ZqMessage(u"E", u"102746", {Variant(Sender->DisplayLabel())});
    plat::Abort();
  }
}
