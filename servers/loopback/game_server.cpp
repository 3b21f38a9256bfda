#include "servers/loopback/game_server.h"

#include <stdexcept>
#include <limits>
#include <algorithm>
#include <charconv>
#include <optional>
#include <span>
#include <utility>

#include "framework/foundation/numeric.h"
#include "framework/foundation/text.h"
#include "framework/types/bson_data.h"
#include "framework/types/error_result.h"
#include "framework/types/object_type.h"
#include "model/battle/finish_level_info.h"
#include "model/battle/defense_records.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_records.h"
#include "model/battle/match_records.h"
#include "model/pets/level_progress.h"
#include "model/config/ads_config.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/config/season_config.h"
#include "model/core/reward_pool.h"
#include "model/core/purchase_records.h"
#include "model/config/shop_rules.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_curve.h"
#include "protocol/messages/cooking_messages.h"
#include "protocol/messages/season_messages.h"
#include "protocol/messages/shop_messages.h"
#include "framework/foundation/seeded_random.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "model/core/reward_info.h"
#include "model/player/guild_membership.h"
#include "model/player/state_records.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/debug_messages.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/social_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/player_name_messages.h"
#include "protocol/messages/message_routes.h"
#include "protocol/messages/protocol_formatter.h"
#include "protocol/messages/purchase_digest.h"
#include "protocol/messages/site_messages.h"
#include "protocol/messages/task_messages.h"
#include "servers/loopback/account_saves.h"
#include "servers/loopback/game_server_rewards.h"
#include "servers/loopback/guild_server.h"
#include "servers/loopback/server_codec.h"

namespace Vavovi::Servers {

using namespace Vavovi::Protocol;
using Vessa::Boxed;

namespace {

// The development requests: answered only while the development switch is
// on. The client's error report is not one of them: every build sends it.
bool IsDevelopmentOnly(std::string_view type) {
  return type.starts_with("Debug") && type != "DebugClientError";
}

// The longest player name, in UTF-16 units (what the name field counts).
constexpr std::size_t MaxPlayerNameUnits = 16;

// The request as T when its type name is `name`: a name test first, since a
// failed cast through the record hierarchy costs more than a whole served
// heartbeat's dispatch.
template <class T>
std::shared_ptr<T> As(std::string_view type, std::string_view name, const Boxed& body) {
  return type == name ? ExactlyAs<T>(body) : nullptr;
}

Boxed Create(std::string_view shortName) {
  if (shortName == "EmptyResult") return Boxed(Vessa::EmptyResult::Empty());
  return Vessa::ObjectType::CreateObject(std::string(ProtocolFormatter::NamePrefix) + std::string(shortName));
}


// The decks a player chooses from (CardDeckTypes A to E), and the slots a
// deck has at most.
constexpr std::int32_t CardDeckCount = 5;
constexpr std::int32_t MaxEquipSlots = 6;

// A curve of the rules by key, read on the server's thread: a curve built on
// a base curve would look its base up in the client's store, so only curves
// of their own are read here; null for the others and for a missing key.
const Model::ValueLevelUpInfo* OwnCurve(const GameRules& rules, const Vessa::NullableString& key) {
  const auto found = rules.Curves.find(key.value_or(""));
  if (found == rules.Curves.end() || !found->second || !Vessa::IsNullOrEmpty(found->second->BaseInfo)) return nullptr;
  return found->second.get();
}

// The slots of the attack decks a player has: the bought ones, raised by the
// free ones the character level opens. The client opens those on its own
// copy without asking, so they count here as they count there.
std::int32_t EquipSlotsOpen(const GameRules& rules, const Model::GameData& save) {
  std::int32_t open = std::clamp(save.EquipPetAttackSlots, 0, MaxEquipSlots);
  if (!rules.Game) return open;
  const Model::ValueLevelUpInfo* levels = OwnCurve(rules, rules.Game->OpenEquipPetSlotLevel);
  const Model::ValueLevelUpInfo* prices = OwnCurve(rules, rules.Game->OpenEquipPetSlotPrices);
  if (!levels || !prices) return open;
  while (open < MaxEquipSlots && levels->GetValue(open) <= static_cast<float>(save.CharacterLevel) &&
         prices->GetValue(open) <= 0.0f)
    ++open;
  return open;
}

// A reward's currency amounts, in the order of its fields: the order in
// which a grant pushes them.
constexpr std::pair<Model::CurrencyTypes, std::int32_t Model::RewardInfo::*> RewardCurrencies[] = {
    {Model::CurrencyTypes::Gold, &Model::RewardInfo::Gold},
    {Model::CurrencyTypes::Diamond, &Model::RewardInfo::Diamond},
    {Model::CurrencyTypes::Ring, &Model::RewardInfo::Ring},
    {Model::CurrencyTypes::Wasabi, &Model::RewardInfo::Wasabi},
    {Model::CurrencyTypes::Ketchup, &Model::RewardInfo::Ketchup},
    {Model::CurrencyTypes::Beer, &Model::RewardInfo::Beer},
    {Model::CurrencyTypes::Sala, &Model::RewardInfo::Sala},
    {Model::CurrencyTypes::SoySauce, &Model::RewardInfo::SoySauce},
    {Model::CurrencyTypes::Jam, &Model::RewardInfo::Jam},
    {Model::CurrencyTypes::Vitality, &Model::RewardInfo::Vitality},
    {Model::CurrencyTypes::Experience, &Model::RewardInfo::Experience},
    {Model::CurrencyTypes::BlackIronCoin, &Model::RewardInfo::BlackIronCoin}};

// `add` added into `into`: its currencies (each held within the int32
// range), and copies of its hotpots, cards and items.
void AddRewardInto(Model::RewardInfo& into, const Model::RewardInfo& add) {
  for (const auto& [type, field] : RewardCurrencies) into.*field = Plus(into.*field, std::max(0, add.*field));
  for (const auto& hotpot : add.Hotpots)
    if (hotpot) into.Hotpots.push_back(CloneRecord(hotpot));
  for (const auto& card : add.Cards)
    if (card) into.Cards.push_back(CloneRecord(card));
  for (const auto& item : add.InventoryItems)
    if (item) into.InventoryItems.push_back(CloneRecord(item));
}


// The main level after `played` in the configuration's order (across
// series); none for the last one or a level off the main line. A level is
// named by its key or its data id, both of which lead to one record.
std::optional<std::string> NextMainLevel(const GameRules& rules, const Model::LevelBasicInfo& played) {
  const auto& line = rules.MainLevels;
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    if (const auto at = rules.Levels.find(line[i]); at != rules.Levels.end() && at->second.get() == &played)
      return line[i + 1];
  return std::nullopt;
}

// Whether the save holds a record of the main level `key` (under its key or
// its data id).
bool HoldsLevel(const GameRules& rules, const Model::GameData& save, const std::string& key) {
  const auto wanted = rules.Levels.find(key);
  for (const auto& each : save.MainLevels) {
    if (!each || !each->Level) continue;
    if (*each->Level == key) return true;
    if (const auto at = rules.Levels.find(*each->Level);
        wanted != rules.Levels.end() && at != rules.Levels.end() && at->second == wanted->second)
      return true;
  }
  return false;
}

// A value from min to max, both included (a maximum below its minimum
// counts as the minimum), from one step of the generator.
std::int32_t DrawBetween(Vessa::Helpers::SeededRandom& random, std::int32_t min, std::int32_t max) {
  const std::int32_t draw = random.NextInt();
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
  return static_cast<std::int32_t>(min + static_cast<std::int64_t>(static_cast<std::uint64_t>(draw) % span));
}

// A pool entry's weight in millionths of its rate, so the pick is made in
// integers (a rate below 0 or not a number weighs nothing).
std::int64_t PoolWeightOf(float rate) {
  if (!(rate > 0.0f)) return 0;
  const double millionths = static_cast<double>(rate) * 1'000'000.0 + 0.5;
  return millionths >= 1e15 ? static_cast<std::int64_t>(1e15) : static_cast<std::int64_t>(millionths);
}

// The most hotpots one draw gives: more than any hotpot slot list holds, so
// a hostile range never loops for long.
constexpr std::int32_t MostHotpotsADraw = 16;

// One key of `keys` by one step of the generator; empty for no keys.
std::string PickKey(Vessa::Helpers::SeededRandom& random, const std::vector<std::string>& keys) {
  const auto step = static_cast<std::uint32_t>(random.NextInt());
  return keys.empty() ? std::string() : keys[step % keys.size()];
}

// The pets of `rare` among the rules, in key order.
std::vector<std::string> PetsOfRarity(const GameRules& rules, Model::RareValue rare) {
  std::vector<std::string> keys;
  for (const auto& [key, each] : rules.PetRarities)
    if (each == rare) keys.push_back(key);
  return keys;
}

// The hotpots a draw may deal a player of `level`: of `rare` (any rarity
// for none), of a weight above 0 and open at that level, each record once
// (the rules hold a record under its key and its data id), with their
// weights in millionths.
std::vector<std::pair<std::string, std::int64_t>> HotpotsOfRarity(const GameRules& rules,
                                                                  std::optional<Model::RareValue> rare,
                                                                  std::int32_t level) {
  std::vector<std::pair<std::string, std::int64_t>> keys;
  std::vector<const Model::HotpotInfo*> seen;
  for (const auto& [key, info] : rules.Hotpots) {
    if (!info || (rare && info->Rare != *rare) || std::find(seen.begin(), seen.end(), info.get()) != seen.end()) continue;
    seen.push_back(info.get());
    const std::int64_t weight = PoolWeightOf(info->RandomWeight);
    if (weight <= 0 || info->OpenedCharacterLevel > level) continue;
    keys.emplace_back(key, weight);
  }
  return keys;
}

// One key of `weighted` by its weight, by one step of the generator; empty
// for none.
std::string PickWeighted(Vessa::Helpers::SeededRandom& random,
                         const std::vector<std::pair<std::string, std::int64_t>>& weighted) {
  const auto step = static_cast<std::uint64_t>(random.NextInt());
  std::int64_t total = 0;
  for (const auto& each : weighted) total += each.second;
  if (total <= 0) return std::string();
  auto pick = static_cast<std::int64_t>(step % static_cast<std::uint64_t>(total));
  for (const auto& [key, weight] : weighted) {
    if (pick < weight) return key;
    pick -= weight;
  }
  return std::string();
}

// `count` cards of `pet` into the reward, merged with its cards of that pet.
void AddCardsInto(Model::RewardInfo& reward, const std::string& pet, std::int32_t count) {
  if (pet.empty() || count <= 0) return;
  for (const auto& card : reward.Cards)
    if (card && card->PetCard == pet) {
      card->Count = Plus(card->Count, count);
      return;
    }
  auto card = std::make_shared<Model::CardInstance>();
  card->PetCard = pet;
  card->Count = count;
  reward.Cards.push_back(card);
}

// Drawn hotpots into the reward: `count` of them (held within
// MostHotpotsADraw), each of a rarity weighed by `rates` (any rarity
// without rates) and then one hotpot of that rarity by the hotpots'
// weights, among those open at the player's level `rank`; a rarity with
// no such hotpot gives none.
void AddHotpotsInto(Model::RewardInfo& reward, Vessa::Helpers::SeededRandom& random, const GameRules& rules,
                    std::int32_t count, const Model::HotpotRareConfig* rates, std::int32_t rank) {
  using R = Model::RareValue;
  for (std::int32_t i = 0; i < std::min(count, MostHotpotsADraw); ++i) {
    std::optional<R> rare;
    if (rates != nullptr) {
      const std::pair<R, std::int64_t> weights[] = {{R::Normal, PoolWeightOf(rates->HotpotRate_N)},
                                                    {R::Rare, PoolWeightOf(rates->HotpotRate_R)},
                                                    {R::Epic, PoolWeightOf(rates->HotpotRate_SR)},
                                                    {R::Legend, PoolWeightOf(rates->HotpotRate_SSR)}};
      std::int64_t total = 0;
      for (const auto& [each, weight] : weights) total += weight;
      if (total > 0) {
        std::int64_t pick = static_cast<std::int64_t>(static_cast<std::uint64_t>(random.NextInt()) %
                                                      static_cast<std::uint64_t>(total));
        for (const auto& [each, weight] : weights) {
          if (!rare && pick < weight) rare = each;
          pick -= weight;
        }
      }
    }
    const std::string key = PickWeighted(random, HotpotsOfRarity(rules, rare, rank));
    if (key.empty()) continue;
    auto hotpot = std::make_shared<Model::HotpotSlotItem>();
    hotpot->State = Model::HotpotSlotStates::HasHotpot;
    hotpot->Hotpot = key;
    hotpot->Rank = rank;
    const auto info = rules.Hotpots.find(key);
    hotpot->Duration = info->second->CookingDuration;
    reward.Hotpots.push_back(hotpot);
  }
}

}  // namespace

// A granted purchase as one line of the store: its transaction id in hex
// (any bytes a client sends stay on one line), then the reward's currency
// amounts in RewardCurrencies' order.
std::string PurchaseLine(const std::string& transaction, const Model::RewardInfo& reward) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string line;
  for (const unsigned char c : transaction) {
    line += Digits[c >> 4];
    line += Digits[c & 15];
  }
  for (const auto& [type, field] : RewardCurrencies) line += " " + std::to_string(reward.*field);
  return line;
}

