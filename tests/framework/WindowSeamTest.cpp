// What a business window gets from the root business form without writing
// it: the data module its class names, made at the right moment and named
// by the window's resource, the same through the typed module base, and the
// interface-text conversion.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "framework/base/BaseCD.h"
#include "framework/root/ModuleForm.h"
#include "framework/root/RadicalCF.h"
#include "platform/data/DataSource.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Application.h"

namespace formstest {
namespace {

using plat::Component;

// A data module that notes what its window held when it was made.
class TdmSeamTest : public TdmBase {
 public:
  PLAT_DECLARE_CLASS(TdmSeamTest)
  explicit TdmSeamTest(Component* owner) : TdmBase(owner) {}

  bool windowEditMade = false;
  bool windowEditBound = false;

  void DataModuleCreate(Component* Sender) override {
    TdmBase::DataModuleCreate(Sender);
    auto* edit = dynamic_cast<plat::dbui::DBTextEdit*>(Owner()->FindComponent(u"edCode"));
    windowEditMade = edit != nullptr;
    windowEditBound = edit && edit->DataSource();
  }

 protected:
  void InitComponents() override {
    TdmBase::InitComponents();
    plat::LoadResourceText(*this, u"<DataModule class=\"TdmSeamTest\" name=\"dmSeam\"/>", u"TdmSeamTest.xml");
  }
};

PLAT_DEFINE_CLASS(TdmSeamTest, TdmBase);

// A business window naming its data module class; its edit is bound to the
// data module by the resource.
class TfrmSeamTest : public TfrmRadical {
 public:
  PLAT_DECLARE_CLASS(TfrmSeamTest)
  explicit TfrmSeamTest(Component* owner) : TfrmRadical(owner) {}

  PLAT_MEMBER(plat::dbui::DBTextEdit, edCode);

  bool RunsAsLibrary() const override { return true; }
  TDMClass getDMClass() override { return dmClass; }

  static inline TDMClass dmClass = nullptr;
  TdmRadical* dataModuleAtCreate = nullptr;

 protected:
  void SetupWindow() override { dataModuleAtCreate = FDM; }
  void InitComponents() override {
    TfrmRadical::InitComponents();
    plat::LoadResourceText(*this,
                           uR"(<Form class="TfrmSeamTest">
  <Component class="TcxDBTextEdit" name="edCode">
    <Property name="DataSource">dmSeam.dsMain</Property>
    <Property name="DataField">CODE</Property>
  </Component>
</Form>)",
                           u"TfrmSeamTest.xml");
  }
};

PLAT_DEFINE_CLASS(TfrmSeamTest, TfrmRadical);

// The same window on the typed module base: no class of the data module,
// no accessor and no factory of its own.
class TfrmTypedSeamTest : public TModuleForm<TfrmRadical, TdmSeamTest> {
 public:
  PLAT_DECLARE_CLASS(TfrmTypedSeamTest)
  explicit TfrmTypedSeamTest(Component* owner) : TModuleForm(owner) {}

  PLAT_MEMBER(plat::dbui::DBTextEdit, edCode);
  bool RunsAsLibrary() const override { return true; }

 protected:
  void InitComponents() override {
    TfrmRadical::InitComponents();
    plat::LoadResourceText(*this,
                           uR"(<Form class="TfrmTypedSeamTest">
  <Component class="TcxDBTextEdit" name="edCode">
    <Property name="DataSource">dmSeam.dsMain</Property>
    <Property name="DataField">CODE</Property>
  </Component>
</Form>)",
                           u"TfrmTypedSeamTest.xml");
  }
};

PLAT_DEFINE_CLASS(TfrmTypedSeamTest, TfrmRadical);

class WindowSeamTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    UseLanguage("CHT");
  }
  void TearDown() override {
    TfrmSeamTest::dmClass = nullptr;
    FormsTest::TearDown();
  }
};

