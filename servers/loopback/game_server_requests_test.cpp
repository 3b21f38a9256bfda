// Every request of the game server's families against the server over the
// real codec and socket: each gets its route's answer (never "not
// implemented"), the development requests only behind the switch; the
// requests with an effect change the save as they say and refuse without
// changing it; and a second login of a player ends the first session.
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "framework/types/bson_data.h"
#include "framework/types/object_type.h"
#include "model/battle/finish_level_info.h"
#include "model/core/reward_info.h"
#include "model/pets/level_progress.h"
#include "framework/data/data_storage.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/core/reward_pool.h"
#include "model/player/state_records.h"
#include "model/config/shop_config.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_curve.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/chest_messages.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/config/match_config.h"
#include "model/config/season_config.h"
#include "model/core/card_records.h"
#include "model/core/currency_records.h"
#include "model/quests/reward_strategies.h"
#include "protocol/messages/cooking_messages.h"
#include "model/config/ads_config.h"
#include "protocol/messages/season_messages.h"
#include "model/core/purchase_records.h"
#include "protocol/messages/purchase_digest.h"
#include "protocol/messages/purchase_messages.h"
#include "protocol/messages/shop_messages.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/debug_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/message_routes.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/player_name_messages.h"
#include "protocol/messages/protocol_formatter.h"
#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"
#include "servers/loopback/account_saves.h"
#include "servers/loopback/game_rules_store.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

using namespace Vavovi::Protocol;

// Writes the save through its registered object type and returns the bytes. The refusal checks
// below encode the save before and after a request and compare the two results, so a change in a
// field that the case does not name still fails the test. Both sides have to come from this
// function, because the byte form is compared and not the records.
std::vector<std::uint8_t> Encoded(const std::shared_ptr<Model::GameData>& save) {
  Vessa::BsonDataWriter writer;
  Vessa::ObjectType::WriteObject(&writer, Boxed(save), false);
  return writer.ToBytes();
}

// Adds to ServerWorld one game connection, the sender that speaks over it and the account that
// logged in last. The helpers share these members: Bare sends on `client`, typed requests go
// through `sender`, and Save reads the save of `account`. A test that logs in a further player or
// replaces the server has to keep them in step itself, as the takeover and the store tests do.
class GameRequestThreads : public ServerWorld {
protected:
  // The base set-up comes first because Connected asks the running game server for its end point.
  // Nobody is logged in here: a test usually hands the server its rules first and then calls
  // Enter, so that the login already meets them.
  void SetUp() override {
    ServerWorld::SetUp();
    client = Connected();
    sender.SetRequester(client);
  }
  // Opens one more connection to the server that `game` holds at the moment of the call. After a
  // test has put a new server into `game`, an older connection still belongs to the old one, so
  // Connected has to be called again and the sender given the result. The check is an EXPECT
  // because a googletest ASSERT cannot stand in a function that returns a value.
  std::shared_ptr<LongTermTcpNetworkClient> Connected() {
    auto c = LongTermClient("Game");
    EXPECT_TRUE(ConnectTo(*c, game->EndPoint()));
    return c;
  }
  // Logs a device in at the login server and then takes the account it got to the game server over
  // `on`. It overwrites `account` even when `on` is not the fixture's own sender, so a test with
  // two players copies the first account before it enters the second. A failed ASSERT ends Enter
  // and not the test that called it.
  void Enter(ProtocolSender& on, const std::string& deviceId = "dev-requests") {
    account = DeviceLogin(deviceId);
    ASSERT_TRUE(account);
    const auto o = GameLogIn(on, *account);
    // The status alone says little about a refused login, so the server's last log line is printed
    // with it. The empty check has to stay: back() on an empty list is undefined.
    ASSERT_TRUE(o->Ok()) << o->Status << " " << (serverLog.Lines().empty() ? "" : serverLog.Lines().back());
  }
  // A bare request of any type on `channel`: "ok:<answer type>" or the
  // status of the error answer.
  std::string Bare(const Boxed& request, std::int32_t channel) {
    // The slot for the outcome is owned jointly by this call and both callbacks. Should the answer
    // come after the wait has been given up, the callback still writes into live memory instead of
    // a stack frame that has gone.
    auto done = std::make_shared<std::optional<std::string>>();
    // Sends through the raw client and not through the typed sender, so a request whose type is
    // known only at run time, such as one built from a route's name, can be sent as well. An
    // answer and an error end in the same string, which lets a caller compare either with one
    // EXPECT_EQ.
    client->Send(request, Default, channel)
        ->OnResult([done](const Boxed& r) {
          // An answer without an object reads "ok:null", while an error without a status reads
          // plain "null", so the two cannot be taken for each other.
          const auto object = r.TryGetRef<Vessa::RootObject>();
          *done = "ok:" + (object ? std::string(object->GetType().ShortName()) : std::string("null"));
        })
        .OnError([done](const std::shared_ptr<Vessa::ErrorResult>& e) {
          *done = e ? e->StatusCode.value_or("null") : "null";
        });
    // A timeout is reported here without ending the test, and the returned "no answer" then fails
    // the caller's own comparison too, under the caller's trace.
    EXPECT_TRUE(Pump([&] { return done->has_value(); })) << "no answer";
    return done->value_or("no answer");
  }
  // Waits for a typed request and folds its outcome into one string: an empty status means success
  // and becomes "ok", anything else is the refusal's name. It looks at neither the answer's fields
  // nor its payload, so tests that need stars, rewards or indices call Await themselves.
  template <class T>
  std::string Sent(const std::shared_ptr<IFuture<T>>& future) {
    const auto o = Await(future);
    return o->Status.empty() ? "ok" : o->Status;
  }
  // Goes through the development request and not through SetSave, so development must be switched
  // on first or the ASSERT fails with "NotAllowed". The server also pushes the new amount to the
  // client, which is why the case tables clear their recorded pushes after a case has set its
  // currencies.
  void SetCurrency(Model::CurrencyTypes type, std::int32_t value) {
    auto r = std::make_shared<DebugSetCurrency>();
    r->Type = type;
    r->Value = value;
    ASSERT_EQ(Bare(Boxed(r), 1), "ok:DebugSetCurrencyResult");
  }
  // Reads the save of whichever account logged in last, from the server that `game` holds now. It
  // needs a successful login before it, as `account` is dereferenced. Most tests change the record
  // it returns and hand it back with SetSave, which is how they arrange a state without playing up
  // to it.
  std::shared_ptr<Model::GameData> Save() { return game->SaveOf(account->PlayerId); }

  // The connection behind Bare and, from SetUp on, behind `sender`. Tests that restart the server
  // dispose it first, then replace it and bind the sender to the new one.
  std::shared_ptr<LongTermTcpNetworkClient> client;
  ProtocolSender sender;
  // Set by Enter and, in the takeover, scripted and store tests, directly from DeviceLogin. Its
  // PlayerId picks the save that Save returns and goes into the purchase digests.
  std::shared_ptr<LoginModel::UserLoginResultV2> account;
};

// Every request row of the route table, sent bare as a client of any build
// could send it: with the switch off the development requests are refused
// and every other one is answered by its route's type or a refusal of its
// own; with the switch on the development requests are answered too.
TEST_F(GameRequestThreads, EveryRequestGetsItsRoutesAnswerNeverNotImplemented) {
  Enter(sender);
  // Both passes run in one session after a single login. A request in the table that ended the
  // session would therefore show up as "NotLoggedIn" at the next route. The pass without
  // development comes first, so the refusals are seen before the switch has ever been on.
  for (const bool development : {false, true}) {
    game->SetDevelopment(development);
    for (const auto& route : Routes()) {
      if (route.Kind != MessageKind::Request) continue;
      SCOPED_TRACE(std::string(route.Name) + (development ? " (development)" : ""));
      // A second game login would take this session over: those three are
      // the logins' own tests.
      if (route.Name == "GameLogin" || route.Name == "DebugLogin" || route.Name == "ReLogin") continue;
      // Builds the record from its registered name, the formatter's prefix plus the route's name,
      // with the fields a new record has. Most requests are therefore incomplete, and a refusal
      // for that reason is a valid outcome here. A route whose record is not registered is caught
      // by the ASSERT that follows.
      const Boxed request =
          Vessa::ObjectType::CreateObject(std::string(ProtocolFormatter::NamePrefix) + std::string(route.Name));
      ASSERT_FALSE(request.IsNull()) << "no record";
      // A route without a positive channel is sent on channel 1, so that it still goes out on a
      // usable one.
      const std::string got = Bare(request, route.Channel > 0 ? route.Channel : 1);
      // These three statuses are wrong for any route: no handler, a handler that failed, or a
      // session lost on the way. Other refusals pass, because a request with bare fields may well
      // be turned down.
      EXPECT_NE(got, "ServerNotImplemented");
      EXPECT_NE(got, "ServerInternalError");
      EXPECT_NE(got, "NotLoggedIn");
      // The name's prefix decides which requests belong to development. DebugClientError is the
      // exception and has to be answered with the switch off as well. DebugLogin has the prefix
      // too but was skipped above.
      const bool developmentOnly = route.Name.starts_with("Debug") && route.Name != "DebugClientError";
      if (developmentOnly && !development) {
        EXPECT_EQ(got, "NotAllowed");
        continue;
      }
      // A success has to carry one of the answer types that the route lists. A route may list
      // several, so one match is enough. Refusals carry no type and are not compared.
      if (got.starts_with("ok:")) {
        bool listed = false;
        for (const auto answer : route.Answers) listed = listed || got == "ok:" + std::string(answer);
        EXPECT_TRUE(listed) << got;
      }
    }
  }
}

// Each request with an effect: the save before, the answer, the pushes and
// the save after. A refusal leaves the save byte for byte as it was.
TEST_F(GameRequestThreads, RequestsChangeTheSaveAsTheyNameAndRefusalsChangeNothing) {
  Enter(sender);
  game->SetDevelopment(true);
  // One list takes the pushes of all kinds in the order they arrive. Comparing it as a whole
  // checks the order between kinds too, for example that a start pushes the vitality before the
  // play's state.
  std::vector<std::string> pushes;
  // The subscription captures the local list by reference, while `sender` belongs to the fixture
  // and outlives the test body. The returned handle is kept so that it can be disposed before the
  // list goes away.
  const auto names = sender.PlayerNameUpdateNotifyNotify.Add([&](const std::shared_ptr<PlayerNameUpdateNotify>& n) {
    pushes.push_back("name:" + n->Name.value_or("") + "/" + n->PubId.value_or(""));
  });
  // Writes kind, new value and change. A level start with 3 vitality gives "currency:2=2/-1": type
  // 2 is vitality, 2 are left and the change is minus one.
  const auto currencies = sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    pushes.push_back("currency:" + std::to_string(static_cast<int>(n->CurrencyType)) + "=" + std::to_string(n->Value) +
                     "/" + std::to_string(n->Increment));
  });
  const auto playing = sender.LevelPlayingStateNotifyNotify.Add([&](const std::shared_ptr<LevelPlayingStateNotify>& n) {
    pushes.push_back("playing:" + n->CurrentLevel.value_or("") + (n->IsLevelStarted ? "/started" : ""));
  });
  const auto deckPushes = sender.CardDeckNotifyNotify.Add([&](const std::shared_ptr<CardDeckNotify>& n) {
    pushes.push_back("deck:" + std::to_string(static_cast<int>(n->AttackCardDeck)) + "/" +
                     std::to_string(static_cast<int>(n->DefendCardDeck)));
  });
  auto name = [&](const std::string& text) {
    auto r = std::make_shared<SetPlayerName>();
    r->Name = text;
    return Sent(sender.SendSetPlayerName(r, Default, 1));
  };
  // The key is nullable so that a start naming no level can be sent, which must be refused as
  // "RequestIsInvalid". `diamonds` asks to pay the start in diamonds in place of vitality.
  auto start = [&](Vessa::NullableString key, bool diamonds) {
    auto r = std::make_shared<StartLevel>();
    r->LevelKey = std::move(key);
    r->ConsumeDiamond = diamonds;
    return Sent(sender.SendStartLevel(r, Default, 1));
  };
  // Takes plain integers and casts them, so that values outside the enum reach the server. Decks 4
  // and 0 are accepted below, while 5 and -7 are refused, so the server has to check the range
  // before it uses the number.
  auto deck = [&](std::int32_t attack, std::int32_t defend) {
    auto r = std::make_shared<ChangeCardDeck>();
    r->AttackCardDeck = static_cast<Model::CardDeckTypes>(attack);
    r->DefendCardDeck = static_cast<Model::CardDeckTypes>(defend);
    return Sent(sender.SendChangeCardDeck(r, Default, 4));
  };
  const auto customs = sender.CustomDataNotifyNotify.Add([&](const std::shared_ptr<CustomDataNotify>& n) {
    pushes.push_back("custom:" + n->Key.value_or("") + "=" + n->Value.value_or(""));
  });
  const auto triggers = sender.ClientGlobalTriggerNotifyNotify.Add([&](const std::shared_ptr<ClientGlobalTriggerNotify>& n) {
    pushes.push_back("trigger:" + n->Key.value_or("") + (n->Enabled ? "/on" : "/off"));
  });
  const auto systems = sender.OpenGameSystemNotifyNotify.Add([&](const std::shared_ptr<OpenGameSystemNotify>& n) {
    pushes.push_back("system:" + std::to_string(static_cast<int>(n->GameSystem)));
  });
  const auto petPushes = sender.PetItemNotifyNotify.Add([&](const std::shared_ptr<PetItemNotify>& n) {
    pushes.push_back("pet:" + (n->Item ? n->Item->Pet.value_or("") + (n->Item->IsNew ? "/new" : "/seen") : "none"));
  });
  auto seen = [&](const char* key) {
    auto r = std::make_shared<UpdatePetIsNew>();
    r->Key = key;
    r->IsNew = false;
    return Sent(sender.SendUpdatePetIsNew(r, Default, 2));
  };
  auto custom = [&](const char* key, const char* value) {
    auto r = std::make_shared<SetCustomData>();
    r->Key = key;
    r->Value = value;
    return Sent(sender.SendSetCustomData(r, Default, 2));
  };
  auto trigger = [&](const char* key, bool enabled) {
    auto r = std::make_shared<SetClientGlobalTrigger>();
    r->Key = key;
    r->Enabled = enabled;
    return Sent(sender.SendSetClientGlobalTrigger(r, Default, 2));
  };
  // Takes the enum, but a case casts 1000 into it to send a system that does not exist. That must
  // come back as "RequestIsInvalid" and leave the list of opened systems alone.
  auto open = [&](Model::GameSystemEnum system) {
    auto r = std::make_shared<OpenGameSystem>();
    r->GameSystem = system;
    return Sent(sender.SendOpenGameSystem(r, Default, 2));
  };
  // The public id expected in the name push is a "P" in front of the player's number, so the push
  // can be compared exactly although the number is given out at run time.
  const std::string pubId = "P" + std::to_string(account->PlayerId);

  // One row of the table: an optional preparation, the request, the expected answer, the exact
  // pushes and a check on the save. Before runs ahead of the first snapshot, so what it changes
  // does not count as an effect of the request.
  struct Case {
    const char* Name;
    std::function<void()> Before;  // sets the save up (may be empty)
    std::function<std::string()> Send;
    std::string Answer;
    std::vector<std::string> Pushes;
    // What the save after must show; null for a refusal, whose save stays.
    std::function<bool(const Model::GameData& before, const Model::GameData& after)> After;
  };
  // Sixteen units are accepted although they fill 48 bytes, while seventeen plain letters are
  // refused. Together the two cases pin the limit to sixteen UTF-16 units; a server counting bytes
  // would fail here.
  const std::string sixteenUnits = "\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D"
                                   "\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D"
                                   "\xE5\x90\x8D\xE5\x90\x8D";  // 16 CJK characters, 48 bytes
  // Nine characters that need eighteen units, two over the limit. A check that counted characters
  // would let this name through, so the case separates counting units from counting characters.
  const std::string nineEmoji = [] {
    std::string s;
    for (int i = 0; i < 9; ++i) s += "\xF0\x9F\x8D\xB2";  // two UTF-16 units each
    return s;
  }();
  // The rows run in order on one save and some build on the row before. "The same key again" needs
  // the "tutorial" entry of the row above, the trigger is switched off, off again and on, and the
  // second opening of the guild finds it open already. Moving or removing a row can therefore
  // change what a later one sees.
  const Case cases[] = {
      {"a name", nullptr, [&] { return name("Dudo"); }, "ok", {"name:Dudo/" + pubId},
       [](const auto&, const auto& a) { return a.PlayerName == "Dudo"; }},
      {"a name of sixteen units in 48 bytes", nullptr, [&] { return name(sixteenUnits); }, "ok",
       {"name:" + sixteenUnits + "/" + pubId}, [&](const auto&, const auto& a) { return a.PlayerName == sixteenUnits; }},
      {"an empty name", nullptr, [&] { return name(""); }, "PlayerNameLengthInvalid", {}, nullptr},
      {"a name of seventeen units", nullptr, [&] { return name("abcdefghijklmnopq"); }, "PlayerNameLengthInvalid", {}, nullptr},
      {"a name of eighteen units in nine characters", nullptr, [&] { return name(nineEmoji); }, "PlayerNameLengthInvalid",
       {}, nullptr},
      {"a level start costs one vitality", [&] { SetCurrency(Model::CurrencyTypes::Vitality, 3); },
       [&] { return start("Level_1", false); }, "ok", {"currency:2=2/-1", "playing:Level_1/started"},
       [](const auto& b, const auto& a) {
         // Compares with the save before instead of fixed numbers for the diamonds, so the sample
         // player's amount does not matter. Vitality goes from 3 to 2, the diamonds stay, and the
         // play is marked as started on the level asked for.
         return a.Vitality == b.Vitality - 1 && a.Diamond == b.Diamond && a.IsLevelStarted && a.CurrentLevel == "Level_1";
       }},
      {"a start without vitality", [&] { SetCurrency(Model::CurrencyTypes::Vitality, 0); },
       [&] { return start("Level_1", false); }, "NotEnoughVitality", {}, nullptr},
      {"a start paid in diamonds", [&] {
         // Vitality is emptied first so that the start can be paid in diamonds alone. The price is
         // one diamond, 5 to 4, and the vitality must stay at 0 instead of going below it.
         SetCurrency(Model::CurrencyTypes::Vitality, 0);
         SetCurrency(Model::CurrencyTypes::Diamond, 5);
       },
       [&] { return start("Level_2", true); }, "ok", {"currency:4=4/-1", "playing:Level_2/started"},
       [](const auto& b, const auto& a) {
         return a.Vitality == 0 && a.Diamond == b.Diamond - 1 && a.CurrentLevel == "Level_2";
       }},
      {"a start paid in diamonds without any", [&] {
         // Both ways to pay are empty. The refusal names the diamonds because the request asked to
         // pay with them; the same state without that wish is "NotEnoughVitality".
         SetCurrency(Model::CurrencyTypes::Vitality, 0);
         SetCurrency(Model::CurrencyTypes::Diamond, 0);
       },
       [&] { return start("Level_2", true); }, "NotEnoughDiamond", {}, nullptr},
      {"a start of no level", [&] { SetCurrency(Model::CurrencyTypes::Vitality, 3); },
       [&] { return start(std::nullopt, false); }, "RequestIsInvalid", {}, nullptr},
      {"a deck change", nullptr, [&] { return deck(4, 0); }, "ok", {"deck:4/0"},
       [&](const auto&, const auto& a) {
         // The two decks are stored in separate fields. Sending different values, 4 and 0, shows
         // that the server does not swap them or write one into both.
         return a.SelectedAttackCardDeck == Model::CardDeckTypes::E &&
                a.SelectedDefendCardDeck == Model::CardDeckTypes::A;
       }},
      {"a deck past the last", nullptr, [&] { return deck(0, 5); }, "RequestIsInvalid", {}, nullptr},
      {"a hostile deck index", nullptr, [&] { return deck(-7, 0); }, "RequestIsInvalid", {}, nullptr},
      {"a custom value", nullptr, [&] { return custom("tutorial", "3"); }, "ok", {"custom:tutorial=3"},
       [](const auto&, const auto& a) {
         // Counts entries and does not just look for one, so a server that appended the key twice
         // would fail.
         return std::count_if(a.CustomDatas.begin(), a.CustomDatas.end(), [](const auto& i) {
                  return i->Key == "tutorial" && i->Value == "3";
                }) == 1;
       }},
      {"the same key again", nullptr, [&] { return custom("tutorial", "4"); }, "ok", {"custom:tutorial=4"},
       [](const auto& b, const auto& a) {
         // The same key replaces its value: the list keeps its length and now holds "4". Looking
         // only for the new value would miss a second entry with the old one.
         return a.CustomDatas.size() == b.CustomDatas.size() &&
                std::any_of(a.CustomDatas.begin(), a.CustomDatas.end(), [](const auto& i) { return i->Value == "4"; });
       }},
      {"a custom value without a key", nullptr, [&] { return custom("", "x"); }, "RequestIsInvalid", {}, nullptr},
      {"a trigger off", nullptr, [&] { return trigger("intro", false); }, "ok", {"trigger:intro/off"},
       [](const auto&, const auto& a) {
         // The save keeps the triggers that are off, not those that are on. Switching "intro" off
         // therefore adds its key to the list.
         return std::count(a.DisabledClientGlobalTriggers.begin(), a.DisabledClientGlobalTriggers.end(),
                           Vessa::NullableString("intro")) == 1;
       }},
      {"the trigger off twice", nullptr, [&] { return trigger("intro", false); }, "ok", {"trigger:intro/off"},
       [](const auto&, const auto& a) {
         // Switching off what is off already answers and pushes as before, but the key must still
         // be listed once. With a duplicate, switching the trigger on would have to find both.
         return std::count(a.DisabledClientGlobalTriggers.begin(), a.DisabledClientGlobalTriggers.end(),
                           Vessa::NullableString("intro")) == 1;
       }},
      {"the trigger on", nullptr, [&] { return trigger("intro", true); }, "ok", {"trigger:intro/on"},
       [](const auto&, const auto& a) {
         // Switching the trigger on takes its key out of the list again, so the count goes back to
         // 0.
         return std::count(a.DisabledClientGlobalTriggers.begin(), a.DisabledClientGlobalTriggers.end(),
                           Vessa::NullableString("intro")) == 0;
       }},
      {"a game system opened", nullptr, [&] { return open(Model::GameSystemEnum::Guild); }, "ok", {"system:11"},
       [](const auto&, const auto& a) {
         // The opened system is listed once, and the push carries its number, 11. The row after
         // this one opens it again and expects an "ok" without a push and without a change in the
         // save.
         return std::count(a.OpenedGameSystem.begin(), a.OpenedGameSystem.end(), Model::GameSystemEnum::Guild) == 1;
       }},
      {"an open system again", nullptr, [&] { return open(Model::GameSystemEnum::Guild); }, "ok", {}, nullptr},
      {"a hostile game system", nullptr, [&] { return open(static_cast<Model::GameSystemEnum>(1000)); },
       "RequestIsInvalid", {}, nullptr},
      {"a card seen", nullptr, [&] { return seen("Sprout"); }, "ok", {"pet:Sprout/seen"},
       [](const auto&, const auto& a) {
         // Looks at the Sprout card alone and lets the other cards be new or not. That the player
         // owns a Sprout is shown by the answer: a card not owned gives "PetNotFound", as the next
         // row has it.
         return std::all_of(a.Pets.begin(), a.Pets.end(), [](const auto& p) { return p->Pet != "Sprout" || !p->IsNew; });
       }},
      {"a card the player lacks seen", nullptr, [&] { return seen("Pet_X"); }, "PetNotFound", {}, nullptr},
      {"a currency set", nullptr,
       [&] {
         // Sent through Bare so that the answer's type is checked too. The expected change is 1234
         // less the sample player's gold, which holds because no earlier row touches the gold.
         auto r = std::make_shared<DebugSetCurrency>();
         r->Type = Model::CurrencyTypes::Gold;
         r->Value = 1234;
         return Bare(Boxed(r), 1);
       },
       "ok:DebugSetCurrencyResult", {"currency:3=1234/" + std::to_string(1234 - samples.NewPlayer->Gold)},
       [](const auto&, const auto& a) { return a.Gold == 1234; }},
      {"a negative currency", nullptr,
       [&] {
         // Amounts below zero are refused, so the gold stays at the 1234 that the row above set.
         auto r = std::make_shared<DebugSetCurrency>();
         r->Type = Model::CurrencyTypes::Gold;
         r->Value = -1;
         return Bare(Boxed(r), 1);
       },
       "RequestIsInvalid", {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The preparation comes first, then the list is cleared and the snapshot taken. Cleared any
    // earlier, the list would hold the pushes that SetCurrency causes and each such row would
    // fail.
    if (c.Before) c.Before();
    pushes.clear();
    const auto before = Save();
    EXPECT_EQ(c.Send(), c.Answer);
    // The answer has arrived, but a push sent after it might not have. The short extra pumping
    // gives such a stray push the chance to show up and fail the comparison.
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, c.Pushes);
    const auto after = Save();
    // A null After asks for an unchanged save, byte for byte. That is used for refusals and also
    // for opening an open system again, which succeeds with nothing to do. The googletest macros
    // are built so that they can stand in an if and else without braces.
    if (c.After) EXPECT_TRUE(c.After(*before, *after));
    else EXPECT_EQ(Encoded(before), Encoded(after)) << "a refusal changes nothing";
  }
  for (const auto& handle : {names, currencies, playing, deckPushes, customs, triggers, systems, petPushes}) handle->Dispose();
}

