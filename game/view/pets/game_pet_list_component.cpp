/*
 * Ties the model of one side's hand, a DudodPetList, to the cards on screen. The list talks to a
 * Link, which forwards to the component while it lives and gives neutral answers afterwards, so
 * the list can outlive the hand. CreatePet copies a card from a template and records it in cards_,
 * where CardOf later finds it by its pet; a pet never recorded there is skipped by the layout
 * methods. Layout kills a card's running tweens before it starts new ones. Energy travels as
 * sprites and is added to the model when they land.
 */
#include "game/view/pets/game_pet_list_component.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "client/viewobjects/card_vos.h"
#include "framework/foundation/function_context.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/zozad_entries.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/pets/energy_ball_component.h"
#include "game/view/pets/game_pet_component.h"
#include "platform/engine/canvas.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

using Engine::Ease;
using Engine::Vector3;
using Model::PlayerSides;

namespace {

// The view of a card made after the hand has gone: it draws nothing.
class AbsentCardView final : public IPetListCardView {
public:
  void ShowPet() override {}
  void HidePet() override {}
  void SetCardDeckProfession(Model::CardProfession) override {}
  void UpdateEnergy() override {}
  void UpdateCardBackMode() override {}
  void UpdateState() override {}
  void SetColorDisabled(bool) override {}
  void SetFingerTipsShow(bool) override {}
  void StartFlashEffect() override {}
  // Callers get a real event to subscribe to, but nothing in this class raises it.
  Vessa::Event<>& PetClicked() override { return clicked_; }
  bool IsPressing() const override { return false; }
  void SetIsPressing(bool) override {}
  void SetCardBackMode(bool) override {}
  // The callback is dropped, here and in MoveFocus, so whoever waits for the end of a move on this
  // view is never told of it.
  void MoveOut(float, std::function<void()>) override {}
  void MoveFocus(DudodBoard&, Vector3, float, float, float, std::function<void()>) override {}
  void StopTweens() override {}
  void EnergyFillEffect() override {}
  void ScaleUpDownEffect() override {}
  void OverrideFoodType(Model::PetFoodType) override {}
  void CancelOverrideFoodType() override {}
  void ShowUseHint(float) override {}
  void SetSiblingIndex(std::int32_t) override {}
  void Hide() override {}

private:
  // PetClicked returns a reference, so the event has to be stored somewhere that lives as long as
  // the view.
  Vessa::Event<> clicked_;
};

void Sound(std::string_view key) { BoardZozad::PlaySound(Vessa::NullableString(std::string(key))); }
// A game event of the hand: the key is the client event's own name.
void Action(std::string_view key, Vessa::Boxed value) {
  // A key X goes out as "Vavovi.Functions.X". Link::DoControllerEvent takes another route and
  // sends its key without the prefix.
  BoardZozad::DoControllerAction(
      std::make_shared<Vessa::FunctionContext>(Vessa::NullableString("Vavovi.Functions." + std::string(key)), std::move(value)));
}

}  // namespace

// The view that the list holds. It is an object apart from the component because the list may
// still be called after the hand has been destroyed; each method then does nothing or returns
// zero, null or idle.
class GamePetListComponent::Link final : public IPetListView {
public:
  // A reference that does not own the component. OnCreate, OnStart and View set it, and OnDestroy
  // empties it.
  Engine::Ref<GamePetListComponent> Owner;

  // The reference may still resolve while the component is waiting to be destroyed, so Gone is
  // asked as well. Every forwarding method goes through here, directly or through Host.
  GamePetListComponent* Live() const {
    GamePetListComponent* c = Owner.Get();
    return c && !c->Gone() ? c : nullptr;
  }
  // The shared pointer returned keeps the board alive for the length of the caller's call,
  // although the hand holds it only weakly.
  std::shared_ptr<IPetViewBoard> Host() const {
    GamePetListComponent* c = Live();
    return c ? c->Board.lock() : nullptr;
  }

