// The support module's senders, the level start and the player records
// over the loopback login and game servers: the worked examples of the
// deck, quest and statistics senders, the mended faults (the connected
// test, the deck choice kept until the answer, the queues of a former
// player, the caps), and the fault matrix in which nothing may be lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "client/app/game_network_sub_system.h"
#include "client/app/support_sub_system.h"
#include "client/app/zozad.h"
#include "client/viewobjects/login_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/types/error_result.h"
#include "game/board/game_plays.h"
#include "game/rules/rule_tables.h"
#include "framework/net/tcp_network_client.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/game_data.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/debug_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/site_messages.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi {
namespace {

using Model::CardDeckTypes;
using Servers::Fault;
using Servers::FaultKind;
using Vessa::NullableString;
using Vessa::TimeSpan;

// Matches the last part of a dotted type name. For "A.AddStatEvent" and "AddStatEvent" the sizes
// are 14 and 12, so index 14 - 12 - 1 = 1 must hold the dot. The size test keeps that index in
// range and rejects a bare name without a dot.
bool IsType(const Servers::JournalEntry& e, std::string_view name) {
  return e.Type.size() >= name.size() + 1 && e.Type.ends_with(name) && e.Type[e.Type.size() - name.size() - 1] == '.';
}

// The defaults make one increment of one on the first condition, so tests spell out the index or
// the increment only where it matters.
std::shared_ptr<Protocol::ModifyQuestProgressItem> Item(const std::string& quest, std::int32_t index = 0,
                                                        std::int32_t increment = 1) {
  auto item = std::make_shared<Protocol::ModifyQuestProgressItem>();
  item->Quest = quest;
  item->ItemIndex = index;
  item->ValueIncrement = increment;
  return item;
}

// Runs the client's network and support modules against the loopback servers. Two kinds of time
// are kept apart: Later and Second move the device clock, which the rest period and the back-off
// read, while PumpFor lets real milliseconds pass for the sockets.
class Senders : public Servers::Testing::ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    // The scope comes before the modules that use the client globals, and TearDown removes it
    // after they are gone.
    scope_ = std::make_unique<VavoviClientGlobal::TestScope>();
    Vessa::DataStorage::Clear(true);
    std::ifstream in(DUDOD_SUPPORT_SAMPLE, std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    Vessa::DataStorage::Load(text.str(), Vessa::DataConflictMode::Override);
    // Zozad is reached through a global accessor, so the login state is set back here rather than
    // inherited from an earlier test.
    auto& z = Zozad::Get();
    z.IsInGameServer.SetValue(false);
    z.TargetGameServerConfig.SetValue(nullptr);
    z.GuildServer.SetValue(nullptr);
    game_ = std::make_shared<GameNetworkSubSystem>(keys);
    game_->Attach();
    support_ = std::make_shared<SupportSubSystem>();
    support_->Attach();
  }
  void TearDown() override {
    // The connection closes first, and the short pump then runs what that leaves behind while both
    // modules still exist.
    game_->Close();
    game_->Detach();
    PumpFor(std::chrono::milliseconds(5));
    // The mapper holds the module it provides: Detach lets it go.
    support_->Detach();
    // Tests that destroy the module themselves must put a new one in its place, because the Detach
    // above is called without a null check.
    support_.reset();
    game_.reset();
    scope_.reset();
    Vessa::DataStorage::Clear(true);
    Game::GamePlays::ResetForTests();
    ServerWorld::TearDown();
  }

  // The device name selects the account: a test that needs a second player logs in again under
  // another name.
  void LogIn(const std::string& device = "support-device") {
    auto answer = DeviceLogin(device);
    ASSERT_TRUE(answer);
    Zozad::Get().TargetGameServerConfig.SetValue(answer);
    // Set to false before the login, so that the wait below ends on this login and not on the flag
    // of an earlier one.
    Zozad::Get().IsInGameServer.SetValue(false);
    game_->DoGameServerLogin();
    ASSERT_TRUE(Pump([&] { return Zozad::Get().IsInGameServer.Value() && game_->GameClient()->IsConnected(); }));
  }
  // Dereferences the cache and its data unchecked, so it may be called only after LogIn.
  Model::GameData& Data() { return *VavoviClientGlobal::DataCache()->Data(); }

  // One fixed step of the shell.
  void Step() {
    Vessa::Extensions::Tessel::TesselRezApplication::UpdateAction().Invoke();
    // Runs what the update and the network have queued for the main thread, so the test sees the
    // effects within the same step.
    device->RunQueuedActions();
  }
  // One second of the controller: the clock, the health check, the tick.
  void Second() {
    // The clock moves first, so the health check and the second action both see the new time. The
    // fixed step is not part of this, which is why tests of decks and quest items also call Step.
    device->SetUtcNow(device->UtcNow() + TimeSpan::FromSeconds(1));
    game_->GameClient()->HealthCheck();
    Zozad::Get().SecondAction.Invoke();
    device->RunQueuedActions();
  }
  // Moves the clock and runs nothing; whatever has become due happens at the next Step or Second.
  void Later(double seconds) {
    device->SetUtcNow(device->UtcNow() + TimeSpan::FromMilliseconds(static_cast<std::int64_t>(seconds * 1000)));
  }

