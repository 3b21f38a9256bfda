#pragma once
// DataSubSystem: the data module. It loads the client's configuration from
// four named resources ("data", "DudodDirro", "Text" and the language
// code), either from the downloaded packs (through its AssetsManager) or
// from the application's built-in resources, then rebuilds its lookup
// caches of levels, level series, pets and loading tips and serves them as
// IDataService.
//
// A load goes one way only: the rule tables through their all-or-nothing
// load, "data" into the store's default layer and the language into a layer
// pushed over it (both from LZ4 frames), the lookup caches, then the
// model's cache rebuild. Every load records its outcome (LastLoadOutcome),
// so the boot can tell a finished read from a failed one instead of waiting
// or logging in on half-read data.
//
// Every boot reads again after the version check. A read whose four
// resources hold the very bytes of the last successful read, in the same
// language, while the store still holds the layers that read left, parses
// nothing: its records and caches stand, only the local store is read
// again. Any other read is a whole one.
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/data_service.h"
#include "client/app/resources/assets_manager.h"
#include "framework/engine/rez_module.h"

namespace Vessa {
class DataLayer;
}
namespace Engine {
class Preferences;
class Resources;
class EffectRandom;
}  // namespace Engine

namespace Vavovi {

class SaveData;

struct DataSubSystemSettings {
  // The host's preferences: the local store is the preference "level".
  // Null: the store starts empty and is never saved.
  Engine::Preferences* Preferences = nullptr;
  // The built-in resources; null takes the running world's.
  Engine::Resources* BuiltIn = nullptr;
  // Development switches, off in release builds: SkipResCheck reads the
  // data without loading bundles; LocalResMode takes the built-in
  // resources whatever the login server said.
  bool SkipResCheck = false;
  bool LocalResMode = false;
};

class DataSubSystem final : public Vessa::Rez::RezModule, public IDataService {
public:
  VESSA_DECLARE_TYPE()

  // The boot makes it with RezModule::Create<DataSubSystem>(settings);
  // tests and tools may make one themselves and call Attach/Detach.
  DataSubSystem() : DataSubSystem(DataSubSystemSettings{}) {}
  explicit DataSubSystem(DataSubSystemSettings settings);
  ~DataSubSystem() override;

  // What OnStart does: provides the service, subscribes the two data
  // actions and makes "LocalStorage.LevelRequest" computed. Detach (and
  // OnDestroy) undoes all of it.
  void Attach();
  void Detach();

  // Resources taken from the built-in resources rather than the packs.
  bool LocalResMode() const;
  // The named resource's bytes, from where LocalResMode says; null when
  // absent.
  std::shared_ptr<const BundleAsset> GetResource(const std::string& name);
  Vessa::NullableString GetTextResource(const std::string& name);

  // "Data.Actions.DownloadAssetbundle".
  void DownloadAssetbundle();
  // "Data.Actions.InitializeLocalData" and the end of a bundle load. An
  // error ends the read (it is logged and recorded, never thrown): false.
  bool ReadAssetBundleData();

  DataLoadOutcome LastLoadOutcome() const override { return outcome_; }
  std::int32_t NumLoadAssetBundleRest() const { return numLoadAssetBundleRest_; }
  AssetsManager& Assets() { return assetsManager_; }
  // Null until the first read.
  SaveData* LocalStorage() const { return localStorage_.get(); }

