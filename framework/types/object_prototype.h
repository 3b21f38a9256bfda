#pragma once
// ObjectPrototype: the abstract base of objects that make new objects. A
// field of this type holds any registered prototype, written type-tagged.
#include "framework/foundation/boxed.h"
#include "framework/foundation/type.h"

namespace Vessa {

class ObjectPrototype : public RootObject {
public:
  VESSA_DECLARE_TYPE()
  // Fields of this type are written type-tagged (record.h).
  static constexpr bool AbstractRecord = true;

  // A new object; null unless a derived class makes one.
  virtual Boxed CreateObject() const { return Boxed(); }

protected:
  ObjectPrototype() = default;
};

}  // namespace Vessa
