/*
 * Checks how reward bundles become display records and which picture the card factory is asked
 * for. Before each test the fixture registers three pets and gives the cached player fixed
 * holdings, so the expected totals can be worked out by hand from those numbers. Warnings logged
 * while records are built are collected and compared as part of the result. The picture tests pass
 * a recording factory to CreateCard and read back both the sequence of calls and the frame left on
 * its single shared card.
 */
#include "client/entry/reward_vo_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/errors.h"
#include "model/cache/client_game_data_cache.h"
#include "model/cache/game_data_cache.h"
#include "model/core/card_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/hotpot_records.h"
#include "model/core/reward_info.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/player/game_data.h"
#include "model/quests/quest_bases.h"
#include "model/quests/quest_icons.h"
#include "model/quests/reward_strategies.h"
#include "model/quests/site_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "framework/engine/tessel_rez_application.h"
#include "platform/engine/log.h"

namespace Vavovi {
namespace {

using Client::ResourceType;
using Model::CurrencyTypes;

// Records every call; answers one card widget whose frame is an indexed
// image of six frames.
class RecordingFactory final : public ICardImageFactory {
public:
  // The world owns the card object and this class keeps a raw pointer to it, so the world must
  // outlive the factory. The six sprites are named frame0 to frame5 after their index, which lets
  // a test read a chosen index back as a name.
  explicit RecordingFactory(Engine::World& world) {
    auto* o = world.CreateObject("card");
    card = o->AddComponent<CardImageComponent>();
    auto* frame = world.CreateUIObject("CardType", o);
    auto* image = frame->AddComponent<Engine::Image>();
    auto* indexed = frame->AddComponent<Vessa::Extensions::Tessel::IndexedImage>();
    for (int i = 0; i < 6; ++i) indexed->sprites.push_back(Engine::MakeSprite("frame" + std::to_string(i)));
    indexed->currentSprite = 0;
    // CreateCard reaches the frame through this reference. The image and the indexed image sit on
    // the same object, so a change of index shows up as the sprite of CardType.
    card->CardType = image->GetRefAs<Engine::Image>();
  }
  // Answers "(none)" when no sprite is set, so a failed comparison prints a readable word instead
  // of crashing on a null sprite.
  std::string Frame() const { return card->CardType->GetSprite() ? card->CardType->GetSprite()->Name : "(none)"; }

  // The same card comes back from every call, so a frame set by one CreateCard stays visible until
  // a later one replaces it.
  CardImageComponent* Answer(std::string call) {
    calls.push_back(std::move(call));
    return card;
  }
  CardImageComponent* CreateCurrencyCard(std::string_view key) override { return Answer("currency " + std::string(key)); }
  CardImageComponent* CreateSkill(Model::SkillIcons s) override { return Answer("skill " + std::to_string(int(s))); }
  // Logs the call but gives no card. The log therefore tells a factory that was asked and had
  // nothing from a factory that was never asked.
  CardImageComponent* CreateStickCard(std::string_view) override {
    calls.push_back("stick");
    return nullptr;
  }
  CardImageComponent* CreatePetCard(std::string_view key) override { return Answer("pet " + std::string(key)); }
  CardImageComponent* CreateLevelCard(std::string_view key) override { return Answer("level " + std::string(key)); }
  CardImageComponent* CreateHotpotCard(std::string_view key) override { return Answer("hotpot " + std::string(key)); }
  CardImageComponent* CreateInventoryCard(std::string_view key) override { return Answer("item " + std::string(key)); }
  CardImageComponent* CreateFoodCard(Model::PetFoodType f) override { return Answer("food " + std::to_string(int(f))); }
  CardImageComponent* CreateGameSystem(Model::GameSystemEnum g) override {
    return Answer("system " + std::to_string(int(g)));
  }
  CardImageComponent* CreatePiece(std::string_view key) override { return Answer("piece " + std::string(key)); }
  CardImageComponent* CreateProfession(Model::CardProfession p) override {
    return Answer("profession " + std::to_string(int(p)));
  }
  CardImageComponent* CreateCustom(std::string_view key) override { return Answer("custom " + std::string(key)); }

