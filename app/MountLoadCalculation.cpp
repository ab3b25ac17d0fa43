#include "app/MountLoadCalculation.h"

#include <array>
#include <cmath>
#include <numbers>

namespace app {

namespace {

using Extended = long double;

constexpr Extended gravity = 9.81L;
// The torque of the engine is shared by the two mounts of a pair.
constexpr Extended torqueSharingMounts = 2;

Extended radians(Extended degrees)
{
    return std::numbers::pi_v<Extended> * degrees / 180;
}

double stored(Extended value)
{
    return static_cast<double>(value);
}

class MountLoadCalculation {
public:
    MountLoadCalculation(const MountLoadInputs& inputs, const SelectedMounts& mounts, MountLoadResults& results)
        : m_in(inputs)
        , m_mounts(mounts)
        , m_out(results)
        , m_powerUnitCos(std::cos(radians(inputs.angles.powerUnit)))
    {
    }

    void run()
    {
        pairLoads();
        frontMountForces();
        rearMountForces();
        dynamicShares();
        m_out.torqueForce = stored(Extended(m_in.engineTorque) / m_in.distances.va / torqueSharingMounts);
        bracketTotals();
        normalCompressionsAndHeights();
        tangentialCompressions();
        tangentialHeights();
        gearboxMoment();
        m_out.gravityCentreDistance = stored(Extended(m_in.distances.la) + m_in.distances.ak + m_in.distances.ki);
        m_out.projectedGravityCentreDistance = stored(m_powerUnitCos * m_out.gravityCentreDistance);
        m_out.powerUnitMass = stored(Extended(m_out.engineAndOtherMass) + m_in.masses.gearbox);
    }

private:
    // The unit's weight split between the front and the rear pair by the lever rule: the
    // engine side (engine, joining parts, fasteners, compressor, front brackets) and the
    // gearbox side (gearbox, half the propeller shaft, rear brackets).
    void pairLoads()
    {
        const Masses& m = m_in.masses;
        const Distances& d = m_in.distances;
        const Extended k = m_powerUnitCos;
        m_out.engineAndOtherMass = stored(Extended(m.engine) + m.joiningParts + m.fasteners);
        const Extended engineSide = Extended(m_out.engineAndOtherMass) + m.compressor + m.frontBrackets;
        const Extended gearboxSide = Extended(m.gearbox) + m.halfPropellerShaft + m.rearBrackets;
        const Extended span = Extended(d.ak) + d.ki + d.ib;
        m_out.frontLoad = stored((k * (engineSide * (Extended(d.ak) + d.ki)) - k * (gearboxSide * d.la)) / span * gravity);
        m_out.rearLoad
            = stored((k * (engineSide * d.ib) + k * (gearboxSide * (Extended(d.la) + d.ak + d.ki + d.ib))) / span * gravity);
    }

    // The forces on one mount from its share `arm / span` of the pair's load, split along
    // the mount's inclination.
    static void setStaticForces(MountResult& mount, Extended inclination, Extended arm, Extended pairLoad, Extended span)
    {
        const Extended share = arm * pairLoad / span;
        mount.staticNormalForce = stored(std::fabs(std::cos(inclination) * share));
        mount.staticTangentialForce = stored(std::fabs(std::sin(inclination) * share));
    }

    // The engine's centre of gravity lies off the middle to the right or to the left; the
    // nearer mount takes the larger share. With no offset both branches give the same.
    void frontMountForces()
    {
        const Distances& d = m_in.distances;
        const Extended inclination = radians(m_in.angles.frontMounts);
        const Extended load = m_out.frontLoad;
        const Extended span = Extended(d.be) + d.bd;
        if (d.engineOffsetRight == 0)
            setStaticForces(m_out.frontRight, inclination, Extended(d.bd) - d.engineOffsetLeft, load, span);
        if (d.engineOffsetLeft == 0)
            setStaticForces(m_out.frontRight, inclination, Extended(d.bd) + d.engineOffsetRight, load, span);
        if (d.engineOffsetRight == 0)
            setStaticForces(m_out.frontLeft, inclination, Extended(d.engineOffsetLeft) + d.be, load, span);
        if (d.engineOffsetLeft == 0)
            setStaticForces(m_out.frontLeft, inclination, Extended(d.be) - d.engineOffsetRight, load, span);
    }

