#pragma once
// One buff of a side's row on screen: its picture (the pet, the stick
// form's skill icon or the shield), level, attack, Hp digit and shield
// points, its wrap and holy shield, and the effects of highlights, attacks,
// damage and its end. The buff's model (DudodBuff) is made here and holds
// this component weakly; every delayed step names the component by handle.
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "game/skills/buff.h"
#include "game/skills/buff_views.h"
#include "game/view/buffs/buff_view_seams.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class Image;
}

namespace Vavovi::Game {

class EffectTypeComponent;
class SpriteLibraryComponent;

class GameBuffComponent final : public Engine::ComponentBase<GameBuffComponent>, public IBuffView {
public:
  using Obj = Engine::Ref<Engine::SceneObject>;
  using DigiText = Vessa::Extensions::Tessel::DigiImageGroup;
  using IndexedImage = Vessa::Extensions::Tessel::IndexedImage;

  GameBuffComponent() = default;
  // A clone gets a model of its own when first asked.
  GameBuffComponent(const GameBuffComponent& o);

  std::string_view TypeName() const override { return "GameBuffComponent"; }

  Engine::Ref<EffectTypeComponent> EffectTypes;
  Engine::Ref<IndexedImage> ImageDisplay;
  Engine::Ref<Engine::Image> PetDisplay;
  Engine::Ref<IndexedImage> StepDisplay;
  Obj AttackIcon;
  Engine::Ref<DigiText> AttackNum;
  Engine::Ref<DigiText> DefendNum;
  Engine::Ref<DigiText> CardLevelText;
  Engine::Ref<IndexedImage> CardLevelBg;
  // The board view; the row sets it.
  std::weak_ptr<IBuffViewBoard> Board;

  static constexpr std::int32_t ShieldImageIndex = 40;
  // The tooltip of a shield's picture.
  static constexpr std::string_view ShieldTooltipKey = "ClientText.Buff_ShieldTooltip";

  const std::shared_ptr<DudodBuff>& BuffMain();
  std::int32_t SumDamage() const { return _sumDamage; }
  bool HasHighlight() const { return _highLight.Get() != nullptr; }
  Engine::SceneObject* Wrap() const { return _wrap.Get(); }
  Engine::SceneObject* HolyShieldObject() const { return _holyShield.Get(); }
  // The shown picture: PetDisplay when active, else ImageDisplay when
  // active, else null.
  Engine::SceneObject* Picture() const;

  // A null library raises ArgumentNullException ("library").
  void SetupBuffView(SpriteLibraryComponent* library);

  // IBuffView.
  void UpdateHp(bool shake) override;
  void SetHolyShield(bool holyShield) override;
  void SetWrap(Infos::PieceWrapType wrap, Infos::PieceWrapType last) override;
  void ClearSumRecord() override { _sumDamage = 0; }
  void ScaleUpDownEffect(float scale, float duration) override;
  void PlaySound(std::string_view sound) override;
  void ScaleZeroDestroy(float delay, float duration) override;
  void DamageDestroy(IBuffBoard* board, float delay) override;
  void ShowBuffDamage(std::int32_t amount) override;
  void HighlightEffect() override;
  Engine::Vector3 WorldPosition() const override;

  void DamageEffect(float strength);
  void ReadyAttackEffect(float scale, float duration);
  void ScaleUpEffect();
  void ScaleZeroEffect(float delay, float duration, std::function<void()> callBack);
  void StartShakeEffect(float strengh, float rotate, float vibrator);
  void StopShakeEffect();
  void ScaleReset();
  void PlacementDustEffect();
  void UpdatePosition(bool tween, float delay, float stepOffset);

protected:
  // A click on the picture opens the card info view of the buff's card.
  void OnStart() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

private:
  bool Gone() const;
  IEffectBoardView* EffectView() const;
  Engine::SceneObject* StartEffectObject(std::string_view key) const;

  Obj _highLight;
  Obj _wrap;
  Obj _holyShield;
  std::int32_t _sumDamage = 0;
  Engine::Vector3 _imgOriginPosition;
  std::shared_ptr<DudodBuff> buffMain_;
  std::vector<std::pair<Engine::Ref<Engine::Button>, std::uint64_t>> clicks_;
};

}  // namespace Vavovi::Game
