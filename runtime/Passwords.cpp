/*
 * Turns stored passwords into clear text and back, and writes the log that decoding errors go to.
 * Form A is hex pairs, each byte rotated by its position; form B is Base64 over text XORed with
 * the installation's key. Both decoders finish in ClearOrSentinel, so an empty password, a missing
 * one and a malformed one give different answers. A failed form-B decoding goes through
 * LogExceptionDetails, which writes its block line by line with WriteGeneratorAlertLog.
 */
#include "runtime/Passwords.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Locale.h"
#include "platform/os/Codec.h"
#include "platform/os/Environment.h"
#include "platform/os/Paths.h"
#include "runtime/StavorIni.h"

using plat::WideString;
using plat::WideView;

namespace {

// Built-in form-B key; every stored form-B value of an installation is
// written with it unless the installation key names another.
constexpr char16_t kBuiltInKeyB[] = u"Rk7Qz2W";

// Takes both letter cases; -1 marks a character that is no hex digit, which DecodePasswordA turns
// into its error text.
int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The clear text of a decoding, mapped through the sentinels.
WideString ClearOrSentinel(const WideString& clear) {
  // The marker stands for a password that is really empty, so it must be tested first; a decoding
  // that yields nothing means no password was stored and gives the missing-password text.
  if (clear == c_sPasswordEmptyMarker) return {};
  if (!clear.empty()) return clear;
  return MissingPasswordText();
}

}  // namespace

WideString MissingPasswordText() { return ReadStavorSetting(u"MissingPassword", c_sPasswordMissing); }

// Read anew on each call. Encoding and decoding must see the same key, so changing the setting
// affects values already stored.
WideString PasswordKeyB() { return ReadStavorSetting(u"PasswordKey", kBuiltInKeyB); }

// Works on the low eight bits, and bits pushed out on the left return on the right: 0x81 by 1
// gives 0x03. The count wraps at 8, so 9 acts like 1.
std::uint8_t RotateLeft8(unsigned value, unsigned count) {
  const unsigned v = value & 0xFFu;
  const unsigned n = count % 8u;
  if (n == 0) return static_cast<std::uint8_t>(v);
  return static_cast<std::uint8_t>(((v << n) | (v >> (8u - n))) & 0xFFu);
}

// Pair n, counted from 1, is rotated left by n: "A090" gives 0xA0 by 1 = 0x41 and 0x90 by 2 =
// 0x42, thus "AB". A single character left over at the end is ignored.
WideString DecodePasswordA(WideView stored) {
  WideString clear;
  for (std::size_t n = 1; 2 * n <= stored.size(); ++n) {
    const int hi = HexDigit(stored[2 * n - 2]);
    const int lo = HexDigit(stored[2 * n - 1]);
    // One bad digit rejects the whole value, so no partly decoded password is returned.
    if (hi < 0 || lo < 0) return c_sPasswordError;
    clear += static_cast<char16_t>(RotateLeft8(static_cast<unsigned>(hi * 16 + lo), static_cast<unsigned>(n)));
  }
  return ClearOrSentinel(clear);
}

// XORs each character with every key character in turn. XOR undoes itself, so the same call
// encodes and decodes: with key "AB", "a" (0x61) becomes "b" (0x62), and "b" becomes "a" again.
WideString XorText(WideView key, WideView text) {
  WideString out(text);
  for (char16_t& c : out)
    for (char16_t k : key) c = static_cast<char16_t>(c ^ k);
  return out;
}

// Stored values hold ASCII only; anything above takes its UTF-8 bytes so that
// every text survives the round trip.
WideString Base64EncodeText(WideView text) { return plat::W(plat::os::Base64Encode(plat::U8(text))); }

WideString Base64DecodeText(WideView text) { return plat::W(plat::os::Base64Decode(plat::U8(text))); }

// An empty text is stored as the null marker, which DecodePasswordBRaw turns back into an empty
// text.
WideString EncodePasswordBRaw(WideView clear) {
  const WideString text = clear.empty() ? WideString(c_sPasswordNullMarker) : WideString(clear);
  return Base64EncodeText(XorText(PasswordKeyB(), text));
}

// Lets the decoder's exception through; DecodePasswordB is the one that catches it.
WideString DecodePasswordBRaw(WideView stored) {
  WideString clear = XorText(PasswordKeyB(), Base64DecodeText(stored));
  if (clear == c_sPasswordNullMarker) clear.clear();
  return clear;
}

