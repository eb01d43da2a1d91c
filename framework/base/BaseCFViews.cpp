// Saving the view and restoring the grid layouts: the grid, page and
// sub-detail settings a window keeps in its ADMTB row.
#include <exception>
#include <vector>

#include "framework/base/BaseCF.h"

#include "framework/root/DeliverableOptions.h"
#include "framework/root/LayoutRows.h"
#include "framework/root/ZqDsn.h"
#include "platform/com/Dispatch.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Stream.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Form.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"
#include "runtime/MessageCodes.h"

using plat::Component;
using plat::MemoryStream;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::dbui::GridColumn;
using plat::dbui::TableView;
using namespace admtb;

namespace {

constexpr char16_t kBodySection[] = u"SimpleBodyStreamStr";
constexpr char16_t kDialogSection[] = u"FSimpleBodyDlgs";
constexpr char16_t kInvisibleSection[] = u"FUserBodyInvisibleFields";
constexpr char16_t kMultiSection[] = u"MultiDimMainSetting";

WideString Tagged(WideView tag, WideView content) {
  return u"[" + WideString(tag) + u"]" + WideString(content) + u"[/" + WideString(tag) + u"]";
}

// Cuts the section "[tag]...[/tag]" out of text, both tags with it, and
// answers its content. A section whose end tag is missing or stands before
// the first start tag is left where it is, as page text.
bool CutSection(WideString& text, WideView tag, WideString& content) {
  const std::optional<admtb::Section> section = admtb::FindSection(text, tag);
  if (!section) return false;
  content = text.substr(section->contentBegin, section->contentEnd - section->contentBegin);
  text.erase(section->begin, section->end - section->begin);
  return true;
}

// Restores a view from a stream, making the columns the layout names and
// the view lacks, deleting none.
void RestoreView(TableView& view, MemoryStream& stream) {
  view.RestoreFromStream(stream, true, false, plat::dbui::kDefaultStoreOptions, view.Name());
}

// The rows the save-view command writes: the grid layout and the page
// settings with the sub-detail grid sections.
Statement OverwriteView(TBrokers& brain, WideView database, int flag, WideView owner, WideView language, WideView grid,
                        WideView page) {
  return {u"UPDATE " + TableOf(database) +
              u" SET MODIFIER = :MODIFIER, MODI_DATE = :MODI_DATE, FLAG = :FLAG, MODI_TIME = :MODI_TIME, "
              u"TB006 = :TB006, TB013 = :TB013 WHERE TB001 = :TB001 AND TB002 = :TB002 AND TB004 = :TB004",
          {Variant(brain.UserID()), Variant(Today()), Variant(plat::IntToStr(flag)), Variant(NowTime()), Variant(grid),
           Variant(page), Variant(owner), Variant(brain.ProgramID()), Variant(language)}};
}

Statement InsertView(TBrokers& brain, WideView database, WideView owner, WideView language, WideView grid,
                     WideView page) {
  return {u"INSERT INTO " + TableOf(database) +
              u" (COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, CREATE_TIME, TB001, TB002, TB004, TB006, TB013, "
              u"TB009) VALUES (:COMPANY, :CREATOR, :USR_GROUP, :CREATE_DATE, :FLAG, :CREATE_TIME, :TB001, :TB002, "
              u":TB004, :TB006, :TB013, :TB009)",
          {Variant(brain.CompanyID()), Variant(brain.UserID()), Variant(brain.UserGroup()), Variant(Today()),
           Variant(u"1"), Variant(NowTime()), Variant(owner), Variant(brain.ProgramID()), Variant(language),
           Variant(grid), Variant(page), Variant(Today() + u"0001")}};
}

// The companies of the shell's list of the user, fetched once per window.
std::vector<Company> UserCompanies(TBrokers& brain, Variant& list) {
  if (!plat::VarIsArray(list))
    list = plat::com::OleCall(brain.WorkManager(), u"UserCompanyList", {Variant(brain.UserID())});
  return ListedCompanies(list);
}

}  // namespace

// ---- Saving the view ------------------------------------------------------------------------

