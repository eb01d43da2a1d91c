// The quick-search panel of the single-table window: the user's saved
// query-condition sets, from which a double click queries again, and the
// searchable fields of the main and body tables with a column for search
// values. Both lists are built once, when the panel first changes its
// visibility, so that a window whose panel stays closed asks the server
// nothing.
#include <cmath>
#include <exception>
#include <vector>

#include "framework/qbe/QBECF.h"
#include "framework/root/LayoutRows.h"
#include "framework/single/SingleCF.h"
#include "platform/com/Dispatch.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Docking.h"
#include "platform/ui/ListViews.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::ClientDataSet;

namespace {

// A condition set the query dialog keeps for itself, never offered here.
constexpr char16_t kFieldSettingsSet[] = u"CusFieldSettings";
// The languages the translation table LANGUAGE has a column for.
constexpr const char16_t* kTranslatedLanguages[] = {u"CHS", u"ENG", u"VIET"};

// Guards Translated, which puts the language into its statement as a column name, where it cannot
// be quoted as a value. The comparison is exact, so a code in another case counts as untranslated.
bool IsTranslatedLanguage(WideView language) {
  for (const char16_t* code : kTranslatedLanguages)
    if (language == code) return true;
  return false;
}

// The names of a comma-separated list, trimmed, empty ones left out, each
// once.
void AddNames(WideView list, std::vector<WideString>& names) {
  // The list "A, B,,A" adds A and B. The condition allows start to equal the size, so an empty
  // list or a trailing comma gives one last empty name, which is dropped before the loop breaks.
  // Names already in the vector count as known, so duplicates are also removed across several
  // calls.
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t comma = list.find(u',', start);
    const WideString name = plat::Trim(list.substr(start, comma == WideView::npos ? WideView::npos : comma - start));
    bool known = name.empty();
    for (const WideString& n : names) known = known || n == name;
    if (!known) names.push_back(name);
    if (comma == WideView::npos) break;
    start = comma + 1;
  }
}

// The caption of a dictionary text in the interface language; the text
// itself where the translation table has none.
WideString Translated(TBrokers& brain, WideView language, const WideString& text) {
  // CHT is the column the text is looked up by, so in that language the text is already its own
  // caption and no query is made.
  if (language == u"CHT" || !IsTranslatedLanguage(language)) return text;
  const std::vector<Variant> rows = admtb::SimpleSqlRows(
      brain, u"SELECT " + WideString(language) + u" FROM LANGUAGE WHERE CHT = " + admtb::Literal(text),
      WideString(language));
  const WideString caption = rows.empty() ? WideString() : admtb::Column(rows.front(), 0);
  // A row whose translation is blank is treated like a missing row.
  return caption.empty() ? text : caption;
}

}  // namespace

void TfrmSingle::dxDockCustomSearchVisibleChanged(Component*) {
  // The flag is set inside GetFullTextSearchFieldsToDataSet, not here, so that method has to stay
  // part of this branch or the lists would be loaded at each change of visibility.
  if (!FAlreadyGetFullTextSearch) {
    GetQBEUserOption();
    GetFullTextSearchFieldsToDataSet();
    if (!FcdsFullTextSearch || FcdsFullTextSearch->RecordCount() == 0) {
      // Without searchable fields the condition list takes the whole panel.
      if (dxLGFullTextSearch) dxLGFullTextSearch->Hide();
      if (btnAllSearch) btnAllSearch->Hide();
      for (plat::ui::WinControl* c :
           std::vector<plat::ui::WinControl*>{dxLGUserCustomSearch, PnlCustomSearch, cxListViewCustomSearch})
        if (c) c->SetAlign(plat::ui::alClient);
    }
  }
  // Unlike the loading above, this runs at every change, so the height follows the panel's current
  // size: a panel 503 high gives 100.6, rounded to 101.
  if (FcdsFullTextSearch && FcdsFullTextSearch->RecordCount() > 0 && PnlCustomSearch && dxDockCustomSearch)
    PnlCustomSearch->SetHeight(static_cast<int>(std::lround(dxDockCustomSearch->Height() / 5.0)));
}

