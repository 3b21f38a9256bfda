#pragma once
// The chest and hotpot view objects.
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
#include "model/core/chest_quality.h"
#include "model/core/reward_info.h"
#include "model/core/shop_records.h"
#include "model/pets/record_enums.h"
#include "protocol/messages/protocol_model_enums.h"

namespace Vavovi::ClientModel {

// The reward-preview tip of a chest; only OffSetPos.x is used; RankLevel is
// carried, not used.
struct ChestDetailVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  Vector3 Pos;
  Vector3 OffSetPos;
  Model::ChestTypes ChestType{};
  std::int32_t RankLevel = 0;
  std::int32_t CharacterLevel = 0;
  std::int32_t GuildLevel = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ChestDetailVo;
    return Vessa::FieldList{Field("Pos", &T::Pos),
                            Field("OffSetPos", &T::OffSetPos),
                            Field("ChestType", &T::ChestType),
                            Field("RankLevel", &T::RankLevel),
                            Field("CharacterLevel", &T::CharacterLevel),
                            Field("GuildLevel", &T::GuildLevel)};
  }
};

// The reward-preview tip of a hotpot; Type All previews every kind.
struct HotpotDetailVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  std::int32_t RankLV = 0;
  std::int32_t Quality = 0;
  Vector3 Pos;
  Vector3 OffSetPos;
  Model::HotpotTypes Type{};

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = HotpotDetailVo;
    return Vessa::FieldList{Field("RankLV", &T::RankLV),
                            Field("Quality", &T::Quality),
                            Field("Pos", &T::Pos),
                            Field("OffSetPos", &T::OffSetPos),
                            Field("Type", &T::Type)};
  }
};

// The chest-opening window with the reward received, dealt card by card.
struct ChestGetVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::RewardInfo> Reward;
  Model::ChestQuality Quality{};
  ViewCallback CallBack;
  ViewCallback AdditionalCallBack;
  float AdditionalRate = 0;
  float AdsButtonDelaySec = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ChestGetVo;
    return Vessa::FieldList{Field("Reward", &T::Reward),
                            Field("Quality", &T::Quality),
                            Field("CallBack", &T::CallBack),
                            Field("AdditionalCallBack", &T::AdditionalCallBack),
                            Field("AdditionalRate", &T::AdditionalRate),
                            Field("AdsButtonDelaySec", &T::AdsButtonDelaySec)};
  }
};

// The purchase dialog of a shop chest.
struct ShopChestVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::ShopChestConfig> Chest;
  bool DisableAd = false;
  ViewCallback BuyCallBack;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ShopChestVo;
    return Vessa::FieldList{Field("Chest", &T::Chest),
                            Field("DisableAd", &T::DisableAd),
                            Field("BuyCallBack", &T::BuyCallBack)};
  }
};

}  // namespace Vavovi::ClientModel
