// The customer's confirmation of a quotation and the write-back of its
// prices into the customer price tables (COPMB with its breaks COPMC) and,
// with the price-control system, the price-control tables (PCCMH, PCCMI).
//
// The four writers do not write as they go: each pass over the lines adds
// its statements to the click's write-back, and the click sends all of them
// in one "TransactionSQL" request, so the price tables take the whole
// write-back or none of it. Since nothing reaches the server before the
// end, a writer asks the click's own picture of the price rows first (what
// earlier statements of the click inserted, updated or deleted) and the
// server's checks only for keys the click has not touched yet.
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "framework/root/LayoutRows.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori05/Vori05CF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Bars.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/MessageCodes.h"
#include "runtime/QuietRowWalk.h"

namespace {

using plat::Variant;
using plat::WideString;
using plat::WideView;

// The fixed key column of the price-control rows this program writes; rows
// with any other value in it belong to other programs and are left alone.
constexpr char16_t kConfirmFiller[] = u"####################";
constexpr char16_t kConfirmBreakQuery[] =
    u"SELECT TK004, TK005, TK006, TK007 FROM $$COPTK WHERE TK001 = :TK001 AND TK002 = :TK002 AND TK003 = :TK003 "
    u"ORDER BY TK004";
constexpr char16_t kConfirmBreakColumns[] = u"TK004,TK005,TK006,TK007";
constexpr char16_t kConfirmOrderQuery[] =
    u"SELECT TD001, TD002 FROM $$COPTD WHERE TD017 = :TD017 AND TD018 = :TD018 AND TD021 = N'Y' "
    u"ORDER BY TD001, TD002, TD003 LIMIT 1";

// The five price keys of a line, in the order the checks take them:
// customer, item, unit, currency, effective date.
struct TConfirmKey {
  WideString customer, item, unit, currency, effective;
  std::vector<Variant> Values() const {
    return {Variant(customer), Variant(item), Variant(unit), Variant(currency), Variant(effective)};
  }
  WideString Joined() const {
    return customer + u'\x1f' + item + u'\x1f' + unit + u'\x1f' + currency + u'\x1f' + effective;
  }
};

// A number as the server takes it in a statement: its plain decimal text.
WideString ConfirmNumberText(double value) { return plat::FloatToStr(value); }

// The tax-included flag of a line read from another quotation.
WideString ConfirmTaxFlagOf(bool itemTaxTypes, WideView itemTax, WideView taxType, WideView typeTaxIncluded) {
  if (itemTaxTypes && itemTax == u"2") return u"N";
  if (taxType == u"1" || (taxType == u"2" && typeTaxIncluded == u"Y")) return u"Y";
  return u"N";
}

// The price tables a click's picture follows.
enum TConfirmTable { kConfirmTableCOPMB, kConfirmTableCOPMC, kConfirmTablePCCMH, kConfirmTablePCCMI, kConfirmTables };

// A price table's check and statements: COPMB, or PCCMH with its filler
// key; the check answers the price's quotation date at dateAt.
struct TConfirmPriceTable {
  TConfirmTable table;
  const char16_t *check, *kind;
  bool filler;
  int dateAt;
  const char16_t *insert, *update, *erase;
};
// A break table's check and statements, and the price table whose row its
// breaks belong to.
struct TConfirmBreakTable {
  TConfirmTable table;
  const char16_t *check, *kind;
  bool filler;
  const char16_t *insert, *erase;
  const TConfirmPriceTable& price;
};

}  // namespace

// ---- The click's write-back ---------------------------------------------------------------

struct TfrmVori05::TPriceWriteBack {
  using Table = TConfirmTable;
  using PriceTable = TConfirmPriceTable;
  using BreakTable = TConfirmBreakTable;
  struct Row {
    bool exists = false;
    WideString date;  // the quotation date that set a price row's price
  };

