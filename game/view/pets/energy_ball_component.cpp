/*
 * Runs the energy counter: a bobbing ball with a number that leans towards a target while a spend
 * is previewed and sends energy sprites to pets. The real amount is stored by UpdateValue; a
 * preview changes only the number on display, so cancelling can restore it from the stored amount.
 * While a preview lasts, the frame update keeps launching sparks, each once the one before has
 * landed.
 */
#include "game/view/pets/energy_ball_component.h"

#include <cmath>
#include <string>

#include "game/board/effect_service_seams.h"
#include "game/board/zozad_entries.h"
#include "game/rules/game_config_info.h"
#include "game/skills/pet_card.h"
#include "game/view/effects/effect_helper.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

using Engine::Vector3;

const Engine::FieldTable& EnergyBallComponent::Fields() {
  using C = EnergyBallComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Shape", &C::Shape),
      Field("EnergyText", &C::EnergyText),
      Field("SinSpeed", &C::SinSpeed),
  });
  return table;
}

// After cloning, both references still name the original's objects and must be turned to the
// clone's own. SinSpeed is a plain value and needs no such step.
void EnergyBallComponent::RemapReferences(const Engine::CloneMap& map) {
  Shape = map.Remap(Shape);
  EnergyText = map.Remap(EnergyText);
}

void EnergyBallComponent::OnCreate() {
  // This is the place CancelUsePreview returns to, so wherever the ball stands at creation is its
  // home.
  _initPosition = GetTransform().Position();
  _initLocalPosition = GetTransform().LocalPosition();
}

void EnergyBallComponent::OnUpdate() {
  if (Engine::SceneObject* shape = Shape.Get()) {
    const float t = GetWorld().GetTime().CurrentTime();
    // Bobs Shape up to 10 units either way and leaves this object's position to the preview
    // tweens. The local position is written whole, so any offset Shape had is replaced.
    shape->GetTransform().SetLocalPosition({0, std::sin(t * SinSpeed) * 10.0f, 0});
  }
  // An empty updater means the last spark has landed or could not be launched, so this both
  // repeats the effect and retries it.
  if (_previewing && !_previewUpdater) StartPreviewUpdater();
}

void EnergyBallComponent::ShowNumber(std::int32_t value, Engine::Color color) {
  DigiText* text = EnergyText.Get();
  if (!text) return;
  text->UpdateText(Vessa::NullableString(std::to_string(value)));
  text->UpdateColor(color);
}

void EnergyBallComponent::UpdateValue(std::int32_t value) {
  if (value < 1) value = 0;
  _currentValue = value;
  const auto config = Infos::GameConfigInfo::Default();
  const std::int32_t max = config ? config->StorageEnergyMax : 0;
  // Without a config the maximum is 0, so any number shows yellow. With a maximum of 10, 9 is
  // white and 10 yellow.
  ShowNumber(value, value < max ? Engine::Color::White() : Yellow);
  GetSceneObject().SetActive(value > 0);
}

void EnergyBallComponent::StartPreviewUpdater() {
  const auto host = Board.lock();
  IEffectBoardView* board = host ? host->EffectView() : nullptr;
  if (!board) return;
  auto actors = board->EffectActors();
  Engine::SceneObject* spark = actors ? actors->StartAsProjectile("EffectActor.FillEnergy", true) : nullptr;
  if (!spark) return;
  if (Engine::SceneObject* space = board->BoardObject()) spark->SetParent(space, false);
  spark->GetTransform().SetPosition(GetTransform().Position());
  const Engine::Ref<Engine::SceneObject> sparkRef = spark->GetRef();
  const Engine::Ref<EnergyBallComponent> self = GetRefAs<EnergyBallComponent>();
  // The landing callback must know which flight it belongs to, but the updater exists only after
  // the call returns, so the holder is filled in afterwards. It is weak so that the callback does
  // not keep its own updater alive.
  auto holder = std::make_shared<std::weak_ptr<IFxUpdater>>();
  _previewUpdater = EffectHelper::CurveMoveToOriginPosition(
      *board, *spark, _previewPosType, _previewSide, 1.0f, 0.5f, 1.5f, [sparkRef, self, holder] {
        if (Engine::SceneObject* s = sparkRef.Get()) s->GetWorld().Destroy(s);
        EnergyBallComponent* counter = self.Get();
        // Clears the slot only if this flight still occupies it; an older spark landing late must
        // not drop a newer one.
        if (counter && counter->_previewUpdater && counter->_previewUpdater == holder->lock())
          counter->_previewUpdater.reset();
      });
  *holder = _previewUpdater;
}

