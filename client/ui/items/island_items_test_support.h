/*
 * Runs map items without a screen or a server and lets the test play both. A derived fixture calls
 * World::SetUp, puts its records and save values in place, calls Load, then builds its objects and
 * steps frames. Requests pile up in client->Sent, where SentOf finds them by type, and the test
 * answers with client->Reply. Dialog objects travel through the global mapper to Dialogs, which
 * keeps them and logs a word to the same list the signal listeners write to. The mapper and the
 * signals outlive a test, so TearDown has to unhook everything.
 */
#pragma once
// A headless world for the island map's items: the client's data cache
// (its server clock runs with the device's, so deadlines a test sets carry
// half a second to spare),
// over a save the test fills, the configuration records in a stand-in
// source, a loopback game connection, a recorder of what reaches the
// mapper's dialogs and of the tree's events in order. Header-only: each
// test file includes it once.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/app/zozad.h"
#include "client/ui/items/site_items.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/player_vos.h"
#include "client/viewobjects/tutorial_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/model_data.h"
#include "model/player/game_data.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent::IslandTesting {

// Records by type and key, as the data store would answer them.
class Records final : public Vavovi::Model::IModelDataSource {
public:
  Vessa::Boxed GetObject(std::string_view key, const Vessa::Type& type) override {
    // Types are compared by address, which works because Put and the lookup both use the type's
    // one shared descriptor. A missing row gives an empty box, not a failure.
    const auto found = rows.find({&type, std::string(key)});
    return found == rows.end() ? Vessa::Boxed() : found->second;
  }
  // Finds nothing even when rows holds records of that type, so code that asks for the first
  // record always takes its empty path here.
  Vessa::Boxed GetFirstObject(const Vessa::Type&) override { return {}; }
  // Hands back the record it was given, so a test can store it and keep it in one statement. A
  // second Put with the same type and key replaces the first.
  template <class T>
  std::shared_ptr<T> Put(const std::string& key, std::shared_ptr<T> record) {
    rows[{&Vessa::TypeOf<T>(), key}] = Vessa::Boxed::FromObject(record);
    return record;
  }
  std::map<std::pair<const Vessa::Type*, std::string>, Vessa::Boxed> rows;
};

// Holds the dialog objects themselves, not just a count, so a test can press their buttons through
// the callbacks, even after the item that opened them is gone.
class Dialogs final : public Vessa::RootObject,
                      public Vessa::Rez::IRezHandler<Vavovi::ClientModel::OkDialogVo>,
                      public Vessa::Rez::IRezHandler<Vavovi::ClientModel::DialogSequenceVo>,
                      public Vessa::Rez::IRezHandler<Vavovi::ClientModel::SiteDialogVo>,
                      public Vessa::Rez::IRezHandler<Vavovi::ClientModel::QuestDetailDialogVo>,
                      public Vessa::Rez::IRezHandler<Vavovi::ClientModel::ResourceIslandVo>,
                      public Vessa::Rez::IRezHandler<Vavovi::ClientModel::ChestGetVo>,
                      public Vessa::Rez::IRezHandler<Vavovi::ClientModel::ActivityStartVo>,
                      public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.IslandItemDialogs"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::OkDialogVo>& v) override { Add("ok", v, Ok); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::DialogSequenceVo>& v) override { Add("intro", v, Intro); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::SiteDialogVo>& v) override { Add("site", v, Site); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::QuestDetailDialogVo>& v) override { Add("detail", v, Detail); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::ResourceIslandVo>& v) override { Add("resource", v, Resource); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::ChestGetVo>& v) override { Add("chest", v, Chest); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::ActivityStartVo>& v) override { Add("activity", v, Activity); }
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& v) override { Add("error", v, Errors); }

  // Borrowed, and may be null, in which case dialogs are kept but not logged. World points it at
  // its own events list, so this object must not handle anything after that fixture is gone.
  std::vector<std::string>* log = nullptr;
  std::vector<std::shared_ptr<Vavovi::ClientModel::OkDialogVo>> Ok;
  std::vector<std::shared_ptr<Vavovi::ClientModel::DialogSequenceVo>> Intro;
  std::vector<std::shared_ptr<Vavovi::ClientModel::SiteDialogVo>> Site;
  std::vector<std::shared_ptr<Vavovi::ClientModel::QuestDetailDialogVo>> Detail;
  std::vector<std::shared_ptr<Vavovi::ClientModel::ResourceIslandVo>> Resource;
  std::vector<std::shared_ptr<Vavovi::ClientModel::ChestGetVo>> Chest;
  std::vector<std::shared_ptr<Vavovi::ClientModel::ActivityStartVo>> Activity;
  std::vector<std::shared_ptr<Vessa::ErrorResult>> Errors;

private:
  template <class T>
  void Add(const char* what, const std::shared_ptr<T>& v, std::vector<std::shared_ptr<T>>& to) {
    to.push_back(v);
    if (log) log->push_back(what);
  }
};

