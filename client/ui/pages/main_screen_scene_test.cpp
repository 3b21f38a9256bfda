// The "MainUI" scene loaded from its description in a headless world, with
// every page component registered, the player's data in the cache and a
// game connection over a loopback transport: the start order, the seams,
// the notice chain, the pushes, swipes through the engine's pointer, the
// channel-2 clocks, and a scene change before anything it started has run.
//
// The scene's own door (from the ui pack) answers "Scene.Actions.OpenDoor";
// the fixture only records that it was asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/ui/dialogs/card_windows.h"
#include "client/viewobjects/card_vos.h"
#include "model/pets/profession_records.h"
#include "protocol/messages/pet_messages.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/level_records.h"
#include "framework/data/data_collection.h"
#include "client/app/data_service.h"
#include "client/entry/client_components.h"
#include "client/entry/gui_sub_system.h"
#include "client/entry/main_screen_seams.h"
#include "client/entry/mapping_sub_system.h"
#include "client/texts/client_text.h"
#include "client/texts/string_helper.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/character_abilities.h"
#include "client/ui/dialogs/currency_fly.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "platform/engine/draw_order_test_support.h"
#include "platform/engine/layout.h"
#include "platform/engine/resource_pack.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/ui/dialogs/door_component.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/ui/items/castle_item.h"
#include "client/entry/card_image_test_support.h"
#include "client/ui/items/card_item.h"
#include "client/ui/pages/card_page.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/pages/header.h"
#include "client/ui/pages/level_island.h"
#include "client/texts/page_id_helper.h"
#include "client/ui/pages/home_page.h"
#include "client/ui/pages/main_screen_rules_test_support.h"
#include "client/ui/pages/main_ui.h"
#include "client/ui/pages/navi_bar.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/ui/pages/level_tables_fixture_test.h"
#include "client/ui/pages/screen_drag.h"
#include "client/ui/pages/shop_pages.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/purchase.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/format.h"
#include "framework/foundation/function_context.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/config/pet_config_rules.h"
#include "model/config/player_config.h"
#include "model/config/ads_config.h"
#include "model/config/shop_config.h"
#include "framework/data/data_storage.h"
#include "framework/types/lz4_codec.h"
#include "framework/engine/tooltip_component.h"
#include "model/config/config_records.h"
#include "model/config/game_config.h"
#include "model/config/social_config.h"
#include "model/core/model.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "model/config/battle_config.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/player/player_records.h"
#include "model/player/profile_records.h"
#include "model/player/game_data.h"
#include "model/player/state_records.h"
#include "platform/engine/application.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/social_messages.h"
#include "testing/manual_device.h"
#include "servers/loopback/server_samples.h"
#include "testing/seen/seen.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "client/ui/pages/level_screen_drag.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::Zozad;
using Vessa::Networking::Testing::LoopbackTransport;
namespace ClientModel = Vavovi::ClientModel;

// Records the dialogs and errors handed to the mapper, in order.
class SceneDialogRecorder final : public Vessa::RootObject,
                                  public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo>,
                                  public Vessa::Rez::IRezHandler<ClientModel::YesNoDialogVo>,
                                  public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.SceneDialogRecorder"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) override { Ok.push_back(vo); }
  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) override { YesNo.push_back(vo); }
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& e) override { Errors.push_back(e); }
  std::vector<std::shared_ptr<ClientModel::OkDialogVo>> Ok;
  std::vector<std::shared_ptr<ClientModel::YesNoDialogVo>> YesNo;
  std::vector<std::shared_ptr<Vessa::ErrorResult>> Errors;
};

std::string SceneText(std::string_view key) { return Vavovi::Client::TextHelper::GetText(key); }

// The main line "M.1", "M.2", "M.3" of the level table and, when given a
// pet table, its enabled pets as the data module lists them.
class MainLineLevels final : public PagesTesting::LevelTablesData {
public:
  explicit MainLineLevels(std::shared_ptr<Vessa::DataCollection> pets = nullptr) : pets_(std::move(pets)) {
    numberedMainLevels = true;
    MakeMainLevels(3);
  }
  Vessa::Collections::Enumerable<std::shared_ptr<Vavovi::Model::PetInfo>> GetPetInfosExceptWith(
      const std::vector<std::string>& except) override {
    auto list = std::make_shared<std::vector<std::shared_ptr<Vavovi::Model::PetInfo>>>();
    if (pets_)
      for (const auto& row : pets_->DataObjects())
        if (auto pet = row->GetObject<Vavovi::Model::PetInfo>(); pet && pet->Enabled && !pet->Abandoned &&
                                                               std::find(except.begin(), except.end(),
                                                                         row->DataId().value_or("")) == except.end())
          list->push_back(std::move(pet));
    return Vessa::Collections::Enumerable<std::shared_ptr<Vavovi::Model::PetInfo>>::Generate([list]() {
      return [list, i = std::size_t{0}]() mutable -> const std::shared_ptr<Vavovi::Model::PetInfo>* {
        return i < list->size() ? &(*list)[i++] : nullptr;
      };
    });
  }

private:
  std::shared_ptr<Vessa::DataCollection> pets_;
};

class MainSceneFixture : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    ChannelTwoWrites::Global().Reset();
    scope = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    auto& z = Zozad::Get();
    z.ApplicationStarted.SetValue(true);
    z.GuiInputEnabled.SetValue(true);
    z.GuiInputEnabledCustom.SetValue(false);
    z.GuiScreenDragEnabled.SetValue(true);
    z.SubPageShowing.SetValue(false);
    z.IsGameServerStopping.SetValue(false);
    z.Login_NonResMode.SetValue(false);
    z.GameResVersion.SetValue(std::nullopt);
    z.AccountServerNotice.SetValue(std::nullopt);
    z.NoticeDisplayIndex.SetValue(0);
    z.ChallengeInvite.SetValue(false);
    z.DisableHotpotLostNotice.SetValue(true);
    z.CardSupplies.SetValue({});
    z.OpenDoorTargetPage.SetValue(Vavovi::Functions::PageId::Home);
    z.TimeScale.SetValue(1.0f);
    Vavovi::Model::SocialConfig::SetDefault(nullptr);
    auto player = std::make_shared<Vavovi::Model::PlayerConfig>();
    auto level = std::make_shared<Vavovi::Model::CharacterLevelConfig>();
    level->VitalityMax = 60;
    level->GoldStorageMax = 1000;
    player->CharacterLevelConfigs.push_back(level);
    player->VitalityRecoverTime = 300;
    Vavovi::Model::PlayerConfig::SetDefault(player);

    world = PagesTesting::MakeShippedWorld();
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui").Loaded);
    ApplyMainScreenRulesOnce();

    client = PagesTesting::ConnectLoopbackClient(*world);
    auto data = std::make_shared<Vavovi::Model::GameData>();
    data->Gold = 500;
    data->Diamond = 50;
    data->Vitality = 30;
    data->CharacterLevel = 1;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(data);

    recorder = std::make_shared<SceneDialogRecorder>();
    auto mapper = Vessa::Rez::RezMapper::Global();
    subs.push_back(mapper->ProvideHandler<ClientModel::OkDialogVo>(recorder));
    subs.push_back(mapper->ProvideHandler<ClientModel::YesNoDialogVo>(recorder));
    subs.push_back(mapper->ProvideHandler<Vessa::ErrorResult>(recorder));
    subs.push_back(z.OpenDoor.AddActionListener(Vessa::Callback<void(const Vessa::Callback<void()>&)>(
        // The scene's own door runs the callback once it has opened.
        [this](const Vessa::Callback<void()>&) { events.push_back("door"); })));
    subs.push_back(z.PerformGuiDisplay.AddActionListener(
        Vessa::Callback<void()>([] { Vavovi::GuiSubSystem::PerformGuiDisplay(); })));
    subs.push_back(z.DoControllerAction.AddActionListener(
        Vessa::Callback<void(const std::shared_ptr<Vessa::FunctionContext>&)>(
            [this](const std::shared_ptr<Vessa::FunctionContext>& c) {
              events.push_back(c ? c->EventKey().value_or("") : "");
            })));
    subs.push_back(z.DoControllerEvent.AddActionListener(
        Vessa::Callback<void(const Vessa::NullableString&)>([this](const Vessa::NullableString& key) {
          events.push_back("event " + key.value_or(""));
        })));
    subs.push_back(z.HandleApplicationQuit.AddActionListener(Vessa::Callback<void()>([this] { events.push_back("quit"); })));
    subs.push_back(z.GuiTweenToPage.AddActionListener(
        Vessa::Callback<void(const std::int32_t&)>([this](const std::int32_t& p) { events.push_back("page " + std::to_string(p)); })));
  }

  void TearDown() override {
    for (auto& s : subs) s->Dispose();
    // The time scale is the process's: a test that stopped the clock must
    // not leave the next scene's tweens and taps standing still.
    Zozad::Get().TimeScale.SetValue(1.0f);
    world.reset();
    client->Dispose();
    client.reset();
    scope.reset();
    ChannelTwoWrites::Global().Reset();
    Vavovi::Model::SocialConfig::SetDefault(nullptr);
    Vavovi::Model::PlayerConfig::SetDefault(nullptr);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }

  void Load() {
    ASSERT_TRUE(world->LoadScene("MainUI"));
    for (const auto& warning : world->LastSceneWarnings()) ADD_FAILURE() << warning;
    world->Step();
    main = world->FindFirstOfType<Gui_MainUIBehavior>();
    strip = world->FindFirstOfType<ScreenDragComponent>();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(strip, nullptr);
  }
  // One frame, then one pass of the main-thread queue, as the shell runs them.
  void Frame() {
    world->Step();
    device->RunQueuedActions();
  }
  // Only the last of the frames is drawn (DrawOnlyTheLast).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Vavovi::DialogsTesting::DrawOnlyTheLast(*world, i, n);
      Frame();
    }
  }
  void AnswerOk(std::size_t i) {
    ASSERT_LT(i, recorder->Ok.size());
    if (recorder->Ok[i]->OnOk) recorder->Ok[i]->OnOk();
  }
  std::vector<std::string> OkTexts() const {
    std::vector<std::string> out;
    for (const auto& vo : recorder->Ok) out.push_back(vo->Message.value_or(""));
    return out;
  }
  std::string TextAt(std::string_view path) const {
    auto* o = world->Find(path);
    auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
    return t ? t->GetText() : std::string("<none>");
  }
  int SentCount(std::string_view typeName) const { return PagesTesting::SentCount(*client, typeName); }
  // The page the player sees on `backend`'s frame: active, the thing drawn
  // at the screen's centre its own, and something of its own seen besides
  // its ground (not an empty page).
  void ExpectShownWithContent(Engine::SdlBackend& backend, const Engine::SceneObject* page) const {
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->ActiveInHierarchy()) << page->Name();
    const auto centre = Engine::Vector2{static_cast<float>(backend.ReadPixels().Width) / 2,
                                        static_cast<float>(backend.ReadPixels().Height) / 2};
    const auto* top = Engine::Testing::TopmostDrawnAt(*world, centre);
    ASSERT_NE(top, nullptr);
    const auto isUnderPage = [page](const Engine::SceneObject* o) {
      for (; o; o = o->Parent())
        if (o == page) return true;
      return false;
    };
    EXPECT_TRUE(isUnderPage(top)) << Engine::Testing::PathOf(*top) << " drawn at the centre";
    std::vector<Engine::Graphic*> drawn;
    page->GetComponentsInChildren<Engine::Graphic>(drawn, false);
    const bool content = std::any_of(drawn.begin(), drawn.end(), [&](const Engine::Graphic* g) {
      return &g->GetSceneObject() != page && ::Engine::Testing::IsSeen(*world, &g->GetSceneObject());
    });
    EXPECT_TRUE(content) << page->Name() << " shows nothing of its own";
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope;
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<LoopbackTransport> client;
  std::shared_ptr<SceneDialogRecorder> recorder;
  std::vector<std::shared_ptr<Vessa::IDisposable>> subs;
  std::vector<std::string> events;
  Gui_MainUIBehavior* main = nullptr;
  ScreenDragComponent* strip = nullptr;
};

