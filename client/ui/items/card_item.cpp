/*
 * Draws one pet record as a card tile and redraws it as hosts change what they want of it. A host
 * hands over a record and chooses a use state; UpdateDisplay then sets the widgets from both,
 * making the card picture the first time and reloading it by key afterwards. Wishes such as card
 * back, grey, energy, level and food override are kept in fields, applied at once and read again
 * by a redraw, so a new record does not lose them. Nothing is drawn before the start, which first
 * fetches the materials the redraw applies. The end registers the class and the producers that
 * build tiles from template rows.
 */
#include "client/ui/items/card_item.h"

#include <algorithm>
#include <string>
#include <utility>

#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/resource_sub_system.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/viewobjects/card_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/rez_component.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/effect_service_seams.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/card_records.h"
#include "model/pets/pet_info.h"
#include "model/player/game_data.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::Model::PetFoodType;
using Vavovi::Model::PetInfo;
using Vavovi::Model::PlayerPetItem;
using Vessa::Extensions::Tessel::DigiImageGroup;
using Vessa::Extensions::Tessel::IndexedImage;
using Vessa::Extensions::Tessel::ProgressBarComponent;

// The uncollected hint's gold.
constexpr Engine::Color kTileUnCollectColor{0.83f, 0.67f, 0.18f, 1};
// The tint of an unopened card's picture.
constexpr Engine::Color kTileGrayTint{0.45f, 0.45f, 0.45f, 1.0f};
constexpr std::size_t kTileEnergyGroupIndex = 3;

// Switches the whole scene object of the widget, not just the component. A handle that resolves to
// nothing is skipped, so a template may leave out optional widgets.
template <class C>
void TileShow(const Engine::Ref<C>& ref, bool shown) {
  if (auto* c = ref.Get()) c->GetSceneObject().SetActive(shown);
}
void TileShowObject(Engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// Null while there is no data cache. The callers then count the player as level 0 and as unable to
// pay for a level-up.
std::shared_ptr<Vavovi::Model::GameData> TilePlayerData() {
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  return cache ? cache->Data() : nullptr;
}

// A missing key's null-reference error, as a logged error: it
// ends that redraw, not the frame.
bool TileHasPetKey(const PlayerPetItem& pet) {
  if (pet.Pet && !pet.Pet->empty()) return true;
  Vessa::Logs::LogError(Vessa::Boxed(std::string("Object reference not set to an instance of an object : Pet")));
  return false;
}

}  // namespace

// A value outside the two battle uses falls through to Show, the tile's initial state.
CardUseState UseStateOf(Vavovi::Game::PetCardFaceUse use) {
  switch (use) {
    case Vavovi::Game::PetCardFaceUse::Game: return CardUseState::Game;
    case Vavovi::Game::PetCardFaceUse::GamePreview: return CardUseState::GamePreview;
  }
  return CardUseState::Show;
}

const Vessa::Type& ICardItemSlots::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"VavoviScripts.GuiComponent.ICardItemView", Vessa::TypeKind::Interface});
  return type;
}

const Engine::FieldTable& Gui_CardItemBehavior::Fields() {
  using C = Gui_CardItemBehavior;
  using Engine::Field;
  using Engine::Into;
  // Built on the first call and shared by all tiles. The strings are the names the fields are
  // looked up by, so a renamed member must keep its string.
  static const Engine::FieldTable table({
      Field("MenuBtn", &C::MenuBtn),
      Field("NewImage", &C::NewImage),
      Field("CardLevelBg", &C::CardLevelBg),
      Field("CardLevelBgs", &C::CardLevelBgs).Required(),
      Field("CardLevelText", &C::CardLevelText),
      Field("EnergyText", &C::EnergyText),
      Field("PropGroup", &C::PropGroup).Required(),
      Field("CardNumProgress", &C::CardNumProgress),
      // The bar reads no properties of its own: the template gives its parts here.
      Into("BarSlider", &C::CardNumProgress, &ProgressBarComponent::Slider),
      Into("BarCaption", &C::CardNumProgress, &ProgressBarComponent::PercentTxt),
      Into("BarArrow", &C::CardNumProgress, &ProgressBarComponent::Arrow),
      Into("BarFull", &C::CardNumProgress, &ProgressBarComponent::FullSlider),
      Field("OpenLevelText", &C::OpenLevelText),
      Field("ProfessionIcon", &C::ProfessionIcon),
      Field("LockIcon", &C::LockIcon),
      Field("ImageOffset", &C::ImageOffset),
      Field("ImageSize", &C::ImageSize),
      Field("CurrentCardType", &C::CurrentCardType, {{"stick", CardType::stick}, {"pet", CardType::pet}}),
  });
  return table;
}

