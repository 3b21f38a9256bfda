// Every game mode's settlement, won and lost, answered with a result, with a
// refusal by the server, or with a transport failure and then the resend's
// result: the requests that went out, the dialogs and the doors, in order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/view/screens/settlements/game_settlement.h"
#include "game/view/screens/settlements/settlement_test_support.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/level_messages.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::GameModeEnum;

// Resend means a transport failure first and then, after a second send, the result. A name in
// front of :: is looked up among types and namespaces only, so a function called Answer doesn't
// get in the enum's way inside a test body.
enum class Answer { Result, Refusal, Resend };

// The results have nothing filled in, which is why the logs in the table show 0 stars. Custom ends
// at the empty box; its rows send no request, so that box is not used as an answer.
Vessa::Boxed ResultOf(GameModeEnum mode) {
  switch (mode) {
    case GameModeEnum::Level: return Vessa::Boxed(std::make_shared<Protocol::FinishLevelResult>());
    case GameModeEnum::ChallengeBattle: return Vessa::Boxed(std::make_shared<Protocol::FinishBattleResult>());
    case GameModeEnum::ResourceIsland: return Vessa::Boxed(std::make_shared<Protocol::FinishResIslandBattleResult>());
    case GameModeEnum::BlackIronActivity:
      return Vessa::Boxed(std::make_shared<Protocol::FinishBlackIronActivityResult>());
    case GameModeEnum::SoloAdventure: return Vessa::Boxed(std::make_shared<Protocol::FinishSoloAdventureResult>());
    case GameModeEnum::GuildAdventure: return Vessa::Boxed(std::make_shared<Protocol::FinishGuildAdventureResult>());
    default: return Vessa::Boxed();
  }
}

// One path through a settlement. How counts only if a request goes out; a row with empty Requests
// is judged by what the start alone causes.
struct Flow {
  const char* Name;
  GameModeEnum Mode;
  bool Win;
  Answer How;
  std::vector<std::string> Requests;  // every request sent, in order
  std::vector<std::string> Log;       // what the player saw and heard after the send, and the doors
};

class ScriptedFlows : public SettlementTest {
public:
  // Read from the client's list at the time of the call, so failed sends are in it too and a
  // resent flow lists the same name twice.
  std::vector<std::string> Requests() const {
    std::vector<std::string> out;
    for (const auto& p : client->Sent) out.emplace_back(p.Body.GetType()->ShortName());
    return out;
  }
  // Channel 1 is the one the finish requests go out on. A settlement may queue its way out, so the
  // queue is run here as well; without that a queued door would be missing from the log.
  void Reply(const Vessa::Boxed& body) {
    client->Reply(body, 1);
    device->RunQueuedActions();
  }
};

