// The dataset layer's component classes (TClientDataSet, TDataSource, the
// field classes ...), so that window resources and the designer can create
// them by class name.
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/object/ClassInfo.h"

namespace plat::data {

namespace {

void RegisterDataClasses() {
  DataSet::StaticClass();
  ClientDataSet::StaticClass();
  DataSource::StaticClass();
  CustomRemoteServer::StaticClass();
  LocalConnection::StaticClass();
  Field::StaticClass();
  StringField::StaticClass();
  WideStringField::StaticClass();
  NumericField::StaticClass();
  IntegerField::StaticClass();
  SmallintField::StaticClass();
  WordField::StaticClass();
  ByteField::StaticClass();
  LargeintField::StaticClass();
  FloatField::StaticClass();
  CurrencyField::StaticClass();
  BCDField::StaticClass();
  DateTimeField::StaticClass();
  DateField::StaticClass();
  TimeField::StaticClass();
  BooleanField::StaticClass();
  BlobField::StaticClass();
  MemoField::StaticClass();
  WideMemoField::StaticClass();
  ObjectField::StaticClass();
  DataSetField::StaticClass();
}

}  // namespace

PLAT_LIBRARY_CLASS_UNIT(platform_data, &RegisterDataClasses);

}  // namespace plat::data
