/*
 * Gives form tests a prepared installation, a scripted driver and fakes to run windows against.
 * FormsTest sets up the temporary folders and registry entries first, then the test writes its
 * configuration files and creates windows, and teardown checks that the form count is back where
 * it began and that no script went wrong. DialogOwnerTest adds a login context and a window that
 * uses its brokers. FakeServices is a cursor over rows in memory, and changing its filter moves it
 * back to the first matching row.
 */
#include "tests/framework/FormsTestSupport.h"

#include <filesystem>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/object/ClassBuilder.h"
#include "platform/os/Registry.h"
#include "platform/ui/Application.h"
#include "runtime/Brokers.h"
#include "runtime/StavorIni.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace formstest {

std::vector<WideString> Texts(const Variant& array) {
  std::vector<WideString> out;
  if (!plat::VarIsArray(array)) return out;
  // The bounds come from the array itself and both are inclusive, so arrays that do not start at 0
  // work too.
  for (int i = plat::VarArrayLowBound(array, 1); i <= plat::VarArrayHighBound(array, 1); ++i)
    out.push_back(plat::VarToStr(array[i]));
  return out;
}

// ---- FakeServices ---------------------------------------------------------------------

void FakeServices::AddMessage(WideView code, WideView text) {
  AddRow({{u"LD002", u"CLSMSG"}, {u"LD003", WideString(code)}, {u"LANG", WideString(text)}});
}

// Changing the filter state moves the cursor to the first visible row, even if the value is the
// same as before; the old position is lost.
void FakeServices::SetFiltered(bool v) {
  filtered_ = v;
  First();
}

void FakeServices::SetFilter(WideView text) {
  filter_ = WideString(text);
  First();
}

// The depth returns to 0 when calls are paired, while the call count only grows. Together they
// tell "disabled and enabled again" from "never disabled".
void FakeServices::DisableControls() {
  ++disableDepth;
  ++disableCalls;
}

void FakeServices::EnableControls() { --disableDepth; }

bool FakeServices::Visible(const Row& r) const {
  if (!filtered_) return true;
  // "FIELD='VALUE'" with blanks around.
  const WideString f = plat::Trim(filter_);
  // For " LD002 = 'CLSMSG' " the field is LD002 and the value CLSMSG. A text without "=" hides
  // nothing, while a row that lacks the named field is hidden.
  const std::size_t eq = f.find(u'=');
  if (eq == WideString::npos) return true;
  const WideString field = plat::Trim(f.substr(0, eq));
  WideString value = plat::Trim(f.substr(eq + 1));
  // The length test keeps a lone quote from being taken for both the opening and the closing one.
  // A value without quotes is compared as it stands.
  if (value.size() >= 2 && value.front() == u'\'' && value.back() == u'\'') value = value.substr(1, value.size() - 2);
  auto it = r.find(field);
  return it != r.end() && it->second == value;
}

void FakeServices::Skip() {
  while (pos_ < rows_.size() && !Visible(rows_[pos_])) ++pos_;
}

void FakeServices::First() {
  pos_ = 0;
  Skip();
}

void FakeServices::Next() {
  // At the end the position stays at rows_.size(), so further calls change nothing and Eof()
  // remains true.
  if (pos_ < rows_.size()) ++pos_;
  Skip();
}

bool FakeServices::Eof() const { return pos_ >= rows_.size(); }

WideString FakeServices::FieldText(WideView fieldName) const {
  // Reading past the end or naming an unknown field throws instead of giving an empty text, so
  // such a mistake does not pass for an empty value.
  if (Eof()) throw plat::DatabaseError(u"No current row");
  auto it = rows_[pos_].find(WideString(fieldName));
  if (it == rows_[pos_].end()) throw plat::DatabaseError(u"Field '" + WideString(fieldName) + u"' not found");
  return it->second;
}

// ---- TfrmTestOwner -----------------------------------------------------------------------

const plat::ClassInfo& TfrmTestOwner::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TfrmTestOwner>(u"TfrmTestOwner", TZqForm::StaticClass()).Register();
  return info;
}

