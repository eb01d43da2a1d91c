/*
 * Adds, edits or deletes a user's tab page, whose stored form is the list of columns it hides.
 * ShowUserPage sends kinds 0 and 1 to EditPage, where Prepare fills the check list from the
 * owner's grid, the dialog runs, and the unticked items become the page's entry in the page list.
 * While the dialog is open, a snapshot of the ticks lets it notice which one was just removed and
 * put back those of required fields. Deleting needs no dialog and works on the active tab.
 */
#include "framework/dialogs/UserPageCF.h"

#include "framework/root/ZqDialogOwner.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/ListViews.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::WideString;
using plat::WideView;

PLAT_DEFINE_CLASS(TfrmPage, TfrmZqDialog);

namespace {

// The window's own page keeps its caption; a user page of that name could
// not be told from it.
constexpr char16_t kDefaultPage[] = u"QxrPage";

// An item is "FIELD-Caption".
WideString ItemField(WideView item) { return GetToken(item, u"-", 1); }
// Cuts at the first dash, so a caption with dashes of its own stays whole: "F1-Item-No" gives
// "Item-No".
WideString ItemCaption(WideView item) {
  const std::size_t dash = item.find(u'-');
  return dash == WideView::npos ? WideString() : WideString(item.substr(dash + 1));
}

// An empty part counts as not contained, although find would report it at position 0.
bool Contains(WideView text, WideView part) { return !part.empty() && text.find(part) != WideView::npos; }

// The comma list after ":" of the first "CDSBODY1:..." entry.
WideString RequiredBodyFields(WideView requiredFields) {
  // For "HEAD:F1;CDSBODY1:F2,F3" the result is "F2,F3". The dataset name is matched in any case;
  // an entry without a colon, or no such entry, gives an empty text.
  const int count = GetTokenCount(requiredFields, u";");
  for (int i = 1; i <= count; ++i) {
    const WideString entry = GetToken(requiredFields, u";", i);
    if (plat::UpperCase(GetToken(entry, u":", 1)) == u"CDSBODY1") {
      const std::size_t colon = entry.find(u':');
      return colon == WideString::npos ? WideString() : entry.substr(colon + 1);
    }
  }
  return {};
}

}  // namespace

// ---- The dialog ----------------------------------------------------------------------

void TfrmPage::RememberChecks() {
  // The snapshot must be retaken after every change of the ticks made by code, or
  // CheckFieldListCheck compares against stale ones.
  FChecks.assign(static_cast<std::size_t>(CheckFieldList->Count()), false);
  for (int i = 0; i < CheckFieldList->Count(); ++i) FChecks[static_cast<std::size_t>(i)] = CheckFieldList->Checked(i);
}

void TfrmPage::BitBtn3Click(Component* Sender) {
  for (int i = 0; i < CheckFieldList->Count(); ++i) CheckFieldList->SetChecked(i, true);
  RememberChecks();
}

// The anchor column stays, so that a page never ends up without columns.
void TfrmPage::BitBtn4Click(Component* Sender) {
  for (int i = 0; i < CheckFieldList->Count(); ++i) CheckFieldList->SetChecked(i, false);
  for (int i = 0; i < CheckFieldList->Count(); ++i)
    if (!AnchorField.empty() && ItemField(CheckFieldList->Items()[static_cast<std::size_t>(i)]) == AnchorField)
      CheckFieldList->SetChecked(i, true);
  RememberChecks();
}

// A required body field would be left out of the page, where nobody could
// fill it in.
void TfrmPage::CheckFieldListCheck(Component* Sender) {
  // The event does not say which item changed, so all are compared with the snapshot. Only an item
  // ticked there and unticked now can be refused; it is reported by its caption and ticked again.
  for (int i = 0; i < CheckFieldList->Count(); ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    const bool was = at < FChecks.size() && FChecks[at];
    if (CheckFieldList->Checked(i) || !was || RequiredBodyFields.empty()) continue;
    const WideString& item = CheckFieldList->Items()[at];
    if (!Contains(RequiredBodyFields, ItemField(item))) continue;
    if (Brain) Brain->ZqMessage(u"E", u"000003", {ItemCaption(item)}, 950);
    CheckFieldList->SetChecked(i, true);
  }
  RememberChecks();
}

void TfrmPage::FormCloseQuery(Component* Sender, bool& CanClose) {
  // The name matters just for OK; any other way of closing passes unchecked.
  if (GetModalResult() != plat::ui::mrOk) return;
  const WideString name = plat::Trim(edit1->Text());
  if (name.empty() || edit1->Text() == kDefaultPage) CanClose = false;
}

// ---- The entry operation ---------------------------------------------------------------

