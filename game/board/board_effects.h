#pragma once
// The board view's side of the pops, blasts and scores: sounds, effect
// actors, blast backgrounds, score numbers, the head-up display and the
// controller events of level scripts. The battle view implements it (the
// BoardComponent, its IndicatorComponent and the script
// controller); a board without it shows nothing. Main thread only.
#include <cstdint>
#include <string_view>

#include "game/board/board_fwd.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

class IBoardEffects {
public:
  virtual ~IBoardEffects() = default;

  virtual void PlaySound(std::string_view name) = 0;
  virtual void PlaySound_Compo() = 0;
  // The level scripts' controller: an action with the pop event's key and
  // the piece (Zozad.DoControllerAction), and a plain event.
  virtual void DoControllerAction(std::string_view eventKey, DudodPiece* piece) = 0;
  virtual void DoControllerEvent(std::string_view eventName) = 0;

  // Score bar and score numbers (shown as their integer part).
  virtual void UpdateScore() = 0;
  virtual void CreatePopScore(std::int32_t u, std::int32_t v, std::int32_t value) = 0;
  virtual void CreateAdditionalPopScore(std::int32_t u, std::int32_t v, std::int32_t value) = 0;
  virtual void CreateTargetPopScore(Engine::Vector3 position, std::int32_t value) = 0;
  virtual void CreatePopScoreAt(Engine::Vector3 position, std::int32_t value) = 0;
  // The centre of a cell, and the stick's origin, in the space of the score numbers.
  virtual Engine::Vector3 GetPiecePositionCenter(std::int32_t u, std::int32_t v) = 0;
  virtual Engine::Vector3 GetStickOrigin() = 0;

  // Head-up display.
  virtual void ShowCombo(std::int32_t combo) = 0;
  virtual void HideCombo() = 0;
  virtual void ShowDarkScreen(float alpha, float duration) = 0;
  virtual void HideDarkScreen(float duration) = 0;
  virtual void ShowStickReadyToPop(std::int32_t count) = 0;
  virtual void ShowPopping() = 0;
  virtual void UpdateBasicUI(bool animate) = 0;
  virtual void CheckShowTouchHint(bool force) = 0;

  // Effects on cells and pieces.
  virtual void StartEffectActorUV(std::int32_t u, std::int32_t v, std::string_view name) = 0;
  virtual void MakeBlastingBG(std::int32_t u, std::int32_t v, std::int32_t bgIndex, bool shake) = 0;
  virtual void MakeDishPopEffectUV(std::int32_t u, std::int32_t v, std::int32_t bgIndex) = 0;
  virtual void StopShakeEffect(DudodPiece& piece) = 0;
  // The piece falls off the board and is destroyed.
  virtual void GravityPop(DudodPiece& piece) = 0;
  // The dish-tips hint animation of an energy piece.
  virtual void PlayDishTips(DudodPiece& piece) = 0;
  // A rainbow queued to blast: its shake and ready-to-blast look.
  virtual void StartRainbowReady(DudodPiece& piece) = 0;
  // A rainbow being indicated: flying render order, scale 1.5 and its halo.
  virtual void IndicateRainbow(DudodPiece& piece, bool indicating) = 0;
};

}  // namespace Vavovi::Game
