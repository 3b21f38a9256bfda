/*
 * Runs the reward reveal against a window assembled by hand, in a world whose clock moves only
 * when a test steps it. Most tests send a record through the global mapper, step time forward in
 * 0.05 s frames and press the buttons by calling the component directly. Sounds, controller
 * events, callbacks and a handed-over level-up append to one shared log, so the expected lists
 * check order as well as presence. The mapper registrations, the maximum source and the level-up
 * flag live outside the fixture, so whatever setup or a test puts there has to be taken back in
 * teardown.
 */
#include "client/ui/dialogs/chest_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/ui/dialogs/card_factory_fixture_test.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/core/card_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/reward_info.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi {
namespace {

using Vessa::NullableString;
using Vessa::Extensions::Tessel::ProgressBarComponent;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

using ChestTestCardFactory = DialogsTesting::CardFactoryDouble;

constexpr const char* kChestMaskTemplate = R"({"name":"WindowMask","components":[
  {"type":"Image","material":"Mask"},{"type":"Button"}]})";

// One chest window built as its template builds it, over a player who
// holds 150 gold and owns no pet; every sound, controller event, callback
// and handed level-up goes into one log.
class ChestWindowTest : public ::testing::Test {
public:
  // Uses the world that already exists and does not create one: the member initialiser supplies it
  // for a normal test, and a test that calls this again must first put a new world in place.
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    auto text = std::make_shared<Model::ClientTextInfo>();
    text->Text = std::string("New!");
    data.Add<Model::ClientTextInfo>("ClientText.New", text);
    auto game = std::make_shared<Model::GameData>();
    game->Gold = 150;
    // The 150 gold is the balance with the reward already counted in. A test that sends 50 gold
    // therefore sees the bar start from 100.
    VavoviClientGlobal::DataCache()->SetData(game);
    std::vector<std::string> warnings;
    auto desc = Engine::ParseSceneJson(kChestMaskTemplate);
    ASSERT_TRUE(desc);
    auto* mask = world->BuildTemplate(*desc, warnings);
    Engine::WorldResources(*world).AddTemplate("WindowMask", mask->GetRef());
    factory = std::make_shared<ChestTestCardFactory>(*world);
    // The aliasing constructor hands out the interface pointer while sharing ownership with
    // factory, so the fixture can still change the double's settings after it is registered.
    keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<ICardImageFactory>(
        std::shared_ptr<ICardImageFactory>(factory, factory.get())));
    auto& z = Zozad::Get();
    // The flag belongs to a global object, so it is lowered here as well as in teardown; left
    // raised, it would turn a plain close into a level-up hand-over.
    z.RequireCharacterLevelUpPop.SetValue(false);
    // A null name is logged as the bare prefix, "sound ", so an unnamed sound still shows up as an
    // extra entry in the comparison.
    keep.push_back(z.PlaySound.AddActionListener([this](const NullableString& s) { log.push_back("sound " + s.value_or("")); }));
    keep.push_back(z.DoControllerEvent.AddActionListener([this](const NullableString& e) { log.push_back("event " + e.value_or("")); }));
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::CharacterLevelUpVo>(
        std::make_shared<LevelUpCatcher>(*this)));
    // Keeps warnings only, apart from the main log, so that a warning does not disturb the
    // expected sequences. The id is needed to remove the listener, which captures this fixture.
    logId = Engine::AddLogListener([this](const Engine::LogMessage& m) {
      if (m.Type == Engine::LogType::Warning) warnings_.push_back(std::string(m.Text));
    });

    canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    auto* root = world->CreateUIObject("ChestGet", canvas);
    auto* window = root->AddComponent<PopUpWindowComponent>();
    window->Layer = Functions::WindowLayers::TopDialog;
    // With the window's own sounds off, the log holds just the sounds the reveal itself asks for.
    window->SoundOpen = window->SoundClose = false;
    chest = root->AddComponent<ChestGetWindowComponent>();
    chest->CardContainer = world->CreateUIObject("Cards", root)->GetRef();
    auto* prefab = world->CreateUIObject("CardSlot");
    auto* slot = prefab->AddComponent<ChestCardComponent>();
    slot->CardHolder = world->CreateUIObject("Holder", prefab)->GetRef();
    slot->NewImage = world->CreateUIObject("New", prefab)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    // The slot template stays inactive; ActiveSlots relies on slots being hidden until their card
    // is revealed.
    prefab->SetActive(false);
    chest->CardPrefab = prefab->GetRef();
    chest->Light = world->CreateUIObject("Light", root)->GetRef();
    chest->Chest = world->CreateUIObject("Chest", root)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    chest->nextBtn = MakeButton(*root, "Next");
    chest->OkBtn = MakeButton(*root, "OK");
    chest->AdditionalRewardBtn = MakeButton(*root, "More");
    chest->AdditionalRewardText = world->CreateUIObject("MoreText", root)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    auto* intro = world->CreateUIObject("Intro", root);
    chest->IntroGroup = intro->GetRef();
    chest->CardIntro = world->CreateUIObject("Name", intro)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    auto* barObject = world->CreateUIObject("Bar", root);
    auto* bar = barObject->AddComponent<ProgressBarComponent>();
    bar->Slider = world->CreateUIObject("Fill", barObject)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    bar->PercentTxt = world->CreateUIObject("Caption", barObject)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    chest->ProgressBar = bar->GetRefAs<ProgressBarComponent>();
    for (int i = 0; i < 5; ++i) chest->Titles.push_back(world->CreateUIObject("Title" + std::to_string(i), root)->GetRef());
    // Gives the new components a step of their own before a test sends its first record.
    world->Step(0.25);
  }
  void TearDown() override {
    // The source is a static shared by the whole process; a lambda left in it would decide the
    // bar's maximum in later tests.
    ChestGetWindowComponent::MaximumSource() = nullptr;
    Engine::RemoveLogListener(logId);
    // The registrations hold lambdas and a catcher that point at this fixture, so they are
    // disposed while it is still alive and before the world goes.
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    Zozad::Get().RequireCharacterLevelUpPop.SetValue(false);
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }

  // Stands in for the level-up window. It stores the record and does not run its callback, so a
  // test can check the moment between the hand-over and the level-up's answer.
  struct LevelUpCatcher final : Vessa::RootObject, Vessa::Rez::IRezHandler<ClientModel::CharacterLevelUpVo> {
    explicit LevelUpCatcher(ChestWindowTest& t) : test(t) {}
    const Vessa::Type& GetType() const override {
      static const Vessa::Type type(Vessa::Type::Init{"Vavovi.ChestTestLevelUpCatcher"});
      return type;
    }
    void Handle(const std::shared_ptr<ClientModel::CharacterLevelUpVo>& vo) override {
      test.log.push_back("level-up");
      test.levelUp = vo;
    }
    ChestWindowTest& test;
  };

  Engine::Ref<Engine::Button> MakeButton(Engine::SceneObject& parent, const std::string& name) {
    return world->CreateUIObject(name, &parent)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
  }
  // In frames of 1/20 s (exact enough for the 0.05 s grid of these cases).
  void Advance(float seconds) {
    // Adding a half before the cast rounds to the nearest frame: 0.15 s gives 3 frames and 2.9 s
    // gives 58, even when the float product falls just short. A wait of 0 steps no frame, so the
    // press that follows happens at the same instant.
    const int frames = static_cast<int>(seconds * 20 + 0.5f);
    for (int i = 0; i < frames; ++i) world->Step(0.05);
  }
  Vessa::Callback<void()> Note(std::string what) {
    // The label is captured by value because the callback runs long after the caller's string is
    // gone.
    return Vessa::Callback<void()>([this, what] { log.push_back(what); });
  }
  static std::shared_ptr<Model::RewardInfo> Gold(int gold, int diamond = 0) {
    auto r = std::make_shared<Model::RewardInfo>();
    r->Gold = gold;
    r->Diamond = diamond;
    return r;
  }
  // An empty callback name leaves the record without a callback, and the default additional
  // callback means no offer is made. The delay matters only when there is an offer.
  void Send(std::shared_ptr<Model::RewardInfo> reward, std::string callback = "callback",
            Vessa::Callback<void()> additional = {}, float delay = 0) {
    auto vo = std::make_shared<ClientModel::ChestGetVo>();
    vo->Reward = std::move(reward);
    vo->Quality = Model::ChestQuality::Quality2;
    if (!callback.empty()) vo->CallBack = Note(callback);
    vo->AdditionalCallBack = std::move(additional);
    vo->AdditionalRate = 2;
    vo->AdsButtonDelaySec = delay;
    // Goes through the mapper instead of calling the window, so the window's registration as the
    // handler is exercised too.
    Vessa::Rez::RezMapper::Global()->Handle<ClientModel::ChestGetVo>(vo);
  }
  // Reads the button's own active flag, not its parents', so a button can count as shown while the
  // window around it is closed.
  bool Shown(const Engine::Ref<Engine::Button>& b) const { return b.Get()->GetSceneObject().ActiveSelf(); }
  std::string Caption() const { return chest->ProgressBar.Get()->PercentTxt.Get()->GetText(); }
  bool BarShown() const { return chest->ProgressBar.Get()->GetSceneObject().ActiveSelf(); }
  // Skips handles whose slot no longer exists, so it can be called at any stage of a reveal.
  std::vector<std::string> ActiveSlots() const {
    std::vector<std::string> out;
    for (const auto& c : chest->Cards())
      if (c.Get() && c.Get()->GetSceneObject().ActiveSelf()) out.push_back(c.Get()->GetSceneObject().Name());
    return out;
  }
  bool WindowOpen() const { return chest->GetComponent<PopUpWindowComponent>()->IsPoppedUp(); }

  // Members are destroyed in reverse order, so the scope and the fake data declared here outlive
  // the world and the components that read them.
  VavoviClientGlobal::TestScope scope;
  Model::Testing::FakeModelData data;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::shared_ptr<ChestTestCardFactory> factory;
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  Engine::SceneObject* canvas = nullptr;
  // A plain pointer into the world: it dangles once the window is destroyed or the world is reset,
  // until the next SetUp assigns it again.
  ChestGetWindowComponent* chest = nullptr;
  std::shared_ptr<ClientModel::CharacterLevelUpVo> levelUp;
  std::vector<std::string> log;
  std::vector<std::string> warnings_;
  std::uint64_t logId = 0;
};

