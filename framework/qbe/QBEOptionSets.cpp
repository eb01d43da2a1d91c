// The panel of saved condition sets of the query dialog: everything entered in
// the dialog is saved on the server under a code and a name, listed, loaded
// again, deleted, or cleared from the dialog.
#include "framework/qbe/QBECF.h"
#include "framework/qbe/UserDefOptCF.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/ListViews.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::Field;

namespace {

// Reads from the array's own low bound to its high bound, so callers can count from 0 whatever the
// bounds are. Anything that is not an array gives no elements, so an answer without data reads as
// an empty list.
std::vector<Variant> Elements(const Variant& a) {
  std::vector<Variant> out;
  if (!plat::VarIsArray(a)) return out;
  for (int i = plat::VarArrayLowBound(a, 1); i <= plat::VarArrayHighBound(a, 1); ++i) out.push_back(a[i]);
  return out;
}

// A part beyond the end reads as an empty text, so a row shorter than expected still yields usable
// values.
WideString Part(const std::vector<Variant>& v, std::size_t i) {
  return i < v.size() ? plat::VarToStr(v[i]) : WideString();
}

// ZeroPad(7, 2) gives "07"; a number already as wide as asked is kept whole, not cut.
WideString ZeroPad(long long n, int width) {
  WideString s = plat::IntToStr(n);
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), u'0');
  return s;
}

// The parts of a text cut at a delimiter; none for an empty text.
std::vector<WideString> Split(WideView text, WideView delimiter) {
  std::vector<WideString> parts;
  WideString rest(text);
  while (!rest.empty()) parts.push_back(CutToken(rest, delimiter));
  return parts;
}

// LoadOptionSet cuts the stored text at the same "||", so both places must keep the same mark.
WideString JoinLines(const plat::StringList& lines) {
  WideString out;
  for (std::size_t i = 0; i < lines.Count(); ++i) out += (i ? u"||" : u"") + lines[i];
  return out;
}

// Matches whole names only: the commas around the name keep cdsTempK1 from being found in
// cdsTempK10. Each entry of the list, the last one too, must be followed by a comma, or it is not
// found. Case counts.
bool InList(WideView list, WideView name) {
  const WideString item = WideString(name) + u",";
  const WideString all = u"," + WideString(list);
  return all.find(u"," + item) != WideString::npos;
}

}  // namespace

// Request "1" asks for the list of sets. The answer holds the number of rows at index 0 and the
// rows after it; the first part of a row becomes the caption and the next three the sub items. The
// third sub item is the owner, which the other methods compare with the user and send back to the
// server.
void TQBEForm::LoadUserOptions() {
  TBrokers* brain = Brain();
  if (!brain) return;
  const Variant answer =
      brain->GetCounter(u"GetUserDEFOption",
                        plat::VarArrayOf({WideString(u"1"), brain->CompanyID(), brain->UserID(), brain->ProgramID()}));
  lvUserOption->Clear();
  const std::vector<Variant> rows = Elements(answer);
  if (rows.empty()) return;
  int n = 0;
  try {
    // A count that cannot be read as a number is taken as 0, which leaves the list empty instead
    // of raising an error.
    n = rows[0].ToInt();
  } catch (const std::exception&) {
    n = 0;
  }
  // Starts at 1 because index 0 is the count, and stops at the real array size when the count
  // promises more rows than came.
  for (int i = 1; i <= n && i < static_cast<int>(rows.size()); ++i) {
    const std::vector<Variant> r = Elements(rows[static_cast<std::size_t>(i)]);
    plat::ui::ListItem& item = lvUserOption->AddItem(Part(r, 0));
    item.SubItems = {Part(r, 1), Part(r, 2), Part(r, 3)};
  }
}

// Looks in the list as last loaded and does not ask the server. A set of another user with the
// same code does not count, so saving beside it raises no question.
bool TQBEForm::OwnOptionExists(WideView code) const {
  TBrokers* brain = Brain();
  if (!brain) return false;
  for (int i = 0; i < lvUserOption->Count(); ++i) {
    const plat::ui::ListItem& item = lvUserOption->Items(i);
    if (plat::Trim(item.Caption) == plat::Trim(code) && item.SubItems.size() > 2 && item.SubItems[2] == brain->UserID())
      return true;
  }
  return false;
}

