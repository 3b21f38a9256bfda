/*
 * Defines the runtime types of the three logins and the profile record, tying each C++ struct to
 * its dotted full name.
 */
#include "protocol/login/social_login_requests.h"

namespace Vavovi::LoginModel {

VESSA_DEFINE_TYPE(MobShareLogin, "Vavovi.LoginModel.MobShareLogin", nullptr)
VESSA_DEFINE_TYPE(MobShareFastLogin, "Vavovi.LoginModel.MobShareFastLogin", nullptr)
VESSA_DEFINE_TYPE(LumaroLogin, "Vavovi.LoginModel.LumaroLogin", nullptr)
VESSA_DEFINE_TYPE(UserSocialInfo, "Vavovi.LoginModel.UserSocialInfo", nullptr)

}  // namespace Vavovi::LoginModel
