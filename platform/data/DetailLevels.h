#pragma once
// The levels of a document below its header, as the application server and
// its clients both name them: the server nests each level's rows in its
// parent's rows under the nested field's name, the program's settings name
// each level's table and keys, and a data module keeps each level in a
// dataset of a fixed name. One table, so the server's nesting, the
// sub-detail window's key lists and the flow counter's table list cannot
// drift apart.
namespace plat::data {

// The level a detail level's rows hang under.
enum class DetailParent {
  Header,  // the header rows ("M11_TABLE", keys "M11_KEY", dataset "CDSMAIN")
  Body,    // the body rows ("D11_TABLE", keys "D11_KEY", dataset "CDSBODY1")
};

struct DetailLevel {
  // The nested field of the parent rows (the server's query name is its
  // upper case).
  const char16_t* nestedField;
  // The data module's dataset of the level, in upper case.
  const char16_t* dataSet;
  // The program settings that name the level's table and key list.
  const char16_t* tableSetting;
  const char16_t* keySetting;
  DetailParent parent;
};

// The body first, then the rows under a body line, then those under the
// header, each in the server's order of nesting.
inline constexpr DetailLevel kDetailLevels[] = {
    {u"qryBody", u"CDSBODY1", u"D11_TABLE", u"D11_KEY", DetailParent::Header},
    {u"qryFoot", u"CDSFOOT", u"F11_TABLE", u"F11_KEY", DetailParent::Body},
    {u"qryFoot2", u"CDSFOOT1", u"F12_TABLE", u"F12_KEY", DetailParent::Body},
    {u"qryFoot3", u"CDSFOOT2", u"F13_TABLE", u"F13_KEY", DetailParent::Body},
    {u"qryFoot4", u"CDSFOOT3", u"F14_TABLE", u"F14_KEY", DetailParent::Body},
    {u"qryFoot5", u"CDSFOOT4", u"F15_TABLE", u"F15_KEY", DetailParent::Body},
    {u"qryHand", u"CDSHAND", u"H11_TABLE", u"H11_KEY", DetailParent::Header},
    {u"qryHand2", u"CDSHAND1", u"H12_TABLE", u"H12_KEY", DetailParent::Header},
    {u"qryHand3", u"CDSHAND2", u"H13_TABLE", u"H13_KEY", DetailParent::Header},
    {u"qryHand4", u"CDSHAND3", u"H14_TABLE", u"H14_KEY", DetailParent::Header},
    {u"qryHand5", u"CDSHAND4", u"H15_TABLE", u"H15_KEY", DetailParent::Header},
};

// The parent level's dataset and key-list setting.
constexpr const char16_t* DetailParentDataSet(DetailParent p) {
  return p == DetailParent::Header ? u"CDSMAIN" : u"CDSBODY1";
}
constexpr const char16_t* DetailParentKeySetting(DetailParent p) {
  return p == DetailParent::Header ? u"M11_KEY" : u"D11_KEY";
}

}  // namespace plat::data
