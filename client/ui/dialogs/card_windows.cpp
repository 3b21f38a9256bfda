/*
 * Runs the card info window: a CardInfoVo handed to the mapper reaches Handle, which stores the
 * card and calls Display, and Display rebuilds every part of the window from that card. Display
 * reads the card's record and next-level row once into members that the later steps share, and it
 * ends by closing up the layout, which depends on what those steps showed. The buttons lead to
 * levelling up, equipping, closing, or one of three ways to get extra cards. Server answers and
 * dialog callbacks arrive later, so they hold a weak reference to the window and check it before
 * touching it.
 */
#include "client/ui/dialogs/card_windows.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "client/app/op_settings.h"
#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/resource_sub_system.h"
#include "client/entry/scripts/gui_targets.h"
#include "client/texts/card_helper.h"
#include "client/texts/client_text.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/ability_boxes.h"
#include "client/ui/dialogs/currency_fly.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/share.h"
#include "framework/engine/ads.h"
#include "framework/engine/tooltip_component.h"
#include "framework/foundation/format.h"
#include "framework/net/future.h"
#include "framework/net/network_types.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/seeded_random.h"
#include "framework/foundation/action_queue.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/cache/model_helpers.h"
#include "model/config/ads_config.h"
#include "model/config/social_config.h"
#include "model/core/card_records.h"
#include "model/pets/level_index.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/stick_records.h"
#include "model/player/game_data.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/layout.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/social_messages.h"

namespace Vavovi {

namespace {

using ClientModel::CardUseState;
using Model::PlayerSides;
using Vessa::NullableString;
using Vessa::Extensions::Tessel::DigiImageGroup;

constexpr Engine::Color kShortRed{1, 0, 0, 1};
constexpr Engine::Color kEnoughWhite{1, 1, 1, 1};
// Delivery method and channel shared by the level-up, invitation code and extra card requests.
constexpr auto kMethod = Vessa::Networking::NetworkDeliveryMethods::Default;
constexpr int kChannel = 1;
// The least room between the rows under the ability boxes once they close up.
constexpr float kCloseUpGap = 12;

// An empty reference is skipped, so a scene may leave a part out. Scene objects need the overload
// below because they are switched directly, not through an owning component.
template <class T>
void SetObjectShown(const Engine::Ref<T>& ref, bool shown) {
  if (auto* c = ref.Get()) c->GetSceneObject().SetActive(shown);
}
void SetObjectShown(const Engine::Ref<Engine::SceneObject>& ref, bool shown) {
  if (auto* o = ref.Get()) o->SetActive(shown);
}

void CardInfoDigits(const Engine::Ref<DigiImageGroup>& digits, const std::string& text) {
  if (auto* d = digits.Get()) d->UpdateText(text);
}

// The row object a number display sits in.
void SetRowShown(const Engine::Ref<DigiImageGroup>& digits, bool shown) {
  // Switches the parent, so that whatever else sits in the row, such as its label, goes with the
  // digits.
  if (auto* d = digits.Get())
    if (auto* row = d->GetSceneObject().Parent()) row->SetActive(shown);
}

const std::shared_ptr<Storage::ClientGameDataCache>& Cache() { return VavoviClientGlobal::DataCache(); }

std::int32_t CharacterLevel() {
  // With no cache or no data the level counts as 0, which is below any positive unlock level.
  const auto& cache = Cache();
  return cache && cache->Data() ? cache->Data()->CharacterLevel : 0;
}

void HandError(const std::shared_ptr<Vessa::ErrorResult>& error) {
  if (error) Vessa::Rez::RezMapper::Global()->Handle(error);
}

void ShowOk(const std::string& message) {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->Message = message;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void AskYesNo(const std::string& message, std::function<void()> onYes) {
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = message;
  vo->OnYes = ClientModel::ViewCallback(std::move(onYes));
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// The random pick of a share picture: not the game's seeded generator.
Vessa::Helpers::SeededRandom& ShareRandom() {
  // Made on first use and kept, so successive picks go on along one sequence.
  static Vessa::Helpers::SeededRandom random;
  return random;
}

// The window as the script functions' target, while it lives.
class CardInfoWindowTarget final : public Vessa::RootObject, public VavoviScripts::Functions::ICardInfoWindow {
public:
  // Holds a reference rather than a pointer: once the window is destroyed, Get gives null and
  // ClosePopup does nothing.
  explicit CardInfoWindowTarget(Engine::Ref<CardInfoWindowComponent> window) : window_(std::move(window)) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.CardInfoWindowTarget"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void ClosePopup() override {
    if (auto* w = window_.Get()) w->ClosePopup();
  }

private:
  Engine::Ref<CardInfoWindowComponent> window_;
};

}  // namespace

// Ties the names used in scene data to the members. The two box lists are marked required; the
// code here checks the other references before using them.
const Engine::FieldTable& CardInfoWindowComponent::Fields() {
  using C = CardInfoWindowComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("CardName", &C::CardName),
      Field("CardLevel", &C::CardLevel),
      Field("CardDescription", &C::CardDescription),
      Field("EquipText", &C::EquipText),
      Field("WarningText", &C::WarningText),
      Field("WarningBG", &C::WarningBG),
      Field("NoticeBG", &C::NoticeBG),
      Field("AttackAdditionBoxes", &C::AttackAdditionBoxes).Required(),
      Field("DefendAdditionBoxes", &C::DefendAdditionBoxes).Required(),
      Field("SubmitBtn", &C::SubmitBtn),
      Field("CloseBtn", &C::CloseBtn),
      Field("EquipBtn", &C::EquipBtn),
      Field("ShareBtn", &C::ShareBtn),
      Field("ShareBtnText", &C::ShareBtnText),
      Field("ShareBtnIcon", &C::ShareBtnIcon),
      Field("EquipLock", &C::EquipLock),
      Field("WindowItemBox", &C::WindowItemBox),
      Field("LevelupBox", &C::LevelupBox),
      Field("GoldText", &C::GoldText),
      Field("RingText", &C::RingText),
      Field("ExpText", &C::ExpText),
      Field("ScoreText", &C::ScoreText),
      Field("ScoreLvUpText", &C::ScoreLvUpText),
      Field("AttackText", &C::AttackText),
      Field("AttackLvUpText", &C::AttackLvUpText),
      Field("DefendText", &C::DefendText),
      Field("DefendLvUpText", &C::DefendLvUpText),
      Field("EnergyLevelUpArrow", &C::EnergyLevelUpArrow),
      Field("LevelupLight", &C::LevelupLight),
  });
  return table;
}

// The equip slot is the one piece of run state carried over; the shown card, pending request and
// cached texts are not.
void CardInfoWindowComponent::CopyRunState(const CardInfoWindowComponent& o) { EquipIndex = o.EquipIndex; }

