/*
 * Enters the UI component types in a registry, each under a text name together with the members
 * that can be reached by name. Every field is bound through a member pointer, so its type follows
 * the member's declaration, while the quoted name is a separate string that stays as it is when a
 * member is renamed. Image and Button also hand over a check function; the other types register
 * fields alone.
 */
#include "platform/ui/UiComponents.h"

#include "platform/scene/FieldBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Fade.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchDragArea.h"
#include "platform/ui/TouchStick.h"

namespace gh {

// Nothing here registers at static initialisation; a registry gains these entries when it is
// passed in.
void describeUiComponents(ComponentRegistry& registry) {
  registry.add<Canvas>("Canvas")
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("match", &Canvas::match);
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
  // fillMethod is bound as the image's text, not as the FillMethod enum: Image::method() matches
  // it against lower-case words when asked, so a new fill kind needs a change there and none here.
  registry.add<Image>("Image")
      .field("color", &Image::color)
      .field("sprite", &Image::sprite)
      .field("fillMethod", &Image::fillMethod)
      .field("fillAmount", &Image::fillAmount)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("raycastTarget", &Image::raycastTarget)
      .check(&Image::checkFields);
  registry.add<Text>("Text")
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("verticalAlignment", &Text::verticalAlignment)
      .field("wrap", &Text::wrap)
      .field("raycastTarget", &Text::raycastTarget);
  // Field names may repeat between types, as interactable does for CanvasGroup and Button, because
  // each chain binds to the members of its own type.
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
  registry.add<Fade>("Fade").field("fadeTime", &Fade::fadeTime).field("holdUntil", &Fade::holdUntil);
  registry.add<TouchStick>("TouchStick")
      .field("horizontalAxis", &TouchStick::horizontalAxis)
      .field("verticalAxis", &TouchStick::verticalAxis)
      .field("radius", &TouchStick::radius)
      .field("knob", &TouchStick::knob);
  registry.add<TouchButton>("TouchButton")
      .field("button", &TouchButton::button)
      .field("axis", &TouchButton::axis)
      .field("value", &TouchButton::value);
  registry.add<TouchDragArea>("TouchDragArea")
      .field("xAxis", &TouchDragArea::xAxis)
      .field("yAxis", &TouchDragArea::yAxis)
      .field("sensitivity", &TouchDragArea::sensitivity);
}

}  // namespace gh
