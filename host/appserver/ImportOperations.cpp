/*
 * Finds an import operation by name in a table and runs it on a SalesData made for that one call.
 * Both functions trim the name and ignore case alike, so they agree on which names match.
 */
#include "host/appserver/ImportOperations.h"

#include "host/appserver/SalesData.h"

namespace host {

namespace {

struct ImportOperation {
  const char16_t* name;
  Variant (*run)(SalesData&, const std::vector<Variant>&);
};

constexpr ImportOperation kImportOperations[] = {
    {u"LEMI05", &ImportLemi05},
    {u"PurUnitPrice", &ImportPurUnitPrice},
    {u"Calendar", &ImportCalendar},
};

}  // namespace

bool IsImportOperation(WideView operation) {
  const WideString name = plat::Trim(operation);
  for (const ImportOperation& op : kImportOperations)
    if (plat::SameText(name, op.name)) return true;
  return false;
}

std::optional<Variant> RunImportOperation(SqlDatabase& db, WideView operation, const Variant& values,
                                          WideView companyId) {
  const WideString name = plat::Trim(operation);
  for (const ImportOperation& op : kImportOperations) {
    if (!plat::SameText(name, op.name)) continue;
    SqlDatabase::ReadScope together(db);
    SalesData data(db, companyId);
    return op.run(data, SalesValues(values));
  }
  // No entry matched. An operation that answers an empty Variant, as LEMI05 does without an S/I
  // number, still returns an optional that holds a value.
  return std::nullopt;
}

}  // namespace host
