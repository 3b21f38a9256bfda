/*
 * Exercises the level-up window by building it in a small engine world, handing it records and
 * stepping time by hand. The base fixture wires a pop-up window with a card panel and a character
 * panel of three rows. Records go in through the global mapper; callbacks and controller events
 * append to a log, so a count shows how often something ran. A derived fixture adds the castle
 * page and a producer of named sprites. Several of the objects used are global, so a build resets
 * them first and the teardown clears them again.
 */
#include "client/ui/dialogs/levelup_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/resource_sub_system.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "client/viewobjects/card_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi {
namespace {

using Vessa::NullableString;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

constexpr const char* kLevelupMaskTemplate = R"({"name":"WindowMask","components":[
  {"type":"Image","material":"Mask"},{"type":"Button"}]})";

// The level-up window with both panels, three rows on the character panel,
// over a player at character level 3.
class LevelupWindowTest : public ::testing::Test {
public:
  void SetUp() override { Build(false); }
  // Builds the whole scene in the current world; SetUp uses an immediate close, and a test that
  // wants the delayed one calls Teardown, makes a new world and builds again. Data and flags are
  // set before the window exists, so nothing from an earlier test is seen by it.
  void Build(bool delayClose) {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    auto game = std::make_shared<Model::GameData>();
    game->CharacterLevel = 3;
    VavoviClientGlobal::DataCache()->SetData(game);
    Zozad::Get().RequireCharacterLevelUpPop.SetValue(false);
    std::vector<std::string> warnings;
    // The mask is built once from the JSON and registered under the name "WindowMask", so that a
    // window asking for that template by name finds it in this world.
    auto desc = Engine::ParseSceneJson(kLevelupMaskTemplate);
    ASSERT_TRUE(desc);
    auto* mask = world->BuildTemplate(*desc, warnings);
    Engine::WorldResources(*world).AddTemplate("WindowMask", mask->GetRef());
    // Events are logged with the prefix "event ", which keeps them apart from the callbacks that
    // Note logs under their bare names.
    keep.push_back(Zozad::Get().DoControllerEvent.AddActionListener(
        [this](const NullableString& e) { log.push_back("event " + e.value_or("")); }));
    auto* canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    // One object carries both the pop-up and the level-up component, and the two panels are its
    // children. Open depends on this, as it looks up the pop-up on the object of the level-up
    // component.
    auto* root = world->CreateUIObject("Levelup", canvas);
    auto* window = root->AddComponent<PopUpWindowComponent>();
    window->Layer = Functions::WindowLayers::Dialog;
    window->SoundOpen = window->SoundClose = false;
    window->DelayClose = delayClose;
    levelup = root->AddComponent<LevelupComponent>();
    auto* cardObject = world->CreateUIObject("Card", root);
    card = cardObject->AddComponent<CardLevelupComponent>();
    card->CardConsumebar = world->CreateUIObject("Bar", cardObject)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    card->nextBtn = world->CreateUIObject("Next", cardObject)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    auto* charObject = world->CreateUIObject("Character", root);
    character = charObject->AddComponent<CharacterLevelupComponent>();
    // The panel reports the close of this object, so it must be the one with the
    // PopUpWindowComponent and not the panel's own object.
    character->PopUpWindow = root->GetRef();
    character->CharacterLevelup = world->CreateUIObject("Page", charObject)->GetRef();
    for (int i = 0; i < 3; ++i) character->Group.push_back(world->CreateUIObject("Row" + std::to_string(i), charObject)->GetRef());
    character->nextBtn = world->CreateUIObject("Next", charObject)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    levelup->CardLevelup = card->GetRefAs<CardLevelupComponent>();
    levelup->CharacterLvUp = character->GetRefAs<CharacterLevelupComponent>();
    // One frame passes before a record is handed over, so the steps a test counts begin at its own
    // opening and not at the building of the scene.
    world->Step(0.25);
  }
  void TearDown() override { Teardown(); }
  // Can run twice in a row: the listener list is empty and the world already null the second time.
  // After it the raw component pointers are dangling until Build sets them again.
  void Teardown() {
    // The event listener captures the fixture and sits in a global object that outlives the test,
    // so it has to be disposed before the fixture goes.
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    Zozad::Get().RequireCharacterLevelUpPop.SetValue(false);
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }
  // The callback captures the fixture's address, so it must not be run after the fixture is
  // destroyed.
  Vessa::Callback<void()> Note(std::string what) {
    return Vessa::Callback<void()>([this, what] { log.push_back(what); });
  }
  // Goes through the global mapper instead of calling the component's Handle, so the tests also
  // cover that the window is registered for the record.
  void HandCharacter(Vessa::Callback<void()> cb) {
    auto vo = std::make_shared<ClientModel::CharacterLevelUpVo>();
    vo->CallBack = std::move(cb);
    Vessa::Rez::RezMapper::Global()->Handle<ClientModel::CharacterLevelUpVo>(vo);
  }
  bool Open() const { return levelup->GetComponent<PopUpWindowComponent>()->IsPoppedUp(); }
  std::size_t Count(const std::string& what) const { return static_cast<std::size_t>(std::count(log.begin(), log.end(), what)); }

