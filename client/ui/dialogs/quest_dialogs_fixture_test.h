/*
 * Dialog code under test reaches these doubles by three routes: rows and tiles as components in
 * the world, the card factory and the recorder through the global mapper, and the ad double
 * through the ads manager. SetUp lays down all three before a test body runs, and the handles it
 * collects are what TearDown uses to undo the mapper and listener part. A test then builds a
 * window from the small builder helpers, raises events or answers ads, and reads the outcome from
 * the recorder's log and from the packets the loopback transport kept. Much of the state is
 * process-wide, so the order of steps in SetUp and TearDown matters. Network checks need Connect
 * first, as no transport exists until then.
 */
#pragma once
// What the quest and site dialog tests share: a world with the framework's
// singletons, a configuration store, a player in the data cache on a fixed
// server clock, doubles of the rows the dialogs fill (quest rows, progress
// rows, inventory tiles, card tiles), a card picture factory, an ad network
// that answers when told, and one recorder of every record handed to the
// mapper and every global action fired.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/ui/dialogs/card_factory_fixture_test.h"
#include "client/ui/dialogs/chest_window.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/player_vos.h"
#include "client/viewobjects/tutorial_vos.h"
#include "framework/data/data_collection.h"
#include "framework/data/data_object.h"
#include "framework/data/data_storage.h"
#include "framework/engine/ads.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_event_handle.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/player/game_data.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::QuestDialogsTesting {

using Vessa::NullableString;

// Keeps what a dialog last gave it and draws nothing. The three events are handed out by reference
// to the public handles below, so a test can raise Navigate, Claim or Buy itself to play the part
// of a tap on the row.
class QuestRowDouble final : public Engine::ComponentBase<QuestRowDouble>, public IQuestRowView {
public:
  std::string_view TypeName() const override { return "QuestRowDouble"; }
  void Display(const std::shared_ptr<QuestModel::PlayerQuest>& quest) override { Quest = quest; }
  // Only the quest is dropped. Offer keeps its last value, so a row that is cleared and filled
  // again still reports the earlier mode until SetOfferMode is called.
  void ClearDisplay() override { Quest = nullptr; }
  std::shared_ptr<QuestModel::PlayerQuest> Shown() const override { return Quest; }
  void SetOfferMode(bool offer) override { Offer = offer; }
  // Returns whatever object a test has put in Background; the double creates none of its own.
  Engine::SceneObject* BackgroundObject() override { return Background.Get(); }
  Vessa::Rez::IRezEvent<IQuestRowView*>& NavigateRequired() override { return Navigate; }
  Vessa::Rez::IRezEvent<QuestRowClaim>& ClaimRewardRequired() override { return Claim; }
  Vessa::Rez::IRezEvent<IQuestRowView*>& BuyRequired() override { return Buy; }

  std::shared_ptr<QuestModel::PlayerQuest> Quest;
  bool Offer = false;
  Engine::Ref<Engine::SceneObject> Background;
  Vessa::Rez::RezEventHandle<IQuestRowView*> Navigate, Buy;
  Vessa::Rez::RezEventHandle<QuestRowClaim> Claim;
};

// Condition and progress arrive through separate calls and are stored separately, so a test can
// tell a full display from a mere progress update.
class ProgressRowDouble final : public Engine::ComponentBase<ProgressRowDouble>, public IQuestProgressRowView {
public:
  std::string_view TypeName() const override { return "ProgressRowDouble"; }
  void Display(const std::shared_ptr<QuestModel::QuestConditionItem>& c) override { Condition = c; }
  void UpdateProgress(const std::shared_ptr<QuestModel::PlayerQuestProgress>& p) override { Progress = p; }
  // Progress survives a clear. After ClearDisplay a test should look at Condition to see that the
  // row is empty, since Progress still holds the last update.
  void ClearDisplay() override { Condition = nullptr; }
  std::shared_ptr<QuestModel::QuestConditionItem> Condition;
  std::shared_ptr<QuestModel::PlayerQuestProgress> Progress;
};

// Item is null both before the first Display and after ClearDisplay, so a null here means an empty
// tile but not which of the two happened.
class InventoryTileDouble final : public Engine::ComponentBase<InventoryTileDouble>, public IInventoryPreviewView {
public:
  std::string_view TypeName() const override { return "InventoryTileDouble"; }
  void Display(const std::shared_ptr<Model::PlayerInventoryItem>& item) override { Item = item; }
  void ClearDisplay() override { Item = nullptr; }
  std::shared_ptr<Model::PlayerInventoryItem> Item;
};

