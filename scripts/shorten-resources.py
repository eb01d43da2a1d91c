#!/usr/bin/env python3
"""Rewrites window resources in their short form (platform/object/Resources.h).

    scripts/shorten-resources.py [--check] [FILE.xml ...]

Without files it rewrites every resource of the tree: framework/forms,
modules/*, tests/*/resources. With --check it changes nothing and lists the
files it would change (exit status 1 when there are any).

What it changes, each only where the result reads the same:
- Leading <Property> and <Event> elements of the root, a <Component>, an
  <Inherited> or an <Item> become attributes, in their order, up to the
  first element that cannot: a value of several lines (<Line>) or with tabs
  or line breaks, a property set again further down, a name the element
  uses itself, anything after a comment or another element.
- A label (TLabel, or a TDBLabel bound to nothing) loses a Caption equal to
  the display label of the field its FocusControl, a data-aware control of
  the same resource, is bound to.
- Consecutive plain columns of a data-aware grid view become one <Columns>
  list: a column of the view's column class named view name + field name,
  with DataBinding.FieldName, a Caption equal to the field's display label,
  and for a banded column Position.BandIndex, and nothing else.

Display labels come from the data module resources among the files read
(fields with FieldName, DisplayLabel and DataSet); a binding names its data
module ("dmOrder.dsMain"). The two grid views that the framework binds in
code take their source by name (gdHeadDBTableView1: dsMain, gdBody1DBBTV:
dsBody1) from the data module that the resource's other bindings name.

Comments stay where they are; the layout is written again: two spaces an
indentation level, a collection of childless items on one line when it
fits, start tags wrapped at 120 columns. Python's standard library only.
"""

import argparse
import os
import re
import sys
import unicodedata
import xml.etree.ElementTree as ET

WIDTH = 120
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

LABEL_CLASSES = {"TLabel", "TDBLabel"}
# The data-aware controls that offer their field's display label to a label.
DATA_AWARE = {
    "TcxDBTextEdit", "TcxDBMaskEdit", "TcxDBButtonEdit", "TcxDBMemo", "TcxDBDateEdit", "TFDBEdit",
    "TcxDBCheckBox", "TcxDBImageComboBox",
}
# A data-aware view's column class.
VIEW_COLUMNS = {
    "TcxGridDBTableView": "TcxGridDBColumn",
    "TcxGridDBBandedTableView": "TcxGridDBBandedColumn",
}
# Views of the framework's windows, which its code binds when the resource does not.
FRAMEWORK_VIEWS = {
    "gdHeadDBTableView1": ("TcxGridDBTableView", "dsMain"),
    "gdBody1DBBTV": ("TcxGridDBBandedTableView", "dsBody1"),
}
STRUCTURAL = {
    "Form": {"class", "name"},
    "DataModule": {"class", "name"},
    "Component": {"class", "name", "parent"},
    "Inherited": {"name"},
    "Item": set(),
}
# The elements whose text is a value; elsewhere text is the layout's white space.
TEXT_TAGS = {"Property", "Line", "Columns"}
XML_NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_.\-]*$")


# ---- Reading ---------------------------------------------------------------------

class Resource:
    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8") as f:
            self.text = f.read()
        parser = ET.XMLParser(target=ET.TreeBuilder(insert_comments=True))
        self.root = ET.fromstring(self.text, parser=parser)
        # What lies outside the root element (the declaration, comments) stays as it is.
        start = re.search(r"<(Form|DataModule)\b", self.text)
        self.head = self.text[: start.start()]
        end = self.text.rfind("</" + self.root.tag + ">")
        self.tail = self.text[end + len(self.root.tag) + 3:] if end >= 0 else "\n"


def is_comment(node):
    return node.tag is ET.Comment


def elements(node):
    return [c for c in node if not is_comment(c)]


def prop(node, name):
    """The value a property of the element is given (attribute or element); None when none."""
    for key, value in node.attrib.items():
        if key.lower() == name.lower() and key not in STRUCTURAL.get(node.tag, set()):
            return value
    for c in elements(node):
        if c.tag == "Property" and c.get("name", "").lower() == name.lower() and not elements(c):
            return c.get("value") if "value" in c.attrib else (c.text or "")
    return None


def walk(node):
    yield node
    for c in elements(node):
        yield from walk(c)


# ---- Display labels ----------------------------------------------------------------