// A finished level: its stars by the level's thresholds, its first clear's
// rewards once, the play closed; the pushes before the answer in a server's
// order (currencies, the level's record, the play's state).
TEST_F(GameRequestThreads, AFinishedLevelWritesItsStarsAndFirstRewardsOnce) {
  GameRules rules;
  // Star thresholds at 100, 200 and 300. With no gold the level gets no first reward record at
  // all, which later shows as "gold -1", whereas a record without gold reads "gold 0".
  auto level = [](std::int32_t gold) {
    auto l = std::make_shared<Model::LevelBasicInfo>();
    l->ScoreStar1 = 100;
    l->ScoreStar2 = 200;
    l->ScoreStar3 = 300;
    if (gold > 0) {
      l->FirstTimeRewards = std::make_shared<Model::RewardInfo>();
      l->FirstTimeRewards->Gold = gold;
    }
    return l;
  };
  rules.Levels["Level_1"] = level(50);
  rules.Levels["Level_2"] = level(0);
  // Given before the login, so that the session meets these levels and no others from its first
  // request on.
  game->SetRules(rules);
  Enter(sender);
  game->SetDevelopment(true);
  // Fixed amounts make the expected numbers absolute. Gold 100 and the first reward of 50 give
  // 150, the stars count up from 0, and 20 vitality is ample for the five starts in the table at
  // one each.
  SetCurrency(Model::CurrencyTypes::Vitality, 20);
  SetCurrency(Model::CurrencyTypes::Gold, 100);
  SetCurrency(Model::CurrencyTypes::Star, 0);
  std::vector<std::string> pushes;
  const auto currencies = sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    pushes.push_back("currency:" + std::to_string(static_cast<int>(n->CurrencyType)) + "=" + std::to_string(n->Value));
  });
  const auto states = sender.LevelStateNotifyNotify.Add([&](const std::shared_ptr<LevelStateNotify>& n) {
    pushes.push_back("level:" + n->Item->Level.value_or("") + "/" + std::to_string(static_cast<int>(n->Item->State)) +
                     "/" + std::to_string(n->Item->Star) + "/" + std::to_string(n->Item->HighScore));
  });
  const auto playing = sender.LevelPlayingStateNotifyNotify.Add([&](const std::shared_ptr<LevelPlayingStateNotify>& n) {
    pushes.push_back(std::string("playing:") + (n->IsLevelStarted ? "started" : "closed"));
  });
  auto start = [&](const char* key) {
    auto r = std::make_shared<StartLevel>();
    r->LevelKey = key;
    ASSERT_EQ(Sent(sender.SendStartLevel(r, Default, 1)), "ok");
  };
  std::string answer;
  // A null key sends the request without its outcome record. A success is folded into one line:
  // the stars of this play, the stars added to the player's total and the gold, where -1 stands
  // for an answer without rewards.
  auto finish = [&](const char* key, bool won, std::int32_t score) {
    auto r = std::make_shared<FinishLevel>();
    if (key != nullptr) {
      r->Info = std::make_shared<Model::FinishLevelInfo>();
      r->Info->LevelKey = key;
      r->Info->TargetCleared = won;
      r->Info->Score = score;
    }
    const auto o = Await(sender.SendFinishLevel(r, Default, 1));
    if (!o->Status.empty()) return o->Status;
    return "star " + std::to_string(o->Result->Star) + " +" + std::to_string(o->Result->StarAdd) + " gold " +
           std::to_string(o->Result->Rewards ? o->Result->Rewards->Gold : -1);
  };
  // Gold and Star are the totals in the save after the case and not differences. Start is needed
  // because one open play serves several rows.
  struct Case {
    const char* Name;
    const char* Start;  // the level started before (null: none)
    std::function<std::string()> Finish;
    std::string Answer;
    std::vector<std::string> Pushes;
    std::int32_t Gold, Star;  // the save's after
  };
  // The rows share one save. The second row starts Level_1 and its play stays open through two
  // refusals until the fourth row finishes it. Score 250 lies between 200 and 300 and gives 2
  // stars. Score 320 gives 3, so just one star is added. Score 50 is below the first threshold,
  // yet the win still gives 1 star, and the record stays at 3 and 320. The loss gives none in
  // spite of its 500. Level_9 can be started, but its finish answers "LevelNotFound".
  const Case cases[] = {
      {"a finish without a start", nullptr, [&] { return finish("Level_1", true, 250); }, "LevelNotStarted", {}, 100, 0},
      {"a finish without its outcome", "Level_1", [&] { return finish(nullptr, true, 0); }, "RequestIsInvalid", {}, 100, 0},
      {"a finish of another level", nullptr, [&] { return finish("Level_2", true, 250); }, "LevelNotStarted", {}, 100, 0},
      {"the first win, two stars", nullptr, [&] { return finish("Level_1", true, 250); }, "star 2 +2 gold 50",
       {"currency:5=2", "currency:3=150", "level:Level_1/2/2/250", "playing:closed"}, 150, 2},
      {"a better win, no second reward", "Level_1", [&] { return finish("Level_1", true, 320); }, "star 3 +1 gold 0",
       {"currency:5=3", "level:Level_1/2/3/320", "playing:closed"}, 150, 3},
      {"a worse win keeps the record", "Level_1", [&] { return finish("Level_1", true, 50); }, "star 1 +0 gold 0",
       {"level:Level_1/2/3/320", "playing:closed"}, 150, 3},
      {"a loss", "Level_2", [&] { return finish("Level_2", false, 500); }, "star 0 +0 gold -1",
       {"level:Level_2/1/0/0", "playing:closed"}, 150, 3},
      {"a level the server does not know", "Level_9", [&] { return finish("Level_9", true, 250); }, "LevelNotFound", {},
       150, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Start != nullptr) start(c.Start);
    // Lets the pushes of the start arrive before the list is cleared, so that they are not counted
    // for the finish. The snapshot follows for the same reason: the vitality paid for the start is
    // already gone from it.
    PumpFor(std::chrono::milliseconds(5));
    pushes.clear();
    const auto before = Save();
    EXPECT_EQ(c.Finish(), c.Answer);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, c.Pushes);
    const auto after = Save();
    EXPECT_EQ(after->Gold, c.Gold);
    EXPECT_EQ(after->Star, c.Star);
    // A row without pushes is a refusal and must leave the save untouched, which includes a play
    // that is still open. The other rows must have closed the play, or the next start would begin
    // from a wrong state.
    if (c.Pushes.empty()) EXPECT_EQ(Encoded(before), Encoded(after)) << "a refusal changes nothing";
    else EXPECT_FALSE(after->IsLevelStarted) << "the play is closed";
  }
  for (const auto& handle : {currencies, states, playing}) handle->Dispose();
}

// A card's level-up by its rarity's table: the next row's cards, gold and
// experience (which may raise the character level); refusals for an unknown card, a missing table, too few cards
// or gold and the highest level.
TEST_F(GameRequestThreads, ACardLevelsUpByItsRaritysTable) {
  GameRules rules;
  // Sprout and Clover differ in rarity, and further down just one table is given. Sprout finds its
  // table there and Clover does not, which yields the "DataNotFound" row.
  rules.PetRarities["Sprout"] = Model::RareValue::Normal;
  rules.PetRarities["Clover"] = Model::RareValue::Rare;
  auto table = std::make_shared<Model::CardLevelUpInfo>();
  auto row = [](std::int32_t cards, std::int32_t gold, std::int32_t experience) {
    auto r = std::make_shared<Model::CardLevelUpItem>();
    r->CardNum = cards;
    r->Gold = gold;
    r->Experience = experience;
    return r;
  };
  // The card's present level picks the row. Level 0 uses 2 cards, 10 gold and 5 experience; level
  // 1 uses 4 cards, 1000 gold and 8 experience. Level 2 equals the number of rows and is the
  // highest, so a further level-up is "FullLevel".
  table->LevelUps = {row(2, 10, 5), row(4, 1000, 8)};
  rules.CardLevelUps[0] = table;
  // 7 experience takes the character to level 2, so the second row's 8
  // raise it and leave 1.
  rules.PlayerRules = std::make_shared<Model::PlayerConfig>();
  // The two entries stand for character levels 1 and 2, and each holds what it costs to reach its
  // level. The first is 0 because a character begins there.
  for (const std::int32_t cost : {0, 7}) {
    auto level = std::make_shared<Model::CharacterLevelConfig>();
    level->LevelUpExp = cost;
    rules.PlayerRules->CharacterLevelConfigs.push_back(level);
  }
  game->SetRules(rules);
  Enter(sender);
  std::vector<std::string> pushes;
  const auto raised = sender.CharacterLevelUpNotifyNotify.Add(
      [&](const std::shared_ptr<CharacterLevelUpNotify>& n) { pushes.push_back("level:" + std::to_string(n->CharacterLevel)); });
  const auto currencies = sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    pushes.push_back("currency:" + std::to_string(static_cast<int>(n->CurrencyType)) + "=" + std::to_string(n->Value));
  });
  const auto pets = sender.PetItemNotifyNotify.Add([&](const std::shared_ptr<PetItemNotify>& n) {
    if (!n->Item) {
      pushes.push_back("pet:none");
      return;
    }
    pushes.push_back("pet:" + n->Item->Pet.value_or("") + "/" + std::to_string(n->Item->Level) + "/" +
                     std::to_string(n->Item->CardNum));
  });
  // The save before: Sprout at `level` with `cards`, and `gold`.
  auto setUp = [&](std::int32_t level, std::int32_t cards, std::int32_t gold) {
    // Sets the card and also resets the experience and the character level, so a row does not
    // inherit what the row before gained. Only the Sprout entry is changed, and other cards of the
    // sample stay as they are.
    auto save = Save();
    for (const auto& pet : save->Pets)
      if (pet && pet->Pet == "Sprout") {
        pet->Level = level;
        pet->CardNum = cards;
      }
    save->Gold = gold;
    save->Experience = 0;
    save->CharacterLevel = 1;
    game->SetSave(account->PlayerId, save);
  };
  struct Case {
    const char* Name;
    const char* Pet;
    std::int32_t Level, Cards, Gold;  // the save before
    std::string Answer;
    std::vector<std::string> Pushes;
  };
  // Traced for the first row: 5 cards less 4 leave 1, 2000 gold less 1000 leave 1000, and 8
  // experience pay the 7 for level 2 and leave 1. The pushes follow that order, with the card
  // last. In the second row the 5 experience stay below 7, so there is no level push. 999 gold is
  // one short of the price, and 3 cards are one short of 4. Level -3 gets the same refusal as a
  // level past the table.
  const Case cases[] = {
      {"a level-up that raises the character", "Sprout", 1, 5, 2000, "ok",
       {"currency:3=1000", "currency:1=1", "level:2", "pet:Sprout/2/1"}},
      {"the first row", "Sprout", 0, 2, 10, "ok", {"currency:3=0", "currency:1=5", "pet:Sprout/1/0"}},
      {"too few cards", "Sprout", 1, 3, 2000, "NotEnoughCard", {}},
      {"too little gold", "Sprout", 1, 5, 999, "NotEnoughGold", {}},
      {"the highest level", "Sprout", 2, 50, 5000, "FullLevel", {}},
      {"a hostile level", "Sprout", -3, 50, 5000, "FullLevel", {}},
      {"a card the player lacks", "Pet_X", 1, 5, 2000, "PetNotFound", {}},
      {"a rarity without a table", "Clover", 1, 5, 2000, "DataNotFound", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    setUp(c.Level, c.Cards, c.Gold);
    pushes.clear();
    const auto before = Save();
    auto r = std::make_shared<PetLevelUp>();
    r->Key = c.Pet;
    EXPECT_EQ(Sent(sender.SendPetLevelUp(r, Default, 1)), c.Answer);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, c.Pushes);
    // No expected pushes means a refusal here, so the save is compared with the snapshot. An
    // accepted level-up is checked through its pushes, which carry the new amounts.
    if (c.Pushes.empty()) {
      EXPECT_EQ(Encoded(before), Encoded(Save())) << "a refusal changes nothing";
    }
  }
  for (const auto& handle : {currencies, pets, raised}) handle->Dispose();
}

// The pushes an answer relies on come before it.
TEST_F(GameRequestThreads, TheNamePushComesBeforeItsAnswer) {
  Enter(sender);
  std::vector<std::string> order;
  const auto push = sender.PlayerNameUpdateNotifyNotify.Add(
      [&](const std::shared_ptr<PlayerNameUpdateNotify>&) { order.push_back("push"); });
  auto r = std::make_shared<SetPlayerName>();
  r->Name = "Dudo";
  // The answer is taken with a callback and not with Await, so that it lands in the same list as
  // the push and their order can be read off. An error answer adds nothing, and the wait below
  // would then fail.
  sender.SendSetPlayerName(r, Default, 1)->OnResult([&](const std::shared_ptr<SetPlayerNameResult>& a) {
    order.push_back(a && a->IsSuccessed ? "answer" : "refused");
  });
  // Waits for two entries of whatever kind. Were the push to come second, the list would still
  // fill up and the comparison would show the wrong order instead of a timeout.
  ASSERT_TRUE(Pump([&] { return order.size() >= 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"push", "answer"}));
  push->Dispose();
}

// The main screen's two clocks on channel 2: the daily reset answers the
// start of the server's day, the vitality recovery the server's now.
TEST_F(GameRequestThreads, TheDailyResetAndTheVitalityRecoveryAnswerTheServersClock) {
  Enter(sender);
  const auto reset = Await(sender.SendDailyResetTime(std::make_shared<DailyResetTime>(), Default, 2));
  ASSERT_TRUE(reset->Ok()) << reset->Status;
  ASSERT_TRUE(reset->Result);
  EXPECT_TRUE(reset->Result->Success);
  // A time equal to its own date has no time of day, so this checks that the answer is the start
  // of a day without knowing which day.
  EXPECT_EQ(reset->Result->Time, reset->Result->Time.Date());
  // The recovery's clock is the server's too.
  GameRules rules;
  // The recovery needs player rules with a recovery time, so the server gets them now. They are
  // set after the first request, since the reset time does not depend on them.
  rules.PlayerRules = std::make_shared<Model::PlayerConfig>();
  rules.PlayerRules->VitalityRecoverTime = 60;
  game->SetRules(rules);
  const auto recover = Await(sender.SendVitalityRecover(std::make_shared<VitalityRecover>(), Default, 2));
  ASSERT_TRUE(recover->Ok()) << recover->Status;
  ASSERT_TRUE(recover->Result);
  EXPECT_TRUE(recover->Result->Success);
  // Both answers have to fall on the same day, while the next check tells them apart. That works
  // as long as the server's clock does not stand exactly at midnight, where now and the day's
  // start would be equal.
  EXPECT_EQ(recover->Result->RecoverTime.Date(), reset->Result->Time);
  EXPECT_NE(recover->Result->RecoverTime, reset->Result->Time) << "now, not the day's start";
}

// A second login of the same player: the first session is told why and
// closed; the second goes on, and another player's session is left alone.
TEST_F(GameRequestThreads, ASecondLoginKicksTheFirstSession) {
  Enter(sender, "dev-kick");
  // Kept aside because the next Enter overwrites `account`. The id is needed twice more: to show
  // that the second login got the same player, and for the re-login.
  const auto first = account;
  // Shared by the subscriptions of the first and the second sender. The count tells which takeover
  // has happened: one entry after the second login, two after the re-login.
  std::vector<Model::KickedReasons> kicks;
  const auto kicked = sender.KickedNotifyNotify.Add(
      [&](const std::shared_ptr<KickedNotify>& k) { kicks.push_back(k->Reason); });

  // A bystander with a device of its own, logged in between the two logins of the same player. Its
  // session has to survive both, which shows that the server ends sessions by player and not
  // simply the older ones.
  ProtocolSender otherSender;
  const auto other = Connected();
  otherSender.SetRequester(other);
  Enter(otherSender, "dev-bystander");
  const auto bystander = account;

  ProtocolSender secondSender;
  const auto second = Connected();
  secondSender.SetRequester(second);
  // The same device code: the same account, a digest of its own.
  account = DeviceLogin("dev-kick");
  ASSERT_TRUE(account);
  ASSERT_EQ(account->PlayerId, first->PlayerId);
  // This login is what ends the first session. It goes over a connection of its own; the first
  // connection is still open and has to be, so that it can receive the kick.
  const auto o = GameLogIn(secondSender, *account);
  ASSERT_TRUE(o->Ok()) << o->Status;

  ASSERT_TRUE(Pump([&] { return !kicks.empty(); })) << "no kick";
  EXPECT_EQ(kicks, (std::vector<Model::KickedReasons>{Model::KickedReasons::LoginInAnotherPlace}));
  bool closedLine = false;
  // The kick reaches the client, but that the server took the session down is seen in its log. The
  // flag gathers the result over all passes, since the line may appear only after some pumping.
  ASSERT_TRUE(Pump([&] {
    for (const auto& line : serverLog.Lines())
      closedLine = closedLine || line.find("logged in on another session") != std::string::npos;
    return closedLine;
  }));
  // A heartbeat needs a live session, so an "ok" shows that the second login was not ended along
  // with the first.
  EXPECT_EQ(Sent(secondSender.SendHeartBeat(std::make_shared<HeartBeat>(), Default, 3)), "ok");
  auto name = std::make_shared<SetPlayerName>();
  name->Name = "Still";
  EXPECT_EQ(Sent(otherSender.SendSetPlayerName(name, Default, 1)), "ok") << "another player's session stays";
  // The rename is checked in the save of the bystander, taken by its own id, because `account` now
  // belongs to the other player.
  EXPECT_EQ(game->SaveOf(bystander->PlayerId)->PlayerName, "Still");

  // A reconnect's re-login takes the session over the same way: now the
  // second session is the one told.
  const auto kickedSecond = secondSender.KickedNotifyNotify.Add(
      [&](const std::shared_ptr<KickedNotify>& k) { kicks.push_back(k->Reason); });
  ProtocolSender thirdSender;
  const auto third = Connected();
  thirdSender.SetRequester(third);
  // The re-login carries just the player's id, taken from the first account, and runs over a third
  // connection. It must have the same effect on the session before it as a full login.
  auto relogin = std::make_shared<ReLogin>();
  relogin->PlayerId = first->PlayerId;
  ASSERT_EQ(Sent(thirdSender.SendReLogin(relogin, Default, 1)), "ok");
  // The list already holds the first kick, so the wait is for a second entry and the check then
  // looks at the last one.
  ASSERT_TRUE(Pump([&] { return kicks.size() >= 2; })) << "no second kick";
  EXPECT_EQ(kicks.back(), Model::KickedReasons::LoginInAnotherPlace);
  EXPECT_EQ(Sent(thirdSender.SendHeartBeat(std::make_shared<HeartBeat>(), Default, 3)), "ok");
  kicked->Dispose();
  kickedSecond->Dispose();
}

// A pool entry that always gives the same amounts (min and max equal), with
// its rate.
std::shared_ptr<Model::RewardPoolItem> FixedPoolEntry(float rate, std::int32_t gold, std::int32_t diamonds) {
  auto item = std::make_shared<Model::RewardPoolItem>();
  // The rate decides whether the entry is drawn, and the equal limits fix what it gives. With both
  // known, a test can expect exact amounts although the draw itself is random.
  item->PoolRate = rate;
  item->GoldMin = item->GoldMax = gold;
  item->DiamondMin = item->DiamondMax = diamonds;
  return item;
}

