// The guild title badges' tips on the shipped "MainUI" scene, in each
// language: every badge of every window that shows one (the guild detail's
// member rows, the guild adventure ranking's rows, the player window's
// guild title), tapped where the player sees it, opens its tip above that
// window: the tip reads the title's name and is topmost at its centre (it
// was drawn on the page's canvas, under the windows, and was seen only once
// the window closed). DUDOD_GUILD_TIP_SCREENSHOT names a PNG that keeps the
// frame of the last tip for a look.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/ui/dialogs/guild_dialogs.h"
#include "client/ui/dialogs/player_info.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/ui/items/guild_adventure.h"
#include "client/ui/items/guild_member_rows.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/guild_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tooltip_component.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_enums.h"
#include "model/guild/guild_records.h"
#include "model/player/game_data.h"
#include "model/player/profile_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
using Vavovi::GuildModel::GuildMemberInfo;
using Vavovi::GuildModel::GuildMemberTitle;
using Vessa::Extensions::Tessel::ToolTipComponent;

constexpr std::int64_t kMe = 1;
const GuildMemberTitle kTitles[] = {GuildMemberTitle::Captain, GuildMemberTitle::ViceCaptain,
                                    GuildMemberTitle::Manager, GuildMemberTitle::Member};

class GuildTitleTipsScene : public PagesTesting::ShippedSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
  void Load() {
    const auto texts = Vavovi::ShippedTextsTesting::ShippedTexts(GetParam());
    ASSERT_FALSE(texts.empty());
    Vavovi::ShippedTextsTesting::AddShippedTexts(data_, texts, rows_);
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui"}));
    ConnectClient();
    auto save = std::make_shared<Model::GameData>();
    save->Id = kMe;
    save->CharacterLevel = 12;
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save);
    // The player's own guild: one member of each title, the player first.
    guild_ = std::make_shared<Vavovi::GuildModel::GuildData>();
    guild_->Id = std::string("G-2041");
    guild_->Name = std::string("Loopback Cooks");
    std::int64_t id = kMe;
    for (const auto title : kTitles) {
      auto m = std::make_shared<GuildMemberInfo>();
      m->Id = id++;
      m->PlayerName = std::string("Cook ") + std::to_string(m->Id);
      m->Title = title;
      m->Rank = static_cast<std::int32_t>(1000 - m->Id);
      guild_->Members.push_back(m);
    }
    cache->UpdateGuild(guild_);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
  }

  // Taps the badge where the player sees it; the tip then reads `title`'s
  // name and is seen, topmost at its centre, over the window.
  void ExpectTipAbove(const Engine::SceneObject& badge, GuildMemberTitle title) {
    ASSERT_SEEN(*world_, &badge);
    TapAt(Engine::Testing::SeenBounds(*world_, badge).Center());
    Frames(2);
    auto* tip = ToolTipComponent::Instance();
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->IsActive()) << "the badge opens its tip";
    ASSERT_NE(tip->TooltipText.Get(), nullptr);
    EXPECT_EQ(tip->TooltipText.Get()->GetText(), Model::ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(title)));
    EXPECT_SEEN(*world_, &tip->TooltipText.Get()->GetSceneObject());
    // The tip hangs from the badge, overlapping its lower edge, on the
    // badge's own canvas or another: the badge and the tip are measured in
    // one space.
    const Engine::Rect mark = Engine::Testing::SeenBounds(*world_, badge);
    const Engine::Rect panel = Engine::Testing::SeenBounds(*world_, tip->GetSceneObject());
    EXPECT_TRUE(panel.xMin() <= mark.Center().x && mark.Center().x <= panel.xMax())
        << "the tip spans " << panel.xMin() << " to " << panel.xMax() << ", the badge's centre is at " << mark.Center().x;
    EXPECT_TRUE(panel.yMax() > mark.yMin() && panel.yMax() < mark.Center().y)
        << "the tip's top at " << panel.yMax() << ", the badge from " << mark.yMin() << " to " << mark.yMax();
    // The panel under its text is the tip's, not the window's.
    const auto* top = Engine::Testing::TopmostDrawnAt(*world_, {panel.x + 4, panel.y + 4});
    EXPECT_EQ(top, &tip->GetSceneObject()) << "the tip's corner lies under "
                                           << (top ? Engine::Testing::PathOf(*top) : std::string("nothing"));
  }

  void Close(Engine::SceneObject& window) {
    auto* popup = window.GetComponent<Vavovi::PopUpWindowComponent>();
    ASSERT_NE(popup, nullptr);
    popup->Close(false);
    Frames(60);
  }

  Model::Testing::FakeModelData data_;
  int rows_ = 0;
  std::shared_ptr<Vavovi::GuildModel::GuildData> guild_;
};

