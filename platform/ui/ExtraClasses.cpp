// The menus, bars, ribbon, panels, page and dock controls, timers, the web
// browser, image lists, data modules, the designer and the grid styles,
// registered with the standard classes.
#include "platform/ui/Bars.h"
#include "platform/ui/Designer.h"
#include "platform/ui/Docking.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StatusBars.h"
#include "platform/ui/Styles.h"
#include "platform/ui/Timer.h"
#include "platform/ui/WebBrowser.h"

namespace plat::ui {

// Calls the StaticClass methods for their effect alone and drops the references they return. Those
// in ExtCtrls.cpp register from the initializer of a function-local static, so a second run of
// this function adds nothing for them. If one of their lines were removed, that class would stay
// unregistered until some other code called its StaticClass.
void RegisterExtraClasses() {
  MenuItem::StaticClass();
  Menu::StaticClass();
  PopupMenu::StaticClass();
  MainMenu::StaticClass();
  BarItemLink::StaticClass();
  BarItem::StaticClass();
  BarButton::StaticClass();
  BarLargeButton::StaticClass();
  BarSubItem::StaticClass();
  Bar::StaticClass();
  BarManager::StaticClass();
  RibbonTabGroup::StaticClass();
  RibbonTab::StaticClass();
  Ribbon::StaticClass();
  RibbonForm::StaticClass();
  StatusPanel::StaticClass();
  StatusBar::StaticClass();
  DxStatusBarPanel::StaticClass();
  DxStatusBar::StaticClass();
  TabSheet::StaticClass();
  PageControl::StaticClass();
  CxTabSheet::StaticClass();
  CxPageControl::StaticClass();
  DockControl::StaticClass();
  DockSite::StaticClass();
  LayoutDockSite::StaticClass();
  ContainerDockSite::StaticClass();
  VertContainerDockSite::StaticClass();
  HorizContainerDockSite::StaticClass();
  TabContainerDockSite::StaticClass();
  DockPanel::StaticClass();
  DockCaptionButton::StaticClass();
  // The six entries from here to CategoryPanelGroup ask for their own ancestors while they are
  // being built, so they do not rely on an earlier line having registered a parent.
  GroupBox::StaticClass();
  ScrollBox::StaticClass();
  Splitter::StaticClass();
  Image::StaticClass();
  CategoryPanel::StaticClass();
  CategoryPanelGroup::StaticClass();
  CustomImageList::StaticClass();
  ImageList::StaticClass();
  CxImageList::StaticClass();
  Timer::StaticClass();
  WebBrowser::StaticClass();
  Designer::StaticClass();
  StyleRepository::StaticClass();
  Style::StaticClass();
}

}  // namespace plat::ui
