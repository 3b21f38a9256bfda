/*
 * Implements construction, naming, destruction and access marking for the framework's base
 * objects. Construction reports to the current device, and destruction starts at the static
 * DestroyObject, which calls the protected virtual Destroy. Each override does its own part and
 * then calls its base, down to the Dispose call in Object.
 */
#include "framework/foundation/object.h"

#include <array>

#include "framework/foundation/device.h"
#include "framework/foundation/disposable.h"
#include "framework/foundation/environment.h"
#include "framework/foundation/logs.h"

namespace Vessa {
namespace {
constexpr std::array<EnumValueName, 6> kMultiThreadSecurityMethods{{
    {"LockedSecure", 0},
    {"ConcurrentSecure", 1},
    {"PerThreadSecure", 2},
    {"ReadonlySecure", 3},
    {"LimitedInOneThread", 4},
    {"Insecure", 5},
}};
}  // namespace

Object::Object() {
  // The object is still being built: the device may keep its identity but
  // must not call into it.
  Environment::CurrentDevice().ObjectCreate(this);
}

std::string Object::ToString() const {
  // Only a null name falls back to the type name; an empty one is returned as it is.
  if (auto name = GetName()) return *name;
  return std::string(GetType().FullName());
}

void Object::DestroyObject(Object* obj) {
  if (obj != nullptr) obj->Destroy();
}

void Object::Destroy() {
  // Object does not derive from IDisposable, so only a run-time cast can find it on the concrete
  // class.
  if (auto* disposable = dynamic_cast<IDisposable*>(this)) disposable->Dispose();
}

void SystemObject::Destroy() {
  // Stopping comes first, so Dispose runs on an object that has already been stopped.
  if (IsStarted()) Stop();
  Object::Destroy();
}

void ResourceObject::MarkAccess() const {
  if (!IsNullOrEmpty(key_)) Logs::AddResourceLog(key_, std::nullopt);
}

void ResourceObject::MarkAccess(const NullableString& message) const {
  if (!IsNullOrEmpty(key_)) Logs::AddResourceLog(key_, message);
}

}  // namespace Vessa

VESSA_DEFINE_ABSTRACT_TYPE(Vessa::Object, "Vessa.Object", nullptr)
VESSA_DEFINE_ABSTRACT_TYPE(Vessa::ResourceObject, "Vessa.ResourceObject", &Vessa::Object::StaticType())
VESSA_DEFINE_ABSTRACT_TYPE(Vessa::SystemObject, "Vessa.SystemObject", &Vessa::Object::StaticType())
VESSA_DEFINE_ABSTRACT_TYPE(Vessa::ObjectWithId, "Vessa.ObjectWithId", &Vessa::Object::StaticType())
VESSA_DEFINE_ENUM(Vessa::MultiThreadSecurityMethods, "Vessa.MultiThreadSecurityMethods",
                  Vessa::kMultiThreadSecurityMethods)
