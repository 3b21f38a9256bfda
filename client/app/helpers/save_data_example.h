#pragma once
// A demonstration of the local save store, as a component: when it starts
// it makes sure the streaming-assets folder exists, stores two texts, a
// flag, a count, a position and a rotation in a store named by `fileName`,
// saves it there (fileName + ".uml"), loads it back and writes each value
// read to the engine log, one "SaveDataExample: <key> = <value>" line
// each. Nothing in the client creates it; scene descriptions may, by the
// type name "SaveDataExample" (setting "fileName").
//
// A save or a load that fails is an error line, never a failed start.
// Main thread only.
#include <string>
#include <string_view>

#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "platform/engine/component.h"

namespace Vavovi {

// The position and rotation the example stores: registered records, so
// the store can write and read them (the engine's vector types are no
// framework objects).
struct SavedVector3 final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  float x = 0, y = 0, z = 0;
  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("x", &SavedVector3::x), Vessa::Field("y", &SavedVector3::y),
                            Vessa::Field("z", &SavedVector3::z)};
  }
};

struct SavedQuaternion final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("x", &SavedQuaternion::x), Vessa::Field("y", &SavedQuaternion::y),
                            Vessa::Field("z", &SavedQuaternion::z), Vessa::Field("w", &SavedQuaternion::w)};
  }
};

class SaveDataExample final : public Engine::ComponentBase<SaveDataExample> {
public:
  std::string_view TypeName() const override { return "SaveDataExample"; }

  std::string fileName = "SavedData";

  // Registers the two records above with the type registry (once).
  static void RegisterTypes();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

}  // namespace Vavovi
