#pragma once
// The stick, stick-back and replacing kinds' fixture: the pieces fixture's
// board rebuilt over a battle view that records the aiming marks, the
// anchors, the looks and the flights these kinds ask for, and lands every
// flight on the frames of the headless world (scaled time, as the effect
// helper's flights run); a stick of foods; draw counts of the skill's and
// the board's generators against twin generators.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/seeded_random.h"
#include "game/board/dudod_stick.h"
#include "game/pieces/actions/action_factories.h"
#include "game/pieces/actions/flight.h"
#include "game/pieces/tiles_test_support.h"
#include "game/rules/game_config_info.h"
#include "game/skills/kinds/stick_kinds_view.h"
#include "game/skills/skill.h"
#include "game/skills/skill_board_view.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "testing/board/flight_doubles.h"
#include "testing/board/actions_doubles.h"
#include "testing/board/sides_doubles.h"
#include "testing/board/stick_doubles.h"

namespace Vavovi::Game::Testing {

inline std::string Cell(std::int32_t u, std::int32_t v) { return "(" + std::to_string(u) + "," + std::to_string(v) + ")"; }

class StickKindsView final : public IBoardView,
                             public ISkillBoardView,
                             public IStickKindView,
                             public PieceActions::IPieceActionView {
public:
  explicit StickKindsView(std::shared_ptr<FakeBoardView> inner) : Inner(std::move(inner)) {}
  std::shared_ptr<FakeBoardView> Inner;
  // The effect helper's flights, on the board view's world.
  HeadlessFlights Flying{Inner->Log->World()};
  std::vector<std::string> Calls;
  // The cells marked since the last ClearSkillAiming, in order.
  std::vector<std::string> Marks;
  std::vector<std::shared_ptr<RecordingEffect>> Projectiles;
  std::int32_t FlightsStarted = 0;
  // The bend of each flight to a piece, in the order they started.
  std::vector<float> PieceCurvePowers;

  std::shared_ptr<DudodPiece> CreatePiece() override { return Inner->CreatePiece(); }
  void CreateReduceHpPop(std::int32_t u, std::int32_t v, std::int32_t amount) override {
    Inner->CreateReduceHpPop(u, v, amount);
  }
  Engine::SceneObject* PieceSpace() override { return nullptr; }
  BoardGeometry Geometry() const override { return Inner->Geometry(); }
  std::shared_ptr<IFlyingEffect> CreateProjectileAtOriginPosition(std::string_view key, std::int32_t origin,
                                                                  std::int32_t side) override {
    Calls.push_back("Projectile(" + std::string(key) + "," + std::to_string(origin) + "," + std::to_string(side) + ")");
    return NewEffect(key);
  }
  void CurveMoveToPiece(const std::shared_ptr<IFlyingEffect>&, const std::shared_ptr<DudodPiece>& piece,
                        float duration, FlightLanding landed,
                        float curvePower = CellFlightPath{}.CurvePower) override {
    Calls.push_back("CurveMoveToPiece" + Cell(piece->U(), piece->V()));
    PieceCurvePowers.push_back(curvePower);
    ++FlightsStarted;
    Flying.ToPiece(piece, duration, std::move(landed));
  }

  void ClearSkillAiming() override {
    Calls.push_back("ClearSkillAiming");
    Marks.clear();
  }
  void HideUnaimedFoodsAndObstacles() override { Calls.push_back("HideUnaimedFoodsAndObstacles"); }
  std::int32_t UndoStickActions() override {
    Calls.push_back("UndoStickActions");
    return 0;
  }
  bool UnsafeMatchPop() override {
    Calls.push_back("UnsafeMatchPop");
    return false;
  }

  void ShowSkillAiming(std::int32_t u, std::int32_t v, bool highLight) override {
    Marks.push_back(Cell(u, v) + (highLight ? "" : " dim"));
  }
  Engine::Vector3 GetOriginPosition(OriginPositionTypes type, Model::PlayerSides side, bool global) override {
    return {static_cast<float>(type), static_cast<float>(side), global ? 1.0f : 0.0f};
  }
  void DestroyShape(DudodPiece& piece) override { Calls.push_back("DestroyShape(" + piece.TypeId() + ")"); }
  void DetachForFlight(DudodPiece& piece) override { Calls.push_back("DetachForFlight(" + piece.TypeId() + ")"); }
  void PlaceUnderBoardView(DudodPiece& piece, Engine::Vector3 local) override {
    Calls.push_back("PlaceUnderBoardView(" + piece.TypeId() + "," + std::to_string(static_cast<int>(local.x)) + ")");
  }
  void PlaceEffect(IFlyingEffect&, const Engine::Vector3* world) override {
    Calls.push_back(world ? "PlaceEffect(" + std::to_string(static_cast<int>(world->x)) + ")" : "PlaceEffect()");
  }
  void CurveMoveEffectToGoal(const std::shared_ptr<IFlyingEffect>&, Engine::Vector3 goal, float, float duration,
                             float, std::function<void()> arrived) override {
    Calls.push_back("CurveMoveEffectToGoal(" + std::to_string(static_cast<int>(goal.x)) + "," +
                    std::to_string(static_cast<int>(-goal.y)) + ")");
    ++FlightsStarted;
    // The goal is the cell's corner in the layer's space: u right, v down.
    Flying.ToCell(static_cast<std::int32_t>(goal.x), static_cast<std::int32_t>(-goal.y), duration, std::move(arrived));
  }

  Engine::Vector3 GetOriginPosition(OriginPositionTypes origin, Model::PlayerSides side) override {
    return {static_cast<float>(origin), static_cast<float>(side), 0};
  }
  void SetRenderOrderFlying(DudodPiece& piece) override { Calls.push_back("Flying(" + piece.TypeId() + ")"); }
  void SetRenderOrderNormal(DudodPiece& piece) override { Calls.push_back("Normal(" + piece.TypeId() + ")"); }
  std::shared_ptr<IFlyingEffect> StartAsProjectile(std::string_view key) override {
    Calls.push_back("StartAsProjectile(" + std::string(key) + ")");
    return NewEffect(key);
  }
  void AttachEffect(IFlyingEffect&, DudodPiece& piece) override { Calls.push_back("AttachEffect(" + piece.TypeId() + ")"); }

  std::size_t Count(const std::string& prefix) const {
    return static_cast<std::size_t>(std::count_if(Calls.begin(), Calls.end(), [&](const std::string& c) {
      return c.compare(0, prefix.size(), prefix) == 0;
    }));
  }

private:
  std::shared_ptr<IFlyingEffect> NewEffect(std::string_view key) {
    auto effect = std::make_shared<RecordingEffect>(std::string(key));
    Projectiles.push_back(effect);
    return effect;
  }
};

class StickKindsTest : public PiecesTest {
protected:
  void SetUp() override {
    PiecesTest::SetUp();
    kindView = std::make_shared<StickKindsView>(view);
    board = std::make_unique<DudodBoard>(kindView);
    board->InitializeLayer();
    board->InitializeRandom(kSeed);
    board->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    log = std::make_shared<CallLog>();
    board->Effects = std::make_shared<FakeEffects>(log);
    auto actions = std::make_shared<BoardPieceActions>();
    actions->View = kindView;
    board->PieceActions = actions;
    stickView = std::make_shared<FakeStickView>(board.get(), log);
    stickView->Stick->StickSize = 8;
    board->SetStickMain(stickView->Stick);
    // The cross dish the blasting kinds queue.
    Infos::GameConfigInfo::Default()->DishAutoLine = "SpecialDish";
  }
  void TearDown() override {
    stickView.reset();
    PiecesTest::TearDown();
  }

