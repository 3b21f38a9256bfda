// A scripted battle with the sample pets on both sides: the hands draw, my
// side casts by tapping cards and the defender casts on its turns, buffs
// are created, hit and evicted, and the record written on the way replays
// on a fresh board to the same boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/data/data_storage.h"
#include "game/board/board_matching.h"
#include "game/board/game_plays.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/skills/skill_manager.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "model/pets/player_pet_item.h"
#include "testing/board/battle_harness.h"
#include "testing/board/match_doubles.h"
#include "testing/board/moves_doubles.h"
#include "testing/skills/pet_battle_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {
namespace {

using In = BattleInput;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string StepsOf(const Model::ReplayInfo& record) {
  std::string out;
  for (const auto& step : record.Steps) {
    char cell[48];
    std::snprintf(cell, sizeof cell, "%d(%d,%d) ", step->Action, step->U, step->V);
    out += cell;
  }
  return out;
}

// FNV-1a over the texts, each closed by a zero.
std::uint64_t HashOf(const std::vector<std::string>& texts) {
  std::uint64_t h = 1469598103934665603ull;
  for (const std::string& text : texts) {
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0u) * 1099511628211ull;
  }
  return h;
}

// The board after every frame of a battle, each as the hash of its digest.
struct FramedBattle {
  std::shared_ptr<Model::ReplayInfo> record;
  std::vector<std::uint64_t> frames;
  GameResults result = GameResults::None;
};

std::uint64_t FrameHash(DudodBoard& board) { return HashOf({BoardDigest(board)}); }

// The script played as PlayScript plays it (each input once the board
// rests, then 600 frames), hashing the board after every frame.
FramedBattle PlayFramed(const Infos::LevelInfo& level, std::int32_t seed, std::int32_t steps, float target,
                        const std::vector<BattleInput>& inputs, const BattlePreparation& prepare) {
  FramedBattle out;
  BattleHarness h(level, seed, steps, target);
  prepare(h);
  const auto frame = [&] {
    h.RunFrame();
    out.frames.push_back(FrameHash(*h.Board));
  };
  for (const BattleInput& input : inputs) {
    bool rests = false;
    for (int i = 0; i < 3000 && h.Board->GameResult() == GameResults::None; ++i) {
      if (!h.Automation->IsWorking() && h.Board->IsInIdleState()) {
        rests = true;
        break;
      }
      frame();
    }
    if (!rests) break;
    switch (input.kind) {
      case BattleInput::Kind::Tap: h.Tap(input.u, input.v); break;
      case BattleInput::Kind::PetCast: h.CastPet(input.u); break;
      default: ADD_FAILURE() << "the framed run plays taps and casts only"; return out;
    }
  }
  for (int i = 0; i < 600; ++i) frame();
  out.result = h.Board->GameResult();
  out.record = std::make_shared<Model::ReplayInfo>(*h.Board->GetRecordInfo());
  return out;
}

// The record replayed as ReplayRecord replays it, hashing every frame.
FramedBattle ReplayFramed(const Infos::LevelInfo& level, std::int32_t steps, float target,
                          std::shared_ptr<Model::ReplayInfo> record, const BattlePreparation& prepare) {
  FramedBattle out;
  BattleHarness h(level, 0, steps, target, std::move(record));
  prepare(h);
  const GameReplayer* r = h.Board->Replayer();
  if (!r) return out;
  const auto frame = [&] {
    h.RunFrame();
    out.frames.push_back(FrameHash(*h.Board));
  };
  for (int i = 0; i < 20000; ++i) {
    frame();
    if (!h.Board->Replayer()) break;
    const bool read = r->Index() >= r->Record()->Steps.size();
    if (r->IsBroken() || (read && (r->Wait() <= 0 || h.Board->GameResult() != GameResults::None))) break;
  }
  for (int i = 0; i < 600; ++i) frame();
  out.result = h.Board->GameResult();
  return out;
}

