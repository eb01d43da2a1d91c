// The field list the Excel export shows, against the SQLite application
// server in process: every field of the header and, while the body grid
// shows, of the body, with its caption, visibility and export mark,
// corrected by the choice stored in TB007 of the user's or the company's
// layout row.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Control.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"
#include "tests/framework/BaseExcelTestWindow.h"
#include "tests/framework/ServerTestSupport.h"

using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::ClientDataSet;

namespace {

using basetest::TfrmExcelTestWindow;

// One part of the list as text: the flag, then "name:label:shown:export"
// per field of interest.
struct Part {
  // The part's element 0 as text, such as "0", "2" or "N".
  std::string flag;
  // Keyed by field name and holding only the names asked for, so a field absent from the list
  // shows up as a missing key.
  std::map<std::string, std::string> fields;
};

// Open must come first, because Body and HeaderDetail attach datasets to the open form's data
// module. List then asks the form for its field list, and Read turns one part of it into text that
// can be compared.
class BaseExcelListTest : public formstest::BaseWindowServerTest {
 protected:
  void TearDown() override {
    if (form) form->Free();
    form = nullptr;
    // Messages still queued are handled after the form is gone and its pointer cleared, but before
    // the base fixture is torn down.
    plat::winsys::ProcessMessages();
    BaseWindowServerTest::TearDown();
  }

  void Open() {
    form = plat::Create<TfrmExcelTestWindow>(nullptr);
    form->SetName(u"frmTSTB01");
    ASSERT_TRUE(StartWindow(*form));
    // The page, its first sheet and the grid get a visible state and a real size, and the second
    // sheet is hidden. This is the starting state in which the body counts as shown; tests switch
    // single controls off from here.
    for (const char16_t* name : {u"pgBody", u"tbsBody1", u"gdBody1"}) {
      plat::ui::Control* c = Control(name);
      c->SetVisible(true);
      c->SetWidth(300);
      c->SetHeight(200);
    }
    Control(u"tbsBody2")->SetVisible(false);
  }
  // The name must exist on the form, as the found component is used without a null check.
  plat::ui::Control* Control(WideView name) { return form->FindComponent(name)->AsControl(); }

  // The body dataset with a nested column of lines bound to a detail
  // dataset of the data module.
  void Body(bool withRows = true) {
    using datatest::Def;
    // Without rows the dataset has its fields but no records. The row's third value stays
    // unassigned because that column is the nested one.
    std::vector<std::vector<Variant>> rows;
    if (withRows) rows.push_back({Variant(u"1"), Variant(u"螺絲"), Variant()});
    body =
        datatest::LocalDataSet(form->FDM,
                               {Def(u"TD001", plat::data::ftWideString, 4), Def(u"TD002", plat::data::ftWideString, 20),
                                datatest::Nested(u"qryLines", {Def(u"TE001", plat::data::ftWideString, 4)})},
                               rows, u"cdsBody1");
    auto* lines = plat::Create<ClientDataSet>(form->FDM);
    lines->SetName(u"cdsBody1Lines");
    // The cast relies on datatest::Nested having made qryLines a dataset field. This binding gives
    // the body's nested column its detail.
    lines->SetDataSetField(static_cast<plat::data::DataSetField*>(body->FieldByName(u"qryLines")));
  }

  // A nested column of the header with a detail dataset of the data module
  // (the header is closed to take it).
  void HeaderDetail(WideView fieldName) {
    // The header is not opened again here.
    ClientDataSet* main = form->MainDataSet();
    main->Close();
    auto* field = static_cast<plat::data::DataSetField*>(
        datatest::AddField(main, new plat::data::DataSetField(main->Owner()), fieldName));
    auto* detail = plat::Create<ClientDataSet>(form->FDM);
    detail->SetName(u"cdsHeadDetail");
    detail->SetDataSetField(field);
  }

  // Stored choices in TB007 of the user's and the company's rows.
  void Store(const char16_t* personal, const char16_t* company) {
    // A null text writes no row, while an empty one writes a row with an empty TB007. The
    // difference matters, because an empty personal row still wins over the company's. Both pairs
    // decay to the same pointer types, which lets them share one list.
    for (const auto& [owner, text] : {std::pair{u"DEMO", personal}, std::pair{u"Pub_Design", company}})
      if (text)
        db->Execute(u"INSERT INTO ADMTB (FLAG, TB001, TB002, TB004, TB007, TB009) VALUES (1, ?, 'TSTB01', 'CHT', ?, ?)",
                    {Variant(owner), Variant(text), Variant(u"202403010001")});
  }

