// Window resources: forms and data modules built from their XML resources,
// members bound by name, and faults reported while the instance is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "UiTestSupport.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/DataModule.h"
#include "platform/object/Resources.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Designer.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StatusBars.h"
#include "platform/ui/Timer.h"
#include "tests/platform/core/TestEnv.h"

namespace uitest {
namespace {

using plat::Variant;

// ---- A small hierarchy of windows, as the system's windows are built -------------

class TfrmResBase : public RibbonForm {
 public:
  // The class name given here is also the resource's file name and its class attribute, so
  // renaming the class means renaming both.
  PLAT_DECLARE_CLASS(TfrmResBase)
  explicit TfrmResBase(Component* owner) : RibbonForm(owner) {}

  // A member is bound to the component that has the same name in the resource and must be of a
  // fitting class. Renaming one side alone makes the construction throw.
  PLAT_MEMBER(Ribbon, dxRibbon1);
  PLAT_MEMBER(RibbonTab, RbTabOften);
  PLAT_MEMBER(BarManager, dxBarManager1);
  PLAT_MEMBER(StatusBar, Status);

  // Bound through the OnCreate event of the base resource. It logs the name the finished form
  // carries, so for a descendant that is the descendant's name.
  PLAT_HANDLER(FormCreate) { Events().push_back("create " + U8(Name())); }

 protected:
  // The root of the hierarchy reads the resources of the whole class chain.
  void InitComponents() override { InitInheritedComponent(*this); }
};

// Names the parent class, which places the class in the chain whose resources are read.
PLAT_DEFINE_CLASS(TfrmResBase, RibbonForm);

// It has no InitComponents of its own: the one inherited from TfrmResBase passes the actual
// instance, so this class's resource is read after the base's.
class TfrmResTest : public TfrmResBase {
 public:
  PLAT_DECLARE_CLASS(TfrmResTest)
  explicit TfrmResTest(Component* owner) : TfrmResBase(owner) {}

  // Components may exist without a member: ilSmall, RbTabData and Undo1 are in the resources but
  // not here. The reverse, a member without its component, fails the construction.
  PLAT_MEMBER(Panel, pnlHead);
  PLAT_MEMBER(Edit, edTC001);
  PLAT_MEMBER(Edit, edTC002);
  PLAT_MEMBER(Label, lblTC001);
  PLAT_MEMBER(ComboBox, cboKind);
  PLAT_MEMBER(PageControl, pgHead);
  PLAT_MEMBER(TabSheet, tbsHead1);
  PLAT_MEMBER(TabSheet, tbsBrowse);
  PLAT_MEMBER(BarLargeButton, btnAdd);
  PLAT_MEMBER(BarSubItem, btnReFresh);
  PLAT_MEMBER(Bar, BarG_Edit);
  PLAT_MEMBER(PopupMenu, FormDesignPop);
  PLAT_MEMBER(MenuItem, NCompVisible);
  PLAT_MEMBER(MenuItem, NVisible);
  PLAT_MEMBER(CategoryPanel, cpBody);

  // Logging the sender's name lets a test tell which component fired, not just that the handler
  // ran.
  PLAT_HANDLER(btnAddClick) { Events().push_back("add " + U8(Sender->Name())); }
  PLAT_HANDLER(EditChange) { Events().push_back("change " + U8(Sender->Name())); }
  PLAT_HANDLER(NVisibleClick) { Events().push_back("hide"); }
};

PLAT_DEFINE_CLASS(TfrmResTest, TfrmResBase);

// A data module hierarchy has its own root, so this class overrides InitComponents itself, as
// TfrmResBase does for the forms.
class TdmResTest : public DataModule {
 public:
  PLAT_DECLARE_CLASS(TdmResTest)
  explicit TdmResTest(Component* owner) : DataModule(owner) {}

  PLAT_MEMBER(Designer, zFormDesigner1);
  PLAT_MEMBER(Timer, tmrPoll);

  PLAT_HANDLER(DataModuleCreate) { Events().push_back("dm create"); }
  // The lookup by name shows whether the components are still there when OnDestroy fires; a
  // handler may then still use them.
  PLAT_HANDLER(DataModuleDestroy) {
    Events().push_back(std::string("dm destroy, designer ") + (FindComponent(u"zFormDesigner1") ? "present" : "gone"));
  }
  // The answer goes back through the reference parameter, so the signature has to match the
  // event's for the binding by name to succeed.
  PLAT_HANDLER_OF(zFormDesigner1CanDelete, Component*, Component*, bool& allowed) { allowed = false; }

