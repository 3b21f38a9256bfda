// The windows that offer an advert's doubled reward beside the plain
// choice, on the shipped "MainUI" scene in each shipped language, opened as
// the game opens them: the question of every banking chest of the pack's
// sites (tapped on the site), the chest window's last pair of buttons, and
// a done quest's detail whose quest pays more after an advert. Every
// caption of every button they show reads whole on one line inside its
// button, at 16 pixels or more of the 720 x 1280 screen: the advert's
// caption ("观看视频：奖励×2") once wrapped and left its "×2" on a line of
// its own. DUDOD_AD_CHOICE_SCREENSHOT names a PNG prefix that keeps a frame
// of each window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/entry/card_image_component.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/chest_window.h"
#include "client/ui/dialogs/message_dialogs.h"
#include "client/ui/dialogs/quest_detail_dialog.h"
#include "client/ui/dialogs/site_chest.h"
#include "client/ui/dialogs/site_dialog.h"
#include "client/ui/pages/hosted_windows_fixture_test.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/ads_config.h"
#include "model/core/model_data.h"
#include "model/core/reward_info.h"
#include "model/player/game_data.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/sdl/sdl_renderer.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent::AdChoiceWindows {
namespace {

namespace Model = Vavovi::Model;
namespace QuestModel = Vavovi::QuestModel;
using HostedTesting::HostedWindowsFixture;
using Vavovi::PopUpWindowComponent;

// The smallest text a player reads, in pixels of the 720 x 1280 screen.
constexpr float kSmallestRead = 16.f;

// The keys of the built-in pack's records of `type` (its full name).
std::vector<std::string> PackKeys(const std::string& type) {
  std::vector<std::string> keys;
  std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" / "data.json", std::ios::binary);
  const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto document = Engine::ParseSceneJson(json);
  if (!document) return keys;
  for (const auto& collection : (*document)["DataCollection"].Items())
    for (const auto& row : collection["Data"].Items())
      for (const auto& component : row["Component"].Items())
        if (component["@type"].AsString("") == type) keys.push_back(row["Key"].AsString());
  return keys;
}

class AdChoiceWindows : public HostedWindowsFixture, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    HostedWindowsFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
    // Enough of every banking currency to open any chest.
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    auto save = cache->Data();
    ASSERT_NE(save, nullptr);
    save->Gold = save->Ring = save->Diamond = 100000;
    cache->SetData(save);
    Frames(2);
  }

  // Every caption of every button the open window shows: seen, drawn on
  // one line that holds the whole caption, inside its button, at the
  // floor or above. Returns the captions read.
  std::vector<std::string> ReadButtons(Engine::SceneObject& window) {
    std::vector<std::string> read;
    std::vector<Engine::Button*> buttons;
    window.GetComponentsInChildren<Engine::Button>(buttons);
    const float scale = 1280.f / static_cast<float>(world_->ScreenHeight());
    const float screenHeight = static_cast<float>(world_->ScreenHeight());
    for (auto* button : buttons) {
      if (!button->GetSceneObject().ActiveInHierarchy()) continue;
      std::vector<Engine::Text*> captions;
      button->GetSceneObject().GetComponentsInChildren<Engine::Text>(captions);
      const Engine::Rect box = Engine::Testing::SeenBounds(*world_, button->GetSceneObject());
      for (auto* caption : captions) {
        const std::string shown = caption->DisplayedText();
        if (!caption->IsActiveAndEnabled() || shown.empty()) continue;
        const auto& object = caption->GetSceneObject();
        SCOPED_TRACE(Engine::Testing::PathOf(object) + " \"" + shown + "\"");
        read.push_back(shown);
        EXPECT_SEEN(*world_, &object);
        const Engine::SdlRenderer::DrawnText* drawn = nullptr;
        for (const auto& d : backend_->Drawing().DrawnTexts())
          if (d.Object == object.InstanceId()) drawn = &d;
        if (!drawn || drawn->Lines.empty()) {
          ADD_FAILURE() << "the caption is drawn";
          continue;
        }
        std::string lines;
        for (const auto& line : drawn->Lines) lines += (lines.empty() ? "\"" : " / \"") + line + "\"";
        EXPECT_EQ(drawn->Lines.size(), 1u) << "on one line, drawn as " << lines;
        EXPECT_EQ(drawn->Lines.front(), shown) << "whole, not cut: drawn as " << lines;
        EXPECT_GE(static_cast<float>(drawn->PixelSize) * scale, kSmallestRead)
            << "drawn at " << drawn->PixelSize << " px";
        const Engine::Rect ink{drawn->Ink.x, screenHeight - drawn->Ink.y - drawn->Ink.h, drawn->Ink.w, drawn->Ink.h};
        EXPECT_GT(ink.width, 0.f);
        EXPECT_TRUE(ink.xMin() >= box.xMin() && ink.xMax() <= box.xMax() && ink.yMin() >= box.yMin() &&
                    ink.yMax() <= box.yMax())
            << "the ink " << ink.xMin() << ".." << ink.xMax() << " x " << ink.yMin() << ".." << ink.yMax()
            << " within the button " << box.xMin() << ".." << box.xMax() << " x " << box.yMin() << ".." << box.yMax();
      }
    }
    return read;
  }

  // The advert's caption as the game words it for `rate`.
  std::string AdCaption(float rate) const {
    const auto text = Vavovi::Client::ClientText::GetButtonText_AdditionalReward();
    return text ? text->GetDescriptionFormat(std::initializer_list<Vessa::FormatArg>{rate}) : std::string();
  }

  // Holds the captions read to the window's advert caption among them.
  void ExpectAdCaptionRead(const std::vector<std::string>& read, const std::string& ad) {
    ASSERT_FALSE(ad.empty());
    bool found = false;
    for (const auto& r : read) found = found || r == ad;
    EXPECT_TRUE(found) << "the advert's caption \"" << ad << "\" is among the buttons read";
  }

  void KeepAs(const std::string& which) {
    if (const char* prefix = std::getenv("DUDOD_AD_CHOICE_SCREENSHOT")) {
      std::string error;
      EXPECT_TRUE(backend_->SaveScreenshot(std::string(prefix) + "." + GetParam() + "." + which + ".png", &error))
          << error;
    }
  }
};

