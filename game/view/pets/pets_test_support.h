/*
 * Runs pet views against a headless battle and keeps what they ask of their surroundings for a
 * test to read. PetViewTest builds the battle first and then a PetBoardHost inside the battle's
 * world; a test gives that host and a card from MakeCardTemplate to the view under test and moves
 * time on with Frames. Calls to the host gather in its Log, calls to a face in that face's fields
 * and Log, and global sounds and events in globals. The host borrows the battle's world and board,
 * so it is dropped before the battle.
 */
#pragma once
// Doubles for the pet views' tests: a card face that records its calls, a
// card template with every scene element, a board view host with an effect
// template table and anchors, and a recording effect-actor service.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/effect_service_seams.h"
#include "game/view/effects/board_effect_components.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/pets/game_pet_component.h"
#include "game/view/pets/pet_view_seams.h"
#include "framework/engine/progress_bar_component.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::Testing {

using PetLog = std::vector<std::string>;

// State setters overwrite a field, so a test sees the last value, while one-off calls append to
// Log and keep their order; SetLevelVisible does both. Log is shared, so a test that holds the
// pointer can still read it after the face is gone.
class RecordingFace final : public Engine::ComponentBase<RecordingFace>, public IPetCardFace {
public:
  std::string_view TypeName() const override { return "RecordingFace"; }
  std::shared_ptr<PetLog> Log = std::make_shared<PetLog>();
  PetCardFaceUse Use = PetCardFaceUse::GamePreview;
  bool Gray = false, Energy = false, Level = false, Back = false;
  // Stays -1 until the first UpdateSkillEnergy, which tells a face never updated from one set to
  // 0.
  std::int32_t EnergyRest = -1;

  void SetUseState(PetCardFaceUse use) override { Use = use; }
  void PerformDisplay(const std::shared_ptr<const Model::PlayerPetItem>&) override { Log->push_back("PerformDisplay"); }
  void UpdateSkillEnergy(std::int32_t rest) override { EnergyRest = rest; }
  void DisableSkillEnergy() override { Log->push_back("DisableSkillEnergy"); }
  void SetGray(bool gray) override { Gray = gray; }
  void SetEnergyGroupVisible(bool visible) override { Energy = visible; }
  void SetCardDeckProfession(Model::CardProfession, bool) override { Log->push_back("SetCardDeckProfession"); }
  // std::to_string writes six decimals, so a scale of 1 is logged as "SetIconScale 1.000000" and a
  // test must compare with that text.
  void SetIconScale(float scale) override { Log->push_back("SetIconScale " + std::to_string(scale)); }
  void EnergyFillEffect(float, float, float) override { Log->push_back("EnergyFillEffect"); }
  void SetLevelVisible(bool visible) override {
    Level = visible;
    Log->push_back(std::string("SetLevelVisible ") + (visible ? "true" : "false"));
  }
  void SetCardBackMode(bool back) override { Back = back; }
  // Food type overrides leave no trace here, so a test cannot check them through this face.
  void OverrideFoodType(Model::PetFoodType) override {}
  void CancelOverrideFoodType() override {}
};

// A card template under `parent`, inactive as the scene keeps templates.
inline GamePetComponent* MakeCardTemplate(Engine::World& world, Engine::SceneObject* parent) {
  Engine::SceneObject* root = world.CreateObject("Pet", parent);
  // The root goes inactive before its first component is added, so the card is attached to an
  // inactive object.
  root->SetActive(false);
  auto* card = root->AddComponent<GamePetComponent>();
  auto obj = [&](const char* name, Engine::SceneObject* under) { return world.CreateObject(name, under); };
  Engine::SceneObject* group = obj("Group", root);
  // Group sits 5 above the root and PetImage 2 above Group, so the picture is at height 7 from the
  // root but 2 in its own local space. Code that mixes the two spaces gets a different number.
  group->GetTransform().SetLocalPosition({0, 5, 0});
  card->Group = group->GetRef();
  Engine::SceneObject* tipsA = obj("TipsA", group);
  card->TipsGroupAttack = tipsA->GetRef();
  card->TipsTextAttack = obj("TextA", tipsA)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
  Engine::SceneObject* tipsD = obj("TipsD", group);
  card->TipsGroupDefend = tipsD->GetRef();
  card->TipsTextDefend = obj("TextD", tipsD)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
  card->PetButton = obj("Button", group)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
  Engine::SceneObject* image = obj("PetImage", group);
  image->GetTransform().SetLocalPosition({0, 2, 0});
  card->PetImage = image->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
  card->LightImage = obj("Light", group)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
  card->LightReadyImage = obj("LightReady", group)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
  // The face hangs under the root, not under Group, so moving Group leaves it in place. It is a
  // template of its own, inactive in itself and not just through its parent.
  Engine::SceneObject* face = obj("Face", root);
  face->SetActive(false);
  face->AddComponent<RecordingFace>();
  card->CardItemType = face->GetRef();
  return card;
}

