/*
 * Registers TdmTstm01's class info, with TdmSingle's as parent, once on first use.
 */
#include "tests/host/demomodule/Tstm01CD.h"

#include "platform/ui/ClassBuilder.h"

const plat::ui::ClassInfo& TdmTstm01::StaticClass() {
  static const plat::ui::ClassInfo& info =
      plat::ui::ClassBuilder<TdmTstm01>(u"TdmTstm01", TdmSingle::StaticClass()).Register();
  return info;
}
