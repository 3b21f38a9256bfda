#include "protocol/login/account_login_requests.h"

namespace Vavovi::LoginModel {

VESSA_DEFINE_TYPE(PasswordLoginV2, "Vavovi.LoginModel.PasswordLoginV2", nullptr)
VESSA_DEFINE_TYPE(RegisterV2, "Vavovi.LoginModel.RegisterV2", nullptr)
VESSA_DEFINE_TYPE(MD5LoginV2, "Vavovi.LoginModel.MD5LoginV2", nullptr)
VESSA_DEFINE_TYPE(AndroidMachineCodeLoginV2, "Vavovi.LoginModel.AndroidMachineCodeLoginV2", nullptr)
VESSA_DEFINE_TYPE(AndroidCPLoginV2_1, "Vavovi.LoginModel.AndroidCPLoginV2_1", nullptr)
VESSA_DEFINE_TYPE(AndroidCPLoginV2, "Vavovi.LoginModel.AndroidCPLoginV2", nullptr)
VESSA_DEFINE_TYPE(RegistAndLoginV2, "Vavovi.LoginModel.RegistAndLoginV2", nullptr)
VESSA_DEFINE_TYPE(PlatformLoginV2, "Vavovi.LoginModel.PlatformLoginV2", nullptr)

}  // namespace Vavovi::LoginModel
