/*
 * Lists message texts in a dataset-backed grid and opens FAQ web addresses for them. ShowFAQInfo
 * fills FOption before the modal loop, and FormShow splits each entry into its parts and stores
 * them both in sgFAQList and in cdsFAQMsg. The title click, the key word and the FAQ button all
 * work on cdsFAQMsg, the button on its current record. An address is made in two steps: a query
 * function builds the plain query, then FAQAddress encodes it whole behind the service URL.
 */
#include "framework/dialogs/GetFAQInfo.h"

#include <algorithm>

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/os/IniFile.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;

PLAT_DEFINE_CLASS(TfrmGetFAQINFO, TfrmZqDialog);

namespace {

// Parts are counted from 1 when an entry is split: type ID, shown text, arguments, unfilled text.
constexpr char16_t kPartSeparator[] = u"\x03";
// Index names are this prefix and the field name for descending order, with "01" added for
// ascending. CreateMessageDataSet defines them and grdNewDBTitleButtonClick rebuilds them, so both
// must keep the same scheme.
constexpr char16_t kIndexPrefix[] = u"cdsFAQMsgIndex";
// Message queries name their values field01 .. field06; the service takes
// no more.
constexpr int kMaxFieldValues = 6;

// One row drives the dataset field, its indexes and the grid column. A null label leaves the
// caption the field or column already has.
struct MessageColumn {
  const char16_t* name;
  int size;
  const char16_t* label;
  int width;
  bool visible;
  bool indexed;
};
// clang-format off
constexpr MessageColumn kColumns[] = {
    {u"ItemSeq", 60, u"項次", 5, true, true},
    {u"FAQMsg", 240, u"作業訊息清單", 50, true, true},
    {u"TypeID", 60, u"訊息ID", 10, false, true},
    {u"FieldData", 50, nullptr, 30, false, false},
    {u"FAQMsgOLD", 240, nullptr, 80, false, false},
};
// clang-format on

WideString UpperFirstThree(WideView program) { return plat::UpperCase(program.substr(0, 3)); }

}  // namespace

// The defaults of TFAQSettings double as the fallback of each read, and an empty file name returns
// them untouched. HotKey is upper-cased because FormKeyDown collects only the key codes A to Z.
TFAQSettings ReadFAQSettings(WideView iniFileName) {
  TFAQSettings settings;
  if (iniFileName.empty()) return settings;
  plat::os::IniFile ini{WideString(iniFileName)};
  settings.ServiceURL = ini.ReadString(u"FAQ", u"ServiceURL", settings.ServiceURL);
  settings.Edition = ini.ReadString(u"FAQ", u"Edition", settings.Edition);
  settings.HotKey = plat::UpperCase(ini.ReadString(u"FAQ", u"HotKey", settings.HotKey));
  return settings;
}

// The fourth character is compared without regard to case. After a dropped "M" at most three more
// characters are kept, so "ABCM12345" gives "ABC123". A program shorter than four characters goes
// in unchanged, which also keeps the substr calls within range.
WideString ProgramFAQQuery(WideView xProgramID) {
  WideString prid(xProgramID);
  if (xProgramID.size() >= 4) {
    const WideString fourth = plat::UpperCase(xProgramID.substr(3, 1));
    if (fourth == u"M")
      prid = WideString(xProgramID.substr(0, 3)) + WideString(xProgramID.substr(4, 3));
    else if (fourth == u"A")
      prid.clear();
  }
  return u"pid=61&mid=" + UpperFirstThree(xProgramID) + u"&prid=" + prid;
}

WideString MessageFAQQuery(WideView xProgramID, WideView xTypeID, WideView xMessage, WideView xFieldData,
                           WideView xEdition) {
  // Only the first dash splits: "E-101292" gives mtype E and msgid 101292. Without a dash the
  // whole ID is the kind and msgid stays empty.
  const std::size_t dash = xTypeID.find(u'-');
  const WideView kind = dash == WideView::npos ? xTypeID : xTypeID.substr(0, dash);
  const WideView code = dash == WideView::npos ? WideView() : xTypeID.substr(dash + 1);
  WideString query = u"pid=61&mid=" + UpperFirstThree(xProgramID) + u"&prid=" + WideString(xProgramID) + u"&mtype=" +
                     WideString(kind) + u"&msgid=" + WideString(code) + u"&msg=" + WideString(xMessage) + u"&erpv=" +
                     WideString(xEdition);
  if (!xFieldData.empty()) {
    const int count = std::min(GetTokenCount(xFieldData, u"||"), kMaxFieldValues);
    // Tokens and field numbers both count from 1: "a||b" adds "&field01=a&field02=b".
    for (int i = 1; i <= count; ++i) query += u"&field" + ZeroPadInt(2, i) + u"=" + GetToken(xFieldData, u"||", i);
  }
  return query;
}

