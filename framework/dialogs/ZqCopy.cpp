/*
 * Drives the two-page copy wizard over up to eight key positions, whose controls are found by name
 * and take part only while visible. ShowCopyForm binds them to the caller's dataset and shows the
 * wizard modally. The first OK press collects the source keys, lets the owner fetch the document
 * into MainRecord, BodyRecords and ExtraCubic, and turns to the destination page. The next press
 * closes the wizard once the destination keys pass, and the fetched values go back to the caller.
 * Pick windows belong to the owner too, and their answers are written into the wizard's controls
 * by name.
 */
#include "framework/dialogs/ZqCopy.h"

#include "framework/dialogs/ZqCopyOwner.h"
#include "framework/root/ZqDialogOwner.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::Word;

const plat::ClassInfo& TfrmCopy::StaticClass() {
  static const plat::ClassInfo& info = plat::ClassBuilder<TfrmCopy>(u"TfrmCopy", TZqForm::StaticClass())
                                           .Message(WM_OPENF2WINDOW, &TfrmCopy::WMOpenF2Window)
                                           .Register();
  return info;
}

// ---- Key positions ---------------------------------------------------------------------

template <class T>
T* TfrmCopy::Position(const char16_t* prefix, int i) const {
  // Position 3 with the prefix edSource finds the component edSource3. The result is nullptr
  // outside 1 to 8, for a missing name and for a component of another class, so a renamed control
  // in the form breaks the lookup without a compile error.
  if (i < 1 || i > kKeyPositions) return nullptr;
  return dynamic_cast<T*>(FindComponent(WideString(prefix) + plat::IntToStr(i)));
}

plat::ui::Label* TfrmCopy::lblSource(int i) const { return Position<plat::ui::Label>(u"lblSource", i); }
plat::ui::Edit* TfrmCopy::edSource(int i) const { return Position<plat::ui::Edit>(u"edSource", i); }
plat::dbui::F2Button* TfrmCopy::btnSource(int i) const { return Position<plat::dbui::F2Button>(u"btnSource", i); }
plat::ui::Label* TfrmCopy::lblDest(int i) const { return Position<plat::ui::Label>(u"lblDest", i); }
plat::dbui::DBTextEdit* TfrmCopy::edDest(int i) const { return Position<plat::dbui::DBTextEdit>(u"edDest", i); }
plat::dbui::F2Button* TfrmCopy::btnDest(int i) const { return Position<plat::dbui::F2Button>(u"btnDest", i); }

TZqCopyOwner* TfrmCopy::CopyOwner() const { return dynamic_cast<TZqCopyOwner*>(Owner()); }

// ---- Start-up ----------------------------------------------------------------------------

void TfrmCopy::FormCreate(Component* Sender) {
  FZqClass = zqUcClasses;
  TZqForm::FormCreate(Sender);
  FZqClass = zqLIBs;
  TransInheritedClass();
  // BBOKClick decides by the active page what a press means, so the wizard has to start on the
  // source page.
  pgcCopy->SetActivePage(tbsSource);
  if (Owner() && Owner()->AsForm()) SetCaption(Owner()->AsForm()->Caption());
}

namespace {

// The pick buttons among the controls of a container that serve a
// data-aware edit of the field.
bool HasPickButtonFor(const plat::ui::WinControl* container, WideView fieldName) {
  if (!container) return false;
  for (plat::ui::Control* c : container->ControlList()) {
    auto* button = dynamic_cast<plat::dbui::F2Button*>(c);
    if (!button || !button->Visible()) continue;
    // The button is matched through the edit it serves, by that edit's field name without regard
    // to case; a hidden button does not count.
    auto* bound = dynamic_cast<plat::dbui::FieldBinding*>(button->F2Control());
    if (bound && plat::SameText(bound->DataField(), fieldName)) return true;
  }
  return false;
}

}  // namespace

bool TfrmCopy::OwnerHasPickButton(WideView fieldName) const {
  const Component* owner = Owner();
  if (!owner) return false;
  try {
    // The header panel is searched first, then only the first page of the header's page control.
    if (HasPickButtonFor(dynamic_cast<plat::ui::WinControl*>(owner->FindComponent(u"pnlHead")), fieldName)) return true;
    auto* pages = dynamic_cast<plat::ui::PageControl*>(owner->FindComponent(u"pgHead"));
    return pages && pages->PageCount() > 0 && HasPickButtonFor(pages->Pages(0), fieldName);
  } catch (const std::exception&) {
    // A window laid out otherwise simply has no pick button to offer.
    return false;
  }
}

