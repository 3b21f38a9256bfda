/*
 * Turns the string keys that piece rows, groups and level entries carry into rows of the global
 * piece table, and works out a piece's neighbours in its stack. CreatePieceCache must have linked
 * a group to its pieces before the stack walk gives anything: it sets Group and StackNum, which
 * the walk turns into an index into the group's key list. Stack levels count from 1 and list
 * indexes from 0, so each conversion shifts by one. Keys are resolved at the moment of the call,
 * and an unknown key gives null.
 */
#include "game/rules/board_kinds.h"

#include <algorithm>

#include "framework/foundation/errors.h"
#include "game/rules/rule_tables.h"

namespace Vavovi::Infos {
namespace {

// The false argument asks for null instead of a failure when the key is unknown, so callers of the
// _Object methods must check the result.
std::shared_ptr<PieceInfo> FindPiece(std::string_view key) { return PieceInfoManager::Global().GetInfo(key, false); }

}  // namespace

const std::shared_ptr<const PieceInfo>& PieceInfo::Empty() {
  // Built on the first call and shared by all later ones; the pointer is to const because every
  // caller sees the same object.
  static const std::shared_ptr<const PieceInfo> empty = [] {
    auto info = std::make_shared<PieceInfo>();
    // These four replace the member defaults after construction; the other fields keep theirs,
    // such as HpMax 0.
    info->PopStyle = static_cast<PopStyles>(0);
    info->Crystal = static_cast<CrystalColor>(0);
    info->BombType = static_cast<BombTypes>(0);
    info->CloneMode = static_cast<PieceCloneModes>(0);
    return std::shared_ptr<const PieceInfo>(std::move(info));
  }();
  return empty;
}

std::shared_ptr<PieceInfo> PieceInfo::PopByHeatReplacement_Object() const { return FindPiece(PopByHeatReplacement); }
std::shared_ptr<PieceInfo> PieceInfo::CloneSource_Object() const { return FindPiece(CloneSource); }
std::shared_ptr<PieceInfo> PieceInfo::CloneTarget_Object() const { return FindPiece(CloneTarget); }
std::shared_ptr<PieceInfo> PieceInfo::ClonePop_Object() const { return FindPiece(ClonePop); }

// This piece sits at Pieces[StackNum - 1]; one stack lower is the entry
// before it, one stack higher the entry after it.
std::string PieceInfo::NextStackPiece() const {
  if (!Group) return {};
  // In a group {A, B, C} the piece with StackNum 3 gets index 1, which is B, and StackNum 1 gets
  // -1 and so "". The 64-bit type keeps the subtraction from overflowing.
  const std::int64_t i = static_cast<std::int64_t>(StackNum) - 2;
  if (i < 0 || i >= static_cast<std::int64_t>(Group->Pieces.size())) return {};
  return Group->Pieces[static_cast<std::size_t>(i)];
}

std::string PieceInfo::PrevStackPiece() const {
  if (!Group) return {};
  // StackNum counts from 1, so it is already the index of the entry after this one: in {A, B, C}
  // stack 2 gives index 2, which is C, and stack 3 is past the end.
  const std::int64_t i = StackNum;
  if (i < 0 || i >= static_cast<std::int64_t>(Group->Pieces.size())) return {};
  return Group->Pieces[static_cast<std::size_t>(i)];
}

std::string PieceInfo::PrimaryStackPiece() const {
  // A linked group with FirstIsPrimary set but no keys yields "" here, not this piece's own Key.
  if (Group && Group->FirstIsPrimary) return Group->PrimaryKey();
  return Key;
}

std::shared_ptr<PieceInfo> PieceInfo::NextStackPiece_Object() const { return FindPiece(NextStackPiece()); }
std::shared_ptr<PieceInfo> PieceInfo::PrevStackPiece_Object() const { return FindPiece(PrevStackPiece()); }
std::shared_ptr<PieceInfo> PieceInfo::PrimaryStackPiece_Object() const { return FindPiece(PrimaryStackPiece()); }

bool PieceInfo::CanPieceMatchAll(std::string_view typeId) {
  const auto info = FindPiece(typeId);
  // An unknown type id answers false.
  return info && info->CanMatchAll;
}

std::shared_ptr<PieceInfo> PieceGroup::GetPieces_Object(std::int32_t index) const {
  // Only a bad index throws; a valid index whose key has no row still returns null.
  if (index < 0 || index >= Pieces_Count()) throw Vessa::ArgumentOutOfRangeException({}, std::to_string(index));
  return FindPiece(Pieces[static_cast<std::size_t>(index)]);
}

std::string PieceGroup::GetPieceKey(std::int32_t stack) const {
  if (stack < 1 || stack > Pieces_Count()) return {};
  return Pieces[static_cast<std::size_t>(stack - 1)];
}

std::string PieceGroup::GetPieceKeyMinMax(std::int32_t stack) const {
  // This return must come before the clamp, whose upper bound would be -1 for an empty list, and
  // std::clamp is undefined when the upper bound is below the lower.
  if (Pieces.empty()) return {};
  // With three keys, stack 0 or -5 gives index 0 and stack 9 gives index 2.
  const std::int64_t i = std::clamp<std::int64_t>(static_cast<std::int64_t>(stack) - 1, 0,
                                                  static_cast<std::int64_t>(Pieces.size()) - 1);
  return Pieces[static_cast<std::size_t>(i)];
}

void PieceGroup::CreatePieceCache() { CreatePieceCache(PieceInfoManager::Global()); }

void PieceGroup::CreatePieceCache(PieceInfoManager& pieces) {
  // For a group not owned by a shared_ptr the lock yields null, and there would be no owner to
  // share with the pieces.
  const std::shared_ptr<PieceGroup> self = weak_from_this().lock();
  if (!self) throw Vessa::InvalidOperationException("A piece group links its pieces only when held by a shared_ptr.");
  // The piece rows hold the group they belong to; the group table holds the
  // group, and a group holds only keys, so sharing it here makes no cycle.
  for (std::size_t i = 0; i < Pieces.size(); ++i) {
    // A key without a row is skipped but still counts: for {A, X, C} with X unknown, A gets stack
    // 1 and C gets 3. A piece holds one link only, so a key listed twice, or in two groups, keeps
    // the one written last.
    if (const auto piece = pieces.GetInfo(Pieces[i], false)) {
      piece->Group = self;
      piece->StackNum = static_cast<std::int32_t>(i + 1);
    }
  }
}

std::string PieceGroup::PrimaryKey() const { return Pieces.empty() ? std::string() : Pieces.front(); }

std::shared_ptr<PieceInfo> PieceSetup::Piece_Object() const { return FindPiece(Piece); }
std::shared_ptr<PieceInfo> PieceUpgradeInfo::Piece_Object() const { return FindPiece(Piece); }
std::shared_ptr<PieceInfo> PopPieceCondition::Piece_Object() const { return FindPiece(Piece); }

}  // namespace Vavovi::Infos
