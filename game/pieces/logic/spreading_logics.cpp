/*
 * Implements the behaviours that copy, spawn, move, grow or wear out pieces. An event reaches a
 * behaviour, which takes its own piece from PieceMain(), reads the rule row with Info(), tests
 * cells and then changes the layers. For the cloner, except in the Random mode, the path runs from
 * OnPieceAction through a mode method to CloneOne or CloneEach, which test the cells and end in
 * DoClone. State that spans calls lies in board.CloneChain, which limits cloning that sets off
 * more cloning, and in a plant's IncreasedRound mark. Draws come from the board's generator, so
 * cell order and the number of draws affect replays.
 */
#include "game/pieces/logic/spreading_logics.h"

#include <string>

#include "framework/foundation/logs.h"
#include "game/pieces/rule_counts.h"
#include "game/pieces/sibling_helper.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Game::PieceLogic {

using Helpers::SiblingHelper;
using Infos::LayerId;
using Infos::PieceCloneModes;

namespace {

IPieceView* ViewOf(const DudodPiece& piece) {
  return piece.PieceView && piece.PieceView->IsAlive() ? piece.PieceView.get() : nullptr;
}

// Gives an owning pointer, which keeps the piece alive while the board drops it in the middle of
// an action; null when piece is null or no shared pointer owns it any more.
PiecePtr SharedOf(DudodPiece* piece) { return piece ? piece->weak_from_this().lock() : nullptr; }

// A piece of another layer cannot stand here: the rows asked for something
// impossible, so it is dropped with one error line instead of an exception
// in the middle of the step's events.
bool Place(BoardLayer& layer, std::int32_t u, std::int32_t v, const PiecePtr& piece) {
  if (!piece) return false;
  if (!layer.IsInBoardUV(u, v) || piece->Info().Layer != layer.Id()) {
    Vessa::Logs::LogError(std::string("piece ") + piece->TypeId() + " cannot stand on that layer or cell");
    piece->Destroy();
    return false;
  }
  layer.SetPiece(u, v, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  return !piece->Popped;
}

}  // namespace

// ---- PieceLogic_Clone ----

void PieceLogic_Clone::OnPieceAction(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me || !board.HasLayers()) return;
  switch (me->Info().CloneMode) {
    case PieceCloneModes::EmptyNeignborOne: CloneEmptyNeignborOne(board); break;
    case PieceCloneModes::EmptyNeignbor: CloneEmptyNeignbor(board); break;
    case PieceCloneModes::FoodNeignbor: CloneFoodNeignbor(board); break;
    case PieceCloneModes::FoodNeignborOne: CloneFoodNeignborOne(board); break;
    case PieceCloneModes::EmptyAll4: CloneEmptyAll4(board); break;
    case PieceCloneModes::EmptyAll8: CloneEmptyAll8(board); break;
    case PieceCloneModes::Random: CloneRandom(board); break;
    default: break;
  }
}

// Without a source the cell passes when the target's layer is empty there or holds a piece that
// IsNullOrClonePop accepts. With a source only that kind on its own layer counts, and ClonePop is
// not asked. A cell that already holds the target kind fails in both cases. Passing does not
// promise a clone, since DoClone also refuses a target cell with a non-food, a power piece or a
// boss.
bool PieceLogic_Clone::CanClone_Std(DudodBoard& board, const DudodPiece& myPiece, std::int32_t u, std::int32_t v) {
  if (!board.HasLayers()) return false;
  const Infos::PieceInfo& info = myPiece.Info();
  if (info.CloneInDefenseArea && !board.LayerArea().GetIsInDefendArea(u, v)) return false;
  if (!board.LayerMain().IsInBoardUV(u, v)) return false;
  // A row without a target fails here, although DoClone would copy the cloner's own kind; that
  // copy is reached through the food test and the Random mode, which can do without this result.
  const auto target = info.CloneTarget_Object();
  if (!target) return false;
  BoardLayer* targetLayer = board.GetLayer(target->Layer);
  if (!targetLayer) return false;
  DudodPiece* there = targetLayer->GetPiece(u, v);
  if (there && there->TypeId() == target->Key) return false;
  const auto source = info.CloneSource_Object();
  if (!source) return IsNullOrClonePop(myPiece, there);
  BoardLayer* sourceLayer = board.GetLayer(source->Layer);
  DudodPiece* onSource = sourceLayer ? sourceLayer->GetPiece(u, v) : nullptr;
  return onSource && onSource->TypeId() == info.CloneSource;
}