void TfrmSingle::GetQBEUserOption() {
  auto* list = dynamic_cast<plat::ui::ListView*>(cxListViewCustomSearch);
  try {
    // Runs before the list is tested, so the query dialog is prepared even where the control is no
    // list view. The double click needs that dialog, not the list alone.
    CreateQBEForm();
    if (!list) return;
    if (list->Columns().empty()) list->Columns().push_back({});
    const Variant answer =
        FBrain->GetCounter(u"GetUserDEFOption", plat::VarArrayOf({Variant(u"1"), Variant(FBrain->CompanyID()),
                                                                  Variant(FBrain->UserID()), Variant(GetProgramID())}));
    // The old entries go only after the server has answered; when the call throws, they stay as
    // they were.
    list->Clear();
    if (!plat::VarIsArray(answer)) return;
    const int low = plat::VarArrayLowBound(answer, 1);
    // The first element of the answer holds the number of rows and the rows follow it: with a low
    // bound of 0 and a count of 3 they are elements 1 to 3. The loop also stops at the high bound,
    // so a count larger than the array reads nothing beyond it, and an unreadable count means no
    // rows.
    const int count = plat::StrToIntDef(plat::VarToStr(plat::VarArrayItem(answer, low)), 0);
    for (int i = 1; i <= count && low + i <= plat::VarArrayHighBound(answer, 1); ++i) {
      const Variant row = plat::VarArrayItem(answer, low + i);
      const WideString name = admtb::Column(row, 1);
      if (plat::Trim(name) == kFieldSettingsSet) continue;
      plat::ui::ListItem& item = list->AddItem(name);
      item.SubItems.push_back(admtb::Column(row, 0));
      item.ImageIndex = 42;
    }
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"SingleCF GetQBEUserOption error:" + plat::ExceptionMessage(e), u"D");
  }
}

void TfrmSingle::GetFullTextSearchFieldsToDataSet() {
  // Set before any work, so a failed load is logged once and not repeated the next time the panel
  // changes its visibility.
  FAlreadyGetFullTextSearch = true;
  try {
    if (!FcdsFullTextSearch) {
      FcdsFullTextSearch = new ClientDataSet(this);
      // The order of these definitions is the order in which both AppendRecord calls below pass
      // their values; a column added or moved here has to change there too.
      plat::data::FieldDefs& defs = FcdsFullTextSearch->FieldDefs();
      defs.Add(u"Kind", plat::data::ftWideString, 1);
      defs.Add(u"TableName", plat::data::ftWideString, 20);
      defs.Add(u"FieldName", plat::data::ftWideString, 20);
      defs.Add(u"FieldDescription", plat::data::ftWideString, 120);
      defs.Add(u"SearchValue", plat::data::ftWideString, 255);
      FcdsFullTextSearch->CreateDataSet();
      FdsFullTextSearch = new plat::data::DataSource(this);
      FdsFullTextSearch->SetDataSet(FcdsFullTextSearch);
    }
    TBrokers& brain = *FBrain;
    const WideString mainTable = brain.Server().Value(u"M11_TABLE");
    const WideString bodyTable = brain.Server().Value(u"D11_TABLE");
    {
      plat::data::ControlsOff quiet(FcdsFullTextSearch);
      // Works in two steps: ADMNN supplies the names of the searchable fields, as comma-separated
      // lists over one or more rows, and ADMMD supplies the description of each. A name without an
      // ADMMD row therefore does not appear. The kind is "1" for the main table and "2" for the
      // body table.
      auto addTable = [&](WideView kind, const WideString& table) {
        std::vector<WideString> names;
        for (const Variant& row : admtb::SimpleSqlRows(
                 brain, u"SELECT NN003 FROM ADMNN WHERE NN004 = N'1' AND NN001 = " + admtb::Literal(table), u"NN003"))
          AddNames(admtb::Column(row, 0), names);
        // An IN list without elements is not valid SQL, so a table with no searchable fields ends
        // here.
        if (names.empty()) return;
        WideString in;
        for (const WideString& n : names) in += (in.empty() ? u"" : u", ") + admtb::Literal(n);
        for (const Variant& row : admtb::SimpleSqlRows(brain,
                                                       u"SELECT MD001, MD003, MD004 FROM ADMMD WHERE MD001 = " +
                                                           admtb::Literal(table) + u" AND MD003 IN (" + in + u")",
                                                       u"MD001,MD003,MD004"))
          FcdsFullTextSearch->AppendRecord(
              {Variant(WideString(kind)), Variant(admtb::Column(row, 0)), Variant(admtb::Column(row, 1)),
               Variant(Translated(brain, brain.Language(), admtb::Column(row, 2))), Variant(WideString())});
      };
      addTable(u"1", mainTable);
      // These rows add further fields for the program under kind "1". NU005 names the field in the
      // main dataset, whereas the row stores NU004 as its table and NU007 as its field name. The
      // description is the dataset field's display label, so Translated is not needed.
      if (TdmSingle* dm = SingleDM(); dm && dm->cdsMain) {
        for (const Variant& row : admtb::SimpleSqlRows(
                 brain, u"SELECT NU003, NU004, NU005, NU007 FROM ADMNU WHERE NU002 = " + admtb::Literal(GetProgramID()),
                 u"NU003,NU004,NU005,NU007")) {
          if (admtb::Column(row, 0) != u"1") continue;
          // A field the main dataset does not have is skipped, since its label could not be read.
          plat::data::Field* field = dm->cdsMain->FindField(admtb::Column(row, 2));
          if (!field) continue;
          FcdsFullTextSearch->AppendRecord({Variant(u"1"), Variant(admtb::Column(row, 1)),
                                            Variant(admtb::Column(row, 3)), Variant(field->DisplayLabel()),
                                            Variant(WideString())});
        }
      }
      if (!bodyTable.empty()) addTable(u"2", bodyTable);
    }
    FcdsFullTextSearch->First();
    if (cxGridFullTextDBTableView1) {
      auto& controller = static_cast<plat::dbui::DBDataController&>(cxGridFullTextDBTableView1->DataController());
      controller.SetDataSource(FdsFullTextSearch);
    }
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"Class SingleCF-GetFullTextSearchFieldsToDataSet error:" + plat::ExceptionMessage(e),
                  u"D");
  }
}

