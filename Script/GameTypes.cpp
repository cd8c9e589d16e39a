// The game's behaviour types: the platform's, then each subsystem's list (Script/<Subsystem>/
// <Subsystem>Types.cpp, beside that subsystem's field descriptions). A type missing from its list
// cannot be read from a file: the reader names it and the list of known types, and the tests that
// load every scene and template fail. Kept as plain calls, so neither the linker nor a missing
// include can drop one.
#include "Script/GameTypes.h"

#include "Script/Audio/AudioTypes.h"
#include "Script/Cam/CamTypes.h"
#include "Script/Env/EnvTypes.h"
#include "Script/Feedback/FeedbackTypes.h"
#include "Script/Fish/FishTypes.h"
#include "Script/GamePlay/GamePlayTypes.h"
#include "Script/Hook/HookTypes.h"
#include "Script/Lighting/LightingTypes.h"
#include "Script/Progress/ProgressTypes.h"
#include "Script/UI/UITypes.h"
#include "platform/io/platform_types.h"

namespace deepline {

void RegisterGameTypes() {
    static const bool registered = [] {
        pf::RegisterPlatformTypes();
        RegisterAudioTypes();
        RegisterCamTypes();
        RegisterEnvTypes();
        RegisterFeedbackTypes();
        RegisterFishTypes();
        RegisterGamePlayTypes();
        RegisterHookTypes();
        RegisterLightingTypes();
        RegisterProgressTypes();
        RegisterUITypes();
        return true;
    }();
    (void)registered;
}

}  // namespace deepline
