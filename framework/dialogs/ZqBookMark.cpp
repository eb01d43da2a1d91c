/*
 * Lets a user create, change or delete a bookmark on one record, kept as a row of CMSTC. ShowDBM
 * is the entry: it reads its arguments, looks for an existing row, fills the edits, shows the
 * dialog and then updates or inserts. The delete button removes the row at once and leaves a flag,
 * by which ShowDBM skips the write after the dialog closes. The answer is "S" for saved, "D" for
 * deleted and "E" for everything else, cancelling included.
 */
#include "framework/dialogs/ZqBookMark.h"

#include "framework/root/LayoutRows.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;

PLAT_DEFINE_CLASS(TfrmZqBookMark, TfrmZqDialog);

namespace {

// The host's main page lists a user's bookmarks of one shell kind; past
// this many a new one is refused.
constexpr int kBookmarkLimit = 200;

// Counts i from 0 whatever the array's lower bound. An element past the end reads as empty, so
// callers may pass a shorter array.
WideString Element(const Variant& xCond, int i) {
  const int at = plat::VarArrayLowBound(xCond, 1) + i;
  return at > plat::VarArrayHighBound(xCond, 1) ? WideString() : plat::VarToStr(xCond[at]);
}

}  // namespace

void TfrmZqBookMark::SetupWindow() {
  FZqClass = zqLIBs;
  TransInheritedClass();
}

void TfrmZqBookMark::FormKeyDown(Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  // The inherited handler goes first and may change Key, so Escape is tested on what it leaves.
  TfrmZqDialog::FormKeyDown(Sender, Key, Shift);
  if (Key == plat::ui::VK_ESCAPE) Close();
}

void TfrmZqBookMark::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmZqDialog::OpenF2Window(Key, ActiveCtrl);
  if (ActiveCtrl == meBookMarkDate) DlgF2openDay(meBookMarkDate);
}

// Turns the displayed date into the year-month-day form that is both checked and stored; an empty
// result stands for no due date and is accepted.
WideString TfrmZqBookMark::DueDate() const {
  return DisplayDateToYMD(meBookMarkDate->Text(), DateType(), DateSign(), false, u"");
}

// A due date that is no date keeps the focus in the edit (and the dialog
// open): the bookmark would otherwise never expire, or expire at once.
void TfrmZqBookMark::meBookMarkDateExit(Component* Sender) {
  const WideString ymd = DueDate();
  if (ymd.empty() || IsValidYMD(ymd)) return;
  if (Brain) Brain->ZqMessage(u"E", u"000005", {}, 950);
  if (meBookMarkDate->CanFocus()) meBookMarkDate->SetFocus();
  plat::Abort();
}

// Closing need not move the focus out of the date edit, so its check is repeated here, whatever
// the modal result.
void TfrmZqBookMark::FormClose(Component* Sender, plat::ui::CloseAction& Action) {
  if (!DueDate().empty()) meBookMarkDateExit(Sender);
}

void TfrmZqBookMark::btnDelClick(Component* Sender) {
  // Program, record key, user and bookmark type together identify the row; the save in ShowDBM
  // uses the same four.
  FDelMode = true;
  admtb::RunStatements(
      *Brain, {{u"DELETE FROM CMSTC WHERE TC001 = :TC001 AND TC002 = :TC002 AND TC003 = :TC003 "
                u"AND TC008 = :TC008",
                {Variant(Brain->ProgramID()), Variant(FTC002), Variant(Brain->UserID()), Variant(FWorkTypeStr)}}});
}

