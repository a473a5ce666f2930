#include "platform/sdl/Accelerometer.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace platform {

std::unique_ptr<Accelerometer> Accelerometer::Open() {
  if (!SDL_WasInit(SDL_INIT_SENSOR) && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    if (SDL_Sensor* sensor = SDL_SensorOpen(i)) {
      engine::Log::Info("tilt: from the accelerometer {}", SDL_SensorGetName(sensor));
      return std::unique_ptr<Accelerometer>(new Accelerometer(sensor));
    }
  }
  return nullptr;
}

Accelerometer::~Accelerometer() { SDL_SensorClose(sensor_); }

std::optional<glm::vec3> Accelerometer::Read() const {
  float data[3] = {0.0f, 0.0f, 0.0f};
  if (SDL_SensorGetData(sensor_, data, 3) != 0) return std::nullopt;
  return ToInput(data, SDL_GetDisplayOrientation(0));
}

glm::vec3 Accelerometer::ToInput(const float data[3], SDL_DisplayOrientation orientation) {
  // The reading points away from the ground; the engine's points at it.
  const glm::vec3 device = -glm::vec3(data[0], data[1], data[2]) / SDL_STANDARD_GRAVITY;
  switch (orientation) {
    case SDL_ORIENTATION_LANDSCAPE:  // turned with its right side up
      return {-device.y, device.x, device.z};
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:  // its left side up
      return {device.y, -device.x, device.z};
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
      return {-device.x, -device.y, device.z};
    default:
      return device;
  }
}

}  // namespace platform