  TdmVori05& m;
  TBrokers& brain;
  WideString today = admtb::Today();
  WideString now = admtb::NowTime();
  bool taxIncluded = false;  // the quotation's prices include tax
  std::vector<admtb::Statement> statements;
  std::map<WideString, Row> rows[kConfirmTables];

  TPriceWriteBack(TdmVori05& module, TBrokers& b) : m(module), brain(b) { taxIncluded = m.IsNeedCOPTA022(); }

  WideString Head(WideView name) const { return FieldTextOf(m.cdsMain, name); }
  WideString Line(WideView name) const { return FieldTextOf(m.cdsBody1, name); }
  bool Accepted() const { return Head(u"TA016") == u"Y"; }
  TConfirmKey LineKey() const {
    return {Head(u"TA004"), Line(u"TB004"), Line(u"TB008"), Head(u"TA007"), Line(u"TB016")};
  }
  // The current line's tax-included flag; the item tax type counts from
  // the version that has it, or always.
  WideString LineTaxFlag(bool itemTaxTypes) const {
    if (itemTaxTypes && Line(u"TB068") == u"2") return u"N";
    return taxIncluded ? u"Y" : u"N";
  }

  // A check of the quotation's rules: TA016 the triggering field.
  bool Check(WideView name, WideView kind, std::vector<Variant> values, Variant& answer) {
    return m.GetCheckData(m.cdsMain->FieldByName(u"TA016"), name, kind, Variant(plat::VarArray::Of(std::move(values))),
                          answer) &&
           salesanswers::AnswerFound(answer);
  }
  // Whether the table holds a row (price tables) or rows (break tables)
  // of the key once the click's statements so far ran: the picture first,
  // else the server's check; a price row's date at the position given.
  bool Found(Table table, const TConfirmKey& key, WideView check, WideView kind, bool filler, int dateAt,
             WideString* date = nullptr) {
    const auto it = rows[table].find(key.Joined());
    if (it != rows[table].end()) {
      if (date) *date = it->second.date;
      return it->second.exists;
    }
    std::vector<Variant> values = key.Values();
    if (filler) values.emplace_back(kConfirmFiller);
    Variant answer;
    const bool found = Check(check, kind, std::move(values), answer);
    if (date) *date = found && dateAt > 0 ? salesanswers::AnswerText(answer, dateAt) : WideString();
    return found;
  }
  void Mark(Table table, const TConfirmKey& key, bool exists, WideView date = u"") {
    rows[table][key.Joined()] = Row{exists, WideString(date)};
  }
  void Add(WideString text, std::vector<Variant> values) { statements.push_back({std::move(text), std::move(values)}); }

  // The accepted quotation, other than this one, whose lines of the key
  // supply the prices put back: its date, or nothing.
  bool PutBackDate(const TConfirmKey& key, WideString& date) {
    Variant answer;
    if (!Check(u"COPTB", u"07", key.Values(), answer)) return false;
    date = salesanswers::AnswerText(answer, 1);
    return true;
  }
  std::vector<Variant> Rows(WideView query, WideView columns, std::vector<Variant> values) {
    return admtb::SimpleSqlRows(brain, query, columns, std::move(values));
  }
  // The break quantity normalised for the line's item and unit.
  WideString BreakQuantity(WideView item, WideView unit, const Variant& quantity) {
    const Variant answer = brain.GetCounter(
        u"QtyDTos", plat::VarArrayOf({Variant(item), quantity, Variant(0), Variant(unit), Variant(unit)}));
    return ConfirmNumberText(salesanswers::FirstNumberOf(answer));
  }

  // The managed columns of a new row: company, creator, group, date, flag.
  std::vector<Variant> Created() const {
    return {Variant(brain.CompanyID()), Variant(brain.UserID()), Variant(brain.UserGroup()), Variant(today),
            Variant(u"1")};
  }
  std::vector<Variant> Modified() const {
    return {Variant(brain.UserID()), Variant(today), Variant(now), Variant(brain.ProgramID())};
  }

