// Restoring stored screen, grid and user-field settings to their
// defaults, the availability of those commands, and the Excel field list.
#include "framework/base/BaseCF.h"

#include <exception>
#include <vector>

#include "framework/base/BaseCD.h"
#include "framework/root/LayoutRows.h"
#include "framework/root/ZqDsn.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/StringList.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/Ribbon.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::DataSet;

namespace {

constexpr char16_t kRestoreTitle[] = u"回復預設值";

// Whether the text holds the element of a user-defined field: prefix
// ("edUDF", "cdsBody1UDF") followed by two digits 01 to 10.
WideString ComponentTag(WideView prefix, int nn) {
  // The closing quote is left out on purpose of the search: the result is the start of an element,
  // and an ID that continues after the two digits matches too.
  return u"<Component ID=\"" + WideString(prefix) + ZeroPadInt(2, nn);
}
bool HoldsUDFElement(WideView text, WideView prefix) {
  for (int nn = 1; nn <= 10; ++nn)
    if (text.find(ComponentTag(prefix, nn)) != WideView::npos) return true;
  return false;
}

// ---- Resets by scope -------------------------------------------------------------------------
// Screen designs (TB003) and grid and page settings (TB006, TB010, TB013)
// share a row; a reset empties its own columns and deletes the row only
// when nothing else is left in it.

struct ScopeReset {
  // This flag picks the column group for the whole struct. Exists and Keeps are mirror images:
  // what one kind of reset empties is what the other kind must keep.
  bool screen;  // else grid and page settings
  const char16_t* operation;

