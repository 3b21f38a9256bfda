/*
 * Keeps one resolver per exact type and builds objects from raw texts through it. A table lookup
 * offers its texts one by one to the single-text creation until an object of the asked type comes
 * back. A missing resolver answers null, while a null text or a second registration throws.
 */
#include "framework/data/raw_data_resolver.h"

namespace Vessa {

VESSA_DEFINE_TYPE(RawStringData, "Vessa.RawStringData", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(RawStringDataResolver<void>, "Vessa.RawStringDataResolver", nullptr)

void RawDataResolverRegistry::Add(const Type& type, std::shared_ptr<const RawStringDataResolver<>> resolver) {
  // The key is the address of the Type, so lookups must pass the same Type object that was
  // registered.
  if (!resolvers_.try_emplace(&type, std::move(resolver)).second) throw DuplicateKeyException();
}

std::shared_ptr<const RawStringDataResolver<>> RawDataResolverRegistry::Find(const Type& type) const {
  const auto it = resolvers_.find(&type);
  return it == resolvers_.end() ? nullptr : it->second;
}

std::shared_ptr<RootObject> RawDataResolverRegistry::CreateObjectFromRawData(std::string_view idOrKey,
                                                                             const RawStringDataPtr& data,
                                                                             const Type& type) const {
  if (!data) throw ArgumentNullException("data");
  const auto it = resolvers_.find(&type);
  if (it == resolvers_.end()) return nullptr;
  return it->second->CreateObject(idOrKey, data);
}

std::shared_ptr<RootObject> RawDataResolverRegistry::ResolveFromRawData(std::string_view idOrKey,
                                                                        const std::vector<RawStringDataPtr>* rawDatas,
                                                                        const Type& type) const {
  if (!ContainsRawDataResolver(type) || rawDatas == nullptr) return nullptr;
  // A null entry reached before a match throws instead of being skipped.
  for (const auto& raw : *rawDatas) {
    auto obj = CreateObjectFromRawData(idOrKey, raw, type);
    if (obj && type.IsAssignableFrom(obj->GetType())) return obj;
  }
  return nullptr;
}

}  // namespace Vessa
