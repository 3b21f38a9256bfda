#include "servers/loopback/login_server.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>

#include "protocol/login/account_login_requests.h"
#include "protocol/login/social_login_requests.h"
#include "protocol/login/store_login_requests.h"
#include "servers/loopback/account_saves.h"

namespace Vavovi::Servers {

using namespace Vavovi::LoginModel;
using Vessa::Boxed;

namespace {
// Enough to make a guess cost something, little enough for the test suites.
constexpr int HashRounds = 4096;
}  // namespace

LoginServer::LoginServer(ServerSettings settings, std::shared_ptr<DigestBook> digests)
    : LoopbackServer("LoginServer", std::move(settings)), digests_(std::move(digests)),
      version_(std::make_shared<CheckVersionResultV2>()) {
  if (!digests_) throw std::invalid_argument("digests");
  version_->Result = Code::Successful;
}

LoginServer::~LoginServer() { Stop(); }

void LoginServer::SetVersionAnswer(std::shared_ptr<CheckVersionResultV2> answer) {
  std::lock_guard guard(stateLock_);
  version_ = answer ? std::move(answer) : std::make_shared<CheckVersionResultV2>();
}

void LoginServer::SetGameServer(const Vessa::Networking::IPEndPoint& endPoint) {
  std::lock_guard guard(stateLock_);
  game_ = endPoint;
}

void LoginServer::RegisterIdentity(const std::string& kind, const std::string& userId, const std::string& token) {
  std::lock_guard guard(stateLock_);
  identities_[kind + '\n' + userId] = token;
}

bool LoginServer::MapDevice(const std::string& deviceCode, std::int64_t playerId) {
  std::lock_guard guard(stateLock_);
  if (deviceCode.empty() || playerId <= 0) return false;
  const std::string key = "device:" + deviceCode;
  // Two accounts of one player id would share one save on the game server.
  for (const auto& [k, a] : accounts_)
    if (a.PlayerId == playerId) return k == key;
  if (accounts_.contains(key)) return false;
  Account a;
  a.PlayerId = playerId;
  a.UserId = "u" + std::to_string(playerId);
  accounts_.emplace(key, std::move(a));
  return true;
}

void LoginServer::KeepDevices(std::shared_ptr<AccountSaves> saves) {
  std::lock_guard guard(stateLock_);
  devices_ = std::move(saves);
  if (!devices_) return;
  for (auto& [code, playerId] : devices_->LoadDevices()) {
    const std::string key = "device:" + code;
    // A kept device's own save is no reason to skip it: only another account.
    bool shared = accounts_.contains(key);
    for (const auto& [k, other] : accounts_) shared = shared || other.PlayerId == playerId;
    if (shared) continue;
    Account a;
    a.PlayerId = playerId;
    a.UserId = "u" + std::to_string(playerId);
    accounts_.emplace(key, std::move(a));
  }
}

bool LoginServer::IdTaken(std::int64_t id) const {
  for (const auto& [k, other] : accounts_)
    if (other.PlayerId == id) return true;
  return devices_ && devices_->HoldsSave(id);
}

void LoginServer::StoreDevices() const {
  if (!devices_) return;
  AccountSaves::Devices devices;
  const std::string_view prefix = "device:";
  for (const auto& [key, a] : accounts_)
    if (key.starts_with(prefix)) devices.emplace_back(key.substr(prefix.size()), a.PlayerId);
  // Not written: the account still serves this run, and the store logged why.
  devices_->StoreDevices(devices);
}

void LoginServer::SetNextPlayerId(std::int64_t id) {
  std::lock_guard guard(stateLock_);
  nextPlayerId_ = id;
}

std::size_t LoginServer::AccountCount() const {
  std::lock_guard guard(stateLock_);
  return accounts_.size();
}

std::vector<std::uint8_t> LoginServer::Hash(std::string_view salt, std::string_view password) const {
  std::vector<std::uint8_t> out(32);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), HashRounds,
                        EVP_sha256(), static_cast<int>(out.size()), out.data()) != 1)
    throw std::runtime_error("the password hash failed");
  return out;
}

LoginServer::Account& LoginServer::Open(const std::string& key) {
  auto it = accounts_.find(key);
  if (it != accounts_.end()) return it->second;
  // A mapped sample account, a kept device or a kept save may hold the
  // next id already.
  while (IdTaken(nextPlayerId_)) ++nextPlayerId_;
  Account a;
  a.PlayerId = nextPlayerId_++;
  a.UserId = "u" + std::to_string(a.PlayerId);
  Account& opened = accounts_.emplace(key, std::move(a)).first->second;
  if (key.starts_with("device:")) StoreDevices();
  return opened;
}

LoginServer::Account* LoginServer::Find(const std::string& key) {
  const auto it = accounts_.find(key);
  return it == accounts_.end() ? nullptr : &it->second;
}

LoginServer::Account* LoginServer::FindByUserId(const std::string& userId) {
  for (auto& [key, a] : accounts_)
    if (a.UserId == userId) return &a;
  return nullptr;
}

bool LoginServer::HasIdentity(const std::string& kind, const std::string& userId,
                              const Vessa::NullableString& token) const {
  const auto it = identities_.find(kind + '\n' + userId);
  if (it == identities_.end()) return false;
  return it->second.empty() || SameSecret(it->second, token.value_or(""));
}