TEST_F(MainSceneFixture, TheSceneStartsInOrderFillsItsSeamsAndShowsThePlayer) {
  Load();
  auto mapper = Vessa::Rez::RezMapper::Global();
  ASSERT_NE(mapper->Get<Vavovi::IMainScreenView>(), nullptr);
  ASSERT_NE(mapper->Get<Vavovi::IScreenDrag>(), nullptr);
  EXPECT_TRUE(events.empty()) << "the entry and the page turn wait for the queue";
  device->RunQueuedActions();
  // The mediator's step and the screen's page turn, queued in that order.
  EXPECT_EQ(events, (std::vector<std::string>{"Vavovi.Functions.MainUIStarted", "door", "page 2"}));
  EXPECT_TRUE(strip->PageTweening());
  // The scene's door opens over a second; its end enters the screen and
  // gives the input back.
  EXPECT_FALSE(Zozad::Get().GuiInputEnabledCustom.Value());
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_EQ(events.back(), "Vavovi.Functions.MainUIEntered");
  EXPECT_EQ(std::count(events.begin(), events.end(), "Vavovi.Functions.MainUIEntered"), 1);
  EXPECT_TRUE(Zozad::Get().GuiInputEnabledCustom.Value());
  EXPECT_EQ(TextAt("Canvas/MainUI/Header/GoldBar/Caption"), "500");
  auto* digits = world->Find("Canvas/MainUI/Header/DiamondText")->GetComponent<Vessa::Extensions::Tessel::DigiImageGroup>();
  EXPECT_EQ(digits->text(), "50");
  // The vitality caption follows the recovery clock's first tick.
  Vavovi::VavoviClientGlobal::DataCache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(device->UtcNow()));
  Vavovi::VavoviClientGlobal::DataCache()->Data()->LastVitalityRecoverTime = device->UtcNow();
  Zozad::Get().SecondAction.Invoke();
  EXPECT_EQ(TextAt("Canvas/MainUI/Header/Vitality/Bar/Caption"), "30/60");
  EXPECT_EQ(main->CurrentPage(), Vavovi::Functions::PageId::Home);

  world->Destroy(&main->GetSceneObject());
  world->Step();
  EXPECT_EQ(mapper->Get<Vavovi::IMainScreenView>(), nullptr) << "withdrawn with the screen";
}

// The scene's windows draw in the host's order: by layer, so that a chest
// or a question opened from a window comes out in front of it, and the door
// over them all.
TEST_F(MainSceneFixture, TheScenesWindowsStandByLayerUnderTheDoor) {
  Load();
  auto* host = world->Find("DialogCanvas/Dialogs")->GetComponent<Vavovi::DialogHost>();
  ASSERT_NE(host, nullptr);
  ASSERT_GT(host->Made().size(), 2u);
  int layer = -1;
  for (std::size_t i = 0; i + 1 < host->Made().size(); ++i) {
    auto* object = host->Made()[i].Get();
    ASSERT_NE(object, nullptr);
    auto* window = object->GetComponent<Vavovi::PopUpWindowComponent>();
    ASSERT_NE(window, nullptr) << object->Name();
    EXPECT_LE(layer, static_cast<int>(window->Layer)) << object->Name();
    layer = static_cast<int>(window->Layer);
  }
  EXPECT_EQ(host->Windows.back(), "Dialogs/Door");
  // And a tap reaches what is drawn on top: the hit test's walk stacks the
  // scene's canvases as the draw list does.
  EXPECT_TRUE(Engine::Testing::HitWalkIsTheDrawListFromTheTop(*world));
}

// The mapping module's rows of the main screen call the rules this library
// sets; applied (as the fixture does once), the kept-out types are not
// found in the mapper and the strip is.
TEST_F(MainSceneFixture, TheMappingRowsReachThePageClasses) {
  const std::set<std::string_view> kept = {"Gui_SpanBehavior", "Gui_NaviBarItemBehavior",
                                           "Gui_SpanVerticleLayoutBehavior", "ScreenDragPageComponent",
                                           "Gui_LevelIslandItemBehavior", "Gui_LevelSelectItemBehavior"};
  const std::set<std::string_view> mediated = {"Gui_HeaderBehavior", "Gui_MainUIBehavior", "Gui_PageHomeBehavior"};
  std::set<std::string_view> found;
  for (const auto& row : Vavovi::MappingSubSystem::DoNotProvideRows())
    if (kept.count(row.Type)) {
      EXPECT_NE(row.Apply, nullptr) << row.Type;
      found.insert(row.Type);
    }
  for (const auto& row : Vavovi::MappingSubSystem::MediatorRows())
    if (mediated.count(row.View)) {
      EXPECT_NE(row.Apply, nullptr) << row.View;
      found.insert(row.View);
    }
  EXPECT_EQ(found.size(), kept.size() + mediated.size());
  Load();
  EXPECT_EQ(Vessa::Rez::RezBehaviour::Get<ScreenDragPageComponent>(), nullptr);
  EXPECT_EQ(Vessa::Rez::RezBehaviour::Get<Gui_NaviBarItemBehavior>(), nullptr);
  EXPECT_NE(Vessa::Rez::RezBehaviour::Get<ScreenDragComponent>(), nullptr);
  EXPECT_NE(Vessa::Rez::RezBehaviour::Get<Gui_NaviBarBehavior>(), nullptr);
}

TEST_F(MainSceneFixture, TheNoticeChainShowsEveryPendingNoticeInOrder) {
  auto social = std::make_shared<Vavovi::Model::SocialConfig>();
  for (const char* text : {"social one", "social two"}) {
    auto notice = std::make_shared<Vavovi::Model::NoticeInfo>();
    auto content = std::make_shared<Vavovi::Model::MailLanguageItem>();
    content->Content = text;
    notice->Contents.push_back(content);
    social->Notice.push_back(notice);
  }
  Vavovi::Model::SocialConfig::SetDefault(social);
  Vavovi::VavoviClientGlobal::DataCache()->NoticeMessage = "cache notice";
  auto& z = Zozad::Get();
  z.AccountServerNotice.SetValue(std::string("account notice"));
  std::vector<std::shared_ptr<Vavovi::Model::CardSupplyNotifyItem>> supplies;
  for (int count : {3, 7}) {
    auto item = std::make_shared<Vavovi::Model::CardSupplyNotifyItem>();
    item->Card = "NoSuchCard";
    item->Count = count;
    supplies.push_back(item);
  }
  z.CardSupplies.SetValue(supplies);
  Load();
  device->RunQueuedActions();
  EXPECT_TRUE(recorder->Ok.empty()) << "the chain runs on the pass after the page turn";
  device->RunQueuedActions();
  const std::string supply = SceneText(Vavovi::Client::ClientText::Key_Message_CardSupply);
  const std::string pet = Vavovi::Client::TextHelper::GetPetName("NoSuchCard");
  const std::vector<std::string> expected = {"cache notice", "account notice", "social one", "social two",
                                             Vessa::Format(supply, {pet, 3}), Vessa::Format(supply, {pet, 7})};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(recorder->Ok.size(), i + 1) << "one dialog at a time";
    AnswerOk(i);
  }
  EXPECT_EQ(OkTexts(), expected);
  EXPECT_EQ(z.NoticeDisplayIndex.Value(), 2);
  EXPECT_TRUE(z.CardSupplies.Value().empty());
  EXPECT_FALSE(Vavovi::VavoviClientGlobal::DataCache()->NoticeMessage.has_value());
}

TEST_F(MainSceneFixture, TheFirstCaseThatAppliesWinsTheChain) {
  struct Case {
    const char* Name;
    std::function<void()> Arrange;
    std::vector<std::string> Dialogs;
    std::string LastEvent;
  };
  auto& z = Zozad::Get();
  const std::string stopping = SceneText(Vavovi::Client::ClientText::Key_System_ServerStopping);
  const std::string updated = SceneText(Vavovi::Client::ClientText::Key_System_ResourceUpdated);
  const std::vector<Case> cases = {
      {"server stopping before pending notices",
       [&] {
         z.IsGameServerStopping.SetValue(true);
         z.AccountServerNotice.SetValue(std::string("account notice"));
       },
       {stopping}, "quit"},
      {"a new resource version",
       [&] {
         z.GameResVersion.SetValue(std::string("2"));
         Vavovi::VavoviClientGlobal::DataCache()->GameResVersion = "3";
       },
       {updated}, "quit"},
      {"no resource version from the account server",
       [&] { Vavovi::VavoviClientGlobal::DataCache()->GameResVersion = "3"; }, {}, ""},
      {"the non-resource mode",
       [&] {
         z.Login_NonResMode.SetValue(true);
         z.GameResVersion.SetValue(std::string("2"));
         Vavovi::VavoviClientGlobal::DataCache()->GameResVersion = "3";
       },
       {}, ""},
      {"a challenge invitation ends the chain before the card supplies",
       [&] {
         z.ChallengeInvite.SetValue(true);
         auto item = std::make_shared<Vavovi::Model::CardSupplyNotifyItem>();
         item->Count = 1;
         z.CardSupplies.SetValue({item});
       },
       {}, "event Vavovi.Functions.OnChallengeInvite"},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    c.Arrange();
    Load();
    Frames(2);
    EXPECT_EQ(OkTexts(), c.Dialogs) << c.Name;
    if (!recorder->Ok.empty()) AnswerOk(0);
    if (!c.LastEvent.empty()) {
      ASSERT_FALSE(events.empty()) << c.Name;
      EXPECT_EQ(events.back(), c.LastEvent) << c.Name;
    }
  }
}

TEST_F(MainSceneFixture, ASwipeTurnsOnePageAndTheScreenFollowsIt) {
  Load();
  Frames(40);
  ASSERT_FALSE(strip->PageTweening());
  events.clear();
  auto& input = world->GetInput();
  // Rightwards on the screen brings in the shop (position 3), which lies
  // to the left of home.
  input.PressPointer({200, 640});
  Frame();
  for (int i = 1; i <= 10; ++i) {
    input.MovePointer({200.0f + 30.0f * static_cast<float>(i), 640});
    Frame();
  }
  input.ReleasePointer();
  Frames(40);
  EXPECT_EQ(strip->PageIndex(), 3);
  EXPECT_EQ(main->CurrentPage(), Vavovi::Functions::PageId::Shop);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "event Vavovi.Functions.OnTweenToPage");
  auto* marker = world->Find("Canvas/MainUI/NaviBar/MarkerTrack/Marker");
  auto* third = world->Find("Canvas/MainUI/NaviBar/Button3")->GetComponent<Gui_NaviBarItemBehavior>();
  EXPECT_FLOAT_EQ(marker->GetTransform().LocalPosition().x, third->IconMoveX);
  // Position 4 has no page id of its own: it reports home.
  Zozad::Get().GuiTweenToPage.Invoke(4);
  Frames(40);
  EXPECT_EQ(main->CurrentPage(), Vavovi::Functions::PageId::Home);
}

// The bar's level button opens the island map over home from any page;
// the other buttons turn the strip to their own position.
// The bar's marker follows the finger from where it stands: a short drag
// moves it by the bar's share of the drag, not first to another place, and
// a drag of one page's width brings it under the next button.
TEST_F(MainSceneFixture, TheBarsMarkerFollowsADragFromItsPlace) {
  Load();
  Frames(40);
  ASSERT_FALSE(strip->PageTweening());
  auto* marker = world->Find("Canvas/MainUI/NaviBar/MarkerTrack/Marker");
  ASSERT_NE(marker, nullptr);
  auto* home = world->Find("Canvas/MainUI/NaviBar/Button2")->GetComponent<Gui_NaviBarItemBehavior>();
  auto* shop = world->Find("Canvas/MainUI/NaviBar/Button3")->GetComponent<Gui_NaviBarItemBehavior>();
  ASSERT_NE(home, nullptr);
  ASSERT_NE(shop, nullptr);
  const float start = marker->GetTransform().Position().x;
  EXPECT_FLOAT_EQ(marker->GetTransform().LocalPosition().x, home->IconMoveX);
  auto& input = world->GetInput();
  input.PressPointer({200, 640});
  Frame();
  input.MovePointer({206, 640});
  Frame();
  const float moved = marker->GetTransform().Position().x - start;
  const float buttonStep = world->Find("Canvas/MainUI/NaviBar/Button3")->GetTransform().Position().x -
                           world->Find("Canvas/MainUI/NaviBar/Button2")->GetTransform().Position().x;
  // Six pixels of a 720-pixel page: a sixth of a hundredth of a button step.
  EXPECT_LT(std::abs(moved), std::abs(buttonStep) * 0.05f) << "no jump as the drag starts";
  input.ReleasePointer();
  Frames(40);
  // The marker's place for each page is the strip's own rule at that page.
  for (auto* item : {home, shop}) {
    const int page = item == home ? 2 : 3;
    const float stripX = 720.0f * static_cast<float>(page - 2);
    EXPECT_FLOAT_EQ(ScreenDragComponent::GetBarPosition({stripX, 0, 0}, {}, main->NaviBar.Get()->BarWidth, 6),
                    item->IconMoveX)
        << "page " << page;
  }
}

