// The user settings document: its nodes, merge, reduction, queries and
// files, the application of a document to a window, and the property and
// field routines beside it.
#include "framework/root/MT_Doc.h"

#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "framework/root/CodeConverter.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/GridView.h"
#include "platform/object/DataModule.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControls.h"
#include "runtime/LibVCLs.h"
#include "tests/platform/core/TestEnv.h"

namespace formstest {
namespace {

using plat::Component;
using plat::Create;
using plat::Owned;
namespace data = plat::data;
namespace dbui = plat::dbui;
namespace ui = plat::ui;

// A document of the template's root holding these Components children, and
// other root children after them.
WideString DocText(WideView components, WideView more = u"") {
  // The root attributes are filled in because some routines, Diff among them, raise when they are
  // missing. The template's comment is left out, which shows later whether a result was built from
  // this text or from the template.
  return u"<?xml version=\"1.0\"?><MT_User CompanyID=\"A01\" ProgID=\"VORI09\"><Components>" + WideString(components) +
         u"</Components>" + WideString(more) + u"</MT_User>";
}

// The screen's dots per inch for one test.
[[nodiscard]] auto ScreenDPI(int dpi) {
  // The caller must keep the returned guard in a variable: it puts 96 back when destroyed, so a
  // discarded one would undo the setting at once.
  SetScreenPixelsPerInch(dpi);
  return plat::ScopeExit([] { SetScreenPixelsPerInch(96); });
}

// ---- Nodes of the document ------------------------------------------------------------

TEST(MTDocTest, ANewDocumentIsTheTemplateWithoutLineBreaks) {
  TMT_Doc doc;
  EXPECT_EQ(U8(doc.Text()),
            "<?xml version=\"1.0\"?><!-- Fenwyk ERP User Settings --><MT_User CompanyID=\"\" ProgID=\"\">"
            "<Components/></MT_User>");
  doc.SetComponetAttr(u"edTC001", u"Left", u"10");
  // Clear has to drop the component just written and return to exactly the text of a new document.
  doc.Clear();
  EXPECT_EQ(doc.Text(), TMT_Doc().Text());
}

TEST(MTDocTest, AComponentIsFoundByItsExactIdAndCreatedOnlyWhenWritten) {
  TMT_Doc doc;
  const WideString before = doc.Text();
  EXPECT_EQ(doc.GetComponetAttr(u"edTC001", u"Left"), u"");
  EXPECT_EQ(doc.Text(), before) << "reading a missing component creates nothing";

  doc.SetComponetAttr(u"edTC001", u"Left", u"10");
  doc.SetComponetAttr(u"edTC001", u"Top", u"20");
  // Writing Left a second time replaces the value in its existing element, so Left still stands
  // before Top in the text below and is not repeated.
  doc.SetComponetAttr(u"edTC001", u"Left", u"30");
  EXPECT_EQ(doc.GetComponetAttr(u"edTC001", u"Left"), u"30");
  EXPECT_EQ(doc.GetComponetAttr(u"edTC001", u"Width"), u"");
  EXPECT_EQ(doc.GetComponetAttr(u"EDTC001", u"Left"), u"") << "IDs compare with their letter case";
  EXPECT_NE(U8(doc.Text()).find("<Component ID=\"edTC001\"><Left>30</Left><Top>20</Top></Component>"),
            std::string::npos)
      << U8(doc.Text());

  // Quotes inside an ID are part of it, whatever the path syntax would need.
  for (const WideView id : {WideView(u"O'Brien"), WideView(u"a\"b"), WideView(u"'']")}) {
    doc.SetComponetAttr(id, u"Caption", WideString(u"of ") + WideString(id));
    EXPECT_EQ(doc.GetComponetAttr(id, u"Caption"), WideString(u"of ") + WideString(id)) << U8(id);
  }
  EXPECT_EQ(doc.GetComponetAttr(u"OBrien", u"Caption"), u"");
  // Query shortens IDs to their last five characters: edTC001 becomes TC001 and O'Brien becomes
  // Brien, while the two three-character IDs come back whole. The order is that of creation.
  EXPECT_EQ(doc.Query(u"Components/Component"), u"TC001,Brien,a\"b,'']");

  doc.SetComponetAttr(u"edTC001", u"Left", u"");
  EXPECT_NE(U8(doc.Text()).find("<Left/>"), std::string::npos) << "an empty value leaves an empty element";
}

TEST(MTDocTest, RootAttributesAndGridFields) {
  TMT_Doc doc;
  doc.SetRootAttr(u"ProgID", u"VORI09");
  doc.SetRootAttr(u"Language", u"CHT");
  EXPECT_EQ(doc.GetRootAttr(u"ProgID"), u"VORI09");
  EXPECT_EQ(doc.GetRootAttr(u"CompanyID"), u"");
  EXPECT_EQ(doc.GetRootAttr(u"Language"), u"CHT");
  // An attribute that exists but is empty reads as an empty text, as CompanyID does above. A
  // missing one raises, unlike a missing component or grid field, which reads as empty.
  EXPECT_THROW(doc.GetRootAttr(u"UserID"), plat::ConversionError);

  EXPECT_EQ(doc.GetGridFieldAttr(u"gdBody1DBBTV", u"TD003", u"Width"), u"");
  // A view's fields are kept in an element named after the view, beside Components. The same field
  // can therefore have different settings in two views, and a component lookup does not see it.
  doc.SetGridFieldAttr(u"gdBody1DBBTV", u"TD003", u"Width", u"80");
  doc.SetGridFieldAttr(u"gdBody1DBBTV", u"TD004", u"Visible", u"False");
  doc.SetGridFieldAttr(u"gdBody1DBBTV", u"TD003", u"Visible", u"True");
  EXPECT_EQ(doc.GetGridFieldAttr(u"gdBody1DBBTV", u"TD003", u"Width"), u"80");
  EXPECT_EQ(doc.GetGridFieldAttr(u"gdBody1DBBTV", u"TD004", u"Visible"), u"False");
  EXPECT_EQ(doc.GetGridFieldAttr(u"gdBody1DBBTV", u"TD005", u"Width"), u"");
  EXPECT_EQ(doc.GetGridFieldAttr(u"gdBody2DBBTV", u"TD003", u"Width"), u"");
  EXPECT_EQ(doc.GetComponetAttr(u"TD003", u"Width"), u"") << "grid fields are no components";
  EXPECT_EQ(doc.Query(u"gdBody1DBBTV/Field"), u"TD003,TD004");
}

TEST(MTDocTest, AReferenceIsStoredAsTheReferencedComponentsName) {
  Owned<Component> owner(Create<Component>(nullptr));
  auto* panel = Create<Component>(owner.get());
  panel->SetName(u"pnlHead");
  auto* edit = Create<Component>(owner.get());
  edit->SetName(u"edTC001");
  TMT_Doc doc;
  doc.SetOrdinalProperty2(edit, u"Parent", panel);
  EXPECT_EQ(doc.GetComponetAttr(u"edTC001", u"Parent"), u"pnlHead");
  // A null reference overwrites the stored name with an empty text, so the old parent does not
  // linger.
  doc.SetOrdinalProperty2(edit, u"Parent", nullptr);
  EXPECT_EQ(doc.GetComponetAttr(u"edTC001", u"Parent"), u"");
  const WideString before = doc.Text();
  // Without a component there is no ID to write under, and the document must stay unchanged.
  doc.SetOrdinalProperty2(nullptr, u"Parent", panel);
  EXPECT_EQ(doc.Text(), before);
}

TEST(MTDocTest, TextThatDoesNotParseRaisesAndLeavesNoRoot) {
  for (const WideView bad :
       {WideView(u"<MT_User><Components></MT_User>"), WideView(u"not xml"), WideView(u""), WideView(u"<a/><b/>")}) {
    SCOPED_TRACE(U8(bad));
    TMT_Doc doc;
    EXPECT_THROW(doc.LoadXml(bad), EMTDocError);
    // A new document would answer ProgID with an empty text. That it raises here shows that the
    // failed load has also dropped the root the constructor had set up.
    EXPECT_THROW(doc.GetRootAttr(u"ProgID"), plat::ConversionError);
    // Component reads tolerate the missing root and answer as for an unknown component.
    EXPECT_EQ(doc.GetComponetAttr(u"edTC001", u"Left"), u"");
    doc.LoadXml(DocText(u"<Component ID=\"edTC001\"><Left>5</Left></Component>"));
    EXPECT_EQ(doc.GetComponetAttr(u"edTC001", u"Left"), u"5") << "the document recovers with the next load";
  }
  EXPECT_THROW(TMT_Doc(u"<MT_User"), EMTDocError);
}

TEST(MTDocTest, ADocumentWithoutComponentsGetsThem) {
  TMT_Doc doc(u"<MT_User CompanyID=\"A01\" ProgID=\"VORI09\"/>");
  // The write creates Components below the root before adding the component. The expected text
  // starts without an XML declaration because the loaded text had none.
  doc.SetComponetAttr(u"edTC001", u"Left", u"5");
  EXPECT_EQ(U8(doc.Text()),
            "<MT_User CompanyID=\"A01\" ProgID=\"VORI09\"><Components><Component ID=\"edTC001\"><Left>5</Left>"
            "</Component></Components></MT_User>");
}

// ---- Merge, reduction and queries ------------------------------------------------------------

TEST(MTDocTest, MergeWritesEveryValueInAndRemovesNothing) {
  // Both documents hold edTC001 and the view gdBody1DBBTV, so the merge has to go into existing
  // elements as well as add new ones.
  TMT_Doc mine(
      DocText(u"<Component ID=\"edTC001\"><Left>10</Left><Top>20</Top></Component>"
              u"<Component ID=\"edTC002\"><Visible>True</Visible></Component>",
              u"<gdBody1DBBTV><Field ID=\"TD003\"><Width>80</Width></Field></gdBody1DBBTV>"));
  TMT_Doc theirs(
      u"<MT_User CompanyID=\"B02\" ProgID=\"LEMI05\" Extra=\"1\"><Components>"
      u"<Component ID=\"edTC001\"><Left>15</Left><Caption>客戶</Caption></Component>"
      u"<Component ID=\"edTC003\"><Visible>False</Visible></Component></Components>"
      u"<gdBody1DBBTV><Field ID=\"TD004\"><Width>60</Width></Field></gdBody1DBBTV>"
      u"<gdHeadDBTableView1><Field ID=\"TC001\"><Width>70</Width></Field></gdHeadDBTableView1></MT_User>");
  mine.Merge(theirs);
  // Left is in both and takes the incoming 15 over 10; Top is in mine alone and keeps 20; Caption
  // is new to mine and is added.
  EXPECT_EQ(mine.GetComponetAttr(u"edTC001", u"Left"), u"15");
  EXPECT_EQ(mine.GetComponetAttr(u"edTC001", u"Top"), u"20");
  EXPECT_EQ(mine.GetComponetAttr(u"edTC001", u"Caption"), u"客戶");
  EXPECT_EQ(mine.GetComponetAttr(u"edTC002", u"Visible"), u"True");
  EXPECT_EQ(mine.GetComponetAttr(u"edTC003", u"Visible"), u"False");
  EXPECT_EQ(mine.GetGridFieldAttr(u"gdBody1DBBTV", u"TD003", u"Width"), u"80");
  EXPECT_EQ(mine.GetGridFieldAttr(u"gdBody1DBBTV", u"TD004", u"Width"), u"60");
  EXPECT_EQ(mine.GetGridFieldAttr(u"gdHeadDBTableView1", u"TC001", u"Width"), u"70");
  EXPECT_EQ(mine.GetRootAttr(u"CompanyID"), u"A01") << "root attributes are not taken over";
  EXPECT_EQ(mine.GetRootAttr(u"ProgID"), u"VORI09");
  EXPECT_THROW(mine.GetRootAttr(u"Extra"), plat::ConversionError);
  EXPECT_EQ(mine.Query(u"Components/Component"), u"TC001,TC002,TC003") << "one element per ID";

  // Merging matches elements by ID, so one without an ID raises instead of being added or skipped.
  TMT_Doc noId(DocText(u"<Component><Left>1</Left></Component>"));
  EXPECT_THROW(mine.Merge(noId), plat::ConversionError);
}

TEST(MTDocTest, DiffDropsOnlyValuesEmptyOnBothSides) {
  const WideString text = DocText(
      u"<Component ID=\"edTC001\"><Left>10</Left><Caption/><Hint/></Component>"
      u"<Component ID=\"edTC002\"><Visible/></Component>",
      u"<gdBody1DBBTV><Field ID=\"TD003\"><Width>80</Width></Field></gdBody1DBBTV>");
  TMT_Doc mine(text);
  TMT_Doc reference(DocText(u"<Component ID=\"edTC001\"><Left>10</Left><Caption>客戶</Caption><Hint/></Component>"));
  // Each value of mine is looked up in the reference, which gains an empty element where it has
  // none. Hint is empty on both sides and goes. Visible of edTC002 is missing in the reference, is
  // created there empty, and so goes as well, taking its component with it.
  mine.Diff(reference);
  // DocText writes no comment, yet the result has the template's: what remains after Diff stands
  // in a document begun from the template, with the root attributes carried over.
  EXPECT_EQ(U8(mine.Text()),
            "<?xml version=\"1.0\"?><!-- Fenwyk ERP User Settings --><MT_User CompanyID=\"A01\" ProgID=\"VORI09\">"
            "<Components><Component ID=\"edTC001\"><Left>10</Left><Caption/></Component></Components>"
            "<gdBody1DBBTV><Field ID=\"TD003\"><Width>80</Width></Field></gdBody1DBBTV></MT_User>")
      << "an equal value stays, an empty one stays against a value, empty against empty goes";
  EXPECT_NE(U8(reference.Text()).find("<Component ID=\"edTC002\"><Visible/></Component>"), std::string::npos)
      << "the reference gains what it lacked, empty";
  EXPECT_EQ(reference.GetGridFieldAttr(u"gdBody1DBBTV", u"TD003", u"Width"), u"");
  // A missing width would read as empty too, so the text itself is searched to prove that the
  // element was created.
  EXPECT_NE(U8(reference.Text()).find("<gdBody1DBBTV><Field ID=\"TD003\"><Width/></Field></gdBody1DBBTV>"),
            std::string::npos)
      << U8(reference.Text());

  TMT_Doc same(text);
  TMT_Doc copy(text);
  // Comparing a document with its equal does not empty it: Left and Width are the same on both
  // sides and still stay.
  same.Diff(copy);
  EXPECT_EQ(same.GetComponetAttr(u"edTC001", u"Left"), u"10");
  EXPECT_EQ(same.GetGridFieldAttr(u"gdBody1DBBTV", u"TD003", u"Width"), u"80");
  EXPECT_EQ(same.Query(u"Components/Component"), u"TC001") << "edTC002 held only an empty value";

  TMT_Doc noId(DocText(u"<Component><Left>1</Left></Component>"));
  EXPECT_THROW(noId.Diff(copy), plat::ConversionError);
  // The root attributes are carried over by reading them, so a root without CompanyID and ProgID
  // raises even though its components are in order.
  TMT_Doc noAttributes(u"<MT_User><Components/></MT_User>");
  EXPECT_THROW(noAttributes.Diff(copy), plat::ConversionError);
}

TEST(MTDocTest, QueryAnswersTheLastFiveCharactersOfEachId) {
  TMT_Doc doc(
      DocText(u"<Component ID=\"edTC001\"><Left>1</Left></Component>"
              u"<Component ID=\"edTD12\"><Left>2</Left></Component>"
              u"<Component ID=\"ed1\"><Top>3</Top></Component>"));
  // The predicate keeps the components that have a Left element, which leaves out ed1. The six
  // characters of edTD12 are cut to dTD12.
  EXPECT_EQ(doc.Query(u"Components/Component[Left]"), u"TC001,dTD12");
  EXPECT_EQ(doc.Query(u"Components/Component"), u"TC001,dTD12,ed1");
  EXPECT_EQ(doc.Query(u"Components/Component[@ID='nothing']"), u"");
  // Two kinds of failure are told apart: a path that is malformed or yields no nodes raises
  // EMTDocError, while a selected node without an ID raises ConversionError.
  EXPECT_THROW(doc.Query(u"Components/Component[@ID="), EMTDocError);
  EXPECT_THROW(doc.Query(u"count(Components)"), EMTDocError) << "a number selects no nodes";
  EXPECT_THROW(doc.Query(u"Components"), plat::ConversionError) << "Components has no ID";
}

// ---- Files ----------------------------------------------------------------------------------

TEST(MTDocTest, SaveSaveAsAndLoadFileRoundTrip) {
  coretest::TempDir dir;
  TMT_Doc doc(DocText(u"<Component ID=\"lblTC001\"><Caption>客戶 &amp; 廠商</Caption></Component>"));
  doc.Save();  // no file yet: nothing to do
  // An empty file name is ignored like a missing one and neither writes nor raises.
  doc.SaveAs(u"");
  EXPECT_FALSE(dir.Exists("layout.xml"));

  doc.SaveAs(dir.Wide("layout.xml"));
  ASSERT_TRUE(dir.Exists("layout.xml"));
  // The file holds the document's text in UTF-8, byte for byte.
  EXPECT_EQ(dir.ReadFile("layout.xml"), U8(doc.Text()));
  TMT_Doc loaded = TMT_Doc::CreateFromFile(dir.Wide("layout.xml"));
  EXPECT_EQ(loaded.Text(), doc.Text());
  // The ampersand is escaped in the file and comes back as a plain character in the value.
  EXPECT_EQ(loaded.GetComponetAttr(u"lblTC001", u"Caption"), u"客戶 & 廠商");

  // The loaded file is the one Save writes.
  loaded.SetComponetAttr(u"lblTC001", u"Visible", u"False");
  loaded.Save();
  TMT_Doc again;
  again.LoadFile(dir.Wide("layout.xml"));
  EXPECT_EQ(again.GetComponetAttr(u"lblTC001", u"Visible"), u"False");

  // A file written with a byte-order mark in UTF-16 reads as well.
  std::string utf16 = "\xFF\xFE";
  for (char16_t ch : DocText(u"<Component ID=\"edTC001\"><Left>7</Left></Component>")) {
    // The low byte goes first, to agree with the FF FE mark. The XML declaration names no
    // encoding, so the mark alone tells the reader how to decode the file.
    utf16 += static_cast<char>(ch & 0xFF);
    utf16 += static_cast<char>(ch >> 8);
  }
  dir.WriteFile("utf16.xml", utf16);
  EXPECT_EQ(TMT_Doc::CreateFromFile(dir.Wide("utf16.xml")).GetComponetAttr(u"edTC001", u"Left"), u"7");
}

TEST(MTDocTest, FilesThatCannotBeReadOrWrittenRaise) {
  coretest::TempDir dir;
  EXPECT_THROW(TMT_Doc::CreateFromFile(dir.Wide("missing.xml")), EMTDocError);
  dir.WriteFile("broken.xml", "<MT_User><Components>");
  TMT_Doc doc;
  EXPECT_THROW(doc.LoadFile(dir.Wide("broken.xml")), EMTDocError);
  // The failed load has taken the root of the new document with it, as a failed LoadXml does.
  EXPECT_THROW(doc.GetRootAttr(u"ProgID"), plat::ConversionError);
  // Restores the template, so that the failure below comes from the missing folder and not from a
  // document without a root.
  doc.Clear();
  EXPECT_THROW(doc.SaveAs(dir.Wide("no/such/folder/layout.xml")), EMTDocError);
}

// ---- Applying a document to a window --------------------------------------------------------

// The window's data module: cdsMain with the header fields and the
// user-defined fields (hidden until a layout shows them), and cdsOther.
class MTDocFormTest : public FormsTest {
 protected:
  // The window goes first, and with it the data module and datasets it owns, before the base
  // fixture takes down what it set up.
  void TearDown() override {
    form.reset();
    FormsTest::TearDown();
  }

