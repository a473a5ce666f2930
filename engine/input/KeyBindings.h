#pragma once
// What each key of a keyboard does, by the key's name as SDL names it ("Return", "Up", "Space",
// "C", ...), so the window and a headless script press a key through the same table: a key can
// hold a play button ("Accelerate", "Boost", ...), move or press the panels' focus, steer by
// tilting the device, and be the back key.
#include <string_view>

namespace engine {

enum class KeyTilt { None, Left, Right };

struct KeyBinding {
  const char* key;    // the key's name
  const char* play;   // the play button it holds, or null
  const char* panel;  // the focus button it holds (FocusNavigator), or null
  KeyTilt tilt;       // the way it tilts the device
  bool back;          // it is the back key
};

// The binding of the key with that name (in any case), or null for a key the game does not read.
const KeyBinding* FindKeyBinding(std::string_view name);

// Shift+Tab steps the focus backwards: the focus button Tab holds with Shift down.
const char* ShiftedPanelButton(const KeyBinding& binding);

}  // namespace engine
