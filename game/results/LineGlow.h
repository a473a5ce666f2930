#pragma once
// A line of the results table glows once as its count finishes: the moment its coins stop
// climbing, a soft light swells behind the line and fades, so the eye follows the tally down.
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LineGlow : public engine::Behaviour {
  LS_BEHAVIOUR(LineGlow)

 public:
  static void Reflect(engine::Reflector<LineGlow>& r);

  engine::Text* Count = nullptr;  // scene: the line's coins
  engine::Image* Glow = nullptr;  // scene: behind the line
  float settleFor = 0.15f;        // unchanged this long after climbing: the line is done
  float glowFor = 0.7f;

  void OnEnable() override;
  void Update() override;

  int glows() const { return glows_; }

 private:
  std::string last_;
  float still_ = 0.0f;
  bool climbing_ = false;
  float glowing_ = -1.0f;
  int glows_ = 0;
};

}  // namespace game