class Labels:
    """Display labels of the fields of the data modules, by module, data source and field."""

    def __init__(self, resources):
        self.sources = {}  # data source name -> dataset name; None when two disagree
        self.fields = {}  # (module, dataset, FIELD) -> display label; None when two disagree
        for r in resources:
            if r.root.tag != "DataModule":
                continue
            module = r.root.get("name", "")
            for c in walk(r.root):
                if c.tag != "Component":
                    continue
                cls = c.get("class", "")
                if cls == "TDataSource" and prop(c, "DataSet"):
                    name, dataset = c.get("name", ""), prop(c, "DataSet")
                    self.sources[name] = dataset if self.sources.get(name, dataset) == dataset else None
                field = prop(c, "FieldName")
                dataset = prop(c, "DataSet")
                if module and cls.endswith("Field") and field and dataset:
                    key = (module, dataset, field.upper())
                    label = prop(c, "DisplayLabel") or field
                    self.fields[key] = label if self.fields.get(key, label) == label else None

    def label(self, binding, field):
        """The display label of the field through a "dmX.dsY" binding; None when unknown."""
        if not binding or not field or binding.count(".") != 1:
            return None
        module, source = binding.split(".")
        dataset = self.sources.get(source)
        return self.fields.get((module, dataset, field.upper())) if dataset else None


# ---- Shortening --------------------------------------------------------------------

def hoistable(node, child, later):
    if child.tag not in ("Property", "Event") or elements(child):
        return None
    name = child.get("name", "")
    value = child.get("handler", "") if child.tag == "Event" else (
        child.get("value") if "value" in child.attrib else (child.text or ""))
    if not XML_NAME.match(name) or re.search(r"[\t\r\n]", value):
        return None
    taken = {k.lower() for k in node.attrib} | {k.lower() for k in STRUCTURAL[node.tag]}
    if name.lower() in taken or name.lower() in later:
        return None
    return name, value


def hoist(node):
    if node.tag not in STRUCTURAL:
        return
    children = list(node)
    for i, child in enumerate(children):
        later = {c.get("name", "").lower() for c in children[i + 1:] if c.tag in ("Property", "Event")}
        pair = None if is_comment(child) else hoistable(node, child, later)
        if not pair:
            break
        node.set(*pair)
        node.remove(child)


def drop_property(node, name):
    for key in list(node.attrib):
        if key.lower() == name.lower() and key not in STRUCTURAL.get(node.tag, set()):
            del node.attrib[key]
    for c in elements(node):
        if c.tag == "Property" and c.get("name", "").lower() == name.lower():
            node.remove(c)


def module_of(root):
    """The data module the resource's bindings name; None for none or several."""
    modules = set()
    for c in walk(root):
        for key in ("DataSource", "DataController.DataSource"):
            value = prop(c, key) if c.tag in STRUCTURAL else None
            if value and value.count(".") == 1:
                modules.add(value.split(".")[0])
    return modules.pop() if len(modules) == 1 else None


def shorten_labels(root, labels):
    named = {c.get("name", "").lower(): c for c in walk(root) if c.tag == "Component"}
    for c in walk(root):
        if c.tag != "Component" or c.get("class") not in LABEL_CLASSES:
            continue
        if c.get("class") == "TDBLabel" and (prop(c, "DataSource") is not None or prop(c, "DataField") is not None):
            continue
        caption, focus = prop(c, "Caption"), prop(c, "FocusControl")
        control = named.get((focus or "").lower())
        if caption is None or control is None or control.get("class") not in DATA_AWARE:
            continue
        if labels.label(prop(control, "DataSource"), prop(control, "DataField")) == caption:
            drop_property(c, "Caption")


def plain_column(view_name, column_class, binding, labels, column):
    """The field and band of a column a list makes alike; None for any other."""
    if column.tag != "Component" or column.get("class") != column_class or len(column):
        return None
    attrs = {k.lower(): v for k, v in column.attrib.items() if k not in ("class", "name")}
    field = attrs.pop("databinding.fieldname", None)
    caption = attrs.pop("caption", None)
    band = attrs.pop("position.bandindex", "0") if column_class == "TcxGridDBBandedColumn" else "0"
    if attrs or not field or not re.match(r"^\d+$", band) or column.get("name", "") != view_name + field:
        return None
    if caption is None or labels.label(binding, field) != caption:
        return None
    return field, int(band)


def shorten_columns(root, labels, views):
    module = module_of(root)
    declared = {c.get("name", ""): c for c in walk(root) if c.tag == "Component"}
    for node in list(walk(root)):
        if node.tag == "Component" and node.get("class") in VIEW_COLUMNS:
            view_class = node.get("class")
        elif node.tag == "Inherited" and node.get("name") in views:
            view_class = views[node.get("name")][0]
        else:
            continue
        name = node.get("name", "")
        binding = prop(node, "DataController.DataSource")
        for other in walk(root):
            if not binding and other is not node and other.tag in ("Component", "Inherited") and other.get("name") == name:
                binding = prop(other, "DataController.DataSource")
        if not binding and name in views and module and name not in declared:
            binding = module + "." + views[name][1]
        if not binding:
            continue
        column_class = VIEW_COLUMNS[view_class]
        children = list(node)
        out, run, run_band = [], [], None

        def close():
            if run:
                listed = ET.Element("Columns")
                if run_band:
                    listed.set("band", str(run_band))
                listed.text = " ".join(run)
                out.append(listed)

        for child in children:
            plain = None if is_comment(child) else plain_column(name, column_class, binding, labels, child)
            if plain and (not run or plain[1] == run_band):
                run.append(plain[0])
                run_band = plain[1]
                continue
            close()
            run = []
            if plain:
                run, run_band = [plain[0]], plain[1]
            else:
                out.append(child)
        close()
        for child in children:
            node.remove(child)
        node.extend(out)


