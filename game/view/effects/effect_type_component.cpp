/*
 * Looks up effect templates on this component by field name. One static table pairs names with
 * member pointers; Find searches it, Fields registers the same rows with the engine, and Template
 * turns a PieceEffectKind into a name that it hands to Find. A name must therefore be spelled the
 * same in the table and in Template's list, as a mismatch compiles and only shows up as a null
 * template.
 */
#include "game/view/effects/effect_type_component.h"

#include <array>

#include "platform/engine/fields.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace Vavovi::Game {

// The span points into static storage, so callers may keep it. Its member pointers belong to no
// instance; Find applies them to its own object.
std::span<const EffectTypeComponent::FieldEntry> EffectTypeComponent::TemplateFields() {
  using C = EffectTypeComponent;
  // The size must equal the number of rows. Too many rows fail to compile, but too few leave
  // trailing entries with an empty name and a null member pointer, which Find and Fields would
  // then use.
  static constexpr std::array<FieldEntry, 34> kFields{{
      {"PieceObjectType", &C::PieceObjectType},
      {"BlastBGType", &C::BlastBGType},
      {"BlastBGRainbowType", &C::BlastBGRainbowType},
      {"PopEffectType", &C::PopEffectType},
      {"PopStarType", &C::PopStarType},
      {"SmokeEffectType", &C::SmokeEffectType},
      {"PowerPieceEffectType", &C::PowerPieceEffectType},
      {"BlockingNoticeType", &C::BlockingNoticeType},
      {"TargetNoticeType", &C::TargetNoticeType},
      {"MoveNoticeType", &C::MoveNoticeType},
      {"MatchingNoticeType", &C::MatchingNoticeType},
      {"DishHorizontalType", &C::DishHorizontalType},
      {"DishVerticalType", &C::DishVerticalType},
      {"DishAroundType", &C::DishAroundType},
      {"DishActionEffectType", &C::DishActionEffectType},
      {"BlastEffectType", &C::BlastEffectType},
      {"RainbowHaloEffectType", &C::RainbowHaloEffectType},
      {"HpDigiType", &C::HpDigiType},
      {"StoveSmokeType", &C::StoveSmokeType},
      {"MatchPopParticleType", &C::MatchPopParticleType},
      {"RowLogicType", &C::RowLogicType},
      {"FloatingType", &C::FloatingType},
      {"HighlightType", &C::HighlightType},
      {"StandardEffectType", &C::StandardEffectType},
      {"PieceEnergyEffectType", &C::PieceEnergyEffectType},
      {"StickTouchEffectType", &C::StickTouchEffectType},
      {"SkillAimEffectType", &C::SkillAimEffectType},
      {"PieceBorderType", &C::PieceBorderType},
      {"TargetHighLightType", &C::TargetHighLightType},
      {"AttackAreaCreateEffectType", &C::AttackAreaCreateEffectType},
      {"DefendAreaCreateEffectType", &C::DefendAreaCreateEffectType},
      {"BuffHighlightEffectType", &C::BuffHighlightEffectType},
      {"WrapIceType", &C::WrapIceType},
      {"ExplodeEffectType", &C::ExplodeEffectType},
  }};
  return kFields;
}

// Linear search by exact, case-sensitive name. "PrefabItems2" gives null here, since that field is
// absent from TemplateFields.
Engine::SceneObject* EffectTypeComponent::Find(std::string_view name) const {
  for (const FieldEntry& f : TemplateFields())
    if (f.Name == name) return (this->*f.Member).Get();
  return nullptr;
}

const Engine::FieldTable& EffectTypeComponent::Fields() {
  // Built once, on the first call, and shared by every instance, since rows hold member pointers
  // and not values.
  static const Engine::FieldTable table = [] {
    std::vector<Engine::FieldRow> rows;
    for (const FieldEntry& f : TemplateFields()) rows.push_back(Engine::Field(std::string(f.Name), f.Member));
    // Added by hand because it is a vector, which FieldEntry's single-reference member pointer
    // cannot hold.
    rows.push_back(Engine::Field("PrefabItems2", &EffectTypeComponent::PrefabItems2));  // nothing in the client reads it
    return Engine::FieldTable(std::move(rows));
  }();
  return table;
}

Engine::SceneObject* EffectTypeComponent::Template(PieceEffectKind kind) const {
  // In the order of PieceEffectKind; each is a field of this table.
  static constexpr std::string_view kNames[] = {
      "PieceObjectType",
      "PopStarType",
      "SmokeEffectType",
      "PopEffectType",
      "PowerPieceEffectType",
      "BlockingNoticeType",
      "TargetNoticeType",
      "MoveNoticeType",
      "MatchingNoticeType",
      "DishHorizontalType",
      "DishVerticalType",
      "DishAroundType",
      "BlastEffectType",
      "RainbowHaloEffectType",
      "HpDigiType",
      "StoveSmokeType",
      "MatchPopParticleType",
      "FloatingType",
      "WrapIceType",
  };
  // The kind's number is the index: 3 selects "PopEffectType", and 19 or more is past the list and
  // gives null. A negative value would become a huge index and also give null.
  const auto i = static_cast<std::size_t>(kind);
  return i < std::size(kNames) ? Find(kNames[i]) : nullptr;
}

}  // namespace Vavovi::Game
