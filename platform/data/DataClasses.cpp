#include "platform/data/DataClasses.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

namespace plat::data {

void RegisterDataClasses() {
  static const bool done = [] {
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
    return true;
  }();
  (void)done;
}

}  // namespace plat::data
