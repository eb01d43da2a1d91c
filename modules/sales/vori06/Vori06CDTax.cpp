// The tax and totals of the sales order.
#include "modules/sales/vori06/Vori06CD.h"

void TdmVori06::onBodySumTotal() { TdmDouble::onBodySumTotal(); }

bool TdmVori06::UpdateBodyMoneyField() { return true; }

double TdmVori06::SumItems(plat::data::ClientDataSet*, plat::data::Field*, plat::WideView, plat::data::Field*) {
  return 0;
}