TEST_F(WindowSeamTest, TheWindowMakesTheDataModuleItsClassNamesBetweenReadingAndResolvingItsResources) {
  TfrmSeamTest::dmClass = &TdmSeamTest::StaticClass();
  plat::Owned<TfrmSeamTest> f(plat::Create<TfrmSeamTest>(nullptr));
  auto* dm = dynamic_cast<TdmSeamTest*>(f->FDM);
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(dm->Owner(), f.get());
  EXPECT_EQ(dm->Name(), u"dmSeam");
  EXPECT_EQ(f->edCode->DataSource(), dm->dsMain) << "the resource named the data module's source";
  EXPECT_EQ(f->edCode->DataField(), u"CODE");
  EXPECT_TRUE(dm->windowEditMade) << "the window's components come first";
  EXPECT_FALSE(dm->windowEditBound) << "their references to the data module wait for it";
  EXPECT_EQ(f->dataModuleAtCreate, dm) << "the window's OnCreate finds it made";
}

TEST_F(WindowSeamTest, WithoutADataModuleClassTheWindowMakesNoneAndReferencesIntoItFail) {
  try {
    plat::Create<TfrmSeamTest>(nullptr);
    FAIL() << "the resource names a data module the window does not make";
  } catch (const plat::ResourceError& e) {
    EXPECT_EQ(e.Message(),
              u"Error reading TfrmSeamTest.xml line 3 (edCode): Component dmSeam.dsMain not found "
              u"(TcxDBTextEdit.DataSource)");
  }
}

TEST_F(WindowSeamTest, ADataModuleClassThatIsNoRootDataModuleFailsTheWindow) {
  TfrmSeamTest::dmClass = &plat::DataModule::StaticClass();
  try {
    plat::Create<TfrmSeamTest>(nullptr);
    FAIL() << "no error";
  } catch (const plat::ResourceError& e) {
    EXPECT_EQ(e.Message(), u"The data module class TDataModule of TfrmSeamTest is no TdmRadical");
  }
}

TEST_F(WindowSeamTest, TheTypedModuleBaseMakesTheModuleAndHandsItOutWithoutAClassOfItsOwn) {
  // Made as the host makes a deliverable's main window.
  TMainFormContract* made = CreateMainForm<TfrmTypedSeamTest>(nullptr);
  plat::Owned<TfrmTypedSeamTest> f(dynamic_cast<TfrmTypedSeamTest*>(made));
  ASSERT_NE(f.get(), nullptr);
  EXPECT_EQ(&made->Window(), f.get());
  // The class chain, and so the resources read along it, go from the
  // window straight to the framework's window.
  EXPECT_EQ(f->ClassName(), u"TfrmTypedSeamTest");
  EXPECT_EQ(f->Class().Parent(), &TfrmRadical::StaticClass());
  EXPECT_NE(f->dxRibbon1, nullptr) << "the root form's resource was read";
  TdmSeamTest* dm = f->dm();
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(dm, f->FDM);
  EXPECT_EQ(dm->Owner(), f.get());
  EXPECT_EQ(f->edCode->DataSource(), dm->dsMain) << "the window's resource binds into the module";
  EXPECT_TRUE(dm->windowEditMade);
  EXPECT_FALSE(dm->windowEditBound);
}

TEST_F(WindowSeamTest, InterfaceTextsConvertFromALiteralBothWays) {
  TfrmSeamTest::dmClass = &TdmSeamTest::StaticClass();
  plat::Owned<TfrmSeamTest> f(plat::Create<TfrmSeamTest>(nullptr));
  ASSERT_NE(f->ZqConverter, nullptr);
  f->ZqConverter->SetCodePages(u"CHT", u"936", u"950", u"950");
  EXPECT_EQ(f->ConvertUIString(u"資料"), u"资料");
  EXPECT_EQ(f->RecoverUIString(u"资料"), u"資料");
  f->ZqConverter->SetCodePages(u"CHT", u"950", u"950", u"950");
  EXPECT_EQ(f->ConvertUIString(u"資料"), u"資料");
}

}  // namespace
}  // namespace formstest
