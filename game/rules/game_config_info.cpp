/*
 * Turns the keys stored in a configuration row into rows of the piece, group and level tables,
 * asking the global managers on each call instead of keeping pointers. Small file-local helpers
 * carry the shared rules: a group that is not found becomes an empty string, and a list index out
 * of range becomes an exception. The only state kept between calls is the cached "default" row,
 * which is tied to the version of its table.
 */
#include "game/rules/game_config_info.h"

#include "framework/foundation/errors.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Infos {
namespace {

std::shared_ptr<PieceGroup> FindGroup(std::string_view key) { return PieceGroupManager::Global().GetInfo(key, false); }
std::shared_ptr<PieceInfo> FindPiece(std::string_view key) { return PieceInfoManager::Global().GetInfo(key, false); }

// The shared_ptr keeps the group alive while its key is read, and the key is returned by value, so
// the caller holds nothing that belongs to the group.
std::string KeyAt(std::string_view group, std::int32_t stack) {
  const auto found = FindGroup(group);
  return found ? found->GetPieceKeyMinMax(stack) : std::string();
}

std::string PrimaryOf(std::string_view group) {
  const auto found = FindGroup(group);
  return found ? found->PrimaryKey() : std::string();
}

// Returns a reference into the list, valid only while that list is left unchanged. With three
// items, indexes 0 to 2 pass, while 3 and -1 throw with "3" and "-1" as the message.
const std::string& ItemAt(const std::vector<std::string>& items, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
    throw Vessa::ArgumentOutOfRangeException({}, std::to_string(index));
  }
  return items[static_cast<std::size_t>(index)];
}

}  // namespace

// Null has two meanings here: the level lies outside the table, or the slot itself holds null.
// With two items, levels 0 and 1 read a slot and level 2 gives null.
std::shared_ptr<AbilityLevelUpItem> AbilityLevelUpInfo::FindLevelUpItem(std::int32_t level) const {
  if (level < 0 || static_cast<std::size_t>(level) >= LevelUps.size()) return nullptr;
  return LevelUps[static_cast<std::size_t>(level)];
}

std::shared_ptr<GameConfigInfo> GameConfigInfo::Default() {
  // Cached because nearly every board rule reads it; the cache is keyed by the
  // table's version so that a reload is followed, never left stale.
  static std::shared_ptr<GameConfigInfo> cached;
  static std::uint64_t cachedVersion = 0;
  const GameConfigInfoManager& table = GameConfigInfoManager::Global();
  // The null test matters as well as the version: if no "default" row was found, the lookup is
  // repeated on each call until one appears, even when the version has not moved.
  if (!cached || cachedVersion != table.Version()) {
    cached = table.GetInfo("default", false);
    cachedVersion = table.Version();
  }
  // A caller that keeps this pointer across a reload keeps the old row alive and goes on seeing
  // its old values; calling again gives the new row.
  return cached;
}

std::string GameConfigInfo::GetStoneKey(std::int32_t stack) const { return KeyAt(StonePieces, stack); }
std::string GameConfigInfo::GetLockKey(std::int32_t stack) const { return KeyAt(LockPieces, stack); }
std::string GameConfigInfo::GetGarbageKey(std::int32_t stack) const { return KeyAt(GarbagePieces, stack); }
std::string GameConfigInfo::GetIceKey(std::int32_t stack) const { return KeyAt(IcePieces, stack); }
std::string GameConfigInfo::GetVineKey(std::int32_t stack) const { return KeyAt(VinePieces, stack); }
std::string GameConfigInfo::PrimaryStoneKey() const { return PrimaryOf(StonePieces); }
std::string GameConfigInfo::PrimaryLockKey() const { return PrimaryOf(LockPieces); }
std::string GameConfigInfo::PrimaryGarbageKey() const { return PrimaryOf(GarbagePieces); }

std::int32_t GameConfigInfo::GetEnergyAdd(Vavovi::Model::RareValue rare) const {
  using Vavovi::Model::RareValue;
  switch (rare) {
    case RareValue::Rare: return PetDefeatedAddEnergy_Rare;
    case RareValue::Epic: return PetDefeatedAddEnergy_Epic;
    case RareValue::Legend: return PetDefeatedAddEnergy_Legend;
    // Takes the normal rarity and any value not listed above, so a rarity added later earns the
    // normal amount until it gets its own case.
    default: return PetDefeatedAddEnergy_Normal;
  }
}

std::shared_ptr<AbilityLevelUpInfo> GameConfigInfo::FindAbilityLevelUp(AbilityTypes type) const {
  // The first entry of the type wins, so a later duplicate is never returned. Null entries are
  // skipped.
  for (const auto& info : AbilityLevelUp) {
    if (info && info->AbilityType == type) return info;
  }
  return nullptr;
}

