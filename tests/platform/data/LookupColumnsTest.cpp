// Look-up columns a provider's query sends beside the table's (names and
// settings of the codes a row holds) land in the internal calculated fields
// the dataset declares of them, at every nested level, and never go back.
#include <gtest/gtest.h>

#include "tests/platform/data/DataTestSupport.h"

namespace datatest {
namespace {

PacketRow LookupRow(std::vector<Variant> values, std::vector<DataPacket> details = {}) {
  PacketRow r;
  r.values = std::move(values);
  r.details = std::move(details);
  return r;
}

class LookupColumns : public DataFixture {
 protected:
  void SetUp() override {
    provider = std::make_shared<TableProvider>();
    // A total the server's view computes travels untyped, as a wide string
    // column holding a number.
    provider->fields = {Def(u"TC001", ftWideString, 4), Def(u"TC004", ftWideString, 10),
                        Nested(u"qryBody", {Def(u"TD003", ftWideString, 4), Def(u"TD007", ftWideString, 10),
                                            Def(u"TD007C", ftWideString, 20)}),
                        Def(u"TC004C1", ftWideString, 60), Def(u"TC029C", ftWideString, 255)};
    DataPacket lines;
    lines.rows = {LookupRow({u"0001", u"W01", u"goods store"})};
    provider->rows = {LookupRow({u"A", u"C001", Variant(), u"first customer", 105.5}, {lines})};

    main = Remote(provider, u"cdsMain");
    AddField(main, ftWideString, u"TC001", 4);
    AddField(main, ftWideString, u"TC004", 10);
    auto* qry = static_cast<DataSetField*>(AddField(main, ftDataSet, u"qryBody"));
    name = Calculated(AddField(main, ftWideString, u"TC004C1", 255));
    total = Calculated(AddField(main, ftFloat, u"TC029C"));
    body = plat::Create<ClientDataSet>(root_);
    body->SetName(u"cdsBody1");
    body->SetDataSetField(qry);
    AddField(body, ftWideString, u"TD003", 4);
    AddField(body, ftWideString, u"TD007", 10);
    warehouse = Calculated(AddField(body, ftWideString, u"TD007C", 255));
    main->Open();
    body->Open();
  }
  static Field* Calculated(Field* f) {
    f->SetFieldKind(fkInternalCalc);
    return f;
  }
  static std::vector<std::string> Names(const DeltaFields& fields) {
    std::vector<std::string> out;
    for (const DeltaField& f : fields) out.push_back(S(Variant(f.name)));
    return out;
  }

  std::shared_ptr<TableProvider> provider;
  ClientDataSet* main = nullptr;
  ClientDataSet* body = nullptr;
  Field* name = nullptr;
  Field* total = nullptr;
  Field* warehouse = nullptr;
};

TEST_F(LookupColumns, ThePacketsLookUpsFillTheInternalCalculatedFieldsInTheFieldsType) {
  EXPECT_EQ(S(name->Value()), "first customer");
  EXPECT_EQ(total->Value(), Variant(105.5));
  EXPECT_EQ(S(warehouse->Value()), "goods store");
  // The rules write them as before, without a change to write back.
  main->Edit();
  name->SetAsString(u"typed");
  EXPECT_EQ(S(name->AsString()), "typed");
  main->Cancel();
  EXPECT_EQ(S(name->AsString()), "first customer");
}

TEST_F(LookupColumns, TheLookUpsStayOutOfTheChangeLogAtEveryLevel) {
  main->Edit();
  main->FieldByName(u"TC004")->SetAsString(u"C002");
  name->SetAsString(u"second customer");
  total->SetAsFloat(1);
  main->Post();
  body->Edit();
  body->FieldByName(u"TD007")->SetAsString(u"W02");
  warehouse->SetAsString(u"raw store");
  body->Post();
  const Delta d = main->GetDelta();
  EXPECT_EQ(Names(d.fields), (std::vector<std::string>{"TC001", "TC004"}));
  ASSERT_EQ(d.rows.size(), 1u);
  ASSERT_EQ(d.rows[0].details.size(), 1u);
  EXPECT_EQ(Names(d.rows[0].details[0].fields), (std::vector<std::string>{"TD003", "TD007"}));
  EXPECT_EQ(main->FieldDefs().IndexOf(u"TC029C"), -1);
}

}  // namespace
}  // namespace datatest
