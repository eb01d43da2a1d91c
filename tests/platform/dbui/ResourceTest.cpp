// A window resource declaring a grid with a banded view, bands, columns of
// several editor kinds, and data-aware controls.
#include <gtest/gtest.h>

#include "DbuiTestSupport.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/DataModule.h"
#include "platform/object/Resources.h"

namespace dbuitest {
namespace {

using namespace plat::dbui;

// The grid comes first and the edit edCode last. One test loads the whole text and expects edCode
// to fail on its DataBinding.DataSource property, and another cuts the edit off and loads the
// rest, so edCode must stay the last component. KIND gives no ColIndex, while FLAG, declared after
// it in the same band, asks for 0.
constexpr const char16_t* kResource =
    uR"(<Form class="TForm" name="frmTest">
  <Component class="TDataSource" name="dsMain"><Property name="DataSet">cdsMain</Property></Component>
  <Component class="TcxGrid" name="gdBody1">
    <Component class="TcxGridDBBandedTableView" name="gdBody1DBBTV">
      <Property name="DataController.DataSource">dsMain</Property>
      <Property name="DataController.KeyFieldNames">CODE</Property>
      <Property name="OptionsSelection.MultiSelect">True</Property>
      <Collection name="Bands">
        <Item><Property name="Caption">Main</Property></Item>
        <Item><Property name="Caption">More</Property><Property name="Width">200</Property></Item>
      </Collection>
      <Component class="TcxGridDBBandedColumn" name="gdBody1DBBTVCODE">
        <Property name="Caption">Code</Property>
        <Property name="DataBinding.FieldName">CODE</Property>
        <Property name="Position.BandIndex">0</Property>
        <Property name="PropertiesClassName">TcxButtonEditProperties</Property>
        <Property name="Properties.EditMask">AAAA;0;_</Property>
        <Collection name="Properties.Buttons"><Item><Property name="Caption">N§A-01§§§</Property></Item></Collection>
      </Component>
      <Component class="TcxGridDBBandedColumn" name="gdBody1DBBTVKIND">
        <Property name="Caption">Kind</Property>
        <Property name="DataBinding.FieldName">KIND</Property>
        <Property name="Position.BandIndex">1</Property>
        <Property name="PropertiesClassName">TcxImageComboBoxProperties</Property>
        <Collection name="Properties.Items">
          <Item><Property name="Description">Normal</Property><Property name="Value">1</Property></Item>
          <Item><Property name="Description">Urgent</Property><Property name="Value">2</Property></Item>
        </Collection>
      </Component>
      <Component class="TcxGridDBBandedColumn" name="gdBody1DBBTVFLAG">
        <Property name="Caption">Flag</Property>
        <Property name="DataBinding.FieldName">FLAG</Property>
        <Property name="Position.BandIndex">1</Property>
        <Property name="Position.ColIndex">0</Property>
        <Property name="PropertiesClassName">TcxCheckBoxProperties</Property>
        <Property name="Properties.ValueChecked">Y</Property>
        <Property name="Properties.ValueUnchecked">N</Property>
      </Component>
    </Component>
    <Component class="TcxGridLevel" name="gdBody1Level1">
      <Property name="GridView">gdBody1DBBTV</Property>
    </Component>
  </Component>
  <Component class="TcxDBTextEdit" name="edCode">
    <Property name="DataBinding.DataSource">dsMain</Property>
  </Component>
</Form>)";

// Controls that name their source and field directly through DataSource and DataField. lblKind has
// a source but no field, so the test can see that it keeps its written caption. meNote and edDate
// have no properties and only show that their classes can be made by name.
constexpr const char16_t* kControls =
    uR"(<Form class="TForm" name="frmTest">
  <Component class="TDataSource" name="dsMain"><Property name="DataSet">cdsMain</Property></Component>
  <Component class="TcxDBTextEdit" name="edCode">
    <Property name="DataSource">dsMain</Property><Property name="DataField">CODE</Property>
    <Property name="Properties.ReadOnly">True</Property>
  </Component>
  <Component class="TFDBEdit" name="edUDF01">
    <Property name="DataSource">dsMain</Property><Property name="DataField">CODE</Property>
    <Property name="OpenWin">N§A-01§§§</Property>
  </Component>
  <Component class="TF2Button" name="btnUDF01">
    <Property name="F2Control">edUDF01</Property><Property name="Flat">False</Property>
  </Component>
  <Component class="TDBLabel" name="lblKind">
    <Property name="Caption">Kind</Property>
    <Property name="DataSource">dsMain</Property>
  </Component>
  <Component class="TcxDBCheckBox" name="chkFlag">
    <Property name="DataSource">dsMain</Property><Property name="DataField">FLAG</Property>
    <Property name="Properties.ValueChecked">Y</Property><Property name="Properties.ValueUnchecked">N</Property>
  </Component>
  <Component class="TcxDBImageComboBox" name="cboKind">
    <Property name="DataSource">dsMain</Property><Property name="DataField">KIND</Property>
    <Collection name="Properties.Items">
      <Item><Property name="Description">Normal</Property><Property name="Value">1</Property></Item>
      <Item><Property name="Description">Urgent</Property><Property name="Value">2</Property></Item>
    </Collection>
  </Component>
  <Component class="TcxDBButtonEdit" name="edPick">
    <Property name="DataSource">dsMain</Property><Property name="DataField">CODE</Property>
    <Collection name="Properties.Buttons"><Item><Property name="Caption">...</Property></Item></Collection>
  </Component>
  <Component class="TcxDBMaskEdit" name="edMask">
    <Property name="Properties.EditMask">AAAA;0;_</Property>
  </Component>
  <Component class="TcxDBMemo" name="meNote"/>
  <Component class="TcxDBDateEdit" name="edDate"/>
  <Component class="TcxDBLabel" name="lblCode">
    <Property name="DataSource">dsMain</Property><Property name="DataField">CODE</Property>
  </Component>
</Form>)";