TEST_F(MainSceneFixture, TheBarsIslandButtonOpensTheMapOverHome) {
  Load();
  Frames(2);
  ASSERT_NE(strip, nullptr);
  auto press = [this](int button) {
    world->Find("Canvas/MainUI/NaviBar/Button" + std::to_string(button))->GetComponent<Engine::Button>()->OnClick.Invoke();
    Frames(40);
  };
  press(3);
  EXPECT_EQ(strip->PageIndex(), 3);
  EXPECT_FALSE(Zozad::Get().SubPageShowing.Value());
  press(5);
  EXPECT_EQ(strip->PageIndex(), 2);
  EXPECT_EQ(main->CurrentPage(), Vavovi::Functions::PageId::Home);
  EXPECT_TRUE(Zozad::Get().SubPageShowing.Value());
  ASSERT_NE(main->LevelSelectPage.Get(), nullptr);
  EXPECT_TRUE(main->LevelSelectPage.Get()->GetSceneObject().ActiveInHierarchy());
}

// A player's tap on each button of the bar, from home, lands on a page
// with something on it: its own page, or for the two positions without a
// page of their own the sub-page of home they open (the island map, the
// castle ladder). The thing drawn at the screen's centre is that page's.
TEST_F(MainSceneFixture, EveryBarButtonTappedShowsAPageWithContent) {
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  ProvideCastleItemProducer(subs);
  // The shop's chests, so that its page has its goods to show.
  const auto savedShop = Vavovi::Model::ShopConfig::Default();
  auto shop = std::make_shared<Vavovi::Model::ShopConfig>();
  for (int i = 0; i < 3; ++i) {
    auto chest = std::make_shared<Vavovi::Model::ShopChestConfig>();
    chest->Currency = Vavovi::Model::CurrencyTypes::Gold;
    chest->Value = 100 * (i + 1);
    chest->Rare = static_cast<Vavovi::Model::ChestQuality>(i + 1);
    shop->ShopChests.push_back(chest);
  }
  Vavovi::Model::ShopConfig::SetDefault(shop);
  Vavovi::VavoviClientGlobal::DataCache()->Data()->OpenedGameSystem.push_back(Vavovi::Model::GameSystemEnum::ShopCard);
  Load();
  Frames(40);
  const std::string strip = "Canvas/MainUI/Pages/Strip/";
  const std::array<std::string, 6> shown = {"GuildPage", "CardPage", "HomePage", "ShopPage", "CastlePage", "LevelIsland"};
  auto& input = world->GetInput();
  for (int button = 0; button < static_cast<int>(shown.size()); ++button) {
    SCOPED_TRACE("button " + std::to_string(button));
    Zozad::Get().GuiBackHomePage.Invoke();
    Zozad::Get().GuiTweenToPage.Invoke(2);
    Frames(40);
    auto* b = world->Find("Canvas/MainUI/NaviBar/Button" + std::to_string(button));
    ASSERT_NE(b, nullptr);
    auto* canvas = b->GetComponentInParent<Engine::Canvas>();
    const auto at = Engine::Canvas::WorldToScreenPoint(canvas ? canvas->GetCamera() : nullptr, b->GetTransform().Position());
    input.MovePointer(at);
    input.PressPointer(at);
    Frame();
    input.ReleasePointer(at);
    Frames(60);
    ExpectShownWithContent(*backend, world->Find(strip + shown[static_cast<std::size_t>(button)]));
  }
  Vavovi::Model::ShopConfig::SetDefault(savedShop);
}

// A swipe that ends on the castle's position, from either position beside
// it, shows the castle ladder over home as the castle's button does: the
// position has no page of its own, and resting there left the player on an
// empty page.
TEST_F(MainSceneFixture, ASwipeOntoTheCastlesPositionShowsTheCastleOverHome) {
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  ProvideCastleItemProducer(subs);
  Load();
  Frames(40);
  auto* home = world->FindFirstOfType<Gui_PageHomeBehavior>();
  ASSERT_NE(home, nullptr);
  auto* castle = home->CastlePage.Get();
  ASSERT_NE(castle, nullptr);
  ASSERT_NE(home->Castle.Get(), nullptr);
  constexpr std::int32_t castlePosition = 4;
  ASSERT_EQ(Vavovi::Client::PageIdHelper::GetPageId(castlePosition), Vavovi::Functions::PageId::Home);
  struct Case {
    std::int32_t From;
    float Dx;  // rightwards on the screen raises the strip's position
  };
  for (const Case c : {Case{castlePosition - 1, 30.0f}, Case{castlePosition + 1, -30.0f}}) {
    SCOPED_TRACE("from position " + std::to_string(c.From));
    Zozad::Get().GuiBackHomePage.Invoke();
    Zozad::Get().GuiTweenToPage.Invoke(c.From);
    Frames(40);
    ASSERT_EQ(strip->PageIndex(), c.From);
    ASSERT_FALSE(castle->GetSceneObject().ActiveSelf());
    auto& input = world->GetInput();
    input.PressPointer({360, 640});
    Frame();
    for (int i = 1; i <= 10; ++i) {
      input.MovePointer({360.0f + c.Dx * static_cast<float>(i), 640});
      Frame();
    }
    input.ReleasePointer();
    Frames(60);
    EXPECT_EQ(strip->PageIndex(), Vavovi::Client::PageIdHelper::GetPageIndex(Vavovi::Functions::PageId::Home));
    EXPECT_EQ(main->CurrentPage(), Vavovi::Functions::PageId::Home);
    EXPECT_TRUE(Zozad::Get().SubPageShowing.Value());
    EXPECT_SEEN(*world, castle->GetSceneObject().Find("Title"));
    const auto& ladder = castle->Items();
    EXPECT_TRUE(std::any_of(ladder.begin(), ladder.end(), [&](const auto& item) {
      return item.Get() && item.Get()->Content.Get() &&
             ::Engine::Testing::IsSeen(*world, &item.Get()->Content.Get()->GetSceneObject());
    })) << "no castle of the ladder is seen";
    EXPECT_NOT_SEEN(*world, &home->Castle.Get()->GetSceneObject()) << "home lies under the castle";
    ExpectShownWithContent(*backend, &castle->GetSceneObject());
  }
}

TEST_F(MainSceneFixture, CurrencyPushesRedrawTheHeader) {
  Load();
  Frames(2);
  struct Case {
    Vavovi::Model::CurrencyTypes Type;
    std::int32_t Gold;
  };
  const Case cases[] = {{Vavovi::Model::CurrencyTypes::Vitality, 650}, {Vavovi::Model::CurrencyTypes::Gold, 720}};
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  for (const auto& c : cases) {
    cache->Data()->Gold = c.Gold;
    auto notify = std::make_shared<Vavovi::Protocol::CurrencyUpdateNotify>();
    notify->CurrencyType = c.Type;
    cache->CurrencyUpdated.Invoke(notify);
    EXPECT_EQ(TextAt("Canvas/MainUI/Header/GoldBar/Caption"), std::to_string(c.Gold));
  }
}

TEST_F(MainSceneFixture, TheCurrencyButtonsFollowTheShopAndItsOffers) {
  struct Case {
    const char* Name;
    bool ShopOpen, InAppPurchase, AdsCurrency, PrimaryGold;
    bool GoldShown, DiamondShown;
    const char* GoldClick;
  };
  const Case cases[] = {
      // A click on a hidden button still follows the rule.
      {"shop closed", false, true, true, true, false, false, "gold shop"},
      {"in-app currency with a gold product", true, true, false, true, true, true, "buy gold.pack"},
      {"in-app currency without a gold product", true, true, false, false, false, true, "gold shop"},
      {"advert currency without a gold product", true, false, true, false, true, true, "gold shop"},
      {"no currency shop", true, false, false, true, false, false, "buy gold.pack"},
  };
  struct Purchases final : Vessa::RootObject, Vessa::Purchasing::IPurchase {
    static const Vessa::Type& StaticType() {
      static const Vessa::Type t(Vessa::Type::Init{"Testing.ScenePurchases", Vessa::TypeKind::Class});
      return t;
    }
    const Vessa::Type& GetType() const override { return StaticType(); }
    std::shared_ptr<Vessa::Purchasing::IProduct> GetProduct(const std::string&) override { return nullptr; }
    void BuyProductID(const std::string& id) override { Log->push_back("buy " + id); }
    std::vector<std::string>* Log = nullptr;
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    auto social = std::make_shared<Vavovi::Model::SocialConfig>();
    social->InAppPurchaseEnabled = c.InAppPurchase;
    social->AdsShopCurrency = c.AdsCurrency;
    Vavovi::Model::SocialConfig::SetDefault(social);
    auto shop = std::make_shared<Vavovi::Model::ShopConfig>();
    if (c.PrimaryGold) {
      auto product = std::make_shared<Vavovi::Model::InAppPurchaseInfo>();
      product->Currency = Vavovi::Model::CurrencyTypes::Gold;
      product->ProductId = "gold.pack";
      shop->InAppPurchaseItems.push_back(product);
    }
    Vavovi::Model::ShopConfig::SetDefault(shop);
    if (c.ShopOpen)
      Vavovi::VavoviClientGlobal::DataCache()->Data()->OpenedGameSystem.push_back(Vavovi::Model::GameSystemEnum::ShopCard);
    auto purchases = std::make_shared<Purchases>();
    purchases->Log = &events;
    subs.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vessa::Purchasing::IPurchase>(
        std::shared_ptr<Vessa::Purchasing::IPurchase>(purchases)));
    subs.push_back(Zozad::Get().GuiNavigateToGoldShop.AddActionListener(
        Vessa::Callback<void()>([this] { events.push_back("gold shop"); })));
    Load();
    Frames(2);
    auto* header = world->FindFirstOfType<Gui_HeaderBehavior>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GoldBtn.Get()->GetSceneObject().ActiveSelf(), c.GoldShown) << c.Name;
    EXPECT_EQ(header->DiamondBtn.Get()->GetSceneObject().ActiveSelf(), c.DiamondShown) << c.Name;
    events.clear();
    header->OnGoldClick();
    EXPECT_EQ(events.empty() ? std::string() : events.back(), c.GoldClick) << c.Name;
  }
  Vavovi::Model::ShopConfig::SetDefault(nullptr);
}

TEST_F(MainSceneFixture, TheVitalityAdvertIsOfferedOnlyWhenAdsAllowIt) {
  struct Case {
    const char* Name;
    bool AdsOn, VitalityAds;
    std::int32_t Viewed;
    const char* Warning;
    bool Asked, Refused;
  };
  // Three adverts a day, two vitality each.
  const Case cases[] = {
      {"ads off", false, true, 0, "Ads disabled.", false, false},
      {"vitality adverts off", true, false, 0, "Ads vitality recover disabled.", false, false},
      {"one of three seen", true, true, 1, "", true, false},
      {"all three seen", true, true, 3, "max ads view times reach.", false, true},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    auto social = std::make_shared<Vavovi::Model::SocialConfig>();
    social->Platform = c.AdsOn ? Vavovi::Model::AdsPlatforms::Custom : Vavovi::Model::AdsPlatforms::None;
    Vavovi::Model::SocialConfig::SetDefault(social);
    auto ads = std::make_shared<Vavovi::Model::AdsConfig>();
    ads->VitalityRecoverEnabled = c.VitalityAds;
    ads->VitalityRecoverCount = 2;
    ads->MaxAdsViewTimesDaily = 3;
    Vavovi::Model::AdsConfig::SetDefault(ads);
    Vavovi::VavoviClientGlobal::DataCache()->Data()->AdViewTimesDaily = c.Viewed;
    Load();
    Frames(2);
    device->ClearLogs();
    auto* vitality = world->FindFirstOfType<Gui_VitalityBehavior>();
    ASSERT_NE(vitality, nullptr);
    vitality->AdsVitalityRecover();
    std::vector<std::string> warnings;
    for (const auto& e : device->Logs(Vessa::LogMessageType::Warning))
      if (const auto* t = e.Message.TryGet<std::string>()) warnings.push_back(*t);
    EXPECT_EQ(warnings, c.Warning[0] ? std::vector<std::string>{c.Warning} : std::vector<std::string>{}) << c.Name;
    ASSERT_EQ(recorder->YesNo.size(), c.Asked ? 1u : 0u) << c.Name;
    if (c.Asked) {
      EXPECT_EQ(recorder->YesNo[0]->Message,
                Vessa::Format(SceneText(Vavovi::Client::ClientText::Key_AskAdVitalityRecover), {3 - c.Viewed, 2}));
    }
    ASSERT_EQ(recorder->Errors.size(), c.Refused ? 1u : 0u) << c.Name;
    if (c.Refused) {
      EXPECT_EQ(recorder->Errors[0]->StatusCode, "MaxAdsViewTimesReach");
    }
  }
  Vavovi::Model::AdsConfig::SetDefault(nullptr);
}

