/*
 * Registers the UI's components under the names that data uses for them, tying each field name to
 * a member, and adds checks where a wrong value would leave a component without effect. Checks
 * report through FieldFaults and change nothing in the component. The touch controls share one
 * axis check, which asks the world's InputMap whether a name is known.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/World.h"
#include "engine/input/InputMap.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fade.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/KeyHint.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SettleIn.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchDragArea.h"
#include "engine/ui/TouchStick.h"

namespace gh {

// The quoted names are separate from the C++ ones: renaming a member leaves them as they are,
// while changing a string here changes what data must say.
void describeUiComponents(ComponentRegistry& registry) {
  registry.add<Canvas>("Canvas")
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("match", &Canvas::match)
      .field("expand", &Canvas::expand);
  registry.add<RectTransform>("RectTransform")
      .field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta);
  registry.add<CanvasGroup>("CanvasGroup")
      .field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  // The check wants a CanvasGroup on the same object, since SettleIn does nothing without one. The
  // value of seconds is not checked: zero or less makes the group whole at once.
  registry.add<SettleIn>("SettleIn").field("seconds", &SettleIn::seconds).check(&SettleIn::checkFields);
  registry.add<Image>("Image")
      .field("color", &Image::color)
      .field("sprite", &Image::sprite)
      .field("fillMethod", &Image::fillMethod)
      .field("fillAmount", &Image::fillAmount)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("raycastTarget", &Image::raycastTarget)
      .field("turn", &Image::turn)
      .field("freezesBehind", &Image::freezesBehind)
      .check(&Image::checkFields);
  // No check here: a misspelt alignment is not reported, and the text is centred instead.
  registry.add<Text>("Text")
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("verticalAlignment", &Text::verticalAlignment)
      .field("wrap", &Text::wrap)
      .field("raycastTarget", &Text::raycastTarget);
  registry.add<Button>("Button")
      .field("target", &Button::target)
      .field("targetComponent", &Button::targetComponent)
      .field("operation", &Button::operation)
      .field("argument", &Button::argument)
      .field("objectArgument", &Button::objectArgument)
      .field("interactable", &Button::interactable)
      .field("pressedTint", &Button::pressedTint)
      .field("disabledTint", &Button::disabledTint)
      .check(&Button::checkFields);
  registry.add<FocusScope>("FocusScope")
      .field("firstFocus", &FocusScope::firstFocus)
      .field("cancelButton", &FocusScope::cancelButton)
      .field("markFocus", &FocusScope::markFocus)
      .field("focusable", &FocusScope::focusable)
      .field("waitForFirstFocus", &FocusScope::waitForFirstFocus)
      .field("anyKeyPresses", &FocusScope::anyKeyPresses);
  // Registered without fields: there is nothing to set, but the name must still be known.
  registry.add<KeepClear>("KeepClear");
  registry.add<KeyHint>("KeyHint")
      .field("keyboard", &KeyHint::keyboard)
      .field("gamepad", &KeyHint::gamepad)
      .field("gamepadSign", &KeyHint::gamepadSign);
  registry.add<GridLayout>("GridLayout")
      .field("cellSize", &GridLayout::cellSize)
      .field("spacing", &GridLayout::spacing)
      .field("columns", &GridLayout::columns)
      .field("uprightColumns", &GridLayout::uprightColumns);
  registry.add<Fade>("Fade").field("fadeTime", &Fade::fadeTime).field("holdUntil", &Fade::holdUntil);
  // What a touch control drives is one of the game's axes or buttons (or, for a button's axis or
  // button, nothing), or it would drive nothing at all.
  auto axis = [](const Component& c, FieldFaults& faults, const char* field, const std::string& name, bool optional) {
    // Looked up each time the check runs, through the component's own world, so registering needs
    // no world or InputMap to exist yet.
    const InputMap* map = c.world().service<const InputMap>();
    // An empty name passes only when optional. Without an InputMap every other name is a fault,
    // even a right one, because nothing can vouch for it.
    if (!(optional && name.empty()) && !(map && map->isAxis(name)))
      faults.fault(field, "'" + name + "' is not an axis (" + (map ? map->axisList() : "the game names none") + ")");
  };
  // radius and knob go unchecked: valueFor answers zero for a radius of zero or less, and
  // showValue passes over an empty knob.
  registry.add<TouchStick>("TouchStick")
      .field("horizontalAxis", &TouchStick::horizontalAxis)
      .field("verticalAxis", &TouchStick::verticalAxis)
      .field("radius", &TouchStick::radius)
      .field("knob", &TouchStick::knob)
      .check([axis](const TouchStick& s, FieldFaults& faults) {
        // Both axes are required, so an emptied name is a fault too. Each is checked by itself,
        // and a stick with two wrong names gets two faults, each under its own field.
        axis(s, faults, "horizontalAxis", s.horizontalAxis, false);
        axis(s, faults, "verticalAxis", s.verticalAxis, false);
      });
  // The lambda takes axis by copy, so it holds no reference to a local that ends with this
  // function.
  registry.add<TouchButton>("TouchButton")
      .field("button", &TouchButton::button)
      .field("axis", &TouchButton::axis)
      .field("value", &TouchButton::value)
      .check([axis](const TouchButton& b, FieldFaults& faults) {
        const InputMap* map = b.world().service<const InputMap>();
        // An empty button is allowed, for a control that drives only an axis. One with both names
        // empty passes as well.
        if (!b.button.empty() && !(map && map->isButton(b.button)))
          faults.fault("button", "'" + b.button + "' is not a button the game reads (see its InputMap)");
        // Optional here, unlike the stick's axes: a jump button has no axis to name.
        axis(b, faults, "axis", b.axis, true);
      });
  registry.add<TouchDragArea>("TouchDragArea")
      .field("xAxis", &TouchDragArea::xAxis)
      .field("yAxis", &TouchDragArea::yAxis)
      .field("sensitivity", &TouchDragArea::sensitivity)
      .check([axis](const TouchDragArea& d, FieldFaults& faults) {
        // The defaults "Mouse X" and "Mouse Y" are held to the same rule: the game's InputMap must
        // know them as axes, or each is a fault.
        axis(d, faults, "xAxis", d.xAxis, false);
        axis(d, faults, "yAxis", d.yAxis, false);
      });
}

}  // namespace gh
