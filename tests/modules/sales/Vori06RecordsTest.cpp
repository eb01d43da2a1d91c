// The order window's record operations as a person uses them: the buttons
// that each state of a stored order leaves open, the whole-order delete and
// the void with the references and commission rows they clear on the
// server (read back from the database file), the remark memos' line wrap
// typed key by key, and the deposit and multi-period switches.
#include <string>
#include <vector>

#include "modules/sales/vori06/Vori06HF.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Bars.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "tests/modules/sales/Vori06Support.h"

namespace {

using formstest::Names;
using plat::ui::ModalStep;

// An order as stored on the server, with the states the buttons follow.
struct RecordsOrder {
  const char16_t* type = u"2201";
  const char16_t* number = u"0001";
  const char16_t* confirm = u"N";      // TC027
  const char16_t* transfer = u"N";     // TC050
  const char16_t* lock = u"";          // TC092
  const char16_t* signOff = u"N";      // TC048
  const char16_t* multiPeriod = u"N";  // TC153
  const char16_t* commission = u"N";   // TC147
  const char16_t* mainOrder = u"";     // TC167
  const char16_t* deposit = u"N";      // TC070
  const char16_t* source = u"";        // TC098
};

class Vori06RecordsTest : public salestest::Vori06Test {
 protected:
  void StoreOrder(const RecordsOrder& o) {
    db->Execute(
        u"INSERT INTO COPTC (COMPANY, CREATOR, CREATE_DATE, FLAG, TC001, TC002, TC039, TC003, TC004, TC007, TC008, "
        u"TC027, TC050, TC092, TC048, TC153, TC147, TC167, TC070, TC098) VALUES ('DEMO', 'DEMO', '20240105', 1, ?, ?, "
        u"'20240105', '20240105', 'C001', 'F01', 'NTD', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {Variant(o.type), Variant(o.number), Variant(o.confirm), Variant(o.transfer), Variant(o.lock),
         Variant(o.signOff), Variant(o.multiPeriod), Variant(o.commission), Variant(o.mainOrder), Variant(o.deposit),
         Variant(o.source)});
  }
  void StoreLine(const char16_t* type, const char16_t* number, const char16_t* seq, const char16_t* project = u"",
                 const char16_t* sourceType = u"", const char16_t* sourceNumber = u"",
                 const char16_t* sourceSeq = u"") {
    db->Execute(
        u"INSERT INTO COPTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD007, TD008, TD010, "
        u"TD016, TD021, TD027, TD017, TD018, TD019) VALUES ('DEMO', 'DEMO', '20240105', 1, ?, ?, ?, 'A001', 'W01', "
        u"1, 'PCS', 'N', 'N', ?, ?, ?, ?)",
        {Variant(type), Variant(number), Variant(seq), Variant(project), Variant(sourceType), Variant(sourceNumber),
         Variant(sourceSeq)});
  }
  // The documents that remember the order: SALGA and SALGU rows pointing
  // at it and at another order, the commission rows of both.
  void StoreReferences(const char16_t* type, const char16_t* number) {
    db->Execute(
        u"INSERT INTO SALGA (GA001, GA039, GA040, GA023, GA024) VALUES ('A1', ?1, ?2, '0001', '20240105'), "
        u"('A2', '2201', 'OTHER', '0001', '20240105')",
        {Variant(type), Variant(number)});
    db->Execute(
        u"INSERT INTO SALGU (GU001, GU052, GU053, GU054, GU055) VALUES ('U1', ?1, ?2, '0001', '20240105'), "
        u"('U2', '2201', 'OTHER', '0001', '20240105')",
        {Variant(type), Variant(number)});
    db->Execute(u"INSERT INTO COPVX (VX001, VX002, VX003) VALUES (?1, ?2, 'S01'), ('2201', 'OTHER', 'S01')",
                {Variant(type), Variant(number)});
  }
  Names References() {
    Names out;
    for (const std::string& row : StoredRows("SELECT GA001, GA039, GA040, GA023, GA024 FROM SALGA ORDER BY GA001"))
      out.push_back(row);
    for (const std::string& row : StoredRows("SELECT GU001, GU052, GU053, GU054, GU055 FROM SALGU ORDER BY GU001"))
      out.push_back(row);
    for (const std::string& row : StoredRows("SELECT VX001, VX002 FROM COPVX ORDER BY VX002"))
      out.push_back("VX|" + row);
    return out;
  }
  // The commands a person finds open, by name; "down" marks a two-state
  // button pressed.
  Names OpenCommands() const {
    Names out;
    auto button = [&](const char* name) {
      auto* item = dynamic_cast<plat::ui::BarItem*>(form->FindComponent(plat::W(name)));
      if (!item || !item->Enabled()) return;
      auto* two = dynamic_cast<plat::ui::BarButton*>(item);
      out.push_back(std::string(name) + (two && two->Down() ? " down" : ""));
    };
    for (const char* name :
         {"btnEdit", "btnDelete", "btnViewHis", "btnDUXB0307", "btnDUXB07_1", "btnCallVORB09", "btnEBO", "btnGUPQ01",
          "btnHUVI61", "btnYEFB16", "btnCallVORI4950", "btnVORB47", "btnVORI43"})
      button(name);
    if (form->btnVORQ05->Visible() == plat::ui::ivAlways) out.push_back("btnVORQ05 shown");
    if (form->edTC045->Enabled()) out.push_back("edTC045");
    if (form->chkTC070->Enabled()) out.push_back("chkTC070");
    return out;
  }
  // Turns the header pages to the control's page, as a person does.
  void TurnTo(plat::WideView name) {
    auto* control = dynamic_cast<plat::ui::Control*>(form->FindComponent(name));
    ASSERT_NE(control, nullptr);
    for (plat::ui::WinControl* p = control->Parent(); p; p = p->Parent())
      if (auto* page = dynamic_cast<plat::ui::TabSheet*>(p)) {
        Do(ModalStep::Select(u"pgHead", page->TabIndex()));
        return;
      }
  }
};