  // Declared ahead of the world and therefore destroyed after it; Build writes the player's data
  // into the cache that is current under this scope.
  VavoviClientGlobal::TestScope scope;
  Model::Testing::FakeModelData data;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  // Plain pointers into objects the world owns. They are valid from Build until the world is reset
  // or the object is destroyed by a test.
  LevelupComponent* levelup = nullptr;
  CardLevelupComponent* card = nullptr;
  CharacterLevelupComponent* character = nullptr;
  std::vector<std::string> log;
};

// The plus sign is fixed text and not the sign of the number: from 6 down to 3 the difference is
// -3 and the text "+-3".
TEST(LevelupUpProperty, IsAPlusSignBeforeTheDifference) {
  struct Case {
    int current, previous;
    const char* text;
  };
  for (const auto& c : {Case{5, 5, "+0"}, Case{3, 6, "+-3"}, Case{10, 4, "+6"}})
    EXPECT_EQ(CharacterLevelupComponent::UpProperty(c.current, c.previous), c.text) << c.current << " " << c.previous;
}

// The fill grows by frames and not by seconds. It is full on the tenth frame, yet the lock closes
// two frames later, so frames 10 and 11 are full and still unlocked.
TEST_F(LevelupWindowTest, TheCardBarFillsATenthAFrameAndLocksOnTheTwelfth) {
  auto vo = std::make_shared<ClientModel::PetLevelUpVo>();
  vo->Pet = std::string("Pet_0");
  vo->Level = 2;
  Vessa::Rez::RezMapper::Global()->Handle<ClientModel::PetLevelUpVo>(vo);
  struct Frame {
    int frame;
    float fill;
    bool locked;
  };
  const std::vector<Frame> frames = {{1, 0.1f, false}, {2, 0.2f, false}, {9, 0.9f, false},
                                     {10, 1.0f, false}, {11, 1.0f, false}, {12, 1.0f, true}};
  int at = 0;
  for (const auto& f : frames) {
    // The counter runs on across the rows of the table: after the row for frame 2, the row for
    // frame 9 adds seven steps and not nine.
    for (; at < f.frame; ++at) world->Step(0.02);
    EXPECT_NEAR(card->CardConsumebar.Get()->FillAmount(), f.fill, 1e-5) << f.frame;
    EXPECT_EQ(card->SliderLocked(), f.locked) << f.frame;
  }
  EXPECT_TRUE(Open());
}

TEST_F(LevelupWindowTest, ThreeRowsLetNextWorkFromFourTenthsOfASecond) {
  HandCharacter(Note("callback"));
  EXPECT_TRUE(Open());
  EXPECT_FALSE(Zozad::Get().RequireCharacterLevelUpPop.Value());
  // 38 steps of 0.01 s make 0.38 s, just short of the 0.4 s at which the last of three rows has
  // landed; the four steps further down bring it to 0.42 s.
  for (int i = 0; i < 38; ++i) world->Step(0.01);
  character->PressNext();
  EXPECT_TRUE(Open()) << "next before the last row has landed does nothing";
  EXPECT_EQ(Count("callback"), 0u);
  for (int i = 0; i < 4; ++i) world->Step(0.01);
  EXPECT_TRUE(character->CanClose());
  // No step follows this press: with DelayClose off, the callback has already run when PressNext
  // returns.
  character->PressNext();
  EXPECT_EQ(Count("callback"), 1u);
}

