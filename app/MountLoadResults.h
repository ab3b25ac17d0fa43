#pragma once
// Everything the load calculation writes, as the result fields keep it: each value is held
// as a double, and later steps of the calculation read these stored values.

namespace app {

// The results for one of the four mounts. "Normal" and "tangential" are the directions
// across and along the mount's inclined axis.
struct MountResult {
    double staticNormalForce { 0 };     // Fsn, N
    double staticTangentialForce { 0 }; // Fst, N
    double dynamicForce { 0 };          // Fд: the dynamic share, N
    double bracketForce { 0 };          // Fра: total load for designing the bracket, N
    double normalCompression { 0 };     // Lсжn, m
    double normalHeight { 0 };          // Ln: height under load, m
    double tangentialCompression { 0 }; // Lсжt, m
    double tangentialHeight { 0 };      // Lt, m
};

struct MountLoadResults {
    double engineAndOtherMass { 0 };    // СуммаДвигПрочее, kg
    double frontLoad { 0 };             // Fперед: static load on the front pair, N
    double rearLoad { 0 };              // Fзад: static load on the rear pair, N
    MountResult frontRight;             // пп
    MountResult frontLeft;              // пл
    MountResult rearRight;              // зп
    MountResult rearLeft;               // зл
    double torqueForce { 0 };           // Fдв: share of the engine torque, N
    double gearboxMoment { 0 };         // Mкар: moment on the flywheel housing, N·m
    double gravityCentreDistance { 0 }; // Lцти: gearbox centre of gravity to the unit's, m
    double projectedGravityCentreDistance { 0 }; // Lцтп: the same in projection, m
    double powerUnitMass { 0 };         // Qсилагр, kg
};

} // namespace app
