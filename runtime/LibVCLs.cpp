#include "runtime/LibVCLs.h"

#include <cmath>
#include <vector>

#include "platform/core/ScopeExit.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/object/Component.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::MethodValue;
using plat::PropInfo;
using plat::PropKind;
using plat::Variant;
using plat::WideString;
using plat::WideView;

namespace {

const PropInfo* FindProp(const Component* c, WideView name) {
  if (!c || name.empty()) return nullptr;
  return c->Class().FindProperty(name);
}

// Some class of the component's chain has a name containing the text (any
// letter case). The grid and combo classes of the skinned library are told
// apart this way, since they share no C++ base with the standard ones.
bool ClassChainHas(const Component* c, WideView text) {
  // Asked for every component of a window as it starts: compared in place.
  auto contains = [text](WideView name) {
    if (text.size() > name.size()) return false;
    for (std::size_t at = 0; at + text.size() <= name.size(); ++at)
      if (plat::SameText(name.substr(at, text.size()), text)) return true;
    return false;
  };
  for (const plat::ClassInfo* k = &c->Class(); k; k = k->Parent())
    if (contains(k->Name())) return true;
  return false;
}

// Each component of the owner with the field it shows, read once for a
// whole list of fields: a window has hundreds of components.
std::vector<std::pair<Component*, WideString>> BoundComponents(const Component& owner) {
  std::vector<std::pair<Component*, WideString>> out;
  for (Component* c : owner.ComponentList()) {
    WideString field = GetStrPropValue(c, u"DataField");
    if (!field.empty()) out.emplace_back(c, std::move(field));
  }
  return out;
}

bool IsImageComboBox(const Component* c) { return ClassChainHas(c, u"ImageComboBox"); }

Component* ObjectProp(const Component* c, WideView name) {
  const PropInfo* p = FindProp(c, name);
  if (!p || p->kind != PropKind::Object || !p->getObject) return nullptr;
  return p->getObject(*c);
}

bool IsOrdinalKind(PropKind k) {
  return k == PropKind::Integer || k == PropKind::Enumeration || k == PropKind::Boolean || k == PropKind::Set;
}

void SetBoolProp(Component* c, WideView name, bool value) {
  const PropInfo* p = FindProp(c, name);
  if (p && p->kind == PropKind::Boolean && p->set) p->set(*c, Variant(value));
}

// Lifts the field's ReadOnly flag for one write; the returned guard puts it
// back, whatever the write does.
[[nodiscard]] auto ReadOnlyLift(plat::data::Field& f) {
  const bool saved = f.ReadOnly();
  f.SetReadOnly(false);
  return plat::ScopeExit([&f, saved] { f.SetReadOnly(saved); });
}

// The field classes whose edit text the entry conversion reads: small
// integers, integers (words and bytes among them) and floats (currency among
// them); large integers and BCD take the value itself.
// The type tells the class: each of these types is made by one of those
// classes, and rules write fields by the million, so no cast on each write.
bool TakesEditText(const plat::data::Field& f) {
  switch (f.DataType()) {
    case plat::data::ftSmallint:
    case plat::data::ftInteger:
    case plat::data::ftWord:
    case plat::data::ftByte:
    case plat::data::ftFloat:
    case plat::data::ftCurrency: return true;
    default: return false;
  }
}

int g_screenPixelsPerInch = 96;

}  // namespace

// ---- Published properties by name ---------------------------------------------

MethodValue GetMethodPropValue(const Component* AComponent, WideView APropName) {
  const PropInfo* p = FindProp(AComponent, APropName);
  if (!p || p->kind != PropKind::Method || !p->getMethod) return MethodValue();
  return p->getMethod(*AComponent);
}

void SetMethodPropValue(Component* AComponent, WideView APropName, const MethodValue& AMethod) {
  const PropInfo* p = FindProp(AComponent, APropName);
  if (!p || p->kind != PropKind::Method || !p->setMethod) return;
  p->setMethod(*AComponent, AMethod);
}

