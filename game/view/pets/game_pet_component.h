#pragma once
// One pet card on the battle screen: the card's model (DudodPet, made here)
// and what the battle adds to its face: the glow of a ready skill, the
// energy bar, tip bubbles, pressing, the cast focus move, leaving the hand
// and the flashes. The model and the side's pet list drive it; it decides
// nothing of the game. Its tween callbacks name it by handle, so one that
// fires after the card is gone does nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/foundation/disposable.h"
#include "framework/foundation/event.h"
#include "game/skills/pet_card.h"
#include "game/skills/pet_list_seams.h"
#include "game/view/pets/pet_view_seams.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class ProgressBarComponent;
}

namespace Vavovi::Game {

class GamePetComponent final : public Engine::ComponentBase<GamePetComponent>, public IPetListCardView {
public:
  using Obj = Engine::Ref<Engine::SceneObject>;
  template <class T>
  using Ref = Engine::Ref<T>;

  static constexpr float EnergyIconScale = 1.6f;
  static constexpr float EnergyIconScaleUp = 2.5f;

  GamePetComponent();
  // A clone gets a card model of its own.
  // The model's view is a link to this component, so a model that outlives
  // its card (held by the list) never reaches it.
  // A clone starts from a fresh component given the declared fields and
  // CopyRunState's.
  GamePetComponent(const GamePetComponent&) = delete;
  ~GamePetComponent() override;

  std::string_view TypeName() const override { return "GamePetComponent"; }

  // Scene elements.
  Obj Group;
  Obj TipsGroupAttack;
  Ref<Engine::Text> TipsTextAttack;
  Obj TipsGroupDefend;
  Ref<Engine::Text> TipsTextDefend;
  Ref<Engine::Button> PetButton;
  Ref<Engine::Image> PetImage;
  Ref<Engine::Image> LightImage;
  Ref<Engine::Image> LightReadyImage;
  Ref<Vessa::Extensions::Tessel::ProgressBarComponent> HpProgress;
  Ref<Vessa::Extensions::Tessel::ProgressBarComponent> EnergyProgress;
  // The card face's template: ShowPet copies it under the picture and uses
  // its IPetCardFace component. A scene names it by path or by the name of
  // a world template ("GuiItems/PetCard" of the main screen's pack); when
  // neither is there the card shows only its frame and lights.
  Obj CardItemType;
  float CardScale = 0.25f;
  GamePetState DebugState = GamePetState::None;
  // The board view and its head-up display; the hand view sets it.
  std::weak_ptr<IPetViewBoard> Host;

  const std::shared_ptr<DudodPet>& PetMain() const { return petMain_; }
  // Points the model's link at this component; runs when the component is
  // created, and the hand view calls it for a card copied inactive.
  void Bind();
  IPetCardFace* CardFace() const;
  bool Lighting() const { return _lighting; }

  // IPetCardView.
  void ShowPet() override;
  void HidePet() override;
  void SetCardDeckProfession(Model::CardProfession profession) override;
  void UpdateEnergy() override;
  void UpdateCardBackMode() override;
  void UpdateState() override;
  void SetColorDisabled(bool disabled) override;
  void SetFingerTipsShow(bool show) override;
  void StartFlashEffect() override;

  // IPetListCardView.
  Vessa::Event<>& PetClicked() override;
  bool IsPressing() const override { return _pressing; }
  void SetIsPressing(bool pressing) override;
  void SetCardBackMode(bool showCardBack) override;
  void MoveOut(float delay, std::function<void()> finished) override;
  void MoveFocus(DudodBoard& board, Engine::Vector3 castPosition, float delay, float move, float hold,
                 std::function<void()> finished) override;
  void StopTweens() override;
  void EnergyFillEffect() override;
  void ScaleUpDownEffect() override;
  void OverrideFoodType(Model::PetFoodType type) override;
  void CancelOverrideFoodType() override;
  void ShowUseHint(float delay) override;
  void SetSiblingIndex(std::int32_t index) override;
  void Hide() override;

  // The cast move with both callbacks: `started` when the card reaches the
  // cast point, `finished` after the hold. Either may be empty.
  void MoveFocus(DudodBoard& board, Engine::Vector3 target, float delay, float moveDuration, float wait,
                 std::function<void()> started, std::function<void()> finished);
  void ShowTips(const std::string& message, float duration);
  void HideTips();
  void TouchShakeEffect();
  void SetPosition(Engine::Vector3 position, bool global);
  Engine::Vector3 GetPosition(bool global) const;

  // The settings a scene description names (a missing key keeps the field).
  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields.
  void CopyRunState(const GamePetComponent& o);

protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

private:
  void MarkOrigin();
  void SetLightAniEffect(bool light);
  void StopLightReadyEffect();
  void StartEffectActor(std::string_view key);
  bool IsMine() const;
  bool Gone() const;
  // Runs `action` on this card while it lives.
  std::function<void()> Guard(std::function<void(GamePetComponent&)> action);

  class Link;
  // The card model names this component through the link, which answers
  // nothing once the component has gone; the model keeps the link alive.
  std::shared_ptr<Link> link_;
  std::shared_ptr<DudodPet> petMain_;
  bool _lighting = false;
  std::optional<float> _originY;
  Engine::Vector3 _cardOriginPosition;
  Engine::Vector3 _lightOriginPosition;
  bool _pressing = false;
  Obj _cardItemBehavior;
  std::uint64_t buttonListener_ = 0;
  bool buttonSubscribed_ = false;
};

}  // namespace Vavovi::Game
