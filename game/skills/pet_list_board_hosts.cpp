/*
 * Splits each board host call between two targets: calls about a side's cards or buffs go to the
 * shared pet-list sides, and the rest pass unchanged to the wrapped host. Both pointers are set in
 * the constructors and may be null, so every path tests its target first. With the target absent,
 * a command does nothing and a query answers with an empty value: false, zero, a null pointer or
 * an empty container. Buff and weapon queries take a longer route, from side to list to board to
 * that side's buff list, and any gap on the way counts as no buffs. The hosts keep no other state,
 * so what a call answers depends on the lists and the inner host at that moment.
 */
#include "game/skills/pet_list_board_hosts.h"

#include <utility>

#include "game/board/dudod_board.h"
#include "game/skills/buff.h"
#include "game/skills/buff_list.h"
#include "game/skills/pet_card.h"
#include "game/skills/pet_list.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Game {

using Model::PlayerSides;

// ---- PetListStartHost ----

PetListStartHost::PetListStartHost(std::shared_ptr<IBoardStartHost> inner, std::shared_ptr<DudodPetListSides> sides)
    : inner_(std::move(inner)), sides_(std::move(sides)) {}

void PetListStartHost::UpdateSkillEnergy(PlayerSides side) {
  if (sides_) sides_->UpdateSkillEnergy(side);
}

// Both seeds are plain 32-bit integers, so swapping them would still compile; keep the list seed
// first and the board seed second, here and in the sides' method.
void PetListStartHost::SetupPetList(PlayerSides side, std::int32_t listSeed, std::int32_t boardSeed) {
  if (sides_) sides_->SetupPetList(side, listSeed, boardSeed);
}

// Walks the whole deck, not just the hand. Cards without an item are skipped, so positions in the
// result need not match positions in AllPets: with items A, none, B the result is A, B, and B
// moves from index 2 to 1.
IBoardStartHost::PetItems PetListStartHost::GetPetItems(PlayerSides side) {
  PetItems out;
  // The const cast makes no copy. Each returned pointer shares ownership of the card's own item,
  // so a change made through the result is seen by the card too.
  if (auto* list = List(side))
    for (const auto& pet : list->AllPets())
      if (pet->PetItem) out.push_back(std::const_pointer_cast<Model::PlayerPetItem>(pet->PetItem));
  // Empty both for an absent list and for a deck without items; the caller can't tell the two
  // apart.
  return out;
}

// Gathers the items carried by the side's buffs, as GetPetItems does for its cards. The two
// results are separate, and nothing here removes an item that appears in both or twice in one row.
IBoardStartHost::PetItems PetListStartHost::GetBuffPetItems(PlayerSides side) {
  PetItems out;
  auto* list = List(side);
  // The host has no board pointer of its own, so the board is reached through the side's list. A
  // side without a list therefore reports no buff items, even if a board exists.
  DudodBoard* board = list ? list->Board() : nullptr;
  // The board hands out its buff list under a more general type, and Buffs() is needed from the
  // concrete one. The cast gives null for a null list or one of another kind, and the next line
  // treats both as no buffs.
  const auto row = board ? std::dynamic_pointer_cast<DudodBuffList>(board->GetBuffList(side)) : nullptr;
  if (!row) return out;
  // An entry counts only if it is a DudodBuff and has an item. From three entries, one of another
  // type, one without an item and one with an item, a single item is returned.
  for (const auto& entry : row->Buffs())
    if (const auto buff = std::dynamic_pointer_cast<DudodBuff>(entry); buff && buff->PetItem())
      out.push_back(buff->PetItem());
  return out;
}

void PetListStartHost::SetAnyFavFoodMode(PlayerSides side, bool value) {
  if (sides_) sides_->SetAnyFavFoodMode(side, value);
}

// Without the sides the mode reads as off, and a value passed to SetAnyFavFoodMode in that state
// is not remembered.
bool PetListStartHost::AnyFavFoodMode(PlayerSides side) { return sides_ && sides_->AnyFavFoodMode(side); }

