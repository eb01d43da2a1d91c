/*
 * Renders a window's component tree as indented text, in two views built on the same helpers. Head
 * writes a component's own line and Detail adds the lines it draws itself. DumpComponentTree walks
 * the parent-child tree of controls and then appends the root's remaining owned components.
 * DumpWindowPicture walks visible children only and stops at a control that draws its own detail.
 * Focus flags come from the root's active control, so they appear only when the root is a form.
 */
#include "platform/ui/ComponentDump.h"

#include <functional>

#include "platform/ui/Bars.h"
#include "platform/ui/Form.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StatusBars.h"

namespace plat::ui {

namespace {

WideString Quoted(WideView s) {
  WideString out = u"\"";
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A CR LF pair counts as one break, as does a CR or an LF alone: "a", CR, LF, "b" gives a\nb
    // with a single escape, so a text stays on one line of the dump.
    if (s[i] == u'\r') {
      if (i + 1 < s.size() && s[i + 1] == u'\n') ++i;
      out += u"\\n";
    } else if (s[i] == u'\n') {
      out += u"\\n";
    } else {
      out += s[i];
    }
  }
  return out + u"\"";
}

// A status bar shows its panels, not a text of its own.
WideString ControlText(Control& ctl) {
  auto* bar = dynamic_cast<StatusBar*>(&ctl);
  if (!bar) return ctl.Text();
  if (bar->SimplePanel()) return bar->SimpleText();
  WideString text;
  for (std::size_t i = 0; i < bar->PanelList().size(); ++i) text += (i ? u" | " : u"") + bar->PanelList()[i]->Text();
  return text;
}

void Indent(WideString& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, u' '); }

// The component's own line, without its detail.
void Head(WideString& out, int depth, Component& c, bool focused) {
  Indent(out, depth);
  out += c.ClassName();
  if (!c.Name().empty()) out += u" " + c.Name();
  if (Control* ctl = c.AsControl()) {
    out += u" " + Quoted(ControlText(*ctl));
    if (!ctl->Visible()) out += u" hidden";
    if (!ctl->Enabled()) out += u" disabled";
    if (focused) out += u" focused";
    if (Form* f = c.AsForm()) {
      if (f->Active()) out += u" active";
      if (f->Modal()) out += u" modal";
    }
  } else if (auto* item = dynamic_cast<BarItem*>(&c)) {
    out += u" " + Quoted(item->Caption());
    // ivInCustomizing is reported as hidden too, since the item cannot be seen in normal use.
    if (item->Visible() != ivAlways) out += u" hidden";
    if (!item->Enabled()) out += u" disabled";
  }
  out += u"\n";
}

// The lines the component draws below its own (a grid's rows); false when
// it draws none.
bool Detail(WideString& out, int depth, Component& c) {
  // A trailing line break adds no empty line: "a\nb\n" has size 4, and after "b" start becomes 4,
  // which ends the loop. An empty line in the middle is kept as a line of blanks.
  const WideString detail = c.PictureDetail();
  std::size_t start = 0;
  while (start < detail.size()) {
    std::size_t end = detail.find(u'\n', start);
    if (end == WideString::npos) end = detail.size();
    Indent(out, depth + 1);
    out.append(detail, start, end - start);
    out += u"\n";
    start = end + 1;
  }
  return !detail.empty();
}

bool IsFocused(const Form* form, const Control& ctl) {
  // A null form gives false, which is how a root that is not a form ends up with no focus flag.
  return form && static_cast<const Control*>(form->ActiveControl()) == &ctl;
}

// True when the form's focused control is ctl or lies inside it.
bool HoldsFocus(const Form* form, const Control& ctl) {
  if (!form) return false;
  for (const Control* c = form->ActiveControl(); c; c = c->Parent())
    if (c == &ctl) return true;
  return false;
}

