#pragma once
// The site dialog: the pop-up window of one island site. It shows the
// site's keeper (a portrait and a name that fades in), the title, the
// site's quests on two pages (the main page: shop items and quests; the
// offers page: bought and unbought offers), the inventory items the site
// asks for, the time left of a time-limited site and the banking chest.
// From a row the player goes to a quest's location, claims a reward
// (optionally with an ad bonus) or buys a shop item or an offer.
//
// Sound against the original flow:
// - A record the dialog cannot show (none, no site, a site without a key
//   or a data id) is logged and opens nothing; it used to throw out of the
//   opener's call.
// - An offer purchase goes on channel 2, which takes one request at a
//   time: while one is out, the offer buy buttons do nothing instead of
//   sending a request the client refuses.
// - Without ads on the device the chest question is a yes/no that opens
//   the plain chest: the ad choice would end in an ad that never plays and
//   a chest that never opens.
//
// Lifetime: the request answers, the ad callbacks, the chest window's and
// the outro dialogue's callbacks hold the dialog by handle; after its
// destruction they do nothing.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/dialogs/site_chest.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/text.h"
#include "model/core/currency_records.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class FieldTable;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class IndexedImage;
}
namespace Vavovi::ClientModel {
struct SiteDialogVo;
}
namespace Vavovi::QuestModel {
struct SiteInfo;
struct PlayerSiteItem;
struct PlayerQuest;
struct QuestInfo;
}  // namespace Vavovi::QuestModel

namespace Vavovi {

class IQuestRowView;
class IInventoryPreviewView;

class SiteDialog final : public Engine::ComponentBase<SiteDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "SiteDialog"; }
  SiteDialog() = default;
  // A clone starts from a fresh component given the declared fields.
  SiteDialog(const SiteDialog&) = delete;

  enum class QuestPageTypes : std::int32_t { Main = 0, Offer = 1 };

  Engine::Ref<Engine::Button> CloseButton;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> SiteNpc;
  Engine::Ref<Engine::Text> SiteNpcName;
  Engine::Ref<Engine::Text> IslandTitleText;
  Engine::Ref<Engine::Text> BankingChestTitleText;
  Engine::Ref<Engine::SceneObject> BankingGroup;
  Engine::Ref<Engine::Button> BankingChestPreviewButton;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> BankingFavFoodIcon;
  Engine::Ref<BankingCurrencyComponent> BankingCurrency1, BankingCurrency2;
  Engine::Ref<Engine::Button> QuestMainToggle, QuestTimeLimitedToggle;
  // Each row's object carries the component that implements IQuestRowView;
  // each slot's the one that implements IInventoryPreviewView.
  std::vector<Engine::Ref<Engine::SceneObject>> QuestItems;
  std::vector<Engine::Ref<Engine::SceneObject>> InventoryItems;
  Engine::Ref<Engine::Text> TimeRestText;

  // A record that cannot be shown is logged and opens nothing.
  void Handle(const std::shared_ptr<ClientModel::SiteDialogVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  void UpdatePageType(QuestPageTypes pageType);
  void UpdateDisplay();
  void UpdateQuests();
  void UpdateNormalQuests();
  void UpdateOfferQuests();
  void UpdateInventoryItems();
  void UpdateTimeRest();

  void OnNavigateQuestLocation(IQuestRowView* row);
  void OnClaimQuestReward(IQuestRowView* row, bool additional);
  void OnBuyTimeLimitedQuest(IQuestRowView* row);
  // The background is where the reward flies from; it may be gone by then.
  void DoClaimRequestReward(const std::shared_ptr<QuestModel::PlayerQuest>& quest,
                            Engine::Ref<Engine::SceneObject> background, bool addition);
  void HandlePostQuestClaim(const std::shared_ptr<QuestModel::QuestInfo>& questInfo);

  // The banking chest.
  std::string GetChestName() const;
  // False, doing nothing, for None, no site, no data id, a slot amount
  // below 1 or a balance below the amount.
  bool HandleOpenBankingChest(Model::CurrencyTypes currency);
  void HandleOpenBankingChestInternal(Model::CurrencyTypes currency, bool ads);
  void PressPreview();

  QuestPageTypes PageType() const { return _pageType; }
  const std::string& SiteKey() const { return _siteKey; }
  const std::string& SiteId() const { return _siteId; }
  bool OfferBuyPending() const { return _offerBuyPending; }
  IQuestRowView* Row(std::size_t index) const;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void RefreshBanking();
  // The slot's amount for a currency: slot 1's when it is slot 1's
  // currency, else slot 2's.
  std::int32_t BankingAmountOf(Model::CurrencyTypes currency) const;
  void FadeInKeeperName();
  void TakeNamePosition();
  void CloseWindow();

  Engine::Vector3 _siteNpcNamePos{};
  bool _namePosTaken = false;
  std::shared_ptr<QuestModel::SiteInfo> _siteInfo;
  std::shared_ptr<QuestModel::PlayerSiteItem> _siteItem;
  std::string _siteKey;
  std::string _siteId;
  QuestPageTypes _pageType = QuestPageTypes::Main;
  // The next fill of the quest rows shows them from the first: a page
  // chosen (and each opening) starts at its top, a redraw of the page
  // stays where the player scrolled it.
  bool _rowsFromTop = true;
  bool _offerBuyPending = false;
};

}  // namespace Vavovi
