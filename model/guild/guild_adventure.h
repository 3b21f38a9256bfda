#pragma once
// The guild adventure as the game server sends it inside the guild record,
// with the rules the client derives the player's status from. Every time
// rule takes the server clock's now as an argument and compares instants by
// their tick counts; the rules keep no state, so the status follows from the
// record and the clock at each call. Saves and packets depend on the field
// order and the wire names: never reorder or rename.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/foundation/array_helper.h"
#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/guild/guild_enums.h"
#include "model/guild/map_record.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/record_enums.h"

namespace Vavovi::GuildModel {

// One member's part in the adventure.
struct GuildAdventurePlayerInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;
  Vessa::NullableString PlayerName;
  std::int32_t TowerCount = 0;  // the ranking's sort key
  std::int32_t Score = 0;
  bool IsFinished = false;
  bool IsFinalWinner = false;
  bool IsRewardClaimed = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildAdventurePlayerInfo;
    return Vessa::FieldList{Field("PlayerId", &T::PlayerId),       Field("PlayerName", &T::PlayerName),
                            Field("TowerCount", &T::TowerCount),   Field("Score", &T::Score),
                            Field("IsFinished", &T::IsFinished),   Field("IsFinalWinner", &T::IsFinalWinner),
                            Field("IsRewardClaimed", &T::IsRewardClaimed)};
  }
};

// A component of an adventure level's data item, beside its LevelBasicInfo
// under the same id; the static table lists those levels by difficulty.
struct GuildAdventureLevelInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t TowerCount = 0;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("TowerCount", &GuildAdventureLevelInfo::TowerCount)}; }

  // Rebuilds the table from the data store: every data id holding a
  // GuildAdventureLevelInfo and a LevelBasicInfo, in the store's order (an
  // id yielded twice is listed twice), under the level's difficulty. Run by
  // the model cache rebuild after each data load.
  static void CreateCache();
  // The ids of a difficulty's adventure levels; null when it has none.
  static const std::vector<std::string>* GetLevels(Model::LevelDifficulty difficulty);
  // One of the difficulty's levels, drawn uniformly with one rnd.Next(count)
  // of the caller's general-purpose generator; null (drawing nothing) for a
  // difficulty without levels.
  template <Vessa::Collections::RandomSource R>
  static Vessa::NullableString GetRandomLevel(Model::LevelDifficulty difficulty, R& rnd) {
    const std::vector<std::string>* levels = GetLevels(difficulty);
    if (levels == nullptr || levels->empty()) return std::nullopt;
    return Vessa::Collections::ArrayHelper::GetRandomListItem(rnd, *levels);
  }

private:
  static std::map<Model::LevelDifficulty, std::vector<std::string>>& Levels();
};

struct GuildAdventureInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Level;  // id of the level's data item
  Model::LevelDifficulty Difficulty{};
  std::vector<std::shared_ptr<Model::PlayerPetItem>> Pets;  // the defending side
  std::vector<std::shared_ptr<GuildAdventurePlayerInfo>> Players;
  std::shared_ptr<MapRecordInfo> Record;
  Vessa::DateTime StartTime;      // first instant of the running window
  Vessa::DateTime EndTime;        // outside the window
  Vessa::DateTime NextStartTime;  // a new adventure may start; the claim window ends
  std::int64_t CurrentPlayerId = 0;  // 0 or less: nobody
  Vessa::NullableString CurrentPlayerName;
  Vessa::DateTime CurrentEndTime;  // outside the current member's play

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildAdventureInfo;
    return Vessa::FieldList{Field("Level", &T::Level),
                            Field("Difficulty", &T::Difficulty),
                            Field("Pets", &T::Pets),
                            Field("Players", &T::Players),
                            Field("Record", &T::Record),
                            Field("StartTime", &T::StartTime),
                            Field("EndTime", &T::EndTime),
                            Field("NextStartTime", &T::NextStartTime),
                            Field("CurrentPlayerId", &T::CurrentPlayerId),
                            Field("CurrentPlayerName", &T::CurrentPlayerName),
                            Field("CurrentEndTime", &T::CurrentEndTime)};
  }

  // The player's situation at now: the claim window first (even inside the
  // running window), then the running window, then whether a new adventure
  // may start (by the title's right to start it), else None.
  GuildAdventurePlayerStatus GetStatus(Vessa::DateTime now, std::int64_t myPlayerId, GuildMemberTitle myTitle) const;
  // StartTime <= now < EndTime.
  bool IsGuildAdventureStarted(Vessa::DateTime now) const;
  // now >= NextStartTime.
  bool CanGuildAdventureStart(Vessa::DateTime now) const;
  // CurrentPlayerId >= 1 and now < CurrentEndTime.
  bool IsPlayerPlaying(Vessa::DateTime now) const;
  // CurrentPlayerId / CurrentPlayerName while now < CurrentEndTime (the id
  // itself not tested), else 0 / "".
  std::int64_t GetPlayingPlayerId(Vessa::DateTime now) const;
  Vessa::NullableString GetPlayingPlayerName(Vessa::DateTime now) const;
  // The first entry of Players with that id; null when there is none.
  std::shared_ptr<GuildAdventurePlayerInfo> GetPlayer(std::int64_t playerId) const;
  bool IsPlayerPlayed(std::int64_t playerId) const;
  // Nobody plays and the player has no entry yet; the running window is
  // not tested here.
  bool CanPlayerEnter(Vessa::DateTime now, std::int64_t playerId) const;
  // The record is won and now < NextStartTime. A missing Record counts as
  // not won: nothing to claim.
  bool CanPlayerClaimReward(Vessa::DateTime now) const;
  // The same, and the player has an entry (claimed or not).
  bool CanPlayerClaimReward(Vessa::DateTime now, std::int64_t playerId) const;
  // Players by TowerCount, highest first; equal counts in no defined order.
  void SortPlayers();

  template <class Target = GuildAdventureLevelInfo>
  std::shared_ptr<Target> GetLevelObject() const {
    return Model::ModelData::GetObject<Target>(Level);
  }
};

}  // namespace Vavovi::GuildModel
