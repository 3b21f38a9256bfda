/*
 * Loads the client's data and answers level and pet queries from it. A load request downloads four
 * bundles, unless a setting skips that, and then one read turns text, rules and records into
 * shared tables and the process-wide store, taking the bytes from the bundles or the built-in
 * pack. The read ends by caching collections and row positions, which the queries use together
 * with the store. Failures become an outcome, and the load path also reports them through
 * IsAssetBundleLoaded. Callbacks hold the module weakly, and a load counter silences those of an
 * outdated load.
 */
#include "client/app/data_sub_system.h"

#include <pugixml.hpp>

#include <algorithm>
#include <exception>
#include <span>
#include <utility>

#include "client/app/resources/save_data.h"
#include "client/app/zozad.h"
#include "client/texts/internal_localization.h"
#include "framework/data/data_storage.h"
#include "framework/data/data_storage_extensions.h"
#include "framework/engine/localization_manager.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/logs.h"
#include "game/rules/rule_tables.h"
#include "model/config/client_text_info.h"
#include "model/core/model.h"
#include "model/pets/level_progress.h"
#include "model/pets/level_records.h"
#include "model/pets/level_series.h"
#include "model/pets/pet_info.h"
#include "platform/engine/preferences.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"

VESSA_DEFINE_TYPE(Vavovi::DataSubSystem, "Vavovi.DataSubSystem", &Vessa::Rez::RezModule::StaticType())

