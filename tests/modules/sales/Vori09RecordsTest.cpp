// The return window's record operations as a person uses them: the edit and
// delete refused by what the return is part of, what a delete clears on the
// server (read back from the database file, all of it or none), the ribbon's
// commands each state and right leaves open, and the confirm, unconfirm and
// void the gate lets through or holds, through the host's transaction
// manager.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/HostServers.h"
#include "platform/ui/Bars.h"
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalResult;
using plat::ui::ModalStep;
using returntest::Names;

// A header or line column of a stored return and its value.
using Value = std::pair<const char16_t*, Variant>;

class Vori09RecordsTest : public returntest::Vori09Test {
 protected:
  // A return as stored on the server: unconfirmed, not transferred, of C001
  // on 2024-03-20, without entries; the values given replace the defaults.
  void StoreReturn(const char16_t* number, std::vector<Value> values = {}) {
    std::vector<Value> columns = {
        {u"TI001", Variant(u"2401")}, {u"TI002", Variant(number)},    {u"TI034", Variant(u"20240320")},
        {u"TI004", Variant(u"C001")}, {u"TI007", Variant(u"01")},     {u"TI008", Variant(u"NTD")},
        {u"TI009", Variant(1.0)},     {u"TI033", Variant(u"202403")}, {u"TI019", Variant(u"N")},
        {u"TI043", Variant(u"N")},    {u"TI087", Variant(u"N")},      {u"TI031", Variant(u"N")},
        {u"TI032", Variant(u"N")},    {u"TI012", Variant(u"2")},      {u"TI003", Variant(u"20240320")},
    };
    StoreRow(u"COPTI", columns, values);
  }
  // A line of the stored return, of A001 from W01 unless the values say
  // otherwise.
  void StoreLine(const char16_t* number, const char16_t* seq, std::vector<Value> values = {}) {
    std::vector<Value> columns = {
        {u"TJ001", Variant(u"2401")}, {u"TJ002", Variant(number)}, {u"TJ003", Variant(seq)},
        {u"TJ004", Variant(u"A001")}, {u"TJ007", Variant(1.0)},    {u"TJ008", Variant(u"PCS")},
        {u"TJ013", Variant(u"W01")},  {u"TJ030", Variant(u"1")},   {u"TJ021", Variant(u"N")},
    };
    StoreRow(u"COPTJ", columns, values);
  }
  // The window with the host's transaction manager on the server's
  // database, as erp-host starts it; the confirm date is taken as proposed.
  void StartOnHost(plat::WideView systems = u"") {
    UseHostTransactionManager();
    StartWithSystems(systems);
  }
  // Goes to the stored return of the number as a person does: on with the
  // navigation buttons, or, where the window holds it no longer (a docket
  // action leaves the window on its return alone), the query dialog brings
  // every return again first.
  void GoTo(plat::WideView number) {
    const auto shown = [&] { return dm->cdsMain->FieldByName(u"TI002")->AsWideString() == number; };
    const auto onward = [&] {
      for (int i = 0; i < 100 && !shown() && form->btnNext->Enabled(); ++i) Do(ModalStep::Click(u"btnNext"));
    };
    onward();
    if (!shown()) {
      driver.ScriptModal(u"QBEForm", {ModalStep::Click(u"BBOK")});
      Do(ModalStep::Click(u"btnQuery"));
      Do(ModalStep::Click(u"btnFirst"));
      onward();
    }
    ASSERT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TI002")->AsWideString()), plat::U8(number));
  }
  // The person presses the button on the return shown: the coded messages
  // it brings, then the return's stored status, header and lines ("none"
  // once it is gone).
  Names Press(plat::WideView button) {
    const std::string number = plat::U8(dm->cdsMain->FieldByName(u"TI002")->AsWideString());
    const std::size_t before = driver.Dialogs().size();
    try {
      plat::ui::PerformModalStep(*form, ModalStep::Click(button));
    } catch (const plat::AbortError&) {
    }
    Names out;
    for (std::size_t i = before; i < driver.Dialogs().size(); ++i)
      out.push_back(plat::U8(driver.Dialogs()[i].request.code));
    const Names head = StoredRows("SELECT TI019 FROM COPTI WHERE TI002 = '" + number + "'");
    const Names lines =
        StoredRows("SELECT IFNULL(group_concat(TJ021, ''), '') FROM COPTJ WHERE TJ002 = '" + number + "'");
    out.push_back("stored " + (head.empty() ? std::string("none") : head[0] + "/" + lines.at(0)));
    return out;
  }
  std::string LastText() const {
    return driver.Dialogs().empty() ? std::string() : plat::U8(driver.Dialogs().back().request.text);
  }
};

// ---- Edit and delete ----------------------------------------------------------------------

