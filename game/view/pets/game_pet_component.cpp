/*
 * Turns the state of one card model into what the card shows, and plays the card's tweens for
 * pressing, casting and leaving the hand. The model calls in through Link, which passes a call on
 * while the component lives; UpdateEnergy refreshes the numbers and ends in UpdateState, which
 * picks the look of the face and switches the glow. The face itself is made by the first ShowPet,
 * so calls that concern the face have no effect on it earlier. Tweens are found by the object they
 * run on, and most effects kill what runs on their object before they start. Callbacks that touch
 * the card go through Guard, which drops them once the card is gone.
 */
#include "game/view/pets/game_pet_component.h"

#include <utility>

#include "client/texts/card_helper.h"
#include "client/viewobjects/gui_types.h"
#include "client/viewobjects/tutorial_vos.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/foundation/format.h"
#include "framework/reactive/rez_path.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/effect_service_seams.h"
#include "game/board/zozad_entries.h"
#include "game/pieces/actions/action_factories.h"
#include "game/pieces/actions/timer_action.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/tile_view/tile_view_seams.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

using Engine::Color;
using Engine::Ease;
using Engine::LoopType;
using Engine::Vector3;
using Model::PlayerSides;

namespace {

constexpr Color kPictureShown{1, 1, 1, 0};
constexpr Color kPictureDisabled{0.5f, 0.5f, 0.5f, 0};
// The engine's named yellow, which the caption has always used.
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};

void PetSound(std::string_view key) { BoardZozad::PlaySound(Vessa::NullableString(std::string(key))); }

// Accepts null, so callers can pass an optional element unchecked. With `complete` set, a running
// tween is finished instead of being cut off where it stands.
void KillTweensOf(Engine::World& world, Engine::SceneObject* obj, bool complete = false) {
  if (obj) world.Tweens().Kill(obj, complete);
}

// Gives the scene object behind a graphic's handle, or null when the handle is empty or the
// graphic has gone.
template <class G>
Engine::SceneObject* ObjectOf(const Engine::Ref<G>& g) {
  G* p = g.Get();
  return p ? &p->GetSceneObject() : nullptr;
}

}  // namespace

// The view that the card model holds in place of the component. It looks the owner up afresh on
// every call, so a model that outlives its card gets no effect, and false from IsPressing. The
// click event is kept here and not in the component, so it can be subscribed to before Bind has
// run.
class GamePetComponent::Link final : public IPetListCardView {
public:
  Engine::Ref<GamePetComponent> Owner;
  Vessa::Event<> Clicked;

  // A handle that still resolves is not enough: the component may already be waiting for
  // destruction, so Gone is asked as well.
  GamePetComponent* Live() const {
    GamePetComponent* c = Owner.Get();
    return c && !c->Gone() ? c : nullptr;
  }
  void ShowPet() override { if (auto* c = Live()) c->ShowPet(); }
  void HidePet() override { if (auto* c = Live()) c->HidePet(); }
  void SetCardDeckProfession(Model::CardProfession p) override { if (auto* c = Live()) c->SetCardDeckProfession(p); }
  void UpdateEnergy() override { if (auto* c = Live()) c->UpdateEnergy(); }
  void UpdateCardBackMode() override { if (auto* c = Live()) c->UpdateCardBackMode(); }
  void UpdateState() override { if (auto* c = Live()) c->UpdateState(); }
  void SetColorDisabled(bool d) override { if (auto* c = Live()) c->SetColorDisabled(d); }
  void SetFingerTipsShow(bool s) override { if (auto* c = Live()) c->SetFingerTipsShow(s); }
  void StartFlashEffect() override { if (auto* c = Live()) c->StartFlashEffect(); }
  Vessa::Event<>& PetClicked() override { return Clicked; }
  bool IsPressing() const override { auto* c = Live(); return c && c->IsPressing(); }
  void SetIsPressing(bool p) override { if (auto* c = Live()) c->SetIsPressing(p); }
  void SetCardBackMode(bool b) override { if (auto* c = Live()) c->SetCardBackMode(b); }
  // With no live card `finished` is dropped, not run at once; the same holds for MoveFocus. A
  // caller must not count on it as the one way to go on.
  void MoveOut(float delay, std::function<void()> finished) override {
    if (auto* c = Live()) c->MoveOut(delay, std::move(finished));
  }
  void MoveFocus(DudodBoard& board, Vector3 at, float delay, float move, float hold,
                 std::function<void()> finished) override {
    if (auto* c = Live()) c->MoveFocus(board, at, delay, move, hold, std::move(finished));
  }
  void StopTweens() override { if (auto* c = Live()) c->StopTweens(); }
  void EnergyFillEffect() override { if (auto* c = Live()) c->EnergyFillEffect(); }
  void ScaleUpDownEffect() override { if (auto* c = Live()) c->ScaleUpDownEffect(); }
  void OverrideFoodType(Model::PetFoodType t) override { if (auto* c = Live()) c->OverrideFoodType(t); }
  void CancelOverrideFoodType() override { if (auto* c = Live()) c->CancelOverrideFoodType(); }
  void ShowUseHint(float delay) override { if (auto* c = Live()) c->ShowUseHint(delay); }
  void SetSiblingIndex(std::int32_t i) override { if (auto* c = Live()) c->SetSiblingIndex(i); }
  void Hide() override { if (auto* c = Live()) c->Hide(); }
};

