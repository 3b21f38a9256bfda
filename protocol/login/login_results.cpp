#include "protocol/login/login_results.h"

#include <algorithm>

namespace Vavovi::LoginModel {

VESSA_DEFINE_TYPE(ResFileConfig, "Vavovi.LoginModel.ResFileConfig", nullptr)
VESSA_DEFINE_TYPE(CheckVersionV2, "Vavovi.LoginModel.CheckVersionV2", nullptr)
VESSA_DEFINE_TYPE(CheckVersionResultV2, "Vavovi.LoginModel.CheckVersionResultV2", nullptr)
VESSA_DEFINE_TYPE(UserLoginResultV2, "Vavovi.LoginModel.UserLoginResultV2", nullptr)

bool LoginFlags::Has(const std::vector<Vessa::NullableString>& flags, std::string_view flag) {
  return std::any_of(flags.begin(), flags.end(), [&](const Vessa::NullableString& f) { return f && *f == flag; });
}

float ResFileSizeM(const std::vector<std::shared_ptr<ResFileConfig>>& files, std::string_view name) {
  for (const auto& file : files)
    if (file && file->ResFullName && *file->ResFullName == name) return file->FileSizeM;
  return 0;
}

}  // namespace Vavovi::LoginModel
