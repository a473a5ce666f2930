/*
 * Writes a list of keyed values inside a single profile transaction, picking the setter from the
 * type each value holds, and passes the transaction's result back; an error is logged when nothing
 * was stored.
 */
#include "game/garage/GarageProfile.h"

#include "engine/core/Log.h"
#include "engine/profile/Profile.h"

namespace game {

bool StoreTogether(const std::vector<ProfileChange>& changes) {
  using engine::Profile;
  const bool landed = Profile::Transaction([&changes] {
    for (const ProfileChange& c : changes) {
      if (const int* i = std::get_if<int>(&c.value))
        Profile::SetInt(c.key, *i);
      else if (const float* f = std::get_if<float>(&c.value))
        Profile::SetFloat(c.key, *f);
      else
        Profile::SetString(c.key, std::get<std::string>(c.value));
    }
  });
  if (!landed) engine::Log::Error("garage: the purchase could not be stored; nothing was spent");
  return landed;
}

}  // namespace game
