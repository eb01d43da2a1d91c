/*
 * Joins a standard form to the shared language services and publishes their settings as
 * properties, so that a resource can set them by name. InitComponents loads the resource;
 * FormCreate then reads the settings, registers the class chain and asks for the language library,
 * in that order, because the registration depends on the languages just read.
 */
#include "framework/root/nonCxZqFORM.h"

#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "runtime/LogWriter.h"

using plat::Component;

const plat::ClassInfo& TnonCxZqForm::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TnonCxZqForm>(u"TnonCxZqForm", plat::ui::Form::StaticClass())
          .Boolean(u"HaveChanged", &TnonCxZqForm::HaveChanged, &TnonCxZqForm::SetHaveChanged)
          .Text(u"ExportPath", &TnonCxZqForm::ExportPath, &TnonCxZqForm::SetExportPath)
          .Text(u"Language", &TnonCxZqForm::Language, &TnonCxZqForm::SetLanguage)
          .Text(u"Language2", &TnonCxZqForm::Language2, &TnonCxZqForm::SetLanguage2)
          .Text(u"UICodePage2", &TnonCxZqForm::UICodePage2, &TnonCxZqForm::SetUICodePage2)
          .Enumeration(u"ZqClass", {u"zqNone", u"zqUcClasses", u"zqVCLs", u"zqLIBs", u"zqServices"},
                       &TnonCxZqForm::ZqClass, &TnonCxZqForm::SetZqClass)
          .Text(u"AllClassName", &TnonCxZqForm::AllClassName, &TnonCxZqForm::SetAllClassName)
          .Boolean(u"IsCusDesignForm", &TnonCxZqForm::IsCusDesignForm, &TnonCxZqForm::SetIsCusDesignForm)
          .Boolean(u"IsStartCUSPhrase", &TnonCxZqForm::IsStartCUSPhrase, &TnonCxZqForm::SetIsStartCUSPhrase)
          .Boolean(u"HavePISData", &TnonCxZqForm::HavePISData, &TnonCxZqForm::SetHavePISData)
          .Text(u"OSCodePage", &TnonCxZqForm::OSCodePage)
          .Text(u"UICodePage", &TnonCxZqForm::UICodePage)
          .Text(u"DBCodePage", &TnonCxZqForm::DBCodePage)
          .Register();
  return info;
}

TnonCxZqForm::TnonCxZqForm(Component* AOwner) : Form(AOwner), ZqFormCore(static_cast<plat::ui::Form&>(*this)) {
  FExportPath = GetWorkFolder();
}

void TnonCxZqForm::InitComponents() { plat::InitInheritedComponent(*this); }

void TnonCxZqForm::FormCreate(Component* Sender) {
  ReadStartupSettings();
  // A zqUcClasses window is not registered here; it gets its entry when TransInheritedClass is
  // called from elsewhere.
  if (FZqClass != zqUcClasses) TransInheritedClass();
  LoadLanguageLibrary();
}

void TnonCxZqForm::FormShow(Component* Sender) { DoFormShow(); }

// The list ends before this class: a window derived directly from it contributes just its own
// name.
void TnonCxZqForm::TransInheritedClass() { RegisterClassChain(TnonCxZqForm::StaticClass()); }
