// The serialized fields of the catch feedback behaviours, as scene and template files name them.
#include "Script/Feedback/FeedbackTypes.h"

#include "Script/Feedback/CatchFeedback.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "platform/core/serialize.h"
#include "platform/render/particle_effect.h"

namespace deepline {

// Each string is the key a value is stored under, so renaming one also means changing the data
// that uses it. The prices list is left out because it is state of the running round.
void CatchFeedback::DescribeFields(pf::FieldList<CatchFeedback>& f) {
    f.Field("hook", &CatchFeedback::hook)
        .Field("bubbles", &CatchFeedback::bubbles)
        .Field("splash", &CatchFeedback::splash)
        .Field("boat", &CatchFeedback::boat)
        .Field("surfaceY", &CatchFeedback::surfaceY)
        .Field("popScale", &CatchFeedback::popScale)
        .Field("popSeconds", &CatchFeedback::popSeconds)
        .Field("riseSeconds", &CatchFeedback::riseSeconds)
        .Field("flySeconds", &CatchFeedback::flySeconds)
        .Field("priceStagger", &CatchFeedback::priceStagger)
        .Field("priceFontSize", &CatchFeedback::priceFontSize)
        .Field("goldCounterOffset", &CatchFeedback::goldCounterOffset);
}

// Ties the class to the type name used in data; a lookup by that name depends on this having run
// first.
void RegisterFeedbackTypes() {
    pf::RegisterBehaviour<CatchFeedback>("CatchFeedback");
}

}  // namespace deepline
