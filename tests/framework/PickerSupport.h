#pragma once
// Scripted pick windows for a test against the server in process: each pick
// window the shell opens takes the next script in order, rows of the test's
// own or the rows the pick definitions offer under the numbers given (from
// 1), and picks nothing once the scripts are used up. The shell records
// every window asked for (ShellTask::PickRequests) with what it offered.
// WithPicker gives a window test's fixture a picker; AskedPicks writes the
// windows asked for as a test compares them, PickedRow(s) the rows a test's
// own script picks.
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ShellTask.h"
#include "platform/core/Text.h"

namespace formstest {

class ScriptedPicker {
 public:
  explicit ScriptedPicker(host::ShellTask& shell) : shell_(shell) {
    std::shared_ptr<std::deque<Script>> scripts = scripts_;
    shell.SetPicker([scripts](const host::PickRequest& r) {
      if (scripts->empty()) return plat::Variant();
      const Script s = scripts->front();
      scripts->pop_front();
      if (!s.offered) return s.rows;
      std::vector<plat::Variant> picked;
      for (int n : s.numbers)
        if (n >= 1 && n <= static_cast<int>(r.offer.rows.size()))
          picked.push_back(r.offer.rows[static_cast<std::size_t>(n - 1)]);
      return picked.empty() ? plat::Variant() : plat::Variant(plat::VarArray::Of(std::move(picked)));
    });
  }
  ~ScriptedPicker() { shell_.SetPicker(nullptr); }
  ScriptedPicker(const ScriptedPicker&) = delete;
  ScriptedPicker& operator=(const ScriptedPicker&) = delete;

  // The next window picks these rows (an array of row arrays; Unassigned:
  // nothing).
  ScriptedPicker& Rows(plat::Variant rows) {
    scripts_->push_back(Script{false, std::move(rows), {}});
    return *this;
  }
  // The next window picks the offered rows of these numbers, in this order.
  ScriptedPicker& Offered(std::vector<int> numbers) {
    scripts_->push_back(Script{true, plat::Variant(), std::move(numbers)});
    return *this;
  }
  const std::vector<host::PickRequest>& Requests() const { return shell_.PickRequests(); }

 private:
  struct Script {
    bool offered = false;
    plat::Variant rows;
    std::vector<int> numbers;
  };
  host::ShellTask& shell_;
  std::shared_ptr<std::deque<Script>> scripts_ = std::make_shared<std::deque<Script>>();
};

// A fixture whose shell's pick windows take the rows the test scripts
// (ScriptedPicker: nothing once its scripts are used up).
template <class Base>
class WithPicker : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    picker.emplace(*this->shellTask);
  }
  void TearDown() override {
    picker.reset();
    Base::TearDown();
  }
  std::optional<ScriptedPicker> picker;
};

// The pick windows asked for from the request numbered `from` on, each as
// "KIND SUB values", the search text and "several" where several rows may
// be picked: "INVMC 01 [A001,01] 'W01' several" (a value that is no array
// in quotes).
inline std::vector<std::string> AskedPicks(const std::vector<host::PickRequest>& asked, std::size_t from = 0) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < asked.size(); ++i) {
    const host::PickRequest& r = asked[i];
    std::string values;
    if (r.values.IsArray()) {
      for (const plat::Variant& v : r.values.Array().Items())
        values += (values.empty() ? "" : ",") + plat::U8(v.ToString());
      values = "[" + values + "]";
    } else {
      values = "'" + plat::U8(r.values.ToString()) + "'";
    }
    out.push_back(plat::U8(r.mainKind) + " " + plat::U8(r.subKind) + " " + values + " '" + plat::U8(r.searchText) +
                  "'" + (r.multiple ? " several" : ""));
  }
  return out;
}

// A row a pick window hands back, its columns in order, and the rows.
inline plat::Variant PickedRow(std::initializer_list<const char16_t*> columns) {
  std::vector<plat::Variant> v;
  for (const char16_t* c : columns) v.emplace_back(plat::WideString(c));
  return plat::Variant(plat::VarArray::Of(std::move(v)));
}
inline plat::Variant PickedRows(std::initializer_list<plat::Variant> rows) {
  return plat::Variant(plat::VarArray::Of(rows));
}

}  // namespace formstest
