// Vessel handles. An OBJHANDLE of a vessel carries a slot in a process-wide
// table and the slot's generation, so a lookup is one indexed read and the
// handle of a deleted vessel is recognised as such even after its slot holds
// a new vessel. Handles of other objects (the planet) are their addresses;
// vessel handles are odd, addresses are not.
#pragma once

#include <cstddef>
#include <cstdint>

#include "OrbiterAPI.h"

class VESSEL;

namespace host {

struct Vessel;

// A new live handle for the record; the record keeps it until released.
OBJHANDLE acquireVesselHandle(Vessel* v);
void releaseVesselHandle(OBJHANDLE h);

inline bool isVesselHandle(OBJHANDLE h) {
    return (reinterpret_cast<uintptr_t>(h) & 1u) != 0;
}

namespace detail {
struct HandleSlot {
    Vessel* vessel = nullptr;
    uint32_t generation = 0; // bumped when the slot is released
};
// The table's slots as lookups read them, updated whenever the table grows.
struct HandleSlots {
    const HandleSlot* data = nullptr;
    size_t size = 0;
};
extern HandleSlots gHandleSlots;

// A vessel handle's bits: the generation above, the slot below the odd bit.
inline uint32_t slotOf(OBJHANDLE h) {
    return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(h) & 0xffffffffu) >> 1);
}
inline uint32_t generationOf(OBJHANDLE h) {
    return static_cast<uint32_t>(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h)) >> 32);
}
} // namespace detail

// The live vessel behind a handle, or null. Inline: the API layer looks a
// vessel up on almost every call a module makes.
inline Vessel* vesselOfHandle(OBJHANDLE h) {
    if (!isVesselHandle(h)) return nullptr;
    const uint32_t slot = detail::slotOf(h);
    const detail::HandleSlots& slots = detail::gHandleSlots;
    if (slot >= slots.size) return nullptr;
    const detail::HandleSlot& s = slots.data[slot];
    return s.generation == detail::generationOf(h) ? s.vessel : nullptr;
}

// The interface a vessel's module gave it, and back from it to the vessel.
void bindVesselInterface(Vessel* v, VESSEL* iface);
void unbindVesselInterface(const VESSEL* iface);
Vessel* vesselOfInterface(const VESSEL* iface);

} // namespace host
