/*
 * Checks the board's defence edit entry, skill reloads and pet-card panels against a recording
 * host. The recorder and the turn host write into one call list, so a test can compare the order
 * of calls across both. The fixture starts each test on an idle board with seed 77 and an empty
 * list; the table tests rebuild it per case. The fade callback is stored rather than run, which
 * lets a test reset or destroy the board before the fade ends.
 */
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/board/board_defense_host.h"
#include "testing/board/turn_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

using S = BoardActionStates;
using Model::PlayerSides;

std::string SideName(PlayerSides side) { return side == PlayerSides::MySide ? "My" : "Def"; }

// Logs into the turn host's call list, so the order across both hosts shows.
class DefenseHostRecorder final : public IBoardDefenseHost {
public:
  // Keeps a reference to the list, so the turn host that owns it must outlive every call made
  // here.
  explicit DefenseHostRecorder(std::vector<std::string>& calls) : calls_(calls) {}
  std::function<void()> FadeFinished;
  // Tests fill Pets to say which cards exist; Pressed also follows PressCard and UnpressCards, so
  // a second tap sees the result of the first.
  std::set<std::pair<PlayerSides, std::int32_t>> Pets, Pressed;
  bool RequireUndo = false;

  void ReloadAllPets(PlayerSides side, std::int32_t seed) override {
    calls_.push_back("ReloadAllPets(" + SideName(side) + "," + std::to_string(seed) + ")");
  }
  void SetInitialEnergy(PlayerSides side) override { calls_.push_back("SetInitialEnergy(" + SideName(side) + ")"); }
  void FadeInDefenderCards(std::function<void()> finished) override {
    calls_.push_back("FadeInDefenderCards");
    FadeFinished = std::move(finished);
  }
  // Queries are not logged, so the expected lists hold commands only.
  bool HasPet(PlayerSides side, std::int32_t index) override { return Pets.count({side, index}) > 0; }
  bool IsCardPressed(PlayerSides side, std::int32_t index) override { return Pressed.count({side, index}) > 0; }
  void PressCard(PlayerSides side, std::int32_t index) override {
    Pressed.insert({side, index});
    calls_.push_back("PressCard(" + SideName(side) + "," + std::to_string(index) + ")");
  }
  void UnpressCards(PlayerSides side) override {
    // erase returns the next iterator, so the walk stays valid while entries of the one side are
    // dropped.
    for (auto it = Pressed.begin(); it != Pressed.end();) it = it->first == side ? Pressed.erase(it) : std::next(it);
    calls_.push_back("UnpressCards(" + SideName(side) + ")");
  }
  bool RequireUndoStickAction(std::int32_t) override { return RequireUndo; }
  void ShowPetSkillPanel(PlayerSides side, std::int32_t index) override {
    calls_.push_back("ShowPetSkillPanel(" + SideName(side) + "," + std::to_string(index) + ")");
  }
  void SetStickEnabled(bool enabled) override {
    calls_.push_back(std::string("SetStickEnabled(") + (enabled ? "true" : "false") + ")");
  }
  void HideStickCount() override { calls_.push_back("HideStickCount"); }
  void ShowDefenseEditStart() override { calls_.push_back("ShowDefenseEditStart"); }
  void ClearMyBorder() override { calls_.push_back("ClearMyBorder"); }
  void SetupDefenseSetup() override { calls_.push_back("SetupDefenseSetup"); }

private:
  std::vector<std::string>& calls_;
};

class DefenseSetupTest : public TurnBoardTest {
public:
  void SetUp() override {
    // The base fixture comes first: its host and board are used right after.
    TurnBoardTest::SetUp();
    defense = std::make_shared<DefenseHostRecorder>(host->Calls);
    board->DefenseHost = defense;
    board->Seed = 77;
    board->GotoState(S::Idle, 0);
    // Entering Idle may log calls of its own; clearing leaves only what the test causes.
    host->Calls.clear();
  }
  std::shared_ptr<DefenseHostRecorder> defense;
};

// With a battle setup the reload calls are in the same list too, so this is matched by order and
// not by equality.
const std::vector<std::string> kEditEntry = {"HideSettingsButton", "SetStickEnabled(false)", "HideStickIndicators",
                                             "ShowDefenseEditStart", "HideStickCount", "ClearMyBorder",
                                             "SetupDefenseSetup"};

