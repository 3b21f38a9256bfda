// The defence editor's level builder as the seasoned sample player reaches
// it, in each of the pack's languages: the home page's defence button, the
// protection cat's window and its button, the battle scene behind the door.
// Each of the builder's three lists opens on a tap with every option seen,
// takes a tap on its last option and shows it; Create then builds the level
// the lists name with the tower count they name. The shipped scenes, packs,
// built-in records and rules, and the sample world's save.
// DUDOD_DEFENSE_BUILDER_SCREENSHOT names a PNG prefix that keeps each open
// list's frame for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "client/app/pop_up_window_component.h"
#include "client/ui/dialogs/defense_setup_dialog.h"
#include "client/ui/pages/defense_editor_fixture_test.h"
#include "game/board/game_plays.h"
#include "game/board/setups/replay_setups.h"
#include "platform/engine/graphic.h"
#include "platform/engine/layout.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

// The parameter: the texts file of a language.
class DefenceEditorBuilder : public PagesTesting::DefenseEditorFixture,
                             public ::testing::WithParamInterface<const char*> {
protected:
  const char* TextsFile() const override { return GetParam(); }

  // Opens the list with a tap on it, sees every option's row and its text
  // (a list that scrolls is scrolled to each), then taps the last option.
  void PickTheLastOption(Engine::Dropdown& list, const std::string& name) {
    ASSERT_FALSE(list.Options.empty()) << name << " offers nothing";
    ASSERT_NO_FATAL_FAILURE(Tap(&list));
    Frames(2);
    ASSERT_TRUE(list.IsExpanded()) << name;
    ASSERT_NE(list.ShownList(), nullptr) << name << " draws no list";
    const int n = static_cast<int>(list.Options.size());
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(name + " option " + std::to_string(i));
      auto* row = list.ShownOption(i);
      ASSERT_NE(row, nullptr);
      if (auto* scroll = row->GetComponentInParent<Engine::ScrollArea>(); scroll && n > 1) {
        scroll->SetVerticalNormalizedPosition(1 - static_cast<float>(i) / static_cast<float>(n - 1));
        Frames(1);
      }
      // A row of plain colour is seen by its text.
      const auto* text = row->GetComponentInChildren<Engine::Text>();
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->GetText(), list.Options[static_cast<std::size_t>(i)].Text);
      EXPECT_SEEN(*world_, &text->GetSceneObject());
    }
    if (const char* prefix = std::getenv("DUDOD_DEFENSE_BUILDER_SCREENSHOT")) {
      std::string error;
      EXPECT_TRUE(backend_->SaveScreenshot(std::string(prefix) + "." + name + ".png", &error)) << error;
    }
    ASSERT_NO_FATAL_FAILURE(Tap(*list.ShownOption(n - 1)));
    Frames(5);
    EXPECT_FALSE(list.IsExpanded()) << name;
    EXPECT_EQ(list.ShownList(), nullptr) << name;
    EXPECT_EQ(list.Value(), n - 1) << name;
    ASSERT_NE(list.CaptionText.Get(), nullptr);
    EXPECT_EQ(list.CaptionText->GetText(), list.Options.back().Text) << name;
    EXPECT_SEEN(*world_, &list.CaptionText->GetSceneObject()) << name;
  }
};

TEST_P(DefenceEditorBuilder, EachListOpensShowsEveryOptionAndCreateBuildsOnTheLastOnes) {
  Vavovi::DefenseSetupDialog* editor = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenTheEditor(editor));
  auto* ranks = editor->RankLevelDropDown.Get();
  auto* levels = editor->LevelDropDown.Get();
  auto* towers = editor->TowerCountDropDown.Get();
  ASSERT_TRUE(ranks && levels && towers);

  // The band first: choosing it fills the level list with its levels.
  ASSERT_NO_FATAL_FAILURE(PickTheLastOption(*ranks, "RankLevelDropDown"));
  ASSERT_NO_FATAL_FAILURE(PickTheLastOption(*levels, "LevelDropDown"));
  ASSERT_NO_FATAL_FAILURE(PickTheLastOption(*towers, "TowerCountDropDown"));
  const auto key = editor->SelectLevelKey();
  ASSERT_TRUE(key && !key->empty()) << "the last level of the last band is chosen";
  EXPECT_EQ(editor->SelectedTowerCount(), Vavovi::DefenseSetupDialog::TowerOptionCount * 10);

  ASSERT_NO_FATAL_FAILURE(Tap(editor->CreateLevelButton.Get()));
  Frames(240);
  const auto setup =
      std::dynamic_pointer_cast<Vavovi::GameSetups::GameSetupDefenseSetup>(Vavovi::Game::GamePlays::Setup());
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->PlayingLevelKey(), key);
  EXPECT_EQ(setup->DefenseTowerCount(), Vavovi::DefenseSetupDialog::TowerOptionCount * 10);
  auto* rebuilt = world_->FindFirstOfType<Vavovi::DefenseSetupDialog>(true);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_TRUE(rebuilt->GetComponent<Vavovi::PopUpWindowComponent>()->IsPoppedUp()) << "the editor opens again";
}

INSTANTIATE_TEST_SUITE_P(Languages, DefenceEditorBuilder,
                         ::testing::Values("en_us.json", "zh_cn.json", "zh_tw.json"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace VavoviScripts::GuiComponent
