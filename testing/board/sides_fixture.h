/*
 * Builds a complete small game around the board of the base fixture and takes it down again after
 * the test. SetUp works in a fixed order: extended rule tables first, then the level and the
 * current game that read them, then score settings, and last the doubles and the stick that are
 * attached to the board. The doubles share one log, which CallsOf filters for the test.
 * GiveAbility can be called in the test body to add character abilities through the profession
 * cache, which TearDown empties.
 */
#pragma once
// The fixture of the pop, blast, score and stick tests: the board tests'
// fixture with a few more piece kinds (the four dish shapes, blocking
// pieces), a current game with its abilities, the score rules of the worked
// examples, the recording doubles of the sides, piece actions and view
// effects in one call log, and a stick view that owns the main stick.
#include <memory>
#include <string>
#include <vector>

#include "game/board/board_test_support.h"
#include "game/board/game_play_ability.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/game_config_info.h"
#include "model/pets/profession_records.h"
#include "model/pets/stick_records.h"
#include "testing/board/sides_doubles.h"
#include "testing/board/stick_doubles.h"

namespace Vavovi::Game::Testing {

// A level game with fixed answers that are the same for both player sides. Only the stick info can
// be changed by a test.
class SidesSetupStub final : public GameSetups::DudodGameSetup {
public:
  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Level; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override {
    // Looks the level up on each call, so the rule tables must be loaded before anything asks for
    // it, and a reload is picked up by the next call.
    return Infos::LevelInfoManager::Global().GetInfo("BoardNone", false);
  }
  std::int32_t StepCount() const override { return 10; }
  std::int32_t StepShield() const override { return 0; }
  // The thresholds grow evenly: star 1 needs 100, star 2 needs 200 and star 3 needs 300.
  std::int32_t GetStarScore(std::int32_t star) const override { return star * 100; }
  std::string GetDisplayName(Model::PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    // GiveAbility registers its abilities under this same profession. If the two differed, the
    // given abilities would belong to a profession that neither side has.
    return Model::CardProfession::Neutral;
  }
  // Null here and the empty list below must agree, so that both ways of asking say there are no
  // pets.
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override { return DefaultStick; }
  // Null until SetUp fills it, which has to happen before SetupLevel receives the setup.
  std::shared_ptr<Model::StickInfo> DefaultStick;
};

// Rows of the piece table as raw XML, to be spliced in before the table's closing tag. The dish
// keys are used again in the config of SetUp and the three Ice keys in IceGroup, so a renamed row
// must be renamed there as well.
inline std::string ExtraPieceRows() {
  return R"(
    <PieceInfo><Key>DishH</Key><Name>DishH</Name><Layer>Main</Layer><SpecialType>Dish</SpecialType><DishType>Horizontal</DishType><CanPop>True</CanPop></PieceInfo>
    <PieceInfo><Key>DishV</Key><Name>DishV</Name><Layer>Main</Layer><SpecialType>Dish</SpecialType><DishType>Vertical</DishType><CanPop>True</CanPop></PieceInfo>
    <PieceInfo><Key>DishC</Key><Name>DishC</Name><Layer>Main</Layer><SpecialType>Dish</SpecialType><DishType>Cross</DishType><CanPop>True</CanPop></PieceInfo>
    <PieceInfo><Key>DishA</Key><Name>DishA</Name><Layer>Main</Layer><SpecialType>Dish</SpecialType><DishType>Around</DishType><CanPop>True</CanPop></PieceInfo>
    <PieceInfo><Key>WallFull</Key><Name>WallFull</Name><Layer>Down</Layer><BlockBlastMode>Full</BlockBlastMode></PieceInfo>
    <PieceInfo><Key>Crate</Key><Name>Crate</Name><Layer>Main</Layer><IsObstacle>True</IsObstacle><BlockBlastMode>After</BlockBlastMode><CanPop>True</CanPop><CanPopByBlast>True</CanPopByBlast></PieceInfo>
    <PieceInfo><Key>Jelly</Key><Name>Jelly</Name><Layer>Down</Layer><ShouldRemoveFromLayerDown>True</ShouldRemoveFromLayerDown><CanPop>True</CanPop><CanPopByBlast>True</CanPopByBlast></PieceInfo>
    <PieceInfo><Key>Ice1</Key><Name>Ice1</Name><Layer>Main</Layer><IsObstacle>True</IsObstacle><BlockBlastMode>After</BlockBlastMode><CanPop>True</CanPop><CanPopByBlast>True</CanPopByBlast><CanPopByNeignbor>True</CanPopByNeignbor></PieceInfo>
    <PieceInfo><Key>Ice2</Key><Name>Ice2</Name><Layer>Main</Layer><IsObstacle>True</IsObstacle><BlockBlastMode>After</BlockBlastMode><CanPop>True</CanPop><CanPopByBlast>True</CanPopByBlast><CanPopByNeignbor>True</CanPopByNeignbor></PieceInfo>
    <PieceInfo><Key>Ice3</Key><Name>Ice3</Name><Layer>Main</Layer><IsObstacle>True</IsObstacle><BlockBlastMode>After</BlockBlastMode><CanPop>True</CanPop><CanPopByBlast>True</CanPopByBlast><CanPopByNeignbor>True</CanPopByNeignbor></PieceInfo>
    <PieceInfo><Key>Spreader</Key><Name>Spreader</Name><Layer>Main</Layer><IsFood>True</IsFood><CanPutInStick>True</CanPutInStick><CanPop>True</CanPop><CanPopNeignbor>True</CanPopNeignbor><CanPopByBlast>True</CanPopByBlast></PieceInfo>
)";
}

