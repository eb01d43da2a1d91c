// An order's lines as a whole through TdmVori06 in a started window,
// against the SQLite application server and the sales seed: what a person
// may edit on the line that becomes current (the tax kind, warehouse,
// promotion, shelf life and a CRM contract's quantity), the release of a
// deleted line's promotion group, and the link of a line to the customer's
// CRM contract; then a person deleting a promoted line with the key and
// taking a contract's gift, each saved and read back from the database file.
#include <functional>
#include <string>
#include <vector>

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace scrolltest {

using salestest::kPromotedLines;
using salestest::ModalStep;
using salestest::Names;

class ScrollLines : public salestest::PromotedLinesTest {
 protected:
  // A posted line whose source type, number and line are written as the
  // window's copy from a quotation writes them (the link's own rules quiet).
  void AddLinkedLine() {
    AddLine(u"A001", u"1");
    Link(u"Q1");
    dm->cdsBody1->Post();
  }
  // The current line's source line (TD019) given or taken off, its type
  // and number given.
  void Link(const char16_t* line) {
    dm->cdsBody1->Edit();
    TSwitchCleared master(form->G_Valid2);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD017"), u"QT01", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD018"), u"Q001", false);
    SetFieldByString(dm->cdsBody1->FieldByName(u"TD019"), line, false);
  }
  // The tax kind may be changed: the field and its combo box.
  bool TaxKindOpen() const {
    const bool field = !dm->cdsMain->FieldByName(u"TC016")->ReadOnly();
    EXPECT_EQ(form->cboTC016->Enabled(), field);
    return field;
  }
  // A scroll as a person's move to the line of the number makes it.
  void Scroll(const char16_t* number) {
    if (IsDataSetEditing(dm->cdsBody1)) dm->cdsBody1->Post();
    ASSERT_TRUE(dm->cdsBody1->Locate(u"TD003", Variant(number)));
  }
  double HeadNumber(const char16_t* name) const { return dm->cdsMain->FieldByName(name)->AsFloat(); }
};

// A line taken from another document fixes the tax kind while any such
// line is among the stored lines, however they came and went.
TEST_F(ScrollLines, ALineTakenFromAnotherDocumentFixesTheTaxKindWhileItIsThere) {
  struct Step {
    const char* what;
    std::function<void()> act;
    const char16_t* scrollTo;
    bool open;
  };
  const Step steps[] = {
      {"a plain line", [&] { AddLine(u"A001", u"1"); }, u"0001", true},
      {"a linked line appended", [&] { AddLinkedLine(); }, u"0001", false},
      {"a plain line appended after it", [&] { AddLine(u"A001", u"1"); }, u"0003", false},
      {"the linked line deleted",
       [&] {
         Scroll(u"0002");
         dm->cdsBody1->Delete();
       },
       u"0001", true},
      {"an earlier line linked by an edit",
       [&] {
         Scroll(u"0001");
         Link(u"Q1");
       },
       u"0003", false},
      {"and its link taken off again",
       [&] {
         Scroll(u"0001");
         Link(u"");
       },
       u"0003", true},
  };
  StartNewOrder();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    Scroll(step.scrollTo);
    EXPECT_EQ(TaxKindOpen(), step.open);
  }
}

}  // namespace scrolltest