  // Reads the server's journal, which lists requests as they arrived, including those it refuses
  // or leaves unanswered. The sizes therefore count attempts that reached the server, not accepted
  // requests.
  template <class T>
  std::vector<std::shared_ptr<T>> Sent(std::string_view type) const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& e : game->Journal())
      if (IsType(e, type))
        if (auto body = e.Body.TryGetRef<T>()) out.push_back(body);
    return out;
  }
  std::vector<std::shared_ptr<Protocol::ChangeCardDeck>> Decks() const {
    return Sent<Protocol::ChangeCardDeck>("ChangeCardDeck");
  }
  std::vector<std::shared_ptr<Protocol::ModifyQuestProgress>> Batches() const {
    return Sent<Protocol::ModifyQuestProgress>("ModifyQuestProgress");
  }
  std::vector<std::shared_ptr<Protocol::AddStatEvent>> Stats() const {
    return Sent<Protocol::AddStatEvent>("AddStatEvent");
  }
  // A missing quest name shows up as "null", so a comparison of keys fails readably instead of
  // throwing.
  static std::vector<std::string> Keys(const Protocol::ModifyQuestProgress& batch) {
    std::vector<std::string> keys;
    for (const auto& i : batch.Items) keys.push_back(i->Quest.value_or("null"));
    return keys;
  }
  // Steps until `done`, at most `steps` fixed steps with 5 ms of real time each.
  bool StepUntil(const std::function<bool()>& done, int steps = 1000) {
    // The loop itself does not move the device clock, so a rest period or back-off has to be
    // passed with Later beforehand.
    for (int i = 0; i < steps; ++i) {
      Step();
      if (done()) return true;
      PumpFor(std::chrono::milliseconds(5));
    }
    // Asks once more, because the last pump may have brought the awaited answer.
    return done();
  }

  std::unique_ptr<VavoviClientGlobal::TestScope> scope_;
  // The client side. `game` without the underscore, from the base fixture, is the game server.
  std::shared_ptr<GameNetworkSubSystem> game_;
  std::shared_ptr<SupportSubSystem> support_;
};

TEST_F(Senders, DeckChoicesInQuickSuccessionCostOneRequestASecondAfterTheLast) {
  LogIn();
  // Remembered because the request must name the defend deck too, although the test does not
  // choose one.
  const auto defend = Data().SelectedDefendCardDeck;
  for (const auto deck : {CardDeckTypes::B, CardDeckTypes::C, CardDeckTypes::D}) {
    EXPECT_TRUE(support_->RequestChangeAttackCardDeck(deck));
    EXPECT_EQ(Data().SelectedAttackCardDeck, deck) << "the cache hears it at once";
    Step();
    Later(0.5);
    Step();
  }
  Later(0.4);  // 0.9 s after D
  Step();
  // Gives a request sent too early the real time to reach the journal; without it the empty check
  // would prove little.
  PumpFor(std::chrono::milliseconds(30));
  EXPECT_TRUE(Decks().empty());
  Later(0.1);
  ASSERT_TRUE(StepUntil([&] { return Decks().size() == 1; }));
  EXPECT_EQ(Decks()[0]->AttackCardDeck, CardDeckTypes::D);
  EXPECT_EQ(Decks()[0]->DefendCardDeck, defend);
  // The journal shows the request before the client has its answer, so the disarming is waited for
  // separately.
  ASSERT_TRUE(Pump([&] { return !support_->Senders().HasPendingCardDeck(); }));
  // With the targets disarmed, more time and more steps must not produce a second request.
  Later(2);
  for (int i = 0; i < 5; ++i) Step();
  PumpFor(std::chrono::milliseconds(30));
  EXPECT_EQ(Decks().size(), 1u);
}

TEST_F(Senders, TheSameDeckIsNoChangeAndTheFormerDeckIsSent) {
  LogIn();
  const auto first = Data().SelectedAttackCardDeck;
  EXPECT_FALSE(support_->RequestChangeAttackCardDeck(first));
  EXPECT_FALSE(support_->Senders().HasPendingCardDeck());
  // Picks a deck that is surely different from the current one, whatever the account starts with.
  const auto other = first == CardDeckTypes::B ? CardDeckTypes::C : CardDeckTypes::B;
  EXPECT_TRUE(support_->RequestChangeAttackCardDeck(other));
  Later(0.5);
  // Accepted as a change because the cache already holds the other deck. The sender does not
  // compare with what the server has, so the former deck is sent although the net effect is none.
  EXPECT_TRUE(support_->RequestChangeAttackCardDeck(first));
  Later(1);
  ASSERT_TRUE(StepUntil([&] { return Decks().size() == 1; }));
  EXPECT_EQ(Decks()[0]->AttackCardDeck, first);
}

