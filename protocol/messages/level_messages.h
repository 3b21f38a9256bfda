/*
 * Plain records, one for each message, that hold data and offer two kinds of helper. The static
 * Fields() pairs wire names with member pointers, so that generic code can walk a message without
 * knowing its type, and the Get...Object() templates turn a key held in a message into the model
 * record it names. A new member therefore takes two edits, the declaration and its Fields() entry,
 * and a new message also needs a type definition, a row and, for a request or push, a route in
 * level_messages.cpp.
 */
#pragma once
// Level play: starting and finishing a main or side level and a black-iron run, the extra reward of a won level, story rewards, and the level pushes.
// Packets depend on the field order and the wire names: never reorder or
// rename a field.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/datetime.h"
#include "framework/foundation/object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/finish_level_info.h"
#include "model/core/linked_records.h"
#include "model/core/model_data.h"
#include "model/core/reward_info.h"
#include "model/pets/fwd.h"
#include "model/pets/level_progress.h"

namespace Vavovi::Protocol {

// Request; the client never fills GameResVersion.
struct StartLevel final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString LevelKey;
  bool ConsumeDiamond = false;
  Vessa::NullableString GameResVersion;

  // The list is built from member pointers and needs no instance, so it can be used at compile
  // time. Its order is set by the entries here and not by the declarations above; keeping both the
  // same makes a missing entry easy to spot.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("LevelKey", &StartLevel::LevelKey),
                            Field("ConsumeDiamond", &StartLevel::ConsumeDiamond),
                            Field("GameResVersion", &StartLevel::GameResVersion)};
  }

  // The lookup runs on each call and the message caches nothing. Callers must test for null, since
  // the key may be absent or may name a record that is not a Target. Naming another Target narrows
  // or widens what is accepted without touching the message.
  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetLevelKeyObject() const {
    return ::Vavovi::Model::ModelData::GetObject<Target>(LevelKey);
  }
};

// Carries no level key, because the request has already named the level;
// StartBlackIronActivityResult has to send one.
struct StartLevelResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t VitalityConsumed = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("VitalityConsumed", &StartLevelResult::VitalityConsumed)};
  }
};

// Info starts null, so the sender has to attach a record before the request says anything about
// the play. The shape equals FinishBlackIronActivity, but the types have separate positions, 18
// and 30, and different answers.
struct FinishLevel final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::FinishLevelInfo> Info;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Info", &FinishLevel::Info)};
  }
};

// The numbers start at 0, so a 0 read from a default-made record looks the same as a 0 that was
// sent. The reward pointers start null, which does tell absence apart.
struct FinishLevelResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Duration = 0;
  std::int32_t Star = 0;
  std::shared_ptr<::Vavovi::Model::RewardInfo> Rewards;
  // Held apart from Rewards, so either pointer can be null while the other is set; test each
  // before use.
  std::shared_ptr<::Vavovi::Model::RewardInfo> SeriesRewards;
  std::int32_t StarAdd = 0;
  std::int32_t RankAdd = 0;
  Vessa::NullableString GameResVersion;
  bool ServerStopping = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    // SeriesRewards takes fourth place, which makes StarAdd the fifth entry here but the fourth in
    // FinishBlackIronActivityResult. Code that goes by index cannot treat the two lists alike.
    return Vessa::FieldList{Field("Duration", &FinishLevelResult::Duration),
                            Field("Star", &FinishLevelResult::Star),
                            Field("Rewards", &FinishLevelResult::Rewards),
                            Field("SeriesRewards", &FinishLevelResult::SeriesRewards),
                            Field("StarAdd", &FinishLevelResult::StarAdd),
                            Field("RankAdd", &FinishLevelResult::RankAdd),
                            Field("GameResVersion", &FinishLevelResult::GameResVersion),
                            Field("ServerStopping", &FinishLevelResult::ServerStopping)};
  }
};

// Sends the level's key and no amount; what was granted is read from Rewards in the answer.
struct AdsClaimExLevelReward final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString LevelKey;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("LevelKey", &AdsClaimExLevelReward::LevelKey)};
  }

  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetLevelKeyObject() const {
    return ::Vavovi::Model::ModelData::GetObject<Target>(LevelKey);
  }
};

struct AdsClaimExLevelRewardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::RewardInfo> Rewards;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rewards", &AdsClaimExLevelRewardResult::Rewards)};
  }
};

// Request without a sender in the client.
struct ClaimStoryReward final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString RewardKey;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("RewardKey", &ClaimStoryReward::RewardKey)};
  }
};

struct ClaimStoryRewardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::RewardInfo> Rewards;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rewards", &ClaimStoryRewardResult::Rewards)};
  }
};

