#pragma once
// Ordered configuration tables for the rules that need a table rather than a
// single record (main-line levels by position, chapters, daily tasks). The
// caller passes a provider in, so the client and the game server can each
// supply their own. DefaultConfigProvider answers from data-store
// collections: pets, main-line and side levels, and main-line positions;
// chapters and the other lookups are not supported by it.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/data/data_collection.h"
#include "framework/foundation/text.h"
#include "model/cache/game_data_cache.h"

namespace Vavovi::Storage {

class IConfigProvider {
public:
  virtual ~IConfigProvider() = default;
  virtual std::shared_ptr<Vessa::DataCollection> Pets() const = 0;
  virtual std::shared_ptr<Vessa::DataCollection> MainLevels() const = 0;
  virtual std::shared_ptr<Vessa::DataCollection> SideLevels() const = 0;
  virtual std::shared_ptr<Vessa::DataCollection> PublicSystemMails() const = 0;
  virtual Vessa::NullableString GetMainLevelId(std::int32_t index) const = 0;
  virtual std::int32_t IndexOfMainLevel(std::string_view id) const = 0;
  virtual Vessa::NullableString GetChapterId(std::int32_t index, bool minMax) const = 0;
  virtual std::int32_t IndexOfChapter(std::string_view id) const = 0;
  virtual std::span<const std::string> GetDailyTasks(std::int32_t rankLevel) const = 0;
};

class DefaultConfigProvider final : public IConfigProvider {
public:
  // The main-line collection is required (argument-null error otherwise);
  // the pet and side collections are kept as given, null included.
  DefaultConfigProvider(std::shared_ptr<Vessa::DataCollection> pets, std::shared_ptr<Vessa::DataCollection> mainLevels,
                        std::shared_ptr<Vessa::DataCollection> sideLevels);

  std::shared_ptr<Vessa::DataCollection> Pets() const override { return _pets; }
  std::shared_ptr<Vessa::DataCollection> MainLevels() const override { return _mainLevels; }
  std::shared_ptr<Vessa::DataCollection> SideLevels() const override { return _sideLevels; }
  std::shared_ptr<Vessa::DataCollection> PublicSystemMails() const override { return nullptr; }
  Vessa::NullableString PrivateKey() const { return std::nullopt; }
  Vessa::NullableString GameServerId() const { return std::nullopt; }

  // Null for a position outside the collection.
  Vessa::NullableString GetMainLevelId(std::int32_t index) const override;
  // The position of the id (its last, when it occurs twice); -1 when absent.
  std::int32_t IndexOfMainLevel(std::string_view id) const override;
  // Not supported: each throws a not-implemented error.
  Vessa::NullableString GetChapterId(std::int32_t index, bool minMax) const override;
  std::int32_t IndexOfChapter(std::string_view id) const override;
  std::string GetRandomHotpotKey(std::mt19937& rnd) const;
  bool IsTutorialChallengeLevel(std::string_view levelKey) const;
  // Always empty.
  std::span<const std::string> GetDailyTasks(std::int32_t rankLevel) const override;

private:
  std::shared_ptr<Vessa::DataCollection> _pets;
  std::shared_ptr<Vessa::DataCollection> _mainLevels;
  std::shared_ptr<Vessa::DataCollection> _sideLevels;
  TextMap<std::int32_t> _mainLevelIndexes;
};

}  // namespace Vavovi::Storage
