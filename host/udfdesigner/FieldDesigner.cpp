// The installation's field designer: the window in which a super user places
// a window's ten spare fields. It shows the window's pages with the fields
// where they stand; the platform's run-time designer works on it, so the
// person picks a field, moves and sizes it with the designer's keys (Ctrl
// and an arrow moves it a pixel, Shift and an arrow sizes it, Ctrl+G snaps
// it to the grid, Ctrl+Z and Ctrl+Y undo and redo), or types its place, and
// sets its page, caption, marks, tab order and pick window beside the
// pages. A field is picked by a click on it or in the list of the ten. The
// export and the argument are those of framework/dialogs/UDFDesignerAbi.h;
// everything else in here is hidden.
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include "framework/dialogs/UDFDesignerAbi.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"
#include "platform/ui/Designer.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"

#define UDFDESIGNER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::ui::Control;
using plat::ui::TabSheet;

constexpr int kFields = 10;

WideString NN(int nn) { return (nn < 10 ? u"0" : u"") + plat::IntToStr(nn); }

// Element i of a variant array counted from its low bound; Unassigned
// outside it or when the value is no array.
Variant Item(const Variant& v, int i) {
  if (!v.IsArray()) return Variant();
  // i is an offset, so callers count from 0 whatever the low bound: with bounds 1 to 7, i = 0
  // reads v[1], while i = 7 gives at = 8, past the end.
  const int at = v.Array().LowBound(1) + i;
  return i < 0 || at > v.Array().HighBound(1) ? Variant() : v[at];
}

// Empty and Null both become empty text, so Text(Item(...)) turns an absent element into an empty
// string.
WideString Text(const Variant& v) { return v.IsEmpty() || v.IsNull() ? WideString() : plat::VarToStr(v); }

// Part n (from 1) of a text cut at every sep.
WideString Part(WideView text, WideView sep, int n) {
  // from is where part n starts, once n - 1 separators are skipped. In "4||tbsA||Main", n = 2
  // moves from to 3 and yields tbsA; n = 4 runs out of separators and yields empty text.
  std::size_t from = 0;
  for (int i = 1; i < n; ++i) {
    const std::size_t at = text.find(sep, from);
    if (at == WideView::npos) return WideString();
    from = at + sep.size();
  }
  const std::size_t end = text.find(sep, from);
  return WideString(text.substr(from, end == WideView::npos ? WideView::npos : end - from));
}

int Int(WideView text, int fallback = 0) { return plat::StrToIntDef(plat::Trim(text), fallback); }

// What the designer keeps of a field besides its place: the place is the
// control's own, so that the run-time designer moves and sizes it.
struct FieldSettings {
  WideString caption;
  WideString openWin;
  int tabOrder = 0;
  bool mandatory = false;
  bool disabled = false;
};

// A page a field may go to, with the number the window knows it by ("" for
// the body's columns, which have no pages).
struct Page {
  TabSheet* sheet = nullptr;
  Variant number;
};

// One modal session of the designer. The constructor builds the pages, the field controls, the
// panel and last the run-time designer; Run shows the form and Answer reads the result. A field's
// page and place live in its control, the rest in settings_. picked_ ties the panel to one field:
// panel events write to that field, and ShowPicked copies the other way.
class DesignerWindow {
 public:
  // login: [company ID, database], which the caption names.
  DesignerWindow(const Variant& pages, const Variant& fields, const Variant& login);
  ~DesignerWindow();
  DesignerWindow(const DesignerWindow&) = delete;
  DesignerWindow& operator=(const DesignerWindow&) = delete;

  // Shows the window modally; the answer when the person confirms, else
  // no array.
  Variant Run();

 private:
  // form_ owns what is made here while parent only shows it, so form_ has to exist before the
  // first call.
  template <class T>
  T* Make(WideView name, plat::ui::WinControl* parent, int left, int top, int width, int height) {
    T* c = plat::Create<T>(form_);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
  }
  plat::ui::Label* Caption(WideView text, int top);
  void BuildPanel();
  void AddShortCut(WideView caption, plat::ui::Word key, plat::ui::ShiftState shift, std::function<void()> command);

  // The field whose control c is, or -1.
  int FieldOf(const Component* c) const;
  void Pick(int field);
  // The property panel shows the picked field.
  void ShowPicked();
  bool Used(int field) const { return fieldControls_[static_cast<std::size_t>(field)]->Parent() != tray_; }
  void MoveToPage(int index);
  void SetPlace(WideView property, WideView text);
  void FormKeyDown(Component*, plat::ui::Word& key, plat::ui::ShiftState shift);
  Variant Answer() const;

