#pragma once
// The pet card tile ("GuiItems/PetCard"): one owned or not yet owned pet,
// drawn as its card picture with the level, the skill energy and its
// favourite food, the bar of collected cards towards the next level, the
// new-card badge and the lock. The same tile serves the card page, its
// groups and equip slots, the shop's offers, the feature dialogs and the
// battle's hand; its use state (CardUseState) chooses what it shows.
//
// One class, four faces: the script functions' ICardItemView, the full slot
// table the hosts drive (ICardItemSlots), the battle's IPetCardFace and the
// reward dialogs' ICardTileView.
//
// The tile is never the mapper's handler of PlayerPetItem (many tiles live
// at once); its mediator comes from the mapper when it starts. Main thread
// only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "client/entry/scripts/gui_targets.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/viewobjects/view_object.h"
#include "framework/engine/rez_behaviour.h"
#include "game/view/pets/pet_view_seams.h"
#include "model/pets/pet_enums.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/record_enums.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

namespace Engine {
class Image;
class Text;
class Toggle;
class Material;
class ComponentRegistry;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
class ProgressBarComponent;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi {
class CardImageComponent;
}

namespace VavoviScripts::GuiComponent {

using Vavovi::ClientModel::CardUseState;

// What the card page reads when it centres a tapped tile. Explicit values:
// templates name them.
enum class CardType : std::int32_t { stick = 0, pet = 1 };

// The battle's two use states are CardUseState's Game and GamePreview.
CardUseState UseStateOf(Vavovi::Game::PetCardFaceUse use);

// The slot table the hosts drive, in the hosts' slot order.
class ICardItemSlots {
public:
  virtual ~ICardItemSlots() = default;
  static const Vessa::Type& StaticType();
  virtual Engine::SceneObject* Position() = 0;
  virtual CardUseState UseState() const = 0;
  virtual void UseState(CardUseState state) = 0;
  virtual void PerformDisplay(std::shared_ptr<Vavovi::Model::PlayerPetItem> petItem) = 0;
  virtual void UpdateSkillEnergy(std::int32_t energy) = 0;
  virtual void DisableSkillEnergy() = 0;
  virtual void OpenCardInfoWindow() = 0;
  virtual void SetGray(bool gray) = 0;
  virtual void SetEnergyGroupVisible(bool visible) = 0;
  virtual void SetCardDeckProfession(Vavovi::Model::CardProfession profession, bool displayLock) = 0;
  virtual void SetIconScale(float scale) = 0;
  virtual void EnergyFillEffect(float scaleDown, float scaleUp, float duration) = 0;
  virtual void SetLevelVisible(bool visible) = 0;
  virtual void SetCardScaleDownUpEffect() = 0;
  virtual void SetCardBackMode(bool cardBack) = 0;
  virtual void OverrideFoodTypeByProfession(Vavovi::Model::CardProfession profession) = 0;
  virtual void OverrideFoodType(Vavovi::Model::PetFoodType type) = 0;
  virtual void CancelOverrideFoodType() = 0;
};

class Gui_CardItemBehavior final
    : public Engine::ComponentBase<Gui_CardItemBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::PlayerPetItem>>,
      public ICardItemSlots,
      public VavoviScripts::Functions::ICardItemView,
      public Vavovi::Game::IPetCardFace,
      public Vavovi::ICardTileView {
public:
  using Base = Engine::ComponentBase<Gui_CardItemBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::PlayerPetItem>>;
  std::string_view TypeName() const override { return "Gui_CardItemBehavior"; }
  Gui_CardItemBehavior() : Base(false) {}
  // A clone starts from a fresh tile given the declared fields: what the
  // tile found or was told at run time is its own.
  Gui_CardItemBehavior(const Gui_CardItemBehavior&) = delete;

  // Widgets of the template.
  Engine::Ref<Engine::Toggle> MenuBtn;
  Engine::Ref<Engine::Image> NewImage;
  Engine::Ref<Engine::Image> CardLevelBg;
  std::vector<Engine::SpritePtr> CardLevelBgs;  // by RareValue
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> CardLevelText;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> EnergyText;
  // Entry 3 is the energy group (its IndexedImage shows the food type).
  std::vector<Engine::Ref<Engine::SceneObject>> PropGroup;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> CardNumProgress;
  Engine::Ref<Engine::Text> OpenLevelText;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> ProfessionIcon;
  Engine::Ref<Engine::Image> LockIcon;
  Engine::Vector3 ImageOffset{0, 0, 0};
  // The card picture's size inside the tile; zero keeps the size the
  // card-image factory gave it. The template sizes the picture to its own
  // layout, so that every host that scales the tile shows the pet and the
  // marks around it alike.
  Engine::Vector2 ImageSize{0, 0};
  CardType CurrentCardType = CardType::stick;

  // State the hosts read and write.
  std::int32_t EquipIndex = 0;
  bool CanShowInfo = false;
  Vavovi::Model::CardProfession CardDeckProfession{};
  bool DisplayLock = false;
  bool CardBackMode() const { return _cardBackMode; }
  bool IsGrayWanted() const { return _gray; }
  Vavovi::CardImageComponent* CardItem() const;
  Engine::SceneObject* EnergyGroup() const;
  const std::shared_ptr<Vavovi::Model::PlayerPetItem>& Pet() const { return DisplayedData(); }
  const std::optional<Vavovi::Model::PetFoodType>& OverriddenFood() const { return _overridePetFoodType; }

  // ICardItemSlots
  Engine::SceneObject* Position() override { return &GetSceneObject(); }
  CardUseState UseState() const override { return _state; }
  void UseState(CardUseState state) override;
  void PerformDisplay(std::shared_ptr<Vavovi::Model::PlayerPetItem> petItem) override;
  void UpdateSkillEnergy(std::int32_t energy) override;
  void DisableSkillEnergy() override;
  void OpenCardInfoWindow() override;
  void SetGray(bool gray) override;
  void SetEnergyGroupVisible(bool visible) override;
  void SetCardDeckProfession(Vavovi::Model::CardProfession profession, bool displayLock) override;
  void SetIconScale(float scale) override;
  void EnergyFillEffect(float scaleDown, float scaleUp, float duration) override;
  void SetLevelVisible(bool visible) override;
  void SetCardScaleDownUpEffect() override;
  void SetCardBackMode(bool cardBack) override;
  void OverrideFoodTypeByProfession(Vavovi::Model::CardProfession profession) override;
  void OverrideFoodType(Vavovi::Model::PetFoodType type) override;
  void CancelOverrideFoodType() override;

  // ICardItemView: nothing in the client sets the info flag, so it reads false.
  bool CardInfoDisplay() const override { return false; }

  // IPetCardFace: the battle's record is read-only, and so is the tile's use of it.
  void SetUseState(Vavovi::Game::PetCardFaceUse use) override { UseState(UseStateOf(use)); }
  void PerformDisplay(const std::shared_ptr<const Vavovi::Model::PlayerPetItem>& petItem) override;

  // ICardTileView.
  void Display(const std::shared_ptr<Vavovi::Model::PlayerPetItem>& item) override { PerformDisplay(item); }
  void Clear() override { PerformDisplay(std::shared_ptr<Vavovi::Model::PlayerPetItem>()); }
  void SetDisplayOnly() override { UseState(CardUseState::Show); }
  void SetDeckProfession(Vavovi::Model::CardProfession profession, bool showLock) override {
    SetCardDeckProfession(profession, showLock);
  }
  Vessa::Extensions::Tessel::ProgressBarComponent* CardNumBar() override;
  void DisableToggle() override;

  void UpdateDisplay() override;

  // The template's widgets and the bar's parts it gives, by their field names.
  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void UpdateDisplayOnStart() override;
  void OnDestroy() override;

private:
  void UpdateGray();
  void ApplyEnergyVisibility();
  void UpdateProfessionIcon();
  void ShowFood(Vavovi::Model::PetFoodType type);
  // The tile's own image and the energy group's food icon, looked up once
  // (the icon again when the group changes). The handles read as absent
  // once their objects are destroyed.
  Engine::Image* OwnImage();
  Vessa::Extensions::Tessel::IndexedImage* FoodIcon();
  void UpdateProfessionIcon(bool configured);
  void FillProgress(const Vavovi::Model::PlayerPetItem& pet);

  Engine::Ref<Engine::SceneObject> _cardItem;
  Engine::Ref<Vavovi::CardImageComponent> _cardImage;
  bool _ownImageFound = false;
  Engine::Ref<Engine::Image> _ownImage;
  Engine::Ref<Engine::SceneObject> _foodGroup;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> _foodIcon;
  CardUseState _state = CardUseState::Show;
  bool _cardBackMode = false;
  bool _gray = false;
  bool _energyVisible = true;
  // The battle view's last word on the level digits: a redraw in a game
  // state keeps it, as it keeps the energy group's (a card made and
  // previewed in one frame is drawn at its start, after the preview).
  std::optional<bool> _levelAsked;
  std::optional<Vavovi::Model::PetFoodType> _overridePetFoodType;
  std::shared_ptr<Engine::Material> _defaultMaterial;
  std::shared_ptr<Engine::Material> _grayMaterial;
};

// Registers the tile under its class name.
void RegisterCardItem(Engine::ComponentRegistry& registry);
// The producers of Gui_CardItemBehavior, ICardItemView and
// Gui_Item_CastleBehavior tiles in the global mapper; the registrations go
// into keep.
void ProvideCardItemProducers(std::vector<std::shared_ptr<Vessa::IDisposable>>& keep);

}  // namespace VavoviScripts::GuiComponent
