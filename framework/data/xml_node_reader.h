#pragma once
// XmlNodeReader: the node-reader view of an XML element. An element is a
// node, its qualified name the node name, its attributes (namespace
// declarations included) the node's attributes, its child elements the child
// nodes, and a leading text node its value. Nothing is copied: every answer is
// read from the element when asked.
//
// Comments and processing instructions are kept when a document is loaded
// here, so they hold their positions among an element's child nodes
// (Node(index) counts every kind of child node); white space between elements
// is not kept. Entities are never expanded from a DTD and nothing outside the
// text is ever fetched.
#include <iosfwd>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "framework/types/node_reader.h"

namespace Vessa::NodeQuery {

class XmlNodeReader final : public INodeReader {
public:
  // Wraps `element`; `owner` keeps its document alive for as long as this
  // reader and the readers and sequences made from it live. An empty handle,
  // or a node that is not an element, is refused.
  XmlNodeReader(pugi::xml_node element, std::shared_ptr<const pugi::xml_document> owner);

  // A reader on the document's root element.
  static std::shared_ptr<INodeReader> FromDocument(std::shared_ptr<const pugi::xml_document> doc);
  // Load and read the root element. With `safe`, any failure (missing file,
  // I/O error, malformed XML, no root element) gives the empty reader;
  // otherwise it is thrown: FormatException for text that is not XML,
  // IOException for a file or stream that cannot be read.
  static std::shared_ptr<INodeReader> FromFile(const std::string& fileName, bool safe);
  static std::shared_ptr<INodeReader> FromStream(std::istream& stream, bool safe);
  // A null or empty text gives the empty reader with `safe`, else an
  // ArgumentNullException naming "xml".
  static std::shared_ptr<INodeReader> FromXml(const NullableString& xml, bool safe);

  pugi::xml_node Element() const { return element_; }

  // The element's outer XML text.
  std::string ToString() const override;
  bool Exist() const override { return true; }
  NullableString NodeName() const override;
  std::int32_t ChildCount() const override;
  NullableString NodeValue() const override;
  std::shared_ptr<INodeReader> Node(std::int32_t index) const override;
  std::shared_ptr<INodeReader> Node(const NullableString& name) const override;
  Collections::Enumerable<std::shared_ptr<INodeReader>> Nodes(const NullableString& name) const override;
  Collections::Enumerable<std::shared_ptr<INodeReader>> Nodes() const override;
  Collections::Enumerable<NullableString> NodeNames() const override;
  Collections::Enumerable<NodeAttribute> Attributes() const override;
  NullableString GetAttribute(const NullableString& name) const override;
  using INodeReader::Node;
  using INodeReader::Nodes;

  // The parse options the readers load with.
  static unsigned int ParseOptions();

private:
  pugi::xml_node element_;
  std::shared_ptr<const pugi::xml_document> owner_;
};

// Whether the raw `text` (escapes not decoded), holds a character
// reference to U+0000 ("&#0;", "&#x00;" and the like), which XML allows
// nowhere and the parser would decode into the end of its text.
bool HasNulReference(std::string_view text);

}  // namespace Vessa::NodeQuery