void CardInfoWindowComponent::OnStart() {
  RezBehaviour::OnStart();
  // The markers are switched off before anything can bounce them. This first call also records
  // each one's resting position as the scene placed it, and every later switch returns the marker
  // there.
  SwitchMarker(EnergyLevelUpArrow.Get() ? &EnergyLevelUpArrow.Get()->GetSceneObject() : nullptr, _energyHome, false);
  SwitchMarker(AttackLvUpText.Get() ? &AttackLvUpText.Get()->GetSceneObject() : nullptr, _attackHome, false);
  SwitchMarker(DefendLvUpText.Get() ? &DefendLvUpText.Get()->GetSceneObject() : nullptr, _defendHome, false);
  SwitchMarker(ScoreLvUpText.Get() ? &ScoreLvUpText.Get()->GetSceneObject() : nullptr, _scoreHome, false);
  SetObjectShown(WarningText, false);
  SetObjectShown(WarningBG, false);
  SetObjectShown(NoticeBG, false);
  // Found once: a look-up by type casts over every component of the label.
  auto bindOf = [](const Engine::Ref<Engine::Text>& label) {
    auto* bind = label.Get() ? label.Get()->GetComponent<TextBindComponent>() : nullptr;
    return bind ? bind->GetRefAs<TextBindComponent>() : Engine::Ref<TextBindComponent>();
  };
  _equipBind = bindOf(EquipText);
  _shareBind = bindOf(ShareBtnText);
  DialogFrame::ProvideHandler<ClientModel::CardInfoVo>(*this);
  Listeners += Vessa::Rez::RezMapper::Global()->Provide<VavoviScripts::Functions::ICardInfoWindow>(
      std::make_shared<CardInfoWindowTarget>(GetRefAs<CardInfoWindowComponent>()));
  // The button handlers capture this reference and not `this`, so a press delivered after the
  // window has gone finds null and does nothing.
  const auto self = GetRefAs<CardInfoWindowComponent>();
  DialogFrame::ListenButton(*this, SubmitBtn.Get(), "SubmitBtn", [self] {
    if (auto* me = self.Get()) me->PressSubmit();
  });
  DialogFrame::ListenButton(*this, CloseBtn.Get(), "CloseBtn", [self] {
    if (auto* me = self.Get()) me->PressClose();
  });
  DialogFrame::ListenButton(*this, EquipBtn.Get(), "EquipBtn", [self] {
    if (auto* me = self.Get()) me->PressEquip();
  });
  DialogFrame::ListenButton(*this, ShareBtn.Get(), "ShareBtn", [self] {
    if (auto* me = self.Get()) me->PressShare();
  });
}

void CardInfoWindowComponent::OnDestroy() {
  RezBehaviour::OnDestroy();
  // The tile was made at run time by DisplayTile, so the window destroys it itself.
  if (auto* tile = _tile.Get()) GetWorld().Destroy(tile);
  _tile = {};
  _tileViewComponent = {};
  _tileView = nullptr;
  // Both callbacks capture a bare `this`, so they are dropped along with the window.
  _onSubmit = nullptr;
  _shareButtonAction = nullptr;
}

// _tileView is a plain interface pointer and can't tell whether its object still exists. The
// reference kept beside it can, so callers come through here and get null once the tile component
// is gone.
ICardTileView* CardInfoWindowComponent::Tile() const { return _tileViewComponent.Get() ? _tileView : nullptr; }

void CardInfoWindowComponent::Handle(const std::shared_ptr<ClientModel::CardInfoVo>& vo) {
  // Checked before the window pops up, so a record without a card leaves the window and the card
  // it last showed as they were.
  if (!vo || !vo->Pet) {
    // Nothing to show: the opener gets no error thrown back at it.
    Vessa::Logs::LogError(Vessa::Boxed(std::string("CardInfoWindow: a record without a card (pet)")));
    return;
  }
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  EquipIndex = vo->EquipIndex;
  // DisplayLevelupBox sets a new action only for a card with a next-level row. Clearing it here
  // keeps the previous card's price from staying on the button when the new card has none.
  _onSubmit = nullptr;
  DialogFrame::SetText(CardName, std::string());
  DialogFrame::SetText(CardLevel, std::string());
  DialogFrame::SetText(CardDescription, std::string());
  _pet = vo->Pet;
  _side = vo->Side;
  _state = vo->State;
  // _levelUpPending stays: the request out is the channel's whatever card
  // is shown now, and only its own answer or error frees the button.
  _arrangeCaption = Client::ClientText::GetButtonText_Arrange();
  _equipCaption = Client::ClientText::GetButtonText_Equip();
  // The cached results belong to the previous showing. Without these resets a new card filling the
  // same number of boxes would pass for an unchanged redraw, and neither the fit nor the list's
  // height would be worked out again.
  _textsKey.reset();
  _fittedBoxes.reset();
  _closeUpBoxes.reset();
  for (auto* list : {&AttackAdditionBoxes, &DefendAdditionBoxes})
    for (auto& ref : *list)
      if (auto* box = ref.Get()) box->ForgetResolvedCurve();
  Display();
  if (auto* tip = Vessa::Extensions::Tessel::ToolTipComponent::Instance()) tip->HideTooltip();
}

void CardInfoWindowComponent::Redisplay() { Display(); }

void CardInfoWindowComponent::ClosePopup() {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
}

// A marker that stays on keeps its bounce going; one whose bounce was
// stopped from outside starts again.
void CardInfoWindowComponent::SwitchMarker(Engine::SceneObject* marker, Marker& home, bool on) {
  if (!marker) return;
  // Nothing to do for a marker already off, or already on with its bounce alive. One that is on
  // with a dead bounce goes on to restart, and the first call gets past because Switched is still
  // false.
  if (home.Switched && on == home.On && (!on || home.Bounce.Get())) return;
  home.Switched = true;
  home.On = on;
  auto& t = marker->GetTransform();
  // The bounce moves the marker, so it is stopped before the position is put back; a tween left
  // running would go on moving it from the old path.
  GetWorld().Tweens().Kill(&t);
  home.Bounce = nullptr;
  // Recorded once, before the first bounce. Read again later, it could catch the marker partway
  // through a bounce, and the resting place would drift with each switch.
  if (!home.Known) {
    home.Home = t.LocalPosition();
    home.Known = true;
  }
  t.SetLocalPosition(home.Home);
  marker->SetActive(on);
  if (on) home.Bounce = Engine::Ref<Engine::Tween>(StartBounce(t, MarkerBounce, MarkerBounceSeconds));
}

void CardInfoWindowComponent::Display() {
  // Redisplay can come before any card was given; there is nothing to draw then.
  if (!_pet) return;
  // The card's record is looked up once here: the steps below read it a
  // dozen times, and each of the card's own rules would look it up again.
  _info = _pet->GetPetObject();
  // Read afresh on each redraw because the level may have changed since, as after a level-up. It
  // is null when the card has no further level, and CanLevelup and DisplayLevelupBox both rely on
  // that.
  _nextLevel = _pet->GetNextLevel();
  DisplayTile();
  if (auto* name = CardName.Get())
    name->SetColor(Client::CardHelper::GetRareColor(_info ? _info->Rare : Model::RareValue::Normal));
  if (!_textsKey || *_textsKey != _pet->Pet) {
    // The name and description are looked up when the card key changes or Handle has cleared it;
    // other redraws of the same card reuse the stored texts.
    _textsKey = _pet->Pet;
    _nameText = Client::TextHelper::GetPetName(_pet->Pet.value_or(std::string()));
    _descriptionText = Client::TextHelper::GetPetDescription(_pet->Pet.value_or(std::string()));
  }
  DialogFrame::SetText(CardName, _nameText);
  // Level 0 leaves the label empty rather than showing a zero.
  DialogFrame::SetText(CardLevel, _pet->Level == 0 ? std::string() : Vessa::Format(Client::ClientText::Lv(), {_pet->Level}));
  DialogFrame::SetText(CardDescription, _descriptionText);
  DisplayNumbers();
  DisplayBoxes();
  DisplayLevelupBox();
  DisplayNotices();
  UpdateShareButton();
  // Comes last: it needs the number of boxes filled and reads which rows under them are shown, and
  // the level-up, notice and share steps decide that.
  CloseUpUnderBoxes();
}