// The timer chest opens when its hours are up or, before, for its price in
// diamonds; the star chest at its count of stars, keeping the rest. Each
// opening draws from its pool (an entry of rate 0 is never drawn), pushes
// the currencies and then the chest's new state; a refusal changes nothing.
TEST_F(GameRequestThreads, AChestOpensByItsTimeOrStarsAndDrawsFromItsPool) {
  GameRules rules;
  rules.Game = std::make_shared<Model::DudodGameConfig>();
  // Four hours is the limit that the cases lie around: a start 3 hours ago is too early and one 4
  // hours ago is just in time, so the limit counts as reached when it is met exactly.
  rules.Game->TimerChestHours = 4;
  rules.Game->ChallengeChestStar = 10;
  rules.Game->TimerChestReward = "Pool.T";
  rules.Game->ChallengeChestReward = "Pool.C";
  auto timerPool = std::make_shared<Model::RewardPool>();
  // The entry of 999 stands first with rate 0, so a draw that ignored the rates or simply took the
  // first entry would show up in the gold. The star pool takes the other way: its two entries are
  // alike, so either may be drawn.
  timerPool->PoolItems = {FixedPoolEntry(0.0f, 999, 999), FixedPoolEntry(1.0f, 40, 0)};
  auto starPool = std::make_shared<Model::RewardPool>();
  starPool->PoolItems = {FixedPoolEntry(0.5f, 100, 5), FixedPoolEntry(0.5f, 100, 5)};
  rules.Pools["Pool.T"] = timerPool;
  rules.Pools["Pool.C"] = starPool;
  game->SetRules(rules);
  Enter(sender);
  // Read once and used for setting the chests' start times and for marking a push as "now". The
  // mark compares exact times, so the server's clock must not move between this line and the
  // openings.
  const auto now = DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc);
  std::vector<std::string> pushes;
  const auto currencies = sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    pushes.push_back("currency:" + std::to_string(static_cast<int>(n->CurrencyType)) + "=" + std::to_string(n->Value));
  });
  const auto chests = sender.ChestStateNotifyNotify.Add([&](const std::shared_ptr<ChestStateNotify>& n) {
    if (!n->Chest) {
      pushes.push_back("chest:none");
      return;
    }
    pushes.push_back("chest:" + std::to_string(static_cast<int>(n->Type)) + "/" + std::to_string(n->Chest->Value) +
                     "/" + std::to_string(n->Chest->Times) + (n->Chest->StartTime == now ? "/now" : "/before"));
  });
  struct Case {
    const char* Name;
    Model::ChestTypes Type;
    bool Diamonds;
    std::int64_t StartedHoursAgo;  // the timer chest's start
    std::int32_t Price, Stars, Diamond;  // the save before (the chest's price and stars, the diamonds)
    std::string Answer;
    std::vector<std::string> Pushes;
  };
  using T = Model::ChestTypes;
  // Every opening starts from 500 gold. The paid one takes 20 of 50 diamonds and adds 40 gold: 30
  // and 540. A price of 0 does not mean free; it leaves "TimeIsNotUp". The star chest takes 10 of
  // its 12 stars and keeps 2, then adds 100 gold and 5 diamonds. Its start time is left alone,
  // hence "before", while the timer chest starts anew. Times goes from 2 to 3 in both.
  const Case cases[] = {
      {"a timer chest before its time", T::Timer, false, 3, 20, 0, 50, "TimeIsNotUp", {}},
      {"before its time, without a price", T::Timer, true, 3, 0, 0, 50, "TimeIsNotUp", {}},
      {"before its time, too few diamonds", T::Timer, true, 3, 20, 0, 10, "NotEnoughDiamond", {}},
      {"before its time, paid", T::Timer, true, 3, 20, 0, 50, "ok gold 40 diamond 0",
       {"currency:4=30", "currency:3=540", "chest:1/0/3/now"}},
      {"a timer chest whose time is up", T::Timer, false, 4, 20, 0, 50, "ok gold 40 diamond 0",
       {"currency:3=540", "chest:1/0/3/now"}},
      {"a star chest short of its stars", T::Challenge, false, 0, 0, 9, 50, "NotEnoughStar", {}},
      {"a star chest past its stars", T::Challenge, false, 1, 0, 12, 50, "ok gold 100 diamond 5",
       {"currency:3=600", "currency:4=55", "chest:2/2/3/before"}},
      {"no chest kind", T::None, false, 0, 0, 0, 50, "RequestIsInvalid", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto save = Save();
    auto chest = std::make_shared<Model::ChestState>();
    chest->StartTime = now - TimeSpan::FromHours(c.StartedHoursAgo);
    chest->Price = c.Price;
    chest->Value = c.Stars;
    chest->Times = 2;
    // Two separate copies, so that the chests do not share one record. If they did, opening one
    // would change the other in the same save.
    save->TimerChest = CloneRecord(chest);
    save->ChallengeChest = CloneRecord(chest);
    save->Gold = 500;
    save->Diamond = c.Diamond;
    game->SetSave(account->PlayerId, save);
    pushes.clear();
    const auto before = Save();
    auto r = std::make_shared<OpenChest>();
    r->ChestType = c.Type;
    r->ConsumeDiamond = c.Diamonds;
    const auto o = Await(sender.SendOpenChest(r, Default, 1));
    // Three outcomes in one string: the refusal, a success that lacks its flag or its rewards, and
    // the amounts given. The middle one keeps the test from reading through a null pointer.
    const std::string got = !o->Status.empty() ? o->Status
                            : !o->Result || !o->Result->IsSuccess || !o->Result->Rewards
                                ? "not opened"
                                : "ok gold " + std::to_string(o->Result->Rewards->Gold) + " diamond " +
                                      std::to_string(o->Result->Rewards->Diamond);
    EXPECT_EQ(got, c.Answer);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, c.Pushes);
    const auto after = Save();
    // Refusals are done once the bytes match. The checks after the continue read the rewards of
    // the answer and would have nothing to read for them.
    if (c.Pushes.empty()) {
      EXPECT_EQ(Encoded(before), Encoded(after)) << "a refusal changes nothing";
      continue;
    }
    // The save holds what the pushes told the client.
    const auto& opened = c.Type == T::Timer ? after->TimerChest : after->ChallengeChest;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Times, 3);
    // The gold of the save must have grown by what the answer said. Together with the pushed total
    // this ties answer, push and save to each other.
    EXPECT_EQ(after->Gold, before->Gold + o->Result->Rewards->Gold);
  }
  // The ring chest: at the player configuration's banking cap the rings go
  // into it, and the pool of the character level (the last for a level
  // past the list) is drawn.
  rules.PlayerRules = std::make_shared<Model::PlayerConfig>();
  rules.PlayerRules->CurrencyBankingMax = 50;
  // Two pools for a list indexed by character level. The save below has level 7, past the end, so
  // the last pool with its 70 gold must be used and not the first with 1.
  rules.Game->RingChestRewards = {"Ex.Ring1", "Ex.Ring2"};
  auto ringPool = [](std::int32_t gold) {
    auto pool = std::make_shared<Model::RewardPoolEx>();
    auto item = std::make_shared<Model::RewardPoolExItem>();
    item->GoldMin = item->GoldMax = gold;
    pool->PoolItems = {item};
    return pool;
  };
  rules.PoolsEx["Ex.Ring1"] = ringPool(1);
  rules.PoolsEx["Ex.Ring2"] = ringPool(70);
  // The local rules have gained the player configuration and the ring pools since they were first
  // given, so they are handed to the server again.
  game->SetRules(rules);
  // 49 rings are one below the cap of 50 and are refused. 60 rings leave 10, and 500 gold become
  // 570. The first tuple spells out its type because the list's element type is deduced from it;
  // the second could not provide one.
  for (const auto& [rings, answer, expected] :
       {std::tuple<std::int32_t, std::string, std::vector<std::string>>{49, "NotEnoughRing", {}},
        {60, "ok gold 70", {"currency:6=10", "currency:3=570", "chest:4/0/1/before"}}}) {
    SCOPED_TRACE("a ring chest with " + std::to_string(rings) + " rings");
    auto save = Save();
    save->Ring = rings;
    save->Gold = 500;
    save->CharacterLevel = 7;
    // The save begins without a ring chest, so the server has to create it while opening. That is
    // why its push shows Times 1 and not a count carried over.
    save->RingChest = nullptr;
    game->SetSave(account->PlayerId, save);
    pushes.clear();
    const auto before = Save();
    auto ring = std::make_shared<OpenChest>();
    ring->ChestType = T::Ring;
    const auto o = Await(sender.SendOpenChest(ring, Default, 1));
    EXPECT_EQ(o->Status.empty() ? "ok gold " + std::to_string(o->Result->Rewards ? o->Result->Rewards->Gold : -1) : o->Status,
              answer);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, expected);
    if (expected.empty()) {
      EXPECT_EQ(Encoded(before), Encoded(Save())) << "a refusal changes nothing";
    }
  }
  // Without the game configuration the server cannot tell a chest's rules.
  game->SetRules(GameRules());
  auto r = std::make_shared<OpenChest>();
  r->ChestType = T::Timer;
  EXPECT_EQ(Sent(sender.SendOpenChest(r, Default, 1)), "DataNotFound");
  for (const auto& handle : {currencies, chests}) handle->Dispose();
}

// The draws are the server's own: two servers that see the same player make
// the same draws in the same order, whatever the clock says, and a pool's
// amounts stay within its entry's range.
TEST_F(GameRequestThreads, ALevelsRewardPoolIsDrawnFromTheServersSeededGenerator) {
  GameRules rules;
  auto level = std::make_shared<Model::LevelBasicInfo>();
  level->Rewards = "Pool.Level";
  rules.Levels["Level_1"] = level;
  auto pool = std::make_shared<Model::RewardPool>();
  auto entry = std::make_shared<Model::RewardPoolItem>();
  // A single entry at full rate, so the choice of entry is settled and the randomness lies in the
  // amounts alone. The wide range of gold makes equal draws unlikely by chance.
  entry->PoolRate = 1.0f;
  entry->GoldMin = 10;
  entry->GoldMax = 1000;
  entry->RingMin = 1;
  entry->RingMax = 3;
  pool->PoolItems = {entry};
  rules.Pools["Pool.Level"] = pool;
  // Plays the level `runs` times and collects the gold of each win. Each play needs its own start,
  // since a finish closes it. The amounts are checked against the entry's range on the way, with
  // both ends allowed.
  auto play = [&](std::int32_t runs) {
    std::vector<std::int32_t> golds;
    for (std::int32_t i = 0; i < runs; ++i) {
      auto start = std::make_shared<StartLevel>();
      start->LevelKey = "Level_1";
      EXPECT_EQ(Sent(sender.SendStartLevel(start, Default, 1)), "ok");
      auto finish = std::make_shared<FinishLevel>();
      finish->Info = std::make_shared<Model::FinishLevelInfo>();
      finish->Info->LevelKey = "Level_1";
      finish->Info->TargetCleared = true;
      const auto o = Await(sender.SendFinishLevel(finish, Default, 1));
      EXPECT_TRUE(o->Status.empty()) << o->Status;
      // Leaves early instead of reading through a null pointer. The short list then fails the size
      // check or the comparison in the caller.
      if (!o->Result || !o->Result->Rewards) return golds;
      EXPECT_GE(o->Result->Rewards->Gold, 10);
      EXPECT_LE(o->Result->Rewards->Gold, 1000);
      EXPECT_GE(o->Result->Rewards->Ring, 1);
      EXPECT_LE(o->Result->Rewards->Ring, 3);
      golds.push_back(o->Result->Rewards->Gold);
      // Moves the clock between plays by an amount that has nothing to do with the draws. If the
      // time took part in them, the second server, which plays five hours later, would give other
      // numbers.
      StepServerClock(TimeSpan::FromMinutes(7));
    }
    return golds;
  };
  game->SetRules(rules);
  Enter(sender, "dev-draws");
  const std::int64_t player = account->PlayerId;
  const auto first = play(4);
  ASSERT_EQ(first.size(), 4u);
  // Four equal values would satisfy the comparison between the servers without showing anything,
  // so at least one draw has to differ from the first.
  EXPECT_NE(std::count(first.begin(), first.end(), first.front()), 4) << "every draw the same";
  const auto gold = Save()->Gold;

  // A fresh server, the same player at a later hour: the same draws.
  client->Dispose();
  // Built from the same digests, salt and samples as before, so accounts from the login server are
  // accepted and the player starts from the same sample. No store of saves is given, so nothing of
  // the first run is carried over.
  game = std::make_unique<GameServer>(GameServerSettings{Settings(true), loginDigests, guildDigests, salt, false, samples});
  game->Start();
  login->SetGameServer(game->EndPoint());
  game->SetRules(rules);
  StepServerClock(TimeSpan::FromHours(5));
  client = Connected();
  sender.SetRequester(client);
  Enter(sender, "dev-draws");
  ASSERT_EQ(account->PlayerId, player);
  EXPECT_EQ(play(4), first);
  // Both runs start from the sample and draw the same amounts, so the totals must agree. Had the
  // save survived, the total would hold the gold of both runs.
  EXPECT_EQ(Save()->Gold, gold) << "the new server's save started from the sample again";
}

// Cooking: a waiting hotpot goes to the first empty stove for its hotpot's
// cooking time; a cooked one is collected for its fixed reward and a draw
// from its pool at its rank, before its time only for the shop's price of
// the rest. Each refusal names the slot's state and changes nothing.
TEST_F(GameRequestThreads, AHotpotCooksInTheFirstEmptyStoveAndIsCollectedByTimeOrDiamonds) {
  GameRules rules;
  auto hotpot = std::make_shared<Model::HotpotInfo>();
  hotpot->CookingDuration = 1800;
  hotpot->FixedReward = std::make_shared<Model::RewardInfo>();
  hotpot->FixedReward->Gold = 30;
  // Rank 2 of the hotpot has to draw from the second pool, with 5 gold and 7 experience. The first
  // pool gives 900 gold, so an index that is off by one would be plain to see.
  hotpot->PooledRewardsA = {"Ex.Rank1", "Ex.Rank2"};
  rules.Hotpots["Hotpot.A"] = hotpot;
  auto pool = std::make_shared<Model::RewardPoolEx>();
  auto entry = std::make_shared<Model::RewardPoolExItem>();
  entry->GoldMin = entry->GoldMax = 5;
  entry->ExperienceMin = entry->ExperienceMax = 7;
  pool->PoolItems = {entry};
  auto other = std::make_shared<Model::RewardPoolEx>();
  auto wrong = std::make_shared<Model::RewardPoolExItem>();
  wrong->GoldMin = wrong->GoldMax = 900;
  other->PoolItems = {wrong};
  rules.PoolsEx["Ex.Rank1"] = other;
  rules.PoolsEx["Ex.Rank2"] = pool;
  game->SetRules(rules);
  GameLoginContent content;
  content.Shop = std::make_shared<Model::ShopConfig>();
  // One diamond stands for 60 seconds. The stove below has 1800 seconds left, so finishing it
  // early costs 30 diamonds, and the case with 29 is refused.
  content.Shop->DiamondTimeRate = 60;  // a diamond a minute
  game->SetLoginContent(content);
  Enter(sender);
  const auto now = DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc);

  std::vector<std::string> pushes;
  const auto currencies = sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    pushes.push_back("currency:" + std::to_string(static_cast<int>(n->CurrencyType)) + "=" + std::to_string(n->Value));
  });
  const auto hotpots = sender.HotpotSlotStateNotifyNotify.Add([&](const std::shared_ptr<HotpotSlotStateNotify>& n) {
    pushes.push_back("hotpot:" + std::to_string(n->Index) + "/" +
                     (n->Slot ? std::to_string(static_cast<int>(n->Slot->State)) : std::string("none")));
  });
  const auto stoves = sender.CookingSlotStateNotifyNotify.Add([&](const std::shared_ptr<CookingSlotStateNotify>& n) {
    if (!n->Slot) {
      pushes.push_back("stove:none");
      return;
    }
    std::string line = "stove:" + std::to_string(n->Index) + "/" + std::to_string(static_cast<int>(n->Slot->State));
    // The hotpot, its rank and the time left are added for a cooking stove alone. The time is
    // written relative to `now`, so "+1800s" can be expected whatever the clock says.
    if (n->Slot->State == Model::CookingSlotStates::HasHotPot)
      line += "/" + n->Slot->Hotpot.value_or("") + "/r" + std::to_string(n->Slot->Rank) + "/+" +
              std::to_string((n->Slot->FinishTime - now).Ticks / TimeSpan::TicksPerSecond) + "s";
    pushes.push_back(line);
  });
  // The save before each case: hotpot slots [Hotpot.A at rank 2, empty, an
  // unknown hotpot]; stoves [cooking Hotpot.A for another 1800 s, empty].
  auto setUp = [&](const std::function<void(Model::GameData&)>& change) {
    // Rebuilds the slots, the stoves and the currencies for each case and applies the case's own
    // change last. A case thus starts from the same state no matter what the one before did with
    // it.
    auto save = Save();
    auto waiting = [](const char* key, Model::HotpotSlotStates state) {
      auto slot = std::make_shared<Model::HotpotSlotItem>();
      slot->State = state;
      if (key != nullptr) slot->Hotpot = key;
      slot->Rank = 2;
      return slot;
    };
    save->HotpotSlots = {waiting("Hotpot.A", Model::HotpotSlotStates::HasHotpot),
                         waiting(nullptr, Model::HotpotSlotStates::Empty),
                         waiting("Hotpot.X", Model::HotpotSlotStates::HasHotpot)};
    auto busy = std::make_shared<Model::CookingSlotItem>();
    busy->State = Model::CookingSlotStates::HasHotPot;
    busy->Hotpot = "Hotpot.A";
    busy->Rank = 2;
    busy->FinishTime = now + TimeSpan::FromSeconds(1800);
    // The second stove is a new record with nothing in it, and the server treats it as empty:
    // cooking goes into it, and collecting from it answers "SlotIsEmpty".
    save->CookingSlots = {busy, std::make_shared<Model::CookingSlotItem>()};
    save->Gold = 500;
    save->Diamond = 100;
    save->Experience = 0;
    if (change) change(*save);
    game->SetSave(account->PlayerId, save);
  };
  auto cook = [&](std::int32_t index) {
    auto r = std::make_shared<StartCooking>();
    r->Index = index;
    const auto o = Await(sender.SendStartCooking(r, Default, 1));
    return o->Status.empty() ? "ok stove " + std::to_string(o->Result->CookingSlotIndex) : o->Status;
  };
  auto collect = [&](std::int32_t index, bool diamonds) {
    auto r = std::make_shared<GetCookingReward>();
    r->Index = index;
    r->ConsumeDiamond = diamonds;
    const auto o = Await(sender.SendGetCookingReward(r, Default, 1));
    if (!o->Status.empty()) return o->Status;
    if (!o->Result->Rewards) return std::string("ok no reward");
    return "ok gold " + std::to_string(o->Result->Rewards->Gold) + " experience " +
           std::to_string(o->Result->Rewards->Experience);
  };
  // Copies the busy stove into the empty place as a record of its own, so that the two stoves do
  // not share one.
  auto bothBusy = [&](Model::GameData& save) { save.CookingSlots[1] = CloneRecord(save.CookingSlots[0]); };
  auto stoveIn = [](Model::CookingSlotStates state) {
    auto slot = std::make_shared<Model::CookingSlotItem>();
    slot->State = state;
    if (state != Model::CookingSlotStates::Empty) slot->Hotpot = "Hotpot.A";
    return slot;
  };
  using Stove = Model::CookingSlotStates;
  // An empty stove is taken before a stolen hotpot's; a stove being opened
  // never is.
  auto lostOpeningEmpty = [&](Model::GameData& save) {
    // The empty stove stands last on purpose. A search that took the first usable stove would
    // choose the lost one at 0, while the expected answer is stove 2.
    save.CookingSlots = {stoveIn(Stove::HotpotLost), stoveIn(Stove::SlotOpening), stoveIn(Stove::Empty)};
  };
  auto lostOrOpeningOnly = [&](Model::GameData& save) {
    // No stove is empty here, so the lost one at the end is reused. The null entry in the middle
    // must be passed over and neither be used nor read.
    save.CookingSlots = {stoveIn(Stove::SlotOpening), nullptr, stoveIn(Stove::HotpotLost)};
  };
  // A stove being opened and a null entry leave no place to cook, and the answer is "SlotIsFull"
  // as when all stoves are busy.
  auto openingOnly = [&](Model::GameData& save) { save.CookingSlots = {stoveIn(Stove::SlotOpening), nullptr}; };
  auto cooked = [&](Model::GameData& save) { save.CookingSlots[0]->FinishTime = now - TimeSpan::FromSeconds(1); };
  struct Case {
    const char* Name;
    std::function<void(Model::GameData&)> Change;
    std::function<std::string()> Send;
    std::string Answer;
    std::vector<std::string> Pushes;
  };
  // Collecting gives the fixed 30 gold plus 5 from the pool, so 500 becomes 535, and 7 experience
  // from the pool. Paid early, the diamonds are taken first, 100 to 70, and their push leads the
  // list. Starting to cook pushes the emptied hotpot slot before the stove. Indices outside the
  // list, below or above, are "SlotIsNotOpened", which is kept apart from a slot that exists and
  // is empty.
  const Case cases[] = {
      {"a hotpot slot past the list", nullptr, [&] { return cook(3); }, "SlotIsNotOpened", {}},
      {"a hostile slot index", nullptr, [&] { return cook(-1); }, "SlotIsNotOpened", {}},
      {"an empty hotpot slot", nullptr, [&] { return cook(1); }, "SlotIsEmpty", {}},
      {"a hotpot the rules lack", nullptr, [&] { return cook(2); }, "DataNotFound", {}},
      {"every stove busy", bothBusy, [&] { return cook(0); }, "SlotIsFull", {}},
      {"no stove empty: the stolen hotpot's", lostOrOpeningOnly, [&] { return cook(0); }, "ok stove 2",
       {"hotpot:0/0", "stove:2/2/Hotpot.A/r2/+1800s"}},
      {"only a stove being opened", openingOnly, [&] { return cook(0); }, "SlotIsFull", {}},
      {"past a lost stove and one being opened", lostOpeningEmpty, [&] { return cook(0); }, "ok stove 2",
       {"hotpot:0/0", "stove:2/2/Hotpot.A/r2/+1800s"}},
      {"cooking in the first empty stove", nullptr, [&] { return cook(0); }, "ok stove 1",
       {"hotpot:0/0", "stove:1/2/Hotpot.A/r2/+1800s"}},
      {"a stove past the list", nullptr, [&] { return collect(2, false); }, "SlotIsNotOpened", {}},
      {"an empty stove", nullptr, [&] { return collect(1, false); }, "SlotIsEmpty", {}},
      {"before its time", nullptr, [&] { return collect(0, false); }, "TimeIsNotUp", {}},
      {"before its time, too few diamonds", [](Model::GameData& s) { s.Diamond = 29; },
       [&] { return collect(0, true); }, "NotEnoughDiamond", {}},
      {"before its time, for diamonds", nullptr, [&] { return collect(0, true); }, "ok gold 35 experience 7",
       {"currency:4=70", "currency:3=535", "currency:1=7", "stove:0/0"}},
      {"once it is cooked", cooked, [&] { return collect(0, false); }, "ok gold 35 experience 7",
       {"currency:3=535", "currency:1=7", "stove:0/0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The save is given to the server before the snapshot is taken, so the comparison for refusals
    // starts from the state the case asked for.
    setUp(c.Change);
    pushes.clear();
    const auto before = Save();
    EXPECT_EQ(c.Send(), c.Answer);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, c.Pushes);
    if (c.Pushes.empty()) {
      EXPECT_EQ(Encoded(before), Encoded(Save())) << "a refusal changes nothing";
    }
  }
  for (const auto& handle : {currencies, hotpots, stoves}) handle->Dispose();
}

