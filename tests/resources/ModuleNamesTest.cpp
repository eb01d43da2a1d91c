// The field names a module's resources wire, checked before anything runs
// (ModuleNames.h): each module library declared to this program passes, and
// a module with a misspelt name fails with the resource, the component and
// the name.
//
// A module is declared by one line of the file ERP_NAMES_MODULES_FILE,
// which tests/resources/CMakeLists.txt writes, one line a module library:
//
//   <library>|<program>|<resource>,<resource>...|<schema file>,<schema file>...
//
//   tstm01c|TSTM01|/src/modules/demo/TfrmTstm01.xml,/src/modules/demo/TdmTstm01.xml|/src/modules/master/master-schema.sql,...,/src/modules/demo/TSTM01-seed.sql
//
// the program whose settings name the tables (M11_TABLE, D11_TABLE,
// F11_TABLE.., H11_TABLE..), the module's window and data-module resources
// (each named after its class, installed beside the framework's as its
// library installs them), and the files that make the program's tables and
// settings, in the order the server applies them. A relative path is taken
// from the source folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/double/DoubleCD.h"
#include "framework/double/DoubleCF.h"
#include "framework/double/SimpleBodyCF.h"
#include "framework/root/ModuleForm.h"
#include "platform/data/DataSource.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "tests/framework/FormsTestSupport.h"
#include "tests/resources/ModuleNames.h"

namespace {

namespace fs = std::filesystem;
using plat::WideString;
using resourcenames::CheckModuleNames;
using resourcenames::ResourceModule;
using Faults = std::vector<std::string>;

// Two suites run the same check, CheckModuleNames. One takes the modules read from the
// declarations file, which must give no fault, and the other takes a small module held here as
// text, which each case alters before writing it out. In both, Install first fills a temporary
// resource folder, because the check creates the module's classes by name and they load from
// there. This folder is the root for relative paths in the declarations and also the one the check
// shortens paths against, so both calls must get the same value.
const fs::path kSourceDir = ERP_SOURCE_DIR;

// The folder and its activation are member initialisers, so they are ready before SetUp runs. A
// test still has to call Install before CheckModuleNames, since the folder starts without any
// resource in it.
class ModuleNamesTest : public formstest::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    UseLanguage("CHT");
  }

  // The folder a module library's resources lie in once installed: the
  // framework's and the module's own.
  void Install(const ResourceModule& module) {
    // Looks at the top level of the framework's folder and takes the .xml files. copy_file without
    // options throws when the target exists, so a module resource with the file name of a
    // framework resource stops the test here instead of replacing it.
    for (const auto& entry : fs::directory_iterator(fs::path(ERP_FORMS_RESOURCE_DIR)))
      if (entry.path().extension() == ".xml") fs::copy_file(entry.path(), folder / entry.path().filename());
    // A file that already lies in the installed folder is left alone, as copying it onto itself
    // would throw. The fixture module relies on this because its resources are written straight
    // there. The comparison is of the path text, so such paths have to be built from folder, as
    // FaultyModuleTest does.
    for (const fs::path& file : module.resources)
      if (file.parent_path() != folder) fs::copy_file(file, folder / file.filename());
  }

  // Built from the base class's tmp_, which exists before this class's members do. The name
  // "installed" is repeated as a literal where FaultyModuleTest writes its files, so the two must
  // change together.
  fs::path folder = [this] {
    fs::create_directories(tmp_.path() + "/installed");
    return fs::path(tmp_.path()) / "installed";
  }();
  // Must stay declared after folder, because members are initialised in the order of declaration
  // and this one reads it. It is also destroyed first, while the path and tmp_ are still there.
  plat::ScopedResourceFolder installed{plat::W(folder.string())};
};

// ---- The declared modules -------------------------------------------------------------

std::vector<ResourceModule> DeclaredModules() {
  // The list is wanted while GoogleTest registers the parameterised tests, when no test is running
  // that could report an exception. Returning an empty list lets the program start, and the test
  // below reads the same file again and fails with the exception's text.
  try {
    return resourcenames::ReadResourceModules(ERP_NAMES_MODULES_FILE, kSourceDir);
  } catch (const std::exception&) {
    return {};  // TheModuleDeclarationsAreRead says why
  }
}