// Inside the allowed area a food on Main passes before target and source are looked at, even one
// that is already the target kind; other cells, empty ones included, fall back to the standard
// test.
bool PieceLogic_Clone::CanClone_Food(DudodBoard& board, const DudodPiece& myPiece, std::int32_t u, std::int32_t v) {
  if (!board.HasLayers()) return false;
  if (myPiece.Info().CloneInDefenseArea && !board.LayerArea().GetIsInDefendArea(u, v)) return false;
  if (board.LayerMain().GetIsFood(u, v, false)) return true;
  return CanClone_Std(board, myPiece, u, v);
}

// An empty ClonePop lets any food give way; a set one lets only that kind, so with ClonePop
// "Rock1" a Rock1 passes and an Apple does not.
bool PieceLogic_Clone::IsNullOrClonePop(const DudodPiece& myPiece, const DudodPiece* piece) {
  if (!piece) return true;
  const std::string& clonePop = myPiece.Info().ClonePop;
  if (clonePop.empty()) return piece->IsFood();
  return piece->TypeId() == clonePop;
}

bool PieceLogic_Clone::DestroyOrPopPiece(DudodBoard& board, const DudodPiece& myPiece, const PiecePtr& piece) {
  if (!piece || board.GetIsTargetPiece(piece.get())) return false;
  const std::string& clonePop = myPiece.Info().ClonePop;
  if (!clonePop.empty() && clonePop == piece->TypeId()) {
    if (board.PieceOps)
      board.PieceOps->PopPiece(piece, Model::PopIntent::Normal, PopSiblingMode::None, true, false, true, false);
  } else {
    piece->Destroy(board);
  }
  return true;
}

PiecePtr PieceLogic_Clone::DoClone(DudodBoard& board, std::int32_t u, std::int32_t v, bool fakeMove) {
  DudodPiece* me = PieceMain();
  if (!me || !board.HasLayers()) return nullptr;
  // Kept: the cloner may be what gives way below.
  PiecePtr keep = SharedOf(me);
  const Infos::PieceInfo& info = me->Info();
  // With no target the cloner copies its own kind.
  const std::string type = info.CloneTarget.empty() ? me->TypeId() : info.CloneTarget;
  const auto typeInfo = Infos::PieceInfoManager::Global().GetInfo(type, false);
  if (!typeInfo) return nullptr;
  BoardLayer* layer = board.GetLayer(typeInfo->Layer);
  if (!layer || !layer->IsInBoardUV(u, v)) return nullptr;
  if (DudodPiece* there = layer->GetPiece(u, v); there && (!there->IsFood() || there->IsPowerPiece() || there->IsBoss()))
    return nullptr;
  // Comes after the target cell has passed, so a refusal above leaves the source standing. An
  // empty source cell does not stop the clone. The piece found there is not compared with
  // CloneSource again; only a target piece of the board is spared, and the clone is then given up.
  if (const auto source = info.CloneSource_Object()) {
    if (BoardLayer* sourceLayer = board.GetLayer(source->Layer)) {
      if (PiecePtr onSource = sourceLayer->GetPieceShared(u, v); onSource && !DestroyOrPopPiece(board, *me, onSource))
        return nullptr;
    }
  }
  const std::int32_t fromU = me->U();
  const std::int32_t fromV = me->V();
  PiecePtr made = layer->CreatePiece(u, v, type, false);
  if (!made) return nullptr;
  if (fakeMove) {
    if (board.AreaEffects) board.AreaEffects->FakeMove(*made, fromU, fromV, board.LayerMain().MoveDownDuration,
                                                       Engine::Ease::OutBack);
  } else if (IPieceView* view = ViewOf(*made)) {
    view->ScaleEnterEffect(0.3f, 0);
  }
  return made;
}

