#pragma once
// The defender's stick on screen: the stick of the defender's weapon buff
// now striking, its attack values, and the strike itself: a 0.3 s wind-up,
// a 0.3 s thrust, the damage at its end (the player's buffs when any can be
// damaged, else the player's steps), the hit effect and a 0.3 s way back.
// The turn machine equips it and calls DoAttack once per weapon; the
// strike's steps run in tween completions that name the component by
// handle, so a strike cut short by the scene's end does nothing more.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "framework/engine/indexed_image.h"
#include "game/view/pets/pet_view_seams.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace Vavovi::Model {
struct PlayerPetItem;
struct StickInfo;
}  // namespace Vavovi::Model

namespace Vavovi::Game {

class StickDefendComponent final : public Engine::ComponentBase<StickDefendComponent> {
public:
  using IndexedImage = Vessa::Extensions::Tessel::IndexedImage;

  std::string_view TypeName() const override { return "StickDefendComponent"; }

  // The board view (its board model and effects).
  std::weak_ptr<IPetViewBoard> Board;
  // The picture of the stick's kind; optional: without one the stick
  // moves and acts as it does with one.
  Engine::Ref<IndexedImage> Shape;
  float TargetXBuff = 0;
  float TargetXStep = 0;
  float ReadyTargetY = 0;
  float TargetY = 0;
  float OriginY = 0;
  float OriginZ = 0;

  const std::shared_ptr<Model::StickInfo>& Info() const { return _info; }
  bool HasEquipedStick() const { return _info && _info != _defaultInfo; }
  bool CanAttack() const { return HasEquipedStick() && _attackPower != 0; }
  std::int32_t AttackPower() const { return _attackPower; }
  std::int32_t AttackSiblingCount() const { return _attackSiblingCount; }

  void SetupStick(const std::shared_ptr<Model::PlayerPetItem>& petItem);
  void HandleNewTurn() { _addPowerFlag = false; }
  void DoAttack();
  void HandleAttackBuff(std::int32_t power, std::int32_t addPower, std::int32_t siblingCount);
  void HandleAttackStep(std::int32_t power, std::int32_t addPower);
  void StartStickTouchEffect(std::int32_t amount);

  // The settings a scene description names (a missing key keeps the field).
  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  // The wind-up and the thrust at `x`; `strike` runs at the thrust's end,
  // then the way back.
  void Strike(float x, std::function<void(StickDefendComponent&)> strike);
  void FlyCounter(std::int32_t addPower, bool toSteps);
  float ShieldRate() const;
  bool Gone() const;

  std::shared_ptr<Model::StickInfo> _defaultInfo;
  std::shared_ptr<Model::StickInfo> _info;
  std::shared_ptr<Model::PlayerPetItem> _petItem;
  std::int32_t _attackPower = 0;
  std::int32_t _attackSiblingCount = 0;
  bool _addPowerFlag = false;
};

}  // namespace Vavovi::Game
