// The order's whole-document check before a save, its second half: the
// promotion quantities, the announcement to the CRM cache, the warehouses
// and saleable stock of the live lines, the mixture of taxable and tax-free
// items, the customer's credit on the order's own values and on its master
// row, the carrier phone, and the framework's save. Also the save-time test
// of a combination set or a full-amount gift (checkbody1TD024).
//
// The stock walk asks the warehouse check only where a line's warehouse
// differs from the one before, and the available quantity once per item and
// warehouse; a promotion's rows are read once per set tested.
#include <cmath>
#include <exception>
#include <map>

#include "framework/transport/DmRadicalConnection.h"
#include "modules/sales/SalesCrmCache.h"
#include "modules/sales/vori06/Vori06CDMoney.h"
#include "modules/sales/vori06/Vori06CF.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using plat::data::DataSet;
using plat::data::Field;
using vori06money::AnswerElements;
using vori06money::AnswerItem;
using vori06money::AnswerNumber;
using vori06money::AnswerText;
using vori06money::CheckFound;
using vori06money::FieldLabel;
using vori06money::FieldNumber;
using vori06money::FieldText;
using vori06money::NumberOf;

namespace {

// The database tag from which the lines' item tax types rule the order's tax.
constexpr char16_t kCreditItemTaxTag[] = u"HXDB15.0.0030";

// An entry of a set or full-amount line: [type, attribute, item, code, unit,
// name, gift, line, quantity, group].
enum CrEntry { kCrType = 0, kCrAttribute, kCrItem, kCrCode, kCrUnit, kCrName, kCrGift, kCrLine, kCrQuantity, kCrGroup };

// The quantity (gift or ordered) the entries of one set give an item in a
// unit, counting the entries of the attribute.
double CrSetQuantity(const std::vector<Variant>& entries, const Variant& of, const WideString& item,
                     const WideString& unit, plat::WideView attribute, CrEntry quantity) {
  double sum = 0;
  // The item must match in the same unit; entries in another unit are not converted and do not
  // count. Without a match the sum is 0.
  for (const Variant& e : entries)
    if (AnswerText(e, kCrGroup) == AnswerText(of, kCrGroup) && AnswerText(e, kCrCode) == AnswerText(of, kCrCode) &&
        AnswerText(e, kCrItem) == item && AnswerText(e, kCrAttribute) == attribute && AnswerText(e, kCrUnit) == unit)
      sum += AnswerNumber(e, quantity);
  return sum;
}

// The key of a set in the list of sets tested: ";group,code" each.
bool CrKeyListed(const WideString& list, const WideString& key) {
  // The closing semicolon on both sides keeps a key from matching the start of a longer one:
  // ";G,1;" is not found in ";G,10;".
  return (list + u";").find(u";" + key + u";") != WideString::npos;
}

}  // namespace

// ---- Promotions -----------------------------------------------------------------------------

