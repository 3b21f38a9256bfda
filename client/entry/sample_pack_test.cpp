// The sample card pack and the scenes of data/: every card kind has its
// template, the effect library plays the configuration's actors, the guide
// dialog of the tutorial scene answers a message, and the two windows of
// their scene open on their layers with the pack's mask.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "client/entry/card_image_component.h"
#include "client/entry/card_image_sub_system.h"
#include "client/entry/card_image_test_support.h"
#include "client/entry/client_components.h"
#include "client/entry/effect_actor_manager.h"
#include "client/entry/effect_actor_projectile.h"
#include "client/entry/finger_tips_component.h"
#include "client/entry/guide_dialog.h"
#include "client/entry/resource_sub_system.h"
#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "framework/data/data_storage.h"
#include "framework/data/data_storage_extensions.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "model/player/player_records.h"
#include "protocol/messages/protocol_model_enums.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

// The project's data folder, found upwards from the test program.
std::filesystem::path DataFolder() {
  // The error code overload keeps a failed lookup from throwing: the path is then empty, the loop
  // never runs and the empty result fails the check in SetUp.
  std::error_code ec;
  auto dir = std::filesystem::canonical("/proc/self/exe", ec).parent_path();
  // The root has to end the walk, because its parent path is the root itself and the loop would
  // never finish. The file tested for is the card pack's own description, so an unrelated folder
  // named data does not match.
  for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
    if (std::filesystem::exists(dir / "data/packs/cards/pack.json")) return dir / "data";
  return {};
}

// Gives each test its own world and data layer, while the card factory and the model registration
// are made once for the suite and shared by its tests.
class SamplePack : public ::testing::Test {
protected:
  // Registration is process-wide, hence the check: another suite in the same program may have done
  // it already. The types are all added before Initialize is called.
  static void SetUpTestSuite() {
    // The configuration's records are read through the model family, with
    // the rows of the folders above it, as the start-up registers them.
    if (!Model::ModelFormatter::IsInitialized()) {
      Model::AddPetsModelTypes();
      Model::PlayerRecords::Register();
      Model::AddProtocolModelTypes();
      Model::ModelFormatter::Initialize();
    }
    // A plain pointer that outlives the worlds of the single tests; the fixture never deletes it.
    factory = SharedCardImageModule();
    // These producers answer the Produce calls for sprites, textures and materials in the window
    // test.
    Vessa::Rez::RezModule::Create<ResourceSubSystem>()->ProvideProducers();
  }
  void SetUp() override {
    data_ = DataFolder();
    ASSERT_FALSE(data_.empty());
    Engine::WorldSettings s;
    // Each step advances the world by 0.1, so the 30 frames run at the end of the window test
    // cover 3.0 of world time.
    s.FrameDelta = 0.1;
    s.ScenesFolder = (data_ / "scenes").string();
    world_ = std::make_unique<Engine::World>(s);
    // The singleton is cleared before Initialize, so nothing bound to an earlier world reaches
    // this one.
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    // The component types are registered before the pack and the scenes are loaded, since both
    // name components that the world has to create.
    RegisterClientComponents(world_->Components());
    auto pack = Engine::LoadResourcePack(*world_, data_ / "packs/cards");
    ASSERT_TRUE(pack.Loaded);
    // The streamed part is evaluated only when the expectation fails, so front() is never called
    // on an empty list. The scene warnings below rely on the same behaviour.
    EXPECT_TRUE(pack.Warnings.empty()) << pack.Warnings.front();
    // What a test loads goes into this extra layer and leaves with it in TearDown, so the next
    // test starts without it.
    Vessa::DataStorage::PushDataLayer();
  }
  // Takes things down with the world before the singleton, so components destroyed with the world
  // can still reach the application; Quit comes last.
  void TearDown() override {
    Vessa::DataStorage::PopDataLayer();
    world_.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }
  // The configuration's effect actors, as the start-up reads them from the
  // built-in pack.
  void LoadBuiltinData() {
    // A missing file leaves the stream unreadable and the vector empty, which the assertion below
    // reports.
    std::ifstream in(data_ / "packs/builtin/data.lz4", std::ios::binary);
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    Vessa::DataExtensions::LoadCompressed(*Vessa::DataStorage::CurrentLayer(), std::span<const std::uint8_t>(bytes),
                                          Vessa::DataConflictMode::Override);
  }

