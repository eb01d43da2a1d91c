// The checks of a header and a line before they are posted, and the tax
// difference of the whole return spread over its lines.
#include <exception>
#include <initializer_list>
#include <utility>
#include <vector>

#include "framework/double/DoubleCD.h"
#include "framework/kernel/LibDouble.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori09/Vori09CF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using plat::WideView;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// From this database version a line carries its item's tax type, and the
// header's taxable amounts count only the taxable lines.
constexpr char16_t kCkItemTaxTag[] = u"HXDB15.0.0030";

// The document kind of a multi-party-trade return.
constexpr char16_t kCkTradeReturnKind[] = u"29";

// A null data set, an absent field and a blank one all read as empty text, so the checks below
// treat them alike and need no null tests of their own.
WideString CkText(DataSet* ds, WideView name) {
  Field* f = ds ? ds->FindField(name) : nullptr;
  return f ? f->AsWideString() : WideString();
}

// Absent and null count as 0, so the comparisons with zero further down treat a field nobody
// filled like one holding 0.
double CkNumber(DataSet* ds, WideView name) {
  Field* f = ds ? ds->FindField(name) : nullptr;
  return !f || f->IsNull() ? 0.0 : f->AsFloat();
}

// Used only to name a field in a message; without the field its technical name stands in, so the
// message still points somewhere.
WideString CkLabel(DataSet* ds, WideView name) {
  Field* f = ds ? ds->FindField(name) : nullptr;
  return f ? f->DisplayLabel() : WideString(name);
}

// Serves as the test for a whole key: one blank part is enough for true, so a key counts as given
// only when all its parts are filled.
bool CkAnyEmpty(DataSet* ds, std::initializer_list<const char16_t*> names) {
  for (const char16_t* name : names)
    if (CkText(ds, name).empty()) return true;
  return false;
}

// "W" is left out on purpose of the test: CheckField answers it with a warning, while "Y" and "T"
// can refuse the line.
bool CkLotManaged(const WideString& lot) { return lot == u"Y" || lot == u"T"; }

}  // namespace

