#pragma once
// Scripted pick windows for a test against the server in process: each pick
// window the shell opens takes the next script in order, rows of the test's
// own or the rows the pick definitions offer under the numbers given (from
// 1), and picks nothing once the scripts are used up. The shell records
// every window asked for (ShellTask::PickRequests) with what it offered.
#include <deque>
#include <memory>
#include <vector>

#include "host/ShellTask.h"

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

}  // namespace formstest
