// Other players' names and typed lines in the windows and rows the packs
// build: every label that shows one keeps it inside its rectangle at any
// length, in Latin and in CJK, as the renderer draws it; the fields a
// player types into keep the caret inside; the chat field says what it is
// for and the guild settings' rank stepper says what it sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/dialog_host_fixture_test.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/ui/items/item_components.h"
#include "framework/data/data_storage.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/fake_model_data_test.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/sdl/sdl_renderer.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"
#include "testing/typed_names.h"

namespace VavoviScripts::GuiComponent {
namespace {

class FittedTextsSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    auto game = std::make_shared<Vavovi::Model::GameData>();
    game->Id = 7;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(game);
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterItemComponents(world->Components());
    backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
    ASSERT_TRUE(backend);
    // The art is the ui pack's; the guild windows and the rows are the
    // mainui pack's.
    for (const char* pack : {"ui", "mainui"})
      ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / pack).Loaded)
          << pack;
  }
  void TearDown() override {
    backend.reset();
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }

  // A window popped up, or a row on the host's canvas, as a player finds
  // them; null with a failure when it cannot be made.
  Engine::SceneObject* Open(const std::string& name) {
    const bool window = name.starts_with("Dialogs/");
    auto* host = Vavovi::DialogsTesting::BuildDialogHost(*world, {window ? name : std::string("Dialogs/OkDialog")});
    if (!host) return nullptr;
    Engine::SceneObject* made = nullptr;
    if (window) {
      made = host->Made()[0].Get();
      made->GetComponent<Vavovi::PopUpWindowComponent>()->UIPopUp();
    } else {
      made = Engine::InstantiateTemplate(*world, name, host->GetSceneObject().Parent());
      if (made) made->SetActive(true);
    }
    EXPECT_NE(made, nullptr) << name;
    Vavovi::DialogsTesting::StepFrames(*world, 12, 0.05);
    return made;
  }

  const Engine::SdlRenderer::DrawnText* Drawn(const Engine::SceneObject& o) const {
    for (const auto& d : backend->Drawing().DrawnTexts())
      if (d.Object == o.InstanceId()) return &d;
    return nullptr;
  }

  Vavovi::Model::Testing::FakeModelData data;
  Vavovi::VavoviClientGlobal::TestScope scope;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::shared_ptr<Engine::SdlBackend> backend;
};

bool InkWithin(const SDL_FRect& ink, const SDL_FRect& box) {
  return ink.x >= box.x - 0.5f && ink.y >= box.y - 0.5f && ink.x + ink.w <= box.x + box.w + 0.5f &&
         ink.y + ink.h <= box.y + box.h + 0.5f;
}

std::vector<std::string> RowLabels(const std::string& list, const std::string& label, int rows) {
  std::vector<std::string> paths;
  for (int i = 0; i < rows; ++i) paths.push_back(list + "/Row" + std::to_string(i) + "/" + label);
  return paths;
}

struct FittedLabels {
  std::string Template;
  std::vector<std::string> Labels;  // under the template's root
};

// Every label that shows another player's name, a guild's name or a typed
// line, in each window and row that holds one.
std::vector<FittedLabels> AllFittedLabels() {
  std::vector<std::string> detail = RowLabels("Members", "Name", 5);
  detail.push_back("Name");
  return {
      {"Dialogs/PlayerInfo", {"Name", "GuildGroup/GuildName"}},
      {"Dialogs/GuildDetail", detail},
      {"Dialogs/GuildAdventureRank", RowLabels("Players", "Name", 5)},
      {"Dialogs/GuildTitle", {"Name"}},
      {"GuiItems/GuildBrief", {"Name"}},
      {"GuiItems/GuildMsgChat", {"PlayerName", "Message"}},
      {"GuiItems/GuildMsgReplay", {"PlayerName", "SlotBattleTV/TitleL", "SlotBattleTV/TitleR"}},
      {"GuiItems/GuildMsgCardRequest", {"PlayerName"}},
      {"GuiItems/SlotBattleTV", {"TitleL", "TitleR"}},
      {"GuiItems/SlotBattleHistory", {"Name"}},
      {"GuiItems/GuildAdventurePlayer", {"TextPlayerName"}},
  };
}