bool PetListStartHost::ContainsFavorateFood(PlayerSides side, const std::string& key) {
  return sides_ && sides_->ContainsFavorateFood(side, key);
}

// The result can be null, since no inner host means no goal; the caller has to allow for that
// before using it. The same holds for ChangeLevelGoal.
std::shared_ptr<ILevelGoal> PetListStartHost::SetupLevelGoal(const Infos::LevelInfo& level) {
  return inner_ ? inner_->SetupLevelGoal(level) : std::shared_ptr<ILevelGoal>{};
}

std::shared_ptr<ILevelGoal> PetListStartHost::ChangeLevelGoal(const Infos::LevelWinCondition& condition, float previewSeconds) {
  return inner_ ? inner_->ChangeLevelGoal(condition, previewSeconds) : std::shared_ptr<ILevelGoal>{};
}

void PetListStartHost::HideGoalAndPlayerBars() {
  if (inner_) inner_->HideGoalAndPlayerBars();
}

void PetListStartHost::UpdateBasicUI(bool animate) {
  if (inner_) inner_->UpdateBasicUI(animate);
}

void PetListStartHost::SetupEmptyStick() {
  if (inner_) inner_->SetupEmptyStick();
}

void PetListStartHost::HideStickIndicators() {
  if (inner_) inner_->HideStickIndicators();
}

void PetListStartHost::UpdateBackground(std::int32_t index, Infos::SceneColorMode colorMode) {
  if (inner_) inner_->UpdateBackground(index, colorMode);
}

void PetListStartHost::SetAutoFillClosed(bool closed) {
  if (inner_) inner_->SetAutoFillClosed(closed);
}

void PetListStartHost::CreateRowLogicEffects() {
  if (inner_) inner_->CreateRowLogicEffects();
}

void PetListStartHost::DestroyRowLogicEffects() {
  if (inner_) inner_->DestroyRowLogicEffects();
}

void PetListStartHost::ShowInfoText(Model::PlayerSides side, const std::string& name, std::int32_t level) {
  if (inner_) inner_->ShowInfoText(side, name, level);
}

void PetListStartHost::HideInfoText(Model::PlayerSides side) {
  if (inner_) inner_->HideInfoText(side);
}

void PetListStartHost::CheckShowStickHint(bool force) {
  if (inner_) inner_->CheckShowStickHint(force);
}

void PetListStartHost::ShowDebugLevelKey(const std::string& key) {
  if (inner_) inner_->ShowDebugLevelKey(key);
}

void PetListStartHost::UpdateProfession(std::int32_t index, Model::CardProfession profession) {
  if (inner_) inner_->UpdateProfession(index, profession);
}

// Zero is also the answer when there is no inner host, in which case the board is left untouched.
std::int32_t PetListStartHost::PlaceTowersAndUpgrade(DudodBoard& board, bool hasDefenseTowers) {
  return inner_ ? inner_->PlaceTowersAndUpgrade(board, hasDefenseTowers) : std::int32_t{};
}

void PetListStartHost::AfterFill(DudodBoard& board) {
  if (inner_) inner_->AfterFill(board);
}

void PetListStartHost::ControllerEvent(const std::string& key) {
  if (inner_) inner_->ControllerEvent(key);
}

bool PetListStartHost::IsSkillPanelOpened() {
  return inner_ ? inner_->IsSkillPanelOpened() : bool{};
}

void PetListStartHost::ClearForReset() {
  if (inner_) inner_->ClearForReset();
}

void PetListStartHost::SceneEntered() {
  if (inner_) inner_->SceneEntered();
}

// ---- PetListResultHost ----

PetListResultHost::PetListResultHost(std::shared_ptr<IBoardResultHost> inner, std::shared_ptr<DudodPetListSides> sides)
    : inner_(std::move(inner)), sides_(std::move(sides)) {}

// Takes no side, unlike the other card calls here; the sides object handles the choice of lists
// itself.
void PetListResultHost::SetPetsForLevelClear() {
  if (sides_) sides_->SetPetsForLevelClear();
}