// The advert's vitality stops at the maximum, yet at full vitality the
// button asked whether to watch a video for it: the answer changed
// nothing but spent one of the day's adverts. Every vitality from none to
// one past the maximum (60): below it the question, with the adverts left;
// at and above it no question, no advert spent, and a notice that the
// vitality is full.
TEST_F(MainSceneFixture, TheVitalityAdvertAsksOnlyWhileVitalityIsBelowItsMaximum) {
  auto social = std::make_shared<Vavovi::Model::SocialConfig>();
  social->Platform = Vavovi::Model::AdsPlatforms::Custom;
  Vavovi::Model::SocialConfig::SetDefault(social);
  auto ads = std::make_shared<Vavovi::Model::AdsConfig>();
  ads->VitalityRecoverEnabled = true;
  ads->VitalityRecoverCount = 2;
  ads->MaxAdsViewTimesDaily = 3;
  Vavovi::Model::AdsConfig::SetDefault(ads);
  auto data = Vavovi::VavoviClientGlobal::DataCache()->Data();
  data->AdViewTimesDaily = 1;
  Load();
  Frames(2);
  auto* vitality = world->FindFirstOfType<Gui_VitalityBehavior>();
  ASSERT_NE(vitality, nullptr);
  const std::int32_t max = Vavovi::VavoviClientGlobal::DataCache()->GetMaxVitality();
  ASSERT_EQ(max, 60);
  for (std::int32_t v = 0; v <= max + 1; ++v) {
    SCOPED_TRACE(testing::Message() << "vitality " << v << "/" << max);
    data->Vitality = v;
    recorder->Ok.clear();
    recorder->YesNo.clear();
    recorder->Errors.clear();
    vitality->AdsVitalityRecover();
    const bool asked = v < max;
    ASSERT_EQ(recorder->YesNo.size(), asked ? 1u : 0u);
    ASSERT_EQ(recorder->Ok.size(), asked ? 0u : 1u);
    EXPECT_TRUE(recorder->Errors.empty());
    if (asked)
      EXPECT_EQ(recorder->YesNo[0]->Message,
                Vessa::Format(SceneText(Vavovi::Client::ClientText::Key_AskAdVitalityRecover), {2, 2}));
    else
      EXPECT_EQ(recorder->Ok[0]->Message,
                Vessa::NullableString(Vavovi::Client::ClientText::TextOf(Gui_VitalityBehavior::VitalityFullKey)));
  }
  EXPECT_EQ(SentCount("AdsRecoverVitality"), 0) << "no advert was watched";
  Vavovi::Model::AdsConfig::SetDefault(nullptr);
  Vavovi::Model::SocialConfig::SetDefault(nullptr);
}

// The vitality advert's button, once offered, is the advert's mark under
// the bar, not a bare square.
TEST_F(MainSceneFixture, TheVitalityAdvertButtonShowsTheAdvertsMark) {
  Load();
  Frames(150);  // the door's opening
  auto* vitality = world->FindFirstOfType<Gui_VitalityBehavior>();
  ASSERT_NE(vitality, nullptr);
  ASSERT_NE(vitality->RecoverButton.Get(), nullptr);
  auto* button = &vitality->RecoverButton.Get()->GetSceneObject();
  button->SetActive(true);
  Frames(1);
  EXPECT_SEEN(*world, button);
  auto* image = button->GetComponent<Engine::Image>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->GetSprite(), nullptr);
  EXPECT_EQ(image->GetSprite()->Name, "MainUI/Advert");
}

TEST_F(MainSceneFixture, TheClocksKeepOneRequestInFlightAndTheShipWriteWaitsItsTurn) {
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(device->UtcNow()));
  cache->Data()->DailyResetTime = device->UtcNow().AddSeconds(-2 * 86400);
  cache->Data()->LastVitalityRecoverTime = device->UtcNow().AddSeconds(-3600);
  Load();
  Frames(2);
  for (int tick = 0; tick < 3; ++tick) {
    Zozad::Get().SecondAction.Invoke();
    Frame();
  }
  // The recovery is overdue and the day has turned: the vitality request
  // leaves first, the daily reset waits for channel 2, and neither is sent
  // again on the later ticks.
  EXPECT_EQ(SentCount("VitalityRecover"), 1);
  EXPECT_EQ(SentCount("DailyResetTime"), 0);
  bool shipSent = false;
  ChannelTwoWrites::Global().Send("UpdateShipPosition", [&](Vessa::Callback<void()> done) {
    shipSent = true;
    done();
  });
  auto recovered = std::make_shared<Vavovi::Protocol::VitalityRecoverResult>();
  recovered->Success = true;
  recovered->RecoverTime = device->UtcNow();
  client->Reply(Vessa::Boxed::FromObject(recovered), ChannelTwoWrites::Channel);
  Frames(2);
  EXPECT_EQ(cache->Data()->LastVitalityRecoverTime, device->UtcNow());
  EXPECT_EQ(SentCount("DailyResetTime"), 1);
  EXPECT_FALSE(shipSent) << "the ship write waits for the daily reset's answer, not lost";
  Zozad::Get().SecondAction.Invoke();
  Frame();
  EXPECT_EQ(SentCount("DailyResetTime"), 1);
  // The answer arrives after the scene is gone: only the cache changes.
  world->Destroy(&main->GetSceneObject());
  Frame();
  auto answer = std::make_shared<Vavovi::Protocol::DailyResetTimeResult>();
  answer->Success = true;
  answer->Time = device->UtcNow().Date();
  client->Reply(Vessa::Boxed::FromObject(answer), ChannelTwoWrites::Channel);
  Frames(2);
  EXPECT_EQ(cache->Data()->DailyResetTime, device->UtcNow().Date());
  EXPECT_TRUE(shipSent);
}

TEST_F(MainSceneFixture, ASceneChangeBeforeTheQueuedStepsLeavesThemNothingToDo) {
  struct Case {
    const char* Name;
    std::function<void(MainSceneFixture&)> Start;
    int FramesBeforeDestroy;
  };
  const std::vector<Case> cases = {
      {"queued page turn and notice chain", [](MainSceneFixture&) {}, 0},
      {"the invitation question's delayed call",
       [](MainSceneFixture&) { Zozad::Get().InvitationCode.SetValue(std::string("CODE1234CODE1234")); }, 3},
      {"the centre notice's tweens",
       [](MainSceneFixture&) { Zozad::Get().GuiShowCenterNotifyText.Invoke(std::string("hello")); }, 3},
      {"the strip's page move", [](MainSceneFixture&) { Zozad::Get().GuiTweenToPage.Invoke(5); }, 3},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    Vavovi::VavoviClientGlobal::DataCache()->NoticeMessage = "pending";
    Load();
    if (c.FramesBeforeDestroy > 0) Frames(2);
    c.Start(*this);
    Vavovi::DialogsTesting::StepFrames(*world, c.FramesBeforeDestroy);
    const std::size_t dialogs = recorder->Ok.size() + recorder->YesNo.size();
    world->Destroy(&main->GetSceneObject());
    world->Destroy(&strip->GetSceneObject());
    world->Step();
    Frames(120);
    EXPECT_EQ(recorder->Ok.size() + recorder->YesNo.size(), dialogs) << c.Name;
  }
}

TEST_F(MainSceneFixture, TheCentreNoticeGrowsHoldsShrinksAndRestartsForANewText) {
  Load();
  Frames(2);
  // Hidden, so a path lookup does not see it: reached from the screen.
  ASSERT_NE(main->CenterNotifyText.Get(), nullptr);
  // The notice is its text on its plate: the plate grows, holds and goes.
  ASSERT_NE(main->CenterNotifyPlate.Get(), nullptr);
  auto* label = main->CenterNotify();
  ASSERT_EQ(label, main->CenterNotifyPlate.Get());
  EXPECT_FALSE(label->ActiveSelf()) << "hidden from the start";
  Zozad::Get().GuiShowCenterNotifyText.Invoke(std::string("first"));
  EXPECT_TRUE(label->ActiveSelf());
  EXPECT_FLOAT_EQ(label->GetTransform().LocalScale().x, 0.0f);
  // 60 frames a second: grown at 0.2 s, held to 0.95 s, gone by 1.3 s.
  struct Sample {
    int Frame;
    float Scale;
    bool Shown;
  };
  const Sample samples[] = {{13, 0.5f, true}, {50, 0.5f, true}, {80, 0.0f, false}};
  int frame = 0;
  for (const auto& s : samples) {
    for (; frame < s.Frame; ++frame) world->Step();
    EXPECT_NEAR(label->GetTransform().LocalScale().x, s.Scale, 1e-3) << "frame " << s.Frame;
    EXPECT_EQ(label->ActiveSelf(), s.Shown) << "frame " << s.Frame;
  }
  Zozad::Get().GuiShowCenterNotifyText.Invoke(std::string("second"));
  Vavovi::DialogsTesting::StepFrames(*world, 30);
  Zozad::Get().GuiShowCenterNotifyText.Invoke(std::string("third"));
  EXPECT_FLOAT_EQ(label->GetTransform().LocalScale().x, 0.0f) << "a new notice starts again from nothing";
  EXPECT_EQ(main->CenterNotifyText.Get()->GetText(), "third");
  Vavovi::DialogsTesting::StepFrames(*world, 50);
  EXPECT_TRUE(label->ActiveSelf()) << "the first notice's end does not hide the third";
}

TEST_F(MainSceneFixture, TheBackKeyReleasedForcesAReLogin) {
  Load();
  int reboots = 0;
  subs.push_back(Zozad::Get().ForceReboot.AddActionListener(Vessa::Callback<void()>([&] { ++reboots; })));
  world->GetInput().PressKey(Engine::KeyCode::Escape);
  world->Step();
  EXPECT_EQ(reboots, 0);
  world->GetInput().ReleaseKey(Engine::KeyCode::Escape);
  world->Step();
  EXPECT_EQ(reboots, 1);
}

