#include "game/view/replay/headless_battle.h"

#include <fstream>
#include <sstream>

#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/engine/tessel_rez_device.h"
#include "framework/foundation/disposable.h"
#include "framework/foundation/environment.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_mapper_contracts.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_matching.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_plays.h"
#include "game/board/game_replayer.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/rule_tables.h"
#include "game/pieces/board_matching.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/stick/stick_component.h"
#include "model/config/battle_config.h"
#include "model/config/config_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/board_enums.h"
#include "model/pets/pets_formatter.h"
#include "platform/engine/handle.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/frame_utc_clock.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

// The result screens and dialogs the board view hands over: a verifier has
// no windows, it only needs their order and the replayer's broken-step text.
class BattleScreenLog final : public Vessa::RootObject,
                              public Vessa::Rez::IRezHandler<ClientModel::WinVo>,
                              public Vessa::Rez::IRezHandler<ClientModel::LoseVo>,
                              public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Game.BattleScreenLog", Vessa::TypeKind::Class});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::WinVo>&) override { Shown.push_back("WinVo"); }
  void Handle(const std::shared_ptr<ClientModel::LoseVo>& vo) override {
    Shown.push_back(vo && vo->Cancelled ? "LoseVo(GiveUp)" : "LoseVo");
  }
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) override {
    LastDialog = vo ? vo->Message.value_or("") : std::string();
    Shown.push_back("OkDialogVo(" + LastDialog + ")");
  }
  std::vector<std::string> Shown;
  std::string LastDialog;
};

struct HeadlessBattle::Refs {
  Engine::Ref<BoardComponent> View;
  Engine::Ref<StickComponent> Stick;
};

std::string LoadBattleRules(const std::filesystem::path& ruleFile) {
  std::ifstream in(ruleFile);
  if (!in) return "the rules \"" + ruleFile.string() + "\" cannot be read";
  std::stringstream text;
  text << in.rdbuf();
  try {
    Infos::LoadRuleTables(text.str());
  } catch (const std::exception& e) {
    return "the rules \"" + ruleFile.string() + "\" do not load: " + e.what();
  }
  PieceMatchCollection::RegisterWithBoard();
  // The sample pets beside the rules: without them no card is dealt and a
  // record of a game with cards cannot replay.
  // The sample battle configuration beside them: its star rates turn a
  // level's three-star score into the score a game must pass to win when
  // its steps run out.
  const std::pair<const char*, const char*> samples[] = {{"PetSamples.json", "the sample pets"},
                                                         {"BattleSample.json", "the sample battle configuration"}};
  // Record families are added before the model's family is made; a program
  // that made it already chose its own.
  if (!Model::ModelFormatter::IsInitialized()) {
    Model::AddPetsModelTypes();
    Model::ConfigRecords::Register();
  }
  for (const auto& [name, what] : samples) {
    const std::filesystem::path file = ruleFile.parent_path() / name;
    std::ifstream in(file);
    if (!in) continue;
    std::stringstream sample;
    sample << in.rdbuf();
    try {
      Model::ModelFormatter();
      Vessa::DataStorage::Load(sample.str(), Vessa::DataConflictMode::Override);
    } catch (const std::exception& e) {
      return std::string(what) + " \"" + file.string() + "\" do not load: " + e.what();
    }
  }
  Model::BattleConfig::SetDefault(nullptr);
  return {};
}

