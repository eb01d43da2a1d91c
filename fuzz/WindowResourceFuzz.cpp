// Window resources: any text read into a plain form or, when it declares a
// data module, into a plain data module, with every class of the framework
// registered. A broken resource raises ResourceError while it is read and
// nothing else; a good one makes its components, and freeing the root frees
// them all.
#include <cstdint>
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "platform/object/DataModule.h"
#include "platform/object/Resources.h"
#include "platform/ui/Form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Windows named by the text find no resources of their own: each input is
  // read alone.
  static const plat::ScopedResourceFolder folder(
      plat::W((std::filesystem::temp_directory_path() / "erp-fuzz-no-resources").string()));
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const plat::WideString xml = plat::W(bytes);
  plat::Owned<plat::Component> root;
  if (bytes.find("<DataModule") != std::string_view::npos)
    root.reset(plat::Create<plat::DataModule>(nullptr));
  else
    root.reset(plat::Create<plat::ui::Form>(nullptr));
  try {
    plat::LoadResourceText(*root, xml, u"fuzz.xml");
  } catch (const plat::ResourceError&) {
  }
  return 0;
}
