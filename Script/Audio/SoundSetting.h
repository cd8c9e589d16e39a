#pragma once
// The player's sound switch, kept in the settings store under "SoundOn": 1 (the default, also
// without a store) plays the game's sounds, 0 mutes them. Only a change by the player writes it,
// so a player who never touches the switch finds no new key in the store.
namespace deepline {

inline constexpr const char* kSoundOnKey = "SoundOn";

bool StoredSoundOn();
// Mutes or unmutes the running game's sounds (nothing when there are none).
void ApplySoundOn(bool on);
// Applies it, stores it and flushes the store at once, so it is kept even if the game is killed.
void StoreSoundOn(bool on);

}  // namespace deepline
