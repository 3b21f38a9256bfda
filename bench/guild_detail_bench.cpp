// The guild detail dialog's display of a 50-member guild (the in-place sort,
// the texts, the buttons and the first page of five rows) against sorting
// the same member list alone, in the same run. Both sides start each round
// from the same shuffled list. Goal: within 1.5x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ratio_report.h"
#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/ui/dialogs/guild_dialogs.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/viewobjects/guild_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/cache/client_game_data_cache.h"
#include "model/guild/guild_records.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace {

using Vavovi::GuildModel::GuildData;
using Vavovi::GuildModel::GuildMemberInfo;
using Vavovi::GuildModel::GuildMemberTitle;

// Fifty members over five rows make ten pages, so a display fills rows for a tenth of the list
// while the sort still handles all of it.
constexpr int kMembers = 50;
constexpr int kRows = 5;

// A row that keeps what it is given, as a drawn row would read it.
class BenchMemberRow final : public Engine::ComponentBase<BenchMemberRow>, public Vavovi::IGuildMemberRowView {
public:
  std::string_view TypeName() const override { return "BenchMemberRow"; }
  // Holds a shared pointer and draws nothing, so the row adds little more than a reference count
  // change to the measured display.
  void Display(const std::shared_ptr<GuildMemberInfo>& member) override { Shown = member; }
  void UpdateOrder(std::int32_t order) override { Order = order; }
  void ClearDisplay() override { Shown = nullptr; }
  void SetIsMyGuild(std::function<bool()> isMyGuild) override { IsMine = std::move(isMyGuild); }
  std::shared_ptr<GuildMemberInfo> Shown;
  std::int32_t Order = 0;
  std::function<bool()> IsMine;
};