// A clone that is itself a cloner acts at once, so one call can run on recursively; the counters
// end that after MaxClonesPerChain clones, with one log line per chain. They restart at depth 0,
// and CloneEach and CloneAutoOnce do not raise the depth themselves, so a cloner acting outside a
// chain gets a new allowance for each cell it fills.
PiecePtr PieceLogic_Clone::DoCloneAndAction(DudodBoard& board, std::int32_t u, std::int32_t v, bool fakeMove) {
  DudodBoard::CloneChainCounters& chain = board.CloneChain;
  if (chain.Depth == 0) {
    chain.Clones = 0;
    chain.Refused = false;
  }
  if (chain.Clones >= MaxClonesPerChain) {
    if (!chain.Refused)
      Vessa::Logs::LogError(std::string("clone chain longer than ") + std::to_string(MaxClonesPerChain) + " refused");
    chain.Refused = true;
    return nullptr;
  }
  // The board outlives the chain: it is the caller of every clone in it.
  struct Depth {
    DudodBoard::CloneChainCounters& chain;
    explicit Depth(DudodBoard::CloneChainCounters& c) : chain(c) { ++chain.Depth; }
    // Runs on every way out, exceptions included. A depth left above 0 would keep the counters
    // from restarting, and once the limit was reached later chains would be refused too.
    ~Depth() { --chain.Depth; }
  } depth{chain};
  PiecePtr made = DoClone(board, u, v, fakeMove);
  if (made) {
    ++chain.Clones;
    if (auto* clone = made->GetLogic<PieceLogic_Clone>()) clone->OnPieceAction(board);
  }
  return made;
}

// All cells are tested before the single draw; with three passing, Range(0, 3) picks an index from
// 0 to 2. When none pass nothing is drawn, which keeps the random sequence where it was.
template <std::size_t N>
void PieceLogic_Clone::CloneOne(DudodBoard& board, const std::array<Int2, N>& cells, bool food) {
  DudodPiece* me = PieceMain();
  // A list of its own per call: a clone made below may clone in turn.
  std::vector<Int2> passing;
  for (Int2 c : cells)
    if (food ? CanClone_Food(board, *me, c.x, c.y) : CanClone_Std(board, *me, c.x, c.y)) passing.push_back(c);
  if (passing.empty()) return;
  const Int2 pick = passing[static_cast<std::size_t>(board.Random().Range(0, static_cast<std::int32_t>(passing.size())))];
  DoClone(board, pick.x, pick.y, true);
}

// Each cell is tested right before its clone is made, so what earlier clones changed, nested ones
// included, decides the later cells. The cell list was built before the first clone, and keep
// holds the cloner in case a clone displaces it.
template <std::size_t N>
void PieceLogic_Clone::CloneEach(DudodBoard& board, const std::array<Int2, N>& cells, bool food, bool andAction) {
  PiecePtr keep = SharedOf(PieceMain());
  for (Int2 c : cells) {
    DudodPiece* me = PieceMain();
    if (!(food ? CanClone_Food(board, *me, c.x, c.y) : CanClone_Std(board, *me, c.x, c.y))) continue;
    if (andAction) DoCloneAndAction(board, c.x, c.y, true);
    else DoClone(board, c.x, c.y, true);
  }
}