namespace Vavovi {
namespace {

using Vessa::LogMessageType;
using Vessa::NullableString;

void ResLog(LogMessageType type, std::string text) {
  Zozad::Get().AddUiResLog.Invoke(type, NullableString(std::move(text)));
}

// A reading taken now, walked later: a load that replaces the collections
// never reaches a walk already handed out.
template <class T>
Vessa::Collections::Enumerable<T> Snapshot(std::vector<T> items) {
  // The list is shared by every walk, while each walk gets its own index, so one sequence can be
  // walked more than once. The pointers handed out stay valid as long as the walk, which holds the
  // list.
  auto held = std::make_shared<const std::vector<T>>(std::move(items));
  return Vessa::Collections::Enumerable<T>::Generate([held]() {
    return [held, i = std::size_t{0}]() mutable -> const T* { return i < held->size() ? &(*held)[i++] : nullptr; };
  });
}

// Data id of every row that has one, to its position.
void FillIndexes(const Vessa::DataCollection& collection, std::map<std::string, std::int32_t, std::less<>>& indexes) {
  const auto rows = collection.DataObjects();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const NullableString& id = rows[i]->DataId();
    // Positions count the rows without an id too: ids "a", "", "b" give a = 0 and b = 2. With a
    // duplicate id the later row wins. The map is not emptied here; ResetDataCache has done that
    // before a read.
    if (id && !id->empty()) indexes[*id] = static_cast<std::int32_t>(i);
  }
}

// Compares instead of subtracting, so extreme values cannot overflow.
std::int32_t Sign(std::int32_t a, std::int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

DataSubSystem::DataSubSystem(DataSubSystemSettings settings) : settings_(settings) {}

DataSubSystem::~DataSubSystem() { Detach(); }

std::vector<std::string> DataSubSystem::ResourceNames(const std::string& language) {
  return {"data", "DudodDirro", "Text", language};
}

// Registers the service and the listeners. The module must already be owned by a shared_ptr, or
// shared_from_this throws. Detaching first means a second Attach replaces the registrations
// instead of doubling them.
void DataSubSystem::Attach() {
  Detach();
  const auto self = std::static_pointer_cast<DataSubSystem>(shared_from_this());
  const std::weak_ptr<DataSubSystem> weak = self;
  Zozad& zozad = Zozad::Get();
  attached_ = attached_ + ProvideDataService(self);
  attached_ = attached_ + zozad.DownloadAssetbundle.AddActionListener(Vessa::Callback<void()>([weak] {
                if (const auto s = weak.lock()) s->DownloadAssetbundle();
              }));
  // This path reads without downloading and drops the answer: a failure shows only in the log and
  // in outcome_, and IsAssetBundleLoaded is not touched.
  attached_ = attached_ + zozad.InitializeLocalData.AddActionListener(Vessa::Callback<void()>([weak] {
                if (const auto s = weak.lock()) s->ReadAssetBundleData();
              }));
  // Joins the "level" entry of the local save to a property others read and write. Until the first
  // read has made localStorage_, reading gives an empty value and writing is dropped.
  attached_ = attached_ + zozad.LocalLevelRequest.SetComputed(
                              Vessa::Callback<Vessa::Boxed()>([weak]() -> Vessa::Boxed {
                                const auto s = weak.lock();
                                if (!s || !s->localStorage_) return {};
                                return s->localStorage_->Get("level");
                              }),
                              Vessa::Callback<void(const Vessa::Boxed&)>([weak](const Vessa::Boxed& value) {
                                const auto s = weak.lock();
                                if (!s || !s->localStorage_) return;
                                s->localStorage_->Set("level", value);
                                // Each write goes to the preferences at once; without preferences
                                // the value lives only in memory, and the next read starts from an
                                // empty SaveData.
                                if (s->settings_.Preferences) s->localStorage_->SavePrefs(*s->settings_.Preferences);
                              }));
}

void DataSubSystem::Detach() {
  // The field is emptied before Dispose runs, so a Detach called again from within it, or later
  // from the destructor, finds nothing left to do.
  if (auto attached = std::exchange(attached_, nullptr)) attached->Dispose();
}

void DataSubSystem::OnDestroy() {
  Detach();
  RezModule::OnDestroy();
}

bool DataSubSystem::LocalResMode() const {
  // The development switch wins on this platform; otherwise the login
  // server's flag "NRM" decides.
  return settings_.LocalResMode || Zozad::Get().Login_NonResMode.Value();
}

// Resources given in the settings win over those of the current world. Null when there is neither,
// which GetResource passes on as a missing resource.
Engine::Resources* DataSubSystem::BuiltInResources() const {
  if (settings_.BuiltIn) return settings_.BuiltIn;
  Engine::World* world = Engine::World::Current();
  return world ? &world->GetResources() : nullptr;
}

// The one place that picks between downloaded bundles and the built-in pack; the mode is asked
// anew on each call. Null means the resource is missing, while an empty one still yields an asset.
std::shared_ptr<const BundleAsset> DataSubSystem::GetResource(const std::string& name) {
  if (!LocalResMode()) return assetsManager_.GetResource(name);
  Engine::Resources* builtIn = BuiltInResources();
  if (!builtIn) return nullptr;
  const std::string* text = builtIn->FindTextAsset(name);
  if (!text) return nullptr;
  // A fresh copy on each call, so two reads of the same built-in text never share a pointer;
  // SameBytes compares the contents for that reason.
  auto asset = std::make_shared<BundleAsset>();
  asset->Name = name;
  asset->Bytes.assign(text->begin(), text->end());
  return asset;
}

// Keeps missing and empty apart: nullopt for no resource, an empty string for one without bytes.
NullableString DataSubSystem::GetTextResource(const std::string& name) {
  const auto asset = GetResource(name);
  if (!asset) return std::nullopt;
  return std::string(asset->Bytes.begin(), asset->Bytes.end());
}

// ---- the bundle load ----

void DataSubSystem::DownloadAssetbundle() {
  Vessa::DataStorage::PopDataLayer();
  // Raised before anything else can call back, so callbacks of an earlier load carry an older
  // number and are ignored from here on.
  ++loadGeneration_;
  if (settings_.SkipResCheck) {
    // Without the download the read runs inside this call, and its result is published before the
    // function returns.
    Zozad::Get().IsAssetBundleLoaded.SetValue(ReadAssetBundleData());
    return;
  }
  ResLog(LogMessageType::Info, Client::InternalLocalization::Data_StartDownloadResource());
  const std::vector<std::string> names = ResourceNames(Vessa::Extensions::Tessel::LocalizationManager::Language());
  // Count and outcome are set before the first request, because a bundle that calls back at once
  // already reads both. With the four names the count runs 4, 3, 2, 1, 0, and the read starts at
  // 0.
  numLoadAssetBundleRest_ = static_cast<std::int32_t>(names.size());
  outcome_ = DataLoadOutcome::Loading;
  assetsManager_.Reset();
  const std::uint32_t generation = loadGeneration_;
  const std::weak_ptr<DataSubSystem> weak = std::static_pointer_cast<DataSubSystem>(shared_from_this());
  for (const std::string& name : names) {
    // A local bundle calls back before DownloadAsync returns, and that
    // callback may start a new load: the generation tells them apart.
    if (generation != loadGeneration_) return;
    assetsManager_.DownloadAsync(
        name,
        [weak, generation](const std::string& loaded) {
          // Two checks: the module may be gone, or it may have started another load since this
          // request was made.
          const auto s = weak.lock();
          if (s && generation == s->loadGeneration_) s->OnBundleLoaded(loaded);
        },
        [weak, generation](const std::string& failed) {
          const auto s = weak.lock();
          if (s && generation == s->loadGeneration_) s->OnBundleFailed(failed);
        });
  }
}

void DataSubSystem::OnBundleLoaded(const std::string& name) {
  --numLoadAssetBundleRest_;
  ResLog(LogMessageType::Debug, "Resource downloaded \xEF\xBC\x9A" + name + " count:" + std::to_string(numLoadAssetBundleRest_));
  // Only the last bundle of a load without failures starts the read. A failed bundle does not
  // lower the count and has already moved the outcome away from Loading.
  if (numLoadAssetBundleRest_ != 0 || outcome_ != DataLoadOutcome::Loading) return;
  // A read that stops at an error still tells the boot, which would
  // otherwise wait for ever or log in on half-read data.
  Zozad::Get().IsAssetBundleLoaded.SetValue(ReadAssetBundleData());
}

// Runs for each bundle that fails. The outcome set here keeps bundles that still arrive from
// starting a read, and the boot is told at once instead of after the rest.
void DataSubSystem::OnBundleFailed(const std::string&) {
  outcome_ = DataLoadOutcome::BundleFailed;
  Zozad::Get().AddUiLog.Invoke(LogMessageType::Error,
                               NullableString(Client::InternalLocalization::GetNetworkProblem("laube")));
  Zozad::Get().IsAssetBundleLoaded.SetValue(false);
}

// ---- the read ----

bool DataSubSystem::ReadAssetBundleData() {
  // The steps report failure by throwing; this turns it into a logged ReadFailed and a false
  // return. Code called from ReadSteps may therefore throw a std::exception to end the read, but
  // what it had changed before stays changed.
  try {
    ReadSteps();
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(std::string("Reading data failed: ") + e.what());
    outcome_ = DataLoadOutcome::ReadFailed;
    return false;
  }
  outcome_ = DataLoadOutcome::Succeeded;
  return true;
}

// Tells whether a second read would see the same input, so the costly parsing can be left out. The
// language counts as well, since it names the record layer.
bool DataSubSystem::ReadSet::SameBytes(const ReadSet& other) const {
  const auto same = [](const std::shared_ptr<const BundleAsset>& a, const std::shared_ptr<const BundleAsset>& b) {
    // Two missing resources are equal; one missing and one present are not.
    if (!a || !b) return !a && !b;
    // The pointer test saves the byte comparison when both reads got the same asset.
    return a == b || a->Bytes == b->Bytes;
  };
  return Language == other.Language && same(Text, other.Text) && same(Rules, other.Rules) &&
         same(Records, other.Records) && same(LanguageRecords, other.LanguageRecords);
}

// Checks that the store still has the same layer objects in the same order as after the last good
// read. Equal input alone does not prove that the store still holds its result.
bool DataSubSystem::StoreHoldsLastLayers() const {
  const auto layers = Vessa::DataStorage::Layers();
  // The remembered layers are weak pointers, so they keep no old data alive, and a new layer at a
  // freed one's address cannot pass for it.
  if (layers.size() != lastLayers_.size()) return false;
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (lastLayers_[i].lock() != layers[i]) return false;
  return true;
}

void DataSubSystem::ReadSteps() {
  ResLog(LogMessageType::Debug, "Reading data(V2)...");
  // All four resources are fetched before anything is changed, so the comparison with the last
  // read sees the whole input.
  ReadSet read;
  read.Language = Vessa::Extensions::Tessel::LocalizationManager::Language();
  read.Text = GetResource("Text");
  read.Rules = GetResource("DudodDirro");
  read.Records = GetResource("data");
  read.LanguageRecords = GetResource(read.Language);
  // A bundle load pops the language layer and a store cleared elsewhere
  // holds other layers: either way the records must be read again.
  const bool unchanged = lastRead_ && lastRead_->SameBytes(read) && StoreHoldsLastLayers();
  // Forgotten before the first step that can throw: a read that fails halfway leaves no record, so
  // the next one does everything again, even on the same bytes.
  lastRead_.reset();
  lastLayers_.clear();
  if (!unchanged) {
    ReadEditorV2Text(read.Text.get());
    static_cast<void>(Infos::GameConfigInfo::Default());
    ReadEditorV2Data(read.Rules.get());
  }
  // Taken again on every read, also when the data is unchanged, so the local save follows the
  // preferences. Without preferences it starts empty.
  localStorage_ = settings_.Preferences ? SaveData::LoadPrefs(*settings_.Preferences, SaveData::PrefsKey)
                                        : std::make_unique<SaveData>();
  ResLog(LogMessageType::Debug, "Reading data(V3)...");
  // Without the record resource the client would log in with no record
  // tables: that is a failed read like a corrupt frame, found before the
  // store is cleared so the earlier records stay whole.
  if (!read.Records || read.Records->Bytes.empty()) {
    // Both faults end the read, but with different texts: null means there is no resource, no
    // bytes means it came empty.
    if (!read.Records) Vessa::Logs::LogError("S3Data not found : data");
    throw Vessa::InvalidOperationException(read.Records ? "the record resource \"data\" is empty"
                                                        : "the record resource \"data\" is missing");
  }
  // The language's records: one the built-in pack names but cannot read
  // is damaged data like a missing "data"; a language no pack ships reads
  // the records of "data" only (logged below).
  if (!read.LanguageRecords && LocalResMode()) {
    // Throws only when the pack itself marks the language as unread. If the pack does not know it,
    // the read goes on with a null LanguageRecords, which LoadEditorV3Data logs.
    if (const Engine::Resources* builtIn = BuiltInResources(); builtIn && builtIn->IsUnreadTextAsset(read.Language)) {
      Vessa::Logs::LogError("S3Data not found : " + read.Language);
      throw Vessa::InvalidOperationException("the language resource \"" + read.Language + "\" is missing");
    }
  }
  // The store is cleared only after the checks above have passed. Clearing, loading and caching
  // belong together in this order: the indexes are filled from the rows just loaded.
  if (!unchanged) {
    ResetDataCache();
    ReadEditorV3Data(read);
    BuildDataCache();
  }
  // Reached only when no step threw. The layers are noted after the load, because loading itself
  // pops and pushes layers.
  lastRead_ = std::move(read);
  for (const auto& layer : Vessa::DataStorage::Layers()) lastLayers_.push_back(layer);
  ResLog(LogMessageType::Debug, "Finished reading data.");
}

void DataSubSystem::ReadEditorV2Text(const BundleAsset* text) {
  // Without its text document, or with one that is no XML, the boot would
  // log in on half its built-in data: the read fails, as without "data".
  if (!text) throw Vessa::InvalidOperationException("the text resource \"Text\" is missing");
  pugi::xml_document doc;
  // The parser gets pointer and length, so the bytes need no terminating zero.
  const pugi::xml_parse_result parsed = doc.load_buffer(text->Bytes.data(), text->Bytes.size());
  if (!parsed) throw Vessa::FormatException(std::string("the text resource \"Text\" is not XML: ") + parsed.description());
  // A text document without its NPC section leaves the NPC names of the
  // earlier load; the rest of the data still loads.
  try {
    // A missing child gives a null node in pugixml, so chaining the two lookups is fine even when
    // "data" is absent; ReadXml then gets that null node.
    Infos::TextInfoManager::NpcName().ReadXml(doc.child("data").child("NPCName"), false);
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(std::string("\"Text\": ") + e.what());
  }
}

void DataSubSystem::ReadEditorV2Data(const BundleAsset* rules) {
  if (!rules) throw Vessa::InvalidOperationException("the rule resource \"DudodDirro\" is missing");
  // One load for all the tables: on an error the earlier ones stay whole.
  Infos::LoadRuleTables(std::string_view(reinterpret_cast<const char*>(rules->Bytes.data()), rules->Bytes.size()));
}

// Empties the store and what was derived from it by position or order. Without it, ids dropped
// from the new data would keep their old positions, and the sorted pet list would go on showing
// the old pets.
void DataSubSystem::ResetDataCache() {
  Vessa::DataStorage::Clear(false);
  mainLevelIndexes_.clear();
  seriesIndexes_.clear();
  orderPetList_.reset();
}

// Loads one resource into the given layer. A missing one is logged and skipped, so the layer stays
// as it was; for "data" ReadSteps has already ruled that out.
void DataSubSystem::LoadEditorV3Data(Vessa::DataLayer& layer, const std::string& name, const BundleAsset* asset) {
  if (!asset) {
    Vessa::Logs::LogError("S3Data not found : " + name);
    return;
  }
  // The span only borrows the asset's bytes, so the asset must outlive the call; the ReadSet held
  // by ReadSteps sees to that.
  Vessa::DataExtensions::LoadCompressed(layer, std::span<const std::uint8_t>(asset->Bytes),
                                        Vessa::DataConflictMode::Override);
  Vessa::Logs::LogDebug("S3Data loaded : " + name);
}

void DataSubSystem::ReadEditorV3Data(const ReadSet& read) {
  LoadEditorV3Data(*Vessa::DataStorage::CurrentLayer(), "data", read.Records.get());
  // The language layer is filled before it is pushed, so an error while loading it never leaves a
  // half-filled layer on the stack.
  auto language = std::make_shared<Vessa::DataLayer>();
  LoadEditorV3Data(*language, read.Language, read.LanguageRecords.get());
  Vessa::DataStorage::PopDataLayer();
  Vessa::DataStorage::PopDataLayer();
  Vessa::DataStorage::PushDataLayer(language);
}

// Fetches the collections the queries need and notes the row positions of series and main levels.
// A missing collection is logged and does not fail the read; its field then keeps what it held
// before.
void DataSubSystem::BuildDataCache() {
  const auto take = [](std::string_view key, const char* missing) {
    auto collection = Vessa::DataStorage::GetCollection(key);
    if (!collection) Vessa::Logs::LogError(std::string(missing));
    return collection;
  };
  if (auto c = take("LevelSeries", "LevelSeries data not found.")) {
    series_ = std::move(c);
    FillIndexes(*series_, seriesIndexes_);
  }
  if (auto c = take("Pet", "Pet data not found.")) pets_ = std::move(c);
  if (auto c = take("MainLevel", "MainLevel data not found.")) {
    mainLevels_ = std::move(c);
    FillIndexes(*mainLevels_, mainLevelIndexes_);
  }
  if (auto c = take("StoryReward", "StoryReward data not found.")) storyReward_ = std::move(c);
  if (auto c = take("LoadingTipsText", "LoadingTipsText data not found.")) loadingTips_ = std::move(c);
  Model::Model::CreateCache();
}

// ---- IDataService ----

std::shared_ptr<Model::PetInfo> DataSubSystem::GetPetCard(std::string_view key) {
  // An empty key is answered here, so it cannot match a row whose data id is empty.
  if (!pets_ || key.empty()) return nullptr;
  // The keyed lookup comes first. Only when it finds nothing are the rows walked for an equal data
  // id, and the first match wins.
  if (auto pet = pets_->GetObject<Model::PetInfo>(key)) return pet;
  for (const auto& row : pets_->DataObjects())
    if (row->DataId() && *row->DataId() == key) return row->GetObject<Model::PetInfo>();
  return nullptr;
}

// The filter runs now and not during the walk: a pet disabled after this call is still in the
// sequence already handed out.
Vessa::Collections::Enumerable<std::shared_ptr<Model::PetInfo>> DataSubSystem::PetInfos() {
  std::vector<std::shared_ptr<Model::PetInfo>> pets;
  if (pets_)
    for (const auto& row : pets_->DataObjects())
      if (auto pet = row->GetObject<Model::PetInfo>(); pet && pet->Enabled && !pet->Abandoned) pets.push_back(pet);
  return Snapshot(std::move(pets));
}

const std::vector<DataSubSystem::OrderedPet>& DataSubSystem::OrderPetList() {
  // Built at the first request after a read and kept until ResetDataCache. An empty list counts as
  // built, so it is not tried again before then.
  if (!orderPetList_) {
    std::vector<OrderedPet> list;
    if (pets_)
      for (const auto& row : pets_->DataObjects())
        if (auto pet = row->GetObject<Model::PetInfo>(); pet && pet->Enabled && !pet->Abandoned)
          list.push_back({row->DataId().value_or(std::string()), std::move(pet)});
    // Stable: pets equal in both keys keep their collection order.
    std::stable_sort(list.begin(), list.end(), [](const OrderedPet& a, const OrderedPet& b) {
      // Rare decides first and UnlockRankLevel only among equals: the pairs (1, 5), (1, 2), (0, 9)
      // come out as (0, 9), (1, 2), (1, 5).
      if (a.Pet->Rare != b.Pet->Rare) return a.Pet->Rare < b.Pet->Rare;
      return a.Pet->UnlockRankLevel < b.Pet->UnlockRankLevel;
    });
    orderPetList_ = std::move(list);
  }
  return *orderPetList_;
}

// Starts from the sorted list, so the answer is ordered by Rare and UnlockRankLevel, unlike
// PetInfos, which keeps collection order. Keys that match no pet have no effect.
Vessa::Collections::Enumerable<std::shared_ptr<Model::PetInfo>> DataSubSystem::GetPetInfosExceptWith(
    const std::vector<std::string>& exceptKeys) {
  std::vector<std::shared_ptr<Model::PetInfo>> pets;
  for (const OrderedPet& p : OrderPetList())
    if (std::find(exceptKeys.begin(), exceptKeys.end(), p.DataId) == exceptKeys.end()) pets.push_back(p.Pet);
  return Snapshot(std::move(pets));
}

std::vector<std::shared_ptr<Model::LevelSeries>> DataSubSystem::Series() {
  if (!series_) return {};
  return series_->GetObjects<Model::LevelSeries>().ToList();
}

// Gives -1 when the level is unknown, has no series object or is not listed in it. Empty entries
// of LevelCaches still count: in (null, "a") the level "a" is at 1.
std::int32_t DataSubSystem::GetLevelIndexInSeries(std::string_view levelKey) {
  const auto level = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>(levelKey);
  if (!level) return -1;
  const auto series = level->GetSeriesObject();
  if (!series) return -1;
  const auto& levels = series->LevelCaches;
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i] && *levels[i] == levelKey) return static_cast<std::int32_t>(i);
  return -1;
}