// Mended: the close hook used to run the callback without clearing it, so
// with an immediate close the chest's continuation ran twice.
TEST_F(LevelupWindowTest, TheCallbackRunsOnceWithAndWithoutADelayedClose) {
  for (bool delayClose : {false, true}) {
    SCOPED_TRACE(delayClose);
    // SetUp has already built a window, so even the first round tears one down. The log is cleared
    // as well, because the counts below are meant for one round alone.
    Teardown();
    world = std::make_unique<Engine::World>();
    log.clear();
    Build(delayClose);
    HandCharacter(Note("callback"));
    // Half a second lets the three rows land, without which the press would do nothing; the half
    // second after the press gives a delayed close time to finish.
    for (int i = 0; i < 10; ++i) world->Step(0.05);
    character->PressNext();
    for (int i = 0; i < 10; ++i) world->Step(0.05);
    EXPECT_EQ(Count("callback"), 1u);
    EXPECT_EQ(Count("event Vavovi.Functions.CloseLevelup"), 1u);
    EXPECT_FALSE(Open());
  }
}

// Mended: without player data the window opened with a dead button.
TEST_F(LevelupWindowTest, WithoutPlayerDataTheWindowStaysShutAndTheCallerGoesOn) {
  VavoviClientGlobal::TestScope noPlayer;  // a cache that holds no player
  // The callback has to run during this call, since no frame is stepped before the count is read.
  HandCharacter(Note("callback"));
  EXPECT_FALSE(Open());
  EXPECT_EQ(Count("callback"), 1u);
}

TEST_F(LevelupWindowTest, NoRowsCanCloseAtOnce) {
  // The rows are removed before the opening, because the opening decides when the panel can close.
  // No step is made, so the permission must come at once.
  character->Group.clear();
  HandCharacter(Note("callback"));
  EXPECT_TRUE(character->CanClose());
}

