#pragma once
// The bases of the framework's long-lived objects (type families, data
// layers and collections, state machines, controllers, network clients).
// They are reference objects: hold them in std::shared_ptr and compare them
// by identity.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Vessa {

// How a framework class may be used across threads. Nothing reads it at run
// time: each class states its discipline in a comment ("Threads: ...").
// Explicit values: never renumber.
enum class MultiThreadSecurityMethods : std::int32_t {
  LockedSecure = 0,
  ConcurrentSecure = 1,
  PerThreadSecure = 2,
  ReadonlySecure = 3,
  LimitedInOneThread = 4,
  Insecure = 5,
};

// Base of every framework object. Its construction reports the object once to
// the current device (Device::ObjectCreate), so a device can track them.
//
// Threads: the base holds no state; the subclass states its own discipline.
class Object : public RootObject {
public:
  VESSA_DECLARE_TYPE()

  ~Object() override = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // GetName() when it is not null, otherwise the type's full name.
  virtual std::string ToString() const;

  // The Name property: reading calls GetName(), assigning calls SetName().
  NullableString Name() const { return GetName(); }
  void Name(const NullableString& value) { SetName(value); }

  // Releases `obj` through its virtual Destroy(); a null object is ignored.
  static void DestroyObject(Object* obj);
  static void DestroyObject(const std::shared_ptr<Object>& obj) { DestroyObject(obj.get()); }

protected:
  Object();

  // Ends the object's life as its owner sees it. The base disposes the object
  // when it implements IDisposable and does nothing otherwise; subclasses
  // release what they hold and call the base.
  virtual void Destroy();
  virtual NullableString GetName() const { return std::nullopt; }
  virtual void SetName(const NullableString& /*name*/) {}
};

// A framework object with a resource key (a type id, data key, controller or
// state name). Each use reported through MarkAccess reaches the resource log,
// which the development inspector shows.
class ResourceObject : public Object {
public:
  VESSA_DECLARE_TYPE()

  const NullableString& Key() const { return key_; }

  // Logs.AddResourceLog(Key, null) / (Key, message); nothing when Key is
  // null or empty.
  void MarkAccess() const;
  void MarkAccess(const NullableString& message) const;

protected:
  ResourceObject() = default;
  explicit ResourceObject(NullableString key) : key_(std::move(key)) {}
  void SetKey(NullableString key) { key_ = std::move(key); }

private:
  NullableString key_;
};

// A framework object with a start and stop life cycle, run by its owner.
// Destroying one that is still started stops it first.
class SystemObject : public Object {
public:
  VESSA_DECLARE_TYPE()

  virtual bool IsStarted() const = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;

protected:
  SystemObject() = default;
  void Destroy() override;
};

// A framework object known by a 64-bit id.
class ObjectWithId : public Object {
public:
  VESSA_DECLARE_TYPE()

  virtual std::int64_t Id() const = 0;

protected:
  ObjectWithId() = default;
};

}  // namespace Vessa

VESSA_DECLARE_ENUM(Vessa::MultiThreadSecurityMethods)
