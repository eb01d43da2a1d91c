/*
 * Checks how CreateOleObject turns a ProgId into an automation object and what it raises when it
 * cannot. The fixture gives each test a registry; a test registers an in-process factory or writes
 * an InprocServer32 path, creates the object and drives it by name through OleCall, OleGet and
 * OleSet. Two small libraries act as servers, one with the automation export and one without it.
 * The last tests call the library loader directly.
 */
#include "platform/com/OleObject.h"

#include <gtest/gtest.h>

#include "platform/com/DispatchTable.h"
#include "platform/com/Library.h"
#include "platform/os/Registry.h"
#include "platform/winsys/WinSys.h"
#include "tests/platform/core/TestEnv.h"

using namespace plat;
using namespace plat::com;

namespace {

// Each test gets a registry of its own and leaves no factory behind.
class OleObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { os::SetRegistryFile(dir_.Native("registry.json")); }
  void TearDown() override {
    // Some factories capture locals of their test by reference, so one that outlived its test
    // would touch a dead stack frame when called.
    for (const WideString& id : registered_) winsys::UnregisterFactory(id);
    os::SetRegistryFile("");
  }

  void RegisterServer(WideView progId, WideView path) {
    os::Registry reg(os::RegistryRoot::LocalMachine);
    // ASSERT_TRUE returns from this helper only; the calling test is marked failed but runs on
    // without the path.
    ASSERT_TRUE(reg.OpenKey(u"Software\\Classes\\" + WideString(progId) + u"\\InprocServer32", true));
    reg.WriteString(u"", path);
  }
  void RegisterFactory(WideView progId, winsys::DispatchFactory f) {
    winsys::RegisterFactory(progId, std::move(f));
    // Remembered so that TearDown can take the factory out of the process-wide table again.
    registered_.emplace_back(progId);
  }

  // The text and code of the OleSysError that fn raises.
  template <typename Fn>
  static std::pair<std::string, std::int32_t> SysError(Fn fn) {
    // Other exception types are not caught here, so they leave the helper and fail the test by
    // themselves.
    try {
      fn();
    } catch (const OleSysError& e) {
      EXPECT_STREQ(e.ClassName(), "EOleSysError");
      return {U8(e.Message()), e.Code()};
    }
    // Reached when fn returns normally. The pair returned then holds no text and code 0, which
    // matches none of the codes the callers expect.
    ADD_FAILURE() << "no OleSysError";
    return {};
  }

  coretest::TempDir dir_;
  std::vector<WideString> registered_;
};

const WideString kServerPath = W(TEST_COM_SERVER_PATH);
const WideString kNoExportPath = W(TEST_COM_NOEXPORT_PATH);

}  // namespace

TEST_F(OleObjectTest, InProcessFactoryIsFoundWhateverTheCaseOfTheProgId) {
  auto made = DispatchTable::Create();
  made->Returns(u"PopupAddress", Variant(u"Taipei"));
  int calls = 0;
  RegisterFactory(u"MerrowC.Class1", [&]() -> DispatchPtr {
    ++calls;
    return made;
  });
  // The registry knows nothing of it, and a factory wins over the registry.
  RegisterServer(u"MerrowC.Class1", u"/nonexistent/server.so");
  // The path registered above cannot be loaded, so asking the registry first would raise here
  // instead of returning the factory's object.
  const Variant obj = CreateOleObject(u"merrowc.CLASS1");
  EXPECT_EQ(OleCall(obj, u"PopupAddress").ToString(), u"Taipei");
  EXPECT_EQ(calls, 1);
}

TEST_F(OleObjectTest, FactoryThatMakesNoObjectRaises) {
  // A null object from a factory counts as a failure, not as an unknown class: the code is E_FAIL
  // and the text names the ProgId.
  RegisterFactory(u"Empty.Class1", [] { return DispatchPtr(); });
  const auto [text, code] = SysError([] { CreateOleObject(u"Empty.Class1"); });
  EXPECT_NE(text.find("Empty.Class1"), std::string::npos) << text;
  EXPECT_EQ(code, E_FAIL);
}