 protected:
  void InitComponents() override { InitInheritedComponent(*this); }
};

PLAT_DEFINE_CLASS(TdmResTest, DataModule);

// Holds references that cannot be resolved where they stand: Images names ilSmall, declared
// further down, and ActiveTab names RbTabData, which exists only after the descendant's resource
// is read. Name and caption are later replaced by the descendant's.
constexpr const char* kBaseResource = R"(<?xml version="1.0" encoding="UTF-8"?>
<Form class="TfrmResBase" name="ZqForm">
  <Property name="Caption">ZqForm</Property>
  <Event name="OnCreate" handler="FormCreate"/>
  <Component class="TdxBarManager" name="dxBarManager1">
    <Property name="LookAndFeel.SkinName">Office2013White</Property>
    <Property name="Images">ilSmall</Property>
  </Component>
  <Component class="TdxRibbon" name="dxRibbon1">
    <Property name="BarManager">dxBarManager1</Property>
    <Property name="ColorSchemeName">Colorful</Property>
    <!-- a tab of the descendant's resource -->
    <Property name="ActiveTab">RbTabData</Property>
    <Component class="TdxRibbonTab" name="RbTabOften">
      <Property name="Caption">RbTabOften</Property>
    </Component>
  </Component>
  <Component class="TcxImageList" name="ilSmall">
    <Property name="Count">58</Property>
  </Component>
  <Component class="TStatusBar" name="Status">
    <Collection name="Panels">
      <Item><Property name="Width">120</Property></Item>
      <Item><Property name="Text" value="127.0.0.1"/></Item>
    </Collection>
  </Component>
</Form>
)";

// Inherited finds a component by name, not by nesting: RbTabOften is reached from the top although
// the base nests it in the ribbon. edTC002 stands before edTC001 with the higher TabOrder, so
// creation order and tab order differ. Two tests below cut and replace pieces of this text by
// exact match, indentation included, so a change of layout here has to be carried over to them.
constexpr const char* kTestResource = R"(<?xml version="1.0" encoding="UTF-8"?>
<Form class="TfrmResTest" name="frmResTest">
  <Property name="Caption">報價單</Property>
  <Property name="KeyPreview">True</Property>
  <Inherited name="RbTabOften">
    <Property name="Caption">常用</Property>
    <Collection name="Groups">
      <Item><Property name="ToolBar">BarG_Edit</Property></Item>
    </Collection>
  </Inherited>
  <Inherited name="dxRibbon1">
    <Component class="TdxRibbonTab" name="RbTabData">
      <Property name="Caption">資料</Property>
    </Component>
  </Inherited>
  <Inherited name="dxBarManager1">
    <Component class="TdxBarLargeButton" name="btnAdd">
      <Property name="Caption">新增</Property>
      <Property name="ImageIndex">0</Property>
      <Event name="OnClick" handler="btnAddClick"/>
    </Component>
    <Component class="TdxBarSubItem" name="btnReFresh">
      <Property name="Caption">串查</Property>
      <Property name="Visible">ivNever</Property>
    </Component>
    <Component class="TdxBar" name="BarG_Edit">
      <Property name="Caption">編輯</Property>
      <Collection name="ItemLinks">
        <Item><Property name="Item">btnAdd</Property></Item>
        <Item>
          <Property name="Item">btnReFresh</Property>
          <Property name="BeginGroup">True</Property>
        </Item>
      </Collection>
    </Component>
  </Inherited>
  <Component class="TPanel" name="pnlHead">
    <Property name="Align">alTop</Property>
    <Property name="Height">80</Property>
    <Component class="TLabel" name="lblTC001">
      <Property name="Caption">單別</Property>
      <Property name="FocusControl">edTC001</Property>
    </Component>
    <Component class="TEdit" name="edTC002">
      <Property name="TabOrder">1</Property>
      <Property name="Text">0001</Property>
      <Event name="OnChange" handler="EditChange"/>
    </Component>
    <Component class="TEdit" name="edTC001">
      <Property name="TabOrder">0</Property>
      <Property name="MaxLength">4</Property>
      <Property name="Color">clInfoBk</Property>
      <Property name="Font.Style">[fsBold]</Property>
    </Component>
  </Component>
  <Component class="TComboBox" name="cboKind" parent="pnlHead">
    <Property name="Style">csDropDownList</Property>
    <Property name="Items">
      <Line>1.一般</Line>
      <Line>2.急件</Line>
    </Property>
    <Property name="ItemIndex">1</Property>
  </Component>
  <Component class="TPageControl" name="pgHead">
    <Property name="Align">alClient</Property>
    <Property name="ActivePage">tbsBrowse</Property>
    <Component class="TTabSheet" name="tbsHead1">
      <Property name="Caption">基本資料</Property>
    </Component>
    <Component class="TTabSheet" name="tbsBrowse">
      <Property name="Caption">瀏覽</Property>
      <Property name="TabVisible">False</Property>
    </Component>
  </Component>
  <Component class="TCategoryPanelGroup" name="CategoryPanelGroup1">
    <Property name="HeaderHeight">20</Property>
    <Component class="TCategoryPanel" name="cpBody">
      <Property name="Collapsed">True</Property>
      <Property name="Height">150</Property>
    </Component>
  </Component>
  <Component class="TPopupMenu" name="FormDesignPop">
    <Component class="TMenuItem" name="NCompVisible">
      <Property name="Caption">設定隱藏</Property>
      <Component class="TMenuItem" name="NVisible">
        <Property name="Caption">隱藏</Property>
        <Event name="OnClick" handler="NVisibleClick"/>
      </Component>
    </Component>
    <Component class="TMenuItem" name="Undo1">
      <Property name="Caption">復原</Property>
      <Property name="ShortCut">16473</Property>
      <Property name="Visible">False</Property>
    </Component>
  </Component>
</Form>
)";

