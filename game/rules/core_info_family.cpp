// The registration of every rule record reader by its type name.
#include <type_traits>

#include "game/rules/internal/record_reader.h"
#include "game/rules/object_formatter.h"
#include "game/rules/rule_tables.h"
#include "game/rules/rule_writers.h"
#include "game/rules/text_info.h"
#include "game/rules/win_condition_formatter.h"

namespace Vavovi::Infos {
namespace {

using Formatters::RuleDiagnostics;

// Ties the generic ReadRecord to the name in T::TypeName. The lambda captures nothing, since T is
// fixed at compile time, so each record type needs its own call.
template <class T>
void RegisterObject() {
  Formatters::ObjectFormatter::RegisterXML<T>(
      std::string(T::TypeName),
      [](pugi::xml_node element, std::shared_ptr<T> def, std::string_view pathName, RuleDiagnostics* diag) {
        return Internal::ReadRecord<T>(element, std::move(def), pathName, diag);
      });
}

// Win conditions go to a second formatter, which also takes a copy function; CloneRecord is called
// here with the concrete type K.
template <class K>
void RegisterWinCondition() {
  Formatters::LevelWinConditionFormatter::RegisterXML<K>(
      std::string(K::TypeName),
      [](pugi::xml_node element, std::shared_ptr<K> def, std::string_view pathName, RuleDiagnostics* diag) {
        return Internal::ReadRecord<K>(element, std::move(def), pathName, diag);
      },
      [](const std::shared_ptr<K>& value) { return CloneRecord(value); });
}

}  // namespace

void CoreInfoFamily::Initialize() {
  // The static's initialiser runs the registrations once, however often Initialize is called, and
  // concurrent first callers wait for it to finish. If a registration throws, the static stays
  // uninitialised and the next call starts the list again.
  static const bool done = [] {
    RegisterObject<PieceInfo>();
    RegisterObject<LevelInfo>();
    RegisterObject<LevelWinCondition_PopPiece>();
    RegisterObject<PopPieceCondition>();
    RegisterObject<GameConfigInfo>();
    RegisterObject<PieceSetup>();
    RegisterObject<AbilityLevelUpInfo>();
    RegisterObject<AbilityLevelUpItem>();
    RegisterObject<LevelSeriesInfo>();
    RegisterObject<TextInfo>();
    RegisterObject<LevelWinCondition_Battle>();
    RegisterObject<PieceGroup>();
    RegisterObject<PieceUpgradeInfo>();
    RegisterObject<LevelWinCondition_DefeatBoss>();
    RegisterObject<LevelWinCondition_FreeBattle>();

    // These four types are registered above as plain objects too, as the two formatters are filled
    // separately. A new win condition kind that should be known to both needs a line in each
    // group.
    RegisterWinCondition<LevelWinCondition_PopPiece>();
    RegisterWinCondition<LevelWinCondition_Battle>();
    RegisterWinCondition<LevelWinCondition_DefeatBoss>();
    RegisterWinCondition<LevelWinCondition_FreeBattle>();
    // The value carries no meaning; it only gives the static something to be initialised with.
    return true;
  }();
  (void)done;
}

}  // namespace Vavovi::Infos
