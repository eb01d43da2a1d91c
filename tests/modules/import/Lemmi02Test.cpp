// The import prepayment's variant as the host starts it from lemmi02c: its
// window and data module, and the instrument number asked for every
// category but T/T.
#include "modules/import/lemi02/LemMi02CD.h"
#include "modules/import/lemi02/LemMi02CF.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Bars.h"
#include "tests/modules/import/Lemi02Support.h"

namespace importtest {
namespace {

using Lemmi02Test = Lemi02TestOf<TfrmLemMi02, TdmLemMi02>;

TEST_F(Lemmi02Test, TheInstrumentNumberIsRequiredForEveryCategoryButTT) {
  StartPrepayments();
  AddDocument();
  auto listed = [this] {
    const WideString& list = form->FRequiredFields;
    std::size_t n = 0;
    for (std::size_t at = list.find(u"TA004"); at != WideString::npos; at = list.find(u"TA004", at + 1)) ++n;
    return n;
  };
  struct Case {
    const char16_t* category;
    std::size_t listed;
    plat::ui::Color colour;
  };
  // The required colour RGB(255, 255, 175), or the window's.
  constexpr plat::ui::Color kRequired = 0xAFFFFF;
  for (const Case& c : {Case{u"4", 0, plat::ui::clWindow}, Case{u"1", 1, kRequired}, Case{u"4", 0, plat::ui::clWindow},
                        Case{u"2", 1, kRequired}, Case{u"3", 1, kRequired}, Case{u"4", 0, plat::ui::clWindow}}) {
    SCOPED_TRACE(plat::U8(c.category));
    ChooseOnPage(u"cboTA003", c.category);
    EXPECT_EQ(listed(), c.listed);
    EXPECT_EQ(form->edTA004->GetColor(), c.colour);
  }
  // A document of another category is not saved without its number.
  ChooseOnPage(u"cboTA003", u"2");
  TypeOnPage(u"edTA001", u"A112");
  TypeOnPage(u"edTA002", u"PV01");
  TypeOnPage(u"edTA005", u"LS01");
  TypeOnPage(u"edTA006", u"BK01");
  TypeOnPage(u"edTA036", u"01");
  TypeOnPage(u"edTA016", u"USD");
  const std::string saved = Save();
  EXPECT_NE(saved.find("E000003"), std::string::npos) << saved;
}

// A confirmed T/T prepayment's number is corrected alone: the document's
// self-financing ratio and its amounts stay as they were confirmed, since
// the category is not written again.
TEST_F(Lemmi02Test, TheTTNumberOfAConfirmedTTDocumentIsCorrectedAlone) {
  auto store = [this](const char16_t* number, const char16_t* category, const char16_t* confirmed) {
    StoreRow(u"IPSTA", {{u"TA001", plat::Variant(u"A112")},
                        {u"TA002", plat::Variant(number)},
                        {u"TA003", plat::Variant(category)},
                        {u"TA004", plat::Variant(u"TT-OLD")},
                        {u"TA005", plat::Variant(u"LS01")},
                        {u"TA008", plat::Variant(u"20240320")},
                        {u"TA016", plat::Variant(u"USD")},
                        {u"TA017", plat::Variant(30.0)},
                        {u"TA018", plat::Variant(1000.0)},
                        {u"TA021", plat::Variant(0.2)},
                        {u"TA022", plat::Variant(200.0)},
                        {u"TA023", plat::Variant(6000.0)},
                        {u"TA036", plat::Variant(u"01")},
                        {u"TA038", plat::Variant(confirmed)}});
  };
  store(u"PT01", u"4", u"Y");
  store(u"PT02", u"4", u"N");
  store(u"PT03", u"1", u"Y");
  StartPrepayments(u"TA002 IN (N'PT01', N'PT02', N'PT03')");
  auto open = [this] { return form->btn1->Enabled(); };
  StepTo(u"TA002", u"PT02");
  EXPECT_FALSE(open());
  StepTo(u"TA002", u"PT03");
  EXPECT_FALSE(open());
  StepTo(u"TA002", u"PT01");
  ASSERT_TRUE(open());

  driver.ScriptModal(u"frmLemMi02HF_1", {ModalStep::Type(u"edTA004", u"TT-NEW"), ModalStep::Click(u"btnOK")});
  RunCommand(u"btn1");
  EXPECT_EQ(StoredRows("SELECT TA003, TA004, printf('%g|%g|%g', TA021, TA022, TA023), TA038 FROM IPSTA "
                       "WHERE TA002 = 'PT01'"),
            (Names{"4|TT-NEW|0.2|200|6000|Y"}));
  EXPECT_TRUE(dm->cdsMain->ReadOnly());

  driver.ScriptModal(u"frmLemMi02HF_1", {ModalStep::Type(u"edTA004", u"TT-GONE"), ModalStep::Click(u"btnCancel")});
  RunCommand(u"btn1");
  EXPECT_EQ(StoredRows("SELECT TA004 FROM IPSTA WHERE TA002 = 'PT01'"), (Names{"TT-NEW"}));
  EXPECT_EQ(Head(u"TA004"), "TT-NEW");
}

}  // namespace
}  // namespace importtest