class SidesTest : public BoardTest {
protected:
  void SetUp() override {
    // The base fixture comes first because the lines below already use its board.
    BoardTest::SetUp();
    std::ifstream in(DUDOD_BOARD_SAMPLE);
    std::stringstream text;
    text << in.rdbuf();
    std::string rules = text.str();
    // The newline and two spaces are part of the search text, so the match depends on the sample's
    // indentation. If the text is missing or the sample can't be read, find returns npos and
    // insert throws std::out_of_range, which ends SetUp early.
    const std::string close = "\n  </Piece>";
    rules.insert(rules.find(close), ExtraPieceRows());
    // An entry indented more deeply, or closed on its own line of text, doesn't match, so the new
    // group lands before the closing tag of the whole table.
    const std::string groups = "\n  </PieceGroup>";
    rules.insert(rules.find(groups),
                 "\n    <PieceGroup><Key>IceGroup</Key><Pieces><String>Ice1</String><String>Ice2</String>"
                 "<String>Ice3</String></Pieces></PieceGroup>");
    // Both insertions must be done by now, since the tables are built from this text.
    Infos::LoadRuleTables(rules);
    // Fetches the level again after the load, so that the board plays the one from the new tables.
    board->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    // Each food piece gets its own FoodStandIn, so heat set on one piece doesn't show on another;
    // it starts at 0.
    PieceLogicFactories::Register(PieceLogicKind::Food, [] { return std::make_unique<FoodStandIn>(); });

    setup = std::make_shared<SidesSetupStub>();
    setup->DefaultStick = std::make_shared<Model::StickInfo>();
    setup->DefaultStick->StickLength = 7;
    setup->DefaultStick->IsStartupStick = true;
    // Comes after the default stick is filled in and before Ability() is read, because the ability
    // belongs to the current game.
    GamePlays::SetupLevel(setup);
    ability = GamePlays::Ability().get();
    ability->ScoreMultiplier = 1;
    ability->Attack_ScoreRate = 1;
    ability->Attack_DishLength = 8;
    ability->Defend_DishLength = 8;

    // The fields below are written into the object that Default() hands out, and TearDown in this
    // class doesn't put the old values back.
    config = Infos::GameConfigInfo::Default();
    config->BaseScore = 10;
    config->ComboTimesMax = 3;
    config->TotalComboTimes = 0.5f;
    config->BoardPopTimes = 0.5f;
    config->BoardLineDishTimes = 0.5f;
    config->BoardCrossDishTimes = 1;
    config->BoardRainbowTimes = 1;
    config->CloseAreaTimes = 2;
    config->BonusTimes = 2;
    // These are keys of rows in ExtraPieceRows; the automatic line dish is the one with the Cross
    // shape.
    config->DishHori = "DishH";
    config->DishVert = "DishV";
    config->DishAutoLine = "DishC";
    config->DishAround = "DishA";

    // One log for the three doubles and the stick view, so a test can check, for example, that a
    // sound came before a popper.
    log = std::make_shared<CallLog>();
    sides = std::make_shared<FakeSides>(log);
    actions = std::make_shared<FakePieceActions>(log);
    effects = std::make_shared<FakeEffects>(log);
    board->Sides = sides;
    board->PieceActions = actions;
    board->Effects = effects;
    // The view keeps a raw pointer to the board and creates the stick, so it's built once the
    // board has its doubles, and the board then gets the view's stick.
    stickView = std::make_unique<FakeStickView>(board.get(), log);
    board->SetStickMain(stickView->Stick);
  }
  void TearDown() override {
    // The cache is static and would otherwise carry the abilities of this test into the next one.
    Model::ProfessionInfo::CreateCache(std::vector<std::shared_ptr<Model::ProfessionInfo>>{});
    // The view goes first, while the board it points to is still there.
    stickView.reset();
    BoardTest::TearDown();
  }

  // Valid only between SetUp and TearDown, as the view is null outside them.
  DudodStick& Stick() { return *stickView->Stick; }
  // Professions give the setup its character abilities (value, alt, power).
  void GiveAbility(Model::CharacterAbilities a, std::int32_t value, std::int32_t valueAlt = 0, std::int32_t power = 0) {
    auto entry = std::make_shared<Model::ProfessionAbilityInfo>();
    entry->Ability = a;
    entry->Value = value;
    entry->ValueAlt = valueAlt;
    entry->Power = power;
    // The list grows over the test and the cache is rebuilt from all of it, so a second call adds
    // to the first ability instead of replacing it.
    professionAbilities.push_back(entry);
    auto info = std::make_shared<Model::ProfessionInfo>();
    info->Profession = Model::CardProfession::Neutral;
    info->Abilities = professionAbilities;
    Model::ProfessionInfo::CreateCache({info});
  }
  // Which calls of the log start with one of `prefixes`, in order.
  std::vector<std::string> CallsOf(std::initializer_list<const char*> prefixes) const {
    std::vector<std::string> out;
    for (const auto& c : log->Calls)
      for (const char* p : prefixes)
        if (c.rfind(p, 0) == 0) {
          out.push_back(c);
          // A call that fits two prefixes is added once: with "Hide" and "HideStick", the entry
          // "HideStick()" appears a single time.
          break;
        }
    return out;
  }

  std::shared_ptr<SidesSetupStub> setup;
  // Borrowed from the current game, not owned; null before SetUp and not to be used after another
  // SetupLevel.
  GamePlayAbility* ability = nullptr;
  std::shared_ptr<Infos::GameConfigInfo> config;
  std::shared_ptr<CallLog> log;
  std::shared_ptr<FakeSides> sides;
  std::shared_ptr<FakePieceActions> actions;
  std::shared_ptr<FakeEffects> effects;
  std::unique_ptr<FakeStickView> stickView;
  std::vector<std::shared_ptr<Model::ProfessionAbilityInfo>> professionAbilities;
};

}  // namespace Vavovi::Game::Testing