// Lets TfrmDouble::CheckField judge first and adds this return's rules only when that passed. The
// header gets one rule, a line a chain of them in which the first failure ends the check, so their
// order decides which message the person sees. Warnings do not change the result.
bool TfrmVori09::CheckField(DataSet* xDataSet) {
  bool result = TfrmDouble::CheckField(xDataSet);
  TdmVori09* m = dm();
  if (!m || !FBrain) return result;
  // While the window fills fields itself only the required fields count.
  if (!G_Valid3 || !G_Valid4 || !G_Valid5 || !result) return result;
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  const auto headText = [head](WideView name) { return CkText(head, name); };
  const auto line = [body](WideView name) { return CkText(body, name); };
  // Returns false so that a failing rule can show its message and leave the check in a single
  // return statement.
  const auto refuse = [this](WideView code, const std::vector<Variant>& args = {}) {
    FBrain->ZqMessage(u"E", code, args);
    return false;
  };
  // Ends the check through plat::Abort instead of a false result. The rules written after a stop
  // call count on it not coming back.
  const auto stop = [this](WideView code, const std::vector<Variant>& args = {}) {
    FBrain->ZqMessage(u"E", code, args);
    plat::Abort();
  };
  const bool trade = headText(u"TI001C2") == kCkTradeReturnKind;

  if (xDataSet == head) {
    if (trade && headText(u"TI042").empty()) return refuse(u"000003", {Variant(CkLabel(head, u"TI042"))});
    return result;
  }
  // Data sets other than the header and the line body keep the verdict of the inherited check.
  if (xDataSet != body) return result;

  // ---- The documents the line comes from ----
  if (!line(u"TJ004").empty() && trade && CkAnyEmpty(body, {u"TJ015", u"TJ016", u"TJ017"})) stop(u"100434");
  const bool checksOrder = headText(u"TI001C4") == u"Y";
  // A partly filled order key counts as not linked: with TJ018 and TJ019 given but TJ020 blank
  // this is false, and the line is refused when checksOrder holds.
  const bool orderLinked = !CkAnyEmpty(body, {u"TJ018", u"TJ019", u"TJ020"});
  if (checksOrder && !orderLinked)
    return refuse(u"000003",
                  {Variant(CkLabel(body, u"TJ018") + u"-" + CkLabel(body, u"TJ019") + u"-" + CkLabel(body, u"TJ020"))});
  // Both picking units or neither.
  const bool large = !line(u"TJ090").empty(), small = !line(u"TJ092").empty();
  // The message names the unit that is missing: with TJ090 filled and TJ092 blank, large is true
  // and small is false, so the label of TJ092 is shown.
  if (large != small) return refuse(u"000003", {Variant(CkLabel(body, large ? u"TJ092" : u"TJ090"))});
  // A delivery line named with an order line must have delivered that one.
  if (orderLinked && !CkAnyEmpty(body, {u"TJ015", u"TJ016", u"TJ017"}) &&
      !m->AdvCheck(
          body->FieldByName(u"TJ020"), u"COPTH", u"05", u"",
          plat::VarArrayOf({Variant(line(u"TJ015")), Variant(line(u"TJ016")), Variant(line(u"TJ017")),
                            Variant(line(u"TJ018")), Variant(line(u"TJ019")), Variant(line(u"TJ020")), Variant(u"")}),
          u"N"))
    return refuse(u"100021");
  if (orderLinked && checksOrder) {
    Variant order;
    m->GetCheckData(
        body->FieldByName(u"TJ020"), u"COPTD", u"03",
        plat::VarArrayOf({Variant(line(u"TJ018")), Variant(line(u"TJ019")), Variant(line(u"TJ020")),
                          Variant(headText(u"TI004")), Variant(headText(u"TI008")), Variant(headText(u"TI013"))}),
        order);
    // An answer whose first element is 0 skips both comparisons. Otherwise element 1 must equal
    // the line's TJ004 and element 40 the header's MQ070C.
    if (salesanswers::AnswerNumber(order, 0) != 0) {
      if (salesanswers::AnswerText(order, 1) != line(u"TJ004")) return refuse(u"100038");
      // The order's prices and the return's must hold their tax alike.
      if (salesanswers::AnswerText(order, 40) != headText(u"MQ070C")) return refuse(u"101470");
    }
  }

  // ---- Lot ----
  const WideString lotManagement = line(u"TJ014C");
  // Four conditions must meet before a missing lot refuses the line; G_Valid7 waives this rule and
  // the one on TJ049 below, but not the others.
  if (line(u"TJ030") == u"1" && CkLotManaged(lotManagement) && !G_Valid7 && line(u"TJ014").empty())
    return refuse(u"100022");
  if (lotManagement == u"W" && line(u"TJ014").empty()) FBrain->ZqMessage(u"W", u"100028");

  // ---- Warehouse and location ----
  if (!m->AdvCheck(body->FieldByName(u"TJ013"), u"CMSMC", u"11", u",,,MC030C",
                   plat::VarArrayOf({Variant(headText(u"TI007")), Variant(line(u"TJ013"))}), u"N"))
    return refuse(u"100099", {Variant(u"")});
  if (line(u"MC030C") == u"Y" && line(u"TJ049").empty() && !G_Valid7) {
    FBrain->ZqMessage(u"E", u"000003", {Variant(CkLabel(body, u"TJ049"))});
    // Puts the focus on the column to fill in. A missing view or column only loses that help; the
    // line is refused either way.
    if (plat::dbui::GridColumn* column = gdBody1DBBTV ? gdBody1DBBTV->GetColumnByFieldName(u"TJ049") : nullptr)
      gdBody1DBBTV->SetFocusedColumn(column);
    return false;
  }
  if (line(u"TJ013").empty()) return refuse(u"000003", {Variant(CkLabel(body, u"TJ013"))});
  // A blank TJ028 passes; a filled one has to match the header's TI058.
  if (!line(u"TJ028").empty() && line(u"TJ028") != headText(u"TI058")) return refuse(u"A00092");

  // ---- Acceptance period of a lot-managed item ----
  if (CkLotManaged(lotManagement)) {
    // With TI004C4 at "Y" the setting is looked up under MA065C instead of the return's own
    // customer TI004.
    const WideString customer = headText(u"TI004C4") == u"Y" ? headText(u"MA065C") : headText(u"TI004");
    const bool positive = CompareFloat(CkNumber(body, u"TJ093"), 0) > 0;
    Variant setting;
    const bool found = m->GetCheckData(body->FieldByName(u"TJ093"), u"COPVU", u"01",
                                       plat::VarArrayOf({Variant(customer), Variant(line(u"TJ004"))}), setting);
    // The customer's own setting for the item rules over the item's.
    const bool required = found && salesanswers::AnswerNumber(setting, 0) > 0
                              ? salesanswers::AnswerText(setting, 4) == u"Y"
                              : line(u"TJ004C1") == u"Y";
    // Worked case: a setting found with element 0 at 1 and element 4 at "N" makes required false,
    // even when TJ004C1 is "Y". With no setting found, TJ004C1 alone decides, and a TJ093 of 0 or
    // less then stops the line.
    if (required && !positive) stop(u"100006", {Variant(CkLabel(body, u"TJ093"))});
  }

  // ---- Warnings the person may pass ----
  if (CheckBodyDuplicate(m, body->FieldByName(u"TJ004"), u"TJ004", false) && FPSMInUse == u"Y" && FPSMMA009 == u"Y" &&
      line(u"MB092C") == u"Y")
    FBrain->ZqMessage(u"W", u"101498", {Variant(line(u"TJ004"))});
  if (!line(u"TJ041").empty() && line(u"TJ042").empty()) FBrain->ZqMessage(u"W", u"100250");

  // ---- Item tax type against the document's ----
  if (FDBVersion < kCkItemTaxTag || CompareFloat(CkNumber(body, u"TJ012"), 0) == 0) return result;
  const WideString itemTax = line(u"TJ055");
  // FTJ055 outlives the call: the first non-empty tax type checked is kept, and later lines are
  // measured against it. With "1" kept, a line of type "2" stops with 103078 if the return is a
  // trade one of tax type 1 or 2.
  if (FTJ055.empty()) FTJ055 = itemTax;
  const WideString taxType = headText(u"TI013");
  const bool taxed = taxType == u"1" || taxType == u"2";
  if (itemTax != FTJ055 && taxed && trade)
    stop(u"103078", {Variant(ConvertUIString(u"多角貿易銷退單")), Variant(CkLabel(body, u"TJ055"))});
  if (taxType == u"4" && itemTax == u"1") stop(u"103079");
  const WideString copies = headText(u"TI012");
  // On a document of tax type 1 or 2, an item of tax type 2 goes only with TI012 at 3, 4 or 7.
  if (taxed && itemTax == u"2" && copies != u"3" && copies != u"4" && copies != u"7") stop(u"103092");
  return result;
}

