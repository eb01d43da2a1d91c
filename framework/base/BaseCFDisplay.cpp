// Numeric display formats, field restrictions by rights and system
// parameters, and the screen set-up of the base maintenance window.
#include "framework/base/BaseCF.h"

#include <exception>
#include <vector>

#include "framework/base/BaseCD.h"
#include "framework/transport/DmRadicalConnection.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StatusBars.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// The name of the body grid view of a header/body window, whose columns
// show the fields of cdsBody1.
constexpr char16_t kBodyGridView[] = u"gdBody1DBBTV";

}  // namespace

// ApplyFieldRestriction rewrites the lists it is given, so a second run, as from miManagerClick,
// works on what the first one left in them. Without FDM the lists and hints are not touched.
void TfrmBase::SetDisplayStyle() {
  TdmBase* dm = BaseDM();
  if (FDM) {
    TfrmRadical::SetDisplayStyle();
    // The read-only right is tested first, so a user who holds both money rights gets read-only
    // fields. With neither right the fields are disabled; with BaseMoney alone the list is left as
    // it is.
    if (FAppPower.Contains(BaseMoneyReadOnly))
      ApplyFieldRestriction(FMoneyFields, u"ReadOnly");
    else if (!FAppPower.Contains(BaseMoney))
      ApplyFieldRestriction(FMoneyFields, u"Disabled");
    if (FAppPower.Contains(BasePriceReadOnly))
      ApplyFieldRestriction(FPriceFields, u"ReadOnly");
    else if (!FAppPower.Contains(BasePrice))
      ApplyFieldRestriction(FPriceFields, u"Disabled");
    const WideString units = FBrain ? FBrain->GetKeyValue(u"SYS024") : WideString();
    // The two tests overlap: "1" disables both lists, "3" FMultiUnitFields alone and "2"
    // FMOCMultiUnitFields alone. Other values restrict nothing.
    if (units == u"1" || units == u"3") ApplyFieldRestriction(FMultiUnitFields, u"Disabled");
    if (units == u"1" || units == u"2") ApplyFieldRestriction(FMOCMultiUnitFields, u"Disabled");
    // A hint with no short part would show an empty tip; the blank makes
    // the tip show the long part.
    for (int i = 0; i < ControlCount(); ++i) {
      plat::ui::Control* c = Controls(i);
      const WideString& hint = c->Hint();
      // Without a bar, find returns npos and the whole hint counts as the short part, so an
      // ordinary hint is left alone. For "|Save" the short part is empty and the hint becomes "
      // |Save".
      if (!hint.empty() && plat::Trim(hint.substr(0, hint.find(u'|'))).empty()) c->SetHint(u" " + hint);
    }
    if (dm) {
      // These copies must come after the restrictions above: by now the lists have lost the
      // entries whose grid columns were hidden in this window, and the data module receives the
      // rest.
      dm->FSimpleBodyPriceFields = FPriceFields;
      dm->FSimpleBodyMoneyFields = FMoneyFields;
      dm->FSimpleBodyMultiUnitFields = FMultiUnitFields;
      dm->FSimpleBodyMOCMultiUnitFields = FMOCMultiUnitFields;
    }
  }
  if (!FIsZqSimpleBodyCF && dm) dm->SetNumberFieldDisplay();
  ZqFormCore::SetHavePISData(false);
  if (dm && !FSysList.IsEmptyOrNull() && IsSysInUseDef(FSysList, u"PIP")) dm->SetPIPFeildOutPutDisplay();
}

void TfrmBase::PrepareDataModule() {
  TfrmRadical::PrepareDataModule();
  TdmBase* dm = BaseDM();
  if (!dm) return;
  dm->SetManagerFieldVisible(false);
  // The loop runs over a copy of the component list, so a change to that list during relinking
  // cannot invalidate the iteration.
  for (Component* c : std::vector<Component*>(dm->ComponentList()))
    if (auto* source = dynamic_cast<plat::data::DataSource*>(c)) RelinkDataSource(source);
  EnableCtrls(plat::data::dsBrowse);
  AfterScroll(dm->cdsMain);
  if (Status && Status->PanelCount() > 0 && dm->MIDAS)
    Status->Panels(Status->PanelCount() - 1)
        ->SetText(dm->MIDAS->Address() + u" - " + plat::IntToStr(dm->MIDAS->Port()));
}

