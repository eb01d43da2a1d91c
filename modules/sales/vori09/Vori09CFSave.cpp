// The whole-return check before the save, the serial-register pass and the
// rounding correction of a return rounded per single amount.
//
// Each pass over the lines is one walk of the live lines with their events
// and controls off, the person's line found again afterwards however the
// walk ends. What many lines share (the delivery of a line, the member, the
// source order, a quantity conversion) is asked of the server once a save,
// so a return of many lines costs a request per line at most.
#include <cmath>
#include <exception>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/kernel/Product_Series.h"
#include "framework/root/LayoutRows.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori09/Vori09CF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/QuietRowWalk.h"

using plat::WideView;
using plat::data::DataSet;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerItem;
using salesanswers::AnswerNumber;
using salesanswers::AnswerRows;
using salesanswers::AnswerText;
using salesanswers::FirstNumberOf;

namespace {

// From this database version a line carries its item's tax type and the
// customer's invoicing mode is read.
constexpr char16_t kSvItemTaxTag[] = u"HXDB15.0.0030";
constexpr char16_t kSvTradeReturnKind[] = u"29";
// What a line's lot and location hold where they were never chosen.
constexpr char16_t kSvNoLot[] = u"********************";
constexpr char16_t kSvNoLocation[] = u"**********";

// The member of an online shop and the store member it is linked to; the
// member number is bound.
constexpr char16_t kSvMemberQuery[] =
    u"SELECT ISNULL(C.MI001, N'') AS NR001 FROM $$OLSMI A LEFT JOIN $$WSCNR B ON B.NR002 = A.MI001 "
    u"LEFT JOIN $$WSCMI C ON C.MI001 = B.NR001 WHERE A.MI001 = :MI001";
// The invoices of the allowance :MD001 that no open allowance of the same
// invoices pairs with.
constexpr char16_t kSvUnpairedAllowanceQuery[] =
    u"SELECT E.ME005 AS ME005 FROM $$EINMD D INNER JOIN $$EINME E ON E.ME001 = D.MD001 "
    u"LEFT JOIN (SELECT PE.ME003 AS ME003, PE.ME005 AS ME005 FROM $$EINMD PD INNER JOIN $$EINME PE "
    u"ON PE.ME001 = PD.MD001 WHERE PD.MD003 = :MD003 AND PD.MD006 = :MD006 AND PD.MD004 IN "
    u"(SELECT AE.ME003 FROM $$EINME AE WHERE AE.ME001 = :ALLOWANCE) GROUP BY PE.ME005) P "
    u"ON P.ME005 = E.ME005 AND P.ME003 = E.ME003 WHERE D.MD001 = :MD001 AND P.ME005 IS NULL";

// A quantity or count as the whole number it stands for.
long long SvWhole(double value) { return static_cast<long long>(value); }

bool SvAllFilled(const DataSet* ds, std::initializer_list<const char16_t*> names) {
  for (const char16_t* name : names)
    if (FieldTextOf(ds, name).empty()) return false;
  return true;
}

bool SvAllZero(const DataSet* ds, std::initializer_list<const char16_t*> names) {
  for (const char16_t* name : names)
    if (CompareFloat(FieldNumberOf(ds, name), 0) != 0) return false;
  return true;
}

// What a message without arguments is handed: its text may still hold a
// place for one.
const std::vector<Variant> kSvNoArgument{Variant(u"")};

int SvIntDef(const WideString& text, int fallback) {
  int out = 0;
  return plat::TryStrToInt(plat::Trim(text), out) ? out : fallback;
}

// The quantity of a line in the item's stock unit ("QtyDTos"); lines of one
// item, quantity and unit convert alike, so each is asked once.
class TSvStockQuantities {
 public:
  explicit TSvStockQuantities(TBrokers& brain) : brain_(brain) {}
  double Of(const WideString& item, double quantity, const WideString& unit, bool priceUnit) {
    WideString key = item;
    key.append(1, u'\t').append(plat::FloatToStr(quantity)).append(1, u'\t').append(unit);
    auto at = known_.find(key);
    if (at != known_.end()) return at->second;
    std::vector<Variant> values{Variant(item), Variant(quantity), Variant(0), Variant(unit)};
    if (priceUnit) values.emplace_back(unit);
    const double converted = FirstNumberOf(brain_.GetCounter(u"QtyDTos", Variant(plat::VarArray::Of(values))));
    known_.emplace(std::move(key), converted);
    return converted;
  }