  // Builds a fresh window on each call and frees the previous one, so pointers taken from the
  // earlier window are no longer valid. The data module and its datasets come before the resource
  // text, because the data sources in that text refer to them by name, as in dmTest.cdsMain.
  void MakeForm(WideView name = u"frmVori09") {
    form.reset(Create<ui::Form>(nullptr));
    form->SetName(name);
    dm = Create<plat::DataModule>(form.get());
    dm->SetName(u"dmTest");
    auto* main = new data::ClientDataSet(dm);
    main->SetName(u"cdsMain");
    for (const char16_t* field : {u"TC001", u"TC002", u"UDF01", u"UDF02"})
      datatest::AddField(main, data::ftWideString, field, 10)->SetVisible(WideView(field).substr(0, 3) != u"UDF");
    auto* other = new data::ClientDataSet(dm);
    other->SetName(u"cdsOther");
    datatest::AddField(other, data::ftWideString, u"TC002", 10);
    plat::LoadResourceText(*form, kWindow, u"TForm.xml");
    head = Named<dbui::TableView>(u"gdHeadDBTableView1");
    browse = Named<dbui::TableView>(u"cxGridBrowseDBTableView1");
  }

  template <class T>
  T* Named(WideView name) {
    auto* c = dynamic_cast<T*>(form->FindComponent(name));
    // This expectation reports the missing name but does not stop the test; the caller then
    // receives null.
    EXPECT_NE(c, nullptr) << U8(name);
    return c;
  }
  // Field components bear the dataset's name and the field's name joined, so TC002 of cdsMain is
  // found as cdsMainTC002.
  data::Field* DmField(WideView name) { return dynamic_cast<data::Field*>(dm->FindComponent(name)); }

