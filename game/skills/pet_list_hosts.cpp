/*
 * Connects the board and the turn machine to the two pet lists and their buff rows. One
 * DudodPetListSides object holds both lists weakly, looks one up by side at the time of a call,
 * and reaches a buff row through that list's board. The turn host uses the same object: it serves
 * the card calls from the lists and hands the remaining ones to an inner host. A missing list or
 * inner host is an expected state, in which actions are skipped and questions get a neutral answer
 * such as false, zero, None or an empty list.
 */
#include "game/skills/pet_list_hosts.h"

#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/skills/pet_list_seams.h"
#include "platform/engine/math.h"
#include "game/skills/buff_list.h"
#include "game/skills/pet_list.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Game {

using Model::PlayerSides;

namespace {

// The way to a row leads through the pet list, so without a list there is no row either, even if
// the board still has one. The result is also null when the list has no board or the row is of
// another type.
std::shared_ptr<DudodBuffList> BuffsOf(DudodPetList* list, PlayerSides side) {
  DudodBoard* board = list ? list->Board() : nullptr;
  return board ? std::dynamic_pointer_cast<DudodBuffList>(board->GetBuffList(side)) : nullptr;
}

}  // namespace

// Either list may be null. Construction also marks each list with its side, so it has to happen
// before code that depends on Side. MyPetList is a plain pointer: the player's list must stay
// alive as long as the defender's may use it.
DudodPetListSides::DudodPetListSides(const std::shared_ptr<DudodPetList>& myPetList,
                                     const std::shared_ptr<DudodPetList>& defenderPetList)
    : my_(myPetList), defender_(defenderPetList) {
  if (myPetList) myPetList->Side = PlayerSides::MySide;
  if (defenderPetList) {
    defenderPetList->Side = PlayerSides::DefenderSide;
    // The player's store pays for UseEnergyBallToBlast on both sides.
    defenderPetList->MyPetList = myPetList.get();
  }
}

// The locked pointer is released on return, so the result keeps nothing alive. Use it within the
// call and do not store it. Any side other than MySide selects the defender.
DudodPetList* DudodPetListSides::GetSkillList(PlayerSides side) const {
  return (side == PlayerSides::MySide ? my_ : defender_).lock().get();
}

// For callers that have just the board. Null means that the board has no sides object, that it is
// of another type, or that the list itself is gone.
DudodPetList* DudodPetListSides::GetSkillList(DudodBoard& board, PlayerSides side) {
  const auto* sides = dynamic_cast<const DudodPetListSides*>(board.Sides.get());
  return sides ? sides->GetSkillList(side) : nullptr;
}

// The list's seed is set before the reload, so the reload already works with it. The two seeds
// have separate uses and must not be swapped.
void DudodPetListSides::SetupPetList(PlayerSides side, std::int32_t listSeed, std::int32_t boardSeed) {
  auto* list = GetSkillList(side);
  if (!list) return;
  list->SetSeed(listSeed);
  list->ReloadAllPets(boardSeed);
}

// Unlike SetupPetList this leaves the list's own seed alone.
void DudodPetListSides::ReloadAllPets(PlayerSides side, std::int32_t seed) {
  if (auto* list = GetSkillList(side)) list->ReloadAllPets(seed);
}

void DudodPetListSides::SetInitialEnergy(PlayerSides side) {
  if (auto* list = GetSkillList(side)) list->SetInitialEnergy();
}

void DudodPetListSides::UpdateSkillEnergy(PlayerSides side) {
  if (auto* list = GetSkillList(side)) list->UpdateSkillEnergy();
}

void DudodPetListSides::FinishPreviewAllPets(PlayerSides side) {
  if (auto* list = GetSkillList(side)) list->FinishPreviewAllPets();
}

// Asks the list for the card itself, so an index past the end of the hand and a missing list both
// answer false.
bool DudodPetListSides::HasPet(PlayerSides side, std::int32_t index) {
  auto* list = GetSkillList(side);
  return list && list->GetDudodPet(index) != nullptr;
}

