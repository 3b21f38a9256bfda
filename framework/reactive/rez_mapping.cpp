/*
 * Keeps the registrations for a requested type in an ordered list, with a map from identity key to
 * list position, and caches the first entry that passes the filter. Add and Remove change both
 * containers together and then drop the cache, which FindFirst refills on demand. While a
 * hand-over runs on the thread, entries leaving a collection are parked by Retire, and
 * ReleaseRetired frees them once the outermost scope closes.
 */
#include "framework/reactive/rez_mapping.h"

namespace Vessa::Rez {

namespace {
constexpr EnumValueName kRezMappingModeNames[] = {
    {"External", 0}, {"Preset", 1}, {"Singleton", 2}, {"Instance", 3}};
}

RezNameRecord::RezNameRecord(const NullableString& name) {
  if (IsNullOrEmpty(name)) throw ArgumentNullException("name");
  name_ = *name;
}

RezMappingInfo::RezMappingInfo(std::shared_ptr<RootObject> presetObj)
    : mappingMode_(RezMappingMode::Preset), presetObject_(std::move(presetObj)) {
  if (!presetObject_) throw ArgumentNullException("presetObj");
  implementType_ = &presetObject_->GetType();
}

RezMappingInfo::RezMappingInfo(const Type* implementType, Factory create, bool singleton)
    : implementType_(implementType),
      mappingMode_(singleton ? RezMappingMode::Singleton : RezMappingMode::Instance),
      create_(create) {
  if (!implementType_) throw ArgumentNullException("implementType");
  if (!create_) throw ArgumentNullException("create");
}

RezMappingInfo::RezMappingInfo(const Type& requestType)
    : implementType_(&requestType), mappingMode_(RezMappingMode::External) {}

// The pointers borrow records owned by this entry, so they must not outlive it.
std::vector<const RezNameRecord*> RezMappingInfo::ResolvedNames() const {
  std::vector<const RezNameRecord*> names;
  if (names_)
    for (const auto& kv : *names_) names.push_back(&kv.second);
  return names;
}

// The dictionary is created with the first usable name. Two successes and one failure for one name
// leave a single record counting 2 and 1.
void RezMappingInfo::AddName(const NullableString& name, bool success) {
  if (IsNullOrEmpty(name)) return;
  if (!names_) names_ = std::make_unique<Collections::Dictionary<std::string, RezNameRecord>>();
  auto* record = names_->Find(*name);
  if (!record) {
    names_->Add(*name, RezNameRecord(name));
    record = names_->Find(*name);
  }
  record->Increase(success);
}

std::string RezMappingInfo::ToString() const {
  if (mappingMode_ == RezMappingMode::External) return "[External]";
  return std::string(implementType_->FullName());
}

namespace Internal {
namespace {
thread_local std::vector<std::shared_ptr<RezMappingInfo>> retired;
}

void Retire(std::shared_ptr<RezMappingInfo> entry) {
  if (!entry) return;
  retired.push_back(std::move(entry));
  // The outermost HandOverScope calls ReleaseRetired only when this flag is set.
  entriesRetired = true;
}

void ReleaseRetired() {
  // Releasing an entry may end more registrations (its object's destructor
  // disposes others); with no hand-over under way those go at once, and any
  // a new hand-over retires are taken by the next round.
  while (!retired.empty() && handOverDepth == 0) {
    std::vector<std::shared_ptr<RezMappingInfo>> batch;
    // Swapping first lets destructors run by the clear below push into `retired` without touching
    // the vector being emptied.
    batch.swap(retired);
    entriesRetired = false;
    batch.clear();
  }
  entriesRetired = !retired.empty();
}
}  // namespace Internal

RezMappingCollection::RezMappingCollection(const Type* requestType, Filter filter)
    : requestType_(requestType), filter_(std::move(filter)) {
  if (!requestType_) throw ArgumentNullException("requestType");
}

RezMappingCollection::~RezMappingCollection() {
  if (Internal::handOverDepth == 0) return;
  for (auto& info : infos_) Internal::Retire(std::move(info));
}

void RezMappingCollection::FindFirst() const {
  first_.reset();
  for (const auto& info : infos_)
    if (!filter_ || filter_(*info)) {
      first_ = info;
      break;
    }
  // Set even when nothing passed, so a null answer is cached too and the list is not walked again.
  firstKnown_ = true;
}

std::vector<std::shared_ptr<RezMappingInfo>> RezMappingCollection::Infos() const {
  std::vector<std::shared_ptr<RezMappingInfo>> out;
  for (const auto& info : infos_)
    if (!filter_ || filter_(*info)) out.push_back(info);
  if (externalResolve_) out.push_back(externalResolve_);
  return out;
}

void RezMappingCollection::Add(std::shared_ptr<RezMappingInfo> info) {
  if (!info) throw ArgumentNullException("info");
  const void* key = nullptr;
  switch (info->MappingMode()) {
    case RezMappingMode::Preset: key = KeyOf(info->PresetObject().get()); break;
    case RezMappingMode::Singleton:
    case RezMappingMode::Instance: key = KeyOf(info->ImplementType()); break;
    case RezMappingMode::External: throw InvalidOperationException();
  }
  // Singleton and Instance entries share the type as key, so one type cannot be registered both
  // ways. Throwing here leaves the collection unchanged.
  if (objToInfo_.count(key)) throw InvalidOperationException("Object exist.");
  // Higher mode numbers come first: adding a Singleton (2) to modes 3, 3, 1 passes both 3s and
  // gives 3, 3, 2, 1.
  auto at = infos_.begin();
  while (at != infos_.end() && (*at)->MappingMode() >= info->MappingMode()) ++at;
  // List iterators survive other insertions and removals, so the stored position stays valid until
  // its own entry is erased.
  objToInfo_.emplace(key, infos_.insert(at, std::move(info)));
  FilterChanged();
}

bool RezMappingCollection::Remove(const void* key) {
  auto it = objToInfo_.find(key);
  if (it == objToInfo_.end()) return false;
  // The entry is released only after the lists forget it: its object may be
  // the last reference to something whose destruction reaches back here.
  auto removed = std::move(*it->second);
  // The list goes first because its iterator is stored in the map node erased next.
  infos_.erase(it->second);
  objToInfo_.erase(it);
  FilterChanged();
  if (Internal::handOverDepth > 0) Internal::Retire(std::move(removed));
  return true;
}

std::shared_ptr<RezMappingInfo> RezMappingCollection::Find(const void* key) const {
  const auto it = objToInfo_.find(key);
  return it == objToInfo_.end() ? nullptr : *it->second;
}

// Compares addresses only, so a caller holding an old entry cannot remove a later registration
// under the same key.
bool RezMappingCollection::Remove(const void* key, const RezMappingInfo* entry) {
  const auto it = objToInfo_.find(key);
  if (it == objToInfo_.end() || it->second->get() != entry) return false;
  return Remove(key);
}

// The External entry is made on the first count and stays outside `infos_`, so First never returns
// it.
RezMappingInfo& RezMappingCollection::IncreaseExternalResolved() {
  if (!externalResolve_) externalResolve_ = std::make_shared<RezMappingInfo>(*requestType_);
  externalResolve_->IncreaseCounter();
  return *externalResolve_;
}

}  // namespace Vessa::Rez

VESSA_DEFINE_ENUM(Vessa::Rez::RezMappingMode, "Vessa.Rez.RezMappingMode", Vessa::Rez::kRezMappingModeNames)
