#pragma once
// What the game may ask of the run's recording: whether it can be handed to the player now (the
// pause panel's "Save replay" in a browser that records) and to hand it over. The app sets the
// offer; without one there is nothing to offer.
#include <functional>

namespace pf {

void SetRecordingOffer(std::function<void()> offer);
bool CanOfferRecording();
// Hands the recording so far to the player (a download in the browser); nothing without an offer.
void OfferRecording();

}  // namespace pf
