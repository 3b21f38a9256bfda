/*
 * Opens the pet card window in a small scene built by hand and checks what it shows, what it sends
 * and how it behaves once it is gone. The fixture fills texts, a cost table and one card record,
 * registers doubles for payments, dialogs and the card tile, and builds the window last. A test
 * then changes that data, hands over a record through the global mapper, calls the window's press
 * methods and reads the results from the scene, from two logs (the recorder's Seen and the
 * fixture's events) and from the packets the loopback transport kept. Registrations reach beyond
 * one test, so they are held in one list and disposed at the end. A test that destroys the window
 * must also clear the pointer to it.
 */
#include "client/ui/dialogs/card_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/resource_sub_system.h"
#include "client/entry/scripts/gui_targets.h"
#include "client/ui/dialogs/ability_boxes.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/share.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "model/config/ads_config.h"
#include "model/config/social_config.h"
#include "model/core/reward_info.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/social_messages.h"

namespace Vavovi {
namespace {

using CardDialogsTesting::CardDialogsFixture;
using CardDialogsTesting::TileDouble;
using ClientModel::CardUseState;
using Model::RareValue;
using Vessa::Boxed;
using Vessa::NullableString;
using Vessa::Extensions::Tessel::DigiImageGroup;
using Vessa::Networking::Testing::LoopbackTransport;

// Answers every payment question with a scripted state, and notes it.
class CardInfoEconomy final : public Vessa::RootObject, public Game::IEconomyService {
public:
  // The type object is a function-local static, built on the first call and kept for the rest of
  // the run, so the reference handed out stays valid.
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.CardInfoEconomy"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // The log entry ends in " ask" when the caller sets that flag. The tests expect plain entries
  // such as "gold 200", so they also pin that the window passes false here.
  void TestGoldOrDiamond(std::int32_t gold, ResultCallback cb, bool ask) override {
    Asked.push_back("gold " + std::to_string(gold) + (ask ? " ask" : ""));
    // The callback runs inside the call, so a press on the submit button has its payment verdict
    // before it returns and no step of the world is needed for it.
    if (cb) cb(Answer);
  }
  void TestVitalityOrDiamond(std::int32_t, ResultCallback) override { Asked.push_back("vitality"); }
  // Rings tested alone are logged under their own prefix. A level-up that asked for the rings
  // without the gold would leave "ring 7" in the log and fail the comparison with "gold+ring 300
  // 7".
  void TestRingOrDiamond(std::int32_t ring, ResultCallback cb, bool) override {
    Asked.push_back("ring " + std::to_string(ring));
    if (cb) cb(Answer);
  }
  void TestGoldRingOrDiamond(std::int32_t gold, std::int32_t ring, ResultCallback cb, bool ask) override {
    Asked.push_back("gold+ring " + std::to_string(gold) + " " + std::to_string(ring) + (ask ? " ask" : ""));
    if (cb) cb(Answer);
  }
  void TestDiamond(std::int32_t, const NullableString&, const NullableString&, bool, ResultCallback) override {}
  bool CanUseGold(std::int32_t) override { return true; }
  bool CanUseDiamond(std::int32_t) override { return true; }
  bool CanUseRing(std::int32_t) override { return true; }

  // Read at the moment of each question, so a test can change it between two presses of the same
  // window.
  Game::ConsumeState Answer = Game::ConsumeState::Enough;
  std::vector<std::string> Asked;
};

// The share service: succeeds or fails every share as told.
class CardInfoShare final : public Vessa::RootObject, public Vessa::Social::IShare {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.CardInfoShare"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void ShowShareMenu(const std::shared_ptr<Vessa::Social::SimpleImageShareContent>&) override {}
  // Title and image address are joined with a bar, so a test can cut the entry at the first bar
  // and compare the address without fixing the wording of the title.
  void Share(const std::shared_ptr<Vessa::Social::SimpleImageShareContent>& content) override {
    Shared.push_back(content->Title + "|" + content->ImageUrl);
    // The outcome is reported before Share returns. What the window does after a share, such as
    // claiming the extra card, therefore starts within the same call that opened the share.
    if (content->CallBack) content->CallBack(Succeeds);
  }
  void Invite(const std::string& msg) override { Invited.push_back(msg); }
  bool Succeeds = true;
  std::vector<std::string> Shared, Invited;
};

// What the window hands the mapper.
class CardInfoRecorder final : public Vessa::RootObject,
                               public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo>,
                               public Vessa::Rez::IRezHandler<ClientModel::YesNoDialogVo>,
                               public Vessa::Rez::IRezHandler<ClientModel::PetLevelUpVo>,
                               public Vessa::Rez::IRezHandler<ClientModel::ChestGetVo>,
                               public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.CardInfoRecorder"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) override { Seen.push_back("ok " + vo->Message.value_or("")); }
  // The yes callback is kept rather than run, which leaves the moment of the player's consent to
  // the test. Until LastYes is called, the window has asked its question and nothing more.
  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) override {
    Seen.push_back("yesno " + vo->Message.value_or(""));
    LastYes = vo->OnYes;
  }
  // The level in the entry comes from the record handed over, so it shows whether the window read
  // the card before or after the server's update. The record itself is kept so that a test can
  // look at its callback.
  void Handle(const std::shared_ptr<ClientModel::PetLevelUpVo>& vo) override {
    Seen.push_back("levelup " + vo->Pet.value_or("") + " " + std::to_string(vo->Level));
    LastLevelUp = vo;
  }
  void Handle(const std::shared_ptr<ClientModel::ChestGetVo>& vo) override {
    Seen.push_back("chest " + std::to_string(static_cast<int>(vo->Quality)));
  }
  // Errors go into the same list as the dialogs. A test that expects an exact list, or an empty
  // one, thereby also checks that no error was shown.
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& e) override { Seen.push_back("error " + e->StatusCode.value_or("")); }
  std::vector<std::string> Seen;
  ClientModel::ViewCallback LastYes;
  std::shared_ptr<ClientModel::PetLevelUpVo> LastLevelUp;
};

