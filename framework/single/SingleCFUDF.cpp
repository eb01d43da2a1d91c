// The user-defined header fields of the single-table window: the field
// designer's argument and answer, the placement of the fields, and the
// layout document stored for them in ADMTB when the design ends.
#include <exception>
#include <vector>

#include "framework/dialogs/InstalledLibrary.h"
#include "framework/dialogs/UDFDesignerAbi.h"
#include "framework/root/LayoutRows.h"
#include "framework/root/ZqDsn.h"
#include "framework/single/SingleCF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/MessageCodes.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::dbui::FDBEdit;
using plat::ui::Control;
using plat::ui::TabSheet;
using namespace admtb;

namespace {

using udfdesigner::kNoPickWindow;
// Stands for a field that is on no header page: UDFSelected records it for the fields not chosen,
// and BuildUDFDocument leaves out the fields that carry it.
constexpr char16_t kUDFPage[] = u"tbsUDF";

// Two digits, so 3 gives "03" and 10 gives "10", as the names edUDF01 to edUDF10 and their labels
// and buttons need.
WideString NN(int nn) { return ZeroPadInt(2, nn); }

int AsInt(const Variant& v) { return plat::StrToIntDef(plat::Trim(plat::VarToStr(v)), 0); }

// Element i of a variant array, counted from its low bound; Unassigned
// outside it or when the value is no array.
Variant Item(const Variant& v, int i) {
  // Because a value that is no array gives Unassigned, calls can be nested without checks between
  // them: an element missing on the outer level just yields Unassigned on the inner one.
  if (!v.IsArray()) return Variant();
  const int at = v.Array().LowBound(1) + i;
  return i < 0 || at > v.Array().HighBound(1) ? Variant() : v[at];
}

// A stored layout keeps positions as they would be at 96 dots per inch,
// rounded as the layout loader rounds them back, so that a layout saved and
// read back on one screen does not creep.
WideString To96(int pixels) { return plat::IntToStr(ScaleTo96(pixels)); }

// Only the text is escaped. The name goes in as it is, so it must be a valid element name.
WideString XmlTag(WideView name, WideView text) {
  return u"<" + WideString(name) + u">" + ConvertXMLEntities(text, u"1") + u"</" + WideString(name) + u">";
}

// Positions are converted to 96 dots per inch here, unlike the "left;top;width;height" text
// exchanged with the designer, which holds plain pixels in another order.
WideString Geometry(const Control& c) {
  return XmlTag(u"Top", To96(c.Top())) + XmlTag(u"Left", To96(c.Left())) + XmlTag(u"Width", To96(c.Width())) +
         XmlTag(u"Height", To96(c.Height()));
}

// The children are finished markup and must not be escaped again, or their tags would turn into
// text; only the id is escaped here.
WideString Element(WideView id, WideView children) {
  return u"<Component ID=\"" + ConvertXMLEntities(id, u"1") + u"\">" + WideString(children) + u"</Component>";
}

// A null label or one of another class gives an empty caption, so callers can pass the result of
// FindComponent directly. A data-bound label is read through its design caption, which
// SetLabelCaption writes as well.
WideString LabelCaption(const Component* label) {
  if (auto* db = dynamic_cast<const plat::dbui::DBLabel*>(label)) return db->DesignCaption();
  if (auto* plain = dynamic_cast<const plat::ui::Label*>(label)) return plain->Caption();
  return WideString();
}

void SetLabelCaption(Component* label, WideView caption) {
  if (auto* db = dynamic_cast<plat::dbui::DBLabel*>(label))
    db->SetDesignCaption(caption);
  else if (auto* plain = dynamic_cast<plat::ui::Label*>(label))
    plain->SetCaption(caption);
}

// The field an edit is bound to, looked up in its dataset, so that it is
// found before the dataset opens.
plat::data::Field* BoundField(const FDBEdit& edit) {
  plat::data::DataSource* source = edit.DataSource();
  plat::data::DataSet* set = source ? source->DataSet() : nullptr;
  return set && !edit.DataField().empty() ? set->FindField(edit.DataField()) : nullptr;
}

// The highest version of the rows of one kind, program and language in a
// company database ("" the login's), and the one that follows it today.
WideString NextVersion(TBrokers& brain, WideView database, WideView owner, WideView language) {
  // A version is the eight characters of the day followed by a four-digit counter. If the highest
  // one stored is today's with 0007, the result is today's with 0008; an older, shorter or missing
  // one starts today at 0001. Copy counts from 1, so position 9 is the first digit of the counter.
  const std::vector<Variant> rows =
      SimpleSqlRows(brain,
                    u"SELECT MAX(TB009) AS SEQ FROM " + TableOf(database) + u" WHERE TB001 = " + Literal(owner) +
                        u" AND TB002 = " + Literal(brain.ProgramID()) + u" AND TB004 = " + Literal(language),
                    u"SEQ");
  const WideString today = Today();
  const WideString last = rows.empty() ? WideString() : Column(rows.front(), 0);
  if (last.size() < 8 || last.substr(0, 8) != today) return today + u"0001";
  return today + ZeroPadInt(4, plat::StrToIntDef(plat::Copy(last, 9, 4), 0) + 1);
}

// Rows with an empty or NULL mark count as current too, which covers those InsertRow writes
// without TB011; NULL needs its own test because it equals nothing in SQL. The text starts with
// AND, so it can only follow an existing condition.
constexpr char16_t kCurrentOnly[] = u" AND (TB011 = N'N' OR TB011 = N'' OR TB011 IS NULL)";

// The current rows of the kind become earlier versions.
Statement RetireRows(TBrokers& brain, WideView database, int flag, WideView owner, WideView language,
                     bool stampModifier) {
  // Both forms set TB011 to Y, which takes the rows out of kCurrentOnly. They differ in whether
  // the user, date and time of the change are recorded. The bound values follow the order in which
  // the parameters appear in the text.
  if (stampModifier)
    return {u"UPDATE " + TableOf(database) +
                u" SET MODIFIER = :MODIFIER, MODI_DATE = :MODI_DATE, FLAG = :FLAG, MODI_TIME = :MODI_TIME, "
                u"TB011 = :TB011 WHERE TB001 = :TB001 AND TB002 = :TB002 AND TB004 = :TB004" +
                kCurrentOnly,
            {Variant(brain.UserID()), Variant(Today()), Variant(flag), Variant(NowTime()), Variant(u"Y"),
             Variant(owner), Variant(brain.ProgramID()), Variant(language)}};
  return {u"UPDATE " + TableOf(database) +
              u" SET FLAG = :FLAG, TB011 = :TB011 WHERE TB001 = :TB001 AND TB002 = :TB002 AND TB004 = :TB004" +
              kCurrentOnly,
          {Variant(flag), Variant(u"Y"), Variant(owner), Variant(brain.ProgramID()), Variant(language)}};
}

// A new current row; without TB011 when withMark is false.
Statement InsertRow(TBrokers& brain, WideView database, WideView owner, WideView language, WideView document,
                    WideView version, bool withMark) {
  // The column list, the parameter list and the bound values must stay in the same order. The
  // document is TB003 and comes before the language, TB004, although the function takes them the
  // other way round.
  WideString columns =
      u"COMPANY, CREATOR, USR_GROUP, CREATE_DATE, FLAG, CREATE_TIME, TB001, TB002, TB003, TB004, TB009";
  WideString values =
      u":COMPANY, :CREATOR, :USR_GROUP, :CREATE_DATE, :FLAG, :CREATE_TIME, :TB001, :TB002, :TB003, :TB004, :TB009";
  std::vector<Variant> bound{Variant(brain.CompanyID()),
                             Variant(brain.UserID()),
                             Variant(brain.UserGroup()),
                             Variant(Today()),
                             Variant(1),
                             Variant(NowTime()),
                             Variant(owner),
                             Variant(brain.ProgramID()),
                             Variant(document),
                             Variant(language),
                             Variant(version)};
  // The mark is appended at the end of all three lists together, which keeps them aligned. Without
  // it the column is left out of the statement altogether.
  if (withMark) {
    columns += u", TB011";
    values += u", :TB011";
    bound.emplace_back(u"N");
  }
  return {u"INSERT INTO " + TableOf(database) + u" (" + columns + u") VALUES (" + values + u")", std::move(bound)};
}

// The company's screen layout takes the document in place.
Statement OverwriteScreen(TBrokers& brain, WideView database, int flag, WideView language, WideView document) {
  // Unlike the field layout, the screen layout keeps no earlier version here: the row itself is
  // changed and TB009 stays as it was. The condition has no kCurrentOnly, so it covers each row of
  // this program and language.
  return {u"UPDATE " + TableOf(database) +
              u" SET FLAG = :FLAG, MODIFIER = :MODIFIER, MODI_DATE = :MODI_DATE, MODI_TIME = :MODI_TIME, "
              u"TB003 = :TB003 WHERE TB001 = :TB001 AND TB002 = :TB002 AND TB004 = :TB004",
          {Variant(flag), Variant(brain.UserID()), Variant(Today()), Variant(NowTime()), Variant(document),
           Variant(kPubDesign), Variant(brain.ProgramID()), Variant(language)}};
}

}  // namespace

