// The events of an order line as a whole: which fields a person may edit on
// the line that becomes current, what the deletion of a promoted line does
// to the rest of its promotion group, and the link of a line to a line of
// the customer's CRM contract.
//
// A person moves through the lines all the time, and a long order is typed
// line after line: the scroll rule asks the server nothing for a line
// without a CRM contract once an item's shelf-life settings are known, and
// reads only the lines added to the body clone since it last looked.
#include <exception>
#include <utility>

#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CDMoney.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Control.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::Field;

namespace {

using vori06money::AnswerFound;
using vori06money::AnswerItem;
using vori06money::AnswerText;
using vori06money::FieldText;
using vori06money::NumberOf;

// What is left of the customer's contract line: rows of [ordered, taken,
// limited], every value bound to the query's parameters.
constexpr char16_t kScrollContractQuery[] =
    u"SELECT TS001, TS002, TS003, TS004, TS025, TS007, TS055, TR008, TS044 FROM $$REPTR REPTR "
    u"INNER JOIN $$REPTS REPTS ON TS001 = TR001 AND TS002 = TR002 WHERE TR006 = :TR006 AND TS004 = :TS004 "
    u"AND TR008 = :TR008 AND TR001 = :TR001 AND TR002 = :TR002 AND TS003 = :TS003";

// What decides the order the clone's rows are read in.
WideString ScrollCloneShape(const ClientDataSet* clone) {
  return clone->IndexName() + u"\n" + clone->IndexFieldNames() + u"\n" + (clone->Filtered() ? u"1" : u"0") +
         clone->Filter();
}

// The six fields of a line's contract link.
constexpr const char16_t* kScrollContractFields[] = {u"TD135", u"TD136", u"TD134", u"TD130", u"TD131", u"TD132"};

// The line's link to the contract line an answer names: the kind "9" and
// the contract's type, number and line.
void PutContractLine(plat::data::DataSet& body, const Variant& answer) {
  SetFieldByString(body.FieldByName(u"TD045"), u"9", false);
  SetFieldByString(body.FieldByName(u"TD135"), AnswerText(answer, 1), false);
  SetFieldByString(body.FieldByName(u"TD136"), AnswerText(answer, 2), false);
  SetFieldByString(body.FieldByName(u"TD134"), AnswerText(answer, 3), false);
}

}  // namespace

// ---- Line scrolled ------------------------------------------------------------------------------

bool TdmVori06::CloneHasSourceLinkedLine() {
  ClientDataSet* clone = Body1Clone();
  if (!clone || !clone->Active()) {
    FSourceLinks = TSourceLinkReading{};
    return false;
  }
  TSourceLinkReading now{CloneGeneration(), ScrollCloneShape(clone), clone->RecordCount(), false};
  int from = 0;
  const TSourceLinkReading& seen = FSourceLinks;
  if (seen.rows >= 0 && seen.generation == now.generation && seen.shape == now.shape && seen.rows <= now.rows) {
    // Rows appended at the clone's end leave the rows read before as they
    // were.
    if (seen.linked || seen.rows == now.rows) {
      FSourceLinks.rows = now.rows;
      return seen.linked;
    }
    from = seen.rows;
  }
  Field* type = clone->FindField(u"TD017");
  Field* number = clone->FindField(u"TD018");
  Field* line = clone->FindField(u"TD019");
  if (type && number && line && now.rows > from) {
    plat::data::ControlsOff frozen(clone);
    const plat::data::Bookmark position = clone->GetBookmark();
    plat::ScopeExit back([&] {
      try {
        if (clone->BookmarkValid(position)) clone->GotoBookmark(position);
      } catch (const std::exception& e) {
        WriteAlertLog(ProgramIDForLog(), u"Vori06CD-cdsBody1AfterScroll:" + plat::ExceptionMessage(e), u"D");
      }
    });
    clone->First();
    if (from > 0) clone->MoveBy(from);
    for (; !clone->Eof(); clone->Next())
      if (!FieldText(type).empty() && !FieldText(number).empty() && !FieldText(line).empty()) {
        now.linked = true;
        break;
      }
  }
  FSourceLinks = std::move(now);
  return FSourceLinks.linked;
}

