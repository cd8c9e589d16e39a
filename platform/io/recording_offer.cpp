/*
 * Keeps one callback for the whole program in a function-local static, empty until set, and calls
 * it on request.
 */
#include "platform/io/recording_offer.h"

namespace pf {

namespace {

std::function<void()>& Offer() {
    static std::function<void()> offer;
    return offer;
}

}  // namespace

void SetRecordingOffer(std::function<void()> offer) { Offer() = std::move(offer); }
bool CanOfferRecording() { return static_cast<bool>(Offer()); }
void OfferRecording() {
    if (Offer()) Offer()();
}

}  // namespace pf
