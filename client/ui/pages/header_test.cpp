// The rules of the header, the span layout, the bar's marker and the main
// screen's small texts and checks, from tables worked out by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/pages/header.h"
#include "client/ui/pages/main_ui.h"
#include "client/ui/pages/navi_bar.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/player/game_data.h"
#include "protocol/core/vavovi_client_global.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vessa::TimeSpan;

// The fill is not held to 1 from above: a rest of -30 s in a 300 s period gives 1 + 30 / 300 =
// 1.1. Being at or above the maximum is decided first, so the last row gives 1 where the formula
// alone would give 1 + 9000 / 300 = 31.
TEST(HeaderRulesTest, TheVitalityFill) {
  struct Case {
    std::int32_t Vitality, Max;
    std::int64_t RestSeconds;
    std::int32_t Period;
    float Progress;
  };
  const Case cases[] = {
      {10, 30, 60, 300, 0.8f},    // 300 s with 60 s left
      {10, 30, 300, 300, 0.0f},   // just recovered
      {10, 30, -30, 300, 1.1f},   // overdue: the clock asks the server
      {30, 30, 300, 300, 1.0f},   // at the maximum
      {45, 30, -9000, 300, 1.0f}, // above it, however long ago
  };
  // The float comparison allows for rounding, as 1 - 60 / 300 need not land exactly on 0.8f.
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(VitalityProgress(c.Vitality, c.Max, TimeSpan::FromSeconds(c.RestSeconds), c.Period), c.Progress)
        << c.Vitality << "/" << c.Max << " rest " << c.RestSeconds;
}

TEST(MainScreenRulesTest, TheProtectionTextCountsWholeHours) {
  // Hours run on past a day instead of wrapping and take no leading zero, while minutes and
  // seconds keep two digits. A part of a second is dropped, so 59.5 s stays 0:00:59 and does not
  // round up to a minute.
  const std::pair<TimeSpan, std::string> cases[] = {
      {TimeSpan::FromHours(25), "25:00:00"},
      {TimeSpan::FromSeconds(3 * 3600 + 5 * 60 + 9), "3:05:09"},
      {TimeSpan::FromSeconds(59) + TimeSpan(TimeSpan::TicksPerSecond / 2), "0:00:59"},
  };
  for (const auto& [rest, shown] : cases) EXPECT_EQ(FormatProtectRest(rest), shown);
}

TEST(MainScreenRulesTest, TheDailyResetIsDueByDatesNotHours) {
  const Vessa::DateTime midnight(2026, 3, 2, 0, 0, 0);
  struct Case {
    Vessa::DateTime Now, Last;
    bool Due;
  };
  // The first two rows rule out a test on elapsed time: 120 s across midnight is due, while 86399
  // s within one day is not. The last row rules out a plain "dates differ" test, since a last
  // reset dated tomorrow must not be due.
  const Case cases[] = {
      {midnight.AddSeconds(60), midnight.AddSeconds(-60), true},   // two minutes apart, across midnight
      {midnight.AddSeconds(86399), midnight, false},                // the same day
      {midnight, midnight.AddSeconds(-3 * 86400), true},
      {midnight, midnight.AddSeconds(86400), false},                // a reset in the future
  };
  for (const auto& c : cases) EXPECT_EQ(DailyResetDue(c.Now, c.Last), c.Due);
}

TEST(MainScreenRulesTest, OnlyPlainShortInvitationCodesAreOffered) {
  // Length 64 is the longest accepted, and an empty code is refused. The code with a zero byte
  // passes its length of 5, because a string built from the bare literal would end at "AB" and
  // lose the byte under test.
  const std::pair<std::string, bool> cases[] = {
      {"ABCD1234EFGH5678", true}, {"", false}, {std::string(64, 'A'), true}, {std::string(65, 'A'), false},
      {"AB\nCD", false},          {std::string("AB\0CD", 5), false},         {"AB\x7F", false},
  };
  for (const auto& [code, offered] : cases) EXPECT_EQ(AcceptableInvitationCode(code), offered) << code.size();
}