// Brings a key and not the level itself, so the receiver depends on its own model data to resolve
// it. GetKeyObject() gives null for a key that data does not hold.
struct LevelAddNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Key", &LevelAddNotify::Key)};
  }

  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetKeyObject() const {
    return ::Vavovi::Model::ModelData::GetObject<Target>(Key);
  }
};

// Unlike LevelAddNotify, this push carries the item itself, so no lookup is needed, but Item can
// be null and has to be tested.
struct LevelStateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::PlayerLevelItem> Item;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Item", &LevelStateNotify::Item)};
  }
};

// The play the server holds open, copied into the save.
struct LevelPlayingStateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString CurrentLevel;
  Vessa::DateTime StartTime;
  // The two flags are independent fields: nothing in this record rules out a started battle
  // without a started level, so code that relies on that order has to test both.
  bool IsLevelStarted = false;
  bool IsBattleStarted = false;
  Vessa::DateTime PlayingEndTime;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("CurrentLevel", &LevelPlayingStateNotify::CurrentLevel),
                            Field("StartTime", &LevelPlayingStateNotify::StartTime),
                            Field("IsLevelStarted", &LevelPlayingStateNotify::IsLevelStarted),
                            Field("IsBattleStarted", &LevelPlayingStateNotify::IsBattleStarted),
                            Field("PlayingEndTime", &LevelPlayingStateNotify::PlayingEndTime)};
  }

  // Null has two readings here: CurrentLevel is absent, or it holds a key with no matching record.
  // Look at CurrentLevel itself where the difference matters.
  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetCurrentLevelObject() const {
    return ::Vavovi::Model::ModelData::GetObject<Target>(CurrentLevel);
  }
};

// RewardKey has no lookup getter, here or in ClaimStoryReward, so code that needs the record has
// to resolve the key itself. IsClaimed gives the state as a value and not as a toggle.
struct StoryRewardUpdateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString RewardKey;
  bool IsClaimed = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("RewardKey", &StoryRewardUpdateNotify::RewardKey),
                            Field("IsClaimed", &StoryRewardUpdateNotify::IsClaimed)};
  }
};

// Request; the client never fills GameResVersion.
struct StartBlackIronActivity final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  bool ConsumeDiamond = false;
  Vessa::NullableString GameResVersion;

  // With no level key to send, ConsumeDiamond comes first here, while it is second in StartLevel.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("ConsumeDiamond", &StartBlackIronActivity::ConsumeDiamond),
                            Field("GameResVersion", &StartBlackIronActivity::GameResVersion)};
  }
};

// LevelKey names the side level the server chose for the run.
struct StartBlackIronActivityResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t VitalityConsumed = 0;
  Vessa::NullableString LevelKey;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("VitalityConsumed", &StartBlackIronActivityResult::VitalityConsumed),
                            Field("LevelKey", &StartBlackIronActivityResult::LevelKey)};
  }

  // Defaults to SideLevelInfo, where the other getters in this header default to LevelBasicInfo. A
  // key whose record is not a SideLevelInfo gives null unless the caller names a fitting Target.
  template <class Target = ::Vavovi::Model::SideLevelInfo>
  std::shared_ptr<Target> GetLevelKeyObject() const {
    return ::Vavovi::Model::ModelData::GetObject<Target>(LevelKey);
  }
};

// Shares FinishLevelInfo with FinishLevel, so a field changed in that record alters the packets of
// both requests.
struct FinishBlackIronActivity final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::FinishLevelInfo> Info;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Info", &FinishBlackIronActivity::Info)};
  }
};

// FinishLevelResult without SeriesRewards.
struct FinishBlackIronActivityResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Duration = 0;
  std::int32_t Star = 0;
  std::shared_ptr<::Vavovi::Model::RewardInfo> Rewards;
  std::int32_t StarAdd = 0;
  std::int32_t RankAdd = 0;
  Vessa::NullableString GameResVersion;
  bool ServerStopping = false;

  // The members are repeated and not inherited from FinishLevelResult, so a field that both
  // answers need has to be added to each struct and to each list.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Duration", &FinishBlackIronActivityResult::Duration),
                            Field("Star", &FinishBlackIronActivityResult::Star),
                            Field("Rewards", &FinishBlackIronActivityResult::Rewards),
                            Field("StarAdd", &FinishBlackIronActivityResult::StarAdd),
                            Field("RankAdd", &FinishBlackIronActivityResult::RankAdd),
                            Field("GameResVersion", &FinishBlackIronActivityResult::GameResVersion),
                            Field("ServerStopping", &FinishBlackIronActivityResult::ServerStopping)};
  }
};

}  // namespace Vavovi::Protocol