namespace {
std::shared_ptr<DudodPet> MakeCardModel(const std::shared_ptr<IPetListCardView>& link) {
  // The model holds its link, so its view pointer stays valid for as long
  // as the model lives.
  return std::shared_ptr<DudodPet>(new DudodPet(link.get()), [link](DudodPet* pet) { delete pet; });
}
}  // namespace

// The model is built from the link, so link_ has to stay declared before petMain_ in the class.
// The link has no owner yet, and calls from the model do nothing until Bind sets one.
GamePetComponent::GamePetComponent() : link_(std::make_shared<Link>()), petMain_(MakeCardModel(link_)) {}

Vessa::Event<>& GamePetComponent::PetClicked() { return link_->Clicked; }

// Glow, pressing, the measured origins and the card model are not copied, so a clone starts unlit
// and unpressed and measures its own rest positions. The bars copied here still belong to the
// source card until RemapReferences replaces them.
void GamePetComponent::CopyRunState(const GamePetComponent& o) {
  HpProgress = o.HpProgress;
  EnergyProgress = o.EnergyProgress;
  Host = o.Host;
}

GamePetComponent::~GamePetComponent() = default;

// The bars are given by code, no scene key.
void GamePetComponent::RemapReferences(const Engine::CloneMap& map) {
  // Without this step a clone would write its energy on the bars of the card it was copied from.
  HpProgress = map.Remap(HpProgress);
  EnergyProgress = map.Remap(EnergyProgress);
}

bool GamePetComponent::Gone() const { return !HasOwner() || IsPendingDestroy() || IsDestroyed(); }

bool GamePetComponent::IsMine() const { return petMain_->Side == PlayerSides::MySide; }

// Looked up on each call and not cached, so it turns null by itself when the face is destroyed.
// Callers must test the result, as it is also null before ShowPet.
IPetCardFace* GamePetComponent::CardFace() const {
  Engine::SceneObject* face = _cardItemBehavior.Get();
  return face ? face->GetComponent<IPetCardFace>() : nullptr;
}

// Wraps an action for use in a tween, timer or listener. It captures a handle and not `this`, and
// checks it when the callback fires. If the card has gone, the whole action is skipped, including
// any `finished` callback stored inside it.
std::function<void()> GamePetComponent::Guard(std::function<void(GamePetComponent&)> action) {
  Engine::Ref<GamePetComponent> self = GetRefAs<GamePetComponent>();
  return [self, action = std::move(action)] {
    GamePetComponent* card = self.Get();
    if (!card || card->Gone()) return;
    action(*card);
  };
}

void GamePetComponent::OnCreate() { Bind(); }

void GamePetComponent::Bind() {
  if (!Gone()) link_->Owner = GetRefAs<GamePetComponent>();
}

