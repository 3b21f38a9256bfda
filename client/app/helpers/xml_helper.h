#pragma once
// Registered objects as XML files. The text side (readXmlFromText) is the
// texts layer's Client::XmlHelper; this one adds ReadXml<T> and writeXml<T>,
// which need the type registry.
//
// The form: a root element named by the object's short type name, carrying
// the registered type name in "xsi:type" and the usual declarations of the
// XML-schema and XML-schema-instance namespaces; each field of the record a
// child element in declaration order; a list an element holding one "item"
// element per entry; a nested record its fields again as children; an absent
// value (a null text, a missing record) an element with xsi:nil="true"; a
// type-tagged value the type's registered name in "xsi:type"; bytes in
// Base64; a date-time as "ticks" or "ticks;kind" for a kind other than
// Unspecified. Numbers are in their shortest round-trip form.
//
// Main thread only.
#include <memory>
#include <string>
#include <type_traits>

#include "client/texts/file_helper.h"
#include "framework/foundation/boxed.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/type.h"

namespace Vavovi {

class XmlHelper : public Client::XmlHelper {
public:
  XmlHelper() = delete;

  // The T the file holds. None, after the engine log line " File Not
  // Exists: " + fullFileName, when there is no file; none when the document
  // holds no object (no root element, or a root marked xsi:nil). Raises an
  // invalid-cast error when the object is not a T (an object of a derived
  // type is one), a format error for text that is not XML or a value whose
  // text does not read as its field, and an invalid-operation error for a
  // type name the registry does not know.
  template <class T>
  static std::shared_ptr<T> ReadXml(const std::string& fullFileName) {
    static_assert(std::is_base_of_v<Vessa::RootObject, T>, "ReadXml reads registered objects");
    const Vessa::Boxed read = ReadObject(fullFileName);
    if (read.IsNull()) return nullptr;
    const auto* ref = read.TryGetObject();
    auto object = ref ? std::dynamic_pointer_cast<T>(*ref) : nullptr;
    if (!object) throw Vessa::InvalidCastException();
    return object;
  }

  // Creates the folder part of fullFileName (the text before its last "/")
  // when missing, then writes obj (none writes a root marked xsi:nil) and
  // replaces the file atomically. A type the registry does not know, or a
  // text holding a character XML cannot carry, is an invalid-operation
  // error before anything is written; file-system failures raise
  // IOException with the old file left whole.
  template <class T>
  static void writeXml(const std::shared_ptr<T>& obj, const std::string& fullFileName) {
    static_assert(std::is_base_of_v<Vessa::RootObject, T>, "writeXml writes registered objects");
    WriteObject(Vessa::Boxed(obj), Vessa::TypeOf<T>(), fullFileName);
  }

  // The XML text writeXml writes, and the object read back from one.
  static std::string ToXmlText(const Vessa::Boxed& obj, const Vessa::Type& declared);
  static Vessa::Boxed FromXmlText(std::string_view xml);

private:
  static Vessa::Boxed ReadObject(const std::string& fullFileName);
  static void WriteObject(const Vessa::Boxed& obj, const Vessa::Type& declared, const std::string& fullFileName);
};

}  // namespace Vavovi
