#pragma once
// One displayable reward, built by the reward builders of the quests and the
// script functions and shown by list items and dialogs. Data holds, by Type:
// Currency a CurrencyTypes value, Pet a CardInstance, Skill a SkillIcons
// value, InventoryItem the item key, Hotpot the HotpotInfo or its key, Food a
// PetFoodType value, GameSystem a GameSystemEnum value, Piece the piece key,
// Profession a CardProfession value, Custom a custom key ("CardRare").
// Stick and Level are declared and never built. Explicit values: never
// renumber.
#include <cstdint>

#include "framework/foundation/boxed.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vavovi::Client {

enum class ResourceType : std::int32_t {
  None = 0, Currency = 1, Pet = 2, Stick = 3, Skill = 4, InventoryItem = 5, Level = 6, Hotpot = 7, Food = 8,
  GameSystem = 9, Piece = 10, Profession = 11, Custom = 12,
};

}  // namespace Vavovi::Client

VESSA_DECLARE_ENUM(Vavovi::Client::ResourceType)

namespace Vavovi::Client {

class RewardVo final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Key;  // the builders leave it empty
  ResourceType Type = ResourceType::None;
  Vessa::Boxed Data;
  // How much the player holds, as the builder computes it (for a granted
  // currency: the amount before the grant).
  std::int32_t TotalCount = 0;
  std::int32_t Count = 0;
};

}  // namespace Vavovi::Client