TEST_F(LevelupWindowTest, APetLevelUpChainsIntoAPendingCharacterLevelUp) {
  // Raised before the pet's record is handed over. The test sends no character record: the flag
  // alone makes the card's next button lead on to the character panel, and that opening lowers it
  // again.
  Zozad::Get().RequireCharacterLevelUpPop.SetValue(true);
  auto vo = std::make_shared<ClientModel::PetLevelUpVo>();
  vo->Pet = std::string("Pet_0");
  vo->Level = 2;
  vo->CallBack = Note("pet");
  Vessa::Rez::RezMapper::Global()->Handle<ClientModel::PetLevelUpVo>(vo);
  card->PressNext();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(Count("pet"), 1u);
  EXPECT_TRUE(Open()) << "reopened with the character panel";
  EXPECT_TRUE(character->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(Zozad::Get().RequireCharacterLevelUpPop.Value());
}

TEST_F(LevelupWindowTest, DelayedRowsAfterThePanelIsGoneDoNothing) {
  HandCharacter(Note("callback"));
  // One short step leaves the later rows still waiting when the window is destroyed. The second of
  // stepping that follows covers the 0.4 s they would have needed; the callback count shows that
  // destruction does not run the closing callback.
  world->Step(0.05);
  world->Destroy(&levelup->GetSceneObject());
  for (int i = 0; i < 20; ++i) world->Step(0.05);
  EXPECT_EQ(Count("callback"), 0u);
}

// Below the last picture the old castle is one less, so 11 of 12 gives 11 and 10. From the last
// picture on both are the same: 12 and 15 of 12 each give 12 and 12, and 0 of 0 stays at 0 and
// does not fall to -1.
TEST(LevelupCastleNumbers, AreTheLevelAndTheOneBeforeUpToTheLastPicture) {
  struct Case {
    int level, last, fresh, old;
  };
  for (const auto& c : {Case{3, 12, 3, 2}, Case{11, 12, 11, 10}, Case{12, 12, 12, 12}, Case{15, 12, 12, 12},
                        Case{2, 5, 2, 1}, Case{5, 5, 5, 5}, Case{0, 0, 0, 0}}) {
    const auto n = CastleNumbers::Of(c.level, c.last);
    EXPECT_EQ(n.New, c.fresh) << c.level << " of " << c.last;
    EXPECT_EQ(n.Old, c.old) << c.level << " of " << c.last;
  }
}

// Any picture asked for, named as asked.
class LevelupCastleSprites final : public Vessa::RootObject, public Vessa::Rez::IRezProducer<SpriteResource> {
public:
  // The static local is made on the first call and lives on, so the returned reference stays
  // valid.
  const Vessa::Type& GetType() const override {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.LevelupCastleSprites"});
    return type;
  }
  // The requested path becomes the sprite's name, which is how the tests read back which picture
  // the panel chose. A null name gives an empty one.
  std::shared_ptr<SpriteResource> Produce(const NullableString& name) override {
    auto r = std::make_shared<SpriteResource>();
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->Name = name.value_or("");
    r->Sprite = sprite;
    return r;
  }
  bool Recycle(const NullableString&, const std::shared_ptr<SpriteResource>&) override { return false; }
};

// The castle page over the window of the fixture: both castles, the halo
// and the text, and a text record for the caption.
class LevelupCastleTest : public LevelupWindowTest {
public:
  void SetUp() override {
    // The base comes first because the page is added below its character panel, in its world.
    LevelupWindowTest::SetUp();
    // Kept with the other listeners, so the teardown withdraws the producer from the global mapper
    // before the next test.
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<SpriteResource>(
        std::make_shared<LevelupCastleSprites>()));
    auto text = std::make_shared<Model::ClientTextInfo>();
    // The {0} is where the number goes: level 3 reads "Castle 3".
    text->Text = std::string("Castle {0}");
    data.Add<Model::ClientTextInfo>("ClientText.CastleLevelup", text);
    auto* page = world->CreateUIObject("Castle", &character->GetSceneObject());
    // The page starts inactive so that a test can see CastleLevelUp switch it on.
    page->SetActive(false);
    character->CastleLevelup = page->GetRef();
    character->OldCastle = world->CreateUIObject("Old", page)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    character->NewCastle = world->CreateUIObject("New", page)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    character->LevelUpText = world->CreateUIObject("Text", page)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    character->Light = world->CreateUIObject("Light", page)->AddComponent<HaloEffect>()->GetRefAs<HaloEffect>();
    // Called only after the images and the halo are wired, as it puts them in their starting
    // state: new castle transparent and at scale 0, halo off.
    character->ResetDiaplay();
  }
  void TearDown() override {
    // The battle configuration set by SetRank is global and would otherwise reach later tests.
    Model::BattleConfig::SetDefault(nullptr);
    LevelupWindowTest::TearDown();
  }
  // An image without a sprite gives an empty name, so a failed lookup shows up as a failed
  // comparison and not as a crash.
  static std::string SpriteName(const Engine::Ref<Engine::Image>& image) {
    return image.Get()->GetSprite() ? image.Get()->GetSprite()->Name : std::string();
  }
  static float Alpha(const Engine::Ref<Engine::Image>& image) { return image.Get()->GetColor().a; }
  static float ScaleOf(const Engine::Ref<Engine::Image>& image) {
    return image.Get()->GetSceneObject().GetTransform().LocalScale().x;
  }
  // The rank configurations are left at their defaults, since the tests vary only how many there
  // are. The character level stays 3 while the rank changes, so a page that took the level by
  // mistake would show the wrong castle.
  void SetRank(int rank, int bands) {
    auto battle = std::make_shared<Model::BattleConfig>();
    for (int i = 0; i < bands; ++i) battle->RankConfigs.push_back(std::make_shared<Model::RankConfig>());
    Model::BattleConfig::SetDefault(battle);
    auto game = std::make_shared<Model::GameData>();
    game->CharacterLevel = 3;
    game->BattleRank = rank;
    VavoviClientGlobal::DataCache()->SetData(game);
  }
};