// Guards the parameterised suite: with an unreadable or empty declarations file there would be no
// module to check, and that must not pass for success.
TEST(ModuleDeclarationTest, TheModuleDeclarationsAreRead) {
  std::vector<ResourceModule> modules;
  // The ASSERT forms end the test here, since the loop below would have nothing to look at.
  ASSERT_NO_THROW(modules = resourcenames::ReadResourceModules(ERP_NAMES_MODULES_FILE, kSourceDir));
  ASSERT_FALSE(modules.empty()) << "no module is declared in " << ERP_NAMES_MODULES_FILE;
  // Parsing accepts an empty schema list and paths that do not exist, as the next test shows, so a
  // real declaration is checked for both here. A stale path is then reported with its library
  // before the name check trips over it.
  for (const ResourceModule& m : modules) {
    EXPECT_FALSE(m.resources.empty()) << m.library;
    EXPECT_FALSE(m.schema.empty()) << m.library;
    for (const fs::path& file : m.resources) EXPECT_TRUE(fs::exists(file)) << m.library << ": " << file;
    for (const fs::path& file : m.schema) EXPECT_TRUE(fs::exists(file)) << m.library << ": " << file;
  }
}

// One text covers the accepted forms: an empty line is skipped, the blank after a comma is
// dropped, a relative path gets the source folder in front, an absolute one is kept, and an empty
// last part gives an empty schema list. So "modules/x/TfrmX.xml" becomes
// "/src/modules/x/TfrmX.xml" while "/elsewhere/TdmX.xml" stays as it is.
TEST(ModuleDeclarationTest, ALineNamesLibraryProgramResourcesAndSchemaFiles) {
  const std::vector<ResourceModule> modules = resourcenames::ParseResourceModules(
      "\n"
      "libx|PROGX|modules/x/TfrmX.xml, /elsewhere/TdmX.xml|modules/x/x-schema.sql,modules/x/x-seed.sql\n"
      "liby|PROGY|TfrmY.xml|\n",
      "/src");
  ASSERT_EQ(modules.size(), 2u);
  EXPECT_EQ(modules[0].library, "libx");
  EXPECT_EQ(modules[0].program, "PROGX");
  EXPECT_EQ(modules[0].resources, (std::vector<fs::path>{"/src/modules/x/TfrmX.xml", "/elsewhere/TdmX.xml"}));
  EXPECT_EQ(modules[0].schema, (std::vector<fs::path>{"/src/modules/x/x-schema.sql", "/src/modules/x/x-seed.sql"}));
  EXPECT_EQ(modules[1].resources, (std::vector<fs::path>{"/src/TfrmY.xml"}));
  EXPECT_TRUE(modules[1].schema.empty());

  // The three wrong forms are a line with three parts, one with five, and one with four parts
  // whose library is empty.
  for (const char* wrong : {"libx|PROGX|TfrmX.xml", "libx|PROGX|TfrmX.xml|x.sql|more", "|PROGX|TfrmX.xml|x.sql"}) {
    try {
      resourcenames::ParseResourceModules(std::string("\n") + wrong, "/src");
      ADD_FAILURE() << wrong;
    } catch (const std::runtime_error& e) {
      // rfind with position 0 can match at the start alone, so this tests for a prefix and leaves
      // the rest of the message free.
      EXPECT_EQ(std::string(e.what()).rfind("line 2 ", 0), 0u) << e.what();
    }
  }
}

// The parameter is a whole declared module, so each library gets a test of its own and a fault in
// one does not hide those of another.
class DeclaredModuleTest : public ModuleNamesTest, public testing::WithParamInterface<ResourceModule> {};

TEST_P(DeclaredModuleTest, EveryNameItsResourcesWireIsAFieldOfItsDataModuleAndAColumnOfItsTable) {
  Install(GetParam());
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print each
  // fault text.
  EXPECT_EQ(CheckModuleNames(GetParam(), kSourceDir), Faults{});
}

