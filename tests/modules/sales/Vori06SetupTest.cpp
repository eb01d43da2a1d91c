// The order window's set-up as the host starts it: the controls and fields
// it shows by the system list, the company's parameters and the database
// version, the start refused for the garment edition, the CRM version read
// part by part, and the keys and grid events a person meets in the lines.
#include <string>
#include <vector>

#include "framework/transport/DmRadicalConnection.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Bars.h"
#include "platform/ui/PageControls.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace setuptest {

using formstest::Names;
using plat::data::Field;
using salestest::ModalStep;

class SetupTest : public salestest::TypedOrderTest {
 protected:
  // What the window shows of each probe, "name=1" or "name=0": a control's
  // visibility, "f:NAME" a header or line field's visibility, "e:NAME" a
  // control's Enabled, "t:NAME" a page's tab.
  Names Probe(std::initializer_list<const char*> probes) const {
    Names out;
    for (const char* probe : probes) {
      const std::string text(probe);
      const std::string name = text.size() > 2 && text[1] == ':' ? text.substr(2) : text;
      bool on = false;
      if (text.rfind("f:", 0) == 0) {
        Field* f = dm->cdsMain->FindField(plat::W(name));
        if (!f) f = dm->cdsBody1->FindField(plat::W(name));
        on = f && f->Visible();
      } else if (text.rfind("t:", 0) == 0) {
        auto* sheet = dynamic_cast<plat::ui::TabSheet*>(form->FindComponent(plat::W(name)));
        on = sheet && sheet->TabVisible();
      } else {
        plat::Component* c = form->FindComponent(plat::W(name));
        if (!c) {
          out.push_back(name + "=missing");
          continue;
        }
        if (text.rfind("e:", 0) == 0)
          on = GetOrdPropValue(c, u"Enabled") != 0;
        else if (auto* item = dynamic_cast<plat::ui::BarItem*>(c))
          on = item->Visible() == plat::ui::ivAlways;
        else
          on = GetOrdPropValue(c, u"Visible") != 0;
      }
      out.push_back(name + (on ? "=1" : "=0"));
    }
    return out;
  }
};

