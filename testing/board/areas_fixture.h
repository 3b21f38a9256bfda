/*
 * Splices extra rows and stacks into a sample rules document, loads the result, and gives each
 * test a board with the recording double on it. Tests lay out pieces as text with Layout, act on
 * the board, then read cells back with At and KeyAt and calls through ops. The splicing searches
 * for end tags as text, so it depends on how the sample is indented.
 */
#pragma once
// The fixture of the attack-area and spreading-behaviour tests: the board
// sample with rows of its own (cloners of each mode, a spawn point, a
// deliverer, a swapper, water on the Down layer, plants and pieces with a
// step life in stacked groups), the real behaviours of the spreading kinds
// registered over the stand-ins, and the seams' double installed.
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "game/board/board_test_support.h"
#include "testing/board/areas_doubles.h"
#include "testing/board/board_text.h"

namespace Vavovi::Game::Testing {

// Adjacent string literals join at compile time, so the table below is a single literal with one
// row per line. The macro is undefined right after it, to keep the name out of the files that
// include this header.
#define DUDOD_ROW(body) "<PieceInfo>" body "</PieceInfo>\n"
// Several rows differ in one respect so that a test can isolate it: VineDefend is VineAll with
// CloneInDefenseArea, and OnGrassPop is OnGrass with ClonePop. PingFood and PongFood name each
// other as clone target, while VineSelf names none. Rock1 and Grass are referred to but have no
// row here, so they have to come from the sample.
inline constexpr std::string_view kAreasRows =
    DUDOD_ROW("<Key>Vine</Key><Name>Vine</Name><Layer>Main</Layer><CloneMode>EmptyNeignborOne</CloneMode>"
              "<CloneTarget>Vine</CloneTarget>")
    DUDOD_ROW("<Key>VineAll</Key><Name>VineAll</Name><Layer>Main</Layer><CloneMode>EmptyNeignbor</CloneMode>"
              "<CloneTarget>VineAll</CloneTarget>")
    DUDOD_ROW("<Key>VineFood</Key><Name>VineFood</Name><Layer>Main</Layer><CloneMode>FoodNeignborOne</CloneMode>"
              "<CloneTarget>VineFood</CloneTarget>")
    DUDOD_ROW("<Key>VineSelf</Key><Name>VineSelf</Name><Layer>Main</Layer><CloneMode>FoodNeignbor</CloneMode>")
    DUDOD_ROW("<Key>VineDefend</Key><Name>VineDefend</Name><Layer>Main</Layer><CloneMode>EmptyNeignbor</CloneMode>"
              "<CloneTarget>VineDefend</CloneTarget><CloneInDefenseArea>True</CloneInDefenseArea>")
    DUDOD_ROW("<Key>Flood4</Key><Name>Flood4</Name><Layer>Main</Layer><CloneMode>EmptyAll4</CloneMode>"
              "<CloneTarget>Flood4</CloneTarget>")
    DUDOD_ROW("<Key>Flood8</Key><Name>Flood8</Name><Layer>Main</Layer><CloneMode>EmptyAll8</CloneMode>"
              "<CloneTarget>Flood8</CloneTarget>")
    DUDOD_ROW("<Key>OnGrass</Key><Name>OnGrass</Name><Layer>Main</Layer><CloneMode>EmptyNeignbor</CloneMode>"
              "<CloneTarget>OnGrass</CloneTarget><CloneSource>Grass</CloneSource>")
    DUDOD_ROW("<Key>OnGrassPop</Key><Name>OnGrassPop</Name><Layer>Main</Layer><CloneMode>EmptyNeignbor</CloneMode>"
              "<CloneTarget>OnGrassPop</CloneTarget><CloneSource>Grass</CloneSource><ClonePop>Grass</ClonePop>")
    DUDOD_ROW("<Key>CloneBoss</Key><Name>CloneBoss</Name><Layer>Main</Layer><IsBoss>True</IsBoss>"
              "<CloneMode>Random</CloneMode><CloneTarget>Rock1</CloneTarget><CloneAutoAround>2</CloneAutoAround>")
    DUDOD_ROW("<Key>PingFood</Key><Name>PingFood</Name><Layer>Main</Layer><IsFood>True</IsFood><CanPop>True</CanPop>"
              "<CloneMode>EmptyAll4</CloneMode><CloneTarget>PongFood</CloneTarget>")
    DUDOD_ROW("<Key>PongFood</Key><Name>PongFood</Name><Layer>Main</Layer><IsFood>True</IsFood><CanPop>True</CanPop>"
              "<CloneMode>EmptyAll4</CloneMode><CloneTarget>PingFood</CloneTarget>")
    DUDOD_ROW("<Key>Spawner</Key><Name>Spawner</Name><Layer>Up</Layer><SpawnLibrary>A</SpawnLibrary>")
    DUDOD_ROW("<Key>Deliverer</Key><Name>Deliverer</Name><Layer>Main</Layer><DoDeliverAction>True</DoDeliverAction>")
    DUDOD_ROW("<Key>Swapper</Key><Name>Swapper</Name><Layer>Main</Layer><DoSwapAction>True</DoSwapAction>")
    DUDOD_ROW("<Key>Blocker</Key><Name>Blocker</Name><Layer>Main</Layer><BlockPiece>True</BlockPiece>")
    DUDOD_ROW("<Key>DownWater</Key><Name>DownWater</Name><Layer>Down</Layer><SpecialType>Water</SpecialType>"
              "<CanPop>True</CanPop>")
    DUDOD_ROW("<Key>Sprout1</Key><Name>Sprout1</Name><Layer>Main</Layer><IsPlant>True</IsPlant>")
    DUDOD_ROW("<Key>Sprout2</Key><Name>Sprout2</Name><Layer>Main</Layer><IsPlant>True</IsPlant>")
    DUDOD_ROW("<Key>Sprout3</Key><Name>Sprout3</Name><Layer>Main</Layer><IsPlant>True</IsPlant>")
    DUDOD_ROW("<Key>Candle</Key><Name>Candle</Name><Layer>Main</Layer><IsFood>True</IsFood><StepLife>3</StepLife>"
              "<StepLifeTurnSmall>True</StepLifeTurnSmall>")
    DUDOD_ROW("<Key>Bud1</Key><Name>Bud1</Name><Layer>Main</Layer><IsFood>True</IsFood>")
    DUDOD_ROW("<Key>Bud2</Key><Name>Bud2</Name><Layer>Main</Layer><IsFood>True</IsFood><StepLife>3</StepLife>"
              "<StepLifeTurnSmall>True</StepLifeTurnSmall>")
    DUDOD_ROW("<Key>RedGem</Key><Name>RedGem</Name><Layer>Main</Layer><Crystal>Red</Crystal><CanPop>True</CanPop>")
    DUDOD_ROW("<Key>BlueGem</Key><Name>BlueGem</Name><Layer>Main</Layer><Crystal>Blue</Crystal><CanPop>True</CanPop>")
    DUDOD_ROW("<Key>BlueGemLock</Key><Name>BlueGemLock</Name><Layer>Up</Layer><Crystal>Blue</Crystal>"
              "<IsLock>True</IsLock>")
    DUDOD_ROW("<Key>PlainGem</Key><Name>PlainGem</Name><Layer>Main</Layer><Crystal>None</Crystal>")
    DUDOD_ROW("<Key>OpenPop</Key><Name>OpenPop</Name><Layer>Down</Layer><PopOnAttackAreaOpen>True</PopOnAttackAreaOpen>"
              "<CanPop>True</CanPop>")
    DUDOD_ROW("<Key>OutMark</Key><Name>OutMark</Name><Layer>Down</Layer><IsOutSide>True</IsOutSide>")
    DUDOD_ROW("<Key>Keep1</Key><Name>Keep1</Name><Layer>Main</Layer><IsBattleTower>True</IsBattleTower>"
              "<CanPop>True</CanPop>")
    DUDOD_ROW("<Key>Keep2</Key><Name>Keep2</Name><Layer>Main</Layer><IsBattleTower>True</IsBattleTower>"
              "<CanPop>True</CanPop>")
    DUDOD_ROW("<Key>Keep3</Key><Name>Keep3</Name><Layer>Main</Layer><IsBattleTower>True</IsBattleTower>"
              "<CanPop>True</CanPop>")
    DUDOD_ROW("<Key>DownKeep1</Key><Name>DownKeep1</Name><Layer>Down</Layer><IsBattleTower>True</IsBattleTower>")
    DUDOD_ROW("<Key>Anchor</Key><Name>Anchor</Name><Layer>Main</Layer><AgainstCloseArea>True</AgainstCloseArea>")
    DUDOD_ROW("<Key>Veil</Key><Name>Veil</Name><Layer>Up</Layer><PopInstead>True</PopInstead>");
#undef DUDOD_ROW

// Each member named here has a row above, so a key renamed there must be renamed here as well.
// DownKeep1 is a battle tower on the Down layer and belongs to none of these groups.
inline constexpr std::string_view kAreasGroups =
    "<PieceGroup><Key>SproutGroup</Key><Pieces><String>Sprout1</String><String>Sprout2</String>"
    "<String>Sprout3</String></Pieces></PieceGroup>\n"
    "<PieceGroup><Key>KeepGroup</Key><Pieces><String>Keep1</String><String>Keep2</String>"
    "<String>Keep3</String></Pieces></PieceGroup>\n"
    "<PieceGroup><Key>BudGroup</Key><Pieces><String>Bud1</String><String>Bud2</String></Pieces></PieceGroup>\n";

// Built on the first call from a copy of the default aliases and kept until the program ends, so
// the returned reference stays valid. On a map, emplace leaves an existing key alone, so a new
// short name must not already be among the defaults.
inline const BoardAliases& AreasAliases() {
  static const BoardAliases aliases = [] {
    BoardAliases a = DefaultBoardAliases();
    a.emplace("K", "Blocker");
    a.emplace("Y", "Swapper");
    a.emplace("Wt", "DownWater");
    a.emplace("S1", "Sprout1");
    a.emplace("S2", "Sprout2");
    a.emplace("Tl", "Tile");
    return a;
  }();
  return aliases;
}

// Loads the sample with the rows above; `config` replaces the text of the
// configuration row's end, so a test can switch options on.
inline void LoadAreasRules(std::string_view configExtra = {}) {
  std::ifstream in(DUDOD_BOARD_SAMPLE);
  std::stringstream text;
  text << in.rdbuf();
  std::string doc = text.str();
  // The search text begins with a newline, and adding 1 steps past it to the start of the end
  // tag's line: a newline at index 100 puts the rows in at 101. The rows end with a newline of
  // their own, which keeps the tag on its own line. The sample must have this tag on a line
  // indented by exactly two spaces.
  doc.insert(doc.find("\n  </Piece>") + 1, kAreasRows);
  // Searches the text as it has now grown, so no offset needs correcting. The rows just added
  // contain no PieceGroup end tag, so they cannot draw the match to themselves.
  doc.insert(doc.find("\n  </PieceGroup>") + 1, kAreasGroups);
  // The extra text becomes the last content of the first GameConfigInfo element, after the fields
  // already there.
  if (!configExtra.empty()) doc.insert(doc.find("</GameConfigInfo>"), configExtra);
  Infos::LoadRuleTables(doc);
}

class AreasTest : public BoardTest {
protected:
  // The order matters. The base set-up comes first because board is inherited from it, and the
  // rules are loaded before the level is looked up by key. The double goes in last, so its Calls
  // start empty of anything the level set-up did.
  void SetUp() override {
    BoardTest::SetUp();
    LoadAreasRules(ConfigExtra());
    board->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    ops = AreasDouble::Install(*board);
  }
  // SetUp runs after construction, so an override in a derived fixture takes effect. The returned
  // view must point at text that outlives the call, such as a literal.
  virtual std::string_view ConfigExtra() const { return {}; }

  // The text may use the short names of AreasAliases, such as K for Blocker.
  std::vector<PiecePtr> Layout(std::string_view text) { return PutBoardText(*board, text, AreasAliases()); }
  // Looks at the Main layer alone; KeyAt takes the layer as an argument.
  PiecePtr At(std::int32_t u, std::int32_t v) const { return board->LayerMain().GetPieceShared(u, v); }
  // An empty cell reads as a dot, so a test can compare cells as text without checking for null.
  std::string KeyAt(const BoardLayer& layer, std::int32_t u, std::int32_t v) const {
    const DudodPiece* p = layer.GetPiece(u, v);
    return p ? p->TypeId() : ".";
  }

  // The same object that the board's seams hold, so calls made by the board show up here at once.
  std::shared_ptr<AreasDouble> ops;
};

}  // namespace Vavovi::Game::Testing