// Turns a year and month typed in the order of DateType into YYYYMM, or gives an empty text for
// input it cannot read. With date type 4 and "/" as the sign, "95/3" splits into 95 and 3, the
// year becomes 95 + 1911 = 2006, and the result is "200603".
WideString TQBEForm::YMTextToYM(WideView text) const {
  if (plat::Trim(text).empty()) return {};
  WideString rest(text);
  const WideString sign = DateSign();
  const WideString first = plat::Trim(CutToken(rest, sign));
  const WideString second = plat::Trim(rest);
  const int code = DateType();
  // These are text comparisons: they turn away an empty part or a lone "0" before the numbers are
  // parsed.
  if (!(first > u"0" && second > u"0") || code < 1 || code > 5) return {};
  long long year = 0, month = 0;
  std::int64_t a = 0, b = 0;
  if (!plat::TryStrToInt64(first, a) || !plat::TryStrToInt64(second, b)) return {};
  switch (code) {
    case 1: year = a, month = b; break;
    case 2:
    // Types 2 and 3 have the month first, so the two parts change places.
    case 3: year = b, month = a; break;
    default: year = a + 1911, month = b; break;
  }
  return ZeroPad(year, 4) + ZeroPad(month, 2);
}

// Brings the value of a key row into a form that does not depend on the date type in use when it
// was typed. The row counts from 0 while the field names start at cdsTempK1, and the list that
// holds the name decides between date, year and month, year, or plain text.
WideString TQBEForm::KeyValueForSet(int row) const {
  const WideString text = edKeyValue[row]->Text();
  const WideString name = u"cdsTempK" + plat::IntToStr(row + 1);
  if (InList(FMagicFieldName_Date, name))
    return text.empty() ? WideString(u"0") : OrderStrToYMD(text, DateType(), DateSign());
  if (InList(FMagicFieldName_YM, name)) return YMTextToYM(text);
  if (InList(FMagicFieldName_Y, name)) {
    std::int64_t y = 0;
    if (!plat::TryStrToInt64(plat::Trim(text), y)) return {};
    const int code = DateType();
    if (code >= 1 && code <= 3) return ZeroPad(y, 4);
    // Types 4 and 5 count years from 1911, so 95 is stored as "2006".
    if (code == 4 || code == 5) return ZeroPad(y + 1911, 4);
    return {};
  }
  return text;
}

// Builds twenty rows of [component name, value, "", ""]: 0 to 7 the operator boxes, 8 to 15 the
// key values, 16 to 19 the memos, the body check and the sort list. LoadOptionSet finds the
// targets by these names, so renaming a component cuts it off from sets already saved.
Variant TQBEForm::OptionRows() const {
  Variant rows = plat::VarArrayCreate({{0, 19}});
  auto row = [](WideView name, const Variant& value) {
    return plat::VarArrayOf({WideString(name), value, WideString(), WideString()});
  };
  for (int i = 0; i < 8; ++i) {
    const WideString n = plat::IntToStr(i + 1);
    rows[i] = row(u"cboKeyFilter" + n, Variant(cboKeyFilter[i]->ItemIndex()));
    rows[8 + i] = row(u"edKeyValue" + n, Variant(KeyValueForSet(i)));
  }
  rows[16] = row(u"Memo1", Variant(JoinLines(Memo1->Lines())));
  rows[17] = row(u"chkBody", Variant(WideString(chkBody->Checked() ? u"Y" : u"N")));
  rows[18] = row(u"Memo2", Variant(JoinLines(Memo2->Lines())));
  // Entries are joined as "F1||Y,F2||N", where the letter is the check mark of the entry.
  WideString sort;
  for (int i = 0; i < ListBox2->Count(); ++i)
    sort += ListBox2->Items()[static_cast<std::size_t>(i)] + (ListBox2->Checked(i) ? u"||Y," : u"||N,");
  // Drops the comma after the last entry; the test matters because an empty text has no last
  // character to remove.
  if (!sort.empty()) sort.pop_back();
  rows[19] = row(u"ListBox2", Variant(sort));
  return rows;
}

