// The header/body data module's clones of the body and of the sub-detail
// rows under the current line, kept in step with every change.
#include <exception>
#include <vector>

#include "framework/double/DoubleCD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// Below this version the clone is rebuilt after every change.
constexpr char16_t kRowUpkeepVersion[] = u"2.4";

}  // namespace

// ---- Body clone ---------------------------------------------------------------------------------

void TdmDouble::SetCloneIndex(ClientDataSet* xSource, ClientDataSet* xClone) { ::SetCloneIndex(xSource, xClone); }

// Brings the clone in step with the body, either by a full copy or by the single change that mode
// and old key describe. The grid's filter is lifted meanwhile, so that the copy meets the hidden
// rows too, and is set again afterwards with the body back on its row. The result tells whether
// the clone could be updated.
bool TdmDouble::CopyBodyToClone() {
  TDoubleFormContract* form = DoubleContract();
  plat::dbui::DBBandedTableView* view = form ? form->BodyGridView() : nullptr;
  // An empty filter hides no row: lifting it would only move the body back
  // to where it stood and run its scroll rules once more.
  const bool filtered = view && view->Filter().Active() && !view->Filter().IsEmpty();
  plat::data::Bookmark position;
  if (filtered) {
    try {
      position = cdsBody1->GetBookmark();
      view->Filter().SetActive(false);
    } catch (const std::exception& e) {
      WriteAlertLog(ProgramIDForLog(), u"DoubleCD-CopyBodyToClone-SetFilterActive-False:" + plat::ExceptionMessage(e),
                    u"D");
    }
  }
  bool result = false;
  {
    // The guard sits in an inner block, so the filter and the position are back before the method
    // returns, also when the copy throws.
    plat::ScopeExit refilter([&] {
      if (!filtered) return;
      try {
        view->Filter().SetActive(true);
        if (cdsBody1->BookmarkValid(position)) cdsBody1->GotoBookmark(position);
      } catch (const std::exception& e) {
        WriteAlertLog(ProgramIDForLog(), u"DoubleCD-CopyBodyToClone-SetFilterActive-True:" + plat::ExceptionMessage(e),
                      u"D");
      }
    });
    // A clone that is missing or closed counts as -1, which rules out the append case below.
    const int before = FBody1Clone && FBody1Clone->Active() ? FBody1Clone->RecordCount() : -1;
    bool appendedAtEnd = false;
    if (CloneVersionBelow(FCloneVersion, kRowUpkeepVersion)) {
      result = CopyAllToClone(cdsBody1, FBody1Clone, dsBody1);
    } else {
      result = ModiCloneByMode(cdsBody1, FBody1Clone, dsBody1, FBodyModiMode, FBodyKeyValueList, FBodyKeys);
      // The new row must be the clone's last for the rows before it to keep
      // their order (and the running sums their order of adding).
      appendedAtEnd = result && FBodyModiMode == mmInsert && before >= 0 && FBody1Clone->RecordCount() == before + 1 &&
                      FBody1Clone->RecNo() == before + 1;
    }
    // Leaving out this call is what lets the sums go on from the rows already read. With 5 rows
    // before, it is left out only if the insert gives 6 rows and the clone stands on row 6; an
    // edit, a delete, an insert further up or a full copy all go through here.
    if (!appendedAtEnd) CloneChanged();
  }
  return result;
}

bool TdmDouble::SelfInsertBodyClone() {
  // Called before the attempt, so that remembered sums are not reused even if the append fails
  // halfway.
  CloneChanged();
  if (!AppendToClone(cdsBody1, FBody1Clone, dsBody1)) throw plat::Exception(u"Self Insert Body Clone Error!!");
  return true;
}

bool TdmDouble::SelfEditBodyClone() {
  CloneChanged();
  bool done = false;
  try {
    // The clone row is looked up by the body's present key, so the line's key fields must still be
    // the ones the clone knows. An exception and a false result end in the same error.
    done = EditCloneRecord(FBodyKeys, KeyValuesOf(cdsBody1, FBodyKeys), cdsBody1, dsBody1, FBody1Clone);
  } catch (const std::exception&) {
  }
  if (!done) throw plat::Exception(u"Self Edit Body Clone Error!!");
  return true;
}