// The board view as the pets see it: anchors at (type, side, 0) in the
// board's space, the energy template, and an effect-actor service that
// records what it plays and gives projectiles that record "Impact".
class PetBoardHost final : public IPetViewBoard, public IEffectBoardView, public IEffectActorManager {
public:
  // Builds the board object and the effect table in the given world. Board stays null until the
  // owner of the host sets it, as PetViewTest::SetUp does.
  explicit PetBoardHost(Engine::World& w) : world(w) {
    board = w.CreateObject("BoardView");
    Engine::SceneObject* table = w.CreateObject("EffectTypes");
    types = table->AddComponent<EffectTypeComponent>();
    Engine::SceneObject* energy = w.CreateObject("Energy", table);
    energy->SetActive(false);
    Engine::SceneObject* image = w.CreateObject("image", energy);
    image->AddComponent<Engine::SpriteRenderer>();
    auto* sprites = image->AddComponent<RandomSprite>();
    // Four differently named sprites let a test tell by name which one was picked.
    for (const char* n : {"a", "b", "c", "d"}) sprites->sprites.push_back(Engine::MakeSprite(n));
    types->PieceEnergyEffectType = energy->GetRef();
  }

  // IPetViewBoard.
  DudodBoard* BoardMain() override { return Board; }
  // One object answers for the board, the effect view and the effect actors, so calls made through
  // the three interfaces land in a single Log in the order they happen.
  IEffectBoardView* EffectView() override { return this; }
  std::shared_ptr<ISkillBoardView> SkillBoardView() override { return nullptr; }
  void ShowSkillText(Model::PlayerSides side, const std::string& text) override {
    Log.push_back("ShowSkillText " + std::to_string(static_cast<int>(side)) + " " + text);
  }
  void HideSkillText() override { Log.push_back("HideSkillText"); }
  void ShowNotice(std::string_view key) override { Log.push_back("ShowNotice " + std::string(key)); }
  void ClearSkillAiming() override { Log.push_back("ClearSkillAiming"); }
  // The origin is returned for whatever piece is asked, so positions cannot tell pieces apart.
  Engine::Vector3 PiecePosition(const DudodPiece&) override { return {}; }

  // IEffectBoardView.
  Engine::SceneObject* BoardObject() override { return board; }
  // A type of value 2 and a side of value 1 give the local point (2, 1, 0). With global set, the
  // point goes through the board's transform, so the two answers differ once the board is moved,
  // turned or scaled.
  Engine::Vector3 GetOriginPosition(OriginPositionTypes type, Model::PlayerSides side, bool global) override {
    const Engine::Vector3 local{static_cast<float>(type), static_cast<float>(side), 0};
    return global ? board->GetTransform().TransformPoint(local) : local;
  }
  EffectTypeComponent* EffectTypes() override { return types; }
  // The aliasing constructor pairs an empty owner with this: the pointer is not null, yet it
  // neither keeps the host alive nor deletes it. Callers must not use it after the host is gone.
  std::shared_ptr<IEffectActorManager> EffectActors() override { return {std::shared_ptr<void>(), this}; }

