/*
 * Drives the ability window and the ability detail dialog in a small test world and checks what
 * they show and send. The fixture fills the profession cache, the player's unlocked abilities and
 * one deck, then builds the window by hand with eight icons and three buttons. Window tests open
 * it through the global mapper, step the world so that starts, tweens and answers run, and read
 * object states back. One recorder listens for detail and error records. The caches and the mapper
 * are shared by the process, so the teardown has to undo what the setup registered.
 */
#include "client/ui/dialogs/character_abilities.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/resource_sub_system.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "client/ui/dialogs/dialog_components.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/pets/profession_records.h"
#include "model/player/state_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/messages/pet_messages.h"

namespace Vavovi {
namespace {

using CardDialogsTesting::CardDialogsFixture;
using Model::CardProfession;
using Model::CharacterAbilities;
using Vessa::Boxed;
using Vessa::NullableString;
using Vessa::Networking::Testing::LoopbackTransport;

// Both handlers append to the one list, so a test that compares the whole list also proves that no
// other detail or error record came in between.
class AbilityDetailRecorder final : public Vessa::RootObject,
                                    public Vessa::Rez::IRezHandler<ClientModel::CharacterAbilityDetailDialogVo>,
                                    public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.AbilityDetailRecorder"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::CharacterAbilityDetailDialogVo>& vo) override {
    // Enum values are written as numbers: a detail of Warrior starts with "detail 2", matching
    // Warrior's place in the button list.
    Seen.push_back("detail " + std::to_string(static_cast<int>(vo->Profession)) + " " +
                   std::to_string(static_cast<int>(vo->Ability)));
  }
  // An error without a status code is still recorded, as "error " with nothing after it.
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& e) override { Seen.push_back("error " + e->StatusCode.value_or("")); }
  std::vector<std::string> Seen;
};

// The ability window with its eight icons and buttons for Neutral, Cooking
// and Warrior; Warrior fills Top (showing its value) and LeftSide.
class CharacterAbilityTest : public CardDialogsFixture {
protected:
  // The setup unlocks this ability and leaves kSideAbility locked, so the two filled slots cover
  // both ways of drawing a picture.
  static constexpr auto kTopAbility = CharacterAbilities::DishLength;
  static constexpr auto kSideAbility = CharacterAbilities::StickTouch;