bool TdmVori06::ShelfLifeEditable(const WideString& Customer, const WideString& Item) {
  const WideString key = Customer + u"\t" + Item;
  for (const auto& [known, editable] : FShelfLifeAnswers)
    if (known == key) return editable;
  bool editable = false;
  Field* itemField = cdsBody1->FieldByName(u"TD004");
  Variant master;
  if (GetCheckData(itemField, u"INVMB", u"29", plat::VarArrayOf({Variant(Item)}), master) && AnswerFound(master)) {
    Variant own;
    if (GetCheckData(itemField, u"COPVU", u"01", plat::VarArrayOf({Variant(Customer), Variant(Item)}), own) &&
        AnswerFound(own))
      editable = AnswerText(own, 1) == u"Y";
    else
      editable = AnswerText(master, 55) == u"Y";
  }
  FShelfLifeAnswers.emplace_back(key, editable);
  return editable;
}

void TdmVori06::cdsBody1AfterScroll(plat::data::DataSet* DataSet) {
  TdmDouble::cdsBody1AfterScroll(DataSet);
  if (!cdsBody1->Active()) return;
  TVori06FormContract* w = Win();
  auto head = [this](WideView name) { return FieldText(cdsMain->FieldByName(name)); };
  auto line = [this](WideView name) { return FieldText(cdsBody1->FieldByName(name)); };

  // A line taken from another document fixes the tax kind the document had.
  const bool taxKindFixed = CloneHasSourceLinkedLine();
  cdsMain->FieldByName(u"TC016")->SetReadOnly(taxKindFixed);
  if (plat::Component* combo = w ? w->WindowControl(u"cboTC016") : nullptr; combo && combo->AsControl())
    combo->AsControl()->SetEnabled(!taxKindFixed);

  const TVori06Switches& sw = Sw();
  if (!sw.G_Valid2) return;
  SetBodyColumnReadOnly(u"TD007", !head(u"TC007C2").empty());
  // A channel's order keeps the promotions the channel gave it.
  SetBodyColumnReadOnly(u"TD088", !head(u"TC093").empty());
  SetTD088State();
  const TDataPhase phase = DoubleContract() ? DoubleContract()->DataPhase() : dpBrowse;
  const bool editing = phase == dpEdit || phase == dpInsert;
  if (editing) CheckFTD004();
  const WideString item = line(u"TD004");
  if (auto* inquiry = w ? dynamic_cast<plat::ui::BarItem*>(w->WindowControl(u"btnCall_YEFQ01")) : nullptr)
    inquiry->SetEnabled(!item.empty());
  if (item.empty()) return;

  // The settings of an item and a customer do not change while one
  // document is worked on; another document, or the same one in another
  // phase, asks again.
  const WideString document = head(u"TC001") + u"\t" + head(u"TC002") + u"\t" + plat::IntToStr(static_cast<int>(phase));
  if (document != FShelfLifeDocument) {
    FShelfLifeDocument = document;
    FShelfLifeAnswers.clear();
  }
  const WideString customer = head(u"TC004C14") == u"Y" ? head(u"TC004C6") : head(u"TC004");
  const bool shelfLife = ShelfLifeEditable(customer, item);
  SetBodyColumnReadOnly(u"TD095", !shelfLife);
  SetBodyColumnReadOnly(u"TD096", !shelfLife);
  SetReadOnlyState(u"TD091");
  SetReadOnlyState(u"TD093");

  if (!editing) return;
  SetBodyColumnReadOnly(u"TD008", false);
  // A contract line that gives the rest as a gift fixes the quantity.
  if (!sw.aShow || head(u"TC004").empty() || line(u"TD135").empty() || line(u"TD136").empty() ||
      line(u"TD134").empty() || line(u"TD045") != u"9")
    return;
  const Variant rows = Brain->GetCounter(
      u"SimpleSql", plat::VarArrayOf({Variant(kScrollContractQuery), Variant(u"TS007,TS055,TS044"),
                                      plat::VarArrayOf({Variant(head(u"TC004")), Variant(item), Variant(line(u"TD074")),
                                                        Variant(line(u"TD135")), Variant(line(u"TD136")),
                                                        Variant(line(u"TD134"))})}));
  if (vori06money::AnswerRows(rows) < 1) return;
  const Variant first = rows[plat::VarArrayLowBound(rows, 1)];
  if (AnswerText(first, 2) == u"N" && NumberOf(AnswerItem(first, 0)) > NumberOf(AnswerItem(first, 1)))
    SetBodyColumnReadOnly(u"TD008", true);
}

