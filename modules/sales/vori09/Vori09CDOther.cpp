// The return line's other fields: the package and gift quantities of a
// fixed-weight item in the packaging-unit mode, the picking quantities, the
// storage location, project, process and return reason, the CRM deduction
// with what the delivery line allows, and the line's own invoice.
//
// The shelf-life dates are in Vori09CDShelf.cpp, the edit states of the
// line that becomes current in Vori09CDStates.cpp.
#include "modules/sales/vori09/Vori09CDOther.h"
#include "framework/double/FieldDapper.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Types.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/PersonalData.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::Field;
namespace vo = vori09other;

namespace {

// What the delivery line allows to be deducted from the customer's CRM
// points; the keys are bound, never written into the text.
constexpr char16_t kOtDeductibleQuery[] =
    u"SELECT TH083, TH084 FROM $$COPTH WHERE TH001 = :TH001 AND TH002 = :TH002 AND TH003 = :TH003";

// The CRM deduction unit whose quantity is a rate.
constexpr char16_t kOtPercentDeduction[] = u"4";

// A location still to be given for a warehouse that keeps locations.
constexpr char16_t kOtLocationPlaceholder[] = u"**********";

bool OtPackagingUnitMode(const TdmVori09& dm) { return dm.Brain && dm.Brain->GetKeyValue(u"SYS024") == u"3"; }

// The package conversions of a line run for a fixed-weight item in the
// packaging-unit mode.
bool OtFixedWeightPackages(const TdmVori09& dm) {
  return OtPackagingUnitMode(dm) && vo::LineText(dm, u"TJ104C") == u"Y";
}

}  // namespace

// ---- Shared by the line rules of this group ----------------------------------------------

namespace vori09other {

double UnitConverted(TdmVori09& dm, double Quantity, WideView From, WideView To) {
  const Variant answer =
      dm.Brain->GetCounter(u"UnitConvert", plat::VarArrayOf({Variant(LineText(dm, u"TJ004")), Variant(Quantity),
                                                             Variant(WideString(From)), Variant(WideString(To))}));
  return salesanswers::FirstNumberOf(answer);
}

}  // namespace vori09other

void TdmVori09::SetLineColumnReadOnly(WideView FieldName, bool ReadOnly) {
  Field* field = cdsBody1 ? cdsBody1->FindField(FieldName) : nullptr;
  if (FieldDapper && field) FieldDapper->DynamicSetFieldReadOnly(field, ReadOnly);
}

// ---- Package quantities ----------------------------------------------------------------------

void TdmVori09::cdsBody1TJ035Validate(Field* Sender) {
  TVori09Switches& sw = Sw();
  if (!(sw.G_Valid && sw.G_Valid3 && sw.G_Valid5 && sw.G_Valid2)) return;
  // Without a package unit there are no packages to convert: the package
  // unit emptied takes the package quantity to 0 and no further.
  if (vo::LineText(*this, u"TJ036").empty()) return;
  // No more packages come back than the linked order line delivered. This
  // is asked before the quantity follows the packages: a refused package
  // quantity leaves the line's quantity as it was.
  Variant order;
  if (GetCheckData(Sender, u"COPTD", u"02",
                   plat::VarArrayOf({Variant(vo::LineText(*this, u"TJ018")), Variant(vo::LineText(*this, u"TJ019")),
                                     Variant(vo::LineText(*this, u"TJ020"))}),
                   order) &&
      vo::AnswerFound(order)) {
    SetFieldByVariant(cdsBody1->FieldByName(u"TJ007C3"), Variant(vo::AnswerNumber(order, 5)), true);
    const double returned =
        vo::UnitConverted(*this, Sender->AsFloat(), vo::LineText(*this, u"TJ036"), vo::AnswerText(order, 6));
    if (CompareFloat(cdsBody1->FieldByName(u"TJ007C3")->AsFloat(), returned) < 0) {
      Brain->ZqMessage(u"E", u"100398", {Variant(u"")});
      plat::Abort();
    }
  }
  if (!OtFixedWeightPackages(*this)) return;
  {
    // The quantity follows the packages; its rule must not convert back.
    TSwitchCleared packages(sw.G_Valid2);
    const double quantity =
        vo::UnitConverted(*this, Sender->AsFloat(), vo::LineText(*this, u"TJ036"), vo::LineText(*this, u"TJ008"));
    SetFieldByString(cdsBody1->FieldByName(u"TJ007"), plat::FloatToStr(quantity), false);
  }
  RecomputePickingQty();
}

