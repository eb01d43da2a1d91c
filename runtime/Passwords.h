#pragma once
// Stored database passwords: form A (hexadecimal with a rotation, decode
// only) and form B (XOR with a key, then Base64), the sentinel texts for a
// missing and an empty password, and the generator alert log.
#include <cstdint>
#include <exception>

#include "platform/core/Text.h"

// Result of a decoding that produced nothing. It then stands as the password;
// the installation key's value "MissingPassword" overrides it.
inline constexpr char16_t c_sPasswordMissing[] = u"Ms_Dqq_Ohafh_Ydq_Fhjkjggl";
// Stored marker of an empty password.
inline constexpr char16_t c_sPasswordEmptyMarker[] = u"De_Xfb_FuTcepVrxl_ZpnRrpdQeeiPiHqhmn";
// Result of a decoding that failed.
inline constexpr char16_t c_sPasswordError[] = u"Zq_Say_Password_Error";
// Form-B inner marker of an empty text.
inline constexpr char16_t c_sPasswordNullMarker[] = u"(null)";

// The text a missing password decodes to (c_sPasswordMissing by default).
plat::WideString MissingPasswordText();
// The form-B key: the installation key's value "PasswordKey" when present,
// else the built-in one.
plat::WideString PasswordKeyB();

std::uint8_t RotateLeft8(unsigned value, unsigned count);
plat::WideString DecodePasswordA(plat::WideView stored);

// Every character XOR every key character in turn (16-bit codes).
plat::WideString XorText(plat::WideView key, plat::WideView text);
// Base64 of the text's UTF-8 bytes, and back. Decoding raises
// plat::ConversionError for text that is no Base64.
plat::WideString Base64EncodeText(plat::WideView text);
plat::WideString Base64DecodeText(plat::WideView text);

plat::WideString EncodePasswordBRaw(plat::WideView clear);
// Raises plat::ConversionError for text that is no Base64.
plat::WideString DecodePasswordBRaw(plat::WideView stored);
plat::WideString EncodePasswordB(plat::WideView clear);
// Never raises: a failure gives c_sPasswordError and a block in the
// generator alert log.
plat::WideString DecodePasswordB(plat::WideView stored);

// Appends one line to today's "Alert_HXERPGenerator_YYYYMMDD.log" in the
// install folder's "Log"; false when it cannot be written.
bool WriteGeneratorAlertLog(plat::WideView text);
// Writes a block describing E (may be null), under a title line, through
// WriteGeneratorAlertLog.
void LogExceptionDetails(const std::exception* E, plat::WideView title, plat::WideView programmerMessage);
