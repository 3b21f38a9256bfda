// The change raisers: each raises its event with the record, then OnNotify,
// then tells the tree paths that show the change.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/reactive/rez_tree.h"
#include "model/cache/cache_test_support_test.h"
#include "model/cache/game_data_cache.h"

namespace Vavovi::Storage::Testing {
namespace {

namespace P = ::Vavovi::Protocol;

// Opens the raisers to the test and records what OnNotify saw.
class OpenCache final : public GameDataCache {
public:
// The using-declaration makes every raiser in the DUDOD_CACHE_EVENTS list public, so the tests can
// form &OpenCache::OnCurrencyUpdated and its siblings. Only the raiser's name is needed here, so
// Field and Type stay unused.
#define DUDOD_OPEN_RAISER(Raiser, Field, Type) using GameDataCache::Raiser;
  DUDOD_CACHE_EVENTS(DUDOD_OPEN_RAISER)
#undef DUDOD_OPEN_RAISER
  std::vector<Vessa::Boxed> notified;

protected:
  // Keeps the boxed record and does not call the base, so one raise should leave one entry here.
  void OnNotify(const Vessa::Boxed& notify) override { notified.push_back(notify); }
};

class CacheEvents : public CacheTest {
protected:
  // The tree and the data go in before the two subscriptions, so whatever SetData tells the tree
  // is not recorded in touched.
  void SetUp() override {
    CacheTest::SetUp();
    cache.SetRez(tree);
    cache.SetData(std::make_shared<Model::GameData>());
    // Both tree events write into one list. The prefix says which of them fired, and the list
    // keeps the order across both.
    updates = tree->PathUpdate.Add([this](const Vessa::Rez::RezTree&, const Vessa::Rez::RezPathEventArgs& e) {
      touched.push_back("update " + e.Path.ToString());
    });
    sets = tree->PathSet.Add([this](const Vessa::Rez::RezTree&, const Vessa::Rez::RezPathValueEventArgs& e) {
      touched.push_back("set " + e.Path.ToString());
    });
  }
  // Both tree handlers capture this, so they are taken off the tree before the fixture goes away.
  void TearDown() override {
    updates->Dispose();
    sets->Dispose();
    CacheTest::TearDown();
  }

  // Raises through `raise` and answers the tree paths touched, after
  // checking that the event and OnNotify saw `push` in that order.
  template <class T, class Raiser>
  std::vector<std::string> Raise(Vessa::Rez::RezEventHandle<std::shared_ptr<T>>& event, std::shared_ptr<T> push,
                                 Raiser raiser) {
    // Several raises share one fixture, so both records start empty. Otherwise the emptiness
    // checks in the listener would fail on what the previous raise left behind.
    touched.clear();
    cache.notified.clear();
    std::vector<std::shared_ptr<T>> heard;
    // The order is checked from inside the event: if OnNotify or a tree path had come earlier, its
    // list would already hold something when this listener runs.
    auto listener = event.AddListener([&](const std::shared_ptr<T>& p) {
      EXPECT_TRUE(cache.notified.empty()) << "the event runs before OnNotify";
      EXPECT_TRUE(touched.empty()) << "the event runs before the tree";
      heard.push_back(p);
    });
    (cache.*raiser)(push);
    // The listener captures the local heard by reference, while the event lives on in the cache.
    // It must be gone before this function returns.
    listener->Dispose();
    // Compares pointers, not contents: the listener must have run exactly once and received the
    // very record that was raised.
    EXPECT_EQ(heard, std::vector<std::shared_ptr<T>>{push});
    EXPECT_EQ(cache.notified.size(), 1u);
    // A failed EXPECT does not stop the test, so this guard keeps the index below from reading an
    // empty vector.
    if (!cache.notified.empty()) {
      EXPECT_EQ(cache.notified[0].template TryGetRef<T>(), push);
    }
    return touched;
  }

