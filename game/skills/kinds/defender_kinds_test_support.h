#pragma once
// The defender kinds' fixture: the placement fixture over a board whose
// projectiles wait for the test's frames, a skill view that records the
// aiming, a sample defender pet built in code, a frame loop that runs the
// board's queues and the skill's casting update, and draw counts of the
// skill's generator against a twin.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/pieces/actions/actions_test_support.h"
#include "game/rules/game_config_info.h"
#include "game/skills/kinds/defender_kinds_support.h"
#include "game/skills/skill.h"
#include "game/skills/skill_kind_view.h"
#include "game/skills/skill_manager.h"
#include "game/board/game_plays.h"
#include "model/pets/pet_info.h"
#include "testing/board/sides_fixture.h"

namespace Vavovi::Game::Testing {

class AimingSkillView final : public ISkillKindView {
public:
  std::vector<std::string> Calls;
  std::vector<Int2> Marked;
  // The defender kinds draw piece shapes only.
  void ShowSkillAiming(std::int32_t, std::int32_t, bool) override {}
  void ShowSkillAiming(std::int32_t, std::int32_t, Infos::DishTypes, bool, float, float) override {}
  void ClearSkillAiming() override { Calls.push_back("ClearSkillAiming"); }
  void HideUnaimedFoodsAndObstacles() override { Calls.push_back("HideUnaimedFoodsAndObstacles"); }
  std::int32_t UndoStickActions() override { return 0; }
  bool UnsafeMatchPop() override { return false; }
  void ShowSkillAiming(std::int32_t u, std::int32_t v, std::string_view pieceKey, std::int32_t sortingOrder,
                       bool highLightMyArea, float offsetX, float offsetY) override {
    Marked.push_back({u, v});
    Calls.push_back("Shape " + std::to_string(u) + "," + std::to_string(v) + " " + std::string(pieceKey) + " " +
                    std::to_string(sortingOrder) + (highLightMyArea ? " mine " : " ") + std::to_string(offsetX) +
                    " " + std::to_string(offsetY));
  }
};

class DefenderKindsTest : public ActionsTest {
protected:
  static constexpr std::int32_t kSkillSeed = 777;

  void SetUp() override {
    ActionsTest::SetUp();
    flights = std::make_shared<FlightBoardView>();
    auto effects = board->Effects;
    auto actions = board->PieceActions;
    board = std::make_unique<DudodBoard>(flights);
    board->InitializeLayer();
    board->InitializeRandom(kSeed);
    board->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    board->Effects = effects;
    board->PieceActions = actions;
    config = Infos::GameConfigInfo::Default();
    saved = *config;
    config->StoneHotPiece = "SpecialStoneHot";
    config->RobotPieceRed = "BombAttack";
    // Stand-ins from the board sample for the pieces it has no row for.
    config->GarbagePieces = "GarbageGroup";
    config->IcePieces = "RockGroup";
    config->VinePieces = "ChainGroup";
    config->VinePiece = "Chain1";
    config->StovePiece = "Stove";
    config->TianGouPiece = "SpecialTianGou";
    config->EggClosedPiece = "Gem1";
    config->EggOpenedPiece = "Gem2";
    aiming = std::make_shared<AimingSkillView>();
    GamePlays::SetupLevel(std::make_shared<SidesSetupStub>());
  }
  void TearDown() override {
    *config = saved;
    ActionsTest::TearDown();
  }

  // A defender's skill of `type` from the factory, with its values set as
  // a pet of that level would give them.
  template <class Skill>
  std::shared_ptr<Skill> Make(Model::DefendSkillTypes type, std::int32_t value, std::int32_t power,
                              Model::PieceFindOptions findOption = Model::PieceFindOptions::FoodAll) {
    auto made = std::dynamic_pointer_cast<Skill>(SkillManager::CreateSkill(type));
    EXPECT_NE(made, nullptr) << static_cast<int>(type);
    if (!made) return nullptr;
    auto info = std::make_shared<Model::PetInfo>();
    info->DefendFindOption = findOption;
    info->DefendSkill = type;
    made->Info = info;
    made->Side = Model::PlayerSides::DefenderSide;
    made->SkillValue = value;
    made->SkillPower = power;
    made->UpdateSeed(kSkillSeed);
    made->SkillView = aiming;
    made->SkillFinished.Add([this]() { ++finished; });
    return made;
  }

  // Numbers the skill's generator has given since it was reseeded.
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

  // One frame: the engine world, the projectiles, the board's queues, the
  // skill's casting update.
  void Frame(DudodSkill* skill, float dt = 0.05f) {
    Step(dt);
    flights->Step(dt);
    board->UpdatePoppers();
    board->UpdatePlacers();
    if (skill) skill->UpdateSkillCasting(*board);
  }
  // Frames until the skill has left casting and the queues are empty, at
  // most `limit` seconds, then 1.5 s more so the pieces' own flights (which
  // no queue tracks) land too; answers the seconds taken.
  float RunOut(DudodSkill& skill, float limit = 10.0f, float dt = 0.05f) {
    float t = 0;
    while (t < limit && (skill.IsSkillCasting() || board->HasPieceActions() || !flights->Pending.empty())) {
      Frame(&skill, dt);
      t += dt;
    }
    for (int i = 0; i < 30; ++i) Frame(&skill, dt);
    return t;
  }

  std::vector<std::string> KeysAt(const std::vector<Int2>& cells) const {
    std::vector<std::string> out;
    for (Int2 c : cells) {
      const DudodPiece* p = board->LayerMain().GetPiece(c.x, c.y);
      out.push_back(p ? p->TypeId() : ".");
    }
    return out;
  }
  std::vector<Int2> CellsOf(std::string_view key, BoardLayer& layer) const {
    std::vector<Int2> out;
    for (std::int32_t u = 0; u < layer.SizeU(); ++u)
      for (std::int32_t v = 0; v < layer.SizeV(); ++v)
        if (const DudodPiece* p = layer.GetPiece(u, v); p && p->TypeId() == key) out.push_back({u, v});
    return out;
  }
  // Fills the whole Main layer with foods, so placers have cells to take.
  void FillFoods() {
    static const char* foods[] = {"Apple", "Bean", "Cherry", "Date", "Egg", "Fig"};
    BoardLayer& main = board->LayerMain();
    for (std::int32_t u = 0; u < main.SizeU(); ++u)
      for (std::int32_t v = 0; v < main.SizeV(); ++v)
        if (!main.GetPiece(u, v)) Put(foods[(u * 7 + v * 3) % 6], u, v);
  }

  std::shared_ptr<FlightBoardView> flights;
  std::shared_ptr<Infos::GameConfigInfo> config;
  Infos::GameConfigInfo saved;
  std::shared_ptr<AimingSkillView> aiming;
  std::int32_t finished = 0;
};

}  // namespace Vavovi::Game::Testing
