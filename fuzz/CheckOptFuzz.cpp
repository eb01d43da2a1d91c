// Condition lists that a module or a setting hands to the difference
// spreading: every item of the list (";", then "+") is parsed as one
// condition. A condition either gives an option of four parts that say what
// its text says, or none: for a blank text or an unknown operator without an
// error, for a type or value that does not convert with one.
#include <cstdint>

#include "framework/kernel/LibDouble.h"
#include "fuzz/FuzzSupport.h"
#include "runtime/TextUtils.h"

using plat::Variant;
using plat::WideString;

namespace {

bool KnownOperator(const WideString& op) { return op == u"=" || op == u"<>" || op == u">" || op == u"<"; }

void CheckOne(const WideString& text) {
  Variant option;
  const WideString error = ParseCheckOpt(text, option);
  const WideString op = plat::Trim(GetToken(text, u",", 2));
  if (option.IsEmpty()) {
    if (!error.empty())
      fuzz::Require(KnownOperator(op), "a conversion was tried behind an unknown operator");
    else
      fuzz::Require(plat::Trim(text).empty() || !KnownOperator(op), "a usable condition gave no option");
    return;
  }
  fuzz::Require(error.empty(), "a condition gave an option and an error");
  fuzz::Require(plat::VarArrayLowBound(option, 1) == 0 && plat::VarArrayHighBound(option, 1) == 3,
                "an option is not an array of four");
  fuzz::Require(option[0].Type() == plat::VarType::String && option[0].ToString() == GetToken(text, u",", 1),
                "an option's field is not the text's first part");
  fuzz::Require(option[1].Type() == plat::VarType::Byte && option[1].ToInt() >= 0 && option[1].ToInt() <= 3,
                "an option's operator is no code");
  fuzz::Require(KnownOperator(op), "an unknown operator gave an option");
  const int type = option[2].ToInt();
  fuzz::Require(type == plat::StrToInt(GetToken(text, u",", 3)), "an option's type is not the text's third part");
  if (type == 1) {
    const WideString value = option[3].ToString();
    fuzz::Require(option[3].Type() == plat::VarType::String && value == plat::TrimRight(GetToken(text, u",", 4)),
                  "a text value is not the fourth part without its trailing blanks");
  } else {
    fuzz::Require(option[3].Type() == plat::VarType::Double, "a numeric value is no number");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  WideString list = plat::W(in.Rest());
  CheckOne(list);
  while (!list.empty()) {
    const WideString item = CutToken(list, u";");
    const int count = GetTokenCount(item, u"+");
    for (int i = 1; i <= count; ++i) CheckOne(GetToken(item, u"+", i));
  }
  return 0;
}