// Each test has a temporary folder of its own as the resource folder, so a class has just the
// resources that the test writes for it.
class ResourceTest : public UiTest {
 protected:
  // The file is named after the class, which is how the reader looks it up. Write it before
  // creating the window, since the construction reads it.
  void Write(const char* className, const std::string& text) { dir.WriteFile(std::string(className) + ".xml", text); }

  // Has to be declared before folder, whose initializer uses its path. Members are destroyed in
  // reverse, so the resource folder is set back before the directory object goes.
  coretest::TempDir dir;
  ScopedResourceFolder folder{plat::W(dir.path())};
};

TEST_F(ResourceTest, AWindowIsBuiltFromTheResourcesOfItsClassChainWithItsMembersBound) {
  Write("TfrmResBase", kBaseResource);
  Write("TfrmResTest", kTestResource);
  Owned<TfrmResTest> f(Create<TfrmResTest>(nullptr));

  // Every member is bound; the form's name and properties come from the resources.
  EXPECT_EQ(f->Name(), u"frmResTest");
  // The base resource sets another caption; the descendant's is read later and wins.
  EXPECT_EQ(f->Caption(), u"報價單");
  EXPECT_TRUE(f->KeyPreview());
  EXPECT_EQ(f->edTC001->MaxLength(), 4);
  EXPECT_EQ(f->edTC001->GetColor(), clInfoBk);
  EXPECT_TRUE(f->edTC001->GetFont().style.Contains(fsBold));
  EXPECT_EQ(f->cboKind->Items().Count(), 2u);
  // ItemIndex counts from zero, so 1 selects the second line. Items stands before ItemIndex in the
  // resource.
  EXPECT_EQ(f->cboKind->Text(), u"2.急件");

  // Parents: nested elements and the parent attribute; controls at the top on the form.
  EXPECT_EQ(f->edTC001->Parent(), f->pnlHead);
  // cboKind is declared at the top level, and its parent attribute alone puts it on the panel.
  EXPECT_EQ(f->cboKind->Parent(), f->pnlHead);
  EXPECT_EQ(f->pnlHead->Parent(), f.get());
  EXPECT_EQ(f->tbsBrowse->GetPageControl(), f->pgHead);
  EXPECT_EQ(f->pnlHead->Height(), 80);
  // The ribbon lies at the top, the alTop panel of height 80 below it, and the alClient page
  // control fills the rest, so its top is the ribbon's height plus 80.
  EXPECT_EQ(f->pgHead->Top(), f->dxRibbon1->Height() + 80);  // aligned once loading ended

  // References by name, also to components declared later or by the descendant.
  EXPECT_EQ(f->lblTC001->FocusControl(), f->edTC001);
  EXPECT_EQ(f->dxRibbon1->GetBarManager(), f->dxBarManager1);
  ASSERT_NE(f->dxBarManager1->Images(), nullptr);  // a skinned image list serves as well
  // The image list is declared after the bar manager that names it, so the reference had to wait
  // for it.
  EXPECT_EQ(f->dxBarManager1->Images()->Count(), 58);
  EXPECT_EQ(f->dxRibbon1->ActiveTab()->Name(), u"RbTabData");
  EXPECT_EQ(f->pgHead->ActivePage(), f->tbsBrowse);  // active without a tab
  // Making tbsBrowse the active page hides the other sheet.
  EXPECT_FALSE(f->tbsHead1->Visible());

  // The inherited tab was changed by the descendant's resource.
  EXPECT_EQ(f->RbTabOften->Caption(), u"常用");
  // Checked with ASSERT because the next line reads group 0.
  ASSERT_EQ(f->RbTabOften->GroupCount(), 1);
  // The group has no caption in the resource; it shows that of its tool bar, BarG_Edit, which is
  // declared further down.
  EXPECT_EQ(f->RbTabOften->Groups(0)->Caption(), u"編輯");

  // Bar items registered with the manager and linked into the bar.
  EXPECT_EQ(f->btnAdd->GetBarManager(), f->dxBarManager1);
  EXPECT_EQ(f->dxBarManager1->BarCount(), 1);
  ASSERT_EQ(f->BarG_Edit->ItemLinks().Count(), 2);
  // Links keep the order of the resource, and an item that is never visible still has its link.
  EXPECT_EQ(f->BarG_Edit->ItemLinks().Items(1)->Item(), f->btnReFresh);
  EXPECT_TRUE(f->BarG_Edit->ItemLinks().Items(1)->BeginGroup());
  EXPECT_EQ(f->btnReFresh->Visible(), ivNever);

  // Collections.
  ASSERT_EQ(f->Status->PanelCount(), 2);
  // The first panel gives its property as element text, the second with a value attribute; both
  // ways must arrive.
  EXPECT_EQ(f->Status->Panels(0)->Width(), 120);
  EXPECT_EQ(f->Status->Panels(1)->Text(), u"127.0.0.1");

  // Menus nest their items.
  EXPECT_EQ(f->NVisible->Parent(), f->NCompVisible);
  // The count covers the top level, NCompVisible and Undo1. NVisible belongs to NCompVisible.
  EXPECT_EQ(f->FormDesignPop->Items()->Count(), 2);

  // Loaded ran: the collapsed panel shrank to its header after its height was read.
  EXPECT_TRUE(f->cpBody->Collapsed());
  EXPECT_EQ(f->cpBody->Height(), 20);
  // Collapsed stands before Height in the resource. Collapsing at once would let the later 150
  // undo the header height of 20, so the panel collapses when loading ends and keeps 150 for
  // expanding.
  EXPECT_EQ(f->cpBody->ExpandedHeight(), 150);

  // Tab order as declared, not as created.
  std::vector<WinControl*> order;
  f->pnlHead->GetTabOrderList(order);
  // The combo box is on the panel too, so the list may be longer than two; the check guards the
  // indexing below.
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], f->edTC001);
  EXPECT_EQ(order[1], f->edTC002);

  // Events: nothing fired while loading; OnCreate once after; handlers are bound.
  EXPECT_EQ(Events(), std::vector<std::string>{"create frmResTest"});
  // Clears the OnCreate entry so that the next comparison holds just what the actions below cause.
  Events().clear();
  f->Show();
  f->btnAdd->UserClick();
  // Has to differ from the loaded 0001, so that there is a change to report.
  f->edTC002->SetText(u"0002");
  f->NVisible->UserClick();
  // The resource stores the key as the number 16473, which is 16384 for Ctrl plus 89, the code of
  // Y.
  EXPECT_TRUE(f->FormDesignPop->IsShortCut(u'Y', {ssCtrl}));  // hidden, no handler: still taken
  // Three entries for four actions: the shortcut's item has no handler and adds none.
  EXPECT_EQ(Events(), (std::vector<std::string>{"add btnAdd", "change edTC002", "hide"}));
  EXPECT_FALSE(f->Loading());
  EXPECT_FALSE(f->edTC001->Loading());
  // Collection items carry a loading state of their own, which must end as well.
  EXPECT_FALSE(f->Status->Panels(0)->Loading());
}

