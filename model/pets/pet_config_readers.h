#pragma once
// What the pet, card and level rules read of the game, battle, guild and
// text configurations. Those records live in folders built on this one
// (model/config and later ones), so those folders install the readers at
// registration (InstallPetConfigReaders in model/config, called by
// AddBattleModelTypes); a test installs its own. Without an installed reader
// each answer is the neutral one the configuration records give without
// their record, noted at each reader.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/foundation/boxed.h"
#include "framework/foundation/format.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "model/core/rare_value.h"

namespace Vavovi::Model {

struct CardLevelUpInfo;

struct PetConfigReaders {
  // DudodGameConfig.Default's level-up table of a rarity (null without one).
  std::function<std::shared_ptr<CardLevelUpInfo>(RareValue)> CardLevelUpTable;
  // BattleConfig.Default's StrengthenEffectRate (1, no effect, without one).
  std::function<float()> StrengthenEffect;
  // BattleConfig.Default's rank band index of a rank plus 1 (0 without one).
  std::function<std::int32_t(std::int32_t)> RankLevelOfRank;
  // DudodGameConfig.Default's strengthen price in rings and cooldown in
  // seconds of a rarity (0 without one).
  std::function<std::int32_t(RareValue, std::int32_t)> StrengthenRingPrice;
  std::function<std::int32_t(RareValue)> StrengthenCooldown;
  // GuildConfig.Default's CardRequestNumRate; absent without one.
  std::function<std::optional<float>()> GuildCardRequestRate;
  // The Text of the ClientTextInfo stored under a key (null when that Text
  // is null); absent when no text record is stored there.
  std::function<std::optional<Vessa::NullableString>(std::string_view)> ClientTextOf;
  // The client text record filed under a type's registration: its
  // Description used as a format with the arguments, and its Brief; the
  // empty string without record or text.
  std::function<std::string(const Vessa::Type&, std::span<const Vessa::FormatArg>)> TypeDescriptionFormat;
  std::function<std::string(const Vessa::Type&)> TypeBrief;
  // The text of an enumeration value, else its name.
  std::function<std::string(const Vessa::Boxed&)> EnumValueText;

  // Replaces the installed readers; an empty one answers neutrally.
  static void Install(PetConfigReaders readers);
  static const PetConfigReaders& Installed();

  // The installed answers, or the neutral ones.
  static std::shared_ptr<CardLevelUpInfo> GetCardLevelUpInfo(RareValue rare);
  // The ArrayStartIndex of the rarity's table: where its curves begin; 0
  // without a table.
  static std::int32_t GetArrayStartIndex(RareValue rare);
  static float GetStrengthenEffectRate();
  static std::int32_t GetRankLevel(std::int32_t rank);
  static std::int32_t GetStrengthenRing(RareValue rare, std::int32_t level);
  static std::int32_t GetStrengthenCD(RareValue rare);
  static std::optional<float> GetGuildCardRequestNumRate();
  static std::optional<Vessa::NullableString> GetClientText(std::string_view key);
  static std::string GetTypeDescriptionFormat(const Vessa::Type& type, std::span<const Vessa::FormatArg> args);
  static std::string GetTypeBrief(const Vessa::Type& type);
  // Without a reader the value's name.
  static std::string GetEnumValueText(const Vessa::Boxed& value);
};

}  // namespace Vavovi::Model
