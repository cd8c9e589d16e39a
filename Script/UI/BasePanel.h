#pragma once
// The behaviour on every panel's root object. It gathers the panel's controls into maps keyed by
// their scene-object names, so game code reaches a control only by its name ("RodLength",
// "Quit") and never holds references into the panel's hierarchy. Each map keeps the first
// control of its kind in hierarchy order for a name; later ones are not reachable by name.
// The panel shows and hides itself through its visibility group, never by deactivating anything,
// and registers with the UI manager under its scene-object name.
// A text whose template text is "@key" shows that key of the string tables (Strings.h), and shows
// it again in the new language when the language changes.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/color.h"
#include "platform/ui/ui_fwd.h"

namespace deepline {

class BasePanel : public pf::Behaviour {
public:
    using UICallback = std::function<void()>;

    // Files set isOpen; subclasses inherit it.
    static void DescribeFields(pf::FieldList<BasePanel>& f);

    // A button of this name closes the panel after its OnClick.
    static constexpr const char* kCloseButtonName = "关闭";

    pf::Handle<pf::VisibilityGroup> canvasGroup;
    pf::Handle<pf::LayoutRect> rectTransform;
    bool isOpen = false;

    // --- collecting and visibility ---
    // Refills the maps and (re)subscribes the controls' callbacks; callbacks of an earlier run are
    // removed first, so each control keeps exactly one of each.
    void CollectUIComponents();
    void RefreshUIComponents() { CollectUIComponents(); }
    void Open();
    void Close();
    void Toggle();
    bool IsOpen() const { return isOpen; }
    bool IsVisible() const { return isOpen; }

    // --- buttons ---
    pf::Button* GetButton(const std::string& buttonName) const;
    void SetButtonOnClick(const std::string& buttonName, UICallback onClick);
    void SetButtonOnPress(const std::string& buttonName, UICallback onPress);
    void SetButtonOnRelease(const std::string& buttonName, UICallback onRelease);
    void SetButtonVisible(const std::string& buttonName, bool isVisible);

    // --- input fields ---
    pf::InputField* GetInputField(const std::string& inputFieldName) const;
    void SetInputFieldText(const std::string& inputFieldName, const std::string& text);
    std::string GetInputFieldText(const std::string& inputFieldName) const;
    void SetInputFieldInteractable(const std::string& inputFieldName, bool isInteractable);
    void SetInputFieldVisible(const std::string& inputFieldName, bool isVisible);

    // --- texts: a text label first, then a legacy text label, unless said otherwise ---
    pf::TextBase* GetTextComponent(const std::string& textName) const;
    // The text label only; a name held only by a legacy label warns twice and gives none.
    pf::TextLabel* GetText(const std::string& textName) const;
    pf::LegacyTextLabel* GetText_Legacy(const std::string& textName) const;
    void SetText(const std::string& textName, const std::string& text);
    // Silent: the empty string when no text has the name.
    std::string GetTextContent(const std::string& textName) const;
    void SetTextColor(const std::string& textName, const pf::Color& color);
    void SetTextVisible(const std::string& textName, bool isVisible);

    // --- toggles and sliders ---
    pf::Toggle* GetToggle(const std::string& toggleName) const;
    void SetToggleIsOn(const std::string& toggleName, bool isOn);
    bool GetToggleIsOn(const std::string& toggleName) const;
    pf::Slider* GetSlider(const std::string& sliderName) const;
    void SetSliderValue(const std::string& sliderName, float value);
    float GetSliderValue(const std::string& sliderName) const;

    // --- any control: buttons, input fields, texts, toggles, sliders, images, in that order ---
    void SetUIVisible(const std::string& uiName, bool isVisible);

protected:
    // Subclasses overriding these call the base first.
    void OnCreate() override;
    void OnDestroy() override;
    virtual void OnClick(const std::string& /*btnName*/) {}
    virtual void OnValueChanged(const std::string& /*toggleName*/, bool /*value*/) {}
    // After the language changed and the keyed texts were set anew; texts set by code set theirs here.
    virtual void OnLanguageChanged() {}

    std::unordered_map<std::string, pf::Handle<pf::Button>> buttons;
    std::unordered_map<std::string, pf::Handle<pf::InputField>> inputFields;
    std::unordered_map<std::string, pf::Handle<pf::TextLabel>> textElements;
    std::unordered_map<std::string, pf::Handle<pf::LegacyTextLabel>> legacyTextElements;
    std::unordered_map<std::string, pf::Handle<pf::Toggle>> toggles;
    std::unordered_map<std::string, pf::Handle<pf::Slider>> sliders;
    std::unordered_map<std::string, pf::Handle<pf::ScrollView>> scrollRects;
    std::unordered_map<std::string, pf::Handle<pf::Image>> images;

private:
    template <class T>
    void Gather(std::unordered_map<std::string, pf::Handle<T>>& map);
    void SubscribeButton(pf::Button& button);
    void SubscribeToggle(pf::Toggle& toggle);
    void DropSubscriptions();
    // The text label, else the legacy text label, of this name; none without a warning.
    pf::TextBase* FindText(const std::string& textName) const;
    // FindText, with the text warning when there is none.
    pf::TextBase* RequireText(const std::string& textName) const;
    void Register();
    // Finds the panel's "@key" texts (inactive ones too) and sets each from the string tables.
    void GatherKeyedTexts();
    void ShowKeyedTexts();
    void OnLanguage();

    struct KeyedText {
        pf::Handle<pf::TextBase> label;
        std::string key;
    };
    std::vector<KeyedText> keyedTexts_;

    // What this panel added to its controls' callbacks, so a new collection can take it back.
    struct ButtonSubscription {
        pf::Handle<pf::Button> button;
        pf::EventToken token;
    };
    struct ToggleSubscription {
        pf::Handle<pf::Toggle> toggle;
        pf::EventToken token;
    };
    std::vector<ButtonSubscription> buttonSubscriptions_;
    std::vector<ToggleSubscription> toggleSubscriptions_;
};

}  // namespace deepline
