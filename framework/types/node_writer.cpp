#include "framework/types/node_writer.h"

#include <string>

#include "framework/foundation/format.h"
#include "framework/types/node_reader.h"

namespace Vessa::NodeQuery {

EmptyNodeWriter& EmptyNodeWriter::Empty() {
  static EmptyNodeWriter empty;
  return empty;
}

NullableString NodeValueText(const Boxed& value) {
  if (value.IsNull()) return std::nullopt;
  if (const auto* f = value.TryGet<float>()) return ToString(FormatArg(*f));
  if (const auto* d = value.TryGet<double>()) return ToString(FormatArg(*d));
  if (const auto* ref = value.TryGetObject()) {
    // Nodes show as their own text; other objects by their type's full name,
    // as the platform's default text of an object is.
    if (const auto* node = dynamic_cast<const INodeReader*>(ref->get())) return node->ToString();
  }
  return value.ToDebugString();
}

}  // namespace Vessa::NodeQuery
