// The quotation's record operations and its whole-document check before
// the save, as a person meets them: the header and lines typed into the
// window or stored before, the save, delete and void buttons clicked, the
// rows read back from the database file; the checks of a header or line as
// it is posted; the CRM cache's notice; the states of the quotation's own
// buttons.
#include <string>
#include <vector>

#include "framework/transport/DmRadicalConnection.h"
#include "platform/com/DispatchTable.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Bars.h"
#include "platform/winsys/WinSys.h"
#include "tests/modules/sales/Vori05Support.h"

namespace quotesavetest {

using plat::Variant;
using plat::ui::ModalStep;
using quotetest::Names;

class Vori05SaveTest : public quotetest::Vori05SavableTest {
 protected:
  // A new quotation typed into the header with 5 % tax of the type given.
  void TypeHeader(plat::WideView taxType = u"2", plat::WideView number = u"20240320001") {
    TypeSavableHeader(number, u"C001", taxType);
    Type(u"edTA024", u"5");
  }
  // A line typed from its item on: quantity, unit, price, amount, date and
  // the item's tax type.
  void TypeQuoteLine(plat::WideView item, plat::WideView quantity, plat::WideView amount, plat::WideView taxType) {
    TypeLine(item, quantity);
    EXPECT_EQ(Cell(u"TB008", item == u"A001" ? u"BOX" : u"PCS"), "");
    EXPECT_EQ(Cell(u"TB009", amount), "");
    EXPECT_EQ(Cell(u"TB010", amount), "");
    EXPECT_EQ(Cell(u"TB016", u"2024/03/20"), "");
    EXPECT_EQ(Cell(u"TB068", taxType), "");
  }
  // Down on the last line appends the next; the focus goes to its item.
  void NextLine() {
    Key(u"Down");
    form->gdBody1DBBTV->SetFocusedColumn(form->gdBody1DBBTV->GetColumnByFieldName(u"TB004"));
  }
  // The save button clicked (a new quotation's single save, an edited
  // one's save): "saved", or "kept" with the coded messages the save
  // showed.
  std::string Save() {
    NewMessages();
    try {
      Do(ModalStep::Click(form->DataPhase() == dpInsert ? u"btnSave2" : u"btnOK"));
    } catch (const plat::AbortError&) {
    }
    if (!form->FSaveError && form->DataPhase() == dpBrowse) return "saved";
    std::string out = "kept";
    for (const std::string& m : NewMessages()) out += " " + m;
    return out;
  }
  // The current line posted, as the grid posts it when the person leaves
  // it: "" or "refused" with the coded messages shown.
  std::string PostLine() {
    NewMessages();
    try {
      dm->cdsBody1->Post();
      return "";
    } catch (const plat::AbortError&) {
    }
    std::string out = "refused";
    for (const std::string& m : NewMessages()) out += " " + m;
    return out;
  }
  void SetHead(const char16_t* name, plat::WideView value) {
    if (!IsDataSetEditing(dm->cdsMain)) dm->cdsMain->Edit();
    SetFieldByString(dm->cdsMain->FieldByName(name), value, false);
  }
  void SetLine(const char16_t* name, plat::WideView value) {
    if (!IsDataSetEditing(dm->cdsBody1)) dm->cdsBody1->Edit();
    SetFieldByString(dm->cdsBody1->FieldByName(name), value, false);
  }
  std::string Label(plat::data::DataSet* ds, const char16_t* name) {
    return plat::U8(ds->FieldByName(name)->DisplayLabel());
  }
};

// ---- The line pass of the save ------------------------------------------------------------

// Stored lines that the record checks of today would not let through are
// caught by the save: a line without its effective date in any tax mode, a
// picking unit without its pair in the per-line tax mode, whose header
// totals are those of the lines passed, the faulty one included.
TEST_F(Vori05SaveTest, TheSaveStopsAtTheFirstFaultyLineAndShowsIt) {
  StoreQuotation(u"Q5001");
  StoreLine(u"Q5001", u"0001", {{u"TB010", Variant(200.0)}});
  StoreLine(u"Q5001", u"0002", {{u"TB004", Variant(u"A002")}, {u"TB068", Variant(u"2")}, {u"TB053", Variant(u"BOX")}});
  StoreLine(u"Q5001", u"0003", {{u"TB016", Variant(u"")}});
  StoreQuotation(u"Q5002");
  StoreLine(u"Q5002", u"0001", {{u"TB055", Variant(u"PCS")}});
  struct Case {
    const char16_t* number;
    const char16_t* mode;
    std::string line;
    const char16_t* named;
    double untaxed, tax;
  };
  StartWithSystems();
  for (const Case& c : {Case{u"Q5001", u"2", "0002", u"TB055", 300, 10}, Case{u"Q5002", u"2", "0001", u"TB053", 100, 5},
                        Case{u"Q5001", u"1", "0003", u"TB016", 0, 0}}) {
    SCOPED_TRACE(plat::U8(c.number) + " mode " + plat::U8(c.mode));
    GoTo(c.number);
    Do(ModalStep::Click(u"btnEdit"));
    SetHead(u"MA087C", c.mode);
    const std::size_t shown = driver.Dialogs().size();
    EXPECT_EQ(Save(), "kept E000003");
    EXPECT_EQ(Line(u"TB003"), c.line);
    const std::vector<std::string> texts = MessageTexts(shown);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(Label(dm->cdsBody1, c.named)), std::string::npos) << texts[0];
    if (plat::WideString(c.mode) == u"2") {
      EXPECT_DOUBLE_EQ(HeadNumber(u"TA009"), c.untaxed);
      EXPECT_DOUBLE_EQ(HeadNumber(u"TA023"), c.tax);
      EXPECT_DOUBLE_EQ(HeadNumber(u"TA009C"), c.untaxed + c.tax);
    }
    EXPECT_EQ(form->DataPhase(), dpEdit);
    Do(ModalStep::Click(u"btnCancel"));
  }
  EXPECT_EQ(StoredRows("SELECT TA009, TA023 FROM COPTA WHERE TA002 = 'Q5001'"), (Names{"0.0|0.0"}));
}

