#pragma once
// The test bed of the order window's help keys (F2, F3, F4, Alt+1, F11): an
// order typed into the window, the keys pressed on its header edits and
// line columns, the shell's pick windows scripted, the information windows
// read as they are shown.
#include <string>
#include <vector>

#include "framework/double/FieldDapper.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/PageControls.h"
#include "tests/framework/DocumentPickSupport.h"
#include "tests/modules/sales/Vori06Support.h"

namespace salestest {

// An order typed into the window whose help keys a person presses on a
// header edit or a line's column; the shell's pick windows take the rows
// the test scripts (formstest::ScriptedPicker: nothing once its scripts are
// used up), and the information windows are read as they are shown.
class PickWindowsTest : public formstest::DocumentPickTest<TypedOrderTest, u'D'> {
 protected:
  // An order of C001 with the CRM contracts in use (SYS089 "Y", CRM 9.1.15,
  // the host's system EQU), its first line 10 of A002 typed.
  void StartWithContracts() {
    SetParameter("SYS089", "Y");
    SetParameter("CRMVER", "9.1.15");
    StartWithSystems(u"EQU");
    ASSERT_TRUE(form->aShow);
    TypeHeader();
    TypeLine(u"A002", u"10");
  }
  // The header page of the edit brought to the front.
  void ShowPageOf(plat::WideView edit) {
    plat::Component* c = form->FindComponent(edit);
    ASSERT_NE(c, nullptr) << plat::U8(edit);
    auto* pages = dynamic_cast<plat::ui::PageControl*>(form->FindComponent(u"pgHead"));
    for (plat::ui::Control* p = c->AsControl(); p && pages; p = p->Parent())
      if (auto* page = dynamic_cast<plat::ui::TabSheet*>(p);
          page && page->Parent() == pages && pages->ActivePage() != page)
        Do(ModalStep::Select(u"pgHead", page->TabIndex()));
  }
  // The key on the header edit, its page brought to the front first.
  void PressOnHead(plat::WideView edit, plat::WideView key) override {
    ShowPageOf(edit);
    Do(ModalStep::Focus(edit));
    Key(key);
  }
  // Typing into a header edit, its page brought to the front first, and
  // leaving it with Tab.
  void TypeIntoHead(plat::WideView edit, plat::WideView text) {
    ShowPageOf(edit);
    Type(edit, text);
    Key(u"Tab");
  }
};

}  // namespace salestest
