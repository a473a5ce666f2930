#pragma once
// The garage controller's records from the designer catalogue: every designer value of every
// bike, glove set, environment and way. The builders add the scene objects the records refer to.
#include "content/scenes/garage/GarageBuild.h"

namespace content::garage {

void FillCatalogue(Garage& g);

}  // namespace content::garage
