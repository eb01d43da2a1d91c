#pragma once
// INI files as the system reads and writes them: sections and keys compare
// without regard to case, values are the text after the first "=" (blanks
// around key and value removed), a key that is absent gives the caller's
// default. Lines that are neither "[section]" nor "key=value" (and lines
// starting with ";") are kept but never read. Where a section or a key
// occurs twice, the first one counts.
// Files are UTF-8 (a byte-order mark is accepted and kept); a file that is
// not valid UTF-8 is read as the system's ANSI code page (Locale()) and
// written back as UTF-8. A missing file reads as empty. The file name is a
// system path (NativePath). Every write goes to the file at once, and a
// change made to the file by anyone else is seen at the next read.
#include <memory>

#include "platform/core/StringList.h"
#include "platform/core/Text.h"

namespace plat::os {

class IniFile {
 public:
  explicit IniFile(WideString fileName);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const WideString& FileName() const { return fileName_; }

  WideString ReadString(WideView section, WideView key, WideView def) const;
  // A value that is no integer gives the default.
  int ReadInteger(WideView section, WideView key, int def) const;
  // "1"/"0", "True"/"False" in any case; anything else gives the default.
  bool ReadBool(WideView section, WideView key, bool def) const;
  bool SectionExists(WideView section) const;
  bool ValueExists(WideView section, WideView key) const;
  // The key names of a section, in file order (the list is cleared first).
  void ReadSection(WideView section, StringList& keys) const;
  // The "key=value" lines of a section, in file order (cleared first).
  void ReadSectionValues(WideView section, StringList& lines) const;
  void ReadSections(StringList& sections) const;

  // Writes raise plat::InOutError when the file cannot be written; folders
  // are not created. A new key goes after the last entry of its section, a
  // new section at the end of the file.
  void WriteString(WideView section, WideView key, WideView value);
  void WriteInteger(WideView section, WideView key, int value);
  void DeleteKey(WideView section, WideView key);
  void EraseSection(WideView section);

 private:
  struct Impl;
  WideString fileName_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat::os
