#pragma once
// Redaction: the one rule that keeps secrets out of the network log and the
// inspector. A field or tree node whose name says it holds a password, a
// token, a digest, a key or another account secret is shown as Mark, never
// with its value. The network client applies it to every message it logs,
// the inspector to every value it converts and every tree node it shows.
//
// The rule goes by name, case-insensitively, on the parts of the name:
// "Password", "OpToken", "MD5", "GuildMD5", "Receipt" and "SecretKey" are
// secrets; record keys such as "Key" or "LevelKey" are not (they name
// game data, not a cipher).
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/object.h"

namespace Vessa::Networking::Redaction {

inline constexpr std::string_view Mark = "******";

// Whether a field or node of this name holds a secret.
bool IsSecretName(std::string_view name);

// Fields that a record of `type` sends as a credential whatever their names
// ("UserId" of a password login is the account, of a device login the
// device code). The family that declares such records lists them beside
// them and sets them here at registration; a later call for the same type
// replaces its list. Any thread.
void SetCredentialFields(const Type& type, std::vector<std::string> fields);
// Whether the top-level field `name` of a record of `type` is one of its
// credentials, or a secret by its name. A null type has no credentials.
bool IsSecretField(const Type* type, std::string_view name);

// The message with every secret field of a registered record (at any
// depth, by name) and every credential of its own type replaced by Mark: a
// RedactedMessage when there was one, the message itself otherwise. Texts
// and primitive values pass unchanged.
Boxed Redact(const Boxed& message);

// What a redacted record becomes in a log: its type and its JSON form with
// the secrets marked.
class RedactedMessage final : public Object {
public:
  VESSA_DECLARE_TYPE()
  RedactedMessage(std::string typeName, std::string json) : TypeName(std::move(typeName)), Json(std::move(json)) {}
  // "<type full name> <json>".
  std::string ToString() const override;

  std::string TypeName;
  std::string Json;
};

}  // namespace Vessa::Networking::Redaction
