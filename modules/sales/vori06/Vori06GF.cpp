#include "modules/sales/vori06/Vori06GF.h"

#include <utility>

#include "modules/sales/vori06/Vori06CD.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/ListViews.h"
#include "platform/ui/StdCtrls.h"

PLAT_DEFINE_CLASS(TfrmVori06GF, TfrmZqDialog);

using plat::WideView;
using plat::data::DataSet;

namespace {

// The attribute codes in the order of the memo lines that name them.
constexpr char16_t kGfAttributeCodes[] = u"PMSYFO";
// Memo1 of the list: the six attribute texts, then the texts of a ticked
// and of an unticked row.
constexpr std::size_t kGfChosenLine = 6;
constexpr std::size_t kGfNotChosenLine = 7;
// The state images of a ticked and of an unticked row.
constexpr int kGfChosenState = 0;
constexpr int kGfNotChosenState = 1;
// Before each component item of FItemList.
constexpr char16_t kGfItemMark = u'\x03';

// The positions of a row of the option components' answer.
enum TGfPosition {
  gpComponent = 1,
  gpProcess = 2,
  gpMaterial = 3,
  gpLeadTime = 4,
  gpFirstFactor = 6,
  gpDefault = 14,
  gpName = 15,
  gpSpec = 16,
  gpAttribute = 19
};

WideString GfMemoLine(plat::ui::Memo* memo, std::size_t line) {
  if (!memo) return WideString();
  const plat::StringList lines = memo->Lines();
  return line < lines.Count() ? lines[line] : WideString();
}

WideString GfText(const Variant& row, int at) { return plat::VarToStr(plat::VarArrayItem(row, at)); }

// A factor of the answer; an empty or unreadable one counts 0.
double GfNumber(const Variant& row, int at) {
  const Variant v = plat::VarArrayItem(row, at);
  if (v.IsNumeric()) return v.ToDouble();
  double d = 0;
  return plat::TryStrToFloat(plat::Trim(plat::VarToStr(v)), d) ? d : 0;
}

}  // namespace

WideString Vori06AttributeText(plat::ui::Memo* xMemo, WideView xCode) {
  if (xCode.size() == 1)
    if (const WideView codes = kGfAttributeCodes; codes.find(xCode[0]) != WideView::npos)
      return GfMemoLine(xMemo, codes.find(xCode[0]));
  return WideString(xCode);
}

// The dialog keeps its own caption rather than its owner's, which the
// dialogs' set-up gives it.
void TfrmVori06GF::BeforeSetupWindow() { FOwnCaption = Caption(); }

void TfrmVori06GF::SetupWindow() { SetCaption(FOwnCaption); }

WideString TfrmVori06GF::AttributeText(WideView xCode) const { return Vori06AttributeText(Memo1, xCode); }

bool TfrmVori06GF::Listed(WideView xItem) const {
  return (FItemList + kGfItemMark).find(kGfItemMark + WideString(xItem) + kGfItemMark) != WideString::npos;
}

void TfrmVori06GF::AddRow(bool xChosen, std::vector<WideString> xSubItems) {
  plat::ui::ListItem& row = lvForm->AddItem(u"");
  row.SubItems = std::move(xSubItems);
  SetChosen(lvForm->Count() - 1, xChosen);
}

void TfrmVori06GF::SetChosen(int xIndex, bool xChosen) {
  plat::ui::ListItem& row = lvForm->Items(xIndex);
  row.StateIndex = xChosen ? kGfChosenState : kGfNotChosenState;
  row.Caption = GfMemoLine(Memo1, xChosen ? kGfChosenLine : kGfNotChosenLine);
}

bool TfrmVori06GF::Chosen(int xIndex) const {
  const plat::ui::ListItem& row = lvForm->Items(xIndex);
  return row.StateIndex == kGfChosenState && row.Caption == GfMemoLine(Memo1, kGfChosenLine);
}

void TfrmVori06GF::LoadDefaultData(DataSet* xDataSet, WideView xItemID) {
  lvForm->Clear();
  FItemList.clear();
  if (!xDataSet || !xDataSet->Active() || xDataSet->IsEmpty()) return;
  plat::data::ControlsOff controls(xDataSet);
  plat::data::Bookmark position = xDataSet->GetBookmark();
  plat::ScopeExit back([&] {
    if (xDataSet->BookmarkValid(position)) xDataSet->GotoBookmark(position);
    xDataSet->FreeBookmark(position);
  });
  auto text = [xDataSet](WideView name) { return xDataSet->FieldByName(name)->AsWideString(); };
  for (xDataSet->First(); !xDataSet->Eof(); xDataSet->Next()) {
    const WideString item = text(u"TM006");
    if (text(u"TM004") != xItemID || item.empty()) continue;
    FItemList += kGfItemMark + item;
    AddRow(true, {item, text(u"TM006C"), text(u"TM006C1"), AttributeText(text(u"MB025C")), text(u"TM007"),
                  text(u"TM008"), text(u"TM009"), text(u"TM010"), text(u"TM011")});
  }
}

void TfrmVori06GF::LoadQueryData(const Variant& xData, double xQty) {
  if (!plat::VarIsArray(xData)) return;
  // The bill's default choice stands only for a line that chose nothing.
  const bool nothingChosen = FItemList.empty();
  for (int i = plat::VarArrayLowBound(xData, 1); i <= plat::VarArrayHighBound(xData, 1); ++i) {
    const Variant row = xData[i];
    const WideString item = GfText(row, gpComponent);
    if (Listed(item)) continue;
    double factors[8];
    for (int f = 0; f < 8; ++f) factors[f] = GfNumber(row, gpFirstFactor + f);
    AddRow(nothingChosen && GfText(row, gpDefault) == u"Y",
           {item, GfText(row, gpName), GfText(row, gpSpec), AttributeText(GfText(row, gpAttribute)),
            plat::FloatToStr(TdmVori06::OptionComponentQty(xQty, factors)), GfText(row, gpProcess),
            GfText(row, gpMaterial), GfText(row, gpLeadTime), WideString()});
  }
}

void TfrmVori06GF::lvFormDblClick(plat::Component*) {
  const int at = lvForm->ItemFocused();
  if (at >= 0) SetChosen(at, !Chosen(at));
}

void TfrmVori06GF::BitBtn2Click(plat::Component*) { Close(); }