// The query travels as the single value of erp_param. Encoding it as a whole keeps its own "&" and
// "=" from being read as part of the outer address, so the query functions must hand it over
// unencoded.
WideString FAQAddress(WideView xServiceURL, WideView xQuery) {
  return WideString(xServiceURL) + u"contract_response?erp_param=" + URLEncodeText(xQuery);
}

void OpenFAQAddress(plat::ui::Form* xParent, WideView xAddress) {
  plat::winsys::ShellExecute(xParent ? xParent->Handle() : 0, u"open", xAddress, u"", u"", plat::winsys::SW_SHOWNORMAL);
}

void TfrmGetFAQINFO::SetupWindow() {
  FZqClass = zqLIBs;
  TransInheritedClass();
  // Without Brain the file name is empty and the settings keep their defaults.
  FSettings = ReadFAQSettings(Brain ? Brain->FStavoC().IniFileName : WideString());
}

// Starts from a closed dataset with no definitions, so showing the window again rebuilds the
// fields and indexes instead of adding them twice.
void TfrmGetFAQINFO::CreateMessageDataSet() {
  cdsFAQMsg->Close();
  cdsFAQMsg->FieldDefs().Clear();
  cdsFAQMsg->IndexDefs().Clear();
  for (const MessageColumn& c : kColumns) {
    cdsFAQMsg->FieldDefs().Add(c.name, plat::data::ftWideString, c.size);
    // Each indexed column gets two indexes, one for either direction of the title click.
    if (!c.indexed) continue;
    cdsFAQMsg->IndexDefs().Add(kIndexPrefix + WideString(c.name), c.name, {plat::data::ixDescending});
    cdsFAQMsg->IndexDefs().Add(kIndexPrefix + WideString(c.name) + u"01", c.name);
  }
  cdsFAQMsg->CreateDataSet();
}

// Needs FOption to be complete, since the row count is taken from it once. Entry i goes to grid
// row i + 1, below the titles.
void TfrmGetFAQINFO::FormShow(Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  CreateMessageDataSet();

  const int count = static_cast<int>(FOption.size());
  sgFAQList->SetColCount(3);
  sgFAQList->SetRowCount(count + 1);
  const int widths[] = {50, 320, 200};
  const char16_t* titles[] = {u"項次", u"作業訊息清單", u"組別"};
  for (int c = 0; c < 3; ++c) {
    sgFAQList->SetColWidths(c, widths[c]);
    sgFAQList->SetCells(c, 0, titles[c]);
  }
  for (int i = 0; i < count; ++i) {
    const WideString& entry = FOption[static_cast<std::size_t>(i)];
    // ItemSeq is a text field, so the padding makes it sort as a number would: "002" comes before
    // "010".
    const WideString seq = ZeroPadInt(3, i + 1);
    sgFAQList->SetCells(0, i + 1, seq);
    sgFAQList->SetCells(1, i + 1, GetToken(entry, kPartSeparator, 2));
    sgFAQList->SetCells(2, i + 1, GetToken(entry, kPartSeparator, 1));

    cdsFAQMsg->Append();
    cdsFAQMsg->FieldByName(u"ItemSeq")->SetAsString(seq);
    cdsFAQMsg->FieldByName(u"FAQMsg")->SetAsString(GetToken(entry, kPartSeparator, 2));
    cdsFAQMsg->FieldByName(u"TypeID")->SetAsString(GetToken(entry, kPartSeparator, 1));
    cdsFAQMsg->FieldByName(u"FieldData")->SetAsString(GetToken(entry, kPartSeparator, 3));
    cdsFAQMsg->FieldByName(u"FAQMsgOLD")->SetAsString(GetToken(entry, kPartSeparator, 4));
    cdsFAQMsg->Post();
  }
  // The group column is only there for the message list's own use.
  sgFAQList->SetColWidths(2, 0);
  // The appends leave the last record current; this makes the first message the one the FAQ button
  // would open.
  cdsFAQMsg->First();

  for (const MessageColumn& c : kColumns) {
    plat::data::Field* field = cdsFAQMsg->FieldByName(c.name);
    if (c.label) field->SetDisplayLabel(c.label);
    field->SetDisplayWidth(c.width);
    field->SetVisible(c.visible);
    // Visibility is set on the field and on the grid column alike; a field without a column in the
    // view is passed over.
    if (plat::dbui::GridColumn* column = grdNewDBView->GetColumnByFieldName(c.name)) {
      if (c.label) column->SetCaption(c.label);
      column->SetVisible(c.visible);
    }
  }
  // With the switch back at False, the first title click flips it to True and sorts descending.
  FIndexName.clear();
  FFieldName.clear();
  FisDesc = false;
}

