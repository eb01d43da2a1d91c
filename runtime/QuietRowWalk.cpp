#include "runtime/QuietRowWalk.h"

#include <exception>

#include "platform/data/DataSet.h"

TQuietRowWalk::TQuietRowWalk(plat::data::DataSet* ADataSet, plat::data::DataSource* ADataSource)
    : FDataSet(ADataSet), FDataSource(ADataSource) {
  FDataSet->DisableControls();
  SuspendDataSourceEvents(FDataSource, FEvents);
  FPosition = FDataSet->GetBookmark();
}

TQuietRowWalk::~TQuietRowWalk() {
  try {
    if (FDataSet->BookmarkValid(FPosition)) FDataSet->GotoBookmark(FPosition);
  } catch (const std::exception&) {
    // The row could not be reached again: the cursor stays where it is.
  }
  ResumeDataSourceEvents(FDataSource, FEvents);
  FDataSet->EnableControls();
}
