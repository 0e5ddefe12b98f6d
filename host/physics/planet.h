// The one gravitating body, Earth: its size and gravity, and how it turns.
// The global frame is left-handed, centred on the planet and not rotating:
// x towards the vernal equinox of J2000, y towards the ecliptic north pole.
// The planet frame turns with the planet: its pole on +y, longitude 0 on +x
// and longitude 90 degrees east on +z.
#pragma once

#include "OrbiterAPI.h"
#include "host/physics/frames.h"
#include "host/world/object.h"

namespace host {

struct Planet : Object {
    Planet();
    double radius = 6371010.0;      // mean radius, m
    double mu = G * 5.973698968e24; // gravitational parameter, m^3/s^2
    double mass() const { return mu / G; }

    // Rotation elements.
    double siderealPeriod = 86164.10132;  // s
    double rotationOffset = 4.88948754;   // rad, the rotation angle at the reference date
    double obliquity = 0.4090928023;      // rad, the axis' tilt from the ecliptic pole
    double precessionPeriod = -9413040.4; // days, retrograde
    double precessionLng0 = 0.0;          // rad, ascending node at the reference date
    double referenceMjd = 51544.5;

    // The air: a steady wind on top of the planet's turning (speed in m/s,
    // the direction it blows from in degrees clockwise from north; none unless a
    // scenario or a campaign sets one) and a factor on the standard
    // atmosphere's density.
    double windSpeed = 0.0, windFrom = 0.0;
    double densityFactor = 1.0;

    // Sets the date the orientation below is taken at: mjd plus some seconds
    // (a start date and the simulation time, which keep their precision
    // apart where the sum, in days, would lose it).
    void setDate(double mjd, double seconds = 0.0);
    double date() const { return mjd_; }
    // Planet frame -> global frame at the date, and at any other date.
    const MATRIX3& rotation() const { return rot_; }
    MATRIX3 rotationAt(double mjd, double seconds = 0.0) const;
    // The rotation angle about the axis and the precession angle at the date.
    double rotationAngle() const { return angle_; }
    double precessionAngle() const { return precession_; }
    // The axis (towards the north pole) in the global frame.
    VECTOR3 axis() const { return _V(rot_.m12, rot_.m22, rot_.m32); }
    // The rotation rate about the axis, rad/s.
    double rotationRate() const { return spin_; }

    VECTOR3 toPlanet(const VECTOR3& global) const { return tmul(rot_, global); }
    VECTOR3 toGlobal(const VECTOR3& local) const { return mul(rot_, local); }
    // Velocity of the point at global position pos as it turns with the
    // planet: the ground's and the air's velocity there.
    VECTOR3 groundVelocity(const VECTOR3& pos) const { return mul(turn_, pos); }
    // Velocity of the air at pos: the ground's and the wind's.
    VECTOR3 airVelocity(const VECTOR3& pos) const;
    // Longitude, latitude and radius of a global position.
    SurfaceCoords coords(const VECTOR3& pos) const { return surfaceCoords(toPlanet(pos)); }
    // The horizon frame (east, up, north) at a global position, in global
    // coordinates.
    MATRIX3 horizon(const VECTOR3& pos) const { return mul(rot_, horizonFrame(toPlanet(pos))); }

  private:
    double mjd_ = 0.0, angle_ = 0.0, precession_ = 0.0, spin_ = 0.0;
    MATRIX3 rot_{};
    MATRIX3 turn_{}; // d(rotation)/dt * rotation^T: global position -> ground velocity
};

} // namespace host
