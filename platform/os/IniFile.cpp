/*
 * Keeps an INI file as a list of raw lines, each classified as section, key or other, so that
 * comments, blank lines and order survive a write. The public calls take the lock, let Refresh
 * read the file again and then search or change the list; those that change it end in Save, which
 * rewrites the whole file. The integer and Boolean calls go through ReadString and WriteString and
 * must not take the lock themselves, as it is not recursive. Names are compared without regard to
 * case, and the first of equal names wins.
 */
#include "platform/os/IniFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_set>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "platform/os/Codec.h"
#include "platform/os/Paths.h"

namespace plat::os {
namespace {

// Decides how Parse reads the bytes. The Big5 bytes A4 A4, for one, fail at once, because A4
// cannot start a UTF-8 sequence.
bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned c = static_cast<unsigned char>(s[i]);
    std::size_t len;
    char32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      unsigned cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point for each sequence length, which refuses overlong forms: C0 AF
    // decodes to 0x2F, below the 0x80 that two bytes must reach. Surrogates and values above
    // 0x10FFFF are refused too.
    static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

enum class Kind { Other, Section, Key };

struct Line {
  // The text that Save writes. The other fields are derived from it by Classify, so a line is
  // changed by making a new one, not by setting its value.
  WideString raw;
  Kind kind = Kind::Other;
  WideString name;   // section or key name
  WideString value;  // key value
};

void Classify(Line& line) {
  line.kind = Kind::Other;
  line.name.clear();
  line.value.clear();
  WideString t = Trim(line.raw);
  // Comments and blank lines stay Other: searches pass over them, and Save writes them back.
  if (t.empty() || t[0] == u';') return;
  if (t[0] == u'[') {
    // Text after the bracket is ignored, so "[A] x" opens section A. Without a closing bracket the
    // line is Other and does not end the section before it.
    std::size_t close = t.find(u']');
    if (close == WideString::npos) return;
    line.kind = Kind::Section;
    line.name = Trim(WideView(t).substr(1, close - 1));
    return;
  }
  // Splits at the first "=", so "url=a=b" has the value "a=b".
  std::size_t eq = t.find(u'=');
  if (eq == WideString::npos) return;
  WideString key = Trim(WideView(t).substr(0, eq));
  if (key.empty()) return;
  line.kind = Kind::Key;
  line.name = std::move(key);
  line.value = Trim(WideView(t).substr(eq + 1));
}

Line MakeLine(WideString raw) {
  Line l;
  l.raw = std::move(raw);
  Classify(l);
  return l;
}

// Names met before, without regard to case: a file of many sections or a
// section of many keys is read in time that grows with its lines alone.
using NamesSeen = std::unordered_set<WideView, TextHash, TextEq>;

}  // namespace

struct IniFile::Impl {
  std::string nativePath;
  std::mutex lock;
  // The bytes last read and what they hold. The file is read at every
  // call, so a change made by anyone else is never missed.
  std::string raw;
  std::vector<Line> lines;
  bool bom = false;
  std::string eol = "\r\n";
  bool unreadable = false;  // there, but not readable: never to be overwritten
  bool parsed = false;
  int parsedCodePage = 0;

  // Brings lines into step with the file. A missing file counts as empty, so reads give their
  // defaults and a first write creates it.
  void Refresh() {
    std::string bytes;
    unreadable = false;
    struct stat st;
    if (::stat(nativePath.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
      // Missing (or a folder, which no write will replace either).
    } else {
      std::ifstream in(nativePath, std::ios::binary);
      std::ostringstream ss;
      // An empty file sets the fail bit of ss, not of in, so it is not taken for unreadable below.
      if (in) ss << in.rdbuf();
      if (!in || in.bad()) {
        unreadable = true;
      } else {
        bytes = std::move(ss).str();
      }
    }
    // The same bytes read the same, unless they were read in another code page.
    if (parsed && bytes == raw && parsedCodePage == Locale().ansiCodePage) return;
    raw = std::move(bytes);
    parsed = true;
    parsedCodePage = Locale().ansiCodePage;
    lines.clear();
    // Back to the defaults, because Parse changes these two only when the file calls for it.
    bom = false;
    eol = "\r\n";
    Parse(raw);
  }

  void Parse(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
      bom = true;
      bytes.remove_prefix(3);
    }
    WideString text;
    // UTF-8 is tried first, and plain ASCII passes as well. Only bytes that are not valid UTF-8
    // are read in the ANSI code page.
    if (ValidUtf8(bytes)) {
      text = W(bytes);
    } else {
      try {
        text = FromCodePage(bytes, Locale().ansiCodePage);
      } catch (const Exception&) {
        text = W(bytes);
      }
    }
    // The first line break decides for the whole file. In "a\r\nb" the CR is at 1 and the LF at 2,
    // so neither branch applies and "\r\n" stays.
    std::size_t lf = text.find(u'\n');
    std::size_t cr = text.find(u'\r');
    if (lf != WideString::npos && (cr == WideString::npos || cr > lf))
      eol = "\n";
    else if (cr != WideString::npos && (cr + 1 >= text.size() || text[cr + 1] != u'\n'))
      eol = "\r";
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != u'\r' && text[i] != u'\n') continue;
      lines.push_back(MakeLine(text.substr(start, i - start)));
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
    // Keeps a last line that has no line break. Text that ends with a break adds no empty line.
    if (start < text.size()) lines.push_back(MakeLine(text.substr(start)));
  }

