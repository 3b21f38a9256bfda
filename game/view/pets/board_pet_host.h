#pragma once
// The board view as the pet cards, the hands, the buff rows, the defender's
// stick, the skill tips window and the tutorial see it. It names the board
// view by handle: once the board view has gone every question answers
// nothing and every call does nothing. The scene's assembly makes one per
// board view and hands it to those components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/skills/buff_views.h"
#include "game/view/buffs/buff_view_seams.h"
#include "game/view/pets/pet_view_seams.h"
#include "game/view/tips/board_tutorial.h"
#include "game/view/tips/skill_tips_component.h"
#include "platform/engine/handle.h"

namespace Vavovi::Game {

class BoardComponent;
class IndicatorComponent;

class BoardPetHost final : public IPetViewBoard,
                           public IBuffViewBoard,
                           public IBuffBoard,
                           public ISkillTipsHost,
                           public ITutorialScreen {
public:
  explicit BoardPetHost(BoardComponent& board);

  BoardComponent* View() const;

  // IPetViewBoard.
  DudodBoard* BoardMain() override;
  IEffectBoardView* EffectView() override;
  // The board view's skill view while the view lives.
  std::shared_ptr<ISkillBoardView> SkillBoardView() override;
  void ShowSkillText(Model::PlayerSides side, const std::string& text) override;
  void HideSkillText() override;
  void ShowNotice(std::string_view textKey) override;
  void ClearSkillAiming() override;
  Engine::Vector3 PiecePosition(const DudodPiece& piece) override;

  // IBuffViewBoard.
  IBuffBoard* BuffBoard() override { return BoardMain() ? this : nullptr; }
  void ShowReduceHpPop(Engine::Vector3 worldPosition, std::int32_t value) override;

  // IBuffBoard.
  void CalculateAbility() override;
  std::shared_ptr<Model::StickInfo> CarriedStickInfo() const override;
  void ResetStickToDefault() override;
  void DoControllerAction(std::string_view eventKey, const std::shared_ptr<DudodBuff>& buff) override;
  void ShowMultipleBuffNotice(bool notEnoughSpace) override;

  // ISkillTipsHost.
  void ShowSmallNotifyText(const std::string& text) override;
  void CheckShowStickHint() override;

  // ITutorialScreen.
  void ShowBlackScreen(float alpha, float duration) override;
  void HideBlackScreen(float duration) override;
  void SetStickIndicatorHighlight(bool highlight) override;

private:
  IndicatorComponent* Hud() const;

  Engine::Ref<BoardComponent> board_;
};

}  // namespace Vavovi::Game
