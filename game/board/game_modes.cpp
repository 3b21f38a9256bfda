/*
 * Answers what a board game asks of its setup, such as steps, decks, professions, names, star
 * scores, towers and monsters, for each play mode. A constructor first rejects missing input, then
 * resolves the level and related records; the query methods combine those records with small
 * helpers that read the player cache. Level, black-iron and solo games share one deck rule that
 * lets a level replace the player's cards, while challenge, island and guild games take the
 * defender from their own record. Values stored at construction stay fixed for the game, whereas
 * cache helpers can answer differently from call to call. The start and finish hooks report
 * statistics and change nothing in the setup.
 */
#include "game/board/game_modes.h"

#include <algorithm>

#include "framework/data/data_storage.h"
#include "framework/foundation/errors.h"
#include "game/board/board_services.h"
#include "game/board/setups/replay_setups.h"
#include "game/board/zozad_entries.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "model/battle/match_records.h"
#include "model/cache/game_data_cache.h"
#include "model/config/activity_configs.h"
#include "model/config/battle_config.h"
#include "model/config/game_config.h"
#include "model/config/island_battle.h"
#include "model/config/solo_adventure.h"
#include "model/core/model_data.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_adventure_config.h"
#include "model/guild/map_record.h"
#include "model/pets/level_records.h"
#include "model/pets/profession_records.h"
#include "model/pets/stick_records.h"
#include "model/player/game_data.h"
#include "model/player/state_records.h"

