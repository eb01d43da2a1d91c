#pragma once
// The test bed of the copies from a quotation and an export quotation: a
// new order typed into the window's header and filled through the copy
// dialog as a person fills it, with the validator's queries and the
// server operations the copy asked kept, and the shell's pick windows
// scripted.
#include <string>
#include <vector>

#include "platform/dbui/DBControls.h"
#include "tests/modules/sales/Vori06Support.h"

namespace copytest {

using formstest::Names;
using salestest::ModalStep;

// The order window with a new order typed into its header, filled from a
// source document through its copy dialog.
class CopyTest : public salestest::WithPicker<salestest::Vori06Test> {
 protected:
  // The window started (with the host's system list given) and a new order
  // of the type typed, numbered by hand where the type asks for it; the
  // pick windows' scripts start afresh.
  void StartOrder(plat::WideView type, plat::WideView date = u"2025/03/20", plat::WideView systems = u"") {
    if (systems.empty())
      Start(u"TC001 <> N''");
    else
      StartWithSystems(systems);
    shellTask->Validator().SetCallRecord(plat::com::CallRecord::Full);
    KeepCounterCalls();
    picker.emplace(*shellTask);
    AddOrder();
    Type(u"edTC001", type);
    if (dm->cdsMain->FieldByName(u"TC002")->AsString().empty()) Type(u"edTC002", u"CP0001");
    Type(u"edTC039", date);
  }
  // The copy button pressed and the dialog filled as scripted; "refused"
  // when a rule's refusal ended the step.
  std::string Copy(std::vector<ModalStep> dialog, const char16_t* button = u"btnCopy",
                   const char16_t* name = u"frmVori06DF") {
    driver.ScriptModal(name, std::move(dialog));
    try {
      return plat::U8(plat::ui::PerformModalStep(*form, ModalStep::Click(button)));
    } catch (const plat::AbortError&) {
      return "refused";
    }
  }
  std::string CopyQuotation(const char16_t* type = u"2101", const char16_t* number = u"Q0003") {
    return Copy({ModalStep::Type(u"ed001", type), ModalStep::Type(u"ed002", number), ModalStep::Click(u"btnOK")});
  }
  // The validator's queries as "KIND SUB values".
  Names Queries(const char16_t* main) const {
    Names out;
    for (const auto& call : shellTask->Validator().CallsTo(u"QueryData")) {
      if (plat::VarToStr(call.argsIn[0]) != main) continue;
      std::string values;
      if (call.argsIn[3].IsArray())
        for (const Variant& v : call.argsIn[3].Array().Items())
          values += (values.empty() ? "" : ",") + plat::U8(v.ToString());
      out.push_back(plat::U8(call.argsIn[0].ToString()) + " " + plat::U8(call.argsIn[1].ToString()) + " " + values);
    }
    return out;
  }
  // The message texts shown from `from` on, "code: text".
  Names Shown(std::size_t from = 0) const {
    Names out;
    for (std::size_t i = from; i < driver.Dialogs().size(); ++i)
      out.push_back(plat::U8(driver.Dialogs()[i].request.code) + ": " +
                    plat::U8(plat::Trim(driver.Dialogs()[i].request.text)));
    return out;
  }
  bool TaxKindLocked() const { return dm->cdsMain->FieldByName(u"TC016")->ReadOnly() && !form->cboTC016->Enabled(); }
};

}  // namespace copytest
