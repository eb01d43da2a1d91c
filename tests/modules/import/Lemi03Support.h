#pragma once
// The test bed of the prepayment change's tests: the change window started
// from lemi03c as the host starts it, against the SQLite application
// server on the database the module's seed list makes, with a person's
// steps and the rows stored in the database file.
#include <gtest/gtest.h>

#include <string>

#include "framework/double/SimpleBodyCF.h"
#include "modules/import/lemi03/Lemi03CD.h"
#include "modules/import/lemi03/Lemi03CF.h"
#include "modules/import/lemi03/Lemi03HF.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/LibVCLs.h"
#include "tests/framework/DocumentTestSupport.h"
#include "tests/framework/ModuleTestSupport.h"

namespace importtest {

using formstest::Names;
using plat::ui::ModalStep;

class Lemi03Test : public formstest::DocumentTest<TfrmLemi03, TdmLemi03> {
 protected:
  void StartWindow(plat::WideView condition = u"TC001 <> N''") { this->Start(condition, u"DEMO"); }
  // The save button pressed: "saved" when the document went to the server,
  // else "kept" and the coded messages shown meanwhile.
  std::string Save() {
    const std::size_t seen = this->driver.Dialogs().size();
    try {
      this->Do(ModalStep::Click(u"btnSave2"));
    } catch (const plat::AbortError&) {
    }
    if (!this->form->FSaveError && this->form->DataPhase() == dpBrowse) return "saved";
    return "kept" + this->Since(seen);
  }
  // A change of the prepayment A101-number, dated 1 March 2024, as a person
  // starts one: the type, the prepayment, the date.
  void NewChange(plat::WideView number) {
    this->AddDocument();
    ASSERT_EQ(Enter(u"edTC001", u"A101"), "");
    ASSERT_EQ(Enter(u"edTC002", number), "");
    ASSERT_EQ(Enter(u"edTC025", u"2024/03/01"), "");
  }
  WideString Text(plat::WideView name) const { return this->dm->cdsMain->FieldByName(name)->AsWideString(); }
  double Value(plat::WideView name) const { return FieldNumberOf(this->dm->cdsMain->FieldByName(name)); }
  // A change of the prepayment A101-number stored as the company's user
  // made it, of the version and confirm code given.
  void StoreChange(plat::WideView number, plat::WideView version, plat::WideView confirmed) {
    this->StoreRow(u"IPSTC", {{u"TC001", Variant(u"A101")},
                              {u"TC002", Variant(WideString(number))},
                              {u"TC003", Variant(WideString(version))},
                              {u"TC004", Variant(u"20240301")},
                              {u"TC025", Variant(u"20240301")},
                              {u"TC010", Variant(WideString(confirmed))},
                              {u"TC011", Variant(30.0)}});
  }
  TfrmLemi03HF& Expenses() const { return *this->form->Hand; }

  // The expense sub-grid's panel pinned and its edit button pressed.
  std::string EditExpenses() {
    const plat::WideString name = Expenses().Name();
    this->Do(ModalStep::Pin(name + u"DockPanel"));
    this->Do(ModalStep::Focus(name + u".DBGrid"));
    const std::size_t before = this->driver.Dialogs().size();
    try {
      plat::ui::PerformModalStep(*this->form, ModalStep::Click(name + u".btnRedact_Dock"));
    } catch (const plat::AbortError&) {
    }
    this->Do(ModalStep::Focus(name + u".DBGrid"));
    return this->Since(before);
  }
  // Down on the last expense row: another row.
  std::string AddExpense() {
    const std::size_t before = this->driver.Dialogs().size();
    this->Do(ModalStep::Focus(Expenses().Name() + u".DBGrid"));
    Expenses().DBGridDBBTV->SetFocusedRowIndex(Expenses().DBGridDBBTV->RowCount() - 1);
    try {
      this->Key(u"Down");
    } catch (const plat::AbortError&) {
    }
    return this->Since(before);
  }
  // The dock's save button: the current row posted and the edit mode
  // left; the coded messages it brought.
  std::string SaveExpenses() {
    const std::size_t before = this->driver.Dialogs().size();
    try {
      plat::ui::PerformModalStep(*this->form, ModalStep::Click(Expenses().Name() + u".btnSave_Dock"));
    } catch (const plat::AbortError&) {
    }
    return this->Since(before);
  }
  // The un-void of the current document, which no button of the window
  // offers: false when it was refused.
  bool Unvoid() {
    try {
      return this->form->DoDocketAction(daCancelInvalidate, false);
    } catch (const plat::AbortError&) {
      return false;
    }
  }
  // A cell of the current expense row typed: "" when the value went in,
  // "refused" when a rule refused it, then the coded messages shown.
  std::string TypeExpense(plat::WideView field, plat::WideView text) {
    const std::size_t before = this->driver.Dialogs().size();
    const std::string done = this->TypeIntoSubDetailCell(Expenses(), field, text);
    return (done == "refused" ? "refused" : "") + this->Since(before);
  }
};

}  // namespace importtest
