#pragma once
// A short fixed list of values (codes with descriptions, optionally with a
// title row and a second text column) in a grid sized to its contents; the
// cell the user picks is handed back or written into a field.
#include "framework/root/ZqForm.h"

namespace plat::ui {
class Button;
class Form;
class Panel;
}  // namespace plat::ui
namespace plat::ui {
class StringGrid;
}

// The field a pick list writes into; the data module's fields answer it.
class TF2ArrayField {
 public:
  // Small-integer, integer and float fields take the pick as edit text.
  virtual bool IsNumberField() const = 0;
  // The field's entry conversion, as typing the text would.
  virtual void SetEditText(plat::WideView text) = 0;
  // The wide field writer, which respects a read-only field.
  virtual void SetWideText(plat::WideView text) = 0;

 protected:
  ~TF2ArrayField() = default;
};

class TfrmFArray final : public TZqForm {
 public:
  PLAT_DECLARE_CLASS(TfrmFArray)
  explicit TfrmFArray(plat::Component* AOwner) : TZqForm(AOwner) {}

  PLAT_MEMBER(plat::ui::Panel, Panel1);
  PLAT_MEMBER(plat::ui::StringGrid, StringGrid1);
  PLAT_MEMBER(plat::ui::Panel, Panel2);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  // The text picked.
  const plat::WideString& Pick() const { return FPick; }

  PLAT_HANDLER_OF(FormClose, plat::Component* Sender, plat::ui::CloseAction& Action);

  // Two columns: label and text of each entry, trimmed (a value that is no
  // array is one entry).
  void Display(const plat::Variant& xLabel, const plat::Variant& xText);
  // Three columns under a title row: label, first and second text.
  void Display2(const plat::Variant& xTitle, const plat::Variant& xLabel, const plat::Variant& xText1,
                const plat::Variant& xText2);

  // Show the list modally; the text picked on OK, else "". The dialog frees
  // itself before returning.
  plat::WideString F2Metric(plat::ui::Form* xForm, const plat::Variant& xLabel, const plat::Variant& xText);
  plat::WideString F2Metric2(plat::ui::Form* xForm, const plat::Variant& xTitle, const plat::Variant& xLabel,
                             const plat::Variant& xText1, const plat::Variant& xText2);

 protected:
  void BeforeSetupWindow() override;
  void SetupWindow() override;

 private:
  plat::WideString ShowList(plat::ui::Form* xForm);
  double CharWidth() const;
  // Window and buttons follow the column widths.
  void FitWindow(int columnsWidth);

  plat::WideString FPick;
  plat::WideString FLanguage;
};

// The entry points the business windows call: each makes the dialog owned
// by the form (one at a time) and runs its operation of the same name.
plat::WideString F2Metric(plat::ui::Form* xForm, const plat::Variant& xLabel, const plat::Variant& xText);
plat::WideString F2Metric2(plat::ui::Form* xForm, const plat::Variant& xTitle, const plat::Variant& xLabel,
                           const plat::Variant& xText1, const plat::Variant& xText2);
// With a field given: a non-empty pick is written into it.
void F2Array(plat::ui::Form* xForm, TF2ArrayField* xField, const plat::Variant& xLabel, const plat::Variant& xText);
void F2Array2(plat::ui::Form* xForm, TF2ArrayField* xField, const plat::Variant& xTitle, const plat::Variant& xLabel,
              const plat::Variant& xText1, const plat::Variant& xText2);
