// Datasets, fields and data sources as components: created by class name,
// configured by property name, as window resources do.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/object/ClassInfo.h"
#include "tests/platform/data/DataTestSupport.h"

namespace datatest {
namespace {

// Drives datasets, fields and data sources through the component system: creating them by class
// name, setting them by property name, and freeing them in varying order. The early tests check
// the class registry and the conversion of property values; the next covers settings that a
// dataset holds for fields it has yet to make. The last two follow the chain from dataset through
// data source to data links, where freeing one end must clear the pointers at the other, and where
// links may come and go during a notice. New components are given root_ as owner.
class DataComponents : public DataFixture {};

TEST_F(DataComponents, EveryClassTheSystemNamesCanBeCreatedByName) {
  struct Case {
    const char16_t* name;
    FieldType type;  // ftUnknown for non-fields
    const char16_t* parent;
  };
  std::vector<Case> cases = {
      {u"TClientDataSet", ftUnknown, u"TDataSet"},
      {u"TDataSource", ftUnknown, u"TComponent"},
      {u"TStringField", ftString, u"TField"},
      {u"TWideStringField", ftWideString, u"TStringField"},
      {u"TIntegerField", ftInteger, u"TNumericField"},
      {u"TSmallintField", ftSmallint, u"TIntegerField"},
      {u"TWordField", ftWord, u"TIntegerField"},
      {u"TFloatField", ftFloat, u"TNumericField"},
      {u"TCurrencyField", ftCurrency, u"TFloatField"},
      {u"TBCDField", ftBCD, u"TNumericField"},
      {u"TDateField", ftDate, u"TDateTimeField"},
      {u"TTimeField", ftTime, u"TDateTimeField"},
      {u"TDateTimeField", ftDateTime, u"TField"},
      {u"TBooleanField", ftBoolean, u"TField"},
      {u"TBlobField", ftBlob, u"TField"},
      {u"TMemoField", ftMemo, u"TBlobField"},
      {u"TDataSetField", ftDataSet, u"TObjectField"},
      {u"TLargeintField", ftLargeint, u"TNumericField"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(S(WideString(c.name)));
    plat::Component* comp = plat::CreateComponent(c.name, root_);
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->ClassName(), c.name);
    EXPECT_TRUE(comp->InheritsFrom(c.parent));
    // The dataset and the data source have no field type, so the field checks are left out for
    // them.
    if (c.type != ftUnknown) {
      auto* f = dynamic_cast<Field*>(comp);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->DataType(), c.type);
      EXPECT_TRUE(comp->InheritsFrom(u"TField"));
      // Checks the way back as well: the field type must lead to the same class name that created
      // the field, so ftWord gives TWordField and not its parent TIntegerField.
      EXPECT_EQ(WideString(DefaultFieldClassName(c.type)), c.name);
    }
  }
  // TField itself only stands in the chain.
  EXPECT_THROW(plat::CreateComponent(u"TField", root_), Exception);
}

TEST_F(DataComponents, PropertiesAndEventsByName) {
  auto* cds = static_cast<ClientDataSet*>(plat::CreateComponent(u"TClientDataSet", root_));
  cds->SetName(u"cdsMain");
  plat::SetPropertyByName(*cds, u"ProviderName", u"pvdMain");
  plat::SetPropertyByName(*cds, u"PacketRecords", 39);
  plat::SetPropertyByName(*cds, u"FetchOnDemand", false);
  plat::SetPropertyByName(*cds, u"IndexFieldNames", u"TC001;TC002");
  EXPECT_EQ(cds->ProviderName(), u"pvdMain");
  EXPECT_EQ(cds->PacketRecords(), 39);
  EXPECT_FALSE(cds->FetchOnDemand());
  // Reading Active by name gives a Boolean variant, and setting the properties above must not have
  // opened the dataset.
  EXPECT_EQ(plat::GetPropertyByName(*cds, u"Active"), Variant(false));

  auto* f = static_cast<Field*>(plat::CreateComponent(u"TWideStringField", root_));
  f->SetName(u"cdsMainTC001");
  plat::SetPropertyByName(*f, u"FieldName", u"TC001");
  plat::SetPropertyByName(*f, u"Size", 4);
  plat::SetPropertyByName(*f, u"DisplayLabel", u"單別");
  // A set property takes its members as one comma-separated text of names.
  plat::SetPropertyByName(*f, u"ProviderFlags", u"pfInUpdate,pfInWhere,pfInKey");
  plat::SetPropertyByName(*f, u"Visible", false);
  // A reference to another component goes through SetObjectProperty, not through the variant call
  // used for plain values. Setting it also enters the field in the dataset's list, which the
  // FieldByName check below depends on.
  plat::SetObjectProperty(*f, u"DataSet", cds);
  EXPECT_EQ(f->DataSet(), cds);
  EXPECT_EQ(f->Size(), 4);
  EXPECT_EQ(f->DisplayLabel(), u"單別");
  EXPECT_TRUE(f->ProviderFlags().Contains(pfInKey));
  EXPECT_FALSE(f->Visible());
  // Field names are matched without regard to case, so tc001 finds TC001.
  EXPECT_EQ(cds->FieldByName(u"tc001"), f);

  auto* num = static_cast<Field*>(plat::CreateComponent(u"TFloatField", root_));
  plat::SetPropertyByName(*num, u"DisplayFormat", u"#,##0.00");
  plat::SetPropertyByName(*num, u"FieldKind", u"fkInternalCalc");
  EXPECT_EQ(num->DisplayFormat(), u"#,##0.00");
  EXPECT_EQ(num->FieldKind(), fkInternalCalc);

  auto* ds = static_cast<DataSource*>(plat::CreateComponent(u"TDataSource", root_));
  plat::SetObjectProperty(*ds, u"DataSet", cds);
  EXPECT_EQ(ds->DataSet(), cds);
  // These loops look up each event's kind and bind no handler; a name that is not published as a
  // method property would fail here.
  for (const char16_t* event : {u"BeforeOpen", u"AfterScroll", u"OnNewRecord", u"OnCalcFields", u"OnFilterRecord",
                                u"OnPostError", u"OnReconcileError", u"BeforeApplyUpdates", u"AfterGetRecords"})
    EXPECT_EQ(plat::GetPropInfo(*cds, event).kind, plat::PropKind::Method) << S(WideString(event));
  for (const char16_t* event : {u"OnChange", u"OnValidate", u"OnGetText", u"OnSetText"})
    EXPECT_EQ(plat::GetPropInfo(*f, event).kind, plat::PropKind::Method) << S(WideString(event));
  for (const char16_t* event : {u"OnStateChange", u"OnDataChange", u"OnUpdateData"})
    EXPECT_EQ(plat::GetPropInfo(*ds, event).kind, plat::PropKind::Method) << S(WideString(event));
}

TEST_F(DataComponents, ADataSetKeepsTheSettingsOfFieldsItMakesLaterAndRefusesWhatNoFieldTakes) {
  auto* cds = static_cast<ClientDataSet*>(plat::CreateComponent(u"TClientDataSet", root_));
  plat::SetPropertyByName(*cds, u"SchemaTable", u" TSTTP ");
  EXPECT_EQ(cds->SchemaTable(), u"TSTTP");
  // A property of any field class counts: the class comes with the schema.
  cds->AddFieldSettings({u"TP006", {{u"DisplayFormat", u"#,##0.00"}, {u"ReadOnly", u"True"}}});
  // The spaces around the field name are trimmed before it is stored, as the check on the second
  // entry shows.
  cds->AddFieldSettings({u" TP009 ", {{u"DisplayValues", u"Y;N"}}});
  ASSERT_EQ(cds->FieldSettingsList().size(), 2u);
  EXPECT_EQ(cds->FieldSettingsList()[1].field, u"TP009");
  EXPECT_EQ(cds->FieldSettingsList()[0].properties[1].first, u"ReadOnly");

  struct Case {
    plat::FieldSettings settings;
    const char16_t* message;
  };
  // In the first case tp006 and readonly match the TP006 and ReadOnly stored above in spite of
  // their case, while the message repeats the caller's spelling.
  const Case cases[] = {
      {{u"tp006", {{u"readonly", u"False"}}}, u"Property readonly of field tp006 is set twice"},
      {{u"TP001", {{u"DisplayLable", u"x"}}}, u"Property DisplayLable of field TP001 does not exist"},
      {{u"TP001", {{u"FieldName", u"TP002"}}}, u"Property FieldName of field TP001 comes from the schema"},
      {{u"TP001", {{u"DataSet", u"cdsBody1"}}}, u"Property DataSet of field TP001 comes from the schema"},
  };
  for (const Case& c : cases) {
    try {
      cds->AddFieldSettings(c.settings);
      // ADD_FAILURE records the failure and goes on, so the remaining cases still run; FAIL would
      // leave the test here.
      ADD_FAILURE() << S(c.settings.field);
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  // A refused call must leave the list as it was, with no entry for TP001.
  EXPECT_EQ(cds->FieldSettingsList().size(), 2u);
  // A field named again takes the further properties into its settings.
  cds->AddFieldSettings({u"tp006", {{u"OnValidate", u"cdsMainTP006Validate"}}});
  ASSERT_EQ(cds->FieldSettingsList().size(), 2u);
  // tp006 joins the existing TP006 entry, so its two properties become three and the list stays at
  // two fields. The size is asserted because the next line reads index 2.
  ASSERT_EQ(cds->FieldSettingsList()[0].properties.size(), 3u);
  EXPECT_EQ(cds->FieldSettingsList()[0].properties[2].first, u"OnValidate");
}

TEST_F(DataComponents, FreeingTakesTheLinksApart) {
  ClientDataSet* cds = Local({Def(u"ID", ftInteger)}, {{1}});
  auto* persistent = new IntegerField(root_);
  auto* other = new ClientDataSet(root_);
  persistent->SetFieldName(u"ID");
  // The field is tied to a second dataset, so freeing cds tests the data source alone, and freeing
  // other tests the field alone.
  persistent->SetDataSet(other);
  auto* ds = new DataSource(root_);
  ds->SetDataSet(cds);
  CountingLink link;
  link.SetDataSource(ds);
  EXPECT_TRUE(link.Active());
  cds->Free();
  EXPECT_EQ(ds->DataSet(), nullptr);
  // The link still has its data source but has lost the dataset behind it, which is enough to make
  // it inactive.
  EXPECT_FALSE(link.Active());
  other->Free();
  EXPECT_EQ(persistent->DataSet(), nullptr);
  persistent->Free();
}

// A notice goes to the links the source had when it began: a link that
// leaves while it goes round hears nothing more, a link that joins hears
// the next notice, and a link that leaves and comes back still hears it.
// The same with a few links and with many.
TEST_F(DataComponents, LinksLeavingOrJoiningWhileANoticeGoesRoundHearWhatTheyShould) {
  // Counts notices as its base does and can also run an action from inside one, which lets the
  // test change the list of links while the notice is going round.
  class ReactingLink : public CountingLink {
   public:
    std::function<void()> onRecord;

   protected:
    void RecordChanged(Field* f) override {
      CountingLink::RecordChanged(f);
      if (onRecord) {
        // The action is moved to a local, so the callable being run does not depend on the member
        // while links are rearranged.
        auto act = std::move(onRecord);
        act();
      }
    }
  };
  // With 3 links the first acts, the second leaves and the third returns, and no bystander is
  // left; with 40, links 2 to 38 are bystanders.
  for (std::size_t count : {std::size_t{3}, std::size_t{40}}) {
    SCOPED_TRACE(count);
    ClientDataSet* cds = Local({Def(u"ID", ftInteger)}, {{1}});
    auto* ds = new DataSource(root_);
    ds->SetDataSet(cds);
    // Held by pointer, so each link keeps its address when the vector grows, and the references
    // taken below stay good.
    std::vector<std::unique_ptr<ReactingLink>> links;
    for (std::size_t i = 0; i < count; ++i) {
      links.push_back(std::make_unique<ReactingLink>());
      links.back()->SetDataSource(ds);
    }
    ReactingLink joining;
    ReactingLink& leaving = *links[1];
    ReactingLink& returning = *links.back();
    cds->Edit();
    // Attaching the links and starting the edit may already have raised notices, so the counters
    // are cleared just before the part under test.
    for (auto& l : links) l->Reset();
    links[0]->onRecord = [&] {
      leaving.SetDataSource(nullptr);
      returning.SetDataSource(nullptr);
      returning.SetDataSource(ds);
      joining.SetDataSource(ds);
    };
    cds->FieldByName(u"ID")->SetAsInteger(2);
    EXPECT_EQ(leaving.record, 0);
    // Exactly one: leaving and coming back must neither lose the current notice nor deliver it
    // twice.
    EXPECT_EQ(returning.record, 1);
    EXPECT_EQ(joining.record, 0);
    for (std::size_t i = 2; i + 1 < count; ++i) EXPECT_EQ(links[i]->record, 1) << i;
    // A second change starts a new notice, the first one for which the joining link is on the list
    // from the beginning.
    cds->FieldByName(u"ID")->SetAsInteger(3);
    EXPECT_EQ(joining.record, 1);
    EXPECT_EQ(leaving.record, 0);
    // The links are detached or destroyed before the dataset is freed, so the free sends nothing
    // to them, and the next round starts with new ones.
    joining.SetDataSource(nullptr);
    links.clear();
    cds->Free();
  }
}

}  // namespace
}  // namespace datatest
