/*
 * Keeps no clock state itself; each call asks the current device.
 */
#include "framework/foundation/local_time.h"

#include "framework/foundation/environment.h"

namespace Vessa {

float LocalTime::Time() { return Environment::CurrentDevice().Time(); }

}  // namespace Vessa