// Maps a position in AllLevels to one in MainLevels. With AllLevels {A, B, C} and MainLevels {A,
// C}, all with rows, index 2 fails against A, matches C and gives 1; index 1 gives -1. The index
// is checked inside the loop, so an empty MainLevels gives -1 for any index.
std::int32_t GameConfigInfo::MainLevelIndex(std::int32_t index) const {
  for (std::size_t i = 0; i < MainLevels.size(); ++i) {
    const auto all = LevelInfoManager::Global().GetInfo(ItemAt(AllLevels, index), false);
    const auto main = LevelInfoManager::Global().GetInfo(MainLevels[i], false);
    // The keys of the rows found are compared, not the listed strings, so a level without a row
    // matches nothing, even if the same string stands in both lists.
    if (all && main && all->Key == main->Key) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// The reverse mapping: with the lists {A, B, C} and {A, C}, index 1 names C and gives 2. If a
// level is listed twice in AllLevels, its first position is returned.
std::int32_t GameConfigInfo::MainToAllLevel(std::int32_t index) const {
  for (std::size_t i = 0; i < AllLevels.size(); ++i) {
    const auto main = LevelInfoManager::Global().GetInfo(ItemAt(MainLevels, index), false);
    const auto all = LevelInfoManager::Global().GetInfo(AllLevels[i], false);
    if (all && main && all->Key == main->Key) return static_cast<std::int32_t>(i);
  }
  return -1;
}

std::shared_ptr<PieceGroup> GameConfigInfo::StonePieces_Object() const { return FindGroup(StonePieces); }
std::shared_ptr<PieceGroup> GameConfigInfo::LockPieces_Object() const { return FindGroup(LockPieces); }
std::shared_ptr<PieceGroup> GameConfigInfo::GarbagePieces_Object() const { return FindGroup(GarbagePieces); }
std::shared_ptr<PieceGroup> GameConfigInfo::IcePieces_Object() const { return FindGroup(IcePieces); }
std::shared_ptr<PieceGroup> GameConfigInfo::VinePieces_Object() const { return FindGroup(VinePieces); }
std::shared_ptr<PieceInfo> GameConfigInfo::LeafPiece_Object() const { return FindPiece(LeafPiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::StoneHotPiece_Object() const { return FindPiece(StoneHotPiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::EggClosedPiece_Object() const { return FindPiece(EggClosedPiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::EggOpenedPiece_Object() const { return FindPiece(EggOpenedPiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::PowerPieceDummy_Object() const { return FindPiece(PowerPieceDummy); }
std::shared_ptr<PieceInfo> GameConfigInfo::RainbowPiece_Object() const { return FindPiece(RainbowPiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::DonutPiece_Object() const { return FindPiece(DonutPiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::DishHori_Object() const { return FindPiece(DishHori); }
std::shared_ptr<PieceInfo> GameConfigInfo::DishVert_Object() const { return FindPiece(DishVert); }
std::shared_ptr<PieceInfo> GameConfigInfo::DishAutoLine_Object() const { return FindPiece(DishAutoLine); }
std::shared_ptr<PieceInfo> GameConfigInfo::DishAround_Object() const { return FindPiece(DishAround); }
std::shared_ptr<PieceInfo> GameConfigInfo::BombPiece_Object() const { return FindPiece(BombPiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::BombGarbagePiece_Object() const { return FindPiece(BombGarbagePiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::BubblePiece_Object() const { return FindPiece(BubblePiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::StovePiece_Object() const { return FindPiece(StovePiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::LightSourcePiece_Object() const { return FindPiece(LightSourcePiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::TianGouPiece_Object() const { return FindPiece(TianGouPiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::RobotPieceBlue_Object() const { return FindPiece(RobotPieceBlue); }
std::shared_ptr<PieceInfo> GameConfigInfo::RobotPieceRed_Object() const { return FindPiece(RobotPieceRed); }
std::shared_ptr<PieceInfo> GameConfigInfo::BoarPiece_Object() const { return FindPiece(BoarPiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::MushroomPiece_Object() const { return FindPiece(MushroomPiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::VinePiece_Object() const { return FindPiece(VinePiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::AttackAreaPiece_Object() const { return FindPiece(AttackAreaPiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::DefendAreaPiece_Object() const { return FindPiece(DefendAreaPiece); }
std::shared_ptr<PieceInfo> GameConfigInfo::ClosedAreaPiece_Object() const { return FindPiece(ClosedAreaPiece); }
// Two different failures: an index outside the list throws, while a valid index whose key has no
// piece gives null.
std::shared_ptr<PieceInfo> GameConfigInfo::GetFavorateFoods_Object(std::int32_t index) const {
  return FindPiece(ItemAt(FavorateFoods, index));
}
std::shared_ptr<LevelInfo> GameConfigInfo::GetAllLevels_Object(std::int32_t index) const {
  return LevelInfoManager::Global().GetInfo(ItemAt(AllLevels, index), false);
}
std::shared_ptr<LevelInfo> GameConfigInfo::GetMainLevels_Object(std::int32_t index) const {
  return LevelInfoManager::Global().GetInfo(ItemAt(MainLevels, index), false);
}
std::shared_ptr<LevelInfo> GameConfigInfo::TestLevel_Object() const {
  return LevelInfoManager::Global().GetInfo(TestLevel, false);
}

}  // namespace Vavovi::Infos
