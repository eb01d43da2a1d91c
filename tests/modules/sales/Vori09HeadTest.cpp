// The sales return's header rules as a person meets them in the window:
// what a document type, a number, a date, a customer, the staff and codes,
// the currency and rate, the invoice kind and number, the tax type and rate
// and the attribution period bring into the return and when they are
// refused, with the coded message shown; against the SQLite application
// server with the module's seed.
#include <string>
#include <vector>

#include "framework/double/DoubleCF.h"
#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::data::Field;
using plat::ui::ModalStep;
using returntest::Names;

class Vori09HeadTest : public returntest::Vori09Test {
 protected:
  // A header edit typed and left with Tab, as a person does: its outcome
  // ("" when the value went in, "refused" when a rule refused it) followed by
  // the coded messages shown meanwhile.
  std::string Enter(plat::WideView edit, plat::WideView text) {
    const std::size_t seen = driver.Dialogs().size();
    TypeOnPage(edit, text);
    std::string outcome;
    try {
      const std::string done = plat::U8(plat::ui::PerformModalStep(*form, plat::ui::ParseModalStep(u"key Tab")));
      if (done.rfind("refused", 0) == 0) outcome = "refused";
    } catch (const plat::AbortError&) {
      outcome = "refused";
    }
    // A refused entry keeps the focus on its edit.
    if (form->ActiveControl() == form->FindComponent(edit)) outcome = "refused";
    return outcome + Since(seen);
  }
  // An item of a combo picked by its value.
  std::string Choose(plat::WideView combo, plat::WideView value) {
    const std::size_t seen = driver.Dialogs().size();
    auto* box = dynamic_cast<plat::dbui::DBImageComboBox*>(form->FindComponent(combo));
    if (!box) return "no combo";
    const int index = box->Properties().IndexOfValue(Variant(plat::WideString(value)));
    if (index < 0) return "no item " + plat::U8(value);
    std::string outcome;
    try {
      const std::string done = plat::U8(plat::ui::PerformModalStep(*form, ModalStep::Select(combo, index)));
      if (done.rfind("refused", 0) == 0) outcome = "refused";
    } catch (const plat::AbortError&) {
      outcome = "refused";
    }
    return outcome + Since(seen);
  }
  std::string Since(std::size_t seen) const {
    std::string out;
    for (std::size_t i = seen; i < driver.Dialogs().size(); ++i) out += " " + plat::U8(driver.Dialogs()[i].request.code);
    return out;
  }
  Field* HeadField(const char16_t* name) const { return dm->cdsMain->FieldByName(name); }
  double Number(const char16_t* name) const { return HeadField(name)->AsFloat(); }
  // A new return of the type, typed into the header.
  void NewReturn(plat::WideView type = u"2401", plat::WideView date = u"2024/03/20") {
    AddReturn();
    ASSERT_EQ(Enter(u"edTI001", type), "");
    ASSERT_EQ(Enter(u"edTI034", date), "");
  }
};

// ---- Document type and number ------------------------------------------------------------

TEST_F(Vori09HeadTest, TheDocumentTypeNumbersTheReturnAndSettlesWhatItControls) {
  Start(u"TI001 = N'none'");
  struct Case {
    const char16_t* type;
    std::string outcome;
    std::string number, name, kind;
    bool instantConfirm, lots, flowEditable;
  };
  const Case cases[] = {
      {u"2401", "", "0001", "銷貨退回", "24", false, false, false},
      // Numbered by hand: confirmed and printed right after the save, its
      // lots numbered automatically.
      {u"2402", "", "", "手動編號銷退", "24", true, true, false},
      // A multi-party-trade return goes on to its flow code.
      {u"2901", "", "0001", "多角貿易銷退", "29", false, false, true},
      // An order's type is none of a return's.
      {u"2201", "refused E100007", "", "", "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.type));
    AddReturn();
    EXPECT_EQ(Enter(u"edTI001", c.type), c.outcome);
    if (c.outcome.empty()) {
      EXPECT_EQ(Head(u"TI002"), c.number);
      EXPECT_EQ(Shown(u"edTI002"), c.number);
      EXPECT_EQ(Head(u"TI001C1"), c.name);
      EXPECT_EQ(Head(u"TI001C2"), c.kind);
      EXPECT_EQ(dm->IsSeq(), !c.number.empty());
      EXPECT_EQ(form->CfmMode() == wmInstant, c.instantConfirm);
      EXPECT_EQ(form->PrtMode() == pmInstant, c.instantConfirm);
      EXPECT_EQ(dm->FMQ094, c.lots);
      EXPECT_EQ(Head(u"MQ095C"), c.lots ? "3" : "");
      EXPECT_EQ(!HeadField(u"TI042")->ReadOnly(), c.flowEditable);
      // No sign-off flow is set up for the return's types.
      EXPECT_EQ(Head(u"TI041"), "N");
    }
    Do(ModalStep::Click(u"btnCancel"));
  }
}
}  // namespace
