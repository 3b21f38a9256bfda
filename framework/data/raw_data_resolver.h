#pragma once
// Raw data resolvers. A configuration row may carry a raw text ("RawData")
// instead of, or beside, typed components: the source text of a script, for
// instance. The table keeps those texts as RawStringData entries, and objects
// are built from them only when asked for, by the resolver registered for the
// type asked for. Nothing is cached here: every lookup builds again (a
// resolver may keep what is expensive to build).
//
// RawDataResolverRegistry is the store's registry of resolvers by exact type;
// the data store owns one and answers its RegisterRawDataResolver,
// ContainsRawDataResolver and CreateObjectFromRawData through it. Resolvers
// are registered at start-up, before lookups run on other threads: the
// registry takes no lock.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa {

// One raw text of a table: the key of the item that carried it and the text.
class RawStringData final : public RootObject {
public:
  VESSA_DECLARE_TYPE()

  RawStringData() = default;
  RawStringData(NullableString name, NullableString data) : Name_(std::move(name)), Data_(std::move(data)) {}

  const NullableString& Name() const { return Name_; }
  const NullableString& Data() const { return Data_; }

private:
  NullableString Name_;
  NullableString Data_;
};

using RawStringDataPtr = std::shared_ptr<const RawStringData>;

// Builds a T (or none) from the id-or-key that was looked up and a raw text.
template <class T>
using RawStringDataResolve = std::function<std::shared_ptr<T>(std::string_view idOrKey, const RawStringDataPtr& data)>;

template <class T = void>
class RawStringDataResolver;

// The untyped side of every resolver: RawStringDataResolver<>.
template <>
class RawStringDataResolver<void> : public RootObject {
public:
  VESSA_DECLARE_TYPE()

  // The type the resolver builds.
  virtual const Type& DataType() const = 0;
  virtual std::shared_ptr<RootObject> CreateObject(std::string_view idOrKey, const RawStringDataPtr& data) const = 0;

protected:
  RawStringDataResolver() = default;
};

template <class T>
class RawStringDataResolver final : public RawStringDataResolver<void> {
  static_assert(std::is_base_of_v<RootObject, T>, "resolvers build reference objects");

public:
  explicit RawStringDataResolver(RawStringDataResolve<T> creation) : _creation(std::move(creation)) {
    if (!_creation) throw ArgumentNullException("creation");
  }

  const Type& GetType() const override { return Vessa::Internal::FallbackType<RawStringDataResolver<T>>::Get(); }
  const Type& DataType() const override { return TypeOf<T>(); }
  std::shared_ptr<RootObject> CreateObject(std::string_view idOrKey, const RawStringDataPtr& data) const override {
    return _creation(idOrKey, data);
  }
  std::shared_ptr<T> Create(std::string_view idOrKey, const RawStringDataPtr& data) const {
    return _creation(idOrKey, data);
  }

private:
  RawStringDataResolve<T> _creation;
};

class RawDataResolverRegistry {
public:
  // A second registration for the same T is a DuplicateKeyException; the
  // first resolver stays.
  template <class T>
  void RegisterRawDataResolver(RawStringDataResolve<T> creation) {
    if (!creation) throw ArgumentNullException("creation");
    Add(TypeOf<T>(), std::make_shared<RawStringDataResolver<T>>(std::move(creation)));
  }

  // Whether a resolver is registered under exactly `type`.
  bool ContainsRawDataResolver(const Type& type) const { return resolvers_.contains(&type); }

  // The object that the resolver under exactly `type` builds from `data`;
  // none without a resolver. A null `data` is refused.
  std::shared_ptr<RootObject> CreateObjectFromRawData(std::string_view idOrKey, const RawStringDataPtr& data,
                                                      const Type& type) const;

  // The same through the typed resolver under exactly T; none when the one
  // registered there is not of that kind.
  template <class T>
  std::shared_ptr<T> CreateObjectFromRawData(std::string_view idOrKey, const RawStringDataPtr& data) const {
    if (!data) throw ArgumentNullException("data");
    const auto it = resolvers_.find(&TypeOf<T>());
    if (it == resolvers_.end()) return nullptr;
    const auto* typed = dynamic_cast<const RawStringDataResolver<T>*>(it->second.get());
    return typed ? typed->Create(idOrKey, data) : nullptr;
  }

  // The last step of a layer's lookup of (idOrKey, type): `rawDatas` are the
  // raw texts of the table named by idOrKey (null when there is no such
  // table). The first object built from them, in order, that is a `type`
  // (or derived from it) is the answer; none without a resolver for exactly
  // `type`. A resolver's error reaches the caller.
  std::shared_ptr<RootObject> ResolveFromRawData(std::string_view idOrKey, const std::vector<RawStringDataPtr>* rawDatas,
                                                 const Type& type) const;

  // The registered resolver itself, or null.
  std::shared_ptr<const RawStringDataResolver<>> Find(const Type& type) const;

private:
  void Add(const Type& type, std::shared_ptr<const RawStringDataResolver<>> resolver);

  std::map<const Type*, std::shared_ptr<const RawStringDataResolver<>>> resolvers_;
};

}  // namespace Vessa
