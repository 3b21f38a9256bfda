// The catalogue of global entries against its golden table, and how its
// creation treats values already at the paths, the initial values, cached
// entries and the two pairs of entries that share a path.
#include "client/app/zozad.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "client/viewobjects/client_model_formatter.h"
#include "game/board/board_records.h"
#include "game/board/dudod_board.h"
#include "game/board/zozad_entries.h"
#include "model/cache/game_data_cache.h"

namespace Vavovi {
namespace {

struct GoldenEntry {
  int No = 0;
  // Declared in the column order of the golden file, because ReadGolden fills the struct by
  // position.
  std::string Field, Path, Kind, Types, Initial;
};

std::vector<GoldenEntry> ReadGolden() {
  std::ifstream in(std::string(CLIENT_APP_TESTDATA) + "/zozad_entries.txt");
  // A missing file does not stop the reader; it returns an empty table, and the size assertion in
  // the test then ends the run.
  EXPECT_TRUE(in.good());
  std::vector<GoldenEntry> out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> parts;
    std::stringstream s(line);
    for (std::string p; std::getline(s, p, '\t');) parts.push_back(p);
    // getline yields no final piece after a trailing tab, so a row without an initial value may
    // split into five parts. Padding to six makes the missing text empty, which is what Describe
    // reports for such an entry, and keeps the indexing below in range.
    parts.resize(6);
    // stoi throws on a first column that is not a number, so a malformed row fails the test
    // instead of being skipped.
    out.push_back({std::stoi(parts[0]), parts[1], parts[2], parts[3], parts[4], parts[5]});
  }
  return out;
}

// A tree of its own keeps the values one catalogue writes at creation away from the global tree
// and from other tests.
std::shared_ptr<Vessa::Rez::RezTree> NewTree() { return std::make_shared<Vessa::Rez::RezTree>(); }

TEST(ZozadCatalogue, EntriesAreTheGoldenTableInCreationOrder) {
  const auto golden = ReadGolden();
  ASSERT_EQ(golden.size(), 216u);
  Zozad zozad(NewTree());
  const auto entries = zozad.Describe();
  // Asserted, not merely expected, because the loop uses one index for both lists.
  ASSERT_EQ(entries.size(), golden.size());
  for (std::size_t i = 0; i < golden.size(); ++i) {
    const GoldenEntry& g = golden[i];
    SCOPED_TRACE(g.Field);
    // Checks the table itself: its numbers must run from 1 without a gap, so the row at index 0 is
    // No. 1 and the last is No. 216.
    EXPECT_EQ(g.No, static_cast<int>(i + 1));
    const auto& e = entries[i];
    EXPECT_EQ(e.No, g.No);
    EXPECT_EQ(e.Field, g.Field);
    EXPECT_EQ(e.Path, g.Path);
    EXPECT_EQ(e.Kind, g.Kind);
    EXPECT_EQ(e.Types, g.Types);
    EXPECT_EQ(e.Initial, g.Initial);
  }
}

// The battle's own handles on these entries (game/board) name the
// catalogue's paths with the catalogue's handle types: a listener hears only
// firings with its own argument types, so a difference would be silence.
static_assert(std::is_same_v<decltype(Zozad::StartGameMode), Game::BoardZozad::StartGameModeHandle>);
static_assert(std::is_same_v<decltype(Zozad::FinishGameMode), Game::BoardZozad::FinishGameModeHandle>);
static_assert(std::is_same_v<decltype(Zozad::LevelController), Game::BoardZozad::LevelControllerHandle>);
static_assert(std::is_same_v<decltype(Zozad::ManualSkillCasting), Game::BoardZozad::ManualSkillCastingHandle>);
static_assert(std::is_same_v<decltype(Zozad::AddStat), Game::BoardZozad::AddStatHandle>);
static_assert(std::is_same_v<decltype(Zozad::OnPvpResult), Game::BoardZozad::OnPvpResultHandle>);
static_assert(std::is_same_v<decltype(Zozad::OnStageResult), Game::BoardZozad::OnStageResultHandle>);
static_assert(std::is_same_v<decltype(Zozad::OpenDoor), Game::BoardZozad::OpenDoorHandle>);
static_assert(std::is_same_v<decltype(Zozad::PlayBGM_Game_Id), Game::BoardZozad::PlayBGM_Game_IdHandle>);
// The three sound entries share one handle type, as the entries on SignalHandle do, so these
// checks cannot tell two of them apart if they are swapped. The path comparison in the next test
// does that.
static_assert(std::is_same_v<decltype(Zozad::PlaySound), Game::BoardZozad::SoundHandle>);
static_assert(std::is_same_v<decltype(Zozad::PlaySoundLoop), Game::BoardZozad::SoundHandle>);
static_assert(std::is_same_v<decltype(Zozad::StopSoundLoop), Game::BoardZozad::SoundHandle>);
static_assert(std::is_same_v<decltype(Zozad::StopAllBgm), Game::BoardZozad::SignalHandle>);
static_assert(std::is_same_v<decltype(Zozad::DoControllerEvent), Game::BoardZozad::DoControllerEventHandle>);
static_assert(std::is_same_v<decltype(Zozad::DoControllerAction), Game::BoardZozad::DoControllerActionHandle>);
static_assert(std::is_same_v<decltype(Zozad::ShowTurnDialog), Game::BoardZozad::ShowTurnDialogHandle>);
static_assert(std::is_same_v<decltype(Zozad::ClosePopupWindows), Game::BoardZozad::SignalHandle>);
static_assert(std::is_same_v<decltype(Zozad::SceneEntered), Game::BoardZozad::SignalHandle>);
static_assert(std::is_same_v<decltype(Zozad::HandleAdRespawn), Game::BoardZozad::HandleAdRespawnHandle>);

// Works in one direction: each battle entry must be found in the catalogue under the same field
// name and path, while the catalogue may hold entries the battle does not name.
TEST(ZozadCatalogue, BattleEntriesNameTheCataloguePaths) {
  Zozad zozad(NewTree());
  std::map<std::string, Zozad::EntryInfo> byField;
  for (const auto& e : zozad.Describe()) byField[e.Field] = e;
  for (const auto& entry : Game::BoardZozad::Entries()) {
    SCOPED_TRACE(std::string(entry.Field));
    const auto found = byField.find(std::string(entry.Field));
    // Has to stop the test on a miss, since the next line dereferences the iterator.
    ASSERT_NE(found, byField.end());
    EXPECT_EQ(found->second.Path, entry.Path);
  }
}

TEST(ZozadCatalogue, BattleFiringsReachCatalogueListeners) {
  // The battle's functions take no tree, so the listeners go on the process's catalogue; on a tree
  // from NewTree they would hear nothing.
  Zozad& z = Zozad::Get();
  std::vector<std::string> heard;
  auto start = z.StartGameMode.AddActionListener(
      [&](const Model::GameModeEnum& m) { heard.push_back("start " + std::to_string(static_cast<int>(m))); });
  auto finish = z.FinishGameMode.AddActionListener(
      [&](const Model::GameModeEnum& m, const std::shared_ptr<Game::DudodGameSimpleStat>& stat) {
        heard.push_back("finish " + std::to_string(static_cast<int>(m)) + " " + std::to_string(stat->Score));
      });
  auto stat = z.AddStat.AddActionListener(
      [&](const Vessa::NullableString& name, const ObjectMap& p) { heard.push_back(*name + " " + std::to_string(p.Count())); });
  auto pvp = z.OnPvpResult.AddActionListener([&](const Game::GameResults& r, const std::int32_t& stars) {
    heard.push_back("pvp " + std::to_string(static_cast<int>(r)) + " " + std::to_string(stars));
  });
  auto stage = z.OnStageResult.AddActionListener(
      [&](const Game::GameResults& r) { heard.push_back("stage " + std::to_string(static_cast<int>(r))); });
  auto loop = z.PlaySoundLoop.AddActionListener([&](const Vessa::NullableString& key) { heard.push_back("loop " + *key); });
  auto turn = z.ShowTurnDialog.AddActionListener(
      [&](const Model::PlayerSides& side) { heard.push_back("turn " + std::to_string(static_cast<int>(side))); });
  // Answers inside the firing itself, so the callback given to HandleAdRespawn has already run
  // when that call returns.
  auto respawn = z.HandleAdRespawn.AddActionListener([&](const Vessa::Callback<void(bool)>& answer) { answer(true); });

  auto summary = std::make_shared<Game::DudodGameSimpleStat>();
  summary->Score = 1200;
  Game::BoardZozad::StartGameMode(Model::GameModeEnum::SoloAdventure);
  Game::BoardZozad::FinishGameMode(Model::GameModeEnum::Level, summary);
  Game::BoardZozad::AddStat("LevelStart", Game::StatParameters{{"Key", Vessa::Boxed("L1")}});
  Game::BoardZozad::OnPvpResult(Game::GameResults::Win, 3);
  Game::BoardZozad::OnStageResult(Game::GameResults::GiveUp);
  Game::BoardZozad::PlaySound("Game_Bomb");  // nobody listens to this one here
  Game::BoardZozad::PlaySoundLoop("Game_Bomb");
  Game::BoardZozad::ShowTurnDialog(Model::PlayerSides::DefenderSide);
  Game::BoardZozad::HandleAdRespawn([&](bool yes) { heard.push_back(yes ? "respawned" : "declined"); });
  // The numbers are the enumerations' values: SoloAdventure is 5, and "finish 1 1200" is Level
  // followed by the summary's Score. "LevelStart 1" counts the single parameter. PlaySound leaves
  // no line, which shows that a firing does not reach the listener of PlaySoundLoop.
  EXPECT_EQ(heard, (std::vector<std::string>{"start 5", "finish 1 1200", "LevelStart 1", "pvp 2 3", "stage 4",
                                             "loop Game_Bomb", "turn 1", "respawned"}));

  // Properties are checked in both directions: written by the battle and read through the
  // catalogue, then the reverse. Both are reset afterwards because the global tree outlives this
  // test.
  Game::BoardZozad::SetLevelController("Level_7");
  EXPECT_EQ(z.LevelController.Value(), "Level_7");
  z.ManualSkillCasting.SetValue(true);
  EXPECT_TRUE(Game::BoardZozad::ManualSkillCasting());
  z.ManualSkillCasting.SetValue(false);
  Game::BoardZozad::SetLevelController(std::nullopt);
  // The listeners capture heard by reference and sit on the global tree, so they must be taken off
  // before the vector goes. Their types differ with their arguments, hence the casts to a common
  // base. The checks above are all expectations, so a mismatch still gets here.
  for (auto* l : {static_cast<Vessa::IDisposable*>(start.get()), static_cast<Vessa::IDisposable*>(finish.get()),
                  static_cast<Vessa::IDisposable*>(stat.get()), static_cast<Vessa::IDisposable*>(pvp.get()),
                  static_cast<Vessa::IDisposable*>(stage.get()), static_cast<Vessa::IDisposable*>(loop.get()),
                  static_cast<Vessa::IDisposable*>(turn.get()), static_cast<Vessa::IDisposable*>(respawn.get())})
    l->Dispose();
}

TEST(ZozadCatalogue, ProcessCatalogueIsCreatedOnceOnTheGlobalTree) {
  Zozad& a = Zozad::Get();
  EXPECT_EQ(&a, &Zozad::Get());
  EXPECT_EQ(a.StartBoot.Tree(), Vessa::Rez::RezTree::Global());
}

TEST(ZozadCreation, InitialValuesAndDefaults) {
  auto tree = NewTree();
  Zozad z(tree);
  EXPECT_EQ(z.BootStatus.Value(), BootStatusCode::None);
  for (bool v : {z.BootstrapLoginAvailable.Value(), z.GuiInputEnabled.Value(), z.GuiInputEnabledCustom.Value(),
                 z.GuiScreenDragEnabled.Value(), z.YesNoDialog_EnableCancel.Value(),
                 z.ManualSkillSettingEnabled.Value()})
    EXPECT_TRUE(v);
  for (bool v : {z.ConsoleVisible.Value(), z.Login_NonResMode.Value(), z.Login_ResPrompt.Value(),
                 z.SwitchAccountEnabled.Value(), z.BindGuestEnabled.Value()})
    EXPECT_FALSE(v);
  EXPECT_EQ(z.TimeScale.Value(), 1.0f);
  // Read by path and not through the handle, to show that the initial value was written into the
  // tree.
  EXPECT_EQ(tree->GetData<float>("GameSystem.TimeScale"), 1.0f);
  EXPECT_EQ(z.NoticeDisplayIndex.Value(), 0);
  // On an empty tree a text property reads as no text at all, which differs from an empty string.
  EXPECT_FALSE(z.VersionCode.Value().has_value());
  // The entries nobody uses are created all the same; their properties
  // exist in the tree with their defaults.
  EXPECT_FALSE(tree->GetData("Account.ClearUser").IsNull());
  EXPECT_EQ(z.AccountClearUser.Value(), false);
  EXPECT_EQ(z.DebugGameEndPoint.Value(), nullptr);
}

TEST(ZozadCreation, ValuesWrittenBeforeCreationSurviveUnlessTheEntryHasAnInitialValue) {
  auto tree = NewTree();
  auto endPoint = std::make_shared<ServerEndPoint>("10.0.0.1", 9000, "http://res/");
  // These writes have to come before the catalogue is constructed, since it is the constructor
  // that keeps or overwrites them. The explicit type arguments store each value as the property's
  // own type; the bare literals would deduce others.
  tree->SetData<Vessa::NullableString>("App.VersionCode", Vessa::NullableString("Ver:1.02"));
  tree->SetData<std::shared_ptr<ServerEndPoint>>("Account.EndPoint", endPoint);
  tree->SetData<std::int32_t>("Todo.ShopPage", 7);
  // From here on each seed differs from the entry's initial value, so an overwrite is visible: the
  // time scale goes in as 0.5 and must read 1 afterwards.
  tree->SetData<bool>("Gui.InputEnabled", false);                      // initial true
  tree->SetData<bool>("Bootstrap.DebugConsoleVisible", true);          // initial false
  tree->SetData<BootStatusCode>("Bootstrap.Values.BootStatus", BootStatusCode::LoginGame);  // initial None
  tree->SetData<float>("GameSystem.TimeScale", 0.5f);                  // initial 1
  // An action writes nothing.
  Zozad z(tree);
  EXPECT_EQ(z.VersionCode.Value(), "Ver:1.02");
  EXPECT_EQ(z.AccountEndPoint.Value(), endPoint) << "the very object, not a copy";
  EXPECT_EQ(z.ShopPageTodoCount.Value(), 7);
  EXPECT_TRUE(z.GuiInputEnabled.Value());
  EXPECT_FALSE(z.ConsoleVisible.Value());
  EXPECT_EQ(z.BootStatus.Value(), BootStatusCode::None);
  EXPECT_EQ(z.TimeScale.Value(), 1.0f);
  EXPECT_TRUE(tree->GetData("Bootstrap.Actions.StartBoot").IsNull());
}

TEST(ZozadCreation, CachedEntriesFollowTheTreeAndHoldItsObject) {
  auto tree = NewTree();
  Zozad z(tree);
  auto data = std::make_shared<Model::GameData>();
  // Written after the catalogue exists, so the handle can only answer with this object by
  // following the tree.
  tree->SetData<std::shared_ptr<Model::GameData>>(Storage::GameDataCache::Rez_GameData(), data);
  EXPECT_EQ(z.GameData.Value(), data);
  // The cache and the catalogue name this path separately; if one of them changed alone, the entry
  // would stop seeing the cached data.
  EXPECT_EQ(z.GameData.Path().ToString(), Storage::GameDataCache::Rez_GameData().ToString());
  tree->SetData<bool>("GameConnection.IsInGameServer", true);
  EXPECT_TRUE(z.IsInGameServer.Value());
  // The opposite direction: a write through the handle must show when the tree is read directly.
  z.IsInGameServer.SetValue(false);
  EXPECT_FALSE(tree->GetData<bool>("GameConnection.IsInGameServer"));
}

TEST(ZozadCreation, EntriesSharingAPathStayTwoEvents) {
  auto tree = NewTree();
  Zozad z(tree);
  std::vector<std::string> heard;
  auto equip = z.GuiEquipPet.AddActionListener([&](const Vessa::NullableString& key) { heard.push_back("equip " + *key); });
  auto swap = z.GuiSwapPet.AddActionListener(
      [&](const std::int32_t& slot, const Vessa::NullableString& key) { heard.push_back("swap " + std::to_string(slot) + " " + *key); });
  // Both entries fire on one path and differ only in their argument types. Matching by path alone
  // would bring each firing to both listeners; the expected list has exactly one line for each.
  z.GuiEquipPet.Invoke("Pet_A");
  z.GuiSwapPet.Invoke(2, "Pet_B");
  EXPECT_EQ(heard, (std::vector<std::string>{"equip Pet_A", "swap 2 Pet_B"}));

  heard.clear();
  auto custom = z.AddCustomStat.AddActionListener(
      [&](const Vessa::NullableString& c, const Vessa::NullableString& n, const ObjectMap&) { heard.push_back("custom " + *c + " " + *n); });
  // The second pair differs in the same way: three arguments for the custom event, four for the
  // tutorial one, whose step number stands second.
  auto tutorial = z.AddTutorialStat.AddActionListener(
      [&](const Vessa::NullableString& n, const std::int32_t& step, const Vessa::NullableString&, const ObjectMap&) {
        heard.push_back("tutorial " + *n + " " + std::to_string(step));
      });
  z.AddCustomStat.Invoke("Shop", "Buy", ObjectMap());
  z.AddTutorialStat.Invoke("Intro", 3, "text", ObjectMap());
  EXPECT_EQ(heard, (std::vector<std::string>{"custom Shop Buy", "tutorial Intro 3"}));
  for (auto* l : {static_cast<Vessa::IDisposable*>(equip.get()), static_cast<Vessa::IDisposable*>(swap.get()),
                  static_cast<Vessa::IDisposable*>(custom.get()), static_cast<Vessa::IDisposable*>(tutorial.get())})
    l->Dispose();
}

TEST(ServerEndPointText, IsHostPortAndResourceUrl) {
  EXPECT_EQ(ServerEndPoint("1.2.3.4", 8080, "http://r/").ToString(), "1.2.3.4:8080 http://r/");
  // The separators stay when the parts are empty: no host, port 0 and no URL give a colon, a zero
  // and a trailing space.
  EXPECT_EQ(ServerEndPoint().ToString(), ":0 ");
}

}  // namespace
}  // namespace Vavovi