// The component of that name, as the class the test expects; nullptr when it
// is missing or of another class.
template <class T>
T* Named(ui::Form& form, plat::WideView name) {
  // A dynamic_cast of a null pointer gives null, so a missing name and a wrong class end the same
  // way here. The check below is not fatal, as a function that returns a value cannot use ASSERT,
  // so callers must test the result before they use it.
  auto* c = dynamic_cast<T*>(form.FindComponent(name));
  EXPECT_NE(c, nullptr) << S(name);
  return c;
}

// Each test starts with an open two-record dataset in cds. The resources reach it by the name
// cdsMain in the DataSet property of dsMain, so SetUp has to run before a resource is loaded.
class DbuiResourceTest : public DbuiTest {
 protected:
  void SetUp() override {
    DbuiTest::SetUp();
    // The first record is the current one after SetUp: code A001, kind 2, flag Y. The resources
    // map these to "Urgent" and a ticked box, and the second record to "Normal" and an unticked
    // one, so each record gives different text in every control.
    cds = Local({Def(u"CODE", ftString, 10), Def(u"KIND", ftString, 1), Def(u"FLAG", ftString, 1)},
                {{Variant(u"A001"), Variant(u"2"), Variant(u"Y")}, {Variant(u"A002"), Variant(u"1"), Variant(u"N")}});
  }
  data::ClientDataSet* cds = nullptr;
};

TEST_F(DbuiResourceTest, AResourceWithAnUnknownPropertyNamesTheComponent) {
  try {
    plat::LoadResourceText(*form, kResource, u"TForm.xml");
    // Reached only if loading raised nothing. FAIL records the failure and returns from the test;
    // it throws nothing, so the handler below does not see it.
    FAIL() << "the edit has no DataBinding";
  } catch (const plat::ResourceError& e) {
    // Only the component's name is looked for, so the rest of the message may change without
    // breaking this test.
    EXPECT_NE(S(e.Message()).find("edCode"), std::string::npos) << S(e.Message());
  }
}