void GamePetComponent::OnStart() {
  if (Engine::Button* button = PetButton.Get()) {
    // The button lives under the card, so it never outlives it; the token
    // still keeps a click after the card's end from reaching it.
    buttonListener_ = button->OnClick.Add(Guard([](GamePetComponent& card) {
      if (!card.link_->Clicked.Empty()) card.link_->Clicked.Raise();
    }));
    buttonSubscribed_ = true;
  }
  if (Engine::SceneObject* o = ObjectOf(LightImage)) o->SetActive(false);
  if (Engine::SceneObject* o = ObjectOf(LightReadyImage)) o->SetActive(false);
  // Rest positions are read before the card's own tweens move anything. A press that came before
  // the start has already marked them, and then this call changes nothing; the picture's position
  // is read again below in either case.
  MarkOrigin();
  if (Engine::Image* image = PetImage.Get()) _cardOriginPosition = image->GetTransform().LocalPosition();
  if (Engine::SceneObject* o = TipsGroupAttack.Get()) o->SetActive(false);
  if (Engine::SceneObject* o = TipsGroupDefend.Get()) o->SetActive(false);
}

// Cuts the ties in both directions: the button loses its listener, and the link loses its
// subscribers and its owner, so a model still held by a list can no longer reach this card.
void GamePetComponent::OnDestroy() {
  if (buttonSubscribed_)
    if (Engine::Button* button = PetButton.Get()) button->OnClick.Remove(buttonListener_);
  buttonSubscribed_ = false;
  link_->Clicked.Clear();
  link_->Owner = {};
  Engine::World& world = GetWorld();
  if (Engine::Image* light = LightImage.Get()) {
    // The glow's fade loops without end, so it would not stop by itself.
    KillTweensOf(world, &light->GetSceneObject());
    light->GetSceneObject().SetActive(false);
  }
  if (Engine::Image* ready = LightReadyImage.Get()) {
    KillTweensOf(world, &ready->GetSceneObject());
    ready->GetSceneObject().SetActive(false);
  }
}

// Measures the rest positions once, with _originY doubling as the "done" mark. Measuring again
// during a press would make the card creep: a group resting at 0 and raised to 10 would be taken
// to rest at 10, and the next press would lift it to 20. Without a group the origin becomes 0, so
// the mark is set all the same and SetIsPressing can read it.
void GamePetComponent::MarkOrigin() {
  if (_originY) return;
  if (Engine::SceneObject* group = Group.Get()) _originY = group->GetTransform().LocalPosition().y;
  else _originY = 0.0f;
  if (Engine::Image* image = PetImage.Get()) _cardOriginPosition = image->GetTransform().LocalPosition();
  if (Engine::Image* light = LightImage.Get()) _lightOriginPosition = light->GetTransform().LocalPosition();
}

void GamePetComponent::ShowPet() {
  GetSceneObject().SetActive(true);
  Engine::Image* image = PetImage.Get();
  // The face is made once and then reused. Later calls reset its place and scale and display the
  // model's current item again, so ShowPet also serves to refresh a card whose item has changed.
  if (!_cardItemBehavior.Get() && CardItemType.Get() && image) {
    Engine::SceneObject* face = GetWorld().Instantiate(CardItemType.Get(), &image->GetSceneObject());
    if (face) {
      face->SetActive(true);
      _cardItemBehavior = face->GetRef();
    }
  }
  if (Engine::SceneObject* face = _cardItemBehavior.Get()) {
    face->GetTransform().SetLocalPosition({0, 0, 0});
    face->GetTransform().SetLocalScale({CardScale, CardScale, 1});
  }
  if (image) image->SetColor(kPictureShown);
  if (IPetCardFace* face = CardFace()) {
    face->SetUseState(PetCardFaceUse::Game);
    face->PerformDisplay(petMain_->PetItem);
    face->SetIconScale(EnergyIconScale);
  }
}

void GamePetComponent::HidePet() { GetSceneObject().SetActive(false); }

void GamePetComponent::Hide() { HidePet(); }

// The calls below reach the face only once ShowPet made it; before that
// they do nothing rather than reach a face that is not there.
void GamePetComponent::SetCardDeckProfession(Model::CardProfession profession) {
  if (IPetCardFace* face = CardFace()) face->SetCardDeckProfession(profession, false);
}

void GamePetComponent::UpdateCardBackMode() { SetCardBackMode(petMain_->CardBackMode); }