// Swaps an empty password for the empty marker before the raw step, so that DecodePasswordB can
// tell it from the null marker, which it reports as missing.
WideString EncodePasswordB(WideView clear) {
  return EncodePasswordBRaw(clear.empty() ? WideView(c_sPasswordEmptyMarker) : clear);
}

WideString DecodePasswordB(WideView stored) {
  WideString clear;
  try {
    clear = DecodePasswordBRaw(stored);
  } catch (const std::exception&) {
    // The decoder's own message may quote the stored value; the log gets a
    // message of ours instead.
    const plat::ConversionError error(u"The stored password is not valid Base64 text.");
    // The logged title is the coded form of a fixed label and carries nothing of the stored value.
    LogExceptionDetails(&error, EncodePasswordB(u"DecodeSQLSa"), u"解析 Sa 時發生錯誤!");
    return c_sPasswordError;
  }
  return ClearOrSentinel(clear);
}

// Writes one file a day below the install path, or beside the executable when no path is set.
// Unlike WriteAlertLog it writes in the system's ANSI code page, not UTF-8.
bool WriteGeneratorAlertLog(WideView text) {
  try {
    WideString folder = GetInstallPath();
    if (folder.empty()) folder = plat::os::ExtractFilePath(plat::os::ExecutableFileName());
    folder = plat::os::ExcludeTrailingBackslash(folder) + u"\\Log";
    if (!plat::os::DirectoryExists(folder) && !plat::os::ForceDirectories(folder)) return false;
    const plat::DateTime now = plat::Now();
    const WideString file = folder + u"\\Alert_HXERPGenerator_" + plat::FormatDateTime(u"yyyymmdd", now) + u".log";
    WideString line = u"[" + plat::DateToStr(now) + u" " + plat::TimeToStr(now) + u"] ";
    line += text;
    line += u"\r\n";
    return plat::os::AppendFileBytes(file, plat::os::ToCodePage(line, plat::Locale().ansiCodePage));
  } catch (...) {
    return false;
  }
}

namespace {

// E may be null; the block then holds only the dashed heading and the programmer's message, if
// there is one.
void WriteExceptionBlock(const std::exception* E, WideView title, WideView programmerMessage) {
  const WideString dashes(34, u'-');
  const WideString trimmedTitle = plat::Trim(title);
  // A blank title leaves one unbroken run of 68 dashes.
  WriteGeneratorAlertLog(dashes + (trimmedTitle.empty() ? WideString() : u" on " + WideString(title) + u" ") + dashes);
  if (E) {
    WriteGeneratorAlertLog(u"訊息資料:");
    // Only plat::Exception carries a wide message and a class name; other exceptions give their
    // what() text and the plain name "Exception".
    const auto* pe = dynamic_cast<const plat::Exception*>(E);
    const WideString message = pe ? pe->Message() : plat::W(E->what());
    // The two kinds with an error code are tried before the general form, which would lose the
    // code. "%.2d" prints the 1 as "01".
    if (const auto* os = dynamic_cast<const plat::OsError*>(E)) {
      WriteGeneratorAlertLog(plat::Format(u"EWin32Error Error %.2d: Code: %d, Message: %s", {1, os->Code(), message}));
    } else if (const auto* io = dynamic_cast<const plat::InOutError*>(E)) {
      WriteGeneratorAlertLog(plat::Format(u"EInOutError Error %.2d: Code: %d, Message: %s", {1, io->Code(), message}));
    } else {
      const char* className = pe ? pe->ClassName() : "Exception";
      WriteGeneratorAlertLog(plat::Format(u"Exception is %s\r\nMessage %.2d: ", {className, 1}) + message);
    }
    WriteGeneratorAlertLog(plat::Format(u"ErrorMessage Count: %d", {1}));
  }
  if (!plat::Trim(programmerMessage).empty())
    WriteGeneratorAlertLog(u"Programer Message: " + WideString(programmerMessage));
}

}  // namespace

void LogExceptionDetails(const std::exception* E, WideView title, WideView programmerMessage) {
  try {
    WriteExceptionBlock(E, title, programmerMessage);
  } catch (...) {
    // The log is a by-product; its failure never reaches the caller.
  }
}
