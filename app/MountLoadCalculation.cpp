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
        const Stiffnesses& c = m_in.stiffnesses;
        setCompressions(&MountResult::normalCompression, &MountResult::staticNormalForce, c.frontNormal, c.rearNormal);
        setHeights(&MountResult::normalHeight, &MountResult::normalCompression, [this] { return m_in.frontFreeLength; },
                   [this] { return m_in.rearFreeLength; });
        setCompressions(&MountResult::tangentialCompression, &MountResult::staticTangentialForce, c.frontTangential,
                        c.rearTangential);
        // The tangential heights start from the free lengths of the mounts selected in the
        // catalogue, read again here, not from the free-length inputs.
        setHeights(&MountResult::tangentialHeight, &MountResult::tangentialCompression,
                   [this] { return m_mounts.frontMountLength(); }, [this] { return m_mounts.rearMountLength(); });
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

    // Shares a pair's load between its right and left mount by the lever rule. Without an
    // offset the right mount takes rightLever / (leftLever + rightLever) of it; the centre
    // of gravity lies off the middle to the right or to the left (never both), which moves
    // load to the nearer mount. With no offset both branches give the same forces.
    static void setPairForces(MountResult& right, MountResult& left, Extended inclination, Extended load,
                              Extended rightLever, Extended leftLever, Extended offsetRight, Extended offsetLeft)
    {
        const Extended span = leftLever + rightLever;
        if (offsetRight == 0)
            setStaticForces(right, inclination, rightLever - offsetLeft, load, span);
        if (offsetLeft == 0)
            setStaticForces(right, inclination, rightLever + offsetRight, load, span);
        if (offsetRight == 0)
            setStaticForces(left, inclination, offsetLeft + leftLever, load, span);
        if (offsetLeft == 0)
            setStaticForces(left, inclination, leftLever - offsetRight, load, span);
    }

    // The front pair carries the engine, off the middle by the engine's offset.
    void frontMountForces()
    {
        const Distances& d = m_in.distances;
        setPairForces(m_out.frontRight, m_out.frontLeft, radians(m_in.angles.frontMounts), m_out.frontLoad, d.bd, d.be,
                      d.engineOffsetRight, d.engineOffsetLeft);
    }

    // The rear pair carries the gearbox, off the middle by the gearbox's offset.
    void rearMountForces()
    {
        const Distances& d = m_in.distances;
        setPairForces(m_out.rearRight, m_out.rearLeft, radians(m_in.angles.rearMounts), m_out.rearLoad, d.va, d.ag,
                      d.gearboxOffsetRight, d.gearboxOffsetLeft);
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

    // compression := force / stiffness, with the stiffness of the front or the rear mounts.
    void setCompressions(double MountResult::*compression, double MountResult::*force, Extended frontStiffness,
                         Extended rearStiffness)
    {
        for (MountResult* mount : frontPair())
            mount->*compression = stored(mount->*force / frontStiffness);
        for (MountResult* mount : rearPair())
            mount->*compression = stored(mount->*force / rearStiffness);
    }

    // height := free length - compression; the lengths are read once for each mount.
    template <typename FrontLength, typename RearLength>
    void setHeights(double MountResult::*height, double MountResult::*compression, FrontLength frontLength,
                    RearLength rearLength)
    {
        for (MountResult* mount : frontPair())
            mount->*height = stored(Extended(frontLength()) - mount->*compression);
        for (MountResult* mount : rearPair())
            mount->*height = stored(Extended(rearLength()) - mount->*compression);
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

    std::array<MountResult*, 2> frontPair() { return { &m_out.frontRight, &m_out.frontLeft }; }
    std::array<MountResult*, 2> rearPair() { return { &m_out.rearRight, &m_out.rearLeft }; }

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