WideString TfrmZqBookMark::ShowDBM(Variant& xCond) {
  WideString result = u"E";
  if (!plat::VarIsArray(xCond) || Element(xCond, 1).empty() || !Brain) return result;
  const WideString program = Element(xCond, 0);
  const WideString key = Element(xCond, 1);
  const WideString user = Element(xCond, 2);

  SetCaption(moStrings->Lines().Count() > 0 ? moStrings->Lines()[0] : WideString());
  meBookMarkDate->Properties().SetEditMask(DateFieldEditMask());
  // The parts of the key are joined by "||"; "A1||001" is proposed as the name "A1-001". A stored
  // name replaces it below.
  edBookMarkName->SetText(ReplaceAll(key, u"||", u"-", false, false));
  FDelMode = false;

  // 1 gives type "C" and any other number but 0 gives "P". A missing or non-numeric element counts
  // as 0 and ends with "E" before the dialog shows.
  const int kind = plat::StrToIntDef(plat::Trim(Element(xCond, 3)), 0);
  if (kind == 0) return result;
  FWorkTypeStr = kind == 1 ? u"C" : u"P";
  FTC002 = key;

  Variant found;
  DlgCheckReturn({edBookMarkName}, u"CMSTC", u"01",
                 plat::VarArrayOf({Variant(program), Variant(key), Variant(user), Variant(FWorkTypeStr)}), found, u"N",
                 u"");
  // The first element of the answer is the number of values after it: flag, name, note, importance
  // and due date, at offsets 1 to 5. A count of 0 means there is no bookmark yet, and offsets past
  // the count read as empty.
  const int values = plat::StrToIntDef(plat::VarToStr(found[plat::VarArrayLowBound(found, 1)]), 0);
  const bool existing = values >= 1;
  auto answer = [&](int i) { return i <= values ? plat::VarToStr(found[plat::VarArrayLowBound(found, 1) + i]) : u""; };
  btnDel->SetEnabled(existing);

  // The limit counts this user's bookmarks of the same program and type. It is tested just for a
  // new one, so at 200 rows the existing ones can still be opened and changed.
  if (!existing) {
    const std::vector<Variant> rows = admtb::SimpleSqlRows(
        *Brain,
        u"SELECT COUNT(*) AS TCS FROM CMSTC WHERE TC001 = " + admtb::Literal(program) + u" AND TC003 = " +
            admtb::Literal(user) + u" AND TC008 = " + admtb::Literal(FWorkTypeStr),
        u"TCS");
    if (!rows.empty() && plat::StrToIntDef(plat::Trim(admtb::Column(rows[0], 0)), 0) >= kBookmarkLimit) {
      Brain->ZqMessage(u"I", u"100349", {}, 950);
      return result;
    }
  }

  const WideString flag = answer(1);
  if (existing) {
    edBookMarkName->SetText(answer(2));
    moBookMark->AddLine(answer(3));
    rgBookMarkType->SetItemIndex(plat::StrToIntDef(plat::Trim(answer(4)), 0));
    meBookMarkDate->SetText(DateToOrderStr(DateType(), DateSign(), 0, YMDToDate(answer(5)), u""));
  } else {
    // A new bookmark is proposed to expire one month from today.
    const WideString due = IncYMD(Variant(admtb::Today()), u"M", 1);
    meBookMarkDate->SetText(DateToOrderStr(DateType(), DateSign(), 0, YMDToDate(due), u""));
  }

  if (ShowModal() != plat::ui::mrOk) return result;
  // The row is already deleted here, so going on would write it again or update nothing.
  if (FDelMode) return u"D";

  // An importance other than index 1, no selection included, is stored as "0".
  const WideString importance = rgBookMarkType->ItemIndex() == 1 ? u"1" : u"0";
  if (existing) {
    // The values carry no names and follow the order of the placeholders, so both lists must be
    // changed together. The new flag is derived from the one read before the dialog opened.
    admtb::RunStatements(
        *Brain,
        {{u"UPDATE CMSTC SET FLAG = :FLAG, MODIFIER = :MODIFIER, MODI_DATE = :MODI_DATE, MODI_TIME = :MODI_TIME, "
          u"TC004 = :TC004, TC005 = :TC005, TC006 = :TC006, TC007 = :TC007 WHERE TC001 = :TC001 AND TC002 = :TC002 "
          u"AND TC003 = :TC003 AND TC008 = :TC008",
          {Variant(admtb::NextFlag(Variant(flag))), Variant(Brain->UserID()), Variant(admtb::Today()),
           Variant(admtb::NowTime()), Variant(edBookMarkName->Text()), Variant(moBookMark->Text()), Variant(importance),
           Variant(DueDate()), Variant(Brain->ProgramID()), Variant(key), Variant(Brain->UserID()),
           Variant(FWorkTypeStr)}}});
  } else {
    // A new row starts with flag 1. TC009 takes the caller's element 4, empty if it was not
    // passed, and the update above leaves that column alone.
    admtb::RunStatements(
        *Brain,
        {{u"INSERT INTO CMSTC (COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, CREATE_TIME, TC001, TC002, TC003, "
          u"TC004, TC005, TC006, TC007, TC008, TC009) VALUES (:COMPANY, :CREATOR, :USR_GROUP, :CREATE_DATE, "
          u":FLAG, :CREATE_TIME, :TC001, :TC002, :TC003, :TC004, :TC005, :TC006, :TC007, :TC008, :TC009)",
          {Variant(Brain->CompanyID()), Variant(Brain->UserID()), Variant(Brain->UserGroup()), Variant(admtb::Today()),
           Variant(1), Variant(admtb::NowTime()), Variant(Brain->ProgramID()), Variant(key), Variant(Brain->UserID()),
           Variant(edBookMarkName->Text()), Variant(moBookMark->Text()), Variant(importance), Variant(DueDate()),
           Variant(FWorkTypeStr), Variant(Element(xCond, 4))}}});
  }
  return u"S";
}
