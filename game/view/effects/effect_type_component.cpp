#include "game/view/effects/effect_type_component.h"

#include <array>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace Vavovi::Game {

std::span<const EffectTypeComponent::FieldEntry> EffectTypeComponent::Fields() {
  using C = EffectTypeComponent;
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

Engine::SceneObject* EffectTypeComponent::Find(std::string_view name) const {
  for (const FieldEntry& f : Fields())
    if (f.Name == name) return (this->*f.Member).Get();
  return nullptr;
}

void EffectTypeComponent::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  for (const FieldEntry& f : Fields())
    if (ctx.Given(props, f.Name))
      if (Engine::SceneObject* o = ctx.ResolveObject(props[f.Name])) this->*f.Member = o->GetRef();
  ctx.Optional({"PrefabItems2"});  // nothing in the client reads it
  if (ctx.Given(props, "PrefabItems2")) {
    PrefabItems2.clear();
    for (const auto& item : props["PrefabItems2"].Items())
      if (Engine::SceneObject* o = ctx.ResolveObject(item)) PrefabItems2.push_back(o->GetRef());
  }
}

void EffectTypeComponent::RemapReferences(const Engine::CloneMap& map) {
  for (const FieldEntry& f : Fields()) this->*f.Member = map.Remap(this->*f.Member);
  for (auto& r : PrefabItems2) r = map.Remap(r);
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
  const auto i = static_cast<std::size_t>(kind);
  return i < std::size(kNames) ? Find(kNames[i]) : nullptr;
}

}  // namespace Vavovi::Game
