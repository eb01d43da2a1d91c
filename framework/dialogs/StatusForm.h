#pragma once
// The progress window: a small non-modal window with a gauge that long
// steps (the Excel exports) show while they work. The caller makes it once,
// then StatusStart, StatusProcess per unit of work, StatusEnd.
#include "framework/root/nonCxZqFORM.h"

namespace plat::ui {
class Label;
}
namespace plat::ui {
class Bevel;
class Gauge;
}  // namespace plat::ui

class TfrmStatus : public TnonCxZqForm {
 public:
  PLAT_DECLARE_CLASS(TfrmStatus)
  explicit TfrmStatus(plat::Component* AOwner) : TnonCxZqForm(AOwner) {}

  PLAT_MEMBER(plat::ui::Gauge, StatusBar);
  PLAT_MEMBER(plat::ui::Label, Label1);
  PLAT_MEMBER(plat::ui::Bevel, Bevel1);

  // "S" takes the window's language from the server configuration.
  const plat::WideString& StatusClass() const { return FStatusClass; }
  void SetStatusClass(plat::WideView v) { FStatusClass = plat::WideString(v); }

  // Caption, label and range by the style ("B" batch, "R" report, "T"
  // confirmation, "F" data transfer, anything else as given), then shows
  // the window without making it modal.
  void StatusStart(plat::WideView xProgStyle, plat::WideView xProgName, int xMaxValue, int xMinValue);
  void StatusProcess();
  void StatusEnd();
  void ChangeLabelCaption(plat::WideView xProgStyle, plat::WideView xProgName);
  void SetLangType();

  PLAT_HANDLER(FormDestroy) {}

 private:
  plat::WideString FLanguage_Status;

 protected:
  plat::WideString FStatusClass;
};
