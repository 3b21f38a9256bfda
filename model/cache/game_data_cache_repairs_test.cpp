// The load-time repairs as SetData runs them, one group per repair.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/cache/cache_test_support_test.h"
#include "model/cache/game_data_cache.h"
#include "model/player/daily_tasks.h"

namespace Vavovi::Storage::Testing {
namespace {

using Model::CardProfession;
using Model::GameData;
using Keys = std::vector<Vessa::NullableString>;

// The tests build a save by hand, pass it to Load and then look at that same object, so they see
// the repairs exactly as SetData leaves them in the caller's save.
class Repairs : public CacheTest {
protected:
  GameDataCache cache;
  // SetData gets the caller's pointer and the same pointer comes back. The repairs are written
  // into that object, so a test can ignore the result and go on reading its own save.
  std::shared_ptr<GameData> Load(std::shared_ptr<GameData> save) {
    cache.SetData(save);
    return save;
  }
  // The cards are taken as given, with no padding. A deck built from three keys really holds three
  // entries, which lets the tests watch the repair bring it to six.
  static std::shared_ptr<Model::PlayerCardDeck> Deck(CardProfession p, Keys cards) {
    auto d = std::make_shared<Model::PlayerCardDeck>();
    d->Profession = p;
    d->Cards = std::move(cards);
    return d;
  }
};

TEST_F(Repairs, HotpotAndCookingSlotsAreCutToTheOpenCount) {
  struct Case {
    int hotpots, cookings;
    const char* hotpotCurve;
    const char* cookingCurve;
    bool curves;
    std::size_t hotpotsAfter, cookingsAfter;
  } cases[] = {
      {5, 5, "Curve_Hotpot", "Curve_Cooking", true, 4, 3},
      {3, 2, "Curve_Hotpot", "Curve_Cooking", true, 3, 2},
      // Without the open-level curves the count is unknown: nothing is cut.
      {5, 5, "Curve_None", "Curve_None", false, 5, 5},
      // Regression: a curve that resolves to nothing (its base curve missing,
      // no entries of its own) dropped all five slots, silently.
      {5, 5, "Curve_Unresolved", "Curve_Unresolved", false, 5, 5},
  };
  // The configuration is emptied and rebuilt for each case, so a curve name set by one case cannot
  // carry over into the next. The save is new each time too, since Load changes it.
  for (const Case& c : cases) {
    data.Clear();
    ResetDefaults();
    game->HotpotSlotOpenLevels = c.hotpotCurve;
    game->CookingSlotOpenLevels = c.cookingCurve;
    data.Add("Game", game);
    data.Add("Curve_Hotpot", Curve(4));
    data.Add("Curve_Cooking", Curve(3));
    // This curve has no entries of its own and names a base curve that is not added here, so it
    // exists under its key but yields no open count. That differs from Curve_None, which is not
    // added at all.
    auto unresolved = Curve(0);
    unresolved->BaseInfo = "Curve_Missing";
    data.Add("Curve_Unresolved", unresolved);
    auto save = std::make_shared<GameData>();
    for (int i = 0; i < c.hotpots; ++i) save->HotpotSlots.push_back(std::make_shared<Model::HotpotSlotItem>());
    for (int i = 0; i < c.cookings; ++i) save->CookingSlots.push_back(std::make_shared<Model::CookingSlotItem>());
    // The first slot is remembered before the load because the cut has to come off the end of the
    // list. With five slots and an open count of 4, slots 0 to 3 stay and slot 4 goes.
    const auto firstHotpot = save->HotpotSlots.front();
    Load(save);
    EXPECT_EQ(save->HotpotSlots.size(), c.hotpotsAfter) << c.hotpots;
    EXPECT_EQ(save->CookingSlots.size(), c.cookingsAfter) << c.cookings;
    EXPECT_EQ(save->HotpotSlots.front(), firstHotpot);
    const auto warnings = Warnings();
    // The warning is expected exactly when the curves give no count. A save left uncut for that
    // reason must leave a trace in the log, while an ordinary cut from 5 to 4 must not.
    const bool hotpotWarned = std::any_of(warnings.begin(), warnings.end(),
                                          [](const std::string& w) { return w.starts_with("FixHotpot"); });
    EXPECT_EQ(hotpotWarned, !c.curves);
    // Without clearing, the warning of the third case would still be in the log during the fourth
    // and would satisfy its check even if that load logged nothing.
    device->ClearLogs();
  }
}

// Regression: a pet the card repair removed still answered from the pet
// table, could be equipped and fought in the attack and defence lists.
TEST_F(Repairs, PetsThatAreNotEnabledLeaveTheListTheTableAndTheDecks) {
  // Of the names used in the save, Unknown is the one not added here, so the list mixes configured
  // pets, pets that must be removed, a null entry and a key without configuration.
  AddPet("Ok1");
  AddPet("Off", 1, false);
  AddPet("Gone", 1, true, true);
  AddPet("Ok2");
  auto save = std::make_shared<GameData>();
  save->CharacterLevel = 10;
  save->EquipPetAttackSlots = 6;
  save->Pets = {Pet("Ok1"), Pet("Off"), nullptr, Pet("Gone"), Pet("Unknown"), Pet("Ok2")};
  // Gone stands first in both decks, and the selected attack and defence decks are two different
  // ones. If the pet were left in place, both lists read below could show it.
  save->CardDecks = {Deck(CardProfession::Neutral, {"Gone", "Ok1", std::nullopt, std::nullopt, std::nullopt, std::nullopt}),
                     Deck(CardProfession::Neutral, {"Gone", "Ok1", std::nullopt, std::nullopt, std::nullopt, std::nullopt})};
  save->SelectedAttackCardDeck = Model::CardDeckTypes::A;
  save->SelectedDefendCardDeck = Model::CardDeckTypes::B;
  Load(save);
  // The size is asserted, not just expected, because the next two lines index into the list. Six
  // entries come down to two, and Ok1 stays ahead of Ok2.
  ASSERT_EQ(save->Pets.size(), 2u);
  EXPECT_EQ(save->Pets[0]->Pet, "Ok1");
  EXPECT_EQ(save->Pets[1]->Pet, "Ok2");
  // The removed pets are tried through the lookup, the equip call and the equip test, since a pet
  // missing from the save's list could still be answered from a separate table.
  for (const char* removed : {"Off", "Gone", "Unknown"}) {
    SCOPED_TRACE(removed);
    EXPECT_EQ(cache.GetPetItem(removed), nullptr);
    EXPECT_FALSE(cache.EquipPetAt(removed, Model::CardDeckTypes::C, 5));
    EXPECT_FALSE(cache.CanEquipPetAt(removed, Model::CardDeckTypes::C, 5));
  }
  for (const auto& pets : {cache.GetAttackPets(), cache.GetDefendPets()})
    for (const auto& pet : pets) EXPECT_NE(pet->Pet, "Gone");
  // A kept pet is looked up as well, because an empty pet table would pass the checks for the
  // removed ones.
  EXPECT_NE(cache.GetPetItem("Ok1"), nullptr);
}

// The cases read as configured count, decks in the save, decks afterwards. 5 and 3 grows the list
// to 5, 5 and 7 cuts it to 5, and 3 and 3 leaves it alone. A configured 0 sets no limit: the two
// decks stay.
TEST_F(Repairs, DecksComeToTheConfiguredCountAndSize) {
  struct Case {
    int configured, decks;
    std::size_t after;
  } cases[] = {{5, 3, 5}, {5, 7, 5}, {3, 3, 3}, {0, 2, 2}};
  for (const Case& c : cases) {
    player->MaxCardCeckCount = c.configured;
    auto save = std::make_shared<GameData>();
    for (int i = 0; i < c.decks; ++i) save->CardDecks.push_back(Deck(CardProfession::Neutral, {}));
    // Eight cards are cut to six, so g and h are dropped from the end while the order of the
    // others is kept.
    save->CardDecks[0]->Cards = {"a", "b", "c", "d", "e", "f", "g", "h"};
    // Four cards leave positions 4 and 5 empty once the deck is brought to six. Deck A has e and f
    // there, which is what makes the repair copy deck A over this one.
    save->CardDecks[1]->Cards = {"a", "b", "c", "d"};
    Load(save);
    ASSERT_EQ(save->CardDecks.size(), c.after) << c.configured << "/" << c.decks;
    for (const auto& deck : save->CardDecks) EXPECT_EQ(deck->Cards.size(), 6u);
    EXPECT_EQ(save->CardDecks[0]->Cards, (Keys{"a", "b", "c", "d", "e", "f"}));
    // Deck B had empty positions among deck A's six filled ones: a copy of A.
    EXPECT_EQ(save->CardDecks[1]->Cards, save->CardDecks[0]->Cards);
    // In the first case the last deck is one the repair added, and it must come out Neutral like
    // the ones supplied by the save.
    EXPECT_EQ(save->CardDecks.back()->Profession, CardProfession::Neutral);
  }
}

// Only positions filled in the first deck matter. That deck fills positions 0 to 2, so the second
// deck, empty at position 1, is replaced by a copy, while the third, filled at 0 to 2, keeps its
// own cards and is merely padded to six.
TEST_F(Repairs, OtherDecksAreFilledFromTheFirstWhenAFilledPositionIsEmpty) {
  auto save = std::make_shared<GameData>();
  save->CharacterAbility = std::make_shared<Model::CharacterAbilityInfo>();
  save->CharacterAbility->Professions = {CardProfession::Neutral, CardProfession::Energy, CardProfession::Spell};
  save->CardDecks = {Deck(CardProfession::Energy, {"a", "b", "c"}),
                     Deck(CardProfession::Warrior, {"x", std::nullopt, "z"}),  // Warrior not unlocked
                     Deck(CardProfession::Spell, {"x", "y", "z"})};            // Spell not allowed for decks
  Load(save);
  const auto& decks = save->CardDecks;
  // Energy is unlocked and stays. The other two decks fall back to Neutral for different reasons:
  // Warrior is not among the unlocked professions, and Spell is unlocked but still not accepted
  // for a deck.
  EXPECT_EQ(decks[0]->Profession, CardProfession::Energy);
  EXPECT_EQ(decks[1]->Profession, CardProfession::Neutral);
  EXPECT_EQ(decks[2]->Profession, CardProfession::Neutral);
  EXPECT_EQ(decks[1]->Cards, decks[0]->Cards);
  EXPECT_EQ(decks[2]->Cards, (Keys{"x", "y", "z", std::nullopt, std::nullopt, std::nullopt}));
}

// Six entries come down to two. The second t1 is a duplicate, and the empty key, the null entry
// and the slot without a key are dropped. The test adds no task for t2, yet its slot stays.
TEST_F(Repairs, DailyTasksKeepTheFirstSlotOfEachKey) {
  auto info = std::make_shared<Model::DailyTaskInfo>();
  // The condition type decides which event the task answers to. The index check at the end relies
  // on it, as it looks the slots up by the level-cleared event.
  info->Type = std::make_shared<Model::DTCondition_ClearLevel>();
  data.Add("t1", info);
  const auto slot = [](std::optional<std::string> key) {
    auto s = std::make_shared<Model::DailyTaskSlotItem>();
    if (key) s->DailyTask = *key;
    return s;
  };
  auto save = std::make_shared<GameData>();
  save->DailyTaskSlots = {slot("t1"), slot("t2"), slot("t1"), slot(""), nullptr, slot(std::nullopt)};
  const auto first = save->DailyTaskSlots[0];
  Load(save);
  ASSERT_EQ(save->DailyTaskSlots.size(), 2u);
  // The pointer is compared, not the key, to show that the earlier of the two t1 slots is the one
  // kept.
  EXPECT_EQ(save->DailyTaskSlots[0], first);
  EXPECT_EQ(save->DailyTaskSlots[1]->DailyTask, "t2");
  // The index is built from the list as received: both t1 slots are filed.
  EXPECT_EQ(cache.DailyTasks().GetTasks("Vavovi.LevelCleared").size(), 2u);
}

TEST_F(Repairs, UnlockedProfessionsBringTheirAbilities) {
  const auto profession = [](CardProfession p, std::vector<Model::CharacterAbilities> abilities) {
    auto info = std::make_shared<Model::ProfessionInfo>();
    info->Profession = p;
    for (std::size_t i = 0; i < abilities.size(); ++i) {
      auto a = std::make_shared<Model::ProfessionAbilityInfo>();
      // The slot number is the position in the list, so the two Energy abilities below get slots 0
      // and 1.
      a->Slot = static_cast<Model::ProfessionSlots>(i);
      a->Ability = abilities[i];
      info->Abilities.push_back(a);
    }
    return info;
  };
  using A = Model::CharacterAbilities;
  // The profession table is filled through a static call and is not part of the fixture's data, so
  // it has to be set before Load and emptied again at the end.
  Model::ProfessionInfo::CreateCache({profession(CardProfession::Neutral, {A::FoodCount}),
                                      profession(CardProfession::Cooking, {A::DishLength}),
                                      profession(CardProfession::Energy, {A::EnergyEachStep, A::Energy2EachStep})});
  auto save = std::make_shared<GameData>();
  save->CharacterAbility = std::make_shared<Model::CharacterAbilityInfo>();
  save->CharacterAbility->Professions = {CardProfession::Neutral, CardProfession::Cooking, CardProfession::Energy};
  save->CharacterAbility->Abilities = {A::Energy2EachStep};
  Load(save);
  // Energy2EachStep was already in the save, so it keeps its place and is not added twice; the
  // missing EnergyEachStep is appended after it. FoodCount and DishLength are not expected,
  // although Neutral and Cooking are unlocked.
  EXPECT_EQ(save->CharacterAbility->Abilities, (std::vector<A>{A::Energy2EachStep, A::EnergyEachStep}));
  // The empty table keeps these professions from reaching tests that run later in the same
  // process.
  Model::ProfessionInfo::CreateCache({});
}

TEST_F(Repairs, SlotListsComeToTheConfiguredLength) {
  auto save = std::make_shared<GameData>();
  Load(save);
  // The expected value is a vector of three null pointers: the repair sets the length but creates
  // no records.
  EXPECT_EQ(save->SoloAdventureItems, (std::vector<std::shared_ptr<Model::PlayerSoloAdventureItem>>(3)));
  EXPECT_EQ(cache.ResourceIslandList().size(), 3u);

  // The server's island list replaces the sized one as it comes.
  std::vector<std::shared_ptr<Model::ResourceIslandBattleData>> five(5);
  cache.RebuildResourceIslands(&five);
  EXPECT_EQ(cache.ResourceIslandList().size(), 5u);

  // A huge configured count is bounded, not allocated.
  solo->MaxCount = 2'000'000'000;
  Load(std::make_shared<GameData>());
  // The length stops at MaxServerListIndex entries, although two billion were configured.
  EXPECT_EQ(cache.Data()->SoloAdventureItems.size(), static_cast<std::size_t>(GameDataCache::MaxServerListIndex));
}

TEST_F(Repairs, OpenedSitesBecomeSiteItemsOnce) {
  auto save = std::make_shared<GameData>();
  auto s2 = std::make_shared<QuestModel::PlayerSiteItem>();
  s2->Site = "s2";
  s2->OfferEnabled = true;
  save->Sites = {s2};
  save->OpenedSites = {"s1", "s2"};
  Load(save);
  ASSERT_EQ(save->Sites.size(), 2u);
  // s2 was in both lists, so its existing item is kept with its offer still enabled and no second
  // one is made. Only s1 gets a new item, placed after it with the offer off. The opened list is
  // then empty, which leaves nothing to convert on another load.
  EXPECT_EQ(save->Sites[0], s2);
  EXPECT_EQ(save->Sites[1]->Site, "s1");
  EXPECT_FALSE(save->Sites[1]->OfferEnabled);
  EXPECT_TRUE(save->OpenedSites.empty());
}

}  // namespace
}  // namespace Vavovi::Storage::Testing
