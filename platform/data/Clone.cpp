// Clones: a second cursor over another client dataset's rows.
#include "platform/data/DataSetImpl.h"

namespace plat::data {

// Opens this dataset on rows another one already holds: it closes itself, clears, copies or keeps
// its filter, index and provider settings by the two flags (reset wins over keepSettings), and
// puts the source's store in pending before calling Open.
void ClientDataSet::CloneCursor(ClientDataSet* source, bool reset, bool keepSettings) {
  if (!source) throw DatabaseError(u"Cannot clone a missing dataset");
  source->CheckActive();
  if (source == this) throw DatabaseError(u"A dataset cannot clone itself");
  Close();
  auto& d = D();
  auto& sd = source->D();
  auto& st = *c_;
  auto& ss = ClientAccess::State(*source);
  if (reset) {
    d.filterText.clear();
    d.filtered = false;
    st.indexFieldNames.clear();
    st.indexName.clear();
  } else if (!keepSettings) {
    d.filterText = sd.filterText;
    d.filtered = sd.filtered;
    d.filterOptions = sd.filterOptions;
    OnFilterRecord = source->OnFilterRecord;
    st.indexDefs = ss.indexDefs;
    st.indexFieldNames = ss.indexFieldNames;
    st.indexName = ss.indexName;
    d.readOnly = sd.readOnly;
    st.remoteServer = ss.remoteServer;
    st.providerName = ss.providerName;
    st.provider = ss.provider;
  }
  st.pending = sd.store;
  try {
    Open();
  } catch (...) {
    // Without this a failed open would leave the source's store pending here.
    st.pending.reset();
    throw;
  }
}

}  // namespace plat::data
