/*
 * Connects the pet rules to the game, battle and text configurations through a table of small
 * functions. Each function finds its record when it is called, not when it is installed, so
 * configurations may be added afterwards.
 */
#include "model/config/pet_config_rules.h"

#include "model/config/battle_config.h"
#include "model/config/client_text_info.h"
#include "model/config/game_config.h"
#include "model/core/card_records.h"
#include "model/core/model_data.h"
#include "model/pets/pet_config_readers.h"

namespace Vavovi::Model {

void InstallPetConfigReaders() {
  // Starts from what is installed: the guild folder, above this one,
  // installs the guild configuration's reader itself.
  PetConfigReaders readers = PetConfigReaders::Installed();
  readers.CardLevelUpTable = [](RareValue rare) -> std::shared_ptr<CardLevelUpInfo> {
    const auto config = DudodGameConfig::Default();
    return config ? config->GetCardLevelUpInfo(rare) : nullptr;
  };
  readers.StrengthenEffect = [] { return BattleConfig::GetDefaultStrengthenEffectRate(); };
  readers.RankLevelOfRank = [](std::int32_t rank) { return BattleConfig::GetDefaultRankLevel(rank); };
  readers.StrengthenRingPrice = [](RareValue rare, std::int32_t level) {
    const auto config = DudodGameConfig::Default();
    // A missing configuration gives 0, which callers cannot tell from a price of 0.
    return config ? config->GetStrengthenRing(rare, level) : 0;
  };
  readers.StrengthenCooldown = [](RareValue rare) {
    const auto config = DudodGameConfig::Default();
    return config ? config->GetStrengthenCD(rare) : 0;
  };
  // Two kinds of absence stay apart: an empty optional means no record, while a null string inside
  // it means a record without a text.
  readers.ClientTextOf = [](std::string_view key) -> std::optional<Vessa::NullableString> {
    const auto text = ModelData::GetObject<ClientTextInfo>(std::string(key));
    if (!text) return std::nullopt;
    return text->Text;
  };
  readers.TypeDescriptionFormat = [](const Vessa::Type& type, std::span<const Vessa::FormatArg> args) {
    const auto text = ClientTextInfo::GetTextInfoByType(&type);
    return text ? text->GetDescriptionFormat(args) : std::string();
  };
  readers.TypeBrief = [](const Vessa::Type& type) {
    const auto text = ClientTextInfo::GetTextInfoByType(&type);
    return text ? text->Brief.value_or(std::string()) : std::string();
  };
  readers.EnumValueText = [](const Vessa::Boxed& value) { return ClientTextInfo::GetTextByEnumValue(value); };
  // Comes last, so the finished table is installed in one step; readers is moved from and must not
  // be used afterwards.
  PetConfigReaders::Install(std::move(readers));
}

}  // namespace Vavovi::Model
