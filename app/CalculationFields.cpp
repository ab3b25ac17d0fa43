/*
 * Connects names of window components to members of the calculation's input and result structures
 * through two constant tables of accessor functions. A name leads to a member by taking the row's
 * `value` function and calling it on a structure, which yields a reference that can be read or
 * assigned. The opposite direction, from a member to its row, goes through one shared search that
 * runs the same accessors and compares addresses. Each table is built once, on first use, and the
 * tables hold no pointer into a particular structure, so one table serves however many structures
 * the caller has.
 */
#include "app/CalculationFields.h"

#include <stdexcept>

namespace app {

// The position of a row is what inputFieldIndex() returns, so reordering rows changes those
// indexes. Code that keeps data parallel to this table has to follow the same order.
const std::array<InputField, inputFieldCount>& inputFields()
{
    // A function-local static is initialised on the first call, and C++ makes that initialisation
    // thread-safe. The lambdas capture nothing, which is what lets them convert to the plain
    // function pointers in InputField. Their explicit `-> double&` is needed too: without it the
    // return type would be deduced as `double`, a copy, and the conversion would not compile.
    static const std::array<InputField, inputFieldCount> fields { {
        { "NEМдв", [](MountLoadInputs& i) -> double& { return i.engineTorque; } },
        { "NEКдин", [](MountLoadInputs& i) -> double& { return i.dynamicCoefficient; } },
        { "NELперед", [](MountLoadInputs& i) -> double& { return i.frontFreeLength; } },
        { "NELзад", [](MountLoadInputs& i) -> double& { return i.rearFreeLength; } },
        { "NEСпn", [](MountLoadInputs& i) -> double& { return i.stiffnesses.frontNormal; } },
        { "NEСпt", [](MountLoadInputs& i) -> double& { return i.stiffnesses.frontTangential; } },
        { "NEСзn", [](MountLoadInputs& i) -> double& { return i.stiffnesses.rearNormal; } },
        { "NEСзt", [](MountLoadInputs& i) -> double& { return i.stiffnesses.rearTangential; } },
        { "NEαперед", [](MountLoadInputs& i) -> double& { return i.angles.frontMounts; } },
        { "NEαзад", [](MountLoadInputs& i) -> double& { return i.angles.rearMounts; } },
        { "NEαсил", [](MountLoadInputs& i) -> double& { return i.angles.powerUnit; } },
        { "NEАК", [](MountLoadInputs& i) -> double& { return i.distances.ak; } },
        { "NEКИ", [](MountLoadInputs& i) -> double& { return i.distances.ki; } },
        { "NEИБ", [](MountLoadInputs& i) -> double& { return i.distances.ib; } },
        { "NEБД", [](MountLoadInputs& i) -> double& { return i.distances.bd; } },
        { "NEБЕ", [](MountLoadInputs& i) -> double& { return i.distances.be; } },
        { "NEИправ", [](MountLoadInputs& i) -> double& { return i.distances.engineOffsetRight; } },
        { "NEИлев", [](MountLoadInputs& i) -> double& { return i.distances.engineOffsetLeft; } },
        { "NEАГ", [](MountLoadInputs& i) -> double& { return i.distances.ag; } },
        { "NEВА", [](MountLoadInputs& i) -> double& { return i.distances.va; } },
        { "NEЛправ", [](MountLoadInputs& i) -> double& { return i.distances.gearboxOffsetRight; } },
        { "NEЛлев", [](MountLoadInputs& i) -> double& { return i.distances.gearboxOffsetLeft; } },
        { "NEЛА", [](MountLoadInputs& i) -> double& { return i.distances.la; } },
        { "NEmдвиг", [](MountLoadInputs& i) -> double& { return i.masses.engine; } },
        { "NEmстык", [](MountLoadInputs& i) -> double& { return i.masses.joiningParts; } },
        { "NEmболт", [](MountLoadInputs& i) -> double& { return i.masses.fasteners; } },
        { "NEmКПП", [](MountLoadInputs& i) -> double& { return i.masses.gearbox; } },
        { "NEmкронПе", [](MountLoadInputs& i) -> double& { return i.masses.frontBrackets; } },
        { "NEmкронЗад", [](MountLoadInputs& i) -> double& { return i.masses.rearBrackets; } },
        { "NEmкомпр", [](MountLoadInputs& i) -> double& { return i.masses.compressor; } },
        { "NEmкард", [](MountLoadInputs& i) -> double& { return i.masses.halfPropellerShaft; } },
    } };
    // Returning a reference is sound because the array lives until the program ends; callers may
    // keep it, or pointers to its rows.
    return fields;
}

// After the seven overall values the rows mostly come in groups of four, one quantity per group,
// ordered front right, front left, rear right, rear left. The exception is `torqueForce`, a single
// value between the dynamic and the bracket forces: dynamic forces take indexes 15 to 18,
// `torqueForce` 19 and bracket forces 20 to 23.
const std::array<ResultField, resultFieldCount>& resultFields()
{
    // The row count must equal resultFieldCount. One row too many fails to compile, but one too
    // few compiles and leaves a last row with an empty name and a null `value`, which indexOf()
    // would call if its search got that far. Change the constant in the header together with the
    // rows; the same holds for the input table and inputFieldCount.
    static const std::array<ResultField, resultFieldCount> fields { {
        { "NEСуммаДвигПрочее", [](MountLoadResults& r) -> double& { return r.engineAndOtherMass; } },
        { "NEMкар", [](MountLoadResults& r) -> double& { return r.gearboxMoment; } },
        { "NELцти", [](MountLoadResults& r) -> double& { return r.gravityCentreDistance; } },
        { "NELцтп", [](MountLoadResults& r) -> double& { return r.projectedGravityCentreDistance; } },
        { "NEQсилагр", [](MountLoadResults& r) -> double& { return r.powerUnitMass; } },
        { "NEFперед", [](MountLoadResults& r) -> double& { return r.frontLoad; } },
        { "NEFзад", [](MountLoadResults& r) -> double& { return r.rearLoad; } },
        { "NEFппsn", [](MountLoadResults& r) -> double& { return r.frontRight.staticNormalForce; } },
        { "NEFплsn", [](MountLoadResults& r) -> double& { return r.frontLeft.staticNormalForce; } },
        { "NEFзпsn", [](MountLoadResults& r) -> double& { return r.rearRight.staticNormalForce; } },
        { "NEFзлsn", [](MountLoadResults& r) -> double& { return r.rearLeft.staticNormalForce; } },
        { "NEFппst", [](MountLoadResults& r) -> double& { return r.frontRight.staticTangentialForce; } },
        { "NEFплst", [](MountLoadResults& r) -> double& { return r.frontLeft.staticTangentialForce; } },
        { "NEFзпst", [](MountLoadResults& r) -> double& { return r.rearRight.staticTangentialForce; } },
        { "NEFзлst", [](MountLoadResults& r) -> double& { return r.rearLeft.staticTangentialForce; } },
        { "NEFдпп", [](MountLoadResults& r) -> double& { return r.frontRight.dynamicForce; } },
        { "NEFдпл", [](MountLoadResults& r) -> double& { return r.frontLeft.dynamicForce; } },
        { "NEFдзп", [](MountLoadResults& r) -> double& { return r.rearRight.dynamicForce; } },
        { "NEFдзл", [](MountLoadResults& r) -> double& { return r.rearLeft.dynamicForce; } },
        { "NEFдв", [](MountLoadResults& r) -> double& { return r.torqueForce; } },
        { "NEFрапп", [](MountLoadResults& r) -> double& { return r.frontRight.bracketForce; } },
        { "NEFрапл", [](MountLoadResults& r) -> double& { return r.frontLeft.bracketForce; } },
        { "NEFразп", [](MountLoadResults& r) -> double& { return r.rearRight.bracketForce; } },
        { "NEFразл", [](MountLoadResults& r) -> double& { return r.rearLeft.bracketForce; } },
        { "NELсжппn", [](MountLoadResults& r) -> double& { return r.frontRight.normalCompression; } },
        { "NELсжплn", [](MountLoadResults& r) -> double& { return r.frontLeft.normalCompression; } },
        { "NELсжзпn", [](MountLoadResults& r) -> double& { return r.rearRight.normalCompression; } },
        { "NELсжзлn", [](MountLoadResults& r) -> double& { return r.rearLeft.normalCompression; } },
        { "NELппn", [](MountLoadResults& r) -> double& { return r.frontRight.normalHeight; } },
        { "NELплn", [](MountLoadResults& r) -> double& { return r.frontLeft.normalHeight; } },
        { "NELзпn", [](MountLoadResults& r) -> double& { return r.rearRight.normalHeight; } },
        { "NELзлn", [](MountLoadResults& r) -> double& { return r.rearLeft.normalHeight; } },
        { "NELсжппt", [](MountLoadResults& r) -> double& { return r.frontRight.tangentialCompression; } },
        { "NELсжплt", [](MountLoadResults& r) -> double& { return r.frontLeft.tangentialCompression; } },
        { "NELсжзпt", [](MountLoadResults& r) -> double& { return r.rearRight.tangentialCompression; } },
        { "NELсжзлt", [](MountLoadResults& r) -> double& { return r.rearLeft.tangentialCompression; } },
        { "NELппt", [](MountLoadResults& r) -> double& { return r.frontRight.tangentialHeight; } },
        { "NELплt", [](MountLoadResults& r) -> double& { return r.frontLeft.tangentialHeight; } },
        { "NELзпt", [](MountLoadResults& r) -> double& { return r.rearRight.tangentialHeight; } },
        { "NELзлt", [](MountLoadResults& r) -> double& { return r.rearLeft.tangentialHeight; } },
    } };
    return fields;
}

namespace {

// Works for both tables because it only needs `size()`, indexing and a `value` function that
// accepts `values`. `values` is not const since the accessors take a mutable reference, yet
// nothing is written through it here.
template <typename Fields, typename Values>
std::size_t indexOf(const Fields& fields, Values& values, const double& value)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Addresses are compared, not numbers, because several members can hold the same number,
        // zero for instance, and would then be indistinguishable. Searching for
        // `inputs.angles.frontMounts` passes eight rows and stops at index 8, whatever the angle
        // is. The argument must therefore be the member itself: a copy of it, or the same member
        // of another structure, has a different address and is not found.
        if (&fields[i].value(values) == &value)
            return i;
    }
    // Reached when the member has no row in the table or `value` does not refer into `values`.
    // Throwing keeps a wrong index from being returned as though it were a match.
    throw std::invalid_argument("No field shows that value");
}

} // namespace

// `input` has to be a member of this very `inputs` object, for example `inputFieldIndex(inputs,
// inputs.dynamicCoefficient)`, which gives 1.
std::size_t inputFieldIndex(MountLoadInputs& inputs, const double& input)
{
    return indexOf(inputFields(), inputs, input);
}

// The same rule applies to results: `results.frontLoad` gives 5 only when passed along with the
// `results` it belongs to.
std::size_t resultFieldIndex(MountLoadResults& results, const double& result)
{
    return indexOf(resultFields(), results, result);
}

} // namespace app
