#pragma once
// ObjectFormatter: the registry of rule record readers by type name, for
// fields whose concrete record type is named by the element's "type"
// attribute. CoreInfoFamily::Initialize registers every rule record type.
//
// The rule records are not types of the object registry, so an untyped record
// travels as an InfoObject: the record and its exact C++ type.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "framework/foundation/errors.h"
#include "game/rules/value_formatter.h"

namespace Vavovi::Formatters {

class InfoObject {
public:
  InfoObject() = default;
  template <class T>
  explicit InfoObject(std::shared_ptr<T> record)
      : type_(record ? &typeid(T) : nullptr), name_(record ? T::TypeName : std::string_view()),
        value_(std::move(record)) {}

  bool IsNull() const { return value_ == nullptr; }
  // The record type's name; empty for null.
  std::string_view TypeName() const { return name_; }
  template <class T>
  bool Is() const {
    return type_ != nullptr && *type_ == typeid(T);
  }
  // The record as exactly T: null stays null, a record of another type is an
  // InvalidCastException.
  template <class T>
  std::shared_ptr<T> As() const {
    if (IsNull()) return nullptr;
    if (!Is<T>()) throw Vessa::InvalidCastException();
    return std::static_pointer_cast<T>(value_);
  }

private:
  const std::type_info* type_ = nullptr;
  std::string_view name_;
  std::shared_ptr<void> value_;
};

template <class T>
using XmlReadDelegate =
    std::function<std::shared_ptr<T>(pugi::xml_node, std::shared_ptr<T>, std::string_view, RuleDiagnostics*)>;
template <class T>
using CloneDelegate = std::function<std::shared_ptr<T>(const std::shared_ptr<T>&)>;

struct ObjectFormatter {
  using Reader = std::function<InfoObject(pugi::xml_node, const InfoObject&, std::string_view, RuleDiagnostics*)>;

  // Stores `reader` under `name`, replacing an earlier entry of that name.
  // The default handed to the reader must be null or a T (else
  // InvalidCastException). Throws ArgumentNullException for a null reader.
  template <class T>
  static void RegisterXML(std::string name, XmlReadDelegate<T> reader) {
    if (!reader) throw Vessa::ArgumentNullException("reader");
    Register(std::move(name), [reader = std::move(reader)](pugi::xml_node element, const InfoObject& def,
                                                           std::string_view pathName, RuleDiagnostics* diag) {
      return InfoObject(reader(element, def.As<T>(), pathName, diag));
    });
  }
  static bool IsRegistered(std::string_view name);

  // A missing element gives `def`; so does a "type" that is absent, empty or
  // names no registered type (that last one is reported to `diag` with the
  // path, so a strict load refuses it). Otherwise the registered reader's
  // record.
  static InfoObject XmlReadObject(pugi::xml_node element, const InfoObject& def, std::string_view pathName,
                                  RuleDiagnostics* diag = nullptr);
  // A missing element gives an empty array; otherwise one slot per child
  // node, each read as above with a null default and the item path (a child
  // that is no element gives null).
  static std::vector<InfoObject> XmlReadObjectArray(pugi::xml_node element, std::string_view pathName,
                                                    RuleDiagnostics* diag = nullptr);
  // Writing an untyped record is not supported: NotImplementedException.
  static void XmlWriteObject(pugi::xml_node element, const InfoObject& value);
  static void XmlWriteObjectArray(pugi::xml_node element, const std::vector<InfoObject>& values);

private:
  static void Register(std::string name, Reader reader);
};

}  // namespace Vavovi::Formatters
