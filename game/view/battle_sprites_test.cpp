// The battle pack's pictures reach what the battle draws: every sprite the
// battle scene names and every piece kind of the sample rules resolves to a
// file of data/packs/battle, a name that does not is reported by name, and
// the piece views, goal icons and digit displays take their sprites by name.
#include "game/view/battle_sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/engine/digi_sprite.h"
#include "game/rules/board_kinds.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_view_components.h"
#include "game/view/tile_view/tile_view_test_support.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::Testing {
namespace {

std::string PathOf(const Engine::SceneObject& o) {
  std::string path = o.Name();
  for (const Engine::SceneObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

// The battle scene as the battle opens it: the pack first, then the scene,
// which takes its sprites by name as it loads. No frame runs, so no game
// starts.
class BattleArtTest : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    LoadBoardSample();
    world = std::make_unique<Engine::World>();
    RegisterBattleViewComponents(world->Components());
  }
  void TearDown() override { world.reset(); }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Engine::World> world;
};

TEST_F(BattleArtTest, EverySpriteTheSceneAndTheRulesAskForResolves) {
  const Engine::PackLoadResult pack = Engine::LoadResourcePack(*world, DUDOD_BATTLE_PACK);
  ASSERT_TRUE(pack.Loaded);
  EXPECT_EQ(Joined(pack.Warnings), "");
  world->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
  ASSERT_TRUE(world->LoadScene("Vavovi"));
  EXPECT_EQ(Joined(MissingBattleSprites(*world)), "");

  // Nothing of the scene that draws is left without a picture, but the
  // combo count's and the Hp digits' samples, whose copies take the digits,
  // the pets' transparent hit area, and the result windows' panels,
  // mask, buttons and deck toggles, drawn in plain colours, and the tutorial
  // message's panel and button (plain colours) and its picture, which
  // takes the piece's, and the stick panel's and the skill window's panels
  // and buttons (plain colours), and the reward and boss previews' panels
  // (plain colours).
  const std::vector<std::string> blankOnPurpose = {"Templates/ComboDigit", "Templates/HpDigi/Sample",
                                                   "Templates/Pet/Group/Button", "ResultCanvas/RewardPreview",
                                                   "ResultCanvas/AssessmentPanel",
                                                   "ResultCanvas/AssessmentPanel/Decks/AttackA",
                                                   "ResultCanvas/AssessmentPanel/Decks/AttackB",
                                                   "ResultCanvas/AssessmentPanel/Decks/AttackC",
                                                   "ResultCanvas/AssessmentPanel/Decks/AttackD",
                                                   "ResultCanvas/AssessmentPanel/Decks/AttackE",
                                                   "ResultCanvas/AssessmentPanel/StartButton",
                                                   "ResultCanvas/AssessmentPanel/RefreshButton",
                                                   "ResultCanvas/AssessmentPanel/ExitButton", "ResultCanvas/ResultMask",
                                                   "ResultCanvas/WinPanel",
                                                   "ResultCanvas/WinPanel/OkButton", "ResultCanvas/LosePanel",
                                                   "ResultCanvas/LosePanel/BackButton",
                                                   "DialogCanvas/PieceMessage/Content",
                                                   "DialogCanvas/PieceMessage/Content/Picture",
                                                   "DialogCanvas/PieceMessage/Content/NextButton",
                                                   "SkillTipsCanvas/StickInfoTips", "SkillTipsCanvas/SkillTips",
                                                   "SkillTipsCanvas/SkillTips/Cast",
                                                   "SkillTipsCanvas/SkillTips/Close", "BossPreview/Canvas/Body"};
  std::vector<std::string> blank;
  for (const auto* r : world->FindAllOfType<Engine::SpriteRenderer>(true))
    if (!r->GetSprite()) blank.push_back(PathOf(r->GetSceneObject()));
  for (const auto* image : world->FindAllOfType<Engine::Image>(true))
    if (!image->GetSprite()) blank.push_back(PathOf(image->GetSceneObject()));
  EXPECT_EQ(blank, blankOnPurpose);

  // Each picture a kind names is its own file, none the fallback's. Kinds
  // may name one picture on purpose (a map code's kind naming another's
  // picture by its resource key); two pictures may not share a file.
  const auto fallback = world->GetResources().FindSprite("Pieces/Piece_Miss");
  ASSERT_NE(fallback, nullptr);
  std::map<std::string, std::string> fileOfPicture;
  for (const auto& info : Infos::PieceInfoManager::Global().ToArray()) {
    const auto sprite = FindPieceKindSprite(world->GetResources(), *info);
    ASSERT_NE(sprite, nullptr) << info->Key;
    EXPECT_NE(sprite->File, fallback->File) << info->Key;
    EXPECT_EQ(sprite->Size.x, 64.0f) << info->Key;
    fileOfPicture[info->ResourceKey.empty() ? info->Key : info->ResourceKey] = sprite->File;
  }
  std::vector<std::string> files;
  for (const auto& [picture, file] : fileOfPicture) files.push_back(file);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(std::adjacent_find(files.begin(), files.end()), files.end()) << "two kinds share a file";
}

TEST_F(BattleArtTest, WhatNoPackGivesIsNamed) {
  // No pack at all: the scene's names are placeholders, and every kind and
  // digit is missing. A scene of two named sprites and a blank one.
  ASSERT_TRUE(world->Scenes().AddDescription(R"({"format": 1, "name": "Art", "objects": [
    {"name": "Board", "children": [
      {"name": "Piece", "components": [{"type": "SpriteRenderer", "sprite": "Pieces/NoSuch"}]},
      {"name": "Blank", "components": [{"type": "SpriteRenderer"}]}]},
    {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
     "children": [{"name": "Undo", "rect": {}, "components": [{"type": "Image", "sprite": "Battle/None"}]}]}]})"));
  ASSERT_TRUE(world->LoadScene("Art"));
  const std::vector<std::string> missing = MissingBattleSprites(*world);
  const std::string expected[] = {
      "\"Board/Piece\" names the sprite \"Pieces/NoSuch\", which no pack gives",
      "\"Canvas/Undo\" names the sprite \"Battle/None\", which no pack gives",
      "the piece kind \"Apple\" has no sprite \"Pieces/Apple\"",
      "the piece kind \"Piece_Boss\" has no sprite \"Pieces/Piece_Boss\"",
      "no digit sprite \"Digits/0\"",
      "no digit sprite \"Digits/9\"",
  };
  for (const std::string& line : expected)
    EXPECT_NE(std::find(missing.begin(), missing.end(), line), missing.end()) << line << "\nin\n" << Joined(missing);
  EXPECT_EQ(missing.size(), 2u + Infos::PieceInfoManager::Global().ToArray().size() + 10u);
}

