#pragma once
// What the board view puts on its board as the three effect seams: the
// pops', blasts' and scores' effects (IBoardEffects), the attack areas' and
// towers' piece and cell effects (IBoardAreaEffects) and the layer
// transforms' effects (ILayerTransformEffects). Each operation is carried
// out by the view that owns it: the board view's floating numbers, flashes,
// area effects, score bar and sounds, the head-up display's combo, dark
// screen and stick prompts, and the piece views' own animations.
//
// Ownership: the board holds this object; it names the board view by
// handle, so once the view has gone every operation does nothing, except
// that a piece whose view must destroy it is still destroyed and a
// callback of a game rule still runs (see ShowCloseAreaIndication).
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/board_area_seams.h"
#include "game/board/board_effects.h"
#include "game/board/layer_transforms.h"
#include "platform/engine/handle.h"

namespace Vavovi::Game {

class BoardComponent;
class DudodBoard;
class IndicatorComponent;

class BoardViewEffects final : public IBoardEffects, public IBoardAreaEffects, public ILayerTransformEffects {
public:
  explicit BoardViewEffects(BoardComponent& view);

  // --- IBoardEffects ---
  void PlaySound(std::string_view name) override;
  void PlaySound_Compo() override;
  void DoControllerAction(std::string_view eventKey, DudodPiece* piece) override;
  void DoControllerEvent(std::string_view eventName) override;
  void UpdateScore() override;
  void CreatePopScore(std::int32_t u, std::int32_t v, std::int32_t value) override;
  void CreateAdditionalPopScore(std::int32_t u, std::int32_t v, std::int32_t value) override;
  void CreateTargetPopScore(Engine::Vector3 position, std::int32_t value) override;
  void CreatePopScoreAt(Engine::Vector3 position, std::int32_t value) override;
  Engine::Vector3 GetPiecePositionCenter(std::int32_t u, std::int32_t v) override;
  Engine::Vector3 GetStickOrigin() override;
  void ShowCombo(std::int32_t combo) override;
  void HideCombo() override;
  void ShowDarkScreen(float alpha, float duration) override;
  void HideDarkScreen(float duration) override;
  void ShowStickReadyToPop(std::int32_t count) override;
  void ShowPopping() override;
  void UpdateBasicUI(bool animate) override;
  void CheckShowTouchHint(bool force) override;
  void StartEffectActorUV(std::int32_t u, std::int32_t v, std::string_view name) override;
  void MakeBlastingBG(std::int32_t u, std::int32_t v, std::int32_t bgIndex, bool shake) override;
  void MakeDishPopEffectUV(std::int32_t u, std::int32_t v, std::int32_t bgIndex) override;
  void StopShakeEffect(DudodPiece& piece) override;
  void GravityPop(DudodPiece& piece) override;
  void PlayDishTips(DudodPiece& piece) override;
  void StartRainbowReady(DudodPiece& piece) override;
  void IndicateRainbow(DudodPiece& piece, bool indicating) override;

  // --- IBoardAreaEffects ---
  void FakeMove(DudodPiece& piece, std::int32_t uFrom, std::int32_t vFrom, float duration, Engine::Ease ease) override;
  void ScaleInPop(DudodPiece& piece, bool doDestroy, float delay) override;
  void StartShakeEffect(DudodPiece& piece, float strength, float rotate, float vibrato) override;
  void BossTianGouSkill(DudodPiece& piece) override;
  void ScaleUpDownRepeatedly(DudodPiece& piece, float scale, float duration, float delay) override;
  void ScaleToOrigin(DudodPiece& piece, float duration) override;
  void SetActive(DudodPiece& piece, bool active) override;
  void UpdateMyBorder() override;
  void ClearMyBorder() override;
  void CreateAttackAreaEffect(std::int32_t u, std::int32_t v) override;
  void CreateDefendAreaEffect(std::int32_t u, std::int32_t v) override;
  void ShowCloseAreaIndication(std::int32_t u, std::int32_t v, float delay, std::function<void()> onFinished) override;

  // --- ILayerTransformEffects ---
  void WrongEffect(DudodPiece& piece, float duration, float strength) override;

private:
  BoardComponent* View() const;
  DudodBoard* Board() const;
  IndicatorComponent* Hud() const;
  Engine::Ref<BoardComponent> view_;
};

// The board's seams a battle scene must fill before its first step, by
// name ("Effects", "AreaEffects", ...), in the board's declaration order;
// the names of those left unset, empty when every one is set.
std::vector<std::string> MissingBoardSeams(const DudodBoard& board);

}  // namespace Vavovi::Game