// ---- The command --------------------------------------------------------------------------

void TfrmSingle::miUDF_MainClick(Component*) { DesignerUDFControls(); }

void TfrmSingle::dxRibbon1Click(Component* Sender) {
  TfrmBase::dxRibbon1Click(Sender);
  SetUDFMainState();
}

void TfrmSingle::SetUDFMainState() {
  // A design in progress counts as design mode whichever way it started.
  if (miUDF_Main)
    miUDF_Main->SetEnabled(miDesign && miDesign->Enabled() && !FIsDesignMode && !FDesignState && FIsSuperUser);
}

// The two data sources are passed as functions, not as values, because RunUDFDesigner calls them
// only after the window has switched to the design phase. FUDFMainMode goes in by reference and
// later makes EndDesign save the header fields instead of taking the base class's path.
void TfrmSingle::DesignerUDFControls() {
  const Variant answer = RunUDFDesigner([this] { return GetPageControlData(); },
                                        [this] { return GetUserDefineFieldData(); }, FUDFMainMode);
  try {
    if (answer.IsArray()) UDFSelected(answer);
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"DesignerUDFControls: " + plat::ExceptionMessage(e), u"D");
  }
}

// Returns the designer's answer as an array, or Unassigned when there is nothing to place, and
// callers tell the two apart with IsArray. xDesigning becomes true only once the fields have been
// collected, so an unsupported program leaves it untouched.
Variant TfrmSingle::RunUDFDesigner(const std::function<Variant()>& xPages, const std::function<Variant()>& xFields,
                                   bool& xDesigning) {
  StatusCaption = FDesignCaption;
  // The caption is rebuilt only if it does not show the design text yet.
  if (plat::Pos(FDesignCaption, Caption()) == 0) RebuildCaption();
  SetDataPhase(dpDesign);

  Variant fields;
  try {
    // An empty text instead of an array is how GetUserDefineFieldData reports that the program
    // lacks the fields; that case gets a message, an exception returns silently.
    fields = xFields();
    if (!fields.IsArray() && plat::VarToStr(fields).empty()) {
      plat::ui::ShowMessage(u"此程式不支援此功能 !");
      return Variant();
    }
  } catch (const std::exception&) {
    return Variant();
  }
  xDesigning = true;
  Variant argument = plat::VarArrayOf(
      {xPages(), fields, plat::VarArrayOf({Variant(FBrain ? FBrain->CompanyID() : WideString()), Variant(FDBName)})});
  // The designer is the installation's library, loaded for this one call;
  // without it nothing more happens.
  if (!InstalledLibraryExists(FInstallPath, udfdesigner::kLibraryFileName)) return Variant();
  plat::com::LibraryHandle library = LoadInstalledLibrary(FInstallPath, udfdesigner::kLibraryFileName);
  if (!library) {
    WriteAlertLog(GetProgramID(), u"DesignerUDFControls: the field designer library does not load", u"D");
    return Variant();
  }
  // Declared before the entry point is looked up, so the library is released on each way out from
  // here on, including the failures below.
  plat::ScopeExit unload([library] { plat::com::FreeLibrary(library); });
  auto design =
      reinterpret_cast<udfdesigner::DesignFn>(plat::com::FindProcAddress(library, udfdesigner::kDesignExport));
  if (!design) {
    WriteAlertLog(GetProgramID(), u"DesignerUDFControls: the field designer library has no UDFWasChanged", u"D");
    return Variant();
  }
  try {
    // The argument works both ways: it goes in as pages, fields and the company with its database,
    // and the designer's answer is read from the same variant afterwards.
    design(&argument);
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"DesignerUDFControls: " + plat::ExceptionMessage(e), u"D");
    return Variant();
  } catch (...) {
    WriteAlertLog(GetProgramID(), u"DesignerUDFControls: the field designer failed", u"D");
    return Variant();
  }
  return argument.IsArray() ? argument : Variant();
}

