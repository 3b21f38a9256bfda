#pragma once
// The registrars of the script catalogues. Each enters an empty type
// family and then its catalogue class itself into the type registry (a bare
// registration, keyed and named by the class's full name), so that
// ObjectType::GetTypeInfo, and through it a script's GetType, resolves the
// catalogue's name:
//
//   registrar                     family key                              family name
//   ControllerPlatformFormatter   bb93301e-fc10-43f3-96ff-9f72910fda65    Vessa.Extensions.ControllerPlatform
//   TesselPlatformFormatter       9bd1c3eb-8086-4585-a25d-337f3e41de3d    Vessa.Extensions.Tessel.TesselPlatform
//   VessaPlatformFormatter        1bd5b5e9-1493-4964-818c-f19cae008088    Vessa.VessaPlatform
//
// The start-up component constructs them before any module, in this order
// among the others: the game's GUI catalogue registrar,
// ControllerPlatformFormatter, JsControllerManager, VessaPlatformFormatter,
// TesselPlatformFormatter, then the model and protocol registrars.
//
// Threads: Initialize runs at start-up on the main thread.
#include <string_view>

#include "framework/foundation/type.h"
#include "framework/types/vessa_formatter.h"

namespace Vessa {
class ClassTypeInfo;
}

namespace Vessa::Extensions {

class ControllerPlatformFormatter final : public RootObject, public IInitialize {
public:
  VESSA_DECLARE_TYPE()
  static constexpr std::string_view FamilyKey = "bb93301e-fc10-43f3-96ff-9f72910fda65";
  static constexpr std::string_view FamilyName = "Vessa.Extensions.ControllerPlatform";

  // Calls Initialize.
  ControllerPlatformFormatter();
  // Registers the family and ControllerPlatform; later calls return at once.
  // The flag is set first: a registration that fails is not retried.
  static void Initialize();
  static bool IsInitialized() { return _init; }

private:
  static inline bool _init = false;
};

class VessaPlatformFormatter final : public RootObject, public IInitialize {
public:
  VESSA_DECLARE_TYPE()
  static constexpr std::string_view FamilyKey = "1bd5b5e9-1493-4964-818c-f19cae008088";
  static constexpr std::string_view FamilyName = "Vessa.VessaPlatform";

  VessaPlatformFormatter();
  // Registers the family and VessaPlatform, once.
  static void Initialize();
  static bool IsInitialized() { return _init; }

private:
  static inline bool _init = false;
};

// SystemPlatform stays out of the type registry (scripts never see it), so
// its registrar has nothing to enter: Initialize only marks it done, which
// keeps the start-up's list of registrars uniform.
class SystemPlatformFormatter final {
public:
  SystemPlatformFormatter() = delete;
  static void Initialize() { _init = true; }
  static bool IsInitialized() { return _init; }

private:
  static inline bool _init = false;
};

namespace Tessel {

class TesselPlatformFormatter final : public RootObject, public IInitialize {
public:
  VESSA_DECLARE_TYPE()
  static constexpr std::string_view FamilyKey = "9bd1c3eb-8086-4585-a25d-337f3e41de3d";
  static constexpr std::string_view FamilyName = "Vessa.Extensions.Tessel.TesselPlatform";

  TesselPlatformFormatter();
  // Registers the family and TesselPlatform, once. It fills none of the
  // slots below.
  static void Initialize();
  static bool IsInitialized() { return _init; }

  // The registrations the generated view-object records would read, write,
  // clone and compare their engine-typed fields through (a callback, a scene
  // object, a vector, the widget kinds and the framework's widgets). Nothing
  // registers operations for these types, so they stay null; settable, as
  // the registrar's properties are.
  static inline ClassTypeInfo* ActionTypeInfo = nullptr;
  static inline ClassTypeInfo* SceneObjectTypeInfo = nullptr;
  static inline ClassTypeInfo* VectorTypeInfo = nullptr;
  static inline ClassTypeInfo* TextTypeInfo = nullptr;
  static inline ClassTypeInfo* ColorTypeInfo = nullptr;
  static inline ClassTypeInfo* ToggleTypeInfo = nullptr;
  static inline ClassTypeInfo* ButtonTypeInfo = nullptr;
  static inline ClassTypeInfo* InputFieldTypeInfo = nullptr;
  static inline ClassTypeInfo* ImageTypeInfo = nullptr;
  static inline ClassTypeInfo* TooltipTriggerTypeInfo = nullptr;
  static inline ClassTypeInfo* IndexedImageTypeInfo = nullptr;
  static inline ClassTypeInfo* LocalizedImageTypeInfo = nullptr;
  static inline ClassTypeInfo* SliderTypeInfo = nullptr;
  static inline ClassTypeInfo* SpriteTypeInfo = nullptr;
  static inline ClassTypeInfo* DigiImageGroupTypeInfo = nullptr;
  static inline ClassTypeInfo* ProgressBarComponentTypeInfo = nullptr;

private:
  static inline bool _init = false;
};

}  // namespace Tessel
}  // namespace Vessa::Extensions
