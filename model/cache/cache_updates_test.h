#pragma once
// What the tests of the update operations share: a logged-in cache over the
// fake configuration of CacheTest, and a recorder of the records an event
// raises.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/reactive/rez_event_handle.h"
#include "model/cache/cache_test_support_test.h"
#include "model/cache/game_data_cache.h"
#include "model/config/battle_config.h"

namespace Vavovi::Storage::Testing {

// Every record the event raises while the recorder lives.
template <class T>
class Heard {
public:
  explicit Heard(Vessa::Rez::RezEventHandle<std::shared_ptr<T>>& event)
      : handle_(event.AddListener([this](const std::shared_ptr<T>& push) { pushes.push_back(push); })) {}
  ~Heard() { handle_->Dispose(); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;

  std::size_t Count() const { return pushes.size(); }
  const T& Last() const { return *pushes.back(); }

  std::vector<std::shared_ptr<T>> pushes;

private:
  std::shared_ptr<Vessa::IDisposable> handle_;
};

class CacheUpdateTest : public CacheTest {
protected:
  class PlainCache final : public GameDataCache {};

  void SetUp() override {
    CacheTest::SetUp();
    Model::BattleConfig::SetDefault(nullptr);
    save = std::make_shared<Model::GameData>();
    save->CharacterLevel = 5;
  }
  void TearDown() override {
    Model::BattleConfig::SetDefault(nullptr);
    CacheTest::TearDown();
  }

  // Sets the save prepared so far.
  void Login() { cache.SetData(save); }

  PlainCache cache;
  std::shared_ptr<Model::GameData> save;
};

}  // namespace Vavovi::Storage::Testing