  // IEffectActorManager.
  void StartBatch(Engine::SceneObject*, std::string_view key, Engine::Vector3, float, bool) override {
    Log.push_back("StartBatch " + std::string(key));
  }
  // Returns null and logs nothing, unlike the two calls beside it.
  Engine::SceneObject* StartAsObject(std::string_view) override { return nullptr; }
  // Each call makes a new object whose probe holds a plain pointer to Impacts, so the host must
  // outlive the messages sent to it. Impacts adds up over all projectiles, while LastProjectile
  // keeps just the newest.
  Engine::SceneObject* StartAsProjectile(std::string_view key, bool) override {
    Log.push_back("Projectile " + std::string(key));
    Engine::SceneObject* effect = world.CreateObject("Projectile");
    effect->AddComponent<ImpactProbe>()->Log = &Impacts;
    LastProjectile = effect->GetRef();
    return effect;
  }

  class ImpactProbe final : public Engine::ComponentBase<ImpactProbe> {
  public:
    std::string_view TypeName() const override { return "ImpactProbe"; }
    int* Log = nullptr;
    // Counts messages named "Impact" and returns true whatever the name.
    bool OnMessage(std::string_view name, const std::any&) override {
      if (name == "Impact" && Log) ++*Log;
      return true;
    }
  };

  Engine::World& world;
  Engine::SceneObject* board;
  EffectTypeComponent* types;
  DudodBoard* Board = nullptr;
  std::vector<std::string> Log;
  int Impacts = 0;
  // The newest projectile: it stays 2 s where its sprite landed.
  Engine::Ref<Engine::SceneObject> LastProjectile;
};

}  // namespace Vavovi::Game::Testing

// Continued: a headless battle for the pet views (its board ticks the
// popper queue; its world steps every frame), with the sounds and
// controller events of the game's global entries recorded.
#include <gtest/gtest.h>

#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_matching.h"
#include "game/board/game_plays.h"
#include "game/board/zozad_entries.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "testing/board/battle_harness.h"
#include "testing/board/moves_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game::Testing {

class PetViewTest : public ::testing::Test {
protected:
  // The matcher is registered before the battle is built, and the battle runs until idle before
  // the host and listeners join, so globals starts without its opening sounds and events. A failed
  // assert leaves early, perhaps with battle still null, which TearDown allows for.
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    auto level = Infos::LevelInfoManager::Global().GetInfo("BoardNone", true);
    ASSERT_NE(level, nullptr);
    battle = std::make_unique<BattleHarness>(*level, 77, 10, 1e9f);
    ASSERT_TRUE(battle->RunUntilIdle());
    // Borrowed from the battle, so this pointer and the objects made through it must not be used
    // once battle is reset.
    world = &battle->View->Log->World();
    host = std::make_shared<PetBoardHost>(*world);
    host->Board = battle->Board.get();
    Listen<Vessa::NullableString>(BoardZozad::PlaySoundPath, "sound ");
    Listen<Vessa::NullableString>(BoardZozad::DoControllerEventPath, "event ");
  }
  void TearDown() override {
    // Listeners go first because their callbacks capture this and write to globals; what the last
    // frame raises is no longer recorded. The host follows, then the battle whose world it refers
    // to.
    for (auto& l : listeners) l->Dispose();
    listeners.clear();
    if (battle) Frames(1);
    host.reset();
    battle.reset();
    BoardMatching::Clear();
    GamePlays::ResetForTests();
  }

  // T must offer value_or, as a null value is recorded as the bare prefix, for example "sound ".
  // The prefix is captured by value, and the handle is kept so that TearDown can dispose of it.
  template <class T>
  void Listen(const char* path, std::string prefix) {
    Vessa::Rez::RezAction<T> action(Vessa::Rez::RezTree::Global(), Vessa::Rez::RezPath(path));
    listeners.push_back(action.AddActionListener(
        [this, prefix](const T& value) { globals.push_back(prefix + value.value_or("")); }));
  }
  // Compares whole entries, prefix included: a sound named X is counted with "sound X", not with
  // "X".
  std::size_t Count(const std::string& entry) const {
    return static_cast<std::size_t>(std::count(globals.begin(), globals.end(), entry));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) battle->RunFrame();
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<BattleHarness> battle;
  Engine::World* world = nullptr;
  std::shared_ptr<PetBoardHost> host;
  std::vector<std::shared_ptr<Vessa::IDisposable>> listeners;
  std::vector<std::string> globals;
};

}  // namespace Vavovi::Game::Testing