namespace Vavovi::GameSetups {

using Model::CardProfession;
using Model::PlayerSides;
using QuestModel::GameModeConditions;

namespace {

// ---- the player, from the data cache at the moment of the call ----

const Storage::GameDataCache* Cache() { return Game::BoardServices::DataCache().get(); }

// The player helpers turn a missing cache into a neutral value (0, Neutral, an empty list or name,
// null), so a setup can still answer before player data exists. RankLevel is the exception and
// raises.
std::int32_t PlayerStepLimit() {
  const auto* cache = Cache();
  return cache ? cache->GetPlayerGameStepLimit(true) : 0;
}
std::int32_t PlayerStepShield() {
  const auto* cache = Cache();
  return cache ? cache->GetPlayerGameStepShield() : 0;
}
CardProfession PlayerProfession() {
  const auto* cache = Cache();
  return cache ? cache->GetAttackProfession() : CardProfession::Neutral;
}
PetList PlayerPets() {
  const auto* cache = Cache();
  return cache ? cache->GetAttackPets() : PetList();
}
// The index goes to the cache as given; no range check happens on this side, unlike the decks read
// through At.
PetPtr PlayerPet(std::int32_t index) {
  const auto* cache = Cache();
  return cache ? cache->GetSelectedAttackPet(index) : nullptr;
}
std::string PlayerName() {
  const auto* cache = Cache();
  return cache ? cache->GetDisplayName() : std::string();
}
// Null has two causes, no cache or a cache without data, and callers test once for both. The
// pointer is borrowed, so use it within the call and do not store it.
const Model::GameData* PlayerData() {
  const auto* cache = Cache();
  return cache ? cache->Data().get() : nullptr;
}
std::int32_t PlayerLevel() {
  const auto* data = PlayerData();
  return data ? data->CharacterLevel : 0;
}
// Raises the cache's NullReferenceException without a save or battle
// configuration, as every reader of the rank level does.
std::int32_t RankLevel() {
  const auto* cache = Cache();
  // A fallback of 0 would reach the solo adventure as -1, because it subtracts one from the rank,
  // so a missing cache stops the call here.
  if (!cache) throw Vessa::NullReferenceException("data is null");
  return cache->GetRankLevel();
}
// Null stands for no data, no ability record or a disabled one alike. The level setup uses it both
// to collect unlocked abilities and to choose the default stick. The pointer is borrowed from the
// player data.
const Model::CharacterAbilityInfo* EnabledCharacterAbility() {
  const auto* data = PlayerData();
  if (!data || !data->CharacterAbility || !data->CharacterAbility->Enabled) return nullptr;
  return data->CharacterAbility.get();
}

// Callers may ask for a slot without knowing the deck's size: with three pets, 0 to 2 give a pet,
// while 3 or -1 gives null.
PetPtr At(const PetList& pets, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= pets.size()) return nullptr;
  return pets[static_cast<std::size_t>(index)];
}

// A null key is looked up as an empty one, so it takes the table's own path for unknown keys.
// Setups dereference the result without testing it, which relies on that lookup to fail rather
// than return null.
std::shared_ptr<Infos::LevelInfo> LevelOf(const Vessa::NullableString& key) {
  return Infos::LevelInfoManager::Global().GetInfo(key.value_or(""), true);
}

// A level's own decks, looked up on every call. The player's side takes the
// level's cards only when the record overrides them with some; a record
// that overrides with none leaves the player's own deck.
bool OverridesMyCards(const Model::LevelPetSetupInfo* info) {
  // A null record counts as no override, so callers can pass a lookup's result untested.
  return info && info->MyCardOverride && !info->MyCards.empty();
}
// The two sides fall back differently: without a record the defender has an empty deck, while the
// player keeps the own pets. The defender's cards do not depend on the override flag.
PetList LevelDeck(const Vessa::NullableString& key, PlayerSides side) {
  const auto info = Model::ModelData::GetObject<Model::LevelPetSetupInfo>(key);
  if (side == PlayerSides::DefenderSide) return info ? info->DefendCards : PetList();
  return OverridesMyCards(info.get()) ? info->MyCards : PlayerPets();
}
// Gives one slot under the same override rule as LevelDeck, so a single pet and the whole deck
// come from the same source.
PetPtr LevelPet(const Vessa::NullableString& key, PlayerSides side, std::int32_t index) {
  if (side == PlayerSides::MySide) {
    const auto info = Model::ModelData::GetObject<Model::LevelPetSetupInfo>(key);
    // Without an override the slot comes from the cache's selection, not from indexing the pet
    // list. With one, the level's deck is final: if it holds two cards, index 2 gives null and not
    // the player's third pet.
    if (!OverridesMyCards(info.get())) return PlayerPet(index);
  }
  return At(LevelDeck(key, side), index);
}

// The match is exact and Any has no special meaning here, so a setup that should accept Any has to
// list it.
bool Supports(GameModeConditions mode, std::initializer_list<GameModeConditions> supported) {
  return std::find(supported.begin(), supported.end(), mode) != supported.end();
}

void Stat(const char* name, const Game::StatParameters& parameters = {}) {
  Game::BoardZozad::AddStat(std::string(name), parameters);
}
// The value is boxed because one parameter map can mix types; a level's finish event carries a
// string key beside the win flag.
void StatWin(const char* name, bool win) { Stat(name, Game::StatParameters{{"Win", Vessa::Boxed(win)}}); }

// The configured value is in seconds, and a missing configuration gives a zero time span.
// Challenge and resource island share this limit.
Vessa::TimeSpan BattleTimeInitial() {
  const auto config = Model::BattleConfig::Default();
  return Vessa::TimeSpan::FromSeconds(config ? config->GamePlayTimeInitial : 0);
}

}  // namespace

// ---- main and custom levels ----

static std::string CheckedLevelKey(const Vessa::NullableString& levelKey) {
  // Runs inside the initialiser list, so a bad key raises before any level lookup. The result is a
  // plain string, which frees the later code from null tests on the key.
  if (Vessa::IsNullOrEmpty(levelKey)) throw Vessa::ArgumentNullException("levelKey");
  return *levelKey;
}

