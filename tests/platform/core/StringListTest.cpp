#include "platform/core/StringList.h"

#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"

using namespace plat;

TEST(StringList, NamesIgnoreCaseAndEmptyValuesRemoveLines) {
  StringList l;
  l.SetValue(u"SYS024", u"Y");
  l.SetValue(u"Sys001", u"1");
  EXPECT_EQ(l.Value(u"sys024"), u"Y");
  l.SetValue(u"sys024", u"N");
  EXPECT_EQ(l.Count(), 2u);
  EXPECT_EQ(l[0], u"sys024=N");
  l.SetValue(u"SYS024", u"");
  EXPECT_EQ(l.Count(), 1u);
  EXPECT_EQ(l.Value(u"SYS024"), u"");
  l.SetValue(u"nothing", u"");
  EXPECT_EQ(l.Count(), 1u);
  l.Add(u"plain line");
  l.Add(u"K=a=b");
  EXPECT_EQ(l.NameAt(1), u"");
  EXPECT_EQ(l.ValueAt(2), u"a=b");
  EXPECT_EQ(l.IndexOfName(u"k"), 2);
  EXPECT_EQ(l.IndexOf(u"PLAIN LINE"), 1);
  EXPECT_THROW(l[3], BoundsError);
  EXPECT_THROW(l.Delete(9), BoundsError);
}

// A line's name is what comes before its first '=': a name is found by the
// first line whose name it is, ignoring case, and never by a line where it
// only begins the name, runs past the first '=', or stands without one.
TEST(StringList, IndexOfNameFindsTheFirstLineWhoseNameBeforeTheFirstEqualsMatches) {
  StringList l;
  for (const char16_t* line :
       {u"plain", u"Qty", u"QtyX=1", u"qty=2", u"QTY=3", u"=empty", u"a=b=c", u"\u00E9t\u00E9=summer"})
    l.Add(line);
  struct Case {
    const char16_t* name;
    int index;
  };
  const Case cases[] = {{u"QTY", 3},  {u"qtyx", 2}, {u"Qt", -1}, {u"plain", -1}, {u"", 5},        {u"A", 6},
                        {u"a=b", -1}, {u"b", -1},   {u"ÉTÉ", 7}, {u"Qty=2", -1}, {u"qtyx=1", -1}, {u"=", -1}};
  for (const Case& c : cases) EXPECT_EQ(l.IndexOfName(c.name), c.index) << U8(c.name);
}

TEST(StringList, TextAndDelimitedText) {
  StringList l;
  l.SetText(u"a\r\nb\nc\r");
  ASSERT_EQ(l.Count(), 3u);
  EXPECT_EQ(l.Text(), u"a\r\nb\r\nc\r\n");
  l.SetDelimitedText(u"x,\"y,z\",\"say \"\"hi\"\"\",");
  ASSERT_EQ(l.Count(), 4u);
  EXPECT_EQ(l[1], u"y,z");
  EXPECT_EQ(l[2], u"say \"hi\"");
  EXPECT_EQ(l[3], u"");
  StringList back;
  back.SetDelimitedText(l.DelimitedText());
  EXPECT_EQ(back.Lines(), l.Lines());
  l.Sort();
  EXPECT_EQ(l[0], u"");
}
