// The guild windows as the packs build them, with the real member rows
// and flag tiles: a guild of eleven shown a page of five at a time, and the
// create window with one tile per configured flag. DUDOD_GUILD_DETAIL_SCREENSHOT
// and DUDOD_GUILD_EDIT_SCREENSHOT name PNGs to keep the frames for a look.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/guild_dialogs.h"
#include "client/ui/dialogs/guild_edit_dialog.h"
#include "client/ui/items/guild_adventure.h"
#include "client/ui/items/guild_brief_item.h"
#include "client/ui/items/guild_member_rows.h"
#include "client/ui/items/item_components.h"
#include "client/viewobjects/guild_vos.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/guild/guild_config.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::GuildModel::GuildMemberInfo;
using Vavovi::GuildModel::GuildMemberTitle;

// Builds a whole client world for each test: components registered, both packs loaded, an
// offscreen renderer attached, and a player and guild config set as the shared defaults. Tests get
// a window through Host or a single template from the packs, send view objects through the global
// RezMapper as the client does, step the world so that it settles, and then read the real
// components. gtest makes a new fixture object per test, but the config default and the Tessel
// singletons are process-wide, so TearDown has to undo them.
class GuildDialogsSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    auto game = std::make_shared<Vavovi::Model::GameData>();
    // The player's id. A test makes the player a guild member by giving one GuildMemberInfo the
    // same id 7.
    game->Id = 7;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(game);
    config = std::make_shared<Vavovi::GuildModel::GuildConfig>();
    // Lets the detail test check that an untitled member sees no contributions.
    config->PointVisibility = Vavovi::GuildModel::GuildVisibilityTypes::TitledMember;
    // Order and count matter: tests expect six tiles and compare positions counted from 0, so
    // "Flag/Pepper" is 1 and "Flag/Wave" is 2.
    config->GuildFlags = {std::string("Flag/Ladle"), std::string("Flag/Pepper"), std::string("Flag/Wave"),
                          std::string("Flag/Peak"), std::string("Flag/Anchor"), std::string("Flag/Star")};
    config->GuildNameLengthMin = 2;
    config->GuildNameLengthMax = 12;
    config->GuildDescLengthMax = 60;
    Vavovi::GuildModel::GuildConfig::SetDefault(config);
    // Component types are registered before any pack is loaded, because scenes name their
    // components by type string.
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterItemComponents(world->Components());
    Engine::SdlSettings settings;
    // Offscreen and without audio, so the tests need neither a visible window nor a sound device.
    settings.Offscreen = true;
    settings.Audio = false;
    std::string error;
    backend = Engine::SdlBackend::Create(settings, &error);
    // A fatal failure in SetUp makes gtest skip the test body, so tests can use backend and the
    // packs without checking them again.
    ASSERT_TRUE(backend) << error;
    backend->Attach(*world);
    // The art is the ui pack's, the windows are the mainui pack's.
    for (const char* pack : {"ui", "mainui"})
      ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / pack).Loaded)
          << pack;
  }
  void TearDown() override {
    // The backend is attached to the world, so it is released first. The singletons are reset only
    // once the world has ended.
    backend.reset();
    world.reset();
    Vavovi::GuildModel::GuildConfig::SetDefault(nullptr);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }
  // A canvas whose dialog host makes the one window named.
  Engine::SceneObject* Host(const std::string& window) {
    // The window name is spliced into the JSON between two raw strings without escaping, so it
    // must hold no quotes or backslashes.
    auto desc = Engine::ParseSceneJson(R"({"name":"Canvas","rect":{},"components":[
      {"type":"Canvas","renderMode":"ScreenSpaceOverlay","scaleMode":"ScaleWithScreenSize",
       "referenceResolution":[720,1280],"matchWidthOrHeight":1},{"type":"WindowManagerComponent"}],
      "children":[{"name":"Dialogs","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
      "components":[{"type":"DialogHost","Windows":[")" + window + R"("]}]}]})");
    EXPECT_TRUE(desc);
    if (!desc) return nullptr;
    std::vector<std::string> warnings;
    auto* canvas = world->BuildTemplate(*desc, warnings);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    canvas->SetActive(true);
    // One second of world time in four steps, for the host to start and make its window before
    // Made() is read.
    for (int i = 0; i < 4; ++i) world->Step(0.25);
    auto* host = canvas->GetComponentInChildren<Vavovi::DialogHost>();
    EXPECT_NE(host, nullptr);
    // Anything but exactly one window gives null, which callers must assert on before using the
    // result.
    if (!host || host->Made().size() != 1) return nullptr;
    return host->Made()[0].Get();
  }
  void Shoot(const char* variable) {
    // Without the environment variable nothing is saved or checked, so an ordinary run leaves no
    // files behind.
    if (const char* path = std::getenv(variable)) {
      std::string error;
      EXPECT_TRUE(backend->SaveScreenshot(path, &error)) << error;
    }
  }

  // The rectangle of an object in world space: left, bottom, right, top.
  static std::array<float, 4> Box(const Engine::SceneObject& o) {
    // Two opposite corners describe the whole box only while the object isn't rotated.
    const auto c = o.GetRectTransform()->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
  }

  // Members are destroyed in reverse order, so data and scope outlast the world and the backend.
  // The world is made by its initializer and is therefore ready when SetUp registers components.
  Vavovi::Model::Testing::FakeModelData data;
  Vavovi::VavoviClientGlobal::TestScope scope;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::shared_ptr<Engine::SdlBackend> backend;
  std::shared_ptr<Vavovi::GuildModel::GuildConfig> config;
};

