// The header/body window's additions to the single-table window's Excel
// export (a body sheet after the header sheet) and to its user-defined
// fields (the ten spare body fields, designed with the same designer and
// stored in the same layout document when the window closes).
#include <algorithm>
#include <exception>
#include <vector>

#include "framework/dialogs/FExcelLibs.h"
#include "framework/dialogs/StatusForm.h"
#include "framework/dialogs/ZqQueryDF.h"
#include "framework/double/DoubleCF.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/EditProperties.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/PageControls.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideView;
using plat::data::ClientDataSet;
using plat::data::Field;

namespace {

constexpr char16_t kBodySheet[] = u"單身資料";
// Stands for "no pick window" in both directions: GetUserDefineBodyFieldData sends it for a field
// without a visible, captioned button, and UDFBodySelected hides the button when it comes back.
// Both sides must keep using the same text.
constexpr char16_t kNoPickWindow[] = u"N§§§§";

// A null control or one squeezed to height 0 counts as not shown, so a body the user cannot see is
// not exported.
bool Shown(const plat::ui::Control* c) { return c && c->Visible() && c->Height() > 0; }

// The index is zero-based and the names start at one: 0 gives UDF01 and 9 gives UDF10.
WideString UDFName(int i) { return u"UDF" + ZeroPadInt(2, i + 1); }

// The first editor button of the field's column, when it has one.
plat::dbui::EditButton* PickButton(plat::dbui::TableView* view, WideView field) {
  // Null covers a missing view, a missing column, a column whose editor has no buttons and an
  // empty button list, so callers need one test.
  plat::dbui::GridColumn* column = view ? view->GetColumnByFieldName(field) : nullptr;
  auto* props = column ? dynamic_cast<plat::dbui::ButtonEditProperties*>(column->Properties()) : nullptr;
  return props && props->ButtonCount() > 0 ? props->Buttons(0) : nullptr;
}

}  // namespace

// ---- The body sheet -------------------------------------------------------------------------

bool TfrmDouble::FastExportToExcel(bool) {
  // The inherited export fills the header sheet and leaves the book open for this method to add
  // to. If it fails, this method neither saves nor destroys the book.
  if (!TfrmSingle::FastExportToExcel(true)) return false;
  // From here on the book is this window's to close, whatever happens.
  plat::ScopeExit destroy([] { FastExcelDestroy(plat::VarArrayOf({Variant(u"")})); });
  TdmDouble* dm = DoubleDM();
  ClientDataSet* body = dm ? dm->cdsBody1 : nullptr;
  // When one of these conditions fails, the export is still saved, with the header sheet alone.
  if (body && body->Active() && body->RecordCount() > 0 && Shown(gdBody1) && Shown(tbsBody1) && Shown(pgBody) &&
      FSaveExcelForm && FSaveExcelForm->FHaveBodyData) {
    if (!FStatusForm) FStatusForm = plat::Create<TfrmStatus>(this);
    FStatusForm->StatusStart(u"",
                             FLanguage == u"CHT" ? WideView(u"Convert 單身資料 to Excel ...")
                                                 : WideView(u"Transfer Detail's Data to Excel ..."),
                             body->RecordCount(), 0);
    // Ends the progress display when this block is left, early return included. The book is
    // destroyed later, after FastExcelSaveBook has run.
    plat::ScopeExit endStatus([this] { FStatusForm->StatusEnd(); });
    plat::data::ControlsOff off(body);
    if (!FastExcelNewSheet(u"I00015", kBodySheet)) return false;
    FAutoSave = true;

    body->First();
    PutFastExcelStrAt(1, 5, FBrain ? FBrain->GetFormCaption() : Caption(), true, 0, 0);
    const int titles = FastExcelPutFieldNameToExcel(body, 3, 1, true);
    if (titles > 0) FastExcelDrawBorder({3, 1}, {3, titles}, 4, 4, 3);
    // Each body record takes as many rows as its longest sub-detail list,
    // whose rows start beside it; sub-detail titles go once, into row 3.
    std::vector<ClientDataSet*> details;
    // Sub-details are wanted only with FPutFoot set. Each nested dataset field is matched to the
    // client dataset that reads through it, and the list keeps the body's field order, which then
    // decides the order of the column blocks.
    if (FSaveExcelForm->FPutFoot)
      for (int i = 0; i < body->FieldCount(); ++i) {
        const Field* nested = body->Fields(i);
        if (nested->DataType() != plat::data::ftDataSet) continue;
        for (Component* c : dm->ComponentList())
          if (auto* detail = dynamic_cast<ClientDataSet*>(c);
              detail && static_cast<const Field*>(detail->DataSetField()) == nested)
            details.push_back(detail);
      }
    // Row starts at 3, the title row, and the record goes one below it. If a record's sub-details
    // hold 2 and 5 records, row moves on by 5 to 8 and the next record lands on row 9; without
    // sub-detail records it moves by 1.
    for (int row = 3; !body->Eof(); body->Next()) {
      FStatusForm->StatusProcess();
      FastExcelPutFieldDataToExcel(body, row + 1, 1, gdBody1DBBTV);
      int width = 0, rows = 0;
      for (ClientDataSet* detail : details) {
        // Each list starts to the right of the one before. With 6 body titles and a first list of
        // 4 columns, the lists start at columns 7 and 11.
        FastExcelOtherDataToExcel(detail, row, titles + width + 1);
        width += FastExcelPutFieldNameToExcel(detail, 3, 1, false);
        if (detail->Active()) rows = std::max(rows, detail->RecordCount());
      }
      row += rows == 0 ? 1 : rows;
    }
  }
  return FastExcelSaveBook();
}

