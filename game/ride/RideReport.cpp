/*
 * Builds a one-line summary from GameManager's fields without changing them, adding the coin,
 * best-score and level part only once the run is banked.
 */
#include "game/ride/RideReport.h"

#include <fmt/format.h>

#include <cmath>

#include "game/ride/GameManager.h"

namespace game {

std::string RideResultsLine() {
  const GameManager* gm = GameManager::instance;
  if (!gm) return "no ride";
  const std::string measures = fmt::format(
      "{:.2f} km, {} overtakes, {:.1f} s fast, {:.1f} s in the oncoming lanes, score {:.0f}",
      gm->totalDistance, gm->totalCombo, gm->FinalHighSpeed, gm->OppositeFinalHighSpeed, gm->Score);
  if (!gm->RunBanked()) return measures + " (nothing banked)";
  // Distance coins are truncated before formatting, since {:.0f} alone would round 12.9 up to 13;
  // the two stretch amounts go to the nearest whole number.
  return measures + fmt::format(
                        "; coins {:.0f} + {} + {:.0f} + {:.0f} = {}; best before {:.0f}; level "
                        "{:.2f} -> {:.2f}",
                        std::trunc(gm->totalDistance_int), gm->totalCombo_int,
                        std::nearbyint(gm->FinalHighSpeed_int), std::nearbyint(gm->oppo_coinn),
                        gm->total_sum, gm->previous_score, gm->F_level, gm->level);
}

}  // namespace game