// Turns the face alone and leaves the model's CardBackMode as it is. MoveFocus relies on this to
// show a hidden card while it is cast, and UpdateCardBackMode later restores what the model says.
void GamePetComponent::SetCardBackMode(bool showCardBack) {
  if (IPetCardFace* face = CardFace()) face->SetCardBackMode(showCardBack);
}

void GamePetComponent::OverrideFoodType(Model::PetFoodType type) {
  if (IPetCardFace* face = CardFace()) face->OverrideFoodType(type);
}

void GamePetComponent::CancelOverrideFoodType() {
  if (IPetCardFace* face = CardFace()) face->CancelOverrideFoodType();
}

void GamePetComponent::SetColorDisabled(bool disabled) {
  if (Engine::Image* image = PetImage.Get()) image->SetColor(disabled ? kPictureDisabled : kPictureShown);
}

void GamePetComponent::UpdateEnergy() {
  DudodPet& pet = *petMain_;
  // A card without a skill has no energy to show, and it returns before UpdateState, so the look
  // and the glow are not redrawn by this call.
  if (!pet.Skill) {
    if (IPetCardFace* face = CardFace()) face->DisableSkillEnergy();
    return;
  }
  // EnergyRest is the amount still missing. With EnergyMax 5 and EnergyRest 2, filled is 3, the
  // bar stands at 0.6 and its text reads "3/5". A maximum of 0 gives an empty bar and avoids a
  // division by zero. The face is handed the missing 2 and not the filled 3.
  const std::int32_t filled = pet.EnergyMax - pet.EnergyRest;
  if (auto* bar = EnergyProgress.Get()) {
    const float rate = pet.EnergyMax != 0 ? static_cast<float>(filled) / static_cast<float>(pet.EnergyMax) : 0.0f;
    bar->UpdateProgress(rate, false);
    bar->SetText(Vessa::NullableString(std::to_string(filled) + "/" + std::to_string(pet.EnergyMax)));
  }
  if (IPetCardFace* face = CardFace()) face->UpdateSkillEnergy(pet.EnergyRest);
  UpdateState();
}

// Maps the model's state to one Look and applies it, so it can be called at any time and as often
// as needed. States that do not call SetLightAniEffect, such as Preview, leave the glow as it was.
void GamePetComponent::UpdateState() {
  DudodPet& pet = *petMain_;
  DebugState = pet.State;
  IPetCardFace* face = CardFace();
  Engine::SceneObject& obj = GetSceneObject();
  struct Look {
    bool shown;
    PetCardFaceUse use;
    bool gray;
    bool energy;
    bool level;
  };
  // The card is shown or hidden even when it has no face yet; the other four settings need the
  // face.
  auto apply = [&](const Look& look) {
    obj.SetActive(look.shown);
    if (!face) return;
    face->SetUseState(look.use);
    face->SetGray(look.gray);
    face->SetEnergyGroupVisible(look.energy);
    face->SetLevelVisible(look.level);
  };
  switch (pet.State) {
    case GamePetState::None:
      apply({false, PetCardFaceUse::GamePreview, false, false, false});
      SetLightAniEffect(false);
      break;
    case GamePetState::Preview:
      apply({true, PetCardFaceUse::GamePreview, false, false, true});
      break;
    case GamePetState::PreviewWithEnergy:
      apply({true, PetCardFaceUse::Game, false, true, true});
      break;
    // A full card is drawn in colour, with its energy group visible just when it is full by means
    // of an energy ball. A card that is not full is gray and shows its energy unless the skill is
    // disabled. The glow and the caption colour follow CanSkillCast instead, so a full card that
    // cannot be cast stays unlit.
    case GamePetState::InBoard: {
      if (pet.IsEnergyMax()) apply({true, PetCardFaceUse::Game, false, pet.IsEnergyMaxUsingEnergyBall(), false});
      else apply({true, PetCardFaceUse::Game, true, !pet.SkillDisabled, false});
      const bool castable = pet.CanSkillCast();
      if (auto* bar = EnergyProgress.Get()) bar->SetTextColor(castable ? kYellow : Color::White());
      SetLightAniEffect(castable);
      break;
    }
    case GamePetState::InLib:
      // Of the cards in the library, the one at index 3 is shown, gray and with its energy; the
      // others are hidden.
      if (pet.Index == 3) apply({true, PetCardFaceUse::Game, true, true, false});
      else apply({false, PetCardFaceUse::Game, false, false, false});
      SetLightAniEffect(false);
      break;
    case GamePetState::SkillCasting:
      apply({true, PetCardFaceUse::Game, false, false, true});
      SetLightAniEffect(false);
      break;
    case GamePetState::SkillCasted:
    case GamePetState::Defeated:
      // Shown as it was: a spent card stands where it was cast until it has
      // moved out of the hand, and a redraw after that (another card's cast
      // redraws them all) must not bring it back below the row.
      apply({obj.ActiveSelf(), PetCardFaceUse::Game, true, false, false});
      SetLightAniEffect(false);
      break;
    // The card keeps the look it had before the question or the cancel.
    case GamePetState::SkillAsk:
    case GamePetState::SkillCancelled:
      break;
  }
  // Comes after the switch because it overrides the energy setting chosen there: a card with no
  // bonus times left hides its energy group in every state.
  if (pet.BonusTimes <= 0 && face) face->SetEnergyGroupVisible(false);
}