// Each state of an order leaves its own commands open. The orders are read
// in their numbers' order and stepped through with the navigation button.
TEST_F(Vori06RecordsTest, EachStateOfAStoredOrderLeavesItsOwnCommandsOpen) {
  struct Case {
    const char* what;
    RecordsOrder order;
    const char16_t* ebo;  // the EBO transfer state, nullptr: none
    Names open;
  };
  RecordsOrder plain;
  const Case cases[] = {
      {"an unconfirmed order", plain, nullptr, {"btnEdit", "btnDelete", "btnVORB47", "edTC045", "chkTC070"}},
      {"an unconfirmed order locked by its transfer-in",
       [] {
         RecordsOrder o;
         o.number = u"0002";
         o.lock = u"Y";
         return o;
       }(),
       nullptr,
       {"btnDelete", "btnVORB47", "edTC045", "chkTC070"}},
      {"an unconfirmed order waiting for its sign-off, its deposit in instalments",
       [] {
         RecordsOrder o;
         o.number = u"0003";
         o.signOff = u"1";
         o.deposit = u"Y";
         return o;
       }(),
       nullptr,
       {"btnEdit", "btnDelete", "chkTC070"}},
      {"a confirmed order of multi-period payment with its commission",
       [] {
         RecordsOrder o;
         o.number = u"0004";
         o.confirm = u"Y";
         o.multiPeriod = u"Y";
         o.commission = u"Y";
         return o;
       }(),
       nullptr,
       {"btnViewHis", "btnCallVORB09", "btnHUVI61", "btnYEFB16", "btnVORI43", "btnVORQ05 shown"}},
      {"a confirmed order whose EBO transfer failed, part of a pre-order",
       [] {
         RecordsOrder o;
         o.number = u"0005";
         o.confirm = u"Y";
         o.mainOrder = u"P0001";
         return o;
       }(),
       u"n",
       {"btnViewHis", "btnCallVORB09", "btnEBO", "btnYEFB16", "btnCallVORI4950", "btnVORQ05 shown", "edTC045",
        "chkTC070"}},
      {"a confirmed order sent to EBO",
       [] {
         RecordsOrder o;
         o.number = u"0006";
         o.confirm = u"Y";
         return o;
       }(),
       u"Y",
       {"btnViewHis", "btnCallVORB09", "btnGUPQ01", "btnYEFB16", "btnVORQ05 shown", "edTC045", "chkTC070"}},
      {"an unconfirmed order whose upper-case EBO state waits",
       [] {
         RecordsOrder o;
         o.number = u"0007";
         return o;
       }(),
       u"N",
       {"btnEdit", "btnDelete", "btnVORB47", "edTC045", "chkTC070"}},
      {"an unconfirmed order being transferred",
       [] {
         RecordsOrder o;
         o.number = u"0008";
         o.transfer = u"n";
         return o;
       }(),
       nullptr,
       {"btnVORB47", "edTC045", "chkTC070"}},
      {"a trade order whose transfer failed",
       [] {
         RecordsOrder o;
         o.type = u"2701";
         o.number = u"0009";
         o.confirm = u"Y";
         o.transfer = u"U";
         return o;
       }(),
       nullptr,
       {"btnViewHis", "btnDUXB0307", "btnDUXB07_1 down", "btnCallVORB09", "btnYEFB16", "btnVORQ05 shown", "edTC045",
        "chkTC070"}},
      {"a trade order transferred",
       [] {
         RecordsOrder o;
         o.type = u"2701";
         o.number = u"0010";
         o.confirm = u"Y";
         o.transfer = u"Y";
         return o;
       }(),
       nullptr,
       {"btnViewHis", "btnDUXB0307 down", "btnCallVORB09", "btnYEFB16", "btnVORQ05 shown", "edTC045", "chkTC070"}},
      {"an unconfirmed trade order",
       [] {
         RecordsOrder o;
         o.type = u"2701";
         o.number = u"0011";
         return o;
       }(),
       nullptr,
       {"btnEdit", "btnDelete", "btnVORB47", "edTC045", "chkTC070"}},
  };
  for (const Case& c : cases) {
    StoreOrder(c.order);
    if (c.ebo)
      db->Execute(u"INSERT INTO EBOLA (LA001, LA002, LA003, LA008, LA007) VALUES ('COPTC', ?, ?, '2', ?)",
                  {Variant(c.order.type), Variant(c.order.number), Variant(c.ebo)});
  }
  SetDBVersion("HXDB16.0.0020");
  StartWithSystems(u"EPS", u"TC001 <> N''");
  Do(ModalStep::Click(u"btnFirst"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(dm->cdsMain->FieldByName(u"TC002")->AsWideString(), c.order.number);
    EXPECT_EQ(OpenCommands(), c.open);
    if (&c != &cases[std::size(cases) - 1]) Do(ModalStep::Click(u"btnNext"));
  }
}

// While the order changes, the export quotation copy takes the place of the
// copy from a preceding document for a foreign order type.
TEST_F(Vori06RecordsTest, AForeignOrderBeingEnteredCopiesFromAnExportQuotationInsteadOfAPrecedingDocument) {
  StartWithSystems(u"EPS");
  for (const auto& [type, foreign] : {std::pair{u"2201", false}, std::pair{u"2203", true}}) {
    SCOPED_TRACE(plat::U8(type));
    AddOrder();
    Type(u"edTC001", type);
    Do(ModalStep::Focus(u"edTC039"));
    form->SetButtomState();
    EXPECT_EQ(form->btnCopy->Enabled(), !foreign);
    EXPECT_EQ(form->btnEPSTS->Enabled(), foreign);
    EXPECT_FALSE(form->btnVORI43->Enabled());
    Do(ModalStep::Click(u"btnCancel"));
    EXPECT_FALSE(form->btnEPSTS->Enabled());
  }
}

// Only the first line decides whether the project and the tax kind still
// follow the header.
TEST_F(Vori06RecordsTest, TheFirstLineAloneLocksTheProjectAndTheTaxKind) {
  struct Case {
    const char* what;
    const char16_t* number;
    bool projectFree, taxFree;
  };
  const Case cases[] = {
      {"no lines", u"0001", true, true},
      {"a project on the second line only", u"0002", true, true},
      {"a project on the first line", u"0003", false, true},
      {"a source document without its line number", u"0004", true, true},
      {"a whole source line on the first line", u"0005", true, false},
  };
  for (const Case& c : cases) {
    RecordsOrder o;
    o.number = c.number;
    StoreOrder(o);
  }
  StoreLine(u"2201", u"0002", u"0001");
  StoreLine(u"2201", u"0002", u"0002", u"PJ01");
  StoreLine(u"2201", u"0003", u"0001", u"PJ01");
  StoreLine(u"2201", u"0004", u"0001", u"", u"2101", u"Q0001");
  StoreLine(u"2201", u"0005", u"0001", u"", u"2101", u"Q0001", u"0001");
  StoreLine(u"2201", u"0005", u"0002");
  Start(u"TC001 <> N''");
  Do(ModalStep::Click(u"btnFirst"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(dm->cdsMain->FieldByName(u"TC002")->AsWideString(), c.number);
    dm->cdsBody1->Last();
    const plat::WideString line = dm->cdsBody1->FieldByName(u"TD003")->AsWideString();
    form->SetButtomState();
    EXPECT_EQ(form->edTC056->Properties().ReadOnly(), !c.projectFree);
    EXPECT_EQ(form->F2Button26->Enabled(), c.projectFree);
    EXPECT_EQ(form->edTC056->GetColor(), c.projectFree ? plat::ui::clWindow : plat::ui::clBtnFace);
    EXPECT_EQ(form->cboTC016->Enabled(), c.taxFree);
    // The person stays on the line they were on.
    EXPECT_EQ(dm->cdsBody1->FieldByName(u"TD003")->AsWideString(), line);
    if (&c != &cases[std::size(cases) - 1]) Do(ModalStep::Click(u"btnNext"));
  }
}

// A delete clears the order's references and its commission rows only once
// the order is gone, each by the order's source; a quote in the order's
// number is a character of the number.
TEST_F(Vori06RecordsTest, ADeleteClearsTheReferencesOfItsSourceAndTheCommissionRowsOnlyOnceTheOrderIsGone) {
  const char16_t* number = u"24'01";
  struct Case {
    const char* what;
    const char16_t* source;
    plat::ui::ModalResult answer;
    Names after;
  };
  const Names untouched = {"A1|2201|24'01|0001|20240105",
                           "A2|2201|OTHER|0001|20240105",
                           "U1|2201|24'01|0001|20240105",
                           "U2|2201|OTHER|0001|20240105",
                           "VX|2201|24'01",
                           "VX|2201|OTHER"};
  const Case cases[] = {
      {"the person keeps the order", u"0", plat::ui::mrCancel, untouched},
      {"an order of a SALGA document",
       u"0",
       plat::ui::mrOk,
       {"A1||||", "A2|2201|OTHER|0001|20240105", "U1|2201|24'01|0001|20240105", "U2|2201|OTHER|0001|20240105",
        "VX|2201|OTHER"}},
      {"an order of a SALGU document",
       u"2",
       plat::ui::mrOk,
       {"A1|2201|24'01|0001|20240105", "A2|2201|OTHER|0001|20240105", "U1||||", "U2|2201|OTHER|0001|20240105",
        "VX|2201|OTHER"}},
      {"an order of another source",
       u"1",
       plat::ui::mrOk,
       {"A1|2201|24'01|0001|20240105", "A2|2201|OTHER|0001|20240105", "U1|2201|24'01|0001|20240105",
        "U2|2201|OTHER|0001|20240105", "VX|2201|OTHER"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char16_t* table : {u"COPTC", u"COPTD", u"SALGA", u"SALGU", u"COPVX"})
      db->Execute(u"DELETE FROM " + plat::WideString(table));
    RecordsOrder o;
    o.number = number;
    o.source = c.source;
    StoreOrder(o);
    StoreLine(u"2201", number, u"0001");
    StoreReferences(u"2201", number);
    Start(u"TC001 <> N''");
    driver.AddRule(plat::ui::MessageRule{std::nullopt, u"C000001", c.answer, true});
    Do(ModalStep::Click(u"btnDelete"));
    EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM COPTC"), Names{c.answer == plat::ui::mrOk ? "0" : "1"});
    EXPECT_EQ(References(), c.after);
    EXPECT_FALSE(form->FWholeDel);
  }
}

// An order the NRC system made is not deleted here, nor is anything of it
// cleared; without the company taking part it is.
TEST_F(Vori06RecordsTest, AnOrderOfTheNrcSystemIsKeptWithItsReferences) {
  RecordsOrder o;
  o.source = u"0";
  StoreOrder(o);
  db->Execute(u"UPDATE COPTC SET TC078 = '2', TC125 = 'NRC-1'");
  StoreReferences(u"2201", u"0001");
  const Names before = References();
  Start(u"TC001 <> N''");
  form->F_NRC = true;
  form->FIsDoNRC = true;
  Do(ModalStep::Click(u"btnDelete"));
  EXPECT_EQ(Messages(), Names{"E102848"});
  EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM COPTC"), Names{"1"});
  EXPECT_EQ(References(), before);

  form->FIsDoNRC = false;
  Answer(u"C000001", plat::ui::mrOk);
  Do(ModalStep::Click(u"btnDelete"));
  EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM COPTC"), Names{"0"});
  EXPECT_EQ(StoredRows("SELECT GA039 FROM SALGA WHERE GA001 = 'A1'"), Names{""});
}

// When clearing the references fails after the order is gone, the person is
// told which order it was and the failure is logged; the commission rows
// are still deleted.
TEST_F(Vori06RecordsTest, AReferenceThatCannotBeClearedIsShownWithTheOrdersKey) {
  RecordsOrder o;
  o.source = u"0";
  StoreOrder(o);
  StoreReferences(u"2201", u"0001");
  // A trigger of the server's database refuses every change of SALGA.
  db->Execute(u"CREATE TRIGGER SALGA_FROZEN BEFORE UPDATE ON SALGA BEGIN SELECT RAISE(ABORT, 'SALGA is frozen'); END");
  Start(u"TC001 <> N''");
  Answer(u"C000001", plat::ui::mrOk);
  Do(ModalStep::Click(u"btnDelete"));
  EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM COPTC"), Names{"0"});
  ASSERT_EQ(Messages(), (Names{"C000001", "E900321"}));
  const auto& shown = driver.Dialogs().back().request;
  EXPECT_NE(plat::U8(shown.text).find("2201-0001"), std::string::npos) << plat::U8(shown.text);
  EXPECT_NE(plat::U8(shown.text).find("SALGA is frozen"), std::string::npos) << plat::U8(shown.text);
  EXPECT_EQ(StoredRows("SELECT GA039 FROM SALGA WHERE GA001 = 'A1'"), Names{"2201"});
  EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM COPVX WHERE VX002 = '0001'"), Names{"0"});
}

// The void clears the references of the order's source once the order
// reads void; a void the person stops clears nothing.
TEST_F(Vori06RecordsTest, AVoidClearsTheReferencesOnlyOnceTheOrderIsVoid) {
  RecordsOrder o;
  o.number = u"24'02";
  o.source = u"2";
  StoreOrder(o);
  StoreLine(u"2201", u"24'02", u"0001");
  StoreReferences(u"2201", u"24'02");
  const Names before = References();
  Start(u"TC001 <> N''");
  ASSERT_TRUE(form->btnInvalid->Enabled());
  driver.AddRule(plat::ui::MessageRule{std::nullopt, u"WA00020", plat::ui::mrCancel, true});
  Do(ModalStep::Click(u"btnInvalid"));
  EXPECT_EQ(StoredRows("SELECT TC027 FROM COPTC"), Names{"N"});
  EXPECT_EQ(References(), before);

  driver.AddRule(plat::ui::MessageRule{std::nullopt, u"WA00020", plat::ui::mrOk, true});
  Do(ModalStep::Click(u"btnInvalid"));
  EXPECT_EQ(StoredRows("SELECT TC027 FROM COPTC"), Names{"V"});
  // The void keeps the commission rows: only the references go.
  EXPECT_EQ(References(), (Names{"A1|2201|24'02|0001|20240105", "A2|2201|OTHER|0001|20240105", "U1||||",
                                 "U2|2201|OTHER|0001|20240105", "VX|2201|24'02", "VX|2201|OTHER"}));
}

// An edit starts where the order's kind is edited: a multi-party trade
// order on its flow code, any other on its document date.
TEST_F(Vori06RecordsTest, AnEditStartsOnTheFlowCodeOfATradeOrderElseOnTheDate) {
  RecordsOrder trade;
  trade.type = u"2701";
  StoreOrder(trade);
  RecordsOrder plain;
  plain.number = u"0002";
  StoreOrder(plain);
  Start(u"TC001 <> N''");
  for (const auto& [number, focus] : {std::pair{u"0002", u"edTC039"}, std::pair{u"0001", u"edTC049"}}) {
    SCOPED_TRACE(plat::U8(number));
    Do(ModalStep::Click(u"btnFirst"));
    if (dm->cdsMain->FieldByName(u"TC002")->AsWideString() != number) Do(ModalStep::Click(u"btnNext"));
    ASSERT_EQ(dm->cdsMain->FieldByName(u"TC002")->AsWideString(), number);
    Do(ModalStep::Click(u"btnEdit"));
    ASSERT_EQ(form->DataPhase(), dpEdit);
    ASSERT_NE(form->ActiveControl(), nullptr);
    EXPECT_EQ(form->ActiveControl()->Name(), focus);
    Do(ModalStep::Click(u"btnCancel"));
  }
}

// The toolbar add marks the order as the person's own job.
TEST_F(Vori06RecordsTest, TheToolbarAddMarksTheJob) {
  Start(u"TC001 <> N''");
  EXPECT_FALSE(form->FDoJob);
  AddOrder();
  EXPECT_TRUE(form->FDoJob);
}

// The remark memos break their lines at 30 columns as a person types: the
// thirtieth character ends its line, a pair of units stays together, a
// character typed beyond a longer line starts a new one, while Backspace
// and the keys held with Ctrl keep their meaning.
TEST_F(Vori06RecordsTest, TheRemarkMemosWrapTheCharactersThatPrintAtThirtyColumns) {
  Start(u"TC001 <> N''");
  AddOrder();
  const plat::WideString x29(29, u'x');
  const plat::WideString x28(28, u'x');
  const plat::WideString x35(35, u'x');
  for (const char16_t* memo : {u"memTC037", u"memTC038"}) {
    SCOPED_TRACE(plat::U8(memo));
    auto* control = dynamic_cast<plat::dbui::DBMemo*>(form->FindComponent(memo));
    ASSERT_NE(control, nullptr);
    control->SetVisible(true);
    TurnTo(memo);
    Type(memo, x29 + u"AB");
    EXPECT_EQ(control->Text(), x29 + u"A\r\nB");
    Type(memo, x28 + u"\U0001F600B");
    EXPECT_EQ(control->Text(), x28 + u"\U0001F600\r\nB");

    // A line already longer than the memo's width.
    Type(memo, x35);
    EXPECT_EQ(control->Text(), x29 + u"x\r\nxxxxx");
    control->SetText(x35);
    Key(u"C");
    EXPECT_EQ(control->Text(), x35 + u"\r\n");
    control->SetText(x35);
    Key(u"Backspace");
    EXPECT_EQ(control->Text(), x35.substr(0, 34));
    control->SetText(x35);
    Key(u"ctrl+C");
    EXPECT_EQ(control->Text().find(u"\r\n"), plat::WideString::npos);
  }
}

// The deposit and multi-period switches follow their boxes while a line of
// the order is being typed; otherwise the boxes write only their own
// fields.
TEST_F(Vori06RecordsTest, TheDepositAndMultiPeriodBoxesSetTheirSwitchesWhileALineIsTyped) {
  Start(u"TC001 <> N''");
  AddOrder();
  TurnTo(u"chkTC153");
  Do(ModalStep::Check(u"chkTC153", true));
  EXPECT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TC153")->AsString()), "Y");
  EXPECT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TC153C")->AsString()), "N");
  Do(ModalStep::Check(u"chkTC153", false));

  ASSERT_TRUE(form->InsertBodyRow());
  ASSERT_TRUE(IsDataSetEditing(dm->cdsBody1));
  Do(ModalStep::Check(u"chkTC153", true));
  EXPECT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TC153C")->AsString()), "Y");
  Do(ModalStep::Check(u"chkTC153", false));
  EXPECT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TC153C")->AsString()), "N");

  TurnTo(u"chkTC070");
  Do(ModalStep::Check(u"chkTC070", true));
  EXPECT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TC070C")->AsString()), "Y");
  // The instalments open for editing with it.
  EXPECT_TRUE(form->Hand_UC->btnRedact->Enabled());
}

}  // namespace