// The line read back; nothing for a line that is not one.
std::optional<std::pair<std::string, std::shared_ptr<Model::RewardInfo>>> ReadPurchaseLine(std::string_view line) {
  const auto space = line.find(' ');
  if (space == std::string_view::npos || space == 0 || space % 2 != 0) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string transaction;
  for (std::size_t i = 0; i < space; i += 2) {
    const int high = nibble(line[i]), low = nibble(line[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    transaction += static_cast<char>(high * 16 + low);
  }
  auto reward = std::make_shared<Model::RewardInfo>();
  std::string_view rest = line.substr(space);
  for (const auto& [type, field] : RewardCurrencies) {
    if (rest.empty() || rest.front() != ' ') return std::nullopt;
    rest.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || value < 0) return std::nullopt;
    reward.get()->*field = value;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  }
  if (!rest.empty()) return std::nullopt;
  return std::pair{std::move(transaction), std::move(reward)};
}

GameServer::GameServer(GameServerSettings settings)
    : LoopbackServer("GameServer", settings.Server),
      settings_(std::move(settings)),
      bson_(std::make_unique<Vessa::BsonDataWriter>()) {
  if (!settings_.LoginDigests || !settings_.GuildDigests) throw std::invalid_argument("digests");
  if (!settings_.Samples.NewPlayer) throw std::invalid_argument("samples");
}

GameServer::~GameServer() { Stop(); }

void GameServer::SetGuildServer(const Vessa::Networking::IPEndPoint& endPoint) {
  std::lock_guard guard(stateLock_);
  guild_ = endPoint;
  ++contentGeneration_;
}

void GameServer::SetLoginContent(GameLoginContent content) {
  std::lock_guard guard(stateLock_);
  content_ = std::move(content);
  ++contentGeneration_;
}

void GameServer::SetRules(GameRules rules) {
  std::lock_guard guard(stateLock_);
  rules_ = std::move(rules);
}

void GameServer::SetChallengedByAnotherPlayer(bool on) {
  std::lock_guard guard(stateLock_);
  challenged_ = on;
}

void GameServer::SetDevelopment(bool on) {
  std::lock_guard guard(stateLock_);
  settings_.Development = on;
}

void GameServer::SetSave(std::int64_t playerId, const std::shared_ptr<Model::GameData>& save) {
  if (!save) throw std::invalid_argument("save");
  std::lock_guard guard(stateLock_);
  Player& player = players_[playerId];
  player.Save = CloneRecord(save);
  player.Save->Id = playerId;
  Changing(player);
}

std::shared_ptr<Model::GameData> GameServer::SaveOf(std::int64_t playerId) const {
  std::lock_guard guard(stateLock_);
  const auto it = players_.find(playerId);
  return it == players_.end() ? nullptr : CloneRecord(it->second.Save);
}

std::shared_ptr<Model::PlayerDefenseInfo> GameServer::DefenseOf(std::int64_t playerId) const {
  std::lock_guard guard(stateLock_);
  const auto it = players_.find(playerId);
  return it == players_.end() ? nullptr : CloneRecord(it->second.Defense);
}

std::int32_t GameServer::GrantedDiamonds(std::int64_t playerId) const {
  std::lock_guard guard(stateLock_);
  const auto it = players_.find(playerId);
  return it == players_.end() ? 0 : it->second.Diamonds;
}

std::int64_t GameServer::PlayerOf(std::uint64_t session) const {
  std::lock_guard guard(stateLock_);
  const auto it = sessions_.find(session);
  return it == sessions_.end() ? 0 : it->second;
}

void GameServer::OnSessionEnded(std::uint64_t session) {
  std::lock_guard guard(stateLock_);
  sessions_.erase(session);
}

std::vector<Outgoing> GameServer::ByRoute(std::string_view type, std::int32_t channel, Boxed answer) {
  std::vector<Outgoing> out;
  // Mostly the same request after the same: the route table is searched
  // only for another.
  if (lastRoute_ == nullptr || lastRoute_->Name != type) lastRoute_ = FindRoute(type);
  const MessageRoute* route = lastRoute_;
  if (route == nullptr || route->Kind != MessageKind::Request || route->Answers.empty()) {
    out.push_back(Outgoing::Answer(Error("ServerNotImplemented"), channel));
    return out;
  }
  // The pushes the answer's continuation reads are the caller's, made from
  // what changed: a blank push would overwrite the client's record of that
  // thing with nothing, so none is invented here.
  if (answer.IsNull()) answer = Create(route->Answers.front());
  out.push_back(Outgoing::Answer(answer, channel));
  return out;
}

Model::GameData& GameServer::Changing(Player& player) {
  player.Unsaved = true;
  player.KeepFailed = false;
  player.SaveElement.clear();
  player.Answer.reset();
  return *player.Save;
}

// The save and the sample guild are most of a login answer, and they change
// far less often than players log in: the save's element is encoded once
// per change, the guild's once, and each is put into the answer's document
// in place of the absent value the writer wrote there. The bytes are the
// record writer's for each element; the answer's server time and guild
// digest are moved last. The document up to them then comes again at the
// player's next login on the session while neither the save nor the
// document's length changed; the session's codec reuses its packed and
// enciphered form.
namespace {

// The BSON value of a UTC date-time: milliseconds since 1970, as the
// record writer computes them.
void PutDateTime(std::uint8_t* at, Vessa::DateTime t) {
  constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000LL;
  const auto ms = static_cast<std::uint64_t>((t.Ticks() - UnixEpochTicks) / Vessa::TimeSpan::TicksPerMillisecond);
  for (int i = 0; i < 8; ++i) at[i] = static_cast<std::uint8_t>(ms >> (8 * i));
}

// Where the value of the top-level element `key` starts.
std::size_t ValueAt(std::span<const std::uint8_t> document, std::string_view key, std::uint8_t type) {
  const auto element = TopElement(document, key);
  if (!element || element->size() < 2 + key.size() || (*element)[0] != type) return 0;
  return static_cast<std::size_t>(element->data() - document.data()) + 2 + key.size();
}

// The standing a profile tells of its player, on a save started from the
// new player's: the name (taken, so no name is asked for), level, rank,
// defence and guild membership, with the guild system open.
void TakeProfile(Model::GameData& save, const Model::PlayerPublicInfo& profile) {
  save.PlayerName = profile.PlayerName;
  save.PlayerNameCreated = !Vessa::IsNullOrEmpty(profile.PlayerName);
  save.CharacterLevel = std::max(1, profile.CharacterLevel);
  save.BattleRank = profile.BattleRank;
  save.AverageDefendTowerCount = profile.AverageDefendTowerCount;
  save.DefendTowerMin = profile.AverageDefendTowerCount;
  save.DefendTowerMax = profile.AverageDefendTowerCount;
  // The player's own window reads the figures others see of it.
  if (profile.Brief) save.Stats = CloneRecord(profile.Brief);
  if (Vessa::IsNullOrEmpty(profile.GuildId)) {
    save.Guild = nullptr;
    return;
  }
  auto guild = std::make_shared<Model::PlayerGuildData>();
  guild->GuildId = profile.GuildId;
  guild->GuildName = profile.GuildName;
  guild->GuildIconKey = profile.GuildFlagKey;
  guild->GuildTitle = profile.GuildTitle;
  guild->GuildContribution = profile.GuildContribution;
  save.Guild = std::move(guild);
  // A member has the guild system open, whatever the new player's save holds.
  auto& opened = save.OpenedGameSystem;
  if (std::find(opened.begin(), opened.end(), Model::GameSystemEnum::Guild) == opened.end())
    opened.push_back(Model::GameSystemEnum::Guild);
}

}  // namespace

std::optional<Vessa::Boxed> GameServer::PatchedAnswer(Player& player, Vessa::DateTime now,
                                                      const Vessa::NullableString& digest) {
  if (!player.Answer || player.AnswerGeneration != contentGeneration_ || now.Kind() != Vessa::DateTimeKind::Utc ||
      (player.DigestAt == 0 ? digest.has_value() : !digest || digest->size() != player.DigestLength))
    return std::nullopt;
  // Patched in place unless the last answer is still held somewhere (it is
  // encoded before the next request is served, so it never is).
  if (player.Answer.use_count() > 1) player.Answer = std::make_shared<PreparedDocument>(*player.Answer);
  std::vector<std::uint8_t>& document = player.Answer->Bytes;
  PutDateTime(document.data() + player.TimeAt, now);
  if (player.DigestAt != 0)
    std::copy(digest->begin(), digest->end(), document.begin() + static_cast<std::ptrdiff_t>(player.DigestAt));
  return Boxed(player.Answer);
}

Vessa::Boxed GameServer::LoginAnswer(Player& player, const std::shared_ptr<GameLoginResult>& answer) {
  const std::string digest = answer->GuildMD5.value_or("");
  player.Answer.reset();
  auto element = [this](std::vector<std::uint8_t>& kept, const char* key, auto fill) {
    if (!kept.empty()) return true;
    auto probe = std::make_shared<GameLoginResult>();
    fill(*probe);
    const auto document = BsonOf(*bson_, Boxed(probe));
    const auto found = TopElement(document, key);
    if (!found) return false;
    kept.assign(found->begin(), found->end());
    return true;
  };
  if (!element(player.SaveElement, "Data", [&](GameLoginResult& r) { r.Data = player.Save; })) return Boxed(answer);
  const bool sampleGuild = answer->Guild && answer->Guild == settings_.Samples.Guild;
  if (sampleGuild && !element(guildElement_, "Guild", [&](GameLoginResult& r) { r.Guild = answer->Guild; }))
    return Boxed(answer);

  const auto save = std::exchange(answer->Data, nullptr);
  const auto guild = sampleGuild ? std::exchange(answer->Guild, nullptr) : nullptr;
  const auto document = BsonOf(*bson_, Boxed(answer));
  answer->Data = save;
  if (sampleGuild) answer->Guild = guild;
  std::optional<Replaced> withGuild;
  if (sampleGuild && !(withGuild = ReplaceTopElement(document, "Guild", guildElement_))) return Boxed(answer);
  auto whole = ReplaceTopElement(withGuild ? withGuild->Bytes : document, "Data", player.SaveElement);
  if (!whole) return Boxed(answer);
  // The fields that change from login to login go last (the client reads
  // the answer's fields by name, in any order): everything before them then
  // comes again at the next login, enciphered too, since CBC goes block
  // after block from the start.
  MoveTopElementLast(whole->Bytes, "ServerTime");
  if (answer->GuildMD5) MoveTopElementLast(whole->Bytes, "GuildMD5");
  // Kept for the next login when its time and digest can be found: a
  // digest string of its own length follows its 4-byte length.
  const std::size_t timeAt = ValueAt(whole->Bytes, "ServerTime", 0x09);
  const std::size_t digestAt = answer->GuildMD5 ? ValueAt(whole->Bytes, "GuildMD5", 0x02) : 0;
  auto statedLength = [&](std::size_t at) {
    const auto& b = whole->Bytes;
    return static_cast<std::size_t>(b[at]) | static_cast<std::size_t>(b[at + 1]) << 8 |
           static_cast<std::size_t>(b[at + 2]) << 16 | static_cast<std::size_t>(b[at + 3]) << 24;
  };
  const bool digestFound = !answer->GuildMD5 || (digestAt != 0 && whole->Bytes.size() >= digestAt + 4 + digest.size() + 1 &&
                                                 statedLength(digestAt) == digest.size() + 1);
  if (timeAt != 0 && whole->Bytes.size() >= timeAt + 8 && digestFound && answer->ServerTime.Kind() == Vessa::DateTimeKind::Utc) {
    // Only the time and the digest change from login to login.
    std::vector<PreparedDocument::Range> changing{{timeAt, 8}};
    if (answer->GuildMD5) changing.push_back({digestAt + 4, digest.size()});
    // Its own stamp: PatchedAnswer writes nothing but the time and the
    // digest, its changing ranges, while it keeps the document.
    player.Answer =
        std::make_shared<PreparedDocument>(std::move(whole->Bytes), std::move(changing), PreparedDocument::NewStamp());
    player.AnswerGeneration = contentGeneration_;
    player.TimeAt = timeAt;
    player.DigestAt = answer->GuildMD5 ? digestAt + 4 : 0;
    player.DigestLength = digest.size();
    return Boxed(player.Answer);
  }
  return Boxed(std::make_shared<PreparedDocument>(std::move(whole->Bytes), std::vector<PreparedDocument::Range>{}));
}

Vessa::Boxed GameServer::HeartBeatAnswer(Vessa::DateTime now) {
  // The answer differs from the last only in its time: the last document is
  // patched unless it is still held somewhere (it is encoded before the next
  // request is served, so it never is).
  if (heartbeat_ && heartbeat_.use_count() == 1 && now.Kind() == Vessa::DateTimeKind::Utc) {
    PutDateTime(heartbeat_->Bytes.data() + heartbeatTimeAt_, now);
    return Boxed(heartbeat_);
  }
  heartbeat_.reset();
  auto answer = std::make_shared<HeartBeatResult>();
  answer->ServerTime = now;
  auto document = BsonOf(*bson_, Boxed(answer));
  const std::size_t timeAt = ValueAt(document, "ServerTime", 0x09);
  if (timeAt == 0 || document.size() < timeAt + 8 || now.Kind() != Vessa::DateTimeKind::Utc) return Boxed(answer);
  heartbeat_ = std::make_shared<PreparedDocument>(std::move(document), std::vector<PreparedDocument::Range>{});
  heartbeatTimeAt_ = timeAt;
  return Boxed(heartbeat_);
}

std::vector<Outgoing> GameServer::TakeOver(std::uint64_t session, std::int64_t playerId) {
  // One session per player: an earlier one is told why and closed, before
  // this login's answer.
  std::vector<Outgoing> kicks;
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    if (it->second != playerId || it->first == session) {
      ++it;
      continue;
    }
    auto kicked = std::make_shared<KickedNotify>();
    kicked->Reason = Model::KickedReasons::LoginInAnotherPlace;
    kicks.push_back(Outgoing::Kick(Boxed(kicked), it->first));
    it = sessions_.erase(it);
  }
  sessions_[session] = playerId;
  return kicks;
}