void EnergyBallComponent::SetUsePreview(std::int32_t value, OriginPositionTypes posType, Model::PlayerSides side,
                                        bool doRestPreview) {
  _previewPosType = posType;
  _previewSide = side;
  _previewing = true;
  if (doRestPreview) {
    // With 5 stored, a cost of 3 shows a red 2 and a cost of 7 shows 0. The stored amount is
    // untouched.
    const std::int32_t rest = _currentValue - value;
    ShowNumber(rest < 1 ? 0 : rest, Red);
  }
  StartPreviewUpdater();
  const auto host = Board.lock();
  if (IEffectBoardView* board = host ? host->EffectView() : nullptr) {
    Vector3 goal = board->GetOriginPosition(posType, side, true);
    goal.y -= 1.0f;
    // Ends an earlier move first, so two tweens do not pull the ball to different places.
    GetWorld().Tweens().Kill(&GetSceneObject());
    Engine::Tweens::Move(GetTransform(), goal, 0.5f)->SetEase(Engine::Ease::OutQuad);
  }
}

void EnergyBallComponent::CancelUsePreview() {
  // Stops further launches; a spark already in the air finishes and is cleared by its own
  // callback.
  _previewing = false;
  UpdateValue(_currentValue);
  GetWorld().Tweens().Kill(&GetSceneObject());
  Engine::Tweens::Move(GetTransform(), _initPosition, 0.5f)->SetEase(Engine::Ease::OutQuad);
}

void EnergyBallComponent::EnergyBallScaleUpDownEffect() {
  GetWorld().Tweens().Kill(&GetSceneObject());
  // A throb cut off midway leaves an odd scale, so it is reset after the kill and before the new
  // one starts. Two yoyo loops go up to 1.2 and back, 0.3 seconds in all.
  GetTransform().SetLocalScale({1, 1, 1});
  Engine::Tweens::Scale(GetTransform(), 1.2f, 0.15f)
      ->SetEase(Engine::Ease::OutQuad)
      .SetLoops(2, Engine::LoopType::Yoyo);
}

void EnergyBallComponent::AniFillEnergyBallToPetOne(DudodPet& pet, float duration, bool toSkillFocusPosition,
                                                    std::int32_t increaseEnergy,
                                                    const std::shared_ptr<EnergyFlightList>& flights) {
  const auto host = Board.lock();
  IEffectBoardView* board = host ? host->EffectView() : nullptr;
  const std::weak_ptr<DudodPet> weakPet = pet.weak_from_this();
  // Energy is credited on arrival, not at launch. The pet is held weakly because it may go during
  // the flight; the sound plays even then.
  auto land = [weakPet, increaseEnergy] {
    if (increaseEnergy > 0)
      if (auto p = weakPet.lock()) p->IncreaseEnergy(increaseEnergy);
    BoardZozad::PlaySound(Vessa::NullableString(std::string("Game_EnergyBall")));
  };
  const auto sprite = board && flights ? EnergyFlightList::CreateEnergySprite(*board, GetTransform().Position(), 0)
                                       : EnergyFlightList::Sprite{};
  if (!sprite.Object) {
    // Nothing can fly: the ball still arrives, so the card is not left
    // short of what the list counted on.
    land();
    return;
  }
  const OriginPositionTypes target = toSkillFocusPosition ? OriginPositionTypes::SkillFocus : pet.PositionType;
  // A sprite exists only if the board did, so the dereference here is covered by the check above.
  EnergyFlightList::Fly(flights, *board, sprite, target, pet.Side, duration, 1.5f, std::move(land), nullptr);
}

}  // namespace Vavovi::Game