void CardInfoWindowComponent::DisplayTile() {
  // Made on the first display and kept for later cards. If the producer gives nothing, _tile stays
  // empty and the next display tries again, while the rest of the window is still drawn.
  if (!_tile.Get()) {
    if (auto product = Produce<GameObjectResource>(std::string("GuiItems/PetCard")))
      if (auto* tile = product->Object.Get()) {
        // Position and scale are set after the parent, since both are local to the item box.
        tile->SetParent(WindowItemBox.Get(), false);
        tile->GetTransform().SetLocalPosition({0, 0, 0});
        tile->GetTransform().SetLocalScale({TileScale, TileScale, TileScale});
        _tile = tile->GetRef();
        // Found once: cross casts over all the tile's components on every
        // redraw were a good part of the window's own cost.
        for (auto* c : tile->GetComponents<Engine::Component>())
          if (auto* view = dynamic_cast<ICardTileView*>(c)) {
            _tileViewComponent = c->GetRefAs<Engine::Component>();
            _tileView = view;
            break;
          }
      }
  }
  auto* view = Tile();
  if (!view) return;
  // The tile is made passive before it shows the card: no toggle, no card count bar, display only.
  // This is repeated on each redraw because the tile serves one card after another.
  view->DisableToggle();
  if (auto* bar = view->CardNumBar()) bar->GetSceneObject().SetActive(false);
  view->SetDisplayOnly();
  view->Display(_pet);
  const auto& cache = Cache();
  if (cache && cache->Data()) view->SetDeckProfession(cache->GetAttackProfession(), false);
}

// Remembers the last value and its text, so a redraw with unchanged numbers formats nothing. The
// returned reference points at the stored text, which the next different value overwrites.
const std::string& CardInfoWindowComponent::PercentText::Of(float value) {
  // Compared by bits: a NaN is formatted each time, and 0 and -0 keep their
  // own texts.
  if (!Known || std::memcmp(&Value, &value, sizeof value) != 0) {
    Text = Vessa::Format(Format, {value});
    Value = value;
    Known = true;
  }
  return Text;
}

// As the card's own rule answers, from the row read for this redraw.
bool CardInfoWindowComponent::CanLevelup() const { return _nextLevel && _pet->CardNum >= _nextLevel->CardNum; }

// Each marker is switched once, to where this card puts it, never off and
// on again in between.
void CardInfoWindowComponent::DisplayNumbers() {
  const auto& info = _info;
  // All figures come from the record at the card's present level. A missing record gives zeros,
  // which hide the attack and defend rows further down.
  const std::int32_t level = _pet->Level, nextLevel = Model::LevelIndex::Add(level, 1);
  const float rate = info ? info->GetScoreRate(level, _pet->Strengthen > 0) : 0.0f;
  const std::int32_t group = info ? info->GetGroupAttack(level) : 0;
  const std::int32_t multiple = info ? info->GetMultiple(level) : 0;
  const std::int32_t attack = info ? info->GetAttack(level) : 0;
  const std::int32_t duration = info ? info->GetBuffDuration(level) : 0;
  // Rates are fractions and are shown as percentages: 0.25 goes to the formatter as 25.
  CardInfoDigits(ScoreText, _scoreText.Of(rate * 100));
  // Group and multiple count the extras beyond the first, hence the added ones. With group 1,
  // multiple 2 and attack 50 the display reads (1 + 1) * (2 + 1) * 50 = 300.
  CardInfoDigits(AttackText, std::to_string((group + 1) * (multiple + 1) * attack));
  // The defend figure is the buff's duration times the number of spawns: a duration of 3 with
  // multiple 1 shows 6.
  CardInfoDigits(DefendText, std::to_string(duration * (multiple + 1)));
  bool attackRow = attack != 0, defendRow = duration != 0;
  bool scoreOn = false, attackOn = false, defendOn = false, energyOn = false;
  // Gains are shown for the player's own card once enough copies are held for the next level.
  // Otherwise the four flags stay false and every marker is switched off below.
  if (info && Client::CardHelper::IsMyCard(_state) && CanLevelup()) {
    if (nextLevel <= info->GetLevelMax()) {
      const float nextRate = info->GetScoreRate(nextLevel, false);
      if (rate < nextRate) {
        scoreOn = true;
        CardInfoDigits(ScoreLvUpText, _scoreGainText.Of((nextRate - rate) * 100));
      }
      const std::int32_t nextAttack = info->GetAttack(nextLevel);
      if (attack < nextAttack) {
        // The row is forced on as well: a card with attack 0 now and 20 at the next level has to
        // show its row for the "+20" to be seen.
        attackRow = attackOn = true;
        CardInfoDigits(AttackLvUpText, "+" + std::to_string(nextAttack - attack));
      }
      const std::int32_t nextDuration = info->GetBuffDuration(nextLevel);
      if (duration < nextDuration) {
        defendRow = defendOn = true;
        CardInfoDigits(DefendLvUpText, "+" + std::to_string(nextDuration - duration));
      }
    }
    // Any change in energy lights the arrow, whether the skill would need more or less.
    energyOn = info->GetSkillEnergy(nextLevel, PlayerSides::MySide) != info->GetSkillEnergy(level, PlayerSides::MySide);
  }
  // The rows and markers are switched here, after all the comparisons, so each one changes at most
  // once per redraw.
  SetRowShown(AttackText, attackRow);
  SetRowShown(DefendText, defendRow);
  auto marker = [](const auto& ref) -> Engine::SceneObject* { return ref.Get() ? &ref.Get()->GetSceneObject() : nullptr; };
  SwitchMarker(marker(EnergyLevelUpArrow), _energyHome, energyOn);
  SwitchMarker(marker(AttackLvUpText), _attackHome, attackOn);
  SwitchMarker(marker(DefendLvUpText), _defendHome, defendOn);
  SwitchMarker(marker(ScoreLvUpText), _scoreHome, scoreOn);
}

void CardInfoWindowComponent::ResetBoxes() {
  // With the index back at 0 no box counts as filled, so the call below clears every one.
  // PressClose uses this to empty the window.
  _attackBoxIndex = 0;
  _defendBoxIndex = 0;
  ResetAndHideUnusedBoxes();
}

// A hidden box was reset when it was hidden, and is reset again by the mode
// that shows it next: only the boxes still shown need it.
void CardInfoWindowComponent::ResetAndHideUnusedBoxes() {
  auto resetAndHide = [](AdditionBoxComponent* box) {
    if (!box || !box->GetSceneObject().ActiveSelf()) return;
    box->ResetDisplay();
    box->GetSceneObject().SetActive(false);
  };
  // Boxes before the index were filled by this redraw and are left alone. The defend list is
  // cleared whole, because NextBox deals from the attack list for every kind of ability, defence
  // included.
  for (std::size_t i = _attackBoxIndex; i < AttackAdditionBoxes.size(); ++i) resetAndHide(AttackAdditionBoxes[i].Get());
  for (auto& ref : DefendAdditionBoxes) resetAndHide(ref.Get());
}