// ---- User-defined body fields ---------------------------------------------------------------

void TfrmDouble::DesignerUDFBodyControls() {
  // The designer receives the body's ten fields through the callback. An answer that is not an
  // array changes nothing in the grid.
  const Variant answer =
      RunUDFDesigner([] { return Variant(u""); }, [this] { return GetUserDefineBodyFieldData(); }, FUDFDesign);
  // An answer the window cannot read to the end keeps the fields it has
  // applied so far; the design goes on, as the header's does.
  try {
    if (answer.IsArray()) UDFBodySelected(answer);
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"DesignerUDFBodyControls: " + plat::ExceptionMessage(e), u"D");
  }
}

// Describes the ten fields in the order UDF01 to UDF10, the order UDFBodySelected relies on when
// it applies the answer. If one of them is missing from the body, the whole answer is empty text,
// not a shorter list.
Variant TfrmDouble::GetUserDefineBodyFieldData() {
  TdmDouble* dm = DoubleDM();
  if (!dm) return Variant(u"");
  std::vector<Variant> fields;
  for (int i = 0; i < 10; ++i) {
    const Field* field = dm->cdsBody1->FindField(UDFName(i));
    if (!field) return Variant(u"");
    std::vector<Variant> entry(16);
    entry[0] = WideString(field->Visible() ? u"Y" : u"N");
    entry[1] = WideString(u"0");
    entry[2] = field->DisplayLabel();
    entry[3] = 0;
    entry[4] = 0;
    entry[5] = WideString(u"0;0;80;0");
    // A hidden button means no pick window.
    const plat::dbui::EditButton* button = PickButton(gdBody1DBBTV, field->FieldName());
    entry[6] =
        button && button->Visible() && !button->Caption().empty() ? button->Caption() : WideString(kNoPickWindow);
    fields.emplace_back(plat::VarArray::Of(std::move(entry)));
  }
  return Variant(plat::VarArray::Of(std::move(fields)));
}

// Applies the designer's answer, one element per field in the same order as it was sent. Each
// element holds a used flag followed by the settings array. A shorter answer leaves the remaining
// fields as they are.
void TfrmDouble::UDFBodySelected(const Variant& xValue) {
  TdmDouble* dm = DoubleDM();
  if (!dm || !gdBody1DBBTV || !plat::VarIsArray(xValue)) return;
  const int low = plat::VarArrayLowBound(xValue, 1);
  for (int i = 0; i < 10 && low + i <= plat::VarArrayHighBound(xValue, 1); ++i) {
    Field* field = dm->cdsBody1->FindField(UDFName(i));
    plat::dbui::GridColumn* column = gdBody1DBBTV->GetColumnByFieldName(UDFName(i));
    if (!field || !column) continue;
    const Variant answer = xValue[low + i];
    const bool used = plat::VarIsArray(answer) && answer[plat::VarArrayLowBound(answer, 1)].ToBool();
    // An unused field is only hidden; its label and button keep their last settings. Field and
    // column are switched together, because GetUserDefineBodyFieldData reads the field's
    // visibility while the user sees the column's.
    if (!used) {
      column->SetVisible(false);
      field->SetVisible(false);
      continue;
    }
    const Variant settings = answer[plat::VarArrayLowBound(answer, 1) + 1];
    // Reads a setting by its offset from the array's low bound. A missing array or a short one
    // gives empty text instead of an index error. Offsets 2 and 6 match the slots for label and
    // pick window in GetUserDefineBodyFieldData.
    auto setting = [&settings](int k) {
      if (!plat::VarIsArray(settings)) return WideString();
      const int at = plat::VarArrayLowBound(settings, 1) + k;
      return at > plat::VarArrayHighBound(settings, 1) ? WideString() : plat::VarToStr(settings[at]);
    };
    field->SetVisible(true);
    column->SetVisible(true);
    field->SetDisplayLabel(setting(2));
    column->SetCaption(setting(2));
    const WideString pick = setting(6);
    if (plat::dbui::EditButton* button = PickButton(gdBody1DBBTV, field->FieldName())) {
      const bool picks = !pick.empty() && pick != kNoPickWindow;
      button->SetVisible(picks);
      if (picks) button->SetCaption(pick);
    }
  }
}

void TfrmDouble::FormClose(Component* Sender, plat::ui::CloseAction& Action) {
  // While a design is running, closing the window means saving the design: the layout is stored
  // under BodyField and caNone keeps the window open. The flag is cleared first, so the next close
  // goes to the inherited handler.
  if (FUDFDesign) {
    FUDFDesign = false;
    Action = plat::ui::caNone;
    SaveUDFDesign(u"BodyField");
    return;
  }
  TfrmSingle::FormClose(Sender, Action);
}