// ---- Line deleted ------------------------------------------------------------------------------

bool TdmVori06::WholeOrderDeleted() {
  if (Sw().FWholeDel) return true;
  const TDoubleFormContract* form = DoubleContract();
  return form && form->IsDeleteMain();
}

void TdmVori06::cdsBody1BeforeDelete(plat::data::DataSet* DataSet) {
  TdmDouble::cdsBody1BeforeDelete(DataSet);
  if (WholeOrderDeleted() || !Sw().G_Valid12) return;
  const WideString code = FieldText(cdsBody1->FieldByName(u"TD088"));
  if (code.empty()) return;
  const WideString type = FieldText(cdsBody1->FieldByName(u"TD089"));
  if (type != u"2" && type != u"4") return;
  FTD088 = code;
  FTD089 = type;
  if (type == u"2") FTD097 = FieldText(cdsBody1->FieldByName(u"TD097"));
}

void TdmVori06::cdsBody1AfterDelete(plat::data::DataSet* DataSet) {
  // The promotion saved for this deletion serves it alone, whatever happens
  // below: left behind, it would release a group at the next line deleted.
  const WideString code = std::exchange(FTD088, WideString());
  const WideString type = std::exchange(FTD089, WideString());
  const WideString group = std::exchange(FTD097, WideString());
  TdmDouble::cdsBody1AfterDelete(DataSet);
  TVori06Switches& sw = Sw();
  if (WholeOrderDeleted() || code.empty() || !sw.G_Valid12) return;
  if (type != u"2" && type != u"4") return;
  const bool combination = type == u"2";
  if (combination && group.empty()) return;
  ClientDataSet* body = cdsBody1;
  if (body->IsEmpty()) return;

  auto line = [body](WideView name) { return FieldText(body->FieldByName(name)); };
  sw.G_Valid = sw.G_Valid2 = sw.G_Valid12 = false;
  const plat::data::Bookmark current = body->GetBookmark();
  body->DisableControls();
  TDataSourceEvents events;
  SuspendDataSourceEvents(dsBody1, events);
  std::exception_ptr failure;
  try {
    for (body->First(); !body->Eof(); body->Next()) {
      if (line(u"TD088") != code) continue;
      if (combination && (line(u"TD097") != group || line(u"TD089") != u"2")) continue;
      body->Edit();
      try {
        ReleaseLinePromotion(!combination || line(u"TD090") == u"2");
        // The item's own rule gives the line what it has without the
        // promotion (its unit, its price), without looking for one again;
        // the item is the line's own, so the line keeps its source document.
        sw.G_Valid = sw.G_Valid2 = true;
        Field* item = body->FieldByName(u"TD004");
        {
          TSwitchCleared sameItem(sw.G_Valid17, sw.G_Valid17);
          SetFieldByString(item, item->AsString(), false);
        }
        sw.G_Valid = sw.G_Valid2 = false;
        body->Post();
      } catch (...) {
        sw.G_Valid = sw.G_Valid2 = false;
        if (IsDataSetEditing(body)) body->Cancel();
        throw;
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // The clone and the totals take the released lines, and the line the
  // walk ended on has its after-post rules run.
  try {
    cdsBody1AfterPost(body);
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  try {
    if (body->BookmarkValid(current)) body->GotoBookmark(current);
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  ResumeDataSourceEvents(dsBody1, events);
  sw.G_Valid = sw.G_Valid2 = sw.G_Valid12 = true;
  body->EnableControls();
  if (failure) std::rethrow_exception(failure);
}

// ---- CRM contract ----------------------------------------------------------------------------------

void TdmVori06::cdsBody1TD074Validate(Field* Sender) {
  auto put = [this](WideView name, WideView value) { SetFieldByString(cdsBody1->FieldByName(name), value, false); };
  auto line = [this](WideView name) { return FieldText(cdsBody1->FieldByName(name)); };
  const WideString code = Sender->AsString();
  if (code.empty()) {
    // Every new item empties the code: only what is there is cleared.
    for (WideView name : kScrollContractFields)
      if (!line(name).empty()) put(name, u"");
    return;
  }
  const Variant customer(FieldText(cdsMain->FieldByName(u"TC004")));
  const Variant date(FieldText(cdsMain->FieldByName(u"TC039")));
  if (!line(u"TD134").empty()) {
    // The line keeps its contract line: the code must be that line's.
    GetCheckData(Sender, u"REPTS", u"03",
                 plat::VarArrayOf({customer, Variant(line(u"TD004")), Variant(code), Variant(line(u"TD134"))}),
                 TD074Return);
    if (vori06money::AnswerRows(TD074Return) == 0) return;
    if (!AnswerFound(TD074Return)) {
      Brain->ZqMessage(u"E", u"100061", {Variant(u"")});
      plat::Abort();
    }
    return;
  }
  auto notFound = [&] {
    Brain->ZqMessage(u"E", u"100061", {Variant(u"")});
    put(u"TD135", u"");
    put(u"TD136", u"");
    put(u"TD130", u"");
  };
  GetCheckData(Sender, u"REPTS", u"05", plat::VarArrayOf({customer, date, date, date, Variant(u"Y"), Variant(code)}),
               TD074Return);
  if (!AnswerFound(TD074Return)) {
    notFound();
    return;
  }
  const WideString item = line(u"TD004");
  if (item.empty()) {
    put(u"TD045", u"9");
    put(u"TD135", AnswerText(TD074Return, 1));
    put(u"TD136", AnswerText(TD074Return, 2));
    put(u"TD130", item);
    return;
  }
  Variant contractLine;
  GetCheckData(Sender, u"REPTS", u"06",
               plat::VarArrayOf({customer, date, date, date, Variant(u"Y"), Variant(code), Variant(item)}),
               contractLine);
  if (!AnswerFound(contractLine)) {
    notFound();
    return;
  }
  PutContractLine(*cdsBody1, contractLine);
  put(u"TD130", item);
  TD074Return = contractLine;
}

void TdmVori06::cdsBody1TD074Change(Field* Sender) {
  auto put = [this](WideView name, WideView value) { SetFieldByString(cdsBody1->FieldByName(name), value, false); };
  auto line = [this](WideView name) { return FieldText(cdsBody1->FieldByName(name)); };
  SetBodyColumnReadOnly(u"TD008", false);
  if (line(u"TD134").empty()) return;
  auto unlink = [&] {
    for (WideView name : kScrollContractFields) put(name, u"");
  };
  if (Sender->AsString().empty()) {
    unlink();
    return;
  }
  const Variant answer = TD074Return;
  if (vori06money::AnswerRows(answer) == 0) return;
  if (!AnswerFound(answer)) {
    unlink();
    return;
  }
  PutContractLine(*cdsBody1, answer);
  put(u"TD130", AnswerText(answer, 4));
  put(u"TD131", AnswerText(answer, 5));
  const bool gift = AnswerText(answer, 9) == u"N";
  if (!gift) {
    const Variant asset =
        Brain->GetCounter(u"GETASTMBNO", plat::VarArrayOf({Variant(line(u"TD130")), Variant(line(u"TD131"))}));
    put(u"TD132",
        plat::VarIsArray(asset) ? AnswerText(asset, plat::VarArrayLowBound(asset, 1)) : plat::VarToStr(asset));
  } else {
    // The contract gives what it still has open as a gift, not for sale.
    put(u"TD132", u"");
    put(u"TD049", u"1");
    const double open = NumberOf(AnswerItem(answer, 6)) - NumberOf(AnswerItem(answer, 7));
    if (open > 0) {
      SetFieldByVariant(cdsBody1->FieldByName(u"TD008"), Variant(0), true);
      SetBodyColumnReadOnly(u"TD008", true);
      SetFieldByVariant(cdsBody1->FieldByName(u"TD024"), Variant(open), true);
    }
  }
  if (TVori06FormContract* w = Win())
    w->Switches().FCRM = gift && !line(u"TD135").empty() && !line(u"TD136").empty() && !line(u"TD134").empty();
}
