/*
 * Converts between text and bytes in three independent ways: Base64, code pages through ICU, and
 * JSON read by path. The code page functions open a fresh ICU converter on each call and give a
 * substitute for what cannot be converted, while the two Chinese script conversions share cached
 * transliterators, each behind its own lock. A JSON document is parsed once into a tree, and each
 * query walks that tree from the root. Failures leave as exceptions, except that Has answers false
 * for a path that leads nowhere.
 */
#include "platform/os/Codec.h"

#include <unicode/translit.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/unistr.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/core/Locale.h"

namespace plat::os {

// ---------------------------------------------------------------- Base64

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for "=" as well, so Base64Decode has to deal with padding before it asks for a value.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

// Packs three bytes into 24 bits and reads them out as four 6-bit indexes. A rest of one or two
// bytes is filled up with zero bits and "=": "Ma" is 4D 61, packed as 4D6100, which gives the
// indexes 19, 22 and 4 and so "TWE=".
std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // The step through unsigned char keeps bytes above 0x7F from being sign-extended over the other
  // bytes of the group.
  auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += kAlphabet[v >> 6 & 63];
    out += kAlphabet[v & 63];
  }
  std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (c != '\r' && c != '\n') clean += c;
  // Must come before the loop, which reads four characters per group without checking the range
  // again.
  if (clean.size() % 4 != 0)
    throw ConversionError(u"Base64 text length " + IntToStr(static_cast<std::int64_t>(clean.size())) +
                          u" is no multiple of four");
  std::string out;
  out.reserve(clean.size() / 4 * 3);
  for (std::size_t i = 0; i < clean.size(); i += 4) {
    const bool last = i + 4 == clean.size();
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      char c = clean[i + k];
      if (c == '=') {
        // Padding only closes the last group, in its last one or two places.
        if (!last || k < 2) throw ConversionError(u"Base64 padding in the wrong place");
        ++pad;
        v[k] = 0;
        continue;
      }
      // After a first "=" only another "=" may follow, so "TQ=x" is refused.
      if (pad > 0) throw ConversionError(u"Base64 padding in the wrong place");
      v[k] = Sextet(c);
      if (v[k] < 0) throw ConversionError(u"Invalid character in Base64 text: " + W(std::string(1, c)));
    }
    // Padded places count as zero bits, and pad says how many bytes to leave out: "TWE=" gives 19,
    // 22, 4 and 0, packed as 4D6100, and with one pad only 4D and 61 are kept.
    std::uint32_t n = static_cast<std::uint32_t>(v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3]);
    out += static_cast<char>(n >> 16 & 0xFF);
    if (pad < 2) out += static_cast<char>(n >> 8 & 0xFF);
    if (pad < 1) out += static_cast<char>(n & 0xFF);
  }
  return out;
}

// ---------------------------------------------------------------- code pages

namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ICU knows most Windows pages as "windows-N" or "cpN"; the others by name.
std::vector<std::string> CandidateNames(int codePage) {
  switch (codePage) {
    case 65001: return {"UTF-8"};
    case 1200: return {"UTF-16LE"};
    case 1201: return {"UTF-16BE"};
    case 20127: return {"US-ASCII"};
    case 54936: return {"GB18030"};
    case 950: return {"windows-950", "Big5"};
    case 936: return {"windows-936", "GBK"};
    default: break;
  }
  // The ISO pages are numbered from 28591, so 28605 becomes "ISO-8859-15".
  if (codePage >= 28591 && codePage <= 28616) return {"ISO-8859-" + std::to_string(codePage - 28590)};
  return {"windows-" + std::to_string(codePage), "cp" + std::to_string(codePage)};
}

Converter OpenConverter(int codePage) {
  // Page 0 is replaced before the test below, so a negative number, or a locale without a page,
  // ends in the exception.
  if (codePage == 0) codePage = Locale().ansiCodePage;
  if (codePage > 0) {
    for (const std::string& name : CandidateNames(codePage)) {
      // Reset for each name, because ICU calls do nothing when they are handed an error code that
      // already holds a failure.
      UErrorCode err = U_ZERO_ERROR;
      UConverter* c = ucnv_open(name.c_str(), &err);
      if (U_SUCCESS(err) && c) return Converter(c);
      if (c) ucnv_close(c);
    }
  }
  throw Exception(u"Unknown code page " + IntToStr(codePage));
}

