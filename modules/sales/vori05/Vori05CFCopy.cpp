// A quotation copied into a new one, with its lines and their quantity
// breaks, and the quotation printed directly.
#include "modules/sales/vori05/Vori05CF.h"

void TfrmVori05::DoCopyDocument() { TfrmDouble::DoCopyDocument(); }
bool TfrmVori05::ShowCopyDialog(plat::Component* AOwner, plat::data::DataSet* xDataSet, bool xAllowEmpty,
                                Variant& xExtraCubic, Variant& xBodyRecords, Variant& xMainRecord,
                                plat::WideView xKeyFields, plat::data::DataSource* xDataSource) {
  return TfrmDouble::ShowCopyDialog(AOwner, xDataSet, xAllowEmpty, xExtraCubic, xBodyRecords, xMainRecord, xKeyFields,
                                    xDataSource);
}
void TfrmVori05::BeforeCopyDocument(Variant&, Variant&) {}
void TfrmVori05::MainDataToCopy(plat::data::Field* xField, Variant& xValue) {
  TfrmDouble::MainDataToCopy(xField, xValue);
}
void TfrmVori05::Body1DataToCopy(plat::data::Field* xField, Variant& xValue) {
  TfrmDouble::Body1DataToCopy(xField, xValue);
}
Variant TfrmVori05::GetBodyBodytSourceRecords() { return TfrmDouble::GetBodyBodytSourceRecords(); }
void TfrmVori05::DoPutBodyBodyData(const Variant& xRecords) { TfrmDouble::DoPutBodyBodyData(xRecords); }
bool TfrmVori05::DirectPrint(Variant& xInit, Variant& xPrtCond) { return TfrmDouble::DirectPrint(xInit, xPrtCond); }