bool TdmDouble::SelfDeleteBodyClone() {
  CloneChanged();
  bool done = false;
  try {
    // The key comes from the body's current row, so this has to be called while the line to be
    // removed is still there.
    done = DeleteCloneRecord(FBodyKeys, KeyValuesOf(cdsBody1, FBodyKeys), cdsBody1, dsBody1, FBody1Clone);
  } catch (const std::exception&) {
  }
  if (!done) throw plat::Exception(u"Self Delete Body Clone Error!!");
  return true;
}

WideString TdmDouble::GetFootKeyValues(WideView xBreak) {
  if (!FcdsDualFoot) return WideString();
  return JoinKeyValues(KeyValuesOf(FcdsDualFoot, FootKeys), xBreak);
}

bool CheckBodyDuplicate(TdmDouble* dm, Field* field, WideView fieldList, bool xSort) {
  // The check runs on the clone, so the search does not move the body's own cursor.
  return CheckDuplicateKeys(dm->Body1Clone(), field, fieldList, xSort);
}

// ---- Sub-detail clone -------------------------------------------------------------------------

void TdmDouble::SetFootInfo() {
  // The sub-detail dataset is recognised by its link to this body field, not by its name; the data
  // source below is found by the name of its dataset, in any case of letters. Without such a
  // dataset nothing is set up.
  Field* footField = cdsBody1 ? cdsBody1->FindField(u"qryFoot") : nullptr;
  for (plat::Component* c : std::vector<plat::Component*>(ComponentList())) {
    if (auto* cds = dynamic_cast<ClientDataSet*>(c); cds && footField && cds->DataSetField() == footField)
      FcdsDualFoot = cds;
    if (auto* source = dynamic_cast<plat::data::DataSource*>(c))
      if (source->DataSet() && plat::UpperCase(source->DataSet()->Name()) == u"CDSFOOT") FdsDualFoot = source;
  }
  if (!FcdsDualFoot) return;
  CreateCloneDataSet(this, FcdsDualFoot, FcdsFoot1Clone);
  // An existing data source is kept and only pointed at the clone.
  if (!FdsFootClone) FdsFootClone = plat::Create<plat::data::DataSource>(this);
  FdsFootClone->SetDataSet(FcdsFoot1Clone);
  using Notify = plat::data::DataSetNotifyEvent;
  ClientDataSet* foot = FcdsDualFoot;
  // The handlers already on the dataset are kept and called from the module's own. This must run
  // only once for a dataset: a second run would store the module's handlers as the originals, and
  // they would then call themselves.
  OriginFootBeforePost = foot->BeforePost;
  OriginFootAfterPost = foot->AfterPost;
  OriginFootBeforeDelete = foot->BeforeDelete;
  OriginFootAfterDelete = foot->AfterDelete;
  OriginFootBeforeEdit = foot->BeforeEdit;
  OriginFootAfterEdit = foot->AfterEdit;
  OriginFootAfterScroll = foot->AfterScroll;
  OriginFootAfterOpen = foot->AfterOpen;
  OriginFootOnNewRecord = foot->OnNewRecord;
  foot->BeforePost = Notify::Bind<&TdmDouble::cdsDualFootBeforePost>(this);
  foot->AfterPost = Notify::Bind<&TdmDouble::cdsDualFootAfterPost>(this);
  foot->BeforeDelete = Notify::Bind<&TdmDouble::cdsDualFootBeforeDelete>(this);
  foot->AfterDelete = Notify::Bind<&TdmDouble::cdsDualFootAfterDelete>(this);
  foot->BeforeEdit = Notify::Bind<&TdmDouble::cdsDualFootBeforeEdit>(this);
  foot->AfterEdit = Notify::Bind<&TdmDouble::cdsDualFootAfterEdit>(this);
  foot->AfterScroll = Notify::Bind<&TdmDouble::cdsDualFootAfterScroll>(this);
  foot->AfterOpen = Notify::Bind<&TdmDouble::cdsDualFootAfterOpen>(this);
  foot->OnNewRecord = Notify::Bind<&TdmDouble::cdsDualFootOnNewRecord>(this);
}