  // Columns of a settings row (check "ADMTB"/"02"): 4 TB003, 5 TB006, 7 TB013.
  bool Exists(const Variant& row) const {
    using admtb::Column;
    return screen ? !Column(row, 4).empty() : !Column(row, 5).empty() || !Column(row, 7).empty();
  }
  bool Keeps(const Variant& row) const {
    using admtb::Column;
    // A screen reset keeps the row while TB006 or TB013 holds something; a grid reset keeps it
    // while TB003 does.
    return screen ? !Column(row, 5).empty() || !Column(row, 7).empty() : !Column(row, 4).empty();
  }
  // What another company's table is asked for, and the keep test on it.
  const char16_t* OtherColumns() const { return screen ? u"TB001,TB003,TB006,TB013" : u"TB001,TB003,TB006"; }
  bool KeepsOther(const Variant& row) const {
    using admtb::Column;
    // The indexes follow the order in OtherColumns, counted from 0: TB003 is 1, TB006 is 2 and
    // TB013 is 3. A change to that column list must be matched here.
    return screen ? !Column(row, 2).empty() || !Column(row, 3).empty() : !Column(row, 1).empty();
  }
  const char16_t* Emptied() const { return screen ? u"TB003 = N''" : u"TB006 = N'', TB010 = N'', TB013 = N''"; }
};

constexpr ScopeReset kScreenReset{true, u"DoRestoreDefault"};
constexpr ScopeReset kGridReset{false, u"DoUGSRestore"};

WideString RowCondition(TBrokers& brain, WideView owner, WideView language) {
  // Owner, program and language together select the row. The values pass through admtb::Literal
  // because they become part of the statement text.
  return u" WHERE TB001 = " + admtb::Literal(owner) + u" AND TB002 = " + admtb::Literal(brain.ProgramID()) +
         u" AND TB004 = " + admtb::Literal(language);
}

// The row deleted when it holds nothing else, else emptied.
WideString ResetStatement(const ScopeReset& kind, TBrokers& brain, WideView database, WideView owner, WideView language,
                          bool keep) {
  const WideString where = RowCondition(brain, owner, language);
  // For a screen reset on a row that also holds grid settings, keep is true and TB003 alone is
  // emptied; without such settings the row is deleted.
  return keep ? u"UPDATE " + admtb::TableOf(database) + u" SET " + kind.Emptied() + where
              : u"DELETE FROM " + admtb::TableOf(database) + where;
}

// Step by step: which rows exist, the dialog, the statements, the closing
// message. False when the user chose nothing (the window stays).
bool ResetByScope(TfrmBase& f, const ScopeReset& kind) {
  // FDSNForm must be set before the call, since it is cast and used without a test;
  // DoRestoreDefault and DoUGSRestore create the dialog when it is null and free it afterwards.
  TBrokers& brain = *f.FBrain;
  const WideString& user = brain.UserID();
  const WideString& program = brain.ProgramID();
  const WideString& language = f.FLanguage;

  Variant personalRow, companyRow;
  const bool personal = admtb::SettingsRow(brain, user, program, language, personalRow);
  const bool company = admtb::SettingsRow(brain, admtb::kPubDesign, program, language, companyRow);
  // The first letter stands for the user's own row, the second for the company row. A row that
  // holds only the other kind of settings counts as N, so "YN" can occur with both rows present.
  WideString exist = WideString(personal && kind.Exists(personalRow) ? u"Y" : u"N") +
                     (company && kind.Exists(companyRow) ? u"Y" : u"N");

  WideString right;
  // For a superuser the code depends on what exists: YY gives N, YN gives P, and NY or NN gives S.
  // For others the company right comes first and gives C. Lacking both design rights gives N for a
  // screen reset but P for a grid reset.
  if (f.FIsSuperUser)
    right = exist == u"YY" ? u"N" : exist == u"YN" ? u"P" : u"S";
  else if (f.CompanyDesignPower)
    right = u"C";
  else if (kind.screen && !f.PersonalDesignPower)
    right = u"N";
  else
    right = u"P";

  const WideString title = f.FLanguage == u"CHT" ? WideString(kRestoreTitle) : f.ClassMessage(u"I00007", kRestoreTitle);
  auto* dialog = static_cast<TZqNForm*>(f.FDSNForm);
  if (!dialog->ShowZqN(right, title, u"D", exist)) return false;
  // In the multi-company branch below, dp covers the user's row in the login company and dpa the
  // user's rows in the other companies. ds covers the company rows of the other companies, and dc
  // or ds that of the login company.
  const bool dp = dialog->ZqNCheckDP, dpa = dialog->ZqNCheckDPA, dc = dialog->ZqNCheckDC, ds = dialog->ZqNCheckDS;
  if (!dp && !dpa && !dc && !ds) return false;

  std::vector<WideString> owners;
  if (dp || dpa) owners.push_back(user);
  if (dc || ds) owners.emplace_back(admtb::kPubDesign);

  // Every company is read before anything changes, and all statements go
  // in one request: either every chosen row is reset or none is.
  std::vector<WideString> statements;
  // Choices that reach beyond the login company need a fresh read of each company's table;
  // otherwise the two rows read at the start are enough.
  if (ds || dpa) {
    WideString ownerList;
    for (const WideString& o : owners) ownerList += (ownerList.empty() ? u"" : u", ") + admtb::Literal(o);
    const std::vector<admtb::Company> companies = admtb::ServerCompanies(brain);
    for (const admtb::Company& c : companies) {
      // With several companies the state found in the login company no longer describes the
      // result. "NN" matches none of the special cases at the end, so the general message I00011
      // is shown.
      exist = u"NN";
      // A null result means that this company is passed over; the others are still handled.
      const admtb::Company* known = admtb::WritableCompany(companies, c.database, program, kind.operation);
      if (!known) continue;
      const bool login = plat::SameText(c.id, brain.CompanyID());
      const std::vector<Variant> rows = admtb::SimpleSqlRows(
          brain,
          u"SELECT " + WideString(kind.OtherColumns()) + u" FROM " + admtb::TableOf(known->database) +
              u" WHERE TB001 IN (" + ownerList + u") AND TB002 = " + admtb::Literal(program) + u" AND TB004 = " +
              admtb::Literal(language),
          kind.OtherColumns());
      for (const Variant& row : rows) {
        const WideString owner = admtb::Column(row, 0);
        const bool mine = owner == user;
        if (mine && login && !dp) continue;
        if (mine && !login && !dpa) continue;
        // A company row in the login company needs no test here: it is among the rows read only
        // when dc or ds put its owner into the list.
        if (!mine && !login && !ds) continue;
        statements.push_back(ResetStatement(kind, brain, known->database, owner, language, kind.KeepsOther(row)));
      }
    }
  } else {
    // The keep test uses Keeps, not KeepsOther, because these rows come from SettingsRow and have
    // its column order. A row that does not exist yields no statement.
    if (dp && personal) statements.push_back(ResetStatement(kind, brain, u"", user, language, kind.Keeps(personalRow)));
    if (dc && company)
      statements.push_back(ResetStatement(kind, brain, u"", admtb::kPubDesign, language, kind.Keeps(companyRow)));
  }
  // With no statements no request is sent, yet the closing message still appears and the function
  // returns true.
  if (!statements.empty()) admtb::RunTexts(brain, u"TransactionSQL", statements);

  const char16_t* code = u"I00011";
  const char16_t* text = u"設定值已刪除，請重新啟動程式載入畫面!";
  // The case with both dp and dc must be tested before the one with dp alone, which would
  // otherwise catch it. With both rows present, dp alone falls back to the company design; with
  // "YN" no company design remains to fall back to.
  if (exist == u"YY" && dp && dc) {
    code = u"I00008";
    text = u"個人及公司設定值已刪除，請重新啟動程式載入諾凡預設畫面!";
  } else if (exist == u"YY" && dp) {
    code = u"I00009";
    text = u"個人設定值已刪除，請重新啟動程式載入公司預設畫面!";
  } else if (exist == u"YN" && dp) {
    code = u"I00010";
    text = u"個人設定值已刪除，請重新啟動程式載入諾凡預設畫面!";
  }
  // The fixed text is used for screen resets in CHT; grid resets take theirs from ClassMessage in
  // every language.
  const WideString message = kind.screen && f.FLanguage == u"CHT" ? WideString(text) : f.ClassMessage(code, text);
  f.ZqCodeMessageDlg(message, plat::ui::mtInformation, {plat::ui::mbOK});
  return true;
}

// ---- The user-defined-field document -----------------------------------------------------------

// The program's document row, retired; with the other part's fields still
// defined, a new row carrying only those.
void RetireUDFDocument(TfrmBase& f, const Variant& row, bool reinsert, bool body) {
  TBrokers& brain = *f.FBrain;
  using admtb::Literal;
  const WideString program = brain.ProgramID();
  // The old row is marked TB011 = 'Y' rather than deleted. This has to precede the insert: the new
  // row carries TB011 = 'N' and would match this same condition, so the reverse order would retire
  // it too.
  admtb::RunTexts(
      brain, u"UDFTransactionSQL",
      {u"UPDATE $$ADMTB SET MODIFIER = " + Literal(brain.UserID()) + u", MODI_DATE = " + Literal(admtb::Today()) +
       u", FLAG = " + plat::IntToStr(admtb::NextFlag(plat::VarArrayItem(row, 0))) + u", MODI_TIME = " +
       Literal(admtb::NowTime()) + u", TB011 = N'Y'" + RowCondition(brain, admtb::kUDFDesign, admtb::kUDFLanguage) +
       u" AND (TB011 = N'N' OR TB011 = N'' OR TB011 IS NULL)"});
  if (!reinsert) return;
  // The text comes from the row read before the update, so retiring that row does not affect it.
  WideString text = admtb::Column(row, 3);
  for (int nn = 1; nn <= 10; ++nn) {
    const WideString field = u"UDF" + ZeroPadInt(2, nn);
    // body names the part being reset, whose fields are cut out; the fields of the other part stay
    // in the text and are carried into the new row.
    if (body) {
      if (text.find(ComponentTag(u"cdsBody1UDF", nn)) != WideString::npos) text = TfrmBase::CutBodyUDFXML(text, field);
    } else if (text.find(ComponentTag(u"edUDF", nn)) != WideString::npos) {
      text = TfrmRadical::CutXML(text, field);
    }
  }
  admtb::RunTexts(brain, u"UDFTransactionSQL",
                  {u"INSERT INTO $$ADMTB (COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, CREATE_TIME, TB001, TB002, "
                   u"TB003, TB004, TB011, TB009) VALUES (" +
                   Literal(brain.CompanyID()) + u", " + Literal(brain.UserID()) + u", " + Literal(brain.UserGroup()) +
                   u", " + Literal(admtb::Today()) + u", 1, " + Literal(admtb::NowTime()) + u", " +
                   Literal(admtb::kUDFDesign) + u", " + Literal(program) + u", " + Literal(text) + u", " +
                   Literal(admtb::kUDFLanguage) + u", N'N', " + Literal(f.GetADMTBSEQ()) + u")"});
}

// ---- The Excel field list --------------------------------------------------------------------------

bool Showing(const plat::ui::Control* c) { return c && c->Visible() && c->Width() > 0 && c->Height() > 0; }

// Whether a client dataset of the data module is bound to the nested field.
bool HasDetail(Component* dm, const plat::data::Field* field) {
  // A nested field alone is not enough: the result is true when some client dataset of the data
  // module has this very field object as its DataSetField.
  if (!dm || field->DataType() != plat::data::ftDataSet) return false;
  for (Component* c : dm->ComponentList())
    if (auto* cds = dynamic_cast<plat::data::ClientDataSet*>(c);
        cds && static_cast<const plat::data::Field*>(cds->DataSetField()) == field)
      return true;
  return false;
}

// One part of the list: the flag, then per field [name, label, shown,
// "Y"], and one element more, left unassigned for the export dialog.
Variant FieldPart(const DataSet& ds, const plat::dbui::TableView* view, Component* dm, WideView skipNested,
                  bool& anyShown) {
  const int n = ds.FieldCount();
  // The bounds are inclusive, giving n + 2 elements. With three fields, 0 is the flag, 1 to 3 are
  // the fields and 4 stays unassigned, so field i is found at i + 1.
  Variant part = plat::VarArrayCreate({{0, n + 1}});
  part[0] = Variant(u"0");
  anyShown = false;
  for (int i = 0; i < n; ++i) {
    const plat::data::Field* field = ds.Fields(i);
    const plat::dbui::GridColumn* column = view ? view->GetColumnByFieldName(field->FieldName()) : nullptr;
    // What the user sees in the grid decides; the field's own visibility counts only when the view
    // is missing or has no column for it.
    const bool shown = column ? column->Visible() : field->Visible();
    anyShown = anyShown || shown;
    part[i + 1] =
        plat::VarArrayOf({Variant(field->FieldName()), Variant(field->DisplayLabel()), Variant(shown), Variant(u"Y")});
    // One bound nested dataset is enough to turn the flag to "1". skipNested is compared with the
    // component name of the field, not with its FieldName.
    if (HasDetail(dm, field) && field->Name() != skipNested) part[0] = Variant(u"1");
  }
  return part;
}

}  // namespace