TEST_F(SetupTest, TheWindowShowsWhatTheSystemListTheParametersAndTheDatabaseVersionHaveInUse) {
  struct Case {
    const char* what;
    const char16_t* systems;
    std::string version, unitMode, crm;
    std::initializer_list<const char*> probes;
    Names shown;
  };
  const Case cases[] = {
      {"online sales and shops unlisted count as in use",
       u"EI4",
       "HXDB16.0.0020",
       "1",
       "N",
       {"e:edTC104", "e:lblTC105", "e:edTC113", "e:edTC114", "btnTC114", "txtTC114C"},
       {"edTC104=1", "lblTC105=1", "edTC113=1", "edTC114=1", "btnTC114=1", "txtTC114C=1"}},
      {"online sales not in use hides the store lookup whatever the shops say",
       u"OLS=N,POS",
       "HXDB16.0.0020",
       "1",
       "N",
       {"e:edTC104", "e:lblTC105", "e:edTC113", "e:edTC114", "btnTC114", "txtTC114C"},
       {"edTC104=0", "lblTC105=0", "edTC113=0", "edTC114=0", "btnTC114=0", "txtTC114C=0"}},
      {"online sales without shops",
       u"OLS,POS=N",
       "HXDB16.0.0020",
       "1",
       "N",
       {"e:edTC104", "btnTC114", "txtTC114C"},
       {"edTC104=1", "btnTC114=0", "txtTC114C=0"}},
      {"the export features are always on",
       u"",
       "HXDB16.0.0020",
       "1",
       "N",
       {"t:TabSheet9", "moTC037A", "moTC038A", "chkTC147", "edTC149", "memTC037", "memTC038", "edTC150", "btnTC151",
        "btnTC152"},
       {"TabSheet9=1", "moTC037A=1", "moTC038A=1", "chkTC147=1", "edTC149=1", "memTC037=0", "memTC038=0", "edTC150=1",
        "btnTC151=1", "btnTC152=1"}},
      {"a database before multi-period payments",
       u"EI4",
       "HXDB15.0.0010",
       "1",
       "N",
       {"chkTC153", "f:TC153", "lblTC067", "f:TD114", "f:TD128", "edTC165", "f:TC166", "f:TC167", "edTC167"},
       {"chkTC153=0", "TC153=0", "lblTC067=0", "TD114=0", "TD128=0", "edTC165=0", "TC166=0", "TC167=0", "edTC167=0"}},
      {"multi-period payments and the carrier phone, no item tax type yet",
       u"EI4",
       "HXDB15.0.0020",
       "1",
       "N",
       {"chkTC153", "f:TC153", "lblTC067", "edTC067", "f:TD114", "f:TD116", "f:TD128", "edTC165", "f:TC166"},
       {"chkTC153=1", "TC153=1", "lblTC067=1", "edTC067=1", "TD114=1", "TD116=1", "TD128=0", "edTC165=0", "TC166=0"}},
      {"the item tax type",
       u"EI4=N",
       "HXDB15.0.0030",
       "1",
       "N",
       {"lblTC067", "f:TD128", "edTC165", "lblTC166", "f:TC165", "f:TC167", "f:TC168"},
       {"lblTC067=0", "TD128=1", "edTC165=1", "lblTC166=1", "TC165=1", "TC167=0", "TC168=0"}},
      {"the main order and the recipient's address",
       u"",
       "HXDB16.0.0020",
       "1",
       "N",
       {"f:TC167", "lblTC167", "edTC167", "f:TC168", "edTC171", "lblTC170"},
       {"TC167=1", "lblTC167=1", "edTC167=1", "TC168=1", "edTC171=1", "lblTC170=1"}},
      {"packing quantities only in unit mode 3",
       u"",
       "HXDB16.0.0020",
       "3",
       "N",
       {"f:TD032", "f:TD035", "f:TD053", "edTC046", "lblTC046"},
       {"TD032=1", "TD035=1", "TD053=1", "edTC046=1", "lblTC046=1"}},
      {"no packing quantities in unit mode 2",
       u"",
       "HXDB16.0.0020",
       "2",
       "N",
       {"f:TD032", "f:TD035", "f:TD053", "edTC046", "lblTC046"},
       {"TD032=0", "TD035=0", "TD053=0", "edTC046=0", "lblTC046=0"}},
      {"the CRM's source and document columns",
       u"",
       "HXDB16.0.0020",
       "1",
       "Y",
       {"f:TC098", "f:TD071", "f:TD074"},
       {"TC098=1", "TD071=1", "TD074=1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDBVersion(c.version);
    SetParameter("SYS024", c.unitMode);
    SetParameter("SYS089", c.crm);
    StartWithSystems(c.systems);
    EXPECT_EQ(Probe(c.probes), c.shown);
    EXPECT_TRUE(form->FCHECK_EPS);
    EXPECT_TRUE(form->FCREATE_EINCHECK);
    // The line's tax type is required exactly where it exists.
    EXPECT_EQ(form->FRequiredFields.find(u"TD128") != plat::WideString::npos, c.version >= "HXDB15.0.0030");
  }
}

TEST_F(SetupTest, TheCrmContractColumnsShowFromItsVersionComparedPartByPart) {
  db->Execute(
      u"INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES "
      u"('SYSMA', '01', 'C', 'SELECT VALUE FROM SRV_PARAMETER WHERE NAME = ''CRMVER'' AND ?1 = ''''', 'ROW')");
  SetParameter("SYS089", "Y");
  struct Case {
    std::string crmVersion;
    bool shown;
  };
  for (const Case& c :
       {Case{"9.1.15", true}, Case{"9.1.2", false}, Case{"9.2.0", true}, Case{"10.0", true}, Case{"9.1.9", false}}) {
    SCOPED_TRACE(c.crmVersion);
    SetParameter("CRMVER", c.crmVersion);
    StartWithSystems(u"EQU");
    EXPECT_EQ(form->VCRM, plat::W(c.crmVersion));
    EXPECT_EQ(form->aShow, c.shown);
    const std::string on = c.shown ? "=1" : "=0";
    EXPECT_EQ(Probe({"f:TD130", "f:TD134", "f:TD136"}), (Names{"TD130" + on, "TD134" + on, "TD136" + on}));
  }
}

TEST_F(SetupTest, TheGarmentEditionRefusesTheWindowWithItsMessage) {
  SetParameter("SYS118", "2");
  struct Case {
    const char16_t* systems;
    bool opens;
  };
  // A list without the garment edition counts it as in use.
  for (const Case& c : {Case{u"EI4", false}, Case{u"WCA", false}, Case{u"WCA=N", true}})
    ExpectOpensOrGarmentRefusal(u"TC001 <> N''", c.systems, c.opens);
  // Another garment setting opens the window.
  SetParameter("SYS118", "1");
  StartWithSystems(u"WCA");
}

TEST_F(SetupTest, TheWindowStartsWithItsCopySourceEmptyAndTheFullAmountCommandHidden) {
  StartWithSystems(u"");
  ASSERT_TRUE(plat::VarIsArray(form->F001002));
  EXPECT_EQ(plat::VarArrayLowBound(form->F001002, 1), 0);
  EXPECT_EQ(plat::VarArrayHighBound(form->F001002, 1), 1);
  EXPECT_TRUE(form->F001002[0].IsEmpty());
  EXPECT_TRUE(form->FullyPmtControl);
  EXPECT_FALSE(form->IsF3);
  EXPECT_EQ(form->btnFullyPmt->Visible(), plat::ui::ivNever);
  EXPECT_TRUE(form->G_Valid16);
  EXPECT_FALSE(form->G_Valid_DoMyOK);
  EXPECT_FALSE(form->FMSG_100152);
  // The CRM cache is addressed, not yet opened.
  ASSERT_NE(dm->SocketConn1, nullptr);
  EXPECT_EQ(dm->SocketConn1->ServerName(), u"DorvaS.class1");
  EXPECT_FALSE(dm->SocketConn1->Connected());
  EXPECT_EQ(dm->SocketConn1->ObjectBroker(), nullptr);
}

// A line of a combination set or a full-amount promotion is dropped with
// Ctrl+Delete only after the person agreed to leave the promotion; other
// promotions go as any line goes (the delete's own question).
TEST_F(SetupTest, CtrlDeleteOnAPromotionLineAsksFirstByThePromotionType) {
  StartWithSystems(u"");
  TypeHeader(u"2025/01/10", u"C001");
  TypeLine(u"A016", u"2");
  Do(ModalStep::Focus(u"edTC012"));
  struct Case {
    const char16_t* type;
    plat::ui::ModalResult answer;
    Names asked;
  };
  const Case cases[] = {
      {u"2", plat::ui::mrCancel, {"C102549"}}, {u"2", plat::ui::mrOk, {"C102549", "C000005"}},
      {u"4", plat::ui::mrCancel, {"C102551"}}, {u"4", plat::ui::mrOk, {"C102551", "C000005"}},
      {u"1", plat::ui::mrOk, {"C000005"}},     {u"3", plat::ui::mrOk, {"C000005"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.type) + (c.answer == plat::ui::mrOk ? " agreed" : " declined"));
    form->gdBody1DBBTV->SetFocusedRowIndex(0);
    dm->cdsBody1->Edit();
    {
      TSwitchCleared promotion(form->G_Valid12);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD089"), c.type, false);
      SetFieldByString(dm->cdsBody1->FieldByName(u"TD088"), u"PM05", false);
    }
    dm->cdsBody1->Post();
    driver.AddRule(plat::ui::MessageRule{std::nullopt, u"C1025", c.answer, true});
    // The delete itself is declined, so that the line stays for the next case.
    driver.AddRule(plat::ui::MessageRule{std::nullopt, u"C000005", plat::ui::mrCancel, true});
    const std::size_t before = driver.Dialogs().size();
    Do(ModalStep::Focus(u"gdBody1"));
    Key(u"ctrl+Delete");
    Names asked;
    for (std::size_t i = before; i < driver.Dialogs().size(); ++i) {
      asked.push_back(plat::U8(driver.Dialogs()[i].request.code));
      if (asked.back() != "C000005")
        EXPECT_NE(plat::U8(driver.Dialogs()[i].request.text).find("A016"), std::string::npos);
    }
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(dm->cdsBody1->RecordCount(), 1);
    Do(ModalStep::Focus(u"edTC012"));
  }
}

// In unit mode 2 a quantity typed in two units is written in the item's
// notation as the person leaves the cell (A002: 12 PCS to the BOX, so 2 BOX
// and 13 PCS are 3 BOX and 1 PCS); a whole quantity, a cell left as it was
// and the plain unit mode keep the text typed.
TEST_F(SetupTest, LeavingAQuantityCellWritesTheQuantityInTheItemsNotationInUnitModeTwo) {
  struct Case {
    const char* what;
    std::string unitMode;
    const char16_t* typed;
    double kept;
  };
  const Case cases[] = {
      {"two units", "2", u"2.013", 3.001},
      {"a whole quantity", "2", u"4", 4},
      {"the plain unit mode", "1", u"2.013", 2.013},
  };
  // A002 sold without its quantity promotion, whose least quantity would
  // replace what is typed.
  db->Execute(u"DELETE FROM COPVJ WHERE VJ003 = 'A002'");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetParameter("SYS024", c.unitMode);
    StartWithSystems(u"");
    TypeHeader(u"2025/01/10", u"C001");
    Type(u"gdBody1", u"A002");
    TabTo(u"TD008");
    Type(u"gdBody1", c.typed);
    Key(u"Tab");
    EXPECT_DOUBLE_EQ(dm->cdsBody1->FieldByName(u"TD008")->AsFloat(), c.kept);
  }
}

// Leaving the lines of an order that has none (its only line deleted)
// makes its project editable again; an order with lines keeps it as its
// rules left it.
TEST_F(SetupTest, LeavingTheLinesOfAnOrderWithoutLinesFreesItsProject) {
  for (const bool withLine : {true, false}) {
    SCOPED_TRACE(withLine ? "with a line" : "without lines");
    StartWithSystems(u"");
    TypeHeader(u"2025/01/10", u"C001");
    TypeLine(u"A001", u"1");
    // The person takes the only line away again.
    if (!withLine) Key(u"ctrl+Delete");
    dm->cdsMain->FieldByName(u"TC056")->SetReadOnly(true);
    form->edTC056->Properties().SetReadOnly(true);
    form->F2Button26->SetEnabled(false);
    Do(ModalStep::Focus(u"edTC012"));
    EXPECT_EQ(dm->cdsMain->FieldByName(u"TC056")->ReadOnly(), withLine);
    EXPECT_EQ(form->edTC056->Properties().ReadOnly(), withLine);
    EXPECT_EQ(form->F2Button26->Enabled(), !withLine);
    EXPECT_FALSE(IsDataSetEditing(dm->cdsBody1));
  }
}

}  // namespace setuptest

