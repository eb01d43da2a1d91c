// Connecting the root data module: where the server object comes from, the
// log-in handshake, the server's settings in the login context, the field
// lists of the server's queries, the server date and SQL settings, and the
// rules the data module gives the run-time designer.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Designer.h"
#include "platform/ui/StatusBars.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "tests/framework/DmRadicalTest.h"

using namespace formstest;
using plat::data::ClientDataSet;
using plat::data::DataPacket;
using plat::data::Field;
using plat::data::FieldDef;

namespace {

// Rows of a fixed packet; records the change logs it is sent.
class MemoryProvider : public plat::data::Provider {
 public:
  explicit MemoryProvider(DataPacket packet) : packet_(std::move(packet)) {}
  // The request is ignored and the same packet is returned each time, so what was applied does not
  // show up in a later fetch.
  DataPacket GetRecords(const plat::data::FetchRequest&, int, Variant&) override { return packet_; }
  // Keeps a copy of the change log and returns a default result, which the data module takes as
  // success. A test can then see which fields would have reached the server.
  plat::data::ApplyResult ApplyUpdates(const plat::data::Delta& delta, int) override {
    deltas.push_back(delta);
    return {};
  }
  std::vector<plat::data::Delta> deltas;

 private:
  DataPacket packet_;
};

// A data module that opens its main dataset from a provider, as the base
// maintenance data module does from the server.
class TdmWithMain : public TdmRadical {
 public:
  using TdmRadical::TdmRadical;
  // Needs a cdsMain component and a provider set before ConnectToServer. The provider is attached
  // only here, at the moment of opening, when the fields have already been matched with the
  // server's columns.
  bool OpenMainDataSet() override {
    auto* cds = dynamic_cast<ClientDataSet*>(FindComponent(u"cdsMain"));
    cds->SetProvider(provider);
    cds->Open();
    return cds->Active();
  }
  plat::data::ProviderPtr provider;
};

// Stands in for the remote road: it records how it was called and hands out its own server object,
// so a test can tell which road was taken without any network.
class FakeTransport : public TAppServerTransport {
 public:
  plat::DispatchPtr Connect(WideView address, int port, WideView serverName, bool supportCallbacks) override {
    calls.push_back({WideString(address), port, WideString(serverName), supportCallbacks});
    return object;
  }
  struct Call {
    WideString address;
    int port;
    WideString serverName;
    bool callbacks;
  };
  std::vector<Call> calls;
  // A different object from the fixture's in-process server, so comparing FAPPServer with it shows
  // which of the two the data module is using.
  plat::com::DispatchTablePtr object = MakeFakeServer();
};

// The field gets the same owner as its dataset, so both belong to the data module.
Field* AddText(ClientDataSet* ds, WideView name, int size) {
  return AddField(ds, new plat::data::WideStringField(ds->Owner()), name, size);
}

// Field names in the order of the change log, so an expectation checks both which fields are sent
// and their sequence.
std::vector<WideString> DeltaFieldNames(const plat::data::Delta& delta) {
  std::vector<WideString> out;
  for (const auto& f : delta.fields) out.push_back(f.name);
  return out;
}

class DmRadicalConnectTest : public DmRadicalTest {};

}  // namespace

TEST_F(DmRadicalConnectTest, ResourceDeclaresTheConnectionAndTheDesigner) {
  ASSERT_NE(dm->MIDAS, nullptr);
  ASSERT_NE(dm->SOB, nullptr);
  ASSERT_NE(dm->zFormDesigner1, nullptr);
  EXPECT_EQ(dm->MIDAS->ServerName(), u"VORIS01S.Class1");
  EXPECT_EQ(dm->MIDAS->Address(), u"127.0.0.1");
  // These are the values before any connection is made. Nothing may connect while the data module
  // is being created, so Connected has to be false here.
  EXPECT_FALSE(dm->MIDAS->SupportCallbacks());
  EXPECT_FALSE(dm->MIDAS->Connected());
  EXPECT_FALSE(dm->zFormDesigner1->AllowNewComponents());
  EXPECT_TRUE(dm->zFormDesigner1->CloseDeactivates());
  EXPECT_TRUE(dm->PowerControl());
  EXPECT_EQ(dm->TableCount(), 0);
  EXPECT_TRUE(dm->TableSchemaData().IsEmpty());
  EXPECT_FALSE(dm->RetryUpdate);
  EXPECT_EQ(dm->GetValue(u""), u"");
}