  // Applies the components to the window, with the data module.
  void Apply(WideView components, TCodeConverter* converter = nullptr) {
    TMT_Doc doc(DocText(components));
    // The load reaches the fields through FDM. Without it controls are still changed and wired,
    // but display labels of fields are not.
    doc.FDM = dm;
    // With no converter, the words for header and footer are compared in the characters they are
    // stored in.
    doc.ZqConverter = converter;
    doc.LoadComponents(form.get());
  }

  // Several details are there for particular tests: the browse grid lacks a TC001 column, edOther
  // shows TC002 of the other dataset, tsMore and tsLast share a caption, btnUDF02 already has an
  // edit, and edUDF11 is bound to no field. Changing one of them can empty a test of its meaning
  // without making it fail.
  static constexpr const char16_t* kWindow =
      uR"(<Form class="TForm">
  <Component class="TDataSource" name="dsMain"><Property name="DataSet">dmTest.cdsMain</Property></Component>
  <Component class="TDataSource" name="dsOther"><Property name="DataSet">dmTest.cdsOther</Property></Component>
  <Component class="TPanel" name="pnlHead"/>
  <Component class="TPanel" name="pnlFoot"/>
  <Component class="TPanel" name="pnlSide"/>
  <Component class="TPageControl" name="pgHead">
    <Component class="TTabSheet" name="tsBase"><Property name="Caption">基本</Property></Component>
    <Component class="TTabSheet" name="tsMore"><Property name="Caption">其他</Property></Component>
    <Component class="TTabSheet" name="tsLast"><Property name="Caption">其他</Property></Component>
  </Component>
  <Component class="TLabel" name="lblTC001"><Property name="Caption">客戶</Property></Component>
  <Component class="TFDBEdit" name="edTC001">
    <Property name="DataSource">dsMain</Property><Property name="DataField">TC001</Property>
  </Component>
  <Component class="TFDBEdit" name="edTC002">
    <Property name="DataSource">dsMain</Property><Property name="DataField">TC002</Property>
  </Component>
  <Component class="TDBLabel" name="lblTC002"><Property name="FocusControl">edTC002</Property></Component>
  <Component class="TFDBEdit" name="edOther">
    <Property name="DataSource">dsOther</Property><Property name="DataField">TC002</Property>
  </Component>
  <Component class="TDBLabel" name="lblOther"><Property name="FocusControl">edOther</Property></Component>
  <Component class="TFDBEdit" name="edUDF01">
    <Property name="DataSource">dsMain</Property><Property name="DataField">UDF01</Property>
  </Component>
  <Component class="TDBLabel" name="lblUDF01"/>
  <Component class="TF2Button" name="btnUDF01"/>
  <Component class="TFDBEdit" name="edUDF02">
    <Property name="DataSource">dsMain</Property><Property name="DataField">UDF02</Property>
  </Component>
  <Component class="TDBLabel" name="lblUDF02"/>
  <Component class="TF2Button" name="btnUDF02"><Property name="F2Control">edTC001</Property></Component>
  <Component class="TFDBEdit" name="edUDF11"/>
  <Component class="TDBLabel" name="lblUDF11"/>
  <Component class="TcxGrid" name="gdHead">
    <Component class="TcxGridDBTableView" name="gdHeadDBTableView1">
      <Property name="DataController.DataSource">dsMain</Property>
      <Component class="TcxGridDBColumn" name="gdHeadDBTableView1TC001">
        <Property name="DataBinding.FieldName">TC001</Property>
      </Component>
      <Component class="TcxGridDBColumn" name="gdHeadDBTableView1TC002">
        <Property name="DataBinding.FieldName">TC002</Property>
      </Component>
    </Component>
  </Component>
  <Component class="TcxGrid" name="gdBrowse">
    <Component class="TcxGridDBTableView" name="cxGridBrowseDBTableView1">
      <Property name="DataController.DataSource">dsMain</Property>
      <Component class="TcxGridDBColumn" name="cxGridBrowseDBTableView1TC002">
        <Property name="DataBinding.FieldName">TC002</Property>
      </Component>
    </Component>
  </Component>
</Form>)";

