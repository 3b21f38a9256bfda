/*
 * Resolves the keys held by level records into rows of the global rule tables, draws random pieces
 * by weight, and reads and clones win conditions by their registered type. A draw goes from a
 * spawn library type to its list and cached rate sum, then through Pick to a lookup of the chosen
 * setup's piece. Overloads taking a SeededRandom wrap it and forward to the RuleRandom ones, so
 * both kinds of source share one algorithm. Win conditions depend on two process-wide registries,
 * which Register must fill before a document is read or a condition is cloned.
 */
#include "game/rules/level_records.h"

#include <map>
#include <typeindex>

#include "framework/foundation/errors.h"
#include "framework/foundation/seeded_random.h"
#include "game/rules/internal/record_reader.h"
#include "model/core/model_data.h"
#include "model/pets/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/rules/rule_writers.h"
#include "game/rules/win_condition_formatter.h"

namespace Vavovi::Infos {
namespace {

// Looks the key up afresh on each call, so the answer follows the table's current content. An
// empty or unknown key gives null instead of an exception, and callers have to expect that.
std::shared_ptr<PieceInfo> FindPiece(std::string_view key) { return PieceInfoManager::Global().GetInfo(key, false); }

// Throws for an index outside the list, with the index as text. The negative test comes first
// because the cast to size_t would turn -1 into a huge number.
const std::string& ItemAt(const std::vector<std::string>& items, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
    throw Vessa::ArgumentOutOfRangeException({}, std::to_string(index));
  }
  return items[static_cast<std::size_t>(index)];
}

// Adapts a SeededRandom to the RuleRandom interface. It holds only a reference, so it must not
// outlive the generator, and each draw advances the caller's own sequence.
class SeededRuleRandom final : public RuleRandom {
public:
  explicit SeededRuleRandom(Vessa::Helpers::SeededRandom& rnd) : rnd_(rnd) {}
  std::int32_t Range(std::int32_t min, std::int32_t max) override { return rnd_.Range(min, max); }

private:
  Vessa::Helpers::SeededRandom& rnd_;
};

}  // namespace

// A bad index throws, while a listed key that has no row gives null.
std::shared_ptr<PieceInfo> LevelWinCondition_DefeatBoss::GetPieces_Object(std::int32_t index) const {
  return FindPiece(ItemAt(Pieces, index));
}

std::shared_ptr<LevelInfo> LevelSeriesInfo::GetLevels_Object(std::int32_t index) const {
  return LevelInfoManager::Global().GetInfo(ItemAt(Levels, index), false);
}

std::shared_ptr<PieceInfo> LevelInfo::LimitedPiece_Object() const { return FindPiece(LimitedPiece); }

// Pairs each list with its own slot in rates_, so a sum cached for one library is never used for
// another. The two must stay matched when a library is added. For an unknown type both results are
// null, so callers test the list before they touch the rate.
const std::vector<std::shared_ptr<PieceSetup>>* LevelInfo::Library(SpawnLibraryType type, RateInfo** rate) const {
  switch (type) {
    case SpawnLibraryType::Default: *rate = &rates_[0]; return &Pieces;
    case SpawnLibraryType::A: *rate = &rates_[1]; return &PiecesA;
    case SpawnLibraryType::B: *rate = &rates_[2]; return &PiecesB;
    case SpawnLibraryType::C: *rate = &rates_[3]; return &PiecesC;
    case SpawnLibraryType::D: *rate = &rates_[4]; return &PiecesD;
    default: *rate = nullptr; return nullptr;
  }
}

