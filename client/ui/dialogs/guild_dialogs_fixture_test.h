/*
 * Each test runs against a fresh engine world: SetUp publishes the configuration as process-wide
 * defaults, registers the recorder with the global mapper and connects the client, and TearDown
 * takes this apart in a set order. A test caches a guild or changes the configuration, builds a
 * window on the canvas, and then acts on the dialog. Requests collect in the transport, where Sent
 * finds them by type, while Reply and ReplyError send answers back and step the world so their
 * effects can be checked at once. Boxes and errors raised on the way end up as strings in the
 * recorder.
 */
#pragma once
// What the guild dialog tests share: a world with a window canvas, the
// configuration the dialogs read (guild, social, battle bands, client
// texts), a player in the data cache, the game server scripted over the
// in-memory transport, a recorder of what the dialogs hand the mapper, and
// doubles of the member row and flag tile the items library implements.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_event_handle.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/config/client_text_info.h"
#include "model/config/social_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_records.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::GuildDialogsTesting {

using GuildModel::GuildData;
using GuildModel::GuildMemberInfo;
using GuildModel::GuildMemberTitle;
using Vessa::Networking::Testing::LoopbackTransport;

// The player's id in the data cache and in the member that OwnGuild adds. OtherGuild numbers its
// members from 100, so the player is not among them.
constexpr std::int64_t kMe = 7;

// Records what the dialogs hand the mapper.
class GuildRecorder final : public Vessa::RootObject,
                            public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo>,
                            public Vessa::Rez::IRezHandler<ClientModel::YesNoDialogVo>,
                            public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.GuildRecorder"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // A missing message is recorded as the bare prefix rather than dropped, so a box without text
  // still counts as seen.
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) override {
    Seen.push_back("ok " + vo->Message.value_or(""));
  }
  // Keeps the view object as well as its text, because a test answers the question by calling
  // OnYes on it.
  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) override {
    Seen.push_back("ask " + vo->Message.value_or(""));
    LastQuestion = vo;
  }
  // A status of "GuildFull" is recorded as "error GuildFull".
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& e) override {
    Seen.push_back("error " + e->StatusCode.value_or(""));
  }
  // One list for the three kinds, so their order relative to each other can be checked too.
  std::vector<std::string> Seen;
  // The newest question, null until one has been asked.
  std::shared_ptr<ClientModel::YesNoDialogVo> LastQuestion;
};

// The member row seam: what the dialog asked of it.
class MemberRowDouble final : public Engine::ComponentBase<MemberRowDouble>, public IGuildMemberRowView {
public:
  std::string_view TypeName() const override { return "MemberRowDouble"; }
  // Holds the pointer it was given, so a test can compare it with an entry of the guild's member
  // list by identity.
  void Display(const std::shared_ptr<GuildMemberInfo>& member) override { Shown = member; }
  void UpdateOrder(std::int32_t order) override { Order = order; }
  // Returns the row to its initial state, except for IsMyGuild, which stays set.
  void ClearDisplay() override {
    Shown = nullptr;
    Order = 0;
  }
  // The function is stored, not called, so a test can ask for the answer after the dialog has been
  // shown.
  void SetIsMyGuild(std::function<bool()> isMyGuild) override { IsMyGuild = std::move(isMyGuild); }
  std::shared_ptr<GuildMemberInfo> Shown;
  std::int32_t Order = 0;
  // Empty until the dialog sets it; test for that before calling, since calling an empty
  // std::function throws.
  std::function<bool()> IsMyGuild;
};

// The flag tile seam, with a tap as the real tile does it.
class FlagTileDouble final : public Engine::ComponentBase<FlagTileDouble>, public IGuildFlagChoiceView {
public:
  std::string_view TypeName() const override { return "FlagTileDouble"; }
  // Has to be spelled out, because declaring the copy constructor below suppresses the implicit
  // default one.
  FlagTileDouble() = default;
  // Copies the component base alone. Name, mark and event start out fresh, so a copied tile does
  // not carry over the listeners of its source.
  FlagTileDouble(const FlagTileDouble& o) : ComponentBase(o) {}
  void SetFlagName(const std::string& name) override { Name = name; }
  const std::string& FlagName() const override { return Name; }
  void SetBackground(bool show) override { Marked = show; }
  Vessa::Rez::IRezEvent<IGuildFlagChoiceView*>& FlagClicked() override { return clicked_; }
  // The mark is set before the event goes out, so a listener that calls SetBackground(false) has
  // the last word on it.
  void Tap() {
    Marked = true;
    clicked_.Invoke(this);
  }
  std::string Name;
  bool Marked = false;

private:
  Vessa::Rez::RezEventHandle<IGuildFlagChoiceView*> clicked_;
};