// UpdateState calls this on each redraw, so an unchanged value must return early, or the fade
// would restart and the ready sound would play again. A face-down card is recorded as unlit even
// when `light` is true; once it is turned up, the next call with true still differs from _lighting
// and lights it.
void GamePetComponent::SetLightAniEffect(bool light) {
  if (light == _lighting) return;
  _lighting = petMain_->CardBackMode ? false : light;
  Engine::World& world = GetWorld();
  Engine::Image* glow = LightImage.Get();
  Engine::Image* ready = LightReadyImage.Get();
  if (glow) KillTweensOf(world, &glow->GetSceneObject());
  if (ready) KillTweensOf(world, &ready->GetSceneObject());
  if (!_lighting) {
    if (glow) glow->GetSceneObject().SetActive(false);
    if (ready) ready->GetSceneObject().SetActive(false);
    return;
  }
  if (glow) {
    glow->SetColor({1, 1, 1, 0.5f});
    glow->GetTransform().SetLocalScale({1, 1, 1});
    glow->GetSceneObject().SetActive(true);
    Engine::Tweens::Fade(*glow, 1.0f, 0.3f)->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  }
  // An opponent's card gets the glow and its own sound, but neither the ready picture nor the
  // flash.
  if (!IsMine()) {
    PetSound("Game_SkillReady_Oppo");
    return;
  }
  // The ready picture fades in over 0.3 s, stays for 0.5 s and fades out over 1 s, so it is
  // switched off after about 1.8 s. The callbacks hold a handle because the image may be gone by
  // then.
  if (ready) {
    ready->SetColor({1, 1, 1, 0});
    ready->GetSceneObject().SetActive(true);
    Engine::Ref<Engine::Image> readyRef = LightReadyImage;
    Engine::Tweens::Fade(*ready, 1.0f, 0.3f)->SetEase(Ease::OutQuad).OnComplete([readyRef] {
      Engine::Image* image = readyRef.Get();
      if (!image) return;
      Engine::Tweens::Fade(*image, 0.0f, 1.0f)->SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([readyRef] {
        if (Engine::Image* gone = readyRef.Get()) gone->GetSceneObject().SetActive(false);
      });
    });
  }
  StartFlashEffect();
  PetSound("Game_SkillReady_Me");
}

// Leaves _lighting and the glow alone, so the ready picture does not come back until the light has
// gone off and on again.
void GamePetComponent::StopLightReadyEffect() {
  if (Engine::Image* ready = LightReadyImage.Get()) {
    KillTweensOf(GetWorld(), &ready->GetSceneObject());
    ready->GetSceneObject().SetActive(false);
  }
}