// An empty vector means there are no bonus cards to work through, and is also the answer when the
// sides are absent.
std::vector<OriginPositionTypes> PetListResultHost::TakeWinBonusPets() {
  return sides_ ? sides_->TakeWinBonusPets() : std::vector<OriginPositionTypes>{};
}

void PetListResultHost::FinishPreviewAllPets(PlayerSides side) {
  if (sides_) sides_->FinishPreviewAllPets(side);
}

// Zero without an inner host, so a countdown fed from this value stands still, and code dividing
// by it must check first.
float PetListResultHost::FrameTime() const {
  return inner_ ? inner_->FrameTime() : float{};
}

void PetListResultHost::ShowSteps(std::int32_t steps, bool red) {
  if (inner_) inner_->ShowSteps(steps, red);
}

void PetListResultHost::ShowStepShield(std::int32_t shield, bool animate) {
  if (inner_) inner_->ShowStepShield(shield, animate);
}

void PetListResultHost::ShowStickCount(std::int32_t count, std::int32_t size) {
  if (inner_) inner_->ShowStickCount(count, size);
}

void PetListResultHost::HideStickCount() {
  if (inner_) inner_->HideStickCount();
}

void PetListResultHost::ShowDishLength(std::int32_t length) {
  if (inner_) inner_->ShowDishLength(length);
}

void PetListResultHost::ShowScoreRate(float rate) {
  if (inner_) inner_->ShowScoreRate(rate);
}

void PetListResultHost::ShowStepTime(std::int32_t seconds) {
  if (inner_) inner_->ShowStepTime(seconds);
}

void PetListResultHost::HideStepTime() {
  if (inner_) inner_->HideStepTime();
}

void PetListResultHost::ShowBattleRestTime(Vessa::TimeSpan rest) {
  if (inner_) inner_->ShowBattleRestTime(rest);
}

void PetListResultHost::ShowBattleExtraTime(Vessa::TimeSpan extra) {
  if (inner_) inner_->ShowBattleExtraTime(extra);
}

void PetListResultHost::HideBattleRestTime() {
  if (inner_) inner_->HideBattleRestTime();
}

void PetListResultHost::HideStickIndicators() {
  if (inner_) inner_->HideStickIndicators();
}

void PetListResultHost::ShowLevelClear() {
  if (inner_) inner_->ShowLevelClear();
}

void PetListResultHost::ShakeMainBody(float strength) {
  if (inner_) inner_->ShakeMainBody(strength);
}

void PetListResultHost::ShowLostStep() {
  if (inner_) inner_->ShowLostStep();
}

void PetListResultHost::ShakeSteps(float strength) {
  if (inner_) inner_->ShakeSteps(strength);
}

void PetListResultHost::CreateReduceStepPop(std::int32_t damaged) {
  if (inner_) inner_->CreateReduceStepPop(damaged);
}

void PetListResultHost::SetSettingsButtonVisible(bool visible) {
  if (inner_) inner_->SetSettingsButtonVisible(visible);
}

// False without an inner host, so a missing view reads as idle automation and does not hold back a
// caller waiting for it to end.
bool PetListResultHost::IsStickAutomationWorking() const {
  return inner_ ? inner_->IsStickAutomationWorking() : bool{};
}

void PetListResultHost::StickMatchPop(bool forceFinishStep) {
  if (inner_) inner_->StickMatchPop(forceFinishStep);
}

void PetListResultHost::UndoStickActions() {
  if (inner_) inner_->UndoStickActions();
}

void PetListResultHost::CreateBonusDish(DudodBoard& board, OriginPositionTypes from, Infos::DishTypes dishType, float score) {
  if (inner_) inner_->CreateBonusDish(board, from, dishType, score);
}

void PetListResultHost::HandleWinFinal() {
  if (inner_) inner_->HandleWinFinal();
}

void PetListResultHost::HandleLoseFinal() {
  if (inner_) inner_->HandleLoseFinal();
}

void PetListResultHost::SetupBattleStart() {
  if (inner_) inner_->SetupBattleStart();
}

void PetListResultHost::UpdateScore() {
  if (inner_) inner_->UpdateScore();
}

