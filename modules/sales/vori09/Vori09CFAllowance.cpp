// The e-invoice allowance of a return: its detail on the server, the void
// guard, the detail maintenance and the invoice's tax registration.
#include <exception>
#include <vector>

#include "framework/root/LayoutRows.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori09/Vori09CF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/MessageCodes.h"
#include "runtime/TextUtils.h"

using plat::data::Field;

namespace {

using salesanswers::AnswerFound;
using salesanswers::AnswerNumber;
using salesanswers::AnswerText;

// The program that allowances of returns are kept under.
constexpr char16_t kAllowanceProgram[] = u"VORI09";
// From this tag on the detail maintenance takes the taxable and tax-free
// amounts too.
constexpr char16_t kAllowanceTaxFreeTag[] = u"HXDB15.0.0030";
// The setting the platform's database is named by, as its refusal names it.
constexpr char16_t kAllowancePlatformSetting[] = u"QXR_TRFDB";
constexpr char16_t kAllowanceDetailTable[] = u"發票明細檔";
constexpr char16_t kAllowanceBreakdownText[] = u"此銷退單已產生拆解單，若欲變更請先修改、作廢或刪除該張拆解單!";

// The groups of the stored lines by delivery and invoice whose amounts and
// taxes both differ from their delivery's, or that have no delivery: any of
// them, and a customer without the allowance of its own gets none.
constexpr char16_t kAllowanceUnmatchedGroups[] =
    u"SELECT G.TJ015, G.TJ016 FROM (SELECT TJ015, TJ016, TJ041, SUM(TJ033) AS TJ033, SUM(TJ034) AS TJ034 "
    u"FROM $$COPTJ WHERE TJ001 = :TJ001 AND TJ002 = :TJ002 GROUP BY TJ015, TJ016, TJ041) G "
    u"LEFT JOIN $$COPTG ON COPTG.TG001 = G.TJ015 AND COPTG.TG002 = G.TJ016 "
    u"WHERE COPTG.TG001 IS NULL OR (G.TJ033 <> COPTG.TG045 AND G.TJ034 <> COPTG.TG046)";
// The allowance header is reached through its detail: MD002, MD013 and MD014 hold the program,
// return type and return number, and MD001 names the ME001 rows that get the new invoice number
// and date. A return without detail matches nothing and changes nothing.
constexpr char16_t kAllowanceInvoiceUpdate[] =
    u"UPDATE $$EINME SET ME003 = :ME003, ME019 = :ME019 WHERE ME001 IN (SELECT MD001 FROM $$EINMD WHERE "
    u"MD002 = :MD002 AND MD013 = :MD013 AND MD014 = :MD014)";
// A breakdown order whose TF010 is "V" does not count, so voiding that order frees the return for
// its own void.
constexpr char16_t kAllowanceBreakdownQuery[] =
    u"SELECT BOMTL.TL001, BOMTL.TL002 FROM $$BOMTL INNER JOIN $$BOMTF ON BOMTF.TF001 = BOMTL.TL001 AND "
    u"BOMTF.TF002 = BOMTL.TL002 WHERE BOMTL.TL004 = :TL004 AND BOMTL.TL005 = :TL005 AND BOMTF.TF010 <> N'V'";
// The update empties the two columns it searches by, so a second run for the same return finds no
// rows and does no harm.
constexpr char16_t kAllowanceServiceCases[] =
    u"UPDATE $$SERBQ SET BQ117 = N'', BQ118 = N'', BQ119 = N'', BQ120 = N'', BQ121 = N'N' "
    u"WHERE BQ117 = :BQ117 AND BQ118 = :BQ118";
constexpr char16_t kAllowanceVoidedQuery[] =
    u"SELECT TI019 FROM $$COPTI WHERE TI001 = :TI001 AND TI002 = :TI002 AND TI019 = N'V'";

// A database name that may stand in a statement: letters, digits and "_".
bool AllowancePlainName(plat::WideView name) {
  // The loop below accepts an empty name, which would leave the statement with nothing in front of
  // the "..", so it is turned away first.
  if (name.empty()) return false;
  // A database name cannot be bound as a value, so each character is tested. "QXR_1" passes, while
  // "A.B", "A B" or a name with a quote or bracket is refused.
  for (char16_t c : name)
    if (!(plat::IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_')) return false;
  return true;
}

// "SimpleSql" on a statement that names another database: the values fifth,
// after the login's database and "N".
std::vector<Variant> AllowanceRows(TBrokers& brain, plat::WideView query, plat::WideView fields,
                                   std::vector<Variant> values) {
  return salesanswers::AnswerRows(admtb::SimpleSqlOn(brain, brain.DataBase(), query, fields, std::move(values)));
}

// Rounding to eight places keeps binary remainders out of the message: 0.1 + 0.2 is shown as 0.3.
WideString AllowanceNumberText(double value) { return plat::VarToStr(Variant(RoundFloat(value, 8))); }

}  // namespace

// Action 0 creates the detail when the return is due one; any other action compares the existing
// detail with the return and then passes on a changed invoice number. xNowRowData is read by
// position, in the order BeforeInstantConfirm builds it, so both must change together. Failures
// are caught here and do not reach the caller.
void TfrmVori09::HandleEINMD(int xDoAction, const WideString& xSeq, const Variant& xInvoiceInfo,
                             const Variant& xNowRowData) {
  TdmVori09* m = dm();
  if (!m || !FBrain) return;
  const WideString type = AnswerText(xNowRowData, 0), number = AnswerText(xNowRowData, 1),
                   kind = AnswerText(xNowRowData, 2), printItems = AnswerText(xNowRowData, 3),
                   sellerIssues = AnswerText(xNowRowData, 8);
  // Items 4 and 5 are the document-currency amount and tax (TI010, TI011), items 6 and 7 the local
  // ones (TI037, TI038). Swapping the pairs would compare them with the wrong detail columns
  // below.
  const double amount = AnswerNumber(xNowRowData, 4), tax = AnswerNumber(xNowRowData, 5),
               localAmount = AnswerNumber(xNowRowData, 6), localTax = AnswerNumber(xNowRowData, 7);
  const Variant program(kAllowanceProgram);
  try {
    // All four conditions must hold: invoice kind "7", both e-invoice switches and the "EIN"
    // module in use. Without them neither action touches the detail.
    const bool eInvoice = kind == u"7" && FCREATE_EINCHECK && FCREATE_EINCHECK_02 && IsSysInUse(FSysList, u"EIN");
    if (xDoAction == 0) {
      // With TI061 "Y" the detail is due at once when TI004C5 is "Y". When it is "N", one
      // unmatched group is enough to withhold it. Any other value leaves it not due.
      bool due = false;
      if (sellerIssues == u"Y" && printItems == u"Y")
        due = true;
      else if (sellerIssues == u"Y" && printItems == u"N")
        due = admtb::SimpleSqlRows(*FBrain, kAllowanceUnmatchedGroups, u"TJ015,TJ016", {Variant(type), Variant(number)})
                  .empty();
      if (!due || !eInvoice) return;
      // The detail is made under xSeq, not under the number in xNowRowData, because the caller may
      // have a number that differs from the header's field.
      const Variant answer = FBrain->GetCounter(
          u"InsertEINMD", plat::VarArrayOf({program, Variant(type), Variant(xSeq), Variant(u"2"), program}));
      if (!plat::VarIsArray(answer)) return;
      // A filled message is reported first, whatever the code. Without one the code decides,
      // compared as text: below "2000" the person is told, otherwise the code goes to the log.
      const WideString message = AnswerText(answer, 0), detail = AnswerText(answer, 1), code = AnswerText(answer, 2);
      if (!message.empty())
        FBrain->ZqMessage(u"I", u"100383", {Variant(message + u"\r\n" + detail)});
      else if (code < u"2000")
        FBrain->ZqMessage(u"I", u"100384", {Variant(u"\r\n" + detail)});
      else
        WriteAlertLog(kAllowanceProgram, type + u"-" + number + u"-發票明細檔回傳訊息:" + code, u"D");
      return;
    }
    if (!eInvoice) return;
    Variant found;
    m->GetCheckData(m->cdsMain->FieldByName(u"TI001"), u"EINMD", u"06",
                    plat::VarArrayOf({program, Variant(type), Variant(number)}), found);
    if (AnswerFound(found)) {
      const double md007 = AnswerNumber(found, 3), md008 = AnswerNumber(found, 4), md009 = AnswerNumber(found, 5),
                   md010 = AnswerNumber(found, 6);
      // Amount and tax are compared as a sum first, because a differing total needs the person's
      // attention while a differing split can be refreshed without asking.
      const bool localAgrees = CompareFloat(md007 + md008, localAmount + localTax) == 0;
      const bool documentAgrees = CompareFloat(md009 + md010, amount + tax) == 0;
      // A warning the person cancels ends it here.
      if (!localAgrees)
        FBrain->ZqMessage(
            u"W", u"100249",
            {Variant(ConvertUIString(u"本幣銷退金額+本幣銷退稅額=") + AllowanceNumberText(localAmount + localTax)),
             Variant(ConvertUIString(kAllowanceDetailTable))});
      if (!documentAgrees)
        FBrain->ZqMessage(u"W", u"100249",
                          {Variant(ConvertUIString(u"原幣銷退金額+原幣銷退稅額=") + AllowanceNumberText(amount + tax)),
                           Variant(ConvertUIString(kAllowanceDetailTable))});
      // The detail is made again when both totals agree but a part differs. Stored 100 + 5 against
      // a return of 99 + 6 gives 105 both times and is refreshed; against 100 + 6 the totals are
      // 105 and 106, so the person is warned and the detail is left alone.
      if (localAgrees && documentAgrees &&
          (CompareFloat(md007, localAmount) != 0 || CompareFloat(md008, localTax) != 0 ||
           CompareFloat(md009, amount) != 0 || CompareFloat(md010, tax) != 0))
        FBrain->GetCounter(u"InsertEINMD", plat::VarArrayOf({program, Variant(type), Variant(number), Variant(u"0")}));
    }
    // Item 0 is the flag that all lines share one invoice, items 1 and 2 its number and date.
    // Without the flag there is no single invoice to write. This step runs even when no detail was
    // found, and is skipped when a warning was cancelled.
    if (plat::VarIsArray(xInvoiceInfo) && salesanswers::AnswerItem(xInvoiceInfo, 0).ToBool())
      admtb::RunTransaction(*FBrain, {{kAllowanceInvoiceUpdate,
                                       {Variant(AnswerText(xInvoiceInfo, 1)), Variant(AnswerText(xInvoiceInfo, 2)),
                                        program, Variant(type), Variant(number)}}});
  } catch (const plat::AbortError&) {
    // Cancel on the warning: the detail stays as it is.
  } catch (const std::exception& e) {
    // The save or confirm that called stands; the detail does not follow
    // it, which the log keeps and the person is told.
    const WideString failure = plat::ExceptionMessage(e);
    // The log is written before the message, so the failure is on record even if showing it fails
    // too.
    WriteAlertLog(kAllowanceProgram, type + u"-" + number + u"-發票明細檔: " + failure, u"D");
    // Telling the person may itself throw. That is swallowed, so the save or confirm under way is
    // not broken off by its own error report.
    try {
      FBrain->ZqMessage(c_sAllowanceDetailFailedKind, c_sAllowanceDetailFailedCode, {Variant(failure)});
    } catch (const std::exception&) {
    }
  }
}

void TfrmVori09::BeforeInstantConfirm() {
  TfrmDouble::BeforeInstantConfirm();
  TdmVori09* m = dm();
  if (!m) return;
  plat::data::ClientDataSet* head = m->cdsMain;
  const auto text = [head](plat::WideView name) { return Variant(head->FieldByName(name)->AsWideString()); };
  const auto number = [head](plat::WideView name) {
    Field* f = head->FieldByName(name);
    // An empty amount is handed on as 0, so the comparisons and the allowance request receive a
    // number.
    return Variant(f->IsNull() ? 0.0 : f->AsFloat());
  };
  const Variant row =
      plat::VarArrayOf({text(u"TI001"), text(u"TI002"), text(u"TI012"), text(u"TI004C5"), number(u"TI010"),
                        number(u"TI011"), number(u"TI037"), number(u"TI038"), text(u"TI061")});
  const Variant invoice = plat::VarArrayOf({Variant(FOnly1Invoice), Variant(FTJ041_OLD), Variant(FTJ042_OLD)});
  // When the data module numbers the return by sequence, the fixed number is passed; otherwise the
  // header's TI002 is. The invoice data in the third argument are not read for action 0.
  HandleEINMD(0, m->IsSeq() ? FixedSeq() : head->FieldByName(u"TI002")->AsWideString(), invoice, row);
  if (!FCHECK_EPS) return;
  // The save's own commission copy after the confirm is held back.
  FBeforeAutoConfirm = true;
  CopyCOPVX(plat::VarArrayOf({text(u"TI001"), Variant(FixedSeq()), text(u"TI108")}));
}

// The checks run before the inherited void, and each refusal ends in Abort, so the framework's
// void is not reached. Service cases are released afterwards, once the database shows the return
// voided.
void TfrmVori09::btnInvalidClick(plat::Component* Sender) {
  TdmVori09* m = dm();
  if (!m || !FBrain || !m->cdsMain->Active()) {
    TfrmDouble::btnInvalidClick(Sender);
    return;
  }
  plat::data::ClientDataSet* head = m->cdsMain;
  const WideString type = head->FieldByName(u"TI001")->AsWideString();
  const WideString number = head->FieldByName(u"TI002")->AsWideString();
  // Type, number and TI095 are read before the void, so the clean-up afterwards still refers to
  // this return if the inherited command reloads or moves the header.
  const WideString service = head->FieldByName(u"TI095")->AsWideString();
  if (!admtb::SimpleSqlRows(*FBrain, kAllowanceBreakdownQuery, u"TL001,TL002", {Variant(type), Variant(number)})
           .empty()) {
    FBrain->ZqMessage(u"E", u"000032", {Variant(kAllowanceBreakdownText)});
    plat::Abort();
  }
  if (head->FieldByName(u"TI012")->AsWideString() == u"7" && IsSysInUse(FSysList, u"EIN")) {
    bool platform = false;
    plat::data::ClientDataSet* body = m->cdsBody1;
    // Without lines the flag stays false and the platform's state is not asked for.
    if (body->Active() && !body->IsEmpty()) {
      body->DisableControls();
      // CheckTHIRD_BASE_STATUS reads the current line, so the loop has to move the dataset's own
      // cursor. The scope exit puts the position back and enables the controls even when a check
      // throws.
      const plat::data::Bookmark position = body->GetBookmark();
      plat::ScopeExit back([body, position] {
        if (body->BookmarkValid(position)) body->GotoBookmark(position);
        body->EnableControls();
      });
      const bool sellerIssues = head->FieldByName(u"TI061")->AsWideString() == u"Y" && F_EINMA002 == u"Y";
      // One line with an invoice number under an active registration is enough, and the loop stops
      // there to spare further queries.
      for (body->First(); !body->Eof() && !platform; body->Next())
        platform = sellerIssues && !body->FieldByName(u"TJ041")->AsWideString().empty() && CheckTHIRD_BASE_STATUS();
    }
    if (platform) {
      Variant listed;
      FBrain->CheckValue(u"ADMMM", u"01", plat::VarArrayOf({Variant(u"HX_EIN01")}), listed);
      const WideString databases = AnswerText(listed, 3);
      bool ours = false;
      // The list is split at "||" and compared trimmed and without regard to case: "DB1|| db2"
      // matches a login database "DB2". An empty login database is excluded, since it would equal
      // an empty entry.
      for (int i = 1, n = GetTokenCount(databases, u"||"); i <= n && !ours; ++i)
        ours = !FBrain->DataBase().empty() &&
               plat::SameText(plat::Trim(GetToken(databases, u"||", i)), FBrain->DataBase());
      if (ours) {
        Variant setting;
        FBrain->CheckValue(u"QXRIN", u"01", plat::VarArrayOf({Variant(u"")}), setting);
        const WideString database = plat::Trim(AnswerText(setting, 0));
        // The name goes into the statement: nothing but a plain name does.
        if (!AllowancePlainName(database)) {
          FBrain->ZqMessage(u"E", u"102613", {Variant(kAllowancePlatformSetting)});
          plat::Abort();
        }
        // The test on TRANSFER.PROCESS_STATUS also drops allowance records that have no transfer
        // row. The void therefore goes on only if at least one record of this return has a
        // transfer in status "4".
        const WideString query = u"SELECT EINMC.MC001 FROM $$EINMC LEFT JOIN " + database +
                                 u"..TRANSFER ON TRANSFER.SERIES_NO = EINMC.MC001 WHERE EINMC.MC008 = :MC008 AND "
                                 u"EINMC.MC005 = :MC005 AND EINMC.MC007 = N'2' AND TRANSFER.PROCESS_STATUS = N'4'";
        if (AllowanceRows(*FBrain, query, u"MC001", {Variant(kAllowanceProgram), Variant(type + u"-" + number)})
                .empty()) {
          FBrain->ZqMessage(u"E", u"102648", {Variant(u"")});
          plat::Abort();
        }
      }
    }
  }
  // The inherited command does not report here whether the void took place, so the status is read
  // again from the server before service cases are touched.
  TfrmDouble::btnInvalidClick(Sender);
  if (service != u"1") return;
  if (admtb::SimpleSqlRows(*FBrain, kAllowanceVoidedQuery, u"TI019", {Variant(type), Variant(number)}).empty()) return;
  admtb::RunTransaction(*FBrain, {{kAllowanceServiceCases, {Variant(type), Variant(number)}}});
}

void TfrmVori09::btnInvalidDetailClick(plat::Component*) {
  TdmVori09* m = dm();
  if (!m || !FBrain) return;
  plat::data::ClientDataSet* head = m->cdsMain;
  const auto text = [head](plat::WideView name) { return head->FieldByName(name)->AsWideString(); };
  const auto number = [head](plat::WideView name) {
    Field* f = head->FieldByName(name);
    return Variant(f->IsNull() ? 0.0 : f->AsFloat());
  };
  WideString taxType = text(u"TI013");
  // Unit prices with tax make a tax-added return one with tax included.
  if (taxType == u"2" && text(u"MQ070C") == u"Y") taxType = u"1";
  // The entries with an empty name are known to the receiver by their place alone, so their order
  // must be kept and new ones belong at the end.
  std::vector<std::pair<WideString, Variant>> columns = {
      {u"MD002", Variant(kAllowanceProgram)},
      {u"MD013", Variant(text(u"TI001"))},
      {u"MD014", Variant(text(u"TI002"))},
      {u"MD004", Variant(text(u"TI001") + u"-" + text(u"TI002"))},
      {u"MD007", number(u"TI037")},
      {u"MD008", number(u"TI038")},
      {u"MD009", number(u"TI010")},
      {u"MD010", number(u"TI011")},
      {u"", Variant(text(u"TI008"))},
      {u"", number(u"TI036")},
      {u"", Variant(taxType)},
      {u"", number(u"TI009")},
      {u"", Variant(text(u"TI019"))},
      {u"", Variant(text(u"TI004"))},
  };
  // The four further amounts are appended last, which leaves the places of the first 14 entries as
  // older databases expect them.
  if (FDBVersion >= kAllowanceTaxFreeTag)
    for (const char16_t* name : {u"TI096", u"TI097", u"TI098", u"TI099"}) columns.emplace_back(u"", number(name));
  // The array has two rows, names in row 0 and values in row 1, with one column per entry: bounds
  // 0 to 13 for the 14 basic entries, 0 to 17 with the four amounts.
  Variant pairs = plat::VarArrayCreate({{0, 1}, {0, static_cast<int>(columns.size()) - 1}});
  for (std::size_t i = 0; i < columns.size(); ++i) {
    pairs.At(0, static_cast<int>(i)) = Variant(columns[i].first);
    pairs.At(1, static_cast<int>(i)) = columns[i].second;
  }
  Variant result;
  FBrain->CallWork(u"FIZI07", Variant(u""), plat::VarArrayOf({Variant(10), Variant(0), pairs}), result, true);
}

// Two lookups lead to the number: the invoice book that covers the current line's invoice, then
// the registration that book belongs to. The result is cleared first, so every early return leaves
// it empty.
void TfrmVori09::Return_TAXMA003(WideString& xResult) {
  xResult.clear();
  TdmVori09* m = dm();
  if (!m || !FBrain) return;
  const WideString kind = m->cdsMain->FieldByName(u"TI012")->AsWideString();
  if (!(IsSysInUseDef(FSysList, u"TAX") || IsSysInUseDef(FSysList, u"EIN")) || kind != u"7") return;
  Field* date = m->cdsBody1->FieldByName(u"TJ042");
  const WideString invoice = m->cdsBody1->FieldByName(u"TJ041")->AsWideString();
  // The book is looked up by the first six characters of the invoice date: "20240315" gives
  // "202403".
  std::vector<Variant> values{Variant(WideString(date->AsWideString().substr(0, 6))), Variant(kind), Variant(u""),
                              Variant(invoice)};
  WideString checkType = u"05";
  // Check "18" takes the customer's MA157C as a fifth value where "05" takes four, so the check
  // type and the value list must change together.
  if (FCREATE_EINCHECK && IsSysInUse(FSysList, u"EIN") && CheckTHIRD_BASE_STATUS()) {
    checkType = u"18";
    values.emplace_back(m->cdsMain->FieldByName(u"MA157C")->AsWideString());
  }
  Variant book;
  m->GetCheckData(date, u"TAXMB", checkType, Variant(plat::VarArray::Of(std::move(values))), book);
  if (AnswerNumber(book, 0) <= 0) return;
  Variant registration;
  m->GetCheckData(date, u"TAXMA", u"01", plat::VarArrayOf({Variant(AnswerText(book, 1))}), registration);
  if (AnswerNumber(registration, 0) > 0) xResult = AnswerText(registration, 2);
}

// The answer depends on where the body's cursor stands. The settings are tested first, so no query
// runs when the e-invoice checks are off or FQXRIN001 was not read.
bool TfrmVori09::CheckTHIRD_BASE_STATUS() {
  TdmVori09* m = dm();
  if (!m || !FBrain || !FCREATE_EINCHECK || F_EINMA002 != u"Y" || !IsSysInUse(FSysList, u"EIN") || FQXRIN001.empty())
    return false;
  // The name goes into the statement: nothing but a plain name does.
  if (!AllowancePlainName(FQXRIN001)) {
    FBrain->ZqMessage(u"E", u"102613", {Variant(kAllowancePlatformSetting)});
    return false;
  }
  // The invoice number finds the book whose range MB006 to MB007 holds it, the book gives the
  // registration, and MA003 links that to the platform's entry. The entry must have status "1" and
  // be in effect on the invoice date, not on today's.
  const WideString query =
      u"SELECT TAXMA.MA001 FROM $$TAXMA INNER JOIN $$TAXMB ON TAXMB.MB001 = TAXMA.MA001 INNER JOIN " + FQXRIN001 +
      u"..THIRD_BASE ON THIRD_BASE.UNI_CODE = TAXMA.MA003 WHERE THIRD_BASE.STATUS = N'1' AND :TJ041 BETWEEN "
      u"TAXMB.MB006 AND TAXMB.MB007 AND :TJ042 BETWEEN THIRD_BASE.EFFECTIVE_DATE_START AND "
      u"THIRD_BASE.EFFECTIVE_DATE_END";
  return !AllowanceRows(*FBrain, query, u"MA001",
                        {Variant(m->cdsBody1->FieldByName(u"TJ041")->AsWideString()),
                         Variant(m->cdsBody1->FieldByName(u"TJ042")->AsWideString())})
              .empty();
}