// The old castle gives way over 0.3 s after 0.2 s; the page can close and
// the halo turns once the new castle has landed.
TEST_F(LevelupCastleTest, TheCastlePageSwapsTheCastlesThenMayClose) {
  EXPECT_FALSE(character->Light.Get()->GetSceneObject().ActiveSelf()) << "stopped by the reset";
  EXPECT_FLOAT_EQ(Alpha(character->NewCastle), 0);
  EXPECT_FLOAT_EQ(ScaleOf(character->NewCastle), 0);
  character->CastleLevelUp();
  EXPECT_TRUE(character->CastleLevelup.Get()->ActiveSelf());
  EXPECT_EQ(SpriteName(character->NewCastle), "Castle/S3");
  EXPECT_EQ(SpriteName(character->OldCastle), "Castle/S2");
  EXPECT_EQ(character->LevelUpText.Get()->GetText(), "Castle 3");
  // 0.19 s, the last step before the change begins. The 32 steps after it end at 0.51 s, just past
  // the 0.2 s wait plus 0.3 s change.
  for (int i = 0; i < 19; ++i) world->Step(0.01);
  EXPECT_FLOAT_EQ(Alpha(character->OldCastle), 1) << "still waiting";
  EXPECT_FALSE(character->CanClose());
  for (int i = 0; i < 32; ++i) world->Step(0.01);
  EXPECT_NEAR(Alpha(character->OldCastle), 0, 1e-4);
  EXPECT_NEAR(ScaleOf(character->OldCastle), 0, 1e-4);
  EXPECT_NEAR(Alpha(character->NewCastle), 1, 1e-4);
  EXPECT_NEAR(ScaleOf(character->NewCastle), 1, 1e-4);
  EXPECT_TRUE(character->CanClose());
  EXPECT_TRUE(character->Light.Get()->GetSceneObject().ActiveSelf()) << "the halo plays";
}

// The rank's castles count the rank bands; the text keeps the rank itself.
// Mended: a rank past the twelve pictures asked the producer for one that
// does not exist, which fails with an error.
TEST_F(LevelupCastleTest, TheRankPageCapsAtTheBandsAndThePictures) {
  struct Case {
    int rank, bands;
    const char* fresh;
    const char* old;
    const char* text;
  };
  // Two limits apply to the pictures, and the smaller wins: rank 7 with 5 bands shows castle 5,
  // while rank 15 with 20 bands stops at picture 12. The text keeps 7 and 15.
  for (const auto& c : {Case{2, 5, "Castle/S2", "Castle/S1", "Castle 2"}, Case{7, 5, "Castle/S5", "Castle/S5", "Castle 7"},
                        Case{15, 20, "Castle/S12", "Castle/S12", "Castle 15"},
                        Case{0, 0, "Castle/S0", "Castle/S0", "Castle 0"}}) {
    SetRank(c.rank, c.bands);
    // All cases share one panel, so it is put back to its starting state before each.
    character->ResetDiaplay();
    character->RankLevelUP();
    EXPECT_EQ(SpriteName(character->NewCastle), c.fresh) << c.rank;
    EXPECT_EQ(SpriteName(character->OldCastle), c.old) << c.rank;
    EXPECT_EQ(character->LevelUpText.Get()->GetText(), c.text) << c.rank;
  }
}

// The stand-alone version asks for "Castle/3" where the page asks for "Castle/S3". It takes the
// level 3 from the player's data and shows its own object, which is why the root is switched off
// first.
TEST_F(LevelupCastleTest, TheStandAloneCastleHasNoLetterAndGrowsFromNothing) {
  auto* root = world->CreateUIObject("CastleAlone");
  auto* alone = root->AddComponent<CastleLevelupComponent>();
  alone->OldCastle = world->CreateUIObject("Old", root)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
  alone->NewCastle = world->CreateUIObject("New", root)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
  alone->Content = world->CreateUIObject("Text", root)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
  root->SetActive(false);
  world->Step(0.01);
  alone->SetupWindows();
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(SpriteName(alone->NewCastle), "Castle/3");
  EXPECT_EQ(SpriteName(alone->OldCastle), "Castle/2");
  EXPECT_FLOAT_EQ(ScaleOf(alone->NewCastle), 0);
  EXPECT_EQ(alone->Content.Get()->GetText(), "Castle 3");
  for (int i = 0; i < 51; ++i) world->Step(0.01);
  EXPECT_NEAR(ScaleOf(alone->NewCastle), 1, 1e-4);
  EXPECT_NEAR(Alpha(alone->OldCastle), 0, 1e-4);
}

// Under the address sanitizer: the landing after the panel went does
// nothing.
TEST_F(LevelupCastleTest, ALandingAfterThePanelIsGoneDoesNothing) {
  character->CastleLevelUp();
  // 0.3 s is past the 0.2 s wait and short of the landing at 0.5 s, so the panel is destroyed in
  // the middle of the change.
  world->Step(0.3);
  world->Destroy(&levelup->GetSceneObject());
  for (int i = 0; i < 10; ++i) world->Step(0.05);
  SUCCEED();
}

}  // namespace
}  // namespace Vavovi