namespace setuptest {

// Escape in the lines would drop the promoted line being typed: the person
// is asked first, and declining keeps the line as typed.
TEST_F(SetupTest, EscapeOnAPromotionLineBeingTypedAsksBeforeTheLineGoes) {
  StartWithSystems(u"");
  TypeHeader(u"2025/01/10", u"C001");
  TypeLine(u"A016", u"2");
  {
    TSwitchCleared promotion(form->G_Valid12);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD089"), u"4", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD088"), u"PM06", false);
  }
  driver.AddRule(plat::ui::MessageRule{std::nullopt, u"C102551", plat::ui::mrCancel, true});
  const std::size_t before = driver.Dialogs().size();
  Key(u"Escape");
  ASSERT_EQ(driver.Dialogs().size(), before + 1);
  EXPECT_EQ(driver.Dialogs().back().request.code, u"C102551");
  EXPECT_TRUE(IsDataSetEditing(dm->cdsBody1));
  EXPECT_EQ(dm->cdsBody1->FieldByName(u"TD004")->AsWideString(), u"A016");
}

// The document flow's sign-off: in use by the system list unless the
// sign-off setting of the order's flow says "N"; an installation without
// the sign-off tables has no sign-off steps.
TEST_F(SetupTest, TheSignOffSwitchesFollowTheSystemListAndTheSignOffSetting) {
  db->Execute(
      u"INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES ('CMSNZ', '01', "
      u"'C', 'SELECT VALUE FROM SRV_PARAMETER WHERE NAME = ''NRCSIGN'' AND ?1 = ''NRC'' AND ?2 = ''00000003''', "
      u"'ROW')");
  struct Case {
    const char16_t* systems;
    const char* setting;  // nullptr: no setting row
    bool signOff;
  };
  const Case cases[] = {
      {u"EI4", "Y", false}, {u"NRC=N", "Y", false}, {u"NRC", nullptr, true}, {u"NRC", "Y", true}, {u"NRC", "N", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.systems) + " " + (c.setting ? c.setting : "none"));
    db->Execute(u"DELETE FROM SRV_PARAMETER WHERE NAME = 'NRCSIGN'");
    if (c.setting) SetParameter("NRCSIGN", c.setting);
    StartWithSystems(c.systems);
    EXPECT_EQ(form->F_NRC, c.signOff);
    EXPECT_FALSE(form->FIsDoNRC);
    EXPECT_FALSE(form->FCFMNRC);
  }
}

}  // namespace setuptest