Vavovi::CardImageComponent* Gui_CardItemBehavior::CardItem() const {
  // The picture's component is found when the picture is made: the tile
  // asks for it several times a display.
  return _cardItem.Get() ? _cardImage.Get() : nullptr;
}

// The flag is set before the search, so a tile without an image of its own is searched only once
// and reads null from then on.
Engine::Image* Gui_CardItemBehavior::OwnImage() {
  if (!_ownImageFound) {
    _ownImageFound = true;
    if (auto* image = GetComponent<Engine::Image>()) _ownImage = image->GetRefAs<Engine::Image>();
  }
  return _ownImage.Get();
}

// The cached icon counts only while it is alive and the energy group is still the one it was found
// in. A group without an icon is searched again on each call, since there is nothing to keep.
IndexedImage* Gui_CardItemBehavior::FoodIcon() {
  auto* group = EnergyGroup();
  if (!group) return nullptr;
  if (auto* icon = _foodIcon.Get(); icon && _foodGroup.Get() == group) return icon;
  // First use, another group, or the icon is gone: looked up again.
  _foodGroup = group->GetRef();
  auto* icon = group->GetComponentInChildren<IndexedImage>(true);
  _foodIcon = icon ? icon->GetRefAs<IndexedImage>() : Engine::Ref<IndexedImage>();
  return icon;
}

Engine::SceneObject* Gui_CardItemBehavior::EnergyGroup() const {
  return PropGroup.size() > kTileEnergyGroupIndex ? PropGroup[kTileEnergyGroupIndex].Get() : nullptr;
}

void Gui_CardItemBehavior::OnStart() { Base::OnStart(); }

// The default material is taken from the image before a redraw can replace it; UpdateGray needs it
// to undo the grey. The lock is hidden first because only the Equip and UnEquip branches of the
// redraw decide about it.
void Gui_CardItemBehavior::UpdateDisplayOnStart() {
  // The base start has started the mediators; the materials come before
  // the first redraw, which applies them.
  if (auto* image = OwnImage()) _defaultMaterial = image->MaterialRef;
  if (auto product = Produce<Vavovi::MaterialResource>(std::string("Gray"))) _grayMaterial = product->Material;
  TileShow(ProfessionIcon, false);
  TileShow(LockIcon, false);
  Base::UpdateDisplayOnStart();
}

// The picture and the energy group are the two transforms this class animates. Their tweens are
// killed before the base teardown so that none goes on with a transform of a destroyed tile.
void Gui_CardItemBehavior::OnDestroy() {
  Engine::World& world = GetWorld();
  if (auto* card = _cardItem.Get()) world.Tweens().Kill(&card->GetTransform());
  if (auto* group = EnergyGroup()) world.Tweens().Kill(&group->GetTransform());
  Base::OnDestroy();
}

// Asking for the current state again costs no redraw. A real change redraws at once, or, before
// the start, is only stored for the first redraw to read.
void Gui_CardItemBehavior::UseState(CardUseState state) {
  if (state == _state) return;
  _state = state;
  UpdateDisplay();
}

void Gui_CardItemBehavior::PerformDisplay(std::shared_ptr<PlayerPetItem> petItem) {
  Base::PerformDisplay(std::move(petItem));
}

// The cast yields a pointer to a non-const record, which selects the overload above; passing the
// argument on unchanged would call this method again without end.
void Gui_CardItemBehavior::PerformDisplay(const std::shared_ptr<const PlayerPetItem>& petItem) {
  // The tile reads the record and never writes it.
  PerformDisplay(std::const_pointer_cast<PlayerPetItem>(petItem));
}