WideString GetStrPropValue(const Component* AComponent, WideView APropName) {
  if (!AComponent || APropName.empty()) return WideString();
  const PropInfo* p = FindProp(AComponent, APropName);
  if (!p) {
    // A grid column edited as an image combo keeps its field in DataBinding
    // (a sub-object, or published with a dotted name).
    if (!IsImageComboBox(AComponent)) return WideString();
    if (FindProp(AComponent, u"DataBinding.DataField")) return GetStrPropValue(AComponent, u"DataBinding.DataField");
    return GetStrPropValue(ObjectProp(AComponent, u"DataBinding"), u"DataField");
  }
  if (p->kind != PropKind::Text || !p->get) return WideString();
  return p->get(*AComponent).ToString();
}

void SetStrPropValue(Component* AComponent, WideView APropName, WideView AValue) {
  const PropInfo* p = FindProp(AComponent, APropName);
  if (!p || p->kind != PropKind::Text || !p->set) return;
  p->set(*AComponent, Variant(AValue));
}

int GetOrdPropValue(const Component* AComponent, WideView APropName) {
  const PropInfo* p = FindProp(AComponent, APropName);
  if (!p || !IsOrdinalKind(p->kind) || !p->get) return 0;
  const Variant v = p->get(*AComponent);
  if (p->kind == PropKind::Boolean) return v.ToBool() ? 1 : 0;
  return static_cast<int>(v.ToInt64());
}

void SetOrdPropValue(Component* AComponent, WideView APropName, int AValue) {
  if (!AComponent) return;
  const PropInfo* p = FindProp(AComponent, APropName);
  if (!p) {
    // The skinned image combo box keeps its colour in its styles (sub-objects,
    // or published with dotted names).
    if (!IsImageComboBox(AComponent)) return;
    if (FindProp(AComponent, u"Style.Color")) {
      SetOrdPropValue(AComponent, u"Style.Color", AValue);
      SetOrdPropValue(AComponent, u"StyleDisabled.Color", AValue);
      return;
    }
    Component* style = ObjectProp(AComponent, u"Style");
    if (!style || !FindProp(style, u"Color")) return;
    SetOrdPropValue(style, u"Color", AValue);
    SetOrdPropValue(ObjectProp(AComponent, u"StyleDisabled"), u"Color", AValue);
    return;
  }
  if (!IsOrdinalKind(p->kind) || !p->set) return;
  if (p->kind == PropKind::Boolean)
    p->set(*AComponent, Variant(AValue != 0));
  else if (p->kind == PropKind::Set)
    p->set(*AComponent, Variant(static_cast<long long>(static_cast<std::uint32_t>(AValue))));
  else
    p->set(*AComponent, Variant(AValue));
}

// ---- Events of a data source and its dataset ---------------------------------------

namespace {

struct DataSetSlot {
  const char16_t* name;
  MethodValue TDataSetEvents::*member;
};

constexpr DataSetSlot kDataSetSlots[] = {
    {u"AfterEdit", &TDataSetEvents::AfterEdit},       {u"AfterInsert", &TDataSetEvents::AfterInsert},
    {u"AfterOpen", &TDataSetEvents::AfterOpen},       {u"AfterPost", &TDataSetEvents::AfterPost},
    {u"BeforeEdit", &TDataSetEvents::BeforeEdit},     {u"BeforeInsert", &TDataSetEvents::BeforeInsert},
    {u"BeforeOpen", &TDataSetEvents::BeforeOpen},     {u"BeforePost", &TDataSetEvents::BeforePost},
    {u"BeforeScroll", &TDataSetEvents::BeforeScroll}, {u"AfterScroll", &TDataSetEvents::AfterScroll},
};

struct SourceSlot {
  const char16_t* name;
  MethodValue TDataSourceEvents::*member;
};

constexpr SourceSlot kSourceSlots[] = {
    {u"OnDataChange", &TDataSourceEvents::OnDataChange},
    {u"OnStateChange", &TDataSourceEvents::OnStateChange},
};

}  // namespace

