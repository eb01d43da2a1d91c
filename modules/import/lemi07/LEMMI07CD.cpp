/*
 * Registers the variant's data module and hands both default steps to TdmLemi07.
 */
#include "modules/import/lemi07/LEMMI07CD.h"

#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TdmLEMMI07, TdmLemi07);

void TdmLEMMI07::DefaultData() { TdmLemi07::DefaultData(); }
void TdmLEMMI07::DefaultBodyData() { TdmLemi07::DefaultBodyData(); }