    // The same for the rear pair, with the gearbox's offset.
    void rearMountForces()
    {
        const Distances& d = m_in.distances;
        const Extended inclination = radians(m_in.angles.rearMounts);
        const Extended load = m_out.rearLoad;
        const Extended span = Extended(d.ag) + d.va;
        if (d.gearboxOffsetLeft == 0)
            setStaticForces(m_out.rearRight, inclination, Extended(d.gearboxOffsetRight) + d.va, load, span);
        if (d.gearboxOffsetRight == 0)
            setStaticForces(m_out.rearRight, inclination, Extended(d.va) - d.gearboxOffsetLeft, load, span);
        if (d.gearboxOffsetLeft == 0)
            setStaticForces(m_out.rearLeft, inclination, Extended(d.ag) - d.gearboxOffsetRight, load, span);
        if (d.gearboxOffsetRight == 0)
            setStaticForces(m_out.rearLeft, inclination, Extended(d.gearboxOffsetLeft) + d.ag, load, span);
    }

    void dynamicShares()
    {
        const Extended coefficient = m_in.dynamicCoefficient;
        for (MountResult* mount : allMounts())
            mount->dynamicForce = stored(coefficient * mount->staticNormalForce);
    }

    void bracketTotals()
    {
        for (MountResult* mount : allMounts())
            mount->bracketForce = stored(Extended(mount->staticNormalForce) + m_out.torqueForce + mount->dynamicForce);
    }

    void normalCompressionsAndHeights()
    {
        const Stiffnesses& c = m_in.stiffnesses;
        setNormalCompression(m_out.frontRight, c.frontNormal);
        setNormalCompression(m_out.frontLeft, c.frontNormal);
        setNormalCompression(m_out.rearRight, c.rearNormal);
        setNormalCompression(m_out.rearLeft, c.rearNormal);
        setNormalHeight(m_out.frontRight, m_in.frontFreeLength);
        setNormalHeight(m_out.frontLeft, m_in.frontFreeLength);
        setNormalHeight(m_out.rearRight, m_in.rearFreeLength);
        setNormalHeight(m_out.rearLeft, m_in.rearFreeLength);
    }

    static void setNormalCompression(MountResult& mount, Extended stiffness)
    {
        mount.normalCompression = stored(mount.staticNormalForce / stiffness);
    }

    static void setNormalHeight(MountResult& mount, Extended freeLength)
    {
        mount.normalHeight = stored(freeLength - mount.normalCompression);
    }

    void tangentialCompressions()
    {
        const Stiffnesses& c = m_in.stiffnesses;
        setTangentialCompression(m_out.frontRight, c.frontTangential);
        setTangentialCompression(m_out.frontLeft, c.frontTangential);
        setTangentialCompression(m_out.rearRight, c.rearTangential);
        setTangentialCompression(m_out.rearLeft, c.rearTangential);
    }

    static void setTangentialCompression(MountResult& mount, Extended stiffness)
    {
        mount.tangentialCompression = stored(mount.staticTangentialForce / stiffness);
    }

    // The tangential heights start from the free lengths of the mounts selected in the
    // catalogue, read again here, not from the free-length inputs.
    void tangentialHeights()
    {
        m_out.frontRight.tangentialHeight
            = stored(Extended(m_mounts.frontMountLength()) - m_out.frontRight.tangentialCompression);
        m_out.frontLeft.tangentialHeight = stored(Extended(m_mounts.frontMountLength()) - m_out.frontLeft.tangentialCompression);
        m_out.rearRight.tangentialHeight = stored(Extended(m_mounts.rearMountLength()) - m_out.rearRight.tangentialCompression);
        m_out.rearLeft.tangentialHeight = stored(Extended(m_mounts.rearMountLength()) - m_out.rearLeft.tangentialCompression);
    }

    // Without mounts of its own the gearbox hangs on the flywheel housing.
    void gearboxMoment()
    {
        const Masses& m = m_in.masses;
        switch (m_in.gearboxMounts) {
        case GearboxMounts::Absent:
            m_out.gearboxMoment = stored((gravity * m.gearbox + gravity * m.halfPropellerShaft)
                                         * (Extended(m_in.distances.la) + m_in.distances.ak));
            break;
        case GearboxMounts::Present:
            m_out.gearboxMoment = 0;
            break;
        case GearboxMounts::Unselected:
            break;
        }
    }

    std::array<MountResult*, 4> allMounts()
    {
        return { &m_out.frontRight, &m_out.frontLeft, &m_out.rearRight, &m_out.rearLeft };
    }

    const MountLoadInputs& m_in;
    const SelectedMounts& m_mounts;
    MountLoadResults& m_out;
    const Extended m_powerUnitCos;
};

} // namespace

void calculateMountLoads(const MountLoadInputs& inputs, const SelectedMounts& mounts, MountLoadResults& results)
{
    MountLoadCalculation(inputs, mounts, results).run();
}

} // namespace app