void TdmVori09::cdsBody1TJ036Validate(Field* Sender) {
  const TVori09Switches& sw = Sw();
  if (sw.G_Valid3 && sw.G_Valid5 && Sender->AsWideString().empty())
    SetFieldByVariant(cdsBody1->FieldByName(u"TJ035"), Variant(0), true);
}

void TdmVori09::cdsBody1TJ104CValidate(Field* Sender) {
  const TVori09Switches& sw = Sw();
  if (!(sw.G_Valid3 && sw.G_Valid5 && sw.G_Valid2) || !OtPackagingUnitMode(*this)) return;
  if (static_cast<long long>(vo::LineNumber(*this, u"TJ035")) == 0 && Sender->AsWideString() == u"Y")
    RecomputePackageQty();
}

// ---- Gift or spare quantity -----------------------------------------------------------------

void TdmVori09::cdsBody1TJ047Validate(Field* Sender) {
  TVori09Switches& sw = Sw();
  if (!(sw.G_Valid && sw.G_Valid3)) return;
  const Variant sum = Brain->GetCounter(
      u"QtyAdd", plat::VarArrayOf({Variant(vo::LineText(*this, u"TJ004")), Variant(Sender->AsFloat()), Variant(0)}));
  const double gift = vo::NumberOf(sum);
  if (!(sw.G_Valid2 && OtFixedWeightPackages(*this))) return;
  Field* packages = cdsBody1->FieldByName(u"TJ048");
  auto convert = [&] {
    TSwitchCleared back(sw.G_Valid2);
    SetFieldByVariant(
        packages, Variant(vo::UnitConverted(*this, gift, vo::LineText(*this, u"TJ008"), vo::LineText(*this, u"TJ036"))),
        true);
  };
  if (packages->AsFloat() == 0) {
    convert();
    return;
  }
  if (Brain->ZqMessage(u"C", u"100060", {Variant(packages->DisplayLabel())}) != plat::ui::mrOk) return;
  convert();
  // The column shows the new package quantity at once.
  if (TVori09FormContract* w = Win())
    if (auto* column = dynamic_cast<plat::dbui::GridColumn*>(w->WindowControl(u"gdBody1DBBTVTJ048"))) {
      const bool visible = column->Visible();
      column->SetVisible(!visible);
      column->SetVisible(visible);
    }
}

void TdmVori09::cdsBody1TJ048Validate(Field* Sender) {
  TVori09Switches& sw = Sw();
  if (!(sw.G_Valid && sw.G_Valid2 && sw.G_Valid3) || !OtFixedWeightPackages(*this)) return;
  TSwitchCleared back(sw.G_Valid2);
  SetFieldByVariant(cdsBody1->FieldByName(u"TJ047"),
                    Variant(vo::UnitConverted(*this, Sender->AsFloat(), vo::LineText(*this, u"TJ036"),
                                              vo::LineText(*this, u"TJ008"))),
                    true);
}

// ---- Picking quantities ---------------------------------------------------------------------

namespace {

// The large and the small picking quantity, in the line's unit.
double OtPickedInLineUnit(TdmVori09& dm, double Large, double Small) {
  const WideString unit = vo::LineText(dm, u"TJ008");
  return vo::UnitConverted(dm, Large, vo::LineText(dm, u"TJ090"), unit) +
         vo::UnitConverted(dm, Small, vo::LineText(dm, u"TJ092"), unit);
}

// The picked quantities become the returned quantity; Key tells the
// quantity rule who wrote it, so that it keeps the picking as typed.
void OtWritePickedQuantity(TdmVori09& dm, double Quantity, bool& Key) {
  Key = true;
  plat::ScopeExit clear([&Key] { Key = false; });
  SetFieldByVariant(dm.cdsBody1->FieldByName(u"TJ007"), Variant(Quantity), true);
}

}  // namespace

void TdmVori09::cdsBody1TJ089Validate(Field* Sender) {
  if (!F_MB154) return;
  TSwitchCleared picking(F_MB154);
  const double total = OtPickedInLineUnit(*this, Sender->AsFloat(), vo::LineNumber(*this, u"TJ091"));
  OtWritePickedQuantity(*this, total, cdsBody1TJ089ValidateChange_KEY);
}