  // The base setup must come first because it provides the world and the game data used here. The
  // records are in place before the components are built and started.
  void SetUp() override {
    CardDialogsFixture::SetUp();
    auto warrior = std::make_shared<Model::ProfessionInfo>();
    warrior->Profession = CardProfession::Warrior;
    auto top = std::make_shared<Model::ProfessionAbilityInfo>();
    top->Slot = Model::ProfessionSlots::Top;
    top->Ability = kTopAbility;
    // The three numbers differ so that a text or digit group using the wrong one is noticed: 3 is
    // what the slot shows, 7 and 2 appear in the detail's description.
    top->Value = 3;
    top->ValueAlt = 7;
    top->Power = 2;
    top->DisplayValue = true;
    auto side = std::make_shared<Model::ProfessionAbilityInfo>();
    side->Slot = Model::ProfessionSlots::LeftSide;
    side->Ability = kSideAbility;
    warrior->Abilities = {top, side};
    // The profession cache is static and outlives the fixture, which is why TearDown replaces it
    // with an empty one.
    Model::ProfessionInfo::CreateCache({warrior});
    abilities = std::make_shared<Model::CharacterAbilityInfo>();
    abilities->Enabled = true;
    // Neutral is left out, so its button must hide. Spell is unlocked although the window has no
    // button for it, which the dialog has to tolerate.
    abilities->Professions = {CardProfession::Cooking, CardProfession::Warrior, CardProfession::Spell};
    abilities->Abilities = {kTopAbility};
    game->CharacterAbility = abilities;
    auto deck = std::make_shared<Model::PlayerCardDeck>();
    deck->Profession = CardProfession::Warrior;
    game->CardDecks = {deck};
    game->SelectedAttackCardDeck = Model::CardDeckTypes::A;
    // The mapper hands records to the recorder for as long as these registrations live; dropping
    // one early would leave the recorder's list empty without a failure at this point.
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::CharacterAbilityDetailDialogVo>(recorder));
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vessa::ErrorResult>(recorder));
    auto* canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    auto* root = world->CreateUIObject("Abilities", canvas);
    root->AddComponent<PopUpWindowComponent>()->SoundOpen = false;
    dialog = root->AddComponent<CharacterAbilityDialog>();
    dialog->CloseButton = Add<Engine::Button>(root, "Close")->GetRefAs<Engine::Button>();
    // The tests reach the icons through Icons(), where index 0 is the Top slot and index 1 the
    // LeftSide slot.
    for (auto* ref : {&dialog->IconTop, &dialog->IconLeftSide, &dialog->IconRightSide, &dialog->IconPop4And5,
                      &dialog->IconPop6, &dialog->IconStickLen, &dialog->IconDishLen, &dialog->IconExtra})
      *ref = MakeIcon(root)->GetRefAs<CharacterAbilityIcon>();
    // The push order matters: the dialog finds a button by the profession's number, so 0 is
    // Neutral, 1 Cooking and 2 Warrior.
    for (int p = 0; p < 3; ++p)
      dialog->ProfessionIcons.push_back(Add<Engine::Button>(root, "Profession" + std::to_string(p))->GetRefAs<Engine::Button>());
    // OnStart has to run before a test opens the window, since Open reaches the dialog through the
    // mapper and not by a direct call.
    world->Step(0.02);
  }
  // Registrations go first so that nothing is recorded while the rest is taken down. The transport
  // is disposed while the world still exists, and the steps after it let the closing be processed.
  // The base teardown comes last because Step needs its world.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    if (transport) {
      transport->Dispose();
      Step();
    }
    Model::ProfessionInfo::CreateCache({});
    CardDialogsFixture::TearDown();
  }
  // The picture is a child object of its own, so it can be hidden while the icon's object stays
  // active, as happens for a locked ability. Slot is left unset.
  CharacterAbilityIcon* MakeIcon(Engine::SceneObject* parent) {
    auto* obj = world->CreateUIObject("Icon", parent);
    auto* icon = obj->AddComponent<CharacterAbilityIcon>();
    auto* picture = world->CreateUIObject("Picture", obj);
    picture->AddComponent<Engine::Image>();
    picture->AddComponent<Engine::Button>();
    icon->Icon = picture->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()
                     ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    icon->Highlight = Add<Engine::Image>(obj, "Highlight")->GetRefAs<Engine::Image>();
    icon->ValueNumber = Add<Vessa::Extensions::Tessel::DigiImageGroup>(obj, "Value")
                            ->GetRefAs<Vessa::Extensions::Tessel::DigiImageGroup>();
    return icon;
  }
  void Step() {
    // Three steps make 0.75 s of world time, spread over several frames so that work put off to a
    // later frame also gets done.
    for (int i = 0; i < 3; ++i) world->Step(0.25);
  }
  // The record goes through the mapper as in the game, so this also covers the dialog's
  // registration. Whether the window opens is left to the dialog.
  void Open() {
    Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<ClientModel::CharacterAbilityDialogVo>());
    world->Step(0.02);
  }
  bool IsOpen() const { return dialog->GetComponent<PopUpWindowComponent>()->IsPoppedUp(); }
  // A null component counts as inactive. The object's own flag is read, so a hidden parent does
  // not change the result.
  static bool Active(const Engine::Component* c) { return c && c->GetSceneObject().ActiveSelf(); }
  CharacterAbilityIcon* IconAt(std::size_t i) const { return dialog->Icons()[i].Get(); }

  std::shared_ptr<Model::CharacterAbilityInfo> abilities;
  std::shared_ptr<AbilityDetailRecorder> recorder = std::make_shared<AbilityDetailRecorder>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<LoopbackTransport> transport;
  CharacterAbilityDialog* dialog = nullptr;
};