void TfrmBase::DoFieldsDisplay() {
  auto* dialog = plat::Create<TZqNForm>(this);
  plat::ScopeExit freeDialog([dialog] { dialog->Free(); });
  const WideString right = FIsSuperUser ? u"S" : FAppPower.Contains(DesignCompany) ? u"C" : u"P";
  const WideString title = FLanguage == u"CHT" ? WideString(u"儲存設定") : ClassMessage(u"I00002", u"儲存設定");
  if (!dialog->ShowZqN(right, title, u"S", u"")) return;
  const WideString scope = dialog->ZqNCheckS;
  if (scope != u"1" && scope != u"2" && scope != u"3" && scope != u"4") return;

  MemoryStream stream;
  const bool stored = GridStoreToStream(stream);
  WideString grid = plat::StreamText(stream);
  if (!FMultiStreamStr.empty()) grid += Tagged(kMultiSection, FMultiStreamStr);
  TBrokers& brain = *FBrain;
  if (!stored || grid.empty()) {
    // Writing nothing without a word would pass for a stored view.
    brain.ZqMessage(c_sNoViewToStoreKind, c_sNoViewToStoreCode);
    return;
  }

  WideString dialogGrids;
  if (GetDialogGridSections() == DialogGridSections::Section) {
    SaveSimpleBodyDlgGridViewStream(dialogGrids);
    FSimpleBodyDlgStreamStr = plat::Trim(dialogGrids);
  }
  WideString bodyGrids;
  SaveSimpleBodyGridViewStream(bodyGrids);
  // Sub-detail windows not opened this time keep the layouts read at start.
  if (bodyGrids.empty()) bodyGrids = FSimpleBodyGridViewStream;
  WideString sections = Tagged(kBodySection, bodyGrids);
  if (!dialogGrids.empty()) sections += Tagged(kDialogSection, dialogGrids);
  // The page settings to keep are the new ones, which are those read when
  // the user changed none.
  const WideString page = sections + FNewUserPageSetting.Text();

  const bool personal = scope == u"1" || scope == u"4";
  const WideString owner = personal ? brain.UserID() : WideString(kPubDesign);
  const WideString question = owner == brain.UserID() ? ClassMessage(u"I00003", u"個人設定已存在，是否覆蓋?")
                                                      : ClassMessage(u"I00004", u"公司設定已存在，是否覆蓋?");
  const plat::ui::MsgDlgButtons yesNo{plat::ui::mbYes, plat::ui::mbNo};

  if (scope == u"1" || scope == u"2") {
    Variant row;
    if (SettingsRow(brain, owner, brain.ProgramID(), FLanguage, row)) {
      if (ZqCodeMessageDlg(question, plat::ui::mtInformation, yesNo) != plat::ui::mrYes) return;
      RunStatements(brain,
                    {OverwriteView(brain, u"", NextFlag(plat::VarArrayItem(row, 0)), owner, FLanguage, grid, page)});
    } else {
      RunStatements(brain, {InsertView(brain, u"", owner, FLanguage, grid, page)});
    }
    return;
  }

  // Every company: each question is asked first and every company written
  // in one request, so that all of them or none take the view. A database
  // name stands in a statement only as the company table lists it.
  const std::vector<Company> known = ServerCompanies(brain);
  const std::vector<Company> companies = scope == u"3" ? known : UserCompanies(brain, FCompanyList);
  std::vector<Statement> statements;
  for (const Company& c : companies) {
    const Company* found = WritableCompany(known, c.database, brain.ProgramID(), u"DoFieldsDisplay");
    if (!found) continue;
    const std::vector<Variant> rows = CompanyRows(brain, found->database, owner, brain.ProgramID(), FLanguage);
    if (rows.empty()) {
      statements.push_back(InsertView(brain, found->database, owner, FLanguage, grid, page));
    } else if (ZqCodeMessageDlg(c.name + u" " + question, plat::ui::mtInformation, yesNo) == plat::ui::mrYes) {
      statements.push_back(
          OverwriteView(brain, found->database, NextFlag(Column(rows.front(), 0)), owner, FLanguage, grid, page));
    }
  }
  if (!statements.empty()) RunStatements(brain, statements);
}

bool TfrmBase::GridStoreToStream(MemoryStream&) { return true; }

void TfrmBase::GridViewGetStoredProperties(Component*, plat::StringList& AProperties) { AProperties.Clear(); }

void TfrmBase::BandColumnGetStoredProperties(Component* Sender, plat::StringList& AProperties) {
  auto* column = dynamic_cast<GridColumn*>(Sender);
  AProperties.Clear();
  if (column && column->Position()) {
    AProperties.Add(u"BandIndex");
    AProperties.Add(u"ColIndex");
  } else {
    AProperties.Add(u"Index");
  }
  for (const char16_t* name : {u"Width", u"Visible", u"SortIndex", u"SortOrder"}) AProperties.Add(name);
}