TEST_F(DmRadicalConnectTest, LocalAddressLogsInToTheInProcessServerWithNineTexts) {
  ASSERT_TRUE(dm->ConnectToServer());

  EXPECT_EQ(serverObjectsMade, 1);
  ASSERT_TRUE(plat::com::IsAutomationObject(dm->FAPPServer));
  EXPECT_EQ(dm->FAPPServer.ToDispatch(), server);
  EXPECT_TRUE(dm->MIDAS->Connected());
  // The server object is held in two places, FAPPServer and the connection component, and both
  // must refer to the same object.
  EXPECT_EQ(dm->MIDAS->AppServer().ToDispatch(), server);
  EXPECT_EQ(dm->MIDAS->Port(), 211);

  ASSERT_EQ(server->CallCount(u"Connect"), 1);
  const Variant login = server->CallsTo(u"Connect")[0].argsIn[0];
  // The order of these nine values is the agreement with the server. Index 4 is the power control
  // switch, index 7 the database version and index 8 the flag derived from that version.
  EXPECT_EQ(Texts(login), (std::vector<WideString>{u"VORI09", u"U01", u"C01", u"DB01", u"True", u"10.1.2.3", u"PC-01",
                                                   u"HXDB16.0.0040", u"Y"}));
  // Each value travels as text, including the switch, which is sent as the word True and not as a
  // Boolean.
  for (int i = 0; i <= 8; ++i) EXPECT_TRUE(login[i].IsString()) << i;
  // The order of the handshake is fixed: log in first, then read the settings, then ask for the
  // field lists.
  EXPECT_EQ(server->CallNames(), (std::vector<WideString>{u"Connect", u"SvrData", u"GetFields"}));
}

TEST_F(DmRadicalConnectTest, DatabaseVersionDecidesTheLastLoginValue) {
  struct Case {
    const char16_t* version;
    const char16_t* flag;
  } cases[] = {
      {u"HXDB16.0.0039", u"N"},
      {u"HXDB16.0.0040", u"Y"},
      {u"HXDB16.1.0000", u"Y"},
      {u"HXDB15.9.9999", u"N"},
      {u"", u"N"},
  };
  // The flag turns to Y from HXDB16.0.0040 upwards. 16.1.0000 passes although its last part is
  // smaller, 15.9.9999 does not although its last part is larger, and an empty version counts as
  // too old.
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.version));
    form->dbVersion = c.version;
    // The same data module connects again in each pass, so the earlier calls are cleared to make
    // index 0 the login of this pass.
    server->ClearCalls();
    ASSERT_TRUE(dm->ConnectToServer());
    const Variant login = server->CallsTo(u"Connect")[0].argsIn[0];
    EXPECT_EQ(plat::VarToStr(login[7]), c.version);
    EXPECT_EQ(plat::VarToStr(login[8]), c.flag);
  }
}

TEST_F(DmRadicalConnectTest, PowerControlSwitchedOffIsSentAsFalse) {
  // Must be set before connecting, because the switch is sent with the login.
  dm->SetPowerControl(false);
  ASSERT_TRUE(dm->ConnectToServer());
  EXPECT_EQ(plat::VarToStr(server->CallsTo(u"Connect")[0].argsIn[0][4]), u"False");
}

