#pragma once
// The recorded-battle ("TV") tab of the home page: Gui_Group_TVBattleBehavior
// lists the data cache's replays of other players' battles,
// Gui_Item_TVBattleBehavior shows one (both sides with their pet cards, the
// star result, the towers, the time since) and Gui_Item_TVCardBehavior is
// one pet card. Watching fetches the stored replay once (GetBattleReplay),
// keeps it in the listed record, checks it and plays it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/dialogs/item_seams.h"
#include "client/ui/items/home_page_groups.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/reactive/rez_value.h"
#include "model/battle/notify_records.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/sprite.h"

namespace Engine {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi {
class CardImageComponent;
class HaloEffect;
}  // namespace Vavovi

namespace VavoviScripts::GuiComponent {

class Gui_Item_TVCardBehavior final
    : public Engine::ComponentBase<Gui_Item_TVCardBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::PlayerPetItem>>,
      public Vavovi::ITvCardTileView {
public:
  std::string_view TypeName() const override { return "Gui_Item_TVCardBehavior"; }
  Gui_Item_TVCardBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_TVCardBehavior(const Gui_Item_TVCardBehavior&) = delete;

  Engine::Ref<Engine::SceneObject> CardImage;
  Engine::Ref<Engine::Toggle> MenuBtn;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> CardLevel;
  Engine::Ref<Engine::Image> LevelBg;
  Engine::Ref<Vavovi::HaloEffect> Light;
  // By rarity: Normal, Rare, Epic, Legend.
  std::vector<Engine::SpritePtr> RareBackgrounds, RareStrengthens;

  void ClickInfo();
  void MenuDisplay(bool on);

  // The player card's tiles (dialogs reach them through the seam).
  void Display(const std::shared_ptr<Vavovi::Model::PlayerPetItem>& item) override { PerformDisplay(item); }
  // A tile shown without a pet keeps its picture: the list that holds it
  // hides or destroys it.
  void ClearDisplay() override {}

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;

private:
  Engine::Ref<Vavovi::CardImageComponent> cardItem_;
};

class Gui_Item_TVBattleBehavior final
    : public Engine::ComponentBase<Gui_Item_TVBattleBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::Model::BattleNotifyItem>> {
public:
  std::string_view TypeName() const override { return "Gui_Item_TVBattleBehavior"; }
  Gui_Item_TVBattleBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_TVBattleBehavior(const Gui_Item_TVBattleBehavior&) = delete;

  Engine::Ref<Engine::Text> TitleL, TitleR, Time;
  Engine::Ref<Engine::Button> TitleLBtn, TitleRBtn, ReplayButton, ShareButton;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> LevelAttack, LevelDefend, TowerCount;
  Engine::Ref<Engine::SceneObject> TowerIconGroup, CardGroupL, CardGroupR, DefendStatus;
  Engine::Ref<Engine::Image> AttackStar;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> AttackProfessionIcon;
  // One picture per star count, indexed by the replay's Star.
  std::vector<Engine::SpritePtr> Stars;

  // False hides sharing (an entry embedded in a guild message).
  Vessa::Rez::RezValue<bool>& ShareButtonVisible() { return *shareButtonVisible_; }

  const std::vector<Engine::Ref<Gui_Item_TVCardBehavior>>& AttackPets() const { return attackPets_; }
  const std::vector<Engine::Ref<Gui_Item_TVCardBehavior>>& DefendPets() const { return defendPets_; }

  void SetListPet(const std::vector<std::shared_ptr<Vavovi::Model::PlayerPetItem>>& pets,
                  std::vector<Engine::Ref<Gui_Item_TVCardBehavior>>& cards, const Engine::Ref<Engine::SceneObject>& parent);
  void ShowBriefInfo(std::int64_t playerId);
  void OnReplayClick();
  void OnShareClick();

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;

private:
  void ApplyShareRule();

  std::shared_ptr<Vessa::Rez::RezValue<bool>> shareButtonVisible_ = std::make_shared<Vessa::Rez::RezValue<bool>>(true);
  std::vector<Engine::Ref<Gui_Item_TVCardBehavior>> attackPets_, defendPets_;
};

class Gui_Group_TVBattleBehavior final
    : public Engine::ComponentBase<Gui_Group_TVBattleBehavior, Vessa::Rez::ViewBehaviour>,
      public ITVBattleList {
public:
  std::string_view TypeName() const override { return "Gui_Group_TVBattleBehavior"; }
  Gui_Group_TVBattleBehavior() : ComponentBase(false) {}
  // It reads no scene key: a copy starts with none of the original's run-time state.
  Gui_Group_TVBattleBehavior(const Gui_Group_TVBattleBehavior& o) : ComponentBase(o) {}

  void PerformDisplay(const std::vector<std::shared_ptr<Vavovi::Model::BattleNotifyItem>>& items) override;
  int ItemCount() const override { return static_cast<int>(items_.size()); }
  float SpanHeight() const override { return height_; }
  bool IsFresh() const override { return !items_.empty(); }
  Vessa::Rez::RezEventHandle<>& PageUpdated() override { return pageUpdated_; }

  const std::vector<Engine::Ref<Gui_Item_TVBattleBehavior>>& Items() const { return items_; }

protected:
  void UpdateDisplay() override;
  void OnUpdate() override;

private:
  std::vector<std::shared_ptr<Vavovi::Model::BattleNotifyItem>> list_;
  std::vector<Engine::Ref<Gui_Item_TVBattleBehavior>> items_;
  float height_ = 0;
  Vessa::Rez::RezEventHandle<> pageUpdated_;
};

// The resource module's producers of recorded-battle rows and their pet
// cards, from their view rows; what they register goes into keep.
// RegisterTVRowRules hands them to the resource module once, and gives the
// mapping module its rules for the rows and cards: many live at once, so
// none registers as a service.
void ProvideTVRowProducers(std::vector<std::shared_ptr<Vessa::IDisposable>>& keep);
void RegisterTVRowRules();

}  // namespace VavoviScripts::GuiComponent
