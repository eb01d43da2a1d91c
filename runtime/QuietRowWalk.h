#pragma once
#include "platform/data/DataTypes.h"
#include "runtime/LibVCLs.h"

// A pass over a dataset's rows that nobody sees: its controls and the
// twelve events of its data source are off for the scope, and the cursor
// goes back to the row it stood on when the pass ends (a row that vanished
// is given up), however the pass ends.
class TQuietRowWalk {
 public:
  TQuietRowWalk(plat::data::DataSet* ADataSet, plat::data::DataSource* ADataSource);
  ~TQuietRowWalk();
  TQuietRowWalk(const TQuietRowWalk&) = delete;
  TQuietRowWalk& operator=(const TQuietRowWalk&) = delete;

 private:
  plat::data::DataSet* FDataSet;
  plat::data::DataSource* FDataSource;
  TDataSourceEvents FEvents;
  plat::data::Bookmark FPosition;
};
