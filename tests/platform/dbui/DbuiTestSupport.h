#pragma once
// A shown form holding a local dataset and its data source, with a scripted
// driver that records what a person would have been shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/ui/Form.h"
#include "tests/platform/data/DataTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace dbuitest {

using namespace plat;
using datatest::Def;
using datatest::S;
using plat::data::ftBoolean;
using plat::data::ftFloat;
using plat::data::ftInteger;
using plat::data::ftString;

class DbuiTest : public uitest::UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A local dataset owned by the form, at its first row.
  data::ClientDataSet* Local(const std::vector<data::FieldDef>& defs, const std::vector<std::vector<Variant>>& rows,
                             const char16_t* name = u"cdsMain");
  // A data source on the dataset, owned by the form.
  data::DataSource* Source(data::DataSet* ds, const char16_t* name = u"dsMain");
  // Makes a component of the form (a control is put on the form).
  template <class T>
  T* Make(const char16_t* name) {
    return uitest::Add<T>(*form, name);
  }
  // The texts of the messages shown so far.
  std::vector<std::string> Shown() const;

  plat::Owned<ui::Form> form;
};

}  // namespace dbuitest
