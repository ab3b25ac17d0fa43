#pragma once
// Everything the load calculation reads: the values of the input fields of the calculation
// page. Distances name the points of the power unit's drawing (АК is the distance from A to
// K); lengths are in metres, masses in kilograms, angles in degrees, stiffnesses in N/m.

namespace app {

// Whether the gearbox carries mounts of its own ("Да" / "Нет" on the calculation page);
// Unselected when neither item of the choice is selected.
enum class GearboxMounts { Unselected, Present, Absent };

struct Masses {
    double engine { 0 };            // mдвиг
    double joiningParts { 0 };      // mстык
    double fasteners { 0 };         // mболт
    double gearbox { 0 };           // mКПП
    double frontBrackets { 0 };     // mкронПе
    double rearBrackets { 0 };      // mкронЗад
    double compressor { 0 };        // mкомпр: air-conditioning compressor with its bracket
    double halfPropellerShaft { 0 };// mкард: half of the propeller shaft
};

struct Distances {
    double ak { 0 };                // АК
    double ki { 0 };                // КИ
    double ib { 0 };                // ИБ
    double bd { 0 };                // БД
    double be { 0 };                // БЕ
    double ag { 0 };                // АГ
    double va { 0 };                // ВА
    double la { 0 };                // ЛА
    // Offsets of the centres of gravity sideways; at most one of each pair is non-zero.
    double engineOffsetRight { 0 }; // Иправ
    double engineOffsetLeft { 0 };  // Илев
    double gearboxOffsetRight { 0 };// Лправ
    double gearboxOffsetLeft { 0 }; // Ллев
};

struct Angles {
    double frontMounts { 0 };       // αперед: inclination of the front mounts
    double rearMounts { 0 };        // αзад: inclination of the rear mounts
    double powerUnit { 0 };         // αсил: inclination of the power unit
};

struct Stiffnesses {
    double frontNormal { 0 };       // Спn
    double frontTangential { 0 };   // Спt
    double rearNormal { 0 };        // Сзn
    double rearTangential { 0 };    // Сзt
};

struct MountLoadInputs {
    Masses masses;
    Distances distances;
    Angles angles;
    Stiffnesses stiffnesses;
    double engineTorque { 0 };      // Мдв, N·m
    double dynamicCoefficient { 0 };// Кдин, usually 0.5 to 0.75
    double frontFreeLength { 0 };   // Lперед: free length of the selected front mount
    double rearFreeLength { 0 };    // Lзад: free length of the selected rear mount
    GearboxMounts gearboxMounts { GearboxMounts::Absent };
};

// The choice's item index (0 "Да", 1 "Нет", anything else none) as the gearbox-mount setting.
constexpr GearboxMounts gearboxMountsFromItemIndex(int itemIndex)
{
    switch (itemIndex) {
    case 0:
        return GearboxMounts::Present;
    case 1:
        return GearboxMounts::Absent;
    default:
        return GearboxMounts::Unselected;
    }
}

} // namespace app