// Every undecodable byte sequence becomes U+FFFD, also on single-byte pages
// whose own substitute would be a control character.
void ToUnicodeReplacement(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                          UConverterCallbackReason reason, UErrorCode* err) {
  // ICU also calls this when a converter is reset, closed or cloned. Those reasons come after
  // UCNV_IRREGULAR and must not write a character.
  if (reason > UCNV_IRREGULAR) return;
  *err = U_ZERO_ERROR;
  const UChar repl = 0xFFFD;
  ucnv_cbToUWriteUChars(args, &repl, 1, 0, err);
}

}  // namespace

std::string ToCodePage(WideView text, int codePage) {
  // Opened before the test for empty text, so an unknown page raises even when there is nothing to
  // convert.
  Converter conv = OpenConverter(codePage);
  if (text.empty()) return {};
  UErrorCode err = U_ZERO_ERROR;
  ucnv_setSubstChars(conv.get(), "?", 1, &err);
  // A converter may refuse a one-byte substitute, as the UTF-16 ones do, and then keeps its own.
  // The error has to be cleared, or the next call would be skipped.
  err = U_ZERO_ERROR;
  ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &err);
  const auto* src = reinterpret_cast<const UChar*>(text.data());
  const auto len = static_cast<int32_t>(text.size());
  // The ICU macro allows for ten extra characters: five units on a page of at most two bytes per
  // character reserve (5 + 10) * 2 = 30 bytes. The resize below cuts this to the bytes written.
  std::string out(static_cast<std::size_t>(UCNV_GET_MAX_BYTES_FOR_STRING(len, ucnv_getMaxCharSize(conv.get()))), '\0');
  err = U_ZERO_ERROR;
  int32_t n = ucnv_fromUChars(conv.get(), out.data(), static_cast<int32_t>(out.size()), src, len, &err);
  if (U_FAILURE(err) && err != U_STRING_NOT_TERMINATED_WARNING)
    throw Exception(u"Text cannot be converted to code page " + IntToStr(codePage));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

WideString FromCodePage(std::string_view bytes, int codePage) {
  Converter conv = OpenConverter(codePage);
  if (bytes.empty()) return {};
  UErrorCode err = U_ZERO_ERROR;
  ucnv_setToUCallBack(conv.get(), ToUnicodeReplacement, nullptr, nullptr, nullptr, &err);
  const auto len = static_cast<int32_t>(bytes.size());
  // At most two units per byte (a four-byte sequence gives a surrogate pair).
  WideString out(bytes.size() * 2 + 2, u'\0');
  err = U_ZERO_ERROR;
  int32_t n = ucnv_toUChars(conv.get(), reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                            bytes.data(), len, &err);
  if (U_FAILURE(err) && err != U_STRING_NOT_TERMINATED_WARNING)
    throw Exception(u"Bytes cannot be read in code page " + IntToStr(codePage));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

namespace {

WideString Transliterate(const char* id, WideView text) {
  // One transliterator per direction, made on first use. "tried" also remembers a failed creation,
  // so later calls raise at once instead of trying again.
  struct Cached {
    std::mutex lock;
    std::unique_ptr<icu::Transliterator> trans;
    bool tried = false;
  };
  static Cached hant, hans;
  // Every id other than "Hant-Hans" lands in the second slot, so a third direction would need a
  // slot of its own, or it would get whichever transliterator was made first.
  Cached& cache = (std::string_view(id) == "Hant-Hans") ? hant : hans;
  // Held until the function returns, because the threads share the transliterator itself and not
  // only its creation.
  std::lock_guard<std::mutex> guard(cache.lock);
  if (!cache.tried) {
    cache.tried = true;
    UErrorCode err = U_ZERO_ERROR;
    cache.trans.reset(icu::Transliterator::createInstance(icu::UnicodeString(id, -1, US_INV), UTRANS_FORWARD, err));
    if (U_FAILURE(err)) cache.trans.reset();
  }
  if (!cache.trans) throw Exception(u"Chinese script conversion is not available");
  icu::UnicodeString s(reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()));
  cache.trans->transliterate(s);
  return WideString(reinterpret_cast<const char16_t*>(s.getBuffer()), static_cast<std::size_t>(s.length()));
}

}  // namespace

