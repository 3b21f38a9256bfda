// A side's buff row on screen and its buffs: pictures, attack, Hp digit
// and shaking, damage summed per turn, highlights, the entry flight, the
// layout and both ways a buff ends, frame by frame at 1/60 s.
#include "game/view/buffs/game_buff_list_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tooltip_trigger.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/zozad_entries.h"
#include "game/skills/buff_test_support.h"
#include "game/view/buffs/game_buff_component.h"
#include "game/view/effects/board_effect_components.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/effects/effect_type_component.h"
#include "model/pets/pet_info.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::Testing {
namespace {

using Engine::Vector3;
using Model::PlayerSides;

// The board view as the buffs see it: anchors at (type, side, 0), effect
// objects that the test counts, and the floating numbers it was asked for.
class BuffBoardHost final : public IBuffViewBoard, public IEffectBoardView, public IEffectActorManager {
public:
  explicit BuffBoardHost(Engine::World& w) : world(w), board(w.CreateObject("BoardView")) {}
  IBuffBoard* BuffBoard() override { return &buffBoard; }
  IEffectBoardView* EffectView() override { return this; }
  void ShowReduceHpPop(Vector3, std::int32_t value) override { Pops.push_back(value); }
  Engine::SceneObject* BoardObject() override { return board; }
  Vector3 GetOriginPosition(OriginPositionTypes type, PlayerSides side, bool global) override {
    const Vector3 local{static_cast<float>(type), static_cast<float>(side), 0};
    return global ? board->GetTransform().TransformPoint(local) : local;
  }
  EffectTypeComponent* EffectTypes() override { return nullptr; }
  // A shared_ptr with an empty owner that points at this host: it counts no references and deletes
  // nothing, so the host must outlive each user of it.
  std::shared_ptr<IEffectActorManager> EffectActors() override { return {std::shared_ptr<void>(), this}; }
  void StartBatch(Engine::SceneObject*, std::string_view key, Vector3, float, bool) override {
    Effects.push_back(std::string(key));
  }
  // Gives back a real object in the world, so the caller can hold it and let it go as it would a
  // true effect, while the key is kept for counting.
  Engine::SceneObject* StartAsObject(std::string_view key) override {
    Effects.push_back(std::string(key));
    return world.CreateObject(std::string(key));
  }
  Engine::SceneObject* StartAsProjectile(std::string_view, bool) override { return nullptr; }