  CardImageComponent* card = nullptr;
  std::vector<std::string> calls;
};

class RewardVos : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    // Held and Slime share a rarity, so their order depends on count and then on position, while
    // Dragon differs from both by rarity alone.
    for (auto [key, rare] : {std::pair{"Held", Model::RareValue::Normal}, std::pair{"Dragon", Model::RareValue::Legend},
                             std::pair{"Slime", Model::RareValue::Normal}}) {
      auto pet = std::make_shared<Model::PetInfo>();
      pet->Rare = rare;
      pet->Enabled = true;
      data_.Add<Model::PetInfo>(key, pet);
    }
    // The player owns the pet Held and the item Spoon, but neither Dragon nor Slime. Tests use
    // that gap to reach the paths for things the player lacks.
    auto data = std::make_shared<Model::GameData>();
    data->Gold = 1000;
    data->Experience = 20;
    data->Diamond = 5;
    auto held = std::make_shared<Model::PlayerPetItem>();
    held->Pet = std::string("Held");
    held->CardNum = 7;
    held->IsNew = false;
    data->Pets.push_back(held);
    auto spoon = std::make_shared<Model::PlayerInventoryItem>();
    spoon->Item = std::string("Spoon");
    spoon->Count = 9;
    data->InventoryItems.push_back(spoon);
    VavoviClientGlobal::DataCache()->SetData(data);
    // Registered after the player data is in place, so messages logged during the setup above do
    // not enter the expected warnings.
    logId_ = Engine::AddLogListener([this](const Engine::LogMessage& m) {
      if (m.Type == Engine::LogType::Warning) warnings_.push_back(std::string(m.Text));
    });
  }
  // Static, so the captureless lambdas in the tests can call it without a fixture pointer.
  static std::shared_ptr<Model::CardInstance> Card(const char* key, int count) {
    auto c = std::make_shared<Model::CardInstance>();
    c->PetCard = std::string(key);
    c->Count = count;
    return c;
  }
  void TearDown() override {
    // The listener captures this fixture. Left registered, it would write into warnings_ after the
    // fixture is destroyed.
    Engine::RemoveLogListener(logId_);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }
  std::vector<std::string> Warnings() const { return warnings_; }

  // Members are destroyed in reverse order, so the world goes first, then the model data, and the
  // client scope last.
  VavoviClientGlobal::TestScope scope_;
  Model::Testing::FakeModelData data_;
  Engine::World world_;
  std::vector<std::string> warnings_;
  std::uint64_t logId_ = 0;
};

// The total is the amount held minus the amount granted: 1000 gold with 100 granted shows 900.
// Gold may go below zero, 1000 - 1050 = -50. Experience may not: 20 - 50 would be -30, so the
// record shows the 20 held, while 20 - 3 gives 17.
TEST_F(RewardVos, CurrenciesInBundleOrderWithWhatIsHeldBeforeTheGrant) {
  struct Case {
    int gold, diamond, experience;
    std::vector<std::tuple<CurrencyTypes, int, int>> records;  // type, count, total
  } cases[] = {
      {100, 0, 0, {{CurrencyTypes::Gold, 100, 900}}},
      // Gold is not clamped; experience falls back to the amount held.
      {1050, 0, 50, {{CurrencyTypes::Gold, 1050, -50}, {CurrencyTypes::Experience, 50, 20}}},
      {1, 2, 3, {{CurrencyTypes::Gold, 1, 999}, {CurrencyTypes::Diamond, 2, 3}, {CurrencyTypes::Experience, 3, 17}}},
  };
  for (const auto& c : cases) {
    Model::RewardInfo reward;
    reward.Gold = c.gold;
    reward.Diamond = c.diamond;
    reward.Experience = c.experience;
    auto vos = RewardVoHelper::CreateRewardVos(&reward);
    // A currency with amount zero gets no record, so the first case yields one record although
    // three amounts are assigned. The assertion also stops the loop below from indexing past the
    // expected list.
    ASSERT_EQ(vos->size(), c.records.size()) << "gold " << c.gold;
    for (std::size_t i = 0; i < vos->size(); ++i) {
      const auto& vo = *(*vos)[i];
      EXPECT_EQ(vo.Type, ResourceType::Currency);
      EXPECT_EQ(vo.Data.Get<CurrencyTypes>(), std::get<0>(c.records[i]));
      EXPECT_EQ(vo.Count, std::get<1>(c.records[i]));
      EXPECT_EQ(vo.TotalCount, std::get<2>(c.records[i]));
    }
  }
  Model::RewardInfo empty;
  // Comparing shared pointers compares addresses, so this proves that both calls return the same
  // list object, not merely two empty ones.
  EXPECT_EQ(RewardVoHelper::CreateRewardVos(&empty), RewardVoHelper::CreateRewardVos(nullptr));
  EXPECT_TRUE(RewardVoHelper::CreateRewardVos(nullptr)->empty());
}

