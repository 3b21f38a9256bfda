#pragma once
// The data module's service: its lookup caches of pets, levels, level
// series and loading tips, rebuilt after every data load, with some level
// and pet queries. The data module implements it and provides itself in the
// global mapper under IDataService and, for the client vocabulary's card
// helper, under the ILevelSeriesSource it extends (ProvideDataService).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/texts/app_services.h"
#include "framework/foundation/disposable.h"
#include "framework/foundation/enumerable.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa {
class DataCollection;
}
namespace Vavovi::Model {
struct PetInfo;
struct PlayerLevelItem;
}  // namespace Vavovi::Model

namespace Vavovi {

// How the last data load ended. Explicit values; the boot compares them.
enum class DataLoadOutcome : std::int32_t {
  None = 0,          // nothing loaded yet
  Loading = 1,       // bundles asked for, the read not run yet
  Succeeded = 2,     // every step of the read ran
  BundleFailed = 3,  // a bundle did not load: nothing was read
  ReadFailed = 4,    // the read stopped at an error: the data is half read
};

class IDataService : public Client::ILevelSeriesSource {
public:
  // The PetInfo with that key in "Pet", or null.
  virtual std::shared_ptr<Model::PetInfo> GetPetCard(std::string_view key) = 0;
  // Every PetInfo of "Pet" that is Enabled and not Abandoned, in collection
  // order, produced lazily.
  virtual Vessa::Collections::Enumerable<std::shared_ptr<Model::PetInfo>> PetInfos() = 0;
  // That list without the pets whose data id is in exceptKeys.
  virtual Vessa::Collections::Enumerable<std::shared_ptr<Model::PetInfo>> GetPetInfosExceptWith(
      const std::vector<std::string>& exceptKeys) = 0;
  // The collections "MainLevel" and "StoryReward".
  virtual std::shared_ptr<Vessa::DataCollection> MainLevelData() = 0;
  virtual std::shared_ptr<Vessa::DataCollection> StoryRewardData() = 0;
  // Every LevelSeries of "LevelSeries".
  virtual std::vector<std::shared_ptr<Model::LevelSeries>> Series() = 0;
  // Position of the level in its series' LevelCaches, or -1.
  virtual std::int32_t GetLevelIndexInSeries(std::string_view levelKey) = 0;
  // Position of the level in "MainLevel", or -1.
  virtual std::int32_t GetMainLevelIndex(std::string_view levelKey) = 0;
  // (GetLevelSeries, from ILevelSeriesSource: the level's series or null.)
  // The level's Series key, or null.
  virtual Vessa::NullableString GetLevelSeriesKey(std::string_view levelKey) = 0;
  // Position of the series in "LevelSeries", or -1.
  virtual std::int32_t GetLevelSeriesIndex(std::string_view seriesKey) = 0;
  // Sorts in place by CompareSideLevel.
  virtual void SortSideLevel(std::vector<std::shared_ptr<Model::PlayerLevelItem>>& levels) = 0;
  virtual std::int32_t CompareSideLevel(const std::shared_ptr<Model::PlayerLevelItem>& a,
                                        const std::shared_ptr<Model::PlayerLevelItem>& b) = 0;
  // -1, 0 or 1.
  virtual std::int32_t CompareSideLevel(std::string_view key1, std::string_view key2) = 0;
  // The text of a random loading tip.
  virtual std::string GetRandomLoadingTips() = 0;
  // The outcome of the last load: a boot that sees a failure offers the
  // reload or the data-corrupted dialog rather than going on.
  virtual DataLoadOutcome LastLoadOutcome() const = 0;

  static const Vessa::Type& StaticType();
};

// Provides `service` under IDataService and ILevelSeriesSource in the global
// mapper; disposing the answer withdraws both.
[[nodiscard]] std::shared_ptr<Vessa::IDisposable> ProvideDataService(const std::shared_ptr<IDataService>& service);

}  // namespace Vavovi