// A member whose component is freed while the window lives reads nullptr,
// the others keep theirs; freeing the window itself touches no member.
TEST_F(ResourceTest, AMemberWhoseComponentIsFreedForgetsIt) {
  Write("TfrmResBase", kBaseResource);
  Write("TfrmResTest", kTestResource);
  Owned<TfrmResTest> f(Create<TfrmResTest>(nullptr));
  f->pnlHead->Free();  // with the edits and the label it holds
  EXPECT_EQ(f->pnlHead, nullptr);
  EXPECT_EQ(f->edTC001, nullptr);
  // The combo box was put on the panel by its parent attribute, yet it goes with the panel just
  // like the nested edits.
  EXPECT_EQ(f->cboKind, nullptr);
  EXPECT_NE(f->pgHead, nullptr);
  f->tbsBrowse->Free();
  EXPECT_EQ(f->tbsBrowse, nullptr);
  // One of two sheets is left, so the freed active page has also left its page control.
  EXPECT_EQ(f->pgHead->PageCount(), 1);
}

TEST_F(ResourceTest, ADataModuleIsBuiltFromItsResourceAndFiresItsEvents) {
  // TdmResTest is the root of its chain, so one resource is enough.
  Write("TdmResTest", R"(<DataModule class="TdmResTest" name="dmResTest">
  <Event name="OnCreate" handler="DataModuleCreate"/>
  <Event name="OnDestroy" handler="DataModuleDestroy"/>
  <Component class="TFormDesigner" name="zFormDesigner1">
    <Property name="AllowNewComponents">False</Property>
    <Property name="CloseDeactivates">True</Property>
    <Event name="OnCanDelete" handler="zFormDesigner1CanDelete"/>
  </Component>
  <Component class="TTimer" name="tmrPoll">
    <Property name="Interval">500</Property>
    <Property name="Enabled">False</Property>
  </Component>
</DataModule>)");
  Owned<TdmResTest> dm(Create<TdmResTest>(nullptr));
  EXPECT_EQ(dm->Name(), u"dmResTest");
  EXPECT_FALSE(dm->zFormDesigner1->AllowNewComponents());
  EXPECT_TRUE(dm->zFormDesigner1->CloseDeactivates());
  // Checks that the handler is bound; the event is not fired here.
  EXPECT_TRUE(dm->zFormDesigner1->OnCanDelete.Assigned());
  EXPECT_EQ(dm->tmrPoll->Interval(), 500);
  EXPECT_FALSE(dm->tmrPoll->Enabled());
  // Destroyed by hand so that the OnDestroy entry is in the log before it is compared.
  dm.reset();
  EXPECT_EQ(Events(), (std::vector<std::string>{"dm create", "dm destroy, designer present"}));
}

