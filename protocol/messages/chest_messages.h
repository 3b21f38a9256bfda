/*
 * Declares the records as plain data: every struct holds its members with defaults and a static
 * Fields() that pairs each wire name with a member pointer. Model objects that travel whole are
 * held by shared pointers, which start null. Sites and levels travel as string keys instead, and
 * the Get...Object helpers look them up in ModelData on demand.
 */
#pragma once
// Chests, stored and public replays, and public player profiles.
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
#include "model/battle/notify_records.h"
#include "model/core/linked_records.h"
#include "model/core/model_data.h"
#include "model/core/reward_info.h"
#include "model/player/profile_records.h"
#include "model/player/state_records.h"
#include "protocol/messages/protocol_model_enums.h"

namespace Vavovi::QuestModel {
// A declaration is enough here, since SiteInfo serves only as a default template argument below;
// this keeps the quest model out of the header.
struct SiteInfo;
}

namespace Vavovi::Protocol {

struct OpenChest final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::ChestTypes ChestType{};
  bool ConsumeDiamond = false;
  bool Ads = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    // ConsumeDiamond and Ads are neighbours of the same type, so swapping them would still
    // compile, yet a peer using the old order would read a diamond payment as Ads.
    return Vessa::FieldList{Field("ChestType", &OpenChest::ChestType),
                            Field("ConsumeDiamond", &OpenChest::ConsumeDiamond),
                            Field("Ads", &OpenChest::Ads)};
  }
};

// A default-constructed result reads as a failure: IsSuccess is false, and State and Rewards are
// null. Code that reads it has to allow for the null pointers.
struct OpenChestResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  bool IsSuccess = false;
  std::shared_ptr<::Vavovi::Model::ChestState> State;
  std::shared_ptr<::Vavovi::Model::RewardInfo> Rewards;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("IsSuccess", &OpenChestResult::IsSuccess),
                            Field("State", &OpenChestResult::State),
                            Field("Rewards", &OpenChestResult::Rewards)};
  }
};

struct ChestStateNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  ::Vavovi::Model::ChestTypes Type{};
  std::shared_ptr<::Vavovi::Model::ChestState> Chest;

  static constexpr auto Fields() {
    using Vessa::Field;
    // The chest kind has the wire name Type here but ChestType in OpenChest, although both use the
    // same enum. Making the names alike would change the wire form.
    return Vessa::FieldList{Field("Type", &ChestStateNotify::Type),
                            Field("Chest", &ChestStateNotify::Chest)};
  }
};

// Site names a SiteInfo of the quest model; a caller of GetSiteObject
// includes model/quests/site_records.h for the whole type.
struct OpenSiteChest final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Site;
  ::Vavovi::Model::CurrencyTypes Currency{};
  bool Ads = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Site", &OpenSiteChest::Site),
                            Field("Currency", &OpenSiteChest::Currency),
                            Field("Ads", &OpenSiteChest::Ads)};
  }

  // Being a template, this needs the whole Target only where it's called. It looks Site up anew on
  // each call and stores nothing; the found object isn't in Fields(), so only the key travels.
  template <class Target = ::Vavovi::QuestModel::SiteInfo>
  std::shared_ptr<Target> GetSiteObject() const {
    return ::Vavovi::Model::ModelData::GetObject<Target>(Site);
  }
};

struct OpenSiteChestResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::RewardInfo> Rewards;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rewards", &OpenSiteChestResult::Rewards)};
  }
};

struct GetReplay final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString LevelKey;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("LevelKey", &GetReplay::LevelKey)};
  }

  // Works like GetSiteObject, with LevelKey as the key and LevelBasicInfo as the default target.
  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetLevelKeyObject() const {
    return ::Vavovi::Model::ModelData::GetObject<Target>(LevelKey);
  }
};

// Carries a PlayerReplayData, whereas the TV replay results carry BattleNotifyItem records, so the
// two kinds of answer can't share a reader.
struct GetReplayResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::PlayerReplayData> Replay;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Replay", &GetReplayResult::Replay)};
  }
};

// The request has no parameters. Its body is as empty as that of GetNewTVReplays, so only the
// type's row, 126 against 128, tells the two apart.
struct GetTVReplays final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Replays starts as an empty list, so having no replays needs no null check on the list itself,
// though its elements are pointers.
struct GetTVReplaysResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<::Vavovi::Model::BattleNotifyItem>> Replays;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Replays", &GetTVReplaysResult::Replays)};
  }
};

struct GetNewTVReplays final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// Holds a single item despite the plural name, and Replay stays null unless one is set.
struct GetNewTVReplaysResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::BattleNotifyItem> Replay;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Replay", &GetNewTVReplaysResult::Replay)};
  }
};

// An id that was never set goes out as 0, since that's the default.
struct GetPlayerPublicInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t PlayerId = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("PlayerId", &GetPlayerPublicInfo::PlayerId)};
  }
};

// Request without a sender in the client.
struct GetPlayerPublicInfoByPubId final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString PlayerPubId;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("PlayerPubId", &GetPlayerPublicInfoByPubId::PlayerPubId)};
  }
};

// Answer of both profile requests; Info is null when the server has no such
// player.
struct GetPlayerPublicInfoResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<::Vavovi::Model::PlayerPublicInfo> Info;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Info", &GetPlayerPublicInfoResult::Info)}; }
};

}  // namespace Vavovi::Protocol
