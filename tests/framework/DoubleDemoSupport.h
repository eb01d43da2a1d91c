#pragma once
// The set-up the tests of the header/body demonstration program TSTM02
// share: its window started as the host starts it from tstm02c.so, with the
// library's resources installed beside the framework's, against the SQLite
// application server; lines entered through the window and what was saved
// read back from the database file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "modules/demo/Tstm02CD.h"
#include "modules/demo/Tstm02CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/Resources.h"
#include "platform/ui/Bars.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "tests/framework/ServerTestSupport.h"

namespace demotest {

using Names = std::vector<std::string>;

// The window as the host starts it from tstm02c.so, whose file name gives
// the program.
class TfrmTstm02Started : public TfrmTstm02 {
 public:
  explicit TfrmTstm02Started(plat::Component* AOwner) : TfrmTstm02(AOwner) {}
  bool RunsAsLibrary() const override { return true; }
  plat::WideString GetProgramID() override { return u"TSTM02"; }
};

class DoubleDemoTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    namespace fs = std::filesystem;
    const fs::path folder = tmp_.Native("installed");
    fs::create_directories(folder);
    // The demonstration's resources lie beside its seed files, which end the list.
    const fs::path demo = fs::path(plat::U8(coretest::SplitList(ERP_DEMO_SEED_FILES).back())).parent_path();
    for (const fs::path& from : {fs::path(ERP_FORMS_RESOURCE_DIR), demo})
      for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().extension() == ".xml") fs::copy_file(entry.path(), folder / entry.path().filename());
    installed.emplace(plat::W(folder.string()));
  }
  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    installed.reset();
    BaseWindowServerTest::TearDown();
  }

  // The window on every stored sales document, on the first.
  void Start() {
    form = plat::Create<TfrmTstm02Started>(nullptr);
    form->SetCondition(u"TP001 <> N''");
    ASSERT_TRUE(StartWindow(*form));
    dm = form->dm();
    ASSERT_NE(dm, nullptr);
    ASSERT_TRUE(Body()->Active());
  }

  plat::data::ClientDataSet* Main() const { return dm->cdsMain; }
  plat::data::ClientDataSet* Body() const { return dm->cdsBody1; }
  static std::string Text(plat::data::ClientDataSet* ds, plat::WideView field) {
    return plat::U8(ds->FieldByName(field)->AsWideString());
  }

  // A new line through the window.
  void AddLine(plat::WideView item, double quantity, double price) {
    ASSERT_TRUE(form->InsertBodyRow());
    Body()->FieldByName(u"TQ004")->SetAsString(item);
    Body()->FieldByName(u"TQ005")->SetAsFloat(quantity);
    Body()->FieldByName(u"TQ006")->SetAsFloat(price);
    Body()->Post();
  }

  // Each row as "line:item:quantity:amount", in line order; the body's
  // cursor stays where it was.
  static Names Lines(plat::data::ClientDataSet* ds) {
    Names out;
    if (ds->IsEmpty()) return out;
    const plat::data::Bookmark at = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next())
      out.push_back(Text(ds, u"TQ003") + ":" + Text(ds, u"TQ004") + ":" + Text(ds, u"TQ005") + ":" +
                    Text(ds, u"TQ007"));
    ds->GotoBookmark(at);
    std::sort(out.begin(), out.end());
    return out;
  }

  // The stored lines and header of a document, read from the database file.
  Names StoredLines(const std::string& number) {
    return formstest::FileRows(tmp_.Native("server.db"),
                               "SELECT TQ001, TQ002, TQ003, TQ004, TQ005, TQ006, TQ007 FROM TSTTQ WHERE TQ002 = '" +
                                   number + "' ORDER BY TQ003");
  }
  Names StoredHeader(const std::string& number) {
    return formstest::FileRows(
        tmp_.Native("server.db"),
        "SELECT TP001, TP002, TP003, TP004, TP006, TP007, TP008 FROM TSTTP WHERE TP002 = '" + number + "'");
  }

  // The dialogs shown so far: a coded message by kind and code, any other
  // by its text.
  Names DialogCodes() const {
    Names out;
    for (const auto& d : driver.Dialogs())
      out.push_back(plat::U8(d.request.code.empty() ? d.request.text : d.request.code));
    return out;
  }
  void Answer(const char16_t* code, plat::ui::ModalResult result) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, plat::WideString(code), result, false});
  }

  // The record and docket buttons enabled, in this order: add, edit,
  // delete, save, cancel, confirm, void.
  std::string Buttons() {
    form->SetButtomState();
    std::string out;
    for (const plat::ui::BarItem* b :
         std::initializer_list<const plat::ui::BarItem*>{form->btnAdd, form->btnEdit, form->btnDelete, form->btnOK,
                                                         form->btnCancel, form->btnConfirm, form->btnInvalid})
      out += b->Enabled() ? '1' : '0';
    return out;
  }

  std::optional<plat::ScopedResourceFolder> installed;
  TfrmTstm02Started* form = nullptr;
  TdmTstm02* dm = nullptr;
};

}  // namespace demotest
