// The serialized fields of the camera behaviours, as scene and template files name them.
#include "Script/Cam/CamTypes.h"

#include "Script/Cam/CamFollow.h"
#include "Script/Cam/CamZoomToHook.h"
#include "Script/Cam/CameraShake.h"
#include "platform/core/serialize.h"

namespace deepline {

// The strings are keys in saved files, so they must stay even if a member is renamed.
void CamFollow::DescribeFields(pf::FieldList<CamFollow>& f) {
    f.Field("target", &CamFollow::target)
        .Field("smoothTime", &CamFollow::smoothTime);
}

// m_BaseSize is left out because it is read from the camera at run time.
void CamZoomToHook::DescribeFields(pf::FieldList<CamZoomToHook>& f) {
    f.Field("target", &CamZoomToHook::target)
        .Field("zoomFromScale", &CamZoomToHook::zoomFromScale)
        .Field("maxZoom", &CamZoomToHook::maxZoom)
        .Field("smoothTime", &CamZoomToHook::smoothTime);
}

// Strength and elapsed time belong to a running shake and are not authored.
void CameraShake::DescribeFields(pf::FieldList<CameraShake>& f) {
    f.Field("seconds", &CameraShake::seconds).Field("frequency", &CameraShake::frequency);
}

// Scene and template files find each behaviour by the string given here.
void RegisterCamTypes() {
    pf::RegisterBehaviour<CamFollow>("CamFollow");
    pf::RegisterBehaviour<CamZoomToHook>("CamZoomToHook");
    pf::RegisterBehaviour<CameraShake>("CameraShake");
}

}  // namespace deepline