  // ---- Price rows (COPMB, PCCMH) ----
  struct PriceRow {
    TConfirmKey key;
    WideString smallUnit, breaks, taxFlag, date, expiry;
    double price = 0;
  };
  void InsertPrice(const PriceTable& t, const PriceRow& r) {
    std::vector<Variant> values = Created();
    for (Variant& v : std::vector<Variant>{Variant(r.key.customer), Variant(r.key.item), Variant(r.key.unit),
                                           Variant(r.key.currency), Variant(r.smallUnit), Variant(r.breaks),
                                           Variant(ConfirmNumberText(r.price)), Variant(r.date), Variant(u""),
                                           Variant(u""), Variant(r.taxFlag), Variant(u""), Variant(u"0"), Variant(u"0"),
                                           Variant(r.key.effective), Variant(r.expiry)})
      values.push_back(std::move(v));
    if (t.filler) values.emplace_back(kConfirmFiller);
    Add(t.insert, std::move(values));
    Mark(t.table, r.key, true, r.date);
  }
  std::vector<Variant> KeyValues(const PriceTable& t, const TConfirmKey& key) const {
    std::vector<Variant> values = key.Values();
    if (t.filler) values.emplace_back(kConfirmFiller);
    return values;
  }
  // The confirmation pass of a price table: the line's price inserted, or
  // written over the stored one unless a later quotation set that.
  void ConfirmPrice(const PriceTable& t, bool itemTaxTypes) {
    const TConfirmKey key = LineKey();
    const PriceRow row{key,
                       Line(u"TB014"),
                       Line(u"TB013"),
                       LineTaxFlag(itemTaxTypes),
                       Head(u"TA003"),
                       Line(u"TB017"),
                       FieldNumberOf(m.cdsBody1, u"TB009")};
    WideString stored;
    if (!Found(t.table, key, t.check, t.kind, t.filler, t.dateAt, &stored)) {
      InsertPrice(t, row);
      return;
    }
    if (stored > row.date) return;
    UpdatePrice(t, row);
  }
  void UpdatePrice(const PriceTable& t, const PriceRow& r) {
    std::vector<Variant> values{Variant(r.breaks), Variant(ConfirmNumberText(r.price)), Variant(r.date),
                                Variant(r.taxFlag), Variant(r.expiry)};
    for (Variant& v : Modified()) values.push_back(std::move(v));
    for (Variant& v : KeyValues(t, r.key)) values.push_back(std::move(v));
    Add(t.update, std::move(values));
    Mark(t.table, r.key, true, r.date);
  }
  // The withdrawal pass of a price table: the line's price row goes, and
  // the accepted quotation the server names puts its prices back.
  void WithdrawPrice(const PriceTable& t, bool itemTaxTypes) {
    const TConfirmKey key = LineKey();
    if (!Found(t.table, key, t.check, t.kind, t.filler, t.dateAt)) return;
    Add(t.erase, KeyValues(t, key));
    Mark(t.table, key, false);
    WideString date;
    if (!PutBackDate(key, date)) return;
    WideString query =
        u"SELECT a.TA004, b.TB004, b.TB008, a.TA007, b.TB014, b.TB013, b.TB009, a.TA003, a.TA022, b.TB016, b.TB017, "
        u"IFNULL(q.MQ070, N'') AS MQ070";
    WideString columns = u"TA004,TB004,TB008,TA007,TB014,TB013,TB009,TA003,TA022,TB016,TB017,MQ070";
    if (itemTaxTypes) {
      query += u", b.TB068";
      columns += u",TB068";
    }
    query +=
        u" FROM $$COPTA a JOIN $$COPTB b ON b.TB001 = a.TA001 AND b.TB002 = a.TA002 "
        u"LEFT JOIN $$CMSMQ q ON q.MQ001 = a.TA001 "
        u"WHERE a.TA004 = :TA004 AND b.TB004 = :TB004 AND b.TB008 = :TB008 AND a.TA007 = :TA007 AND b.TB016 = :TB016 "
        u"AND a.TA003 = :TA003 AND a.TA016 = N'Y' ORDER BY a.TA001, a.TA002, b.TB003";
    std::vector<Variant> values = key.Values();
    values.emplace_back(date);
    for (const Variant& r : Rows(query, columns, std::move(values))) {
      const auto text = [&r](int i) { return admtb::Column(r, i); };
      PriceRow row{{text(0), text(1), text(2), text(3), text(9)},
                   text(4),
                   text(5),
                   ConfirmTaxFlagOf(itemTaxTypes, itemTaxTypes ? WideView(text(12)) : WideView(), text(8), text(11)),
                   text(7),
                   text(10),
                   salesanswers::NumberOf(salesanswers::AnswerItem(r, 6))};
      // Lines of one key put back together: the first inserts the row and
      // the later ones write over it, as at their acceptance, instead of a
      // second insert that would refuse the whole write-back.
      if (rows[t.table][row.key.Joined()].exists)
        UpdatePrice(t, row);
      else
        InsertPrice(t, row);
    }
  }