void PetListResultHost::HideMyBar() {
  if (inner_) inner_->HideMyBar();
}

void PetListResultHost::CheckShowStickHint(bool force) {
  if (inner_) inner_->CheckShowStickHint(force);
}

// ---- PetListDefenseHost ----

PetListDefenseHost::PetListDefenseHost(std::shared_ptr<IBoardDefenseHost> inner, std::shared_ptr<DudodPetListSides> sides)
    : inner_(std::move(inner)), sides_(std::move(sides)) {}

void PetListDefenseHost::ReloadAllPets(PlayerSides side, std::int32_t seed) {
  if (sides_) sides_->ReloadAllPets(side, seed);
}

void PetListDefenseHost::SetInitialEnergy(PlayerSides side) {
  if (sides_) sides_->SetInitialEnergy(side);
}

// The index is passed on unchecked; the short circuit only guards against missing sides, in which
// case every index reads as having no card.
bool PetListDefenseHost::HasPet(PlayerSides side, std::int32_t index) { return sides_ && sides_->HasPet(side, index); }

// False can mean a card that is not pressed or sides that are absent; HasPet does not separate
// these cases either when the sides are missing.
bool PetListDefenseHost::IsCardPressed(PlayerSides side, std::int32_t index) {
  return sides_ && sides_->IsCardPressed(side, index);
}

void PetListDefenseHost::PressCard(PlayerSides side, std::int32_t index) {
  if (sides_) sides_->PressCard(side, index);
}

// Takes a side but no index, unlike PressCard, so a press cannot be undone for one chosen card
// through this host.
void PetListDefenseHost::UnpressCards(PlayerSides side) {
  if (sides_) sides_->UnpressCards(side);
}

// The callback is moved on, so the inner host owns it and decides when it runs. Without an inner
// host it is dropped without being called.
void PetListDefenseHost::FadeInDefenderCards(std::function<void()> finished) {
  if (inner_) inner_->FadeInDefenderCards(std::move(finished));
}

bool PetListDefenseHost::RequireUndoStickAction(std::int32_t index) {
  return inner_ ? inner_->RequireUndoStickAction(index) : bool{};
}

// Takes a side and a card index just as HasPet does, yet goes to the inner host, because opening
// the panel belongs to the view and not to the card lists.
void PetListDefenseHost::ShowPetSkillPanel(Model::PlayerSides side, std::int32_t index) {
  if (inner_) inner_->ShowPetSkillPanel(side, index);
}

void PetListDefenseHost::SetStickEnabled(bool enabled) {
  if (inner_) inner_->SetStickEnabled(enabled);
}

void PetListDefenseHost::HideStickCount() {
  if (inner_) inner_->HideStickCount();
}

void PetListDefenseHost::ShowDefenseEditStart() {
  if (inner_) inner_->ShowDefenseEditStart();
}

void PetListDefenseHost::ClearMyBorder() {
  if (inner_) inner_->ClearMyBorder();
}

void PetListDefenseHost::SetupDefenseSetup() {
  if (inner_) inner_->SetupDefenseSetup();
}

// ---- PetListTouchHost ----

PetListTouchHost::PetListTouchHost(std::shared_ptr<IStickTouchHost> inner, std::shared_ptr<DudodPetListSides> sides)
    : inner_(std::move(inner)), sides_(std::move(sides)) {}

namespace {
// Shared lookup for the three weapon methods below. Null stands for any of four gaps: no list, no
// board, no buff list for the side, or one of another type. The returned shared pointer keeps the
// row alive while the caller uses it.
std::shared_ptr<DudodBuffList> RowOf(DudodPetList* list, PlayerSides side) {
  DudodBoard* board = list ? list->Board() : nullptr;
  return board ? std::dynamic_pointer_cast<DudodBuffList>(board->GetBuffList(side)) : nullptr;
}
}  // namespace

bool PetListTouchHost::HasWeaponBuff(PlayerSides side) {
  const auto row = RowOf(List(side), side);
  return row && row->GetWeapon() != nullptr;
}