TEST_F(DmRadicalConnectTest, ServerSettingsGoIntoTheLoginContext) {
  // The settings arrive as one text of name=value lines. Some are kept under their own names in
  // the server list of the login context, while others go to a property of that context or of the
  // data module.
  server->Returns(u"SvrData", Variant(u"DATA_USER=U77\r\nDATA_USER_FIELDNAME=TC010\r\nDATA_GROUP=G1\r\n"
                                      u"DATA_PARENTGROUP=G0\r\nADVDATACONTROL=Y\r\nACTIVEADVDATACONTROL=Y\r\n"
                                      u"MIDDLEDBNAMES=MID1,MID2\r\nUSER_GROUP=UG\r\nGROUP_LIST=A,B\r\n"
                                      u"POWER_DATA=1;2\r\nM11_TABLE=COPTC\r\n"));
  ASSERT_TRUE(dm->ConnectToServer());

  EXPECT_EQ(brokers->Server().Value(u"USER_GROUP"), u"UG");
  EXPECT_EQ(brokers->Server().Value(u"GROUP_LIST"), u"A,B");
  EXPECT_EQ(brokers->Server().Value(u"POWER_DATA"), u"1;2");
  EXPECT_EQ(brokers->Server().Value(u"M11_TABLE"), u"COPTC");
  EXPECT_EQ(brokers->DataUser(), u"U77");
  EXPECT_EQ(brokers->DataUserFieldName(), u"TC010");
  EXPECT_EQ(brokers->DataGroup(), u"G1");
  EXPECT_EQ(brokers->DataParentGroup(), u"G0");
  EXPECT_TRUE(brokers->AdvDataControl());
  EXPECT_TRUE(dm->ActiveAdvDataControl());
  EXPECT_EQ(dm->MiddleDBNames(), u"MID1,MID2");
}

TEST_F(DmRadicalConnectTest, SwitchesAreOnOnlyForY) {
  server->Returns(u"SvrData", Variant(u"ADVDATACONTROL=y\r\nACTIVEADVDATACONTROL=N\r\n"));
  // Both switches start as on, so finding them off proves that the server's answer was applied.
  // The lower-case y does not count as on.
  brokers->SetAdvDataControl(true);
  dm->SetActiveAdvDataControl(true);
  ASSERT_TRUE(dm->ConnectToServer());
  EXPECT_FALSE(brokers->AdvDataControl());
  EXPECT_FALSE(dm->ActiveAdvDataControl());
  EXPECT_EQ(brokers->DataUser(), u"");
}

TEST_F(DmRadicalConnectTest, RefusedLoginIsFalseAfterTheHandshakeRan) {
  server->Returns(u"Connect", Variant(-3));
  server->Returns(u"SvrData", Variant(u"USER_GROUP=UG\r\n"));
  // A negative answer to Connect makes the result false, but it does not cut the handshake short:
  // the settings are still read and stored, and the field lists are still asked for. A caller has
  // to go by the result, not by the filled context.
  EXPECT_FALSE(dm->ConnectToServer());
  EXPECT_EQ(brokers->Server().Value(u"USER_GROUP"), u"UG");
  EXPECT_EQ(server->CallCount(u"GetFields"), 1);
}

TEST_F(DmRadicalConnectTest, FirstAddressOfTheListChoosesTheRoad) {
  auto transport = std::make_shared<FakeTransport>();
  SetAppServerTransport(transport);

  // The configuration is read again at each connect. Only the first name in the list decides: the
  // local address first means the in-process server, even with a remote one behind it.
  WriteIni("[Server Information]\nComputerName=127.0.0.1;10.0.0.9\nServerPort=3000\n");
  ASSERT_TRUE(dm->ConnectToServer());
  EXPECT_EQ(serverObjectsMade, 1);
  EXPECT_TRUE(transport->calls.empty());
  EXPECT_EQ(dm->MIDAS->Port(), 3000);

  WriteIni("[Server Information]\nComputerName=10.0.0.9;127.0.0.1\nServerPort=3000\nSupportCallBack=Y\n");
  // The order is now reversed, so the transport is used and the number of in-process objects stays
  // at 1. The port and the callback setting from the file are handed on with the address.
  ASSERT_TRUE(dm->ConnectToServer());
  EXPECT_EQ(serverObjectsMade, 1);
  ASSERT_EQ(transport->calls.size(), 1u);
  EXPECT_EQ(transport->calls[0].address, u"10.0.0.9");
  EXPECT_EQ(transport->calls[0].port, 3000);
  EXPECT_EQ(transport->calls[0].serverName, u"VORIS01S.Class1");
  EXPECT_TRUE(transport->calls[0].callbacks);
  // The second connection replaces the server object of the first, and the log-in handshake runs
  // again on the new one.
  EXPECT_EQ(dm->FAPPServer.ToDispatch(), transport->object);
  EXPECT_EQ(transport->object->CallCount(u"Connect"), 1);
}