WideString TraditionalToSimplified(WideView text) { return Transliterate("Hant-Hans", text); }

WideString SimplifiedToTraditional(WideView text) { return Transliterate("Hans-Hant", text); }

// ---------------------------------------------------------------- JSON

using Json = nlohmann::ordered_json;

struct JsonDocument::Impl {
  // The ordered variant keeps object members in the order they were read, so Dump gives them back
  // in that order.
  Json root;
};

namespace {

// Walks "a.b[2].c"; nullptr when the path is malformed or leads nowhere.
const Json* Walk(const Json& root, WideView path) {
  std::string p = U8(path);
  const Json* node = &root;
  std::size_t i = 0;
  // True at the start and after a dot, where a name may stand. For "a[2].c" it goes false after
  // "a", stays false after "[2]", turns true at the dot and false after "c". An empty path skips
  // the loop and gives the root.
  bool expectName = true;
  while (i < p.size()) {
    if (p[i] == '[') {
      std::size_t close = p.find(']', i);
      if (close == std::string::npos || close == i + 1) return nullptr;
      std::size_t index = 0;
      for (std::size_t k = i + 1; k < close; ++k) {
        if (p[k] < '0' || p[k] > '9') return nullptr;
        index = index * 10 + static_cast<std::size_t>(p[k] - '0');
        // Checked after every digit, so the index stays far below the point where the next
        // multiplication by ten could overflow.
        if (index > (std::size_t{1} << 40)) return nullptr;
      }
      if (!node->is_array() || index >= node->size()) return nullptr;
      node = &(*node)[index];
      i = close + 1;
      expectName = false;
      continue;
    }
    if (p[i] == '.') {
      // Refuses a leading dot, two dots in a row and a dot at the end.
      if (expectName || i + 1 >= p.size()) return nullptr;
      ++i;
      expectName = true;
      continue;
    }
    // A name straight after an index, as in "a[0]b", needs a dot first.
    if (!expectName) return nullptr;
    // The name ends at the next dot or bracket, so a member whose own name holds one of these
    // cannot be reached by path.
    std::size_t end = p.find_first_of(".[", i);
    if (end == std::string::npos) end = p.size();
    std::string name = p.substr(i, end - i);
    if (!node->is_object()) return nullptr;
    auto it = node->find(name);
    if (it == node->end()) return nullptr;
    node = &*it;
    i = end;
    expectName = false;
  }
  return node;
}

// Indent -1 gives a single line and characters beyond ASCII stay unescaped. The replace handler
// puts U+FFFD for invalid UTF-8 where the default would throw.
WideString JsonDumpText(const Json& j) { return W(j.dump(-1, ' ', false, Json::error_handler_t::replace)); }

}  // namespace

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
// Defined here and not in the header, because unique_ptr needs the complete Impl to destroy it.
JsonDocument::~JsonDocument() = default;
// Leaves the source without an Impl. The queries allow for that: Has answers false, Text raises
// and Dump gives "null".
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::Parse(WideView text) {
  JsonDocument doc;
  try {
    doc.impl_->root = Json::parse(U8(text));
  } catch (const Json::parse_error& e) {
    // Only the position: the parser's own text quotes the input it stopped
    // at, and JSON settings may hold passwords.
    throw JsonError(u"Invalid JSON at byte " + IntToStr(static_cast<std::int64_t>(e.byte)));
  } catch (const Json::exception&) {
    throw JsonError(u"Invalid JSON");
  }
  return doc;
}

bool JsonDocument::Has(WideView path) const { return impl_ && Walk(impl_->root, path) != nullptr; }

WideString JsonDocument::Text(WideView path) const {
  const Json* node = impl_ ? Walk(impl_->root, path) : nullptr;
  if (!node) throw JsonError(u"JSON path not found: " + WideString(path));
  switch (node->type()) {
    // Returned as stored, without the quotes and escapes that a dump would add.
    case Json::value_t::string: return W(node->get_ref<const std::string&>());
    case Json::value_t::null: return {};
    case Json::value_t::object:
    case Json::value_t::array: throw JsonError(u"JSON path names no single value: " + WideString(path));
    default: return JsonDumpText(*node);
  }
}

WideString JsonDocument::Dump() const { return impl_ ? JsonDumpText(impl_->root) : WideString(u"null"); }

}  // namespace plat::os