// ---- The designer's argument ------------------------------------------------------------------

Variant TfrmSingle::GetPageControlData() {
  // The array has one element per page, but the last two pages are not described and stay
  // Unassigned. With five pages, elements 0 to 2 are filled; with two or fewer, none is.
  const int count = pgHead ? pgHead->PageCount() : 0;
  std::vector<Variant> pages(static_cast<std::size_t>(count));
  for (int i = 0; i < count - 2; ++i) {
    const TabSheet* page = pgHead->Pages(i);
    // The page number sent out counts from 1; UDFSelected takes 1 off again to get the index.
    pages[static_cast<std::size_t>(i)] = plat::IntToStr(i + 1) + u"||" + page->Name() + u"||" + page->Caption();
  }
  return Variant(plat::VarArray::Of(std::move(pages)));
}

// The answer is all or nothing. All ten edits must exist and be bound to a field of their dataset;
// if one is not, the result is an empty text and RunUDFDesigner reports the function as
// unsupported.
Variant TfrmSingle::GetUserDefineFieldData() {
  bool supported = true;
  std::vector<Variant> fields;
  for (int nn = 1; nn <= 10; ++nn) {
    auto* edit = dynamic_cast<FDBEdit*>(FindComponent(u"edUDF" + NN(nn)));
    const Component* label = FindComponent(u"lblUDF" + NN(nn));
    if (!edit || !BoundField(*edit)) {
      supported = false;
      fields.push_back(plat::VarArrayOf({Variant(u""), Variant(plat::IntToStr(nn - 1)), Variant(u"lblUDF" + NN(nn)),
                                         Variant(0), Variant(0), Variant(u"0;0;0;0"), Variant(kNoPickWindow)}));
      continue;
    }
    // Sixteen elements are reserved, but only 0 to 6 are filled; the rest stay Unassigned.
    std::vector<Variant> entry(16);
    // Only an edit placed directly on a tab sheet counts as being on a page. Any other parent
    // gives the -1 entry, which names the page for unplaced fields.
    if (auto* page = dynamic_cast<const TabSheet*>(edit->Parent()))
      entry[0] = plat::IntToStr(page->PageIndex() + 1) + u"||" + page->Name() + u"||" + page->Caption() + u"||" +
                 (edit->Visible() ? u"Y" : u"N");
    else
      entry[0] = WideString(u"-1||tbsUDF||User Defined||N");
    entry[1] = plat::IntToStr(edit->TabOrder());
    if (dynamic_cast<const plat::dbui::DBLabel*>(label))
      entry[2] = LabelCaption(label);
    else
      entry[2] = label ? label->Name() : u"lblUDF" + NN(nn);
    // The tag is the four-digit number UDFSelected writes: the third digit stands for mandatory,
    // the fourth for disabled. 1110 therefore gives 1 and 0 here. A tag of another length was not
    // written that way and gives 0 for both.
    const WideString tag = plat::IntToStr(edit->Tag());
    const bool fourDigits = tag.size() == 4;
    entry[3] = fourDigits && tag[2] == u'1' ? 1 : 0;
    entry[4] = fourDigits && tag[3] == u'1' ? 1 : 0;
    // Left, top, width and height, in the order in which UDFSelected reads them back.
    entry[5] = plat::IntToStr(edit->Left()) + u";" + plat::IntToStr(edit->Top()) + u";" +
               plat::IntToStr(edit->Width()) + u";" + plat::IntToStr(edit->Height());
    entry[6] = edit->OpenWin();
    fields.emplace_back(plat::VarArray::Of(std::move(entry)));
  }
  if (!supported) return Variant(u"");
  return Variant(plat::VarArray::Of(std::move(fields)));
}