TEST_F(DmRadicalConnectTest, RemoteServerThatCannotBeReachedFailsWithASocketError) {
  // The socket road of this module copy; nothing listens there.
  WriteIni("[Server Information]\nComputerName=127.0.0.2\nServerPort=1\nConnectTimeout=200\n");
  // The connection error reaches the caller as an exception and not as a false result. No
  // in-process server is made as a substitute, and the connection stays marked as closed.
  EXPECT_THROW(dm->ConnectToServer(), ESocketConnectionError);
  EXPECT_EQ(serverObjectsMade, 0);
  EXPECT_FALSE(dm->MIDAS->Connected());
}

TEST_F(DmRadicalConnectTest, ConfigurationErrorLeavesTheAddressEmptyAndThePortDefault) {
  auto transport = std::make_shared<FakeTransport>();
  SetAppServerTransport(transport);
  // With no configuration to read, connecting goes on instead of failing. The empty address is not
  // taken as local, so the transport is asked, with the default port 211.
  UseEmptyRegistry();
  ASSERT_TRUE(dm->ConnectToServer());
  ASSERT_EQ(transport->calls.size(), 1u);
  EXPECT_EQ(transport->calls[0].address, u"");
  EXPECT_EQ(transport->calls[0].port, 211);
}

TEST_F(DmRadicalConnectTest, ServerObjectThatCannotBeMadePassesItsErrorOn) {
  plat::winsys::UnregisterFactory(u"VORIS01S.Class1");
  // The failure to create the object is not turned into a false result; the caller gets the
  // original OLE error.
  EXPECT_THROW(dm->ConnectToServer(), plat::com::OleSysError);
}

