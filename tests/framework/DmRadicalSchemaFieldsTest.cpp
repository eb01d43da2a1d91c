// A data module whose dataset takes its fields from its table's schema
// (SchemaTable): at the connection, against the SQLite application server,
// it gets a field of every column its resource does not declare, of the
// column's type, size and precision, with what its resource says of single
// fields (<Field>); a declared field stays the object it was; a setting
// that names no column, or a table the server does not have, stops the
// connection with the module, the dataset and the name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/object/Resources.h"
#include "tests/framework/DmRadicalTest.h"
#include "tests/framework/ServerTestSupport.h"

using namespace formstest;
using plat::data::ClientDataSet;
using plat::data::Field;

namespace {

// Program TSTSF1 on table TSTSF: a column of every kind of declared type.
constexpr char16_t kSchemaProgram[] =
    u"CREATE TABLE TSTSF (COMPANY NVARCHAR(20), FLAG INTEGER DEFAULT 0, SF001 NVARCHAR(6) NOT NULL, "
    u"SF002 NUMERIC(16,2) DEFAULT 0, SF003 NUMERIC(9), SF004 FLOAT, SF005 BIGINT, SF006 DATETIME, SF007 NTEXT, "
    u"SF008 VARCHAR, SF009 BIT, SF010 NUMERIC(12,4), PRIMARY KEY (SF001));"
    u"INSERT INTO SRV_PROGRAM (PROGRAM_ID, CAPTION_CHT, CAPTION_CHS, CAPTION_ENG, VOUCHER) VALUES "
    u"('TSTSF1', '欄位', '栏位', 'Fields', '');"
    u"INSERT INTO SRV_USER_PROGRAM (USER_ID, PROGRAM_ID, POWER_DATA) VALUES "
    u"('DEMO', 'TSTSF1', 'TSTSF1,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');"
    u"INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES "
    u"('TSTSF1', 'M11_TABLE', 'TSTSF'), ('TSTSF1', 'M11_KEY', 'SF001');"
    u"INSERT INTO TSTSF (COMPANY, FLAG, SF001, SF002, SF008) VALUES ('DEMO', 1, 'A01', 1234.5, 'first');";

// The module declares the key (with a label of its own) and a calculated
// field; the amount and the count differ from the schema.
constexpr char16_t kModule[] =
    uR"(<?xml version="1.0" encoding="UTF-8"?>
<DataModule class="TdmRadical" name="dmSchema">
  <Component class="TClientDataSet" name="cdsMain" SchemaTable="TSTSF">
    <Field name="SF002" DisplayLabel="金額" ReadOnly="True"/>
    <Field name="SF003" DisplayFormat="0" Visible="False"/>
  </Component>
  <Component class="TWideStringField" name="cdsMainSF001" FieldName="SF001" DisplayLabel="代號" Size="6"
             DataSet="cdsMain"/>
  <Component class="TWideStringField" name="cdsMainNOTE" FieldName="NOTE" FieldKind="fkCalculated" Size="10"
             DataSet="cdsMain"/>
</DataModule>
)";

// A root data module that opens its main dataset from the server, as the
// base data module does.
class TdmSchemaFields : public TdmRadical {
 public:
  using TdmRadical::TdmRadical;
  bool OpenMainDataSet() override {
    auto* main = dynamic_cast<ClientDataSet*>(FindComponent(u"cdsMain"));
    main->SetRemoteServer(MIDAS);
    main->SetProviderName(u"pvdMain");
    main->DataRequest(plat::VarArrayOf({Variant(u"All"), Variant(u"")}));
    main->Open();
    return main->Active();
  }
};

class DmRadicalSchemaFieldsTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    WriteIni("[Server Information]\n" + TakeRoad(ServerRoad::InProcess));
    db->ExecuteScript(kSchemaProgram);
    form = plat::Create<FakeRadicalForm>();
    form->programID = u"TSTSF1";
    brokers = runtimetest::AttachLoginContext(*form);
    brokers->SetUserID(u"DEMO");
    brokers->SetCompanyID(u"DEMO");
    brokers->SetDataBase(u"DEMODB");
    brokers->SetProgramID(u"TSTSF1");
    brokers->SetWorkManager(shellTask->Object());
    ASSERT_TRUE(brokers->StartComponent());
  }

  void TearDown() override {
    if (form) form->Free();
    ServerTest::TearDown();
  }

  // The module of the resource text, with one change made to it.
  void MakeModule(const std::u16string& from = u"", const std::u16string& to = u"") {
    std::u16string text = kModule;
    if (!from.empty()) {
      const std::size_t at = text.find(from);
      ASSERT_NE(at, std::u16string::npos);
      text.replace(at, from.size(), to);
    }
    dm = plat::Create<TdmSchemaFields>(form);
    plat::LoadResourceText(*dm, text, u"TdmSchema.xml");
    dm->Brain = brokers;
    main = dynamic_cast<ClientDataSet*>(dm->FindComponent(u"cdsMain"));
  }

  Field* Named(plat::WideView component) { return dynamic_cast<Field*>(dm->FindComponent(component)); }

  plat::ScopedLocale locale{plat::LocaleSettings{}};
  FakeRadicalForm* form = nullptr;
  TBrokers* brokers = nullptr;
  TdmSchemaFields* dm = nullptr;
  ClientDataSet* main = nullptr;
};