  DudodBoard* BoardMain() override {
    auto* c = Live();
    return c ? c->BoardMain() : nullptr;
  }
  // Never returns null: when the hand has gone, or has no usable card template, the caller gets a
  // pet whose view draws nothing.
  std::shared_ptr<DudodPet> CreatePet(bool fillIn) override {
    if (auto* c = Live())
      if (auto pet = c->CreatePet(fillIn)) return pet;
    // One static view serves all such pets, so the raw pointer each of them keeps stays valid
    // however long the pet lives.
    static AbsentCardView absent;
    return std::make_shared<DudodPet>(&absent);
  }
  void DestroyPet(DudodPet& pet, bool moveOut) override {
    if (auto* c = Live()) c->DestroyPet(pet, moveOut);
  }
  void UpdatePetsPosition(bool tween, bool ignoreCasted) override {
    if (auto* c = Live()) c->UpdatePetsPosition(tween, ignoreCasted);
  }
  void UpdatePreviewPosition_InLibPets(bool tween) override {
    if (auto* c = Live()) c->UpdatePreviewPosition_InLibPets(tween);
  }
  void UpdatePreviewPosition(bool tween, float duration, float delay) override {
    if (auto* c = Live()) c->UpdatePreviewPosition(tween, duration, delay);
  }
  void SetPetPosition(DudodPet& pet, std::int32_t index) override {
    if (auto* c = Live()) c->SetPetPosition(pet, index);
  }
  void MovePetToFillInPosition(DudodPet& pet) override {
    if (auto* c = Live()) c->MovePetToFillInPosition(pet);
  }
  // Returns 0 without a live hand, so the caller does not count energy as sent when no flight was
  // started.
  std::int32_t AniFillEnergy(Vector3 position, std::int32_t count, std::int32_t foodIndex, DudodPet& pet,
                             float duration) override {
    auto* c = Live();
    return c ? c->AniFillEnergy(position, count, foodIndex, pet, duration) : 0;
  }
  void AniFillEnergyBall(Vector3 position, std::int32_t count, float duration) override {
    if (auto* c = Live()) c->AniFillEnergyBall(position, count, duration);
  }
  void AniFillEnergyBallToPet(DudodPet& pet, std::int32_t count, bool toFocus, bool giveEnergy,
                              float duration) override {
    if (auto* c = Live()) c->AniFillEnergyBallToPet(pet, count, toFocus, giveEnergy, duration);
  }
  void UpdateEnergyBall() override {
    if (auto* c = Live()) c->UpdateEnergyBall();
  }
  void SetEnergyBallUsePreview(DudodPet& pet) override {
    if (auto* c = Live()) c->SetEnergyBallUsePreview(pet);
  }
  void CancelEnergyBallUsePreview() override {
    if (auto* c = Live()) c->CancelEnergyBallUsePreview();
  }
  void ShowCardInfo(DudodPet& pet) override {
    if (Live()) GamePetListComponent::ShowCardInfo(pet);
  }
  // A hand that has gone counts as idle, otherwise anything waiting for the hand to settle would
  // wait for good.
  bool IsUpdaterIdle() override {
    auto* c = Live();
    return !c || c->IsUpdaterIdle();
  }
  Vector3 GetCastPositon() override {
    auto* c = Live();
    return c ? c->GetCastPositon() : Vector3{};
  }
  // This and the skill, text and notice calls below go straight to the board and need the hand
  // only to reach it.
  Vector3 PiecePosition(const DudodPiece& piece) override {
    auto host = Host();
    return host ? host->PiecePosition(piece) : Vector3{};
  }
  Vector3 GetOriginPosition(OriginPositionTypes type, PlayerSides side) override {
    auto* c = Live();
    IEffectBoardView* view = c ? c->EffectView() : nullptr;
    return view ? view->GetOriginPosition(type, side, true) : Vector3{};
  }
  std::shared_ptr<ISkillBoardView> SkillBoardView() override {
    auto host = Host();
    return host ? host->SkillBoardView() : nullptr;
  }
  void ClearSkillAiming() override {
    if (auto host = Host()) host->ClearSkillAiming();
  }
  void HideSkillText() override {
    if (auto host = Host()) host->HideSkillText();
  }
  void ShowNotice(std::string_view textKey) override {
    if (auto host = Host()) host->ShowNotice(textKey);
  }
  void PlaySound(std::string_view key) override {
    if (Live()) Sound(key);
  }
  // The hand's game events go out under their client event names, for the
  // level scripts and the quest listeners: the count or the pet key as the
  // context's value.
  void DoControllerAction(std::string_view key, std::int32_t value) override {
    if (Live()) Action(key, Vessa::Boxed(value));
  }
  void DoControllerActionText(std::string_view key, std::string_view value) override {
    // The view is copied into a string before boxing, because the boxed value may be kept longer
    // than the caller's text.
    if (Live()) Action(key, Vessa::Boxed(std::string(value)));
  }
  void DoControllerEvent(std::string_view key) override {
    if (Live()) BoardZozad::DoControllerEvent(Vessa::NullableString(std::string(key)));
  }
};

