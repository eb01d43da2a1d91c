#pragma once
// What the controller and the login context require of a module's main form.
// The root business form fulfils it; the runtime knows the form only through
// this contract, so the controller and the login context stay below the
// framework's form tree.
#include "platform/core/StringList.h"
#include "runtime/SysTypes.h"

namespace plat {
class Component;
}
namespace plat::ui {
class Form;
}  // namespace plat::ui

class TBrokers;

// The message window of the login context: shows the messages collected in
// the collecting mode and answers whether they were shown.
class TMessageWindowContract {
 public:
  virtual ~TMessageWindowContract() = default;
  virtual bool ShowMDFMsg(plat::StringList& messages) = 0;
};

class TMainFormContract {
 public:
  virtual ~TMainFormContract() = default;

  // The window behind the contract (events, visibility, handle, modal show).
  virtual plat::ui::Form& Window() = 0;

  // --- controller protocol ---
  // The login context; it exists when the constructor returns.
  TBrokers* FBrain = nullptr;
  // Start-up failure: a negative message number, and the failure text.
  int FClassMessageID = 0;
  WideString FClassMessage;
  TWorkStyles FWorkStyle = c_AllWorkStyles;
  TSetAction FSetAction = saNone;
  Variant FActionData;
  WideString FCondition;
  Variant FActionResult;
  int FReturnCode = 0;
  // 2 = the host forced the quit: no question about unsaved changes.
  int FQuitMode = 0;
  WideString FProgver;

  virtual bool Initialize(const Variant& xUserInfo) = 0;
  virtual void SetButtomState() = 0;

  // --- login context ---
  // ProgIDs of the module's own counter objects; empty when there are none.
  WideString ModiCounterC_PROGID;
  WideString ModiCounterS_PROGID;
  // Comma list of counter operations the module's own counter answers.
  WideString FModiCounterFun;
  // True while a started program or a direct print is handed to the shell.
  bool FHaveChildForm = false;

  // Lets the module rewrite the values of an operation routed to its own counter.
  virtual void SetModiCounterValue(const WideString& xType, const Variant& xValues, Variant& values) {
    values = xValues;
  }
  // The data module's advanced data control is active.
  virtual bool ActiveAdvDataControl() const { return false; }
  // Code-page settings of the root form.
  virtual int UIChangeType() const { return 0; }
  virtual WideString UICodePage() const { return u"950"; }
  virtual WideString OSCodePage() const { return u"950"; }
  // The login context's message window, when the form provides one.
  virtual TMessageWindowContract* CreateMessageWindow(TBrokers& owner) { return nullptr; }
};

// The module's main form class: the library's start-up block sets it; the
// controller creates the form through it with no owner.
using TfrmRadicalClass = TMainFormContract* (*)(plat::Component* owner);
extern TfrmRadicalClass frmRadicalClass;
