// Writes the scene schema: the field tables of every component type the
// client registers, as data/packs/scene_schema.json, which the scene
// generators and check_scene.py check their objects against before any C++
// runs. With --check FILE it fails when the file is not what the tables
// say, so the two cannot drift apart.
//
//   dudod_scene_schema > data/packs/scene_schema.json
//   dudod_scene_schema --check data/packs/scene_schema.json
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/pages/page_components.h"
#include "framework/engine/rez_component.h"
#include "game/view/battle_view_components.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene.h"

int main(int argc, char** argv) {
  Engine::ComponentRegistry registry;
  Vessa::Extensions::Tessel::RegisterFrameworkComponents(registry);
  Vavovi::RegisterClientComponents(registry);
  Vavovi::RegisterDialogComponents(registry);
  Vavovi::RegisterPageComponents(registry);
  Vavovi::Game::RegisterBattleViewComponents(registry);
  // Developer builds also register the level tester and the debug window;
  // the schema leaves them out in every build, so that each tree checks the
  // same file.
  Engine::ComponentRegistry listed;
  for (const std::string& name : registry.TypeNames())
    if (name != "LevelTestComponent" && name != "DebugWindowComponent")
      listed.Register(name, [&registry, name] { return registry.Create(name); });
  const std::string schema = Engine::FieldSchemaJson(listed);
  if (argc == 1) {
    std::cout << schema;
    return 0;
  }
  if (argc != 3 || std::string_view(argv[1]) != "--check") {
    std::cerr << "usage: dudod_scene_schema [--check FILE]\n";
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in || text.str() != schema) {
    std::cerr << "\"" << argv[2] << "\" is not what the field tables say; write it again with dudod_scene_schema\n";
    return 1;
  }
  return 0;
}
