// The shelf-life dates of a returned lot (manufacture TJ056, expiry TJ096,
// re-inspection TJ057), which follow each other by the item's shelf life
// and re-inspection period, the automatic lot number taken from the expiry
// date, and the customer's acceptance period (TJ093 in the unit TJ094,
// giving the acceptance date TJ095) with its warning or refusal of a lot
// that expires before the customer accepts it.
#include "modules/sales/vori09/Vori09CD.h"
#include "modules/sales/vori09/Vori09CDOther.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::Field;
namespace vo = vori09other;

namespace {

// The item's shelf life and re-inspection period and their unit ("D", "M"
// or "Y" for IncYMD), as the item master gives them.
struct TShShelfLife {
  bool found = false;
  int life = 0;
  int reinspection = 0;
  WideString unit;
};

int ShWholeNumber(const Variant& v) {
  int out = 0;
  if (v.IsNumeric()) return static_cast<int>(v.ToInt64());
  if (plat::TryStrToInt(plat::Trim(plat::VarToStr(v)), out)) return out;
  return 0;
}

TShShelfLife ShItemShelfLife(TdmVori09& dm) {
  TShShelfLife out;
  Field* item = dm.cdsBody1->FieldByName(u"TJ004");
  Variant row;
  if (!dm.GetCheckData(item, u"INVMB", u"03", plat::VarArrayOf({Variant(item->AsWideString())}), row) ||
      !vo::AnswerFound(row))
    return out;
  out.found = true;
  out.life = ShWholeNumber(vo::AnswerItem(row, 4));
  out.reinspection = ShWholeNumber(vo::AnswerItem(row, 5));
  // A unit that is no number counts as days.
  int unit = 1;
  if (!plat::TryStrToInt(plat::Trim(vo::AnswerText(row, 52)), unit)) unit = 1;
  out.unit = unit == 2 ? u"M" : unit == 3 ? u"Y" : u"D";
  return out;
}

// The last day of a period that starts on Start and lasts Count units: a
// period of nothing ends on its first day, never on the day before, which
// would make a lot expired the day it is made.
WideString ShPeriodEnd(const WideString& Start, const WideString& Unit, int Count) {
  if (Count == 0) return Start;
  return IncYMD(Variant(IncYMD(Variant(Start), Unit, Count)), u"D", -1);
}

bool ShLastDayOfMonth(const WideString& Date) {
  if (Date.size() != 8) return false;
  int year = 0, month = 0, day = 0;
  if (!plat::TryStrToInt(Date.substr(0, 4), year) || !plat::TryStrToInt(Date.substr(4, 2), month) ||
      !plat::TryStrToInt(Date.substr(6, 2), day))
    return false;
  return day == DaysOfMonth(year, month);
}

WideString ShWithLastDayOfMonth(const WideString& Date) {
  if (Date.size() != 8) return Date;
  int year = 0, month = 0;
  if (!plat::TryStrToInt(Date.substr(0, 4), year) || !plat::TryStrToInt(Date.substr(4, 2), month)) return Date;
  return Date.substr(0, 6) + ZeroPadInt(2, DaysOfMonth(year, month));
}

void ShPutText(TdmVori09& dm, WideView name, const WideString& value) {
  SetFieldByString(dm.cdsBody1->FieldByName(name), value, false);
}

// A lot that expires before the day the customer accepts it from is warned
// of or refused, as the customer's acceptance control says.
void ShAcceptanceControl(TdmVori09& dm) {
  const WideString accepted = vo::LineText(dm, u"TJ095");
  const WideString expiry = vo::LineText(dm, u"TJ096");
  if (accepted.empty() || expiry.empty() || !(expiry < accepted)) return;
  dm.RefreshCustomerAcceptance();
  if (dm.FCOPMA149 == u"2") dm.Brain->ZqMessage(u"W", u"101475", {Variant(u"")});
  if (dm.FCOPMA149 == u"3") {
    dm.Brain->ZqMessage(u"E", u"101848", {Variant(u"")});
    plat::Abort();
  }
}

}  // namespace

void TdmVori09::RefreshCustomerAcceptance() {
  Field* customer = cdsMain->FieldByName(u"TI004");
  Variant row;
  GetCheckData(customer, u"COPMA", u"02",
               plat::VarArrayOf({Variant(vo::AcceptanceCustomer(*this, vo::HeadText(*this, u"TI004C4") == u"Y"))}),
               row);
  if (vo::AnswerNumber(row, 0) == 0) return;
  FCOPMA149 = vo::AnswerText(row, 62);
  FCOPMA150 = vo::AnswerText(row, 63);
}

// ---- Expiry date ----------------------------------------------------------------------------