const std::string kChestClosedEvent = "event Vavovi.Functions.OnChestWindowClose";
// Negative because 0 is a real count, the one an opened window has before its first card.
constexpr int kNoReveal = -1;

// The reveal's script: presses at given moments, and what the log holds and
// how far the reveal went at the end (kNoReveal: no window came up).
TEST_F(ChestWindowTest, RevealScripts) {
  struct Step {
    float wait;  // seconds before the press
    const char* press;  // "next", "ok", "more" or "" for none
  };
  struct Case {
    const char* name;
    // A function rather than a value, so each case builds its bundle only when it runs and shares
    // none with another case.
    std::function<std::shared_ptr<Model::RewardInfo>()> reward;
    std::vector<Step> steps;
    // Count() at the end. It is 1 once the first card is revealed and goes up with each accepted
    // press that sends a card home, so a single reward ends at 2; the press that closes adds
    // nothing.
    int count;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"one reward: shown after 1 s, the first press sends it home, the second closes",
       [] { return Gold(5); },
       {{1.0f, ""}, {0, "next"}, {0.5f, "next"}},
       2,
       {"sound UI_OpenChestBig", "sound UI_ItemRewardSmall", kChestClosedEvent, "callback"}},
      {"presses during the shake do nothing: the reveal opens after its second and stays on the first card",
       [] { return Gold(5); },
       {{0.2f, "next"}, {0.5f, "next"}},
       1,
       {"sound UI_OpenChestBig", "sound UI_ItemRewardSmall"}},
      {"a press while the card flies home does nothing",
       [] { return Gold(5, 3); },
       {{1.0f, ""}, {0, "next"}, {0.1f, "next"}, {0.1f, "next"}},
       2,
       {"sound UI_OpenChestBig", "sound UI_ItemRewardSmall", "sound UI_ItemRewardSmall"}},
      {"two rewards walked through to the close",
       [] { return Gold(5, 3); },
       {{1.0f, ""}, {0, "next"}, {0.5f, "next"}, {0.5f, "next"}},
       3,
       {"sound UI_OpenChestBig", "sound UI_ItemRewardSmall", "sound UI_ItemRewardSmall", kChestClosedEvent, "callback"}},
      {"an empty bundle opens no window: the close's event and the callback follow, a press does nothing",
       [] { return std::make_shared<Model::RewardInfo>(); },
       {{0, "next"}},
       kNoReveal,
       {kChestClosedEvent, "callback"}},
      {"no bundle at all behaves as an empty one",
       [] { return std::shared_ptr<Model::RewardInfo>(); },
       {{1.0f, "next"}},
       kNoReveal,
       {kChestClosedEvent, "callback"}},
  };
  // The cases share one window in sequence, so each also checks that the window opens properly
  // after the previous one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Send(c.reward());
    for (const auto& s : c.steps) {
      Advance(s.wait);
      if (std::string(s.press) == "next") chest->PressNext();
    }
    // Lets pending timers run before the check. In the case with presses at 0.2 s and 0.7 s this
    // carries the time to 1.7 s, past the open at 1 s, which is why its count is 1 and not 0.
    Advance(1.0f);
    if (c.count == kNoReveal) EXPECT_FALSE(WindowOpen());
    else EXPECT_EQ(chest->Count(), c.count);
    EXPECT_EQ(log, c.log);
    // Close whatever is left open so the next case starts on a closed window.
    if (WindowOpen()) chest->GetComponent<PopUpWindowComponent>()->Close(false);
    // Lets the close finish. Whatever it logs is wiped by the clear at the top of the next case.
    Advance(0.5f);
  }
}