// ---- Restoring the grid layouts --------------------------------------------------------------

void TfrmBase::DoLoadGridSetting(bool) {
  FUserBodyInvisibleFields.clear();
  try {
    WideString grid;
    if (!LoadSimpleBodySetting(grid) || grid.empty()) return;
    WideString content;
    if (CutSection(grid, kInvisibleSection, content)) FUserBodyInvisibleFields = content;
    if (CutSection(grid, kMultiSection, content)) {
      FMultiStreamStr = content;
      if (auto* multi = dynamic_cast<TableView*>(FindComponent(u"cxGridDimMainDBTableView1"));
          multi && FMultiHeadCanLoadGridSetting) {
        MemoryStream stream;
        plat::WriteStreamText(stream, FMultiStreamStr);
        stream.SetPosition(0);
        RestoreView(*multi, stream);
      }
    }
    // The header/body window stores its body grid first and its header grid
    // after it, in one stream.
    MemoryStream stream;
    plat::WriteStreamText(stream, grid);
    stream.SetPosition(0);
    if (auto* body = dynamic_cast<TableView*>(FindComponent(u"gdBody1DBBTV"))) RestoreView(*body, stream);
    if (auto* head = dynamic_cast<TableView*>(FindComponent(u"gdHeadDBTableView1"))) RestoreView(*head, stream);
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"BaseCF-RestoreFromStream error : " + plat::ExceptionMessage(e), u"D");
  }
}

bool TfrmBase::LoadSimpleBodySetting(WideString& xGridText) {
  TBrokers& brain = *FBrain;
  const DialogGridSections dialogs = GetDialogGridSections();
  // Cuts the sub-detail sections out of a page text; a section found
  // replaces the one read before.
  auto cutSections = [&](WideString& page) {
    WideString content;
    if (CutSection(page, kBodySection, content)) FSimpleBodyGridViewStream = content;
    if (dialogs != DialogGridSections::Inline && !page.empty() && CutSection(page, kDialogSection, content))
      FSimpleBodyDlgGridViewStream = content;
  };
  auto cutInline = [&] {
    WideString content;
    if (dialogs == DialogGridSections::Inline && CutSection(FSimpleBodyGridViewStream, kDialogSection, content))
      FSimpleBodyDlgGridViewStream = content;
  };

  Variant row;
  const bool personal = SettingsRow(brain, brain.UserID(), brain.ProgramID(), FLanguage, row);
  if (!personal && !SettingsRow(brain, kPubDesign, brain.ProgramID(), FLanguage, row)) return false;
  const WideString grid = Column(row, 5);
  WideString page = Column(row, 7);
  xGridText = grid;
  cutSections(page);
  FUserPageSetting.SetText(page);
  if (personal && (grid.empty() || Column(row, 7).empty())) {
    // What the personal row lacks comes from the company's.
    Variant company;
    if (SettingsRow(brain, kPubDesign, brain.ProgramID(), FLanguage, company)) {
      if (xGridText.empty()) xGridText = Column(company, 5);
      WideString companyPage = Column(company, 7);
      cutSections(companyPage);
      if (FUserPageSetting.Empty()) FUserPageSetting.SetText(companyPage);
    }
  }
  cutInline();
  return true;
}

// ---- Sub-detail grids and page settings ------------------------------------------------------

namespace {

// The grid sub-sections of the forms that have a banded grid view
// "DBGridDBBTV": each view stored with none of its own properties and its
// columns' places, widths, visibility and sort.
WideString StoreSubDetailGrids(TfrmBase& window, const std::vector<plat::ui::Form*>& forms) {
  WideString text;
  for (plat::ui::Form* form : forms) {
    auto* view = form ? dynamic_cast<TableView*>(form->FindComponent(u"DBGridDBBTV")) : nullptr;
    if (!view) continue;
    view->OnGetStoredProperties =
        plat::dbui::GetStoredPropertiesEvent::Bind<&TfrmBase::GridViewGetStoredProperties>(&window);
    for (GridColumn* c : view->ColumnList())
      c->OnGetStoredProperties =
          plat::dbui::GetStoredPropertiesEvent::Bind<&TfrmBase::BandColumnGetStoredProperties>(&window);
    plat::ScopeExit unhook([view] {
      view->OnGetStoredProperties.Clear();
      for (GridColumn* c : view->ColumnList()) c->OnGetStoredProperties.Clear();
    });
    const WideString name = form->ClassName().substr(1);
    MemoryStream stream;
    view->StoreToStream(stream, plat::dbui::kDefaultStoreOptions, u"", name);
    text += Tagged(name, plat::StreamText(stream));
  }
  return text;
}

}  // namespace