  static inline CardImageSubSystem* factory = nullptr;
  std::filesystem::path data_;
  std::unique_ptr<Engine::World> world_;
};

// One call for each kind of card. The names compared show how a key becomes a picture: "Ace" is
// looked up as "PetCard/Ace", and a key with a dot in it is kept whole after its folder.
TEST_F(SamplePack, EveryCardKindHasItsTemplateAndThePicturesLoad) {
  auto* pet = factory->CreatePetCard("Ace");
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->Card->GetSprite()->Name, "PetCard/Ace");
  EXPECT_EQ(pet->CardBack->Name, "CardBack");
  EXPECT_NE(factory->CreateInventoryCard("Spoon"), nullptr);
  EXPECT_EQ(factory->CreateHotpotCard("Hotpot.Hotpot_SR")->Card->GetSprite()->Name, "Hotpot/Hotpot.Hotpot_SR");
  // The suffix shows that the factory returned an instance and not the template itself.
  EXPECT_EQ(factory->CreateCurrencyCard("Gold")->GetSceneObject().Name(), "Gold(Clone)");
  // The casts pick the value numbered 0 of each enumeration, so a single picture stands for the
  // whole kind.
  EXPECT_NE(factory->CreateSkill(static_cast<Model::SkillIcons>(0)), nullptr);
  EXPECT_NE(factory->CreateFoodCard(static_cast<Model::PetFoodType>(0)), nullptr);
  EXPECT_NE(factory->CreateGameSystem(static_cast<Model::GameSystemEnum>(0)), nullptr);
  EXPECT_NE(factory->CreateProfession(Model::CardProfession::Warrior), nullptr);
  EXPECT_NE(factory->CreateCustom("CardRare"), nullptr);
  EXPECT_NE(factory->CreateLevelCard("Level-1"), nullptr);
}

TEST_F(SamplePack, TheTutorialSceneHoldsTheGuideTheFingersAndTheEffects) {
  ASSERT_TRUE(world_->LoadScene("TutorialGuide"));
  EXPECT_TRUE(world_->LastSceneWarnings().empty()) << world_->LastSceneWarnings().front();
  // Two frames pass before the mapper is asked for the services that the scene's components
  // provide.
  world_->Step();
  world_->Step();
  // The actors started below are looked up by their configuration names, so the data must be in
  // place before the first start.
  LoadBuiltinData();
  auto effects = Vessa::Rez::RezMapper::Global()->Get<IEffectActorManager>();
  ASSERT_TRUE(effects);
  auto* bolt = effects->StartAsProjectile("EffectActor.FillEnergy", true);
  ASSERT_NE(bolt, nullptr);
  EXPECT_NE(bolt->GetComponent<EffectActorProjectile>(), nullptr);
  world_->Step();
  auto* script = bolt->GetComponent<ETFXProjectileScript>();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->OrderInLayer, 4);
  ASSERT_TRUE(script->projectileParticle.IsAlive());
  // The message is dispatched by name, and the flag shows that the script's handler ran.
  bolt->SendMessage("Impact");
  EXPECT_TRUE(script->hasCollided);
  // A fresh object has no children, so the two counted below both come from the batch.
  auto* parent = world_->CreateObject("board");
  effects->StartBatch(parent, "EffectActor.PlacementDust", {}, 1, false);
  EXPECT_EQ(parent->ChildCount(), 2);
  EXPECT_EQ(parent->GetChild(0)->GetComponent<Engine::ParticleEmitter>()->SortingOrder, 3);
  auto* aura = effects->StartAsObject("EffectActor.BuffWithAbilityAura");
  ASSERT_NE(aura, nullptr);

  auto vo = std::make_shared<ClientModel::TutorialMessageVo>();
  vo->Message = std::string("Tap the stick");
  vo->ImgId = Functions::TutorialImgId::StickTouch;
  vo->Mode = Functions::TutorialDialogModes::Tips;
  // No frame is run between this call and the checks, so the dialog must have handled the message
  // before Handle returns.
  Vessa::Rez::RezMapper::Global()->Handle<ClientModel::TutorialMessageVo>(vo);
  auto* guide = world_->FindFirstOfType<GuideDialog>(true);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->Message->GetText(), "Tap the stick");
  EXPECT_EQ(guide->TutorialImgSpace->ChildCount(), 1);
  auto fingers = Vessa::Rez::RezMapper::Global()->Get<IFingerTips>();
  ASSERT_TRUE(fingers);
  // The finger is placed with the pair 2, 3 and has to be removable by that same pair.
  EXPECT_NE(fingers->ShowFingerTips({1, 1, 0}, 2, 3, 1), nullptr);
  EXPECT_TRUE(fingers->RemovePosition(2, 3));
}

