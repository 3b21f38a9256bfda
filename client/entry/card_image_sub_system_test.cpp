/*
 * Exercises the card factory against a small world built for each test, with templates and sprites
 * registered under the paths the factory reads. A test asks for a card, then looks at the name of
 * the sprite on its Card image, the key it keeps and the error lines a log listener gathers. The
 * factory is a module shared by the whole program, so the application is started and quit around
 * each test while the module object stays the same. Telling sprite names, such as s1 or
 * template-art, show which step last set a picture.
 */
#include "client/entry/card_image_sub_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/entry/card_image_component.h"
#include "client/entry/card_image_test_support.h"
#include "client/entry/resource_sub_system.h"
#include "framework/engine/indexed_image.h"
#include "framework/reactive/rez_mapper.h"
#include "game/rules/rule_tables.h"
#include "framework/foundation/errors.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "framework/engine/tessel_rez_application.h"
#include "platform/engine/log.h"

namespace Vavovi {
namespace {

using Vessa::Extensions::Tessel::IndexedImage;

// The world is a member and so exists before SetUp fills it; TearDown ends it by hand because it
// has to be gone before the singletons are reset and the application quits.
class CardImages : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // A plain pointer is enough here: the static shared pointer inside SharedCardImageModule keeps
    // the module alive.
    factory = SharedCardImageModule();
    // The sprites and materials come from the resource module's producers.
    Vessa::Rez::RezModule::Create<ResourceSubSystem>()->ProvideProducers();
  }
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    // Starting the application starts the modules again, which maps the factory for this test. The
    // reset before it clears what an earlier test's world left in the singletons.
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    logId_ = Engine::AddLogListener([this](const Engine::LogMessage& m) {
      if (m.Type == Engine::LogType::Error) errors_.push_back(std::string(m.Text));
    });
    // A sprite's path is its folder plus the key a test passes, so CreatePetCard("Ace") ends at
    // PetCard/Ace.
    for (const char* name : {"PetCard/Ace", "PetCard/King", "Inventory/Spoon", "Hotpot/Hotpot.Hotpot_SR"})
      Engine::WorldResources(*world_).AddSprite(Engine::MakeSprite(name));
    for (int i = 0; i <= 9; ++i) {
      const auto kind = static_cast<CardImageNames>(i);
      // The four kinds left out take their picture from a key, or show none in the level card's
      // case, so their templates get no IndexedImage. The other six get the pictures s0, s1 and
      // s2.
      const bool indexed = kind != CardImageNames::PetCardImage && kind != CardImageNames::InventoryImage &&
                           kind != CardImageNames::HotpotCardImage && kind != CardImageNames::LevelCardImage;
      CardTemplate("CardImagePrefabs/" + std::string(CardImageName(kind)), indexed ? 3 : -1);
    }
    CardTemplate("CurrencyCard/Gold", -1);
    CardTemplate("NoneCard", -1);
  }
  void TearDown() override {
    // The listener holds this fixture, so it must be removed before the fixture is destroyed.
    Engine::RemoveLogListener(logId_);
    world_.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }

  // A card template: Card (with an indexed image of `sprites` pictures
  // named s0, s1, ... when not -1), a CardType frame and a card back.
  Engine::SceneObject* CardTemplate(const std::string& path, int sprites) {
    auto* t = world_->CreateObject(path);
    auto* cardObj = world_->CreateUIObject("Card", t);
    auto* image = cardObj->AddComponent<Engine::Image>();
    // A copy starts out with this picture, so a card that still shows template-art had no sprite
    // put in by the factory.
    image->SetSprite(Engine::MakeSprite("template-art"));
    image->MaterialRef = std::make_shared<Engine::Material>("own");
    if (sprites >= 0) {
      auto* indexed = cardObj->AddComponent<IndexedImage>();
      for (int i = 0; i < sprites; ++i) indexed->sprites.push_back(Engine::MakeSprite("s" + std::to_string(i)));
      // The index says 0 while the image shows template-art. A card made for value 0 must
      // therefore really set s0, and cannot skip the work because the index already matches.
      indexed->currentSprite = 0;
    }
    auto* card = t->AddComponent<CardImageComponent>();
    card->Card = image->GetRefAs<Engine::Image>();
    card->CardBack = Engine::MakeSprite("back");
    t->SetActive(false);
    Engine::WorldResources(*world_).AddTemplate(path, t->GetRef());
    return t;
  }
  // Gives a word for a missing card or sprite, so a failed comparison prints what was found and a
  // null card does not crash the test.
  static std::string Shown(const CardImageComponent* card) {
    if (!card) return "(no card)";
    auto sprite = card->Card->GetSprite();
    return sprite ? sprite->Name : "(none)";
  }

  static inline CardImageSubSystem* factory = nullptr;
  std::unique_ptr<Engine::World> world_ = std::make_unique<Engine::World>();
  std::vector<std::string> errors_;
  std::uint64_t logId_ = 0;
};