TEST_F(DmRadicalSchemaFieldsTest, EachColumnBecomesAFieldOfItsTypeSizeAndPrecision) {
  MakeModule();
  ASSERT_TRUE(dm->ConnectToServer());
  struct Case {
    const char16_t* component;  // named after the dataset and the column
    const char16_t* cls;
    int size;
    int precision;
    const char16_t* displayFormat;
  };
  const Case cases[] = {
      {u"cdsMainCOMPANY", u"TWideStringField", 20, 15, u""},
      {u"cdsMainFLAG", u"TIntegerField", 0, 15, u""},
      {u"cdsMainSF002", u"TFloatField", 0, 16, u"#,##0.00"},
      {u"cdsMainSF003", u"TFloatField", 0, 9, u"0"},  // the module's format
      {u"cdsMainSF004", u"TFloatField", 0, 15, u""},  // a float names no digits
      {u"cdsMainSF005", u"TLargeintField", 0, 15, u""},
      {u"cdsMainSF006", u"TDateTimeField", 0, 15, u""},
      {u"cdsMainSF007", u"TWideMemoField", 0, 15, u""},
      {u"cdsMainSF008", u"TWideStringField", 255, 15, u""},
      {u"cdsMainSF009", u"TBooleanField", 0, 15, u""},
      {u"cdsMainSF010", u"TFloatField", 0, 12, u"#,##0.0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.component));
    Field* f = Named(c.component);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->DataSet(), main);
    EXPECT_EQ(f->Owner(), dm);
    EXPECT_EQ(f->ClassName(), c.cls);
    EXPECT_EQ(f->FieldKind(), plat::data::fkData);
    EXPECT_EQ(f->Size(), c.size);
    EXPECT_EQ(f->Precision(), c.precision);
    EXPECT_EQ(f->DisplayFormat(), c.displayFormat);
  }

  // The table's columns in its order, the module's calculated field after
  // them; the rows come with every column.
  std::vector<WideString> names;
  for (Field* f : main->Fields()) names.push_back(f->FieldName());
  EXPECT_EQ(names, (std::vector<WideString>{u"COMPANY", u"FLAG", u"SF001", u"SF002", u"SF003", u"SF004", u"SF005",
                                            u"SF006", u"SF007", u"SF008", u"SF009", u"SF010", u"NOTE"}));
  ASSERT_TRUE(main->Active());
  EXPECT_EQ(main->FieldByName(u"SF001")->AsString(), u"A01");
  EXPECT_EQ(main->FieldByName(u"SF002")->DisplayText(), u"1,234.50");
  EXPECT_EQ(main->FieldByName(u"SF008")->AsString(), u"first");
}

TEST_F(DmRadicalSchemaFieldsTest, TheResourceSettingsApplyAndADeclaredFieldStaysTheSameObject) {
  MakeModule();
  Field* key = Named(u"cdsMainSF001");
  Field* note = Named(u"cdsMainNOTE");
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(Named(u"cdsMainSF002"), nullptr);  // nothing before the connection
  ASSERT_TRUE(dm->ConnectToServer());

  EXPECT_EQ(main->FindField(u"SF001"), key);
  EXPECT_EQ(key->DisplayLabel(), u"代號");
  EXPECT_EQ(main->FindField(u"NOTE"), note);
  EXPECT_EQ(note->FieldKind(), plat::data::fkCalculated);

  Field* amount = main->FindField(u"SF002");
  EXPECT_EQ(amount->DisplayLabel(), u"金額");
  EXPECT_TRUE(amount->ReadOnly());
  Field* count = main->FindField(u"SF003");
  EXPECT_FALSE(count->Visible());
  EXPECT_FALSE(count->ReadOnly());
  // A column the resource says nothing of keeps what the schema gives.
  Field* text = main->FindField(u"SF008");
  EXPECT_EQ(text->DisplayLabel(), u"SF008");
  EXPECT_TRUE(text->Visible());
  EXPECT_FALSE(text->ReadOnly());
}

TEST_F(DmRadicalSchemaFieldsTest, AFaultStopsTheConnectionNamingTheModuleTheDataSetAndTheName) {
  struct Case {
    const char16_t* from;
    const char16_t* to;
    const char* message;
  };
  const Case cases[] = {
      {u"<Field name=\"SF002\"", u"<Field name=\"SF020\"",
       "dmSchema.cdsMain: <Field> SF020 is no column of table TSTSF"},
      {u"SchemaTable=\"TSTSF\"", u"SchemaTable=\"TSTSX\"", "dmSchema.cdsMain: table TSTSX: Table TSTSX does not exist"},
      {u"DisplayFormat=\"0\"", u"DisplayFormat=\"0\" Precision=\"x\"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.to));
    MakeModule(c.from, c.to);
    const std::string text = plat::U8(coretest::ExceptionText([&] { dm->ConnectToServer(); }));
    if (c.message)
      EXPECT_EQ(text, c.message);
    else
      EXPECT_EQ(text.rfind("dmSchema.cdsMain: <Field> SF003: ", 0), 0u) << text;
    EXPECT_FALSE(main->Active());
    dm->Free();
  }
}

}  // namespace
