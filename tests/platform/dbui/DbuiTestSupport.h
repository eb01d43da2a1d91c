#pragma once
// A shown form holding a local dataset and its data source, with a scripted
// driver that records what a person would have been shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedUiDriver.h"

namespace dbuitest {

using namespace plat;
using plat::data::ftBoolean;
using plat::data::ftFloat;
using plat::data::ftInteger;
using plat::data::ftString;

std::string S(WideView s);

class DbuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A local dataset owned by the form, at its first row.
  data::ClientDataSet* Local(const std::vector<data::FieldDef>& defs, const std::vector<std::vector<Variant>>& rows,
                             const char16_t* name = u"cdsMain");
  // A data source on the dataset, owned by the form.
  data::DataSource* Source(data::DataSet* ds, const char16_t* name = u"dsMain");
  // Makes a control of the form (parent: the form).
  template <class T>
  T* Make(const char16_t* name) {
    T* c = plat::Create<T>(form.get());
    c->SetName(name);
    if (auto* ctl = c->AsControl()) ctl->SetParent(form.get());
    return c;
  }
  // The texts of the messages shown so far.
  std::vector<std::string> Shown() const;

  ui::ScriptedUiDriver driver;
  plat::Owned<ui::Form> form;

 private:
  ui::ScopedUiDriver scoped_{driver};
};

data::FieldDef Def(const char16_t* name, data::FieldType type, int size = 0);

}  // namespace dbuitest