// ---- Availability ------------------------------------------------------------------------------

bool TfrmBase::CanRestoreCompanyDesign() {
  TBrokers& brain = *FBrain;
  Variant row;
  auto designed = [&](WideView owner) {
    return admtb::LayoutRow(brain, owner, brain.ProgramID(), FLanguage, row) && !admtb::Column(row, 3).empty();
  };
  // Without company or superuser rights the user's own design alone counts. With them, either
  // design is enough, matching the rows that ResetByScope can offer.
  if (!CompanyDesignPower && !FIsSuperUser) return designed(brain.UserID());
  const bool company = designed(admtb::kPubDesign);
  const bool personal = designed(brain.UserID());
  return company || personal;
}

// The test looks at grid settings, not at screen designs, and it controls miUGSRestore. A company
// row counts only for users with company or superuser rights.
bool TfrmBase::CanRestorePersonalDesign() {
  TBrokers& brain = *FBrain;
  Variant row;
  auto gridSettings = [&](WideView owner) {
    return admtb::SettingsRow(brain, owner, brain.ProgramID(), FLanguage, row) && !admtb::Column(row, 5).empty();
  };
  if (gridSettings(brain.UserID())) return true;
  return (CompanyDesignPower || FIsSuperUser) && gridSettings(admtb::kPubDesign);
}