TEST_F(MainSceneFixture, AnInvitationCodeIsAskedAboutASecondLaterWhateverTheTimeScale) {
  Load();
  Frames(2);
  Zozad::Get().TimeScale.SetValue(0.0f);
  Zozad::Get().InvitationCode.SetValue(std::string("ABCD1234EFGH5678"));
  Zozad::Get().InvitationCode.SetValue(std::string(65, 'A'));
  Frames(30);
  EXPECT_TRUE(recorder->YesNo.empty());
  Frames(40);
  ASSERT_EQ(recorder->YesNo.size(), 1u) << "the over-long code was dropped";
  EXPECT_EQ(recorder->YesNo[0]->Message, SceneText(Vavovi::Client::ClientText::Key_AskUseInvitationCode));
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent

namespace VavoviScripts::GuiComponent {
namespace {

// The scene drawn offscreen at the phone's size: the header's gold fill,
// the bar's marker and the home page's own colour are where the scene puts
// them. DUDOD_MAINUI_SCREENSHOT names a PNG to keep the frame for a look.
// The home page is handed the record with the header: name, rank and the
// level Play goes on with. Without a main line Play starts nothing.
TEST_F(MainSceneFixture, TheHomePageShowsThePlayerAndPlayNeedsAMainLine) {
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  cache->Data()->PlayerName = "Quill";
  cache->Data()->BattleRank = 7;
  std::vector<Vessa::NullableString> started;
  subs.push_back(Zozad::Get().StartLevel.AddActionListener(
      Vessa::Callback<void(const Vessa::NullableString&)>([&](const Vessa::NullableString& k) { started.push_back(k); })));
  Load();
  Frames(3);
  const std::string page = "Canvas/MainUI/Pages/Strip/HomePage/";
  auto* home = world->FindFirstOfType<Gui_PageHomeBehavior>();
  ASSERT_NE(home, nullptr);
  ASSERT_EQ(main->HomePage.Get(), home) << "the main view reaches the page";
  EXPECT_EQ(TextAt(page + "UserName"), "Quill");
  EXPECT_EQ(TextAt(page + "RankText"), "7");
  // In the player's language (this fixture loads no texts: the key shows).
  EXPECT_EQ(TextAt(page + "LevelText"), Vessa::Format(SceneText("ClientText.Label_PlayLevel"), {"--"}));
  cache->Data()->PlayerName = "Quill II";
  Zozad::Get().PerformGuiDisplay.Invoke();
  EXPECT_EQ(TextAt(page + "UserName"), "Quill II") << "a redraw reaches the page";
  // The player's own name is text: markup in it shows literally.
  cache->Data()->PlayerName = "<b>Quill</b>";
  Zozad::Get().PerformGuiDisplay.Invoke();
  EXPECT_EQ(world->Find(page + "UserName")->GetComponent<Engine::Text>()->DisplayedText(),
            Vavovi::Client::StringHelper::EscapeRichText("<b>Quill</b>"));
  auto* button = world->Find(page + "PlayBtn")->GetComponent<Engine::Button>();
  ASSERT_NE(button, nullptr);
  button->OnClick.Invoke();
  EXPECT_TRUE(started.empty());
}

// A level cleared or opened moves the page's level label on at once, with
// no restart and no redisplay of the rest of the page.
TEST_F(MainSceneFixture, TheLevelLabelFollowsTheClearedAndAddedLevels) {
  auto levels = std::make_shared<MainLineLevels>();
  auto provided = Vessa::Rez::RezMapper::Global()->Provide<Vavovi::IDataService>(
      std::shared_ptr<Vavovi::IDataService>(levels, levels.get()));
  Vavovi::Model::Testing::FakeModelData records;
  for (const char* key : {"M.1", "M.2", "M.3"}) {
    auto info = std::make_shared<Vavovi::Model::LevelBasicInfo>();
    info->LevelType = Vavovi::Model::LevelTypes::Main;
    records.Add(key, info);
  }
  Load();
  Frames(3);
  auto* page = main->HomePage.Get();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->LevelText.Get(), nullptr);
  ASSERT_NE(page->UserName.Get(), nullptr);
  page->UserName.Get()->SetText("as drawn");
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  page->LevelText.Get()->SetText("");
  cache->AddLevel(std::string("M.1"), true);
  const auto level = [](const char* n) { return Vessa::Format(SceneText("ClientText.Label_PlayLevel"), {n}); };
  EXPECT_EQ(page->LevelText.Get()->GetText(), level("1"));
  cache->UpdateLevelState(std::string("M.1"), 3, 1200);
  EXPECT_EQ(page->LevelText.Get()->GetText(), level("2"));
  cache->UpdateLevelStateAsPlayed(std::string("M.2"));
  EXPECT_EQ(page->LevelText.Get()->GetText(), level("2"));
  EXPECT_EQ(page->UserName.Get()->GetText(), "as drawn") << "only the label is rewritten";
  provided->Dispose();
}

// Every currency a reward can bring has a counter's mark to fly to, on the
// screen where the flight ends.
TEST_F(MainSceneFixture, EveryCurrencyFlightHasItsTarget) {
  Load();
  Frames(150);  // the door's opening
  auto* fly = world->FindFirstOfType<Vavovi::CurrencyFlyEffectComponent>();
  ASSERT_NE(fly, nullptr);
  const std::pair<const char*, Engine::Ref<Engine::SceneObject>*> targets[] = {
      {"Experience", &fly->ExperienceTarget}, {"Vitality", &fly->VitalityTarget}, {"Gold", &fly->GoldTarget},
      {"Diamond", &fly->DiamondTarget},       {"Star", &fly->StarTarget},         {"Ring", &fly->RingTarget},
      {"Wasabi", &fly->WasabiTarget},         {"Ketchup", &fly->KetchupTarget},   {"Beer", &fly->BeerTarget},
      {"Sala", &fly->SalaTarget},             {"SoySauce", &fly->SoySauceTarget}, {"Jam", &fly->JamTarget},
      {"Rank", &fly->RankTarget}};
  for (const auto& [name, target] : targets) {
    auto* object = target->Get();
    ASSERT_NE(object, nullptr) << name;
    // The header's marks are always in view; the star and rank counters
    // are the home page's, on screen at home.
    if (std::string_view(name) != "Star") {
      EXPECT_SEEN(*world, object) << name;
    }
  }
}

// The protection countdown on the home page: shown with the rest in total
// hours while protection lasts, and gone with the flag on the first tick at
// or after its end.
TEST_F(MainSceneFixture, TheProtectionBarCountsDownAndEndsWithTheProtection) {
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(device->UtcNow()));
  cache->Data()->BattleProtectEndTime = device->UtcNow() + Vessa::TimeSpan::FromHours(25);
  auto& z = Zozad::Get();
  z.IsInProtectTime.SetValue(true);
  Load();
  Frames(3);
  struct Tick {
    std::int64_t AfterSeconds;
    const char* Shown;  // null: the bar is hidden and the flag cleared
  };
  const Tick ticks[] = {{0, "25:00:00"}, {1, "24:59:59"}, {25 * 3600 - 2 - 3600, "1:00:01"},
                        {3601, nullptr}};
  for (const auto& t : ticks) {
    device->AdvanceUtc(Vessa::TimeSpan::FromSeconds(t.AfterSeconds));
    z.SecondAction.Invoke();
    Frames(1);
    auto* home = main->HomePage.Get();
    ASSERT_NE(home, nullptr);
    auto* object = home->ProtectBar.Get();
    ASSERT_NE(object, nullptr);
    if (t.Shown) {
      EXPECT_TRUE(object->ActiveInHierarchy()) << t.Shown;
      ASSERT_NE(home->ProtectText.Get(), nullptr);
      EXPECT_EQ(home->ProtectText.Get()->GetText(), t.Shown);
      EXPECT_TRUE(z.IsInProtectTime.Value()) << t.Shown;
    } else {
      EXPECT_FALSE(object->ActiveInHierarchy());
      EXPECT_FALSE(z.IsInProtectTime.Value());
    }
  }
}

// The castle opens the rank page over the home page: the twelve castles
// with the player's own entry, the bars out of the way, and its back
// button returns home.
// DUDOD_CASTLE_SCREENSHOT names a PNG to keep the open page for a look.
TEST_F(MainSceneFixture, TheCastleOpensTheRankPageAndItsBackButtonReturnsHome) {
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  ProvideCastleItemProducer(subs);
  Load();
  Frames(3);
  auto* home = world->FindFirstOfType<Gui_PageHomeBehavior>();
  ASSERT_NE(home, nullptr);
  auto* castle = home->CastlePage.Get();
  ASSERT_NE(castle, nullptr);
  EXPECT_FALSE(castle->GetSceneObject().ActiveSelf());
  auto* button = home->Castle.Get()->GetSceneObject().GetComponent<Engine::Button>();
  ASSERT_NE(button, nullptr);
  button->OnClick.Invoke();
  Frames(5);
  EXPECT_TRUE(castle->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(home->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(Zozad::Get().SubPageShowing.Value());
  EXPECT_EQ(castle->Items().size(), 12u);
  if (const char* keep = std::getenv("DUDOD_CASTLE_SCREENSHOT")) {
    Frames(30);
    std::string error;
    EXPECT_TRUE(backend->SaveScreenshot(keep, &error)) << error;
  }
  castle->ButtonBack.Get()->OnClick.Invoke();
  Frames(2);
  EXPECT_FALSE(castle->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(home->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(Zozad::Get().SubPageShowing.Value());
}

// Pet pictures as the card factory makes them: a picture 100 units wide on
// the card's own object.
class CastleScenePictures final : public Vessa::RootObject, public Vavovi::ICardImageFactory {
public:
  explicit CastleScenePictures(Engine::World& world) : world_(world) {}
  const Vessa::Type& GetType() const override { return ICardImageFactory::StaticType(); }
  Vavovi::CardImageComponent* CreatePetCard(std::string_view key) override {
    auto* card = world_.CreateUIObject("Pet " + std::string(key));
    card->GetRectTransform()->SetSizeDelta({100, 100});
    auto* picture = card->AddComponent<Engine::Image>();
    picture->SetSprite(Engine::WorldResources(world_).FindSprite("MainUI/White"));
    picture->RaycastTarget = false;
    return card->AddComponent<Vavovi::CardImageComponent>();
  }
  Vavovi::CardImageComponent* CreateCurrencyCard(std::string_view) override { return nullptr; }
  Vavovi::CardImageComponent* CreateSkill(Vavovi::Model::SkillIcons) override { return nullptr; }
  Vavovi::CardImageComponent* CreateStickCard(std::string_view) override { return nullptr; }
  Vavovi::CardImageComponent* CreateLevelCard(std::string_view) override { return nullptr; }
  Vavovi::CardImageComponent* CreateHotpotCard(std::string_view) override { return nullptr; }
  Vavovi::CardImageComponent* CreateInventoryCard(std::string_view) override { return nullptr; }
  Vavovi::CardImageComponent* CreateFoodCard(Vavovi::Model::PetFoodType) override { return nullptr; }
  Vavovi::CardImageComponent* CreateGameSystem(Vavovi::Model::GameSystemEnum) override { return nullptr; }
  Vavovi::CardImageComponent* CreatePiece(std::string_view) override { return nullptr; }
  Vavovi::CardImageComponent* CreateProfession(Vavovi::Model::CardProfession) override { return nullptr; }
  Vavovi::CardImageComponent* CreateCustom(std::string_view) override { return nullptr; }

private:
  Engine::World& world_;
};

bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
  return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
         inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

// On the rank page the first castle's pets are drawn as cards: each picture
// on its card, each card inside the castle's column, and the castle's name
// and band inside its panel.
TEST_F(MainSceneFixture, TheCastlesPetsAreDrawnOnTheirCardsInsideTheirCastle) {
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  auto pictures = std::make_shared<CastleScenePictures>(*world);
  subs.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::ICardImageFactory>(
      std::shared_ptr<Vavovi::ICardImageFactory>(pictures, pictures.get())));
  ProvideCastleItemProducer(subs);
  Load();
  Frames(3);
  auto* door = world->FindFirstOfType<Vavovi::DoorComponent>();
  ASSERT_NE(door, nullptr);
  door->OpenDoor({});
  Frames(150);  // the door's opening
  // Three pets open at the first character level.
  std::vector<std::pair<std::string, std::shared_ptr<Vavovi::Model::PetInfo>>> rows;
  for (int i = 0; i < 3; ++i) {
    auto info = std::make_shared<Vavovi::Model::PetInfo>();
    info->Enabled = true;
    info->UnlockCharacterLevel = 1;
    rows.emplace_back("Pet_" + std::to_string(i), info);
  }
  Vavovi::Model::PetInfo::CreateCache(rows);
  // And three bands of rank scores.
  struct Restore {
    std::shared_ptr<Vavovi::Model::BattleConfig> battle = Vavovi::Model::BattleConfig::Default();
    ~Restore() {
      Vavovi::Model::PetInfo::CreateCache({});
      Vavovi::Model::BattleConfig::SetDefault(battle);
    }
  } restore;
  auto bands = std::make_shared<Vavovi::Model::BattleConfig>();
  for (int i = 0; i < 3; ++i) {
    auto band = std::make_shared<Vavovi::Model::RankConfig>();
    band->Rank = 100 * i;
    bands->RankConfigs.push_back(band);
  }
  Vavovi::Model::BattleConfig::SetDefault(bands);
  auto* home = world->FindFirstOfType<Gui_PageHomeBehavior>();
  ASSERT_NE(home, nullptr);
  home->Castle.Get()->GetSceneObject().GetComponent<Engine::Button>()->OnClick.Invoke();
  Frames(30);
  auto* castle = home->CastlePage.Get();
  ASSERT_TRUE(castle && !castle->Items().empty());
  auto* first = castle->Items().front().Get();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->RankLevel, 1);
  ASSERT_EQ(first->CardCount(), 3u);
  const Engine::Rect header = Engine::Testing::SeenBounds(*world, *first->GetSceneObject().Find("Header"));
  for (const Engine::SceneObject* label : {&first->Content.Get()->GetSceneObject(), &first->RankScore.Get()->GetSceneObject()}) {
    EXPECT_SEEN(*world, label);
    EXPECT_TRUE(Inside(Engine::Testing::SeenBounds(*world, *label), header)) << Engine::Testing::PathOf(*label);
  }
  auto* grid = first->CardGridLayout.Get();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->GetSceneObject().ChildCount(), 3);
  for (int i = 0; i < grid->GetSceneObject().ChildCount(); ++i) {
    const Engine::SceneObject* card = grid->GetSceneObject().GetChild(i);
    ASSERT_GE(card->ChildCount(), 1);
    const Engine::SceneObject* picture = card->GetChild(0);
    EXPECT_SEEN(*world, card);
    EXPECT_SEEN(*world, picture);
    const Engine::Rect frame = Engine::Testing::SeenBounds(*world, *card);
    const Engine::Rect face = Engine::Testing::SeenBounds(*world, *picture);
    EXPECT_TRUE(Inside(face, frame)) << "the picture lies on its card";
    EXPECT_GE(face.width, frame.width * 0.6f) << "and fills most of its width";
    EXPECT_TRUE(frame.xMin() >= header.xMin() && frame.xMax() <= header.xMax() && frame.yMax() <= header.yMin() + 0.5f)
        << "the card stands in the castle's column under its panel";
  }
}

// The castles' page of a player halfway up the ladder, at its rest on the
// player's castle and with the finger's scroll at either of its ends: the
// title row is drawn whole inside the window, and of the column only what
// lies inside the list's own rectangle is drawn, never beyond its edges
// (past the window's foot, or under the title row).
TEST_F(MainSceneFixture, TheCastlesTitleStaysWholeInTheViewAndTheColumnEndsAtItsListsEdges) {
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  ProvideCastleItemProducer(subs);
  Vavovi::VavoviClientGlobal::DataCache()->Data()->CharacterLevel = 6;
  // Twelve bands of rank scores, one a castle, as the shipped configuration.
  struct Restore {
    std::shared_ptr<Vavovi::Model::BattleConfig> battle = Vavovi::Model::BattleConfig::Default();
    ~Restore() { Vavovi::Model::BattleConfig::SetDefault(battle); }
  } restore;
  auto bands = std::make_shared<Vavovi::Model::BattleConfig>();
  for (int i = 0; i < 12; ++i) {
    auto band = std::make_shared<Vavovi::Model::RankConfig>();
    band->Rank = 100 * i;
    bands->RankConfigs.push_back(band);
  }
  Vavovi::Model::BattleConfig::SetDefault(bands);
  Load();
  Frames(3);
  auto* door = world->FindFirstOfType<Vavovi::DoorComponent>();
  ASSERT_NE(door, nullptr);
  door->OpenDoor({});
  Frames(150);  // the door's opening
  auto* home = world->FindFirstOfType<Gui_PageHomeBehavior>();
  ASSERT_NE(home, nullptr);
  home->Castle.Get()->GetSceneObject().GetComponent<Engine::Button>()->OnClick.Invoke();
  Frames(30);  // the bars' tween away
  auto* castle = home->CastlePage.Get();
  ASSERT_TRUE(castle && castle->Items().size() == 12u);
  const std::string page = "Canvas/MainUI/Pages/Strip/CastlePage/";
  const auto* column = world->Find(page + "Scroller/Container");
  const auto* view = world->Find(page + "ListView");
  auto* scroller = world->Find(page + "Scroller")->GetComponent<LevelScreenDragPageComponent>();
  ASSERT_TRUE(column && view && scroller);
  const Engine::Rect window{0, 0, static_cast<float>(world->ScreenWidth()), static_cast<float>(world->ScreenHeight())};
  const auto isUnder = [](const Engine::SceneObject* o, const Engine::SceneObject* root) {
    for (; o; o = o->Parent())
      if (o == root) return true;
    return false;
  };
  struct Case {
    const char* name;
    float y;  // where the finger's scroll is asked to go; 0 leaves the rest
  };
  for (const Case& c : {Case{"at rest", 0}, Case{"scrolled to the first castle", -1e6f},
                        Case{"scrolled to the last castle", 1e6f}}) {
    SCOPED_TRACE(c.name);
    if (c.y != 0) {
      const Engine::Vector3 p = scroller->GetTransform().LocalPosition();
      scroller->SetPosition({p.x, c.y, p.z});
    }
    Frames(2);
    for (const char* name : {"TitleBar", "Title", "ButtonBack"}) {
      const auto* o = world->Find(page + name);
      ASSERT_NE(o, nullptr) << name;
      bool drawn = false;
      for (const Engine::DrawItem& d : Engine::BuildDrawList(*world)) {
        if (Engine::ItemOwner(d) != o || !Engine::Draws(d)) continue;
        drawn = true;
        const Engine::Rect r = Engine::ItemBounds(d);
        const Engine::Rect shown = Engine::Intersect(Engine::Intersect(r, d.Clip), window);
        EXPECT_NEAR(shown.width * shown.height, r.width * r.height, 1.0f)
            << name << " is drawn whole: (" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
      }
      EXPECT_TRUE(drawn) << name;
    }
    EXPECT_SEEN(*world, world->Find(page + "Title"));
    const Engine::Rect list = Engine::ScreenBounds(*view->GetRectTransform(), main->GetSceneObject().GetComponentInParent<Engine::Canvas>()->GetCamera());
    int rows = 0;
    for (const Engine::DrawItem& d : Engine::BuildDrawList(*world)) {
      const Engine::SceneObject* owner = Engine::ItemOwner(d);
      if (!owner || !isUnder(owner, column) || !Engine::Draws(d)) continue;
      const Engine::Rect shown = Engine::Intersect(Engine::ItemBounds(d), d.Clip);
      if (shown.width <= 0 || shown.height <= 0) continue;
      ++rows;
      EXPECT_TRUE(Inside(shown, list)) << Engine::Testing::PathOf(*owner) << " is drawn at (" << shown.x << ", "
                                       << shown.y << ") " << shown.width << " x " << shown.height
                                       << " outside the list (" << list.x << ", " << list.y << ") " << list.width
                                       << " x " << list.height;
    }
    EXPECT_GT(rows, 0) << "the column shows castles";
    EXPECT_TRUE(Inside(list, window)) << "the list lies in the window";
    // At either end of the column its end castle stands on the list's edge:
    // the first with its top at the list's top, the last whole with its foot
    // on the list's foot, no bare band below it.
    const Engine::Transform& pageSpace = castle->GetSceneObject().GetTransform();
    const Engine::Rect viewRect = view->GetRectTransform()->GetBoundsRelativeTo(pageSpace);
    const auto place = [&](const Gui_Item_CastleBehavior& item) {
      return item.GetSceneObject().GetRectTransform()->GetBoundsRelativeTo(pageSpace).yMax();
    };
    if (c.y < 0) {
      const auto* first = castle->Items().front().Get();
      ASSERT_NE(first, nullptr);
      EXPECT_LE(place(*first), viewRect.yMax() + 0.5f);
      EXPECT_GE(place(*first), viewRect.yMax() - 10) << "the first castle starts at the list's top";
      EXPECT_SEEN(*world, &first->Content.Get()->GetSceneObject());
    } else if (c.y > 0) {
      auto* last = castle->Items().back().Get();
      ASSERT_NE(last, nullptr);
      // Its level as its display holds it.
      const float foot = place(*last) - last->GetItemSpace(last->RankLevel);
      EXPECT_NEAR(foot, viewRect.yMin(), 0.5f) << "the last castle's foot on the list's foot";
      EXPECT_LE(place(*last), viewRect.yMax()) << "the last castle is whole";
      EXPECT_SEEN(*world, &last->Content.Get()->GetSceneObject());
    }
  }
}

// Every main page of the scene is reached by the main view and is handed the
// save on a full redraw, the shop page made active first; a page the scene
// does not hold is skipped.
TEST_F(MainSceneFixture, AFullRedrawHandsEveryPageTheSave) {
  Load();
  Frames(3);
  // The island map waits inactive until the page is turned to.
  auto* level = main->LevelSelectPage.Get();
  auto* card = world->FindFirstOfType<Gui_PageCardBehavior>();
  auto* shop = world->FindFirstOfType<Gui_PageShopBehavior>();
  ASSERT_NE(level, nullptr);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(level->GetSceneObject().Name(), "LevelIsland");
  EXPECT_EQ(main->CardPage.Get(), card);
  EXPECT_EQ(main->ShopPage.Get(), shop);
  ASSERT_NE(main->CastlePage.Get(), nullptr) << "the rank page waits inactive";
  shop->GetSceneObject().SetActive(false);
  auto save = std::make_shared<Vavovi::Model::GameData>(*Vavovi::VavoviClientGlobal::DataCache()->Data());
  Vavovi::VavoviClientGlobal::DataCache()->SetData(save);
  Zozad::Get().PerformGuiDisplay.Invoke();
  EXPECT_TRUE(shop->GetSceneObject().ActiveSelf());
  for (const auto* page : {static_cast<const Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>*>(level),
                           static_cast<const Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>*>(card),
                           static_cast<const Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>*>(shop)})
    EXPECT_EQ(page->DisplayedData(), save);
}

TEST_F(MainSceneFixture, TheSceneDrawsItsHeaderBarAndHomePage) {
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(device->UtcNow()));
  cache->Data()->LastVitalityRecoverTime = device->UtcNow().AddSeconds(-60);
  Load();
  Frames(2);
  // One tick of the recovery clock: 60 of 300 s gone, the fill at 0.2.
  Zozad::Get().SecondAction.Invoke();
  Frames(60);
  EXPECT_EQ(TextAt("Canvas/MainUI/Header/Vitality/Bar/Caption"), "30/60");
  const auto pixels = backend->ReadPixels();
  ASSERT_EQ(pixels.Width, 720);
  ASSERT_EQ(pixels.Height, 1280);
  // The probes are from the top of the picture: the world camera draws
  // into a 3:2 band, below a bar of 100 pixels on this 9:16 screen.
  auto at = [&](int x, int yInBand) {
    const int yFromTop = 100 + yInBand;
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * 720 + static_cast<std::size_t>(x)) * 4;
    return std::array<int, 3>{pixels.Rgba[i], pixels.Rgba[i + 1], pixels.Rgba[i + 2]};
  };
  struct Probe {
    const char* What;
    int X, Y;
    std::array<int, 3> Rgb;
  };
  // Gold 500 of 1000: the fill covers the bar's left half (x 85..255 at
  // y 70 from the top), the home page's colour shows between its Play and
  // battle buttons, the marker sits under the home button.
  const Probe probes[] = {
      {"gold fill", 100, 70, {242, 184, 38}},
      {"gold bar past the fill", 240, 70, {51, 41, 15}},
      {"home page", 360, 470, {41, 87, 77}},
      {"vitality fill", 550, 70, {229, 77, 89}},
      {"vitality bar past the fill", 640, 70, {64, 20, 26}},
  };
  for (const auto& p : probes) {
    const auto rgb = at(p.X, p.Y);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(rgb[static_cast<std::size_t>(c)], p.Rgb[static_cast<std::size_t>(c)], 12) << p.What << " channel " << c;
  }
  Vavovi::DialogsTesting::KeepFrame(*backend, "DUDOD_MAINUI_SCREENSHOT");
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent

namespace VavoviScripts::GuiComponent {
namespace {

// Records the chest windows handed to the mapper.
class ChestWindowRecorder final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::ChestGetVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.ChestWindowRecorder"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::ChestGetVo>& vo) override { Chests.push_back(vo); }
  std::vector<std::shared_ptr<ClientModel::ChestGetVo>> Chests;
};

// The invitation's answer: a guild's invitation says so, a reward opens as
// a chest, and an answer with neither shows nothing.
TEST_F(MainSceneFixture, TheInvitationsAnswerShowsTheGuildNoteAndTheRewardChest) {
  auto chests = std::make_shared<ChestWindowRecorder>();
  subs.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::ChestGetVo>(chests));
  struct Case {
    const char* Name;
    bool Guild;
    bool Reward;
  };
  const Case cases[] = {{"guild and reward", true, true}, {"reward only", false, true}, {"neither", false, false}};
  Load();
  Frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    recorder->Ok.clear();
    recorder->YesNo.clear();
    chests->Chests.clear();
    Zozad::Get().InvitationCode.SetValue(std::string("CODE-") + c.Name);
    Frames(70);
    ASSERT_EQ(recorder->YesNo.size(), 1u);
    const int sentBefore = SentCount("GetInvitationReward");
    recorder->YesNo[0]->OnYes();
    Frame();
    EXPECT_EQ(SentCount("GetInvitationReward"), sentBefore + 1);
    auto answer = std::make_shared<Vavovi::Protocol::GetInvitationRewardResult>();
    if (c.Guild) {
      answer->Data = std::make_shared<Vavovi::Model::InvitationCodeData>();
      answer->Data->RequestGuildId = std::string("guild-7");
    }
    if (c.Reward) {
      answer->Reward = std::make_shared<Vavovi::Model::RewardInfo>();
      answer->Reward->Gold = 120;
    }
    client->Reply(Vessa::Boxed::FromObject(answer), 1);
    Frames(2);
    EXPECT_EQ(OkTexts(), c.Guild ? std::vector<std::string>{SceneText(Vavovi::Client::ClientText::Key_Message_GuildInvitationSuccessful)}
                                 : std::vector<std::string>{});
    ASSERT_EQ(chests->Chests.size(), c.Reward ? 1u : 0u);
    if (c.Reward) {
      EXPECT_EQ(chests->Chests[0]->Quality, Vavovi::Model::ChestQuality::Quality4);
      EXPECT_EQ(chests->Chests[0]->Reward, answer->Reward);
    }
  }
}

