#include "modules/demo/Tstm01CD.h"

#include "platform/object/ClassBuilder.h"

const plat::ClassInfo& TdmTstm01::StaticClass() {
  static const plat::ClassInfo& info = plat::ClassBuilder<TdmTstm01>(u"TdmTstm01", TdmSingle::StaticClass()).Register();
  return info;
}
