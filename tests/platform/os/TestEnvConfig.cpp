/*
 * Gives a test an installation of its own, with the registry file, HOME and the ini file all below
 * its temporary folder. Registry values go in through SetReg. UseInstallation remembers the key,
 * folder and ini name that the install and ini helpers use later, so it has to run before them.
 */
#include "tests/platform/os/TestEnvConfig.h"

#include "platform/os/Registry.h"

namespace ostest {

void ConfigEnvTest::SetUp() {
  plat::os::SetRegistryFile(tmp_.Native("registry.json"));
  env_.Set("HOME", tmp_.Native("home"));
}

void ConfigEnvTest::TearDown() { plat::os::SetRegistryFile(""); }

void ConfigEnvTest::SetReg(plat::WideView key, plat::WideView name, plat::WideView value) {
  plat::os::Registry reg;
  ASSERT_TRUE(reg.OpenKey(key, true)) << plat::U8(key);
  reg.WriteString(name, value);
}

void ConfigEnvTest::UseInstallation(plat::WideView installKey, plat::WideView pathValue, const std::string& folder,
                                    const std::string& iniName) {
  installKey_ = plat::WideString(installKey);
  installFolder_ = folder;
  iniName_ = iniName;
  SetReg(installKey, pathValue, tmp_.Wide(folder));
}

void ConfigEnvTest::SetInstallValue(plat::WideView name, plat::WideView value) { SetReg(installKey_, name, value); }

void ConfigEnvTest::SetRegComputerName(plat::WideView name) {
  SetReg(u"System\\CurrentControlSet\\Control\\ComputerName\\ComputerName", u"ComputerName", name);
}

// Nothing is deleted: the setting moves to a file that SetUp never made, and keys written before
// stay unseen in registry.json.
void ConfigEnvTest::UseEmptyRegistry() { plat::os::SetRegistryFile(tmp_.Native("empty.json")); }

plat::WideString ConfigEnvTest::Install() const { return tmp_.Wide(installFolder_) + u"\\"; }

void ConfigEnvTest::WriteIni(const std::string& text) const { tmp_.WriteFile(installFolder_ + "/" + iniName_, text); }

std::string ConfigEnvTest::ReadIni() const { return tmp_.ReadFile(installFolder_ + "/" + iniName_); }

plat::WideString ConfigEnvTest::Home() const { return tmp_.Wide("home"); }

std::string ConfigEnvTest::WorkFile(const std::string& relative) { return "home/Documents/HALYX_ERP/" + relative; }

plat::DateTime PinnedMoment() {
  return plat::DateTime{plat::EncodeDate(2024, 3, 5).value + plat::EncodeTime(14, 7, 9, 45).value};
}

// For the text AB, A (0x41) at position 1 turns right by one bit to 0xA0 and B (0x42) at position
// 2 by two bits to 0x90, giving A090. Every eighth character keeps its value.
std::string EncodeFormA(std::string_view clear) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (std::size_t n = 1; n <= clear.size(); ++n) {
    // A plain char may be signed; widened without the cast, a byte above 0x7F would shift extra
    // set bits into the result.
    const unsigned v = static_cast<unsigned char>(clear[n - 1]);
    const unsigned r = n % 8;
    const unsigned rotated = r == 0 ? v : ((v >> r) | (v << (8 - r))) & 0xFF;
    out += hex[rotated >> 4];
    out += hex[rotated & 0xF];
  }
  return out;
}

plat::WideString EncodeFormA(plat::WideView clear) {
  std::string bytes;
  for (const char16_t c : clear) bytes += static_cast<char>(c & 0xFF);
  return plat::W(EncodeFormA(std::string_view(bytes)));
}

}  // namespace ostest