// Members initialise in the order the class declares them, not the order written here. The three
// lookups read levelKey_, so it has to be declared ahead of them.
GameSetupLevel::GameSetupLevel(const Vessa::NullableString& levelKey, Model::LevelHeroMode heroMode,
                               std::int32_t levelNumber)
    : levelNumber_(levelNumber),
      levelKey_(CheckedLevelKey(levelKey)),
      heroMode_(heroMode),
      playingLevel_(LevelOf(levelKey_)),
      basicInfo_(Model::ModelData::GetObject<Model::LevelBasicInfo>(levelKey_)),
      petSetupInfo_(Model::ModelData::GetObject<Model::LevelPetSetupInfo>(levelKey_)) {
  // Copies the unlocked abilities into flags once. An ability unlocked after this point does not
  // show in the running setup.
  if (const auto* ability = EnabledCharacterAbility()) {
    for (const auto a : ability->Abilities) {
      const auto i = static_cast<std::int32_t>(a);
      // The enum value is the array index, and values outside the array are skipped instead of
      // written past its end. With 30 flags, value 3 sets the fourth flag and value 30 is ignored.
      if (i >= 0 && i < static_cast<std::int32_t>(charAbilities_.size())) charAbilities_[static_cast<std::size_t>(i)] = true;
    }
  }
  // Looked up under the resolved level's own Key, the one GetPet and GetPets use too, so the
  // professions chosen below belong to the same record as the cards.
  const auto petSetup = Model::ModelData::GetObject<Model::LevelPetSetupInfo>(playingLevel_->Key);
  if (OverridesMyCards(petSetup.get())) {
    // Overridden cards bring the level's profession with them; pairing them with the player's own
    // would mix two decks.
    attackProfession_ = petSetup->MyProfession;
    defendProfession_ = petSetup->DefenderProfession;
  } else {
    attackProfession_ = PlayerProfession();
    // The defender's profession comes from the record whether or not the player's cards are
    // overridden; Neutral applies when there is no record.
    defendProfession_ = petSetup ? petSetup->DefenderProfession : CardProfession::Neutral;
  }
}

bool GameSetupLevel::IsAbilityUnlocked(Model::CharacterAbilities ability) const {
  const auto i = static_cast<std::int32_t>(ability);
  // The range tests come first and short-circuit, so an unknown ability value reads as locked and
  // never indexes the array.
  return i >= 0 && i < static_cast<std::int32_t>(charAbilities_.size()) && charAbilities_[static_cast<std::size_t>(i)];
}

std::int32_t GameSetupLevel::Seed() const {
  // A fixed seed counts from 1 upwards: 7 gives 7 on each call, while 0 or a negative number
  // leaves the choice to the base setup.
  if (basicInfo_ && basicInfo_->FixedSeed >= 1) return basicInfo_->FixedSeed;
  return DudodGameSetup::Seed();
}
std::int32_t GameSetupLevel::StepCount() const { return PlayerStepLimit(); }
std::int32_t GameSetupLevel::StepShield() const { return PlayerStepShield(); }
// The shield is on by default; it takes an existing record with the disabling flag to turn it off.
bool GameSetupLevel::StepShieldEnabled() const { return !(basicInfo_ && basicInfo_->StepShieldDisabled); }

std::int32_t GameSetupLevel::GetStarScore(std::int32_t star) const {
  // The record's presence decides, not its value: a ScoreStar3 of 0 is used as 0 and does not fall
  // back to WinStarThree.
  const std::int32_t full = basicInfo_ ? basicInfo_->ScoreStar3 : playingLevel_->WinStarThree;
  return StarRateScore(star, full, 1);
}

std::int32_t GameSetupLevel::SceneId() const { return playingLevel_->SceneId; }

bool GameSetupLevel::SupportGameMode(GameModeConditions mode) const {
  return Supports(mode, {GameModeConditions::Any, GameModeConditions::Level});
}

// Answers from the professions stored at construction. Without an override, GetPets still reads
// the cache, so a later profession change does not show here while a changed pet list does.
CardProfession GameSetupLevel::GetCardDeckProfession(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? defendProfession_ : attackProfession_;
}

std::shared_ptr<Model::ProfessionAbilityInfo> GameSetupLevel::GetProfessionAbility(Model::CharacterAbilities ability,
                                                                                   PlayerSides side) const {
  if (side == PlayerSides::DefenderSide || !IsAbilityUnlocked(ability)) return nullptr;
  return DudodGameSetup::GetProfessionAbility(ability, side);
}