void Gui_CardItemBehavior::UpdateDisplay() {
  // Before the start the materials are not fetched yet. The record and the state stay stored, and
  // the redraw at the start shows them.
  if (!IsStarted()) return;
  const auto& pet = DisplayedData();
  // A null record, one without a key and one without configuration all end the redraw here, before
  // any widget is touched.
  if (!pet || !TileHasPetKey(*pet)) return;
  auto info = pet->GetPetObject();
  if (!info) return;
  const auto data = TilePlayerData();
  const bool game = _state == CardUseState::Game;

  // 1-3: level, food and energy.
  if (auto* level = CardLevelText.Get()) level->UpdateText(std::to_string(std::max(pet->Level, 1)));
  // An override outlives redraws and new records: the favourite food shows only while none is set.
  ShowFood(_overridePetFoodType.value_or(info->FavorateFood));
  if (auto* energy = EnergyText.Get()) {
    energy->GetSceneObject().SetActive(true);
    // In a battle the battle alone writes the energy.
    if (!game) energy->UpdateText(std::to_string(pet->GetSkillEnergy(Vavovi::Model::PlayerSides::MySide, 0)));
  }
  // 4: the tap target and the level background by rarity.
  auto* menu = MenuBtn.Get();
  // Switched on for all states first; Show, Game and GamePreview switch it off again below, which
  // leaves Unopen, Equip and UnEquip open to taps.
  if (menu) menu->SetInteractable(true);
  if (auto* bg = CardLevelBg.Get()) {
    // The unsigned cast turns a negative rarity into a huge number, so the one comparison rejects
    // both ends. The background then keeps its current sprite.
    const auto rare = static_cast<std::size_t>(info->Rare);
    if (rare < CardLevelBgs.size()) bg->SetSprite(CardLevelBgs[rare]);
  }
  auto showLevel = [this](bool shown) {
    TileShow(CardLevelBg, shown);
    TileShow(CardLevelText, shown);
  };
  // 5: by state.
  switch (_state) {
    case CardUseState::Show:
    case CardUseState::Game:
      TileShow(CardNumProgress, false);
      // Without a call of SetLevelVisible the wish is unset and reads as false, so the level stays
      // hidden. After SetLevelVisible(true) it shows, but only on a card that is face up.
      showLevel(_levelAsked.value_or(false) && !_cardBackMode);
      ApplyEnergyVisibility();
      SetIconScale(1.6f);
      if (menu) menu->SetInteractable(false);
      TileShow(NewImage, false);
      break;
    // The preview shows the level and hides the energy directly, without changing the stored
    // wishes. Going back to Game therefore brings back what the battle last asked for.
    case CardUseState::GamePreview:
      TileShow(CardNumProgress, false);
      showLevel(true);
      TileShowObject(EnergyGroup(), false);
      SetIconScale(1);
      if (menu) menu->SetInteractable(false);
      TileShow(NewImage, false);
      break;
    case CardUseState::Unopen:
      TileShow(CardNumProgress, false);
      showLevel(false);
      TileShowObject(EnergyGroup(), false);
      TileShow(NewImage, false);
      break;
    case CardUseState::Equip:
    case CardUseState::UnEquip: {
      FillProgress(*pet);
      showLevel(true);
      ApplyEnergyVisibility();
      SetIconScale(1);
      TileShow(NewImage, pet->IsNew);
      const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
      // Without a cache the answer is no, so a face-up tile shows the lock.
      const bool canEquip = cache && cache->CanEquipPet(*pet->Pet);
      TileShow(LockIcon, !_cardBackMode && !canEquip);
      break;
    }
  }
  // 6: the card picture, made once and then reloaded by key.
  auto* card = CardItem();
  // CardItem also reads null once the picture's object is destroyed, so the next redraw makes a
  // new one. If the factory is missing or makes nothing, the tile goes on without a picture and
  // the next redraw tries again.
  if (!card) {
    auto factory = Get<Vavovi::ICardImageFactory>();
    card = factory ? factory->CreatePetCard(*pet->Pet) : nullptr;
    if (card) {
      Engine::SceneObject& picture = card->GetSceneObject();
      auto* mine = GetComponent<Vessa::Extensions::Tessel::RezTreeComponent>();
      auto* binding = picture.GetComponent<Vessa::Extensions::Tessel::RezComponent>();
      if (mine && binding) binding->Tree = mine->GetRefAs<Vessa::Extensions::Tessel::RezTreeComponent>();
      picture.SetParent(&GetSceneObject(), false);
      // As the first child the picture lies beneath the level, energy and badge widgets that
      // follow it.
      picture.SetAsFirstSibling();
      // Set after the parent, because the offset and the scale are relative to the tile.
      picture.GetTransform().SetLocalPosition(ImageOffset);
      picture.GetTransform().SetLocalScale({1, 1, 1});
      // Both sides must be positive: a size of 120 by 0 leaves the picture as the factory made it,
      // just as zero by zero does.
      if (ImageSize.x > 0 && ImageSize.y > 0) {
        // The picture draws in its own child, as large as the picture.
        if (auto* box = picture.GetRectTransform()) box->SetSizeDelta(ImageSize);
        if (auto* art = card->Card.Get())
          if (auto* box = art->GetSceneObject().GetRectTransform()) box->SetSizeDelta(ImageSize);
      }
      // CardItem needs both handles: the first tells whether the picture still exists, the second
      // is the component it returns.
      _cardItem = picture.GetRef();
      _cardImage = card->GetRefAs<Vavovi::CardImageComponent>();
    }
  } else {
    card->LoadPetCard(*pet->Pet);
  }
  // This must follow both branches above, as each of them works from the pet's key and so brings
  // up the face. Without it a redraw would turn over a card that lies face down.
  if (card && _cardBackMode) card->LoadCardBack();
  // 7: the unlock hint.
  if (_state == CardUseState::Unopen) {
    if (auto* hint = OpenLevelText.Get()) hint->GetSceneObject().SetActive(true);
    const std::int32_t characterLevel = data ? data->CharacterLevel : 0;
    // For a pet that unlocks at level 5, a level 3 player sees the white hint naming level 5 and
    // gets no info. At level 5 the test fails, so the gold uncollected hint shows and info is
    // allowed. Without player data the level counts as 0.
    if (characterLevel < info->UnlockCharacterLevel) {
      const auto open = Vavovi::Client::ClientText::GetLvOpen();
      const std::string format = open && open->Text ? *open->Text : std::string();
      if (auto* hint = OpenLevelText.Get()) {
        hint->SetText(Vessa::Format(format, {info->UnlockCharacterLevel}));
        hint->SetColor(Engine::Color::White());
      }
      CanShowInfo = false;
    } else {
      if (auto* hint = OpenLevelText.Get()) {
        hint->SetText(Vavovi::Client::ClientText::UnCollect());
        hint->SetColor(kTileUnCollectColor);
      }
      CanShowInfo = true;
    }
    SetGray(true);
  } else {
    if (auto* hint = OpenLevelText.Get()) {
      hint->GetSceneObject().SetActive(false);
      hint->SetText(std::string());
    }
    // A picture made in this same redraw has not been given the grey state yet, so it is applied
    // here again.
    UpdateGray();
    CanShowInfo = true;
  }
  // 8: the profession icon keeps what it shows while the record has its
  // configuration (checked above).
  UpdateProfessionIcon(true);
}