void TfrmSingle::cxListViewCustomSearchDblClick(Component*) {
  auto* list = dynamic_cast<plat::ui::ListView*>(cxListViewCustomSearch);
  // A new query would replace the records under an insert or edit, so it runs only while browsing,
  // and only with an item focused.
  if (!list || list->ItemFocused() < 0 || FDataPhase != dpBrowse) return;
  TdmSingle* dm = SingleDM();
  if (!dm || !FQbeForm) return;
  // The query runs on the conditions the query dialog holds.
  try {
    plat::ui::ScopedScreenCursor wait;
    // A filter left on the browse grid would hide rows of the new result.
    if (cxGridBrowseDBTableView1) cxGridBrowseDBTableView1->Filter().Clear();
    // Sent before the table is queried, so that it is in place for the query that follows.
    plat::com::OleCall(dm->FAPPServer, u"SetTopRow", {Variant(FQbeForm->TopRow())});
    const WideString where = FQbeForm->QBEWhere();
    const WideString order = FQbeForm->QBEOrder();
    // The same condition again after a single record: the server is asked
    // afresh rather than trusted to notice the record changed.
    if (FRenewQuery && FOldWhere == where) SetTableIndex(dm->cdsMain, u"1=2", u"");
    SetTableIndex(dm->cdsMain, where, order);
    // Remembered only after the query went through; if it throws, the comparison above still uses
    // the last condition that worked.
    FOldWhere = where;
    // True only for an open dataset with exactly one record. After such a result, the same
    // condition first runs as "1=2" and then again; after two or more records it runs directly.
    FRenewQuery = dm->cdsMain->Active() && dm->cdsMain->RecordCount() == 1;
    if (!FisDock) ApplyDockLayout();
    if (pgHead && tbsBrowse) pgHead->SetActivePage(tbsBrowse);
  } catch (const std::exception& e) {
    plat::ui::MessageDlg(ConvertUIString(plat::ExceptionMessage(e)), plat::ui::mtError, {plat::ui::mbOK});
    FBrain->ZqMessage(u"W", u"000001");
  }
}