// The application's quit, pause and focus reach the client's actions
// through the main screen, each with its value.
TEST_F(MainSceneFixture, TheApplicationsQuitPauseAndFocusReachTheClient) {
  auto& z = Zozad::Get();
  std::vector<std::string> seen;
  subs.push_back(z.OnApplicationPause.AddActionListener(
      Vessa::Callback<void(const bool&)>([&](const bool& p) { seen.push_back(p ? "pause" : "resume"); })));
  subs.push_back(z.OnApplicationFocus.AddActionListener(
      Vessa::Callback<void(const bool&)>([&](const bool& f) { seen.push_back(f ? "focus" : "blur"); })));
  subs.push_back(z.OnApplicationQuit.AddActionListener(Vessa::Callback<void()>([&] { seen.push_back("quit"); })));
  Load();
  Frames(2);
  world->SendApplicationPause(true);
  world->SendApplicationPause(false);
  world->SendApplicationFocus(false);
  world->SendApplicationFocus(true);
  world->Quit();
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "blur", "focus", "quit"}));
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent

namespace VavoviScripts::GuiComponent {
namespace {

std::string BuiltinPackDataText() {
  std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" / "data.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The bar's card tooltip follows the cards that can level up on the gold
// held: a gold push checks again, a vitality push does not, and the card
// page's refresh hides it. The panel opens above the first button, inside
// the screen.
// The built-in pack's records in the process's store, read with the record
// families the data module reads a pack with; emptied again at the end.
struct BuiltinPackRecords {
  BuiltinPackRecords() {
    if (!Vavovi::Model::ModelFormatter::IsInitialized()) {
      Vavovi::Model::AddPetsModelTypes();
      Vavovi::Model::ConfigRecords::Register();
      Vavovi::Model::PlayerRecords::Register();
    }
    Vavovi::Model::ModelFormatter::Initialize();
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::CurrentLayer()->Load(BuiltinPackDataText(), Vessa::DataConflictMode::Override);
    Vavovi::Model::DudodGameConfig::SetDefault(nullptr);
    Vavovi::Model::Model::CreateCache();
    Vavovi::Model::InstallPetConfigReaders();
  }
  ~BuiltinPackRecords() {
    Vessa::DataStorage::Clear(true);
    Vavovi::Model::DudodGameConfig::SetDefault(nullptr);
  }
  BuiltinPackRecords(const BuiltinPackRecords&) = delete;
  BuiltinPackRecords& operator=(const BuiltinPackRecords&) = delete;
};

// The screen's first frames hold the card tip as a redraw of the screen
// does, for each sample player as its save is dealt (each has a card to
// level up, so the tip stands) and with its gold spent (no tip on either):
// the card page starts after the bar, and its first draw is no change that
// hides the tip. A later report of the page still hides it.
enum class TipSample { New, Seasoned, Captain };
struct TipCase {
  TipSample Sample;
  bool Broke;
};
std::string TipCaseName(const ::testing::TestParamInfo<TipCase>& info) {
  static const char* const kNames[] = {"New", "Seasoned", "Captain"};
  return std::string(kNames[static_cast<int>(info.param.Sample)]) + (info.param.Broke ? "WithNoGold" : "AsDealt");
}
void PrintTo(const TipCase& c, std::ostream* out) { *out << TipCaseName({c, 0}); }

class CardTipFirstDraw : public MainSceneFixture, public ::testing::WithParamInterface<TipCase> {
protected:
  // Every started, shown framework component draws once more, in the order
  // of the hierarchy, as the tours' redraw check does.
  void RedrawAll() {
    std::vector<std::shared_ptr<Engine::Component>> views;
    std::function<void(const Engine::SceneObject&)> collect = [&](const Engine::SceneObject& o) {
      if (!o.ActiveInHierarchy() || o.IsPendingDestroy()) return;
      for (const auto& c : o.Components())
        if (dynamic_cast<Vessa::Rez::RezBehaviour*>(c.get()) && c->IsStarted() && c->IsActiveAndEnabled())
          views.push_back(c);
      for (int i = 0; i < o.ChildCount(); ++i) collect(*o.GetChild(i));
    };
    for (const Engine::Scene* scene : world->LoadedScenes())
      for (const Engine::SceneObject* root : scene->Roots()) collect(*root);
    for (const auto& c : views)
      if (!c->IsDestroyed() && !c->IsPendingDestroy() && c->IsActiveAndEnabled())
        dynamic_cast<Vessa::Rez::RezBehaviour&>(*c).Redisplay();
  }
};

// What a player sees of the tip: whether it stands, and its text and place.
struct TipSeen {
  bool Shown = false;
  std::string Text;
  Engine::Vector3 At;
  bool operator==(const TipSeen& o) const {
    return Shown == o.Shown && (!Shown || (Text == o.Text && At.x == o.At.x && At.y == o.At.y));
  }
};

TEST_P(CardTipFirstDraw, TheCardTooltipOfTheFirstDrawIsTheRedrawsOne) {
  const BuiltinPackRecords pack;
  Vavovi::Servers::RegisterServerFamilies();
  const auto samples = Vavovi::Servers::LoadSamples(Vavovi::Servers::DefaultSamplesFolder());
  const TipCase c = GetParam();
  const auto& dealt = c.Sample == TipSample::Seasoned ? samples.SeasonedPlayer : samples.NewPlayer;
  ASSERT_NE(dealt, nullptr);
  auto save = Vavovi::Servers::CloneRecord(dealt);
  if (c.Sample == TipSample::Captain) {
    // The captain's account starts from the new player's save under the
    // second sample's name, level and rank.
    ASSERT_NE(samples.SecondPlayer, nullptr);
    save->PlayerName = samples.SecondPlayer->PlayerName;
    save->PlayerNameCreated = true;
    save->CharacterLevel = std::max(1, samples.SecondPlayer->CharacterLevel);
    save->BattleRank = samples.SecondPlayer->BattleRank;
  }
  if (c.Broke) save->Gold = 0;
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  cache->SetData(save);
  Load();
  auto* tooltip = Vessa::Extensions::Tessel::ToolTipComponent::Instance();
  auto* page = world->FindFirstOfType<Gui_PageCardBehavior>(true);
  auto* bar = world->FindFirstOfType<Gui_NaviBarBehavior>();
  ASSERT_TRUE(tooltip && page && bar);
  const bool expected = bar->CheckCards(true) > 0;
  EXPECT_EQ(expected, !c.Broke) << "a sample's save holds a card to level up, one paid for only with gold";
  const auto seen = [&] {
    TipSeen out;
    out.Shown = tooltip->IsActive();
    if (auto* text = tooltip->TooltipText.Get()) out.Text = text->GetText();
    out.At = tooltip->GetTransform().Position();
    return out;
  };
  // Each frame until the card page has drawn itself, and the one after.
  TipSeen first;
  for (int frame = 0; frame < 8 && !page->IsStarted(); ++frame) {
    first = seen();
    EXPECT_EQ(first.Shown, expected) << "before the card page's start, frame " << frame;
    Frame();
  }
  ASSERT_TRUE(page->IsStarted()) << "the page turn at the start wakes the card page";
  Frame();
  first = seen();
  EXPECT_EQ(first.Shown, expected) << "after the card page's first draw";
  if (expected) {
    EXPECT_EQ(first.Text, SceneText(Vavovi::Client::ClientText::Key_HasCardLevelup));
    EXPECT_SEEN(*world, &tooltip->TooltipText.Get()->GetSceneObject());
  }

  RedrawAll();
  Frame();
  EXPECT_TRUE(seen() == first) << "a redraw shows the tip as the first frames did";

  // A later draw of the card page reports a change: the tip goes.
  page->Redisplay();
  Frame();
  EXPECT_FALSE(tooltip->IsActive()) << "the card page's report hides the tip";
  bar->UpdateDisplay();
  EXPECT_EQ(tooltip->IsActive(), expected) << "and the bar's next check brings it back";
}

INSTANTIATE_TEST_SUITE_P(SamplePlayers, CardTipFirstDraw,
                         ::testing::Values(TipCase{TipSample::New, false}, TipCase{TipSample::New, true},
                                           TipCase{TipSample::Seasoned, false}, TipCase{TipSample::Seasoned, true},
                                           TipCase{TipSample::Captain, false}, TipCase{TipSample::Captain, true}),
                         TipCaseName);

TEST_F(MainSceneFixture, TheCardTooltipFollowsTheCardsTheGoldHeldCanLevelUp) {
  const BuiltinPackRecords pack;
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  auto card = std::make_shared<Vavovi::Model::PlayerPetItem>();
  card->Pet = std::string("Sprout");
  card->Level = 1;
  card->CardNum = 999;
  ASSERT_NE(card->GetNextLevel(), nullptr) << "the sample pet has a level-up table";
  const std::int32_t price = card->GetNextLevel()->Gold;
  ASSERT_GT(price, 1);
  cache->Data()->Pets = {card};
  cache->Data()->Gold = price - 1;
  Load();
  Frames(2);
  auto* bar = world->FindFirstOfType<Gui_NaviBarBehavior>();
  auto* tooltip = Vessa::Extensions::Tessel::ToolTipComponent::Instance();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(bar->CheckCards(true), 0) << "one gold short";
  EXPECT_EQ(bar->CheckCards(false), 1) << "enough cards";
  EXPECT_FALSE(tooltip->IsActive());

  const auto push = [&](Vavovi::Model::CurrencyTypes type, std::int32_t gold) {
    cache->Data()->Gold = gold;
    auto notify = std::make_shared<Vavovi::Protocol::CurrencyUpdateNotify>();
    notify->CurrencyType = type;
    cache->CurrencyUpdated.Invoke(notify);
    Frame();
  };
  push(Vavovi::Model::CurrencyTypes::Vitality, price);
  EXPECT_FALSE(tooltip->IsActive()) << "a vitality push leaves the bar as it is";
  push(Vavovi::Model::CurrencyTypes::Gold, price);
  ASSERT_TRUE(tooltip->IsActive()) << "the gold now pays for the level-up";
  EXPECT_EQ(tooltip->TooltipText.Get()->GetText(), SceneText(Vavovi::Client::ClientText::Key_HasCardLevelup));
  auto* canvas = world->Find("Canvas");
  auto* panel = tooltip->GetSceneObject().GetRectTransform();
  auto* first = bar->NaviBarItems.front().Get();
  ASSERT_TRUE(canvas && panel && first);
  // The panel is drawn over the windows, on a canvas of its own space:
  // each rectangle is measured on the screen.
  const auto onScreen = [](const Engine::RectTransform& r) {
    const auto* on = r.GetSceneObject().GetComponentInParent<Engine::Canvas>();
    return Engine::ScreenBounds(r, on ? on->GetCamera() : nullptr);
  };
  const Engine::Rect screen = onScreen(*canvas->GetRectTransform());
  const Engine::Rect placed = onScreen(*panel);
  const Engine::Rect button = onScreen(dynamic_cast<Engine::RectTransform&>(first->GetTransform()));
  // The canvas fills the camera's band at a scale that is not a whole
  // number: its edges are compared to within rounding.
  EXPECT_GE(placed.xMin(), screen.xMin() - 0.01f);
  EXPECT_LE(placed.xMax(), screen.xMax() + 0.01f);
  EXPECT_GT(placed.yMin(), button.yMin()) << "above the first button";

  bar->UpdateChecking(false);
  EXPECT_FALSE(tooltip->IsActive());
  push(Vavovi::Model::CurrencyTypes::Gold, price - 1);
  EXPECT_FALSE(tooltip->IsActive()) << "short again: nothing to show";
  cache->Data()->Pets.clear();
  EXPECT_EQ(bar->CheckCards(false), 0);
}

// The sample cards carry their score rates: the card page's header reads
// 100% plus the attack deck's rates, and the card info window a card's own
// rate, each drawn where the player sees it.
TEST_F(MainSceneFixture, TheCardPageAndTheCardInfoShowTheSampleCardsScoreRates) {
  const BuiltinPackRecords pack;
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  // A common, a common further up and a rare card, so that the rates differ
  // by level and by rarity.
  const std::vector<std::pair<const char*, std::int32_t>> deck = {{"Sprout", 1}, {"Clover", 3}, {"Saffron", 2}};
  auto cards = std::make_shared<Vavovi::Model::PlayerCardDeck>();
  float sum = 0;
  std::vector<float> rates;
  for (const auto& [key, level] : deck) {
    auto card = std::make_shared<Vavovi::Model::PlayerPetItem>();
    card->Pet = std::string(key);
    card->Level = level;
    ASSERT_NE(card->GetPetObject(), nullptr) << key;
    rates.push_back(card->GetScoreRate());
    EXPECT_GT(rates.back(), 0.0f) << key << " has its score rate";
    sum += rates.back();
    cache->Data()->Pets.push_back(card);
    cards->Cards.emplace_back(key);
  }
  EXPECT_NE(rates[0], rates[1]) << "a level up raises the rate";
  EXPECT_NE(rates[0], rates[2]) << "a rarer card starts higher";
  cache->Data()->CardDecks = {cards};
  cache->Data()->EquipPetAttackSlots = 3;
  cache->SetData(cache->Data());  // the cache indexes the pets it is given
  Load();
  Frames(40);
  Zozad::Get().GuiTweenToPage.Invoke(1);
  Frames(40);
  auto* page = world->FindFirstOfType<Gui_PageCardBehavior>();
  ASSERT_NE(page, nullptr);
  auto* header = page->ScoreRateAttackText.Get();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->text(), ScoreRateText(1.0f + sum));
  EXPECT_NE(header->text(), "100%");
  ASSERT_FALSE(header->Images().empty());
  for (const auto& glyph : header->Images()) EXPECT_SEEN(*world, glyph.Get() ? &glyph.Get()->GetSceneObject() : nullptr);

  auto* window = world->FindFirstOfType<Vavovi::CardInfoWindowComponent>(true);
  ASSERT_NE(window, nullptr) << "the scene hosts the card info window";
  for (std::size_t i = 0; i < deck.size(); ++i) {
    auto vo = std::make_shared<ClientModel::CardInfoVo>();
    vo->Pet = cache->GetPetItem(deck[i].first);
    ASSERT_NE(vo->Pet, nullptr);
    vo->State = ClientModel::CardUseState::Equip;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Frames(20);
    ASSERT_TRUE(window->GetComponent<Vavovi::PopUpWindowComponent>()->IsPoppedUp()) << deck[i].first;
    auto* score = window->ScoreText.Get();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->text(), Vessa::Format("{0:0}%", {rates[i] * 100})) << deck[i].first;
    EXPECT_NE(score->text(), "0%") << deck[i].first;
    ASSERT_FALSE(score->Images().empty());
    for (const auto& glyph : score->Images())
      EXPECT_SEEN(*world, glyph.Get() ? &glyph.Get()->GetSceneObject() : nullptr) << deck[i].first;
  }
}

// Dragged up as far as it goes, the card page stops with its last row of
// cards above the navigation bar, whole and seen, and a further drag moves
// it no more; the bound used to let the last row ride up to where the first
// stood at rest, a screen of nothing under it. Both sample players: a few
// cards and a full collection.
class CardPageBound : public MainSceneFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(CardPageBound, DraggedToItsBoundTheLastRowIsSeenAndThePageGoesNoFurther) {
  const BuiltinPackRecords pack;
  Vavovi::Servers::RegisterServerFamilies();
  const auto samples = Vavovi::Servers::LoadSamples(Vavovi::Servers::DefaultSamplesFolder());
  const auto& sample = GetParam() ? samples.SeasonedPlayer : samples.NewPlayer;
  ASSERT_NE(sample, nullptr);
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  cache->SetData(std::make_shared<Vavovi::Model::GameData>(*sample));
  // The tiles, their pictures and the pet table as the start-up provides them.
  auto data = std::make_shared<MainLineLevels>(Vessa::DataStorage::GetCollection("Pet"));
  ASSERT_NE(Vessa::DataStorage::GetCollection("Pet"), nullptr);
  subs.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::IDataService>(
      std::shared_ptr<Vavovi::IDataService>(data, data.get())));
  ProvideCardItemProducers(subs);
  subs.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::ICardImageFactory>(
      std::shared_ptr<Vavovi::ICardImageFactory>(std::shared_ptr<void>(), Vavovi::SharedCardImageModule())));
  Load();
  Frames(40);
  Zozad::Get().GuiTweenToPage.Invoke(1);
  Frames(40);
  auto* page = world->FindFirstOfType<Gui_PageCardBehavior>();
  ASSERT_NE(page, nullptr);
  auto* drag = page->GetComponent<ScreenDragPageComponent>();
  ASSERT_NE(drag, nullptr);
  std::vector<Gui_CardItemBehavior*> tiles = page->PetGroup.Get()->PetCards();
  for (auto* t : page->UnopenGroup.Get()->PetCards()) tiles.push_back(t);
  ASSERT_FALSE(tiles.empty());
  float lowest = tiles.front()->GetSceneObject().GetTransform().Position().y;
  for (auto* t : tiles) lowest = std::min(lowest, t->GetSceneObject().GetTransform().Position().y);
  std::vector<const Engine::SceneObject*> lastRow;
  for (auto* t : tiles)
    if (t->GetSceneObject().GetTransform().Position().y <= lowest + 0.01f) lastRow.push_back(t->GetSceneObject().Find("Frame"));
  ASSERT_FALSE(lastRow.empty());
  const bool allShownAtRest = Engine::Testing::IsSeen(*world, lastRow.back());
  // The unopened grid holds only what the player does not own.
  for (auto* tile : page->UnopenGroup.Get()->PetCards()) {
    ASSERT_NE(tile->DisplayedData(), nullptr);
    const std::string shown = tile->DisplayedData()->Pet.value_or("");
    for (const auto& pet : sample->Pets) {
      const auto id = Vessa::DataStorage::GetDataId(Vessa::Boxed(pet->GetPetObject()));
      EXPECT_NE(id.value_or("?"), shown) << pet->Pet.value_or("") << " is owned, yet drawn unopened";
    }
  }

  auto& input = world->GetInput();
  // Beside the grid's columns, so no drag starts on a card.
  const auto dragUp = [&] {
    input.PressPointer({30, 300});
    Frame();
    for (int i = 1; i <= 10; ++i) {
      input.MovePointer({30, 300.0f + 80.0f * static_cast<float>(i)});
      Frame();
    }
    input.ReleasePointer();
    Frames(60);
  };
  for (int i = 0; i < 4; ++i) dragUp();
  const float y = page->GetSceneObject().GetTransform().LocalPosition().y;
  EXPECT_FLOAT_EQ(y, page->ScrollBound());
  dragUp();
  EXPECT_FLOAT_EQ(page->GetSceneObject().GetTransform().LocalPosition().y, y) << "no further than its bound";
  for (const auto* frame : lastRow) EXPECT_SEEN(*world, frame);
  if (allShownAtRest) {
    EXPECT_FLOAT_EQ(y, 0) << "every card is on the screen at rest: nothing to scroll to";
  } else {
    // Stopped with the last row just above the navigation bar: less than a
    // card's height of nothing between them.
    const auto card = Engine::Testing::SeenBounds(*world, *lastRow.back());
    const auto bar = Engine::Testing::SeenBounds(*world, *world->Find("Canvas/MainUI/NaviBar"));
    EXPECT_LT(card.yMin() - bar.yMax(), card.height);
  }
}

