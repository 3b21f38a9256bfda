#pragma once
// LevelWinConditionFormatter: the registry of win-condition kinds by the name
// their element carries in its "type" attribute.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "game/rules/level_records.h"
#include "game/rules/value_formatter.h"

namespace Vavovi::Formatters {

struct LevelWinConditionFormatter {
  using Reader = std::function<std::shared_ptr<Infos::LevelWinCondition>(
      pugi::xml_node, std::shared_ptr<Infos::LevelWinCondition>, std::string_view, RuleDiagnostics*)>;

  // A later registration under the same name replaces the earlier one.
  static void RegisterXML(std::string name, Reader reader);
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
  // Writing a win condition is not supported: throws NotImplementedException.
  static void XmlWriteLevelWinCondition(pugi::xml_node element, const Infos::LevelWinCondition* value);
};

}  // namespace Vavovi::Formatters