  // ---- Break rows (COPMC, PCCMI) ----
  void EraseBreaks(const BreakTable& t, const TConfirmKey& key) {
    if (!Found(t.table, key, t.check, t.kind, t.filler, 0)) return;
    std::vector<Variant> values = key.Values();
    if (t.filler) values.emplace_back(kConfirmFiller);
    Add(t.erase, std::move(values));
    Mark(t.table, key, false);
  }
  // The breaks of a quotation line inserted under the key.
  void InsertBreaks(const BreakTable& t, const TConfirmKey& key, const Variant& type, const Variant& number,
                    const Variant& seq) {
    const WideString item = Line(u"TB004"), unit = Line(u"TB008");
    for (const Variant& b : Rows(kConfirmBreakQuery, kConfirmBreakColumns, {type, number, seq})) {
      std::vector<Variant> values = Created();
      for (Variant& v :
           std::vector<Variant>{Variant(key.customer), Variant(key.item), Variant(key.unit), Variant(key.currency),
                                Variant(BreakQuantity(item, unit, salesanswers::AnswerItem(b, 0))),
                                Variant(ConfirmNumberText(salesanswers::NumberOf(salesanswers::AnswerItem(b, 2)))),
                                Variant(admtb::Column(b, 3)),
                                Variant(ConfirmNumberText(salesanswers::NumberOf(salesanswers::AnswerItem(b, 1)))),
                                Variant(key.effective)})
        values.push_back(std::move(v));
      if (t.filler) values.emplace_back(kConfirmFiller);
      Add(t.insert, std::move(values));
      Mark(t.table, key, true);
    }
  }
  // The confirmation pass of a break table: the breaks follow the price
  // row, unless a later quotation owns it.
  void ConfirmBreaks(const BreakTable& t) {
    const TConfirmKey key = LineKey();
    WideString stored;
    if (!Found(t.price.table, key, t.price.check, t.price.kind, t.price.filler, t.price.dateAt, &stored) ||
        stored > Head(u"TA003"))
      return;
    EraseBreaks(t, key);
    if (Line(u"TB013") != u"Y") return;
    InsertBreaks(t, key, Variant(Line(u"TB001")), Variant(Line(u"TB002")), Variant(Line(u"TB003")));
  }
  // The withdrawal pass of a break table: the line's breaks go, and the
  // accepted quotation the server names puts its breaks back, whether or
  // not the line had any.
  void WithdrawBreaks(const BreakTable& t) {
    const TConfirmKey key = LineKey();
    EraseBreaks(t, key);
    WideString date;
    if (!PutBackDate(key, date)) return;
    std::vector<Variant> values = key.Values();
    values.emplace_back(date);
    for (const Variant& r :
         Rows(u"SELECT b.TB001, b.TB002, b.TB003, a.TA004, b.TB004, b.TB008, a.TA007, b.TB016, b.TB009 "
              u"FROM $$COPTA a JOIN $$COPTB b ON b.TB001 = a.TA001 AND b.TB002 = a.TA002 "
              u"WHERE a.TA004 = :TA004 AND b.TB004 = :TB004 AND b.TB008 = :TB008 AND a.TA007 = :TA007 "
              u"AND b.TB016 = :TB016 AND a.TA003 = :TA003 AND a.TA016 = N'Y' ORDER BY a.TA001, a.TA002, b.TB003",
              u"TB001,TB002,TB003,TA004,TB004,TB008,TA007,TB016,TB009", std::move(values))) {
      const auto text = [&r](int i) { return admtb::Column(r, i); };
      InsertBreaks(t, {text(3), text(4), text(5), text(6), text(7)}, Variant(text(0)), Variant(text(1)),
                   Variant(text(2)));
    }
  }
};

