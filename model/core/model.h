#pragma once
// Model: the static entry point of the shared model. CreateCache brings the
// model's cached state in line with configuration data that has just been
// loaded: the configuration singletons are dropped, so that each is taken
// from the new data on its next use, and the lookup caches of the model
// rules are rebuilt over the data store.
//
// The steps belong to the record families that own their types, and each
// registers its steps at start-up, beside its registration in the type
// registry; CreateCache runs whatever is registered in ModelCacheStep order,
// which is the order the rebuild must keep.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/logs.h"
#include "framework/foundation/type.h"

namespace Vavovi::Model {

// The rebuild's steps in the order they run. The gaps leave room for a step
// between two others without renumbering.
enum class ModelCacheStep : std::int32_t {
  // 1. The singletons' Default set to null, in this order. ClientEffectConfig
  // (no setter) and TouTiaoConfig are never reset.
  ResetDudodGameConfig = 101,
  ResetPlayerConfig = 102,
  ResetBattleConfig = 103,
  ResetShopConfig = 104,
  ResetMatchConfig = 105,
  ResetResourceIslandConfig = 106,
  ResetMistBusinessmanConfig = 107,
  ResetBlackIronConfig = 108,
  ResetSoloAdventureConfig = 109,
  ResetHomelandConfig = 110,
  ResetSeasonConfig = 111,
  ResetSocialConfig = 112,
  ResetAdsConfig = 113,
  ResetIronSourceConfig = 114,
  ResetGuildConfig = 115,
  ResetGuildAdventureConfig = 116,
  ResetGuildMessageConfig = 117,
  // 2. to 11. The lookup caches.
  LevelSeries = 200,
  ChallengeChapterInfo = 300,
  PetInfo = 400,
  HotpotInfo = 500,
  QuestInfo = 600,
  ProfessionInfo = 700,
  // On the record that BattleConfig::Default() loads anew (step 1 reset it).
  BattleConfig = 800,
  ResourceIslandRewardItem = 900,
  SiteInfo = 1000,
  GuildAdventureLevelInfo = 1100,
};

class Model final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  Model() = delete;

  // Runs the registered steps in ModelCacheStep order. An error raised by a
  // step reaches the caller and the steps after it do not run; a step on a
  // configuration record that the data lacks logs a warning and is skipped
  // (RegisterOnDefault).
  static void CreateCache();

  // Sets the action of one step; a second registration of the same step
  // replaces the first, so registrars can run twice. A null action removes
  // the step.
  static void RegisterCacheStep(ModelCacheStep step, std::function<void()> action);

  // Step 1's form: the singleton's Default set to null.
  template <class Config>
  static void RegisterDefaultReset(ModelCacheStep step) {
    RegisterCacheStep(step, [] { Config::SetDefault(nullptr); });
  }

  // A step on the singleton's current Default (read after step 1 reset it,
  // so the first record of the new data). Data without such a record does
  // not stop the rebuild: the step is skipped with a warning naming the type.
  template <class Config, class Action>
  static void RegisterOnDefault(ModelCacheStep step, Action action) {
    RegisterCacheStep(step, [action = std::move(action)] {
      auto config = Config::Default();
      if (!config) {
        ReportMissingDefault(Vessa::TypeOf<Config>());
        return;
      }
      action(*config);
    });
  }

  // The registered steps in the order CreateCache runs them.
  static std::vector<ModelCacheStep> CacheSteps();

private:
  static void ReportMissingDefault(const Vessa::Type& type);
};

}  // namespace Vavovi::Model
