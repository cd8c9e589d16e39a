#pragma once
// The UI's types by name only, for headers that hold pointers or handles to them.

namespace pf {

class Button;
class Image;
class InputField;
class LayoutRect;
class LegacyTextLabel;
class PointerHitTester;
class PointerTrigger;
class ScrollView;
class Selectable;
class Slider;
class TextBase;
class TextLabel;
class Toggle;
class UiCanvas;
class UiGraphic;
class UiSystem;
class VisibilityGroup;

}  // namespace pf
