#pragma once
// Fixtures every layer's tests use: a private temporary folder, and
// environment variables set for one test.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Text.h"

namespace coretest {

// A fresh folder under the system temp folder, removed with its contents at
// the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // path() + "/" + relative, as a native path and as a system text.
  std::string Native(const std::string& relative) const;
  plat::WideString Wide(const std::string& relative) const;
  // Writes (creating folders) and reads a file below the folder.
  void WriteFile(const std::string& relative, const std::string& content) const;
  std::string ReadFile(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  std::string path_;
};

// Sets environment variables for its lifetime and restores the former values.
class ScopedEnv {
 public:
  ScopedEnv() = default;
  ScopedEnv(const std::string& name, const std::string& value) { Set(name, value); }
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  void Set(const std::string& name, const std::string& value);
  void Unset(const std::string& name);

 private:
  void Remember(const std::string& name);
  std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_;
};

// The items of a ";"-separated list, in order (a list of files that a
// compile definition hands the tests, say).
std::vector<plat::WideString> SplitList(std::string_view list);

// The message of the plat::Exception that fn raises; "(nothing raised)" when
// it raises none.
plat::WideString ExceptionText(const std::function<void()>& fn);

}  // namespace coretest