TEST_F(CharacterAbilityTest, TheWindowOpensOnlyWhileAbilitiesAreEnabledAndNotOpen) {
  abilities->Enabled = false;
  Open();
  EXPECT_FALSE(IsOpen());
  abilities->Enabled = true;
  Open();
  EXPECT_TRUE(IsOpen());
  // With no ability unlocked a redraw would hide the Top picture. The picture staying visible
  // shows that the second record left the open window alone.
  abilities->Abilities.clear();
  Open();
  EXPECT_TRUE(Active(IconAt(0)->Icon.Get())) << "an open window is not redrawn";
}

TEST_F(CharacterAbilityTest, ButtonsShowTheUnlockedProfessionsAndTheCurrentOneCannotBePressed) {
  Open();
  struct Row {
    bool shown, interactable;
  };
  // Neutral is hidden because it is not unlocked, yet it stays interactable: being unlocked
  // controls visibility, being current controls pressing.
  const Row rows[] = {{false, true}, {true, true}, {true, false}};  // Neutral, Cooking, Warrior
  for (std::size_t p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(Active(dialog->ProfessionIcons[p].Get()), rows[p].shown);
    EXPECT_EQ(dialog->ProfessionIcons[p].Get()->Interactable(), rows[p].interactable);
  }
}

TEST_F(CharacterAbilityTest, SlotsOfTheCurrentProfessionShowOnlyUnlockedPictures) {
  Open();
  ASSERT_EQ(dialog->Icons().size(), 8u);
  EXPECT_EQ(IconAt(0)->SlotType, Model::ProfessionSlots::Top);
  EXPECT_EQ(IconAt(7)->SlotType, Model::ProfessionSlots::Step);
  EXPECT_TRUE(Active(IconAt(0)));
  EXPECT_TRUE(Active(IconAt(0)->Icon.Get())) << "unlocked";
  // The picture is picked by the ability's number, so the sprite order in the image has to follow
  // the enum.
  EXPECT_EQ(IconAt(0)->Icon.Get()->currentSprite, static_cast<int>(kTopAbility));
  EXPECT_TRUE(Active(IconAt(0)->ValueNumber.Get()));
  // The digits come from Value, 3, and not from ValueAlt, 7.
  EXPECT_EQ(IconAt(0)->ValueNumber.Get()->text(), "3");
  // A locked ability keeps its slot visible but hides picture and number, unlike the slots from 2
  // on, which the profession does not fill and which vanish whole.
  EXPECT_TRUE(Active(IconAt(1)));
  EXPECT_FALSE(Active(IconAt(1)->Icon.Get())) << "locked";
  EXPECT_FALSE(Active(IconAt(1)->ValueNumber.Get()));
  for (std::size_t i = 2; i < 8; ++i) EXPECT_FALSE(Active(IconAt(i))) << "slot " << i << " is not filled";
}

