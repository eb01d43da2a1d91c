#pragma once
// The registry stand-in: a file-backed store of keys and values under the
// same key paths as the Windows registry ("Software\QXR\Stavor" under the
// local machine). Key paths and value names compare without regard to case;
// the empty value name is the key's default value. Key paths are always taken
// from the root (a leading or trailing "\" is ignored), and a key exists when
// it is stored or some stored key lies below it.
//
// The store is one JSON file: {"HKEY_LOCAL_MACHINE": {"Software\\QXR\\Stavor":
// {"ClientPath": "/opt/erp/"}}, "HKEY_CURRENT_USER": {...}}, string values as
// JSON strings, integer values as JSON numbers. Its location is
// SetRegistryFile, else $ERP_REGISTRY_FILE, else
// ~/.config/erp-client/registry.json. A missing file is an empty registry; a
// malformed one (JSON nested deeper than 32 levels included) reads as empty
// too and is never overwritten: reads leave it alone and writes raise
// plat::Exception. Every operation reads the file anew, so several Registry
// objects (and processes) see each other's writes.
#include <string>
#include <vector>

#include "platform/core/Text.h"

namespace plat::os {

enum class RegistryRoot { LocalMachine, CurrentUser };

// An empty path goes back to $ERP_REGISTRY_FILE or the default location.
void SetRegistryFile(std::string nativePath);
std::string RegistryFile();

class Registry {
 public:
  explicit Registry(RegistryRoot root = RegistryRoot::LocalMachine);
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // Opens an existing key for reading; false when it does not exist.
  bool OpenKeyReadOnly(WideView key);
  // Opens a key for reading and writing, creating it when asked; false when
  // it does not exist and may not or cannot be created. A failed open leaves
  // the key opened before as it was.
  bool OpenKey(WideView key, bool canCreate);
  void CloseKey();
  bool KeyExists(WideView key) const;

  // On the open key. ReadString gives "" for a missing value (an integer
  // value gives its decimal text); ReadInteger raises plat::Exception for a
  // missing or non-integer value (a string value is no integer value).
  bool ValueExists(WideView name) const;
  WideString ReadString(WideView name) const;
  int ReadInteger(WideView name) const;
  std::vector<WideString> ValueNames() const;  // in file order
  // Writes persist at once; raise plat::Exception on a key opened read-only
  // or when no key is open, and plat::InOutError when the file cannot be
  // written.
  void WriteString(WideView name, WideView value);
  void WriteInteger(WideView name, int value);
  bool DeleteValue(WideView name);
  // Removes the key with every key below it; false when there was none.
  bool DeleteKey(WideView key);

 private:
  RegistryRoot root_;
  WideString key_;
  bool open_ = false;
  bool readOnly_ = true;
};

}  // namespace plat::os