// Despite its name this asks for a kUDFDesign row, and for superusers only. dxRibbon1Click uses it
// as a first condition for both user-field restores.
bool TfrmBase::CanRestoreGridSetting() {
  if (!FIsSuperUser) return false;
  Variant out;
  const Variant input = plat::VarArrayOf({Variant(FBrain->UserID()), Variant(admtb::kUDFDesign),
                                          Variant(FBrain->ProgramID()), Variant(admtb::kUDFLanguage)});
  return FBrain->CheckValue(u"ADMTB", u"01", input, out) && plat::VarIsArray(out);
}

bool TfrmBase::CanRestoreMainUDF() {
  Variant row;
  // A document row alone is not enough; it must hold at least one edUDF element. CanRestoreBodyUDF
  // reads the same row but looks for cdsBody1UDF elements.
  return admtb::LayoutRow(*FBrain, admtb::kUDFDesign, FBrain->ProgramID(), admtb::kUDFLanguage, row) &&
         HoldsUDFElement(admtb::Column(row, 3), u"edUDF");
}

bool TfrmBase::CanRestoreBodyUDF() {
  Variant row;
  return admtb::LayoutRow(*FBrain, admtb::kUDFDesign, FBrain->ProgramID(), admtb::kUDFLanguage, row) &&
         HoldsUDFElement(admtb::Column(row, 3), u"cdsBody1UDF");
}

