/*
 * Turns released keys into debug actions on the running board. Each frame GameDebugComponent
 * collects the actions of the keys let go in that frame and performs them one after another. Slow
 * motion works without a board; the other actions need the BoardComponent found at start and the
 * board it currently holds. Several actions raise the board's IsDebugging flag before they act,
 * which marks the game as a debug game.
 */
#include "game/view/screens/debug_keys.h"

#include <array>

#include "framework/reactive/rez_tree.h"
#include "game/board/board_buffs.h"
#include "game/board/board_sides.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/rules/game_config_info.h"
#include "game/rules/rule_enums.h"
#include "game/skills/buff.h"
#include "game/skills/buff_list.h"
#include "game/skills/pet_list.h"
#include "game/view/board_view/board_component.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

namespace {

// Relies on the engine's key codes having the character's own value for digits and lower-case
// letters.
constexpr Engine::KeyCode Key(char c) { return static_cast<Engine::KeyCode>(c); }

// The size has to match the rows: one row too many does not compile, while one too few leaves an
// empty entry at the end. The row order is also the order in which actions released in the same
// frame are performed.
constexpr std::array<DebugKey, 25> kKeys{{
    {Key('1'), DebugAction::Piece0},      {Key('2'), DebugAction::Piece1},   {Key('3'), DebugAction::Piece2},
    {Key('4'), DebugAction::Piece3},      {Key('5'), DebugAction::Piece4},   {Key('6'), DebugAction::Piece5},
    {Key('0'), DebugAction::SlowMotion},  {Key('m'), DebugAction::Area},     {Key('7'), DebugAction::Stone},
    {Key('g'), DebugAction::Garbage},     {Key('d'), DebugAction::Donut},    {Key('h'), DebugAction::HotStone},
    {Key('i'), DebugAction::Ice},         {Key('t'), DebugAction::TianGou},  {Key('z'), DebugAction::DishLine},
    {Key('x'), DebugAction::DishCross},   {Key('c'), DebugAction::Rainbow},  {Key('v'), DebugAction::GarbageDish},
    {Key('b'), DebugAction::Boar},        {Key('l'), DebugAction::Lock},     {Key('s'), DebugAction::Small},
    {Key('p'), DebugAction::EnergyBalls}, {Key('w'), DebugAction::Win},      {Key('k'), DebugAction::WearBuffs},
    {Key('f'), DebugAction::FillEnergy},
}};

// Read back from the tree rather than remembered here, so the toggle follows changes made
// elsewhere.
float CurrentTimeScale() {
  const auto& tree = Vessa::Rez::RezTree::Global();
  return tree->GetData<float>(BoardComponent::TimeScalePath);
}

// Asks each DudodBuff to lose one less than its hp, so 4 for a buff at 5 and 0 for one at 1. Other
// buffs and a missing list are passed over.
void WearDown(const std::shared_ptr<DudodBuffList>& list) {
  if (!list) return;
  for (const auto& buff : list->Buffs())
    if (auto* own = dynamic_cast<DudodBuff*>(buff.get())) own->ReduceHp(own->Hp() - 1, false);
}

}  // namespace

std::span<const DebugKey> DebugKeys() { return kKeys; }

std::vector<DebugAction> ReleasedDebugActions(const Engine::Input& input) {
  std::vector<DebugAction> out;
  // Reacts to the release, so holding a key down does not repeat its action.
  for (const auto& k : kKeys)
    if (input.GetKeyUp(k.Key)) out.push_back(k.Action);
  return out;
}

// Anything but exactly 1 goes back to 1, so a speed of 0.5 set elsewhere returns to normal first
// and slows to 0.2 on the next press.
float NextDebugTimeScale(float current) { return current == 1.0f ? 0.2f : 1.0f; }

void GameDebugComponent::OnStart() {
  // Looked up once. If no board component exists yet, Board stays as it was, and without one slow
  // motion is the one key that works.
  if (auto* found = GetWorld().FindFirstOfType<BoardComponent>()) Board = found->GetRefAs<BoardComponent>();
  DebugEnabled = true;
}

void GameDebugComponent::OnUpdate() {
  for (const auto action : ReleasedDebugActions(GetWorld().GetInput())) Perform(action);
}

