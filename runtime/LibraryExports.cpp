#include "runtime/LibraryExports.h"

#include <algorithm>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "runtime/MainFormContract.h"

TDLLControllerClass DLLControllerClass = nullptr;
TfrmRadicalClass frmRadicalClass = nullptr;

// The component library of this copy: its application object comes into
// being on initialisation and, as it does when it ends, frees the windows
// still left on finalisation, before the library's code goes away.
void dxInitialize() { plat::ui::App(); }

void dxFinalize() {
  // Freeing a form frees the forms it owns too, so look again each time.
  for (;;) {
    const std::vector<plat::ui::Form*>& forms = plat::ui::App().Forms();
    auto it = std::find_if(forms.rbegin(), forms.rend(), [](plat::ui::Form* f) { return !f->Destroying(); });
    if (it == forms.rend()) break;
    (*it)->Free();
  }
}

TDLLBaseController* GetController() {
  if (!DLLControllerClass)
    throw plat::Exception(u"QXR DLL Internal Error :\rNot Assign \"DLLControllerClass\" varible");
  return DLLControllerClass();
}