// Recalculates the header's amounts from its total, subtracts what the header holds and passes the
// remainders to ModiTaxFields for the lines. Every return gives true, so a difference that could
// not be spread is reported but is no refusal.
bool TfrmVori09::SpreadTaxDifference() {
  TdmVori09* m = dm();
  if (!m || !FBrain) return true;
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  // The header's own method comes first; the system key SYS006 fills in only when it is blank.
  WideString method = CkText(head, u"TI004C2");
  if (method.empty()) method = FBrain->GetKeyValue(u"SYS006");
  // Only a customer whose tax is worked out on the document's total.
  if (method != u"1") return true;
  // Pending edits are posted before anything is read, so the amounts compared and the lines
  // changed are the posted ones.
  if (IsDataSetEditing(head)) head->Post();
  if (IsDataSetEditing(body)) body->Post();

  const bool itemTax = FDBVersion >= kCkItemTaxTag;
  // The order is fixed by position: entry i is compared with element i of the CalcTaxAmounts
  // answer and its difference goes to target i below.
  const std::vector<const char16_t*> compared =
      itemTax ? std::vector<const char16_t*>{u"TI098", u"TI011", u"TI096", u"TI038"}
              : std::vector<const char16_t*>{u"TI010", u"TI011", u"TI037", u"TI038"};
  const WideString taxType = CkText(head, u"TI013");
  const bool included = taxType == u"1" || (taxType == u"2" && CkText(head, u"MQ070C") == u"Y");
  const double base = CkNumber(head, compared[0]);
  // With a base of 100 and a TI011 of 5, an included tax gives 105 to split, any other type 100.
  // An included type 2 is also passed on as type 1.
  const double amount = included ? base + CkNumber(head, u"TI011") : base;
  const int decimals = m->NumberLength[6], localDecimals = m->NumberLength[10];
  const Variant split = CalcTaxAmounts(plat::VarArrayOf(
      {Variant(CkText(head, u"TI008")), Variant(FBrain->GetKeyValue(u"SYS003")), Variant(CkNumber(head, u"TI036")),
       Variant(included ? WideString(u"1") : taxType), Variant(CkNumber(head, u"TI009")), Variant(decimals),
       Variant(localDecimals), Variant(amount)}));

  bool same = true;
  std::vector<Variant> differences;
  for (int i = 0; i < 4; ++i) {
    // Recalculated minus stored: 4.76 against 4.75 at two decimals leaves 0.01. Rounding first
    // keeps floating-point residue from counting as a difference; the first two entries use
    // decimals, the last two localDecimals.
    const double difference =
        RoundFloat(salesanswers::AnswerNumber(split, i) - CkNumber(head, compared[static_cast<std::size_t>(i)]),
                   i < 2 ? decimals : localDecimals);
    same = same && CompareFloat(difference, 0) == 0;
    // Zero differences are added too, since leaving one out would shift the later ones onto the
    // wrong target field.
    differences.emplace_back(plat::FloatToStr(difference));
  }
  if (same) return true;

  Variant left(plat::VarArray::Of(std::move(differences)));
  const Variant targets =
      plat::VarArrayOf({Variant(u"TJ031"), Variant(u"TJ032"), Variant(u"TJ033"), Variant(u"TJ034")});
  bool spread = false;
  {
    // The person stays on the line they were on.
    const plat::data::Bookmark position = body->GetBookmark();
    // Runs when the block is left, also by an exception from ModiTaxFields. Its own exceptions are
    // caught and logged because one escaping during that clean-up would end the program.
    plat::ScopeExit back([&] {
      try {
        if (body->BookmarkValid(position)) body->GotoBookmark(position);
      } catch (const std::exception& e) {
        WriteAlertLog(u"VORI09", u"Vori09CF-SpreadTaxDifference:" + plat::ExceptionMessage(e), u"D");
      }
    });
    // The TJ055 condition and mode "2" go together with the TI098 and TI096 comparison above; both
    // depend on itemTax and have to change together.
    spread = ModiTaxFields(body, m->dsBody1, left, targets, itemTax ? u"2" : u"1", u"", itemTax ? u"TJ055,=,1,1" : u"");
  }
  if (!spread) FBrain->ZqMessage(u"W", u"100083");
  return true;
}