TEST_F(GuildDialogsSceneTest, TheDetailShowsElevenMembersFiveAPageWithTheRealRows) {
  auto* made = Host("Dialogs/GuildDetail");
  ASSERT_NE(made, nullptr);
  auto* dialog = made->GetComponent<Vavovi::GuildDetailDialog>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->GuildMemberItems.size(), 5u);
  // The same five row components serve every page, so these pointers stay good while paging and
  // only their contents change.
  std::vector<Gui_GuildMemberItemBehavior*> rows;
  for (const auto& r : dialog->GuildMemberItems) {
    ASSERT_NE(r.Get(), nullptr);
    rows.push_back(r.Get()->GetComponent<Gui_GuildMemberItemBehavior>());
    ASSERT_NE(rows.back(), nullptr);
    EXPECT_NE(rows.back()->TextPlayerName.Get(), nullptr);
    EXPECT_NE(rows.back()->MemberTitle.Get(), nullptr);
  }
  auto guild = std::make_shared<Vavovi::GuildModel::GuildData>();
  guild->Id = std::string("g-loop");
  guild->Name = std::string("Loopback <color=red>Cooks</color>");
  guild->Description = std::string("We cook, we sail, we fight on Sundays.");
  guild->IconKey = std::string("Flag/Wave");
  guild->GuildLevel = 3;
  guild->MinRank = 1000;
  const char* names[] = {"Ada", "Bo", "Cy", "Di", "Ed", "Fay", "Gus", "Hal", "Ivy", "Jo", "Kit"};
  for (int i = 0; i < 11; ++i) {
    auto m = std::make_shared<GuildMemberInfo>();
    // Ed (i = 4) is the player. The others get 100 to 110 without 104, so no id repeats.
    m->Id = i == 4 ? 7 : 100 + i;
    m->PlayerName = std::string(names[i]);
    // The captain, Di, is fourth in the list, and neither rank (1730 against Ada's 2000) nor
    // contribution (150 against Kit's 500) would put her first. Seeing her in the first row
    // therefore shows that the title decides.
    m->Title = i == 3 ? GuildMemberTitle::Captain : i == 5 ? GuildMemberTitle::ViceCaptain
               : i < 3 ? GuildMemberTitle::Manager : GuildMemberTitle::Member;
    m->Rank = 2000 - 90 * i;
    m->Contribution = 50 * i;
    guild->Members.push_back(m);
  }
  // The player (id 7, a Member) is in this guild.
  Vavovi::VavoviClientGlobal::DataCache()->UpdateGuild(guild);
  auto vo = std::make_shared<Vavovi::ClientModel::GuildDetailVo>();
  vo->Guild = guild;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  // 0.6 seconds in small steps, for the window to finish popping up before its state is read.
  for (int i = 0; i < 12; ++i) world->Step(0.05);
  EXPECT_TRUE(made->GetComponent<Vavovi::PopUpWindowComponent>()->IsPoppedUp());
  // Eleven members at five a page fill pages of 5, 5 and 1.
  EXPECT_EQ(dialog->TotalPage, 3);
  EXPECT_EQ(dialog->TextPage.Get()->GetText(), "1/3");
  EXPECT_EQ(rows[0]->TextPlayerName.Get()->GetText(), "Di");  // the captain first
  EXPECT_EQ(rows[0]->MemberTitle.Get()->currentSprite, 3);
  EXPECT_EQ(dialog->GuildFlagIcon.Get()->currentSprite, 2);
  // A member of the own guild under TitledMember sees no contributions.
  EXPECT_FALSE(rows[0]->TextContribution.Get()->GetSceneObject().ActiveSelf());
  Shoot("DUDOD_GUILD_DETAIL_SCREENSHOT");
  // Page 3 starts at member 2 * 5 + 1 = 11, so the first row shows order 11 and the second is
  // hidden. No step runs in between, so paging must update the rows at once.
  dialog->NextPage();
  dialog->NextPage();
  EXPECT_EQ(rows[0]->TextOrder.Get()->GetText(), "11");
  EXPECT_FALSE(rows[1]->GetSceneObject().ActiveSelf());
}

