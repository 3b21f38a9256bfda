#pragma once
// SupportSubSystem: turns the player data cache's change events into the
// badge counts and quest actions the pages watch, and offers the economy
// checks, the deck choice, other players' records and the quest-type
// switches through the global mapper. It starts a main level on
// "Gui.LevelPage.StartLevel" and owns the three background senders
// (support_senders.h).
//
// Before the game login (no player data) every count is 0, every economy
// check answers Cancel without a dialog, and neither a level start nor a
// player record is asked for.
//
// Lifetime: everything it registers is withdrawn when it is destroyed;
// dialog buttons, ticks and request answers hold the module weakly and
// carry the number of the start they belong to, so one that comes after
// the module stopped does nothing.
//
// Threads: main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "client/app/support_senders.h"
#include "client/app/support_services.h"
#include "framework/engine/rez_module.h"
#include "framework/reactive/rez_mapper_contracts.h"
#include "game/board/economy_services.h"

namespace Vavovi::Protocol {
struct ModifyQuestProgressItem;
}
namespace Vavovi::Storage {
class ClientQuestListenerCollection;
}

namespace Vavovi {

class SupportSubSystem final : public Vessa::Rez::RezModule,
                               public Game::IEconomyService,
                               public Game::ICardDeckService,
                               public IInfoCacheService,
                               public IQuestTypeVisibility,
                               public Vessa::Rez::IRezHandler<Protocol::ModifyQuestProgressItem> {
public:
  VESSA_DECLARE_TYPE()

  SupportSubSystem();
  ~SupportSubSystem() override;

  // What OnStart does; Detach withdraws all of it.
  void Attach();
  void Detach();

  // ---- counts ----
  std::int32_t GetCardPageTodoCount() const;
  std::int32_t GetMainPageTodoCount() const;
  std::int32_t GetGuildPageTodoCount() const;
  std::int32_t GetLevelPageTodoCount() const;
  std::int32_t GetSeasonPageTodoCount() const;
  std::int32_t GetShopPageTodoCount() const;

  // ---- IEconomyService ----
  void TestGoldOrDiamond(std::int32_t gold, ResultCallback resultCallback, bool ask) override;
  void TestVitalityOrDiamond(std::int32_t vitality, ResultCallback resultCallback) override;
  void TestRingOrDiamond(std::int32_t ring, ResultCallback resultCallback, bool ask) override;
  void TestGoldRingOrDiamond(std::int32_t gold, std::int32_t ring, ResultCallback resultCallback, bool ask) override;
  void TestDiamond(std::int32_t diamond, const Vessa::NullableString& msg, const Vessa::NullableString& replace,
                   bool gotoShop, ResultCallback resultCallback) override;
  bool CanUseGold(std::int32_t gold) override;
  bool CanUseDiamond(std::int32_t diamond) override;
  bool CanUseRing(std::int32_t ring) override;

  // ---- ICardDeckService ----
  Model::CardDeckTypes AttackCardDeck() const override { return senders_->AttackCardDeck(); }
  Model::CardDeckTypes DefendCardDeck() const override { return senders_->DefendCardDeck(); }
  void UpdateFocusingCardDeck() override {}
  bool RequestChangeAttackCardDeck(Model::CardDeckTypes deck) override {
    return senders_->RequestChangeAttackCardDeck(deck);
  }
  bool RequestChangeDefendCardDeck(Model::CardDeckTypes deck) override {
    return senders_->RequestChangeDefendCardDeck(deck);
  }

  // ---- IInfoCacheService ----
  std::shared_ptr<Model::PlayerPublicInfo> GetPlayerInfo(std::int64_t playerId) override;
  void ShowPlayerInfo(std::int64_t playerId, bool guildMember) override;

  // ---- IQuestTypeVisibility ----
  static constexpr std::size_t QuestTypeFlagCount = 20;
  void SetQuestTypeVisible(QuestModel::QuestTypes questType, bool visible) override;
  bool GetQuestTypeVisible(QuestModel::QuestTypes questType) override;

  // ---- IRezHandler<ModifyQuestProgressItem> ----
  void Handle(const std::shared_ptr<Protocol::ModifyQuestProgressItem>& item) override { senders_->AddQuestItem(item); }

  // The level start of "Gui.LevelPage.StartLevel".
  void HandleStartLevel(const Vessa::NullableString& levelKey);

  SupportSenders& Senders() { return *senders_; }
  const Storage::ClientQuestListenerCollection& QuestListeners() const { return *_questListeners; }

private:
  void OnStart() override { Attach(); }
  void OnDestroy() override;
  void AddPlayerInfo(const std::shared_ptr<Model::PlayerPublicInfo>& info);
  void SendStartLevel(const Vessa::NullableString& levelKey, bool consumeDiamond);
  void FinishStartLevel(const Vessa::NullableString& levelKey);
  std::weak_ptr<SupportSubSystem> Weak();

  std::map<std::int64_t, std::shared_ptr<Model::PlayerPublicInfo>> _playerInfoCache;
  std::shared_ptr<Storage::ClientQuestListenerCollection> _questListeners;
  std::array<bool, QuestTypeFlagCount> _questTypeHiddens{};
  std::shared_ptr<SupportSenders> senders_;
  // What Attach made outside Listeners (the ticks and the cache's events).
  std::shared_ptr<Vessa::DisposeCollector> attached_;
  // Bumped by every Attach and Detach.
  std::uint64_t op_ = 0;
};

}  // namespace Vavovi