# ---- Writing -----------------------------------------------------------------------

def escape_text(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def escape_attr(s):
    return escape_text(s).replace('"', "&quot;")


def width(s):
    """Columns the text takes on a terminal: wide (CJK) characters take two."""
    return sum(2 if unicodedata.east_asian_width(ch) in "WF" else 1 for ch in s)


def start_tag(node, indent, close):
    """The start tag's lines: attributes wrapped under the first one past the width."""
    head = " " * indent + "<" + node.tag
    lines, line, on_line = [], head, 0
    for k, v in node.attrib.items():
        part = "%s=\"%s\"" % (k, escape_attr(v))
        if on_line and width(line) + 1 + width(part) > WIDTH:
            lines.append(line)
            line, on_line = " " * (len(head) + 1) + part, 1
        else:
            line, on_line = line + " " + part, on_line + 1
    lines.append(line + close)
    return lines


def inline(node):
    """The element and its childless children on one line; None when it holds more."""
    if any(is_comment(k) or len(k) for k in node):
        return None
    attrs = "".join(" %s=\"%s\"" % (k, escape_attr(v)) for k, v in node.attrib.items())
    text = node.text or "" if node.tag in TEXT_TAGS else ""
    inner = "".join(inline(k) for k in node) if len(node) else escape_text(text)
    return "<%s%s>%s</%s>" % (node.tag, attrs, inner, node.tag) if inner else "<%s%s/>" % (node.tag, attrs)


def write(node, indent, out):
    pad = " " * indent
    if is_comment(node):
        out.append(pad + "<!--" + node.text + "-->")
        return
    if not len(node):
        text = node.text or "" if node.tag in TEXT_TAGS else ""
        lines = start_tag(node, indent, ">" if text else "/>")
        if node.tag == "Columns" and text.strip():
            # A long list goes on over lines aligned after the start tag.
            first = lines[-1]
            rows, row = [], ""
            for word in text.split():
                lead = first if not rows else " " * width(first)
                if row and width(lead + row + " " + word + "</Columns>") > WIDTH:
                    rows.append(row)
                    row = word
                else:
                    row = row + " " + word if row else word
            rows.append(row)
            lines[-1] = first + rows[0]
            lines += [" " * width(first) + r for r in rows[1:]]
            lines[-1] += "</Columns>"
            out.extend(lines)
            return
        if text:
            lines[-1] += escape_text(text) + "</%s>" % node.tag
        out.extend(lines)
        return
    # A collection of childless items, or a property's lines, on one line when it fits.
    if node.tag in ("Collection", "Property"):
        one = inline(node)
        if one is not None and width(pad + one) <= WIDTH:
            out.append(pad + one)
            return
    out.extend(start_tag(node, indent, ">"))
    for k in node:
        write(k, indent + 2, out)
    out.append(pad + "</%s>" % node.tag)


def render(resource):
    out = []
    write(resource.root, 0, out)
    return resource.head + "\n".join(out) + resource.tail


# ---- The tree ----------------------------------------------------------------------

def tree_resources():
    found = []
    for top in ("framework/forms", "modules"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            found += [os.path.join(folder, f) for f in files if f.endswith(".xml")]
    for folder, _, files in os.walk(os.path.join(ROOT, "tests")):
        if os.path.basename(folder) == "resources":
            found += [os.path.join(folder, f) for f in files if f.endswith(".xml")]
    return sorted(found)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="list the files that would change, change nothing")
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    everything = [Resource(p) for p in tree_resources()]
    chosen = [Resource(p) for p in args.files] if args.files else everything
    labels = Labels(everything + chosen)
    views = dict(FRAMEWORK_VIEWS)
    changed = []
    for r in chosen:
        for node in list(walk(r.root)):
            hoist(node)
        shorten_labels(r.root, labels)
        shorten_columns(r.root, labels, views)
        text = render(r)
        if text != r.text:
            changed.append(r.path)
            if not args.check:
                with open(r.path, "w", encoding="utf-8") as f:
                    f.write(text)
    for p in changed:
        print(os.path.relpath(p, ROOT))
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