TEST_F(ChestWindowTest, SevenRewardsFillTwoRowsOfFive) {
  auto r = std::make_shared<Model::RewardInfo>();
  // Seven different kinds, one of each, because every kind in the bundle takes its own slot.
  r->Gold = r->Vitality = r->Ring = r->Wasabi = r->Ketchup = r->Beer = r->Sala = 1;
  Send(r);
  // Columns are 85.8 apart from -173 and rows 109.55 apart from 80. Index 6 is row 1, column 1:
  // -173 + 85.8 = -87.2 and 80 - 109.55 = -29.55.
  const std::vector<std::pair<float, float>> expected = {
      {-173, 80}, {-87.2f, 80}, {-1.4f, 80}, {84.4f, 80}, {170.2f, 80}, {-173, -29.55f}, {-87.2f, -29.55f}};
  ASSERT_EQ(chest->Positions().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(chest->Positions()[i].x, expected[i].first, 1e-3) << i;
    EXPECT_NEAR(chest->Positions()[i].y, expected[i].second, 1e-3) << i;
    EXPECT_FLOAT_EQ(chest->Positions()[i].z, 1);
  }
  EXPECT_TRUE(ActiveSlots().empty()) << "hidden until revealed";
}

TEST_F(ChestWindowTest, GoldBarFillsAndTheCaptionCountsOnceTheCardLands) {
  // A fixed limit takes the place of the player's data and configuration, so the captions can be
  // written out exactly.
  ChestGetWindowComponent::MaximumSource() = [](const Client::RewardVo&) {
    return ChestRewardMaximum{ChestRewardMaximum::Kind::Limit, 1000};
  };
  Send(Gold(50));
  Advance(1.0f);
  EXPECT_TRUE(BarShown());
  // The held 150 less the granted 50 gives 100 as the starting figure.
  EXPECT_EQ(Caption(), "100/1000") << "held before the grant";
  Advance(0.3f);  // the card lands
  // The midway caption is checked only for being neither end value, since the exact figure would
  // depend on the tween's curve.
  Advance(0.25f);
  const std::string midway = Caption();
  EXPECT_NE(midway, "100/1000");
  EXPECT_NE(midway, "150/1000");
  Advance(0.3f);
  EXPECT_EQ(Caption(), "150/1000");
}