namespace {
// The deleter owns a copy of the link and deletes the list before that copy is released, so even
// the list's destructor can still use its view.
std::shared_ptr<DudodPetList> MakeList(const std::shared_ptr<IPetListView>& link) {
  // The list holds its link: its view pointer stays valid while it lives.
  return std::shared_ptr<DudodPetList>(new DudodPetList(link.get()), [link](DudodPetList* list) { delete list; });
}
}  // namespace

// The list is built from link_, so link_ must stay declared before petListMain_ in the class:
// members are initialised in the order of their declaration.
GamePetListComponent::GamePetListComponent() : link_(std::make_shared<Link>()), petListMain_(MakeList(link_)) {}

// Carries over the board and the two preview offsets. The list, the link and the card records are
// left out, since they belong to one component and its own cards.
void GamePetListComponent::CopyRunState(const GamePetListComponent& o) {
  Board = o.Board;
  InBoardPreviewOffset = o.InBoardPreviewOffset;
  InLibPreviewOffset = o.InLibPreviewOffset;
}

GamePetListComponent::~GamePetListComponent() = default;

// Sets the owner on first use if it is not set yet, so the view also works when asked for before
// OnCreate. A component on its way out is not linked again.
IPetListView& GamePetListComponent::View() {
  if (!link_->Owner.Get() && !Gone()) link_->Owner = GetRefAs<GamePetListComponent>();
  return *link_;
}

// HasOwner is tested first, so the two questions about destruction are not asked of a component
// without an owner.
bool GamePetListComponent::Gone() const { return !HasOwner() || IsPendingDestroy() || IsDestroyed(); }

// The side is stored twice, here and in the list, and both must change together. OnStart copies it
// once more because loading a scene writes only the component's field.
void GamePetListComponent::SetSide(PlayerSides side) {
  Side = side;
  petListMain_->Side = side;
}

void GamePetListComponent::OnCreate() { link_->Owner = GetRefAs<GamePetListComponent>(); }

void GamePetListComponent::OnStart() {
  link_->Owner = GetRefAs<GamePetListComponent>();
  petListMain_->Side = Side;
  if (EnergyBallComponent* ball = EnergyBall.Get()) {
    ball->Board = Board;
    // The ball counter starts out hidden, and it gets the board here, before the hand sends it any
    // flight.
    ball->GetSceneObject().SetActive(false);
  }
}

// Once the owner is cleared every later call through the link takes its neutral path, even if the
// list is still held elsewhere.
void GamePetListComponent::OnDestroy() { link_->Owner = {}; }

DudodBoard* GamePetListComponent::BoardMain() const {
  auto host = Board.lock();
  return host ? host->BoardMain() : nullptr;
}

IEffectBoardView* GamePetListComponent::EffectView() const {
  auto host = Board.lock();
  return host ? host->EffectView() : nullptr;
}

// Compares addresses. An expired record locks to null and so cannot match, and a record whose view
// has gone gives null, so every caller has to test the result.
GamePetComponent* GamePetListComponent::CardOf(const DudodPet& pet) const {
  for (const Card& card : cards_)
    if (card.Pet.lock().get() == &pet) return card.View.Get();
  return nullptr;
}

Vector3 GamePetListComponent::SlotLocal(std::int32_t index) const { return GetPetPosition(index, false); }

// Valid indexes are 0 to 3, for Position1 to Position4. Any other index, or a slot that is not
// set, gives the zero vector and not an error. The local form suits cards placed under the hand;
// the global one is for moves between two hands.
Vector3 GamePetListComponent::GetPetPosition(std::int32_t index, bool global) const {
  const Obj* slots[] = {&Position1, &Position2, &Position3, &Position4};
  if (index < 0 || index > 3) return {};
  Engine::SceneObject* slot = slots[index]->Get();
  if (!slot) return {};
  return global ? slot->GetTransform().Position() : slot->GetTransform().LocalPosition();
}

Vector3 GamePetListComponent::GetCastPositon() const {
  Engine::SceneObject* cast = PositionCast.Get();
  return cast ? cast->GetTransform().LocalPosition() : Vector3{};
}

