/*
 * Checks both stored password forms, the helpers they are built on and the generator alert log
 * that records decoding errors. Form A is hexadecimal pairs with rotated bits; form B is XOR with
 * a key followed by Base64. Decoding does not throw on bad input but returns sentinel texts, one
 * for a missing password and one for an unreadable one. The fixture sets up an installation, since
 * its ClientPath decides where the log goes and its other values can replace the built-in key and
 * missing-password text.
 */
#include "runtime/Passwords.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "platform/os/Codec.h"
#include "runtime/StavorIni.h"
#include "tests/platform/os/TestEnvConfig.h"

using ostest::EncodeFormA;
using plat::W;
using plat::WideString;
using plat::WideView;

namespace {

// An installation whose generator alert log lands in the test's folder, at a
// pinned moment.
class PasswordsTest : public ostest::ConfigEnvTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the installation is placed inside the test folder it
    // provides. ClientPath then points at App, which is why kLog begins with that folder.
    ConfigEnvTest::SetUp();
    UseInstallation(c_sStavorRegKey, u"ClientPath", "App");
  }

  static constexpr const char* kLog = "App/Log/Alert_HXERPGenerator_20240305.log";
  // The log's text, decoded from the system code page.
  WideString LogText() const {
    // A log that was never written reads as empty text, so a test can compare with u"" to show
    // that nothing was logged.
    if (!tmp_.Exists(kLog)) return {};
    return plat::os::FromCodePage(tmp_.ReadFile(kLog), plat::Locale().ansiCodePage);
  }

  plat::ScopedClock clock_{ostest::PinnedMoment()};
};

}  // namespace

TEST(PasswordsRotate, RotatesTheLowEightBitsLeft) {
  struct Case {
    unsigned value, count;
    unsigned expected;
  };
  // The value is cut to eight bits and the count taken modulo 8: 0x81 by 9 equals 0x81 by 1, where
  // the top bit wraps round to give 0x03, and 0x1FF is treated as 0xFF.
  const std::vector<Case> cases = {{0x81, 1, 0x03}, {0x81, 0, 0x81},  {0x81, 8, 0x81}, {0x81, 9, 0x03},
                                   {0x12, 4, 0x21}, {0x1FF, 3, 0xFF}, {0x80, 7, 0x40}, {0x01, 15, 0x80}};
  for (const Case& tc : cases)
    EXPECT_EQ(RotateLeft8(tc.value, tc.count), tc.expected) << tc.value << " by " << tc.count;
}

TEST_F(PasswordsTest, FormADecodesPairsAndMapsTheSentinels) {
  struct Case {
    WideString stored;
    WideString expected;
  };
  // Text without one full pair counts as missing, while a single bad pair spoils the whole result:
  // B9 alone is valid, yet B9ZZ gives the error sentinel. Each byte turns left by its position
  // modulo 8, so B0 at position 1 becomes 0x61, "a". Empty stored text already means missing, so
  // an empty password needs a marker of its own.
  const std::vector<Case> cases = {
      {u"", u"Ms_Dqq_Ohafh_Ydq_Fhjkjggl"},
      {u"4", u"Ms_Dqq_Ohafh_Ydq_Fhjkjggl"},  // a final odd character is ignored
      {u"4G", u"Zq_Say_Password_Error"},
      {u"B9ZZ", u"Zq_Say_Password_Error"},
      {u"B9CC6C272BD1", u"s3cret"},
      {u"b9cc6c272bd1", u"s3cret"},
      {u"B9CC6C272BD1F", u"s3cret"},
      // Position 8 is not rotated, position 9 by one bit.
      {u"B0986C462B99CE68B49A", u"abcdefghij"},
      {u"FF", u"\u00FF"},
      {EncodeFormA(c_sPasswordEmptyMarker), u""},
  };
  for (const Case& tc : cases) EXPECT_EQ(DecodePasswordA(tc.stored), tc.expected) << plat::U8(tc.stored);
  // The marker row above relies on this test helper, so its output is pinned to the literal that
  // the decoder was given.
  EXPECT_EQ(EncodeFormA(u"abcdefghij"), u"B0986C462B99CE68B49A");
}