// The ability is tested at the time of the call, not through the stored flags. A player without an
// enabled ability gets the configured level 0 branch stick, or null when there is no
// configuration.
std::shared_ptr<Model::StickInfo> GameSetupLevel::GetDefaultStick() const {
  if (EnabledCharacterAbility()) return DudodGameSetup::GetDefaultStick();
  const auto config = Model::DudodGameConfig::Default();
  return config ? config->GetLv0BranchStickObject() : nullptr;
}

PetPtr GameSetupLevel::GetPet(PlayerSides side, std::int32_t index) const {
  return LevelPet(playingLevel_->Key, side, index);
}
PetList GameSetupLevel::GetPets(PlayerSides side) const { return LevelDeck(playingLevel_->Key, side); }

// The level's defender is no player and has an empty name; its character level below is a constant
// 1.
std::string GameSetupLevel::GetDisplayName(PlayerSides side) const {
  return side == PlayerSides::MySide ? PlayerName() : std::string();
}
std::int32_t GameSetupLevel::GetCharacterLevel(PlayerSides side) const {
  return side == PlayerSides::MySide ? PlayerLevel() : 1;
}

// The record's switch wins over the win condition. After that the answer is 1 unless the level is
// won by popping pieces, which gives 0; a level with no win condition also gives 1.
std::int32_t GameSetupLevel::DefenderEnergyBallEachStep() const {
  if (petSetupInfo_ && petSetupInfo_->DefenderEnergyBallDisabled) return 0;
  if (!playingLevel_->WinCondition) return 1;
  // The cast tests the condition's runtime type, so classes derived from the pop-piece condition
  // give 0 as well.
  return dynamic_cast<const Infos::LevelWinCondition_PopPiece*>(playingLevel_->WinCondition.get()) ? 0 : 1;
}

// Without a setup record the cards stay hidden, so the flag counts only when a record exists.
bool GameSetupLevel::ShowDefenderCards() const { return petSetupInfo_ && !petSetupInfo_->HideDefenseCards; }

std::shared_ptr<Model::MonsterConfigInfo> GameSetupLevel::MonsterConfig() const {
  return basicInfo_ ? basicInfo_->GetMonsterConfigObject() : nullptr;
}

// The hero modes add the player's rank and a step of 5 per tier. With a base of 2 and rank 3,
// Warrior gives 5, Hero 10, Master 15 and God 20. Other modes give 2 and never read the rank, so
// they work without a cache.
std::int32_t GameSetupLevel::MonsterLevelIndex() const {
  const std::int32_t base = basicInfo_ ? basicInfo_->MonsterLevelIndex : 0;
  switch (heroMode_) {
    case Model::LevelHeroMode::Warrior: return base + RankLevel();
    case Model::LevelHeroMode::Hero: return base + RankLevel() + 5;
    case Model::LevelHeroMode::Master: return base + RankLevel() + 10;
    case Model::LevelHeroMode::God: return base + RankLevel() + 15;
    default: return base;
  }
}

// The key identifies the level in the statistics. Custom levels inherit both events and report
// under the same names.
void GameSetupLevel::OnGameStart() { Stat("LevelStart", {{"Key", Vessa::Boxed(levelKey_)}}); }
void GameSetupLevel::OnGameFinish(bool win) {
  Stat("LevelFinish", {{"Key", Vessa::Boxed(levelKey_)}, {"Win", Vessa::Boxed(win)}});
}

// ---- black-iron activity ----

GameSetupBlackIronActivity::GameSetupBlackIronActivity(const Vessa::NullableString& levelKey)
    : levelKey_(levelKey), playingLevel_(LevelOf(levelKey)) {}

