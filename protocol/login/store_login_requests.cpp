/*
 * Defines the runtime types of the four store and network logins, each under its
 * namespace-qualified name written with dots.
 */
#include "protocol/login/store_login_requests.h"

namespace Vavovi::LoginModel {

VESSA_DEFINE_TYPE(IosGameCenterLogin, "Vavovi.LoginModel.IosGameCenterLogin", nullptr)
VESSA_DEFINE_TYPE(FaceBookLogin, "Vavovi.LoginModel.FaceBookLogin", nullptr)
VESSA_DEFINE_TYPE(GooglePlayLogin, "Vavovi.LoginModel.GooglePlayLogin", nullptr)
VESSA_DEFINE_TYPE(UWPLogin, "Vavovi.LoginModel.UWPLogin", nullptr)

}  // namespace Vavovi::LoginModel
