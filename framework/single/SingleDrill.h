#pragma once
// Drill-through from the current record of a document window to the other
// programs that show its related records: the menu of the programs that the
// server's mapping tables (ADMML, ADMMH) name for this program, the menu
// items a module adds itself, the condition text built from the current
// record, and the start of the program through the shell's task object.
//
// The unit reads its window only through TDrillOwner, so that any window
// (and a test) can carry it. Every table and field name that reaches a
// condition text comes from the server's mapping rows or from a designed
// menu item's hint, which are outside text: each is checked to be a plain
// name first, an operator must be one of the query dialog's operators, and
// every value goes in as a quoted literal with its quotes doubled. A mapping
// or a hint that fails those checks starts nothing and is written to the
// alert log.
#include <map>
#include <vector>

#include "platform/core/Variant.h"

class TBrokers;
namespace plat::data {
class DataSet;
class Field;
}  // namespace plat::data

using plat::Variant;
using plat::WideString;
using plat::WideView;

// The message the window posts to itself after its first activation; its
// handler builds the drill-through menu (TSingleDrill::BuildMenuMessage).
inline constexpr unsigned WM_BUILDCALLWORKMENU = 1326;

// The image of every drill-through menu item.
inline constexpr int c_iDrillImageIndex = 57;

enum class TDrillItemKind { Mapped, Module, Separator };

// One item of the drill-through sub-menu, in menu order.
struct TDrillItem {
  TDrillItemKind kind = TDrillItemKind::Mapped;
  WideString caption;
  // Mapped items: called program, ";" and mapping number; module items: the
  // program; the separator: "-".
  WideString rec;
  // The program whose mapping the item comes from (this one or its base).
  WideString source;
  bool enabled = true;
};

// What the drill-through reads of its window.
class TDrillOwner {
 public:
  virtual ~TDrillOwner() = default;
  virtual TBrokers& DrillBrain() = 0;
  virtual WideString DrillProgramID() = 0;
  // The host's system list (which systems are in use).
  virtual Variant DrillSystemList() = 0;
  // The window's field that a mapping names by table and field, nullptr when
  // it has none (a header/body window also looks in its body).
  virtual plat::data::Field* FindMainField(WideView table, WideView field) = 0;
  // A dataset of the window's data module by component name; nullptr when
  // there is no such component or it is no dataset.
  virtual plat::data::DataSet* FindDrillDataSet(WideView name) = 0;
  // The menu was built or its enabled states changed: the window mirrors the
  // items into its ribbon sub-menu.
  virtual void DrillMenuChanged(const std::vector<TDrillItem>& items) = 0;
};

// A plain name: an ASCII letter or "_" first, then letters, digits or "_";
// with allowPrefix one "table." in front of it is allowed too.
bool IsPlainDrillName(WideView name, bool allowPrefix);

// One condition of a designed menu item's hint: target field, operator,
// component and field of the value.
struct TDrillHintCondition {
  WideString target;
  WideString op;
  WideString component;
  WideString field;
};

// A designed menu item's hint read: the program and the conditions in line
// order, or the fault that makes the hint unusable (empty when it is usable).
struct TDrillHint {
  WideString program;
  std::vector<TDrillHintCondition> conditions;
  WideString fault;
};

// Reads the lines "NAME=program" and "CONDICTION...=target&operator&
// component.field" of a hint; a target or a component or field that is no
// plain name, or an operator that the query dialog does not offer, makes the
// hint faulty.
TDrillHint ParseDrillHint(WideView hint);
// The condition text of a usable hint with the values of its conditions in
// order: target, operator and the quoted value, joined by " and ".
WideString DrillHintCondition(const TDrillHint& hint, const std::vector<WideString>& values);

class TSingleDrill {
 public:
  explicit TSingleDrill(TDrillOwner& owner) : FOwner(owner) {}

  // The handler of WM_BUILDCALLWORKMENU: the mapped items of this program and
  // of the program it stands in for, then the module's own items. The menu
  // counts as built afterwards whatever went wrong.
  void BuildMenuMessage();
  // The sub-menu pops up: waits up to five seconds, delivering the posted
  // messages, for the menu to be built, then runs DoGetItemMenuList.
  void MenuPopup();
  // Sets each mapped item's enabled state by its enable rules and the
  // current record; runs every time the menu pops up.
  void DoGetItemMenuList();
  // The click of the menu item at the position.
  bool ItemClick(std::size_t index);

  // Starts the called program with the condition of the mapping; answers
  // whether the last mapping row's source field was found.
  bool DoCallWork(WideView called, WideView number, WideView source);
  // A module item: starts FDoProId with FCondMappingList as condition
  // (FDOCallWorkNum 1 shown, 2 not shown). Answers False.
  bool DoOtherCallWork(WideView called);
  // A menu item designed at run time; answers whether a program was started.
  bool EasyWork(WideView hint);

  const std::vector<TDrillItem>& Items() const { return FItems; }
  bool MenuDone() const { return FDoMyOtherProgDone; }
  WideString GetListRec(std::size_t index) const;
  WideString GetProgIDList(std::size_t index) const;

  // A module's own items: element 0 an array of program IDs, element 1 an
  // array of texts "program" #3 "caption".
  Variant FProIdMappingList;
  // What a module item starts (set by the module before DoOtherCallWork).
  WideString FDoProId;
  int FDOCallWorkNum = 0;
  WideString FCondMappingList;
  bool FGoFSMode = false;

 private:
  WideString GetDoOtherProgIDs(WideView program);
  WideString GetCallWorkCaption(WideView program, WideView number, WideView called);
  WideString GetProgramName(WideView program);
  WideString GetBaseProgramID(WideView program);
  void AddMappedItems(WideView program);
  void GetMappingList();
  // The field's text, "" without the field.
  WideString MainFieldText(WideView table, WideView field);
  void LogRefusal(WideView what);
  std::vector<std::vector<WideString>> Query(WideView mainKind, WideView subKind, const Variant& input);

  TDrillOwner& FOwner;
  std::vector<TDrillItem> FItems;
  WideString FSerialNoList;
  int FADMMLListCount = 0;
  int FDoOtherProgIDCount = 19;
  std::map<WideString, WideString> FOutCallListForFS;
  bool FFSErrorLoged = false;
  bool FDoMyOtherProgDone = false;
};