// Records the card and whether the tile was made display-only; profession and toggle calls are
// accepted and leave no trace.
class PreviewTileDouble final : public Engine::ComponentBase<PreviewTileDouble>, public ICardTileView {
public:
  std::string_view TypeName() const override { return "PreviewTileDouble"; }
  void Display(const std::shared_ptr<Model::PlayerPetItem>& item) override { Card = item; }
  void Clear() override { Card = nullptr; }
  // A one-way switch: Clear does not set it back, so a reused tile stays display-only.
  void SetDisplayOnly() override { DisplayOnly = true; }
  void SetDeckProfession(Model::CardProfession, bool) override {}
  // There is no bar behind this tile, so code that fills one through this view has to cope with
  // null.
  Vessa::Extensions::Tessel::ProgressBarComponent* CardNumBar() override { return nullptr; }
  void DisableToggle() override {}
  std::shared_ptr<Model::PlayerPetItem> Card;
  bool DisplayOnly = false;
};


// An ad network whose shows wait until the test answers them.
class QuestAdsDouble final : public Vessa::Ads::IAdsPlatform {
public:
  // Loads at once; a show's load is not counted as a preload.
  void LoadRewardAd(const std::string& adId, Vessa::Ads::LoadCallback callback) override {
    // The callback tells the two kinds of load apart. With one, it runs before this call returns
    // and nothing is recorded; without one, the id goes into Loads.
    if (callback) callback();
    else Loads.push_back(adId);
  }
  // The callback is parked and not run, so the dialog stays in its waiting state until Answer.
  // Shows is never shortened here, while Pending shrinks with each answer: after two shows and one
  // answer, Shows has two ids and Pending one callback.
  void ShowRewardAd(const std::string& adId, const Vessa::Ads::AdProperties& properties,
                    Vessa::Ads::ShowCallback callback) override {
    Shows.push_back(adId);
    LastProperties = properties;
    Pending.push_back(std::move(callback));
  }
  // Interstitial callbacks are dropped without being called, so code that waits for one would
  // never continue under this double.
  void LoadInterstitial(const std::string&, Vessa::Ads::LoadCallback) override {}
  void ShowInterstitial(const std::string&, const Vessa::Ads::AdProperties&, Vessa::Ads::ShowCallback) override {}
  std::string_view ClassName() const override { return "QuestAdsDouble"; }
  // Answers the oldest waiting show.
  void Answer(Vessa::AdState state) {
    // With nothing waiting the call does nothing, so a test that must prove an ad was asked for
    // should check Shows as well.
    if (Pending.empty()) return;
    // The callback is moved out and its slot erased before it runs, because it may start another
    // show and so push to Pending while running. With A and B waiting, Answer runs A with B left;
    // if A shows C, the queue becomes B, C.
    auto cb = std::move(Pending.front());
    Pending.erase(Pending.begin());
    if (cb) cb(state);
  }
  // Loads holds only the loads made without a callback; Shows holds every reward show in order.
  std::vector<std::string> Loads, Shows;
  Vessa::Ads::AdProperties LastProperties;
  std::vector<Vessa::Ads::ShowCallback> Pending;
};

// Every record the dialogs hand over, and every global action they fire,
// as one line each in one log.
class QuestRecorder final : public Vessa::RootObject,
                            public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo>,
                            public Vessa::Rez::IRezHandler<ClientModel::YesNoDialogVo>,
                            public Vessa::Rez::IRezHandler<ClientModel::WatchAdsDialogVo>,
                            public Vessa::Rez::IRezHandler<ClientModel::ChestGetVo>,
                            public Vessa::Rez::IRezHandler<ClientModel::DialogSequenceVo>,
                            public Vessa::Rez::IRezHandler<ClientModel::SiteChestPreviewDialogVo>,
                            public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  static const Vessa::Type& StaticType() {
    // A function-local static gives one Type object for the whole process, so every call returns
    // the same reference.
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.QuestDialogsRecorder"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) override {
    // A missing message is logged as empty text, so the line is then "ok " with its trailing
    // space. The yes/no, watch and error lines behave the same way.
    Log.push_back("ok " + vo->Message.value_or(""));
  }
  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) override {
    Log.push_back("yesno " + vo->Message.value_or(""));
    // The record is kept beside the log line so that a test can look at the rest of its content.
    // Only the newest of each kind is kept; earlier ones survive only as log lines.
    YesNo = vo;
  }
  void Handle(const std::shared_ptr<ClientModel::WatchAdsDialogVo>& vo) override {
    Log.push_back("watch " + vo->Message.value_or(""));
    Watch = vo;
  }
  void Handle(const std::shared_ptr<ClientModel::ChestGetVo>& vo) override {
    // The quality is logged as its number, so a quality with value 2 gives "chest 2".
    Log.push_back("chest " + std::to_string(static_cast<int>(vo->Quality)));
    Chest = vo;
  }
  void Handle(const std::shared_ptr<ClientModel::DialogSequenceVo>& vo) override {
    // The line says only that a sequence arrived; what it contains has to be read from Sequence.
    Log.push_back("sequence");
    Sequence = vo;
  }
  void Handle(const std::shared_ptr<ClientModel::SiteChestPreviewDialogVo>& vo) override {
    Log.push_back("preview");
    Preview = vo;
  }
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& e) override {
    Log.push_back("error " + e->StatusCode.value_or(""));
  }
  // Mapper records and global actions share this one list, so the order between them can be
  // asserted too. A test that cares only about a later step can clear it first.
  std::vector<std::string> Log;
  std::shared_ptr<ClientModel::YesNoDialogVo> YesNo;
  std::shared_ptr<ClientModel::WatchAdsDialogVo> Watch;
  std::shared_ptr<ClientModel::ChestGetVo> Chest;
  std::shared_ptr<ClientModel::DialogSequenceVo> Sequence;
  std::shared_ptr<ClientModel::SiteChestPreviewDialogVo> Preview;
};