// Trace of a level won and resent: the start sends FinishLevel, the time-out logs the question,
// and the second HandleWinRequest sends FinishLevel again. The empty result then logs the panel's
// move, stage 1 and the report with 121 points and 0 stars, and FinishWinRequest logs door 0.
// Battle wins move the panel by 162,-229, the other wins to 0,73. The number after finish tells
// the mode, 1 to 6.
TEST_F(ScriptedFlows, EveryModeWonAndLostAnsweredEachWay) {
  // Rows that send nothing have no answer to vary. A won game's flow ends
  // with the window's own buttons; a lost battle's window waits for its
  // buttons (no door); a refusal of a win shows its text (the door follows
  // the dialog's OK), of a loss goes home at once.
  const std::vector<Flow> flows = {
      {"Level won, result", GameModeEnum::Level, true, Answer::Result,
       {"FinishLevel"},
       {"move 0,73 to", "stage 1", "finish 1 score 121 star 0 result 0", "door 0"}},
      {"Level won, refused", GameModeEnum::Level, true, Answer::Refusal,
       {"FinishLevel"},
       {"refused NoSuchStatus"}},
      {"Level won, resent", GameModeEnum::Level, true, Answer::Resend,
       {"FinishLevel", "FinishLevel"},
       {"ask resend", "move 0,73 to", "stage 1", "finish 1 score 121 star 0 result 0", "door 0"}},
      {"Level lost, result", GameModeEnum::Level, false, Answer::Result,
       {"FinishLevel"},
       {"stage 3", "door 0"}},
      {"Level lost, refused", GameModeEnum::Level, false, Answer::Refusal,
       {"FinishLevel"},
       {"door 0"}},
      {"Level lost, resent", GameModeEnum::Level, false, Answer::Resend,
       {"FinishLevel", "FinishLevel"},
       {"ask resend", "stage 3", "door 0"}},
      {"ChallengeBattle won, result", GameModeEnum::ChallengeBattle, true, Answer::Result,
       {"FinishBattle"},
       {"move 162,-229 by", "pvp 2 0", "finish 2 score 121 star 0 result 0", "door 0"}},
      {"ChallengeBattle won, refused", GameModeEnum::ChallengeBattle, true, Answer::Refusal,
       {"FinishBattle"},
       {"refused NoSuchStatus"}},
      {"ChallengeBattle won, resent", GameModeEnum::ChallengeBattle, true, Answer::Resend,
       {"FinishBattle", "FinishBattle"},
       {"ask resend", "move 162,-229 by", "pvp 2 0", "finish 2 score 121 star 0 result 0", "door 0"}},
      {"ChallengeBattle lost, result", GameModeEnum::ChallengeBattle, false, Answer::Result,
       {"FinishBattle"},
       {"pvp 3 0"}},
      {"ChallengeBattle lost, refused", GameModeEnum::ChallengeBattle, false, Answer::Refusal,
       {"FinishBattle"},
       {"door 0"}},
      {"ChallengeBattle lost, resent", GameModeEnum::ChallengeBattle, false, Answer::Resend,
       {"FinishBattle", "FinishBattle"},
       {"ask resend", "pvp 3 0"}},
      {"ResourceIsland won, result", GameModeEnum::ResourceIsland, true, Answer::Result,
       {"FinishResIslandBattle"},
       {"move 162,-229 by", "finish 3 score 121 star 0 result 0", "door 0"}},
      {"ResourceIsland won, refused", GameModeEnum::ResourceIsland, true, Answer::Refusal,
       {"FinishResIslandBattle"},
       {"refused NoSuchStatus"}},
      {"ResourceIsland won, resent", GameModeEnum::ResourceIsland, true, Answer::Resend,
       {"FinishResIslandBattle", "FinishResIslandBattle"},
       {"ask resend", "move 162,-229 by", "finish 3 score 121 star 0 result 0", "door 0"}},
      {"ResourceIsland lost, result", GameModeEnum::ResourceIsland, false, Answer::Result,
       {"FinishResIslandBattle"},
       {}},
      {"ResourceIsland lost, refused", GameModeEnum::ResourceIsland, false, Answer::Refusal,
       {"FinishResIslandBattle"},
       {"door 0"}},
      {"ResourceIsland lost, resent", GameModeEnum::ResourceIsland, false, Answer::Resend,
       {"FinishResIslandBattle", "FinishResIslandBattle"},
       {"ask resend"}},
      {"BlackIronActivity won, result", GameModeEnum::BlackIronActivity, true, Answer::Result,
       {"FinishBlackIronActivity"},
       {"move 0,73 to", "finish 4 score 121 star 0 result 0", "door 0"}},
      {"BlackIronActivity won, refused", GameModeEnum::BlackIronActivity, true, Answer::Refusal,
       {"FinishBlackIronActivity"},
       {"refused NoSuchStatus"}},
      {"BlackIronActivity won, resent", GameModeEnum::BlackIronActivity, true, Answer::Resend,
       {"FinishBlackIronActivity", "FinishBlackIronActivity"},
       {"ask resend", "move 0,73 to", "finish 4 score 121 star 0 result 0", "door 0"}},
      {"SoloAdventure won, result", GameModeEnum::SoloAdventure, true, Answer::Result,
       {"FinishSoloAdventure"},
       {"move 0,73 to", "finish 5 score 121 star 0 result 0", "door 0"}},
      {"SoloAdventure won, refused", GameModeEnum::SoloAdventure, true, Answer::Refusal,
       {"FinishSoloAdventure"},
       {"refused NoSuchStatus"}},
      {"SoloAdventure won, resent", GameModeEnum::SoloAdventure, true, Answer::Resend,
       {"FinishSoloAdventure", "FinishSoloAdventure"},
       {"ask resend", "move 0,73 to", "finish 5 score 121 star 0 result 0", "door 0"}},
      {"SoloAdventure lost, result", GameModeEnum::SoloAdventure, false, Answer::Result,
       {"FinishSoloAdventure"},
       {"door 0"}},
      {"SoloAdventure lost, refused", GameModeEnum::SoloAdventure, false, Answer::Refusal,
       {"FinishSoloAdventure"},
       {"door 0"}},
      {"SoloAdventure lost, resent", GameModeEnum::SoloAdventure, false, Answer::Resend,
       {"FinishSoloAdventure", "FinishSoloAdventure"},
       {"ask resend", "door 0"}},
      {"GuildAdventure won, result", GameModeEnum::GuildAdventure, true, Answer::Result,
       {"FinishGuildAdventure"},
       {"move 0,73 to", "finish 6 score 121 star 0 result 0", "door 0"}},
      {"GuildAdventure won, refused", GameModeEnum::GuildAdventure, true, Answer::Refusal,
       {"FinishGuildAdventure"},
       {"refused NoSuchStatus"}},
      {"GuildAdventure won, resent", GameModeEnum::GuildAdventure, true, Answer::Resend,
       {"FinishGuildAdventure", "FinishGuildAdventure"},
       {"ask resend", "move 0,73 to", "finish 6 score 121 star 0 result 0", "door 0"}},
      {"BlackIronActivity lost: nothing is sent, home at once", GameModeEnum::BlackIronActivity, false, Answer::Result,
       {},
       {"door 0"}},
      {"GuildAdventure lost: nothing is sent, the window waits", GameModeEnum::GuildAdventure, false, Answer::Result,
       {},
       {}},
      {"Custom won: nothing is sent, no window", GameModeEnum::Custom, true, Answer::Result,
       {},
       {}},
      {"Custom lost: nothing is sent", GameModeEnum::Custom, false, Answer::Result,
       {},
       {}},
  };

  for (const Flow& f : flows) {
    SCOPED_TRACE(f.Name);
    // Googletest sets a fixture up once for a whole test, so each row renews it by hand. The order
    // keeps the calls in pairs: the first TearDown answers the framework's own SetUp, and the last
    // row's SetUp is answered by the framework's TearDown at the end.
    TearDown();
    SetUp();
    Play(f.Mode);
    log.clear();
    // Declared outside the branches so that the window lives until its answer. The continuations
    // hold it weakly, and a window that ended with its branch would be skipped. One of the two is
    // set, the other stays null.
    std::shared_ptr<RecordingWin> win;
    std::shared_ptr<RecordingLose> lose;
    if (f.Win) {
      win = Win();
      StartWin(*win);
    } else {
      lose = Lose();
      StartLose(*lose);
    }
    // Drops the sounds of the start and comes before the queue is run: a lost activity queues its
    // door during the start, and that door belongs in the log.
    log.clear();
    device->RunQueuedActions();
    // A win waits in the local save until its answer; a loss never does.
    EXPECT_EQ(!ScreenZozad::LocalLevelRequest().IsNull(), f.Win && !client->Sent.empty());
    if (!client->Sent.empty()) {
      if (f.How == Answer::Refusal) {
        // Nothing more is called after this. The dialog of a refused win is only logged, so the
        // door behind its OK doesn't show in the table.
        Fail("NoSuchStatus");
      } else {
        if (f.How == Answer::Resend) {
          // TimeOut counts as a transport failure, so the settlement asks and the request stays
          // pending. The dialog doesn't answer itself; the next call plays the player's yes.
          Fail("TimeOut");
          if (win) win->_settlement->HandleWinRequest(*win);
          else lose->_settlement->HandleLoseRequest(*lose);
          device->RunQueuedActions();
        }
        // From here a resent flow must log the same as one answered at once, with only the
        // question in front.
        Reply(ResultOf(f.Mode));
        // The win window's buttons end the flow once its stages are done.
        if (win) win->_settlement->FinishWinRequest(*win);
      }
    }
    EXPECT_EQ(Requests(), f.Requests);
    EXPECT_EQ(log, f.Log);
    EXPECT_TRUE(ScreenZozad::LocalLevelRequest().IsNull()) << "answered or refused, nothing is left pending";
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