void TakeDataSetEvents(plat::data::DataSet* ADataSet, TDataSetEvents& AEvents) {
  AEvents = TDataSetEvents();
  if (!ADataSet) return;
  for (const DataSetSlot& s : kDataSetSlots) {
    AEvents.*s.member = GetMethodPropValue(ADataSet, s.name);
    SetMethodPropValue(ADataSet, s.name, MethodValue());
  }
}

void PutDataSetEvents(plat::data::DataSet* ADataSet, const TDataSetEvents& AEvents) {
  if (!ADataSet) return;
  for (const DataSetSlot& s : kDataSetSlots) SetMethodPropValue(ADataSet, s.name, AEvents.*s.member);
}

void SuspendDataSourceEvents(plat::data::DataSource* ADataSource, TDataSourceEvents& AEvents) {
  AEvents = TDataSourceEvents();
  if (!ADataSource) return;
  TakeDataSetEvents(ADataSource->DataSet(), AEvents);
  for (const SourceSlot& s : kSourceSlots) {
    AEvents.*s.member = GetMethodPropValue(ADataSource, s.name);
    SetMethodPropValue(ADataSource, s.name, MethodValue());
  }
}

void ResumeDataSourceEvents(plat::data::DataSource* ADataSource, const TDataSourceEvents& AEvents) {
  if (!ADataSource) return;
  PutDataSetEvents(ADataSource->DataSet(), AEvents);
  for (const SourceSlot& s : kSourceSlots) SetMethodPropValue(ADataSource, s.name, AEvents.*s.member);
}

// ---- Field readers by name ------------------------------------------------------

plat::WideString FieldTextOf(const plat::data::DataSet* ADataSet, plat::WideView AName) {
  const plat::data::Field* f = ADataSet ? ADataSet->FindField(AName) : nullptr;
  return f ? f->AsWideString() : plat::WideString();
}

double FieldNumberOf(const plat::data::DataSet* ADataSet, plat::WideView AName) {
  return FieldNumberOf(ADataSet ? ADataSet->FindField(AName) : nullptr);
}

double FieldNumberOf(const plat::data::Field* AField) { return AField && !AField->IsNull() ? AField->AsFloat() : 0.0; }

plat::WideString FieldLabelOf(const plat::data::DataSet* ADataSet, plat::WideView AName) {
  const plat::data::Field* f = ADataSet ? ADataSet->FindField(AName) : nullptr;
  return f ? f->DisplayLabel() : plat::WideString(AName);
}

// ---- Field writers --------------------------------------------------------------

void SetWideFieldValue(plat::data::Field* AField, const Variant& AValue) {
  if (!AField) return;
  if (AValue.IsEmptyOrNull())
    AField->Clear();
  else if (AValue.IsString())
    AField->SetAsWideString(AValue.ToString());
  else
    AField->SetValue(AValue);
}

bool SetFieldByVariant(plat::data::Field* AField, const Variant& AValue, bool AUseEditText) {
  if (!AField) return false;
  auto lift = ReadOnlyLift(*AField);
  if (AUseEditText && TakesEditText(*AField)) {
    AField->SetText(VarToStr(AValue));
    return true;
  }
  // Size counts characters only for text fields (a BCD field's Size is its
  // decimals); a text keeps as many characters as the field holds.
  const int size = AField->Size();
  // A text already within the size is not copied to be measured.
  const bool fits = AValue.IsString() && AValue.StringLength() <= static_cast<std::size_t>(size);
  if (size > 0 && !fits && plat::data::IsTextType(AField->DataType()) && !AValue.IsEmptyOrNull() && !AValue.IsArray()) {
    const WideString text = VarToStr(AValue);
    if (text.size() > static_cast<std::size_t>(size)) {
      SetWideFieldValue(AField, Variant(text.substr(0, static_cast<std::size_t>(size))));
      return true;
    }
  }
  SetWideFieldValue(AField, AValue);
  return true;
}

