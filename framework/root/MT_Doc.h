#pragma once
// MT_Doc: the user settings document and the routines that read and write
// published properties of a component by name.
//
// A window's run-time design is stored as a small XML document:
//
//   <MT_User CompanyID="..." ProgID="...">
//     <Components>
//       <Component ID="edTC001"><Left>100</Left><Visible>False</Visible></Component>
//       ...
//     </Components>
//     <gdBody1DBBTV>                      a grid, named after itself
//       <Field ID="TD003"><Width>80</Width></Field>
//     </gdBody1DBBTV>
//   </MT_User>
//
// Every value is a text. Integer values are pixels at 96 dots per inch. A
// Boolean value is False when its upper-cased text occurs anywhere in
// "N||FALSE||0" (so N, FALSE, 0, F and AL are False) and True otherwise (Y,
// TRUE, 1, -1 and an empty text). A Component or Field element is identified
// by its ID attribute, compared exactly (letter case and quotes included).
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/object/ClassInfo.h"

class TCodeConverter;
namespace plat {
class Component;
}
namespace plat::data {
class Field;
}

// A text or file that is no XML document, or a document that cannot be
// written.
class EMTDocError : public plat::Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EMTDocError"; }
};

class TMT_Doc {
 public:
  // The empty document.
  TMT_Doc();
  // The empty document, then LoadXml(ASource).
  explicit TMT_Doc(plat::WideView ASource);
  // The empty document, then LoadFile(ASource).
  static TMT_Doc CreateFromFile(plat::WideView ASource);
  TMT_Doc(TMT_Doc&&) noexcept;
  TMT_Doc& operator=(TMT_Doc&&) noexcept;
  TMT_Doc(const TMT_Doc&) = delete;
  TMT_Doc& operator=(const TMT_Doc&) = delete;
  ~TMT_Doc();

  // Replaces the content by the parsed text. A text that does not parse
  // leaves a document without root element and raises EMTDocError. A
  // document without a Components element gets one.
  void LoadXml(plat::WideView ASource);
  // As LoadXml, from a file (UTF-8 or UTF-16, by its byte-order mark); the
  // name is remembered for Save even when the file cannot be read.
  void LoadFile(plat::WideView ASource);
  // Back to the empty document.
  void Clear();
  // Writes the document (UTF-8) to the file last loaded or saved; nothing
  // without one. A failed write raises EMTDocError.
  void Save();
  // An empty name does nothing.
  void SaveAs(plat::WideView ATarget);

  void SetRootAttr(plat::WideView AttrName, plat::WideView AData);
  // Raises plat::ConversionError when the root lacks the attribute.
  plat::WideString GetRootAttr(plat::WideView AttrName) const;

  // Creates the Component element and its property element when missing.
  void SetComponetAttr(plat::WideView ACompName, plat::WideView AttrName, plat::WideView AData);
  // Empty when the Component or its property is missing; creates nothing.
  plat::WideString GetComponetAttr(plat::WideView ACompName, plat::WideView AttrName) const;
  // Stores a component reference (an object property such as Parent) as the
  // referenced component's name, under xComponent's element; a nil value
  // stores an empty text, a nil xComponent nothing.
  void SetOrdinalProperty2(plat::Component* xComponent, plat::WideView xProperty, plat::Component* xValue);

  // The grid element (a child of the root named after the grid), its Field
  // element and the property element, each created when missing.
  void SetGridFieldAttr(plat::WideView AGridName, plat::WideView AFieldName, plat::WideView AttrName,
                        plat::WideView AData);
  // Empty when any level is missing.
  plat::WideString GetGridFieldAttr(plat::WideView AGridName, plat::WideView AFieldName, plat::WideView AttrName) const;

  // Applies the document to the form AParent and the components it owns.
  // A value that is no number for an integer property raises
  // plat::ConversionError and stops the work there.
  void LoadComponents(plat::Component* AParent);
  // Told of one part of a document that the window cannot take.
  using TLoadIssue = std::function<void(plat::WideView issue)>;
  // As LoadComponents, but a stored layout may be older than the window: a
  // component or property the window no longer has, or a value that does
  // not fit its property, is skipped and told to onIssue, and the rest of
  // the document still applies.
  void LoadComponents(plat::Component* AParent, const TLoadIssue& onIssue);
  // Writes every property value of AMT_Doc into this document, creating what
  // is missing; nothing is removed and the root attributes stay. An element
  // without ID raises plat::ConversionError.
  void Merge(const TMT_Doc& AMT_Doc);
  // Keeps of this document the properties that are not empty in both
  // documents (a value equal to AMT_Doc's but not empty stays too). Every
  // group, element and property that AMT_Doc lacks is created there, empty.
  // Raises plat::ConversionError for an element without ID and when this
  // document lacks CompanyID or ProgID.
  void Diff(TMT_Doc& AMT_Doc);
  // For every element the XPath expression selects from the root, the last
  // five characters of its ID, joined by ",". An expression that does not
  // compile or select nodes raises EMTDocError; a node without ID raises
  // plat::ConversionError.
  plat::WideString Query(plat::WideView ASQL) const;

  // The whole document as XML text, without line breaks or indentation.
  plat::WideString Text() const;

  // Converts the texts that name the header and footer panels to the
  // interface's characters; nil converts nothing. Set by the owner before
  // LoadComponents.
  TCodeConverter* ZqConverter = nullptr;
  // The form's data module, where LoadComponents finds the fields of the
  // data-aware controls ("cdsMainUDF01"); set by the owner before
  // LoadComponents.
  plat::Component* FDM = nullptr;

 private:
  struct Impl;
  // info: the component's property of that name, if it has one.
  void ApplyComponentSetting(plat::Component* AParent, plat::Component* AComponent, const plat::PropInfo* info,
                             plat::WideView APropName, plat::WideView AValue);
  void ApplyUDFSetting(plat::Component* AParent, plat::Component* ATarget);
  void ApplyComponents(plat::Component* AParent, const TLoadIssue* onIssue);
  std::unique_ptr<Impl> F_Impl;
};

// ---- Published properties by name -------------------------------------------
// A nil component, an empty name and a missing property are tolerated:
// readers answer their empty value, writers do nothing. Texts are wide
// throughout, so the text and wide-text writers are one.

// A text property's value.
plat::WideString ReadStrProp(const plat::Component* AComponent, plat::WideView APropName);
// An integer, enumeration (its ordinal), Boolean (0 or 1) or set (its bits)
// property's value. A component reference is no number here: an object
// property answers 0.
int ReadOrdProp(const plat::Component* AComponent, plat::WideView APropName);
void WriteStrProp(plat::Component* AComponent, plat::WideView APropName, plat::WideView AValue);
void WriteWideStrProp(plat::Component* AComponent, plat::WideView APropName, plat::WideView AValue);
// Integer, enumeration, Boolean (non-zero is True) and set properties.
void WriteOrdProp(plat::Component* AComponent, plat::WideView APropName, int AValue);
// The property's kind; none for a missing property.
std::optional<plat::PropKind> ReadPropKind(const plat::Component* AComponent, plat::WideView APropName);
bool HasProp(const plat::Component* AComponent, plat::WideView APropName);

// Writes a text into a field with its read-only flag lifted for the write
// (restored afterwards, also on error): into a small-integer, integer or
// float field as its edit text when AUseEditText is set (the field's entry
// conversion runs), otherwise as its string value, cut to the field's size
// without splitting a surrogate pair. False only for a nil field.
bool WriteFieldText(plat::data::Field* AField, plat::WideView AText, bool AUseEditText);
