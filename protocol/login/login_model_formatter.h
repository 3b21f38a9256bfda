#pragma once
// LoginModelFormatter registers the login family: the login server's
// vocabulary (Vavovi.LoginModel) with its fixed keys, then the marker class
// LoginModel by its full name. No type has an alias, so a packet names its
// body by the full type name. AccountStatusCode belongs to the model family;
// construct this registrar after it.
#include <memory>
#include <string_view>

#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "framework/types/type_family.h"

namespace Vavovi::LoginModel {

// The family's marker class; its full name is the family's name.
class LoginModel final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  LoginModel() = delete;
};

class LoginModelFormatter {
public:
  // Also the key under which the sender and the updater family are offered.
  static constexpr std::string_view FamilyKey = "53091ae1-b2ed-4873-9114-07dabb224276";
  static constexpr std::string_view FamilyName = "Vavovi.LoginModel.LoginModel";
  static constexpr std::string_view NamePrefix = "Vavovi.LoginModel.";

  LoginModelFormatter() { Initialize(); }

  // Registers the family once; later calls do nothing. The flag is set
  // first, so a failed registration is not retried.
  static void Initialize();
  static bool IsInitialized();
  // Null before Initialize.
  static const std::shared_ptr<Vessa::TypeFamily>& Family();

  template <class T>
  static Vessa::ClassTypeInfo* TypeInfoOf() {
    return Vessa::RecordRegistration<T>::Info;
  }
};

}  // namespace Vavovi::LoginModel
