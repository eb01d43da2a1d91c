// The user-defined header fields of the single-table window against the
// SQLite application server in process, with the installation's field
// designer library in the client installation: what the designer shows, the
// placement of what a person sets in it, the start of the run-time designer,
// and the layout stored in ADMTB when the design ends, read back from the
// database files (versions, earlier-version marks, every company, a refused
// store); a missing designer library or export.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/root/LayoutRows.h"
#include "framework/root/MT_Doc.h"
#include "host/appserver/AppServerSchema.h"
#include "platform/core/ScopeExit.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassInfo.h"
#include "platform/os/Paths.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/winsys/WinSys.h"
#include "runtime/LibVCLs.h"
#include "runtime/MessageCodes.h"
#include "runtime/TextUtils.h"
#include "tests/framework/ServerTestSupport.h"
#include "tests/framework/SingleCFUDFTestWindow.h"
#include "tests/framework/UDFDesignerSteps.h"

using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::ModalStep;
using singletest::TfrmSingleTestWindow;
using singletest::TfrmSingleUDFTestWindow;
using udftest::Placing;

namespace {

using formstest::kAllRights;

// The designer's page choice of the test window: its two header pages, then
// "not used".
constexpr int kFirstPage = 0;
constexpr int kSecondPage = 1;
constexpr int kNotUsed = 2;

// A used field as the person sets it: page, caption and place, the rest as
// the designer shows it unless given.
Placing Field(int nn, int page, const char16_t* caption, const char16_t* place) {
  Placing p;
  p.nn = nn;
  p.page = page;
  p.caption = WideString(caption);
  p.place = WideString(place);
  return p;
}

// A field the person takes off the pages.
Placing Unused(int nn) {
  Placing p;
  p.nn = nn;
  p.page = kNotUsed;
  return p;
}

// The rows of the program's layouts: "TB001|TB004|TB009|TB011|FLAG".
constexpr char kVersions[] =
    "SELECT TB001 || '|' || TB004 || '|' || TB009 || '|' || ifnull(TB011, '<null>') || '|' || FLAG FROM ADMTB "
    "WHERE TB002 = 'TSTB01' ORDER BY TB001, TB009";
constexpr char kCurrentDocument[] =
    "SELECT TB003 FROM ADMTB WHERE TB001 = 'UDF_Design' AND TB002 = 'TSTB01' AND TB011 = 'N'";

class SingleCFUDFTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    SetRights(u"DEMO", kAllRights);
    WideString columns;
    for (int nn = 1; nn <= 10; ++nn)
      columns += u"ALTER TABLE TSTBA ADD COLUMN UDF" + ZeroPadInt(2, nn) + u" NVARCHAR(255) DEFAULT '';";
    db->ExecuteScript(columns);
    db->SetAttachFolder(plat::os::ExtractFilePath(tmp_.Wide("server.db")));
    savedClass = frmRadicalClass;
    // The run-time designer's copy of the window is one more of its kind.
    frmRadicalClass = [](plat::Component* owner) -> TMainFormContract* {
      auto* f = plat::Create<TfrmSingleUDFTestWindow>(owner);
      f->SetName(u"frmTSTB01");
      return f;
    };
    udftest::InstallFieldDesigner(tmp_.Native("App"));
  }

  void TearDown() override {
    FreeWindow();
    frmRadicalClass = savedClass;
    BaseWindowServerTest::TearDown();
  }

  // The window on the records the condition finds.
  TfrmSingleUDFTestWindow* Open(WideView condition = u"BA001 <> N''") {
    FreeWindow();
    auto* f = plat::Create<TfrmSingleUDFTestWindow>(nullptr);
    form = f;
    f->SetName(u"frmTSTB01");
    f->FCondition = WideString(condition);
    EXPECT_TRUE(StartWindow(*f));
    return f;
  }
  void FreeWindow() {
    if (form) {
      if (form->FMyFormStyle) form->FMyFormStyle->Free();
      form->Free();
    }
    form = nullptr;
    plat::winsys::ProcessMessages();
  }

  // The super user asks for the designer and does these steps in it.
  void DesignWith(std::vector<ModalStep> steps) {
    driver.ScriptModal(udftest::kDesignerWindow, std::move(steps));
    form->miUDF_MainClick(form->miUDF_Main);
  }
  // ... places these fields and confirms.
  void Design(const std::vector<Placing>& fields) { DesignWith(udftest::PlaceAndConfirm(fields)); }
  // The done command of the run-time designer.
  void Done() {
    ASSERT_TRUE(form->NClose->UserClick());
    plat::winsys::ProcessMessages();
  }
  // The scope the person picks in the save dialog: 0 the company, 1 every
  // company.
  void PickScope(int index) {
    driver.ScriptModal(u"ZqNForm", {ModalStep::Select(u"rgCheck2", index), ModalStep::Click(u"btnOK")});
  }
  // Places field 1 on the first page, designs and stores it for the company.
  void SaveFirstField(const char16_t* caption = u"備註") {
    Open();
    Design({Field(1, kFirstPage, caption, u"100;40;120;21")});
    PickScope(0);
    Done();
  }
  bool Closed() {
    plat::winsys::ProcessMessages();
    return !form;
  }
  // How often the designer's window was shown.
  int DesignerShown() const {
    int shown = 0;
    for (const auto& m : driver.Modals()) shown += m.formName == udftest::kDesignerWindow ? 1 : 0;
    return shown;
  }
  std::vector<std::string> Rows(const std::string& sql = kVersions, const std::string& file = "server.db") {
    return formstest::FileRows(tmp_.Native(file), sql);
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& d : driver.Dialogs()) out.push_back(U8(d.request.text));
    return out;
  }
  template <class T>
  T* Live(const char16_t* name) const {
    return dynamic_cast<T*>(form->FindComponent(name));
  }

  plat::ComponentRef<TfrmSingleUDFTestWindow> form;
  TfrmRadicalClass savedClass = nullptr;
  const std::string today = U8(admtb::Today());
};

