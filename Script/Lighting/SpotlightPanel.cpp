/*
 * Shows spotlight power, range and on/off state together with the hook's depth, and fades the
 * whole panel in once the hook is deep enough. Data comes in two ways: the spotlight system's
 * events push power, range and state, while a timer in OnTick polls the depth for both the label
 * and the visibility. The widgets and scene objects are looked up once in OnCreate and held by
 * handles, so a missing one just leaves its part of the panel unchanged.
 */
#include "Script/Lighting/SpotlightPanel.h"

#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Lighting/DarknessManager.h"
#include "Script/Lighting/SpotlightSystem.h"
#include "Script/UI/Strings.h"
#include "platform/core/engine.h"
#include "platform/io/format.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/visibility_group.h"

namespace deepline {

namespace {

constexpr float kRefreshInterval = 0.2f;
// Depth at which the panel appears when the scene has no darkness manager; it equals that
// manager's default start depth.
constexpr float kFallbackThreshold = 1000.0f;
// The panel counts as shown above this alpha, so a fade does not have to finish before it is
// recognised.
constexpr float kShownAlpha = 0.1f;
const pf::Color kStatusOn{0.0f, 1.0f, 0.0f, 1.0f};
const pf::Color kStatusOff{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

// The order matters: the spotlight system must be found before SetupEvents can subscribe, and the
// widgets are cached first so that an event finds them.
void SpotlightPanel::OnCreate() {
    BasePanel::OnCreate();
    pf::Engine& engine = pf::Engine::Current();
    hookController = engine.FindObjectOfType<HookController>();
    spotlightSystem = engine.FindObjectOfType<SpotlightSystem>();
    darknessManager = engine.FindObjectOfType<DarknessManager>();
    CacheUIComponents();
    SetupEvents();
    // Start invisible and without input; RefreshVisibility then sees an alpha of 0 and fades in
    // when the depth calls for it.
    if (pf::VisibilityGroup* group = canvasGroup.Get()) {
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksPointer = false;
    }
}

void SpotlightPanel::OnDestroy() {
    BasePanel::OnDestroy();
    TeardownEvents();
}

void SpotlightPanel::CacheUIComponents() {
    m_PowerSlider = GetSlider(powerSliderName);
    m_PowerText = GetText(powerTextName);
    m_DepthText = GetText(depthTextName);
    m_RangeBonusText = GetText(rangeBonusTextName);
    // Without a name there is no status image, and OnSpotlightToggled then changes nothing.
    if (spotlightStatusImageName.empty()) return;
    if (const pf::Transform* status = GetTransform().Find(spotlightStatusImageName))
        m_StatusImage = status->Owner().GetBehaviour<pf::Image>();
}

void SpotlightPanel::SetupEvents() {
    SpotlightSystem* spotlight = spotlightSystem.Get();
    if (!spotlight) return;
    spotlight->OnPowerChanged.Subscribe(this, &SpotlightPanel::OnPowerChanged);
    spotlight->OnSpotlightToggled.Subscribe(this, &SpotlightPanel::OnSpotlightToggled);
    spotlight->OnRangeMultiplierChanged.Subscribe(this, &SpotlightPanel::OnRangeMultiplierChanged);
}

// Must mirror SetupEvents: a handler added there needs its removal here, or the spotlight system
// would keep a subscription to a destroyed panel.
void SpotlightPanel::TeardownEvents() {
    SpotlightSystem* spotlight = spotlightSystem.Get();
    if (!spotlight) return;
    spotlight->OnPowerChanged.Unsubscribe(this, &SpotlightPanel::OnPowerChanged);
    spotlight->OnSpotlightToggled.Unsubscribe(this, &SpotlightPanel::OnSpotlightToggled);
    spotlight->OnRangeMultiplierChanged.Unsubscribe(this, &SpotlightPanel::OnRangeMultiplierChanged);
}

void SpotlightPanel::OnTick() {
    m_RefreshTimer -= pf::Engine::Current().Clock().deltaTime;
    if (m_RefreshTimer > 0.0f) return;
    // The timer restarts from the full interval, dropping any overshoot, so a long frame causes
    // one refresh and not several.
    m_RefreshTimer = kRefreshInterval;
    RefreshVisibility();
    RefreshDisplay();
}

float SpotlightPanel::HookDepth() const {
    const HookController* hook = hookController.Get();
    return hook ? hook->CurrentDepth() : 0.0f;
}

void SpotlightPanel::RefreshVisibility() {
    const float depth = HookDepth();
    const DarknessManager* darkness = darknessManager.Get();
    const float threshold = darkness ? darkness->DarkStartDepth() : kFallbackThreshold;
    pf::VisibilityGroup* group = canvasGroup.Get();
    // Being shown implies that there is a group, which is why the fade-out branch uses it without
    // a check.
    const bool shown = group && group->alpha > kShownAlpha;
    // With a threshold of 1000, a hidden panel fades in at exactly 1000 and a shown one fades out
    // at 999.
    if (depth >= threshold && !shown) {
        FadeTo(1.0f);
    } else if (shown && depth < threshold) {
        FadeTo(0.0f);
        group->interactable = false;
        group->blocksPointer = false;
    }
}

void SpotlightPanel::FadeTo(float alpha) {
    // The callbacks capture a copy of the handle, not the panel or a raw pointer, so a tween still
    // running after the group is gone reads 0 and writes nothing.
    const pf::Handle<pf::VisibilityGroup> group = canvasGroup;
    if (!group) return;
    pf::Tweens().FadeTo([group] { return group ? group->alpha : 0.0f; },
                        [group](float value) {
                            if (pf::VisibilityGroup* g = group.Get()) g->alpha = value;
                        },
                        alpha, c_FadeInDuration, group.Get());
}

void SpotlightPanel::RefreshDisplay() {
    if (pf::TextLabel* label = m_DepthText.Get()) label->SetText(pf::Format(strings::Text("light.depth"), HookDepth()));
}

void SpotlightPanel::OnPowerChanged(float _current, float _max) {
    if (pf::Slider* slider = m_PowerSlider.Get()) {
        // The maximum goes first so that the value is set against the new range, as when 100 of
        // 100 becomes 105 of 105.
        slider->SetMaxValue(_max);
        slider->SetValue(_current);
    }
    if (pf::TextLabel* label = m_PowerText.Get()) label->SetText(pf::Format(strings::Text("light.power"), _current, _max));
}

void SpotlightPanel::OnSpotlightToggled(bool _active) {
    if (pf::Image* status = m_StatusImage.Get()) status->color = _active ? kStatusOn : kStatusOff;
}

void SpotlightPanel::OnLanguageChanged() {
    // Replays the last multiplier to rebuild the text in the new language; a value of 0 or less
    // counts as none received. The depth label needs no such step, as the timer rewrites it.
    if (m_ShownRangeMultiplier > 0.0f) OnRangeMultiplierChanged(m_ShownRangeMultiplier);
}

void SpotlightPanel::OnRangeMultiplierChanged(float _multiplier) {
    m_ShownRangeMultiplier = _multiplier;
    pf::TextLabel* label = m_RangeBonusText.Get();
    if (!label) return;
    // A multiplier of 1.2 gives about 20. Gains of 1 % or less, such as 1.005, use the
    // normal-range text.
    const float percent = (_multiplier - 1.0f) * 100.0f;
    label->SetText(percent > 1.0f ? pf::Format(strings::Text("light.range"), percent) : strings::Text("light.range_normal"));
}

}  // namespace deepline