bool DudodPetListSides::IsCardPressed(PlayerSides side, std::int32_t index) {
  auto* list = GetSkillList(side);
  return list && list->GetGamePetIsPressing(index);
}

// Pressing one card also releases the others of that side, as SetGamePetPressing does it; callers
// need not unpress first.
void DudodPetListSides::PressCard(PlayerSides side, std::int32_t index) {
  if (auto* list = GetSkillList(side)) list->SetGamePetPressing(index);
}

void DudodPetListSides::UnpressCards(PlayerSides side) {
  if (auto* list = GetSkillList(side)) list->UnsetGamePetPressing();
}

void DudodPetListSides::FillEnergyAll(PlayerSides side, std::int32_t count) {
  if (auto* list = GetSkillList(side)) list->FillEnergyAll(count);
}

// The board names a starting place, while the list wants a point. The view turns one into the
// other, and the point is then moved half a unit left and up: (2, 3) becomes (1.5, 3.5).
void DudodPetListSides::AniFillEnergyForHigherOne(PlayerSides side, OriginPositionTypes from, std::int32_t value,
                                                  float duration) {
  auto* list = GetSkillList(side);
  if (!list) return;
  Engine::Vector3 position = list->PetListView->GetOriginPosition(from, side);
  position.x -= 0.5f;
  position.y += 0.5f;
  list->AniFillEnergyForHigherOne(position, value, duration);
}

std::vector<std::string> DudodPetListSides::FindFavorateFoods(PlayerSides side) {
  auto* list = GetSkillList(side);
  return list ? list->FindFavorateFoods() : std::vector<std::string>{};
}

std::int32_t DudodPetListSides::EnergyIncrementByFoodCounter(PlayerSides side) {
  auto* list = GetSkillList(side);
  return list ? list->EnergyIncrementByFoodCounter : 0;
}

void DudodPetListSides::HandlePetsNewTurn(PlayerSides side) {
  if (auto* list = GetSkillList(side)) list->HandleNewTurn();
}

bool DudodPetListSides::ContainsFavorateFood(PlayerSides side, const std::string& key) {
  auto* list = GetSkillList(side);
  return list && list->ContainsFavorateFood(key);
}

// The mode is kept per list, so switching it on for one side leaves the other side's answer
// unchanged.
void DudodPetListSides::SetAnyFavFoodMode(PlayerSides side, bool value) {
  if (auto* list = GetSkillList(side)) list->SetAnyFavFoodMode(value);
}

bool DudodPetListSides::AnyFavFoodMode(PlayerSides side) {
  auto* list = GetSkillList(side);
  return list && list->AnyFavFoodMode;
}

bool DudodPetListSides::AniFillEnergyByFood(PlayerSides side, DudodPiece& piece, std::int32_t count, bool share,
                                            DudodPiece*, float duration) {
  auto* list = GetSkillList(side);
  return list && list->AniFillEnergyByFood(piece, count, share, nullptr, duration);
}

void DudodPetListSides::AniFillEnergyAll(PlayerSides side, Engine::Vector3 position, std::int32_t count,
                                         float duration) {
  if (auto* list = GetSkillList(side)) list->AniFillEnergyAll(position, count, duration);
}

bool DudodPetListSides::AniFillEnergyBall(PlayerSides side, OriginPositionTypes from, std::int32_t count,
                                          float duration) {
  auto* list = GetSkillList(side);
  return list && list->AniFillEnergyBall(from, count, duration);
}

bool DudodPetListSides::FillExtraPets(PlayerSides side, std::int32_t count) {
  auto* list = GetSkillList(side);
  return list && list->FillExtraPets(count);
}