void TdmVori09::cdsBody1TJ096Validate(Field* Sender) {
  DateFieldValidate(Sender);
  ShAcceptanceControl(*this);
  TVori09Switches& sw = Sw();
  if (!sw.G_Valid2) return;

  // The document type numbers lots from the expiry date; a lot the delivery
  // line brought stays the delivered one, and an expiry date emptied gives
  // no date to number from.
  const WideString control = vo::LineText(*this, u"TJ014C");
  const bool deliveredLot = vo::DeliveredLot(*this);
  if ((control == u"Y" || control == u"T") && vo::HeadText(*this, u"MQ094C") == u"1" && !deliveredLot &&
      !Sender->AsWideString().empty()) {
    FAutoLotNo = true;
    plat::ScopeExit done([this] { FAutoLotNo = false; });
    ShPutText(*this, u"TJ014",
              GetLotno(cdsBody1->FieldByName(u"TJ004"), vo::LineText(*this, u"TJ004"), Sender->AsWideString(),
                       vo::HeadText(*this, u"MQ095C")));
  }

  const WideString expiry = Sender->AsWideString();
  if (expiry.empty()) {
    ShPutText(*this, u"TJ056", u"");
    return;
  }
  if (cdsBody1TJ056ValidateChange || cdsBody1TJ096ValidateChange || vo::LineText(*this, u"TJ014C1") == u"Y") return;
  if (!vo::LotControlled(*this)) {
    cdsBody1TJ096ValidateChange = false;
    return;
  }
  const TShShelfLife shelf = ShItemShelfLife(*this);
  if (shelf.found) {
    cdsBody1TJ096ValidateChange = true;
    plat::ScopeExit done([this] { cdsBody1TJ096ValidateChange = false; });
    ShPutText(*this, u"TJ057", IncYMD(Variant(expiry), shelf.unit, -(shelf.life - shelf.reinspection)));
    if (shelf.life == 0) {
      ShPutText(*this, u"TJ056", expiry);
    } else {
      // A lot that expires at a month's end was made the day after the
      // month's end as many periods before.
      WideString made = IncYMD(Variant(expiry), shelf.unit, -shelf.life);
      if (ShLastDayOfMonth(expiry)) made = ShWithLastDayOfMonth(made);
      ShPutText(*this, u"TJ056", IncYMD(Variant(made), u"D", 1));
    }
  }
  cdsBody1TJ096ValidateChange = false;
}

// ---- Manufacture date ---------------------------------------------------------------------------

void TdmVori09::cdsBody1TJ056Validate(Field* Sender) {
  DateFieldValidate(Sender);
  if (!Sw().G_Valid10 || cdsBody1TJ096ValidateChange || cdsBody1TJ056ValidateChange ||
      vo::LineText(*this, u"TJ014C1") == u"Y")
    return;
  if (!vo::LotControlled(*this)) return;
  cdsBody1TJ056ValidateChange = true;
  plat::ScopeExit done([this] { cdsBody1TJ056ValidateChange = false; });
  const TShShelfLife shelf = ShItemShelfLife(*this);
  if (!shelf.found) return;
  const WideString made = Sender->AsWideString();
  ShPutText(*this, u"TJ096", ShPeriodEnd(made, shelf.unit, shelf.life));
  ShPutText(*this, u"TJ057", ShPeriodEnd(made, shelf.unit, shelf.reinspection));
}

// ---- Acceptance period -------------------------------------------------------------------------

void TdmVori09::cdsBody1TJ093Validate(Field* Sender) {
  if (CompareFloat(vo::LineNumber(*this, u"TJ093"), 0) == 0) {
    ShPutText(*this, u"TJ095", !TODAY().empty() ? TODAY() : plat::FormatDateTime(u"yyyymmdd", plat::Today()));
    return;
  }
  auto period = [this](bool editable) {
    for (WideView name : {u"TJ093", u"TJ094", u"TJ095"}) SetLineColumnReadOnly(name, !editable);
  };
  const WideString item = vo::LineText(*this, u"TJ004");
  Variant control;
  if (!GetCheckData(Sender, u"INVMB", u"29", plat::VarArrayOf({Variant(item)}), control) || !vo::AnswerFound(control)) {
    period(false);
  } else {
    RefreshCustomerAcceptance();
    Variant own;
    const bool customerRule =
        GetCheckData(Sender, u"COPVU", u"01",
                     plat::VarArrayOf({Variant(vo::AcceptanceCustomer(*this, FCOPMA150 == u"Y")), Variant(item)}),
                     own) &&
        vo::AnswerFound(own);
    const bool accepts = customerRule ? vo::AnswerText(own, 4) == u"Y" : vo::AnswerText(control, 58) == u"Y";
    if (accepts) {
      const int count = static_cast<int>(vo::LineNumber(*this, u"TJ093"));
      const WideString date = vo::HeadText(*this, u"TI034");
      // A period of days includes the document date.
      ShPutText(
          *this, u"TJ095",
          Sender->AsWideString() == u"1" ? IncYMD(Variant(date), u"D", count - 1) : IncYMD(Variant(date), u"M", count));
    }
    period(accepts);
  }
  // The column shows the new acceptance date at once.
  if (TVori09FormContract* w = Win())
    if (auto* column = dynamic_cast<plat::dbui::GridColumn*>(w->WindowControl(u"gdBody1DBBTVTJ095"))) {
      const bool visible = column->Visible();
      column->SetVisible(!visible);
      column->SetVisible(visible);
    }
}

void TdmVori09::cdsBody1TJ095Validate(Field* Sender) {
  DateFieldValidate(Sender);
  ShAcceptanceControl(*this);
}