void TfrmCopy::SetKeyFieldsVisible(plat::data::DataSet* xDataSet, plat::data::DataSource* xDataSource,
                                   WideView xKeyFields) {
  FKeyDataSet = xDataSet;
  // Names past the eighth have no position to show them in.
  const int count = std::min(GetTokenCount(xKeyFields, u","), kKeyPositions);
  for (int i = 1; i <= count; ++i) {
    const WideString name = GetToken(xKeyFields, u",", i);
    plat::data::Field* field = xDataSet ? xDataSet->FindField(name) : nullptr;
    // An unknown field name ends the set-up after the message: the positions before it stay shown,
    // and those from it on are not set up.
    if (!field) {
      plat::ui::MessageDlg(u"Error happend in ZqCopy", plat::ui::mtError, plat::ui::MsgDlgButtons{plat::ui::mbOK});
      return;
    }
    lblSource(i)->SetCaption(field->DisplayLabel());
    lblDest(i)->SetCaption(field->DisplayLabel());
    // The source is a plain text copy taken now, while the destination edit is bound to the field
    // itself. That is why the source page keeps the old key after the owner has started a new
    // document in the same dataset.
    edSource(i)->SetText(field->AsString());
    edDest(i)->SetDataSource(xDataSource);
    edDest(i)->SetDataField(field->FieldName());
    // Visibility also marks the position as in use: both Assemble methods skip hidden edits.
    for (plat::ui::Control* c :
         std::initializer_list<plat::ui::Control*>{lblSource(i), edSource(i), lblDest(i), edDest(i)})
      c->SetVisible(true);
    if (OwnerHasPickButton(field->FieldName())) {
      btnDest(i)->SetVisible(true);
      btnSource(i)->SetVisible(true);
    }
  }
}

// ---- Steps -------------------------------------------------------------------------------

void TfrmCopy::EmptyKeyMessage(int i) {
  WideString text = lblDest(i)->Caption();
  if (FLanguage != u"CHT")
    text += u" Can't be empty !";
  else
    text += ZqConverter ? plat::VarToStr(ZqConverter->ConvertUIString(WideString(u" 不可空白 !")))
                        : WideString(u" 不可空白 !");
  ZqCodeMessageDlg(text, plat::ui::mtError, plat::ui::MsgDlgButtons{plat::ui::mbOK});
}

namespace {

// Appends a value and keeps one unassigned element at the end.
void Append(Variant& values, const Variant& value) {
  // The array starts as one unassigned element with bounds 0 to 0. Appending A and then B gives A,
  // B and an unassigned element, with bounds 0 to 2; the owner's DoGetSource expects that extra
  // element.
  const int at = plat::VarArrayHighBound(values, 1);
  values[at] = value;
  plat::VarArrayRedim(values, at + 1);
}

}  // namespace

Variant TfrmCopy::AssembleSourceValues() {
  SourceValues = plat::VarArrayCreate({{0, 0}});
  for (int i = 1; i <= kKeyPositions; ++i) {
    plat::ui::Edit* edit = edSource(i);
    if (!edit->Visible()) continue;
    // FAllowEmpty is not consulted here: it loosens the closing check only, and a source key is
    // needed to find the document.
    if (edit->Text().empty()) {
      EmptyKeyMessage(i);
      if (edit->CanFocus()) edit->SetFocus();
      return {};
    }
    // The text was converted for display, so it is converted back before it serves as a key value.
    Append(SourceValues, ZqConverter ? ZqConverter->RecoverUIString(edit->Text()) : Variant(edit->Text()));
  }
  return SourceValues;
}

bool TfrmCopy::AssembleResultValues() {
  // Both arrays start afresh at each attempt to close, so a refused attempt leaves no old
  // elements, and equal indexes belong to the same key position.
  SourceValues = plat::VarArrayCreate({{0, 0}});
  DestValues = plat::VarArrayCreate({{0, 0}});
  for (int i = 1; i <= kKeyPositions; ++i) {
    plat::ui::Edit* source = edSource(i);
    plat::dbui::DBTextEdit* dest = edDest(i);
    if (!source->Visible() || !dest->Visible()) continue;
    // When empty keys are allowed they are appended like the others, so the later keys keep their
    // index.
    if (!FAllowEmpty && (source->Text().empty() || dest->Text().empty())) {
      EmptyKeyMessage(i);
      if (dest->CanFocus()) dest->SetFocus();
      return false;
    }
    auto recover = [this](const WideString& text) {
      return ZqConverter ? ZqConverter->RecoverUIString(text) : Variant(text);
    };
    Append(SourceValues, recover(source->Text()));
    Append(DestValues, recover(dest->Text()));
  }
  return true;
}