// Hands out the boxes in list order, passing over empty references, and shows each as it goes.
// When they run out it returns null and the callers skip, so a card with more abilities than boxes
// shows the first ones that fit.
AdditionBoxComponent* CardInfoWindowComponent::NextBox() {
  while (_attackBoxIndex < AttackAdditionBoxes.size()) {
    auto* box = AttackAdditionBoxes[_attackBoxIndex++].Get();
    if (!box) continue;
    box->GetSceneObject().SetActive(true);
    return box;
  }
  return nullptr;
}

// Every display mode of a box starts from the box's reset look, so a box
// the redraw fills is reset once, by its mode, and only the boxes left over
// are reset here. The filled ones stay shown throughout: hiding then
// showing a box walks its whole subtree twice.
void CardInfoWindowComponent::DisplayBoxes() {
  _attackBoxIndex = 0;
  _defendBoxIndex = 0;
  FillBoxes();
  // Must follow FillBoxes, which leaves the index just past the last box used.
  ResetAndHideUnusedBoxes();
  auto* first = AttackAdditionBoxes.empty() ? nullptr : AttackAdditionBoxes.front().Get();
  auto* area = first ? first->GetSceneObject().Parent() : nullptr;
  auto* content = area ? area->GetRectTransform() : nullptr;
  // The boxes keep their heights, so the same number shown over content
  // left where the last fit put it (at the top) needs no new fit.
  if (content && _fittedBoxes == _attackBoxIndex && content->AnchoredPosition() == _fittedContent) return;
  DialogFrame::FitRowsArea(area);
  // The count and the content's position after the fit are what the next redraw compares. A
  // player's scroll moves the content, so the positions differ and a fresh fit brings the list
  // back to its top.
  _fittedBoxes = _attackBoxIndex;
  if (content) _fittedContent = content->AnchoredPosition();
}

// Shrinks the boxes' view to the height of its list, pulls the rows underneath up after it and
// shortens the background panels to match. Everything is worked out from positions recorded the
// first time, not from where the last display left things, so repeated redraws don't add up.
void CardInfoWindowComponent::CloseUpUnderBoxes() {
  auto* first = AttackAdditionBoxes.empty() ? nullptr : AttackAdditionBoxes.front().Get();
  Engine::SceneObject* list = first ? first->GetSceneObject().Parent() : nullptr;
  Engine::SceneObject* view = list ? list->Parent() : nullptr;
  Engine::SceneObject* window = view ? view->Parent() : nullptr;
  auto* listRect = list ? list->GetRectTransform() : nullptr;
  auto* viewRect = view ? view->GetRectTransform() : nullptr;
  // Without the whole chain of list, view and window there is nothing to measure against, and the
  // layout stays as it is.
  if (!window || !listRect || !viewRect) return;
  // Tops and bottoms below are reckoned as the position plus or minus half the size, with y rising
  // upwards. That holds for objects pivoted at their middle and anchored at the same height.
  auto place = [](Engine::SceneObject& o) {
    const auto* r = o.GetRectTransform();
    return PlacedObject{o.GetRef(), r->AnchoredPosition(), r->SizeDelta()};
  };
  // Measured again only if the view is a different object. Measuring after a display would record
  // positions that had already been moved.
  if (!_boxesView || _boxesView->Object.Get() != view) {
    // Found once, as the scene placed them: every display lays them out
    // from there. What covers the window's whole height is its ground;
    // what stands under the view's foot falls into rows, objects whose
    // heights overlap sharing one.
    _boxesView = place(*view);
    _closeUpBoxes.reset();
    _underRows.clear();
    _panels.clear();
    // The lower edge of the view at full height; what lies below it has to follow when the view
    // shrinks.
    const float foot = _boxesView->Position.y - _boxesView->Size.y / 2;
    const auto* windowRect = window->GetRectTransform();
    const float windowHeight = windowRect ? windowRect->SizeDelta().y : 0;
    std::vector<PlacedObject> under;
    for (int i = 0; i < window->ChildCount(); ++i) {
      Engine::SceneObject* child = window->GetChild(i);
      if (!child || child == view || !child->GetRectTransform()) continue;
      const PlacedObject placed = place(*child);
      // The half unit absorbs rounding: in a window 900 high, an object of 899.6 still counts as a
      // panel. Objects that are neither full height nor below the view, such as the title, go in
      // neither list and are not moved.
      if (windowHeight > 0 && placed.Size.y >= windowHeight - 0.5f) _panels.push_back(placed);
      else if (placed.Position.y + placed.Size.y / 2 <= foot + 0.5f) under.push_back(placed);
    }
    // From the highest top to the lowest, which the row building below depends on. Equal tops keep
    // their order among the window's children.
    std::stable_sort(under.begin(), under.end(), [](const PlacedObject& a, const PlacedObject& b) {
      return a.Position.y + a.Size.y / 2 > b.Position.y + b.Size.y / 2;
    });
    for (const auto& o : under) {
      const float top = o.Position.y + o.Size.y / 2, bottom = o.Position.y - o.Size.y / 2;
      // With the foot at -100, an object from -110 to -150 opens a row with gap 10. One from -120
      // to -160 starts above -150, so it joins and takes the row's bottom to -160. The next, with
      // its top at -175, opens a second row with gap 15.
      if (_underRows.empty() || top <= _underRows.back().Bottom) {
        const float above = _underRows.empty() ? foot : _underRows.back().Bottom;
        _underRows.push_back({top, bottom, above - top, {}});
      }
      auto& row = _underRows.back();
      row.Bottom = std::min(row.Bottom, bottom);
      row.Objects.push_back(o);
    }
    // The space the scene leaves between the last row and the panel's lower edge. A last row
    // ending at -380 over a panel ending at -450 gives 70; with several panels the largest counts,
    // and it is never below 0.
    _footMargin = 0;
    for (const auto& panel : _panels)
      _footMargin = std::max(_footMargin, (_underRows.empty() ? foot : _underRows.back().Bottom) -
                                              (panel.Position.y - panel.Size.y / 2));
  }
  // The view keeps to its boxes, up to its height in the scene; a list
  // that fits does not scroll, so its top is put at the view's top.
  const float full = _boxesView->Size.y;
  // The boxes keep their heights and are shown from the first, so the list
  // measures the same for as many boxes: a measure walks every box and its
  // parents.
  if (!_closeUpBoxes || *_closeUpBoxes != _attackBoxIndex) {
    auto* layout = list->GetComponent<Engine::LayoutGroup>();
    // With no layout group there is no height to go by, so the view, rows and panels stay where
    // they are.
    if (!layout) return;
    _closeUpListHeight = layout->PreferredSize();
    _closeUpBoxes = _attackBoxIndex;
  }
  // In a view 500 high, a list of 340 gives a view of 340, while a list of 1200 gives the full 500
  // and scrolls.
  const float listHeight = std::clamp(_closeUpListHeight, 0.0f, full);
  const float viewTop = _boxesView->Position.y + full / 2;
  viewRect->SetSizeDelta({_boxesView->Size.x, listHeight});
  // The top edge stays put and the lower edge rises. For a view at 100 and 500 high the top is
  // 350; at height 340 its middle moves to 180 and its foot to 10.
  viewRect->SetAnchoredPosition({_boxesView->Position.x, viewTop - listHeight / 2});
  // The list's top at the view's top, as a fit leaves it.
  listRect->SetAnchoredPosition(
      {listRect->AnchoredPosition().x, listHeight / 2 - (1 - listRect->Pivot().y) * listRect->SizeDelta().y});
  // This placement is noted as the fitted one. Otherwise the next DisplayBoxes would take it for a
  // scroll by the player and fit the list again.
  if (_fittedBoxes) _fittedContent = listRect->AnchoredPosition();
  // Each row with something shown follows the one above at its gap in the
  // scene (at least kCloseUpGap); a row with nothing shown takes no room.
  float reached = viewTop - listHeight;
  for (const auto& row : _underRows) {
    bool shown = false;
    for (const auto& o : row.Objects)
      if (auto* object = o.Object.Get(); object && object->ActiveSelf()) shown = true;
    if (!shown) continue;
    // The rise carries the row from its scene position to just under what is above it. With
    // reached at 10, a gap of 10 and a top of -160, the least gap of 12 applies and the rise is
    // 158, which puts the top at -2. Hidden objects move with their row, so it keeps its shape.
    const float rise = reached - std::max(row.Gap, kCloseUpGap) - row.Top;
    for (const auto& o : row.Objects)
      if (auto* object = o.Object.Get()) object->GetRectTransform()->SetAnchoredPosition({o.Position.x, o.Position.y + rise});
    // The next shown row is measured from where this one now ends.
    reached = row.Bottom + rise;
  }
  // The panel's foot keeps its margin under the last row shown.
  for (const auto& panel : _panels) {
    auto* object = panel.Object.Get();
    if (!object) continue;
    const float panelTop = panel.Position.y + panel.Size.y / 2;
    // The panel's top stays fixed and it never grows past its scene height. With its top at 450,
    // the last row ending at -220 and a margin of 70, the height is 740 and the middle lands at
    // 80.
    const float height = std::min(panel.Size.y, panelTop - (reached - _footMargin));
    object->GetRectTransform()->SetSizeDelta({panel.Size.x, height});
    object->GetRectTransform()->SetAnchoredPosition({panel.Position.x, panelTop - height / 2});
  }
}