// The next hotpot slot or stove opens at the character level its curve
// names, for the price its curve names in gold (the missing gold in
// diamonds when asked); only the first index without a slot, and no more
// slots than the curve lists.
TEST_F(GameRequestThreads, ASlotOpensAtItsLevelForItsPrice) {
  GameRules rules;
  rules.Game = std::make_shared<Model::DudodGameConfig>();
  rules.Game->HotpotSlotOpenLevels = "Curve.HotpotLevels";
  rules.Game->HotpotSlotOpenPrices = "Curve.HotpotPrices";
  rules.Game->CookingSlotOpenLevels = "Curve.CookingLevels";
  auto curve = [](std::vector<float> values) {
    auto c = std::make_shared<Model::ValueLevelUpInfo>();
    c->LevelUps = std::move(values);
    return c;
  };
  // The slot's index picks the entry in both curves. Slot 1 opens at level 1 for 100 gold; slot 2
  // needs level 3. Three entries mean three slots at most, so index 3 answers "SlotIsFull" even
  // for a level 9 player.
  rules.Curves["Curve.HotpotLevels"] = curve({1, 1, 3});
  // The fraction in 250.9 is dropped. With 200 gold the player lacks 50, which costs 5 diamonds at
  // ten gold each, and 50 go down to 45. Four diamonds are one too few.
  rules.Curves["Curve.HotpotPrices"] = curve({0, 100, 250.9f});
  // For the stoves there are levels but no price curve. The last case shows that a slot is then
  // free, and the answer is no refusal.
  rules.Curves["Curve.CookingLevels"] = curve({1, 2});
  game->SetRules(rules);
  GameLoginContent content;
  content.Shop = std::make_shared<Model::ShopConfig>();
  content.Shop->DiamondGoldRate = 10;  // ten gold a diamond
  game->SetLoginContent(content);
  Enter(sender);
  std::vector<std::string> pushes;
  const auto currencies = sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    // Adds the push's intent to the amount, since the client is told why a currency changed. Gold
    // and diamonds of one purchase must carry the same one.
    pushes.push_back("currency:" + std::to_string(static_cast<int>(n->CurrencyType)) + "=" + std::to_string(n->Value) + " by " +
                     std::to_string(static_cast<int>(n->Intent)));
  });
  const auto hotpots = sender.HotpotSlotStateNotifyNotify.Add(
      [&](const std::shared_ptr<HotpotSlotStateNotify>& n) { pushes.push_back("hotpot:" + std::to_string(n->Index)); });
  const auto stoves = sender.CookingSlotStateNotifyNotify.Add(
      [&](const std::shared_ptr<CookingSlotStateNotify>& n) { pushes.push_back("stove:" + std::to_string(n->Index)); });
  auto openHotpot = [&](std::int32_t index, bool diamonds) {
    auto r = std::make_shared<OpenHotpotSlot>();
    r->Index = index;
    r->ConsumeDiamond = diamonds;
    return Sent(sender.SendOpenHotpotSlot(r, Default, 1));
  };
  auto openStove = [&](std::int32_t index) {
    auto r = std::make_shared<OpenCookingSlot>();
    r->Index = index;
    return Sent(sender.SendOpenCookingSlot(r, Default, 1));
  };
  struct Case {
    const char* Name;
    std::int32_t HotpotSlots, Level, Gold, Diamond;  // the save before
    std::function<std::string()> Send;
    std::string Answer;
    std::vector<std::string> Pushes;
  };
  // Index 1 is the next one when one slot is open, so 0 is open already, 2 skips one, and -7 is no
  // index at all; the three get the same refusal. A price of 0 pushes no currency, as the free
  // first slot shows. When gold falls short and diamonds may be used, the gold is used up first:
  // 200 to 0, then the diamonds.
  const Case cases[] = {
      {"an open slot again", 1, 5, 1000, 0, [&] { return openHotpot(0, false); }, "RequestIsInvalid", {}},
      {"a slot past the next", 1, 5, 1000, 0, [&] { return openHotpot(2, false); }, "RequestIsInvalid", {}},
      {"a hostile index", 1, 5, 1000, 0, [&] { return openHotpot(-7, false); }, "RequestIsInvalid", {}},
      {"the next slot, for gold", 1, 5, 1000, 0, [&] { return openHotpot(1, false); }, "ok",
       {"currency:3=900 by 9", "hotpot:1"}},
      {"a free first slot", 0, 1, 0, 0, [&] { return openHotpot(0, false); }, "ok", {"hotpot:0"}},
      {"below its level", 2, 2, 1000, 0, [&] { return openHotpot(2, false); }, "NotEnoughCharacterLevel", {}},
      {"short of gold", 2, 3, 200, 50, [&] { return openHotpot(2, false); }, "NotEnoughGold", {}},
      {"short of gold, paid in diamonds", 2, 3, 200, 50, [&] { return openHotpot(2, true); }, "ok",
       {"currency:3=0 by 9", "currency:4=45 by 9", "hotpot:2"}},
      {"short of gold and diamonds", 2, 3, 200, 4, [&] { return openHotpot(2, true); }, "NotEnoughDiamond", {}},
      {"past the curve", 3, 9, 1000, 0, [&] { return openHotpot(3, false); }, "SlotIsFull", {}},
      {"a stove without a price curve", 0, 1, 1000, 0, [&] { return openStove(0); }, "ok", {"stove:0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto save = Save();
    save->HotpotSlots.clear();
    for (std::int32_t i = 0; i < c.HotpotSlots; ++i) save->HotpotSlots.push_back(std::make_shared<Model::HotpotSlotItem>());
    // The stoves are removed for all cases. The count further down adds both lists and needs the
    // stoves to begin at zero.
    save->CookingSlots.clear();
    save->CharacterLevel = c.Level;
    save->Gold = c.Gold;
    save->Diamond = c.Diamond;
    game->SetSave(account->PlayerId, save);
    pushes.clear();
    const auto before = Save();
    EXPECT_EQ(c.Send(), c.Answer);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, c.Pushes);
    const auto after = Save();
    if (c.Pushes.empty()) {
      EXPECT_EQ(Encoded(before), Encoded(after)) << "a refusal changes nothing";
    } else {
      // A success adds exactly one slot, be it for a hotpot or a stove. The sum covers both
      // without the case having to say which list should grow.
      EXPECT_EQ(after->HotpotSlots.size() + after->CookingSlots.size(), before->HotpotSlots.size() + 1);
    }
  }
  for (const auto& handle : {currencies, hotpots, stoves}) handle->Dispose();
}

// A shop chest: its daily count and cool-down first, then its price in its
// currency (the missing gold in diamonds when asked; free when the advert
// pays), then a draw from its pool; the currencies are pushed before the
// chest's new state, and that before the answer.
TEST_F(GameRequestThreads, AShopChestIsBoughtWithinItsLimitsAndDrawsFromItsPool) {
  GameRules rules;
  auto pool = std::make_shared<Model::RewardPoolEx>();
  auto entry = std::make_shared<Model::RewardPoolExItem>();
  // The content is 20 gold and 1 diamond. Because the chest can be paid in gold and diamonds too,
  // a case may see the same currency pushed twice, once for the price and once for the reward.
  entry->GoldMin = entry->GoldMax = 20;
  entry->DiamondMin = entry->DiamondMax = 1;
  pool->PoolItems = {entry};
  rules.PoolsEx["Ex.Shop"] = pool;
  game->SetRules(rules);
  // All offers share a limit of 2 a day and a cool-down of 10 minutes, which is the "+600s" in the
  // pushes.
  auto chestOffer = [](Model::CurrencyTypes currency, std::int32_t value, const char* reward, bool ads) {
    auto c = std::make_shared<Model::ShopChestConfig>();
    c->Currency = currency;
    c->Value = value;
    c->Reward = reward;
    c->RequireAds = ads;
    c->DailyCountLimit = 2;
    c->CoolDownM = 10;
    return c;
  };
  GameLoginContent content;
  content.Shop = std::make_shared<Model::ShopConfig>();
  content.Shop->DiamondGoldRate = 10;
  // Three offers for three ways to pay: gold, an advert with no currency, and rings. The third
  // names a pool that the rules do not hold, which makes it fail only after the price has been
  // found affordable.
  content.Shop->ShopChests = {chestOffer(Model::CurrencyTypes::Gold, 100, "Ex.Shop", false),
                              chestOffer(Model::CurrencyTypes::None, 0, "Ex.Shop", true),
                              chestOffer(Model::CurrencyTypes::Ring, 5, "Ex.Missing", false)};
  game->SetLoginContent(content);
  Enter(sender);
  const auto now = DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc);
  std::vector<std::string> pushes;
  const auto currencies = sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    pushes.push_back("currency:" + std::to_string(static_cast<int>(n->CurrencyType)) + "=" + std::to_string(n->Value));
  });
  const auto chests = sender.ShopChestNotifyNotify.Add([&](const std::shared_ptr<ShopChestNotify>& n) {
    pushes.push_back("shop:" + std::to_string(n->Index) + "/" + (n->Item ? std::to_string(n->Item->BuyCount) + "/+" +
                                                                               std::to_string((n->Item->CoolDownEndTime - now).Ticks / TimeSpan::TicksPerSecond) + "s"
                                                                         : std::string("none")));
  });
  struct Case {
    const char* Name;
    std::int32_t Index;
    bool Diamonds;
    std::int32_t Bought, Gold, Diamond, Ring;  // the save before (Bought: the chest's count today)
    bool InCoolDown;
    std::string Answer;
    std::vector<std::string> Pushes;
  };
  // Paid in gold, 500 goes to 400 and the reward makes it 420. With 40 gold the missing 60 cost 6
  // diamonds: 50 to 44, then 45 with the reward, and the gold goes to 0 and then 20. The advert's
  // chest takes nothing, so there is no push for a price. With 10 rings and no pool the answer is
  // "RewardNotFound", and the rings must still be there.
  const Case cases[] = {
      {"a chest the shop lacks", 3, false, 0, 500, 50, 10, false, "RequestIsInvalid", {}},
      {"a hostile index", -1, false, 0, 500, 50, 10, false, "RequestIsInvalid", {}},
      {"a gold chest", 0, false, 0, 500, 50, 10, false, "ok gold 20",
       {"currency:3=400", "currency:3=420", "currency:4=51", "shop:0/1/+600s"}},
      {"its daily count reached", 0, false, 2, 500, 50, 10, false, "TimesLimitExceededDaily", {}},
      {"in its cool-down", 0, false, 1, 500, 50, 10, true, "IsInCD", {}},
      {"short of gold", 0, false, 0, 40, 50, 10, false, "NotEnoughGold", {}},
      {"short of gold, paid in diamonds", 0, true, 0, 40, 50, 10, false, "ok gold 20",
       {"currency:3=0", "currency:4=44", "currency:3=20", "currency:4=45", "shop:0/1/+600s"}},
      {"the advert's chest", 1, true, 0, 500, 50, 10, false, "ok gold 20",
       {"currency:3=520", "currency:4=51", "shop:1/1/+600s"}},
      {"short of rings", 2, false, 0, 500, 50, 3, false, "NotEnoughRing", {}},
      {"a pool the rules lack", 2, false, 0, 500, 50, 10, false, "RewardNotFound", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto save = Save();
    save->ShopChests.clear();
    // The list is filled up to the chest asked for, so that back() is that chest. For the indices
    // 3 and -1 the shop has no offer, and the list stays empty.
    if (c.Index >= 0 && c.Index < 3) {
      for (std::int32_t i = 0; i <= c.Index; ++i) save->ShopChests.push_back(std::make_shared<Model::PlayerShopChestItem>());
      save->ShopChests.back()->BuyCount = c.Bought;
      // The cool-down ends a minute from now. The case that uses it has bought one of two, so the
      // day's limit cannot be the reason for its refusal.
      if (c.InCoolDown) save->ShopChests.back()->CoolDownEndTime = now + TimeSpan::FromMinutes(1);
    }
    save->Gold = c.Gold;
    save->Diamond = c.Diamond;
    save->Ring = c.Ring;
    game->SetSave(account->PlayerId, save);
    pushes.clear();
    const auto before = Save();
    auto r = std::make_shared<ShopOpenChest>();
    r->Index = c.Index;
    r->ConsumeDiamond = c.Diamonds;
    const auto o = Await(sender.SendShopOpenChest(r, Default, 1));
    EXPECT_EQ(o->Status.empty() ? "ok gold " + std::to_string(o->Result && o->Result->Rewards ? o->Result->Rewards->Gold : -1)
                                : o->Status,
              c.Answer);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, c.Pushes);
    if (c.Pushes.empty()) {
      EXPECT_EQ(Encoded(before), Encoded(Save())) << "a refusal changes nothing";
    }
  }
  // Without login content there is no shop to buy from. The answer must then be "DataNotFound",
  // not the "RequestIsInvalid" given for a bad index.
  game->SetLoginContent(GameLoginContent());
  auto r = std::make_shared<ShopOpenChest>();
  EXPECT_EQ(Sent(sender.SendShopOpenChest(r, Default, 1)), "DataNotFound") << "no shop configuration";
  for (const auto& handle : {currencies, chests}) handle->Dispose();
}

// A rewarded advert: only while its switch is on and the day's adverts are
// under their count; the vitality it restores, or the minutes it takes off
// a cooking stove (never past now), then the day's counts.
TEST_F(GameRequestThreads, ARewardedAdvertGivesItsRewardWithinTheDaysCount) {
  Enter(sender);
  const auto now = DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc);
  std::vector<std::string> pushes;
  const auto currencies = sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    pushes.push_back("currency:" + std::to_string(static_cast<int>(n->CurrencyType)) + "=" + std::to_string(n->Value));
  });
  const auto stoves = sender.CookingSlotStateNotifyNotify.Add([&](const std::shared_ptr<CookingSlotStateNotify>& n) {
    // The time left is counted from `now`. A sped-up stove must not end in the past, so the lowest
    // value expected is "+0s".
    pushes.push_back("stove:" + std::to_string(n->Index) + "/+" +
                     std::to_string(n->Slot ? (n->Slot->FinishTime - now).Ticks / TimeSpan::TicksPerSecond : -1) + "s");
  });
  const auto views = sender.AdViewTimesNotifyNotify.Add([&](const std::shared_ptr<AdViewTimesNotify>& n) {
    pushes.push_back("views:" + std::to_string(n->ViewTimes) + "/" + std::to_string(n->TotalDailyAdsCount));
  });
  // Reads the amount from the answer itself, so that the 5 of the configuration is seen in the
  // answer and, as 10 going to 15, in the push.
  auto vitality = [&] {
    const auto o = Await(sender.SendAdsRecoverVitality(std::make_shared<AdsRecoverVitality>(), Default, 1));
    return o->Status.empty() ? "ok +" + std::to_string(o->Result->VitalityRecover) : o->Status;
  };
  auto speedUp = [&](std::int32_t index) {
    auto r = std::make_shared<AdsCookingSpeedUp>();
    r->CookingIndex = index;
    return Sent(sender.SendAdsCookingSpeedUp(r, Default, 1));
  };
  struct Case {
    const char* Name;
    bool Enabled;
    std::int32_t Viewed;      // the day's adverts before
    std::int64_t LeftMinutes;  // the cooking stove's time left
    std::function<std::string()> Send;
    std::string Answer;
    std::vector<std::string> Pushes;
  };
  // The limit is 3 adverts a day: with 1 seen the request passes and the count goes to 2, with 3
  // seen it is refused. The total goes from 7 to 8 alongside. A speed-up takes 10 minutes off, so
  // 30 minutes become 1200 seconds and 4 minutes become 0. A stove with nothing left is refused,
  // so no advert is counted for it.
  const Case cases[] = {
      {"vitality", true, 1, 30, vitality, "ok +5", {"currency:2=15", "views:2/8"}},
      {"vitality past the day's count", true, 3, 30, vitality, "MaxAdsViewTimesReach", {}},
      {"vitality with its switch off", false, 0, 30, vitality, "NotAllowed", {}},
      {"a stove sped up", true, 0, 30, [&] { return speedUp(0); }, "ok", {"stove:0/+1200s", "views:1/8"}},
      {"a stove sped past its end", true, 0, 4, [&] { return speedUp(0); }, "ok", {"stove:0/+0s", "views:1/8"}},
      {"a stove already done", true, 0, 0, [&] { return speedUp(0); }, "RequestIsInvalid", {}},
      {"an empty stove", true, 0, 30, [&] { return speedUp(1); }, "SlotIsEmpty", {}},
      {"a stove past the list", true, 0, 30, [&] { return speedUp(2); }, "SlotIsNotOpened", {}},
      {"a hostile stove index", true, 0, 30, [&] { return speedUp(-1); }, "SlotIsNotOpened", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Built anew for each case because the switches differ between them. Both switches follow the
    // one flag, as a case sends just one kind of request.
    GameLoginContent content;
    content.Ads = std::make_shared<Model::AdsConfig>();
    content.Ads->MaxAdsViewTimesDaily = 3;
    content.Ads->VitalityRecoverEnabled = c.Enabled;
    content.Ads->VitalityRecoverCount = 5;
    content.Ads->CookingSpeedUpEnabled = c.Enabled;
    content.Ads->CookingSpeedUpM = 10;
    game->SetLoginContent(content);
    auto save = Save();
    save->Vitality = 10;
    save->AdViewTimesDaily = c.Viewed;
    save->TotalDailyAdsCount = 7;
    auto cooking = std::make_shared<Model::CookingSlotItem>();
    // The first stove cooks with the time the case gives it and the second is empty. Index 1
    // therefore tells an empty stove from index 2, which does not exist.
    cooking->State = Model::CookingSlotStates::HasHotPot;
    cooking->Hotpot = "Hotpot.A";
    cooking->FinishTime = now + TimeSpan::FromMinutes(c.LeftMinutes);
    save->CookingSlots = {cooking, std::make_shared<Model::CookingSlotItem>()};
    game->SetSave(account->PlayerId, save);
    pushes.clear();
    const auto before = Save();
    EXPECT_EQ(c.Send(), c.Answer);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, c.Pushes);
    if (c.Pushes.empty()) {
      EXPECT_EQ(Encoded(before), Encoded(Save())) << "a refusal changes nothing";
    }
  }
  for (const auto& handle : {currencies, stoves, views}) handle->Dispose();
}

// A purchase grants its product's currency and amount from the shop's
// products, pushed before the promotion push and the answer; a repeated
// transaction grants nothing. A product the shop lacks, or one that names no
// goods, is refused and grants nothing: the store keeps the money pending.
TEST_F(GameRequestThreads, APurchaseGrantsItsProductsCurrencyOnce) {
  GameLoginContent content;
  content.Shop = std::make_shared<Model::ShopConfig>();
  // The name and the product id are the same text here. A purchase names its product by that id,
  // and currency and amount say what it grants.
  auto product = [](const char* id, Model::CurrencyTypes currency, std::int32_t amount) {
    auto p = std::make_shared<Model::InAppPurchaseInfo>();
    p->Name = id;
    p->ProductId = id;
    p->Currency = currency;
    p->Amount = amount;
    return p;
  };
  // One proper product and two that grant nothing, either for want of a currency or with an amount
  // of 0. Both must be refused instead of being taken as a successful purchase of nothing.
  content.Shop->InAppPurchaseItems = {product("Gold_1", Model::CurrencyTypes::Gold, 500),
                                      product("Nothing_1", Model::CurrencyTypes::None, 1),
                                      product("Empty_1", Model::CurrencyTypes::Diamond, 0)};
  game->SetLoginContent(content);
  Enter(sender);
  std::vector<std::string> pushes;
  const auto currencies = sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    pushes.push_back("currency:" + std::to_string(static_cast<int>(n->CurrencyType)) + "=" + std::to_string(n->Value));
  });
  const auto promotions =
      sender.PromotionNotifyNotify.Add([&](const std::shared_ptr<PromotionNotify>&) { pushes.push_back("promotion"); });
  // A fixed time for all purchases. It is part of the digest, so the request and the digest have
  // to use the same value.
  const auto at = DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc);
  struct Case {
    const char* Name;
    const char* Product;
    const char* Transaction;
    std::string Answer;  // the granted gold and diamonds, or the refusal
    std::vector<std::string> Pushes;
  };
  const std::int32_t diamonds = Save()->Diamond;
  // The rows build on each other. The first grants 500 gold, 500 to 1000. The second repeats the
  // transaction and gets the same answer with the promotion push, but no currency push, as nothing
  // is added. The last repeats a refused transaction and must be refused again, so a refusal may
  // not be remembered as a grant.
  const Case cases[] = {
      {"the shop's gold product", "Gold_1", "tx-gold", "gold 500 diamond 0", {"currency:3=1000", "promotion"}},
      {"the same transaction again", "Gold_1", "tx-gold", "gold 500 diamond 0", {"promotion"}},
      {"a product the shop lacks", "Gems_9", "tx-gems", "refused DataNotFound", {}},
      {"a product of no currency", "Nothing_1", "tx-nothing", "refused RewardNotFound", {}},
      {"a product of no amount", "Empty_1", "tx-empty", "refused RewardNotFound", {}},
      {"a refused transaction is no granted one", "Gems_9", "tx-gems", "refused DataNotFound", {}},
  };
  // Set once before the loop and not for each row, because the second row has to find the save as
  // the first one left it.
  game->SetSave(account->PlayerId, [&] {
    auto save = Save();
    save->Gold = 500;
    return save;
  }());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    pushes.clear();
    auto r = std::make_shared<PurchaseInAppProduct>();
    r->ProductId = c.Product;
    r->TransactionId = c.Transaction;
    r->Time = at;
    // Computed over player, product, transaction, time and salt, as in the request. If any of
    // these differed from what the request carries, the digest would no longer match and the case
    // would test something else.
    r->MD5 = PurchaseDigest::Compute(account->PlayerId, c.Product, c.Transaction, at, salt);
    const auto o = Await(sender.SendPurchaseInAppProduct(r, Default, 8));
    // One request must be completed exactly once. Without this check an answer delivered twice
    // would go unnoticed, because the status is the same.
    ASSERT_EQ(o->Completions, 1);
    EXPECT_EQ(o->Status.empty() ? "gold " + std::to_string(o->Result->Rewards->Gold) + " diamond " +
                                      std::to_string(o->Result->Rewards->Diamond)
                                : "refused " + o->Status,
              c.Answer);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, c.Pushes);
  }
  // After all rows one grant has taken effect: 500 and 500. The diamonds are as before the loop,
  // and the server's own tally of granted diamonds is 0, since the product paid in gold.
  EXPECT_EQ(Save()->Gold, 1000);
  EXPECT_EQ(Save()->Diamond, diamonds);
  EXPECT_EQ(game->GrantedDiamonds(account->PlayerId), 0);
  for (const auto& handle : {currencies, promotions}) handle->Dispose();
}