// The library becomes the test's name. GoogleTest accepts letters, digits and underscores there
// and wants each name once, so two declaration lines must not share a library.
INSTANTIATE_TEST_SUITE_P(Libraries, DeclaredModuleTest, testing::ValuesIn(DeclaredModules()),
                         [](const testing::TestParamInfo<ResourceModule>& info) { return info.param.library; });

// ---- A module with faults -----------------------------------------------------------------

// A header/body module of program TSTX01 with sub-detail rows under each
// line and under the header: header TSTXA, body TSTXB, the rows TSTXC
// nested in each line as "qryFoot", the rows TSTXH and TSTXI in the header
// as "qryHand" and "qryHand3".
class TdmNamesFixture : public TdmDouble {
 public:
  PLAT_DECLARE_CLASS(TdmNamesFixture)
  explicit TdmNamesFixture(plat::Component* AOwner) : TdmDouble(AOwner) {}
};
// The class name is what ties the code to the resource: it has to equal the class attribute of the
// DataModule element and the resource's file name.
PLAT_DEFINE_CLASS(TdmNamesFixture, TdmDouble);

// Its window, whose resource also gives the remembered field lists its
// set-up hands to the data module.
class TfrmNamesFixture : public TModuleForm<TfrmDouble, TdmNamesFixture> {
 public:
  PLAT_DECLARE_CLASS(TfrmNamesFixture)
  explicit TfrmNamesFixture(plat::Component* AOwner) : TModuleForm(AOwner) {}

  // Comma-separated field names. They are filled from the form resource through the properties
  // StaticClass publishes, and SetupWindow reads them, so a case can misspell a remembered field
  // by editing text alone.
  WideString rememberFields, bodyRememberFields;

 protected:
  void SetupWindow() override;
};

const plat::ClassInfo& TfrmNamesFixture::StaticClass() {
  using F = TfrmNamesFixture;
  // Registration happens once, on the first call, and later calls return the same reference. The
  // two property names must match those in kFixtureWindow, and each setter stores the resource's
  // text unchanged.
  static const plat::ClassInfo& info = plat::ClassBuilder<F>(u"TfrmNamesFixture", TfrmDouble::StaticClass())
                                           .Text(
                                               u"RememberFields", [](const F& f) { return f.rememberFields; },
                                               [](F& f, const WideString& v) { f.rememberFields = v; })
                                           .Text(
                                               u"BodyRememberFields", [](const F& f) { return f.bodyRememberFields; },
                                               [](F& f, const WideString& v) { f.bodyRememberFields = v; })
                                           .Register();
  return info;
}
// Nothing here constructs the window directly; it is created by its class name, so the class has
// to be registered. StaticClass is written by hand above because it adds properties.
PLAT_REGISTER_CLASS(TfrmNamesFixture);

// The header list goes to the data module and the body list to the window itself. The check looks
// at what is held after this step, which is why its faults say RememberField and BodyRememberField
// and not the names of the resource's properties.
void TfrmNamesFixture::SetupWindow() {
  dm()->SetRememberField(rememberFields);
  SetBodyRememberField(bodyRememberFields);
}

// The sub-detail window of the rows under a line: its grid shows the
// module's "dsFoot" once the module's window owns it.
class TfrmNamesFixtureFoot : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmNamesFixtureFoot)
  explicit TfrmNamesFixtureFoot(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

 protected:
  // The data source is given by name, so a wrong name compiles and shows up when the window is set
  // up. The case SubDetailGridBoundToNothing renames dsFoot to dsFeet in the data module and
  // expects the grid's view to be reported as bound to no data source.
  void BeforeSetupWindow() override { BindGridTo(u"dsFoot"); }
};
PLAT_DEFINE_CLASS(TfrmNamesFixtureFoot, TfrmSimpleBody);

