/*
 * Defines the class information that names TdmDouble as TdmTmpl01's parent; no behaviour is added.
 */
#include "modules/template/Tmpl01CD.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TdmTmpl01, TdmDouble);