// The frames with each run of equal boards kept once: the boards a run
// passes through, in order, whatever time it rests on each.
std::vector<std::uint64_t> BoardsPassed(const std::vector<std::uint64_t>& frames) {
  std::vector<std::uint64_t> out;
  for (std::uint64_t f : frames)
    if (out.empty() || out.back() != f) out.push_back(f);
  return out;
}

// FNV-1a over the frames' hashes, each taken low byte first.
std::uint64_t HashOfFrames(const std::vector<std::uint64_t>& frames) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint64_t f : frames)
    for (int i = 0; i < 8; ++i) h = (h ^ ((f >> (8 * i)) & 0xffu)) * 1099511628211ull;
  return h;
}

// A framed battle's pin: the frames of the live run and of its replay, and
// the hash of each run's frames.
struct FramesPin {
  std::size_t liveFrames = 0, replayFrames = 0;
  std::uint64_t live = 0, replay = 0;
  bool operator==(const FramesPin&) const = default;
};

std::string PinText(const FramesPin& pin) {
  char text[160];
  std::snprintf(text, sizeof text, "{%zu, %zu, 0x%016llxull, 0x%016llxull}", pin.liveFrames, pin.replayFrames,
                static_cast<unsigned long long>(pin.live), static_cast<unsigned long long>(pin.replay));
  return text;
}

void PrintTo(const FramesPin& pin, std::ostream* os) { *os << PinText(pin); }

// What a pinned battle must end with, printed as it is written in the
// test, so a deliberate change is pinned again by copying one line.
struct BattlePin {
  GameResults result = GameResults::None;
  std::size_t steps = 0;
  std::uint64_t record = 0;
  std::uint64_t boards = 0;
  bool operator==(const BattlePin&) const = default;
};

std::string PinText(const BattlePin& pin) {
  static const char* const kResults[] = {"None", "LevelClear", "Win", "Lose", "GiveUp"};
  const auto r = static_cast<std::size_t>(pin.result);
  char text[160];
  std::snprintf(text, sizeof text, "{GameResults::%s, %zu, 0x%016llxull, 0x%016llxull}",
                r < std::size(kResults) ? kResults[r] : "None", pin.steps,
                static_cast<unsigned long long>(pin.record), static_cast<unsigned long long>(pin.boards));
  return text;
}

void PrintTo(const BattlePin& pin, std::ostream* os) { *os << PinText(pin); }

GameSetups::PetList Cards(const std::vector<const char*>& keys, std::int32_t level) {
  GameSetups::PetList out;
  for (const char* key : keys) {
    auto item = std::make_shared<Model::PlayerPetItem>();
    item->Pet = key;
    item->Level = level;
    out.push_back(item);
  }
  return out;
}

class PetBattleTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    Model::AddPetsModelTypes();
    Model::ModelFormatter();
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::Load(ReadText(std::filesystem::path(DUDOD_BOARD_SAMPLE).parent_path() / "PetSamples.json"),
                             Vessa::DataConflictMode::Override);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    level = Infos::LevelInfoManager::Global().GetInfo("BoardNone", true);
    ASSERT_NE(level, nullptr);
    config = Infos::GameConfigInfo::Default();
    saved = *config;
    // A short row, so the casts fill it and evict.
    config->BuffCountMax = 2;
    // The sample rules name none of these pieces; the skill tests stand
    // these in for them.
    config->StoneHotPiece = "SpecialStoneHot";
    config->RobotPieceRed = "BombAttack";
    config->GarbagePieces = "GarbageGroup";
    config->IcePieces = "RockGroup";
    config->VinePieces = "ChainGroup";
    config->VinePiece = "Chain1";
    config->StovePiece = "Stove";
    config->TianGouPiece = "SpecialTianGou";
    config->EggClosedPiece = "Gem1";
    config->EggOpenedPiece = "Gem2";
  }
  void TearDown() override {
    *config = saved;
    BoardMatching::Clear();
    GamePlays::ResetForTests();
    Vessa::DataStorage::Clear(true);
  }

  // Installs both sides' lists and rows on each new harness; the last one
  // is kept for the test to read until the next.
  BattlePreparation Pets() {
    return [this](BattleHarness& h) {
      battle.reset();
      battle = std::make_unique<PetBattle>(
          h, Cards({"Pet_Kind01", "Pet_AfterShield", "Pet_Kind00", "Pet_Potion", "Pet_Weapon", "Pet_Kind33"}, 3),
          Cards({"Pet_Kind02", "Pet_Kind07", "Pet_AfterAssault", "Pet_Kind57", "Pet_Kind00", "Pet_AfterShield"}, 3),
          true);
      battleLogs.push_back(battle->Log);
    };
  }
  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<Infos::LevelInfo> level;
  std::shared_ptr<Infos::GameConfigInfo> config;
  Infos::GameConfigInfo saved;
  std::unique_ptr<PetBattle> battle;
  std::vector<BattleLog> battleLogs;
};

