#include "platform/os/Registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "platform/core/Exceptions.h"
#include "platform/os/Environment.h"

namespace fs = std::filesystem;

namespace plat::os {
namespace {

using Json = nlohmann::ordered_json;

std::mutex& StoreMutex() {
  static std::mutex m;
  return m;
}

std::mutex& FileMutex() {
  static std::mutex m;
  return m;
}

std::string& FileOverride() {
  static std::string path;
  return path;
}

const char* RootName(RegistryRoot root) {
  return root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

WideString NormalizeKey(WideView key) {
  std::size_t b = 0, e = key.size();
  while (b < e && key[b] == u'\\') ++b;
  while (e > b && key[e - 1] == u'\\') --e;
  return WideString(key.substr(b, e - b));
}

// The stored key lies at or below the asked one.
bool AtOrBelow(WideView stored, WideView asked) {
  if (asked.empty()) return true;
  if (stored.size() < asked.size()) return false;
  if (!SameText(stored.substr(0, asked.size()), asked)) return false;
  return stored.size() == asked.size() || stored[asked.size()] == u'\\';
}

// A value lies at depth 3 (below the document, its root and its key); one
// that is neither string nor integer is kept as it is but reads as nothing,
// and nests this deep at most.
constexpr int kMaxStoreDepth = 32;

struct Store {
  Json doc = Json::object();
  bool malformed = false;
};

// Every key and every root must be an object; anything else makes the file
// unusable for writing without losing what is in it.
bool WellFormed(const Json& doc) {
  if (!doc.is_object()) return false;
  for (const auto& [rootName, keys] : doc.items()) {
    if (!keys.is_object()) return false;
    for (const auto& [keyName, values] : keys.items())
      if (!values.is_object()) return false;
  }
  return true;
}

// The store last parsed, with the text it was parsed from.
struct Kept {
  std::string file;
  std::string text;
  Store store;
  bool valid = false;
};

// The store as the file holds it now. Settings are read far more often than
// written (every window start reads the installation key): the file is read
// each time, as any writer may have changed it, but parsed again only when
// its text differs from the text parsed last. Called with the store's mutex
// held.
const Store& Current() {
  static Kept kept;
  static Store uncached;
  const std::string file = RegistryFile();
  struct stat st;
  const bool found = ::stat(file.c_str(), &st) == 0;
  const int statError = errno;
  std::ifstream in;
  if (found && !S_ISDIR(st.st_mode)) in.open(file, std::ios::binary);
  if (!found || !in) {
    uncached = Store{};
    if (!found && statError == ENOENT) return uncached;
    // A file that is there but cannot be read must not be replaced by a write.
    uncached.malformed = true;
    return uncached;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string text = std::move(ss).str();
  if (kept.valid && kept.file == file && kept.text == text) return kept.store;
  kept.valid = false;
  kept.store = Store{};
  if (text.find_first_not_of(" \t\r\n") != std::string::npos) {
    // Copying a value and writing the store out recurse once a level, so a
    // store nested deeper than any this system writes is damaged, not read.
    bool tooDeep = false;
    auto depthGuard = [&tooDeep](int depth, Json::parse_event_t, Json&) {
      if (depth <= kMaxStoreDepth) return true;
      tooDeep = true;
      return false;
    };
    Json doc = Json::parse(text, depthGuard, false);
    if (tooDeep || doc.is_discarded() || !WellFormed(doc)) {
      kept.store.malformed = true;
      return kept.store;
    }
    kept.store.doc = std::move(doc);
  }
  kept.file = file;
  kept.text = std::move(text);
  kept.valid = true;
  return kept.store;
}

// A copy of the store to change and save.
Store Load() { return Current(); }

void Save(const Json& doc) {
  const std::string file = RegistryFile();
  std::error_code ec;
  fs::path parent = fs::path(file).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  // Written beside the file and renamed over it, so a reader never sees half a file.
  const std::string temp = file + ".tmp-" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << doc.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    out.close();
    if (out.fail()) {
      int code = errno;
      std::remove(temp.c_str());
      throw InOutError(code, u"Cannot write the registry file " + W(file));
    }
  }
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    int code = errno;
    std::remove(temp.c_str());
    throw InOutError(code, u"Cannot write the registry file " + W(file));
  }
}

Json* FindMember(Json& obj, WideView name) {
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (SameText(W(it.key()), name)) return &it.value();
  return nullptr;
}

const Json* FindMember(const Json& obj, WideView name) { return FindMember(const_cast<Json&>(obj), name); }

Json* FindKey(Json& doc, RegistryRoot root, WideView key) {
  Json* keys = FindMember(doc, W(RootName(root)));
  if (!keys) return nullptr;
  for (auto it = keys->begin(); it != keys->end(); ++it)
    if (SameText(NormalizeKey(W(it.key())), key)) return &it.value();
  return nullptr;
}

const Json* FindKey(const Json& doc, RegistryRoot root, WideView key) {
  return FindKey(const_cast<Json&>(doc), root, key);
}

bool Exists(const Json& doc, RegistryRoot root, WideView key) {
  const Json* keys = FindMember(doc, W(RootName(root)));
  if (!keys) return false;
  for (auto it = keys->begin(); it != keys->end(); ++it)
    if (AtOrBelow(NormalizeKey(W(it.key())), key)) return true;
  return false;
}

// The key's object, created (with its root) when missing.
Json& EnsureKey(Json& doc, RegistryRoot root, WideView key) {
  Json* keys = FindMember(doc, W(RootName(root)));
  if (!keys) keys = &(doc[RootName(root)] = Json::object());
  if (Json* k = FindKey(doc, root, key)) return *k;
  return (*keys)[U8(key)] = Json::object();
}

[[noreturn]] void RaiseMalformed() {
  throw Exception(u"The registry file " + W(RegistryFile()) + u" is damaged and is left unchanged");
}

}  // namespace

void SetRegistryFile(std::string nativePath) {
  std::lock_guard<std::mutex> lock(FileMutex());
  FileOverride() = std::move(nativePath);
}

std::string RegistryFile() {
  {
    std::lock_guard<std::mutex> lock(FileMutex());
    if (!FileOverride().empty()) return FileOverride();
  }
  if (const char* env = std::getenv("ERP_REGISTRY_FILE"); env && *env) return env;
  return U8(UserProfileFolder()) + "/.config/erp-client/registry.json";
}

Registry::Registry(RegistryRoot root) : root_(root) {}

Registry::~Registry() = default;

bool Registry::OpenKeyReadOnly(WideView key) {
  WideString k = NormalizeKey(key);
  std::lock_guard<std::mutex> lock(StoreMutex());
  if (!Exists(Current().doc, root_, k)) return false;
  key_ = std::move(k);
  open_ = true;
  readOnly_ = true;
  return true;
}

bool Registry::OpenKey(WideView key, bool canCreate) {
  WideString k = NormalizeKey(key);
  std::lock_guard<std::mutex> lock(StoreMutex());
  Store s = Load();
  if (!Exists(s.doc, root_, k)) {
    if (!canCreate || s.malformed) return false;
    EnsureKey(s.doc, root_, k);
    try {
      Save(s.doc);
    } catch (const InOutError&) {
      return false;
    }
  }
  key_ = std::move(k);
  open_ = true;
  readOnly_ = false;
  return true;
}

void Registry::CloseKey() {
  open_ = false;
  readOnly_ = true;
  key_.clear();
}

bool Registry::KeyExists(WideView key) const {
  std::lock_guard<std::mutex> lock(StoreMutex());
  return Exists(Current().doc, root_, NormalizeKey(key));
}

bool Registry::ValueExists(WideView name) const {
  if (!open_) return false;
  std::lock_guard<std::mutex> lock(StoreMutex());
  const Json* k = FindKey(Current().doc, root_, key_);
  return k && FindMember(*k, name);
}

WideString Registry::ReadString(WideView name) const {
  if (!open_) return {};
  std::lock_guard<std::mutex> lock(StoreMutex());
  const Json* k = FindKey(Current().doc, root_, key_);
  const Json* v = k ? FindMember(*k, name) : nullptr;
  if (!v) return {};
  if (v->is_string()) return W(v->get_ref<const std::string&>());
  if (v->is_number_integer()) return W(v->dump());
  return {};
}

int Registry::ReadInteger(WideView name) const {
  std::optional<Json> v;
  if (open_) {
    std::lock_guard<std::mutex> lock(StoreMutex());
    const Json* k = FindKey(Current().doc, root_, key_);
    if (const Json* m = k ? FindMember(*k, name) : nullptr) v = *m;
  }
  if (!v) throw Exception(u"Registry value '" + WideString(name) + u"' does not exist");
  // Stored doublewords above INT_MAX read back as the negative integer they hold.
  if (v->is_number_unsigned()) {
    auto u = v->get<std::uint64_t>();
    if (u <= UINT32_MAX) return static_cast<int>(static_cast<std::uint32_t>(u));
  } else if (v->is_number_integer()) {
    auto i = v->get<std::int64_t>();
    if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
  }
  throw Exception(u"Invalid data type for registry value '" + WideString(name) + u"'");
}

std::vector<WideString> Registry::ValueNames() const {
  std::vector<WideString> names;
  if (!open_) return names;
  std::lock_guard<std::mutex> lock(StoreMutex());
  if (const Json* k = FindKey(Current().doc, root_, key_))
    for (auto it = k->begin(); it != k->end(); ++it) names.push_back(W(it.key()));
  return names;
}

namespace {

void CheckWritable(bool open, bool readOnly, WideView key) {
  if (!open) throw Exception(u"No registry key is open");
  if (readOnly) throw Exception(u"Registry key '" + WideString(key) + u"' is open for reading only");
}

void PutValue(RegistryRoot root, WideView key, WideView name, Json value) {
  std::lock_guard<std::mutex> lock(StoreMutex());
  Store s = Load();
  if (s.malformed) RaiseMalformed();
  Json& k = EnsureKey(s.doc, root, key);
  if (Json* existing = FindMember(k, name))
    *existing = std::move(value);
  else
    k[U8(name)] = std::move(value);
  Save(s.doc);
}

}  // namespace

void Registry::WriteString(WideView name, WideView value) {
  CheckWritable(open_, readOnly_, key_);
  PutValue(root_, key_, name, Json(U8(value)));
}

void Registry::WriteInteger(WideView name, int value) {
  CheckWritable(open_, readOnly_, key_);
  PutValue(root_, key_, name, Json(value));
}

bool Registry::DeleteValue(WideView name) {
  CheckWritable(open_, readOnly_, key_);
  std::lock_guard<std::mutex> lock(StoreMutex());
  Store s = Load();
  Json* k = FindKey(s.doc, root_, key_);
  if (!k) return false;
  for (auto it = k->begin(); it != k->end(); ++it) {
    if (SameText(W(it.key()), name)) {
      k->erase(it);
      Save(s.doc);
      return true;
    }
  }
  return false;
}

bool Registry::DeleteKey(WideView key) {
  WideString target = NormalizeKey(key);
  if (target.empty()) return false;
  std::lock_guard<std::mutex> lock(StoreMutex());
  Store s = Load();
  Json* keys = FindMember(s.doc, W(RootName(root_)));
  if (!keys) return false;
  bool removed = false;
  for (auto it = keys->begin(); it != keys->end();) {
    if (AtOrBelow(NormalizeKey(W(it.key())), target)) {
      it = keys->erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  if (removed) Save(s.doc);
  return removed;
}

}  // namespace plat::os