// The window as its template lays it out, over a Normal table of three rows
// and a player with 1000 gold and 50 rings at character level 5.
class CardInfoWindowTest : public CardDialogsFixture {
protected:
  // The order counts at the end: texts, table, card record, doubles and listeners are all in place
  // before BuildWindow, because the window is built and stepped there and may look up any of them
  // from then on.
  void SetUp() override {
    CardDialogsFixture::SetUp();
    Text("ButtonText_Arrange", "Arrange");
    Text("ButtonText_Equip", "Equip");
    Text("ButtonText_Share", "Share");
    Text("ButtonText_Invite", "Invite");
    Text("ButtonText_Request", "Request");
    // The second text holds the placeholder. The ad cases expect "Watch for 3" for a reward of
    // three cards, so this is the text the ad button shows, not "More".
    Text("ButtonText_MoreCard", "More", "Watch for {0}");
    Text("Warning_NotEnoughCharacterLevel", "Needs level {0}");
    Text("Warning_CanNotEquipThisCard", "Cannot equip");
    Text("UnlockInfo_UnlockInQuest", "From a quest");
    Text("UnlockInfo_UnlockInChest", "From a chest");
    Text("EnergyInfo_AnyFavorateFoodMode", "Any food");
    Text("Message_ShareToGetAdditionalCard", "Share for {0}");
    Text("Message_InviteToGetAdditionalCard", "Invite for {0}");
    Text("ShareMessage_NewLegendCard", "Legend {0}");
    // Each row is cards, gold, rings, experience, and a card of level n pays row n, counted from
    // zero. A level 1 card thus needs 2 cards and 200 gold, a level 2 card 3 cards, 300 gold and 7
    // rings. Level 3 has no row, so it is the top.
    normal = Table(RareValue::Normal, {{2, 100, 0, 10}, {2, 200, 0, 20}, {3, 300, 7, 30}});
    info = Pet("Pet_Info");
    auto& mapper = *Vessa::Rez::RezMapper::Global();
    // The cast picks the interface under which the double is provided. The fixture keeps its own
    // pointer to the concrete class to script the answers and read the log.
    keep.push_back(mapper.Provide<Game::IEconomyService>(std::static_pointer_cast<Game::IEconomyService>(economy)));
    for (auto d : {mapper.ProvideHandler<ClientModel::OkDialogVo>(recorder),
                   mapper.ProvideHandler<ClientModel::YesNoDialogVo>(recorder),
                   mapper.ProvideHandler<ClientModel::PetLevelUpVo>(recorder),
                   mapper.ProvideHandler<ClientModel::ChestGetVo>(recorder),
                   mapper.ProvideHandler<Vessa::ErrorResult>(recorder)})
      keep.push_back(d);
    // Stands in for loading the tile's prefab. Any other resource name gives null, and each tile
    // made is counted, so a test can tell a reused tile from a second one.
    keep.push_back(mapper.ProvideProducer<GameObjectResource>(std::make_shared<ResourceProducer<GameObjectResource>>(
        [this](const NullableString& name) -> std::shared_ptr<GameObjectResource> {
          if (name != NullableString("GuiItems/PetCard")) return nullptr;
          auto* tile = world->CreateUIObject("Tile");
          tile->AddComponent<TileDouble>();
          ++tilesMade;
          auto product = std::make_shared<GameObjectResource>();
          product->Object = tile->GetRef();
          return product;
        })));
    auto& z = Zozad::Get();
    // From here on, what the window raises on the shared event hub is written to one list of
    // strings. Comparing that whole list checks the order of the events as well as their content.
    keep.push_back(z.GuiEquipPet.AddActionListener([this](const NullableString& k) { Note("equip " + k.value_or("")); }));
    keep.push_back(z.GuiSwapPet.AddActionListener(
        [this](const std::int32_t& i, const NullableString& k) { Note("swap " + std::to_string(i) + " " + k.value_or("")); }));
    keep.push_back(z.DoControllerEvent.AddActionListener([this](const NullableString& e) { Note("event " + e.value_or("")); }));
    // The entry ends in a dash when the parameter is absent or is not a string. The key must be
    // spelled exactly as here for the card's name to appear in the entry.
    keep.push_back(z.AddStat.AddActionListener([this](const NullableString& s, const ObjectMap& p) {
      const std::string* key = p.ContainsKey(std::string("PetKet")) ? p[std::string("PetKet")].TryGet<std::string>() : nullptr;
      Note("stat " + s.value_or("") + " " + (key ? *key : std::string("-")));
    }));
    keep.push_back(z.OnCardUpgraded.AddActionListener(
        [this](const std::shared_ptr<Model::PlayerPetItem>& p) { Note("upgraded " + (p ? p->Pet.value_or("") : "")); }));
    keep.push_back(z.RequestCard.AddActionListener([this](const NullableString& k) { Note("request " + k.value_or("")); }));
    BuildWindow(3);
  }
  // The registrations go first: the listeners and the tile producer capture this fixture, and the
  // mapper and event hub they sit in are reached globally, so one left behind would call into a
  // destroyed object during a later test. With the recorder already unregistered, closing the
  // transport afterwards can no longer reach it.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    // The transport exists just in tests that called Connect. The step after its disposal gives
    // the client a chance to process the closing before the base fixture is torn down.
    if (transport) {
      transport->Dispose();
      Step();
    }
    // Both configurations are global defaults that some tests replace. Clearing them keeps one
    // test's sharing and ad settings from deciding the button in the next.
    Model::SocialConfig::SetDefault(nullptr);
    Model::AdsConfig::SetDefault(nullptr);
    CardDialogsFixture::TearDown();
  }

  template <class C>
  Engine::Ref<C> Part(Engine::SceneObject* parent, const std::string& name) {
    // The result of Add depends on C, so the word template is needed for the compiler to read what
    // follows as a template argument list and not as a comparison.
    return Add<C>(parent, name)->template GetRefAs<C>();
  }
  // The label gets a text bind beside its text because the window looks up the binds of its button
  // labels when it starts. The out parameter may be null when the caller has no use for the label.
  Engine::Ref<Engine::Button> ButtonWithLabel(Engine::SceneObject* parent, const std::string& name,
                                              Engine::Ref<Engine::Text>* label) {
    auto* obj = world->CreateUIObject(name, parent);
    auto* button = obj->AddComponent<Engine::Button>();
    auto* text = world->CreateUIObject("Label", obj);
    auto* t = text->AddComponent<Engine::Text>();
    text->AddComponent<TextBindComponent>();
    if (label) *label = t->GetRefAs<Engine::Text>();
    return button->GetRefAs<Engine::Button>();
  }
  // The number sits one level below its row, since the window hides the whole row of a missing
  // attack or defence and not just the digits. RowShown relies on this and asks the parent.
  Engine::Ref<DigiImageGroup> Row(Engine::SceneObject* parent, const std::string& name) {
    auto* row = world->CreateUIObject(name, parent);
    return Part<DigiImageGroup>(row, "Value");
  }
  // Builds the scene and then wires the component's fields by hand, as the template would. The
  // wiring has to be complete before the step at the end, because the window reads its fields when
  // it starts.
  void BuildWindow(int boxes) {
    auto* canvas = world->CreateUIObject("Canvas");
    // The canvas carries the window manager and the window lies under it with a pop-up component
    // on the same object. IsOpen reads that component, and the window closes itself through it.
    canvas->AddComponent<WindowManagerComponent>();
    auto* root = world->CreateUIObject("CardInfo", canvas);
    auto* pop = root->AddComponent<PopUpWindowComponent>();
    pop->Layer = Functions::WindowLayers::Normal;
    pop->SoundOpen = pop->SoundClose = false;
    w = root->AddComponent<CardInfoWindowComponent>();
    w->CardName = Part<Engine::Text>(root, "Name");
    w->CardLevel = Part<Engine::Text>(root, "Level");
    w->CardDescription = Part<Engine::Text>(root, "Description");
    w->WarningText = Part<Engine::Text>(root, "Warning");
    w->WarningBG = world->CreateUIObject("WarningBG", root)->GetRef();
    w->NoticeBG = world->CreateUIObject("NoticeBG", root)->GetRef();
    // The boxes go into the attack list and the defence list stays empty. Defence and stick
    // features must then take boxes from the attack list too, which is why ShownBoxes counts this
    // list alone.
    for (int i = 0; i < boxes; ++i)
      w->AttackAdditionBoxes.push_back(MakeBox(root, "Box" + std::to_string(i))->GetRefAs<AdditionBoxComponent>());
    w->SubmitBtn = Part<Engine::Button>(root, "Submit");
    w->CloseBtn = Part<Engine::Button>(root, "Close");
    w->EquipBtn = ButtonWithLabel(root, "Equip", &w->EquipText);
    w->ShareBtn = ButtonWithLabel(root, "Share", &w->ShareBtnText);
    // Must follow the line that sets ShareBtn, since the icon is placed under that button. If the
    // button reference were empty, the icon would fall back to the window's root.
    w->ShareBtnIcon = Part<Vessa::Extensions::Tessel::IndexedImage>(w->ShareBtn.Get() ? &w->ShareBtn.Get()->GetSceneObject() : root, "Icon");
    w->EquipLock = Part<Engine::Image>(root, "Lock");
    w->WindowItemBox = world->CreateUIObject("TileBox", root)->GetRef();
    // The costs and the glow are children of this box and vanish with it. The submit button lies
    // directly under the root, so the window has to switch it separately, and the show cases check
    // both.
    auto* levelup = world->CreateUIObject("LevelupBox", root);
    w->LevelupBox = levelup->GetRef();
    w->GoldText = Part<DigiImageGroup>(levelup, "Gold");
    w->RingText = Part<DigiImageGroup>(levelup, "Ring");
    w->ExpText = Part<DigiImageGroup>(levelup, "Exp");
    w->LevelupLight = Part<Engine::Image>(levelup, "Light");
    w->ScoreText = Row(root, "ScoreRow");
    w->ScoreLvUpText = Part<DigiImageGroup>(root, "ScoreGain");
    w->AttackText = Row(root, "AttackRow");
    w->AttackLvUpText = Part<DigiImageGroup>(root, "AttackGain");
    w->DefendText = Row(root, "DefendRow");
    w->DefendLvUpText = Part<DigiImageGroup>(root, "DefendGain");
    w->EnergyLevelUpArrow = Part<Engine::Image>(root, "EnergyArrow");
    world->Step(0.02);
  }
  // Three steps of a quarter second, 0.75 seconds in all: a message or an answer may need more
  // than one step to pass between client and transport.
  void Step() {
    for (int i = 0; i < 3; ++i) world->Step(0.25);
  }
  // Called by the tests that send something; the others run without a transport. The client must
  // be initialised with the transport before the connection is made, and the steps let it settle
  // before the first request.
  void Connect() {
    transport = std::make_shared<LoopbackTransport>(8, 8);
    VavoviClientGlobal::InitializeClient(transport);
    transport->Connect("127.0.0.1", 4000);
    Step();
  }
  // Each level-up request becomes one string of card, payment and channel, for example "Pet_Info
  // diamond ch1", so a single comparison covers the number of requests, the way they are paid and
  // the channel. Packets of other kinds are skipped.
  std::vector<std::string> SentLevelUps() const {
    std::vector<std::string> out;
    for (const auto& p : transport->Sent)
      if (auto r = p.Body.TryGetRef<Protocol::PetLevelUp>())
        out.push_back(r->Key.value_or("") + (r->ConsumeDiamond ? " diamond" : "") + " ch" + std::to_string(p.Channel));
    return out;
  }
  // The record goes through the global mapper and not straight to the window's Handle, so each
  // opening also proves that the window has registered itself for such records. The short step
  // lets the pop-up act on the request.
  void Open(const std::shared_ptr<Model::PlayerPetItem>& pet, CardUseState state, std::int32_t index = 0,
            Model::PlayerSides side = Model::PlayerSides::MySide) {
    auto vo = std::make_shared<ClientModel::CardInfoVo>();
    vo->Pet = pet;
    vo->State = state;
    vo->EquipIndex = index;
    vo->Side = side;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    world->Step(0.02);
  }
  // False also when the pointer was cleared after the window was destroyed.
  bool IsOpen() const { return w && w->GetComponent<PopUpWindowComponent>()->IsPoppedUp(); }
  void Note(std::string s) { events.push_back(std::move(s)); }
  // Asks the object's own switch and ignores its parents. A child of a hidden box can therefore
  // still count as shown, so parts of the level-up box are worth checking just while the box
  // itself is shown.
  static bool Shown(const Engine::Component* c) { return c && c->GetSceneObject().ActiveSelf(); }
  static bool Shown(const Engine::Ref<Engine::SceneObject>& o) { return o.Get() && o.Get()->ActiveSelf(); }
  static bool RowShown(const Engine::Ref<DigiImageGroup>& d) { return d.Get()->GetSceneObject().Parent()->ActiveSelf(); }
  static std::string Digits(const Engine::Ref<DigiImageGroup>& d) { return d.Get()->text(); }
  std::string Caption(const Engine::Ref<Engine::Text>& t) const { return t.Get()->GetText(); }
  int ShownBoxes() const {
    return static_cast<int>(std::count_if(w->AttackAdditionBoxes.begin(), w->AttackAdditionBoxes.end(),
                                          [](const auto& b) { return Shown(b.Get()); }));
  }

  // Kept so that a test can change the reward counts of the very table the window reads, after the
  // window is built and before it is opened.
  std::shared_ptr<Model::CardLevelUpInfo> normal;
  std::shared_ptr<Model::PetInfo> info;
  std::shared_ptr<CardInfoEconomy> economy = std::make_shared<CardInfoEconomy>();
  std::shared_ptr<CardInfoRecorder> recorder = std::make_shared<CardInfoRecorder>();
  // Whatever a test registers on top of SetUp's doubles, such as a share service, must be added
  // here too, or it stays registered after the test.
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<LoopbackTransport> transport;
  std::vector<std::string> events;
  // Not an owner: the scene owns the component, and the pointer dangles once its object is
  // destroyed.
  CardInfoWindowComponent* w = nullptr;
  int tilesMade = 0;
};

