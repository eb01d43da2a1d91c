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
};

inline constexpr const char16_t* kSystemParameters[][2] = {
    {u"SYS001", u"1"},    // dates year/month/day
    {u"SYS002", u"/"},    // date separator
    {u"SYS003", u"NTD"},  // local currency
    {u"SYS032", u"N"},    // no e-form sign-off
    {u"SYS077", u"N"},
};

}  // namespace host::demo