INSTANTIATE_TEST_SUITE_P(SamplePlayers, CardPageBound, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Seasoned" : "New"; });

// A vitality push (the advert's refill, a level's cost) is in the header
// the moment the cache takes it: the bar's caption does not wait for the
// next second's recovery check or a redisplay of the screen.
TEST_F(MainSceneFixture, TheHeaderShowsAPushedVitalityAtOnce) {
  Load();
  Frames(150);  // the door's opening
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  cache->Data()->Vitality = 28;
  Zozad::Get().UpdateVitality.Invoke();
  constexpr std::string_view kCaption = "Canvas/MainUI/Header/Vitality/Bar/Caption";
  ASSERT_EQ(TextAt(kCaption), "28/60");
  struct Case {
    std::int32_t Value;
    Vavovi::Model::CurrencyUpdateIntents Intent;
    const char* Shown;
  };
  const Case cases[] = {{60, Vavovi::Model::CurrencyUpdateIntents::IncomeReward, "60/60"},
                        {55, Vavovi::Model::CurrencyUpdateIntents::ConsumeVitality, "55/60"}};
  for (const auto& c : cases) {
    // What the push's updater does with a CurrencyUpdateNotify, with no
    // frame after it.
    cache->UpdateCurrency(Vavovi::Model::CurrencyTypes::Vitality, c.Value, c.Intent);
    EXPECT_EQ(TextAt(kCaption), c.Shown);
  }
  Frames(1);
  EXPECT_SEEN(*world, world->Find(kCaption));
  EXPECT_EQ(TextAt(kCaption), "55/60");
}

// The character window of the main screen, as the seasoned player opens
// it: one button for each of its four professions, each with the
// profession's name under it in the player's language (the built-in
// pack's texts of that language).
struct ProfessionNames {
  const char* Language;
  std::array<const char*, 4> Names;  // Warrior, Energy, Spell, Potion
};

class ProfessionButtonsScene : public MainSceneFixture, public ::testing::WithParamInterface<ProfessionNames> {
protected:
  void TearDown() override {
    Vessa::DataStorage::Clear(true);
    MainSceneFixture::TearDown();
  }
};

TEST_P(ProfessionButtonsScene, EachButtonShowsItsProfessionsNameInThePlayersLanguage) {
  using Vavovi::Model::CardProfession;
  const ProfessionNames& c = GetParam();
  std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" / (std::string(c.Language) + ".lz4"),
                   std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto text = Vessa::LZ4Codec::Unpickle(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_FALSE(text.empty());
  Vessa::DataStorage::CurrentLayer()->Load(std::string(text.begin(), text.end()), Vessa::DataConflictMode::Override);
  const CardProfession unlocked[] = {CardProfession::Warrior, CardProfession::Energy, CardProfession::Spell,
                                     CardProfession::Potion};
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  auto abilities = std::make_shared<Vavovi::Model::CharacterAbilityInfo>();
  abilities->Enabled = true;
  abilities->Professions.assign(std::begin(unlocked), std::end(unlocked));
  cache->Data()->CharacterAbility = abilities;
  auto deck = std::make_shared<Vavovi::Model::PlayerCardDeck>();
  deck->Profession = CardProfession::Energy;
  cache->Data()->CardDecks = {deck};
  Load();
  Frames(150);  // the door's opening
  Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<Vavovi::ClientModel::CharacterAbilityDialogVo>());
  Frames(60);
  auto* dialog = world->FindFirstOfType<Vavovi::CharacterAbilityDialog>();
  ASSERT_NE(dialog, nullptr);
  for (std::size_t i = 0; i < std::size(unlocked); ++i) {
    SCOPED_TRACE(c.Names[i]);
    const auto index = static_cast<std::size_t>(unlocked[i]);
    ASSERT_LT(index, dialog->ProfessionIcons.size());
    auto* button = dialog->ProfessionIcons[index].Get();
    ASSERT_NE(button, nullptr);
    auto* name = button->GetSceneObject().Find("Name");
    ASSERT_NE(name, nullptr);
    auto* label = name->GetComponent<Engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), c.Names[i]);
    EXPECT_SEEN(*world, name);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ProfessionButtonsScene,
                         ::testing::Values(ProfessionNames{"en_us", {"Warrior", "Energy", "Spell", "Potion"}},
                                           ProfessionNames{"zh_cn", {"战士", "能量", "法术", "药剂"}},
                                           ProfessionNames{"zh_tw", {"戰士", "能量", "法術", "藥劑"}}),
                         [](const auto& info) { return std::string(info.param.Language); });

}  // namespace
}  // namespace VavoviScripts::GuiComponent
