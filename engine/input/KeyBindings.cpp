#include "engine/input/KeyBindings.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/ui/FocusNavigator.h"

namespace engine {

namespace {

using F = FocusNavigator;

constexpr std::array kBindings{
    KeyBinding{"Up", "Accelerate", F::kUp, KeyTilt::None, false},
    KeyBinding{"W", "Accelerate", F::kUp, KeyTilt::None, false},
    KeyBinding{"Down", "Brake", F::kDown, KeyTilt::None, false},
    KeyBinding{"S", "Brake", F::kDown, KeyTilt::None, false},
    KeyBinding{"Left", "Left", F::kLeft, KeyTilt::Left, false},
    KeyBinding{"A", "Left", F::kLeft, KeyTilt::Left, false},
    KeyBinding{"Right", "Right", F::kRight, KeyTilt::Right, false},
    KeyBinding{"D", "Right", F::kRight, KeyTilt::Right, false},
    KeyBinding{"Space", "Boost", nullptr, KeyTilt::None, false},
    KeyBinding{"Left Shift", "Boost", nullptr, KeyTilt::None, false},
    KeyBinding{"Right Shift", "Boost", nullptr, KeyTilt::None, false},
    KeyBinding{"C", "View", nullptr, KeyTilt::None, false},
    KeyBinding{"V", "View", nullptr, KeyTilt::None, false},
    KeyBinding{"Tab", nullptr, F::kNext, KeyTilt::None, false},
    KeyBinding{"Return", nullptr, F::kSubmit, KeyTilt::None, false},
    KeyBinding{"Keypad Enter", nullptr, F::kSubmit, KeyTilt::None, false},
    KeyBinding{"Escape", nullptr, nullptr, KeyTilt::None, true},
    KeyBinding{"Backspace", nullptr, nullptr, KeyTilt::None, true},
    KeyBinding{"AC Back", nullptr, nullptr, KeyTilt::None, true},
};

// SDL reads key names without regard to case; so do scripts.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

const KeyBinding* FindKeyBinding(std::string_view name) {
  for (const KeyBinding& b : kBindings)
    if (SameName(name, b.key)) return &b;
  return nullptr;
}

const char* ShiftedPanelButton(const KeyBinding& binding) {
  return binding.panel == F::kNext ? F::kPrevious : binding.panel;
}

}  // namespace engine
