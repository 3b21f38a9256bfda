#include "apps/dudod/local_mode.h"

#include <utility>

#include "framework/foundation/datetime.h"
#include "framework/net/crypto_keys.h"
#include "protocol/login/login_results.h"
#include "servers/loopback/digest_book.h"
#include "servers/loopback/game_server.h"
#include "servers/loopback/guild_server.h"
#include "servers/loopback/login_server.h"
#include "servers/loopback/server_samples.h"

namespace Vavovi {

namespace {

Servers::ServerSettings Settings(const std::string& key, const std::string& iv) {
  Servers::ServerSettings s;
  if (!key.empty()) {
    s.CipherKey = key;
    s.CipherIv = iv;
  }
  // The servers' threads read the system clock, which is the device's in
  // this mode.
  s.Clock = [] { return Vessa::DateTime::UtcNow(); };
  return s;
}

}  // namespace

LocalServers::LocalServers(const std::filesystem::path& dataFolder) {
  Servers::RegisterServerFamilies();
  const auto keys = Vessa::Networking::AesKey::GenerateKeys();
  aesKey_ = keys->KeyPart();
  aesIv_ = keys->IvPart();
  salt_ = Vessa::Networking::AesKey::GenerateKeys()->KeyPart().substr(0, 24);
  const auto folder = dataFolder / "servers";
  const auto samples = Servers::LoadSamples(std::filesystem::is_directory(folder) ? folder.string()
                                                                                  : Servers::DefaultSamplesFolder());
  loginDigests_ = std::make_shared<Servers::DigestBook>(Vessa::TimeSpan::FromMinutes(1), true);
  guildDigests_ = std::make_shared<Servers::DigestBook>(Vessa::TimeSpan(0), false);
  login_ = std::make_unique<Servers::LoginServer>(Settings("", ""), loginDigests_);
  game_ = std::make_unique<Servers::GameServer>(
      Servers::GameServerSettings{Settings(aesKey_, aesIv_), loginDigests_, guildDigests_, salt_, false, samples});
  guild_ = std::make_unique<Servers::GuildServer>(
      Servers::GuildServerSettings{Settings(aesKey_, aesIv_), guildDigests_, samples});
  auto version = std::make_shared<LoginModel::CheckVersionResultV2>();
  version->Result = Model::AccountStatusCode::Successful;
  version->GameResVersion = std::string("local");
  version->Flags = {std::string(LoginModel::LoginFlags::NonResMode)};
  login_->SetVersionAnswer(version);
  // The seasoned sample's device signs in as that player.
  if (samples.SeasonedPlayer) login_->MapDevice(Servers::SeasonedDeviceCode, samples.SeasonedPlayer->Id);
  guild_->Start();
  game_->Start();
  login_->Start();
  game_->SetGuildServer(guild_->EndPoint());
  login_->SetGameServer(game_->EndPoint());
}

LocalServers::~LocalServers() { Stop(); }

void LocalServers::Stop() {
  if (login_) login_->Stop();
  if (game_) game_->Stop();
  if (guild_) guild_->Stop();
}

ClientSettings LocalServers::Apply(ClientSettings settings) const {
  settings.AesKey = aesKey_;
  settings.AesIv = aesIv_;
  settings.PurchaseSalt = salt_;
  settings.Mode = LoginMode::MachineCode;
  return settings;
}

std::uint16_t LocalServers::LoginPort() const { return login_->Port(); }

}  // namespace Vavovi
