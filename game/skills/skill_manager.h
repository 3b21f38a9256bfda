#pragma once
// The factory that turns a pet's configured skill kind into a skill: one
// table per side, value by value. A row whose class has not been built yet
// answers no skill, as the rows without a case do; each group of kind files
// fills its rows' builders (game/skills/kinds/kind_registry.h).
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"

namespace Vavovi::Model {
struct PlayerPetItem;
}

namespace Vavovi::Game {

class DudodSkill;

// One value of a side's kind enumeration. Class is empty for the values
// that have no case; Arguments spells the constructor's arguments, "-" for
// the parameterless one.
struct SkillKindRow {
  std::int32_t Value;
  std::string_view Class;
  std::string_view Arguments;
};

// The builder of every value, indexed by value; null where no class exists
// (yet). A builder answers a new, uninitialised skill.
struct SkillKindBuilders {
  using Builder = std::shared_ptr<DudodSkill> (*)();
  std::array<Builder, 66> Attack{};
  std::array<Builder, 60> Defend{};
};

struct SkillManager {
  // Null without item, without pet configuration or without a skill for the
  // kind; otherwise the skill initialised from the item at its level.
  static std::shared_ptr<DudodSkill> CreateSkill(Model::PlayerSides side,
                                                 const std::shared_ptr<const Model::PlayerPetItem>& petItem);
  // New and uninitialised, or null.
  static std::shared_ptr<DudodSkill> CreateSkill(Model::AttackSkillTypes skillType);
  static std::shared_ptr<DudodSkill> CreateSkill(Model::DefendSkillTypes skillTypes);

  // The tables, in value order.
  static std::span<const SkillKindRow> AttackKinds();
  static std::span<const SkillKindRow> DefendKinds();
  // Filled once, on first use, by every kind group.
  static const SkillKindBuilders& Builders();
};

}  // namespace Vavovi::Game