// ---- The designer's answer --------------------------------------------------------------------

void TfrmSingle::UDFSelected(const Variant& xValue) {
  if (!pgHead) return;
  // Stays -1 if no field is used; otherwise it keeps the page of the first used field, which
  // DoMyDesign receives as its start.
  int startPage = -1;
  // Elements 0 to 9 belong to fields 01 to 10; the eleventh is never filled.
  std::vector<Variant> placement(11);
  try {
    for (int i = 0; i < 10; ++i) {
      const WideString nn = NN(i + 1);
      const Variant field = Item(xValue, i);
      // An unused field gets only the page name that marks it as unplaced. Its controls are not
      // touched.
      if (!Item(field, 0).ToBool()) {
        std::vector<Variant> unused(7);
        unused[0] = WideString(kUDFPage);
        placement[static_cast<std::size_t>(i)] = Variant(plat::VarArray::Of(std::move(unused)));
        continue;
      }
      const Variant settings = Item(field, 1);
      const int index = AsInt(Item(settings, 0)) - 1;
      TabSheet* page = pgHead->Pages(index);
      if (startPage < 0) startPage = index;
      std::vector<Variant> entry;
      for (int k = 0; k <= 6; ++k) entry.push_back(Item(settings, k));
      // The page number is replaced by the page's name, because the layout document refers to the
      // parent by name.
      entry[0] = page->Name();
      // Recorded before the controls are moved, so an error while moving them still leaves this
      // field's choice in the placement.
      placement[static_cast<std::size_t>(i)] = Variant(plat::VarArray::Of(std::move(entry)));

      const WideString caption = plat::VarToStr(Item(settings, 2));
      const bool mandatory = plat::VarToStr(Item(settings, 3)) == u"Y";
      const bool disabled = plat::VarToStr(Item(settings, 4)) == u"Y";
      const WideString bounds = plat::VarToStr(Item(settings, 5));
      const int left = plat::StrToIntDef(GetToken(bounds, u";", 1), 0);
      const int top = plat::StrToIntDef(GetToken(bounds, u";", 2), 0);
      const int width = plat::StrToIntDef(GetToken(bounds, u";", 3), 0);
      const int height = plat::StrToIntDef(GetToken(bounds, u";", 4), 0);
      const WideString openWin = plat::VarToStr(Item(settings, 6));
      // Both an empty setting and the designer's explicit marker mean no pick window, and then the
      // button stays hidden.
      const bool picks = !openWin.empty() && openWin != kNoPickWindow;

      if (auto* edit = dynamic_cast<FDBEdit*>(FindComponent(u"edUDF" + nn))) {
        edit->SetVisible(true);
        edit->SetParent(page);
        edit->SetTabOrder(AsInt(Item(settings, 1)));
        if (mandatory) edit->SetColor(c_RequiredFieldColor);
        if (disabled) edit->SetEnabled(false);
        // The leading "11" keeps the number at four digits even when both flags are off: a plain
        // field gets 1100, a mandatory one 1110, a disabled one 1101. GetUserDefineFieldData
        // relies on that length.
        edit->SetTag(plat::StrToIntDef(WideString(u"11") + (mandatory ? u"1" : u"0") + (disabled ? u"1" : u"0"), 0));
        edit->SetBounds(left, top, width, height);
        edit->SetOpenWin(openWin);
      }
      if (auto* label = dynamic_cast<Control*>(FindComponent(u"lblUDF" + nn))) {
        label->SetVisible(true);
        label->SetParent(page);
        SetLabelCaption(label, caption);
        // The label is set 31 pixels to the left of the edit and on the same top: an edit at 200
        // puts it at 169.
        label->SetLeft(left - 31);
        label->SetTop(top);
      }
      if (auto* button = dynamic_cast<Control*>(FindComponent(u"btnUDF" + nn))) {
        button->SetVisible(picks);
        button->SetParent(page);
        button->SetHint(caption + u"開窗");
        // One pixel of space after the edit: left 200 and width 100 put the button at 301.
        button->SetLeft(left + width + 1);
        button->SetTop(top);
      }
    }
  } catch (const std::exception& e) {
    // The fields placed so far stay placed; the design starts all the same.
    WriteAlertLog(GetProgramID(), u"UDFSelected: " + plat::ExceptionMessage(e), u"D");
  }
  // Stored before the design starts, and the copy is taken over only after DoMyDesign has run.
  FMainUDFField = Variant(plat::VarArray::Of(std::move(placement)));
  DoMyDesign(startPage);
  FUDFDesignCopy = FMyFormStyle;
}