// The constructor builds the scene in dependency order: the player's data, the canvas with its
// window manager, the dialog with its parts, then the guild and a first showing. Both benchmarks
// share the one instance, so whatever one of them changes in it is what the other finds.
struct DetailScene {
  DetailScene() {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    // The player's Id is 1 while the members' run from 100 to 149, so no row belongs to the
    // player.
    auto game = std::make_shared<Vavovi::Model::GameData>();
    game->Id = 1;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(game);
    auto* canvas = world.CreateUIObject("Canvas");
    canvas->AddComponent<Vavovi::WindowManagerComponent>();
    auto* root = world.CreateUIObject("GuildDetail", canvas);
    root->AddComponent<Vavovi::PopUpWindowComponent>();
    dialog = root->AddComponent<Vavovi::GuildDetailDialog>();
    // Makes a child of the dialog's root and hands back a typed handle, since the world owns the
    // component.
    auto text = [&](const char* name) {
      return world.CreateUIObject(name, root)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    };
    auto button = [&](const char* name) {
      return world.CreateUIObject(name, root)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    };
    dialog->TextGuildName = text("Name");
    dialog->TextGuildId = text("Id");
    dialog->TextGuildIntro = text("Intro");
    dialog->TextPage = text("Page");
    dialog->ButtonClose = button("Close");
    dialog->ButtonJoinGuild = button("Join");
    dialog->ButtonExitGuild = button("Exit");
    dialog->ButtonEditGuild = button("Edit");
    dialog->ButtonInvite = button("Invite");
    dialog->ButtonPagePrevious = button("Previous");
    dialog->ButtonPageNext = button("Next");
    dialog->ButtonCopyGuidId = button("Copy");
    auto* flag = world.CreateUIObject("Flag", root);
    flag->AddComponent<Engine::Image>();
    dialog->GuildFlagIcon = flag->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()
                                ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    dialog->GuildLevel = world.CreateUIObject("Level", root)
                             ->AddComponent<Vessa::Extensions::Tessel::DigiImageGroup>()
                             ->GetRefAs<Vessa::Extensions::Tessel::DigiImageGroup>();
    dialog->MinRank = world.CreateUIObject("MinRank", root)
                          ->AddComponent<Vessa::Extensions::Tessel::DigiImageGroup>()
                          ->GetRefAs<Vessa::Extensions::Tessel::DigiImageGroup>();
    for (int i = 0; i < kRows; ++i) {
      auto* row = world.CreateUIObject("Row" + std::to_string(i), root);
      row->AddComponent<BenchMemberRow>();
      dialog->GuildMemberItems.push_back(row->GetRef());
    }
    // Three frames, 0.06 s in all, run the new components before the dialog is handed a guild.
    for (int i = 0; i < 3; ++i) world.Step(0.02);
    guild = std::make_shared<GuildData>();
    guild->Id = std::string("g-bench");
    guild->Name = std::string("Bench <b>Cooks</b>");
    guild->Description = std::string("Fifty members, one page at a time");
    // A fixed mix of titles, ranks with ties and join times, in an order
    // no sort has seen.
    for (int i = 0; i < kMembers; ++i) {
      auto m = std::make_shared<GuildMemberInfo>();
      m->Id = 100 + i;
      m->PlayerName = "member " + std::to_string(i);
      // The first match wins: 17 is the captain, 3, 14, 25, 36 and 47 are vice captains, 2, 9, 16,
      // 23, 30, 37 and 44 are managers, and the other 37 are plain members.
      m->Title = i == 17 ? GuildMemberTitle::Captain
                 : i % 11 == 3 ? GuildMemberTitle::ViceCaptain
                 : i % 7 == 2 ? GuildMemberTitle::Manager
                              : GuildMemberTitle::Member;
      // Ranks repeat with a period of 23: members 0, 23 and 46 all get 0, and member 1 gets 14 *
      // 100 = 1400. Every rank is therefore held by at least two members.
      m->Rank = (i * 37) % 23 * 100;
      // 7919 shares no factor with 1000, so the fifty values all differ: 0, 919, 838 and so on.
      m->JoinTime = Vessa::DateTime((i * 7919) % 1000);
      shuffled.push_back(m);
    }
    // Show once, so the window and its rows are in their open state.
    auto vo = std::make_shared<Vavovi::ClientModel::GuildDetailVo>();
    // The view object shares the guild pointer, so the member list set on the next line is there
    // when the dialog handles it.
    vo->Guild = guild;
    guild->Members = shuffled;
    dialog->Handle(vo);
    world.Step(0.02);
  }
  Engine::World world;
  // Owned by the world, so it must not be used once the world is gone.
  Vavovi::GuildDetailDialog* dialog = nullptr;
  std::shared_ptr<GuildData> guild;
  // The starting order, never sorted itself; the benchmarks copy it into the guild.
  std::vector<std::shared_ptr<GuildMemberInfo>> shuffled;
};

// Built on the first call and kept until the process exits. The benchmarks call it ahead of their
// loops, so building is never timed.
DetailScene& Scene() {
  static DetailScene scene;
  return scene;
}

void BM_GuildDetailDisplay(benchmark::State& state) {
  auto& s = Scene();
  for (auto _ : state) {
    // The display sorts the guild's list in place, so without this copy later rounds would sort a
    // list already in order. It copies fifty pointers, not the members, and is timed on both
    // sides.
    s.guild->Members = s.shuffled;
    s.dialog->UpdateDisplay();
    benchmark::DoNotOptimize(s.guild->Members.front());
  }
}
BENCHMARK(BM_GuildDetailDisplay);

void BM_GuildMemberSortAlone(benchmark::State& state) {
  auto& s = Scene();
  for (auto _ : state) {
    s.guild->Members = s.shuffled;
    std::stable_sort(s.guild->Members.begin(), s.guild->Members.end(),
                     [](const auto& a, const auto& b) { return GuildData::GuildMemberSorter(a, b) < 0; });
    benchmark::DoNotOptimize(s.guild->Members.front());
  }
}
BENCHMARK(BM_GuildMemberSortAlone);

// The names must match the registered functions. If the sort took 10 us, the display could take
// 15, which leaves half a sort's time for the texts, buttons and rows.
const Bench::Goal kGoals[] = {{"BM_GuildDetailDisplay", "BM_GuildMemberSortAlone", 1.5}};

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, kGoals, [] { Scene(); });
}