  void Save() {
    // An unreadable file was parsed as empty, so writing would replace its content with the new
    // entry alone.
    if (unreadable) throw InOutError(EACCES, u"Cannot read the file " + W(nativePath));
    std::string out;
    if (bom) out = "\xEF\xBB\xBF";
    for (const Line& l : lines) {
      // The output is UTF-8 even when the file was read in a code page, and every line gets the
      // one line break found by Parse.
      out += U8(l.raw);
      out += eol;
    }
    std::ofstream file(nativePath, std::ios::binary | std::ios::trunc);
    if (file) file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Closed here so that an error while flushing the last bytes shows in the test below.
    if (file) file.close();
    if (!file) {
      int code = errno ? errno : EIO;
      // The list holds a change that may not have reached the file, so the next Refresh has to
      // parse again.
      parsed = false;
      throw InOutError(code, u"Cannot write the file " + W(nativePath));
    }
    // Lets the next Refresh recognise its own output and skip the parse.
    raw = std::move(out);
  }

  // Index of the section's header, or -1.
  long FindSection(WideView section) const {
    // Only the first section of a name is found; keys under a later header of the same name are
    // not looked up. Keys above the first header belong to no section.
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].kind == Kind::Section && SameText(lines[i].name, section)) return static_cast<long>(i);
    return -1;
  }

  // One past the section's last line.
  std::size_t SectionEnd(long header) const {
    // May equal lines.size(), which is still a valid place to insert.
    std::size_t i = static_cast<std::size_t>(header) + 1;
    while (i < lines.size() && lines[i].kind != Kind::Section) ++i;
    return i;
  }

  // The pointer leads into lines and is valid only until the list changes. The index in "at" is
  // there for callers that replace the line.
  const Line* FindKey(WideView section, WideView key, std::size_t* at = nullptr) const {
    long h = FindSection(section);
    if (h < 0) return nullptr;
    std::size_t end = SectionEnd(h);
    for (std::size_t i = static_cast<std::size_t>(h) + 1; i < end; ++i) {
      if (lines[i].kind == Kind::Key && SameText(lines[i].name, key)) {
        if (at) *at = i;
        return &lines[i];
      }
    }
    return nullptr;
  }

  // The keys of a section in file order, the first of equal names only.
  std::vector<const Line*> Keys(WideView section) const {
    std::vector<const Line*> keys;
    long h = FindSection(section);
    if (h < 0) return keys;
    std::size_t end = SectionEnd(h);
    NamesSeen seen;
    for (std::size_t i = static_cast<std::size_t>(h) + 1; i < end; ++i)
      if (lines[i].kind == Kind::Key && seen.insert(lines[i].name).second) keys.push_back(&lines[i]);
    return keys;
  }
};

IniFile::IniFile(WideString fileName) : fileName_(std::move(fileName)), impl_(std::make_unique<Impl>()) {
  impl_->nativePath = NativePath(fileName_);
}

IniFile::~IniFile() = default;

WideString IniFile::ReadString(WideView section, WideView key, WideView def) const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  impl_->Refresh();
  const Line* l = impl_->FindKey(section, key);
  // Copied while the lock is held. A key that is there with an empty value gives "", not the
  // default.
  return l ? l->value : WideString(def);
}