// The detail's Leave and Edit used to touch, so a press on one's edge could
// land on the other.
TEST_F(GuildDialogsSceneTest, TheDetailsLeaveAndEditStandApart) {
  auto* made = Host("Dialogs/GuildDetail");
  ASSERT_NE(made, nullptr);
  auto* dialog = made->GetComponent<Vavovi::GuildDetailDialog>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->ButtonExitGuild.Get(), nullptr);
  ASSERT_NE(dialog->ButtonEditGuild.Get(), nullptr);
  // Measured on the window as the host made it, with no guild shown, so this checks the pack's own
  // layout.
  const auto leave = Box(dialog->ButtonExitGuild.Get()->GetSceneObject());
  const auto edit = Box(dialog->ButtonEditGuild.Get()->GetSceneObject());
  // Edit's left edge minus Leave's right edge. Touching buttons give 0 and overlapping ones a
  // negative number; a gap of exactly 8 fails too.
  EXPECT_GT(edit[0] - leave[2], 8.f) << "a gap between Leave and Edit";
}

// The brief used to know one sprite, the generic guild icon, so no guild
// showed its flag in the lists.
TEST_F(GuildDialogsSceneTest, TheBriefShowsEveryConfiguredFlag) {
  auto* brief = Engine::InstantiateTemplate(*world, "GuiItems/GuildBrief", nullptr);
  ASSERT_NE(brief, nullptr);
  world->Step(0.05);
  auto* item = brief->GetComponent<Gui_GuildBriefItemBehavior>();
  ASSERT_NE(item, nullptr);
  auto* flag = item->FlagIcon.Get();
  ASSERT_NE(flag, nullptr);
  // The row has no brief, so its UpdateDisplay returns early and the flag changes only through
  // this loop.
  for (const auto& key : config->GuildFlags) {
    SCOPED_TRACE(key.value_or(""));
    // UpdateDisplay drops this result; here it must be true. The sprite's name is then compared
    // with the key, so picking a wrong sprite fails as well.
    ASSERT_TRUE(flag->UpdateName(key.value_or("")));
    const auto* image = flag->GetSceneObject().GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->Name, key.value_or(""));
  }
}

// The adventure's enter icon used to have four white sprites, and its "?"
// showed though nothing opens from it.
TEST_F(GuildDialogsSceneTest, TheAdventureShowsOneMarkPerDifficultyAndNoPreviewButton) {
  auto* panel = Engine::InstantiateTemplate(*world, "GuiItems/GuildAdventurePanel", nullptr);
  ASSERT_NE(panel, nullptr);
  world->Step(0.05);
  auto* adventure = panel->GetComponent<Gui_GuildAdventureBehavior>();
  ASSERT_NE(adventure, nullptr);
  auto* icon = adventure->EnterButtonIcon.Get();
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->sprites.size(), 4u) << "one per LevelDifficulty";
  // A set drops repeated names, so four entries at the end mean four different sprites.
  std::set<std::string> names;
  for (const auto& sprite : icon->sprites) {
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->File.empty()) << sprite->Name << " has pixels";
    names.insert(sprite->Name);
  }
  EXPECT_EQ(names.size(), 4u) << "each difficulty its own mark";
  // Both halves matter: the button must still be bound in the scene, yet inactive. Deleting it
  // from the pack fails here, showing it fails on the next check.
  ASSERT_NE(adventure->ChestPreviewButton.Get(), nullptr) << "the scene keeps the reference";
  EXPECT_FALSE(adventure->ChestPreviewButton.Get()->GetSceneObject().ActiveSelf());
}

