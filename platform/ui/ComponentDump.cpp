#include "platform/ui/ComponentDump.h"

#include <functional>

#include "platform/ui/Bars.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBars.h"

namespace plat::ui {

namespace {

WideString Quoted(WideView s) {
  WideString out = u"\"";
  for (std::size_t i = 0; i < s.size(); ++i) {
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

void Line(WideString& out, int depth, Component& c, const Form* form) {
  out.append(static_cast<std::size_t>(depth) * 2, u' ');
  out += c.ClassName();
  if (!c.Name().empty()) out += u" " + c.Name();
  if (Control* ctl = c.AsControl()) {
    out += u" " + Quoted(ControlText(*ctl));
    if (!ctl->Visible()) out += u" hidden";
    if (!ctl->Enabled()) out += u" disabled";
    if (form && static_cast<const Control*>(form->ActiveControl()) == ctl) out += u" focused";
    if (Form* f = c.AsForm()) {
      if (f->Active()) out += u" active";
      if (f->Modal()) out += u" modal";
    }
  } else if (auto* item = dynamic_cast<BarItem*>(&c)) {
    out += u" " + Quoted(item->Caption());
    if (item->Visible() != ivAlways) out += u" hidden";
    if (!item->Enabled()) out += u" disabled";
  }
  out += u"\n";
  const WideString detail = c.PictureDetail();
  std::size_t start = 0;
  while (start < detail.size()) {
    std::size_t end = detail.find(u'\n', start);
    if (end == WideString::npos) end = detail.size();
    out.append(static_cast<std::size_t>(depth + 1) * 2, u' ');
    out.append(detail, start, end - start);
    out += u"\n";
    start = end + 1;
  }
}

}  // namespace

WideString DumpComponentTree(Component& root) {
  WideString out;
  Form* form = root.AsForm();
  std::vector<Component*> listed;
  std::function<void(Component&, int)> walk = [&](Component& c, int depth) {
    Line(out, depth, c, form);
    listed.push_back(&c);
    if (Control* ctl = c.AsControl())
      if (WinControl* w = ctl->AsWinControl())
        for (Control* child : w->ControlList()) walk(*child, depth + 1);
  };
  walk(root, 0);
  for (Component* c : root.ComponentList()) {
    bool seen = false;
    for (Component* l : listed) seen = seen || l == c;
    if (seen) continue;
    out += u"+ ";
    Line(out, 0, *c, form);
  }
  return out;
}

}  // namespace plat::ui