// Reaches the row directly and shows no notice, unlike the shield that a finished cast makes.
void DudodPetListSides::CreateShield(PlayerSides side, OriginPositionTypes from, std::int32_t hp, bool addMode) {
  if (auto buffs = BuffsOf(GetSkillList(side), side)) buffs->GetOrCreateShield(from, hp, addMode);
}

// None stands for a missing row as well as for whatever the row itself answers with None.
OriginPositionTypes DudodPetListSides::FindBuffPosition(PlayerSides side, Model::AttackAbilities ability,
                                                        bool highlight) {
  auto buffs = BuffsOf(GetSkillList(side), side);
  return buffs ? buffs->FindPosition(ability, highlight) : OriginPositionTypes::None;
}

OriginPositionTypes DudodPetListSides::FindPetPosition(PlayerSides side, Model::AttackAbilities ability) {
  auto* list = GetSkillList(side);
  if (!list) return OriginPositionTypes::None;
  // The board's seam asks for None when no card has it; the list's own
  // answer for an attack ability is Step.
  return list->FindGamePet(ability) ? list->FindPosition(ability) : OriginPositionTypes::None;
}

// Works on the player's row only, and picks buffs by ability. The function below takes a side and
// picks them by the pet's key instead.
void DudodPetListSides::HandleReduceBuffHp(Model::AttackAbilities ability) {
  if (auto buffs = BuffsOf(GetSkillList(PlayerSides::MySide), PlayerSides::MySide)) buffs->HandleReduceBuffHp(ability);
}

void DudodPetListSides::HandleReduceBuffHpOfPet(PlayerSides side, const Model::PlayerPetItem& petItem) {
  if (auto buffs = BuffsOf(GetSkillList(side), side)) buffs->HandleReduceBuffHp(petItem.Pet);
}

// The player's cards return to InBoard whatever state they were in, including cards already cast,
// while the defender's become Defeated. Each side is handled even if the other list is gone.
void DudodPetListSides::SetPetsForLevelClear() {
  if (auto* my = GetSkillList(PlayerSides::MySide)) my->SetInBoardPetsState(GamePetState::InBoard);
  if (auto* defender = GetSkillList(PlayerSides::DefenderSide)) defender->SetInBoardPetsState(GamePetState::Defeated);
}

// Uses up the player's fully charged cards for the win bonus. Each one pays its energy balls,
// cools down and loses bonus times; the result has one position per card paid, in hand order.
// Cards without full energy are passed over, and with no list the result is empty.
std::vector<OriginPositionTypes> DudodPetListSides::TakeWinBonusPets() {
  std::vector<OriginPositionTypes> out;
  auto* my = GetSkillList(PlayerSides::MySide);
  if (!my) return out;
  // The calls below redraw and may move cards: walk a copy of the hand,
  // each card held.
  const auto hand = my->InBoardPets();
  for (const auto& pet : hand) {
    if (!pet->IsEnergyMax()) continue;
    // The payment has to come before the cooldown, which may change the EnergyRest it is based on.
    if (pet->EnergyRest > 0) my->DecreaseEnergyBall(pet->EnergyRest);
    pet->CoolDownEnergy();
    pet->DecreaseBonusTimes();
    // Tested after the decrease: a card left with 1 stays usable for a later call, while one left
    // with 0 is disabled and moved out.
    const bool spent = pet->BonusTimes < 1;
    if (spent) pet->SetSkillDisabled(true);
    // The position is noted before the card is moved out, so the bonus starts from where the card
    // lay in the hand.
    out.push_back(pet->PositionType);
    if (spent)
      if (auto* view = DudodPetList::CardView(*pet)) view->MoveOut(0.2f, {});
  }
  return out;
}

// ---- the turn machine's host ----

PetListTurnHost::PetListTurnHost(std::shared_ptr<IBoardTurnHost> inner, std::shared_ptr<DudodPetListSides> sides)
    : inner_(std::move(inner)), sides_(std::move(sides)) {}

