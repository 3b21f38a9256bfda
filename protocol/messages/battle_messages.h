#pragma once
// Player-versus-player battle messages: matches and revenge, the battle's
// start, prolonging, cancel and finish, the defence setup, battle
// notifications and stored replays, and the brief of an attack that keeps
// the player from logging in. Each record's fields are its wire body: the
// binary encoding binds their order, JSON and BSON their names; never
// reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/fwd.h"
#include "model/core/linked_records.h"
#include "model/core/model_data.h"
#include "model/player/player_enums.h"

namespace Vavovi::Model {
struct RewardInfo;
}

namespace Vavovi::Protocol {

// ---- matching and revenge ----

// Asks for a new opponent; the match arrives as RefreshBattleNotify before
// the result.
struct RefreshBattle final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  bool ConsumeDiamond = false;  // paid in diamonds because the gold does not suffice

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("ConsumeDiamond", &RefreshBattle::ConsumeDiamond)}; }
};

struct RefreshBattleResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

struct RefreshBattleNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::BattleMatchInfo> Match;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Match", &RefreshBattleNotify::Match)}; }
};

struct RefreshBattlePriceNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Times = 0;        // refreshes counted since ResetTime
  Vessa::DateTime ResetTime;     // server time
  std::int32_t RefreshGold = 0;  // the server's own price; the client prices from its curve

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = RefreshBattlePriceNotify;
    return Vessa::FieldList{Field("Times", &T::Times), Field("ResetTime", &T::ResetTime),
                            Field("RefreshGold", &T::RefreshGold)};
  }
};

struct RefreshRevenge final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t NotifyItemIndex = 0;  // from 0, in the player's battle notifications
  std::int64_t PlayerId = 0;         // the attacker
  Vessa::NullableString Level;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = RefreshRevenge;
    return Vessa::FieldList{Field("NotifyItemIndex", &T::NotifyItemIndex), Field("PlayerId", &T::PlayerId),
                            Field("Level", &T::Level)};
  }

  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetLevelObject() const {
    return Model::ModelData::GetObject<Target>(Level);
  }
};

struct RefreshRevengeResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

struct RevengeStateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;  // the attacker
  Vessa::NullableString Level;
  bool RevengeStarted = false;
  Vessa::DateTime RevengeEndTime;  // server time

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = RevengeStateNotify;
    return Vessa::FieldList{Field("PlayerId", &T::PlayerId), Field("Level", &T::Level),
                            Field("RevengeStarted", &T::RevengeStarted), Field("RevengeEndTime", &T::RevengeEndTime)};
  }

  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetLevelObject() const {
    return Model::ModelData::GetObject<Target>(Level);
  }
};

// ---- assessment and battle ----

struct StartBattle final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Model::CardDeckTypes CardDeck{};
  bool ConsumeDiamond = false;  // paid in diamonds because the vitality does not suffice
  std::shared_ptr<Model::BattleBriefInfo> Brief;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = StartBattle;
    return Vessa::FieldList{Field("CardDeck", &T::CardDeck), Field("ConsumeDiamond", &T::ConsumeDiamond),
                            Field("Brief", &T::Brief)};
  }
};

struct StartBattleResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t VitalityConsumed = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("VitalityConsumed", &StartBattleResult::VitalityConsumed)};
  }
};

struct CancelBattle final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString GameResVersion;  // the client sends it null

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("GameResVersion", &CancelBattle::GameResVersion)}; }
};

struct CancelBattleResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t VitalityConsumed = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("VitalityConsumed", &CancelBattleResult::VitalityConsumed)};
  }
};

// Answered by the framework's EmptyResult.
struct ProlongBattleTime final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::BattleBriefInfo> Brief;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Brief", &ProlongBattleTime::Brief)}; }
};

struct FinishBattle final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::FinishLevelInfo> Info;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Info", &FinishBattle::Info)}; }
};

struct FinishBattleResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Duration = 0;
  std::int32_t Star = 0;
  std::shared_ptr<Model::RewardInfo> FirstReward;
  std::shared_ptr<Model::RewardInfo> BattleReward;
  std::shared_ptr<Model::RewardInfo> Star3Reward;
  std::int32_t OldDefendScore = 0;
  std::int32_t NewDefendScore = 0;
  std::int32_t OldDefendTower = 0;
  std::int32_t NewDefendTower = 0;
  std::int32_t RankMod = 0;
  Vessa::NullableString GameResVersion;  // the server's resource version, kept by the result's handler
  bool ServerStopping = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = FinishBattleResult;
    return Vessa::FieldList{Field("Duration", &T::Duration),
                            Field("Star", &T::Star),
                            Field("FirstReward", &T::FirstReward),
                            Field("BattleReward", &T::BattleReward),
                            Field("Star3Reward", &T::Star3Reward),
                            Field("OldDefendScore", &T::OldDefendScore),
                            Field("NewDefendScore", &T::NewDefendScore),
                            Field("OldDefendTower", &T::OldDefendTower),
                            Field("NewDefendTower", &T::NewDefendTower),
                            Field("RankMod", &T::RankMod),
                            Field("GameResVersion", &T::GameResVersion),
                            Field("ServerStopping", &T::ServerStopping)};
  }
};

// ---- defence and protection ----

struct SetupDefenseTower final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  // The client fills Level, Towers, TowerModified and TowerCount; the other
  // fields travel with their defaults.
  std::shared_ptr<Model::PlayerDefenseInfo> Defense;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Defense", &SetupDefenseTower::Defense)}; }
};

struct SetupDefenseTowerResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

struct BattleProtectEndTimeNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::DateTime EndTime;  // server time

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("EndTime", &BattleProtectEndTimeNotify::EndTime)}; }
};

// ---- notifications and replays ----

struct BattleNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::BattleNotifyItem> Notify;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Notify", &BattleNotify::Notify)}; }
};

struct GetBattleReplay final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString ReplayStorageId;  // StorageId of the listed notification

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("ReplayStorageId", &GetBattleReplay::ReplayStorageId)};
  }
};

struct GetBattleReplayResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::BattleNotifyItem> Replay;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Replay", &GetBattleReplayResult::Replay)}; }
};

// ---- attack during login ----

struct GetBattleBrief final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;  // the player's own id

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("PlayerId", &GetBattleBrief::PlayerId)}; }
};

struct GetBattleBriefResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t ChallengingPlayerId = 0;
  Vessa::NullableString ChallengingPlayerName;
  std::shared_ptr<Model::BattleBriefInfo> Brief;  // null while no attack runs
  bool CanLogin = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GetBattleBriefResult;
    return Vessa::FieldList{Field("ChallengingPlayerId", &T::ChallengingPlayerId),
                            Field("ChallengingPlayerName", &T::ChallengingPlayerName), Field("Brief", &T::Brief),
                            Field("CanLogin", &T::CanLogin)};
  }
};

// The quantities of BattleBriefInfo without the phase.
struct PreloginBattleStateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Score = 0;
  std::int32_t ScoreMax = 0;
  std::int32_t StepRest = 0;
  std::int32_t TargetRest = 0;
  bool Cleared = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PreloginBattleStateNotify;
    return Vessa::FieldList{Field("Score", &T::Score), Field("ScoreMax", &T::ScoreMax), Field("StepRest", &T::StepRest),
                            Field("TargetRest", &T::TargetRest), Field("Cleared", &T::Cleared)};
  }
};

}  // namespace Vavovi::Protocol