// Every name right; the calculated and look-up fields have no column. The
// rows TSTXI in the header as "qryHand3" take their fields from the
// table's schema.
const char kFixtureModule[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<DataModule class="TdmNamesFixture" name="dmNamesFixture">
  <Component class="TWideStringField" name="cdsMainTX001">
    <Property name="FieldName">TX001</Property>
    <Property name="DataSet">cdsMain</Property>
  </Component>
  <Component class="TWideStringField" name="cdsMainTX002">
    <Property name="FieldName">TX002</Property>
    <Property name="DataSet">cdsMain</Property>
  </Component>
  <Component class="TWideStringField" name="cdsMainTX003">
    <Property name="FieldName">TX003</Property>
    <Property name="DataSet">cdsMain</Property>
  </Component>
  <Component class="TWideStringField" name="cdsMainTX004">
    <Property name="FieldName">TX004</Property>
    <Property name="DataSet">cdsMain</Property>
  </Component>
  <Component class="TWideStringField" name="cdsMainTXCALC">
    <Property name="FieldName">TXCALC</Property>
    <Property name="FieldKind">fkCalculated</Property>
    <Property name="DataSet">cdsMain</Property>
  </Component>
  <Component class="TWideStringField" name="cdsMainTXLOOK">
    <Property name="FieldName">TXLOOK</Property>
    <Property name="FieldKind">fkLookup</Property>
    <Property name="DataSet">cdsMain</Property>
  </Component>
  <Component class="TDataSetField" name="cdsMainqryHand">
    <Property name="FieldName">qryHand</Property>
    <Property name="DataSet">cdsMain</Property>
  </Component>
  <Component class="TClientDataSet" name="cdsHand">
    <Property name="DataSetField">cdsMainqryHand</Property>
  </Component>
  <Component class="TWideStringField" name="cdsHandTH004">
    <Property name="FieldName">TH004</Property>
    <Property name="DataSet">cdsHand</Property>
  </Component>
  <Component class="TDataSetField" name="cdsMainqryBody">
    <Property name="FieldName">qryBody</Property>
    <Property name="DataSet">cdsMain</Property>
  </Component>
  <Inherited name="cdsBody1">
    <Property name="DataSetField">cdsMainqryBody</Property>
  </Inherited>
  <Component class="TWideStringField" name="cdsBody1TY001">
    <Property name="FieldName">TY001</Property>
    <Property name="DataSet">cdsBody1</Property>
  </Component>
  <Component class="TWideStringField" name="cdsBody1TY002">
    <Property name="FieldName">TY002</Property>
    <Property name="DataSet">cdsBody1</Property>
  </Component>
  <Component class="TWideStringField" name="cdsBody1TY003">
    <Property name="FieldName">TY003</Property>
    <Property name="DataSet">cdsBody1</Property>
  </Component>
  <Component class="TWideStringField" name="cdsBody1TY004">
    <Property name="FieldName">TY004</Property>
    <Property name="DataSet">cdsBody1</Property>
  </Component>
  <Component class="TDataSetField" name="cdsBody1qryFoot">
    <Property name="FieldName">qryFoot</Property>
    <Property name="DataSet">cdsBody1</Property>
  </Component>
  <Component class="TClientDataSet" name="cdsFoot">
    <Property name="DataSetField">cdsBody1qryFoot</Property>
  </Component>
  <Component class="TDataSource" name="dsFoot">
    <Property name="DataSet">cdsFoot</Property>
  </Component>
  <Component class="TWideStringField" name="cdsFootTZ004">
    <Property name="FieldName">TZ004</Property>
    <Property name="DataSet">cdsFoot</Property>
  </Component>
  <Component class="TFloatField" name="cdsFootTZ005">
    <Property name="FieldName">TZ005</Property>
    <Property name="DataSet">cdsFoot</Property>
  </Component>
  <Component class="TDataSetField" name="cdsMainqryHand3" FieldName="qryHand3" DataSet="cdsMain"/>
  <Component class="TClientDataSet" name="cdsHand2" DataSetField="cdsMainqryHand3" SchemaTable="TSTXI">
    <Field name="TI004" DisplayLabel="備註"/>
  </Component>
  <Component class="TDataSource" name="dsHand2" DataSet="cdsHand2"/>
</DataModule>
)";