// The built-in pack's configuration in the process's store, as the client's
// data module loads it; emptied again at the end of the scope.
class BuiltinPackInStore {
public:
  // Reads the whole file as raw bytes. A file that cannot be opened yields an empty text, which
  // leaves Loaded false and the store empty. The store is cleared first, so that leftovers of an
  // earlier test do not mix with the pack.
  BuiltinPackInStore() {
    std::ifstream in(DefaultSamplesFolder() + "/../packs/builtin/data.json", std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Loaded = !json.empty();
    Vessa::DataStorage::Clear(true);
    if (Loaded) Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
  }
  // The store belongs to the whole process. Clearing it in the destructor also covers a test that
  // ends early on a failed ASSERT, and keeps the pack out of the tests that follow.
  ~BuiltinPackInStore() { Vessa::DataStorage::Clear(true); }
  // A copy would clear the store when it went out of scope, while the first object still counted
  // on the data being there.
  BuiltinPackInStore(const BuiltinPackInStore&) = delete;
  BuiltinPackInStore& operator=(const BuiltinPackInStore&) = delete;
  // For the test to check before it uses the rules. A constructor cannot report the absent file in
  // another way here, since ASSERT is not possible in one.
  bool Loaded = false;
};

// Turns any record into comparable bytes, and a null into the word "null", so that a slot absent
// on both sides counts as equal. The bytes are held in a string to fit into the lines of
// SessionView. It is built from iterators because BSON contains zero bytes, at which a C string
// would end.
template <class R>
std::string RecordBytes(const std::shared_ptr<R>& record) {
  if (!record) return "null";
  Vessa::BsonDataWriter writer;
  Vessa::ObjectType::WriteObject(&writer, Boxed(record), false);
  const auto bytes = writer.ToBytes();
  return std::string(bytes.begin(), bytes.end());
}

// What the screens read of a save after the session's requests: the
// currencies, the play, the one level, the one card, the slots and the
// timer chest (the client's cache keeps levels and cards in tables of its
// own, so those come as arguments).
std::vector<std::string> SessionView(const Model::GameData& d,
                                     const std::vector<std::shared_ptr<Model::PlayerLevelItem>>& levels,
                                     const std::shared_ptr<Model::PlayerPetItem>& pet) {
  // Each value becomes a line with its name, so a failed comparison prints which value differs.
  // Both sides have to be built by this same function and in the same order for the comparison of
  // the two lists to mean anything.
  std::vector<std::string> view = {
      "gold " + std::to_string(d.Gold), "diamond " + std::to_string(d.Diamond), "ring " + std::to_string(d.Ring),
      "experience " + std::to_string(d.Experience), "star " + std::to_string(d.Star),
      "vitality " + std::to_string(d.Vitality), std::string("level started ") + (d.IsLevelStarted ? "yes" : "no")};
  for (const auto& level : levels)
    if (level)
      view.push_back("level " + level->Level.value_or("") + " " + std::to_string(static_cast<int>(level->State)) + " " +
                     std::to_string(level->Star) + " " + std::to_string(level->HighScore));
  if (pet) view.push_back("card " + pet->Pet.value_or("") + " " + std::to_string(pet->Level) + " " + std::to_string(pet->CardNum));
  // Slots and stoves are compared as encoded records, so that states, ranks and times count as
  // well. The order of the lines follows the order of the slots, which is part of what the client
  // shows.
  for (const auto& slot : d.HotpotSlots) view.push_back("hotpot slot " + RecordBytes(slot));
  for (const auto& slot : d.CookingSlots) view.push_back("stove " + RecordBytes(slot));
  view.push_back("timer chest " + RecordBytes(d.TimerChest));
  return view;
}

// A session as the client plays it, on the built-in pack's rules and
// through the client's own updaters: a main level, a hotpot cooked and
// collected, the timer chest, a card's level-up. At the end the client's
// cache shows what the server's save holds, and a new login brings the
// played level again.
TEST_F(GameRequestThreads, AScriptedSessionLeavesTheClientsCacheShowingTheServersSave) {
  // Declared first, so it is destroyed last. The test scope of the client's globals, created
  // further down, is gone by then, and the client has the pack's data for the whole session.
  BuiltinPackInStore pack;
  ASSERT_TRUE(pack.Loaded);
  // The client names a level by its data id, the store by either.
  EXPECT_EQ(GameRulesFromStore().Levels.count("M.1"), 1u);
  game->SetRules(GameRulesFromStore());
  const auto star2 = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>("Main1")->ScoreStar2;
  const auto mushroom = Vessa::DataStorage::GetObject<Model::HotpotInfo>("Hotpot.Mushroom");
  ASSERT_NE(mushroom, nullptr);

  // Holds the process-wide client objects for the length of this test. The connection is made
  // after it and handed to InitializeClient, which sets up the sender and the cache that are read
  // from here on.
  VavoviClientGlobal::TestScope scope;
  const auto gameClient = Connected();
  VavoviClientGlobal::InitializeClient(gameClient);
  // This local name hides the fixture's `client`, which is a connection. Requests below go through
  // the global sender, because its pushes run the client's own updaters and fill its cache. The
  // fixture's sender would not do that.
  ProtocolSender& client = *VavoviClientGlobal::Sender();
  account = DeviceLogin("dev-scripted");
  ASSERT_TRUE(account);
  {
    // A copy, so that the sample stays as it is for others who read it. The save is put in place
    // before the game login, so the login's answer already carries the hotpot, the stove and the
    // Pebble card.
    auto save = CloneRecord(samples.NewPlayer);
    save->Gold = 1000;
    save->Ring = 10;
    auto waiting = std::make_shared<Model::HotpotSlotItem>();
    waiting->State = Model::HotpotSlotStates::HasHotpot;
    waiting->Hotpot = "Hotpot.Mushroom";
    waiting->Rank = 1;
    save->HotpotSlots = {waiting};
    save->CookingSlots = {std::make_shared<Model::CookingSlotItem>()};
    auto pebble = std::make_shared<Model::PlayerPetItem>();
    pebble->Pet = "Pebble";
    pebble->Level = 1;
    pebble->CardNum = 9;
    save->Pets.push_back(pebble);
    game->SetSave(account->PlayerId, save);
  }
  ASSERT_TRUE(GameLogIn(client, *account)->Ok());
  const auto& cache = VavoviClientGlobal::DataCache();
  // The cache is filled by the login's answer through the updaters. The session may start only
  // once it holds data, or the first pushes would have nothing to change.
  ASSERT_TRUE(Pump([&] { return cache->Data() != nullptr; }));

  auto start = std::make_shared<StartLevel>();
  start->LevelKey = "M.1";
  ASSERT_EQ(Sent(client.SendStartLevel(start, Default, 1)), "ok");
  auto finish = std::make_shared<FinishLevel>();
  finish->Info = std::make_shared<Model::FinishLevelInfo>();
  finish->Info->LevelKey = "M.1";
  finish->Info->TargetCleared = true;
  // Exactly the threshold of the second star, which must count as reached. The win is therefore
  // worth 2 stars, as the new login at the end confirms.
  finish->Info->Score = star2;
  ASSERT_EQ(Sent(client.SendFinishLevel(finish, Default, 1)), "ok");
  auto cook = std::make_shared<StartCooking>();
  cook->Index = 0;
  ASSERT_EQ(Sent(client.SendStartCooking(cook, Default, 1)), "ok");
  // One second past the cooking time, so the hotpot can be collected without paying diamonds for
  // the rest.
  StepServerClock(TimeSpan::FromSeconds(mushroom->CookingDuration + 1));
  auto collect = std::make_shared<GetCookingReward>();
  collect->Index = 0;
  ASSERT_EQ(Sent(client.SendGetCookingReward(collect, Default, 1)), "ok");
  auto chest = std::make_shared<OpenChest>();
  chest->ChestType = Model::ChestTypes::Timer;
  ASSERT_EQ(Sent(client.SendOpenChest(chest, Default, 1)), "ok");
  auto up = std::make_shared<PetLevelUp>();
  up->Key = "Pebble";
  ASSERT_EQ(Sent(client.SendPetLevelUp(up, Default, 1)), "ok");
  // The last answers are in, but the cache is compared as a whole. This pumping lets the pushes
  // still on their way reach the updaters first.
  PumpFor(std::chrono::milliseconds(20));

  const auto server = Save();
  std::shared_ptr<Model::PlayerPetItem> serverPebble;
  for (const auto& pet : server->Pets)
    if (pet && pet->Pet == "Pebble") serverPebble = pet;
  ASSERT_NE(serverPebble, nullptr);
  EXPECT_EQ(serverPebble->Level, 2);
  // The win opened the next main level, in the client's cache too.
  ASSERT_EQ(server->MainLevels.size(), 2u);
  EXPECT_EQ(server->MainLevels[1]->Level, "M.2");
  EXPECT_EQ(server->MainLevels[1]->State, Model::LevelPlayState::New);
  const auto serverView = SessionView(*server, server->MainLevels, serverPebble);
  // The client's side is read from its cache and from the tables that hold levels and cards. The
  // two views must be equal line by line, which is the claim of the whole test.
  const auto clientView = SessionView(*cache->Data(), cache->GetMainLevelItems(), cache->GetPetItem("Pebble"));
  EXPECT_EQ(clientView, serverView);

  // The next login: the played level comes with the answer's own list.
  const auto relog = Connected();
  ProtocolSender again;
  again.SetRequester(relog);
  account = DeviceLogin("dev-scripted");
  const auto answer = GameLogIn(again, *account);
  ASSERT_TRUE(answer->Ok()) << answer->Status;
  ASSERT_EQ(answer->Result->MainLevels.size(), 2u);
  EXPECT_EQ(answer->Result->MainLevels[0]->Star, 2);
  EXPECT_EQ(answer->Result->MainLevels[1]->Level, "M.2");
}

// The rules copied from the built-in configuration pack: a main level of the
// pack finishes with its stars, and a card of the pack levels up by its
// rarity's table.
TEST_F(GameRequestThreads, TheRulesFromTheConfigurationStoreServeALevelAndACardLevelUp) {
  {
    std::ifstream in(DefaultSamplesFolder() + "/../packs/builtin/data.json", std::ios::binary);
    ASSERT_TRUE(in) << "the built-in pack's data";
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
  }
  // Taken out while the store holds the pack, after which the store is emptied. All that follows
  // works with what the rules took along, so it also shows that the server does not need the store
  // once it has them.
  GameRules rules = GameRulesFromStore();
  Vessa::DataStorage::Clear(true);
  ASSERT_TRUE(rules.Levels.contains("Main1"));
  ASSERT_TRUE(rules.PetRarities.contains("Pebble"));
  ASSERT_NE(rules.CardLevelUps[0], nullptr);
  ASSERT_NE(rules.Game, nullptr);
  EXPECT_TRUE(rules.Pools.contains(rules.Game->TimerChestReward.value_or("")));
  // One guild adventure level a difficulty, each a level the rules know at
  // that difficulty, with its board's towers.
  EXPECT_EQ(rules.AdventureLevels.size(), 4u);
  for (const auto& [difficulty, levels] : rules.AdventureLevels) {
    ASSERT_EQ(levels.size(), 1u) << static_cast<int>(difficulty);
    // Levels of the adventure are named by id, and the id must lead to a known level. The
    // difficulty under which the level is listed has to agree with the level's own.
    const auto basic = rules.Levels.find(levels[0].Id);
    ASSERT_NE(basic, rules.Levels.end()) << levels[0].Id;
    EXPECT_EQ(basic->second->Diffculty, difficulty) << levels[0].Id;
    EXPECT_GT(levels[0].TowerCount, 0) << levels[0].Id;
  }
  // Read before the rules are moved into the server, because the local ones must not be relied on
  // afterwards. A threshold of 0 would make the star check below meaningless, hence the ASSERT.
  const std::int32_t star2 = rules.Levels["Main1"]->ScoreStar2;
  ASSERT_GT(star2, 0);
  game->SetRules(std::move(rules));
  Enter(sender);
  auto save = Save();
  // The card is added at level 1 with 50 copies, 5000 gold and 100 rings. That is meant to be
  // ample, as this test asks whether the pack's table is found and not where its limits lie.
  auto pet = std::make_shared<Model::PlayerPetItem>();
  pet->Pet = "Pebble";
  pet->Level = 1;
  pet->CardNum = 50;
  save->Pets.push_back(pet);
  save->Gold = 5000;
  save->Ring = 100;
  game->SetSave(account->PlayerId, save);

  auto start = std::make_shared<StartLevel>();
  start->LevelKey = "Main1";
  ASSERT_EQ(Sent(sender.SendStartLevel(start, Default, 1)), "ok");
  auto finish = std::make_shared<FinishLevel>();
  finish->Info = std::make_shared<Model::FinishLevelInfo>();
  finish->Info->LevelKey = "Main1";
  finish->Info->TargetCleared = true;
  finish->Info->Score = star2;
  // Awaited by hand because the stars are in the answer. The score equals the threshold of the
  // second star, so 2 is expected.
  const auto finished = Await(sender.SendFinishLevel(finish, Default, 1));
  ASSERT_TRUE(finished->Status.empty()) << finished->Status;
  EXPECT_EQ(finished->Result->Star, 2);

  auto up = std::make_shared<PetLevelUp>();
  up->Key = "Pebble";
  EXPECT_EQ(Sent(sender.SendPetLevelUp(up, Default, 1)), "ok");
  const auto leveled = Save();
  for (const auto& each : leveled->Pets) {
    if (each && each->Pet == "Pebble") {
      EXPECT_EQ(each->Level, 2);
    }
  }
}

// With a store, a save outlives its server: a new server (the next run)
// answers the login with the save the last one left and never grants a
// kept purchase twice; an unreadable save is moved aside and the account
// goes on from the sample.
TEST_F(GameRequestThreads, ASaveKeptInTheStoreIsTheNextServersLoginAnswer) {
  // The process id is part of the folder's name, so test runs side by side do not write into each
  // other's saves. The folder is removed right after, in case an earlier process with the same id
  // left one.
  const auto folder = std::filesystem::temp_directory_path() / ("dudod-server-saves-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  auto saves = std::make_shared<AccountSaves>(folder);
  // Stands for the next run of the server: the old connection ends, a new server gets the same
  // store, and the login server and the client are pointed at it. The shop is given again because
  // login content is not part of a save. It logs nobody in, so each use is followed by a login.
  auto restart = [&] {
    client->Dispose();
    GameServerSettings settings{Settings(true), loginDigests, guildDigests, salt, false, samples};
    settings.Saves = saves;
    // The old server goes away with this assignment. `saves` is held by the test as well and thus
    // lives on, and what the next server knows of the player comes from that store's folder.
    game = std::make_unique<GameServer>(std::move(settings));
    GameLoginContent content;
    content.Shop = OnePackShop();
    game->SetLoginContent(content);
    game->Start();
    login->SetGameServer(game->EndPoint());
    client = Connected();
    sender.SetRequester(client);
  };
  restart();
  Enter(sender, "dev-kept");
  auto name = std::make_shared<SetPlayerName>();
  name->Name = "Keeper";
  ASSERT_EQ(Sent(sender.SendSetPlayerName(name, Default, 1)), "ok");
  ASSERT_TRUE(std::filesystem::exists(saves->PathOf(account->PlayerId))) << "written after the change";

  // A purchase granted in this run stays granted in the next.
  const auto at = DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc);
  // Sends the same purchase each time it is called: one transaction, one time, one digest. The id
  // contains a tab and a line break, so a record kept line by line has to write them in some form
  // that it can read back.
  auto buy = [&] {
    auto p = std::make_shared<PurchaseInAppProduct>();
    p->ProductId = "Gems_1";
    p->TransactionId = std::string("tx\tkept\n");
    p->Time = at;
    p->MD5 = PurchaseDigest::Compute(account->PlayerId, "Gems_1", *p->TransactionId, at, salt);
    return Await(sender.SendPurchaseInAppProduct(p, Default, 8));
  };
  ASSERT_TRUE(buy()->Ok());
  // The amount after the first grant, which the repeat in the next run must not raise.
  const std::int32_t diamonds = Save()->Diamond;
  {
    // A line that is no purchase is left out with a line of its own.
    std::ofstream out(folder / (std::to_string(account->PlayerId) + ".purchases"), std::ios::app);
    // Appended while no request is running. The next server has to skip this line, say so in its
    // log and still know the real purchase that stands before it.
    out << "not a purchase\n";
  }

  restart();
  account = DeviceLogin("dev-kept");
  ASSERT_TRUE(account);
  const auto again = GameLogIn(sender, *account);
  ASSERT_TRUE(again->Ok()) << again->Status;
  EXPECT_EQ(again->Result->Data->PlayerName, "Keeper");
  // The answer is the same as for the first purchase, although nothing is added. A client that did
  // not see the first answer thus still learns what the purchase gave.
  const auto repeat = buy();
  ASSERT_TRUE(repeat->Ok()) << repeat->Status;
  EXPECT_EQ(repeat->Result->Rewards->Diamond, GemsOfOnePack) << "the same answer";
  EXPECT_EQ(Save()->Diamond, diamonds) << "granted once across runs";
  bool leftOut = false;
  for (const auto& line : serverLog.Lines()) leftOut = leftOut || line.find("cannot be read; left out") != std::string::npos;
  EXPECT_TRUE(leftOut);
  // And the file as it stood is kept before a grant writes it without them.
  {
    // Writing the purchases anew would drop the line that could not be read. The file as it stood
    // is therefore found under a name ending in ".bad-1".
    std::ifstream in(folder / (std::to_string(account->PlayerId) + ".purchases.bad-1"), std::ios::binary);
    const std::string kept(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(kept.find("not a purchase\n"), std::string::npos) << kept;
  }

  // An unreadable file: moved aside, and the account starts from its sample.
  {
    // Cuts the save off in the middle of a JSON object, as a write that was broken off might leave
    // it. The mode truncates, so nothing of the proper save remains in the file.
    std::ofstream out(saves->PathOf(account->PlayerId), std::ios::binary | std::ios::trunc);
    out << "{\"PlayerName\":";
  }
  restart();
  account = DeviceLogin("dev-kept");
  const auto fresh = GameLogIn(sender, *account);
  ASSERT_TRUE(fresh->Ok()) << fresh->Status;
  EXPECT_EQ(fresh->Result->Data->PlayerName, samples.NewPlayer->PlayerName);
  auto aside = saves->PathOf(account->PlayerId);
  // Appends to the file name itself; the path's += adds no separator, unlike /=. The result is the
  // save's name followed by ".bad-1", in the same folder.
  aside += ".bad-1";
  EXPECT_TRUE(std::filesystem::exists(aside));
  // The player is told, in a system mail of each language, under the mark
  // of a new mail.
  const auto& told = fresh->Result->Data;
  EXPECT_TRUE(told->NewMailFlag);
  // One mail more than the sample holds. That it is the last one matters for the lines below,
  // which take it from the end of the list.
  ASSERT_EQ(told->Mails.size(), samples.NewPlayer->Mails.size() + 1);
  const auto& mail = told->Mails.back();
  EXPECT_EQ(mail->Type, Model::MailTypes::System);
  for (const char* language : {"en_us", "zh_cn", "zh_tw"}) {
    const auto content = mail->GetContent(language);
    ASSERT_TRUE(content && content->Content) << language;
    // The text in each language must name the file that was put aside, so the player or whoever
    // helps can find it. Comparing the name alone leaves the wording free.
    EXPECT_NE(content->Content->find(aside.filename().string()), std::string::npos) << *content->Content;
  }
  std::filesystem::remove_all(folder);
}

// A write the store refuses (a folder stands where the save goes): the
// save stays marked and is written whole at the next change, never at a
// request that changes nothing, and the server counts what it could not
// keep; the next run has every change.
TEST_F(GameRequestThreads, ASaveTheStoreRefusesIsWrittenAgainAtTheNextChange) {
  const auto folder = std::filesystem::temp_directory_path() / ("dudod-unkept-saves-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  auto saves = std::make_shared<AccountSaves>(folder);
  // As in the test above, but without a shop, which is not needed for renaming. It is called once
  // here, to put a server with the store in place of the fixture's.
  auto restart = [&] {
    client->Dispose();
    GameServerSettings settings{Settings(true), loginDigests, guildDigests, salt, false, samples};
    settings.Saves = saves;
    game = std::make_unique<GameServer>(std::move(settings));
    game->Start();
    login->SetGameServer(game->EndPoint());
    client = Connected();
    sender.SetRequester(client);
  };
  restart();
  Enter(sender, "dev-unkept");
  // Renaming is used as the change because it always has an effect with a new name and needs
  // neither rules nor currencies. The heartbeat below is its counterpart, a request that changes
  // nothing.
  auto rename = [&](const char* to) {
    auto name = std::make_shared<SetPlayerName>();
    name->Name = std::string(to);
    return Sent(sender.SendSetPlayerName(name, Default, 1));
  };
  ASSERT_EQ(rename("First"), "ok");
  EXPECT_EQ(game->UnkeptSaves(), 0u);
  const auto file = saves->PathOf(account->PlayerId);
  std::filesystem::remove(file);
  // The save's path now is a folder with something inside. A file cannot be written over it, nor
  // can it be replaced or deleted as a plain file, so the store's write has to fail.
  std::filesystem::create_directories(file / "in the way");

  ASSERT_EQ(rename("Second"), "ok");
  // The rename itself succeeds for the player although it could not be written. The server notes
  // the failure in its count instead of refusing the request.
  EXPECT_EQ(game->UnkeptSaves(), 1u);
  EXPECT_EQ(Sent(sender.SendHeartBeat(std::make_shared<HeartBeat>(), Default, 3)), "ok");
  EXPECT_EQ(game->UnkeptSaves(), 1u) << "no change, no second try";
  ASSERT_EQ(rename("Third"), "ok");
  // The count is of failed writes and not of saves waiting: one save, two failed tries, 2.
  EXPECT_EQ(game->UnkeptSaves(), 2u) << "each change tries again";

  std::filesystem::remove_all(file);
  EXPECT_EQ(Sent(sender.SendHeartBeat(std::make_shared<HeartBeat>(), Default, 3)), "ok");
  // With the way clear again the heartbeat still writes nothing, although the save is marked. The
  // write waits for the next change.
  EXPECT_FALSE(std::filesystem::exists(file)) << "the heartbeat changed nothing";
  ASSERT_EQ(rename("Fourth"), "ok");
  // A successful write leaves the count as it is; it is a tally over the server's run and does not
  // go back.
  EXPECT_EQ(game->UnkeptSaves(), 2u);
  ASSERT_TRUE(std::filesystem::is_regular_file(file));
  // Read from the file and not from the server's memory. It holds the latest name, so what the
  // failed writes would have kept has come along with this one.
  EXPECT_EQ(saves->Load(account->PlayerId)->PlayerName, "Fourth");
  std::filesystem::remove_all(folder);
}

// The home page's requests over the codec: a match found and its price, a
// revenge match, the TV and stored replays, a stove protected by the cat, a
// lost hotpot cleared, the gold cat emptied, the season chest and the
// challenge window's star chest. Each case sets the save up, then checks
// the answer, the pushes in the order they came and the save after; a
// refusal (a hostile index among them) leaves the save as it was.
TEST_F(GameRequestThreads, TheHomePagesRequestsChangeTheSaveAsTheyNameAndRefusalsChangeNothing) {
  GameRules rules;
  // The threshold for three stars is what the match shows as its score, so the two levels can be
  // told apart in the push: 900 for M.1 and 1200 for M.2.
  auto level = [](std::int32_t three) {
    auto l = std::make_shared<Model::LevelBasicInfo>();
    l->ScoreStar3 = three;
    return l;
  };
  rules.Levels["M.1"] = level(900);
  rules.Levels["M.2"] = level(1200);
  rules.Match = std::make_shared<Model::MatchConfig>();
  rules.Match->RefreshingBattlePrices = "Curve.Refresh";
  rules.Match->RefreshBattleResetTimeSpan = 3600;
  auto refresh = std::make_shared<Model::ValueLevelUpInfo>();
  // The number of refreshes made picks the price: the first is free, the second costs 20, the
  // third 50, and further ones stay at the last entry. The push names the price of the next
  // refresh, so after the first it shows 20.
  refresh->LevelUps = {0.0f, 20.0f, 50.0f};
  rules.Curves["Curve.Refresh"] = refresh;
  rules.PlayerRules = std::make_shared<Model::PlayerConfig>();
  rules.PlayerRules->ProtectionCatCdHour = 4;
  rules.PlayerRules->GoldCatStorageMaxTimes = 8;
  rules.PlayerRules->CurrencyBankingMax = 300;
  for (std::int32_t l = 1; l <= 12; ++l) {
    auto row = std::make_shared<Model::CharacterLevelConfig>();
    // The cap on gold grows with the character level. The cases play at level 3, where it is 3000,
    // and the gold cat refuses when the player already has that much.
    row->GoldStorageMax = 1000 * l;
    row->GoldCatPerHour = 30;
    rules.PlayerRules->CharacterLevelConfigs.push_back(row);
  }
  auto cat = [](std::int32_t characterLevel, std::int32_t star, std::int32_t diamonds) {
    auto row = std::make_shared<Model::ChallengeCatConfig>();
    row->CharacterLevel = characterLevel;
    row->Star = star;
    row->DiamondMin = row->DiamondMax = diamonds;
    return row;
  };
  // The chest's count of openings picks the row. The first needs 3 stars and gives 5 diamonds. The
  // second asks for character level 99, which no case has, so it can only be refused.
  rules.PlayerRules->ChallengeCatConfigs = {cat(1, 3, 5), cat(99, 5, 7)};
  rules.Game = std::make_shared<Model::DudodGameConfig>();
  // Gold by the rarity of the lost hotpot. Hotpot.A is rare and gets the second entry, 20. For a
  // hotpot that the rules do not know the fixed 5 on the next line is given.
  rules.Game->HotpotLostRemainGold = {10, 20, 30, 40};
  rules.Game->GoldClearLostHotpot = 5;
  auto rare = std::make_shared<Model::HotpotInfo>();
  rare->Rare = Model::RareValue::Rare;
  rules.Hotpots["Hotpot.A"] = rare;
  rules.Progress.Season = std::make_shared<Model::SeasonConfig>();
  rules.Progress.Season->ChestInventoryItem = "Item.SeasonKey";
  rules.Progress.Season->ChestItemCount = 3;
  rules.Progress.Season->ChestPets = {"Sprout"};
  // The fraction is dropped, so 2.5 gives 2 cards, which is the "Sproutx2" of the answer. Three of
  // the five keys are used for it.
  rules.Progress.Season->ChestCardCountInit = 2.5f;
  game->SetRules(rules);
  GameLoginContent content;
  content.Shop = std::make_shared<Model::ShopConfig>();
  content.Shop->DiamondGoldRate = 10;  // ten gold a diamond
  content.Ads = std::make_shared<Model::AdsConfig>();
  content.Ads->StarChestAdditionEnabled = true;
  content.Ads->StarChestAdditionIndex = 0;
  game->SetLoginContent(content);
  Enter(sender);
  const auto now = DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc);
  // Signed seconds from `now`, so a time in the past reads for example "-600s". This keeps the
  // expected texts free of absolute times.
  auto seconds = [&](DateTime t) { return std::to_string((t - now).Ticks / TimeSpan::TicksPerSecond) + "s"; };

  std::vector<std::string> pushes;
  // All subscriptions in one list, so the end of the test can dispose them in a loop. They write
  // into `pushes`, which is declared before them and read after every case.
  const std::vector<std::shared_ptr<Vessa::IDisposable>> handles = {
      sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
        pushes.push_back("currency:" + std::to_string(static_cast<int>(n->CurrencyType)) + "=" +
                         std::to_string(n->Value) + " by " + std::to_string(static_cast<int>(n->Intent)));
      }),
      sender.RefreshBattlePriceNotifyNotify.Add([&](const std::shared_ptr<RefreshBattlePriceNotify>& n) {
        pushes.push_back("price:" + std::to_string(n->Times) + "/" + std::to_string(n->RefreshGold) + "/" +
                         seconds(n->ResetTime));
      }),
      sender.RefreshBattleNotifyNotify.Add([&](const std::shared_ptr<RefreshBattleNotify>& n) {
        if (!n->Match) return pushes.push_back("match:none");
        pushes.push_back("match:" + std::to_string(static_cast<int>(n->Match->BattleType)) + "/" +
                         std::to_string(n->Match->PlayerId) + "/" + n->Match->Level.value_or("") + "/score " +
                         std::to_string(n->Match->Score) + "/gold " + std::to_string(n->Match->Gold) + "/pets " +
                         std::to_string(n->Match->PlayerPets.size()));
      }),
      sender.RevengeStateNotifyNotify.Add([&](const std::shared_ptr<RevengeStateNotify>& n) {
        pushes.push_back("revenge:" + std::to_string(n->PlayerId) + "/" + n->Level.value_or("") +
                         (n->RevengeStarted ? "/started" : ""));
      }),
      sender.ProtectionCatStateNotifyNotify.Add([&](const std::shared_ptr<ProtectionCatStateNotify>& n) {
        pushes.push_back("cat:" + (n->State ? seconds(n->State->CoolDownFinishTime) : std::string("none")));
      }),
      sender.CookingSlotStateNotifyNotify.Add([&](const std::shared_ptr<CookingSlotStateNotify>& n) {
        std::string line = "stove:" + std::to_string(n->Index) + "/" +
                           std::to_string(static_cast<int>(n->Slot ? n->Slot->State : Model::CookingSlotStates{}));
        // The protection is written only for a stove that has one. Other stove pushes, such as a
        // cleared one, stay short: "stove:2/0".
        if (n->Slot && n->Slot->ProtectionDuration > 0)
          line += "/protected " + seconds(n->Slot->ProtectionFinishTime) + "/" +
                  std::to_string(n->Slot->ProtectionDuration);
        pushes.push_back(line);
      }),
      sender.HotpotSlotStateNotifyNotify.Add([&](const std::shared_ptr<HotpotSlotStateNotify>& n) {
        pushes.push_back("hotpot:" + std::to_string(n->Index) + "/" +
                         std::to_string(static_cast<int>(n->Slot ? n->Slot->State : Model::HotpotSlotStates{})));
      }),
      sender.GoldCatStateNotifyNotify.Add([&](const std::shared_ptr<GoldCatStateNotify>& n) {
        pushes.push_back("goldcat:" + seconds(n->LastReceiveTime));
      }),
      sender.InventoryUpdateNotifyNotify.Add([&](const std::shared_ptr<InventoryUpdateNotify>& n) {
        pushes.push_back("item:" + n->Item.value_or("") + "=" + std::to_string(n->Count) + "/" +
                         std::to_string(n->Increment));
      }),
      sender.PetItemNotifyNotify.Add([&](const std::shared_ptr<PetItemNotify>& n) {
        pushes.push_back("pet:" + (n->Item ? n->Item->Pet.value_or("") + "=" + std::to_string(n->Item->CardNum)
                                           : std::string("none")));
      }),
      sender.ChestStateNotifyNotify.Add([&](const std::shared_ptr<ChestStateNotify>& n) {
        pushes.push_back("chest:" + std::to_string(static_cast<int>(n->Type)) + "/" +
                         (n->Chest ? std::to_string(n->Chest->Value) + "/" + std::to_string(n->Chest->Times) : "none"));
      }),
  };

