#include "framework/data/xml_node_reader.h"

#include <fstream>
#include <istream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "framework/foundation/errors.h"

namespace Vessa::NodeQuery {

namespace {

using Collections::Enumerable;
using ReaderPtr = std::shared_ptr<INodeReader>;
using DocPtr = std::shared_ptr<const pugi::xml_document>;

bool NameIs(const pugi::xml_node& node, const NullableString& name) {
  return name && std::string_view(node.name()) == *name;
}

// Walks the child elements of `parent` (all, or those named `name`), each
// wrapped in a new reader.
Enumerable<ReaderPtr> ChildElements(pugi::xml_node parent, DocPtr owner, std::optional<NullableString> name) {
  return Enumerable<ReaderPtr>::Generate([parent, owner = std::move(owner), name = std::move(name)]() {
    return [&owner, &name, next = parent.first_child(), current = ReaderPtr()]() mutable -> const ReaderPtr* {
      for (; next; next = next.next_sibling()) {
        if (next.type() != pugi::node_element) continue;
        if (name && !NameIs(next, *name)) continue;
        current = std::make_shared<XmlNodeReader>(next, owner);
        next = next.next_sibling();
        return &current;
      }
      return nullptr;
    };
  });
}

std::string Describe(const pugi::xml_parse_result& result) {
  return std::string("The XML could not be read: ") + result.description() + " (at offset " +
         std::to_string(result.offset) + ").";
}

std::shared_ptr<INodeReader> Finish(std::shared_ptr<pugi::xml_document> doc, const pugi::xml_parse_result& result,
                                    bool safe) {
  if (!result) {
    if (safe) return EmptyNodeReader::Empty();
    if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error ||
        result.status == pugi::status_out_of_memory) {
      throw IOException(Describe(result));
    }
    throw FormatException(Describe(result));
  }
  if (!doc->document_element()) {
    if (safe) return EmptyNodeReader::Empty();
    throw ArgumentNullException("element");
  }
  return XmlNodeReader::FromDocument(std::move(doc));
}

// Whether a document read without its escapes decoded refers to U+0000 in
// any text or attribute value (the parts whose escapes are decoded). Walks
// the tree without recursing: the depth is the document's to choose.
bool RefersToNul(const pugi::xml_node& root) {
  pugi::xml_node c = root.first_child();
  while (c) {
    if (c.type() == pugi::node_pcdata && HasNulReference(c.value())) return true;
    if (c.type() == pugi::node_element) {
      for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute())
        if (HasNulReference(a.value())) return true;
      if (c.first_child()) {
        c = c.first_child();
        continue;
      }
    }
    // The next node in document order below `root`.
    while (c && !c.next_sibling()) {
      c = c.parent();
      if (c == root) return false;
    }
    if (c) c = c.next_sibling();
  }
  return false;
}

// Loads a document from `text`. The parser decodes a reference to U+0000
// into the end of its text and silently drops what follows; XML allows no
// such character, so such a document is refused as malformed. Only a text
// that holds something like such a reference is read a second time, with
// its escapes left undecoded, to see whether one stands where escapes are
// decoded (not in a comment or a CDATA section).
std::shared_ptr<INodeReader> LoadDocument(std::string_view text, pugi::xml_encoding encoding, bool safe) {
  auto doc = std::make_shared<pugi::xml_document>();
  const auto result = doc->load_buffer(text.data(), text.size(), XmlNodeReader::ParseOptions(), encoding);
  if (result && doc->document_element() && HasNulReference(text)) {
    pugi::xml_document raw;
    if (raw.load_buffer(text.data(), text.size(), XmlNodeReader::ParseOptions() & ~pugi::parse_escapes, encoding) &&
        RefersToNul(raw)) {
      if (safe) return EmptyNodeReader::Empty();
      throw FormatException("The XML could not be read: a character reference to U+0000 is not allowed.");
    }
  }
  return Finish(std::move(doc), result, safe);
}

std::shared_ptr<INodeReader> Failed(pugi::xml_parse_status status, bool safe) {
  pugi::xml_parse_result failed;
  failed.status = status;
  return Finish(std::make_shared<pugi::xml_document>(), failed, safe);
}

}  // namespace

bool HasNulReference(std::string_view text) {
  for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
    std::size_t i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    const std::size_t digits = i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i > digits && i < text.size() && text[i] == ';') return true;
  }
  return false;
}

XmlNodeReader::XmlNodeReader(pugi::xml_node element, std::shared_ptr<const pugi::xml_document> owner)
    : element_(element), owner_(std::move(owner)) {
  if (!element_ || element_.type() != pugi::node_element) throw ArgumentNullException("element");
}

