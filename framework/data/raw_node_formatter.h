#pragma once
// RawNodeFormatter: the data library's registrar. It enters the node tree
// NodeQuery.RawNode into the type registry as the framework's own registrar
// enters its types: under its short name "RawNode" as key and its full name
// as registered name and wire tag, with no type family. Its form is
// raw_node_io's (name, value, then "Attributes" and "ChildNodes" when the
// node has them).
//
// The type registry cannot register it at its first use (it lives below this
// library), so the data store registers it at its own first use; the
// start-up component constructs one beside the framework's registrar.
//
// Threads: Initialize runs on the main thread; afterwards the registration is
// only read.
#include "framework/foundation/type.h"
#include "framework/types/vessa_formatter.h"

namespace Vessa {
class ClassTypeInfo;
}

namespace Vessa::NodeQuery {

class RawNodeFormatter final : public RootObject, public IInitialize {
public:
  VESSA_DECLARE_TYPE()

  // Calls Initialize.
  RawNodeFormatter();

  // Registers RawNode; later calls return at once.
  static void Initialize();

  // The registration; null before Initialize.
  static inline ClassTypeInfo* RawNodeTypeInfo = nullptr;
};

}  // namespace Vessa::NodeQuery