  plat::ui::Form* form_ = nullptr;
  plat::ui::Designer* designer_ = nullptr;
  plat::ui::PageControl* pages_ = nullptr;
  TabSheet* tray_ = nullptr;
  std::vector<Page> pageList_;
  // One index runs through fieldControls_, settings_, the list box and the answer: index 0 is
  // edUDF01.
  std::array<plat::ui::Edit*, kFields> fieldControls_{};
  std::array<FieldSettings, kFields> settings_{};
  // -1 until the first successful Pick; the panel's handlers do nothing while it is negative.
  int picked_ = -1;
  bool showing_ = false;  // the panel is being filled: its events change nothing

  plat::ui::Label* lblField_ = nullptr;
  plat::ui::ListBox* lbFields_ = nullptr;
  plat::ui::ComboBox* cbPage_ = nullptr;
  plat::ui::Edit* edCaption_ = nullptr;
  plat::ui::CheckBox* ckMandatory_ = nullptr;
  plat::ui::CheckBox* ckDisabled_ = nullptr;
  plat::ui::Edit* edOpenWin_ = nullptr;
  plat::ui::Edit* edTabOrder_ = nullptr;
  std::array<plat::ui::Edit*, 4> edPlace_{};
};

// Index k also selects from kPlaceNames, edPlace_, the captions in BuildPanel and the values in
// ShowPicked, so all of them must keep this order.
constexpr std::array<const char16_t*, 4> kPlaceProperties{u"Left", u"Top", u"Width", u"Height"};
constexpr std::array<const char16_t*, 4> kPlaceNames{u"edLeft", u"edTop", u"edWidth", u"edHeight"};

