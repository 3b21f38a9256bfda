/*
 * Drives the banner through real signals and the light through stepped frames, and checks what
 * shows, where and for how long. The banner fixture stores quests and texts, provides a card
 * factory and builds the banner by hand; tests then raise Zozad signals and move time on with Run.
 * As the banner ignores its first second, the tests that are not about that second run 1.1 s
 * before raising anything. The light fixture uses a bare world and frames of chosen length, so
 * expected scales and alphas can be worked out from the component's defaults.
 */
#include "client/ui/dialogs/quest_notices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/ui/dialogs/timed_notice_fixture_test.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "model/config/config_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "framework/data/data_storage.h"
#include "model/config/client_text_info.h"
#include "model/player/state_records.h"
#include "model/quests/quest_icons.h"
#include "model/quests/quest_records.h"
#include "framework/foundation/boxed.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using Vessa::NullableString;

// Pet cards only: a bare card object named after its key.
class QuestNoticeTestCards final : public Vessa::RootObject, public ICardImageFactory {
public:
  explicit QuestNoticeTestCards(Engine::World& world) : world_(world) {}
  const Vessa::Type& GetType() const override { return ICardImageFactory::StaticType(); }
  // The prefix in the name tells a test which factory method made the card; CreateCurrencyCard
  // uses another. The object has no parent until the banner takes it.
  CardImageComponent* CreatePetCard(std::string_view key) override {
    return world_.CreateUIObject("Card " + std::string(key))->AddComponent<CardImageComponent>();
  }
  CardImageComponent* CreateCurrencyCard(std::string_view key) override {
    return world_.CreateUIObject("Currency " + std::string(key))->AddComponent<CardImageComponent>();
  }
  // Null is an answer the banner accepts: TakeCard returns and no card is shown.
  CardImageComponent* CreateSkill(Model::SkillIcons) override { return nullptr; }
  CardImageComponent* CreateStickCard(std::string_view) override { return nullptr; }
  CardImageComponent* CreateLevelCard(std::string_view) override { return nullptr; }
  CardImageComponent* CreateHotpotCard(std::string_view) override { return nullptr; }
  CardImageComponent* CreateInventoryCard(std::string_view) override { return nullptr; }
  CardImageComponent* CreateFoodCard(Model::PetFoodType) override { return nullptr; }
  CardImageComponent* CreateGameSystem(Model::GameSystemEnum) override { return nullptr; }
  CardImageComponent* CreatePiece(std::string_view) override { return nullptr; }
  CardImageComponent* CreateProfession(Model::CardProfession) override { return nullptr; }
  CardImageComponent* CreateCustom(std::string_view) override { return nullptr; }

private:
  Engine::World& world_;
};

// The banner resting at (100, 50) with its caption, icon place and
// highlight; two quests, only the second announcing its progress. Time runs
// in hundredths of a second and each sound is logged with its moment.
class QuestNoticeTest : public DialogsTesting::TimedNoticeFixture {
public:
  void SetUp() override {
    TimedNoticeFixture::SetUp();
    // Quests made this way have no icon set, so a notice about them shows no card. The gold quest
    // below is the one with an icon.
    auto quest = [this](const char* key, bool progressNotice) {
      auto info = std::make_shared<QuestModel::QuestInfo>();
      info->ProgressNotice = progressNotice;
      Store(key, QuestModel::QuestInfo::StaticType(), Vessa::Boxed(info));
    };
    StoreText("ClientText.QuestAdded", "Added");
    StoreText("ClientText.QuestCompleted", "Completed");
    StoreText("ClientText.QuestProgress", "Progress");
    StoreText("ClientText.Notice_ReceiveCardSupply", "Supply");
    quest("Quest_Quiet", false);
    quest("Quest_Loud", true);
    auto gold = std::make_shared<QuestModel::QuestInfo>();
    auto icon = std::make_shared<QuestModel::QuestIcon_Currency>();
    icon->Currency = Model::CurrencyTypes::Gold;
    gold->Icon = icon;
    Store("Quest_Gold", QuestModel::QuestInfo::StaticType(), Vessa::Boxed(gold));
    cards = std::make_shared<QuestNoticeTestCards>(*world);
    // The second pointer shares ownership with cards but points to its ICardImageFactory part, the
    // type under which the banner asks for it.
    keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<ICardImageFactory>(
        std::shared_ptr<ICardImageFactory>(cards, cards.get())));
    LogSounds();
    auto* canvas = world->CreateUIObject("Canvas");
    auto* root = world->CreateUIObject("Banner", canvas);
    // Set before the first frame, because OnStart takes this as the resting position that each
    // slide is measured from.
    root->GetTransform().SetLocalPosition({100, 50, 0});
    banner = root->AddComponent<QuestNoticeTips>();
    banner->CompleteText =
        world->CreateUIObject("Caption", root)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    banner->IconSpace = world->CreateUIObject("Icon", root)->GetRef();
    banner->Highlight =
        world->CreateUIObject("Highlight", root)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    // The frame in which the banner starts: from here it is hidden and subscribed, and its quiet
    // second runs.
    Run(0.01);
  }
  bool Shown() const { return banner->GetSceneObject().ActiveSelf(); }
  float X() const { return banner->GetSceneObject().GetTransform().LocalPosition().x; }
  std::string Caption() const { return banner->CompleteText.Get()->GetText(); }
  // The wave's copies are direct children of the banner named Highlight(Clone); the original is
  // named Highlight and is not counted.
  int WaveCopies() const {
    int n = 0;
    for (int i = 0; i < banner->GetSceneObject().ChildCount(); ++i)
      if (banner->GetSceneObject().GetChild(i)->Name() == "Highlight(Clone)") ++n;
    return n;
  }
  static void Added(const char* key) { Zozad::Get().QuestAdded.Invoke(NullableString(std::string(key))); }

  std::shared_ptr<QuestNoticeTestCards> cards;
  QuestNoticeTips* banner = nullptr;
};

