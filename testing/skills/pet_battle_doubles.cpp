/*
 * Stands in for the views of a pet battle: moves, flights and removals become delayed calls on the
 * harness's world, and what the game asks of the views is written to one shared log. Cards, hands
 * and buff rows each hold a token that their pending calls check, so a call whose owner is gone
 * does nothing. The hands count flights and the cards count moves, and the idle test reads both.
 * PetBattle creates these doubles, links them to the real lists and rows, and hangs them on the
 * board in an order that later steps depend on.
 */
#include "testing/skills/pet_battle_doubles.h"

#include <algorithm>

#include "framework/foundation/seeded_random.h"
#include "game/board/game_plays.h"
#include "game/skills/buff_reads.h"
#include "game/skills/pet_list_board_hosts.h"
#include "game/pieces/actions/attack_actions.h"
#include "platform/engine/tweens.h"

namespace Vavovi::Game::Testing {

// The pending call holds the token weakly; a strong copy would keep it alive and the check could
// not fail. Callers capture a bare `this`, so the check has to come before `done` runs.
void After(Engine::World& world, float seconds, const std::shared_ptr<char>& alive, std::function<void()> done) {
  Engine::Tweens::DelayedCall(world, seconds, [weak = std::weak_ptr<char>(alive), done = std::move(done)] {
    if (!weak.expired() && done) done();
  });
}

// ---- TimedCardView ----

void TimedCardView::MoveOut(float delay, std::function<void()> finished) { Run(delay + 0.3f, std::move(finished)); }

void TimedCardView::MoveFocus(DudodBoard&, Engine::Vector3, float delay, float move, float hold,
                              std::function<void()> finished) {
  // Logged when the move is asked for, not when it ends. With no delay, a move of 0.3 and a hold
  // of 0.4, `finished` runs 0.7 s later.
  log_->push_back("MoveFocus " + Name());
  Run(delay + move + hold, std::move(finished));
}

// Replacing the token expires the old one, so moves under way neither call `finished` nor lower
// Moving. The count is therefore zeroed here; otherwise the hand would stay busy for good.
void TimedCardView::StopTweens() {
  alive_ = std::make_shared<char>();
  Moving = 0;
}

std::string TimedCardView::Name() const { return Pet ? Pet->PetKey().value_or("-") : "-"; }

// Moving falls before `finished` runs, so a callback that asks whether the hand is idle, or starts
// another move, no longer finds this one counted.
void TimedCardView::Run(float seconds, std::function<void()> finished) {
  ++Moving;
  After(world_, seconds, alive_, [this, finished = std::move(finished)] {
    --Moving;
    if (finished) finished();
  });
}

// ---- BattleAimingView ----

void BattleAimingView::ClearSkillAiming() { log_->push_back("ClearSkillAiming"); }

void BattleAimingView::HideUnaimedFoodsAndObstacles() { log_->push_back("HideUnaimedFoodsAndObstacles"); }

void BattleAimingView::ShowSkillAiming(std::int32_t u, std::int32_t v, bool) {
  log_->push_back("Aim " + std::to_string(u) + "," + std::to_string(v));
}

// The shape is logged as its enum number, for example "Aim 3,4 dish 2"; the highlight flag and the
// offsets are left out.
void BattleAimingView::ShowSkillAiming(std::int32_t u, std::int32_t v, Infos::DishTypes shape, bool, float, float) {
  log_->push_back("Aim " + std::to_string(u) + "," + std::to_string(v) + " dish " +
                  std::to_string(static_cast<int>(shape)));
}

void BattleAimingView::ShowSkillAiming(std::int32_t u, std::int32_t v, std::string_view pieceKey, std::int32_t, bool,
                                       float, float) {
  log_->push_back("Aim " + std::to_string(u) + "," + std::to_string(v) + " " + std::string(pieceKey));
}

// ---- TimedHandView ----

std::shared_ptr<DudodPet> TimedHandView::CreatePet(bool) {
  // The view comes first because the card is built on a bare pointer to it. Holding views by
  // unique_ptr keeps that address valid when the vector grows.
  views_.push_back(std::make_unique<TimedCardView>(world_, log_));
  auto pet = std::make_shared<DudodPet>(views_.back().get());
  views_.back()->Pet = pet.get();
  cards_.push_back(pet);
  return pet;
}

// Drops only the hand's share of the card, found by address; it lives on while another owner holds
// it.
void TimedHandView::DestroyPet(DudodPet& pet, bool) {
  std::erase_if(cards_, [&](const std::shared_ptr<DudodPet>& p) { return p.get() == &pet; });
}

// The return value tells how much energy the card could use: 0 if it was already full at launch,
// else `count`. The flight starts in both cases. With a count of 3, EnergyIncreasing rises by 3
// now, and on landing those 3 are taken off and given as real energy, so they are not counted
// twice.
std::int32_t TimedHandView::AniFillEnergy(Engine::Vector3, std::int32_t count, std::int32_t, DudodPet& pet,
                                          float duration) {
  const bool ready = pet.IsEnergyMax();
  pet.EnergyIncreasing += count;
  Fly(duration, [weak = pet.weak_from_this(), count, list = List] {
    auto p = weak.lock();
    if (!p) return;
    p->EnergyIncreasing -= count;
    p->IncreaseEnergy(count);
    if (p->IsEnergyMax() && list) list->PetListView->DoControllerActionText("MyPetEnergyFull", p->PetKey().value_or(""));
  });
  return ready ? 0 : count;
}

void TimedHandView::AniFillEnergyBall(Engine::Vector3, std::int32_t count, float duration) {
  // One flight for each ball, all landing after the same duration: a count of 3 raises Flights by
  // 3 and adds 1 to the store three times. Zero or less starts nothing.
  for (std::int32_t i = 0; i < count; ++i)
    Fly(duration, [list = List] {
      if (list) list->IncreaseEnergyBall(1);
    });
}

void TimedHandView::AniFillEnergyBallToPet(DudodPet& pet, std::int32_t count, bool, bool giveEnergy, float duration) {
  for (std::int32_t i = 0; i < count; ++i)
    Fly(duration, [weak = pet.weak_from_this(), giveEnergy] {
      // Without `giveEnergy` the flight still keeps the hand busy until it lands, but changes no
      // energy.
      if (auto p = weak.lock(); p && giveEnergy) p->IncreaseEnergy(1);
    });
}

// Idle means no flight in the air and no card moving. views_ keeps the views of cards that have
// left the hand, so their unfinished moves count too.
bool TimedHandView::IsUpdaterIdle() {
  if (Flights > 0) return false;
  for (const auto& view : views_)
    if (view->Moving > 0) return false;
  return true;
}

void TimedHandView::ClearSkillAiming() { log_->push_back("ClearSkillAiming"); }

void TimedHandView::ShowNotice(std::string_view key) { log_->push_back("Notice " + std::string(key)); }

void TimedHandView::PlaySound(std::string_view key) { log_->push_back("Sound " + std::string(key)); }

void TimedHandView::DoControllerAction(std::string_view key, std::int32_t value) {
  log_->push_back(std::string(key) + " " + std::to_string(value));
}

void TimedHandView::DoControllerActionText(std::string_view key, std::string_view value) {
  log_->push_back(std::string(key) + " " + std::string(value));
}

void TimedHandView::DoControllerEvent(std::string_view key) { log_->push_back("Event " + std::string(key)); }

// The flight is taken off the count before `landed` runs. `landed` is called unchecked and must
// not be empty.
void TimedHandView::Fly(float duration, std::function<void()> landed) {
  ++Flights;
  After(world_, duration, alive_, [this, landed = std::move(landed)] {
    --Flights;
    landed();
  });
}

// ---- TimedBuffView and TimedBuffRow ----

void TimedBuffView::ScaleZeroDestroy(float delay, float duration) {
  row_.DestroyLater(this, delay + duration, "evicted");
}

// The row passes the whole delay: the component shakes, then goes when it ends.
void TimedBuffView::DamageDestroy(IBuffBoard*, float delay) { row_.DestroyLater(this, delay, "broken"); }

std::shared_ptr<DudodBuff> TimedBuffRow::CreateBuff(const std::shared_ptr<Model::PlayerPetItem>& item) {
  auto buff = Make(item->Pet.value_or("?"));
  // Make has already put the view on the row and logged it, so whatever the setup logs comes after
  // the "buff" line.
  buff->SetupBuff(side_, item);
  return buff;
}

std::shared_ptr<DudodBuff> TimedBuffRow::CreateShield(std::int32_t hp) {
  auto buff = Make("shield");
  buff->SetupAsShield(side_, hp);
  return buff;
}

void TimedBuffRow::CalculateAbility() { board_.CalculateAbility(); }

void TimedBuffRow::DoControllerAction(std::string_view key, const std::shared_ptr<DudodBuff>&) {
  log_->push_back(std::string(key));
}

// The view stays in Components, and so on the row, until the delay ends. The pointer is then only
// compared, so a second request for the same view finds nothing to remove.
void TimedBuffRow::DestroyLater(TimedBuffView* view, float seconds, const char* how) {
  log_->push_back(SidePrefix() + how + " " + view->Name);
  After(world_, seconds, alive_, [this, view] {
    std::erase_if(Components, [view](const auto& c) { return c.get() == view; });
  });
}

// The model is built on its view, so the view is made first and then takes its share of the model.
// The row owns the view through Components.
std::shared_ptr<DudodBuff> TimedBuffRow::Make(const std::string& name) {
  auto view = std::make_shared<TimedBuffView>(*this, name);
  view->Model = std::make_shared<DudodBuff>(view);
  Components.push_back(view);
  log_->push_back(SidePrefix() + "buff " + name);
  return view->Model;
}

// Both rows write to the same log; the prefix tells their lines apart, as in "my buff shield".
std::string TimedBuffRow::SidePrefix() const {
  return side_ == Model::PlayerSides::MySide ? "my " : "defender ";
}

// ---- BattleBuffHost ----

std::shared_ptr<IBoardBuffList> BattleBuffHost::BuffList(Model::PlayerSides side) {
  return side == Model::PlayerSides::MySide ? Mine : Theirs;
}

void BattleBuffHost::AniFillEnergyForHigherOne(Model::PlayerSides side, OriginPositionTypes from, std::int32_t value,
                                               float duration) {
  Sides->AniFillEnergyForHigherOne(side, from, value, duration);
}

void BattleBuffHost::FillEnergyAll(Model::PlayerSides side, std::int32_t value) { Sides->FillEnergyAll(side, value); }

std::vector<std::string> BattleBuffHost::FindFavorateFoods(Model::PlayerSides side) {
  return Sides->FindFavorateFoods(side);
}

std::int32_t BattleBuffHost::EnergyIncrementByFoodCounter(Model::PlayerSides side) {
  return Sides->EnergyIncrementByFoodCounter(side);
}

void BattleBuffHost::HandlePetsNewTurn(Model::PlayerSides side) { Sides->HandlePetsNewTurn(side); }

// No flight is timed here: `arrived` runs inside this call, before it returns to the caller.
void BattleBuffHost::FlyPieceToPet(DudodPiece&, Engine::Vector3, Model::PlayerSides, std::function<void()> arrived) {
  if (arrived) arrived();
}

// ---- PetBattleSetup ----

GameSetups::PetPtr PetBattleSetup::GetPet(Model::PlayerSides side, std::int32_t index) const {
  const auto& deck = side == Model::PlayerSides::MySide ? MyPets : DefenderPets;
  // An index outside the deck gives null: with four pets, both -1 and 4 do.
  return index >= 0 && static_cast<std::size_t>(index) < deck.size() ? deck[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

GameSetups::PetList PetBattleSetup::GetPets(Model::PlayerSides side) const {
  return side == Model::PlayerSides::MySide ? MyPets : DefenderPets;
}

// ---- PetBattle ----

PetBattle::PetBattle(BattleHarness& h, GameSetups::PetList myPets, GameSetups::PetList defenderPets,
                     bool manualCasting) {
  h.Board->Config.SetAutoCastMySkill(!manualCasting);
  Engine::World& world = h.View->Log->World();
  // The log must exist before the doubles, since each copies this pointer when it is built.
  Log = std::make_shared<std::vector<std::string>>();
  Aiming = std::make_shared<BattleAimingView>(Log);
  MyHand = std::make_unique<TimedHandView>(*h.Board, world, Log, Aiming);
  DefenderHand = std::make_unique<TimedHandView>(*h.Board, world, Log, Aiming);
  My = std::make_shared<DudodPetList>(MyHand.get());
  Defender = std::make_shared<DudodPetList>(DefenderHand.get());
  Defender->Side = Model::PlayerSides::DefenderSide;
  // The hands are built before their lists, so the link back is set afterwards. Flights copy List
  // at launch, and one started before this line would land without a list.
  MyHand->List = My.get();
  DefenderHand->List = Defender.get();
  Setup = std::make_shared<PetBattleSetup>(h.Setup);
  Setup->MyPets = std::move(myPets);
  Setup->DefenderPets = std::move(defenderPets);
  // The decks are filled in before the setup is made the current level. The destructor undoes this
  // call.
  GamePlays::SetupLevel(Setup);
  Sides = std::make_shared<DudodPetListSides>(My, Defender);
  h.Board->Sides = Sides;
  MyRowView = std::make_shared<TimedBuffRow>(*h.Board, world, Log, Model::PlayerSides::MySide);
  DefenderRowView = std::make_shared<TimedBuffRow>(*h.Board, world, Log, Model::PlayerSides::DefenderSide);
  MyRow = std::make_shared<DudodBuffList>(MyRowView);
  MyRow->Side = Model::PlayerSides::MySide;
  DefenderRow = std::make_shared<DudodBuffList>(DefenderRowView);
  DefenderRow->Side = Model::PlayerSides::DefenderSide;
  auto buffs = std::make_shared<BattleBuffHost>();
  buffs->Mine = MyRow;
  buffs->Theirs = DefenderRow;
  buffs->Sides = Sides;
  h.Board->BuffHost = buffs;
  h.Board->TurnHost = std::make_shared<PetListTurnHost>(h.TurnHost, Sides);
  // The lists' part of the start, the result and the stick's touch, over
  // whatever hosts the harness gave the board.
  h.Board->StartHost = std::make_shared<PetListStartHost>(h.Board->StartHost, Sides);
  // The right side is evaluated before the assignment, so the new host wraps the one the board had
  // until now, not itself.
  h.Board->ResultHost = std::make_shared<PetListResultHost>(h.Board->ResultHost, Sides);
  h.Board->TouchHost = std::make_shared<PetListTouchHost>(h.Board->TouchHost, Sides);
  // The attack factory of the battle view, reading the buffs through the rows.
  auto attacks = std::make_shared<BoardAttackActions>();
  attacks->Buffs = std::make_shared<DudodBuffReads>();
  h.Board->AttackActions = attacks;
  Vessa::Helpers::SeededRandom twin(h.Board->Seed);
  // The first number is drawn only to move the twin on; the second seeds my list and the third the
  // defender's. Changing the order or number of draws would change both shuffles.
  twin.NextInt();
  const std::int32_t mySeed = twin.NextInt();
  const std::int32_t defenderSeed = twin.NextInt();
  Sides->SetupPetList(Model::PlayerSides::MySide, mySeed, h.Board->Seed);
  Sides->SetupPetList(Model::PlayerSides::DefenderSide, defenderSeed, h.Board->Seed);
  // Comes last, when both lists are set up and the rows and hosts are in place for the board to
  // read.
  h.Board->CalculateAbility();
}

// Runs before the members are destroyed, so the level is withdrawn while Setup and the lists still
// exist.
PetBattle::~PetBattle() { GamePlays::UnsetLevel(); }

}  // namespace Vavovi::Game::Testing
