// The JSON side of the info elements; simdjson stays inside this file.
#include <simdjson.h>

#include <exception>
#include <string>

#include "framework/foundation/errors.h"
#include "framework/foundation/format.h"
#include "framework/types/json_data.h"
#include "framework/data/node_reading_extensions.h"
#include "framework/types/data_exception.h"
#include "framework/types/object_type.h"

namespace Vessa::NodeQuery {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

constexpr std::string_view kValueIcon = "*CoreIcon|Value";
constexpr std::string_view kStructureIcon = "*CoreIcon|Structure";
constexpr std::string_view kArrayIcon = "*CoreIcon|Array";

// Containers reached through DescribeValue pass here twice, which is harmless because "node" maps
// to itself. A member whose JSON key is the empty text also ends up as "node".
NullableString NodeName(const NullableString& name) {
  return IsNullOrEmpty(name) ? NullableString("node") : name;
}

// The default text of a JSON value: texts as they are, booleans
// "True"/"False", numbers in the invariant culture, containers as JSON.
std::string ValueText(const element& value) {
  // Each value_unsafe skips simdjson's error check and is valid only because type() has just named
  // that kind. Keep every case paired with its own getter.
  switch (value.type()) {
    case element_type::STRING: return std::string(value.get_string().value_unsafe());
    case element_type::BOOL: return value.get_bool().value_unsafe() ? "True" : "False";
    case element_type::INT64: return std::to_string(value.get_int64().value_unsafe());
    // simdjson reports an integer as UINT64 only when it is too large for int64, such as
    // 9223372036854775808; smaller ones arrive as INT64.
    case element_type::UINT64: return std::to_string(value.get_uint64().value_unsafe());
    case element_type::DOUBLE: return ToString(FormatArg(value.get_double().value_unsafe()));
    case element_type::NULL_VALUE: return std::string();
    // Containers get here only as a preview, when "@text" or "@type" itself holds an object or
    // array; DescribeValue sends other containers to their own functions.
    default: return simdjson::minify(value);
  }
}

// The info tree is written by recursion inside the writer's AddElement, a
// few frames per level: JSON nested about a thousand deep (simdjson reads up
// to 1,024) ran out of stack. It stops where the record readers stop, with
// their error, which no member's error element may swallow.
constexpr int kMaxInfoDepth = 128;

// A type of its own lets the member and item handlers tell this error from the failures they turn
// into elements, while callers can still catch it as a DataException.
class InfoTooDeep final : public DataException {
public:
  InfoTooDeep() : DataException("Data is nested too deeply.") {}
};

void DescribeValue(INodeWriter& writer, const element& value, const NullableString& name, int depth);

// Runs inside the parent's action, so the error element takes the place the failed member or item
// would have had.
void ErrorElement(INodeWriter& writer, const NullableString& name) {
  InfoNodeExtensions::WriteInfo(writer, name, name, std::string("Error"), std::nullopt, TextStatus::Error,
                                std::string(kValueIcon));
}

void DescribeObject(INodeWriter& writer, simdjson::dom::object object, const NullableString& rawName, int depth) {
  const NullableString name = NodeName(rawName);
  element preview;
  // A null "@text" counts as absent, so {"@text":null,"@type":"T"} is previewed as "T". Both
  // lookups come before WriteInfo, so an object without a preview throws before its element is
  // started.
  const bool hasText = object.at_key("@text").get(preview) == simdjson::SUCCESS && !preview.is_null();
  if (!hasText && (object.at_key("@type").get(preview) != simdjson::SUCCESS || preview.is_null())) {
    // Nothing to preview it by: the platform's null dereference.
    throw NullReferenceException();
  }
  InfoNodeExtensions::WriteInfo(writer, name, name, ValueText(preview), std::nullopt, TextStatus::Normal,
                                std::string(kStructureIcon), [&object, depth](INodeWriter& w) {
                                  // The lambda holds `object` by reference, which works because
                                  // the action runs during the WriteInfo call, while the parameter
                                  // is still alive.
                                  for (const auto field : object) {
                                    const std::string key(field.key);
                                    // Both tags are left out of the children, also the one that
                                    // was not used: with "@text" and "@type" both set, the type is
                                    // shown nowhere.
                                    if (key == "@type" || key == "@text") continue;
                                    const NullableString memberName = NodeName(key);
                                    try {
                                      DescribeValue(w, field.value, memberName, depth + 1);
                                    } catch (const InfoTooDeep&) {
                                      // This handler has to stand before the general one, which
                                      // would otherwise catch the depth error too and turn it into
                                      // an element. Rethrown at each level, it reaches the
                                      // outermost caller.
                                      throw;
                                    } catch (const std::exception&) {
                                      // Only the nearest failing member is replaced. In
                                      // {"@type":"T","a":{"@type":"U","b":{"c":1}}} just "b"
                                      // becomes an error element; "a" and the top object are
                                      // described as usual.
                                      ErrorElement(w, memberName);
                                    }
                                  }
                                });
}

void DescribeArray(INodeWriter& writer, simdjson::dom::array array, const NullableString& rawName, int depth) {
  const NullableString name = NodeName(rawName);
  const std::size_t count = array.size();
  InfoNodeExtensions::WriteInfo(writer, name, name, Format("[{0} items]", count), std::nullopt, TextStatus::Normal,
                                std::string(kArrayIcon), [&array, depth](INodeWriter& w) {
                                  std::size_t i = 0;
                                  for (const element item : array) {
                                    // The index moves on before the item is described, so a failed
                                    // item keeps its number and the next ones are not shifted. The
                                    // name is made outside the try because the handler needs it.
                                    const NullableString itemName = Format("[{0}]", i++);
                                    try {
                                      DescribeValue(w, item, itemName, depth + 1);
                                    } catch (const InfoTooDeep&) {
                                      throw;
                                    } catch (const std::exception&) {
                                      ErrorElement(w, itemName);
                                    }
                                  }
                                });
}

// Depth counts from 1 at the top value. Only containers are checked: one at depth 128 is still
// described, and a plain value inside it, at depth 129, is written too.
void DescribeValue(INodeWriter& writer, const element& value, const NullableString& rawName, int depth) {
  const NullableString name = NodeName(rawName);
  switch (value.type()) {
    case element_type::OBJECT:
      // Checked before DescribeObject looks for a preview, so an untagged object at depth 129 ends
      // the whole walk instead of becoming an error element.
      if (depth > kMaxInfoDepth) throw InfoTooDeep();
      DescribeObject(writer, value.get_object().value_unsafe(), name, depth);
      return;
    case element_type::ARRAY:
      if (depth > kMaxInfoDepth) throw InfoTooDeep();
      DescribeArray(writer, value.get_array().value_unsafe(), name, depth);
      return;
    case element_type::NULL_VALUE:
      InfoNodeExtensions::WriteInfo(writer, name, name, std::string("null"), std::nullopt, TextStatus::Normal,
                                    std::string(kValueIcon));
      return;
    case element_type::STRING:
      // The quotes keep a text apart from other kinds: the text "42" is previewed with quotes and
      // the number 42 without, and the same goes for the text "null" and a JSON null.
      InfoNodeExtensions::WriteInfo(writer, name, name, "\"" + ValueText(value) + "\"", std::nullopt,
                                    TextStatus::Normal, std::string(kValueIcon));
      return;
    default:
      InfoNodeExtensions::WriteInfo(writer, name, name, ValueText(value), std::nullopt, TextStatus::Normal,
                                    std::string(kValueIcon));
      return;
  }
}

// Parses `json` and hands its top value to `use`, while the parser lives.
template <class F>
void WithJson(std::string_view json, F&& use) {
  // Elements, objects and arrays are views into the parser's memory, so `use` must finish with
  // them before it returns and must not store them.
  simdjson::dom::parser parser;
  // simdjson may read past the end of its input and wants padding there, which a string_view does
  // not promise; hence the copy.
  const simdjson::padded_string padded(json);
  element top;
  // The whole text is parsed before `use` runs, so malformed JSON throws before anything is
  // written.
  if (const auto error = parser.parse(padded).get(top); error != simdjson::SUCCESS) {
    throw FormatException(std::string("The JSON text could not be read: ") + simdjson::error_message(error));
  }
  use(top);
}

}  // namespace