// A null name leaves PlayerName unset. The join time is given in raw ticks, so 10 is earlier than
// 20.
inline std::shared_ptr<GuildMemberInfo> Member(std::int64_t id, const char* name, GuildMemberTitle title,
                                               std::int32_t rank = 0, std::int64_t joinTicks = 0) {
  auto m = std::make_shared<GuildMemberInfo>();
  m->Id = id;
  if (name) m->PlayerName = std::string(name);
  m->Title = title;
  m->Rank = rank;
  m->JoinTime = Vessa::DateTime(joinTicks);
  return m;
}

// Members are constructed in declaration order, so the model data and the client scope exist
// before the world does and, as destruction runs backwards, outlive it.
class GuildDialogsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    // Window() hangs its windows under this canvas, so it must exist, with its window manager,
    // before a test builds a dialog.
    canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    auto game = std::make_shared<Model::GameData>();
    game->Id = kMe;
    VavoviClientGlobal::DataCache()->SetData(game);
    guildConfig = std::make_shared<GuildModel::GuildConfig>();
    guildConfig->GuildNameLengthMin = 2;
    guildConfig->GuildNameLengthMax = 12;
    guildConfig->GuildDescLengthMax = 60;
    GuildModel::GuildConfig::SetDefault(guildConfig);
    // Tests switch sharing on and fill in the invitation parts through this pointer after SetUp,
    // so the published default has to be this same object.
    social = std::make_shared<Model::SocialConfig>();
    Model::SocialConfig::SetDefault(social);
    battle = std::make_shared<Model::BattleConfig>();
    // Also publishes the battle configuration as the default, which is why no SetDefault call
    // stands here.
    Bands({0, 1000, 2000});
    auto& mapper = *Vessa::Rez::RezMapper::Global();
    keep.push_back(mapper.ProvideHandler<ClientModel::OkDialogVo>(recorder));
    keep.push_back(mapper.ProvideHandler<ClientModel::YesNoDialogVo>(recorder));
    keep.push_back(mapper.ProvideHandler<Vessa::ErrorResult>(recorder));
    // The counter goes up before the callback runs, so the callback already sees the current
    // redraw counted.
    keep.push_back(Zozad::Get().UpdateGuildDisplay.AddActionListener([this] {
      ++guildDisplays;
      if (onGuildDisplay) onGuildDisplay();
    }));
    transport = std::make_shared<LoopbackTransport>(8, 8);
    // The client is attached before the transport connects, and the steps after that give it
    // frames to take in the connection before a test sends a request.
    VavoviClientGlobal::InitializeClient(transport);
    transport->Connect("127.0.0.1", 4000);
    Step();
  }
  // The handlers go first. Callbacks such as onGuildDisplay may capture locals of a test body that
  // has already returned, so nothing raised during the rest of the teardown may reach them.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    transport->Dispose();
    Step();
    // The world ends before the configuration defaults are cleared, so components going down with
    // it can still read them.
    world.reset();
    GuildModel::GuildConfig::SetDefault(nullptr);
    Model::SocialConfig::SetDefault(nullptr);
    Model::BattleConfig::SetDefault(nullptr);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }

  // The default advances the world by 3 x 0.25 = 0.75. Several frames are needed because some
  // effects are queued for a later pass, such as the redraw that follows a successful join.
  void Step(int frames = 3) {
    for (int i = 0; i < frames; ++i) world->Step(0.25);
  }
  // The key is given without its prefix: "AskExitGuild" is stored as "ClientText.AskExitGuild".
  void Text(const std::string& key, const std::string& text) {
    auto info = std::make_shared<Model::ClientTextInfo>();
    info->Text = text;
    data.Add("ClientText." + key, info);
  }
  // Replaces the earlier bands instead of adding to them, keeps the given order, and publishes the
  // configuration once the list is complete.
  void Bands(const std::vector<std::int32_t>& lowerBounds) {
    battle->RankConfigs.clear();
    for (auto rank : lowerBounds) {
      auto band = std::make_shared<Model::RankConfig>();
      band->Rank = rank;
      battle->RankConfigs.push_back(band);
    }
    Model::BattleConfig::SetDefault(battle);
  }
  // The player's own guild in the cache, with the player as `myTitle`.
  std::shared_ptr<GuildData> OwnGuild(GuildMemberTitle myTitle, std::vector<std::shared_ptr<GuildMemberInfo>> others = {}) {
    auto guild = std::make_shared<GuildData>();
    guild->Id = std::string("g-own");
    guild->Name = std::string("Loopback Cooks");
    guild->Members.push_back(Member(kMe, "me", myTitle));
    for (auto& m : others) guild->Members.push_back(m);
    // Called after the member list is filled, so whatever the update sets off sees the whole
    // guild.
    VavoviClientGlobal::DataCache()->UpdateGuild(guild);
    return guild;
  }
  // Ranks fall from 1000 by one per member while titles are equal, so the dialog's sort keeps the
  // creation order. The guild is returned without being put in the cache.
  static std::shared_ptr<GuildData> OtherGuild(std::size_t members) {
    auto guild = std::make_shared<GuildData>();
    guild->Id = std::string("g-other");
    guild->Name = std::string("Other");
    for (std::size_t i = 0; i < members; ++i)
      guild->Members.push_back(Member(100 + static_cast<std::int64_t>(i), "m", GuildMemberTitle::Member,
                                      static_cast<std::int32_t>(1000 - i)));
    return guild;
  }
  // A window object on the canvas with its pop-up component.
  Engine::SceneObject* Window(const char* name) {
    auto* obj = world->CreateUIObject(name, canvas);
    obj->AddComponent<PopUpWindowComponent>();
    return obj;
  }
  template <class C>
  Engine::Ref<C> Widget(Engine::SceneObject* parent, const std::string& name) {
    return world->CreateUIObject(name, parent)->AddComponent<C>()->template GetRefAs<C>();
  }
  // Expects a window made by Window(), as the pop-up component is used without a null check.
  static bool Open(Engine::SceneObject* window) {
    return window->GetComponent<PopUpWindowComponent>()->IsPoppedUp();
  }
  // An empty reference counts as hidden. The widget's own active flag decides, not whether its
  // window is open.
  static bool Shown(const auto& ref) { return ref.Get() && ref.Get()->GetSceneObject().ActiveSelf(); }
  // The bodies of type T sent to the game server, on channel 1 only.
  template <class T>
  std::vector<std::shared_ptr<T>> Sent() const {
    std::vector<std::shared_ptr<T>> out;
    // Reading removes nothing, so the counts run from the start of the test and a later call
    // returns the earlier bodies again.
    for (const auto& p : transport->Sent)
      if (auto r = p.Body.TryGetRef<T>(); r && p.Channel == 1) out.push_back(r);
    return out;
  }
  // Answers on the channel that Sent reads, then steps, so the client's handlers have run by the
  // time this returns.
  template <class T>
  void Reply(const std::shared_ptr<T>& body) {
    transport->Reply(Vessa::Boxed(body), 1);
    Step();
  }
  // An error travels as an ordinary reply body; its type is what tells the client that the request
  // failed.
  void ReplyError(const char* status) {
    auto e = std::make_shared<Vessa::ErrorResult>();
    e->StatusCode = std::string(status);
    Reply(e);
  }

  Model::Testing::FakeModelData data;
  VavoviClientGlobal::TestScope scope;
  // Held by pointer so TearDown can end the world at a chosen moment, before the other members go.
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  // Belongs to the world and dangles once the world is reset.
  Engine::SceneObject* canvas = nullptr;
  std::shared_ptr<GuildModel::GuildConfig> guildConfig;
  std::shared_ptr<Model::SocialConfig> social;
  std::shared_ptr<Model::BattleConfig> battle;
  std::shared_ptr<GuildRecorder> recorder = std::make_shared<GuildRecorder>();
  // Registrations that last until TearDown. A test adds its own here when its listener captures
  // locals.
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<LoopbackTransport> transport;
  int guildDisplays = 0;
  // Run at each "Scene.Actions.UpdateGuildDisplay", to see what it found.
  std::function<void()> onGuildDisplay;
};

}  // namespace Vavovi::GuildDialogsTesting