  // The save every case starts from, changed by the case.
  auto setUp = [&](const std::function<void(Model::GameData&)>& change) {
    // Works on the save as the previous case left it and overwrites what the cases look at. Fields
    // that are not set here, such as Vitality, carry over. The case's own change is applied last,
    // so it can override any of this.
    auto save = Save();
    save->Gold = 500;
    save->Diamond = 40;
    save->CharacterLevel = 3;
    save->MainLevels.clear();
    save->Pets.clear();
    save->RefreshBattleTimes = 0;
    save->CurrentBattleMatch = nullptr;
    auto attack = std::make_shared<Model::BattleNotifyItem>();
    attack->StorageId = "own-attack";
    attack->BattleType = Model::BattleNotifyTypes::Attack;
    attack->Level = "M.1";
    attack->Replay = std::make_shared<Model::PlayerReplayItem>();
    auto defend = std::make_shared<Model::BattleNotifyItem>();
    defend->StorageId = "own-defend";
    defend->BattleType = Model::BattleNotifyTypes::Defend;
    defend->Level = "M.2";
    // The 120 gold lost in the defence are what the revenge plays for: the match push says "gold
    // 120". The revenge may be taken for two more hours, and one pet in the replay gives "pets 1".
    defend->GoldMod = -120;
    defend->RevengeEndTime = now + TimeSpan::FromHours(2);
    defend->Replay = std::make_shared<Model::PlayerReplayItem>();
    defend->Replay->PlayerId = 42;
    defend->Replay->PlayerName = "Thief";
    defend->Replay->PlayerPets = {std::make_shared<Model::PlayerPetItem>()};
    save->BattleNotifyItems = {attack, defend};
    auto cooking = std::make_shared<Model::CookingSlotItem>();
    cooking->State = Model::CookingSlotStates::HasHotPot;
    cooking->Hotpot = "Hotpot.A";
    cooking->FinishTime = now + TimeSpan::FromSeconds(1800);
    auto lostStove = std::make_shared<Model::CookingSlotItem>();
    lostStove->State = Model::CookingSlotStates::HotpotLost;
    lostStove->Hotpot = "Hotpot.Unknown";
    save->CookingSlots = {cooking, std::make_shared<Model::CookingSlotItem>(), lostStove};
    auto lost = std::make_shared<Model::HotpotSlotItem>();
    lost->State = Model::HotpotSlotStates::HotpotLost;
    lost->Hotpot = "Hotpot.A";
    save->HotpotSlots = {lost, std::make_shared<Model::HotpotSlotItem>()};
    save->ProtectionCat = std::make_shared<Model::ProtectionCatState>();
    // The cat's cool-down ended a second ago, so it is ready unless a case moves the time ahead.
    save->ProtectionCat->CoolDownFinishTime = now - TimeSpan::FromSeconds(1);
    save->OpenedGameSystem = {Model::GameSystemEnum::GoldCat};
    // Two hours at 30 gold each are the 60 of the first gold cat case. After 100 hours the store
    // holds 8 hours at most, which gives 240.
    save->GoldCat = now - TimeSpan::FromHours(2);
    auto keys = std::make_shared<Model::PlayerInventoryItem>();
    keys->Item = "Item.SeasonKey";
    keys->Count = 5;
    save->InventoryItems = {keys};
    save->ChallengeChest = std::make_shared<Model::ChestState>();
    save->ChallengeChest->Value = 4;
    if (change) change(*save);
    game->SetSave(account->PlayerId, save);
  };
  auto match = [&](bool diamonds) {
    auto r = std::make_shared<RefreshBattle>();
    r->ConsumeDiamond = diamonds;
    return Sent(sender.SendRefreshBattle(r, Default, 1));
  };
  // The request names the entry by index and repeats the other player and the level, and the
  // server must find them in agreement: 43 in place of 42 is "ConditionInvalid". The smallest
  // 32-bit number is written as -2147483647 - 1 because its positive counterpart does not fit the
  // type.
  auto revenge = [&](std::int32_t index, std::int64_t attacker, const char* level) {
    auto r = std::make_shared<RefreshRevenge>();
    r->NotifyItemIndex = index;
    r->PlayerId = attacker;
    r->Level = level;
    return Sent(sender.SendRefreshRevenge(r, Default, 1));
  };
  auto replay = [&](Vessa::NullableString id) {
    auto r = std::make_shared<GetBattleReplay>();
    r->ReplayStorageId = std::move(id);
    const auto o = Await(sender.SendGetBattleReplay(r, Default, 1));
    if (!o->Status.empty()) return o->Status;
    return "ok " + (o->Result->Replay ? o->Result->Replay->StorageId.value_or("") : std::string("none"));
  };
  auto tv = [&] {
    const auto o = Await(sender.SendGetTVReplays(std::make_shared<GetTVReplays>(), Default, 1));
    if (!o->Status.empty()) return o->Status;
    std::string ids = "ok";
    for (const auto& r : o->Result->Replays) ids += " " + r->StorageId.value_or("");
    return ids;
  };
  auto newTv = [&] {
    const auto o = Await(sender.SendGetNewTVReplays(std::make_shared<GetNewTVReplays>(), Default, 1));
    if (!o->Status.empty()) return o->Status;
    return "ok " + (o->Result->Replay ? o->Result->Replay->StorageId.value_or("") : std::string("none"));
  };
  auto battle = [&] { return Sent(sender.SendStartBattle(std::make_shared<StartBattle>(), Default, 1)); };
  auto leave = [&] { return Sent(sender.SendCancelBattle(std::make_shared<CancelBattle>(), Default, 1)); };
  // Puts a match into the save and gives 5 vitality, which the start of the battle lowers to 4. It
  // is used directly as a case's change and is called inside another one.
  auto matched = [](Model::GameData& s) {
    s.CurrentBattleMatch = std::make_shared<Model::BattleMatchInfo>();
    s.CurrentBattleMatch->Level = "M.1";
    s.Vitality = 5;
  };
  auto profile = [&](Vessa::NullableString pubId) {
    auto r = std::make_shared<GetPlayerPublicInfoByPubId>();
    r->PlayerPubId = std::move(pubId);
    const auto o = Await(sender.SendGetPlayerPublicInfoByPubId(r, Default, 1));
    if (!o->Status.empty()) return o->Status;
    return "ok " + (o->Result->Info ? std::to_string(o->Result->Info->PlayerId) : std::string("none"));
  };
  auto protect = [&](std::int32_t index) {
    auto r = std::make_shared<ProtectCookingSlot>();
    r->Index = index;
    return Sent(sender.SendProtectCookingSlot(r, Default, 1));
  };
  auto clear = [&](bool cooking, std::int32_t index) {
    auto r = std::make_shared<ClearLostHotpot>();
    r->IsCooking = cooking;
    r->Index = index;
    const auto o = Await(sender.SendClearLostHotpot(r, Default, 1));
    if (!o->Status.empty()) return o->Status;
    return "ok gold " + std::to_string(o->Result->Rewards ? o->Result->Rewards->Gold : -1);
  };
  auto goldCat = [&] {
    const auto o = Await(sender.SendGoldCatReceive(std::make_shared<GoldCatReceive>(), Default, 2));
    return o->Status.empty() ? "ok gold " + std::to_string(o->Result->Gold) : o->Status;
  };
  auto seasonChest = [&] {
    const auto o = Await(sender.SendClaimSeasonChestReward(std::make_shared<ClaimSeasonChestReward>(), Default, 1));
    if (!o->Status.empty()) return o->Status;
    std::string cards = "ok";
    if (o->Result->Reward)
      for (const auto& c : o->Result->Reward->Cards) cards += " " + c->PetCard.value_or("") + "x" + std::to_string(c->Count);
    return cards;
  };
  auto starChest = [&](bool ads) {
    auto r = std::make_shared<OpenChest>();
    r->ChestType = Model::ChestTypes::Challenge;
    r->Ads = ads;
    const auto o = Await(sender.SendOpenChest(r, Default, 1));
    return o->Status.empty() ? "ok diamonds " + std::to_string(o->Result->Rewards->Diamond) : o->Status;
  };
  const std::string opponent = std::to_string(samples.SecondPlayer->PlayerId);
  const std::string opponentPets = std::to_string(samples.SecondPlayer->AttackPets.size());
  // Built the same way as the `tv` helper builds its answer, from the samples the server was
  // given, so the whole list is compared including its order.
  std::string tvList = "ok";
  for (const auto& r : samples.TVReplays) tvList += " " + r->StorageId.value_or("");
  ASSERT_FALSE(samples.TVReplays.empty());
  // The last TV replay that is stored (a sample without a storage id stands
  // for a game whose record is gone).
  std::string lastTv;
  for (const auto& tvReplay : samples.TVReplays)
    if (tvReplay && !Vessa::IsNullOrEmpty(tvReplay->StorageId)) lastTv = *tvReplay->StorageId;
  ASSERT_FALSE(lastTv.empty());

