// The shell's pick windows: the F2 window service takes the request a
// module's login context builds, asks the pick definitions what the window
// offers, and hands back what the picker picks, or without a picker the
// offered rows as far as the request lets it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/BuiltinShellData.h"
#include "host/ShellTask.h"
#include "platform/com/Dispatch.h"

using plat::VarArrayOf;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::com::OleCall;

namespace {

// The built-in facts, with pick windows whose offer a test sets.
class PickShellData : public host::ShellData {
 public:
  // One PickRows call as the service made it. The views are copied into owned strings, so a test
  // can compare them after the call has returned.
  struct Asked {
    WideString mainKind, subKind, database, searchText;
    Variant values;
  };

  // This and the overrides down to UserCompanies pass straight through to base_, so PickRows is
  // the one answer a test changes.
  WideString MessageText(WideView kind, WideView code) override { return base_->MessageText(kind, code); }
  host::NameValues SystemParameters(WideView company) override { return base_->SystemParameters(company); }
  bool CheckValue(WideView m, WideView s, WideView d, const Variant& in, Variant& out) override {
    return base_->CheckValue(m, s, d, in, out);
  }
  bool QueryData(WideView m, WideView s, WideView d, const Variant& in, Variant& out) override {
    return base_->QueryData(m, s, d, in, out);
  }
  bool QueryMaxSeq(WideView t, WideView k, const Variant& v, WideView date, WideView p, WideView d,
                   WideString& n) override {
    return base_->QueryMaxSeq(t, k, v, date, p, d, n);
  }
  Variant Counter(WideView op, Variant& v, WideView c, WideView d) override { return base_->Counter(op, v, c, d); }
  host::NameValues UserCompanies(WideView user) override { return base_->UserCompanies(user); }
  // Logs the question before answering, so a window left undefined still shows up in asked. The
  // same offer goes back whatever kind, database or search text is given.
  host::PickOffer PickRows(WideView mainKind, WideView subKind, WideView database, const Variant& values,
                           WideView searchText) override {
    asked.push_back({WideString(mainKind), WideString(subKind), WideString(database), WideString(searchText), values});
    return offer;
  }

  host::PickOffer offer;
  std::vector<Asked> asked;

 private:
  std::unique_ptr<host::ShellData> base_ = host::MakeBuiltinShellData();
};

Variant Row(const char16_t* code, const char16_t* name) { return VarArrayOf({code, name}); }

class ShellTaskPickTest : public ::testing::Test {
 protected:
  // Declared before shell, which is built from it: members initialise in declaration order. Shared
  // ownership lets a test change the offer after the shell exists.
  std::shared_ptr<PickShellData> data = std::make_shared<PickShellData>();
  host::ShellTask shell{data};

