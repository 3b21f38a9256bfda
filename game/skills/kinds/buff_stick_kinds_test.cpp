/*
 * Checks the attack kinds behind values 0, 1, 2 and 19: first that each value builds its class,
 * then how the kinds behave when cast. The fixture tests make a skill for the player's side, hand
 * it a pet or load the stick, cast it on the shared board, and then advance time to see when the
 * cast ends. Results are read back from the buff row, the stick's pieces and the recorded view,
 * sound and event logs. The table-driven tests call SetUp again for each case, because they
 * compare whole rows and logs.
 */
#include <gtest/gtest.h>

#include "game/skills/kinds/askill_clear_stick.h"
#include "game/skills/kinds/askill_create_buff.h"
#include "game/skills/kinds/askill_create_weapon.h"
#include "game/skills/kinds/support_kinds_test_support.h"
#include "game/skills/skill_manager.h"
#include "model/pets/stick_records.h"

namespace Vavovi::Game {
namespace {

using Model::AttackSkillTypes;
using Model::PlayerSides;
using Model::SkillStatusCode;
using Testing::SupportKindsTest;
using Strings = std::vector<std::string>;

constexpr PlayerSides kMine = PlayerSides::MySide;

TEST(BuffStickKindsRegistry, EachValueBuildsItsClass) {
  struct Case {
    std::int32_t Value;
    std::function<bool(DudodSkill&)> Is;
  };
  const std::vector<Case> cases = {
      {0, [](DudodSkill& s) { return dynamic_cast<ASkill_CreateBuff*>(&s) != nullptr; }},
      {1, [](DudodSkill& s) { return dynamic_cast<ASkill_CreateBuff*>(&s) != nullptr; }},
      {2, [](DudodSkill& s) { return dynamic_cast<ASkill_CreateWeapon*>(&s) != nullptr; }},
      {19, [](DudodSkill& s) { return dynamic_cast<ASkill_ClearStick*>(&s) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    auto skill = SkillManager::CreateSkill(static_cast<AttackSkillTypes>(c.Value));
    // Stops the test on a null skill, since the next line dereferences it.
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(c.Is(*skill));
  }
}

class BuffStickKindsTest : public SupportKindsTest {
protected:
  // Casts away const to edit the pet info the item points to, and swaps in a new feature object
  // with only the potion flag set. Call it before the cast, which reads the flag.
  void Potion(const std::shared_ptr<Model::PlayerPetItem>& item) {
    auto info = std::const_pointer_cast<Model::PetInfo>(item->GetPetObject());
    info->Features = std::make_shared<Model::PetFeatureItem>();
    info->Features->IsPotion = true;
  }
  // Lists the row in order, so comparisons check both content and position. A buff without a pet
  // item reads as "shield", and a pet without a name as "?".
  Strings RowPets() {
    Strings out;
    for (const auto& b : buffs->Row(kMine)->BuffModels())
      out.push_back(b->PetItem() ? b->PetItem()->Pet.value_or("?") : "shield");
    return out;
  }
};

TEST_F(BuffStickKindsTest, CreateBuff) {
  struct Case {
    const char* Name;
    bool Potion;
    Strings Row;
  };
  const std::vector<Case> cases = {
      {"a pet joins the row", false, {"Helper"}},
      {"a potion pet makes no buff and still succeeds", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    ClearPets();
    auto item = Pet(PetTraits("Helper"));
    if (c.Potion) Potion(item);
    auto kind = Make<ASkill_CreateBuff>(kMine, 0, 0);
    GivePet(*kind, item);
    EXPECT_TRUE(kind->RequireUndoStickAction());
    EXPECT_EQ(kind->CheckSkill(board.get()), SkillStatusCode::Success);
    EXPECT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
    EXPECT_EQ(RowPets(), c.Row);
    EXPECT_TRUE(buffs->Row(PlayerSides::DefenderSide)->BuffModels().empty());
    // Brackets the end of the cast: still running at 0.65 s, finished by 0.75 s.
    Run(0.65f);
    EXPECT_FALSE(Finished());
    Run(0.1f);
    EXPECT_TRUE(Finished());
  }
}

// Another pet's weapon ends before the new one comes; the caster's own
// weapon buff stays (and is refilled); the cast ends when the stick view
// reports the new stick set up.
TEST_F(BuffStickKindsTest, CreateWeapon) {
  struct Case {
    const char* Name;
    Strings Before;
    Strings After;
  };
  const std::vector<Case> cases = {
      {"empty row", {}, {"Sword"}},
      {"another weapon ends first", {"Axe"}, {"Sword"}},
      {"a plain buff stays", {"Helper"}, {"Helper", "Sword"}},
      {"its own weapon is kept", {"Sword"}, {"Sword"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    ClearPets();
    auto sword = Pet(PetTraits("Sword").WithWeapon(true));
    auto axe = Pet(PetTraits("Axe").WithWeapon(true));
    auto helper = Pet(PetTraits("Helper"));
    for (const auto& key : c.Before) {
      // Reuses the item objects made above, so a "Sword" already in the row is the very item the
      // skill receives below. That is what makes the last case the caster's own weapon.
      auto item = key == "Sword" ? sword : key == "Axe" ? axe : helper;
      buffs->Row(kMine)->CreateBuff(item, OriginPositionTypes::SkillFocus);
    }
    auto kind = Make<ASkill_CreateWeapon>(kMine, 1, 1);
    GivePet(*kind, sword);
    EXPECT_FALSE(kind->RequireUndoStickAction());
    EXPECT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
    EXPECT_EQ(RowPets(), c.After);
    EXPECT_EQ(stickView->Log->Calls.back(), "SetupStick(animated)");
    // Time alone must not end the cast. Even after 2 s it stays open until FinishPending reports
    // the stick as set up.
    Run(2.0f);
    EXPECT_FALSE(Finished()) << "waits for the stick";
    stickView->FinishPending();
    EXPECT_TRUE(Finished());
    EXPECT_EQ(stickView->Stick->StickInfo, StickOf(sword));
    EXPECT_EQ(events, (Strings{"SkillStarted", "SkillFinished"}));
  }
}

TEST_F(BuffStickKindsTest, CreateWeaponOfAPetWithoutStickFormIsRefused) {
  auto kind = Make<ASkill_CreateWeapon>(kMine, 1, 1);
  GivePet(*kind, Pet(PetTraits("Helper")));
  // A pet made without the weapon trait is refused at the cast, and the row stays empty, so no
  // buff is left behind by the failed attempt.
  EXPECT_EQ(kind->CastSkill(board.get()), SkillStatusCode::ValueNotValid);
  EXPECT_TRUE(RowPets().empty());
  ExpectEndsAtTheDrain();
}

TEST_F(BuffStickKindsTest, ASkillDroppedBeforeItsStickIsSetUpIsNotReached) {
  auto kind = Make<ASkill_CreateWeapon>(kMine, 1, 1);
  GivePet(*kind, Pet(PetTraits("Sword").WithWeapon(true)));
  ASSERT_EQ(kind->CastSkill(board.get()), SkillStatusCode::Success);
  // Drops the test's pointer and the fixture's one before the stick reports back. The late report
  // must then do nothing, so SkillFinished does not appear among the events.
  kind.reset();
  skill.reset();
  stickView->FinishPending();
  EXPECT_TRUE(events == (Strings{"SkillStarted"}));
}

TEST_F(BuffStickKindsTest, ClearStick) {
  struct Case {
    const char* Name;
    Strings OnStick;  // from the top
    std::int32_t Value;
    SkillStatusCode Code;
    Strings Left;
    std::size_t Focused;
  };
  const std::vector<Case> cases = {
      {"value 3 on two pieces pops both", {"Apple", "Bean"}, 3, SkillStatusCode::Success, {}, 2},
      {"the bottom piece goes first", {"Apple", "Bean", "Cherry"}, 1, SkillStatusCode::Success, {"Apple", "Bean"},
       1},
      {"empty stick", {}, 2, SkillStatusCode::StickIsEmpty, {}, 0},
      {"value 0", {"Apple"}, 0, SkillStatusCode::ValueNotValid, {"Apple"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    auto& stick = *stickView->Stick;
    // OnStick is written from the top, so inserting in reverse puts the first name on top last.
    // With Apple, Bean, Cherry, Cherry goes in first and is the bottom piece that value 1 pops.
    for (auto it = c.OnStick.rbegin(); it != c.OnStick.rend(); ++it)
      stick.InternalInsert(board->CreatePiece(*it), false);
    auto kind = Make<ASkill_ClearStick>(kMine, c.Value, 1);
    EXPECT_FALSE(kind->RequireUndoStickAction());
    EXPECT_EQ(kind->CheckSkill(board.get()), c.Code);
    view->Log->Clear();
    kind->ShowSkillAiming(board.get());
    // Aiming marks the smaller of the value and the piece count: value 3 on two pieces gives 2,
    // and value 1 on three gives 1.
    EXPECT_EQ(view->Log->Count("ShowFocus"), c.Focused);
    kind->HideSkillAiming(board.get());
    // Hiding reaches every piece on the stick, marked or not. Value 1 on three pieces shows one
    // focus but hides three.
    EXPECT_EQ(view->Log->Count("HideFocus"), c.OnStick.size());
    EXPECT_EQ(kind->CastSkill(board.get()), c.Code);
    Strings left;
    for (const auto& p : stick.Pieces()) left.push_back(p->TypeId());
    EXPECT_EQ(left, c.Left);
    if (c.Code != SkillStatusCode::Success) {
      ExpectEndsAtTheDrain();
      continue;
    }
    // A successful cast is still running at 0.45 s and over by 0.55 s.
    Run(0.45f);
    EXPECT_FALSE(Finished());
    Run(0.1f);
    EXPECT_TRUE(Finished());
    // Compares the whole log, so the sound plays once per cast even when two pieces pop.
    EXPECT_EQ(zozadLog->Calls, Strings{"PlaySound(Sound_Seedling)"});
  }
}

}  // namespace
}  // namespace Vavovi::Game