TEST_F(QuestNoticeTest, NoticesOfTheFirstSecondAreDroppedNotDelayed) {
  EXPECT_FALSE(Shown()) << "hidden once started";
  Run(0.5);
  Added("Quest_Quiet");
  EXPECT_FALSE(Shown());
  // 0.5 + 0.6 = 1.1 s, just past the quiet second. A notice that had merely been delayed would be
  // on screen now.
  Run(0.6);
  EXPECT_TRUE(banner->NoticeEnabled());
  EXPECT_FALSE(Shown()) << "the early notice was not kept";
  Added("Quest_Quiet");
  EXPECT_TRUE(Shown());
}

// One notice: 0.5 s in from 250 to the left, 2.5 s still, 0.5 s out, then
// hidden; the wave of three copies plays as it appears.
TEST_F(QuestNoticeTest, ANoticeSlidesInHoldsAndSlidesOut) {
  Run(1.1);
  Added("Quest_Quiet");
  EXPECT_EQ(Caption(), "Added");
  // Read with no frame in between, as the signal itself puts the banner at its start: 100 - 250 =
  // -150.
  EXPECT_FLOAT_EQ(X(), -150);
  EXPECT_EQ(WaveCopies(), 3);
  struct Mark {
    float after;
    bool shown;
    float x;
  };
  float at = 0;
  for (const auto& m : {Mark{0.25f, true, 0}, Mark{0.5f, true, 100}, Mark{3.0f, true, 100}, Mark{3.5f, false, -150}}) {
    // The marks count from the notice, while Run takes a step, so the time already run is taken
    // off: the steps are 0.25, 0.25, 2.5 and 0.5 s.
    Run(m.after - at);
    at = m.after;
    EXPECT_EQ(Shown(), m.shown) << m.after;
    // This mark is held to bounds, and its x is not used. A steady slide would be at -150 + 125 =
    // -25 by half time; out-quad has done three quarters of the way, which is 37.5.
    if (m.after == 0.25f) {
      EXPECT_GT(X(), -150) << "out-quad: past halfway at half time";
      EXPECT_GT(X(), -25) << m.after;
    } else {
      EXPECT_NEAR(X(), m.x, 0.01) << m.after;
    }
  }
  EXPECT_TRUE(sounds.empty());
}