void PrintTo(const FittedLabels& c, std::ostream* os) { *os << c.Template; }

class FittedLabelsTest : public FittedTextsSceneTest, public ::testing::WithParamInterface<FittedLabels> {};

// Names of 1 to 64 characters stay inside their label as drawn: shrunk,
// then cut with an ellipsis, never on a second line or past the edge.
TEST_P(FittedLabelsTest, NamesOfEveryLengthStayInsideTheirLabel) {
  const FittedLabels& c = GetParam();
  auto* root = Open(c.Template);
  ASSERT_NE(root, nullptr);
  std::vector<Engine::Text*> labels;
  for (const auto& path : c.Labels) {
    auto* o = root->Find(path);
    ASSERT_NE(o, nullptr) << path;
    // A row a list has not filled yet is shown as a filled one is.
    for (auto* up = o; up && up != root; up = up->Parent()) up->SetActive(true);
    labels.push_back(o->GetComponent<Engine::Text>());
    ASSERT_NE(labels.back(), nullptr) << path;
  }
  for (bool cjk : {false, true})
    for (int length = 1; length <= 64; ++length) {
      const std::string name = Vessa::Testing::TypedName(length, cjk);
      for (auto* label : labels) label->SetText(name);
      world->Step(0.05);
      for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(c.Template + "/" + c.Labels[i] + " \"" + name + "\"");
        const auto* d = Drawn(labels[i]->GetSceneObject());
        ASSERT_NE(d, nullptr) << "not drawn";
        EXPECT_EQ(d->Lines.size(), 1u);
        EXPECT_TRUE(InkWithin(d->Ink, d->Box)) << "ink " << d->Ink.x << ".." << d->Ink.x + d->Ink.w << " x "
                                            << d->Ink.y << ".." << d->Ink.y + d->Ink.h << " in box " << d->Box.x
                                            << ".." << d->Box.x + d->Box.w << " x " << d->Box.y << ".."
                                            << d->Box.y + d->Box.h;
      }
    }
  // A short name is seen whole, at the label's own size.
  for (auto* label : labels) label->SetText("Bo");
  world->Step(0.05);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(c.Template + "/" + c.Labels[i]);
    const auto* d = Drawn(labels[i]->GetSceneObject());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Lines.size(), 1u);
    EXPECT_EQ(d->Lines[0], "Bo");
    // The windows' canvas is at its reference size here: a unit a pixel.
    EXPECT_EQ(d->PixelSize, labels[i]->FontSize);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, FittedLabelsTest, ::testing::ValuesIn(AllFittedLabels()),
                         [](const auto& info) {
                           std::string name = info.param.Template;
                           std::erase_if(name, [](char ch) { return ch == '/'; });
                           return name;
                         });

struct TypedField {
  std::string Window;
  std::string Field;
};

void PrintTo(const TypedField& c, std::ostream* os) { *os << c.Window << "/" << c.Field; }

class TypedFieldTest : public FittedTextsSceneTest, public ::testing::WithParamInterface<TypedField> {};