// With no row there is nothing to remove and the call ends quietly, so callers need not ask
// HasWeaponBuff first.
void PetListTouchHost::RemoveWeaponBuff(PlayerSides side) {
  if (const auto row = RowOf(List(side), side)) row->RemoveWeaponBuff(nullptr);
}

// Counts the row's weapon buffs, while HasWeaponBuff asks the row for its current weapon; they are
// separate queries on the row. Two entries give 2, and a missing row gives 0.
std::int32_t PetListTouchHost::WeaponBuffCount(PlayerSides side) {
  const auto row = RowOf(List(side), side);
  return row ? static_cast<std::int32_t>(row->WeaponBuffs().size()) : 0;
}

// Goes through the sides rather than RowOf, since energy belongs to the cards and needs neither a
// board nor a buff row to be looked up here.
void PetListTouchHost::FillEnergyAll(PlayerSides side, std::int32_t count) {
  if (sides_) sides_->FillEnergyAll(side, count);
}

void PetListTouchHost::DefenderStickAttack(std::int32_t index) {
  if (inner_) inner_->DefenderStickAttack(index);
}

void PetListTouchHost::ShakeHud(float strength) {
  if (inner_) inner_->ShakeHud(strength);
}

void PetListTouchHost::ShowLostStep() {
  if (inner_) inner_->ShowLostStep();
}

// The text key is a view that owns no characters, so the caller's string must stay alive at least
// until this call returns.
void PetListTouchHost::ShowNotice(std::string_view textKey, bool small) {
  if (inner_) inner_->ShowNotice(textKey, small);
}

void PetListTouchHost::ShowScoreReduce(std::int32_t value) {
  if (inner_) inner_->ShowScoreReduce(value);
}

void PetListTouchHost::ShowHitEffect(std::int32_t u, std::int32_t v, std::int32_t hits) {
  if (inner_) inner_->ShowHitEffect(u, v, hits);
}

void PetListTouchHost::CheckShowStickHint() {
  if (inner_) inner_->CheckShowStickHint();
}

bool PetListTouchHost::IsStickAutomationWorking() const {
  return inner_ ? inner_->IsStickAutomationWorking() : bool{};
}

void PetListTouchHost::WrongMoveShake(DudodPiece& piece, float strength, float duration) {
  if (inner_) inner_->WrongMoveShake(piece, strength, duration);
}

void PetListTouchHost::ShakePiece(DudodPiece& piece, float strength) {
  if (inner_) inner_->ShakePiece(piece, strength);
}

void PetListTouchHost::ShowSideBlocking(DudodPiece& piece) {
  if (inner_) inner_->ShowSideBlocking(piece);
}

// An empty optional means no position is known. It differs from a real position of 0, 0, so test
// it before reading the value.
std::optional<Int2> PetListTouchHost::GetMouseUVPosition() {
  return inner_ ? inner_->GetMouseUVPosition() : std::optional<Int2>{};
}

void PetListTouchHost::UpdateMyBorder() {
  if (inner_) inner_->UpdateMyBorder();
}

void PetListTouchHost::TutorialRemoveHighlightPosition(std::int32_t u, std::int32_t v) {
  if (inner_) inner_->TutorialRemoveHighlightPosition(u, v);
}

void PetListTouchHost::TutortialShowPiecesByTypeId(const std::string& typeId, Infos::LayerId layerId, std::int32_t direction) {
  if (inner_) inner_->TutortialShowPiecesByTypeId(typeId, layerId, direction);
}

// The order of the two pieces carries the drag's direction, and both have the same type, so a swap
// would compile and reverse it.
void PetListTouchHost::TutorialShowPieceDrag(DudodPiece& from, DudodPiece& to) {
  if (inner_) inner_->TutorialShowPieceDrag(from, to);
}

void PetListTouchHost::TutorialHighLightPieces(const std::vector<Int2>& positions, Infos::LayerId layerId, bool multiple) {
  if (inner_) inner_->TutorialHighLightPieces(positions, layerId, multiple);
}

}  // namespace Vavovi::Game