void TfrmVori06::SaveCheckPromotions() {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* clone = m->Body1Clone();
  Variant settings;
  // Without a settings row no promotion is tested at all. Element 2 of the first row decides
  // whether a breach stops the save or only warns.
  FBrain->QueryData(u"COPVH", u"01", F001002, settings);
  const std::vector<Variant> rows = AnswerElements(settings);
  if (rows.empty() || !clone || !clone->Active()) return;
  const bool strict = AnswerText(rows.front(), 2) == u"Y";
  // Every breach of a promotion quantity ends here. Under the strict setting it does not return;
  // otherwise the caller goes on to the next line, and the person may see several warnings.
  const auto beyond = [&](const Variant& line, const Variant& item, const Variant& name) {
    if (strict) {
      FBrain->ZqMessage(u"E", u"101825", {line, item, name});
      plat::Abort();
    }
    FBrain->ZqMessage(u"W", u"101469", {line, item, name});
  };

  std::vector<Variant> records;
  {
    plat::data::ControlsOff controls(clone);
    for (clone->First(); !clone->Eof(); clone->Next()) {
      const WideString code = FieldText(clone, u"TD088");
      if (code.empty()) continue;
      const WideString type = FieldText(clone, u"TD089");
      // Types 2 and 4 depend on several lines together, so they are only collected here and tested
      // after the walk. The elements must be put down in the order of CrEntry.
      if (type == u"2" || type == u"4") {
        records.push_back(
            plat::VarArrayOf({Variant(type), Variant(FieldText(clone, u"TD090")), Variant(FieldText(clone, u"TD004")),
                              Variant(code), Variant(FieldText(clone, u"TD010")), Variant(FieldText(clone, u"TD005")),
                              Variant(FieldNumber(clone, u"TD024")), Variant(FieldText(clone, u"TD003")),
                              Variant(FieldNumber(clone, u"TD008")), Variant(FieldText(clone, u"TD097"))}));
        continue;
      }
      if (type != u"1") continue;
      Variant promotion;
      const WideString date = FieldText(head, u"TC039");
      // A lookup that fails stops the save, while one that runs but finds no promotion lets the
      // line pass below.
      if (!m->GetCheckData(
              clone->FieldByName(u"TD089"), u"COPVJ", u"18",
              plat::VarArrayOf({Variant(date), Variant(date), Variant(code), Variant(FieldText(clone, u"TD004"))}),
              promotion)) {
        FBrain->ZqMessage(u"E", u"101822", {Variant(FieldText(clone, u"TD004"))});
        plat::Abort();
      }
      if (!CheckFound(true, promotion)) continue;
      const double perSet = AnswerNumber(promotion, 10);
      const double giftPerSet = AnswerNumber(promotion, 11);
      const double quantity = FieldNumber(clone, u"TD008");
      // Only full sets earn gifts. With 10 to a set and 1 gift each, 25 ordered makes 2 sets and
      // allows 2 gifts. An order of 8 is reported even without a gift, as it falls short of one
      // set. A set size of 0 gives no sets instead of dividing by zero.
      const double sets = perSet > 0 ? std::floor(quantity / perSet) : 0;
      if (CompareFloat(quantity, perSet) < 0 || CompareFloat(FieldNumber(clone, u"TD024"), giftPerSet * sets) > 0)
        beyond(Variant(FieldText(clone, u"TD003")), Variant(FieldText(clone, u"TD004")),
               Variant(FieldText(clone, u"TD005")));
    }
  }

  // The test gets all collected entries beside the one that starts it, because it sums over the
  // lines of the same group and code.
  const Variant all(plat::VarArray::Of(records));
  WideString finished;
  for (const Variant& record : records) {
    const WideString key = AnswerText(record, kCrGroup) + u"," + AnswerText(record, kCrCode);
    const WideString attribute = AnswerText(record, kCrAttribute);
    // Only an entry of attribute 2 or 3 starts a test, the attributes under which the test counts
    // gifts. A set with none of them has no gift to limit, and a set already tested is passed
    // over.
    if (CrKeyListed(finished, key) || (attribute != u"2" && attribute != u"3")) continue;
    WideString tested;
    if (!checkbody1TD024(record, all, tested))
      beyond(AnswerItem(record, kCrLine), AnswerItem(record, kCrItem), AnswerItem(record, kCrName));
    // The test fills this text only for type 2, so a set is tested and reported once, while a
    // full-amount promotion is tested for each of its gift lines.
    if (!tested.empty()) finished += u";" + key;
  }
}

