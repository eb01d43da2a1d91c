#pragma once
// What the declaration's correction dialogs share (duties, tax data,
// redemption date, bill of lading): they edit a saved, often confirmed,
// declaration in browse, so the header and its lines are made writable for
// the while, and the change goes straight to the application server instead
// of through the window's save.
#include "platform/core/Variant.h"
#include "platform/ui/Types.h"

namespace plat {
class Component;
}  // namespace plat
namespace plat::data {
class DataSource;
}  // namespace plat::data
class TBrokers;
class TdmLemi05;
class TfrmLemi05;

namespace lemi05dlg {

// The background of an edit that must stay filled, RGB(255, 255, 175).
inline constexpr plat::ui::Color kRequiredColor = 0xAFFFFF;

// The declaration window that owns the dialog, and its data module;
// nullptr under another owner.
TfrmLemi05* OwnerWindow(const plat::Component* dialog);
TdmLemi05* OwnerModule(const plat::Component* dialog);

// The header and the lines writable for the scope; their read-only states
// are kept in the two flags given and put back at the end where they
// differ, however the scope ends.
class TWritableDeclaration {
 public:
  TWritableDeclaration(TdmLemi05* m, bool& mainReadOnly, bool& bodyReadOnly);
  ~TWritableDeclaration();
  TWritableDeclaration(const TWritableDeclaration&) = delete;
  TWritableDeclaration& operator=(const TWritableDeclaration&) = delete;

 private:
  TdmLemi05* FModule;
  bool& FMainReadOnly;
  bool& FBodyReadOnly;
};

// The body clone brought up to date (else "Edit:Copy Body Clone Error!!")
// and the header and the current line put in edit, for the dialog's
// data-aware edits.
void OpenForCorrection(TdmLemi05* m);

// Every data-aware edit and combo box of the dialog on the data source.
void BindDataControls(plat::Component* dialog, plat::data::DataSource* source);

// The header with its nested lines applied to the server. A refused apply
// is told (E 000008 after the framework's own reconcile message): the
// dialog stays open with the change still pending, for another OK or a
// Cancel.
bool WriteToServer(TBrokers* brain, TdmLemi05* m);

// The close of a dialog on the header. OK writes the header to the
// server, with the header and the lines writable for the while; a required
// field (empty: none) left empty is refused with E 000003 and its label
// instead, and nothing is written. Any other close gives the header's
// pending changes up. CanClose is cleared while the dialog must stay open.
void CloseHeadCorrection(TBrokers* brain, TdmLemi05* m, bool ok, plat::WideView required, bool& CanClose);

}  // namespace lemi05dlg
