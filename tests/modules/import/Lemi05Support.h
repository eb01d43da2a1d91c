#pragma once
// The test bed of the customs declaration's tests: the declaration window
// started from lemi05c (or its variant from lemmi05c) as the host starts
// it, against the SQLite application server on the database the module's
// seed list makes, with a person's steps and the rows stored in the
// database file. Each group of the declaration's rules adds its own helpers
// below its heading at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/double/SimpleBodyCF.h"
#include "modules/import/lemi05/Lemi05CD.h"
#include "modules/import/lemi05/Lemi05CF.h"
#include "modules/import/lemi05/Lemi05FF.h"
#include "modules/import/lemi05/Lemi05HF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "runtime/LogWriter.h"
#include "tests/framework/DocumentTestSupport.h"
#include "tests/framework/ModuleTestSupport.h"

namespace importtest {

using formstest::Names;
using plat::ui::ModalStep;

template <class TForm, class TDm>
class Lemi05TestOf : public formstest::DocumentTest<TForm, TDm> {
 protected:
  // Starts the window with the host's system list written as the host's
  // command line takes it ("WCA=N").
  void StartWithSystems(plat::WideView systems = u"", plat::WideView condition = u"TG001 <> N''") {
    this->Start(condition, u"DEMO", SysListOf(systems));
  }
  // A new declaration, as a person starts one with the add button.
  void AddDeclaration() {
    this->Do(ModalStep::Click(u"btnAdd"));
    ASSERT_EQ(this->form->DataPhase(), dpInsert);
  }
};

using Lemi05Test = Lemi05TestOf<TfrmLemi05, TdmLemi05>;

}  // namespace importtest

// ---- Set-up, pick windows and commands ----

// ---- Checks and the save ----

// ---- Header rules, totals, expense rows and the duty chain ----

// ---- Line rules ----

// ---- Batches and lines from a shipping invoice ----

// ---- The batch and expense windows ----

// ---- The correction dialogs ----
