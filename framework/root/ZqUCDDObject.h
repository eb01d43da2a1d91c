#pragma once
// The language data dictionary of a window. Windows register with it (by
// class list, library or program) so that their texts can be translated,
// and ask it for its SERVICES rows, where the class messages live.
//
// This dictionary has no language data of its own: it records what the
// windows register and translates nothing, so every caption stays as the
// window resource gives it and every class message falls back to the text
// its caller gives. A dictionary's SERVICES rows can be handed to it
// (SetServicesData); they are read through TZqServicesData.
#include <vector>

#include "platform/core/Variant.h"
#include "platform/object/Component.h"

// The rows of a dictionary's SERVICES dataset as the windows read them: a
// filtered cursor over rows of named fields (LD002 group, LD003 code, LANG
// text, ...).
class TZqServicesData {
 public:
  virtual ~TZqServicesData() = default;
  virtual bool Active() const = 0;
  virtual bool Filtered() const = 0;
  virtual void SetFiltered(bool v) = 0;
  virtual const plat::WideString& Filter() const = 0;
  virtual void SetFilter(plat::WideView text) = 0;
  virtual void DisableControls() = 0;
  virtual void EnableControls() = 0;
  virtual void First() = 0;
  virtual void Next() = 0;
  virtual bool Eof() const = 0;
  // The current row's field as text; raises plat::DatabaseError for a field
  // the rows do not have.
  virtual plat::WideString FieldText(plat::WideView fieldName) const = 0;
};

// One registration of a window with the dictionary.
struct TDDRegistration {
  plat::WideString Language;
  plat::WideString Kind;       // "CLASS", "VCL", "LIB", a program ID ...
  plat::WideString ClassList;  // ";TFRMX;TFRMBASE" or empty
  int Mode = 0;
  plat::Component* DataModule = nullptr;
  plat::Component* Form = nullptr;
};

class TZqUCDDObject : public plat::Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit TZqUCDDObject(plat::Component* AOwner);

  // Registers a window (and its data module) for translation.
  void SetDDObject(plat::WideView xLanguage, plat::WideView xKind, plat::WideView xClassList, int xMode,
                   plat::Component* xDataModule, plat::Component* xForm);
  // The SERVICES rows for [language, "SERVICES"]; nullptr when the
  // dictionary has none. The rows stay the dictionary's.
  TZqServicesData* GetServicesCDS(const plat::Variant& xParams);

  // The font the dictionary's language needs; empty when the window's own serves.
  const plat::WideString& FontName() const { return FFontName; }
  int FontSize() const { return FFontSize; }
  void SetFont(plat::WideView name, int size);

  void SetServicesData(TZqServicesData* rows) { FServices = rows; }
  const std::vector<TDDRegistration>& Registrations() const { return FRegistrations; }
  // The parameters of every GetServicesCDS call, in order.
  const std::vector<plat::Variant>& ServicesRequests() const { return FServicesRequests; }

 private:
  std::vector<TDDRegistration> FRegistrations;
  std::vector<plat::Variant> FServicesRequests;
  TZqServicesData* FServices = nullptr;
  plat::WideString FFontName;
  int FFontSize = 0;
};
