/*
 * Keeps one side's deck of pet cards as an ordered hand and an ordered library, moves cards
 * between them and routes energy to them. _allPets, _inBoardPets and _inLibPets share the same
 * card pointers. In a normal cycle CleanUpInboardPets moves a card marked SkillCasted to the back
 * of the library, FillOnePet takes one from the front, InternalFillPet puts it in the hand and
 * ReIndex renumbers the hand. Energy goes either straight into cards or through the list view as
 * an animation, and most of these paths add to EnergyIncrementCounter. Deferred callbacks check
 * the life_ token before they touch the list.
 */
#include "game/skills/pet_list.h"

#include <algorithm>
#include <cmath>

#include "framework/foundation/errors.h"
#include "framework/foundation/random_helper.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/pieces/actions/action_factories.h"
#include "game/rules/board_kinds.h"
#include "game/rules/game_config_info.h"
#include "game/rules/rule_tables.h"
#include "game/skills/pet_list_seams.h"
#include "game/skills/skill.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/log.h"

namespace Vavovi::Game {

using Model::AttackAbilities;
using Model::DefendAbilities;
using Model::PetFoodType;
using Model::PlayerSides;

namespace {

// An ability value truncated toward zero; a value a count cannot hold (or
// not a number) counts as none.
std::int32_t Truncated(float value) {
  // NaN and the infinities must go before the cast below, since converting them to an integer is
  // undefined.
  if (!std::isfinite(value)) return 0;
  const float t = std::trunc(value);
  // The upper test is on 2^31 because a float cannot represent INT32_MAX exactly. In range, 2.9
  // gives 2 and -2.9 gives -2.
  if (t <= -2147483648.0f || t >= 2147483648.0f) return 0;
  return static_cast<std::int32_t>(t);
}

// The result is compared directly with FavorateFoodIndex of a piece and used as an index into the
// configured food table, so the enumeration's numbering has to match both.
std::int32_t FoodIndex(PetFoodType type) { return static_cast<std::int32_t>(type); }

// The result is never null, which lets callers dereference it without a check.
std::shared_ptr<Infos::GameConfigInfo> Config() {
  // The built-in defaults while no table is loaded.
  static const auto none = std::make_shared<Infos::GameConfigInfo>();
  auto config = Infos::GameConfigInfo::Default();
  return config ? config : none;
}

}  // namespace

// Later methods call through PetListView unchecked, so a null view is rejected here, before the
// list can be used.
DudodPetList::DudodPetList(IPetListView* petListComp) : PetListView(petListComp) {
  Vessa::ThrowIfNull(petListComp, "petListComp");
}

// Handles are disposed before the pets are released, so an event raised during a release no longer
// reaches this half-destroyed list. The views are not asked to destroy the cards here; DestroyCard
// does that.
DudodPetList::~DudodPetList() {
  for (auto& entry : subscriptions_)
    for (auto& handle : entry.Handles) handle->Dispose();
  for (const auto& pet : _allPets) pet->Release();
}

// Null when the pet has no view or its view does not implement the card interface, so callers test
// the result before using it.
IPetListCardView* DudodPetList::CardView(const DudodPet& pet) { return dynamic_cast<IPetListCardView*>(pet.PetView); }

// The board belongs to the view and can be absent: HoldBoard and PickUpRandomPetInLib then do
// nothing, while ReloadAllPets throws.
DudodBoard* DudodPetList::Board() { return PetListView->BoardMain(); }

// Both sides report the ball count of the player's own list. The other side reads it through
// MyPetList and gets 0 while that link is not set.
std::int32_t DudodPetList::MyPetListEnergyBall() {
  if (IsMySide()) return EnergyBallCount;
  return MyPetList ? MyPetList->EnergyBallCount : 0;
}

void DudodPetList::AniFillEnergyBallToPet(DudodPet& pet, std::int32_t count, bool toFocus, bool giveEnergy,
                                          float duration) {
  PetListView->AniFillEnergyBallToPet(pet, count, toFocus, giveEnergy, duration);
}

void DudodPetList::DoControllerAction(std::string_view key, std::int32_t value) {
  PetListView->DoControllerAction(key, value);
}

void DudodPetList::PlaySound(std::string_view key) { PetListView->PlaySound(key); }

std::shared_ptr<ISkillBoardView> DudodPetList::SkillBoardView() { return PetListView->SkillBoardView(); }

// Wraps an action for callers that may run it after the list is gone, such as a board timer or a
// view animation. The raw this is used only once the life_ token proves to be alive; otherwise the
// call does nothing.
std::function<void()> DudodPetList::Guarded(std::function<void(DudodPetList&)> action) {
  std::weak_ptr<int> life = life_;
  return [life, this, action = std::move(action)]() {
    if (life.lock()) action(*this);
  };
}

// ---- properties ----

std::int32_t DudodPetList::EnergyBallStorageMax() const {
  // Held in 64 bits so that adding the ability to the configured maximum cannot wrap before the
  // clamp. The result can still be negative, and IncreaseEnergyBall raises such a limit to 0.
  std::int64_t max = Config()->StorageEnergyMax;
  // The player's character ability counts on both sides.
  if (const auto& setup = GamePlays::Setup())
    max += setup->GetAttackAbilityValueAlt(Model::CharacterAbilities::EnergyBallStorage);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(max, INT32_MIN, INT32_MAX));
}

// An empty hand counts as all full, because all_of is true on an empty range. One card in another
// state than InBoard makes the answer false.
bool DudodPetList::IsAllEnergyMax() const {
  return std::all_of(_inBoardPets.begin(), _inBoardPets.end(),
                     [](const PetPtr& p) { return p->State == GamePetState::InBoard && p->IsEnergyMax(); });
}

