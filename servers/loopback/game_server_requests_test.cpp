// Every request of the game server's families against the server over the
// real codec and socket: each gets its route's answer (never "not
// implemented"), the development requests only behind the switch; the
// requests with an effect change the save as they say and refuse without
// changing it; and a second login of a player ends the first session.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "framework/types/bson_data.h"
#include "framework/types/object_type.h"
#include "model/battle/finish_level_info.h"
#include "model/core/reward_info.h"
#include "model/pets/level_progress.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/debug_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/message_routes.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/player_name_messages.h"
#include "protocol/messages/protocol_formatter.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

using namespace Vavovi::Protocol;

std::vector<std::uint8_t> Encoded(const std::shared_ptr<Model::GameData>& save) {
  Vessa::BsonDataWriter writer;
  Vessa::ObjectType::WriteObject(&writer, Boxed(save), false);
  return writer.ToBytes();
}

class GameRequestThreads : public ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    client = Connected();
    sender.SetRequester(client);
  }
  std::shared_ptr<LongTermTcpNetworkClient> Connected() {
    auto c = LongTermClient("Game");
    EXPECT_TRUE(ConnectTo(*c, game->EndPoint()));
    return c;
  }
  void Enter(ProtocolSender& on, const std::string& deviceId = "dev-requests") {
    account = DeviceLogin(deviceId);
    ASSERT_TRUE(account);
    const auto o = GameLogIn(on, *account);
    ASSERT_TRUE(o->Ok()) << o->Status;
  }
  // A bare request of any type on `channel`: "ok:<answer type>" or the
  // status of the error answer.
  std::string Bare(const Boxed& request, std::int32_t channel) {
    auto done = std::make_shared<std::optional<std::string>>();
    client->Send(request, Default, channel)
        ->OnResult([done](const Boxed& r) {
          const auto object = r.TryGetRef<Vessa::RootObject>();
          *done = "ok:" + (object ? std::string(object->GetType().ShortName()) : std::string("null"));
        })
        .OnError([done](const std::shared_ptr<Vessa::ErrorResult>& e) {
          *done = e ? e->StatusCode.value_or("null") : "null";
        });
    EXPECT_TRUE(Pump([&] { return done->has_value(); })) << "no answer";
    return done->value_or("no answer");
  }
  template <class T>
  std::string Sent(const std::shared_ptr<IFuture<T>>& future) {
    const auto o = Await(future);
    return o->Status.empty() ? "ok" : o->Status;
  }
  void SetCurrency(Model::CurrencyTypes type, std::int32_t value) {
    auto r = std::make_shared<DebugSetCurrency>();
    r->Type = type;
    r->Value = value;
    ASSERT_EQ(Bare(Boxed(r), 1), "ok:DebugSetCurrencyResult");
  }
  std::shared_ptr<Model::GameData> Save() { return game->SaveOf(account->PlayerId); }

  std::shared_ptr<LongTermTcpNetworkClient> client;
  ProtocolSender sender;
  std::shared_ptr<LoginModel::UserLoginResultV2> account;
};