// The activity sets its own number of steps instead of using the player's limit, and gives 0
// without a configuration. The step shield still comes from the player.
std::int32_t GameSetupBlackIronActivity::StepCount() const {
  const auto config = Model::BlackIronConfig::Default();
  return config ? config->StepCount : 0;
}
std::int32_t GameSetupBlackIronActivity::StepShield() const { return PlayerStepShield(); }
std::int32_t GameSetupBlackIronActivity::SceneId() const { return playingLevel_->SceneId; }
CardProfession GameSetupBlackIronActivity::GetCardDeckProfession(PlayerSides side) const {
  // Read from the cache on each call, as this setup stores no profession at construction.
  return side == PlayerSides::DefenderSide ? CardProfession::Neutral : PlayerProfession();
}
PetPtr GameSetupBlackIronActivity::GetPet(PlayerSides side, std::int32_t index) const {
  // Passes the key as it was given, so each call repeats the record lookup and applies the same
  // override rule as a normal level.
  return LevelPet(levelKey_, side, index);
}
PetList GameSetupBlackIronActivity::GetPets(PlayerSides side) const { return LevelDeck(levelKey_, side); }
std::string GameSetupBlackIronActivity::GetDisplayName(PlayerSides side) const {
  return side == PlayerSides::MySide ? PlayerName() : std::string();
}
std::int32_t GameSetupBlackIronActivity::GetCharacterLevel(PlayerSides side) const {
  return side == PlayerSides::MySide ? PlayerLevel() : 1;
}

// ---- solo adventure ----

static std::shared_ptr<Model::PlayerSoloAdventureItem> CheckedAdventure(
    std::shared_ptr<Model::PlayerSoloAdventureItem> adventure) {
  // Checked before the item is stored, because the constructor body reads its level straight away.
  if (!adventure) throw Vessa::ArgumentNullException("adventure");
  return adventure;
}

GameSetupSoloAdventure::GameSetupSoloAdventure(std::int32_t index,
                                               std::shared_ptr<Model::PlayerSoloAdventureItem> adventure)
    : AdventureIndex(index), AdventureItem(CheckedAdventure(std::move(adventure))) {
  playingLevel_ = LevelOf(AdventureItem->Level);
  advInfo_ = AdventureItem->GetLevelObject();
  // Stops construction, since the score below and the tower count later dereference this record
  // without testing it.
  if (!advInfo_) throw Vessa::NullReferenceException("No adventure level for " + AdventureItem->Level.value_or("") + ".");
  // Ranks start at 1 and the score is asked for from 0, so rank 4 asks for 3. The result is
  // stored, so a rank gained later does not move the star scores of this game.
  score_ = advInfo_->GetScore(RankLevel() - 1);
}

std::int32_t GameSetupSoloAdventure::StepCount() const { return Model::SoloAdventureConfig::GetDefaultStepCount(); }
std::int32_t GameSetupSoloAdventure::StepShield() const { return PlayerStepShield(); }
// The stored score is the full value from which the star scores are derived.
std::int32_t GameSetupSoloAdventure::GetStarScore(std::int32_t star) const { return StarRateScore(star, score_, 0); }
CardProfession GameSetupSoloAdventure::GetCardDeckProfession(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? CardProfession::Neutral : PlayerProfession();
}
PetPtr GameSetupSoloAdventure::GetPet(PlayerSides side, std::int32_t index) const {
  return LevelPet(AdventureItem->Level, side, index);
}
PetList GameSetupSoloAdventure::GetPets(PlayerSides side) const { return LevelDeck(AdventureItem->Level, side); }
std::string GameSetupSoloAdventure::GetDisplayName(PlayerSides side) const {
  return side == PlayerSides::MySide ? PlayerName() : std::string();
}
// Ignores the side: the defender has the player's own character level, where a normal level gives
// its defender 1.
std::int32_t GameSetupSoloAdventure::GetCharacterLevel(PlayerSides) const { return PlayerLevel(); }

std::int32_t GameSetupSoloAdventure::DefenseTowerCount() const {
  const auto* data = PlayerData();
  // The tower count is worked out from the player's own minimum and maximum, so there is no
  // neutral answer without player data and the call raises.
  if (!data) throw Vessa::NullReferenceException("data is null");
  return advInfo_->GetTowerCount(data->DefendTowerMin, data->DefendTowerMax);
}
// Four is the floor: rank 2 gives 4 and rank 6 gives 6.
std::int32_t GameSetupSoloAdventure::DefenseTowerStackMax() const { return std::max(RankLevel(), 4); }
std::shared_ptr<Model::MonsterConfigInfo> GameSetupSoloAdventure::MonsterConfig() const {
  return AdventureItem->GetMonsterObject();
}
// Uses the same shift as the score, but reads the rank at the time of the call.
std::int32_t GameSetupSoloAdventure::MonsterLevelIndex() const { return RankLevel() - 1; }