void TfrmBase::dxRibbon1Click(Component*) {
  // The commands are worked out when the tab that holds them is clicked; clicks with another tab
  // active cost no queries.
  if (!dxRibbon1 || !RBTabFeatures || dxRibbon1->ActiveTab() != RBTabFeatures) return;
  plat::data::ClientDataSet* cds = MainDataSet();
  const bool editing = cds && (cds->State() == plat::data::dsEdit || cds->State() == plat::data::dsInsert);
  // Bof and Eof are both true when the dataset has no records. A missing dataset also counts as
  // empty and as not being edited.
  const bool empty = !cds || (cds->Bof() && cds->Eof());
  bool design =
      !editing && empty && (FIsSuperUser || CompanyDesignPower || PersonalDesignPower) && FWorkStyle.Contains(wsDesign);
  // The last page of the head shows no designable controls.
  if (auto* head = dynamic_cast<plat::ui::PageControl*>(FindComponent(u"pgHead"));
      head && head->PageCount() > 0 && head->ActivePageIndex() == head->PageCount() - 1)
    design = false;
  miDesign->SetEnabled(design);
  miRestore->SetEnabled(CanRestoreCompanyDesign() && design);
  // Restoring grid settings does not depend on design, so it stays possible while records are
  // loaded; the other commands here need it.
  miUGSRestore->SetEnabled(CanRestorePersonalDesign());
  miMainUDFRestore->SetEnabled(CanRestoreGridSetting() && design && CanRestoreMainUDF());
  miBodyUDFRestore->SetEnabled(CanRestoreGridSetting() && design && CanRestoreBodyUDF());
}

// ---- Resets --------------------------------------------------------------------------------------

bool TfrmBase::DoRestoreDefault() {
  // The guard is set up before the dialog is created, so the dialog is freed and the pointer
  // cleared on return and on an exception alike.
  plat::ScopeExit freeDialog([this] {
    if (FDSNForm) FDSNForm->Free();
    FDSNForm = nullptr;
  });
  if (!FDSNForm) FDSNForm = plat::Create<TZqNForm>(this);
  // Cancelling leaves the window open. The return value is true either way and does not tell
  // whether anything was reset.
  if (ResetByScope(*this, kScreenReset)) PostCloseRequest();
  return true;
}

bool TfrmBase::DoUGSRestore() {
  plat::ScopeExit freeDialog([this] {
    if (FDSNForm) FDSNForm->Free();
    FDSNForm = nullptr;
  });
  if (!FDSNForm) FDSNForm = plat::Create<TZqNForm>(this);
  // This differs from DoRestoreDefault in the reset kind alone, which makes ResetByScope work on
  // the grid columns instead of TB003.
  if (ResetByScope(*this, kGridReset)) PostCloseRequest();
  return true;
}

