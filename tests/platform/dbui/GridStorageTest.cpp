// Storing and restoring a view's layout in the text format of GridView.h.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/core/Stream.h"
#include "platform/dbui/Grid.h"
#include "tests/platform/dbui/DbuiTestSupport.h"

namespace dbuitest {
namespace {

using namespace plat::dbui;

// A banded view with two bands and four columns, made the same way for the
// window that stores and for the one that restores.
class GridStorageTest : public DbuiTest {
 public:
  struct Window {
    Grid* grid;
    DBBandedTableView* view;
    std::vector<GridColumn*> cols;
  };
  // Each window's components live in an owner of their own, as in two forms.
  Window MakeWindow(const char16_t* prefix) {
    plat::Component* owner = plat::Create<plat::Component>(form.get());
    Window w;
    w.grid = plat::Create<Grid>(owner);
    w.grid->SetName(WideString(prefix) + u"Grid");
    w.grid->SetParent(form.get());
    w.view = plat::Create<DBBandedTableView>(owner);
    w.view->SetName(u"gdBody1DBBTV");
    w.view->SetParentComponent(w.grid);
    w.view->AddBand()->SetCaption(u"Main");
    w.view->AddBand()->SetCaption(u"More");
    int i = 0;
    for (const char16_t* f : {u"TD001", u"TD002", u"TD003", u"TD004"}) {
      GridColumn* c = w.view->CreateColumn();
      c->SetName(WideString(prefix) + f);
      c->DataBinding()->SetFieldName(f);
      c->Position()->SetBandIndex(i++ < 2 ? 0 : 1);
      w.cols.push_back(c);
    }
    return w;
  }
  // Columns in column order with what the layout covers, then the bands.
  static std::string Layout(const Window& w) {
    std::string out;
    for (GridColumn* c : w.view->ColumnList()) {
      WideString n = c->Name();
      out += S(n.substr(n.size() - 5)) + (c->Visible() ? "" : "(hidden)") + " w" + S(IntToStr(c->Width())) + " b" +
             S(IntToStr(c->Position()->BandIndex())) + "c" + S(IntToStr(c->Position()->ColIndex())) + "; ";
    }
    for (GridBand* b : w.view->BandList())
      out += S(b->Caption()) + (b->Visible() ? "" : "(hidden)") + " w" + S(IntToStr(b->Width())) + "; ";
    return out;
  }
  // Rearranges the stored window the way a person might.
  static void Rearrange(Window& w) {
    w.cols[0]->SetWidth(120);
    w.cols[1]->SetVisible(false);
    w.cols[3]->SetIndex(0);
    w.cols[2]->Position()->SetBandIndex(0);
    w.cols[2]->Position()->SetColIndex(0);
    w.view->Bands(1)->SetWidth(300);
    w.view->Bands(1)->SetIndex(0);
    w.view->Bands(0)->SetVisible(false);
  }
};

struct HookCase {
  const char* name;
  bool hooks;
  std::string restored;  // the restoring window's layout afterwards
};

TEST_F(GridStorageTest, StoreThenRestoreGivesTheSameLayoutAndHooksLimitWhatIsStored) {
  std::vector<HookCase> cases = {
      {"default properties", false, ""},
      // Of the columns only band, place in the band and width travel: the
      // column order and the hidden column stay as built. The bands, which
      // have no hook, travel whole.
      {"hooked like the windows", true,
       "TD001 w120 b1c1; TD002 w64 b1c2; TD003 w64 b1c0; TD004 w64 b0c0; More(hidden) w300; Main w0; "},
  };
  for (const HookCase& c : cases) {
    SCOPED_TRACE(c.name);
    Window from = MakeWindow(u"a");
    Rearrange(from);
    std::vector<std::string> hooked;
    if (c.hooks) {
      from.view->OnGetStoredProperties = GetStoredPropertiesEvent::From([&](plat::Component* s, StringList& list) {
        hooked.push_back("view");
        list.Clear();
      });
      for (GridColumn* col : from.cols)
        col->OnGetStoredProperties = GetStoredPropertiesEvent::From([&](plat::Component* s, StringList& list) {
          hooked.push_back(S(s->Name()));
          list.Clear();
          list.Add(u"BandIndex");
          list.Add(u"ColIndex");
          list.Add(u"Width");
        });
    }
    MemoryStream stream;
    from.view->StoreToStream(stream, {gsoUseFilter, gsoUseSummary}, u"", u"frmVori09FF");
    if (c.hooks) {
      EXPECT_EQ(hooked, (std::vector<std::string>{"view", "aTD004", "aTD001", "aTD002", "aTD003"}));
    }

    // A window built afresh, its columns named alike.
    Window to = MakeWindow(u"b");
    for (std::size_t i = 0; i < to.cols.size(); ++i) to.cols[i]->SetName(u"a" + from.cols[i]->Name().substr(1));
    stream.SetPosition(0);
    EXPECT_TRUE(to.view->RestoreFromStream(stream));
    EXPECT_EQ(stream.Position(), stream.Size()) << "the restore reads up to the end of its layout";
    EXPECT_EQ(Layout(to), c.hooks ? c.restored : Layout(from));
    if (!c.hooks) {
      EXPECT_EQ(
          Layout(to),
          "TD004 w64 b0c0; TD001 w120 b1c1; TD002(hidden) w64 b1c2; TD003 w64 b1c0; More(hidden) w300; Main w0; ");
    }
    from.grid->Owner()->Free();
    to.grid->Owner()->Free();
  }
}

TEST_F(GridStorageTest, RestoringIgnoresUnknownNamesAndPropertiesAndRefusesANonLayout) {
  Window w = MakeWindow(u"");
  std::string text =
      "GridViewLayout\t1\nView\tgdBody1DBBTV\t\nColumn\tTD002\tWidth=99\tColour=red\tVisible=False\n"
      "Column\tTD999\tWidth=5\nBand\t77\tWidth=3\nMystery\tline\nEnd\nafter";
  MemoryStream s{std::string(text)};
  EXPECT_TRUE(w.view->RestoreFromStream(s));
  EXPECT_EQ(w.cols[1]->Width(), 99);
  EXPECT_FALSE(w.cols[1]->Visible());
  EXPECT_EQ(w.view->ColumnCount(), 4);
  EXPECT_EQ(w.view->BandCount(), 2);
  std::string rest;
  EXPECT_TRUE(s.ReadLine(rest));
  EXPECT_EQ(rest, "after");

  MemoryStream bad{std::string("not a layout\n")};
  EXPECT_THROW(w.view->RestoreFromStream(bad), GridStoreError);
  MemoryStream cut{std::string("GridViewLayout\t1\nColumn\tTD001\tWidth=1\n")};
  EXPECT_THROW(w.view->RestoreFromStream(cut), GridStoreError);
}

TEST_F(GridStorageTest, BandsMadeForALayoutKeepItsIDsSoItRestoresElsewhereAsStored) {
  Window w = MakeWindow(u"");
  // Band 7 is unknown; the next band has no number and gets a new ID; band 2
  // must not land on the band made before it.
  MemoryStream s{
      std::string("GridViewLayout\t1\nBand\t7\tCaption=Seven\tIndex=0\nBand\t\tCaption=Fresh\n"
                  "Band\t2\tCaption=Two\nEnd\n")};
  ASSERT_TRUE(w.view->RestoreFromStream(s, true));
  ASSERT_EQ(w.view->BandCount(), 5);
  ASSERT_NE(w.view->FindBandByID(7), nullptr);
  EXPECT_EQ(w.view->FindBandByID(7)->Caption(), u"Seven");
  ASSERT_NE(w.view->FindBandByID(2), nullptr);
  EXPECT_EQ(w.view->FindBandByID(2)->Caption(), u"Two");
  EXPECT_EQ(w.view->Bands(0)->Caption(), u"Seven");
  // Bands added later take IDs no band holds, past 7 too.
  std::set<int> ids;
  for (int i = 0; i < 6; ++i) w.view->AddBand();
  for (GridBand* b : w.view->BandList()) EXPECT_TRUE(ids.insert(b->ID()).second) << "ID " << b->ID() << " twice";

  MemoryStream stored;
  w.view->StoreToStream(stored);
  Window to = MakeWindow(u"");
  stored.SetPosition(0);
  ASSERT_TRUE(to.view->RestoreFromStream(stored, true));
  MemoryStream again;
  to.view->StoreToStream(again);
  EXPECT_EQ(again.Bytes(), stored.Bytes());
  EXPECT_EQ(Layout(to), Layout(w));
}

TEST_F(GridStorageTest, TwoViewsShareAStreamAndTravelAsStreamText) {
  Window body = MakeWindow(u"");
  Window head = MakeWindow(u"h");
  head.view->SetName(u"gdHeadDBTableView1");
  body.cols[0]->SetWidth(11);
  head.cols[0]->SetWidth(22);
  MemoryStream s;
  body.view->StoreToStream(s);
  head.view->StoreToStream(s);
  WideString text = StreamText(s);
  EXPECT_EQ(text.size(), static_cast<std::size_t>(s.Size()));

  body.cols[0]->SetWidth(1);
  head.cols[0]->SetWidth(2);
  MemoryStream back;
  WriteStreamText(back, text);
  back.SetPosition(0);
  EXPECT_EQ(back.Bytes(), s.Bytes());
  // A layout of another view is read over, not applied.
  EXPECT_FALSE(head.view->RestoreFromStream(back));
  EXPECT_EQ(head.cols[0]->Width(), 2);
  EXPECT_TRUE(head.view->RestoreFromStream(back));
  EXPECT_EQ(head.cols[0]->Width(), 22);
  back.SetPosition(0);
  EXPECT_TRUE(body.view->RestoreFromStream(back));
  EXPECT_EQ(body.cols[0]->Width(), 11);
}

TEST_F(GridStorageTest, TheFilterTravelsWithItsOptionAndMissingColumnsCanBeMade) {
  Window w = MakeWindow(u"");
  w.view->Filter().AddItem(w.cols[0], foLike, Variant(u"A%"));
  FilterCriteriaItemList* any = w.view->Filter().Root().AddItemList(fboOr);
  any->AddItem(w.cols[1], foInList, Variant(VarArray::Of({Variant(1), Variant(u"x;y")})));
  any->AddItem(w.cols[2], foEqual, Variant(2.5), u"2.50");
  WideString before = w.view->Filter().FilterText();
  MemoryStream s;
  w.view->StoreToStream(s);
  w.view->Filter().Clear();

  s.SetPosition(0);
  w.view->RestoreFromStream(s, false, false, {});
  EXPECT_TRUE(w.view->Filter().IsEmpty()) << "without the filter option the filter stays as it is";
  s.SetPosition(0);
  w.view->RestoreFromStream(s);
  EXPECT_EQ(S(w.view->Filter().FilterText()), S(before));

  // A column the window lacks is made when asked to, under the view's owner.
  w.cols[3]->Free();
  s.SetPosition(0);
  w.view->RestoreFromStream(s, true);
  GridColumn* made = w.view->FindColumn(u"TD004");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Owner(), w.view->Owner());
  EXPECT_STREQ(reinterpret_cast<const char*>(S(made->ClassName()).c_str()), "TcxGridDBBandedColumn");
}

}  // namespace
}  // namespace dbuitest
