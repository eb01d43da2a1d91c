// A new sales return filled from a sales delivery: the command's refusals
// through its ribbon button, and the copy itself on a return whose type,
// number, date and customer were typed into the window, saved through the
// window and read back from the database file (header COPTI, lines COPTJ,
// serial ranges COPTZ).
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalStep;
using returntest::Names;

// The seeded delivery 2301-20240320001 of C001: line 0001 3 PCS of A001 at
// 10 with the serials SN0001 to SN0003, line 0002 2 PCS of the lot-managed
// DL01 at 20 from the lot L2403.
constexpr char16_t kDeliveryNumber[] = u"20240320001";

class Vori09CopyTest : public returntest::Vori09Test {
 protected:
  // A new return of 2401 for C001 on 2024-03-20, typed as a person types
  // it, then filled from the delivery.
  void CopyIntoNewReturn(plat::WideView number = kDeliveryNumber) {
    TypeReturnHeader(u"2401", u"20240300001", u"2024/03/20", u"C001");
    form->CopyFromCOPTG(plat::VarArrayOf({Variant(u"2301"), Variant(plat::WideString(number))}));
  }
  // The return saved with the second save button, as a new one is.
  void SaveReturn() {
    Do(ModalStep::Click(u"btnSave2"));
    ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(MessageTexts());
    ASSERT_EQ(form->DataPhase(), dpBrowse);
  }
  // The lines of the return being entered, as the data module holds them,
  // each line's fields joined by "|".
  Names Lines(std::initializer_list<const char16_t*> fields) const {
    Names out;
    plat::data::ClientDataSet* body = dm->cdsBody1;
    const plat::data::Bookmark at = body->GetBookmark();
    for (body->First(); !body->Eof(); body->Next()) {
      std::string line;
      for (const char16_t* field : fields)
        line += (line.empty() ? "" : "|") + plat::U8(body->FieldByName(field)->AsString());
      out.push_back(line);
    }
    if (body->BookmarkValid(at)) body->GotoBookmark(at);
    return out;
  }
  Names HeadFields(std::initializer_list<const char16_t*> fields) const {
    Names out;
    for (const char16_t* field : fields) out.push_back(Head(field));
    return out;
  }
  // The stored rows of the return saved last, by its number.
  Names Stored(const std::string& table, const std::string& columns, const std::string& prefix,
               const std::string& order) {
    return StoredRows("SELECT " + columns + " FROM " + table + " WHERE " + prefix + "001 = '2401' AND " + prefix +
                      "002 = '" + Head(u"TI002") + "' ORDER BY " + order);
  }
  // The coded messages shown since the count given, with their texts.
  Names MessageTexts(std::size_t from = 0) const {
    Names out;
    const auto& shown = driver.Dialogs();
    for (std::size_t i = from; i < shown.size(); ++i)
      out.push_back(plat::U8(shown[i].request.code) + " " + plat::U8(plat::Trim(shown[i].request.text)));
    return out;
  }
};

// The main road: the serials taken over on the person's word, every header
// value and line the delivery gives, and what the save stores of them.
TEST_F(Vori09CopyTest, TheDeliveryFillsTheNewReturnAndIsSavedWithItsLinesAndSerials) {
  SetParameter("PSMMA009", "Y");
  Answer(u"C100044", plat::ui::mrOk);
  StartWithSystems(u"PSM");
  CopyIntoNewReturn();
  EXPECT_EQ(MessageTexts(), (Names{"C100044 是否一併複製銷貨單的產品序號？"}));
  EXPECT_EQ(form->FTG001, plat::WideString(u"2301"));
  EXPECT_EQ(form->FTG002, plat::WideString(kDeliveryNumber));
  EXPECT_TRUE(form->G_Valid3);
  EXPECT_TRUE(form->G_Valid11);
  EXPECT_EQ(HeadFields({u"TI004", u"TI005", u"TI006", u"TI007", u"TI008", u"TI009", u"TI012", u"TI013", u"TI014",
                        u"TI015", u"TI017", u"TI020", u"TI021", u"TI023", u"TI036", u"TI039", u"TI046", u"TI047",
                        u"TI049", u"TI055", u"TI056", u"TI057", u"TI081", u"TI088", u"TI106", u"TI122", u"TI125"}),
            (Names{"C001",
                   "D01",
                   "S001",
                   "01",
                   "NTD",
                   "1",
                   "2",
                   "2",
                   "",
                   "04595257",
                   "",
                   "三月退貨",
                   "台北示範客戶股份有限公司",
                   "備註一",
                   "0.05",
                   "P01",
                   "台北市信義路1號",
                   "三樓",
                   "陳先生",
                   "N",
                   "採購部",
                   "林小姐",
                   "1",
                   "-5",
                   "02-2345-6789",
                   "TW",
                   "信義區"}));
  EXPECT_TRUE(dm->cdsMain->FieldByName(u"TI014")->ReadOnly());
  EXPECT_EQ(Lines({u"TJ003", u"TJ004", u"TJ007", u"TJ011", u"TJ012", u"TJ031", u"TJ032", u"TJ014", u"TJ014C1", u"TJ096",
                   u"TJ057", u"TJ056", u"TJ041", u"TJ042", u"TJ069", u"MB178C"}),
            (Names{"0001|A001|3|10|30|30|2||N||||EF11223344|20240318|3|SN0003",
                   "0002|DL01|2|20|40|40|2|L2403|Y|20240831|20240601|20240301|EF11223344|20240318|0|"}));
  EXPECT_EQ(HeadFields({u"TI010", u"TI011"}), (Names{"70", "4"}));

  SaveReturn();
  EXPECT_EQ(
      Stored("COPTI", "TI004, TI008, TI010, TI011, TI013, TI015, TI021, TI036, TI046, TI088, TI122", "TI", "TI002"),
      Names{"C001|NTD|70.0|4.0|2|04595257|台北示範客戶股份有限公司|0.05|台北市信義路1號|-5.0|TW"});
  EXPECT_EQ(Stored("COPTJ", "TJ003, TJ004, TJ007, TJ012, TJ015, TJ016, TJ017, TJ041, TJ069", "TJ", "TJ003"),
            (Names{"0001|A001|3.0|30.0|2301|20240320001|0001|EF11223344|3.0",
                   "0002|DL01|2.0|40.0|2301|20240320001|0002|EF11223344|0.0"}));
  EXPECT_EQ(Stored("COPTZ", "TZ003, TZ004, TZ005, TZ006, TZ008, TZ009, TZ010, TZ011", "TZ", "TZ003, TZ004"),
            Names{"0001|SN0001|SN0003|3.0|SN|4|SN****|A001"});
}

}  // namespace
