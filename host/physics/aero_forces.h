// Aerodynamic forces of airfoils, control surfaces, drag elements and the
// body, in the vessel frame. Each function adds its part to a ForceSum.
#pragma once

#include "OrbiterAPI.h"
#include "host/physics/air_data.h"

namespace host {

// Sum of forces with their torques (M = F x r) and the lift and drag parts.
struct ForceSum {
    VECTOR3 force{};
    VECTOR3 torque{};
    VECTOR3 lift{};
    VECTOR3 drag{};
    void add(const VECTOR3& f, const VECTOR3& at);
    void addLift(const VECTOR3& f, const VECTOR3& at);
    void addDrag(const VECTOR3& f, const VECTOR3& at);
};

// The airflow as the aerodynamic elements see it.
struct Flow {
    VECTOR3 v{};        // ship airspeed vector
    double speed = 0.0; // |v|
    double q = 0.0;     // dynamic pressure
    double mach = 0.0;
    double aoa = 0.0, slip = 0.0;
    AtmosphereState atm;
    VECTOR3 dragDir{}; // unit vector against the airspeed (zero when still)
    bool active() const { return q > 0.0 && speed > 1e-9; }
};
// The angles of attack and slip are left at 0 unless asked for.
Flow flowFrom(const AirData& d, bool withAngles);

// One airfoil: force q S (cl * lift direction + cd * drag direction) at ref,
// moment cm q S chord about x (vertical) or y (horizontal). The lift and the
// drag come scaled by the given factors (a dispersed flight's weaker wing).
void addAirfoil(ForceSum& sum, const Flow& flow, AIRFOIL_ORIENTATION align, const VECTOR3& ref,
                AirfoilCoeffFunc cf, double chord, double area, double liftFactor = 1.0,
                double dragFactor = 1.0);

// The direction an axis selector stands for (AUTO resolved by type and ref).
VECTOR3 controlSurfaceDirection(AIRCTRL_TYPE type, int axis, const VECTOR3& ref);

// Lift -level area dCl q along the axis direction, drag |level| area q along -v.
void addControlSurface(ForceSum& sum, const Flow& flow, AIRCTRL_TYPE type, int axis,
                       const VECTOR3& ref, double area, double dCl, double level);

// factor * value * q along -v at ref.
void addDragElement(ForceSum& sum, const Flow& flow, double value, double factor,
                    const VECTOR3& ref);

// Body drag of a vessel without airfoils: per axis -q cw cs v_i |v_i| / V^2,
// cw along z chosen by the sign of v_z.
void addBodyDrag(ForceSum& sum, const Flow& flow, double cwZPos, double cwZNeg, double cwX,
                 double cwY, const VECTOR3& crossSections);

// Lift of the simple model (SetLiftCoeffFunc): cl(aoa) q S along the lift direction.
void addSimpleLift(ForceSum& sum, const Flow& flow, LiftCoeffFunc cf, double area);

} // namespace host