// Answers whether the gifts of one promotion stay within what the order has earned. xRecords is
// the entry in question, xValueC all the entries, and xTD088A receives the set's key for type 2
// only. False leaves the message to the caller; a failed lookup shows its own and aborts.
bool TfrmVori06::checkbody1TD024(const Variant& xRecords, const Variant& xValueC, WideString& xTD088A) {
  TdmVori06* m = dm();
  if (!m || !FBrain) return true;
  plat::data::ClientDataSet* head = m->cdsMain;
  const std::vector<Variant> entries = AnswerElements(xValueC);
  const WideString type = AnswerText(xRecords, kCrType);
  const WideString code = AnswerText(xRecords, kCrCode);
  const WideString date = FieldText(head, u"TC039");
  // The rows a set or a full amount is made of, the code bound.
  const auto promotionRows = [&](plat::WideView query, plat::WideView fields) {
    return AnswerElements(
        FBrain->GetCounter(u"SimpleSQL", plat::VarArrayOf({Variant(WideString(query)), Variant(WideString(fields)),
                                                           plat::VarArrayOf({Variant(code)})})));
  };

  if (type == u"4") {
    const TFullAmount order = FullAmountOfOrder();
    const double untaxed = order.untaxed, tax = order.tax;
    const std::size_t gifts = order.gifts.size();
    // Without gifts, or with an order value that is not above zero, there is nothing to hold
    // against the promotion.
    if (gifts < 1 || !(untaxed + tax > 0)) return true;
    Variant promotion;
    if (!m->GetCheckData(
            head->FieldByName(u"TC004"), u"COPVR", u"01",
            plat::VarArrayOf({Variant(date), Variant(date), Variant(code), Variant(FieldText(head, u"TC004"))}),
            promotion)) {
      FBrain->ZqMessage(u"E", u"101821", {Variant(u"")});
      plat::Abort();
    }
    // A promotion without a threshold to reach is not reached.
    if (!CheckFound(true, promotion)) return false;
    const double threshold = AnswerNumber(promotion, 9);
    // The tax counts towards the threshold only when the promotion says so in element 12.
    const double amount = untaxed + (AnswerText(promotion, 12) == u"Y" ? tax : 0);
    if (CompareFloat(threshold, amount) > 0) return false;
    // Unless element 10 is "N", each time the threshold is reached earns the gifts again: an
    // amount of 2500 against 1000 gives 2, so a gift of 1 may be given twice. A threshold of 0
    // keeps the multiple at 1 and avoids a division by zero.
    double multiple = 1;
    if (AnswerText(promotion, 10) != u"N" && threshold > 0) multiple = std::floor(amount / threshold);
    // The gifts of a full-amount promotion are kept under its type "4", as
    // the promotion's own dialog reads them.
    for (const Variant& gift :
         promotionRows(u"SELECT VS002, VS003, VS004, VS005, VS006, VS007, VS008 FROM $$COPVS WHERE VS003 = :VS003 "
                       u"AND VS010 = 'Y' AND VS002 = '4'",
                       u"VS002,VS003,VS004,VS005,VS006,VS007,VS008")) {
      const double given = CrSetQuantity(entries, xRecords, AnswerText(gift, 2), AnswerText(gift, 5), u"3", kCrGift);
      // This is an upper limit only; giving less than earned passes.
      if (CompareFloat(given, multiple * AnswerNumber(gift, 6)) > 0) return false;
    }
    return true;
  }

  // Other types have no rule here and pass.
  if (type != u"2") return true;
  xTD088A = AnswerText(xRecords, kCrGroup) + u"," + code;
  Variant set;
  if (!m->GetCheckData(head->FieldByName(u"TC039"), u"COPVM", u"01",
                       plat::VarArrayOf({Variant(date), Variant(date), Variant(code)}), set)) {
    FBrain->ZqMessage(u"E", u"101821", {Variant(u"")});
    plat::data::ClientDataSet* body = m->cdsBody1;
    if (!body->IsEmpty()) {
      // Written as the check's own: the promotion rules do not release the
      // line's group on the way out.
      TSwitchCleared promotions(G_Valid12);
      if (!IsDataSetEditing(body)) body->Edit();
      SetFieldByString(body->FieldByName(u"TD088"), u"", false);
    }
    plat::Abort();
  }
  // Where the promotion counts by sets, the gifts grow with the number of complete sets. Otherwise
  // they are allowed once, however much is ordered.
  const bool bySets = CheckFound(true, set) && AnswerText(set, 8) == u"Y";
  // Undecided (below 0) until the set's items tell it.
  double sets = bySets ? -1 : 1;
  for (const Variant& required :
       promotionRows(u"SELECT VN002, VN003, VN004, VN005, VN006, VN007, VN008, VN009 FROM $$COPVN WHERE VN003 = "
                     u":VN003 AND VN002 = '2' AND VN008 > 0 AND VN016 = 'Y'",
                     u"VN002,VN003,VN004,VN005,VN006,VN007,VN008,VN009")) {
    // Element 6 is VN008, which the query restricts to values above 0, so the division below is
    // never by zero.
    const double need = AnswerNumber(required, 6);
    const double ordered =
        CrSetQuantity(entries, xRecords, AnswerText(required, 2), AnswerText(required, 5), u"1", kCrQuantity);
    // One required item that falls short is enough to fail the set; the gifts are then not looked
    // at.
    if (CompareFloat(need, ordered) > 0) return false;
    if (bySets) {
      // The scarcest item decides. With 7 ordered of an item needing 2 there are 3 sets, with 2
      // ordered of an item needing 1 there are 2, so the order holds 2 complete sets.
      const double these = std::floor(ordered / need);
      if (sets < 0 || these < sets) sets = these;
    }
  }
  for (const Variant& gift : promotionRows(u"SELECT VP002, VP003, VP004, VP005, VP006, VP007, VP008 FROM $$COPVP "
                                           u"WHERE VP003 = :VP003 AND VP002 = '2' AND VP008 > 0",
                                           u"VP002,VP003,VP004,VP005,VP006,VP007,VP008")) {
    const double given = CrSetQuantity(entries, xRecords, AnswerText(gift, 2), AnswerText(gift, 5), u"2", kCrGift);
    // With 2 sets and 1 gift to each set, a third gift fails the test. A count still undecided,
    // because the set lists no required items, puts no limit on the gifts.
    if (sets > 0 && CompareFloat(given, sets * AnswerNumber(gift, 6)) > 0) return false;
  }
  return true;
}