// A missing list counts as idle; the answer false would leave a caller that waits for it waiting
// for good.
bool PetListTurnHost::IsUpdaterIdle(PlayerSides side) {
  auto* list = List(side);
  return !list || list->PetListView->IsUpdaterIdle();
}

// Casts for the player. None means that there was no list to ask, which differs from the refusal
// codes of the list itself.
Model::SkillStatusCode PetListTurnHost::ShowAndCastSkill(std::int32_t index) {
  auto* list = List(PlayerSides::MySide);
  return list ? list->ShowAndCastSkill(index) : Model::SkillStatusCode::None;
}

// The defender goes through the automatic cast, which adds the check for a full buff row.
Model::SkillStatusCode PetListTurnHost::AutoShowAndCastSkill(std::int32_t index) {
  auto* list = List(PlayerSides::DefenderSide);
  return list ? list->AutoShowAndCastSkill(index) : Model::SkillStatusCode::None;
}

// Advances the cast of one side and answers whether it is still going on, so it is meant to be
// asked frame after frame until it says false.
bool PetListTurnHost::UpdateSkillCasting(PlayerSides side) {
  auto* list = List(side);
  if (!list) return false;
  // The kind runs only on frames whose popper queue has emptied.
  DudodBoard* board = list->Board();
  // With poppers still queued the cast is reported but not advanced. A skill that has already
  // finished therefore stays open until the attacks it queued have been worked off.
  if (board && board->PopperCount() > 0) return list->IsSkillCasting();
  list->UpdateSkillCasting();
  // Asked after the update, because that call may have just cleared the casting card.
  return list->IsSkillCasting();
}

bool PetListTurnHost::IsAnySkillReady(PlayerSides side) {
  auto* list = List(side);
  return list && list->IsAnySkillReady();
}

// Takes no starting place, unlike the function of the same name on the sides object; the list uses
// its side's base.
void PetListTurnHost::AniFillEnergyBall(PlayerSides side, std::int32_t count, float duration) {
  if (auto* list = List(side)) list->AniFillEnergyBall(count, duration);
}

void PetListTurnHost::MaximunEnergy(PlayerSides side) {
  if (auto* list = List(side)) list->MaximunEnergy();
}

void PetListTurnHost::UpdatePetStates(PlayerSides side) {
  if (auto* list = List(side)) list->UpdatePetStates();
}

void PetListTurnHost::FillPets(PlayerSides side) {
  if (auto* list = List(side)) list->FillPets();
}

void PetListTurnHost::PreviewAllPets(PlayerSides side, float delay) {
  if (auto* list = List(side)) list->PreviewAllPets(delay);
}

void PetListTurnHost::NextSkillSeed(PlayerSides side) {
  if (auto* list = List(side)) list->NextSkillSeed();
}

void PetListTurnHost::ResetEnergyCounters(PlayerSides side) {
  if (auto* list = List(side)) list->ResetEnergyCounter();
}

std::int32_t PetListTurnHost::EnergyIncrementByFoodCounter() {
  auto* list = List(PlayerSides::MySide);
  return list ? list->EnergyIncrementByFoodCounter : 0;
}

// Hints are for a player who can act, so a replay shows none.
void PetListTurnHost::ShowPetUseHints() {
  if (GamePlays::IsReplaying()) return;
  if (auto* list = List(PlayerSides::MySide)) list->ShowUseHints();
}

void PetListTurnHost::SetInBoardPetsInBoard(PlayerSides side) {
  if (auto* list = List(side)) list->SetInBoardPetsState(GamePetState::InBoard);
}

// The state is set on the whole hand first, then each card that has a view is sent out with a
// duration of 0. The loop walks a copy, so moving a card may change the list's hand. A card
// without a view still ends up Defeated.
void PetListTurnHost::DefeatInBoardPets(PlayerSides side) {
  auto* list = List(side);
  if (!list) return;
  list->SetInBoardPetsState(GamePetState::Defeated);
  const auto hand = list->InBoardPets();
  for (const auto& pet : hand)
    if (auto* view = DudodPetList::CardView(*pet)) view->MoveOut(0.0f, {});
}