namespace {

// The offered columns, the anchor field, and the name and ticks of the
// page worked on.
void Prepare(TfrmPage& dlg, plat::ui::Form& owner, std::uint8_t kind, plat::ui::PageControl* pageControl,
             WideView hiddenFields, const plat::StringList& pageList) {
  // Without this view in the owner the list stays empty and there is no anchor.
  if (auto* view = dynamic_cast<plat::dbui::TableView*>(owner.FindComponent(u"gdBody1DBBTV"))) {
    for (int i = 0; i < view->ColumnCount(); ++i) {
      plat::dbui::GridColumn* column = view->Columns(i);
      const WideString field = column->DataBinding() ? column->DataBinding()->FieldName() : WideString();
      // The anchor is taken before the hidden-field test, so it may be a field that the list does
      // not offer.
      if (dlg.AnchorField.empty() && column->Position() && column->Position()->BandIndex() == 0)
        dlg.AnchorField = field;
      if (!Contains(hiddenFields, field + u";")) dlg.CheckFieldList->AddItem(field + u"-" + column->Caption());
    }
  }
  // A new page gets the first free name from NewPage0 to NewPage99 and all columns ticked. With
  // NewPage0 and NewPage1 in the list it becomes NewPage2; if all hundred are taken, plain
  // "NewPage" is proposed.
  if (kind == 0) {
    WideString name = u"NewPage";
    for (int i = 0; i <= 99; ++i) {
      const WideString candidate = u"NewPage" + plat::IntToStr(i);
      if (pageList.IndexOfName(candidate) < 0) {
        name = candidate;
        break;
      }
    }
    dlg.edit1->SetText(name);
    for (int i = 0; i < dlg.CheckFieldList->Count(); ++i) dlg.CheckFieldList->SetChecked(i, true);
  } else {
    const WideString caption =
        pageControl && pageControl->ActivePage() ? pageControl->ActivePage()->Caption() : WideString();
    dlg.edit1->SetText(caption);
    // The entry lists what is hidden, so the ticks are its inverse. The single blank of a page
    // that hides nothing matches no field and ticks everything.
    const WideString hidden = pageList.Value(caption);
    for (int i = 0; i < dlg.CheckFieldList->Count(); ++i)
      dlg.CheckFieldList->SetChecked(
          i, !Contains(hidden, ItemField(dlg.CheckFieldList->Items()[static_cast<std::size_t>(i)])));
  }
  dlg.RememberChecks();
}

bool EditPage(plat::ui::Form* owner, std::uint8_t kind, plat::ui::PageControl* pageControl, WideView requiredFields,
              WideView hiddenFields, plat::StringList& pageList) {
  plat::Owned<TfrmPage> dlg(plat::Create<TfrmPage>(owner));
  dlg->RequiredBodyFields = RequiredBodyFields(requiredFields);
  Prepare(*dlg, *owner, kind, pageControl, hiddenFields, pageList);
  // The name is the entry's key in the page list, so it is fixed while an existing page is edited.
  if (kind == 1) {
    dlg->edit1->SetEnabled(false);
    dlg->edit1->SetColor(plat::ui::clBtnFace);
  }
  // Cancelling also answers true, with list and tab untouched, so the result does not tell OK from
  // Cancel.
  if (dlg->ShowModal() != plat::ui::mrOk) return true;
  // Unticking F2 and F5 gives "F2;F5;".
  WideString hidden;
  for (int i = 0; i < dlg->CheckFieldList->Count(); ++i)
    if (!dlg->CheckFieldList->Checked(i))
      hidden += ItemField(dlg->CheckFieldList->Items()[static_cast<std::size_t>(i)]) + u";";
  if (dlg->AnchorField.empty() && hidden.empty()) return true;
  const WideString name = dlg->edit1->Text();
  if (pageControl && pageControl->ActivePage()) pageControl->ActivePage()->SetCaption(name);
  pageList.SetValue(name, hidden.empty() ? WideString(u" ") : hidden);
  return true;
}

void DeletePage(plat::ui::PageControl* pageControl, plat::StringList& pageList) {
  plat::ui::TabSheet* page = pageControl ? pageControl->ActivePage() : nullptr;
  if (!page) return;
  // A tab whose caption has no entry in the list is left in place. The entry is looked up and
  // removed first, because the caption is gone once the page is freed.
  const int line = pageList.IndexOfName(page->Caption());
  if (line < 0) return;
  pageList.Delete(static_cast<std::size_t>(line));
  page->Free();
  pageControl->SetActivePageIndex(0);
}

}  // namespace

bool ShowUserPage(plat::ui::Form* owner, std::uint8_t kind, plat::ui::PageControl* pageControl, WideView requiredFields,
                  WideView hiddenFields, plat::StringList& pageList) {
  // Exceptions end here as an alert log line and a false result. The program ID is left empty when
  // the owner is no TZqDialogOwner or has no Brain. A null owner gives false for kinds 0 and 1,
  // while deleting does not use the owner.
  try {
    if (kind == 0 || kind == 1)
      return owner && EditPage(owner, kind, pageControl, requiredFields, hiddenFields, pageList);
    if (kind == 2) DeletePage(pageControl, pageList);
  } catch (const std::exception& e) {
    auto* window = dynamic_cast<TZqDialogOwner*>(owner);
    const WideString program = window && window->Brain() ? window->Brain()->ProgramID() : WideString();
    WriteAlertLog(program, u"UserPageCF.ShowUserPage: " + plat::ExceptionMessage(e), u"D");
  }
  return false;
}