TEST_F(PetBattleTest, BothSidesCastAndTheRecordReplays) {
  const std::vector<BattleInput> script = {
      In::TapAt(2, 0), In::CastPet(0), In::CastPet(1), In::TapAt(5, 0), In::CastPet(0), In::CastPet(2),
      In::TapAt(3, 0), In::CastPet(0), In::CastPet(1), In::TapAt(6, 0), In::CastPet(0), In::CastPet(1),
      In::TapAt(1, 0), In::CastPet(2), In::CastPet(0), In::TapAt(4, 0), In::CastPet(0), In::CastPet(1),
      In::TapAt(0, 0), In::CastPet(0), In::CastPet(2), In::TapAt(7, 0), In::CastPet(1), In::CastPet(0),
      In::TapAt(2, 0), In::CastPet(0), In::CastPet(1), In::TapAt(5, 0),
  };
  const PlayedBattle live = PlayScript(*level, 77, 10, 100000.0f, script, Pets());
  ASSERT_NE(live.record, nullptr);
  const BattleLog liveLog = battleLogs.back();
  // Pinned: a change to what either side draws, casts or aims shows here.
  EXPECT_EQ(StepsOf(*live.record),
            "0(2,0) 24(0,0) 14(0,0) 0(5,0) 24(0,0) 11(0,0) 14(0,0) 0(3,0) 24(0,0) 11(0,0) 14(0,0) 0(6,0) 24(0,0) "
            "11(0,0) 0(1,0) 24(0,0) 11(0,0) 16(0,0) 0(4,0) 24(0,0) 11(0,0) 14(0,0) 0(0,0) 24(0,0) 11(0,0) 14(0,0) "
            "0(7,0) 0(2,0) 24(0,0) 11(0,0) 15(0,0) 0(5,0) 24(0,0) 11(0,0) ");
  EXPECT_EQ(HashOf(live.digests), 0x6ed04f653c6788cull);
  // Both sides drew, cast, made buffs, filled their rows and evicted; the
  // defender's assault hit my row.
  for (const char* line : {"MoveFocus Pet_Weapon", "MoveFocus Pet_Kind01", "MoveFocus Pet_Kind57",
                           "my buff shield", "my buff Pet_Weapon", "defender buff Pet_Kind00", "defender buff shield",
                           "my evicted Pet_Weapon", "defender evicted Pet_Kind00",
                           "Notice ClientText.Game_Notice_AssaultAttack", "Sound Game_Card"})
    EXPECT_NE(std::find(liveLog->begin(), liveLog->end(), line), liveLog->end()) << line;
  // The board before each input the record kept, and at the end.
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < live.accepted.size(); ++i)
    if (live.accepted[i]) kept.push_back(live.digests[i]);
  kept.push_back(live.digests.back());

  const PlayedBattle replay = ReplayRecord(*level, 10, 100000.0f, live.record, Pets());
  EXPECT_EQ(replay.digests, kept);
  EXPECT_EQ(replay.result, live.result);
  EXPECT_EQ(*battleLogs.back(), *liveLog);

  // Frame by frame: the same game played again hashes the board after
  // every frame, and so does its replay. The replayer keeps its own pace
  // at rest, so the two runs rest for different numbers of frames, but
  // they pass through the same boards in the same order, every change of
  // the board included, not only the boards before each input.
  const FramedBattle framed = PlayFramed(*level, 77, 10, 100000.0f, script, Pets());
  ASSERT_NE(framed.record, nullptr);
  EXPECT_EQ(StepsOf(*framed.record), StepsOf(*live.record));
  const FramedBattle framedReplay = ReplayFramed(*level, 10, 100000.0f, framed.record, Pets());
  const std::vector<std::uint64_t> livePassed = BoardsPassed(framed.frames);
  const std::vector<std::uint64_t> replayPassed = BoardsPassed(framedReplay.frames);
  std::size_t same = 0;
  while (same < livePassed.size() && same < replayPassed.size() && livePassed[same] == replayPassed[same]) ++same;
  EXPECT_EQ(same, livePassed.size()) << "the replay leaves the live run's boards at board " << same;
  EXPECT_EQ(replayPassed.size(), livePassed.size());
  EXPECT_EQ(framedReplay.result, framed.result);
  // Pinned: every frame of both runs.
  const FramesPin frames{framed.frames.size(), framedReplay.frames.size(), HashOfFrames(framed.frames),
                         HashOfFrames(framedReplay.frames)};
  EXPECT_EQ(frames, (FramesPin{5263, 5690, 0x124eaab73122a463ull, 0x95cef0826549666aull})) << "pinned as " << PinText(frames);
  battle.reset();
}