// Covers the logged but unopened case. No tile may be made either, so the check for a card has to
// come before the tile is requested.
TEST_F(CardInfoWindowTest, ARecordWithoutACardOpensNothingAndThrowsNothing) {
  EXPECT_NO_THROW(Open(nullptr, CardUseState::Equip));
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(tilesMade, 0);
}

// The second opening brings a level 2 card and another state. One tile made in all, now showing
// level 2, means that the first tile was given the new card and not replaced.
TEST_F(CardInfoWindowTest, TheTileIsMadeOnceShowsTheCardAsViewOnlyAndDiesWithTheWindow) {
  Open(Card("Pet_Info", 1, 0), CardUseState::Equip);
  Open(Card("Pet_Info", 2, 0), CardUseState::UnEquip);
  ASSERT_EQ(tilesMade, 1);
  auto* tile = dynamic_cast<TileDouble*>(w->Tile());
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->Shown->Level, 2);
  EXPECT_TRUE(tile->ToggleOff);
  EXPECT_TRUE(tile->DisplayOnly);
  EXPECT_FALSE(tile->Lock);
  EXPECT_EQ(tile->GetSceneObject().Parent(), w->WindowItemBox.Get());
  EXPECT_FLOAT_EQ(tile->GetSceneObject().GetTransform().LocalScale().x, 0.45f);
  // Taken before the window is destroyed, because a handle can be asked whether its object still
  // lives while the plain tile pointer could no longer be touched. The step after the destruction
  // lets it take effect.
  const auto tileRef = tile->GetSceneObject().GetRef();
  world->Destroy(&w->GetSceneObject());
  w = nullptr;
  world->Step(0.02);
  EXPECT_FALSE(tileRef.IsAlive());
}

