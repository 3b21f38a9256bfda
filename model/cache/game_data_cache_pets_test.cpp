// Pets, card decks, equip slots and professions in the cache.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cache/pet_cache_test_support_test.h"
#include "model/cache/vavovi_exception.h"
#include "protocol/messages/pet_messages.h"

namespace Vavovi::Storage::Testing {
namespace {

namespace P = ::Vavovi::Protocol;
using Model::BattleSides;
using Model::CardDeckTypes;
using Model::CardProfession;
using Model::RareValue;

// The fixture gives each test a cache, configured pets P1 to P8 and a six-slot curve pair. Entry i
// of a curve belongs to the slot that opens when i slots are already open, so with these curves a
// login can open three slots for nothing and the fourth has a price of 100.
class CachePets : public PetCacheTest {
protected:
  void SetUp() override {
    PetCacheTest::SetUp();
    game->OpenEquipPetSlotLevel = "Curve_SlotLevels";
    game->OpenEquipPetSlotPrices = "Curve_SlotPrices";
    AddCurve("Curve_SlotLevels", {1, 1, 1, 1, 1, 1});
    AddCurve("Curve_SlotPrices", {0, 0, 0, 100, 100, 100});
    for (const char* key : {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}) AddPetInfo(key);
  }

  // A save with all six slots open (nothing is left to open at login)
  // whose deck A is then set to `deckA`.
  void Login(const std::vector<const char*>& deckA, std::vector<std::string> pets = {"P1", "P2", "P3", "P4", "P5"}) {
    // Six open slots use up both curves, so the login opens nothing. Whatever it left in deck A is
    // overwritten just below.
    cache.SetData(SaveWith(pets, 6));
    auto& cards = DeckA().Cards;
    // All six positions become null strings first, so a nullptr in `deckA`, or a list shorter than
    // six, leaves its position empty. Entries past the sixth are ignored by the loop bound.
    cards.assign(6, Vessa::NullableString());
    for (std::size_t i = 0; i < deckA.size() && i < cards.size(); ++i)
      if (deckA[i]) cards[i] = deckA[i];
    // Tests compare the log as a whole, so events from the login itself must not remain in it.
    cache.log.clear();
  }
  // Removes the price as a limit while leaving the level curve in force. Call it before the
  // SetData or AutoOpenPetSlots call that should see the free slots.
  void FreePrices() {
    AddCurve("Curve_FreePrices", {0, 0, 0, 0, 0, 0, 0, 0});
    game->OpenEquipPetSlotPrices = "Curve_FreePrices";
  }
  // Dereferences without a check, so it may be used only after SetData; before a login GetCardDeck
  // returns null.
  Model::PlayerCardDeck& DeckA() { return *cache.GetCardDeck(CardDeckTypes::A); }