void CardInfoWindowComponent::FillBoxes() {
  using Model::AttackAbilities;
  using Model::AttackSkillTypes;
  using Model::DefendAbilities;
  using Model::DefendSkillTypes;
  const auto& info = _info;
  // No record means no boxes are taken, and the caller then hides them all.
  if (!info) return;
  // During a game, the side the card is on decides which abilities are dimmed: the attack ones on
  // the defender's side, the defend ones on the player's own. In the other states neither flag is
  // set.
  const bool game = _state == CardUseState::Game;
  const bool dimAttack = game && _side == PlayerSides::DefenderSide;
  const bool dimDefend = game && _side == PlayerSides::MySide;
  const bool canLevelup = CanLevelup();
  // Read once for all the boxes: each box would look the record up again.
  const AdditionBoxComponent::Card card{_pet, info, canLevelup};
  // A skill that creates a buff but names none has nothing to describe, so it takes no box. The
  // defend skill below follows the same rule.
  if (info->AttackSkill != AttackSkillTypes::None &&
      (info->AttackSkill != AttackSkillTypes::CreateBuff || info->AttackBuff != AttackAbilities::None))
    if (auto* box = NextBox()) {
      box->AttackSkillDisplay(card);
      if (dimAttack && Client::CardHelper::CanDisplayDescriptionPrefix(info->AttackSkill, info->AttackBuff))
        box->WeakenDislay();
    }
  if (info->DefendSkill != DefendSkillTypes::None &&
      (info->DefendSkill != DefendSkillTypes::CreateBuff || info->DefendBuff != DefendAbilities::None) &&
      Client::CardHelper::CanDisplayDefendSkill(info))
    if (auto* box = NextBox()) {
      box->DefendSkillDisplay(card);
      if (dimDefend) box->WeakenDislay();
    }
  // The box is told the ability's index in the record, not the box's own number. The two part ways
  // as soon as an entry is skipped or a skill has taken a box first.
  for (std::size_t i = 0; i < info->AttackAbilities.size(); ++i) {
    const auto& ability = info->AttackAbilities[i];
    if (!ability) continue;
    if (auto* box = NextBox()) {
      box->AttackAbilityDisplay(card, static_cast<std::int32_t>(i));
      if (dimAttack && Client::CardHelper::CanDisplayDescriptionPrefix(ability->Ability)) box->WeakenDislay();
    }
  }
  for (std::size_t i = 0; i < info->DefendAbilities.size(); ++i) {
    // Entries that can't be displayed are passed over before NextBox is called; asking first would
    // show a box and leave it unfilled.
    const auto& ability = info->DefendAbilities[i];
    if (!ability || !Client::CardHelper::CanDisplay(ability->Ability)) continue;
    if (auto* box = NextBox()) {
      box->DefendAblityDisplay(card, static_cast<std::int32_t>(i));
      if (dimDefend) box->WeakenDislay();
    }
  }
  // A card that also works as a stick adds the stick's own rules after the pet's abilities,
  // drawing on the same run of boxes.
  if (const auto stick = info->GetPetAsStickObject()) {
    if (stick->MatchPopMode == Model::StickMatchPopMode::ManualPop ||
        stick->MatchPopMode == Model::StickMatchPopMode::ManualOnePop)
      if (auto* box = NextBox()) box->StickMatchPopModeDisplay(_pet, stick->MatchPopMode);
    for (std::size_t i = 0; i < stick->AttackAbilities.size(); ++i)
      if (auto* box = NextBox()) box->StickAttackAbilityDisplay(card, static_cast<std::int32_t>(i));
    for (std::size_t i = 0; i < stick->DefendAbilities.size(); ++i) {
      const auto& ability = stick->DefendAbilities[i];
      if (!ability || !Client::CardHelper::CanDisplay(ability->Ability)) continue;
      if (auto* box = NextBox()) box->StickDefendAbilityDisplay(card, static_cast<std::int32_t>(i));
    }
    if (stick->LimitOneEnergy)
      if (auto* box = NextBox()) box->CustomDisplay(Client::ClientText::StickLimitEnergyOne(), Model::SkillIcons::EnergyGreen);
  }
  const std::int32_t level = _pet->Level, nextLevel = Model::LevelIndex::Add(level, 1);
  // Shown when the card has the effect now, or would gain it at a next level it already has the
  // copies for. A group attack of 0 now and 1 at the next level appears once the copies are there.
  if (info->GetGroupAttack(level) > 0 || (canLevelup && info->GetGroupAttack(nextLevel) > 0))
    if (auto* box = NextBox()) box->GroupAttackDisplay(card);
  if (info->GetMultiple(level) > 0 || (canLevelup && info->GetMultiple(nextLevel) > 0))
    if (auto* box = NextBox()) box->MultipleSpawnDisplay(card);
}

