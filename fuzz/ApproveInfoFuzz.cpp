// The approve information the sign-off server answers for a document. Any
// text is read to an end: either a refusal (no rows) or rows of eleven texts
// followed by one empty element. The first byte chooses what the rest is:
// the text itself, or the values of a well-formed answer, which must come
// back as its rows in order.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/double/DoubleCF.h"
#include "fuzz/FuzzSupport.h"

using plat::Variant;
using plat::WideString;

namespace {

constexpr const char* kRecordElements[] = {"FlowRole",        "RecTime",           "ApproveTime",
                                           "ApproveRet",      "RecPersonId",       "RecPersonName",
                                           "ApprovePersonId", "ApprovePersonName", "Comment"};

// A value that cannot end its element early.
WideString Value(fuzz::Input& in) {
  WideString v = plat::W(in.Counted());
  std::erase(v, u'<');
  return v;
}

WideString Element(const char* name, const WideString& value) {
  return u"<" + plat::W(name) + u">" + value + u"</" + plat::W(name) + u">";
}

void CheckShape(const Variant& rows) {
  fuzz::Require(rows.IsArray() && plat::VarArrayDimCount(rows) == 1, "the rows are no list");
  const int low = plat::VarArrayLowBound(rows, 1);
  const int high = plat::VarArrayHighBound(rows, 1);
  fuzz::Require(high >= low && rows[high].IsEmpty(), "the rows do not end with one empty element");
  for (int i = low; i < high; ++i) {
    fuzz::Require(rows[i].IsArray() && plat::VarArrayHighBound(rows[i], 1) - plat::VarArrayLowBound(rows[i], 1) == 10,
                  "a row does not hold eleven values");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  Variant rows;
  WideString number, text;
  if (in.Pick(2) == 0) {
    const bool read = TfrmDouble::ReadApproveInfo(plat::W(in.Rest()), rows, number, text);
    fuzz::Require(read == (number == u"0"), "the answer does not follow the error number");
    if (read)
      CheckShape(rows);
    else
      fuzz::Require(rows.IsEmpty(), "a refusal gives rows");
    return 0;
  }

  std::vector<std::vector<WideString>> expected;
  WideString passes;
  for (unsigned p = 0, passCount = in.Pick(4); p < passCount; ++p) {
    const WideString passNo = Value(in);
    const WideString branchNo = Value(in);
    const unsigned records = in.Pick(4);
    WideString branch = Element("BranchNo", branchNo);
    for (unsigned r = 0; r < std::max(records, 1u); ++r) {
      std::vector<WideString> row{passNo, branchNo};
      for (const char* name : kRecordElements) {
        // A branch without records still gives its pass a row of empty values.
        const WideString v = records == 0 ? WideString() : Value(in);
        if (records > 0) branch += Element(name, v);
        row.push_back(v);
      }
      expected.push_back(std::move(row));
    }
    passes += u"<PassNoInfo>" + Element("PassNo", passNo) +
              Element("BranchInfoList", Element("BranchInfo", branch) + Element("BranchInfo", Value(in))) +
              u"</PassNoInfo>";
  }
  const WideString answer =
      Element("RetVal", Element("ApproveInfo", Element("PassNoInfoList", passes)) +
                            Element("RetInfo", Element("ErrNum", u"0") + Element("ErrDis", Value(in))));
  fuzz::Require(TfrmDouble::ReadApproveInfo(answer, rows, number, text), "a well-formed answer was refused");
  CheckShape(rows);
  const int low = plat::VarArrayLowBound(rows, 1);
  fuzz::Require(plat::VarArrayHighBound(rows, 1) - low == static_cast<int>(expected.size()),
                "a well-formed answer lost or gained rows");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Variant& row = rows[low + static_cast<int>(i)];
    for (int j = 0; j < 11; ++j)
      fuzz::Require(plat::VarToStr(row[plat::VarArrayLowBound(row, 1) + j]) == expected[i][static_cast<std::size_t>(j)],
                    "a value came back changed");
  }
  return 0;
}
