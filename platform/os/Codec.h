#pragma once
// Byte codings at the edges: Base64, JSON with path access, code pages.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace plat::os {

// MIME Base64, output padded to a multiple of four characters.
std::string Base64Encode(std::string_view bytes);
// Strict decoding; line breaks are skipped. Raises ConversionError on a
// character outside the alphabet, bad padding or a length that is no
// multiple of four.
std::string Base64Decode(std::string_view text);

// Code pages by their Windows numbers: 950 (Big5), 936 (GBK), 65001 (UTF-8),
// 1252 and the other single-byte pages ICU knows; 0 stands for the ANSI code
// page of Locale(). Characters the page cannot hold become "?"; undecodable
// bytes become U+FFFD. An unknown page raises plat::Exception.
std::string ToCodePage(WideView text, int codePage);
WideString FromCodePage(std::string_view bytes, int codePage);
WideString TraditionalToSimplified(WideView text);
WideString SimplifiedToTraditional(WideView text);

// A parsed JSON document with path access: "Server[0].ServerPort" walks
// object members by name (exact case) and array elements by index; "" is
// the whole document.
class JsonError : public ConversionError {
 public:
  using ConversionError::ConversionError;
};

class JsonDocument {
 public:
  // Raises JsonError for text that is no JSON.
  static JsonDocument Parse(WideView text);
  JsonDocument();  // the JSON null
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;

  bool Has(WideView path) const;
  // The value at the path as text (numbers and Booleans in their JSON
  // spelling, null as ""); raises JsonError when the path does not exist or
  // names an object or array.
  WideString Text(WideView path) const;
  WideString Dump() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat::os