// Stricter than IsAllEnergyMax: a card also needs a skill that is not disabled and less than one
// point of EnergyRest. An empty hand is true here as well.
bool DudodPetList::IsAllEnergyFullyMax() const {
  return std::all_of(_inBoardPets.begin(), _inBoardPets.end(), [](const PetPtr& p) {
    return p->State == GamePetState::InBoard && p->Skill && !p->SkillDisabled && p->EnergyRest < 1;
  });
}

bool DudodPetList::IsAnySkillReady() {
  // Works on a copy so the iteration stays valid even if a call on a card changes the hand.
  const auto hand = _inBoardPets;
  return std::any_of(hand.begin(), hand.end(), [](const PetPtr& p) { return p->CanSkillCast(); });
}

// ---- deck ----

DudodPetList::PetPtr DudodPetList::MakePet(const std::shared_ptr<Model::PlayerPetItem>& item, bool fillIn) {
  // Creates and wires a card but adds it to no list and gives it no state; each caller does both.
  // The result is null when the view supplies no card.
  PetPtr pet = PetListView->CreatePet(fillIn);
  if (!pet) return nullptr;
  pet->Initialize(this, Side, item);
  Subscriptions entry{pet.get(), {}};
  std::weak_ptr<int> life = life_;
  // Held weakly so the click subscription does not keep the card alive after the lists have
  // dropped it.
  std::weak_ptr<DudodPet> weakPet = pet;
  if (auto* view = CardView(*pet)) {
    entry.Handles.push_back(view->PetClicked().Add([life, this, weakPet]() {
      auto p = weakPet.lock();
      if (life.lock() && p) Pet_PetClicked(*p);
    }));
  }
  entry.Handles.push_back(pet->PetSkillFinished.Add([life, this](DudodPet& p) {
    if (life.lock()) Pet_PetSkillFinished(p);
  }));
  // The handles are filed under the card's raw pointer, which serves as a lookup key for
  // Unsubscribe.
  subscriptions_.push_back(std::move(entry));
  return pet;
}

void DudodPetList::Unsubscribe(DudodPet& pet) {
  // A card has at most one entry, so the search stops after the erase, which also avoids using the
  // invalidated iterator. The release below runs even when no entry was found.
  for (auto it = subscriptions_.begin(); it != subscriptions_.end(); ++it) {
    if (it->Pet != &pet) continue;
    for (auto& handle : it->Handles) handle->Dispose();
    subscriptions_.erase(it);
    break;
  }
  pet.Release();
}

void DudodPetList::DestroyCard(const PetPtr& pet, bool tween) {
  // The lists are not touched here, so callers drop the card from them. They hold their own
  // pointer to it meanwhile, which keeps the card alive until the view has destroyed it.
  Unsubscribe(*pet);
  // A card that leaves mid-cast would hold its side casting (or focusing,
  // waiting for a move its destroyed view never finishes) for good.
  if (CastingPet == pet) {
    CastingPet = nullptr;
    CastingPetIndex = -1;
    IsSkillFocusing = false;
  }
  PetListView->DestroyPet(*pet, tween);
}

void DudodPetList::ReloadAllPets(std::int32_t shuffleSeed) {
  // Tested before anything is torn down, so a call without a board leaves the old deck as it was.
  if (!Board()) throw Vessa::InvalidOperationException("pet list has no board");
  // The copy keeps the cards alive and the iteration stable while they are destroyed one by one.
  const auto old = _allPets;
  for (const auto& pet : old) DestroyCard(pet, false);
  _allPets.clear();
  _inBoardPets.clear();
  _inLibPets.clear();
  _defeatedPets.clear();

  const auto& setup = GamePlays::Setup();
  // Without a setup the old deck is still cleared and the list simply ends up empty.
  if (setup) {
    for (const auto& item : setup->GetPets(Side)) {
      if (!item) continue;
      PetPtr pet = MakePet(item, false);
      if (!pet) continue;
      pet->SetState(GamePetState::InLib);
      pet->PetView->UpdateCardBackMode();
      _allPets.push_back(pet);
    }
  }
  // A seed of 0 or below keeps the setup's order. With a positive seed the generator is local, so
  // the same seed over the same deck gives the same order.
  if (shuffleSeed > 0 && setup && setup->ShuffleCards()) {
    Vessa::Helpers::SeededRandom rnd(shuffleSeed);
    Vessa::Helpers::RandomHelper::Shuffle(_allPets, rnd);
  }
  // Copied after the shuffle, so the draw order and the order in which skills get their seeds come
  // from the same arrangement.
  _inLibPets = _allPets;
  // The build's draws take no taunt order and no initial energy.
  for (std::int32_t i = 0; i < NumMaxPetInBoard; ++i) {
    // A library shorter than the hand limit leaves the remaining passes without a card, and the
    // hand just stays smaller.
    PetPtr pet = PickUpFirstPetInLib(nullptr, false);
    if (!pet) continue;
    pet->SetState(GamePetState::InBoard);
    _inBoardPets.push_back(pet);
  }
  ReIndex();
  SortDrawingOrder();
  PetListView->UpdatePetsPosition(false, false);
  // The generator is rewound before the skills are seeded, so reloading the same deck in the same
  // order hands out the same skill seeds, however many numbers were drawn before.
  _rnd.SetSeed(_rndSeed);
  NextSkillSeed();
}

