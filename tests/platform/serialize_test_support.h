#pragma once
// A behaviour with one field of every serialized kind, and a throw-away assets folder.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/color.h"
#include "platform/math/curve.h"
#include "platform/math/vector.h"

namespace pf::testing {

enum class Mood { Calm = 0, Cross = 3 };  // files name these
enum class Slot { First, Second };        // files give these by number

struct Span {
    float low = 1.0f;
    float high = 2.0f;
    static void DescribeFields(FieldList<Span>& f);
};

class AllKinds : public Behaviour {
public:
    static void DescribeFields(FieldList<AllKinds>& f);

    bool flag = false;
    int count = 7;
    uint8_t small = 9;
    float speed = 1.5f;
    double precise = 0.25;
    std::string label = "plain";
    Mood mood = Mood::Calm;
    Slot slot = Slot::First;
    Vec2 offset{1.0f, 2.0f};
    Vec3 point{0.0f, 0.0f, 0.0f};
    Vec4 bounds{-8.0f, 8.0f, 0.0f, 0.0f};
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    Rect area{0.0f, 0.0f, 1.0f, 1.0f};
    Curve curve;
    std::vector<float> weights{1.0f};
    std::array<int, 3> triple{1, 2, 3};
    std::vector<Mood> moods;
    Span span;
    Handle<SceneObject> target;
    std::vector<Handle<SceneObject>> chunks;
    Handle<AllKinds> peer;
    Handle<Behaviour> anyBehaviour;
    TemplateRef spawn;
    std::vector<TemplateRef> spawns;
};

// A second registered type, derived, with the base's fields before its own.
class MoreKinds : public AllKinds {
public:
    static void DescribeFields(FieldList<MoreKinds>& f);
    int extra = 0;
};

// A registered type that declares no fields.
class NoFields : public Behaviour {};

// A folder made for one test and removed after it.
class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    void Write(const std::string& assetPath, const std::string& text) const;

private:
    std::filesystem::path root_;
};

}  // namespace pf::testing
