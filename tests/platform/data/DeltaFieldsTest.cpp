// Field lists of change logs are shared between the bodies of master rows
// and must still behave as values.
#include <gtest/gtest.h>

#include "platform/data/Provider.h"
#include "platform/data/RemoteProvider.h"

using namespace plat;
using namespace plat::data;

namespace {

// Describes the columns of a body row in the order in which Document fills their values: two key
// columns, then a float that is only updated. The flags differ from column to column, so a round
// trip that mixed them up would be noticed.
DeltaFields BodyFields() {
  return {DeltaField{u"TB001", ftWideString, 4, true, ProviderFlags{pfInKey, pfInWhere}},
          DeltaField{u"TB003", ftWideString, 4, true, ProviderFlags{pfInKey}},
          DeltaField{u"TB005", ftFloat, 0, false, ProviderFlags{pfInUpdate}}};
}

Delta Document(int bodies) {
  Delta top;
  top.fields = {DeltaField{u"TA001", ftWideString, 4, true, ProviderFlags{pfInKey}}};
  // One list is made outside the loop and copied into each body, so all the bodies share it, as
  // the decoded log is expected to.
  const DeltaFields body = BodyFields();
  for (int i = 0; i < bodies; ++i) {
    DeltaRow master;
    master.id = static_cast<std::uint64_t>(100 + i);
    master.status = usInserted;
    master.newValues = {Variant(u"SO" + IntToStr(i))};
    Delta lines;
    lines.name = u"qryBody";
    lines.fields = body;
    DeltaRow line;
    line.id = static_cast<std::uint64_t>(1000 + i);
    line.status = usInserted;
    line.newValues = {Variant(u"SO" + IntToStr(i)), Variant(u"0001"), Variant(2.5)};
    lines.rows.push_back(line);
    master.details.push_back(lines);
    top.rows.push_back(master);
  }
  return top;
}

}  // namespace

TEST(DeltaFields, CopiesShareUntilOneIsChanged) {
  DeltaFields a = BodyFields();
  DeltaFields b = a;
  EXPECT_TRUE(a.SharesWith(b));
  // Changing the copy separates it from the original: `b` grows to four columns while `a` must
  // keep its three.
  b.push_back(DeltaField{u"TB009", ftInteger, 0, false, {}});
  EXPECT_FALSE(a.SharesWith(b));
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[3].name, u"TB009");
  EXPECT_EQ(a[2].name, u"TB005");

  DeltaFields empty;
  EXPECT_TRUE(empty.empty());
  // Two empty lists don't count as shared, yet an empty list can be iterated and appended to like
  // a filled one.
  EXPECT_FALSE(empty.SharesWith(DeltaFields()));
  EXPECT_EQ(empty.begin(), empty.end());
  empty.push_back(DeltaField{u"X", ftInteger, 0, false, {}});
  EXPECT_EQ(empty.size(), 1u);
}

TEST(DeltaFields, EncodedChangeLogKeepsEveryBodysFieldsAndShareThemAfterDecoding) {
  const Delta sent = Document(3);
  const Delta got = DecodeDelta(EncodeDelta(sent));
  ASSERT_EQ(got.rows.size(), 3u);
  // This refers into `got`, which therefore has to outlive it. Each body is compared with the
  // first one, and the first trivially with itself.
  const DeltaFields& first = got.rows[0].details.at(0).fields;
  for (const DeltaRow& master : got.rows) {
    ASSERT_EQ(master.details.size(), 1u);
    const Delta& lines = master.details[0];
    EXPECT_EQ(lines.name, u"qryBody");
    ASSERT_EQ(lines.fields.size(), 3u);
    EXPECT_TRUE(lines.fields.SharesWith(first));
    EXPECT_EQ(lines.fields[0].name, u"TB001");
    EXPECT_EQ(lines.fields[0].flags, (ProviderFlags{pfInKey, pfInWhere}));
    EXPECT_EQ(lines.fields[2].type, ftFloat);
    EXPECT_EQ(lines.FieldIndex(u"tb003"), 1);
    ASSERT_EQ(lines.rows.size(), 1u);
    EXPECT_EQ(lines.rows[0].newValues.at(2), Variant(2.5));
  }
  // Sharing must stay among equal lists; the master's own single column is kept apart from the
  // bodies' three.
  EXPECT_FALSE(got.fields.SharesWith(first));
  EXPECT_EQ(got.fields[0].name, u"TA001");
}

TEST(DeltaFields, BodiesWithDifferentFieldsTravelApart) {
  Delta sent = Document(2);
  DeltaFields other = BodyFields();
  other.push_back(DeltaField{u"TB010", ftWideString, 20, false, ProviderFlags{pfInUpdate}});
  // Replaces the list of the second body only; the first keeps the three columns it got from
  // Document.
  sent.rows[1].details[0].fields = other;
  // The row gets a fourth value to match the added column, since values are matched to fields by
  // position.
  sent.rows[1].details[0].rows[0].newValues.push_back(Variant(u"note"));
  const Delta got = DecodeDelta(EncodeDelta(sent));
  const Delta& a = got.rows[0].details[0];
  const Delta& b = got.rows[1].details[0];
  EXPECT_FALSE(a.fields.SharesWith(b.fields));
  EXPECT_EQ(a.fields.size(), 3u);
  ASSERT_EQ(b.fields.size(), 4u);
  EXPECT_EQ(b.fields[3].name, u"TB010");
  EXPECT_EQ(b.rows[0].newValues.at(3), Variant(u"note"));
}