bool SetFieldByString(plat::data::Field* AField, WideView AValue, bool AFlag) {
  (void)AFlag;
  if (!AField) return false;
  auto lift = ReadOnlyLift(*AField);
  AField->SetAsString(AValue);
  return true;
}

bool SetFieldByVarText(plat::data::Field* AField, const Variant& AValue, bool AFlag) {
  (void)AFlag;
  if (!AField) return false;
  auto lift = ReadOnlyLift(*AField);
  AField->SetAsString(VarToStr(AValue));
  return true;
}

bool IsDataSetEditing(const plat::data::DataSet* ADataSet) {
  return ADataSet && (ADataSet->State() == plat::data::dsEdit || ADataSet->State() == plat::data::dsInsert);
}

bool IsDataSetBrowsing(plat::data::DataSet* ADataSet) {
  if (!ADataSet) return false;
  bool active = false;
  try {
    active = ADataSet->Active();
  } catch (...) {
    active = false;
  }
  if (!active) return false;
  return ADataSet->State() == plat::data::dsBrowse && !(ADataSet->Bof() && ADataSet->Eof());
}

// ---- Controls -----------------------------------------------------------------------

void CopySelectedListItems(plat::ui::ListBox* ASource, plat::ui::ListBox* ATarget) {
  if (!ASource || !ATarget) return;
  const int count = static_cast<int>(ASource->Items().Count());
  for (int i = 0; i < count; ++i) {
    if (!ASource->Selected(i)) continue;
    const WideString& item = ASource->Items()[static_cast<std::size_t>(i)];
    // The list compares its items ignoring case, as a list box finds them.
    if (ATarget->Items().IndexOf(item) < 0) ATarget->Items().Add(item);
  }
}

WideString GetComponentName(const Component* AComponent) { return AComponent ? AComponent->Name() : WideString(); }

void GetPageLastControls(plat::ui::PageControl* APageControl, plat::StringList& AList,
                         plat::ui::WinControl*& ALastControl) {
  constexpr int kMaxPages = 26;
  if (!APageControl) return;
  Component* owner = APageControl->Owner();
  if (!owner) return;
  WideString names[kMaxPages];
  int orders[kMaxPages] = {};
  for (Component* c : owner->ComponentList()) {
    plat::ui::Control* control = c->AsControl();
    plat::ui::WinControl* win = control ? control->AsWinControl() : nullptr;
    if (!win || !win->Visible() || !win->Enabled()) continue;
    auto* sheet = dynamic_cast<plat::ui::TabSheet*>(win->Parent());
    if (!sheet || sheet->GetPageControl() != APageControl) continue;
    const int page = sheet->PageIndex();
    if (page < 0 || page >= kMaxPages) continue;
    const int order = win->TabOrder();
    if (order > orders[page] || (order == orders[page] && names[page].empty())) {
      orders[page] = order;
      names[page] = win->Name();
    }
  }
  int pages = APageControl->PageCount();
  if (pages > 0 && plat::SameText(APageControl->Pages(pages - 1)->Name(), u"TbsBrowse")) --pages;
  if (pages > kMaxPages) pages = kMaxPages;
  for (int i = 0; i < pages; ++i) {
    if (names[i].empty()) continue;
    AList.Add(names[i]);
    Component* found = owner->FindComponent(names[i]);
    plat::ui::Control* control = found ? found->AsControl() : nullptr;
    ALastControl = control ? control->AsWinControl() : nullptr;
  }
}