// ---- The designer's argument and answer ---------------------------------------------------------

// What the designer's window shows of a control, as a person reads it.
std::string Shows(plat::ui::Form& f, const char16_t* name) {
  plat::Component* c = f.FindComponent(name);
  plat::ui::Control* control = c ? c->AsControl() : nullptr;
  return control ? U8(control->Text()) : "<none>";
}
bool Ticked(plat::ui::Form& f, const char16_t* name) {
  plat::Component* c = f.FindComponent(name);
  return c && plat::GetPropertyByName(*c, u"Checked").ToBool();
}

TEST_F(SingleCFUDFTest, TheDesignerShowsThePagesTheFieldsWithTheirMarksAndTheLoginAndCancellingChangesNothing) {
  Open();
  Live<plat::dbui::FDBEdit>(u"edUDF02")->SetTag(1110);
  Live<plat::dbui::FDBEdit>(u"edUDF03")->SetTag(1101);
  std::vector<std::string> seen;
  auto field = [&seen] {
    return ModalStep::Call([&seen](plat::ui::Form& f) {
      seen.push_back(Shows(f, u"lblField") + " " + Shows(f, u"cbPage") + " " + Shows(f, u"edCaption") + " " +
                     (Ticked(f, u"ckMandatory") ? "M" : "-") + (Ticked(f, u"ckDisabled") ? "D" : "-") + " " +
                     Shows(f, u"edOpenWin") + " " + Shows(f, u"edLeft") + ";" + Shows(f, u"edTop") + ";" +
                     Shows(f, u"edWidth") + ";" + Shows(f, u"edHeight") + " tab " + Shows(f, u"edTabOrder"));
    });
  };
  DesignWith({ModalStep::Call([&seen](plat::ui::Form& f) {
                seen.push_back(U8(f.Caption()));
                // The window's header pages, without its user-defined page
                // and its browse page, and the place of the unused fields.
                for (const char16_t* page : {u"tbsHead1", u"tbsHead2", u"tbsUDF", u"tbsBrowse"}) {
                  plat::Component* c = f.FindComponent(page);
                  seen.push_back(c ? U8(page) + " " + U8(c->AsControl()->Caption()) : U8(page) + " -");
                }
                plat::ui::Control* first = f.FindComponent(u"edUDF01")->AsControl();
                seen.push_back(U8(first->Parent()->Name()) + " " + U8(first->Text()));
              }),
              ModalStep::Select(u"lbFields", 0), field(), ModalStep::Select(u"lbFields", 1), field(),
              ModalStep::Select(u"lbFields", 2), field(), ModalStep::Click(u"btnCancel")});

  EXPECT_EQ(seen, (std::vector<std::string>{
                      "自定欄位設計 - DEMO (" + U8(form->FDBName) + ")",
                      "tbsHead1 詳細欄位",
                      "tbsHead2 其他",
                      "tbsUDF 未使用欄位",
                      "tbsBrowse -",
                      "tbsUDF 自定欄位01",
                      "edUDF01 不使用 自定欄位01 -- N§§§§ 96;8;160;21 tab 0",
                      "edUDF02 不使用 自定欄位02 M- N§§§§ 96;36;160;21 tab 1",
                      "edUDF03 不使用 自定欄位03 -D N§§§§ 96;64;160;21 tab 2",
                  }));

  // Nothing applied, no design copy; the design phase and mode stay.
  EXPECT_EQ(DesignerShown(), 1);
  EXPECT_EQ(Live<plat::ui::Control>(u"edUDF01")->Parent()->Name(), u"tbsUDF");
  EXPECT_FALSE(plat::VarIsArray(form->FMainUDFField));
  EXPECT_EQ(form->FMyFormStyle, nullptr);
  EXPECT_EQ(form->FDataPhase, dpDesign);
  EXPECT_TRUE(form->FUDFMainMode);
}