// Shows the collected cards against what the row for the pet's level asks: 5 cards of 20 give the
// caption 5/20 and a fill of 0.25. A surplus is passed on unclamped, so 30 of 20 gives 1.5.
void Gui_CardItemBehavior::FillProgress(const PlayerPetItem& pet) {
  auto* bar = CardNumProgress.Get();
  if (!bar) return;
  bar->Reset();
  auto table = pet.GetCardLevelUpInfo();
  // A pet without a level-up table has no next level to show: no bar.
  if (!table || table->LevelUps.empty()) {
    bar->GetSceneObject().SetActive(false);
    return;
  }
  // The table is known to hold a row here, so last is at least 0. std::clamp needs that, as its
  // upper bound must not lie below the lower one.
  const auto last = static_cast<std::int32_t>(table->LevelUps.size()) - 1;
  // The level itself is the row index. With 10 rows, level 3 reads row 3, level 12 reads row 9 and
  // a negative level reads row 0.
  const auto& row = table->LevelUps[static_cast<std::size_t>(std::clamp(pet.Level, 0, last))];
  if (!row) {
    bar->GetSceneObject().SetActive(false);
    return;
  }
  const auto data = TilePlayerData();
  // The flag looks at the gold alone; the number of cards goes into the fill. Without player data
  // it is false.
  const bool arrow = data && data->Gold >= row->Gold;
  bar->SetText(std::to_string(pet.CardNum) + "/" + std::to_string(row->CardNum));
  // The division is done in floats, as whole numbers would give 0 for every partly filled bar. A
  // row that asks for no cards counts as full, which also avoids dividing by zero.
  const float fill = row->CardNum != 0 ? static_cast<float>(pet.CardNum) / static_cast<float>(row->CardNum) : 1.0f;
  bar->UpdateProgress(fill, arrow);
}