  Owned<ui::Form> form;
  plat::DataModule* dm = nullptr;
  dbui::TableView* head = nullptr;
  dbui::TableView* browse = nullptr;
};

TEST_F(MTDocFormTest, AWindowTakesTheLayoutOfItsNameUpToTheFirstUnderscore) {
  struct Case {
    const char16_t* form;
    const char16_t* id;
    bool applies;
  };
  // The window's name is cut at the underscore before it is compared, so frmVori09_1 takes the
  // layout stored for frmVori09. An ID equal to the full name fits nothing, and letter case
  // counts.
  const Case cases[] = {
      {u"frmVori09_1", u"frmVori09", true},
      {u"frmVori09_1", u"frmVori09_1", false},
      {u"frmVori09", u"frmVori09", true},
      {u"frmVori09", u"FRMVORI09", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.form) + " / " + U8(c.id));
    MakeForm(c.form);
    // A left position of 3 marks the window as untouched; it survives when the layout does not
    // apply.
    form->SetLeft(3);
    Apply(u"<Component ID=\"" + WideString(c.id) + u"\"><Left>40</Left><Caption>訂單</Caption></Component>");
    EXPECT_EQ(form->Left(), c.applies ? 40 : 3);
    EXPECT_EQ(form->Caption(), c.applies ? u"訂單" : u"");
  }
}

