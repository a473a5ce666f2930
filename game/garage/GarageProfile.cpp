#include "game/garage/GarageProfile.h"

#include "engine/profile/Profile.h"

namespace game {

void StoreTogether(const std::vector<ProfileChange>& changes) {
  using engine::Profile;
  for (const ProfileChange& c : changes) {
    if (const int* i = std::get_if<int>(&c.value))
      Profile::SetInt(c.key, *i);
    else if (const float* f = std::get_if<float>(&c.value))
      Profile::SetFloat(c.key, *f);
    else
      Profile::SetString(c.key, std::get<std::string>(c.value));
  }
}

}  // namespace game