// Holds one example of each kind of name a window wires: required fields as dataset:field,field
// groups parted by semicolons, both remembered lists, edits that name their data source, and a
// grid column that takes its dataset from the view it sits in. The same field may occur in several
// places, as TY004 does, so an edit has to include enough of the surrounding text to pick one.
const char kFixtureWindow[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Form class="TfrmNamesFixture" name="frmNamesFixture">
  <Property name="RequiredFields">cdsMain:TX001,TX002;cdsBody1:TY004</Property>
  <Property name="RememberFields">TX001,TX003</Property>
  <Property name="BodyRememberFields">TY004</Property>
  <Inherited name="tbsHead1">
    <Component class="TcxDBTextEdit" name="edTX003">
      <Property name="DataSource">dmNamesFixture.dsMain</Property>
      <Property name="DataField">TX003</Property>
    </Component>
    <Component class="TcxDBTextEdit" name="edTI004">
      <Property name="DataSource">dmNamesFixture.dsHand2</Property>
      <Property name="DataField">TI004</Property>
    </Component>
  </Inherited>
  <Inherited name="gdBody1DBBTV">
    <Component class="TcxGridDBBandedColumn" name="gdBody1DBBTVTY004">
      <Property name="DataBinding.FieldName">TY004</Property>
    </Component>
  </Inherited>
</Form>
)";

// No data source is named here. The column TZ005 reaches cdsFoot through the binding made in
// BeforeSetupWindow, so this text and that call have to agree.
const char kFixtureFootWindow[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Form class="TfrmNamesFixtureFoot" name="frmNamesFixtureFoot">
  <Inherited name="DBGridDBBTV">
    <Component class="TcxGridDBBandedColumn" name="DBGridDBBTVTZ005">
      <Property name="DataBinding.FieldName">TZ005</Property>
      <Property name="Position.BandIndex">1</Property>
    </Component>
  </Inherited>
</Form>
)";

// The settings link nested fields to tables: qryFoot is read from F11_TABLE, qryHand from
// H11_TABLE and qryHand3 from H13_TABLE. H12_TABLE is left out on purpose of the cases: renaming
// qryHand to qryHand2 must then report a missing setting. Columns such as COMPANY and TZ001 have
// no declared field, and EveryNameRight still expects no fault, so the check runs from field to
// column and not back.
const char kFixtureSchema[] = R"(
CREATE TABLE TSTXA (
  COMPANY NVARCHAR(20), FLAG INTEGER DEFAULT 0,
  TX001 NVARCHAR(4) NOT NULL, TX002 NVARCHAR(11) NOT NULL, TX003 NVARCHAR(8), TX004 NVARCHAR(10),
  PRIMARY KEY (TX001, TX002));
CREATE TABLE TSTXB (
  COMPANY NVARCHAR(20), FLAG INTEGER DEFAULT 0,
  TY001 NVARCHAR(4) NOT NULL, TY002 NVARCHAR(11) NOT NULL, TY003 NVARCHAR(4) NOT NULL, TY004 NVARCHAR(20),
  PRIMARY KEY (TY001, TY002, TY003));
CREATE TABLE TSTXC (
  COMPANY NVARCHAR(20), FLAG INTEGER DEFAULT 0,
  TZ001 NVARCHAR(4) NOT NULL, TZ002 NVARCHAR(11) NOT NULL, TZ003 NVARCHAR(4) NOT NULL, TZ004 NVARCHAR(20) NOT NULL,
  TZ005 NUMERIC(16,3) DEFAULT 0,
  PRIMARY KEY (TZ001, TZ002, TZ003, TZ004));
CREATE TABLE TSTXH (
  COMPANY NVARCHAR(20), FLAG INTEGER DEFAULT 0,
  TH001 NVARCHAR(4) NOT NULL, TH002 NVARCHAR(11) NOT NULL, TH003 NVARCHAR(4) NOT NULL, TH004 NVARCHAR(20),
  PRIMARY KEY (TH001, TH002, TH003));
