#pragma once
// The numbers window (BaseDisplayTestWindow.h) against the SQLite
// application server.
#include <functional>

#include "tests/framework/BaseDisplayTestWindow.h"
#include "tests/framework/ServerTestSupport.h"

namespace displaytest {

// Table TSTNA with rows N001 (NTD), N002 (USD) and N003 (JPY), the program
// and its settings; every right unless a test gives others.
class NumbersWindowTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The rights text of the program: money right and price right are the
  // seventh and eighth letters of the third element ("Y", "R" or "N").
  void Rights(WideView money, WideView price);
  // A system parameter of every company.
  void Parameter(WideView name, WideView value);
  // The window created and set up by prepare (lists, categories), then
  // initialised with the host's values (system list sysList) and shown.
  TfrmNumbersTestWindow* StartForm(const std::function<void(TfrmNumbersTestWindow&)>& prepare = {},
                                   const Variant& sysList = Variant());
  // Starts the window and queries every row in key order.
  TfrmNumbersTestWindow* StartAndQuery(const std::function<void(TfrmNumbersTestWindow&)>& prepare = {});
  // Moves to the row of that key.
  void GoTo(WideView key);
  plat::data::Field* Main(WideView field) const;

  TfrmNumbersTestWindow* form = nullptr;
};

// A host system list: one column per system, its code and whether it is in
// use.
Variant SystemList(std::initializer_list<std::pair<const char16_t*, bool>> systems);

}  // namespace displaytest