void CardInfoWindowComponent::DisplayLevelupBox() {
  const auto& row = _nextLevel;
  // A card with no further level has no price to show, so both the panel and its button go.
  if (!row) {
    SetObjectShown(LevelupBox, false);
    SetObjectShown(SubmitBtn, false);
    return;
  }
  // Only the copies held decide whether the panel shows. A shortage of gold or ring leaves it up
  // with the price in red, and the payment step deals with it on the press.
  const bool shown = _pet->CardNum >= row->CardNum && Client::CardHelper::IsMyCard(_state);
  SetObjectShown(LevelupBox, shown);
  SetObjectShown(SubmitBtn, shown);
  const std::int32_t gold = row->Gold;
  const std::int32_t ring = row->Ring;
  // The price is fixed as of this redraw, so a press asks for the amounts the player sees.
  _onSubmit = [this, gold, ring] { LevelUp(gold, ring); };
  if (!shown) return;
  const auto& cache = Cache();
  const auto data = cache ? cache->Data() : nullptr;
  // Unknown holdings count as 0, so any price above zero is shown as short.
  const std::int32_t heldGold = data ? data->Gold : 0;
  const std::int32_t heldRing = data ? data->Ring : 0;
  if (auto* d = GoldText.Get()) {
    // Having exactly the price is enough: 500 held against 500 is white, 499 is red.
    d->UpdateColor(heldGold < gold ? kShortRed : kEnoughWhite);
    d->UpdateText(std::to_string(gold));
  }
  // A glow that stays on keeps blinking.
  if (auto* light = LevelupLight.Get(); light && (heldGold < gold || !_lightBlink.Get())) {
    // Reached when gold is short or no blink is running. The old fade is stopped first so that two
    // never work on the same light.
    GetWorld().Tweens().Kill(light);
    _lightBlink = nullptr;
    light->GetSceneObject().SetActive(heldGold >= gold);
    if (heldGold >= gold) {
      // A stopped fade may have left the light partly transparent, so it goes back to full before
      // the new one starts. The fade then runs to 0 and back without end.
      light->SetColor(kEnoughWhite);
      auto blink = Engine::Tweens::Fade(*light, 0, 0.4f);
      blink->SetLoops(-1, Engine::LoopType::Yoyo);
      _lightBlink = Engine::Ref<Engine::Tween>(blink);
    }
  }
  if (auto* d = RingText.Get()) {
    d->UpdateColor(heldRing < ring ? kShortRed : kEnoughWhite);
    d->UpdateText(std::to_string(ring));
  }
  CardInfoDigits(ExpText, std::to_string(row->Experience));
}

void CardInfoWindowComponent::DisplayNotices() {
  // Starts from a fixed set of defaults, so nothing shown for the previous card or state remains;
  // the branches below turn on what applies.
  SetObjectShown(EquipBtn, true);
  SetObjectShown(EquipLock, false);
  SetObjectShown(WarningText, false);
  SetObjectShown(WarningBG, false);
  SetObjectShown(NoticeBG, false);
  const auto& info = _info;
  const std::int32_t unlockLevel = info ? info->UnlockCharacterLevel : 0;
  if (Client::CardHelper::IsMyCard(_state)) {
    // One label serves both messages. A level too low takes the warning background and wins over
    // the food hint, which takes the notice background.
    if (CharacterLevel() < unlockLevel) {
      SetObjectShown(WarningText, true);
      SetObjectShown(WarningBG, true);
      DialogFrame::SetText(WarningText, Vessa::Format(Client::ClientText::Warning_NotEnoughCharacterLevel(), {unlockLevel}));
    } else if (const auto food = info ? info->FavorateFood : Model::PetFoodType::Any;
               food == Model::PetFoodType::Any || food == Model::PetFoodType::EnergyBall) {
      SetObjectShown(WarningText, true);
      SetObjectShown(NoticeBG, true);
      DialogFrame::SetText(WarningText, food == Model::PetFoodType::Any
                                            ? Client::ClientText::EnergyInfo_AnyFavorateFoodMode()
                                            : Client::ClientText::EnergyInfo_EnergyBallOnly());
    }
    // The cache's rule on the record read for this redraw: asking the cache
    // would look the record up again by name.
    const auto& cache = Cache();
    const auto data = cache ? cache->Data() : nullptr;
    // The lock needs data to judge by: with a cache but no data yet the card counts as equippable,
    // and with data a missing record counts as locked. PressEquip reads this lock's visibility as
    // its answer.
    const bool canEquip = cache && (!data || (info && data->CharacterLevel >= info->UnlockCharacterLevel));
    SetObjectShown(EquipLock, !canEquip);
  }
  auto* bind = _equipBind.Get();
  switch (_state) {
    case CardUseState::Equip:
    case CardUseState::UnEquip: {
      if (auto* b = EquipBtn.Get()) b->SetInteractable(true);
      // The captions were fetched once in Handle. They go through the label's text binding where
      // it has one, and are written as plain text otherwise.
      const auto& text = _state == CardUseState::Equip ? _arrangeCaption : _equipCaption;
      if (bind && text) bind->UpdateClientTextInfo(*text);
      else DialogFrame::SetText(EquipText, text ? text->Text : NullableString());
      break;
    }
    case CardUseState::Unopen: {
      // A card not yet owned can't be equipped, so the button gives way to a hint about where the
      // card is found. Unlock modes other than quest and chest leave the text empty.
      SetObjectShown(EquipBtn, false);
      const auto mode = info ? info->UnlockMode : Model::CardUnlockMode::None;
      std::string text;
      if (mode == Model::CardUnlockMode::UnlockInQuest) text = Client::ClientText::UnlockInfo_UnlockInQuest();
      else if (mode == Model::CardUnlockMode::UnlockInCommonChest || mode == Model::CardUnlockMode::UnlockInSpecificChest)
        text = Client::ClientText::UnlockInfo_UnlockInChest();
      // A card with no hint shows no notice band: an empty band reads as
      // a notice that failed to load.
      SetObjectShown(WarningText, !text.empty());
      SetObjectShown(NoticeBG, !text.empty());
      DialogFrame::SetText(WarningText, text);
      break;
    }
    default: SetObjectShown(EquipBtn, false); break;
  }
}

// ---- levelling up ------------------------------------------------------------

void CardInfoWindowComponent::PressSubmit() {
  // While a request is out, further presses are ignored, so one press can't be sent as two
  // level-ups.
  if (_onSubmit && !_levelUpPending) _onSubmit();
}

void CardInfoWindowComponent::LevelUp(std::int32_t gold, std::int32_t ring) {
  auto economy = Get<Game::IEconomyService>();
  if (!economy || !_pet) return;
  const auto self = GetRefAs<CardInfoWindowComponent>();
  // The economy service answers through this callback, perhaps after asking the player. Cancel
  // sends nothing, and paying with diamonds is passed on to the server as a flag.
  auto answer = Game::IEconomyService::ResultCallback([self](Game::ConsumeState state) {
    auto* me = self.Get();
    if (!me || state == Game::ConsumeState::Cancel) return;
    me->SendLevelUp(state == Game::ConsumeState::UseDiamond);
  });
  // The ring cost is the server's to check too; testing it here spares the
  // player a payment question that ends in a refusal.
  if (ring > 0) economy->TestGoldRingOrDiamond(gold, ring, std::move(answer), false);
  else economy->TestGoldOrDiamond(gold, std::move(answer), false);
}