// An edit or a delete is refused while another program keeps the return's
// type, a breakdown document takes it apart, a line's type-D invoice went
// out, the new-retail channel made it or a later document names it; void
// documents of those kinds hold nothing.
TEST_F(Vori09RecordsTest, AnEditOrADeleteIsRefusedByWhatTheReturnIsPartOf) {
  StoreReturn(u"RF01", {{u"TI001", Variant(u"2402")}});
  db->Execute(u"INSERT INTO COPUM (UM001, UM002) VALUES ('2402', '2402')");
  StoreReturn(u"RF02");
  StoreRow(u"BOMTF", {{u"TF001", Variant(u"2801")}, {u"TF002", Variant(u"B001")}}, {});
  StoreRow(u"BOMTL",
           {{u"TL001", Variant(u"2801")},
            {u"TL002", Variant(u"B001")},
            {u"TL003", Variant(u"0001")},
            {u"TL004", Variant(u"2401")},
            {u"TL005", Variant(u"RF02")}},
           {});
  StoreReturn(u"RF03");
  StoreRow(u"BOMTF", {{u"TF001", Variant(u"2801")}, {u"TF002", Variant(u"B002")}, {u"TF010", Variant(u"V")}}, {});
  StoreRow(u"BOMTL",
           {{u"TL001", Variant(u"2801")},
            {u"TL002", Variant(u"B002")},
            {u"TL003", Variant(u"0001")},
            {u"TL004", Variant(u"2401")},
            {u"TL005", Variant(u"RF03")}},
           {});
  StoreReturn(u"RF04");
  StoreLine(u"RF04", u"0001");
  StoreLine(u"RF04", u"0002", {{u"TJ070", Variant(u"Y")}});
  StoreReturn(u"RF05", {{u"TI095", Variant(u"2")}, {u"TI105", Variant(u"NR-1")}});
  StoreReturn(u"RF06");
  StoreRow(u"COPTO",
           {{u"TO001", Variant(u"2501")},
            {u"TO002", Variant(u"T001")},
            {u"TO005", Variant(u"2401")},
            {u"TO006", Variant(u"RF06")}},
           {});
  StoreReturn(u"RF07");
  StoreRow(u"COPTO",
           {{u"TO001", Variant(u"2501")},
            {u"TO002", Variant(u"T002")},
            {u"TO005", Variant(u"2401")},
            {u"TO006", Variant(u"RF07")},
            {u"TO017", Variant(u"V")}},
           {});
  StartWithSystems(u"");
  form->F_NRC = true;
  form->FIsDoNRC = true;
  Answer(u"C000001", plat::ui::mrOk);
  struct Case {
    const char* what;
    const char16_t* number;
    const char16_t* button;
    Names shown;  // the coded messages, then the stored status ("none": deleted)
    bool editing = false;
  };
  const Case cases[] = {
      {"the edit of a type another program keeps", u"RF01", u"btnEdit", {"E101363", "stored N/"}},
      {"the edit of a return taken apart", u"RF02", u"btnEdit", {"E000032", "stored N/"}},
      {"the delete of a return taken apart", u"RF02", u"btnDelete", {"E000032", "stored N/"}},
      {"the edit of a return whose breakdown is void", u"RF03", u"btnEdit", {"stored N/"}, true},
      {"the edit of a return whose line's invoice went out", u"RF04", u"btnEdit", {"E102700", "stored N/NN"}},
      {"the delete of a return whose line's invoice went out", u"RF04", u"btnDelete", {"E102737", "stored N/NN"}},
      {"the delete of a return the new-retail channel made", u"RF05", u"btnDelete", {"E102848", "stored N/"}},
      {"the delete of a return a later document names", u"RF06", u"btnDelete", {"E103335", "stored N/"}},
      {"the delete of a return whose later document is void", u"RF07", u"btnDelete", {"C000001", "stored none"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GoTo(c.number);
    EXPECT_EQ(Press(c.button), c.shown);
    EXPECT_EQ(form->DataPhase(), c.editing ? dpEdit : dpBrowse);
    if (c.editing) Do(ModalStep::Click(u"btnCancel"));
  }
  GoTo(u"RF02");
  Press(u"btnEdit");
  EXPECT_NE(LastText().find("此銷退單已產生拆解單"), std::string::npos) << LastText();
  EXPECT_EQ(Press(u"btnDelete").back(), "stored N/");
  EXPECT_NE(LastText().find("此銷退單已產生拆解單"), std::string::npos) << LastText();
}

// The item tax type of the first line and the delivery copy's switch that
// the last document left are not the next one's.
TEST_F(Vori09RecordsTest, ANewOrEditedReturnStartsWithoutWhatTheLastOneLeft) {
  StoreReturn(u"RL01");
  StartWithSystems(u"");
  const auto leftOver = [this] {
    form->FTJ055 = u"1";
    form->G_Valid11 = true;
  };
  leftOver();
  Do(ModalStep::Click(u"btnAdd"));
  ASSERT_EQ(form->DataPhase(), dpInsert);
  EXPECT_EQ(plat::U8(form->FTJ055), "");
  EXPECT_FALSE(form->G_Valid11);
  Do(ModalStep::Click(u"btnCancel"));
  GoTo(u"RL01");
  leftOver();
  Do(ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(form->DataPhase(), dpEdit);
  EXPECT_EQ(plat::U8(form->FTJ055), "");
  EXPECT_FALSE(form->G_Valid11);
  EXPECT_TRUE(form->G_Valid && form->G_Valid2 && form->G_Valid4 && form->G_Valid7);
  Do(ModalStep::Click(u"btnCancel"));
}

// What refers to a deleted return goes with it, in one request: the service
// cases of a CRM-sourced return, its allowance rows and its commission rows.
// A delete declined or refused clears nothing; a clean-up the server
// refuses clears nothing either and is shown with the return's key.
TEST_F(Vori09RecordsTest, ADeleteClearsWhatRefersToTheReturnAllOrNothing) {
  const auto refersTo = [this](const char16_t* number) {
    const Variant n(number);
    db->Execute(
        u"INSERT INTO SERBQ (BQ001, BQ117, BQ118, BQ119, BQ120, BQ121) VALUES "
        u"(?1, '2401', ?1, '0001', '20240320', 'Y')",
        {n});
    db->Execute(u"INSERT INTO COPWA (WA001, WA002, WA003) VALUES ('2401', ?1, 'S001')", {n});
    db->Execute(u"INSERT INTO EINMD (MD001, MD002, MD013, MD014) VALUES ('AL-' || ?1, 'VORI09', '2401', ?1)", {n});
    db->Execute(u"INSERT INTO EINME (ME001, ME002, ME003) VALUES ('AL-' || ?1, '0001', 'AB00000001')", {n});
  };
  const auto references = [this](const char16_t* number) {
    const std::string n = plat::U8(number);
    return StoredRows(
               "SELECT BQ117 || '|' || BQ118 || '|' || BQ119 || '|' || BQ120 || '|' || BQ121 FROM SERBQ "
               "WHERE BQ001 = '" +
               n + "'")
               .at(0) +
           " commission " + StoredRows("SELECT COUNT(*) FROM COPWA WHERE WA002 = '" + n + "'").at(0) + " allowance " +
           StoredRows("SELECT COUNT(*) FROM EINMD WHERE MD014 = '" + n + "'").at(0) + "/" +
           StoredRows("SELECT COUNT(*) FROM EINME WHERE ME001 = 'AL-" + n + "'").at(0);
  };
  const Value crm{u"TI095", Variant(u"1")}, eInvoice{u"TI012", Variant(u"7")};
  for (const char16_t* number : {u"RD01", u"RD02", u"RD03", u"RD04", u"RD05"}) {
    StoreReturn(number, {eInvoice, plat::WideView(number) == u"RD04" ? Value{u"TI095", Variant(u"3")} : crm});
    StoreLine(number, u"0001");
    refersTo(number);
  }
  StoreRow(u"COPTO",
           {{u"TO001", Variant(u"2501")},
            {u"TO002", Variant(u"T001")},
            {u"TO005", Variant(u"2401")},
            {u"TO006", Variant(u"RD02")}},
           {});
  StartWithSystems(u"EIN");
  const std::string untouched = "2401|%|0001|20240320|Y commission 1 allowance 1/1";
  const auto kept = [&](const char16_t* number) {
    std::string text = untouched;
    text.replace(text.find('%'), 1, plat::U8(number));
    return text;
  };
  struct Case {
    const char* what;
    const char16_t* number;
    std::optional<ModalResult> answer;  // to the delete's question
    Names shown;
    std::string after;  // "" : as it was
  };
  const Case cases[] = {
      {"a delete the person declines", u"RD01", plat::ui::mrCancel, {"C000001", "stored N/N"}, ""},
      {"a delete a later document refuses", u"RD02", std::nullopt, {"E103335", "stored N/N"}, ""},
      {"a delete of a CRM-sourced return",
       u"RD03",
       plat::ui::mrOk,
       {"C000001", "stored none"},
       "||||N commission 0 allowance 0/0"},
      {"a delete of a return of another source",
       u"RD04",
       plat::ui::mrOk,
       {"C000001", "stored none"},
       "2401|RD04|0001|20240320|Y commission 0 allowance 0/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GoTo(c.number);
    if (c.answer) AnswerOnce(u"C000001", *c.answer);
    EXPECT_EQ(Press(u"btnDelete"), c.shown);
    EXPECT_EQ(references(c.number), c.after.empty() ? kept(c.number) : c.after);
  }
  // The other returns' references stay.
  EXPECT_EQ(references(u"RD05"), kept(u"RD05"));

  // The server refuses to delete the commission rows: the service case and
  // the allowance rows stay with them.
  db->Execute(u"CREATE TRIGGER COPWA_KEPT BEFORE DELETE ON COPWA BEGIN SELECT RAISE(ABORT, 'COPWA is kept'); END");
  GoTo(u"RD05");
  AnswerOnce(u"C000001", plat::ui::mrOk);
  EXPECT_EQ(Press(u"btnDelete"), (Names{"C000001", "E900337", "stored none"}));
  EXPECT_EQ(references(u"RD05"), kept(u"RD05"));
  EXPECT_NE(LastText().find("2401-RD05"), std::string::npos) << LastText();
  EXPECT_NE(LastText().find("COPWA is kept"), std::string::npos) << LastText();
}

// ---- Button states ------------------------------------------------------------------------

class Vori09ButtonsTest : public Vori09RecordsTest {
 protected:
  // The commands a person finds open, by name; "down" marks a two-state
  // button pressed.
  Names OpenCommands() const {
    Names out;
    for (const char* name :
         {"btnEdit", "btnDelete", "btnInvalid", "btnCopy", "btnReConfirm", "btnEditTJ041", "btnDUXB0509", "btnDUXB09_1",
          "btnInvalidDetail", "btnVORI46", "btnTJ024", "btnCallVORR75", "btnCallVORR75_B", "btnZULI10"}) {
      auto* item = dynamic_cast<plat::ui::BarItem*>(form->FindComponent(plat::W(name)));
      if (!item || !item->Enabled()) continue;
      auto* two = dynamic_cast<plat::ui::BarButton*>(item);
      out.push_back(std::string(name) + (two && two->Down() ? " down" : ""));
    }
    return out;
  }
  struct Case {
    const char* what;
    const char16_t* number;
    std::vector<Value> values;
    Names open;
  };
  // The returns of the cases stored, each with a line (of the invoice
  // AB00000005 on an e-invoice return), then stepped through with the
  // navigation button.
  void StepThrough(const std::vector<Case>& cases, plat::WideView user = u"DEMO") {
    for (const Case& c : cases) {
      StoreReturn(c.number, c.values);
      bool electronic = false;
      for (const Value& v : c.values) electronic = electronic || plat::VarToStr(v.second) == u"7";
      StoreLine(c.number, u"0001",
                electronic ? std::vector<Value>{{u"TJ041", Variant(u"AB00000005")}, {u"TJ042", Variant(u"20240320")}}
                           : std::vector<Value>{});
    }
    // The window reads them in their keys' order: type, then number.
    std::vector<const Case*> order;
    for (const Case& c : cases) order.push_back(&c);
    const auto key = [](const Case* c) {
      plat::WideString type = u"2401";
      for (const Value& v : c->values)
        if (plat::WideView(v.first) == u"TI001") type = plat::VarToStr(v.second);
      return type + u"-" + c->number;
    };
    std::stable_sort(order.begin(), order.end(), [&](const Case* a, const Case* b) { return key(a) < key(b); });
    Start(u"TI002 LIKE N'BS%'", user, SysListOf(u"EIN"));
    Do(ModalStep::Click(u"btnFirst"));
    for (const Case* c : order) {
      SCOPED_TRACE(c->what);
      ASSERT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TI002")->AsWideString()), plat::U8(c->number));
      EXPECT_EQ(OpenCommands(), c->open);
      if (c != order.back()) Do(ModalStep::Click(u"btnNext"));
    }
  }
};

// Each state of a stored return leaves its own commands open: the status,
// the multi-party transfer, the import lock, the e-invoice and its
// allowance sent on, the commission and the entries.
TEST_F(Vori09ButtonsTest, EachStateOfAStoredReturnLeavesItsOwnCommandsOpen) {
  // The company issues e-invoices itself, so the allowance's direct print
  // finds the invoice's registration.
  UseEInvoicePlatform();
  const Value confirmed{u"TI019", Variant(u"Y")}, trade{u"TI001", Variant(u"2901")}, eInvoice{u"TI012", Variant(u"7")};
  const auto transfer = [](const char16_t* status) { return Value{u"TI043", Variant(status)}; };
  db->Execute(
      u"INSERT INTO EINMC (MC001, MC002, MC003) VALUES ('VORI09', '2401-BS12', '1'), "
      u"('VORI09', '2401-BS13', '5')");
  const std::vector<Case> cases = {
      {"an unconfirmed return", u"BS01", {}, {"btnEdit", "btnDelete", "btnInvalid"}},
      {"a confirmed return with its entries",
       u"BS02",
       {confirmed, {u"TI031", Variant(u"Y")}},
       {"btnReConfirm", "btnEditTJ041", "btnZULI10"}},
      {"an unconfirmed return locked by its import", u"BS03", {{u"TI087", Variant(u"Y")}}, {"btnDelete", "btnInvalid"}},
      {"an unconfirmed return being transferred", u"BS04", {transfer(u"Y")}, {}},
      {"a trade return to transfer", u"BS05", {trade, confirmed}, {"btnEditTJ041", "btnDUXB0509"}},
      {"a trade return transferred", u"BS06", {trade, confirmed, transfer(u"Y")}, {"btnEditTJ041", "btnDUXB0509 down"}},
      {"a trade return whose restore failed",
       u"BS07",
       {trade, confirmed, transfer(u"u")},
       {"btnEditTJ041", "btnDUXB0509 down"}},
      {"a trade return whose transfer failed",
       u"BS08",
       {trade, confirmed, transfer(u"U")},
       {"btnEditTJ041", "btnDUXB0509", "btnDUXB09_1 down"}},
      {"a trade return in another transfer state", u"BS09", {trade, confirmed, transfer(u"n")}, {"btnEditTJ041"}},
      {"an unconfirmed trade return", u"BS10", {trade}, {"btnEdit", "btnDelete", "btnInvalid"}},
      {"an unconfirmed return with its commission",
       u"BS11",
       {{u"TI108", Variant(u"Y")}},
       {"btnEdit", "btnDelete", "btnInvalid", "btnVORI46"}},
      {"a confirmed e-invoice return whose allowance went on",
       u"BS12",
       {confirmed, eInvoice},
       {"btnInvalidDetail", "btnTJ024", "btnCallVORR75", "btnCallVORR75_B"}},
      {"a confirmed e-invoice return whose allowance was cancelled",
       u"BS13",
       {confirmed, eInvoice},
       {"btnReConfirm", "btnEditTJ041", "btnInvalidDetail", "btnTJ024", "btnCallVORR75", "btnCallVORR75_B"}},
  };
  StepThrough(cases);
  // While the return changes, it may take a preceding document's data.
  Do(ModalStep::Click(u"btnFirst"));
  for (int i = 0; i < 20 && dm->cdsMain->FieldByName(u"TI002")->AsWideString() != u"BS11"; ++i)
    Do(ModalStep::Click(u"btnNext"));
  ASSERT_EQ(plat::U8(dm->cdsMain->FieldByName(u"TI002")->AsWideString()), "BS11");
  Do(ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(form->DataPhase(), dpEdit);
  EXPECT_TRUE(form->btnCopy->Enabled());
  EXPECT_FALSE(form->btnVORI46->Enabled());
  Do(ModalStep::Click(u"btnCancel"));
  EXPECT_FALSE(form->btnCopy->Enabled());
}

// A user who may confirm but not edit changes no invoice data, of a trade
// return neither, and updates the closing code of a confirmed e-invoice
// return.
TEST_F(Vori09ButtonsTest, TheInvoiceCommandsFollowTheUsersRights) {
  AddUsers({{u"U01", u"王小明", u""}});
  db->Execute(
      u"INSERT OR REPLACE INTO SRV_USER_PROGRAM VALUES ('U01', 'VORI09', 'VORI09,Y,N,YNNYNNNNNNN,NNNNNNN,NNNNNNN,P')");
  const Value confirmed{u"TI019", Variant(u"Y")};
  StepThrough({{"a confirmed return", u"BS21", {confirmed}, {}},
               {"a confirmed trade return", u"BS22", {confirmed, {u"TI001", Variant(u"2901")}}, {"btnDUXB0509"}},
               {"a confirmed e-invoice return",
                u"BS23",
                {confirmed, {u"TI012", Variant(u"7")}},
                {"btnInvalidDetail", "btnTJ024", "btnCallVORR75"}}},
              u"U01");
}

// An older database keeps no item tax types, a company may keep no storage
// locations and may keep owner groups; a type numbering its lots itself
// leaves the lot to it.
TEST_F(Vori09ButtonsTest, TheFieldsShownFollowTheDatabaseTheCompanyAndTheType) {
  SetDBVersion("HXDB15.0.0020");
  SetParameter("SYS123", "N");
  SetParameter("SYS077", "Y");
  SetParameter("SYS111", "202402");
  StoreReturn(u"BS31", {{u"TI001", Variant(u"2402")}});
  StoreLine(u"BS31", u"0001");
  Start(u"TI002 = N'BS31'");
  const auto column = [this](const char16_t* field) { return form->gdBody1DBBTV->GetColumnByFieldName(field); };
  ASSERT_NE(column(u"TJ049"), nullptr);
  EXPECT_FALSE(column(u"TJ049")->Visible());
  EXPECT_FALSE(column(u"TJ055")->Visible());
  for (const char16_t* edit : {u"edTI096", u"lblTI099"})
    EXPECT_FALSE(form->FindComponent(edit)->AsControl()->Visible()) << plat::U8(edit);
  EXPECT_TRUE(form->FindComponent(u"edDataGroup")->AsControl()->Visible());
  EXPECT_FALSE(column(u"TJ014")->Editing());
  EXPECT_TRUE(dm->FMQ094);
  EXPECT_EQ(plat::U8(form->FMA111), "202402");
}

// ---- The confirm gate ---------------------------------------------------------------------

class Vori09GateTest : public Vori09RecordsTest {
 protected:
  void SetUp() override {
    Vori09RecordsTest::SetUp();
    // GC04: gift certificates of four running digits, GC0001 .. GC0009
    // known to the shops and given out from W01.
    db->Execute(
        u"INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB004, MB122, MB123, MB124) VALUES "
        u"('DEMO', 'DEMO', '20240101', 1, 'GC04', '禮券100元', 'PCS', '2', 4, 100)");
    for (int n = 1; n <= 9; ++n) {
      const Variant certificate(u"GC" + ZeroPadInt(4, n));
      db->Execute(u"INSERT INTO POSTK (TK001, TK002, TK003, TK004) VALUES (?, 'GC04', 'GC', '2')", {certificate});
      db->Execute(u"INSERT INTO POSTN (TN001, TN002, TN003, TN004, TN005) VALUES (?, 'GC04', 100, '3', 'W01')",
                  {certificate});
    }
  }
  // A return of a GC04 line holding the certificate ranges given.
  void StoreCertificateReturn(const char16_t* number, std::vector<std::pair<const char16_t*, const char16_t*>> ranges,
                              std::vector<Value> values = {}) {
    StoreReturn(number, std::move(values));
    StoreLine(number, u"0001", {{u"TJ004", Variant(u"GC04")}, {u"TJ007", Variant(3.0)}});
    int sub = 0;
    for (const auto& [start, end] : ranges)
      db->Execute(
          u"INSERT INTO COPTV (COMPANY, CREATOR, CREATE_DATE, FLAG, TV001, TV002, TV003, TV004, TV005, TV006, "
          u"TV007, TV008) VALUES ('DEMO', 'DEMO', '20240320', 1, '2401', ?, '0001', ?, 100, 3, ?, ?)",
          {Variant(number), Variant(ZeroPadInt(4, ++sub)), Variant(start), Variant(end)});
  }
  // The certificate's rows in the shops' stock and among those given out.
  void SetCertificate(const char16_t* certificate, const char16_t* stock, const char16_t* given,
                      const char16_t* warehouse = u"W01", const char16_t* again = u"N") {
    db->Execute(u"UPDATE POSTK SET TK004 = ?, TK005 = ? WHERE TK001 = ?",
                {Variant(stock), Variant(again), Variant(certificate)});
    db->Execute(u"UPDATE POSTN SET TN004 = ?, TN005 = ? WHERE TN001 = ?",
                {Variant(given), Variant(warehouse), Variant(certificate)});
  }
  std::string NamedInLast() const {
    const std::string text = LastText();
    for (const char* certificate : {"GC0001", "GC0002", "GC0003", "GC0004", "GC0005"})
      if (text.find(certificate) != std::string::npos) return certificate;
    return "none";
  }
};

// The certificates of a range are checked one by one from its start, each
// with the range's prefix: the first one the shops do not know or hold in
// stock already stops the confirm. A range ending below its start holds
// none.
TEST_F(Vori09GateTest, AConfirmChecksEveryCertificateOfTheRangesInOrder) {
  StoreCertificateReturn(u"GC01", {{u"GC0001", u"GC0003"}});
  StoreCertificateReturn(u"GC02", {{u"GC0009", u"GC0005"}});
  db->Execute(u"DELETE FROM POSTK WHERE TK001 IN ('GC0002', 'GC0005', 'GC0006', 'GC0007', 'GC0008', 'GC0009')");
  SetCertificate(u"GC0003", u"1", u"3");
  StartOnHost();
  GoTo(u"GC01");
  EXPECT_EQ(Press(u"btnConfirm"), (Names{"E101948", "stored N/N"}));
  EXPECT_EQ(NamedInLast(), "GC0002");
  EXPECT_NE(LastText().find("GC04"), std::string::npos) << LastText();
  db->Execute(u"INSERT INTO POSTK (TK001, TK002, TK003, TK004) VALUES ('GC0002', 'GC04', 'GC', '2')");
  EXPECT_EQ(Press(u"btnConfirm"), (Names{"E101948", "stored N/N"}));
  EXPECT_EQ(NamedInLast(), "GC0003");
  SetCertificate(u"GC0003", u"2", u"3");
  EXPECT_EQ(Press(u"btnConfirm"), (Names{"stored Y/Y"}));

  GoTo(u"GC02");
  EXPECT_EQ(Press(u"btnConfirm"), (Names{"stored Y/Y"}));
}

// A certificate given out must be one the return may take back: given out
// at all, neither used nor void, into the warehouse it came from; on an
// unconfirm, one given out again since, or used since, holds the return.
TEST_F(Vori09GateTest, TheCertificatesGivenOutHoldAConfirmOrAnUnconfirm) {
  struct Case {
    const char* what;
    const char16_t* number;
    const char16_t* button;
    std::function<void()> prepare;
    Names shown;
  };
  const Case cases[] = {
      {"a certificate never given out",
       u"GG01",
       u"btnConfirm",
       [this] { db->Execute(u"DELETE FROM POSTN WHERE TN001 = 'GC0002'"); },
       {"E101950", "stored N/N"}},
      {"a certificate used",
       u"GG02",
       u"btnConfirm",
       [this] { SetCertificate(u"GC0002", u"2", u"5"); },
       {"E101947", "stored N/N"}},
      {"a certificate void",
       u"GG03",
       u"btnConfirm",
       [this] { SetCertificate(u"GC0002", u"2", u"6"); },
       {"E101947", "stored N/N"}},
      {"a certificate of another warehouse",
       u"GG04",
       u"btnConfirm",
       [this] { SetCertificate(u"GC0002", u"2", u"3", u"W02"); },
       {"E101949", "stored N/N"}},
      {"the confirmed return's certificate given out again",
       u"GG05",
       u"btnUnConfirm",
       [this] { SetCertificate(u"GC0002", u"2", u"3", u"W01", u"Y"); },
       {"E101952", "stored Y/Y"}},
      {"the confirmed return's certificate used since",
       u"GG06",
       u"btnUnConfirm",
       [this] { SetCertificate(u"GC0002", u"2", u"5"); },
       {"E101947", "stored Y/Y"}},
      {"the confirmed return's certificates as they were", u"GG07", u"btnUnConfirm", [] {}, {"stored N/N"}},
  };
  for (const Case& c : cases) {
    const bool confirmed = plat::WideView(c.button) == u"btnUnConfirm";
    StoreCertificateReturn(c.number, {{u"GC0001", u"GC0003"}}, {{u"TI019", Variant(confirmed ? u"Y" : u"N")}});
    if (confirmed) db->Execute(u"UPDATE COPTJ SET TJ021 = 'Y' WHERE TJ002 = ?", {Variant(c.number)});
  }
  StartOnHost();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GoTo(c.number);
    c.prepare();
    EXPECT_EQ(Press(c.button), c.shown);
    if (c.shown.size() > 1) EXPECT_EQ(NamedInLast(), "GC0002");
    SetCertificate(u"GC0002", u"2", u"3");
    db->Execute(
        u"INSERT OR IGNORE INTO POSTN (TN001, TN002, TN003, TN004, TN005) VALUES "
        u"('GC0002', 'GC04', 100, '3', 'W01')");
  }
}

// An online member's return: the member month always, and, with points,
// the period's store points, the member's store member and one channel
// order for all lines; a lot expiring before the customer accepts it
// warns or refuses as the customer says.
TEST_F(Vori09GateTest, MembersPointsAndTheCustomersAcceptanceHoldAConfirm) {
  const Value member{u"TJ074", Variant(u"2")};
  struct Case {
    const char* what;
    std::vector<Value> head;
    std::vector<std::vector<Value>> lines;
    std::optional<ModalResult> warning;
    Names shown;
  };
  const std::vector<Case> cases = {
      {"a member's return before the first member month",
       {{u"TI034", Variant(u"20231215")}},
       {{member, {u"TJ060", Variant(u"M0001")}}},
       {},
       {"E100990", "stored N/N"}},
      {"a member's return without points of an unknown member",
       {},
       {{member, {u"TJ060", Variant(u"M9")}}, {member, {u"TJ059", Variant(u"CH2")}}},
       {},
       {"stored Y/YY"}},
      {"store points of a store member",
       {{u"TI092", Variant(5.0)}},
       {{member, {u"TJ060", Variant(u"M0001")}}},
       {},
       {"stored Y/Y"}},
      {"store points where the period allows none",
       {{u"TI034", Variant(u"20250320")}, {u"TI093", Variant(5.0)}},
       {{member, {u"TJ060", Variant(u"M0001")}}},
       {},
       {"E101798", "stored N/N"}},
      {"points of a member nobody knows",
       {{u"TI088", Variant(3.0)}},
       {{member, {u"TJ060", Variant(u"M9")}}},
       {},
       {"E101785", "stored N/N"}},
      {"web points of a member without a store member",
       {{u"TI088", Variant(3.0)}},
       {{member, {u"TJ060", Variant(u"M0002")}}},
       {},
       {"stored Y/Y"}},
      {"store points of a member without a store member",
       {{u"TI094", Variant(3.0)}},
       {{member, {u"TJ060", Variant(u"M0002")}}},
       {},
       {"E101785", "stored N/N"}},
      {"points on lines of two channel orders",
       {{u"TI088", Variant(3.0)}},
       {{member, {u"TJ060", Variant(u"M0001")}, {u"TJ059", Variant(u"CH1")}},
        {member, {u"TJ060", Variant(u"M0001")}, {u"TJ059", Variant(u"CH2")}}},
       {},
       {"E101786", "stored N/NN"}},
      {"a lot the customer refuses",
       {{u"TI004", Variant(u"RA01")}},
       {{{u"TJ095", Variant(u"20240401")}, {u"TJ096", Variant(u"20240301")}}},
       {},
       {"E101848", "stored N/N"}},
      {"a lot the customer warns of, declined",
       {{u"TI004", Variant(u"RA02")}},
       {{{u"TJ095", Variant(u"20240401")}, {u"TJ096", Variant(u"20240301")}}},
       plat::ui::mrCancel,
       {"W101475", "stored N/N"}},
      {"a lot the customer warns of, taken",
       {{u"TI004", Variant(u"RA02")}},
       {{{u"TJ095", Variant(u"20240401")}, {u"TJ096", Variant(u"20240301")}}},
       plat::ui::mrOk,
       {"W101475", "stored Y/Y"}},
      {"a lot the customer refuses, brought by a delivery agent",
       {{u"TI004", Variant(u"RA01")}, {u"TI050", Variant(u"AG01")}},
       {{{u"TJ095", Variant(u"20240401")}, {u"TJ096", Variant(u"20240301")}}},
       {},
       {"stored Y/Y"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const plat::WideString number = u"GM" + ZeroPadInt(2, ++n);
    StoreReturn(number.c_str(), c.head);
    int seq = 0;
    for (const std::vector<Value>& line : c.lines) StoreLine(number.c_str(), ZeroPadInt(4, ++seq).c_str(), line);
  }
  StartOnHost();
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GoTo(u"GM" + ZeroPadInt(2, ++n));
    if (c.warning) AnswerOnce(u"W101475", *c.warning);
    // A refused confirm leaves the person on the line they were on.
    dm->cdsBody1->Last();
    const std::string line = Line(u"TJ003");
    EXPECT_EQ(Press(u"btnConfirm"), c.shown);
    if (c.shown.back().rfind("stored N", 0) == 0) EXPECT_EQ(Line(u"TJ003"), line);
  }
}

// An unconfirm: an allowance sent on holds it; a transferred return is
// refused and a delivery agent's too, both shown. A void: a later
// document or the new-retail channel holds it. A confirm: an e-invoice
// line whose allowance the buyer would issue.
TEST_F(Vori09GateTest, AnUnconfirmOrAVoidIsHeldByWhatFollowedTheReturn) {
  const Value confirmed{u"TI019", Variant(u"Y")};
  StoreReturn(u"GU01", {confirmed, {u"TI043", Variant(u"Y")}});
  StoreReturn(u"GU02", {confirmed, {u"TI043", Variant(u"Y")}, {u"TI050", Variant(u"AG01")}});
  StoreReturn(u"GU03", {confirmed});
  db->Execute(u"INSERT INTO EINMC (MC001, MC002, MC003) VALUES ('VORI09', '2401-GU03', '1')");
  StoreReturn(u"GU04", {confirmed});
  db->Execute(u"INSERT INTO EINMC (MC001, MC002, MC003) VALUES ('VORI09', '2401-GU04', '5')");
  StoreReturn(u"GU05");
  StoreRow(u"COPTO",
           {{u"TO001", Variant(u"2501")},
            {u"TO002", Variant(u"T001")},
            {u"TO005", Variant(u"2401")},
            {u"TO006", Variant(u"GU05")}},
           {});
  StoreReturn(u"GU06", {{u"TI095", Variant(u"2")}, {u"TI105", Variant(u"NR-1")}});
  StoreReturn(u"GU07");
  // E-invoice returns of a customer whose invoices go out in format "1":
  // the seller must issue the allowance.
  UseEInvoicePlatform();
  db->Execute(u"UPDATE COPMA SET MA109 = '1' WHERE MA001 = 'C001'");
  StoreReturn(u"GU08", {{u"TI012", Variant(u"7")}, {u"TI061", Variant(u"N")}});
  StoreReturn(u"GU09", {{u"TI012", Variant(u"7")}, {u"TI061", Variant(u"Y")}});
  for (const char16_t* number : {u"GU08", u"GU09"})
    StoreLine(number, u"0001", {{u"TJ041", Variant(u"AB00000005")}, {u"TJ042", Variant(u"20240320")}});
  for (const char16_t* number : {u"GU01", u"GU02", u"GU03", u"GU04", u"GU05", u"GU06", u"GU07"})
    StoreLine(number, u"0001", {{u"TJ021", Variant(number == plat::WideView(u"GU05") ? u"N" : u"Y")}});
  db->Execute(u"UPDATE COPTJ SET TJ021 = 'N' WHERE TJ002 IN ('GU06', 'GU07')");
  StartOnHost(u"EIN");
  form->F_NRC = true;
  form->FIsDoNRC = true;
  Answer(u"WA00020", plat::ui::mrOk);
  struct Case {
    const char* what;
    const char16_t* number;
    const char16_t* button;
    Names shown;
  };
  const Case cases[] = {
      {"an unconfirm of a transferred return", u"GU01", u"btnUnConfirm", {"E100402", "stored Y/Y"}},
      {"an unconfirm of a transferred return a delivery agent brought",
       u"GU02",
       u"btnUnConfirm",
       {"E100402", "E100600", "stored Y/Y"}},
      {"an unconfirm of a return whose allowance went on", u"GU03", u"btnUnConfirm", {"E102619", "stored Y/Y"}},
      {"an unconfirm of a return whose allowance was cancelled", u"GU04", u"btnUnConfirm", {"stored N/N"}},
      {"a void of a return a later document names", u"GU05", u"btnInvalid", {"WA00020", "E103335", "stored N/N"}},
      {"a void of a return the new-retail channel made", u"GU06", u"btnInvalid", {"WA00020", "E102849", "stored N/N"}},
      {"a void", u"GU07", u"btnInvalid", {"WA00020", "stored V/V"}},
      {"a confirm of an e-invoice return whose buyer issues the allowance",
       u"GU08",
       u"btnConfirm",
       {"E102736", "stored N/N"}},
      {"a confirm of an e-invoice return whose seller issues the allowance", u"GU09", u"btnConfirm", {"stored Y/Y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GoTo(c.number);
    EXPECT_EQ(Press(c.button), c.shown);
  }
}

}  // namespace