void DudodPetList::AddGamePet(std::shared_ptr<Model::PlayerPetItem> petItem, bool tween) {
  // A card whose key is already in the deck is refused, wherever it lies. An item with no Pet
  // value skips that test.
  if (!petItem || (petItem->Pet && GetDudodPet(std::string_view(*petItem->Pet)))) return;
  PetPtr pet = MakePet(petItem, true);
  if (!pet) return;
  _allPets.push_back(pet);
  // The card goes to the end of the hand while there is room and to the back of the library
  // otherwise.
  if (InBoardPetCount() < NumMaxPetInBoard) {
    pet->SetState(GamePetState::InBoard);
    _inBoardPets.push_back(pet);
    ReIndex();
  } else {
    pet->SetState(GamePetState::InLib);
    pet->PetView->UpdateCardBackMode();
    _inLibPets.push_back(pet);
  }
  PetListView->UpdatePetsPosition(tween, false);
  // Reseeds the skills of the whole deck, not just the new card's.
  NextSkillSeed();
}

void DudodPetList::DeleteAllGamePets(bool tween) {
  // A copy is passed because DeleteGamePets empties the list it is given; the members are cleared
  // afterwards, once the cards are destroyed.
  auto all = _allPets;
  DeleteGamePets(all, tween);
  _allPets.clear();
  _inBoardPets.clear();
  _inLibPets.clear();
  _defeatedPets.clear();
}

void DudodPetList::DeleteGamePets(std::vector<PetPtr>& list, bool tween) {
  // Only the list passed in is emptied. A card that also sits in another list stays there until
  // the caller removes it.
  const auto cards = list;
  for (const auto& pet : cards)
    if (pet) DestroyCard(pet, tween);
  list.clear();
}

bool DudodPetList::RemoveGamePet(std::string_view key, bool tween) {
  const auto it = std::find_if(_allPets.begin(), _allPets.end(), [&](const PetPtr& p) {
    const auto petKey = p->PetKey();
    return petKey && *petKey == key;
  });
  if (it == _allPets.end()) return false;
  // Takes its own reference, because the iterator is invalid after the erase and DestroyCard still
  // needs a living card.
  const PetPtr pet = *it;
  std::erase(_inLibPets, pet);
  std::erase(_inBoardPets, pet);
  _allPets.erase(it);
  DestroyCard(pet, tween);
  PetListView->UpdatePetsPosition(false, false);
  return true;
}

void DudodPetList::PreviewAllPets(float delay) {
  for (const auto& pet : _allPets) {
    // While the preview lasts, the state no longer tells hand from library. Membership in the
    // lists still does, and FinishPreviewAllPets restores the states from it.
    pet->SetState(GamePetState::PreviewWithEnergy);
    if (auto* view = CardView(*pet)) view->SetCardBackMode(false);
  }
  PetListView->UpdatePetsPosition(false, false);
  PetListView->UpdatePreviewPosition_InLibPets(false);
  PetListView->UpdatePreviewPosition(true, 0.3f, delay);
}

void DudodPetList::FinishPreviewAllPets() {
  for (const auto& pet : _allPets) pet->PetView->UpdateCardBackMode();
  for (const auto& pet : _inBoardPets) {
    pet->SetState(GamePetState::InBoard);
    pet->PetView->UpdateEnergy();
  }
  for (const auto& pet : _inLibPets) {
    pet->SetState(GamePetState::InLib);
    pet->PetView->UpdateCardBackMode();
    pet->PetView->UpdateEnergy();
  }
  PetListView->UpdatePetsPosition(true, false);
  // Starts at 1 because the front of the library is the next card to be drawn and is not moved
  // out.
  for (std::size_t i = 1; i < _inLibPets.size(); ++i)
    if (auto* view = CardView(*_inLibPets[i])) view->MoveOut(0.0f, {});
}

void DudodPetList::AniFakeMoveOutAllPets() {
  // The cards only look gone: list membership and states are unchanged.
  for (const auto& pet : _inBoardPets)
    if (auto* view = CardView(*pet)) view->MoveOut(0.0f, {});
  for (const auto& pet : _inLibPets) {
    pet->Index = 0;
    pet->PositionType = OriginPositionTypes::Skill1;
    // The skill keeps its own copy of the position, so both are changed together.
    if (pet->Skill) pet->Skill->PositionType = OriginPositionTypes::Skill1;
    if (auto* view = CardView(*pet)) view->Hide();
  }
}

void DudodPetList::HandleNewTurn() {
  // Clearing the flag lets extra draws pick these cards again; PickUpFirstPetInLib passes over
  // flagged ones until then.
  for (const auto& pet : _allPets) pet->ExtraFillThisTurn = false;
  AdditionalFillCard = 0;
}

// ---- drawing ----

void DudodPetList::ReIndex() {
  // A card's index is its place in the hand, so this has to follow an insertion into or removal
  // from the hand.
  for (std::size_t i = 0; i < _inBoardPets.size(); ++i) _inBoardPets[i]->UpdateIndex(static_cast<std::int32_t>(i));
}

void DudodPetList::SortDrawingOrder() {
  // The first hand card comes last among the hand cards, so it is drawn on top.
  const auto n = static_cast<std::int32_t>(_inBoardPets.size());
  // With three cards the sibling indexes come out as 2, 1, 0.
  for (std::int32_t i = 0; i < n; ++i)
    if (auto* view = CardView(*_inBoardPets[static_cast<std::size_t>(i)])) view->SetSiblingIndex(n - 1 - i);
}

