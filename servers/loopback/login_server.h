#pragma once
// The loopback login server: the version check and the twelve login and
// register requests the client sends, over BSON+LZ4 without cipher. It keeps
// accounts in memory (a password as a salted PBKDF2 hash, never as text) and
// answers a successful login with the game server's end point and a login
// digest from the shared book. Given a saves folder, it keeps each device
// code's player id there, so a device signs into its own account in every
// run.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "protocol/login/login_results.h"
#include "servers/loopback/digest_book.h"
#include "servers/loopback/loopback_server.h"

namespace Vavovi::Servers {

class AccountSaves;

class LoginServer final : public LoopbackServer {
public:
  // `digests`: the book the game server redeems from (one minute, single use).
  LoginServer(ServerSettings settings, std::shared_ptr<DigestBook> digests);
  ~LoginServer() override;

  // The version check's answer (default: Successful without flags).
  void SetVersionAnswer(std::shared_ptr<LoginModel::CheckVersionResultV2> answer);
  // The game server a successful login names.
  void SetGameServer(const Vessa::Networking::IPEndPoint& endPoint);
  // A platform identity a platform login accepts: `kind` is the request's
  // short name ("FaceBookLogin", "AndroidCPLoginV2_1", ...); `token` is
  // checked where the request carries one (empty: any).
  void RegisterIdentity(const std::string& kind, const std::string& userId, const std::string& token = "");
  // A device code whose machine-code login opens the account of
  // `playerId` (a sample account) instead of a new one. An empty code or a
  // player id an account already has is refused (false).
  bool MapDevice(const std::string& deviceCode, std::int64_t playerId);
  // Keeps the device codes' accounts in the folder of `saves`: the kept ones
  // open now (a code or player id an account already has is skipped), each
  // new device account is written at once, and a new account never takes a
  // player id a kept device or a kept save holds. Call it before Start.
  void KeepDevices(std::shared_ptr<AccountSaves> saves);
  // The player id of the next new account.
  void SetNextPlayerId(std::int64_t id);
  std::size_t AccountCount() const;

protected:
  std::vector<Outgoing> Serve(std::uint64_t session, std::string_view type, const Vessa::Boxed& body,
                              std::int32_t channel) override;

private:
  struct Account {
    std::int64_t PlayerId = 0;
    std::string UserId;
    std::string Salt;
    std::vector<std::uint8_t> Hash;
  };
  using Code = Model::AccountStatusCode;
  std::shared_ptr<LoginModel::UserLoginResultV2> Answer(Code code, const Account* account);
  Account& Open(const std::string& key);
  Account* Find(const std::string& key);
  Account* FindByUserId(const std::string& userId);
  bool IdTaken(std::int64_t id) const;
  void StoreDevices() const;
  bool HasIdentity(const std::string& kind, const std::string& userId, const Vessa::NullableString& token) const;
  std::vector<std::uint8_t> Hash(std::string_view salt, std::string_view password) const;

  std::shared_ptr<DigestBook> digests_;
  std::shared_ptr<AccountSaves> devices_;
  mutable std::mutex stateLock_;
  std::shared_ptr<LoginModel::CheckVersionResultV2> version_;
  Vessa::Networking::IPEndPoint game_{"127.0.0.1", 0};
  std::map<std::string, Account> accounts_;
  std::map<std::string, std::string> identities_;  // kind + '\n' + user id -> token
  std::int64_t nextPlayerId_ = 5'000'000'001LL;
};

}  // namespace Vavovi::Servers