// ---- Tax types at the save -----------------------------------------------------------------

// A taxed quotation of tax-free lines only is offered the tax-free type:
// declined, nothing is saved and the type stays; accepted, it is saved
// tax-free.
TEST_F(Vori05SaveTest, ATaxedQuotationOfTaxFreeLinesBecomesTaxFreeWhenThePersonAgrees) {
  StartWithSystems();
  TypeHeader(u"2");
  EnterLines();
  // Priced over the standard price (2 BOX at 120), so that the post does
  // not warn.
  TypeQuoteLine(u"A001", u"2", u"300", u"2");
  AnswerOnce(u"C102630", plat::ui::mrCancel);
  EXPECT_EQ(Save(), "kept C102630");
  EXPECT_EQ(Head(u"TA022"), "2");
  EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM COPTA WHERE TA002 = '20240320001'"), (Names{"0"}));
  AnswerOnce(u"C102630", plat::ui::mrOk);
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TA022 FROM COPTA WHERE TA002 = '20240320001'"), (Names{"4"}));
}

// A tax-free quotation takes no taxable line with an amount, whichever line
// the cursor is on when it is saved; a tax-free quotation of no lines
// saves.
TEST_F(Vori05SaveTest, ATaxFreeQuotationWithATaxableLineIsRefusedWhereverTheCursorStands) {
  StartWithSystems();
  TypeHeader(u"2");
  EnterLines();
  TypeQuoteLine(u"A001", u"2", u"200", u"1");
  NextLine();
  TypeQuoteLine(u"A001", u"1", u"0", u"2");
  ChooseOnPage(u"cboTA022", u"4");
  EXPECT_EQ(Line(u"TB003"), "0002") << "the cursor stands on the line without an amount";
  EXPECT_EQ(Save(), "kept E103090");
  EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM COPTA WHERE TA002 = '20240320001'"), (Names{"0"}));
  Do(ModalStep::Click(u"btnCancel"));

  TypeSavableHeader(u"20240320002", u"C001", u"4");
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TA022 FROM COPTA WHERE TA002 = '20240320002'"), (Names{"4"}));
}

// ---- Record checks --------------------------------------------------------------------------