  // Marks the window as defined, so a case that wants it undefined must reset defined after this
  // call.
  void Offer(std::vector<Variant> rows) {
    data->offer.defined = true;
    data->offer.caption = u"客戶";
    data->offer.rows = std::move(rows);
  }
  // The request as TBrokers::CallF2GetData builds it: kind, sub kind,
  // values, multiple, search text, company, database, handle, 1, default,
  // the powers, version, user fields, users and groups, program, hold
  // value, user.
  Variant Pick(const Variant& values, bool multiple, const char16_t* search = u"") {
    // The array has 22 elements. The tests follow those at index 0 to 4 and 6: the blanks around
    // COPMA show trimming, and DEMO beside DEMODB shows which of the two reaches the definitions
    // as database.
    const Variant request = VarArrayOf({u" COPMA ", u"01", values, multiple,  search,           u"DEMO", u"DEMODB", 77,
                                        1,          false, true,   true,      u"HXDB16.0.0040", false,   u"DS",     u"",
                                        u"",        u"",   false,  u"VORI06", Variant(),        u"DS"});
    return OleCall(OleCall(shell.Object(), u"Com_F2Window"), u"F2GetData", {request});
  }
  // Joins column 0 of the picked rows, so rows C001 and C002 read "C001,C002". An array without
  // rows reads as "", which differs from the "<nothing>" of an empty Variant.
  static std::string Codes(const Variant& answer) {
    if (!answer.IsArray()) return answer.IsEmpty() ? "<nothing>" : "<not rows>";
    std::string out;
    for (const Variant& row : answer.Array().Items()) out += (out.empty() ? "" : ",") + plat::U8(row[0].ToString());
    return out;
  }
};

TEST_F(ShellTaskPickTest, WithoutAPickerTheOfferIsPickedAsFarAsTheRequestLets) {
  const struct {
    const char* name;
    std::vector<Variant> offered;
    bool defined;
    bool multiple;
    const char* picked;
  } cases[] = {
      {"a single pick takes the first row", {Row(u"C001", u"甲"), Row(u"C002", u"乙")}, true, false, "C001"},
      {"a multiple pick takes them all", {Row(u"C001", u"甲"), Row(u"C002", u"乙")}, true, true, "C001,C002"},
      {"an empty offer picks nothing", {}, true, true, "<nothing>"},
      {"an undefined window picks nothing", {}, false, false, "<nothing>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Offer(c.offered);
    // Overrides the true that Offer has just set; swapping the two lines would leave the last case
    // defined.
    data->offer.defined = c.defined;
    EXPECT_EQ(Codes(Pick(u"", c.multiple)), c.picked);
  }
}

TEST_F(ShellTaskPickTest, TheDefinitionsAreAskedWithTheKindValuesSearchTextAndDatabaseOfTheRequest) {
  Offer({Row(u"C001", u"甲")});
  Pick(VarArrayOf({u"22", u"27"}), false, u"C0");
  ASSERT_EQ(data->asked.size(), 1u);
  EXPECT_EQ(data->asked[0].mainKind, u"COPMA");  // trimmed
  EXPECT_EQ(data->asked[0].subKind, u"01");
  EXPECT_EQ(data->asked[0].database, u"DEMODB");
  EXPECT_EQ(data->asked[0].searchText, u"C0");
  EXPECT_TRUE(data->asked[0].values.Identical(VarArrayOf({u"22", u"27"})));
  // A request that is no array asks for a window of no kind.
  OleCall(OleCall(shell.Object(), u"Com_F2Window"), u"F2GetData", {u"COPMA"});
  ASSERT_EQ(data->asked.size(), 2u);
  EXPECT_EQ(data->asked[1].mainKind, u"");
}

TEST_F(ShellTaskPickTest, APickerSeesEachRequestWithItsOfferAndDecidesWhatIsPicked) {
  Offer({Row(u"C001", u"甲"), Row(u"C002", u"乙"), Row(u"C003", u"丙")});
  // One answer per request, in order. The second is an array without rows, yet the picks below
  // expect "<nothing>" rather than "", so the service must turn it into an empty Variant.
  std::vector<Variant> scripted = {
      VarArrayOf({Row(u"X9", u"scripted")}),                // rows of its own
      Variant(plat::VarArray::Of(std::vector<Variant>{})),  // an empty array: nothing picked
      Variant(),
  };
  std::size_t next = 0;
  std::vector<std::size_t> offeredSeen;
  // The lambda holds references to locals of this test while shell belongs to the fixture, so no
  // pick may run once the test body ends. A fourth request would make at() throw.
  shell.SetPicker([&](const host::PickRequest& r) {
    offeredSeen.push_back(r.offer.rows.size());
    return scripted.at(next++);
  });
  EXPECT_EQ(Codes(Pick(u"C001", true, u"abc")), "X9");
  EXPECT_EQ(Codes(Pick(VarArrayOf({u"1", u"C004"}), false)), "<nothing>");
  EXPECT_EQ(Codes(Pick(u"", false)), "<nothing>");
  // All three rows reach the picker even for a single pick: the cut to the first row belongs to
  // the path without a picker.
  EXPECT_EQ(offeredSeen, (std::vector<std::size_t>{3, 3, 3}));

  // The requests stay recorded in call order together with their offers, even where the picker
  // chose nothing.
  const std::vector<host::PickRequest>& asked = shell.PickRequests();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].mainKind, u"COPMA");
  EXPECT_EQ(asked[0].subKind, u"01");
  EXPECT_TRUE(asked[0].values.Identical(u"C001"));
  EXPECT_EQ(asked[0].searchText, u"abc");
  EXPECT_TRUE(asked[0].multiple);
  EXPECT_EQ(asked[0].database, u"DEMODB");
  EXPECT_TRUE(asked[1].values.Identical(VarArrayOf({u"1", u"C004"})));
  EXPECT_FALSE(asked[1].multiple);
  EXPECT_EQ(asked[1].offer.caption, u"客戶");
}

}  // namespace
