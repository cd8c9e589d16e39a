/*
 * Gives a panel access by object name to the controls below it, and forwards their clicks and
 * toggles to the virtual OnClick and OnValueChanged. OnCreate collects the controls into one map
 * per kind, fills in the texts that name a string key, listens for language changes and then
 * registers with the UIManager. The maps hold handles, so each access goes through Get and copes
 * with null. Opening and closing work through the visibility group that OnCreate makes sure
 * exists. Getters and setters for a missing control mostly log a warning and do nothing.
 */
#include "Script/UI/BasePanel.h"

#include "Script/UI/Strings.h"
#include "Script/UI/UIManager.h"
#include "platform/core/scene_object.h"
#include "platform/base/log.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/visibility_group.h"

namespace deepline {

namespace {

// Each kind text starts with a space because WarnNotFound appends it directly to the control's
// name.
constexpr const char* kButtonKind = " 的按钮";
constexpr const char* kInputFieldKind = " 的输入框";
constexpr const char* kTextKind = " 的文本组件";
constexpr const char* kToggleKind = " 的Toggle";
constexpr const char* kSliderKind = " 的Slider";
constexpr const char* kAnyKind = " 的UI组件";

void WarnNotFound(const std::string& name, const char* kind) { pf::LogWarning("未找到名为 " + name + kind); }

template <class T>
T* Find(const std::unordered_map<std::string, pf::Handle<T>>& map, const std::string& name) {
    // Silent on a miss, unlike Lookup, so it suits code that tries several maps or treats absence
    // as normal. An entry whose handle yields null counts as missing too.
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.Get();
}

// The control of this name, or the warning for its kind and none.
template <class T>
T* Lookup(const std::unordered_map<std::string, pf::Handle<T>>& map, const std::string& name, const char* kind) {
    T* found = Find(map, name);
    if (!found) WarnNotFound(name, kind);
    return found;
}

// Switches the control's whole object, not just the one behaviour, so whatever else sits on that
// object goes with it.
void SetObjectActive(pf::Behaviour& control, bool active) { control.Owner().SetActive(active); }

// Appends a pointer-trigger entry of this kind on the button's object, adding the trigger if needed.
void AddPointerEntry(pf::Button& button, pf::PointerTriggerKind kind, BasePanel::UICallback callback,
                     const pf::Object* owner) {
    pf::SceneObject& object = button.Owner();
    // One trigger per object is shared by press and release entries. Every call adds a further
    // entry, so setting a callback twice makes both run.
    pf::PointerTrigger* trigger = object.GetBehaviour<pf::PointerTrigger>();
    if (!trigger) trigger = object.AddBehaviour<pf::PointerTrigger>();
    pf::PointerTriggerEntry& entry = trigger->AddEntry(kind);
    if (callback) entry.callback.Subscribe(std::move(callback), owner);
}

}  // namespace

// --- collecting ---

template <class T>
void BasePanel::Gather(std::unordered_map<std::string, pf::Handle<T>>& map) {
    // try_emplace keeps the first control of a name; later ones with the same name cannot be
    // reached through the map.
    for (T* control : Owner().GetBehavioursInChildren<T>(true)) map.try_emplace(control->Owner().Name(), control);
}

// Can be run again after the children change. The recorded subscriptions are dropped first, or a
// button found again would report each click twice. Callbacks added through SetButtonOnClick are
// not recorded, so they are not dropped here.
void BasePanel::CollectUIComponents() {
    DropSubscriptions();
    buttons.clear();
    inputFields.clear();
    textElements.clear();
    legacyTextElements.clear();
    toggles.clear();
    sliders.clear();
    scrollRects.clear();
    images.clear();

    // Only the button that enters the map is subscribed, so a second button of the same name never
    // reaches OnClick.
    for (pf::Button* button : Owner().GetBehavioursInChildren<pf::Button>(true))
        if (buttons.try_emplace(button->Owner().Name(), button).second) SubscribeButton(*button);
    Gather(inputFields);
    Gather(textElements);
    // Must follow the gathering of textElements: a legacy label is listed only when no newer label
    // has its name, which keeps a name from being in both maps.
    for (pf::LegacyTextLabel* label : Owner().GetBehavioursInChildren<pf::LegacyTextLabel>(true)) {
        const std::string& name = label->Owner().Name();
        if (!textElements.contains(name)) legacyTextElements.try_emplace(name, label);
    }
    for (pf::Toggle* toggle : Owner().GetBehavioursInChildren<pf::Toggle>(true))
        if (toggles.try_emplace(toggle->Owner().Name(), toggle).second) SubscribeToggle(*toggle);
    Gather(sliders);
    Gather(scrollRects);
    Gather(images);

    // The close button was already subscribed in the loop above, so a click on it both calls
    // OnClick and closes the panel.
    if (pf::Button* close = Find(buttons, kCloseButtonName)) {
        pf::EventToken token = close->onClick.Subscribe([this] { Close(); }, this);
        buttonSubscriptions_.push_back({close, token});
    }
}

void BasePanel::SubscribeButton(pf::Button& button) {
    // The callback captures a handle instead of the reference, and checks it on each click before
    // using the button.
    pf::Handle<pf::Button> handle(&button);
    // The name is read at click time, so a renamed button reports its new name.
    pf::EventToken token = button.onClick.Subscribe(
        [this, handle] {
            if (pf::Button* b = handle.Get()) OnClick(b->Owner().Name());
        },
        this);
    // The token is kept so that DropSubscriptions can remove exactly this callback.
    buttonSubscriptions_.push_back({handle, token});
}

// Works like SubscribeButton, with the toggle's new value passed on along with its name.
void BasePanel::SubscribeToggle(pf::Toggle& toggle) {
    pf::Handle<pf::Toggle> handle(&toggle);
    pf::EventToken token = toggle.onValueChanged.Subscribe(
        [this, handle](bool value) {
            if (pf::Toggle* t = handle.Get()) OnValueChanged(t->Owner().Name(), value);
        },
        this);
    toggleSubscriptions_.push_back({handle, token});
}

// Controls whose handle yields null are skipped. Clearing both lists makes a second call harmless
// and keeps old tokens from being used again.
void BasePanel::DropSubscriptions() {
    for (const ButtonSubscription& s : buttonSubscriptions_)
        if (pf::Button* button = s.button.Get()) button->onClick.Unsubscribe(s.token);
    for (const ToggleSubscription& s : toggleSubscriptions_)
        if (pf::Toggle* toggle = s.toggle.Get()) toggle->onValueChanged.Unsubscribe(s.token);
    buttonSubscriptions_.clear();
    toggleSubscriptions_.clear();
}

// --- lifecycle ---

void BasePanel::OnCreate() {
    // The group has to exist before canvasGroup is fetched below, since Open and Close do nothing
    // without it.
    if (!Owner().GetBehaviour<pf::VisibilityGroup>()) Owner().AddBehaviour<pf::VisibilityGroup>();
    CollectUIComponents();
    rectTransform = Owner().GetBehaviour<pf::LayoutRect>();
    canvasGroup = Owner().GetBehaviour<pf::VisibilityGroup>();
    GatherKeyedTexts();
    strings::LanguageChanged().Subscribe(this, &BasePanel::OnLanguage);
    // Registering comes last, so the manager receives a panel whose maps, handles and texts are
    // already filled.
    Register();
}

void BasePanel::GatherKeyedTexts() {
    keyedTexts_.clear();
    // A label authored as "@shop.gold" is recorded with the key "shop.gold"; a lone "@" stays
    // plain text. ShowKeyedTexts then overwrites the marker, so the key survives only in
    // keyedTexts_, and gathering again would miss labels already translated.
    for (pf::TextBase* label : Owner().GetBehavioursInChildren<pf::TextBase>(true))
        if (label->text.size() > 1 && label->text.front() == '@') keyedTexts_.push_back({label, label->text.substr(1)});
    ShowKeyedTexts();
}

void BasePanel::ShowKeyedTexts() {
    for (const KeyedText& keyed : keyedTexts_)
        if (pf::TextBase* label = keyed.label.Get()) label->SetText(strings::Text(keyed.key));
}

void BasePanel::OnLanguage() {
    // Keyed texts come first, so a derived panel's OnLanguageChanged can still replace any of
    // them.
    ShowKeyedTexts();
    OnLanguageChanged();
}

void BasePanel::Register() {
    // Without a manager the panel still works by itself; it is only left unregistered, with a
    // warning.
    if (UIManager* manager = UIManager::Instance()) {
        manager->RegisterPanel(this);
        return;
    }
    pf::LogWarning("UIManager instance not found. Panel '" + Owner().Name() + "' not registered.");
}

void BasePanel::OnDestroy() {
    // Ends the language subscription made in OnCreate, so a later change does not call into a
    // destroyed panel.
    strings::LanguageChanged().Unsubscribe(this, &BasePanel::OnLanguage);
    if (UIManager::HasInstance()) UIManager::Instance()->UnregisterPanel(this);
}

// --- visibility ---

void BasePanel::Open() {
    // Without a group nothing changes, isOpen included, so the flag never claims an opening that
    // did not happen.
    pf::VisibilityGroup* group = canvasGroup.Get();
    if (!group) return;
    group->alpha = 1.0f;
    group->interactable = true;
    group->blocksPointer = true;
    isOpen = true;
}

// Hides the panel and stops its input but leaves its object active and its subscriptions in place,
// so a language change still updates a closed panel.
void BasePanel::Close() {
    pf::VisibilityGroup* group = canvasGroup.Get();
    if (!group) return;
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksPointer = false;
    isOpen = false;
}

void BasePanel::Toggle() {
    // Goes by the isOpen flag, not by the group's alpha, so code that changes the group directly
    // does not affect the choice.
    if (isOpen)
        Close();
    else
        Open();
}

// --- buttons ---

pf::Button* BasePanel::GetButton(const std::string& buttonName) const { return Lookup(buttons, buttonName, kButtonKind); }

void BasePanel::SetButtonOnClick(const std::string& buttonName, UICallback onClick) {
    // Adds a callback and replaces none: earlier ones stay, and OnClick still runs for a button
    // that was collected.
    if (pf::Button* button = GetButton(buttonName)) button->onClick.Subscribe(std::move(onClick), this);
}

void BasePanel::SetButtonOnPress(const std::string& buttonName, UICallback onPress) {
    if (pf::Button* button = GetButton(buttonName))
        AddPointerEntry(*button, pf::PointerTriggerKind::PointerDown, std::move(onPress), this);
}

void BasePanel::SetButtonOnRelease(const std::string& buttonName, UICallback onRelease) {
    if (pf::Button* button = GetButton(buttonName))
        AddPointerEntry(*button, pf::PointerTriggerKind::PointerUp, std::move(onRelease), this);
}

void BasePanel::SetButtonVisible(const std::string& buttonName, bool isVisible) {
    if (pf::Button* button = GetButton(buttonName)) SetObjectActive(*button, isVisible);
}

// --- input fields ---

pf::InputField* BasePanel::GetInputField(const std::string& inputFieldName) const {
    return Lookup(inputFields, inputFieldName, kInputFieldKind);
}

void BasePanel::SetInputFieldText(const std::string& inputFieldName, const std::string& text) {
    if (pf::InputField* field = GetInputField(inputFieldName)) field->SetText(text);
}

std::string BasePanel::GetInputFieldText(const std::string& inputFieldName) const {
    pf::InputField* field = GetInputField(inputFieldName);
    // A missing field reads as an empty string, the same as an empty field; only the logged
    // warning tells them apart.
    return field ? field->GetText() : std::string();
}

void BasePanel::SetInputFieldInteractable(const std::string& inputFieldName, bool isInteractable) {
    if (pf::InputField* field = GetInputField(inputFieldName)) field->interactable = isInteractable;
}

void BasePanel::SetInputFieldVisible(const std::string& inputFieldName, bool isVisible) {
    if (pf::InputField* field = GetInputField(inputFieldName)) SetObjectActive(*field, isVisible);
}

// --- texts ---

pf::TextBase* BasePanel::FindText(const std::string& textName) const {
    // Newer labels are tried before legacy ones, and nothing is logged, which lets SetUIVisible go
    // on to other kinds.
    if (pf::TextLabel* label = Find(textElements, textName)) return label;
    return Find(legacyTextElements, textName);
}

pf::TextBase* BasePanel::RequireText(const std::string& textName) const {
    pf::TextBase* text = FindText(textName);
    if (!text) WarnNotFound(textName, kTextKind);
    return text;
}

pf::TextBase* BasePanel::GetTextComponent(const std::string& textName) const { return RequireText(textName); }

pf::TextLabel* BasePanel::GetText(const std::string& textName) const {
    // Returns newer labels only. For a legacy text it logs a hint to replace it besides the usual
    // warning and gives null, while GetTextComponent accepts either sort.
    if (pf::TextLabel* label = Find(textElements, textName)) return label;
    if (Find(legacyTextElements, textName)) pf::LogWarning(textName + " 是一个旧版Text组件，建议使用GlyphLabel替换");
    WarnNotFound(textName, kTextKind);
    return nullptr;
}

pf::LegacyTextLabel* BasePanel::GetText_Legacy(const std::string& textName) const {
    return Lookup(legacyTextElements, textName, kTextKind);
}

void BasePanel::SetText(const std::string& textName, const std::string& text) {
    if (pf::TextBase* label = RequireText(textName)) label->SetText(text);
}

std::string BasePanel::GetTextContent(const std::string& textName) const {
    // Uses the silent lookup, so reading a missing text gives an empty string without a warning,
    // unlike SetText.
    pf::TextBase* label = FindText(textName);
    return label ? label->GetText() : std::string();
}

void BasePanel::SetTextColor(const std::string& textName, const pf::Color& color) {
    if (pf::TextBase* label = RequireText(textName)) label->color = color;
}

void BasePanel::SetTextVisible(const std::string& textName, bool isVisible) {
    if (pf::TextBase* label = RequireText(textName)) SetObjectActive(*label, isVisible);
}

// --- toggles and sliders ---

pf::Toggle* BasePanel::GetToggle(const std::string& toggleName) const { return Lookup(toggles, toggleName, kToggleKind); }

void BasePanel::SetToggleIsOn(const std::string& toggleName, bool isOn) {
    if (pf::Toggle* toggle = GetToggle(toggleName)) toggle->SetIsOn(isOn);
}

bool BasePanel::GetToggleIsOn(const std::string& toggleName) const {
    pf::Toggle* toggle = GetToggle(toggleName);
    // A missing toggle reads as off.
    return toggle && toggle->isOn;
}

pf::Slider* BasePanel::GetSlider(const std::string& sliderName) const { return Lookup(sliders, sliderName, kSliderKind); }

void BasePanel::SetSliderValue(const std::string& sliderName, float value) {
    if (pf::Slider* slider = GetSlider(sliderName)) slider->SetValue(value);
}

float BasePanel::GetSliderValue(const std::string& sliderName) const {
    pf::Slider* slider = GetSlider(sliderName);
    // A missing slider reads as 0, which a present slider may also hold; call GetSlider where the
    // difference matters.
    return slider ? slider->value : 0.0f;
}

// --- any control ---

void BasePanel::SetUIVisible(const std::string& uiName, bool isVisible) {
    // If different objects share a name, the first hit in this order is switched and the rest stay
    // as they are. The silent Find is used so that one warning appears after every kind has
    // missed, not one for each.
    pf::Behaviour* control = Find(buttons, uiName);
    if (!control) control = Find(inputFields, uiName);
    if (!control) control = FindText(uiName);
    if (!control) control = Find(toggles, uiName);
    if (!control) control = Find(sliders, uiName);
    if (!control) control = Find(images, uiName);
    if (control)
        SetObjectActive(*control, isVisible);
    else
        WarnNotFound(uiName, kAnyKind);
}

}  // namespace deepline