TEST_F(GuildDialogsSceneTest, TheCreateWindowMakesOneRealTilePerFlag) {
  auto* made = Host("Dialogs/GuildEdit");
  ASSERT_NE(made, nullptr);
  auto* dialog = made->GetComponent<Vavovi::CreateEditGuildDialog>();
  ASSERT_NE(dialog, nullptr);
  Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<Vavovi::ClientModel::CreateGuildVo>());
  for (int i = 0; i < 12; ++i) world->Step(0.05);
  // One tile per entry of config->GuildFlags, in the same order, which is why the third tile shows
  // sprite 2.
  ASSERT_EQ(dialog->Flags().size(), 6u);
  auto* first = dialog->Flags()[0].Get()->GetComponent<Gui_GuildFlagSelectionBehavior>();
  auto* third = dialog->Flags()[2].Get()->GetComponent<Gui_GuildFlagSelectionBehavior>();
  ASSERT_NE(first, nullptr);
  // A new guild starts with the first flag marked.
  EXPECT_TRUE(first->Background.Get()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(third->FlagIcon.Get()->currentSprite, 2);
  // The checks follow without a step, so the press itself must move the mark, and the old tile
  // must lose it.
  third->FlagButton.Get()->Press();
  EXPECT_EQ(dialog->CurrentFlagName(), "Flag/Wave");
  EXPECT_FALSE(first->Background.Get()->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(third->Background.Get()->GetSceneObject().ActiveSelf());
  // Gives the world a step with the moved mark before the frame is saved.
  world->Step(0.05);
  Shoot("DUDOD_GUILD_EDIT_SCREENSHOT");
}

// The tiles made by a first edit wake as the window opens; the guild's flag
// keeps its mark through that.
TEST_F(GuildDialogsSceneTest, AFirstEditMarksTheGuildsFlagOnTheRealTiles) {
  auto* made = Host("Dialogs/GuildEdit");
  ASSERT_NE(made, nullptr);
  auto* dialog = made->GetComponent<Vavovi::CreateEditGuildDialog>();
  ASSERT_NE(dialog, nullptr);
  auto guild = std::make_shared<Vavovi::GuildModel::GuildData>();
  guild->Id = std::string("g-loop");
  guild->Name = std::string("Loopback Cooks");
  // The second flag on purpose: the create window marks the first one by default, so a tile left
  // at that default would show up here.
  guild->IconKey = std::string("Flag/Pepper");
  auto me = std::make_shared<GuildMemberInfo>();
  // Matches the GameData id from SetUp, which makes the player this guild's captain.
  me->Id = 7;
  me->Title = GuildMemberTitle::Captain;
  guild->Members.push_back(me);
  // The EditGuildVo below is sent without a guild, so the record has to be in the cache before it
  // is handled.
  Vavovi::VavoviClientGlobal::DataCache()->UpdateGuild(guild);
  Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<Vavovi::ClientModel::EditGuildVo>());
  for (int i = 0; i < 12; ++i) world->Step(0.05);
  ASSERT_EQ(dialog->Flags().size(), 6u);
  std::vector<bool> marks;
  for (const auto& f : dialog->Flags())
    marks.push_back(f.Get()->GetComponent<Gui_GuildFlagSelectionBehavior>()->Background.Get()->GetSceneObject().ActiveSelf());
  // Compares all six tiles at once, so a second mark fails just as a missing one does.
  EXPECT_EQ(marks, (std::vector<bool>{false, true, false, false, false, false}));
  EXPECT_EQ(dialog->CurrentFlagName(), "Flag/Pepper");
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
