// The memory stream and the stream text that carries its bytes.
#include "platform/core/Stream.h"

#include <gtest/gtest.h>

#include <functional>

namespace plat {
namespace {

// One call on a stream together with the state it must leave. The steps share a single stream, so
// each starts from the bytes and position of the one before, and inserting or reordering steps
// changes what the later ones must expect.
struct StreamStep {
  const char* what;
  std::function<std::int64_t(MemoryStream&)> act;  // answers what the call answered
  std::int64_t answer;
  std::string bytes;
  std::int64_t position;
};

TEST(MemoryStreamTest, ReadWriteSeekAndSizeKeepBytesAndPosition) {
  MemoryStream s;
  char buf[8] = {};
  std::vector<StreamStep> steps = {
      {"write grows", [](MemoryStream& m) { return m.Write("abcdef", 6); }, 6, "abcdef", 6},
      {"seek from the start", [](MemoryStream& m) { return m.Seek(2, SeekOrigin::Beginning); }, 2, "abcdef", 2},
      {"write overwrites", [](MemoryStream& m) { return m.Write("XY", 2); }, 2, "abXYef", 4},
      {"read stops at the end", [&](MemoryStream& m) { return m.Read(buf, 8); }, 2, "abXYef", 6},
      {"read at the end", [&](MemoryStream& m) { return m.Read(buf, 1); }, 0, "abXYef", 6},
      {"seek from the end", [](MemoryStream& m) { return m.Seek(-1, SeekOrigin::End); }, 5, "abXYef", 5},
      {"seek from here", [](MemoryStream& m) { return m.Seek(-2, SeekOrigin::Current); }, 3, "abXYef", 3},
      {"writing past the end fills zeros",
       [](MemoryStream& m) {
         // The stream holds six bytes here, so writing at position 8 leaves a gap at offsets 6 and
         // 7, which must read as zeros.
         m.SetPosition(8);
         return m.Write("Z", 1);
       },
       1, std::string("abXYef\0\0Z", 9), 9},
      {"cutting keeps the position",
       [](MemoryStream& m) {
         // The position stays at 9 although only three bytes remain, so a position may lie beyond
         // the end.
         m.SetSize(3);
         return m.Size();
       },
       3, "abX", 9},
      {"clear",
       [](MemoryStream& m) {
         m.Clear();
         return m.Size();
       },
       0, "", 0},
  };
  for (const StreamStep& st : steps) {
    SCOPED_TRACE(st.what);
    EXPECT_EQ(st.act(s), st.answer);
    EXPECT_EQ(s.Bytes(), st.bytes);
    EXPECT_EQ(s.Position(), st.position);
  }
  EXPECT_THROW(s.SetPosition(-1), StreamError);
  // The last step left the stream empty at position 0, so it now holds exactly two bytes and the
  // exact read of three must fail.
  s.WriteBytes("ab");
  s.SetPosition(0);
  EXPECT_THROW(s.ReadBuffer(buf, 3), StreamError);
  EXPECT_EQ(s.Position(), 0) << "a failed exact read moves nothing";
}

// A line feed ends a line, so two in a row give an empty line, and the final text without one is
// still returned before ReadLine answers false.
TEST(MemoryStreamTest, LinesAreReadUpToLineFeedsDroppingCarriageReturns) {
  MemoryStream s(std::string("one\r\ntwo\n\nlast"));
  std::vector<std::string> lines;
  std::string line;
  while (s.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
}

struct StreamTextCase {
  std::string bytes;
  WideString text;
};

TEST(StreamTextTest, TheTextIsTheStreamsUtf8TextAndWritesBackTheSameBytes) {
  std::vector<StreamTextCase> cases = {
      {"", u""},
      {"A", u"A"},
      {"Column\tgdHead\n", u"Column\tgdHead\n"},
      {"\xE9\x87\x91\xE9\xA1\x8D", u"金額"},
  };
  for (const StreamTextCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    MemoryStream s(c.bytes);
    WideString text = StreamText(s);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(text.find(u'\0'), WideString::npos);
    MemoryStream back(std::string("xy"));
    // The stream starts at position 0, so without this seek the text would overwrite the two bytes
    // already there instead of following them.
    back.Seek(0, SeekOrigin::End);
    WriteStreamText(back, text);
    EXPECT_EQ(back.Bytes(), "xy" + c.bytes);
    EXPECT_EQ(back.Position(), static_cast<std::int64_t>(c.bytes.size() + 2));
  }
}

}  // namespace
}  // namespace plat
