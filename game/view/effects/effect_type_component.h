#pragma once
// The battle scene's table of effect templates. The board view, the tile
// views and the buff views copy templates from it for pops, blasts,
// notices, markers, highlights, energy sprites and the standard fallback
// effect. It has no behaviour of its own.
#include <span>
#include <string_view>
#include <vector>

#include "game/view/tile_view/tile_view_seams.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace Vavovi::Game {

class EffectTypeComponent : public Engine::ComponentBase<EffectTypeComponent>, public IPieceEffectTypes {
public:
  std::string_view TypeName() const override { return "EffectTypeComponent"; }

  std::vector<Engine::Ref<Engine::SceneObject>> PrefabItems2;
  Engine::Ref<Engine::SceneObject> PieceObjectType;
  Engine::Ref<Engine::SceneObject> BlastBGType;
  Engine::Ref<Engine::SceneObject> BlastBGRainbowType;
  Engine::Ref<Engine::SceneObject> PopEffectType;
  // Carries an FxUpdateComponent: each pop star flies by a gravity updater.
  Engine::Ref<Engine::SceneObject> PopStarType;
  Engine::Ref<Engine::SceneObject> SmokeEffectType;
  Engine::Ref<Engine::SceneObject> PowerPieceEffectType;
  Engine::Ref<Engine::SceneObject> BlockingNoticeType;
  Engine::Ref<Engine::SceneObject> TargetNoticeType;
  Engine::Ref<Engine::SceneObject> MoveNoticeType;
  // Carries a RandomSprite.
  Engine::Ref<Engine::SceneObject> MatchingNoticeType;
  Engine::Ref<Engine::SceneObject> DishHorizontalType;
  Engine::Ref<Engine::SceneObject> DishVerticalType;
  Engine::Ref<Engine::SceneObject> DishAroundType;
  Engine::Ref<Engine::SceneObject> DishActionEffectType;
  Engine::Ref<Engine::SceneObject> BlastEffectType;
  Engine::Ref<Engine::SceneObject> RainbowHaloEffectType;
  Engine::Ref<Engine::SceneObject> HpDigiType;
  // Particle systems.
  Engine::Ref<Engine::SceneObject> StoveSmokeType;
  Engine::Ref<Engine::SceneObject> MatchPopParticleType;
  Engine::Ref<Engine::SceneObject> RowLogicType;
  Engine::Ref<Engine::SceneObject> FloatingType;
  Engine::Ref<Engine::SceneObject> HighlightType;
  // The fallback of every projectile and tile shape that cannot be made.
  Engine::Ref<Engine::SceneObject> StandardEffectType;
  Engine::Ref<Engine::SceneObject> PieceEnergyEffectType;
  Engine::Ref<Engine::SceneObject> StickTouchEffectType;
  Engine::Ref<Engine::SceneObject> SkillAimEffectType;
  Engine::Ref<Engine::SceneObject> PieceBorderType;
  Engine::Ref<Engine::SceneObject> TargetHighLightType;
  Engine::Ref<Engine::SceneObject> AttackAreaCreateEffectType;
  Engine::Ref<Engine::SceneObject> DefendAreaCreateEffectType;
  Engine::Ref<Engine::SceneObject> BuffHighlightEffectType;
  Engine::Ref<Engine::SceneObject> WrapIceType;
  Engine::Ref<Engine::SceneObject> ExplodeEffectType;

  using Field = Engine::Ref<Engine::SceneObject> EffectTypeComponent::*;
  struct FieldEntry {
    std::string_view Name;
    Field Member;
  };
  // The single-template fields by name, in declaration order.
  static std::span<const FieldEntry> TemplateFields();
  // Those and PrefabItems2, as the scene gives them.
  static const Engine::FieldTable& Fields();

  // The template under that field name; null for a name that is no
  // template field, and for a template that is unset or destroyed.
  Engine::SceneObject* Find(std::string_view name) const;
  // The tile views' templates, by the same field names.
  Engine::SceneObject* Template(PieceEffectKind kind) const override;

};

}  // namespace Vavovi::Game