TEST_F(ChestWindowTest, DiamondsAndAnExperienceAtTheTopShowNoBar) {
  // No configuration: the next level's experience is 0, which hides the
  // bar rather than dividing by it.
  for (auto reward : {Gold(0, 3), [] {
         // A lambda called on the spot, so the experience reward can sit in the list beside the
         // one from Gold.
         auto r = std::make_shared<Model::RewardInfo>();
         r->Experience = 40;
         return r;
       }()}) {
    Send(reward, "");
    Advance(1.0f);
    EXPECT_FALSE(BarShown());
    // The card lands 0.3 s after the reveal and the bar would start to fill then, so it is looked
    // at again after that moment.
    Advance(0.4f);
    EXPECT_FALSE(BarShown());
    chest->GetComponent<PopUpWindowComponent>()->Close(false);
    Advance(0.5f);
  }
}

TEST_F(ChestWindowTest, AnUnownedPetIsNamedNewInYellow) {
  auto r = std::make_shared<Model::RewardInfo>();
  auto card = std::make_shared<Model::CardInstance>();
  card->PetCard = std::string("Pet_0");
  card->Count = 1;
  // rfind with position 0 tests only the start of the string, so the result means "begins with the
  // yellow New!". The wording comes from the ClientText.New entry made in setup, and the fixture's
  // player owns no pet.
  EXPECT_EQ(chest->GetCardMessage(*card).rfind("<color=#FFF800FF>New!</color>", 0), 0u) << chest->GetCardMessage(*card);
}