TEST_F(CardImages, CurrencyCardsUseTheirTemplateOrNoneCardWithAnError) {
  auto* gold = factory->CreateCurrencyCard("Gold");
  ASSERT_NE(gold, nullptr);
  // The (Clone) suffix proves that the card is a copy and not the template itself; the missing
  // parent proves that the copy is left for the caller to place.
  EXPECT_EQ(gold->GetSceneObject().Name(), "CurrencyCard/Gold(Clone)");
  EXPECT_EQ(gold->GetSceneObject().Parent(), nullptr);
  EXPECT_TRUE(errors_.empty());
  auto* jam = factory->CreateCurrencyCard("Jam");
  ASSERT_NE(jam, nullptr);
  EXPECT_EQ(jam->GetSceneObject().Name(), "NoneCard(Clone)");
  EXPECT_EQ(errors_, (std::vector<std::string>{"Init currency resource FAILED : Jam"}));
  EXPECT_EQ(factory->CreateStickCard("Anything"), nullptr);
}

// With three pictures, value 1 gives s1 and value 7 stops at the last one, s2; wrapping round
// would have given 7 % 3 = 1, so s1. A custom card is looked up by sprite name instead, and an
// unknown name leaves the template's picture.
TEST_F(CardImages, IndexedKindsShowTheValuesNumberWithinTheList) {
  struct Case {
    const char* what;
    CardImageComponent* card;
    std::string shown;
  } cases[] = {
      {"skill 1", factory->CreateSkill(static_cast<Model::SkillIcons>(1)), "s1"},
      {"food 2", factory->CreateFoodCard(static_cast<Model::PetFoodType>(2)), "s2"},
      {"system past the end", factory->CreateGameSystem(static_cast<Model::GameSystemEnum>(7)), "s2"},
      {"profession 0", factory->CreateProfession(Model::CardProfession::Neutral), "s0"},
      {"custom by name", factory->CreateCustom("s1"), "s1"},
      {"custom unknown name", factory->CreateCustom("CardNope"), "template-art"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.card), c.shown) << c.what;
  // The value -1 asks for a random picture, so each of the three is accepted and the test does not
  // depend on the draw.
  const std::string random = Shown(factory->CreateSkill(static_cast<Model::SkillIcons>(-1)));
  EXPECT_TRUE(random == "s0" || random == "s1" || random == "s2") << random;
  // An empty list changes nothing.
  Engine::WorldResources(*world_).FindTemplate("CardImagePrefabs/FoodImage")->Find("Card")->GetComponent<IndexedImage>()->sprites.clear();
  // The list was emptied on the template, so the copy made here starts without pictures and keeps
  // template-art.
  EXPECT_EQ(Shown(factory->CreateFoodCard(static_cast<Model::PetFoodType>(1))), "template-art");
}

TEST_F(CardImages, AMissingTemplateGivesNothingWithoutALog) {
  // An empty reference takes the place of the PieceImage template that SetUp registered. Unlike a
  // currency card, a piece card has no NoneCard to fall back on.
  Engine::WorldResources(*world_).AddTemplate("CardImagePrefabs/PieceImage", {});
  EXPECT_EQ(factory->CreatePiece("Pepper"), nullptr);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(CardImages, PetCardsSkipAnUnchangedKeyAndTheBackForgetsIt) {
  auto* card = factory->CreatePetCard("Ace");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(Shown(card), "PetCard/Ace");
  EXPECT_EQ(card->CardKey(), std::optional<std::string>("Ace"));
  // The back replaces the kept key as well as the picture. Without that, the next load of Ace
  // would count as unchanged and the card would go on showing its back.
  card->LoadCardBack();
  EXPECT_EQ(Shown(card), "back");
  EXPECT_EQ(card->CardKey(), std::optional<std::string>(""));
  card->LoadPetCard("Ace");
  EXPECT_EQ(Shown(card), "PetCard/Ace");
  // A producer failure leaves the new key, so the same key is not asked
  // for again.
  EXPECT_THROW(card->LoadPetCard("Ghost"), Vessa::ArgumentException);
  EXPECT_EQ(card->CardKey(), std::optional<std::string>("Ghost"));
  // Ghost is now the kept key, so this call returns before it reaches the producer; the picture is
  // still the one from the last load that worked.
  EXPECT_NO_THROW(card->LoadPetCard("Ghost"));
  EXPECT_EQ(Shown(card), "PetCard/Ace");
  // Hotpots have no key test: the producer is asked every time.
  EXPECT_THROW(card->LoadHotpotCard("Ghost"), Vessa::ArgumentException);
  EXPECT_THROW(card->LoadHotpotCard("Ghost"), Vessa::ArgumentException);
  card->LoadHotpotCard("Hotpot.Hotpot_SR");
  EXPECT_EQ(Shown(card), "Hotpot/Hotpot.Hotpot_SR");
  auto* spoon = factory->CreateInventoryCard("Spoon");
  EXPECT_EQ(Shown(spoon), "Inventory/Spoon");
}

TEST_F(CardImages, ChangeSpriteComparesNamesAndTheLevelCardShowsNoPicture) {
  auto* card = factory->CreatePetCard("Ace");
  auto shown = card->Card->GetSprite();
  // A different sprite object with the same name is not put in, which is why the pointer is
  // compared here and not the name. A null sprite is ignored too.
  card->ChangeSprite(Engine::MakeSprite("PetCard/Ace"));
  EXPECT_EQ(card->Card->GetSprite(), shown);
  card->ChangeSprite(nullptr);
  EXPECT_EQ(card->Card->GetSprite(), shown);
  auto* level = factory->CreateLevelCard("Level-1");
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->CardKey().has_value());
  // The template came with a picture, so a null sprite here means that the level card removed it.
  EXPECT_EQ(level->Card->GetSprite(), nullptr);
}

