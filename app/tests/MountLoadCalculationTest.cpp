/*
 * Checks the calculation of mount loads in three ways: against a reference implementation over
 * many input variants, against figures worked out by hand, and against physical balance. Further
 * tests fix its behaviour at the edges, where zero divisors give infinities or NaN instead of
 * stopping it and a failing mount list leaves partial results. The calculation writes into a
 * results object supplied by the caller, so several tests reuse or prefill one to see which fields
 * a run overwrites. Mount lengths come from a fake selection instead of the database.
 */
#include "ReferenceResults.h"
#include "TypicalInputs.h"

#include "app/MountLoadCalculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace app {
namespace {

using test::expectClose;
using test::expectResultsClose;
using test::typicalInputs;

// The catalogue's selected mounts; a length of NaN stands for a list without a current row.
class FakeMounts : public SelectedMounts {
public:
    FakeMounts(double front, double rear) : m_front(front), m_rear(rear) {}
    double frontMountLength() const override { return lengthOf(m_front, "front"); }
    double rearMountLength() const override { return lengthOf(m_rear, "rear"); }

private:
    // Throws for NaN and returns other lengths unchanged. Each list is checked only when its own
    // length is asked for, so one can fail while the other still answers.
    static double lengthOf(double length, const std::string& list)
    {
        if (std::isnan(length))
            throw std::runtime_error("no current row in the " + list + " list");
        return length;
    }
    double m_front;
    double m_rear;
};

constexpr double frontMountLength = 0.125;
constexpr double rearMountLength = 0.105;

// Begins with a fresh results object, so nothing from an earlier run can hide a field that was not
// written. Tests about leftover values call calculateMountLoads themselves.
MountLoadResults calculated(const MountLoadInputs& inputs)
{
    MountLoadResults results;
    calculateMountLoads(inputs, FakeMounts(frontMountLength, rearMountLength), results);
    return results;
}

// A named change to the typical inputs. The lambdas below capture nothing, which is what lets them
// convert to this plain function pointer.
struct InputCase {
    const char* name;
    void (*change)(MountLoadInputs&);
};

const InputCase inputCases[] = {
    { "centred", [](MountLoadInputs&) {} },
    { "engine off to the right", [](MountLoadInputs& in) { in.distances.engineOffsetRight = 0.03; } },
    { "engine off to the left", [](MountLoadInputs& in) { in.distances.engineOffsetLeft = 0.05; } },
    { "gearbox off to the right", [](MountLoadInputs& in) { in.distances.gearboxOffsetRight = 0.02; } },
    { "gearbox off to the left", [](MountLoadInputs& in) { in.distances.gearboxOffsetLeft = 0.04; } },
    { "engine left, gearbox right",
      [](MountLoadInputs& in) {
          // Opposite sides are possible here because the offsets belong to different units.
          in.distances.engineOffsetLeft = 0.01;
          in.distances.gearboxOffsetRight = 0.015;
      } },
    { "offset beyond the mount turns its share negative",
      [](MountLoadInputs& in) { in.distances.engineOffsetRight = 0.6; } },
    { "front mounts upright", [](MountLoadInputs& in) { in.angles.frontMounts = 0; } },
    { "rear mounts upright", [](MountLoadInputs& in) { in.angles.rearMounts = 0; } },
    { "negative mount angles",
      [](MountLoadInputs& in) {
          in.angles.frontMounts = -45;
          in.angles.rearMounts = -30;
      } },
    { "power unit level", [](MountLoadInputs& in) { in.angles.powerUnit = 0; } },
    { "gearbox on mounts of its own", [](MountLoadInputs& in) { in.gearboxMounts = GearboxMounts::Present; } },
    { "heavy gearbox lifts the front", [](MountLoadInputs& in) { in.masses.gearbox = 5000; } },
};

// The reference gets the same two lengths that the fake mounts return; with others the tangential
// heights would differ.
TEST(MountLoadCalculation, MatchesTheReferenceForEveryInputCase)
{
    for (const InputCase& c : inputCases) {
        SCOPED_TRACE(c.name);
        MountLoadInputs inputs = typicalInputs();
        c.change(inputs);
        expectResultsClose(calculated(inputs), test::referenceResults(inputs, frontMountLength, rearMountLength));
    }
}

// The engine's weight is 100 * 9.81 = 981, and equal arms give 490.5 to each pair. The front right
// mount takes half, 245.25, of which cos 60° leaves 122.625 as normal force.
TEST(MountLoadCalculation, GivesHandCheckedLoadsForABalancedUnit)
{
    MountLoadInputs in;
    in.masses.engine = 100;
    in.distances = { .ak = 0.5, .ki = 0.5, .ib = 1, .bd = 0.5, .be = 0.5, .ag = 0.25, .va = 0.5, .la = 0.25 };
    in.angles = { .frontMounts = 60, .rearMounts = 0, .powerUnit = 0 };
    in.stiffnesses = { .frontNormal = 1e5, .frontTangential = 1e5, .rearNormal = 2e5, .rearTangential = 1e5 };
    in.engineTorque = 100;
    // Half of the normal force 122.625 becomes the dynamic force 61.3125. With the torque force of
    // 100 the bracket carries 122.625 + 61.3125 + 100 = 283.9375.
    in.dynamicCoefficient = 0.5;
    // Normal heights start from these free lengths, not from the lengths of the fake mounts:
    // 122.625 / 1e5 = 0.00122625 of compression leaves 0.09877375 of 0.1.
    in.frontFreeLength = 0.1;
    in.rearFreeLength = 0.2;
    const MountLoadResults r = calculated(in);

    expectClose(r.frontLoad, 490.5, "front load");
    expectClose(r.rearLoad, 490.5, "rear load");
    expectClose(r.frontRight.staticNormalForce, 122.625, "front right normal: half the pair, cos 60°");
    expectClose(r.frontRight.staticTangentialForce, 245.25 * std::sqrt(3.0) / 2, "front right tangential");
    expectClose(r.frontRight.dynamicForce, 61.3125, "front right dynamic");
    expectClose(r.torqueForce, 100, "torque force");
    expectClose(r.frontRight.bracketForce, 283.9375, "front right bracket");
    expectClose(r.frontRight.normalCompression, 0.00122625, "front right compression");
    expectClose(r.frontRight.normalHeight, 0.09877375, "front right height");
    // The rear distances va = 0.5 and ag = 0.25 divide the 490.5 into 163.5 and 327. At a mount
    // angle of 0 these are the normal forces in full.
    expectClose(r.rearLeft.staticNormalForce, 163.5, "rear left: a third of the pair");
    expectClose(r.rearRight.staticNormalForce, 327, "rear right: two thirds of the pair");
    // The compression is 327 / 2e5 = 0.001635.
    expectClose(r.rearRight.normalHeight, 0.2 - 0.001635, "rear right height");
    expectClose(r.gearboxMoment, 0, "no gearbox mass, no moment");
    expectClose(r.gravityCentreDistance, 1.25, "gravity centre distance");
    expectClose(r.projectedGravityCentreDistance, 1.25, "level unit: projection equals the distance");
    expectClose(r.powerUnitMass, 100, "power unit mass");
}

// Needs no reference values: however the load is divided, the pairs together must carry the
// weight's component at the unit's 5° tilt, and the two front normals must add up to the pair's
// load times cos 45°.
TEST(MountLoadCalculation, KeepsTheUnitsWeightAndMomentsInBalance)
{
    const MountLoadInputs in = typicalInputs();
    const MountLoadResults r = calculated(in);
    const Masses& m = in.masses;
    const double totalMass
        = m.engine + m.joiningParts + m.fasteners + m.compressor + m.frontBrackets + m.gearbox + m.halfPropellerShaft + m.rearBrackets;
    expectClose(r.frontLoad + r.rearLoad, std::cos(5 * std::numbers::pi / 180) * 9.81 * totalMass, "pair loads carry the weight");
    const double frontPair = r.frontRight.staticNormalForce + r.frontLeft.staticNormalForce;
    expectClose(frontPair, r.frontLoad * std::cos(std::numbers::pi / 4), "front normals share the pair's load");
}

// The first run leaves positive tangential forces in the results, so a second run that skipped
// upright mounts would leave them standing.
TEST(MountLoadCalculation, ComputesZeroTangentialForcesForUprightMountsAfterInclinedOnes)
{
    MountLoadInputs in = typicalInputs();
    MountLoadResults results;
    const FakeMounts mounts(frontMountLength, rearMountLength);
    calculateMountLoads(in, mounts, results);
    ASSERT_GT(results.frontRight.staticTangentialForce, 0);
    ASSERT_GT(results.rearLeft.staticTangentialForce, 0);

    in.angles.frontMounts = 0;
    in.angles.rearMounts = 0;
    calculateMountLoads(in, mounts, results);
    // Exact comparison is possible because the sine of 0 is exactly 0, and so are the force and
    // the compression derived from it.
    for (const MountResult* mount : { &results.frontRight, &results.frontLeft, &results.rearRight, &results.rearLeft }) {
        EXPECT_EQ(mount->staticTangentialForce, 0);
        EXPECT_EQ(mount->tangentialCompression, 0);
    }
    // With no compression, the tangential height is the length read from the mount list.
    EXPECT_EQ(results.frontLeft.tangentialHeight, frontMountLength);
    EXPECT_EQ(results.rearRight.tangentialHeight, rearMountLength);
}

TEST(MountLoadCalculation, RepeatsTheSameResultsForTheSameInputs)
{
    const MountLoadInputs in = typicalInputs();
    MountLoadResults once = calculated(in);
    // The second run starts from filled results, so a field that was added to instead of assigned
    // would come out different.
    MountLoadResults twice = once;
    calculateMountLoads(in, FakeMounts(frontMountLength, rearMountLength), twice);
    EXPECT_EQ(twice.frontLeft.bracketForce, once.frontLeft.bracketForce);
    EXPECT_EQ(twice.rearRight.tangentialHeight, once.rearRight.tangentialHeight);
}

// The three choices run on one results object, so each step starts from the value the last one
// left: 123 is kept, then replaced by 9.81 * 412 * 0.55, about 2222.9, and then by 0.
TEST(MountLoadCalculation, GearboxMomentFollowsTheGearboxMountChoice)
{
    MountLoadInputs in = typicalInputs();
    MountLoadResults results;
    results.gearboxMoment = 123;
    const FakeMounts mounts(frontMountLength, rearMountLength);

    in.gearboxMounts = GearboxMounts::Unselected;
    calculateMountLoads(in, mounts, results);
    EXPECT_EQ(results.gearboxMoment, 123) << "no choice keeps the moment";

    in.gearboxMounts = GearboxMounts::Absent;
    calculateMountLoads(in, mounts, results);
    expectClose(results.gearboxMoment, 9.81 * 412 * 0.55, "the gearbox hangs on the flywheel housing");

    in.gearboxMounts = GearboxMounts::Present;
    calculateMountLoads(in, mounts, results);
    EXPECT_EQ(results.gearboxMoment, 0);

    EXPECT_EQ(gearboxMountsFromItemIndex(0), GearboxMounts::Present);
    EXPECT_EQ(gearboxMountsFromItemIndex(1), GearboxMounts::Absent);
    EXPECT_EQ(gearboxMountsFromItemIndex(-1), GearboxMounts::Unselected);
}

// Division by zero in floating point gives an infinity, or NaN for 0/0, and throws nothing. Each
// part zeroes one divisor and checks both what it spoils and what stays finite.
TEST(MountLoadCalculation, GoesOnThroughZeroDivisors)
{
    MountLoadInputs in = typicalInputs();
    in.distances.ak = 0;
    in.distances.ki = 0;
    in.distances.ib = 0;
    MountLoadResults r = calculated(in);
    EXPECT_TRUE(std::isinf(r.frontLoad)) << "no support span";
    EXPECT_TRUE(std::isinf(r.rearRight.bracketForce));
    expectClose(r.powerUnitMass, 1330, "steps after the division still run");

    in = typicalInputs();
    // Both distances of the front pair vanish, so a mount's share is 0/0. The NaN spreads to the
    // front heights, while the rear pair has distances of its own.
    in.distances.bd = 0;
    in.distances.be = 0;
    r = calculated(in);
    EXPECT_TRUE(std::isnan(r.frontRight.staticNormalForce)) << "no front span, no arm: 0/0";
    EXPECT_TRUE(std::isnan(r.frontLeft.normalHeight));
    EXPECT_TRUE(std::isfinite(r.rearLeft.normalHeight));

    in = typicalInputs();
    // The torque force becomes infinite and takes the front bracket force with it, but ag keeps
    // the divisor of the rear shares above zero.
    in.distances.va = 0;
    r = calculated(in);
    EXPECT_TRUE(std::isinf(r.torqueForce)) << "torque over no lever";
    EXPECT_TRUE(std::isinf(r.frontRight.bracketForce));
    EXPECT_TRUE(std::isfinite(r.rearLeft.staticNormalForce)) << "the rear span still has АГ";

    in = typicalInputs();
    in.stiffnesses.rearTangential = 0;
    r = calculated(in);
    EXPECT_TRUE(std::isinf(r.rearLeft.tangentialCompression));
    // A finite length less an infinite compression is minus infinity, which isinf accepts too.
    EXPECT_TRUE(std::isinf(r.rearLeft.tangentialHeight));
    EXPECT_TRUE(std::isfinite(r.frontLeft.tangentialCompression));
}

// Shows the order of the steps: compressions are written first, then the heights that need the
// front list, then those that need the rear one. The exception leaves what follows, the gearbox
// moment and the power unit mass, as it was.
TEST(MountLoadCalculation, KeepsWhatWasWrittenWhenTheMountListsFail)
{
    MountLoadResults results;
    // Marks that the calculation would not produce by itself, so their survival proves these
    // fields were not reached.
    results.gearboxMoment = 7;
    results.rearLeft.tangentialHeight = 9;
    const MountLoadInputs in = typicalInputs();
    EXPECT_THROW(calculateMountLoads(in, FakeMounts(frontMountLength, NAN), results), std::runtime_error);

    const MountLoadResults expected = test::referenceResults(in, frontMountLength, rearMountLength);
    expectClose(results.rearLeft.tangentialCompression, expected.rearLeft.tangentialCompression, "written before");
    expectClose(results.frontLeft.tangentialHeight, expected.frontLeft.tangentialHeight, "front list still read");
    EXPECT_EQ(results.rearLeft.tangentialHeight, 9);
    EXPECT_EQ(results.gearboxMoment, 7);
    EXPECT_EQ(results.powerUnitMass, 0);
}

} // namespace
} // namespace app