void DudodPetList::CleanUpInboardPets(const DudodPet* except, bool moveOutAni) {
  // The position advances only past cards that stay. After an erase the next card has moved into
  // the same place, and stepping on would skip it.
  std::size_t i = 0;
  while (i < _inBoardPets.size()) {
    const PetPtr pet = _inBoardPets[i];
    if (pet.get() == except) {
      ++i;
      continue;
    }
    if (!pet) {
      _inBoardPets.erase(_inBoardPets.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // A cancelled cast costs the card nothing: it keeps its place in the hand and becomes playable
    // again.
    if (pet->State == GamePetState::SkillCancelled) {
      pet->SetState(GamePetState::InBoard);
      ++i;
      continue;
    }
    if (pet->State != GamePetState::SkillCasted) {
      ++i;
      continue;
    }
    _inBoardPets.erase(_inBoardPets.begin() + static_cast<std::ptrdiff_t>(i));
    // The card joins the back of the library at once, even if its move is still running, so a draw
    // can already find it. Its state stays SkillCasted until settle runs.
    _inLibPets.push_back(pet);
    std::weak_ptr<DudodPet> weakPet = pet;
    // Takes the list as a parameter so the same code can run right away or later through Guarded.
    // The card is captured weakly because it may be destroyed during the move.
    auto settle = [weakPet](DudodPetList& list) {
      auto p = weakPet.lock();
      // A card drawn again before its move ended is already back in the hand.
      if (!p || std::find(list._inLibPets.begin(), list._inLibPets.end(), p) == list._inLibPets.end()) return;
      list.PetListView->SetPetPosition(*p, 0);
      p->SetState(GamePetState::InLib);
      p->PetView->UpdateCardBackMode();
    };
    auto* view = CardView(*pet);
    if (moveOutAni && view) {
      // The animated path settles when the view reports the end of the move; a card without a card
      // view settles immediately.
      view->MoveOut(0.0f, Guarded(settle));
    } else {
      settle(*this);
    }
  }
  ReIndex();
}

DudodPetList::PetPtr DudodPetList::PickUpFirstPetInLib(const DudodPet* except, bool exceptExtraFill) {
  for (auto it = _inLibPets.begin(); it != _inLibPets.end(); ++it) {
    const PetPtr& pet = *it;
    if (pet.get() == except) continue;
    if (exceptExtraFill && pet->ExtraFillThisTurn) continue;
    // Copied before the erase, since pet refers to the very element being removed.
    PetPtr found = pet;
    _inLibPets.erase(it);
    return found;
  }
  return nullptr;
}

bool DudodPetList::PickUpPetInLib(const DudodPet& pet) {
  // Matches by identity rather than by key, so cards without a key can be picked too.
  const auto it =
      std::find_if(_inLibPets.begin(), _inLibPets.end(), [&](const PetPtr& p) { return p.get() == &pet; });
  if (it == _inLibPets.end()) return false;
  _inLibPets.erase(it);
  return true;
}

DudodPetList::PetPtr DudodPetList::PickUpRandomPetInLib() {
  // Leaving before the draw means an empty library uses up no number of the board's generator.
  if (_inLibPets.empty()) return nullptr;
  DudodBoard* board = Board();
  if (!board) return nullptr;
  // The number comes from the board's generator, not from _rnd, so the sequence of skill seeds is
  // not shifted. The result is range-checked before it is used as an index.
  const std::int32_t index = board->Random().Range(0, InLibPetCount());
  if (index < 0 || index >= InLibPetCount()) return nullptr;
  PetPtr pet = _inLibPets[static_cast<std::size_t>(index)];
  _inLibPets.erase(_inLibPets.begin() + index);
  return pet;
}

bool DudodPetList::FillOnePet(const DudodPet* except, bool extraFill) {
  // Checked before a card is taken, because a card picked from the library without room in the
  // hand would be in neither list.
  if (InBoardPetCount() >= NumMaxPetInBoard) return false;
  // For an extra fill, cards already drawn that way this turn are passed over, so each can come up
  // once per turn.
  PetPtr pet = PickUpFirstPetInLib(except, extraFill);
  if (!pet) return false;
  InternalFillPet(pet, extraFill);
  return true;
}

void DudodPetList::InternalFillPet(const PetPtr& pet, bool extraFill) {
  if (!pet || !pet->PetItem) {
    throw Vessa::InvalidOperationException("pet item is null : " + (pet ? pet->PetKey().value_or("") : ""));
  }
  // The caller has already taken the card out of the library; from here on it counts as a hand
  // card.
  pet->SetState(GamePetState::InBoard);
  // Index 3 is the card already shown as the next one.
  if (pet->Index != 3) PetListView->MovePetToFillInPosition(*pet);
  // A taunt card goes to the front of the hand, ahead of the cards already there.
  if (HasAbility(*pet, AttackAbilities::Taunt, DefendAbilities::Taunt, false))
    _inBoardPets.insert(_inBoardPets.begin(), pet);
  else
    _inBoardPets.push_back(pet);
  if (extraFill) pet->ExtraFillThisTurn = true;
  // The card is already in the hand, so its initial energy goes to every hand card including
  // itself. A value of 1.8 is cut to 1, and 0.5 gives nothing.
  const std::int32_t initial = AbilityInt(*pet, AttackAbilities::InitialEnergy, DefendAbilities::InitialEnergy, false);
  if (initial > 0) FillEnergyAll(initial);
  pet->PetView->UpdateEnergy();
  // Renumbering comes last, because the test against index 3 above needs the index the card had
  // before this draw.
  ReIndex();
}

void DudodPetList::FillPets() {
  // Cast cards must leave first, both to make room and to refill the library. With an empty
  // library, a card just cast can therefore be drawn again in the same call.
  CleanUpInboardPets(nullptr, true);
  std::int32_t drawn = 0;
  // Tops the hand up to three cards: with one left, two are drawn. The loop also ends when
  // FillOnePet refuses, for instance at the hand limit.
  while (InBoardPetCount() <= 2 && !_inLibPets.empty()) {
    if (!FillOnePet(nullptr, false)) break;
    ++drawn;
  }
  if (drawn > 0) PlaySound("Game_Card");
  SortDrawingOrder();
  PetListView->UpdatePetsPosition(true, false);
}

bool DudodPetList::FillExtraPets(std::int32_t count) {
  if (count <= 0) return false;
  // Without the animation the cast cards settle at once, before the extra draws search the
  // library.
  CleanUpInboardPets(nullptr, false);
  std::int32_t drawn = 0;
  for (std::int32_t i = 0; i < count && i < NumMaxPetInBoard; ++i)
    if (FillOnePet(nullptr, true)) ++drawn;
  if (drawn == 0) {
    PetListView->ShowNotice("ClientText.Game_Notice_FillCardFailed");
    return false;
  }
  PlaySound("Game_Card");
  PetListView->ShowNotice(count > 2 ? "ClientText.Game_Notice_FillCardAll" : "ClientText.Game_Notice_FillCard1");
  PetListView->UpdatePetsPosition(true, true);
  return true;
}

std::int32_t DudodPetList::FillPets(const PetCondition& condition, std::int32_t count, bool extraFill) {
  // The matches are collected first because drawing erases from _inLibPets, which would invalidate
  // this loop. An empty condition accepts any card, and a count of 0 or less selects none.
  std::vector<PetPtr> wanted;
  for (const auto& pet : _inLibPets) {
    if (static_cast<std::int32_t>(wanted.size()) >= count) break;
    if (!condition || condition(*pet)) wanted.push_back(pet);
  }
  std::int32_t drawn = 0;
  for (const auto& pet : wanted) {
    if (InBoardPetCount() >= NumMaxPetInBoard) break;
    // Skips a card that has left the library since it was collected. View positions and drawing
    // order are not refreshed in this overload.
    if (!PickUpPetInLib(*pet)) continue;
    InternalFillPet(pet, extraFill);
    ++drawn;
  }
  return drawn;
}

void DudodPetList::BringPetToBoard(std::string_view petKey) {
  // A card already in the hand needs nothing, and an unknown key changes nothing.
  if (IndexOfInBoardPet(petKey) >= 0) return;
  const auto inLib = std::find_if(_inLibPets.begin(), _inLibPets.end(), [&](const PetPtr& p) {
    const auto key = p->PetKey();
    return key && *key == petKey;
  });
  if (inLib == _inLibPets.end()) return;
  // Each pass sends the first hand card to the end of the library and draws
  // from the front, so the card comes up within (its place + 1) passes.
  const auto bound = static_cast<std::int32_t>(inLib - _inLibPets.begin()) + 1;
  for (std::int32_t pass = 0; pass < bound; ++pass) {
    // Marking the card as cast makes FillPets send it away like a played one. With a full hand of
    // three and the wanted card at library place 2, the first two passes draw places 0 and 1 and
    // the third draws it.
    if (!_inBoardPets.empty()) _inBoardPets.front()->SetState(GamePetState::SkillCasted);
    FillPets();
    if (IndexOfInBoardPet(petKey) >= 0) return;
  }
  Engine::LogError("BringPetToBoard: the card did not come up within its passes");
}

// ---- queries ----

DudodPetList::PetPtr DudodPetList::GetInBoardPetAt(std::int32_t index) const {
  // Throws on a bad index, unlike GetDudodPet, which answers null for the same hand positions.
  if (index < 0 || index >= InBoardPetCount()) throw Vessa::ArgumentOutOfRangeException("index");
  return _inBoardPets[static_cast<std::size_t>(index)];
}

DudodPetList::PetPtr DudodPetList::GetInLibPetAt(std::int32_t index) const {
  if (index < 0 || index >= InLibPetCount()) throw Vessa::ArgumentOutOfRangeException("index");
  return _inLibPets[static_cast<std::size_t>(index)];
}

DudodPetList::PetPtr DudodPetList::GetFirstInLibPet() const {
  return _inLibPets.empty() ? nullptr : _inLibPets.front();
}

DudodPetList::PetPtr DudodPetList::GetDudodPet(std::int32_t index) const {
  if (index < 0 || index >= InBoardPetCount()) return nullptr;
  return _inBoardPets[static_cast<std::size_t>(index)];
}

DudodPetList::PetPtr DudodPetList::GetDudodPet(std::string_view key) const {
  // Searches the whole deck, library included, whereas the overload taking an index looks only at
  // the hand. A card without a key never matches.
  for (const auto& pet : _allPets) {
    const auto petKey = pet->PetKey();
    if (petKey && *petKey == key) return pet;
  }
  return nullptr;
}

std::shared_ptr<DudodSkill> DudodPetList::GetSkill(std::int32_t index) const {
  const auto pet = GetDudodPet(index);
  return pet ? pet->Skill : nullptr;
}

std::int32_t DudodPetList::IndexOfInBoardPet(std::string_view key) const {
  for (std::size_t i = 0; i < _inBoardPets.size(); ++i) {
    const auto petKey = _inBoardPets[i]->PetKey();
    if (petKey && *petKey == key) return static_cast<std::int32_t>(i);
  }
  return -1;
}

DudodPetList::PetPtr DudodPetList::GetFirstReadySkill() const {
  // The first in hand order wins; only the energy is tested, not the state or whether the skill
  // can be cast.
  for (const auto& pet : _inBoardPets)
    if (pet->IsEnergyMax()) return pet;
  return nullptr;
}

DudodPetList::PetPtr DudodPetList::FindGamePet(AttackAbilities ability) const {
  for (const auto& pet : _inBoardPets)
    if (pet->PetItem && pet->PetItem->HasPetAbility(ability)) return pet;
  return nullptr;
}

DudodPetList::PetPtr DudodPetList::FindGamePet(DefendAbilities ability) const {
  for (const auto& pet : _inBoardPets)
    if (pet->PetItem && pet->PetItem->HasPetAbility(ability)) return pet;
  return nullptr;
}

OriginPositionTypes DudodPetList::FindPosition(AttackAbilities ability) const {
  const auto pet = FindGamePet(ability);
  // Without a matching hand card the attack lookup falls back to Step, while the defend lookup
  // falls back to None.
  return pet ? pet->PositionType : OriginPositionTypes::Step;
}

OriginPositionTypes DudodPetList::FindPosition(DefendAbilities ability) const {
  const auto pet = FindGamePet(ability);
  return pet ? pet->PositionType : OriginPositionTypes::None;
}

namespace {
std::vector<std::string> Keys(const std::vector<DudodPetList::PetPtr>& list) {
  std::vector<std::string> keys;
  // A card without a key still gets an empty entry, so positions in the result match positions in
  // the list.
  for (const auto& pet : list) keys.push_back(pet->PetKey().value_or(""));
  return keys;
}
}  // namespace

std::vector<std::string> DudodPetList::GetInBoardPetKeys() const { return Keys(_inBoardPets); }
std::vector<std::string> DudodPetList::GetInLibraryPetKeys() const { return Keys(_inLibPets); }
std::vector<std::string> DudodPetList::GetDefeatedPetKeys() const { return Keys(_defeatedPets); }

bool DudodPetList::ContainsFavorateFood(std::string_view key) const {
  const auto info = Infos::PieceInfoManager::Global().GetInfo(key, false);
  // An unknown key may yield no info; the overload below answers false for null.
  return ContainsFavorateFood(info.get(), nullptr);
}

bool DudodPetList::ContainsFavorateFood(const Infos::PieceInfo* info, const DudodSkill* except) const {
  if (!info || info->FavorateFoodIndex < 1) return false;
  return std::any_of(_inBoardPets.begin(), _inBoardPets.end(), [&](const PetPtr& p) {
    // Only an exact food match counts: AnyFavFoodMode and a food of Any get no special treatment
    // here, unlike in GetEnergyMatchedPetCount.
    return p->State == GamePetState::InBoard && !p->IsEnergyFullyMax() &&
           FoodIndex(p->FavorateFood) == info->FavorateFoodIndex && (!except || p->Skill.get() != except);
  });
}

std::vector<std::string> DudodPetList::FindFavorateFoods() const {
  std::vector<std::string> foods;
  const auto& table = Config()->FavorateFoods;
  for (const auto& pet : _inBoardPets) {
    if (pet->State != GamePetState::InBoard || pet->IsEnergyFullyMax()) continue;
    // These two stand for no particular food, so they have no name to report.
    if (pet->FavorateFood == PetFoodType::Any || pet->FavorateFood == PetFoodType::EnergyBall) continue;
    // A negative index would become a huge unsigned value and fail the same bound check below. Two
    // cards with the same food add its name twice.
    const auto index = static_cast<std::size_t>(FoodIndex(pet->FavorateFood));
    // A configuration shorter than the food enumeration names no food.
    if (index < table.size()) foods.push_back(table[index]);
  }
  return foods;
}

std::int32_t DudodPetList::GetEnergyMatchedPetCount(const Infos::PieceInfo* info) const {
  if (!info || info->FavorateFoodIndex < 1) return 0;
  std::int32_t count = 0;
  for (const auto& pet : _inBoardPets) {
    if (!pet->CanIncreaseEnergy(true)) continue;
    if (AnyFavFoodMode || FoodIndex(pet->FavorateFood) == info->FavorateFoodIndex ||
        pet->FavorateFood == PetFoodType::Any)
      ++count;
  }
  return count;
}

bool DudodPetList::IsAnyPetEnergyFull() {
  const auto hand = _inBoardPets;
  return std::any_of(hand.begin(), hand.end(), [](const PetPtr& p) { return p->CanSkillCast() && p->IsEnergyMax(); });
}

// ---- energy ----

std::int32_t DudodPetList::AbilityInt(const DudodPet& pet, AttackAbilities attack, DefendAbilities defend,
                                      bool withBuff) const {
  // The player's side reads the attack ability and the other side the defend one, so callers pass
  // both. A missing item or value gives 0, and fractions are cut off.
  if (!pet.PetItem) return 0;
  const auto& item = *pet.PetItem;
  if (withBuff)
    return Truncated(IsMySide() ? item.GetAbilityAndBuffValue(attack, false)
                                : item.GetAbilityAndBuffValue(defend, false));
  const auto value = IsMySide() ? item.GetAbilityValue(attack) : item.GetAbilityValue(defend);
  return value ? Truncated(*value) : 0;
}

bool DudodPetList::HasAbility(const DudodPet& pet, AttackAbilities attack, DefendAbilities defend,
                              bool orBuff) const {
  if (!pet.PetItem) return false;
  const auto& item = *pet.PetItem;
  if (orBuff) return IsMySide() ? item.HasPetBuffOrAbility(attack) : item.HasPetBuffOrAbility(defend);
  return IsMySide() ? item.HasPetAbility(attack) : item.HasPetAbility(defend);
}

void DudodPetList::HoldBoard(float seconds, std::function<void()> then) {
  DudodBoard* board = Board();
  // Without a board no timer is created and the callback never runs.
  if (!board) return;
  PopperExtension::CreatePopperTimer(*board, OriginPositionTypes::Stick, Side, seconds, std::move(then));
}

void DudodPetList::FireEnergyFull(DudodPet& pet) {
  PetListView->DoControllerActionText(IsMySide() ? "MyPetEnergyFull" : "DefenderPetEnergyFull",
                                      pet.PetKey().value_or(""));
}

bool DudodPetList::FillEnergyAll(std::int32_t count) {
  if (EnergyDisabled || count < 1) return false;
  std::int64_t total = 0;
  const auto hand = _inBoardPets;
  for (const auto& pet : hand) {
    // Counts the full amount for each card that accepts energy. With three cards, one of which
    // refuses, a count of 2 adds 4.
    if (pet->IncreaseEnergy(count)) total += count;
    auto* view = CardView(*pet);
    // A card that was already full fires its event again.
    if (pet->IsEnergyMax()) {
      FireEnergyFull(*pet);
      if (view) view->ScaleUpDownEffect();
    } else if (view) {
      view->EnergyFillEffect();
    }
  }
  // Added in 64 bits and clamped, so the counter stops at the int32 limits instead of wrapping.
  EnergyIncrementCounter =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(EnergyIncrementCounter + total, INT32_MIN, INT32_MAX));
  return total > 0;
}

DudodPet* DudodPetList::HigherOne() const {
  DudodPet* best = nullptr;
  for (const auto& pet : _inBoardPets) {
    // Gains of 2, 5 and 5 pick the second card, and a hand with no gains gives null. The raw
    // pointer is good only while the lists keep the card.
    if (!pet->Skill || pet->IsEnergyMax()) continue;
    const std::int32_t gained = pet->Energy();
    // Only gains above 0 count; on equal gains the earlier card stays.
    if (gained > 0 && (!best || gained > best->Energy())) best = pet.get();
  }
  return best;
}

bool DudodPetList::FillEnergyForHigherOne(std::int32_t count) {
  if (EnergyDisabled) return false;
  DudodPet* pet = HigherOne();
  if (!pet) return false;
  pet->IncreaseEnergy(count);
  EnergyIncrementCounter += count;
  return true;
}

bool DudodPetList::AniFillEnergyForHigherOne(Engine::Vector3 globalPosition, std::int32_t count, float duration) {
  if (EnergyDisabled) return false;
  DudodPet* pet = HigherOne();
  if (!pet) return false;
  // The counter takes what the view reports as sent, at the start of the animation rather than on
  // arrival.
  const std::int32_t sent = PetListView->AniFillEnergy(globalPosition, count, 0, *pet, duration);
  EnergyIncrementCounter += sent;
  return sent != 0;
}

void DudodPetList::FillEnergyMaxForPet(std::string_view petKey) {
  for (const auto& pet : _allPets) {
    const auto key = pet->PetKey();
    // Filling by exactly the missing amount tops the card up. Library cards are reached too, while
    // FillEnergyMaxForAll covers only the hand; neither consults EnergyDisabled here or adds to
    // the counters.
    if (key && *key == petKey) pet->IncreaseEnergy(pet->EnergyRest);
  }
}

void DudodPetList::FillEnergyMaxForAll() {
  const auto hand = _inBoardPets;
  for (const auto& pet : hand) pet->IncreaseEnergy(pet->EnergyRest);
}

void DudodPetList::MaximunEnergy() {
  if (EnergyDisabled) return;
  for (const auto& pet : _inBoardPets) pet->MaximunEnergy();
}

void DudodPetList::EnsureHalfEnergy() {
  if (EnergyDisabled) return;
  for (const auto& pet : _inBoardPets) pet->EnsureHalfEnergy();
}

void DudodPetList::SetInitialEnergy() {
  if (EnergyDisabled) return;
  // With no ability data the cards get nothing, but their energy displays are still refreshed.
  if (const auto& ability = GamePlays::Ability()) {
    const std::int32_t value = IsMySide() ? ability->Attack_InitialEnergy : ability->Defend_InitialEnergy;
    if (value > 0) FillEnergyAll(value);
  }
  UpdateSkillEnergy();
}

void DudodPetList::UpdateSkillEnergy() {
  for (const auto& pet : _inBoardPets) pet->PetView->UpdateEnergy();
}

void DudodPetList::ResetEnergyCounter() {
  EnergyIncrementCounter = 0;
  EnergyIncrementByFoodCounter = 0;
}

void DudodPetList::SetAnyFavFoodMode(bool mode) {
  if (AnyFavFoodMode == mode) return;
  AnyFavFoodMode = mode;
  // Library cards are switched too, so they show the right food when drawn. Only the view is
  // overridden: FavorateFood keeps its value, which is why the matching code tests AnyFavFoodMode
  // separately.
  for (const auto& pet : _allPets) {
    auto* view = CardView(*pet);
    if (!view) continue;
    if (mode)
      view->OverrideFoodType(PetFoodType::Any);
    else
      view->CancelOverrideFoodType();
  }
}

bool DudodPetList::AniFillEnergyBall(std::int32_t count, float duration) {
  if (count < 1 || EnergyDisabled) return false;
  return AniFillEnergyBall(PetListView->GetOriginPosition(OriginPositionTypes::Base, Side), count, duration);
}

bool DudodPetList::AniFillEnergyBall(OriginPositionTypes posType, std::int32_t count, float duration) {
  if (count < 1 || EnergyDisabled) return false;
  Engine::Vector3 from = PetListView->GetOriginPosition(posType, Side);
  // The balls start half a unit left of and above the origin position.
  from.x -= 0.5f;
  from.y += 0.5f;
  return AniFillEnergyBall(from, count, duration);
}

bool DudodPetList::AniFillEnergyBall(Engine::Vector3 globalPosition, std::int32_t count, float duration) {
  if (count < 1 || EnergyDisabled) return false;
  const std::int32_t max = EnergyBallStorageMax();
  // A full storage ends the call before any pet is considered, so the pets get nothing either.
  if (EnergyBallCount >= max) return false;
  // Balls still in flight are not counted against the room.
  std::int32_t n = static_cast<std::int32_t>(
      std::min<std::int64_t>(count, static_cast<std::int64_t>(max) - EnergyBallCount));
  // The other side always serves a pet first; the player's side does so only when configured.
  if (Config()->FillEnergyBallPetFirst || !IsMySide()) {
    for (const auto& pet : _inBoardPets) {
      if (pet->State != GamePetState::InBoard || pet->FavorateFood != PetFoodType::EnergyBall ||
          pet->IsEnergyFullyMax())
        continue;
      // With a storage limit of 10, 8 balls held and a count of 5, n is 2. A pet missing 1 point
      // takes one ball, and the other flies to the storage.
      const std::int32_t c = std::min(n, pet->EnergyRest);
      if (c > 0) {
        PetListView->AniFillEnergyBallToPet(*pet, c, false, true, duration);
        EnergyIncrementCounter += c;
        n -= c;
      }
      // Only the first matching pet is served; what it does not need goes on to the storage.
      break;
    }
  }
  // Balls are sent one at a time, each as its own animation. EnergyBallCount is not raised here,
  // only the increment counter.
  for (std::int32_t i = 0; i < n; ++i) {
    PetListView->AniFillEnergyBall(globalPosition, 1, duration);
    ++EnergyIncrementCounter;
  }
  // The timer ends 0.1 after the flight, so states are refreshed once the balls have landed. It is
  // guarded because the board's timer may outlast this list.
  HoldBoard(duration + 0.1f, Guarded([](DudodPetList& list) { list.UpdatePetStates(); }));
  return true;
}

bool DudodPetList::AniFillEnergyAll(Engine::Vector3 globalPosition, std::int32_t count, float duration) {
  if (count < 1 || EnergyDisabled) return false;
  bool started = false;
  const auto hand = _inBoardPets;
  for (const auto& pet : hand) {
    // Cards that are full or not in the InBoard state are passed over; if that leaves none, no
    // timer is started and the result is false.
    if (pet->State != GamePetState::InBoard || pet->IsEnergyMax()) continue;
    EnergyIncrementCounter += PetListView->AniFillEnergy(globalPosition, count, 0, *pet, duration);
    started = true;
  }
  if (!started) return false;
  HoldBoard(duration + 0.1f, {});
  return true;
}

bool DudodPetList::AniFillEnergyFirst(Engine::Vector3 globalPosition, std::int32_t count, float duration) {
  if (count < 1 || EnergyDisabled) return false;
  const auto hand = _inBoardPets;
  for (const auto& pet : hand) {
    // The first eligible card in hand order takes the whole count, and the rest are not
    // considered.
    if (pet->State != GamePetState::InBoard || pet->IsEnergyMax()) continue;
    EnergyIncrementCounter += PetListView->AniFillEnergy(globalPosition, count, 0, *pet, duration);
    HoldBoard(duration + 0.1f, {});
    return true;
  }
  return false;
}

bool DudodPetList::AniFillEnergyByFood(const DudodPiece& piece, std::int32_t count, bool share,
                                       const DudodSkill* except, float duration) {
  if (EnergyDisabled) return false;
  // A piece without info counts as having no food and feeds nobody.
  const std::int32_t foodIndex = piece.InfoPtr() ? piece.Info().FavorateFoodIndex : 0;
  if (foodIndex <= 0) return false;
  std::vector<PetPtr> candidates;
  for (const auto& pet : _inBoardPets) {
    if (!pet->CanIncreaseEnergy(false)) continue;
    if (except && pet->Skill.get() == except) continue;
    if (!AnyFavFoodMode && FoodIndex(pet->FavorateFood) != foodIndex && pet->FavorateFood != PetFoodType::Any)
      continue;
    candidates.push_back(pet);
  }
  // Sharing needs both the configuration and the caller's consent. Otherwise only the first match
  // in hand order is fed.
  if (!(Config()->SameFoodEnergyShare && share) && candidates.size() > 1) candidates.resize(1);
  if (candidates.empty()) return false;
  const Engine::Vector3 from = PetListView->PiecePosition(piece);
  for (const auto& pet : candidates) {
    // The count is not divided: with a count of 1 and two candidates, each is sent 1.
    const std::int32_t sent = PetListView->AniFillEnergy(from, count, foodIndex, *pet, duration);
    EnergyIncrementCounter += sent;
    EnergyIncrementByFoodCounter += sent;
  }
  DudodBoard* board = Board();
  // Once the game has a result no timer is added, though the energy is still sent.
  if (board && board->GameResult() == GameResults::None) HoldBoard(duration + 0.1f, {});
  return true;
}

void DudodPetList::IncreaseEnergyBall(std::int32_t value) {
  // The limit is raised to at least 0 because clamp requires its lower bound not to exceed the
  // upper one. With a limit of 10, 8 plus 5 stops at 10, and 1 minus 3 stops at 0.
  const std::int64_t max = std::max(0, EnergyBallStorageMax());
  EnergyBallCount = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      static_cast<std::int64_t>(EnergyBallCount) + value, 0, max));
  PetListView->UpdateEnergyBall();
  if (IsAnyPetEnergyFull()) PetListView->DoControllerEvent(IsMySide() ? "MyPetEnergyFull" : "DefenderPetEnergyFull");
}

// ---- seeds and views ----

void DudodPetList::SetSeed(std::int32_t seed) {
  // The seed is kept besides being applied, because ReloadAllPets rewinds the generator to it.
  _rndSeed = seed;
  _rnd.SetSeed(seed);
}

void DudodPetList::NextSkillSeed() {
  for (const auto& pet : _allPets) {
    // A card without a skill uses up no numbers. Two lists therefore agree on seeds only if their
    // skill cards come in the same order and the generator stands at the same point.
    if (!pet->Skill) continue;
    const std::int32_t a = _rnd.NextInt();
    const std::int32_t b = _rnd.NextInt();
    pet->Skill->UpdateSeed(a ^ b);
  }
}

void DudodPetList::UpdatePetStates() {
  for (const auto& pet : _allPets) pet->PetView->UpdateState();
}

void DudodPetList::SetInBoardPetsState(GamePetState state) {
  // Iterates over a copy, so a state change that alters the hand cannot upset the loop.
  const auto hand = _inBoardPets;
  for (const auto& pet : hand) pet->SetState(state);
}

}  // namespace Vavovi::Game
