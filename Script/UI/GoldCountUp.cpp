#include "Script/UI/GoldCountUp.h"

#include <charconv>

#include "Script/UI/BasePanel.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"

namespace deepline {

namespace {

bool IsFigureDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void GoldCountUp::OnEnable() {
    if (const pf::TextBase* label = Owner().GetBehaviour<pf::TextBase>()) shown = label->GetText();
    const BasePanel* panel = Owner().GetBehaviourInParent<BasePanel>();
    wasOpen = !panel || panel->IsOpen();
}

void GoldCountUp::OnTick() {
    pf::TextBase* label = Owner().GetBehaviour<pf::TextBase>();
    if (!label) return;
    const BasePanel* panel = Owner().GetBehaviourInParent<BasePanel>();
    const bool open = !panel || panel->IsOpen();
    // A new figure, or the panel opening again on the same one, counts anew.
    if (open && (label->GetText() != shown || !wasOpen)) Begin(label->GetText());
    wasOpen = open;
    if (!counting) return;
    if (!open) {
        Finish();
        return;
    }
    elapsed += pf::Engine::Current().Clock().unscaledDeltaTime;
    if (elapsed >= countSeconds) {
        Finish();
        return;
    }
    // Eases out: fast at first, settling on the figure.
    const float t = elapsed / countSeconds;
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    Show(static_cast<int64_t>(static_cast<double>(target) * eased));
}

void GoldCountUp::Begin(const std::string& text) {
    finalText = text;
    shown = text;
    counting = false;
    // The last run of digits is the figure.
    size_t end = text.size();
    while (end > 0 && !IsFigureDigit(text[end - 1])) --end;
    size_t begin = end;
    while (begin > 0 && IsFigureDigit(text[begin - 1])) --begin;
    if (begin == end) return;
    const auto parsed = std::from_chars(text.data() + begin, text.data() + end, target);
    if (parsed.ec != std::errc() || target <= 0) return;
    if (begin > 0 && text[begin - 1] == '-') return;  // a loss is shown as it is
    prefix = text.substr(0, begin);
    suffix = text.substr(end);
    elapsed = 0.0f;
    counting = true;
    if (!subscribed) {
        // A click on the panel's buttons ("Continue", "Back") skips the count.
        if (BasePanel* panel = Owner().GetBehaviourInParent<BasePanel>())
            for (pf::Button* button : panel->Owner().GetBehavioursInChildren<pf::Button>(true))
                button->onClick.Subscribe([this] { Finish(); }, this);
        subscribed = true;
    }
    Show(0);
}

void GoldCountUp::Show(int64_t value) {
    pf::TextBase* label = Owner().GetBehaviour<pf::TextBase>();
    if (!label) return;
    shown = prefix + std::to_string(value) + suffix;
    label->SetText(shown);
}

void GoldCountUp::Finish() {
    if (!counting) return;
    counting = false;
    if (pf::TextBase* label = Owner().GetBehaviour<pf::TextBase>()) label->SetText(finalText);
    shown = finalText;
}

}  // namespace deepline