// Every kind of both sides, each on its sample pet, in one battle: my ready
// cards cast themselves, the defender's cast on its turns, with ten balls a
// step for each side. Each kind is cast at least once (its card reaches the
// cast point), and the record replays to the same end with the same casts.
TEST_F(PetBattleTest, EveryKindIsCastAndTheBattleReplays) {
  std::vector<std::string> myKeys, defenderKeys;
  char key[32];
  for (const SkillKindRow& row : SkillManager::AttackKinds())
    if (!row.Class.empty()) {
      std::snprintf(key, sizeof key, "Pet_Kind%02d", row.Value);
      myKeys.push_back(key);
    }
  for (const SkillKindRow& row : SkillManager::DefendKinds())
    if (!row.Class.empty()) {
      std::snprintf(key, sizeof key, "Pet_Kind%02d", row.Value);
      defenderKeys.push_back(key);
    }
  const auto deck = [](const std::vector<std::string>& keys) {
    std::vector<const char*> out;
    for (const auto& k : keys) out.push_back(k.c_str());
    return Cards(out, 3);
  };
  const BattlePreparation everyKind = [&](BattleHarness& h) {
    battle.reset();
    battle = std::make_unique<PetBattle>(h, deck(myKeys), deck(defenderKeys), false);
    battle->Setup->BallsEachStep = 40;
    battleLogs.push_back(battle->Log);
  };
  config->StorageEnergyMax = 40;
  // Taps to spare beyond the steps (the script stops at the result), so
  // the game is lost and over, with nothing left in the air.
  constexpr std::int32_t kSteps = 24;
  std::vector<BattleInput> script;
  for (std::int32_t i = 0; i < kSteps + 12; ++i) script.push_back(In::TapAt((i * 3) % 8, 0));
  const PlayedBattle live = PlayScript(*level, 91, kSteps, 1e9f, script, everyKind);
  ASSERT_NE(live.record, nullptr);
  const BattleLog liveLog = battleLogs.back();
  const auto castKeys = [&](const std::vector<std::string>& keys) {
    std::vector<std::string> missing;
    for (const auto& k : keys)
      if (std::find(liveLog->begin(), liveLog->end(), "MoveFocus " + k) == liveLog->end()) missing.push_back(k);
    return missing;
  };
  EXPECT_EQ(castKeys(myKeys), std::vector<std::string>{});
  EXPECT_EQ(castKeys(defenderKeys), std::vector<std::string>{});

  // About 340 s of play: longer than the replay's usual budget.
  const PlayedBattle replay = ReplayRecordWithin(*level, kSteps, 1e9f, live.record, everyKind, 40000);
  EXPECT_EQ(replay.digests.back(), live.digests.back());
  EXPECT_EQ(replay.result, live.result);
  // The live run stopped its last frames inside a cast that the replay,
  // given its own last frames, finished: the live log is where it begins.
  const BattleLog& replayLog = battleLogs.back();
  ASSERT_GE(replayLog->size(), liveLog->size());
  EXPECT_TRUE(std::equal(liveLog->begin(), liveLog->end(), replayLog->begin()));
  // Pinned: a change in what any kind does to the board shows here.
  const BattlePin pin{live.result, live.record->Steps.size(), HashOf({StepsOf(*live.record)}), HashOf(live.digests)};
  EXPECT_EQ(pin, (BattlePin{GameResults::Lose, 112, 0x9dac1b4a67a73e9cull, 0x7cd065e664f1267eull}))
      << "pinned as " << PinText(pin);
  battle.reset();
}

