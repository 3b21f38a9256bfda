#pragma once
// A side's store of energy balls on screen: the bobbing ball with its
// count, the flights of stored balls to a card, and the use preview that
// glides towards a pressed card while single sparks fly to it. Driven by
// the side's hand view only; the sparks are not flights of the hand and
// never hold the board.
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/engine/digi_image_group.h"
#include "game/board/origin_position_types.h"
#include "game/view/effects/fx_updater.h"
#include "game/view/pets/energy_flights.h"
#include "game/view/pets/pet_view_seams.h"
#include "model/pets/board_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

class DudodPet;
class IEffectBoardView;

class EnergyBallComponent final : public Engine::ComponentBase<EnergyBallComponent> {
public:
  using DigiText = Vessa::Extensions::Tessel::DigiImageGroup;

  std::string_view TypeName() const override { return "EnergyBallComponent"; }

  // The board view (its anchors, templates and effect actors); the hand
  // view sets it.
  std::weak_ptr<IPetViewBoard> Board;
  Engine::Ref<Engine::SceneObject> Shape;
  Engine::Ref<DigiText> EnergyText;
  float SinSpeed = 2.0f;

  static constexpr Engine::Color Yellow{1, 1, 0.14f, 1};
  static constexpr Engine::Color Red{1, 0, 0, 1};

  // The ball picture, the number and the bobbing speed, by field name; the
  // board view is the hand view's to give.
  static const Engine::FieldTable& Fields();

  std::int32_t CurrentValue() const { return _currentValue; }
  bool Previewing() const { return _previewing; }
  bool PreviewSparkFlying() const { return _previewUpdater != nullptr; }

  void UpdateValue(std::int32_t value);
  void SetUsePreview(std::int32_t value, OriginPositionTypes posType, Model::PlayerSides side, bool doRestPreview);
  void CancelUsePreview();
  void EnergyBallScaleUpDownEffect();
  // One ball from the counter to the card's anchor (or the side's cast
  // anchor), held in `flights`; on landing it gives `increaseEnergy` when
  // above 0, and plays "Game_EnergyBall".
  void AniFillEnergyBallToPetOne(DudodPet& pet, float duration, bool toSkillFocusPosition,
                                 std::int32_t increaseEnergy, const std::shared_ptr<EnergyFlightList>& flights);

protected:
  void OnCreate() override;
  void OnUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

private:
  void StartPreviewUpdater();
  void ShowNumber(std::int32_t value, Engine::Color color);

  Engine::Vector3 _initPosition;
  Engine::Vector3 _initLocalPosition;
  std::int32_t _currentValue = 0;
  bool _previewing = false;
  OriginPositionTypes _previewPosType = OriginPositionTypes::None;
  Model::PlayerSides _previewSide = Model::PlayerSides::MySide;
  FxUpdaterPtr _previewUpdater;
};

}  // namespace Vavovi::Game
