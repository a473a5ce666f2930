#pragma once
// The device's accelerometer through SDL's sensor API, as the tilt a phone is steered with. A
// desktop has none (Open gives null) and steers with keys or a stick; a phone's reading turns
// into the engine's tilt, in g along the screen as it is shown.
#include <SDL2/SDL_sensor.h>
#include <SDL2/SDL_video.h>

#include <glm/glm.hpp>
#include <memory>
#include <optional>

namespace platform {

class Accelerometer {
 public:
  // The first accelerometer SDL knows (the sensor subsystem started here), or null when there is
  // none.
  static std::unique_ptr<Accelerometer> Open();
  ~Accelerometer();
  Accelerometer(const Accelerometer&) = delete;
  Accelerometer& operator=(const Accelerometer&) = delete;

  // The latest reading as the engine's tilt, or nothing when the sensor gives none.
  std::optional<glm::vec3> Read() const;

  // SDL's reading (m/s², the device's own axes, at rest SDL_STANDARD_GRAVITY away from the
  // ground: upright in portrait +y) as the engine's tilt: g along the screen as shown, x to the
  // right, y up, z out of it, pointing at the ground (flat on a table: z = -1).
  static glm::vec3 ToInput(const float data[3], SDL_DisplayOrientation orientation);

 private:
  explicit Accelerometer(SDL_Sensor* sensor) : sensor_(sensor) {}
  SDL_Sensor* sensor_;
};

}  // namespace platform