TEST_F(ChestWindowTest, APendingLevelUpTakesOverTheCloseAndNoOfferIsMade) {
  Zozad::Get().RequireCharacterLevelUpPop.SetValue(true);
  // An offer with no delay is supplied on purpose: it would appear at once if the waiting level-up
  // did not take precedence.
  Send(Gold(5), "callback", Note("more"), 0);
  Advance(1.0f);
  chest->PressNext();
  Advance(0.5f);
  chest->PressNext();
  EXPECT_EQ(log, (std::vector<std::string>{"sound UI_OpenChestBig", "sound UI_ItemRewardSmall", kChestClosedEvent, "level-up"}));
  EXPECT_FALSE(Shown(chest->AdditionalRewardBtn));
  // Stops the test here if no level-up arrived, since the next line would call through a null
  // record.
  ASSERT_TRUE(levelUp && levelUp->CallBack);
  levelUp->CallBack();
  EXPECT_EQ(log.back(), "callback") << "only when the level-up calls back";
}

TEST_F(ChestWindowTest, TheAdditionalOfferShowsOkOnlyAfterItsDelay) {
  Send(Gold(5), "callback", Note("more"), 3);
  Advance(1.0f);
  chest->PressNext();
  Advance(0.5f);
  // The first press sent the only card home, so this one ends the reveal. With an offer present
  // the window stays open and swaps the next button for the offer.
  chest->PressNext();
  EXPECT_FALSE(Shown(chest->nextBtn));
  EXPECT_TRUE(Shown(chest->AdditionalRewardBtn));
  EXPECT_FALSE(Shown(chest->OkBtn));
  Advance(2.9f);
  EXPECT_FALSE(Shown(chest->OkBtn));
  // Brings the wait to 3.05 s, one frame past the 3 s delay; the check before it stood at 2.9 s.
  Advance(0.15f);
  EXPECT_TRUE(Shown(chest->OkBtn));
  chest->PressAdditional();
  // Accepting runs the offer's callback first, then the ordinary close, so the caller's own
  // callback still runs exactly as it does after a refusal.
  EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()), (std::vector<std::string>{"more", kChestClosedEvent, "callback"}));
}

TEST_F(ChestWindowTest, OkDeclinesTheOffer) {
  Send(Gold(5), "callback", Note("more"), 0);
  Advance(1.0f);
  chest->PressNext();
  Advance(0.5f);
  chest->PressNext();
  // No time is stepped after the last press: a delay of 0 has to show the button at once.
  EXPECT_TRUE(Shown(chest->OkBtn));
  chest->PressOk();
  EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), (std::vector<std::string>{kChestClosedEvent, "callback"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "more"), 0);
}

TEST_F(ChestWindowTest, ABareRewardShowsTheThirdChestAndClosesWithoutCallback) {
  // Sends the bare bundle, with no record around it to carry a quality, a callback or an offer, so
  // the log must end with the close event.
  Vessa::Rez::RezMapper::Global()->Handle<Model::RewardInfo>(Gold(5));
  EXPECT_TRUE(WindowOpen());
  Advance(1.0f);
  chest->PressNext();
  Advance(0.5f);
  chest->PressNext();
  EXPECT_FALSE(WindowOpen());
  EXPECT_EQ(log, (std::vector<std::string>{"sound UI_OpenChestBig", "sound UI_ItemRewardSmall", kChestClosedEvent}));
}

