// The pilot leaves the spaceplane: ejection with the rocket pack through the
// blown hatch, or EVA through the open hatch as a crew member (and back).
#include "quorvel.h"

#include "orbiter_sound.h"
#include "text_match.h"

// Both bodies or none: the pilot leaves through the blown hatch, so a hatch
// whose pilot the host refuses is taken back, and the spaceplane stays as it
// was (hatch on, pilot in, not ejected, no sound, focus unchanged).
void Quorvel::EjectPilot() {
    OBJHANDLE hatch = CreateSeparatedBody(SEPARATED_BODIES[BODY_HATCH]);
    if (!hatch) return;
    OBJHANDLE pilot = CreateSeparatedBody(SEPARATED_BODIES[BODY_PILOT]);
    if (!pilot) {
        oapiDeleteVessel(hatch, nullptr);
        return;
    }
    PlayVesselWave3(soundId, WAVE_STAGE_SEP, NOLOOP, 255, 0);
    ejected = true;
    VESSEL* pack = oapiGetVesselInterface(pilot);
    if (pack) pack->SetThrusterGroupLevel(THGROUP_HOVER, 1.0);
    oapiSetFocusObject(pilot);
    ApplyConfiguration();
}

// The crew member's name is the spaceplane's name with "-PLT" and nothing
// else (the crew member finds its way back by it), so a vessel that holds
// that name and is not this spaceplane's crew member keeps the EVA from
// starting and is left alone.
void Quorvel::ToggleEva() {
    if (OBJHANDLE crew = OwnEvaCrew()) {
        // Back in the seat.
        oapiDeleteVessel(crew, nullptr);
        ForgetEvaCrew();
        evaActive = false;
        ApplyConfiguration();
        return;
    }
    OBJHANDLE crew = CreateEvaCrew();
    if (!crew) return;
    evaCrew = crew;
    evaCrewIface = oapiGetVesselInterface(crew);
    evaActive = true;
    ApplyConfiguration();
    oapiSetFocusObject(crew);
}

OBJHANDLE Quorvel::CreateEvaCrew() {
    const SeparatedBody& body = SEPARATED_BODIES[BODY_EVA_CREW];
    char name[VESSEL_NAME_SIZE];
    ComposeVesselName(*this, body.suffix, name);
    if (oapiGetVesselByName(name)) return nullptr;
    VESSELSTATUS vs;
    SeparationState(body, vs);
    return oapiCreateVessel(name, body.className, vs);
}

OBJHANDLE Quorvel::OwnEvaCrew() {
    if (!evaActive) {
        ForgetEvaCrew();
        return nullptr;
    }
    const SeparatedBody& body = SEPARATED_BODIES[BODY_EVA_CREW];
    char name[VESSEL_NAME_SIZE];
    ComposeVesselName(*this, body.suffix, name);
    OBJHANDLE crew = oapiGetVesselByName(name);
    if (!crew) return nullptr;
    VESSEL* iface = oapiGetVesselInterface(crew);
    if (evaCrew) {
        // A handle may be reused by a later vessel: the interface tells.
        return crew == evaCrew && iface == evaCrewIface ? crew : nullptr;
    }
    // Loaded from a scenario with the crew member out: the crew-member vessel
    // under the crew name is this spaceplane's, by the naming both share.
    const char* cls = iface ? iface->GetClassName() : nullptr;
    if (!cls || !EqualsNoCase(cls, body.className)) return nullptr;
    evaCrew = crew;
    evaCrewIface = iface;
    return crew;
}

void Quorvel::ForgetEvaCrew() {
    evaCrew = nullptr;
    evaCrewIface = nullptr;
}