// What the window shows by state and card: the level line, the level-up box
// and its tints, the equip button and its caption, the notice.
struct CardInfoShowCase {
  const char* name;
  CardUseState state;
  std::int32_t level, count, gold;
  Model::CardUnlockMode unlock;
  std::int32_t unlockLevel;
  const char* levelLine;
  bool levelupBox, goldRed, light;
  bool equipShown;
  const char* equipCaption;  // null: not checked
  const char* notice;        // null: hidden
  bool lock;
};

class CardInfoShowCases : public CardInfoWindowTest, public ::testing::WithParamInterface<CardInfoShowCase> {};

TEST_P(CardInfoShowCases, StateAndCardDecideTheBoxTheButtonAndTheNotice) {
  const auto& c = GetParam();
  // Gold and unlock rule are set before the opening because the window reads them while it draws.
  // The unlock fields belong to the one record shared by all cards named Pet_Info in this test.
  game->Gold = c.gold;
  info->UnlockMode = c.unlock;
  info->UnlockCharacterLevel = c.unlockLevel;
  Open(Card("Pet_Info", c.level, c.count), c.state, 2);
  EXPECT_TRUE(IsOpen());
  // The index is stored for each state, including those without an equip button, so that a later
  // press acts on the slot of the latest record.
  EXPECT_EQ(w->EquipIndex, 2);
  EXPECT_EQ(Caption(w->CardLevel), c.levelLine);
  EXPECT_EQ(Shown(w->LevelupBox), c.levelupBox);
  EXPECT_EQ(Shown(w->SubmitBtn.Get()), c.levelupBox);
  // Tint and glow are compared just when the box is shown. In a hidden box they may keep the look
  // of an earlier drawing, and the table's values for them mean nothing.
  if (c.levelupBox) {
    EXPECT_EQ(w->GoldText.Get()->color(), c.goldRed ? (Engine::Color{1, 0, 0, 1}) : (Engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(Shown(w->LevelupLight.Get()), c.light);
  }
  EXPECT_EQ(Shown(w->EquipBtn.Get()), c.equipShown);
  if (c.equipCaption) {
    EXPECT_EQ(Caption(w->EquipText), c.equipCaption);
  }
  // A null notice in the table stands for a hidden text, so a warning that appears where none
  // belongs fails here even though no wording is given for it.
  EXPECT_EQ(Shown(w->WarningText.Get()), c.notice != nullptr);
  // A band stands behind a notice only.
  if (!c.notice) {
    EXPECT_FALSE(Shown(w->NoticeBG));
    EXPECT_FALSE(Shown(w->WarningBG));
  }
  if (c.notice) {
    EXPECT_EQ(Caption(w->WarningText), c.notice);
  }
  EXPECT_EQ(Shown(w->EquipLock.Get()), c.lock);
}

using CardInfoUnlock = Model::CardUnlockMode;
// The costs come from the fixture's rows. At level 1 the price is 2 cards and 200 gold: 1000 gold
// gives the glow, 50 turns the price red, and one card hides the box whatever the gold. The unlock
// level of 9 lies above the character's 5, which warns and locks on an own card but changes
// nothing on a view-only one.
const CardInfoShowCase kCardInfoShowCases[] = {
    {"OwnCardWithEnoughCardsAndGold", CardUseState::Equip, 1, 2, 1000, CardInfoUnlock::None, 0, "Lv.1", true, false, true, true,
     "Arrange", nullptr, false},
    {"TooLittleGoldTintsRedWithoutGlow", CardUseState::UnEquip, 1, 2, 50, CardInfoUnlock::None, 0, "Lv.1", true, true, false, true,
     "Equip", nullptr, false},
    {"TooFewCardsHideTheBox", CardUseState::Equip, 1, 1, 1000, CardInfoUnlock::None, 0, "Lv.1", false, false, false, true, nullptr,
     nullptr, false},
    {"LevelZeroHasAnEmptyLevelLine", CardUseState::Equip, 0, 0, 1000, CardInfoUnlock::None, 0, "", false, false, false, true,
     nullptr, nullptr, false},
    {"AtTheTopThereIsNoLevelupBox", CardUseState::Equip, 3, 9, 1000, CardInfoUnlock::None, 0, "Lv.3", false, false, false, true,
     nullptr, nullptr, false},
    {"ViewOnlyShowsNeitherBoxNorButtonNorNotice", CardUseState::Show, 1, 2, 1000, CardInfoUnlock::None, 9, "Lv.1", false, false,
     false, false, nullptr, nullptr, false},
    {"AnUnopenedQuestCardSaysWhereItUnlocks", CardUseState::Unopen, 1, 0, 1000, CardInfoUnlock::UnlockInQuest, 0, "Lv.1", false,
     false, false, false, nullptr, "From a quest", false},
    {"AnUnopenedCardWithoutAnUnlockWayShowsNoNotice", CardUseState::Unopen, 1, 0, 1000, CardInfoUnlock::None, 0, "Lv.1",
     false, false, false, false, nullptr, nullptr, false},
    {"AnUnopenedChestCardSaysChest", CardUseState::Unopen, 1, 0, 1000, CardInfoUnlock::UnlockInSpecificChest, 0, "Lv.1", false,
     false, false, false, nullptr, "From a chest", false},
    {"AnOwnCardAboveTheCharacterLevelWarnsAndLocks", CardUseState::UnEquip, 1, 0, 1000, CardInfoUnlock::None, 9, "Lv.1", false,
     false, false, true, "Equip", "Needs level 9", true},
};

// The case names become parts of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, CardInfoShowCases, ::testing::ValuesIn(kCardInfoShowCases),
                         [](const ::testing::TestParamInfo<CardInfoShowCase>& i) { return std::string(i.param.name); });

// The lock follows the cache's rule for the card at every unlock level
// about the character's, on both sides of it.
TEST_F(CardInfoWindowTest, TheEquipLockIsTheCachesRuleAtEveryUnlockLevel) {
  // The walk goes from 0 to 7 around level 4. The expected lock is asked from the cache each time
  // instead of being worked out here, so whether an equal level is enough stays decided in one
  // place.
  game->CharacterLevel = 4;
  bool locked = false, open = false;
  for (std::int32_t unlockLevel = 0; unlockLevel <= 7; ++unlockLevel) {
    info->UnlockCharacterLevel = unlockLevel;
    Open(Card("Pet_Info", 1, 2), CardUseState::Equip, 0);
    const bool canEquip = VavoviClientGlobal::DataCache()->CanEquipPet("Pet_Info");
    EXPECT_EQ(Shown(w->EquipLock.Get()), !canEquip) << "unlock level " << unlockLevel;
    (canEquip ? open : locked) = true;
  }
  // Guards the test itself: if all unlock levels gave the same answer, a lock that never changed
  // could pass the loop above.
  EXPECT_TRUE(locked && open) << "the walk does not cross the character's level";
}

TEST_F(CardInfoWindowTest, TheNumbersShowTheRateAttackAndDefenceWithTheNextLevelsGains) {
  // The curve gives 1.25 at level 1 and 1.3 at level 2. The rate is shown as 125% and the gain as
  // the difference of 0.05, which is +5%.
  Curve("Rate_Info", {1.25f, 1.3f, 1.3f});
  info->ScoreRate = std::string("Rate_Info");
  auto table = std::make_shared<Model::SkillUpgradeInfo>();
  table->Items = {Model::SkillUpgradeTypes::Attack, Model::SkillUpgradeTypes::None};
  info->Upgrades = table;
  const auto card = Card("Pet_Info", 1, 2);
  // These checks fix the starting point: no attack now and one point at the next level. Should the
  // fixture's card ever give other values, the test stops here and not at a misleading display
  // error.
  ASSERT_FLOAT_EQ(card->GetScoreRate(), 1.25f);
  ASSERT_EQ(card->GetAttack(0), 0);
  ASSERT_EQ(card->GetAttack(1), 1);
  ASSERT_EQ(card->GetBuffDuration(0), 0);

  Open(card, CardUseState::Equip);
  EXPECT_EQ(Digits(w->ScoreText), "125%");
  EXPECT_TRUE(Shown(w->ScoreLvUpText.Get()));
  EXPECT_EQ(Digits(w->ScoreLvUpText), "+5%");
  // The present attack is zero, which alone would hide the row. The gain of the next level brings
  // it back, because a gain beside a hidden row would have nothing to stand next to.
  EXPECT_TRUE(RowShown(w->AttackText)) << "shown again for the next level's attack";
  EXPECT_EQ(Digits(w->AttackLvUpText), "+1");
  EXPECT_FALSE(RowShown(w->DefendText));
  EXPECT_FALSE(Shown(w->DefendLvUpText.Get()));

  // One card is less than the two needed, so the card can no longer level up and the gains
  // disappear. The attack row goes with them, its own value being zero. Display reads the changed
  // card without a new record.
  card->CardNum = 1;
  w->Display();
  EXPECT_FALSE(RowShown(w->AttackText)) << "no attack, no gain to show";
  EXPECT_FALSE(Shown(w->ScoreLvUpText.Get()));
}

TEST_F(CardInfoWindowTest, AGainMarkerBouncesWhileShownAndARedrawThatKeepsItKeepsItBouncing) {
  Curve("Rate_Bounce", {1.25f, 1.3f, 1.3f});
  info->ScoreRate = std::string("Rate_Bounce");
  const auto card = Card("Pet_Info", 1, 2);
  // The marker's local height is the measure of the bounce, with zero as its resting place.
  auto y = [this] { return w->ScoreLvUpText.Get()->GetTransform().LocalPosition().y; };
  Open(card, CardUseState::Equip);
  ASSERT_TRUE(Shown(w->ScoreLvUpText.Get()));
  EXPECT_FALSE(Shown(w->AttackLvUpText.Get()));
  EXPECT_FALSE(Shown(w->EnergyLevelUpArrow.Get()));
  world->Step(0.15);
  const float mid = y();
  EXPECT_GT(mid, 0.5f) << "bouncing";

  w->Display();
  // No time passes between the two readings, so the heights must be exactly equal. A redraw that
  // restarted the bounce would put the marker back to zero and make it jerk in front of the
  // player.
  EXPECT_EQ(y(), mid) << "a redraw that keeps the marker does not send it back";
  world->Step(0.05);
  EXPECT_NE(y(), mid) << "still bouncing";

  card->CardNum = 1;
  w->Display();
  EXPECT_FALSE(Shown(w->ScoreLvUpText.Get()));
  // Hiding must stop the bounce and put the marker back. If it stayed where the bounce had left
  // it, the next showing could take that height for its resting place and the marker would drift.
  EXPECT_EQ(y(), 0.0f) << "hidden at its place";
  card->CardNum = 2;
  w->Display();
  EXPECT_EQ(y(), 0.0f) << "shown again, from its place";
  world->Step(0.15);
  EXPECT_GT(y(), 0.5f);
}

// The level 1 card costs 200 gold, so 1000 lights the glow and 0 puts it out. The transparency
// tells a blink that went on from one that was started anew.
TEST_F(CardInfoWindowTest, TheGlowBlinksOnOverARedrawWhileTheGoldSufficesAndStopsWhenItFallsShort) {
  const auto card = Card("Pet_Info", 1, 2);
  auto alpha = [this] { return w->LevelupLight.Get()->GetColor().a; };
  Open(card, CardUseState::Equip);
  ASSERT_TRUE(Shown(w->LevelupLight.Get()));
  world->Step(0.2);
  const float dim = alpha();
  EXPECT_LT(dim, 0.9f) << "blinking";
  w->Display();
  // Exact equality is intended: the redraw takes no time, and a restarted blink would read 1 here.
  EXPECT_EQ(alpha(), dim) << "not started again";

  game->Gold = 0;
  w->Display();
  EXPECT_FALSE(Shown(w->LevelupLight.Get()));
  game->Gold = 1000;
  w->Display();
  ASSERT_TRUE(Shown(w->LevelupLight.Get()));
  // The old blink must not leave its dimmed value behind; after the gold has fallen short once,
  // the light comes back at full strength.
  EXPECT_EQ(alpha(), 1.0f) << "a new blink from full light";
  world->Step(0.2);
  EXPECT_LT(alpha(), 0.9f);
}

// Fills more features than there are boxes: two abilities, the match-pop mode and the one-energy
// rule make four for three boxes. The last in order is dropped without an error, and it appears
// once the abilities are gone and leave room.
TEST_F(CardInfoWindowTest, BoxesFillFromTheAttackListInOrderAndSkipWhatDoesNotFit) {
  Curve("Curve_Info", {1, 2, 3});
  info->AttackAbilities = {AttackAbility(Model::AttackAbilities{}, "Curve_Info", Model::SkillIcons::Bomb),
                           AttackAbility(Model::AttackAbilities{}, "Curve_Info", Model::SkillIcons::Ice)};
  auto stick = std::make_shared<Model::StickInfo>();
  stick->MatchPopMode = Model::StickMatchPopMode::ManualPop;
  stick->LimitOneEnergy = true;
  // The key must equal the name put into PetAsStick, through which the window finds the stick
  // record of the card.
  data.Add("Stick_Info", stick);
  info->PetAsStick = std::string("Stick_Info");
  Open(Card("Pet_Info", 1, 0), CardUseState::Show);
  ASSERT_EQ(ShownBoxes(), 3) << "two abilities and the match-pop mode; the energy box has no room";
  const int icons[] = {static_cast<int>(Model::SkillIcons::Bomb), static_cast<int>(Model::SkillIcons::Ice),
                       static_cast<int>(Model::SkillIcons::Stick)};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w->AttackAdditionBoxes[static_cast<std::size_t>(i)].Get()->AbilityIcon.Get()->currentSprite, icons[i]);

  info->AttackAbilities.clear();
  w->Display();
  EXPECT_EQ(ShownBoxes(), 2) << "the match-pop mode and the one-energy stick";
  EXPECT_EQ(w->AttackAdditionBoxes[1].Get()->AbilityDescriptionText.Get()->GetText(), "One energy");
  w->PressClose();
  // Read without a step in between, so the boxes are hidden during the press itself and not when
  // the closing pop-up is done.
  EXPECT_EQ(ShownBoxes(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"event Vavovi.Functions.CloseCardInfo"}));
}