TEST_F(ResourceTest, AMissingMemberFailsTheConstructionNamingEveryGap) {
  Write("TfrmResBase", kBaseResource);
  std::string text = kTestResource;
  // Without edTC002, and with cboKind of another kind than its member.
  auto cut = [&](const std::string& from, const std::string& to) {
    // Erases from the start of the first text to the end of the next occurrence of the second, so
    // both ends are removed along with what lies between.
    auto a = text.find(from);
    auto b = text.find(to, a);
    text.erase(a, b + to.size() - a);
  };
  // The edit contains no nested component, so the first closing tag after it is its own.
  cut(R"(    <Component class="TEdit" name="edTC002">)", "</Component>\n");
  // 17 is the length of the replaced attribute: 7 for class and its opening quote, 9 for
  // TComboBox, 1 for the closing quote.
  text.replace(text.find(R"(class="TComboBox")"), 17, R"(class="TListBox")");
  // The style belongs to the combo box and must go, because a fault while reading would end the
  // load before the members are checked. The extra 1 takes the line break along.
  text.erase(text.find(R"(    <Property name="Style">)"),
             std::string(R"(    <Property name="Style">csDropDownList</Property>)").size() + 1);
  Write("TfrmResTest", text);
  try {
    Create<TfrmResTest>(nullptr);
    FAIL() << "no error";
  } catch (const ResourceError& e) {
    // Both problems appear in one message, in the order the members are declared, so a resource
    // can be corrected in one pass.
    EXPECT_EQ(e.Message(),
              u"The components of TfrmResTest frmResTest do not fit its class: no component edTC002 (TEdit); "
              u"cboKind is a TListBox, not a TComboBox");
  }
  EXPECT_TRUE(Events().empty());  // no OnCreate for a form that was never built
}

TEST_F(ResourceTest, AnUnknownClassFailsTheConstructionWithFileAndLine) {
  Write("TfrmResBase", kBaseResource);
  std::string text = kTestResource;
  std::size_t at = text.find(R"(class="TCategoryPanelGroup")");
  // 27 is the length of the replaced attribute: 7 for class and its opening quote, 19 for the
  // class name, 1 for the closing quote.
  text.replace(at, 27, R"(class="TcxGroupBoxX")");
  // Lines count from 1, so the number is one more than the line breaks before the attribute.
  // Counting them here keeps the test right when lines are added to the resource. The replacement
  // begins at this position, so the text before it is unchanged.
  int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  Write("TfrmResTest", text);
  try {
    Create<TfrmResTest>(nullptr);
    FAIL() << "no error";
  } catch (const ResourceError& e) {
    // The message carries the full path, the line, and the name of the component, so the place can
    // be found without a debugger.
    EXPECT_EQ(e.Message(), u"Error reading " + plat::W(dir.path()) + u"/TfrmResTest.xml line " + plat::IntToStr(line) +
                               u": Class TcxGroupBoxX not found (component CategoryPanelGroup1)");
  }
}

// Nothing is written here, so the temporary folder has no file for TfrmResTest or its base.
TEST_F(ResourceTest, AClassWithoutAnyResourceFailsToBuild) {
  try {
    Create<TfrmResTest>(nullptr);
    FAIL() << "no error";
  } catch (const ResourceError& e) {
    EXPECT_EQ(e.Message(), u"No window resource for TfrmResTest in " + plat::W(dir.path()));
  }
}

// A plain test without the fixture, because ResourceTest already sets a folder and would hide the
// default.
TEST(ResourceFolderTest, TheResourceFolderIsTheProgramsFolderUntilSet) {
  // The link /proc/self/exe is Linux's way to the running program, so this test depends on that
  // platform.
  std::string exe = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  EXPECT_EQ(ResourceFolder(), plat::W(exe));
  {
    // The folder need not exist: the next line just composes a file name. The block ends the
    // scope, after which the earlier folder must be back.
    ScopedResourceFolder inner(u"/opt/erp/resources");
    EXPECT_EQ(ResourceFileName(u"TfrmVori06"), u"/opt/erp/resources/TfrmVori06.xml");
  }
  EXPECT_EQ(ResourceFolder(), plat::W(exe));
}

struct BadResource {
  const char* what;
  const char* xml;
  const char16_t* message;  // the expected end of the message
};