void TfrmCopy::BBOKClick(Component* Sender) {
  // On the destination page the button's modal result does the closing and FormCloseQuery the
  // checking, so there is nothing to do here.
  if (pgcCopy->ActivePage() != tbsSource) return;
  const Variant values = AssembleSourceValues();
  // An empty key has been reported; there is nothing to fetch.
  if (values.IsEmpty()) return;
  TZqCopyOwner* owner = CopyOwner();
  // If the owner refuses, the wizard stays on the source page with its keys as typed, ready for
  // another try.
  if (!owner || !owner->DoGetSource(values, MainRecord, BodyRecords, ExtraCubic)) return;
  pgcCopy->SetActivePage(tbsDest);
  // The button gets its OK result only after a successful fetch, so that the press that fetched
  // does not close the wizard but the next one does.
  BBOK->SetModalResult(plat::ui::mrOk);
  if (edDest(1)->CanFocus()) edDest(1)->SetFocus();
}

void TfrmCopy::FormCloseQuery(Component* Sender, bool& CanClose) {
  // Cancelling leaves CanClose as it came, so empty keys never hold the person in the wizard.
  if (GetModalResult() == plat::ui::mrOk) CanClose = AssembleResultValues();
}

// ---- Keys --------------------------------------------------------------------------------

void TfrmCopy::FormKeyDown(Component* Sender, Word& Key, plat::ui::ShiftState Shift) {
  switch (Key) {
    case plat::ui::VK_UP: SelectNext(ActiveControl(), false, true); break;
    case plat::ui::VK_DOWN: SelectNext(ActiveControl(), true, true); break;
    case plat::ui::VK_F2: OpenF2Window(Key, ActiveControl()); break;
    default: break;
  }
}

void TfrmCopy::FormKeyPress(Component* Sender, plat::WideChar& Key) {
  if (Key != 13) return;
  // Enter is used up here as a move to the next control.
  Key = 0;
  SelectNext(ActiveControl(), true, true);
}

void TfrmCopy::WMOpenF2Window(plat::WinMessage& Message) {
  Word key = plat::ui::VK_F2;
  // LParam must carry a pointer to a live WinControl; the cast cannot check it.
  OpenF2Window(key, reinterpret_cast<plat::ui::WinControl*>(Message.LParam));
}

// ---- Pick windows ------------------------------------------------------------------------

void TfrmCopy::PutPickedValue(WideView name, const Variant& value) {
  const WideString trimmed = plat::Trim(name);
  if (trimmed.empty()) return;
  Component* target = FindComponent(trimmed);
  const WideString text = plat::VarToStr(ZqConverter ? ZqConverter->ConvertUIString(value) : value);
  // The data-aware case has to be tested first, because text set on such an edit alone would not
  // reach its field. An edit without a field falls through to the plain text case.
  if (auto* bound = dynamic_cast<plat::dbui::DataEdit*>(target); bound && bound->Field()) {
    // The edit shows its field: the value goes where the wizard reads it.
    plat::data::Field* field = bound->Field();
    plat::data::DataSet* ds = field->DataSet();
    // A dataset that is only browsing does not accept field values, so it is put into edit mode
    // first; one already editing or inserting is left as it is.
    if (ds && ds->State() == plat::data::dsBrowse) ds->Edit();
    field->SetAsString(text);
  } else if (auto* edit = dynamic_cast<plat::ui::CustomEdit*>(target)) {
    edit->SetText(text);
  } else if (auto* label = dynamic_cast<plat::ui::Label*>(target)) {
    label->SetCaption(text);
  }
}

void TfrmCopy::F2openEdits(WideView xActiveName, WideView xEdits, bool xDefault, bool xMulti,
                           const Variant& xSearchValue, WideView xSubKind, WideView xMianKind) {
  auto* owner = dynamic_cast<TZqDialogOwner*>(Owner());
  if (!owner) return;
  auto* active = dynamic_cast<plat::ui::CustomEdit*>(FindComponent(plat::Trim(xActiveName)));
  const WideString search = active ? active->Text() : WideString();
  const Variant rows =
      owner->F2openWin(WideString(xMianKind), WideString(xSubKind), xSearchValue, search, xMulti, xDefault, u"", 0);
  // The wizard comes back to the front even when nothing was picked.
  BringToFront();
  if (!plat::VarIsArray(rows)) return;
  const WideString names = xEdits.empty() ? WideString(xActiveName) : WideString(xEdits);
  const int count = GetTokenCount(names, u",");
  // Each row is written to the same components, so after a multiple pick the values of the last
  // row remain.
  for (const Variant& row : rows.Array().Items()) {
    if (!plat::VarIsArray(row)) continue;
    const std::vector<Variant> values = row.Array().Items();
    // Names and values are paired until the shorter list ends: with edSource1,edSource2 and a row
    // of three values, the third is ignored. Tokens count from 1, values from 0.
    for (int i = 0; i < count && i < static_cast<int>(values.size()); ++i)
      PutPickedValue(GetToken(names, u",", i + 1), values[static_cast<std::size_t>(i)]);
  }
}