 private:
  TBrokers& brain_;
  std::unordered_map<WideString, double> known_;
};

}  // namespace

// ---- The check as a whole -------------------------------------------------------------------

bool TfrmVori09::DoMySave() {
  TdmVori09* m = dm();
  if (!m || !FBrain) return TfrmDouble::DoMySave();
  bool saved = false;
  // A refusal on the way leaves the return unsaved; the framework's save
  // says so itself once it runs.
  plat::ScopeExit outcome([&] { FSaveError = !saved; });

  // ---- Gate and preparation ----
  if (!G_Valid4) return false;
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  const auto headText = [head](WideView name) { return FieldTextOf(head, name); };
  const auto headNumber = [head](WideView name) { return FieldNumberOf(head, name); };
  const auto editHead = [head] {
    if (!IsDataSetEditing(head)) head->Edit();
  };
  const auto refuse = [this, &editHead](WideView code, const std::vector<Variant>& args = kSvNoArgument,
                                        bool reopen = false) {
    FBrain->ZqMessage(u"E", code, args);
    if (reopen) editHead();
    return false;
  };
  const auto stop = [this](WideView code, const std::vector<Variant>& args = kSvNoArgument) {
    FBrain->ZqMessage(u"E", code, args);
    plat::Abort();
  };

  editHead();
  const int saveMode = FDataPhase == dpInsert ? 0 : FDataPhase == dpBrowse || FDataPhase == dpEdit ? 1 : -1;
  head->Post();
  if (IsDataSetEditing(body)) body->Post();
  // The lines of a copy were posted with the checks quiet: the save after
  // it posts the current line again, so that its checks run once.
  if (G_Valid11 && !body->IsEmpty()) {
    body->Edit();
    body->Post();
  }
  // The header as it stood before the checks, for what follows the save
  // (the framework's save may have begun the next return by then).
  const Variant snapshot =
      plat::VarArrayOf({Variant(headText(u"TI001")), Variant(headText(u"TI002")), Variant(headText(u"TI012")),
                        Variant(headText(u"TI004C5")), Variant(headNumber(u"TI010")), Variant(headNumber(u"TI011")),
                        Variant(headNumber(u"TI037")), Variant(headNumber(u"TI038")), Variant(headText(u"TI061"))});

  // ---- Header ----
  if (CompareFloat(headNumber(u"TI037"), 0) == 0 && CompareFloat(headNumber(u"TI038"), 0) == 0 &&
      CompareFloat(headNumber(u"TI029"), 0) == 0)
    FBrain->ZqMessage(u"W", u"100102", kSvNoArgument);
  if (FBrain->GetKeyValue(u"SYS026") == u"2") {
    Variant limit;
    m->GetCheckData(head->FieldByName(u"TI001"), u"CMSMQ", u"60", plat::VarArrayOf({Variant(headText(u"TI001"))}),
                    limit);
    if (AnswerFound(limit) && CompareFloat(headNumber(u"TI037") + headNumber(u"TI038"), AnswerNumber(limit, 1)) > 0)
      return refuse(u"200010", kSvNoArgument, true);
  }
  if (headText(u"TI033") < FMA111) stop(u"101001");

  // ---- Product serials against the register ----
  if (FPSMInUse == u"Y" && FPSMMA009 == u"Y" && !CheckSerialRegister()) return false;

  // ---- The customer's invoicing mode ----
  const bool itemTaxes = FDBVersion >= kSvItemTaxTag;
  WideString invoicingMode;
  if (itemTaxes) {
    const auto customer = [&](const WideString& code, Variant& out) {
      return m->GetCheckData(head->FieldByName(u"TI004"), u"COPMA", u"02", plat::VarArrayOf({Variant(code)}), out);
    };
    Variant found;
    if (customer(headText(u"TI004"), found) && AnswerFound(found)) {
      // A branch billed by its head office is invoiced as the head office.
      if (AnswerText(found, 45) == u"Y") {
        Variant office;
        customer(AnswerText(found, 41), office);
        found = office;
      }
      if (AnswerFound(found)) invoicingMode = AnswerText(found, 67);
      invoicingMode = invoicingMode == u"1" ? u"1" : u"2";
    }
  }

  // ---- The lines ----
  int unmatched = 0;
  bool customerItemMissing = false;
  bool allowanceSerials = false;
  WideString commission = u"N";
  WideString pendingError;
  {
    TQuietRowWalk walk(body, m->dsBody1);
    body->First();
    const WideString firstChannelOrder = FieldTextOf(body, u"TJ059");
    FTJ041_OLD = FieldTextOf(body, u"TJ041");
    FTJ042_OLD = FieldTextOf(body, u"TJ042");
    FOnly1Invoice = true;
    const WideString memberMonth = FBrain->GetKeyValue(u"SYS086");
    WideString firstSeller;
    Return_TAXMA003(firstSeller);
    const WideString taxType = headText(u"TI013");
    const bool taxed = taxType == u"1" || taxType == u"2";
    const bool trade = headText(u"TI001C2") == kSvTradeReturnKind;
    const WideString copies = headText(u"TI012");
    const bool points = !SvAllZero(head, {u"TI088", u"TI089", u"TI090", u"TI091", u"TI092", u"TI093", u"TI094"});
    const bool storePoints = !SvAllZero(head, {u"TI092", u"TI093", u"TI094"});
    WideString firstItemTax;
    // What lines share is asked once: the delivery of each, the members
    // and the orders that carry no commission.
    std::unordered_map<WideString, bool> deliveryMatches;
    std::unordered_map<WideString, bool> knownMembers;
    std::unordered_set<WideString> ordersWithoutCommission;
    bool pointSettingsRead = false, pointsForbidden = false;

    for (; !body->Eof(); body->Next()) {
      const auto line = [body](WideView name) { return FieldTextOf(body, name); };
      const WideString lineType = line(u"TJ030");
      const WideString lot = line(u"TJ014");
      const WideString lotManagement = line(u"TJ014C");
      if (!line(u"TJ028").empty() && line(u"TJ028") != headText(u"TI058")) return refuse(u"A00092");
      if (lot == kSvNoLot && lineType == u"1") return refuse(u"100161");
      if (line(u"TJ049") == kSvNoLocation) return refuse(u"103166");
      if (lineType == u"1" && (lotManagement == u"Y" || lotManagement == u"T") && lot.empty()) stop(u"100022");
      if (lotManagement == u"W" && lot.empty() && lineType == u"1") FBrain->ZqMessage(u"W", u"100028", kSvNoArgument);
      const WideString invoice = line(u"TJ041");
      if (invoice != FTJ041_OLD) FOnly1Invoice = false;
      WideString seller;
      Return_TAXMA003(seller);
      if (seller != firstSeller && !(invoice.empty() && CompareFloat(FieldNumberOf(body, u"TJ012"), 0) == 0))
        stop(u"101664", {Variant(ConvertUIString(u"賣方統一編號")), Variant(FTJ041_OLD), Variant(invoice)});

      // ---- The delivery line it returns ----
      const bool delivered = SvAllFilled(body, {u"TJ015", u"TJ016", u"TJ017"});
      if (delivered) {
        Variant source;
        if (m->GetCheckData(
                body->FieldByName(u"TJ004"), u"COPTH", u"18",
                plat::VarArrayOf({Variant(line(u"TJ015")), Variant(line(u"TJ016")), Variant(line(u"TJ017"))}),
                source) &&
            AnswerFound(source) && line(u"TJ004") != AnswerText(source, 1))
          stop(u"100930");
      }
      editHead();
      const WideString certificateKind = line(u"INVMB122C");
      if (!line(u"TJ004").empty() && CompareFloat(FieldNumberOf(body, u"TJ007"), 0) > 0 &&
          (certificateKind == u"2" || certificateKind == u"4" || certificateKind == u"6")) {
        long long certificates = 0;
        plat::data::ClientDataSet* foot = m->cdsFoot;
        if (foot && foot->Active()) {
          plat::data::ControlsOff off(foot);
          for (foot->First(); !foot->Eof(); foot->Next()) certificates += SvWhole(FieldNumberOf(foot, u"TV006"));
        }
        if (SvWhole(FieldNumberOf(body, u"TJ007")) + SvWhole(FieldNumberOf(body, u"TJ047")) != certificates)
          stop(u"100867", {Variant(line(u"TJ003"))});
      }
      // The delivery's totals against the return's, in the document's and
      // the local currency.
      bool differs = false;
      if (delivered) {
        WideString key = line(u"TJ015");
        key.append(1, u'\t').append(line(u"TJ016"));
        auto at = deliveryMatches.find(key);
        if (at == deliveryMatches.end()) {
          Variant totals;
          m->GetCheckData(head->FieldByName(u"TI001"), u"COPTG", u"10",
                          plat::VarArrayOf({Variant(line(u"TJ015")), Variant(line(u"TJ016"))}), totals);
          bool apart = false;
          if (AnswerNumber(totals, 0) != 0) {
            const auto other = [&](int element, WideView name) {
              return CompareFloat(AnswerNumber(totals, element), headNumber(name)) != 0;
            };
            apart = (other(13, u"TI010") && other(45, u"TI037")) || (other(25, u"TI011") && other(46, u"TI038"));
          }
          at = deliveryMatches.emplace(std::move(key), apart).first;
        }
        differs = at->second;
      }
      if (!delivered || (differs && invoice.empty())) ++unmatched;

      // ---- Members ----
      if (line(u"TJ074") == u"2") {
        if (headText(u"TI034").substr(0, 6) < memberMonth) stop(u"100990", {Variant(ConvertUIString(u"會員年月"))});
        if (points) {
          if (!pointSettingsRead) {
            Variant settings;
            pointsForbidden =
                m->GetCheckData(head->FieldByName(u"TI034"), u"WSCMC", u"01", Variant(WideString()), settings) &&
                AnswerNumber(settings, 0) != 0 && AnswerText(settings, 25) == u"N";
            pointSettingsRead = true;
          }
          if (pointsForbidden && storePoints) stop(u"101798");
          const WideString member = line(u"TJ060");
          auto known = knownMembers.find(member);
          if (known == knownMembers.end()) {
            const std::vector<Variant> cards =
                admtb::SimpleSqlRows(*FBrain, kSvMemberQuery, u"NR001", {Variant(member)});
            // Store points are spent only through a linked store member.
            const bool found = !cards.empty() && !(storePoints && admtb::Column(cards.front(), 0).empty());
            known = knownMembers.emplace(member, found).first;
          }
          if (!known->second) stop(u"101785");
          if (line(u"TJ059") != firstChannelOrder) stop(u"101786");
        }
      }
      if (line(u"TJ029").empty()) customerItemMissing = true;

      // ---- Commission of the source order ----
      if (FCHECK_EPS && commission != u"Y" && SvAllFilled(body, {u"TJ018", u"TJ019"})) {
        WideString order = line(u"TJ018");
        order.append(1, u'\t').append(line(u"TJ019"));
        if (!ordersWithoutCommission.contains(order)) {
          Variant flagged;
          if (m->GetCheckData(head->FieldByName(u"TI001"), u"COPTC", u"29",
                              plat::VarArrayOf({Variant(line(u"TJ018")), Variant(line(u"TJ019"))}), flagged) &&
              AnswerFound(flagged) && AnswerText(flagged, 1) == u"Y")
            commission = u"Y";
          else
            ordersWithoutCommission.insert(std::move(order));
        }
      }
      if (lineType == u"2" && m->cdsFoot2 && m->cdsFoot2->Active() && !m->cdsFoot2->IsEmpty()) allowanceSerials = true;

      // ---- Item tax types against the return's ----
      if (!itemTaxes) continue;
      const WideString itemTax = line(u"TJ055");
      if (firstItemTax.empty()) firstItemTax = itemTax;
      if (CompareFloat(FieldNumberOf(body, u"TJ012"), 0) == 0) continue;
      if (!taxed) {
        if (taxType == u"4" && itemTax == u"1") return refuse(u"103112");
        continue;
      }
      if (CompareFloat(headNumber(u"TI097"), 0) != 0) {
        if (itemTax != firstItemTax && trade)
          return refuse(u"103078", {Variant(u"多角貿易銷退單, "), Variant(FieldLabelOf(body, u"TJ055"))});
        if (itemTax == u"2" && copies != u"3" && copies != u"4" && copies != u"7") return refuse(u"103092");
        if (invoicingMode == u"2" && !invoice.empty()) pendingError = u"103114";
      }
    }
  }

  // ---- The header's tax type ----
  if (itemTaxes) {
    const WideString taxType = headText(u"TI013");
    if ((taxType == u"1" || taxType == u"2") && CompareFloat(headNumber(u"TI096"), 0) == 0 &&
        CompareFloat(headNumber(u"TI097"), 0) != 0) {
      editHead();
      const bool taxFree =
          FBrain->ZqMessage(u"C", u"102630", {Variant(FieldLabelOf(head, u"TI013"))}) == plat::ui::mrOk;
      if (taxFree) SetFieldByString(head->FieldByName(u"TI013"), u"4", false);
      head->Post();
      if (!taxFree) return false;
    }
    if (!pendingError.empty()) return refuse(pendingError);
  }

  // ---- The commission flag ----
  Variant commissionKey;
  if (FCHECK_EPS) {
    if (headText(u"TI108") != commission) {
      editHead();
      SetFieldByString(head->FieldByName(u"TI108"), commission, false);
    }
    commissionKey = plat::VarArrayOf({Variant(headText(u"TI001")), Variant(headText(u"TI002")), Variant(commission)});
  }

  // ---- E-invoice ----
  if (headText(u"TI012") == u"7" && FCREATE_EINCHECK && FCREATE_EINCHECK_02 && IsSysInUse(FSysList, u"EIN")) {
    if (saveMode == 0) {
      if (headText(u"TI004C5") == u"Y" && headText(u"TI061") == u"Y" && customerItemMissing)
        FBrain->ZqMessage(u"W", u"100029", {Variant(FieldLabelOf(body, u"TJ029"))});
    } else if (saveMode == 1) {
      const Variant keys =
          plat::VarArrayOf({Variant(u"VORI09"), Variant(headText(u"TI001")), Variant(headText(u"TI002"))});
      Variant invoices;
      m->GetCheckData(head->FieldByName(u"TI001"), u"EINME", u"03", keys, invoices);
      if (plat::VarIsArray(invoices) && AnswerNumber(invoices, 0) != 0) {
        const plat::StringList lines = Memo1 ? Memo1->Lines() : plat::StringList();
        FBrain->ZqMessage(u"W", u"100029", {Variant(lines.Count() > 0 ? lines[0] : WideString())});
      }
      Variant allowance;
      m->GetCheckData(head->FieldByName(u"TI001"), u"EINMD", u"06", keys, allowance);
      if (plat::VarIsArray(allowance) && AnswerNumber(allowance, 0) != 0) {
        const Variant number(AnswerText(allowance, 1));
        const std::vector<Variant> rows = admtb::SimpleSqlRows(*FBrain, kSvUnpairedAllowanceQuery, u"ME005",
                                                               {Variant(u"1"), Variant(u"N"), number, number});
        if (!rows.empty()) {
          WideString list;
          for (const Variant& row : rows) list.append(admtb::Column(row, 0)).append(1, u' ');
          FBrain->ZqMessage(u"W", u"101522", {Variant(list)});
        }
      }
    }
  }

  // ---- Rounding, tax and the sources ----
  if (headText(u"TI008") == FBrain->GetKeyValue(u"SYS003") && headText(u"MA162C") == u"Y" &&
      headText(u"TI004C2") == u"1")
    CorrectRoundingDifference();
  if (body->RecordCount() == unmatched) SpreadTaxDifference();
  if (headText(u"TI001C2") != kSvTradeReturnKind && FDataPhase != dpBrowse && !CheckSourceLimits()) return false;

  // ---- Serial ranges left on allowance lines ----
  if (allowanceSerials && IsSysInUse(FSysList, u"PSM") &&
      FBrain->ZqMessage(u"C", u"102633", kSvNoArgument) == plat::ui::mrOk) {
    plat::data::ClientDataSet* ranges = m->cdsFoot2;
    TQuietRowWalk walk(body, m->dsBody1);
    for (body->First(); !body->Eof(); body->Next()) {
      if (FieldTextOf(body, u"TJ030") != u"2" || ranges->IsEmpty()) continue;
      body->Edit();
      {
        plat::data::ControlsOff off(ranges);
        while (!ranges->IsEmpty()) {
          ranges->Last();
          ranges->Delete();
        }
      }
      body->Post();
    }
  }

  // ---- The save and what follows it ----
  saved = TfrmDouble::DoMySave();
  if (saved) {
    // Once saved, a later save of the document re-posts nothing.
    G_Valid11 = false;
    // A new return the framework confirms at once has its allowance made
    // by the confirm.
    const bool confirmedAtOnce = saveMode == 0 && !FSaveOnly && FCfmMode == wmInstant && ConfirmPower;
    if (!confirmedAtOnce) {
      // An edited return keeps its number; only a new one numbered by
      // sequence has the number the save gave it.
      const WideString number = saveMode == 0 && m->IsSeq() ? FixedSeq() : AnswerText(snapshot, 1);
      HandleEINMD(saveMode, number,
                  plat::VarArrayOf({Variant(FOnly1Invoice), Variant(FTJ041_OLD), Variant(FTJ042_OLD)}), snapshot);
    }
    if (FCHECK_EPS && !FBeforeAutoConfirm) {
      if (saveMode == 0)
        commissionKey =
            plat::VarArrayOf({AnswerItem(commissionKey, 0), Variant(FixedSeq()), AnswerItem(commissionKey, 2)});
      CopyCOPVX(commissionKey);
    }
  }
  FBeforeAutoConfirm = false;
  return saved;
}

