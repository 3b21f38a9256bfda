// The guild detail window's own buttons on the shipped "MainUI" scene, in
// each language, in each state a player opens it in: before its data has
// come (none of the guild's buttons: Join and Leave share one place, and
// the first draw showed both there), a guild the player may join (Join
// alone), and the player's own guild (Leave and Edit, no Join). What shows
// is seen where the player taps it; what does not is drawn nowhere.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/app/pop_up_window_component.h"
#include "client/ui/dialogs/guild_dialogs.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/guild_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/fake_model_data_test.h"
#include "model/guild/guild_enums.h"
#include "model/guild/guild_records.h"
#include "model/player/game_data.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
using Vavovi::GuildModel::GuildMemberInfo;
using Vavovi::GuildModel::GuildMemberTitle;

constexpr std::int64_t kDetailViewer = 1;

class GuildDetailButtonsScene : public PagesTesting::ShippedSceneFixture,
                                public ::testing::WithParamInterface<const char*> {
protected:
  void Load() {
    const auto texts = Vavovi::ShippedTextsTesting::ShippedTexts(GetParam());
    ASSERT_FALSE(texts.empty());
    Vavovi::ShippedTextsTesting::AddShippedTexts(data_, texts, rows_);
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui"}));
    ConnectClient();
    auto save = std::make_shared<Model::GameData>();
    save->Id = kDetailViewer;
    save->CharacterLevel = 12;
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
  }

  static std::shared_ptr<Vavovi::GuildModel::GuildData> Guild(const char* id, std::int64_t captain) {
    auto guild = std::make_shared<Vavovi::GuildModel::GuildData>();
    guild->Id = std::string(id);
    guild->Name = std::string("Loopback Cooks");
    auto m = std::make_shared<GuildMemberInfo>();
    m->Id = captain;
    m->PlayerName = std::string("Cook ") + std::to_string(captain);
    m->Title = GuildMemberTitle::Captain;
    guild->Members.push_back(m);
    return guild;
  }

  Model::Testing::FakeModelData data_;
  int rows_ = 0;
};

TEST_P(GuildDetailButtonsScene, EachStateShowsOnlyItsButtons) {
  ASSERT_NO_FATAL_FAILURE(Load());
  struct Case {
    const char* Name;
    bool HasData;
    bool Mine;
    bool Join, Exit, Edit;
  };
  const Case cases[] = {
      {"opened before its data", false, false, false, false, false},
      {"a guild the player may join", true, false, true, false, false},
      {"the player's own guild, as its captain", true, true, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto vo = std::make_shared<Vavovi::ClientModel::GuildDetailVo>();
    if (c.HasData) vo->Guild = Guild(c.Mine ? "G-2041" : "G-7", c.Mine ? kDetailViewer : 99);
    if (c.Mine) Vavovi::VavoviClientGlobal::DataCache()->UpdateGuild(vo->Guild);
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    // The first frames the window draws, before any redraw of its data.
    Frames(2);
    auto* dialog = world_->FindFirstOfType<Vavovi::GuildDetailDialog>(true);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->GetSceneObject().ActiveInHierarchy()) << "the window opens";
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE(frame == 0 ? "its first draw" : "at rest");
      const struct {
        const char* Name;
        Engine::Button* Button;
        bool Shown;
      } buttons[] = {{"Join", dialog->ButtonJoinGuild.Get(), c.Join},
                     {"Leave", dialog->ButtonExitGuild.Get(), c.Exit},
                     {"Edit", dialog->ButtonEditGuild.Get(), c.Edit}};
      for (const auto& b : buttons) {
        SCOPED_TRACE(b.Name);
        ASSERT_NE(b.Button, nullptr);
        const Engine::SceneObject& object = b.Button->GetSceneObject();
        EXPECT_EQ(object.ActiveInHierarchy(), b.Shown);
        if (b.Shown) {
          EXPECT_SEEN(*world_, object.Find("Label"));
        }
      }
      Frames(60);
    }
    auto* popup = dialog->GetComponent<Vavovi::PopUpWindowComponent>();
    ASSERT_NE(popup, nullptr);
    popup->Close(false);
    Frames(60);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, GuildDetailButtonsScene, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace VavoviScripts::GuiComponent
