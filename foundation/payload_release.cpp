// Release of the top of the member stack as a vessel of its own.
#include <cmath>
#include <cstdio>

#include "common_vessel_ex.h"
#include "separated_vessel.h"

void COMMON_VESSEL_EX::ArmReleaseVelocity(const VECTOR3& velocity) {
    releaseVelocity = velocity;
    releaseVelocityArmed = true;
}

VESSEL* COMMON_VESSEL_EX::ReleaseTopMember() {
    int d = HighestSlotInUse();
    if (d < 0) return nullptr;

    // A top-level member goes alone; a member inside a stage takes the
    // outermost stage of the run of directly nested stages above it.
    int r = d;
    bool stageOutOfStack = false;
    if (slots[d].parent != -1) {
        int s = slots[d].parent;
        if (s < 0 || s >= MAX_PAYLOAD_SLOTS) return nullptr;
        while (slots[s].parent != -1 && slots[s].parent == s - 1)
            s = slots[s].parent;
        r = s;
        stageOutOfStack = true;
        if (!slots[r].inUse) return nullptr;
    }
    PAYLOAD_SLOT& slot = slots[r];

    VESSELSTATUS vs;
    GetStatus(vs);
    vs.eng_main = 0.0;
    vs.eng_hovr = 0.0;
    vs.fuel = slot.fuelLevel;
    Local2Rel(slot.position, vs.rpos);

    VECTOR3 sep = releaseVelocityArmed ? releaseVelocity : slot.separationVelocity;
    VECTOR3 sepGlobal;
    GlobalRot(sep, sepGlobal);
    vs.rvel += sepGlobal;
    releaseVelocityArmed = false;

    slot.inUse = false;

    if (!stageOutOfStack) {
        // Turn by the member's pitch about the carrier's x axis.
        double a = slot.pitch * PI / 180.0;
        VECTOR3 g1, g2, g3;
        GlobalRot(_V(0, -std::sin(a), std::cos(a)), g1);
        GlobalRot(_V(0, std::cos(a), std::sin(a)), g2);
        GlobalRot(_V(1, 0, 0), g3);
        vs.arot.x = std::atan2(g1.y, g1.z);
        vs.arot.y = std::asin(-g1.x / length(g1));
        vs.arot.z = std::atan2(g2.x, g3.x);
    }

    // A name already in use gets a number; a member the host refuses stays in
    // the table (a stage with its members), its mass still carried.
    char name[VESSEL_NAME_SIZE];
    OBJHANDLE hNew = CreateUnderFreeName(slot.name, "", slot.className, vs, name);
    if (!hNew) {
        slot.inUse = true;
        return nullptr;
    }
    VESSEL* created = oapiGetVesselInterface(hNew);
    if (created) created->SetFuelMass(created->GetMaxFuelMass() * slot.fuelLevel);

    if (stageOutOfStack) SendStageMembers(created, r, d);
    SettleCurrentStage();
    return created;
}

void COMMON_VESSEL_EX::SettleCurrentStage() {
    // Bounded walk: reused slots may have parents that point at each other.
    for (int steps = 0; steps < MAX_PAYLOAD_SLOTS; ++steps) {
        if (currentStage < 0 || currentStage >= MAX_PAYLOAD_SLOTS) break;
        if (slots[currentStage].inUse) return;
        currentStage = slots[currentStage].parent;
    }
    currentStage = -1;
}

// Hands the members of the released stage r (slots r+1..top) to its new
// vessel as block lines, offsets taken from the stage, one level less deep.
void COMMON_VESSEL_EX::SendStageMembers(VESSEL* to, int r, int top) {
    char text[BLOCK_LINE_SIZE];
    for (int j = r + 1; j <= top; ++j) {
        PAYLOAD_SLOT& s = slots[j];
        if (!s.inUse) break;
        s.inUse = false;
        const char* keyword = s.kind == 1 ? "STAGE" : "PAYLOAD";
        VECTOR3 ofs = s.position - slots[r].position;
        const int n = std::snprintf(
            text, sizeof(text), "%s %s %s %s %.2lf %.2lf %.2lf %.2lf %.2lf %.2lf", keyword, s.name,
            s.mesh.meshName, s.className, ofs.x, ofs.y, ofs.z, s.mass, s.pitch, s.fuelLevel);
        // Sane numbers and names of at most 127 characters always fit.
        if (n > 0 && n < BLOCK_LINE_SIZE) SendVesselMessage(to, keyword, text);
        // Close every level that ends here, the released stage's own included.
        bool nextInside = j < top && j + 1 < MAX_PAYLOAD_SLOTS && slots[j + 1].inUse;
        int nextParent = nextInside ? slots[j + 1].parent : -1;
        int ends = LevelsEndingAfter(j, nextParent, r - 1);
        for (int k = 0; k < ends; ++k)
            SendVesselMessage(to, "ENDSTAGE", "ENDSTAGE");
    }
}
