// The clips a game synthesizes at start-up, each by its name and the function that makes it.
// The game registers them (GameContent); scene checks know the names without making any clip.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace gh {

class SoundRecipes {
 public:
  using Make = std::shared_ptr<const AudioClip> (*)();
  struct Recipe {
    std::string name;
    Make make;
  };

  SoundRecipes& add(std::string name, Make make) {
    recipes_.push_back({std::move(name), make});
    return *this;
  }
  bool knows(std::string_view name) const {
    return std::any_of(recipes_.begin(), recipes_.end(), [&](const Recipe& r) { return r.name == name; });
  }
  const std::vector<Recipe>& all() const { return recipes_; }

 private:
  std::vector<Recipe> recipes_;
};

}  // namespace gh
