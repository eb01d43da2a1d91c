// User settings documents (stored window layouts): the first line is an
// XPath expression, the second a component ID, the rest the document. A
// text that is no document raises EMTDocError and nothing else. A document
// that loads gives text that loads to the same text; reading a property
// creates nothing; merging is idempotent; merging, reducing and querying
// raise only the document's errors; and applying it to a small window in
// the tolerant mode reports what it cannot apply instead of failing.
#include <cstdint>

#include "framework/root/MT_Doc.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

using plat::WideString;

namespace {

// The errors a document may raise by its own account.
template <class F>
bool Documented(F&& f) {
  try {
    f();
    return true;
  } catch (const EMTDocError&) {
  } catch (const plat::ConversionError&) {
  }
  return false;
}

plat::ui::Form* Window() {
  auto* form = plat::Create<plat::ui::Form>(nullptr);
  form->SetName(u"frmVori09_1");
  for (const char16_t* name : {u"edTC001", u"edTC002"}) {
    auto* edit = plat::Create<plat::ui::Edit>(form);
    edit->SetName(name);
    edit->SetParent(form);
  }
  auto* label = plat::Create<plat::ui::Label>(form);
  label->SetName(u"lblUDF01");
  label->SetParent(form);
  return form;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const WideString query = plat::W(in.Line());
  const WideString id = plat::W(in.Line());
  TMT_Doc doc;
  try {
    doc.LoadXml(plat::W(in.Rest()));
  } catch (const EMTDocError&) {
    return 0;
  }
  const WideString text = doc.Text();
  fuzz::Require(TMT_Doc(text).Text() == text, "a document's text does not load to the same text");

  (void)doc.GetComponetAttr(id, u"Left");
  fuzz::Require(doc.Text() == text, "reading a property changed the document");

  (void)Documented([&] { (void)doc.Query(query); });

  // Merging twice changes nothing the first merge did not (a document may
  // repeat an element or a property: the last value merged wins).
  TMT_Doc copy(text);
  if (Documented([&] { copy.Merge(doc); })) {
    const WideString once = copy.Text();
    copy.Merge(doc);
    fuzz::Require(copy.Text() == once, "merging the same document again changed the result");
  }
  TMT_Doc reference;
  (void)Documented([&] { copy.Diff(reference); });

  plat::Owned<plat::Component> window(Window());
  (void)Documented([&] { doc.LoadComponents(window.get(), [](plat::WideView) {}); });
  return 0;
}
