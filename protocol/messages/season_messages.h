#pragma once
// Rewarded-advert requests, the daily advert counters, and the season's
// claims and progress. Each record's fields are its wire body: the binary
// encoding binds their order, JSON and BSON their names; never reorder or
// rename.
#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/fwd.h"
#include "model/core/model_data.h"
#include "model/player/player_enums.h"

namespace Vavovi::Model {
struct RewardInfo;
struct PlayerSeasonData;
}  // namespace Vavovi::Model

namespace Vavovi::QuestModel {
struct SiteInfo;
}

namespace Vavovi::Protocol {

// ---- advertising ----

struct AdsRecoverVitality final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

struct AdsRecoverVitalityResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t VitalityRecover = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("VitalityRecover", &AdsRecoverVitalityResult::VitalityRecover)};
  }
};

struct AdsCookingSpeedUp final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t CookingIndex = 0;  // from 0, in the player's cooking slots

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("CookingIndex", &AdsCookingSpeedUp::CookingIndex)}; }
};

struct AdsCookingSpeedUpResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

// Never sent: a site chest's advert bonus goes out as OpenSiteChest.
struct AdsSiteChestUp final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Site;  // key of a SiteInfo

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Site", &AdsSiteChestUp::Site)}; }

  template <class Target = ::Vavovi::QuestModel::SiteInfo>
  std::shared_ptr<Target> GetSiteObject() const {
    return Model::ModelData::GetObject<Target>(Site);
  }
};

struct AdsSiteChestUpResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList<>{}; }
};

// Never sent: the star chest's advert bonus goes out as OpenChest. Its
// fields are those of StartResIslandBattle, names, kinds and order.
struct AdsStarChestUp final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  Model::CardDeckTypes CardDeck{};
  bool ConsumeDiamond = false;
  std::shared_ptr<Model::BattleBriefInfo> Brief;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = AdsStarChestUp;
    return Vessa::FieldList{Field("Id", &T::Id), Field("CardDeck", &T::CardDeck), Field("ConsumeDiamond", &T::ConsumeDiamond),
                            Field("Brief", &T::Brief)};
  }
};

struct AdsStarChestUpResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t VitalityConsumed = 0;

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("VitalityConsumed", &AdsStarChestUpResult::VitalityConsumed)};
  }
};

struct AdViewTimesNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t ViewTimes = 0;           // today's views that count against the daily limit
  std::int32_t TotalDailyAdsCount = 0;  // today's views in all

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("ViewTimes", &AdViewTimesNotify::ViewTimes),
                            Field("TotalDailyAdsCount", &AdViewTimesNotify::TotalDailyAdsCount)};
  }
};

struct DailyAdsNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t AdsRewardClaimIndex = 0;  // the next of the group's three rewards to claim
  std::int32_t AdsRewardGroup = 0;       // index into the daily advert groups; negative for the initial one

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("AdsRewardClaimIndex", &DailyAdsNotify::AdsRewardClaimIndex),
                            Field("AdsRewardGroup", &DailyAdsNotify::AdsRewardGroup)};
  }
};

// ---- season ----

struct ClaimSeasonLevelReward final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Level = 0;  // from 1
  bool ItemEx = false;     // the extra reward instead of the ordinary one

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Level", &ClaimSeasonLevelReward::Level), Field("ItemEx", &ClaimSeasonLevelReward::ItemEx)};
  }
};

struct ClaimSeasonLevelRewardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::RewardInfo> Reward;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Reward", &ClaimSeasonLevelRewardResult::Reward)}; }
};

struct ClaimSeasonChestReward final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  bool Ads = false;  // the client always sends false

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Ads", &ClaimSeasonChestReward::Ads)}; }
};

struct ClaimSeasonChestRewardResult final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::RewardInfo> Reward;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Reward", &ClaimSeasonChestRewardResult::Reward)}; }
};

struct SeasonDataNotify final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::PlayerSeasonData> Data;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Data", &SeasonDataNotify::Data)}; }
};

}  // namespace Vavovi::Protocol
