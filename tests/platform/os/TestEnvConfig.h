#pragma once
// A private installation for the tests of the configuration readers and of
// the units that read through them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "tests/platform/core/TestEnv.h"

namespace ostest {

// The registry stand-in in a file of the test's own and HOME below the
// test's folder; afterwards the registry goes back to its default file.
class ConfigEnvTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a text value, creating the key.
  void SetReg(plat::WideView key, plat::WideView name, plat::WideView value);
  // Lets value pathValue ("ClientPath", "ServerPath") of the installation
  // key name `folder` below the test's folder, where the configuration file
  // iniName lies.
  void UseInstallation(plat::WideView installKey, plat::WideView pathValue, const std::string& folder,
                       const std::string& iniName = "");
  // A value of the installation key given to UseInstallation.
  void SetInstallValue(plat::WideView name, plat::WideView value);
  // The computer name the registry holds for this machine.
  void SetRegComputerName(plat::WideView name);
  // From here on the registry has no keys at all.
  void UseEmptyRegistry();

  // The install folder as the readers build it: with a trailing backslash.
  plat::WideString Install() const;
  void WriteIni(const std::string& text) const;
  std::string ReadIni() const;
  plat::WideString Home() const;
  // A file below the work folder the logs go to, relative to the test's folder.
  static std::string WorkFile(const std::string& relative);

  coretest::TempDir tmp_;
  coretest::ScopedEnv env_;

 private:
  plat::WideString installKey_;
  std::string installFolder_;
  std::string iniName_;
};

// The moment the tests that write logs pin the clock to.
plat::DateTime PinnedMoment();

// Form A of a stored password as the installation tool writes it: each
// character rotated right by its position (mod 8), as two hexadecimal digits.
std::string EncodeFormA(std::string_view clear);
// The same of the low eight bits of each character.
plat::WideString EncodeFormA(plat::WideView clear);

// The work-library folders a configuration reader gives.
template <class Reader>
std::vector<plat::WideString> DLLPaths(const Reader& reader) {
  plat::StringList dll;
  reader.GetDLLPath(dll);
  return dll.Lines();
}

}  // namespace ostest
