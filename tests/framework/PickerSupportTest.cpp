// A window's pick windows on the server in process: the request the login
// context builds reaches the shell, the pick definitions offer their rows
// for the values handed over, and what is picked comes back to the window.
#include <gtest/gtest.h>

#include <string>

#include "framework/root/RadicalCF.h"
#include "runtime/Brokers.h"
#include "tests/framework/BaseTestWindow.h"
#include "tests/framework/PickerSupport.h"
#include "tests/framework/ServerTestSupport.h"

namespace {

using plat::VarArrayOf;
using plat::Variant;

class WindowPickTest : public formstest::BaseWindowServerTest {
 protected:
  void SetUp() override {
    BaseWindowServerTest::SetUp();
    SetRights(u"DEMO", formstest::kAllRights);
    db->Execute(
        u"INSERT INTO SRV_PICK VALUES ('TSTBA', '01', '測試', "
        u"'SELECT BA001, BA002 FROM TSTBA WHERE BA003 = ?1 ORDER BY BA001')");
    form = plat::Create<basetest::TfrmBaseTestWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    ASSERT_TRUE(StartWindow(*form));
  }
  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    BaseWindowServerTest::TearDown();
  }
  Variant Pick(const char16_t* value, bool multiple, const char16_t* search = u"") {
    return form->F2openWin(Variant(u"TSTBA"), Variant(u"01"), Variant(value), search, multiple, false, u"", 0);
  }
  static std::string Codes(const Variant& answer) {
    if (!answer.IsArray()) return answer.IsEmpty() ? "<nothing>" : "<not rows>";
    std::string out;
    for (const Variant& row : answer.Array().Items()) out += (out.empty() ? "" : ",") + plat::U8(row[0].ToString());
    return out;
  }

  basetest::TfrmBaseTestWindow* form = nullptr;
};

TEST_F(WindowPickTest, WithoutAPickerTheDefinitionsAnswerTheWindow) {
  EXPECT_EQ(Codes(Pick(u"A", true)), "B001,B002");
  EXPECT_EQ(Codes(Pick(u"A", false)), "B001");
  EXPECT_EQ(Codes(Pick(u"B", true, u"芭")), "B004");  // the search text narrows the offer
  EXPECT_EQ(Codes(Pick(u"Z", true)), "<nothing>");
  EXPECT_EQ(Codes(form->F2openWin(Variant(u"NOSUCH"), Variant(u"01"), Variant(), u"", true, false, u"", 0)),
            "<nothing>");
}

TEST_F(WindowPickTest, AScriptedPickerAnswersEachWindowInTurnAndTheRequestsAreKept) {
  formstest::ScriptedPicker picker(*shellTask);
  picker.Offered({2, 1}).Rows(VarArrayOf({VarArrayOf({u"X1", u"own"})})).Offered({9});
  EXPECT_EQ(Codes(Pick(u"A", true, u"B00")), "B002,B001");
  EXPECT_EQ(Codes(Pick(u"B", false)), "X1");
  EXPECT_EQ(Codes(Pick(u"A", true)), "<nothing>");  // no ninth row
  EXPECT_EQ(Codes(Pick(u"A", true)), "<nothing>");  // the scripts are used up
  const auto& asked = picker.Requests();
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0].mainKind, u"TSTBA");
  EXPECT_EQ(asked[0].subKind, u"01");
  EXPECT_TRUE(asked[0].values.Identical(u"A"));
  EXPECT_EQ(asked[0].searchText, u"B00");
  EXPECT_TRUE(asked[0].multiple);
  EXPECT_FALSE(asked[1].multiple);
  EXPECT_EQ(asked[1].offer.caption, u"測試");
  EXPECT_EQ(asked[1].offer.rows.size(), 2u);  // B003 and B004
  EXPECT_EQ(form->FBrain->AdmmiGroup(), u"TSTBA - 01");
}

}  // namespace