TEST_F(DbuiResourceTest, AResourceDeclaringAGridBindsViewBandsColumnsAndEditorKinds) {
  WideString xml = kResource;
  // The two leading spaces belong to the searched text, and the cut falls just before them. If the
  // edit's declaration were written differently, find would return npos, substr would keep the
  // whole resource, and a second closing tag would follow the first.
  std::size_t cut = xml.find(u"  <Component class=\"TcxDBTextEdit\"");
  xml = xml.substr(0, cut) + u"</Form>";
  plat::LoadResourceText(*form, xml, u"TForm.xml");
  auto* grid = Named<Grid>(*form, u"gdBody1");
  auto* view = Named<DBBandedTableView>(*form, u"gdBody1DBBTV");
  auto* level = Named<GridLevel>(*form, u"gdBody1Level1");
  auto* colCode = Named<GridColumn>(*form, u"gdBody1DBBTVCODE");
  auto* colKind = Named<GridColumn>(*form, u"gdBody1DBBTVKIND");
  auto* colFlag = Named<GridColumn>(*form, u"gdBody1DBBTVFLAG");
  // Named reports a missing component but carries on, so this fatal check keeps the lines below
  // from using a null pointer.
  ASSERT_TRUE(grid && view && level && colCode && colKind && colFlag);
  // The view is reached in two ways: the level names it in its GridView property, and the grid
  // offers it as its active view.
  EXPECT_EQ(grid->ActiveView(), view);
  EXPECT_EQ(level->GridView(), view);
  EXPECT_EQ(view->DataSet(), cds);
  EXPECT_EQ(S(view->DBController()->KeyFieldNames()), "CODE");
  EXPECT_TRUE(view->MultiSelect());
  ASSERT_EQ(view->BandCount(), 2);
  EXPECT_EQ(view->Bands(1)->Width(), 200);
  // Compares pointers: the column must hold the dataset's own field object, not merely one of the
  // same name.
  EXPECT_EQ(colCode->Field(), cds->FieldByName(u"CODE"));
  EXPECT_EQ(colFlag->Position()->BandIndex(), 1);
  EXPECT_EQ(colFlag->Position()->ColIndex(), 0);
  // KIND has no ColIndex in the resource. FLAG is declared later but claims column 0 of band 1,
  // which pushes KIND from 0 to 1.
  EXPECT_EQ(colKind->Position()->ColIndex(), 1);
  // PropertiesClassName decides which class of editor settings the column gets. The mask and the
  // buttons are then set on that object through the "Properties." prefix.
  auto* buttons = dynamic_cast<ButtonEditProperties*>(colCode->Properties());
  ASSERT_NE(buttons, nullptr);
  ASSERT_EQ(buttons->ButtonCount(), 1);
  EXPECT_EQ(S(buttons->Buttons(0)->Caption()), "N§A-01§§§");
  EXPECT_EQ(S(buttons->EditMask()), "AAAA;0;_");
  // The same path worked on the CODE column, whose settings are of the button edit kind. The path
  // is resolved against the object the column really has, so here it must raise an error and not
  // be ignored.
  EXPECT_THROW(plat::SetPropertyByName(*colKind, u"Properties.EditMask", Variant(u"9")), plat::PropertyError)
      << "an image combo box takes no mask";
  // Columns appear by band and then by place within the band, not in declaration order: CODE in
  // band 0, then FLAG and KIND in band 1. Cells show the editor's text, so Y becomes [x] and 2
  // becomes Urgent. The > marks the current record.
  EXPECT_EQ(S(DumpGrid(*view)), "  Code | Flag | Kind\n> A001 | [x] | Urgent\n  A002 | [ ] | Normal\n");
}