// Typed past its width, each field keeps its caret and the end of what was
// typed inside it.
TEST_P(TypedFieldTest, TypingPastTheWidthKeepsTheCaretInside) {
  const TypedField& c = GetParam();
  auto* root = Open(c.Window);
  ASSERT_NE(root, nullptr);
  auto* o = root->Find(c.Field);
  ASSERT_NE(o, nullptr) << c.Field;
  auto* field = o->GetComponent<Engine::InputField>();
  ASSERT_NE(field, nullptr);
  auto* text = field->TextComponent.Get();
  ASSERT_NE(text, nullptr);
  field->ActivateInputField();
  ASSERT_TRUE(field->IsFocused());
  for (bool cjk : {false, true})
    for (int length = 1; length <= 64; ++length) {
      const std::string typed = Vessa::Testing::TypedName(length, cjk);
      field->SetText(typed);
      world->Step(0.05);
      SCOPED_TRACE(c.Window + "/" + c.Field + " \"" + field->GetText() + "\"");
      const auto* d = Drawn(text->GetSceneObject());
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->Lines.size(), 1u);
      EXPECT_GT(d->Caret.w, 0);
      EXPECT_TRUE(InkWithin(d->Caret, d->Box)) << "caret at " << d->Caret.x << " past " << d->Box.x + d->Box.w;
      EXPECT_TRUE(InkWithin(d->Ink, d->Box));
      EXPECT_TRUE(field->GetText().ends_with(d->Lines[0])) << d->Lines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, TypedFieldTest,
                         ::testing::Values(TypedField{"Dialogs/GuildChatInput", "Message"},
                                           TypedField{"Dialogs/GuildEdit", "NameInput"},
                                           TypedField{"Dialogs/GuildEdit", "DescInput"},
                                           TypedField{"Dialogs/UserNameInput", "UserName"}),
                         [](const auto& info) {
                           std::string name = info.param.Window + info.param.Field;
                           std::erase_if(name, [](char ch) { return ch == '/'; });
                           return name;
                         });

struct Caption {
  std::string Window;
  std::string Label;
  std::string Key;
};

void PrintTo(const Caption& c, std::ostream* os) { *os << c.Window << "/" << c.Label; }

class CaptionLanguages : public FittedTextsSceneTest,
                         public ::testing::WithParamInterface<std::tuple<Caption, const char*>> {};

// The chat field's hint and the rank stepper's caption are seen in each
// shipped language, with that language's text; the hint goes once a line
// is typed.
TEST_P(CaptionLanguages, TheCaptionIsSeenInItsLanguage) {
  const auto& [c, language] = GetParam();
  const auto texts = Vavovi::ShippedTextsTesting::ShippedTexts(language);
  ASSERT_GT(texts.size(), 100u) << "the language file";
  std::string expected;
  for (const auto& [key, text] : texts)
    if (key == c.Key) expected = text;
  ASSERT_FALSE(expected.empty()) << c.Key << " in " << language;
  Vessa::DataStorage::PushDataLayer();
  struct PopLayer {
    ~PopLayer() { Vessa::DataStorage::PopDataLayer(); }
  } pop;
  int rows = 0;
  Vavovi::ShippedTextsTesting::AddShippedTexts(data, texts, rows);
  auto* root = Open(c.Window);
  ASSERT_NE(root, nullptr);
  auto* o = root->Find(c.Label);
  ASSERT_NE(o, nullptr) << c.Label;
  auto* text = o->GetComponent<Engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), expected);
  EXPECT_SEEN(*world, o);
  const auto* d = Drawn(*o);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(InkWithin(d->Ink, d->Box)) << expected;
  EXPECT_EQ(d->Lines.size(), 1u) << expected;
  // A hint is the placeholder of a field: typing hides it.
  if (auto* field = o->Parent()->GetComponent<Engine::InputField>()) {
    field->SetText("hello");
    world->Step(0.05);
    EXPECT_NOT_SEEN(*world, o);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, CaptionLanguages,
    ::testing::Combine(::testing::Values(Caption{"Dialogs/GuildChatInput", "Message/Placeholder",
                                                 "ClientText.Title_InputChatMessage"},
                                         Caption{"Dialogs/GuildEdit", "MinRankCaption", "ClientText.Title_InputMinRank"}),
                       ::testing::Values("en_us", "zh_cn", "zh_tw")),
    [](const auto& info) {
      std::string name = std::get<0>(info.param).Window + std::get<0>(info.param).Label + std::get<1>(info.param);
      std::erase_if(name, [](char ch) { return ch == '/' || ch == '_'; });
      return name;
    });

}  // namespace
}  // namespace VavoviScripts::GuiComponent
