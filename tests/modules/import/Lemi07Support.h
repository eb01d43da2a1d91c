#pragma once
// The test bed of the import expense document's tests: the document window
// started from lemi07c (or its variant from lemmi07c) as the host starts
// it, against the SQLite application server on the database the module's
// seed list makes, with a person's steps and the rows stored in the
// database file. Each group of the document's rules adds its own helpers
// below its heading at the end.
#include <gtest/gtest.h>

#include <string>

#include "framework/double/SimpleBodyCF.h"
#include "modules/import/lemi07/Lemi07CD.h"
#include "modules/import/lemi07/Lemi07CF.h"
#include "modules/import/lemi07/Lemi07HF.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "tests/framework/DocumentTestSupport.h"
#include "tests/framework/ModuleTestSupport.h"

namespace importtest {

using formstest::Names;
using plat::ui::ModalStep;

template <class TForm, class TDm>
class Lemi07TestOf : public formstest::DocumentTest<TForm, TDm> {
 protected:
  // Starts the window with the host's system list written as the host's
  // command line takes it ("WCA=N").
  void StartWithSystems(plat::WideView systems = u"", plat::WideView condition = u"TJ001 <> N''") {
    this->Start(condition, u"DEMO", SysListOf(systems));
  }
  // A new document, as a person starts one with the add button.
  void AddDocument() {
    this->Do(ModalStep::Click(u"btnAdd"));
    ASSERT_EQ(this->form->DataPhase(), dpInsert);
  }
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
};

using Lemi07Test = Lemi07TestOf<TfrmLemi07, TdmLemi07>;

}  // namespace importtest

// ---- Header and line rules ----

// ---- Expense invoices and their sub-grid ----

// ---- Window set-up, picks and commands ----

// ---- Allocation and the save ----