TEST_P(GuildTitleTipsScene, EveryBadgeOfEveryWindowOpensItsTipAboveTheWindow) {
  ASSERT_NO_FATAL_FAILURE(Load());
  auto& mapper = *Vessa::Rez::RezMapper::Global();

  {
    SCOPED_TRACE("the guild detail's member rows");
    auto vo = std::make_shared<Vavovi::ClientModel::GuildDetailVo>();
    vo->Guild = guild_;
    mapper.Handle(vo);
    Frames(60);
    auto* dialog = world_->FindFirstOfType<Vavovi::GuildDetailDialog>(true);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->GetSceneObject().ActiveInHierarchy());
    int badges = 0;
    for (const auto& item : dialog->GuildMemberItems) {
      auto* row = item.Get() ? item.Get()->GetComponent<Gui_GuildMemberItemBehavior>() : nullptr;
      ASSERT_NE(row, nullptr);
      if (!item.Get()->ActiveInHierarchy() || !row->DisplayedData()) continue;
      SCOPED_TRACE(*row->DisplayedData()->PlayerName);
      ASSERT_NE(row->MemberTitle.Get(), nullptr);
      ExpectTipAbove(row->MemberTitle.Get()->GetSceneObject(), row->DisplayedData()->Title);
      ++badges;
    }
    EXPECT_EQ(badges, static_cast<int>(guild_->Members.size())) << "one badge a member";
    Close(dialog->GetSceneObject());
  }

  {
    SCOPED_TRACE("the guild adventure ranking's rows");
    auto adventure = std::make_shared<Vavovi::GuildModel::GuildAdventureInfo>();
    for (const auto& m : guild_->Members) {
      auto p = std::make_shared<Vavovi::GuildModel::GuildAdventurePlayerInfo>();
      p->PlayerId = m->Id;
      p->PlayerName = m->PlayerName;
      p->TowerCount = static_cast<std::int32_t>(10 - m->Id);
      p->Score = static_cast<std::int32_t>(100 * (10 - m->Id));
      adventure->Players.push_back(p);
    }
    auto vo = std::make_shared<Vavovi::ClientModel::GuildAdventureRankVo>();
    vo->GuildAdventure = adventure;
    mapper.Handle(vo);
    Frames(60);
    auto* dialog = world_->FindFirstOfType<Vavovi::GuildAdventureRankDialog>(true);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->GetSceneObject().ActiveInHierarchy());
    int badges = 0;
    for (const auto& item : dialog->PlayerItems) {
      auto* row = item.Get() ? item.Get()->GetComponent<Gui_GuildAdventurePlayerItemBehavior>() : nullptr;
      ASSERT_NE(row, nullptr);
      if (!item.Get()->ActiveInHierarchy() || !row->DisplayedData()) continue;
      const auto member = guild_->GetMember(row->DisplayedData()->PlayerId);
      ASSERT_NE(member, nullptr);
      SCOPED_TRACE(*member->PlayerName);
      ASSERT_NE(row->MemberTitle.Get(), nullptr);
      ExpectTipAbove(row->MemberTitle.Get()->GetSceneObject(), member->Title);
      ++badges;
    }
    EXPECT_EQ(badges, static_cast<int>(guild_->Members.size())) << "one badge a player";
    Close(dialog->GetSceneObject());
  }

  for (const auto title : kTitles) {
    SCOPED_TRACE("the player window of a " + Model::ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(title)));
    auto info = std::make_shared<Model::PlayerPublicInfo>();
    info->PlayerId = 40 + static_cast<std::int64_t>(title);
    info->PlayerName = std::string("Pepper Rival");
    info->GuildId = std::string("G-7");
    info->GuildName = std::string("Harbour Pans");
    info->GuildTitle = title;
    auto vo = std::make_shared<Vavovi::ClientModel::PlayerInfoVo>();
    vo->Info = info;
    mapper.Handle(vo);
    Frames(60);
    auto* window = world_->FindFirstOfType<Vavovi::PlayerInfoWindow>(true);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->GetSceneObject().ActiveInHierarchy());
    ASSERT_NE(window->GuildTitle.Get(), nullptr);
    ExpectTipAbove(window->GuildTitle.Get()->GetSceneObject(), title);
    if (title == GuildMemberTitle::Member) Keep("DUDOD_GUILD_TIP_SCREENSHOT");
    Close(window->GetSceneObject());
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, GuildTitleTipsScene, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace VavoviScripts::GuiComponent