TEST(PasswordsXor, XorsEveryCharacterWithEveryKeyCharacter) {
  EXPECT_EQ(XorText(u"", u"abc"), u"abc");
  // Two key characters act as their XOR: 'A' ^ 'B' = 3.
  EXPECT_EQ(XorText(u"AB", u"abc"), u"ba`");
  // A second pass with the same key undoes the first, so encoding and decoding can share one
  // function.
  EXPECT_EQ(XorText(u"AB", XorText(u"AB", u"密碼")), u"密碼");
  EXPECT_EQ(Base64EncodeText(u"abc"), u"YWJj");
  EXPECT_EQ(Base64DecodeText(u"YWJj"), u"abc");
  EXPECT_EQ(Base64DecodeText(Base64EncodeText(u"密碼")), u"密碼");
  // The helper itself throws; DecodePasswordB has to turn this into its error sentinel.
  EXPECT_THROW(Base64DecodeText(u"@@@"), plat::ConversionError);
}

TEST_F(PasswordsTest, FormBEncodesAndDecodesWithItsMarkers) {
  struct Case {
    WideString clear;
    WideString raw;      // EncodePasswordBRaw
    WideString encoded;  // EncodePasswordB
  };
  // The two encoders differ only for empty input in these rows: each writes its own marker, which
  // lets the decoder tell an empty password from a missing one.
  const std::vector<Case> cases = {
      {u"abc", u"ISIj", u"ISIj"},
      {u"", u"aC41LCxp", u"BCUfGCYiHwY1FCMlMBYyOCwfGjAuEjIwJBElJSkQKQgxKC0u"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(plat::U8(tc.clear));
    EXPECT_EQ(EncodePasswordBRaw(tc.clear), tc.raw);
    EXPECT_EQ(EncodePasswordB(tc.clear), tc.encoded);
  }

  struct Decode {
    WideString stored;
    WideString expected;
  };
  const std::vector<Decode> decodes = {
      {u"ISIj", u"abc"},
      {EncodePasswordB(u""), u""},                              // the empty-password marker
      {EncodePasswordBRaw(u""), u"Ms_Dqq_Ohafh_Ydq_Fhjkjggl"},  // the "(null)" marker
      {u"", u"Ms_Dqq_Ohafh_Ydq_Fhjkjggl"},
      {EncodePasswordB(u"密碼 pass"), u"密碼 pass"},
  };
  for (const Decode& tc : decodes) EXPECT_EQ(DecodePasswordB(tc.stored), tc.expected) << plat::U8(tc.stored);
  // The raw decoder maps the "(null)" marker to an empty string, where DecodePasswordB answers
  // with the missing-password text.
  EXPECT_EQ(DecodePasswordBRaw(u"aC41LCxp"), u"");
  EXPECT_EQ(LogText(), u"");  // nothing failed, nothing logged
}

TEST_F(PasswordsTest, FormBThatIsNoBase64GivesTheErrorSentinelAndALogBlock) {
  EXPECT_EQ(DecodePasswordB(u"not base64!"), u"Zq_Say_Password_Error");
  const WideString dashes(34, u'-');
  const WideString stamp = u"[2024/03/05 14:07:09] ";
  // The heading names the failing routine in encoded form, so the expected text has to go through
  // EncodePasswordB too. Stamps here stop at seconds, and the "Message 01" line has none because
  // it belongs to the entry before it.
  const WideString expected = stamp + dashes + u" on " + EncodePasswordB(u"DecodeSQLSa") + u" " + dashes + u"\r\n" +
                              stamp + u"訊息資料:\r\n" + stamp +
                              u"Exception is EConvertError\r\nMessage 01: The stored password is not valid Base64 "
                              u"text.\r\n" +
                              stamp + u"ErrorMessage Count: 1\r\n" + stamp +
                              u"Programer Message: 解析 Sa 時發生錯誤!\r\n";
  EXPECT_EQ(LogText(), expected);
  // The stored text must stay out of the log, even when it cannot be decoded.
  EXPECT_EQ(LogText().find(u"not base64"), WideString::npos);
}

TEST_F(PasswordsTest, ExceptionBlocksByKind) {
  const WideString stamp = u"[2024/03/05 14:07:09] ";
  const WideString dashes(34, u'-');
  struct Case {
    const char* name;
    std::function<void()> log;
    WideString expected;
  };
  const plat::OsError os(5, u"Access denied 100%");
  const plat::InOutError io(32, u"Sharing violation");
  const plat::DatabaseError db(u"Bad %s here");
  // A blank title drops the " on " part, so the two dash runs meet, and an empty note drops its
  // line. Errors with a code print class, code and message on one line; others use two. With no
  // exception, only heading and note remain. The percent signs check that messages are not used as
  // format strings.
  const std::vector<Case> cases = {
      {"os error", [&] { LogExceptionDetails(&os, u"T", u""); },
       stamp + dashes + u" on T " + dashes + u"\r\n" + stamp + u"訊息資料:\r\n" + stamp +
           u"EWin32Error Error 01: Code: 5, Message: Access denied 100%\r\n" + stamp + u"ErrorMessage Count: 1\r\n"},
      {"io error", [&] { LogExceptionDetails(&io, u"  ", u"check it"); },
       stamp + dashes + dashes + u"\r\n" + stamp + u"訊息資料:\r\n" + stamp +
           u"EInOutError Error 01: Code: 32, Message: Sharing violation\r\n" + stamp + u"ErrorMessage Count: 1\r\n" +
           stamp + u"Programer Message: check it\r\n"},
      {"other error", [&] { LogExceptionDetails(&db, u"", u""); },
       stamp + dashes + dashes + u"\r\n" + stamp + u"訊息資料:\r\n" + stamp +
           u"Exception is EDatabaseError\r\nMessage 01: Bad %s here\r\n" + stamp + u"ErrorMessage Count: 1\r\n"},
      {"no exception", [&] { LogExceptionDetails(nullptr, u"Only", u"msg 50%"); },
       stamp + dashes + u" on Only " + dashes + u"\r\n" + stamp + u"Programer Message: msg 50%\r\n"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    // Blocks append, so the previous row's log has to go first. On the first row there is no file,
    // and the failed removal is ignored.
    std::remove(tmp_.Native(kLog).c_str());
    tc.log();
    EXPECT_EQ(LogText(), tc.expected);
  }
}

TEST_F(PasswordsTest, GeneratorAlertLogAppendsInTheSystemCodePage) {
  ASSERT_TRUE(WriteGeneratorAlertLog(u"first 100%"));
  ASSERT_TRUE(WriteGeneratorAlertLog(u"第二行"));
  // Raw bytes are read in place of LogText, because the encoding itself is under test.
  const std::string bytes = tmp_.ReadFile(kLog);
  EXPECT_EQ(bytes, plat::os::ToCodePage(u"[2024/03/05 14:07:09] first 100%\r\n[2024/03/05 14:07:09] 第二行\r\n", 950));

  // A file where the Log folder should be: the line is lost, no exception.
  tmp_.WriteFile("Blocked/Log", "x");
  // The new path takes effect on the very next write, so the log folder is looked up per call and
  // not kept from the earlier ones.
  SetInstallValue(u"ClientPath", tmp_.Wide("Blocked"));
  EXPECT_FALSE(WriteGeneratorAlertLog(u"lost"));
}

TEST_F(PasswordsTest, BuiltInSecretsAreOverriddenByTheInstallationKey) {
  EXPECT_EQ(PasswordKeyB(), u"Rk7Qz2W");
  EXPECT_EQ(MissingPasswordText(), u"Ms_Dqq_Ohafh_Ydq_Fhjkjggl");
  // Taken before any override, as the reference for the comparisons below.
  const WideString builtIn = EncodePasswordB(u"abc");

  SetInstallValue(u"PasswordKey", u"Other12");
  SetInstallValue(u"MissingPassword", u"none-stored");
  EXPECT_EQ(PasswordKeyB(), u"Other12");
  const WideString other = EncodePasswordB(u"abc");
  // Without this check the round trip below would also pass if the override were ignored, since
  // both directions would then use the built-in key.
  EXPECT_NE(other, builtIn);
  EXPECT_EQ(DecodePasswordB(other), u"abc");
  EXPECT_EQ(DecodePasswordA(u""), u"none-stored");
  EXPECT_EQ(DecodePasswordB(u""), u"none-stored");

  // An empty value does not replace the built-in key.
  SetInstallValue(u"PasswordKey", u"");
  EXPECT_EQ(EncodePasswordB(u"abc"), builtIn);
}
