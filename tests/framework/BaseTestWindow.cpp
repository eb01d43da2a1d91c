#include "tests/framework/BaseTestWindow.h"

#include <exception>
#include <filesystem>

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"

namespace basetest {

WideString TestResourceFile(WideView name) {
  const std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path() / "resources";
  return plat::W((folder / plat::U8(name)).string());
}

// ---- The data module ------------------------------------------------------------------------

const plat::ClassInfo& TdmBaseTestModule::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TdmBaseTestModule>(u"TdmBaseTestModule", TdmSingle::StaticClass()).Register();
  return info;
}

void TdmBaseTestModule::InitComponents() {
  TdmSingle::InitComponents();
  plat::LoadResourceFile(*this, TestResourceFile(u"TdmBaseTestModule.xml"));
}

// ---- The window ---------------------------------------------------------------------------------

const plat::ClassInfo& TfrmBaseTestWindow::StaticClass() {
  TdmBaseTestModule::StaticClass();
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TfrmBaseTestWindow>(u"TfrmBaseTestWindow", TfrmBase::StaticClass())
          .Handler<&TfrmBaseTestWindow::FormCreate>(u"FormCreate")
          .Register();
  return info;
}

void TfrmBaseTestWindow::InitComponents() {
  TfrmBase::InitComponents();
  plat::LoadResourceFile(*this, TestResourceFile(u"TfrmBaseTestWindow.xml"));
  plat::BindList(*this, {plat::Member(u"edBA001", edBA001), plat::Member(u"edBA002", edBA002)});
}

void TfrmBaseTestWindow::FormCreate(plat::Component* Sender) {
  // A module window creates its data module before the inherited set-up.
  FDM = plat::Create<TdmBaseTestModule>(this);
  TfrmBase::FormCreate(Sender);
  FRequiredFields = u"cdsMain:BA001,BA002";
  dm()->SetRememberField(u"BA003");
  edBA001->SetDataSource(dm()->dsMain);
  edBA001->SetDataField(u"BA001");
  edBA002->SetDataSource(dm()->dsMain);
  edBA002->SetDataField(u"BA002");
}

bool TfrmBaseTestWindow::DoMyAdd(bool xClearRemember) {
  if (xClearRemember && dm()) dm()->ClearMainRemember();
  return TfrmBase::DoMyAdd(xClearRemember);
}

bool TfrmBaseTestWindow::DoMyQuery() {
  if (!FDM) return false;
  SetTableIndex(MainDataSet(), queryWhere, queryOrder);
  SetDataPhase(dpBrowse);
  return MainDataSet()->Active();
}

bool TfrmBaseTestWindow::DoMySave() {
  ++saves;
  plat::data::ClientDataSet* cds = MainDataSet();
  if (!cds || !cds->Active()) return false;
  try {
    if (cds->State() == plat::data::dsEdit || cds->State() == plat::data::dsInsert) cds->Post();
  } catch (const std::exception&) {
    // The required-field check refused the post and told the user.
    return false;
  }
  bool saved = false;
  try {
    saved = FDM->UpdateClient(cds);
  } catch (const std::exception&) {
    saved = false;
  }
  if (!saved) {
    FSaveError = true;
    return false;
  }
  SetDataPhase(dpBrowse);
  return true;
}

}  // namespace basetest