void TQBEForm::btnSaveOptionClick(Component* Sender) {
  LeaveActiveControl();
  TBrokers* brain = Brain();
  Variant key;
  {
    // The inner block ends the life of the dialog before this window comes to the front; the
    // answer is copied into key first because it belongs to the dialog.
    plat::Owned<TfrmUserDefOpt> dlg(plat::Create<TfrmUserDefOpt>(this));
    dlg->FLang = FLanguage;
    dlg->SetTranslator(Translator());
    // The dialog enables its sharing box only for "000000", so only a super user can share a set.
    dlg->GPower = IsSuperUser() ? u"000000" : u"111111";
    if (lvUserOption->Count() > 0) {
      // Each set goes over as [code, name, shared, "N"], the order in which the dialog reads it.
      // With an empty list GOptionValue stays unassigned, which the dialog takes as no sets.
      Variant sets = plat::VarArrayCreate({{0, lvUserOption->Count() - 1}});
      for (int i = 0; i < lvUserOption->Count(); ++i) {
        const plat::ui::ListItem& item = lvUserOption->Items(i);
        const auto sub = [&](std::size_t k) { return k < item.SubItems.size() ? item.SubItems[k] : WideString(); };
        sets[i] = plat::VarArrayOf({item.Caption, sub(0), sub(1), WideString(u"N")});
      }
      dlg->GOptionValue = sets;
    }
    dlg->ShowModal();
    key = dlg->UserInputKey();
  }
  if (Visible()) BringToFront();
  // After a cancel the key is not an array, and nothing is saved.
  if (!plat::VarIsArray(key)) return;
  const std::vector<Variant> k = Elements(key);
  const WideString code = Part(k, 0), name = Part(k, 1), shared = Part(k, 2);
  if (OwnOptionExists(code) && ZqCodeMessageDlg(ClassMessage(u"I00052", u"此條件代號:[") + plat::Trim(code) +
                                                    ClassMessage(u"I00053", u"]已存在，是否覆蓋? "),
                                                plat::ui::mtConfirmation, plat::ui::mbYesNo) != plat::ui::mrYes)
    return;
  FDesignConditions = true;
  if (!brain) return;
  brain->GetCounter(u"InsertUserDEFOption", plat::VarArrayOf({brain->CompanyID(), brain->UserID(), code, name,
                                                              brain->ProgramID(), OptionRows(), shared}));
  // Reads the list again so that it shows the new or overwritten set with the owner the server
  // gives, which OwnOptionExists needs for the next save.
  LoadUserOptions();
}

void TQBEForm::lvUserOptionDblClick(Component* Sender) { LoadOptionSet(); }

// Fetches the focused set with request "2" and hands each stored row to the component of that
// name. It is the counterpart of OptionRows, and the kind of component decides how the value is
// read.
void TQBEForm::LoadOptionSet() {
  const int at = lvUserOption->ItemFocused();
  if (lvUserOption->Count() == 0 || at < 0) return;
  TBrokers* brain = Brain();
  // The memos and the sort list are filled by adding lines below, so what they held must go first
  // or the two sets would mix.
  Memo1->Clear();
  Memo2->Clear();
  ListBox2->ClearItems();
  if (!brain) return;
  const plat::ui::ListItem& item = lvUserOption->Items(at);
  // The owner of the set is sent, not the current user, so that a set listed from another user can
  // be fetched too.
  const WideString owner = item.SubItems.size() > 2 ? item.SubItems[2] : WideString();
  const std::vector<Variant> rows = Elements(brain->GetCounter(
      u"GetUserDEFOption",
      plat::VarArrayOf({WideString(u"2"), brain->CompanyID(), owner, brain->ProgramID(), item.Caption})));
  int n = 0;
  if (!rows.empty()) n = plat::StrToIntDef(plat::VarToStr(rows[0]), 0);
  if (n != 0) {
    PageControl1->SetActivePage(tsGeneral);
    for (int i = 1; i <= n && i < static_cast<int>(rows.size()); ++i) {
      const std::vector<Variant> r = Elements(rows[static_cast<std::size_t>(i)]);
      const WideString name = Part(r, 0), value = Part(r, 1);
      Component* c = FindComponent(name);
      // A name without a component is passed over, and the rest of the set still loads.
      if (!c) continue;
      if (c == ListBox2) {
        for (const WideString& part : Split(value, u",")) {
          // CutToken takes the text before "||" and leaves the check letter in rest: "F1||Y" adds
          // F1 checked.
          WideString rest = part;
          const WideString text = CutToken(rest, u"||");
          ListBox2->AddItem(ForUI(text, false, false), rest == u"Y");
        }
      } else if (auto* memo = dynamic_cast<plat::ui::Memo*>(c)) {
        for (const WideString& line : Split(value, u"||")) memo->AddLine(ForUI(line, false, false));
      } else if (c == chkBody) {
        const bool was = chkBody->Checked();
        chkBody->SetChecked(value == u"Y");
        // The click handler is called by hand when the stored value equals the present state and
        // setting it changed nothing.
        if (was == chkBody->Checked()) chkBodyClick(chkBody);
      } else if (auto* box = dynamic_cast<plat::ui::ComboBox*>(c); box && !BoundField(c)) {
        box->SetItemIndex(0);
        // A value that is not a number gives index -1, and the next line then enters it as text.
        box->SetItemIndex(plat::StrToIntDef(value, -1));
        if (box->ItemIndex() < 0) box->SetText(value);
      } else if (Field* f = BoundField(c)) {
        // An empty date row was stored as "0".
        if (InList(FMagicFieldName_Date, f->Name()) && value == u"0") continue;
        f->SetAsString(value);
      }
    }
  }
  // Also covers an answer without rows, for which the page was not switched above.
  if (Memo1->Lines().Count() == 0 && ListBox2->Count() == 0) PageControl1->SetActivePage(tsGeneral);
}