// Each row is a small resource with one fault. The expected text is the end of the message, so a
// row spells out the line or the component just where that matters to it.
TEST_F(ResourceTest, FaultsInAResourceAreReportedWithWhereTheyAre) {
  const std::vector<BadResource> cases = {
      {"malformed", "<Form class=\"TForm\">\n<Component", u"line 2: Error parsing start element tag"},
      {"root element", "<Window class=\"TForm\"/>",
       u"line 1: The resource must start with <Form> or <DataModule>, not <Window>"},
      {"other class", "<Form class=\"TfrmOther\"/>", u"The resource belongs to TfrmOther, not to TForm"},
      {"no class", "<Form class=\"TForm\"><Component name=\"x\"/></Form>", u"A component without a class (x)"},
      {"unknown class", "<Form class=\"TForm\">\n\n<Component class=\"TNoSuch\" name=\"edA\"/></Form>",
       u"line 3: Class TNoSuch not found (component edA)"},
      {"abstract class", "<Form class=\"TForm\"><Component class=\"TWinControl\"/></Form>",
       u"Class TWinControl cannot be created"},
      {"unknown property",
       "<Form class=\"TForm\"><Component class=\"TEdit\" name=\"edA\"><Property "
       "name=\"Colour\">1</Property></Component></Form>",
       u"(edA): Property TEdit.Colour does not exist"},
      {"bad value",
       "<Form class=\"TForm\"><Component class=\"TPanel\" name=\"p\"><Property "
       "name=\"Align\">alMiddle</Property></Component></Form>",
       u"(p): Invalid property value 'alMiddle' (TPanel.Align)"},
      {"unknown handler",
       "<Form class=\"TForm\"><Component class=\"TButton\" name=\"b\"><Event name=\"OnClick\" "
       "handler=\"bClick\"/></Component></Form>",
       u"(b): Method bClick not found (TButton.OnClick)"},
      {"no event", "<Form class=\"TForm\"><Event name=\"Caption\" handler=\"x\"/></Form>",
       u"Property Caption is no event"},
      {"duplicate name",
       "<Form class=\"TForm\"><Component class=\"TEdit\" name=\"edA\"/><Component class=\"TEdit\" "
       "name=\"EDA\"/></Form>",
       u"EDA: A component named EDA already exists"},
      {"no such reference",
       "<Form class=\"TForm\"><Component class=\"TLabel\" name=\"l\">\n<Property "
       "name=\"FocusControl\">edNone</Property>"
       "</Component></Form>",
       u"line 2 (l): Component edNone not found (TLabel.FocusControl)"},
      {"parent declared later",
       "<Form class=\"TForm\"><Component class=\"TEdit\" name=\"e\" parent=\"pLater\"/>"
       "<Component class=\"TPanel\" name=\"pLater\"/></Form>",
       u"(e): Parent pLater not found (declare it before its children)"},
      {"cannot be placed",
       "<Form class=\"TForm\"><Component class=\"TPanel\" name=\"p\"><Component class=\"TMenuItem\" name=\"m\"/>"
       "</Component></Form>",
       u"(m): A TMenuItem cannot be placed in p"},
      {"no collection",
       "<Form class=\"TForm\"><Component class=\"TPanel\" name=\"p\"><Collection name=\"Panels\"/></Component></Form>",
       u"(p): A TPanel has no collection Panels"},
      {"unknown element", "<Form class=\"TForm\"><Thing/></Form>", u"Unknown element <Thing>"},
      {"stray text", "<Form class=\"TForm\">Caption</Form>", u"Unexpected text \"Caption\""},
      {"nothing to inherit", "<Form class=\"TForm\"><Inherited name=\"pnlGone\"/></Form>",
       u"There is no component pnlGone to inherit"},
  };
  for (const auto& c : cases) {
    // A fresh form for each row, since a failed load may leave behind components created before
    // the fault.
    Owned<Form> f(Create<Form>(nullptr));
    try {
      LoadResourceText(*f, plat::W(c.xml), u"test.xml");
      // Records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const ResourceError& e) {
      WideString m = e.Message();
      WideString want = c.message;
      // Compares the end of the message. The size check comes first because the sizes are
      // unsigned: a message shorter than the expected text would wrap around to a huge start
      // position.
      EXPECT_TRUE(m.size() >= want.size() && m.compare(m.size() - want.size(), want.size(), want) == 0)
          << c.what << ": " << U8(m);
      // Searching backwards from position 0 can match at the very start alone, so this tests for a
      // prefix.
      EXPECT_EQ(m.rfind(u"Error reading test.xml", 0), 0u) << c.what << ": " << U8(m);
    }
    // A failed read leaves the form whole and out of the loading state.
    EXPECT_FALSE(f->Loading()) << c.what;
  }
}