void TdmVori09::cdsBody1TJ091Validate(Field* Sender) {
  if (!F_MB154) return;
  TSwitchCleared picking(F_MB154);
  const double total = OtPickedInLineUnit(*this, vo::LineNumber(*this, u"TJ089"), Sender->AsFloat());
  // Small units that make a large one belong to the large quantity.
  if (vo::UnitConverted(*this, Sender->AsFloat(), vo::LineText(*this, u"TJ092"), vo::LineText(*this, u"TJ090")) >= 1) {
    Brain->ZqMessage(u"E", u"102100", {Variant(u"")});
    plat::Abort();
  }
  OtWritePickedQuantity(*this, total, cdsBody1TJ091ValidateChange_KEY);
}

void TdmVori09::cdsBody1TJ090Validate(Field* Sender) {
  SetLineColumnReadOnly(u"TJ089", Sender->AsWideString().empty());
}

void TdmVori09::cdsBody1TJ092Validate(Field* Sender) {
  SetLineColumnReadOnly(u"TJ091", Sender->AsWideString().empty());
}

// ---- Storage location, project, process, reason ----------------------------------------------

void TdmVori09::cdsBody1TJ049Validate(Field* Sender) {
  if (vo::LineText(*this, u"MC030C") == u"N" || Sender->AsWideString() == kOtLocationPlaceholder) return;
  AdvCheck(Sender, u"CMSPC", u"03", u"",
           plat::VarArrayOf({Variant(vo::LineText(*this, u"TJ013")), Variant(Sender->AsWideString())}), u"E");
}

void TdmVori09::cdsBody1TJ028Validate(Field* Sender) {
  SetFieldByString(cdsBody1->FieldByName(u"TJ043"), u"", false);
  SetFieldByString(cdsBody1->FieldByName(u"TJ028C"), u"", false);
  AdvCheck(Sender, u"PCSMD", u"01", u",TJ028C", plat::VarArrayOf({Variant(Sender->AsWideString())}), u"N");
  if (Sender->AsWideString().empty()) return;
  // A line's project fixes the return's.
  cdsMain->FieldByName(u"TI058")->SetReadOnly(true);
  TVori09FormContract* w = Win();
  if (!w) return;
  if (auto* edit = dynamic_cast<plat::dbui::DBTextEdit*>(w->WindowControl(u"edTI058"))) {
    edit->Properties().SetReadOnly(true);
    edit->SetColor(plat::ui::clBtnFace);
  }
  if (auto* button = dynamic_cast<plat::ui::Control*>(w->WindowControl(u"F2Button16"))) button->SetEnabled(false);
}

void TdmVori09::cdsBody1TJ043Validate(Field* Sender) {
  if (!AdvCheck(Sender, u"PCSME", u"04", u",TJ043C",
                plat::VarArrayOf({Variant(vo::LineText(*this, u"TJ028")), Variant(Sender->AsWideString())}), u"N"))
    SetFieldByString(cdsBody1->FieldByName(u"TJ043C"), u"", false);
}

void TdmVori09::cdsBody1TJ052Validate(Field* Sender) { BasCheck(Sender, u"QMSMH", u"01", u"TJ052C", u"E"); }

// ---- CRM deduction ------------------------------------------------------------------------------

double TdmVori09::GetTH083() {
  if (!Brain) return 0;
  const Variant rows =
      Brain->GetCounter(u"SimpleSql", plat::VarArrayOf({Variant(kOtDeductibleQuery), Variant(u"TH083,TH084"),
                                                        plat::VarArrayOf({Variant(vo::LineText(*this, u"TJ015")),
                                                                          Variant(vo::LineText(*this, u"TJ016")),
                                                                          Variant(vo::LineText(*this, u"TJ017"))})}));
  if (vo::AnswerRows(rows) < 1) return 0;
  const Variant first = rows[plat::VarArrayLowBound(rows, 1)];
  return vo::NumberOf(vo::AnswerItem(first, plat::VarIsArray(first) ? plat::VarArrayLowBound(first, 1) : 0));
}

void TdmVori09::cdsBody1TJ062Validate(Field* Sender) {
  Field* quantity = cdsBody1->FieldByName(u"TJ063");
  if (Sender->AsWideString() != u"Y") {
    SetFieldByVariant(quantity, Variant(0), true);
    SetLineColumnReadOnly(u"TJ063", true);
    return;
  }
  SetLineColumnReadOnly(u"TJ063", false);
  SetFieldByVariant(quantity, Variant(GetTH083()), false);
}

void TdmVori09::cdsBody1TJ063Validate(Field* Sender) {
  if (Sender->AsFloat() < 0) {
    Brain->ZqMessage(u"E", u"100012", {Variant(Sender->Text())});
    plat::Abort();
  }
  if (vo::LineText(*this, u"TJ062") != u"Y" || !vo::DeliveryLinkComplete(*this)) return;
  if (CompareFloat(Sender->AsFloat(), GetTH083()) <= 0) return;
  Brain->ZqMessage(u"E", u"101551", {Variant(vo::LineText(*this, u"TJ003"))});
  plat::Abort();
}