// The header's exchange rate must be above 0; a line's picking units come
// in pairs, and under a tax-free header a taxable line takes no amount.
TEST_F(Vori05SaveTest, TheHeaderAndTheLinesAreCheckedAsTheyArePosted) {
  StartWithSystems();
  TypeHeader(u"2");
  // The rate's own rule refuses a 0 as it is typed; a header that holds
  // one all the same (a rate the rule never saw) meets the post's check.
  plat::data::Field* rate = dm->cdsMain->FieldByName(u"TA008");
  const auto rule = rate->OnValidate;
  rate->OnValidate = plat::data::FieldNotifyEvent();
  rate->SetAsFloat(0);
  rate->OnValidate = rule;
  EXPECT_EQ(Save(), "kept E100006");
  EXPECT_NE(MessageTexts().back().find(Label(dm->cdsMain, u"TA008")), std::string::npos);
  Type(u"edTA008", u"1");
  EnterLines();
  TypeQuoteLine(u"A001", u"2", u"200", u"1");
  struct Case {
    const char16_t* large;
    const char16_t* small;
    const char16_t* taxType;
    std::string posted;
    const char16_t* named;
  };
  for (const Case& c :
       {Case{u"BOX", u"", u"2", "refused E000003", u"TB055"}, Case{u"", u"PCS", u"2", "refused E000003", u"TB053"},
        Case{u"", u"", u"4", "refused E103090", nullptr}, Case{u"BOX", u"PCS", u"2", "", nullptr}}) {
    SCOPED_TRACE(plat::U8(c.large) + "/" + plat::U8(c.small) + " under " + plat::U8(c.taxType));
    // The tax type's rule sums the lines, which posts the current one: it
    // holds a valid pair of units until the case's own are set. A tax
    // type the edited line cannot take is refused by that post.
    SetLine(u"TB053", u"");
    SetLine(u"TB055", u"");
    const std::size_t shown = driver.Dialogs().size();
    NewMessages();
    std::string posted;
    try {
      SetHead(u"TA022", c.taxType);
      SetLine(u"TB053", c.large);
      SetLine(u"TB055", c.small);
      posted = PostLine();
    } catch (const plat::AbortError&) {
      posted = "refused";
      for (const std::string& m : NewMessages()) posted += " " + m;
    }
    EXPECT_EQ(posted, c.posted);
    if (c.named) EXPECT_NE(MessageTexts(shown).back().find(Label(dm->cdsBody1, c.named)), std::string::npos);
  }
}

