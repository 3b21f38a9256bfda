/*
 * Hands out one shared empty reader, built at first use, so that looking below a missing node
 * gives that same reader again.
 */
#include "framework/types/node_reader.h"

namespace Vessa::NodeQuery {

const std::shared_ptr<EmptyNodeReader>& EmptyNodeReader::Empty() {
  static const std::shared_ptr<EmptyNodeReader> empty = std::make_shared<EmptyNodeReader>();
  return empty;
}

std::shared_ptr<INodeReader> EmptyNodeReader::Node(std::int32_t) const { return Empty(); }
std::shared_ptr<INodeReader> EmptyNodeReader::Node(const NullableString&) const { return Empty(); }

}  // namespace Vessa::NodeQuery