  OpenCache cache;
  std::shared_ptr<Vessa::Rez::RezTree> tree = std::make_shared<Vessa::Rez::RezTree>();
  std::vector<std::string> touched;
  std::shared_ptr<Vessa::IDisposable> updates, sets;
};

// Creates a record and lets fill set just the fields a case depends on. Everything else keeps its
// default.
template <class T, class F>
std::shared_ptr<T> Make(F fill) {
  auto r = std::make_shared<T>();
  fill(*r);
  return r;
}

using Paths = std::vector<std::string>;

TEST_F(CacheEvents, EachRaiserTellsThePathsOfItsChange) {
  // raise is a stored call, so nothing is raised while the table is built. The loop below runs the
  // cases one after another in table order.
  struct Case {
    const char* name;
    std::function<Paths()> raise;
    Paths paths;
  };
  using Model::CurrencyTypes;
  // Paths are compared in order as well as by name: gold must update GameData.Gold before
  // GameDataComputed.GoldValueRate. An empty list means that the event and OnNotify still run but
  // no tree path is told, as for wasabi, the guild chest and the season.
  const Case cases[] = {
      {"wasabi", [&] { return Raise(cache.CurrencyUpdated, Make<P::CurrencyUpdateNotify>([](auto& p) { p.CurrencyType = CurrencyTypes::Wasabi; }), &OpenCache::OnCurrencyUpdated); }, {}},
      {"rank", [&] { return Raise(cache.CurrencyUpdated, Make<P::CurrencyUpdateNotify>([](auto& p) { p.CurrencyType = CurrencyTypes::Rank; }), &OpenCache::OnCurrencyUpdated); }, {"update GameData.BattleRank"}},
      {"gold", [&] { return Raise(cache.CurrencyUpdated, Make<P::CurrencyUpdateNotify>([](auto& p) { p.CurrencyType = CurrencyTypes::Gold; }), &OpenCache::OnCurrencyUpdated); }, {"update GameData.Gold", "update GameDataComputed.GoldValueRate"}},
      {"guild chest", [&] { return Raise(cache.ChestUpdated, Make<P::ChestStateNotify>([](auto& p) { p.Type = Model::ChestTypes::Guild; }), &OpenCache::OnChestUpdated); }, {}},
      {"ring chest", [&] { return Raise(cache.ChestUpdated, Make<P::ChestStateNotify>([](auto& p) { p.Type = Model::ChestTypes::Ring; }), &OpenCache::OnChestUpdated); }, {"update GameData.RingChest"}},
      {"equip D", [&] { return Raise(cache.PetEquiped, Make<P::PetEquipNotify>([](auto& p) { p.CardDeck = Model::CardDeckTypes::D; }), &OpenCache::OnPetEquiped); }, {"update GameData.D"}},
      {"profession D", [&] { return Raise(cache.ProfessionChanged, Make<P::ProfessionNotify>([](auto& p) { p.CardDeck = Model::CardDeckTypes::D; }), &OpenCache::OnProfessionChanged); }, {"update GameData.D"}},
      {"guild system", [&] { return Raise(cache.OpenGameSystemUpdated, Make<P::OpenGameSystemNotify>([](auto& p) { p.GameSystem = Model::GameSystemEnum::Guild; }), &OpenCache::OnOpenGameSystemUpdated); }, {"set GameDataMapped.OpenSystems.Guild"}},
      {"hotpot slot", [&] { return Raise(cache.HotpotSlotUpdated, Make<P::HotpotSlotStateNotify>([](auto& p) { p.Index = 2; }), &OpenCache::OnHotpotSlotUpdated); }, {"update GameData.HotpotSlots.[2]"}},
      {"level added", [&] { return Raise(cache.LevelAdded, Make<P::LevelAddNotify>([](auto& p) { p.Key = "L7"; }), &OpenCache::OnLevelAdded); }, {"update GameDataMapped.Levels.L7"}},
      {"card deck", [&] { return Raise(cache.CardDeckChanged, std::make_shared<P::CardDeckNotify>(), &OpenCache::OnCardDeckChanged); }, {"update GameData.SelectedAttackCardDeck", "update GameData.SelectedDefendCardDeck"}},
      {"playing state", [&] { return Raise(cache.LevelPlayingStateUpdated, std::make_shared<P::LevelPlayingStateNotify>(), &OpenCache::OnLevelPlayingStateUpdated); }, {"update GameData.CurrentLevel", "update GameData.IsLevelStarted", "update GameData.IsBattleStarted", "update GameData.LevelStartTime", "update GameData.PlayingEndTime"}},
      {"custom data", [&] { return Raise(cache.CustomDataUpdated, Make<P::CustomDataNotify>([](auto& p) { p.Key = "a.b"; p.Value = "v"; }), &OpenCache::OnCustomDataUpdated); }, {"set GameDataMapped.CustomDatas.a.b"}},
      {"trigger", [&] { return Raise(cache.ClientGlobalTriggerUpdated, Make<P::ClientGlobalTriggerNotify>([](auto& p) { p.Key = "T"; p.Enabled = true; }), &OpenCache::OnClientGlobalTriggerUpdated); }, {"set GameDataMapped.GlobalTriggers.T"}},
      {"server time", [&] { return Raise(cache.ServerTimeUpdated, std::make_shared<P::ServerTimeUpdateNotify>(), &OpenCache::OnServerTimeUpdated); }, {"update ServerTime"}},
      {"season", [&] { return Raise(cache.SeasonDataUpdated, std::make_shared<P::SeasonDataNotify>(), &OpenCache::OnSeasonDataUpdated); }, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.raise(), c.paths) << c.name;
  // The dot in the key is not escaped, so key a.b is written and read back through the same dotted
  // path. These two reads show that a set path also carries its value, not just a signal.
  EXPECT_EQ(tree->GetData<Vessa::NullableString>("GameDataMapped.CustomDatas.a.b"), "v");
  EXPECT_TRUE(tree->GetData<bool>("GameDataMapped.GlobalTriggers.T"));
}

// An exception from a listener reaches the caller of the raiser, and everything that would have
// followed it is skipped: later listeners, OnNotify and the tree.
TEST_F(CacheEvents, AThrowingListenerStopsTheRaise) {
  auto thrower = cache.CurrencyUpdated.AddListener([](const std::shared_ptr<P::CurrencyUpdateNotify>&) {
    throw std::runtime_error("listener");
  });
  int later = 0;
  // Added after the thrower, so it stands behind it in the order of calls. A count of 0 shows that
  // the raise stopped inside the event itself.
  auto after = cache.CurrencyUpdated.AddListener([&](const std::shared_ptr<P::CurrencyUpdateNotify>&) { ++later; });
  // Gold is used because its raise normally touches two paths, which makes the empty touched list
  // below meaningful.
  auto push = Make<P::CurrencyUpdateNotify>([](auto& p) { p.CurrencyType = Model::CurrencyTypes::Gold; });
  touched.clear();
  EXPECT_THROW(cache.OnCurrencyUpdated(push), std::runtime_error);
  EXPECT_EQ(later, 0);
  EXPECT_TRUE(cache.notified.empty());
  EXPECT_TRUE(touched.empty());
  thrower->Dispose();
  after->Dispose();
}

// Subscriptions belong to the cache and not to the loaded data, so replacing the data must not
// drop them.
TEST_F(CacheEvents, ListenersSurviveAnotherLogin) {
  int heard = 0;
  auto listener = cache.DailyTaskCleared.AddListener([&](const std::shared_ptr<P::DailyTaskClearNotify>&) { ++heard; });
  // SetUp has already set data once, so this is the second login, made while the listener is
  // attached.
  cache.SetData(std::make_shared<Model::GameData>());
  cache.OnDailyTaskCleared(std::make_shared<P::DailyTaskClearNotify>());
  EXPECT_EQ(heard, 1);
  listener->Dispose();
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