// ---- CRM cache --------------------------------------------------------------------------------

void TfrmVori06::SaveCheckCrmCache() {
  // The handler passed last does nothing with an exception it is given, so a failed announcement
  // brings up no message from here.
  TdmVori06* m = dm();
  salescrm::NotifyCache(m->SocketConn1, FBrain->CompanyID(), FieldText(m->cdsMain, u"GG051V"),
                        FieldText(m->cdsMain, u"TC001"), FieldText(m->cdsMain, u"TC002"), [](const std::exception&) {});
}

// ---- Warehouses and saleable stock of the live lines ---------------------------------------------

void TfrmVori06::SaveCheckStock() {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  // Cleared before the walk because the answer is read after it. The loop itself does not write
  // these fields; the stock check it calls is what leaves its findings in them.
  FMSG_100152 = false;
  FMSG.clear();
  FMSG_100152_No = 0;
  const bool stockSystem = IsSysInUseDef(FSysList, u"OLS");
  const bool itemTaxes = FDBVersion >= kCreditItemTaxTag;
  const bool taxFreeOrder = FieldText(head, u"TC016") == u"4";
  if (body->Active() && !body->IsEmpty()) {
    vori06money::TLineWalk walk(*m);
    // The available quantity of an item in a warehouse, asked once.
    std::map<WideString, WideString> available;
    WideString warehouse;
    bool firstLine = true;
    for (body->First(); !body->Eof(); body->Next()) {
      const WideString lineWarehouse = FieldText(body, u"TD007");
      // The flag is needed for a first line with an empty warehouse: that equals the starting
      // value of the variable and would otherwise skip the check.
      if (firstLine || lineWarehouse != warehouse) {
        firstLine = false;
        warehouse = lineWarehouse;
        if (!m->AdvCheck(body->FieldByName(u"TD007"), u"CMSMC", u"03", u"",
                         plat::VarArrayOf({Variant(lineWarehouse), Variant(FieldText(head, u"TC007"))}), u"N")) {
          FBrain->ZqMessage(u"E", u"100099", {Variant(u"")});
          plat::Abort();
        }
      }
      // The stock is tested only with the OLS system in use and for lines whose TD007C1 is "Y".
      if (stockSystem && FieldText(body, u"TD007C1") == u"Y") {
        // For a new order the quantity on hand is compared with what is already in FOnHandList,
        // and the full check is left out when item, warehouse and quantity all match. For an
        // edited order each such line is checked.
        if (FDataPhase == dpInsert) {
          const WideString item = FieldText(body, u"TD004");
          const WideString at = item + u"," + lineWarehouse;
          auto known = available.find(at);
          if (known == available.end())
            known = available
                        .emplace(at, plat::FloatToStr(NumberOf(FBrain->GetCounter(
                                         u"OnHandReal", plat::VarArrayOf({Variant(item), Variant(lineWarehouse)})))))
                        .first;
          // The quantity is part of the key, so an entry noted under another quantity does not
          // count and the line is checked again.
          if (FOnHandList.IndexOf(at + u"," + known->second) < 0) m->checkOnHand();
        } else if (FDataPhase == dpEdit) {
          m->checkOnHand();
        }
      }
      // A tax-free order may not hold a taxable item that carries an amount. A taxable line with
      // amount 0 passes.
      if (itemTaxes && taxFreeOrder && FieldText(body, u"TD012") != u"0" && FieldText(body, u"TD128") == u"1") {
        FBrain->ZqMessage(u"E", u"103090", {Variant(u"")});
        plat::Abort();
      }
    }
    FMSG += u"\r\n";
    // The question is asked once for all the lines, after the walk has gathered their texts.
    if (FMSG_100152) {
      if (FBrain->ZqMessage(u"C", u"100152", {Variant(FMSG)}) == plat::ui::mrOk) {
        m->FcheckOnHand1 = true;
      } else {
        // On refusal the body is moved to FBody_RecNo, and Stay is called first so that the walk
        // does not take the position back to where it began.
        walk.Stay();
        body->SetRecNo(FBody_RecNo);
        plat::Abort();
      }
    }
  } else {
    FMSG += u"\r\n";
  }
  // Reached only when the stock was in order or the person went on. After an abort the guard in
  // DoMySave still clears FOnHandList.
  FMSG_100152 = false;
  FOnHandList.Clear();
}

