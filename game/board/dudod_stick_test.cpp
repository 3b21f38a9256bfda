/*
 * Drives a stick through a fixture board and checks what stays on it, what was scored and which
 * calls reached the view, the sides and the actions. Pieces are written as letters, top first:
 * Fill pushes such a string onto the stick, a test then matches, pops, overflows or swaps, and
 * Letters reads the remainder back. Effects that leave no piece behind are read from the fixture's
 * call log or from the board's pop records. Both pile up over a test, as do the pieces, so tables
 * that reuse one stick clear it before each refill, and tests that count calls from a given point
 * clear the log there.
 */
#include "game/board/dudod_stick.h"

#include "framework/foundation/errors.h"
#include "game/board/dudod_tile.h"
#include "testing/board/sides_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::CharacterAbilities;

// Turns a stick into text and back, so a case reads as a before and after pair: after Fill("PBAA")
// on an empty stick, Letters() gives "PBAA" again.
class StickTest : public SidesTest {
protected:
  // One piece per letter: A Apple, B Bean, C Cherry, U a universal piece
  // (the rainbow), P a power Apple, Q a power Bean. `top` is written top first.
  PiecePtr Make(char c) {
    const char* key = c == 'A' || c == 'P'   ? "Apple"
                      : c == 'B' || c == 'Q' ? "Bean"
                      : c == 'C'             ? "Cherry"
                                             : "SpecialRainBow";
    PiecePtr p = board->CreatePiece(key);
    // A power piece keeps the type id of its food, so P matches together with A, and Q with B;
    // only the flag tells them apart.
    if (c == 'P' || c == 'Q') p->MakePowerPiece();
    return p;
  }
  // Walks the string backwards because each insert lands at index 0: for "AAB" the B goes on first
  // and ends at the bottom. Pieces already on the stick stay below the new ones. The stick's size
  // is left alone, and inserting works even at size 0, so tests of matching need no equipped
  // stick.
  void Fill(const std::string& top) {
    // The universal piece is no food: it goes on as the pierce puts it, by reference.
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
      PiecePtr p = Make(*it);
      // The overload that takes a piece throws ArgumentException when there is no food behaviour,
      // so the rainbow has to arrive with a ready-made entry.
      if (*it == 'U')
        Stick().InternalInsert(std::make_shared<PieceRef>(p, p->CompondDishType(), Infos::LayerId::Main, -1, -1, 0,
                                                          p->TypeId()),
                               false);
      else
        Stick().InternalInsert(p, false);
    }
  }
  std::string Letters() {
    std::string out;
    for (const auto& p : Stick().Pieces()) {
      const std::string& k = p->TypeId();
      // Power is asked only for Apple and Bean, and any other key than the three foods reads as U.
      out += k == "Apple"  ? (p->IsPowerPiece() ? 'P' : 'A')
             : k == "Bean" ? (p->IsPowerPiece() ? 'Q' : 'B')
             : k == "Cherry" ? 'C'
                             : 'U';
    }
    return out;
  }
  // Pops of one type counted as stick matches. A type without a record yet counts as 0, so a case
  // can expect no pops without preparing anything.
  std::int32_t StickPops(const std::string& key) {
    const PieceRecordItem* r = board->GetLevelPiecePopRecord(key);
    return r ? r->PopCounts[static_cast<std::size_t>(Model::PopIntent::MatchInStick)] : 0;
  }
  // Counts log entries by their opening text, which keeps only the calls whose first argument is
  // 0.
  std::int32_t MyFoodEnergy() { return static_cast<std::int32_t>(log->Count("AniFillEnergyByFood(0,")); }
};

TEST_F(StickTest, AFreshStickPopsByItselfAndCountsAsFullWithoutAStick) {
  DudodStick& s = Stick();
  EXPECT_TRUE(s.AutoMatchPop);
  EXPECT_FALSE(s.AutoFinishStep);
  EXPECT_FALSE(s.StickEnabled);
  EXPECT_TRUE(s.IsFull());
  EXPECT_EQ(s.RestSpace(), 0);
  EXPECT_FALSE(s.HasStick());
  EXPECT_TRUE(s.IsStartupStick());
  s.Initialize();
  EXPECT_TRUE(s.StickEnabled);
  EXPECT_EQ(s.DefaultStick(), setup->DefaultStick);
  EXPECT_THROW(DudodStick(nullptr), Vessa::ArgumentNullException);

  // The first Initialize already succeeded, so this shows that a second call reads the setup again
  // and does not settle for the default it found before.
  setup->DefaultStick = nullptr;
  try {
    s.Initialize();
    // Reached only if nothing was thrown; without it a silent Initialize would pass. The try block
    // stands in for EXPECT_THROW because the message is compared too.
    ADD_FAILURE() << "no default stick";
  } catch (const Vessa::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Default stick not found.");
  }
}

