// COMMON_VESSEL_EX: the common base of the spaceplane and the bay modules.
//
// It adds to the host's vessel class a table of up to MAX_PAYLOAD_SLOTS
// members (payloads and stages) shown as extra meshes, the ordered mesh list
// through which subclass and base build the visual, the block lines that save
// and restore the table (and arrive as messages), the release of members as
// vessels of their own, and the message channel through "Modules\hailpost".
//
// The base overrides no host callback. A subclass drives it from its own:
//   constructor          PollMessages() once (after the base constructor)
//   clbkSetClassCaps     PollMessages(), then rebuild meshes
//   clbkLoadStateEx      ParsePayloadLine(line) for every line it does not use
//                        itself (and ParseScenarioLineEx for every line);
//                        after the last line, rebuild meshes
//   clbkSaveState        after its own lines, SavePayloadStack(scn)
//   clbkVisualCreated/Destroyed   rebuild meshes
//   clbkPostStep         clear its name/text buffers; if PollMessages(name, text)
//                        is true: PollMessages() once more, act on name/text,
//                        PollMessages() until false, rebuild meshes
//   after ReleaseTopMember   rebuild meshes and mass
// A mesh rebuild is: ClearPayloadMeshes(); meshList.Append(...) for each own
// mesh; AddPayloadMeshes(); then any visibility changes of own meshes by index.
#pragma once

#include <cstdint>

#include "Orbitersdk.h"

const int MAX_PAYLOAD_SLOTS = 50;
// Room for the subclass's own meshes in the mesh list, besides one per member.
const int MAX_OWN_MESHES = 32;
const int MAX_MESH_ENTRIES = MAX_PAYLOAD_SLOTS + MAX_OWN_MESHES;
// Names in the member table: one word, at most 127 characters.
const int PAYLOAD_NAME_SIZE = 128;
// Block lines (PAYLOAD, STAGE, ...) are at most 1023 characters, written and
// read alike; a longer one is refused with a log line.
const int BLOCK_LINE_SIZE = 1024;
// Numbers in block lines: finite and at most 1e12 in magnitude, so every line
// written back fits BLOCK_LINE_SIZE.
const double BLOCK_NUMBER_LIMIT = 1e12;
// Message buffers: name of at most 255, text of at most 2047 characters.
const int MESSAGE_NAME_SIZE = 256;
const int MESSAGE_TEXT_SIZE = 2048;

// One mesh the vessel shows.
struct MESH_ENTRY {
    MESHHANDLE hMesh;                 // mesh template handed to the host
    VECTOR3 offset;                   // vessel frame, m
    char meshName[PAYLOAD_NAME_SIZE]; // file name from a block line; empty for own meshes
    UINT meshIndex;                   // index the host returned when last added
};

// The ordered mesh list: a fixed table with a count.
struct MESH_LIST {
    MESH_ENTRY entries[MAX_MESH_ENTRIES];
    int count;

    void Clear();
    // Appends an entry; returns its position in the list, -1 when the list is full.
    int Append(MESHHANDLE hMesh, const VECTOR3& offset, const char* meshName = "");
    int Size() const { return count; }
    MESH_ENTRY& operator[](int i) { return entries[i]; }
    const MESH_ENTRY& operator[](int i) const { return entries[i]; }
};

// One member of the table.
struct PAYLOAD_SLOT {
    int16_t kind;                      // 0 payload, 1 stage
    bool inUse;                        // the slot holds a member
    int16_t parent;                    // enclosing stage's slot, -1 at top level (0 if never used)
    char name[PAYLOAD_NAME_SIZE];      // vessel name when released
    MESH_ENTRY mesh;                   // handle, offset in the carrier's frame, file name
    VECTOR3 position;                  // where the mesh was last placed (offset + shift)
    char className[PAYLOAD_NAME_SIZE]; // vessel class when released
    double mass;                       // kg
    double pitch;                      // deg, turn about the carrier's x axis at release
    double fuelLevel;                  // 0..1
    VECTOR3 separationVelocity;        // m/s in the carrier's frame
};