// ---- Taxable and tax-free items on one order --------------------------------------------------

void TfrmVori06::SaveCheckTaxMixture(const TSaveCheck& check) {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  // Asked twice, and each time from the field, because the first question below can turn the order
  // into kind 4 in between.
  const auto taxed = [&] {
    const WideString kind = FieldText(head, u"TC016");
    return kind == u"1" || kind == u"2";
  };
  if (FDBVersion < kCreditItemTaxTag || !taxed()) return;
  // No line is taxable although some carry an amount, so the person is offered tax kind 4. The
  // header is posted on either answer, and declining ends the save.
  if (!check.hasTaxable && check.amountLines > 0) {
    if (!IsDataSetEditing(head)) head->Edit();
    const bool free = FBrain->ZqMessage(u"C", u"102630", {FieldLabel(head, u"TC016")}) == plat::ui::mrOk;
    if (free) SetFieldByString(head->FieldByName(u"TC016"), u"4", false);
    head->Post();
    if (!free) plat::Abort();
  }
  if (!taxed()) return;
  // Kind "27" of TC001C2 is refused outright. The other kinds are refused only with a deposit
  // switched on or a ratio that is neither 1 nor 0, that is, a partial one.
  if (FTD128_1) {
    const WideString ratio = FieldText(head, u"TC045");
    if (FieldText(head, u"TC001C2") != u"27") {
      if (FieldText(head, u"TC070") == u"Y" || (ratio != u"1" && ratio != u"0")) {
        FBrain->ZqMessage(u"E", u"103158",
                          {Variant(FBrain->GetMessage(u"I", u"100490")), FieldLabel(m->cdsBody1, u"TD128")});
        plat::Abort();
      }
    } else {
      FBrain->ZqMessage(u"E", u"103088",
                        {Variant(FBrain->GetMessage(u"I", u"100486")), FieldLabel(m->cdsBody1, u"TD128")});
      plat::Abort();
    }
  }
  // The two remaining rules concern only orders with a tax-free item.
  if (!check.hasTaxFree) return;
  // With TC153 "Y" an order may not hold both kinds of item; tax-free items alone pass this test.
  if (FieldText(head, u"TC153") == u"Y" && check.hasTaxable) {
    FBrain->ZqMessage(u"E", u"103098", {Variant(u"")});
    plat::Abort();
  }
  // With a tax-free item on the order, TC121 must be 3, 4 or 7.
  const WideString copies = FieldText(head, u"TC121");
  if (copies != u"3" && copies != u"4" && copies != u"7") {
    FBrain->ZqMessage(u"E", u"103122", {Variant(u"")});
    plat::Abort();
  }
}

