#pragma once
// The quest views of the island map and its dialogs.
//
// Gui_QuestIslandItemBehavior: a button on the island map for a quest bound
// to a side level. It shows the level's hero mode, a lock while the quest's
// pre-conditions are unmet, a highlight wave and a pointing finger, and
// grows in with an unlock animation. A tap starts the side level (through
// "Quest.RequestStartQuestSideLevel") or, for a quest in location mode,
// opens its details.
//
// Gui_QuestItemBehavior: a quest row of the site dialog (a quest, a site
// shop offer dressed as one, or a quest offered for purchase). A tap opens
// the quest detail dialog, whose buttons come back as the row's events; the
// row sends no claim or purchase itself.
//
// Gui_QuestProgressItemBehavior: one condition line of the quest detail
// dialog. Gui_Item_InventoryPreviewBehavior: an inventory item's icon and
// count.
//
// The first tap on a new quest clears its mark on the client and reports it
// once with UpdateQuestIsNew on channel 2; nothing waits for the answer.
//
// Lifetime: the unlock tween, the intro dialog's and the detail dialog's
// callbacks hold the view by handle; one that runs after the view is gone
// does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client/ui/dialogs/item_seams.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/reactive/rez_event_handle.h"
#include "model/core/currency_records.h"
#include "model/quests/quest_records.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
class ProgressBarComponent;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi {
class CardImageComponent;
class QuestLightEffect;
}  // namespace Vavovi

