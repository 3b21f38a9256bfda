/*
 * Models a player's defences as a tree: PlayerDefenseData owns a list of setups, and each setup
 * points to its towers, pets and card deck. The records carry no rules of their own. Each one
 * lists its members in Fields(), pairing a wire name with a member pointer, so that generic code
 * can walk them. Links to level data are kept as string keys and resolved through ModelData when
 * asked for.
 */
#pragma once
// Defence setups: the pieces a player leaves on a level's board, with the pets
// and deck that defend it. Wire and data files depend on the field order, the
// wire names and the enumerator values: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/fwd.h"
#include "model/core/model_data.h"
#include "model/pets/fwd.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/profession_records.h"

namespace Vavovi::Model {

struct PlayerDefenseData final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Id;
  std::vector<std::shared_ptr<PlayerDefenseInfo>> DefenseSetups;

  // Code that walks this list sees only what is named here, so a new member also needs an entry.
  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Id", &PlayerDefenseData::Id), Field("DefenseSetups", &PlayerDefenseData::DefenseSetups)};
  }

  // The lookup runs on every call and nothing is cached. As a template, the body is compiled only
  // where it is used, so this header can manage with a forward declaration of the target.
  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetIdObject() const {
    return ModelData::GetObject<Target>(Id);
  }
};

struct PlayerDefenseInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Level;
  std::int32_t LevelVersion = 0;
  std::int32_t Score = 0;
  std::vector<std::shared_ptr<PlayerDefenseTowerItem>> Towers;
  // Stored separately from Towers, and nothing in this record keeps the two in step. The defence
  // choice in the battle rules ranks setups by this number, not by the length of the list.
  std::int32_t TowerCount = 0;
  std::int32_t TowerIncrement = 0;
  bool TowerModified = false;
  std::vector<std::shared_ptr<PlayerPetItem>> Pets;
  std::shared_ptr<PlayerCardDeck> CardDeck;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Level", &PlayerDefenseInfo::Level),
                            Field("LevelVersion", &PlayerDefenseInfo::LevelVersion),
                            Field("Score", &PlayerDefenseInfo::Score),
                            Field("Towers", &PlayerDefenseInfo::Towers),
                            Field("TowerCount", &PlayerDefenseInfo::TowerCount),
                            Field("TowerIncrement", &PlayerDefenseInfo::TowerIncrement),
                            Field("TowerModified", &PlayerDefenseInfo::TowerModified),
                            Field("Pets", &PlayerDefenseInfo::Pets),
                            Field("CardDeck", &PlayerDefenseInfo::CardDeck)};
  }

  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetLevelObject() const {
    return ModelData::GetObject<Target>(Level);
  }
};

struct PlayerDefenseTowerItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString TowerKey;
  // U and V take one byte each, so they range from 0 to 255. Streams print this type as a
  // character; cast to int to show the number.
  std::uint8_t U = 0;
  std::uint8_t V = 0;
  bool IsAttackerTower = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("TowerKey", &PlayerDefenseTowerItem::TowerKey),
                            Field("U", &PlayerDefenseTowerItem::U),
                            Field("V", &PlayerDefenseTowerItem::V),
                            Field("IsAttackerTower", &PlayerDefenseTowerItem::IsAttackerTower)};
  }
};

}  // namespace Vavovi::Model