// ---- Credit on the order's own values ----------------------------------------------------------

void TfrmVori06::SaveCheckHeaderCredit(TSaveCheck& check) {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  Variant currency;
  // Set before any of the returns below, because SaveWithCustomerCredit rounds with it even when
  // this check has nothing to test. The decimals are those of the home currency, or 1 when it is
  // not found.
  check.creditDecimals =
      CheckFound(m->GetCheckData(head->FieldByName(u"TC008"), u"CMSMF", u"01",
                                 plat::VarArrayOf({Variant(FBrain->GetKeyValue(u"SYS003"))}), currency),
                 currency)
          ? static_cast<int>(AnswerNumber(currency, 3))
          : 1;
  // When the credit is kept at the head office, its code, control and method take the place of the
  // customer's. A missing head office code stops the save.
  const bool byHeadOffice = FieldText(head, u"TC004C9") == u"Y";
  WideString customer = FieldText(head, u"TC004");
  if (byHeadOffice) {
    customer = FieldText(head, u"TC004C6");
    if (customer.empty()) {
      FBrain->ZqMessage(u"E", u"100935", {Variant(u"")});
      plat::Abort();
    }
  }
  const WideString control = FieldText(head, byHeadOffice ? u"TC004C10" : u"TC004C2");
  const WideString saveMethod = FieldText(head, byHeadOffice ? u"TC004C13" : u"TC004C12");
  double ratio = 0;
  WideString method;
  // The case of the letter matters: "y" takes the ratio and method held with the customer, "Y"
  // those of the general setting. Method "1" means no check in both cases, and any other control
  // value leaves the credit untested.
  if (control == u"y" && saveMethod != u"1") {
    ratio = FieldNumber(head, u"TC004C4");
    method = saveMethod;
  } else if (control == u"Y") {
    Variant setting;
    if (!m->CheckReturn(head->FieldByName(u"TC004"), u"COPMH", u"01", Variant(u""), setting, u"N") ||
        AnswerText(setting, 7) == u"1")
      return;
    ratio = AnswerNumber(setting, 6);
    method = AnswerText(setting, 7);
  } else {
    return;
  }
  // The order's value with tax, in home currency and weighted by the ratio. With 1000 plus 50 at
  // an exchange rate of 30 and a ratio of 1 it is 31500, which exceeds a balance of 30000.
  const double needed =
      (FieldNumber(head, u"TC029") + FieldNumber(head, u"TC030")) * FieldNumber(head, u"TC009") * ratio;
  const double balance = AnswerNumber(FBrain->GetCounter(u"CreditCtrl", plat::VarArrayOf({Variant(customer)})), 7);
  if (CompareFloat(needed, balance) <= 0) return;
  const std::vector<Variant> args{Variant(plat::FloatToStr(needed)), Variant(plat::FloatToStr(balance))};
  if (method == u"2") {
    FBrain->ZqMessage(u"W", u"100047", args);
    // Remembered so that SaveWithCustomerCredit does not show the same warning again in this save.
    check.warned = true;
    return;
  }
  FBrain->ZqMessage(u"E", u"100166", args);
  plat::Abort();
}

// ---- Carrier phone ------------------------------------------------------------------------------

void TfrmVori06::SaveCheckCarrierPhone() {
  plat::data::ClientDataSet* head = dm()->cdsMain;
  // A warning only. It comes up when all the conditions hold and TC067 does not begin with "09",
  // which includes an empty number.
  const WideString notice = FieldText(head, u"TC004C20");
  if (F_CREATE_EIN_7 && IsSysInUse(FSysList, u"EI4") && (notice == u"2" || notice == u"3") &&
      FieldText(head, u"TC004C17") == u"1" && FieldText(head, u"TC121") == u"7" &&
      FieldText(head, u"TC067").rfind(u"09", 0) != 0)
    FBrain->ZqMessage(u"W", u"101558", {Variant(u"")});
}

// ---- Credit on the customer's master row, and the save ------------------------------------------

