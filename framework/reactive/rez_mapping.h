#pragma once
// One registration of the mapper (RezMappingInfo), the registrations of one
// requested type in resolution order (RezMappingCollection), and the
// per-name counts of a producer (RezNameRecord).
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/foundation/dictionary.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa::Rez {

// The numeric order is the resolution priority, highest first.
enum class RezMappingMode : std::int32_t {
  External = 0,   // counts answers of outside resolvers; never resolves itself
  Preset = 1,     // a given object
  Singleton = 2,  // an implementation type, created once on first resolution
  Instance = 3,   // an implementation type, created anew on every resolution
};

class RezNameRecord {
public:
  // A null or empty name is an argument-null error naming "name".
  explicit RezNameRecord(const NullableString& name);
  const std::string& Name() const { return name_; }
  std::int32_t CounterSuccess() const { return counterSuccess_; }
  std::int32_t CounterFailed() const { return counterFailed_; }
  void Increase(bool success) { ++(success ? counterSuccess_ : counterFailed_); }

private:
  std::string name_;
  std::int32_t counterSuccess_ = 0;
  std::int32_t counterFailed_ = 0;
};

class RezMappingInfo {
public:
  using Factory = std::shared_ptr<RootObject> (*)();

  // Preset: a null object is an argument-null error naming "presetObj".
  explicit RezMappingInfo(std::shared_ptr<RootObject> presetObj);
  // Singleton or Instance: made with `create`, the implementation type's
  // default constructor; a null type is an argument-null error naming
  // "implementType".
  RezMappingInfo(const Type* implementType, Factory create, bool singleton);
  // External: counts outside answers for `requestType`.
  explicit RezMappingInfo(const Type& requestType);

  const Type* ImplementType() const { return implementType_; }
  RezMappingMode MappingMode() const { return mappingMode_; }
  const std::shared_ptr<RootObject>& PresetObject() const { return presetObject_; }
  const std::shared_ptr<RootObject>& SingletonObject() const { return singletonObject_; }
  std::int32_t Counter() const { return counter_; }
  std::int32_t NewCounter() const { return newCounter_; }
  // In the order the names were first recorded; empty while none was.
  std::vector<const RezNameRecord*> ResolvedNames() const;

  // Counts one resolution, then answers by mode: a new instance (which must
  // be a T: an invalid-cast error otherwise), the kept singleton, the preset
  // object when it is a T (else null), or null for External.
  template <class T>
  std::shared_ptr<T> Resolve() {
    ++counter_;
    switch (mappingMode_) {
      case RezMappingMode::Instance: {
        ++newCounter_;
        return Cast<T>(create_());
      }
      case RezMappingMode::Singleton: {
        if (auto kept = std::dynamic_pointer_cast<T>(singletonObject_)) return kept;
        ++newCounter_;
        singletonObject_ = create_();
        return Cast<T>(singletonObject_);
      }
      case RezMappingMode::Preset: return PresetAs<T>();
      case RezMappingMode::External: break;
    }
    return nullptr;
  }

  // Records one production for `name`; a null or empty name records nothing.
  void AddName(const NullableString& name, bool success);
  void IncreaseCounter() { ++counter_; }
  // "[External]" for an External entry, else the implementation type's full name.
  std::string ToString() const;

private:
  // The preset object never changes, so its cast to the type last asked for
  // is kept: a handler resolved for every record it is handed costs one
  // cross-cast, not one per record.
  template <class T>
  std::shared_ptr<T> PresetAs() {
    if (castFor_ != &typeid(T)) {
      castTo_ = static_cast<void*>(dynamic_cast<T*>(presetObject_.get()));
      castFor_ = &typeid(T);
    }
    if (!castTo_) return nullptr;
    return std::shared_ptr<T>(presetObject_, static_cast<T*>(castTo_));
  }
  template <class T>
  static std::shared_ptr<T> Cast(const std::shared_ptr<RootObject>& o) {
    auto t = std::dynamic_pointer_cast<T>(o);
    if (!t) throw InvalidCastException();
    return t;
  }

  const Type* implementType_ = nullptr;
  RezMappingMode mappingMode_;
  std::shared_ptr<RootObject> presetObject_;
  std::shared_ptr<RootObject> singletonObject_;
  Factory create_ = nullptr;
  std::int32_t counter_ = 0;
  std::int32_t newCounter_ = 0;
  std::unique_ptr<Collections::Dictionary<std::string, RezNameRecord>> names_;
  const std::type_info* castFor_ = nullptr;
  void* castTo_ = nullptr;
};

class RezMappingCollection {
public:
  using Filter = std::function<bool(const RezMappingInfo&)>;

  // A null type is an argument-null error naming "requestType".
  RezMappingCollection(const Type* requestType, Filter filter = nullptr);
  RezMappingCollection(const RezMappingCollection&) = delete;
  RezMappingCollection& operator=(const RezMappingCollection&) = delete;

  const Type* RequestType() const { return requestType_; }
  // The registration key of an object (its identity) or of an
  // implementation type.
  static const void* KeyOf(const RootObject* obj) { return dynamic_cast<const void*>(obj); }
  static const void* KeyOf(const Type* implementType) { return implementType; }
  bool Contains(const void* key) const { return objToInfo_.count(key) != 0; }
  // The entry kept under the key, or null.
  std::shared_ptr<RezMappingInfo> Find(const void* key) const;
  // The first entry that passes the filter, or null.
  std::shared_ptr<RezMappingInfo> First() const;
  // The entries that pass the filter in list order, then the External entry.
  std::vector<std::shared_ptr<RezMappingInfo>> Infos() const;

  // Ordered insertion: before the first entry of a lower mode, so equal
  // modes keep the order of registration.
  void Add(std::shared_ptr<RezMappingInfo> info);
  bool Remove(const void* key);
  // Removes the entry under the key only when it is `entry`.
  bool Remove(const void* key, const RezMappingInfo* entry);
  RezMappingInfo& IncreaseExternalResolved();

private:
  const Type* requestType_;
  std::list<std::shared_ptr<RezMappingInfo>> infos_;
  std::unordered_map<const void*, std::list<std::shared_ptr<RezMappingInfo>>::iterator> objToInfo_;  // lookup only
  std::shared_ptr<RezMappingInfo> externalResolve_;
  Filter filter_;
};

}  // namespace Vessa::Rez

VESSA_DECLARE_ENUM(Vessa::Rez::RezMappingMode)
