// The camera widens its view for a grown hook, in step with it, within its bounds.
#include <gtest/gtest.h>

#include "Script/Cam/CamZoomToHook.h"

namespace deepline {
namespace {

TEST(CamZoomToHook, AHookPastTheThresholdWidensTheViewInStepUpToTheLimit) {
    CamZoomToHook zoom;
    struct Case {
        float scale;
        float zoom;
    };
    for (const Case& c : {Case{1.0f, 1.0f}, Case{1.5f, 1.0f}, Case{2.25f, 1.5f}, Case{3.375f, 1.8f}, Case{-2.25f, 1.5f}})
        EXPECT_FLOAT_EQ(zoom.ZoomFor(c.scale), c.zoom) << c.scale;
    zoom.maxZoom = 0.5f;  // a limit below 1 never narrows the view
    EXPECT_FLOAT_EQ(zoom.ZoomFor(3.0f), 1.0f);
    zoom.zoomFromScale = 0.0f;
    EXPECT_FLOAT_EQ(zoom.ZoomFor(3.0f), 1.0f);
}

}  // namespace
}  // namespace deepline
