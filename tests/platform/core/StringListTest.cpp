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