void TdmVori09::cdsBody1TJ064Validate(Field* Sender) {
  SetLineColumnReadOnly(u"TJ063", Sender->AsWideString() == u"0");
}

// The deduction is a rate for the deduction unit of rates: shown as a
// percentage and typed as one.
void TdmVori09::cdsBody1TJ063GetText(Field* Sender, WideString& Text, bool DisplayText) {
  if (Sender->IsNull()) {
    Text.clear();
    return;
  }
  if (vo::LineText(*this, u"TJ064") == kOtPercentDeduction) {
    Text = plat::FloatToStr(Sender->AsFloat() * 100) + u"%";
    return;
  }
  // The field's own number formats, as without a text handler.
  const WideString& format =
      DisplayText || Sender->EditFormat().empty() ? Sender->DisplayFormat() : Sender->EditFormat();
  Text = format.empty() ? plat::FloatToStr(Sender->AsFloat()) : plat::FormatFloat(format, Sender->AsFloat());
}

void TdmVori09::cdsBody1TJ063SetText(Field* Sender, const WideString& Text) {
  if (vo::LineText(*this, u"TJ064") != kOtPercentDeduction) {
    Sender->SetAsString(Text);
    return;
  }
  const WideString number = plat::Trim(ReplaceAll(Text, u"%", u""));
  Sender->SetAsFloat(number.empty() ? 0.0 : plat::StrToFloat(number) / 100);
}

// ---- The line's own invoice --------------------------------------------------------------------

// The invoice program decides on the invoice itself; the line asks
// nothing more of it.
bool TdmVori09::CheckInvoice() { return true; }

void TdmVori09::cdsBody1TJ041Validate(Field* Sender) {
  const TVori09Switches& sw = Sw();
  if (!(sw.G_Valid3 && sw.G_Valid5)) return;
  const WideString kinds = Brain->GetKeyValue(u"SYS026");
  const WideString kind = cdsMain->FieldByName(u"TI012")->AsWideString();
  auto refuse = [this](WideView code) {
    Brain->ZqMessage(u"E", code, {Variant(u"")});
    plat::Abort();
  };
  // The header's invoice kind must be one of the set the company invoices
  // with: "1" to "7" under SYS026 "1", "A" to "C" under "2".
  const bool letterKind = kind == u"A" || kind == u"B" || kind == u"C";
  const bool digitKind = kind.size() == 1 && kind[0] >= u'1' && kind[0] <= u'7';
  if (kinds == u"1") {
    if (letterKind) refuse(u"100312");
    if (!CheckInvoice()) plat::Abort();
  }
  if (kinds == u"2" && digitKind) refuse(u"100312");
  const WideString number = Sender->AsWideString();
  if (kinds == u"1") {
    if (number.empty()) return;
    if (kind != u"6") {
      const WideString form = CheckInvoiceNo(number);
      if (form != u"Y") refuse(form == u"N" ? u"100068" : u"100044");
    }
  }
  const Variant systems = Win() ? Win()->SysList() : Variant();
  if (!IsSysInUseDef(systems, u"TAX") && !IsSysInUseDef(systems, u"EIN")) return;
  // Where the company registers its invoice numbers, the number must lie
  // in a range of the invoice kind; the range tells whether it is of the
  // special kind.
  Variant registered;
  if (!GetCheckData(Sender, u"TAXMB", u"06", plat::VarArrayOf({Variant(u"f")}), registered) ||
      !vo::AnswerFound(registered) || vo::AnswerNumber(registered, 1) <= 0)
    return;
  AdvCheck(Sender, u"TAXMB", u"11", u",,TJ073", plat::VarArrayOf({Variant(kind), Variant(u""), Variant(number)}), u"E");
}

void TdmVori09::cdsBody1TJ042Validate(Field* Sender) {
  DateFieldValidate(Sender);
  const WideString date = Sender->AsWideString();
  // "31" closes every month as text, so a date of the declaration month
  // never warns.
  if (!date.empty() && date > cdsMain->FieldByName(u"TI033")->AsWideString() + u"31")
    Brain->ZqMessage(u"W", u"100133", {Variant(u"")});
  if (!CheckInvoice()) plat::Abort();
}

void TdmVori09::cdsBody1TJ078Validate(Field* Sender) { DateFieldValidate(Sender); }
