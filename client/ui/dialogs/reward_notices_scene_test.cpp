// The detail tip, the quest banner, the key event panel and the level-up
// window's two character pages as the ui pack builds them, over one
// offscreen canvas: every reference of the templates set, nothing warned,
// and each shown once. DUDOD_NOTICES_SCREENSHOT, DUDOD_LEVELUP_SCREENSHOT
// and DUDOD_CASTLE_SCREENSHOT name PNGs that keep the frames for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/dialogs/pack_sprites_fixture_test.h"
#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/entry/resource_sub_system.h"
#include "client/ui/dialogs/detail_tips.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/key_event_panel.h"
#include "client/ui/dialogs/levelup_window.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/ui/dialogs/quest_notices.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/config/game_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/reward_pool.h"
#include "model/player/game_data.h"
#include "model/quests/quest_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/daily_messages.h"

namespace Vavovi {
namespace {

using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

// Stores one caption under its key, as the widgets look it up. A key left out here raises no
// failure through the log, because the listener below drops "ClientTextInfo not found" lines; it
// shows only where a test compares the text.
void AddNoticeText(Model::Testing::FakeModelData& data, const char* key, const char* text) {
  auto info = std::make_shared<Model::ClientTextInfo>();
  info->Text = std::string(text);
  data.Add<Model::ClientTextInfo>(key, info);
}

TEST(RewardNoticesScene, TheTipBannerKeyEventAndCastlePagesShowOnScreen) {
  TesselRezSingleton::ResetAfterWorldEnd();
  TesselRezApplication::Initialize();
  TesselRezSingleton::Instance();
  // The scope and the fake data are declared outside the inner block, so they outlive the world
  // whose windows read them.
  VavoviClientGlobal::TestScope scope;
  Model::Testing::FakeModelData data;
  // Level 4 is what the castle page's caption is checked against at the end.
  auto game = std::make_shared<Model::GameData>();
  game->CharacterLevel = 4;
  VavoviClientGlobal::DataCache()->SetData(game);
  // One pool item covers both ways a range is written: 100 to 250 becomes "100-250", while 3 to 3
  // becomes just "3". The hotpot range is left unset, so its row has to stay hidden.
  auto pool = std::make_shared<Model::RewardPool>();
  auto item = std::make_shared<Model::RewardPoolItem>();
  item->GoldMin = 100;
  item->GoldMax = 250;
  item->DiamondMin = item->DiamondMax = 3;
  pool->PoolItems = {item};
  data.Add("notice-scene-timer", pool);
  // The pool is reached through the configuration: a timer chest reads TimerChestReward, whose
  // value must equal the key the pool was added under. The default configuration is shared by the
  // whole process, so it is cleared again at the end.
  auto config = std::make_shared<Model::DudodGameConfig>();
  config->TimerChestReward = "notice-scene-timer";
  Model::DudodGameConfig::SetDefault(config);
  // An empty record is enough here, since the banner's checked text comes from the captions; its
  // key must match the one sent with QuestAdded below.
  data.Add("Quest_Harbour", std::make_shared<QuestModel::QuestInfo>());
  AddNoticeText(data, "ClientText.QuestAdded", "New quest!");
  // The {0} takes the name of the opened system, which has a caption of its own keyed by enum type
  // and value: "{0} is open" with "The gold cat" gives "The gold cat is open".
  AddNoticeText(data, "ClientText.KeyEvent_SystemOpened", "{0} is open");
  AddNoticeText(data, "Vavovi.Model.GameSystemEnum.GoldCat", "The gold cat");
  AddNoticeText(data, "ClientText.CastleLevelup", "Castle level {0}");
  AddNoticeText(data, "ClientText.CurrentCharacterLevel", "Level");
  {
    // The inner block ends the world before the singleton is reset and the application quits
    // below.
    auto world = std::make_unique<Engine::World>();
    // The component types are registered before the canvas is built, because its JSON names them
    // by string.
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    RegisterClientComponents(world->Components());
    RegisterDialogComponents(world->Components());
    std::vector<std::string> logs;
    // The listener writes into a local vector by reference, so it must be removed while that
    // vector still exists. Searching backwards from position 0 matches only at the start of the
    // message, which makes it a prefix test.
    const auto logId = Engine::AddLogListener([&logs](const Engine::LogMessage& m) {
      // The bound captions read the game's text store, which this test leaves empty.
      if (m.Type != Engine::LogType::Log && std::string_view(m.Text).rfind("ClientTextInfo not found", 0) != 0)
        logs.push_back(std::string(m.Text));
    });
    auto backend = DialogsTesting::AttachOffscreenWindow(*world);
    ASSERT_TRUE(backend);
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui").Loaded);
    // This producer serves sprites by name from the world's packs through the global mapper, so
    // the returned handle is kept and disposed of before the world goes.
    auto keep = Vessa::Rez::RezMapper::Global()->ProvideProducer<SpriteResource>(
        std::make_shared<DialogsTesting::PackSpritesDouble>(*world));
    // Each window gets a host of its own, so one host's count of made windows tells whether its
    // template was built. The holder names are the ones looked up below, and the chest picture
    // gives the tip something to stand beside.
    auto desc = Engine::ParseSceneJson(R"({"name":"Canvas","rect":{},"components":[
      {"type":"Canvas","renderMode":"ScreenSpaceOverlay","scaleMode":"ScaleWithScreenSize",
       "referenceResolution":[720,1280],"matchWidthOrHeight":1},{"type":"WindowManagerComponent"}],
      "children":[
       {"name":"Back","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
        "components":[{"type":"Image","color":[0.16,0.34,0.3,1]}]},
       {"name":"Chest","rect":{"position":[-120,-330],"size":[96,80]},
        "components":[{"type":"Image","sprite":"Chest/Quality3_close"}]},
       {"name":"Tip","rect":{"size":[0,0]},"components":[{"type":"DialogHost","Windows":["Dialogs/DetailTip"]}]},
       {"name":"Banner","rect":{"position":[0,480],"size":[0,0]},
        "components":[{"type":"DialogHost","Windows":["Dialogs/QuestNotice"]}]},
       {"name":"KeyEvent","rect":{"size":[0,0]},"components":[{"type":"DialogHost","Windows":["Dialogs/KeyEvent"]}]},
       {"name":"Dialogs","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
        "components":[{"type":"DialogHost","Windows":["Dialogs/Levelup"]}]}]})");
    ASSERT_TRUE(desc);
    std::vector<std::string> warnings;
    // The build reports problems in this list rather than through the log, so it is checked
    // separately.
    auto* canvas = world->BuildTemplate(*desc, warnings);
    ASSERT_TRUE(warnings.empty()) << warnings.front();
    canvas->SetActive(true);
    // The hosts make their windows while the world runs, so 4 steps of 0.3, 1.2 seconds in all,
    // pass before they are asked for.
    Vavovi::DialogsTesting::StepFrames(*world, 4, 0.3);
    // Gives the single window a holder's host has made, or null when the host is absent or has
    // made none or several. The holder must be one of the canvas's children.
    auto made = [&](const char* holder) {
      auto* host = canvas->Find(holder)->GetComponent<DialogHost>();
      return host && host->Made().size() == 1 ? host->Made()[0].Get() : nullptr;
    };
    auto* tipObject = made("Tip");
    auto* bannerObject = made("Banner");
    auto* keyObject = made("KeyEvent");
    auto* levelupObject = made("Dialogs");
    // The objects are checked before their components are fetched, since each is dereferenced
    // next.
    ASSERT_TRUE(tipObject && bannerObject && keyObject && levelupObject);
    auto* tip = tipObject->GetComponent<DetailWindowComponent>();
    auto* banner = bannerObject->GetComponent<QuestNoticeTips>();
    auto* keyEvent = keyObject->GetComponent<KeyEventPanel>();
    auto* levelup = levelupObject->GetComponent<LevelupComponent>();
    ASSERT_TRUE(tip && banner && keyEvent && levelup);
    ASSERT_NE(tip->Mask(), nullptr) << "the \"SimpleMask\" of the ui pack";
    EXPECT_TRUE(banner->NoticeEnabled());

