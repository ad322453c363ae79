/*
 * Animates the number in a sibling Text component. Each lateUpdate compares the text with what was
 * last written here: a difference means new text, which is parsed and starts a count, and land
 * ends the count with a sound.
 */
#include "progress/CountUp.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/Text.h"

namespace gh {

void CountUp::lateUpdate() {
  Text* text = getComponent<Text>();
  if (!text) return;
  if (text->text != shown_) {
    // A new text: find its last run of digits, and count that.
    target_ = text->text;
    size_t end = target_.find_last_of("0123456789");
    shown_ = target_;
    if (end == std::string::npos) return;
    size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(target_[begin - 1]))) --begin;
    numberAt_ = begin;
    // 15 digits fit a long long and are held exactly by the double used below.
    numberLength_ = std::min<size_t>(end + 1 - begin, 15);
    number_ = std::stoll(target_.substr(begin, numberLength_));
    startedAt_ = world().time().unscaledTime;
    // A zero is left as it stands, with no count and no sound.
    counting_ = number_ > 0;
  }
  if (!counting_) return;
  const double f = std::clamp((world().time().unscaledTime - startedAt_) / std::max(seconds, 0.01f), 0.0, 1.0);
  // Halfway through the time f is 0.5 and eased 0.75, so 300 shows as 225.
  const double eased = 1 - (1 - f) * (1 - f);  // quick at first, settling onto the number
  const long long value = std::llround(double(number_) * eased);
  shown_ = target_.substr(0, numberAt_) + std::to_string(value) + target_.substr(numberAt_ + numberLength_);
  text->text = shown_;
  if (f >= 1) land();
}

void CountUp::land() {
  counting_ = false;
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (AudioSource* source = o->getComponent<AudioSource>()) {
      source->playOneShot(clip, volume);
      return;
    }
}

void CountUp::describe(ComponentRegistry& registry) {
  registry.add<CountUp>("CountUp").field("seconds", &CountUp::seconds).field("clip", &CountUp::clip).field("volume", &CountUp::volume);
}

}  // namespace gh