TEST_F(DmRadicalConnectTest, FieldsTheServerLacksBecomeInternalCalculatedAndStayOnTheClient) {
  // The fixture's data module is freed and replaced by one that opens its main dataset from a
  // provider. Both dm and its Brain have to be set again, because the old pointer is no longer
  // valid and the new module has no login context yet.
  dm->Free();
  auto* owned = plat::Create<TdmWithMain>(form);
  dm = owned;
  dm->Brain = brokers;

  auto* main = new ClientDataSet(dm);
  main->SetName(u"cdsMain");
  AddText(main, u"TC001", 10);
  AddText(main, u"TC002", 10);
  // TC099 and TC098 are missing from the server's list below, one as text and one as a number.
  // TC097 is missing too but is already a calculated field, which must stay as it is.
  AddText(main, u"TC099", 10);
  AddField(main, new plat::data::IntegerField(dm), u"TC098");
  Field* calc = AddText(main, u"TC097", 10);
  calc->SetFieldKind(plat::data::fkCalculated);
  auto* bodyField =
      dynamic_cast<plat::data::DataSetField*>(AddField(main, new plat::data::DataSetField(dm), u"qryBody1"));
  auto* body = new ClientDataSet(dm);
  body->SetName(u"cdsBody1");
  AddText(body, u"TD001", 10);
  AddText(body, u"TD099", 10);
  body->SetDataSetField(bodyField);

  // Each entry is a query name, a bar and the column names between commas. Names are compared
  // without regard to case, so tc002 matches TC002 and QRYBODY1 matches the field qryBody1.
  server->Returns(u"GetFields",
                  plat::VarArrayOf({Variant(u"QRYMAIN|,TC001,,tc002,,QRYBODY1,"), Variant(u"QRYBODY1|,TD001,")}));
  DataPacket packet;
  FieldDef nested = Def(u"qryBody1", plat::data::ftDataSet);
  nested.ChildDefs = {Def(u"TD001", plat::data::ftWideString, 10)};
  // The packet carries only the server's columns. Opening would fail on TC099 or TD099 if they
  // were still data fields, so their kind has to change before the dataset is opened.
  packet.fields = {Def(u"TC001", plat::data::ftWideString, 10), Def(u"TC002", plat::data::ftWideString, 10), nested};
  plat::data::PacketRow row;
  row.values = {Variant(u"A1"), Variant(u"B1"), Variant()};
  DataPacket detail;
  detail.rows.push_back(plat::data::PacketRow{{Variant(u"D1")}, {}});
  // The value slot of the nested field stays empty; its rows travel in details, one packet for
  // each nested field.
  row.details.push_back(detail);
  packet.rows.push_back(row);
  auto provider = std::make_shared<MemoryProvider>(packet);
  owned->provider = provider;

  ASSERT_TRUE(dm->ConnectToServer());

  EXPECT_EQ(main->FieldByName(u"TC001")->FieldKind(), plat::data::fkData);
  EXPECT_EQ(main->FieldByName(u"TC002")->FieldKind(), plat::data::fkData);
  EXPECT_EQ(main->FieldByName(u"TC099")->FieldKind(), plat::data::fkInternalCalc);
  // A text field that becomes internal calculated is also cut to size 1, while the calculated
  // field keeps its 10. This is why XY comes back as X further down.
  EXPECT_EQ(main->FieldByName(u"TC099")->Size(), 1);
  EXPECT_EQ(main->FieldByName(u"TC098")->FieldKind(), plat::data::fkInternalCalc);
  EXPECT_EQ(main->FieldByName(u"TC097")->FieldKind(), plat::data::fkCalculated);
  EXPECT_EQ(main->FieldByName(u"TC097")->Size(), 10);
  EXPECT_EQ(body->FieldByName(u"TD001")->FieldKind(), plat::data::fkData);
  EXPECT_EQ(body->FieldByName(u"TD099")->FieldKind(), plat::data::fkInternalCalc);
  // The initial lists name the fields in the order they were declared and include those the server
  // lacks.
  EXPECT_EQ(Texts(dm->FInitialMainFields),
            (std::vector<WideString>{u"TC001", u"TC002", u"TC099", u"TC098", u"TC097", u"qryBody1"}));
  EXPECT_EQ(Texts(dm->FInitialBodyFields), (std::vector<WideString>{u"TD001", u"TD099"}));

  // Opened with the server's columns; the client-only fields keep their values.
  ASSERT_TRUE(main->Active());
  ASSERT_TRUE(body->Active());
  EXPECT_EQ(body->FieldByName(u"TD001")->AsString(), u"D1");
  main->Edit();
  main->FieldByName(u"TC099")->SetAsString(u"XY");
  main->FieldByName(u"TC001")->SetAsString(u"A2");
  main->Post();
  EXPECT_EQ(main->FieldByName(u"TC099")->AsString(), u"X");
  ASSERT_TRUE(dm->UpdateClient(main));
  ASSERT_EQ(provider->deltas.size(), 1u);
  // TC099 was edited as well but is not sent, since the server has no such column. The nested
  // field is left out of the main list too.
  EXPECT_EQ(DeltaFieldNames(provider->deltas[0]), (std::vector<WideString>{u"TC001", u"TC002"}));
  // Applying the update must not lose the client-only value.
  EXPECT_EQ(main->FieldByName(u"TC099")->AsString(), u"X");
}

TEST_F(DmRadicalConnectTest, NestedDatasetWithoutQryIsMatchedByItsWholeFieldName) {
  auto* main = new ClientDataSet(dm);
  main->SetName(u"cdsMain");
  AddText(main, u"TC050", 10);
  auto* detailField =
      dynamic_cast<plat::data::DataSetField*>(AddField(main, new plat::data::DataSetField(dm), u"Detail"));
  auto* detail = new ClientDataSet(dm);
  detail->SetName(u"cdsDetail");
  AddText(detail, u"TE001", 10);
  AddText(detail, u"TE002", 10);
  detail->SetDataSetField(detailField);
  auto* other = new ClientDataSet(dm);
  other->SetName(u"cdsOther");
  // The answer below does contain a QRYOTHER entry without TF001. The field must still stay a data
  // field, because this dataset is neither the main one nor nested.
  AddText(other, u"TF001", 10);
  // A dataset without a name must be passed over without an error, and its field stays unchanged.
  auto* unnamed = new ClientDataSet(dm);
  Field* loose = AddField(unnamed, new plat::data::WideStringField(dm), u"TG001", 10);

  // There is no QRYMAIN entry here, yet the Detail entry must still be applied. One missing list
  // does not stop the others from being used.
  server->Returns(u"GetFields", plat::VarArrayOf({Variant(u"QRYOTHER|,TF002,"), Variant(u"Detail|,TE001,")}));
  DataPacket packet;
  FieldDef nested = Def(u"Detail", plat::data::ftDataSet);
  nested.ChildDefs = {Def(u"TE001", plat::data::ftWideString, 10)};
  packet.fields = {Def(u"TC050", plat::data::ftWideString, 10), nested};
  main->SetProvider(std::make_shared<MemoryProvider>(packet));

  ASSERT_TRUE(dm->ConnectToServer());
  // No QRYMAIN entry: the main dataset keeps its fields as declared.
  EXPECT_EQ(main->FieldByName(u"TC050")->FieldKind(), plat::data::fkData);
  EXPECT_EQ(detail->FieldByName(u"TE001")->FieldKind(), plat::data::fkData);
  EXPECT_EQ(detail->FieldByName(u"TE002")->FieldKind(), plat::data::fkInternalCalc);
  // Only the main dataset and nested ones have a query.
  EXPECT_EQ(other->FieldByName(u"TF001")->FieldKind(), plat::data::fkData);
  EXPECT_EQ(loose->FieldKind(), plat::data::fkData);
  // The nested dataset was opened with its parent.
  EXPECT_TRUE(detail->Active());
  // The nested dataset has fields but is not called cdsBody1, and the list of initial body fields
  // stays empty.
  EXPECT_TRUE(dm->FInitialBodyFields.IsEmpty());
}