TEST_F(MTDocFormTest, IntegersAreStoredAtNinetySixDotsPerInch) {
  struct Case {
    const char16_t* prop;
    const char16_t* value;
    int dpi;
    int expected;
  };
  // A stored value is multiplied by the screen's dots per inch and divided by 96: 100 at 120 gives
  // 125. TabOrder is scaled in the same way although it is no measure, so 4 becomes 5. Halves go
  // to the even neighbour, which sends 112.5 down to 112 and 115.5 up to 116.
  const Case cases[] = {
      {u"Left", u"100", 120, 125}, {u"TabOrder", u"4", 120, 5},
      {u"Left", u"100", 96, 100},  {u"Width", u"75", 144, 112},  // 112.5: a half goes to the even neighbour
      {u"Width", u"77", 144, 116},                               // 115.5
      {u"Top", u"-8", 144, -12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.prop) + "=" + U8(c.value) + " at " + std::to_string(c.dpi));
    MakeForm();
    // Set after the window is built, so that the other resolution affects the load alone; the
    // guard returns it to 96 at the end of each case.
    auto dpi = ScreenDPI(c.dpi);
    Apply(u"<Component ID=\"edTC002\"><" + WideString(c.prop) + u">" + c.value + u"</" + c.prop + u"></Component>");
    EXPECT_EQ(ReadOrdProp(Named<ui::Control>(u"edTC002"), c.prop), c.expected);
  }
}

