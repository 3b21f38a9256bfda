#pragma once
// The board tests' fixture: the sample board rules loaded, stand-in
// behaviours registered for every kind, a board over the headless views.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/rules/rule_tables.h"
#include "testing/board/board_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {

// A stand-in behaviour: records its kind and the events it receives.
class StandInLogic : public DudodPieceLogic {
public:
  explicit StandInLogic(PieceLogicKind kind) : Kind(kind) {}
  PieceLogicKind Kind;
  std::vector<std::string> Events;
  void OnNewStep(DudodBoard&) override;
  void OnReduceHp(DudodBoard&) override { Events.push_back("OnReduceHp"); }
  void OnDestroy() override { Events.push_back("OnDestroy"); }
  void OnPositionUpdated(DudodBoard&) override { Events.push_back("OnPositionUpdated"); }
  // Set by a test: runs inside OnNewStep.
  std::function<void()> OnNewStepHook;
};

class SelfFloatingStandIn final : public StandInLogic, public ISelfFloatingLogic {
public:
  SelfFloatingStandIn() : StandInLogic(PieceLogicKind::SelfFloating) {}
  bool SelfFloating = false;
  void SetSelfFloating() override { SelfFloating = true; }
};

class StepLifeStandIn final : public StandInLogic, public IStepLifeLogic {
public:
  StepLifeStandIn() : StandInLogic(PieceLogicKind::StepLife) {}
  std::int32_t RestSteps = 0;
  void SetRestSteps(std::int32_t steps) override { RestSteps = steps; }
};

class StakeStandIn final : public StandInLogic, public IDynamicPiece {
public:
  StakeStandIn() : StandInLogic(PieceLogicKind::Stake) {}
  bool Blocks = false;
  bool IsBlockingStickUp() const override { return Blocks; }
  bool IsBlockingStickPan() const override { return Blocks; }
  bool IsHolding() const override { return Blocks; }
  bool BlockPiece() const override { return Blocks; }
  bool BlockBlast() const override { return Blocks; }
};

inline void StandInLogic::OnNewStep(DudodBoard&) {
  Events.push_back("OnNewStep");
  if (OnNewStepHook) OnNewStepHook();
}

inline void RegisterStandIns() {
  for (int k = 0; k < static_cast<int>(PieceLogicKind::Count); ++k) {
    const auto kind = static_cast<PieceLogicKind>(k);
    if (kind == PieceLogicKind::Stake)
      PieceLogicFactories::Register(kind, [] { return std::make_unique<StakeStandIn>(); });
    else if (kind == PieceLogicKind::SelfFloating)
      PieceLogicFactories::Register(kind, [] { return std::make_unique<SelfFloatingStandIn>(); });
    else if (kind == PieceLogicKind::StepLife)
      PieceLogicFactories::Register(kind, [] { return std::make_unique<StepLifeStandIn>(); });
    else
      PieceLogicFactories::Register(kind, [kind] { return std::make_unique<StandInLogic>(kind); });
  }
}

inline void LoadBoardSample() {
  std::ifstream in(DUDOD_BOARD_SAMPLE);
  std::stringstream text;
  text << in.rdbuf();
  Infos::LoadRuleTables(text.str());
}

inline std::vector<PieceLogicKind> KindsOf(const DudodPiece& piece) {
  std::vector<PieceLogicKind> out;
  for (const auto& l : piece.Logics()) out.push_back(static_cast<const StandInLogic&>(*l).Kind);
  return out;
}

class BoardTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallDevice();
    LoadBoardSample();
    RegisterStandIns();
    GamePlays::ResetForTests();
    view = std::make_shared<FakeBoardView>();
    board = std::make_unique<DudodBoard>(view);
    board->InitializeLayer();
    board->InitializeRandom(kSeed);
    board->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
  }
  void TearDown() override {
    board.reset();
    // A flight or delayed call still waiting holds its action until it
    // lands, and the action's pieces reach this log, which owns the world
    // that holds the call: ending the world breaks that ring.
    if (view && view->Log) view->Log->RestartWorld();
    PieceLogicFactories::Clear();
    GamePlays::ResetForTests();
  }
  // A process keeps the first device installed: a program whose other
  // suites run on the engine's device installs that one here instead (and
  // then has no manual device).
  virtual void InstallDevice() { device = Vessa::Testing::ManualDevice::Install(); }

  // Places a new piece of `key` on its layer without a tween.
  PiecePtr Put(const std::string& key, std::int32_t u, std::int32_t v) {
    PiecePtr p = board->CreatePiece(key);
    EXPECT_NE(p, nullptr) << key;
    if (!p) return nullptr;
    board->GetLayer(p->Info().Layer)->SetPiece(u, v, p, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    return p;
  }
  // How many numbers the board random has given since it was seeded with
  // kSeed: the n for which a fresh generator, advanced n times, continues
  // with the same three numbers.
  static constexpr std::int32_t kSeed = 12345;
  std::int32_t Draws() {
    Vessa::Helpers::SeededRandom ref(kSeed);
    for (std::int32_t n = 0; n < 2000; ++n) {
      Vessa::Helpers::SeededRandom a = board->Random();
      Vessa::Helpers::SeededRandom b = ref;
      if (a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt()) return n;
      ref.NextInt();
    }
    return -1;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<FakeBoardView> view;
  std::unique_ptr<DudodBoard> board;
};

}  // namespace Vavovi::Game::Testing