void SetFieldControlsColor(Component* AOwner, WideView AFieldList, WideView ADelimiter, plat::ui::Color AColor) {
  if (!AOwner) return;
  WideString rest(AFieldList);
  const auto bound = BoundComponents(*AOwner);
  for (;;) {
    const WideString item = plat::Trim(CutTokenW(rest, ADelimiter));
    if (item.empty()) break;
    for (const auto& [c, field] : bound) {
      if (!plat::SameText(field, item)) continue;
      const bool keyColourOnly = ClassChainHas(c, u"RadioGroup") || ClassChainHas(c, u"CheckBox");
      if (keyColourOnly && AColor != c_KeyFieldColor) continue;
      SetOrdPropValue(c, u"Color", AColor);
    }
  }
}

void SetFieldControlsEnabled(Component* AOwner, WideView AFieldList, WideView ADelimiter, bool AEnabled) {
  if (!AOwner) return;
  WideString rest(AFieldList);
  const auto bound = BoundComponents(*AOwner);
  while (!rest.empty()) {
    WideString item = plat::Trim(CutTokenW(rest, ADelimiter));
    const WideString field = CutToken(item, u" ");
    if (field.empty()) continue;
    for (const auto& [c, shown] : bound)
      if (plat::SameText(shown, field)) SetBoolProp(c, u"Enabled", AEnabled);
  }
}

void AdjustKindComboItems(Component* ACombo, WideView ASetting, WideView AKind, TKindComboTrim ATrim) {
  if (!ACombo) return;
  const WideString kind = plat::UpperCase(plat::Trim(AKind));
  const bool image = IsImageComboBox(ACombo);
  const bool plain = !image && ClassChainHas(ACombo, u"ComboBox");
  const bool applies = ((kind == u"I" || kind == u"Q") && image) || ((kind == u"R" || kind == u"B") && plain);
  if (!applies) return;
  plat::StringList items;
  items.SetText(GetStrPropValue(ACombo, u"Items"));
  const bool one = ASetting == u"1";
  if (ATrim == ktKeepOtherGroup) {
    const std::size_t at = one ? 7 : 0;
    for (int i = 0; i < 7 && items.Count() > 7; ++i) items.Delete(at);
  } else if (!one) {
    for (int i = 0; i < 7 && !items.Empty(); ++i) items.Delete(0);
  } else if (items.Count() >= 9) {
    for (int i = 0; i < 3 && items.Count() > 7; ++i) items.Delete(7);
  }
  SetStrPropValue(ACombo, u"Items", items.Text());
}

// ---- Window utilities ------------------------------------------------------------------

WideString SelectFolder(std::int32_t AOwnerHandle, WideView ATitle) {
  (void)AOwnerHandle;  // the driver places the dialog
  const WideString title = ATitle.empty() ? WideString(u"請選擇目錄路徑所在") : WideString(ATitle);
  WideString folder;
  if (!plat::ui::SelectDirectory(title, u"", folder)) return WideString();
  return folder;
}

int ScreenPixelsPerInch() { return g_screenPixelsPerInch; }

void SetScreenPixelsPerInch(int APixelsPerInch) { g_screenPixelsPerInch = APixelsPerInch > 0 ? APixelsPerInch : 96; }

namespace {

// Half-way values go to the even neighbour, as the system's Round does; the
// writer and the reader of a stored layout share the rule, so a size stored
// and read again does not creep by a pixel in one direction.
int RoundPixels(double APixels) { return static_cast<int>(std::nearbyint(APixels)); }

}  // namespace

int ScaleToDPI(int APixels, int APixelsPerInch) {
  if (APixelsPerInch == 96) return APixels;
  return RoundPixels(static_cast<double>(APixels) * APixelsPerInch / 96.0);
}

int ScaleToDPI(int APixels) { return ScaleToDPI(APixels, g_screenPixelsPerInch); }

int ScaleTo96(int APixels, int APixelsPerInch) {
  if (APixelsPerInch == 96 || APixelsPerInch <= 0) return APixels;
  return RoundPixels(static_cast<double>(APixels) * 96.0 / APixelsPerInch);
}

int ScaleTo96(int APixels) { return ScaleTo96(APixels, g_screenPixelsPerInch); }