std::int32_t DataSubSystem::GetMainLevelIndex(std::string_view levelKey) {
  // An empty key is a caller's mistake here and throws, whereas GetLevelSeriesIndex answers -1 for
  // one; an unknown key gives -1 in both.
  if (levelKey.empty()) throw Vessa::ArgumentException(std::string(Vessa::ErrorMessages::Argument), "levelKey");
  const auto it = mainLevelIndexes_.find(levelKey);
  return it == mainLevelIndexes_.end() ? -1 : it->second;
}

std::shared_ptr<Model::LevelSeries> DataSubSystem::GetLevelSeries(std::string_view levelKey) {
  const auto level = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>(levelKey);
  return level ? level->GetSeriesObject() : nullptr;
}

// Returns the key as the level states it, without looking the series up, so it may be set even
// where GetLevelSeries finds nothing.
NullableString DataSubSystem::GetLevelSeriesKey(std::string_view levelKey) {
  const auto level = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>(levelKey);
  return level ? level->Series : std::nullopt;
}

std::int32_t DataSubSystem::GetLevelSeriesIndex(std::string_view seriesKey) {
  if (seriesKey.empty()) return -1;
  const auto it = seriesIndexes_.find(seriesKey);
  return it == seriesIndexes_.end() ? -1 : it->second;
}