CREATE TABLE TSTXI (
  COMPANY NVARCHAR(20), FLAG INTEGER DEFAULT 0,
  TI001 NVARCHAR(4) NOT NULL, TI002 NVARCHAR(11) NOT NULL, TI003 NVARCHAR(4) NOT NULL, TI004 NVARCHAR(40),
  PRIMARY KEY (TI001, TI002, TI003));
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('TSTX01', 'M11_TABLE', 'TSTXA'),
  ('TSTX01', 'D11_TABLE', 'TSTXB'),
  ('TSTX01', 'F11_TABLE', 'TSTXC'),
  ('TSTX01', 'H11_TABLE', 'TSTXH'),
  ('TSTX01', 'H13_TABLE', 'TSTXI');
)";

// One change to one file of the module.
struct Edit {
  // The file is a key of the map FaultyModuleTest builds, and from must occur exactly once in that
  // file's text at the time the edit is applied.
  std::string file, from, to;
};

// A fault, without the folder the resource lies in.
struct Expected {
  // The text starts at the component's name; the test puts the resource's full path and a colon
  // before it.
  std::string file, text;
};

// Edits are applied in their order, each to the text the earlier ones left. The faults must be
// listed in the order the check returns them, and an empty list means the module has to pass.
struct FaultCase {
  std::string name;
  std::vector<Edit> edits;
  std::vector<Expected> faults;
};