// Records come as hotpots, cards, items: index 0 is the hotpot, 1 to 4 the sorted cards, 5 and 6
// the items in the order given.
TEST_F(RewardVos, CardsByRarityThenCountAndWhatThePlayerLacksShowsZero) {
  Model::RewardInfo reward;
  reward.Cards = {Card("Dragon", 1), Card("Held", 3), Card("Slime", 1), Card("Slime", 3)};
  auto item = std::make_shared<Model::PlayerInventoryItem>();
  item->Item = std::string("Fork");
  item->Count = 2;
  auto spoon = std::make_shared<Model::PlayerInventoryItem>();
  spoon->Item = std::string("Spoon");
  spoon->Count = 4;
  reward.InventoryItems = {item, spoon};
  auto slot = std::make_shared<Model::HotpotSlotItem>();
  // A key without configuration still produces a record with count 1. Its Data is null, so code
  // that reads the record has to allow for that.
  slot->Hotpot = std::string("NoSuchHotpot");
  reward.Hotpots = {slot};
  auto vos = RewardVoHelper::CreateRewardVos(&reward);
  ASSERT_EQ(vos->size(), 7u);
  EXPECT_EQ((*vos)[0]->Type, ResourceType::Hotpot);
  EXPECT_TRUE((*vos)[0]->Data.IsNull());
  EXPECT_EQ((*vos)[0]->Count, 1);
  EXPECT_EQ((*vos)[0]->TotalCount, 1);
  // Normal 1, then the two Normal 3 in their order, then the Legend.
  std::vector<std::string> order;
  for (int i = 1; i <= 4; ++i) {
    auto card = (*vos)[i]->Data.TryGetRef<Model::CardInstance>();
    order.push_back(*card->PetCard + " " + std::to_string(card->Count));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Slime 1", "Held 3", "Slime 3", "Dragon 1"}));
  EXPECT_EQ((*vos)[2]->TotalCount, 4);  // 7 held minus 3
  // Slime is not held, so the total is 0 and not 0 - 1 = -1. Fork below behaves the same way,
  // while Spoon is held and gives 9 - 4 = 5.
  EXPECT_EQ((*vos)[1]->TotalCount, 0);
  EXPECT_EQ((*vos)[5]->TotalCount, 0);
  EXPECT_EQ((*vos)[6]->TotalCount, 5);
  // One warning is logged per record, not per key, so the two Slime cards warn twice. The sequence
  // follows the sorted cards, which puts Slime before Dragon although Dragon comes first in the
  // bundle.
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"PlayerPetItem not found in my card lib: Slime",
                                                  "PlayerPetItem not found in my card lib: Slime",
                                                  "PlayerPetItem not found in my card lib: Dragon",
                                                  "PlayerInventoryItem not found in my inventory: Fork"}));
  // The argument list is not reordered.
  EXPECT_EQ(*reward.Cards[0]->PetCard, "Dragon");
}