  static Part Read(const Variant& part, const std::vector<std::string>& names) {
    Part out;
    EXPECT_TRUE(part.IsArray());
    // EXPECT_TRUE does not stop the method, so this return keeps the code below from indexing
    // something that is not an array.
    if (!part.IsArray()) return out;
    out.flag = U8(plat::VarToStr(part[0]));
    const int high = plat::VarArrayHighBound(part, 1);
    EXPECT_TRUE(part[high].IsEmpty()) << "the element after the fields stays unassigned";
    // Element 0 is the flag and the last one is unassigned, so the fields lie strictly between. An
    // entry holds name, label, visibility and export mark: BA001, 代號, true, Y becomes "代號:shown:Y"
    // under the key BA001.
    for (int i = 1; i < high; ++i) {
      const Variant& e = part[i];
      const std::string name = U8(plat::VarToStr(e[0]));
      for (const std::string& n : names)
        if (n == name)
          out.fields[name] =
              U8(plat::VarToStr(e[1])) + ":" + (e[2].ToBool() ? "shown" : "hidden") + ":" + U8(plat::VarToStr(e[3]));
    }
    return out;
  }

  Variant List(bool bodyCall = false) {
    Variant list;
    // Element 0 of the result is the header part and element 1 the body part, which stays
    // unassigned when the body is not shown.
    form->DoLoadExcelSetting(bodyCall, list);
    EXPECT_EQ(plat::VarArrayLowBound(list, 1), 0);
    EXPECT_EQ(plat::VarArrayHighBound(list, 1), 1);
    return list;
  }