void TfrmBase::SaveSimpleBodyGridViewStream(WideString& xText) {
  xText.clear();
  try {
    WideString text = StoreSubDetailGrids(*this, FSimpleBodyFormList);
    for (plat::ui::Form* form : FSimpleBodyFormList) {
      if (!form) continue;
      const WideString name = form->Name() + u"DockPanel";
      auto* panel = dynamic_cast<plat::ui::DockPanel*>(FindComponent(name));
      if (!panel) continue;
      // Readers take the first flag; the second tells whether the panel is shown.
      text += Tagged(name, WideString(panel->AutoHide() ? u"1" : u"0") + u";" + (panel->Visible() ? u"1" : u"0"));
    }
    xText = std::move(text);
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"SaveSimpleBodyGridViewStream Error : " + plat::ExceptionMessage(e), u"D");
  }
}

void TfrmBase::SaveSimpleBodyDlgGridViewStream(WideString& xText) {
  xText.clear();
  try {
    xText = StoreSubDetailGrids(*this, FSimpleBodyDlgFormList);
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"SaveSimpleBodyDlgGridViewStream Error : " + plat::ExceptionMessage(e), u"D");
  }
}

void TfrmBase::SaveUserPageSetting(WideView xPageText) {
  TBrokers& brain = *FBrain;
  const std::vector<Company> companies = UserCompanies(brain, FCompanyList);
  if (companies.empty()) return;
  WideString bodyGrids;
  SaveSimpleBodyGridViewStream(bodyGrids);
  const WideString stored = WideString(xPageText) + Tagged(kBodySection, bodyGrids);

  // Every company in one request: all of them take the settings or none.
  const std::vector<Company> known = ServerCompanies(brain);
  std::vector<WideString> statements;
  for (const Company& c : companies) {
    const Company* found = WritableCompany(known, c.database, brain.ProgramID(), u"SaveUserPageSetting");
    if (!found) continue;
    const WideString table = TableOf(found->database);
    const std::vector<Variant> rows = CompanyRows(brain, found->database, brain.UserID(), brain.ProgramID(), FLanguage);
    if (!rows.empty()) {
      statements.push_back(u"UPDATE " + table + u" SET MODIFIER = " + Literal(brain.UserID()) + u", MODI_DATE = " +
                           Literal(Today()) + u", FLAG = " + plat::IntToStr(NextFlag(Column(rows.front(), 0))) +
                           u", MODI_TIME = " + Literal(NowTime()) + u", TB013 = " + Literal(stored) +
                           u" WHERE TB001 = " + Literal(brain.UserID()) + u" AND TB002 = " +
                           Literal(brain.ProgramID()) + u" AND TB004 = " + Literal(FLanguage));
    } else {
      statements.push_back(u"INSERT INTO " + table +
                           u" (COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, CREATE_TIME, TB001, TB002, TB004, "
                           u"TB013, TB009) VALUES (" +
                           Literal(brain.CompanyID()) + u", " + Literal(brain.UserID()) + u", " +
                           Literal(brain.UserGroup()) + u", " + Literal(Today()) + u", 1, " + Literal(NowTime()) +
                           u", " + Literal(brain.UserID()) + u", " + Literal(brain.ProgramID()) + u", " +
                           Literal(FLanguage) + u", " + Literal(stored) + u", " + Literal(Today() + u"0001") + u")");
    }
  }
  if (!statements.empty()) RunTexts(brain, u"UDFTransactionSQL", statements);
}

bool TfrmBase::SetGridSetting2DB(plat::StringList& xData) {
  if (FDM) {
    for (int i = 0; i < FDM->ComponentCount(); ++i) {
      auto* dataSet = dynamic_cast<plat::data::DataSet*>(FDM->Components(i));
      if (!dataSet) continue;
      xData.Add(u"[" + dataSet->Name() + u"]");
      for (plat::data::Field* f : dataSet->Fields())
        xData.Add(f->FieldName() + u"=" + plat::IntToStr(f->Index()) + u";" + plat::IntToStr(f->DisplayWidth()));
    }
  }
  return xData.Count() > 0;
}
