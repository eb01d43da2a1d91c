// INI files as the system reads them: any bytes as the file (UTF-8 or the
// ANSI code page, any line ends), every read of every section and key, and a
// write that must keep what was there and read back as written.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "fuzz/FuzzSupport.h"
#include "platform/core/StringList.h"
#include "platform/os/IniFile.h"

using plat::WideString;

namespace {

using Values = std::map<std::pair<WideString, WideString>, WideString>;

// Every section and key as the readers answer them; a section or key seen
// twice keeps its first value, as the file's readers do.
Values ReadAll(const plat::os::IniFile& ini) {
  Values values;
  plat::StringList sections;
  ini.ReadSections(sections);
  for (const WideString& section : sections) {
    fuzz::Require(ini.SectionExists(section), "a listed section does not exist");
    plat::StringList keys, lines;
    ini.ReadSection(section, keys);
    ini.ReadSectionValues(section, lines);
    fuzz::Require(keys.Count() == lines.Count(), "keys and key=value lines of a section differ in number");
    for (const WideString& key : keys) {
      fuzz::Require(ini.ValueExists(section, key), "a listed key does not exist");
      (void)ini.ReadInteger(section, key, 0);
      (void)ini.ReadBool(section, key, false);
      values.emplace(std::make_pair(plat::UpperCase(section), plat::UpperCase(key)), ini.ReadString(section, key, u""));
    }
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile file("file.ini");
  fuzz::Input in(data, size);
  // The first line is also the value written. A line of the file holds no
  // line break, so the value holds none either.
  WideString value = plat::W(in.Line());
  std::erase(value, u'\r');
  file.Write(std::string_view(reinterpret_cast<const char*>(data), size));
  plat::os::IniFile ini(plat::W(file.Path()));
  Values before = ReadAll(ini);

  ini.WriteString(u"FuzzSection", u"FuzzKey", value);
  fuzz::Require(ini.ReadString(u"FuzzSection", u"FuzzKey", u"") == plat::Trim(value),
                "a value written does not read back");
  Values after = ReadAll(ini);
  for (const auto& [key, text] : before) {
    if (key.first == u"FUZZSECTION" && key.second == u"FUZZKEY") continue;
    auto it = after.find(key);
    fuzz::Require(it != after.end() && it->second == text, "a write changed or lost another key");
  }
  return 0;
}