// Returns null when there is no template or the copy has no card component; the link turns that
// into a pet with an absent view.
std::shared_ptr<DudodPet> GamePetListComponent::CreatePet(bool fillIn) {
  GamePetComponent* type = GamePetType.Get();
  if (!type) return nullptr;
  Engine::SceneObject* copy = GetWorld().Instantiate(&type->GetSceneObject(), &GetSceneObject(), false);
  GamePetComponent* card = copy ? copy->GetComponent<GamePetComponent>() : nullptr;
  if (!card) return nullptr;
  // Bind must come before PetMain is used below to record the card and to read the pet's index.
  card->Bind();
  card->Host = Board;
  // Records whose pet or view has gone are dropped on each creation, which keeps cards_ from
  // growing as cards come and go. A record itself keeps neither of the two alive.
  std::erase_if(cards_, [](const Card& c) { return c.Pet.expired() || !c.View.Get(); });
  cards_.push_back({card->PetMain(), card->GetRefAs<GamePetComponent>()});
  Vector3 at = SlotLocal(0);
  // A card that is to fill in starts beside the first slot, shifted by FillInPosition, so that a
  // later layout can slide it into place. Index 3, the next library card, gets no shift.
  if (fillIn && card->PetMain()->Index != 3) at.x += FillInPosition;
  copy->GetTransform().SetLocalPosition(at);
  return card->PetMain();
}

void GamePetListComponent::DestroyPet(DudodPet& pet, bool moveOut) {
  GamePetComponent* card = CardOf(pet);
  // The record goes first, so that layout and effects no longer find a card that is leaving. The
  // card pointer was fetched before, because CardOf would now return null.
  std::erase_if(cards_, [&](const Card& c) { return c.Pet.lock().get() == &pet; });
  if (!card) return;
  Engine::Ref<Engine::SceneObject> obj = card->GetSceneObject().GetRef();
  if (!moveOut) {
    GetWorld().Destroy(&card->GetSceneObject());
    return;
  }
  // The callback holds a reference to the object and takes the world from it, not from this
  // component, so it still works if the hand goes during the move and does nothing if the card
  // went first.
  card->MoveOut(0.0f, [obj] {
    if (Engine::SceneObject* o = obj.Get()) o->GetWorld().Destroy(o);
  });
}

void GamePetListComponent::MovePetToFillInPosition(DudodPet& pet) {
  if (GamePetComponent* card = CardOf(pet)) {
    Vector3 at = card->GetTransform().LocalPosition();
    // The shift is added to where the card is now, so two calls move it twice as far.
    at.x += FillInPosition;
    card->GetTransform().SetLocalPosition(at);
  }
}

void GamePetListComponent::SetPetPosition(DudodPet& pet, std::int32_t index) {
  if (GamePetComponent* card = CardOf(pet)) card->GetTransform().SetLocalPosition(SlotLocal(index));
}

void GamePetListComponent::MoveCard(GamePetComponent& card, Vector3 target, float scale, bool tween, float duration,
                                    float delay) {
  Engine::Transform& t = card.GetTransform();
  // Old tweens are dropped where they stand, without being completed; left running, they would
  // write to the same position and scale as the new ones.
  GetWorld().Tweens().Kill(&card.GetSceneObject());
  if (!tween) {
    t.SetLocalScale({scale, scale, scale});
    t.SetLocalPosition(target);
    return;
  }
  // The delay applies to the move alone. The scale starts at once, so a card waiting for its turn
  // may already be changing size.
  Engine::Tweens::Scale(t, scale, duration);
  Engine::Tweens::MoveLocal(t, target, duration)->SetDelay(delay).SetEase(Ease::OutQuad);
}

