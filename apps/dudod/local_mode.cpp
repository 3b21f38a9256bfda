#include "apps/dudod/local_mode.h"

#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "client/app/zozad.h"
#include "framework/engine/engine_log.h"
#include "framework/foundation/datetime.h"
#include "framework/foundation/logs.h"
#include "framework/net/crypto_keys.h"
#include "model/config/season_config.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/folder_lock.h"
#include "protocol/login/login_results.h"
#include "servers/loopback/account_saves.h"
#include "servers/loopback/digest_book.h"
#include "servers/loopback/game_rules_store.h"
#include "servers/loopback/game_server.h"
#include "servers/loopback/guild_server.h"
#include "servers/loopback/login_server.h"
#include "servers/loopback/server_samples.h"

namespace Vavovi {

bool ServerLineWarns(std::string_view line) {
  for (const std::string_view mark : {"warning", "could not", "cannot", "failed", "not written", "reports an error"})
    if (line.find(mark) != std::string_view::npos) return true;
  return false;
}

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
  // The servers' lines, from their threads: a line that tells of something
  // lost or refused is a warning, the routine ones (listening, a session
  // closed) go to the debug level.
  s.Log = [](const std::string& line) {
    if (ServerLineWarns(line))
      Vessa::Extensions::Tessel::EngineLog::LogWarning("dudod : " + line);
    else
      Vessa::Logs::LogDebug(Vessa::Boxed(line));
  };
  return s;
}

}  // namespace

LocalServers::LocalServers(const std::filesystem::path& dataFolder, const std::filesystem::path& savesFolder) {
  Servers::RegisterServerFamilies();
  const auto keys = Vessa::Networking::AesKey::GenerateKeys();
  aesKey_ = keys->KeyPart();
  aesIv_ = keys->IvPart();
  salt_ = Vessa::Networking::AesKey::GenerateKeys()->KeyPart().substr(0, 24);
  const auto folder = dataFolder / "servers";
  auto samples = Servers::LoadSamples(std::filesystem::is_directory(folder) ? folder.string()
                                                                            : Servers::DefaultSamplesFolder());
  Servers::MoveSampleTimesTo(samples, Vessa::DateTime::UtcNow());
  loginDigests_ = std::make_shared<Servers::DigestBook>(Vessa::TimeSpan::FromMinutes(1), true);
  guildDigests_ = std::make_shared<Servers::DigestBook>(Vessa::TimeSpan(0), false);
  login_ = std::make_unique<Servers::LoginServer>(Settings("", ""), loginDigests_);
  const auto savesAt = savesFolder.empty() ? Servers::AccountSaves::DefaultFolder() : savesFolder;
  // The store's lines come from the server's thread: the engine log is the
  // program's one sink, which takes lines from any thread.
  if (!savesAt.empty()) {
    // Another client's servers over the same saves would sign its devices
    // in with a list of their own and write it over this one's.
    savesLock_ = std::make_unique<Engine::FolderLock>(savesAt, std::chrono::seconds(30));
    if (!savesLock_->Held() && savesLock_->Waited())
      throw std::runtime_error("the saves folder \"" + savesAt.string() + "\" is in use (" + savesLock_->Error() + ")");
    // A folder that takes no lock takes no save either: the store says so
    // at each write, and the game goes on.
    if (!savesLock_->Held())
      Vessa::Extensions::Tessel::EngineLog::LogWarning("dudod : the saves folder cannot be locked: " +
                                                       savesLock_->Error());
  }
  if (!savesAt.empty())
    saves_ = std::make_shared<Servers::AccountSaves>(
        savesAt, [](const std::string& line) { Vessa::Extensions::Tessel::EngineLog::LogWarning("dudod : " + line); });
  // A crash between a write and its rename leaves a temporary behind.
  if (saves_) (void)Engine::SweepStaleTemporaries(savesAt);
  // The card requests made on the game server, which the guild server posts.
  auto cardRequests = std::make_shared<Servers::GuildCardRequestBook>();
  // And the battle reports the game server holds, which a shared replay posts.
  auto battleReports = std::make_shared<Servers::BattleReportBook>();
  game_ = std::make_unique<Servers::GameServer>(Servers::GameServerSettings{
      Settings(aesKey_, aesIv_), loginDigests_, guildDigests_, salt_, false, samples, saves_, cardRequests,
      battleReports});
  guild_ = std::make_unique<Servers::GuildServer>(
      Servers::GuildServerSettings{Settings(aesKey_, aesIv_), guildDigests_, samples});
  guild_->SetCardRequests(cardRequests);
  guild_->SetBattleReports(battleReports);
  auto version = std::make_shared<LoginModel::CheckVersionResultV2>();
  version->Result = Model::AccountStatusCode::Successful;
  version->GameResVersion = std::string("local");
  version->Flags = {std::string(LoginModel::LoginFlags::NonResMode)};
  login_->SetVersionAnswer(version);
  // Each device signs into the account it had in the last run.
  if (saves_) login_->KeepDevices(saves_);
  // The seasoned sample's device signs in as that player.
  if (samples.SeasonedPlayer) login_->MapDevice(Servers::SeasonedDeviceCode, samples.SeasonedPlayer->Id);
  // And the second sample's device as the sample guild's captain.
  if (samples.SecondPlayer) login_->MapDevice(Servers::CaptainDeviceCode, samples.SecondPlayer->PlayerId);
  guild_->Start();
  game_->Start();
  login_->Start();
  game_->SetGuildServer(guild_->EndPoint());
  login_->SetGameServer(game_->EndPoint());
  // The data module has loaded the configuration before the game login
  // (the login reads it), and the listener runs on the main thread, which
  // owns the store.
  rulesListener_ = Zozad::Get().GameLoggedIn.AddActionListener(Vessa::Callback<void()>([this] { HandOverRules(); }));
}