// Two failures are told apart. Without a class key the string itself is invalid; with a key but
// nobody to make the object, the class is not registered. ErpTest.Unserved gets as far as the
// library, whose maker returns null for a name it does not know.
TEST_F(OleObjectTest, UnknownOrUnservedProgIdRaisesTheSystemTexts) {
  RegisterServer(u"ErpTest.Echo", kServerPath);
  {
    // The class key exists but names no server library.
    os::Registry reg(os::RegistryRoot::LocalMachine);
    ASSERT_TRUE(reg.OpenKey(u"Software\\Classes\\NoServer.Class1", true));
    reg.WriteString(u"Clsid", u"{0}");
  }
  RegisterServer(u"ErpTest.Unserved", kServerPath);  // the library does not make it
  struct Case {
    const char16_t* progId;
    const char* text;
    std::int32_t code;
  };
  const std::vector<Case> cases = {
      {u"Nobody.Class1", "Invalid class string", CO_E_CLASSSTRING},
      {u"", "Invalid class string", CO_E_CLASSSTRING},
      {u"NoServer.Class1", "Class not registered", REGDB_E_CLASSNOTREG},
      {u"ErpTest.Unserved", "Class not registered", REGDB_E_CLASSNOTREG},
  };
  for (const Case& c : cases) {
    const auto [text, code] = SysError([&] { CreateOleObject(c.progId); });
    EXPECT_EQ(text, c.text) << U8(c.progId);
    EXPECT_EQ(code, c.code) << U8(c.progId);
  }
}

TEST_F(OleObjectTest, RegisteredServerLibraryMakesAnObjectThatWritesArgumentsBack) {
  RegisterServer(u"ErpTest.Echo", kServerPath);
  const Variant obj = CreateOleObject(u"erptest.echo");
  ASSERT_TRUE(IsAutomationObject(obj));
  std::vector<Variant> args{Variant(u"left"), Variant(2)};
  // The server registers the method as Swap, so this also shows that method names ignore case. It
  // swaps the elements of the argument vector in place, and OleCallRef hands the change back:
  // {"left", 2} becomes {2, "left"}.
  EXPECT_EQ(OleCallRef(obj, u"swap", args).ToString(), u"swapped");
  EXPECT_EQ(args[0], Variant(2));
  EXPECT_EQ(args[1].ToString(), u"left");
  EXPECT_EQ(OleGet(obj, u"Caption").ToString(), u"echo");
  // A second object comes from the library already loaded, and is distinct.
  const Variant other = CreateOleObject(u"ErpTest.Echo");
  // The server builds a new table for each object, so this write must not show in the Caption of
  // the first one.
  OleSet(other, u"Caption", Variant(u"other"));
  EXPECT_EQ(OleGet(obj, u"Caption").ToString(), u"echo");
}

// The server library carries its own copy of the platform, so an ordinary static variable would
// exist twice. Each step below changes or reads one piece of state on one side and checks it from
// the other: beeps, posted messages, the driver slot and the factory table.
TEST_F(OleObjectTest, ServerLibrarySharesTheProcessWideStateWithTheHost) {
  RegisterServer(u"ErpTest.Echo", kServerPath);
  const Variant obj = CreateOleObject(u"ErpTest.Echo");

  // The list of beeps is shared by the process, so entries left by earlier code would break the
  // exact comparison below.
  winsys::ClearBeeps();
  OleCall(obj, u"Beep", {Variant(static_cast<int>(winsys::MB_ICONHAND))});
  EXPECT_EQ(winsys::Beeps(), std::vector<unsigned>{winsys::MB_ICONHAND});

  const winsys::HWND h = winsys::AllocateHandle();
  EXPECT_TRUE(OleCall(obj, u"Post", {Variant(h), Variant(1027), Variant(7)}).ToBool());
  // The server passes no last argument to PostMessage, which is why the fourth field is 0.
  EXPECT_EQ(winsys::TakeMessages(h), (std::vector<winsys::Message>{{h, 1027, 7, 0}}));
  winsys::ReleaseHandle(h);

  // An invented address is enough, because the pointer is only compared as a number and never
  // followed.
  auto* driver = reinterpret_cast<void*>(std::intptr_t{0x1234});
  winsys::SetUiDriverSlot(driver);
  EXPECT_EQ(OleCall(obj, u"UiDriver").ToInt64(), 0x1234);
  winsys::SetUiDriverSlot(nullptr);

  auto inner = DispatchTable::Create();
  inner->Returns(u"Name", Variant(u"inner"));
  RegisterFactory(u"Host.Inner", [inner] { return inner; });
  // The call crosses the border twice: the server's Create method calls CreateOleObject in its own
  // copy of the platform, which must find the factory the host has just registered.
  const Variant made = OleCall(obj, u"Create", {Variant(u"Host.Inner")});
  EXPECT_EQ(OleCall(made, u"Name").ToString(), u"inner");
}

