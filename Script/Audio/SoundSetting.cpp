/*
 * Reads, applies and stores the sound switch; StoreSoundOn applies before it saves, so a change is
 * heard even when there is no store to keep it.
 */
#include "Script/Audio/SoundSetting.h"

#include "platform/audio/sounds.h"
#include "platform/io/settings_store.h"

namespace deepline {

bool StoredSoundOn() {
    const pf::SettingsStore* store = pf::SettingsStore::Current();
    // Any nonzero value counts as on.
    return !store || store->GetInt(kSoundOnKey, 1) != 0;
}

void ApplySoundOn(bool on) {
    if (pf::Sounds* sounds = pf::Sounds::Current()) sounds->SetMuted(!on);
}

void StoreSoundOn(bool on) {
    ApplySoundOn(on);
    if (pf::SettingsStore* store = pf::SettingsStore::Current()) {
        store->SetInt(kSoundOnKey, on ? 1 : 0);
        store->Flush();
    }
}

}  // namespace deepline
