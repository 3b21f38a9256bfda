/*
 * Plain records for statistics, without any counting logic: whoever fills them keeps the numbers
 * consistent. LevelStatData lists the single results of a level, and each result can point to a
 * LevelPreStat with the details of the play. PlayerHighScoreData can point to the replay behind a
 * score. Levels and pets are stored as keys and looked up through ModelData on each call.
 */
#pragma once
// Level, pet, diamond and high-score statistics that the game server keeps.
// Wire and data files depend on the field order, the wire names and the
// enumerator values: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/fwd.h"
#include "model/core/model_data.h"
#include "model/pets/fwd.h"

namespace Vavovi::Model {

// Details of one play of a level. Both LevelStatItem and PlayerReplayItem point to this type, so a
// changed field affects level statistics and stored replays alike.
struct LevelPreStat final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime PlayTime;
  bool FirstCleared = false;
  std::int32_t StepUsed = 0;
  std::int32_t DragCount = 0;
  std::int32_t MagicItemUsedCount = 0;
  std::int32_t OverflowCount = 0;
  std::int32_t MaxCombo = 0;
  // Spelled differently from LevelStatItem::TargetRests. The wire names follow the two spellings,
  // so they cannot be unified without breaking stored data.
  std::int32_t TargetsRest = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("PlayTime", &LevelPreStat::PlayTime),
                            Field("FirstCleared", &LevelPreStat::FirstCleared),
                            Field("StepUsed", &LevelPreStat::StepUsed),
                            Field("DragCount", &LevelPreStat::DragCount),
                            Field("MagicItemUsedCount", &LevelPreStat::MagicItemUsedCount),
                            Field("OverflowCount", &LevelPreStat::OverflowCount),
                            Field("MaxCombo", &LevelPreStat::MaxCombo),
                            Field("TargetsRest", &LevelPreStat::TargetsRest)};
  }
};

// Results of one level, split into two lists. The list an item is in and its Cleared flag are
// stored separately, so code that moves or adds an item has to keep them in agreement.
struct LevelStatData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  std::vector<std::shared_ptr<LevelStatItem>> WinList;
  std::vector<std::shared_ptr<LevelStatItem>> LoseList;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Id", &LevelStatData::Id),
                            Field("WinList", &LevelStatData::WinList),
                            Field("LoseList", &LevelStatData::LoseList)};
  }
};

// One player's result on a level. Cleared and TargetRests can be read without PreStat, which may
// be null.
struct LevelStatItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;
  std::int32_t Version = 0;
  bool Cleared = false;
  std::int32_t TargetRests = 0;
  // False by default, so a new item counts as not valid until it is marked.
  bool IsValid = false;
  std::shared_ptr<LevelPreStat> PreStat;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("PlayerId", &LevelStatItem::PlayerId),
                            Field("Version", &LevelStatItem::Version),
                            Field("Cleared", &LevelStatItem::Cleared),
                            Field("TargetRests", &LevelStatItem::TargetRests),
                            Field("IsValid", &LevelStatItem::IsValid),
                            Field("PreStat", &LevelStatItem::PreStat)};
  }
};

// Wins and losses of a pet at one level, counted apart for the attacking and the defending side.
// The games on one side are the sum of its two counters: 30 wins and 20 losses as player make 50,
// whatever the defender counters hold.
struct PetStatData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  Vessa::NullableString Pet;
  std::int32_t Level = 0;
  // The four counters are 64-bit, while Level is an ordinary 32-bit number.
  std::int64_t PlayerWinCount = 0;
  std::int64_t PlayerLoseCount = 0;
  std::int64_t DefenderWinCount = 0;
  std::int64_t DefenderLoseCount = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Id", &PetStatData::Id),
                            Field("Pet", &PetStatData::Pet),
                            Field("Level", &PetStatData::Level),
                            Field("PlayerWinCount", &PetStatData::PlayerWinCount),
                            Field("PlayerLoseCount", &PetStatData::PlayerLoseCount),
                            Field("DefenderWinCount", &PetStatData::DefenderWinCount),
                            Field("DefenderLoseCount", &PetStatData::DefenderLoseCount)};
  }

  // Looks the pet up by Pet; Id is the record's own key and is not used for it.
  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetPetObject() const {
    return ModelData::GetObject<Target>(Pet);
  }
};

// The short form of a high score: level key and score only, without player, time or replay.
struct HighScoreBriefItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Level;
  std::int32_t HighScore = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Level", &HighScoreBriefItem::Level), Field("HighScore", &HighScoreBriefItem::HighScore)};
  }

  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetLevelObject() const {
    return ModelData::GetObject<Target>(Level);
  }
};

// A player's score on a level with the time of its update. Score, ScoreUpdateTime and Replay are
// independent members, so a new score has to set all of them or the record mixes two games.
struct PlayerHighScoreData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  std::int64_t PlayerId = 0;
  Vessa::NullableString Level;
  std::int32_t ScoreBase = 0;
  std::int32_t Score = 0;
  Vessa::DateTime ScoreUpdateTime;
  std::int32_t ProtectedTimesInARow = 0;
  // Only a pointer to a forward-declared type: notify_records.h includes this header, so including
  // it here would make the two depend on each other. Code that reads the replay must include it
  // itself.
  std::shared_ptr<PlayerReplayItem> Replay;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Id", &PlayerHighScoreData::Id),
                            Field("PlayerId", &PlayerHighScoreData::PlayerId),
                            Field("Level", &PlayerHighScoreData::Level),
                            Field("ScoreBase", &PlayerHighScoreData::ScoreBase),
                            Field("Score", &PlayerHighScoreData::Score),
                            Field("ScoreUpdateTime", &PlayerHighScoreData::ScoreUpdateTime),
                            Field("ProtectedTimesInARow", &PlayerHighScoreData::ProtectedTimesInARow),
                            Field("Replay", &PlayerHighScoreData::Replay)};
  }

  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetLevelObject() const {
    return ModelData::GetObject<Target>(Level);
  }
};

// One diamond amount with its time and a type given as text, so a new type needs no change to an
// enumeration.
struct DiamondStatItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime Time;
  Vessa::NullableString Type;
  // Signed, so both gains and spending can be represented.
  std::int32_t Value = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Time", &DiamondStatItem::Time),
                            Field("Type", &DiamondStatItem::Type),
                            Field("Value", &DiamondStatItem::Value)};
  }
};

}  // namespace Vavovi::Model