// The card's own material has to be remembered at the first SetGray. If the start in Step recorded
// the material it finds, it would record Materials/Gray, and turning gray off would bring back
// gray.
TEST_F(CardImages, GrayBeforeTheStartStillRestoresTheCardsOwnMaterial) {
  auto* card = factory->CreatePetCard("Ace");
  card->SetGray(true);
  ASSERT_NE(card->Card->MaterialRef, nullptr);
  EXPECT_EQ(card->Card->MaterialRef->Name(), "Materials/Gray");
  world_->Step();  // the start applies the gray wish again
  EXPECT_EQ(card->Card->MaterialRef->Name(), "Materials/Gray");
  card->SetGray(false);
  EXPECT_EQ(card->Card->MaterialRef->Name(), "own");
  EXPECT_FALSE(card->IsGray());
}

TEST_F(CardImages, TheFactoryIsTheMappersFromTheModulesStartToItsEnd) {
  const auto mapped = Vessa::Rez::RezMapper::Global()->Get<ICardImageFactory>();
  EXPECT_EQ(mapped.get(), static_cast<ICardImageFactory*>(factory));
  Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  EXPECT_FALSE(Vessa::Rez::RezMapper::Global()->Get<ICardImageFactory>()) << "released with the module's listeners";
  // Quits and starts once more, in the order the fixture uses. The mapper must then give the same
  // module object and not a new one.
  Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
  EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Get<ICardImageFactory>().get(), static_cast<ICardImageFactory*>(factory));
}

// A piece card shows the "image" child of the piece's shape from the rule
// tables and keeps the card's key.
TEST_F(CardImages, APieceCardShowsThePiecesImageAndKeepsTheKey) {
  auto* shape = world_->CreateObject("Pieces/Apple");
  world_->CreateObject("image", shape)->AddComponent<Engine::SpriteRenderer>()->SetSprite(
      Engine::MakeSprite("apple-art"));
  shape->SetActive(false);
  Engine::WorldResources(*world_).AddTemplate("Pieces/Apple", shape->GetRef());
  auto* bare = world_->CreateObject("Pieces/Bare");
  bare->SetActive(false);
  Engine::WorldResources(*world_).AddTemplate("Pieces/Bare", bare->GetRef());
  // Apple names no ResourceKey and is looked up as Pieces/Apple; Pear names Bare and is looked up
  // as Pieces/Bare, whose shape has no image child.
  Infos::LoadRuleTables(
      "<data><Config><GameConfigInfo><Key>default</Key></GameConfigInfo></Config><Level/><Piece>"
      "<PieceInfo><Key>Apple</Key></PieceInfo><PieceInfo><Key>Pear</Key><ResourceKey>Bare</ResourceKey></PieceInfo>"
      "</Piece><PieceGroup><PieceGroup><Key>G</Key><Pieces><s>Apple</s></Pieces></PieceGroup></PieceGroup></data>");

  auto* card = factory->CreatePetCard("Ace");
  ASSERT_NE(card, nullptr);
  struct Case {
    const char* piece;
    const char* shown;
  };
  // The order matters: Apple sets apple-art first, so the two rows after it can show that the
  // picture stays.
  const Case cases[] = {
      {"Apple", "apple-art"},
      {"Pear", "apple-art"},     // its shape has no image: the picture stays
      {"Nothing", "apple-art"},  // no such piece: nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    card->LoadPieceCard(c.piece);
    EXPECT_EQ(Shown(card), c.shown);
    EXPECT_EQ(card->CardKey(), std::optional<std::string>("Ace"));
  }
  // The kept key still stops a load of the same pet.
  card->LoadPetCard("Ace");
  EXPECT_EQ(Shown(card), "apple-art");
  card->LoadPetCard("King");
  EXPECT_EQ(Shown(card), "PetCard/King");
  // Loads tables without pieces, so that Apple and Pear do not reach a later test.
  Infos::LoadRuleTables(
      "<data><Config><GameConfigInfo><Key>default</Key></GameConfigInfo></Config><Level/><Piece/>"
      "<PieceGroup><PieceGroup><Key>G</Key><Pieces><s>A</s></Pieces></PieceGroup></PieceGroup></data>");
}

}  // namespace
}  // namespace Vavovi