void GamePetListComponent::UpdatePetsPosition(bool tween, bool ignoreCasted) {
  const auto hand = petListMain_->InBoardPets();
  for (std::size_t i = 0; i < hand.size(); ++i) {
    const auto& pet = hand[i];
    // An empty place is passed over but keeps its number, so the cards after it stay in their own
    // slots.
    if (!pet) continue;
    // The index is updated before the casted card is skipped: such a card keeps its place on
    // screen, but its model still learns its slot.
    pet->UpdateIndex(static_cast<std::int32_t>(i));
    if (ignoreCasted && pet->State == GamePetState::SkillCasted) continue;
    // Cards start 0.2 s apart and move for 0.5 s, so the card at index 2 leaves after 0.4 s and
    // arrives after 0.9 s.
    if (GamePetComponent* card = CardOf(*pet))
      MoveCard(*card, SlotLocal(static_cast<std::int32_t>(i)), 1.0f, tween, 0.5f, static_cast<float>(i) * 0.2f);
  }
  const auto next = petListMain_->GetFirstInLibPet();
  if (!next) return;
  // The first library card takes the fourth slot as the preview of what comes next, smaller than
  // the hand at scale 0.6.
  next->UpdateIndex(3);
  GamePetComponent* card = CardOf(*next);
  if (!card) return;
  Engine::SceneObject& obj = card->GetSceneObject();
  // A card the refill has just sent back is still on its way out of the
  // hand; its move's end is what makes it a library card, so it ends now
  // rather than being cut off by the slide below.
  if (next->State != GamePetState::InLib) GetWorld().Tweens().Kill(&obj, true);
  obj.SetAsFirstSibling();
  // A card that was hidden is first put beside the fourth slot and given the look of its state, so
  // it slides in from there and does not jump from an old position.
  if (!obj.ActiveSelf()) {
    obj.SetActive(true);
    Vector3 at = SlotLocal(3);
    at.x += FillInPosition;
    obj.GetTransform().SetLocalPosition(at);
    card->UpdateState();
  }
  // The delay of 0.6 s is 3 times 0.2 s and carries on the stagger of hand indexes 0 to 2.
  MoveCard(*card, SlotLocal(3), 0.6f, tween, 0.5f, 0.6f);
}

void GamePetListComponent::UpdatePreviewPosition_InLibPets(bool tween) {
  const auto lib = petListMain_->InLibPets();
  for (std::size_t i = 0; i < lib.size(); ++i) {
    GamePetComponent* card = lib[i] ? CardOf(*lib[i]) : nullptr;
    if (!card) continue;
    card->GetSceneObject().SetActive(true);
    const auto index = static_cast<std::int32_t>(i);
    MoveCard(*card, GetPetPosition(index, false), 1.0f, tween, 0.5f, static_cast<float>(i) * 0.2f);
  }
}

// Works in two passes: targets are collected for all cards first, then fitted together, and only
// then are the cards moved. Fitting needs the whole row, so a card cannot be sent off while the
// targets are still being gathered.
void GamePetListComponent::UpdatePreviewPosition(bool tween, float duration, float delay) {
  std::vector<PreviewMove> moves;
  auto place = [&](const std::vector<DudodPetList::PetPtr>& pets, Engine::Vector2 offset, bool move) {
    for (std::size_t i = 0; i < pets.size(); ++i) {
      if (!pets[i]) continue;
      GamePetComponent* card = CardOf(*pets[i]);
      if (!card) continue;
      card->GetSceneObject().SetActive(true);
      // State, visibility and drawing order are set even for cards that will not move.
      pets[i]->SetState(GamePetState::PreviewWithEnergy);
      card->GetSceneObject().SetAsLastSibling();
      if (!move) continue;
      Vector3 target = SlotLocal(static_cast<std::int32_t>(i));
      target.x += offset.x;
      target.y += offset.y;
      moves.push_back({card->GetRefAs<GamePetComponent>(), target, 1.0f});
    }
  };
  const auto lib = petListMain_->InLibPets();
  const auto hand = petListMain_->InBoardPets();
  place(lib, InLibPreviewOffset, true);
  // Hand cards are shifted only if there are library cards to make room for; otherwise they stay
  // where they are. Coming second, they also end up behind the library cards in sibling order.
  place(hand, InBoardPreviewOffset, !lib.empty());
  FitPreviewRows(moves);
  for (const PreviewMove& m : moves) {
    GamePetComponent* card = m.Card.Get();
    if (!card) continue;
    Engine::Transform& t = card->GetTransform();
    GetWorld().Tweens().Kill(&card->GetSceneObject());
    if (!tween) {
      t.SetLocalScale({m.Scale, m.Scale, m.Scale});
      t.SetLocalPosition(m.Target);
      continue;
    }
    // Unlike in MoveCard, the scale waits for the same delay as the move, so a row that has to
    // shrink does both together.
    Engine::Tweens::Scale(t, m.Scale, duration)->SetDelay(delay).SetEase(Ease::OutQuad);
    Engine::Tweens::MoveLocal(t, m.Target, duration)->SetDelay(delay).SetEase(Ease::OutQuad);
  }
}