class PageWidgetsFixture : public ::testing::Test {
protected:
  void SetUp() override { Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd(); }
  // The world must end before the singleton is reset. Left to the fixture's destructor, it would
  // end after the reset.
  void TearDown() override {
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
};

TEST_F(PageWidgetsFixture, TheSpanLayoutStacksBlocksDownwards) {
  auto* layout = world->CreateObject("Layout")->AddComponent<Gui_SpanVerticleLayoutBehavior>();
  layout->YBegin = 10;
  layout->Padding = 20;
  std::vector<Gui_SpanBehavior*> spans;
  for (float height : {100.0f, 50.0f, 0.0f}) {
    auto* span = world->CreateObject("Span", &layout->GetSceneObject())->AddComponent<Gui_SpanBehavior>();
    span->Height = height;
    // The starting y and z differ from the expected ones, so the checks below show that x is kept,
    // y is replaced and z is set to 0.
    span->GetTransform().SetLocalPosition({7, 99, 3});
    spans.push_back(span);
    layout->Spans.push_back(span->GetRefAs<Gui_SpanBehavior>());
  }
  layout->UpdateDisplay();
  EXPECT_FLOAT_EQ(spans[0]->GetTransform().LocalPosition().y, 99.0f) << "nothing before the start";
  // The step starts the components; until then the layout's update leaves the blocks where they
  // are.
  world->Step();
  layout->UpdateDisplay();
  // Each top is the one above plus that block's height and the padding: 10, then 10 + 100 + 20 =
  // 130, then 130 + 50 + 20 = 200. Local y is the negative of this, while BeginY keeps the
  // positive distance downwards.
  const float expected[] = {-10, -130, -200};
  for (std::size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(spans[i]->GetTransform().LocalPosition(), (Engine::Vector3{7, expected[i], 0})) << i;
    EXPECT_FLOAT_EQ(spans[i]->BeginY, -expected[i]);
  }
}

TEST_F(PageWidgetsFixture, TheMarkerIsHeldBetweenTheLastAndTheFirstButton) {
  auto* bar = world->CreateObject("Bar")->AddComponent<Gui_NaviBarBehavior>();
  auto* marker = world->CreateObject("Marker", &bar->GetSceneObject());
  marker->GetTransform().SetLocalPosition({0, -58, 4});
  bar->SelectIcon = marker->GetRef();
  // The buttons run from right to left, so the first gives the upper limit and the last the lower
  // one.
  for (float x : {300.0f, 60.0f, -300.0f}) {
    auto* item = world->CreateObject("Item", &bar->GetSceneObject())->AddComponent<Gui_NaviBarItemBehavior>();
    item->IconMoveX = x;
    bar->NaviBarItems.push_back(item->GetRefAs<Gui_NaviBarItemBehavior>());
  }
  // The value is a position and not a step from the marker's current place: -301 coming after 300
  // gives -300, where adding would give -1. Between the limits it is kept as it is, so 0 does not
  // snap to the button at 60.
  const std::pair<float, float> cases[] = {{0, 0}, {500, 300}, {300, 300}, {-301, -300}, {-1e6f, -300}};
  for (const auto& [dragged, shown] : cases) {
    bar->UpdateDragHori(dragged);
    EXPECT_EQ(marker->GetTransform().LocalPosition(), (Engine::Vector3{shown, -58, 0})) << dragged;
  }
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent

namespace VavoviScripts::GuiComponent {
namespace {

// The chest badge counts the finished stove, and the challenge chest once
// its stars are in, while the game configuration is loaded and the day's
// challenge chests remain.
TEST(NaviBarBadgesTest, TheChestBadgeCountsTheChallengeChestWhenItsStarsAreIn) {
  struct Case {
    const char* name;
    bool gameConfig;
    std::int32_t stars, times;
    std::int32_t count;
  };
  const Case cases[] = {
      {"stars in", true, 5, 0, 1},          {"stars past the goal", true, 9, 0, 1},
      {"one star short", true, 4, 0, 0},    {"no game configuration", false, 5, 0, 0},
      {"the day's chests taken", true, 5, 1, 0},
  };
  Vavovi::VavoviClientGlobal::TestScope scope;
  auto player = std::make_shared<Vavovi::Model::PlayerConfig>();
  auto cat = std::make_shared<Vavovi::Model::ChallengeCatConfig>();
  // The goal the rows are measured against: 5 and 9 stars reach it, 4 do not.
  cat->Star = 5;
  player->ChallengeCatConfigs.push_back(cat);
  Vavovi::Model::PlayerConfig::SetDefault(player);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each row, so the null of one row does not carry over to the next.
    Vavovi::Model::DudodGameConfig::SetDefault(c.gameConfig ? std::make_shared<Vavovi::Model::DudodGameConfig>() : nullptr);
    auto data = std::make_shared<Vavovi::Model::GameData>();
    data->ChallengeChest = std::make_shared<Vavovi::Model::ChestState>();
    data->ChallengeChest->Value = c.stars;
    data->ChallengeChest->Times = c.times;
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetData(data);
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    // The check is static and reads the defaults and the cache set above, so no bar or world is
    // needed. No stove is filled in here, so a count of 1 comes from the challenge chest.
    EXPECT_EQ(Gui_NaviBarBehavior::CheckChest(), c.count);
  }
  // The expectations above do not stop the test on failure, so a failing row still reaches this
  // clearing and later tests do not inherit these configurations.
  Vavovi::Model::DudodGameConfig::SetDefault(nullptr);
  Vavovi::Model::PlayerConfig::SetDefault(nullptr);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