void GamePetComponent::ShowTips(const std::string& message, float duration) {
  const bool mine = IsMine();
  Engine::SceneObject* group = mine ? TipsGroupAttack.Get() : TipsGroupDefend.Get();
  Engine::Ref<Engine::Text> text = mine ? TipsTextAttack : TipsTextDefend;
  if (!group) return;
  group->SetActive(true);
  if (Engine::Text* t = text.Get()) t->SetText(message);
  // The old clock must be killed before the new one starts. If a 2 s tip is replaced after 1.5 s
  // by another 2 s tip, the first clock would otherwise close the new tip after half a second.
  KillTweensOf(GetWorld(), group);
  Engine::Ref<Engine::SceneObject> groupRef = group->GetRef();
  // A relative move by zero, used purely as a clock. It runs on the tip group, so HideTips can
  // stop it by killing that group's tweens.
  auto timer = Engine::Tweens::MoveLocal(group->GetTransform(), {0, 0, 0}, duration);
  timer->SetRelative().SetEase(Ease::Linear).OnComplete([groupRef, text] {
    if (Engine::Text* t = text.Get()) t->SetText("");
    if (Engine::SceneObject* g = groupRef.Get()) g->SetActive(false);
  });
}

// Clears both sides' tips without asking whose card it is, so it can be called when no tip is
// open.
void GamePetComponent::HideTips() {
  Engine::World& world = GetWorld();
  for (Engine::SceneObject* group : {TipsGroupAttack.Get(), TipsGroupDefend.Get()}) {
    if (!group) continue;
    KillTweensOf(world, group);
    group->SetActive(false);
  }
  if (Engine::Text* t = TipsTextAttack.Get()) t->SetText("");
  if (Engine::Text* t = TipsTextDefend.Get()) t->SetText("");
}

void GamePetComponent::SetIsPressing(bool pressing) {
  // Must come before the tween below, which works from the stored rest height.
  MarkOrigin();
  if (pressing == _pressing) return;
  _pressing = pressing;
  Engine::SceneObject* group = Group.Get();
  if (group) {
    KillTweensOf(GetWorld(), group);
    const float origin = *_originY;
    // The player's own card rises by 10 and an opponent's sinks by 10. Both targets and the way
    // back are counted from the stored origin, so a press cut short halfway still ends exactly at
    // rest.
    if (pressing)
      Engine::Tweens::MoveLocalY(group->GetTransform(), IsMine() ? origin + 10 : origin - 10, 0.1f)
          ->SetEase(Ease::OutBack);
    else
      Engine::Tweens::MoveLocalY(group->GetTransform(), origin, 0.1f)->SetEase(Ease::OutQuad);
  }
  HideTips();
}

// All cards write to the same path, so there is one finger tip at a time: showing it here replaces
// another card's, and hiding it here removes whichever is shown.
void GamePetComponent::SetFingerTipsShow(bool show) {
  const auto tree = Vessa::Rez::RezTree::Global();
  const Vessa::Rez::RezPath path("Gui.FingerTips");
  tree->SetData<std::shared_ptr<ClientModel::FingerTipsVo>>(path, nullptr);
  if (!show) return;
  auto tips = std::make_shared<ClientModel::FingerTipsVo>();
  tips->Direction = Functions::FingerDir::Down;
  tips->Obj = GetSceneObject().GetRef();
  tips->OffsetX = 1;
  tips->OffsetY = -1;
  tree->SetData<std::shared_ptr<ClientModel::FingerTipsVo>>(path, tips);
}

void GamePetComponent::ScaleUpDownEffect() {
  Engine::Image* image = PetImage.Get();
  if (!image) return;
  KillTweensOf(GetWorld(), &image->GetSceneObject());
  // The killed tween may have left the picture enlarged or in mid-hop, so scale and place are
  // reset before the new one starts. Two yoyo loops of 0.15 s take it up to 1.2 and back to 1.
  image->GetTransform().SetLocalScale({1, 1, 1});
  image->GetTransform().SetLocalPosition(_cardOriginPosition);
  Engine::Tweens::Scale(image->GetTransform(), 1.2f, 0.15f)->SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
}

void GamePetComponent::EnergyFillEffect() {
  if (IPetCardFace* face = CardFace()) face->EnergyFillEffect(EnergyIconScale, EnergyIconScaleUp, 0.15f);
  PetSound("Game_SkillEnergy");
}

