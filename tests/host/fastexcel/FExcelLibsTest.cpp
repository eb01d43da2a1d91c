/*
 * Drives the binding's wrappers against recording libraries put into a temporary installation, and
 * compares both their answers and the log the library kept. A test calls Install first and
 * FastExcelLoad next, since the wrappers answer false until the binding has loaded the library.
 * The fixture holds a handle of its own to the same file, so the log stays readable after
 * FastExcelDestroy has made the binding let go.
 */
#include "framework/dialogs/FExcelLibs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/com/Library.h"
#include "runtime/StavorIni.h"
#include "tests/platform/os/TestEnvConfig.h"

using plat::VarArrayOf;
using plat::Variant;

namespace {

// A client installation in a private folder; the test puts the library it
// needs into it under the installation's file name.
class FExcelLibsTest : public ostest::ConfigEnvTest {
 protected:
  void SetUp() override {
    ConfigEnvTest::SetUp();
    UseInstallation(c_sStavorRegKey, u"ClientPath", "App");
    std::filesystem::create_directories(tmp_.Native("App"));
  }
  void TearDown() override {
    // Tests that never call Install leave the handle null, so there is nothing to release.
    if (recorder_) plat::com::FreeLibrary(recorder_);
    ConfigEnvTest::TearDown();
  }

  // Needs the App folder made in SetUp. copy_file throws when the target exists, so a test can
  // install only one library.
  void Install(const char* built) {
    std::filesystem::copy_file(built, tmp_.Native("App/QXRFExcelLib.so"));
    recorder_ = plat::com::LoadLibraryByPath(tmp_.Wide("App/QXRFExcelLib.so"));
    Clear();
  }
  // The calls the installed recording library noted since the last Clear.
  std::string Calls() {
    // The lookup goes through recorder_, so Install must have run. The C string is copied into the
    // result and a later Clear cannot change it.
    auto calls = reinterpret_cast<const char* (*)()>(plat::com::GetProcAddress(recorder_, "RecordedCalls"));
    return calls();
  }
  void Clear() { reinterpret_cast<void (*)()>(plat::com::GetProcAddress(recorder_, "ClearRecordedCalls"))(); }