void TfrmGetFAQINFO::grdNewDBTitleButtonClick(Component*, plat::dbui::GridColumn* Column) {
  if (!Column || !Column->DataBinding()) return;
  FFieldName = Column->DataBinding()->FieldName();
  FisDesc = !FisDesc;
  // A first click on ItemSeq selects "cdsFAQMsgIndexItemSeq", the second
  // "cdsFAQMsgIndexItemSeq01".
  FIndexName = kIndexPrefix + FFieldName + (FisDesc ? u"" : u"01");
  cdsFAQMsg->SetIndexName(FIndexName);
}

// Collects letters typed with all three modifiers held. With the key word "FAQ", the letters F, A
// and Q build it up step by step, and the last one reveals the TypeID column. Other keys leave the
// collected letters alone.
void TfrmGetFAQINFO::FormKeyDown(Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
  const bool held =
      Shift.Contains(plat::ui::ssCtrl) && Shift.Contains(plat::ui::ssShift) && Shift.Contains(plat::ui::ssAlt);
  if (held && Key >= u'A' && Key <= u'Z') {
    FHotKey += static_cast<char16_t>(Key);
    // Marks the letter as used, so the inherited handler called below receives key 0.
    Key = 0;
    if (FHotKey == FSettings.HotKey) {
      cdsFAQMsg->FieldByName(u"TypeID")->SetVisible(true);
      if (plat::dbui::GridColumn* column = grdNewDBView->GetColumnByFieldName(u"TypeID")) column->SetVisible(true);
      FHotKey.clear();
    } else if (FSettings.HotKey.find(FHotKey) == WideString::npos) {
      // The letters collected no longer occur in the key word, so the next letter starts afresh.
      FHotKey.clear();
    }
  }
  TfrmZqDialog::FormKeyDown(Sender, Key, Shift);
}

void TfrmGetFAQINFO::ZqUCBitBtn1Click(Component*) {
  // An empty list has no current record to build a query from.
  if (!cdsFAQMsg->Active() || cdsFAQMsg->RecordCount() == 0) return;
  const WideString program = Brain ? Brain->ProgramID() : WideString();
  const WideString query = MessageFAQQuery(program, cdsFAQMsg->FieldByName(u"TypeID")->AsWideString(),
                                           cdsFAQMsg->FieldByName(u"FAQMsg")->AsWideString(),
                                           cdsFAQMsg->FieldByName(u"FieldData")->AsWideString(), FSettings.Edition);
  OpenFAQAddress(this, FAQAddress(FSettings.ServiceURL, query));
}

void TfrmGetFAQINFO::sgFAQListSelectCell(Component*, int ACol, int ARow, bool& CanSelect) {
  FSelectCol = ACol;
  FSelectRow = ARow;
  CanSelect = true;
}

// The grid tells of a cell the user picked by its click.
void TfrmGetFAQINFO::sgFAQListClick(Component* Sender) {
  bool canSelect = true;
  sgFAQListSelectCell(Sender, sgFAQList->Col(), sgFAQList->Row(), canSelect);
}

// Each message is turned into text and queued before ShowModal, because FormShow reads the queue.
// A value that is no array shows an empty list.
bool ShowFAQInfo(Component* AOwner, const Variant& xMessages) {
  plat::Owned<TfrmGetFAQINFO> dlg(plat::Create<TfrmGetFAQINFO>(AOwner));
  if (plat::VarIsArray(xMessages))
    for (int i = plat::VarArrayLowBound(xMessages, 1); i <= plat::VarArrayHighBound(xMessages, 1); ++i)
      dlg->FOption.push_back(plat::VarToStr(xMessages[i]));
  dlg->Return = dlg->ShowModal() == plat::ui::mrOk;
  return dlg->Return;
}
