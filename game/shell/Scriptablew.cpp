/*
 * Copies the application id from the current settings at construction.
 */
#include "game/shell/Scriptablew.h"

#include "platform/services/Settings.h"

namespace game {

Scriptablew::Scriptablew() : Id(platform::Settings::Current().adverts.applicationId) {}

}  // namespace game