// Interface with the one operation a subclass may override.
class _COMMON_VESSEL_EX {
  public:
    // Called with the keyword (first word) and the whole text of every
    // scenario line or message that is not a block line. Does nothing here.
    virtual void HandleMessage(const char* keyword, const char* text);

  protected:
    ~_COMMON_VESSEL_EX() = default;
};

class COMMON_VESSEL_EX : public VESSEL3, public _COMMON_VESSEL_EX {
  public:
    // Takes the host's vessel handle only (the host part gets flight model 1).
    // Starts without meshes, with every slot free, and loads the message module.
    explicit COMMON_VESSEL_EX(OBJHANDLE hVessel);
    // Releases the message module. Mesh handles are not touched.
    ~COMMON_VESSEL_EX();

    COMMON_VESSEL_EX(const COMMON_VESSEL_EX&) = delete;
    COMMON_VESSEL_EX& operator=(const COMMON_VESSEL_EX&) = delete;

    // ---- meshes and mass
    // Removes every mesh from the host vessel and empties meshList.
    void ClearPayloadMeshes();
    // Appends one entry per member in use (setting its position to offset +
    // shift), then adds every entry of meshList to the host in list order,
    // storing the indices and setting the visibility mode meshVisibility.
    void AddPayloadMeshes(const VECTOR3& shift = _V(0, 0, 0));
    // Sum of the masses of all members in use, kg.
    double GetPayloadMass() const;

    // ---- block lines (PAYLOAD, STAGE, ENDSTAGE, ENDCVE)
    // Writes the table as block lines, one ENDSTAGE per level that ends.
    void SavePayloadStack(FILEHANDLE scn);
    // Splits off the first word of a scenario line and dispatches the line.
    void ParsePayloadLine(const char* line);
    // Block keywords (exact, with case) go to ReadPayloadLine with the text,
    // anything else to HandleMessage. Returns 1.
    int DispatchPayloadLine(const char* keyword, const char* text);
    // Adds a member from a PAYLOAD/STAGE line (needs all nine fields; names
    // are cut at 127 characters), or closes one level on ENDSTAGE/ENDCVE.
    // A line longer than BLOCK_LINE_SIZE - 1 or with a number that is not
    // finite or beyond BLOCK_NUMBER_LIMIT is refused with a log line.
    void ReadPayloadLine(const char* line);

    // ---- release
    // Separation velocity (m/s, carrier frame) for the next release only.
    void ArmReleaseVelocity(const VECTOR3& velocity);
    // Releases the top of the stack as a vessel of its own; a stage taken out
    // of the stack receives its members by message. Returns the new vessel's
    // interface, or null when nothing was released. Meshes and mass are left
    // to the caller. The vessel takes the member's name, numbered when another
    // vessel holds it; a member whose vessel the host refuses stays in the table.
    VESSEL* ReleaseTopMember();

    // ---- messages through "Modules\hailpost"
    // Sends a name and text to a vessel; does nothing without the module.
    void SendVesselMessage(VESSEL* to, const char* name, const char* text);
    // Fetches and dispatches every waiting message. True if at least one with
    // a non-empty text arrived. With both buffers given (256 and 2048 chars),
    // they receive the name and text of the last one.
    bool PollMessages(char* name = nullptr, char* text = nullptr);

    // ---- members, open to subclasses
    PAYLOAD_SLOT slots[MAX_PAYLOAD_SLOTS];
    int16_t currentStage;      // stage the lines being read belong to, -1 for none
    MESH_LIST meshList;        // own meshes first, then members in slot order
    HMODULE hMessageModule;    // the message module, null when it did not load
    int meshVisibility;        // mode for every mesh added from meshList
    VECTOR3 releaseVelocity;   // one-shot separation velocity
    bool releaseVelocityArmed; // releaseVelocity is used by the next release

  private:
    void ResetSlot(int index);
    int HighestSlotInUse() const;
    int OpenLevelAfter(int index) const;
    int LevelsEndingAfter(int index, int nextParent, int stopAt) const;
    void SendStageMembers(VESSEL* to, int stage, int top);
    // After a release: the stage that lines being read belong to moves out
    // of released slots to the nearest enclosing stage still in the table.
    void SettleCurrentStage();
};
