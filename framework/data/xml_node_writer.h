#pragma once
// XmlNodeWriter: writes a node tree as an XML document. Elements are begun
// and ended explicitly (BeginElement/EndElement) or around an action
// (AddElement). The text written is UTF-8, without indentation.
#include <iosfwd>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "framework/types/node_writer.h"

namespace Vessa::NodeQuery {

class XmlNodeWriter final : public INodeWriter {
public:
  // A new document whose root element `rootName` is the current element;
  // with `decalaration` it starts with <?xml version="1.0" encoding="utf-8"?>.
  XmlNodeWriter(const NullableString& rootName, bool decalaration);

  void BeginElement(const NullableString& name);
  // Appends an element holding `innerText`; the current element stays.
  void AddElement(const NullableString& name, const NullableString& innerText);
  void AddElement(const NullableString& name, const Action& action) override;
  void AddElement(const char* name, const char* innerText) {
    AddElement(name ? NullableString(name) : std::nullopt, innerText ? NullableString(innerText) : std::nullopt);
  }
  // Replaces the current element's child nodes by one text node.
  void SetValue(const NullableString& innerText) override;
  // Closes the current element, which must be named `name`.
  void EndElement(const NullableString& name);
  void EndElement();
  // Closes the current element and removes it with all it holds; the root
  // stays.
  void RevertElement();
  // Null is written as the empty text (the attribute stays).
  void SetAttribute(const NullableString& name, const Boxed& valueToString) override;

  std::int32_t ChildNodeCount() const;
  std::int32_t AttributeCount() const;
  std::string InnerText() const;
  bool IsEmptyElement() const;

  // Allowed only while the root is the current element; otherwise
  // InvalidOperationException "Document not end".
  void SaveToFile(const std::string& path) const;
  void SaveToStream(std::ostream& stream) const;

  const std::shared_ptr<pugi::xml_document>& GetDocument() const { return doc_; }
  std::string ToString() const;

private:
  pugi::xml_node Current() const;
  void CheckCanSave() const;

  std::shared_ptr<pugi::xml_document> doc_;
  pugi::xml_node currentElement_;
};

// Whether `name` is an XML name (colons allowed, as in qualified names).
bool IsXmlName(std::string_view name);

}  // namespace Vessa::NodeQuery