std::vector<Outgoing> GameServer::LogIn(std::uint64_t session, std::int64_t playerId, std::int32_t channel) {
  auto& player = players_[playerId];
  std::filesystem::path unreadableSave;
  if (!player.Save && settings_.Saves) {
    player.Save = settings_.Saves->Load(playerId, &unreadableSave);
    // The purchases granted in earlier runs stay granted.
    bool leftOut = false;
    for (const auto& line : settings_.Saves->LoadPurchases(playerId)) {
      auto granted = ReadPurchaseLine(line);
      if (!granted) {
        WriteLog("GameServer a kept purchase of player " + std::to_string(playerId) + " cannot be read; left out");
        leftOut = true;
        continue;
      }
      auto result = std::make_shared<PurchaseInAppProductResult>();
      result->Rewards = granted->second;
      player.Purchases.emplace(std::move(granted->first), std::move(result));
    }
    // The next grant writes the file again without the lines left out.
    if (leftOut) settings_.Saves->KeepPurchasesAside(playerId);
  }
  if (!player.Save) {
    // The seasoned sample's own id starts from its save; every other player
    // from the new player's, the second sample player under its own profile.
    const auto& seasoned = settings_.Samples.SeasonedPlayer;
    const bool isSeasoned = seasoned && seasoned->Id == playerId;
    player.Save = CloneRecord(isSeasoned ? seasoned : settings_.Samples.NewPlayer);
    player.Save->Id = playerId;
    const auto& second = settings_.Samples.SecondPlayer;
    if (!isSeasoned && second && second->PlayerId == playerId) TakeProfile(*player.Save, *second);
    // A sample's dates were written long before this run: a stove of the
    // sample that is cooking finishes a minute after the account's first
    // login, so a fresh account shows a hotpot coming ready.
    const auto seeded = ToMillis(Now()) + Vessa::TimeSpan::FromSeconds(SampleCookingSeconds);
    for (const auto& stove : player.Save->CookingSlots)
      if (stove && stove->State == Model::CookingSlotStates::HasHotPot) stove->FinishTime = seeded;
    // Its day's tasks belong to the day of that login: left on the sample's
    // date, the first login would start a new day and deal them afresh.
    if (player.Save->DailyResetTime.Ticks() != 0) player.Save->DailyResetTime = ToMillis(Now()).Date();
    // The seasoned sample's protection was written from the islands'
    // reference instant: moved to this login like them, it is running now.
    if (isSeasoned && player.Save->BattleProtectEndTime > SampleIslandReference())
      player.Save->BattleProtectEndTime = player.Save->BattleProtectEndTime + (ToMillis(Now()) - SampleIslandReference());
    // A save that could not be read starts the account again: the player is
    // told so in the mailbox, not left to wonder where the account went.
    if (!unreadableSave.empty()) {
      player.Save->Mails.push_back(UnreadableSaveMail(unreadableSave.filename().string(), ToMillis(Now())));
      player.Save->NewMailFlag = true;
    }
    player.Unsaved = true;
    player.KeepFailed = false;
  }
  const auto& seasonedSample = settings_.Samples.SeasonedPlayer;
  if (!player.IslandsSeeded && seasonedSample && seasonedSample->Id == playerId) {
    // The islands' phases were written from a reference instant: they are
    // moved to this login, so the first island is in its defend phase now.
    const auto shift = ToMillis(Now()) - SampleIslandReference();
    for (const auto& island : settings_.Samples.SeasonedIslands) {
      if (!island) continue;
      auto copy = CloneRecord(island);
      copy->AttackEndTime = copy->AttackEndTime + shift;
      copy->DefendEndTime = copy->DefendEndTime + shift;
      copy->ClaimEndTime = copy->ClaimEndTime + shift;
      player.Islands.push_back(std::move(copy));
    }
    player.Answer.reset();
  }
  player.IslandsSeeded = true;
  if (settings_.BattleReports) settings_.BattleReports->Record(playerId, player.Save->BattleNotifyItems);
  std::vector<Outgoing> kicks = TakeOver(session, playerId);
  auto withKicks = [&kicks](std::vector<Outgoing> out) {
    if (kicks.empty()) return out;
    kicks.insert(kicks.end(), std::make_move_iterator(out.begin()), std::make_move_iterator(out.end()));
    return std::move(kicks);
  };
  const auto now = ToMillis(Now());
  const auto& guild = player.Save->Guild;
  const bool inGuild = guild && guild->GuildId && !guild->GuildId->empty();
  Vessa::NullableString digest;
  if (inGuild) digest = settings_.GuildDigests->Issue(playerId, *guild->GuildId, now);
  // The record is built only when the last answer cannot be patched.
  if (auto patched = PatchedAnswer(player, now, digest))
    return withKicks(ByRoute("GameLogin", channel, std::move(*patched)));
  auto r = std::make_shared<GameLoginResult>();
  // The stored save itself: answers are encoded on the I/O thread before the
  // next request can change it, and the owner's readers copy it under the lock.
  r->Data = player.Save;
  r->PubId = "P" + std::to_string(playerId);
  // The client builds its list of played levels from the answer's own list,
  // not the save's: without it a save kept across runs would show no stars.
  for (const auto& level : player.Save->MainLevels) r->MainLevels.push_back(CloneRecord(level));
  // Likewise the battle history: the client's list is the answer's, and a
  // save whose notifications stayed behind would show an empty history.
  for (const auto& item : player.Save->BattleNotifyItems) r->BattleNotifyItems.push_back(CloneRecord(item));
  r->ServerTime = now;
  r->PerfectProtects = std::make_shared<Model::PerfectProtectInfo>();
  r->Social = content_.Social;
  r->Shop = content_.Shop;
  r->Ads = content_.Ads;
  r->TouTiao = content_.TouTiao;
  r->IronSource = content_.IronSource;
  for (const auto& item : content_.CardSupplies) r->CardSupplies.push_back(CloneRecord(item));
  for (const auto& island : player.Islands) r->ResourceIslands.push_back(CloneRecord(island));
  if (inGuild) {
    r->GuildIP = guild_.Address();
    r->GuildPort = guild_.Port();
    r->GuildMD5 = digest;
    // Never changed in place (a change makes a new record): shared, not copied.
    if (const auto* served = ServedGuild(guild->GuildId)) r->Guild = *served;
  }
  return withKicks(ByRoute("GameLogin", channel, LoginAnswer(player, r)));
}

std::vector<Outgoing> GameServer::Purchase(const Call& c, const PurchaseInAppProduct& request) {
  auto& player = players_[c.PlayerId];
  const std::string transaction = request.TransactionId.value_or("");
  const auto known = player.Purchases.find(transaction);
  // The shop's product of that id, and the player's promotion record of it
  // (the first-charge offer's, by the product's name).
  const Model::InAppPurchaseInfo* product = nullptr;
  if (const Model::ShopConfig* shop = ShopRules())
    for (const auto& each : shop->InAppPurchaseItems)
      if (!product && each && each->ProductId == request.ProductId) product = each.get();
  auto promotionAt = [&]() -> std::size_t {
    const auto& list = player.Save->Promotions;
    for (std::size_t i = 0; product != nullptr && !Vessa::IsNullOrEmpty(product->Name) && i < list.size(); ++i)
      if (list[i] && list[i]->ProductName == product->Name) return i;
    return list.size();
  };
  // A repeat of a granted transaction gets the same answer and nothing more.
  // The promotion push goes before every granted answer: the product's
  // promotion record when the player has one, else a push naming none.
  auto promoted = [this, &c, &player, &promotionAt](Boxed answer) {
    auto notify = std::make_shared<PromotionNotify>();
    if (const std::size_t at = promotionAt(); at < player.Save->Promotions.size())
      notify->Promotion = CloneRecord(player.Save->Promotions[at]);
    auto out = ByRoute("PurchaseInAppProduct", c.Channel, std::move(answer));
    out.insert(out.begin(), Outgoing::Push(Boxed(notify)));
    return out;
  };
  if (known != player.Purchases.end()) return promoted(Boxed(CloneRecord(known->second)));
  if (settings_.PurchaseSalt.empty() || transaction.empty()) return {Outgoing::Answer(Error("RequestIsInvalid"), c.Channel)};
  const std::string expected = PurchaseDigest::Compute(c.PlayerId, request.ProductId.value_or(""), transaction,
                                                       request.Time, settings_.PurchaseSalt);
  if (!SameSecret(expected, request.MD5.value_or(""))) return {Outgoing::Answer(Error("RequestIsInvalid"), c.Channel)};
  // The shop's product of that id grants its currency and amount, or, the
  // season pass, the pass itself: its promotion record bought. Money paid
  // for anything else is refused (the store keeps it pending) rather than
  // paid out as goods the product never named.
  if (product == nullptr) return {Outgoing::Answer(Error("DataNotFound"), c.Channel)};
  const Model::SeasonConfig* season = rules_.Progress.Season.get();
  const bool seasonPass = season != nullptr && !Vessa::IsNullOrEmpty(season->SeasonPassProduct) &&
                          !Vessa::IsNullOrEmpty(product->Name) && season->SeasonPassProduct == product->Name;
  std::int32_t Model::RewardInfo::*field = nullptr;
  if (!seasonPass && product->Amount > 0)
    for (const auto& [type, member] : RewardCurrencies)
      if (type == product->Currency) field = member;
  if (!seasonPass && field == nullptr) return {Outgoing::Answer(Error("RewardNotFound"), c.Channel)};
  auto result = std::make_shared<PurchaseInAppProductResult>();
  result->Rewards = std::make_shared<Model::RewardInfo>();
  if (field != nullptr) (*result->Rewards).*field = product->Amount;
  player.Diamonds = Plus(player.Diamonds, result->Rewards->Diamond);
  std::vector<Outgoing> pushes;
  Grant(Changing(player), *result->Rewards, Model::CurrencyUpdateIntents::Charge, pushes);
  // The offer is bought: its panel hides on the push. The pass is the
  // bought promotion of its product, so a player without the record gets one.
  if (seasonPass && promotionAt() == player.Save->Promotions.size()) {
    auto pass = std::make_shared<Model::PromotionItem>();
    pass->ProductName = product->Name;
    pass->Purchased = true;
    Changing(player).Promotions.push_back(pass);
  }
  if (const std::size_t at = promotionAt(); at < player.Save->Promotions.size() && !player.Save->Promotions[at]->Purchased) {
    auto bought = CloneRecord(player.Save->Promotions[at]);
    bought->Purchased = true;
    Changing(player).Promotions[at] = bought;
  }
  player.Purchases.emplace(transaction, result);
  if (settings_.Saves) {
    std::vector<std::string> lines;
    for (const auto& [id, granted] : player.Purchases)
      if (granted && granted->Rewards) lines.push_back(PurchaseLine(id, *granted->Rewards));
    settings_.Saves->StorePurchases(c.PlayerId, lines);
  }
  return PushesThen(std::move(pushes), promoted(Boxed(CloneRecord(result))));
}

