#pragma once
// A ride started straight from the command line, with no garage to hand the bike over.

namespace content {

// Writes the shared settings the garage's Play would write for the bike at catalogue position
// `bikeIndex`: its statistics (with any upgrades the profile holds), paint, camera values and
// combo cap, keeping the mode and environment already chosen. Without this a direct ride would
// run on the bare initial values, where a combo pays nothing.
void HandOverBikeForDirectRide(int bikeIndex);

}  // namespace content
