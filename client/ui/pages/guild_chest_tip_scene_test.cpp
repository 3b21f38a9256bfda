// The guild chest's tip on the shipped "MainUI" scene, as the player opens it
// from each weekly reward bar's "?", on every window shape the screens are
// fitted to and in each shipped language. The bars' "?" stand by the
// screen's right side: the tip opened flush against that edge, its numbers
// touching it, and it carried no title. It now keeps its margin inside the
// game's picture on every side, reads its title in the player's language,
// and leaves its own "?" uncovered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/dialogs/detail_tips.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/items/guild_views.h"
#include "client/ui/pages/hosted_windows_fixture_test.h"
#include "client/ui/pages/page_components.h"
#include "model/cache/client_game_data_cache.h"
#include "model/guild/guild_records.h"
#include "model/player/game_data.h"
#include "model/player/guild_membership.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

using HostedTesting::LookName;
using HostedTesting::ShapesAndLanguages;
using HostedTesting::WindowLook;

std::string Box(const Engine::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}

class GuildChestTip : public HostedTesting::HostedWindowsFixture, public ::testing::WithParamInterface<WindowLook> {
protected:
  // The player of the fixture in a guild of level 1, the page shown.
  void OpenTheGuildPage() {
    ASSERT_NO_FATAL_FAILURE(Load(GetParam().Language, GetParam().Width, GetParam().Height));
    world_->SetBackend(nullptr);
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    const auto& save = cache->Data();
    ASSERT_NE(save, nullptr);
    save->OpenedGameSystem.push_back(Vavovi::Model::GameSystemEnum::Guild);
    save->Guild = std::make_shared<Vavovi::Model::PlayerGuildData>();
    auto guild = std::make_shared<Vavovi::GuildModel::GuildData>();
    guild->Id = Vessa::NullableString("G-2041");
    guild->Name = Vessa::NullableString("Loopback Cooks");
    guild->GuildLevel = 1;
    cache->UpdateGuild(guild);
    Vavovi::Zozad::Get().GuiTweenToPage.Invoke(0);
    Seconds(20, 0.1);
  }
  // The tip the windows share: the one a dialog host made.
  Vavovi::DetailWindowComponent* Tip() {
    for (auto* tip : world_->FindAllOfType<Vavovi::DetailWindowComponent>(true))
      if (const auto* parent = tip->GetSceneObject().Parent(); parent && parent->GetComponent<Vavovi::DialogHost>())
        return tip;
    return nullptr;
  }
};

TEST_P(GuildChestTip, EachBarsTipKeepsItsMarginInsideThePictureAndReadsItsTitle) {
  ASSERT_NO_FATAL_FAILURE(OpenTheGuildPage());
  auto* main = world_->FindFirstOfType<Gui_GuildMainBehavior>();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(main->GetSceneObject().ActiveInHierarchy()) << "the guild's own view is shown";
  auto* tip = Tip();
  ASSERT_NE(tip, nullptr);
  ASSERT_NE(tip->BG.Get(), nullptr);
  const Engine::SceneObject& background = tip->BG.Get()->GetSceneObject();
  const Engine::SceneObject* title = tip->GetSceneObject().Find("Title");
  ASSERT_NE(title, nullptr) << "the tip has a title";
  const auto* titleText = title->GetComponent<Engine::Text>();
  ASSERT_NE(titleText, nullptr);
  ASSERT_GT(tip->EdgeMargin, 0.f) << "the tip keeps a margin from the screen's edges";
  const float units = background.GetRectTransform()->GetRect().width;
  ASSERT_GT(units, 0.f);
  const Engine::Rect picture = world_->MainCamera()->PixelRect();
  // Every reward bar of the page, each with its "?".
  const auto bars = world_->FindAllOfType<Gui_GuildRewardProgressBehavior>(false);
  EXPECT_EQ(bars.size(), 4u);
  for (auto* bar : bars) {
    SCOPED_TRACE(Engine::Testing::PathOf(bar->GetSceneObject()));
    Engine::Button* button = bar->ChestPreviewButton.Get();
    ASSERT_NE(button, nullptr);
    const Engine::Rect asker = Engine::Testing::SeenBounds(*world_, button->GetSceneObject());
    const auto at = Vavovi::TipScreenPoint(button->GetSceneObject());
    TapAt({at.x, at.y});
    Frames(2);
    ASSERT_NE(tip->Mask(), nullptr);
    EXPECT_TRUE(tip->Mask()->ActiveSelf()) << "the tap opened the tip";
    EXPECT_SEEN(*world_, title);
    EXPECT_EQ(titleText->GetText(), Text("ClientText.Lebel_ChestPreview"));
    const Engine::Rect box = Engine::Testing::SeenBounds(*world_, background);
    // The margin as the tip is drawn on this screen; half a pixel of slack
    // for the sums of scaled floats.
    const float margin = tip->EdgeMargin * box.width / units - 0.5f;
    EXPECT_GE(box.xMin() - picture.xMin(), margin) << Box(box) << " in " << Box(picture);
    EXPECT_GE(picture.xMax() - box.xMax(), margin) << Box(box) << " in " << Box(picture);
    EXPECT_GE(box.yMin() - picture.yMin(), margin) << Box(box) << " in " << Box(picture);
    EXPECT_GE(picture.yMax() - box.yMax(), margin) << Box(box) << " in " << Box(picture);
    const Engine::Rect titleBox = Engine::Testing::SeenBounds(*world_, *title);
    EXPECT_TRUE(titleBox.xMin() >= box.xMin() && titleBox.xMax() <= box.xMax() && titleBox.yMin() >= box.yMin() &&
                titleBox.yMax() <= box.yMax())
        << "the title " << Box(titleBox) << " on the tip " << Box(box);
    const Engine::Rect over = Engine::Intersect(box, asker);
    EXPECT_FALSE(over.width > 0 && over.height > 0) << "the tip " << Box(box) << " covers its \"?\" " << Box(asker) << " in " << Box(picture);
    tip->ClickMask();
    Frames(2);
  }
}

INSTANTIATE_TEST_SUITE_P(WindowShapesAndLanguages, GuildChestTip, ::testing::ValuesIn(ShapesAndLanguages()), LookName);

}  // namespace
}  // namespace VavoviScripts::GuiComponent
