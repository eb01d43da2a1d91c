#pragma once
// The test bed of the shipping invoice's tests: the window started from
// lemi04c as the host starts it, against the SQLite application server on
// the database the module's seed list makes, with a person's steps and the
// rows stored in the database file.
#include <gtest/gtest.h>

#include <string>

#include "modules/import/lemi04/Lemi04CD.h"
#include "modules/import/lemi04/Lemi04CF.h"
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

class Lemi04Test : public formstest::DocumentTest<TfrmLemi04, TdmLemi04> {
 protected:
  void StartWindow() { Start(u"TE001 <> N''"); }
  // A new S/I of the US supplier S01 and factory 01, dated 5 March 2024,
  // the focus in its first line.
  void BeginInvoice(plat::WideView number) {
    if (!form) StartWindow();
    AddDocument();
    TypeOnPage(u"edTE001", number);
    TypeOnPage(u"edTE002", u"2024/03/05");
    TypeOnPage(u"edTE003", u"S01");
    TypeOnPage(u"edTE004", u"01");
    Do(ModalStep::Focus(u"gdBody1"));
  }
  // The purchase-order line typed into the line's cells as a person types
  // it; what the line's cell answered.
  std::string TypeOrderLine(plat::WideView type, plat::WideView number, plat::WideView line) {
    Cell(u"TF002", type);
    Cell(u"TF003", number);
    return Cell(u"TF004", line);
  }
  // Down on the line: the next one; "refused" when the post was refused.
  std::string NextLine() {
    const std::size_t rows = dm->cdsBody1->RecordCount();
    try {
      plat::ui::PerformModalStep(*form, plat::ui::ParseModalStep(u"key Down"));
    } catch (const plat::AbortError&) {
      return "refused";
    }
    return form->FSaveError || (dm->cdsBody1->State() == plat::data::dsInsert &&
                                static_cast<std::size_t>(dm->cdsBody1->RecordCount()) == rows &&
                                !dm->cdsBody1->FieldByName(u"TF004")->AsString().empty())
               ? "refused"
               : "";
  }
  // The save button pressed (of a new S/I the one that saves it alone):
  // "saved" when the S/I went to the server, else "kept" and the coded
  // messages shown meanwhile.
  std::string Save() {
    const std::size_t seen = driver.Dialogs().size();
    try {
      Do(ModalStep::Click(form->DataPhase() == dpInsert ? u"btnSave2" : u"btnOK"));
    } catch (const plat::AbortError&) {
    }
    if (!form->FSaveError && form->DataPhase() == dpBrowse) return "saved";
    return "kept" + Since(seen);
  }
};

}  // namespace importtest
