// The cache's publication in its tree: the paths it writes, the computed
// paths, the mirror chains of the mapped children and the mapped children a
// save answers for. A unit of its own: with the rebuild and the event fields
// in one, the cache took more than 2 GiB to compile.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/reactive/rez_extensions.h"
#include "framework/reactive/rez_tree_extensions.h"
#include "model/cache/cache_text.h"
#include "model/cache/game_data_cache.h"
#include "model/config/player_config.h"

namespace Vavovi::Storage {

using Model::GameData;
using Vessa::Rez::RezExtensions;
using Vessa::Rez::RezTreeExtensions;

#define DUDOD_CACHE_PATH(Name, Text)      \
  const GameDataCache::RezPath& GameDataCache::Name() { \
    static const RezPath path(Text);      \
    return path;                          \
  }

DUDOD_CACHE_PATH(Rez_ServerTimePath, "ServerTime")
DUDOD_CACHE_PATH(Rez_GameData, "GameData")
DUDOD_CACHE_PATH(Rez_Mapped_Levels, "GameDataMapped.Levels")
DUDOD_CACHE_PATH(Rez_Mapped_StoryRewards, "GameDataMapped.StoryRewards")
DUDOD_CACHE_PATH(Rez_Mapped_Pets, "GameDataMapped.Pets")
DUDOD_CACHE_PATH(Rez_Mapped_CustomDatas, "GameDataMapped.CustomDatas")
DUDOD_CACHE_PATH(Rez_Mapped_GlobalTriggers, "GameDataMapped.GlobalTriggers")
DUDOD_CACHE_PATH(Rez_Mapped_OpenSystems, "GameDataMapped.OpenSystems")
DUDOD_CACHE_PATH(Rez_Computed_NextLevelExperience, "GameDataComputed.NextLevelExperience")
DUDOD_CACHE_PATH(Rez_Computed_MaxVitality, "GameDataComputed.MaxVitality")
DUDOD_CACHE_PATH(Rez_Computed_MaxGold, "GameDataComputed.MaxGold")
DUDOD_CACHE_PATH(Rez_Computed_MaxRing, "GameDataComputed.MaxRing")
DUDOD_CACHE_PATH(Rez_Computed_MaxGoldCat, "GameDataComputed.MaxGoldCat")
DUDOD_CACHE_PATH(Rez_Computed_MaxRingCat, "GameDataComputed.MaxRingCat")
DUDOD_CACHE_PATH(Rez_Computed_IsChallengeCatMaxReached, "GameDataComputed.IsChallengeCatMaxReached")
DUDOD_CACHE_PATH(Rez_Computed_HasTutorialLevel, "GameDataComputed.HasTutorialLevel")
DUDOD_CACHE_PATH(Rez_Computed_ExperienceValueRate, "GameDataComputed.ExperienceValueRate")
DUDOD_CACHE_PATH(Rez_Computed_GoldValueRate, "GameDataComputed.GoldValueRate")
DUDOD_CACHE_PATH(Rez_Computed_RingValueRate, "GameDataComputed.RingValueRate")

#undef DUDOD_CACHE_PATH

// ---- publication -----------------------------------------------------------

void GameDataCache::ReleaseMirrors() {
  for (auto& mirror : mirrors_)
    if (mirror) mirror->Dispose();
  mirrors_.clear();
  mirrorsAttached_.clear();
  mirrorsTree_.reset();
}

bool GameDataCache::MirrorsInPlace() const {
  if (mirrors_.empty() || mirrorsTree_.lock() != _rezTree) return false;
  return std::all_of(mirrorsAttached_.begin(), mirrorsAttached_.end(), [](const auto& attached) { return attached(); });
}

void GameDataCache::InitializeRez() {
  RezTree& tree = *_rezTree;
  // The computed paths stay from one publication to the next on a tree
  // where every one of them is still this cache's: their getters read the
  // cache, so the same ones serve the new save. Installed again otherwise.
  const auto installed = std::find_if(computed_.begin(), computed_.end(), [&](const ComputedPaths& p) {
    return p.Tree.lock() == _rezTree;
  });
  const bool inPlace = installed != computed_.end() &&
                       std::all_of(installed->Installed.begin(), installed->Installed.end(), [&](const auto& entry) {
                         return tree.GetComputed(*entry.first) == entry.second;
                       });
  if (!inPlace) InstallComputedPaths();

  const RezPath& data = Rez_GameData();
  // Put together once: a path is a value, and every login maps the same ones.
  static const RezPath characterLevel = data + "CharacterLevel";
  static const RezPath challengeTimes = data + "ChallengeChest" + "Times";
  static const RezPath experience = data + "Experience";
  static const RezPath gold = data + "Gold";
  static const RezPath ring = data + "Ring";
  // The lists too: each login would otherwise allocate and copy them anew.
  static const std::vector<RezPath> fromCharacterLevel{
      Rez_Computed_NextLevelExperience(), Rez_Computed_MaxVitality(), Rez_Computed_MaxGold(),
      Rez_Computed_MaxRing(),             Rez_Computed_MaxGoldCat(),  Rez_Computed_MaxRingCat(),
      Rez_Computed_IsChallengeCatMaxReached()};
  static const std::vector<RezPath> fromChallengeTimes{Rez_Computed_IsChallengeCatMaxReached()};
  static const std::vector<RezPath> toExperienceRate{experience, Rez_Computed_NextLevelExperience()};
  static const std::vector<RezPath> toGoldRate{gold, Rez_Computed_MaxGold()};
  static const std::vector<RezPath> toRingRate{ring, Rez_Computed_MaxRing()};
  tree.AddMappings(characterLevel, fromCharacterLevel);
  tree.AddMappings(challengeTimes, fromChallengeTimes);
  tree.AddMappingsFrom(Rez_Computed_ExperienceValueRate(), toExperienceRate);
  tree.AddMappingsFrom(Rez_Computed_GoldValueRate(), toGoldRate);
  tree.AddMappingsFrom(Rez_Computed_RingValueRate(), toRingRate);

  // One set of mirrors per cache, kept from one publication to the next on
  // the same tree: disposing the four chains and building them again cost
  // about a tenth of a login. Made again when the tree is another or a chain
  // lost its path; the previous set goes first, so a second save is mirrored
  // once, not once per login. An entry disposed and added again took back
  // its own place in its path's set, so the order in which a path's
  // listeners hear a write is the same as when the set was made anew.
  if (!mappedPaths_)
    mappedPaths_ = std::make_shared<MappedPathMemos>(MappedPathMemos{MappedPathMemo(Rez_Mapped_Pets()),
                                                                     MappedPathMemo(Rez_Mapped_CustomDatas()),
                                                                     MappedPathMemo(Rez_Mapped_GlobalTriggers()),
                                                                     MappedPathMemo(Rez_Mapped_OpenSystems())});
  const auto memos = mappedPaths_;
  memos->Pets.Trim(_data->Pets.size());
  memos->CustomDatas.Trim(_data->CustomDatas.size());
  memos->GlobalTriggers.Trim(_data->DisabledClientGlobalTriggers.size());
  memos->OpenSystems.Trim(_data->OpenedGameSystem.size());
  if (!MirrorsInPlace()) AddMirrors();
  tree.SetDataDeep(data, _data);
}

void GameDataCache::InstallComputedPaths() {
  RezTree& tree = *_rezTree;
  std::erase_if(computed_, [&](const ComputedPaths& p) { return p.Tree.expired() || p.Tree.lock() == _rezTree; });
  computed_.push_back({_rezTree, {}, {}});
  auto& handles = computed_.back().Handles;
  auto& installed = computed_.back().Installed;
  const auto install = [&](const RezPath& path, auto getter) {
    handles.push_back(tree.SetComputedData<decltype(getter())>(path, std::move(getter)));
    installed.emplace_back(&path, tree.GetComputed(path));
  };
  install(Rez_Computed_NextLevelExperience(), [this] { return GetNextLevelExperience(); });
  install(Rez_Computed_MaxVitality(), [this] { return GetMaxVitality(); });
  install(Rez_Computed_MaxGold(), [this] { return GetMaxGold(); });
  install(Rez_Computed_MaxRing(), [] {
    auto player = Model::PlayerConfig::Default();
    return player ? player->CurrencyBankingMax : 0;
  });
  install(Rez_Computed_MaxGoldCat(), [this] { return GetMaxGoldCat(); });
  install(Rez_Computed_MaxRingCat(), [this] { return GetMaxRingCat(); });
  install(Rez_Computed_IsChallengeCatMaxReached(), [this] { return IsChallengeCatMaxReached(); });
  install(Rez_Computed_HasTutorialLevel(), [this] { return HasTutorialLevel(); });
  const auto rate = [](std::int32_t value, std::int32_t max) {
    return GetRateValueSafe(static_cast<float>(value) / static_cast<float>(max));
  };
  install(Rez_Computed_ExperienceValueRate(), [this, rate] {
    return rate(_data ? _data->Experience : 0, GetNextLevelExperience());
  });
  install(Rez_Computed_GoldValueRate(), [this, rate] {
    return rate(_data ? _data->Gold : 0, GetMaxGold());
  });
  install(Rez_Computed_RingValueRate(), [this, rate] {
    auto player = Model::PlayerConfig::Default();
    return rate(_data ? _data->Ring : 0, player ? player->CurrencyBankingMax : 0);
  });
}

void GameDataCache::AddMirrors() {
  ReleaseMirrors();
  static const RezPath pets = Rez_GameData() + "Pets";
  static const RezPath customDatas = Rez_GameData() + "CustomDatas";
  static const RezPath disabledTriggers = Rez_GameData() + "DisabledClientGlobalTriggers";
  static const RezPath openedSystems = Rez_GameData() + "OpenedGameSystem";
  const auto memos = mappedPaths_;
  const auto& treePtr = _rezTree;
  const auto watched = [this](auto source) {
    mirrorsAttached_.push_back([source] { return source->HasSubscribers(); });
    return source;
  };
  using PetPtr = std::shared_ptr<Model::PlayerPetItem>;
  using KeyValuePtr = std::shared_ptr<Model::KeyValueItem>;
  mirrors_.push_back(RezTreeExtensions::SetDataTo<PetPtr>(
      RezExtensions::Where(RezExtensions::Each(watched(RezTreeExtensions::AsRezListeners<PetPtr>(treePtr, pets))),
                           [](const PetPtr& pet) { return pet && pet->Pet.has_value(); }), treePtr,
      [memos](const PetPtr& pet) -> std::optional<RezPath> { return memos->Pets.Of(*pet->Pet); }));
  mirrors_.push_back(RezTreeExtensions::SetDataTo<KeyValuePtr, Vessa::NullableString>(
      RezExtensions::Where(
          RezExtensions::Each(watched(RezTreeExtensions::AsRezListeners<KeyValuePtr>(treePtr, customDatas))),
          [](const KeyValuePtr& item) { return item && item->Key.has_value(); }), treePtr,
      [memos](const KeyValuePtr& item) -> std::optional<RezPath> { return memos->CustomDatas.Of(*item->Key); },
      [](const KeyValuePtr& item) { return item->Value; }));
  // A listed trigger is disabled: its entry holds the enabled flag, false.
  mirrors_.push_back(RezTreeExtensions::SetDataTo<Vessa::NullableString, bool>(
      RezExtensions::Where(RezExtensions::Each(watched(RezTreeExtensions::AsRezListeners<Vessa::NullableString>(
                               treePtr, disabledTriggers))),
                           [](const Vessa::NullableString& key) { return key.has_value(); }),
      treePtr,
      [memos](const Vessa::NullableString& key) -> std::optional<RezPath> { return memos->GlobalTriggers.Of(*key); },
      [](const Vessa::NullableString&) { return false; }));
  mirrors_.push_back(RezTreeExtensions::SetDataTo<Model::GameSystemEnum, bool>(
      RezExtensions::Each(watched(RezTreeExtensions::AsRezListeners<Model::GameSystemEnum>(treePtr, openedSystems))),
      treePtr,
      [memos](const Model::GameSystemEnum& system) -> std::optional<RezPath> {
        return memos->OpenSystems.Of(Internal::EnumName(system));
      },
      [](const Model::GameSystemEnum&) { return true; }));
  mirrorsTree_ = _rezTree;
}

Vessa::Rez::RezPath GameDataCache::MappedPathMemo::Of(std::string_view key) {
  if (auto it = paths_.find(key); it != paths_.end()) return it->second;
  RezPath path = *base_ + key;
  paths_.emplace(std::string(key), path);
  return path;
}

std::vector<GameDataCache::MappedChild> GameDataCache::MappedPathsOf(const GameData& d) {
  // The keys are copied: the outgoing save's lists may lose items (and
  // their texts) while the incoming one is repaired.
  const auto child = [](const RezPath& base, std::string_view key) { return MappedChild{&base, std::string(key)}; };
  std::vector<MappedChild> out;
  out.reserve(d.Pets.size() + d.CustomDatas.size() + d.DisabledClientGlobalTriggers.size() + d.OpenedGameSystem.size());
  for (const auto& pet : d.Pets)
    if (pet && pet->Pet) out.push_back(child(Rez_Mapped_Pets(), *pet->Pet));
  for (const auto& item : d.CustomDatas)
    if (item && item->Key) out.push_back(child(Rez_Mapped_CustomDatas(), *item->Key));
  for (const auto& key : d.DisabledClientGlobalTriggers)
    if (key) out.push_back(child(Rez_Mapped_GlobalTriggers(), *key));
  for (auto system : d.OpenedGameSystem) out.push_back(child(Rez_Mapped_OpenSystems(), Internal::EnumName(system)));
  return out;
}

}  // namespace Vavovi::Storage