namespace {

const TConfirmPriceTable kConfirmCOPMB{
    kConfirmTableCOPMB,
    u"COPMB",
    u"04",
    false,
    1,
    u"INSERT INTO $$COPMB (COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB005, MB007, "
    u"MB008, MB009, MB010, MB012, MB013, MB014, MB015, MB016, MB017, MB018) VALUES (:COMPANY, :CREATOR, :USR_GROUP, "
    u":CREATE_DATE, :FLAG, :MB001, :MB002, :MB003, :MB004, :MB005, :MB007, :MB008, :MB009, :MB010, :MB012, :MB013, "
    u":MB014, :MB015, :MB016, :MB017, :MB018)",
    u"UPDATE $$COPMB SET MB007 = :MB007, MB008 = :MB008, MB009 = :MB009, MB013 = :MB013, MB018 = :MB018, "
    u"MODIFIER = :MODIFIER, MODI_DATE = :MODI_DATE, MODI_TIME = :MODI_TIME, TRANS_NAME = :TRANS_NAME "
    u"WHERE MB001 = :MB001 AND MB002 = :MB002 AND MB003 = :MB003 AND MB004 = :MB004 AND MB017 = :MB017",
    u"DELETE FROM $$COPMB WHERE MB001 = :MB001 AND MB002 = :MB002 AND MB003 = :MB003 AND MB004 = :MB004 "
    u"AND MB017 = :MB017"};

const TConfirmPriceTable kConfirmPCCMH{
    kConfirmTablePCCMH,
    u"PCCMH",
    u"02",
    true,
    6,
    u"INSERT INTO $$PCCMH (COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, MH001, MH002, MH003, MH004, MH005, MH007, "
    u"MH008, MH009, MH010, MH012, MH013, MH014, MH015, MH016, MH017, MH018, MH023) VALUES (:COMPANY, :CREATOR, "
    u":USR_GROUP, :CREATE_DATE, :FLAG, :MH001, :MH002, :MH003, :MH004, :MH005, :MH007, :MH008, :MH009, :MH010, "
    u":MH012, :MH013, :MH014, :MH015, :MH016, :MH017, :MH018, :MH023)",
    u"UPDATE $$PCCMH SET MH007 = :MH007, MH008 = :MH008, MH009 = :MH009, MH013 = :MH013, MH018 = :MH018, "
    u"MODIFIER = :MODIFIER, MODI_DATE = :MODI_DATE, MODI_TIME = :MODI_TIME, TRANS_NAME = :TRANS_NAME "
    u"WHERE MH001 = :MH001 AND MH002 = :MH002 AND MH003 = :MH003 AND MH004 = :MH004 AND MH017 = :MH017 "
    u"AND MH023 = :MH023",
    u"DELETE FROM $$PCCMH WHERE MH001 = :MH001 AND MH002 = :MH002 AND MH003 = :MH003 AND MH004 = :MH004 "
    u"AND MH017 = :MH017 AND MH023 = :MH023"};

const TConfirmBreakTable kConfirmCOPMC{
    kConfirmTableCOPMC,
    u"COPMC",
    u"01",
    false,
    u"INSERT INTO $$COPMC (COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, MC001, MC002, MC003, MC004, MC005, MC006, "
    u"MC007, MC008, MC009) VALUES (:COMPANY, :CREATOR, :USR_GROUP, :CREATE_DATE, :FLAG, :MC001, :MC002, :MC003, "
    u":MC004, :MC005, :MC006, :MC007, :MC008, :MC009)",
    u"DELETE FROM $$COPMC WHERE MC001 = :MC001 AND MC002 = :MC002 AND MC003 = :MC003 AND MC004 = :MC004 "
    u"AND MC009 = :MC009",
    kConfirmCOPMB};

const TConfirmBreakTable kConfirmPCCMI{
    kConfirmTablePCCMI,
    u"PCCMI",
    u"01",
    true,
    u"INSERT INTO $$PCCMI (COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, MI001, MI002, MI003, MI004, MI005, MI006, "
    u"MI007, MI008, MI009, MI015) VALUES (:COMPANY, :CREATOR, :USR_GROUP, :CREATE_DATE, :FLAG, :MI001, :MI002, "
    u":MI003, :MI004, :MI005, :MI006, :MI007, :MI008, :MI009, :MI015)",
    u"DELETE FROM $$PCCMI WHERE MI001 = :MI001 AND MI002 = :MI002 AND MI003 = :MI003 AND MI004 = :MI004 "
    u"AND MI009 = :MI009 AND MI015 = :MI015",
    kConfirmPCCMH};

}  // namespace

