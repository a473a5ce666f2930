#pragma once
// A HUD read-out of a number in a fixed format ("KM 12.34", a score): the text is made again only
// when the number it shows changes, since most frames move a distance or a stretch time by less
// than its last digit.
#include <string>

namespace engine {
class Text;
}

namespace game {

class FixedNumberText {
 public:
  explicit FixedNumberText(int decimals, std::string prefix = "")
      : decimals_(decimals), prefix_(std::move(prefix)) {}

  // Puts prefix + FormatFixed(value, decimals) on `label` (nothing without one).
  void Show(engine::Text* label, double value);

 private:
  int decimals_;
  std::string prefix_;
  bool formatted_ = false;
  double shown_ = 0.0;  // RoundFixed of the value text_ was made for
  std::string text_;
};

}  // namespace game
