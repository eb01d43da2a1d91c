/*
 * Answers the shell's data questions from constant tables, without a database. ShellTask's
 * handlers call these methods and pass the answers on to the module as variants. Lookups that find
 * nothing return false, empty text or Unassigned. The only state that changes is the map of
 * running numbers, which lives and ends with the object.
 */
#include "host/ShellData.h"

#include "host/DemoData.h"

#include <map>

#include "platform/os/Codec.h"

namespace host {
namespace {

struct ProgramRow {
  const char16_t* id;
  const char16_t* captionCht;
  const char16_t* captionEng;
  const char16_t* voucher;
};

// Captions of the programs this installation knows.
constexpr ProgramRow kPrograms[] = {
    {u"VORI06", u"客戶訂單建立作業", u"Customer Sales Order", u"22"},
    {u"VORI09", u"銷貨退回單建立作業", u"Sales Return", u"24"},
    {u"VORI05", u"報價單建立作業", u"Quotation", u"21"},
    {u"LEMI05", u"進口報關單建立作業", u"Import Customs Declaration", u"35"},
    {u"LEMI07", u"進口費用單建立作業", u"Import Expense", u"36"},
    {u"LEMI02", u"進口預付款建立作業", u"Import Prepayment", u"32"},
    {u"LEMI03", u"預付款變更單建立作業", u"Prepayment Change", u"33"},
    {u"LEMI04", u"裝船發票建立作業", u"Shipping Invoice", u"34"},
    {u"WUFB01", u"出貨通知單批次產生銷貨單", u"Sales Documents from Shipping Notices", u""},
    {u"TSTI01", u"測試作業", u"Test Program", u""},
};

using demo::kMessages;
using demo::kSystemParameters;
using demo::MessageRow;

constexpr const char16_t* kCompanies[][2] = {
    {u"DEMO", u"示範公司"},
    {u"TEST", u"測試公司"},
};

// "**********" makes the row apply to every company.
Variant ProgramInfoRow(const ProgramRow& p) {
  const WideString cht = p.captionCht;
  const WideString eng = p.captionEng;
  // Values are known by position alone, so the empty ones must stay: the voucher is at index 1,
  // the asterisks at 5, the English caption at 10 to 13 and the simplified Chinese one at 14.
  return plat::VarArrayOf({cht, WideString(p.voucher), WideString(), WideString(), WideString(),
                           WideString(u"**********"), WideString(), WideString(), WideString(), WideString(), eng, eng,
                           eng, eng, plat::os::TraditionalToSimplified(cht), WideString(u"N")});
}

// A plain value counts as a list of one, so index 0 returns it. The index is the array's own, not
// an offset from its low bound; out of range, a nested array or several dimensions give empty
// text.
WideString Element(const Variant& v, int i) {
  if (!v.IsArray()) return i == 0 ? plat::VarToStr(v) : WideString();
  const plat::VarArray& a = v.Array();
  if (a.DimCount() != 1 || i < a.LowBound(1) || i > a.HighBound(1)) return {};
  const Variant& e = a.At(i);
  return e.IsArray() ? WideString() : plat::VarToStr(e);
}

class BuiltinShellData : public ShellData {
 public:
  WideString MessageText(WideView kind, WideView code) override {
    for (const MessageRow& m : kMessages)
      if (kind == m.kind && code == m.code) return m.text;
    return {};
  }

  NameValues SystemParameters(WideView) override {
    NameValues out;
    for (const auto& p : kSystemParameters) out.emplace_back(p[0], p[1]);
    return out;
  }

  bool CheckValue(WideView, WideView, WideView, const Variant&, Variant&) override { return false; }

  // The output is set only when the answer is true. It is an array of rows even for a single row,
  // hence the nested VarArrayOf.
  bool QueryData(WideView mainKind, WideView subKind, WideView, const Variant& input, Variant& output) override {
    if (plat::SameText(mainKind, u"ADMMB") && subKind == u"06") {
      // Only the input is put in upper case, so "vori06" finds VORI06; ids in the table must be
      // upper case.
      const WideString program = plat::UpperCase(Element(input, 0));
      for (const ProgramRow& p : kPrograms)
        if (program == p.id) {
          output = plat::VarArrayOf({ProgramInfoRow(p)});
          return true;
        }
      return false;
    }
    if (plat::SameText(mainKind, u"QXRME") && subKind == u"01") {
      output = plat::VarArrayOf({plat::VarArrayOf({WideString(kBuiltinDBVersion)})});
      return true;
    }
    return false;
  }

  bool QueryMaxSeq(WideView table, WideView keyFields, const Variant& keyValues, WideView date, WideView, WideView,
                   WideString& number) override {
    // Table, key fields, date and each key value joined by "|" name one sequence, so a new date
    // starts again at 1. An array among the key values adds only its separator.
    WideString key(table);
    for (WideView part : {keyFields, date}) {
      key += u'|';
      key += part;
    }
    if (keyValues.IsArray())
      for (const Variant& v : keyValues.Array().Items()) {
        key += u'|';
        if (!v.IsArray()) key += plat::VarToStr(v);
      }
    // A key seen for the first time starts at 0 in the map, so its first number is 1.
    const int next = ++sequences_[key];
    WideString digits = plat::IntToStr(next);
    // Pads to four digits: 12 becomes "0012", while 10000 keeps its five digits.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), u'0');
    number = digits;
    return true;
  }

  Variant Counter(WideView operation, Variant&, WideView, WideView) override {
    // Job hand-offs are accepted; SQL operations find no rows here.
    for (const char16_t* job :
         {u"INSERTOVJOB", u"INSERTOVJOBFORGTP", u"INSERTNRCJOB", u"INSERTECPJOB", u"INSERTCFMJOB"})
      if (plat::SameText(operation, job)) return Variant(0);
    return Variant();
  }

  NameValues UserCompanies(WideView) override {
    NameValues out;
    for (const auto& c : kCompanies) out.emplace_back(c[0], c[1]);
    return out;
  }

 private:
  // The last number given out per key; nothing is stored elsewhere, so a new object counts from 1
  // again.
  std::map<WideString, int> sequences_;
};

}  // namespace

std::unique_ptr<ShellData> MakeBuiltinShellData() { return std::make_unique<BuiltinShellData>(); }

}  // namespace host