TEST_F(MTDocFormTest, AValueThatIsNoNumberStopsTheLoad) {
  MakeForm();
  auto* edit = Named<ui::Control>(u"edTC001");
  edit->SetLeft(3);
  // The faulty component stands first. The exception leaves the load before edTC001 is reached,
  // which is why its position stays 3.
  EXPECT_THROW(Apply(u"<Component ID=\"edTC002\"><Left>12px</Left></Component>"
                     u"<Component ID=\"edTC001\"><Left>40</Left></Component>"),
               plat::ConversionError);
  EXPECT_EQ(edit->Left(), 3);
}

TEST_F(MTDocFormTest, StoredBooleansAreFalseWhenFoundInTheFalseTexts) {
  struct Case {
    const char16_t* value;
    bool visible;
  };
  // A value counts as false when it occurs inside one of the false texts, letter case aside; AL is
  // false because it is part of FALSE. Everything else is true, including an empty value and -1.
  const Case cases[] = {
      {u"N", false}, {u"n", false},  {u"FALSE", false}, {u"0", false}, {u"F", false}, {u"AL", false},
      {u"Y", true},  {u"yes", true}, {u"TRUE", true},   {u"1", true},  {u"", true},   {u"-1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Visible=" + U8(c.value));
    MakeForm();
    auto* edit = Named<ui::Control>(u"edTC002");
    auto* page = Named<ui::TabSheet>(u"tsMore");
    auto* label = Named<ui::Control>(u"lblTC001");
    // The controls and columns start from the opposite state, so an expectation cannot be met by a
    // load that changes nothing.
    edit->SetVisible(!c.visible);
    label->SetVisible(!c.visible);
    head->GetColumnByFieldName(u"TC002")->SetVisible(!c.visible);
    browse->GetColumnByFieldName(u"TC002")->SetVisible(!c.visible);
    const WideString value(c.value);
    Apply(u"<Component ID=\"edTC002\"><Visible>" + value + u"</Visible></Component>" +
          u"<Component ID=\"tsMore\"><DCVisible>" + value + u"</DCVisible></Component>" +
          u"<Component ID=\"lblTC001\"><DCVisible>" + value + u"</DCVisible></Component>");
    EXPECT_EQ(edit->Visible(), c.visible);
    EXPECT_EQ(head->GetColumnByFieldName(u"TC002")->Visible(), c.visible) << "the header grid follows cdsMain's edit";
    EXPECT_EQ(browse->GetColumnByFieldName(u"TC002")->Visible(), c.visible);
    EXPECT_EQ(page->TabVisible(), c.visible) << "DCVisible of a page is its tab";
    EXPECT_EQ(label->Visible(), c.visible) << "DCVisible of another control is its visibility";
  }
}

TEST_F(MTDocFormTest, GridColumnsFollowOnlyTheMainDatasetsControlsWhileBothGridsAreThere) {
  MakeForm();
  // Three controls are hidden: one bound to the other dataset, a plain label bound to none, and
  // the main dataset's edit for TC001. Just the last may take a grid column with it.
  Apply(
      u"<Component ID=\"edOther\"><Visible>N</Visible></Component>"
      u"<Component ID=\"lblTC001\"><Visible>N</Visible></Component>"
      u"<Component ID=\"edTC001\"><Visible>N</Visible></Component>");
  EXPECT_FALSE(Named<ui::Control>(u"edOther")->Visible());
  EXPECT_TRUE(head->GetColumnByFieldName(u"TC002")->Visible()) << "edOther shows cdsOther";
  // TC001 has a column in the header grid but none in the browse grid; the lookup that finds
  // nothing there must not keep the header column from being hidden.
  EXPECT_FALSE(head->GetColumnByFieldName(u"TC001")->Visible());
  EXPECT_FALSE(Named<ui::Control>(u"edTC001")->Visible()) << "a field missing in the browse grid is no error";

  MakeForm();
  // Takes the browse view out of the window before the load. The fixture's browse pointer is
  // invalid from here until the next MakeForm, so the checks below use head.
  Named<Component>(u"cxGridBrowseDBTableView1")->Free();
  Apply(u"<Component ID=\"edTC002\"><Visible>N</Visible></Component>");
  EXPECT_FALSE(Named<ui::Control>(u"edTC002")->Visible());
  EXPECT_TRUE(head->GetColumnByFieldName(u"TC002")->Visible()) << "without the browse grid no column changes";
}

TEST_F(MTDocFormTest, AStoredParentNamesAPanelAPageOrAContainer) {
  Owned<TCodeConverter> simplified(Create<TCodeConverter>(nullptr));
  simplified->SetCodePages(u"CHT", u"936", u"950", u"950");
  // The converter cases rest on this conversion; if it gave something else, they would fail for a
  // reason that has nothing to do with parents.
  ASSERT_EQ(simplified->ConvertUIString(Variant(u"單頭")).ToString(), u"单头");
  struct Case {
    const char* name;
    const char16_t* value;
    TCodeConverter* converter;
    const char16_t* parent;
  };
  // Header and footer words are compared after conversion, so with the converter the traditional
  // spelling no longer matches and the simplified one does. Other values are tried as page
  // captions and component names. Of two pages with the same caption the later one wins, and a
  // value that leads to no container leaves the edit on the window.
  const Case cases[] = {
      {"the header", u"單頭", nullptr, u"pnlHead"},
      {"the footer", u"單尾", nullptr, u"pnlFoot"},
      {"the header in the user's characters", u"单头", simplified.get(), u"pnlHead"},
      {"the footer in the user's characters", u"单尾", simplified.get(), u"pnlFoot"},
      {"the stored characters no longer name the header", u"單頭", simplified.get(), u"frmVori09"},
      {"a container by name", u"pnlSide", nullptr, u"pnlSide"},
      {"the last page of that caption", u"其他", nullptr, u"tsLast"},
      {"a page", u"基本", nullptr, u"tsBase"},
      {"nothing of that name", u"nowhere", nullptr, u"frmVori09"},
      {"a component that is no container", u"dsMain", nullptr, u"frmVori09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeForm();
    Apply(u"<Component ID=\"edTC001\"><Parent>" + WideString(c.value) + u"</Parent></Component>", c.converter);
    // The resource places the edit directly on the window, so the window's name as the expected
    // parent means that no other one was found.
    auto* parent = Named<ui::Control>(u"edTC001")->Parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->Name(), c.parent);
  }
}

