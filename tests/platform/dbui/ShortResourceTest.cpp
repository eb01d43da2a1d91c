// Short window resources, read by windows as a business window reads its
// own: its resource first, then its data module, then the references. Labels
// take their captions from the fields of the controls they name; grid
// columns listed by field name are the columns their full declarations make
// (resources in tests/platform/dbui/windows).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DbuiTestSupport.h"
#include "platform/core/Stream.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/DataModule.h"
#include "platform/object/Resources.h"

namespace dbuitest {
namespace {

using namespace plat::dbui;

class TdmShortTestModule : public plat::DataModule {
 public:
  PLAT_DECLARE_CLASS(TdmShortTestModule)
  explicit TdmShortTestModule(plat::Component* owner) : DataModule(owner) {}
  PLAT_MEMBER(data::ClientDataSet, cdsMain);
  PLAT_MEMBER(data::ClientDataSet, cdsLine);

 protected:
  void InitComponents() override { plat::InitInheritedComponent(*this); }
};

PLAT_DEFINE_CLASS(TdmShortTestModule, plat::DataModule);

// A window that makes its data module once its resource is read, as the
// business windows do: the data module's names resolve only at the end.
class TShortTestWindowBase : public ui::Form {
 public:
  PLAT_DECLARE_CLASS(TShortTestWindowBase)
  explicit TShortTestWindowBase(plat::Component* owner) : Form(owner) {}
  TdmShortTestModule* dm = nullptr;

 protected:
  void InitComponents() override { plat::InitInheritedComponent(*this); }
  void ResourcesRead() override { dm = plat::Create<TdmShortTestModule>(this); }
};

PLAT_DEFINE_CLASS(TShortTestWindowBase, ui::Form);

class TfrmShortTestWindow : public TShortTestWindowBase {
 public:
  PLAT_DECLARE_CLASS(TfrmShortTestWindow)
  explicit TfrmShortTestWindow(plat::Component* owner) : TShortTestWindowBase(owner) {}
  PLAT_MEMBER(ui::Label, lblCODE);
  PLAT_MEMBER(ui::Label, lblNAME);
  PLAT_MEMBER(ui::Label, lblKIND);
  PLAT_MEMBER(ui::Label, lblFLAG);
  PLAT_MEMBER(DBLabel, lblQTY);
  PLAT_MEMBER(ui::Label, lblBlank);
  PLAT_MEMBER(ui::Label, lblNote);
  PLAT_MEMBER(ui::Label, lblLINE);
  PLAT_MEMBER(ui::Label, lblITEM);
  // Code names a listed column as it named a declared one.
  PLAT_MEMBER(GridColumn, gdBodyDBBTVNAME);
};

PLAT_DEFINE_CLASS(TfrmShortTestWindow, TShortTestWindowBase);

class TfrmLongTestWindow : public TShortTestWindowBase {
 public:
  PLAT_DECLARE_CLASS(TfrmLongTestWindow)
  explicit TfrmLongTestWindow(plat::Component* owner) : TShortTestWindowBase(owner) {}
};

PLAT_DEFINE_CLASS(TfrmLongTestWindow, TShortTestWindowBase);

// Opens the lines' dataset: its fields come with it.
void OpenLines(TdmShortTestModule& dm) {
  dm.cdsLine->FieldDefs().List().push_back(Def(u"LINE", ftString, 4));
  dm.cdsLine->FieldDefs().List().push_back(Def(u"ITEM", ftString, 20));
  dm.cdsLine->CreateDataSet();
}

class ShortResourceTest : public uitest::UiTest {
 protected:
  template <class W>
  plat::Owned<W> Make() {
    return plat::Owned<W>(plat::Create<W>(nullptr));
  }