// ---- The end of the design ----------------------------------------------------------------------

void TfrmSingle::EndDesign() {
  if (!FUDFMainMode) {
    TfrmBase::EndDesign();
  } else {
    // The clean-up belongs to this block, so it also runs when SaveUDFDesign returns early or
    // throws. It must not come sooner: the save still reads FProp and the designer's copy.
    // FDesignState is cleared before the caption is rebuilt.
    plat::ScopeExit finish([this] {
      if (FProp) FProp->Free();
      FProp = nullptr;
      FDesignState = false;
      FUDFDesignCopy = nullptr;
      RebuildCaption();
    });
    SaveUDFDesign(u"MainField");
  }
  FUDFMainMode = false;
  FIsDesignMode = false;
}

// Assembles the document from front to back: an opening or the kept part of the stored layout, the
// header fields from the designer's copy, the visible body fields, and the end marker. Without a
// copy no header fields are written from controls, which is why the stored ones are kept when only
// the body was designed.
WideString TfrmSingle::BuildUDFDocument(WideView xKind, WideView xStored) {
  TfrmRadical* copy = FUDFDesignCopy.Get();
  WideString document;
  if (!copy && xKind == u"BodyField" && !xStored.empty()) {
    // The stored header part stays as it was.
    const std::size_t body = xStored.find(u"<Component ID=\"cdsBody1UDF");
    // Cutting at the first body element removes everything from there on, and the loop at the end
    // writes it anew. This works only as long as the body fields are the last elements of the
    // document.
    if (body != WideView::npos) {
      document = WideString(xStored.substr(0, body));
    } else {
      document = WideString(xStored);
      // With no body part to cut at, the end marker is taken off, since the return appends one
      // again and the document would otherwise end twice.
      if (const std::size_t end = document.find(admtb::kUDFDocumentEnd); end != WideString::npos)
        document.erase(end, WideView(admtb::kUDFDocumentEnd).size());
    }
  } else {
    document = WideString(admtb::kUDFDocumentStart) + Element(Name(), XmlTag(u"Visible", u"-1"));
  }

  if (copy) {
    for (int nn = 1; nn <= 10; ++nn) {
      auto* edit = dynamic_cast<FDBEdit*>(copy->FindComponent(u"edUDF" + NN(nn)));
      if (!edit) continue;
      const Component* label = copy->FindComponent(u"lblUDF" + NN(nn));
      WideString page = edit->Parent() ? edit->Parent()->Name() : WideString();
      WideString openWin = edit->OpenWin();
      WideString caption = LabelCaption(label);
      const Variant placed = Item(FMainUDFField, nn - 1);
      // For a field placed through the designer, the page, pick window and caption come from its
      // answer. Position, size and the visibility of edit and label still come from the copy,
      // which holds what was changed on the design screen.
      if (placed.IsArray() && plat::VarToStr(Item(placed, 0)) != kUDFPage) {
        page = plat::VarToStr(Item(placed, 0));
        openWin = plat::VarToStr(Item(placed, 6));
        caption = plat::VarToStr(Item(placed, 2));
      }
      // An unplaced field gets no elements at all, neither for its edit nor for its label or
      // button.
      if (page == kUDFPage) continue;

      // A visible edit is written as -1, while a visible label or button is written as 1.
      WideString children =
          XmlTag(u"Parent", page) + Geometry(*edit) + XmlTag(u"Visible", edit->Visible() ? u"-1" : u"0");
      if (!openWin.empty()) children += XmlTag(u"OpenWin", openWin);
      document += Element(u"edUDF" + NN(nn), children);
      if (auto* l = dynamic_cast<const Control*>(label))
        document += Element(u"lblUDF" + NN(nn), XmlTag(u"Parent", page) + XmlTag(u"Caption", caption) + Geometry(*l) +
                                                    XmlTag(u"Visible", l->Visible() ? u"1" : u"0"));
      if (auto* button = dynamic_cast<const Control*>(copy->FindComponent(u"btnUDF" + NN(nn))))
        document += Element(u"btnUDF" + NN(nn), XmlTag(u"Parent", page) + Geometry(*button) +
                                                    XmlTag(u"Visible", openWin.empty() ? u"0" : u"1"));
    }
  }

  auto* body = FDM ? dynamic_cast<plat::data::DataSet*>(FDM->FindComponent(u"cdsBody1")) : nullptr;
  if (body) {
    // The pick settings of the body's fields are the captions of the first
    // buttons of their grid columns; a hidden button means no pick window.
    std::vector<std::pair<WideString, WideString>> picks;
    // A window without this grid view leaves picks empty; the body fields are then written without
    // a pick window.
    if (auto* view = dynamic_cast<plat::dbui::TableView*>(FindComponent(u"gdBody1DBBTV"))) {
      for (int i = 0; i < view->ColumnCount(); ++i) {
        plat::dbui::GridColumn* column = view->Columns(i);
        const WideString name = column->DataBinding() ? column->DataBinding()->FieldName() : WideString();
        auto* props = dynamic_cast<plat::dbui::ButtonEditProperties*>(column->Properties());
        // The tests run from cheap to dependent: the properties must be known to exist before
        // their buttons are counted, and a button must exist before it is read.
        if (!name.starts_with(u"UDF") || !props || props->ButtonCount() == 0 || !props->Buttons(0)->Visible()) continue;
        const WideString setting = props->Buttons(0)->Caption();
        if (setting.empty()) continue;
        // If a field appears in several columns, the first one with a setting wins.
        bool known = false;
        for (const auto& p : picks) known = known || p.first == name;
        if (!known) picks.emplace_back(name, setting);
      }
    }
    for (int nn = 1; nn <= 10; ++nn) {
      const WideString name = u"UDF" + NN(nn);
      plat::data::Field* field = body->FindField(name);
      // Body fields that are hidden or absent from the dataset are left out of the document.
      if (!field || !field->Visible()) continue;
      WideString children = XmlTag(u"DisplayLabel", field->DisplayLabel()) + XmlTag(u"DisplayWidth", u"80");
      for (const auto& p : picks)
        if (p.first == name) children += XmlTag(u"OpenWin", p.second);
      // Gives ids such as cdsBody1UDF03. The search for the stored body part above looks for this
      // prefix, so the two have to change together.
      document += Element(u"cdsBody1" + name, children);
    }
  }
  return document + admtb::kUDFDocumentEnd;
}

