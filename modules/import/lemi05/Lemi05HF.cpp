/*
 * The code fills and serves the expense rows nested under a declaration header. The base class
 * numbers the rows and checks the required fields as SetEnviroment tells it to; each new row then
 * takes its keys from the header in the data module's cdsMain, and F2 chooses a look-up by the
 * field's name.
 */
#include "modules/import/lemi05/Lemi05HF.h"

#include <exception>

#include "modules/import/lemi05/Lemi05CD.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

PLAT_DEFINE_CLASS(TfrmLemi05HF, TfrmSimpleBody);

using plat::data::ClientDataSet;
using plat::data::Field;

TfrmLemi05HF* CreateLemi05HF(plat::Component* AOwner) {
  try {
    return plat::Create<TfrmLemi05HF>(AOwner);
  } catch (const std::exception&) {
    return nullptr;
  }
}

TdmLemi05* TfrmLemi05HF::DeclarationModule() const { return dynamic_cast<TdmLemi05*>(BaseDM()); }

void TfrmLemi05HF::SetEnviroment() {
  TfrmSimpleBody::SetEnviroment();
  // The text names the data set first, then after the colon its fields, separated by commas.
  FRequiredFields = u"cdsHand:TH004,TH006,TH007";
  SetIsSimpleBodySeq(true);
  SetSimpleBodySeqField(u"TH003");
}

void TfrmLemi05HF::DefaultSimpleBodyData() {
  // The base has to run first, because the sequence it gives the row in TH003 is read back below.
  TfrmSimpleBody::DefaultSimpleBodyData();
  TdmLemi05* m = DeclarationModule();
  ClientDataSet* rows = SimpleBodyDataSet();
  if (!m || !rows) return;
  auto put = [rows](plat::WideView name, plat::WideView value) {
    SetFieldByString(rows->FieldByName(name), value, false);
  };
  put(u"TH001", m->cdsMain->FieldByName(u"TG001")->AsWideString());
  put(u"TH002", m->cdsMain->FieldByName(u"TG002")->AsWideString());
  put(u"TH007", u"2");
  put(u"TH011", u"N");
  int sequence = 0;
  plat::TryStrToInt(plat::Trim(rows->FieldByName(u"TH003")->AsWideString()), sequence);
  // The number is written back with leading zeros, 7 as "0007", so that the rows keep their order
  // when TH003 is compared as text.
  put(u"TH003", ZeroPadInt(4, sequence));
  put(u"TH017", u"N");
  rows->FieldByName(u"TH007")->SetReadOnly(false);
}

void TfrmLemi05HF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmSimpleBody::OpenF2Window(Key, ActiveCtrl);
  // Without the declaration's module, or on a control outside this window's grid, there is no
  // field and the base's handling is all that happens.
  Field* field = DeclarationModule() ? OwnGridPickField(ActiveCtrl) : nullptr;
  if (!field) return;
  const WideString name = field->FieldName();
  if (name == u"TH004")
    F2openFieldWin(field, Variant(u"IPSMA"), Variant(u"01"), Variant(u""), u"");
  else if (name == u"TH006")
    F2openFieldWin(field, Variant(u"PURMA"), Variant(u"02"), Variant(u""), u"");
  else if (name == u"TH015")
    F2openPhraseField(field);
  else if (name == u"TH016")
    F2openFieldWin(field, Variant(u"CMSNA"), Variant(u"01"), Variant(u"1"), u"");
}
