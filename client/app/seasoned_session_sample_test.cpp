// The seasoned sample player's session as the local demo mode plays it: the
// device code the settings name signs in as that player, and a main level,
// a pot cooked and collected, the ring chest and a card's level-up go
// through the loopback game server and the client's own updaters. At the
// end the client's cache shows what the server's save holds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/data_storage.h"
#include "framework/types/bson_data.h"
#include "framework/types/object_type.h"
#include "model/battle/finish_level_info.h"
#include "model/cache/client_game_data_cache.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_progress.h"
#include "model/pets/level_records.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/cooking_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/pet_messages.h"
#include "servers/loopback/game_rules_store.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

using namespace Vavovi::Protocol;

// The built-in pack's records in the process's store, as the client's data
// module loads them; emptied again at the end of the scope.
class SeasonedSessionPack {
public:
  SeasonedSessionPack() {
    std::ifstream in(DefaultSamplesFolder() + "/../packs/builtin/data.json", std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Loaded = !json.empty();
    Vessa::DataStorage::Clear(true);
    if (Loaded) Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
  }
  ~SeasonedSessionPack() { Vessa::DataStorage::Clear(true); }
  SeasonedSessionPack(const SeasonedSessionPack&) = delete;
  SeasonedSessionPack& operator=(const SeasonedSessionPack&) = delete;
  bool Loaded = false;
};

template <class R>
std::string SeasonedSessionBytes(const std::shared_ptr<R>& record) {
  if (!record) return "null";
  Vessa::BsonDataWriter writer;
  Vessa::ObjectType::WriteObject(&writer, Boxed(record), false);
  const auto bytes = writer.ToBytes();
  return std::string(bytes.begin(), bytes.end());
}

// What the screens read of a save: the currencies, the play, every level
// record, the one card, the slots and the ring chest (the client's cache
// keeps levels and cards in tables of its own, so those come as arguments).
std::vector<std::string> SeasonedSessionView(const Model::GameData& d,
                                             const std::vector<std::shared_ptr<Model::PlayerLevelItem>>& levels,
                                             const std::shared_ptr<Model::PlayerPetItem>& pet) {
  std::vector<std::string> view = {
      "gold " + std::to_string(d.Gold), "diamond " + std::to_string(d.Diamond), "ring " + std::to_string(d.Ring),
      "experience " + std::to_string(d.Experience), "star " + std::to_string(d.Star),
      "vitality " + std::to_string(d.Vitality), std::string("level started ") + (d.IsLevelStarted ? "yes" : "no")};
  for (const auto& level : levels)
    if (level)
      view.push_back("level " + level->Level.value_or("") + " " + std::to_string(static_cast<int>(level->State)) + " " +
                     std::to_string(level->Star) + " " + std::to_string(level->HighScore));
  if (pet) view.push_back("card " + pet->Pet.value_or("") + " " + std::to_string(pet->Level) + " " + std::to_string(pet->CardNum));
  for (const auto& slot : d.HotpotSlots) view.push_back("hotpot slot " + SeasonedSessionBytes(slot));
  for (const auto& slot : d.CookingSlots) view.push_back("stove " + SeasonedSessionBytes(slot));
  view.push_back("ring chest " + SeasonedSessionBytes(d.RingChest));
  return view;
}

class SeasonedSampleSession : public ServerWorld {
protected:
  template <class T>
  std::string Sent(const std::shared_ptr<IFuture<T>>& future) {
    const auto o = Await(future);
    return o->Status.empty() ? "ok" : o->Status;
  }
};

TEST_F(SeasonedSampleSession, PlaysCooksOpensAChestAndLevelsACardUpAsTheServerSaves) {
  SeasonedSessionPack pack;
  ASSERT_TRUE(pack.Loaded);
  game->SetRules(GameRulesFromStore());
  ASSERT_NE(samples.SeasonedPlayer, nullptr);
  ASSERT_TRUE(login->MapDevice(SeasonedDeviceCode, samples.SeasonedPlayer->Id));
  const Model::GameData& sample = *samples.SeasonedPlayer;
  // The sample's next level, its pot waiting in the first hotpot slot, its
  // full ring chest and the card with enough copies for its next level.
  const std::string next = sample.CurrentLevel.value_or("");
  ASSERT_FALSE(next.empty());
  const auto level = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>(next);
  ASSERT_NE(level, nullptr) << next;
  ASSERT_FALSE(sample.HotpotSlots.empty());
  ASSERT_EQ(sample.HotpotSlots[0]->State, Model::HotpotSlotStates::HasHotpot);
  const auto pot = Vessa::DataStorage::GetObject<Model::HotpotInfo>(sample.HotpotSlots[0]->Hotpot.value_or(""));
  ASSERT_NE(pot, nullptr);
  const std::string card = "Clover";

  VavoviClientGlobal::TestScope scope;
  const auto gameClient = LongTermClient("Game");
  ASSERT_TRUE(ConnectTo(*gameClient, game->EndPoint()));
  VavoviClientGlobal::InitializeClient(gameClient);
  ProtocolSender& client = *VavoviClientGlobal::Sender();
  const auto account = DeviceLogin(SeasonedDeviceCode);
  ASSERT_TRUE(account);
  ASSERT_EQ(account->PlayerId, sample.Id);
  ASSERT_TRUE(GameLogIn(client, *account)->Ok());
  const auto& cache = VavoviClientGlobal::DataCache();
  ASSERT_TRUE(Pump([&] { return cache->Data() != nullptr; }));
  ASSERT_EQ(cache->Data()->PlayerName, sample.PlayerName);

  auto start = std::make_shared<StartLevel>();
  start->LevelKey = next;
  ASSERT_EQ(Sent(client.SendStartLevel(start, Default, 1)), "ok");
  auto finish = std::make_shared<FinishLevel>();
  finish->Info = std::make_shared<Model::FinishLevelInfo>();
  finish->Info->LevelKey = next;
  finish->Info->TargetCleared = true;
  finish->Info->Score = level->ScoreStar3;
  ASSERT_EQ(Sent(client.SendFinishLevel(finish, Default, 1)), "ok");

  auto cook = std::make_shared<StartCooking>();
  cook->Index = 0;
  const auto cooked = Await(client.SendStartCooking(cook, Default, 1));
  ASSERT_TRUE(cooked->Ok()) << cooked->Status;
  StepServerClock(TimeSpan::FromSeconds(pot->CookingDuration + 1));
  auto collect = std::make_shared<GetCookingReward>();
  collect->Index = cooked->Result->CookingSlotIndex;
  ASSERT_EQ(Sent(client.SendGetCookingReward(collect, Default, 1)), "ok");

  auto chest = std::make_shared<OpenChest>();
  chest->ChestType = Model::ChestTypes::Ring;
  ASSERT_EQ(Sent(client.SendOpenChest(chest, Default, 1)), "ok");
  auto up = std::make_shared<PetLevelUp>();
  up->Key = card;
  ASSERT_EQ(Sent(client.SendPetLevelUp(up, Default, 1)), "ok");
  PumpFor(std::chrono::milliseconds(20));

  const auto server = game->SaveOf(account->PlayerId);
  ASSERT_NE(server, nullptr);
  std::shared_ptr<Model::PlayerPetItem> serverCard, sampleCard;
  for (const auto& pet : server->Pets)
    if (pet && pet->Pet == card) serverCard = pet;
  for (const auto& pet : sample.Pets)
    if (pet && pet->Pet == card) sampleCard = pet;
  ASSERT_NE(serverCard, nullptr);
  ASSERT_NE(sampleCard, nullptr);
  EXPECT_EQ(serverCard->Level, sampleCard->Level + 1);
  // The level the sample had to play is cleared, and nothing else of its
  // history was lost.
  std::size_t cleared = 0;
  for (const auto& item : server->MainLevels) {
    if (item && item->State == Model::LevelPlayState::Cleared) ++cleared;
    if (item && item->Level == next) {
      EXPECT_EQ(item->State, Model::LevelPlayState::Cleared);
    }
  }
  std::size_t clearedBefore = 0;
  for (const auto& item : sample.MainLevels)
    if (item && item->State == Model::LevelPlayState::Cleared) ++clearedBefore;
  EXPECT_EQ(cleared, clearedBefore + 1);
  EXPECT_LT(server->Ring, sample.Ring) << "the ring chest took the banked rings";

  const auto serverView = SeasonedSessionView(*server, server->MainLevels, serverCard);
  const auto clientView = SeasonedSessionView(*cache->Data(), cache->GetMainLevelItems(), cache->GetPetItem(card));
  EXPECT_EQ(clientView, serverView);
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