    // The tip beside the chest, the banner and the key event at rest.
    auto vo = std::make_shared<ClientModel::ChestDetailVo>();
    vo->ChestType = Model::ChestTypes::Timer;
    vo->Pos = canvas->Find("Chest")->GetTransform().Position();
    // The record reaches the tip through the mapper and is handled within this call: the texts and
    // the position are read below without a frame in between.
    Vessa::Rez::RezMapper::Global()->Handle<ClientModel::ChestDetailVo>(vo);
    EXPECT_EQ(tip->Gold.Get()->text(), "100-250");
    EXPECT_EQ(tip->Diamond.Get()->text(), "3");
    // A row is the parent of its digit group, so hiding is checked on the parent, not on the
    // digits.
    EXPECT_FALSE(tip->Hotpot.Get()->GetSceneObject().Parent()->ActiveSelf());
    // Corner 0 is the lower left one, so its y is the bottom edge.
    const auto corners = tip->BG.Get()->GetSceneObject().GetRectTransform()->GetWorldCorners();
    EXPECT_NEAR(corners[0].y, vo->Pos.y + 50, 0.5) << "the shown rows' bottom edge 50 above the chest";
    // Both notices are triggered through the events the game itself raises, not by calling the
    // widgets.
    Zozad::Get().QuestAdded.Invoke(Vessa::NullableString(std::string("Quest_Harbour")));
    auto opened = std::make_shared<Protocol::OpenGameSystemNotify>();
    opened->GameSystem = Model::GameSystemEnum::GoldCat;
    VavoviClientGlobal::DataCache()->OpenGameSystemUpdated.Invoke(opened);
    // 20 steps of 0.06 make 1.2 seconds. The checks need a moment when both notices are up
    // together, so a change to this time has to stay within their showing.
    Vavovi::DialogsTesting::StepFrames(*world, 20, 0.06);
    EXPECT_TRUE(bannerObject->ActiveSelf());
    EXPECT_EQ(banner->CompleteText.Get()->GetText(), "New quest!");
    EXPECT_TRUE(keyObject->ActiveSelf());
    EXPECT_EQ(keyEvent->MessageText.Get()->GetText(), "The gold cat is open");
    DialogsTesting::KeepFrame(*backend, "DUDOD_NOTICES_SCREENSHOT");
    // The mask goes away within the call, before the level-up window is opened over the same
    // canvas.
    tip->ClickMask();
    EXPECT_FALSE(tip->Mask()->ActiveSelf());