  TfrmExcelTestWindow* form = nullptr;
  ClientDataSet* body = nullptr;
};

using Fields = std::map<std::string, std::string>;

TEST_F(BaseExcelListTest, WithoutAStoredChoiceEveryFieldIsExportedWithItsGridVisibility) {
  Open();
  Body();
  const Variant list = List();
  const Part main = Read(list[0], {"BA001", "BA002", "BA003"});
  EXPECT_EQ(main.flag, "0");
  EXPECT_EQ(main.fields, (Fields{{"BA001", "代號:shown:Y"}, {"BA002", "名稱:hidden:Y"}, {"BA003", "類別:shown:Y"}}));
  // The flag and the trailing unassigned element surround the n fields, which makes n + 2 elements
  // and a high bound of n + 1. The body's three fields therefore give 4 below.
  EXPECT_EQ(plat::VarArrayHighBound(list[0], 1), form->MainDataSet()->FieldCount() + 1);
  const Part lines = Read(list[1], {"TD001", "TD002", "qryLines"});
  EXPECT_EQ(lines.flag, "1");
  EXPECT_EQ(lines.fields,
            (Fields{{"TD001", "TD001:shown:Y"}, {"TD002", "TD002:hidden:Y"}, {"qryLines", "qryLines:shown:Y"}}));
  EXPECT_EQ(plat::VarArrayHighBound(list[1], 1), 4);
}

// In a stored text, "[dataset]flag" opens a section and the lines after it name the fields not to
// export. "[cdsBody1]3" followed by TD002 gives the body flag 3 and TD002 the mark N, while TD001
// keeps Y. An unknown section such as [cdsNone] changes nothing: BA001 after it still counts for
// cdsMain, and the unknown name NOFIELD is ignored.
TEST_F(BaseExcelListTest, TheStoredChoiceMarksItsFieldsAndCarriesItsFlagWhereTheListAllowsOne) {
  struct Case {
    const char* name;
    const char16_t* personal;  // TB007 of the user's row; nullptr for no row
    const char16_t* company;
    const char16_t* headerDetail;  // a header nested column with a detail
    // Handed to DoLoadExcelSetting. With qryBody as the header's nested column, it decides between
    // flag 0 (body call) and flag 2 (header call).
    bool bodyCall;
    bool bodyShown;
    bool headerHidden;
    std::string mainFlag;
    Fields main;
    std::string bodyFlag;  // "" for no body part
    Fields lines;
  } cases[] = {
      {"a header without detail keeps its flag",
       u"[cdsMain]2\r\nBA003\r\n[cdsBody1]3\r\nTD002",
       nullptr,
       nullptr,
       false,
       true,
       false,
       "0",
       {{"BA001", "代號:shown:Y"}, {"BA003", "類別:shown:N"}},
       "3",
       {{"TD001", "TD001:shown:Y"}, {"TD002", "TD002:hidden:N"}}},
      {"a header with a detail takes the stored flag",
       u"[cdsMain]2\r\nBA003",
       nullptr,
       u"qryHead",
       false,
       true,
       false,
       "2",
       {{"BA001", "代號:shown:Y"}, {"BA003", "類別:shown:N"}},
       "1",
       {{"TD002", "TD002:hidden:Y"}}},
      {"the body's own nested column does not count on a body call",
       u"[cdsMain]2",
       nullptr,
       u"qryBody",
       true,
       true,
       false,
       "0",
       {{"BA001", "代號:shown:Y"}},
       "1",
       {}},
      {"the same column on a header call",
       u"[cdsMain]2",
       nullptr,
       u"qryBody",
       false,
       true,
       false,
       "2",
       {{"BA001", "代號:shown:Y"}},
       "1",
       {}},
      {"a hidden header stays N",
       u"[cdsMain]2\r\nBA001",
       nullptr,
       u"qryHead",
       false,
       true,
       true,
       "N",
       {{"BA001", "代號:hidden:N"}},
       "1",
       {}},
      {"a hidden body page: no body part, its lines ignored",
       u"[cdsBody1]3\r\nTD002\r\nBA001",
       nullptr,
       nullptr,
       false,
       false,
       false,
       "0",
       {{"BA001", "代號:shown:Y"}},
       "",
       {}},
      {"the user's empty choice wins over the company's",
       u"",
       u"[cdsMain]2\r\nBA001",
       nullptr,
       false,
       true,
       false,
       "0",
       {{"BA001", "代號:shown:Y"}},
       "1",
       {}},
      {"the company's choice without a row of the user",
       nullptr,
       u"[cdsMain]2\r\nBA001",
       nullptr,
       false,
       true,
       false,
       "0",
       {{"BA001", "代號:shown:N"}},
       "1",
       {}},
      {"a section of no dataset leaves the current one",
       u"[cdsMain]2\r\n[cdsNone]5\r\nBA001\r\nNOFIELD",
       nullptr,
       nullptr,
       false,
       true,
       false,
       "0",
       {{"BA001", "代號:shown:N"}},
       "1",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows of the previous case must go, or an earlier personal row would override a case that
    // stores only the company's.
    db->Execute(u"DELETE FROM ADMTB");
    Store(c.personal, c.company);
    // Open overwrites the pointer, so the previous case's form is freed first.
    if (form) form->Free();
    Open();
    Body();
    if (c.headerDetail) HeaderDetail(c.headerDetail);
    // With the page hidden, names in the [cdsBody1] section are dropped. BA001 listed there does
    // not mark the header's own BA001, which stays Y.
    if (!c.bodyShown) Control(u"pgBody")->SetVisible(false);
    if (c.headerHidden) {
      // Both the dataset fields and the grid column of BA001 are hidden; the expected header flag
      // is then N although the stored text says 2.
      for (int i = 0; i < form->MainDataSet()->FieldCount(); ++i) form->MainDataSet()->Fields(i)->SetVisible(false);
      dynamic_cast<plat::dbui::TableView*>(form->FindComponent(u"gdHeadDBTableView1"))
          ->GetColumnByFieldName(u"BA001")
          ->SetVisible(false);
    }
    const Variant list = List(c.bodyCall);
    std::vector<std::string> names;
    // Only the fields a case expects are read back, so others in the list are not compared.
    for (const auto& [name, text] : c.main) names.push_back(name);
    const Part main = Read(list[0], names);
    EXPECT_EQ(main.flag, c.mainFlag);
    EXPECT_EQ(main.fields, c.main);
    // Read would fail on a part that is not an array, so a case without a body part ends here.
    if (c.bodyFlag.empty()) {
      EXPECT_TRUE(list[1].IsEmpty());
      continue;
    }
    names.clear();
    // A case with no expected lines leaves names empty, so only the body flag is checked.
    for (const auto& [name, text] : c.lines) names.push_back(name);
    const Part lines = Read(list[1], names);
    EXPECT_EQ(lines.flag, c.bodyFlag);
    EXPECT_EQ(lines.fields, c.lines);
  }
}

// Records are needed in each shown case. The first grid counts only together with its sheet,
// whereas the second sheet is enough by itself.
TEST_F(BaseExcelListTest, TheBodyShowsOnlyWithRecordsAndAGridOrSheetInView) {
  struct Case {
    const char* name;
    bool rows;
    bool grid1, sheet1, sheet2;
    bool shown;
  } cases[] = {
      {"the first grid on its sheet", true, true, true, false, true},
      {"the first grid without its sheet", true, true, false, false, false},
      {"the second sheet alone", true, false, false, true, true},
      {"no records", false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts on a new form, since Body adds a dataset named cdsBody1 to the form's data
    // module.
    if (form) form->Free();
    Open();
    Body(c.rows);
    Control(u"gdBody1")->SetVisible(c.grid1);
    Control(u"tbsBody1")->SetVisible(c.sheet1);
    Control(u"tbsBody2")->SetVisible(c.sheet2);
    // An unused second sheet gets zero width as well as being hidden, so it has no area in view.
    Control(u"tbsBody2")->SetWidth(c.sheet2 ? 300 : 0);
    Control(u"tbsBody2")->SetHeight(200);
    // The body part is an array when the body is shown and is otherwise not one, so its type alone
    // answers the question.
    EXPECT_EQ(List()[1].IsArray(), c.shown);
  }
}

}  // namespace