// ---- The writers --------------------------------------------------------------------------

template <class Pass>
bool TfrmVori05::RunPriceWriter(Pass&& pass) {
  TdmVori05* m = dm();
  if (!m || !FBrain) return false;
  // A writer called on its own sends what it wrote at once.
  std::optional<TPriceWriteBack> own;
  TPriceWriteBack* writeBack = FWriteBack;
  if (!writeBack) writeBack = &own.emplace(*m, *FBrain);
  {
    const TQuietRowWalk walk(m->cdsBody1, m->dsBody1);
    const bool accepted = writeBack->Accepted();
    for (m->cdsBody1->First(); !m->cdsBody1->Eof(); m->cdsBody1->Next()) pass(*writeBack, accepted);
  }
  if (own && !own->statements.empty()) return admtb::RunTransaction(*FBrain, own->statements);
  return true;
}

bool TfrmVori05::UpdateCOPMB() {
  const bool itemTaxTypes = FDBVersion >= kQuoteItemTaxTag;
  return RunPriceWriter([itemTaxTypes](TPriceWriteBack& b, bool accepted) {
    if (accepted)
      b.ConfirmPrice(kConfirmCOPMB, itemTaxTypes);
    else
      b.WithdrawPrice(kConfirmCOPMB, itemTaxTypes);
  });
}

bool TfrmVori05::UpdateCOPMC() {
  return RunPriceWriter([](TPriceWriteBack& b, bool accepted) {
    if (accepted)
      b.ConfirmBreaks(kConfirmCOPMC);
    else
      b.WithdrawBreaks(kConfirmCOPMC);
  });
}

// The price-control writers run only from the version that has their
// tables: the item tax type is always there.
bool TfrmVori05::UpdatePCCMH() {
  return RunPriceWriter([](TPriceWriteBack& b, bool accepted) {
    if (accepted)
      b.ConfirmPrice(kConfirmPCCMH, true);
    else
      b.WithdrawPrice(kConfirmPCCMH, true);
  });
}

bool TfrmVori05::UpdatePCCMI() {
  return RunPriceWriter([](TPriceWriteBack& b, bool accepted) {
    if (accepted)
      b.ConfirmBreaks(kConfirmPCCMI);
    else
      b.WithdrawBreaks(kConfirmPCCMI);
  });
}