  // ---- IDataService ----
  std::shared_ptr<Model::PetInfo> GetPetCard(std::string_view key) override;
  Vessa::Collections::Enumerable<std::shared_ptr<Model::PetInfo>> PetInfos() override;
  Vessa::Collections::Enumerable<std::shared_ptr<Model::PetInfo>> GetPetInfosExceptWith(
      const std::vector<std::string>& exceptKeys) override;
  std::shared_ptr<Vessa::DataCollection> MainLevelData() override { return mainLevels_; }
  std::shared_ptr<Vessa::DataCollection> StoryRewardData() override { return storyReward_; }
  std::vector<std::shared_ptr<Model::LevelSeries>> Series() override;
  std::int32_t GetLevelIndexInSeries(std::string_view levelKey) override;
  std::int32_t GetMainLevelIndex(std::string_view levelKey) override;
  std::shared_ptr<Model::LevelSeries> GetLevelSeries(std::string_view levelKey) override;
  Vessa::NullableString GetLevelSeriesKey(std::string_view levelKey) override;
  std::int32_t GetLevelSeriesIndex(std::string_view seriesKey) override;
  void SortSideLevel(std::vector<std::shared_ptr<Model::PlayerLevelItem>>& levels) override;
  std::int32_t CompareSideLevel(const std::shared_ptr<Model::PlayerLevelItem>& a,
                                const std::shared_ptr<Model::PlayerLevelItem>& b) override;
  std::int32_t CompareSideLevel(std::string_view key1, std::string_view key2) override;
  std::string GetRandomLoadingTips() override;

  // The names of one load, in the order they are asked for.
  static std::vector<std::string> ResourceNames(const std::string& language);

protected:
  void OnStart() override { Attach(); }
  void OnDestroy() override;

private:
  // The built-in resources the local mode reads; null without a world.
  Engine::Resources* BuiltInResources() const;
  void OnBundleLoaded(const std::string& name);
  void OnBundleFailed(const std::string& name);
  // The bytes one read takes, each resource asked for once; null where
  // absent. Bundles are immutable once loaded and built-in texts are copied,
  // so a kept set is never changed under the module.
  struct ReadSet {
    std::string Language;
    std::shared_ptr<const BundleAsset> Text, Rules, Records, LanguageRecords;
    bool SameBytes(const ReadSet& other) const;
  };
  void ReadSteps();
  void ReadEditorV2Text(const BundleAsset* text);
  void ReadEditorV2Data(const BundleAsset* rules);
  void ResetDataCache();
  void ReadEditorV3Data(const ReadSet& read);
  void LoadEditorV3Data(Vessa::DataLayer& layer, const std::string& name, const BundleAsset* asset);
  void BuildDataCache();
  struct OrderedPet {
    std::string DataId;
    std::shared_ptr<Model::PetInfo> Pet;
  };
  const std::vector<OrderedPet>& OrderPetList();
  Engine::EffectRandom& Random();

  DataSubSystemSettings settings_;
  AssetsManager assetsManager_;
  std::unique_ptr<SaveData> localStorage_;
  std::int32_t numLoadAssetBundleRest_ = 0;
  DataLoadOutcome outcome_ = DataLoadOutcome::None;
  // Bumped by every DownloadAssetbundle: callbacks of an earlier load that
  // still arrive are ignored.
  std::uint32_t loadGeneration_ = 0;
  std::shared_ptr<Vessa::DataCollection> series_;
  std::shared_ptr<Vessa::DataCollection> pets_;
  std::shared_ptr<Vessa::DataCollection> loadingTips_;
  std::shared_ptr<Vessa::DataCollection> mainLevels_;
  std::shared_ptr<Vessa::DataCollection> storyReward_;
  std::map<std::string, std::int32_t, std::less<>> mainLevelIndexes_;
  std::map<std::string, std::int32_t, std::less<>> seriesIndexes_;
  std::optional<std::vector<OrderedPet>> orderPetList_;
  // Used where no world runs (tools, tests without one).
  std::unique_ptr<Engine::EffectRandom> random_;
  std::shared_ptr<Vessa::DisposeCollector> attached_;
  // What the last successful read took, and the store's layers it left
  // (held weakly: a layer popped since is let go); none after a failed read.
  std::optional<ReadSet> lastRead_;
  std::vector<std::weak_ptr<Vessa::DataLayer>> lastLayers_;
  bool StoreHoldsLastLayers() const;
};

}  // namespace Vavovi