TEST_F(ResourceTest, ValuesTakeTheFormsOfThePropertyMachinery) {
  Owned<Form> f(Create<Form>(nullptr));
  // Read straight into an existing plain form, without a file or a class of its own; components
  // are therefore fetched by name below.
  LoadResourceText(*f, plat::W(R"(<Form class="TForm" name="frmValues">
  <Property name="BorderIcons">[biSystemMenu]</Property>
  <Property name="Position" value="poScreenCenter"/>
  <Component class="TMemo" name="moNote">
    <Property name="Lines"><Line>first</Line><Line/><Line>  third  </Line></Property>
  </Component>
  <Component class="TButton" name="btnOK">
    <Property name="ModalResult">mrOk</Property>
    <Property name="Caption"> </Property>
  </Component>
  <Component class="TCheckBox" name="chk">
    <Property name="Checked">True</Property>
  </Component>
</Form>)"));
  auto* memo = static_cast<Memo*>(f->FindComponent(u"moNote"));
  // An empty Line element counts as a line, and blanks inside a Line are kept. Three lines give
  // two line breaks, with none after the last.
  EXPECT_EQ(memo->Text(), u"first\r\n\r\n  third  ");
  auto* ok = static_cast<Button*>(f->FindComponent(u"btnOK"));
  EXPECT_EQ(ok->GetModalResult(), mrOk);
  // A value made of a single blank is kept, while the blanks between elements are passed over.
  EXPECT_EQ(ok->Caption(), u" ");
  // A set may be written in brackets in a resource, as in a write by name.
  EXPECT_EQ(f->GetBorderIcons(), BorderIcons{biSystemMenu});
  EXPECT_EQ(f->GetPosition(), poScreenCenter);
  EXPECT_EQ(f->Name(), u"frmValues");
  EXPECT_TRUE(static_cast<CheckBox*>(f->FindComponent(u"chk"))->Checked());
  EXPECT_TRUE(driver.Dialogs().empty());  // the check box's click did not fire while loading
}

TEST_F(ResourceTest, AnActivePageOrTabMayJoinItsControlLaterInTheLoad) {
  Owned<Form> f(Create<Form>(nullptr));
  // Both controls name their active child before it exists, and the children stand beside them and
  // join through PageControl or Ribbon. The name therefore has to be kept until the later
  // components have been read.
  LoadResourceText(*f, plat::W(R"(<Form class="TForm">
  <Component class="TcxPageControl" name="pgBody">
    <Property name="ActivePage">tbsBody2</Property>
  </Component>
  <Component class="TdxRibbon" name="dxRibbon1">
    <Property name="ActiveTab">RbTabData</Property>
  </Component>
  <Component class="TcxTabSheet" name="tbsBody1">
    <Property name="PageControl">pgBody</Property>
  </Component>
  <Component class="TcxTabSheet" name="tbsBody2">
    <Property name="PageControl">pgBody</Property>
    <Property name="TabVisible">False</Property>
  </Component>
  <Component class="TdxRibbonTab" name="RbTabOften"><Property name="Ribbon">dxRibbon1</Property></Component>
  <Component class="TdxRibbonTab" name="RbTabData"><Property name="Ribbon">dxRibbon1</Property></Component>
</Form>)"));
  auto* pg = static_cast<PageControl*>(f->FindComponent(u"pgBody"));
  EXPECT_EQ(pg->PageCount(), 2);
  EXPECT_EQ(pg->ActivePage()->Name(), u"tbsBody2");
  // TabVisible False hides the tab, not the page: as the active one it is shown.
  EXPECT_TRUE(pg->ActivePage()->Visible());
  // Page 0 is tbsBody1, which joined first; joining first must not make it the active page for
  // good.
  EXPECT_FALSE(pg->Pages(0)->Visible());
  auto* ribbon = static_cast<Ribbon*>(f->FindComponent(u"dxRibbon1"));
  EXPECT_EQ(ribbon->ActiveTab()->Name(), u"RbTabData");
  EXPECT_TRUE(Events().empty());
}

// ---- Handlers published in the class body --------------------------------------------

class TfrmPublishBase : public Form {
 public:
  PLAT_DECLARE_CLASS(TfrmPublishBase)
  explicit TfrmPublishBase(Component* owner) : Form(owner) {}

  // An ordinary virtual method, so that a descendant can override it; the line below publishes it
  // by name.
  virtual void Hook(Component*) { Events().push_back("base hook"); }
  PLAT_PUBLISH(Hook);
  PLAT_HANDLER(BaseClick) { Events().push_back("base click"); }
};

PLAT_DEFINE_CLASS(TfrmPublishBase, Form);

class TfrmPublishDerived : public TfrmPublishBase {
 public:
  PLAT_DECLARE_CLASS(TfrmPublishDerived)
  explicit TfrmPublishDerived(Component* owner) : TfrmPublishBase(owner) {}

  // Overridden but not published again: the entry made by the base class is enough to reach it.
  void Hook(Component*) override { Events().push_back("derived hook"); }
  // Changes the caller's key through the reference. The string is built as one copy of the
  // character, so a key of a becomes A.
  PLAT_HANDLER_OF(UpperKeyPress, Component* Sender, WideChar& Key) { Key = plat::UpperCase(WideString(1, Key))[0]; }
};

PLAT_DEFINE_CLASS(TfrmPublishDerived, TfrmPublishBase);

// The handlers a class publishes beyond its ancestors'.
std::vector<std::string> OwnMethods(const ClassInfo& c) {
  std::vector<std::string> names;
  // A name the parent can already find is left out. For TfrmPublishDerived that excludes Hook and
  // BaseClick; a class without a parent keeps its whole list.
  for (const PublishedMethod* m : c.Methods())
    if (!c.Parent() || !c.Parent()->FindMethod(m->name)) names.push_back(U8(m->name));
  return names;
}

TEST_F(ResourceTest, EachClassPublishesTheHandlersDeclaredInItsBody) {
  EXPECT_EQ(OwnMethods(FindClass(u"TfrmPublishBase")), (std::vector<std::string>{"Hook", "BaseClick"}));
  // Hook is missing although the class overrides it, since the name was published by the base.
  EXPECT_EQ(OwnMethods(FindClass(u"TfrmPublishDerived")), std::vector<std::string>{"UpperKeyPress"});

  Owned<TfrmPublishDerived> f(Create<TfrmPublishDerived>(nullptr));
  auto* edit = Create<Edit>(f.get());
  // A published virtual handler runs the override of the instance's class.
  SetPropertyByName(*edit, u"OnClick", Variant(u"Hook"));
  edit->Click();
  SetPropertyByName(*edit, u"OnClick", Variant(u"BaseClick"));
  // The second binding replaces the first: this click logs base click and not the hook again.
  edit->Click();
  EXPECT_EQ(Events(), (std::vector<std::string>{"derived hook", "base click"}));
  // Other signatures bind to the events they fit, and only to those.
  SetPropertyByName(*edit, u"OnKeyPress", Variant(u"UpperKeyPress"));
  WideChar key = u'a';
  // The event is called directly, so key shows the handler's change made through the reference.
  edit->OnKeyPress(edit, key);
  EXPECT_EQ(key, u'A');
  // OnClick passes no key, so a handler that takes one is refused at the assignment, not at the
  // first click.
  EXPECT_THROW(SetPropertyByName(*edit, u"OnClick", Variant(u"UpperKeyPress")), plat::PropertyError);
}

// A window whose resource the test hands over, for the binding cases.
class TfrmBindTest : public Form {
 public:
  PLAT_DECLARE_CLASS(TfrmBindTest)
  explicit TfrmBindTest(Component* owner) : Form(owner) {}

  // A class of the component's chain serves as the member's class.
  PLAT_MEMBER(Control, lblA);
  // Two members bound to edKey1 and edKey2: the component names count from 1, the array from 0.
  PLAT_MEMBER_ARRAY(Edit, edKey, 2);

  // Shared by the instances because it is needed while one is still under construction. Set it
  // before Create; it keeps its text until the next assignment.
  static inline std::string resource;

 protected:
  // Reads the given text in place of the files of the class chain; bind.xml is just the name
  // handed over for messages.
  void InitComponents() override { LoadResourceText(*this, plat::W(resource), u"bind.xml"); }
};

PLAT_DEFINE_CLASS(TfrmBindTest, Form);

TEST_F(ResourceTest, MembersAreBoundByTheirNamesAndAnArrayByNumberedNames) {
  // edKey2 is declared first on purpose, so that binding in the order of declaration would swap
  // the two.
  TfrmBindTest::resource = R"(<Form class="TfrmBindTest">
  <Component class="TLabel" name="lblA"/>
  <Component class="TEdit" name="edKey2"/>
  <Component class="TEdit" name="edKey1"/>
</Form>)";
  Owned<TfrmBindTest> f(Create<TfrmBindTest>(nullptr));
  EXPECT_EQ(f->lblA, f->FindComponent(u"lblA"));
  EXPECT_EQ(f->edKey[0], f->FindComponent(u"edKey1"));
  EXPECT_EQ(f->edKey[1], f->FindComponent(u"edKey2"));
}

TEST_F(ResourceTest, MembersWithoutTheirComponentFailTheWindowInOneError) {
  // The components in each row can be read without fault, so the error comes from binding the
  // members. TTimer serves as the wrong kind because it is no control, whereas a TLabel would fit.
  const struct {
    const char* what;
    const char* components;
    const char16_t* problems;
  } cases[] = {
      {"another kind", R"(<Component class="TTimer" name="lblA"/><Component class="TEdit" name="edKey1"/>
                          <Component class="TEdit" name="edKey2"/>)",
       u"lblA is a TTimer, not a TControl"},
      {"an array element missing", R"(<Component class="TLabel" name="lblA"/><Component class="TEdit" name="edKey1"/>)",
       u"no component edKey2 (TEdit)"},
      {"everything missing", "",
       u"no component lblA (TControl); no component edKey1 (TEdit); no component edKey2 (TEdit)"},
  };
  for (const auto& c : cases) {
    // The name given here appears in the message, which shows that the form's properties were read
    // before the members were checked.
    TfrmBindTest::resource = std::string(R"(<Form class="TfrmBindTest" name="frmBind">)") + c.components + "</Form>";
    try {
      Create<TfrmBindTest>(nullptr);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const ResourceError& e) {
      // The whole message is compared, so the order matters too: problems follow the declaration
      // of the members, lblA, then edKey1, then edKey2, separated by semicolons.
      EXPECT_EQ(e.Message(), u"The components of TfrmBindTest frmBind do not fit its class: " + WideString(c.problems))
          << c.what;
    }
  }
}

}  // namespace
}  // namespace uitest
