// The import prepayment's commands as a person reaches them: which are
// open for which document, the inquiries started through the shell with
// their conditions, and the correction of a confirmed D/A prepayment's
// expected payment date written straight to the server, refused once a
// payables voucher pays the prepayment.
#include <string>
#include <vector>

#include "platform/ui/Bars.h"
#include "tests/modules/import/Lemi02Support.h"

namespace importtest {
namespace {

class Lemi02CommandsTest : public Lemi02Test {
 protected:
  std::string Open(const char16_t* command) const {
    auto* item = dynamic_cast<plat::ui::BarItem*>(form->FindComponent(command));
    return !item ? "missing" : item->Enabled() ? "on" : "off";
  }
};

// Seeded: PD01 and PD02 confirmed D/A prepayments, PD02 paid by voucher
// 7101-V0001-0001.
TEST_F(Lemi02CommandsTest, ThePaymentDateIsCorrectedOnlyOnAConfirmedDPOrDADocumentNoVoucherPays) {
  StartPrepayments(u"TA002 IN (N'PD01', N'PD02')");
  StepTo(u"TA002", u"PD02");
  EXPECT_EQ(Open(u"btnModiIPSTA"), "on");
  EXPECT_EQ(Open(u"btnIPSTO"), "on");
  const std::size_t from = driver.Dialogs().size();
  RunCommand(u"btnModiIPSTA");
  EXPECT_EQ(MessageTexts(from),
            (std::vector<std::string>{"E100045 已有應付憑單參考此單據，不可修改！7101-V0001-0001"}));

  StepTo(u"TA002", u"PD01");
  driver.ScriptModal(u"frmLemi02DF", {ModalStep::Type(u"edTA053", u"2024/03/10"), ModalStep::Type(u"edTA054", u"30"),
                                      ModalStep::Focus(u"edTA052"), ModalStep::Click(u"btnOK")});
  RunCommand(u"btnModiIPSTA");
  EXPECT_EQ(StoredRows("SELECT TA053, TA054, TA055 FROM IPSTA WHERE TA002 = 'PD01'"), (Names{"20240310|30|20240409"}));
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_TRUE(dm->cdsMain->ReadOnly());

  // Cancel gives up what was typed.
  driver.ScriptModal(u"frmLemi02DF", {ModalStep::Type(u"edTA054", u"60"), ModalStep::Click(u"btnCancel")});
  RunCommand(u"btnModiIPSTA");
  EXPECT_EQ(StoredRows("SELECT TA055 FROM IPSTA WHERE TA002 = 'PD01'"), (Names{"20240409"}));
  EXPECT_EQ(Head(u"TA055"), "20240409");

  // A new document is neither confirmed nor of a category with a payment
  // date to correct.
  AddDocument();
  EXPECT_EQ(Open(u"btnModiIPSTA"), "off");
  EXPECT_EQ(Open(u"btnIPSTO"), "off");
}

TEST_F(Lemi02CommandsTest, TheInquiriesStartTheirProgramsOnTheDocumentsCodes) {
  // Codes with a quote, which goes doubled into the condition's literal.
  StoreRow(u"IPSTA", {{u"TA001", plat::Variant(u"A112")},
                      {u"TA002", plat::Variant(u"PQ'1")},
                      {u"TA005", plat::Variant(u"LS'01")},
                      {u"TA046", plat::Variant(u"7101")},
                      {u"TA047", plat::Variant(u"V0001")},
                      {u"TA038", plat::Variant(u"N")}});
  StoreRow(u"IPSTB", {{u"TB001", plat::Variant(u"A112")},
                      {u"TB002", plat::Variant(u"PQ'1")},
                      {u"TB003", plat::Variant(u"0001")},
                      {u"TB004", plat::Variant(u"3301")},
                      {u"TB005", plat::Variant(u"P0001")},
                      {u"TB006", plat::Variant(u"0002")}});
  StartPrepayments(u"TA002 = N'PQ''1'");
  struct Case {
    const char16_t* command;
    std::string started;
  };
  const Case cases[] = {
      {u"btnROQI01", "ROQI01 |  PURMA.MA001 ='LS''01' | [0,4,-]"},
      {u"btnZEBI02", "ZEBI02 |  ACPTA.TA001 ='7101' and ACPTA.TA002 ='V0001' | [0,4,-]"},
      {u"btnROQI07", "ROQI07 |  PURTC.TC001 ='3301' and PURTC.TC002 ='P0001' | [0,4,-]"},
  };
  for (const Case& c : cases) {
    RunCommand(c.command);
    EXPECT_EQ(Started(), c.started) << plat::U8(c.command);
  }
}

}  // namespace
}  // namespace importtest

namespace importtest {
namespace {

// The payment date is corrected only on a confirmed D/P or D/A document
// not yet settled; the loan data only of a confirmed one.
TEST_F(Lemi02CommandsTest, ThePaymentDateCommandIsOpenOnlyForAConfirmedUnsettledDPOrDA) {
  struct Case {
    const char16_t* number;
    const char16_t* category;
    const char16_t* confirmed;
    const char16_t* settled;
    std::string paymentDate;
    std::string loans;
  };
  const Case cases[] = {
      {u"PS01", u"1", u"Y", u"N", "off", "on"}, {u"PS02", u"4", u"Y", u"N", "off", "on"},
      {u"PS03", u"5", u"Y", u"N", "off", "on"}, {u"PS04", u"2", u"N", u"N", "off", "off"},
      {u"PS05", u"3", u"Y", u"Y", "off", "on"}, {u"PS06", u"2", u"Y", u"N", "on", "on"},
  };
  for (const Case& c : cases)
    StoreRow(u"IPSTA", {{u"TA001", plat::Variant(u"A112")},
                        {u"TA002", plat::Variant(c.number)},
                        {u"TA003", plat::Variant(c.category)},
                        {u"TA038", plat::Variant(c.confirmed)},
                        {u"TA049", plat::Variant(c.settled)}});
  StartPrepayments(u"TA002 LIKE N'PS%'");
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.number));
    StepTo(u"TA002", c.number);
    EXPECT_EQ(Open(u"btnModiIPSTA"), c.paymentDate);
    EXPECT_EQ(Open(u"btnIPSTO"), c.loans);
  }
}

}  // namespace
}  // namespace importtest
