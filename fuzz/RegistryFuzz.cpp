// The registry file: any bytes as the store, a key path and a value name from
// the input. Every value of the key is read; a write to a store that is
// damaged must refuse and leave the file as it was, a write to a sound one
// must read back, and a deleted value must be gone.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/os/Registry.h"

using plat::WideString;
using plat::os::Registry;
using plat::os::RegistryRoot;

namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void ReadValues(Registry& reg) {
  for (const WideString& name : reg.ValueNames()) {
    fuzz::Require(reg.ValueExists(name), "a listed value does not exist");
    (void)reg.ReadString(name);
    try {
      (void)reg.ReadInteger(name);
    } catch (const plat::Exception&) {
      // A value that is no integer.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile file("registry.json");
  plat::os::SetRegistryFile(file.Path());
  fuzz::Input in(data, size);
  const RegistryRoot root = in.Pick(2) == 0 ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser;
  const WideString key = plat::W(in.Line());
  const WideString name = plat::W(in.Line());
  const std::string store(in.Rest());
  file.Write(store);

  Registry reg(root);
  (void)reg.KeyExists(key);
  if (reg.OpenKeyReadOnly(key)) ReadValues(reg);
  reg.CloseKey();

  if (!reg.OpenKey(key, true)) {
    fuzz::Require(FileBytes(file.Path()) == store, "a key that could not be opened changed the file");
    return 0;
  }
  try {
    reg.WriteString(name, u"written");
  } catch (const plat::Exception&) {
    // A damaged store refuses every write and stays as it is.
    fuzz::Require(FileBytes(file.Path()) == store, "a refused write changed the file");
    return 0;
  }
  fuzz::Require(reg.ReadString(name) == u"written", "a string written does not read back");
  reg.WriteInteger(name, -7);
  fuzz::Require(reg.ReadInteger(name) == -7, "an integer written does not read back");
  ReadValues(reg);
  fuzz::Require(reg.DeleteValue(name) && !reg.ValueExists(name), "a deleted value is still there");
  (void)reg.DeleteKey(key);
  return 0;
}