// Despite the mode's name a neighbour with a food can pass: with no source and an empty ClonePop
// the standard test accepts any food but the target kind.
void PieceLogic_Clone::CloneEmptyNeignborOne(DudodBoard& board) {
  CloneOne(board, SiblingHelper::GetSibling4(PieceMain()->U(), PieceMain()->V()), false);
}
void PieceLogic_Clone::CloneFoodNeignborOne(DudodBoard& board) {
  CloneOne(board, SiblingHelper::GetSibling4(PieceMain()->U(), PieceMain()->V()), true);
}
void PieceLogic_Clone::CloneEmptyNeignbor(DudodBoard& board) {
  CloneEach(board, SiblingHelper::GetSibling4(PieceMain()->U(), PieceMain()->V()), false, false);
}
void PieceLogic_Clone::CloneFoodNeignbor(DudodBoard& board) {
  CloneEach(board, SiblingHelper::GetSibling4(PieceMain()->U(), PieceMain()->V()), true, false);
}
void PieceLogic_Clone::CloneEmptyAll4(DudodBoard& board) {
  CloneEach(board, SiblingHelper::GetSibling4(PieceMain()->U(), PieceMain()->V()), false, true);
}
void PieceLogic_Clone::CloneEmptyAll8(DudodBoard& board) {
  CloneEach(board, SiblingHelper::GetSibling8(PieceMain()->U(), PieceMain()->V()), false, true);
}

void PieceLogic_Clone::CloneRandom(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  PiecePtr keep = SharedOf(me);
  // Column U - 1, not U: replays depend on the excluded column.
  const std::int32_t u = me->U() - 1;
  // For a cloner at (3, 2) column 2 and row 2 are excluded, so (3, 0) may be drawn and (2, 0) may
  // not; at column 0 the excluded column is -1 and only the row counts.
  const std::int32_t v = me->V();
  const Infos::PieceInfo& info = me->Info();
  // With CloneAutoAround 2 the first two calls only count up, and the third clones and sets the
  // counter back to 0, so one call in three acts.
  if (nowRanPieceAround < info.CloneAutoAround) {
    ++nowRanPieceAround;
    return;
  }
  BossSkillMode(board);
  const std::int32_t times =
      CappedRuleCount("CloneAutoNum of " + info.Key, info.CloneAutoNum == 0 ? 1 : info.CloneAutoNum, MaxCloneAutoNum);
  for (std::int32_t i = 0; i < times; ++i) CloneAutoOnce(board, u, v);
  nowRanPieceAround = 0;
}

void PieceLogic_Clone::CloneAutoOnce(DudodBoard& board, std::int32_t u, std::int32_t v) {
  if (!board.HasLayers()) return;
  BoardLayer& main = board.LayerMain();
  // Without a piece outside the excluded column and row the draws would
  // never end: then nothing is drawn at all.
  bool any = false;
  for (std::int32_t cu = 0; cu < main.SizeU() && !any; ++cu)
    for (std::int32_t cv = 0; cv < main.SizeV() && !any; ++cv)
      any = cu != u && cv != v && main.GetPiece(cu, cv);
  if (!any) return;
  std::int32_t cu = 0;
  std::int32_t cv = 0;
  // Both coordinates are drawn again until they hit a Main piece outside the excluded lines, so
  // the number of draws varies but is a multiple of two. DoClone may still refuse the cell, and no
  // other is tried then.
  do {
    cu = board.Random().Range(0, main.SizeU());
    cv = board.Random().Range(0, main.SizeV());
  } while (cu == u || cv == v || !main.GetPiece(cu, cv));
  DoCloneAndAction(board, cu, cv, true);
}

void PieceLogic_Clone::BossSkillMode(DudodBoard& board) {
  if (board.AreaEffects && PieceMain()) board.AreaEffects->BossTianGouSkill(*PieceMain());
}

// ---- PieceLogic_Spawn ----

void PieceLogic_Spawn::OnPieceAction(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me || !board.HasLayers() || !me->IsInBoard()) return;
  const std::int32_t u = me->U();
  const std::int32_t v = me->V();
  BoardLayer& main = board.LayerMain();
  if (board.LayerDown().GetBlockPiece(u, v) || main.GetPiece(u, v) || !main.IsInBoardUV(u, v)) return;
  PiecePtr made = board.CreateRandomPiece(false, me->Info().SpawnLibrary, "");
  if (!Place(main, u, v, made)) return;
  if (IPieceView* view = ViewOf(*made)) view->ScaleEnterEffect(0.3f, 0);
}

