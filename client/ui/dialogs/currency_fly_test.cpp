#include "client/ui/dialogs/currency_fly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/ui/dialogs/aspect_fit.h"
#include "client/ui/dialogs/item_seams.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/card_records.h"
#include "model/core/hotpot_records.h"
#include "model/core/reward_info.h"
#include "model/player/game_data.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi {
namespace {

using Vessa::NullableString;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

class FlyTestHome final : public Vessa::RootObject, public IHomeHotpotSlots {
public:
  const Vessa::Type& GetType() const override { return IHomeHotpotSlots::StaticType(); }
  bool HotpotFadeIn(std::int32_t index, Engine::Vector3, float delay) override {
    calls.push_back(std::to_string(index) + " after " + std::to_string(delay));
    return true;
  }
  std::vector<std::string> calls;
};

// The header's counters and the fly component; each sound is logged with
// the moment it played, in hundredths of a second.
class CurrencyFlyTest : public ::testing::Test {
public:
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    auto game = std::make_shared<Model::GameData>();
    auto slot = std::make_shared<Model::HotpotSlotItem>();
    slot->Hotpot = std::string("Hotpot_A");
    slot->Rank = 2;
    slot->Duration = 60;
    game->HotpotSlots = {std::make_shared<Model::HotpotSlotItem>(), slot};
    VavoviClientGlobal::DataCache()->SetData(game);
    home = std::make_shared<FlyTestHome>();
    keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<IHomeHotpotSlots>(
        std::shared_ptr<IHomeHotpotSlots>(home, home.get())));
    keep.push_back(Zozad::Get().PlaySound.AddActionListener([this](const NullableString& s) {
      sounds.push_back(s.value_or("") + " " + std::to_string(hundredths));
    }));
    auto* header = world->CreateObject("Header");
    fly = header->AddComponent<CurrencyFlyEffectComponent>();
    auto icon = [&](const char* name, float x) {
      auto* o = world->CreateObject(name, header);
      o->GetTransform().SetPosition({x, 9, 0});
      return o->GetRef();
    };
    fly->GoldTarget = icon("Gold", -3);
    fly->DiamondTarget = icon("Diamond", 0);
    fly->RingTarget = icon("Ring", 3);
    fly->VitalityTarget = icon("Vitality", -5);
    fly->ExperienceTarget = icon("Experience", 5);
    source = world->CreateObject("Chest");
    world->Step(0.01);
  }
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    world.reset();
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }
  void Run(float seconds) {
    const int steps = static_cast<int>(std::lround(seconds * 100));
    for (int i = 0; i < steps; ++i) {
      ++hundredths;
      world->Step(0.01);
    }
  }

  VavoviClientGlobal::TestScope scope;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::shared_ptr<FlyTestHome> home;
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  CurrencyFlyEffectComponent* fly = nullptr;
  Engine::SceneObject* source = nullptr;
  std::vector<std::string> sounds;
  int hundredths = 0;
};

TEST(CurrencyFlyCopies, AreTheAmountPerCopyCappedAtThirtyAndAtLeastOne) {
  struct Case {
    int c;
    float scale;
    int copies;
  };
  for (const auto& k : {Case{5, 10, 1}, Case{250, 10, 25}, Case{300, 10, 30}, Case{1000, 10, 30}, Case{7, 1, 7},
                        Case{3, 0.5f, 3}, Case{0, 10, 0}, Case{-4, 1, 0}})
    EXPECT_EQ(CurrencyFlyEffectComponent::CopiesFor(k.c, k.scale), k.copies) << k.c << " at " << k.scale;
}