// Every request row of the route table, sent bare as a client of any build
// could send it: with the switch off the development requests are refused
// and every other one is answered by its route's type or a refusal of its
// own; with the switch on the development requests are answered too.
TEST_F(GameRequestThreads, EveryRequestGetsItsRoutesAnswerNeverNotImplemented) {
  Enter(sender);
  for (const bool development : {false, true}) {
    game->SetDevelopment(development);
    for (const auto& route : Routes()) {
      if (route.Kind != MessageKind::Request) continue;
      SCOPED_TRACE(std::string(route.Name) + (development ? " (development)" : ""));
      // A second game login would take this session over: those three are
      // the logins' own tests.
      if (route.Name == "GameLogin" || route.Name == "DebugLogin" || route.Name == "ReLogin") continue;
      const Boxed request =
          Vessa::ObjectType::CreateObject(std::string(ProtocolFormatter::NamePrefix) + std::string(route.Name));
      ASSERT_FALSE(request.IsNull()) << "no record";
      const std::string got = Bare(request, route.Channel > 0 ? route.Channel : 1);
      EXPECT_NE(got, "ServerNotImplemented");
      EXPECT_NE(got, "ServerInternalError");
      EXPECT_NE(got, "NotLoggedIn");
      const bool developmentOnly = route.Name.starts_with("Debug") && route.Name != "DebugClientError";
      if (developmentOnly && !development) {
        EXPECT_EQ(got, "NotAllowed");
        continue;
      }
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
  std::vector<std::string> pushes;
  const auto names = sender.PlayerNameUpdateNotifyNotify.Add([&](const std::shared_ptr<PlayerNameUpdateNotify>& n) {
    pushes.push_back("name:" + n->Name.value_or("") + "/" + n->PubId.value_or(""));
  });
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
  auto start = [&](Vessa::NullableString key, bool diamonds) {
    auto r = std::make_shared<StartLevel>();
    r->LevelKey = std::move(key);
    r->ConsumeDiamond = diamonds;
    return Sent(sender.SendStartLevel(r, Default, 1));
  };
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
  auto open = [&](Model::GameSystemEnum system) {
    auto r = std::make_shared<OpenGameSystem>();
    r->GameSystem = system;
    return Sent(sender.SendOpenGameSystem(r, Default, 2));
  };
  const std::string pubId = "P" + std::to_string(account->PlayerId);

  struct Case {
    const char* Name;
    std::function<void()> Before;  // sets the save up (may be empty)
    std::function<std::string()> Send;
    std::string Answer;
    std::vector<std::string> Pushes;
    // What the save after must show; null for a refusal, whose save stays.
    std::function<bool(const Model::GameData& before, const Model::GameData& after)> After;
  };
  const std::string sixteenUnits = "\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D"
                                   "\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D"
                                   "\xE5\x90\x8D\xE5\x90\x8D";  // 16 CJK characters, 48 bytes
  const std::string nineEmoji = [] {
    std::string s;
    for (int i = 0; i < 9; ++i) s += "\xF0\x9F\x8D\xB2";  // two UTF-16 units each
    return s;
  }();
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
         return a.Vitality == b.Vitality - 1 && a.Diamond == b.Diamond && a.IsLevelStarted && a.CurrentLevel == "Level_1";
       }},
      {"a start without vitality", [&] { SetCurrency(Model::CurrencyTypes::Vitality, 0); },
       [&] { return start("Level_1", false); }, "NotEnoughVitality", {}, nullptr},
      {"a start paid in diamonds", [&] {
         SetCurrency(Model::CurrencyTypes::Vitality, 0);
         SetCurrency(Model::CurrencyTypes::Diamond, 5);
       },
       [&] { return start("Level_2", true); }, "ok", {"currency:4=4/-1", "playing:Level_2/started"},
       [](const auto& b, const auto& a) {
         return a.Vitality == 0 && a.Diamond == b.Diamond - 1 && a.CurrentLevel == "Level_2";
       }},
      {"a start paid in diamonds without any", [&] {
         SetCurrency(Model::CurrencyTypes::Vitality, 0);
         SetCurrency(Model::CurrencyTypes::Diamond, 0);
       },
       [&] { return start("Level_2", true); }, "NotEnoughDiamond", {}, nullptr},
      {"a start of no level", [&] { SetCurrency(Model::CurrencyTypes::Vitality, 3); },
       [&] { return start(std::nullopt, false); }, "RequestIsInvalid", {}, nullptr},
      {"a deck change", nullptr, [&] { return deck(4, 0); }, "ok", {"deck:4/0"},
       [&](const auto&, const auto& a) {
         return a.SelectedAttackCardDeck == Model::CardDeckTypes::E &&
                a.SelectedDefendCardDeck == Model::CardDeckTypes::A;
       }},
      {"a deck past the last", nullptr, [&] { return deck(0, 5); }, "RequestIsInvalid", {}, nullptr},
      {"a hostile deck index", nullptr, [&] { return deck(-7, 0); }, "RequestIsInvalid", {}, nullptr},
      {"a custom value", nullptr, [&] { return custom("tutorial", "3"); }, "ok", {"custom:tutorial=3"},
       [](const auto&, const auto& a) {
         return std::count_if(a.CustomDatas.begin(), a.CustomDatas.end(), [](const auto& i) {
                  return i->Key == "tutorial" && i->Value == "3";
                }) == 1;
       }},
      {"the same key again", nullptr, [&] { return custom("tutorial", "4"); }, "ok", {"custom:tutorial=4"},
       [](const auto& b, const auto& a) {
         return a.CustomDatas.size() == b.CustomDatas.size() &&
                std::any_of(a.CustomDatas.begin(), a.CustomDatas.end(), [](const auto& i) { return i->Value == "4"; });
       }},
      {"a custom value without a key", nullptr, [&] { return custom("", "x"); }, "RequestIsInvalid", {}, nullptr},
      {"a trigger off", nullptr, [&] { return trigger("intro", false); }, "ok", {"trigger:intro/off"},
       [](const auto&, const auto& a) {
         return std::count(a.DisabledClientGlobalTriggers.begin(), a.DisabledClientGlobalTriggers.end(),
                           Vessa::NullableString("intro")) == 1;
       }},
      {"the trigger off twice", nullptr, [&] { return trigger("intro", false); }, "ok", {"trigger:intro/off"},
       [](const auto&, const auto& a) {
         return std::count(a.DisabledClientGlobalTriggers.begin(), a.DisabledClientGlobalTriggers.end(),
                           Vessa::NullableString("intro")) == 1;
       }},
      {"the trigger on", nullptr, [&] { return trigger("intro", true); }, "ok", {"trigger:intro/on"},
       [](const auto&, const auto& a) {
         return std::count(a.DisabledClientGlobalTriggers.begin(), a.DisabledClientGlobalTriggers.end(),
                           Vessa::NullableString("intro")) == 0;
       }},
      {"a game system opened", nullptr, [&] { return open(Model::GameSystemEnum::Guild); }, "ok", {"system:11"},
       [](const auto&, const auto& a) {
         return std::count(a.OpenedGameSystem.begin(), a.OpenedGameSystem.end(), Model::GameSystemEnum::Guild) == 1;
       }},
      {"an open system again", nullptr, [&] { return open(Model::GameSystemEnum::Guild); }, "ok", {}, nullptr},
      {"a hostile game system", nullptr, [&] { return open(static_cast<Model::GameSystemEnum>(1000)); },
       "RequestIsInvalid", {}, nullptr},
      {"a card seen", nullptr, [&] { return seen("Pet_0"); }, "ok", {"pet:Pet_0/seen"},
       [](const auto&, const auto& a) {
         return std::all_of(a.Pets.begin(), a.Pets.end(), [](const auto& p) { return p->Pet != "Pet_0" || !p->IsNew; });
       }},
      {"a card the player lacks seen", nullptr, [&] { return seen("Pet_X"); }, "PetNotFound", {}, nullptr},
      {"a currency set", nullptr,
       [&] {
         auto r = std::make_shared<DebugSetCurrency>();
         r->Type = Model::CurrencyTypes::Gold;
         r->Value = 1234;
         return Bare(Boxed(r), 1);
       },
       "ok:DebugSetCurrencyResult", {"currency:3=1234/" + std::to_string(1234 - samples.NewPlayer->Gold)},
       [](const auto&, const auto& a) { return a.Gold == 1234; }},
      {"a negative currency", nullptr,
       [&] {
         auto r = std::make_shared<DebugSetCurrency>();
         r->Type = Model::CurrencyTypes::Gold;
         r->Value = -1;
         return Bare(Boxed(r), 1);
       },
       "RequestIsInvalid", {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Before) c.Before();
    pushes.clear();
    const auto before = Save();
    EXPECT_EQ(c.Send(), c.Answer);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, c.Pushes);
    const auto after = Save();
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
  game->SetRules(rules);
  Enter(sender);
  game->SetDevelopment(true);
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
  struct Case {
    const char* Name;
    const char* Start;  // the level started before (null: none)
    std::function<std::string()> Finish;
    std::string Answer;
    std::vector<std::string> Pushes;
    std::int32_t Gold, Star;  // the save's after
  };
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
    PumpFor(std::chrono::milliseconds(5));
    pushes.clear();
    const auto before = Save();
    EXPECT_EQ(c.Finish(), c.Answer);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, c.Pushes);
    const auto after = Save();
    EXPECT_EQ(after->Gold, c.Gold);
    EXPECT_EQ(after->Star, c.Star);
    if (c.Pushes.empty()) EXPECT_EQ(Encoded(before), Encoded(after)) << "a refusal changes nothing";
    else EXPECT_FALSE(after->IsLevelStarted) << "the play is closed";
  }
  for (const auto& handle : {currencies, states, playing}) handle->Dispose();
}