namespace {

// A card's width in its hand's space at scale 1: its group's box.
float PreviewCardWidth(const GamePetComponent& card) {
  const Engine::SceneObject* group = card.Group.Get();
  const Engine::RectTransform* rect = group ? group->GetRectTransform() : nullptr;
  if (!rect) return 0;
  return rect->GetRect().width * std::abs(group->GetTransform().LocalScale().x);
}

}  // namespace

// The preview shows the whole deck side by side at the slots' spacing: six
// cards are wider than a portrait screen, and the last one lay beyond its
// edge. A row wider than what the camera shows is spread evenly across the
// view instead, closer together and, when even then they would touch,
// smaller; a row that fits but hangs over one side is moved in. A row that
// fits stays where the scene puts it.
void GamePetListComponent::FitPreviewRows(std::vector<PreviewMove>& moves) const {
  const Engine::Camera* camera = GetWorld().MainCamera();
  if (!camera || moves.empty()) return;
  const Engine::Transform& list = GetTransform();
  // The left and right edges of the view are brought into the hand's own space, because the
  // targets are local positions.
  const Vector3 a = list.InverseTransformPoint(camera->ViewportToWorldPoint({0, 0.5f, 0}));
  const Vector3 b = list.InverseTransformPoint(camera->ViewportToWorldPoint({1, 0.5f, 0}));
  float width = 0;
  // The widest card stands for all of them, so the spacing is enough for each.
  for (const PreviewMove& m : moves)
    if (const GamePetComponent* card = m.Card.Get()) width = std::max(width, PreviewCardWidth(*card));
  // Written as a negated comparison so that a width that is not a number is turned away too,
  // before it can spread into every target.
  if (!(width > 0) || !std::isfinite(a.x) || !std::isfinite(b.x)) return;
  // A little room at the view's edges and between two cards.
  const float margin = width * 0.08f, gap = width * 0.1f;
  // min and max put the edges in order even if the hand's axis runs against the screen's.
  const float left = std::min(a.x, b.x) + margin, right = std::max(a.x, b.x) - margin;
  const float room = right - left;
  if (!(room > 0)) return;
  // The cards of one height form a row, left to right.
  std::vector<std::size_t> order(moves.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorting by height and then by x puts each row into one unbroken run, which the loop below
  // relies on. Only the order of indexes changes; moves itself keeps its order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) {
    if (moves[l].Target.y != moves[r].Target.y) return moves[l].Target.y < moves[r].Target.y;
    return moves[l].Target.x < moves[r].Target.x;
  });
  // Heights are compared exactly. Cards share a row when their slot heights and offsets add up to
  // the same value; a slight difference makes them separate rows, each fitted on its own.
  for (std::size_t first = 0; first < order.size();) {
    std::size_t end = first + 1;
    while (end < order.size() && moves[order[end]].Target.y == moves[order[first]].Target.y) ++end;
    const std::size_t n = end - first;
    const float lo = moves[order[first]].Target.x, hi = moves[order[end - 1]].Target.x;
    // Targets are card centres, so half a card on each side is added, one full width in all. A row
    // that fits is moved just far enough to bring the overhanging side to the edge, and its scale
    // stays 1.
    if (hi - lo + width <= room) {
      float shift = 0;
      if (lo - width / 2 < left)
        shift = left - (lo - width / 2);
      else if (hi + width / 2 > right)
        shift = right - (hi + width / 2);
      for (std::size_t k = first; k < end; ++k) moves[order[k]].Target.x += shift;
    } else {
      const float count = static_cast<float>(n);
      // With cards 100 wide and a view from -300 to 300, the margin is 8, the gap 10 and the room
      // 584. Six cards get (584 - 50) / 600 = 0.89. The clamp keeps a roomy row from growing past
      // 1 and a very tight one from reaching zero or less.
      const float scale = std::clamp((room - (count - 1) * gap) / (count * width), 0.1f, 1.0f);
      const float card = width * scale;
      // For those six cards a card is 89 wide and the step is (584 - 89) / 5 = 99, which leaves
      // the gap of 10. The first centre is -292 + 44.5 = -247.5 and the last 247.5, so the outer
      // edges meet the margins. A single card is centred, which also avoids dividing by zero.
      const float step = n > 1 ? (room - card) / (count - 1) : 0;
      const float start = n > 1 ? left + card / 2 : (left + right) / 2;
      for (std::size_t k = first; k < end; ++k) {
        PreviewMove& m = moves[order[k]];
        m.Target.x = start + static_cast<float>(k - first) * step;
        m.Scale = scale;
      }
    }
    first = end;
  }
}

