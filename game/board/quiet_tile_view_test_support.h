#pragma once
// A base for test and benchmark doubles of the tile view that care only
// about where the view stands: every look and effect does nothing, so a
// double writes just its placement, its liveness and its moves.
#include <cstdint>
#include <string_view>

#include "game/board/board_views.h"

namespace Vavovi::Game::Testing {

class QuietTileView : public IPieceView {
public:
  void InitializePiece(DudodPiece&) override {}
  void Destroy() override {}
  void UpdateHp(std::int32_t, bool) override {}
  void HitEffect() override {}
  void ScaleUpDownEffect(float, float, std::int32_t, float) override {}
  void MakePowerPiece() override {}
  void MakeRainbowPiece() override {}
  void MakeCompondDish_Hori() override {}
  void MakeCompondDish_Vert() override {}
  void MakeCompondDish_Cross() override {}
  void MakeCompondDish_Around() override {}
  void UnmakeCompondDishPiece() override {}
  void UpdateWrap(Infos::PieceWrapType, Infos::PieceWrapType, bool) override {}
  void SetSmall(bool) override {}
  void SetFloating(float, float) override {}
  void StopFloatingEffect() override {}
  void StartEffectActor(std::string_view) override {}
  void AddFloatingParticle() override {}
  void ScaleToZero(float) override {}
  void ScaleEnterEffect(float, float) override {}
  void FakePushForce(float, float, float) override {}
  void ShowFocus() override {}
  void HideFocus() override {}
  void DoPop(DudodBoard&, bool) override {}
  void SetUnitScale() override {}
  void KillTweens() override {}
};

}  // namespace Vavovi::Game::Testing
