// The header/body window from its creation to its start by the host,
// against the SQLite application server: what its set-up settles whatever
// the resource and the module left (the header tab width, the hidden body
// fields, the sub-detail set-up), and the e-form web addresses the start
// asks the server for once the database is new enough.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/PageControls.h"
#include "tests/framework/DoubleCFTestSupport.h"

using doubletest::TfrmDoubleCFTestWindow;
using plat::U8;
using plat::Variant;
using plat::WideString;

namespace {

// The test window as a designer and a module might have left it before the
// framework's set-up: header tabs of a fixed width, a hidden body field.
class TfrmPresetDoubleWindow : public TfrmDoubleCFTestWindow {
 public:
  explicit TfrmPresetDoubleWindow(plat::Component* AOwner) : TfrmDoubleCFTestWindow(AOwner) {}

 protected:
  void BeforeSetupWindow() override {
    pgHead->SetTabWidth(80);
    FBodyInvisibleFields = u"TB004;";
  }
};

using DoubleCFStartTest = doubletest::DoubleWindowTest<TfrmPresetDoubleWindow>;

TEST_F(DoubleCFStartTest, TheSetUpSizesTheHeaderTabsByCaptionAndStartsWithNoHiddenBodyField) {
  Start();
  EXPECT_EQ(form->pgHead->TabWidth(), 0);
  EXPECT_EQ(U8(form->FBodyInvisibleFields), "");
  // The sub-detail set-up ran once with the window, before any sub-detail
  // window came.
  EXPECT_FALSE(form->FCreate);
  EXPECT_EQ(form->FootForm(), nullptr);
}

// The e-form web edition's addresses come from the server's "09" query of
// the installed modules, trimmed, for the company, and only from database
// version HXDB16.0.0045 on; a server that has no answer leaves them empty.
TEST_F(DoubleCFStartTest, TheWebAddressesAreAskedOnlyFromTheDatabaseVersionThatKnowsThem) {
  struct Case {
    const char16_t* version;
    const char16_t* company;  // the company the server's row is for
    const char* ovqn;
    const char* hx;
  } cases[] = {
      {u"HXDB16.0.0044", u"DEMO", "", ""},
      {u"HXDB16.0.0045", u"DEMO", "http://bpm.example/ovqn", "http://erp.example"},
      {u"HXDB16.1.0001", u"DEMO", "http://bpm.example/ovqn", "http://erp.example"},
      {u"HXDB16.0.0045", u"OTHER", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.version) + " " + U8(c.company));
    db->Execute(
        u"INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES "
        u"('QXRME', '01', 'Q', ?, 'ROWS')",
        {Variant(u"SELECT '" + WideString(c.version) + u"'")});
    db->Execute(
        u"INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES "
        u"('ADMMV', '09', 'Q', ?, 'ROWS')",
        {Variant(u"SELECT ' http://bpm.example/ovqn ', ' http://erp.example ' WHERE ?1 = 'BPM' AND ?2 = '" +
                 WideString(c.company) + u"'")});
    Start();
    EXPECT_EQ(U8(form->DBVersion()), U8(c.version));
    EXPECT_EQ(U8(form->FOVQNURL), c.ovqn);
    EXPECT_EQ(U8(form->FHXURL), c.hx);
    form->Free();
    form = nullptr;
  }
}

}  // namespace