TEST_F(DefenseSetupTest, TheEditIsEnteredOnlyFromIdle) {
  struct Case {
    const char* name;
    bool defenseSetup;
    S from;
    bool enters;
    bool reloadsDefender;
  };
  const Case cases[] = {
      {"a defence setup", true, S::Idle, true, false},
      {"a battle becomes a defence landing", false, S::Idle, true, true},
      {"not in Idle", false, S::MoveDown, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp has already run once for the test, so each case first tears that board down and starts
    // from a new one.
    TearDown();
    SetUp();
    setup->DefenseSetupMode = c.defenseSetup;
    board->GotoState(c.from, 0);
    host->Calls.clear();
    board->GotoDefenseSetup();
    EXPECT_EQ(board->ActionState(), c.enters ? S::DefenseSetup : c.from);
    // A refused entry must not reach the turn host or the defence host at all.
    EXPECT_EQ(host->Calls.empty(), !c.enters);
    if (c.enters) {
      EXPECT_TRUE(InOrder(host->Calls, kEditEntry));
    }
    const bool reloaded = InOrder(host->Calls, {"ReloadAllPets(Def,77)", "FadeInDefenderCards"});
    EXPECT_EQ(reloaded, c.reloadsDefender);
    // The callback is set only if a fade was asked for, so it tells a reload from a plain entry.
    EXPECT_EQ(static_cast<bool>(defense->FadeFinished), c.reloadsDefender);
  }
}

// The defender's preview waits for the fade, which may end after the game
// it belongs to.
TEST_F(DefenseSetupTest, TheFadeEndPreviewsOnlyInItsOwnGame) {
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, hence the fixture is passed
    // in.
    void (*between)(DefenseSetupTest& t);
    bool previews;
  };
  const Case cases[] = {
      {"same game", [](DefenseSetupTest&) {}, true},
      {"game reset while fading", [](DefenseSetupTest& t) { t.board->BoardReset(); }, false},
      {"board destroyed while fading", [](DefenseSetupTest& t) { t.board.reset(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    board->GotoDefenseSetup();
    // Running an empty std::function would throw, so the test stops here if no fade was started.
    ASSERT_TRUE(defense->FadeFinished);
    EXPECT_EQ(host->Count("PreviewAllPets(Def,0.3)"), 0u);
    c.between(*this);
    // In the last case the board is already gone, and the callback may touch nothing but its own
    // captures.
    defense->FadeFinished();
    EXPECT_EQ(host->Count("PreviewAllPets(Def,0.3)"), c.previews ? 1u : 0u);
  }
}

TEST_F(DefenseSetupTest, AReloadTakesTheBoardSeedAndPreviewsTheSide) {
  board->ReloadMySkills();
  board->ReloadDefenderSkills();
  EXPECT_EQ(host->Calls, (std::vector<std::string>{"ReloadAllPets(My,77)", "SetInitialEnergy(My)",
                                                   "PreviewAllPets(My,0.1)", "ReloadAllPets(Def,77)",
                                                   "SetInitialEnergy(Def)", "PreviewAllPets(Def,0.1)"}));
}

TEST_F(DefenseSetupTest, ASecondTapOnTheSameCardClosesThePanel) {
  defense->Pets = {{PlayerSides::MySide, 1}, {PlayerSides::DefenderSide, 0}};
  // A defender card starts out pressed to show that opening the player's panel releases it.
  defense->Pressed = {{PlayerSides::DefenderSide, 0}};
  defense->RequireUndo = true;
  board->ShowMyPetSkillPanel(1);
  EXPECT_EQ(host->Calls, (std::vector<std::string>{"CloseSkillTips", "UnpressCards(Def)", "PressCard(My,1)",
                                                   "UndoStickActions", "ShowPetSkillPanel(My,1)",
                                                   "Event(Vavovi.Functions.SkillPanelOpened)"}));
  host->Calls.clear();
  // Pressed now holds the player's card 1, so the same call takes the closing path.
  board->ShowMyPetSkillPanel(1);
  EXPECT_EQ(host->Calls, (std::vector<std::string>{"UnpressCards(My)", "UnpressCards(Def)", "CloseSkillTips",
                                                   "Event(Vavovi.Functions.SkillPanelClosed)"}));
  EXPECT_TRUE(defense->Pressed.empty());
}

TEST_F(DefenseSetupTest, ThePanelStaysClosedWhenThePlayerMayNotAct) {
  struct Case {
    const char* name;
    void (*prepare)(DefenseSetupTest& t);
  };
  const Case cases[] = {
      {"no pet at the index", [](DefenseSetupTest& t) { t.defense->Pets.clear(); }},
      {"a game result", [](DefenseSetupTest& t) { t.board->SetGameResult(GameResults::Win); }},
      {"not idle", [](DefenseSetupTest& t) { t.board->GotoState(S::MoveDown, 0); }},
      {"the automation works", [](DefenseSetupTest& t) { t.host->AutomationWorking = true; }},
      {"pets moving", [](DefenseSetupTest& t) { t.host->MyUpdaterIdle = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    defense->Pets = {{PlayerSides::MySide, 0}, {PlayerSides::DefenderSide, 0}};
    c.prepare(*this);
    host->Calls.clear();
    board->ShowMyPetSkillPanel(0);
    board->ShowDefenderSkillPanel(0);
    // Opening the defender's panel raises no event, so the event count alone would miss it; the
    // pressed set covers both sides.
    EXPECT_TRUE(defense->Pressed.empty());
    EXPECT_EQ(host->Count("Event(Vavovi.Functions.SkillPanelOpened)"), 0u);
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