TEST_F(DbuiResourceTest, AResourceDeclaringDataControlsBindsEveryMember) {
  plat::LoadResourceText(*form, kControls, u"TForm.xml");
  auto* edCode = Named<DBTextEdit>(*form, u"edCode");
  auto* edUDF01 = Named<FDBEdit>(*form, u"edUDF01");
  auto* btnUDF01 = Named<F2Button>(*form, u"btnUDF01");
  auto* lblKind = Named<DBLabel>(*form, u"lblKind");
  auto* chkFlag = Named<DBCheckBox>(*form, u"chkFlag");
  auto* cboKind = Named<DBImageComboBox>(*form, u"cboKind");
  auto* edPick = Named<DBButtonEdit>(*form, u"edPick");
  auto* edMask = Named<DBMaskEdit>(*form, u"edMask");
  auto* lblCode = Named<DBLabelEdit>(*form, u"lblCode");
  ASSERT_TRUE(edCode && edUDF01 && btnUDF01 && lblKind && chkFlag && cboKind && edPick && edMask && lblCode);
  EXPECT_NE(Named<DBMemo>(*form, u"meNote"), nullptr);
  EXPECT_NE(Named<DBDateEdit>(*form, u"edDate"), nullptr);
  EXPECT_EQ(S(edCode->Text()), "A001");
  // The resource sets this as Properties.ReadOnly, and the control reports it through
  // DataReadOnly.
  EXPECT_TRUE(edCode->DataReadOnly());
  EXPECT_EQ(S(edUDF01->OpenWin()), "N§A-01§§§");
  // F2Control is written as a component name in the resource and must end up as a pointer to that
  // very edit.
  EXPECT_EQ(btnUDF01->F2Control(), edUDF01);
  EXPECT_FALSE(btnUDF01->Flat());
  EXPECT_EQ(S(lblKind->Caption()), "Kind") << "no field: the caption given";
  EXPECT_TRUE(chkFlag->Checked());
  // The field holds "2"; the combo box shows the description of the item with that value.
  EXPECT_EQ(S(cboKind->Text()), "Urgent");
  EXPECT_EQ(S(edPick->Properties().Buttons(0)->Caption()), "...");
  EXPECT_EQ(S(edMask->Properties().EditMask()), "AAAA;0;_");
  EXPECT_EQ(S(lblCode->Caption()), "A001");
  // Only the dataset is moved. The controls have to follow through their data source, with no call
  // made on them.
  cds->Next();
  EXPECT_EQ(S(edUDF01->Text()), "A002");
  EXPECT_FALSE(chkFlag->Checked());
  EXPECT_EQ(S(cboKind->Text()), "Normal");
  // Asks the registered classes by their resource names, so the ancestry is checked without making
  // an instance of each.
  for (const char16_t* cls : {u"TcxDBTextEdit", u"TcxDBMaskEdit", u"TcxDBButtonEdit", u"TcxDBMemo", u"TcxDBDateEdit"})
    EXPECT_TRUE(plat::FindClass(cls).InheritsFrom(u"TcxCustomEdit")) << S(cls);
  EXPECT_TRUE(edUDF01->InheritsFrom(u"TCustomEdit"));
  EXPECT_TRUE(plat::FindClass(u"TcxGridSite").InheritsFrom(u"TPanel"));
}

// ---- Components of the window's data module ----------------------------------------------

// A data module with a data source on a local dataset of one field, named
// from its resource.
class TdmLocal : public plat::DataModule {
 public:
  PLAT_DECLARE_CLASS(TdmLocal)
  explicit TdmLocal(plat::Component* owner) : DataModule(owner) {}

  // Nothing in this class assigns these two. They are filled when the resource makes components of
  // the same names, so the names here and in the resource text must agree.
  PLAT_MEMBER(data::ClientDataSet, cdsLocal);
  PLAT_MEMBER(data::DataSource, dsLocal);
  // What the window held when the data module was made.
  bool ownerEditMade = false;
  // Stays false while the window's edit exists but its DataSource reference has not been resolved
  // yet.
  bool ownerEditBound = false;
  // Counts the calls of Loaded; the test expects exactly one.
  int loaded = 0;

  // Called through the OnCreate event named in the resource below, while the window is still being
  // made. The event is declared above the components there, yet cdsLocal is already usable here.
  // The field definitions must be in place before CreateDataSet, and the record can be added only
  // after it.
  PLAT_HANDLER(DataModuleCreate) {
    cdsLocal->FieldDefs().List().push_back(Def(u"CODE", ftString, 10));
    cdsLocal->CreateDataSet();
    cdsLocal->AppendRecord({Variant(u"A001")});
    // The owner is the window that passed itself to Create, so this looks among the window's
    // components.
    auto* edit = dynamic_cast<DBTextEdit*>(Owner()->FindComponent(u"edCode"));
    ownerEditMade = edit != nullptr;
    ownerEditBound = edit && edit->DataSource();
  }

 protected:
  void Loaded() override {
    DataModule::Loaded();
    ++loaded;
  }
  // Gives the module its name, dmLocal, which is the first half of the dotted references in the
  // window's resource. Renaming it here would leave those references without a target.
  void InitComponents() override {
    plat::LoadResourceText(*this,
                           uR"(<DataModule class="TdmLocal" name="dmLocal">
  <Event name="OnCreate" handler="DataModuleCreate"/>
  <Component class="TClientDataSet" name="cdsLocal"/>
  <Component class="TDataSource" name="dsLocal"><Property name="DataSet">cdsLocal</Property></Component>
</DataModule>)",
                           u"TdmLocal.xml");
  }
};

PLAT_DEFINE_CLASS(TdmLocal, plat::DataModule);