  // Foods on the stick, index 0 first.
  void StickOf(const std::vector<std::string>& keys) {
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
      PiecePtr piece = board->CreatePiece(*it);
      ASSERT_NE(piece, nullptr) << *it;
      piece->AddLogic<FoodStandIn>();
      stickView->Stick->InternalInsert(piece, false);
    }
  }
  std::vector<std::string> StickKeys() const {
    std::vector<std::string> keys;
    for (const auto& ref : stickView->Stick->PieceRefs()) keys.push_back(ref->Piece ? ref->Piece->TypeId() : "?");
    return keys;
  }

  // The skill as its factory builds it, initialised on my side.
  template <class Skill, class... Args>
  std::shared_ptr<Skill> MakeSkill(std::int32_t seed, std::int32_t value, std::int32_t power, Args... args) {
    auto skill = std::make_shared<Skill>(args...);
    skill->Initialize(nullptr, Model::PlayerSides::MySide, Model::SkillOpenAreaMode{}, value, power);
    skill->UpdateSeed(seed);
    skill->SkillView = kindView;
    return skill;
  }
  // How many numbers the skill's generator gave since it was last reseeded.
  static std::int32_t SkillDraws(const DudodSkill& skill) {
    Vessa::Helpers::SeededRandom ref(skill.Seed());
    for (std::int32_t n = 0; n < 2000; ++n) {
      Vessa::Helpers::SeededRandom a = skill.Random;
      Vessa::Helpers::SeededRandom b = ref;
      if (a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt()) return n;
      ref.NextInt();
    }
    return -1;
  }

  // Frames of 1/60 s until `seconds` have passed.
  void Run(float seconds) { view->Log->Advance(seconds); }
  // The same, with a popper pass after each frame, as the board's update
  // runs its timers.
  void RunWithPoppers(float seconds) {
    const auto frames = static_cast<std::int32_t>(seconds * 60.0f + 0.5f);
    for (std::int32_t i = 0; i < frames; ++i) {
      view->Log->Advance(static_cast<float>(ViewLog::FrameDelta));
      board->UpdatePoppers();
    }
  }
  // The Main layer, one letter per cell (the key's first), "." for empty.
  std::string MainRow(std::int32_t v) const {
    std::string row;
    for (std::int32_t u = 0; u < DudodBoard::BoardSizeU; ++u) {
      const std::string* key = board->LayerMain().GetPieceKey(u, v);
      row += key && !key->empty() ? (*key)[0] : '.';
    }
    return row;
  }
  // The marks as a sorted list, for casts whose order is a shuffle's.
  static std::vector<std::string> Sorted(std::vector<std::string> cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
  }
  std::size_t ErrorLines() const {
    std::size_t n = 0;
    for (const auto& e : device->Logs())
      if (e.Type == Vessa::LogMessageType::Error) ++n;
    return n;
  }

  std::shared_ptr<StickKindsView> kindView;
  std::shared_ptr<CallLog> log;
  std::shared_ptr<FakeStickView> stickView;
};

}  // namespace Vavovi::Game::Testing