// ---- PieceLogic_Deliver ----

void PieceLogic_Deliver::DoDeliver2(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me || !board.HasLayers() || !me->IsInBoard()) return;
  const std::int32_t u = me->U();
  const std::int32_t v = me->V();
  BoardLayer& main = board.LayerMain();
  const std::vector<Int2> empty = main.GetEmptyNeignbors(u, v);
  if (empty.empty()) return;
  Infos::SpawnLibraryType lib = board.LayerUp().GetCreationLibrary(u, v);
  if (lib == Infos::SpawnLibraryType::None) lib = Infos::SpawnLibraryType::Default;
  // The empty cells were listed once; when Place refuses a piece its cell is skipped and the rest
  // are still served.
  for (Int2 c : empty) {
    PiecePtr made = board.CreateRandomPiece(false, lib, "");
    if (!Place(main, c.x, c.y, made)) continue;
    if (board.AreaEffects) board.AreaEffects->FakeMove(*made, u, v, 0.2f, Engine::Ease::OutBack);
  }
}

void PieceLogic_Deliver::DoDeliver(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me || !board.HasLayers() || !me->IsInBoard()) return;
  const std::int32_t u = me->U();
  const std::int32_t v = me->V();
  BoardLayer& main = board.LayerMain();
  // The piece in the way first moves to a random empty neighbour. If there is none it stays, the
  // test after this block ends the call and nothing new is made.
  if (main.GetPiece(u, v)) {
    if (const auto to = main.GetRandomEmptyNeignbor(u, v)) {
      PiecePtr moving = main.PickPiece(u, v);
      main.SetPiece(to->x, to->y, moving, true, Engine::Ease::OutBack, 0, 0, false, nullptr);
    }
  }
  if (main.GetPiece(u, v)) return;
  Infos::SpawnLibraryType lib = board.LayerUp().GetCreationLibrary(u, v);
  if (lib == Infos::SpawnLibraryType::None) lib = Infos::SpawnLibraryType::Default;
  PiecePtr made = board.CreateRandomPiece(false, lib, "");
  if (!Place(main, u, v, made)) return;
  if (IPieceView* view = ViewOf(*made)) view->ScaleEnterEffect(0.3f, 0);
}

// ---- PieceLogic_Swap ----

bool PieceLogic_Swap::CanSwap(DudodBoard& board, const BoardLayer& layer, std::int32_t u, std::int32_t v) {
  if (!layer.IsInBoardUV(u, v) || board.GetBlockPiece(u, v) || board.GetIsLocked(u, v)) return false;
  // An empty cell passes, which makes the swap a plain move, while another swapping piece is
  // refused, so two swappers do not trade places with each other.
  const DudodPiece* there = layer.GetPiece(u, v);
  return !there || !there->Info().DoSwapAction;
}

void PieceLogic_Swap::OnPieceAction(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me || !me->IsInBoard()) return;
  BoardLayer* layer = board.GetLayer(me->Layer());
  if (!layer) return;
  const std::int32_t u = me->U();
  const std::int32_t v = me->V();
  // Above, below, left, right: not the neighbour order of the other behaviours.
  const Int2 around[4] = {{u, v - 1}, {u, v + 1}, {u - 1, v}, {u + 1, v}};
  std::vector<Int2> passing;
  for (Int2 c : around)
    if (CanSwap(board, *layer, c.x, c.y)) passing.push_back(c);
  if (passing.empty()) return;
  const Int2 t = passing[static_cast<std::size_t>(board.Random().Range(0, static_cast<std::int32_t>(passing.size())))];
  if (layer->GetBlockPiece(t.x, t.y)) return;
  // Both pieces are lifted before either is set, so neither is set onto the other. A swapper at
  // (2, 2) that drew (3, 2) ends there, and the piece from (3, 2), if any, ends at (2, 2).
  PiecePtr other = layer->PickPiece(t.x, t.y);
  PiecePtr self = layer->PickPiece(u, v);
  if (self) layer->SetPiece(t.x, t.y, self, true, Engine::Ease::OutBack, 0, 0, false, nullptr);
  if (other) layer->SetPiece(u, v, other, true, Engine::Ease::OutBack, 0, 0, false, nullptr);
}

