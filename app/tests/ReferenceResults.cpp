/*
 * Recomputes the mount load results in long double and compares two result sets value by value,
 * each failure carrying the name of the value that differs. The computation goes from masses to
 * the front and rear loads, splits each load between a right and a left mount, then derives each
 * mount's dynamic force, bracket force, compressions and heights. That order matters, because the
 * later steps read the static forces and the torque force already stored in the result. The
 * comparisons use non-fatal expectations, so one run reports each value that is off.
 */
#include "ReferenceResults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app::test {

namespace {

// The mount's name is put before each value's name, so a failure reads for example "front right
// bracket force".
void expectMountClose(const MountResult& actual, const MountResult& expected, const std::string& mount, double tolerance)
{
    expectClose(actual.staticNormalForce, expected.staticNormalForce, mount + " static normal force", tolerance);
    expectClose(actual.staticTangentialForce, expected.staticTangentialForce, mount + " static tangential force", tolerance);
    expectClose(actual.dynamicForce, expected.dynamicForce, mount + " dynamic force", tolerance);
    expectClose(actual.bracketForce, expected.bracketForce, mount + " bracket force", tolerance);
    expectClose(actual.normalCompression, expected.normalCompression, mount + " normal compression", tolerance);
    expectClose(actual.normalHeight, expected.normalHeight, mount + " normal height", tolerance);
    expectClose(actual.tangentialCompression, expected.tangentialCompression, mount + " tangential compression", tolerance);
    expectClose(actual.tangentialHeight, expected.tangentialHeight, mount + " tangential height", tolerance);
}

} // namespace

// The same physics set out another way: the unit is a beam on the front and rear supports
// with the engine-side weight between them and the gearbox-side weight behind the rear one;
// each pair shares its reaction by the lever rule around a signed sideways offset.
MountLoadResults referenceResults(const MountLoadInputs& in, double frontMountLength, double rearMountLength)
{
    using L = long double;
    // The L suffix matters: a plain 9.81 would be rounded to double before it entered the long
    // double arithmetic.
    const L g = 9.81L;
    const auto radians = [](L degrees) { return degrees * (std::numbers::pi_v<L> / 180); };
    const Masses& m = in.masses;
    const Distances& d = in.distances;
    // The power unit's tilt scales both weights by its cosine. The gearbox moment further down is
    // taken without this factor.
    const L k = std::cos(radians(in.angles.powerUnit));

    MountLoadResults r;
    // Widening the first operand makes the whole sum long double. The sum is then rounded to
    // double, and the weight below starts from that rounded value.
    r.engineAndOtherMass = static_cast<double>(L(m.engine) + m.joiningParts + m.fasteners);
    const L engineSideWeight = k * g * (L(r.engineAndOtherMass) + m.compressor + m.frontBrackets);
    const L gearboxSideWeight = k * g * (L(m.gearbox) + m.halfPropellerShaft + m.rearBrackets);
    const L supportSpan = L(d.ak) + d.ki + d.ib;
    const L engineSidePosition = d.ib;                  // measured from the front support
    // The gearbox side lies beyond the rear support, so its lever arm about that support is
    // negative and it lifts the front. With the typical inputs the span is 1.2 and this position
    // 1.4.
    const L gearboxSidePosition = supportSpan + d.la;
    // With the typical inputs the sides weigh as 980 kg and 427 kg, so before the factor k * g the
    // front carries (980 * 0.6 - 427 * 0.2) / 1.2 = 418.83 kg and the rear 988.17 kg, together the
    // full 1407 kg.
    r.frontLoad = static_cast<double>((engineSideWeight * (supportSpan - engineSidePosition)
                                       + gearboxSideWeight * (supportSpan - gearboxSidePosition)) / supportSpan);
    r.rearLoad = static_cast<double>((engineSideWeight * engineSidePosition + gearboxSideWeight * gearboxSidePosition)
                                     / supportSpan);

    // Stores magnitudes only: a negative load or arm still gives positive forces. The angle splits
    // the share into a cosine part along the normal and a sine part along the tangent.
    const auto setForces = [&](MountResult& mount, L load, L arm, L span, L angleDegrees) {
        const L share = load * (arm / span);
        mount.staticNormalForce = static_cast<double>(std::fabs(share * std::cos(radians(angleDegrees))));
        mount.staticTangentialForce = static_cast<double>(std::fabs(share * std::sin(radians(angleDegrees))));
    };
    // Positive means shifted to the right. The offset is added to one arm and taken from the
    // other, so the two arms still add up to the span and the pair carries the whole load. With bd
    // 0.4, be 0.45 and an offset of 0.05 the arms are 0.45 and 0.40 of 0.85.
    const L engineOffset = L(d.engineOffsetRight) - d.engineOffsetLeft;
    const L gearboxOffset = L(d.gearboxOffsetRight) - d.gearboxOffsetLeft;
    setForces(r.frontRight, r.frontLoad, d.bd + engineOffset, L(d.bd) + d.be, in.angles.frontMounts);
    setForces(r.frontLeft, r.frontLoad, d.be - engineOffset, L(d.bd) + d.be, in.angles.frontMounts);
    setForces(r.rearRight, r.rearLoad, d.va + gearboxOffset, L(d.ag) + d.va, in.angles.rearMounts);
    setForces(r.rearLeft, r.rearLoad, d.ag - gearboxOffset, L(d.ag) + d.va, in.angles.rearMounts);

    // Must be set before finishMount runs, which adds it to each bracket force. A torque of 1200
    // with va 0.35 gives 1200 / 0.7 = 1714.29.
    r.torqueForce = static_cast<double>(L(in.engineTorque) / (2 * L(d.va)));
    // Needs the static forces from setForces. The heights are worked out from the force again, not
    // from the compression already rounded to double. A stiffness of zero makes the quotients
    // infinite, or NaN when the force is zero too, which expectClose can compare.
    const auto finishMount = [&](MountResult& mount, L normalStiffness, L tangentialStiffness, L freeLength,
                                 L mountLength) {
        mount.dynamicForce = static_cast<double>(in.dynamicCoefficient * L(mount.staticNormalForce));
        mount.bracketForce = static_cast<double>(L(mount.staticNormalForce) * (1 + L(in.dynamicCoefficient)) + r.torqueForce);
        mount.normalCompression = static_cast<double>(mount.staticNormalForce / normalStiffness);
        mount.normalHeight = static_cast<double>(freeLength - mount.staticNormalForce / normalStiffness);
        mount.tangentialCompression = static_cast<double>(mount.staticTangentialForce / tangentialStiffness);
        mount.tangentialHeight = static_cast<double>(mountLength - mount.staticTangentialForce / tangentialStiffness);
    };
    const Stiffnesses& c = in.stiffnesses;
    finishMount(r.frontRight, c.frontNormal, c.frontTangential, in.frontFreeLength, frontMountLength);
    finishMount(r.frontLeft, c.frontNormal, c.frontTangential, in.frontFreeLength, frontMountLength);
    finishMount(r.rearRight, c.rearNormal, c.rearTangential, in.rearFreeLength, rearMountLength);
    finishMount(r.rearLeft, c.rearNormal, c.rearTangential, in.rearFreeLength, rearMountLength);

    // Only a gearbox without mounts of its own gives a moment: with the typical inputs 9.81 * 412
    // * 0.55 = 2222.95. The rear brackets are not part of this mass.
    r.gearboxMoment = in.gearboxMounts == GearboxMounts::Present
        ? 0
        : static_cast<double>(g * (L(m.gearbox) + m.halfPropellerShaft) * (L(d.la) + d.ak));
    r.gravityCentreDistance = static_cast<double>(L(d.ak) + d.ki + d.la);
    r.projectedGravityCentreDistance = static_cast<double>(k * r.gravityCentreDistance);
    r.powerUnitMass = static_cast<double>(L(m.engine) + m.joiningParts + m.fasteners + m.gearbox);
    return r;
}