void PetListTurnHost::AniFakeMoveOutAllPets() {
  if (auto* list = List(PlayerSides::MySide)) list->AniFakeMoveOutAllPets();
}

// Serves the defender's cards only; HandlePetsNewTurn on the sides object does the same for a side
// of the caller's choice.
void PetListTurnHost::DefenderPetsNewTurn() {
  if (auto* list = List(PlayerSides::DefenderSide)) list->HandleNewTurn();
}

// From here on the calls go to the inner host and not to the lists, buff questions included.
// Without an inner host bool{} gives false, so a row then counts as not full.
bool PetListTurnHost::IsBuffListFull(Model::PlayerSides side) {
  return inner_ ? inner_->IsBuffListFull(side) : bool{};
}

// False without an inner host.
bool PetListTurnHost::DefenderBuffsNewTurn() {
  return inner_ ? inner_->DefenderBuffsNewTurn() : bool{};
}

void PetListTurnHost::ClearBuffs(Model::PlayerSides side) {
  if (inner_) inner_->ClearBuffs(side);
}

void PetListTurnHost::ClearMySummedRecord() {
  if (inner_) inner_->ClearMySummedRecord();
}

void PetListTurnHost::HideSkillPanel() {
  if (inner_) inner_->HideSkillPanel();
}

void PetListTurnHost::SetBattlePhase(Model::BattlePhase phase) {
  if (inner_) inner_->SetBattlePhase(phase);
}

void PetListTurnHost::ShowStickCount() {
  if (inner_) inner_->ShowStickCount();
}

void PetListTurnHost::ShowBuffAttack(Model::PlayerSides side) {
  if (inner_) inner_->ShowBuffAttack(side);
}

void PetListTurnHost::ShowRoundRank(std::int32_t rank) {
  if (inner_) inner_->ShowRoundRank(rank);
}

void PetListTurnHost::ShowNotice(const std::string& key) {
  if (inner_) inner_->ShowNotice(key);
}

void PetListTurnHost::ShowStepRestWarning(std::int32_t stepRest) {
  if (inner_) inner_->ShowStepRestWarning(stepRest);
}

void PetListTurnHost::ShowStickDownRing(float duration) {
  if (inner_) inner_->ShowStickDownRing(duration);
}

void PetListTurnHost::HideStickIndicators() {
  if (inner_) inner_->HideStickIndicators();
}

void PetListTurnHost::HideUndoButton() {
  if (inner_) inner_->HideUndoButton();
}

void PetListTurnHost::HideMatchCount() {
  if (inner_) inner_->HideMatchCount();
}

void PetListTurnHost::HideStepTime() {
  if (inner_) inner_->HideStepTime();
}

void PetListTurnHost::HideSettingsButton() {
  if (inner_) inner_->HideSettingsButton();
}

void PetListTurnHost::ShowShield(bool animate) {
  if (inner_) inner_->ShowShield(animate);
}

void PetListTurnHost::ShowCombo(std::int32_t combo) {
  if (inner_) inner_->ShowCombo(combo);
}

void PetListTurnHost::HideCombo() {
  if (inner_) inner_->HideCombo();
}

void PetListTurnHost::ShowGoalBar() {
  if (inner_) inner_->ShowGoalBar();
}

// With no inner host no window counts as open, so a caller that waits for windows to close is not
// held up.
bool PetListTurnHost::IsAnyWindowPopped() {
  return inner_ ? inner_->IsAnyWindowPopped() : bool{};
}

bool PetListTurnHost::IsWindowPopped(TurnWindowLayer layer) {
  return inner_ ? inner_->IsWindowPopped(layer) : bool{};
}