// Picks the flash by the card's rarity, 0 to 3. Any other value, or a model without Info, plays
// nothing.
void GamePetComponent::StartFlashEffect() {
  const auto& info = petMain_->Info;
  if (!info) return;
  switch (static_cast<std::int32_t>(info->Rare)) {
    case 0: StartEffectActor("EffectActor.CardReadyGreen"); break;
    case 1: StartEffectActor("EffectActor.CardReadyBlue"); break;
    case 2: StartEffectActor("EffectActor.CardReadyPink"); break;
    case 3: StartEffectActor("EffectActor.CardReadyYellow"); break;
    default: break;
  }
}

void GamePetComponent::StartEffectActor(std::string_view key) {
  // The board view's effect actors (the client's service unless the board
  // view has its own), else the service itself.
  const auto host = Host.lock();
  IEffectBoardView* view = host ? host->EffectView() : nullptr;
  auto actors = view ? view->EffectActors() : PieceEffectActors();
  if (actors) actors->StartBatch(&GetSceneObject(), key, {0, 0, -280}, 1.0f, false);
}

void GamePetComponent::ShowUseHint(float delay) {
  Engine::World& world = GetWorld();
  auto hop = [&](Engine::SceneObject* obj, Vector3 origin) {
    if (!obj) return;
    KillTweensOf(world, obj);
    obj->GetTransform().SetLocalScale({1, 1, 1});
    obj->GetTransform().SetLocalPosition(origin);
    // Four yoyo loops make two hops of 15 up and down, 0.72 s in all once the delay is over.
    Engine::Tweens::MoveLocalY(obj->GetTransform(), origin.y + 15, 0.18f)
        ->SetEase(Ease::OutQuad)
        .SetLoops(4, LoopType::Yoyo)
        .SetDelay(delay);
  };
  hop(ObjectOf(PetImage), _cardOriginPosition);
  hop(ObjectOf(LightImage), _lightOriginPosition);
}

void GamePetComponent::MoveFocus(DudodBoard& board, Vector3 castPosition, float delay, float move, float hold,
                                 std::function<void()> finished) {
  MoveFocus(board, castPosition, delay, move, hold, nullptr, std::move(finished));
}

// Runs as a chain in which each step starts the next: delay, move and growth to 1.5, arrival,
// hold, end. With delay 0.5, moveDuration 0.3 and wait 1, `started` runs at about 0.8 s and
// `finished` at about 1.8 s. Each link is guarded, so if the card goes on the way, the callbacks
// still to come are not run.
void GamePetComponent::MoveFocus(DudodBoard& board, Vector3 target, float delay, float moveDuration, float wait,
                                 std::function<void()> started, std::function<void()> finished) {
  HideTips();
  KillTweensOf(GetWorld(), &GetSceneObject());
  GetSceneObject().SetAsLastSibling();
  GetTransform().SetLocalScale({1, 1, 1});
  StopLightReadyEffect();
  auto arrived = Guard([wait, started = std::move(started), finished](GamePetComponent& card) mutable {
    auto host = card.Host.lock();
    // Without a host or an item the skill's name is left out, but the cast goes on, so `finished`
    // is still reached.
    if (host && card.petMain_->PetItem) {
      auto item = std::const_pointer_cast<Model::PlayerPetItem>(card.petMain_->PetItem);
      host->ShowSkillText(card.petMain_->Side, Client::CardHelper::GetSkillName(card.petMain_->Side, item));
    }
    card.StartFlashEffect();
    PetSound("Game_SkillCast_Me");
    if (started) started();
    // `started` is the caller's code and may have destroyed the card, so this is checked again
    // before its transform is used.
    if (card.Gone()) return;
    auto holdEnd = card.Guard([finished](GamePetComponent& self) {
      if (IPetCardFace* face = self.CardFace()) face->SetLevelVisible(false);
      if (finished) finished();
    });
    // A move to the place where the card already stands, serving as the clock for the hold. As a
    // tween on the card itself it is also ended by StopTweens.
    Engine::Tweens::MoveLocal(card.GetTransform(), card.GetTransform().LocalPosition(), wait)
        ->SetEase(Ease::Linear)
        .OnComplete(std::move(holdEnd));
  });
  auto fire = Guard([target, moveDuration, arrived = std::move(arrived)](GamePetComponent& card) {
    // A card held face down must show its front while it is cast. The model's flag stays
    // unchanged, and MoveOut turns the card back.
    if (IPetCardFace* face = card.CardFace()) {
      face->SetLevelVisible(true);
      face->SetCardBackMode(false);
    }
    Engine::Tweens::Scale(card.GetTransform(), 1.5f, moveDuration)->SetEase(Ease::OutQuad);
    Engine::Tweens::MoveLocal(card.GetTransform(), target, moveDuration)->SetEase(Ease::OutQuad).OnComplete(arrived);
  });
  PopperExtension::CreatePopperTimer(board, OriginPositionTypes::None, PlayerSides::MySide, delay, std::move(fire));
}