// The aiming every kind of both sides shows on the board at rest after the
// first fill, as the battle view records it: a plain mark, a dish shape or
// a piece shape per cell, then the dimming of what is not aimed at. Kinds
// that aim mark at least one cell; the whole record is pinned.
TEST_F(PetBattleTest, EveryKindsAimingIsRecorded) {
  std::vector<std::string> myKeys, defenderKeys;
  char key[32];
  for (const SkillKindRow& row : SkillManager::AttackKinds())
    if (!row.Class.empty()) {
      std::snprintf(key, sizeof key, "Pet_Kind%02d", row.Value);
      myKeys.push_back(key);
    }
  for (const SkillKindRow& row : SkillManager::DefendKinds())
    if (!row.Class.empty()) {
      std::snprintf(key, sizeof key, "Pet_Kind%02d", row.Value);
      defenderKeys.push_back(key);
    }
  const auto deck = [](const std::vector<std::string>& keys) {
    std::vector<const char*> out;
    for (const auto& k : keys) out.push_back(k.c_str());
    return Cards(out, 3);
  };
  BattleHarness h(*level, 91, 10, 1e9f);
  PetBattle pets(h, deck(myKeys), deck(defenderKeys), true);
  pets.Setup->BallsEachStep = 0;
  ASSERT_TRUE(h.RunUntilIdle());
  std::vector<std::string> record;
  std::size_t aiming = 0;
  for (DudodPetList* list : {pets.My.get(), pets.Defender.get()}) {
    for (const auto& pet : list->AllPets()) {
      if (!pet->Skill) continue;
      pets.Log->clear();
      pet->Skill->ShowSkillAiming(h.Board.get());
      std::string marks;
      for (const auto& line : *pets.Log)
        if (line.rfind("Aim ", 0) == 0 || line == "HideUnaimedFoodsAndObstacles") marks += line + ";";
      if (!marks.empty()) ++aiming;
      record.push_back((list == pets.My.get() ? "my " : "defender ") + pet->PetKey().value_or("-") + ": " + marks);
    }
  }
  EXPECT_EQ(record.size(), myKeys.size() + defenderKeys.size());
  // Every kind of my side dims what it does not aim at; the cell, dish and
  // shape marks come from the kinds that mark cells.
  EXPECT_EQ(aiming, myKeys.size() + 1);
  EXPECT_EQ(HashOf(record), 0x8d97c0c20fc850a9ull);
}