TEST_F(Senders, ADeckChoiceWaitsForTheConnectionAndSurvivesALostRequest) {
  LogIn();
  // Chosen just before the stop and not yet rested for a second, so no request is out when the
  // connection goes.
  EXPECT_TRUE(support_->RequestChangeDefendCardDeck(CardDeckTypes::E));
  game->Stop();
  ASSERT_TRUE(Pump([&] { return !game_->GameClient()->IsConnected(); }));
  // The rest period is now over, so the missing connection is the only thing that holds the choice
  // back.
  Later(2);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(Decks().empty());
  game->Start();
  Later(6);
  // The health check in Second, run on the advanced clock, is what lets the client come back.
  Second();
  ASSERT_TRUE(Pump([&] { return game_->GameClient()->IsConnected(); }));
  ASSERT_TRUE(StepUntil([&] { return Decks().size() == 1; }));
  EXPECT_EQ(Decks()[0]->DefendCardDeck, CardDeckTypes::E);

  // A request lost with the connection is sent again: the choice stays
  // armed until the server has answered it.
  ASSERT_TRUE(Pump([&] { return !support_->Senders().HasPendingCardDeck(); }));
  // The server still journals the request, then the connection closes before a complete answer
  // arrives. The second entry in Decks is therefore a choice the client must regard as unsent.
  game->SetFault(Fault{FaultKind::CloseAfterBytes, 2});
  EXPECT_TRUE(support_->RequestChangeDefendCardDeck(CardDeckTypes::C));
  Later(1);
  ASSERT_TRUE(StepUntil([&] { return Decks().size() == 2; }));
  ASSERT_TRUE(Pump([&] { return !game_->GameClient()->IsConnected(); }));
  EXPECT_TRUE(support_->Senders().HasPendingCardDeck());
  // With the second added below, the clock moves 7 s, which covers the first back-off wait of
  // about 5 s.
  Later(6);
  Second();
  ASSERT_TRUE(StepUntil([&] { return Decks().size() == 3; }));
  EXPECT_EQ(Decks()[2]->DefendCardDeck, CardDeckTypes::C);
  // Only the answer to the third request disarms the choice.
  ASSERT_TRUE(Pump([&] { return !support_->Senders().HasPendingCardDeck(); }));
}

TEST_F(Senders, QuestItemsWhileTheChannelIsBusyGoOutTogetherInArrivalOrder) {
  LogIn();
  // The late answer keeps channel 5 busy for two seconds, long enough to queue more items behind
  // the first batch.
  game->SetFault(Fault{FaultKind::Delay, 0, std::chrono::milliseconds(2000)});
  support_->Handle(Item("Q1"));
  ASSERT_TRUE(Pump([&] { return Batches().size() == 1; }));
  EXPECT_TRUE(game_->GameClient()->IsChannelBusy(5));
  // These come through the global mapper, the first one by a direct call; both ways must end in
  // the same queue.
  for (const char* key : {"Q2", "Q3", "Q2"}) Vessa::Rez::RezMapper::Global()->Handle(Item(key, 1));
  Step();
  EXPECT_EQ(Batches().size(), 1u);
  ASSERT_EQ(support_->Senders().PendingQuestItems().size(), 3u);
  ASSERT_TRUE(StepUntil([&] { return Batches().size() == 2; }));
  // The repeated Q2 stays two items, since folding starts only when the queue holds QueueCap
  // entries.
  EXPECT_EQ(Keys(*Batches()[1]), (std::vector<std::string>{"Q2", "Q3", "Q2"})) << "not merged";
  EXPECT_TRUE(support_->Senders().PendingQuestItems().empty());
}

TEST_F(Senders, WhileDisconnectedNoQuestBatchIsBuiltAndTheFirstStepAfterSendsIt) {
  LogIn();
  game->Stop();
  ASSERT_TRUE(Pump([&] { return !game_->GameClient()->IsConnected(); }));
  // The pending count alone would look the same if batches were built, refused and put back on
  // every step, so the network log is compared as well.
  const auto before = device->NetworkLogs().size();
  support_->Handle(Item("Q1"));
  // Fifty steps with one item waiting: each must stop at the connection test.
  for (int i = 0; i < 50; ++i) Step();
  EXPECT_EQ(support_->Senders().PendingQuestItems().size(), 1u);
  EXPECT_EQ(device->NetworkLogs().size(), before) << "no batch built and refused";
  game->Start();
  Later(6);
  Second();
  ASSERT_TRUE(Pump([&] { return game_->GameClient()->IsConnected(); }));
  ASSERT_TRUE(StepUntil([&] { return Batches().size() == 1; }));
  EXPECT_EQ(Keys(*Batches()[0]), std::vector<std::string>{"Q1"});
}

TEST_F(Senders, AFailedBatchGoesBehindTheItemsThatArrivedMeanwhile) {
  LogIn();
  // Without an answer the first batch stays out, so B has to wait in the queue.
  game->SetFault(Fault{FaultKind::NeverAnswer});
  support_->Handle(Item("A"));
  ASSERT_TRUE(Pump([&] { return Batches().size() == 1; }));
  support_->Handle(Item("B"));
  // The time-out fails the batch and reconnects.
  Later(8);
  game_->GameClient()->HealthCheck();
  // A returns behind B, and the back-off then holds both in the queue, where their order can be
  // read.
  ASSERT_TRUE(Pump([&] { return support_->Senders().PendingQuestItems().size() == 2; }));
  std::vector<std::string> pending;
  for (const auto& i : support_->Senders().PendingQuestItems()) pending.push_back(*i->Quest);
  EXPECT_EQ(pending, (std::vector<std::string>{"B", "A"}));
}