TEST_F(SingleCFUDFTest, AProgramWithoutTheBoundFieldsSaysItDoesNotSupportThem) {
  auto* plain = plat::Create<TfrmSingleTestWindow>(nullptr);
  plain->SetName(u"frmTSTB01");
  ASSERT_TRUE(StartWindow(*plain));
  plain->DesignerUDFControls();
  EXPECT_EQ(DesignerShown(), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"此程式不支援此功能 !"});
  EXPECT_FALSE(plain->FUDFMainMode);
  EXPECT_EQ(plain->FDataPhase, dpDesign);
  plain->Free();
}

TEST_F(SingleCFUDFTest, AUsedFieldTakesItsPageMarksAndPlaceWithItsLabelAndPickButtonBesideIt) {
  Open();
  Placing first = Field(1, kSecondPage, u"備註", u"100;40;120;21");
  first.mandatory = true;
  Placing third = Field(3, kFirstPage, u"客戶", u"200;70;80;21");
  third.openWin = WideString(u"COPMA§01§§§");
  third.disabled = true;
  third.tabOrder = 2;
  Design({first, third});

  auto* ed1 = Live<plat::dbui::FDBEdit>(u"edUDF01");
  auto* lbl1 = Live<plat::ui::Control>(u"lblUDF01");
  auto* btn1 = Live<plat::ui::Control>(u"btnUDF01");
  EXPECT_EQ(ed1->Parent()->Name(), u"tbsHead2");
  EXPECT_TRUE(ed1->Visible());
  EXPECT_EQ(ed1->GetColor(), c_RequiredFieldColor);
  EXPECT_TRUE(ed1->Enabled());
  EXPECT_EQ(ed1->Tag(), 1110);
  EXPECT_EQ((std::vector<int>{ed1->Left(), ed1->Top(), ed1->Width(), ed1->Height()}),
            (std::vector<int>{100, 40, 120, 21}));
  EXPECT_EQ(lbl1->Parent()->Name(), u"tbsHead2");
  EXPECT_EQ(U8(static_cast<plat::dbui::DBLabel*>(lbl1)->DesignCaption()), "備註");
  EXPECT_EQ((std::pair{lbl1->Left(), lbl1->Top()}), (std::pair{69, 40}));
  EXPECT_FALSE(btn1->Visible()) << "N§§§§ is no pick window";
  EXPECT_EQ((std::pair{btn1->Left(), btn1->Top()}), (std::pair{221, 40}));

  auto* ed3 = Live<plat::dbui::FDBEdit>(u"edUDF03");
  auto* btn3 = Live<plat::ui::Control>(u"btnUDF03");
  EXPECT_EQ(ed3->Parent()->Name(), u"tbsHead1");
  EXPECT_FALSE(ed3->Enabled());
  EXPECT_EQ(ed3->Tag(), 1101);
  EXPECT_EQ(ed3->TabOrder(), 2);
  EXPECT_EQ(U8(ed3->OpenWin()), "COPMA§01§§§");
  EXPECT_TRUE(btn3->Visible());
  EXPECT_EQ(U8(btn3->Hint()), "客戶開窗");
  EXPECT_EQ((std::pair{btn3->Left(), btn3->Top()}), (std::pair{281, 70}));

  // A field not used stays where it waits and is listed on that page.
  EXPECT_EQ(Live<plat::ui::Control>(u"edUDF02")->Parent()->Name(), u"tbsUDF");
  EXPECT_EQ(U8(plat::VarToStr(form->FMainUDFField[1][0])), "tbsUDF");
  EXPECT_EQ(U8(plat::VarToStr(form->FMainUDFField[0][0])), "tbsHead2");
  EXPECT_EQ(U8(plat::VarToStr(form->FMainUDFField[2][6])), "COPMA§01§§§");
  // The run-time designer works on a copy with the fields in place.
  ASSERT_NE(form->FMyFormStyle, nullptr);
  EXPECT_EQ(form->FMyFormStyle->FindComponent(u"edUDF01")->AsControl()->Parent()->Name(), u"tbsHead2");
}