void InfoNodeExtensions::WriteJsonInfo(INodeWriter& writer, std::string_view json, const NullableString& name) {
  WithJson(json, [&](const element& top) { DescribeValue(writer, top, name, 1); });
}

void InfoNodeExtensions::WriteJsonObject(INodeWriter& writer, std::string_view jsonObject, const NullableString& name) {
  WithJson(jsonObject, [&](const element& top) {
    // The kind check is what makes value_unsafe valid below. No handler surrounds this top-level
    // call, so an object without a preview throws its NullReferenceException to the caller.
    if (!top.is_object()) throw ArgumentException("The JSON value is not an object.", "obj");
    DescribeObject(writer, top.get_object().value_unsafe(), name, 1);
  });
}

void InfoNodeExtensions::WriteJsonArray(INodeWriter& writer, std::string_view jsonArray, const NullableString& name) {
  WithJson(jsonArray, [&](const element& top) {
    if (!top.is_array()) throw ArgumentException("The JSON value is not an array.", "array");
    DescribeArray(writer, top.get_array().value_unsafe(), name, 1);
  });
}

void InfoNodeExtensions::WriteObjectInfo(INodeWriter& writer, const Boxed& obj, const NullableString& name) {
  if (obj.IsNull()) {
    // This and the other direct WriteInfo calls here pass the name on unchanged, so a null name is
    // refused there; only the JSON path replaces it with "node".
    WriteInfo(writer, name, name, std::string("null"), std::nullopt, TextStatus::Normal, std::nullopt);
    return;
  }
  if (const auto* text = obj.TryGet<std::string>()) {
    WriteInfo(writer, name, name, "\"" + *text + "\"", std::nullopt, TextStatus::Normal, std::nullopt);
    return;
  }
  if (ObjectType::GetClassTypeInfo(obj.GetType()) != nullptr) {
    JsonDataWriter json;
    // The JSON form is completed before `writer` is touched, so a record that cannot be
    // serialized, for instance one nested too deeply, adds no element.
    ObjectType::WriteObject(&json, obj, false);
    // A JSON writer that holds no text is described as a JSON null, since an empty text would fail
    // to parse.
    WriteJsonInfo(writer, json.ToString().value_or("null"), name);
    return;
  }
  WriteInfo(writer, name, name, NodeValueText(obj), std::nullopt, TextStatus::Normal, std::nullopt);
}

}  // namespace Vessa::NodeQuery
