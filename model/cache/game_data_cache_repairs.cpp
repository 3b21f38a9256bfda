// The load-time repairs: each SetData brings the save and the cache's tables
// into line with the configuration in force. They change the client's copy
// only: nothing is sent, raised, published or reported to the player.
#include <algorithm>
#include <string>
#include <string_view>

#include "framework/foundation/logs.h"
#include "model/cache/cache_text.h"
#include "model/cache/game_data_cache.h"
#include "model/config/activity_configs.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/config/resource_island.h"
#include "model/pets/level_curve.h"
#include "model/pets/profession_records.h"

namespace Vavovi::Storage {

namespace {

// Cuts a list from the end down to `count` entries; never grows it.
template <class T>
void TrimTo(std::vector<T>& list, std::int32_t count) {
  if (count >= 0 && list.size() > static_cast<std::size_t>(count)) list.resize(static_cast<std::size_t>(count));
}

// Brings a slot list to exactly `count` entries, empty slots added as null.
template <class T>
void SizeTo(std::vector<std::shared_ptr<T>>& list, std::int32_t count) {
  list.resize(static_cast<std::size_t>(std::clamp(count, 0, GameDataCache::MaxServerListIndex)));
}

}  // namespace

std::optional<std::int32_t> GameDataCache::ConfiguredCount(bool present, std::int32_t count, std::string_view operation,
                                                          std::string_view what) {
  if (present && count >= 1) return count;
  Vessa::Logs::LogWarning(
      Vessa::Boxed(std::string(operation) + ": " + std::string(what) + " missing, left unchanged"));
  return std::nullopt;
}

void GameDataCache::FixHotpot() {
  // Without the open-level curve (or with one whose entries resolve to none)
  // the number of open slots is unknown: the slots stay as the server sent
  // them rather than all being dropped.
  auto game = Model::DudodGameConfig::Default();
  auto hotpot = game ? game->GetHotpotSlotOpenLevelsObject() : nullptr;
  if (auto count = ConfiguredCount(hotpot != nullptr, hotpot ? hotpot->GetValueCount() : 0, "FixHotpot",
                                   "hotpot slot open levels"))
    TrimTo(_data->HotpotSlots, *count);
  auto cooking = game ? game->GetCookingSlotOpenLevelsObject() : nullptr;
  if (auto count = ConfiguredCount(cooking != nullptr, cooking ? cooking->GetValueCount() : 0, "FixHotpot",
                                   "cooking slot open levels"))
    TrimTo(_data->CookingSlots, *count);
}

void GameDataCache::FixCards(const std::vector<bool>& enabledPets) {
  // The pets the configuration does not enable leave the save; RebuildTables
  // kept them out of the pet table already, so they can neither be equipped
  // nor fight.
  auto& pets = _data->Pets;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pets.size(); ++i) {
    if (!enabledPets[i]) continue;
    if (kept != i) pets[kept] = std::move(pets[i]);
    ++kept;
  }
  pets.erase(pets.begin() + static_cast<std::ptrdiff_t>(kept), pets.end());
}

void GameDataCache::FixCardDecks() {
  auto& decks = _data->CardDecks;
  auto player = Model::PlayerConfig::Default();
  // A count below 1 leaves no first deck to model the others on: the decks
  // keep their number then.
  if (auto count = ConfiguredCount(player != nullptr, player ? player->MaxCardCeckCount : 0, "FixCardDecks", "deck count")) {
    const auto n = static_cast<std::size_t>(std::min(*count, MaxServerListIndex));
    while (decks.size() < n) decks.push_back(std::make_shared<Model::PlayerCardDeck>());
    decks.resize(n);
  }
  for (auto& deck : decks) {
    if (!deck) deck = std::make_shared<Model::PlayerCardDeck>();
    deck->EnsurePetSize(MaxEquipPetSlot);
  }
  if (decks.empty()) return;
  const auto first = decks.front();
  const auto filled = static_cast<std::int32_t>(
      std::count_if(first->Cards.begin(), first->Cards.end(), [](const auto& key) { return key.has_value(); }));
  const auto& unlocked = _data->CharacterAbility->Professions;
  for (std::size_t i = 0; i < decks.size(); ++i) {
    auto& deck = *decks[i];
    const Model::CardProfession p = deck.Profession;
    const bool allowed =
        player && std::find(player->CardDeckProfessions.begin(), player->CardDeckProfessions.end(), p) !=
                      player->CardDeckProfessions.end();
    if (!allowed || std::find(unlocked.begin(), unlocked.end(), p) == unlocked.end())
      deck.Profession = Model::CardProfession::Neutral;
    if (i > 0) deck.CheckFillCard(filled, first->Cards);
  }
}

void GameDataCache::FixDailyTask() {
  _dailyTaskCollection.Clear();
  auto& slots = _data->DailyTaskSlots;
  for (const auto& slot : slots) _dailyTaskCollection.AddDailyTask(slot);
  std::vector<std::shared_ptr<Model::DailyTaskSlotItem>> kept;
  kept.reserve(slots.size());
  for (const auto& slot : slots) {
    if (!slot || Vessa::IsNullOrEmpty(slot->DailyTask)) continue;
    const bool seen = std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return k->DailyTask == slot->DailyTask; });
    if (!seen) kept.push_back(slot);
  }
  slots = std::move(kept);
}

void GameDataCache::FixProfession() {
  auto& info = *_data->CharacterAbility;
  for (const Model::CardProfession p : std::vector<Model::CardProfession>(info.Professions)) {
    if (p == Model::CardProfession::Neutral || p == Model::CardProfession::Cooking) continue;
    for (const Model::CharacterAbilities a : Model::ProfessionInfo::GetProfessionAbilities(p))
      if (std::find(info.Abilities.begin(), info.Abilities.end(), a) == info.Abilities.end()) info.Abilities.push_back(a);
  }
}

void GameDataCache::FixResourceIsland() {
  auto config = Model::ResourceIslandConfig::Default();
  if (auto count = ConfiguredCount(config != nullptr, config ? config->MaxCount : 0, "FixResourceIsland",
                                   "island configuration"))
    SizeTo(_resIslands, *count);
}

void GameDataCache::FixSoloAdventure() {
  auto config = Model::SoloAdventureConfig::Default();
  if (auto count = ConfiguredCount(config != nullptr, config ? config->MaxCount : 0, "FixSoloAdventure",
                                   "solo adventure configuration"))
    SizeTo(_data->SoloAdventureItems, *count);
}

void GameDataCache::FixSites() {
  auto& opened = _data->OpenedSites;
  if (opened.empty()) return;
  auto& sites = _data->Sites;
  for (const auto& key : opened) {
    const bool present = std::any_of(sites.begin(), sites.end(), [&](const auto& s) { return s && s->Site == key; });
    if (present) continue;
    auto site = std::make_shared<QuestModel::PlayerSiteItem>();
    site->Site = key;
    sites.push_back(std::move(site));
  }
  opened.clear();
}

}  // namespace Vavovi::Storage