TEST_F(SingleCFUDFTest, TheDesignStartsFromTheUnchangedDocumentWhenNoFieldIsUsed) {
  // A stored layout that keeps field 1 on the first page.
  db->Execute(
      u"INSERT INTO ADMTB (COMPANY, CREATOR, FLAG, TB001, TB002, TB003, TB004, TB009, TB011) VALUES ('DEMO', "
      u"'DEMO', 1, 'UDF_Design', 'TSTB01', ?, '**********', '202401010001', 'N')",
      {Variant(u"<?xml version=\"1.0\"?><MT_User CompanyID=\"\" ProgID=\"\"><Components><Component "
               u"ID=\"edUDF01\"><Parent>tbsHead1</Parent><Visible>-1</Visible></Component></Components></MT_User>")});
  struct Case {
    const char* name;
    std::vector<Placing> fields;
    const char* parent;  // of edUDF01 in the document the design starts from
  } cases[] = {
      // The stored field shows on its page: the person takes it off.
      {"no field used", {Unused(1)}, "tbsHead1"},
      {"field 2 used", {Unused(1), Field(2, kSecondPage, u"x", u"10;10;50;21")}, "tbsUDF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    Design(c.fields);
    ASSERT_NE(form->FProp, nullptr);
    EXPECT_EQ(U8(form->FProp->FUserDef->GetComponetAttr(u"edUDF01", u"Parent")), c.parent);
  }
}

// ---- The stored layout --------------------------------------------------------------------------

// The element of that ID in a layout document, "" when there is none.
std::string ElementOf(const std::string& document, const std::string& id) {
  const std::size_t at = document.find("<Component ID=\"" + id + "\">");
  if (at == std::string::npos) return {};
  return document.substr(at, document.find("</Component>", at) + 12 - at);
}

TEST_F(SingleCFUDFTest, TheDocumentHoldsThePlacedFieldsEscapedAndAt96DotsPerInchAndReadsBack) {
  Open();
  {
    // Halves go to the even neighbour: 50.5 -> 50, 20.5 -> 20, 61.5 -> 62, 10.5 -> 10.
    const int saved = ScreenPixelsPerInch();
    SetScreenPixelsPerInch(192);
    plat::ScopeExit restore([saved] { SetScreenPixelsPerInch(saved); });
    Placing noPick = Field(2, kSecondPage, u"數量", u"100;70;120;21");
    noPick.openWin = WideString();
    Design({Field(1, kFirstPage, u"A&B<C>", u"101;41;123;21"), noPick});
    form->FMyFormStyle->FindComponent(u"edUDF02")->AsControl()->SetVisible(false);
    PickScope(0);
    Done();
  }
  ASSERT_TRUE(Closed());
  const std::vector<std::string> stored = Rows(kCurrentDocument);
  ASSERT_EQ(stored.size(), 1u);
  const std::string& doc = stored.front();
  EXPECT_EQ(doc.rfind("<?xml version=\"1.0\"?>  <!-- Halyx ERP User Settings -->  <MT_User CompanyID=\"\" "
                      "ProgID=\"\"><Components><Component ID=\"frmTSTB01\"><Visible>-1</Visible></Component><Component "
                      "ID=\"edUDF01\">",
                      0),
            0u)
      << doc;
  EXPECT_TRUE(doc.ends_with("</Component></Components></MT_User>")) << doc;
  EXPECT_EQ(ElementOf(doc, "edUDF01"),
            "<Component ID=\"edUDF01\"><Parent>tbsHead1</Parent><Top>20</Top><Left>50</Left><Width>62</Width>"
            "<Height>10</Height><Visible>-1</Visible><OpenWin>N§§§§</OpenWin></Component>");
  const std::string label = ElementOf(doc, "lblUDF01");
  EXPECT_NE(label.find("<Parent>tbsHead1</Parent><Caption>A&amp;B&lt;C&gt;</Caption><Top>20</Top><Left>35</Left>"),
            std::string::npos)
      << label;
  EXPECT_TRUE(label.ends_with("<Visible>1</Visible></Component>")) << label;
  EXPECT_TRUE(ElementOf(doc, "btnUDF01").ends_with("<Visible>1</Visible></Component>"));
  // The hidden edit, and a field without a pick setting.
  const std::string hidden = ElementOf(doc, "edUDF02");
  EXPECT_TRUE(hidden.ends_with("<Visible>0</Visible></Component>")) << hidden;
  EXPECT_EQ(hidden.find("<OpenWin>"), std::string::npos);
  EXPECT_TRUE(ElementOf(doc, "btnUDF02").ends_with("<Visible>0</Visible></Component>"));
  // Fields left on their page are not stored.
  EXPECT_EQ(ElementOf(doc, "edUDF03"), "");

  // The window opened again shows the caption as it was given.
  Open();
  EXPECT_EQ(U8(Live<plat::dbui::DBLabel>(u"lblUDF01")->DesignCaption()), "A&B<C>");
  EXPECT_EQ(Live<plat::ui::Control>(u"edUDF01")->Parent()->Name(), u"tbsHead1");
  EXPECT_TRUE(Live<plat::ui::Control>(u"edUDF01")->Visible());
  EXPECT_TRUE(Live<plat::ui::Control>(u"lblUDF01")->Visible());
  EXPECT_FALSE(Live<plat::ui::Control>(u"edUDF03")->Visible());
}

TEST_F(SingleCFUDFTest, SavingTwiceInOneDayWritesTheVersionsAndMarksTheEarlierOne) {
  SaveFirstField();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Pub_Design|CHT|" + today + "0001|N|1",
                                              "UDF_Design|**********|" + today + "0001|N|1"}));
  EXPECT_EQ(Messages().back(), "自定畫面及自定欄位設定值已存入，請重新啟動程式載入畫面!");
  EXPECT_TRUE(Closed());

  Open();
  Design({Field(1, kFirstPage, u"備註", u"100;40;120;21"), Field(2, kFirstPage, u"數量", u"100;70;120;21")});
  PickScope(0);
  driver.AnswerWhen(plat::ui::mtInformation, u"自定欄位-公司設定已存在，是否覆蓋?", plat::ui::mrYes);
  driver.AnswerWhen(plat::ui::mtInformation, u"自定畫面-公司設定已存在，是否覆蓋?", plat::ui::mrNo);
  Done();
  // The company's screen layout was kept as the person asked.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Pub_Design|CHT|" + today + "0001|N|1",
                                              "UDF_Design|**********|" + today + "0001|Y|2",
                                              "UDF_Design|**********|" + today + "0002|N|1"}));
  EXPECT_EQ(Messages().back(), "自定畫面及欄位設定值已覆蓋，請重新啟動程式載入畫面!");
  EXPECT_TRUE(Closed());
  const std::vector<std::string> current = Rows(kCurrentDocument);
  ASSERT_EQ(current.size(), 1u);
  EXPECT_NE(ElementOf(current.front(), "edUDF02"), "");
}