HeadlessBattle::HeadlessBattle(std::shared_ptr<GameSetups::DudodGameSetup> setup,
                               const HeadlessBattleOptions& options)
    : screens_(std::make_shared<BattleScreenLog>()), refs_(std::make_unique<Refs>()) {
  using Vessa::Extensions::Tessel::TesselRezApplication;
  using Vessa::Extensions::Tessel::TesselRezDevice;
  using Vessa::Extensions::Tessel::TesselRezSingleton;
  Vessa::Environment::InitializeDevice(TesselRezDevice::Instance());
  TesselRezSingleton::ResetAfterWorldEnd();
  auto tree = Vessa::Rez::RezTree::Global();
  tree->SetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath), 1.0f);
  tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);
  auto mapper = Vessa::Rez::RezMapper::Global();
  handlers_.push_back(mapper->ProvideHandler<ClientModel::WinVo>(screens_));
  handlers_.push_back(mapper->ProvideHandler<ClientModel::LoseVo>(screens_));
  handlers_.push_back(mapper->ProvideHandler<ClientModel::OkDialogVo>(screens_));
  if (!setup || !setup->PlayingLevel()) {
    error_ = "the setup names no level of the rules";
    return;
  }
  // The setup is current before the scene starts the board, so the board
  // view's start takes it as it is.
  GamePlays::SetupLevel(std::move(setup));

  // The device's UTC: the anchor plus the world's unscaled time, so a replay
  // reads the same "now" at the same frame whatever the machine's clock says.
  auto clock = std::make_shared<Engine::FrameUtcClock>(options.ClockAnchor);
  Engine::WorldSettings settings;
  settings.FrameDelta = FrameDelta;
  settings.RandomSeed = options.EffectSeed;
  settings.Clock = clock;
  world_ = std::make_unique<Engine::World>(settings);
  clock->Follow(world_.get());
  // The shell first: its tick and the main-thread queue come before every
  // component of the scene in each fixed step.
  TesselRezApplication::Initialize();
  TesselRezSingleton::Instance();
  RegisterBattleViewComponents(world_->Components());
  world_->Scenes().SetFolder(options.SceneFolder);
  if (!world_->LoadScene("Vavovi")) {
    error_ = "the battle scene \"Vavovi\" did not load from \"" + options.SceneFolder.string() + "\"";
    return;
  }
  Engine::SceneObject* tableObject = world_->Find("EffectTable");
  auto* table = tableObject ? tableObject->GetComponent<EffectTypeComponent>() : nullptr;
  Engine::SceneObject* templates = table && table->PieceObjectType ? table->PieceObjectType->Parent() : nullptr;
  Engine::SceneObject* shape = templates ? templates->Find("Pieces/Piece_Miss") : nullptr;
  if (!shape) {
    error_ = "the battle scene has no piece shape";
    return;
  }
  // Every kind of the rules draws with the scene's one shape.
  world_->GetResources().AddTemplate("Pieces/Piece_Miss", shape->GetRef(), true);
  Engine::SceneObject* boardObject = world_->Find("Board");
  if (auto* view = boardObject ? boardObject->GetComponent<BoardComponent>() : nullptr)
    refs_->View = view->GetRefAs<BoardComponent>();
  Engine::SceneObject* stickObject = world_->Find("Board/Stick");
  if (auto* stick = stickObject ? stickObject->GetComponent<StickComponent>() : nullptr)
    refs_->Stick = stick->GetRefAs<StickComponent>();
  if (!refs_->View.Get() || !refs_->Stick.Get()) error_ = "the battle scene has no board view or stick";
}

HeadlessBattle::~HeadlessBattle() {
  Vessa::Rez::RezTree::Global()->SetData("GameSystem.TimeScale", 1.0f);
  world_.reset();
  Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  for (const auto& h : handlers_) std::static_pointer_cast<Vessa::IDisposable>(h)->Dispose();
  GamePlays::ResetForTests();
}

void HeadlessBattle::Frame() {
  if (!world_) return;
  world_->Step();
  // The board view refuses a battle whose board seams are not all set; the
  // verdict must say so rather than play a board that skips them.
  if (BoardComponent* view = View(); error_.empty() && view && !view->StartError().empty())
    error_ = view->StartError();
}

std::int64_t HeadlessBattle::FrameCount() const { return world_ ? world_->GetTime().FrameCount() : 0; }

BoardComponent* HeadlessBattle::View() const { return refs_->View.Get(); }

DudodBoard* HeadlessBattle::Board() const {
  BoardComponent* view = View();
  return view ? view->BoardMain().get() : nullptr;
}

bool HeadlessBattle::CanAct() const {
  DudodBoard* board = Board();
  StickComponent* stick = refs_->Stick.Get();
  return board && stick && board->HasLayers() && board->GameResult() == GameResults::None &&
         !stick->IsStickAutomationWorking() && board->CanUserMove();
}

void HeadlessBattle::Pierce(std::int32_t u, std::int32_t v) {
  if (DudodBoard* board = Board(); board && board->ReplayHost) board->ReplayHost->AddAutomationTarget(u, v);
}

void HeadlessBattle::Fire() {
  // The fire button only acts on pieces taken in this step, as the replayer
  // checks when it performs a recorded fire.
  DudodBoard* board = Board();
  if (!board || !board->ReplayHost || !board->StickMain() || board->StickMain()->PieceCountStep() < 1) return;
  board->ReplayHost->MatchPop(false);
}

bool HeadlessBattle::CastPet(std::int32_t index) {
  DudodBoard* board = Board();
  if (!board || !board->CanUserMove() || board->Config.SkillDisabled) return false;
  return Model::CountsAsCast(board->CastMyPetSkill(index, false));
}

const std::vector<std::string>& HeadlessBattle::Screens() const { return screens_->Shown; }

std::string HeadlessBattle::LastDialog() const { return screens_->LastDialog; }

}  // namespace Vavovi::Game
