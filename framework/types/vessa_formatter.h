#pragma once
// VessaFormatter: the framework's own registrar. It enters the eight framework
// types into the type registry, each under its short name as key and its
// full name as registered name and wire tag, with no type family:
//   ByteArray, TypeInfoDescriptor, FieldDescriptor, EmptyResult, ErrorResult,
//   Views.ButtonValue, Views.LabelValue, ObjectPrototype.
// The node tree NodeQuery.RawNode is registered the same way by the data
// library's RawNodeFormatter.
// Registration runs once per process: at the registry's first use, and again
// (doing nothing) when the start-up component constructs one.
#include "framework/foundation/type.h"

namespace Vessa {

class ClassTypeInfo;

// The marker every registrar class carries.
class IInitialize {
public:
  virtual ~IInitialize() = default;

protected:
  IInitialize() = default;
};

// Threads: Initialize runs at start-up on the main thread; afterwards the
// registrations are only read.
class VessaFormatter final : public RootObject, public IInitialize {
public:
  VESSA_DECLARE_TYPE()

  // Calls Initialize.
  VessaFormatter();

  // Registers the eight types; later calls return at once.
  static void Initialize();

  // The registrations; null before Initialize. Settable, like the other
  // registrar properties.
  static inline ClassTypeInfo* ByteArrayTypeInfo = nullptr;
  static inline ClassTypeInfo* TypeInfoDescriptorTypeInfo = nullptr;
  static inline ClassTypeInfo* FieldDescriptorTypeInfo = nullptr;
  static inline ClassTypeInfo* EmptyResultTypeInfo = nullptr;
  static inline ClassTypeInfo* ErrorResultTypeInfo = nullptr;
  static inline ClassTypeInfo* ButtonValueTypeInfo = nullptr;
  static inline ClassTypeInfo* LabelValueTypeInfo = nullptr;
  static inline ClassTypeInfo* ObjectPrototypeTypeInfo = nullptr;
};

}  // namespace Vessa