DesignerWindow::DesignerWindow(const Variant& pages, const Variant& fields, const Variant& login) {
  form_ = plat::Create<plat::ui::Form>(nullptr);
  form_->SetName(u"frmUDFDesigner");
  // A layout is stored for one company: the person sees which.
  form_->SetCaption(u"自定欄位設計 - " + Text(Item(login, 0)) + u" (" + Text(Item(login, 1)) + u")");
  form_->SetBounds(0, 0, 840, 520);
  form_->SetKeyPreview(true);
  form_->OnKeyDown = plat::ui::KeyEvent::Bind<&DesignerWindow::FormKeyDown>(this);

  pages_ = Make<plat::ui::PageControl>(u"pgPages", form_, 8, 8, 580, 440);
  // An array means fields spread over pages, anything else means columns of the body. This also
  // decides how each field's first element is read below.
  const bool byPage = pages.IsArray();
  auto addSheet = [this](WideView name, WideView caption) {
    auto* sheet = plat::Create<TabSheet>(form_);
    sheet->SetName(name);
    sheet->SetCaption(caption);
    sheet->SetPageControl(pages_);
    return sheet;
  };
  if (byPage) {
    for (int i = 0; pages.Array().LowBound(1) + i <= pages.Array().HighBound(1); ++i) {
      const WideString entry = Text(Item(pages, i));
      // An empty entry makes no sheet. The others read number||sheet name||caption, so
      // "2||tbsOther||Other" becomes the sheet tbsOther with number 2.
      if (entry.empty()) continue;
      pageList_.push_back(
          {addSheet(Part(entry, u"||", 2), Part(entry, u"||", 3)), Variant(Int(Part(entry, u"||", 1)))});
    }
  } else {
    pageList_.push_back({addSheet(u"tbsBody1", u"單身欄位"), Variant(u"")});
  }
  // Kept out of pageList_, so Answer finds no page number for a field that stands here.
  tray_ = addSheet(u"tbsUDF", u"未使用欄位");

  for (int i = 0; i < kFields; ++i) {
    const Variant field = Item(fields, i);
    const WideString where = Text(Item(field, 0));
    FieldSettings& s = settings_[static_cast<std::size_t>(i)];
    s.tabOrder = Int(Text(Item(field, 1)));
    s.caption = Text(Item(field, 2));
    s.mandatory = Item(field, 3).ToInt() == 1;
    s.disabled = Item(field, 4).ToInt() == 1;
    s.openWin = Text(Item(field, 6));
    if (s.openWin.empty()) s.openWin = udfdesigner::kNoPickWindow;

    TabSheet* sheet = tray_;
    if (byPage) {
      // With pages the text has four parts, as in "2||a||b||Y": the first is the page number, the
      // fourth the mark for use. A missing number becomes -1 and not 0, because a page whose own
      // number cannot be read is stored as 0 and would match.
      const int number = Int(Part(where, u"||", 1), -1);
      if (Part(where, u"||", 4) == u"Y")
        for (const Page& p : pageList_)
          if (p.number.ToInt() == number) sheet = p.sheet;
    } else if (where == u"Y") {
      sheet = pageList_.front().sheet;
    }
    const WideString bounds = Text(Item(field, 5));
    // The place reads left;top;width;height, the same form Answer writes: "8;40;100;21" stands at
    // left 8, top 40.
    int left = Int(Part(bounds, u";", 1)), top = Int(Part(bounds, u";", 2));
    int width = Int(Part(bounds, u";", 3)), height = Int(Part(bounds, u";", 4));
    // A missing or non-positive size would leave a control nobody could see or click, so such a
    // field gets a default place as well.
    if (!byPage || width <= 0 || height <= 0) {
      // Columns have no place of their own: they stand in two rows.
      left = 8 + (i % 5) * 110;
      // Five fields to a row: i = 6 gets left 8 + 1 * 110 = 118 and top 8 + 1 * 32 = 40.
      top = 8 + (i / 5) * 32;
      width = 100;
      height = 21;
    }
    auto* edit = Make<plat::ui::Edit>(u"edUDF" + NN(i + 1), sheet, left, top, width, height);
    edit->SetText(s.caption);
    edit->SetReadOnly(true);
    edit->OnClick = plat::NotifyEvent::From([this](Component* sender) { Pick(FieldOf(sender)); });
    fieldControls_[static_cast<std::size_t>(i)] = edit;
  }
  // A pages array with only empty entries leaves the list empty, and front() would then be
  // undefined.
  if (!pageList_.empty()) pages_->SetActivePage(pageList_.front().sheet);

  // Runs before designer_ exists. That works because picked_ is still -1, so the change handlers
  // return before they reach the designer.
  BuildPanel();

  designer_ = plat::Create<plat::ui::Designer>(nullptr);
  // The designer is given the whole form, panel included, so these settings confine it to the ten
  // fields: nothing else can be selected, and nothing added, deleted or renamed. A deleted field
  // would leave a dangling pointer in fieldControls_.
  designer_->SetAllowNewComponents(false);
  designer_->OnCanSelect =
      plat::ui::DesignerCanEvent::From([this](Component*, Component* c, bool& allowed) { allowed = FieldOf(c) >= 0; });
  designer_->OnCanDelete =
      plat::ui::DesignerCanEvent::From([](Component*, Component*, bool& allowed) { allowed = false; });
  designer_->OnCanRename = plat::ui::DesignerCanRenameEvent::From(
      [](Component*, Component*, const WideString&, bool& allowed) { allowed = false; });
  auto* menu = plat::Create<plat::ui::PopupMenu>(form_);
  menu->SetName(u"pmDesign");
  // Must come before the AddShortCut calls, which reach the menu through GetPopupMenu().
  designer_->SetPopupMenu(menu);
  const plat::ui::ShiftState ctrl{plat::ui::ssCtrl};
  const plat::ui::ShiftState shift{plat::ui::ssShift};
  AddShortCut(u"左移", plat::ui::VK_LEFT, ctrl, [this] { designer_->MoveSelection(-1, 0); });
  AddShortCut(u"右移", plat::ui::VK_RIGHT, ctrl, [this] { designer_->MoveSelection(1, 0); });
  AddShortCut(u"上移", plat::ui::VK_UP, ctrl, [this] { designer_->MoveSelection(0, -1); });
  AddShortCut(u"下移", plat::ui::VK_DOWN, ctrl, [this] { designer_->MoveSelection(0, 1); });
  AddShortCut(u"加寬", plat::ui::VK_RIGHT, shift, [this] { designer_->ResizeSelection(1, 0); });
  AddShortCut(u"減寬", plat::ui::VK_LEFT, shift, [this] { designer_->ResizeSelection(-1, 0); });
  AddShortCut(u"加高", plat::ui::VK_DOWN, shift, [this] { designer_->ResizeSelection(0, 1); });
  AddShortCut(u"減高", plat::ui::VK_UP, shift, [this] { designer_->ResizeSelection(0, -1); });
  AddShortCut(u"對齊格線", u'G', ctrl, [this] { designer_->AlignToGrid(); });
  AddShortCut(u"復原", u'Z', ctrl, [this] { designer_->Undo(); });
  AddShortCut(u"重做", u'Y', ctrl, [this] { designer_->Redo(); });
  // Every change of the designer's, undone ones too, shows in the panel.
  designer_->AddChangeNotifyForm(form_);
  form_->SetMessageHandler(plat::ui::WM_DESIGNER_MODIFIED,
                           plat::ui::MessageHandler::From([this](plat::WinMessage&) { ShowPicked(); }));
  designer_->SetDesignControl(form_);
}