// Sends the card 300 down for the player's side or 300 up for the opponent's, relative to where it
// stands, while the scale returns to 1 from the 1.5 of the cast. Shrinking takes 0.3 s and the
// move 0.5 s, so the card has its normal size before it leaves.
void GamePetComponent::MoveOut(float delay, std::function<void()> finished) {
  HideTips();
  KillTweensOf(GetWorld(), &GetSceneObject());
  GetSceneObject().SetAsFirstSibling();
  Engine::Tweens::Scale(GetTransform(), 1.0f, 0.3f)->SetEase(Ease::OutQuad).SetDelay(delay);
  const float dy = IsMine() ? -300.0f : 300.0f;
  Engine::Tweens::MoveLocal(GetTransform(), {0, dy, 0}, 0.5f)
      ->SetRelative()
      .SetEase(Ease::InQuad)
      .SetDelay(delay)
      .OnComplete(Guard([finished = std::move(finished)](GamePetComponent& card) {
        // The card is hidden and its back restored before `finished` runs, so the caller finds it
        // ready for use again. UpdateState depends on the hiding too: for a spent card it keeps
        // whatever active state it finds.
        card.GetSceneObject().SetActive(false);
        card.UpdateCardBackMode();
        if (finished) finished();
      }));
}

// Covers the card's own object, meaning the cast, leaving and shake moves. Tweens on the group,
// the picture, the lights and the tips are killed by the methods that use them.
void GamePetComponent::StopTweens() { KillTweensOf(GetWorld(), &GetSceneObject()); }

void GamePetComponent::TouchShakeEffect() {
  // Completes the old tween, unlike the other kills here, because the position is read next: one
  // caught in mid-shake would become the place the card returns to after quick repeated touches.
  KillTweensOf(GetWorld(), &GetSceneObject(), true);
  const Vector3 rest = GetTransform().LocalPosition();
  Engine::Tweens::ShakePosition(GetTransform(), 1.0f, 10.0f, 10, 90, true)
      ->OnComplete(Guard([rest](GamePetComponent& card) { card.GetTransform().SetLocalPosition(rest); }));
  PetSound("Game_GarbageTouch");
}

void GamePetComponent::SetSiblingIndex(std::int32_t index) { GetSceneObject().SetSiblingIndex(index); }

void GamePetComponent::SetPosition(Vector3 position, bool global) {
  if (global) GetTransform().SetPosition(position);
  else GetTransform().SetLocalPosition(position);
}

Vector3 GamePetComponent::GetPosition(bool global) const {
  return global ? GetTransform().Position() : GetTransform().LocalPosition();
}

// The key strings are the names used in scene descriptions, so renaming one breaks the scenes that
// set it. The bars and Host are not listed and reach a clone through CopyRunState.
const Engine::FieldTable& GamePetComponent::Fields() {
  using C = GamePetComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Group", &C::Group),
      Field("TipsGroupAttack", &C::TipsGroupAttack),
      Field("TipsTextAttack", &C::TipsTextAttack),
      Field("TipsGroupDefend", &C::TipsGroupDefend),
      Field("TipsTextDefend", &C::TipsTextDefend),
      Field("PetButton", &C::PetButton),
      Field("PetImage", &C::PetImage),
      Field("LightImage", &C::LightImage),
      Field("LightReadyImage", &C::LightReadyImage),
      Engine::Template("CardItemType", &C::CardItemType),
      Field("CardScale", &C::CardScale),
  });
  return table;
}

}  // namespace Vavovi::Game