// A card wins over gold. Among currencies the amount does not decide: 1 Jam is chosen over 10
// Gold.
TEST_F(RewardVos, TheOnePictureOfABundle) {
  auto one = [](auto fill) {
    Model::RewardInfo r;
    fill(r);
    return RewardVoHelper::CreateRewardVoOne(&r);
  };
  auto card = one([](Model::RewardInfo& r) {
    r.Gold = 10;
    r.Cards = {Card("Held", 2)};
  });
  ASSERT_TRUE(card);
  EXPECT_EQ(card->Type, ResourceType::Pet);
  // The bundle holds two cards, but the picture record leaves the count at 0.
  EXPECT_EQ(card->Count, 0);
  // Vitality and experience alone give no picture, so callers must handle null even for a bundle
  // that is not empty.
  EXPECT_FALSE(one([](Model::RewardInfo& r) {
    r.Vitality = 5;
    r.Experience = 5;
  }));
  auto jam = one([](Model::RewardInfo& r) {
    r.Gold = 10;
    r.Jam = 1;
  });
  ASSERT_TRUE(jam);
  EXPECT_EQ(jam->Data.Get<CurrencyTypes>(), CurrencyTypes::Jam);
}

TEST_F(RewardVos, SingleRecordsAndTheHotpotCardsPictureAndFrame) {
  EXPECT_FALSE(RewardVoHelper::CreateRewardVoPet(""));
  EXPECT_FALSE(RewardVoHelper::CreateRewardVoInventory(""));
  auto piece = RewardVoHelper::CreateRewardVoPiece("");
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->Data.Get<std::string>(), "");
  auto hotpot = RewardVoHelper::CreateRewardVo(Model::HotpotTypes::Gold, Model::RareValue::Epic);
  auto info = hotpot->Data.TryGetRef<Model::HotpotInfo>();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->ImageKey, std::optional<std::string>("SR"));
  RecordingFactory factory(world_);
  // Starts as true so that the false expected below proves CreateCard writes the flag instead of
  // leaving it alone.
  bool isNew = true;
  EXPECT_EQ(RewardVoHelper::CreateCard(&factory, hotpot.get(), isNew), factory.card);
  EXPECT_FALSE(isNew);
  // The factory key is the image key SR placed behind the prefix "Hotpot.Hotpot_".
  EXPECT_EQ(factory.calls.back(), "hotpot Hotpot.Hotpot_SR");
  EXPECT_EQ(factory.Frame(), "frame4");
  struct Frame {
    Model::HotpotTypes type;
    const char* frame;
  } frames[] = {{Model::HotpotTypes::Vitality, "frame0"}, {Model::HotpotTypes::Diamond, "frame2"},
                {Model::HotpotTypes::Ring, "frame5"}, {Model::HotpotTypes::All, "frame1"}};
  // Each case expects a frame different from the one before it, starting from frame4, so a call
  // that failed to set the frame would be noticed on the shared card.
  for (const auto& f : frames) {
    // The temporary record lives until the end of the full expression, so the raw pointer stays
    // valid during the call.
    RewardVoHelper::CreateCard(&factory, RewardVoHelper::CreateRewardVo(f.type, Model::RareValue::Normal).get(), isNew);
    EXPECT_EQ(factory.Frame(), f.frame);
  }
  // A hotpot known by its key text only gets no card.
  auto byKey = std::make_shared<Client::RewardVo>();
  byKey->Type = ResourceType::Hotpot;
  byKey->Data = Vessa::Boxed(std::string("Hotpot.Key"));
  EXPECT_EQ(RewardVoHelper::CreateCard(&factory, byKey.get(), isNew), nullptr);
}

