// A behaviour of the drawing demo scene (assets/scenes/Demo.json): each click of its button is
// counted on a label and turns the lamp from warm to cold light and back.
#include "app/demo_clicks.h"

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/base/log.h"
#include "platform/core/serialize.h"
#include "platform/render/light2d.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"

namespace app {

class DemoClicks : public pf::Behaviour {
public:
    static void DescribeFields(pf::FieldList<DemoClicks>& f) {
        f.Field("button", &DemoClicks::button).Field("label", &DemoClicks::label).Field("lamp", &DemoClicks::lamp);
    }

    pf::Handle<pf::Button> button;
    pf::Handle<pf::TextBase> label;
    pf::Handle<pf::Light2D> lamp;

protected:
    void OnEnable() override {
        if (button) token_ = button->onClick.Subscribe([this] { OnClick(); }, this);
    }
    void OnDisable() override {
        if (button) button->onClick.Unsubscribe(token_);
    }

private:
    void OnClick() {
        ++clicks_;
        pf::LogInfo("Demo button clicked " + std::to_string(clicks_));
        if (label) label->SetText("点击了 " + std::to_string(clicks_) + " 次");
        if (lamp) lamp->color = clicks_ % 2 ? pf::Color{0.55f, 0.9f, 1.0f, 1.0f} : pf::Color{1.0f, 0.92f, 0.75f, 1.0f};
    }

    pf::EventToken token_ = 0;
    int clicks_ = 0;
};

void RegisterDemoTypes() { pf::RegisterBehaviour<DemoClicks>("DemoClicks"); }

}  // namespace app