  struct Case {
    const char* Name;
    std::function<void(Model::GameData&)> Change;
    std::function<std::string()> Send;
    std::string Answer;
    std::vector<std::string> Pushes;
    // What the save after must show; null for a request that changes nothing.
    std::function<bool(const Model::GameData& after)> After;
  };
  // The matches cost by count: 500 less 20 is 480. With 10 gold and a price of 50 the missing 40
  // cost 4 diamonds, 40 to 36. The star chest takes 3 of 4 stars and leaves 1. When its next row
  // is out of reach, the character level is named although the 4 stars are short of 5 as well, so
  // the level is checked first.
  const Case cases[] = {
      {"the day's first match is free", nullptr, [&] { return match(false); }, "ok",
       {"price:1/20/0s", "match:0/" + opponent + "/M.1/score 900/gold 1200/pets " + opponentPets},
       [&](const auto& a) {
         return a.Gold == 500 && a.RefreshBattleTimes == 1 && a.CurrentBattleMatch &&
                a.CurrentBattleMatch->PlayerId == samples.SecondPlayer->PlayerId && a.CurrentBattleMatch->Ring == 30;
       }},
      {"the next one within the span costs its step, on the last cleared level",
       [&](Model::GameData& s) {
         // One refresh was made ten minutes ago, within the span of an hour, so the second price
         // applies and the reset time stays where it was. The cleared M.2 decides the level of the
         // match.
         s.RefreshBattleTimes = 1;
         s.RefreshBattleResetTime = now - TimeSpan::FromMinutes(10);
         auto cleared = std::make_shared<Model::PlayerLevelItem>();
         cleared->Level = "M.2";
         cleared->State = Model::LevelPlayState::Cleared;
         s.MainLevels = {cleared};
       },
       [&] { return match(false); }, "ok",
       {"currency:3=480 by 11", "price:2/50/-600s", "match:0/" + opponent + "/M.2/score 1200/gold 1200/pets " + opponentPets},
       [](const auto& a) { return a.Gold == 480 && a.RefreshBattleTimes == 2; }},
      {"past the span the count starts again",
       [&](Model::GameData& s) {
         // Two hours are past the span, so the count starts over: the match is free and the count
         // is 1 and not 3.
         s.RefreshBattleTimes = 2;
         s.RefreshBattleResetTime = now - TimeSpan::FromHours(2);
       },
       [&] { return match(false); }, "ok",
       {"price:1/20/0s", "match:0/" + opponent + "/M.1/score 900/gold 1200/pets " + opponentPets},
       [](const auto& a) { return a.Gold == 500 && a.RefreshBattleTimes == 1; }},
      {"too little gold for the refresh",
       [&](Model::GameData& s) {
         s.RefreshBattleTimes = 2;
         s.RefreshBattleResetTime = now;
         s.Gold = 10;
       },
       [&] { return match(false); }, "NotEnoughGold", {}, nullptr},
      {"the missing gold in diamonds",
       [&](Model::GameData& s) {
         s.RefreshBattleTimes = 2;
         s.RefreshBattleResetTime = now;
         s.Gold = 10;
       },
       [&] { return match(true); }, "ok",
       {"currency:3=0 by 11", "currency:4=36 by 11", "price:3/50/0s",
        "match:0/" + opponent + "/M.1/score 900/gold 1200/pets " + opponentPets},
       [](const auto& a) { return a.Gold == 0 && a.Diamond == 36; }},
      {"revenge on the attacker of a defence", nullptr, [&] { return revenge(1, 42, "M.2"); }, "ok",
       {"revenge:42/M.2/started", "match:1/42/M.2/score 1200/gold 120/pets 1"},
       [](const auto& a) {
         // The revenge marks its entry as started and sets the current match to the kind Revenge,
         // which tells it from an ordinary one.
         return a.BattleNotifyItems[1]->RevengeStarted && a.CurrentBattleMatch &&
                a.CurrentBattleMatch->BattleType == Model::BattleTypes::Revenge;
       }},
      {"revenge on one's own attack", nullptr, [&] { return revenge(0, 0, "M.1"); }, "RequestIsInvalid", {}, nullptr},
      {"revenge past the list", nullptr, [&] { return revenge(2, 42, "M.2"); }, "RequestIsInvalid", {}, nullptr},
      {"revenge at a hostile index", nullptr, [&] { return revenge(-2147483647 - 1, 42, "M.2"); }, "RequestIsInvalid",
       {}, nullptr},
      {"revenge on another attacker", nullptr, [&] { return revenge(1, 43, "M.2"); }, "ConditionInvalid", {}, nullptr},
      {"revenge after its time",
       [&](Model::GameData& s) { s.BattleNotifyItems[1]->RevengeEndTime = now - TimeSpan::FromSeconds(1); },
       [&] { return revenge(1, 42, "M.2"); }, "RevengeTimeUp", {}, nullptr},
      {"a battle without a match", nullptr, battle, "BattleMatchNoResult", {}, nullptr},
      {"the match's battle for its vitality", matched, battle, "ok", {"currency:2=4 by 3"},
       [](const auto& a) { return a.IsBattleStarted && a.Vitality == 4; }},
      {"a battle begun already",
       [&](Model::GameData& s) {
         matched(s);
         s.IsBattleStarted = true;
       },
       battle, "BattlePhaseInvalid", {}, nullptr},
      {"the match left before its battle", matched, leave, "ok",
       {}, [](const auto& a) { return (!a.CurrentBattleMatch || !a.CurrentBattleMatch->Level) && !a.IsBattleStarted; }},
      {"no match to leave", nullptr, leave, "BattleMatchNoResult", {}, nullptr},
      {"the TV list", nullptr, tv, tvList, {}, nullptr},
      {"no further TV replay once the list is given", nullptr, newTv, "ok none", {}, nullptr},
      {"a TV replay by its storage id", nullptr, [&] { return replay(lastTv); }, "ok " + lastTv, {}, nullptr},
      {"one of the player's own replays", nullptr, [&] { return replay("own-defend"); }, "ok own-defend", {}, nullptr},
      {"a storage id that names none", nullptr, [&] { return replay("gone"); }, "ok none", {}, nullptr},
      {"a replay without a storage id", nullptr, [&] { return replay(std::nullopt); }, "RequestIsInvalid", {}, nullptr},
      {"a profile by its public id", nullptr, [&] { return profile(samples.SecondPlayer->PlayerPubId); },
       "ok " + opponent, {}, nullptr},
      {"a public id that names no one", nullptr, [&] { return profile("P0"); }, "ok none", {}, nullptr},
      {"a cooking stove protected", nullptr, [&] { return protect(0); }, "ok",
       {"cat:14400s", "stove:0/2/protected 5400s/5400"},
       [&](const auto& a) {
         // The cat's cool-down of 4 hours and the stove's protection are both counted from now,
         // and both are checked in the save, not just in the pushes.
         return a.CookingSlots[0]->ProtectionFinishTime == now + TimeSpan::FromSeconds(5400) &&
                a.ProtectionCat->CoolDownFinishTime == now + TimeSpan::FromHours(4);
       }},
      {"while the cat cools down",
       [&](Model::GameData& s) { s.ProtectionCat->CoolDownFinishTime = now + TimeSpan::FromSeconds(1); },
       [&] { return protect(0); }, "ProtectionCatIsInCD", {}, nullptr},
      {"an empty stove protected", nullptr, [&] { return protect(1); }, "SlotIsEmpty", {}, nullptr},
      {"a stove past the list protected", nullptr, [&] { return protect(3); }, "SlotIsNotOpened", {}, nullptr},
      {"a hostile stove index protected", nullptr, [&] { return protect(-1); }, "SlotIsNotOpened", {}, nullptr},
      {"a lost hotpot cleared: its rarity's gold", nullptr, [&] { return clear(false, 0); }, "ok gold 20",
       {"currency:3=520 by 2", "hotpot:0/0"},
       [](const auto& a) { return a.Gold == 520 && a.HotpotSlots[0]->State == Model::HotpotSlotStates::Empty; }},
      {"a lost stove of a hotpot the rules lack", nullptr, [&] { return clear(true, 2); }, "ok gold 5",
       {"currency:3=505 by 2", "stove:2/0"},
       [](const auto& a) { return a.CookingSlots[2]->State == Model::CookingSlotStates::Empty; }},
      {"a slot that lost nothing", nullptr, [&] { return clear(true, 0); }, "SlotIsNotLost", {}, nullptr},
      {"a lost slot past the list", nullptr, [&] { return clear(false, 2); }, "SlotIsNotOpened", {}, nullptr},
      {"the gold cat after two hours", nullptr, goldCat, "ok gold 60", {"currency:3=560 by 30", "goldcat:0s"},
       [&](const auto& a) { return a.Gold == 560 && a.GoldCat == now; }},
      {"the gold cat's store is full",
       [&](Model::GameData& s) { s.GoldCat = now - TimeSpan::FromHours(100); }, goldCat, "ok gold 240",
       {"currency:3=740 by 30", "goldcat:0s"}, [](const auto& a) { return a.Gold == 740; }},
      {"the gold cat just emptied", [&](Model::GameData& s) { s.GoldCat = now; }, goldCat, "TimeIsNotUp", {}, nullptr},
      {"the gold at its cap", [](Model::GameData& s) { s.Gold = 3000; }, goldCat, "GoldIsFull", {}, nullptr},
      {"the gold cat not open", [](Model::GameData& s) { s.OpenedGameSystem.clear(); }, goldCat, "SystemNotOpen", {},
       nullptr},
      {"the season chest for its keys", nullptr, seasonChest, "ok Sproutx2", {"item:Item.SeasonKey=2/-3", "pet:Sprout=2"},
       [](const auto& a) {
         // The player had no cards, since the set-up clears them. The chest therefore has to add
         // the Sprout as a new card and not merely raise a count.
         return a.InventoryItems[0]->Count == 2 &&
                std::any_of(a.Pets.begin(), a.Pets.end(), [](const auto& p) { return p->Pet == "Sprout"; });
       }},
      {"the season chest without enough keys", [](Model::GameData& s) { s.InventoryItems[0]->Count = 2; }, seasonChest,
       "NotEnoughMagicItem", {}, nullptr},
      {"the star chest by its challenge row", nullptr, [&] { return starChest(false); }, "ok diamonds 5",
       {"currency:4=45 by 26", "chest:2/1/1"},
       [](const auto& a) { return a.ChallengeChest->Value == 1 && a.ChallengeChest->Times == 1; }},
      {"the star chest with the advert's addition", nullptr, [&] { return starChest(true); }, "ok diamonds 10",
       {"currency:4=50 by 26", "chest:2/1/1"}, [](const auto& a) { return a.Diamond == 50; }},
      {"the star chest short of its stars", [](Model::GameData& s) { s.ChallengeChest->Value = 2; },
       [&] { return starChest(false); }, "NotEnoughStar", {}, nullptr},
      {"the next row above the character level", [](Model::GameData& s) { s.ChallengeChest->Times = 1; },
       [&] { return starChest(false); }, "NotEnoughCharacterLevel", {}, nullptr},
      {"every row opened", [](Model::GameData& s) { s.ChallengeChest->Times = 2; }, [&] { return starChest(false); },
       "TimesLimitExceeded", {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    setUp(c.Change);
    pushes.clear();
    const auto before = Save();
    EXPECT_EQ(c.Send(), c.Answer);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, c.Pushes);
    const auto after = Save();
    // Requests that read, such as the TV list or a profile, have a null After too. They answer
    // "ok", and the save must still be the same to the byte.
    if (c.After) EXPECT_TRUE(c.After(*after));
    else EXPECT_EQ(Encoded(before), Encoded(after)) << "changes nothing";
  }
  for (const auto& handle : handles) handle->Dispose();
}

// A card put on a deck slot: one not in the deck takes it, one in the deck
// swaps with the card there; the push moves it in the client's cache, and a
// refusal changes nothing. The cases run in order on one save.
TEST_F(GameRequestThreads, ACardGoesOntoADeckSlotOrSwapsWithTheCardThere) {
  Enter(sender);
  auto save = Save();
  save->Pets.clear();
  // Three cards are owned and two of them lie in the deck below. Cob is the one that can be put
  // in, and "Dew" is left out so that a case can ask for a card not owned.
  for (const char* key : {"Ash", "Bay", "Cob"}) {
    auto pet = std::make_shared<Model::PlayerPetItem>();
    pet->Pet = key;
    save->Pets.push_back(pet);
  }
  // Four open slots, so index 3 is the last one and index 4 is refused. The save has two decks,
  // which makes deck 3 a kind that exists but is absent from this save.
  save->EquipPetAttackSlots = 4;
  save->CardDecks.clear();
  for (int i = 0; i < 2; ++i) save->CardDecks.push_back(std::make_shared<Model::PlayerCardDeck>());
  save->CardDecks[0]->Cards = {"Ash", "Bay", std::nullopt, std::nullopt};
  game->SetSave(account->PlayerId, save);
  std::vector<std::string> pushes;
  const auto handle = sender.PetEquipNotifyNotify.Add([&](const std::shared_ptr<PetEquipNotify>& n) {
    pushes.push_back(n->Key.value_or("") + "@" + std::to_string(static_cast<int>(n->CardDeck)) + "/" +
                     std::to_string(n->Index));
  });
  // Reads the first deck back from the server's save as one line, with "-" for an empty slot. The
  // position of each card is thus part of the comparison.
  auto cards = [&] {
    const auto now = Save();
    std::string out;
    for (const auto& c : now->CardDecks[0]->Cards) out += (out.empty() ? "" : ",") + c.value_or("-");
    return out;
  };
  struct Case {
    const char* Name;
    const char* Key;
    std::int32_t Deck, Index;
    std::string Answer;
    std::vector<std::string> Pushes;
    std::string Cards;
  };
  // Cob fills slot 2, then Ash and Bay change places; the later rows leave that as it is. Ash
  // cannot go to the empty slot 3, as there is no card to swap with. Putting it on its own slot is
  // accepted without a push. Deck 3 is refused for its position, while 7 is no deck kind at all
  // and makes the request itself invalid.
  const Case cases[] = {
      {"a card not in the deck takes an empty slot", "Cob", 0, 2, "ok", {"Cob@0/2"}, "Ash,Bay,Cob,-"},
      {"a card of the deck swaps with the card there", "Ash", 0, 1, "ok", {"Ash@0/1"}, "Bay,Ash,Cob,-"},
      {"a card of the deck onto an empty slot", "Ash", 0, 3, "PetPositionInvalid", {}, "Bay,Ash,Cob,-"},
      {"a card onto its own slot", "Ash", 0, 1, "ok", {}, "Bay,Ash,Cob,-"},
      {"a card not owned", "Dew", 0, 3, "PetNotFound", {}, "Bay,Ash,Cob,-"},
      {"a slot not yet open", "Cob", 0, 4, "PetPositionInvalid", {}, "Bay,Ash,Cob,-"},
      {"a slot below the first", "Cob", 0, -1, "PetPositionInvalid", {}, "Bay,Ash,Cob,-"},
      {"a deck the save lacks", "Cob", 3, 0, "PetPositionInvalid", {}, "Bay,Ash,Cob,-"},
      {"no deck of that kind", "Cob", 7, 0, "RequestIsInvalid", {}, "Bay,Ash,Cob,-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    pushes.clear();
    auto r = std::make_shared<EquipPetAt>();
    r->Key = c.Key;
    r->CardDeck = static_cast<Model::CardDeckTypes>(c.Deck);
    r->Index = c.Index;
    EXPECT_EQ(Sent(sender.SendEquipPetAt(r, Default, 1)), c.Answer);
    // Checked straight after the answer, without further pumping, because the push of a change is
    // sent before the answer to it.
    EXPECT_EQ(pushes, c.Pushes);
    EXPECT_EQ(cards(), c.Cards);
  }
  handle->Dispose();
}

// The decks' slots: the free ones the character level opens count without
// being asked for (the client opens them on its own copy), the next ones
// open at their level for their summed price in gold (the missing gold in
// diamonds when asked), and no more than six.
TEST_F(GameRequestThreads, ADeckSlotOpensAtItsLevelForItsPriceAndTheFreeOnesNeedNoRequest) {
  GameRules rules;
  rules.Game = std::make_shared<Model::DudodGameConfig>();
  rules.Game->OpenEquipPetSlotLevel = "Curve.SlotLevels";
  rules.Game->OpenEquipPetSlotPrices = "Curve.SlotPrices";
  auto curve = [](std::vector<float> values) {
    auto c = std::make_shared<Model::ValueLevelUpInfo>();
    c->LevelUps = std::move(values);
    return c;
  };
  // Levels and prices belong together by slot. The first three are free and open at levels 1, 1
  // and 2. The fourth needs level 4 and 300 gold, the fifth level 6 and 800. There are six
  // entries, which is also the most slots a deck can have.
  rules.Curves["Curve.SlotLevels"] = curve({1, 1, 2, 4, 6, 9});
  rules.Curves["Curve.SlotPrices"] = curve({0, 0, 0, 300, 800, 1800});
  game->SetRules(rules);
  GameLoginContent content;
  content.Shop = std::make_shared<Model::ShopConfig>();
  content.Shop->DiamondGoldRate = 10;  // ten gold a diamond
  game->SetLoginContent(content);
  Enter(sender);
  std::vector<std::string> pushes;
  const auto currencies = sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
    pushes.push_back("currency:" + std::to_string(static_cast<int>(n->CurrencyType)) + "=" + std::to_string(n->Value) + " by " +
                     std::to_string(static_cast<int>(n->Intent)));
  });
  const auto slots = sender.EquipPetOpenSlotNotifyNotify.Add([&](const std::shared_ptr<EquipPetOpenSlotNotify>& n) {
    pushes.push_back("slots:" + std::to_string(n->EquipPetSlots));
  });
  // Sets the four values a case names and gives the player one card and one new deck, so that the
  // cases do not depend on each other.
  auto fresh = [&](std::int32_t open, std::int32_t level, std::int32_t gold, std::int32_t diamond) {
    auto save = Save();
    save->EquipPetAttackSlots = open;
    save->CharacterLevel = level;
    save->Gold = gold;
    save->Diamond = diamond;
    save->Pets.clear();
    auto pet = std::make_shared<Model::PlayerPetItem>();
    pet->Pet = "Ash";
    save->Pets.push_back(pet);
    save->CardDecks = {std::make_shared<Model::PlayerCardDeck>()};
    game->SetSave(account->PlayerId, save);
  };
  // The side is cast from a number, so that 5, which is no side, can be sent. Both sides, 0 and 1,
  // raise the same count of slots.
  auto open = [&](std::int32_t side, std::int32_t count, bool diamonds) {
    auto r = std::make_shared<OpenPetSlot>();
    r->Type = static_cast<Model::BattleSides>(side);
    r->Count = count;
    r->UseDiamond = diamonds;
    return Sent(sender.SendOpenPetSlot(r, Default, 1));
  };
  auto equip = [&](std::int32_t index) {
    auto r = std::make_shared<EquipPetAt>();
    r->Key = "Ash";
    r->CardDeck = Model::CardDeckTypes::A;
    r->Index = index;
    return Sent(sender.SendEquipPetAt(r, Default, 1));
  };
  struct Case {
    const char* Name;
    std::int32_t Open, Level, Gold, Diamond;  // the save before
    std::function<std::string()> Send;
    std::string Answer;
    std::vector<std::string> Pushes;
    std::int32_t OpenAfter;
  };
  // A save with 0 opened slots at level 4 already has the three free ones, so buying one makes 4
  // for 300 gold. With 100 gold the missing 200 cost 20 diamonds, 50 to 30. Two slots cost 300 and
  // 800 together: 2000 to 900. Four and three more would be seven, over the limit. At level 1 two
  // slots are free, so index 1 takes a card and index 2 does not.
  const Case cases[] = {
      {"the first bought slot after the free ones", 0, 4, 1000, 0, [&] { return open(0, 1, false); }, "ok",
       {"currency:3=700 by 12", "slots:4"}, 4},
      {"below its level", 0, 3, 1000, 0, [&] { return open(0, 1, false); }, "NotEnoughCharacterLevel", {}, 0},
      {"short of gold", 3, 4, 100, 50, [&] { return open(0, 1, false); }, "NotEnoughGold", {}, 3},
      {"short of gold, paid in diamonds", 3, 4, 100, 50, [&] { return open(0, 1, true); }, "ok",
       {"currency:3=0 by 12", "currency:4=30 by 12", "slots:4"}, 4},
      {"two at once, priced together", 3, 6, 2000, 0, [&] { return open(1, 2, false); }, "ok",
       {"currency:3=900 by 12", "slots:5"}, 5},
      {"past the last slot", 6, 12, 5000, 0, [&] { return open(0, 1, false); }, "SlotIsFull", {}, 6},
      {"more than there are", 4, 12, 5000, 0, [&] { return open(0, 3, false); }, "SlotIsFull", {}, 4},
      {"no slot asked for", 0, 4, 1000, 0, [&] { return open(0, 0, false); }, "RequestIsInvalid", {}, 0},
      {"a side that is none", 0, 4, 1000, 0, [&] { return open(5, 1, false); }, "RequestIsInvalid", {}, 0},
      {"a free slot takes a card unasked", 0, 1, 0, 0, [&] { return equip(1); }, "ok", {}, 0},
      {"a slot above the free ones does not", 0, 1, 0, 0, [&] { return equip(2); }, "PetPositionInvalid", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fresh(c.Open, c.Level, c.Gold, c.Diamond);
    pushes.clear();
    EXPECT_EQ(c.Send(), c.Answer);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, c.Pushes);
    // Putting a card on a free slot leaves the stored count at 0. The free slots are worked out
    // from the level when they are needed and are not written down.
    EXPECT_EQ(Save()->EquipPetAttackSlots, c.OpenAfter);
  }
  for (const auto& handle : {currencies, slots}) handle->Dispose();
}

// A match is fought on a challenge level whenever the rules hold one: the
// client builds a match's board from the challenge record of its level, and
// finds none for a main level.
TEST_F(GameRequestThreads, AMatchIsDrawnFromTheChallengeLevelsWhenTheRulesHoldAny) {
  GameRules rules;
  auto level = [](Model::LevelTypes type) {
    auto l = std::make_shared<Model::LevelBasicInfo>();
    l->LevelType = type;
    return l;
  };
  rules.Levels["M.1"] = level(Model::LevelTypes::Main);
  rules.Levels["M.2"] = level(Model::LevelTypes::Main);
  rules.Levels["O.1"] = level(Model::LevelTypes::Chapter);
  rules.Levels["O.2"] = level(Model::LevelTypes::Chapter);
  game->SetRules(rules);
  Enter(sender);
  // M.2 is cleared, so it would be the natural choice if main levels were used. That makes an
  // answer of O.1 or O.2 a clear sign that the challenge levels come first.
  auto save = Save();
  auto cleared = std::make_shared<Model::PlayerLevelItem>();
  cleared->Level = "M.2";
  cleared->State = Model::LevelPlayState::Cleared;
  save->MainLevels = {cleared};
  save->CurrentBattleMatch = nullptr;
  game->SetSave(account->PlayerId, save);
  std::vector<std::string> levels;
  const auto handle = sender.RefreshBattleNotifyNotify.Add([&](const std::shared_ptr<RefreshBattleNotify>& n) {
    levels.push_back(n->Match ? n->Match->Level.value_or("") : "none");
  });
  // The level is drawn, so one match would prove little. Several are asked for, and each must fall
  // on a challenge level.
  for (int i = 0; i < 6; ++i) {
    auto r = std::make_shared<RefreshBattle>();
    ASSERT_EQ(Sent(sender.SendRefreshBattle(r, Default, 1)), "ok");
  }
  ASSERT_EQ(levels.size(), 6u);
  for (const auto& l : levels) EXPECT_TRUE(l == "O.1" || l == "O.2") << l;
  handle->Dispose();
}

// A fresh challenge meets the second sample player; each refresh after it,
// paid to meet someone else, meets another of the players with a profile,
// never the one it replaces, never the player, and in turn several.
TEST_F(GameRequestThreads, ARefreshNeverAnswersTheOpponentItReplaces) {
  GameRules rules;
  auto challenge = std::make_shared<Model::LevelBasicInfo>();
  challenge->LevelType = Model::LevelTypes::Chapter;
  rules.Levels["O.1"] = challenge;
  game->SetRules(rules);
  Enter(sender);
  ASSERT_TRUE(samples.SecondPlayer);
  ASSERT_FALSE(samples.OtherPlayers.empty()) << "the sample world holds other opponents";
  // The players a match may name: the second sample player and the others with a profile. The
  // player's own id is not in the set, but it is checked apart for a clearer failure.
  std::set<std::int64_t> known{samples.SecondPlayer->PlayerId};
  for (const auto& each : samples.OtherPlayers) known.insert(each->PlayerId);
  auto save = Save();
  // No current match, so the first request counts as a fresh challenge and must meet the second
  // sample player. The ones after it replace a match that exists.
  save->CurrentBattleMatch = nullptr;
  game->SetSave(account->PlayerId, save);
  std::vector<std::int64_t> met;
  const auto handle = sender.RefreshBattleNotifyNotify.Add([&](const std::shared_ptr<RefreshBattleNotify>& n) {
    met.push_back(n->Match ? n->Match->PlayerId : -1);
  });
  // Enough rounds for a repeated opponent to show up if the draw allowed one, and for the count of
  // different opponents at the end.
  constexpr int Refreshes = 24;
  for (int i = 0; i < Refreshes; ++i) {
    auto r = std::make_shared<RefreshBattle>();
    ASSERT_EQ(Sent(sender.SendRefreshBattle(r, Default, 1)), "ok");
  }
  handle->Dispose();
  ASSERT_EQ(met.size(), static_cast<std::size_t>(Refreshes));
  EXPECT_EQ(met[0], samples.SecondPlayer->PlayerId) << "a fresh challenge";
  for (std::size_t i = 0; i < met.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(known.contains(met[i])) << met[i] << " has no profile";
    EXPECT_NE(met[i], account->PlayerId);
    // The first match replaces nothing, so neighbours are compared from the second on. An opponent
    // may come back later, just not directly after itself.
    if (i > 0) {
      EXPECT_NE(met[i], met[i - 1]) << "a paid refresh brings the same opponent back";
    }
  }
  // At least four different opponents in 24 rounds. A server that only switched between two would
  // pass the check on neighbours and fail here.
  EXPECT_GT(std::set<std::int64_t>(met.begin(), met.end()).size(), 3u);
}

