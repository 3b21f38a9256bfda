/*
 * Builds an XML document in memory as a pugixml tree, with one current element that the writing
 * calls act on. Beginning an element moves the current one down, ending or reverting moves it up,
 * and ending the root leaves none, after which calls that need one throw. Names are checked before
 * the tree is touched, so a refused name changes nothing. Saving works only while the root is
 * current, whereas ToString can be called at any time.
 */
#include "framework/data/xml_node_writer.h"

#include <exception>
#include <ostream>
#include <sstream>
#include <utility>

#include "framework/foundation/errors.h"
#include "framework/foundation/text.h"

namespace Vessa::NodeQuery {

namespace {

// Raw output adds no indentation or line breaks, which would become part of the content. The
// second flag stops pugixml from adding a declaration of its own; one that the constructor put in
// the tree is still written.
constexpr unsigned int kSaveFormat = pugi::format_raw | pugi::format_no_declaration;

// The colon counts as a start character, so a prefixed name such as p:q passes as a whole. The
// gaps between ranges matter: 0xD7 and 0xF7, the multiplication and division signs, are left out.
bool IsNameStart(char32_t c) {
  return c == ':' || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// Digits, '-' and '.' are allowed only after the first character: a1 passes, 1a does not.
bool IsNameChar(char32_t c) {
  return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The document would not read back with a name that is not an XML name, and
// the library writes whatever it is given: refuse it here.
const std::string& CheckedName(const NullableString& name) {
  if (IsNullOrEmpty(name)) throw ArgumentException();
  if (!IsXmlName(*name)) throw ArgumentException("The name '" + *name + "' is not a valid XML name.");
  // The reference points into the caller's argument and must not outlive it.
  return *name;
}

// A text node is added even for null or empty text, so the element is then written as a tag pair
// and IsEmptyElement is false for it.
void SetInnerText(pugi::xml_node element, const NullableString& text) {
  while (element.first_child()) element.remove_child(element.first_child());
  element.append_child(pugi::node_pcdata).set_value(text ? text->c_str() : "");
}

}  // namespace

// Steps through code points, not bytes, and refuses text that is not valid UTF-8.
bool IsXmlName(std::string_view name) {
  if (name.empty()) return false;
  std::size_t i = 0;
  bool first = true;
  while (i < name.size()) {
    const Utf8Step step = DecodeUtf8(name, i);
    if (!step.Valid) return false;
    if (first ? !IsNameStart(step.CodePoint) : !IsNameChar(step.CodePoint)) return false;
    first = false;
    i += step.Length;
  }
  return true;
}

XmlNodeWriter::XmlNodeWriter(const NullableString& rootName, bool decalaration)
    : doc_(std::make_shared<pugi::xml_document>()) {
  const std::string& name = CheckedName(rootName);
  // Appended before the root, because XML allows a declaration only at the very start.
  if (decalaration) {
    pugi::xml_node decl = doc_->append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("utf-8");
  }
  currentElement_ = doc_->append_child(name.c_str());
}

// An empty handle means that the root has been ended. Methods that need an element fetch it here,
// so they throw instead of writing to nothing.
pugi::xml_node XmlNodeWriter::Current() const {
  if (!currentElement_) throw InvalidOperationException("The root element has been ended.");
  return currentElement_;
}

void XmlNodeWriter::BeginElement(const NullableString& name) {
  const std::string& checked = CheckedName(name);
  currentElement_ = Current().append_child(checked.c_str());
}

// The current element does not move, so no EndElement call belongs to this form.
void XmlNodeWriter::AddElement(const NullableString& name, const NullableString& innerText) {
  const std::string& checked = CheckedName(name);
  SetInnerText(Current().append_child(checked.c_str()), innerText);
}

void XmlNodeWriter::AddElement(const NullableString& name, const Action& action) {
  BeginElement(name);
  try {
    // Checked after the element is begun, so a null action still leaves an empty, closed element
    // behind.
    if (!action) throw ArgumentNullException("action");
    action(*this);
  } catch (...) {
    // The element is closed whatever happened; a failure to close it (the
    // action left another element current) is what the caller sees.
    const std::exception_ptr failure = std::current_exception();
    EndElement(name);
    std::rethrow_exception(failure);
  }
  // Kept outside the try block: a failure here must not reach the handler, which would try to end
  // the element a second time.
  EndElement(name);
}

void XmlNodeWriter::SetValue(const NullableString& innerText) { SetInnerText(Current(), innerText); }

void XmlNodeWriter::EndElement(const NullableString& name) {
  const pugi::xml_node current = Current();
  // A null name matches nothing. The exception comes before any change, so the same element stays
  // current.
  if (!name || std::string_view(current.name()) != *name) {
    throw InvalidOperationException("The element being written is '" + std::string(current.name()) +
                                    "', not the one to end.");
  }
  EndElement();
}

void XmlNodeWriter::EndElement() {
  const pugi::xml_node parent = Current().parent();
  // The root's parent is the document node, not an element, so ending the root empties the handle.
  currentElement_ = parent.type() == pugi::node_element ? parent : pugi::xml_node();
}

void XmlNodeWriter::RevertElement() {
  const pugi::xml_node current = Current();
  if (current == doc_->document_element()) return;
  const pugi::xml_node parent = current.parent();
  if (parent.type() == pugi::node_element) {
    // Move up first: removal destroys the element with all it holds, and the old handle must not
    // be used afterwards.
    currentElement_ = parent;
    currentElement_.remove_child(current);
  } else {
    currentElement_ = pugi::xml_node();
  }
}

void XmlNodeWriter::SetAttribute(const NullableString& name, const Boxed& valueToString) {
  const std::string& checked = CheckedName(name);
  pugi::xml_node current = Current();
  const NullableString text = NodeValueText(valueToString);
  pugi::xml_attribute attribute = current.attribute(checked.c_str());
  // Appending only when the name is not found keeps names unique, and a rewritten attribute keeps
  // its place.
  if (!attribute) attribute = current.append_attribute(checked.c_str());
  attribute.set_value(text ? text->c_str() : "");
}

// Counts every kind of child node, text included: an element holding only text has one.
std::int32_t XmlNodeWriter::ChildNodeCount() const {
  std::int32_t n = 0;
  for (pugi::xml_node c = Current().first_child(); c; c = c.next_sibling()) ++n;
  return n;
}

std::int32_t XmlNodeWriter::AttributeCount() const {
  std::int32_t n = 0;
  for (pugi::xml_attribute a = Current().first_attribute(); a; a = a.next_attribute()) ++n;
  return n;
}

std::string XmlNodeWriter::InnerText() const {
  std::string text;
  const pugi::xml_node current = Current();
  // Gathers text in document order: for <r>a<x>b</x>c</r> it goes from b up to x and on to c,
  // giving "abc".
  for (pugi::xml_node n = current.first_child(); n;) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
    // Depth-first, without recursion.
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != current && !n.next_sibling()) n = n.parent();
    // Having climbed back to the starting element, the walk is done; going on would take in its
    // siblings.
    if (!n || n == current) break;
    n = n.next_sibling();
  }
  return text;
}

bool XmlNodeWriter::IsEmptyElement() const {
  const pugi::xml_node current = Current();
  return !current.first_child() && !current.first_attribute() && InnerText().empty();
}

// Refuses both an element still open below the root and a root already ended, with the same
// message.
void XmlNodeWriter::CheckCanSave() const {
  if (!currentElement_ || currentElement_ != doc_->document_element()) {
    throw InvalidOperationException("Document not end");
  }
}

void XmlNodeWriter::SaveToFile(const std::string& path) const {
  CheckCanSave();
  if (!doc_->save_file(path.c_str(), "", kSaveFormat, pugi::encoding_utf8)) {
    throw IOException();
  }
}

void XmlNodeWriter::SaveToStream(std::ostream& stream) const {
  CheckCanSave();
  doc_->save(stream, "", kSaveFormat, pugi::encoding_utf8);
  // The stream form of save returns nothing, so failure shows only in the stream's state. A stream
  // that had already failed throws as well.
  if (!stream) throw IOException();
}

// Makes no state check, so a half-built document can be shown; elements not yet ended appear
// closed.
std::string XmlNodeWriter::ToString() const {
  std::ostringstream out;
  doc_->save(out, "", kSaveFormat, pugi::encoding_utf8);
  return out.str();
}

}  // namespace Vessa::NodeQuery