// The enum value is used directly as the icon's index, so the icon's pictures must stand in the
// order of PetFoodType.
void Gui_CardItemBehavior::ShowFood(PetFoodType type) {
  if (auto* icon = FoodIcon()) icon->UpdateIndex(static_cast<int>(type));
}

// A card back hides the group without touching the stored wish, so turning the card face up shows
// it again if the host still wants it.
void Gui_CardItemBehavior::ApplyEnergyVisibility() { TileShowObject(EnergyGroup(), !_cardBackMode && _energyVisible); }

// A card back is drawn in full colour even while grey is wanted. The wish stays in _gray, and
// SetCardBackMode calls this again, so the face comes back grey.
void Gui_CardItemBehavior::UpdateGray() {
  const bool gray = _gray && !_cardBackMode;
  if (auto* image = OwnImage()) image->MaterialRef = gray ? _grayMaterial : _defaultMaterial;
  if (auto* card = CardItem()) {
    card->SetGray(gray);
    // The renderer draws no material: the grey material alone would leave
    // an unopened card in full colour, so the picture is tinted as well.
    card->SetColor(gray ? kTileGrayTint : Engine::Color::White());
  }
}

// Looks the configuration up anew, for callers outside the redraw. A missing record counts as not
// configured.
void Gui_CardItemBehavior::UpdateProfessionIcon() {
  const auto& pet = DisplayedData();
  UpdateProfessionIcon(pet && pet->GetPetObject());
}

// Can only hide the two icons, never show them. The lock is shown by the redraw in the Equip and
// UnEquip states.
void Gui_CardItemBehavior::UpdateProfessionIcon(bool configured) {
  if (configured) return;
  TileShow(ProfessionIcon, false);
  TileShow(LockIcon, false);
}

void Gui_CardItemBehavior::SetGray(bool gray) {
  // The tile's own image only catches taps; the card picture is what shows.
  if (auto* image = OwnImage()) image->SetColor({1, 1, 1, 0});
  _gray = gray;
  UpdateGray();
}

void Gui_CardItemBehavior::SetEnergyGroupVisible(bool visible) {
  _energyVisible = visible;
  ApplyEnergyVisibility();
}

// An energy below 1 hides the digits but not the group: 3 shows the text 3, while 0 leaves the
// food icon without a number.
void Gui_CardItemBehavior::UpdateSkillEnergy(std::int32_t energy) {
  ApplyEnergyVisibility();
  auto* text = EnergyText.Get();
  if (!text) return;
  if (energy < 1) {
    text->GetSceneObject().SetActive(false);
    return;
  }
  text->GetSceneObject().SetActive(true);
  text->UpdateText(std::to_string(energy));
}

// Shows a question mark in place of the number. The text is switched on as well, because an
// earlier energy below 1 may have hidden it.
void Gui_CardItemBehavior::DisableSkillEnergy() {
  ApplyEnergyVisibility();
  if (auto* text = EnergyText.Get()) {
    text->GetSceneObject().SetActive(true);
    text->UpdateText(std::string("?"));
  }
}

