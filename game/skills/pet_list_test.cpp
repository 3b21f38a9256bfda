/*
 * Checks a side's pet list from deck build to level end: seeds, shuffle, hand and library, energy
 * and the ball store, casting, the use-last-skill kind and the win bonus. Two lists, mine and the
 * defender's, share one board and write their view calls into one log, which the tests compare as
 * exact strings. Moves and flights complete only when a test says so (Land, FinishMoveOut,
 * ArriveAtCastPoint), so the state in between can be checked. A test usually fills the setup's
 * pets, reloads the list, attaches scripted skills, clears the log and then acts; reloading later
 * builds new cards and loses the scripted skills.
 */
#include "game/skills/pet_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "framework/foundation/errors.h"
#include "framework/foundation/random_helper.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/skills/kinds/askill_create_buff.h"
#include "game/skills/kinds/skill_use_last_skill.h"
#include "game/skills/pet_list_hosts.h"
#include "game/skills/pet_list_test_support.h"
#include "game/skills/skill_manager.h"
#include "game/pieces/actions/action_factories.h"
#include "game/rules/game_config_info.h"
#include "game/rules/rule_tables.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/level_curve.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/skill_records.h"
#include "platform/engine/world.h"
#include "testing/board/board_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game {
namespace {

using Model::AttackAbilities;
using Model::AttackSkillTypes;
using Model::PetFoodType;
using Model::PlayerSides;
using Model::SkillStatusCode;
using Testing::CallList;

// Base fixture with both sides' lists on one board. Views and lists point at each other by raw
// pointer, so the fixture owns them for the whole test and the order of the members below matters.
class PetListTest : public ::testing::Test {
public:
  // Prepares the shared rule config and level, then wires the lists to the views and the board.
  // The board's sides must be set last, when both lists exist.
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    // The rule tables are global to the process, so they are read from the sample only by the
    // first test that finds none.
    if (!Infos::GameConfigInfo::Default()) {
      std::ifstream in(DUDOD_BOARD_SAMPLE);
      std::stringstream text;
      text << in.rdbuf();
      Infos::LoadRuleTables(text.str());
    }
    config = Infos::GameConfigInfo::Default();
    // Stops here when the tables did not load, since the next line copies through the pointer.
    // TearDown still runs after a failed assertion and checks the pointer itself.
    ASSERT_NE(config, nullptr);
    // The config is shared with later tests, so a whole copy is taken before anything is changed
    // and TearDown writes it back.
    saved = *config;
    // Fixed rules that the expected numbers below rest on: a store of 10 balls, no ball card
    // served first on my side, and food energy given to one card.
    config->StorageEnergyMax = 10;
    config->FillEnergyBallPetFirst = false;
    config->SameFoodEnergyShare = false;
    setup = std::make_shared<Testing::PetListSetup>();
    // With the switch off a deck keeps the order in which a test writes it, so hands can be stated
    // by key.
    setup->Shuffle = false;
    GamePlays::SetupLevel(setup);
    // The list gets its view in its constructor, so the way back from view to list can only be set
    // once both exist.
    myView.List = my.get();
    defenderView.List = defender.get();
    // The sides object holds the lists weakly; the fixture's shared pointers are what keep them
    // alive.
    board.Sides = std::make_shared<DudodPetListSides>(my, defender);
  }
  // Puts back the process-wide state: the queue mode, which the cast tests change, the current
  // level and the rule config.
  void TearDown() override {
    device->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Immediate);
    GamePlays::UnsetLevel();
    if (config) *config = saved;
  }

  // A pet row and an item of it; `kind` UseLastSkill gives the card a skill,
  // Attack (a kind without a class) none.
  std::shared_ptr<Model::PlayerPetItem> Pet(const std::string& key, AttackSkillTypes kind = AttackSkillTypes::UseLastSkill,
                                            PetFoodType food = PetFoodType::Sushi) {
    // Taken by reference, so a new key stores its row here and a known key finds the same row
    // again. Items of one key therefore share a row, and the latest call decides its kind and food
    // for all of them.
    auto& info = infos[key];
    if (!info) {
      info = std::make_shared<Model::PetInfo>();
      data.Add(key, info);
    }
    // Asking for a key again drops the abilities given before. Ability must therefore be called
    // after the last Pet call for that key.
    info->AttackAbilities.clear();
    info->AttackSkill = kind;
    info->DefendSkill = Model::DefendSkillTypes::UseLastSkill;
    info->FavorateFood = food;
    auto item = std::make_shared<Model::PlayerPetItem>();
    item->Pet = Vessa::NullableString(key);
    return item;
  }
  // Gives the pet row of `key` an attack ability worth `value`.
  void Ability(const std::string& key, AttackAbilities ability, float value) {
    // The curve holds a single entry, the value itself. Its name contains the pet key and the
    // ability's number, so several abilities on one card keep separate values.
    auto curve = std::make_shared<Model::ValueLevelUpInfo>();
    curve->LevelUps = {value};
    data.Add("curve." + key + std::to_string(static_cast<int>(ability)), curve);
    auto row = std::make_shared<Model::AttackAbilityInfo>();
    row->Ability = ability;
    row->LevelUps = Vessa::NullableString("curve." + key + std::to_string(static_cast<int>(ability)));
    // Throws when the key has no row yet, so Pet has to come first.
    infos.at(key)->AttackAbilities.push_back(row);
  }
  // A deck of `keys` for my side, built.
  void Deck(const std::vector<std::string>& keys, std::int32_t shuffleSeed = 0) {
    // Replaces my side's pets and rebuilds the list. The seed matters only when it is positive and
    // the setup's shuffle switch is on; the default 0 keeps the order of the keys.
    setup->MyPets.clear();
    for (const auto& key : keys) setup->MyPets.push_back(Pet(key));
    my->ReloadAllPets(shuffleSeed);
  }
  // Scripted skills on every card, each missing `rest` of `max`.
  void Scripted(DudodPetList& list, std::int32_t max = 3, std::int32_t rest = 0) {
    // Replaces the skills the build created and sets the energy directly. A rest of 0 means a full
    // card, so the defaults leave the whole deck ready to cast, while max 3 with rest 3 is an
    // empty card.
    for (const auto& pet : list.AllPets()) {
      auto skill = std::make_shared<Testing::ScriptedSkill>(skillLog);
      pet->AttachSkill(skill);
      pet->EnergyMax = max;
      pet->EnergyRest = rest;
    }
  }
  static std::vector<std::string> Keys(const std::vector<DudodPetList::PetPtr>& pets) {
    std::vector<std::string> keys;
    for (const auto& pet : pets) keys.push_back(Testing::KeyOf(*pet));
    return keys;
  }
  // Matches whole strings, arguments and the card key after the @ included. Both sides write to
  // this log, so equal keys on the two sides are not told apart.
  std::size_t Count(const std::string& call) const { return static_cast<std::size_t>(std::count(log->begin(), log->end(), call)); }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  Model::Testing::FakeModelData data;
  std::map<std::string, std::shared_ptr<Model::PetInfo>> infos;
  std::shared_ptr<Infos::GameConfigInfo> config;
  Infos::GameConfigInfo saved;
  std::shared_ptr<Testing::PetListSetup> setup;
  // Declared before the two views because their initializers copy this pointer.
  std::shared_ptr<CallList> log = std::make_shared<CallList>();
  std::shared_ptr<CallList> skillLog = std::make_shared<CallList>();
  // Built before the views, which keep its address, and so destroyed after them.
  DudodBoard board{std::make_shared<Testing::FakeBoardView>()};
  Testing::RecordingListView myView{&board, log};
  Testing::RecordingListView defenderView{&board, log};
  // The lists come after the views they point to. Members are destroyed in reverse order, so a
  // list never outlives its view here.
  std::shared_ptr<DudodPetList> my = std::make_shared<DudodPetList>(&myView);
  std::shared_ptr<DudodPetList> defender = std::make_shared<DudodPetList>(&defenderView);
};

// ---- seeds ----

