// The two builds' records. The transform descriptions live as long as the
// module is loaded and are shared by all its vessels.
#include "bay_variant.h"

#include <iterator>

namespace {

#if BAY_WITH_ANTENNA

// Antenna mesh (index 1): the mast (groups 0 and 1) rises 1.1 m, then the
// dish (group 1) unfolds. The mesh as loaded shows the deployed antenna.
UINT mastGroups[] = {0, 1};
UINT dishGroups[] = {1};
MGROUP_TRANSLATE mastRise(1, mastGroups, 2, _V(0, 1.1, 0));
MGROUP_SCALE dishUnfold(1, dishGroups, 1, _V(0.333, 0.6, 0), _V(10, 0.5, 10));

const BAY_ANIM_STEP animSteps[] = {
    {&mastRise, 0.05, 0.5},
    {&dishUnfold, 0.51, 0.95},
};

const BAY_VARIANT variant = {
    .bayMesh = "Quorvel/SigInt",
    .antennaMesh = "Quorvel/SigIntAnt",
    .antennaClass = "Quorvel/SigIntAnt",
    .antennaSuffix = "-Antenna",
    .animInitialState = 1.0,
    .animSteps = animSteps,
    .animStepCount = int(std::size(animSteps)),
};

#else

// Door (main mesh, group 0) slides 0.2 m up. The mesh as loaded shows it shut.
UINT doorGroups[] = {0};
MGROUP_TRANSLATE doorSlide(0, doorGroups, 1, _V(0, 0.2, 0));

const BAY_ANIM_STEP animSteps[] = {
    {&doorSlide, 0.1, 0.9},
};

const BAY_VARIANT variant = {
    .bayMesh = "Quorvel/Paxbay",
    .antennaMesh = nullptr,
    .antennaClass = nullptr,
    .antennaSuffix = nullptr,
    .animInitialState = 0.0,
    .animSteps = animSteps,
    .animStepCount = int(std::size(animSteps)),
};

#endif

static_assert(std::size(animSteps) <= MAX_BAY_ANIM_STEPS);

} // namespace

const BAY_VARIANT& BayVariant() {
    return variant;
}