    // The character page with its digits, then the castle page.
    auto levelVo = std::make_shared<ClientModel::CharacterLevelUpVo>();
    // No callback is set on this record, as only the page's display is checked here.
    Vessa::Rez::RezMapper::Global()->Handle<ClientModel::CharacterLevelUpVo>(levelVo);
    // The rows come in one after another and CanClose holds only once they are in, hence the long
    // run: 80 steps of 0.06 make 4.8 seconds.
    Vavovi::DialogsTesting::StepFrames(*world, 80, 0.06);
    auto* character = levelup->CharacterLvUp.Get();
    ASSERT_NE(character, nullptr);
    EXPECT_TRUE(character->CanClose());
    ASSERT_NE(character->VitalityAdd.Get(), nullptr);
    EXPECT_FALSE(character->VitalityAdd.Get()->Images().empty()) << "the increase drawn in glyphs";
    DialogsTesting::KeepFrame(*backend, "DUDOD_LEVELUP_SCREENSHOT");
    // Both pages belong to the same component. The castle page is started by a direct call after
    // the reset, so no second record is sent.
    character->ResetDiaplay();
    character->CastleLevelUp();
    Vavovi::DialogsTesting::StepFrames(*world, 12, 0.06);
    EXPECT_TRUE(character->CanClose());
    EXPECT_EQ(character->NewCastle.Get()->GetSprite()->Name, "Castle/S4");
    // The caption "Castle level {0}" is filled with the character level 4 set at the top.
    EXPECT_EQ(character->LevelUpText.Get()->GetText(), "Castle level 4");
    DialogsTesting::KeepFrame(*backend, "DUDOD_CASTLE_SCREENSHOT");
    // Removing the listener first limits the check to what was logged while the windows ran;
    // messages from the teardown are not collected.
    Engine::RemoveLogListener(logId);
    EXPECT_TRUE(logs.empty()) << logs.front();
    keep->Dispose();
  }
  // The configuration would otherwise stay the default for later tests in this process, naming a
  // pool they do not have.
  Model::DudodGameConfig::SetDefault(nullptr);
  TesselRezSingleton::ResetAfterWorldEnd();
  TesselRezApplication::Quit();
}

}  // namespace
}  // namespace Vavovi