// ---- The button ---------------------------------------------------------------------------

bool TfrmVori05::ApplyCustomerConfirmation(plat::WideView value) {
  TdmVori05* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  if (!IsDataSetEditing(head)) head->Edit();
  SetFieldByString(head->FieldByName(u"TA016"), value, false);
  head->Post();
  return m->UpdateClient(head);
}

void TfrmVori05::btnCustConfirmClick(plat::Component*) {
  TdmVori05* m = dm();
  if (FDataPhase != dpBrowse || !m || !FBrain || !m->cdsMain->Active() || m->cdsMain->IsEmpty()) return;
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  const bool headReadOnly = head->ReadOnly(), bodyReadOnly = body->ReadOnly();
  // The button presses itself when clicked: it shows the acceptance as it
  // stands however the click ends, refused ones too.
  plat::ScopeExit restore([this, head, body, headReadOnly, bodyReadOnly] {
    head->SetReadOnly(headReadOnly);
    body->SetReadOnly(bodyReadOnly);
    if (btnCustConfirm) btnCustConfirm->SetDown(FieldTextOf(head, u"TA016") == u"Y");
  });
  const WideString type = FieldTextOf(head, u"TA001"), number = FieldTextOf(head, u"TA002");
  const WideString was = FieldTextOf(head, u"TA016");
  const bool withdrawing = was == u"Y";
  if (withdrawing) {
    const std::vector<Variant> orders =
        admtb::SimpleSqlRows(*FBrain, kConfirmOrderQuery, u"TD001,TD002", {Variant(type), Variant(number)});
    if (!orders.empty() && !admtb::Column(orders[0], 0).empty()) {
      FBrain->ZqMessage(u"E", u"101831", {Variant(admtb::Column(orders[0], 0) + u"-" + admtb::Column(orders[0], 1))});
      return;
    }
  }
  const bool writeBack = FieldTextOf(head, u"MQ018C") == u"Y";
  // Prices of nobody cannot be written back: the acceptance stays as it
  // was rather than stand without its prices.
  if (writeBack && FieldTextOf(head, u"TA004").empty()) {
    FBrain->ZqMessage(u"E", u"101946", {Variant(u"")});
    return;
  }
  head->SetReadOnly(false);
  body->SetReadOnly(false);
  // Whether the prices include tax is read before the flag is applied: its
  // look-up leaves the header in edit, which the apply then ends.
  std::optional<TPriceWriteBack> prices;
  if (writeBack) prices.emplace(*m, *FBrain);
  if (!ApplyCustomerConfirmation(withdrawing ? u"N" : u"Y") || !prices) return;

  WideString failure;
  try {
    FWriteBack = &*prices;
    plat::ScopeExit done([this] { FWriteBack = nullptr; });
    UpdateCOPMB();
    UpdateCOPMC();
    if (FDBVersion >= kQuotePriceControlTag && IsSysInUse(FSysList, u"PCC")) {
      UpdatePCCMH();
      UpdatePCCMI();
    }
    if (prices->statements.empty() || admtb::RunTransaction(*FBrain, prices->statements)) return;
    failure = u"the server did not commit the price rows";
  } catch (const plat::AbortError&) {
    ApplyCustomerConfirmation(was);
    throw;
  } catch (const std::exception& e) {
    failure = plat::ExceptionMessage(e);
  }
  // No price row changed: the acceptance goes back to what it was, so that
  // the quotation does not claim prices the tables do not hold.
  ApplyCustomerConfirmation(was);
  const WideString key = type + u"-" + number;
  WriteAlertLog(GetProgramID(), u"Quotation " + key + u": " + failure, u"D");
  FBrain->ZqMessage(c_sQuotePricesNotWrittenKind, c_sQuotePricesNotWrittenCode, {Variant(key), Variant(failure)});
}
