/*
 * Base window that publishes its settings as named properties, runs the creation hooks in a fixed
 * order and controls ribbon frame drawing in remote sessions. DoCreate calls BeforeSetupWindow,
 * OnCreate and SetupWindow, so a derived SetupWindow can rely on the first two having finished.
 * FormResize and WMSysCommand share the FRibbonNonClientDrawing flag through its setter.
 */
#include "framework/root/ZqForm.h"

#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/ui/Bars.h"
#include "platform/ui/HintStyle.h"
#include "platform/winsys/WinSys.h"
#include "runtime/LogWriter.h"

using plat::ClassBuilder;
using plat::ClassInfo;
using plat::Component;

// The static reference makes registration happen once, on the first call. OSCodePage, UICodePage
// and DBCodePage are given no setter, so they are read-only as published properties.
const ClassInfo& TZqForm::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<TZqForm>(u"TZqForm", plat::ui::RibbonForm::StaticClass())
          .Boolean(u"HaveChanged", &TZqForm::HaveChanged, &TZqForm::SetHaveChanged)
          .Text(u"ExportPath", &TZqForm::ExportPath, &TZqForm::SetExportPath)
          .Text(u"Language", &TZqForm::Language, &TZqForm::SetLanguage)
          .Text(u"Language2", &TZqForm::Language2, &TZqForm::SetLanguage2)
          .Text(u"UICodePage2", &TZqForm::UICodePage2, &TZqForm::SetUICodePage2)
          .Enumeration(u"ZqClass", {u"zqNone", u"zqUcClasses", u"zqVCLs", u"zqLIBs", u"zqServices"}, &TZqForm::ZqClass,
                       &TZqForm::SetZqClass)
          .Text(u"AllClassName", &TZqForm::AllClassName, &TZqForm::SetAllClassName)
          .Boolean(u"IsCusDesignForm", &TZqForm::IsCusDesignForm, &TZqForm::SetIsCusDesignForm)
          .Boolean(u"IsStartCUSPhrase", &TZqForm::IsStartCUSPhrase, &TZqForm::SetIsStartCUSPhrase)
          .Boolean(u"HavePISData", &TZqForm::HavePISData, &TZqForm::SetHavePISData)
          .Text(u"OSCodePage", &TZqForm::OSCodePage)
          .Text(u"UICodePage", &TZqForm::UICodePage)
          .Text(u"DBCodePage", &TZqForm::DBCodePage)
          .Message(WM_SYSCOMMAND, &TZqForm::WMSysCommand)
          .Register();
  return info;
}

TZqForm::TZqForm(Component* AOwner) : RibbonForm(AOwner), ZqFormCore(static_cast<plat::ui::Form&>(*this)) {
  FExportPath = GetWorkFolder();
}

void TZqForm::InitComponents() { plat::InitInheritedComponent(*this); }

// Clears bit 0x10 from the base form's icon set and passes the other bits through: 0x13 becomes
// 0x03.
plat::ui::BorderIcons TZqForm::GetFormBorderIcons() const {
  return plat::ui::BorderIcons::FromBits(RibbonForm::GetFormBorderIcons().Bits() & ~std::uint32_t{0x10});
}

// Form::DoCreate's guarded OnCreate with the hooks inside the guard: a set-up
// that raised leaves SetupWindow out, as a window's code after a failed
// base call never ran either.
void TZqForm::DoCreate() {
  plat::RunGuarded([&] {
    BeforeSetupWindow();
    OnCreate(this);
    SetupWindow();
  });
}

void TZqForm::FormCreate(Component* Sender) {
  ReadStartupSettings();
  // Windows of kind zqUcClasses register their class list themselves, later.
  if (FZqClass != zqUcClasses) TransInheritedClass();
  LoadLanguageLibrary();
}

void TZqForm::FormShow(Component* Sender) { DoFormShow(); }

// Registers the chain from TZqForm's own class, not from the derived class of the instance. The
// hint font is changed only when DDCenter exists, names a font and a hint controller is present;
// the null tests must stay ahead of the calls.
void TZqForm::TransInheritedClass() {
  RegisterClassChain(TZqForm::StaticClass());
  if (DDCenter && !DDCenter->FontName().empty() && ZqHintStyleController)
    ZqHintStyleController->SetHintFont(DDCenter->FontName(), DDCenter->FontSize(), plat::ui::fqClearType);
}

void TZqForm::SetRibbonNonClientDrawing(bool v) { FRibbonNonClientDrawing = v; }

// A ribbon drawing the frame of a minimised window leaves artefacts on a
// remote desktop, so the drawing is off while the window is minimised.
void TZqForm::FormResize(Component* Sender) {
  // Outside a remote session, or without a ribbon, the flag is left as it is.
  if (plat::winsys::GetSystemMetrics(plat::winsys::SM_REMOTESESSION) == 0 || !dxRibbon1) return;
  // The second branch acts only if drawing is off, so ordinary resizing does not set it again each
  // time.
  if (GetWindowState() == plat::ui::wsMinimized)
    SetRibbonNonClientDrawing(false);
  else if (!FRibbonNonClientDrawing)
    SetRibbonNonClientDrawing(true);
}

// Drawing is switched before DefaultHandler carries out the command, so it is already off when the
// window minimises; other system commands switch it on. The message is passed on in every case,
// otherwise commands such as move or close would have no effect.
void TZqForm::WMSysCommand(plat::WinMessage& Message) {
  if (plat::winsys::GetSystemMetrics(plat::winsys::SM_REMOTESESSION) != 0 && dxRibbon1)
    SetRibbonNonClientDrawing(Message.WParam != SC_MINIMIZE);
  DefaultHandler(Message);
}
