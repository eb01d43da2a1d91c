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

#include "runtime/LibVCLs.h"
#include "runtime/SwitchCleared.h"

namespace importtest {

// A declaration typed as a person starts one, with the values that the
// rules of other parts of the declaration bring written as they write them.
class Lemi05BatchTestBed : public Lemi05Test {
 protected:
  // A new declaration of the type, dated 2024/03/20, with what the header
  // must hold to be saved. The type's settings (items off sale "N" refused,
  // "Y" named; the automatic batch numbering and its serial digits) are
  // written as the type's rule brings them.
  void NewDeclaration(plat::WideView type, plat::WideView offSale = u"Y", plat::WideView numbering = u"",
                      plat::WideView digits = u"") {
    StartWithSystems();
    AddDeclaration();
    TypeOnPage(u"edTG001", type);
    TypeOnPage(u"edTG002", u"20240320001");
    TypeOnPage(u"edTG003", u"2024/03/20");
    TypeOnPage(u"edTG005", u"F01");
    TypeOnPage(u"edTG006", u"S01");
    TypeOnPage(u"edTG016", u"2024/03/20");
    TypeOnPage(u"edTG017", u"USD");
    TypeOnPage(u"edTG058", u"2024/03");
    TypeOnPage(u"edTG065", u"1");
    PutHead(u"MQ040C", offSale);
    PutHead(u"MQ094C", numbering);
    PutHead(u"MQ095C", digits);
  }
  void PutHead(plat::WideView name, plat::WideView value) {
    SetFieldByString(this->dm->cdsMain->FieldByName(name), value, false);
  }
  void PutLine(plat::WideView name, plat::WideView value) {
    SetFieldByString(this->dm->cdsBody1->FieldByName(name), value, false);
  }
  // The current line takes the order line's item as the order line's rule
  // brings it: the item, its batch control and validity length, a single
  // batch by default, the batch columns open to a batch item.
  void TakeItem(plat::WideView item, plat::WideView control, plat::WideView validity = u"0") {
    {
      TSwitchCleared defaults(this->form->G_Valid3);
      PutLine(u"TI061", u"N");
    }
    TSwitchCleared quiet(this->form->G_Valid2);
    PutLine(u"TI004", u"3301");
    PutLine(u"TI005", u"P0001");
    PutLine(u"TI006", u"0001");
    PutLine(u"TI010", item);
    PutLine(u"MB022C", control);
    PutLine(u"MB023C", validity);
    for (const char16_t* name : {u"TI032", u"TI033", u"TI034", u"TI064"})
      this->dm->SetLineColumnReadOnly(name, !TdmLemi05::IsBatchControlled(control));
  }
  // Into the line grid, as the person clicks into it.
  void EnterLines() { this->Do(ModalStep::Focus(u"gdBody1")); }
};

}  // namespace importtest

// ---- The batch and expense windows ----

// ---- The correction dialogs ----
