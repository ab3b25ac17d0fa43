// The loads on the mounts of a level power unit: the front and rear pairs carry its weight.
#include "app/MountLoadCalculation.h"

#include <gtest/gtest.h>

// The free lengths (m) of the mounts picked in the catalogue.
struct PickedMounts : app::SelectedMounts {
    double frontMountLength() const override { return 0.125; }
    double rearMountLength() const override { return 0.105; }
};

TEST(AppExample, ThePairsCarryTheUnitsWeight)
{
    app::MountLoadInputs inputs;
    inputs.masses = { .engine = 900, .gearbox = 400 };
    inputs.distances = { .ak = 0.35, .ki = 0.25, .ib = 0.6, .va = 0.35, .la = 0.2 };
    app::MountLoadResults results;
    app::calculateMountLoads(inputs, PickedMounts(), results);
    EXPECT_NEAR(results.frontLoad + results.rearLoad, 1300 * 9.81, 1e-6);
    EXPECT_DOUBLE_EQ(results.powerUnitMass, 1300);
}
