/*
 * Checks the list against pieces placed on a board, comparing them by cell. One test covers what a
 * collection picks up and in which order; the other changes pieces after a collection and watches
 * the answers change while the list itself is not rebuilt.
 */
#include "game/board/attackable_tile_list.h"

#include "game/board/dudod_tile.h"
#include "testing/board/attacks_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::PieceSides;
using Model::PlayerSides;

class AttackableListTest : public AttacksTest {
protected:
  // Writes each piece as "U:V" and keeps the list's order, so comparing the vectors checks the
  // order too.
  static std::vector<std::string> Cells(const std::vector<std::shared_ptr<DudodPiece>>& pieces) {
    std::vector<std::string> out;
    for (const auto& p : pieces) out.push_back(std::to_string(p->U()) + ":" + std::to_string(p->V()));
    return out;
  }
};

TEST_F(AttackableListTest, CollectsEachSidesAttackersInColumnOrderAndSkipsThoseThatCannotAttack) {
  // Placed out of column order: 5:1 goes in first yet is expected after 1:2 and 1:6, so the result
  // follows U, then V, not placement.
  PutAttacker(5, 1, PieceSides::Attacker);
  PutAttacker(1, 6, PieceSides::Attacker);
  PutAttacker(1, 2, PieceSides::Attacker);
  PutAttacker(3, 3, PieceSides::Defender);
  PutAttacker(0, 0, PieceSides::Attacker, 0);               // no attack
  PutAttacker(2, 0, PieceSides::Attacker)->AttackedThisTurn = true;
  PutAttacker(4, 0, PieceSides::Attacker)->SetWrap(Infos::PieceWrapType::Jam, false);
  PutAttacker(6, 0, PieceSides::Attacker)->SetWrap(Infos::PieceWrapType::Dark, false);  // dark still attacks
  // A piece of side None matches neither list, even though it is set up as an attacker.
  PutAttacker(7, 7, PieceSides::None);
  Put("Apple", 7, 0)->PieceSide = PieceSides::Attacker;    // its kind cannot attack

  auto& mine = board->MyAttackablePieceList();
  mine.CollectAttackablePieces();
  EXPECT_EQ(Cells(mine.GetAttackablePieces()), (std::vector<std::string>{"1:2", "1:6", "5:1", "6:0"}));
  auto& theirs = board->DefenderAttackablePieceList();
  theirs.CollectAttackablePieces();
  EXPECT_EQ(Cells(theirs.GetAttackablePieces()), (std::vector<std::string>{"3:3"}));
  EXPECT_EQ(theirs.Side(), PlayerSides::DefenderSide);
  EXPECT_EQ(&theirs.Board(), board.get());
}

TEST_F(AttackableListTest, AListedPieceThatAttackedOrLeftTheBoardIsSkippedUntilTheNextCollection) {
  PiecePtr a = PutAttacker(0, 0, PieceSides::Attacker);
  PiecePtr b = PutAttacker(1, 0, PieceSides::Attacker);
  board->CollectAttackablePieces(PlayerSides::MySide);
  EXPECT_TRUE(board->ContainsAttackablePiece(PlayerSides::MySide));

  a->AttackedThisTurn = true;
  EXPECT_EQ(Cells(board->MyAttackablePieceList().GetAttackablePieces()), (std::vector<std::string>{"1:0"}));
  // Destroyed and released: the list holds it weakly and simply loses it.
  board->DestroyPiece(b);
  // While b is held, the weak entry could still lock; dropping it lets the entry expire, provided
  // nothing else owns the piece.
  b.reset();
  EXPECT_FALSE(board->ContainsAttackablePiece(PlayerSides::MySide));
  EXPECT_TRUE(board->MyAttackablePieceList().GetAttackablePieces().empty());

  // A piece placed later is not listed until the list is collected again.
  a->AttackedThisTurn = false;
  // With its flag reset, a counts again without a new collection, because its entry stayed in the
  // list; the piece at 2:0 has no entry.
  PutAttacker(2, 0, PieceSides::Attacker);
  EXPECT_EQ(Cells(board->MyAttackablePieceList().GetAttackablePieces()), (std::vector<std::string>{"0:0"}));
  // At this point a can still attack, so the false answer below comes from the clearing alone.
  board->ClearAttackablePieces();
  EXPECT_FALSE(board->ContainsAttackablePiece(PlayerSides::MySide));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