// A card's level-up by its rarity's table: the next row's cards, gold and
// experience; refusals for an unknown card, a missing table, too few cards
// or gold and the highest level.
TEST_F(GameRequestThreads, ACardLevelsUpByItsRaritysTable) {
  GameRules rules;
  rules.PetRarities["Pet_0"] = Model::RareValue::Normal;
  rules.PetRarities["Pet_1"] = Model::RareValue::Rare;
  auto table = std::make_shared<Model::CardLevelUpInfo>();
  auto row = [](std::int32_t cards, std::int32_t gold, std::int32_t experience) {
    auto r = std::make_shared<Model::CardLevelUpItem>();
    r->CardNum = cards;
    r->Gold = gold;
    r->Experience = experience;
    return r;
  };
  table->LevelUps = {row(2, 10, 5), row(4, 1000, 8)};
  rules.CardLevelUps[0] = table;
  game->SetRules(rules);
  Enter(sender);
  std::vector<std::string> pushes;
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
  // The save before: Pet_0 at `level` with `cards`, and `gold`.
  auto setUp = [&](std::int32_t level, std::int32_t cards, std::int32_t gold) {
    auto save = Save();
    for (const auto& pet : save->Pets)
      if (pet && pet->Pet == "Pet_0") {
        pet->Level = level;
        pet->CardNum = cards;
      }
    save->Gold = gold;
    save->Experience = 0;
    game->SetSave(account->PlayerId, save);
  };
  struct Case {
    const char* Name;
    const char* Pet;
    std::int32_t Level, Cards, Gold;  // the save before
    std::string Answer;
    std::vector<std::string> Pushes;
  };
  const Case cases[] = {
      {"a level-up", "Pet_0", 1, 5, 2000, "ok", {"currency:3=1000", "currency:1=8", "pet:Pet_0/2/1"}},
      {"the first row", "Pet_0", 0, 2, 10, "ok", {"currency:3=0", "currency:1=5", "pet:Pet_0/1/0"}},
      {"too few cards", "Pet_0", 1, 3, 2000, "NotEnoughCard", {}},
      {"too little gold", "Pet_0", 1, 5, 999, "NotEnoughGold", {}},
      {"the highest level", "Pet_0", 2, 50, 5000, "FullLevel", {}},
      {"a hostile level", "Pet_0", -3, 50, 5000, "FullLevel", {}},
      {"a card the player lacks", "Pet_X", 1, 5, 2000, "PetNotFound", {}},
      {"a rarity without a table", "Pet_1", 1, 5, 2000, "DataNotFound", {}},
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
    if (c.Pushes.empty()) {
      EXPECT_EQ(Encoded(before), Encoded(Save())) << "a refusal changes nothing";
    }
  }
  for (const auto& handle : {currencies, pets}) handle->Dispose();
}