unsigned int XmlNodeReader::ParseOptions() {
  // The library's defaults, plus comments and processing instructions, which
  // keep their places among the child nodes.
  return pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration;
}

std::shared_ptr<INodeReader> XmlNodeReader::FromDocument(std::shared_ptr<const pugi::xml_document> doc) {
  if (!doc) throw ArgumentNullException("doc");
  const pugi::xml_node root = doc->document_element();
  return std::make_shared<XmlNodeReader>(root, std::move(doc));
}

std::shared_ptr<INodeReader> XmlNodeReader::FromFile(const std::string& fileName, bool safe) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return Failed(pugi::status_file_not_found, safe);
  return FromStream(in, safe);
}

std::shared_ptr<INodeReader> XmlNodeReader::FromStream(std::istream& stream, bool safe) {
  // Read whole first: the text is looked at before it is parsed.
  // Through read(), not a stream iterator: a read error (a folder opened
  // as a file) then sets the stream's state instead of throwing past it.
  std::string text;
  char buffer[64 * 1024];
  while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0)
    text.append(buffer, static_cast<std::size_t>(stream.gcount()));
  if (stream.bad() || (stream.fail() && !stream.eof())) return Failed(pugi::status_io_error, safe);
  return LoadDocument(text, pugi::encoding_auto, safe);
}

std::shared_ptr<INodeReader> XmlNodeReader::FromXml(const NullableString& xml, bool safe) {
  if (IsNullOrEmpty(xml)) {
    if (safe) return EmptyNodeReader::Empty();
    throw ArgumentNullException("xml");
  }
  return LoadDocument(*xml, pugi::encoding_utf8, safe);
}

std::string XmlNodeReader::ToString() const {
  std::ostringstream out;
  element_.print(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

NullableString XmlNodeReader::NodeName() const { return std::string(element_.name()); }

std::int32_t XmlNodeReader::ChildCount() const {
  std::int32_t n = 0;
  for (pugi::xml_node c = element_.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element) ++n;
  }
  return n;
}

NullableString XmlNodeReader::NodeValue() const {
  const pugi::xml_node first = element_.first_child();
  if (first.type() == pugi::node_pcdata) return std::string(first.value());
  return std::nullopt;
}

std::shared_ptr<INodeReader> XmlNodeReader::Node(std::int32_t index) const {
  if (index < 0) return EmptyNodeReader::Empty();
  pugi::xml_node c = element_.first_child();
  for (std::int32_t i = 0; c && i < index; ++i) c = c.next_sibling();
  if (c.type() != pugi::node_element) return EmptyNodeReader::Empty();
  return std::make_shared<XmlNodeReader>(c, owner_);
}

std::shared_ptr<INodeReader> XmlNodeReader::Node(const NullableString& name) const {
  for (pugi::xml_node c = element_.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && NameIs(c, name)) return std::make_shared<XmlNodeReader>(c, owner_);
  }
  return EmptyNodeReader::Empty();
}

Enumerable<ReaderPtr> XmlNodeReader::Nodes(const NullableString& name) const {
  return ChildElements(element_, owner_, name);
}

Enumerable<ReaderPtr> XmlNodeReader::Nodes() const { return ChildElements(element_, owner_, std::nullopt); }

Enumerable<NullableString> XmlNodeReader::NodeNames() const {
  return Enumerable<NullableString>::Generate([element = element_, owner = owner_]() {
    return [next = element.first_child(), current = NullableString()]() mutable -> const NullableString* {
      for (; next; next = next.next_sibling()) {
        if (next.type() != pugi::node_element) continue;
        current = std::string(next.name());
        next = next.next_sibling();
        return &current;
      }
      return nullptr;
    };
  });
}

Enumerable<NodeAttribute> XmlNodeReader::Attributes() const {
  return Enumerable<NodeAttribute>::Generate([element = element_, owner = owner_]() {
    return [next = element.first_attribute(), current = NodeAttribute()]() mutable -> const NodeAttribute* {
      if (!next) return nullptr;
      current = NodeAttribute{std::string(next.name()), std::string(next.value())};
      next = next.next_attribute();
      return &current;
    };
  });
}

NullableString XmlNodeReader::GetAttribute(const NullableString& name) const {
  if (!name) return std::nullopt;
  for (pugi::xml_attribute a = element_.first_attribute(); a; a = a.next_attribute()) {
    if (std::string_view(a.name()) == *name) {
      return std::string(a.value());
    }
  }
  return std::nullopt;
}

}  // namespace Vessa::NodeQuery