int IniFile::ReadInteger(WideView section, WideView key, int def) const {
  WideString v = ReadString(section, key, u"");
  // Left unset on purpose: it is read only when TryStrToInt succeeds.
  int n;
  return TryStrToInt(v, n) ? n : def;
}

bool IniFile::ReadBool(WideView section, WideView key, bool def) const {
  WideString v = ReadString(section, key, u"");
  // Any other text, such as "yes" or "2", falls through to the default, as a missing key does.
  if (v == u"1" || SameText(v, u"True")) return true;
  if (v == u"0" || SameText(v, u"False")) return false;
  return def;
}

bool IniFile::SectionExists(WideView section) const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  impl_->Refresh();
  return impl_->FindSection(section) >= 0;
}

bool IniFile::ValueExists(WideView section, WideView key) const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  impl_->Refresh();
  return impl_->FindKey(section, key) != nullptr;
}

void IniFile::ReadSection(WideView section, StringList& keys) const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  impl_->Refresh();
  // Cleared before the search, so a missing section leaves an empty list rather than the former
  // entries.
  keys.Clear();
  for (const Line* l : impl_->Keys(section)) keys.Add(l->name);
}

void IniFile::ReadSectionValues(WideView section, StringList& lines) const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  impl_->Refresh();
  lines.Clear();
  for (const Line* l : impl_->Keys(section)) lines.Add(l->name + u"=" + l->value);
}

void IniFile::ReadSections(StringList& sections) const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  impl_->Refresh();
  sections.Clear();
  NamesSeen seen;
  for (const Line& l : impl_->lines)
    if (l.kind == Kind::Section && seen.insert(l.name).second) sections.Add(l.name);
}

void IniFile::WriteString(WideView section, WideView key, WideView value) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  impl_->Refresh();
  auto& lines = impl_->lines;
  WideString keyName = Trim(key);
  long h = impl_->FindSection(section);
  std::size_t at = 0;
  if (h < 0) {
    // A blank line parts the new section from what stands before it, unless the file is empty or
    // already ends with one.
    if (!lines.empty() && !Trim(lines.back().raw).empty()) lines.push_back(MakeLine(u""));
    lines.push_back(MakeLine(u"[" + WideString(section) + u"]"));
    lines.push_back(MakeLine(keyName + u"=" + WideString(value)));
  } else if (const Line* l = impl_->FindKey(section, key, &at)) {
    // Keeps the key's spelling from the file but not its spacing: writing 90 to "port" turns "Port
    // = 80" into "Port=90".
    lines[at] = MakeLine(l->name + u"=" + WideString(value));
  } else {
    // After the section's last entry, before the blank lines that part it from the next.
    std::size_t end = impl_->SectionEnd(h);
    // Moves past each line that is not blank, comments included. With the header at 4, keys at 5
    // and 6 and a blank line at 7, it goes from 5 to 7, and the new key lands before the blank
    // line.
    std::size_t pos = static_cast<std::size_t>(h) + 1;
    for (std::size_t i = pos; i < end; ++i)
      if (!Trim(lines[i].raw).empty()) pos = i + 1;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pos), MakeLine(keyName + u"=" + WideString(value)));
  }
  impl_->Save();
}

void IniFile::WriteInteger(WideView section, WideView key, int value) { WriteString(section, key, IntToStr(value)); }

void IniFile::DeleteKey(WideView section, WideView key) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  impl_->Refresh();
  long h = impl_->FindSection(section);
  if (h < 0) return;
  auto& lines = impl_->lines;
  const auto first = lines.begin() + h + 1;
  const auto last = lines.begin() + static_cast<std::ptrdiff_t>(impl_->SectionEnd(h));
  // Every line of that name goes, or a second one would surface.
  const auto kept =
      std::remove_if(first, last, [&](const Line& l) { return l.kind == Kind::Key && SameText(l.name, key); });
  // No key of that name, so the file is not rewritten.
  if (kept == last) return;
  lines.erase(kept, last);
  impl_->Save();
}

void IniFile::EraseSection(WideView section) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  impl_->Refresh();
  long h = impl_->FindSection(section);
  if (h < 0) return;
  std::size_t end = impl_->SectionEnd(h);
  // Takes the header and everything up to the next one, including comments and blank lines.
  impl_->lines.erase(impl_->lines.begin() + h, impl_->lines.begin() + static_cast<std::ptrdiff_t>(end));
  impl_->Save();
}

}  // namespace plat::os