TEST_F(SingleCFUDFTest, DecliningToOverwriteTheCompanysFieldsStoresNothingAndClosesTheWindow) {
  SaveFirstField();
  ASSERT_TRUE(Closed());
  const std::vector<std::string> before = Rows();
  Open();
  Design({Field(2, kFirstPage, u"數量", u"100;70;120;21")});
  PickScope(0);
  driver.AnswerWhen(plat::ui::mtInformation, u"自定欄位-公司設定已存在，是否覆蓋?", plat::ui::mrNo);
  Done();
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(Messages().back(), "自定欄位設定值已存入，請重新啟動程式載入畫面!");
  EXPECT_TRUE(Closed());
}

TEST_F(SingleCFUDFTest, ADesignThatChangesNothingStoresNothingAndAsksNothing) {
  SaveFirstField();
  ASSERT_TRUE(Closed());
  const std::vector<std::string> before = Rows();
  const std::size_t shown = driver.Dialogs().size();
  const std::size_t modals = driver.Modals().size();

  Open();
  Design({Field(1, kFirstPage, u"備註", u"100;40;120;21")});
  Done();
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(driver.Dialogs().size(), shown);
  // The designer's window, and no save dialog after it.
  EXPECT_EQ(driver.Modals().size(), modals + 1);
  ASSERT_FALSE(Closed());
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(form->FUDFMainMode);
  EXPECT_EQ(form->FDataPhase, dpBrowse);
}