  plat::com::LibraryHandle recorder_ = nullptr;
};

TEST_F(FExcelLibsTest, WithoutTheLibraryEveryWrapperAnswersFalse) {
  // The file lies beside the installation folder but not in it: the binding
  // takes no library from anywhere else.
  std::filesystem::copy_file(FASTEXCEL_RECORDING_PATH, tmp_.Native("QXRFExcelLib.so"));
  EXPECT_FALSE(FastExcelLoad());
  EXPECT_FALSE(FastExcelInit(VarArrayOf({Variant(u"yyyy/mm/dd")})));
  EXPECT_FALSE(FastExcelNewBook(VarArrayOf({Variant(u"單頭資料")})));
  EXPECT_FALSE(PutFastExcelStrAt(1, 5, u"title", true, 0, 0));
  EXPECT_FALSE(PutFastExcelDateAt(4, 1, u"2024/01/02", true));
  EXPECT_FALSE(PutFastExcelExtAt(4, 2, true, 1.5, 0, false));
  EXPECT_FALSE(FastExcelDrawBorder({3, 1}, {3, 7}, 4, 3, 4));
  // This wrapper answers a Variant, so its failure shows as an empty value instead of false.
  EXPECT_TRUE(FastExcelSaveToFileName(VarArrayOf({Variant(u"C:\\out.xlsx")})).IsEmpty());
  EXPECT_FALSE(FastExcelDestroy(VarArrayOf({Variant(u"")})));

  UseEmptyRegistry();
  EXPECT_FALSE(FastExcelLoad());
}

TEST_F(FExcelLibsTest, ArgumentsReachTheExportsInTheExportsOrder) {
  Install(FASTEXCEL_RECORDING_PATH);
  ASSERT_TRUE(FastExcelLoad());
  EXPECT_TRUE(FastExcelInit(VarArrayOf({Variant(u"yyyy/mm/dd")})));
  EXPECT_TRUE(FastExcelNewBook(VarArrayOf({Variant(u"單頭資料")})));
  EXPECT_TRUE(PutFastExcelStrAt(1, 5, u"訂單維護", true, 0, 0));
  EXPECT_TRUE(PutFastExcelDateAt(4, 1, u"2024/01/02", true));
  // The wrapper takes the flag before the number, but the log below shows 12.5 before 1: the two
  // change places on the way to the export.
  EXPECT_TRUE(PutFastExcelExtAt(2, 3, true, 12.5, 0, false));
  EXPECT_TRUE(FastExcelDrawBorder({3, 1}, {3, 7}, 4, 3, 4));
  // The "saved:" prefix shows that the library's own answer comes back. The .xls name also passes
  // through the binding unchanged.
  EXPECT_EQ(FastExcelSaveToFileName(VarArrayOf({Variant(u"C:\\out.xls")})), Variant(u"saved:C:\\out.xls"));
  // Comparing the whole log checks the order of the calls too, and that no extra call slipped in.
  EXPECT_EQ(Calls(),
            "Init(yyyy/mm/dd)\n"
            "NewBook(單頭資料)\n"
            "PutFastExcelStrAt(1,5,訂單維護,1,0,0)\n"
            "PutFastExcelDateAt(4,1,2024/01/02,1)\n"
            "PutFastExcelExtAt(2,3,12.5,1,0,0)\n"
            "FastExcelDrawBorder(3,1,3,7,4,3,4)\n"
            "SaveToFileName(C:\\out.xls)\n");

  // Destroy unloads: the wrappers find no library afterwards.
  Clear();
  EXPECT_TRUE(FastExcelDestroy(VarArrayOf({Variant(u"")})));
  EXPECT_FALSE(PutFastExcelStrAt(4, 1, u"late", true, 0, 0));
  // The late text is absent: the wrapper gave up before reaching any export.
  EXPECT_EQ(Calls(), "Destroy()\n");
}

TEST_F(FExcelLibsTest, MissingExportsAnswerFalseAndDestroyKeepsTheLibrary) {
  Install(FASTEXCEL_RECORDING_PARTIAL_PATH);
  // Loading does not depend on the library having every export; a missing one only shows when its
  // wrapper is called.
  EXPECT_TRUE(FastExcelLoad());
  // A library that takes no date format cannot make the book the window
  // asked for: Init fails although the library loaded.
  EXPECT_FALSE(FastExcelInit(VarArrayOf({Variant(u"yyyy/mm/dd")})));
  // Without a Destroy export the binding does not unload, which is why the next call still
  // succeeds.
  EXPECT_FALSE(FastExcelDestroy(VarArrayOf({Variant(u"")})));
  EXPECT_TRUE(PutFastExcelStrAt(4, 1, u"still loaded", true, 0, 0));
  EXPECT_EQ(Calls(), "PutFastExcelStrAt(4,1,still loaded,1,0,0)\n");
}

TEST_F(FExcelLibsTest, AnExportThatRaisesIsAFailureOfItsWrapper) {
  Install(FASTEXCEL_RECORDING_PATH);
  ASSERT_TRUE(FastExcelLoad());
  // The recording library raises on this text. One array serves the wrappers that take their
  // arguments as an array.
  const Variant raise = VarArrayOf({Variant(u"raise")});
  EXPECT_FALSE(FastExcelInit(raise));
  EXPECT_FALSE(FastExcelNewBook(raise));
  EXPECT_FALSE(PutFastExcelStrAt(4, 1, u"raise", true, 0, 0));
  EXPECT_FALSE(PutFastExcelDateAt(4, 1, u"raise", true));
  EXPECT_TRUE(FastExcelSaveToFileName(raise).IsEmpty());
  // A Destroy that raised did not finish: the library stays.
  EXPECT_FALSE(FastExcelDestroy(raise));
  EXPECT_TRUE(PutFastExcelStrAt(4, 1, u"after", true, 0, 0));
  // A Destroy that failed can be repeated with other arguments and then succeeds.
  EXPECT_TRUE(FastExcelDestroy(VarArrayOf({Variant(u"")})));
}

TEST_F(FExcelLibsTest, EachLoadTakesTheLibraryOnceMoreUntilDestroy) {
  Install(FASTEXCEL_RECORDING_PATH);
  ASSERT_TRUE(FastExcelLoad());
  ASSERT_TRUE(FastExcelLoad());
  ASSERT_TRUE(FastExcelInit(VarArrayOf({Variant(u"yyyy/mm/dd")})));
  EXPECT_TRUE(PutFastExcelStrAt(4, 1, u"x", true, 0, 0));
  // One Destroy undoes both loads: the next wrapper finds no library, and the log holds a single
  // Destroy() line.
  EXPECT_TRUE(FastExcelDestroy(VarArrayOf({Variant(u"")})));
  EXPECT_FALSE(PutFastExcelStrAt(4, 1, u"y", true, 0, 0));
  EXPECT_EQ(Calls(), "Init(yyyy/mm/dd)\nPutFastExcelStrAt(4,1,x,1,0,0)\nDestroy()\n");
}

}  // namespace