TEST_F(OleObjectTest, ErrorsRaisedInsideAServerObjectReachTheCaller) {
  RegisterServer(u"ErpTest.Echo", kServerPath);
  const Variant obj = CreateOleObject(u"ErpTest.Echo");
  try {
    OleCall(obj, u"Fail", {Variant(u"no stock")});
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    // The handler matches by type, so the host and the library must agree on the type information
    // of Exception for it to catch what the server threw.
    EXPECT_EQ(e.Message(), u"no stock");
  }
  // Unknown names raise inside the library's copy of the platform too.
  try {
    OleCall(obj, u"Nothing");
    ADD_FAILURE() << "no error";
  } catch (const DispatchError& e) {
    EXPECT_EQ(U8(e.Message()), "Method 'Nothing' not supported by automation object");
  }
}

// Covers three stages of failure: the file is absent, the library loads but lacks the export, and
// the maker throws. The last one arrives as an OleSysError with E_FAIL, unlike an error thrown by
// a method of a finished object, which keeps its own message.
TEST_F(OleObjectTest, ServerLibraryThatCannotServeRaisesNamingTheLibrary) {
  RegisterServer(u"Missing.Class1", dir_.Wide("absent.so"));
  RegisterServer(u"NoExport.Class1", kNoExportPath);
  RegisterServer(u"ErpTest.Broken", kServerPath);  // the maker raises
  struct Case {
    const char16_t* progId;
    WideString mentions;
    std::int32_t code;
  };
  const std::vector<Case> cases = {
      {u"Missing.Class1", dir_.Wide("absent.so"), CO_E_DLLNOTFOUND},
      {u"NoExport.Class1", u"has no export ErpGetAutomationObject", CO_E_ERRORINDLL},
      {u"ErpTest.Broken", u"could not create 'ErpTest.Broken'", E_FAIL},
  };
  for (const Case& c : cases) {
    const auto [text, code] = SysError([&] { CreateOleObject(c.progId); });
    EXPECT_NE(text.find(U8(c.mentions)), std::string::npos) << text;
    EXPECT_EQ(code, c.code) << U8(c.progId);
  }
}

TEST(LibraryLoader, LoadsByPathAndFindsExportsByName) {
  LibraryHandle lib = LoadLibraryByPath(W(TEST_COM_NOEXPORT_PATH));
  ASSERT_NE(lib, nullptr);
  // The cast must match the export's real signature, int(int), since nothing checks it. The
  // function returns x * 2 + 1, so 20 gives 41.
  auto answer = reinterpret_cast<int (*)(int)>(GetProcAddress(lib, "ErpTestAnswer"));
  EXPECT_EQ(answer(20), 41);
  // A missing name gives null here, while GetProcAddress raises for the same name.
  EXPECT_EQ(FindProcAddress(lib, "Nothing"), nullptr);
  try {
    GetProcAddress(lib, "Nothing");
    ADD_FAILURE() << "no error";
  } catch (const OsError& e) {
    EXPECT_EQ(e.Code(), 127);
    EXPECT_NE(e.Message().find(u"'Nothing'"), WideString::npos) << e.what();
  }
  // Comes last because answer points into the library's code.
  FreeLibrary(lib);
}

TEST(LibraryLoader, MissingLibraryRaisesOsError) {
  for (const WideView path : {WideView(u"/nonexistent/QXRFExcelLib.so"), WideView(u"")}) {
    try {
      LoadLibraryByPath(path);
      ADD_FAILURE() << "no error for " << U8(path);
    } catch (const OsError& e) {
      EXPECT_EQ(e.Code(), 126);
      EXPECT_NE(e.Message().find(u"Cannot load library '" + WideString(path) + u"'"), WideString::npos) << e.what();
    }
  }
}
