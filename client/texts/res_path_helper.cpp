/*
 * Builds picture names by joining a path prefix, a quality number or currency name, and a state
 * word. The quality path picks its number by a switch, the chest texture by arithmetic in
 * GetChestIndex, so the two differ for qualities outside the first five.
 */
#include "client/texts/res_path_helper.h"

namespace Vavovi {
namespace {

std::string_view OpenClose(bool open) { return open ? "open" : "close"; }

}  // namespace

std::string_view QualityResStateName(QualityResState state) {
  switch (state) {
    case QualityResState::close: return "close";
    case QualityResState::little: return "little";
    case QualityResState::open: return "open";
  }
  // Reached only by a value outside the enumeration; the name is then empty and a path built from
  // it ends in the underscore.
  return {};
}

std::string ResPathHelper::GetChestQualityPath(Model::ChestQuality quality, QualityResState state) {
  std::string_view prefix;
  switch (quality) {
    case Model::ChestQuality::Quality1: prefix = "Chest/Quality1_"; break;
    case Model::ChestQuality::Quality2: prefix = "Chest/Quality2_"; break;
    case Model::ChestQuality::Quality4:
    case Model::ChestQuality::Diamond: prefix = "Chest/Quality4_"; break;
    case Model::ChestQuality::Quality5: prefix = "Chest/Quality5_"; break;
    default: prefix = "Chest/Quality3_"; break;
  }
  std::string out(prefix);
  out += QualityResStateName(state);
  return out;
}

std::int32_t ResPathHelper::GetChestIndex(Model::ChestQuality quality) {
  const auto value = static_cast<std::int32_t>(quality);
  // Quality4 has the value 3 and gives 4; -1 or anything above 4 gives 0.
  return value >= 0 && value <= 4 ? value + 1 : 0;
}

std::string ResPathHelper::GetChestTexture(Model::ChestQuality quality, bool open) {
  std::string out(Path_Chest);
  out += "Quality";
  out += std::to_string(GetChestIndex(quality));
  out += '_';
  out += OpenClose(open);
  return out;
}

std::string ResPathHelper::GetCurrencyTexture(std::string_view currencyName, bool open) {
  std::string out(Path_Currency);
  out += currencyName;
  out += '_';
  out += OpenClose(open);
  return out;
}

}  // namespace Vavovi