// Which notices change the screen, and how.
TEST_F(QuestNoticeTest, EachNoticeKindHasItsCaptionAndConditions) {
  struct Case {
    const char* name;
    std::function<void()> raise;
    bool shown;
    const char* caption;
    std::vector<std::string> sounds;
  };
  // The caption column tells when a notice was turned down. A quiet progress stops before the
  // caption is set, so it stays empty; an unknown quest and a supply without a card fail later,
  // with the caption already changed.
  const std::vector<Case> cases = {
      {"added", [] { Added("Quest_Quiet"); }, true, "Added", {}},
      {"completed", [] { Zozad::Get().QuestCompleted.Invoke(NullableString(std::string("Quest_Quiet"))); }, true,
       "Completed", {"UI_QuestComplete"}},
      {"progress, quiet quest", [] { Zozad::Get().QuestProgress.Invoke(NullableString(std::string("Quest_Quiet"))); },
       false, "", {}},
      {"progress, loud quest", [] { Zozad::Get().QuestProgress.Invoke(NullableString(std::string("Quest_Loud"))); },
       true, "Progress", {}},
      {"unknown quest", [] { Added("Quest_Nowhere"); }, false, "Added", {}},
      {"card supply", [] {
         auto item = std::make_shared<Model::CardSupplyNotifyItem>();
         item->Card = std::string("Pet_0");
         Zozad::Get().ReceiveCardSupply.Invoke(item);
       }, true, "Supply", {}},
      {"card supply without a card", [] {
         Zozad::Get().ReceiveCardSupply.Invoke(std::make_shared<Model::CardSupplyNotifyItem>());
       }, false, "Supply", {}},
  };
  Run(1.1);
  for (const auto& c : cases) {
    // Sounds and caption are cleared so that each case sees just what its own signal did.
    sounds.clear();
    banner->CompleteText.Get()->SetText("");
    c.raise();
    EXPECT_EQ(Shown(), c.shown) << c.name;
    EXPECT_EQ(Caption(), c.caption) << c.name;
    std::vector<std::string> names;
    // A log entry is the sound's name, a space and its moment; the part before the first space is
    // compared, so the cases need no times.
    for (const auto& s : sounds) names.push_back(s.substr(0, s.find(' ')));
    EXPECT_EQ(names, c.sounds) << c.name;
    // Longer than the 3.5 s of a notice, so the next case starts from a hidden banner.
    Run(4);
    EXPECT_FALSE(Shown()) << c.name;
  }
}

TEST_F(QuestNoticeTest, ASuppliedCardSitsInTheIconPlaceAndGoesWithTheNextNotice) {
  Run(1.1);
  auto item = std::make_shared<Model::CardSupplyNotifyItem>();
  item->Card = std::string("Pet_0");
  Zozad::Get().ReceiveCardSupply.Invoke(item);
  auto* card = banner->Card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetSceneObject().Name(), "Card Pet_0");
  EXPECT_EQ(card->GetSceneObject().Parent(), banner->IconSpace.Get());
  // A handle is kept because the card is about to be destroyed, and its pointer could not be asked
  // whether it is still there.
  const auto gone = card->GetSceneObject().GetRef();
  Added("Quest_Quiet");
  Run(0.02);
  EXPECT_FALSE(gone.IsAlive());
  EXPECT_EQ(banner->Card(), nullptr) << "the quest has no icon";
  // Takes the whole path from the quest's icon through the reward helper to CreateCurrencyCard,
  // which the prefix in the name below confirms.
  Added("Quest_Gold");
  ASSERT_NE(banner->Card(), nullptr) << "the quest's icon card";
  EXPECT_EQ(banner->Card()->GetSceneObject().Name(), "Currency Gold");
  EXPECT_EQ(banner->Card()->GetSceneObject().Parent(), banner->IconSpace.Get());
}

// A second notice 1 s after the first replaces it at once, with no new
// wave, and stays its own 3.5 s; a quiet progress leaves the shown one
// alone, an unknown quest hides it.
TEST_F(QuestNoticeTest, ANewNoticeReplacesTheShownOne) {
  Run(1.1);
  Added("Quest_Quiet");
  Run(1);
  // The count is compared with itself, so the test does not depend on how many copies of the first
  // wave remain after 1 s.
  const int waves = WaveCopies();
  Zozad::Get().QuestCompleted.Invoke(NullableString(std::string("Quest_Quiet")));
  EXPECT_EQ(WaveCopies(), waves);
  EXPECT_EQ(Caption(), "Completed");
  EXPECT_FLOAT_EQ(X(), -150);
  // This is 4.4 s after the first notice, which alone would have ended at 3.5 s. The second ends
  // 3.5 s after its own start, between this check and the next.
  Run(3.4);
  EXPECT_TRUE(Shown()) << "the first notice's slide out was cut";
  Run(0.11);
  EXPECT_FALSE(Shown());
  Added("Quest_Quiet");
  Run(1);
  // The banner has been at rest for half a second, so a restarted slide would show as an x other
  // than 100.
  Zozad::Get().QuestProgress.Invoke(NullableString(std::string("Quest_Quiet")));
  EXPECT_EQ(Caption(), "Added");
  EXPECT_NEAR(X(), 100, 0.01);
  Added("Quest_Nowhere");
  EXPECT_FALSE(Shown());
}

