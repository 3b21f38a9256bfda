#pragma once
// What the battle view puts on its board at the start, before the board
// starts its game: the move host (the board's own pops, scores, stick and
// goal behind the moves and interactions), the two hands and rows behind
// the board's sides and buff seam, the hands' and rows' parts of the start,
// result, turn, defence and touch hosts wrapped over the view's own hosts
// (the touch and defence hosts drive the head-up display, the piece views,
// the markers and the effect actors), the end of a watched game (its
// replay-speed button goes), and the attack factory reading the buffs
// through the rows. A host the scene's assembly already set (a tool, a
// test) is kept.
//
// Ownership: the board view holds the returned object for as long as it
// lives; the hands and rows hold its pet host weakly, so once the view has
// gone they find no board.
#include <memory>
#include <vector>

#include "platform/engine/handle.h"

namespace Vavovi::Game {

class BoardComponent;
class BoardPetHost;
class DudodPetListSides;
class IBoardMoveHost;
class IBoardViewApplication;
class StickDefendComponent;

struct BattleHosts {
  std::shared_ptr<BoardPetHost> PetHost;
  std::shared_ptr<DudodPetListSides> Sides;
  std::shared_ptr<IBoardMoveHost> MoveHost;
  // The list fields made for the scene's hands and rows; the view's fields
  // hold them weakly.
  std::vector<std::shared_ptr<void>> Fields;
  // The defender's stick: the component on the board object's child
  // "StickDefend" (made there when the scene has none).
  Engine::Ref<StickDefendComponent> StickDefend;
  // The skill tips window of the scene, standing in for the application
  // when the battle runs without one; the view's field holds it weakly.
  std::shared_ptr<IBoardViewApplication> TipsApplication;
};

// Installs the hosts on `view`'s board. The scene's hands and rows are
// taken from the view's list fields; a missing hand is made under the
// board object (a hand without a card template draws no card and holds no
// pet, as an absent one). Without an application, the scene's skill tips
// window (a SkillTipsComponent anywhere in the world) shows a card's tips.
std::shared_ptr<BattleHosts> InstallBattleHosts(BoardComponent& view);

}  // namespace Vavovi::Game