TEST_F(PetListTest, SkillSeedsAreTwoDrawsOfTheListGeneratorPerSkilledCardInDeckOrder) {
  // The second card has a kind without a class and so no skill. It stands in the middle of the
  // deck to show that it uses up no draws and does not shift the seeds of b and c.
  setup->MyPets = {Pet("a"), Pet("none", AttackSkillTypes::Attack), Pet("b"), Pet("c")};
  my->SetSeed(4242);
  my->ReloadAllPets(0);
  // Worked out from the generator alone: the card without a skill draws nothing.
  Vessa::Helpers::SeededRandom rnd(4242);
  std::vector<std::int32_t> expected;
  // Three rounds for the three skilled cards, two draws each, so the build uses six draws in all.
  for (int i = 0; i < 3; ++i) {
    const std::int32_t a = rnd.NextInt();
    const std::int32_t b = rnd.NextInt();
    expected.push_back(a ^ b);
  }
  ASSERT_EQ(Keys(my->AllPets()), (std::vector<std::string>{"a", "none", "b", "c"}));
  EXPECT_EQ(my->AllPets()[1]->Skill, nullptr);
  EXPECT_EQ(my->AllPets()[0]->Skill->Seed(), expected[0]);
  EXPECT_EQ(my->AllPets()[2]->Skill->Seed(), expected[1]);
  EXPECT_EQ(my->AllPets()[3]->Skill->Seed(), expected[2]);

  // The next step draws on from where the build stopped.
  const std::int32_t a = rnd.NextInt();
  const std::int32_t b = rnd.NextInt();
  // Reseeds from the running generator, so the first card gets draws seven and eight rather than
  // the first two again.
  my->NextSkillSeed();
  EXPECT_EQ(my->AllPets()[0]->Skill->Seed(), a ^ b);

  // A rebuild starts again from the list's seed.
  my->ReloadAllPets(0);
  EXPECT_EQ(my->AllPets()[0]->Skill->Seed(), expected[0]);

  // Adding a card reseeds every card again, the new one last.
  Vessa::Helpers::SeededRandom again(4242);
  // Six draws for the rebuild of three skilled cards and six more for their new seeds when d is
  // added. The new card then takes draws thirteen and fourteen.
  for (int i = 0; i < 6 + 6; ++i) again.NextInt();
  // The two draws are in separate statements to make their order plain.
  const std::int32_t last = [&] {
    std::int32_t x = again.NextInt();
    return x ^ again.NextInt();
  }();
  my->AddGamePet(Pet("d"), false);
  ASSERT_EQ(my->AllPets().size(), 5u);
  EXPECT_EQ(my->AllPets()[4]->Skill->Seed(), last);
}

// Runs the four combinations that matter against a shuffle worked out here, so a change in the
// number or range of draws shows up as a different order.
TEST_F(PetListTest, ShuffleNeedsAPositiveSeedAndTheSetupsSwitch) {
  const std::vector<std::string> keys = {"a", "b", "c", "d", "e"};
  // Each place in turn swaps with one drawn from the whole deck.
  auto shuffled = [&](std::int32_t seed) {
    std::vector<std::string> order = keys;
    Vessa::Helpers::SeededRandom rnd(seed);
    const auto n = static_cast<std::int32_t>(order.size());
    // The partner comes from the full range 0 to n at each place, places already done included,
    // which costs one draw per card. Drawing only from the remaining places would give another
    // order for the same seed.
    for (std::int32_t i = 0; i < n; ++i) std::swap(order[static_cast<std::size_t>(i)],
                                                   order[static_cast<std::size_t>(rnd.Range(0, n))]);
    return order;
  };
  struct Case {
    const char* Name;
    bool Switch;
    std::int32_t Seed;
    std::vector<std::string> Order;
  };
  const Case cases[] = {
      {"positive seed, switch on", true, 77, shuffled(77)},
      {"seed 0 keeps the setup's order", true, 0, keys},
      {"negative seed keeps it", true, -5, keys},
      {"switch off keeps it", false, 77, keys},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    setup->Shuffle = c.Switch;
    Deck(keys, c.Seed);
    EXPECT_EQ(Keys(my->AllPets()), c.Order);
    // The hand is the first three of the order, the library the rest.
    EXPECT_EQ(Keys(my->InBoardPets()), std::vector<std::string>(c.Order.begin(), c.Order.begin() + 3));
    // With five cards and a hand of three, the library is places four and five in the same order.
    EXPECT_EQ(Keys(my->InLibPets()), std::vector<std::string>(c.Order.begin() + 3, c.Order.end()));
    // The same seed gives the same order again.
    Deck(keys, c.Seed);
    // The second rebuild starts from an already shuffled list, so this shows that the order is
    // made from the setup's deck and not from the previous result.
    EXPECT_EQ(Keys(my->AllPets()), c.Order);
  }
  // Guards the first case: if seed 77 happened to leave the deck as it was, that case would pass
  // without any shuffle.
  EXPECT_NE(shuffled(77), keys);
}

// Two seeds play separate parts: the list seed feeds the skill seeds, the board seed only the
// order of the deck.
TEST_F(PetListTest, TheGameStartSeedsEachListAndShufflesBothFromTheBoardSeed) {
  setup->Shuffle = true;
  std::vector<std::string> keys = {"a", "b", "c", "d", "e"};
  for (const auto& key : keys) setup->MyPets.push_back(Pet(key));
  for (const auto& key : keys) setup->DefenderPets.push_back(Pet(key));
  auto sides = std::dynamic_pointer_cast<DudodPetListSides>(board.Sides);
  sides->SetupPetList(PlayerSides::MySide, 11, 31);
  sides->SetupPetList(PlayerSides::DefenderSide, 12, 31);
  EXPECT_EQ(my->Seed(), 11);
  EXPECT_EQ(defender->Seed(), 12);
  // The same board seed: the same order on both sides.
  EXPECT_EQ(Keys(my->AllPets()), Keys(defender->AllPets()));
  // Equal orders alone would also hold with no shuffle at all, so the order must also differ from
  // the setup's.
  EXPECT_NE(Keys(my->AllPets()), keys);
  Vessa::Helpers::SeededRandom rnd(11);
  const std::int32_t a = rnd.NextInt();
  // Skill seeds go by the order after the shuffle, so the first card has the first two draws of
  // seed 11 whichever card it is.
  EXPECT_EQ(my->AllPets()[0]->Skill->Seed(), a ^ rnd.NextInt());
}

// ---- deck and hand ----

TEST_F(PetListTest, TheBuildsDrawsTakeNoTauntOrderNorInitialEnergy) {
  // The deck is exactly one hand, so the taunt card is drawn by the build itself. It keeps its
  // last place and its initial energy of 2 is not given.
  setup->MyPets = {Pet("a"), Pet("b"), Pet("taunt")};
  Ability("taunt", AttackAbilities::Taunt, 1);
  Ability("taunt", AttackAbilities::InitialEnergy, 2);
  my->ReloadAllPets(0);
  EXPECT_EQ(Keys(my->InBoardPets()), (std::vector<std::string>{"a", "b", "taunt"}));
  for (const auto& pet : my->InBoardPets()) EXPECT_EQ(pet->Energy(), 0);
  // The first hand card is drawn on top: it comes last among the hand cards.
  EXPECT_EQ(Count("SetSiblingIndex 2@a"), 1u);
  EXPECT_EQ(Count("SetSiblingIndex 0@taunt"), 1u);
}

// The counterpart of the build: a refill during play does apply taunt order and initial energy.
TEST_F(PetListTest, InternalFillPutsATauntCardFirstAndGivesEveryHandCardItsInitialEnergy) {
  setup->MyPets = {Pet("a"), Pet("b"), Pet("c"), Pet("taunt")};
  Ability("taunt", AttackAbilities::Taunt, 1);
  Ability("taunt", AttackAbilities::InitialEnergy, 2.9f);
  my->ReloadAllPets(0);
  // All cards start empty at 5 missing of 5, so the energy read below can only come from the
  // refill.
  Scripted(*my, 5, 5);
  // Casting a frees one place, and the taunt card is the only library card that can take it. It
  // joins at the front, ahead of b and c.
  my->GetInBoardPetAt(0)->SetState(GamePetState::SkillCasted);
  my->FillPets();
  EXPECT_EQ(Keys(my->InBoardPets()), (std::vector<std::string>{"taunt", "b", "c"}));
  // The ability's 2.9 is cut to 2, not rounded, and b and c receive it as well although only the
  // taunt card carries it.
  for (const auto& pet : my->InBoardPets()) EXPECT_EQ(pet->Energy(), 2) << Testing::KeyOf(*pet);
  // After the reorder, place and anchor must be renumbered together: place i has the anchor Skill1
  // plus i.
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(my->GetInBoardPetAt(i)->Index, i);
    EXPECT_EQ(my->GetInBoardPetAt(i)->PositionType,
              static_cast<OriginPositionTypes>(static_cast<std::int32_t>(OriginPositionTypes::Skill1) + i));
  }
}

