// Stored window layouts of the root business window: the rows of table ADMTB
// (one per owner, program and language), loading the user's layout with the
// program's user-defined fields merged in, applying it to the window, and
// storing the layout a run-time design leaves.
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "framework/root/RadicalCF.h"

#include "framework/root/LayoutRows.h"
#include "framework/root/MT_Doc.h"
#include "framework/root/ZqDsn.h"
#include "platform/com/OleObject.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/GridView.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;
using namespace admtb;

namespace {

constexpr char16_t kComponentEnd[] = u"</Component>";

// ---- Elements of a layout text ------------------------------------------------------
// Layouts are kept and stored as the texts they are, so the elements are
// found and moved in the text; a layout never goes through a parser on its
// way to the server.

struct Span {
  std::size_t begin = WideString::npos;
  std::size_t end = WideString::npos;
  explicit operator bool() const { return begin != WideString::npos; }
  WideView In(WideView text) const { return text.substr(begin, end - begin); }
};

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Where the quoted value of the attribute in an opening tag begins (its
// opening quote, either quote), or npos.
std::size_t AttributeQuote(WideView tag, WideView name) {
  for (std::size_t at = tag.find(name); at != WideView::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !IsBlank(tag[at - 1])) continue;
    std::size_t i = at + name.size();
    while (i < tag.size() && IsBlank(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != u'=') continue;
    ++i;
    while (i < tag.size() && IsBlank(tag[i])) ++i;
    if (i < tag.size() && (tag[i] == u'"' || tag[i] == u'\'')) return i;
  }
  return WideView::npos;
}

// The Component tag around an ID attribute value that starts at value, or
// an empty span.
Span TagAround(WideView xml, std::size_t value) {
  const std::size_t at = xml.rfind(u'<', value);
  if (at == WideView::npos || xml.substr(at).find(u'>') < value - at) return {};
  constexpr WideView kOpen = u"<Component";
  if (!xml.substr(at).starts_with(kOpen) || at + kOpen.size() >= xml.size() || !IsBlank(xml[at + kOpen.size()]))
    return {};
  const std::size_t tagEnd = xml.find(u'>', value);
  if (tagEnd == WideView::npos) return {};
  return {at, tagEnd + 1};
}

// The first Component element whose ID is id (or begins with it), from its
// opening tag up to and including the first following "</Component>"; an
// empty element is its tag alone. Layouts run to hundreds of elements, so
// the search goes by the ID's text and looks at the tags around it only.
Span FindElement(WideView xml, WideView id, bool prefix) {
  Span best;
  for (const char16_t quote : {u'"', u'\''}) {
    const WideString needle = quote + WideString(id) + (prefix ? WideString() : WideString(1, quote));
    for (std::size_t at = xml.find(needle); at != WideView::npos && (!best || at < best.begin);
         at = xml.find(needle, at + 1)) {
      const Span tag = TagAround(xml, at);
      // The quote found must open the value of the tag's ID.
      if (!tag || tag.begin + AttributeQuote(tag.In(xml), u"ID") != at) continue;
      if (xml[tag.end - 2] == u'/') {
        best = tag;
      } else {
        const std::size_t close = xml.find(kComponentEnd, tag.end);
        if (close == WideView::npos) break;
        best = {tag.begin, close + WideView(kComponentEnd).size()};
      }
      break;
    }
  }
  return best;
}

// Whether a layout may hold elements of user-defined fields at all.
// Whether the text holds "UDF" anywhere. A layout runs to tens of thousands
// of characters and is scanned on every opening: the scan takes four
// characters at a time in search of a "D", which every occurrence holds
// (a block holds one when one of its 16-bit lanes, xor "D", is zero), and
// looks closer only around one.
bool HasUDF(WideView xml) {
  constexpr WideView kUDF = u"UDF";
  constexpr std::uint64_t kOnes = 0x0001000100010001ull;
  constexpr std::uint64_t kHigh = 0x8000800080008000ull;
  constexpr std::uint64_t kD = kOnes * u'D';
  const std::size_t blocks = xml.size() / 4;
  const char16_t* data = xml.data();
  for (std::size_t b = 0; b < blocks; ++b) {
    std::uint64_t block;
    std::memcpy(&block, data + b * 4, sizeof block);
    const std::uint64_t x = block ^ kD;
    // An occurrence whose "D" lies in the block starts one before it at the
    // earliest and ends one after it at the latest.
    if (((x - kOnes) & ~x & kHigh) != 0 && xml.substr(b * 4 == 0 ? 0 : b * 4 - 1, 6).find(kUDF) != WideView::npos)
      return true;
  }
  const std::size_t tail = blocks * 4;
  return xml.substr(tail == 0 ? 0 : tail - 1).find(kUDF) != WideView::npos;
}

bool HasElement(WideView xml, WideView id) { return static_cast<bool>(FindElement(xml, id, false)); }

WideString Without(WideView text, Span s) {
  return WideString(text.substr(0, s.begin)) + WideString(text.substr(s.end));
}

// The content of the first tag element inside an element's text; found is
// set when the element holds it (also empty).
WideString TagContent(WideView element, WideView tag, Span* where = nullptr) {
  const WideString open = u"<" + WideString(tag);
  for (std::size_t at = element.find(open); at != WideView::npos; at = element.find(open, at + 1)) {
    std::size_t i = at + open.size();
    while (i < element.size() && IsBlank(element[i])) ++i;
    if (i >= element.size()) return {};
    if (element[i] == u'/') {
      if (where) *where = {at, element.find(u'>', i) + 1};
      return {};
    }
    if (element[i] != u'>') continue;  // a longer tag name
    const WideString close = u"</" + WideString(tag) + u">";
    const std::size_t end = element.find(close, i + 1);
    if (end == WideView::npos) return {};
    if (where) *where = {at, end + close.size()};
    return WideString(element.substr(i + 1, end - i - 1));
  }
  return {};
}

// Inserts an element as the last child of Components.
WideString InsertElement(WideView xml, WideView element) {
  WideString out(xml);
  if (const std::size_t at = out.rfind(u"</Components>"); at != WideString::npos) {
    out.insert(at, element);
    return out;
  }
  for (const WideView empty : {WideView(u"<Components/>"), WideView(u"<Components />")})
    if (const std::size_t at = out.find(empty); at != WideString::npos)
      return out.replace(at, empty.size(), u"<Components>" + WideString(element) + u"</Components>");
  if (const std::size_t at = out.rfind(u"</MT_User>"); at != WideString::npos)
    out.insert(at, u"<Components>" + WideString(element) + u"</Components>");
  return out;
}

Statement Overwrite(TBrokers& brain, WideView database, int flag, WideView owner, WideView language, WideView layout) {
  return {u"UPDATE " + TableOf(database) +
              u" SET FLAG = :FLAG, MODIFIER = :MODIFIER, MODI_DATE = :MODI_DATE, MODI_TIME = :MODI_TIME, "
              u"TB003 = :TB003 WHERE TB001 = :TB001 AND TB002 = :TB002 AND TB004 = :TB004",
          {Variant(flag), Variant(brain.UserID()), Variant(Today()), Variant(NowTime()), Variant(layout),
           Variant(owner), Variant(brain.ProgramID()), Variant(language)}};
}

Statement Insert(TBrokers& brain, WideView database, WideView owner, WideView language, WideView layout) {
  return {u"INSERT INTO " + TableOf(database) +
              u" (COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, CREATE_TIME, TB001, TB002, TB003, TB004, TB009, "
              u"TB011) VALUES (:COMPANY, :CREATOR, :USR_GROUP, :CREATE_DATE, :FLAG, :CREATE_TIME, :TB001, :TB002, "
              u":TB003, :TB004, :TB009, :TB011)",
          {Variant(brain.CompanyID()), Variant(brain.UserID()), Variant(brain.UserGroup()), Variant(Today()),
           Variant(1), Variant(NowTime()), Variant(owner), Variant(brain.ProgramID()), Variant(layout),
           Variant(language), Variant(Today() + u"0001"), Variant(u"N")}};
}

// A layout row for loading, where a check that fails counts as no row: the
// window then shows its built-in layout.
bool StoredRow(TBrokers& brain, WideView owner, WideView program, WideView language, Variant& row) {
  try {
    return LayoutRow(brain, owner, program, language, row);
  } catch (const std::exception&) {
    return false;
  }
}

void LogDesign(WideView text) { WriteAlertLog(u"EndDesign", text, u"D"); }

}  // namespace

// ---- Saving a design --------------------------------------------------------------------

WideString TfrmRadical::DesignResultText() { return GetXML(); }

void TfrmRadical::EndDesign() {
  plat::ScopeExit finish([this] {
    if (FDSNForm) FDSNForm->Free();
    FDSNForm = nullptr;
    if (FProp) FProp->Free();
    FProp = nullptr;
    RebuildCaption();
    FDesignState = false;
    if (FMyFormStyle) FMyFormStyle->FDesignState = false;
    FIsDesignMode = false;
  });
  try {
    if (!FDSNForm) FDSNForm = plat::Create<TZqNForm>(this);
    auto* dialog = static_cast<TZqNForm*>(FDSNForm);
    const bool cht = FLanguage == u"CHT";
    const WideString title = cht ? WideString(u"儲存設定") : ClassMessage(u"I00002", u"儲存設定");
    const WideString right = FIsSuperUser                         ? u"S"
                             : FAppPower.Contains(DesignCompany)  ? u"C"
                             : FAppPower.Contains(DesignPersonal) ? u"P"
                                                                  : u"N";
    const bool confirmed = dialog->ShowZqN(right, title, u"S", u"");
    const WideString scope = dialog->ZqNCheckS;
    // Without a design right the dialog offers no scope: nothing to store,
    // as with a cancel.
    if (!confirmed || (scope != u"1" && scope != u"2" && scope != u"3" && scope != u"4")) {
      const WideString text = u"使用者取消自定功能，請重新啟動程式載入畫面!";
      ZqCodeMessageDlg(cht ? text : ClassMessage(u"I00066", text), plat::ui::mtInformation, {plat::ui::mbOK});
      PostCloseRequest();
      return;
    }

    TBrokers& brain = *FBrain;
    const bool personal = scope == u"1" || scope == u"4";
    const WideString owner = personal ? brain.UserID() : WideString(kPubDesign);
    const WideString question = personal ? ClassMessage(u"I00003", u"個人設定已存在，是否覆蓋?")
                                         : ClassMessage(u"I00004", u"公司設定已存在，是否覆蓋?");
    WideString layout = DesignResultText();
    if (const Span page = FindElement(layout, u"PageCtrl", false)) layout = Without(layout, page);
    const plat::ui::MsgDlgButtons yesNo{plat::ui::mbYes, plat::ui::mbNo};
    const WideString stored = ClassMessage(u"I00006", u"設定值已存入，請重新啟動程式載入畫面!");

    if (scope == u"1" || scope == u"2") {
      Variant row;
      if (LayoutRow(brain, owner, brain.ProgramID(), FLanguage, row)) {
        const WideString ask = ClassMessage(u"I00068", u"自定畫面") + u"-" + question;
        if (ZqCodeMessageDlg(ask, plat::ui::mtInformation, yesNo) != plat::ui::mrYes) return;
        RunStatements(brain, {Overwrite(brain, u"", NextFlag(plat::VarArrayItem(row, 0)), owner, FLanguage, layout)});
        ZqCodeMessageDlg(ClassMessage(u"I00005", u"設定值已覆蓋，請重新啟動程式載入畫面!"), plat::ui::mtInformation,
                         {plat::ui::mbOK});
      } else {
        RunStatements(brain, {Insert(brain, u"", owner, FLanguage, layout)});
        ZqCodeMessageDlg(stored, plat::ui::mtInformation, {plat::ui::mbOK});
      }
      PostCloseRequest();
      return;
    }

    // Scopes "3" and "4" span company databases. A database name becomes an
    // identifier only when the company table names it and it is a plain
    // name; every question is asked first and every company written in one
    // request, so that all of them or none take the layout.
    const std::vector<Company> known = ServerCompanies(brain);
    std::vector<Company> companies;
    if (scope == u"3") {
      companies = known;
    } else {
      if (!plat::VarIsArray(FCompanyList))
        FCompanyList = plat::com::OleCall(brain.WorkManager(), u"UserCompanyList", {Variant(brain.UserID())});
      companies = ListedCompanies(FCompanyList);
    }
    std::vector<Statement> statements;
    int written = 0;
    for (const Company& c : companies) {
      const Company* found = WritableCompany(known, c.database, u"EndDesign", u"EndDesign");
      if (!found) continue;
      ++written;
      const WideString& db = found->database;
      const std::vector<Variant> rows = CompanyRows(brain, db, owner, brain.ProgramID(), FLanguage);
      if (rows.empty()) {
        statements.push_back(Insert(brain, db, owner, FLanguage, layout));
      } else if (ZqCodeMessageDlg(c.name + u" " + question, plat::ui::mtInformation, yesNo) == plat::ui::mrYes) {
        statements.push_back(Overwrite(brain, db, NextFlag(Column(rows.front(), 0)), owner, FLanguage, layout));
      }
    }
    if (written == 0) {
      // No company to write into: saying "stored" would be untrue.
      const WideString text = u"沒有可儲存的公司別，設定值未存入!";
      ZqCodeMessageDlg(cht ? text : WideString(u"There is no company to store the settings in; nothing was stored!"),
                       plat::ui::mtInformation, {plat::ui::mbOK});
      PostCloseRequest();
      return;
    }
    if (!statements.empty()) RunStatements(brain, statements);
    ZqCodeMessageDlg(stored, plat::ui::mtInformation, {plat::ui::mbOK});
    PostCloseRequest();
  } catch (const std::exception& e) {
    LogDesign(plat::ExceptionMessage(e));
  }
}

WideString TfrmRadical::GetADMTBSEQ() {
  const WideString today = Today();
  const std::vector<Variant> rows =
      SimpleSqlRows(*FBrain,
                    u"SELECT MAX(TB009) AS SEQ FROM $$ADMTB WHERE TB001 = " + Literal(kUDFDesign) + u" AND TB002 = " +
                        Literal(FBrain->ProgramID()),
                    u"SEQ");
  const WideString last = rows.empty() ? WideString() : Column(rows.front(), 0);
  if (last.size() < 8 || last.substr(0, 8) != today) return today + u"0001";
  const int next = plat::StrToIntDef(plat::Copy(last, 9, 4), 0) + 1;
  WideString digits = plat::IntToStr(next);
  while (digits.size() < 4) digits.insert(0, 1, u'0');
  return today + digits;
}

// ---- Loading the user's layout -------------------------------------------------------------

WideString TfrmRadical::CutXML(WideView xXML, WideView xField) {
  WideString xml(xXML);
  for (const WideView kind : {WideView(u"ed"), WideView(u"lbl"), WideView(u"btn")})
    if (const Span s = FindElement(xml, WideString(kind) + WideString(xField), true)) xml = Without(xml, s);
  return xml;
}

WideString TfrmRadical::MergeUDFTag(WideView xLayout, WideView xDocument, WideView xID, WideView xTag) {
  const Span source = FindElement(xDocument, xID, false);
  if (!source) return WideString(xLayout);
  const WideString value = TagContent(source.In(xDocument), xTag);
  const Span target = FindElement(xLayout, xID, false);
  if (value.empty() || !target) return WideString(xLayout);
  WideString element(target.In(xLayout));
  const WideString tagged = u"<" + WideString(xTag) + u">" + value + u"</" + WideString(xTag) + u">";
  Span inner;
  TagContent(element, xTag, &inner);
  if (inner) {
    element.replace(inner.begin, inner.end - inner.begin, tagged);
  } else if (element.ends_with(kComponentEnd)) {
    element.insert(element.size() - WideView(kComponentEnd).size(), tagged);
  } else {
    // An empty element "<Component ID="x"/>" opens to take the child.
    std::size_t slash = element.rfind(u'/');
    while (slash > 0 && IsBlank(element[slash - 1])) --slash;
    element = element.substr(0, slash) + u">" + tagged + kComponentEnd;
  }
  return WideString(xLayout.substr(0, target.begin)) + element + WideString(xLayout.substr(target.end));
}

void TfrmRadical::ApplyBodyUDFFields(WideView xDocument) {
  if (xDocument.empty() || !FDM) return;
  auto* body = dynamic_cast<plat::data::DataSet*>(FDM->FindComponent(u"cdsBody1"));
  auto* view = dynamic_cast<plat::dbui::TableView*>(FindComponent(u"gdBody1DBBTV"));
  if (!body || !view) return;
  for (int nn = 1; nn <= 10; ++nn) {
    const Span element = FindElement(xDocument, u"cdsBody1UDF" + ZeroPadInt(2, nn), false);
    if (!element) continue;
    const WideString fieldName = u"UDF" + ZeroPadInt(2, nn);
    plat::data::Field* field = body->FindField(fieldName);
    if (!field) continue;
    plat::dbui::GridColumn* column = view->GetColumnByFieldName(fieldName);
    field->SetVisible(true);
    if (column) column->SetVisible(true);
    FVisibleBodyUDFField += fieldName + u";";
    const WideView text = element.In(xDocument);
    Span where;
    const WideString label = TagContent(text, u"DisplayLabel", &where);
    if (where) {
      field->SetDisplayLabel(label);
      if (column) column->SetCaption(label);
    }
    Span open;
    const WideString openWin = TagContent(text, u"OpenWin", &open);
    auto* props = column ? dynamic_cast<plat::dbui::ButtonEditProperties*>(column->Properties()) : nullptr;
    if (!open || !props || props->ButtonCount() == 0) continue;
    plat::dbui::EditButton* button = props->Buttons(0);
    const bool picks = !openWin.empty() && openWin != u"N§§§§";
    button->SetVisible(picks);
    if (picks) button->SetCaption(openWin);
  }
}

TMT_Doc& TfrmRadical::GetUserFormStyle() {
  if (FUserFormStyle) return *FUserFormStyle;
  TBrokers& brain = *FBrain;
  const WideString program = brain.ProgramID();
  WideString layout;
  bool personal = false;
  Variant row;
  if (StoredRow(brain, brain.UserID(), program, FLanguage, row) && !(layout = Column(row, 3)).empty()) {
    personal = true;
  } else if (StoredRow(brain, kPubDesign, program, FLanguage, row)) {
    layout = plat::StringReplaceAll(Column(row, 3), u"\r\n", u" ");
  }
  WideString document;
  if (StoredRow(brain, kUDFDesign, program, kUDFLanguage, row)) document = Column(row, 3);
  // Cleared once a scan of the whole layout found no user-defined field, so
  // that the same text is not scanned twice.
  bool mayHaveUDF = true;

  if (!document.empty()) {
    if (layout.empty()) {
      layout = document;
    } else {
      for (int nn = 1; nn <= 10; ++nn) {
        const WideString edit = u"edUDF" + ZeroPadInt(2, nn);
        const Span docEdit = FindElement(document, edit, false);
        if (!docEdit) {
          layout = CutXML(layout, u"UDF" + ZeroPadInt(2, nn));
          continue;
        }
        if (HasElement(layout, edit)) {
          layout = MergeUDFTag(layout, document, edit, u"Parent");
          layout = MergeUDFTag(layout, document, edit, u"OpenWin");
        } else {
          layout = InsertElement(layout, docEdit.In(document));
        }
        for (const WideView kind : {WideView(u"lblUDF"), WideView(u"btnUDF")}) {
          const WideString id = WideString(kind) + ZeroPadInt(2, nn);
          const Span docElement = FindElement(document, id, false);
          if (!docElement) continue;
          layout = HasElement(layout, id) ? MergeUDFTag(layout, document, id, u"Parent")
                                          : InsertElement(layout, docElement.In(document));
        }
      }
    }
    ApplyBodyUDFFields(document);
  } else if (!layout.empty()) {
    bool promote = false;
    if (FIsSuperUser && personal && FindElement(layout, u"lblUDF", true) &&
        SimpleSqlRows(brain,
                      u"SELECT TB003 FROM $$ADMTB WHERE TB001 = " + Literal(kUDFDesign) + u" AND TB002 = " +
                          Literal(program) + u" AND TB004 = " + Literal(kUDFLanguage),
                      u"TB003")
            .empty())
      promote = ZqCodeMessageDlg(ClassMessage(u"I00078", u"內含個人自定欄位，是否存為公司共用?"),
                                 plat::ui::mtInformation, {plat::ui::mbYes, plat::ui::mbNo}) == plat::ui::mrYes;
    if (!promote) {
      mayHaveUDF = HasUDF(layout);
      if (mayHaveUDF)
        for (int nn = 1; nn <= 10; ++nn) layout = CutXML(layout, u"UDF" + ZeroPadInt(2, nn));
    } else {
      WideString fields = WideString(admtb::kUDFDocumentStart) + u"<Component ID=\"" +
                          ConvertXMLEntities(Name(), u"1") + u"\"><Visible>-1</Visible></Component>";
      for (int nn = 1; nn <= 10; ++nn)
        for (const WideView kind : {WideView(u"edUDF"), WideView(u"lblUDF"), WideView(u"btnUDF")})
          if (const Span s = FindElement(layout, WideString(kind) + ZeroPadInt(2, nn), false)) fields += s.In(layout);
      fields += admtb::kUDFDocumentEnd;
      RunStatements(
          brain, {{u"INSERT INTO $$ADMTB (COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, CREATE_TIME, "
                   u"TB001, TB002, TB003, TB004, TB006, TB011, TB009) VALUES (:COMPANY, :CREATOR, "
                   u":USR_GROUP, :CREATE_DATE, :FLAG, :CREATE_TIME, :TB001, :TB002, :TB003, :TB004, :TB006, "
                   u":TB011, :TB009)",
                   {Variant(brain.CompanyID()), Variant(brain.UserID()), Variant(brain.UserGroup()), Variant(Today()),
                    Variant(1), Variant(NowTime()), Variant(kUDFDesign), Variant(program), Variant(fields),
                    Variant(kUDFLanguage), Variant(layout), Variant(u"N"), Variant(GetADMTBSEQ())}}});
    }
  }

  if (mayHaveUDF && HasUDF(layout)) {
    for (int nn = 1; nn <= 10; ++nn) {
      const Span edit = FindElement(layout, u"edUDF" + ZeroPadInt(2, nn), false);
      const Span label = FindElement(layout, u"lblUDF" + ZeroPadInt(2, nn), false);
      if (!edit || !label || label.begin > edit.begin) continue;
      const WideString moved(label.In(layout));
      const std::size_t editEnd = edit.end - moved.size();
      layout = Without(layout, label);
      layout.insert(editEnd, moved);
    }
  }

  auto doc = std::make_unique<TMT_Doc>();
  bool loaded = false;
  if (!layout.empty()) {
    try {
      doc->LoadXml(layout);
      loaded = true;
    } catch (const std::exception& e) {
      // A layout that does not parse leaves the window as it was built.
      WriteAlertLog(program, u"GetUserFormStyle: " + plat::ExceptionMessage(e), u"D");
      doc = std::make_unique<TMT_Doc>();
    }
  }
  SetIsCusDesignForm(loaded);
  FXML = loaded ? std::move(layout) : doc->Text();
  doc->ZqConverter = ZqConverter;
  doc->FDM = FDM;
  FUserFormStyle = std::move(doc);
  return *FUserFormStyle;
}

// ---- Applying it ------------------------------------------------------------------------------

void TfrmRadical::ApplyUserFormStyle() {
  const WideString program = FBrain ? FBrain->ProgramID() : WideString();
  UserFormStyle().LoadComponents(this, [&program](WideView issue) {
    WriteAlertLog(program, u"ApplyUserFormStyle: " + WideString(issue) + u"; skipped", u"D");
  });
  const WideString required = GetToken(GetToken(FRequiredFields, u";", 1), u":", 2);
  FDesignNoBlankFields = (FDM ? FDM->FKeyFields : WideString()) + u"," + required;
  FDesignInvisibleFields = GetInvisibleControls();
}

WideString TfrmRadical::GetInvisibleControls() {
  WideString names;
  for (plat::Component* c : ComponentList()) {
    const plat::ui::Control* control = c->AsControl();
    if (!control || control->Visible()) continue;
    if (!names.empty()) names += u",";
    names += c->Name();
  }
  return names;
}
