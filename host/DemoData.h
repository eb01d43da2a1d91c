#pragma once
// The messages and system parameters a new demonstration installation
// starts with: the built-in shell data answers from them and the SQLite
// server seeds its tables with them.
namespace host::demo {

struct MessageRow {
  const char16_t* kind;
  const char16_t* code;
  const char16_t* text;
};

inline constexpr MessageRow kMessages[] = {
    {u"E", u"000038", u"主系統傳入的系統清單不完整，程式無法啟動！"},
    {u"E", u"000015", u"讀取用戶端設定檔失敗！"},
    {u"I", u"100020", u"已送出電子簽核！"},
    {u"E", u"100537", u"電子簽核送出失敗：單據已在簽核中！"},
    {u"E", u"100538", u"電子簽核送出失敗：簽核流程未設定！"},
    {u"I", u"100461", u"已送出排程工作！"},
    {u"Q", u"000001", u"確定要刪除此筆資料嗎？"},
    {u"W", u"000002", u"資料已修改，是否放棄修改？"},
    // What a maintenance window says (argument "%s" where the window passes one).
    {u"E", u"000003", u"%s 不可空白！"},
    {u"E", u"000004", u"您沒有執行此作業的權限！"},
    {u"E", u"000007", u"資料刪除失敗！"},
    {u"E", u"000008", u"資料存檔失敗！"},
    {u"E", u"000036", u"程式代號與視窗名稱不符，程式無法啟動！"},
    {u"E", u"000438", u"資料庫版本過舊，本程式需要 %s 以上的版本！"},
    {u"E", u"101558", u"查詢條件無法執行：%s"},
    {u"W", u"000001", u"查詢失敗！"},
    {u"W", u"000004", u"%s 資料不存在，是否繼續？"},
    {u"C", u"000001", u"確定要刪除此筆資料嗎？"},
    {u"C", u"000002", u"確定要放棄修改的資料嗎？"},
    {u"C", u"000004", u"確定要放棄新增的資料嗎？"},
    {u"D", u"000001", u"新增的資料尚未存檔，是否存檔？"},
    {u"D", u"000002", u"修改的資料尚未存檔，是否存檔？"},
};

inline constexpr const char16_t* kSystemParameters[][2] = {
    {u"SYS001", u"1"},                              // dates year/month/day
    {u"SYS002", u"/"},                              // date separator
    {u"SYS003", u"NTD"},                            // local currency
    {u"SYS032", u"N"},                              // no e-form sign-off
    {u"SYS077", u"N"},   {u"QXR002", u"示範公司"},  // the company name the window captions show
};

}  // namespace host::demo