void Gui_CardItemBehavior::EnergyFillEffect(float scaleDown, float scaleUp, float duration) {
  auto* group = EnergyGroup();
  if (!group) return;
  Engine::Transform& t = group->GetTransform();
  // An earlier run is killed before the scale is set; otherwise it would go on writing the same
  // scale against the new one.
  GetWorld().Tweens().Kill(&t);
  t.SetLocalScale({scaleDown, scaleDown, 1});
  // Two yoyo loops go up and back. With 1, 1.2 and a duration of 0.2 the group starts at 1,
  // reaches 1.2 after 0.2 and is back at 1 after 0.4. It ends at scaleDown, not at the scale it
  // had before the call.
  Engine::Tweens::Scale(t, Engine::Vector3{scaleUp, scaleUp, 1}, duration)
      ->SetEase(Engine::Ease::OutQuad)
      .SetLoops(2, Engine::LoopType::Yoyo);
  if (auto actors = Get<Vavovi::IEffectActorManager>())
    actors->StartBatch(group, "EffectActor.EnergyHighLight", {0, 0, 0}, 1, false);
}

// The lock flag and the profession are only stored for the hosts to read. The two calls after them
// change widgets only on a tile without a configured record.
void Gui_CardItemBehavior::SetCardDeckProfession(Vavovi::Model::CardProfession profession, bool displayLock) {
  DisplayLock = displayLock;
  CardDeckProfession = profession;
  UpdateProfessionIcon();
  OverrideFoodTypeByProfession(profession);
}

// Scales the energy group and the level background but not the level digits. Redraws call it with
// 1.6 or 1 in every state but Unopen, so a host's own scale lasts until the next such redraw.
void Gui_CardItemBehavior::SetIconScale(float scale) {
  if (auto* group = EnergyGroup()) group->GetTransform().SetLocalScale({scale, scale, 1});
  if (auto* bg = CardLevelBg.Get()) bg->GetSceneObject().GetTransform().SetLocalScale({scale, scale, 1});
}

// The bare wish is kept, without the card back taken into account, so that a later redraw in Show
// or Game can combine it with the side showing at that time.
void Gui_CardItemBehavior::SetLevelVisible(bool visible) {
  _levelAsked = visible;
  const bool shown = visible && !_cardBackMode;
  TileShow(CardLevelBg, shown);
  TileShow(CardLevelText, shown);
}

void Gui_CardItemBehavior::SetCardScaleDownUpEffect() {
  auto* card = _cardItem.Get();
  if (!card) return;
  Engine::Transform& t = card->GetTransform();
  GetWorld().Tweens().Kill(&t);
  // Back to full size first, so a run cut short by the next does not make a half-shrunk card the
  // size to return to. The card then shrinks to 0.8 in 0.1 and is at 1 again after 0.2.
  t.SetLocalScale({1, 1, 1});
  Engine::Tweens::Scale(t, 0.8f, 0.1f)->SetEase(Engine::Ease::OutQuad).SetLoops(2, Engine::LoopType::Yoyo);
}

void Gui_CardItemBehavior::SetCardBackMode(bool cardBack) {
  if (cardBack == _cardBackMode) return;
  // Set before the updates below, which all read it. If there is no picture yet the flag is
  // enough, since the redraw that makes the picture loads the back as well.
  _cardBackMode = cardBack;
  const auto& pet = DisplayedData();
  if (auto* card = CardItem(); card && pet) {
    if (cardBack) card->LoadCardBack();
    else if (pet->Pet) card->LoadPetCard(*pet->Pet);
  }
  UpdateGray();
  ApplyEnergyVisibility();
  UpdateProfessionIcon();
}

void Gui_CardItemBehavior::OverrideFoodTypeByProfession(Vavovi::Model::CardProfession) {
  // The profession chooses no food: only a tile without a configured
  // record falls back to the plain food.
  const auto& pet = DisplayedData();
  if (!pet || !pet->GetPetObject()) CancelOverrideFoodType();
}

