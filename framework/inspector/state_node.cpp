// StateNode::FromObject: any value as a display tree for the host.
#include <simdjson.h>

#include <cstddef>
#include <string>

#include "framework/foundation/object.h"
#include "framework/foundation/text.h"
#include "framework/inspector/state_monitor_model.h"
#include "framework/inspector/state_snapshot.h"
#include "framework/net/redaction.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"

namespace StateMonitoring {
namespace {

constexpr std::size_t MaxTextLength = 300;  // UTF-16 units, cut without a marker

std::string Cut(std::string_view text) {
  if (Vessa::Utf16Length(text) <= MaxTextLength) return std::string(text);
  return Vessa::Utf16Substring(text, 0, MaxTextLength);
}

std::shared_ptr<StateNode> ValueNode(std::string text) {
  auto node = std::make_shared<StateNode>();
  node->Text = std::move(text);
  node->Icon = "*CoreIcon|Value";
  return node;
}

std::string TextForm(const Vessa::Boxed& obj) {
  if (const auto* ref = obj.TryGetObject())
    if (const auto* object = dynamic_cast<const Vessa::Object*>(ref->get())) return object->ToString();
  return obj.ToDebugString();
}

// `type` is the record's own type at the top level, whose credentials are
// marked there; null below and for JSON of no known type.
std::shared_ptr<StateNode> FromJson(const simdjson::dom::element& value, std::size_t depth,
                                    const Vessa::Type* type = nullptr) {
  using simdjson::dom::element_type;
  switch (value.type()) {
    case element_type::OBJECT: {
      auto node = std::make_shared<StateNode>();
      node->Text = "{...}";
      node->Icon = "*CoreIcon|Object";
      if (depth >= MaxSnapshotDepth) return node;
      simdjson::dom::object object;
      if (value.get(object) != simdjson::SUCCESS) return node;
      for (const auto field : object) {
        // One rule with the network log: a secret member, or a credential
        // of the record's type, shows the mark.
        auto child = Vessa::Networking::Redaction::IsSecretField(type, field.key) && !field.value.is_null()
                         ? ValueNode(std::string(Vessa::Networking::Redaction::Mark))
                         : FromJson(field.value, depth + 1);
        child->Text = std::string(field.key) + " : " + child->Text.value_or("");
        node->ChildNodes.push_back(std::move(child));
      }
      return node;
    }
    case element_type::ARRAY: {
      simdjson::dom::array array;
      if (value.get(array) != simdjson::SUCCESS) return ValueNode("[]");
      auto node = std::make_shared<StateNode>();
      node->Text = "[" + std::to_string(array.size()) + "]";
      node->Icon = "*CoreIcon|Array";
      if (depth >= MaxSnapshotDepth) return node;
      for (const auto element : array) node->ChildNodes.push_back(FromJson(element, depth + 1));
      return node;
    }
    case element_type::STRING: {
      std::string_view text;
      if (value.get(text) != simdjson::SUCCESS) return ValueNode("null");
      return ValueNode(Cut("\"" + std::string(text) + "\""));
    }
    case element_type::NULL_VALUE: return ValueNode("null");
    default: return ValueNode(Cut(simdjson::minify(value)));
  }
}

// Rule 6: a registered value shown through its JSON form.
std::shared_ptr<StateNode> FromRegistered(const Vessa::Boxed& obj) {
  Vessa::JsonDataWriter writer;
  Vessa::ObjectType::WriteObject(&writer, obj);
  const std::string json = writer.ToString().value_or("null");
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(json).get(root) != simdjson::SUCCESS) return nullptr;
  auto node = FromJson(root, 0, obj.GetType());
  node->Text = "{" + Cut(TextForm(obj)) + "}";
  return node;
}

}  // namespace

std::shared_ptr<StateNode> StateNode::FromObject(const Vessa::Boxed& obj) {
  if (obj.IsNull()) return ValueNode("null");
  if (const auto redacted = obj.TryGetRef<Vessa::Networking::Redaction::RedactedMessage>()) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(redacted->Json).get(root) == simdjson::SUCCESS) {
      auto node = FromJson(root, 0);
      node->Text = "{" + Cut(redacted->TypeName) + "}";
      return node;
    }
  }
  if (const auto* text = obj.TryGet<std::string>()) return ValueNode(Cut("\"" + *text + "\""));
  if (obj.IsPrimitive()) return ValueNode(Cut(obj.ToDebugString()));
  if (obj.IsObject() && Vessa::ObjectType::GetTypeInfo(obj.GetType())) {
    try {
      if (auto node = FromRegistered(obj)) return node;
    } catch (const std::exception&) {
      // A value that cannot be written is shown by its text form.
    }
  }
  return ValueNode(Cut(TextForm(obj)));
}

}  // namespace StateMonitoring