// ---- challenge battle ----

static std::shared_ptr<Model::BattleMatchInfo> CheckedMatch(std::shared_ptr<Model::BattleMatchInfo> matchInfo) {
  // Must run before the other members are initialised, as the level and the defender's profession
  // are read from the match.
  if (!matchInfo) throw Vessa::ArgumentNullException("matchInfo");
  return matchInfo;
}

// The level of a challenge is keyed by the data id of its challenge record.
static Vessa::NullableString ChallengeLevelKey(const Vessa::NullableString& level) {
  const auto challenge = Model::ModelData::GetObject<Model::LevelChallengeInfo>(level);
  // A match that names no challenge record gives a null key, which LevelOf then looks up as an
  // empty one.
  if (!challenge) return std::nullopt;
  return Vessa::DataStorage::GetDataId(Vessa::Boxed(challenge));
}

// The parameter is moved from in the first initialiser, so the later ones have to read
// battleMatch_ and not matchInfo.
GameSetupChallenge::GameSetupChallenge(std::shared_ptr<Model::BattleMatchInfo> matchInfo)
    : battleMatch_(CheckedMatch(std::move(matchInfo))),
      playingLevel_(LevelOf(ChallengeLevelKey(battleMatch_->Level))),
      attackProfession_(PlayerProfession()),
      defendProfession_(battleMatch_->Profession) {}

// The seed belongs to the match record, so setting up the same match again gives the same seed.
std::int32_t GameSetupChallenge::Seed() const { return battleMatch_->Seed; }
std::int32_t GameSetupChallenge::StepCount() const { return PlayerStepLimit(); }
std::int32_t GameSetupChallenge::StepShield() const { return PlayerStepShield(); }
std::int32_t GameSetupChallenge::GetStarScore(std::int32_t star) const {
  return battleMatch_->GetScoreByScoreStar(star);
}
bool GameSetupChallenge::SupportGameMode(GameModeConditions mode) const {
  return Supports(mode, {GameModeConditions::Any, GameModeConditions::AnyBattle, GameModeConditions::Challenge});
}
Vessa::TimeSpan GameSetupChallenge::BattleTimeSpan() const { return BattleTimeInitial(); }
CardProfession GameSetupChallenge::GetCardDeckProfession(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? defendProfession_ : attackProfession_;
}
PetPtr GameSetupChallenge::GetPet(PlayerSides side, std::int32_t index) const {
  // The defender's slot is bounds-checked against the match's pets; the player's slot is left to
  // the cache.
  return side == PlayerSides::DefenderSide ? At(battleMatch_->PlayerPets, index) : PlayerPet(index);
}
PetList GameSetupChallenge::GetPets(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? battleMatch_->PlayerPets : PlayerPets();
}

std::string GameSetupChallenge::GetDisplayName(PlayerSides side) const {
  if (side == PlayerSides::MySide) return PlayerName();
  std::string name = battleMatch_->GetPlayerDisplayName();
  // A nonzero id marks a real player, whose name is shown as it is, even when it consists of
  // digits. Id 0 goes on to the NPC name lookup.
  if (battleMatch_->PlayerId != 0) return name;
  return NpcNameOrName(name);
}

std::int32_t GameSetupChallenge::GetCharacterLevel(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? battleMatch_->PlayerCharLevel : PlayerLevel();
}
TowerList GameSetupChallenge::DefenseTowers() const { return battleMatch_->Towers; }
std::int32_t GameSetupChallenge::DefenseTowerCount() const {
  // The match's count is an input and not the answer; the helper also receives this setup and
  // decides the final number.
  return ChapterTowerCount(*this, battleMatch_->TowerCount);
}
std::int32_t GameSetupChallenge::DefenseTowerStackMax() const { return ChapterTowerStackMax(*this); }
std::int32_t GameSetupChallenge::GetMyDefendScore() const { return battleMatch_->MyDefendScore; }
void GameSetupChallenge::OnGameStart() { Stat("ChallengeStart"); }
void GameSetupChallenge::OnGameFinish(bool win) { StatWin("ChallengeFinish", win); }

