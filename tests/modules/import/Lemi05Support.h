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

namespace importtest {

// Declarations stored as the company's user made them, of type A201 from
// supplier B01 of factory 01 in USD on 2024-03-20, for the window to be
// started on.
template <class Base>
class WithStoredDeclarations : public Base {
 protected:
  using StoredValue = typename Base::StoredValue;
  void StoreDeclaration(const char16_t* number, const std::vector<StoredValue>& values = {}) {
    this->StoreRow(u"IPSTG",
                   {{u"TG001", plat::Variant(u"A201")},
                    {u"TG002", plat::Variant(number)},
                    {u"TG003", plat::Variant(u"20240320")},
                    {u"TG005", plat::Variant(u"01")},
                    {u"TG006", plat::Variant(u"B01")},
                    {u"TG017", plat::Variant(u"USD")}},
                   values);
  }
  void StoreDeclarationLine(const char16_t* number, const char16_t* line, const std::vector<StoredValue>& values = {}) {
    this->StoreRow(u"IPSTI",
                   {{u"TI001", plat::Variant(u"A201")},
                    {u"TI002", plat::Variant(number)},
                    {u"TI003", plat::Variant(line)},
                    {u"TI010", plat::Variant(u"A001")}},
                   values);
  }
  void StoreDeclarationBatch(const char16_t* number, const char16_t* line, const char16_t* batch,
                             const std::vector<StoredValue>& values = {}) {
    this->StoreRow(u"IPSTP",
                   {{u"TP001", plat::Variant(u"A201")},
                    {u"TP002", plat::Variant(number)},
                    {u"TP003", plat::Variant(line)},
                    {u"TP004", plat::Variant(batch)}},
                   values);
  }
  // The window on the declaration of that number alone.
  void StartOn(const char16_t* number, plat::WideView systems = u"") {
    this->StartWithSystems(systems, u"TG001 = N'A201' AND TG002 = N'" + plat::WideString(number) + u"'");
  }
};

}  // namespace importtest

// ---- Checks and the save ----

// ---- Header rules, totals, expense rows and the duty chain ----

// ---- Line rules ----

// ---- Batches and lines from a shipping invoice ----

// ---- The batch and expense windows ----

// ---- The correction dialogs ----