TEST_F(StickTest, InsertPutsTheNewEntryOnTopAndTakesTheFoodsHeat) {
  PiecePtr a = Put("Apple", 2, 3);
  a->GetLogic<FoodStandIn>()->Heat = 4;
  board->LayerMain().PickPiece(2, 3);
  auto ref = Stick().InternalInsert(a, true);
  ASSERT_NE(ref, nullptr);
  // The heat moves instead of being copied: the entry takes the 4 and the food drops to 0, so the
  // same heat does not count in both places.
  EXPECT_EQ(ref->Power, 4);
  EXPECT_EQ(ref->OverrideTypeId, "Apple");
  EXPECT_EQ(a->GetLogic<FoodStandIn>()->Heat, 0);
  Stick().InternalInsert(board->CreatePiece("Bean"), false);
  EXPECT_EQ(Stick().GetPieceTypeIdAt(0), std::optional<std::string>("Bean")) << "index 0 is the top";
  EXPECT_EQ(Stick().GetPieceAt(1), a);
  // Of the two inserts only the first allowed undo, so the step list holds one entry while the
  // stick holds two.
  EXPECT_EQ(Stick().PieceCountStep(), 1);
  // With two entries the valid indexes are 0 and 1. Outside them the getters answer null or no
  // value and do not throw.
  EXPECT_EQ(Stick().GetPieceAt(2), nullptr);
  EXPECT_EQ(Stick().GetPieceTypeIdAt(-1), std::nullopt);
  EXPECT_EQ(Stick().GetPieceCountInARowFromTop("Bean"), 1);
  EXPECT_TRUE(Stick().ContainsPiece(a.get()));
  EXPECT_FALSE(Stick().ContainsTypeId(""));

  PiecePtr rock = board->CreatePiece("Rock1");
  EXPECT_THROW(Stick().InternalInsert(rock, false), Vessa::ArgumentException) << "no food behaviour";
  // The refused piece left no entry behind; the count is still that of the Apple and the Bean.
  EXPECT_EQ(Stick().PieceCount(), 2);
}

TEST_F(StickTest, APiercedCompoundDishLeavesItsDishBehindUnlessTheDefenderForbidsIt) {
  for (bool forbidden : {false, true}) {
    ability->Defend_CanNotPierceDish = forbidden;
    PiecePtr a = Put("Apple", 4, 4);
    a->MakeCompondDish(*board, Infos::DishTypes::Cross, false);
    // The piece is still on the board here, unlike in the insert test above, so the insert itself
    // has to take it off its cell.
    Stick().InternalInsert(a, false);
    EXPECT_FALSE(a->Popped) << "the dish left behind does not replace the piece now on the stick";
    EXPECT_FALSE(a->IsInBoard());
    EXPECT_FALSE(a->IsCompondDish());
    DudodPiece* left = board->LayerMain().GetPiece(4, 4);
    if (forbidden) {
      EXPECT_EQ(left, nullptr);
    } else {
      ASSERT_NE(left, nullptr);
      EXPECT_EQ(left->TypeId(), "DishC");
      EXPECT_EQ(left->PickedDishContentId, "Apple");
      // Frees the cell, because the second pass puts its Apple on the same place.
      board->LayerMain().DestroyPiece(4, 4);
    }
  }
}

TEST_F(StickTest, AutoArrangeGathersTheSameFoodUnderTheNewEntry) {
  ability->Attack_AutoArrangeSkillFood = true;
  // The test compares pointers, since three Apples would look alike as letters and their order
  // among themselves would go unseen.
  PiecePtr a1 = Make('A'), b = Make('B'), a2 = Make('A'), a = Make('A');
  for (const PiecePtr& p : {a2, b, a1}) Stick().InternalInsert(p, false);
  // Before this insert the stick reads a1, a2, b, because a1 already drew a2 up past the Bean. The
  // expected a, a2, a1, b shows that the gathered pieces come out in reverse of their former
  // order.
  Stick().InternalInsert(a, false);
  EXPECT_EQ(Stick().Pieces(), (std::vector<PiecePtr>{a, a2, a1, b}));
}