// The pack's own mask template and fallbacks, and the two windows of the
// test scene on their layers.
TEST_F(SamplePack, TheTwoWindowsOpenOnTheirLayersWithThePacksMask) {
  auto mapper = Vessa::Rez::RezMapper::Global();
  // The key and the sprite's own name differ here, "Glow" against "Spark", so a lookup by sprite
  // name alone would not pass.
  auto glow = mapper->Produce<SpriteResource>(std::string("Glow"));
  ASSERT_TRUE(glow && glow->Sprite) << "a sprite found inside a template";
  EXPECT_EQ(glow->Sprite->Name, "Spark");
  // An unknown texture name yields the fallback picture instead of null.
  auto none = mapper->Produce<Texture2D>(std::string("NoSuchTexture"));
  ASSERT_TRUE(none && none->Image);
  EXPECT_EQ(none->Image->Name, "NoneCard");
  auto gray = mapper->Produce<MaterialResource>(std::string("Gray"));
  ASSERT_TRUE(gray && gray->Material);
  EXPECT_EQ(gray->Material->Name(), "Materials/Gray");

  ASSERT_TRUE(world_->LoadScene("TwoWindows"));
  EXPECT_TRUE(world_->LastSceneWarnings().empty()) << world_->LastSceneWarnings().front();
  world_->Step();
  world_->Step();
  auto* manager = world_->FindFirstOfType<WindowManagerComponent>(true);
  ASSERT_NE(manager, nullptr);
  auto* canvas = &manager->GetSceneObject();
  auto* notice = canvas->Find("Notice")->GetComponent<PopUpWindowComponent>();
  auto* confirm = canvas->Find("Confirm")->GetComponent<PopUpWindowComponent>();
  ASSERT_TRUE(notice && confirm);
  // Both windows are open at once, and the counts of 1 and 1 prove that each went to its own
  // layer.
  EXPECT_TRUE(notice->PopUp(false, Functions::Valigns::Middle));
  EXPECT_TRUE(confirm->PopUp(false, Functions::Valigns::Middle));
  EXPECT_EQ(manager->GetWindowCount(Functions::WindowLayers::Normal), 1);
  EXPECT_EQ(manager->GetWindowCount(Functions::WindowLayers::Dialog), 1);
  // Both alphas are exact in a float, so they can be compared for equality.
  const struct {
    PopUpWindowComponent* window;
    float alpha;
  } masks[] = {{notice, 0.5f}, {confirm, 0.0f}};
  for (const auto& m : masks) {
    auto* mask = m.window->MaskBG.Get();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(m.window->GetSceneObject().GetChild(0), mask) << "the mask is the window's first child";
    auto* image = mask->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetColor().a, m.alpha);
    // The button is expected on the fully transparent mask too, so a mask that cannot be seen
    // still has one.
    EXPECT_NE(mask->GetComponent<Engine::Button>(), nullptr);
  }
  // The notice must be gone at once, while the other window is checked only after the frames that
  // its delayed close needs.
  manager->ClearPopUpWindows();
  EXPECT_FALSE(manager->IsWindowPopped(*notice));
  world_->RunFrames(30);
  EXPECT_FALSE(manager->IsAnyWindowPopped());
  EXPECT_FALSE(confirm->GetSceneObject().ActiveSelf()) << "the delayed close came too";
}

}  // namespace
}  // namespace Vavovi