// Each hand card is put on the other hand's slot of the same index and flies home to its own.
// Positions are in world space because the two hands need not share a parent.
void GamePetListComponent::FadeInFromOtherList(GamePetListComponent& otherList, std::function<void()> onComplete) {
  const auto hand = petListMain_->InBoardPets();
  for (std::size_t i = 0; i < hand.size(); ++i) {
    if (!hand[i]) continue;
    GamePetComponent* card = CardOf(*hand[i]);
    if (!card) continue;
    const auto index = static_cast<std::int32_t>(i);
    hand[i]->SetState(GamePetState::PreviewWithEnergy);
    Engine::Transform& t = card->GetTransform();
    GetWorld().Tweens().Kill(&card->GetSceneObject());
    Engine::Tweens::Scale(t, 1.0f, 0.5f);
    t.SetPosition(otherList.GetPetPosition(index, true));
    Engine::Tweens::Move(t, GetPetPosition(index, true), 0.5f)
        ->SetDelay(static_cast<float>(i) * 0.2f)
        .SetEase(Ease::InOutQuad);
  }
  // The callback comes after a fixed 1 s, not from the last tween. With three cards the last one
  // starts at 0.4 s and lands at 0.9 s, just before it. The callback is dropped if this hand has
  // gone by then.
  if (!onComplete) return;
  const Engine::Ref<GamePetListComponent> self = GetRefAs<GamePetListComponent>();
  Engine::Tweens::DelayedCall(
      GetWorld(), 1.0f,
      [self, onComplete = std::move(onComplete)] {
        if (self.Get()) onComplete();
      },
      true);
}

std::int32_t GamePetListComponent::AniFillEnergy(Vector3 globalPosition, std::int32_t count, std::int32_t foodIndex,
                                                 DudodPet& pet, float duration) {
  IEffectBoardView* view = EffectView();
  // Fullness is judged at launch: a full card reports 0 as accepted, although the flight still
  // starts and its energy is still added on landing.
  const std::int32_t result = pet.IsEnergyMax() ? 0 : count;
  const std::weak_ptr<DudodPet> weakPet = pet.weak_from_this();
  const Engine::Ref<GamePetListComponent> self = GetRefAs<GamePetListComponent>();
  auto land = [weakPet, self, count] {
    const auto p = weakPet.lock();
    if (!p) return;
    // Takes back the one added at launch. The counter holds flights, not energy, so a flight
    // carrying 3 changes it by 1.
    p->EnergyIncreasing -= 1;
    // Energy that reaches a card which was full at launch is still added:
    // recorded games were played with it.
    p->IncreaseEnergy(count);
    GamePetListComponent* list = self.Get();
    GamePetComponent* card = list ? list->CardOf(*p) : nullptr;
    // Tested after the energy was added, so this landing chooses its own effect: the filling one
    // while energy is still missing, otherwise the full event for the hand's side and the card's
    // pulse.
    if (!p->IsEnergyMax()) {
      if (card) card->EnergyFillEffect();
      return;
    }
    if (list)
      BoardZozad::DoControllerEvent(Vessa::NullableString(
          std::string(list->Side == PlayerSides::MySide ? "MyPetEnergyFull" : "DefenderPetEnergyFull")));
    if (card) card->ScaleUpDownEffect();
  };
  // A flight whose sprite goes before it lands gives nothing, but it no
  // longer counts as energy on its way.
  auto lost = [weakPet] {
    if (const auto p = weakPet.lock()) p->EnergyIncreasing -= 1;
  };
  const auto sprite = view ? EnergyFlightList::CreateEnergySprite(*view, globalPosition + Vector3{0.5f, -0.5f, 0},
                                                                  foodIndex)
                           : EnergyFlightList::Sprite{};
  // Must come before both ways onward, since land and lost each take one off again. Raised later,
  // the count would fall below its true value when land runs at once.
  pet.EnergyIncreasing += 1;
  if (!sprite.Object) {
    // Nothing to fly: the energy arrives at once rather than never.
    land();
    return result;
  }
  EnergyFlightList::Fly(flights_, *view, sprite, EffectHelper::GetOriginSkillPosition(pet.Index), Side, duration,
                        3.0f, std::move(land), std::move(lost));
  return result;
}

