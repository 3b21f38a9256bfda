#pragma once
// The quest detail dialog: one player quest in full (type, name,
// description, icon card, the progress of each condition item, the reward)
// and one action chosen by the quest's state: claim (with an optional
// advert bonus), enter or go to its side level, go to the challenge mode,
// or buy (an offered quest or a site shop item the quest carries). It sends
// no request: every action ends in a callback of the record, which the
// opener supplies, or in a global action.
//
// Sound against the original flow:
// - A reward strategy key of the quest that names no strategy record is
//   left out with a warning; it used to be read as a record and crash the
//   reward row.
//
// Lifetime: the button subscriptions, the second tick and the yes/no
// answers hold the dialog by handle; after its destruction they do nothing.
//
// Threads: main thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "client/viewobjects/player_vos.h"
#include "framework/engine/rez_behaviour.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class FieldTable;
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class IndexedImage;
}
namespace Vavovi::Model {
struct CurrencyValue;
struct PlayerInventoryItem;
struct RewardInfo;
}  // namespace Vavovi::Model
namespace Vavovi::QuestModel {
struct QuestInfo;
struct RewardStrategyInfo;
}  // namespace Vavovi::QuestModel

namespace Vavovi {

class CardImageComponent;
class ChestCardComponent;

class QuestDetailDialog final : public Engine::ComponentBase<QuestDetailDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "QuestDetailDialog"; }
  QuestDetailDialog() = default;
  // A clone starts from a fresh component given the declared fields.
  QuestDetailDialog(const QuestDetailDialog&) = delete;

  Engine::Ref<Engine::Text> QuestTypeText, TitleText, DescriptionText, RewardTitleText, TimeRestText;
  Engine::Ref<Engine::Button> MainButton;
  Engine::Ref<Engine::Text> MainButtonText;
  Engine::Ref<Engine::Button> AdsButtonNormal;
  Engine::Ref<Engine::Text> AdsButtonTextNormal;
  Engine::Ref<Engine::Button> AdsButtonAdditional;
  Engine::Ref<Engine::Text> AdsButtonTextAdditional;
  Engine::Ref<Engine::Button> DebugClaimButton, CloseButton;
  Engine::Ref<Engine::Image> WarningBG;
  Engine::Ref<Engine::Text> WarningText;
  Engine::Ref<Engine::SceneObject> IconSpace;
  // Each row's object carries the component that implements
  // IQuestProgressRowView.
  std::vector<Engine::Ref<Engine::SceneObject>> ProgressItems;
  Engine::Ref<Engine::SceneObject> PriceGroup;
  std::vector<Engine::Ref<ChestCardComponent>> PriceIcons;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> ShopChest;
  Engine::Ref<Engine::Text> ShopDescriptionText;
  Engine::Ref<Engine::SceneObject> RewardGroup;
  std::vector<Engine::Ref<ChestCardComponent>> RewardIcons;

  // A null record is an argument-null error.
  void Handle(const std::shared_ptr<ClientModel::QuestDetailDialogVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  void UpdateDisplay();
  void UpdateShopItem();
  void UpdateQuestInfo();
  void UpdatePrice(const std::vector<std::shared_ptr<Model::CurrencyValue>>& prices,
                   const std::vector<std::shared_ptr<Model::PlayerInventoryItem>>* inventoryItems);
  void UpdateReward(const Model::RewardInfo* reward,
                    const std::vector<std::shared_ptr<QuestModel::RewardStrategyInfo>>* iconExs);
  void ShowAdsButton(float rate, float delay);
  void HideAdsButton();
  void UpdateTimeRest();
  void HandleButtonClick(bool additional);
  void PressClose();
  void PressDebugClaim();
  // Null prices fail without a message; a shortfall is told in an OK dialog.
  bool TestCurrency(const std::vector<std::shared_ptr<Model::CurrencyValue>>* prices,
                    const std::vector<std::shared_ptr<Model::PlayerInventoryItem>>* items);
  // The record, taken out: _vo and _info are cleared.
  std::shared_ptr<ClientModel::QuestDetailDialogVo> PickUpVo();

  const std::shared_ptr<ClientModel::QuestDetailDialogVo>& Vo() const { return _vo; }
  const std::shared_ptr<QuestModel::QuestInfo>& Info() const { return _info; }
  CardImageComponent* IconCard() const { return _cardImg.Get(); }
  std::size_t PlacedCards() const { return _iconImgs.size(); }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void PlaceCard(ChestCardComponent& slot, CardImageComponent& card, bool isNew, std::int32_t count);
  void Ask(const std::string& message);
  void CloseWindow();

  std::shared_ptr<ClientModel::QuestDetailDialogVo> _vo;
  std::shared_ptr<QuestModel::QuestInfo> _info;
  Engine::Ref<CardImageComponent> _cardImg;
  std::vector<Engine::Ref<CardImageComponent>> _iconImgs;
};

}  // namespace Vavovi
