#include "framework/reactive/rez_mapper.h"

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
  std::shared_ptr<RezMappingInfo> info;
  auto found = Resolve<RootObject>(objects_, type, true, true, info, &type);
  if (!found) {
    if (!ObjectUnsolved.Empty()) ObjectUnsolved.Raise(*this, {&type});
    return nullptr;
  }
  if (!ObjectResolved.Empty()) ObjectResolved.Raise(*this, {&type, &found->GetType()});
  return found;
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

std::shared_ptr<RezMappingCollection> RezMapper::EnsureCollection(Table& table, const Type& requestType) {
  if (auto found = Find(table, requestType)) return found;
  // The filter shares the disabled set, so a collection handed to a tool
  // stays usable after the mapper.
  auto disabled = doNotProvide_;
  auto collection = std::make_shared<RezMappingCollection>(
      &requestType, [disabled](const RezMappingInfo& info) { return !disabled->Contains(info.ImplementType()); });
  table.Add(&requestType, collection);
  return collection;
}

std::shared_ptr<IDisposable> RezMapper::Register(Table& table, const Type& requestType, std::shared_ptr<RootObject> obj) {
  if (IsDisabled(&obj->GetType())) return EmptyDisposable::Empty();
  auto collection = EnsureCollection(table, requestType);
  const void* key = RezMappingCollection::KeyOf(obj.get());
  if (!collection->Contains(key)) {
    if (auto* user = dynamic_cast<IUseRezMapper*>(obj.get())) user->SetMapper(Self());
    collection->Add(std::make_shared<RezMappingInfo>(obj));
  }
  return HandleOf(collection, key);
}

std::shared_ptr<IDisposable> RezMapper::RegisterType(Table& table, const Type& requestType, const Type* implementType,
                                                     RezMappingInfo::Factory create) {
  if (IsDisabled(implementType)) return EmptyDisposable::Empty();
  auto collection = EnsureCollection(table, requestType);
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

std::shared_ptr<RezMappingInfo> RezMapper::CountExternal(const std::shared_ptr<RezMappingCollection>& collection,
                                                         const Type& requestType) {
  auto target = collection ? collection : std::make_shared<RezMappingCollection>(&requestType);
  RezMappingInfo& external = target->IncreaseExternalResolved();
  // The entry lives as long as its collection; for a throw-away collection,
  // as long as the caller holds the answer.
  return std::shared_ptr<RezMappingInfo>(target, &external);
}

}  // namespace Vessa::Rez
