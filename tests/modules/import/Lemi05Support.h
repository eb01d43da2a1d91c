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

namespace importtest {

// The declaration's fixture with declarations and lines stored as the
// company's user made them, the record buttons, and the stand-ins for the
// look-up values the line rules fill.
class Lemi05StoredTest : public Lemi05Test {
 protected:
  // A declaration stored unconfirmed: A201 of supplier S001 from factory 01
  // on 2024-03-20 in USD at rate 1, declared for 202403; the values given
  // replace these.
  void StoreDeclaration(const char16_t* number, std::vector<StoredValue> values = {}) {
    StoreRow(u"IPSTG",
             {{u"TG001", plat::Variant(u"A201")},
              {u"TG002", plat::Variant(number)},
              {u"TG003", plat::Variant(u"20240320")},
              {u"TG005", plat::Variant(u"01")},
              {u"TG006", plat::Variant(u"S001")},
              {u"TG016", plat::Variant(u"20240320")},
              {u"TG017", plat::Variant(u"USD")},
              {u"TG018", plat::Variant(1.0)},
              {u"TG037", plat::Variant(u"N")},
              {u"TG058", plat::Variant(u"202403")},
              {u"TG065", plat::Variant(u"1")}},
             values);
  }
  // A line of it taken from purchase-order line 3301-P0001 of the line's
  // number, item ITEM-A, unconfirmed and one batch.
  void StoreDeclarationLine(const char16_t* number, const char16_t* seq, std::vector<StoredValue> values = {}) {
    StoreRow(u"IPSTI",
             {{u"TI001", plat::Variant(u"A201")},
              {u"TI002", plat::Variant(number)},
              {u"TI003", plat::Variant(seq)},
              {u"TI004", plat::Variant(u"3301")},
              {u"TI005", plat::Variant(u"P0001")},
              {u"TI006", plat::Variant(seq)},
              {u"TI010", plat::Variant(u"ITEM-A")},
              {u"TI024", plat::Variant(u"Y")},
              {u"TI025", plat::Variant(u"N")},
              {u"TI061", plat::Variant(u"N")}},
             values);
  }
  // On with the navigation buttons to the declaration of the number.
  void GoTo(plat::WideView number) { this->StepTo(u"TG002", number); }
  // The line of the number made current, as a click on its row makes it.
  void ToLine(plat::WideView seq) {
    ASSERT_TRUE(this->dm->cdsBody1->Locate(u"TI003", plat::Variant(plat::WideString(seq)))) << plat::U8(seq);
  }
  // What the line rules fill from the item and the order type (the batch
  // management code MB022C, the type's nature TI004C1), written as they
  // write it: those rules are not this fixture's to run.
  void Looked(const char16_t* name, plat::WideView value) {
    plat::data::Field* field = this->dm->cdsBody1->FieldByName(name);
    const bool browsing = !IsDataSetEditing(this->dm->cdsBody1);
    if (browsing) this->dm->cdsBody1->Edit();
    SetFieldByString(field, value, false);
    if (browsing) this->dm->cdsBody1->Post();
  }
  // The edit button, then the save button of an edited declaration:
  // "saved", or "kept" with the coded messages the save showed.
  std::string EditAndSave() {
    this->Do(ModalStep::Click(u"btnEdit"));
    return Save();
  }
  std::string Save() {
    this->NewMessages();
    try {
      this->Do(ModalStep::Click(u"btnOK"));
    } catch (const plat::AbortError&) {
    }
    if (!this->form->FSaveError && this->form->DataPhase() == dpBrowse) return "saved";
    std::string out = "kept";
    for (const std::string& m : this->NewMessages()) out += " " + m;
    return out;
  }
  // The current line posted, as the grid posts it when the person leaves
  // it: "" or "refused" with the coded messages shown.
  std::string PostLine() {
    this->NewMessages();
    try {
      this->dm->cdsBody1->Post();
      return "";
    } catch (const plat::AbortError&) {
    }
    std::string out = "refused";
    for (const std::string& m : this->NewMessages()) out += " " + m;
    return out;
  }
};

}  // namespace importtest

// ---- Header rules, totals, expense rows and the duty chain ----

// ---- Line rules ----

// ---- Batches and lines from a shipping invoice ----

// ---- The batch and expense windows ----

// ---- The correction dialogs ----
