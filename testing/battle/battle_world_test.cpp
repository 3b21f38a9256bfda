// Scripted games on the battle scene. Each is driven by taps through the
// main camera headless, then its input log is played into a battle drawn by
// the SDL2 backend offscreen (the per-frame trace must be the same) and into
// a headless battle with another effect seed (the board and the logs must
// be the same at every frame: effects never decide). Then watched replays
// of a won and a lost game, to the end of their dialogs.
#include "testing/battle/battle_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "client/texts/client_text.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_stick.h"
#include "game/board/dudod_tile.h"
#include "game/rules/board_kinds.h"
#include "game/skills/buff.h"
#include "game/skills/buff_list.h"
#include "game/skills/pet_card.h"
#include "game/skills/pet_list.h"
#include "game/view/battle_sprites.h"
#include "game/view/board_view/board_component.h"
#include "game/view/goals/level_goals.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/stick/stick_component.h"
#include "game/view/stick/stick_defend_component.h"
#include "game/view/tips/skill_tips_component.h"
#include "model/battle/replay_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "testing/seen/seen.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::Testing {
namespace {

BattlePlan ThreeApples() {
  BattlePlan plan;
  plan.WinCondition = PopPieceGoal("Apple", 3);
  plan.Pieces = {{2, 7, "Apple"}, {3, 7, "Apple"}, {4, 7, "Apple"}};
  return plan;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// What a game must show at some frame: true from the frame it has been
// seen. Each battle of a game gets a watch of its own, so each run shows it.
using ScriptedGameWatch = std::function<bool(BattleWorld&)>;

struct ScriptedGame {
  const char* Name;
  std::function<BattlePlan()> Plan;
  // The player's part, through the pointer only.
  std::function<void(BattleWorld&)> Play;
  // The game's outcome, checked on the driven battle.
  std::function<void(BattleWorld&)> Expect;
  // The sounds the whole game played, in order, one space apart.
  const char* Sounds;
  // What some frame of the game must show, and its name.
  std::function<ScriptedGameWatch()> Shows = nullptr;
  const char* Shown = "";
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += (out.empty() ? "" : " ") + line;
  return out;
}


// ---- pet games ----

// The hands the battle view's tests deal: a shield after a cast, a potion
// in the library, and the defender's assault on my row after its cast.
BattlePlan SampleHandsCastByHand() {
  BattlePlan plan;
  plan.Steps = 6;
  plan.GameSeed = 11;
  plan.MyPets = {"Pet_Kind01", "Pet_AfterShield", "Pet_Kind00", "Pet_Potion"};
  plan.DefenderPets = {"Pet_Kind02", "Pet_Kind07", "Pet_AfterAssault", "Pet_Kind00"};
  plan.CastByHand = true;
  return plan;
}

bool IsPetSkillAction(std::uint8_t action) {
  const int a = action, first = static_cast<int>(Model::ReplayActionType::PetSkill1);
  return a >= first && a < first + 4;
}

std::size_t RecordedStepCount(BattleWorld& b) {
  const auto& record = b.Board().Record();
  return record ? record->Steps.size() : 0;
}

// Once the player may move, taps my card at `index`; the tap opens the
// skill tips window, whose use button is tapped when it is usable and its
// close button otherwise. True when the use recorded a step.
bool TapMyCardThenItsUseButton(BattleWorld& b, std::int32_t index) {
  if (!b.WaitForMove()) return false;
  const Engine::Vector2 card = b.CardPoint(index);
  if (card.x < 0) return false;
  b.Tap(card);
  SkillTipsComponent* tips = b.Tips();
  if (!tips || !tips->IsPoppedUp()) return false;
  const Engine::Button* use = tips->CastButton.Get();
  if (!use || !use->GetSceneObject().ActiveInHierarchy() || !use->Interactable()) {
    b.Tap(b.CloseButtonPoint());
    return false;
  }
  const std::size_t before = RecordedStepCount(b);
  b.Tap(b.UseButtonPoint());
  return RecordedStepCount(b) > before;
}

// Rounds of three pierces over the lower rows and a tap in the action
// area, with my cards tried by hand after each round when `byHand`, until
// the game is decided or the rounds run out.
void PierceInThreesAndFire(BattleWorld& b, int rounds, bool byHand) {
  for (int round = 0; round < rounds && b.Board().GameResult() == GameResults::None; ++round) {
    for (int k = 0; k < 3; ++k)
      if (!b.TapCell((round * 3 + k) % 8, 7 - (round + k) % 3)) return;
    if (!b.TapActionArea()) return;
    if (byHand)
      for (std::int32_t i = 0; i < 3; ++i) TapMyCardThenItsUseButton(b, i);
  }
}

// A card of a hand and what the last frame showed of it; held weakly, so
// the watch keeps no card alive.
struct SeenCardEnergy {
  std::weak_ptr<DudodPet> Pet;
  std::int32_t Increasing = 0;
  std::int32_t Energy = 0;
};

// True when an energy flight to a card of `hand` landed since the last
// frame: fewer flights on their way and the card's energy up or full.
bool EnergyFlightLanded(const std::shared_ptr<DudodPetList>& hand, std::vector<SeenCardEnergy>& seen) {
  bool landed = false;
  std::vector<SeenCardEnergy> now;
  if (hand)
    for (const auto& pet : hand->InBoardPets()) {
      if (!pet) continue;
      for (const SeenCardEnergy& before : seen)
        if (before.Pet.lock() == pet && pet->EnergyIncreasing < before.Increasing &&
            (pet->Energy() > before.Energy || pet->IsEnergyMax()))
          landed = true;
      now.push_back({pet, pet->EnergyIncreasing, pet->Energy()});
    }
  seen = std::move(now);
  return landed;
}

// Energy flights landed on a card of each hand, and my cards were cast
// through the tips window only: every `PetSkill` step so far was recorded
// while the window was open, right after the tap that opened it.
ScriptedGameWatch FlightsLandOnBothHandsAndCastsGoThroughTheWindow() {
  return [mine = std::vector<SeenCardEnergy>(), theirs = std::vector<SeenCardEnergy>(), mineLanded = false,
          theirsLanded = false, open = false, openedAt = std::vector<std::size_t>()](BattleWorld& b) mutable {
    SkillTipsComponent* tips = b.Tips();
    if (!tips) return false;
    mineLanded = EnergyFlightLanded(b.View().MyPetListMain(), mine) || mineLanded;
    theirsLanded = EnergyFlightLanded(b.View().DefenderPetListMain(), theirs) || theirsLanded;
    const bool nowOpen = tips->IsPoppedUp();
    if (nowOpen && !open) openedAt.push_back(RecordedStepCount(b));
    open = nowOpen;
    std::size_t casts = 0;
    if (const auto& record = b.Board().Record())
      for (std::size_t k = 0; k < record->Steps.size(); ++k) {
        if (!record->Steps[k] || !IsPetSkillAction(record->Steps[k]->Action)) continue;
        if (std::find(openedAt.begin(), openedAt.end(), k) == openedAt.end()) return false;
        ++casts;
      }
    return mineLanded && theirsLanded && casts > 0;
  };
}

// A row's buffs as the last frame left them, with their Hp then. Held a
// frame longer than the row holds them, so a buff that left can be read.
struct SeenBuffHp {
  std::shared_ptr<DudodBuff> Buff;
  std::int32_t Hp = 0;
};

std::vector<SeenBuffHp> ReadBuffRow(const std::shared_ptr<DudodBuffList>& row) {
  std::vector<SeenBuffHp> now;
  if (row)
    for (const auto& entry : row->Buffs())
      if (auto buff = std::dynamic_pointer_cast<DudodBuff>(entry)) now.push_back({buff, buff->Hp()});
  return now;
}

// Whether a buff of `now` had more Hp in `before`.
bool ABuffLostHp(const std::vector<SeenBuffHp>& before, const std::vector<SeenBuffHp>& now) {
  for (const SeenBuffHp& was : before)
    for (const SeenBuffHp& is : now)
      if (is.Buff == was.Buff && is.Hp < was.Hp) return true;
  return false;
}

// A buff of the defender's row lost Hp while staying in the row, and a
// shield stood in a row.
ScriptedGameWatch ADefendersBuffLosesHpAndAShieldStands() {
  return [row = std::vector<SeenBuffHp>(), lost = false, shield = false](BattleWorld& b) mutable {
    std::vector<SeenBuffHp> now = ReadBuffRow(b.View().DefenderBuffListMain());
    lost = lost || ABuffLostHp(row, now);
    row = std::move(now);
    for (const auto& list : {b.View().MyBuffListMain(), b.View().DefenderBuffListMain()})
      if (list)
        for (const auto& entry : list->Buffs())
          if (const auto buff = std::dynamic_pointer_cast<DudodBuff>(entry); buff && buff->IsShield()) shield = true;
    return lost && shield;
  };
}

// The defender's weapon struck a buff of my row (its thrust at the buffs'
// place as one of them lost Hp or left the row), and later my steps (its
// thrust at the steps' place as the damage to them went up).
ScriptedGameWatch TheDefendersWeaponStrikesABuffThenMySteps() {
  return [row = std::vector<SeenBuffHp>(), damaged = std::int32_t{0}, buffs = false,
          steps = false](BattleWorld& b) mutable {
    StickDefendComponent* stick = b.View().StickDefend();
    if (!stick) return false;
    std::vector<SeenBuffHp> now = ReadBuffRow(b.View().MyBuffListMain());
    bool hit = ABuffLostHp(row, now);
    for (const SeenBuffHp& was : row) {
      const bool stays = std::any_of(now.begin(), now.end(), [&was](const SeenBuffHp& is) { return is.Buff == was.Buff; });
      if (!stays && was.Buff->Hp() < 1) hit = true;
    }
    row = std::move(now);
    const std::int32_t stepDamage = std::exchange(damaged, b.Board().StatsLevel.StepDamaged);
    const Engine::Vector3 at = stick->GetTransform().LocalPosition();
    const auto thrustAt = [&](float x) { return std::abs(at.x - x) < 1e-4f && std::abs(at.y - stick->TargetY) < 1e-4f; };
    if (thrustAt(stick->TargetXBuff) && hit) buffs = true;
    if (buffs && thrustAt(stick->TargetXStep) && b.Board().StatsLevel.StepDamaged > stepDamage) steps = true;
    return buffs && steps;
  };
}

const ScriptedGame kGames[] = {
    {"PopPieceLevelWonByPiercesAndPops", ThreeApples,
     [](BattleWorld& b) {
       for (int u = 2; u <= 4; ++u) ASSERT_TRUE(b.TapCell(u, 7));
       const bool done = b.WaitForEnd();
       std::string log;
       for (auto& l : b.SoundsAndEvents()) log += l + " ";
       ASSERT_TRUE(done) << BattleBoardText(b.Board()) << "\n" << log;
     },
     [](BattleWorld& b) {
       EXPECT_EQ(b.Board().GameResult(), GameResults::Win);
       EXPECT_TRUE(Has(b.Screens(), "WinVo"));
       EXPECT_EQ(b.RecordedSteps().substr(0, 21), "0(2,7) 0(3,7) 0(4,7) ");
       EXPECT_EQ(b.Board().LevelGoal->RestTargetCount(), 0);
       // Each apple's flight lands on its counter ("Game_PieceScoring"), and
       // the last landing wins: the level-clear bonus comes after all three.
       const std::vector<std::string> log = b.SoundsAndEvents();
       std::vector<std::size_t> landings;
       for (std::size_t i = 0; i < log.size(); ++i)
         if (log[i] == "PlaySound(Game_PieceScoring)") landings.push_back(i);
       ASSERT_EQ(landings.size(), 3u);
       const auto bonus = std::find(log.begin(), log.end(), "PlaySound(Voice_BonusTime)");
       ASSERT_NE(bonus, log.end());
       EXPECT_GT(static_cast<std::size_t>(bonus - log.begin()), landings.back());
       // The win came in the first step: each of the ten steps left gave its bonus.
       EXPECT_EQ(b.Board().StepRest, 10);
       EXPECT_EQ(b.Board().StepBonus, 10);
     },
     "Voice_GameStart Game_Pop1 Game_Pop2 Game_Pop3 Game_Pop4 Game_Pop5 Game_Pop6 Game_Pop7 Game_Pierce "
     "Game_Pierce Game_Pierce Game_Pop8 Game_PieceScoring Game_PieceScoring Game_PieceScoring "
     "Voice_BonusTime Game_Act_Bonus Game_Pop9 Game_PieceFly Game_PieceFly Game_PieceFly Game_PieceFly "
     "Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace "
     "Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace "
     "Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_Pop10 Game_Pop11 "
     "Game_Pop12 Game_Pop13"},
    {"ADebugSetupEndsInTheLevelTestersOkDialogAndItsAnswer",
     [] {
       BattlePlan plan = ThreeApples();
       plan.Debugging = true;
       plan.OkAnswers = {OkAnswer::AfterFrames(30)};
       return plan;
     },
     [](BattleWorld& b) {
       for (int u = 2; u <= 4; ++u) ASSERT_TRUE(b.TapCell(u, 7));
       ASSERT_TRUE(b.WaitForEnd()) << BattleBoardText(b.Board());
     },
     [](BattleWorld& b) {
       EXPECT_EQ(b.Board().GameResult(), GameResults::Win);
       EXPECT_EQ(b.Screens(), (std::vector<std::string>{"OkDialogVo(关卡测试结束)"})) << "instead of the win window";
       EXPECT_EQ(b.Gui().Answered(), (std::vector<std::string>{"OkDialogVo(关卡测试结束)"}));
       EXPECT_EQ(b.Gui().Manager().GetWindowCount(Functions::WindowLayers::Dialog), 0) << "closed by its answer";
       EXPECT_TRUE(b.Gui().Doors().empty()) << "its OK does nothing more";
       EXPECT_EQ(b.World().ActiveSceneName(), "Vavovi");
     },
     "Voice_GameStart Game_Pop1 Game_Pop2 Game_Pop3 Game_Pop4 Game_Pop5 Game_Pop6 Game_Pop7 Game_Pierce "
     "Game_Pierce Game_Pierce Game_Pop8 Game_PieceScoring Game_PieceScoring Game_PieceScoring "
     "Voice_BonusTime Game_Act_Bonus Game_Pop9 Game_PieceFly Game_PieceFly Game_PieceFly Game_PieceFly "
     "Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace "
     "Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace "
     "Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_Pop10 Game_Pop11 "
     "Game_Pop12 Game_Pop13"},
    {"ALevelWhoseGoalAScriptChangesToABossGoal",
     [] {
       BattlePlan plan = ThreeApples();
       auto boss = std::make_shared<Infos::LevelWinCondition_DefeatBoss>();
       boss->Pieces = {"Apple"};
       boss->Count = 3;
       plan.ChangedGoal = boss;
       return plan;
     },
     [](BattleWorld& b) {
       ASSERT_NE(dynamic_cast<LevelGoalBossComponent*>(b.Board().LevelGoal.get()), nullptr);
       for (int u = 2; u <= 4; ++u) ASSERT_TRUE(b.TapCell(u, 7));
       ASSERT_TRUE(b.WaitForEnd());
     },
     [](BattleWorld& b) {
       EXPECT_EQ(b.Board().GameResult(), GameResults::Win);
       EXPECT_TRUE(Has(b.Screens(), "WinVo"));
       EXPECT_EQ(b.Board().LevelGoal->RestTargetCount(), 0);
       EXPECT_TRUE(Has(b.SoundsAndEvents(), "Event(Vavovi.Functions.TowerCollected)"));
     },
     "Voice_GameStart Game_Pop1 Game_Pop2 Game_Pop3 Game_Pop4 Game_Pop5 Game_Pop6 Game_Pop7 Game_Pierce "
     "Game_Pierce Game_Pierce Game_Pop8 Game_PieceScoring Game_PieceScoring Game_PieceScoring "
     "Voice_BonusTime Game_Act_Bonus Game_Pop9 Game_PieceFly Game_PieceFly Game_PieceFly Game_PieceFly "
     "Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace "
     "Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace "
     "Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_Pop10 Game_PieceScoring "
     "Game_Pop11 Game_PieceScoring Game_Pop12 Game_Pop13 Game_PieceScoring"},
    {"AnUndoThroughTheHeadUpDisplaysButton", ThreeApples,
     [](BattleWorld& b) {
       ASSERT_TRUE(b.TapCell(2, 7));
       ASSERT_TRUE(b.WaitForMove());
       ASSERT_EQ(b.Stick().StickMain()->PieceCount(), 1);
       b.Frames(20);  // the button slides in
       b.Tap(b.WidgetPoint("HudCanvas/UndoButton"));
       ASSERT_TRUE(b.WaitForMove());
       b.Frames(30);
       ASSERT_EQ(b.Stick().StickMain()->PieceCount(), 0);
       ASSERT_NE(b.Board().LayerMain().GetPiece(2, 7), nullptr);
       ASSERT_EQ(b.Board().LayerMain().GetPiece(2, 7)->TypeId(), "Apple") << "back in its cell";
       ASSERT_EQ(b.RecordedSteps(), "0(2,7) 19(0,0) ") << "the pierce, then the undo";
       ASSERT_EQ(b.Board().GameResult(), GameResults::None);
       // The apple taken back counts for the win like the others.
       for (int u = 2; u <= 4; ++u) ASSERT_TRUE(b.TapCell(u, 7));
       ASSERT_TRUE(b.WaitForEnd()) << BattleBoardText(b.Board());
     },
     [](BattleWorld& b) {
       EXPECT_EQ(b.RecordedSteps().substr(0, 36), "0(2,7) 19(0,0) 0(2,7) 0(3,7) 0(4,7) ");
       EXPECT_EQ(b.Board().GameResult(), GameResults::Win);
       EXPECT_TRUE(Has(b.Screens(), "WinVo"));
     },
     "Voice_GameStart Game_Pop1 Game_Pop2 Game_Pop3 Game_Pop4 Game_Pop5 Game_Pop6 Game_Pop7 Game_Pierce "
     "Game_Pierce Game_Pierce Game_Pierce Game_Pop8 Game_PieceScoring Game_PieceScoring Game_PieceScoring "
     "Voice_BonusTime Game_Act_Bonus Game_Pop9 Game_PieceFly Game_PieceFly Game_PieceFly Game_PieceFly "
     "Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace "
     "Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace "
     "Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_Pop10 Game_Pop11 "
     "Game_Pop12 Game_Pop13"},
    {"AClearedLevelSpedUpByActionAreaTaps", ThreeApples,
     [](BattleWorld& b) {
       for (int u = 2; u <= 4; ++u) ASSERT_TRUE(b.TapCell(u, 7));
       ASSERT_TRUE(b.WaitForResult());
       ASSERT_EQ(b.Board().GameResult(), GameResults::LevelClear);
       const auto tree = Vessa::Rez::RezTree::Global();
       std::vector<float> scales;
       for (int i = 0; i < 3; ++i) {
         b.Tap(b.ActionAreaPoint());
         scales.push_back(tree->GetData<float>(BoardComponent::TimeScalePath));
       }
       EXPECT_EQ(scales, (std::vector<float>{2, 4, 4}));
       EXPECT_EQ(b.World().GetTime().TimeScale(), 4.0f) << "the engine follows the tree";
     },
     [](BattleWorld& b) {
       ASSERT_TRUE(b.WaitForEnd());
       EXPECT_TRUE(Has(b.Screens(), "WinVo"));
     },
     "Voice_GameStart Game_Pop1 Game_Pop2 Game_Pop3 Game_Pop4 Game_Pop5 Game_Pop6 Game_Pop7 Game_Pierce "
     "Game_Pierce Game_Pierce Game_Pop8 Game_PieceScoring Game_PieceScoring Game_PieceScoring "
     "Voice_BonusTime Game_Act_Bonus Game_Pop9 Game_PieceFly Game_PieceFly Game_PieceFly Game_PieceFly "
     "Game_PieceFly Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceReplace "
     "Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_Pop10 Game_Pop11 "
     "Game_Pop12 Game_Pop13"},
    {"ALossOnStepsWithTheRespawnDeclined",
     [] {
       BattlePlan plan = ThreeApples();
       plan.Steps = 2;
       plan.AdRespawn = true;
       return plan;
     },
     [](BattleWorld& b) {
       // Each step takes one piece and ends by the action area's tap, so
       // each leaves an emptied cell for the refill.
       for (int step = 0; step < 2; ++step) {
         ASSERT_TRUE(b.TapCell(6, 7)) << BattleBoardText(b.Board());
         ASSERT_TRUE(b.WaitForMove()) << BattleBoardText(b.Board());
         b.Tap(b.ActionAreaPoint());
       }
       ASSERT_TRUE(b.WaitForEnd()) << BattleBoardText(b.Board());
     },
     [](BattleWorld& b) {
       EXPECT_EQ(b.Board().GameResult(), GameResults::Lose);
       EXPECT_EQ(b.RespawnOffers(), 1);
       EXPECT_TRUE(Has(b.Screens(), "LoseVo"));
       EXPECT_FALSE(Has(b.Screens(), "WinVo"));
       EXPECT_EQ(b.Board().StepRest, 0);
     },
     "Voice_GameStart Game_Pop1 Game_Pop2 Game_Pop3 Game_Pop4 Game_Pop5 Game_Pop6 Game_Pop7 "
     "Game_Pierce Game_Pop8 Game_Pop9 Game_Pop10 Game_EnergyBall Game_Pierce Game_Act_Lose"},
    {"ATowerLevelCountedByStackLevel",
     [] {
       BattlePlan plan;
       plan.WinCondition = std::make_shared<Infos::LevelWinCondition_Battle>();
       plan.Pieces = {{3, 7, "Move_Tower2"}};
       plan.StickTouch = true;
       return plan;
     },
     [](BattleWorld& b) {
       // Placed after the goal counted the level's pieces.
       ASSERT_EQ(b.Board().RestTargetCount(), 2) << "a tower of the second stack level counts 2";
       ASSERT_TRUE(b.TapCell(3, 7));
       ASSERT_TRUE(b.WaitForMove()) << BattleBoardText(b.Board());
       ASSERT_NE(b.Board().LayerMain().GetPiece(3, 7), nullptr);
       ASSERT_EQ(b.Board().LayerMain().GetPiece(3, 7)->TypeId(), "Move_Tower1") << BattleBoardText(b.Board());
       ASSERT_EQ(b.Board().RestTargetCount(), 1) << "the next level stands";
       ASSERT_TRUE(b.TapCell(3, 7));
       ASSERT_TRUE(b.WaitForEnd()) << BattleBoardText(b.Board());
     },
     [](BattleWorld& b) {
       EXPECT_EQ(b.Board().GameResult(), GameResults::Win);
       EXPECT_TRUE(Has(b.Screens(), "WinVo"));
       EXPECT_EQ(b.Board().RestTargetCount(), 0);
       EXPECT_TRUE(Has(b.SoundsAndEvents(), "Event(Vavovi.Functions.TowerCollected)"));
     },
     "Voice_GameStart Game_Pop1 Game_Pop2 Game_Pop3 Game_Pop4 Game_Pop5 Game_Pop6 Game_Pop7 "
     "Game_GarbageTouch Game_PieceScoring Game_EnergyBall Game_GarbageTouch Game_Pop1 Game_PieceScoring "
     "Voice_BonusTime Game_Act_Bonus Game_PieceFly Game_PieceFly Game_PieceFly Game_PieceFly Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_Pop2"},
    {"TheTowerSampleLevelWonByTheSticksHits",
     [] {
       // The level's own layout: three towers of one, two and three stack
       // levels, counted 6; the player's profession hits with the stick.
       BattlePlan plan;
       plan.LevelKey = "BoardTowers";
       plan.OwnLayout = true;
       plan.Steps = 60;
       plan.StickTouch = true;
       return plan;
     },
     [](BattleWorld& b) {
       ASSERT_TRUE(b.WaitForMove());
       ASSERT_EQ(b.Board().RestTargetCount(), 6) << BattleBoardText(b.Board());
       // Each tap takes what stands below a tower or hits the tower, and a
       // hit ends the step; the towers fall with the pieces below them, so
       // they are looked for before every tap. They fall before the steps
       // run out.
       while (b.Board().GameResult() == GameResults::None && b.Board().RestTargetCount() > 0) {
         ASSERT_GT(b.Board().StepRest, 0) << BattleBoardText(b.Board());
         std::optional<std::pair<std::int32_t, std::int32_t>> tower;
         for (std::int32_t v = 0; v < 8 && !tower; ++v)
           for (std::int32_t u = 0; u < 8 && !tower; ++u)
             if (const DudodPiece* p = b.Board().LayerMain().GetPiece(u, v); p && p->Info().IsBattleTower)
               tower = std::pair(u, v);
         ASSERT_TRUE(tower) << BattleBoardText(b.Board());
         ASSERT_TRUE(b.TapCell(tower->first, tower->second)) << BattleBoardText(b.Board());
         ASSERT_TRUE(b.WaitForMove() || b.Board().GameResult() != GameResults::None) << BattleBoardText(b.Board());
       }
       ASSERT_TRUE(b.WaitForEnd()) << BattleBoardText(b.Board());
     },
     [](BattleWorld& b) {
       EXPECT_EQ(b.Board().GameResult(), GameResults::Win);
       EXPECT_TRUE(Has(b.Screens(), "WinVo"));
       EXPECT_EQ(b.Board().RestTargetCount(), 0);
       EXPECT_TRUE(Has(b.SoundsAndEvents(), "Event(Vavovi.Functions.TowerCollected)"));
     },
     "Voice_GameStart Game_Pop1 Game_Pop2 Game_Pop3 Game_Pop4 Game_Pop5 Game_Pop6 Game_Pop7 Game_Pierce "
     "Game_Pierce Game_Pierce Game_Pierce Game_Pierce Game_GarbageTouch Game_GarbageTouch Game_Pop8 "
     "Game_Pop9 Game_Pop10 Game_Pop11 Game_EnergyBall Game_Pierce Game_Pierce Game_Pop1 Game_Pop2 "
     "Game_GarbageTouch Game_EnergyBall Game_Pierce Game_Pierce Game_Pierce Game_GarbageTouch "
     "Game_GarbageTouch Game_Pop1 Game_Pop2 Game_EnergyBall Game_Pierce Game_Pop1 Game_GarbageTouch "
     "Game_EnergyBall Game_Pierce Game_GarbageTouch Game_GarbageTouch Game_PieceScoring Game_EnergyBall "
     "Game_GarbageTouch Game_GarbageTouch Game_EnergyBall Game_GarbageTouch Game_GarbageTouch "
     "Game_PieceScoring Game_EnergyBall Game_GarbageTouch Game_GarbageTouch Game_EnergyBall "
     "Game_GarbageTouch Game_GarbageTouch Game_PieceScoring Game_EnergyBall Game_GarbageTouch "
     "Game_GarbageTouch Game_PieceScoring Game_EnergyBall Game_GarbageTouch Game_GarbageTouch "
     "Game_PieceScoring Game_GarbageTouch Game_GarbageTouch Voice_BonusTime Game_Act_Bonus "
     "Game_PieceScoring Game_PieceFly Game_PieceFly Game_PieceFly Game_PieceFly Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceReplace Game_PieceReplace "
     "Game_PieceReplace Game_PieceReplace Game_Pop1 Game_Pop2 Game_Pop3 Game_Pop4 Game_Pop5 Game_Pop6 "
     "Game_Pop7 Game_Pop8 Game_Pop9 Game_Pop10 Game_Pop11 Game_Pop12 Game_Pop13 Game_Pop14 Game_Pop15 "
     "Game_Pop16 Game_Pop17 Game_Pop18 Game_Pop19 Game_Pop20 Game_Pop8 Game_Pop8 Game_Pop8 Game_Pop8 "
     "Game_Pop8 Game_Pop8 Game_Pop8 Game_Pop8 Game_Pop8 Game_Pop8 Game_Pop8 Game_Pop8 Game_Pop8 Game_Pop8 "
     "Game_Pop8 Game_Pop8 Game_Pop8 Game_Pop8 Game_Pop8 Game_Pop8 Game_Pop8 Game_Pop8 Game_Pop8 Game_Pop8"},
    {"AnAreaDragAndAClickInteractionPiece",
     [] {
       BattlePlan plan = ThreeApples();
       // The apples apart, so the board's own match after the drag leaves
       // them for the stick.
       plan.Pieces = {{0, 7, "Apple"}, {1, 7, "Bean"}, {2, 7, "Apple"}, {3, 7, "Cherry"}, {4, 7, "Apple"}};
       plan.AreaPieces = {{2, 5, "SpecialDragArea"}, {3, 5, "SpecialDragArea"}, {4, 5, "SpecialDragArea"}};
       for (auto [u, key] : {std::pair{2, "Move_A"}, {3, "Move_B"}, {4, "Move_C"}}) plan.Pieces.push_back({u, 5, key});
       plan.Pieces.push_back({6, 7, "Move_Bubble"});
       return plan;
     },
     [](BattleWorld& b) {
       ASSERT_TRUE(b.DragCells({b.CellPoint(2, 5), b.CellPoint(3, 5), b.CellPoint(4, 5)}));
       ASSERT_TRUE(b.WaitForMove()) << BattleBoardText(b.Board());
       ASSERT_TRUE(b.TapCell(6, 7));
       ASSERT_TRUE(b.WaitForMove()) << BattleBoardText(b.Board());
       ASSERT_EQ(b.Board().GameResult(), GameResults::None);
       // Then the level's apples.
       for (int u = 0; u <= 4; u += 2) ASSERT_TRUE(b.TapCell(u, 7)) << BattleBoardText(b.Board());
       ASSERT_TRUE(b.WaitForEnd()) << BattleBoardText(b.Board());
     },
     [](BattleWorld& b) {
       const std::string steps = b.RecordedSteps();
       EXPECT_EQ(steps.substr(0, 8), "3(2,5) 4") << steps;
       EXPECT_NE(steps.find(" 5(0,0) "), std::string::npos) << "the lift ends the drag: " << steps;
       EXPECT_NE(steps.find("2(6,7)"), std::string::npos) << "the bubble's click: " << steps;
       EXPECT_NE(steps.find("2(6,7) 0(0,7) 0(2,7) 0(4,7) "), std::string::npos) << steps;
       EXPECT_EQ(b.Board().GameResult(), GameResults::Win);
       EXPECT_TRUE(Has(b.Screens(), "WinVo"));
     },
     "Voice_GameStart Game_Pop1 Game_Pop2 Game_Pop3 Game_Pop4 Game_Pop5 Game_Pop6 Game_Pop7 "
     "Game_EnergyBall Game_Pop1 Game_EnergyBall Game_Pierce Game_Pierce Game_Pierce Game_Pop1 "
     "Game_PieceScoring Game_PieceScoring Game_PieceScoring Voice_BonusTime Game_Act_Bonus Game_Pop2 "
     "Game_Pop3 Game_Pop4 Game_Pop5 Game_PieceFly Game_PieceFly Game_PieceFly Game_PieceFly Game_PieceFly "
     "Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly Game_PieceReplace Game_PieceFly "
     "Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_PieceReplace Game_Pop6"},
    {"AStickOverflow",
     [] {
       BattlePlan plan = ThreeApples();
       plan.Pieces = {{0, 7, "Apple"}, {1, 7, "Bean"}, {2, 7, "Cherry"},          {3, 7, "Date"},
                      {4, 7, "Egg"},   {5, 7, "Fig"},  {6, 7, "SampleEggOpened"}, {7, 7, "Apple"}};
       // Two steps: the overflow's, and one more that ends the game.
       plan.Steps = 2;
       return plan;
     },
     [](BattleWorld& b) {
       // Seven different pieces fill the seven places; the step ends and
       // the four taken first drop off.
       for (int u = 0; u < 7; ++u) ASSERT_TRUE(b.TapCell(u, 7)) << BattleBoardText(b.Board());
       ASSERT_TRUE(b.WaitForMove()) << BattleBoardText(b.Board());
       ASSERT_EQ(b.Stick().StickMain()->PieceCount(), 3) << BattleBoardText(b.Board());
       ASSERT_TRUE(b.TapCell(7, 7));
       ASSERT_TRUE(b.WaitForMove()) << BattleBoardText(b.Board());
       const auto& stick = *b.Stick().StickMain();
       ASSERT_EQ(stick.PieceCount(), 4) << "the eighth piece on what was left";
       EXPECT_EQ(stick.GetPieceTypeIdAt(0), std::optional<std::string>("Apple"));
       EXPECT_EQ(stick.GetPieceTypeIdAt(3), std::optional<std::string>("Egg"));
       ASSERT_EQ(b.Board().StepRest, 1);
       // The last step ends by the action area's tap, and the game with it.
       b.Tap(b.ActionAreaPoint());
       ASSERT_TRUE(b.WaitForEnd()) << BattleBoardText(b.Board());
     },
     [](BattleWorld& b) {
       const std::string steps = b.RecordedSteps();
       EXPECT_NE(steps.find("24(0,0) 11(0,0) "), std::string::npos) << "the full stick ends the step, then overflows: " << steps;
       EXPECT_EQ(b.Board().StepRest, 0);
       EXPECT_EQ(b.Board().GameResult(), GameResults::Lose);
       EXPECT_TRUE(Has(b.Screens(), "LoseVo"));
     },
     "Voice_GameStart Game_Pop1 Game_Pop2 Game_Pop3 Game_Pop4 Game_Pop5 Game_Pop6 Game_Pop7 "
     "Game_Pierce Game_Pierce Game_Pierce Game_Pierce Game_Pierce Game_Pierce Game_Pierce "
     "Game_GarbageTouch Game_EnergyBall Game_Pierce Game_Act_Lose"},
    {"MyCardsCastByHandThroughTheTipsWindow", SampleHandsCastByHand,
     [](BattleWorld& b) {
       // My cards are tried before the first pierce too.
       int casts = 0;
       for (std::int32_t i = 0; i < 3; ++i) casts += TapMyCardThenItsUseButton(b, i) ? 1 : 0;
       ASSERT_GT(casts, 0) << "a card full at the start, cast through its window";
       ASSERT_FALSE(b.Tips()->IsPoppedUp()) << "the use or the close button closed the window";
       PierceInThreesAndFire(b, 12, true);
       ASSERT_TRUE(b.WaitForEnd()) << BattleBoardText(b.Board());
     },
     [](BattleWorld& b) {
       EXPECT_GT(b.Board().StatsLevel.MySkillCasted, 0);
       EXPECT_GT(b.Board().StatsLevel.FoodEnergyAdded, 0);
       EXPECT_EQ(b.Board().GameResult(), GameResults::Lose) << "on steps";
       EXPECT_EQ(b.Board().StepRest, 0);
       const std::string steps = b.RecordedSteps();
       const bool cast = std::any_of(b.Board().Record()->Steps.begin(), b.Board().Record()->Steps.end(),
                                     [](const auto& step) { return step && IsPetSkillAction(step->Action); });
       EXPECT_TRUE(cast) << steps;
     },
     "Voice_GameStart Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_EnergyBall "
     "Game_EnergyBall Game_SkillReady_Oppo Game_SkillReady_Me Game_SkillReady_Me Game_SkillReady_Me Game_Pop1 "
     "Game_Pop2 Game_Pop3 Game_Pop4 Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_Pop4 Game_Pop4 Game_Pop4 "
     "Game_BuffPlace Game_SkillEnergy Game_SkillEnergy Game_SkillReady_Me Game_SkillReady_Oppo Game_SkillCast_Me "
     "Game_EnergyBall Game_BuffPlace Game_BuffPlace Game_Pierce Game_Pierce Game_Pierce Game_Pierce Game_Pierce "
     "Game_Pierce Game_Pop5 Game_EnergyBall Game_SkillReady_Oppo Game_SkillCast_Me Game_EnergyBall Game_EnergyBall "
     "Game_EnergyBall Game_Garbage Game_Garbage Game_Garbage Game_Card Game_Card Game_EnergyBall Game_Pierce "
     "Game_Pop1 Game_GarbageTouch Game_SkillReady_Oppo Game_SkillEnergy Game_SkillEnergy Game_EnergyBall "
     "Game_EnergyBall Game_SkillReady_Oppo Game_SkillReady_Oppo Game_SkillCast_Me Game_EnergyBall Game_Garbage "
     "Game_Garbage Game_Garbage Game_Attack_Mid Game_Card Game_EnergyBall Game_EnergyBall Game_SkillReady_Me "
     "Game_SkillReady_Me Game_Pierce Game_Pierce Game_Pierce Game_Pierce Game_Pop1 Game_Pop2 Game_GarbageTouch "
     "Game_SkillReady_Oppo Game_SkillReady_Oppo Game_SkillEnergy Game_EnergyBall Game_EnergyBall "
     "Game_SkillReady_Oppo Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_BuffPlace Game_BuffPlace "
     "Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_BuffPlace Game_Attack_Mid Game_Attack_Mid "
     "Game_Attack_Mid Game_Card Game_EnergyBall Game_EnergyBall Game_SkillReady_Me Game_SkillCast_Me Game_EnergyBall "
     "Game_EnergyBall Game_PieceReplace Game_PieceReplace Game_SkillCast_Me Game_EnergyBall Game_EnergyBall "
     "Game_Pop1 Game_Pop1 Game_Pop1 Game_PieceReplace Game_SkillEnergy Game_SkillEnergy Game_Pierce Game_Pierce "
     "Game_Pierce Game_Pierce Game_Attack_Mid Game_Attack_Mid Game_GarbageTouch Game_SkillEnergy "
     "Game_SkillReady_Oppo Game_SkillEnergy Game_BuffDestroy Game_EnergyBall Game_SkillCast_Me Game_Garbage "
     "Game_Garbage Game_Garbage Game_Attack_Mid Game_Attack_Mid Game_Attack_Mid Game_Card Game_Card Game_EnergyBall "
     "Game_SkillReady_Me Game_Pierce Game_Attack_Mid Game_Attack_Mid Game_BuffDestroy Game_EnergyBall "
     "Game_EnergyBall Game_EnergyBall Game_SkillReady_Oppo Game_SkillReady_Oppo Game_SkillReady_Oppo "
     "Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_Garbage Game_Garbage Game_Garbage "
     "Game_Attack_Mid Game_Card Game_HurryUp Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_SkillReady_Me "
     "Game_SkillReady_Me Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_BuffPlace "
     "Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_PieceReplace Game_PieceReplace Game_PieceReplace "
     "Game_Pierce Game_Pierce Game_Pierce Game_Attack_Mid Game_Attack_Mid Game_BuffDestroy Game_Act_Lose",
     FlightsLandOnBothHandsAndCastsGoThroughTheWindow,
     "energy flights landing on both hands and every cast of mine through the tips window"},
    {"BuffsLoseHpAndAShieldStands",
     [] {
       BattlePlan plan;
       plan.Steps = 8;
       plan.GameSeed = 13;
       plan.MyPets = {"Pet_AfterShield", "Pet_Kind01", "Pet_Potion", "Pet_Kind00"};
       plan.DefenderPets = {"Pet_Kind02", "Pet_Kind07", "Pet_Kind00"};
       return plan;
     },
     [](BattleWorld& b) {
       PierceInThreesAndFire(b, 16, false);
       ASSERT_TRUE(b.WaitForEnd()) << BattleBoardText(b.Board());
     },
     [](BattleWorld& b) {
       EXPECT_GT(b.Board().StatsLevel.MySkillCasted, 0) << "the board casts my ready cards by itself";
       EXPECT_EQ(b.Board().GameResult(), GameResults::Lose) << "on steps";
       EXPECT_EQ(b.Board().StepRest, 0);
     },
     "Voice_GameStart Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_EnergyBall "
     "Game_EnergyBall Game_SkillReady_Me Game_SkillReady_Me Game_Pop1 Game_Pop2 Game_Pop3 Game_Pop4 Game_Pop5 "
     "Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_BuffPlace Game_BuffPlace Game_Pierce "
     "Game_Pierce Game_Pierce Game_Pierce Game_Pierce Game_Pierce Game_Pop6 Game_Pop7 Game_EnergyBall "
     "Game_EnergyBall Game_SkillReady_Oppo Game_SkillReady_Oppo Game_SkillReady_Oppo Game_SkillCast_Me "
     "Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_Garbage Game_Garbage "
     "Game_Garbage Game_Card Game_Card Game_EnergyBall Game_EnergyBall Game_SkillReady_Me Game_SkillReady_Me "
     "Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_PieceReplace Game_PieceReplace Game_Pierce "
     "Game_GarbageTouch Game_SkillEnergy Game_SkillEnergy Game_SkillEnergy Game_EnergyBall Game_EnergyBall Game_Card "
     "Game_EnergyBall Game_EnergyBall Game_SkillReady_Me Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_Pop1 "
     "Game_Pop1 Game_Pop1 Game_BuffPlace Game_SkillReady_Oppo Game_SkillEnergy Game_SkillReady_Oppo Game_Pierce "
     "Game_Pierce Game_Pierce Game_EnergyBall Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_BuffPlace "
     "Game_Attack_Mid Game_Card Game_Card Game_EnergyBall Game_Pierce Game_Pop1 Game_Attack_Mid Game_Attack_Mid "
     "Game_GarbageTouch Game_SkillReady_Oppo Game_SkillEnergy Game_SkillEnergy Game_BuffDestroy Game_EnergyBall "
     "Game_EnergyBall Game_SkillReady_Oppo Game_SkillReady_Oppo Game_SkillCast_Me Game_EnergyBall Game_BuffPlace "
     "Game_BuffPlace Game_Attack_Mid Game_Attack_Mid Game_Card Game_EnergyBall Game_EnergyBall Game_SkillReady_Me "
     "Game_SkillReady_Me Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_BuffPlace Game_BuffPlace Game_Pierce "
     "Game_Pierce Game_Pierce Game_Attack_Mid Game_Attack_Mid Game_Attack_Mid Game_BuffDestroy Game_Attack_Mid "
     "Game_BuffDestroy Game_EnergyBall Game_EnergyBall Game_SkillReady_Oppo Game_SkillReady_Oppo "
     "Game_SkillReady_Oppo Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_Garbage "
     "Game_Garbage Game_Garbage Game_Card Game_Card Game_EnergyBall Game_EnergyBall Game_SkillReady_Me "
     "Game_SkillReady_Me Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_PieceReplace Game_PieceReplace "
     "Game_PieceReplace Game_PieceReplace Game_Pierce Game_GarbageTouch Game_SkillEnergy Game_SkillEnergy "
     "Game_SkillEnergy Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_SkillReady_Oppo Game_SkillReady_Oppo "
     "Game_SkillReady_Oppo Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_BuffPlace Game_Attack_Mid "
     "Game_Card Game_Card Game_HurryUp Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_SkillReady_Me "
     "Game_SkillReady_Me Game_SkillReady_Me Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_EnergyBall "
     "Game_EnergyBall Game_BuffPlace Game_Pierce Game_Pierce Game_Pierce Game_Pierce Game_Attack_Mid Game_Attack_Mid "
     "Game_GarbageTouch Game_SkillReady_Oppo Game_SkillEnergy Game_SkillEnergy Game_BuffDestroy Game_EnergyBall "
     "Game_EnergyBall Game_EnergyBall Game_SkillReady_Oppo Game_SkillReady_Oppo Game_SkillCast_Me Game_EnergyBall "
     "Game_EnergyBall Game_BuffPlace Game_BuffPlace Game_SkillCast_Me Game_EnergyBall Game_EnergyBall "
     "Game_EnergyBall Game_Garbage Game_Garbage Game_Garbage Game_Attack_Mid Game_Attack_Mid Game_Card Game_Card "
     "Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_SkillReady_Me Game_SkillReady_Me Game_SkillReady_Me "
     "Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_Pop1 Game_Pop1 Game_Pop1 Game_PieceReplace "
     "Game_SkillEnergy Game_SkillEnergy Game_Pierce Game_Pierce Game_Pierce Game_Pierce Game_Pop1 Game_Pop2 "
     "Game_Attack_Mid Game_Attack_Mid Game_Attack_Mid Game_BuffDestroy Game_Attack_Mid Game_BuffDestroy "
     "Game_Act_Lose",
     ADefendersBuffLosesHpAndAShieldStands, "a buff of the defender's row losing Hp, and a shield"},
    {"TheDefendersWeaponStrikesABuffThenMySteps",
     [] {
       BattlePlan plan;
       plan.Steps = 12;
       plan.GameSeed = 14;
       plan.MyPets = {"Pet_Kind01", "Pet_Kind00"};
       plan.DefenderPets = {"Pet_Weapon", "Pet_Kind00", "Pet_Kind07"};
       return plan;
     },
     [](BattleWorld& b) {
       PierceInThreesAndFire(b, 24, false);
       ASSERT_TRUE(b.WaitForEnd()) << BattleBoardText(b.Board());
     },
     [](BattleWorld& b) {
       EXPECT_GT(b.Board().StatsLevel.OpponentSkillCasted, 0);
       EXPECT_GT(b.Board().StatsLevel.StepDamaged, 0) << "the weapon's strikes on my steps";
       EXPECT_EQ(b.Board().GameResult(), GameResults::Lose) << "on steps";
     },
     "Voice_GameStart Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_EnergyBall "
     "Game_EnergyBall Game_SkillReady_Me Game_Pop1 Game_Pop2 Game_Pop3 Game_Pop4 Game_Pop5 Game_SkillCast_Me "
     "Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_BuffPlace Game_BuffPlace Game_Pierce Game_Pierce "
     "Game_Pierce Game_Pierce Game_Pierce Game_Pierce Game_Pop6 Game_Pop7 Game_EnergyBall Game_EnergyBall "
     "Game_SkillReady_Oppo Game_SkillReady_Oppo Game_SkillReady_Oppo Game_SkillCast_Me Game_EnergyBall "
     "Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_BuffPlace Game_Attack_Mid Game_BuffDestroy Game_Card "
     "Game_Card Game_EnergyBall Game_EnergyBall Game_Pierce Game_GarbageTouch Game_SkillEnergy Game_SkillEnergy "
     "Game_SkillEnergy Game_EnergyBall Game_EnergyBall Game_SkillReady_Oppo Game_SkillReady_Oppo Game_SkillCast_Me "
     "Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_BuffPlace Game_BuffPlace Game_Attack_Mid Game_Attack_Mid "
     "Game_BuffDestroy Game_GarbageTouch Game_Card Game_EnergyBall Game_EnergyBall Game_SkillReady_Me "
     "Game_SkillReady_Me Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_EnergyBall "
     "Game_BuffPlace Game_Pierce Game_Pierce Game_Pierce Game_Pierce Game_Pop1 Game_Pop2 Game_Attack_Mid "
     "Game_GarbageTouch Game_SkillEnergy Game_SkillEnergy Game_SkillEnergy Game_EnergyBall Game_EnergyBall "
     "Game_SkillReady_Oppo Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_PieceReplace Game_Attack_Mid "
     "Game_Attack_Mid Game_BuffDestroy Game_GarbageTouch Game_Card Game_Card Game_EnergyBall Game_EnergyBall "
     "Game_Pierce Game_Pierce Game_Pierce Game_Pierce Game_Pop1 Game_Pop2 Game_Pop3 Game_Pop4 Game_Pop5 Game_Pop6 "
     "Game_Pop7 Game_Pop8 Game_Pop9 Game_GarbageTouch Game_SkillEnergy Game_SkillEnergy Game_SkillEnergy "
     "Game_EnergyBall Game_EnergyBall Game_SkillReady_Oppo Game_SkillReady_Oppo Game_SkillCast_Me Game_EnergyBall "
     "Game_EnergyBall Game_Garbage Game_Garbage Game_Garbage Game_GarbageTouch Game_Card Game_EnergyBall "
     "Game_EnergyBall Game_EnergyBall Game_SkillReady_Me Game_SkillReady_Me Game_SkillCast_Me Game_EnergyBall "
     "Game_EnergyBall Game_EnergyBall Game_BuffPlace Game_BuffPlace Game_Pierce Game_Pierce Game_Attack_Mid "
     "Game_Attack_Mid Game_BuffDestroy Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_SkillReady_Oppo "
     "Game_SkillReady_Oppo Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_BuffPlace Game_BuffPlace "
     "Game_Attack_Mid Game_Attack_Mid Game_Attack_Mid Game_BuffDestroy Game_Attack_Mid Game_BuffDestroy Game_Card "
     "Game_Card Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_SkillReady_Me Game_SkillReady_Me "
     "Game_SkillCast_Me Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_EnergyBall Game_BuffPlace Game_Pierce "
     "Game_Pierce Game_Attack_Mid Game_BuffDestroy Game_Act_Lose",
     TheDefendersWeaponStrikesABuffThenMySteps, "the defender's weapon striking my buffs, then my steps"},
};

// By name: the table's padding is no part of a test's name or message.
void PrintTo(const ScriptedGame& game, std::ostream* out) { *out << game.Name; }

class ScriptedGamesTest : public ::testing::TestWithParam<ScriptedGame> {};

// Frames after the player's part, so the end screens and flights are in
// the trace.
constexpr int kTail = 240;

TEST_P(ScriptedGamesTest, EndsAsExpectedAndAlikeHeadlessOffscreenAndWithAnotherEffectSeed) {
  const ScriptedGame& game = GetParam();
  Engine::InputScript script;
  std::vector<FrameTrace> played;
  // Each battle's own watch; `seen` latches once it has shown. `also` runs
  // first on every frame.
  const auto watch = [&game](BattleWorld& battle, const std::shared_ptr<bool>& seen,
                             std::function<void(BattleWorld&)> also = nullptr) {
    if (!game.Shows && !also) return;
    battle.WatchFrames([seen, shows = game.Shows ? game.Shows() : nullptr, also = std::move(also)](BattleWorld& b) {
      if (also) also(b);
      if (shows && !*seen) *seen = shows(b);
    });
  };
  // The board keeps its cells' query answers between changes: after every
  // frame of the first battle, what it kept equals what it computes afresh
  // (and the replays below, which do not walk it, must draw the same frames).
  std::string differs;
  int checked = 0;
  {
    BattleWorld battle(game.Plan());
    ASSERT_TRUE(battle.Ready()) << battle.Error();
    const auto seen = std::make_shared<bool>(false);
    watch(battle, seen, [&](BattleWorld& b) {
      const auto& board = b.View().BoardMain();
      if (!board || !differs.empty()) return;
      ++checked;
      differs = board->CellFactsDiffer();
      if (!differs.empty()) differs += " at frame " + std::to_string(checked);
    });
    game.Play(battle);
    if (HasFatalFailure()) return;
    battle.Frames(kTail);
    EXPECT_EQ(differs, "") << "a kept cell answer";
    EXPECT_GT(checked, kTail);
    game.Expect(battle);
    EXPECT_EQ(Joined(battle.Sounds()), game.Sounds);
    EXPECT_TRUE(!game.Shows || *seen) << "never shown: " << game.Shown;
    script = battle.Played();
    played = battle.Trace();
  }
  ASSERT_FALSE(script.Events.empty());

  const auto replay = [&](bool windowed, std::uint64_t effectSeed) {
    BattlePlan plan = game.Plan();
    plan.Windowed = windowed;
    plan.EffectSeed = effectSeed;
    // Only the drawn run is held to the scene's digest.
    plan.Traced = windowed ? Tracing::Everything : Tracing::BoardAndLogs;
    BattleWorld battle(plan);
    EXPECT_TRUE(battle.Ready()) << battle.Error();
    if (!battle.Ready()) return std::vector<FrameTrace>{};
    const auto seen = std::make_shared<bool>(false);
    watch(battle, seen);
    battle.PlayScript(script);
    battle.Frames(static_cast<int>(played.size() - battle.Trace().size()));
    game.Expect(battle);
    EXPECT_TRUE(!game.Shows || *seen) << "never shown in the replay: " << game.Shown;
    return battle.Trace();
  };

  const std::vector<FrameTrace> drawn = replay(true, 3);
  ASSERT_EQ(drawn.size(), played.size());
  for (std::size_t i = 0; i < played.size(); ++i) ASSERT_EQ(drawn[i], played[i]) << "first differs at frame " << i + 1;

  const std::vector<FrameTrace> other = replay(false, 99);
  ASSERT_EQ(other.size(), played.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    ASSERT_EQ(other[i].Board, played[i].Board) << "the board differs at frame " << i + 1;
    ASSERT_EQ(other[i].Logs, played[i].Logs) << "the sounds or events differ at frame " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Games, ScriptedGamesTest, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<ScriptedGame>& info) { return info.param.Name; });

// A watched replay ends in the dialog `ReplayEnded` instead of a result
// window: after a loss its OK closes the door home, after a win the player
// stays in the battle scene.
struct ReplayedGame {
  const char* Name;
  std::function<BattlePlan()> Plan;
  std::function<void(BattleWorld&)> Play;
  GameResults Result;
  bool GoesHome;
};

const ReplayedGame kReplays[] = {
    {"AWonGameStaysInTheBattleScene",
     [] {
       BattlePlan plan;
       plan.WinCondition = std::make_shared<Infos::LevelWinCondition_Battle>();
       plan.Pieces = {{3, 7, "Move_Tower2"}};
       plan.StickTouch = true;
       return plan;
     },
     [](BattleWorld& b) {
       ASSERT_TRUE(b.TapCell(3, 7));
       ASSERT_TRUE(b.TapCell(3, 7)) << BattleBoardText(b.Board());
       ASSERT_TRUE(b.WaitForEnd()) << BattleBoardText(b.Board());
     },
     GameResults::Win, false},
    {"ALostGameGoesHome",
     [] {
       BattlePlan plan = ThreeApples();
       plan.Steps = 2;
       return plan;
     },
     [](BattleWorld& b) {
       for (int step = 0; step < 2; ++step) {
         ASSERT_TRUE(b.TapCell(6, 7)) << BattleBoardText(b.Board());
         ASSERT_TRUE(b.WaitForMove()) << BattleBoardText(b.Board());
         b.Tap(b.ActionAreaPoint());
       }
       ASSERT_TRUE(b.WaitForEnd()) << BattleBoardText(b.Board());
     },
     GameResults::Lose, true},
};

// By name: the table's padding is no part of a test's name or message.
void PrintTo(const ReplayedGame& game, std::ostream* out) { *out << game.Name; }

class ReplayedGamesTest : public ::testing::TestWithParam<ReplayedGame> {};

TEST_P(ReplayedGamesTest, EndInTheReplayEndedDialogWhoseOkGoesHomeOnlyAfterALoss) {
  const ReplayedGame& game = GetParam();
  std::shared_ptr<Model::ReplayInfo> record;
  // The record and the screens are compared here, not the frames' trace.
  BattlePlan plan = game.Plan();
  plan.Traced = Tracing::Nothing;
  {
    BattleWorld played(plan);
    ASSERT_TRUE(played.Ready()) << played.Error();
    game.Play(played);
    if (HasFatalFailure()) return;
    played.Frames(kTail);
    ASSERT_EQ(played.Board().GameResult(), game.Result);
    record = played.Board().Record();
  }
  ASSERT_NE(record, nullptr);

  plan.Record = record;
  plan.OkAnswers = {OkAnswer::AfterFrames(10)};
  BattleWorld watched(plan);
  ASSERT_TRUE(watched.Ready()) << watched.Error();
  ASSERT_NE(watched.Board().Replayer(), nullptr);
  ASSERT_TRUE(watched.WaitForEnd(20000)) << BattleBoardText(watched.Board());
  watched.Frames(kTail);
  EXPECT_EQ(watched.Board().GameResult(), game.Result);
  const std::string dialog = "OkDialogVo(" + Client::ClientText::ReplayEnded() + ")";
  // A broken replay would have said so in a dialog of its own.
  EXPECT_EQ(watched.Screens(), (std::vector<std::string>{dialog})) << "no result window opens";
  EXPECT_EQ(watched.Gui().Answered(), (std::vector<std::string>{dialog}));
  if (game.GoesHome) {
    EXPECT_EQ(watched.Gui().Doors(), (std::vector<Functions::PageId>{Functions::PageId::Home}));
  } else {
    EXPECT_TRUE(watched.Gui().Doors().empty());
    EXPECT_EQ(watched.World().ActiveSceneName(), "Vavovi");
    EXPECT_NE(watched.World().Find("Board"), nullptr) << "the battle stays on screen";
  }
}

INSTANTIATE_TEST_SUITE_P(Replays, ReplayedGamesTest, ::testing::ValuesIn(kReplays),
                         [](const ::testing::TestParamInfo<ReplayedGame>& info) { return info.param.Name; });

// On "BoardLimited" spawn point A, whose library holds Apple alone, refills
// its column with the run of Apples it has just popped. The board still
// hands the turn back each time: three rounds of three pierces on the
// bottom row and a tap in the action area, each waiting a bounded number
// of frames for the player's turn.
class SpawnedRunsTest : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(SpawnedRunsTest, TheTurnComesBackWithinAFrameBound) {
  BattlePlan plan;
  plan.LevelKey = "BoardLimited";
  plan.GameSeed = GetParam();
  plan.Steps = 40;
  plan.WinCondition = PopPieceGoal("Apple", 999);
  plan.Traced = Tracing::Nothing;
  BattleWorld b(plan);
  ASSERT_TRUE(b.Ready()) << b.Error();
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 4; ++i) {
      if (b.Board().GameResult() != GameResults::None) return;
      ASSERT_TRUE(b.WaitForMove(20000) || b.Board().GameResult() != GameResults::None)
          << "round " << round << ", state " << static_cast<int>(b.Board().ActionState()) << "\n"
          << BattleBoardText(b.Board());
      if (b.Board().GameResult() != GameResults::None) return;
      b.Tap(i < 3 ? b.CellPoint(static_cast<float>((round + i) % 8), 7.0f) : b.ActionAreaPoint());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SpawnedRunsTest, ::testing::Values(1, 2, 3, 4));

// What the head-up display's stick counter shows, read back from its
// glyphs' pictures in text order: "hidden" when a glyph does not show, "?"
// for a glyph that is no digit.
std::string StickCounterShown(Engine::World& world) {
  Engine::SceneObject* hudObject = world.Find("Hud");
  const auto* hud = hudObject ? hudObject->GetComponent<IndicatorComponent>() : nullptr;
  const IndicatorComponent::DigiText* digits = hud ? hud->StickNumTextDisplay.Get() : nullptr;
  if (!digits) return "unset";
  std::string out;
  const auto& glyphs = digits->Images();
  for (auto it = glyphs.rbegin(); it != glyphs.rend(); ++it) {
    const Engine::Image* glyph = it->Get();
    if (!glyph || !glyph->GetSceneObject().ActiveInHierarchy()) return "hidden";
    const Engine::SpritePtr sprite = glyph->GetSprite();
    char shown = '?';
    for (int d = 0; d < 10 && sprite; ++d)
      if (sprite->Name == DigitSpriteName(d)) shown = static_cast<char>('0' + d);
    out += shown;
  }
  return out;
}

// The prompt that ends a move and its arrow lie clear of the hand, so a tap
// on what the player reads ends the move, after one pierce or two; a tap on
// a card's face is the card's (its skill window opens and the step's
// pierces go back) and takes no step. Before any pierce a tap where the
// prompt and the arrow stand ends nothing, and neither does a card. After
// every tap the stick counter shows what the stick holds. The prompt once
// lay across the middle card, and a tap on it put the pieces back instead
// of ending the move.
TEST(FinishPromptTest, ItLiesClearOfTheHandAndATapOnItEndsTheMove) {
  enum class Tapped { Prompt, Arrow, Card };
  struct Target {
    const char* name;
    Tapped tapped;
    std::int32_t card;
  };
  const Target targets[] = {
      {"the prompt", Tapped::Prompt, 0}, {"the arrow", Tapped::Arrow, 0},        {"the first card", Tapped::Card, 0},
      {"the second card", Tapped::Card, 1}, {"the third card", Tapped::Card, 2},
  };
  for (const int pierces : {0, 1, 2})
    for (const Target& target : targets) {
      SCOPED_TRACE(std::string(target.name) + " after " + std::to_string(pierces) + " pierces");
      BattlePlan plan;
      plan.Steps = 6;
      plan.GameSeed = 11;
      plan.MyPets = {"Pet_Kind01", "Pet_Kind00", "Pet_Potion"};
      plan.DefenderPets = {"Pet_Kind02", "Pet_Kind07"};
      BattleWorld b(plan);
      ASSERT_TRUE(b.Ready()) << b.Error();
      ASSERT_TRUE(b.WaitForMove());
      // Pieces of kinds apart, so no pierce makes a match.
      for (int k = 0; k < pierces; ++k) {
        ASSERT_TRUE(b.TapCell(2 * k, 7));
        b.Frames(30);
        ASSERT_TRUE(b.WaitForMove());
      }
      const auto stick = b.Board().StickMain();
      ASSERT_TRUE(stick);
      if (stick->PieceCountStep() != pierces || stick->Match(false)) GTEST_SKIP() << "the seed's board made a match";
      b.Frames(30);
      Engine::World& world = b.World();
      // Reached through the display, since a hidden one has no path.
      Engine::SceneObject* hudObject = world.Find("Hud");
      ASSERT_NE(hudObject, nullptr);
      auto* hud = hudObject->GetComponent<IndicatorComponent>();
      ASSERT_NE(hud, nullptr);
      Engine::SceneObject* arrow = hud->FinishIndicator.Get();
      Engine::SceneObject* prompt = hud->StickOperationText ? &hud->StickOperationText->GetSceneObject() : nullptr;
      ASSERT_NE(arrow, nullptr);
      ASSERT_NE(prompt, nullptr);
      ASSERT_EQ(Engine::Testing::PathOf(*prompt), "Hud/StickOperation/Text");
      if (pierces > 0) {
        ASSERT_TRUE(arrow->ActiveInHierarchy());
        ASSERT_TRUE(prompt->ActiveInHierarchy());
        EXPECT_SEEN(world, arrow);
      } else {
        EXPECT_NOT_SEEN(world, arrow) << "nothing to end before a pierce";
      }
      ASSERT_EQ(StickCounterShown(world), std::to_string(stick->PieceCount()));
      // The prompt's box and the arrow's place through the camera, drawn or
      // not.
      const auto corners = prompt->GetRectTransform()->GetWorldCorners();
      const Engine::Vector3 a = world.MainCamera()->WorldToScreenPoint(corners[0]);
      const Engine::Vector3 z = world.MainCamera()->WorldToScreenPoint(corners[2]);
      const Engine::Rect promptBox{std::min(a.x, z.x), std::min(a.y, z.y), std::abs(z.x - a.x), std::abs(z.y - a.y)};
      const Engine::Vector3 arrowAt = world.MainCamera()->WorldToScreenPoint(arrow->GetTransform().Position());
      const Engine::Rect arrowBox =
          pierces > 0 ? Engine::Testing::SeenBounds(world, *arrow) : Engine::Rect{arrowAt.x, arrowAt.y, 0, 0};
      const auto overlap = [](const Engine::Rect& p, const Engine::Rect& q) {
        return p.xMin() < q.xMax() && q.xMin() < p.xMax() && p.yMin() < q.yMax() && q.yMin() < p.yMax();
      };
      Engine::SceneObject* hand = world.Find("Board/MyPetList");
      ASSERT_NE(hand, nullptr);
      int cards = 0;
      for (int i = 0; i < hand->ChildCount(); ++i) {
        // The card's button: where a tap is the card's.
        Engine::SceneObject* frame = hand->GetChild(i)->Find("Group/Button");
        if (!frame || !frame->ActiveInHierarchy() || !frame->GetRectTransform()) continue;
        ++cards;
        const auto edges = frame->GetRectTransform()->GetWorldCorners();
        const Engine::Vector3 e0 = world.MainCamera()->WorldToScreenPoint(edges[0]);
        const Engine::Vector3 e2 = world.MainCamera()->WorldToScreenPoint(edges[2]);
        const Engine::Rect face{std::min(e0.x, e2.x), std::min(e0.y, e2.y), std::abs(e2.x - e0.x), std::abs(e2.y - e0.y)};
        EXPECT_FALSE(overlap(promptBox, face)) << "the prompt lies over the card " << Engine::Testing::PathOf(*frame);
        EXPECT_FALSE(face.Contains(arrowBox.Center())) << "the arrow's middle lies on the card " << Engine::Testing::PathOf(*frame);
      }
      EXPECT_GT(cards, 0) << "the hand's tappable cards are checked";
      const std::int32_t steps = b.Board().StepRest;
      const std::int32_t held = stick->PieceCount();
      const std::size_t recorded = b.Board().GetRecordInfo()->Steps.size();
      const Engine::Vector2 at = target.tapped == Tapped::Prompt  ? promptBox.Center()
                                 : target.tapped == Tapped::Arrow ? arrowBox.Center()
                                                                  : b.CardPoint(target.card);
      b.Tap(at);
      b.Frames(60);
      b.WaitForMove();
      const bool ends = target.tapped != Tapped::Card && pierces > 0;
      EXPECT_EQ(b.Board().StepRest, ends ? steps - 1 : steps) << (ends ? "the move ended" : "no step is taken");
      if (ends || pierces == 0) {
        EXPECT_EQ(stick->PieceCountStep(), 0);
      }
      if (pierces == 0) {
        EXPECT_EQ(stick->PieceCount(), held) << "the stick is as it was";
        EXPECT_EQ(b.Board().GetRecordInfo()->Steps.size(), recorded) << "nothing is recorded";
      } else if (!ends) {
        // A card whose press opens its skill panel takes all the step's
        // pierces back with it, one that opens none leaves them: never a
        // part of them, and never more than the step's.
        const std::int32_t back = pierces - stick->PieceCountStep();
        EXPECT_TRUE(back == 0 || back == pierces) << back << " of " << pierces << " pierces went back";
        EXPECT_EQ(stick->PieceCount(), held - back);
      }
      EXPECT_EQ(StickCounterShown(world), std::to_string(stick->PieceCount())) << "the counter shows what the stick holds";
    }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
