/*
 * Issues vessel handles and maps interface objects back to their records. A handle packs a slot
 * index with that slot's generation, which rises on release, so a reused slot yields a different
 * handle. gHandleSlots mirrors the slot array's address and size and must follow it whenever it
 * grows.
 */
#include "host/world/vessel_handles.h"

#include <unordered_map>
#include <vector>

namespace host {
namespace {

using Slot = detail::HandleSlot;
using detail::slotOf;

struct HandleTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> free; // released slots, reused last-in first-out
    std::unordered_map<const VESSEL*, Vessel*> interfaces;
};

// Never destroyed: records may outlive static destruction order. Made when
// the library loads, before any vessel, so a lookup needs no guard.
HandleTable* const gTable = new HandleTable;

HandleTable& table() {
    return *gTable;
}

// Slot 3 at generation 2 gives 0x200000007. The low bit is always set, which keeps these values
// apart from the aligned object pointers that toHandle passes for other objects.
OBJHANDLE encode(uint32_t slot, uint32_t generation) {
    const uint64_t bits = (uint64_t(generation) << 32) | (uint64_t(slot) << 1) | 1u;
    return reinterpret_cast<OBJHANDLE>(static_cast<uintptr_t>(bits));
}

} // namespace

detail::HandleSlots detail::gHandleSlots;

OBJHANDLE acquireVesselHandle(Vessel* v) {
    HandleTable& t = table();
    uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
        // push_back may move the array, which would leave the old address dangling.
        detail::gHandleSlots.data = t.slots.data();
        detail::gHandleSlots.size = t.slots.size();
    }
    t.slots[slot].vessel = v;
    return encode(slot, t.slots[slot].generation);
}

void releaseVesselHandle(OBJHANDLE h) {
    // Releasing a handle that no longer finds a vessel does nothing, so a slot is not put on the
    // free list twice.
    if (!vesselOfHandle(h)) return;
    HandleTable& t = table();
    Slot& s = t.slots[slotOf(h)];
    s.vessel = nullptr;
    ++s.generation;
    t.free.push_back(slotOf(h));
}

void bindVesselInterface(Vessel* v, VESSEL* iface) {
    if (iface) table().interfaces[iface] = v;
}

void unbindVesselInterface(const VESSEL* iface) {
    table().interfaces.erase(iface);
}

Vessel* vesselOfInterface(const VESSEL* iface) {
    const HandleTable& t = table();
    const auto it = t.interfaces.find(iface);
    return it == t.interfaces.end() ? nullptr : it->second;
}

} // namespace host