  plat::ScopedResourceFolder folder{plat::W((std::filesystem::path(__FILE__).parent_path() / "windows").string())};
};

TEST_F(ShortResourceTest, ALabelWithoutACaptionTakesTheDisplayLabelOfItsControlsField) {
  auto w = Make<TfrmShortTestWindow>();
  // The field is found before its dataset opens, whether the label comes
  // before its control or after, whatever kind of data-aware control it
  // names; a field without a display label of its own offers its name.
  EXPECT_EQ(S(w->lblCODE->Caption()), "代號");
  EXPECT_EQ(S(w->lblKIND->Caption()), "類別");
  EXPECT_EQ(S(w->lblFLAG->Caption()), "FLAG");
  EXPECT_EQ(S(w->lblQTY->Caption()), "數量");
  EXPECT_EQ(S(w->lblQTY->DesignCaption()), "數量");
  EXPECT_FALSE(w->dm->cdsMain->Active());
  // A caption written in the resource stays, an empty one too; a control
  // bound to nothing offers nothing.
  EXPECT_EQ(S(w->lblNAME->Caption()), "品名");
  EXPECT_EQ(S(w->lblBlank->Caption()), "");
  EXPECT_EQ(S(w->lblNote->Caption()), "");
  // A field that only an open dataset has is taken when it opens.
  EXPECT_EQ(S(w->lblLINE->Caption()), "");
  OpenLines(*w->dm);
  EXPECT_EQ(S(w->lblLINE->Caption()), "LINE");
}

TEST_F(ShortResourceTest, ACaptionGivenByCodeOrAStoredLayoutWinsOverTheFields) {
  auto w = Make<TfrmShortTestWindow>();
  // Given before the field is found: the field does not replace it.
  w->lblITEM->SetCaption(u"品項");
  OpenLines(*w->dm);
  EXPECT_EQ(S(w->lblITEM->Caption()), "品項");
  EXPECT_EQ(S(w->lblLINE->Caption()), "LINE");
  // Given after, as a stored layout gives it: it replaces the field's.
  w->lblCODE->SetPropertyByName(u"Caption", plat::Variant(u"客戶代號"));
  EXPECT_EQ(S(w->lblCODE->Caption()), "客戶代號");
  // Taken once: a later display label is the field's alone, even while the
  // open dataset tells its controls.
  w->dm->cdsLine->FieldByName(u"LINE")->SetDisplayLabel(u"行");
  EXPECT_EQ(S(w->lblLINE->Caption()), "LINE");
}

// What a column is, as far as a window's code and its stored layouts see it.
std::string Describe(const GridColumn& c) {
  std::string d = S(c.ClassName() + u" " + c.Name() + u" field=" + c.DataBinding()->FieldName() + u" caption=" +
                    c.Caption() + u" index=" + plat::IntToStr(c.Index()) + u" width=" + plat::IntToStr(c.Width()));
  if (c.Position())
    d += S(u" band=" + plat::IntToStr(c.Position()->BandIndex()) + u" col=" + plat::IntToStr(c.Position()->ColIndex()));
  return d;
}

std::vector<std::string> Columns(const ui::Form& w, const char16_t* view) {
  std::vector<std::string> out;
  for (GridColumn* c : dynamic_cast<TableView*>(w.FindComponent(view))->ColumnList()) out.push_back(Describe(*c));
  return out;
}

std::string Layout(const ui::Form& w, const char16_t* view) {
  plat::MemoryStream stream;
  dynamic_cast<TableView*>(w.FindComponent(view))->StoreToStream(stream, kDefaultStoreOptions, u"", u"frmTest");
  return stream.Bytes();
}

TEST_F(ShortResourceTest, AColumnListMakesTheColumnsOfTheirFullDeclarationsInTheirPlaces) {
  auto shortWindow = Make<TfrmShortTestWindow>();
  auto longWindow = Make<TfrmLongTestWindow>();
  const std::vector<std::string> body = {
      "TcxGridDBBandedColumn gdBodyDBBTVCODE field=CODE caption=代號 index=0 width=64 band=0 col=0",
      "TcxGridDBBandedColumn gdBodyDBBTVNAME field=NAME caption=名稱 index=1 width=120 band=0 col=1",
      "TcxGridDBBandedColumn gdBodyDBBTVKIND field=KIND caption=種類 index=2 width=40 band=0 col=2",
      "TcxGridDBBandedColumn gdBodyDBBTVQTY field=QTY caption=數量 index=3 width=64 band=1 col=0",
      "TcxGridDBBandedColumn gdBodyDBBTVFLAG field=FLAG caption=FLAG index=4 width=64 band=1 col=1",
  };
  EXPECT_EQ(Columns(*shortWindow, u"gdBodyDBBTV"), body);
  EXPECT_EQ(Columns(*longWindow, u"gdBodyDBBTV"), body);
  EXPECT_EQ(Layout(*shortWindow, u"gdBodyDBBTV"), Layout(*longWindow, u"gdBodyDBBTV"));
  EXPECT_EQ(shortWindow->gdBodyDBBTVNAME, shortWindow->FindComponent(u"gdBodyDBBTVNAME"));
  // A column of a field that comes with the open dataset takes its caption
  // then; one given a caption before keeps it.
  dynamic_cast<GridColumn*>(shortWindow->FindComponent(u"gdLineViewITEM"))->SetCaption(u"品項");
  EXPECT_EQ(Columns(*shortWindow, u"gdLineView"),
            (std::vector<std::string>{"TcxGridDBColumn gdLineViewLINE field=LINE caption= index=0 width=64",
                                      "TcxGridDBColumn gdLineViewITEM field=ITEM caption=品項 index=1 width=64"}));
  OpenLines(*shortWindow->dm);
  OpenLines(*longWindow->dm);
  EXPECT_EQ(Columns(*shortWindow, u"gdLineView"),
            (std::vector<std::string>{"TcxGridDBColumn gdLineViewLINE field=LINE caption=LINE index=0 width=64",
                                      "TcxGridDBColumn gdLineViewITEM field=ITEM caption=品項 index=1 width=64"}));
  EXPECT_EQ(Layout(*shortWindow, u"gdLineView"), Layout(*longWindow, u"gdLineView"));
  // Taken once: a later display label is the field's alone.
  shortWindow->dm->cdsLine->FieldByName(u"LINE")->SetDisplayLabel(u"行");
  EXPECT_EQ(S(dynamic_cast<GridColumn*>(shortWindow->FindComponent(u"gdLineViewLINE"))->Caption()), "LINE");
}

struct BadList {
  const char* what;
  const char16_t* body;     // inside the form, after a data source dsMain
  const char16_t* message;  // the end of the message
};

TEST_F(ShortResourceTest, AColumnListThatCannotMakeItsColumnsFailsWithFileLineAndView) {
  const std::vector<BadList> cases = {
      {"taken name",
       u"<Component class=\"TcxGridDBTableView\" name=\"v\">\n<Columns>A</Columns>\n"
       u"<Component class=\"TcxGridDBColumn\" name=\"vA\"/></Component>",
       u"line 4: vA: A component named vA already exists"},
      {"listed twice", u"<Component class=\"TcxGridDBTableView\" name=\"v\">\n<Columns>A B\nA</Columns></Component>",
       u"line 3 (v): A component named vA already exists"},
      {"no name to name them after", u"<Component class=\"TcxGridDBTableView\">\n<Columns>A</Columns></Component>",
       u"line 3 (TcxGridDBTableView): A view without a name cannot name its columns"},
      {"a field that names no component",
       u"<Component class=\"TcxGridDBTableView\" name=\"v\">\n<Columns>A-1</Columns></Component>",
       u"line 3 (v): \"vA-1\" is not a valid component name"},
      {"a band of a view without bands",
       u"<Component class=\"TcxGridDBTableView\" name=\"v\">\n<Columns band=\"1\">A</Columns></Component>",
       u"line 3 (v): A TcxGridDBTableView has no bands"},
      {"a view without data binding",
       u"<Component class=\"TcxGridTableView\" name=\"v\">\n<Columns>A</Columns></Component>",
       u"line 3 (v): A TcxGridTableView binds no fields"},
      {"a band that is no number",
       u"<Component class=\"TcxGridDBBandedTableView\" name=\"v\">\n<Columns band=\"first\">A</Columns></Component>",
       u"line 3 (v): Invalid band \"first\""},
      {"an attribute it does not know",
       u"<Component class=\"TcxGridDBTableView\" name=\"v\">\n<Columns Width=\"9\">A</Columns></Component>",
       u"line 3 (v): <Columns> takes no attribute Width"},
      {"elements inside",
       u"<Component class=\"TcxGridDBTableView\" name=\"v\">\n<Columns>A\n<Line>B</Line></Columns></Component>",
       u"line 4 (v): A column list holds field names only"},
  };
  for (const BadList& c : cases) {
    plat::Owned<ui::Form> f(plat::Create<ui::Form>(nullptr));
    try {
      plat::LoadResourceText(*f, plat::WideString(u"<Form class=\"TForm\">\n") + c.body + u"</Form>", u"test.xml");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const plat::ResourceError& e) {
      const std::string m = S(e.Message());
      const std::string want = S(c.message);
      EXPECT_EQ(m.rfind("Error reading test.xml ", 0), 0u) << c.what << ": " << m;
      EXPECT_TRUE(m.size() >= want.size() && m.compare(m.size() - want.size(), want.size(), want) == 0)
          << c.what << ": " << m;
    }
  }
}

}  // namespace
}  // namespace dbuitest
