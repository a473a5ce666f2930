#pragma once
// The version of the game's rules as a recorded ride sees them: raise it whenever a change makes
// the same input ride differently (a speed, a score amount, the traffic's choices, the order of
// random draws), so old recordings are refused with a clear message instead of replaying into a
// different ride. The designer values in content/data are fingerprinted on top of this.
namespace game {

inline constexpr int kRulesVersion = 3;

}  // namespace game