std::vector<Outgoing> GameServer::StartALevel(const Call& c, const StartLevel& request) {
  Player& player = *c.Who;
  if (Vessa::IsNullOrEmpty(request.LevelKey)) return {Outgoing::Answer(Error("RequestIsInvalid"), c.Channel)};
  constexpr std::int32_t Cost = 1;
  auto answer = std::make_shared<StartLevelResult>();
  const Model::GameData& save = *player.Save;
  std::int32_t diamonds = 0;
  if (save.Vitality >= Cost) {
    answer->VitalityConsumed = Cost;
  } else if (request.ConsumeDiamond) {
    // The missing vitality is paid for, at the shop's rate when there is one.
    const std::int32_t missing = Cost - std::max(0, save.Vitality);
    const Model::ShopConfig* shop = ShopRules();
    diamonds = shop ? std::max(1, shop->ConvertDiamondFromVitality(missing)) : missing;
    if (save.Diamond < diamonds) return {Outgoing::Answer(Error("NotEnoughDiamond"), c.Channel)};
    answer->VitalityConsumed = std::max(0, save.Vitality);
  } else {
    return {Outgoing::Answer(Error("NotEnoughVitality"), c.Channel)};
  }
  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  if (answer->VitalityConsumed > 0) {
    pushes.push_back(CurrencyPush(Model::CurrencyTypes::Vitality, changed.Vitality,
                                  changed.Vitality - answer->VitalityConsumed,
                                  Model::CurrencyUpdateIntents::ConsumeVitality));
    changed.Vitality -= answer->VitalityConsumed;
  }
  if (diamonds > 0) {
    pushes.push_back(CurrencyPush(Model::CurrencyTypes::Diamond, changed.Diamond, changed.Diamond - diamonds,
                                  Model::CurrencyUpdateIntents::ConsumeVitality));
    changed.Diamond -= diamonds;
  }
  changed.CurrentLevel = request.LevelKey;
  changed.IsLevelStarted = true;
  changed.LevelStartTime = ToMillis(Now());
  pushes.push_back(PlayingStatePush(changed));
  return PushesThen(std::move(pushes), ByRoute("StartLevel", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::FinishALevel(const Call& c, const FinishLevel& request) {
  Player& player = *c.Who;
  auto refuse = [&c](std::string_view status) { return std::vector<Outgoing>{Outgoing::Answer(Error(status), c.Channel)}; };
  if (!request.Info || Vessa::IsNullOrEmpty(request.Info->LevelKey)) return refuse("RequestIsInvalid");
  const Model::FinishLevelInfo& info = *request.Info;
  const std::string& key = *info.LevelKey;
  const Model::GameData& save = *player.Save;
  if (!save.IsLevelStarted || save.CurrentLevel != info.LevelKey) return refuse("LevelNotStarted");
  const auto level = rules_.Levels.find(key);
  if (level == rules_.Levels.end() || !level->second) return refuse("LevelNotFound");

  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  // The star and the bundle's currencies, the level and the playing state,
  // then the answer: room for the usual finish at once.
  pushes.reserve(8);
  auto answer = std::make_shared<FinishLevelResult>();
  answer->Duration = static_cast<std::int32_t>(
      std::clamp<std::int64_t>((ToMillis(Now()) - changed.LevelStartTime).Ticks / Vessa::TimeSpan::TicksPerSecond, 0,
                               std::numeric_limits<std::int32_t>::max()));
  std::shared_ptr<Model::PlayerLevelItem> item;
  for (const auto& each : changed.MainLevels)
    if (each && each->Level == info.LevelKey) item = each;
  const bool firstClear = !item || item->State != Model::LevelPlayState::Cleared;
  if (!item) {
    item = std::make_shared<Model::PlayerLevelItem>();
    item->Level = key;
    changed.MainLevels.push_back(item);
  }
  const bool won = info.TargetCleared && !info.Cancelled;
  if (won) {
    answer->Star = StarsOf(*level->second, info.Score, rules_.Battle.get());
    answer->StarAdd = std::max(0, answer->Star - item->Star);
    item->State = Model::LevelPlayState::Cleared;
    item->Star = std::max(item->Star, answer->Star);
    item->HighScore = std::max(item->HighScore, info.Score);
    if (answer->StarAdd > 0) {
      pushes.push_back(CurrencyPush(Model::CurrencyTypes::Star, changed.Star, Plus(changed.Star, answer->StarAdd),
                                    Model::CurrencyUpdateIntents::MainLevel));
      changed.Star = Plus(changed.Star, answer->StarAdd);
    }
    // The first clear's fixed rewards, then every win's draw from the
    // level's reward pool, granted together.
    answer->Rewards = firstClear && level->second->FirstTimeRewards ? CloneRecord(level->second->FirstTimeRewards)
                                                                     : std::make_shared<Model::RewardInfo>();
    const std::string poolKey = level->second->Rewards.value_or("");
    if (const auto pool = rules_.Pools.find(poolKey); !poolKey.empty() && pool != rules_.Pools.end() && pool->second)
      AddRewardInto(*answer->Rewards, *Draw(changed.Id, player, *pool->second));
    Grant(changed, *answer->Rewards, Model::CurrencyUpdateIntents::MainLevel, pushes);
    // The level's condition promises its currency for the first clear: paid
    // once, beside the level's own rewards, with its own push.
    if (firstClear)
      if (const auto condition = rules_.LevelConditions.find(key);
          condition != rules_.LevelConditions.end() && condition->second && condition->second->RewardValue > 0) {
        Model::RewardInfo promised;
        if (std::int32_t* amount = CurrencyOf(promised, condition->second->RewardType)) {
          *amount = condition->second->RewardValue;
          Grant(changed, promised, Model::CurrencyUpdateIntents::MainLevel, pushes);
        }
      }
    KeepALevelReplay(player, info, answer->Star);
  } else if (item->State == Model::LevelPlayState::New) {
    item->State = Model::LevelPlayState::Played;
  }
  auto state = std::make_shared<LevelStateNotify>();
  state->Item = CloneRecord(item);
  pushes.push_back(Outgoing::Push(Boxed(state)));
  // A win opens the next main level once: the client appends the record on
  // this push (a record pushed in state New it would ignore).
  if (won && level->second->LevelType == Model::LevelTypes::Main)
    if (const auto next = NextMainLevel(rules_, *level->second); next && !HoldsLevel(rules_, changed, *next)) {
      auto opened = std::make_shared<Model::PlayerLevelItem>();
      opened->Level = *next;
      opened->State = Model::LevelPlayState::New;
      changed.MainLevels.push_back(opened);
      auto added = std::make_shared<LevelAddNotify>();
      added->Key = *next;
      pushes.push_back(Outgoing::Push(Boxed(added)));
    }
  changed.IsLevelStarted = false;
  pushes.push_back(PlayingStatePush(changed));
  return PushesThen(std::move(pushes), ByRoute("FinishLevel", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::LevelUpACard(const Call& c, const PetLevelUp& request) {
  Player& player = *c.Who;
  auto refuse = [&c](std::string_view status) { return std::vector<Outgoing>{Outgoing::Answer(Error(status), c.Channel)}; };
  if (Vessa::IsNullOrEmpty(request.Key)) return refuse("RequestIsInvalid");
  const Model::GameData& save = *player.Save;
  std::size_t at = save.Pets.size();
  for (std::size_t i = 0; i < save.Pets.size(); ++i)
    if (save.Pets[i] && save.Pets[i]->Pet == request.Key) at = i;
  if (at == save.Pets.size()) return refuse("PetNotFound");
  const auto rarity = rules_.PetRarities.find(*request.Key);
  if (rarity == rules_.PetRarities.end()) return refuse("PetNotFound");
  const auto rare = static_cast<std::int32_t>(rarity->second);
  if (rare < 0 || rare >= static_cast<std::int32_t>(std::size(rules_.CardLevelUps)) || !rules_.CardLevelUps[rare])
    return refuse("DataNotFound");
  const auto& rows = rules_.CardLevelUps[rare]->LevelUps;
  const Model::PlayerPetItem& pet = *save.Pets[at];
  // Row n takes a card from level n to n + 1; past the last row the card is
  // at its highest level.
  if (pet.Level < 0 || static_cast<std::size_t>(pet.Level) >= rows.size() || !rows[static_cast<std::size_t>(pet.Level)])
    return refuse("FullLevel");
  const Model::CardLevelUpItem& row = *rows[static_cast<std::size_t>(pet.Level)];
  if (pet.CardNum < row.CardNum) return refuse("NotEnoughCard");
  if (save.Ring < row.Ring) return refuse("NotEnoughRing");
  std::int32_t gold = row.Gold;
  std::int32_t diamonds = 0;
  if (save.Gold < row.Gold) {
    // Only the shop's rate turns missing gold into diamonds.
    if (!request.ConsumeDiamond || !ShopRules()) return refuse("NotEnoughGold");
    gold = std::max(0, save.Gold);
    diamonds = std::max(1, ShopRules()->ConvertDiamondFromGold(row.Gold - gold));
    if (save.Diamond < diamonds) return refuse("NotEnoughDiamond");
  }

  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  using C = Model::CurrencyTypes;
  auto pay = [&](C type, std::int32_t amount) {
    if (amount == 0) return;
    std::int32_t& held = *CurrencyOf(changed, type);
    const std::int32_t after = Plus(held, -amount);
    pushes.push_back(CurrencyPush(type, held, after, Model::CurrencyUpdateIntents::PetLevelUp));
    held = after;
  };
  pay(C::Gold, gold);
  pay(C::Ring, row.Ring);
  pay(C::Diamond, diamonds);
  // A card's level-up earns the character experience, which may raise it.
  AddExperience(changed, row.Experience, rules_.PlayerRules.get(), Model::CurrencyUpdateIntents::PetLevelUp, pushes);
  Model::PlayerPetItem& item = *changed.Pets[at];
  item.CardNum -= row.CardNum;
  item.Level += 1;
  auto notify = std::make_shared<PetItemNotify>();
  notify->Item = CloneRecord(changed.Pets[at]);
  pushes.push_back(Outgoing::Push(Boxed(notify)));
  auto answer = std::make_shared<PetLevelUpResult>();
  answer->Key = request.Key;
  answer->ExperienceAdd = std::max(0, row.Experience);
  return PushesThen(std::move(pushes), ByRoute("PetLevelUp", c.Channel, Boxed(answer)));
}

std::shared_ptr<Model::RewardInfo> GameServer::Draw(std::int64_t playerId, Player& player, const Model::RewardPool& pool) {
  Vessa::Helpers::SeededRandom random(PoolDrawSeed(playerId, player.Draws++));
  auto reward = std::make_shared<Model::RewardInfo>();
  std::int64_t total = 0;
  for (const auto& item : pool.PoolItems)
    if (item) total += PoolWeightOf(item->PoolRate);
  if (total <= 0) return reward;
  // One step picks the entry, then one step for each amount, in the
  // entry's field order: the same seed always gives the same reward.
  std::int64_t pick = static_cast<std::int64_t>(static_cast<std::uint64_t>(random.NextInt()) %
                                                static_cast<std::uint64_t>(total));
  const Model::RewardPoolItem* chosen = nullptr;
  for (const auto& item : pool.PoolItems) {
    if (!item) continue;
    const std::int64_t weight = PoolWeightOf(item->PoolRate);
    if (pick < weight) {
      chosen = item.get();
      break;
    }
    pick -= weight;
  }
  if (chosen == nullptr) return reward;
  reward->Gold = std::max(0, DrawBetween(random, chosen->GoldMin, chosen->GoldMax));
  reward->Diamond = std::max(0, DrawBetween(random, chosen->DiamondMin, chosen->DiamondMax));
  reward->Ring = std::max(0, DrawBetween(random, chosen->RingMin, chosen->RingMax));
  reward->Vitality = std::max(0, DrawBetween(random, chosen->VitalityMin, chosen->VitalityMax));
  // Then the hotpots, and each rarity's cards by its percentage: a step
  // for the chance, a step for the count, a step for the pet.
  AddHotpotsInto(*reward, random, rules_, DrawBetween(random, chosen->HotpotMin, chosen->HotpotMax),
                 chosen->HotpotRare.get(), std::max(1, player.Save->CharacterLevel));
  for (const auto& cards : chosen->Cards) {
    if (!cards) continue;
    const auto chance = static_cast<std::uint64_t>(random.NextInt()) % 100'000'000u;
    const std::int32_t count = DrawBetween(random, cards->Min, cards->Max);
    const std::string pet = PickKey(random, PetsOfRarity(rules_, cards->Rare));
    if (chance < static_cast<std::uint64_t>(PoolWeightOf(cards->Percentage))) AddCardsInto(*reward, pet, count);
  }
  return reward;
}

std::shared_ptr<Model::RewardInfo> GameServer::Draw(std::int64_t playerId, Player& player,
                                                    const Model::RewardPoolEx& pool) {
  Vessa::Helpers::SeededRandom random(PoolDrawSeed(playerId, player.Draws++));
  auto reward = std::make_shared<Model::RewardInfo>();
  // The rank bands are not among the rules: a pool segmented by rank level
  // is read by the character level too.
  const std::int32_t level = player.Save->CharacterLevel;
  if (pool.PoolItems.empty()) return reward;
  // Entry L - 1 for level L, held within the list.
  const auto at = static_cast<std::size_t>(
      std::clamp<std::int64_t>(static_cast<std::int64_t>(level) - 1, 0, static_cast<std::int64_t>(pool.PoolItems.size()) - 1));
  const auto& item = pool.PoolItems[at];
  if (!item) return reward;
  reward->Gold = std::max(0, DrawBetween(random, item->GoldMin, item->GoldMax));
  reward->Ring = std::max(0, DrawBetween(random, item->RingMin, item->RingMax));
  reward->Diamond = std::max(0, DrawBetween(random, item->DiamondMin, item->DiamondMax));
  reward->Vitality = std::max(0, DrawBetween(random, item->VitalityMin, item->VitalityMax));
  reward->Experience = std::max(0, DrawBetween(random, item->ExperienceMin, item->ExperienceMax));
  AddHotpotsInto(*reward, random, rules_, DrawBetween(random, item->HotpotMin, item->HotpotMax), nullptr,
                 std::max(1, level));
  // PetCardCount cards: the least Legend, Epic and Rare counts first, the
  // rest Normal, each rarity's to one of its pets (a rarity the rules hold
  // no pet of gives none); the percentages and the kind limit are not read.
  using R = Model::RareValue;
  std::int32_t left = std::max(0, item->PetCardCount);
  const std::pair<R, std::int32_t> least[] = {
      {R::Legend, item->PetCardMinSSR}, {R::Epic, item->PetCardMinSR}, {R::Rare, item->PetCardMinR}, {R::Normal, left}};
  for (const auto& [rare, wanted] : least) {
    const std::int32_t count = std::clamp(wanted, 0, left);
    if (count == 0) continue;
    left -= count;
    AddCardsInto(*reward, PickKey(random, PetsOfRarity(rules_, rare)), count);
  }
  return reward;
}

std::vector<Outgoing> GameServer::CookAHotpot(const Call& c, const StartCooking& request) {
  Player& player = *c.Who;
  auto refuse = [&c](std::string_view status) { return std::vector<Outgoing>{Outgoing::Answer(Error(status), c.Channel)}; };
  const Model::GameData& save = *player.Save;
  if (request.Index < 0 || static_cast<std::size_t>(request.Index) >= save.HotpotSlots.size())
    return refuse("SlotIsNotOpened");
  const auto& waiting = save.HotpotSlots[static_cast<std::size_t>(request.Index)];
  if (!waiting || waiting->State != Model::HotpotSlotStates::HasHotpot) return refuse("SlotIsEmpty");
  const auto hotpot = rules_.Hotpots.find(waiting->Hotpot.value_or(""));
  if (hotpot == rules_.Hotpots.end() || !hotpot->second) return refuse("DataNotFound");
  // The first empty stove; without one, the first whose hotpot was stolen.
  // The client counts a stolen hotpot's stove as free and offers the cook,
  // but its remains stay in view while an empty stove is left. A stove
  // still being opened is not a stove yet.
  const std::size_t none = save.CookingSlots.size();
  auto first = [&](Model::CookingSlotStates state) {
    for (std::size_t i = 0; i < save.CookingSlots.size(); ++i)
      if (save.CookingSlots[i] && save.CookingSlots[i]->State == state) return i;
    return none;
  };
  std::size_t stove = first(Model::CookingSlotStates::Empty);
  if (stove == none) stove = first(Model::CookingSlotStates::HotpotLost);
  if (stove == none) return refuse("SlotIsFull");

  Model::GameData& changed = Changing(player);
  const auto now = ToMillis(Now());
  const std::int64_t seconds = std::clamp<std::int64_t>(hotpot->second->CookingDuration, 0, 366LL * 24 * 3600);
  const Vessa::TimeSpan duration = Vessa::TimeSpan::FromSeconds(seconds);
  auto cooking = std::make_shared<Model::CookingSlotItem>();
  cooking->State = Model::CookingSlotStates::HasHotPot;
  cooking->Hotpot = waiting->Hotpot;
  cooking->Rank = waiting->Rank;
  cooking->FinishTime = now + duration;
  changed.CookingSlots[stove] = cooking;
  auto emptied = std::make_shared<Model::HotpotSlotItem>();
  changed.HotpotSlots[static_cast<std::size_t>(request.Index)] = emptied;
  std::vector<Outgoing> pushes;
  auto hotpotPush = std::make_shared<HotpotSlotStateNotify>();
  hotpotPush->Index = request.Index;
  hotpotPush->Slot = CloneRecord(emptied);
  pushes.push_back(Outgoing::Push(Boxed(hotpotPush)));
  auto cookingPush = std::make_shared<CookingSlotStateNotify>();
  cookingPush->Index = static_cast<std::int32_t>(stove);
  cookingPush->Slot = CloneRecord(cooking);
  pushes.push_back(Outgoing::Push(Boxed(cookingPush)));
  auto answer = std::make_shared<StartCookingResult>();
  answer->CookingSlotIndex = static_cast<std::int32_t>(stove);
  return PushesThen(std::move(pushes), ByRoute("StartCooking", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::CollectAHotpot(const Call& c, const GetCookingReward& request) {
  Player& player = *c.Who;
  auto refuse = [&c](std::string_view status) { return std::vector<Outgoing>{Outgoing::Answer(Error(status), c.Channel)}; };
  const Model::GameData& save = *player.Save;
  if (request.Index < 0 || static_cast<std::size_t>(request.Index) >= save.CookingSlots.size())
    return refuse("SlotIsNotOpened");
  const auto& slot = save.CookingSlots[static_cast<std::size_t>(request.Index)];
  if (!slot || slot->State != Model::CookingSlotStates::HasHotPot) return refuse("SlotIsEmpty");
  const auto hotpot = rules_.Hotpots.find(slot->Hotpot.value_or(""));
  if (hotpot == rules_.Hotpots.end() || !hotpot->second) return refuse("DataNotFound");
  const auto now = ToMillis(Now());
  std::int32_t diamonds = 0;
  if (now < slot->FinishTime) {
    // Before its time only the shop's price of the rest ends it.
    if (!request.ConsumeDiamond) return refuse("TimeIsNotUp");
    if (!ShopRules()) return refuse("DataNotFound");
    diamonds = std::max(1, Model::ConvertDiamondFromRestTime(*slot, *ShopRules(), now));
    if (save.Diamond < diamonds) return refuse("NotEnoughDiamond");
  }

  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  if (diamonds > 0) {
    pushes.push_back(CurrencyPush(Model::CurrencyTypes::Diamond, changed.Diamond, Plus(changed.Diamond, -diamonds),
                                  Model::CurrencyUpdateIntents::GetCookingReward));
    changed.Diamond = Plus(changed.Diamond, -diamonds);
  }
  const Model::HotpotInfo& info = *hotpot->second;
  auto reward = std::make_shared<Model::RewardInfo>();
  if (info.FixedReward) AddRewardInto(*reward, *info.FixedReward);
  // Each of the four pool lists gives the pool at the hotpot's rank (entry
  // rank - 1, held within the list); a key the rules lack adds nothing.
  for (const auto* keys : {&info.PooledRewardsA, &info.PooledRewardsB, &info.PooledRewardsC, &info.PooledRewardsD}) {
    if (keys->empty()) continue;
    const auto at = static_cast<std::size_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(slot->Rank) - 1, 0,
                                                                      static_cast<std::int64_t>(keys->size()) - 1));
    const auto pool = rules_.PoolsEx.find((*keys)[at].value_or(""));
    if (pool != rules_.PoolsEx.end() && pool->second) AddRewardInto(*reward, *Draw(c.PlayerId, player, *pool->second));
  }
  Grant(changed, *reward, Model::CurrencyUpdateIntents::GetCookingReward, pushes);
  auto emptied = std::make_shared<Model::CookingSlotItem>();
  changed.CookingSlots[static_cast<std::size_t>(request.Index)] = emptied;
  auto cookingPush = std::make_shared<CookingSlotStateNotify>();
  cookingPush->Index = request.Index;
  cookingPush->Slot = CloneRecord(emptied);
  pushes.push_back(Outgoing::Push(Boxed(cookingPush)));
  auto answer = std::make_shared<GetCookingRewardResult>();
  answer->Rewards = reward;
  return PushesThen(std::move(pushes), ByRoute("GetCookingReward", c.Channel, Boxed(answer)));
}

std::optional<std::string_view> GameServer::PayGold(Player& player, std::int32_t price, bool consumeDiamond,
                                                    Model::CurrencyUpdateIntents intent, std::vector<Outgoing>& pushes) {
  const Model::GameData& held = *player.Save;
  std::int32_t gold = price;
  std::int32_t diamonds = 0;
  if (held.Gold < price) {
    // Only the shop's rate turns missing gold into diamonds.
    if (!consumeDiamond || !ShopRules()) return "NotEnoughGold";
    gold = std::max(0, held.Gold);
    diamonds = std::max(1, ShopRules()->ConvertDiamondFromGold(price - gold));
    if (held.Diamond < diamonds) return "NotEnoughDiamond";
  }
  Model::GameData& save = Changing(player);
  for (const auto& [type, amount] : {std::pair{Model::CurrencyTypes::Gold, gold}, std::pair{Model::CurrencyTypes::Diamond, diamonds}}) {
    if (amount <= 0) continue;
    std::int32_t& amountHeld = *CurrencyOf(save, type);
    pushes.push_back(CurrencyPush(type, amountHeld, Plus(amountHeld, -amount), intent));
    amountHeld = Plus(amountHeld, -amount);
  }
  return std::nullopt;
}

std::vector<Outgoing> GameServer::OpenAHotpotSlot(const Call& c, const OpenHotpotSlot& request) {
  return OpenASlot(*c.Who, false, request.Index, request.ConsumeDiamond, c.Channel);
}

std::vector<Outgoing> GameServer::OpenAStove(const Call& c, const OpenCookingSlot& request) {
  return OpenASlot(*c.Who, true, request.Index, request.ConsumeDiamond, c.Channel);
}

std::vector<Outgoing> GameServer::OpenASlot(Player& player, bool cooking, std::int32_t index, bool consumeDiamond,
                                            std::int32_t channel) {
  auto refuse = [channel](std::string_view status) { return std::vector<Outgoing>{Outgoing::Answer(Error(status), channel)}; };
  const Model::GameData& save = *player.Save;
  const std::size_t open = cooking ? save.CookingSlots.size() : save.HotpotSlots.size();
  // Only the first index without a slot can be opened.
  if (index < 0 || static_cast<std::size_t>(index) != open) return refuse("RequestIsInvalid");
  if (!rules_.Game) return refuse("DataNotFound");
  auto curve = [this](const Vessa::NullableString& key) { return OwnCurve(rules_, key); };
  const Model::DudodGameConfig& game = *rules_.Game;
  const Model::ValueLevelUpInfo* levels = curve(cooking ? game.CookingSlotOpenLevels : game.HotpotSlotOpenLevels);
  if (levels == nullptr) return refuse("DataNotFound");
  // The curve lists a level for each slot there can be.
  if (index >= levels->GetValueCount()) return refuse("SlotIsFull");
  if (levels->GetValue(index) > static_cast<float>(save.CharacterLevel)) return refuse("NotEnoughCharacterLevel");
  const Model::ValueLevelUpInfo* prices = curve(cooking ? game.CookingSlotOpenPrices : game.HotpotSlotOpenPrices);
  const std::int32_t price = prices ? std::max(0, Vessa::TruncateToInt32(prices->GetValue(index))) : 0;
  std::vector<Outgoing> pushes;
  if (const auto refused = PayGold(player, price, consumeDiamond,
                                   cooking ? Model::CurrencyUpdateIntents::OpenCookingSlot
                                           : Model::CurrencyUpdateIntents::OpenHotpotSlot,
                                   pushes))
    return refuse(*refused);

  Model::GameData& changed = Changing(player);
  if (cooking) {
    auto slot = std::make_shared<Model::CookingSlotItem>();
    changed.CookingSlots.push_back(slot);
    auto notify = std::make_shared<CookingSlotStateNotify>();
    notify->Index = index;
    notify->Slot = CloneRecord(slot);
    pushes.push_back(Outgoing::Push(Boxed(notify)));
  } else {
    auto slot = std::make_shared<Model::HotpotSlotItem>();
    changed.HotpotSlots.push_back(slot);
    auto notify = std::make_shared<HotpotSlotStateNotify>();
    notify->Index = index;
    notify->Slot = CloneRecord(slot);
    pushes.push_back(Outgoing::Push(Boxed(notify)));
  }
  return PushesThen(std::move(pushes), ByRoute(cooking ? "OpenCookingSlot" : "OpenHotpotSlot", channel));
}

std::vector<Outgoing> GameServer::OpenEquipSlots(const Call& c, const OpenPetSlot& request) {
  Player& player = *c.Who;
  auto refuse = [&c](std::string_view status) { return std::vector<Outgoing>{Outgoing::Answer(Error(status), c.Channel)}; };
  const auto side = static_cast<std::int32_t>(request.Type);
  // Both sides' decks share the one count of slots.
  if (side < 0 || side > 1 || request.Count < 1) return refuse("RequestIsInvalid");
  if (!rules_.Game) return refuse("DataNotFound");
  const Model::ValueLevelUpInfo* levels = OwnCurve(rules_, rules_.Game->OpenEquipPetSlotLevel);
  const Model::ValueLevelUpInfo* prices = OwnCurve(rules_, rules_.Game->OpenEquipPetSlotPrices);
  if (!levels || !prices) return refuse("DataNotFound");
  const Model::GameData& save = *player.Save;
  const std::int32_t open = EquipSlotsOpen(rules_, save);
  if (request.Count > MaxEquipSlots - open) return refuse("SlotIsFull");
  const std::int32_t target = open + request.Count;
  if (levels->GetValue(target - 1) > static_cast<float>(save.CharacterLevel)) return refuse("NotEnoughCharacterLevel");
  // Summed as the client prices it: in float over the slots opened, then cut.
  float sum = 0;
  for (std::int32_t i = open; i < target; ++i) sum += prices->GetValue(i);
  const std::int32_t price = std::max(0, Vessa::TruncateToInt32(sum));
  std::vector<Outgoing> pushes;
  if (const auto refused =
          PayGold(player, price, request.UseDiamond, Model::CurrencyUpdateIntents::EquipPetOpenSlot, pushes))
    return refuse(*refused);

  Model::GameData& changed = Changing(player);
  changed.EquipPetAttackSlots = target;
  auto notify = std::make_shared<EquipPetOpenSlotNotify>();
  notify->EquipPetSlots = target;
  pushes.push_back(Outgoing::Push(Boxed(notify)));
  return PushesThen(std::move(pushes), ByRoute("OpenPetSlot", c.Channel));
}

std::vector<Outgoing> GameServer::BuyAShopChest(const Call& c, const ShopOpenChest& request) {
  Player& player = *c.Who;
  auto refuse = [&c](std::string_view status) { return std::vector<Outgoing>{Outgoing::Answer(Error(status), c.Channel)}; };
  if (!ShopRules()) return refuse("DataNotFound");
  const Model::ShopConfig& shop = *ShopRules();
  if (request.Index < 0 || static_cast<std::size_t>(request.Index) >= shop.ShopChests.size() ||
      !shop.ShopChests[static_cast<std::size_t>(request.Index)])
    return refuse("RequestIsInvalid");
  const auto at = static_cast<std::size_t>(request.Index);
  const Model::ShopChestConfig& config = *shop.ShopChests[at];
  const Model::GameData& save = *player.Save;
  // The player's state of a chest never bought is a fresh one.
  const auto item = at < save.ShopChests.size() && save.ShopChests[at] ? CloneRecord(save.ShopChests[at])
                                                                        : std::make_shared<Model::PlayerShopChestItem>();
  const auto now = ToMillis(Now());
  if (Model::IsTimesLimitExceeded(*item, config)) return refuse("TimesLimitExceededDaily");
  if (Model::IsInCD(*item, now)) return refuse("IsInCD");
  // The advert the client shows pays for the chest that takes one now;
  // any other is paid in its currency.
  std::int32_t price = 0, gold = 0, diamonds = 0;
  if (Model::GetAdDisabled(*item, config) && Model::RequireCurrency(config)) {
    price = config.Value;
    const std::int32_t* held = CurrencyOf(*player.Save, config.Currency);
    if (held == nullptr) return refuse("DataNotFound");
    if (*held < price) {
      if (config.Currency != Model::CurrencyTypes::Gold || !request.ConsumeDiamond) {
        switch (config.Currency) {
          case Model::CurrencyTypes::Gold: return refuse("NotEnoughGold");
          case Model::CurrencyTypes::Diamond: return refuse("NotEnoughDiamond");
          case Model::CurrencyTypes::Ring: return refuse("NotEnoughRing");
          case Model::CurrencyTypes::Star: return refuse("NotEnoughStar");
          case Model::CurrencyTypes::Vitality: return refuse("NotEnoughVitality");
          default: return refuse("NotEnoughBankingCurrency");
        }
      }
      gold = std::max(0, *held);
      diamonds = std::max(1, shop.ConvertDiamondFromGold(price - gold));
      if (save.Diamond < diamonds) return refuse("NotEnoughDiamond");
      price = gold;
    }
  }
  const auto pool = rules_.PoolsEx.find(config.Reward.value_or(""));
  if (pool == rules_.PoolsEx.end() || !pool->second) return refuse("RewardNotFound");

  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  auto pay = [&](Model::CurrencyTypes type, std::int32_t amount) {
    if (amount <= 0) return;
    std::int32_t& held = *CurrencyOf(changed, type);
    pushes.push_back(CurrencyPush(type, held, Plus(held, -amount), Model::CurrencyUpdateIntents::ShopOpenChest));
    held = Plus(held, -amount);
  };
  pay(config.Currency, price);
  pay(Model::CurrencyTypes::Diamond, diamonds);
  auto answer = std::make_shared<ShopOpenChestResult>();
  answer->Rewards = Draw(c.PlayerId, player, *pool->second);
  Grant(changed, *answer->Rewards, Model::CurrencyUpdateIntents::ShopOpenChest, pushes);
  item->BuyCount = Plus(item->BuyCount, 1);
  item->BuyCountTotal = Plus(item->BuyCountTotal, 1);
  if (config.CoolDownM > 0.0f) {
    // Whole seconds of the minutes, held within a year.
    const double seconds = std::min(static_cast<double>(config.CoolDownM) * 60.0, 366.0 * 24 * 3600);
    item->CoolDownEndTime = now + Vessa::TimeSpan::FromSeconds(static_cast<std::int64_t>(seconds));
  }
  while (changed.ShopChests.size() <= at) changed.ShopChests.push_back(std::make_shared<Model::PlayerShopChestItem>());
  changed.ShopChests[at] = item;
  auto notify = std::make_shared<ShopChestNotify>();
  notify->Index = request.Index;
  notify->Item = CloneRecord(item);
  pushes.push_back(Outgoing::Push(Boxed(notify)));
  return PushesThen(std::move(pushes), ByRoute("ShopOpenChest", c.Channel, Boxed(answer)));
}

const Model::ShopConfig* GameServer::ShopRules() const {
  return content_.Shop ? content_.Shop.get() : rules_.Shop.get();
}

const Model::AdsConfig* GameServer::AdsRules() const { return content_.Ads ? content_.Ads.get() : rules_.Ads.get(); }

std::vector<Outgoing> GameServer::RewardAVitalityAdvert(const Call& c, const AdsRecoverVitality& request) {
  return RewardAnAdvert(*c.Who, &request, nullptr, c.Channel);
}

std::vector<Outgoing> GameServer::RewardACookingAdvert(const Call& c, const AdsCookingSpeedUp& request) {
  return RewardAnAdvert(*c.Who, nullptr, &request, c.Channel);
}

std::vector<Outgoing> GameServer::RewardAnAdvert(Player& player, const AdsRecoverVitality* vitality,
                                                 const AdsCookingSpeedUp* speedUp, std::int32_t channel) {
  auto refuse = [channel](std::string_view status) { return std::vector<Outgoing>{Outgoing::Answer(Error(status), channel)}; };
  const Model::AdsConfig* ads = AdsRules();
  if (ads == nullptr) return refuse("DataNotFound");
  // The client offers each advert only while its switch is on.
  if (vitality ? !ads->VitalityRecoverEnabled : !ads->CookingSpeedUpEnabled) return refuse("NotAllowed");
  const Model::GameData& save = *player.Save;
  if (static_cast<std::int64_t>(save.AdViewTimesDaily) >= ads->MaxAdsViewTimesDaily) return refuse("MaxAdsViewTimesReach");
  std::size_t stove = 0;
  if (speedUp) {
    if (speedUp->CookingIndex < 0 || static_cast<std::size_t>(speedUp->CookingIndex) >= save.CookingSlots.size())
      return refuse("SlotIsNotOpened");
    stove = static_cast<std::size_t>(speedUp->CookingIndex);
    const auto& slot = save.CookingSlots[stove];
    if (!slot || slot->State != Model::CookingSlotStates::HasHotPot) return refuse("SlotIsEmpty");
    if (slot->FinishTime <= ToMillis(Now())) return refuse("RequestIsInvalid");
  }

  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  Boxed answer;
  if (vitality) {
    // Up to the player's most vitality and no further.
    const std::int32_t add = VitalityUpTo(changed, ads->VitalityRecoverCount);
    pushes.push_back(CurrencyPush(Model::CurrencyTypes::Vitality, changed.Vitality, Plus(changed.Vitality, add),
                                  Model::CurrencyUpdateIntents::IncomeReward));
    changed.Vitality = Plus(changed.Vitality, add);
    auto result = std::make_shared<AdsRecoverVitalityResult>();
    result->VitalityRecover = add;
    answer = Boxed(result);
  } else {
    auto slot = CloneRecord(changed.CookingSlots[stove]);
    const std::int64_t minutes = std::clamp<std::int64_t>(ads->CookingSpeedUpM, 0, 366LL * 24 * 60);
    // Never before now: a stove sped past its end is simply done.
    const auto now = ToMillis(Now());
    const auto sooner = slot->FinishTime - Vessa::TimeSpan::FromMinutes(minutes);
    slot->FinishTime = sooner < now ? now : sooner;
    changed.CookingSlots[stove] = slot;
    auto notify = std::make_shared<CookingSlotStateNotify>();
    notify->Index = speedUp->CookingIndex;
    notify->Slot = CloneRecord(slot);
    pushes.push_back(Outgoing::Push(Boxed(notify)));
  }
  changed.AdViewTimesDaily = Plus(changed.AdViewTimesDaily, 1);
  changed.TotalDailyAdsCount = Plus(changed.TotalDailyAdsCount, 1);
  auto views = std::make_shared<AdViewTimesNotify>();
  views->ViewTimes = changed.AdViewTimesDaily;
  views->TotalDailyAdsCount = changed.TotalDailyAdsCount;
  pushes.push_back(Outgoing::Push(Boxed(views)));
  return PushesThen(std::move(pushes), ByRoute(vitality ? "AdsRecoverVitality" : "AdsCookingSpeedUp", channel, answer));
}

std::vector<Outgoing> GameServer::OpenTheRingChest(std::int64_t playerId, Player& player, std::int32_t channel) {
  auto refuse = [channel](std::string_view status) { return std::vector<Outgoing>{Outgoing::Answer(Error(status), channel)}; };
  const Model::DudodGameConfig& game = *rules_.Game;
  if (!rules_.PlayerRules || rules_.PlayerRules->CurrencyBankingMax <= 0) return refuse("DataNotFound");
  const std::int32_t banked = rules_.PlayerRules->CurrencyBankingMax;
  const Model::GameData& save = *player.Save;
  if (save.Ring < banked) return refuse("NotEnoughRing");
  if (game.RingChestRewards.empty()) return refuse("RewardNotFound");
  // Entry L - 1 for character level L, held within the list.
  const auto at = static_cast<std::size_t>(std::clamp<std::int64_t>(
      static_cast<std::int64_t>(save.CharacterLevel) - 1, 0, static_cast<std::int64_t>(game.RingChestRewards.size()) - 1));
  const auto pool = rules_.PoolsEx.find(game.RingChestRewards[at].value_or(""));
  if (pool == rules_.PoolsEx.end() || !pool->second) return refuse("RewardNotFound");

  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  // The banked rings are what the chest holds: they go into it.
  pushes.push_back(CurrencyPush(Model::CurrencyTypes::Ring, changed.Ring, Plus(changed.Ring, -banked),
                                Model::CurrencyUpdateIntents::Chest));
  changed.Ring = Plus(changed.Ring, -banked);
  auto answer = std::make_shared<OpenChestResult>();
  answer->IsSuccess = true;
  answer->Rewards = Draw(playerId, player, *pool->second);
  Grant(changed, *answer->Rewards, Model::CurrencyUpdateIntents::Chest, pushes);
  auto state = changed.RingChest ? CloneRecord(changed.RingChest) : std::make_shared<Model::ChestState>();
  state->Times = Plus(state->Times, 1);
  changed.RingChest = state;
  auto notify = std::make_shared<ChestStateNotify>();
  notify->Type = Model::ChestTypes::Ring;
  notify->Chest = CloneRecord(state);
  pushes.push_back(Outgoing::Push(Boxed(notify)));
  answer->State = CloneRecord(state);
  return PushesThen(std::move(pushes), ByRoute("OpenChest", channel, Boxed(answer)));
}

void GameServer::Grant(Model::GameData& save, const Model::RewardInfo& reward, Model::CurrencyUpdateIntents intent,
                       std::vector<Outgoing>& pushes) const {
  GrantReward(save, reward, intent, rules_.PlayerRules.get(), pushes);
}

void GameServer::Keep(std::int64_t playerId, Player& player) {
  if (!player.Unsaved || player.KeepFailed || !player.Save) return;
  if (settings_.BattleReports) settings_.BattleReports->Record(playerId, player.Save->BattleNotifyItems);
  if (!settings_.Saves) {
    player.Unsaved = false;
    return;
  }
  // Called on the way out of Serve, from a destructor: a save that cannot
  // be written is logged, never thrown past the request's answer. It stays
  // marked, so the next change writes it again whole.
  bool kept = false;
  try {
    kept = settings_.Saves->Store(playerId, player.Save);
  } catch (const std::exception& e) {
    WriteLog("GameServer the save of player " + std::to_string(playerId) + " was not written: " + e.what());
  }
  player.Unsaved = !kept;
  player.KeepFailed = !kept;
  if (!kept) unkeptSaves_.fetch_add(1);
}

std::vector<Outgoing> GameServer::OpenAChest(const Call& c, const OpenChest& request) {
  Player& player = *c.Who;
  auto refuse = [&c](std::string_view status) { return std::vector<Outgoing>{Outgoing::Answer(Error(status), c.Channel)}; };
  using T = Model::ChestTypes;
  if (request.ChestType != T::Timer && request.ChestType != T::Challenge && request.ChestType != T::Ring)
    return refuse("RequestIsInvalid");
  if (!rules_.Game) return refuse("DataNotFound");
  if (request.ChestType == T::Ring) return OpenTheRingChest(c.PlayerId, player, c.Channel);
  const Model::DudodGameConfig& game = *rules_.Game;
  const Model::GameData& save = *player.Save;
  const bool timer = request.ChestType == T::Timer;
  const auto& held = timer ? save.TimerChest : save.ChallengeChest;
  // The state the opening starts from: a chest the save never had is new.
  const auto state = held ? CloneRecord(held) : std::make_shared<Model::ChestState>();
  const Model::ChestState& chest = *state;
  const auto now = ToMillis(Now());
  std::int32_t diamonds = 0;
  if (timer) {
    const std::int64_t hours = std::clamp<std::int64_t>(game.TimerChestHours, 0, 24 * 365);
    const bool due = chest.StartTime.Ticks() + Vessa::TimeSpan::FromHours(hours).Ticks <= now.Ticks();
    if (!due) {
      // Before its time only the chest's own price opens it.
      if (!request.ConsumeDiamond || chest.Price <= 0) return refuse("TimeIsNotUp");
      if (save.Diamond < chest.Price) return refuse("NotEnoughDiamond");
      diamonds = chest.Price;
    }
  }
  // The challenge window's boxes: row Times of the challenge cat's rows
  // names the stars of this opening, the character level it needs and its
  // diamonds; without rows the chest opens at ChallengeChestStar stars.
  const Model::ChallengeCatConfig* row = nullptr;
  std::int32_t stars = 0;
  if (!timer) {
    const auto* rows = rules_.PlayerRules ? &rules_.PlayerRules->ChallengeCatConfigs : nullptr;
    if (rows != nullptr && !rows->empty()) {
      if (chest.Times < 0 || static_cast<std::size_t>(chest.Times) >= rows->size()) return refuse("TimesLimitExceeded");
      row = (*rows)[static_cast<std::size_t>(chest.Times)].get();
      if (row == nullptr || row->Star <= 0) return refuse("DataNotFound");
      if (save.CharacterLevel < row->CharacterLevel) return refuse("NotEnoughCharacterLevel");
      stars = row->Star;
    } else {
      stars = game.ChallengeChestStar;
      if (stars <= 0) return refuse("DataNotFound");
    }
    if (chest.Value < stars) return refuse("NotEnoughStar");
  }
  const std::string poolKey = (timer ? game.TimerChestReward : game.ChallengeChestReward).value_or("");
  const auto pool = rules_.Pools.find(poolKey);
  const bool pooled = !poolKey.empty() && pool != rules_.Pools.end() && pool->second;
  // A challenge cat row pays its diamonds without a pool too.
  if (!pooled && row == nullptr) return refuse("RewardNotFound");

  Model::GameData& changed = Changing(player);
  std::vector<Outgoing> pushes;
  if (diamonds > 0) {
    pushes.push_back(CurrencyPush(Model::CurrencyTypes::Diamond, changed.Diamond, Plus(changed.Diamond, -diamonds),
                                  Model::CurrencyUpdateIntents::Chest));
    changed.Diamond = Plus(changed.Diamond, -diamonds);
  }
  auto answer = std::make_shared<OpenChestResult>();
  answer->IsSuccess = true;
  answer->Rewards = pooled ? Draw(c.PlayerId, player, *pool->second) : std::make_shared<Model::RewardInfo>();
  if (row != nullptr) {
    // The row's diamonds, twice over for the advert's addition from the
    // box the advert configuration names on.
    Vessa::Helpers::SeededRandom random(PoolDrawSeed(c.PlayerId, player.Draws++));
    std::int32_t diamondsWon = std::max(0, DrawBetween(random, row->DiamondMin, row->DiamondMax));
    const Model::AdsConfig* ads = AdsRules();
    if (request.Ads && ads && ads->StarChestAdditionEnabled && chest.Times >= ads->StarChestAdditionIndex)
      diamondsWon = Plus(diamondsWon, diamondsWon);
    answer->Rewards->Diamond = Plus(answer->Rewards->Diamond, diamondsWon);
  }
  Grant(changed, *answer->Rewards, Model::CurrencyUpdateIntents::Chest, pushes);
  // The timer starts again from the opening; the star chest keeps the
  // stars past its count for the next one.
  if (timer) state->StartTime = now;
  else state->Value -= stars;
  state->Times = Plus(state->Times, 1);
  (timer ? changed.TimerChest : changed.ChallengeChest) = state;
  auto notify = std::make_shared<ChestStateNotify>();
  notify->Type = request.ChestType;
  notify->Chest = CloneRecord(state);
  pushes.push_back(Outgoing::Push(Boxed(notify)));
  answer->State = CloneRecord(state);
  return PushesThen(std::move(pushes), ByRoute("OpenChest", c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::Serve(std::uint64_t session, std::string_view type, const Boxed& body,
                                        std::int32_t channel) {
  std::lock_guard guard(stateLock_);
  std::vector<Outgoing> out = ServeLocked(session, type, body, channel);
  PrepareCurrencyPushes(out);
  return out;
}

// The currency pushes are most of the pushes a change sends, and they differ
// only in their two amounts once their currency and reason are known: each
// such shape is written once by the record writer, and every later push of
// it is those bytes with its amounts put in, as the heartbeat's answer is.
void GameServer::PrepareCurrencyPushes(std::vector<Outgoing>& out) {
  auto putInt32 = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
  };
  for (Outgoing& o : out) {
    if (o.IsAnswer) continue;
    const auto notify = ExactlyAs<CurrencyUpdateNotify>(o.Body);
    if (!notify) continue;
    CurrencyShape& shape =
        currencyShapes_[{static_cast<std::int32_t>(notify->CurrencyType), static_cast<std::int32_t>(notify->Intent)}];
    if (shape.Bytes.empty() && !shape.Unusable) {
      auto blank = std::make_shared<CurrencyUpdateNotify>();
      blank->CurrencyType = notify->CurrencyType;
      blank->Intent = notify->Intent;
      shape.Bytes = BsonOf(*bson_, Boxed(blank));
      shape.ValueAt = ValueAt(shape.Bytes, "Value", 0x10);
      shape.IncrementAt = ValueAt(shape.Bytes, "Increment", 0x10);
      shape.Unusable = shape.ValueAt == 0 || shape.IncrementAt == 0 || shape.ValueAt + 4 > shape.Bytes.size() ||
                       shape.IncrementAt + 4 > shape.Bytes.size();
    }
    if (shape.Unusable) continue;
    std::vector<std::uint8_t> bytes = shape.Bytes;
    putInt32(bytes, shape.ValueAt, notify->Value);
    putInt32(bytes, shape.IncrementAt, notify->Increment);
    o.Body = Boxed(std::make_shared<PreparedDocument>(std::move(bytes), std::vector<PreparedDocument::Range>{}));
  }
}

std::vector<Outgoing> GameServer::ServeLocked(std::uint64_t session, std::string_view type, const Boxed& body,
                                              std::int32_t channel) {
  // Whatever this request changed goes to the store before the lock is
  // let go, on every way out of this function.
  struct KeepChanged {
    GameServer& server;
    ~KeepChanged() {
      for (auto& [id, each] : server.players_) server.Keep(id, each);
    }
  } keepChanged{*this};
  // The most frequent request first.
  if (As<HeartBeat>(type, "HeartBeat", body)) return ByRoute(type, channel, HeartBeatAnswer(ToMillis(Now())));
  // A type that is no request of this server (a result, a push, another
  // family's record) has nothing to answer it.
  // Mostly the same request after the same: the table is searched only for
  // another (ByRoute reads the same cached row).
  if (lastRoute_ == nullptr || lastRoute_->Name != type) lastRoute_ = FindRoute(type);
  const MessageRoute* route = lastRoute_;
  if (route == nullptr || route->Kind != MessageKind::Request || route->Answers.empty())
    return Refused("ServerNotImplemented", channel);
  if (body.IsNull()) return Refused("BadRequest", channel);
  const auto& handlers = Handlers();
  const auto row = handlers.find(type);
  const bool unhandled = row == handlers.end();
  if (unhandled && !UnhandledRequests().contains(type)) return NotImplemented(type, channel);
  if (!unhandled && row->second.BeforeLogin) return row->second.Serve(*this, Call{session, 0, nullptr, type, body, channel});

  // Everything else needs a logged-in session.
  const auto who = sessions_.find(session);
  if (who == sessions_.end()) return Refused("NotLoggedIn", channel);
  if (IsDevelopmentOnly(type) && !settings_.Development) return Refused("NotAllowed", channel);
  // A request that asks nothing of the server (UnhandledRequests tells
  // why) gets its route's empty answer.
  if (unhandled) return ByRoute(type, channel);
  const std::int64_t playerId = who->second;
  return row->second.Serve(*this, Call{session, playerId, &players_[playerId], type, body, channel});
}

std::vector<Outgoing> GameServer::NotImplemented(std::string_view type, std::int32_t channel) const {
  WriteLog("GameServer warning: no handler for the request " + std::string(type) + "; refused");
  return Refused("ServerNotImplemented", channel);
}

const std::map<std::string_view, std::string_view, std::less<>>& GameServer::UnhandledRequests() {
  static const std::map<std::string_view, std::string_view, std::less<>> list = {
      {"AddStatEvent", "a statistics event: its answer carries nothing and the save keeps no statistics"},
      {"ClaimStoryReward", "the client has no sender for it"},
      {"RefreshAchievement", "the client has no sender for it"},
      {"RestoreInAppProduct", "the client has no sender for it"},
      {"AdsSiteChestUp", "the client has no sender for it"},
      {"AdsStarChestUp", "the client has no sender for it"},
      {"RequestUpdateGuild", "the client has no sender for it"},
      {"UpdateResourceIsland", "the client has no sender for it"},
  };
  return list;
}

std::vector<std::string_view> GameServer::HandledRequests() {
  std::vector<std::string_view> names;
  for (const auto& [name, row] : Handlers()) names.push_back(name);
  return names;
}

template <class T, std::vector<Outgoing> (GameServer::*F)(const GameServer::Call&, const T&)>
std::vector<Outgoing> GameServer::Typed(GameServer& server, const Call& call) {
  const auto request = ExactlyAs<T>(call.Body);
  if (!request) return Refused("BadRequest", call.Channel);
  return (server.*F)(call, *request);
}

const std::map<std::string_view, GameServer::HandlerRow, std::less<>>& GameServer::Handlers() {
  using S = GameServer;
  static const std::map<std::string_view, HandlerRow, std::less<>> table = [] {
    std::map<std::string_view, HandlerRow, std::less<>> t;
    auto before = [&](std::string_view name, Handler serve) { t.emplace(name, HandlerRow{serve, true}); };
    auto add = [&](std::string_view name, Handler serve) { t.emplace(name, HandlerRow{serve, false}); };
    // The logins and the heartbeat come before a session has a player.
    before("HeartBeat", &Typed<HeartBeat, &S::AnswerTheHeartBeat>);
    before("GameLogin", &Typed<GameLogin, &S::LogInByDigest>);
    before("DebugLogin", &Typed<DebugLogin, &S::LogInForDevelopment>);
    before("ReLogin", &Typed<ReLogin, &S::LogInAgain>);
    // The quests, days, mails, season, sites, islands and solo adventures.
    add("ModifyQuestProgress", &Typed<ModifyQuestProgress, &S::ModifyQuests>);
    add("ClaimQuestReward", &Typed<ClaimQuestReward, &S::ClaimQuest>);
    add("BuyTimeLimitedQuest", &Typed<BuyTimeLimitedQuest, &S::BuyOfferedQuest>);
    add("UpdateQuestIsNew", &Typed<UpdateQuestIsNew, &S::MarkAQuestSeen>);
    add("BuySiteShopItem", &Typed<BuySiteShopItem, &S::BuyFromSiteShop>);
    add("ClaimDailyTaskReward", &Typed<ClaimDailyTaskReward, &S::ClaimDailyTask>);
    add("ClaimDailySignReward", &Typed<ClaimDailySignReward, &S::ClaimDailySign>);
    add("ClaimDailyAdsReward", &Typed<ClaimDailyAdsReward, &S::ClaimDailyAds>);
    add("DailyResetTime", &Typed<DailyResetTime, &S::ResetTheDay>);
    add("ClaimMailReward", &Typed<ClaimMailReward, &S::ClaimMail>);
    add("ReadMail", &Typed<ReadMail, &S::ReadTheMail>);
    add("ClaimSeasonLevelReward", &Typed<ClaimSeasonLevelReward, &S::ClaimSeasonLevel>);
    add("UpdateShipPosition", &Typed<UpdateShipPosition, &S::MoveTheShip>);
    add("StartSoloAdventure", &Typed<StartSoloAdventure, &S::StartSolo>);
    add("FinishSoloAdventure", &Typed<FinishSoloAdventure, &S::FinishSolo>);
    add("StartBlackIronActivity", &Typed<StartBlackIronActivity, &S::StartTheBlackIronActivity>);
    add("StartResIslandBattle", &Typed<StartResIslandBattle, &S::StartAnIslandBattle>);
    add("FinishResIslandBattle", &Typed<FinishResIslandBattle, &S::FinishAnIslandBattle>);
    add("CancelResIslandBattle", &Typed<CancelResIslandBattle, &S::CancelAnIslandBattle>);
    add("ClaimResIsland", &Typed<ClaimResIsland, &S::ClaimAnIsland>);
    add("OpenSiteChest", &Typed<OpenSiteChest, &S::OpenASiteChest>);
    // The guild requests the game server answers itself.
    add("GetRecommendedGuilds", &Typed<GetRecommendedGuilds, &S::RecommendGuilds>);
    add("SearchGuild", &Typed<SearchGuild, &S::SearchTheGuilds>);
    add("GetGuildData", &Typed<GetGuildData, &S::TellAGuild>);
    add("CreateGuild", &Typed<CreateGuild, &S::FoundAGuild>);
    add("GuildRequestCard", &Typed<GuildRequestCard, &S::RequestACard>);
    add("GuildSupplyCard", &Typed<GuildSupplyCard, &S::SupplyACard>);
    add("ClaimGuildWeeklyReward", &Typed<ClaimGuildWeeklyReward, &S::ClaimAWeeklyReward>);
    add("GetGuildInvitationCode", &Typed<GetGuildInvitationCode, &S::TellAGuildInvitationCode>);
    add("EditGuild", &Typed<EditGuild, &S::EditTheGuild>);
    add("KickGuildMember", &Typed<KickGuildMember, &S::KickAMember>);
    add("ChangeGuildMemberTitle", &Typed<ChangeGuildMemberTitle, &S::ChangeAMemberTitle>);
    add("StartGuildAdventure", &Typed<StartGuildAdventure, &S::StartAnAdventure>);
    add("EnterGuildAdventure", &Typed<EnterGuildAdventure, &S::EnterAnAdventure>);
    add("FinishGuildAdventure", &Typed<FinishGuildAdventure, &S::FinishAnAdventure>);
    add("ClaimGuildAdventureReward", &Typed<ClaimGuildAdventureReward, &S::ClaimAnAdventureReward>);
    add("JoinGuild", &Typed<JoinGuild, &S::JoinAGuild>);
    add("ExitGuild", &Typed<ExitGuild, &S::LeaveTheGuild>);
    add("GuildReceiveCardSupply", &Typed<GuildReceiveCardSupply, &S::ReceiveCardSupplies>);
    // The home page: matches, replays, stoves, the lost hotpot, the cats.
    add("RefreshBattle", &Typed<RefreshBattle, &S::RefreshAMatch>);
    add("RefreshRevenge", &Typed<RefreshRevenge, &S::RefreshARevenge>);
    add("GetTVReplays", &Typed<GetTVReplays, &S::TellTheTVReplays>);
    add("GetNewTVReplays", &Typed<GetNewTVReplays, &S::TellANewTVReplay>);
    add("GetBattleReplay", &Typed<GetBattleReplay, &S::TellABattleReplay>);
    add("GetPlayerPublicInfoByPubId", &Typed<GetPlayerPublicInfoByPubId, &S::TellAPublicInfoByPubId>);
    add("StartBattle", &Typed<StartBattle, &S::StartAMatch>);
    add("ProlongBattleTime", &Typed<ProlongBattleTime, &S::ProlongAMatch>);
    add("CancelBattle", &Typed<CancelBattle, &S::CancelAMatch>);
    add("FinishBattle", &Typed<FinishBattle, &S::FinishAMatch>);
    add("ProtectCookingSlot", &Typed<ProtectCookingSlot, &S::ProtectAStove>);
    add("SetupDefenseTower", &Typed<SetupDefenseTower, &S::SetUpADefense>);
    add("ClearLostHotpot", &Typed<ClearLostHotpot, &S::ClearALostHotpot>);
    add("GoldCatReceive", &Typed<GoldCatReceive, &S::EmptyTheGoldCat>);
    add("RingCatReceive", &Typed<RingCatReceive, &S::EmptyTheRingCat>);
    add("ClaimSeasonChestReward", &Typed<ClaimSeasonChestReward, &S::OpenTheSeasonChest>);
    // The shop's cards and strengthenings and a card's own strengthening.
    add("ShopBuyCard", &Typed<ShopBuyCard, &S::BuyShopCards>);
    add("ShopBuyStrengthen", &Typed<ShopBuyStrengthen, &S::BuyAStrengthening>);
    add("ShopClearStrengthenCD", &Typed<ShopClearStrengthenCD, &S::EndAShopStrengtheningCoolDown>);
    add("PetStrengthen", &Typed<PetStrengthen, &S::StrengthenACard>);
    add("PetClearStrengthenCD", &Typed<PetClearStrengthenCD, &S::EndACardStrengtheningCoolDown>);
    // Levels, cards, chests, cooking, slots, adverts and purchases.
    add("StartLevel", &Typed<StartLevel, &S::StartALevel>);
    add("FinishLevel", &Typed<FinishLevel, &S::FinishALevel>);
    add("PetLevelUp", &Typed<PetLevelUp, &S::LevelUpACard>);
    add("OpenChest", &Typed<OpenChest, &S::OpenAChest>);
    add("StartCooking", &Typed<StartCooking, &S::CookAHotpot>);
    add("GetCookingReward", &Typed<GetCookingReward, &S::CollectAHotpot>);
    add("ShopOpenChest", &Typed<ShopOpenChest, &S::BuyAShopChest>);
    add("AdsRecoverVitality", &Typed<AdsRecoverVitality, &S::RewardAVitalityAdvert>);
    add("AdsCookingSpeedUp", &Typed<AdsCookingSpeedUp, &S::RewardACookingAdvert>);
    add("OpenHotpotSlot", &Typed<OpenHotpotSlot, &S::OpenAHotpotSlot>);
    add("OpenCookingSlot", &Typed<OpenCookingSlot, &S::OpenAStove>);
    add("OpenPetSlot", &Typed<OpenPetSlot, &S::OpenEquipSlots>);
    add("PurchaseInAppProduct", &Typed<PurchaseInAppProduct, &S::Purchase>);
    // The player, the decks and the client's own marks.
    add("GetPlayerPublicInfo", &Typed<GetPlayerPublicInfo, &S::TellAPublicInfo>);
    add("DebugSetCurrency", &Typed<DebugSetCurrency, &S::SetACurrency>);
    add("UpdatePetIsNew", &Typed<UpdatePetIsNew, &S::MarkACardSeen>);
    add("SetPlayerName", &Typed<SetPlayerName, &S::RenameThePlayer>);
    add("EquipPetAt", &Typed<EquipPetAt, &S::EquipACard>);
    add("ChangeCardDeck", &Typed<ChangeCardDeck, &S::SelectTheDecks>);
    add("SetClientGlobalTrigger", &Typed<SetClientGlobalTrigger, &S::SetATrigger>);
    add("OpenGameSystem", &Typed<OpenGameSystem, &S::OpenAGameSystem>);
    add("SetCustomData", &Typed<SetCustomData, &S::KeepCustomData>);
    add("VitalityRecover", &Typed<VitalityRecover, &S::RecoverVitality>);
    add("ChangeProfession", &Typed<ChangeProfession, &S::ChooseAProfession>);
    add("UseMagicItem", &Typed<UseMagicItem, &S::UseAMagicItem>);
    add("GetReplay", &Typed<GetReplay, &S::TellAReplay>);
    add("GetBattleBrief", &Typed<GetBattleBrief, &S::TellTheBattleBrief>);
    add("AdsClaimExLevelReward", &Typed<AdsClaimExLevelReward, &S::ClaimAnExtraLevelReward>);
    add("FinishBlackIronActivity", &Typed<FinishBlackIronActivity, &S::FinishABlackIronRun>);
    add("SocialShareNewCard", &Typed<SocialShareNewCard, &S::ShareACard>);
    add("GetCardInvitationCode", &Typed<GetCardInvitationCode, &S::IssueACardInvitation>);
    add("GetInvitationReward", &Typed<GetInvitationReward, &S::RedeemAnInvitation>);
    add("DebugClientError", &Typed<DebugClientError, &S::ReportAClientError>);
    add("DebugAddHotpot", &Typed<DebugAddHotpot, &S::AddADebugHotpot>);
    add("DebugAddBattleNotify", &Typed<DebugAddBattleNotify, &S::AddADebugBattleNotify>);
    return t;
  }();
  return table;
}

std::vector<Outgoing> GameServer::AnswerTheHeartBeat(const Call& c, const HeartBeat&) {
  return ByRoute(c.Type, c.Channel, HeartBeatAnswer(ToMillis(Now())));
}

std::vector<Outgoing> GameServer::LogInByDigest(const Call& c, const GameLogin& r) {
  if (challenged_) return Refused("ChallengingByAnotherPlayer", c.Channel);
  switch (settings_.LoginDigests->Redeem(r.PlayerId, "", r.MD5.value_or(""), r.Time, Now())) {
    case DigestBook::Check::Accepted: return LogIn(c.Session, r.PlayerId, c.Channel);
    case DigestBook::Check::Expired: return Refused("LoginOverTime", c.Channel);
    case DigestBook::Check::Unknown: break;
  }
  return Refused("LoginMD5NotMatch", c.Channel);
}

std::vector<Outgoing> GameServer::LogInForDevelopment(const Call& c, const DebugLogin& r) {
  if (!settings_.Development) return Refused("NotAllowed", c.Channel);
  return LogIn(c.Session, r.PlayerId, c.Channel);
}

std::vector<Outgoing> GameServer::LogInAgain(const Call& c, const ReLogin& r) {
  const auto it = players_.find(r.PlayerId);
  if (r.PlayerId == 0 || it == players_.end()) return Refused("NotAllowed", c.Channel);
  std::vector<Outgoing> out = TakeOver(c.Session, r.PlayerId);
  auto answer = std::make_shared<ReLoginResult>();
  answer->Data = it->second.Save;
  answer->ServerTime = ToMillis(Now());
  for (const auto& item : it->second.Save->BattleNotifyItems) answer->BattleNotifyItems.push_back(CloneRecord(item));
  for (auto& o : ByRoute(c.Type, c.Channel, Boxed(answer))) out.push_back(std::move(o));
  return out;
}

std::vector<Outgoing> GameServer::TellAPublicInfo(const Call& c, const GetPlayerPublicInfo& r) {
  auto answer = std::make_shared<GetPlayerPublicInfoResult>();
  const auto& second = settings_.Samples.SecondPlayer;
  if (second && second->PlayerId == r.PlayerId) {
    answer->Info = CloneRecord(second);
  } else {
    answer->Info = MemberProfile(r.PlayerId);
    const auto& others = settings_.Samples.OtherPlayers;
    const auto sample = std::find_if(others.begin(), others.end(),
                                     [&](const auto& p) { return p && p->PlayerId == r.PlayerId; });
    if (sample != others.end()) {
      // The sample's pets and figures, with the guild standing the guilds
      // hold now: a member who left or was removed shows no guild.
      auto info = CloneRecord(*sample);
      const auto standing = answer->Info;
      info->GuildId = standing ? standing->GuildId : Vessa::NullableString();
      info->GuildName = standing ? standing->GuildName : Vessa::NullableString();
      info->GuildFlagKey = standing ? standing->GuildFlagKey : Vessa::NullableString();
      info->GuildTitle = standing ? standing->GuildTitle : GuildModel::GuildMemberTitle{};
      info->GuildContribution = standing ? standing->GuildContribution : 0;
      answer->Info = std::move(info);
    }
  }
  return ByRoute(c.Type, c.Channel, Boxed(answer));
}

std::vector<Outgoing> GameServer::SetACurrency(const Call& c, const DebugSetCurrency& r) {
  Player& player = *c.Who;
  const std::int32_t* amount = CurrencyOf(*player.Save, r.Type);
  if (amount == nullptr || r.Value < 0) return Refused("RequestIsInvalid", c.Channel);
  const std::int32_t before = *amount;
  *CurrencyOf(Changing(player), r.Type) = r.Value;
  return PushesThen({CurrencyPush(r.Type, before, r.Value, Model::CurrencyUpdateIntents::None)}, ByRoute(c.Type, c.Channel));
}

std::vector<Outgoing> GameServer::MarkACardSeen(const Call& c, const UpdatePetIsNew& r) {
  Player& player = *c.Who;
  const auto& pets = player.Save->Pets;
  const auto at = std::find_if(pets.begin(), pets.end(), [&](const auto& p) { return p && p->Pet == r.Key; });
  if (Vessa::IsNullOrEmpty(r.Key) || at == pets.end()) return Refused("PetNotFound", c.Channel);
  const auto index = static_cast<std::size_t>(at - pets.begin());
  Changing(player).Pets[index]->IsNew = r.IsNew;
  auto notify = std::make_shared<PetItemNotify>();
  notify->Item = CloneRecord(player.Save->Pets[index]);
  return PushesThen({Outgoing::Push(Boxed(notify))}, ByRoute(c.Type, c.Channel));
}

std::vector<Outgoing> GameServer::RenameThePlayer(const Call& c, const SetPlayerName& r) {
  const std::string name = r.Name.value_or("");
  const std::size_t units = Vessa::Utf16Length(name);
  if (units == 0 || units > MaxPlayerNameUnits) return Refused("PlayerNameLengthInvalid", c.Channel);
  Changing(*c.Who).PlayerName = name;
  auto notify = std::make_shared<PlayerNameUpdateNotify>();
  notify->Name = name;
  notify->PubId = "P" + std::to_string(c.PlayerId);
  auto answer = std::make_shared<SetPlayerNameResult>();
  answer->IsSuccessed = true;
  return PushesThen({Outgoing::Push(Boxed(notify))}, ByRoute(c.Type, c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::EquipACard(const Call& c, const EquipPetAt& r) {
  // A card goes onto a slot of a deck: an owned card not in the deck takes
  // the slot, one in the deck swaps places with the slot's card. The push
  // moves it in the client's cache the same way.
  Player& player = *c.Who;
  const auto deckIndex = static_cast<std::int32_t>(r.CardDeck);
  if (deckIndex < 0 || deckIndex >= CardDeckCount || Vessa::IsNullOrEmpty(r.Key)) return Refused("RequestIsInvalid", c.Channel);
  const auto& pets = player.Save->Pets;
  if (std::none_of(pets.begin(), pets.end(), [&](const auto& p) { return p && p->Pet == r.Key; }))
    return Refused("PetNotFound", c.Channel);
  const auto& decks = player.Save->CardDecks;
  const std::int32_t slots = EquipSlotsOpen(rules_, *player.Save);
  if (r.Index < 0 || r.Index >= slots || static_cast<std::size_t>(deckIndex) >= decks.size() ||
      !decks[static_cast<std::size_t>(deckIndex)])
    return Refused("PetPositionInvalid", c.Channel);
  Model::GameData& save = Changing(player);
  auto& deck = *save.CardDecks[static_cast<std::size_t>(deckIndex)];
  if (static_cast<std::int32_t>(deck.Cards.size()) < slots) deck.EnsurePetSize(slots);
  auto& cards = deck.Cards;
  const auto at = static_cast<std::size_t>(r.Index);
  const auto held = std::find(cards.begin(), cards.end(), r.Key);
  if (held != cards.end()) {
    // A card of the deck only swaps with another card.
    if (!cards[at]) return Refused("PetPositionInvalid", c.Channel);
    if (static_cast<std::size_t>(held - cards.begin()) == at) return ByRoute(c.Type, c.Channel);
    *held = cards[at];
  }
  cards[at] = r.Key;
  auto notify = std::make_shared<PetEquipNotify>();
  notify->Key = r.Key;
  notify->CardDeck = r.CardDeck;
  notify->Index = r.Index;
  return PushesThen({Outgoing::Push(Boxed(notify))}, ByRoute(c.Type, c.Channel));
}

std::vector<Outgoing> GameServer::SelectTheDecks(const Call& c, const ChangeCardDeck& r) {
  auto valid = [](Model::CardDeckTypes d) {
    const auto i = static_cast<std::int32_t>(d);
    return i >= 0 && i < CardDeckCount;
  };
  if (!valid(r.AttackCardDeck) || !valid(r.DefendCardDeck)) return Refused("RequestIsInvalid", c.Channel);
  Model::GameData& save = Changing(*c.Who);
  save.SelectedAttackCardDeck = r.AttackCardDeck;
  save.SelectedDefendCardDeck = r.DefendCardDeck;
  auto notify = std::make_shared<CardDeckNotify>();
  notify->AttackCardDeck = r.AttackCardDeck;
  notify->DefendCardDeck = r.DefendCardDeck;
  return PushesThen({Outgoing::Push(Boxed(notify))}, ByRoute(c.Type, c.Channel));
}

std::vector<Outgoing> GameServer::ReceiveCardSupplies(const Call& c, const GuildReceiveCardSupply&) {
  // The cards supplied to the player's requests and not yet received go
  // into the save, one item per card kind in the order of the requests.
  SeedCardRequests();
  Model::RewardInfo cards;
  auto answer = std::make_shared<GuildReceiveCardSupplyResult>();
  for (const auto& [id, request] : cardRequests_) {
    if (!request || request->PlayerId != c.PlayerId || Vessa::IsNullOrEmpty(request->Card)) continue;
    const std::int32_t waiting = request->CardNumSupply - std::max(0, request->CardNumReceive);
    if (waiting <= 0) continue;
    request->CardNumReceive = request->CardNumSupply;
    if (settings_.CardRequests) settings_.CardRequests->Record(*request);
    AddCardsInto(cards, *request->Card, waiting);
    std::shared_ptr<Model::CardSupplyNotifyItem> item;
    for (const auto& each : answer->Items)
      if (each && each->Card == request->Card) item = each;
    if (!item) {
      item = std::make_shared<Model::CardSupplyNotifyItem>();
      item->Card = request->Card;
      answer->Items.push_back(item);
    }
    item->Count = Plus(item->Count, waiting);
  }
  std::vector<Outgoing> pushes;
  if (!cards.Cards.empty()) Grant(Changing(*c.Who), cards, Model::CurrencyUpdateIntents::GuildCardSupply, pushes);
  return PushesThen(std::move(pushes), ByRoute(c.Type, c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::JoinAGuild(const Call& c, const JoinGuild& r) {
  const std::int64_t playerId = c.PlayerId;
  const std::string guildId = r.GuildId.value_or("");
  if (guildId.empty()) return Refused("RequestIsInvalid", c.Channel);
  // A served guild takes the player into its record as a Member; a full
  // one takes nobody.
  auto* served = ServedGuild(guildId);
  const auto& limits = rules_.Progress.Guild;
  if (served && limits && limits->MaxMember > 0 && !(*served)->ContainsPlayer(playerId) &&
      static_cast<std::int64_t>((*served)->Members.size()) >= limits->MaxMember)
    return Refused("GuildIsFull", c.Channel);
  Model::GameData& save = Changing(*c.Who);
  if (served && !(*served)->ContainsPlayer(playerId)) {
    auto copy = CloneRecord(*served);
    auto member = std::make_shared<GuildModel::GuildMemberInfo>();
    member->Id = playerId;
    member->PubId = "P" + std::to_string(playerId);
    member->PlayerName = save.PlayerName;
    member->CharacterLevel = save.CharacterLevel;
    member->Rank = save.BattleRank;
    member->Title = GuildModel::GuildMemberTitle::Member;
    member->JoinTime = ToMillis(Now());
    member->VisitTime = member->JoinTime;
    copy->Members.push_back(member);
    ReplaceServedGuild(*served, std::move(copy));
  }
  if (!save.Guild) save.Guild = std::make_shared<Model::PlayerGuildData>();
  save.Guild->GuildId = guildId;
  auto answer = std::make_shared<GuildLocationResult>();
  answer->ServerTime = ToMillis(Now());
  answer->GuildIP = guild_.Address();
  answer->GuildPort = guild_.Port();
  answer->GuildMD5 = settings_.GuildDigests->Issue(playerId, guildId, answer->ServerTime);
  return PushesThen(MembershipPushes(save, served ? *served : nullptr), ByRoute(c.Type, c.Channel, Boxed(answer)));
}

std::vector<Outgoing> GameServer::LeaveTheGuild(const Call& c, const ExitGuild&) {
  Player& player = *c.Who;
  const auto& standing = player.Save->Guild;
  // Nothing to leave: the save and the client's membership stay as they are.
  if (!standing || Vessa::IsNullOrEmpty(standing->GuildId)) return Refused("NotInGuild", c.Channel);
  // A served guild's record lets the player go too.
  if (auto* served = standing ? ServedGuild(standing->GuildId) : nullptr; served && (*served)->ContainsPlayer(c.PlayerId)) {
    auto copy = CloneRecord(*served);
    std::erase_if(copy->Members, [&](const auto& m) { return m && m->Id == c.PlayerId; });
    ReplaceServedGuild(*served, std::move(copy));
  }
  Changing(player).Guild = nullptr;
  // The client keeps its membership until a guild push without a guild.
  return PushesThen({Outgoing::Push(Boxed(std::make_shared<GuildDataNotify>()))}, ByRoute(c.Type, c.Channel));
}

std::vector<Outgoing> GameServer::SetATrigger(const Call& c, const SetClientGlobalTrigger& r) {
  if (Vessa::IsNullOrEmpty(r.Key)) return Refused("RequestIsInvalid", c.Channel);
  auto& disabled = Changing(*c.Who).DisabledClientGlobalTriggers;
  std::erase(disabled, r.Key);
  if (!r.Enabled) disabled.push_back(r.Key);
  auto notify = std::make_shared<ClientGlobalTriggerNotify>();
  notify->Key = r.Key;
  notify->Enabled = r.Enabled;
  return PushesThen({Outgoing::Push(Boxed(notify))}, ByRoute(c.Type, c.Channel));
}

std::vector<Outgoing> GameServer::OpenAGameSystem(const Call& c, const OpenGameSystem& r) {
  const auto system = static_cast<std::int32_t>(r.GameSystem);
  if (system < 0 || system > static_cast<std::int32_t>(Model::GameSystemEnum::Guild))
    return Refused("RequestIsInvalid", c.Channel);
  const auto& opened = c.Who->Save->OpenedGameSystem;
  // Opening an open system again changes nothing and tells nothing.
  if (std::find(opened.begin(), opened.end(), r.GameSystem) != opened.end()) return ByRoute(c.Type, c.Channel);
  Changing(*c.Who).OpenedGameSystem.push_back(r.GameSystem);
  auto notify = std::make_shared<OpenGameSystemNotify>();
  notify->GameSystem = r.GameSystem;
  return PushesThen({Outgoing::Push(Boxed(notify))}, ByRoute(c.Type, c.Channel));
}

std::vector<Outgoing> GameServer::KeepCustomData(const Call& c, const SetCustomData& r) {
  if (Vessa::IsNullOrEmpty(r.Key)) return Refused("RequestIsInvalid", c.Channel);
  // One item per key.
  auto& items = Changing(*c.Who).CustomDatas;
  std::shared_ptr<Model::KeyValueItem> item;
  for (const auto& each : items)
    if (each && each->Key == r.Key) item = each;
  if (!item) {
    item = std::make_shared<Model::KeyValueItem>();
    item->Key = r.Key;
    items.push_back(item);
  }
  item->Value = r.Value;
  auto notify = std::make_shared<CustomDataNotify>();
  notify->Key = r.Key;
  notify->Value = r.Value;
  return PushesThen({Outgoing::Push(Boxed(notify))}, ByRoute(c.Type, c.Channel));
}


}  // namespace Vavovi::Servers
