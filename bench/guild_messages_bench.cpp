// The guild board with 50 chat rows: a pushed message of an Id already
// shown (replaced in its row, in place) against the full redraw of the
// same 50 (every row destroyed and made again), in the same run. The
// replace touches one row, so it must cost at most 0.1 of the redraw.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/items/guild_messages.h"
#include "client/ui/items/item_components.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/cache/client_game_data_cache.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_messages.h"
#include "model/player/game_data.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "ratio_report.h"

namespace Bench {

using VavoviScripts::GuiComponent::Gui_GuildMessageBehavior;
using VavoviScripts::GuiComponent::GuildMessageList;

constexpr int kBoardRows = 50;

struct GuildBoard {
  GuildBoard() {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterItemComponents(world->Components());
    Engine::LoadResourcePack(*world, DUDOD_SOURCE_DIR "/data/packs/mainui");
    auto config = std::make_shared<Vavovi::GuildModel::GuildMessageConfig>();
    config->MaxMessageViewCount = kBoardRows;
    config->MessageRecallTimeSpanM = 10;
    Vavovi::GuildModel::GuildMessageConfig::SetDefault(config);
    game->Id = 1;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(game);
    Vavovi::Zozad::Get().IsInGuildServer.SetValue(true);
    for (int i = 0; i < kBoardRows; ++i) {
      auto m = std::make_shared<Vavovi::GuildModel::GuildMessageItem>();
      m->Id = "msg-" + std::to_string(i);
      m->MessageType = Vavovi::GuildModel::GuildMessageType::Chat;
      m->SenderPlayerId = 2 + i % 3;
      m->SenderPlayerName = "Member " + std::to_string(i % 3);
      m->Message = "line " + std::to_string(i);
      list.push_back(m);
    }
    auto* root = world->CreateUIObject("Board");
    board = root->AddComponent<Gui_GuildMessageBehavior>();
    board->ItemSpace = world->CreateUIObject("Items", root)->GetRef();
    board->ChatItemType = "GuiItems/GuildMsgChat";
    world->Step();
    board->PerformDisplay(list);
    world->Step();
  }
  ~GuildBoard() {
    Vavovi::Zozad::Get().IsInGuildServer.SetValue(false);
    world.reset();
    Vavovi::GuildModel::GuildMessageConfig::SetDefault(nullptr);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  Vavovi::VavoviClientGlobal::TestScope scope;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::shared_ptr<Vavovi::Model::GameData> game = std::make_shared<Vavovi::Model::GameData>();
  GuildMessageList list;
  Gui_GuildMessageBehavior* board = nullptr;
};

// Each change is followed by a frame, so that the rows a redraw drops are
// destroyed within the measured time, as a scene would.
void BM_GuildBoardReplaceShownId(benchmark::State& state) {
  GuildBoard b;
  int i = 0;
  for (auto _ : state) {
    auto edited = std::make_shared<Vavovi::GuildModel::GuildMessageItem>(*b.list[static_cast<std::size_t>(i)]);
    edited->Message = "edited";
    b.board->AddMessage(edited, true);
    b.world->Step();
    i = (i + 1) % kBoardRows;
  }
  state.counters["rows"] = static_cast<double>(b.board->Views().size());
}
BENCHMARK(BM_GuildBoardReplaceShownId);

void BM_GuildBoardFullRedraw(benchmark::State& state) {
  GuildBoard b;
  for (auto _ : state) {
    b.board->PerformDisplay(b.list);
    b.world->Step();
  }
  state.counters["rows"] = static_cast<double>(b.board->Views().size());
}
BENCHMARK(BM_GuildBoardFullRedraw);

constexpr Goal kGoals[] = {{"BM_GuildBoardReplaceShownId", "BM_GuildBoardFullRedraw", 0.1}};

}  // namespace Bench

int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] {}); }