// Walks the list once, giving each setup a draw against the rate still left. With rates 20, 30 and
// 50 the first is taken on a draw below 20 of 100, the second on one below 30 of the remaining 80,
// the third on one below 50 of 50. For uniform draws below the upper bound that makes 20%, 30% and
// 50% overall. The number of draws depends on where the walk stops, so reordering the setups
// changes what a given seed yields.
std::shared_ptr<PieceInfo> LevelInfo::Pick(const std::vector<std::shared_ptr<PieceSetup>>& setups, RateInfo& rate,
                                           RuleRandom& rnd) {
  if (setups.empty()) return nullptr;
  auto rateOf = [](const std::shared_ptr<PieceSetup>& setup) { return setup ? setup->Rate : 0; };
  // The sum is taken at the first pick and then kept, even though the public callers are const.
  // Rates changed after that would leave RateAll out of step with the list.
  if (!rate.Computed) {
    rate.Computed = true;
    // Summed with wrap-around, as 32-bit arithmetic does.
    std::uint32_t sum = 0;
    for (const auto& setup : setups) sum += static_cast<std::uint32_t>(rateOf(setup));
    rate.RateAll = static_cast<std::int32_t>(sum);
  }
  std::int32_t rest = rate.RateAll;
  for (const auto& setup : setups) {
    const std::int32_t r = rnd.Range(0, rest);
    // An empty slot has no rate and is never chosen, even by a draw below
    // zero (a rate sum that wrapped, or a scripted source), but it still
    // takes its draw, so the sequence of draws does not depend on it.
    if (setup && r < rateOf(setup)) return setup->Piece_Object();
    rest = static_cast<std::int32_t>(static_cast<std::uint32_t>(rest) - static_cast<std::uint32_t>(rateOf(setup)));
  }
  // Reached when no draw was accepted, for instance when all rates are 0. The last setup is then
  // the answer whatever its rate, and an empty last slot gives null.
  const auto& last = setups.back();
  return last ? last->Piece_Object() : nullptr;
}

std::shared_ptr<PieceInfo> LevelInfo::GetRandomPieceInfo(SpawnLibraryType type,
                                                         RuleRandom& rnd) const {
  RateInfo* rate = nullptr;
  const auto* setups = Library(type, &rate);
  return setups ? Pick(*setups, *rate, rnd) : nullptr;
}

// An empty string stands for no piece: an unknown type, an empty library or a key without a row.
std::string LevelInfo::GetRandomPieceTypeId(SpawnLibraryType type, RuleRandom& rnd) const {
  const auto info = GetRandomPieceInfo(type, rnd);
  return info ? info->Key : std::string();
}

std::shared_ptr<PieceInfo> LevelInfo::GetRandomPieceInfo(SpawnLibraryType type, RuleRandom& rnd,
                                                         bool mustFood, std::string_view except,
                                                         std::int32_t retryCount) const {
  // Each attempt is a complete new pick and uses up its own draws. A null pick ends the search at
  // once, whereas a piece that is excluded or is not food costs one attempt. A retryCount of 0 or
  // less returns null without drawing.
  for (std::int32_t attempt = 0; attempt < retryCount; ++attempt) {
    const auto info = GetRandomPieceInfo(type, rnd);
    if (!info) return nullptr;
    const bool allowed = except.empty() || info->Key != except;
    if (allowed && (!mustFood || info->IsFood)) return info;
  }
  return nullptr;
}

std::string LevelInfo::GetRandomPieceTypeId(SpawnLibraryType type, RuleRandom& rnd,
                                            bool mustFood, std::string_view except,
                                            std::int32_t retryCount) const {
  const auto info = GetRandomPieceInfo(type, rnd, mustFood, except, retryCount);
  return info ? info->Key : std::string();
}

// Unlike ItemAt, an index out of range gives null here, the same as an empty slot or an unknown
// piece.
std::shared_ptr<PieceInfo> LevelInfo::GetPieceInfo(SpawnLibraryType type, std::int32_t index) const {
  RateInfo* rate = nullptr;
  const auto* setups = Library(type, &rate);
  if (!setups || index < 0 || static_cast<std::size_t>(index) >= setups->size()) return nullptr;
  const auto& setup = (*setups)[static_cast<std::size_t>(index)];
  return setup ? setup->Piece_Object() : nullptr;
}

std::vector<std::shared_ptr<PieceInfo>> LevelInfo::GetPieceInfos(SpawnLibraryType type) const {
  std::vector<std::shared_ptr<PieceInfo>> out;
  RateInfo* rate = nullptr;
  const auto* setups = Library(type, &rate);
  if (!setups) return out;
  // Null entries are kept, so position i here matches GetPieceInfo(type, i).
  for (const auto& setup : *setups) out.push_back(setup ? setup->Piece_Object() : nullptr);
  return out;
}

