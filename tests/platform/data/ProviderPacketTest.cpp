// Fetching rows from a provider in packets, the data request, and finding the
// provider by name.
#include <gtest/gtest.h>

#include "tests/platform/data/DataTestSupport.h"

namespace datatest {
namespace {

// One hundred rows with IDs 1 to 100 let the tests read the cursor's row straight from the ID and
// reach a last packet that is not full.
class Packets : public DataFixture {
 protected:
  void SetUp() override {
    provider = std::make_shared<TableProvider>();
    provider->fields = {Def(u"ID", ftInteger), Def(u"D", ftDate)};
    for (int i = 1; i <= 100; ++i) {
      PacketRow r;
      // The server hands integers as 64-bit values and dates as texts.
      r.values = {Variant(static_cast<long long>(i)), Variant(u"2024-01-02")};
      provider->rows.push_back(r);
    }
  }
  std::shared_ptr<TableProvider> provider;
};

TEST_F(Packets, MainDatasetFetchesPacketsOnRequestOnly) {
  ClientDataSet* cds = Remote(provider, u"cdsMain");
  cds->SetPacketRecords(39);
  // With fetching on demand off, moving past the last loaded row must not load more, so each
  // further packet below comes from an explicit GetNextPacket.
  cds->SetFetchOnDemand(false);
  cds->DataRequest(VarArrayOf({u"TC001='A'", u"TC001,TC002"}));
  int before = 0;
  cds->BeforeGetRecords = RemoteEvent::From([&](plat::Component*, Variant&) { ++before; });
  cds->Open();
  EXPECT_EQ(cds->RecordCount(), 39);
  EXPECT_TRUE(cds->MoreRowsAvailable());
  EXPECT_EQ(before, 1);
  // The request made before opening reaches the provider once by itself, and it also goes along
  // with the fetch that Open makes.
  ASSERT_EQ(provider->dataRequests.size(), 1u);
  EXPECT_EQ(provider->requests[0], Variant(VarArrayOf({u"TC001='A'", u"TC001,TC002"})));

  cds->Last();
  cds->Next();
  EXPECT_TRUE(cds->Eof());
  EXPECT_EQ(cds->RecordCount(), 39);  // no fetch of its own

  struct Step {
    int fetched;
    int count;
    bool more;
  };
  // After the 39 rows of the open, the packets bring 39 (78 in all), then the remaining 22 (100),
  // then nothing.
  for (Step s : {Step{39, 78, true}, Step{22, 100, false}, Step{0, 100, false}}) {
    EXPECT_EQ(cds->GetNextPacket(), s.fetched);
    EXPECT_EQ(cds->RecordCount(), s.count);
    EXPECT_EQ(cds->MoreRowsAvailable(), s.more);
  }
  // There are three fetches for four attempts: once the short packet has shown that no rows are
  // left, the last GetNextPacket returns 0 without asking the provider or firing BeforeGetRecords.
  EXPECT_EQ(provider->counts, (std::vector<int>{39, 39, 39}));
  EXPECT_EQ(before, 3);
  // The cursor stayed on the 39th row, and the request travelled each time.
  EXPECT_EQ(cds->FieldByName(u"ID")->AsInteger(), 39);
  // Eof was true before the fetches; new rows behind the cursor's row clear it, so Next can go on
  // to row 40.
  EXPECT_FALSE(cds->Eof());
  cds->Next();
  EXPECT_EQ(cds->FieldByName(u"ID")->AsInteger(), 40);
  for (const Variant& r : provider->requests) EXPECT_TRUE(r.IsArray());
}

TEST_F(Packets, ValuesTakeTheColumnsType) {
  ClientDataSet* cds = Remote(provider);
  cds->Open();
  // The 64-bit value from the provider is converted to the column's declared type, as is the date
  // sent as text below.
  EXPECT_EQ(cds->FieldByName(u"ID")->Value().Type(), VarType::Integer);
  EXPECT_EQ(cds->FieldByName(u"D")->AsDateTime(), EncodeDate(2024, 1, 2));
  EXPECT_EQ(cds->FieldByName(u"ID")->ClassName(), u"TIntegerField");
  EXPECT_EQ(cds->RecordCount(), 100);
}

TEST_F(Packets, FetchOnDemandFetchesWhenTheCursorRunsPastTheRows) {
  ClientDataSet* cds = Remote(provider);
  cds->SetPacketRecords(30);
  cds->Open();
  // Moving by 29 from row 1 reaches row 30, the last one loaded, and does not fetch yet. The Next
  // below needs row 31 and loads one more packet, while Last loads all that remain.
  cds->MoveBy(29);
  EXPECT_EQ(cds->RecordCount(), 30);
  cds->Next();
  EXPECT_EQ(cds->RecordCount(), 60);
  EXPECT_EQ(cds->FieldByName(u"ID")->AsInteger(), 31);
  cds->Last();
  EXPECT_EQ(cds->RecordCount(), 100);
  EXPECT_EQ(cds->FieldByName(u"ID")->AsInteger(), 100);
}

TEST_F(Packets, ReopeningStartsAgainFromTheFirstPacket) {
  ClientDataSet* cds = Remote(provider);
  cds->SetPacketRecords(39);
  cds->SetFetchOnDemand(false);
  cds->Open();
  cds->GetNextPacket();
  cds->Close();
  // A request made while closed replaces the earlier one for the next open. The count falls from
  // 78 to a single packet of 39, so nothing of the earlier fetches is kept.
  cds->DataRequest(VarArrayOf({u"1=2", u""}));
  cds->Open();
  EXPECT_EQ(cds->RecordCount(), 39);
  EXPECT_EQ(provider->requests.back(), Variant(VarArrayOf({u"1=2", u""})));
}

TEST_F(Packets, RefreshFetchesAgainKeepingFieldsAndPosition) {
  ClientDataSet* cds = Remote(provider);
  cds->Open();
  // The pointer is kept to show that Refresh leaves the field objects alive, since code may hold
  // on to them.
  Field* id = cds->FieldByName(u"ID");
  cds->SetRecNo(3);
  provider->rows[2].values[0] = Variant(300);
  cds->Refresh();
  EXPECT_EQ(cds->FieldByName(u"ID"), id);
  EXPECT_EQ(cds->RecNo(), 3);
  EXPECT_EQ(id->AsInteger(), 300);
  // The posted edit stays in the change log, and Refresh refuses to run rather than lose it.
  cds->Edit();
  id->SetAsInteger(301);
  cds->Post();
  try {
    cds->Refresh();
    FAIL() << "no error";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(S(e.Message()), "Must apply updates before refreshing data");
  }
}

TEST_F(Packets, ProvidersByNameThroughARemoteServer) {
  auto* conn = new LocalConnection(root_);
  conn->SetName(u"conn");
  conn->AddProvider(u"pvdMain", provider);
  auto* cds = new ClientDataSet(root_);
  cds->SetRemoteServer(conn);
  // The name differs from the registered one in case only and must still be found; an unknown name
  // gives a null provider.
  cds->SetProviderName(u"PVDMAIN");
  EXPECT_EQ(cds->GetProvider(), provider);
  cds->Open();
  EXPECT_EQ(cds->RecordCount(), 100);
  cds->SetProviderName(u"other");
  EXPECT_EQ(cds->GetProvider(), nullptr);
  // Freeing the server leaves the dataset without one.
  conn->Free();
  EXPECT_EQ(cds->RemoteServer(), nullptr);
}

}  // namespace
}  // namespace datatest