// Each copy lands 1.5 s after its launch; the returned delay is where a
// following effect may start.
TEST_F(CurrencyFlyTest, CopiesLaunchEveryTwentiethOfASecondAfterTheDelay) {
  struct Case {
    const char* name;
    std::function<float(CurrencyFlyTest&)> start;
    float returned;
    std::vector<std::string> sounds;  // in hundredths after the call
  };
  const std::vector<Case> cases = {
      {"5 gold: one copy", [](CurrencyFlyTest& t) { return t.fly->StartGoldFly(5, t.source, 0); }, 0.05f,
       {"Currency_Gold 150"}},
      {"3 diamonds at 2", [](CurrencyFlyTest& t) { return t.fly->StartDiamondFly(3, t.source, 2); }, 2.15f,
       {"Currency_Diamond 350", "Currency_Diamond 355", "Currency_Diamond 360"}},
      {"a reward of 20 gold and 2 diamonds",
       [](CurrencyFlyTest& t) {
         Model::RewardInfo r;
         r.Gold = 20;
         r.Diamond = 2;
         return t.fly->StartRewardFly(&r, t.source, 0);
       },
       0.6f,
       {"CurrencyFlyStart 0", "Currency_Gold 150", "Currency_Gold 155", "Currency_Diamond 180", "Currency_Diamond 185"}},
      {"a matching hotpot only flies at once and keeps the delay",
       [](CurrencyFlyTest& t) {
         Model::RewardInfo r;
         auto h = std::make_shared<Model::HotpotSlotItem>();
         h->Hotpot = std::string("Hotpot_A");
         h->Duration = 60;  // rank 0 matches any
         r.Hotpots.push_back(h);
         return t.fly->StartRewardFly(&r, t.source, 1.25f);
       },
       1.25f,
       {"CurrencyFlyStart 0"}},
      {"cards only: nothing flies, no sound",
       [](CurrencyFlyTest& t) {
         Model::RewardInfo r;
         r.Cards.push_back(std::make_shared<Model::CardInstance>());
         return t.fly->StartRewardFly(&r, t.source, 0.5f);
       },
       0.5f,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sounds.clear();
    hundredths = 0;
    EXPECT_NEAR(c.start(*this), c.returned, 1e-5);
    Run(4);
    // Within a frame (a hundredth): a copy due at once launches on the
    // next frame.
    ASSERT_EQ(sounds.size(), c.sounds.size()) << ::testing::PrintToString(sounds);
    for (std::size_t i = 0; i < sounds.size(); ++i) {
      const auto got = sounds[i].rfind(' '), want = c.sounds[i].rfind(' ');
      EXPECT_EQ(sounds[i].substr(0, got), c.sounds[i].substr(0, want)) << i;
      EXPECT_NEAR(std::stoi(sounds[i].substr(got + 1)), std::stoi(c.sounds[i].substr(want + 1)), 1) << sounds[i];
    }
  }
  EXPECT_EQ(home->calls, std::vector<std::string>{"1 after 0.000000"}) << "the second slot, at once";
}

TEST_F(CurrencyFlyTest, AThousandGoldFliesThirtyCopies) {
  EXPECT_NEAR(fly->StartGoldFly(1000, source, 0), 1.5f, 1e-5);
  Run(3.2f);
  EXPECT_EQ(sounds.size(), 30u);
}

// A claimed reward's flight leaves nothing behind: once the last copy's
// launch, its growth (0.5 s) and its move (1 s) are over, every copy is gone
// from the layer it flew in, whatever the amount and the currency.
TEST_F(CurrencyFlyTest, EveryCopyIsGoneOnceTheFlightsTimeIsOver) {
  for (const std::int32_t amount : {1, 2, 25, 52, 1000}) {
    SCOPED_TRACE(amount);
    Model::RewardInfo r;
    r.Gold = amount;
    r.Diamond = amount;
    r.Ring = amount;
    r.Vitality = amount;
    r.Experience = amount;
    const float launched = fly->StartRewardFly(&r, source, 0);
    const int before = fly->GetSceneObject().ChildCount();
    Run(launched);
    EXPECT_GT(fly->GetSceneObject().ChildCount(), before) << "the copies fly";
    Run(1.5f + 0.02f);
    int copies = 0;
    for (int i = 0; i < fly->GetSceneObject().ChildCount(); ++i)
      if (fly->GetSceneObject().GetChild(i)->Name().find("(Clone)") != std::string::npos) ++copies;
    EXPECT_EQ(copies, 0);
  }
}

// A copy scheduled or in flight whose component, target or template is gone.
TEST_F(CurrencyFlyTest, CopiesWhoseOwnerOrTargetIsGoneDoNothing) {
  struct Case {
    const char* name;
    float at;
    bool destroyComponent;
  };
  for (const auto& c : {Case{"target gone before launch", 0.02f, false}, Case{"target gone in flight", 0.8f, false},
                        Case{"component gone before launch", 0.02f, true}, Case{"component gone in flight", 0.8f, true}}) {
    SCOPED_TRACE(c.name);
    sounds.clear();
    fly->StartGoldFly(30, source, 0.1f);
    Run(c.at);
    if (c.destroyComponent) {
      world->Destroy(&fly->GetSceneObject());
    } else {
      world->Destroy(fly->GoldTarget.Get());
    }
    Run(2.5f);
    EXPECT_TRUE(sounds.empty());
    TearDown();
    world = std::make_unique<Engine::World>();
    keep.clear();
    SetUp();
  }
}

// The main screen's own layers, from its scene: the header's counters on
// the main camera's canvas (world units), the windows on an overlay canvas
// (screen pixels) and the fly component wherever the scene puts it. Each
// landing records where on the screen the landing copy was.
class CurrencyFlyLayersTest : public ::testing::Test {
public:
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    world->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
    world->Components().Register<CurrencyFlyEffectComponent>("CurrencyFlyEffectComponent");
    // The camera's band, with its bars, as on a phone: the header's canvas
    // is then smaller on the screen than the windows' overlay.
    world->Components().Register<AspectFitComponent>("AspectFitComponent");
    ASSERT_TRUE(world->LoadScene("MainUI"));
    world->Step(0.01);
    fly = world->FindFirstOfType<CurrencyFlyEffectComponent>();
    ASSERT_NE(fly, nullptr);
    ASSERT_NE(fly->DiamondTarget.Get(), nullptr);
    windows = world->Find("DialogCanvas/Dialogs");
    page = world->Find("Canvas/MainUI");
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(page, nullptr);
    keep.push_back(Zozad::Get().PlaySound.AddActionListener([this](const NullableString& s) {
      if (s.value_or("").starts_with("Currency_")) ++landed;
      if (s.value_or("") != "Currency_Diamond") return;
      auto* host = fly ? &fly->GetSceneObject() : nullptr;
      landings.push_back(host && host->ChildCount() > 0 ? ScreenOf(*host->GetChild(0)) : Engine::Vector2{-1, -1});
    }));
  }
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    world.reset();
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }

  // Where an object shows: through the camera of its outermost canvas, or
  // as it stands under an overlay.
  static Engine::Vector2 ScreenOf(const Engine::SceneObject& o) {
    const Engine::Canvas* outer = nullptr;
    for (const Engine::SceneObject* p = &o; p; p = p->Parent())
      if (auto* c = p->GetComponent<Engine::Canvas>()) outer = c;
    return Engine::Canvas::WorldToScreenPoint(outer ? outer->GetCamera() : o.GetWorld().MainCamera(),
                                              o.GetTransform().Position());
  }
  // A widget with a picture, at a local position of its parent.
  Engine::SceneObject* Widget(const char* name, Engine::SceneObject* parent, Engine::Vector3 at) {
    auto* o = world->CreateUIObject(name, parent);
    o->GetTransform().SetLocalPosition(at);
    o->AddComponent<Engine::Image>();
    return o;
  }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 100)); i < n; ++i) world->Step(0.01);
  }
  // Where the draw list puts a widget's picture; nullopt when it is not drawn.
  std::optional<std::size_t> DrawIndex(const Engine::SceneObject& o) const {
    const auto list = Engine::BuildDrawList(*world, false);
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].Widget && &list[i].Widget->GetSceneObject() == &o) return i;
    return std::nullopt;
  }

  VavoviClientGlobal::TestScope scope;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  CurrencyFlyEffectComponent* fly = nullptr;
  Engine::SceneObject* windows = nullptr;
  Engine::SceneObject* page = nullptr;
  std::vector<Engine::Vector2> landings;  // of the diamonds
  int landed = 0;                          // copies of any currency
};

