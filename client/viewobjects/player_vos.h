#pragma once
// The player, quest, site and season view objects.
// Fields are in declaration order, the order of the generated operations;
// the constructors leave every field at zero (lists empty).
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "client/viewobjects/view_field_kinds.h"
#include "client/viewobjects/view_object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/config/island_battle.h"
#include "model/core/currency_records.h"
#include "model/pets/pet_enums.h"
#include "model/player/profile_records.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"

namespace Vavovi::ClientModel {

// Opens the player's own profile. Handed as the shared Empty().
struct MyPlayerInfoVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }

  // The one shared instance, made on first use and never changed.
  static const std::shared_ptr<MyPlayerInfoVo>& Empty();
};

// Another player's profile; GuildMember offers the guild buttons the own
// role allows.
struct PlayerInfoVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::PlayerPublicInfo> Info;
  bool GuildMember = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = PlayerInfoVo;
    return Vessa::FieldList{Field("Info", &T::Info),
                            Field("GuildMember", &T::GuildMember)};
  }
};

// Opens the daily-task window. Handed as the shared Empty().
struct AchievementVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }

  // The one shared instance, made on first use and never changed.
  static const std::shared_ptr<AchievementVo>& Empty();
};

// One quest's details; each callback runs at most once, after the window
// closed.
struct QuestDetailDialogVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<QuestModel::PlayerQuest> Quest;
  bool OfferMode = false;
  ViewCallback NavigateCallBack;
  ViewCallback ClaimCallBack;
  ViewCallback ClaimAdditionalCallBack;
  ViewCallback BuyCallBack;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = QuestDetailDialogVo;
    return Vessa::FieldList{Field("Quest", &T::Quest),
                            Field("OfferMode", &T::OfferMode),
                            Field("NavigateCallBack", &T::NavigateCallBack),
                            Field("ClaimCallBack", &T::ClaimCallBack),
                            Field("ClaimAdditionalCallBack", &T::ClaimAdditionalCallBack),
                            Field("BuyCallBack", &T::BuyCallBack)};
  }
};

// An island site; Site must be a stored record with a key and a data id.
struct SiteDialogVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<QuestModel::SiteInfo> Site;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = SiteDialogVo;
    return Vessa::FieldList{Field("Site", &T::Site)};
  }
};

// The pets a chest can hold. Pets starts empty; builders hand the
// configuration's own list.
struct SiteChestPreviewDialogVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Model::PetFoodType FoodType{};
  std::vector<Vessa::NullableString> Pets;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = SiteChestPreviewDialogVo;
    return Vessa::FieldList{Field("FoodType", &T::FoodType),
                            Field("Pets", &T::Pets)};
  }
};

// Kept in the family, though no part of the client builds or shows it.
struct RewardDailyTaskVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Model::CurrencyTypes Type{};

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = RewardDailyTaskVo;
    return Vessa::FieldList{Field("Type", &T::Type)};
  }
};

// The season-pass offer; PurchaseCallBack runs once after the pass was
// bought through it.
struct SeasonPassVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  ViewCallback PurchaseCallBack;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = SeasonPassVo;
    return Vessa::FieldList{Field("PurchaseCallBack", &T::PurchaseCallBack)};
  }
};

// One resource-island battle; ClaimCallBack runs once when the reward is
// claimed.
struct ResourceIslandVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::ResourceIslandBattleData> Data;
  ViewCallback ClaimCallBack;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ResourceIslandVo;
    return Vessa::FieldList{Field("Data", &T::Data),
                            Field("ClaimCallBack", &T::ClaimCallBack)};
  }
};

}  // namespace Vavovi::ClientModel
