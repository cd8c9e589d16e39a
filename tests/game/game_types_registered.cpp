// Game tests read the game's scenes and templates: their types are registered before any test runs.
#include "Script/GameTypes.h"

namespace {

[[maybe_unused]] const bool kGameTypesRegistered = (deepline::RegisterGameTypes(), true);

}  // namespace