TEST_F(RewardVos, CreateCardSetsTheNewFlagForPetsOnly) {
  RecordingFactory factory(world_);
  bool isNew = false;
  EXPECT_THROW(RewardVoHelper::CreateCard(nullptr, nullptr, isNew), Vessa::ArgumentNullException);
  RewardVoHelper::CreateCard(&factory, RewardVoHelper::CreateRewardVoPet("Dragon").get(), isNew);
  // Dragon is absent from the player's pets and counts as new. Held is present with IsNew false,
  // so the next call must clear the flag again.
  EXPECT_TRUE(isNew);
  RewardVoHelper::CreateCard(&factory, RewardVoHelper::CreateRewardVoPet("Held").get(), isNew);
  EXPECT_FALSE(isNew);
  isNew = true;
  RewardVoHelper::CreateCard(&factory, RewardVoHelper::CreateRewardVo(CurrencyTypes::Gold).get(), isNew);
  EXPECT_FALSE(isNew);
  auto stick = std::make_shared<Client::RewardVo>();
  stick->Type = ResourceType::Stick;
  EXPECT_EQ(RewardVoHelper::CreateCard(&factory, stick.get(), isNew), nullptr);
  stick->Type = ResourceType::None;
  EXPECT_EQ(RewardVoHelper::CreateCard(&factory, stick.get(), isNew), nullptr);
  // Five records went in but four calls are logged: Stick reached the factory and got null,
  // whereas None returned null without asking it.
  EXPECT_EQ(factory.calls, (std::vector<std::string>{"pet Dragon", "pet Held", "currency Gold", "stick"}));
}

// Without a handler the offer shows its reward, 5 gold. Once a handler is named its icon decides
// alone: the empty icon gives null and does not fall back to the gold.
TEST_F(RewardVos, AShopOffersHandlerIconWinsEvenWhenItGivesNothing) {
  QuestModel::SiteShopItem offer;
  offer.Reward = std::make_shared<Model::RewardInfo>();
  offer.Reward->Gold = 5;
  EXPECT_EQ(RewardVoHelper::CreateRewardVo(&offer)->Data.Get<CurrencyTypes>(), CurrencyTypes::Gold);
  auto handler = std::make_shared<QuestModel::RewardStrategyInfo>();
  handler->Icon = std::make_shared<QuestModel::QuestIcon_Empty>();
  data_.Add<QuestModel::RewardStrategyInfo>("Handler", handler);
  offer.CustomRewardHandler = std::string("Handler");
  EXPECT_FALSE(RewardVoHelper::CreateRewardVo(&offer));
  auto skill = std::make_shared<QuestModel::QuestIcon_Skill>();
  skill->SkillIcon = static_cast<Model::SkillIcons>(2);
  // The configuration shares this handler object, so replacing its icon changes what the next
  // lookup finds without registering it again.
  handler->Icon = skill;
  auto vo = RewardVoHelper::CreateRewardVo(&offer);
  ASSERT_TRUE(vo);
  EXPECT_EQ(vo->Type, ResourceType::Skill);
}

TEST_F(RewardVos, RewardItemsAnswerTheirRecordsOnceTheClientFilledTheHooks) {
  // Must run before the first record is requested from a reward item, because the items build
  // their records through these hooks.
  RewardVoHelper::InstallRewardItemViews();
  Model::RewardItemCurrency gold;
  gold.Currency = CurrencyTypes::Gold;
  gold.Value = 30;
  auto vo = RewardVoHelper::CreateRewardVo(&gold);
  ASSERT_TRUE(vo);
  EXPECT_EQ(vo->Count, 30);
  // A single item shows the full amount held, 1000, whereas a bundle granting 30 gold would show
  // 970. The card below likewise shows 7, not 7 - 1 = 6.
  EXPECT_EQ(vo->TotalCount, 1000);
  Model::RewardItemRareCard rare;
  rare.Rare = Model::RareValue::Epic;
  rare.Count = 2;
  // No particular pet is known for a reward by rarity, so Data carries a text key built for the
  // rarity instead of a card.
  EXPECT_EQ(RewardVoHelper::CreateRewardVo(&rare)->Data.Get<std::string>(), "CardEpic");
  Model::RewardItemCard card;
  card.Card = std::string("Held");
  card.Count = 1;
  EXPECT_EQ(RewardVoHelper::CreateRewardVo(&card)->TotalCount, 7);
}

}  // namespace
}  // namespace Vavovi
