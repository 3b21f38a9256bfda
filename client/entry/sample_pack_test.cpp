// The sample card pack and the tutorial scene of data/: every card kind
// has its template, the effect library plays the sample actors, and the
// guide dialog of the scene answers a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/entry/card_image_component.h"
#include "client/entry/card_image_sub_system.h"
#include "client/entry/client_components.h"
#include "client/entry/effect_actor_manager.h"
#include "client/entry/effect_actor_projectile.h"
#include "client/entry/finger_tips_component.h"
#include "client/entry/guide_dialog.h"
#include "client/entry/resource_sub_system.h"
#include "framework/data/data_storage.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "model/config/effect_config.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

// The project's data folder, found upwards from the test program.
std::filesystem::path DataFolder() {
  std::error_code ec;
  auto dir = std::filesystem::canonical("/proc/self/exe", ec).parent_path();
  for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
    if (std::filesystem::exists(dir / "data/packs/cards/pack.json")) return dir / "data";
  return {};
}

constexpr const char* kMaskTemplate = R"({"name":"WindowMask","components":[
  {"type":"Image","material":"Mask"},{"type":"Button"}]})";

class SamplePack : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    factory = Vessa::Rez::RezModule::Create<CardImageSubSystem>().get();
    Vessa::Rez::RezModule::Create<ResourceSubSystem>()->ProvideProducers();
  }
  void SetUp() override {
    data_ = DataFolder();
    ASSERT_FALSE(data_.empty());
    Engine::WorldSettings s;
    s.FrameDelta = 0.1;
    s.ScenesFolder = (data_ / "scenes").string();
    world_ = std::make_unique<Engine::World>(s);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    RegisterClientComponents(world_->Components());
    auto pack = Engine::LoadResourcePack(*world_, data_ / "packs/cards");
    ASSERT_TRUE(pack.Loaded);
    EXPECT_TRUE(pack.Warnings.empty()) << pack.Warnings.front();
    std::vector<std::string> warnings;
    auto* mask = world_->BuildTemplate(*Engine::ParseSceneJson(kMaskTemplate), warnings);
    Engine::WorldResources(*world_).AddTemplate("WindowMask", mask->GetRef());
    Vessa::DataStorage::PushDataLayer();
  }
  void TearDown() override {
    Vessa::DataStorage::PopDataLayer();
    world_.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }
  static void AddActor(const std::string& key, const std::string& effect, std::int32_t order) {
    auto info = std::make_shared<Model::EffectActorInfo>();
    info->OrderInLayer = order;
    info->SoundEnabled = true;
    info->Main = std::make_shared<Model::EffectEmitterInfo>();
    info->Main->Effect = effect;
    info->Main->Scale = 1;
    info->Main->Count = 2;
    Vessa::DataStorage::AddDefaultObject<Model::EffectActorInfo>(key, key, info, Vessa::DataConflictMode::Override);
  }

  static inline CardImageSubSystem* factory = nullptr;
  std::filesystem::path data_;
  std::unique_ptr<Engine::World> world_;
};

TEST_F(SamplePack, EveryCardKindHasItsTemplateAndThePicturesLoad) {
  auto* pet = factory->CreatePetCard("Ace");
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->Card->GetSprite()->Name, "PetCard/Ace");
  EXPECT_EQ(pet->CardBack->Name, "CardBack");
  EXPECT_NE(factory->CreateInventoryCard("Spoon"), nullptr);
  EXPECT_EQ(factory->CreateHotpotCard("Hotpot.Hotpot_SR")->Card->GetSprite()->Name, "Hotpot/Hotpot.Hotpot_SR");
  EXPECT_EQ(factory->CreateCurrencyCard("Gold")->GetSceneObject().Name(), "Gold(Clone)");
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
  world_->Step();
  world_->Step();
  AddActor("EffectActor.FillEnergy", "FillEnergy", 4);
  AddActor("EffectActor.PlacementDust", "PlacementDust", 0);
  AddActor("EffectActor.BuffWithAbilityAura", "BuffAura", 7);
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
  bolt->SendMessage("Impact");
  EXPECT_TRUE(script->hasCollided);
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
  Vessa::Rez::RezMapper::Global()->Handle<ClientModel::TutorialMessageVo>(vo);
  auto* guide = world_->FindFirstOfType<GuideDialog>(true);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->Message->GetText(), "Tap the stick");
  EXPECT_EQ(guide->TutorialImgSpace->ChildCount(), 1);
  auto fingers = Vessa::Rez::RezMapper::Global()->Get<IFingerTips>();
  ASSERT_TRUE(fingers);
  EXPECT_NE(fingers->ShowFingerTips({1, 1, 0}, 2, 3, 1), nullptr);
  EXPECT_TRUE(fingers->RemovePosition(2, 3));
}

}  // namespace
}  // namespace Vavovi
