#pragma once
// The raisers' fixture: a cache whose raisers are open, one row per raiser
// and the check of a row (the event hears the very record, then OnNotify
// sees it, then the tree paths are told; with no listener the rest still
// runs; a throwing listener stops OnNotify and the tree). The rows are in three
// files, by kind of event, as one unit of them took 2.6 GiB to compile at
// -O3.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/reactive/rez_tree.h"
#include "model/cache/cache_push_records.h"
#include "model/cache/cache_test_support_test.h"
#include "model/cache/game_data_cache.h"

namespace Vavovi::Storage::Testing {

namespace P = ::Vavovi::Protocol;
using Paths = std::vector<std::string>;

class RaisingCache final : public GameDataCache {
public:
#define DUDOD_OPEN_RAISER(Raiser, Field, Type) using GameDataCache::Raiser;
  DUDOD_CACHE_EVENTS(DUDOD_OPEN_RAISER)
#undef DUDOD_OPEN_RAISER
  std::vector<Vessa::Boxed> notified;
  // How many tree paths had been told when OnNotify ran.
  std::vector<std::size_t> touchedAtNotify;
  const std::vector<std::string>* touched = nullptr;

protected:
  void OnNotify(const Vessa::Boxed& notify) override {
    notified.push_back(notify);
    touchedAtNotify.push_back(touched ? touched->size() : 0);
  }
};

enum class Listening { One, None, Throwing };

struct Row {
  std::string name;
  std::function<Paths(Listening)> raise;
  Paths paths;
};

template <class T, class F>
std::shared_ptr<T> Make(F fill) {
  auto r = std::make_shared<T>();
  fill(*r);
  return r;
}

class Raisers : public CacheTest {
protected:
  void SetUp() override {
    CacheTest::SetUp();
    cache.touched = &touched;
    cache.SetRez(tree);
    cache.SetData(std::make_shared<Model::GameData>());
    updates = tree->PathUpdate.Add([this](const Vessa::Rez::RezTree&, const Vessa::Rez::RezPathEventArgs& e) {
      touched.push_back("update " + e.Path.ToString());
    });
    sets = tree->PathSet.Add([this](const Vessa::Rez::RezTree&, const Vessa::Rez::RezPathValueEventArgs& e) {
      touched.push_back("set " + e.Path.ToString());
    });
  }
  void TearDown() override {
    updates->Dispose();
    sets->Dispose();
    CacheTest::TearDown();
  }

  template <class T>
  using Event = Vessa::Rez::RezEventHandle<std::shared_ptr<T>> GameDataCache::*;
  template <class T>
  using Raiser = void (GameDataCache::*)(const std::shared_ptr<T>&);

  // One row: raising `push` through `raiser` must reach `event`.
  template <class T>
  Row R(std::string name, Event<T> event, Raiser<T> raiser, std::shared_ptr<T> push, Paths paths) {
    return Row{std::move(name),
               [this, event, raiser, push](Listening mode) { return Raise(cache.*event, raiser, push, mode); },
               std::move(paths)};
  }
  template <class T>
  Row R(std::string name, Event<T> event, Raiser<T> raiser, Paths paths) {
    return R(std::move(name), event, raiser, std::make_shared<T>(), std::move(paths));
  }

  template <class T>
  Paths Raise(Vessa::Rez::RezEventHandle<std::shared_ptr<T>>& event, Raiser<T> raiser, const std::shared_ptr<T>& push,
              Listening mode) {
    touched.clear();
    cache.notified.clear();
    cache.touchedAtNotify.clear();
    // Compared by address: the very record, and one printer for every row
    // type rather than one per record type.
    std::vector<const void*> heard;
    std::shared_ptr<Vessa::IDisposable> listener;
    if (mode == Listening::One) {
      listener = event.AddListener([&](const std::shared_ptr<T>& p) {
        EXPECT_TRUE(cache.notified.empty()) << "the event runs before OnNotify";
        EXPECT_TRUE(touched.empty()) << "the event runs before the tree";
        heard.push_back(p.get());
      });
    } else if (mode == Listening::Throwing) {
      listener = event.AddListener([](const std::shared_ptr<T>&) { throw std::runtime_error("listener"); });
    }
    if (mode == Listening::Throwing) {
      EXPECT_THROW((cache.*raiser)(push), std::runtime_error);
      listener->Dispose();
      EXPECT_TRUE(cache.notified.empty()) << "a throwing listener stops OnNotify";
      EXPECT_TRUE(touched.empty()) << "a throwing listener stops the tree";
      return touched;
    }
    (cache.*raiser)(push);
    if (listener) {
      listener->Dispose();
      EXPECT_EQ(heard, std::vector<const void*>{push.get()}) << "the event hears the very record once";
    }
    EXPECT_EQ(cache.notified.size(), 1u);
    if (!cache.notified.empty()) {
      EXPECT_EQ(static_cast<const void*>(cache.notified[0].template TryGetRef<T>().get()), push.get()) << "OnNotify sees the very record";
      EXPECT_EQ(cache.touchedAtNotify[0], 0u) << "OnNotify runs before the tree";
    }
    return touched;
  }

  void Check(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      EXPECT_EQ(row.raise(Listening::One), row.paths);
      EXPECT_EQ(row.raise(Listening::None), row.paths) << "no listener: OnNotify and the tree all the same";
      EXPECT_EQ(row.raise(Listening::Throwing), Paths{});
    }
  }

  RaisingCache cache;
  std::shared_ptr<Vessa::Rez::RezTree> tree = std::make_shared<Vessa::Rez::RezTree>();
  Paths touched;
  std::shared_ptr<Vessa::IDisposable> updates, sets;
};

// What an update of a "GameData" path tells through the computed paths
// mapped from it.
inline const Paths kLevelPaths = {
    "set GameData.CharacterLevel",
    "update GameDataComputed.NextLevelExperience",
    "update GameDataComputed.ExperienceValueRate",
    "update GameDataComputed.MaxVitality",
    "update GameDataComputed.MaxGold",
    "update GameDataComputed.GoldValueRate",
    "update GameDataComputed.MaxRing",
    "update GameDataComputed.RingValueRate",
    "update GameDataComputed.MaxGoldCat",
    "update GameDataComputed.MaxRingCat",
    "update GameDataComputed.IsChallengeCatMaxReached",
};

}  // namespace Vavovi::Storage::Testing
