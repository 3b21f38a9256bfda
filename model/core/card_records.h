#pragma once
// Cards: the descriptors of what a card stands for (a stick, a pet, a magic
// item or a level), the unit cards are granted in, and the level-up tables
// per rarity. Wire and data files depend on the field order, the wire names
// and the enumerator values: never reorder, rename or renumber.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/linked_records.h"
#include "model/core/rare_value.h"

namespace Vavovi::Model {

// The magic items a player owns and uses on the board.
enum class MagicItemTypes : std::int32_t {
  ClearStick = 0,
  ClearOne = 1,
  ClearKind = 2,
  AddStep = 3,
  AllPieceRandom = 4,
  ClearCross = 5,
};

}  // namespace Vavovi::Model

VESSA_DECLARE_ENUM(Vavovi::Model::MagicItemTypes)

namespace Vavovi::Model {

// The base of the card descriptors. Not registered and never written by
// itself: a field or list typed Card holds one of the kinds below and is
// written with the kind's type name in front of its body.
struct Card : Vessa::RootObject {
  static constexpr bool AbstractRecord = true;
  VESSA_DECLARE_TYPE()

protected:
  Card() = default;
};

struct CardStick final : Card {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Stick;  // key of a StickInfo

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Stick", &CardStick::Stick)}; }

  template <class Target = ::Vavovi::Model::StickInfo>
  std::shared_ptr<Target> GetStickObject() const {
    return ModelData::GetObject<Target>(Stick);
  }
};

struct CardPet final : Card {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Pet;  // key of a PetInfo

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Pet", &CardPet::Pet)}; }

  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetPetObject() const {
    return ModelData::GetObject<Target>(Pet);
  }
};

struct CardMagicItem final : Card {
  VESSA_DECLARE_TYPE()
  MagicItemTypes MagicItemType{};

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("MagicItemType", &CardMagicItem::MagicItemType)}; }
};

struct CardLevel final : Card {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Level;  // key of a LevelBasicInfo

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Level", &CardLevel::Level)}; }

  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetLevelObject() const {
    return ModelData::GetObject<Target>(Level);
  }
};

// A number of cards of one pet card, with a number of strengthen levels.
struct CardInstance final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString PetCard;  // key of a PetInfo
  std::int32_t Count = 0;
  std::int32_t Strengthen = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("PetCard", &CardInstance::PetCard), Field("Count", &CardInstance::Count),
                            Field("Strengthen", &CardInstance::Strengthen)};
  }

  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetPetCardObject() const {
    return ModelData::GetObject<Target>(PetCard);
  }
};

// One level step of a card: what it costs and what it yields.
struct CardLevelUpItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t CardNum = 0;
  std::int32_t Gold = 0;
  std::int32_t Ring = 0;
  std::int32_t Experience = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("CardNum", &CardLevelUpItem::CardNum), Field("Gold", &CardLevelUpItem::Gold),
                            Field("Ring", &CardLevelUpItem::Ring), Field("Experience", &CardLevelUpItem::Experience)};
  }
};

// The level-up table of one rarity (configuration). Row n of LevelUps is the
// step from level n to n + 1; the number of rows is the maximum level.
struct CardLevelUpInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  RareValue Rare{};
  std::vector<std::shared_ptr<CardLevelUpItem>> LevelUps;
  std::int32_t ArrayStartIndex = 0;
  std::int32_t CardPeriodic = 0;
  std::int32_t HotpotPeriodic = 0;
  std::int32_t CardHotpotPoints = 0;
  std::int32_t SocialShareRewardCountNew = 0;
  std::int32_t SocialInviteRewardCount = 0;
  std::int32_t AdsAdditionalCount = 0;
  bool GuildCardRequestEnabled = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Rare", &CardLevelUpInfo::Rare),
                            Field("LevelUps", &CardLevelUpInfo::LevelUps),
                            Field("ArrayStartIndex", &CardLevelUpInfo::ArrayStartIndex),
                            Field("CardPeriodic", &CardLevelUpInfo::CardPeriodic),
                            Field("HotpotPeriodic", &CardLevelUpInfo::HotpotPeriodic),
                            Field("CardHotpotPoints", &CardLevelUpInfo::CardHotpotPoints),
                            Field("SocialShareRewardCountNew", &CardLevelUpInfo::SocialShareRewardCountNew),
                            Field("SocialInviteRewardCount", &CardLevelUpInfo::SocialInviteRewardCount),
                            Field("AdsAdditionalCount", &CardLevelUpInfo::AdsAdditionalCount),
                            Field("GuildCardRequestEnabled", &CardLevelUpInfo::GuildCardRequestEnabled)};
  }
};

}  // namespace Vavovi::Model
