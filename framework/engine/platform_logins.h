#pragma once
// The platform logins the account module can use, each behind an interface
// of its own with a listener or a callback. Their implementations are the
// SDK glue of the client; none is present on a desktop build.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/foundation/callback.h"
#include "framework/foundation/type.h"

namespace Vessa::Social {

// A login server to use instead of the built-in end point, when registered
// with a non-empty address.
class ILoginServer {
public:
  // "Vessa.Social.ILoginServer": the mapper's key for the registered server.
  static const Type& StaticType();
  virtual ~ILoginServer() = default;
  virtual std::string LoginAddress() const = 0;
  virtual std::int32_t LoginPort() const = 0;
};

class ICPAndroidListener {
public:
  virtual ~ICPAndroidListener() = default;
  virtual void LogInfo(const std::string& message) = 0;
  virtual void LogDebug(const std::string& message) = 0;
  virtual void LoginSuccess(std::int64_t id, const std::string& opId, const std::string& opUserId,
                            const std::string& opUserName, const std::string& token, const std::string& productCode) = 0;
  virtual void LoginDataProblem() = 0;
  virtual void LoginFailed() = 0;
  virtual void LogoutNotify() = 0;
  virtual void ExitNotify() = 0;
};

// The channel-partner login on Android.
class ICPAndroid {
public:
  // "Vessa.Social.ICPAndroid": the mapper's key for the registered adapter.
  static const Type& StaticType();
  virtual ~ICPAndroid() = default;
  virtual std::shared_ptr<ICPAndroidListener> Listener() const = 0;
  virtual void Listener(std::shared_ptr<ICPAndroidListener> listener) = 0;
  virtual void SetRoleData(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                           const std::string& zoneId, const std::string& zoneName) = 0;
  virtual void DoLogin() = 0;
  virtual void DoExit() = 0;
};

// The publisher account after a publisher login.
struct LumaroUser {
  std::string Token;
  std::string OpenID;
  std::string LoginType;
  std::string NickName;
  std::string Avatar;
  bool IsLogin = false;
  std::string Mobile;
  bool IsRealNameVerified = false;
  bool IsAdult = false;
  bool IsGuest = false;
};

class ILumaroListener {
public:
  virtual ~ILumaroListener() = default;
  virtual void LoginSuccess(const std::shared_ptr<LumaroUser>& user) = 0;
  virtual void LoginFailed() = 0;
};

class ILumaro {
public:
  // "Vessa.Social.ILumaro": the mapper's key for the registered adapter.
  static const Type& StaticType();
  virtual ~ILumaro() = default;
  virtual std::shared_ptr<ILumaroListener> Listener() const = 0;
  virtual void Listener(std::shared_ptr<ILumaroListener> listener) = 0;
  virtual void DoLogin() = 0;
};

class ISocialListener {
public:
  virtual ~ISocialListener() = default;
  virtual void LogInfo(const std::string& message) = 0;
  virtual void LoginSuccess(const std::string& opId, const std::string& userId, const std::string& userName,
                            const std::string& gender) = 0;
  virtual void LoginFailed() = 0;
};

class ISocial {
public:
  // "Vessa.Social.ISocial": the mapper's key for the registered adapter.
  static const Type& StaticType();
  virtual ~ISocial() = default;
  virtual std::shared_ptr<ISocialListener> Listener() const = 0;
  virtual void Listener(std::shared_ptr<ISocialListener> listener) = 0;
  virtual void DoLogin(const std::string& opId) = 0;
};

class IFaceBookLoginResult {
public:
  virtual ~IFaceBookLoginResult() = default;
  virtual bool IsLoggedIn() const = 0;
  virtual std::string UserId() const = 0;
  virtual std::string TokenString() const = 0;
  virtual std::string Error() const = 0;
  virtual bool IsUserCancelled() const = 0;
};

class IFaceBook {
public:
  // "Vessa.Social.IFaceBook": the mapper's key for the registered adapter.
  static const Type& StaticType();
  virtual ~IFaceBook() = default;
  virtual void FaceBookLogin(Callback<void(const std::shared_ptr<IFaceBookLoginResult>&)> callback) = 0;
};

// The result codes of the callback-style logins.
struct GooglePlayResultCode {
  static constexpr std::int32_t Ok = 0;
  static constexpr std::int32_t LoginFailed = 12500;
  static constexpr std::int32_t UserCancelled = 12501;
  static constexpr std::int32_t LoginProcessing = 12502;
};
struct UWPResultCode {
  static constexpr std::int32_t Ok = 0;
  static constexpr std::int32_t LoginFailed = 12500;
  static constexpr std::int32_t UserCancelled = 12501;
  static constexpr std::int32_t LoginProcessing = 12502;
};

// Code 0 carries the account (Id, Name); 12501 is a cancel; any other code a failure.
struct GooglePlayLoginResult {
  std::int32_t Code = 0;
  std::string Payload;
  std::string UnionId;
  std::string Id;
  std::string Name;
  std::string Avatar;
};

struct UWPLoginResult {
  std::int32_t Code = 0;
  std::string Payload;
  std::string Id;
  std::string Name;
  std::string Avatar;
};

class IGooglePlay {
public:
  // "Vessa.Social.IGooglePlay": the mapper's key for the registered adapter.
  static const Type& StaticType();
  virtual ~IGooglePlay() = default;
  virtual void GooglePlayLogin(Callback<void(const GooglePlayLoginResult&)> callback) = 0;
};

class IUWP {
public:
  // "Vessa.Social.IUWP": the mapper's key for the registered adapter.
  static const Type& StaticType();
  virtual ~IUWP() = default;
  virtual void UWPLogin(Callback<void(const UWPLoginResult&)> callback) = 0;
};

// The platform's local player (the game centre): authenticating answers
// once, maybe on another thread; the identity is read after a success.
class ILocalUser {
public:
  // "Vessa.Social.ILocalUser": the mapper's key for the registered adapter.
  static const Type& StaticType();
  virtual ~ILocalUser() = default;
  virtual void Authenticate(Callback<void(bool)> callback) = 0;
  virtual std::string Id() const = 0;
  virtual std::string UserName() const = 0;
  virtual bool Underage() const = 0;
};

struct SocialUserInfo {
  std::string Language;
  std::string Sex;
  std::string NickName;
  std::string City;
  std::string Province;
  std::string Country;
};

}  // namespace Vessa::Social
