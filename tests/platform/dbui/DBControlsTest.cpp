// Data-aware controls: following the data source, writing typed text back
// through the field's pipeline, read-only rules.
#include <gtest/gtest.h>

#include <functional>

#include "DbuiTestSupport.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassInfo.h"

namespace dbuitest {
namespace {

using namespace plat::dbui;

// Runs data-aware controls on a shown form against a two-row local dataset and compares what they
// show with what the fields hold. The base SetUp must run first because it creates the form that
// owns the dataset, the data source and the controls. Tests make their own controls, bind them by
// data source and field name, then act as a person would by typing, clicking, selecting or moving
// the focus. Data is checked both ways: record moves and field writes must reach the control, and
// typed text must reach the field on exit or post. Focusing `other` is what makes a bound edit
// exit.
class DBControlsTest : public DbuiTest {
 protected:
  void SetUp() override {
    DbuiTest::SetUp();
    cds =
        Local({Def(u"CODE", ftString, 10), Def(u"FLAG", ftString, 1), Def(u"KIND", ftString, 1), Def(u"QTY", ftFloat)},
              {{Variant(u"A1"), Variant(u"Y"), Variant(u"1"), Variant(1234.5)},
               {Variant(u"B2"), Variant(u"N"), Variant(u"2"), Variant(7.0)}});
    src = Source(cds);
    other = Make<ui::Edit>(u"edOther");
  }
  data::ClientDataSet* cds = nullptr;
  data::DataSource* src = nullptr;
  ui::Edit* other = nullptr;
};

// Each kind shows the field of the current row; what it shows is read by
// `shown`, after each step of one script.
struct ShowCase {
  const char* kind;
  std::function<plat::Component*()> make;
  std::function<std::string(plat::Component*)> shown;
  // Expected readings: `first` after binding, `second` after the move to row two and again after
  // the cancel, `written` after the field writes, `closed` once the dataset is closed.
  std::string first, second, written, closed;
};

TEST_F(DBControlsTest, ControlsFollowRecordMovesFieldWritesAndClosing) {
  // Takes the FieldBinding base, so one helper binds edits, labels, the check box and the combo
  // box alike.
  auto bind = [this](FieldBinding* b, const char16_t* field) {
    b->SetDataSource(src);
    b->SetDataField(field);
  };
  auto text = [](plat::Component* c) { return S(c->AsControl()->Text()); };
  std::vector<ShowCase> cases = {
      {"text edit",
       [&] {
         auto* e = Make<DBTextEdit>(u"edCode");
         bind(e, u"CODE");
         return e;
       },
       text, "A1", "B2", "C3", ""},
      {"in-house edit",
       [&] {
         auto* e = Make<FDBEdit>(u"edCode2");
         bind(e, u"CODE");
         return e;
       },
       text, "A1", "B2", "C3", ""},
      {"in-house label",
       [&] {
         auto* l = Make<DBLabel>(u"lblCode");
         // The design caption is what this label falls back to without a field, so its `closed`
         // text is "Code" where the other text controls go empty.
         l->SetDesignCaption(u"Code");
         bind(l, u"CODE");
         return l;
       },
       text, "A1", "B2", "C3", "Code"},
      {"label",
       [&] {
         auto* l = Make<DBLabelEdit>(u"lblCode2");
         bind(l, u"CODE");
         return l;
       },
       text, "A1", "B2", "C3", ""},
      {"check box",
       [&] {
         auto* c = Make<DBCheckBox>(u"chkFlag");
         // The box compares the field's text with these two values: "Y" in row one ticks it, "N"
         // in row two clears it. With the dataset closed it reads as unchecked.
         c->Properties().SetValueChecked(u"Y");
         c->Properties().SetValueUnchecked(u"N");
         bind(c, u"FLAG");
         return c;
       },
       [](plat::Component* c) { return static_cast<DBCheckBox*>(c)->Checked() ? std::string("checked") : "unchecked"; },
       "checked", "unchecked", "checked", "unchecked"},
      {"image combo box",
       [&] {
         auto* c = Make<DBImageComboBox>(u"cboKind");
         // An item pairs the caption shown with the value stored, so a KIND of "2" reads as
         // "2.Urgent".
         c->Properties().AddItem(u"1.Normal", u"1");
         c->Properties().AddItem(u"2.Urgent", u"2");
         bind(c, u"KIND");
         return c;
       },
       text, "1.Normal", "2.Urgent", "1.Normal", ""},
  };
  std::vector<plat::Component*> controls;
  // Filled in the order of `cases`, since `check` pairs a control with its expectations by index.
  for (const ShowCase& k : cases) controls.push_back(k.make());
  // The member pointer picks which expected column of ShowCase this step is compared with.
  auto check = [&](const char* step, std::string ShowCase::*expected) {
    for (std::size_t i = 0; i < cases.size(); ++i)
      EXPECT_EQ(cases[i].shown(controls[i]), cases[i].*expected) << cases[i].kind << " after " << step;
  };
  check("binding", &ShowCase::first);
  cds->Next();
  check("a record move", &ShowCase::second);
  // Row two goes from B2/N/2 to C3/Y/1 without a post, so the controls have to follow the single
  // field writes, not just record moves.
  cds->Edit();
  cds->FieldByName(u"CODE")->SetAsString(u"C3");
  cds->FieldByName(u"FLAG")->SetAsString(u"Y");
  cds->FieldByName(u"KIND")->SetAsString(u"1");
  check("field writes", &ShowCase::written);
  // Dropping the edit brings back B2/N/2, and the controls must show that again although the
  // current row stays the same.
  cds->Cancel();
  check("a cancel", &ShowCase::second);
  cds->Close();
  check("closing", &ShowCase::closed);
  // Closing takes the fields away but not the binding settings: Field() has to answer null instead
  // of a pointer to a field that is gone.
  for (plat::Component* c : controls) EXPECT_EQ(dynamic_cast<FieldBinding*>(c)->Field(), nullptr);
}

// A control keeps the field it found by name only while the dataset's
// fields keep their names: a rename, a freed field, a dataset reopened with
// new fields or another dataset behind the control each make it look again.
TEST_F(DBControlsTest, ABoundControlFollowsItsFieldThroughRenamesFreesReopeningAndANewSource) {
  auto* edit = Make<DBTextEdit>(u"edCode");
  edit->SetDataSource(src);
  edit->SetDataField(u"CODE");
  // Kept to compare identities: the test asks which field object the control holds, not just which
  // text it shows.
  data::Field* code = cds->FieldByName(u"CODE");
  data::Field* flag = cds->FieldByName(u"FLAG");
  EXPECT_EQ(edit->Field(), code);
  EXPECT_EQ(S(edit->Text()), "A1");

  code->SetFieldName(u"OLDCODE");
  EXPECT_EQ(edit->Field(), nullptr) << "renamed away";
  // The control was bound to "CODE" and must accept "code", so the name lookup ignores case.
  flag->SetFieldName(u"code");
  EXPECT_EQ(edit->Field(), flag) << "another field renamed to the name";
  // Row two holds B2 in the old field and N in FLAG; reading "N" proves the text now comes from
  // the renamed field.
  cds->Next();
  EXPECT_EQ(S(edit->Text()), "N");
  // A write reaches the control through the field it heeds now, not the
  // one it heeded before the rename.
  cds->Edit();
  code->SetAsString(u"X1");
  EXPECT_EQ(S(edit->Text()), "N");
  flag->SetAsString(u"Y");
  EXPECT_EQ(S(edit->Text()), "Y");
  cds->Cancel();

  // From here on `flag` dangles and must not be used; the closing and reopening below likewise
  // ends the use of `code`.
  flag->Free();
  EXPECT_EQ(edit->Field(), nullptr) << "freed";
  // Row one still has data, but the control has no field to read, so it must empty itself instead
  // of keeping its last text.
  cds->Prior();
  EXPECT_EQ(S(edit->Text()), "");

  // Reopened with fields made anew, one of them under the name again (it
  // may lie where a freed field lay).
  cds->Close();
  EXPECT_EQ(edit->Field(), nullptr) << "closed";
  // CODE now comes second and is 20 long, so the control can find it only by name, not by its
  // former position or object.
  cds->FieldDefs().List() = {Def(u"NAME", ftString, 10), Def(u"CODE", ftString, 20)};
  cds->CreateDataSet();
  datatest::AppendRow(cds, {Variant(u"Ninth"), Variant(u"Z9")});
  EXPECT_EQ(edit->Field(), cds->FieldByName(u"CODE")) << "reopened";
  EXPECT_EQ(S(edit->Text()), "Z9");

  // Another dataset behind the same source, then another source.
  auto* second = Local({Def(u"CODE", ftString, 10)}, {{Variant(u"S1")}}, u"cdsSecond");
  auto* third =
      Local({Def(u"QTY", ftFloat), Def(u"CODE", ftString, 10)}, {{Variant(3.0), Variant(u"T1")}}, u"cdsThird");
  src->SetDataSet(second);
  EXPECT_EQ(edit->Field(), second->FieldByName(u"CODE")) << "the source's dataset changed";
  // Field() being right is not enough: the write shows that change notices also arrive from the
  // new dataset's field.
  second->Edit();
  second->FieldByName(u"CODE")->SetAsString(u"S2");
  EXPECT_EQ(S(edit->Text()), "S2");
  second->Cancel();
  edit->SetDataSource(Source(third, u"dsThird"));
  EXPECT_EQ(edit->Field(), third->FieldByName(u"CODE")) << "the data source changed";
  EXPECT_EQ(S(edit->Text()), "T1");
  third->Edit();
  third->FieldByName(u"CODE")->SetAsString(u"T2");
  EXPECT_EQ(S(edit->Text()), "T2");
  // Only the name changes here, while `third` is still being edited. QTY's 4 then shows as "4",
  // and the later write of T3 to CODE must leave that text alone.
  edit->SetDataField(u"QTY");
  EXPECT_EQ(edit->Field(), third->FieldByName(u"QTY")) << "the field name changed";
  third->FieldByName(u"QTY")->SetAsFloat(4);
  EXPECT_EQ(S(edit->Text()), "4");
  third->FieldByName(u"CODE")->SetAsString(u"T3");
  EXPECT_EQ(S(edit->Text()), "4");
}

// One way of leaving an edit that has typed text in it. A null handler means the field gets none;
// `left` false means the write was refused, the focus stayed and the error came out of SetFocus.
struct ExitCase {
  const char* name;
  std::u16string typed;
  std::function<void(data::Field*)> validate;
  std::function<void(data::Field*, const WideString&)> setText;
  std::string field;  // after leaving
  std::string shown;  // the edit's text after leaving
  bool left;          // the focus moved on
  std::string error;  // the message of the error that reached the caller
};

TEST_F(DBControlsTest, LeavingAnEditWritesTheTypedTextThroughTheFieldPipeline) {
  // Each case starts at "A1". CODE holds 10 characters, so the 12 of "ABCDEFGHIJKL" are cut to
  // "ABCDEFGHIJ"; the set-text handler receives "zz" and stores "ZZ!" itself.
  std::vector<ExitCase> cases = {
      {"plain write", u"Z9", nullptr, nullptr, "Z9", "Z9", true, ""},
      {"validate aborts", u"BAD", [](data::Field*) { plat::Abort(); }, nullptr, "A1", "A1", false, "abort"},
      {"validate raises", u"BAD", [](data::Field*) { throw Exception(u"Code refused"); }, nullptr, "A1", "A1", false,
       "Code refused"},
      {"set-text handler decides", u"zz", nullptr,
       [](data::Field* f, const WideString& t) { f->SetAsString(UpperCase(t) + u"!"); }, "ZZ!", "ZZ!", true, ""},
      {"text too long is cut", u"ABCDEFGHIJKL", nullptr, nullptr, "ABCDEFGHIJ", "ABCDEFGHIJ", true, ""},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A successful case leaves its row edited and unposted. Cancelling restores "A1", which the
    // refusal cases expect to find afterwards.
    if (cds->State() != data::dsBrowse) cds->Cancel();
    cds->First();
    data::Field* f = cds->FieldByName(u"CODE");
    // The field is shared by the cases, so both events are assigned on each pass; an empty event
    // clears the handler of the case before.
    f->OnValidate = c.validate ? data::FieldNotifyEvent::From(c.validate) : data::FieldNotifyEvent();
    f->OnSetText = c.setText ? data::FieldSetTextEvent::From(c.setText) : data::FieldSetTextEvent();
    auto* e = Make<DBTextEdit>(u"edCode");
    e->SetDataSource(src);
    e->SetDataField(u"CODE");
    std::vector<std::string> exits;
    e->OnExit = plat::NotifyEvent::From([&](plat::Component*) { exits.push_back("exit"); });

    ASSERT_TRUE(e->UserType(c.typed));
    EXPECT_EQ(S(e->Text()), S(c.typed));
    // Typing alone already puts the dataset into edit state, before the focus moves and the
    // field's handlers run.
    EXPECT_EQ(cds->State(), data::dsEdit);
    std::string error;
    // Leaving performs the write, so a refusal surfaces here. The abort is caught ahead of the
    // general Exception to be told apart from an error with a message.
    try {
      other->SetFocus();
    } catch (const AbortError&) {
      error = "abort";
    } catch (const Exception& ex) {
      error = S(ex.Message());
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(S(f->AsString()), c.field);
    // After a refusal the edit shows "A1" again, not the rejected "BAD": the typed text is
    // dropped, which is why a second attempt to leave succeeds.
    EXPECT_EQ(S(e->Text()), c.shown);
    EXPECT_EQ(other->Focused(), c.left);
    EXPECT_EQ(e->Focused(), !c.left);
    EXPECT_EQ(exits.size(), c.left ? 1u : 0u) << "the exit event runs after a successful write";
    if (!c.left) {
      // Nothing is pending any more: the second try leaves.
      other->SetFocus();
      EXPECT_TRUE(other->Focused());
    }
    e->Free();
  }
}

// A field's rule that sends the person on to another field (as a document
// type sends them on to its date) makes the edit being left exit while it
// is still writing its text: the text is written once, the rule runs once.
TEST_F(DBControlsTest, ARuleThatMovesTheFocusWhileTheEditWritesRunsOnce) {
  cds->First();
  auto* code = Make<DBTextEdit>(u"edCode");
  code->SetDataSource(src);
  code->SetDataField(u"CODE");
  auto* kind = Make<DBTextEdit>(u"edKind");
  kind->SetDataSource(src);
  kind->SetDataField(u"KIND");
  int validated = 0;
  cds->FieldByName(u"CODE")->OnValidate = data::FieldNotifyEvent::From([&](data::Field*) {
    ++validated;
    // Runs nested inside other->SetFocus(): the edit exits, writes "Z9", validation moves the
    // focus to the control bound to KIND, and `code` is asked to exit a second time. A second
    // write there would raise `validated` to 2.
    cds->FieldByName(u"KIND")->FocusControl();
  });
  code->SetFocus();
  ASSERT_TRUE(code->UserType(u"Z9"));
  other->SetFocus();
  EXPECT_EQ(validated, 1);
  EXPECT_EQ(S(cds->FieldByName(u"CODE")->AsString()), "Z9");
  EXPECT_EQ(S(code->Text()), "Z9");
  // Only the loss of focus is checked; which of the other two edits ends up with it is left open.
  EXPECT_FALSE(code->Focused());
}

TEST_F(DBControlsTest, TheWindowsExitHandlerComesOnTopOfTheWriteHoweverItIsAssigned) {
  const struct {
    const char* how;
    std::function<void(DBTextEdit*, const plat::NotifyEvent&)> assign;
  } cases[] = {
      {"through a window control",
       [](DBTextEdit* e, const plat::NotifyEvent& h) {
         // Assigning through the base class must add the handler without displacing the edit's own
         // write on exit.
         ui::WinControl* w = e;
         w->OnExit = h;
       }},
      {"by name, as a resource does",
       [](DBTextEdit* e, const plat::NotifyEvent& h) { plat::SetMethodProperty(*e, u"OnExit", plat::MethodValue(h)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    if (cds->State() != data::dsBrowse) cds->Cancel();
    cds->First();
    auto* e = Make<DBTextEdit>(u"edCode");
    e->SetDataSource(src);
    e->SetDataField(u"CODE");
    std::string seen;
    // The handler reads the field while it runs, so `seen` records the order: it would be "A1" if
    // the handler came before the write.
    c.assign(e, plat::NotifyEvent::From([&](plat::Component*) { seen = S(cds->FieldByName(u"CODE")->AsString()); }));
    ASSERT_TRUE(e->UserType(u"Z9"));
    other->SetFocus();
    EXPECT_EQ(S(cds->FieldByName(u"CODE")->AsString()), "Z9") << "what the user typed is written";
    EXPECT_EQ(seen, "Z9") << "the handler runs after the write";
    e->Free();
  }
}

TEST_F(DBControlsTest, AnEditShowsTheEditTextWhileFocusedAndTheDisplayTextOtherwise) {
  data::Field* qty = cds->FieldByName(u"QTY");
  // With 1234.5 the display format gives "1,234.50", while the edit format gives "1234.5" because
  // its second decimal is optional.
  qty->SetDisplayFormat(u"#,##0.00");
  qty->SetEditFormat(u"0.0#");
  auto* e = Make<DBTextEdit>(u"edQty");
  e->SetDataSource(src);
  e->SetDataField(u"QTY");
  EXPECT_EQ(S(e->Text()), "1,234.50");
  e->SetFocus();
  EXPECT_EQ(S(e->Text()), "1234.5");
  other->SetFocus();
  EXPECT_EQ(S(e->Text()), "1,234.50");
  EXPECT_EQ(cds->State(), data::dsBrowse) << "entering and leaving without typing writes nothing";
}

TEST_F(DBControlsTest, APostWritesThePendingTextOfTheFocusedEdit) {
  auto* e = Make<DBTextEdit>(u"edCode");
  e->SetDataSource(src);
  e->SetDataField(u"CODE");
  ASSERT_TRUE(e->UserType(u"NEW"));
  // The edit still has the focus, so no exit has written its text; the post itself must collect
  // it. DataModified() turning false shows that nothing is left pending.
  cds->Post();
  EXPECT_EQ(S(cds->FieldByName(u"CODE")->AsString()), "NEW");
  EXPECT_FALSE(e->DataModified());
  EXPECT_EQ(S(e->Text()), "NEW");
}

// The four places where read-only can be set. Each case sets just one, so each must be enough by
// itself.
struct ReadOnlyCase {
  const char* name;
  bool fieldReadOnly, dataSetReadOnly, controlReadOnly, propertiesReadOnly;
};

TEST_F(DBControlsTest, ReadOnlyControlsRefuseTypingAndTicking) {
  std::vector<ReadOnlyCase> cases = {
      {"field", true, false, false, false},
      {"dataset", false, true, false, false},
      {"control", false, false, true, false},
      {"properties", false, false, false, true},
  };
  for (const ReadOnlyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every flag is assigned on every pass, false included, which undoes the setting of the case
    // before.
    cds->FieldByName(u"CODE")->SetReadOnly(c.fieldReadOnly);
    cds->FieldByName(u"FLAG")->SetReadOnly(c.fieldReadOnly);
    cds->SetReadOnly(c.dataSetReadOnly);
    auto* e = Make<DBTextEdit>(u"edCode");
    e->SetDataSource(src);
    e->SetDataField(u"CODE");
    e->SetReadOnly(c.controlReadOnly);
    e->Properties().SetReadOnly(c.propertiesReadOnly);
    auto* chk = Make<DBCheckBox>(u"chkFlag");
    chk->Properties().SetValueChecked(u"Y");
    chk->Properties().SetValueUnchecked(u"N");
    chk->SetDataSource(src);
    chk->SetDataField(u"FLAG");
    chk->SetReadOnly(c.controlReadOnly);
    chk->Properties().SetReadOnly(c.propertiesReadOnly);

    EXPECT_TRUE(e->DataReadOnly());
    e->UserType(u"X");
    EXPECT_EQ(S(e->Text()), "A1");
    EXPECT_FALSE(chk->UserClick());
    EXPECT_TRUE(chk->Checked());
    EXPECT_EQ(S(cds->FieldByName(u"FLAG")->AsString()), "Y");
    // A refused attempt must not even start an edit, so the dataset is still browsing.
    EXPECT_EQ(cds->State(), data::dsBrowse);
    other->SetFocus();
    e->Free();
    chk->Free();
  }
  cds->FieldByName(u"CODE")->SetReadOnly(false);
  cds->SetReadOnly(false);
}

TEST_F(DBControlsTest, ACheckBoxAndAnImageComboBoxWriteAPersonsChoiceAtOnce) {
  auto* chk = Make<DBCheckBox>(u"chkFlag");
  chk->Properties().SetValueChecked(u"Y");
  chk->Properties().SetValueUnchecked(u"N");
  chk->SetDataSource(src);
  chk->SetDataField(u"FLAG");
  auto* cbo = Make<DBImageComboBox>(u"cboKind");
  cbo->Properties().AddItem(u"1.Normal", u"1");
  cbo->Properties().AddItem(u"2.Urgent", u"2");
  cbo->SetDataSource(src);
  cbo->SetDataField(u"KIND");

  // No focus change or post follows: the field is read straight after the click and must already
  // hold "N".
  EXPECT_TRUE(chk->UserClick());
  EXPECT_EQ(S(cds->FieldByName(u"FLAG")->AsString()), "N");
  // The argument is the item's position, not its value: index 1 is "2.Urgent", which stores "2".
  EXPECT_TRUE(cbo->UserSelect(1));
  EXPECT_EQ(S(cds->FieldByName(u"KIND")->AsString()), "2");
  EXPECT_EQ(S(cbo->Text()), "2.Urgent");

  // A refused write shows the field again and tells the person.
  cds->FieldByName(u"KIND")->OnValidate =
      data::FieldNotifyEvent::From([](data::Field*) { throw Exception(u"Kind locked"); });
  EXPECT_FALSE(cbo->UserSelect(0));
  EXPECT_EQ(S(cds->FieldByName(u"KIND")->AsString()), "2");
  EXPECT_EQ(S(cbo->Text()), "2.Urgent");
  // Unlike an edit being left, whose error reaches the caller, the combo box catches this one and
  // shows it, with a full stop added to the message.
  EXPECT_EQ(Shown(), std::vector<std::string>{"Kind locked."});
}

TEST_F(DBControlsTest, ButtonsReachTheirHandlersAndThePickButtonPressesF2OnItsEdit) {
  auto* be = Make<DBButtonEdit>(u"edPick");
  be->Properties().Buttons(0)->SetCaption(u"N§A-01§§§");
  std::vector<int> clicked;
  be->Properties().OnButtonClick = ButtonClickEvent::From([&](plat::Component* s, int i) {
    // The sender is the edit itself; the index alone tells which button was pressed.
    EXPECT_EQ(s, be);
    clicked.push_back(i);
  });
  EXPECT_TRUE(be->UserClickButton(0));
  EXPECT_FALSE(be->UserClickButton(1)) << "no such button";
  EXPECT_EQ(clicked, std::vector<int>{0});

  auto* ed = Make<FDBEdit>(u"edUDF01");
  auto* btn = Make<F2Button>(u"btnUDF01");
  btn->SetF2Control(ed);
  std::vector<std::string> keys;
  // Key preview lets the form see the key press first. The handler notes the active control at
  // that moment, which shows that F2 arrives with the linked edit focused.
  form->SetKeyPreview(true);
  form->OnKeyDown = ui::KeyEvent::From([&](plat::Component*, ui::Word& key, ui::ShiftState) {
    if (key == ui::VK_F2) keys.push_back("F2 on " + S(form->ActiveControl()->Name()));
  });
  EXPECT_TRUE(btn->UserClick());
  EXPECT_EQ(keys, std::vector<std::string>{"F2 on edUDF01"});
  ed->Free();
  EXPECT_EQ(btn->F2Control(), nullptr) << "the button forgets a freed edit";
}

}  // namespace
}  // namespace dbuitest
