// The game server's handlers one by one over the real codec and socket: for
// each request, what the save holds after it and which pushes came before
// its answer, in order; a refusal leaves the save as it was.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/types/object_type.h"
#include "model/battle/finish_level_info.h"
#include "model/pets/level_progress.h"
#include "model/pets/level_records.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/message_routes.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

using namespace Vavovi::Protocol;

class GameHandlers : public ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    client = LongTermClient("Game");
    ASSERT_TRUE(ConnectTo(*client, game->EndPoint()));
    sender.SetRequester(client);
  }
  // Logs a new account in with `save` in place of its sample save.
  void Enter(const std::shared_ptr<Model::GameData>& save, const std::string& deviceId = "dev-handlers") {
    account = DeviceLogin(deviceId);
    ASSERT_TRUE(account);
    if (save) {
      auto copy = CloneRecord(save);
      copy->Id = account->PlayerId;
      game->SetSave(account->PlayerId, copy);
    }
    const auto o = GameLogIn(sender, *account);
    ASSERT_TRUE(o->Ok()) << o->Status;
  }
  // Sends `request` bare: the trace gets "answer <type>" or "refused
  // <status>" after whatever the pushes wrote into it.
  std::string Send(const Boxed& request, std::int32_t channel = 1) {
    auto done = std::make_shared<std::optional<std::string>>();
    client->Send(request, Default, channel)
        ->OnResult([this, done](const Boxed& r) {
          const auto object = r.TryGetRef<Vessa::RootObject>();
          *done = "answer " + (object ? std::string(object->GetType().ShortName()) : std::string("null"));
          trace.push_back(**done);
        })
        .OnError([this, done](const std::shared_ptr<Vessa::ErrorResult>& e) {
          *done = "refused " + (e ? e->StatusCode.value_or("null") : std::string("null"));
          trace.push_back(**done);
        });
    EXPECT_TRUE(Pump([&] { return done->has_value(); })) << "no answer";
    return done->value_or("no answer");
  }
  std::shared_ptr<Model::GameData> Save() { return game->SaveOf(account->PlayerId); }

  std::shared_ptr<LongTermTcpNetworkClient> client;
  ProtocolSender sender;
  std::shared_ptr<LoginModel::UserLoginResultV2> account;
  std::vector<std::string> trace;
};

std::string LevelsOf(const Model::GameData& save) {
  std::string out;
  for (const auto& each : save.MainLevels)
    if (each) out += (out.empty() ? "" : " ") + each->Level.value_or("") + ":" + std::to_string(static_cast<int>(each->State));
  return out;
}

// A won main level that was the newest opens the next one of the main line
// (across series) with its push before the answer; a loss, a replay, the
// last level and a level off the main line open none.
TEST_F(GameHandlers, AWonNewestMainLevelOpensTheNextOne) {
  GameRules rules;
  auto level = [](Model::LevelTypes type, const char* series) {
    auto l = std::make_shared<Model::LevelBasicInfo>();
    l->LevelType = type;
    l->Series = series;
    l->VitaliltyDisabled = true;
    return l;
  };
  rules.Levels["M.1"] = level(Model::LevelTypes::Main, "S1");
  rules.Levels["M.2"] = level(Model::LevelTypes::Main, "S1");
  rules.Levels["M.3"] = level(Model::LevelTypes::Main, "S2");
  rules.Levels["L.1"] = level(Model::LevelTypes::Side, "");
  rules.MainLevels = {"M.1", "M.2", "M.3"};
  game->SetRules(rules);
  auto save = CloneRecord(samples.NewPlayer);
  ASSERT_EQ(LevelsOf(*save), "M.1:0");
  Enter(save);
  const auto added = sender.LevelAddNotifyNotify.Add(
      [&](const std::shared_ptr<LevelAddNotify>& n) { trace.push_back("added " + n->Key.value_or("")); });
  const auto states = sender.LevelStateNotifyNotify.Add([&](const std::shared_ptr<LevelStateNotify>& n) {
    trace.push_back("state " + n->Item->Level.value_or("") + ":" + std::to_string(static_cast<int>(n->Item->State)));
  });
  auto play = [&](const char* key, bool won) {
    auto start = std::make_shared<StartLevel>();
    start->LevelKey = key;
    EXPECT_EQ(Send(Boxed(start)), "answer StartLevelResult");
    trace.clear();
    auto finish = std::make_shared<FinishLevel>();
    finish->Info = std::make_shared<Model::FinishLevelInfo>();
    finish->Info->LevelKey = key;
    finish->Info->TargetCleared = won;
    finish->Info->Score = 10;
    Send(Boxed(finish));
    std::vector<std::string> seen;
    for (const auto& line : trace)
      if (!line.starts_with("state") || line.find(key) != std::string::npos) seen.push_back(line);
    return seen;
  };
  struct Case {
    const char* Name;
    const char* Level;
    bool Won;
    std::vector<std::string> Trace;
    std::string Levels;  // the save's main levels after
  };
  // States: New 0, Played 1, Cleared 2.
  const Case cases[] = {
      {"a loss opens nothing", "M.1", false, {"state M.1:1", "answer FinishLevelResult"}, "M.1:1"},
      {"the first win opens the next level",
       "M.1",
       true,
       {"state M.1:2", "added M.2", "answer FinishLevelResult"},
       "M.1:2 M.2:0"},
      {"a replay opens nothing", "M.1", true, {"state M.1:2", "answer FinishLevelResult"}, "M.1:2 M.2:0"},
      {"a series' last level opens the next series' first",
       "M.2",
       true,
       {"state M.2:2", "added M.3", "answer FinishLevelResult"},
       "M.1:2 M.2:2 M.3:0"},
      {"the last main level opens nothing", "M.3", true, {"state M.3:2", "answer FinishLevelResult"},
       "M.1:2 M.2:2 M.3:2"},
      {"a side level opens nothing", "L.1", true, {"state L.1:2", "answer FinishLevelResult"},
       "M.1:2 M.2:2 M.3:2 L.1:2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(play(c.Level, c.Won), c.Trace);
    EXPECT_EQ(LevelsOf(*Save()), c.Levels);
  }
  added->Dispose();
  states->Dispose();
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
