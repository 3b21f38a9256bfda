#pragma once
// The `Default` of a configuration singleton record (the game, player,
// battle, shop ... configurations): the first record of exactly its class in
// the configuration data, cached until it is set again.
//
//   struct PlayerConfig final : Vessa::RootObject, ConfigurationDefault<PlayerConfig> { ... };
//   PlayerConfig::Default();          // cached, or the first PlayerConfig of the data
//   PlayerConfig::SetDefault(nullptr);
//
// The model cache rebuild sets it to null after each data load (see
// Model::RegisterDefaultReset). A class whose Default has no setter
// (ClientEffectConfig) derives from ConfigurationDefault<T, false>: it keeps
// the record its first successful read found for the life of the process.
#include <memory>

#include "model/core/model_data.h"

namespace Vavovi::Model {

template <class T, bool Settable = true>
class ConfigurationDefault {
public:
  // The cached record; else the first record of T in the data, cached when
  // there is one. With none, null, and nothing is cached: the next call
  // looks again.
  static std::shared_ptr<T> Default() {
    std::shared_ptr<T>& cached = Cached();
    if (!cached) cached = ModelData::GetFirstObject<T>();
    return cached;
  }

  // Replaces the cached record; null empties the cache.
  static void SetDefault(std::shared_ptr<T> value)
    requires Settable
  {
    Cached() = std::move(value);
  }

protected:
  ConfigurationDefault() = default;

private:
  // A plain static of the main thread, made on first use.
  static std::shared_ptr<T>& Cached() {
    static std::shared_ptr<T> cached;
    return cached;
  }
};

}  // namespace Vavovi::Model