LocalServers::~LocalServers() { Stop(); }

void LocalServers::HandOverRules() {
  if (!game_) return;
  Servers::GameRules rules = Servers::GameRulesFromStore();
  // One line a login: what the server's effects can draw on (a record is
  // filed under its key and its data id: counted once).
  auto records = [](const auto& byName) {
    std::set<const void*> distinct;
    for (const auto& [name, record] : byName) distinct.insert(record.get());
    return std::to_string(distinct.size());
  };
  Vessa::Extensions::Tessel::EngineLog::Log(
      "dudod : the loopback game server has " + records(rules.Levels) + " levels, " +
      std::to_string(rules.PetRarities.size()) + " cards, " + records(rules.Progress.Quests) + " quests, " +
      records(rules.Progress.DailyTasks) + " daily tasks" + (rules.Progress.Season ? " and a season" : " and no season"));
  game_->SetRules(std::move(rules));
}

std::filesystem::path LocalServers::SavesFolder() const { return saves_ ? saves_->Folder() : std::filesystem::path(); }

void LocalServers::Stop() {
  if (rulesListener_) {
    rulesListener_->Dispose();
    rulesListener_.reset();
  }
  if (login_) login_->Stop();
  if (game_) game_->Stop();
  if (guild_) guild_->Stop();
}

ClientSettings LocalServers::Apply(ClientSettings settings) const {
  settings.AesKey = aesKey_;
  settings.AesIv = aesIv_;
  settings.PurchaseSalt = salt_;
  settings.Mode = LoginMode::MachineCode;
  // In the settings, not only on the first scene: that scene comes back at
  // every new login (another language, another account) with the scene's
  // own empty address, and its loading then takes the settings' one.
  settings.LoginAddress = "127.0.0.1";
  settings.LoginPort = login_->Port();
  return settings;
}

std::uint16_t LocalServers::LoginPort() const { return login_->Port(); }

}  // namespace Vavovi
