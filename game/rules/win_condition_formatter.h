#pragma once
// LevelWinConditionFormatter: the registry of win-condition kinds, readers by
// the name their element carries in its "type" attribute and cloners by the
// kind's exact class.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <pugixml.hpp>

#include "framework/foundation/errors.h"
#include "game/rules/level_records.h"
#include "game/rules/object_formatter.h"
#include "game/rules/value_formatter.h"

namespace Vavovi::Formatters {

struct LevelWinConditionFormatter {
  using Reader = std::function<std::shared_ptr<Infos::LevelWinCondition>(
      pugi::xml_node, std::shared_ptr<Infos::LevelWinCondition>, std::string_view, RuleDiagnostics*)>;
  using Cloner =
      std::function<std::shared_ptr<Infos::LevelWinCondition>(const std::shared_ptr<Infos::LevelWinCondition>&)>;

  // Stores `reader` under `name` and `cloner` under the class T, each
  // replacing an earlier entry. The default handed to the reader must be
  // null or a T (else InvalidCastException). Throws ArgumentNullException for
  // a null reader or cloner.
  template <class T>
  static void RegisterXML(std::string name, XmlReadDelegate<T> reader, CloneDelegate<T> cloner) {
    if (!reader) throw Vessa::ArgumentNullException("reader");
    if (!cloner) throw Vessa::ArgumentNullException("cloner");
    Register(
        std::move(name),
        [reader = std::move(reader)](pugi::xml_node element, std::shared_ptr<Infos::LevelWinCondition> def,
                                     std::string_view pathName,
                                     RuleDiagnostics* diag) -> std::shared_ptr<Infos::LevelWinCondition> {
          return reader(element, As<T>(def), pathName, diag);
        },
        typeid(T),
        [cloner = std::move(cloner)](const std::shared_ptr<Infos::LevelWinCondition>& value)
            -> std::shared_ptr<Infos::LevelWinCondition> { return cloner(As<T>(value)); });
  }
  static bool IsRegistered(std::string_view name);

  // A missing element, or a "type" that is empty or names no registered kind,
  // gives `def` (an unknown non-empty type is also reported to `diag`).
  static std::shared_ptr<Infos::LevelWinCondition> XmlReadLevelWinCondition(
      pugi::xml_node element, std::shared_ptr<Infos::LevelWinCondition> def, std::string_view pathName,
      RuleDiagnostics* diag = nullptr);
  // A missing element gives an empty array; otherwise one slot per child
  // node, each read as above with a null default and the item path (a child
  // that is no element gives null).
  static std::vector<std::shared_ptr<Infos::LevelWinCondition>> XmlReadLevelWinConditionArray(
      pugi::xml_node element, std::string_view pathName, RuleDiagnostics* diag = nullptr);
  // Writing win conditions is not supported: both throw NotImplementedException.
  static void XmlWriteLevelWinCondition(pugi::xml_node element, const Infos::LevelWinCondition* value);
  static void XmlWriteLevelWinConditionArray(pugi::xml_node element,
                                             const std::vector<std::shared_ptr<Infos::LevelWinCondition>>& values);
  // Null gives null; so does a value whose exact class has no cloner.
  static std::shared_ptr<Infos::LevelWinCondition> CloneLevelWinCondition(
      const std::shared_ptr<Infos::LevelWinCondition>& value);
  static std::vector<std::shared_ptr<Infos::LevelWinCondition>> CloneLevelWinConditionArray(
      const std::vector<std::shared_ptr<Infos::LevelWinCondition>>& values);

private:
  template <class T>
  static std::shared_ptr<T> As(const std::shared_ptr<Infos::LevelWinCondition>& value) {
    if (!value) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(value);
    if (!typed) throw Vessa::InvalidCastException();
    return typed;
  }
  static void Register(std::string name, Reader reader, std::type_index type, Cloner cloner);
};

}  // namespace Vavovi::Formatters