// The pushes an answer relies on come before it.
TEST_F(GameRequestThreads, TheNamePushComesBeforeItsAnswer) {
  Enter(sender);
  std::vector<std::string> order;
  const auto push = sender.PlayerNameUpdateNotifyNotify.Add(
      [&](const std::shared_ptr<PlayerNameUpdateNotify>&) { order.push_back("push"); });
  auto r = std::make_shared<SetPlayerName>();
  r->Name = "Dudo";
  sender.SendSetPlayerName(r, Default, 1)->OnResult([&](const std::shared_ptr<SetPlayerNameResult>& a) {
    order.push_back(a && a->IsSuccessed ? "answer" : "refused");
  });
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
  EXPECT_EQ(reset->Result->Time, reset->Result->Time.Date());
  const auto recover = Await(sender.SendVitalityRecover(std::make_shared<VitalityRecover>(), Default, 2));
  ASSERT_TRUE(recover->Ok()) << recover->Status;
  ASSERT_TRUE(recover->Result);
  EXPECT_TRUE(recover->Result->Success);
  EXPECT_EQ(recover->Result->RecoverTime.Date(), reset->Result->Time);
  EXPECT_NE(recover->Result->RecoverTime, reset->Result->Time) << "now, not the day's start";
}

// A second login of the same player: the first session is told why and
// closed; the second goes on, and another player's session is left alone.
TEST_F(GameRequestThreads, ASecondLoginKicksTheFirstSession) {
  Enter(sender, "dev-kick");
  const auto first = account;
  std::vector<Model::KickedReasons> kicks;
  const auto kicked = sender.KickedNotifyNotify.Add(
      [&](const std::shared_ptr<KickedNotify>& k) { kicks.push_back(k->Reason); });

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
  const auto o = GameLogIn(secondSender, *account);
  ASSERT_TRUE(o->Ok()) << o->Status;

  ASSERT_TRUE(Pump([&] { return !kicks.empty(); })) << "no kick";
  EXPECT_EQ(kicks, (std::vector<Model::KickedReasons>{Model::KickedReasons::LoginInAnotherPlace}));
  bool closedLine = false;
  ASSERT_TRUE(Pump([&] {
    for (const auto& line : serverLog.Lines())
      closedLine = closedLine || line.find("logged in on another session") != std::string::npos;
    return closedLine;
  }));
  EXPECT_EQ(Sent(secondSender.SendHeartBeat(std::make_shared<HeartBeat>(), Default, 3)), "ok");
  auto name = std::make_shared<SetPlayerName>();
  name->Name = "Still";
  EXPECT_EQ(Sent(otherSender.SendSetPlayerName(name, Default, 1)), "ok") << "another player's session stays";
  EXPECT_EQ(game->SaveOf(bystander->PlayerId)->PlayerName, "Still");

  // A reconnect's re-login takes the session over the same way: now the
  // second session is the one told.
  const auto kickedSecond = secondSender.KickedNotifyNotify.Add(
      [&](const std::shared_ptr<KickedNotify>& k) { kicks.push_back(k->Reason); });
  ProtocolSender thirdSender;
  const auto third = Connected();
  thirdSender.SetRequester(third);
  auto relogin = std::make_shared<ReLogin>();
  relogin->PlayerId = first->PlayerId;
  ASSERT_EQ(Sent(thirdSender.SendReLogin(relogin, Default, 1)), "ok");
  ASSERT_TRUE(Pump([&] { return kicks.size() >= 2; })) << "no second kick";
  EXPECT_EQ(kicks.back(), Model::KickedReasons::LoginInAnotherPlace);
  EXPECT_EQ(Sent(thirdSender.SendHeartBeat(std::make_shared<HeartBeat>(), Default, 3)), "ok");
  kicked->Dispose();
  kickedSecond->Dispose();
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