void TQBEForm::btnDelOptionClick(Component* Sender) { DeleteOptionSet(); }

// Only the owner or a super user may delete. The owner is sent along with the code, so a super
// user removes the set of its owner and not one of their own with the same code.
void TQBEForm::DeleteOptionSet() {
  if (lvUserOption->Count() == 0) return;
  const int at = lvUserOption->ItemFocused();
  if (at < 0) {
    ZqCodeMessageDlg(ClassMessage(u"I00067", u"請選擇欲刪除的自訂資料!"), plat::ui::mtError,
                     plat::ui::MsgDlgButtons{plat::ui::mbOK});
    return;
  }
  TBrokers* brain = Brain();
  const plat::ui::ListItem item = lvUserOption->Items(at);
  const WideString owner = item.SubItems.size() > 2 ? item.SubItems[2] : WideString();
  const WideString userId = brain ? brain->UserID() : WideString();
  if (ForUI(owner, true, true) == userId || IsSuperUser()) {
    if (ZqCodeMessageDlg(ClassMessage(u"I00020", u"確定刪除此筆條件設定?"), plat::ui::mtConfirmation,
                         plat::ui::mbYesNo) != plat::ui::mrYes)
      return;
    if (brain)
      brain->GetCounter(u"DelUserDEFOption",
                        plat::VarArrayOf({brain->CompanyID(), owner, item.Caption, brain->ProgramID()}));
    lvUserOption->DeleteItem(at);
    FDesignConditions = true;
    return;
  }
  ZqCodeMessageDlg(ClassMessage(u"I00018", u"非此自訂條件擁有者或超級使用者，") + u"\r\n" +
                       ClassMessage(u"I00019", u"無法刪除此筆自訂資料!"),
                   plat::ui::mtError, plat::ui::MsgDlgButtons{plat::ui::mbOK});
}

// Empties the dialog only; the saved sets stay. Hidden key rows keep their choice and value, and
// for visible ones the scratch field behind the editor is emptied too.
void TQBEForm::btnClearOptionClick(Component* Sender) {
  for (int i = 0; i < 8; ++i) {
    if (!cboKeyFilter[i]->Visible()) continue;
    cboKeyFilter[i]->SetItemIndex(0);
    edKeyValue[i]->Clear();
    cboKeyValue[i]->SetItemIndex(-1);
    cdsTemp->FieldByName(u"K" + plat::IntToStr(i + 1))->SetAsString(u"");
  }
  Memo1->Clear();
  ListBox2->ClearItems();
  Memo2->Clear();
}

// The flag pairs each widening by 188 with one narrowing, so repeated calls do not make the window
// drift in width. The two branches must stay exclusive: the first clears the flag, and state 3
// would otherwise widen the window again in the same call.
void TQBEForm::dxDockPnlCustomDockChanged(int DockState) {
  if (FdxDockPnlCustomDocked && DockState >= 2 && DockState <= 4) {
    SetWidth(Width() - 188);
    FdxDockPnlCustomDocked = false;
  } else if (!FdxDockPnlCustomDocked && DockState == 3) {
    SetWidth(Width() + 188);
    FdxDockPnlCustomDocked = true;
  }
}

void TQBEForm::dxDockPnlCustomVisibleChanged(Component* Sender) {
  // The flag keeps the switch from being made a second time.
  if (FChangeViewStyle) return;
  FChangeViewStyle = true;
  // Going through the list style makes the step to the report style a real change even when the
  // report style was already set.
  lvUserOption->SetViewStyle(plat::ui::vsList);
  lvUserOption->SetViewStyle(plat::ui::vsReport);
}
