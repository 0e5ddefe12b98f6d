// The pilot leaves the spaceplane: ejection with the rocket pack through the
// blown hatch, or EVA through the open hatch as a crew member (and back).
#include "quorvel.h"

#include "orbiter_sound.h"

void Quorvel::EjectPilot() {
    PlayVesselWave3(soundId, WAVE_STAGE_SEP, NOLOOP, 255, 0);
    ejected = true;
    CreateSeparatedBody(SEPARATED_BODIES[BODY_HATCH]);
    CreateSeparatedBody(SEPARATED_BODIES[BODY_PILOT]);

    char name[VESSEL_NAME_SIZE];
    ComposeVesselName(*this, SEPARATED_BODIES[BODY_PILOT].suffix, name);
    OBJHANDLE pilot = oapiGetVesselByName(name);
    if (pilot) {
        VESSEL* pack = oapiGetVesselInterface(pilot);
        if (pack) pack->SetThrusterGroupLevel(THGROUP_HOVER, 1.0);
        oapiSetFocusObject(pilot);
    }
    ApplyConfiguration();
}

void Quorvel::ToggleEva() {
    char name[VESSEL_NAME_SIZE];
    ComposeVesselName(*this, SEPARATED_BODIES[BODY_EVA_CREW].suffix, name);
    OBJHANDLE crew = oapiGetVesselByName(name);
    if (crew) {
        // Back in the seat.
        oapiDeleteVessel(crew, nullptr);
        evaActive = false;
        ApplyConfiguration();
        return;
    }
    evaActive = true;
    CreateEvaCrew();
    ApplyConfiguration();
    crew = oapiGetVesselByName(name);
    if (crew) oapiSetFocusObject(crew);
}

void Quorvel::CreateEvaCrew() {
    const SeparatedBody& body = SEPARATED_BODIES[BODY_EVA_CREW];
    VESSELSTATUS vs;
    SeparationState(body, vs);
    char name[VESSEL_NAME_SIZE];
    ComposeVesselName(*this, body.suffix, name);
    oapiCreateVessel(name, body.className, vs);
}
