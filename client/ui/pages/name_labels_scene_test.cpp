// The names the shipped "MainUI" scene shows on its pages: the player's own
// name on the home page (typed at sign-up) and the name of the player who
// holds a resource island. At any length, in Latin and in CJK, each is drawn
// on one line inside its label.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/sdl/sdl_renderer.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"
#include "testing/typed_names.h"

namespace VavoviScripts::GuiComponent {
namespace {

class NameLabelsSceneTest : public PagesTesting::ShippedSceneFixture {
protected:
  void SetUp() override {
    ShippedSceneFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui"}));
    ConnectClient();
    auto save = std::make_shared<Vavovi::Model::GameData>();
    save->CharacterLevel = 1;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(save);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
  }
};

TEST_F(NameLabelsSceneTest, NamesOfEveryLengthStayInsideTheirLabelOnThePages) {
  // The home page's name, and the holder's name on every resource island
  // the map made from its template.
  std::vector<Engine::SceneObject*> labels{world_->Find("Canvas/MainUI/Pages/Strip/HomePage/UserName")};
  ASSERT_NE(labels[0], nullptr);
  for (auto* text : world_->FindAllOfType<Engine::Text>(true)) {
    auto& o = text->GetSceneObject();
    if (o.Name() == "PlayerName" && o.Parent() && o.Parent()->Name().starts_with("ResourceIsland")) labels.push_back(&o);
  }
  ASSERT_GT(labels.size(), 1u) << "a resource island's holder";
  for (auto* o : labels) {
    const std::string path = Engine::Testing::PathOf(*o);
    // Drawn as a held island draws it.
    for (auto* up = o; up; up = up->Parent()) up->SetActive(true);
    auto* label = o->GetComponent<Engine::Text>();
    ASSERT_NE(label, nullptr) << path;
    for (bool cjk : {false, true})
      for (int length = 1; length <= 64; ++length) {
        const std::string name = Vessa::Testing::TypedName(length, cjk);
        label->SetText(name);
        Frames(1);
        SCOPED_TRACE(std::string(path) + " \"" + name + "\"");
        const Engine::SdlRenderer::DrawnText* drawn = nullptr;
        for (const auto& d : backend_->Drawing().DrawnTexts())
          if (d.Object == o->InstanceId()) drawn = &d;
        ASSERT_NE(drawn, nullptr) << "not drawn";
        EXPECT_EQ(drawn->Lines.size(), 1u);
        const SDL_FRect ink = drawn->Ink, box = drawn->Box;
        EXPECT_TRUE(ink.x >= box.x - 0.5f && ink.y >= box.y - 0.5f && ink.x + ink.w <= box.x + box.w + 0.5f &&
                    ink.y + ink.h <= box.y + box.h + 0.5f)
            << "ink " << ink.x << ".." << ink.x + ink.w << " in " << box.x << ".." << box.x + box.w;
      }
  }
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
