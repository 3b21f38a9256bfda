#include "framework/reactive/rez_mapper.h"

#include <atomic>
#include <string>

namespace Vessa::Rez {

VESSA_DEFINE_TYPE(RezMapper, "Vessa.Rez.RezMapper", &Object::StaticType())

const std::shared_ptr<RezMapper>& RezMapper::Global() {
  // Created on first use and never destroyed, whatever the order of static
  // initialisation and destruction across files.
  static const std::shared_ptr<RezMapper>* global = new std::shared_ptr<RezMapper>(new RezMapper(true));
  return *global;
}

RezMapper::RezMapper(bool isGlobal) : isGlobal_(isGlobal) {}

NullableString RezMapper::GetName() const {
  if (isGlobal_) return std::string("Global RezMapper");
  return std::nullopt;
}

std::shared_ptr<RezMapper> RezMapper::Self() {
  auto self = std::static_pointer_cast<RezMapper>(weak_from_this().lock());
  if (!self) throw InvalidOperationException("RezMapper : a mapper must be held by a shared_ptr.");
  return self;
}

std::shared_ptr<IDisposable> RezMapper::Provide(const Type& type, std::shared_ptr<RootObject> value) {
  if (!value) throw ArgumentNullException("value");
  if (!type.IsAssignableFrom(value->GetType()))
    throw ArgumentException("Value is not a " + std::string(type.ShortName()), "value");
  return Register(objects_, type, std::move(value));
}

std::shared_ptr<RootObject> RezMapper::Get(const Type& type) {
  auto found = Resolve<RootObject>(Find(objects_.byType, type).get(), type, true, true, nullptr, &type);
  if (!found) {
    if (!ObjectUnsolved.Empty()) ObjectUnsolved.Raise(*this, {&type});
    return nullptr;
  }
  if (!ObjectResolved.Empty()) ObjectResolved.Raise(*this, {&type, &found->GetType()});
  return found;
}

void RezMapper::DoNotProvide(const Type& type) {
  doNotProvide_->Add(&type);
  for (Registry* registry : {&objects_, &handlers_, &producers_, &assemblers_, &mediators_})
    for (const auto& kv : registry->byType) kv.second->FilterChanged();
}

void RezMapper::AddResolver(Resolver resolver) {
  if (!resolver) throw ArgumentNullException("resolver");
  externalResolvers_.push_back(std::move(resolver));
}

std::vector<const Type*> RezMapper::DisabledTypes() const {
  std::vector<const Type*> out;
  for (const Type* t : *doNotProvide_) out.push_back(t);
  return out;
}

std::shared_ptr<RezMappingCollection> RezMapper::Find(const Table& table, const Type& requestType) const {
  const auto* found = table.Find(&requestType);
  return found ? *found : nullptr;
}

namespace Internal {
std::size_t NewRequestSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace Internal

RezMappingCollection* RezMapper::RememberSlot(Registry& registry, std::size_t slot, const Type& requestType) {
  // A type without registrations is looked up by descriptor every time:
  // remembering its absence would hide a collection made later.
  const auto found = Find(registry.byType, requestType);
  if (!found) return nullptr;
  if (registry.bySlot.size() <= slot) registry.bySlot.resize(slot + 1, nullptr);
  registry.bySlot[slot] = found.get();
  return found.get();
}

std::shared_ptr<RezMappingCollection> RezMapper::EnsureCollection(Registry& registry, const Type& requestType) {
  if (auto found = Find(registry.byType, requestType)) return found;
  // The filter shares the disabled set, so a collection handed to a tool
  // stays usable after the mapper.
  auto disabled = doNotProvide_;
  auto collection = std::make_shared<RezMappingCollection>(
      &requestType, [disabled](const RezMappingInfo& info) { return !disabled->Contains(info.ImplementType()); });
  registry.byType.Add(&requestType, collection);
  return collection;
}

std::shared_ptr<IDisposable> RezMapper::Register(Registry& registry, const Type& requestType,
                                                 std::shared_ptr<RootObject> obj) {
  if (IsDisabled(&obj->GetType())) return EmptyDisposable::Empty();
  auto collection = EnsureCollection(registry, requestType);
  const void* key = RezMappingCollection::KeyOf(obj.get());
  if (!collection->Contains(key)) {
    if (auto* user = dynamic_cast<IUseRezMapper*>(obj.get())) user->SetMapper(Self());
    collection->Add(std::make_shared<RezMappingInfo>(obj));
  }
  return HandleOf(collection, key);
}

std::shared_ptr<IDisposable> RezMapper::RegisterType(Registry& registry, const Type& requestType,
                                                     const Type* implementType, RezMappingInfo::Factory create) {
  if (IsDisabled(implementType)) return EmptyDisposable::Empty();
  auto collection = EnsureCollection(registry, requestType);
  const void* key = RezMappingCollection::KeyOf(implementType);
  if (!collection->Contains(key)) collection->Add(std::make_shared<RezMappingInfo>(implementType, create, false));
  return HandleOf(collection, key);
}

std::shared_ptr<IDisposable> RezMapper::HandleOf(const std::shared_ptr<RezMappingCollection>& collection, const void* key) {
  // The handle names the registration entry, not the key: once that entry is
  // gone (removed through another handle of the same registration), a new
  // registration under the same key, such as another object at the same
  // address, is not the handle's to remove.
  std::weak_ptr<RezMappingCollection> weak = collection;
  std::weak_ptr<RezMappingInfo> entry = collection->Find(key);
  return std::make_shared<DisposableAction>([weak, key, entry] {
    const auto c = weak.lock();
    const auto e = entry.lock();
    if (c && e) c->Remove(key, e.get());
  });
}

std::vector<std::shared_ptr<RezMappingCollection>> RezMapper::Collections(const Table& table) {
  std::vector<std::shared_ptr<RezMappingCollection>> out;
  for (const auto& kv : table) out.push_back(kv.second);
  return out;
}

void RezMapper::CountExternal(RezMappingCollection* collection, const Type& requestType,
                              std::shared_ptr<RezMappingInfo>* info) {
  if (collection && !info) {
    collection->IncreaseExternalResolved();
    return;
  }
  if (!info) return;  // a throw-away count nobody could read
  auto target = collection ? collection->shared_from_this() : std::make_shared<RezMappingCollection>(&requestType);
  RezMappingInfo& external = target->IncreaseExternalResolved();
  // The entry lives as long as its collection; for a throw-away collection,
  // as long as the caller holds the answer.
  *info = std::shared_ptr<RezMappingInfo>(target, &external);
}

}  // namespace Vessa::Rez