// Removes the first matching element, from its opening tag through the next closing Component tag.
// For xField "UDF03" the ID looked for starts with cdsBody1UDF03. Without a match the text comes
// back unchanged.
WideString TfrmBase::CutBodyUDFXML(WideView xText, WideView xField) {
  const std::size_t at = xText.find(u"<Component ID=\"cdsBody1" + WideString(xField));
  if (at == WideView::npos) return WideString(xText);
  constexpr WideView kEnd = u"</Component>";
  const std::size_t end = xText.find(kEnd, at);
  // With no closing tag, everything from the opening tag to the end is dropped.
  if (end == WideView::npos) return WideString(xText.substr(0, at));
  return WideString(xText.substr(0, at)) + WideString(xText.substr(end + kEnd.size()));
}

bool TfrmBase::DoMainUDFRestore() {
  const plat::ui::MsgDlgButtons yesNo{plat::ui::mbYes, plat::ui::mbNo};
  const WideString question = ClassMessage(u"I00071", u"是否回復諾凡預設值");
  // No here keeps the window open. No to the second question changes no data, but the window is
  // still closed by the request at the end, as it is when no document row exists.
  if (ZqCodeMessageDlg(question + u"?", plat::ui::mtInformation, yesNo) != plat::ui::mrYes) return true;
  Variant row;
  if (admtb::LayoutRow(*FBrain, admtb::kUDFDesign, FBrain->ProgramID(), admtb::kUDFLanguage, row) &&
      ZqCodeMessageDlg(question + ClassMessage(u"I00072", u"將會清空自定欄位資料，是否確定回復?"),
                       plat::ui::mtInformation, yesNo) == plat::ui::mrYes) {
    AfterUDFRestore(u"Main");
    // The enabled state of the body command, set by dxRibbon1Click, tells whether body fields are
    // defined. If it is enabled, a new row keeps them; the final false has the main fields cut
    // out.
    RetireUDFDocument(*this, row, miBodyUDFRestore && miBodyUDFRestore->Enabled(), false);
    ZqCodeMessageDlg(
        plat::VarToStr(StrTransCode(ZqFormCore::UIChangeType(), Variant(u"請重新啟動程式，設定值才會生效!"))),
        plat::ui::mtInformation, {plat::ui::mbOK});
  }
  PostCloseRequest();
  return true;
}

bool TfrmBase::DoBodyUDFRestore() {
  const plat::ui::MsgDlgButtons yesNo{plat::ui::mbYes, plat::ui::mbNo};
  auto shown = [this](const char16_t* text) {
    return plat::VarToStr(StrTransCode(ZqFormCore::UIChangeType(), Variant(text)));
  };
  if (ZqCodeMessageDlg(shown(u"是否回復諾凡預設值?"), plat::ui::mtInformation, yesNo) != plat::ui::mrYes) return true;
  Variant row;
  if (admtb::LayoutRow(*FBrain, admtb::kUDFDesign, FBrain->ProgramID(), admtb::kUDFLanguage, row) &&
      ZqCodeMessageDlg(shown(u"是否回復諾凡預設值將會清空自定欄位資料，是否確定回復?"), plat::ui::mtInformation,
                       yesNo) == plat::ui::mrYes) {
    AfterUDFRestore(u"Body");
    // The mirror image of DoMainUDFRestore: an enabled main command means that main fields must
    // survive in a new row, and true has the body fields cut out.
    RetireUDFDocument(*this, row, miMainUDFRestore && miMainUDFRestore->Enabled(), true);
    ZqCodeMessageDlg(shown(u"請重新啟動程式，設定值才會生效!"), plat::ui::mtInformation, {plat::ui::mbOK});
  }
  PostCloseRequest();
  return true;
}

// ---- The Excel field list ------------------------------------------------------------------------

bool TfrmBase::GetPubDesignSetting(plat::StringList& list) {
  TBrokers& brain = *FBrain;
  Variant row;
  // The user's own row takes precedence over the company row. The first row found ends the search
  // even if its column 6 is empty; if neither exists, list is left untouched.
  for (const WideView owner : {WideView(brain.UserID()), WideView(admtb::kPubDesign)}) {
    if (!admtb::SettingsRow(brain, owner, brain.ProgramID(), FLanguage, row)) continue;
    list.SetText(admtb::Column(row, 6));
    return true;
  }
  return false;
}

