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

  // A preset's object as a T, or null (also for the other modes), without
  // counting a resolution or a reference. The preset object never changes,
  // so its cast to the type last asked for is kept: a handler resolved for
  // every record it is handed costs one cross-cast, not one per record.
  template <class T>
  T* PresetCast() {
    if (mappingMode_ != RezMappingMode::Preset) return nullptr;
    if (castFor_ != &typeid(T)) {
      castTo_ = static_cast<void*>(dynamic_cast<T*>(presetObject_.get()));
      castFor_ = &typeid(T);
    }
    return static_cast<T*>(castTo_);
  }

private:
  template <class T>
  std::shared_ptr<T> PresetAs() {
    T* cast = PresetCast<T>();
    return cast ? std::shared_ptr<T>(presetObject_, cast) : nullptr;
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

namespace Internal {
// Hand-overs under way on this thread. While one is, a registration that
// ends (removed, or its collection destroyed with its mapper) keeps its
// entry, and so its object, until the outermost hand-over returns: the
// mapper calls a handler through a plain pointer, and the handler may end
// its own registration, or drop the mapper, while it handles.
inline constinit thread_local int handOverDepth = 0;
inline constinit thread_local bool entriesRetired = false;
void Retire(std::shared_ptr<RezMappingInfo> entry);
void ReleaseRetired();

class HandOverScope {
public:
  HandOverScope() { ++handOverDepth; }
  ~HandOverScope() {
    if (--handOverDepth == 0 && entriesRetired) ReleaseRetired();
  }
  HandOverScope(const HandOverScope&) = delete;
  HandOverScope& operator=(const HandOverScope&) = delete;
};
}  // namespace Internal

class RezMappingCollection : public std::enable_shared_from_this<RezMappingCollection> {
public:
  using Filter = std::function<bool(const RezMappingInfo&)>;

  // A null type is an argument-null error naming "requestType".
  RezMappingCollection(const Type* requestType, Filter filter = nullptr);
  RezMappingCollection(const RezMappingCollection&) = delete;
  RezMappingCollection& operator=(const RezMappingCollection&) = delete;
  ~RezMappingCollection();

  const Type* RequestType() const { return requestType_; }
  // The registration key of an object (its identity) or of an
  // implementation type.
  static const void* KeyOf(const RootObject* obj) { return dynamic_cast<const void*>(obj); }
  static const void* KeyOf(const Type* implementType) { return implementType; }
  bool Contains(const void* key) const { return objToInfo_.count(key) != 0; }
  // The entry kept under the key, or null.
  std::shared_ptr<RezMappingInfo> Find(const void* key) const;
  // The first entry that passes the filter, or null. The answer is kept
  // until the entries change or FilterChanged() is called, so a record handed
  // to the same handler a thousand times walks the list once.
  std::shared_ptr<RezMappingInfo> First() const {
    if (!firstKnown_) FindFirst();
    return first_;
  }
  // The same entry without a counted reference, for callers that use it
  // before any outside code can run.
  RezMappingInfo* FirstEntry() const {
    if (!firstKnown_) FindFirst();
    return first_.get();
  }
  // The first entry's preset object as a T, or null when the first entry is
  // none, not a preset or not a T. Kept with the first entry, so handing
  // records to one handler costs no walk and no cast.
  template <class T>
  T* FirstPresetAs() {
    if (firstCastFor_ != &typeid(T)) {
      RezMappingInfo* first = FirstEntry();
      firstCast_ = first ? first->template PresetCast<T>() : nullptr;
      firstCastFor_ = &typeid(T);
    }
    return static_cast<T*>(firstCast_);
  }
  // Counts one resolution on the first entry (after FirstPresetAs answered).
  void CountFirst() {
    if (first_) first_->IncreaseCounter();
  }
  // The filter's answers are taken as fixed; its owner calls this when they
  // may have changed.
  void FilterChanged() {
    firstKnown_ = false;
    first_.reset();
    firstCastFor_ = nullptr;
    firstCast_ = nullptr;
  }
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
  void FindFirst() const;

  const Type* requestType_;
  std::list<std::shared_ptr<RezMappingInfo>> infos_;
  std::unordered_map<const void*, std::list<std::shared_ptr<RezMappingInfo>>::iterator> objToInfo_;  // lookup only
  std::shared_ptr<RezMappingInfo> externalResolve_;
  Filter filter_;
  mutable std::shared_ptr<RezMappingInfo> first_;
  mutable bool firstKnown_ = false;
  const std::type_info* firstCastFor_ = nullptr;
  void* firstCast_ = nullptr;
};

}  // namespace Vessa::Rez

VESSA_DECLARE_ENUM(Vessa::Rez::RezMappingMode)