// A button as a group shows it: name, caption and the states a person can see.
WideString ItemText(BarItem& item) {
  WideString out = item.Name() + u" " + Quoted(item.Caption());
  if (!item.Enabled()) out += u" disabled";
  if (auto* button = dynamic_cast<BarButton*>(&item); button && button->Down()) out += u" down";
  return out;
}

// The ribbon's visible tabs, each with its groups and their shown buttons.
void RibbonTabs(WideString& out, int depth, Ribbon& ribbon) {
  for (RibbonTab* tab : ribbon.TabList()) {
    if (!tab->Visible()) continue;
    Indent(out, depth);
    out += tab->ClassName();
    if (!tab->Name().empty()) out += u" " + tab->Name();
    out += u" " + Quoted(tab->Caption());
    if (tab == ribbon.ActiveTab()) out += u" active";
    out += u"\n";
    for (RibbonTabGroup* group : tab->GroupList()) {
      Bar* bar = group->ToolBar();
      if (!bar || !bar->Visible()) continue;
      Indent(out, depth + 1);
      if (!bar->Name().empty()) out += bar->Name() + u" ";
      out += Quoted(bar->Caption()) + u":";
      bool first = true;
      for (BarItemLink* link : bar->ItemLinks().List()) {
        // Showing() guarantees an item, so Item() can be dereferenced below. Skipped links leave
        // first alone, so the comma comes only between buttons that are printed.
        if (!link->Showing()) continue;
        out += (first ? u" " : u", ") + ItemText(*link->Item());
        first = false;
      }
      out += u"\n";
    }
  }
}

}  // namespace

WideString DumpComponentTree(Component& root) {
  WideString out;
  Form* form = root.AsForm();
  std::vector<Component*> listed;
  std::function<void(Component&, int)> walk = [&](Component& c, int depth) {
    Control* ctl = c.AsControl();
    Head(out, depth, c, ctl && IsFocused(form, *ctl));
    Detail(out, depth, c);
    // Remembers every component reached through the parents, whoever owns it, so that the second
    // pass prints only what the walk did not reach.
    listed.push_back(&c);
    if (ctl)
      if (WinControl* w = ctl->AsWinControl())
        for (Control* child : w->ControlList()) walk(*child, depth + 1);
  };
  walk(root, 0);
  // The root's own list holds controls and other components alike; those already in listed are
  // dropped. The rest print at depth 0, so their detail at depth 1 lines up with the text after
  // the "+ ".
  for (Component* c : root.ComponentList()) {
    bool seen = false;
    for (Component* l : listed) seen = seen || l == c;
    if (seen) continue;
    out += u"+ ";
    Control* ctl = c->AsControl();
    Head(out, 0, *c, ctl && IsFocused(form, *ctl));
    Detail(out, 0, *c);
  }
  return out;
}

WideString DumpWindowPicture(Component& root) {
  WideString out;
  Form* form = root.AsForm();
  Control* rootControl = root.AsControl();
  if (!rootControl) {
    Head(out, 0, root, false);
    return out;
  }
  std::function<void(Control&, int)> walk = [&](Control& ctl, int depth) {
    // Whatever lies inside a control that draws its own detail is the
    // control's business; the focus inside it is the control's focus.
    WideString detail;
    // Detail is collected in a separate string because the head line, which must come first,
    // depends on whether there is any: with detail, focus anywhere inside the control is shown on
    // the control itself.
    const bool drawsDetail = Detail(detail, depth, ctl);
    Head(out, depth, ctl, drawsDetail ? HoldsFocus(form, ctl) : IsFocused(form, ctl));
    out += detail;
    if (auto* ribbon = dynamic_cast<Ribbon*>(&ctl)) RibbonTabs(out, depth + 1, *ribbon);
    // Returns after the ribbon's tabs are written, so a ribbon with its own detail still lists
    // them while its child controls are left out.
    if (drawsDetail) return;
    if (WinControl* w = ctl.AsWinControl())
      for (Control* child : w->ControlList())
        if (child->Visible()) walk(*child, depth + 1);
  };
  walk(*rootControl, 0);
  return out;
}

}  // namespace plat::ui
