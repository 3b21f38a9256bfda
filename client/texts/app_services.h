#pragma once
// What the client vocabulary and the battle read of the application's
// services, declared here because neither may include client/app: the
// operator settings and the level-series lookup of the data module.
// client/app implements both and registers them in the global service
// mapper; a caller resolves them there at the point of use and does without
// when nothing is registered.
#include <memory>
#include <string_view>

#include "framework/foundation/type.h"

namespace Vavovi::Model {
struct LevelSeries;
}

namespace Vavovi::Client {

// The operator switches that follow the social configuration.
class IOperatorSettings {
public:
  virtual ~IOperatorSettings() = default;
  // Both read the configuration at every call: false before data.
  virtual bool AdsEnabled() const = 0;
  virtual bool InAppPurchaseEnabled() const = 0;
  static const Vessa::Type& StaticType();
};

// The series a level belongs to (the data module's lookup cache).
class ILevelSeriesSource {
public:
  virtual ~ILevelSeriesSource() = default;
  // Null when the level belongs to none.
  virtual std::shared_ptr<Model::LevelSeries> GetLevelSeries(std::string_view levelKey) = 0;
  static const Vessa::Type& StaticType();
};

// The registered services, or null.
std::shared_ptr<IOperatorSettings> FindOperatorSettings();
std::shared_ptr<ILevelSeriesSource> FindLevelSeriesSource();

}  // namespace Vavovi::Client
