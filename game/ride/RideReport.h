#pragma once
// The ride's measures in one line, as the results panel and the profile have them: what the
// headless demonstration prints at its end and what a recording keeps to compare its replays by.
#include <string>

namespace game {

// "4.49 km, 113 overtakes, 54.3 s fast, 0.0 s in the oncoming lanes, score 67782; coins ..."
// ("no ride" outside the ride; "(nothing banked)" while the run is not banked).
std::string RideResultsLine();

}  // namespace game