// Under the address sanitizer: a banner destroyed mid-slide leaves no
// tween or notice that reaches it.
TEST_F(QuestNoticeTest, NothingReachesADestroyedBanner) {
  Run(1.1);
  Added("Quest_Quiet");
  // The slide in ended at 0.5 s, so the slide out is now waiting with most of its 2.5 s delay
  // left.
  Run(0.6);
  world->Destroy(&banner->GetSceneObject());
  Run(0.02);
  // The signal outlives the banner, so this tries the listeners; the 4 s that follow pass the
  // moment at which the slide out would have begun and ended.
  Added("Quest_Quiet");
  Run(4);
  SUCCEED();
}

// The quest light on an image, pulsing once a span.
class QuestLightTest : public ::testing::Test {
public:
  void SetUp() override {
    auto* o = world->CreateUIObject("Light");
    // Set before the light is added, since the light takes its own scale when it is created. The
    // uneven z keeps it apart from a scale of one.
    o->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    image = o->AddComponent<Engine::Image>();
    light = o->AddComponent<QuestLightEffect>();
    o->SetActive(false);
    // Frames as long as a test asks for: a stalled frame is what a long
    // frame stands for.
    world->GetTime().SetMaximumDeltaTime(10);
    world->Step(0.01);
  }
  Engine::Vector3 Scale() const { return light->GetSceneObject().GetTransform().LocalScale(); }

  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  Engine::Image* image = nullptr;
  QuestLightEffect* light = nullptr;
};

TEST_F(QuestLightTest, TheFirstPulseStartsOnTheNextFrame) {
  light->SetLightEnable(true);
  EXPECT_TRUE(light->LightEnabled());
  EXPECT_TRUE(light->GetSceneObject().ActiveSelf());
  // The clock starts at a full span of 1, so this frame brings it to 1.1, starts a pulse and
  // leaves 0.1. The pulse already moves within the same frame.
  world->Step(0.1);
  EXPECT_GT(Scale().x, 0.5f);
  EXPECT_LT(image->GetColor().a, 1);
  // The pulse has now had 0.1 + 0.45 = 0.55 s, more than its 0.5 s, so both scale and alpha stand
  // at their ends.
  world->Step(0.45);
  EXPECT_NEAR(Scale().x, 2.5f, 1e-3) << "its own scale plus EndScale";
  EXPECT_NEAR(Scale().y, 2.5f, 1e-3);
  EXPECT_NEAR(image->GetColor().a, 0, 1e-3);
  // At 1.01 s the next pulse starts again from the light's own scale and
  // from opaque, and runs 0.46 s within the frame.
  world->Step(0.46);
  // 0.46 of 0.5 s is 0.92 of the pulse: 0.5 + 2 * 0.92 = 2.34 for the scale, and 1 - 0.92 = 0.08
  // for the alpha below.
  EXPECT_NEAR(Scale().x, 2.34f, 1e-3);
  EXPECT_NEAR(image->GetColor().a, 0.08f, 1e-3);
}

// A frame of 2.6 s starts one pulse and leaves 0.61 s on the clock, so the
// next pulse comes 0.39 s later, not on the next frame.
TEST_F(QuestLightTest, ALongFrameStartsOnePulseAndOffCutsIt) {
  light->SetLightEnable(true);
  world->Step(0.01);
  // The clock goes from 0.01 to 2.61, and two whole spans are taken off it.
  world->Step(2.6);
  EXPECT_NEAR(Scale().x, 2.5f, 1e-3) << "the pulse ran out within the long frame";
  // The clock reaches 0.91, still short of a span, so the scale stays where the last pulse ended.
  world->Step(0.3);
  EXPECT_NEAR(Scale().x, 2.5f, 1e-3) << "no second pulse";
  // The clock passes 1 at 1.01 and a pulse starts, running 0.1 of its 0.5 s: 0.5 + 2 * 0.2 = 0.9.
  world->Step(0.1);
  EXPECT_NEAR(Scale().x, 0.9f, 1e-3) << "the next pulse, 0.1 s in";
  // Switched off with 0.4 s of the pulse left, so the count of zero below shows that both the
  // growth and the fade were ended.
  light->SetLightEnable(false);
  EXPECT_FALSE(light->LightEnabled());
  EXPECT_FALSE(light->GetSceneObject().ActiveSelf());
  EXPECT_EQ(world->Tweens().ActiveCount(), 0) << "off cuts the running pulse";
}

}  // namespace
}  // namespace Vavovi
