#include "framework/net/redaction.h"

#include <simdjson.h>

#include <array>
#include <cctype>
#include <map>
#include <mutex>

#include "framework/types/json_data.h"
#include "framework/types/object_type.h"

namespace Vessa::Networking::Redaction {

VESSA_DEFINE_ABSTRACT_TYPE(RedactedMessage, "Vessa.Networking.RedactedMessage", &Object::StaticType())

namespace {

// Parts of a name that mark a secret, lower case. "key" alone is not one:
// record keys name game data; cipher and account keys carry a qualifier.
constexpr std::array<std::string_view, 12> kSecretParts = {
    "password", "passwd", "pwd",      "token",     "secret",     "md5",
    "digest",   "receipt", "signature", "privatekey", "sessionkey", "aeskey"};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

struct CredentialTable {
  std::mutex Lock;
  // By descriptor: one per registered type for the process.
  std::map<const Type*, std::vector<std::string>> Fields;
};

CredentialTable& Credentials() {
  static CredentialTable table;
  return table;
}

// Writes `value` again with every secret member's value replaced by the
// mark; answers whether anything was replaced. `type` is the record's type
// at the top level (its credentials are marked there) and null below.
bool Rewrite(const simdjson::dom::element& value, std::string& out, const Type* type) {
  using simdjson::dom::element_type;
  bool changed = false;
  switch (value.type()) {
    case element_type::OBJECT: {
      out += '{';
      bool first = true;
      for (const auto field : simdjson::dom::object(value)) {
        if (!first) out += ',';
        first = false;
        AppendQuoted(out, field.key);
        out += ':';
        if (IsSecretField(type, field.key) && !field.value.is_null()) {
          AppendQuoted(out, Mark);
          changed = true;
        } else {
          changed |= Rewrite(field.value, out, nullptr);
        }
      }
      out += '}';
      return changed;
    }
    case element_type::ARRAY: {
      out += '[';
      bool first = true;
      for (const auto element : simdjson::dom::array(value)) {
        if (!first) out += ',';
        first = false;
        changed |= Rewrite(element, out, nullptr);
      }
      out += ']';
      return changed;
    }
    default: out += simdjson::minify(value); return false;
  }
}

}  // namespace

bool IsSecretName(std::string_view name) {
  const std::string lower = Lower(name);
  for (const auto part : kSecretParts)
    if (lower.find(part) != std::string::npos) return true;
  return false;
}

void SetCredentialFields(const Type& type, std::vector<std::string> fields) {
  auto& table = Credentials();
  const std::lock_guard lock(table.Lock);
  table.Fields[&type] = std::move(fields);
}

bool IsSecretField(const Type* type, std::string_view name) {
  if (IsSecretName(name)) return true;
  if (!type) return false;
  auto& table = Credentials();
  const std::lock_guard lock(table.Lock);
  const auto found = table.Fields.find(type);
  if (found == table.Fields.end()) return false;
  for (const auto& field : found->second)
    if (field == name) return true;
  return false;
}

Boxed Redact(const Boxed& message) {
  if (!message.IsObject() || !ObjectType::GetTypeInfo(message.GetType())) return message;
  std::string json;
  try {
    JsonDataWriter writer;
    ObjectType::WriteObject(&writer, message);
    json = writer.ToString().value_or("null");
  } catch (const std::exception&) {
    // What cannot be written as JSON is not a record of the wire.
    return message;
  }
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(json).get(root) != simdjson::SUCCESS) return message;
  std::string redacted;
  const Type* type = message.GetType();
  if (!Rewrite(root, redacted, type)) return message;
  return Boxed(std::make_shared<RedactedMessage>(type ? std::string(type->FullName()) : std::string(), std::move(redacted)));
}

std::string RedactedMessage::ToString() const { return TypeName + " " + Json; }

}  // namespace Vessa::Networking::Redaction