TEST_F(CharacterAbilityTest, TheUnlockEffectWaitsItsDelayThenPopsTheFirstMatchingIconIn) {
  Open();
  Zozad::Get().CharacterAbilityUnlockEffect.Invoke(kTopAbility, 1.5f);
  auto& picture = IconAt(0)->Icon.Get()->GetTransform();
  // The scale drops to 0 at the call itself, before a step, so the picture does not flash at full
  // size during the wait.
  EXPECT_EQ(picture.LocalScale().x, 0.0f);
  // At 1.6 s the 1.5 s delay has already run out, so the test demands a wait longer than the delay
  // passed in. UnlockWaitSeconds is a further 0.2 s.
  for (int i = 0; i < 16; ++i) world->Step(0.1);  // 1.6 s: still waiting
  EXPECT_EQ(picture.LocalScale().x, 0.0f);
  // These steps bring the time to 2.4 s, and the next ten to 3.4 s, by when the scale must have
  // settled at exactly 1.
  for (int i = 0; i < 8; ++i) world->Step(0.1);
  EXPECT_GT(picture.LocalScale().x, 0.0f);
  for (int i = 0; i < 10; ++i) world->Step(0.1);
  EXPECT_FLOAT_EQ(picture.LocalScale().x, 1.0f);

  // Neither filled slot has this ability, so no picture may shrink. A wrong match would show as
  // scale 0 or a value on the way to 1.
  Zozad::Get().CharacterAbilityUnlockEffect.Invoke(CharacterAbilities::FoodCount, 0.0f);
  world->Step(0.1);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(IconAt(i)->Icon.Get()->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(CharacterAbilityTest, AProfessionButtonAsksTheServerAndRedrawsOnTheAnswer) {
  // The client is global and takes this transport over. Keeping it in the fixture lets TearDown
  // dispose it even if an assertion ends the test early.
  transport = std::make_shared<LoopbackTransport>(8, 8);
  VavoviClientGlobal::InitializeClient(transport);
  transport->Connect("127.0.0.1", 4000);
  Step();
  Open();
  dialog->ProfessionIcons[1].Get()->Press();
  Step();
  bool sent = false;
  // The flag is overwritten for each ChangeProfession found, so with several of them the last one
  // sent decides the result.
  for (const auto& p : transport->Sent)
    if (auto r = p.Body.TryGetRef<Protocol::ChangeProfession>())
      sent = r->Profession == CardProfession::Cooking && r->CardDeck == Model::CardDeckTypes::A && p.Channel == 1;
  EXPECT_TRUE(sent);
  // The push sets the deck's profession before the answer.
  game->CardDecks[0]->Profession = CardProfession::Cooking;
  // The answer is an EmptyResult and carries no profession, so the redraw has to read the new one
  // from the deck.
  transport->Reply(Boxed(std::make_shared<Vessa::EmptyResult>()), 1);
  Step();
  EXPECT_FALSE(dialog->ProfessionIcons[1].Get()->Interactable());
  EXPECT_TRUE(dialog->ProfessionIcons[2].Get()->Interactable());
  // The cache has no record for Cooking, which the dialog must treat as a profession with no
  // slots.
  EXPECT_FALSE(Active(IconAt(0))) << "Cooking fills no slot";

  dialog->ProfessionIcons[2].Get()->Press();
  Step();
  // Dropping the connection leaves the second request without an answer. It has to end as an error
  // record with the code ConnectionClosed rather than stay silent.
  transport->Drop();
  Step();
  EXPECT_EQ(recorder->Seen, (std::vector<std::string>{"error ConnectionClosed"}));
}

TEST_F(CharacterAbilityTest, TheDetailFormatsItsTextsAndItsIconOpensTheSameProfession) {
  auto* root = world->CreateUIObject("Detail", world->Find("Canvas"));
  root->AddComponent<PopUpWindowComponent>()->SoundOpen = false;
  auto* detail = root->AddComponent<CharacterAbilityDetailDialog>();
  detail->CloseButton = Add<Engine::Button>(root, "Close")->GetRefAs<Engine::Button>();
  detail->Icon = MakeIcon(root)->GetRefAs<CharacterAbilityIcon>();
  detail->TitleText = Add<Engine::Text>(root, "Title")->GetRefAs<Engine::Text>();
  detail->DescText = Add<Engine::Text>(root, "Desc")->GetRefAs<Engine::Text>();
  detail->PreviewSpace = world->CreateUIObject("Preview", root)->GetRef();
  std::vector<std::string> produced;
  // This producer stands in for loading a preview: it notes the name asked for and returns a new
  // object. The list of names then shows which previews were requested and how often.
  keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<GameObjectResource>(
      std::make_shared<ResourceProducer<GameObjectResource>>([&](const NullableString& name) {
        produced.push_back(name.value_or(""));
        auto product = std::make_shared<GameObjectResource>();
        product->Object = world->CreateUIObject("Made")->GetRef();
        return product;
      })));
  world->Step(0.02);
  auto info = std::make_shared<Model::ClientTextInfo>();
  // The placeholders follow Value, ValueAlt and Power: {0} gives 3, {1} gives 7 and {2} gives 2,
  // so the texts become "Dish +3" and "7 and 2".
  info->Text = std::string("Dish +{0}");
  info->Description = std::string("{1} and {2}");
  // The key is the enum's full name followed by the value's name. The preview's path uses the
  // value's name alone.
  data.Add("Vavovi.Model.CharacterAbilities.DishLength", info);

  auto vo = std::make_shared<ClientModel::CharacterAbilityDetailDialogVo>();
  vo->Profession = CardProfession::Warrior;
  vo->Ability = kTopAbility;
  // The recorder takes the records the mapper hands over; the dialog is
  // given them directly.
  detail->Handle(vo);
  EXPECT_EQ(detail->TitleText.Get()->GetText(), "Dish +3");
  EXPECT_EQ(detail->DescText.Get()->GetText(), "7 and 2");
  EXPECT_EQ(produced, (std::vector<std::string>{"Ability/DishLength"}));
  ASSERT_NE(detail->PreviewObject.Get(), nullptr);
  // A copy of the handle is kept because the dialog's own field changes with the next record, and
  // the old object's end is checked through this copy.
  const auto first = detail->PreviewObject;
  // Mended: the icon carries the record's profession.
  detail->Icon.Get()->PressIcon();
  EXPECT_EQ(recorder->Seen, (std::vector<std::string>{"detail 2 " + std::to_string(static_cast<int>(kTopAbility))}));

  vo->Ability = kSideAbility;  // no text record: empty texts, no preview
  detail->Handle(vo);
  // The step lets the world carry out the destruction before the old handle is asked whether it is
  // alive.
  world->Step(0.02);
  EXPECT_FALSE(first.IsAlive()) << "the previous preview goes";
  EXPECT_EQ(detail->TitleText.Get()->GetText(), "");
  EXPECT_EQ(detail->PreviewObject.Get(), nullptr);
}

// The profession buttons are indexed by profession: an entry
// that names no button keeps its place unset, and a clone's buttons are the
// clone's own, not the template's.
TEST_F(CharacterAbilityTest, TheProfessionListKeepsItsGapsAndAClonesButtonsAreItsOwn) {
  // The scene text names its components by type, so those names have to be registered before the
  // template can be built.
  RegisterDialogComponents(world->Components());
  // The null entry must survive parsing as an unset element. If it were dropped, B1 would move to
  // index 0 and answer for Neutral.
  const auto desc = Engine::ParseSceneJson(R"({"name":"Window","active":false,
    "components":[{"type":"CharacterAbilityDialog","ProfessionIcons":[null,"Window/B1","Window/B2"]}],
    "children":[{"name":"B1","components":[{"type":"Button"}]},{"name":"B2","components":[{"type":"Button"}]}]})");
  ASSERT_TRUE(desc);
  std::vector<std::string> warnings;
  Engine::SceneObject* original = world->BuildTemplate(*desc, warnings);
  ASSERT_NE(original, nullptr);
  ASSERT_NE(original->GetComponent<CharacterAbilityDialog>(), nullptr);
  Engine::SceneObject* clone = world->Instantiate(original);
  ASSERT_NE(clone, nullptr);
  // Template and clone get the same checks. The parent check is the one that tells them apart,
  // since a clone still pointing at the template's buttons would pass the name check.
  for (Engine::SceneObject* window : {original, clone}) {
    const auto& icons = window->GetComponent<CharacterAbilityDialog>()->ProfessionIcons;
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0].Get(), nullptr);
    for (std::size_t i = 1; i < icons.size(); ++i) {
      ASSERT_NE(icons[i].Get(), nullptr) << i;
      EXPECT_EQ(icons[i].Get()->GetSceneObject().Parent(), window) << i;
      EXPECT_EQ(icons[i].Get()->GetSceneObject().Name(), "B" + std::to_string(i));
    }
  }
}

}  // namespace
}  // namespace Vavovi