// A window that makes its data module once its resource is read, as the
// business windows do, from a resource the test hands over.
class TfrmLocal : public ui::Form {
 public:
  PLAT_DECLARE_CLASS(TfrmLocal)
  explicit TfrmLocal(plat::Component* owner) : Form(owner) {}

  PLAT_MEMBER(DBTextEdit, edCode);
  // Null until ResourcesRead has run; the window owns the module.
  TdmLocal* dm = nullptr;
  // Static because InitComponents reads it while the window is being created, before a test has an
  // object to set it on. Each test must assign it before calling Create.
  static inline WideString resource;

 protected:
  void InitComponents() override { plat::LoadResourceText(*this, resource, u"TfrmLocal.xml"); }
  // Passing this as owner lets the window's references find the module by name. The module has to
  // be made here, after the window's components exist and before their waiting references are
  // resolved.
  void ResourcesRead() override { dm = plat::Create<TdmLocal>(this); }
};

PLAT_DEFINE_CLASS(TfrmLocal, ui::Form);

// Follows the whole order of creation: the window's resource is read, ResourcesRead makes the data
// module and opens its dataset, and only then are the dotted references resolved. The edit and the
// grid view must both end up on the module's data source.
TEST_F(DbuiResourceTest, AWindowsResourceBindsControlsAndViewsToItsDataModule) {
  TfrmLocal::resource =
      uR"(<Form class="TfrmLocal">
  <Component class="TcxDBTextEdit" name="edCode">
    <Property name="DataSource">dmLocal.dsLocal</Property>
    <Property name="DataField">CODE</Property>
  </Component>
  <Component class="TcxGrid" name="gdBrowse">
    <Component class="TcxGridDBTableView" name="gdBrowseView">
      <Property name="DataController.DataSource">dmLocal.dsLocal</Property>
      <Component class="TcxGridDBColumn" name="gdBrowseViewCODE">
        <Property name="Caption">Code</Property>
        <Property name="DataBinding.FieldName">CODE</Property>
      </Component>
    </Component>
    <Component class="TcxGridLevel" name="gdBrowseLevel"><Property name="GridView">gdBrowseView</Property></Component>
  </Component>
</Form>)";
  plat::Owned<TfrmLocal> f(plat::Create<TfrmLocal>(nullptr));
  ASSERT_NE(f->dm, nullptr);
  EXPECT_EQ(f->dm->Owner(), f.get());
  EXPECT_EQ(f->edCode->DataSource(), f->dm->dsLocal);
  EXPECT_EQ(S(f->edCode->Text()), "A001") << "the field shown once the data module's dataset is open";
  auto* view = Named<DBTableView>(*f, u"gdBrowseView");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->DBController()->DataSource(), f->dm->dsLocal);
  EXPECT_EQ(S(DumpGrid(*view)), "  Code\n> A001\n");
  // Made between the two: the window's components existed, their references waited.
  EXPECT_TRUE(f->dm->ownerEditMade);
  EXPECT_FALSE(f->dm->ownerEditBound);
  EXPECT_EQ(f->dm->loaded, 1) << "the data module loads on its own, not again with the window";
  EXPECT_FALSE(f->dm->dsLocal->Loading());
}

// The two names fail at different halves: dsNone is missing from a module that exists, and dmNone
// is a module that does not exist. Both must give the same form of message, with the full dotted
// name in it.
TEST_F(DbuiResourceTest, AReferenceIntoTheDataModuleToNothingFailsWithTheResourceAndTheName) {
  for (const char16_t* name : {u"dmLocal.dsNone", u"dmNone.dsLocal"}) {
    TfrmLocal::resource =
        uR"(<Form class="TfrmLocal">
  <Component class="TcxDBTextEdit" name="edCode">
    <Property name="DataSource">)" +
        WideString(name) +
        uR"(</Property>
  </Component>
</Form>)";
    try {
      plat::Create<TfrmLocal>(nullptr);
      // Not fatal, so the second name is still tried when the first raises nothing.
      ADD_FAILURE() << S(name) << ": no error";
    } catch (const plat::ResourceError& e) {
      EXPECT_EQ(e.Message(), u"Error reading TfrmLocal.xml line 3 (edCode): Component " + WideString(name) +
                                 u" not found (TcxDBTextEdit.DataSource)");
    }
  }
}

}  // namespace
}  // namespace dbuitest