void DataSubSystem::SortSideLevel(std::vector<std::shared_ptr<Model::PlayerLevelItem>>& levels) {
  // CompareSideLevel calls a level the data lacks equal to every other, so
  // it is no ordering a sort may use (A < B, B = X, X = A). Each item's
  // positions are taken once instead; levels the data lacks go last, and
  // equal items keep their order.
  struct Keyed {
    bool Missing;
    std::int32_t Series;
    std::int32_t InSeries;
    std::shared_ptr<Model::PlayerLevelItem> Item;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(levels.size());
  for (auto& item : levels) {
    // The view points into the level item's own string. Moving the shared pointer below leaves
    // that string where it is, so the key stays valid.
    const std::string_view key = item && item->Level ? std::string_view(*item->Level) : std::string_view();
    const auto level = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>(key);
    if (!level) {
      keyed.push_back({true, 0, 0, std::move(item)});
      continue;
    }
    // A series or level without a position gets -1 and so sorts ahead of position 0. The pairs (1,
    // 0), (0, 2), (-1, -1) end up as (-1, -1), (0, 2), (1, 0), followed by the missing ones.
    keyed.push_back({false, GetLevelSeriesIndex(level->Series.value_or(std::string())), GetLevelIndexInSeries(key),
                     std::move(item)});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    // When exactly one is missing, a goes first precisely if b is the missing one.
    if (a.Missing != b.Missing) return b.Missing;
    if (a.Series != b.Series) return a.Series < b.Series;
    return a.InSeries < b.InSeries;
  });
  // Every item was moved into `keyed` once, so both lists have the same length and each slot is
  // filled again.
  for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = std::move(keyed[i].Item);
}