// A refused quest batch once went out again on every fixed step (50
// requests a second for ever). Each sender now waits the client's back-off
// after a refusal of any status and keeps what it holds: a refusing server
// sees a handful of requests a minute, and once it accepts it gets the
// request once.
TEST_F(Senders, ARefusingServerSeesAHandfulAMinuteAndThenTheRequestOnce) {
  LogIn();
  // Differs from the current deck, because a request for the same deck would return false and send
  // nothing.
  const CardDeckTypes deck = Data().SelectedAttackCardDeck == CardDeckTypes::E ? CardDeckTypes::D : CardDeckTypes::E;
  // One row for each sender, with a different refusal status in each, to show that the status
  // makes no difference to the retry.
  struct Case {
    const char* Type;
    const char* Status;
    std::function<void()> Make;
    // For quest items this also asks for an idle channel: the queue is empty as soon as a batch
    // leaves, before the server has accepted anything.
    std::function<bool()> Done;
    std::function<int()> Count;
  };
  const Case cases[] = {
      {"ModifyQuestProgress", "ServerInternalError", [&] { support_->Handle(Item("Q7", 1, 2)); },
       [&] { return support_->Senders().PendingQuestItems().empty() && !game_->GameClient()->IsChannelBusy(5); },
       [&] { return static_cast<int>(Batches().size()); }},
      {"AddStatEvent", "NotAllowed", [&] { Zozad::Get().AddStat.Invoke(NullableString("refused"), ObjectMap()); },
       [&] { return support_->Senders().StatQueue().empty(); }, [&] { return static_cast<int>(Stats().size()); }},
      {"ChangeCardDeck", "BadRequest", [&] { EXPECT_TRUE(support_->RequestChangeAttackCardDeck(deck)); },
       [&] { return !support_->Senders().HasPendingCardDeck(); }, [&] { return static_cast<int>(Decks().size()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Type);
    Fault refuse;
    refuse.Kind = FaultKind::Refuse;
    refuse.Type = c.Type;
    refuse.Status = c.Status;
    game->SetFault(refuse);
    // The journal keeps growing across the rows, so each row counts from its own starting point.
    const int before = c.Count();
    c.Make();
    // A minute of the controller, fifty fixed steps a second.
    for (int second = 0; second < 60; ++second) {
      Second();
      for (int i = 0; i < 50; ++i) Step();
      PumpFor(std::chrono::milliseconds(10));
      device->RunQueuedActions();
    }
    // The last refusal's answer may still be on its way.
    PumpFor(std::chrono::milliseconds(50));
    device->RunQueuedActions();
    const int refused = c.Count() - before;
    // Before jitter the attempts fall at about 0, 5, 15 and 35 s, and the next at 75 s, which
    // makes four in the minute. The bounds of 2 and 8 leave room for jitter and for when the ticks
    // fall.
    EXPECT_GE(refused, 2) << "it keeps trying";
    EXPECT_LE(refused, 8) << "a handful a minute";
    EXPECT_FALSE(c.Done()) << "nothing refused is dropped";

    game->ClearFault();
    // Counted anew once the fault is gone, so only attempts that the server can accept enter the
    // final check.
    const int atClear = c.Count();
    bool done = false;
    // The longest wait is 60 s before jitter, so 90 s must contain at least one attempt.
    for (int second = 0; second < 90 && !done; ++second) {
      Second();
      Step();
      PumpFor(std::chrono::milliseconds(10));
      Step();
      done = c.Done();
    }
    ASSERT_TRUE(done) << "the accepting server gets it";
    // Ten further seconds would reveal a second copy of a request that was already accepted.
    for (int second = 0; second < 10; ++second) {
      Second();
      Step();
      PumpFor(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(c.Count() - atClear, 1) << "once";
  }
  // After several refusals the batch still holds one item with its first values: being put back
  // neither doubles nor folds it.
  const auto batch = Batches().back();
  ASSERT_EQ(batch->Items.size(), 1u);
  EXPECT_EQ(batch->Items[0]->Quest, NullableString("Q7"));
  EXPECT_EQ(batch->Items[0]->ItemIndex, 1);
  EXPECT_EQ(batch->Items[0]->ValueIncrement, 2);
}

// The quest queue's cap once let the oldest increment go. It now folds an
// item into a waiting one of the same condition; only a new condition past
// the cap, or a sum out of 32 bits, lets the oldest go (logged).
TEST_F(Senders, AFullQuestQueueFoldsIncrementsRatherThanLosingThem) {
  // No login happens in this test, so nothing can be sent and the queue fills to exactly the cap
  // with Q0 to Q999, each with an increment of 1.
  for (std::size_t i = 0; i < SupportSenders::QueueCap; ++i) support_->Handle(Item("Q" + std::to_string(i)));
  const auto& pending = support_->Senders().PendingQuestItems();
  // Returns the first match from the front. The value -1 can stand for a missing key because the
  // increments used here are all positive.
  const auto find = [&](const std::string& key) {
    for (const auto& item : pending)
      if (item->Quest == NullableString(key)) return item->ValueIncrement;
    return -1;
  };
  // Plays the part of a batch that is out and shares the item with the queue.
  const auto shared = pending[5];
  struct Case {
    const char* What;
    std::shared_ptr<Protocol::ModifyQuestProgressItem> Added;
    const char* Key;
    std::int32_t Expected;  // the key's waiting increment afterwards (-1: gone)
    bool Drops;
  };
  // The rows run on one queue and build on each other. Q5 becomes 1 + 3 = 4 and nothing leaves; Q6
  // at index 1 is a new condition and pushes out Q0; "new" pushes out Q1; Q7 would reach
  // 2147483648, so it is queued separately and pushes out Q2.
  const Case cases[] = {
      {"same condition", Item("Q5", 0, 3), "Q5", 4, false},
      {"same quest, another condition", Item("Q6", 1, 3), "Q0", -1, true},
      {"a new quest", Item("new"), "Q1", -1, true},
      {"a sum past 32 bits", Item("Q7", 0, std::numeric_limits<std::int32_t>::max()), "Q2", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Cleared for each row, so that a warning found below belongs to that row alone.
    device->ClearLogs();
    support_->Handle(c.Added);
    EXPECT_EQ(pending.size(), SupportSenders::QueueCap);
    EXPECT_EQ(find(c.Key), c.Expected);
    bool logged = false;
    for (const auto& e : device->Logs(Vessa::LogMessageType::Warning))
      logged |= Servers::Testing::Render(e.Message).find("Quest progress queue full") != std::string::npos;
    EXPECT_EQ(logged, c.Drops);
  }
  EXPECT_EQ(shared->ValueIncrement, 1) << "an item that may be out in a batch is not changed";
  // The first Q7 keeps its own increment, because the sum past 32 bits was not written into it.
  EXPECT_EQ(find("Q7"), 1);
}

TEST_F(Senders, StatisticsLeaveOneAtATimeInOrder) {
  LogIn();
  // Each answer takes a second, which leaves time to see that no other event overtakes the first.
  game->SetFault(Fault{FaultKind::Delay, 0, std::chrono::milliseconds(1000)});
  // The three values take different ways through StatValueText: the int uses the debug text, the
  // empty box gives no text and the float uses the formatter.
  ObjectMap props;
  props.Add("level", Vessa::Boxed(std::int32_t{3}));
  props.Add("missing", Vessa::Boxed());
  props.Add("rate", Vessa::Boxed(0.5f));
  auto& z = Zozad::Get();
  z.AddStat.Invoke(NullableString("first"), ObjectMap());
  z.AddStat.Invoke(NullableString("second"), props);
  z.AddCustomStat.Invoke(NullableString("ch"), NullableString("custom"), props);
  z.AddTutorialStat.Invoke(NullableString("tut"), 4, NullableString("step"), ObjectMap());
  ASSERT_TRUE(Pump([&] { return Stats().size() == 1; }));
  // Real time for a second event to arrive, if one had been sent before the first answer.
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(Stats().size(), 1u) << "the second waits for the first's answer";
  ASSERT_TRUE(Pump([&] { return Stats().size() == 4; }));
  const auto stats = Stats();
  EXPECT_EQ(stats[0]->EventKey, NullableString("first"));
  EXPECT_EQ(stats[0]->Channel, NullableString("default"));
  EXPECT_TRUE(stats[0]->Parameters.empty());
  EXPECT_EQ(stats[1]->EventKey, NullableString("second"));
  ASSERT_EQ(stats[1]->Parameters.size(), 3u);
  EXPECT_EQ(stats[1]->Parameters[0]->Name, NullableString("level"));
  EXPECT_EQ(stats[1]->Parameters[0]->Value, NullableString("3"));
  EXPECT_EQ(stats[1]->Parameters[1]->Name, NullableString("missing"));
  // The codec writes an absent text as "".
  EXPECT_EQ(stats[1]->Parameters[1]->Value.value_or(""), "");
  EXPECT_EQ(stats[1]->Parameters[2]->Value, NullableString("0.5"));
  EXPECT_EQ(stats[2]->Channel, NullableString("ch"));
  EXPECT_EQ(stats[2]->EventKey, NullableString("custom"));
  EXPECT_EQ(stats[3]->Channel, NullableString("tut"));
  EXPECT_EQ(stats[3]->EventKey, NullableString("step"));
  // The last event leaves the queue only with its answer, which comes after the journal has shown
  // it.
  ASSERT_TRUE(Pump([&] { return support_->Senders().StatQueue().empty(); }));
}

TEST_F(Senders, TheLevelStartPaysSendsAndOpensTheBattle) {
  {
    std::ifstream rules(std::string(DUDOD_RULES_FOLDER) + "/DudodDirro.xml", std::ios::binary);
    std::stringstream text;
    text << rules.rdbuf();
    Infos::LoadRuleTables(text.str());
  }
  LogIn();
  int doors = 0;
  // The closing door is the visible sign that a level start went through, so the test counts it
  // instead of looking into the module.
  auto door = Zozad::Get().CloseDoorToGameScene.AddActionListener(Vessa::Callback<void()>([&] { ++doors; }));
  auto& z = Zozad::Get();
  // Set to true beforehand, so the check for false further down proves that the level start
  // changed it.
  z.SubPageShowing.SetValue(true);
  // Unknown levels are refused before anything is asked or sent.
  z.StartLevel.Invoke(NullableString("No.Such.Level"));
  // A request for the unknown level would need this time to show up in the journal.
  PumpFor(std::chrono::milliseconds(30));
  EXPECT_TRUE(Sent<Protocol::StartLevel>("StartLevel").empty());
  // A level without vitality starts with no dialog even at no vitality.
  Data().Vitality = 0;
  z.StartLevel.Invoke(NullableString("L1"));
  ASSERT_TRUE(Pump([&] { return Sent<Protocol::StartLevel>("StartLevel").size() == 1; }));
  const auto sent = Sent<Protocol::StartLevel>("StartLevel")[0];
  EXPECT_EQ(sent->LevelKey, NullableString("L1"));
  EXPECT_FALSE(sent->ConsumeDiamond);
  EXPECT_EQ(sent->GameResVersion.value_or(""), "");
  // On a failure the message prints the whole device log, since a missing door alone does not tell
  // which step stopped.
  ASSERT_TRUE(Pump([&] { return doors == 1; }, std::chrono::seconds(3))) << ::testing::PrintToString([&] {
    std::vector<std::string> lines;
    for (const auto& e : device->Logs()) lines.push_back(Servers::Testing::Render(e.Message));
    return lines;
  }());
  EXPECT_FALSE(z.SubPageShowing.Value());
  EXPECT_EQ(Game::GamePlays::LastEnterLevel, NullableString("L1"));

  // An answer after the module has gone opens nothing.
  game->SetFault(Fault{FaultKind::Delay, 0, std::chrono::milliseconds(500)});
  z.StartLevel.Invoke(NullableString("L1"));
  // Waits until the server has the request, so the module goes away while the answer is still
  // outstanding.
  ASSERT_TRUE(Pump([&] { return Sent<Protocol::StartLevel>("StartLevel").size() == 2; }));
  support_->Detach();
  support_.reset();
  // Longer than the 500 ms delay, so the late answer has had its chance to do harm before the
  // doors are counted.
  PumpFor(std::chrono::milliseconds(800));
  EXPECT_EQ(doors, 1);
  door->Dispose();
  // TearDown calls Detach on the module, so an unused one takes the place of the one destroyed
  // here.
  support_ = std::make_shared<SupportSubSystem>();
}

TEST_F(Senders, AnotherPlayersRecordIsAskedOnceAndAnswersThatComeTooLateReachNothing) {
  LogIn();
  // Collects the records that reach the global mapper, which makes both the number of deliveries
  // and their content checkable.
  struct Sink final : Vessa::RootObject, Vessa::Rez::IRezHandler<ClientModel::PlayerInfoVo> {
    static const Vessa::Type& StaticType() {
      static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Test.SupportInfoSink", Vessa::TypeKind::Class});
      return type;
    }
    const Vessa::Type& GetType() const override { return StaticType(); }
    void Handle(const std::shared_ptr<ClientModel::PlayerInfoVo>& vo) override { Infos.push_back(vo); }
    std::vector<std::shared_ptr<ClientModel::PlayerInfoVo>> Infos;
  };
  auto sink = std::make_shared<Sink>();
  auto handle = Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::PlayerInfoVo>(
      std::static_pointer_cast<Vessa::Rez::IRezHandler<ClientModel::PlayerInfoVo>>(sink));
  const std::int64_t other = samples.SecondPlayer->PlayerId;
  support_->ShowPlayerInfo(other, true);
  ASSERT_TRUE(Pump([&] { return sink->Infos.size() == 1; }));
  EXPECT_TRUE(sink->Infos[0]->GuildMember);
  // The record is kept after the first answer, which is what lets the next call do without the
  // server.
  ASSERT_TRUE(support_->GetPlayerInfo(other));
  support_->ShowPlayerInfo(other, false);
  // Checked without pumping: the kept record is delivered within the call itself, with the new
  // guild flag.
  ASSERT_EQ(sink->Infos.size(), 2u);
  EXPECT_FALSE(sink->Infos[1]->GuildMember);
  EXPECT_EQ(Sent<Protocol::GetPlayerPublicInfo>("GetPlayerPublicInfo").size(), 1u);

  // An answer that arrives after the module is gone reaches nothing.
  game->SetFault(Fault{FaultKind::Delay, 0, std::chrono::milliseconds(500)});
  // An id not asked for before, so a kept record cannot answer it and a request has to go out.
  support_->ShowPlayerInfo(other + 1000, true);
  ASSERT_TRUE(Pump([&] { return Sent<Protocol::GetPlayerPublicInfo>("GetPlayerPublicInfo").size() == 2; }));
  support_->Detach();
  support_.reset();
  PumpFor(std::chrono::milliseconds(800));
  EXPECT_EQ(sink->Infos.size(), 2u);
  // Takes the sink off the global mapper, which would otherwise go on delivering records to it in
  // later tests.
  handle->Dispose();
  support_ = std::make_shared<SupportSubSystem>();
}

TEST_F(Senders, FailedLevelStartsAndRecordRequestsGoToTheMapper) {
  // Gathers the errors that the modules hand to the mapper, in order of arrival.
  struct Errors final : Vessa::RootObject, Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
    static const Vessa::Type& StaticType() {
      static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Test.SupportErrors", Vessa::TypeKind::Class});
      return type;
    }
    const Vessa::Type& GetType() const override { return StaticType(); }
    void Handle(const std::shared_ptr<Vessa::ErrorResult>& e) override { Seen.push_back(e); }
    std::vector<std::shared_ptr<Vessa::ErrorResult>> Seen;
  };
  auto errors = std::make_shared<Errors>();
  auto handle = Vessa::Rez::RezMapper::Global()->ProvideHandler<Vessa::ErrorResult>(
      std::static_pointer_cast<Vessa::Rez::IRezHandler<Vessa::ErrorResult>>(errors));
  LogIn();
  // Without this the client could try to come back while the two requests are being made.
  game_->GameClient()->SetTryReconnect(false);
  game->Stop();
  ASSERT_TRUE(Pump([&] { return !game_->GameClient()->IsConnected(); }));
  int doors = 0;
  auto door = Zozad::Get().CloseDoorToGameScene.AddActionListener(Vessa::Callback<void()>([&] { ++doors; }));
  const struct {
    const char* Name;
    std::function<void()> Ask;
  } cases[] = {
      {"level start", [&] { Zozad::Get().StartLevel.Invoke(NullableString("L1")); }},
      {"player record", [&] { support_->ShowPlayerInfo(samples.SecondPlayer->PlayerId, false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Taken per row, so errors already seen, from the lost connection or the row before, do not
    // count.
    const auto before = errors->Seen.size();
    c.Ask();
    ASSERT_TRUE(Pump([&] { return errors->Seen.size() == before + 1; }, std::chrono::seconds(3)));
    EXPECT_TRUE(errors->Seen.back());
  }
  EXPECT_EQ(doors, 0);
  // A failed request must not leave a record behind that a later call would take for an answer.
  EXPECT_EQ(support_->GetPlayerInfo(samples.SecondPlayer->PlayerId), nullptr);
  door->Dispose();
  handle->Dispose();
}

TEST_F(Senders, ALoginOfAnotherPlayerDropsWhatTheFormerLeft) {
  LogIn("first-player");
  // With the server down none of the three senders can deliver, so each is left holding exactly
  // one thing of the first player.
  game->Stop();
  ASSERT_TRUE(Pump([&] { return !game_->GameClient()->IsConnected(); }));
  support_->Handle(Item("Former"));
  Zozad::Get().AddStat.Invoke(NullableString("former"), ObjectMap());
  EXPECT_TRUE(support_->RequestChangeAttackCardDeck(Data().SelectedAttackCardDeck == CardDeckTypes::E
                                                        ? CardDeckTypes::D
                                                        : CardDeckTypes::E));
  game->Start();
  // Ends the first player's connection on the client side too, before the second login starts.
  game_->Close();
  LogIn("second-player");
  EXPECT_TRUE(support_->Senders().PendingQuestItems().empty());
  EXPECT_TRUE(support_->Senders().StatQueue().empty());
  EXPECT_FALSE(support_->Senders().HasPendingCardDeck());
  // The counts in this message also prove that all three things were still waiting at the login
  // and had not left earlier.
  bool logged = false;
  for (const auto& e : device->Logs())
    logged |= Servers::Testing::Render(e.Message).find("dropped 1 quest progress items, 1 statistics events and 1 deck") !=
              std::string::npos;
  EXPECT_TRUE(logged) << ::testing::PrintToString([&] {
    std::vector<std::string> lines;
    for (const auto& e : device->Logs()) lines.push_back(Servers::Testing::Render(e.Message));
    return lines;
  }());
  // Passes the rest period of one second; the steps and the second that follow then give each
  // sender its occasion to send something left over.
  Later(2);
  for (int i = 0; i < 5; ++i) Step();
  Second();
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(Batches().empty());
  EXPECT_TRUE(Stats().empty());
  EXPECT_TRUE(Decks().empty());
}

// ---- nothing lost -------------------------------------------------------------

enum class What { Quest, Stat, Deck };

// One way for the connection to fail. The plan is used only when DownBefore is false.
struct MatrixRow {
  const char* Name;
  Fault Plan;
  // The connection goes down before the server reads the request.
  bool DownBefore = false;
};

// Each way of failing is combined with each kind of data, five by three, which gives fifteen
// tests.
class NothingLost : public Senders, public ::testing::WithParamInterface<std::tuple<MatrixRow, What>> {};

TEST_P(NothingLost, EveryChoiceReachesTheServerAndNothingWaitsForEver) {
  const MatrixRow row = std::get<0>(GetParam());
  const What what = std::get<1>(GetParam());
  LogIn();
  if (row.DownBefore) {
    game->Stop();
    ASSERT_TRUE(Pump([&] { return !game_->GameClient()->IsConnected(); }));
  } else {
    game->SetFault(row.Plan);
  }
  // Either D or E, and not the current deck, so the final choice always counts as a change.
  const CardDeckTypes finalDeck = Data().SelectedAttackCardDeck == CardDeckTypes::E ? CardDeckTypes::D : CardDeckTypes::E;
  switch (what) {
    case What::Quest:
      support_->Handle(Item("Q1"));
      support_->Handle(Item("Q2"));
      break;
    case What::Stat:
      // The first event can go out at once while the other two wait behind it, so the fault
      // strikes with a queue standing.
      for (const char* code : {"s1", "s2", "s3"}) Zozad::Get().AddStat.Invoke(NullableString(code), ObjectMap());
      break;
    case What::Deck:
      EXPECT_TRUE(support_->RequestChangeAttackCardDeck(CardDeckTypes::C == finalDeck ? CardDeckTypes::B : CardDeckTypes::C));
      // In the rows with a live connection this sends the first choice, so the final one is made
      // while that request is out. Its answer must not disarm the newer choice.
      Later(1);
      Step();
      EXPECT_TRUE(support_->RequestChangeAttackCardDeck(finalDeck));
      break;
  }
  // The server returns only after everything has been queued, so it cannot have read anything
  // before.
  if (row.DownBefore) game->Start();
  auto done = [&] {
    switch (what) {
      case What::Quest: return support_->Senders().PendingQuestItems().empty() && !game_->GameClient()->IsChannelBusy(5);
      case What::Stat: return support_->Senders().StatQueue().empty();
      case What::Deck: return !support_->Senders().HasPendingCardDeck();
    }
    return false;
  };
  // Bounded: at most 40 controller seconds of two fixed steps each.
  bool finished = false;
  // The first three back-off waits, 5, 10 and 20 s before jitter, add up to 35 s, so the limit
  // leaves room for more than one retry.
  for (int second = 0; second < 40 && !finished; ++second) {
    Second();
    Step();
    PumpFor(std::chrono::milliseconds(20));
    Step();
    finished = done();
  }
  ASSERT_TRUE(finished) << "something waits for ever";
  // The checks below only read what has arrived, so the fault is no longer needed.
  game->ClearFault();

  switch (what) {
    case What::Quest: {
      std::vector<std::string> all;
      for (const auto& b : Batches())
        for (const auto& k : Keys(*b)) all.push_back(k);
      // At least once, not exactly once: if the server read a batch but its answer was lost, the
      // client has to send it again.
      for (const char* key : {"Q1", "Q2"}) EXPECT_GE(std::count(all.begin(), all.end(), key), 1) << key;
      if (row.DownBefore) {
        // Here no answer could get lost, because the first batch was sent only after the restart,
        // so a repeat would be an error.
        EXPECT_EQ(all, (std::vector<std::string>{"Q1", "Q2"})) << "exactly once";
      }
      // Written to the test report for information; how many repeats a fault costs is not checked.
      RecordProperty("quest_items_received", static_cast<int>(all.size()));
      break;
    }
    case What::Stat: {
      std::vector<std::string> codes;
      // Drops direct repeats only: s1, s1, s2, s3 becomes s1, s2, s3, while an s1 that came after
      // s2 would stay in the list and fail the comparison.
      for (const auto& s : Stats())
        if (codes.empty() || codes.back() != *s->EventKey) codes.push_back(*s->EventKey);
      EXPECT_EQ(codes, (std::vector<std::string>{"s1", "s2", "s3"})) << "in order, each at least once";
      RecordProperty("stat_events_received", static_cast<int>(Stats().size()));
      break;
    }
    case What::Deck: {
      ASSERT_FALSE(Decks().empty());
      // Earlier requests may repeat or carry the first choice; what counts is that the last one
      // the server read is the player's final deck.
      EXPECT_EQ(Decks().back()->AttackCardDeck, finalDeck);
      RecordProperty("deck_requests_received", static_cast<int>(Decks().size()));
      break;
    }
  }
}

// The last row has an empty plan and the flag set, so its tests stop the server instead of giving
// it a fault.
const MatrixRow kRows[] = {
    {"ClosesMidFrame", Fault{FaultKind::CloseAfterBytes, 3}},
    {"NeverAnswers", Fault{FaultKind::NeverAnswer}},
    {"Restarts", Fault{FaultKind::Restart}},
    {"AnswersOnAnotherChannel", Fault{FaultKind::OtherChannel, 0, std::chrono::milliseconds(0), 9}},
    {"DownBeforeTheRequest", Fault{}, true},
};

// Builds names such as "NeverAnswers_Stat". They must be unique within the suite and use only
// letters, digits and underscores, which also applies to the names in the rows above.
std::string RowName(const ::testing::TestParamInfo<NothingLost::ParamType>& info) {
  // Indexed by the enum's value, so the order must stay that of What: Quest 0, Stat 1, Deck 2.
  static const char* kWhat[] = {"Quest", "Stat", "Deck"};
  return std::string(std::get<0>(info.param).Name) + "_" + kWhat[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Matrix, NothingLost,
                         ::testing::Combine(::testing::ValuesIn(kRows),
                                            ::testing::Values(What::Quest, What::Stat, What::Deck)),
                         RowName);

}  // namespace
}  // namespace Vavovi