// The tile views' fixture, with the battle pack's sprites in the resources.
class PieceArtTest : public TileViewTest {
protected:
  void SetUp() override {
    TileViewTest::SetUp();
    ASSERT_TRUE(Engine::LoadResourcePack(*world, DUDOD_BATTLE_PACK).Loaded);
  }
  static std::string SpriteOf(const Engine::SceneObject* image) {
    const auto* r = image ? image->GetComponent<Engine::SpriteRenderer>() : nullptr;
    return r && r->GetSprite() ? r->GetSprite()->Name : "(none)";
  }
};

TEST_F(PieceArtTest, APieceShowsItsKindsPictureOrItsShapesOwn) {
  // The fallback shape's image has no sprite of its own in this fixture.
  Row("Cherry")->ResourceKey = "Fig";
  Row("Date")->ResourceKey = "NoSuchArt";
  struct Case {
    const char* Key;
    const char* Shown;
  };
  const Case cases[] = {{"Apple", "Pieces/Apple"},
                        {"Rock1", "Pieces/Rock1"},
                        {"Cherry", "Pieces/Fig"},  // by its resource key
                        {"Date", "(none)"}};       // no such sprite: the shape's own
  std::int32_t u = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    auto piece = Put(c.Key, u++, 0);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(SpriteOf(ViewOf(*piece).ShapeImage()), c.Shown);
  }
}

TEST_F(PieceArtTest, HpDigitsTakeThePacksDigits) {
  // A digit display with a sample renderer to clone, as a scene would give
  // one, and one digit of its own.
  Engine::SceneObject* digits = effectTypes->Templates[PieceEffectKind::HpDigiType].Get();
  ASSERT_NE(digits, nullptr);
  Engine::SceneObject* sample = world->CreateObject("Sample", digits);
  auto* display = digits->GetComponent<Vessa::Extensions::Tessel::DigiSprite>();
  display->DigiFontImage = sample->AddComponent<Engine::SpriteRenderer>()->GetRefAs<Engine::SpriteRenderer>();
  auto own = Engine::MakeSprite("OwnSeven");
  display->Number7 = own;

  auto piece = Put("Apple");
  PieceComponent& view = ViewOf(*piece);
  view.UpdateHp(172, true);
  ASSERT_NE(view.HpDigits(), nullptr);
  auto* shown = view.HpDigits()->GetComponent<Vessa::Extensions::Tessel::DigiSprite>();
  ASSERT_EQ(shown->AllDigi.size(), 3u);
  const char* expected[] = {"Digits/1", "OwnSeven", "Digits/2"};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto* r = shown->AllDigi[i].Get();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->GetSprite(), nullptr) << i;
    EXPECT_EQ(r->GetSprite()->Name, expected[i]);
  }
  EXPECT_EQ(display->Number1, nullptr) << "the template itself is left as it is";
}

}  // namespace
}  // namespace Vavovi::Game::Testing