// ---- Entry -------------------------------------------------------------------------------

TBrokers* TfrmCopy::OwnerBrain() const {
  auto* owner = dynamic_cast<TZqDialogOwner*>(Owner());
  return owner ? owner->Brain() : nullptr;
}

void TfrmCopy::NextWhenSourceFound(Component* Sender, WideView xTable, WideView xKind) {
  if (pgcCopy->ActivePage() != tbsSource) {
    // The qualified call runs this class's own step, so a descendant can call this method from its
    // BBOKClick without coming back to itself.
    TfrmCopy::BBOKClick(Sender);
    return;
  }
  TBrokers* brain = OwnerBrain();
  if (!brain) return;
  auto focus = [](plat::ui::WinControl* c) {
    if (c && c->CanFocus()) c->SetFocus();
  };
  // Both keys are tested before the server is asked, and the first empty one is reported alone.
  for (int i = 1; i <= 2; ++i) {
    if (!edSource(i)->Text().empty()) continue;
    brain->ZqMessage(u"E", u"000003", {Variant(lblSource(i)->Caption())});
    focus(edSource(i));
    return;
  }
  Variant found;
  const bool ran = brain->CheckValue(
      xTable, xKind, plat::VarArrayOf({Variant(edSource(1)->Text()), Variant(edSource(2)->Text())}), found);
  // A check that ran but returned an empty array, whose high bound lies below its low bound,
  // counts as not found.
  if (ran && plat::VarIsArray(found) && plat::VarArrayHighBound(found, 1) >= plat::VarArrayLowBound(found, 1)) {
    TfrmCopy::BBOKClick(Sender);
    return;
  }
  brain->ZqMessage(u"E", u"000001", {Variant(lblSource(1)->Caption() + u"+" + lblSource(2)->Caption())});
  pgcCopy->SetActivePage(tbsSource);
  focus(edSource(1));
}

void TfrmCopy::TakeSourceType(WideView xTypeField) {
  // The source edit still holds the copied document's type here, although the dataset already
  // stands on the new document. Without a dataset or such a field only the focus moves.
  if (FKeyDataSet)
    if (plat::data::Field* type = FKeyDataSet->FindField(xTypeField))
      SetFieldByString(type, edSource(1)->Text(), false);
  if (plat::dbui::DBTextEdit* number = edDest(2); number && number->CanFocus()) number->SetFocus();
}

bool ShowCopyForm(Component* AOwner, plat::data::DataSet* xDataSet, plat::data::DataSource* xDataSource,
                  WideView xKeyFields, Variant& MainRecord, Variant& BodyRecords, Variant& ExtraCubic,
                  bool AllowEmpty) {
  return ShowCopyForm(plat::Create<TfrmCopy>(AOwner), AOwner, xDataSet, xDataSource, xKeyFields, MainRecord,
                      BodyRecords, ExtraCubic, AllowEmpty);
}

bool ShowCopyForm(TfrmCopy* Wizard, Component* AOwner, plat::data::DataSet* xDataSet,
                  plat::data::DataSource* xDataSource, WideView xKeyFields, Variant& MainRecord, Variant& BodyRecords,
                  Variant& ExtraCubic, bool AllowEmpty) {
  // The wizard is freed on each way out of this function, so a caller must not use its pointer
  // afterwards.
  plat::Owned<TfrmCopy> dlg(Wizard);
  if (dlg->GetWindowState() == plat::ui::wsMinimized) dlg->SetWindowState(plat::ui::wsNormal);
  dlg->SetBorderStyle(plat::ui::bsDialog);
  dlg->FAllowEmpty = AllowEmpty;
  // The converter has to be in place before the key fields are shown and the wizard runs, since
  // picked and typed values pass through it.
  if (auto* ownerForm = dynamic_cast<ZqFormCore*>(AOwner); ownerForm && ownerForm->ZqConverter) {
    // The owner's converter outlives the wizard, which is freed here.
    dlg->ZqConverter = ownerForm->ZqConverter;
    if (dlg->Language() == u"CHT") dlg->ZqConverter->FormTranslate(*dlg);
  }
  dlg->SetKeyFieldsVisible(xDataSet, xDataSource, xKeyFields);
  // On any other result the caller's three variants stay untouched.
  if (dlg->ShowModal() != plat::ui::mrOk) return false;
  // These are copied out before dlg goes out of scope and takes its members with it.
  MainRecord = dlg->MainRecord;
  BodyRecords = dlg->BodyRecords;
  ExtraCubic = dlg->ExtraCubic;
  return true;
}