void CardInfoWindowComponent::SendLevelUp(bool consumeDiamond) {
  const auto& sender = VavoviClientGlobal::Sender();
  // The pending flag is tested again here because the payment answer can come some time after the
  // press that PressSubmit let through.
  if (!sender || !_pet || _levelUpPending) return;
  auto request = std::make_shared<Protocol::PetLevelUp>();
  request->Key = _pet->Pet;
  request->ConsumeDiamond = consumeDiamond;
  // Set before sending, so it already holds if the answer comes at once. Both the result and the
  // error handler clear it.
  _levelUpPending = true;
  const auto self = GetRefAs<CardInfoWindowComponent>();
  // The player may open another card before the answer comes. The level-up view, the statistics
  // and the upgrade event must concern the card that was sent, so they use this copy and not _pet.
  const auto pet = _pet;
  sender->SendPetLevelUp(request, kMethod, kChannel)
      ->OnResult([self, pet](const std::shared_ptr<Protocol::PetLevelUpResult>& result) {
        auto* me = self.Get();
        if (!me) return;
        // Cleared before the redraw and before other views are told, so the button is free again
        // whatever they do.
        me->_levelUpPending = false;
        me->Display();
        auto vo = std::make_shared<ClientModel::PetLevelUpVo>();
        // An empty result is tolerated: it counts as no experience gained and falls back to the
        // key that was sent.
        const std::int32_t gained = result ? result->ExperienceAdd : 0;
        vo->Pet = result ? result->Key : pet->Pet;
        vo->Level = pet->Level;
        // The experience flies from the submit button. The callback runs later, so it keeps a
        // reference to the button's object and looks it up only then.
        const auto source = me->SubmitBtn.Get() ? me->SubmitBtn.Get()->GetSceneObject().GetRef() : Engine::Ref<Engine::SceneObject>();
        vo->CallBack = ClientModel::ViewCallback([gained, source] {
          if (auto fly = RezBehaviour::Get<CurrencyFlyEffectComponent>()) fly->StartExperienceFly(gained, source.Get(), 0);
        });
        Vessa::Rez::RezMapper::Global()->Handle(vo);
        ObjectMap stat;
        stat.Set("PetKet", Vessa::Boxed(pet->Pet.value_or(std::string())));
        auto& z = Zozad::Get();
        z.AddStat.Invoke(NullableString("PetLevelUp"), stat);
        z.OnCardUpgraded.Invoke(pet);
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        auto* me = self.Get();
        // If the window has gone, the error is dropped along with it.
        if (!me) return;
        me->_levelUpPending = false;
        HandError(error);
      });
}

// ---- equip and close -----------------------------------------------------------

void CardInfoWindowComponent::PressEquip() {
  if (!_pet) return;
  // The key is copied because the handlers invoked below could change what the window shows.
  const auto key = _pet->Pet;
  if (_state == CardUseState::UnEquip) {
    // A locked card explains why and leaves the window open. If the level does suffice, the cause
    // lies elsewhere and the general message is used instead of the one naming a level.
    if (auto* lock = EquipLock.Get(); lock && lock->GetSceneObject().ActiveSelf()) {
      const auto info = _pet->GetPetObject();
      const std::int32_t unlock = info ? info->UnlockCharacterLevel : 0;
      ShowOk(info && info->MatchCharacterLevel(CharacterLevel())
                 ? Client::ClientText::Warning_CanNotEquipThisCard()
                 : Vessa::Format(Client::ClientText::Warning_NotEnoughCharacterLevel(), {unlock}));
      return;
    }
    Zozad::Get().GuiEquipPet.Invoke(key);
  } else if (_state == CardUseState::Equip) {
    // In this state the card replaces the one in the slot the opener passed in, which Handle
    // stored as EquipIndex.
    Zozad::Get().GuiSwapPet.Invoke(EquipIndex, key);
  } else {
    // In the other states the press does nothing and the window stays open.
    return;
  }
  ClosePopup();
}

void CardInfoWindowComponent::PressClose() {
  // The close button empties the boxes and announces the close before the window goes. ClosePopup
  // alone, as equipping and the script target use it, does neither.
  ResetBoxes();
  Zozad::Get().DoControllerEvent.Invoke(NullableString(std::string(Functions::GuiTypes::CloseCardInfo)));
  ClosePopup();
}

// ---- the share, ad and request button ---------------------------------------------

void CardInfoWindowComponent::UpdateShareButton() {
  // The button is offered to the three modes in a fixed order, and the first to return true keeps
  // it. When none does, or the card isn't the player's, it stays hidden with mode None.
  SetObjectShown(ShareBtn, false);
  _shareMode = ShareMode::None;
  if (!Client::CardHelper::IsMyCard(_state)) return;
  if (TrySocialMode()) return;
  if (TryAdMode()) return;
  TryRequestMode();
}

namespace {
void SetShareIcon(const Engine::Ref<Vessa::Extensions::Tessel::IndexedImage>& icon, int index) {
  if (auto* i = icon.Get()) i->UpdateIndex(index);
}
}  // namespace

bool CardInfoWindowComponent::TrySocialMode() {
  const auto social = Model::SocialConfig::Default();
  // Returning false here, or just below, passes the button on to the advert. Past these checks the
  // social mode claims it even when no reward is left.
  if (!social || !social->SocialShareEnabled) return false;
  const auto& info = _info;
  if (!info || !info->SocialAdditionCardEnabled || !Get<Vessa::Social::IShare>()) return false;
  const std::int32_t share = _pet->GetSocialShareRewardCountNew();
  const std::int32_t invite = _pet->GetSocialInviteRewardCount();
  auto* bind = _shareBind.Get();
  SetShareIcon(ShareBtnIcon, static_cast<int>(ShareMode::Social));
  // Shown before its caption is written, as the other modes do: the
  // caption's binding takes its own size and text when the button first
  // shows, and taken after the write it kept a size of nothing and put the
  // share text back over the invite's.
  if (share > 0) {
    SetObjectShown(ShareBtn, true);
    if (bind) bind->UpdateClientTextInfo(Model::TextBindTarget::Text, *Client::ClientText::GetButtonText_Share());
  } else if (invite > 0) {
    SetObjectShown(ShareBtn, true);
    if (bind) bind->UpdateClientTextInfo(*Client::ClientText::GetButtonText_Invite());
  }
  // A shared card's extras are all taken: the mode still holds the button,
  // hidden, so neither the advert nor the request offers another.
  _shareMode = ShareMode::Social;
  // Captures `this` and not the card, so a press acts on whatever card is shown at that moment.
  _shareButtonAction = [this] { SocialAction(); };
  return true;
}

bool CardInfoWindowComponent::TryAdMode() {
  const auto ads = Model::AdsConfig::Default();
  if (!OpSettings::AdsEnabled() || !ads || !ads->AdditionalCardEnabled) return false;
  if (!_info) return false;
  const std::int32_t count = _pet->GetAdditionalAdsRewardCountNew();
  // No adverts left for this card: false lets the guild request have its turn.
  if (count == 0) return false;
  SetShareIcon(ShareBtnIcon, static_cast<int>(ShareMode::Ad));
  SetObjectShown(ShareBtn, true);
  if (auto* bind = _shareBind.Get()) {
    const Vessa::FormatArg args[] = {count};
    bind->UpdateClientTextInfoFormat(Model::TextBindTarget::Description, *Client::ClientText::GetButtonText_MoreCard(),
                                     args);
  }
  // The advert is requested as soon as the button is offered, under the same id AdAction shows it
  // with, so that it has time to load before the press.
  Vessa::Ads::AdsManager::LoadRewardAd(MoreCardAdId, Vessa::Ads::LoadCallback());
  _shareMode = ShareMode::Ad;
  _shareButtonAction = [this] { AdAction(); };
  return true;
}