// What the battle view's doubles take of the harness's frames (1/60 s):
// energy and ball flights land after their duration, the energy flight
// raising the card's EnergyIncreasing at once and, landed, lowering it,
// giving the energy and firing the full event; a tapped card casts 0.9 s
// after the tap (a 0.2 s board timer, a 0.3 s move, a 0.4 s hold, one
// delayed call here: frame 54, where the battle view's chain of a board
// timer and two tweens ends on frame 53); the hand is idle only with
// nothing in the air and no card moving.
TEST_F(PetBattleTest, TheViewDoublesTakeTheBattleViewsTimes) {
  BattleHarness h(*level, 77, 10, 100000.0f);
  PetBattle pets(h, Cards({"Pet_Kind01", "Pet_AfterShield", "Pet_Kind00"}, 3),
                 Cards({"Pet_Kind02", "Pet_Kind07", "Pet_Kind00"}, 3), true);
  pets.Setup->BallsEachStep = 0;
  ASSERT_TRUE(h.RunUntilIdle());
  const auto framesUntil = [&](const std::function<bool()>& done) {
    std::int32_t frames = 0;
    while (!done() && frames < 600) {
      h.RunFrame();
      ++frames;
    }
    return frames;
  };
  pets.My->EnergyBallCount = 0;
  const auto card = pets.My->GetInBoardPetAt(1);
  ASSERT_NE(card, nullptr);
  ASSERT_GT(card->EnergyMax, 0);
  card->EnergyRest = 1;
  ASSERT_FALSE(card->IsEnergyMax());
  const std::string full = "MyPetEnergyFull " + card->PetKey().value_or("-");
  pets.Log->clear();
  EXPECT_EQ(pets.MyHand->AniFillEnergy({}, 1, 0, *card, 0.5f), 1);
  EXPECT_EQ(card->EnergyIncreasing, 1) << "at once";
  EXPECT_FALSE(pets.MyHand->IsUpdaterIdle());
  const std::int32_t energyFrames = framesUntil([&] { return card->EnergyIncreasing == 0; });
  EXPECT_EQ(energyFrames, 30);
  EXPECT_TRUE(card->IsEnergyMax());
  EXPECT_EQ(std::count(pets.Log->begin(), pets.Log->end(), full), 1);
  EXPECT_TRUE(pets.MyHand->IsUpdaterIdle());

  pets.MyHand->AniFillEnergyBall({}, 2, 0.25f);
  EXPECT_EQ(pets.My->EnergyBallCount, 0);
  const std::int32_t ballFrames = framesUntil([&] { return pets.My->EnergyBallCount == 2; });
  EXPECT_EQ(ballFrames, 15);
  EXPECT_TRUE(pets.MyHand->IsUpdaterIdle());

  pets.My->GetInBoardPetAt(0)->EnergyRest = 0;
  ASSERT_EQ(h.CastMyPetSkill(0), Model::SkillStatusCode::Success);
  ASSERT_TRUE(pets.My->IsSkillFocusing);
  EXPECT_FALSE(pets.MyHand->IsUpdaterIdle()) << "the card is moving";
  const std::int32_t castFrames = framesUntil([&] { return !pets.My->IsSkillFocusing; });
  EXPECT_EQ(castFrames, 54);
  ASSERT_TRUE(h.RunUntilIdle());

  // A buff's view goes 1 s after it dies of damage (a counter-attack in the
  // air may still read it), 0.5 s after it is removed otherwise.
  struct Ending {
    const char* Name;
    std::function<void(DudodBuffList&, const DudodBuffPtr&)> End;
    std::int32_t Frames;
  };
  const Ending endings[] = {
      {"broken by damage", [](DudodBuffList& row, const DudodBuffPtr& b) { row.HandleBuffDamage(b, 1000, 1.0f); }, 60},
      {"removed", [](DudodBuffList& row, const DudodBuffPtr&) { row.RemoveBuff(0); }, 30},
      {"row cleared", [](DudodBuffList& row, const DudodBuffPtr&) { row.Clear(); }, 30},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.Name);
    pets.MyRow->Clear();
    ASSERT_TRUE(h.RunUntilIdle());
    ASSERT_LT(framesUntil([&] { return pets.MyRowView->Components.empty(); }), 600);
    const auto shield = pets.MyRow->CreateShield(OriginPositionTypes::Step, 5, false);
    ASSERT_NE(shield, nullptr);
    ASSERT_EQ(pets.MyRowView->Components.size(), 1u);
    e.End(*pets.MyRow, shield);
    EXPECT_EQ(pets.MyRow->BuffCount(), 0);
    EXPECT_EQ(framesUntil([&] { return pets.MyRowView->Components.empty(); }), e.Frames);
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