TEST_F(MTDocFormTest, TextsAreWrittenOnlyThroughTheirNamedProperties) {
  MakeForm();
  // The caption of lblTC002 travels further than the label: through FocusControl to edTC002 and
  // from there to the field TC002 of cdsMain. Hint and DataField have no rule of their own and are
  // passed over.
  Apply(
      u"<Component ID=\"lblTC001\"><Caption>客戶代號</Caption><Hint>提示</Hint></Component>"
      u"<Component ID=\"lblOther\"><DisplayLabel>其他</DisplayLabel></Component>"
      u"<Component ID=\"lblTC002\"><Caption>單號</Caption></Component>"
      u"<Component ID=\"edTC002\"><OpenWin>N§COPMA-01§§§</OpenWin><DataField>TC001</DataField></Component>");
  EXPECT_EQ(Named<ui::Control>(u"lblTC001")->Caption(), u"客戶代號");
  EXPECT_EQ(Named<ui::Control>(u"lblTC001")->Hint(), u"") << "a text property is written only by its named rule";
  EXPECT_EQ(ReadStrProp(Named<Component>(u"lblOther"), u"Caption"), u"其他");
  EXPECT_EQ(ReadStrProp(Named<Component>(u"lblTC002"), u"Caption"), u"單號");
  EXPECT_EQ(DmField(u"cdsMainTC002")->DisplayLabel(), u"單號") << "the label names the field its edit shows";
  EXPECT_EQ(DmField(u"cdsOtherTC002")->DisplayLabel(), u"TC002") << "DisplayLabel only writes the caption";
  EXPECT_EQ(Named<dbui::FDBEdit>(u"edTC002")->OpenWin(), u"N§COPMA-01§§§");
  // The DataField in the layout has no effect, so a stored layout cannot bind an edit to another
  // field.
  EXPECT_EQ(Named<dbui::FDBEdit>(u"edTC002")->DataField(), u"TC002");
}

TEST_F(MTDocFormTest, UserDefinedLabelsAndButtonsFindTheirFieldsAndEdits) {
  MakeForm();
  // The number in the name ties the parts together: lblUDF01 and btnUDF01 both find edUDF01. The
  // button's entry holds nothing but a position, so being listed in the layout is enough for it to
  // be wired.
  Apply(
      u"<Component ID=\"lblUDF01\"><Caption>自定一</Caption></Component>"
      u"<Component ID=\"btnUDF01\"><Left>5</Left></Component>"
      u"<Component ID=\"lblUDF02\"><Caption>自定二</Caption><Visible>N</Visible></Component>"
      u"<Component ID=\"btnUDF02\"><Visible>N</Visible></Component>"
      u"<Component ID=\"lblUDF11\"><Caption>自定十一</Caption></Component>");
  data::Field* udf01 = DmField(u"cdsMainUDF01");
  EXPECT_EQ(udf01->DisplayLabel(), u"自定一");
  // MakeForm hides the UDF fields, so this visibility comes from the load: a shown label with a
  // caption brings its field into view.
  EXPECT_TRUE(udf01->Visible());
  EXPECT_EQ(Named<ui::Label>(u"lblUDF01")->FocusControl(), Named<Component>(u"edUDF01"));
  EXPECT_EQ(Named<dbui::F2Button>(u"btnUDF01")->F2Control(), Named<Component>(u"edUDF01"));

  data::Field* udf02 = DmField(u"cdsMainUDF02");
  EXPECT_FALSE(udf02->Visible()) << "a hidden label shows no field";
  EXPECT_EQ(udf02->DisplayLabel(), u"UDF02");
  // A hidden label is not wired to its edit either, so the focus control stays null.
  EXPECT_EQ(Named<ui::Label>(u"lblUDF02")->FocusControl(), nullptr);
  // The resource had already given this button edTC001, and the load leaves it in place of the
  // edit its number would suggest.
  EXPECT_EQ(Named<dbui::F2Button>(u"btnUDF02")->F2Control(), Named<Component>(u"edTC001"));

  EXPECT_EQ(Named<ui::Label>(u"lblUDF11")->FocusControl(), Named<Component>(u"edUDF11"))
      << "field numbers beyond 10 have no field but their edit";

  // Without the data module the labels and buttons are wired all the same.
  MakeForm();
  TMT_Doc doc(DocText(u"<Component ID=\"lblUDF01\"><Caption>自定一</Caption></Component>"));
  // FDM is left null here, so the label finds its edit in the window while the field keeps its own
  // name as display label.
  doc.LoadComponents(form.get());
  EXPECT_EQ(Named<ui::Label>(u"lblUDF01")->FocusControl(), Named<Component>(u"edUDF01"));
  EXPECT_EQ(DmField(u"cdsMainUDF01")->DisplayLabel(), u"UDF01");
}

// ---- Properties and fields by name --------------------------------------------------------

