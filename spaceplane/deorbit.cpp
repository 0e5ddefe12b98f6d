// Termination of the deorbit burn: flames and streams go, and the four motors
// burn out their propellant at one hundredth of thrust and impulse, showing
// four faint streams.
#include "quorvel.h"

#include "api_text.h"
#include "orbiter_sound.h"

namespace {
const double TERMINATED_ISP = 25.9965;     // m/s, 2599.65 / 100
const double TERMINATED_THRUST = 444.8835; // N, 44488.35 / 100

const VECTOR3 FAINT_STREAM_POS[4] = {
    {{-0.271, -0.136, -2.8}},
    {{0.271, -0.136, -2.8}},
    {{-0.271, -0.688, -2.8}},
    {{0.271, -0.688, -2.8}},
};
} // namespace

void Quorvel::TerminateThrust() {
    thrustTerminated = true;
    ReduceDeorbitThrust();
    PlayVesselWave3(soundId, WAVE_STAGE_SEP, NOLOOP, 255, 0);
}

// The burnt-out state of the deorbit motors; also applied when a terminated
// stack is rebuilt, so that a rebuild or a reload never brings the full burn back.
void Quorvel::ReduceDeorbitThrust() {
    for (int i = 0; i < 4; ++i) {
        DelExhaust(deorbitExhausts[i]);
        DelExhaustStream(deorbitStreams[i]);
        deorbitStreams[i] = nullptr;
    }
    for (int i = 0; i < 4; ++i) {
        SetThrusterIsp(mainThrusters[i], TERMINATED_ISP);
        SetThrusterMax0(mainThrusters[i], TERMINATED_THRUST);
    }

    PARTICLESTREAMSPEC faint = {0,
                                0.5,
                                1.0,
                                100.0,
                                0.0,
                                0.1,
                                50.0,
                                0.0,
                                PARTICLESTREAMSPEC::EMISSIVE,
                                PARTICLESTREAMSPEC::LVL_FLAT,
                                1.0,
                                1.0,
                                PARTICLESTREAMSPEC::ATM_FLAT,
                                0.3,
                                0.3,
                                oapiRegisterParticleTexture(ApiText("Contrail2"))};
    for (int i = 0; i < 4; ++i)
        AddExhaustStream(mainThrusters[i], FAINT_STREAM_POS[i], &faint);
}
