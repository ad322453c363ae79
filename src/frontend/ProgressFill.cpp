/*
 * Adds up the frame times and turns the sum into the image's fill.
 */
#include "frontend/ProgressFill.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/Image.h"

namespace gh {

void ProgressFill::update() {
  elapsed_ += world().time().deltaTime;
  // With 18 seconds, 9 elapsed give 0.5. The floor of 0.01 avoids a division by zero.
  if (Image* bar = getComponent<Image>()) bar->fillAmount = std::clamp(float(elapsed_ / std::max(seconds, 0.01f)), 0.0f, 1.0f);
}

void ProgressFill::describe(ComponentRegistry& registry) { registry.add<ProgressFill>("ProgressFill").field("seconds", &ProgressFill::seconds); }

}  // namespace gh