TEST_F(StickTest, OverflowTakesOffTheBottomFourOrEverything) {
  struct Case {
    const char* name;
    std::string top;
    bool clearAll, clearEachStep;
    std::string left;
  };
  const Case cases[] = {
      {"two pieces both go", "AB", false, false, ""},
      {"the four bottom-most go", "ABCABC", false, false, "AB"},
      {"clean all", "ABCABC", true, false, ""},
      {"clear each step keeps everything", "ABCABC", false, true, "ABCABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stick().ResetClear();
    // Starts above zero so that a reset by the overflow can be told from a combo left untouched.
    board->TotalCombo = 5;
    // Both abilities are written on each pass, as a flag set by one case would otherwise reach the
    // next.
    ability->Attack_StickOverflowCleanAll = c.clearAll;
    ability->Attack_StickClearEachStep = c.clearEachStep;
    Fill(c.top);
    // With "ABCABC" the entries at indexes 2 to 5 go and "AB" stays. A stick with fewer than four
    // pieces is simply emptied.
    Stick().HandleStickOverflow();
    EXPECT_EQ(Letters(), c.left);
    EXPECT_EQ(board->TotalCombo, c.clearEachStep ? 5 : 0);
  }
}

TEST_F(StickTest, AStickThatCanBeLostKeepsItsPiecesOnOverflow) {
  config->StickOverflowLost = true;
  auto weapon = std::make_shared<Model::StickInfo>();
  Stick().StickInfo = weapon;
  int told = 0;
  board->StickOverflowHook = [&] { ++told; };
  Fill("ABC");
  Stick().HandleStickOverflow();
  EXPECT_EQ(Letters(), "ABC") << "the board decides about the lost stick";
  EXPECT_EQ(told, 1);
  // The stick holds the same object through a shared pointer, so the flag takes effect at once. A
  // startup stick cannot be lost, so the overflow now takes the pieces off; the hook runs in both
  // cases.
  weapon->IsStartupStick = true;
  Stick().HandleStickOverflow();
  EXPECT_EQ(Letters(), "");
  EXPECT_EQ(told, 2);
}

TEST_F(StickTest, OverflowGarbageStartsThreePlacers) {
  ability->Defend_StickOverflowGarbage = true;
  Fill("AB");
  Stick().HandleStickOverflow();
  // The three calls differ only in their last argument, which grows by 0.1 from one placer to the
  // next.
  EXPECT_EQ(CallsOf({"CreatePlacerGarbage"}),
            (std::vector<std::string>{"CreatePlacerGarbage(2,0,0,2,3,1,0)", "CreatePlacerGarbage(2,0,0,2,3,1,0.1)",
                                      "CreatePlacerGarbage(2,0,0,2,3,1,0.2)"}));
}

TEST_F(StickTest, SetStickLengthOverflowsAtTheCountHeldAndNeverAtZero) {
  Fill("AB");
  // Two pieces exceed a length of 0, yet nothing overflows, so a stick can lose its length without
  // losing its pieces here.
  Stick().SetStickLength(0);
  EXPECT_EQ(Stick().PieceCount(), 2);
  Stick().SetStickLength(3);
  EXPECT_EQ(Stick().PieceCount(), 2);
  EXPECT_EQ(Stick().RestSpace(), 1);
  // Reaching the length is enough: two pieces at length 2 overflow, and being fewer than four,
  // both go.
  Stick().SetStickLength(2);
  EXPECT_EQ(Stick().PieceCount(), 0);
}

TEST_F(StickTest, EquippingTakesLengthPowerAndPopModeAndTheSameStickAgainOnlyClears) {
  Stick().Initialize();
  // No stick given means the default one, which is why StickInfo is compared with the setup's
  // default.
  Stick().SetupStick(nullptr, nullptr, false, nullptr);
  EXPECT_EQ(Stick().StickInfo, setup->DefaultStick);
  EXPECT_EQ(Stick().StickSize, 7);
  EXPECT_EQ(Stick().StickAttackPower, 1) << "raised to 1";
  Fill("AB");
  int called = 0;
  // Equipping the stick already in hand finishes at once even when animated, so the callback has
  // run by the next line.
  Stick().SetupStick(nullptr, nullptr, true, [&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Stick().PieceCount(), 2) << "the default stick is not cleared";

  auto manual = std::make_shared<Model::StickInfo>();
  manual->StickLength = 5;
  // This mode turns off popping by itself and turns on finishing the step, as the two flags
  // checked below show.
  manual->MatchPopMode = Model::StickMatchPopMode::ManualOnePop;
  log->Clear();
  Stick().SetupStick(nullptr, manual, false, [&] { ++called; });
  EXPECT_EQ(called, 2);
  EXPECT_EQ(Stick().PieceCount(), 0) << "the swap resets the stick";
  EXPECT_FALSE(Stick().AutoMatchPop);
  EXPECT_TRUE(Stick().AutoFinishStep);
  EXPECT_EQ(Stick().StickSize, 5);
  EXPECT_EQ(log->Count("SetupStick("), 1u);
  Fill("A");
  log->Clear();
  Stick().SetupStick(nullptr, manual, true, [&] { ++called; });
  EXPECT_EQ(Stick().PieceCount(), 0) << "the same stick again clears";
  EXPECT_EQ(log->Count("SetupStick("), 0u) << "without the view's swap";
  EXPECT_EQ(called, 3);

  Stick().DisableStick(false, [&] { ++called; });
  EXPECT_FALSE(Stick().StickEnabled);
  EXPECT_EQ(Stick().StickSize, 0);
  EXPECT_EQ(called, 4);
}

TEST_F(StickTest, AnAnimatedSwapThatEndsAfterTheStickIsGoneDoesNothing) {
  Stick().Initialize();
  int called = 0;
  Stick().SetupStick(nullptr, nullptr, true, [&] { ++called; });
  // An animated swap leaves its callbacks with the view. They are moved out first so that they can
  // still be run after the stick is destroyed.
  auto pending = std::move(stickView->Pending);
  // Destroys the stick while the callbacks are outstanding. They notice through the weak reference
  // to its life token; without that check they would write to a freed stick. The caller's own
  // callback is dropped as well.
  stickView->Stick.reset();
  for (auto& p : pending) p();
  EXPECT_EQ(called, 0);
}

TEST_F(StickTest, MatchRulesInTheirOrder) {
  struct Case {
    const char* name;
    std::string top;
    std::int32_t tutorialMin;
    bool found;
    std::string left;
    std::int32_t applesPopped, beansPopped;
  };
  // Power matches need no neighbours: in "PBCAA" the indexes 0, 3 and 4 pop and "BC" closes up. In
  // "PQBB" the P finds no other Apple, but Q with two B makes three, so only the P stays.
  const Case cases[] = {
      {"standard run of three B", "AABBB", 0, true, "AA", 0, 3},
      {"standard run takes its full length", "AAAAB", 0, true, "B", 4, 0},
      {"no run", "ABA", 0, false, "ABA", 0, 0},
      {"universal joins both sides", "AUA", 0, true, "", 2, 0},
      {"universal never takes the other type", "BAUA", 0, true, "B", 2, 0},
      {"universal between two types, too short", "AUB", 0, false, "AUB", 0, 0},
      {"power piece with two more anywhere", "PBCAA", 0, true, "BC", 3, 0},
      {"power piece with one more", "PBA", 0, false, "PBA", 0, 0},
      {"a second power piece is judged with its own list", "PQBB", 0, true, "P", 0, 3},
      {"tutorial minimum 4: standard needs four", "BBBA", 4, false, "BBBA", 0, 0},
      {"tutorial minimum 4: power needs four", "PAAB", 4, false, "PAAB", 0, 0},
      {"tutorial minimum 4: universal with one typed side pops at three", "BAAU", 4, true, "B", 2, 0},
      {"tutorial minimum 4: universal between two types needs four", "AUBB", 4, false, "AUBB", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stick().ResetClear();
    // The records add up over the whole level, so without this each case would also count the pops
    // of the earlier ones.
    board->LevelPiecePopRecords.clear();
    Stick().TutorialStickPopCountMin = c.tutorialMin;
    Fill(c.top);
    EXPECT_EQ(Stick().Match(false), c.found) << "shown";
    EXPECT_EQ(Letters(), c.top) << "showing pops nothing";
    // Showing and popping must agree on whether there is a match, hence the same expected value
    // for both.
    EXPECT_EQ(Stick().Match(true), c.found);
    EXPECT_EQ(Letters(), c.left);
    // A rainbow does not count for the type it joins: "AUA" records two Apples, not three.
    EXPECT_EQ(StickPops("Apple"), c.applesPopped);
    EXPECT_EQ(StickPops("Bean"), c.beansPopped);
  }
}

TEST_F(StickTest, AUniversalRunTakesItsTypeFromTheBoardThenTheLevelOrStays) {
  Put("Cherry", 0, 0);
  Fill("UUU");
  std::int32_t before = Draws();
  EXPECT_TRUE(Stick().Match_UniversalPiece(true));
  EXPECT_EQ(Letters(), "");
  ASSERT_EQ(board->BlastingRainbowPieces().size(), 3u);
  for (const auto& r : board->BlastingRainbowPieces()) EXPECT_EQ(r->OverrideTypeId, "Cherry");
  EXPECT_EQ(Draws(), before + 1) << "one Range(0, n) over the board's food types";

  // With no food on the board the type has to come from the level.
  board->LayerMain().DestroyPiece(0, 0);
  Fill("UUU");
  before = Draws();
  EXPECT_TRUE(Stick().Match_UniversalPiece(true)) << "the level's Default library gives a food";
  // Only some draw is required here, as the number of draws the library needs is not part of the
  // rule.
  EXPECT_GT(Draws(), before);
  // The list keeps the first three rainbows, so the last element belongs to the second run.
  ASSERT_EQ(board->BlastingRainbowPieces().size(), 6u);
  const std::string drawn = board->BlastingRainbowPieces().back()->OverrideTypeId;
  EXPECT_TRUE(Infos::PieceInfoManager::Global().GetInfo(drawn, false)->IsFood) << drawn;

  // Neither the board nor a level can name a type now.
  board->SetPlayingLevel(nullptr);
  Fill("UUU");
  EXPECT_FALSE(Stick().Match_UniversalPiece(true)) << "no type: the run stays";
  EXPECT_EQ(Letters(), "UUU");
}

TEST_F(StickTest, ShowingAMatchNoticesItsPiecesAndPromptsAManualPop) {
  // With popping by itself switched off, the match also ends in a prompt carrying the run length,
  // here 3.
  Stick().AutoMatchPop = false;
  Fill("BBBA");
  log->Clear();
  EXPECT_TRUE(Stick().Match(false));
  EXPECT_EQ(CallsOf({"ShowMatchNotice", "CheckShowTouchHint", "DoControllerEvent", "ShowStickReadyToPop"}),
            (std::vector<std::string>{"ShowMatchNotice(Bean,3)", "ShowMatchNotice(Bean,3)", "ShowMatchNotice(Bean,3)",
                                      "CheckShowTouchHint(true)", "DoControllerEvent(Vavovi.Functions.StickMatched)",
                                      "ShowStickReadyToPop(3)"}));
}

TEST_F(StickTest, LongRunRewardsFallThroughSixFiveFour) {
  struct Case {
    const char* name;
    // Each tuple holds ability, value, alternative value and power. For the abilities on four and
    // five the value serves a run of four and the alternative a run of five, so a run of six that
    // heals 7 falls through to 4 and then 3.
    std::vector<std::tuple<CharacterAbilities, int, int, int>> abilities;
    std::string top;
    std::vector<std::string> calls;
  };
  const std::string six = "AAAAAA";
  const Case cases[] = {
      {"six with a rainbow maker makes a rainbow, no dish",
       {{CharacterAbilities::StickMakeRainbow, 1, 0, 0}, {CharacterAbilities::StickMakeDish, 1, 0, 0}},
       six,
       {"CreatePlacerRainbow(2,0,0,1,Apple)"}},
      {"a heal on six falls through to five and four",
       {{CharacterAbilities::Match6AddHp, 7, 0, 2}, {CharacterAbilities::Match45AddHp, 3, 4, 1}},
       six,
       {"CreateBuffHeal(0,7,2,false,false,0)", "CreateBuffHeal(0,4,1,false,false,0)",
        "CreateBuffHeal(0,3,1,false,false,0)"}},
      {"shield on six adds the run beyond six", {{CharacterAbilities::Match6AddShield, 2, 0, 0}}, "AAAAAAA",
       {"CreateShield(0,2,3,true)"}},
      {"five makes a cross dish", {{CharacterAbilities::StickMakeDish, 1, 0, 0}}, "AAAAA",
       {"CreatePlacerDish(2,0,0,4,Apple)"}},
      {"four makes a line dish", {{CharacterAbilities::StickMakeDish, 1, 0, 0}}, "AAAA",
       {"CreatePlacerDish(2,0,0,1,Apple)"}},
      {"draw card falls back to energy balls of its power",
       {{CharacterAbilities::Match45DrawCard, 2, 3, 5}}, "AAAAA",
       {"FillExtraPets(0,3)", "AniFillEnergyBall(0,2,5)"}},
      {"three has no reward", {{CharacterAbilities::StickMakeDish, 1, 0, 0}}, "AAA", {}},
  };
  // Makes the fixture report that no extra pets were filled, which is what leads the card draw to
  // its energy balls.
  sides->ExtraPetsFilled = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    professionAbilities.clear();
    // Replaces the cached professions with none, so that abilities given to an earlier case do not
    // carry over.
    Model::ProfessionInfo::CreateCache(std::vector<std::shared_ptr<Model::ProfessionInfo>>{});
    for (auto [a, value, alt, power] : c.abilities) GiveAbility(a, value, alt, power);
    Stick().ResetClear();
    Fill(c.top);
    log->Clear();
    EXPECT_TRUE(Stick().Match(true));
    // The names select by their beginning, so "CreatePlacer" covers dishes and rainbows alike. The
    // shield case has seven in a run: 2 plus the one beyond six gives 3.
    EXPECT_EQ(CallsOf({"CreatePlacer", "CreateBuffHeal", "CreateShield", "FillExtraPets", "AniFillEnergyBall"}), c.calls);
  }
}

TEST_F(StickTest, ExtraDishesComeFromTheAbilitysOrigin) {
  GiveAbility(CharacterAbilities::StickMakeDish, 1);
  ability->Attack_CreateAdditionalDish = 2;
  sides->BuffPosition = OriginPositionTypes::Buff3;
  Fill("AAAAA");
  EXPECT_TRUE(Stick().Match(true));
  // One dish is the reward for the run of five and two come from the additional ability; their
  // differing first argument shows the separate origin.
  EXPECT_EQ(CallsOf({"CreatePlacerDish"}),
            (std::vector<std::string>{"CreatePlacerDish(2,0,0,4,Apple)", "CreatePlacerDish(15,0,0,4,Apple)",
                                      "CreatePlacerDish(15,0,0,4,Apple)"}));
}

TEST_F(StickTest, OneEnergyStickLetsOnlyTheFirstPoppedEntryCollect) {
  struct Case {
    std::string top;
    bool limit;
    std::int32_t energy;
  };
  // "AAA" pops as a range and "PBAA" as a list, so the limit is checked on both ways of popping.
  for (const Case& c : {Case{"AAA", false, 3}, Case{"AAA", true, 1}, Case{"PBAA", true, 1}, Case{"PBAA", false, 3}}) {
    SCOPED_TRACE(c.top + (c.limit ? " limited" : ""));
    Stick().ResetClear();
    auto info = std::make_shared<Model::StickInfo>();
    info->LimitOneEnergy = c.limit;
    Stick().StickInfo = info;
    Fill(c.top);
    log->Clear();
    EXPECT_TRUE(Stick().Match(true));
    EXPECT_EQ(MyFoodEnergy(), c.energy);
  }
}

TEST_F(StickTest, AListPopGoesFromTheBottomUp) {
  // The match covers the indexes 0, 2 and 3. Taking index 0 off first would shift the others to 1
  // and 2; going from the bottom keeps the remaining indexes valid.
  Fill("PBAA");
  // The shared pointer keeps the piece alive after it leaves the stick, so its state can still be
  // read.
  PiecePtr bottom = Stick().GetPieceAt(3);
  log->Clear();
  EXPECT_TRUE(Stick().Match(true));
  ASSERT_FALSE(log->Calls.empty());
  const auto unset = CallsOf({"UnsetStickPiece"});
  EXPECT_EQ(unset.size(), 3u);
  EXPECT_TRUE(bottom->Popped);
  EXPECT_THROW(Stick().HandlePop_List({0}, ""), Vessa::InvalidOperationException);
}

TEST_F(StickTest, ThePopIsScoredAndFollowedByTheAbilitiesInOrder) {
  ability->Attack_StickMatchPopBoard = 2;
  ability->Attack_StickMatchPopBoardByHp = 1;
  ability->Attack_BoardMatchPopStick = true;
  Fill("AAAB");
  log->Clear();
  EXPECT_TRUE(Stick().Match(true));
  EXPECT_EQ(board->StatsRound.StickPopTimes, 1);
  EXPECT_EQ(board->TotalCombo, 1);
  // Each popper is preceded by the lookup of its own buff's position, and only the second ability
  // uses up buff HP, after its popper has been made.
  EXPECT_EQ(CallsOf({"FindBuffPosition", "CreatePopper(", "HandleReduceBuffHp", "ShowPopping"}),
            (std::vector<std::string>{"ShowPopping()", "FindBuffPosition(0,13,true)", "CreatePopper(2,0,0,2,1,1,true,false,)",
                                      "FindBuffPosition(0,14,true)", "CreatePopper(2,0,0,1,1,1,true,false,)",
                                      "HandleReduceBuffHp(14)"}));
  // Each popper hands over a condition that limits it to the food just popped.
  ASSERT_EQ(actions->Conditions.size(), 2u);
  PiecePtr apple = board->CreatePiece("Apple");
  PiecePtr bean = board->CreatePiece("Bean");
  EXPECT_TRUE(actions->Conditions[0](*apple));
  EXPECT_FALSE(actions->Conditions[0](*bean));
  apple->MakeCompondDish(*board, Infos::DishTypes::Cross, false);
  EXPECT_FALSE(actions->Conditions[0](*apple)) << "a compound dish is not the popped food";
}

TEST_F(StickTest, PopByTypeTakesEveryPieceOfThatTypeThenMatchesAgain) {
  auto info = std::make_shared<Model::StickInfo>();
  info->LimitOneEnergy = true;
  Stick().StickInfo = info;
  Fill("BABBC");
  log->Clear();
  Stick().PopPieceByTypeId("A");
  EXPECT_EQ(Letters(), "BABBC") << "no piece of type A";
  // Removing index 1 from "BABBC" leaves "BBBC", and only the renewed matching makes the three B a
  // run.
  Stick().PopPieceByTypeId("Apple");
  EXPECT_EQ(Letters(), "C") << "the Apple goes, then the three B pop as a run";
  EXPECT_EQ(StickPops("Apple"), 1);
  EXPECT_EQ(StickPops("Bean"), 3);
  // The one collected energy therefore comes from the B run, which starts with an allowance of its
  // own.
  EXPECT_EQ(MyFoodEnergy(), 1) << "the first examined entry was a Bean, so the Apple collects nothing";
}

TEST_F(StickTest, PoppingUntilStableAndClearingWhenPopped) {
  Fill("AAABBBC");
  // The A run and the B run go in successive rounds until no match is left, yet only one combo
  // sound is logged for the whole call.
  EXPECT_TRUE(Stick().InternalMatchPop());
  EXPECT_EQ(Letters(), "C");
  EXPECT_EQ(log->Count("PlaySound_Compo"), 1u);
  EXPECT_FALSE(Stick().InternalMatchPop());

  // With this ability the unmatched B and C go too, once the A run has popped.
  ability->Attack_StickClearWhenPopped = true;
  Stick().ResetClear();
  Fill("AAABC");
  EXPECT_TRUE(Stick().InternalMatchPop());
  EXPECT_EQ(Letters(), "");
}

TEST_F(StickTest, TakingOffWithoutAMatchCountsAndFeedsEnergyOnRequest) {
  Fill("ABCAB");
  // Starts at index 1 and takes B and C, so the two A become neighbours without being matched.
  EXPECT_EQ(Stick().PopPieceFromTop(1, 2, true), 2);
  EXPECT_EQ(Letters(), "AAB");
  EXPECT_EQ(MyFoodEnergy(), 2);
  EXPECT_EQ(Stick().PopPieceFromTop(0, 0, true), 0);
  // Asks for more than there is: the result is the number really taken off, 3, and not the 5
  // requested.
  EXPECT_EQ(Stick().PopPieceFromBottom(5, false), 3);
  EXPECT_EQ(MyFoodEnergy(), 2);
  EXPECT_EQ(Stick().PickOne(), nullptr);
  Fill("AB");
  PiecePtr top = Stick().GetPieceAt(0);
  // The caller gets the top piece itself, not a copy.
  EXPECT_EQ(Stick().PickOne(), top);
  EXPECT_EQ(Letters(), "B");
  EXPECT_EQ(board->StatsLevel.StickPopTimes, 0) << "no score";
}

}  // namespace
}  // namespace Vavovi::Game::Testing
