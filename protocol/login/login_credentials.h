#pragma once
// The fields each login request sends as a credential, whatever their names:
// the account of a password or register login, the device code of a device
// login, the platform's user id and token of a store or partner login. The
// network log and the inspector show them as the redaction mark. A new login
// request, or a new credential field in one, gets its row here.
#include <string_view>
#include <vector>

#include "framework/foundation/type.h"

namespace Vavovi::LoginModel {

struct LoginCredentialRow {
  const Vessa::Type* RequestType;
  std::vector<std::string_view> Fields;
};

// One row per login request of the family, in registration order.
const std::vector<LoginCredentialRow>& LoginCredentials();

// Hands the rows to the redaction rule; LoginModelFormatter does it when
// it registers the family. Calling it again changes nothing.
void RegisterLoginCredentials();

}  // namespace Vavovi::LoginModel