bool TdmDouble::CopyFootToClone() {
  // Without a sub-detail clone to maintain there is nothing to copy, and that counts as success.
  if (!CreateDualFoot) return true;
  return CopyAllFootToClone(cdsBody1, FcdsDualFoot, FcdsFoot1Clone, FdsDualFoot, dsBody1);
}

// Applies one sub-detail change to the clone. The mode and, for an edit or a delete, the old key
// must have been noted by the Before events.
bool TdmDouble::ModiFootClone() {
  if (!CreateDualFoot) return true;
  return ModiFootCloneByMode(FcdsDualFoot, FcdsFoot1Clone, FootKeys, FFootModiMode, FFootKeyValueList);
}

void TdmDouble::cdsDualFootBeforePost(DataSet* DataSet) {
  // Noted before the post, while the state still tells a new row from a changed one.
  FFootModiMode = DataSet->State() == plat::data::dsInsert ? mmFootInsert
                  : DataSet->State() == plat::data::dsEdit ? mmFootEdit
                                                           : mmFootNone;
  if (OriginFootBeforePost) OriginFootBeforePost(DataSet);
}

void TdmDouble::cdsDualFootAfterPost(DataSet* DataSet) {
  // The original handler runs before the clone is touched, so it still finds the clone without
  // this change.
  if (OriginFootAfterPost) OriginFootAfterPost(DataSet);
  plat::ScopeExit reset([this] {
    FFootModiMode = mmFootNone;
    FootKeyValues_Clone.clear();
    FFootKeyValueList.clear();
  });
  // The message can still read the mode, because the guard clears it only once the exception
  // leaves the method.
  if (!ModiFootClone())
    throw plat::Exception(WideString(u"Copy Foot Clone Error on ") +
                          (FFootModiMode == mmFootEdit ? u"Edit !" : u"Insert !"));
}

void TdmDouble::cdsDualFootBeforeDelete(DataSet* DataSet) {
  // Mode and key are taken before the original handler gets its turn and while the row can still
  // be read.
  FFootModiMode = mmFootDelete;
  FFootKeyValueList = KeyValuesOf(FcdsDualFoot, FootKeys);
  FootKeyValues_Clone = JoinKeyValues(FFootKeyValueList, u"|");
  if (OriginFootBeforeDelete) OriginFootBeforeDelete(DataSet);
}

void TdmDouble::cdsDualFootAfterDelete(DataSet* DataSet) {
  if (OriginFootAfterDelete) OriginFootAfterDelete(DataSet);
  plat::ScopeExit reset([this] {
    FFootModiMode = mmFootNone;
    FootKeyValues_Clone.clear();
    FFootKeyValueList.clear();
  });
  if (!ModiFootClone()) throw plat::Exception(u"Copy Foot Clone Error on Delete !");
}

void TdmDouble::cdsDualFootBeforeEdit(DataSet* DataSet) {
  if (OriginFootBeforeEdit) OriginFootBeforeEdit(DataSet);
  // Set after the original handler: if that handler scrolls, AfterScroll clears the mode, and the
  // edit would be lost to the clone. The key is still the old one here, as the row is not yet open
  // for changes.
  FFootModiMode = mmFootEdit;
  FFootKeyValueList = KeyValuesOf(FcdsDualFoot, FootKeys);
  FootKeyValues_Clone = JoinKeyValues(FFootKeyValueList, u"|");
}

void TdmDouble::cdsDualFootAfterEdit(DataSet* DataSet) {
  if (OriginFootAfterEdit) OriginFootAfterEdit(DataSet);
}

void TdmDouble::cdsDualFootAfterScroll(DataSet* DataSet) {
  if (OriginFootAfterScroll) OriginFootAfterScroll(DataSet);
  // Ends a mode left by an edit that was cancelled, so it is not taken for a change to the next
  // row.
  FFootModiMode = mmFootNone;
}

void TdmDouble::cdsDualFootAfterOpen(DataSet* DataSet) {
  if (OriginFootAfterOpen) OriginFootAfterOpen(DataSet);
  // A freshly opened dataset has no change pending, whatever mode was noted before.
  FFootModiMode = mmFootNone;
}

void TdmDouble::cdsDualFootOnNewRecord(DataSet* DataSet) {
  if (OriginFootOnNewRecord) OriginFootOnNewRecord(DataSet);
}
