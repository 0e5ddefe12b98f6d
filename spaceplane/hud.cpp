// The spaceplane's own head-up display items: gear and bay symbols, brake and
// hatch labels, and the airspeed, altitude, radar altitude and load readouts.
#include "quorvel.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const double SEA_LEVEL_PRESSURE = 101400.0; // Pa, reference of the air-data formulas
const double FEET = 0.3048;                 // m per foot
const double PRESSURE_ALTITUDE_SWITCH = 7000.0;
const double RADAR_ALTITUDE_LIMIT = 762.0;
const double RADAR_ZERO = 1.35; // m above the ground with the gear down
const double GRAVITY = 9.81;

// A status item shows steadily at rest in the open position and blinks while
// it moves.
bool statusVisible(int32_t state, bool blinkOn) {
    if (state == PART_AT_1) return true;
    if (state == PART_TO_0 || state == PART_TO_1) return blinkOn;
    return false;
}

// Truncation towards zero, held inside the range of int so that no distance
// (an escape trajectory's altitude in feet, say) converts out of range.
int truncated(double v) {
    const double limit = 2.0e9;
    if (v > limit) return static_cast<int>(limit);
    if (v < -limit) return static_cast<int>(-limit);
    if (!(v == v)) return 0;
    return static_cast<int>(v);
}

// Bay-door arc: x and y in units of m from the HUD centre.
struct ArcPoint {
    double dx, dy;
};
const ArcPoint BAY_ARC[] = {{-4, -8.5}, {-3, -7.5}, {-2, -7},  {-1, -6.65}, {0, -6.5},
                            {1, -6.65}, {2, -7},    {3, -7.5}, {4, -8.5}};
const int BAY_ARC_POINTS = sizeof BAY_ARC / sizeof BAY_ARC[0];

// Gear boxes: corners in units of m (the nose box's x in units of q).
struct GearBox {
    double x0, y0, x1, y1;
    bool xInQ;
};
const GearBox GEAR_BOXES[] = {
    {-1, -5, 1, -4, true},
    {-3, -2, -2, -1, false},
    {2, -2, 3, -1, false},
};

void drawText(oapi::Sketchpad* skp, int x, int y, const char* text, int maxLen) {
    int len = static_cast<int>(std::strlen(text));
    if (len > maxLen) len = maxLen;
    skp->Text(x, y, text, len);
}

} // namespace

bool Quorvel::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) {
    VESSEL3::clbkDrawHUD(mode, hps, skp);

    const int m = hps->Markersize / 2;
    const int q = m / 2;
    const int cx = hps->CX;
    const int cy = hps->CY;

    const double simt = oapiGetSimTime();
    const bool blink1Hz = std::fmod(simt, 1.0) < 0.5;
    const bool blink2Hz = std::fmod(simt, 0.5) < 0.25;

    const bool centreOnSurface =
        cx >= -3 * m && cx < hps->W + 3 * m && cy >= m && cy < hps->H + 5 * m;
    if (centreOnSurface) {
        if (statusVisible(gearState, blink1Hz)) {
            for (const GearBox& b : GEAR_BOXES) {
                const int unitX = b.xInQ ? q : m;
                skp->Rectangle(truncated(cx + b.x0 * unitX), truncated(cy + b.y0 * m),
                               truncated(cx + b.x1 * unitX), truncated(cy + b.y1 * m));
            }
        }
        if (statusVisible(doorsState, blink1Hz)) {
            skp->Line(truncated(cx + BAY_ARC[0].dx * m), truncated(cy + BAY_ARC[0].dy * m),
                      truncated(cx + BAY_ARC[1].dx * m), truncated(cy + BAY_ARC[1].dy * m));
            for (int i = 2; i < BAY_ARC_POINTS; ++i) {
                skp->LineTo(truncated(cx + BAY_ARC[i].dx * m), truncated(cy + BAY_ARC[i].dy * m));
            }
            skp->Text(cx - m, truncated(cy - 8.0 * m), "BAY", 3);
        }
        if (brakesOn || brakesPos > 0.0) {
            const bool steady = brakesOn && brakesPos == 1.0;
            if (steady || blink2Hz) {
                skp->Text(truncated(cx - 9.0 * m), truncated(cy + 1.2 * m), "BRAKES", 6);
            }
        }
        if (statusVisible(hatchState, blink1Hz)) {
            skp->Text(truncated(cx + 5.0 * m), truncated(cy + 1.2 * m), "DOOR", 4);
        }
    }

    char text[64];
    const double p = GetAtmPressure();
    const int leftX = truncated(cx * 0.5);
    const int rightX = truncated((cx + hps->W) * 0.5 - 8.0 * m);

    if (p > 0.0) {
        const double t = std::pow(GetDynPressure() / p + 1.0, 0.2857142857142857) - 1.0;
        const double keas = std::sqrt(p * 5.0 / SEA_LEVEL_PRESSURE * t) * 661.48;
        std::snprintf(text, sizeof text, "%6.1f KEAS", keas);
        drawText(skp, leftX, cy - m, text, 11);
    }

    const double altitude = GetAltitude();
    if (p > PRESSURE_ALTITUDE_SWITCH) {
        int feet =
            truncated((1.0 - std::pow(p / SEA_LEVEL_PRESSURE, 0.190263)) * 145440.68806089176);
        feet = feet / 50 * 50;
        std::snprintf(text, sizeof text, "%6d'  ", feet);
    } else {
        int feet = truncated(altitude / FEET);
        feet = feet / 50 * 50;
        std::snprintf(text, sizeof text, "%6d' I", feet);
    }
    drawText(skp, rightX, cy - m, text, 9);

    if (altitude < RADAR_ALTITUDE_LIMIT) {
        std::snprintf(text, sizeof text, "%6dR", truncated((altitude - RADAR_ZERO) / FEET));
        drawText(skp, rightX, cy + m, text, 7);
    }

    VECTOR3 force, weight;
    GetForceVector(force);
    GetWeightVector(weight);
    const double n = length(force - weight) / (GetMass() * GRAVITY);
    std::snprintf(text, sizeof text, "  %.2f G", n);
    drawText(skp, leftX, cy + m, text, static_cast<int>(sizeof text));
    return true;
}