TEST_F(SingleCFUDFTest, TheAllCompaniesScopeWritesEveryListedCompanyDatabase) {
  SaveFirstField();
  ASSERT_TRUE(Closed());
  Open();
  Design({Field(2, kFirstPage, u"數量", u"100;70;120;21")});
  PickScope(1);
  driver.AnswerWhen(plat::ui::mtInformation, u"當公司設定已存在會進行覆蓋，是否繼續?", plat::ui::mrYes);
  Done();
  EXPECT_EQ(Messages().back(), "自定畫面及自定欄位設定值已存入，請重新啟動程式載入畫面!");
  EXPECT_TRUE(Closed());
  // The login company's rows: a new version, the screen layout in place.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Pub_Design|CHT|" + today + "0001|N|2",
                                              "UDF_Design|**********|" + today + "0001|Y|2",
                                              "UDF_Design|**********|" + today + "0002|N|1"}));
  // The other company had none.
  EXPECT_EQ(Rows(kVersions, "DEMO2DB.db"), (std::vector<std::string>{"Pub_Design|CHT|" + today + "0001|N|1",
                                                                     "UDF_Design|**********|" + today + "0001|N|1"}));
  const std::vector<std::string> elsewhere = Rows(kCurrentDocument, "DEMO2DB.db");
  ASSERT_EQ(elsewhere.size(), 1u);
  EXPECT_EQ(elsewhere, Rows(kCurrentDocument));
  // The company without a database is passed over, and the log says so.
  EXPECT_NE(AlertLog("TSTB01").find("SaveUDFDesign"), std::string::npos);
}