PieceWrapType LevelInfo::GetRandomPieceWrapType(RuleRandom& rnd) const {
  // Returns before drawing, so a level without wrapping takes nothing from the random sequence.
  if (WrapType == PieceWrapType::None) return PieceWrapType::None;
  // WrapRate acts as a percentage: at 30, a draw of 29 wraps the piece and a draw of 30 does not.
  return rnd.Range(0, 100) < WrapRate ? WrapType : PieceWrapType::None;
}

std::shared_ptr<PieceInfo> LevelInfo::GetRandomPieceInfo(SpawnLibraryType type,
                                                         Vessa::Helpers::SeededRandom& rnd) const {
  SeededRuleRandom source(rnd);
  return GetRandomPieceInfo(type, source);
}
std::string LevelInfo::GetRandomPieceTypeId(SpawnLibraryType type, Vessa::Helpers::SeededRandom& rnd) const {
  SeededRuleRandom source(rnd);
  return GetRandomPieceTypeId(type, source);
}
std::shared_ptr<PieceInfo> LevelInfo::GetRandomPieceInfo(SpawnLibraryType type, Vessa::Helpers::SeededRandom& rnd,
                                                         bool mustFood, std::string_view except,
                                                         std::int32_t retryCount) const {
  SeededRuleRandom source(rnd);
  return GetRandomPieceInfo(type, source, mustFood, except, retryCount);
}
std::string LevelInfo::GetRandomPieceTypeId(SpawnLibraryType type, Vessa::Helpers::SeededRandom& rnd, bool mustFood,
                                            std::string_view except, std::int32_t retryCount) const {
  SeededRuleRandom source(rnd);
  return GetRandomPieceTypeId(type, source, mustFood, except, retryCount);
}
PieceWrapType LevelInfo::GetRandomPieceWrapType(Vessa::Helpers::SeededRandom& rnd) const {
  SeededRuleRandom source(rnd);
  return GetRandomPieceWrapType(source);
}

// The index counts from 0 while the fields count from 1, so index 0 is Row1 and index 7 is Row8.
// Any other index gives None.
RowLogicTypes LevelInfo::GetRowLogic(std::int32_t index) const {
  switch (index) {
    case 0: return Row1;
    case 1: return Row2;
    case 2: return Row3;
    case 3: return Row4;
    case 4: return Row5;
    case 5: return Row6;
    case 6: return Row7;
    case 7: return Row8;
    default: return RowLogicTypes::None;
  }
}

std::shared_ptr<LevelWinCondition> CloneLevelWinCondition(const std::shared_ptr<LevelWinCondition>& value) {
  return Formatters::LevelWinConditionFormatter::CloneLevelWinCondition(value);
}

std::vector<std::shared_ptr<LevelWinCondition>> CloneLevelWinConditionArray(
    const std::vector<std::shared_ptr<LevelWinCondition>>& values) {
  return Formatters::LevelWinConditionFormatter::CloneLevelWinConditionArray(values);
}

// Looks up the challenge data under this level's own Key; a level without such data has version 0.
std::int32_t LevelInfo::GetChallengeLevelVersion() const {
  const auto challenge = Vavovi::Model::ModelData::GetObject<Vavovi::Model::LevelChallengeInfo>(Key);
  return challenge ? challenge->Version : 0;
}

namespace Internal {

// The generic record reader calls this for fields that hold a win condition, which lets it work
// without knowing the formatter.
std::shared_ptr<LevelWinCondition> ReadWinCondition(pugi::xml_node element, std::shared_ptr<LevelWinCondition> def,
                                                    std::string_view pathName, RuleDiagnostics* diag) {
  return Formatters::LevelWinConditionFormatter::XmlReadLevelWinCondition(element, std::move(def), pathName, diag);
}

}  // namespace Internal

}  // namespace Vavovi::Infos

