/*
 * Adds the discount columns to the inherited window's display set-up. Both overrides run the base
 * step first and then, given a data module, set the mask of TI203 and number lists 5 and 6.
 */
#include "modules/import/lemi05/Lemmi05CF.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TfrmLemmi05, TfrmLemi05);

void TfrmLemmi05::SetDisplayStyle() {
  TfrmLemi05::SetDisplayStyle();
  if (TdmLemi05* m = dm())
    if (plat::data::Field* rate = m->cdsBody1->FindField(u"TI203")) rate->SetEditMask(m->PercentFieldEditMask());
}

void TfrmLemmi05::SetEnviroment() {
  TfrmLemi05::SetEnviroment();
  if (TdmLemi05* m = dm()) {
    // Assigned whole, so this replaces whatever list the base step left here.
    m->NumberFields[5] = u"CdsBody1:TI006C1,TI202";
    m->NumberFields[6] =
        u"cdsMain:TG019,TG021,TG023,TG035,TG040,TG050,TG052,TG061,TG062;"
        u"CdsBody1:TI017,TI018,TI028,TI039,TI041,TI043,TI051,TI052,TI200,TI201";
  }
}
