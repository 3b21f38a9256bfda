#pragma once
// Headless views for the fills, hints and shuffler tests: each piece view
// is the board doubles' FakePieceView with the fake moves, squeezes and
// hint effects recorded in the same log; a compact text form of a layer
// (one character per cell, rows from the top); and the rule document of the
// board sample with the kinds these tests add (bottoms, spawn points,
// holders, pieces leaving at the bottom).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/board/dudod_board.h"
#include "testing/board/board_doubles.h"

namespace Vavovi::Game::Testing {

class MatchPieceView final : public IPieceView {
public:
  explicit MatchPieceView(std::shared_ptr<ViewLog> log) : log_(log), inner_(std::move(log)) {}
  FakePieceView& Inner() { return inner_; }

  bool IsAlive() const override { return inner_.IsAlive(); }
  void InitializePiece(DudodPiece& piece) override { inner_.InitializePiece(piece); }
  void Destroy() override { inner_.Destroy(); }
  void UpdateHp(std::int32_t hp, bool show) override { inner_.UpdateHp(hp, show); }
  void HitEffect() override { inner_.HitEffect(); }
  void ScaleUpDownEffect(float s, float d, std::int32_t l, float de) override { inner_.ScaleUpDownEffect(s, d, l, de); }
  void MakePowerPiece() override { inner_.MakePowerPiece(); }
  void MakeRainbowPiece() override { inner_.MakeRainbowPiece(); }
  void MakeCompondDish_Hori() override { inner_.MakeCompondDish_Hori(); }
  void MakeCompondDish_Vert() override { inner_.MakeCompondDish_Vert(); }
  void MakeCompondDish_Cross() override { inner_.MakeCompondDish_Cross(); }
  void MakeCompondDish_Around() override { inner_.MakeCompondDish_Around(); }
  void UnmakeCompondDishPiece() override { inner_.UnmakeCompondDishPiece(); }
  void UpdateWrap(Infos::PieceWrapType w, Infos::PieceWrapType p, bool e) override { inner_.UpdateWrap(w, p, e); }
  void SetSmall(bool small) override { inner_.SetSmall(small); }
  void SetFloating(float o, float d) override { inner_.SetFloating(o, d); }
  void StopFloatingEffect() override { inner_.StopFloatingEffect(); }
  void StartEffectActor(std::string_view name) override { inner_.StartEffectActor(name); }
  void AddFloatingParticle() override { inner_.AddFloatingParticle(); }
  void ScaleToZero(float d) override { inner_.ScaleToZero(d); }
  void ScaleEnterEffect(float d, float s) override { inner_.ScaleEnterEffect(d, s); }
  void FakePushForce(float x, float y, float d) override { inner_.FakePushForce(x, y, d); }
  void ShowFocus() override { inner_.ShowFocus(); }
  void HideFocus() override { inner_.HideFocus(); }
  void DoPop(DudodBoard& board, bool destroy) override { inner_.DoPop(board, destroy); }
  void SetParent(Engine::SceneObject* parent) override { inner_.SetParent(parent); }
  Engine::Vector3 GetLocalPosition() const override { return inner_.GetLocalPosition(); }
  void SetLocalPosition(Engine::Vector3 p) override { inner_.SetLocalPosition(p); }
  Engine::Vector3 GetWorldPosition() const override { return inner_.GetWorldPosition(); }
  void SetWorldPosition(Engine::Vector3 p) override { inner_.SetWorldPosition(p); }
  void SetUnitScale() override { inner_.SetUnitScale(); }
  void KillTweens() override { inner_.KillTweens(); }
  void MoveLocal(Engine::Vector3 t, float d, Engine::Ease e, float de, std::function<void()> done) override {
    inner_.MoveLocal(t, d, e, de, std::move(done));
  }
  void MoveLocalX(float x, float d, Engine::Ease e, float de, std::function<void()> done) override {
    inner_.MoveLocalX(x, d, e, de, std::move(done));
  }
  void MoveLocalY(float y, float d, Engine::Ease e, float de) override { inner_.MoveLocalY(y, d, e, de); }

  void FakeMove(float offsetX, float offsetY, float duration, Engine::Ease ease) override;
  void FakeMove(DudodBoard& board, std::int32_t u, std::int32_t v, float duration, Engine::Ease ease) override;
  void ScaleSqueeze() override;
  void HintEffect(Infos::DirectionType direction, bool focus) override;

private:
  std::shared_ptr<ViewLog> log_;
  FakePieceView inner_;
};

class MatchBoardView final : public IBoardView {
public:
  explicit MatchBoardView(std::shared_ptr<ViewLog> log = std::make_shared<ViewLog>()) : Log(std::move(log)) {}
  std::shared_ptr<ViewLog> Log;
  std::vector<std::shared_ptr<MatchPieceView>> Views;

  std::shared_ptr<DudodPiece> CreatePiece() override;
  void CreateReduceHpPop(std::int32_t, std::int32_t, std::int32_t) override {}
  Engine::SceneObject* PieceSpace() override { return nullptr; }
  BoardGeometry Geometry() const override { return {}; }
  static MatchPieceView& ViewOf(const DudodPiece& piece);
};

// One character per cell: '.' empty; the others name keys (MatchLegend).
const std::map<char, std::string>& MatchLegend();
// Sets the rows on the layer of each key, without tween; rows from the top.
void SetRows(DudodBoard& board, const std::vector<std::string>& rows);
// The layer as rows; '?' for a key the legend does not name.
std::vector<std::string> GetRows(const BoardLayer& layer);

// The board sample's rule document with the kinds these tests add.
std::string MatchRuleDocument(const char* samplePath);
void LoadMatchRules(const char* samplePath);

}  // namespace Vavovi::Game::Testing
