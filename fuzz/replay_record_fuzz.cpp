// libFuzzer target: outside bytes read as a replay record and played on a
// headless board of the sample level, within a frame budget. Cells off the
// board, unknown actions, stray check points and long records must play or
// break the replay; nothing may crash, hang or read out of range.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "framework/foundation/errors.h"
#include "framework/types/binary_data.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_plays.h"
#include "game/board/game_replayer.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/stick_actions.h"
#include "game/board/stick_automation.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "model/battle/battle_formatter.h"
#include "model/battle/replay_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/stick_records.h"
#include "platform/engine/log.h"
#include "testing/board/match_doubles.h"
#include "testing/board/steps_doubles.h"
#include "testing/board/stick_doubles.h"
#include "testing/manual_device.h"

namespace {

using namespace Vavovi;
using namespace Vavovi::Game;

// Frames a record may take: about three times what the longest input of
// the run script (4096 bytes, four bytes a step) needs with its waits.
constexpr int kFrameBudget = 30000;
constexpr float kFrameTime = 1.0f / 60.0f;

class FuzzSetup final : public GameSetups::DudodGameSetup {
public:
  std::shared_ptr<Model::ReplayInfo> Record;
  std::shared_ptr<Model::StickInfo> Stick;
  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Level; }
  std::shared_ptr<Infos::LevelInfo> Level;
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return Level; }
  std::int32_t StepCount() const override { return 20; }
  std::int32_t StepShield() const override { return 0; }
  std::int32_t GetStarScore(std::int32_t star) const override { return star * 100; }
  std::string GetDisplayName(Model::PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    return Model::CardProfession::Neutral;
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override { return Stick; }
  std::int32_t Seed() const override { return Record->Seed; }
  std::shared_ptr<Model::ReplayInfo> Replay() const override { return Record; }
};

// The stick's step as the board hands it on: its recorded actions reach the
// replayer's validation.
class ForwardingStepHost final : public IStickStepHost {
public:
  explicit ForwardingStepHost(DudodBoard& board) : board_(board) {}
  StickTouchState StickTouch(std::int32_t, std::int32_t, bool, bool) override { return StickTouchState::None; }
  void RecordStep(Model::ReplayActionType action, std::int32_t u, std::int32_t v) override {
    board_.RecordStep(action, u, v);
  }
  void RecordCancel() override { board_.RecordCancel(); }
  void FinishStep() override {}
  bool HasTutorialFocus() const override { return false; }
  void SetLastUV(std::int32_t u, std::int32_t v) override {
    u_ = u;
    v_ = v;
  }
  std::int32_t LastU() const override { return u_; }
  std::int32_t LastV() const override { return v_; }
  void SetInitialPosition() override {}
  void HideFocus() override {}
  void ShakeStick() override {}
  void ShowUndoButton() override {}
  void HideUndoButton() override {}
  void ShowStickFull(bool, bool) override {}
  void HideStickIndicators() override {}
  void ShowClickToMoveDown() override {}
  void HideMatchCount() override {}
  void UpdatePetStates() override {}
  void FillPets() override {}

private:
  DudodBoard& board_;
  std::int32_t u_ = 0, v_ = 0;
};

struct Harness {
  explicit Harness(std::shared_ptr<Model::ReplayInfo> record) {
    setup->Record = std::move(record);
    // The sample level with its board filled with random food.
    setup->Level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    setup->Level->FillRandomFood = true;
    setup->Level->LayerMain = "E";
    for (int cell = 1; cell < 64; ++cell) setup->Level->LayerMain += ",E";
    setup->Stick = std::make_shared<Model::StickInfo>();
    setup->Stick->StickLength = 7;
    setup->Stick->IsStartupStick = true;
    GamePlays::SetupLevel(setup);
    board = std::make_unique<DudodBoard>(view);
    stickView = std::make_unique<Testing::FakeStickView>(board.get(), log);
    board->SetStickMain(stickView->Stick);
    stepHost = std::make_shared<ForwardingStepHost>(*board);
    board->StickStepHost = stepHost;
    board->InitializeBoard();
    board->InitializePiece(true, false);
    stickView->Stick->Initialize();
    stickView->Stick->StickSize = 7;
    steps = std::make_unique<StickSteps>(*stickView->Stick);
    automationHost = std::make_unique<Testing::FakeAutomationHost>(board.get(), log);
    automation = std::make_unique<StickAutomation>(steps.get(), automationHost.get());
    board->ReplayHost = std::make_shared<StickReplayHost>(*steps, *automation, *automationHost);
  }
  ~Harness() {
    board->ReplayHost.reset();
    automation.reset();
    steps.reset();
    stickView.reset();
    board.reset();
  }

  std::shared_ptr<FuzzSetup> setup = std::make_shared<FuzzSetup>();
  std::shared_ptr<Testing::CallLog> log = std::make_shared<Testing::CallLog>();
  std::shared_ptr<Testing::MatchBoardView> view = std::make_shared<Testing::MatchBoardView>();
  std::unique_ptr<DudodBoard> board;
  std::unique_ptr<Testing::FakeStickView> stickView;
  std::shared_ptr<ForwardingStepHost> stepHost;
  std::unique_ptr<StickSteps> steps;
  std::unique_ptr<Testing::FakeAutomationHost> automationHost;
  std::unique_ptr<StickAutomation> automation;
};

// One frame of 1/60 s in the engine's order: the board's update (the turn
// machine, whose Replay state takes the next step on an idle board), then
// the stick's automation. False once the replay has nothing more to do.
bool RunFrame(Harness& h) {
  h.log->Clear();
  h.view->Log->Clear();
  h.board->Update(kFrameTime);
  if (h.automation->IsWorking()) h.automation->UpdateStickAutomation();
  const GameReplayer* r = h.board->Replayer();
  return r && !r->IsBroken() && (r->Index() < r->Record()->Steps.size() || r->Wait() > 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    Engine::SetLogSink([](Engine::LogType, std::string_view) {});
    Model::AddBattleModelTypes();
    Model::ModelFormatter::Initialize();
    Vessa::Testing::ManualDevice::Install();
    Testing::LoadMatchRules(DUDOD_BOARD_SAMPLE);
    PieceLogicFactories::Register(PieceLogicKind::Food, [] { return std::make_unique<Testing::FoodStandIn>(); });
    return true;
  }();
  (void)ready;
  std::shared_ptr<Model::ReplayInfo> record;
  try {
    Vessa::BinaryDataReader r(std::span<const std::uint8_t>(data, size));
    record = Model::ModelFormatter::TypeInfoOf<Model::ReplayInfo>()->Read(&r).GetRef<Model::ReplayInfo>();
  } catch (const Vessa::Exception&) {
    return 0;
  }
  if (!record) return 0;
  GamePlays::ResetForTests();
  {
    Harness h(record);
    for (int frame = 0; frame < kFrameBudget && RunFrame(h); ++frame) {
    }
  }
  GamePlays::ResetForTests();
  return 0;
}