TEST_F(MTDocFormTest, PropertyRoutinesTolerateNilEmptyAndMissing) {
  MakeForm();
  auto* edit = Named<dbui::FDBEdit>(u"edTC002");
  edit->SetLeft(12);
  EXPECT_EQ(ReadStrProp(edit, u"DataField"), u"TC002");
  EXPECT_EQ(ReadOrdProp(edit, u"Left"), 12);
  EXPECT_EQ(ReadOrdProp(edit, u"Visible"), 1);
  // An enumerated property reads as its ordinal, here 0, and a Boolean as 0 or 1.
  EXPECT_EQ(ReadOrdProp(edit, u"Align"), 0);
  EXPECT_EQ(ReadOrdProp(edit, u"DataSource"), 0) << "a reference is no number";
  EXPECT_EQ(ReadPropKind(edit, u"Left"), plat::PropKind::Integer);
  EXPECT_EQ(ReadPropKind(edit, u"Visible"), plat::PropKind::Boolean);
  EXPECT_EQ(ReadPropKind(edit, u"OpenWin"), plat::PropKind::Text);
  EXPECT_EQ(ReadPropKind(edit, u"DataSource"), plat::PropKind::Object);
  // Property names are matched without regard to letter case, unlike the IDs in the document.
  EXPECT_TRUE(HasProp(edit, u"openwin"));

  for (const WideView name : {WideView(u""), WideView(u"NoSuchProperty")}) {
    SCOPED_TRACE(U8(name));
    EXPECT_FALSE(HasProp(edit, name));
    EXPECT_FALSE(ReadPropKind(edit, name).has_value());
    EXPECT_EQ(ReadStrProp(edit, name), u"");
    EXPECT_EQ(ReadOrdProp(edit, name), 0);
    // The writers must quietly do nothing for an unknown name; getting through these calls without
    // an exception is the check.
    WriteStrProp(edit, name, u"x");
    WriteWideStrProp(edit, name, u"x");
    WriteOrdProp(edit, name, 1);
  }
  // A null component is treated like a missing property: readers give their empty answer and
  // writers return without effect.
  EXPECT_FALSE(HasProp(nullptr, u"Left"));
  EXPECT_FALSE(ReadPropKind(nullptr, u"Left").has_value());
  EXPECT_EQ(ReadStrProp(nullptr, u"DataField"), u"");
  EXPECT_EQ(ReadOrdProp(nullptr, u"Left"), 0);
  WriteStrProp(nullptr, u"Caption", u"x");
  WriteWideStrProp(nullptr, u"Caption", u"x");
  WriteOrdProp(nullptr, u"Left", 1);

  WriteStrProp(edit, u"OpenWin", u"Y§A");
  WriteWideStrProp(edit, u"DataField", u"TC001");
  WriteOrdProp(edit, u"Visible", 0);
  WriteOrdProp(edit, u"Top", 7);
  // This call and the last one use the wrong kind of writer on purpose, text on a number and a
  // number on a text. Left must keep its 12 and OpenWin the text written just before.
  WriteStrProp(edit, u"Left", u"99");
  WriteOrdProp(edit, u"OpenWin", 5);
  EXPECT_EQ(edit->OpenWin(), u"Y§A") << "a writer of another kind leaves the property alone";
  EXPECT_EQ(edit->DataField(), u"TC001");
  EXPECT_FALSE(edit->Visible());
  EXPECT_EQ(edit->Top(), 7);
  EXPECT_EQ(edit->Left(), 12);
}

TEST_F(MTDocFormTest, WriteFieldTextLiftsReadOnlyAndKeepsSurrogatePairsWhole) {
  MakeForm();
  // NAME has room for three UTF-16 units and QTY is a number, which together cover cutting a text
  // and converting an entry.
  auto* cds = datatest::LocalDataSet(
      form.get(), {datatest::Def(u"NAME", data::ftWideString, 3), datatest::Def(u"QTY", data::ftInteger)},
      {{Variant(u"a"), Variant(1)}}, u"cdsWrite");
  cds->Edit();
  data::Field* name = cds->FieldByName(u"NAME");
  data::Field* qty = cds->FieldByName(u"QTY");
  name->SetReadOnly(true);
  std::vector<WideString> typed;
  // Putting a 4 in front makes the handler's work visible in the stored value: an entry of 2
  // arrives as 42.
  qty->OnSetText = data::FieldSetTextEvent::From([&](data::Field* f, const WideString& text) {
    typed.push_back(text);
    f->SetAsString(u"4" + text);
  });

  // With no field to write to, the answer is false and no exception is raised.
  EXPECT_FALSE(WriteFieldText(nullptr, u"x", true));
  // The emoji takes two units, so the text has four against a size of three. A plain cut would
  // keep half of the pair, hence the whole pair is dropped and ab remains.
  EXPECT_TRUE(WriteFieldText(name, u"ab\U0001F600", false));
  EXPECT_EQ(name->AsString(), u"ab") << "half a pair is not kept";
  EXPECT_TRUE(name->ReadOnly());
  EXPECT_TRUE(WriteFieldText(name, u"xyz", true));
  EXPECT_EQ(name->AsString(), u"xyz");

  EXPECT_TRUE(WriteFieldText(qty, u"2", true));
  EXPECT_EQ(typed, std::vector<WideString>{u"2"}) << "a number goes through its entry conversion";
  EXPECT_EQ(qty->AsInteger(), 42);
  // With the last argument false the handler is bypassed: nothing is added to typed and the field
  // holds a plain 3.
  EXPECT_TRUE(WriteFieldText(qty, u"3", false));
  EXPECT_EQ(typed.size(), 1u);
  EXPECT_EQ(qty->AsInteger(), 3);

  qty->SetReadOnly(true);
  // The handler now throws in the middle of the write, while the read-only lock is lifted, so the
  // lock has to be put back on the way out of the exception as well.
  qty->OnSetText = data::FieldSetTextEvent::From(
      [](data::Field*, const WideString& text) { throw plat::ConversionError(text + u" is no quantity"); });
  EXPECT_THROW(WriteFieldText(qty, u"5", true), plat::ConversionError);
  EXPECT_TRUE(qty->ReadOnly()) << "restored after a failed write too";
}

}  // namespace
}  // namespace formstest