Variant TfrmTestOwner::F2openWin(const Variant& xMianKind, const Variant& xSubKind, const Variant& xSearchValue,
                                 WideView xFilter, bool xMulti, bool xDefault, WideView xFind, int MsgHandle) {
  // The call is recorded first and then answered with whatever the test put into pickAnswer. The
  // default flag, the search text and the message handle are not recorded.
  pickCalls.push_back(
      PickCall{plat::VarToStr(xMianKind), plat::VarToStr(xSubKind), WideString(xFilter), xSearchValue, xMulti});
  return pickAnswer;
}

// ---- FormsTest ---------------------------------------------------------------------------

WideString FormsResourceFolder() { return plat::W(ERP_FORMS_RESOURCE_DIR); }

void FormsTest::SetUp() {
  ConfigEnvTest::SetUp();
  UseInstallation(c_sStavorRegKey, u"ClientPath", "App", "StavorC.ini");
  SetReg(c_sStavorRegKey, u"ServerPath", tmp_.Wide("Srv"));
  // A baseline instead of an assumed zero, so forms that were already open do not fail the test.
  formsBefore_ = plat::ui::App().FormCount();
}

void FormsTest::TearDown() {
  EXPECT_EQ(plat::ui::App().FormCount(), formsBefore_) << "a form outlived its test";
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(driver.Errors().empty()) << U8(driver.Errors().front());
  ConfigEnvTest::TearDown();
}

void FormsTest::WriteClientIni(const std::string& text) { tmp_.WriteFile("App/StavorC.ini", text); }

void FormsTest::WriteServerIni(const std::string& text) { tmp_.WriteFile("Srv/StavorS.ini", text); }

void FormsTest::UseLanguage(const std::string& langType, const std::string& langType2, const std::string& uiCodePage,
                            const std::string& dbCodePage, const std::string& uiCodePage2) {
  auto line = [](const std::string& key, const std::string& value) {
    return value == "-" ? std::string() : key + "=" + value + "\n";
  };
  // Writes the complete file, so settings from an earlier WriteClientIni must be given again. An
  // empty value still writes its key, as in "LangType2="; only "-" drops the line.
  WriteClientIni("[Client Components]\n" + line("LangType", langType) + line("LangType2", langType2) + "[CodePage]\n" +
                 line("UICodePage", uiCodePage) + line("DBCodePage", dbCodePage) + line("UICodePage2", uiCodePage2) +
                 "[Server Information]\nComputerName=127.0.0.1\n");
}

WideString FormsTest::ClientFolder() const { return tmp_.Wide("App") + u"\\"; }

std::vector<WideString> FormsTest::MessageCodes() const { return uitest::MessageCodes(driver); }

std::string FormsTest::AlertLog() const {
  std::string all;
  const std::filesystem::path folder = tmp_.Native(WorkFile("Log"));
  // A directory_iterator on a missing folder would throw. The order of its entries is unspecified,
  // so tests should look for parts of the joined text and not rely on their order.
  if (!std::filesystem::is_directory(folder)) return all;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    all += tmp_.ReadFile(WorkFile("Log/" + entry.path().filename().string()));
  return all;
}

std::string FormsTest::AlertLog(const std::string& program) const {
  const std::string log =
      WorkFile("Log/Alert_" + program + "_" + U8(plat::FormatDateTime(u"yyyymmdd", plat::Today())) + ".log");
  return tmp_.Exists(log) ? tmp_.ReadFile(log) : std::string();
}

// ---- DialogOwnerTest ---------------------------------------------------------------------

void DialogOwnerTest::SetUp() {
  FormsTest::SetUp();
  bed.emplace();
  // The bed brings a registry of its own; the test's installation comes back.
  plat::os::SetRegistryFile(tmp_.Native("registry.json"));
  bed->Start();
  UseLanguage("CHT", "");
  TfrmTestOwner::StaticClass();
  owner = plat::Create<TfrmTestOwner>(nullptr);
  owner->brain = bed->brokers;
}

void DialogOwnerTest::TearDown() {
  // The window holds a pointer to the bed's brokers, so it is freed before the bed. The base
  // teardown comes last because it counts the forms still open.
  if (owner) owner->Free();
  bed.reset();
  FormsTest::TearDown();
}

plat::LocaleSettings LocaleWith(int ansiCodePage, int localeId) {
  plat::LocaleSettings s;
  s.ansiCodePage = ansiCodePage;
  s.localeId = localeId;
  return s;
}

}  // namespace formstest