TEST_F(CardInfoWindowTest, InABattleTheFeaturesNotInForceOnTheCardsSideAreDimmed) {
  // Two more boxes make five, so the four features below all find room and one box stays hidden.
  // With the usual three, the stick feature would be cut off and its dimming never tested.
  for (int i = 0; i < 2; ++i)  // room for every feature
    w->AttackAdditionBoxes.push_back(MakeBox(&w->GetSceneObject(), "Extra" + std::to_string(i))->GetRefAs<AdditionBoxComponent>());
  info->AttackAbilities = {AttackAbility(Model::AttackAbilities::Taunt, nullptr, Model::SkillIcons::Attack),
                           AttackAbility(Model::AttackAbilities::AddEnergy, nullptr, Model::SkillIcons::Energy)};
  info->DefendAbilities = {DefendAbility(Model::DefendAbilities::Taunt, nullptr, Model::SkillIcons::Shield)};
  auto stick = std::make_shared<Model::StickInfo>();
  stick->MatchPopMode = Model::StickMatchPopMode::ManualOnePop;
  data.Add("Stick_Dim", stick);
  info->PetAsStick = std::string("Stick_Dim");
  struct Case {
    const char* name;
    CardUseState state;
    Model::PlayerSides side;
    std::vector<bool> dimmed;  // prefixed attack, unprefixed attack, defend, stick
  };
  const Case cases[] = {
      {"ADefendersCardDimsItsPrefixedAttacks", CardUseState::Game, Model::PlayerSides::DefenderSide,
       {true, false, false, false}},
      {"AnAttackersCardDimsItsDefence", CardUseState::Game, Model::PlayerSides::MySide, {false, false, true, false}},
      {"OutsideABattleNothingIsDimmed", CardUseState::Show, Model::PlayerSides::DefenderSide,
       {false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(Card("Pet_Info", 1, 0), c.state, 0, c.side);
    ASSERT_EQ(ShownBoxes(), 4);
    // Dimming shows as a transparency below 1 on the box's image, read by position: first the
    // attack with a name prefix, then the one without, the defence and the stick. The comparison
    // runs both ways, so a box dimmed without reason fails too.
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(w->AttackAdditionBoxes[i].Get()->GetComponent<Engine::Image>()->GetColor().a < 1, c.dimmed[i]) << i;
  }
}

TEST_F(CardInfoWindowTest, EquipSwapsOrEquipsAndClosesButALockedCardOnlySaysWhy) {
  struct Case {
    CardUseState state;
    std::int32_t unlockLevel;
    std::vector<std::string> events, seen;
    bool openAfter;
  };
  // The slot handed over is 4, so equipping from the arrange state must swap into slot 4, while
  // the other own-card state equips by name alone. With unlock level 9 the press gives the reason
  // in a dialog, raises no event and leaves the window open. In the view-only state the press does
  // nothing.
  const Case cases[] = {
      {CardUseState::Equip, 0, {"swap 4 Pet_Info"}, {}, false},
      {CardUseState::UnEquip, 0, {"equip Pet_Info"}, {}, false},
      {CardUseState::UnEquip, 9, {}, {"ok Needs level 9"}, true},
      {CardUseState::Show, 0, {}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    events.clear();
    recorder->Seen.clear();
    info->UnlockCharacterLevel = c.unlockLevel;
    Open(Card("Pet_Info", 1, 0), c.state, 4);
    w->PressEquip();
    // Gives the pop-up time to finish closing before its state is read, since the window closes
    // with a delay.
    world->Step(0.5);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(recorder->Seen, c.seen);
    EXPECT_EQ(IsOpen(), c.openAfter);
  }
}

// The second press comes before any step of the world, so the button must already be inert when
// the first press returns. One payment question and one request prove it.
TEST_F(CardInfoWindowTest, TheLevelUpSendsOnceAndItsAnswerRedrawsOpensTheLevelUpAndCounts) {
  Connect();
  const auto card = Card("Pet_Info", 1, 2);
  Open(card, CardUseState::Equip);
  w->PressSubmit();
  w->PressSubmit();  // inert while the first is out
  Step();
  EXPECT_EQ(economy->Asked, (std::vector<std::string>{"gold 200"}));
  EXPECT_EQ(SentLevelUps(), (std::vector<std::string>{"Pet_Info ch1"}));
  EXPECT_TRUE(w->LevelUpPending());

  // The server's card update changes the shown card before the answer.
  card->Level = 2;
  card->CardNum = 0;
  auto result = std::make_shared<Protocol::PetLevelUpResult>();
  result->Key = std::string("Pet_Info");
  result->ExperienceAdd = 20;
  transport->Reply(Boxed(result), 1);
  Step();
  EXPECT_FALSE(w->LevelUpPending());
  EXPECT_EQ(recorder->Seen, (std::vector<std::string>{"levelup Pet_Info 2"}));
  ASSERT_NE(recorder->LastLevelUp, nullptr);
  EXPECT_TRUE(static_cast<bool>(recorder->LastLevelUp->CallBack));
  // The order is part of the check: the statistic is written before the upgrade is announced.
  EXPECT_EQ(events, (std::vector<std::string>{"stat PetLevelUp Pet_Info", "upgraded Pet_Info"}));
  EXPECT_EQ(Caption(w->CardLevel), "Lv.2");
  // Level 2 asks for 3 cards and the card now has none, so the redraw that follows the answer
  // hides the box.
  EXPECT_FALSE(Shown(w->LevelupBox)) << "redrawn: too few cards for the next level";
}

// A new record handed while the level-up is out used to free the button, and
// the next press came back "ChannelNotIdle".
TEST_F(CardInfoWindowTest, ANewRecordWhileTheLevelUpIsOutKeepsTheButtonInertUntilItsAnswer) {
  Connect();
  Open(Card("Pet_Info", 1, 2), CardUseState::Equip);
  w->PressSubmit();
  Step();
  ASSERT_EQ(SentLevelUps(), (std::vector<std::string>{"Pet_Info ch1"}));

  // This is another card object with the same key. The waiting state belongs to the window and its
  // busy channel, not to the record, so handing over a new one must leave it set.
  Open(Card("Pet_Info", 1, 3), CardUseState::Equip);
  EXPECT_TRUE(w->LevelUpPending());
  w->PressSubmit();
  Step();
  EXPECT_EQ(economy->Asked, (std::vector<std::string>{"gold 200"}));
  EXPECT_EQ(SentLevelUps(), (std::vector<std::string>{"Pet_Info ch1"}));

  auto result = std::make_shared<Protocol::PetLevelUpResult>();
  result->Key = std::string("Pet_Info");
  transport->Reply(Boxed(result), 1);
  Step();
  EXPECT_FALSE(w->LevelUpPending());
}

TEST_F(CardInfoWindowTest, ARingCostIsTestedWithTheGoldAndARefusalSendsNothing) {
  Connect();
  // A refusal must send nothing and must also leave the button usable. The second press below,
  // with paying by diamonds as the answer, goes through and shows that.
  economy->Answer = Game::ConsumeState::Cancel;
  Open(Card("Pet_Info", 2, 3), CardUseState::Equip);
  w->PressSubmit();
  Step();
  EXPECT_EQ(economy->Asked, (std::vector<std::string>{"gold+ring 300 7"}));
  EXPECT_TRUE(SentLevelUps().empty());

  economy->Answer = Game::ConsumeState::UseDiamond;
  w->PressSubmit();
  Step();
  EXPECT_EQ(SentLevelUps(), (std::vector<std::string>{"Pet_Info diamond ch1"}));
}

TEST_F(CardInfoWindowTest, AFailedLevelUpShowsTheErrorAndFreesTheButton) {
  Connect();
  Open(Card("Pet_Info", 1, 2), CardUseState::Equip);
  w->PressSubmit();
  Step();
  // The connection breaks instead of an answer arriving. The pending request then ends with an
  // error, which the window has to show and which must free the button, or the card could not be
  // levelled up until the window is made again.
  transport->Drop();
  Step();
  EXPECT_EQ(recorder->Seen, (std::vector<std::string>{"error ConnectionClosed"}));
  EXPECT_FALSE(w->LevelUpPending());
}

TEST_F(CardInfoWindowTest, AnAnswerAfterTheWindowIsGoneDoesNothing) {
  Connect();
  Open(Card("Pet_Info", 1, 2), CardUseState::Equip);
  w->PressSubmit();
  Step();
  // Destroyed while the request is out. The answer that follows finds a dead handle, so no
  // level-up opens, and neither the statistic nor the upgrade event is raised.
  world->Destroy(&w->GetSceneObject());
  w = nullptr;
  Step();
  auto result = std::make_shared<Protocol::PetLevelUpResult>();
  result->Key = std::string("Pet_Info");
  transport->Reply(Boxed(result), 1);
  Step();
  EXPECT_TRUE(recorder->Seen.empty());
  EXPECT_TRUE(events.empty());
}

// The share button's mode, by configuration, services and counts.
struct ShareModeCase {
  const char* name;
  CardUseState state;
  bool socialOn, cardAllows, shareService;
  std::int32_t shares, invites, ads;
  bool adsOn, guild;
  CardInfoWindowComponent::ShareMode mode;
  const char* caption;  // null: not checked
};

class ShareModeCases : public CardInfoWindowTest, public ::testing::WithParamInterface<ShareModeCase> {};

// Sets each condition the modes depend on before the opening, because the mode is chosen while the
// window draws. The ad switch for extra cards is on in each case, so the platform and the counts
// make the difference.
TEST_P(ShareModeCases, TheFirstModeThatShowsAButtonTakesIt) {
  const auto& c = GetParam();
  auto social = std::make_shared<Model::SocialConfig>();
  social->SocialShareEnabled = c.socialOn;
  social->Platform = c.adsOn ? Model::AdsPlatforms::Custom : Model::AdsPlatforms::None;
  Model::SocialConfig::SetDefault(social);
  auto ads = std::make_shared<Model::AdsConfig>();
  ads->AdditionalCardEnabled = true;
  Model::AdsConfig::SetDefault(ads);
  info->SocialAdditionCardEnabled = c.cardAllows;
  normal->SocialShareRewardCountNew = c.shares;
  normal->SocialInviteRewardCount = c.invites;
  normal->AdsAdditionalCount = c.ads;
  // Without this registration the mapper has no share service to give, which is itself one of the
  // conditions: the window then passes over the social mode even when configuration and card allow
  // it.
  if (c.shareService)
    keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vessa::Social::IShare>(
        std::static_pointer_cast<Vessa::Social::IShare>(std::make_shared<CardInfoShare>())));
  Open(Card("Pet_Info", 1, 0), c.state);
  EXPECT_EQ(w->CurrentShareMode(), c.mode);
  // The social mode keeps the button once both its rewards are taken, hidden.
  const bool shown = c.mode != CardInfoWindowComponent::ShareMode::None &&
                     (c.mode != CardInfoWindowComponent::ShareMode::Social || c.shares > 0 || c.invites > 0);
  EXPECT_EQ(Shown(w->ShareBtn.Get()), shown);
  if (c.mode != CardInfoWindowComponent::ShareMode::None) {
    // The number of the mode is also the index of its picture, so changing the order of the modes
    // without that of the pictures would put the wrong icon on the button.
    EXPECT_EQ(w->ShareBtnIcon.Get()->currentSprite, static_cast<int>(c.mode));
  }
  if (c.caption) {
    EXPECT_EQ(Caption(w->ShareBtnText), c.caption);
  }
}

using ShareModeOf = CardInfoWindowComponent::ShareMode;
// After the state come the social switch, the card's permission and the share service, then the
// counts for share, invite and ad. With 2 shares left the button offers sharing; with 0 shares and
// 1 invite it offers inviting; with the social switch off the ad takes over and names its 3 cards.
const ShareModeCase kShareModeCases[] = {
    {"ShareFirst", CardUseState::Equip, true, true, true, 2, 1, 1, true, false, ShareModeOf::Social, "Share"},
    {"InviteOnceShared", CardUseState::UnEquip, true, true, true, 0, 1, 1, true, false, ShareModeOf::Social, "Invite"},
    {"SocialOffOffersTheAd", CardUseState::Equip, false, true, true, 2, 1, 3, true, false, ShareModeOf::Ad, "Watch for 3"},
    {"NoShareServiceTriesTheAd", CardUseState::Equip, true, true, false, 2, 1, 3, true, false, ShareModeOf::Ad, "Watch for 3"},
    // A shared card whose rewards are both taken keeps the button hidden:
    // neither the ad nor the request is offered for it.
    {"UsedSocialRewardsKeepTheButtonHidden", CardUseState::Equip, true, true, true, 0, 0, 3, true, true,
     ShareModeOf::Social, nullptr},
    {"NoAdsNoGuildNoButton", CardUseState::Equip, false, true, true, 0, 0, 3, false, false, ShareModeOf::None, nullptr},
    {"ViewOnlyHasNoButton", CardUseState::Show, true, true, true, 2, 1, 3, true, false, ShareModeOf::None, nullptr},
    {"GameHasNoButton", CardUseState::Game, true, true, true, 2, 1, 3, true, false, ShareModeOf::None, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Table, ShareModeCases, ::testing::ValuesIn(kShareModeCases),
                         [](const ::testing::TestParamInfo<ShareModeCase>& i) { return std::string(i.param.name); });

// Follows the whole path: the press asks, the yes shares, the success sends the claim, and the
// answer opens the chest.
TEST_F(CardInfoWindowTest, ASuccessfulShareClaimsTheExtraCardAndShowsItsChest) {
  Connect();
  auto social = std::make_shared<Model::SocialConfig>();
  social->SocialShareEnabled = true;
  social->SocialShareNewCardUrlPatterns = {std::string("https://cards/{0}.png")};
  Model::SocialConfig::SetDefault(social);
  // The rarity is changed together with a table for it, since the reward count comes from the
  // table of the card's rarity. The 2 set there returns in the question "Share for 2".
  info->Rare = RareValue::Legend;
  Table(RareValue::Legend, {{2, 100, 0, 10}, {2, 200, 0, 20}})->SocialShareRewardCountNew = 2;
  info->SocialAdditionCardEnabled = true;
  auto share = std::make_shared<CardInfoShare>();
  keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vessa::Social::IShare>(
      std::static_pointer_cast<Vessa::Social::IShare>(share)));
  const auto card = Card("Pet_Info", 1, 0);
  Open(card, CardUseState::Equip);
  ASSERT_EQ(w->CurrentShareMode(), ShareModeOf::Social);
  w->PressShare();
  ASSERT_EQ(recorder->Seen, (std::vector<std::string>{"yesno Share for 2"}));
  // Stands for the player's yes. The double reports success at once, so the claim is already under
  // way when this returns and the steps deliver it.
  recorder->LastYes();
  Step();
  ASSERT_EQ(share->Shared.size(), 1u);
  EXPECT_EQ(share->Shared[0].substr(share->Shared[0].find('|')), "|https://cards/Pet_Info.png");
  bool claimed = false;
  // The claim must name the card and travel on channel 1, the channel the reply below answers on.
  for (const auto& p : transport->Sent)
    if (auto r = p.Body.TryGetRef<Protocol::SocialShareNewCard>()) claimed = r->Card == NullableString("Pet_Info") && p.Channel == 1;
  EXPECT_TRUE(claimed);

  // Set before the reply, as the server's card update would be. The redraw after the answer reads
  // this flag; unset, the button would offer the same share again.
  card->SocialSharedNewCard = true;
  auto result = std::make_shared<Protocol::SocialShareNewCardResult>();
  result->Reward = std::make_shared<Model::RewardInfo>();
  transport->Reply(Boxed(result), 1);
  Step();
  EXPECT_EQ(recorder->Seen.back(), "chest " + std::to_string(static_cast<int>(Model::ChestQuality::Quality5)));
  // Redrawn: the rewards are used, so the social mode keeps the button hidden.
  EXPECT_EQ(w->CurrentShareMode(), ShareModeOf::Social);
  EXPECT_FALSE(Shown(w->ShareBtn.Get()));
}

// Scripts reach the window through an interface looked up in the mapper, without knowing the
// component. The test holds on to that target beyond the window's life on purpose: the lookup must
// then give nothing, and a call on the old target must do no harm.
TEST_F(CardInfoWindowTest, TheScriptTargetClosesTheWindowWhileItLives) {
  Open(Card("Pet_Info", 1, 0), CardUseState::Show);
  auto target = Vessa::Rez::RezMapper::Global()->Get<VavoviScripts::Functions::ICardInfoWindow>();
  ASSERT_NE(target, nullptr);
  target->ClosePopup();
  world->Step(0.5);
  EXPECT_FALSE(IsOpen());
  world->Destroy(&w->GetSceneObject());
  w = nullptr;
  world->Step(0.02);
  EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Get<VavoviScripts::Functions::ICardInfoWindow>(), nullptr);
  EXPECT_NO_THROW(target->ClosePopup());
}

}  // namespace
}  // namespace Vavovi