// ---- resource island ----

static std::shared_ptr<Model::ResourceIslandBattleData> CheckedIsland(
    std::shared_ptr<Model::ResourceIslandBattleData> data) {
  // Checked first because finding the opponent dereferences the battle.
  if (!data) throw Vessa::ArgumentNullException("data");
  return data;
}

static std::shared_ptr<Model::PlayerBattleSetupInfo> OpponentOf(const Model::ResourceIslandBattleData& data) {
  const auto* cache = Cache();
  const std::int64_t playerId = cache ? cache->PlayerId() : 0;
  // The opponent is found from the player's own id, which is 0 without a cache. If the battle has
  // no setup for the id it returns, construction stops here, so the methods use opponentSetup_
  // without null tests.
  auto setup = data.GetPlayerSetup(data.GetOpponentId(playerId));
  if (!setup) throw Vessa::NullReferenceException("The player is neither side of island battle " + data.Id.value_or("") + ".");
  return setup;
}

// Each step needs the one before: the battle is checked and stored, the opponent is found in it,
// and the defender's profession is taken from that opponent.
GameSetupResourceIsland::GameSetupResourceIsland(std::shared_ptr<Model::ResourceIslandBattleData> data)
    : data_(CheckedIsland(std::move(data))),
      opponentSetup_(OpponentOf(*data_)),
      playingLevel_(LevelOf(data_->Level)),
      attackProfession_(PlayerProfession()),
      defendProfession_(opponentSetup_->Profession) {}

std::int32_t GameSetupResourceIsland::StepCount() const { return PlayerStepLimit(); }
std::int32_t GameSetupResourceIsland::StepShield() const { return PlayerStepShield(); }
std::int32_t GameSetupResourceIsland::GetStarScore(std::int32_t star) const {
  // Star numbers outside 1 to 3 give 0 without asking the battle record.
  return star >= 1 && star <= 3 ? data_->GetScoreByScoreStar(star) : 0;
}
bool GameSetupResourceIsland::SupportGameMode(GameModeConditions mode) const {
  return Supports(mode, {GameModeConditions::Any, GameModeConditions::AnyBattle, GameModeConditions::ResourceIsland});
}
Vessa::TimeSpan GameSetupResourceIsland::BattleTimeSpan() const { return BattleTimeInitial(); }
CardProfession GameSetupResourceIsland::GetCardDeckProfession(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? defendProfession_ : attackProfession_;
}
PetPtr GameSetupResourceIsland::GetPet(PlayerSides side, std::int32_t index) const {
  return side == PlayerSides::DefenderSide ? At(opponentSetup_->Cards, index) : PlayerPet(index);
}
PetList GameSetupResourceIsland::GetPets(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? opponentSetup_->Cards : PlayerPets();
}
std::string GameSetupResourceIsland::GetDisplayName(PlayerSides side) const {
  // The opponent's name may be absent in the record and then shows as empty.
  return side == PlayerSides::DefenderSide ? opponentSetup_->PlayerName.value_or("") : PlayerName();
}
std::int32_t GameSetupResourceIsland::GetCharacterLevel(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? opponentSetup_->CharacterLevel : PlayerLevel();
}
std::int32_t GameSetupResourceIsland::DefenseTowerCount() const { return data_->TowerCount; }
// The stack limit grows by one with each battle round: round 0 allows 4 and round 3 allows 7.
std::int32_t GameSetupResourceIsland::DefenseTowerStackMax() const { return data_->BattleRound + 4; }
void GameSetupResourceIsland::OnGameStart() { Stat("ResIslandStart"); }
void GameSetupResourceIsland::OnGameFinish(bool win) { StatWin("ResIslandFinish", win); }

// ---- guild adventure ----

