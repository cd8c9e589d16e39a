// The serialized fields of the UI behaviours, as scene and template files name them.
#include "platform/ui/ui_types.h"

#include "platform/core/serialize.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/visibility_group.h"

namespace pf {

// Each string is the key a value is stored under and each member pointer is where that value goes.
// A C++ member can be renamed freely while its string stays the same, but a changed string no
// longer matches the files already written with the old key.
void VisibilityGroup::DescribeFields(FieldList<VisibilityGroup>& f) {
    f.Field("alpha", &VisibilityGroup::alpha)
        .Field("interactable", &VisibilityGroup::interactable)
        .Field("blocksPointer", &VisibilityGroup::blocksPointer);
}

void LayoutRect::DescribeFields(FieldList<LayoutRect>& f) {
    f.Field("anchorMin", &LayoutRect::anchorMin)
        .Field("anchorMax", &LayoutRect::anchorMax)
        .Field("pivot", &LayoutRect::pivot)
        .Field("anchoredPosition", &LayoutRect::anchoredPosition)
        .Field("sizeDelta", &LayoutRect::sizeDelta);
}

void UiCanvas::DescribeFields(FieldList<UiCanvas>& f) {
    f.Field("sortingOrder", &UiCanvas::sortingOrder).Field("followsWorld", &UiCanvas::followsWorld);
}

// Described once for the graphics that inherit it: Image, TextLabel and LegacyTextLabel all take
// color and raycastTarget from this list, so a key changed here changes for all three.
void UiGraphic::DescribeFields(FieldList<UiGraphic>& f) {
    f.Field("color", &UiGraphic::color).Field("raycastTarget", &UiGraphic::raycastTarget);
}

void Image::DescribeFields(FieldList<Image>& f) {
    f.Inherit<UiGraphic>()
        .Field("shape", &Image::shape)
        .Field("sprite", &Image::sprite)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillDirection", &Image::fillDirection);
}

// TextBase has no entry in RegisterUiTypes; its list is there for the two labels to inherit, and
// it passes on the UiGraphic fields with its own.
void TextBase::DescribeFields(FieldList<TextBase>& f) {
    f.Inherit<UiGraphic>()
        .Field("text", &TextBase::text)
        .Field("fontSize", &TextBase::fontSize)
        .Field("alignH", &TextBase::alignH)
        .Field("alignV", &TextBase::alignV)
        .Field("wrap", &TextBase::wrap)
        .Field("fit", &TextBase::fit);
}
// Neither label adds a field of its own, so the same text settings fit both type names.
void TextLabel::DescribeFields(FieldList<TextLabel>& f) { f.Inherit<TextBase>(); }
void LegacyTextLabel::DescribeFields(FieldList<LegacyTextLabel>& f) { f.Inherit<TextBase>(); }

// The shared base of Button, Toggle, Slider and InputField, which is likewise described but not
// registered by itself.
void Selectable::DescribeFields(FieldList<Selectable>& f) { f.Field("interactable", &Selectable::interactable); }
void Button::DescribeFields(FieldList<Button>& f) { f.Inherit<Selectable>(); }

void Toggle::DescribeFields(FieldList<Toggle>& f) {
    f.Inherit<Selectable>().Field("isOn", &Toggle::isOn).Field("checkmark", &Toggle::checkmark);
}

void Slider::DescribeFields(FieldList<Slider>& f) {
    f.Inherit<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillRect", &Slider::fillRect);
}

// An input field builds on Selectable and not on TextBase, so its text settings are listed here
// again, and its colour key is textColor where the labels use color.
void InputField::DescribeFields(FieldList<InputField>& f) {
    f.Inherit<Selectable>()
        .Field("text", &InputField::text)
        .Field("fontSize", &InputField::fontSize)
        .Field("textColor", &InputField::textColor);
}

void ScrollView::DescribeFields(FieldList<ScrollView>& f) {
    f.Field("content", &ScrollView::content).Field("horizontal", &ScrollView::horizontal).Field("vertical", &ScrollView::vertical);
}

// A new control needs both halves: a field list like those above and a line here that ties its
// type to the name used in files. The abstract-looking bases are left out because files name the
// concrete controls.
void RegisterUiTypes() {
    RegisterBehaviour<UiCanvas>("UiCanvas");
    RegisterBehaviour<PointerHitTester>("PointerHitTester");
    RegisterBehaviour<LayoutRect>("LayoutRect");
    RegisterBehaviour<VisibilityGroup>("VisibilityGroup");
    RegisterBehaviour<Image>("Image");
    RegisterBehaviour<TextLabel>("TextLabel");
    RegisterBehaviour<LegacyTextLabel>("LegacyTextLabel");
    RegisterBehaviour<Button>("Button");
    RegisterBehaviour<PointerTrigger>("PointerTrigger");
    RegisterBehaviour<Toggle>("Toggle");
    RegisterBehaviour<Slider>("Slider");
    RegisterBehaviour<InputField>("InputField");
    RegisterBehaviour<ScrollView>("ScrollView");
}

}  // namespace pf