void GameDebugComponent::Perform(DebugAction action) {
  // Handled ahead of the board checks because the time scale does not belong to a board.
  if (action == DebugAction::SlowMotion) {
    BoardComponent::SetTimeScale(NextDebugTimeScale(CurrentTimeScale()));
    return;
  }
  if (!Board) return;
  const auto board = Board->BoardMain();
  if (!board) return;
  // May be null, so the actions that take a piece key from it check it first and otherwise place
  // nothing.
  const auto config = Infos::GameConfigInfo::Default();
  // The explicit string_view picks the overload by key rather than the one by number used for
  // Piece0 to Piece5. The placed piece is returned for further changes and may be null.
  auto piece = [&](const std::string& key) { return board->DebugSetPieceOnMouseLocation(std::string_view(key)); };
  using A = DebugAction;
  switch (action) {
    case A::Piece0: case A::Piece1: case A::Piece2: case A::Piece3: case A::Piece4: case A::Piece5:
      // Needs Piece0 to Piece5 to be consecutive in the enum: Piece3 gives 3.
      board->DebugSetPieceOnMouseLocation(static_cast<std::int32_t>(action) - static_cast<std::int32_t>(A::Piece0));
      return;
    // Already returned above; the case is here so that the switch names the action.
    case A::SlowMotion: return;
    case A::Area: board->DebugSetAreaOnMouseLocation(); return;
    case A::Stone: if (config) piece(config->PrimaryStoneKey()); return;
    case A::Garbage: if (config) piece(config->PrimaryGarbageKey()); return;
    case A::Donut: if (config) piece(config->DonutPiece); return;
    case A::HotStone:
      // Raised before the config check, so the game is marked even if no stone is placed.
      board->IsDebugging = true;
      if (config)
        if (auto placed = piece(config->StoneHotPiece)) placed->Upgrade(*board, 12);
      return;
    case A::Ice: board->DebugSetWrapOnMouseLocation(Infos::PieceWrapType::Ice); return;
    case A::TianGou: if (config) piece(config->TianGouPiece); return;
    case A::DishLine: case A::DishCross:
      board->IsDebugging = true;
      // One branch serves both dishes; the action picks just the line or cross type.
      if (board->PieceActions)
        board->PieceActions->CreatePlacerDish(*board, OriginPositionTypes::Step, Model::PlayerSides::MySide,
                                              Model::AreaModes::All,
                                              action == A::DishLine ? Infos::DishTypes::Line : Infos::DishTypes::Cross,
                                              {});
      return;
    case A::Rainbow:
      board->IsDebugging = true;
      if (board->PieceActions)
        board->PieceActions->CreatePlacerRainbow(*board, OriginPositionTypes::Step, Model::PlayerSides::MySide,
                                                 Model::AreaModes::All, 1, {});
      return;
    case A::GarbageDish:
      board->IsDebugging = true;
      // The filter limits the change to food pieces that are not energy pieces.
      if (board->AttackActions && config)
        board->AttackActions->CreatePopperDishContentChange(
            *board, OriginPositionTypes::Step, Model::PlayerSides::DefenderSide, Model::AreaModes::All,
            [](const DudodPiece& p) { return p.IsFood() && !p.IsEnergyPiece(); }, 1, config->PrimaryGarbageKey(),
            "Game_Garbage");
      return;
    case A::Boar: if (config) piece(config->BoarPiece); return;
    case A::Lock: board->DebugSetLockOnMouseLocation(3); return;
    case A::Small: board->DebugSetSmallOnMouseLocation(); return;
    case A::EnergyBalls:
      board->IsDebugging = true;
      // Either side's pet list may be absent, so each is filled on its own.
      if (auto mine = Board->MyPetListMain()) mine->AniFillEnergyBall(1, 0.6f);
      if (auto theirs = Board->DefenderPetListMain()) theirs->AniFillEnergyBall(1, 0.6f);
      return;
    // The flag goes up before the win, so whatever the win sets off already sees a debug game.
    case A::Win: board->IsDebugging = true; board->DebugWin(); return;
    // Wearing the buffs down and filling the energy change the game as
    // much as the other keys: they mark it as a debug game too.
    case A::WearBuffs:
      board->IsDebugging = true;
      WearDown(Board->MyBuffListMain());
      WearDown(Board->DefenderBuffListMain());
      return;
    case A::FillEnergy:
      board->IsDebugging = true;
      // Fills the player's own side, unlike the energy balls, which go to both.
      if (auto mine = Board->MyPetListMain()) mine->FillEnergyMaxForAll();
      return;
  }
}

}  // namespace Vavovi::Game
