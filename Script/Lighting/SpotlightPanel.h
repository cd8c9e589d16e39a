#pragma once
// The HUD panel of the spotlight: power as a bar and as current over maximum, the hook's depth,
// the range bonus and an on/off indicator. Nobody opens or hides it by name: it fades itself in
// (0.5 s) once the hook is at or below the depth where darkness begins and out again above it.
// Visibility and depth are refreshed every 0.2 s (the first tick refreshes at once; a refresh
// drops the timer's remainder); the power, range and indicator follow the spotlight system's
// events. A fade is started anew at every refresh while its condition holds; the newest one
// governs the alpha.
#include <string>

#include "Script/UI/BasePanel.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"
#include "platform/ui/ui_fwd.h"

namespace deepline {

class DarknessManager;
class HookController;
class SpotlightSystem;

class SpotlightPanel final : public BasePanel {
public:
    std::string powerTextName = "PowerText";
    std::string powerSliderName = "PowerSlider";
    std::string depthTextName = "DepthText";
    std::string rangeBonusTextName = "RangeBonusText";
    std::string spotlightStatusImageName = "SpotlightStatus";

    static constexpr float c_FadeInDuration = 0.5f;

    static void DescribeFields(pf::FieldList<SpotlightPanel>& f);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTick() override;
    // The range label in the new words, for the factor last reported.
    void OnLanguageChanged() override;

private:
    void CacheUIComponents();
    void SetupEvents();
    void TeardownEvents();
    void RefreshVisibility();
    void RefreshDisplay();
    float HookDepth() const;
    void FadeTo(float alpha);
    void OnPowerChanged(float _current, float _max);
    void OnSpotlightToggled(bool _active);
    void OnRangeMultiplierChanged(float _multiplier);

    pf::Handle<pf::Slider> m_PowerSlider;
    pf::Handle<pf::TextLabel> m_PowerText;
    pf::Handle<pf::TextLabel> m_DepthText;
    pf::Handle<pf::TextLabel> m_RangeBonusText;
    pf::Handle<pf::Image> m_StatusImage;
    pf::Handle<HookController> hookController;
    pf::Handle<SpotlightSystem> spotlightSystem;
    pf::Handle<DarknessManager> darknessManager;
    float m_RefreshTimer = 0.0f;
    float m_ShownRangeMultiplier = 0.0f;  // 0: none reported yet; the label keeps its template text
};

}  // namespace deepline