TEST_F(CurrencyFlyLayersTest, ACopyStartsWhereItsSourceShowsDrawsOverTheWindowsAndLandsOnTheCounter) {
  auto* panel = Widget("Window", windows, {0, 0, 0});  // a window's panel
  struct Case {
    const char* name;
    Engine::SceneObject* parent;
    Engine::Vector3 at;
  };
  const std::vector<Case> cases = {
      {"a row of a window (overlay canvas)", panel, {0, -200, 0}},
      {"a claim button low in a window", panel, {-250, -520, 0}},
      {"a page's button (the header's canvas)", page, {150, 300, 0}},
  };
  // One world unit of the header's camera: the scatter of a copy's start.
  const auto* camera = world->MainCamera();
  ASSERT_NE(camera, nullptr);
  const float unit = camera->PixelRect().height / (2 * camera->OrthographicSize);
  ASSERT_LT(camera->PixelRect().height, 1280.0f) << "the band has bars";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    landings.clear();
    auto* source = Widget("Source", c.parent, c.at);
    world->Step(0.01);
    const Engine::Vector2 from = ScreenOf(*source);
    ASSERT_GT(from.x, 0);
    ASSERT_LT(from.x, 720);
    fly->StartDiamondFly(1, source, 0);
    world->Step(0.01);
    auto& host = fly->GetSceneObject();
    ASSERT_EQ(host.ChildCount(), 1);
    auto* copy = host.GetChild(0);
    const Engine::Vector2 start = ScreenOf(*copy);
    EXPECT_LE(std::abs(start.x - from.x), unit) << start.x << " from " << from.x;
    EXPECT_LE(std::abs(start.y - from.y), unit) << start.y << " from " << from.y;
    const auto copyAt = DrawIndex(*copy), panelAt = DrawIndex(*panel);
    ASSERT_TRUE(copyAt && panelAt);
    EXPECT_GT(*copyAt, *panelAt) << "the copy is drawn over the window";
    // A window closed mid-flight takes the source along; the copy flies on.
    world->Destroy(source);
    Run(2);
    const Engine::Vector2 counter = ScreenOf(*fly->DiamondTarget.Get());
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_NEAR(landings[0].x, counter.x, 0.5f);
    EXPECT_NEAR(landings[0].y, counter.y, 0.5f);
    EXPECT_EQ(host.ChildCount(), 0);
  }
}

