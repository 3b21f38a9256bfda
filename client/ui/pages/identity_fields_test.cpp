// The settings that say which slot, site, adventure or helper a component is
// have no sensible default: a scene that leaves one out would show slot 0
// (or no site) with no word, so the load names it as a missing setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/ui/pages/page_components.h"
#include "platform/engine/world.h"

namespace {

struct IdentityField {
  const char* type;
  const char* key;
  const char* given;  // the key with a value of its kind
};

const IdentityField kIdentityFields[] = {
    {"Gui_Slot_EquipBehavior", "Index", R"("Index": 2)"},
    {"Gui_Item_GoldBuyingChestBehavior", "Index", R"("Index": 1)"},
    {"Gui_Item_ShopChestBehavior", "Index", R"("Index": 1)"},
    {"Gui_SoloAdventureItemBehavior", "Index", R"("Index": 0)"},
    {"Gui_SiteBehavior", "SiteId", R"("SiteId": "S.1")"},
    {"Gui_NpcIconBehavior", "NpcId", R"("NpcId": "Npc.Market")"},
};

class IdentityFieldTest : public ::testing::TestWithParam<IdentityField> {
protected:
  IdentityFieldTest() { Vavovi::RegisterPageComponents(world.Components()); }
  std::vector<std::string> Check(const std::string& settings) {
    const std::string scene = std::string(R"({"name":"Identity","objects":[{"name":"Holder","rect":{},"components":[{"type":")") +
                              GetParam().type + "\"" + settings + "}]}]}";
    std::string error;
    EXPECT_TRUE(world.Scenes().AddDescription(scene, &error)) << error;
    return world.CheckScene("Identity");
  }
  Engine::World world;
};

TEST_P(IdentityFieldTest, LeftOutItIsNamedAndGivenItIsNot) {
  const std::string missing =
      std::string(GetParam().type) + " on \"Holder\" needs \"" + GetParam().key + "\", which the scene leaves out";
  auto left = Check("");
  EXPECT_NE(std::find(left.begin(), left.end(), missing), left.end()) << missing;
  auto given = Check(std::string(", ") + GetParam().given);
  EXPECT_EQ(std::find(given.begin(), given.end(), missing), given.end()) << missing;
  for (const auto& w : given) EXPECT_EQ(w.find("\"" + std::string(GetParam().key) + "\""), std::string::npos) << w;
}

INSTANTIATE_TEST_SUITE_P(Fields, IdentityFieldTest, ::testing::ValuesIn(kIdentityFields),
                         [](const auto& info) { return std::string(info.param.type); });

}  // namespace
