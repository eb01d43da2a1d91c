#pragma once
// TdmTmpl01: the data module of the template document TMPL01, the one a
// new header/body program is copied from. The header/body data module does
// the work: the body nested in the header, its keys and line numbers, the
// body clone, the save of header and body in one apply. The server settings
// name the tables and keys (TMPL01-seed.sql); the fields are declared in
// "TdmTmpl01.xml".
//
// A copy renames the class (TdmXxx), the files (XxxCD.h, XxxCD.cpp,
// TdmXxx.xml) and the resource's instance name (dmXxx), which the window's
// resource binds to. A program's own rules are overrides of TdmDouble
// (DefaultData, DefaultBodyData, BeforeBodyPost, onBodySumTotal: see
// modules/demo/Tstm02CD.h); the template has none.
#include "framework/double/DoubleCD.h"

class TdmTmpl01 : public TdmDouble {
 public:
  PLAT_DECLARE_CLASS(TdmTmpl01)
  explicit TdmTmpl01(plat::Component* AOwner) : TdmDouble(AOwner) {}
};