namespace VavoviScripts::GuiComponent {

// The level button's sprite for a hero mode: Normal 4; Warrior, Hero and
// Master 5; God 3; any other value 4.
std::int32_t QuestHeroModeSprite(std::int32_t heroMode);

// floor(rate * 100) with "{0}%": 0.999 shows 99%.
std::string QuestPercentText(float rate);

// The first tap on a new quest: clear its mark, report it on channel 2,
// run `redisplay` (when given), announce "Quest.QuestIsNewUpdated", then
// play the quest's intro dialog with `next` as its callback. Answers false,
// doing nothing, when the quest is not new; true when it handled the tap
// (`next` runs now when there is no intro dialog).
bool HandleNewQuestTap(const std::shared_ptr<Vavovi::QuestModel::PlayerQuest>& quest,
                       const std::function<void()>& redisplay, std::function<void()> next);

class Gui_QuestIslandItemBehavior final
    : public Engine::ComponentBase<Gui_QuestIslandItemBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::QuestModel::PlayerQuest>> {
public:
  std::string_view TypeName() const override { return "Gui_QuestIslandItemBehavior"; }
  Gui_QuestIslandItemBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_QuestIslandItemBehavior(const Gui_QuestIslandItemBehavior&) = delete;

  Engine::Ref<Engine::Button> LevelButton;
  Engine::Ref<Engine::Image> Light;
  Engine::Ref<Engine::SceneObject> Lock;
  Engine::Ref<Engine::SceneObject> ShipPosition;
  // The pointing-finger hint: only shown and hidden here.
  Engine::Ref<Engine::SceneObject> Finger;

  void HandleButtonClick();
  void ShowQuestDetail();
  void DoUnlockAnimation(bool finger, float delay, bool overlapSound);
  void SetHighlight(bool highlight);

  Engine::Vector3 OriginScale() const { return _originScale; }
  bool Interactable() const;
  void UpdateDisplay() override;

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;
  void UpdateDisplayOnStart() override;

private:
  Engine::Vector3 _originScale{1, 1, 1};
  bool hooked_ = false;
};

class Gui_QuestItemBehavior final
    : public Engine::ComponentBase<Gui_QuestItemBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::QuestModel::PlayerQuest>>,
      public Vavovi::IQuestRowView {
public:
  std::string_view TypeName() const override { return "Gui_QuestItemBehavior"; }
  Gui_QuestItemBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_QuestItemBehavior(const Gui_QuestItemBehavior&) = delete;

  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> Background;
  Engine::Ref<Engine::SceneObject> IconSpace;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> QuestTypeIcon;
  Engine::Ref<Engine::SceneObject> NewIcon, OkIcon, LockIcon;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> Progress;
  Engine::Ref<Vavovi::QuestLightEffect> QuestLight;
  bool OfferMode = false;

  void HandleClick();
  void ShowQuestDetail();
  void UpdateDisplay() override;
  Vavovi::CardImageComponent* CardImage() const;
  const std::string& ProgressCaption() const { return progressCaption_; }

  // IQuestRowView
  void Display(const std::shared_ptr<Vavovi::QuestModel::PlayerQuest>& quest) override { PerformDisplay(quest); }
  void ClearDisplay() override;
  std::shared_ptr<Vavovi::QuestModel::PlayerQuest> Shown() const override { return DisplayedData(); }
  void SetOfferMode(bool offer) override { OfferMode = offer; }
  Engine::SceneObject* BackgroundObject() override;
  Vessa::Rez::IRezEvent<Vavovi::IQuestRowView*>& NavigateRequired() override { return navigateRequired_; }
  Vessa::Rez::IRezEvent<Vavovi::QuestRowClaim>& ClaimRewardRequired() override { return claimRewardRequired_; }
  Vessa::Rez::IRezEvent<Vavovi::IQuestRowView*>& BuyRequired() override { return buyRequired_; }

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields.
  void CopyRunState(const Gui_QuestItemBehavior& o);

protected:
  void UpdateDisplayOnStart() override;

private:
  void UpdateByShopItem();
  void UpdateByQuestInfo(const Vavovi::QuestModel::QuestInfo& info);
  void PlaceCard(Vavovi::CardImageComponent* card);

  Engine::Ref<Vavovi::CardImageComponent> _cardImg;
  std::string progressCaption_;
  bool hooked_ = false;
  Vessa::Rez::RezEventHandle<Vavovi::IQuestRowView*> navigateRequired_;
  Vessa::Rez::RezEventHandle<Vavovi::QuestRowClaim> claimRewardRequired_;
  Vessa::Rez::RezEventHandle<Vavovi::IQuestRowView*> buyRequired_;
};

// The caption of a condition line: in percent mode floor(rate * 100) and
// "%"; otherwise "progress/max" with the progress raised to 0.
std::string QuestConditionCaption(const Vavovi::QuestModel::QuestConditionItem& item,
                                  const Vavovi::QuestModel::PlayerQuestProgress& progress);
// The title of a condition line: the client text, else the first server
// condition's text, else the first client condition's, with the game-mode
// prefix in front when asked.
std::string QuestConditionTitle(const Vavovi::QuestModel::QuestConditionItem& item);

class Gui_QuestProgressItemBehavior final
    : public Engine::ComponentBase<Gui_QuestProgressItemBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::QuestModel::QuestConditionItem>>,
      public Vavovi::IQuestProgressRowView {
public:
  std::string_view TypeName() const override { return "Gui_QuestProgressItemBehavior"; }
  Gui_QuestProgressItemBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_QuestProgressItemBehavior(const Gui_QuestProgressItemBehavior&) = delete;

  Engine::Ref<Engine::Text> TitleText;
  Engine::Ref<Engine::SceneObject> OkIcon;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> Progress;

  void UpdateDisplay() override;

  // IQuestProgressRowView; a null progress is an argument-null error
  // naming "questProgress".
  void Display(const std::shared_ptr<Vavovi::QuestModel::QuestConditionItem>& condition) override {
    PerformDisplay(condition);
  }
  void UpdateProgress(const std::shared_ptr<Vavovi::QuestModel::PlayerQuestProgress>& questProgress) override;
  void ClearDisplay() override;

  const std::string& Caption() const { return caption_; }

  static const Engine::FieldTable& Fields();

private:
  std::shared_ptr<Vavovi::QuestModel::PlayerQuestProgress> _questProgress;
  std::string caption_;
};

class Gui_Item_InventoryPreviewBehavior final
    : public Engine::ComponentBase<Gui_Item_InventoryPreviewBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::Model::PlayerInventoryItem>>,
      public Vavovi::IInventoryPreviewView {
public:
  std::string_view TypeName() const override { return "Gui_Item_InventoryPreviewBehavior"; }
  Gui_Item_InventoryPreviewBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_InventoryPreviewBehavior(const Gui_Item_InventoryPreviewBehavior&) = delete;

  Engine::Ref<Engine::Image> Icon;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> NumText;

  void UpdateDisplay() override;
  void Display(const std::shared_ptr<Vavovi::Model::PlayerInventoryItem>& item) override { PerformDisplay(item); }
  void ClearDisplay() override;
  const std::string& CountShown() const { return count_; }

  static const Engine::FieldTable& Fields();

private:
  std::string count_;
};

}  // namespace VavoviScripts::GuiComponent