// A lot-managed item's accepted shelf life must be above 0 where the
// customer's own setting asks for one, or, without a setting, where the
// item does; a head office's setting rules where the customer follows it.
TEST_F(Vori05SaveTest, ALotManagedItemNeedsItsShelfLifeWhereTheCustomerOrTheItemAsks) {
  db->ExecuteScript(
      u"INSERT INTO COPVU (COMPANY, CREATOR, CREATE_DATE, FLAG, VU001, VU002, VU003, VU004, VU005) VALUES "
      u"('DEMO', 'DEMO', '20240101', 1, 'C001', 'A001', 'Y', 90, '1'),"
      u"('DEMO', 'DEMO', '20240101', 1, 'C001', 'A002', 'N', 0, '1'),"
      u"('DEMO', 'DEMO', '20240101', 1, 'H''01', 'A002', 'Y', 30, '1')");
  StartWithSystems();
  TypeHeader(u"2");
  EnterLines();
  TypeQuoteLine(u"A001", u"2", u"200", u"1");
  struct Case {
    const char* what;
    const char16_t *item, *lots, *itemAsks, *headOffice, *follows, *shelfLife;
    std::string posted;
  };
  const Case cases[] = {
      {"the customer asks", u"A001", u"Y", u"N", u"", u"N", u"0", "refused E100006"},
      {"the customer asks and has it", u"A001", u"T", u"N", u"", u"N", u"90", ""},
      {"the customer does not ask, whatever the item", u"A002", u"Y", u"Y", u"", u"N", u"0", ""},
      {"the head office asks for the branch that follows it", u"A002", u"Y", u"N", u"H'01", u"Y", u"0",
       "refused E100006"},
      {"a branch of its own", u"A002", u"Y", u"N", u"H'01", u"N", u"0", ""},
      {"no setting: the item asks", u"A009", u"Y", u"Y", u"", u"N", u"0", "refused E100006"},
      {"no setting and the item does not ask", u"A009", u"Y", u"N", u"", u"N", u"0", ""},
      {"no lots, no check", u"A001", u"N", u"Y", u"", u"N", u"0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetHead(u"TA004C2", c.headOffice);
    SetHead(u"TA004C5", c.follows);
    SetLine(u"TB004", c.item);
    SetLine(u"TB004C5", c.lots);
    SetLine(u"TB004C4", c.itemAsks);
    SetLine(u"TB056", c.shelfLife);
    EXPECT_EQ(PostLine(), c.posted);
  }
}

// ---- Delete and void -------------------------------------------------------------------------

// The sales documents that remember a quotation forget it when it is
// deleted (SALGA for source "1", SALGU for "2") or, with the CRM in use,
// voided; a declined delete and a void without the CRM leave them.
TEST_F(Vori05SaveTest, DeletingOrVoidingAQuotationClearsTheSalesDocumentsReferences) {
  SetParameter("SYS089", "Y");
  StoreQuotation(u"Q'5101", {{u"TA042", Variant(u"1")}});
  StoreQuotation(u"Q5102", {{u"TA042", Variant(u"2")}});
  StoreQuotation(u"Q5103", {{u"TA042", Variant(u"1")}});
  db->ExecuteScript(
      u"INSERT INTO SALGA (COMPANY, CREATOR, CREATE_DATE, FLAG, GA001, GA039, GA040, GA023, GA024) VALUES "
      u"('DEMO', 'DEMO', '20240101', 1, 'G1', '2101', 'Q''5101', '0001', '20240320'),"
      u"('DEMO', 'DEMO', '20240101', 1, 'G2', '2101', 'Q5103', '0001', '20240320'),"
      u"('DEMO', 'DEMO', '20240101', 1, 'G3', '2101', 'Q5102', '0002', '20240320');"
      u"INSERT INTO SALGU (COMPANY, CREATOR, CREATE_DATE, FLAG, GU001, GU052, GU053, GU054, GU055) VALUES "
      u"('DEMO', 'DEMO', '20240101', 1, 'U1', '2101', 'Q5102', '0001', '20240320'),"
      u"('DEMO', 'DEMO', '20240101', 1, 'U2', '2101', 'Q''5101', '0001', '20240320')");
  const auto references = [this] {
    Names out = StoredRows("SELECT GA001, GA039, GA040, GA023, GA024 FROM SALGA ORDER BY GA001");
    for (const std::string& row : StoredRows("SELECT GU001, GU052, GU053, GU054, GU055 FROM SALGU ORDER BY GU001"))
      out.push_back(row);
    return out;
  };
  const Names before = references();
  StartWithSystems();
  GoTo(u"Q'5101");
  AnswerOnce(u"C000001", plat::ui::mrCancel);
  Do(ModalStep::Click(u"btnDelete"));
  EXPECT_EQ(references(), before);
  AnswerOnce(u"C000001", plat::ui::mrOk);
  Do(ModalStep::Click(u"btnDelete"));
  GoTo(u"Q5102");
  AnswerOnce(u"C000001", plat::ui::mrOk);
  Do(ModalStep::Click(u"btnDelete"));
  EXPECT_EQ(StoredRows("SELECT TA002 FROM COPTA WHERE TA002 LIKE 'Q%5%' ORDER BY TA002"), (Names{"Q5103"}));
  EXPECT_EQ(references(), (Names{"G1||||", "G2|2101|Q5103|0001|20240320", "G3|2101|Q5102|0002|20240320", "U1||||",
                                 "U2|2101|Q'5101|0001|20240320"}));

  GoTo(u"Q5103");
  Do(ModalStep::Click(u"btnInvalid"));
  ASSERT_EQ(Head(u"TA019"), "V");
  EXPECT_EQ(references()[1], "G2||||");
}

TEST_F(Vori05SaveTest, AVoidLeavesTheReferencesWithoutTheCrm) {
  SetParameter("SYS089", "N");
  StoreQuotation(u"Q5103", {{u"TA042", Variant(u"1")}});
  db->Execute(
      u"INSERT INTO SALGA (COMPANY, CREATOR, CREATE_DATE, FLAG, GA001, GA039, GA040, GA023, GA024) VALUES "
      u"('DEMO', 'DEMO', '20240101', 1, 'G2', '2101', 'Q5103', '0001', '20240320')");
  StartWithSystems();
  GoTo(u"Q5103");
  Do(ModalStep::Click(u"btnInvalid"));
  ASSERT_EQ(Head(u"TA019"), "V");
  EXPECT_EQ(StoredRows("SELECT GA039, GA040 FROM SALGA"), (Names{"2101|Q5103"}));
}

// ---- The CRM cache ---------------------------------------------------------------------------

// A quotation that came from the CRM system is announced to its cache at
// the save; a cache that cannot be reached does not hold the save up and is
// written to the alert log.
TEST_F(Vori05SaveTest, TheCrmCacheHearsOfTheQuotationAndItsFailureIsLogged) {
  auto cache = plat::com::DispatchTable::Create();
  cache->Returns(u"SetData", Variant(0));
  plat::winsys::RegisterFactory(u"DorvaS.class1", [cache] { return plat::DispatchPtr(cache); });
  StartWithSystems();
  TypeHeader(u"2");
  EnterLines();
  TypeQuoteLine(u"A001", u"2", u"200", u"1");
  EXPECT_EQ(Save(), "saved");
  EXPECT_TRUE(cache->CallsTo(u"SetData").empty()) << "a quotation of its own is not announced";

  TypeHeader(u"2", u"20240320002");
  SetHead(u"GG051V", u"G-1");
  EXPECT_EQ(Save(), "saved");
  ASSERT_EQ(cache->CallsTo(u"SetData").size(), 1u);
  const std::vector<Variant> args = cache->CallsTo(u"SetData")[0].argsIn;
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(plat::U8(plat::VarToStr(args[0])), "DEMO");
  EXPECT_EQ(plat::U8(plat::VarToStr(args[1])), "G-1");
  EXPECT_EQ(plat::U8(plat::VarToStr(args[2][0])) + "-" + plat::U8(plat::VarToStr(args[2][1])), "2101-20240320002");
  EXPECT_FALSE(dm->SocketConn1->Connected());

  cache->On(u"SetData", [](std::vector<Variant>&) -> Variant { throw plat::Exception(u"cache away"); });
  TypeHeader(u"2", u"20240320003");
  SetHead(u"GG051V", u"G-2");
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM COPTA WHERE TA002 = '20240320003'"), (Names{"1"}));
  EXPECT_NE(AlertLog("VORI05").find("cache away"), std::string::npos);
  plat::winsys::UnregisterFactory(u"DorvaS.class1");
}

// ---- Button states ---------------------------------------------------------------------------

// The customer's confirmation shows pressed for a quotation the customer
// confirmed and may be given or withdrawn only on a confirmed quotation
// shown; the self copy goes with the add; the data group shows with the
// owner groups in use.
TEST_F(Vori05SaveTest, TheQuotationsButtonsFollowItsStates) {
  SetParameter("SYS077", "Y");
  StoreQuotation(u"Q5201", {{u"TA019", Variant(u"Y")}, {u"TA016", Variant(u"Y")}});
  StoreQuotation(u"Q5202", {{u"TA019", Variant(u"N")}});
  StartWithSystems();
  struct Case {
    const char16_t* number;
    bool down, open;
  };
  for (const Case& c : {Case{u"Q5201", true, true}, Case{u"Q5202", false, false}}) {
    SCOPED_TRACE(plat::U8(c.number));
    GoTo(c.number);
    EXPECT_EQ(form->btnCustConfirm->Down(), c.down);
    EXPECT_EQ(form->btnCustConfirm->Enabled(), c.open);
    EXPECT_TRUE(form->btnSelfCopy->Enabled());
  }
  EXPECT_TRUE(form->edDataGroup->Visible());
  EXPECT_TRUE(form->txtDataGroupC->Visible());
  AddQuotation();
  EXPECT_FALSE(form->btnCustConfirm->Enabled());
  EXPECT_FALSE(form->btnSelfCopy->Enabled());

  SetParameter("SYS077", "N");
  StartWithSystems();
  EXPECT_FALSE(form->edDataGroup->Visible());
  EXPECT_FALSE(form->lblDataGroup->Visible());
}

}  // namespace quotesavetest