bool TfrmVori06::SaveWithCustomerCredit(TSaveCheck& check) {
  TdmVori06* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  Field* customerField = head->FieldByName(u"TC004");
  Variant row, setting;
  // This second credit check reads the customer's master row from the server, where
  // SaveCheckHeaderCredit used the values held in the order's header.
  m->GetCheckData(customerField, u"COPMA", u"12", plat::VarArrayOf({Variant(FieldText(head, u"TC004"))}), row);
  m->GetCheckData(customerField, u"COPMH", u"01", Variant(u""), setting);
  // The base class is named outright: calling DoMySave on this object would start the whole check
  // again from within itself.
  const auto save = [this] { return TfrmDouble::DoMySave(); };
  // Over the limit: a warning the header's check accepted already saves,
  // another one saves when the person goes on; any other method refuses.
  const auto limited = [&](double base, double ratio, const WideString& method, const WideString& customer) {
    // Unlike the header's check, the amount is rounded before it is compared, and the balance is
    // asked for with the order's type and number besides the customer. An amount equal to the
    // balance passes.
    const double amount = RoundFloat(base * FieldNumber(head, u"TC009") * ratio, check.creditDecimals);
    const double balance = AnswerNumber(
        FBrain->GetCounter(u"CreditCtrl", plat::VarArrayOf({Variant(customer), Variant(FieldText(head, u"TC001")),
                                                            Variant(FieldText(head, u"TC002"))})),
        7);
    if (CompareFloat(amount, balance) <= 0) return save();
    const std::vector<Variant> args{Variant(plat::FloatToStr(amount)), Variant(plat::FloatToStr(balance))};
    if (method == u"2") {
      if (!check.warned) FBrain->ZqMessage(u"W", u"100047", args);
      return save();
    }
    FBrain->ZqMessage(u"E", u"100166", args);
    return false;
  };
  // With element 0 at 0 or below there is no customer row to take limits from, and the order is
  // saved without a credit test.
  if (AnswerNumber(row, 0) <= 0) return save();
  // Element 82 decides whose credit counts. Other than "Y" it is the customer's own, and this
  // branch always returns; the code after it deals with the head office only.
  if (AnswerText(row, 82) != u"Y") {
    const WideString control = AnswerText(row, 32);
    if (control == u"y") {
      if (AnswerText(row, 101) == u"1") return save();
      return limited(FieldNumber(head, u"TC029C"), AnswerNumber(row, 94), AnswerText(row, 101),
                     FieldText(head, u"TC004"));
    }
    if (control == u"Y") {
      // The setting's values lie one place further along than in SaveCheckHeaderCredit: the ratio
      // is element 7 here and 6 there, the method 8 here and 7 there. This answer comes from
      // GetCheckData, the other from CheckReturn, so the indexes cannot be swapped between them.
      if (AnswerText(setting, 8) == u"1") return save();
      return limited(FieldNumber(head, u"TC029C"), AnswerNumber(setting, 7), AnswerText(setting, 8),
                     FieldText(head, u"TC004"));
    }
    return save();
  }
  const WideString office = AnswerText(row, 65);
  // Refusals in this method return false instead of aborting, so DoMySave ends normally, keeps the
  // commission rows and reports the failed save.
  if (office.empty()) {
    FBrain->ZqMessage(u"E", u"100935", {Variant(u"")});
    return false;
  }
  Variant officeRow;
  m->GetCheckData(customerField, u"COPMA", u"12", plat::VarArrayOf({Variant(office)}), officeRow);
  // A head office without a row refuses the save, whereas a customer without one is saved untested
  // above.
  if (AnswerNumber(officeRow, 0) <= 0) {
    FBrain->ZqMessage(u"E", u"102695", {Variant(office)});
    return false;
  }
  const WideString control = AnswerText(officeRow, 32);
  // The method is the head office's own for both controls; only the ratio changes, from its row
  // for "y" and from the general setting for "Y". The balance asked for is the head office's too.
  if ((control == u"Y" || control == u"y") && AnswerText(officeRow, 101) != u"1")
    return limited(FieldNumber(head, u"TC029") + FieldNumber(head, u"TC030"),
                   control == u"y" ? AnswerNumber(officeRow, 94) : AnswerNumber(setting, 7), AnswerText(officeRow, 101),
                   office);
  // The head office has no credit control, or its method "1" turns the test off.
  return save();
}
