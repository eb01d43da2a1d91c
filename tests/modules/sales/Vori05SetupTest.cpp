// The quotation window's set-up as the host starts it: what it shows by the
// unit mode and the database version, the start refused for the garment
// edition, the CRM cache addressed from the client's configuration, the
// standard-cost view of Alt+1 on a line's price, the effective date asked
// for when the lines are left for the header, and the inquiry commands with
// the programs and pick windows they open.
#include <string>
#include <vector>

#include "framework/transport/DmRadicalConnection.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Grids.h"
#include "tests/modules/sales/Vori05Support.h"

namespace quotesetuptest {

using plat::Variant;
using plat::data::Field;
using plat::ui::ModalStep;
using quotetest::Names;

class Vori05SetupTest : public formstest::DocumentPickTest<quotetest::Vori05SavableTest, u'B'> {
 protected:
  // What the window shows of each probe, "name=1" or "name=0": a control's
  // visibility, "c:FIELD" the body grid's column of the field, "f:NAME" a
  // header field's visibility, "t:NAME" a page's tab.
  Names Probe(std::initializer_list<const char*> probes) const {
    Names out;
    for (const char* probe : probes) {
      const std::string text(probe);
      const std::string name = text.size() > 2 && text[1] == ':' ? text.substr(2) : text;
      bool on = false;
      if (text.rfind("c:", 0) == 0) {
        plat::dbui::GridColumn* column = form->gdBody1DBBTV->GetColumnByFieldName(plat::W(name));
        on = column && column->Visible();
      } else if (text.rfind("f:", 0) == 0) {
        Field* f = dm->cdsMain->FindField(plat::W(name));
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
        on = GetOrdPropValue(c, u"Visible") != 0;
      }
      out.push_back(name + (on ? "=1" : "=0"));
    }
    return out;
  }
  std::size_t ListWindows() const {
    std::size_t n = 0;
    for (const auto& modal : driver.Modals())
      if (modal.formName == u"frmFArray") ++n;
    return n;
  }
};

// ---- What the window shows ----------------------------------------------------------------

TEST_F(Vori05SetupTest, TheWindowShowsWhatTheUnitModeAndTheDatabaseVersionHaveInUse) {
  struct Case {
    const char* what;
    std::string version, unitMode;
    std::initializer_list<const char*> probes;
    Names shown;
  };
  const Case cases[] = {
      {"one unit only: no packing and no pricing unit",
       "HXDB16.0.0040",
       "1",
       {"lblTA030", "edTA030", "c:TB014", "c:TB022", "c:TB023", "c:TB024", "c:TB007"},
       {"lblTA030=0", "edTA030=0", "TB014=0", "TB022=0", "TB023=0", "TB024=0", "TB007=1"}},
      {"a unit and its small unit: no packing",
       "HXDB16.0.0040",
       "2",
       {"lblTA030", "edTA030", "c:TB014", "c:TB022", "c:TB023", "c:TB024"},
       {"lblTA030=0", "edTA030=0", "TB014=1", "TB022=0", "TB023=0", "TB024=0"}},
      {"packing units: everything",
       "HXDB16.0.0040",
       "3",
       {"lblTA030", "edTA030", "c:TB022", "c:TB023", "c:TB024"},
       {"lblTA030=1", "edTA030=1", "TB022=1", "TB023=1", "TB024=1"}},
      {"a database just before the item tax type",
       "HXDB15.0.0029",
       "3",
       {"c:TB068", "edTA085", "lblTA085", "edTA086", "lblTA086", "f:TA085", "f:TA086"},
       {"TB068=0", "edTA085=0", "lblTA085=0", "edTA086=0", "lblTA086=0", "TA085=0", "TA086=0"}},
      {"the item tax type from its own version on",
       "HXDB15.0.0030",
       "3",
       {"c:TB068", "edTA085", "lblTA085", "edTA086", "lblTA086", "f:TA085", "f:TA086"},
       {"TB068=1", "edTA085=1", "lblTA085=1", "edTA086=1", "lblTA086=1", "TA085=1", "TA086=1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDBVersion(c.version);
    SetParameter("SYS024", c.unitMode);
    StartWithSystems();
    EXPECT_EQ(Probe(c.probes), c.shown);
    // The contract number and the foreign-trade remarks are on in every
    // installation; the guards stand ready for typing.
    EXPECT_EQ(Probe({"edTA070", "lblTA070", "t:TabSheet2"}), (Names{"edTA070=1", "lblTA070=1", "TabSheet2=1"}));
    EXPECT_TRUE(form->FCHECK_EPS);
    EXPECT_TRUE(form->G_Valid && form->G_Valid1 && form->G_Valid2);
    EXPECT_FALSE(form->IsLoadBom || form->FIsCopySelf);
  }
}

TEST_F(Vori05SetupTest, TheGarmentEditionRefusesTheWindowWithItsMessage) {
  SetParameter("SYS118", "2");
  struct Case {
    const char16_t* systems;
    bool opens;
  };
  // A list that does not name the garment edition counts it as in use.
  for (const Case& c : {Case{u"PCC", false}, Case{u"WCA", false}, Case{u"WCA=N", true}})
    ExpectOpensOrGarmentRefusal(u"TA001 <> N''", c.systems, c.opens);
  SetParameter("SYS118", "1");
  StartWithSystems(u"WCA");
}

// The CRM cache is addressed at the client's first application server; it
// is not opened by the start.
TEST_F(Vori05SetupTest, TheCrmCacheIsAddressedAtTheClientsFirstServerAndLeftClosed) {
  WriteClientIni(
      "[Client Components]\nLangType=CHT\n[CodePage]\nUICodePage=950\nDBCodePage=950\n"
      "[Server Information]\nComputerName=127.0.0.1;10.0.0.9\nServerPort=2110\n");
  StartWithSystems();
  ASSERT_NE(dm->SocketConn1, nullptr);
  EXPECT_EQ(dm->SocketConn1->ServerName(), u"DorvaS.class1");
  EXPECT_EQ(plat::U8(dm->SocketConn1->Address()), "127.0.0.1");
  EXPECT_EQ(dm->SocketConn1->Port(), 2110);
  EXPECT_FALSE(dm->SocketConn1->Connected());
  EXPECT_EQ(dm->SocketConn1->ObjectBroker(), nullptr);
}

// ---- Keys ---------------------------------------------------------------------------------

// Alt+1 on a line's price shows the item's standard and last month's
// weighted cost in the local currency's cost decimals, a cost not kept as
// 0; an item without costs shows nothing, nor does any other column, key or
// a person without the money right.
TEST_F(Vori05SetupTest, AltOneOnThePriceShowsTheItemsCostsToThoseWithTheMoneyRight) {
  StartWithSystems();
  plat::dbui::GridColumn* price = form->gdBody1DBBTV->GetColumnByFieldName(u"TB009");
  const auto hint = [&price] {
    auto* pick = dynamic_cast<plat::dbui::ButtonEditProperties*>(price->Properties());
    return pick && pick->ButtonCount() > 0 ? plat::U8(pick->Buttons(0)->Hint()) : std::string();
  };
  EXPECT_EQ(hint(), "[F2] 單價資料查詢->[F3] 歷史報價查詢->[F4]分量計價資料維護->[Alt+1]標準成本資料查詢");
  TypeSavableHeader();
  EnterLines();
  TypeLine(u"A001", u"2");
  dm->FPos = 2;
  struct Case {
    const char16_t* item;
    Names shown;
  };
  for (const Case& c : {Case{u"A001", {"庫存標準成本|6.13", "最近一月加權成本|6.4"}},
                        Case{u"A002", {"庫存標準成本|80", "最近一月加權成本|0"}}}) {
    SCOPED_TRACE(plat::U8(c.item));
    dm->cdsBody1->Edit();
    SetFieldByString(dm->cdsBody1->FieldByName(u"TB004"), c.item, false);
    listShown.clear();
    ReadListWindow();
    PressOnLine(u"TB009", u"alt+1");
    EXPECT_EQ(listShown, c.shown);
  }
  const std::size_t shown = ListWindows();
  // An item without costs of its own has no answer.
  SetFieldByString(dm->cdsBody1->FieldByName(u"TB004"), u"A004", false);
  PressOnLine(u"TB009", u"alt+1");
  SetFieldByString(dm->cdsBody1->FieldByName(u"TB004"), u"A001", false);
  PressOnLine(u"TB010", u"alt+1");
  PressOnLine(u"TB009", u"ctrl+alt+1");
  EXPECT_EQ(ListWindows(), shown);

  db->Execute(
      u"UPDATE SRV_USER_PROGRAM SET POWER_DATA = 'VORI05,Y,N,YYYYYYNYYYY,YYYYYYY,YYYYYYY,P' WHERE USER_ID = 'DEMO' "
      u"AND PROGRAM_ID = 'VORI05'");
  StartWithSystems();
  price = form->gdBody1DBBTV->GetColumnByFieldName(u"TB009");
  EXPECT_EQ(hint(), "[F2] 單價資料查詢->[F3] 歷史報價查詢->[F4]分量計價資料維護");
  TypeSavableHeader();
  EnterLines();
  TypeLine(u"A001", u"2");
  PressOnLine(u"TB009", u"alt+1");
  EXPECT_EQ(ListWindows(), shown);
}

// The header pages entered while a line is edited stop at the first line
// without its effective date (a line stored so) and name the field; with
// every date there the header is reached.
TEST_F(Vori05SetupTest, TheHeaderIsReachedFromTheLinesOnlyWhenEveryLineHasItsEffectiveDate) {
  StoreQuotation(u"Q5301");
  // Priced over the standard price (120 a BOX), so that their posts do not
  // warn.
  const std::vector<StoredValue> priced{{u"TB009", plat::Variant(150.0)}, {u"TB010", plat::Variant(150.0)}};
  StoreLine(u"Q5301", u"0001", priced);
  StoreLine(u"Q5301", u"0002", {{u"TB016", plat::Variant(u"")}, priced[0], priced[1]});
  StoreLine(u"Q5301", u"0003", priced);
  StartWithSystems();
  GoTo(u"Q5301");
  Do(ModalStep::Click(u"btnEdit"));
  NewMessages();
  const std::size_t shown = driver.Dialogs().size();
  dm->cdsBody1->Edit();
  EXPECT_THROW(form->pgHeadEnter(form->pgHead), plat::AbortError);
  EXPECT_EQ(NewMessages(), (Names{"E000003"}));
  EXPECT_NE(MessageTexts(shown).back().find(plat::U8(dm->cdsBody1->FieldByName(u"TB016")->DisplayLabel())),
            std::string::npos);
  EXPECT_EQ(Line(u"TB003"), "0002");
  EXPECT_EQ(Cell(u"TB016", u"2024/03/21"), "");
  form->pgHeadEnter(form->pgHead);
  EXPECT_TRUE(NewMessages().empty());
  EXPECT_TRUE(dm->cdsBody1->Eof());
  // Lines shown, not edited, are not walked.
  dm->cdsBody1->First();
  form->pgHeadEnter(form->pgHead);
  EXPECT_EQ(Line(u"TB003"), "0001");
}

// ---- Inquiry commands ---------------------------------------------------------------------

TEST_F(Vori05SetupTest, TheInquiriesOpenTheirProgramsAndPickWindowsWithTheQuotationsValues) {
  // An item whose code holds a quote, otherwise as A001.
  db->ExecuteScript(
      u"CREATE TEMP TABLE QUOTED AS SELECT * FROM INVMB WHERE MB001 = 'A001';"
      u"UPDATE QUOTED SET MB001 = 'A''01'; INSERT INTO INVMB SELECT * FROM QUOTED;"
      u"CREATE TEMP TABLE QUOTEDUNITS AS SELECT * FROM INVMD WHERE MD001 = 'A001';"
      u"UPDATE QUOTEDUNITS SET MD001 = 'A''01'; INSERT INTO INVMD SELECT * FROM QUOTEDUNITS;");
  StartWithSystems(u"PCC", u"TA001 = N'NONE'");
  const auto started = [this](const char16_t* command) {
    const std::size_t before = shellTask->StartedPrograms().size();
    dynamic_cast<plat::ui::BarItem*>(form->FindComponent(command))->Click();
    if (shellTask->StartedPrograms().size() == before) return std::string("nothing");
    const host::ExecWorkRequest& r = shellTask->StartedPrograms().back();
    std::string action;
    for (int i = 0; i < 3; ++i)
      action += (i ? "," : "") + (r.action[i].IsEmpty() ? std::string("-") : plat::U8(plat::VarToStr(r.action[i])));
    return plat::U8(plat::VarToStr(r.callerData[2])) + " | " + plat::U8(plat::VarToStr(r.condition)) + " | " + action;
  };
  const auto asked = [this](const char16_t* command) {
    const std::size_t before = picker->Requests().size();
    dynamic_cast<plat::ui::BarItem*>(form->FindComponent(command))->Click();
    const Names all = formstest::AskedPicks(picker->Requests(), before);
    return all.size() == 1 ? all[0] : "asked " + std::to_string(all.size());
  };
  // Nothing typed yet: the values go empty.
  EXPECT_EQ(started(u"BTNYEFI18"), "YEFI18 | INVMB.MB001 = '' | 0,4,-");
  EXPECT_EQ(asked(u"BTNCOPTB01"), "COPTB 01 [] ''") << "two empty values";

  TypeSavableHeader(u"20240320001", u"C'1");
  EnterLines();
  TypeLine(u"A'01", u"2");
  EXPECT_EQ(started(u"BTNVORI01"), "VORI01 | COPMA.MA001 = 'C''1' | 0,4,-");
  EXPECT_EQ(started(u"BTNYEFI18"), "YEFI18 | INVMB.MB001 = 'A''01' | 0,4,-");
  EXPECT_EQ(started(u"BTNYEFQ01"), "YEFQ01 | INVMB.MB001 = 'A''01' | 0,4,-");
  EXPECT_EQ(started(u"btnVORQ02"), "VORQ02 | INVMB.MB001 = 'A''01' | 0,4,-");
  EXPECT_EQ(asked(u"BTNCOPTH01"), "COPTH 01 [C'1,A'01,NTD] ''");
  EXPECT_EQ(asked(u"BTNCOPTB01"), "COPTB 01 [C'1,A'01] ''");
  // The customer's prices are the price control's from its version on,
  // where it is in use.
  EXPECT_EQ(asked(u"BTNCOPMB02"), "PCCMH 01 [C'1,NTD,20240320,20240320,] ''");
  form->FSysList = SysListOf(u"PCC=N");
  EXPECT_EQ(asked(u"BTNCOPMB02"), "COPMB 02 [C'1,NTD,20240320,20240320] ''");
  form->FSysList = SysListOf(u"PCC");
  form->FDBVersion = u"HXDB16.0.0030";
  EXPECT_EQ(asked(u"BTNCOPMB02"), "COPMB 02 [C'1,NTD,20240320,20240320] ''");
}

}  // namespace quotesetuptest