void PetListTurnHost::UpdateSkillWindow(bool show) {
  if (inner_) inner_->UpdateSkillWindow(show);
}

void PetListTurnHost::RefreshStickHint() {
  if (inner_) inner_->RefreshStickHint();
}

void PetListTurnHost::ClearTargetHighlight() {
  if (inner_) inner_->ClearTargetHighlight();
}

void PetListTurnHost::SetupAssessmentScreen() {
  if (inner_) inner_->SetupAssessmentScreen();
}

void PetListTurnHost::ShowTargetHints(float delay) {
  if (inner_) inner_->ShowTargetHints(delay);
}

void PetListTurnHost::HideGoalRewardPreview() {
  if (inner_) inner_->HideGoalRewardPreview();
}

void PetListTurnHost::CloseSkillTips() {
  if (inner_) inner_->CloseSkillTips();
}

void PetListTurnHost::ClearSkillAiming() {
  if (inner_) inner_->ClearSkillAiming();
}

void PetListTurnHost::ClearStickTouchAiming() {
  if (inner_) inner_->ClearStickTouchAiming();
}

void PetListTurnHost::DefenderStickNewTurn() {
  if (inner_) inner_->DefenderStickNewTurn();
}

void PetListTurnHost::SetupGoalCounter(float previewSeconds) {
  if (inner_) inner_->SetupGoalCounter(previewSeconds);
}

bool PetListTurnHost::IsTowerGoal() {
  return inner_ ? inner_->IsTowerGoal() : bool{};
}

// Without an inner host nothing is shown and the answer is false.
bool PetListTurnHost::ShowMoveHints() {
  return inner_ ? inner_->ShowMoveHints() : bool{};
}

void PetListTurnHost::ShowStickHints(bool qte) {
  if (inner_) inner_->ShowStickHints(qte);
}

void PetListTurnHost::CalculateFoodHints() {
  if (inner_) inner_->CalculateFoodHints();
}

void PetListTurnHost::RecalculateMoveHints() {
  if (inner_) inner_->RecalculateMoveHints();
}

void PetListTurnHost::ClearHints() {
  if (inner_) inner_->ClearHints();
}

bool PetListTurnHost::HasFoodHints() {
  return inner_ ? inner_->HasFoodHints() : bool{};
}

bool PetListTurnHost::HasTouchHint() {
  return inner_ ? inner_->HasTouchHint() : bool{};
}

// The value-initialised result is 0 when there is no inner host.
std::int32_t PetListTurnHost::UndoStickActions() {
  return inner_ ? inner_->UndoStickActions() : std::int32_t{};
}

// False without an inner host, so a caller that waits for the automation to end can go on.
bool PetListTurnHost::IsStickAutomationWorking() {
  return inner_ ? inner_->IsStickAutomationWorking() : bool{};
}

void PetListTurnHost::OpenDoor() {
  if (inner_) inner_->OpenDoor();
}

void PetListTurnHost::PlayBgm(std::int32_t bgmId) {
  if (inner_) inner_->PlayBgm(bgmId);
}

void PetListTurnHost::PlaySound(const std::string& key) {
  if (inner_) inner_->PlaySound(key);
}

void PetListTurnHost::PlaySoundLoop(const std::string& key) {
  if (inner_) inner_->PlaySoundLoop(key);
}

void PetListTurnHost::StopSoundLoop(const std::string& key) {
  if (inner_) inner_->StopSoundLoop(key);
}

void PetListTurnHost::ShowTurnDialog(Model::PlayerSides side) {
  if (inner_) inner_->ShowTurnDialog(side);
}

// Carries the events of the turn machine. The events of a counted cast, "SkillUsedAttack" and
// "SkillUsedDefend", do not pass here; DoCastSkill sends them through the list's view.
void PetListTurnHost::ControllerEvent(const std::string& key) {
  if (inner_) inner_->ControllerEvent(key);
}

}  // namespace Vavovi::Game