DesignerWindow::~DesignerWindow() {
  // Both objects were created without an owner, so they are freed here; the designer goes first
  // because it works on the form.
  if (designer_) designer_->Free();
  if (form_) form_->Free();
}

plat::ui::Label* DesignerWindow::Caption(WideView text, int top) {
  auto* label = plat::Create<plat::ui::Label>(form_);
  label->SetParent(form_);
  label->SetBounds(600, top + 3, 70, 17);
  label->SetCaption(text);
  return label;
}

void DesignerWindow::BuildPanel() {
  constexpr int kLeft = 680, kWidth = 150, kRow = 30;
  int top = 8;
  lblField_ = Make<plat::ui::Label>(u"lblField", form_, 600, top, 230, 17);
  top += kRow;
  lbFields_ = Make<plat::ui::ListBox>(u"lbFields", form_, 600, top, 230, 100);
  for (int i = 0; i < kFields; ++i) lbFields_->Items().Add(u"edUDF" + NN(i + 1));
  lbFields_->OnClick = plat::NotifyEvent::From([this](Component*) { Pick(lbFields_->ItemIndex()); });
  top += 108;
  Caption(u"頁籤", top);
  cbPage_ = Make<plat::ui::ComboBox>(u"cbPage", form_, kLeft, top, kWidth, 21);
  cbPage_->SetStyle(plat::ui::csDropDownList);
  // The items follow pageList_ and the entry for unused fields comes last: with two pages, index 2
  // means the tray. MoveToPage and ShowPicked count on this order.
  for (const Page& p : pageList_) cbPage_->Items().Add(p.sheet->Caption());
  cbPage_->Items().Add(u"不使用");
  cbPage_->OnChange = plat::NotifyEvent::From([this](Component*) { MoveToPage(cbPage_->ItemIndex()); });
  top += kRow;
  Caption(u"標題", top);
  edCaption_ = Make<plat::ui::Edit>(u"edCaption", form_, kLeft, top, kWidth, 21);
  edCaption_->OnChange = plat::NotifyEvent::From([this](Component*) {
    // The caption is kept twice: settings_ feeds the answer, and the control's text shows it on
    // the page.
    if (showing_ || picked_ < 0) return;
    settings_[static_cast<std::size_t>(picked_)].caption = edCaption_->Text();
    fieldControls_[static_cast<std::size_t>(picked_)]->SetText(edCaption_->Text());
  });
  top += kRow;
  ckMandatory_ = Make<plat::ui::CheckBox>(u"ckMandatory", form_, kLeft, top, kWidth, 17);
  ckMandatory_->SetCaption(u"必填");
  ckMandatory_->OnClick = plat::NotifyEvent::From([this](Component*) {
    if (!showing_ && picked_ >= 0) settings_[static_cast<std::size_t>(picked_)].mandatory = ckMandatory_->Checked();
  });
  top += kRow;
  ckDisabled_ = Make<plat::ui::CheckBox>(u"ckDisabled", form_, kLeft, top, kWidth, 17);
  ckDisabled_->SetCaption(u"不可輸入");
  ckDisabled_->OnClick = plat::NotifyEvent::From([this](Component*) {
    if (!showing_ && picked_ >= 0) settings_[static_cast<std::size_t>(picked_)].disabled = ckDisabled_->Checked();
  });
  top += kRow;
  Caption(u"開窗設定", top);
  edOpenWin_ = Make<plat::ui::Edit>(u"edOpenWin", form_, kLeft, top, kWidth, 21);
  edOpenWin_->OnChange = plat::NotifyEvent::From([this](Component*) {
    if (!showing_ && picked_ >= 0) settings_[static_cast<std::size_t>(picked_)].openWin = edOpenWin_->Text();
  });
  top += kRow;
  Caption(u"跳格順序", top);
  edTabOrder_ = Make<plat::ui::Edit>(u"edTabOrder", form_, kLeft, top, kWidth, 21);
  edTabOrder_->OnChange = plat::NotifyEvent::From([this](Component*) {
    // Text that is no number counts as 0 here, whereas SetPlace ignores it.
    if (!showing_ && picked_ >= 0) settings_[static_cast<std::size_t>(picked_)].tabOrder = Int(edTabOrder_->Text());
  });
  const std::array<const char16_t*, 4> captions{u"左", u"上", u"寬", u"高"};
  for (std::size_t k = 0; k < edPlace_.size(); ++k) {
    top += kRow;
    Caption(captions[k], top);
    plat::ui::Edit* edit = Make<plat::ui::Edit>(kPlaceNames[k], form_, kLeft, top, kWidth, 21);
    edit->OnChange =
        plat::NotifyEvent::From([this, k, edit](Component*) { SetPlace(kPlaceProperties[k], edit->Text()); });
    edPlace_[k] = edit;
  }
  auto* ok = Make<plat::ui::Button>(u"btnOK", form_, 600, 460, 100, 25);
  ok->SetCaption(u"確定");
  ok->SetDefault(true);
  ok->SetModalResult(plat::ui::mrOk);
  auto* cancel = Make<plat::ui::Button>(u"btnCancel", form_, 720, 460, 100, 25);
  cancel->SetCaption(u"取消");
  cancel->SetCancel(true);
  cancel->SetModalResult(plat::ui::mrCancel);
  // No field is picked yet, so this shows the prompt and disables the property inputs.
  ShowPicked();
}