void expectClose(double actual, double expected, const std::string& what, double tolerance)
{
    // NaN compares unequal to everything, itself included, so it needs its own check.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what;
        return;
    }
    // An infinite expectation would make the tolerance below infinite, and any finite value would
    // then pass. Equality also checks the sign.
    if (std::isinf(expected)) {
        EXPECT_EQ(actual, expected) << what;
        return;
    }
    // With a tolerance of 1e-12 an expected 2000 allows a difference of 2e-9, while an expected
    // 0.004 allows 1e-12.
    EXPECT_NEAR(actual, expected, tolerance * std::max(1.0, std::fabs(expected))) << what;
}

void expectResultsClose(const MountLoadResults& actual, const MountLoadResults& expected, double tolerance)
{
    expectClose(actual.engineAndOtherMass, expected.engineAndOtherMass, "engine and other mass", tolerance);
    expectClose(actual.frontLoad, expected.frontLoad, "front load", tolerance);
    expectClose(actual.rearLoad, expected.rearLoad, "rear load", tolerance);
    expectMountClose(actual.frontRight, expected.frontRight, "front right", tolerance);
    expectMountClose(actual.frontLeft, expected.frontLeft, "front left", tolerance);
    expectMountClose(actual.rearRight, expected.rearRight, "rear right", tolerance);
    expectMountClose(actual.rearLeft, expected.rearLeft, "rear left", tolerance);
    expectClose(actual.torqueForce, expected.torqueForce, "torque force", tolerance);
    expectClose(actual.gearboxMoment, expected.gearboxMoment, "gearbox moment", tolerance);
    expectClose(actual.gravityCentreDistance, expected.gravityCentreDistance, "gravity centre distance", tolerance);
    expectClose(actual.projectedGravityCentreDistance, expected.projectedGravityCentreDistance,
                "projected gravity centre distance", tolerance);
    expectClose(actual.powerUnitMass, expected.powerUnitMass, "power unit mass", tolerance);
}

} // namespace app::test
