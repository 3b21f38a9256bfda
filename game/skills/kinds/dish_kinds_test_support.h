#pragma once
// The dish, dish-moving and blast kinds' fixture: the pieces fixture on a
// board whose projectiles wait for the test's frames, the factories and
// effects recorded, a view that records the aiming marks, and twin
// generators that count the draws of the skill and of the board.
#include <memory>
#include <string>
#include <vector>

#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/pieces/actions/actions_test_support.h"
#include "game/rules/game_config_info.h"
#include "game/skills/kinds/dish_kinds_support.h"
#include "game/skills/skill.h"
#include "game/skills/skill_kind_view.h"
#include "testing/board/actions_doubles.h"
#include "testing/board/sides_fixture.h"

namespace Vavovi::Game::Testing {

class RecordingAimView final : public ISkillKindView {
public:
  std::vector<std::string> Calls;
  std::vector<Int2> Marked;
  std::vector<Infos::DishTypes> Shapes;
  void ClearSkillAiming() override { Calls.push_back("ClearSkillAiming"); }
  void HideUnaimedFoodsAndObstacles() override { Calls.push_back("HideUnaimedFoodsAndObstacles"); }
  std::int32_t UndoStickActions() override { return 0; }
  bool UnsafeMatchPop() override { return false; }
  void ShowSkillAiming(std::int32_t u, std::int32_t v, bool) override {
    Marked.push_back({u, v});
    Shapes.push_back(Infos::DishTypes::None);
  }
  void ShowSkillAiming(std::int32_t u, std::int32_t v, Infos::DishTypes shape, bool, float, float) override {
    Marked.push_back({u, v});
    Shapes.push_back(shape);
  }
  // The dish kinds draw no piece shapes.
  void ShowSkillAiming(std::int32_t, std::int32_t, std::string_view, std::int32_t, bool, float, float) override {}
  void Reset() {
    Calls.clear();
    Marked.clear();
    Shapes.clear();
  }
};

class DishKindsTest : public ActionsTest {
protected:
  void SetUp() override {
    ActionsTest::SetUp();
    config = Infos::GameConfigInfo::Default();
    saved = *config;
    GamePlays::SetupLevel(std::make_shared<SidesSetupStub>());
    ability = GamePlays::Ability().get();
    flights = std::make_shared<FlightBoardView>();
    board = std::make_unique<DudodBoard>(flights);
    board->InitializeLayer();
    board->InitializeRandom(kSeed);
    board->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    board->Effects = std::make_shared<FakeEffects>(log);
    board->Sides = std::make_shared<FakeSides>(log);
    auto actions = std::make_shared<BoardPieceActions>();
    actions->View = actionView;
    board->PieceActions = actions;
    // Dishes the board makes on a cell are plain pieces here.
    config->DishHori = config->DishVert = config->DishAutoLine = config->DishAround = "Egg";
    config->PowerPieceDummy = "SpecialPower";
    config->DonutPiece = "Fig";
    aim = std::make_shared<RecordingAimView>();
  }
  void TearDown() override {
    *config = saved;
    ActionsTest::TearDown();
  }

  template <class S, class... A>
  std::shared_ptr<S> Make(std::int32_t value, std::int32_t power, std::int32_t seed, A&&... args) {
    auto skill = std::make_shared<S>(std::forward<A>(args)...);
    skill->SkillValue = value;
    skill->SkillPower = power;
    skill->UpdateSeed(seed);
    skill->SkillView = aim;
    return skill;
  }
  // One frame: the engine's tweens and piece flights, the projectiles, the
  // two queues and the casting update, in the board view's order.
  void Frame(DudodSkill& skill, float dt = 0.05f) {
    Step(dt);
    flights->Step(dt);
    board->UpdatePoppers();
    board->UpdatePlacers();
    skill.UpdateSkillCasting(*board);
  }
  // Frames until the skill leaves casting; how many seconds that took.
  float RunToEnd(DudodSkill& skill, std::int32_t maxFrames = 200) {
    float t = 0;
    for (std::int32_t i = 0; i < maxFrames && skill.State() != DudodSkillState::None; ++i) {
      Frame(skill);
      t += 0.05f;
    }
    return t;
  }
  // How many numbers `random` has given since it was seeded with `seed`.
  static std::int32_t DrawsSince(std::int32_t seed, const Vessa::Helpers::SeededRandom& random) {
    Vessa::Helpers::SeededRandom ref(seed);
    for (std::int32_t n = 0; n < 2000; ++n) {
      Vessa::Helpers::SeededRandom a = random;
      Vessa::Helpers::SeededRandom b = ref;
      if (a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt() && a.NextInt() == b.NextInt()) return n;
      ref.NextInt();
    }
    return -1;
  }
  void Dish(std::int32_t u, std::int32_t v, Infos::DishTypes type) { At(u, v)->MakeCompondDish(*board, type, false); }
  std::vector<Int2> DishCells() const {
    std::vector<Int2> out;
    for (DudodPiece* p : board->FindMainPieces([](const DudodPiece& p) { return p.IsCompondDish(); },
                                               Model::AreaModes::All))
      out.push_back({p->U(), p->V()});
    return out;
  }

  std::shared_ptr<Infos::GameConfigInfo> config;
  Infos::GameConfigInfo saved;
  GamePlayAbility* ability = nullptr;
  std::shared_ptr<FlightBoardView> flights;
  std::shared_ptr<RecordingAimView> aim;
};

inline std::string Cells(const std::vector<Int2>& cells) {
  std::string s;
  for (Int2 c : cells) s += c.ToString();
  return s;
}

}  // namespace Vavovi::Game::Testing