// xList is both input and result: it comes back without the entries that hid a grid column. Modes
// other than "ReadOnly" disable the fields. An empty list or a null FDM changes nothing.
void TfrmBase::ApplyFieldRestriction(WideString& xList, WideView xMode) {
  if (xList.empty() || !FDM) return;
  const bool readOnly = xMode == u"ReadOnly";
  const int color = static_cast<int>(GetColor());
  const std::vector<Component*> components(ComponentList());
  WideString kept;
  for (const TFieldListEntry& entry : FieldListEntries(xList)) {
    // The flag belongs to the whole entry: if it names three fields and one of them hides a grid
    // column, the entry leaves the list with all three.
    bool applied = false;
    if (auto* ds = dynamic_cast<DataSet*>(FDM->FindComponent(entry.dataSet))) {
      plat::data::ControlsOff off(ds);
      for (const WideString& name : entry.fields) {
        Field* f = ds->FindField(name);
        if (!f) continue;
        if (readOnly) {
          // This branch never sets applied, so read-only entries stay in the list and can be
          // applied again elsewhere.
          f->SetReadOnly(true);
          for (Component* c : components)
            if (plat::SameText(GetStrPropValue(c, u"DataField"), f->FieldName())) {
              SetOrdPropValue(c, u"ReadOnly", 1);
              SetOrdPropValue(c, u"TabStop", 0);
              SetOrdPropValue(c, u"Color", color);
            }
          continue;
        }
        f->SetVisible(false);
        if (ds->Name() == u"cdsBody1") {
          // A body field shows in the body grid only; the entry stays for the
          // sub-detail windows unless that grid had the column.
          auto* body = dynamic_cast<plat::dbui::TableView*>(FindComponent(kBodyGridView));
          if (plat::dbui::GridColumn* column = body ? body->GetColumnByFieldName(f->FieldName()) : nullptr) {
            column->SetVisible(false);
            applied = true;
          }
          continue;
        }
        for (Component* c : components) {
          if (!plat::SameText(GetStrPropValue(c, u"DataField"), f->FieldName())) continue;
          // The control is unbound as well as disabled, so it no longer shows the field's value.
          // Its DataField has to be compared before this line clears it.
          SetStrPropValue(c, u"DataField", u"");
          SetOrdPropValue(c, u"Enabled", 0);
          SetOrdPropValue(c, u"Color", color);
        }
        for (Component* c : components)
          if (auto* view = dynamic_cast<plat::dbui::TableView*>(c))
            if (plat::dbui::GridColumn* column = view->GetColumnByFieldName(f->FieldName())) {
              column->SetVisible(false);
              applied = true;
            }
      }
    }
    // The remaining entries are joined again with semicolons: from A;B;C with B applied, A;C is
    // left. xList itself is replaced after the loop.
    if (!applied) kept += (kept.empty() ? u"" : u";") + entry.text;
  }
  xList = kept;
}

void TfrmBase::SetViewDesignButtons() {
  try {
    // Items that are null are skipped, and an exception ends the loop quietly, leaving the later
    // items as they were.
    for (plat::ui::BarItem* item :
         {static_cast<plat::ui::BarItem*>(miViewItem), static_cast<plat::ui::BarItem*>(miViewPDM),
          static_cast<plat::ui::BarItem*>(miDesign), static_cast<plat::ui::BarItem*>(miRestore),
          static_cast<plat::ui::BarItem*>(NG2)})
      if (item) item->SetEnabled(false);
  } catch (const std::exception&) {
  }
}

void TfrmBase::AddcxDBImageComboBoxItem2Column(plat::dbui::GridColumn* xDBColumn, WideView xDescription,
                                               WideView xValue) {
  if (!xDBColumn) return;
  // Properties of another kind fail the cast, and the column then stays unchanged.
  if (auto* items = dynamic_cast<plat::dbui::ImageComboBoxProperties*>(xDBColumn->Properties()))
    items->AddItem(xDescription, xValue);
}

const WideString& TfrmBase::CurrencyDecimalFields(int k) const {
  static const WideString none;
  // Valid indexes are 0 to 3. Others get the static empty string, which outlives the call and so
  // may be returned by reference.
  return k >= 0 && k < 4 ? CMSMFFields[k] : none;
}

// ---- Ribbon services --------------------------------------------------------------------

// The login company's own table: the statement names no database.
void TfrmBase::LoadALLCMSMF() {
  FALLCMSMF = FBrain->GetCounter(
      u"SimpleSql", plat::VarArrayOf({Variant(u"SELECT MF001, MF002, MF003, MF004, MF005, MF006 FROM CMSMF"),
                                      Variant(u"MF001,MF002,MF003,MF004,MF005,MF006")}));
  FDoSetDataPhase = true;
}

void TfrmBase::miToolBarClick(Component*) {
  // The button drives the ribbon here, and dxRibbon1MinimizedChanged copies the ribbon's state
  // back to the button, which keeps the two in step.
  if (dxRibbon1 && miToolBar) dxRibbon1->SetShowTabGroups(miToolBar->Down());
}

void TfrmBase::miManagerClick(Component*) {
  // A missing miManager counts as not pressed. The display style is set after the visibility of
  // the manager fields, so its restrictions have the last word.
  if (TdmBase* dm = BaseDM()) dm->SetManagerFieldVisible(miManager && miManager->Down());
  SetDisplayStyle();
}

void TfrmBase::dxRibbon1MinimizedChanged(Component*) {
  if (dxRibbon1 && miToolBar) miToolBar->SetDown(dxRibbon1->ShowTabGroups());
}