// The client's battle scene leaves for home once the play's end time has
// passed: a match holds the play open through its assessment, its start
// through the first part of the battle, and each prolonging a while more.
TEST_F(GameRequestThreads, AMatchHoldsThePlayOpenThroughItsAssessmentAndBattle) {
  GameRules rules;
  auto challenge = std::make_shared<Model::LevelBasicInfo>();
  challenge->LevelType = Model::LevelTypes::Chapter;
  rules.Levels["O.1"] = challenge;
  rules.Match = std::make_shared<Model::MatchConfig>();
  // Three different lengths, so the seconds in a push tell which of them was used.
  rules.Match->AssessmentTimeLimit = 30;
  rules.Match->InitBattleTimeLimit = 120;
  rules.Match->ProlongBattleTimeLimit = 45;
  game->SetRules(rules);
  Enter(sender);
  auto save = Save();
  // No match and no battle, so the first case finds nothing to prolong. The later cases then build
  // one on the other: match, start, prolonging.
  save->CurrentBattleMatch = nullptr;
  save->IsBattleStarted = false;
  game->SetSave(account->PlayerId, save);
  const auto now = DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc);
  std::vector<std::string> held;
  const auto handle = sender.LevelPlayingStateNotifyNotify.Add([&](const std::shared_ptr<LevelPlayingStateNotify>& n) {
    held.push_back(std::to_string((n->PlayingEndTime - now).Ticks / TimeSpan::TicksPerSecond) + "s" +
                   (n->IsBattleStarted ? " started" : ""));
  });
  struct Case {
    const char* Name;
    std::function<std::string()> Send;
    std::string Answer;
    std::vector<std::string> Held;
  };
  // The clock stands still between the requests, so the seconds are counted from the same moment.
  // The prolonged play ends in 45 seconds and not in 165: the limit runs from the request and is
  // not added to the end that was set before. The mark "started" appears from the battle's start
  // on.
  const Case cases[] = {
      {"no battle to prolong", [&] { return Sent(sender.SendProlongBattleTime(std::make_shared<ProlongBattleTime>(), Default, 1)); },
       "BattlePhaseInvalid", {}},
      {"a match", [&] { return Sent(sender.SendRefreshBattle(std::make_shared<RefreshBattle>(), Default, 1)); }, "ok",
       {"30s"}},
      {"its start", [&] { return Sent(sender.SendStartBattle(std::make_shared<StartBattle>(), Default, 1)); }, "ok",
       {"120s started"}},
      {"a prolonging", [&] { return Sent(sender.SendProlongBattleTime(std::make_shared<ProlongBattleTime>(), Default, 1)); },
       "ok", {"45s started"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    held.clear();
    EXPECT_EQ(c.Send(), c.Answer);
    EXPECT_EQ(held, c.Held);
  }
  handle->Dispose();
}


// A freshly seeded account's cooking stove finishes a minute after its first
// login, whatever date the sample names, and its day is that login's; the
// other stoves keep theirs, and a later login leaves the time where the
// first put it.
TEST_F(GameRequestThreads, ASampleStoveFinishesAMinuteAfterTheFirstLoginAndItsDayIsThatLogins) {
  auto cooking = std::make_shared<Model::CookingSlotItem>();
  cooking->State = Model::CookingSlotStates::HasHotPot;
  cooking->Hotpot = "Hotpot.A";
  cooking->FinishTime = DateTime(2020, 1, 1, 0, 0, 0, 0, Vessa::DateTimeKind::Utc);
  // A separate copy with the same old date, in the state of a lost hotpot. Only the cooking stove
  // may get a new time, so this one has to keep its own.
  auto lost = CloneRecord(cooking);
  lost->State = Model::CookingSlotStates::HotpotLost;
  // The samples are changed before a new server is built from them, because the one from SetUp was
  // started with the samples as they were.
  samples.NewPlayer->CookingSlots = {cooking, lost};
  samples.NewPlayer->DailyResetTime = DateTime(2020, 1, 1, 0, 0, 0, 0, Vessa::DateTimeKind::Utc);
  client->Dispose();
  game = std::make_unique<GameServer>(GameServerSettings{Settings(true), loginDigests, guildDigests, salt, false, samples});
  game->Start();
  login->SetGameServer(game->EndPoint());
  game->SetGuildServer(guild->EndPoint());
  client = Connected();
  sender.SetRequester(client);
  // Read just before the login, which makes it the moment from which the new finish time and the
  // day are counted.
  const auto first = DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc);
  Enter(sender, "dev-seeded");
  auto save = Save();
  ASSERT_EQ(save->CookingSlots.size(), 2u);
  EXPECT_EQ(save->CookingSlots[0]->FinishTime, first + TimeSpan::FromSeconds(GameServer::SampleCookingSeconds));
  // The lost stove still has the date of the sample, so the server picked the stove by its state
  // and did not move all times.
  EXPECT_EQ(save->CookingSlots[1]->FinishTime, lost->FinishTime);
  // The sample's day is the first login's, so the day's tasks it holds stay.
  EXPECT_EQ(save->DailyResetTime, first.Date());
  // Five minutes on, the stove is long finished. Were the time set again at each login, it would
  // now lie five minutes later and the hotpot would never be done.
  StepServerClock(TimeSpan::FromMinutes(5));
  Enter(sender, "dev-seeded");
  EXPECT_EQ(Save()->CookingSlots[0]->FinishTime, first + TimeSpan::FromSeconds(GameServer::SampleCookingSeconds));
}

// The shop's cards and strengthenings, a card's own strengthening, the
// daily advert reward and the day's reset of the counts; and the pools'
// cards and hotpots landing in the save. Each case sets the save up, then
// checks the answer, the pushes and the save after; a refusal changes
// nothing.
TEST_F(GameRequestThreads, ShopCardsStrengtheningsAdvertRewardsAndPoolCardsChangeTheSaveAsTheyName) {
  GameRules rules;
  rules.PetRarities = {{"Sprout", Model::RareValue::Normal}, {"Blaze", Model::RareValue::Rare}};
  auto hotpot = std::make_shared<Model::HotpotInfo>();
  hotpot->Rare = Model::RareValue::Normal;
  hotpot->CookingDuration = 60;
  // A weighed draw deals it from the first level on.
  hotpot->RandomWeight = 1;
  rules.Hotpots["Hotpot.N"] = hotpot;
  rules.Game = std::make_shared<Model::DudodGameConfig>();
  auto own = std::make_shared<Model::ShopCardStrengthenPrice>();
  own->Rare = Model::RareValue::Normal;
  // The card's level picks the price. The Sprout of the set-up has level 2 and pays the second
  // entry, 9 rings, so 20 go down to 11. The shop's prices further down work the same way: 200
  // gold, not 100.
  own->Prices = {7, 9};
  own->CoolDown = 300;
  rules.Game->MyCardStrengthen = {own};
  rules.Game->TimerChestHours = 1;
  rules.Game->TimerChestReward = "Pool.Cards";
  auto entry = std::make_shared<Model::RewardPoolItem>();
  entry->PoolRate = 1.0f;
  entry->GoldMin = entry->GoldMax = 4;
  entry->HotpotMin = entry->HotpotMax = 1;
  entry->HotpotRare = std::make_shared<Model::HotpotRareConfig>();
  entry->HotpotRare->HotpotRate_N = 1.0f;
  // The draw for the hotpot can only give a normal one, and the rules know a single hotpot of that
  // rarity, so Hotpot.N can be expected by name.
  auto sure = std::make_shared<Model::RewardPoolCard>();
  sure->Rare = Model::RareValue::Normal;
  sure->Min = sure->Max = 3;
  // The percentages settle the cards: three normal ones come for certain, and nine rare ones with
  // a chance of 0 must not appear.
  sure->Percentage = 100.0f;
  auto never = std::make_shared<Model::RewardPoolCard>();
  never->Rare = Model::RareValue::Rare;
  never->Min = never->Max = 9;
  never->Percentage = 0.0f;
  entry->Cards = {sure, never};
  auto pool = std::make_shared<Model::RewardPool>();
  pool->PoolItems = {entry};
  rules.Pools["Pool.Cards"] = pool;
  rules.Game->RingChestRewards = {"Ex.Cards"};
  auto exEntry = std::make_shared<Model::RewardPoolExItem>();
  // Five cards, of which at least two are rare. These two go to Blaze, the one rare card in the
  // rules, and the other three to Sprout.
  exEntry->PetCardCount = 5;
  exEntry->PetCardMinR = 2;
  auto exPool = std::make_shared<Model::RewardPoolEx>();
  exPool->PoolItems = {exEntry};
  rules.PoolsEx["Ex.Cards"] = exPool;
  rules.PlayerRules = std::make_shared<Model::PlayerConfig>();
  rules.PlayerRules->CurrencyBankingMax = 10;
  // The shop both among the rules and in the login answer, as the client
  // reads it at login: its advert rewards are single reward entries.
  GameLoginContent content;
  content.Shop = std::make_shared<Model::ShopConfig>();
  content.Shop->DiamondGoldRate = 10;
  // Ending the shop's cool-down of 600 seconds costs 10 diamonds, 40 to 30. The card's own 120
  // seconds cost 2, so 38 are left.
  content.Shop->DiamondCDTimeRate = 60;  // a diamond a minute
  auto offer = std::make_shared<Model::ShopCardPriceConfigB>();
  offer->Rare = Model::RareValue::Normal;
  // The offer sells five copies, and each costs 10 more than the one before. With one bought
  // already, the second and third cost 20 and 30 together: 500 to 450. Five more would make six
  // and are refused.
  offer->Count = 5;
  offer->Prices = 10;
  content.Shop->ShopCardPrices = {offer};
  auto strengthen = std::make_shared<Model::ShopCardStrengthenPrice>();
  strengthen->Rare = Model::RareValue::Normal;
  strengthen->Prices = {100, 200};
  strengthen->CoolDown = 600;
  content.Shop->ShopStrengthenPrices = {strengthen};
  content.Shop->DailyAdsEnabeld = true;
  content.Shop->DailyAdsRewardInit = std::make_shared<Model::DailyAdsRewardConfig>();
  auto adGold = std::make_shared<Model::RewardItemCurrency>();
  adGold->Currency = Model::CurrencyTypes::Gold;
  adGold->Value = 25;
  // The first reward needs 2 adverts and the second 4. The set-up has 3, so the first can be
  // claimed and the second is still "ConditionInvalid".
  content.Shop->DailyAdsRewardInit->DailyAdsCheckPoint1 = 2;
  content.Shop->DailyAdsRewardInit->DailyAdsReward1 = adGold;
  content.Shop->DailyAdsRewardInit->DailyAdsCheckPoint2 = 4;
  content.Shop->DailyAdsRewardInit->DailyAdsReward2 = adGold;
  // The rules and the login content point to the same shop record, so both places show the same
  // prices.
  rules.Shop = content.Shop;
  game->SetRules(rules);
  game->SetLoginContent(content);
  Enter(sender);
  const auto now = DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc);
  auto seconds = [&](DateTime t) { return std::to_string((t - now).Ticks / TimeSpan::TicksPerSecond) + "s"; };

  std::vector<std::string> pushes;
  const std::vector<std::shared_ptr<Vessa::IDisposable>> handles = {
      sender.CurrencyUpdateNotifyNotify.Add([&](const std::shared_ptr<CurrencyUpdateNotify>& n) {
        pushes.push_back("currency:" + std::to_string(static_cast<int>(n->CurrencyType)) + "=" +
                         std::to_string(n->Value));
      }),
      sender.PetItemNotifyNotify.Add([&](const std::shared_ptr<PetItemNotify>& n) {
        if (!n->Item) return pushes.push_back("pet:none");
        // A cool-down is written only while it lies ahead. One that ends exactly now counts as
        // over, which is how a cleared one looks in the push.
        pushes.push_back("pet:" + n->Item->Pet.value_or("") + "=" + std::to_string(n->Item->CardNum) + "/s" +
                         std::to_string(n->Item->Strengthen) +
                         (n->Item->CDEndTimeStamp > now ? "/cd " + seconds(n->Item->CDEndTimeStamp) : ""));
      }),
      sender.ShopCardItemNotifyNotify.Add([&](const std::shared_ptr<ShopCardItemNotify>& n) {
        pushes.push_back("offer:" + std::to_string(n->Index) + "/" + std::to_string(n->Item ? n->Item->Times : -1));
      }),
      sender.ShopCardStrengthNotifyNotify.Add([&](const std::shared_ptr<ShopCardStrengthNotify>& n) {
        pushes.push_back("strengthen:" + std::to_string(n->Index) + "/" +
                         (n->Item && n->Item->CDEndTimeStamp > now ? "cd " + seconds(n->Item->CDEndTimeStamp)
                                                                   : std::string("ready")));
      }),
      sender.DailyAdsNotifyNotify.Add([&](const std::shared_ptr<DailyAdsNotify>& n) {
        pushes.push_back("ads:" + std::to_string(n->AdsRewardClaimIndex) + "/" + std::to_string(n->AdsRewardGroup));
      }),
      sender.AdViewTimesNotifyNotify.Add([&](const std::shared_ptr<AdViewTimesNotify>& n) {
        pushes.push_back("views:" + std::to_string(n->ViewTimes) + "/" + std::to_string(n->TotalDailyAdsCount));
      }),
      sender.ShopChestNotifyNotify.Add([&](const std::shared_ptr<ShopChestNotify>& n) {
        pushes.push_back("shopchest:" + std::to_string(n->Index) + "/" + std::to_string(n->Item ? n->Item->BuyCount : -1));
      }),
      sender.HotpotSlotStateNotifyNotify.Add([&](const std::shared_ptr<HotpotSlotStateNotify>& n) {
        pushes.push_back("hotpot:" + std::to_string(n->Index) + "/" + (n->Slot ? n->Slot->Hotpot.value_or("") : ""));
      }),
  };
  // Replaces the parts of the save that the cases touch, so each starts from 500 gold, 40
  // diamonds, 20 rings and a Sprout of level 2 without copies.
  auto setUp = [&](const std::function<void(Model::GameData&)>& change) {
    auto save = Save();
    save->Gold = 500;
    save->Diamond = 40;
    save->Ring = 20;
    save->CharacterLevel = 2;
    auto sprout = std::make_shared<Model::PlayerPetItem>();
    sprout->Pet = "Sprout";
    sprout->Level = 2;
    save->Pets = {sprout};
    auto card = [](const char* key, std::int32_t times) {
      auto item = std::make_shared<Model::ShopCardItem>();
      item->Card = key;
      item->Times = times;
      return item;
    };
    save->ShopCardItems = {card("Sprout", 1)};
    save->ShopCardStrengthen = {card("Sprout", 0)};
    save->TotalDailyAdsCount = 3;
    save->AdViewTimesDaily = 3;
    save->DailyAdsRewardIndex = 0;
    save->DailyAdsRewardGroup = -1;
    // The last reset was yesterday, so the request for a new day finds something to reset. The
    // other cases are not affected by it, as they do not ask for the day.
    save->DailyResetTime = now.Date().AddDays(-1);
    auto bought = std::make_shared<Model::PlayerShopChestItem>();
    bought->BuyCount = 3;
    save->ShopChests = {bought};
    // Without a timer chest in the save the first opening is possible at once, which lets the
    // pool's cases go without waiting or paying.
    save->TimerChest = nullptr;
    save->HotpotSlots = {std::make_shared<Model::HotpotSlotItem>()};
    if (change) change(*save);
    game->SetSave(account->PlayerId, save);
  };
  auto buyCards = [&](const char* key, std::int32_t count, bool diamonds) {
    auto r = std::make_shared<ShopBuyCard>();
    r->Card = key;
    r->Count = count;
    r->ConsumeDiamond = diamonds;
    return Sent(sender.SendShopBuyCard(r, Default, 1));
  };
  auto buyStrengthen = [&](std::int32_t count) {
    auto r = std::make_shared<ShopBuyStrengthen>();
    r->Card = "Sprout";
    r->Count = count;
    return Sent(sender.SendShopBuyStrengthen(r, Default, 1));
  };
  auto clearShopCD = [&] {
    auto r = std::make_shared<ShopClearStrengthenCD>();
    r->Card = "Sprout";
    return Sent(sender.SendShopClearStrengthenCD(r, Default, 1));
  };
  auto strengthenOwn = [&] {
    auto r = std::make_shared<PetStrengthen>();
    r->Key = "Sprout";
    return Sent(sender.SendPetStrengthen(r, Default, 1));
  };
  auto clearOwnCD = [&] {
    auto r = std::make_shared<PetClearStrengthenCD>();
    r->Pet = "Sprout";
    return Sent(sender.SendPetClearStrengthenCD(r, Default, 1));
  };
  auto adReward = [&](std::int32_t index) {
    auto r = std::make_shared<ClaimDailyAdsReward>();
    r->Index = index;
    const auto o = Await(sender.SendClaimDailyAdsReward(r, Default, 1));
    return o->Status.empty() ? "ok gold " + std::to_string(o->Result->Rewards ? o->Result->Rewards->Gold : -1) : o->Status;
  };
  auto newDay = [&] {
    const auto o = Await(sender.SendDailyResetTime(std::make_shared<DailyResetTime>(), Default, 1));
    return o->Status.empty() ? std::string(o->Result->Success ? "ok" : "ok unchanged") : o->Status;
  };
  auto chest = [&](Model::ChestTypes type) {
    auto r = std::make_shared<OpenChest>();
    r->ChestType = type;
    return Sent(sender.SendOpenChest(r, Default, 1));
  };
  // Puts the shop's strengthening into a cool-down that still runs for 600 seconds. The case for
  // the card itself uses the time on the pet, as the two cool-downs are kept apart.
  auto cooling = [&](Model::GameData& s) { s.ShopCardStrengthen[0]->CDEndTimeStamp = now + TimeSpan::FromSeconds(600); };
  auto ownCooling = [&](Model::GameData& s) { s.Pets[0]->CDEndTimeStamp = now + TimeSpan::FromSeconds(120); };
  struct Case {
    const char* Name;
    std::function<void(Model::GameData&)> Change;
    std::function<std::string()> Send;
    std::string Answer;
    std::vector<std::string> Pushes;
    std::function<bool(const Model::GameData& after)> After;  // null: changes nothing
  };
  // One copy for 20 with 5 gold leaves 15 to pay, which is rounded up to 2 diamonds: 40 to 38. The
  // largest 32-bit count must be refused by the offer's limit and may not wrap around into a small
  // number. A strengthening may not go above the card's level, so 2 at level 2 is the limit. The
  // rings' chest costs its cap of 10 and leaves 0.
  const Case cases[] = {
      {"two shop copies: the second and third", nullptr, [&] { return buyCards("Sprout", 2, false); }, "ok",
       {"currency:3=450", "pet:Sprout=2/s0", "offer:0/3"},
       [](const auto& a) { return a.Gold == 450 && a.ShopCardItems[0]->Times == 3 && a.Pets[0]->CardNum == 2; }},
      {"more copies than the offer sells", nullptr, [&] { return buyCards("Sprout", 5, false); }, "TimesLimitExceeded",
       {}, nullptr},
      {"a hostile count of copies", nullptr, [&] { return buyCards("Sprout", 2147483647, false); }, "TimesLimitExceeded",
       {}, nullptr},
      {"no copies", nullptr, [&] { return buyCards("Sprout", 0, false); }, "RequestIsInvalid", {}, nullptr},
      {"a card the shop does not offer", nullptr, [&] { return buyCards("Blaze", 1, false); }, "DataNotFound", {}, nullptr},
      {"copies without the gold", [](Model::GameData& s) { s.Gold = 5; }, [&] { return buyCards("Sprout", 1, false); },
       "NotEnoughGold", {}, nullptr},
      {"copies with the missing gold in diamonds", [](Model::GameData& s) { s.Gold = 5; },
       [&] { return buyCards("Sprout", 1, true); }, "ok", {"currency:3=0", "currency:4=38", "pet:Sprout=1/s0", "offer:0/2"},
       [](const auto& a) { return a.Gold == 0 && a.Diamond == 38; }},
      {"a shop strengthening at the card's level", nullptr, [&] { return buyStrengthen(1); }, "ok",
       {"currency:3=300", "pet:Sprout=0/s1", "strengthen:0/cd 600s"},
       [](const auto& a) { return a.Pets[0]->Strengthen == 1 && a.Gold == 300; }},
      {"a shop strengthening while it cools down", cooling, [&] { return buyStrengthen(1); }, "ShopCardStrengthenInCD",
       {}, nullptr},
      {"a card at its strengthen limit", [](Model::GameData& s) { s.Pets[0]->Strengthen = 2; },
       [&] { return buyStrengthen(1); }, "MaxPetStrengthen", {}, nullptr},
      {"two strengthenings at once", nullptr, [&] { return buyStrengthen(2); }, "RequestIsInvalid", {}, nullptr},
      {"the shop cool-down ended for diamonds", cooling, clearShopCD, "ok", {"currency:4=30", "strengthen:0/ready"},
       [&](const auto& a) { return a.Diamond == 30 && a.ShopCardStrengthen[0]->CDEndTimeStamp == now; }},
      {"no shop cool-down to end", nullptr, clearShopCD, "RequestIsInvalid", {}, nullptr},
      {"the card's own strengthening in rings", nullptr, strengthenOwn, "ok", {"currency:6=11", "pet:Sprout=0/s1/cd 300s"},
       [](const auto& a) { return a.Ring == 11 && a.Pets[0]->Strengthen == 1; }},
      {"its own strengthening while it cools down", ownCooling, strengthenOwn, "IsInCD", {}, nullptr},
      {"its own cool-down ended for diamonds", ownCooling, clearOwnCD, "ok", {"currency:4=38", "pet:Sprout=0/s0"},
       [&](const auto& a) { return a.Pets[0]->CDEndTimeStamp == now; }},
      {"the day's first advert reward", nullptr, [&] { return adReward(0); }, "ok gold 25", {"currency:3=525", "ads:1/-1"},
       [](const auto& a) { return a.Gold == 525 && a.DailyAdsRewardIndex == 1; }},
      {"an advert reward out of turn", nullptr, [&] { return adReward(1); }, "RequestIsInvalid", {}, nullptr},
      {"an advert reward before its check point", [](Model::GameData& s) { s.DailyAdsRewardIndex = 1; },
       [&] { return adReward(1); }, "ConditionInvalid", {}, nullptr},
      {"a hostile advert reward index", nullptr, [&] { return adReward(-5); }, "RequestIsInvalid", {}, nullptr},
      {"a new day: the advert and shop chest counts start again", nullptr, newDay, "ok",
       {"views:0/0", "ads:0/0", "shopchest:0/0"},
       [](const auto& a) {
         // All counts of the day go back to 0 together, including the group of the advert rewards,
         // which the set-up had at -1. Each has its own push, so that the client does not go on
         // with yesterday's numbers.
         return a.AdViewTimesDaily == 0 && a.TotalDailyAdsCount == 0 && a.DailyAdsRewardIndex == 0 &&
                a.DailyAdsRewardGroup == 0 && a.ShopChests[0]->BuyCount == 0;
       }},
      {"a pool entry's cards and hotpot", nullptr, [&] { return chest(Model::ChestTypes::Timer); }, "ok",
       {"currency:3=504", "pet:Sprout=3/s0", "hotpot:0/Hotpot.N"},
       [](const auto& a) {
         // The hotpot lies in the slot with the cooking time of its rules, 60 seconds, so the slot
         // carries what it needs.
         return a.Pets[0]->CardNum == 3 && a.HotpotSlots[0]->State == Model::HotpotSlotStates::HasHotpot &&
                a.HotpotSlots[0]->Duration == 60;
       }},
      {"a hotpot takes a stolen one's slot when none is empty",
       [](Model::GameData& s) { s.HotpotSlots[0]->State = Model::HotpotSlotStates::HotpotLost; },
       [&] { return chest(Model::ChestTypes::Timer); }, "ok",
       {"currency:3=504", "pet:Sprout=3/s0", "hotpot:0/Hotpot.N"},
       [](const auto& a) { return a.HotpotSlots[0]->State == Model::HotpotSlotStates::HasHotpot; }},
      {"a hotpot without a free slot is not kept",
       [](Model::GameData& s) {
         // The one slot is taken by another hotpot. The new one is dropped without a push, but the
         // opening still succeeds, and the gold and the cards are given.
         s.HotpotSlots[0]->State = Model::HotpotSlotStates::HasHotpot;
         s.HotpotSlots[0]->Hotpot = "Hotpot.Old";
       },
       [&] { return chest(Model::ChestTypes::Timer); }, "ok", {"currency:3=504", "pet:Sprout=3/s0"},
       [](const auto& a) { return a.HotpotSlots[0]->Hotpot == "Hotpot.Old"; }},
      {"a segmented pool's least rare cards first, the rest normal", [](Model::GameData& s) { s.Ring = 10; },
       [&] { return chest(Model::ChestTypes::Ring); }, "ok", {"currency:6=0", "pet:Blaze=2/s0", "pet:Sprout=3/s0"},
       [](const auto& a) { return a.Pets.size() == 2 && a.Pets[1]->Pet == "Blaze" && a.Pets[1]->CardNum == 2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    setUp(c.Change);
    pushes.clear();
    const auto before = Save();
    EXPECT_EQ(c.Send(), c.Answer);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, c.Pushes);
    const auto after = Save();
    // As in the tests above, a null After stands for a request that must leave the save alone. An
    // accepted request is checked on the few fields that it is about.
    if (c.After) EXPECT_TRUE(c.After(*after));
    else EXPECT_EQ(Encoded(before), Encoded(after)) << "changes nothing";
  }
  for (const auto& handle : handles) handle->Dispose();
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