// A boxed string is returned as it stands and not through ToDebugString, so log lines carry the
// plain text; other values use their debug form.
inline std::string QuestBoxText(const Vessa::Boxed& v) {
  if (const auto* s = v.TryGet<std::string>()) return *s;
  return v.ToDebugString();
}

// GoogleTest builds a new fixture object for every test, so the members start afresh each time.
// The singletons, data storage, ads manager and mapper do not, which is why SetUp and TearDown
// handle them by hand.
class QuestDialogsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // The singleton and the data storage are reset here as well as in TearDown, so a test does not
    // depend on what ran earlier in the process.
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    Vessa::DataStorage::Clear(true);
    game = std::make_shared<Model::GameData>();
    game->Gold = 100;
    game->Ring = 10;
    VavoviClientGlobal::DataCache()->SetData(game);
    VavoviClientGlobal::DataCache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(kNow));
    factory = std::make_shared<DialogsTesting::CardFactoryDouble>(*world);
    auto& mapper = *Vessa::Rez::RezMapper::Global();
    // The aliasing constructor makes an interface pointer that shares ownership with factory, so
    // the mapper and the test work on the same double.
    keep.push_back(mapper.Provide<ICardImageFactory>(std::shared_ptr<ICardImageFactory>(factory, factory.get())));
    // Each record type needs its own registration. A new handler base on the recorder has no
    // effect until a matching line is added here.
    keep.push_back(mapper.ProvideHandler<ClientModel::OkDialogVo>(recorder));
    keep.push_back(mapper.ProvideHandler<ClientModel::YesNoDialogVo>(recorder));
    keep.push_back(mapper.ProvideHandler<ClientModel::WatchAdsDialogVo>(recorder));
    keep.push_back(mapper.ProvideHandler<ClientModel::ChestGetVo>(recorder));
    keep.push_back(mapper.ProvideHandler<ClientModel::DialogSequenceVo>(recorder));
    keep.push_back(mapper.ProvideHandler<ClientModel::SiteChestPreviewDialogVo>(recorder));
    keep.push_back(mapper.ProvideHandler<Vessa::ErrorResult>(recorder));
    Vessa::Ads::AdsManager::Reset();
    // The chooser ignores the language and picks Custom, the same slot the double is registered
    // under on the next line; the two must agree for the double to be used.
    Vessa::Ads::AdsManager::SetPlatformChooser([](Vessa::LanguageCodes) { return Vessa::AdsPlatforms::Custom; });
    Vessa::Ads::AdsManager::RegisterAdsPlatform(Vessa::AdsPlatforms::Custom, ads);
    auto& z = Zozad::Get();
    // A null key is logged as "null", which keeps it distinct from an empty key. The listeners
    // capture this lambda by value because it is a local of SetUp and they run after SetUp has
    // returned.
    const auto text = [](const NullableString& s) { return s.value_or("null"); };
    // This and the following listeners capture the fixture by raw pointer and sit on a global
    // object, so their handles must go into keep to be disposed before the fixture dies.
    keep.push_back(z.QuestClaimed.AddActionListener(
        [this, text](const NullableString& k) { recorder->Log.push_back("claimed " + text(k)); }));
    // The flag shows up only when true: key "q1" gives "navigate q1 lit" or plain "navigate q1".
    keep.push_back(z.NavigateToQuestLocation.AddActionListener([this, text](const NullableString& k, bool lit) {
      recorder->Log.push_back("navigate " + text(k) + (lit ? " lit" : ""));
    }));
    keep.push_back(z.RequestStartQuestSideLevel.AddActionListener(
        [this, text](const NullableString& k) { recorder->Log.push_back("side level " + text(k)); }));
    keep.push_back(z.GuiBackHomePage.AddActionListener([this] { recorder->Log.push_back("home"); }));
    keep.push_back(z.GuiHighlightGameSystem.AddActionListener([this](Model::GameSystemEnum s) {
      recorder->Log.push_back("highlight " + std::to_string(static_cast<int>(s)));
    }));
    keep.push_back(z.GuiCheckTweenToHotpot.AddActionListener([this] { recorder->Log.push_back("hotpot"); }));
    keep.push_back(z.DoControllerAction.AddActionListener([this](const std::shared_ptr<Vessa::FunctionContext>& c) {
      recorder->Log.push_back("controller " + c->EventKey().value_or("") + " " + QuestBoxText(c->Value()));
    }));
    // Parameters are appended in the map's own iteration order: name "open" with the string "a"
    // under "k" gives "stat open k=a".
    keep.push_back(z.AddStat.AddActionListener([this, text](const NullableString& name, const ObjectMap& p) {
      std::string line = "stat " + text(name);
      for (const auto& [k, v] : p) line += " " + k + "=" + QuestBoxText(v);
      recorder->Log.push_back(line);
    }));
    canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
  }
  void TearDown() override {
    // Handlers and listeners go first, so nothing that happens during the rest of the teardown is
    // logged or reaches this fixture.
    for (auto& k : keep) k->Dispose();
    keep.clear();
    // The transport is closed while the world still exists, because Step needs a world to tick.
    // Tests that never called Connect skip this part.
    if (transport) {
      transport->Dispose();
      Step();
    }
    // Ends every object and component the test made; canvas and other raw pointers into the world
    // are dangling from here on. The framework resets below come after it for that reason.
    world.reset();
    Vessa::Ads::AdsManager::Reset();
    Vessa::DataStorage::Clear(true);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }

  // Three ticks of 0.25 advance the world by 0.75, so work that one tick leaves for the next still
  // gets done in a single call. To pass a delay of 1, call it twice.
  void Step() {
    for (int i = 0; i < 3; ++i) world->Step(0.25);
  }
  // Call this before the action whose requests are to be checked. The client is given the
  // transport before it connects, and the Step afterwards lets the world process the connection.
  void Connect() {
    transport = std::make_shared<Vessa::Networking::Testing::LoopbackTransport>(8, 8);
    VavoviClientGlobal::InitializeClient(transport);
    transport->Connect("127.0.0.1", 4000);
    Step();
  }
  // Picks the sent bodies of type T in sending order and skips all others. Without Connect the
  // result is empty and not an error, so a check for "nothing sent" also passes when the test
  // forgot to connect.
  template <class T>
  std::vector<std::shared_ptr<T>> SentOf() const {
    std::vector<std::shared_ptr<T>> out;
    if (transport)
      for (const auto& p : transport->Sent)
        if (auto body = p.Body.TryGetRef<T>()) out.push_back(body);
    return out;
  }
  // Uses the same filter and order as SentOf, so entry i of both results belongs to the same
  // packet.
  template <class T>
  std::vector<std::int32_t> ChannelsOf() const {
    std::vector<std::int32_t> out;
    if (transport)
      for (const auto& p : transport->Sent)
        if (p.Body.TryGetRef<T>()) out.push_back(p.Channel);
    return out;
  }

  // A key without a dot gets the "ClientText." prefix, one with a dot is used as given: "Ok" is
  // stored as "ClientText.Ok", "Site.Name" stays "Site.Name". For a dotless key that must stay
  // bare, use RawText.
  void Text(const std::string& key, const std::string& text, const std::string& description = "") {
    auto info = std::make_shared<Model::ClientTextInfo>();
    info->Text = text;
    info->Description = description;
    data.Add(key.find('.') == std::string::npos ? "ClientText." + key : key, info);
  }
  // A text stored under its own key, as the site and NPC texts are.
  void RawText(const std::string& key, const std::string& text) {
    auto info = std::make_shared<Model::ClientTextInfo>();
    info->Text = text;
    data.Add(key, info);
  }
  // A record stored both in the configuration store the links read and in
  // the data store that knows its key and data id.
  template <class T>
  std::shared_ptr<T> Stored(const std::string& table, const std::string& key, std::shared_ptr<T> record) {
    data.Add(key, record);
    auto collection = std::make_shared<Vessa::DataCollection>(NullableString(table), NullableString(table));
    // The data id comes from a counter shared by all tables: the first stored record gets "1", the
    // next "2", whatever its table. A test that needs the id should ask DataIdOf and not rely on
    // the order of its Stored calls.
    auto row = std::make_shared<Vessa::DataObject>(NullableString(key), NullableString(std::to_string(++rows)));
    row->Add(record);
    collection->AddDataObject(row);
    Vessa::DataStorage::AddCollection(collection, Vessa::DataConflictMode::Override);
    return record;
  }
  // Looks the id up by the record itself, so pass the pointer that Stored returned. An empty
  // string means the storage gave no id.
  static std::string DataIdOf(const Vessa::Boxed& record) {
    return Vessa::DataStorage::GetDataId(record).value_or("");
  }

  // The world owns the new object, and the raw pointer is good only until the world is reset.
  template <class C>
  C* Add(Engine::SceneObject* parent, const std::string& name) {
    return world->CreateUIObject(name, parent)->AddComponent<C>();
  }
  Engine::Ref<Engine::Text> Label(Engine::SceneObject* parent, const std::string& name) {
    return Add<Engine::Text>(parent, name)->GetRefAs<Engine::Text>();
  }
  Engine::Ref<Engine::Button> MakeButton(Engine::SceneObject* parent, const std::string& name) {
    auto* o = world->CreateUIObject(name, parent);
    // The image gives the button a graphic on its own object.
    o->AddComponent<Engine::Image>();
    return o->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
  }
  // A price or reward slot as the templates build it.
  Engine::Ref<ChestCardComponent> Slot(Engine::SceneObject* parent, const std::string& name) {
    // Holder, New and Num become children of the slot's own object, and the component's fields are
    // wired by hand because no template is loaded here.
    auto* o = world->CreateUIObject(name, parent);
    auto* slot = o->AddComponent<ChestCardComponent>();
    slot->CardHolder = world->CreateUIObject("Holder", o)->GetRef();
    slot->NewImage = Add<Engine::Image>(o, "New")->GetRefAs<Engine::Image>();
    slot->CardNumText = Label(o, "Num");
    return slot->GetRefAs<ChestCardComponent>();
  }
  // A window root with its pop-up component, under the canvas.
  Engine::SceneObject* Window(const std::string& name) {
    auto* root = world->CreateUIObject(name, canvas);
    auto* pop = root->AddComponent<PopUpWindowComponent>();
    // Both sounds are switched off so that opening or closing a test window does not ask for one.
    pop->SoundOpen = pop->SoundClose = false;
    return root;
  }
  // Price and Item only build a value; neither touches the player's data, so the test has to put
  // the result where the dialog will look for it.
  static std::shared_ptr<Model::CurrencyValue> Price(Model::CurrencyTypes type, std::int32_t value) {
    auto p = std::make_shared<Model::CurrencyValue>();
    p->CurrencyType = type;
    p->Value = value;
    return p;
  }
  static std::shared_ptr<Model::PlayerInventoryItem> Item(const std::string& key, std::int32_t count) {
    auto i = std::make_shared<Model::PlayerInventoryItem>();
    i->Item = key;
    i->Count = count;
    return i;
  }

  // The server clock is set from this in SetUp. Start and end times in tests should be derived
  // from it and not from the real clock, so that results do not depend on when the test runs.
  const Vessa::DateTime kNow = Vessa::DateTime(2026, 5, 1, 12, 0, 0);
  // Members are destroyed in reverse order, so data and scope, declared before the world, outlive
  // it even if TearDown did not reset it.
  Model::Testing::FakeModelData data;
  VavoviClientGlobal::TestScope scope;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::shared_ptr<Model::GameData> game;
  std::shared_ptr<DialogsTesting::CardFactoryDouble> factory;
  std::shared_ptr<QuestAdsDouble> ads = std::make_shared<QuestAdsDouble>();
  std::shared_ptr<QuestRecorder> recorder = std::make_shared<QuestRecorder>();
  // Everything registered on the mapper or a global event belongs in here; TearDown disposes the
  // entries in the order they were added.
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  // Null until Connect, and the helpers above use that to tell whether a connection was ever made.
  std::shared_ptr<Vessa::Networking::Testing::LoopbackTransport> transport;
  Engine::SceneObject* canvas = nullptr;
  // Last data id given out by Stored; it starts again at 0 for each test, in step with the cleared
  // data storage.
  int rows = 0;
};

}  // namespace Vavovi::QuestDialogsTesting
