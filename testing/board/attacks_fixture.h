/*
 * Prepares a board whose buff host and attack factories are doubles, so a test can set up buffs
 * and attackers and then read what the code under test asked for. The set-up runs the base fixture
 * first, replaces its game setup with one whose defender balls can be changed, and then attaches
 * the doubles. The helpers afterwards add buffs to the rows and attacking pieces to the board.
 */
#pragma once
// The fixture of the passive, attack and attackable-list tests: the sides'
// fixture with the buff rows, the pet-list calls and the attack factories
// recording into the same call log.
#include <memory>

#include "testing/board/attacks_doubles.h"
#include "testing/board/sides_fixture.h"

namespace Vavovi::Game::Testing {

// The sides' setup with the defender's energy balls of each turn.
class AttacksSetupStub final : public GameSetups::DudodGameSetup {
public:
  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Level; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override {
    // Looks the level up on each call, so the level records must hold this key before a test asks
    // for it.
    return Infos::LevelInfoManager::Global().GetInfo("BoardNone", false);
  }
  std::int32_t StepCount() const override { return 10; }
  std::int32_t StepShield() const override { return 0; }
  // Grows evenly with the star: star 1 gives 100 and star 3 gives 300.
  std::int32_t GetStarScore(std::int32_t star) const override { return star * 100; }
  std::string GetDisplayName(Model::PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    return Model::CardProfession::Neutral;
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
  std::shared_ptr<Model::StickInfo> GetDefaultStick() const override { return DefaultStick; }
  std::int32_t DefenderEnergyBallEachStep() const override { return DefenderBalls; }
  std::shared_ptr<Model::StickInfo> DefaultStick;
  std::int32_t DefenderBalls = 0;
};

class AttacksTest : public SidesTest {
protected:
  void SetUp() override {
    // Must come first, since the log, the board and the first setup used below come from the base
    // fixture.
    SidesTest::SetUp();
    attacksSetup = std::make_shared<AttacksSetupStub>();
    attacksSetup->DefaultStick = setup->DefaultStick;
    GamePlays::SetupLevel(attacksSetup);
    // Taken after SetupLevel because it is a raw pointer that keeps nothing alive, and one read
    // earlier could belong to the previous setup.
    ability = GamePlays::Ability().get();
    ability->ScoreMultiplier = 1;
    ability->Attack_ScoreRate = 1;
    ability->Attack_DishLength = 8;
    ability->Defend_DishLength = 8;
    host = std::make_shared<FakeBuffHost>(log);
    attackActions = std::make_shared<FakeAttackActions>(log);
    // The board and the fixture share ownership, so a test can still read the doubles through the
    // fixture's own pointers.
    board->BuffHost = host;
    board->AttackActions = attackActions;
  }
  // Appends to the end of the row, so buffs stand in the order they were added. A side other than
  // MySide goes to Theirs.
  std::shared_ptr<FakeBuff> AddBuff(Model::PlayerSides side, const std::string& name) {
    auto buff = std::make_shared<FakeBuff>(log, name, side);
    (side == Model::PlayerSides::MySide ? host->Mine : host->Theirs)->Row.push_back(buff);
    return buff;
  }
  // A piece that can attack, of the side given.
  PiecePtr PutAttacker(std::int32_t u, std::int32_t v, Infos::PieceSides side, std::int32_t attack = 2) {
    PiecePtr p = Put("SpecialTianGou", u, v);
    p->PieceSide = side;
    p->Attack = attack;
    return p;
  }

  std::shared_ptr<AttacksSetupStub> attacksSetup;
  std::shared_ptr<FakeBuffHost> host;
  std::shared_ptr<FakeAttackActions> attackActions;
};

}  // namespace Vavovi::Game::Testing
