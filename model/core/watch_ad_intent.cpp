/*
 * Pairs each WatchAdIntent value with its name in data, so a new enumerator needs a row here too.
 */
#include "model/core/watch_ad_intent.h"

namespace Vavovi::Model {
namespace {

constexpr Vessa::EnumValueName kWatchAdIntent[] = {
    {"Intent0", 0}, {"Intent1", 1}, {"Intent2", 2}, {"Intent3", 3}, {"Intent4", 4},
    {"Intent5", 5}, {"Intent6", 6}, {"Intent7", 7}, {"Intent8", 8},
};

}  // namespace
}  // namespace Vavovi::Model

VESSA_DEFINE_ENUM(Vavovi::Model::WatchAdIntent, "Vavovi.Model.WatchAdIntent", Vavovi::Model::kWatchAdIntent)