// ---- Product serials against the register ---------------------------------------------------

bool TfrmVori09::CheckSerialRegister() {
  TdmVori09* m = dm();
  if (!m || !FBrain) return true;
  plat::data::ClientDataSet* body = m->cdsBody1;
  plat::data::ClientDataSet* ranges = m->cdsFoot2;
  const auto line = [body](WideView name) { return FieldTextOf(body, name); };
  TQuietRowWalk walk(body, m->dsBody1);
  TSvStockQuantities stock(*FBrain);
  // The register's records of one range by serial: found in one step each,
  // however long the range.
  std::unordered_map<WideString, int> registered;
  bool stop = false;
  for (body->First(); !body->Eof() && !stop; body->Next()) {
    if (line(u"MB092C") == u"Y") {
      const double inStock = stock.Of(line(u"TJ004"), FieldNumberOf(body, u"TJ007") + FieldNumberOf(body, u"TJ047"),
                                      line(u"TJ008"), false);
      // A conversion a hair above a whole number is that number.
      const double whole = std::floor(inStock);
      const long long needed = static_cast<long long>(CompareFloat(inStock, whole) == 0 ? whole : std::ceil(inStock));
      if (needed != SvIntDef(line(u"TJ069"), 0)) {
        stop = true;
        FBrain->ZqMessage(u"W", u"101496", {Variant(line(u"TJ003")), Variant(line(u"TJ004"))});
      }
      if (!stop && ranges && ranges->Active()) {
        plat::data::ControlsOff off(ranges);
        for (ranges->First(); !ranges->Eof() && !stop; ranges->Next()) {
          const WideString first = FieldTextOf(ranges, u"TZ004");
          registered.clear();
          Variant answer;
          FBrain->QueryData(
              u"RMAMJ", u"03",
              plat::VarArrayOf({Variant(line(u"TJ004")), Variant(first), Variant(FieldTextOf(ranges, u"TZ005")),
                                Variant(static_cast<int>(first.size()))}),
              answer);
          const std::vector<Variant> records = AnswerRows(answer);
          for (std::size_t i = 0; i < records.size(); ++i) {
            const Variant& record = records[i];
            registered.emplace(AnswerText(record, plat::VarArrayLowBound(record, 1) + 1), static_cast<int>(i));
          }
          const long long count = SvWhole(FieldNumberOf(ranges, u"TZ006"));
          const int width = SvIntDef(FieldTextOf(ranges, u"TZ009"), 0);
          WideString serial = first;
          for (long long k = 1; k <= count; ++k) {
            if (k > 1) AddToSerialNo(serial, width, 1);
            const auto at = registered.find(serial);
            if (at == registered.end()) continue;
            const Variant& record = records[static_cast<std::size_t>(at->second)];
            registered.erase(at);
            const int low = plat::VarArrayLowBound(record, 1);
            const double state = AnswerNumber(record, low + 2);
            const WideString kind = AnswerText(record, low + 3);
            const bool refused = (CompareFloat(state, 0) == 0 && kind != u"6") ||
                                 (CompareFloat(state, 1) == 0 && kind != u"0" && AnswerText(record, low) != u"16");
            if (!refused) continue;
            stop = true;
            FBrain->ZqMessage(u"W", u"101495", {Variant(line(u"TJ004")), Variant(serial)});
            break;
          }
        }
      }
      if (stop) break;
    }
    if (SvAllFilled(body, {u"TJ041", u"TJ015", u"TJ016"})) {
      const Variant type(line(u"TJ015")), number(line(u"TJ016")), invoice(line(u"TJ041"));
      Variant invoices;
      FBrain->QueryData(u"COPTG", u"48", plat::VarArrayOf({type, number, invoice, type, number, invoice}), invoices);
      const std::vector<Variant> rows = AnswerRows(invoices);
      // The line's invoice dated otherwise than its delivery recorded it
      // would be booked wrong: the save is refused, as the line's own check
      // refuses the line.
      if (!rows.empty() && line(u"TJ042") != AnswerText(rows.front(), plat::VarArrayLowBound(rows.front(), 1) + 1)) {
        FBrain->ZqMessage(u"E", u"103283", kSvNoArgument);
        return false;
      }
    }
  }
  return true;
}