bool CardInfoWindowComponent::TryRequestMode() {
  const auto& cache = Cache();
  // Requests go to a guild, so a player without one doesn't get the button.
  if (!cache || !cache->Guild()) return false;
  const auto& info = _info;
  if (!info || !info->GuildCardRequestEnabled() || _pet->GetGuildRequestCardCount() == 0) return false;
  SetShareIcon(ShareBtnIcon, static_cast<int>(ShareMode::Request));
  SetObjectShown(ShareBtn, true);
  if (auto* bind = _shareBind.Get())
    bind->UpdateClientTextInfo(Model::TextBindTarget::Text, *Client::ClientText::GetButtonText_Request());
  _shareMode = ShareMode::Request;
  _shareButtonAction = [this] { RequestAction(); };
  return true;
}

void CardInfoWindowComponent::PressShare() {
  if (!Client::CardHelper::IsMyCard(_state)) return;
  if (_shareButtonAction) _shareButtonAction();
}

void CardInfoWindowComponent::SocialAction() {
  // This copy is what the dialogs below work with, so a share confirmed later still rewards the
  // card it was asked for.
  const auto pet = _pet;
  const auto info = pet ? pet->GetPetObject() : nullptr;
  auto share = Get<Vessa::Social::IShare>();
  if (!info || !info->SocialAdditionCardEnabled || !share) return;
  const auto social = Model::SocialConfig::Default();
  // The counts are read again at the press because they may have changed since the button was
  // drawn. Sharing goes before inviting, in the same order as the button's caption.
  const std::int32_t shares = pet->GetSocialShareRewardCountNew();
  const std::int32_t invites = pet->GetSocialInviteRewardCount();
  const auto self = GetRefAs<CardInfoWindowComponent>();
  if (shares >= 1) {
    const auto name = Client::TextHelper::GetPetName(pet->Pet.value_or(std::string()));
    std::string text;
    // Legend and epic cards have a message of their own; the text stays empty for the others.
    if (info->Rare == Model::RareValue::Legend) text = Vessa::Format(Client::ClientText::ShareMessage_NewLegendCard(), {name});
    else if (info->Rare == Model::RareValue::Epic) text = Vessa::Format(Client::ClientText::ShareMessage_NewEpicCard(), {name});
    const auto url = social ? social->GetSocialShareNewCardUrl(pet->Pet, ShareRandom()) : NullableString();
    AskYesNo(Vessa::Format(Client::ClientText::Message_ShareToGetAdditionalCard(), {shares}), [self, pet, text, url] {
      // Fetched again because the player may take a while to answer, and the service found at the
      // press may have gone by then.
      auto service = Get<Vessa::Social::IShare>();
      if (!service) return;
      auto content = std::make_shared<Vessa::Social::SimpleImageShareContent>();
      content->Title = text;
      content->Text = text;
      content->ImageUrl = url.value_or(std::string());
      content->CallBack = Vessa::Callback<void(bool)>([self, pet](bool ok) {
        // The card is claimed only after the share reports success, and only if the window still
        // exists to send the request.
        if (auto* me = self.Get(); me && ok) me->ClaimExtraCard(pet);
      });
      service->Share(content);
    });
  } else if (invites >= 1) {
    AskYesNo(Vessa::Format(Client::ClientText::Message_InviteToGetAdditionalCard(), {invites}), [self, pet] {
      if (auto* me = self.Get()) me->Invite(pet);
    });
  }
}

void CardInfoWindowComponent::Invite(const std::shared_ptr<Model::PlayerPetItem>& pet) {
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender || !pet) return;
  auto request = std::make_shared<Protocol::GetCardInvitationCode>();
  request->Card = pet->Pet;
  const auto self = GetRefAs<CardInfoWindowComponent>();
  sender->SendGetCardInvitationCode(request, kMethod, kChannel)
      ->OnResult([self](const std::shared_ptr<Protocol::GetInvitationCodeResult>& result) {
        if (!self.Get()) return;
        const auto social = Model::SocialConfig::Default();
        auto text = [](const NullableString& s) { return s.value_or(std::string()); };
        // The message is the prefix, code, address and suffix in that order. A missing config or
        // code becomes an empty string, so the format still gets its four arguments.
        const std::string message =
            Vessa::Format(Client::ClientText::InviteMessage_Card(),
                          {social ? text(social->InvitaionPrefix) : std::string(), result ? text(result->Code) : std::string(),
                           social ? text(social->InvitationAppUrl) : std::string(),
                           social ? text(social->InvitaionSuffix) : std::string()});
        if (auto share = Get<Vessa::Social::IShare>()) share->Invite(message);
        // The notice goes through the action queue instead of being opened inside this handler,
        // right after the invitation.
        Vessa::QueuedAction::Do([] { ShowOk(Client::ClientText::Message_InvitaionActiveTakeEffectNotice()); });
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (self.Get()) HandError(error);
      });
}

void CardInfoWindowComponent::AdAction() {
  const auto pet = _pet;
  // Checked again at the press, so an offer used up since the last redraw starts no advert.
  if (!pet || !pet->GetPetObject() || pet->GetAdditionalAdsRewardCountNew() == 0) return;
  const auto self = GetRefAs<CardInfoWindowComponent>();
  Vessa::Ads::AdsManager::ShowRewardAd(MoreCardAdId, nullptr, [self, pet](Vessa::AdState state) {
    // Any end other than AdComplete earns nothing, so an advert broken off claims no card.
    if (auto* me = self.Get(); me && state == Vessa::AdState::AdComplete) me->ClaimExtraCard(pet);
  });
}

void CardInfoWindowComponent::RequestAction() {
  if (_pet) Zozad::Get().RequestCard.Invoke(_pet->Pet);
}

// The shared last step of a successful share and a completed advert: both ask the server for the
// extra card with the same request.
void CardInfoWindowComponent::ClaimExtraCard(const std::shared_ptr<Model::PlayerPetItem>& pet) {
  const auto info = pet ? pet->GetPetObject() : nullptr;
  const auto& sender = VavoviClientGlobal::Sender();
  if (!info || !sender) return;
  auto request = std::make_shared<Protocol::SocialShareNewCard>();
  request->Card = pet->Pet;
  const auto self = GetRefAs<CardInfoWindowComponent>();
  // The rarity is all the answer needs from the record, so it is copied instead of keeping the
  // record alive.
  const auto rare = info->Rare;
  sender->SendSocialShareNewCard(request, kMethod, kChannel)
      ->OnResult([self, rare](const std::shared_ptr<Protocol::SocialShareNewCardResult>& result) {
        auto* me = self.Get();
        if (!me) return;
        auto vo = std::make_shared<ClientModel::ChestGetVo>();
        vo->Reward = result ? result->Reward : nullptr;
        vo->Quality = Model::RareHelper::GetQuality(rare);
        Vessa::Rez::RezMapper::Global()->Handle(vo);
        // The reference is looked up again because the reward record has just been handed to other
        // code, which may have closed and destroyed the window. The redraw then brings the counts
        // and the share button up to date.
        if ((me = self.Get())) me->Display();
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (self.Get()) HandError(error);
      });
}

}  // namespace Vavovi