// The same flight from a page, once with the copies on the header's own
// canvas (where they were made before) and once where the scene puts them:
// on the screen the path is the same.
TEST_F(CurrencyFlyLayersTest, APageFlightTakesTheSamePathOnTheScreenAsFromTheHeadersCanvas) {
  auto* source = Widget("Source", page, {150, 300, 0});
  auto* header = world->Find("Canvas/MainUI/Header");
  ASSERT_NE(header, nullptr);
  auto& host = fly->GetSceneObject();
  auto* layer = host.Parent();
  const auto track = [&](Engine::SceneObject* parent) {
    host.SetParent(parent, false);
    world->Random().Seed(7);
    world->Step(0.01);
    fly->StartGoldFly(30, source, 0);
    std::vector<Engine::Vector2> seen;
    for (int i = 0; i < 320; ++i) {
      world->Step(0.01);
      for (int k = 0; k < host.ChildCount(); ++k) seen.push_back(ScreenOf(*host.GetChild(k)));
    }
    return seen;
  };
  const auto before = track(header);
  const auto now = track(layer);
  ASSERT_EQ(before.size(), now.size());
  ASSERT_FALSE(now.empty());
  for (std::size_t i = 0; i < now.size(); ++i) {
    EXPECT_NEAR(now[i].x, before[i].x, 0.5f) << i;
    EXPECT_NEAR(now[i].y, before[i].y, 0.5f) << i;
  }
}

// The scene goes while copies wait or fly: the component, its counters and
// its copies go with it, and no delayed launch or landing reaches them.
TEST_F(CurrencyFlyLayersTest, ASceneSwitchedMidFlightEndsTheFlight) {
  ASSERT_TRUE(world->Scenes().AddDescription(R"({"format":1,"name":"Elsewhere","objects":[]})"));
  struct Case {
    const char* name;
    float delay;
    float switchAt;
  };
  for (const auto& c : {Case{"before the launch", 0.5f, 0.1f}, Case{"while the copies grow", 0, 0.3f},
                        Case{"while the copies move", 0, 1.0f}}) {
    SCOPED_TRACE(c.name);
    if (!fly) {
      ASSERT_TRUE(world->LoadScene("MainUI"));
      world->Step(0.01);
      fly = world->FindFirstOfType<CurrencyFlyEffectComponent>();
      windows = world->Find("DialogCanvas/Dialogs");
      ASSERT_TRUE(fly && windows);
    }
    landed = 0;
    auto* source = Widget("Row", windows, {0, -200, 0});
    Model::RewardInfo reward;
    reward.Diamond = 3;
    reward.Gold = 40;
    fly->StartRewardFly(&reward, source, c.delay);
    Run(c.switchAt);
    const auto was = fly->GetRefAs<CurrencyFlyEffectComponent>();
    ASSERT_TRUE(world->LoadScene("Elsewhere"));
    fly = nullptr;
    Run(3);
    EXPECT_FALSE(was.Get());
    EXPECT_EQ(landed, 0);
  }
}

}  // namespace
}  // namespace Vavovi