// Each banking chest of each of the pack's sites, tapped on its site: the
// question offers the plain claim and the advert's doubled one.
TEST_P(AdChoiceWindows, EveryBankingChestsQuestionReadsItsButtonsOnOneLine) {
  auto* site = world_->FindFirstOfType<Vavovi::SiteDialog>(true);
  auto* question = world_->FindFirstOfType<Vavovi::WatchAdDialog>(true);
  ASSERT_NE(site, nullptr);
  ASSERT_NE(question, nullptr);
  const auto ads = Model::AdsConfig::Default();
  ASSERT_NE(ads, nullptr);
  int asked = 0;
  for (const std::string& key : PackKeys("Vavovi.QuestModel.SiteInfo")) {
    const auto info = Model::ModelData::GetObject<QuestModel::SiteInfo>(key);
    ASSERT_NE(info, nullptr) << key;
    const struct {
      const char* Name;
      Model::CurrencyTypes Currency;
      Engine::Ref<Vavovi::BankingCurrencyComponent> Vavovi::SiteDialog::*Slot;
    } slots[] = {{"first", info->BankingCurrency1, &Vavovi::SiteDialog::BankingCurrency1},
                 {"second", info->BankingCurrency2, &Vavovi::SiteDialog::BankingCurrency2}};
    for (const auto& slot : slots) {
      if (slot.Currency == Model::CurrencyTypes::None) continue;
      SCOPED_TRACE(key + ", the " + slot.Name + " chest");
      auto vo = std::make_shared<Vavovi::ClientModel::SiteDialogVo>();
      vo->Site = info;
      Vessa::Rez::RezMapper::Global()->Handle(vo);
      Seconds(12);
      auto* banking = (site->*slot.Slot).Get();
      ASSERT_NE(banking, nullptr);
      ASSERT_NE(banking->BackGroundButton.Get(), nullptr);
      // The slot's bar lies over its button and passes the tap to it.
      TapOverlay(banking->BackGroundButton.Get()->GetSceneObject());
      Seconds(12);
      ASSERT_TRUE(question->GetComponent<PopUpWindowComponent>()->IsPoppedUp()) << "the tap asks";
      ++asked;
      const auto read = ReadButtons(question->GetSceneObject());
      ExpectAdCaptionRead(read, AdCaption(ads->SiteChestAdditionRate));
      KeepAs("site_" + key + "_" + slot.Name);
      // Its only No: the corner's close.
      ASSERT_NE(question->CloseButton.Get(), nullptr);
      EXPECT_SEEN(*world_, &question->CloseButton.Get()->GetSceneObject());
      TapOverlay(question->CloseButton.Get()->GetSceneObject());
      Seconds(12);
      EXPECT_FALSE(question->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
      Close(site->GetSceneObject());
    }
  }
  EXPECT_GT(asked, 1) << "the pack's sites have banking chests";
}

// The chest window's last pair: OK beside the advert's doubled reward, at
// every rate a caller may give.
TEST_P(AdChoiceWindows, TheChestWindowsLastButtonsReadOnOneLine) {
  auto* chest = world_->FindFirstOfType<Vavovi::ChestGetWindowComponent>(true);
  ASSERT_NE(chest, nullptr);
  const auto ads = Model::AdsConfig::Default();
  ASSERT_NE(ads, nullptr);
  for (const float rate : {ads->SiteChestAdditionRate, 1.5f, 10.f}) {
    SCOPED_TRACE("rate " + std::to_string(rate));
    auto reward = std::make_shared<Model::RewardInfo>();
    reward->Gold = 40;
    auto vo = std::make_shared<Vavovi::ClientModel::ChestGetVo>();
    vo->Reward = reward;
    vo->Quality = Model::ChestQuality::Quality4;
    vo->AdditionalCallBack = Vavovi::ClientModel::ViewCallback([] {});
    vo->AdditionalRate = rate;
    Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::ChestGetVo>(vo);
    auto* additional = chest->AdditionalRewardBtn.Get();
    ASSERT_NE(additional, nullptr);
    // Each card revealed and sent home, Next read on the way.
    std::vector<std::string> read;
    for (int step = 0; step < 20 && !additional->GetSceneObject().ActiveInHierarchy(); ++step) {
      Seconds(40);
      auto* next = chest->nextBtn.Get();
      ASSERT_NE(next, nullptr);
      if (!next->GetSceneObject().ActiveInHierarchy() || !next->Interactable()) continue;
      for (const auto& r : ReadButtons(chest->GetSceneObject())) read.push_back(r);
      TapOverlay(next->GetSceneObject());
    }
    ASSERT_TRUE(additional->GetSceneObject().ActiveInHierarchy()) << "the last pair shows";
    Seconds(40);
    EXPECT_FALSE(read.empty()) << "Next was read";
    ASSERT_NE(chest->OkBtn.Get(), nullptr);
    ASSERT_TRUE(chest->OkBtn.Get()->GetSceneObject().ActiveInHierarchy());
    const auto last = ReadButtons(chest->GetSceneObject());
    EXPECT_EQ(last.size(), 2u) << "OK and the advert's";
    ExpectAdCaptionRead(last, AdCaption(rate));
    if (rate == ads->SiteChestAdditionRate) KeepAs("chest");
    Close(chest->GetSceneObject());
  }
}

// A done quest whose reward an advert doubles: "No thanks" beside the
// advert's caption.
TEST_P(AdChoiceWindows, ADoneQuestsAdvertChoiceReadsOnOneLine) {
  auto* detail = world_->FindFirstOfType<Vavovi::QuestDetailDialog>(true);
  ASSERT_NE(detail, nullptr);
  int offered = 0;
  for (const std::string& key : PackKeys("Vavovi.QuestModel.QuestInfo")) {
    const auto info = Model::ModelData::GetObject<QuestModel::QuestInfo>(key);
    ASSERT_NE(info, nullptr) << key;
    if (!(info->AdsAdditionalReward > 1.0f)) continue;
    SCOPED_TRACE(key);
    ++offered;
    auto quest = std::make_shared<QuestModel::PlayerQuest>();
    quest->Quest = key;
    for (std::size_t i = 0; i < info->Items.size(); ++i) {
      auto progress = std::make_shared<QuestModel::PlayerQuestProgress>();
      progress->Completed = true;
      progress->Progress = info->Items[i] ? info->Items[i]->ValueMax : 0;
      quest->Progress.push_back(progress);
    }
    ASSERT_TRUE(quest->GetIsCompleted());
    auto vo = std::make_shared<Vavovi::ClientModel::QuestDetailDialogVo>();
    vo->Quest = quest;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Seconds(12);
    ASSERT_TRUE(detail->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
    ASSERT_NE(detail->AdsButtonAdditional.Get(), nullptr);
    ASSERT_TRUE(detail->AdsButtonAdditional.Get()->GetSceneObject().ActiveInHierarchy());
    ExpectAdCaptionRead(ReadButtons(detail->GetSceneObject()), AdCaption(info->AdsAdditionalReward));
    KeepAs("quest");
    Close(detail->GetSceneObject());
  }
  EXPECT_GT(offered, 0) << "a quest of the pack pays more after an advert";
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, AdChoiceWindows, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace VavoviScripts::GuiComponent::AdChoiceWindows