void DesignerWindow::AddShortCut(WideView caption, plat::ui::Word key, plat::ui::ShiftState shift,
                                 std::function<void()> command) {
  auto* item = plat::Create<plat::ui::MenuItem>(form_);
  item->SetCaption(caption);
  item->SetShortCut(plat::ui::ShortCut(key, shift));
  item->OnClick = plat::NotifyEvent::From([command = std::move(command)](Component*) { command(); });
  designer_->GetPopupMenu()->Items()->Add(item);
}

int DesignerWindow::FieldOf(const Component* c) const {
  for (int i = 0; i < kFields; ++i)
    if (static_cast<const Component*>(fieldControls_[static_cast<std::size_t>(i)]) == c) return i;
  return -1;
}

void DesignerWindow::Pick(int field) {
  // The list box gives -1 when no item is selected, and FieldOf gives -1 for a sender that is no
  // field; both end here.
  if (field < 0 || field >= kFields) return;
  plat::ui::Edit* control = fieldControls_[static_cast<std::size_t>(field)];
  // If the designer refuses the selection, the earlier pick stays and the panel goes on showing
  // that field.
  if (!designer_->Select(control)) return;
  picked_ = field;
  // The field's page comes to the front, as when the person clicked it there.
  if (auto* sheet = dynamic_cast<TabSheet*>(control->Parent())) pages_->SetActivePage(sheet);
  ShowPicked();
}

void DesignerWindow::ShowPicked() {
  // Setting a control's text can fire the same handler as typing does. Without the flag,
  // refreshing the place boxes would send their values back to the designer as new changes.
  showing_ = true;
  const bool any = picked_ >= 0;
  lblField_->SetCaption(any ? u"edUDF" + NN(picked_ + 1) : WideString(u"請點選欄位"));
  for (plat::ui::WinControl* c :
       std::initializer_list<plat::ui::WinControl*>{cbPage_, edCaption_, ckMandatory_, ckDisabled_, edOpenWin_,
                                                    edTabOrder_, edPlace_[0], edPlace_[1], edPlace_[2], edPlace_[3]})
    c->SetEnabled(any);
  if (any) {
    const FieldSettings& s = settings_[static_cast<std::size_t>(picked_)];
    const Control* field = fieldControls_[static_cast<std::size_t>(picked_)];
    // Starts at the item for unused fields, one past the last page, and stays there when the
    // parent is no page in the list.
    int index = static_cast<int>(pageList_.size());
    for (std::size_t p = 0; p < pageList_.size(); ++p)
      if (field->Parent() == pageList_[p].sheet) index = static_cast<int>(p);
    lbFields_->SetItemIndex(picked_);
    cbPage_->SetItemIndex(index);
    edCaption_->SetText(s.caption);
    ckMandatory_->SetChecked(s.mandatory);
    ckDisabled_->SetChecked(s.disabled);
    edOpenWin_->SetText(s.openWin);
    edTabOrder_->SetText(plat::IntToStr(s.tabOrder));
    // Read from the control each time, since the designer moves it directly and settings_ holds no
    // place.
    const std::array<int, 4> place{field->Left(), field->Top(), field->Width(), field->Height()};
    for (std::size_t k = 0; k < edPlace_.size(); ++k) edPlace_[k]->SetText(plat::IntToStr(place[k]));
  }
  showing_ = false;
}