// The first case changes nothing and so proves the base module right; without it, a fault in the
// others could come from the fixture itself. One edit can give several faults: with SchemaTable
// changed from TSTXI to TSTXH, the Field setting TI004 has no column, the table differs from
// H13_TABLE, and edTI004 loses its field. A table that is missing altogether gives a single fault
// for its dataset, not one for each field.
const FaultCase kFaultCases[] = {
    {"EveryNameRight", {}, {}},
    // Windows against their data module.
    {"MisspeltDataField",
     {{"TfrmNamesFixture.xml", "DataField\">TX003<", "DataField\">TX030<"}},
     {{"TfrmNamesFixture.xml", "edTX003: DataField TX030 is no field of dmNamesFixture.cdsMain"}}},
    {"MisspeltBodyGridColumn",
     {{"TfrmNamesFixture.xml", "FieldName\">TY004<", "FieldName\">TY040<"}},
     {{"TfrmNamesFixture.xml",
       "gdBody1DBBTVTY004: DataBinding.FieldName TY040 is no field of dmNamesFixture.cdsBody1"}}},
    {"MisspeltSubDetailGridColumn",
     {{"TfrmNamesFixtureFoot.xml", "FieldName\">TZ005<", "FieldName\">TZ050<"}},
     {{"TfrmNamesFixtureFoot.xml",
       "DBGridDBBTVTZ005: DataBinding.FieldName TZ050 is no field of dmNamesFixture.cdsFoot"}}},
    {"SubDetailGridBoundToNothing",
     {{"TdmNamesFixture.xml", "name=\"dsFoot\"", "name=\"dsFeet\""}},
     {{"TfrmNamesFixtureFoot.xml",
       "DBGridDBBTVTZ005: DataBinding.FieldName TZ005: view DBGridDBBTV binds to no data source"}}},
    {"RequiredFieldThatDoesNotExist",
     {{"TfrmNamesFixture.xml", "cdsBody1:TY004", "cdsBody1:TY009"}},
     {{"TfrmNamesFixture.xml", "frmNamesFixture: RequiredFields TY009 is no field of dmNamesFixture.cdsBody1"}}},
    {"RequiredDataSetThatDoesNotExist",
     {{"TfrmNamesFixture.xml", "cdsBody1:TY004", "cdsBody2:TY004"}},
     {{"TfrmNamesFixture.xml", "frmNamesFixture: RequiredFields cdsBody2 is no dataset of dmNamesFixture"}}},
    {"RememberedFieldThatDoesNotExist",
     {{"TfrmNamesFixture.xml", ">TX001,TX003<", ">TX001,TX033<"}},
     {{"TfrmNamesFixture.xml", "frmNamesFixture: RememberField TX033 is no field of dmNamesFixture.cdsMain"}}},
    {"RememberedBodyFieldThatDoesNotExist",
     {{"TfrmNamesFixture.xml", "BodyRememberFields\">TY004<", "BodyRememberFields\">TY044<"}},
     {{"TfrmNamesFixture.xml", "frmNamesFixture: BodyRememberField TY044 is no field of dmNamesFixture.cdsBody1"}}},
    // Data-module fields against the program's tables.
    {"HeaderFieldWithNoColumn",
     {{"TdmNamesFixture.xml", ">TX004<", ">TX044<"}},
     {{"TdmNamesFixture.xml", "cdsMainTX004: TX044 is no column of TSTXA (M11_TABLE of TSTX01)"}}},
    {"BodyFieldWithNoColumn",
     {{"TdmNamesFixture.xml", ">TY002<", ">TY020<"}},
     {{"TdmNamesFixture.xml", "cdsBody1TY002: TY020 is no column of TSTXB (D11_TABLE of TSTX01)"}}},
    {"SubDetailFieldWithNoColumn",
     {{"TdmNamesFixture.xml", ">TZ004<", ">TZ044<"}},
     {{"TdmNamesFixture.xml", "cdsFootTZ004: TZ044 is no column of TSTXC (F11_TABLE of TSTX01)"}}},
    {"HeaderSubDetailFieldWithNoColumn",
     {{"TdmNamesFixture.xml", ">TH004<", ">TH044<"}},
     {{"TdmNamesFixture.xml", "cdsHandTH004: TH044 is no column of TSTXH (H11_TABLE of TSTX01)"}}},
    {"CalculatedFieldTurnedIntoAStoredOne",
     {{"TdmNamesFixture.xml", ">fkCalculated<", ">fkData<"}},
     {{"TdmNamesFixture.xml", "cdsMainTXCALC: TXCALC is no column of TSTXA (M11_TABLE of TSTX01)"}}},
    {"SubDetailTableTheProgramDoesNotName",
     {{"names-fixture.sql", "'F11_TABLE'", "'F12_TABLE'"}},
     {{"TdmNamesFixture.xml", "cdsFoot: program TSTX01 names no F11_TABLE"}}},
    {"SubDetailTableMissingFromTheSchema",
     {{"names-fixture.sql", "'F11_TABLE', 'TSTXC'", "'F11_TABLE', 'TSTXD'"}},
     {{"TdmNamesFixture.xml", "cdsFoot: table TSTXD (F11_TABLE of TSTX01) is in none of the module's schema files"}}},
    {"SecondHeaderSubDetailTheProgramDoesNotName",
     {{"TdmNamesFixture.xml", ">qryHand<", ">qryHand2<"}},
     {{"TdmNamesFixture.xml", "cdsHand: program TSTX01 names no H12_TABLE"}}},
    {"NestedFieldNoTableFills",
     {{"TdmNamesFixture.xml", ">qryFoot<", ">qryFeet<"}},
     {{"TdmNamesFixture.xml", "cdsFoot: nested field qryFeet holds no table the program reads"}}},
    // Fields from the table's schema: the settings of single fields against
    // the table, the table against the schema files and the program, the
    // window against the fields the schema makes.
    {"MisspeltSchemaFieldSetting",
     {{"TdmNamesFixture.xml", "<Field name=\"TI004\"", "<Field name=\"TI040\""}},
     {{"TdmNamesFixture.xml", "cdsHand2: <Field> TI040 is no column of table TSTXI"}}},
    {"SchemaTableMissingFromTheSchema",
     {{"TdmNamesFixture.xml", "SchemaTable=\"TSTXI\"", "SchemaTable=\"TSTXJ\""}},
     {{"TdmNamesFixture.xml", "cdsHand2: SchemaTable TSTXJ is in none of the module's schema files"}}},
    {"SchemaTableOtherThanTheProgramReads",
     {{"TdmNamesFixture.xml", "SchemaTable=\"TSTXI\"", "SchemaTable=\"TSTXH\""}},
     {{"TdmNamesFixture.xml", "cdsHand2: <Field> TI004 is no column of table TSTXH"},
      {"TdmNamesFixture.xml", "cdsHand2: SchemaTable TSTXH is not TSTXI (H13_TABLE of TSTX01)"},
      {"TfrmNamesFixture.xml", "edTI004: DataField TI004 is no field of dmNamesFixture.cdsHand2"}}},
    {"MisspeltDataFieldOfASchemaField",
     {{"TfrmNamesFixture.xml", "DataField\">TI004<", "DataField\">TI044<"}},
     {{"TfrmNamesFixture.xml", "edTI004: DataField TI044 is no field of dmNamesFixture.cdsHand2"}}},
    // Every fault at once, the data module's first.
    {"SeveralFaults",
     {{"TfrmNamesFixture.xml", "DataField\">TX003<", "DataField\">TX030<"},
      {"TdmNamesFixture.xml", ">TY002<", ">TY020<"}},
     {{"TdmNamesFixture.xml", "cdsBody1TY002: TY020 is no column of TSTXB (D11_TABLE of TSTX01)"},
      {"TfrmNamesFixture.xml", "edTX003: DataField TX030 is no field of dmNamesFixture.cdsMain"}}},
};

