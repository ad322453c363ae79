// The promotion buttons: each opens the store page of one of the publisher's other apps. Their
// package names are build settings, like the advertising identifiers (AdIds).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;

class Promos : public Component {
 public:
  static const std::string TARROW_BUNDLE_ID;
  static const std::string CORVEND_BUNDLE_ID;
  static const std::string MOSSVALE_BUNDLE_ID;
  static const std::string BELQUIN_BUNDLE_ID;
  static const std::string ULMIRA_BUNDLE_ID;
  static const std::string PENDRICK_BUNDLE_ID;

  Promos() { skipFrames(); }

  void TarrowPromo();
  void BelquinPromo();
  void MossvalePromo();
  void CorvendPromo();
  void UlmiraPromo();
  void PendrickPromo();

  static void describe(ComponentRegistry& registry);
};

}  // namespace gh
