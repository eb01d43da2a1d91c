/*
 * Answers the shell's questions from constant tables, with no database behind them. Lookups walk a
 * table from the top and report a miss with an empty text or false, leaving the output argument
 * alone. The one thing that changes between calls is the map of counters behind QueryMaxSeq, which
 * lives in the object and is lost with it.
 */
#include "host/BuiltinShellData.h"

#include <map>

#include "platform/os/Codec.h"

namespace host {
namespace {

// Has no simplified caption, because ProgramInfoRow derives that from the traditional one.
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

struct MessageRow {
  const char16_t* kind;
  const char16_t* code;
  const char16_t* text;
};

// The messages of the framework's windows (argument "%s" where the window
// passes one).
constexpr MessageRow kMessages[] = {
    {u"E", u"000038", u"主系統傳入的系統清單不完整，程式無法啟動！"},
    {u"E", u"000015", u"讀取用戶端設定檔失敗！"},
    {u"I", u"100020", u"已送出電子簽核！"},
    {u"E", u"100537", u"電子簽核送出失敗：單據已在簽核中！"},
    {u"E", u"100538", u"電子簽核送出失敗：簽核流程未設定！"},
    {u"I", u"100461", u"已送出排程工作！"},
    {u"Q", u"000001", u"確定要刪除此筆資料嗎？"},
    {u"W", u"000002", u"資料已修改，是否放棄修改？"},
    {u"E", u"000003", u"%s 不可空白！"},
    {u"E", u"000004", u"您沒有執行此作業的權限！"},
    {u"E", u"000007", u"資料刪除失敗！"},
    {u"E", u"000008", u"資料存檔失敗！"},
    {u"E", u"000036", u"程式代號與視窗名稱不符，程式無法啟動！"},
    {u"E", u"000438", u"資料庫版本過舊，本程式需要 %s 以上的版本！"},
    {u"E", u"900001", u"查詢條件無法執行：%s"},
    {u"I", u"900002", u"畫面的表格沒有可儲存的檢視設定，未存入任何資料！"},
    {u"Q", u"900003", u"檔案 %s 已存在，是否覆蓋？"},
    {u"E", u"900004", u"%s 尚未取得編號，資料無法存檔！"},
    {u"E", u"900005", u"找不到可寫入 Excel 檔案的元件，資料無法轉出！"},
    {u"E", u"900006", u"自定欄位設定值無法存入，所有公司的設定均未變更！"},
    {u"E", u"900007", u"%s 已達欄位長度上限，無法再新增單身資料！"},
    {u"W", u"000001", u"查詢失敗！"},
    {u"W", u"000004", u"%s 資料不存在，是否繼續？"},
    {u"C", u"000001", u"確定要刪除此筆資料嗎？"},
    {u"C", u"000002", u"確定要放棄修改的資料嗎？"},
    {u"C", u"000004", u"確定要放棄新增的資料嗎？"},
    {u"D", u"000001", u"新增的資料尚未存檔，是否存檔？"},
    {u"D", u"000002", u"修改的資料尚未存檔，是否存檔？"},
};

constexpr const char16_t* kSystemParameters[][2] = {
    {u"SYS001", u"1"},                              // dates year/month/day
    {u"SYS002", u"/"},                              // date separator
    {u"SYS003", u"NTD"},                            // local currency
    {u"SYS032", u"N"},                              // no e-form sign-off
    {u"SYS077", u"N"},   {u"QXR002", u"示範公司"},  // the company name the window captions show
};

// Company names and database names.
constexpr const char16_t* kCompanies[][2] = {
    {u"示範公司", u"DEMODB"},
    {u"測試公司", u"TESTDB"},
};

// "**********" makes the row apply to every company.
Variant ProgramInfoRow(const ProgramRow& p) {
  // The sixteen values stand in the same positions as the columns of kProgramInfoQuery in
  // AppServerSchema.cpp, so both sources give a row of one shape; change them together.
  const WideString cht = p.captionCht;
  const WideString eng = p.captionEng;
  return plat::VarArrayOf({cht, WideString(p.voucher), WideString(), WideString(), WideString(),
                           WideString(u"**********"), WideString(), WideString(), WideString(), WideString(), eng, eng,
                           eng, eng, plat::os::TraditionalToSimplified(cht), WideString(u"N")});
}

// Reads a plain value as a list of one. The index is the array's own, not an offset: an array with
// bounds 1 to 3 has no element 0 and gives an empty text, as do nested arrays and arrays of
// several dimensions.
WideString ElementText(const Variant& v, int i) {
  if (!v.IsArray()) return i == 0 ? plat::VarToStr(v) : WideString();
  const plat::VarArray& a = v.Array();
  if (a.DimCount() != 1 || i < a.LowBound(1) || i > a.HighBound(1)) return {};
  const Variant& e = a.At(i);
  return e.IsArray() ? WideString() : plat::VarToStr(e);
}

class BuiltinShellData : public ShellData {
 public:
  // Kind and code are needed together: 000004 exists under E, W and C with different texts.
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

  // Knows two questions; for others it returns false and leaves output unset. An answer is an
  // array of rows even when there is one row, so the version comes back as a one-value row inside
  // an outer array.
  bool QueryData(WideView mainKind, WideView subKind, WideView, const Variant& input, Variant& output) override {
    if (plat::SameText(mainKind, u"ADMMB") && subKind == u"06") {
      // The table holds upper-case IDs, so "vori06" must be raised to find VORI06.
      const WideString program = plat::UpperCase(ElementText(input, 0));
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
    // Each distinct key has its own counter. Table TSTTA, fields "TA001,TA002", date 20240102 and
    // value SO01 make "TSTTA|TA001,TA002|20240102|SO01". The bars keep neighbouring parts from
    // running together, as "A" and "BC" would with "AB" and "C".
    WideString key(table);
    for (WideView part : {keyFields, date}) {
      key += u'|';
      key += part;
    }
    if (keyValues.IsArray())
      for (const Variant& v : keyValues.Array().Items()) {
        key += u'|';
        // A nested array adds only its bar, which still holds its place in the key.
        if (!v.IsArray()) key += plat::VarToStr(v);
      }
    // A new key starts at zero in the map, so the first number is 1.
    const int next = ++sequences_[key];
    WideString digits = plat::IntToStr(next);
    // Pads to four digits and cuts nothing: 7 gives 0007, 12345 stays as it is.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), u'0');
    number = digits;
    return true;
  }

  Variant Counter(WideView operation, Variant&, WideView, WideView) override {
    // Job hand-offs are accepted; SQL operations find no rows here.
    for (const char16_t* job :
         {u"INSERTOVJOB", u"INSERTOVJOBFORGTP", u"INSERTNRCJOB", u"INSERTECPJOB", u"INSERTCFMJOB"})
      if (plat::SameText(operation, job)) return Variant(0);
    // An empty Variant, unlike the zero that accepts a job, tells the caller there is no result.
    return Variant();
  }

  // The user is ignored, so everyone gets the same companies, as pairs of name and database name.
  NameValues UserCompanies(WideView) override {
    NameValues out;
    for (const auto& c : kCompanies) out.emplace_back(c[0], c[1]);
    return out;
  }

 private:
  std::map<WideString, int> sequences_;
};

}  // namespace

// Each call makes an object with counters of its own, so two of them hand out the same numbers.
std::unique_ptr<ShellData> MakeBuiltinShellData() { return std::make_unique<BuiltinShellData>(); }

}  // namespace host