// Runs in four stages: build the document and stop if nothing changed, ask for the scope, collect
// the statements along with the user's consent, and run them in one call. Nothing is written
// before the last stage, so refusing a question costs no stored data.
void TfrmSingle::SaveUDFDesign(WideView xKind) {
  if (!FBrain) return;
  TBrokers& brain = *FBrain;
  const WideString program = brain.ProgramID();
  const bool main = xKind == u"MainField";
  const bool cht = FLanguage == u"CHT";
  const plat::ui::MsgDlgButtons ok{plat::ui::mbOK};
  const plat::ui::MsgDlgButtons yesNo{plat::ui::mbYes, plat::ui::mbNo};

  WideString stored;
  Variant row;
  try {
    if (LayoutRow(brain, kUDFDesign, program, kUDFLanguage, row)) stored = Column(row, 3);
  } catch (const std::exception&) {
    // A layout that cannot be read is treated as not stored, so the new document differs from it
    // and the save goes on.
    stored.clear();
  }
  // The layout is read from the designer's copy before any dialog runs: the
  // copy goes once the messages are handled.
  const WideString document = BuildUDFDocument(xKind, stored);
  // Where the window stays open the design is over all the same: the window
  // the design hid comes back, browsing.
  auto stayOpen = [this] {
    SetDataPhase(dpBrowse);
    if (!Visible()) Show();
  };
  // An unchanged layout asks nothing and writes nothing; the window simply returns to browsing.
  if (document == stored) {
    stayOpen();
    return;
  }

  WideString scope;
  {
    auto* dialog = plat::Create<TZqNForm>(this);
    plat::ScopeExit freeDialog([this, dialog] {
      dialog->Free();
      FDesignState = false;
      // The copy is fetched again when the guard runs, not kept from before, because it may have
      // gone while the dialog was open.
      if (TfrmRadical* copy = FUDFDesignCopy.Get()) copy->FDesignState = false;
    });
    const WideString title = main                    ? ClassMessage(u"I00073", u"儲存自定單頭欄位設定")
                             : xKind == u"BodyField" ? ClassMessage(u"I00074", u"儲存自定單身欄位設定")
                                                     : ClassMessage(u"I00002", u"儲存設定");
    if (dialog->ShowZqN(FIsSuperUser ? u"S" : u"C", title, u"U", u"")) scope = dialog->ZqNCheckS;
  }
  // Scope 1 stores in the login's own database, 2 in the company databases. A cancelled dialog
  // leaves the text empty and ends here as well: the user is told, and the window closes.
  if (scope != u"1" && scope != u"2") {
    ZqCodeMessageDlg(ClassMessage(u"I00077", u"使用者取消自定欄位功能，請重新載入程式!!"), plat::ui::mtInformation, ok);
    PostCloseRequest();
    return;
  }

  const WideString overwrite = ClassMessage(u"I00004", u"公司設定已存在，是否覆蓋?");
  // Only collected here and run together at the end, in this order.
  std::vector<Statement> statements;
  WideString done;
  if (scope == u"1") {
    bool save = true;
    Variant current;
    if (LayoutRow(brain, kUDFDesign, program, kUDFLanguage, current)) {
      const WideString prefix = cht ? WideString(u"自定欄位-") : WideString(u"UserDefinedFields-");
      if (ZqCodeMessageDlg(prefix + overwrite, plat::ui::mtInformation, yesNo) == plat::ui::mrYes)
        statements.push_back(
            RetireRows(brain, u"", NextFlag(Item(current, 0)), kUDFDesign, kUDFLanguage, /*stampModifier=*/true));
      else
        save = false;
    }
    // Must come after RetireRows in the list. The new row carries N and would match kCurrentOnly,
    // so retiring afterwards would turn it into an earlier version at once.
    if (save) statements.push_back(InsertRow(brain, u"", kUDFDesign, kUDFLanguage, document, GetADMTBSEQ(), true));
    done = ClassMessage(u"I00076", u"自定欄位設定值已存入，請重新啟動程式載入畫面!");
    // The screen layout is stored along with the header fields only, and only if the user did not
    // refuse to overwrite the field layout.
    if (main && save) {
      Variant screen;
      if (LayoutRow(brain, kPubDesign, program, FLanguage, screen) && screen.IsArray()) {
        const WideString prefix = cht ? WideString(u"自定畫面-") : ClassMessage(u"I00068", u"自定畫面") + u"-";
        if (ZqCodeMessageDlg(prefix + overwrite, plat::ui::mtInformation, yesNo) == plat::ui::mrYes)
          statements.push_back(OverwriteScreen(brain, u"", NextFlag(Item(screen, 0)), FLanguage,
                                               FProp ? FProp->GetOverText() : GetXML()));
        done = ClassMessage(u"I00005", u"自定畫面及欄位設定值已覆蓋，請重新啟動程式載入畫面!");
      } else {
        // No screen row exists yet, so the version can start at 0001 without a look at the table.
        // The row is written without TB011, which still counts as current.
        statements.push_back(InsertRow(brain, u"", kPubDesign, FLanguage, document, Today() + u"0001", false));
        done = ClassMessage(u"I00075", u"自定畫面及自定欄位設定值已存入，請重新啟動程式載入畫面!");
      }
    }
  } else {
    const std::vector<Company> companies = ServerCompanies(brain);
    const WideString ask = cht ? WideString(u"當公司設定已存在會進行覆蓋，是否繼續?")
                               : u" " + ClassMessage(u"I00004", u"當公司設定已存在會進行覆蓋，是否繼續");
    // Here one question covers all companies, in place of one per existing layout; declining
    // returns to browsing with nothing written.
    if (ZqCodeMessageDlg(ask, plat::ui::mtInformation, yesNo) != plat::ui::mrYes) {
      stayOpen();
      return;
    }
    // A database name becomes part of a statement only when the company
    // table names it as a plain name; every company is written in one
    // request, so that all of them or none take the layout.
    const WideString screenDocument = main ? GetXML() : WideString();
    for (const Company& c : companies) {
      const Company* found = WritableCompany(companies, c.database, program, u"SaveUDFDesign");
      if (!found) continue;
      const WideString& db = found->database;
      // Each company database has its own counter, so the version is read per database. The read
      // sees the stored state only, as none of the collected statements has run yet.
      const WideString version = NextVersion(brain, db, kUDFDesign, kUDFLanguage);
      const std::vector<Variant> fieldRows = CompanyRows(brain, db, kUDFDesign, program, kUDFLanguage);
      if (!fieldRows.empty())
        statements.push_back(RetireRows(brain, db, NextFlag(Column(fieldRows.front(), 0)), kUDFDesign, kUDFLanguage,
                                        /*stampModifier=*/false));
      statements.push_back(InsertRow(brain, db, kUDFDesign, kUDFLanguage, document, version, true));
      // A body design stores just the field layout; the screen layout belongs to the header
      // design.
      if (!main) continue;
      const WideString screenVersion = NextVersion(brain, db, kPubDesign, FLanguage);
      const std::vector<Variant> screenRows = CompanyRows(brain, db, kPubDesign, program, FLanguage);
      if (!screenRows.empty())
        statements.push_back(
            OverwriteScreen(brain, db, NextFlag(Column(screenRows.front(), 0)), FLanguage, screenDocument));
      else
        statements.push_back(InsertRow(brain, db, kPubDesign, FLanguage, screenDocument, screenVersion, true));
    }
    done = ClassMessage(u"I00075", u"自定畫面及自定欄位設定值已存入，請重新啟動程式載入畫面!");
  }

  try {
    // With scope 1 an empty list is legitimate, as the user may have declined to overwrite. With
    // scope 2 it means that no company passed WritableCompany; throwing leads into the same
    // refusal message as a failed write.
    if (scope == u"2" && statements.empty()) throw plat::Exception(u"No company database to store the layout in");
    if (!statements.empty()) RunStatements(brain, statements);
  } catch (const std::exception& e) {
    // Nothing was stored: saying so, and keeping the window, lets the user
    // try again instead of believing the layout kept.
    WriteAlertLog(program, u"SaveUDFDesign: " + plat::ExceptionMessage(e), u"D");
    brain.ZqMessage(c_sUDFLayoutRefusedKind, c_sUDFLayoutRefusedCode);
    stayOpen();
    return;
  }
  ZqCodeMessageDlg(done, plat::ui::mtInformation, ok);
  // The window closes after the message, because the stored layout is picked up when the program
  // is started again.
  PostCloseRequest();
}