TEST_F(DmRadicalConnectTest, TodayComesFromTheServerOrElseTheLocalDate) {
  // The local date is set to a different year from the server's, so the result shows which of the
  // two was used.
  plat::ScopedClock clock(plat::DateTime{plat::EncodeDate(2025, 1, 2).value + 0.5});
  dm->GetToday();
  EXPECT_EQ(dm->TODAY(), u"");  // no server yet: nothing asked
  ASSERT_TRUE(dm->ConnectToServer());
  dm->GetToday();
  EXPECT_EQ(dm->TODAY(), u"20240315");
  EXPECT_EQ(plat::VarToStr(server->CallsTo(u"Whatis")[0].argsIn[0]), u"TODAY");

  // An error from the server is caught, and the local date replaces the server date fetched
  // earlier instead of leaving the old one in place.
  server->On(u"Whatis", [](std::vector<Variant>&) -> Variant { throw plat::Exception(u"server down"); });
  dm->GetToday();
  EXPECT_EQ(dm->TODAY(), u"20250102");
}

TEST_F(DmRadicalConnectTest, SrvSQLAnswersOnlyArraysAndLogsFailures) {
  // The log file name contains the date, so the clock is fixed to make the expected name below
  // predictable.
  plat::ScopedClock clock(ostest::PinnedMoment());
  ASSERT_TRUE(dm->ConnectToServer());
  server->Returns(u"SvrSQL", plat::VarArrayOf({Variant(u"SELECT 1")}));
  EXPECT_EQ(Texts(dm->GetSrvSQL()), std::vector<WideString>{u"SELECT 1"});
  EXPECT_EQ(plat::VarToStr(server->CallsTo(u"SvrSQL")[0].argsIn[0]), u"VORI09");

  // An answer that is not an array is treated as no SQL at all, so callers only have to deal with
  // an array or an empty value.
  server->Returns(u"SvrSQL", Variant(u"none"));
  EXPECT_TRUE(dm->GetSrvSQL().IsEmpty());

  // A failing call gives the same empty result as a missing answer. Only the log tells them apart,
  // with the name of the method and the error text.
  server->On(u"SvrSQL", [](std::vector<Variant>&) -> Variant { throw plat::Exception(u"no table"); });
  EXPECT_TRUE(dm->GetSrvSQL().IsEmpty());
  const std::string log = WorkFile("Log/Alert_VORI09_20240305.log");
  ASSERT_TRUE(tmp_.Exists(log));
  EXPECT_NE(tmp_.ReadFile(log).find("RadicalCD.GetSrvSQL:no table"), std::string::npos);
}