class World : public ::testing::Test {
public:
  void SetUp() override {
    // The application's own device, as the other item tests of this
    // program install it: a process holds one device for good.
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    SetIslandChannelTwoSend(nullptr);
    // Comes before the first use of VavoviClientGlobal, since the connection and the data cache
    // below are reached through it. TearDown gives it up only after the world and the client.
    scope = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    // The source is a plain pointer to a member of this fixture, so TearDown sets it back to null
    // before the fixture dies.
    Vavovi::Model::ModelData::SetSource(&records);
    client = std::make_shared<Vessa::Networking::Testing::LoopbackTransport>(8, 8);
    Vavovi::VavoviClientGlobal::InitializeClient(client);
    client->Connect("127.0.0.1", 4000);
    data = std::make_shared<Vavovi::Model::GameData>();
    // The resource-island tests rely on this id: their battles put player 7 on side A.
    data->Id = 7;
    // A fixed moment that does not advance by itself. Tests compute deadlines from it, and Load
    // starts the server clock at the same value.
    now = Vessa::DateTime(2027, 1, 1, 9, 0, 0);
    dialogs = std::make_shared<Dialogs>();
    dialogs->log = &events;
    auto mapper = Vessa::Rez::RezMapper::Global();
    // Each registration returns a handle that has to be kept and disposed; otherwise these
    // handlers would stay in the global mapper and still receive the next test's dialogs.
    subs.push_back(mapper->ProvideHandler<Vavovi::ClientModel::OkDialogVo>(dialogs));
    subs.push_back(mapper->ProvideHandler<Vavovi::ClientModel::DialogSequenceVo>(dialogs));
    subs.push_back(mapper->ProvideHandler<Vavovi::ClientModel::SiteDialogVo>(dialogs));
    subs.push_back(mapper->ProvideHandler<Vavovi::ClientModel::QuestDetailDialogVo>(dialogs));
    subs.push_back(mapper->ProvideHandler<Vavovi::ClientModel::ResourceIslandVo>(dialogs));
    subs.push_back(mapper->ProvideHandler<Vavovi::ClientModel::ChestGetVo>(dialogs));
    subs.push_back(mapper->ProvideHandler<Vavovi::ClientModel::ActivityStartVo>(dialogs));
    subs.push_back(mapper->ProvideHandler<Vessa::ErrorResult>(dialogs));
    auto& z = Vavovi::Zozad::Get();
    using Key = Vessa::Callback<void(const Vessa::NullableString&)>;
    // Builds a listener that logs the word, a space and the signal's key: key "x" on PlaySound
    // gives "sound x", and a null key gives "sound " with the space left at the end. The word is
    // captured as a pointer, so pass string literals.
    const auto keyed = [this](const char* what) {
      return Key([this, what](const Vessa::NullableString& k) { events.push_back(std::string(what) + " " + k.value_or("")); });
    };
    subs.push_back(z.PlaySound.AddActionListener(keyed("sound")));
    subs.push_back(z.PlaySoundOverlap.AddActionListener(keyed("overlap")));
    subs.push_back(z.QuestIsNewUpdated.AddActionListener(keyed("isNew")));
    subs.push_back(z.GuiOnNpcIconUpdated.AddActionListener(keyed("npc")));
    subs.push_back(z.DoControllerEvent.AddActionListener(keyed("controller")));
    subs.push_back(z.RequestStartQuestSideLevel.AddActionListener(keyed("sideLevel")));
    // This signal and the next carry no key, so they log the bare word, and a test can compare it
    // exactly.
    subs.push_back(z.ShipPositionUpdated.AddActionListener(Vessa::Callback<void()>([this] { events.push_back("ship"); })));
    subs.push_back(z.CloseDoorToGameScene.AddActionListener(Vessa::Callback<void()>([this] { events.push_back("door"); })));
    world = std::make_unique<Engine::World>();
  }
  void TearDown() override {
    // Listeners and handlers go first, so nothing raised while the world is torn down reaches the
    // log. The world goes before the client and the scope, so its items are destroyed while the
    // connection and the cache still exist.
    for (auto& s : subs) s->Dispose();
    subs.clear();
    world.reset();
    client->Dispose();
    client.reset();
    Vavovi::Model::ModelData::SetSource(nullptr);
    scope.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }
  // Hands the save to the cache; the records must be in place first (the
  // cache files each quest under its site as it takes the save).
  void Load() {
    // Left to the derived fixture because SetUp cannot know when the records are ready.
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetData(data);
    // The clock starts here, so the time between this call and a display comes out of the half
    // second to spare.
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(now));
  }
  void Frame(float seconds = 0.02f) { world->Step(seconds); }
  void Run(float seconds) {
    // Never covers less than asked: Run(0.12) makes three steps, 0.15 s in all. Zero or a negative
    // time makes none.
    for (float t = 0; t < seconds; t += 0.05f) Frame(0.05f);
  }
  template <class T>
  std::vector<std::shared_ptr<T>> SentOf() const {
    std::vector<std::shared_ptr<T>> out;
    // Keeps the order of sending and skips bodies of other types. Nothing is removed from Sent, so
    // a test that counts per step has to clear it.
    for (const auto& p : client->Sent)
      if (auto body = p.Body.TryGetRef<T>()) out.push_back(body);
    return out;
  }
  Engine::SceneObject* Part(Engine::SceneObject* parent, const char* name, bool active = true) {
    // The world owns the object; the pointer returned is only for wiring. The active flag is set
    // before the caller adds components, so those of a hidden part are added to an object that is
    // already off.
    auto* o = world->CreateObject(name, parent);
    o->SetActive(active);
    return o;
  }

  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope;
  Records records;
  std::shared_ptr<Vessa::Networking::Testing::LoopbackTransport> client;
  std::shared_ptr<Vavovi::Model::GameData> data;
  Vessa::DateTime now;
  std::shared_ptr<Dialogs> dialogs;
  std::vector<std::shared_ptr<Vessa::IDisposable>> subs;
  std::vector<std::string> events;
  // Declared last, so it is also destroyed first if TearDown has not reset it, ahead of the
  // members its objects use.
  std::unique_ptr<Engine::World> world;
};

}  // namespace VavoviScripts::GuiComponent::IslandTesting