  Engine::World& world;
  Engine::SceneObject* board;
  FakeBuffBoard buffBoard{std::make_shared<std::vector<std::string>>()};
  std::vector<std::int32_t> Pops;
  std::vector<std::string> Effects;
};

// Builds a fresh world for each test with one row, one buff template complete with its displays,
// and a record of the sounds played. The world owns the row and the views; the fixture owns the
// host, which the row refers to weakly.
class BuffViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::WorldSettings settings;
    // Fixes one Step at 1/60 s, so the frame counts in the tests can be read as time: 30 frames
    // are 0.5 s.
    settings.FrameDelta = 1.0 / 60.0;
    world = std::make_unique<Engine::World>(settings);
    host = std::make_shared<BuffBoardHost>(*world);
    Engine::SceneObject* rowObj = world->CreateObject("Row");
    row = rowObj->AddComponent<GameBuffListComponent>();
    row->StepOffset = 100;
    row->Board = host;
    auto* library = world->CreateObject("Library")->AddComponent<SpriteLibraryComponent>();
    // The one picture in the library; GetSprite gives null for another name.
    library->SpriteLibrary.push_back(Engine::MakeSprite("Cat"));
    row->BuffImageLibrary = library->GetRefAs<SpriteLibraryComponent>();
    // The buff template, inactive as the scene keeps it.
    Engine::SceneObject* type = world->CreateObject("Buff", rowObj);
    type->SetActive(false);
    auto* buff = type->AddComponent<GameBuffComponent>();
    // The displays hang under the template, so each clone brings its own copies and a test can
    // check one view without touching the next.
    auto child = [&](const char* name) { return world->CreateObject(name, type); };
    buff->ImageDisplay = child("Image")->AddComponent<GameBuffComponent::IndexedImage>()->GetRefAs<GameBuffComponent::IndexedImage>();
    buff->PetDisplay = child("Pet")->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    buff->StepDisplay = child("Step")->AddComponent<GameBuffComponent::IndexedImage>()->GetRefAs<GameBuffComponent::IndexedImage>();
    buff->AttackIcon = child("AttackIcon")->GetRef();
    auto digits = [&](const char* name) {
      return child(name)->AddComponent<GameBuffComponent::DigiText>()->GetRefAs<GameBuffComponent::DigiText>();
    };
    buff->AttackNum = digits("AttackNum");
    buff->DefendNum = digits("DefendNum");
    buff->CardLevelText = digits("Level");
    buff->CardLevelBg = child("LevelBg")->AddComponent<GameBuffComponent::IndexedImage>()->GetRefAs<GameBuffComponent::IndexedImage>();
    row->GameBuffType = buff->GetRefAs<GameBuffComponent>();
    // Also brings the row's model into being, since SetSide writes the side through
    // BuffListMain().
    row->SetSide(PlayerSides::MySide);
    // Sounds are asked for through an action on the global tree, so listening at that path catches
    // them without an audio device.
    Vessa::Rez::RezAction<Vessa::NullableString> sound(Vessa::Rez::RezTree::Global(),
                                                       Vessa::Rez::RezPath(BoardZozad::PlaySoundPath));
    listener = sound.AddActionListener([this](const Vessa::NullableString& s) { sounds.push_back(s.value_or("")); });
    // One frame lets the row start before the test body runs.
    world->Step();
  }
  void TearDown() override {
    // The listener captures this fixture while the tree it sits on is global. Left in place, it
    // would be called with a dead fixture by the sounds of the next test.
    listener->Dispose();
    world.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  std::size_t Sounds(const std::string& key) const {
    return static_cast<std::size_t>(std::count(sounds.begin(), sounds.end(), key));
  }
  // Reads through the pointer at once, so the buff must not be null; the result may be.
  GameBuffComponent* View(const std::shared_ptr<DudodBuff>& buff) { return GameBuffListComponent::ViewOf(*buff); }

  BuffFixtureBase pets;
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<BuffBoardHost> host;
  GameBuffListComponent* row = nullptr;
  std::shared_ptr<Vessa::IDisposable> listener;
  std::vector<std::string> sounds;
};

