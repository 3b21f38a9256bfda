// The two previews of the battle scene itself ("Vavovi") as a player meets
// them when a battle starts: a player battle's reward preview beside the
// assessment, with its opponent and score, gone once the fight begins; and
// a boss level's boss preview, with the boss drawn and its notice, which
// zooms away by itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/data/data_collection.h"
#include "framework/data/data_object.h"
#include "framework/data/data_storage.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_matching.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_scene_warnings.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/goals/goal_widgets.h"
#include "model/battle/match_records.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/pets/stick_records.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/board/moves_doubles.h"
#include "testing/manual_device.h"
#include "testing/seen/seen.h"

namespace Vavovi::Game::Testing {
namespace {

using Engine::SceneObject;

// A game of the sample rules' level in any mode, with a match for a
// player battle.
class PreviewSetup final : public GameSetups::DudodGameSetup {
public:
  Model::GameModeEnum Mode = Model::GameModeEnum::Level;
  std::shared_ptr<Infos::LevelInfo> Level;
  std::shared_ptr<Model::StickInfo> Stick;
  std::shared_ptr<Model::BattleMatchInfo> Match;

  Model::GameModeEnum GameMode() const override { return Mode; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return Level; }
  std::int32_t StepCount() const override { return 10; }
  std::int32_t StepShield() const override { return 0; }
  std::int32_t GetStarScore(std::int32_t star) const override { return 100 * star; }
  std::string GetDisplayName(Model::PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    return Model::CardProfession::Neutral;
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override { return Stick; }
  std::int32_t Seed() const override { return 77; }
  std::shared_ptr<Model::BattleMatchInfo> BattleMatch() const override { return Match; }
  bool RequireAssessment() const override { return Mode == Model::GameModeEnum::ChallengeBattle; }
};

class GoalPreviewScene : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    scope = std::make_unique<VavoviClientGlobal::TestScope>();
    auto& cache = VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(device->UtcNow()));
    cache->SetData(std::make_shared<Model::GameData>());
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    auto tree = Vessa::Rez::RezTree::Global();
    tree->SetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath), 1.0f);
    tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);
    setup = std::make_shared<PreviewSetup>();
    setup->Level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    setup->Level->FillRandomFood = true;
    setup->Stick = std::make_shared<Model::StickInfo>();
    setup->Stick->StickLength = 7;
    setup->Stick->IsStartupStick = true;
  }
  void TearDown() override {
    Vessa::Rez::RezTree::Global()->SetData("GameSystem.TimeScale", 1.0f);
    world.reset();
    BoardMatching::Clear();
    GamePlays::ResetForTests();
    scope.reset();
    Vessa::DataStorage::Clear(true);
  }
  // The battle scene as the door loads it over the current setup, with its
  // pictures.
  void StartBattle() {
    GamePlays::SetupLevel(setup);
    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    settings.RandomSeed = 3;
    world = std::make_unique<Engine::World>(settings);
    RegisterBattleViewComponents(world->Components());
    world->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
    ASSERT_TRUE(Engine::LoadResourcePack(*world, DUDOD_BATTLE_PACK).Loaded);
    ASSERT_TRUE(world->LoadScene("Vavovi"));
    for (const auto& warning : world->LastSceneWarnings())
      if (!IsClientWindowWarning(warning)) ADD_FAILURE() << warning;
    // Every kind of the sample rules draws with the scene's one shape,
    // reached from the effect table: the templates are out of a path
    // lookup's sight.
    auto* table = world->Find("EffectTable")->GetComponent<EffectTypeComponent>();
    ASSERT_NE(table, nullptr);
    SceneObject* shape = table->PieceObjectType->Parent()->Find("Pieces/Piece_Miss");
    ASSERT_NE(shape, nullptr);
    world->GetResources().AddTemplate("Pieces/Piece_Miss", shape->GetRef(), true);
    view = world->Find("Board")->GetComponent<BoardComponent>();
    ASSERT_NE(view, nullptr);
  }
  // A client text as the data store keeps it.
  static void AddText(const std::string& key, const std::string& text) {
    auto collection = std::make_shared<Vessa::DataCollection>(Vessa::NullableString("ClientText"),
                                                              Vessa::NullableString("ClientText"));
    auto info = std::make_shared<Model::ClientTextInfo>();
    info->Text = text;
    auto row = std::make_shared<Vessa::DataObject>(Vessa::NullableString("ClientText." + key),
                                                   Vessa::NullableString(key));
    row->Add(info);
    collection->AddDataObject(row);
    Vessa::DataStorage::AddCollection(collection, Vessa::DataConflictMode::Override);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  // Frames until `seen` says yes, at most `max`; true when it did.
  template <class F>
  bool Until(F seen, int max) {
    for (int i = 0; i < max; ++i) {
      if (seen()) return true;
      world->Step();
    }
    return seen();
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<VavoviClientGlobal::TestScope> scope;
  std::shared_ptr<PreviewSetup> setup;
  std::unique_ptr<Engine::World> world;
  BoardComponent* view = nullptr;
};

TEST_F(GoalPreviewScene, APlayerBattleShowsWhatItMayWinUntilTheFightBegins) {
  setup->Mode = Model::GameModeEnum::ChallengeBattle;
  setup->Match = std::make_shared<Model::BattleMatchInfo>();
  setup->Match->PlayerName = std::string("Pepper <b>Rival</b>");
  setup->Match->Score = 4321;
  ASSERT_NO_FATAL_FAILURE(StartBattle());
  auto* panel = world->FindFirstOfType<ChallengeRewardPreviewPanel>(true);
  ASSERT_NE(panel, nullptr) << "the scene places the reward preview";
  const Engine::Text* name = panel->PlayerNameText.Get();
  ASSERT_NE(name, nullptr);
  const auto* score = panel->Score.Get();
  ASSERT_NE(score, nullptr);
  ASSERT_TRUE(Until([&] { return Engine::Testing::IsSeen(*world, &name->GetSceneObject()); }, 120))
      << Engine::Testing::IsSeen(*world, &name->GetSceneObject()).message();
  EXPECT_NE(name->GetText().find("Rival"), std::string::npos);
  EXPECT_NE(name->GetText(), "Pepper <b>Rival</b>") << "another player's markup is shown, not obeyed";
  // The score in the pack's digits, each seen in the panel.
  const auto& glyphs = score->Images();
  ASSERT_EQ(glyphs.size(), 4u);
  for (const auto& glyph : glyphs) {
    ASSERT_NE(glyph.Get(), nullptr);
    EXPECT_SEEN(*world, &glyph.Get()->GetSceneObject());
  }
  // No figure stands bare: the score has its caption beside it.
  SceneObject* scoreCaption = score->GetSceneObject().Parent()->Find("Caption");
  ASSERT_NE(scoreCaption, nullptr);
  EXPECT_SEEN(*world, scoreCaption);
  ASSERT_NE(scoreCaption->GetComponent<Engine::Text>(), nullptr);
  EXPECT_FALSE(scoreCaption->GetComponent<Engine::Text>()->GetText().empty());
  // No battle configuration: no star wins rank points, and none shows a 0.
  for (const auto* rank : {&panel->RewardRankStar1, &panel->RewardRankStar2, &panel->RewardRankStar3}) {
    ASSERT_NE(rank->Get(), nullptr);
    EXPECT_FALSE(rank->Get()->GetSceneObject().ActiveInHierarchy());
  }
  // A star's rank points go with their caption: shown together, each seen
  // in the panel and clear of the other stars' figures.
  for (const auto* rank : {&panel->RewardRankStar1, &panel->RewardRankStar2, &panel->RewardRankStar3}) {
    SceneObject* holder = rank->Get()->GetSceneObject().Parent();
    SceneObject* caption = holder->Find("Caption");
    ASSERT_NE(caption, nullptr) << holder->Name();
    EXPECT_FALSE(caption->ActiveInHierarchy()) << "hidden with the points it names";
    holder->SetActive(true);
    rank->Get()->UpdateText(Vessa::NullableString(std::string("36")));
    Frames(1);
    EXPECT_SEEN(*world, caption);
    ASSERT_NE(caption->GetComponent<Engine::Text>(), nullptr);
    EXPECT_FALSE(caption->GetComponent<Engine::Text>()->GetText().empty());
    for (const auto& glyph : rank->Get()->Images()) {
      if (glyph.Get()) {
        EXPECT_SEEN(*world, &glyph.Get()->GetSceneObject());
      }
    }
  }
  for (const auto* rank : {&panel->RewardRankStar1, &panel->RewardRankStar2, &panel->RewardRankStar3})
    rank->Get()->GetSceneObject().Parent()->SetActive(false);
  // The assessment's own panel is not covered by it.
  SceneObject* assessment = world->Find("ResultCanvas/AssessmentPanel/StartButton/Label");
  ASSERT_NE(assessment, nullptr) << "the assessment is up";
  EXPECT_SEEN(*world, assessment);

  view->SetupBattleStart();
  Frames(45);  // its 0.5 s shrink
  EXPECT_NOT_SEEN(*world, &name->GetSceneObject());
  EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
}

TEST_F(GoalPreviewScene, AMainLevelShowsNoRewardPreview) {
  ASSERT_NO_FATAL_FAILURE(StartBattle());
  auto* panel = world->FindFirstOfType<ChallengeRewardPreviewPanel>(true);
  ASSERT_NE(panel, nullptr);
  Frames(120);
  EXPECT_FALSE(panel->GetSceneObject().ActiveInHierarchy());
}

TEST_F(GoalPreviewScene, ABossLevelShowsItsBossAndNoticeThenZoomsAway) {
  auto boss = std::make_shared<Infos::LevelWinCondition_DefeatBoss>();
  boss->Pieces = {"Apple"};
  boss->Count = 1;
  setup->Level->WinCondition = boss;
  AddText("Game_Notice_LevelGoal_PopBoss", "Defeat the boss!");
  ASSERT_NO_FATAL_FAILURE(StartBattle());
  auto* preview = world->FindFirstOfType<DefeatMonsterPreviewComponent>(true);
  ASSERT_NE(preview, nullptr) << "the scene places the boss preview";
  ASSERT_FALSE(preview->Slots.empty());
  const Engine::Text* notice = preview->PreviewText.Get();
  ASSERT_NE(notice, nullptr);
  // Grown after its 1 s rise.
  ASSERT_TRUE(Until([&] { return preview->GetSceneObject().ActiveSelf(); }, 60)) << "the preview opens at the start";
  Frames(70);
  EXPECT_SEEN(*world, &notice->GetSceneObject());
  EXPECT_EQ(notice->GetText(), "Defeat the boss!");
  SceneObject* slot = preview->Slots[0].Get();
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->ActiveInHierarchy());
  const auto* shape = slot->GetComponentInChildren<Engine::SpriteRenderer>(true);
  ASSERT_NE(shape, nullptr) << "the boss is drawn in its slot";
  EXPECT_SEEN(*world, &shape->GetSceneObject());
  for (std::size_t i = 1; i < preview->Slots.size(); ++i) {
    SceneObject* other = preview->Slots[i].Get();
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->ActiveSelf()) << "one boss, one slot";
  }
  // Held for its delay, then it zooms away and is gone.
  EXPECT_TRUE(Until([&] { return !preview->GetSceneObject().ActiveSelf(); }, 400));
  EXPECT_NOT_SEEN(*world, &notice->GetSceneObject());
}

}  // namespace
}  // namespace Vavovi::Game::Testing