// Mended: the first opening's delayed open used to reveal the second one
// early and again, leaving a card stranded at the reveal point.
TEST_F(ChestWindowTest, ASecondOpeningWithinASecondRevealsOnce) {
  Send(Gold(5), "");
  Advance(0.5f);
  // Closes the window from outside, with the first opening's timer still running. The next record
  // must then open straight away and not queue behind it.
  chest->GetComponent<PopUpWindowComponent>()->Close(false);
  Advance(0.05f);
  Send(Gold(7), "");
  // The second opening came at 0.55 s, so the clock now reads 1.05 s: the first timer was due at 1
  // s, the second is due at 1.55 s.
  Advance(0.5f);  // the first opening's second has passed
  EXPECT_EQ(chest->Count(), 0) << "a stale open revealed the new bundle early";
  Advance(0.5f);
  EXPECT_EQ(chest->Count(), 1);
  // A card revealed twice would leave a second slot active, which the count alone might not show.
  EXPECT_EQ(ActiveSlots().size(), 1u);
}

// Mended: a record arriving during a reveal used to drop the earlier
// record's callbacks unrun.
TEST_F(ChestWindowTest, ARecordDuringARevealWaitsItsTurn) {
  Send(Gold(5), "first");
  Advance(1.0f);
  Send(Gold(0, 2), "second");
  EXPECT_EQ(chest->Waiting(), 1u);
  EXPECT_EQ(chest->Count(), 1) << "the first reveal goes on";
  chest->PressNext();
  Advance(0.5f);
  chest->PressNext();
  EXPECT_EQ(log.back(), "first");
  // The waiting record is checked a few frames after the close, not in the same instant.
  Advance(0.1f);
  EXPECT_EQ(chest->Waiting(), 0u);
  EXPECT_TRUE(WindowOpen());
  // The queued opening gets its full second of shaking, counted from its own start.
  Advance(1.0f);
  chest->PressNext();
  Advance(0.5f);
  chest->PressNext();
  EXPECT_EQ(log.back(), "second");
}

// Mended: a reward without a picture used to leave an unregistered slot and
// pair every later reward with the wrong one.
TEST_F(ChestWindowTest, ARewardWithoutAPictureIsLeftOut) {
  // The double makes no picture for this kind, which sits between two that do get one, so a wrong
  // pairing would show on the ring.
  factory->Refused = {"Vitality"};
  auto r = std::make_shared<Model::RewardInfo>();
  r->Gold = 1;
  r->Vitality = 2;
  r->Ring = 3;
  Send(r);
  ASSERT_EQ(chest->Cards().size(), 2u);
  // The ring takes the second column, -173 + 85.8, because positions are given to the slots that
  // remain.
  EXPECT_NEAR(chest->Positions()[1].x, -87.2f, 1e-3) << "no gap where the vitality would be";
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("left out"), std::string::npos);
  Advance(1.0f);
  chest->PressNext();
  Advance(0.5f);
  EXPECT_EQ(chest->CardIntro.Get()->GetText(), "Ring") << "the ring's slot shows the ring";
}

// The delayed open, a flight and the caption tween after the window is gone.
// An empty reward's close comes a frame later; a window destroyed in that
// frame takes it with it, as it would take its own close.
TEST_F(ChestWindowTest, AnEmptyRewardsCloseDiesWithTheWindow) {
  Send(std::make_shared<Model::RewardInfo>());
  // Destroyed before a single frame is stepped, so the follow-up is still pending. Neither the
  // close event nor the callback may appear afterwards.
  world->Destroy(&chest->GetSceneObject());
  Advance(0.5f);
  // The streamed log.front() is evaluated only when the check fails, that is, when the log has an
  // entry to show.
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ChestWindowTest, TimersAfterTheWindowIsDestroyedDoNothing) {
  ChestGetWindowComponent::MaximumSource() = [](const Client::RewardVo&) {
    return ChestRewardMaximum{ChestRewardMaximum::Kind::Limit, 1000};
  };
  // 0.5 s falls inside the shake, 1.1 s two frames after the reveal, and 1.4 s just past the
  // landing at 1.3 s.
  for (float destroyAt : {0.5f, 1.1f, 1.4f}) {
    SCOPED_TRACE(destroyAt);
    Send(Gold(5), "");
    Advance(destroyAt);
    world->Destroy(&chest->GetSceneObject());
    // Long enough for every delay started before the destruction to come due. The test has no
    // expectation of its own: it passes if nothing touches the destroyed window.
    Advance(1.5f);
    // A fresh window (and world) for the next moment.
    TearDown();
    // Has to come between the two calls, because TearDown releases the world and SetUp builds into
    // it. The framework's own TearDown then pairs with the last SetUp.
    world = std::make_unique<Engine::World>();
    SetUp();
  }
}

}  // namespace
}  // namespace Vavovi
