// The front end's components: the splash, the loaders, the music, the menus and the showroom.
#pragma once

namespace gh {
class ComponentRegistry;
void describeFrontendComponents(ComponentRegistry& registry);
}  // namespace gh