// One table for draws, returns and removals. A row gives the deck, the action, the hand and
// library it must leave, and calls that must or must not appear in the log.
TEST_F(PetListTest, HandEdgeCases) {
  struct Case {
    const char* Name;
    std::vector<std::string> Deck;
    std::function<void(PetListTest&)> Act;
    std::vector<std::string> Hand;
    std::vector<std::string> Library;
    std::vector<std::string> Calls;  // each must be in the log
    std::vector<std::string> NotCalls;
  };
  const Case cases[] = {
      {"a deck of 2 leaves an empty library and the refill draws nothing",
       {"a", "b"},
       [](PetListTest& t) { t.my->FillPets(); },
       {"a", "b"},
       {},
       {},
       {"PlaySound Game_Card"}},
      {"a cast card goes to the end; the refill draws the first library card",
       {"a", "b", "c", "d"},
       [](PetListTest& t) {
         // With hand a, b, c and library d, the two left close up and d joins at the end. The cast
         // card b goes behind whatever the library still holds.
         t.my->GetInBoardPetAt(1)->SetState(GamePetState::SkillCasted);
         t.my->FillPets();
       },
       {"a", "c", "d"},
       {"b"},
       {"PlaySound Game_Card", "MoveOut 0@b"},
       {}},
      {"a deck of 4 cycles through every card",
       {"a", "b", "c", "d"},
       [](PetListTest& t) {
         // Trace of hand and library: a b c / d, then b c d / a, c d a / b, d a b / c, and a b c /
         // d again after the fourth cast.
         for (int i = 0; i < 4; ++i) {
           t.my->GetInBoardPetAt(0)->SetState(GamePetState::SkillCasted);
           t.my->FillPets();
           // Ends the move of the card that has just gone back, so it is at rest before its turn
           // to be drawn comes round.
           t.myView.ViewOf(*t.my->InLibPets().back()).FinishMoveOut();
         }
       },
       {"a", "b", "c"},
       {"d"},
       {},
       {}},
      {"a cancelled card is back in the hand",
       {"a", "b", "c", "d"},
       [](PetListTest& t) {
         // A cancelled cast frees no place, so the refill draws nothing and the card only gets its
         // state back.
         t.my->GetInBoardPetAt(0)->SetState(GamePetState::SkillCancelled);
         t.my->FillPets();
         EXPECT_EQ(t.my->GetInBoardPetAt(0)->State, GamePetState::InBoard);
       },
       {"a", "b", "c"},
       {"d"},
       {},
       {"PlaySound Game_Card"}},
      {"an extra draw with a full hand fails with the notice",
       {"a", "b", "c", "d"},
       [](PetListTest& t) { EXPECT_FALSE(t.my->FillExtraPets(1)); },
       {"a", "b", "c"},
       {"d"},
       {"ShowNotice ClientText.Game_Notice_FillCardFailed"},
       {"PlaySound Game_Card"}},
      {"an extra draw takes a free place and marks its card",
       {"a", "b", "c", "d"},
       [](PetListTest& t) {
         // a leaves and d takes its place with the mark. When d is cast in turn, the library
         // offers a, so the hand ends as b, c, a with d behind.
         t.my->GetInBoardPetAt(0)->SetState(GamePetState::SkillCasted);
         EXPECT_TRUE(t.my->FillExtraPets(1));
         EXPECT_TRUE(t.my->GetDudodPet("d")->ExtraFillThisTurn);
         // Cast and returned, it is not drawn as an extra again this turn.
         t.my->GetDudodPet("d")->SetState(GamePetState::SkillCasted);
         EXPECT_TRUE(t.my->FillExtraPets(1));
       },
       {"b", "c", "a"},
       {"d"},
       {"ShowNotice ClientText.Game_Notice_FillCard1", "UpdatePetsPosition true true"},
       {}},
      {"a card drawn as an extra this turn is passed over by extra draws",
       {"a", "b", "c", "d", "e"},
       [](PetListTest& t) {
         // The mark is set by hand on d, the first library card. The draw must step over it to e
         // and leave d where it stands, with a added behind.
         t.my->GetDudodPet("d")->ExtraFillThisTurn = true;
         t.my->GetInBoardPetAt(0)->SetState(GamePetState::SkillCasted);
         EXPECT_TRUE(t.my->FillExtraPets(1));
       },
       {"b", "c", "e"},
       {"d", "a"},
       {},
       {}},
      {"the turn's marks go at a new turn",
       {"a", "b", "c", "d", "e"},
       [](PetListTest& t) {
         t.my->GetDudodPet("d")->ExtraFillThisTurn = true;
         // The same start as the case before, except that the new turn clears the mark, so d is
         // drawn after all.
         t.my->HandleNewTurn();
         t.my->GetInBoardPetAt(0)->SetState(GamePetState::SkillCasted);
         EXPECT_TRUE(t.my->FillExtraPets(1));
       },
       {"b", "c", "d"},
       {"e", "a"},
       {},
       {}},
      {"three extra draws name the whole-hand notice",
       {"a", "b", "c", "d", "e"},
       [](PetListTest& t) {
         // Two places are free but three cards are asked for. The draw still succeeds with d and
         // e, and the notice follows the number asked for.
         t.my->GetInBoardPetAt(0)->SetState(GamePetState::SkillCasted);
         t.my->GetInBoardPetAt(1)->SetState(GamePetState::SkillCasted);
         EXPECT_TRUE(t.my->FillExtraPets(3));
       },
       {"c", "d", "e"},
       {"a", "b"},
       {"ShowNotice ClientText.Game_Notice_FillCardAll"},
       {}},
      {"bringing the third library card takes three passes",
       {"a", "b", "c", "d", "e", "f"},
       [](PetListTest& t) { t.my->BringPetToBoard("f"); },
       {"d", "e", "f"},
       {"a", "b", "c"},
       {},
       {}},
      {"bringing a card already in the hand changes nothing",
       {"a", "b", "c", "d"},
       [](PetListTest& t) { t.my->BringPetToBoard("b"); },
       {"a", "b", "c"},
       {"d"},
       {},
       {"PlaySound Game_Card"}},
      {"removing a hand card frees its place",
       {"a", "b", "c", "d"},
       [](PetListTest& t) { EXPECT_TRUE(t.my->RemoveGamePet("b", false)); },
       {"a", "c"},
       {"d"},
       {"DestroyPet now@b"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The same list serves all rows, so the deck is rebuilt and the scripted skills attached anew
    // before each action.
    Deck(c.Deck);
    Scripted(*my);
    // Cleared after the build, whose own calls would otherwise satisfy or break the expectations.
    log->clear();
    c.Act(*this);
    EXPECT_EQ(Keys(my->InBoardPets()), c.Hand);
    EXPECT_EQ(Keys(my->InLibPets()), c.Library);
    for (const auto& call : c.Calls) EXPECT_GE(Count(call), 1u) << call;
    for (const auto& call : c.NotCalls) EXPECT_EQ(Count(call), 0u) << call;
  }
}

// The deck fills the hand exactly, so the cast card goes to the empty library and is drawn
// straight back by the same refill while its move out is still running.
TEST_F(PetListTest, ACardDrawnBackBeforeItsMoveEndsStaysInTheHand) {
  Deck({"a", "b", "c"});
  my->GetInBoardPetAt(0)->SetState(GamePetState::SkillCasted);
  my->FillPets();
  const auto a = my->GetDudodPet("a");
  ASSERT_EQ(my->IndexOfInBoardPet("a"), 2);
  // The end of the old move arrives late. It must not touch a card that is in the hand again, or
  // the card could no longer be played.
  myView.ViewOf(*a).FinishMoveOut();
  EXPECT_EQ(a->State, GamePetState::InBoard);
}

// Covers the three ways a card leaves the list; after each, its view and its skill must no longer
// reach the list's handlers.
TEST_F(PetListTest, ACardThatLeftHearsNoMoreTapsOrSkillEvents) {
  setup->DefenseSetup = true;
  struct Case {
    const char* Name;
    std::function<void(PetListTest&)> Remove;
  };
  const Case cases[] = {
      {"rebuilt", [](PetListTest& t) { t.my->ReloadAllPets(0); }},
      {"removed", [](PetListTest& t) { t.my->RemoveGamePet("a", false); }},
      {"all deleted", [](PetListTest& t) { t.my->DeleteAllGamePets(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Deck({"a", "b"});
    Scripted(*my);
    // Keeps the removed card alive, so the later tap and finish really are raised and silence
    // means that the handlers are gone.
    const auto a = my->GetDudodPet("a");
    auto skill = std::static_pointer_cast<Testing::ScriptedSkill>(a->Skill);
    auto& view = myView.ViewOf(*a);
    view.Clicked.Raise();
    // Shows first that the tap does arrive while the card is in the list; without this the zero
    // below would prove nothing.
    EXPECT_EQ(Count("ShowCardInfo@a"), 1u);
    // The skill has to be casting when the card is removed, so that Finish has something to end
    // afterwards.
    ASSERT_EQ(skill->CastSkill(&board), SkillStatusCode::Success);
    c.Remove(*this);
    // Drops what the removal logged, and also lets the next case count its first tap from zero.
    log->clear();
    view.Clicked.Raise();
    skill->Finish();
    EXPECT_EQ(Count("ShowCardInfo@a"), 0u);
    EXPECT_EQ(Count("MoveOut 0.2@a"), 0u);
  }
}

TEST_F(PetListTest, FavouriteFoodQueries) {
  setup->MyPets = {Pet("sushi"), Pet("any", AttackSkillTypes::UseLastSkill, PetFoodType::Any),
                   Pet("ball", AttackSkillTypes::UseLastSkill, PetFoodType::EnergyBall)};
  my->ReloadAllPets(0);
  // All cards miss all their energy, since a full one would drop out of the queries.
  Scripted(*my, 3, 3);
  auto food = [](PetFoodType type) {
    auto info = std::make_shared<Infos::PieceInfo>();
    info->FavorateFoodIndex = static_cast<std::int32_t>(type);
    return info;
  };
  const auto sushi = food(PetFoodType::Sushi);
  const auto crab = food(PetFoodType::Crab);
  // Any does not count as containing a food; it matches every food for energy.
  EXPECT_TRUE(my->ContainsFavorateFood(sushi.get(), nullptr));
  EXPECT_FALSE(my->ContainsFavorateFood(crab.get(), nullptr));
  // The second argument names a skill whose card is left out; without the sushi card no other card
  // counts as containing sushi.
  EXPECT_FALSE(my->ContainsFavorateFood(sushi.get(), my->GetDudodPet("sushi")->Skill.get()));
  // Sushi matches the sushi card and the Any card, crab only the Any card. The energy ball card
  // matches neither.
  EXPECT_EQ(my->GetEnergyMatchedPetCount(sushi.get()), 2);
  EXPECT_EQ(my->GetEnergyMatchedPetCount(crab.get()), 1);
  my->SetAnyFavFoodMode(true);
  // In this mode the food type no longer matters and all three cards match, the energy ball card
  // included.
  EXPECT_EQ(my->GetEnergyMatchedPetCount(crab.get()), 3);
  // A full card no longer wants its food.
  my->GetDudodPet("sushi")->EnergyRest = 0;
  EXPECT_FALSE(my->ContainsFavorateFood(sushi.get(), nullptr));
  EXPECT_FALSE(my->ContainsFavorateFood(nullptr, nullptr));
}

// A hand card with the ability answers its place; without one, an attack
// ability answers Step and a defend ability None.
TEST_F(PetListTest, FindPositionAnswersTheCardOrEachKindsDefault) {
  using Model::DefendAbilities;
  // Only b carries abilities, one of each kind, so the held cases must answer b's place and not
  // simply the first one.
  setup->MyPets = {Pet("a"), Pet("b")};
  Ability("b", AttackAbilities::AddEnergy, 1);
  auto defend = std::make_shared<Model::DefendAbilityInfo>();
  defend->Ability = DefendAbilities::Taunt;
  infos.at("b")->DefendAbilities = {defend};
  my->ReloadAllPets(0);
  ASSERT_EQ(my->GetInBoardPetAt(1), my->GetDudodPet("b"));
  const OriginPositionTypes place = my->GetDudodPet("b")->PositionType;
  EXPECT_EQ(place, OriginPositionTypes::Skill2);
  struct Case {
    const char* Name;
    OriginPositionTypes Got, Want;
  };
  const Case cases[] = {
      {"attack ability held", my->FindPosition(AttackAbilities::AddEnergy), place},
      {"attack ability missing", my->FindPosition(AttackAbilities::Taunt), OriginPositionTypes::Step},
      {"defend ability held", my->FindPosition(DefendAbilities::Taunt), place},
      {"defend ability missing", my->FindPosition(DefendAbilities::AddEnergy), OriginPositionTypes::None},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Got, c.Want) << c.Name;
}

// The expected card is worked out with a second generator of the same seed, over a library of
// three.
TEST_F(PetListTest, RandomLibraryDrawComesFromTheBoardGenerator) {
  Deck({"a", "b", "c", "d", "e", "f"});
  board.InitializeRandom(99);
  Vessa::Helpers::SeededRandom rnd(99);
  const std::int32_t index = rnd.Range(0, 3);
  const std::string expected = std::vector<std::string>{"d", "e", "f"}[static_cast<std::size_t>(index)];
  const auto pet = my->PickUpRandomPetInLib();
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(Testing::KeyOf(*pet), expected);
  // Equal next values show that the pick used exactly one draw. One more or fewer would shift
  // everything the board draws later.
  EXPECT_EQ(board.Random().NextInt(), rnd.NextInt());
}

// ---- energy ----

TEST_F(PetListTest, EnergyBallsAndTheStore) {
  // A row gives the stored balls, the action and its answer, the number of flights and the store
  // once they have landed. Ten is the store's size.
  struct Case {
    const char* Name;
    std::int32_t Stored;
    std::function<bool(DudodPetList&)> Act;
    bool Result;
    std::int32_t Flights;
    std::int32_t StoreAfterLanding;
  };
  const Case cases[] = {
      {"5 balls with 8 of 10 stored send 2", 8, [](DudodPetList& l) { return l.AniFillEnergyBall(5, 0.6f); }, true, 2,
       10},
      {"a full store sends none", 10, [](DudodPetList& l) { return l.AniFillEnergyBall(5, 0.6f); }, false, 0, 10},
      {"below one ball is refused", 0, [](DudodPetList& l) { return l.AniFillEnergyBall(0, 0.6f); }, false, 0, 0},
      {"a disabled side takes none", 0,
       [](DudodPetList& l) {
         l.EnergyDisabled = true;
         return l.AniFillEnergyBall(2, 0.6f);
       },
       false, 0, 0},
      {"taking 20 leaves the store at 0", 5,
       [](DudodPetList& l) {
         l.IncreaseEnergyBall(-20);
         return true;
       },
       true, 0, 0},
      {"adding 3 to 9 stops at 10", 9,
       [](DudodPetList& l) {
         l.IncreaseEnergyBall(3);
         return true;
       },
       true, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Deck({"a", "b", "c"});
    Scripted(*my, 3, 3);
    // One row disables the side on this shared list, so the flag is cleared for the rows that
    // follow.
    my->EnergyDisabled = false;
    my->EnergyBallCount = c.Stored;
    myView.Flights.clear();
    EXPECT_EQ(c.Act(*my), c.Result);
    // Each ball is a flight of its own: with 8 of 10 stored there is room for 2, so 5 requested
    // balls give two flights and the other 3 are lost.
    EXPECT_EQ(static_cast<std::int32_t>(myView.Flights.size()), c.Flights);
    // The free room ignored the balls still in flight.
    myView.Land();
    EXPECT_EQ(my->EnergyBallCount, c.StoreAfterLanding);
  }
}

// The store's size is the rule's plus the player's storage ability, on the
// defender's side as well as the player's.
TEST_F(PetListTest, TheStoreGrowsByThePlayersStorageAbilityOnBothSides) {
  using Model::CharacterAbilities;
  struct Case {
    const char* Name;
    bool DefenderSide;
    std::vector<std::pair<CharacterAbilities, std::int32_t>> Abilities;
    std::int32_t Max;
  };
  const Case cases[] = {
      {"my side, no ability", false, {}, 10},
      {"my side, storage 4", false, {{CharacterAbilities::EnergyBallStorage, 4}}, 14},
      {"the defender takes the player's storage too", true, {{CharacterAbilities::EnergyBallStorage, 4}}, 14},
      {"the defender, no ability", true, {}, 10},
      {"another ability adds nothing", false, {{CharacterAbilities::EnergyEachStep, 4}}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    setup->MyAbilities = c.Abilities;
    // The ability is entered only under my side's abilities, yet the defender's list must show it
    // too: 10 plus 4 is 14.
    DudodPetList& list = c.DefenderSide ? *defender : *my;
    EXPECT_EQ(list.EnergyBallStorageMax(), c.Max);
    list.EnergyBallCount = 0;
    // Far more than fits, so the count ends at the limit that is really applied and not just at
    // the one reported.
    list.IncreaseEnergyBall(100);
    EXPECT_EQ(list.EnergyBallCount, c.Max);
  }
}

// The switch for serving cards first is off in this fixture. My side therefore stores everything,
// while the defender's side serves its energy ball card regardless.
TEST_F(PetListTest, TheDefendersBallsFeedAnEnergyBallCardFirst) {
  for (const bool defenderSide : {false, true}) {
    SCOPED_TRACE(defenderSide ? "defender" : "my side");
    auto& list = defenderSide ? *defender : *my;
    auto& view = defenderSide ? defenderView : myView;
    auto& pets = defenderSide ? setup->DefenderPets : setup->MyPets;
    pets = {Pet("a"), Pet("ball", AttackSkillTypes::UseLastSkill, PetFoodType::EnergyBall), Pet("c")};
    list.ReloadAllPets(0);
    // The ball card misses 3 of 4, so the defender's 5 balls split into 3 for the card and 2 for
    // the store.
    Scripted(list, 4, 3);
    log->clear();
    ASSERT_TRUE(list.AniFillEnergyBall(5, 0.6f));
    if (defenderSide) {
      EXPECT_EQ(Count("AniFillEnergyBallToPet 3 energy 0.6@ball"), 1u);
      EXPECT_EQ(Count("AniFillEnergyBall 1 0.6"), 2u);
    } else {
      EXPECT_EQ(Count("AniFillEnergyBall 1 0.6"), 5u);
    }
    // The counter takes the full 5 on both sides; it does not matter whether a ball goes to a card
    // or to the store.
    EXPECT_EQ(list.EnergyIncrementCounter, 5);
    view.Land();
    EXPECT_EQ(list.GetDudodPet("ball")->EnergyRest, defenderSide ? 0 : 3);
  }
}

// Sharing needs both the rule switch and the caller's consent; with either missing, only the first
// matching card in hand order is fed.
TEST_F(PetListTest, FoodEnergyGoesToTheFirstCandidateUnlessShared) {
  struct Case {
    const char* Name;
    bool ShareSwitch;
    bool CallerShares;
    std::int32_t FoodIndex;
    bool Result;
    std::vector<std::string> Flights;
  };
  const Case cases[] = {
      {"first only", false, true, 2, true, {"a"}},
      {"shared", true, true, 2, true, {"a", "b"}},
      {"the caller does not share", true, false, 2, true, {"a"}},
      {"no favourite-food index", true, true, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Food index 2 suits a and b, while the crab card c must never receive a flight.
    setup->MyPets = {Pet("a"), Pet("b"), Pet("c", AttackSkillTypes::UseLastSkill, PetFoodType::Crab)};
    my->ReloadAllPets(0);
    Scripted(*my, 3, 3);
    // The counters belong to the list and would add up over the cases.
    my->ResetEnergyCounter();
    config->SameFoodEnergyShare = c.ShareSwitch;
    auto info = std::make_shared<Infos::PieceInfo>();
    info->FavorateFoodIndex = c.FoodIndex;
    DudodPiece piece(std::make_shared<Testing::FakePieceView>(std::make_shared<Testing::ViewLog>()));
    piece.InitializePieceInfo(info);
    log->clear();
    EXPECT_EQ(my->AniFillEnergyByFood(piece, 1, c.CallerShares, nullptr, 0.6f), c.Result);
    // Picks out the flights of 1 energy and keeps only the card key behind the @, in the order the
    // flights started.
    std::vector<std::string> flights;
    for (const auto& call : *log)
      if (call.rfind("AniFillEnergy 1", 0) == 0) flights.push_back(call.substr(call.find('@') + 1));
    EXPECT_EQ(flights, c.Flights);
    EXPECT_EQ(my->EnergyIncrementByFoodCounter, static_cast<std::int32_t>(c.Flights.size()));
  }
}

// Food energy holds the board for its flight and a tenth of a second more,
// but not once the game has a result. Frames of 1/16 s: a 0.4 s flight
// holds 8 frames, where the bare flight would hold 7.
TEST_F(PetListTest, FoodEnergyHoldsTheBoardUnlessTheGameHasAResult) {
  // The wait is 0.4 plus 0.1 seconds, and 0.5 divided by 0.0625 is 8 frames. The frame length is a
  // power of two, so adding up frames brings no rounding error.
  struct Case {
    const char* Name;
    GameResults Result;
    std::int32_t HeldFrames;  // 0: no hold
  };
  const Case cases[] = {
      {"no result yet", GameResults::None, 8},
      {"won", GameResults::Win, 0},
      {"lost", GameResults::Lose, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    setup->MyPets = {Pet("a"), Pet("b")};
    my->ReloadAllPets(0);
    Scripted(*my, 3, 3);
    board.SetGameResult(c.Result);
    auto info = std::make_shared<Infos::PieceInfo>();
    info->FavorateFoodIndex = 2;
    DudodPiece piece(std::make_shared<Testing::FakePieceView>(std::make_shared<Testing::ViewLog>()));
    piece.InitializePieceInfo(info);
    // A new world for each case starts its clock anew, and it must exist before the energy call
    // creates its timer.
    Engine::World world;  // the newest world is the one the board's timers read
    ASSERT_EQ(board.PopperCount(), 0u);
    ASSERT_TRUE(my->AniFillEnergyByFood(piece, 1, false, nullptr, 0.4f));
    EXPECT_EQ(board.PopperCount(), c.HeldFrames > 0 ? 1u : 0u);
    std::int32_t frames = 0;
    // The bound of 100 frames ends the loop if a hold is never released; the comparison below then
    // fails instead of the test hanging.
    while (board.PopperCount() > 0 && frames < 100) {
      world.Step(0.0625);
      board.UpdatePoppers();
      ++frames;
    }
    EXPECT_EQ(frames, c.HeldFrames);
    // The board outlives the case, so its result is taken back before the next one.
    board.SetGameResult(GameResults::None);
  }
}

// The choice goes by energy already gained, not by energy still missing, and full cards are left
// out before the comparison.
TEST_F(PetListTest, HigherOnePicksTheCardThatGainedMost) {
  struct Case {
    const char* Name;
    std::vector<std::int32_t> Gained;  // of EnergyMax 5
    const char* Picked;                // null: none
  };
  const Case cases[] = {
      {"nobody gained: nothing", {0, 0, 0}, nullptr},
      {"the most gained", {1, 3, 2}, "b"},
      {"ties go to the earlier card", {2, 0, 2}, "a"},
      {"a full card is not a candidate", {5, 1, 0}, "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Deck({"a", "b", "c"});
    Scripted(*my, 5, 5);
    // Turns the gain into what is missing: a gain of 3 of 5 leaves 2, and a gain of 5 leaves 0,
    // which is a full card.
    for (std::size_t i = 0; i < 3; ++i) my->GetInBoardPetAt(static_cast<std::int32_t>(i))->EnergyRest = 5 - c.Gained[i];
    log->clear();
    EXPECT_EQ(my->AniFillEnergyForHigherOne({}, 1, 0.6f), c.Picked != nullptr);
    EXPECT_EQ(Count(std::string("AniFillEnergy 1 food 0 0.6@") + (c.Picked ? c.Picked : "")), c.Picked ? 1u : 0u);
  }
}

// Card a is already full and b goes from 4 missing to 2, so one call covers both outcomes.
TEST_F(PetListTest, FillEnergyAllFiresTheFullEventAgainForAFullCard) {
  Deck({"a", "b"});
  Scripted(*my, 4, 4);
  my->GetInBoardPetAt(0)->EnergyRest = 0;
  log->clear();
  EXPECT_TRUE(my->FillEnergyAll(2));
  EXPECT_EQ(Count("MyPetEnergyFull a"), 1u);
  EXPECT_EQ(Count("ScaleUpDownEffect@a"), 1u);
  EXPECT_EQ(Count("EnergyFillEffect@b"), 1u);
  // The counter adds the amount for both cards, 2 times 2, although the full card a could not use
  // its share.
  EXPECT_EQ(my->EnergyIncrementCounter, 4);
  // One food-energy statistic per call on my side, whatever the count.
  EXPECT_EQ(board.StatsLevel.FoodEnergyAdded, 2);
  // An amount of zero is refused.
  EXPECT_FALSE(my->FillEnergyAll(0));
}

// A flight under way already counts against what a card is missing, so further food is not sent to
// a card that will be full on landing.
TEST_F(PetListTest, EnergyAlreadyOnItsWayDoesNotMatch) {
  setup->MyPets = {Pet("a"), Pet("b")};
  my->ReloadAllPets(0);
  // Both cards miss one energy, so a single flight is enough to cover a card.
  Scripted(*my, 2, 1);
  auto info = std::make_shared<Infos::PieceInfo>();
  info->FavorateFoodIndex = static_cast<std::int32_t>(PetFoodType::Sushi);
  EXPECT_EQ(my->GetEnergyMatchedPetCount(info.get()), 2);
  DudodPiece piece(std::make_shared<Testing::FakePieceView>(std::make_shared<Testing::ViewLog>()));
  piece.InitializePieceInfo(info);
  ASSERT_TRUE(my->AniFillEnergyByFood(piece, 1, true, nullptr, 0.6f));
  // The rule switch is off, so only a is fed in spite of the share argument. Its one missing
  // energy is in the air and b alone still matches.
  EXPECT_EQ(my->GetEnergyMatchedPetCount(info.get()), 1);
  myView.Land();
  // Landing turns the energy on its way into real energy, so the count stays at 1: a is now full
  // instead of covered.
  EXPECT_EQ(my->GetEnergyMatchedPetCount(info.get()), 1);
  EXPECT_EQ(my->GetInBoardPetAt(0)->EnergyRest, 0);
}

// ---- casting ----

class PetListCastTest : public PetListTest {
public:
  void SetUp() override {
    // The base must run first because it installs the device whose mode is changed next.
    PetListTest::SetUp();
    device->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Queued);
  }
  // The index is a hand place. The unchecked cast holds only after Scripted has run on the list,
  // because the build gives cards skills of other classes.
  Testing::ScriptedSkill& SkillOf(DudodPetList& list, std::int32_t index) {
    return static_cast<Testing::ScriptedSkill&>(*list.GetInBoardPetAt(index)->Skill);
  }
  // Ends the flight to the cast point, which is when the list really casts. There must be a
  // casting card; the assertion leaves only this helper.
  void Arrive(DudodPetList& list, Testing::RecordingListView& view) {
    ASSERT_NE(list.CastingPet, nullptr);
    view.ViewOf(*list.CastingPet).ArriveAtCastPoint();
  }
};

// Follows a cast through its two phases: focusing while the card flies, then casting from the
// arrival until the skill has finished and the list has been updated.
TEST_F(PetListCastTest, ACastFliesToTheCastPointThenCastsAndFinishes) {
  Deck({"a", "b", "c", "d"});
  Scripted(*my);
  log->clear();
  EXPECT_EQ(my->ShowAndCastSkill(1), SkillStatusCode::Success);
  EXPECT_EQ(Count("MoveFocus 0.2 0.3 0.4@b"), 1u);
  EXPECT_TRUE(my->IsSkillFocusing);
  // Focusing or casting, every cast of the side is refused.
  EXPECT_EQ(my->ShowAndCastSkill(0), SkillStatusCode::OtherSkillCasting);
  Arrive(*my, myView);
  EXPECT_FALSE(my->IsSkillFocusing);
  // The last skill is recorded at the cast point and not at the start, so a cast that is refused
  // on arrival leaves it alone.
  EXPECT_EQ(my->LastUsedSkill, my->GetInBoardPetAt(1)->Skill);
  EXPECT_EQ(my->LastUsedSkillIndex, 1);
  EXPECT_EQ(Count("Event SkillUsedAttack"), 1u);
  EXPECT_EQ(board.StatsLevel.MySkillCasted, 1);
  EXPECT_EQ(my->ShowAndCastSkill(0), SkillStatusCode::OtherSkillCasting);
  // An update while the skill still runs must not release the side.
  my->UpdateSkillCasting();
  EXPECT_TRUE(my->IsSkillCasting());
  SkillOf(*my, 1).Finish();
  EXPECT_EQ(my->GetInBoardPetAt(1)->State, GamePetState::SkillCasted);
  // Finishing changes the card's state at once; this update then lets the list notice it and clear
  // the aiming.
  my->UpdateSkillCasting();
  EXPECT_FALSE(my->IsSkillCasting());
  EXPECT_EQ(Count("ClearSkillAiming"), 1u);
}

// A refused start must leave the side neither focusing nor casting. Each row breaks one condition
// of an otherwise castable hand.
TEST_F(PetListCastTest, RefusalsLeaveEverythingUnchanged) {
  struct Case {
    const char* Name;
    std::function<void(PetListCastTest&)> Prepare;
    std::int32_t Index;
    SkillStatusCode Code;
  };
  const Case cases[] = {
      {"no card at the index", [](PetListCastTest&) {}, 3, SkillStatusCode::SkillNotExsit},
      {"a card that is not InBoard",
       [](PetListCastTest& t) { t.my->GetInBoardPetAt(0)->SetState(GamePetState::SkillCasted); }, 0,
       SkillStatusCode::SkillNotExsit},
      {"a card that is not ready", [](PetListCastTest& t) { t.my->GetInBoardPetAt(0)->EnergyRest = 1; }, 0,
       SkillStatusCode::InCD},
      {"a check that is not castable",
       [](PetListCastTest& t) { t.SkillOf(*t.my, 0).CheckAnswer = SkillStatusCode::CanNotUse; }, 0,
       SkillStatusCode::CanNotUse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Deck({"a", "b", "c"});
    Scripted(*my);
    // Runs after the scripted skills are attached, because that step would set the energy back to
    // full.
    c.Prepare(*this);
    EXPECT_EQ(my->ShowAndCastSkill(c.Index), c.Code);
    EXPECT_FALSE(my->IsSkillCasting());
    EXPECT_FALSE(my->IsSkillFocusing);
  }
}

TEST_F(PetListCastTest, ACastableFailureStillCastsAndEndsAtTheNextDrain) {
  Deck({"a", "b", "c"});
  Scripted(*my, 3, 0);
  // NoTarget is a failure that may still be cast, so the start answers Success and the card is
  // played without effect.
  SkillOf(*my, 0).CheckAnswer = SkillStatusCode::NoTarget;
  SkillOf(*my, 0).DoAnswer = SkillStatusCode::NoTarget;
  EXPECT_EQ(my->ShowAndCastSkill(0), SkillStatusCode::Success);
  Arrive(*my, myView);
  const auto pet = my->GetInBoardPetAt(0);
  EXPECT_EQ(pet->State, GamePetState::SkillCasting);
  // The energy is spent although nothing was hit: the card is back to missing all 3.
  EXPECT_EQ(pet->EnergyRest, 3);
  // The finish of a failed cast is queued and not run inside the cast, so the card keeps its
  // casting state until this drain.
  device->RunQueuedActions();
  EXPECT_EQ(pet->State, GamePetState::SkillCasted);
  EXPECT_EQ(Count("MoveOut 0.2@a"), 1u);
}

TEST_F(PetListCastTest, StoredBallsFlyAtTheStartAndLeaveTheStoreAtTheCast) {
  Deck({"a", "b", "c"});
  // The card misses 3 of 5 and the store holds 3, so it counts as ready only together with the
  // balls.
  Scripted(*my, 5, 3);
  my->EnergyBallCount = 3;
  log->clear();
  ASSERT_EQ(my->ShowAndCastSkill(0), SkillStatusCode::Success);
  EXPECT_EQ(Count("AniFillEnergyBallToPet 3 focus 0.5@a"), 1u);
  // The flight is only a show at this point; the balls stay in the store until the skill is really
  // cast.
  EXPECT_EQ(my->EnergyBallCount, 3);
  Arrive(*my, myView);
  EXPECT_EQ(my->EnergyBallCount, 0);
  EXPECT_EQ(Count("AttackerUseEnergyBall 3"), 1u);
}

TEST_F(PetListCastTest, ACastRefusedAtTheCastPointSpendsTheCardNotItsEnergy) {
  Deck({"a", "b", "c"});
  Scripted(*my, 5, 2);
  my->EnergyBallCount = 2;
  ASSERT_EQ(my->ShowAndCastSkill(0), SkillStatusCode::Success);
  // Changed only after the start has passed its check, so the refusal comes from the cast itself
  // at the cast point.
  SkillOf(*my, 0).DoAnswer = SkillStatusCode::CanNotUse;
  Arrive(*my, myView);
  const auto pet = my->GetInBoardPetAt(0);
  // The card is used up, but neither its 2 missing energy nor the 2 stored balls change, and the
  // refused skill does not become the last one.
  EXPECT_EQ(pet->State, GamePetState::SkillCasted);
  EXPECT_EQ(pet->EnergyRest, 2);
  EXPECT_EQ(my->EnergyBallCount, 2);
  EXPECT_FALSE(my->IsSkillCasting());
  EXPECT_EQ(my->LastUsedSkill, nullptr);
}

TEST_F(PetListCastTest, PressingShowsTheAimingOnMySideOnly) {
  setup->DefenderPets = {Pet("x"), Pet("y")};
  defender->ReloadAllPets(0);
  Deck({"a", "b"});
  Scripted(*my);
  Scripted(*defender);
  // Both sides' skills write to this log, so it is emptied before each press to tell which side
  // showed its aiming.
  skillLog->clear();
  my->SetGamePetPressing(0);
  EXPECT_TRUE(my->GetGamePetIsPressing(0));
  EXPECT_EQ(std::count(skillLog->begin(), skillLog->end(), "OnShowSkillAiming"), 1);
  skillLog->clear();
  defender->SetGamePetPressing(1);
  EXPECT_TRUE(defender->GetGamePetIsPressing(1));
  // The press on the defender's side is recorded all the same; only its aiming stays hidden.
  EXPECT_TRUE(skillLog->empty());
  my->UnsetGamePetPressing();
  EXPECT_FALSE(my->GetGamePetIsPressing(0));
}

TEST_F(PetListCastTest, ExtraCardAbilitiesAfterACast) {
  struct Case {
    const char* Name;
    std::vector<std::string> Deck;
    std::function<void(PetListCastTest&)> Prepare;
    std::int32_t Casts;  // each of the first hand card, a refill between
    std::vector<std::string> Hand;
    std::vector<std::string> Calls;
    std::vector<std::string> NotCalls;
  };
  const Case cases[] = {
      {"fill-card-1 with an empty library shows the failure and keeps the place",
       {"a", "b", "c"},
       [](PetListCastTest& t) { t.Ability("a", AttackAbilities::SkillCastFillCard1, 1); },
       1,
       {"b", "c"},
       {"ShowNotice ClientText.Game_Notice_FillCardFailed"},
       {}},
      {"fill-card-1 draws one, never the cast card",
       {"a", "b", "c", "d"},
       [](PetListCastTest& t) { t.Ability("a", AttackAbilities::SkillCastFillCard1, 1); },
       1,
       {"b", "c", "d"},
       {"ShowNotice ClientText.Game_Notice_FillCard1", "PlaySound Game_Card"},
       {}},
      {"the profession draw, value 1: one extra draw in the turn",
       {"a", "b", "c", "d", "e"},
       [](PetListCastTest& t) {
         t.setup->MyAbilities = {{Model::CharacterAbilities::AdditionalDrawCardEachStep, 1}};
       },
       2,
       {"c", "d"},
       {"ShowNotice ClientText.Game_Notice_FillCard1"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // One row sets abilities on the shared setup, which must not reach the others.
    setup->MyAbilities.clear();
    setup->MyPets.clear();
    for (const auto& key : c.Deck) setup->MyPets.push_back(Pet(key));
    // Has to stand between creating the pets, which clears a card's abilities, and the rebuild.
    c.Prepare(*this);
    my->ReloadAllPets(0);
    Scripted(*my);
    log->clear();
    for (std::int32_t i = 0; i < c.Casts; ++i) {
      // The first card still InBoard.
      std::int32_t index = 0;
      while (my->GetInBoardPetAt(index)->State != GamePetState::InBoard) ++index;
      ASSERT_EQ(my->ShowAndCastSkill(index), SkillStatusCode::Success);
      Arrive(*my, myView);
      SkillOf(*my, index).Finish();
      my->UpdateSkillCasting();
    }
    // Removes the cast cards, so the hands compare only what is left. In the last row, 3 cards
    // less 2 casts plus 1 extra draw leaves c and d.
    my->CleanUpInboardPets(nullptr, false);
    EXPECT_EQ(Keys(my->InBoardPets()), c.Hand);
    for (const auto& call : c.Calls) EXPECT_GE(Count(call), 1u) << call;
    for (const auto& call : c.NotCalls) EXPECT_EQ(Count(call), 0u) << call;
  }
}

// My side draws one extra card after the first cast of a turn, and again once a new turn has
// begun. The defender's side gets none from the same setup.
TEST_F(PetListCastTest, TheProfessionDrawIsPerTurnAndForMySideOnly) {
  setup->MyAbilities = {{Model::CharacterAbilities::AdditionalDrawCardEachStep, 1}};
  for (const bool defenderSide : {false, true}) {
    SCOPED_TRACE(defenderSide ? "defender" : "my side");
    auto& list = defenderSide ? *defender : *my;
    auto& view = defenderSide ? defenderView : myView;
    GameSetups::PetList deck;
    for (const char* key : {"a", "b", "c", "d", "e"}) deck.push_back(Pet(key));
    (defenderSide ? setup->DefenderPets : setup->MyPets) = deck;
    list.ReloadAllPets(0);
    Scripted(list);
    // One full cast of the first hand card with the clean-up behind it, so place 0 is playable
    // again at the next call.
    auto castFirst = [&] {
      ASSERT_EQ(list.ShowAndCastSkill(0), SkillStatusCode::Success);
      view.ViewOf(*list.CastingPet).ArriveAtCastPoint();
      SkillOf(list, 0).Finish();
      list.UpdateSkillCasting();
      list.CleanUpInboardPets(nullptr, false);
    };
    castFirst();
    // My hand goes from 3 to 2 and back to 3 through the extra draw; the defender's stays at 2 and
    // falls to 1 with the second cast.
    EXPECT_EQ(list.InBoardPetCount(), defenderSide ? 2 : 3);
    list.HandleNewTurn();
    castFirst();
    EXPECT_EQ(list.InBoardPetCount(), defenderSide ? 1 : 3);
  }
}

TEST_F(PetListCastTest, ARemovedCastingCardFreesItsSideAndItsQueuedFinishDoesNothing) {
  Deck({"a", "b", "c"});
  Scripted(*my);
  // Makes the cast fail on arrival, which leaves a finish in the queue when the card is removed.
  SkillOf(*my, 0).DoAnswer = SkillStatusCode::NoTarget;
  ASSERT_EQ(my->ShowAndCastSkill(0), SkillStatusCode::Success);
  Arrive(*my, myView);
  std::weak_ptr<DudodSkill> skill = my->GetInBoardPetAt(0)->Skill;
  // The list's last skill, the removed card and the view's cards are the owners to drop here, or
  // the skill would live on.
  my->LastUsedSkill.reset();
  EXPECT_TRUE(my->RemoveGamePet("a", false));
  EXPECT_FALSE(my->IsSkillCasting());
  myView.Cards.clear();
  // The finish is still queued, so an expired pointer shows that the queue does not own the skill.
  // Draining it below must then do nothing.
  EXPECT_TRUE(skill.expired());
  log->clear();
  device->RunQueuedActions();
  EXPECT_TRUE(log->empty());
}

TEST_F(PetListCastTest, ARebuildKeepsTheLastSkillAndDropsTheOldCardsHandlers) {
  Deck({"a", "b", "c"});
  Scripted(*my);
  SkillOf(*my, 0).DoAnswer = SkillStatusCode::NoTarget;
  ASSERT_EQ(my->ShowAndCastSkill(0), SkillStatusCode::Success);
  Arrive(*my, myView);
  // Unlike in the removal test, the skill stays alive here, so its queued finish does run. It
  // resets the skill's state but may no longer move a card.
  const auto last = my->LastUsedSkill;
  my->ReloadAllPets(0);
  EXPECT_EQ(my->LastUsedSkill, last);
  myView.Cards.clear();
  log->clear();
  // The old card's finish runs into no card and no list handler.
  device->RunQueuedActions();
  EXPECT_EQ(Count("MoveOut 0.2@a"), 0u);
  EXPECT_EQ(last->State(), DudodSkillState::None);
}

// The relative order of the effects is part of the rule, so the notices, sounds and ball flights
// are compared as one sequence.
TEST_F(PetListCastTest, AfterCastAbilitiesRunInTheirOrder) {
  setup->MyPets = {Pet("a"), Pet("b"), Pet("c"), Pet("d")};
  for (const auto ability : {AttackAbilities::SkillCastCreateShield, AttackAbilities::SkillCastAttack,
                             AttackAbilities::SkillCastFillCard1, AttackAbilities::StickAttackTwice})
    Ability("a", ability, 1);
  Ability("a", AttackAbilities::SkillCastFillEnergyBall, 2.5f);
  config->BuffRestAttackTower = true;
  my->ReloadAllPets(0);
  Scripted(*my);
  // Raised beforehand to see that the card's StickAttackTwice ability ends with the flag cleared.
  board.MyStickAttackTwiceFlag = true;
  ASSERT_EQ(my->ShowAndCastSkill(0), SkillStatusCode::Success);
  Arrive(*my, myView);
  // Emptied after the arrival, so only what the finish sets off is compared.
  log->clear();
  SkillOf(*my, 0).Finish();
  std::vector<std::string> order;
  // The space at the end of the ball prefix keeps calls of AniFillEnergyBallToPet out.
  for (const auto& call : *log)
    for (const std::string prefix : {"ShowNotice", "PlaySound", "AniFillEnergyBall "})
      if (call.rfind(prefix, 0) == 0) order.push_back(call);
  // Shield, (no assault: the card has no attack), one extra card, the
  // truncated two balls, each flying on its own.
  EXPECT_EQ(order, (std::vector<std::string>{"ShowNotice ClientText.Game_Notice_CreateShield", "PlaySound Game_Card",
                                             "ShowNotice ClientText.Game_Notice_FillCard1", "AniFillEnergyBall 1 0.6",
                                             "AniFillEnergyBall 1 0.6"}));
  EXPECT_FALSE(board.MyStickAttackTwiceFlag);
  // The cast card stays in the hand (SkillCasted) until the next clean-up.
  my->CleanUpInboardPets(nullptr, false);
  EXPECT_EQ(Keys(my->InBoardPets()), (std::vector<std::string>{"b", "c", "d"}));
}

// While something on the board still holds the turn, the skill's own update must wait, but the
// host has to go on answering that a cast is running.
TEST_F(PetListCastTest, TheTurnHostRunsTheKindOnlyOnFramesWithoutPoppers) {
  auto sides = std::dynamic_pointer_cast<DudodPetListSides>(board.Sides);
  // No inner host is needed, since casting is served by the lists alone.
  PetListTurnHost host(nullptr, sides);
  Deck({"a", "b", "c"});
  Scripted(*my);
  ASSERT_EQ(host.ShowAndCastSkill(0), SkillStatusCode::Success);
  Arrive(*my, myView);
  // Even a timer of zero seconds counts as a popper until the board next updates its poppers.
  PopperExtension::CreatePopperTimer(board, OriginPositionTypes::Stick, PlayerSides::MySide, 0.0f, {});
  ASSERT_GT(board.PopperCount(), 0u);
  skillLog->clear();
  EXPECT_TRUE(host.UpdateSkillCasting(PlayerSides::MySide));
  EXPECT_TRUE(skillLog->empty());
  // The bound keeps the loop finite if the timer never ends.
  for (int i = 0; i < 5 && board.PopperCount() > 0; ++i) board.UpdatePoppers();
  ASSERT_EQ(board.PopperCount(), 0u);
  EXPECT_TRUE(host.UpdateSkillCasting(PlayerSides::MySide));
  EXPECT_EQ(*skillLog, (CallList{"OnUpdateSkillCasting"}));
  SkillOf(*my, 0).Finish();
  EXPECT_FALSE(host.UpdateSkillCasting(PlayerSides::MySide));
  // The defender's side casts through its own list.
  EXPECT_EQ(host.AutoShowAndCastSkill(0), SkillStatusCode::SkillNotExsit);
}

// ---- use last skill ----

TEST_F(PetListCastTest, UseLastSkillRefusesWithoutAUsableLastSkill) {
  // Two use-last-skill cards, so a skill can meet both itself and another of its kind as the last
  // one, and a third card whose kind has no class.
  setup->MyPets = {Pet("u1"), Pet("u2"), Pet("scripted", AttackSkillTypes::Attack)};
  my->ReloadAllPets(0);
  auto u1 = std::dynamic_pointer_cast<Skill_UseLastSkill>(my->GetDudodPet("u1")->Skill);
  auto u2 = std::dynamic_pointer_cast<Skill_UseLastSkill>(my->GetDudodPet("u2")->Skill);
  ASSERT_NE(u1, nullptr);
  ASSERT_NE(u2, nullptr);
  EXPECT_FALSE(u1->RequireUndoStickAction());
  // A maximum of 0 with nothing missing makes the cards ready at no cost, so energy plays no part.
  for (const auto& pet : my->InBoardPets()) pet->EnergyMax = pet->EnergyRest = 0;

  // The side's first cast: NoLastSkill is a castable failure, so the card
  // is cast (and counts as the side's last skill) and ends at the next drain.
  ASSERT_EQ(my->ShowAndCastSkill(0), SkillStatusCode::Success);
  Arrive(*my, myView);
  EXPECT_EQ(my->LastUsedSkill, u1);
  device->RunQueuedActions();
  EXPECT_EQ(u1->State(), DudodSkillState::None);

  // Its own skill last.
  EXPECT_EQ(u1->CheckSkill(&board), SkillStatusCode::NoLastSkill);
  EXPECT_EQ(u1->CastSkill(&board), SkillStatusCode::NoLastSkill);
  EXPECT_EQ(u1->Copy(), nullptr);
  // A refused cast queues its finish too; draining it brings the skill back to rest before the
  // next attempt.
  device->RunQueuedActions();

  // Another card's use-last-skill last: refused before any copy is made.
  EXPECT_EQ(u2->CheckSkill(&board), SkillStatusCode::NoLastSkill);
  EXPECT_EQ(u2->CastSkill(&board), SkillStatusCode::NoLastSkill);
  EXPECT_EQ(u2->Copy(), nullptr);
  device->RunQueuedActions();
  EXPECT_EQ(u2->State(), DudodSkillState::None);

  // A last skill whose pet has no kind on this side gives no copy.
  auto scripted = std::make_shared<Testing::ScriptedSkill>(skillLog);
  // The scripted skill carries the item of the card without a class. It is the item's pet that
  // decides the copy, not the class of the last skill.
  scripted->PetItem = my->GetDudodPet("scripted")->PetItem;
  my->LastUsedSkill = scripted;
  EXPECT_EQ(u1->CastSkill(&board), SkillStatusCode::NoLastSkill);
  EXPECT_EQ(u1->Copy(), nullptr);
  device->RunQueuedActions();
  EXPECT_EQ(u1->State(), DudodSkillState::None);

  // A last skill whose pet's kind is use-last-skill would copy into another
  // use-last-skill finding the same last skill: refused, and it ends.
  scripted->PetItem = my->GetDudodPet("u2")->PetItem;
  // Without this refusal the copy would look up the same last skill and copy again without end.
  EXPECT_EQ(u1->CastSkill(&board), SkillStatusCode::NoLastSkill);
  EXPECT_EQ(u1->Copy(), nullptr);
  device->RunQueuedActions();
  EXPECT_EQ(u1->State(), DudodSkillState::None);
}

// The last skill is a real kind: the copy is a new skill of that kind built
// from the last caster's item, cast with this skill's seed, and this cast
// ends on the frame the copy's timed finish fires, not before.
TEST_F(PetListCastTest, UseLastSkillCastsAFreshCopyAndEndsWhenTheCopyDoes) {
  // The copy ends through a board timer, which reads the newest world, so one has to exist before
  // the cast.
  Engine::World world;
  setup->MyPets = {Pet("buffer", AttackSkillTypes::CreateBuff), Pet("u1")};
  my->ReloadAllPets(0);
  const auto original = my->GetDudodPet("buffer")->Skill;
  auto u1 = std::dynamic_pointer_cast<Skill_UseLastSkill>(my->GetDudodPet("u1")->Skill);
  ASSERT_NE(std::dynamic_pointer_cast<ASkill_CreateBuff>(original), nullptr);
  ASSERT_NE(u1, nullptr);
  // Set directly, so the buffer card itself is never cast and any effect must come from the copy.
  my->LastUsedSkill = original;
  u1->UpdateSeed(4321);
  std::int32_t started = 0, finished = 0;
  auto onStart = u1->SkillStarted.Add([&] { ++started; });
  auto onFinish = u1->SkillFinished.Add([&] { ++finished; });

  ASSERT_EQ(u1->CastSkill(&board), SkillStatusCode::Success);
  const auto copy = u1->Copy();
  ASSERT_NE(std::dynamic_pointer_cast<ASkill_CreateBuff>(copy), nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->PetItem, original->PetItem);
  // The seed comes from the card being played and not from the skill that is copied.
  EXPECT_EQ(copy->Seed(), 4321);
  EXPECT_TRUE(u1->IsSkillCasting());
  EXPECT_EQ(started, 1);

  // The copy finishes 0.7 s later through its board timer; frames of 0.1 s.
  std::int32_t frames = 0;
  // The order in a frame matters: the clock moves, the board fires due timers, then queued work
  // runs. Only after that may both skills be found finished.
  while (copy->IsSkillCasting() && frames < 20) {
    EXPECT_TRUE(u1->IsSkillCasting()) << frames;
    world.Step(0.1);
    board.UpdatePoppers();
    device->RunQueuedActions();
    ++frames;
  }
  EXPECT_GE(frames, 7);
  // Reaching 20 would mean the loop stopped at its bound and the copy never finished.
  EXPECT_LT(frames, 20);
  EXPECT_FALSE(u1->IsSkillCasting());
  EXPECT_EQ(u1->Copy(), nullptr);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(original->IsSkillCasting()) << "the last caster's own skill is never cast";
}

TEST_F(PetListCastTest, UseLastSkillChecksAndAimsWithItsOwnSeed) {
  setup->MyPets = {Pet("u1")};
  my->ReloadAllPets(0);
  auto u1 = my->GetDudodPet("u1")->Skill;
  u1->UpdateSeed(1234);
  auto last = std::make_shared<Testing::ScriptedSkill>(skillLog);
  // A seed other than the card's own, so a draw made from it would show in the comparison below.
  last->UpdateSeed(5);
  last->CheckAnswer = SkillStatusCode::NoTarget;
  my->LastUsedSkill = last;
  EXPECT_EQ(u1->CheckSkill(&board), SkillStatusCode::NoTarget);
  u1->ShowSkillAiming(&board);
  const std::int32_t first = Vessa::Helpers::SeededRandom(1234).NextInt();
  // Two equal values: the check and the aiming both start again from seed 1234, so the aiming
  // shows what the check has judged.
  EXPECT_EQ(last->Draws, (std::vector<std::int32_t>{first, first}));
  EXPECT_EQ(*skillLog, (CallList{"OnCheckSkill", "OnShowSkillAiming"}));
}

// Uses no fixture, because the factories for attack and defend kinds need neither a board nor a
// level.
TEST(UseLastSkillKindTest, BothSidesBuildTheSharedClass) {
  EXPECT_NE(std::dynamic_pointer_cast<Skill_UseLastSkill>(SkillManager::CreateSkill(AttackSkillTypes::UseLastSkill)),
            nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<Skill_UseLastSkill>(
                SkillManager::CreateSkill(Model::DefendSkillTypes::UseLastSkill)),
            nullptr);
}


// ---- the end of a won level ----

class PetListWinTest : public PetListTest {};

TEST_F(PetListWinTest, FullCardsSpendTheirBallsCoolDownAndLoseABonusUse) {
  Deck({"a", "b", "c", "d"});
  Scripted(*my, 3, 0);
  auto a = my->GetInBoardPetAt(0), b = my->GetInBoardPetAt(1), c = my->GetInBoardPetAt(2);
  // a is full on its own, b and c each on the store's four balls, but
  // after b takes its two, c's three are no longer covered.
  b->EnergyRest = 2;
  // The four balls are shared in hand order: a needs none, b takes 2 and leaves 2, and c with 3
  // missing is no longer full when its turn comes.
  c->EnergyRest = 3;
  my->EnergyBallCount = 4;
  a->BonusTimes = 1;
  b->BonusTimes = 2;
  c->BonusTimes = 1;
  // Read before the call, because a is moved out by it.
  const auto positionA = a->PositionType, positionB = b->PositionType;
  log->clear();
  auto sides = std::dynamic_pointer_cast<DudodPetListSides>(board.Sides);
  const auto positions = sides->TakeWinBonusPets();
  EXPECT_EQ(positions, (std::vector<OriginPositionTypes>{positionA, positionB}));
  EXPECT_EQ(my->EnergyBallCount, 2);
  struct Row {
    const char* name;
    std::shared_ptr<DudodPet> pet;
    std::int32_t energyRest, bonusTimes;
    bool disabled;
    std::size_t movedOut;
  };
  // A rest of 3 has two meanings here: a and b were cooled down to their maximum of 3, while c
  // simply still misses the 3 it began with.
  const Row rows[] = {
      {"a: its last use spent, disabled and moved out", a, 3, 0, true, 1},
      {"b: cooled down, one use left", b, 3, 1, false, 0},
      {"c: not covered any more, untouched", c, 3, 1, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.pet->EnergyRest, r.energyRest);
    EXPECT_EQ(r.pet->BonusTimes, r.bonusTimes);
    EXPECT_EQ(r.pet->SkillDisabled, r.disabled);
    EXPECT_EQ(Count("MoveOut 0.2@" + Testing::KeyOf(*r.pet)), r.movedOut);
  }
  // A second pass finds no full card: a is disabled, b and c lack energy.
  EXPECT_TRUE(sides->TakeWinBonusPets().empty());
}

TEST_F(PetListWinTest, TheLevelClearSetsMyHandInBoardAndDefeatsTheDefenders) {
  Deck({"a", "b", "c"});
  setup->DefenderPets = {Pet("x"), Pet("y")};
  defender->ReloadAllPets(0);
  // With an empty hand the loop over the defender's cards would check nothing.
  ASSERT_FALSE(defender->InBoardPets().empty());
  // One card starts in another state, so the clear has something to set back on my side.
  my->GetInBoardPetAt(0)->SetState(GamePetState::SkillCasted);
  std::dynamic_pointer_cast<DudodPetListSides>(board.Sides)->SetPetsForLevelClear();
  for (const auto& pet : my->InBoardPets()) EXPECT_EQ(pet->State, GamePetState::InBoard) << Testing::KeyOf(*pet);
  for (const auto& pet : defender->InBoardPets()) EXPECT_EQ(pet->State, GamePetState::Defeated) << Testing::KeyOf(*pet);
}

}  // namespace
}  // namespace Vavovi::Game