// Creates buffs straight through the row, without the model's list, so there is no flight or
// layout and what is checked comes from setup alone.
TEST_F(BuffViewTest, APetShowsItsPictureOrItsSidesSkillIconAndAShieldIndex40WithItsPoints) {
  auto cat = pets.Pet(BuffFixtureBase::PetTraits("Cat").WithAttack(2));
  auto buff = row->CreateBuff(cat);
  ASSERT_NE(buff, nullptr);
  GameBuffComponent* view = View(buff);
  EXPECT_TRUE(view->PetDisplay.Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(view->ImageDisplay.Get()->GetSceneObject().ActiveSelf());
  ASSERT_NE(view->PetDisplay.Get()->GetSprite(), nullptr);
  EXPECT_EQ(view->Picture(), &view->PetDisplay.Get()->GetSceneObject());
  EXPECT_FALSE(view->DefendNum.Get()->GetSceneObject().ActiveSelf());

  // The two icons differ, 5 for attack and 7 for defence, so a view that took the wrong side's
  // icon would fail in one of the two rounds.
  for (const PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
    SCOPED_TRACE(static_cast<int>(side));
    // Has to come before CreateBuff, because the buff is given the row's side when it is set up.
    row->SetSide(side);
    auto sword = pets.Pet(BuffFixtureBase::PetTraits("Sword").WithWeapon(true));
    auto info = sword->GetPetObject();
    // The icons are written into the pet's info before the buff is made, as the picture is chosen
    // during creation.
    info->AttackSkillIcon = static_cast<Model::SkillIcons>(5);
    info->DefendSkillIcon = static_cast<Model::SkillIcons>(7);
    GameBuffComponent* weapon = View(row->CreateBuff(sword));
    EXPECT_FALSE(weapon->PetDisplay.Get()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(weapon->ImageDisplay.Get()->currentSprite, side == PlayerSides::MySide ? 5 : 7);
  }

  row->SetSide(PlayerSides::MySide);
  GameBuffComponent* shield = View(row->CreateShield(4));
  EXPECT_EQ(shield->ImageDisplay.Get()->currentSprite, GameBuffComponent::ShieldImageIndex);
  EXPECT_TRUE(shield->DefendNum.Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(shield->AttackIcon.Get()->ActiveSelf());
  EXPECT_FALSE(shield->CardLevelText.Get()->GetSceneObject().ActiveSelf());

  // Once started, only the shield's picture carries the shield's tooltip, in
  // the player's language.
  Model::Testing::FakeModelData data;
  auto text = std::make_shared<Model::ClientTextInfo>();
  text->Text = std::string("Shield");
  // The text must be in the fake data before the next frame, in which the views start and the
  // tooltip is filled.
  data.Add(std::string(GameBuffComponent::ShieldTooltipKey), text);
  Frames(1);
  using Vessa::Extensions::Tessel::TooltipTrigger;
  const auto* tip = shield->ImageDisplay.Get()->GetSceneObject().GetComponent<TooltipTrigger>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetText(), "Shield");
  // The cat's view has started in the same frame, so a missing tooltip here means that it was
  // withheld and not just late.
  EXPECT_EQ(view->ImageDisplay.Get()->GetSceneObject().GetComponent<TooltipTrigger>(), nullptr);
}

TEST_F(BuffViewTest, TheAttackShowsWhenAtLeastOneOrForADefendersWeaponItsTouchPowerPlusOne) {
  struct Case {
    const char* name;
    std::int32_t attack;
    bool weapon;
    PlayerSides side;
    bool shown;
  };
  // The last two cases differ in side alone, which shows that the side decides whether a weapon
  // without attack shows a number.
  const Case cases[] = {
      {"an attack of 2", 2, false, PlayerSides::MySide, true},
      {"no attack", 0, false, PlayerSides::MySide, false},
      {"my weapon without attack", 0, true, PlayerSides::MySide, false},
      {"a defender's weapon without attack", 0, true, PlayerSides::DefenderSide, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    row->SetSide(c.side);
    auto item = pets.Pet(BuffFixtureBase::PetTraits("P" + std::to_string(n++)).WithAttack(c.attack).WithWeapon(c.weapon));
    GameBuffComponent* view = View(row->CreateBuff(item));
    EXPECT_EQ(view->AttackIcon.Get()->ActiveSelf(), c.shown);
    // A hidden icon ends the case: the number beside it has no value worth checking.
    if (!c.shown) continue;
    const auto power = item->GetBuffValue(Model::DefendAbilities::StickTouchPower);
    // An attack of 2 reads "2". A defender's weapon with attack 0 reads its touch power plus one,
    // and a missing power counts as 0, which gives "1".
    const std::int32_t expected = c.attack >= 1 ? c.attack : static_cast<std::int32_t>(power.value_or(0)) + 1;
    EXPECT_EQ(view->AttackNum.Get()->GetSceneObject().ActiveSelf(), true);
    EXPECT_EQ(view->AttackNum.Get()->text(), std::to_string(expected));
  }
}

TEST_F(BuffViewTest, TheHpDigitShakesGentlyAtTwoStronglyAtOneAndStopsOtherwise) {
  GameBuffComponent* view = View(row->CreateBuff(pets.Pet(BuffFixtureBase::PetTraits("Cat"))));
  DudodBuff& buff = *view->BuffMain();
  buff.SetHp(3);
  // The shake component is added on first need, so a view that has not shaken yet has none.
  EXPECT_EQ(view->Picture()->GetComponent<ShakeEffect>(), nullptr) << "no shake above 2";
  struct Case {
    const char* name;
    std::int32_t set;  // the Hp set first, when above 0
    std::int32_t hit;
    bool shake;
    bool digit;
    float strength, rotate, vibrator;
  };
  // The cases share one buff and depend on their order: Hp starts at 3 and is hit to 2, then to 1,
  // is set back to 3 and hit to 2, and a last hit of 5 brings it to 0. Moving or removing a case
  // changes the Hp the next one starts from.
  const Case cases[] = {
      {"2 with shake: gentle", 0, 1, true, true, 1, 3, 0.1f},
      {"1 with shake: strong", 0, 1, true, true, 2, 5, 0.05f},
      // Set to 3 (which stops the shake), then hit to 2 without shake: no
      // new shake is started.
      {"2 without shake", 3, 1, false, true, 2, 5, 0.05f},
      {"0 hides the digit", 0, 5, true, false, 2, 5, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.set > 0) buff.SetHp(c.set);
    buff.ReduceHp(c.hit, c.shake);
    EXPECT_EQ(view->StepDisplay.Get()->GetSceneObject().ActiveSelf(), c.digit);
    // The component stays after a shake has stopped and keeps the numbers last written to it. That
    // is why the last two cases still expect 2, 5 and 0.05 with no new shake started.
    auto* shake = view->Picture()->GetComponent<ShakeEffect>();
    ASSERT_NE(shake, nullptr);
    EXPECT_FLOAT_EQ(shake->Strengh, c.strength);
    EXPECT_FLOAT_EQ(shake->Rotate, c.rotate);
    EXPECT_FLOAT_EQ(shake->Vibrator, c.vibrator);
    if (c.digit) {
      // The digit's sprite index is the Hp itself, so Hp 2 shows sprite 2.
      EXPECT_EQ(view->StepDisplay.Get()->currentSprite, buff.Hp());
    }
  }
}

// A shake runs on (its picture moves off its rest pose) until an Hp other
// than 2 or 1 stops it, whatever the call asks; a call without `shake`
// leaves a running shake as it is.
TEST_F(BuffViewTest, AShakeGoesOnWithoutShakeAndStopsAtAnyOtherHp) {
  GameBuffComponent* view = View(row->CreateBuff(pets.Pet(BuffFixtureBase::PetTraits("Cat"))));
  DudodBuff& buff = *view->BuffMain();
  // About 0.67 s for the view to start and settle, so that movement seen later comes from the
  // shake.
  Frames(40);
  // Reads the shake's origin without a null check, so it may be called only once the component
  // exists; the assertion after the first SetHp(2) sees to that.
  const auto moving = [&] {
    auto* shake = view->Picture()->GetComponent<ShakeEffect>();
    bool moved = false;
    // Six frames are 0.1 s, one full step of the gentle shake. One frame off the origin is enough,
    // because a random target can lie close to it.
    for (int i = 0; i < 6; ++i) {
      Frames(1);
      moved = moved || !(view->Picture()->GetTransform().LocalPosition() == shake->OriginPosition());
    }
    return moved;
  };
  buff.SetHp(2);
  ASSERT_NE(view->Picture()->GetComponent<ShakeEffect>(), nullptr);
  EXPECT_TRUE(moving()) << "gentle shake at 2";
  // Hp falls to 1, where a hit with shake would switch to strength 2; the strength of 1 below
  // shows that the call left the shake alone.
  buff.ReduceHp(1, false);
  auto* shake = view->Picture()->GetComponent<ShakeEffect>();
  EXPECT_FLOAT_EQ(shake->Strengh, 1) << "still the gentle one";
  EXPECT_TRUE(moving()) << "a hit without shake leaves it running";
  // One value above the shaking range and one below it.
  for (const std::int32_t other : {3, 0}) {
    SCOPED_TRACE(other);
    // Starts the shake again in each round, so that the next call has something to stop.
    buff.SetHp(2);
    buff.SetHp(other);
    EXPECT_FALSE(moving());
  }
}

TEST_F(BuffViewTest, DamageIsSummedPerTurnAndASecondHighlightWithinTwoSecondsMakesNoSecondEffect) {
  GameBuffComponent* view = View(row->CreateBuff(pets.Pet(BuffFixtureBase::PetTraits("Cat"))));
  view->ShowBuffDamage(3);
  view->ShowBuffDamage(4);
  view->ClearSumRecord();
  view->ShowBuffDamage(2);
  // The pops are running sums: 3, then 3 + 4 = 7, then 2 alone after the record is cleared.
  EXPECT_EQ(host->Pops, (std::vector<std::int32_t>{3, 7, 2}));
  EXPECT_EQ(Sounds("Game_Attack_Mid"), 3u);

  view->HighlightEffect();
  // After 1 s the first pulse is over and the scale is back at 1, while the 2 s highlight still
  // stands. Growth seen after the second call can then come only from that call.
  Frames(60);
  ASSERT_FLOAT_EQ(view->Picture()->GetTransform().LocalScale().x, 1);
  view->HighlightEffect();
  Frames(6);
  EXPECT_GT(view->Picture()->GetTransform().LocalScale().x, 1.1f) << "the second still pulses";
  EXPECT_EQ(std::count(host->Effects.begin(), host->Effects.end(), "EffectActor.BuffHighLight"), 1);
  EXPECT_EQ(Sounds("Game_BuffEffect"), 1u);
  // 60 + 6 + 55 = 121 frames, just past 2 s from the first highlight. The second call came at 1 s,
  // so had it restarted the time the highlight would still be there.
  Frames(55);
  EXPECT_FALSE(view->HasHighlight()) << "the highlight goes after 2 s";
  view->HighlightEffect();
  // With the old highlight gone, a new call makes its effect and sound again.
  EXPECT_EQ(Sounds("Game_BuffEffect"), 2u);
}

TEST_F(BuffViewTest, ABuffEndsAtOnceOrAfterDelayAndDurationAndADamageEndWaitsUnscaledTime) {
  auto now = row->CreateBuff(pets.Pet(BuffFixtureBase::PetTraits("A")));
  auto later = row->CreateBuff(pets.Pet(BuffFixtureBase::PetTraits("B")));
  auto hit = row->CreateBuff(pets.Pet(BuffFixtureBase::PetTraits("C")));
  // Handles read as null once the view is destroyed, which is what the test checks; raw pointers
  // would dangle.
  Engine::Ref<GameBuffComponent> nowView = View(now)->GetRefAs<GameBuffComponent>();
  Engine::Ref<GameBuffComponent> laterView = View(later)->GetRefAs<GameBuffComponent>();
  Engine::Ref<GameBuffComponent> hitView = View(hit)->GetRefAs<GameBuffComponent>();
  // With a delay of 0 the view goes at once and the 0.5 s duration is not waited for.
  nowView.Get()->ScaleZeroDestroy(0, 0.5f);
  laterView.Get()->ScaleZeroDestroy(0.3f, 0.5f);
  Frames(1);
  EXPECT_EQ(nowView.Get(), nullptr);
  // 1 + 46 = 47 frames are about 0.783 s, just short of the 0.3 + 0.5 s the view should last. Two
  // more make 49 frames, about 0.817 s.
  Frames(46);
  EXPECT_NE(laterView.Get(), nullptr) << "0.8 s have not passed";
  Frames(2);
  EXPECT_EQ(laterView.Get(), nullptr);
  // A paused game: the damage end still comes after 1 s of real time.
  world->GetTime().SetTimeScale(0);
  hitView.Get()->DamageDestroy(nullptr, 1);
  // 59 frames are about 0.983 s and the two that follow bring it to 1.017 s, so the 1 s end is
  // caught from both sides even though scaled time stands still.
  Frames(59);
  EXPECT_NE(hitView.Get(), nullptr);
  Frames(2);
  EXPECT_EQ(hitView.Get(), nullptr);
  EXPECT_EQ(Sounds("Game_BuffDestroy"), 1u);
  world->GetTime().SetTimeScale(1);
}

TEST_F(BuffViewTest, ANewBuffFliesInFromItsAnchorAndTheRowIsLaidOut) {
  // Goes through the model's list rather than the row: the list asks the row for the view and then
  // for the entry flight, so the whole round trip is tested.
  auto list = row->BuffListMain();
  std::vector<std::shared_ptr<DudodBuff>> buffs;
  for (const char* key : {"A", "B", "C", "D"})
    buffs.push_back(list->CreateBuff(pets.Pet(BuffFixtureBase::PetTraits(key)), OriginPositionTypes::Skill2));
  ASSERT_EQ(buffs.size(), 4u);
  GameBuffComponent* fourth = View(buffs[3]);
  const Vector3 anchor = host->GetOriginPosition(OriginPositionTypes::Skill2, PlayerSides::MySide, true);
  EXPECT_EQ(fourth->GetTransform().Position(), anchor) << "it starts at its anchor";
  // The slot is taken from the model's index and not from the order of creation.
  const Vector3 target{100.0f * static_cast<float>(buffs[3]->Index()), 0, 0};
  // 29 frames are about 0.483 s; the next one completes the 0.5 s flight.
  Frames(29);
  EXPECT_FALSE(fourth->GetTransform().LocalPosition() == target) << "not there before 0.5 s";
  Frames(1);
  EXPECT_EQ(fourth->GetTransform().LocalPosition(), target) << "there at 0.5 s";
  // One frame more shows that the buff stays in its slot once the flight and its landing effects
  // have run.
  Frames(1);
  EXPECT_EQ(fourth->GetTransform().LocalPosition(), (Vector3{100.0f * static_cast<float>(buffs[3]->Index()), 0, 0}));
  EXPECT_GE(Sounds("Game_BuffPlace"), 1u);
  // The row holds four buffs, so index 7 has none and must give no position.
  EXPECT_FALSE(row->GetBuffGlobalPosition(7).has_value());
  ASSERT_TRUE(row->GetBuffGlobalPosition(0).has_value());
  // The row's layout slides a moved buff there in 0.8 s.
  buffs[3]->UpdateIndex(2);
  row->UpdateBuffPositions(true, 0, 0.8f);
  // 47 frames are about 0.783 s, before the end of the 0.8 s slide, and 49 are past it.
  Frames(47);
  EXPECT_NE(fourth->GetTransform().LocalPosition().x, 200.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(fourth->GetTransform().LocalPosition().x, 200.0f);
}

TEST_F(BuffViewTest, IceShowsTheIceCopyAndMeltingItPlaysItsSound) {
  GameBuffComponent* view = View(row->CreateBuff(pets.Pet(BuffFixtureBase::PetTraits("Cat"))));
  // The host's EffectTypes() gives null, so the table holding the ice template is built by hand
  // and given to the view directly.
  Engine::SceneObject* table = world->CreateObject("EffectTypes");
  auto* types = table->AddComponent<EffectTypeComponent>();
  Engine::SceneObject* ice = world->CreateObject("Ice", table);
  // The template is inactive, so an active wrap further down proves that the copy was switched on.
  ice->SetActive(false);
  types->WrapIceType = ice->GetRef();
  view->EffectTypes = types->GetRefAs<EffectTypeComponent>();
  // The first argument is the new wrap and the second the one before it; freezing must make no
  // melting sound.
  view->SetWrap(Infos::PieceWrapType::Ice, Infos::PieceWrapType::None);
  ASSERT_NE(view->Wrap(), nullptr);
  EXPECT_EQ(view->Wrap()->Parent(), &view->GetSceneObject());
  EXPECT_TRUE(view->Wrap()->ActiveSelf());
  EXPECT_EQ(Sounds("Game_IcePop"), 0u);
  view->SetWrap(Infos::PieceWrapType::None, Infos::PieceWrapType::Ice);
  EXPECT_EQ(Sounds("Game_IcePop"), 1u);
  EXPECT_EQ(view->Wrap(), nullptr);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