// ---- PieceLogic_Seedling ----

void PieceLogic_Seedling::CheckPop(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me || !board.HasLayers() || !me->IsInBoard() || me->Popped) return;
  PiecePtr water = board.LayerDown().GetPieceShared(me->U(), me->V());
  if (!water || water->Info().SpecialType != Infos::SpecialPieceType::Water) return;
  // Seedling and water are both held by owning pointers from here, since collecting the seedling
  // may drop the board's references before the water is popped.
  PiecePtr self = SharedOf(me);
  if (!board.PieceOps || !self) return;
  board.PieceOps->CollectPiece(self);
  board.PieceOps->PopPiece(water, Model::PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false);
}

// ---- PieceLogic_Water ----

namespace {
constexpr LayerId kPlantLayers[3] = {LayerId::Main, LayerId::Down, LayerId::Up};
}

// Looks only at IsPlant, so a plant with no further stage also makes the water ready, though that
// plant will not grow in the next step.
bool PieceLogic_Water::ContainsUpgradablePlants(DudodBoard&, const BoardLayer& layer, std::int32_t u, std::int32_t v) {
  const DudodPiece* p = layer.GetPiece(u, v);
  return p && p->Info().IsPlant;
}

// The next stage is the row named by PrevStackPiece. It is created and its layer checked before
// the old plant is destroyed, so a failure leaves the plant as it was. The mark goes on the new
// piece, since the old one is gone, and while it stands a second water beside the plant cannot
// grow it again.
bool PieceLogic_Water::CheckUpgradePlant(DudodBoard& board, BoardLayer& layer, std::int32_t u, std::int32_t v) {
  if (!layer.IsInBoardUV(u, v)) return false;
  PiecePtr plant = layer.GetPieceShared(u, v);
  if (!plant || !plant->Info().IsPlant) return false;
  if (const auto* mark = plant->GetLogic<PieceLogic_Plant>(); mark && mark->IncreasedRound) return false;
  const auto higher = plant->Info().PrevStackPiece_Object();
  if (!higher) return false;
  PiecePtr grown = board.CreatePiece(higher->Key);
  if (!grown) return false;
  if (grown->Info().Layer != layer.Id()) {
    Vessa::Logs::LogError(std::string("plant ") + higher->Key + " cannot grow on that layer");
    grown->Destroy();
    return false;
  }
  plant->Destroy(board);
  layer.SetPiece(u, v, grown, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  if (IPieceView* view = ViewOf(*grown)) view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
  if (auto* mark = grown->GetLogic<PieceLogic_Plant>()) mark->IncreasedRound = true;
  return true;
}

void PieceLogic_Water::OnNewStep(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me || !board.HasLayers() || !me->IsInBoard()) return;
  PiecePtr keep = SharedOf(me);
  const auto cells = SiblingHelper::GetSibling4AndSelf(me->U(), me->V());
  // Watering takes two new steps: the first that finds a plant only shakes and sets the flag; the
  // next stops the shake, clears the flag and tries to grow the plants on and around the cell,
  // even if the one seen before has gone.
  if (!_readyToUpgrade) {
    for (Int2 c : cells)
      for (LayerId id : kPlantLayers)
        if (ContainsUpgradablePlants(board, *board.GetLayer(id), c.x, c.y)) {
          if (board.AreaEffects) board.AreaEffects->StartShakeEffect(*me, 0.01f, 5, 0.09f);
          _readyToUpgrade = true;
          return;
        }
    return;
  }
  if (board.AreaEffects) board.AreaEffects->StopShakeEffect(*me);
  _readyToUpgrade = false;
  bool grew = false;
  // The call stands left of || so that it runs for each cell and layer; the other way round the
  // first growth would stop the rest.
  for (Int2 c : cells)
    for (LayerId id : kPlantLayers) grew = CheckUpgradePlant(board, *board.GetLayer(id), c.x, c.y) || grew;
  if (grew)
    if (IPieceView* view = ViewOf(*me)) view->ScaleUpDownEffect(1.5f, 0.3f, 2, 0);
}