void GamePetListComponent::AniFillEnergyBall(Vector3 globalPosition, std::int32_t count, float duration) {
  IEffectBoardView* view = EffectView();
  const Engine::Ref<GamePetListComponent> self = GetRefAs<GamePetListComponent>();
  // The list is held weakly and apart from the component, so balls that land after the hand has
  // gone still count if someone keeps the list.
  const std::weak_ptr<DudodPetList> weakList = petListMain_;
  auto land = [self, weakList, count] {
    if (const auto list = weakList.lock()) list->IncreaseEnergyBall(count);
    GamePetListComponent* c = self.Get();
    if (EnergyBallComponent* ball = c ? c->EnergyBall.Get() : nullptr) ball->EnergyBallScaleUpDownEffect();
    Sound("Game_EnergyBall");
  };
  const auto sprite = view ? EnergyFlightList::CreateEnergySprite(*view, globalPosition + Vector3{0.5f, -0.5f, 0}, 0)
                           : EnergyFlightList::Sprite{};
  if (!sprite.Object) {
    land();
    return;
  }
  // No callback is given for a lost sprite, because launching balls raises no counter that would
  // have to be taken back.
  EnergyFlightList::Fly(flights_, *view, sprite, OriginPositionTypes::EnergyBall, Side, duration, 1.5f,
                        std::move(land), nullptr);
}

// Sends one flight per ball, each worth 1 energy, or 0 when the balls should only be seen to fly.
void GamePetListComponent::AniFillEnergyBallToPet(DudodPet& pet, std::int32_t count, bool toSkillFocusPosition,
                                                  bool increaseEnergy, float duration) {
  EnergyBallComponent* ball = EnergyBall.Get();
  for (std::int32_t i = 0; i < count; ++i) {
    if (ball) {
      ball->AniFillEnergyBallToPetOne(pet, duration, toSkillFocusPosition, increaseEnergy ? 1 : 0, flights_);
    } else if (increaseEnergy) {
      // Without a counter the balls cannot fly; they still arrive.
      pet.IncreaseEnergy(1);
    }
  }
  // The counter shows the reduced number as soon as the balls leave: with 5 stored and 2 sent it
  // reads 3. The list's own count is not changed here.
  if (ball) ball->UpdateValue(petListMain_->EnergyBall() - count);
}

void GamePetListComponent::ShowCardInfo(DudodPet& pet) {
  if (!pet.PetItem) return;
  auto vo = std::make_shared<ClientModel::CardInfoVo>();
  // The constness is cast away because the view object takes a pointer to a mutable item. It
  // shares the player's own item and not a copy, so whoever handles it must not alter it.
  vo->Pet = std::const_pointer_cast<Model::PlayerPetItem>(pet.PetItem);
  vo->State = ClientModel::CardUseState::Show;
  vo->EquipIndex = 0;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void GamePetListComponent::UpdateEnergyBall() {
  if (EnergyBallComponent* ball = EnergyBall.Get()) ball->UpdateValue(petListMain_->EnergyBall());
}

void GamePetListComponent::SetEnergyBallUsePreview(DudodPet& pet) {
  // The preview is given the energy the pet still lacks, not the number of balls in store.
  if (EnergyBallComponent* ball = EnergyBall.Get()) ball->SetUsePreview(pet.EnergyRest, pet.PositionType, Side, false);
}

void GamePetListComponent::CancelEnergyBallUsePreview() {
  if (EnergyBallComponent* ball = EnergyBall.Get()) ball->CancelUsePreview();
}

// Maps the names in scene data to the members. The names are part of the scene format, so renaming
// one here means changing the scenes as well. The table is static and is built once, on the first
// call.
const Engine::FieldTable& GamePetListComponent::Fields() {
  using C = GamePetListComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Side", &C::Side,
            {{"MySide", Model::PlayerSides::MySide}, {"DefenderSide", Model::PlayerSides::DefenderSide}}),
      Field("GamePetType", &C::GamePetType),
      Field("Position1", &C::Position1),
      Field("Position2", &C::Position2),
      Field("Position3", &C::Position3),
      Field("Position4", &C::Position4),
      Field("PositionCast", &C::PositionCast),
      Field("EnergyBall", &C::EnergyBall).Optional(),
      // Without them the deck preview lays the library cards over the first
      // hand cards, and a deck of more than three shows only three of its
      // cards.
      Field("InBoardPreviewOffset", &C::InBoardPreviewOffset),
      Field("InLibPreviewOffset", &C::InLibPreviewOffset),
  });
  return table;
}

}  // namespace Vavovi::Game