TEST_F(DmRadicalConnectTest, TableSchemaArrayFollowsTheTableCount) {
  dm->SetTableCount(2);
  Variant data = dm->TableSchemaData();
  ASSERT_TRUE(plat::VarIsArray(data));
  // The upper bound equals the table count because index 0 is taken by the automatic creation
  // flag. With two tables the array has three elements: the flag and two table entries of three
  // values each.
  EXPECT_EQ(plat::VarArrayHighBound(data, 1), 2);
  EXPECT_FALSE(data[0].ToBool());
  for (int i = 1; i <= 2; ++i) {
    ASSERT_TRUE(plat::VarIsArray(data[i]));
    EXPECT_EQ(plat::VarArrayHighBound(data[i], 1) - plat::VarArrayLowBound(data[i], 1) + 1, 3);
  }
  dm->SetAutoCreateTable(true);
  EXPECT_TRUE(dm->TableSchemaData()[0].ToBool());
  // Changing the count must carry the flag over into the new array; it is still true although it
  // was set while there were two tables.
  dm->SetTableCount(3);
  EXPECT_EQ(plat::VarArrayHighBound(dm->TableSchemaData(), 1), 3);
  EXPECT_TRUE(dm->TableSchemaData()[0].ToBool());
  // With no tables there is no array, not even one that holds just the flag. Setting the flag
  // afterwards must not create one.
  dm->SetTableCount(0);
  EXPECT_TRUE(dm->TableSchemaData().IsEmpty());
  dm->SetAutoCreateTable(false);
  EXPECT_TRUE(dm->TableSchemaData().IsEmpty());
}

TEST_F(DmRadicalConnectTest, DesignerSelectsOnlyTheWindowsOwnControls) {
  auto* target = plat::Create<plat::ui::Form>(nullptr);
  auto make = [&](plat::ui::Control* c, WideView name) {
    c->SetName(name);
    c->SetParent(target);
    return c;
  };
  auto* edit = make(new plat::ui::Edit(target), u"edTC001");
  auto* label = make(new plat::ui::Label(target), u"lblTC001");
  auto* parked = make(new plat::ui::Edit(target), u"edParked");
  // Moves the control far off to the left. A control parked outside the window is not offered for
  // selection, although it has the same class as the selectable edit.
  parked->SetLeft(-1000);
  // This label is refused because of its name, since the other label is selectable. Both kinds of
  // status bar are refused as well, and so is the data source, which is not a control.
  auto* warning = make(new plat::ui::Label(target), u"stWarningMsg");
  auto* status = make(new plat::ui::StatusBar(target), u"Status");
  auto* dxStatus = make(new plat::ui::DxStatusBar(target), u"dxStatus");
  auto* panel = make(new plat::ui::Panel(target), u"pnlTop");
  auto* source = new plat::data::DataSource(target);
  source->SetName(u"dsMain");

  auto* recorder = plat::Create<plat::ui::Form>(nullptr);
  form->recorder = recorder;
  int closes = 0;
  form->OnClose = plat::ui::CloseEvent::From([&](plat::Component*, plat::ui::CloseAction&) { ++closes; });

  plat::ui::Designer* designer = dm->zFormDesigner1;
  // The form to design has to be set before the designer is switched on. Switching it on then
  // fills the notify list from the window's recorder.
  designer->SetDesignControl(target);
  designer->SetActive(true);
  EXPECT_EQ(designer->ChangeNotifyForms(), std::vector<plat::ui::Form*>{recorder});

  struct Case {
    plat::Component* component;
    bool selectable;
  } cases[] = {
      {edit, true},     {label, true},   {panel, true},     {parked, false},
      {warning, false}, {status, false}, {dxStatus, false}, {source, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.component->Name()));
    EXPECT_EQ(designer->CanSelect(c.component), c.selectable);
  }

  ASSERT_TRUE(designer->Select(edit));
  // A selected control can be renamed but not deleted. Deleting reports 0 and leaves the control
  // on the form.
  EXPECT_EQ(designer->DeleteSelection(), 0);
  EXPECT_EQ(target->FindComponent(u"edTC001"), edit);
  EXPECT_TRUE(designer->Rename(edit, u"edRenamed"));

  designer->SetActive(false);
  // Switching the designer off closes the window exactly once, following the CloseDeactivates
  // setting from the resource, and empties the notify list.
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(designer->ChangeNotifyForms().empty());

  // Both forms were created without an owner, so nothing else frees them.
  target->Free();
  recorder->Free();
}