namespace Vavovi::Formatters {
namespace {

// The map is built on first use, so Register may run during static initialisation of another
// source file. The transparent comparison lets a string_view be looked up without making a string.
std::map<std::string, LevelWinConditionFormatter::Reader, std::less<>>& Readers() {
  static std::map<std::string, LevelWinConditionFormatter::Reader, std::less<>> readers;
  return readers;
}

std::map<std::type_index, LevelWinConditionFormatter::Cloner>& Cloners() {
  static std::map<std::type_index, LevelWinConditionFormatter::Cloner> cloners;
  return cloners;
}

}  // namespace

// Registering a name again replaces its reader. Cloners are kept per type, so two names registered
// for one type share the cloner given last.
void LevelWinConditionFormatter::Register(std::string name, Reader reader, std::type_index type, Cloner cloner) {
  Readers()[std::move(name)] = std::move(reader);
  Cloners().insert_or_assign(type, std::move(cloner));
}

bool LevelWinConditionFormatter::IsRegistered(std::string_view name) { return Readers().count(name) != 0; }

// A missing element, a missing or empty "type" attribute and an unknown type all give back `def`;
// only the unknown type is reported.
std::shared_ptr<Infos::LevelWinCondition> LevelWinConditionFormatter::XmlReadLevelWinCondition(
    pugi::xml_node element, std::shared_ptr<Infos::LevelWinCondition> def, std::string_view pathName,
    RuleDiagnostics* diag) {
  if (!element) return def;
  const std::string_view type = element.attribute("type").value();
  if (type.empty()) return def;
  const auto found = Readers().find(type);
  if (found == Readers().end()) {
    if (diag != nullptr) diag->Report(pathName, "unknown win-condition type \"" + Clip(type) + "\"");
    return def;
  }
  return found->second(element, std::move(def), pathName, diag);
}

std::vector<std::shared_ptr<Infos::LevelWinCondition>> LevelWinConditionFormatter::XmlReadLevelWinConditionArray(
    pugi::xml_node element, std::string_view pathName, RuleDiagnostics* diag) {
  if (!element) return {};
  return ReadSlots<std::shared_ptr<Infos::LevelWinCondition>>(element, [&](pugi::xml_node child, std::size_t index) {
    if (child.type() != pugi::node_element) {
      ReportNonElementSlot(diag, child, pathName, index);
      return std::shared_ptr<Infos::LevelWinCondition>();
    }
    // The default is null, so an element whose type can't be resolved leaves a null slot and later
    // items keep their index.
    return XmlReadLevelWinCondition(child, nullptr, ItemPath(pathName, index), diag);
  });
}

void LevelWinConditionFormatter::XmlWriteLevelWinCondition(pugi::xml_node, const Infos::LevelWinCondition*) {
  throw Vessa::NotImplementedException();
}

void LevelWinConditionFormatter::XmlWriteLevelWinConditionArray(
    pugi::xml_node, const std::vector<std::shared_ptr<Infos::LevelWinCondition>>&) {
  throw Vessa::NotImplementedException();
}

std::shared_ptr<Infos::LevelWinCondition> LevelWinConditionFormatter::CloneLevelWinCondition(
    const std::shared_ptr<Infos::LevelWinCondition>& value) {
  if (!value) return nullptr;
  const Infos::LevelWinCondition& object = *value;
  // The typeid of a reference to a polymorphic object names its actual class, so the match is
  // exact: a class derived from a registered one needs its own registration, or its clone is null.
  const auto found = Cloners().find(std::type_index(typeid(object)));
  return found == Cloners().end() ? nullptr : found->second(value);
}

std::vector<std::shared_ptr<Infos::LevelWinCondition>> LevelWinConditionFormatter::CloneLevelWinConditionArray(
    const std::vector<std::shared_ptr<Infos::LevelWinCondition>>& values) {
  std::vector<std::shared_ptr<Infos::LevelWinCondition>> out;
  out.reserve(values.size());
  // Null and unregistered values become null entries, so the result has the length and order of
  // the input.
  for (const auto& value : values) out.push_back(CloneLevelWinCondition(value));
  return out;
}

}  // namespace Vavovi::Formatters
