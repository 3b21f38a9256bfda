/*
 * Turns a status code into its value name and hands that to the base error twice.
 */
#include "model/cache/vavovi_exception.h"

#include "model/cache/cache_text.h"

namespace Vavovi {

VavoviException::VavoviException(Model::VavoviStatusCode code)
    : ExecuteException(Vessa::NullableString(Storage::Internal::EnumName(code)), Storage::Internal::EnumName(code)) {}

}  // namespace Vavovi
