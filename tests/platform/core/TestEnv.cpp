/*
 * Implements the helpers tests use to work on disk and in the process environment without leaving
 * traces. The folder and the environment guard undo their work in their destructors, so both must
 * outlive the code that relies on them.
 */
#include "tests/platform/core/TestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/Exceptions.h"

namespace fs = std::filesystem;

namespace coretest {

TempDir::TempDir() {
  // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
  // finished name is read back from it.
  std::string pattern = (fs::temp_directory_path() / "erp-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure instead of throwing, which a destructor must not
  // do.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempDir::Native(const std::string& relative) const {
  return relative.empty() ? path_ : path_ + "/" + relative;
}

plat::WideString TempDir::Wide(const std::string& relative) const { return plat::W(Native(relative)); }

void TempDir::WriteFile(const std::string& relative, const std::string& content) const {
  fs::path p = Native(relative);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::string TempDir::ReadFile(const std::string& relative) const {
  std::ifstream in(Native(relative), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + Native(relative));
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool TempDir::Exists(const std::string& relative) const { return fs::exists(Native(relative)); }

// Keeps only the first value seen for a name, so setting a variable twice still restores what
// stood before the guard. The flag tells an unset variable from one set to empty text.
void ScopedEnv::Remember(const std::string& name) {
  for (const auto& s : saved_)
    if (s.first == name) return;
  const char* old = std::getenv(name.c_str());
  saved_.push_back({name, {old != nullptr, old ? old : ""}});
}

void ScopedEnv::Set(const std::string& name, const std::string& value) {
  Remember(name);
  setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnv::Unset(const std::string& name) {
  Remember(name);
  unsetenv(name.c_str());
}

ScopedEnv::~ScopedEnv() {
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second.first)
      setenv(it->first.c_str(), it->second.second.c_str(), 1);
    else
      unsetenv(it->first.c_str());
  }
}

// Empty items are dropped: "a;;b;" gives a and b.
std::vector<plat::WideString> SplitList(std::string_view list) {
  std::vector<plat::WideString> items;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string_view::npos) end = list.size();
    if (end > start) items.push_back(plat::W(list.substr(start, end - start)));
    start = end + 1;
  }
  return items;
}

plat::WideString ExceptionText(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const plat::Exception& e) {
    return e.Message();
  }
  return u"(nothing raised)";
}

}  // namespace coretest
