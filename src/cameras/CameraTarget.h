// Keeps a camera turned towards an object, world up as its up; with no object it does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class CameraTarget : public Component {
 public:
  Ref<GameObject> m_TargetOffset;

  static void describe(ComponentRegistry& registry);

 protected:
  void lateUpdate() override;
};

}  // namespace gh