void DesignerWindow::MoveToPage(int index) {
  if (showing_ || picked_ < 0 || index < 0) return;
  TabSheet* sheet =
      index < static_cast<int>(pageList_.size()) ? pageList_[static_cast<std::size_t>(index)].sheet : tray_;
  plat::ui::Edit* field = fieldControls_[static_cast<std::size_t>(picked_)];
  // Choosing the page the field already stands on must not count as a change.
  if (field->Parent() == sheet) return;
  field->SetParent(sheet);
  pages_->SetActivePage(sheet);
  // SetParent goes past the designer, unlike SetProperty in SetPlace, so the designer is told of
  // the change here.
  designer_->Modified();
}

void DesignerWindow::SetPlace(WideView property, WideView text) {
  if (showing_ || picked_ < 0) return;
  int value = 0;
  // Half-typed text, such as an empty box or a lone minus, is no number yet and leaves the field
  // where it is.
  if (!plat::TryStrToInt(plat::Trim(text), value)) return;
  designer_->SetProperty(fieldControls_[static_cast<std::size_t>(picked_)], property, Variant(value));
}

void DesignerWindow::FormKeyDown(Component*, plat::ui::Word& key, plat::ui::ShiftState shift) {
  // Key 0 marks the key as used up, so the focused control does not act on it as well.
  if (designer_->UserKey(key, shift)) key = 0;
}

Variant DesignerWindow::Answer() const {
  std::vector<Variant> answer;
  for (int i = 0; i < kFields; ++i) {
    const FieldSettings& s = settings_[static_cast<std::size_t>(i)];
    const Control* field = fieldControls_[static_cast<std::size_t>(i)];
    // Stays Unassigned for a field in the tray; a body column in use gets the empty text instead.
    Variant page;
    for (const Page& p : pageList_)
      if (field->Parent() == p.sheet) page = p.number;
    const WideString place = plat::IntToStr(field->Left()) + u";" + plat::IntToStr(field->Top()) + u";" +
                             plat::IntToStr(field->Width()) + u";" + plat::IntToStr(field->Height());
    // Each entry is [used, [page, tab order, caption, mandatory, disabled, place, pick window]].
    // Unused fields are returned too, and no entry carries a field name: its position alone tells
    // which field it is.
    answer.push_back(plat::VarArrayOf(
        {Variant(Used(i)),
         plat::VarArrayOf({page, Variant(s.tabOrder), Variant(s.caption), Variant(s.mandatory ? u"Y" : u"N"),
                           Variant(s.disabled ? u"Y" : u"N"), Variant(place), Variant(s.openWin)})}));
  }
  return Variant(plat::VarArray::Of(std::move(answer)));
}

Variant DesignerWindow::Run() {
  designer_->SetActive(true);
  const plat::ui::ModalResult result = form_->ShowModal();
  designer_->SetActive(false);
  // Leaving the window by anything but OK gives False, which is no array and so counts as no
  // answer in UDFWasChanged.
  return result == plat::ui::mrOk ? Answer() : Variant(false);
}

}  // namespace

// Takes [pages, fields, login] and overwrites it with the answer. True means the person confirmed,
// not that something differs: OK without a change returns true too. After a cancel the argument
// holds False. A null argument returns false before any window is made.
UDFDESIGNER_EXPORT bool UDFWasChanged(Variant* argument) {
  if (!argument) return false;
  // Exceptions are stopped here so that none crosses the C interface into the caller.
  try {
    Variant answer;
    {
      // The inner block destroys the window, and with it the form and the designer, before the
      // argument is overwritten.
      DesignerWindow window(Item(*argument, 0), Item(*argument, 1), Item(*argument, 2));
      answer = window.Run();
    }
    *argument = answer;
    return answer.IsArray();
  } catch (...) {
    // Nothing half-done goes back: the window applies no answer.
    *argument = Variant();
    return false;
  }
}