// The result has two elements, 0 for the main part and 1 for the body part. Without a main dataset
// both stay unassigned.
void TfrmBase::DoLoadExcelSetting(bool xBodyCall, Variant& xFieldList) {
  xFieldList = plat::VarArrayCreate({{0, 1}});
  DataSet* main = MainDataSet();
  if (!main) return;
  bool anyShown = false;
  Variant mainPart = FieldPart(*main, dynamic_cast<plat::dbui::TableView*>(FindComponent(u"gdHeadDBTableView1")), FDM,
                               xBodyCall ? u"cdsMainqryBody" : u"", anyShown);
  // "N" marks a main part with no shown field and replaces a "1" set for a nested dataset.
  if (!anyShown) mainPart[0] = Variant(u"N");

  auto* body = FDM ? dynamic_cast<DataSet*>(FDM->FindComponent(u"cdsBody1")) : nullptr;
  auto control = [this](WideView name) {
    Component* c = FindComponent(name);
    return c ? c->AsControl() : nullptr;
  };
  const plat::ui::Control* pages = control(u"pgBody");
  Variant bodyPart;
  // The body part is built when its pages are visible, the dataset is open with records, and a
  // body grid or sheet really shows; gdBody1 counts only together with tbsBody1. Otherwise
  // bodyPart stays unassigned, and the IsArray tests below skip the stored body lines.
  if (pages && pages->Visible() && body && body->Active() && !(body->Bof() && body->Eof()) &&
      ((Showing(control(u"gdBody1")) && Showing(control(u"tbsBody1"))) || Showing(control(u"gdBody2")) ||
       Showing(control(u"tbsBody2"))))
    bodyPart =
        FieldPart(*body, dynamic_cast<plat::dbui::TableView*>(FindComponent(u"gdBody1DBBTV")), FDM, u"", anyShown);

  // The stored choice: a section line "[cdsMain]" + flag, then the names of
  // the fields not exported.
  plat::StringList stored;
  GetPubDesignSetting(stored);
  WideString current;
  for (std::size_t i = 0; i < stored.Count(); ++i) {
    const WideString& line = stored[i];
    try {
      if (line.find(u'[') != WideString::npos && line.find(u']') != WideString::npos) {
        // Copy counts from 1. For "[cdsMain]1", 10 characters long, it takes 7 characters from
        // position 2, which is "cdsMain"; the last character, "1", is the flag.
        const WideString name = plat::Copy(line, 2, static_cast<int>(line.size()) - 3);
        if (!FDM || !FDM->FindComponent(name)) continue;
        current = name;
        const Variant flag(WideString(line.substr(line.size() - 1)));
        if (plat::SameText(name, u"cdsMain")) {
          const WideString now = plat::VarToStr(mainPart[0]);
          // The stored flag can replace only a "1". A part without detail data ("0") or without
          // shown fields ("N") keeps its computed flag, whatever was stored earlier.
          if (now != u"0" && now != u"N") mainPart[0] = flag;
        } else if (plat::SameText(name, u"cdsBody1") && bodyPart.IsArray()) {
          if (plat::VarToStr(bodyPart[0]) != u"0") bodyPart[0] = flag;
        }
        continue;
      }
      if (current.empty()) continue;
      if (plat::SameText(current, u"cdsMain")) {
        // The + 1 skips the flag in element 0, and index 3 is the export mark: a field with Index
        // 4 is marked at mainPart[5][3]. Names the dataset no longer has are ignored.
        if (const plat::data::Field* field = main->FindField(line)) mainPart[field->Index() + 1][3] = Variant(u"N");
      } else if (plat::SameText(current, u"cdsBody1") && bodyPart.IsArray()) {
        // body cannot be null here, because bodyPart becomes an array only after body was tested.
        if (const plat::data::Field* field = body->FindField(line)) bodyPart[field->Index() + 1][3] = Variant(u"N");
      }
    } catch (const std::exception&) {
      // A line the list cannot take leaves the list as it was.
    }
  }
  xFieldList[0] = mainPart;
  xFieldList[1] = bodyPart;
}