// Each case is a full module built afresh from the constants above, so no edit carries over into
// another case.
class FaultyModuleTest : public ModuleNamesTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultyModuleTest, EachFaultNamesItsResourceComponentAndName) {
  // The keys serve as file names in the installed folder and as the names used by Edit and
  // Expected.
  std::map<std::string, std::string> files = {{"TdmNamesFixture.xml", kFixtureModule},
                                              {"TfrmNamesFixture.xml", kFixtureWindow},
                                              {"TfrmNamesFixtureFoot.xml", kFixtureFootWindow},
                                              {"names-fixture.sql", kFixtureSchema}};
  for (const Edit& e : GetParam().edits) {
    // at() throws for a file name the map does not hold, so a mistyped case fails instead of
    // adding an empty file.
    std::string& text = files.at(e.file);
    const std::size_t at = text.find(e.from);
    ASSERT_NE(at, std::string::npos) << e.file << " holds no " << e.from;
    // A second match would make it unclear which place was changed. TX003, for example, stands
    // both in an edit's DataField and in RememberFields, so the case searches for the text with
    // DataField in front of it.
    ASSERT_EQ(text.find(e.from, at + 1), std::string::npos) << e.file << " holds " << e.from << " twice";
    text.replace(at, e.from.size(), e.to);
  }
  // The files must be on disk before the check runs, the schema among them. They go where folder
  // points, so Install finds the resources in place and adds the framework's beside them.
  for (const auto& [name, text] : files) tmp_.WriteFile("installed/" + name, text);
  // The windows stand on both sides of the data module in this list, yet SeveralFaults expects the
  // data module's fault first. The order of the faults therefore does not follow the order of the
  // resources.
  const ResourceModule module{
      "namesfixture",
      "TSTX01",
      {folder / "TfrmNamesFixture.xml", folder / "TdmNamesFixture.xml", folder / "TfrmNamesFixtureFoot.xml"},
      {folder / "names-fixture.sql"}};
  Install(module);

  Faults expected;
  // The check shortens paths that lie in the source folder. The temporary folder is expected to
  // lie outside it, so the full path is put in front of each text.
  for (const Expected& f : GetParam().faults) expected.push_back((folder / f.file).string() + ": " + f.text);
  // The whole lists are compared, so an extra fault, a missing one or a different order fails the
  // case.
  EXPECT_EQ(CheckModuleNames(module, kSourceDir), expected);
}

// The case's name becomes the test's name, so a new case needs one not used before, made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FaultyModuleTest, testing::ValuesIn(kFaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
