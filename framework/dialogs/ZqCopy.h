#pragma once
// The document copy wizard: its first page asks for the keys of the
// document to copy (prefilled with the current one's), and Next makes the
// owning window fetch it and start a new document (TZqCopyOwner); the second
// page edits the new document's keys, and the next press closes the wizard
// with the fetched header values, body rows and extra data. A copy is
// defined by at most eight key fields. Module copy dialogs derive from it
// and open their pick windows in OpenF2Window.
#include "framework/root/ZqForm.h"

namespace plat::data {
class DataSet;
class DataSource;
}  // namespace plat::data
namespace plat::ui {
class Button;
class Edit;
class GroupBox;
class Label;
class PageControl;
class TabSheet;
}  // namespace plat::ui
namespace plat::dbui {
class DBTextEdit;
class F2Button;
}  // namespace plat::dbui

class TBrokers;
class TZqCopyOwner;

class TfrmCopy : public TZqForm {
 public:
  PLAT_DECLARE_CLASS(TfrmCopy)
  explicit TfrmCopy(plat::Component* AOwner) : TZqForm(AOwner) {}

  static constexpr int kKeyPositions = 8;

  PLAT_MEMBER(plat::ui::PageControl, pgcCopy);
  PLAT_MEMBER(plat::ui::TabSheet, tbsSource);
  PLAT_MEMBER(plat::ui::TabSheet, tbsDest);
  PLAT_MEMBER(plat::ui::GroupBox, gbSource);
  PLAT_MEMBER(plat::ui::GroupBox, gbDest);
  PLAT_MEMBER(plat::ui::Button, BBOK);
  PLAT_MEMBER(plat::ui::Button, BBCancel);
  PLAT_MEMBER(plat::ui::Button, BBPrior);

  // The controls of key position i (1 to 8).
  plat::ui::Label* lblSource(int i) const;
  plat::ui::Edit* edSource(int i) const;
  plat::dbui::F2Button* btnSource(int i) const;
  plat::ui::Label* lblDest(int i) const;
  plat::dbui::DBTextEdit* edDest(int i) const;
  plat::dbui::F2Button* btnDest(int i) const;

  // The key values as typed: one per visible position, then one
  // unassigned element.
  plat::Variant SourceValues;
  plat::Variant DestValues;
  // What the owner fetched: header values, body rows, extra data per row.
  plat::Variant MainRecord;
  plat::Variant BodyRecords;
  plat::Variant ExtraCubic;
  // Empty keys may stay empty on the destination page.
  bool FAllowEmpty = false;

  // Shows position i for each comma-separated field name: labels, the
  // field's current value as the source, the destination edit bound to the
  // field, and the pick buttons when the owner has one for that field.
  void SetKeyFieldsVisible(plat::data::DataSet* xDataSet, plat::data::DataSource* xDataSource,
                           plat::WideView xKeyFields);
  // The typed source keys, or Unassigned (after the message) when one is empty.
  plat::Variant AssembleSourceValues();
  // Whether the wizard may close with OK: every key typed, unless empty ones
  // are allowed.
  bool AssembleResultValues();

  // Descendants open their pick windows here.
  virtual void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {}

  // Opens the owning window's pick window (xMianKind, xSubKind, handed
  // xSearchValue) with the text of the edit xActiveName as its search text,
  // and writes each picked row's values in order into the wizard's
  // components named in the comma list xEdits (xActiveName when empty): an
  // edit takes the text (a data-aware one writes its field), a label the
  // caption; an empty name, or one that names no such component, skips its
  // value. Nothing happens without an owner that opens pick windows.
  void F2openEdits(plat::WideView xActiveName, plat::WideView xEdits, bool xDefault, bool xMulti,
                   const plat::Variant& xSearchValue, plat::WideView xSubKind, plat::WideView xMianKind);
  // The same pick under the name some programs' wizards call it by, with
  // the same arguments in the same order.
  void PickIntoEdits(plat::WideView xActiveName, plat::WideView xEdits, bool xDefault, bool xMulti,
                     const plat::Variant& xSearchValue, plat::WideView xSubKind, plat::WideView xMianKind) {
    F2openEdits(xActiveName, xEdits, xDefault, xMulti, xSearchValue, xSubKind, xMianKind);
  }

  // The copy dialog's set-up on TZqForm's; a module's copy dialog adds its
  // own in SetupWindow.
  void FormCreate(plat::Component* Sender) override;
  PLAT_HANDLER(BBOKClick);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER_OF(FormKeyPress, plat::Component* Sender, plat::WideChar& Key);

 protected:
  void WMOpenF2Window(plat::WinMessage& Message);
  // The owning window's login context; nullptr without one.
  TBrokers* OwnerBrain() const;
  // Next on the source page of a copy whose first two keys (type and
  // number) the server's check xTable/xKind must find: an empty key names
  // its row, a source the check does not find names both rows; either keeps
  // the person on the source page. Other pages go on as the wizard does.
  void NextWhenSourceFound(plat::Component* Sender, plat::WideView xTable, plat::WideView xKind);
  // The new document takes the source's type into its field xTypeField,
  // so that the type's rules pick the number; the person goes on with it.
  void TakeSourceType(plat::WideView xTypeField);

 private:
  plat::data::DataSet* FKeyDataSet = nullptr;  // the document whose keys the wizard shows
  template <class T>
  T* Position(const char16_t* prefix, int i) const;
  TZqCopyOwner* CopyOwner() const;
  void EmptyKeyMessage(int i);
  // Whether the owner shows a pick button for a data-aware edit of the field.
  bool OwnerHasPickButton(plat::WideView fieldName) const;
  // Puts a picked value into the component of the wizard so named.
  void PutPickedValue(plat::WideView name, const plat::Variant& value);
};

// Runs the wizard owned by AOwner for the key fields of xDataSet; True when
// it ended with OK, the fetched values then handed back.
bool ShowCopyForm(plat::Component* AOwner, plat::data::DataSet* xDataSet, plat::data::DataSource* xDataSource,
                  plat::WideView xKeyFields, plat::Variant& MainRecord, plat::Variant& BodyRecords,
                  plat::Variant& ExtraCubic, bool AllowEmpty);
// The same with a wizard of a program's own, made by the caller and freed
// here in all cases.
bool ShowCopyForm(TfrmCopy* Wizard, plat::Component* AOwner, plat::data::DataSet* xDataSet,
                  plat::data::DataSource* xDataSource, plat::WideView xKeyFields, plat::Variant& MainRecord,
                  plat::Variant& BodyRecords, plat::Variant& ExtraCubic, bool AllowEmpty);