// ---- PieceLogic_StepLife ----

void PieceLogic_StepLife::OnPieceInfo() {
  if (_life == 0 && PieceMain()) _life = PieceMain()->Info().StepLife;
}

// Values below 1 are ignored. With StepLifeTurnSmall the size follows in both directions: small at
// 1, normal above it.
void PieceLogic_StepLife::SetStepLife(std::int32_t life) {
  if (life < 1) return;
  _life = life;
  if (DudodPiece* me = PieceMain(); me && me->Info().StepLifeTurnSmall) me->SetSmall(life == 1);
}

// A life of 2 drops to 1 in the first call, which may shrink the piece, and to 0 in the second,
// which ends it. A piece with a dish is then only queued as a dish at its cell; one with no next
// stack piece is picked up and popped by its view; any other is replaced by its next stack piece
// in the same cell.
void PieceLogic_StepLife::OnNextStep(DudodBoard& board) {
  DudodPiece* me = PieceMain();
  if (!me) return;
  PiecePtr keep = SharedOf(me);
  --_life;
  if (_life < 1) {
    if (me->IsCompondDish()) {
      if (board.PieceOps)
        board.PieceOps->QueueDish(me->TypeId(), me->U(), me->V(), me->CompondDishType(), BlastOptions::None, 1);
      return;
    }
    const std::string next = me->Info().NextStackPiece();
    if (next.empty()) {
      me->Pickup(board);
      if (IPieceView* view = ViewOf(*me)) view->DoPop(board, true);
      return;
    }
    BoardLayer* layer = board.GetLayer(me->Layer());
    const std::int32_t u = me->U();
    const std::int32_t v = me->V();
    me->Pickup(board);
    me->Destroy(board);
    if (layer && layer->IsInBoardUV(u, v)) {
      // Through the same guard as every other creation here.
      Place(*layer, u, v, board.CreatePiece(next));
    }
    return;
  }
  if (_life == 1 && me->Info().StepLifeTurnSmall) me->SetSmall(true);
}

// Each factory call makes a new object, so counters and flags such as the step life belong to one
// piece.
void RegisterSpreadingLogics() {
  PieceLogicFactories::Register(PieceLogicKind::Clone, [] { return std::make_unique<PieceLogic_Clone>(); });
  PieceLogicFactories::Register(PieceLogicKind::Spawn, [] { return std::make_unique<PieceLogic_Spawn>(); });
  PieceLogicFactories::Register(PieceLogicKind::Deliver, [] { return std::make_unique<PieceLogic_Deliver>(); });
  PieceLogicFactories::Register(PieceLogicKind::Swap, [] { return std::make_unique<PieceLogic_Swap>(); });
  PieceLogicFactories::Register(PieceLogicKind::Seedling, [] { return std::make_unique<PieceLogic_Seedling>(); });
  PieceLogicFactories::Register(PieceLogicKind::Plant, [] { return std::make_unique<PieceLogic_Plant>(); });
  PieceLogicFactories::Register(PieceLogicKind::Water, [] { return std::make_unique<PieceLogic_Water>(); });
  PieceLogicFactories::Register(PieceLogicKind::StepLife, [] { return std::make_unique<PieceLogic_StepLife>(); });
}

}  // namespace Vavovi::Game::PieceLogic
