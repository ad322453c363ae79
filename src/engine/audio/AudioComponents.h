// The audio component classes that scenes may use.
#pragma once

namespace gh {
class ComponentRegistry;
void describeAudioComponents(ComponentRegistry& registry);
}  // namespace gh