TEST_F(SingleCFUDFTest, DecliningTheAllCompaniesQuestionStoresNothingAndKeepsTheWindow) {
  Open();
  Design({Field(2, kFirstPage, u"數量", u"100;70;120;21")});
  PickScope(1);
  driver.AnswerWhen(plat::ui::mtInformation, u"當公司設定已存在會進行覆蓋，是否繼續?", plat::ui::mrNo);
  Done();
  EXPECT_TRUE(Rows().empty());
  ASSERT_FALSE(Closed());
  EXPECT_TRUE(form->Visible());
}

TEST_F(SingleCFUDFTest, AStoreTheServerRefusesShowsTheErrorStoresNothingAndKeepsTheWindow) {
  SaveFirstField();
  ASSERT_TRUE(Closed());
  db->Attach(u"DEMO2DB", [this] { host::EnsureCompanySchema(*db, u"DEMO2DB"); });
  const std::vector<std::string> before = Rows();
  struct Case {
    const char* name;
    int scope;
    const char16_t* trigger;
  } cases[] = {
      {"company", 0, u"CREATE TRIGGER refuse BEFORE INSERT ON ADMTB BEGIN SELECT RAISE(ABORT, 'refused'); END"},
      // The other company refuses: the login company keeps its rows too.
      {"all companies", 1,
       u"CREATE TRIGGER DEMO2DB.refuse BEFORE INSERT ON ADMTB BEGIN SELECT RAISE(ABORT, 'refused'); END"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db->Execute(c.trigger);
    Open();
    Design({Field(2, kFirstPage, u"數量", u"100;70;120;21")});
    PickScope(c.scope);
    driver.AnswerWhen(plat::ui::mtInformation, u"是否", plat::ui::mrYes);
    Done();
    EXPECT_EQ(MessageCodes().back(), WideString(c_sUDFLayoutRefusedKind) + c_sUDFLayoutRefusedCode);
    EXPECT_EQ(Rows(), before);
    EXPECT_TRUE(Rows(kVersions, "DEMO2DB.db").empty());
    ASSERT_FALSE(Closed());
    EXPECT_TRUE(form->Visible());
    EXPECT_NE(AlertLog("TSTB01").find("SaveUDFDesign: "), std::string::npos);
    db->Execute(c.scope == 0 ? u"DROP TRIGGER refuse" : u"DROP TRIGGER DEMO2DB.refuse");
  }
}

// ---- Through the window, as a person designs --------------------------------------------------

TEST_F(SingleCFUDFTest, APersonPlacesAFieldInTheDesignerWithItsKeysAndTheLayoutIsStored) {
  // The design command is on the Features tab, over a header page, while
  // the window shows no record.
  Open(u"BA001 = N'-'");
  ASSERT_TRUE(form->pgHead->UserSelectPage(form->tbsHead1));
  ASSERT_TRUE(form->dxRibbon1->UserSelectTab(form->RBTabFeatures));
  ASSERT_TRUE(form->miUDF_Main->Enabled());
  const plat::ui::ShiftState ctrl{plat::ui::ssCtrl};
  const plat::ui::ShiftState shift{plat::ui::ssShift};
  // The unused fields wait on the designer's last page: the person opens
  // it, clicks the first one, puts it on the first page, nudges it four
  // pixels right, makes it two pixels taller and takes one of them back,
  // and names it.
  driver.ScriptModal(udftest::kDesignerWindow,
                     {ModalStep::Select(u"pgPages", 2), ModalStep::Click(u"edUDF01"), ModalStep::Select(u"cbPage", 0),
                      ModalStep::Key(plat::ui::VK_RIGHT, ctrl), ModalStep::Key(plat::ui::VK_RIGHT, ctrl),
                      ModalStep::Key(plat::ui::VK_RIGHT, ctrl), ModalStep::Key(plat::ui::VK_RIGHT, ctrl),
                      ModalStep::Key(plat::ui::VK_DOWN, shift), ModalStep::Key(plat::ui::VK_DOWN, shift),
                      ModalStep::Key(u'Z', ctrl), ModalStep::Type(u"edCaption", u"備註"), ModalStep::Click(u"btnOK")});
  EXPECT_EQ(U8(plat::ui::PerformModalStep(*form, ModalStep::Click(u"miUDF_Main"))), "click miUDF_Main");
  EXPECT_EQ(DesignerShown(), 1);
  // The run-time designer works on a copy with the field in its place.
  ASSERT_NE(form->FMyFormStyle, nullptr);
  plat::ui::Control* placed = form->FMyFormStyle->FindComponent(u"edUDF01")->AsControl();
  EXPECT_EQ(placed->Parent()->Name(), u"tbsHead1");
  EXPECT_EQ((std::vector<int>{placed->Left(), placed->Top(), placed->Width(), placed->Height()}),
            (std::vector<int>{100, 8, 160, 22}));
  PickScope(0);
  Done();
  ASSERT_TRUE(Closed());

  const std::vector<std::string> stored = Rows(kCurrentDocument);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_NE(stored.front().find("<Component ID=\"edUDF01\"><Parent>tbsHead1</Parent><Top>8</Top><Left>100</Left>"
                                "<Width>160</Width><Height>22</Height><Visible>-1</Visible>"),
            std::string::npos)
      << stored.front();
  EXPECT_NE(stored.front().find("<Caption>備註</Caption>"), std::string::npos) << stored.front();
  // The window opened again shows the field where the person put it.
  Open();
  EXPECT_EQ(Live<plat::ui::Control>(u"edUDF01")->Parent()->Name(), u"tbsHead1");
  EXPECT_EQ(Live<plat::ui::Control>(u"edUDF01")->Left(), 100);
  EXPECT_EQ(U8(Live<plat::dbui::DBLabel>(u"lblUDF01")->DesignCaption()), "備註");
}

TEST_F(SingleCFUDFTest, WithoutTheDesignerLibraryOrItsExportNothingFollowsTheDesignPhase) {
  struct Case {
    const char* name;
    const char* library;  // installed as the designer; nullptr: none
    const char* logged;
  } cases[] = {
      {"no library", nullptr, ""},
      {"a library without the export", ERP_VIEWCAD_TEST_LIBRARY, "UDFWasChanged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(tmp_.Native("App/System/Marlowen.so"));
    if (c.library) udftest::InstallFieldDesigner(tmp_.Native("App"), c.library);
    Open();
    form->miUDF_MainClick(form->miUDF_Main);
    EXPECT_EQ(DesignerShown(), 0);
    EXPECT_FALSE(plat::VarIsArray(form->FMainUDFField));
    EXPECT_EQ(form->FMyFormStyle, nullptr);
    EXPECT_EQ(form->FDataPhase, dpDesign);
    EXPECT_TRUE(form->FUDFMainMode);
    EXPECT_NE(AlertLog("TSTB01").find(c.logged), std::string::npos);
  }
}

// ---- The command --------------------------------------------------------------------------------

TEST_F(SingleCFUDFTest, TheCommandIsOfferedToASuperUserWithTheDesignCommandOutsideADesign) {
  Open();
  struct Case {
    const char* name;
    bool design, superUser, designing, enabled;
  } cases[] = {
      {"offered", true, true, false, true},
      {"no design command", false, true, false, false},
      {"no super user", true, false, false, false},
      {"in a design", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->miDesign->SetEnabled(c.design);
    form->FIsSuperUser = c.superUser;
    form->FDesignState = c.designing;
    form->SetUDFMainState();
    EXPECT_EQ(form->miUDF_Main->Enabled(), c.enabled);
  }
  form->FDesignState = false;
  form->FIsSuperUser = true;

  // The Features tab decides the design command, and this one follows it:
  // no record and a header page make the design command available.
  form->MainDataSet()->Close();
  form->pgHead->SetActivePage(form->tbsHead1);
  form->miUDF_Main->SetEnabled(false);
  ASSERT_TRUE(form->dxRibbon1->UserSelectTab(form->RBTabFeatures));
  ASSERT_TRUE(form->miDesign->Enabled());
  EXPECT_TRUE(form->miUDF_Main->Enabled());
}

}  // namespace