  EventLogCache cache;
};

// Covers the outcomes that end in a plain true or false. The move that throws has its own test
// below.
TEST_F(CachePets, EquipSwapsReplacesOrRefuses) {
  struct Case {
    const char* name;
    const char* key;
    int index;
    bool result;
    std::vector<std::string> deck;
  };
  // In the first row P3 stands at 2 and the target 4 holds P5, so the two change places and P5
  // ends at 2. A "-" marks an empty position, and the refused rows expect the starting deck
  // unchanged.
  const std::vector<Case> cases = {
      {"swap with the pet at 4", "P3", 4, true, {"P1", "P2", "P5", "-", "P3", "-"}},
      {"new pet replaces the occupant", "P4", 1, true, {"P1", "P4", "P3", "-", "P5", "-"}},
      {"new pet into an empty position", "P4", 3, true, {"P1", "P2", "P3", "P4", "P5", "-"}},
      {"own position", "P3", 2, false, {"P1", "P2", "P3", "-", "P5", "-"}},
      {"index 6", "P4", 6, false, {"P1", "P2", "P3", "-", "P5", "-"}},
      {"index below 0", "P4", -1, false, {"P1", "P2", "P3", "-", "P5", "-"}},
      {"a pet the player lacks", "P8", 3, false, {"P1", "P2", "P3", "-", "P5", "-"}},
      {"no key", "", 3, false, {"P1", "P2", "P3", "-", "P5", "-"}},
  };
  for (const auto& c : cases) {
    // A successful equip changes the deck, so every case logs in again to start from the same one.
    Login({"P1", "P2", "P3", nullptr, "P5", nullptr});
    EXPECT_EQ(cache.EquipPetAt(c.key, CardDeckTypes::A, c.index), c.result) << c.name;
    EXPECT_EQ(Cards(DeckA()), c.deck) << c.name;
    // One event is expected even for a swap, though two positions change. It names the key, the
    // deck number (0 for A) and the target index; a refusal must leave the log empty.
    const std::vector<std::string> events =
        c.result ? std::vector<std::string>{"equip " + std::string(c.key) + " 0 " + std::to_string(c.index)}
                 : std::vector<std::string>{};
    EXPECT_EQ(cache.log, events) << c.name;
  }
}

TEST_F(CachePets, AnEquippedPetCannotMoveToAnEmptyPosition) {
  Login({"P1", "P2", "P3", nullptr, "P5", nullptr});
  // P3 stands at 2 and position 5 is empty, so there is no pet to send back in exchange. The query
  // answers false, while the equip call reports the same case by throwing.
  EXPECT_FALSE(cache.CanEquipPetAt("P3", CardDeckTypes::A, 5));
  try {
    cache.EquipPetAt("P3", CardDeckTypes::A, 5);
    // Reached only when nothing was thrown. The explicit try is used because the status code has
    // to be read from the exception.
    ADD_FAILURE() << "no throw";
  } catch (const VavoviException& e) {
    EXPECT_EQ(e.StatusCode(), "PetPositionInvalid");
  }
  EXPECT_EQ(Cards(DeckA()), (std::vector<std::string>{"P1", "P2", "P3", "-", "P5", "-"}));
  EXPECT_TRUE(cache.log.empty());
}

TEST_F(CachePets, EquipPositionsStopAtTheOpenSlotCount) {
  auto save = SaveWith({"P1", "P2"}, 6);
  cache.SetData(save);
  // The cache works on this same save object, so the change reaches it directly. Logging in with a
  // count of 2 would not do: price entry 2 is zero, and the login would open a third slot.
  save->EquipPetAttackSlots = 2;  // as if fewer slots were open
  DeckA().Cards = {"P1", {}, {}, {}, {}, {}};
  // With two slots open the valid indexes are 0 and 1, so index 2 is refused even though the deck
  // has six positions.
  EXPECT_TRUE(cache.CanEquipPetAt("P2", CardDeckTypes::A, 1));
  EXPECT_FALSE(cache.CanEquipPetAt("P2", CardDeckTypes::A, 2));
  EXPECT_FALSE(cache.EquipPetAt("P2", CardDeckTypes::A, 2));
  EXPECT_FALSE(cache.CanEquipPetAt("P2", CardDeckTypes::D, 1));  // only three decks
  EXPECT_FALSE(cache.EquipPetAt("P2", CardDeckTypes::D, 1));
}

TEST_F(CachePets, TheUnlockLevelGatesEquippingQueriesOnly) {
  AddPetInfo("Late", 20);
  Login({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, {"Late"});
  // A pet above the player's level and a pet with no configuration get the same answer.
  EXPECT_FALSE(cache.CanEquipPet("Late"));
  EXPECT_FALSE(cache.CanEquipPet("Unconfigured"));
  EXPECT_FALSE(cache.CanEquipPetAt("Late", CardDeckTypes::A, 0));
  EXPECT_TRUE(cache.EquipPetAt("Late", CardDeckTypes::A, 0));  // the server's word is not second-guessed
  EventLogCache fresh;
  EXPECT_TRUE(fresh.CanEquipPet("Late"));  // before login
}

TEST_F(CachePets, FreeSlotsOpenOneStepAtATime) {
  auto save = SaveWith({}, 1);
  save->CardDecks.push_back(std::make_shared<Model::PlayerCardDeck>());
  cache.SetData(save);
  EXPECT_EQ(cache.GetEquipPetSlotCount(), 3);
  // From one open slot, entries 1 and 2 cost nothing and take the count to 2 and then 3. Entry 3
  // costs 100 and ends the run. Each step has its own event instead of one for the total.
  EXPECT_EQ(cache.log, (std::vector<std::string>{"slots 2", "slots 3"}))
      << "two attack steps; the defend pass finds the next slot paid";
  cache.log.clear();
  EXPECT_FALSE(cache.AutoOpenPetSlots(BattleSides::Attack));
  EXPECT_TRUE(cache.log.empty());

  FreePrices();
  EXPECT_TRUE(cache.AutoOpenPetSlots(BattleSides::Attack));
  // The count ends at six although the free price curve has eight entries.
  EXPECT_EQ(cache.GetEquipPetSlotCount(), 6);
  EXPECT_FALSE(cache.AutoOpenPetSlots(BattleSides::Attack, 7));
}

TEST_F(CachePets, AnOutOfRangeSlotCountFromTheServerOpensOnlyTheFreeSlots) {
  // Negative counts behave like no open slots and still reach the three free ones. INT32_MAX must
  // come through unchanged, without being stepped past the end of its range.
  for (const int count : {INT32_MIN, -1, INT32_MAX}) {
    cache.SetData(SaveWith({}, count));
    EXPECT_EQ(cache.GetEquipPetSlotCount(), count == INT32_MAX ? INT32_MAX : 3) << count;
  }
}

TEST_F(CachePets, SlotsOpenOnlyAtTheirLevel) {
  AddCurve("Curve_LaterLevels", {1, 1, 5, 9, 9, 9});
  game->OpenEquipPetSlotLevel = "Curve_LaterLevels";
  FreePrices();
  // At level 5 with one slot open, entry 1 needs level 1 and entry 2 needs level 5, so the count
  // reaches 3. Entry 3 needs level 9 and stays closed, although every price is zero here.
  cache.SetData(SaveWith({}, 1, 5));
  EXPECT_EQ(cache.GetEquipPetSlotCount(), 3);
  EXPECT_EQ(cache.GetPetSlotOpenLevel(3), 9);
  EXPECT_TRUE(cache.CanPetSlotOpen(2));
  EXPECT_FALSE(cache.CanPetSlotOpen(3));
}

// A level reached in play opens the free slots of that level, as a login at
// that level would: the count after the level-up equals a fresh login's at
// every level of the curve, from every level below it.
TEST_F(CachePets, ALevelUpOpensTheFreeSlotsALoginAtThatLevelWould) {
  // At level 4 the first four entries are met and free, which gives four slots. Level 10 gives
  // four as well, because entry 4 costs 800 even though its level is reached.
  AddCurve("Curve_ShapedLevels", {1, 1, 2, 4, 6, 9});
  AddCurve("Curve_ShapedPrices", {0, 0, 0, 0, 800, 1800});
  game->OpenEquipPetSlotLevel = "Curve_ShapedLevels";
  game->OpenEquipPetSlotPrices = "Curve_ShapedPrices";
  for (int to = 1; to <= 10; ++to) {
    // The save starts with no open slots, so the login at `to` opens them all itself and gives the
    // reference for every lower start.
    cache.SetData(SaveWith({"P1", "P2", "P3", "P4", "P5", "P6"}, 0, to));
    const std::int32_t atLogin = cache.GetEquipPetSlotCount();
    // The decks are compared too, because opening a slot also fills it with a pet and a level-up
    // has to do the same.
    const auto deckAtLogin = Cards(DeckA());
    for (int from = 1; from < to; ++from) {
      cache.SetData(SaveWith({"P1", "P2", "P3", "P4", "P5", "P6"}, 0, from));
      cache.UpdateCharacterLevel(to);
      EXPECT_EQ(cache.GetEquipPetSlotCount(), atLogin) << from << " to " << to;
      EXPECT_EQ(Cards(DeckA()), deckAtLogin) << from << " to " << to;
    }
  }
  // A level push that lowers nothing and raises nothing opens nothing.
  cache.SetData(SaveWith({}, 0, 3));
  cache.log.clear();
  // Level 2 is below the cached 3, so neither the level nor the slots change. The empty log shows
  // that no slot was opened.
  cache.UpdateCharacterLevel(2);
  EXPECT_EQ(cache.GetEquipPetSlotCount(), 3);
  EXPECT_TRUE(cache.log.empty());
}

TEST_F(CachePets, WithoutTheSlotCurvesNoSlotOpensForFree) {
  // Only the price curve is missing; the level curve is still there. An unknown price must not
  // count as zero, so the count stays at 1.
  game->OpenEquipPetSlotPrices = "Missing";
  cache.SetData(SaveWith({"P1"}, 1));
  EXPECT_EQ(cache.GetEquipPetSlotCount(), 1);
  EXPECT_FALSE(cache.AutoOpenPetSlots(BattleSides::Attack, 2));
}

TEST_F(CachePets, TheOpenCountNeverShrinks) {
  Login({});
  // Login opened all six slots, so the count is lowered by hand to leave room for a push that
  // raises it.
  cache.Data()->EquipPetAttackSlots = 4;
  cache.UpdateOpenPetSlot(2, 0);
  EXPECT_EQ(cache.GetEquipPetSlotCount(), 4);
  auto push = std::make_shared<P::EquipPetOpenSlotNotify>();
  push->EquipPetSlots = 2;
  cache.UpdateOpenPetSlot(push);
  EXPECT_EQ(cache.GetEquipPetSlotCount(), 4);
  push = std::make_shared<P::EquipPetOpenSlotNotify>();
  push->EquipPetSlots = 5;
  cache.UpdateOpenPetSlot(push);
  EXPECT_EQ(cache.GetEquipPetSlotCount(), 5);
  // The local update reports the count that was kept, 4, while a push is passed on with its own
  // number. That is why "slots 2" appears although the count never fell to 2.
  EXPECT_EQ(cache.log, (std::vector<std::string>{"slots 4", "slots 2", "slots 5"}));
}

TEST_F(CachePets, LoginFillsDecksAAndBWithUnlockedPets) {
  AddPetInfo("Late", 20);
  // Late needs level 20 and Unconfigured has no configuration, so both are passed over and P1
  // comes first. With six positions, P7 and P8 are left out.
  auto save = SaveWith({"Late", "P1", "Unconfigured", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}, 0);
  FreePrices();
  cache.SetData(save);
  EXPECT_EQ(cache.GetEquipPetSlotCount(), 6);
  const std::vector<std::string> firstSix = {"P1", "P2", "P3", "P4", "P5", "P6"};
  EXPECT_EQ(Cards(DeckA()), firstSix);
  // Deck B receives the same six pets as deck A: a pet used in one deck stays available to
  // another.
  EXPECT_EQ(Cards(*cache.GetCardDeck(CardDeckTypes::B)), firstSix);
  ASSERT_GE(cache.log.size(), 2u);
  EXPECT_EQ(cache.log[0], "slots 1");
  EXPECT_EQ(cache.log[1], "equip P1 0 0") << "each opened slot is filled before the next opens";
}

TEST_F(CachePets, AutoEquipFillsOnlyEmptyOpenPositions) {
  Login({"P1", nullptr, "P2", nullptr, nullptr, nullptr}, {"P1", "P2", "P3", "P4"});
  // With five slots open, index 5 has to stay empty. P3 goes to 1 and P4 to 3, the first gaps in
  // order, and index 4 stays empty because no unequipped pet remains.
  cache.Data()->EquipPetAttackSlots = 5;
  EXPECT_TRUE(cache.AutoEquipPets(CardDeckTypes::A));
  EXPECT_EQ(Cards(DeckA()), (std::vector<std::string>{"P1", "P3", "P2", "P4", "-", "-"}));
  EXPECT_FALSE(cache.AutoEquipPets(CardDeckTypes::A));  // pets exhausted
  EXPECT_FALSE(cache.AutoEquipPets(CardDeckTypes::E));  // no such deck
}

TEST_F(CachePets, DeckQueriesLeaveOutEmptyAndUnknownPositions) {
  AddPetInfo("Rare1", 0, RareValue::Rare);
  AddPetInfo("Rare2", 0, RareValue::Rare);
  // Ghost is in the deck without a matching pet, and Rare2 is owned but not equipped. Together
  // they separate queries over the deck from queries over the owned pets.
  Login({"P1", nullptr, "Ghost", "Rare1", nullptr, nullptr}, {"P1", "Rare1", "Rare2"});
  std::vector<std::string> keys;
  for (const auto& pet : cache.GetAttackPets()) keys.push_back(*pet->Pet);
  EXPECT_EQ(keys, (std::vector<std::string>{"P1", "Rare1"}));
  // Compares pointers: the deck query returns the cache's own pet object, not a copy.
  EXPECT_EQ(cache.GetSelectedAttackPet(3), cache.GetPetItem("Rare1"));
  EXPECT_FALSE(cache.GetSelectedAttackPet(1));
  EXPECT_FALSE(cache.GetSelectedAttackPet(2));  // no pet item for the key
  EXPECT_FALSE(cache.GetEquipedPet(CardDeckTypes::A, 6));
  EXPECT_TRUE(cache.IsPetEquiped("Rare1"));
  EXPECT_FALSE(cache.IsPetEquiped("Rare2"));
  EXPECT_FALSE(cache.IsPetEquiped(""));
  EXPECT_EQ(cache.GetAttackPetRareCount(RareValue::Rare), 1);
  EXPECT_EQ(cache.GetAttackPetRareCount(RareValue::Normal), 1);
  // Counts owned pets, so Rare2 is included here but not in the attack count of 1 above.
  EXPECT_EQ(cache.GetPetsByRare(RareValue::Rare).size(), 2u);
  EXPECT_EQ(cache.GetBattleSideByCardDeck(CardDeckTypes::E), BattleSides::Attack);
}

TEST_F(CachePets, CopyingADeckStopsAtAPetThatWouldMoveToAnEmptyPosition) {
  Login({"P1", "P2", nullptr, nullptr, nullptr, nullptr});
  auto& b = *cache.GetCardDeck(CardDeckTypes::B);
  b.Cards = {"P3", "P4", "P1", "P5", "P2", {}};
  cache.CopyCardDeck(CardDeckTypes::B, CardDeckTypes::A);
  // The copy goes position by position. P3 and P4 push P1 and P2 out of the deck first, so those
  // two later enter positions 2 and 4 as new pets instead of moving within the deck.
  EXPECT_EQ(Cards(DeckA()), (std::vector<std::string>{"P3", "P4", "P1", "P5", "P2", "-"}));
  cache.log.clear();
  DeckA().Cards = {"P1", {}, {}, {}, {}, {}};
  // P1 is at 0 in deck A and the copy wants it at the empty position 1, which throws. P2 is never
  // reached, and the empty source position 0 does not clear P1 from the target.
  b.Cards = {{}, "P1", "P2", {}, {}, {}};
  EXPECT_THROW(cache.CopyCardDeck(CardDeckTypes::B, CardDeckTypes::A), VavoviException);
  EXPECT_EQ(Cards(DeckA()), (std::vector<std::string>{"P1", "-", "-", "-", "-", "-"}));
}

TEST_F(CachePets, DeckSelectionIsAnnouncedOnlyWhenItChanges) {
  Login({});
  EXPECT_FALSE(cache.ChangeCardDeck(CardDeckTypes::A, CardDeckTypes::A));
  EXPECT_TRUE(cache.log.empty());
  EXPECT_TRUE(cache.ChangeCardDeck(CardDeckTypes::C, CardDeckTypes::B));
  auto push = std::make_shared<P::CardDeckNotify>();
  push->AttackCardDeck = CardDeckTypes::C;
  push->DefendCardDeck = CardDeckTypes::A;
  // Only the defend deck differs from the current selection, yet the single event carries both
  // decks.
  EXPECT_TRUE(cache.ChangeCardDeck(push));
  EXPECT_EQ(cache.Data()->SelectedDefendCardDeck, CardDeckTypes::A);
  EXPECT_EQ(cache.log, (std::vector<std::string>{"decks 2 1", "decks 2 0"}));
}

TEST_F(CachePets, ProfessionsUnlockOnceAndChangePerDeck) {
  Login({});
  cache.UnlockProfession(CardProfession::Neutral);
  cache.UnlockProfession(CardProfession::Spell);
  cache.UnlockProfession(CardProfession::Spell);
  // Neutral is never added to the list, and the repeated Spell adds neither an entry nor an event.
  EXPECT_EQ(cache.Data()->CharacterAbility->Professions, std::vector<CardProfession>{CardProfession::Spell});
  cache.ChangeProfession(CardDeckTypes::A, CardProfession::Spell);
  cache.ChangeProfession(CardDeckTypes::E, CardProfession::Spell);  // no such deck
  EXPECT_EQ(cache.GetAttackProfession(), CardProfession::Spell);
  // Both sides have deck A selected after this login, so one change of its profession shows on
  // attack and defence alike.
  EXPECT_EQ(cache.GetDefendProfession(), CardProfession::Spell);
  EXPECT_EQ(cache.log, (std::vector<std::string>{"unlock 4", "profession 0 4"}));
  EventLogCache fresh;
  EXPECT_EQ(fresh.GetAttackProfession(), CardProfession::Neutral);
  fresh.UnlockProfession(CardProfession::Spell);
  EXPECT_TRUE(fresh.log.empty());
}

TEST_F(CachePets, APetPushCreatesTheCardAndCopiesTheServersFields) {
  Login({});
  // P7 is not among the pets of this login, so the push has to create it. Version, CardNumTotal
  // and SocialInvited are given values that must not reach the cached pet.
  auto item = Card("P7");
  item->CardNum = 12;
  item->Level = 3;
  item->Version = 99;
  item->CardNumTotal = 40;
  item->SocialInvited = true;
  item->SocialSharedNewCard = true;
  item->Strengthen = 2;
  item->CDEndTimeStamp = Vessa::DateTime(2026, 12, 28, 0, 0, 0, 0, Vessa::DateTimeKind::Utc);
  auto push = std::make_shared<P::PetItemNotify>();
  push->Item = item;
  std::shared_ptr<P::PetItemNotify> heard;
  auto listener = cache.PetUpdated.AddListener([&](const auto& n) { heard = n; });
  cache.UpdatePetItem(push);
  auto pet = cache.GetPetItem("P7");
  ASSERT_TRUE(pet);
  // The cache builds its own pet and copies selected fields; it does not adopt the pushed object.
  // Listeners, however, get the very push that came in.
  EXPECT_NE(pet, item);
  EXPECT_EQ(heard, push);
  EXPECT_EQ(cache.added, std::vector<std::string>{"P7"});
  EXPECT_EQ(pet->CardNum, 12);
  EXPECT_EQ(pet->Level, 3);
  EXPECT_EQ(pet->Strengthen, 2);
  EXPECT_TRUE(pet->SocialSharedNewCard);
  EXPECT_EQ(pet->CDEndTimeStamp, item->CDEndTimeStamp);
  EXPECT_EQ(pet->Version, 2) << "from the configuration";
  EXPECT_EQ(pet->CardNumTotal, 0);
  EXPECT_FALSE(pet->SocialInvited);
  // The save's list holds the same object that the lookup returns, so a later change shows in
  // both.
  EXPECT_EQ(cache.Data()->Pets.back(), pet);

  cache.UpdatePetItem(std::make_shared<P::PetItemNotify>());  // no item: ignored
  EXPECT_EQ(cache.log.size(), 1u);
}

TEST_F(CachePets, LocalCardUpdatesCreateAndAnnounce) {
  Login({});
  Model::CardInstance cards;
  cards.PetCard = "P8";
  cards.Count = 4;
  cards.Strengthen = 1;
  cache.UpdateCards(cards);
  auto pet = cache.GetPetItem("P8");
  ASSERT_TRUE(pet);
  EXPECT_EQ(pet->CardNum, 4);
  // The update names no level; a newly created card starts at 1 and is marked as new.
  EXPECT_EQ(pet->Level, 1);
  EXPECT_TRUE(pet->IsNew);
  cache.UpdatePetItemIsNew("P8", false);
  EXPECT_FALSE(pet->IsNew);
  cache.UpdatePetItemIsNew("Nobody", false);
  cache.UpdatePetItem(std::string_view("Nobody"));
  cache.UpdateCardPet("", 1, 1);
  // Both events belong to P8. The calls for an unowned pet and for the empty key add none and
  // create no card.
  EXPECT_EQ(cache.log, (std::vector<std::string>{"pet P8", "pet P8"}));
  EXPECT_FALSE(cache.EnsurePetItem(""));
}

TEST_F(CachePets, StrengthenTimesOfADefenceLineUp) {
  Login({});
  // GetPetItem returns the cached object itself, so writing through it sets up the state for the
  // calculation.
  cache.GetPetItem("P1")->Strengthen = 3;
  cache.GetPetItem("P2")->Strengthen = 1;
  EXPECT_EQ(cache.CalPetStrengthenDefendTimes({{"P1", 2}, {"P2", 5}, {"Nobody", 9}}), 2);
  EXPECT_EQ(cache.CalPetStrengthenDefendTimes({{"P1", 7}}), 3);
  // A line-up made up only of a pet the player lacks gives 0 instead of failing.
  EXPECT_EQ(cache.CalPetStrengthenDefendTimes({{"Nobody", 7}}), 0);
}

TEST_F(CachePets, MagicItemsAreAddedOnceAndSticksAreDropped) {
  Login({});
  cache.UpdateCardMagicItem(Model::MagicItemTypes::AddStep, 3);
  cache.UpdateCardMagicItem(Model::MagicItemTypes::AddStep, 5);
  EXPECT_EQ(cache.Data()->MagicItems.size(), 1u);
  // The second call replaces the count, so the result is 5 and not 8, and the list still has one
  // entry.
  EXPECT_EQ(cache.GetMagicItemState(Model::MagicItemTypes::AddStep)->CardNum, 5);
  EXPECT_FALSE(cache.GetMagicItemState(Model::MagicItemTypes::ClearOne));
  cache.UpdateCardStick("Stick", 2, 3);
  EXPECT_FALSE(cache.GetStickItem("Stick"));
  EXPECT_EQ(cache.log, (std::vector<std::string>{"magic 3", "magic 5"}));
}

TEST_F(CachePets, PushesBeforeLoginChangeNothing) {
  EventLogCache fresh;
  fresh.UpdateOpenPetSlot(3, 0);
  fresh.UpdatePetItem(std::make_shared<P::PetItemNotify>());
  EXPECT_FALSE(fresh.EquipPetAt("P1", CardDeckTypes::A, 0));
  EXPECT_FALSE(fresh.ChangeCardDeck(CardDeckTypes::B, CardDeckTypes::B));
  EXPECT_FALSE(fresh.GetCardDeck(CardDeckTypes::A));
  EXPECT_TRUE(fresh.log.empty());
  // Calls that come too early are dropped without an event but leave warnings, so the lower bound
  // checks that they did not pass silently.
  EXPECT_GE(Warnings().size(), 4u);
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