// Stored as well as shown, so that redraws keep it until CancelOverrideFoodType.
void Gui_CardItemBehavior::OverrideFoodType(PetFoodType type) {
  _overridePetFoodType = type;
  ShowFood(type);
  if (auto* text = EnergyText.Get()) text->UpdateColor(Engine::Color::White());
}

// Goes back to the record's favourite food, or to the enum's zero value when there is no record or
// no configuration to ask.
void Gui_CardItemBehavior::CancelOverrideFoodType() {
  _overridePetFoodType.reset();
  const auto& pet = DisplayedData();
  auto info = pet ? pet->GetPetObject() : nullptr;
  ShowFood(info ? info->FavorateFood : PetFoodType{});
  if (auto* text = EnergyText.Get()) text->UpdateColor(Engine::Color::White());
}

// The tile opens nothing itself: it hands the request to the handler the global mapper has for it.
// The request shares the displayed record instead of copying it, and CanShowInfo is left for the
// caller to test.
void Gui_CardItemBehavior::OpenCardInfoWindow() {
  auto vo = std::make_shared<Vavovi::ClientModel::CardInfoVo>();
  vo->EquipIndex = EquipIndex;
  vo->Pet = DisplayedData();
  vo->State = _state;
  Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::CardInfoVo>(vo);
}

ProgressBarComponent* Gui_CardItemBehavior::CardNumBar() { return CardNumProgress.Get(); }

// Lasts until the next redraw, which makes the tile tappable again in Unopen, Equip and UnEquip.
void Gui_CardItemBehavior::DisableToggle() {
  if (auto* menu = MenuBtn.Get()) menu->SetInteractable(false);
}

// ---- registration ------------------------------------------------------------------

void RegisterCardItem(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_CardItemBehavior>("Gui_CardItemBehavior");
  auto& hooks = Vavovi::ItemViewProducerHooks();
  // The hook is compared by address and added only if absent, so registering again does not make
  // the producers run twice.
  if (std::find(hooks.begin(), hooks.end(), &ProvideCardItemProducers) == hooks.end())
    hooks.push_back(&ProvideCardItemProducers);
}

namespace {

// A new tile of the row's template, held through the engine's own
// ownership of the component; null when the template or the tile is
// missing.
template <class View>
std::shared_ptr<View> ProduceCardTile(std::string_view row, const Vessa::NullableString& name) {
  const auto* found = Vavovi::FindItemViewRow(row);
  if (!found) return nullptr;
  auto* tile = Vavovi::ResourceSubSystem::ProduceItemView<Gui_CardItemBehavior>(*found, name);
  if (!tile) return nullptr;
  // The tile's existing ownership is shared; a second, separate owner of the same pointer would
  // delete it twice.
  auto owner = std::static_pointer_cast<Gui_CardItemBehavior>(tile->shared_from_this());
  // The aliasing constructor keeps the whole tile alive while pointing at the requested view. That
  // pointer may differ from the tile's own address, because an interface can be a later base of
  // the class.
  return std::shared_ptr<View>(owner, static_cast<View*>(tile));
}

}  // namespace

void ProvideCardItemProducers(std::vector<std::shared_ptr<Vessa::IDisposable>>& keep) {
  auto& mapper = *Vessa::Rez::RezMapper::Global();
  using Vavovi::ResourceProducer;
  keep.push_back(mapper.ProvideProducer<Gui_CardItemBehavior>(std::make_shared<ResourceProducer<Gui_CardItemBehavior>>(
      [](const Vessa::NullableString& name) { return ProduceCardTile<Gui_CardItemBehavior>("Gui_CardItemBehavior", name); })));
  // Asks for a different template row, but the object behind the interface is again a
  // Gui_CardItemBehavior.
  keep.push_back(mapper.ProvideProducer<VavoviScripts::Functions::ICardItemView>(std::make_shared<ResourceProducer<VavoviScripts::Functions::ICardItemView>>(
      [](const Vessa::NullableString& name) { return ProduceCardTile<VavoviScripts::Functions::ICardItemView>("ICardItemView", name); })));
}

}  // namespace VavoviScripts::GuiComponent
