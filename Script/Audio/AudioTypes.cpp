// The serialized fields of the sound behaviours, as scene and template files name them.
#include "Script/Audio/AudioTypes.h"

#include "Script/Audio/GameSounds.h"
#include "Script/Audio/SoundToggle.h"
#include "platform/core/serialize.h"
#include "platform/ui/toggle.h"

namespace deepline {

void GameSounds::DescribeFields(pf::FieldList<GameSounds>& f) {
    f.Field("volume", &GameSounds::volume)
        .Field("catchPitchStep", &GameSounds::catchPitchStep)
        .Field("coinInterval", &GameSounds::coinInterval)
        .Field("ambienceDeepestDepth", &GameSounds::ambienceDeepestDepth);
}

void SoundToggle::DescribeFields(pf::FieldList<SoundToggle>& f) { f.Field("toggle", &SoundToggle::toggle); }

void RegisterAudioTypes() {
    pf::RegisterBehaviour<SoundToggle>("SoundToggle");
    pf::RegisterBehaviour<GameSounds>("GameSounds");
}

}  // namespace deepline