// A null item or one without a level is compared by the empty key.
std::int32_t DataSubSystem::CompareSideLevel(const std::shared_ptr<Model::PlayerLevelItem>& a,
                                             const std::shared_ptr<Model::PlayerLevelItem>& b) {
  const auto key = [](const std::shared_ptr<Model::PlayerLevelItem>& item) -> std::string_view {
    return item && item->Level ? std::string_view(*item->Level) : std::string_view();
  };
  return CompareSideLevel(key(a), key(b));
}

std::int32_t DataSubSystem::CompareSideLevel(std::string_view key1, std::string_view key2) {
  const auto a = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>(key1);
  const auto b = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>(key2);
  // Zero means equal or not comparable, and callers cannot tell which.
  if (!a || !b) return 0;
  // Series positions decide first: with series at 2 and 0 the answer is 1, and the places within
  // the series are never looked up.
  const std::int32_t bySeries =
      Sign(GetLevelSeriesIndex(a->Series.value_or(std::string())), GetLevelSeriesIndex(b->Series.value_or(std::string())));
  if (bySeries != 0) return bySeries;
  return Sign(GetLevelIndexInSeries(key1), GetLevelIndexInSeries(key2));
}

// Draws from the world's generator while there is a world. Otherwise one generator of its own is
// made and kept, so successive draws continue one sequence.
Engine::EffectRandom& DataSubSystem::Random() {
  if (Engine::World* world = Engine::World::Current()) return world->Random();
  if (!random_) random_ = std::make_unique<Engine::EffectRandom>();
  return *random_;
}

std::string DataSubSystem::GetRandomLoadingTips() {
  // Leaves before the draw when there are no tips, so Range is never asked for a number from an
  // empty span.
  if (!loadingTips_ || loadingTips_->Count() == 0) return std::string();
  const int index = Random().Range(0, loadingTips_->Count());
  const auto tip = loadingTips_->GetObject<Model::ClientTextInfo>(index);
  // A row that is no text entry, or has no text, gives an empty string just as missing tips do.
  return tip && tip->Text ? *tip->Text : std::string();
}

}  // namespace Vavovi