std::shared_ptr<UserLoginResultV2> LoginServer::Answer(Code code, const Account* account) {
  auto r = std::make_shared<UserLoginResultV2>();
  r->Result = code;
  if (code != Code::Successful || account == nullptr) return r;
  // The wire keeps milliseconds: the digest is bound to what the client reads.
  const auto now = Now();
  const Vessa::DateTime time(now.Ticks() - now.Ticks() % Vessa::TimeSpan::TicksPerMillisecond, Vessa::DateTimeKind::Utc);
  r->PlayerId = account->PlayerId;
  r->UserId = account->UserId;
  r->Time = time;
  r->GameSeverIP = game_.Address();
  r->GameServerPort = game_.Port();
  r->MD5 = digests_->Issue(account->PlayerId, "", time);
  return r;
}

std::vector<Outgoing> LoginServer::Serve(std::uint64_t, std::string_view type, const Boxed& body,
                                         std::int32_t channel) {
  std::lock_guard guard(stateLock_);
  auto answer = [channel](auto record) { return std::vector<Outgoing>{Outgoing::Answer(Boxed(record), channel)}; };
  auto login = [&](Code code, const Account* a) { return answer(Answer(code, a)); };
  // A platform login: a registered identity opens (or finds) its account.
  auto platform = [&](const std::string& kind, const Vessa::NullableString& userId, const Vessa::NullableString& token) {
    const std::string id = userId.value_or("");
    if (id.empty() || !HasIdentity(kind, id, token)) return login(Code::UserIdInvalid, nullptr);
    return login(Code::Successful, &Open(kind + ":" + id));
  };

  if (type == "CheckVersionV2" && body.TryGetRef<CheckVersionV2>()) {
    auto copy = std::make_shared<CheckVersionResultV2>(*version_);
    return answer(copy);
  }
  if (const auto r = body.TryGetRef<AndroidMachineCodeLoginV2>()) {
    const std::string device = r->UserId.value_or("");
    if (device.empty()) return login(Code::UserIdInvalid, nullptr);
    return login(Code::Successful, &Open("device:" + device));
  }
  if (const auto r = body.TryGetRef<RegisterV2>()) {
    const std::string name = r->UserId.value_or("");
    if (name.empty() || r->Password.value_or("").empty()) return login(Code::UserIdInvalid, nullptr);
    if (Find("password:" + name)) return login(Code::UserIdExists, nullptr);
    Account& a = Open("password:" + name);
    a.Salt = RandomHex(16);
    a.Hash = Hash(a.Salt, r->Password.value_or(""));
    return login(Code::Successful, &a);
  }
  if (const auto r = body.TryGetRef<PasswordLoginV2>()) {
    Account* a = Find("password:" + r->UserId.value_or(""));
    if (a == nullptr) return login(Code::NoUser, nullptr);
    const auto hash = Hash(a->Salt, r->Password.value_or(""));
    const bool same = CRYPTO_memcmp(hash.data(), a->Hash.data(), hash.size()) == 0;
    return login(same ? Code::Successful : Code::PasswordIncorrect, same ? a : nullptr);
  }
  if (const auto r = body.TryGetRef<MD5LoginV2>()) {
    Account* a = FindByUserId(r->UserId.value_or(""));
    if (a == nullptr) return login(Code::NoUser, nullptr);
    if (!digests_->IsLatest(a->PlayerId, "", r->MD5.value_or(""))) return login(Code::TokenExpired, nullptr);
    return login(Code::Successful, a);
  }
  if (const auto r = body.TryGetRef<MobShareLogin>()) {
    const std::string id = r->UserId.value_or("");
    if (id.empty() || !HasIdentity("MobShareLogin", id, std::nullopt)) return login(Code::UserIdInvalid, nullptr);
    return login(Code::Successful, &Open("mob:" + r->Operator.value_or("") + ":" + id));
  }
  if (const auto r = body.TryGetRef<MobShareFastLogin>()) {
    Account* a = Find("mob:" + r->Operator.value_or("") + ":" + r->UserId.value_or(""));
    return login(a ? Code::Successful : Code::NoUser, a);
  }
  if (const auto r = body.TryGetRef<AndroidCPLoginV2_1>()) return platform("AndroidCPLoginV2_1", r->OpUserId, r->OpToken);
  if (const auto r = body.TryGetRef<FaceBookLogin>()) return platform("FaceBookLogin", r->UserId, r->TokenString);
  if (const auto r = body.TryGetRef<IosGameCenterLogin>()) return platform("IosGameCenterLogin", r->UserId, std::nullopt);
  if (const auto r = body.TryGetRef<GooglePlayLogin>()) return platform("GooglePlayLogin", r->UserId, std::nullopt);
  if (const auto r = body.TryGetRef<UWPLogin>()) return platform("UWPLogin", r->UserId, std::nullopt);
  if (const auto r = body.TryGetRef<LumaroLogin>()) return platform("LumaroLogin", r->UserId, std::nullopt);
  // RegistAndLoginV2, PlatformLoginV2 and AndroidCPLoginV2, which the client
  // never sends, and everything else.
  return {Outgoing::Answer(Error("ServerNotImplemented"), channel)};
}

}  // namespace Vavovi::Servers