static std::shared_ptr<GuildModel::GuildAdventureInfo> CheckedGuildAdventure(
    std::shared_ptr<GuildModel::GuildAdventureInfo> advInfo) {
  if (!advInfo) throw Vessa::NullReferenceException("advInfo");
  return advInfo;
}

// The level key is copied out of the adventure first, since both lookups use it. The basic record
// may be missing; only the stack maximum depends on it, and it has a fallback.
GameSetupGuildAdventure::GameSetupGuildAdventure(std::shared_ptr<GuildModel::GuildAdventureInfo> advInfo)
    : advInfo_(CheckedGuildAdventure(std::move(advInfo))),
      levelKey_(advInfo_->Level),
      playingLevel_(LevelOf(levelKey_)),
      basicInfo_(Model::ModelData::GetObject<Model::LevelBasicInfo>(levelKey_)),
      attackProfession_(PlayerProfession()) {}

// The record is tested when it is read, so a setup can be built without one. The reference points
// into the adventure's record and must not outlive it.
static const GuildModel::MapRecordInfo& RecordOf(const GuildModel::GuildAdventureInfo& advInfo) {
  if (!advInfo.Record) throw Vessa::NullReferenceException("advInfo.Record");
  return *advInfo.Record;
}

std::int32_t GameSetupGuildAdventure::Seed() const { return RecordOf(*advInfo_).Seed; }
std::int32_t GameSetupGuildAdventure::StepCount() const { return PlayerStepLimit(); }
std::int32_t GameSetupGuildAdventure::StepShield() const { return PlayerStepShield(); }
bool GameSetupGuildAdventure::SupportGameMode(GameModeConditions mode) const {
  return Supports(mode, {GameModeConditions::Any, GameModeConditions::GuildAdventure});
}
Vessa::TimeSpan GameSetupGuildAdventure::BattleTimeSpan() const {
  const auto config = GuildModel::GuildAdventureConfig::Default();
  // The time allowed is that of one guild action, in seconds, and zero without a configuration.
  return Vessa::TimeSpan::FromSeconds(config ? config->OneActionDurationS : 0);
}
CardProfession GameSetupGuildAdventure::GetCardDeckProfession(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? CardProfession::Neutral : attackProfession_;
}
PetPtr GameSetupGuildAdventure::GetPet(PlayerSides side, std::int32_t index) const {
  return side == PlayerSides::DefenderSide ? At(advInfo_->Pets, index) : PlayerPet(index);
}
PetList GameSetupGuildAdventure::GetPets(PlayerSides side) const {
  return side == PlayerSides::DefenderSide ? advInfo_->Pets : PlayerPets();
}
std::string GameSetupGuildAdventure::GetDisplayName(PlayerSides side) const {
  return side == PlayerSides::MySide ? PlayerName() : std::string();
}
std::int32_t GameSetupGuildAdventure::GetCharacterLevel(PlayerSides side) const {
  return side == PlayerSides::MySide ? PlayerLevel() : 1;
}
// Read from the shared adventure on each call, so a change to the record's remaining towers shows
// in the next answer.
std::int32_t GameSetupGuildAdventure::DefenseTowerCount() const { return RecordOf(*advInfo_).TowerRest; }
std::int32_t GameSetupGuildAdventure::DefenseTowerStackMax() const {
  // The difficulty's stack maximum; the base 4 without the level's basic
  // record or the difficulty's configuration.
  const auto config = GuildModel::GuildAdventureConfig::Default();
  // Both pointers are tested before either is used, and a difficulty without a configuration also
  // ends up as null.
  const auto difficulty = config && basicInfo_ ? config->GetDifficultyConfig(basicInfo_->Diffculty) : nullptr;
  return difficulty ? difficulty->MaxTowerStack : DudodGameSetup::DefenseTowerStackMax();
}
void GameSetupGuildAdventure::OnGameStart() { Stat("GuildAdventureStart"); }
void GameSetupGuildAdventure::OnGameFinish(bool win) { StatWin("GuildAdventureFinish", win); }

}  // namespace Vavovi::GameSetups
