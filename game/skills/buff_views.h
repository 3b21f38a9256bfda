#pragma once
// What a buff and a buff row call of their scene components and of the
// board, declared here so that the views (game/view) and the board adapter
// implement them later. Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/board/origin_position_types.h"
#include "game/rules/rule_enums.h"
#include "platform/engine/math.h"

namespace Vavovi::Model {
struct PlayerPetItem;
struct StickInfo;
}  // namespace Vavovi::Model

namespace Vavovi::Game {

class DudodBuff;

// The board as a buff and its row reach it: ability recalculation, the
// stick a weapon buff hands back, and the game's controller and HUD.
class IBuffBoard {
public:
  virtual ~IBuffBoard() = default;
  virtual void CalculateAbility() = 0;
  // The stick info the board's stick carries now; null when none.
  virtual std::shared_ptr<Model::StickInfo> CarriedStickInfo() const = 0;
  // Back to the default stick: no pet item, no stick info, animated, no callback.
  virtual void ResetStickToDefault() = 0;
  virtual void DoControllerAction(std::string_view eventKey, const std::shared_ptr<DudodBuff>& buff) = 0;
  // The notice after extra copies of a buff: the plain one, or the red
  // one when the row ran out of space.
  virtual void ShowMultipleBuffNotice(bool notEnoughSpace) = 0;
};

// The scene component of one buff. The component owns its model; the model
// holds the component weakly, so a destroyed component reads as absent.
class IBuffView {
public:
  virtual ~IBuffView() = default;
  virtual void UpdateHp(bool shake) = 0;
  virtual void SetHolyShield(bool holyShield) = 0;
  virtual void SetWrap(Infos::PieceWrapType wrapType, Infos::PieceWrapType last) = 0;
  virtual void ClearSumRecord() = 0;
  virtual void ScaleUpDownEffect(float scale, float duration) = 0;
  virtual void PlaySound(std::string_view sound) = 0;
  virtual void ScaleZeroDestroy(float delay, float duration) = 0;
  virtual void DamageDestroy(IBuffBoard* board, float delay) = 0;
  virtual void ShowBuffDamage(std::int32_t amount) = 0;
  virtual void HighlightEffect() = 0;
  virtual Engine::Vector3 WorldPosition() const = 0;
};

// The scene component of a side's buff row.
class IBuffListView {
public:
  virtual ~IBuffListView() = default;
  // Build a buff's scene object and its model, set up for the row's side.
  virtual std::shared_ptr<DudodBuff> CreateBuff(const std::shared_ptr<Model::PlayerPetItem>& item) = 0;
  virtual std::shared_ptr<DudodBuff> CreateShield(std::int32_t hp) = 0;
  virtual void StartBuffReplaceEffect(const std::shared_ptr<DudodBuff>& buff) = 0;
  virtual void StartBuffEnterEffect(const std::shared_ptr<DudodBuff>& buff, OriginPositionTypes fromPos) = 0;
  virtual void UpdateBuffPositions(bool tween, float delay, float duration) = 0;
  // The board model of the board view the row belongs to; null before the
  // scene has one.
  virtual IBuffBoard* BoardMain() = 0;
};

}  // namespace Vavovi::Game