// ---- Rounding difference of a return rounded per single amount ------------------------------

void TfrmVori09::CorrectRoundingDifference() {
  TdmVori09* m = dm();
  if (!m || !FBrain) return;
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  const auto headText = [head](WideView name) { return FieldTextOf(head, name); };
  const WideString home = FBrain->GetKeyValue(u"SYS003");
  const WideString taxType = headText(u"TI013");
  const bool itemTaxes = FDBVersion >= kSvItemTaxTag;
  const int lineDecimals = SvIntDef(headText(u"MA163C"), 0);
  const WideString splitType = taxType == u"1" || (taxType == u"2" && headText(u"MQ070C") == u"Y") ? WideString(u"1")
                               : taxType == u"2"                                                   ? WideString(u"2")
                                                                                                   : taxType;
  // The header's totals follow the lines once the rules speak again.
  plat::ScopeExit totals([m] {
    try {
      m->onBodySumTotal();
    } catch (const std::exception& e) {
      WriteAlertLog(u"VORI09", u"Vori09CF-CorrectRoundingDifference:" + plat::ExceptionMessage(e), u"D");
    }
  });
  TSwitchCleared quiet(G_Valid3);

  struct TSums {
    double amount = 0, untaxed = 0, tax = 0, localUntaxed = 0, localTax = 0;
  } recomputed, stored;
  double largest = 0;
  WideString largestLine;
  bool counted = false;
  {
    TQuietRowWalk walk(body, m->dsBody1);
    TSvStockQuantities stock(*FBrain);
    for (body->First(); !body->Eof(); body->Next()) {
      const auto line = [body](WideView name) { return FieldTextOf(body, name); };
      if (itemTaxes && !(taxType == u"1" || (taxType == u"2" && line(u"TJ055") == u"1"))) continue;
      const double amount = FieldNumberOf(body, u"TJ012");
      if (!counted || amount > largest) {
        largest = amount;
        largestLine = line(u"TJ003");
        counted = true;
      }
      const double discount = SvAllFilled(body, {u"TJ015", u"TJ016", u"TJ017"})   ? FieldNumberOf(body, u"TJ011C1")
                              : SvAllFilled(body, {u"TJ018", u"TJ019", u"TJ020"}) ? FieldNumberOf(body, u"TJ011C2")
                                                                                  : 1.0;
      const double lineAmount =
          line(u"TJ030") == u"1"
              ? RoundFloat(FieldNumberOf(body, u"TJ011") *
                               stock.Of(line(u"TJ004"), FieldNumberOf(body, u"TJ007"), line(u"TJ008"), true) * discount,
                           lineDecimals)
              : RoundFloat(amount, lineDecimals);
      const Variant split = CalcTaxAmounts(plat::VarArrayOf(
          {Variant(headText(u"TI008")), Variant(home), Variant(FieldNumberOf(head, u"TI036")), Variant(splitType),
           Variant(FieldNumberOf(head, u"TI009")), Variant(lineDecimals), Variant(lineDecimals), Variant(lineAmount)}));
      recomputed.amount += lineAmount;
      recomputed.untaxed += AnswerNumber(split, 0);
      recomputed.tax += AnswerNumber(split, 1);
      recomputed.localUntaxed += AnswerNumber(split, 2);
      recomputed.localTax += AnswerNumber(split, 3);
      stored.amount += amount;
      stored.untaxed += FieldNumberOf(body, u"TJ031");
      stored.tax += FieldNumberOf(body, u"TJ032");
      stored.localUntaxed += FieldNumberOf(body, u"TJ033");
      stored.localTax += FieldNumberOf(body, u"TJ034");
    }
  }
  Variant currency;
  FBrain->CheckValue(u"CMSMF", u"01", plat::VarArrayOf({Variant(headText(u"TI008"))}), currency);
  const int decimals = SvIntDef(AnswerText(currency, 2), 0);
  recomputed.amount = RoundFloat(recomputed.amount, decimals);
  const bool partsDiffer = stored.untaxed != recomputed.untaxed || stored.tax != recomputed.tax ||
                           stored.localUntaxed != recomputed.localUntaxed || stored.localTax != recomputed.localTax;
  if (!counted || stored.amount == recomputed.amount || !partsDiffer) return;

  TQuietRowWalk walk(body, m->dsBody1);
  if (!body->Locate(u"TJ003", Variant(largestLine))) return;
  body->Edit();
  const auto correct = [&](WideView name, double difference) {
    SetFieldByVariant(body->FieldByName(name), Variant(RoundFloat(FieldNumberOf(body, name) + difference, decimals)),
                      true);
  };
  correct(u"TJ012", recomputed.amount - stored.amount);
  correct(u"TJ031", recomputed.untaxed - stored.untaxed);
  correct(u"TJ032", recomputed.tax - stored.tax);
  correct(u"TJ033", recomputed.localUntaxed - stored.localUntaxed);
  correct(u"TJ034", recomputed.localTax - stored.localTax);
  body->Post();
  // The line's events are off: the clone the totals are summed from is
  // told of the line itself.
  m->SelfEditBodyClone();
}
