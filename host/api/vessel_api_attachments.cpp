// VESSEL: attachment points and docking ports.
#include <algorithm>

#include "host/world/child_placement.h"
#include "host/api/vessel_access.h"
#include "host/world/vessel_records.h"
#include "host/world/world.h"

using host::Attachment;
using host::Dock;
using host::recordOf;

// Manages a vessel's attachment points and docking ports. Handles are the addresses of the
// records, and a call that takes one first looks it up on the vessel it should belong to. Linking
// and parting are left to the host functions, while positions and directions are read and written
// here. A linked record must be parted before it is erased.
static ATTACHMENTHANDLE handleOf(Attachment* a) {
    return reinterpret_cast<ATTACHMENTHANDLE>(a);
}
static DOCKHANDLE handleOf(Dock* d) {
    return reinterpret_cast<DOCKHANDLE>(d);
}

ATTACHMENTHANDLE VESSEL::CreateAttachment(bool toparent, const VECTOR3& pos, const VECTOR3& dir,
                                          const VECTOR3& rot, const char* id, bool loose) const {
    // A null id is replaced before the call, so addAttachment gets a real string.
    return handleOf(
        host::addAttachment(recordOf(hVessel_), toparent, pos, dir, rot, id ? id : "", loose));
}

bool VESSEL::DelAttachment(ATTACHMENTHANDLE attachment) const {
    host::Vessel& v = recordOf(hVessel_);
    Attachment* a = host::findAttachment(v, attachment);
    if (!a) return false;
    // A linked point is parted first, or the other side would keep a link to a freed record.
    // detachChild wants the parent vessel and the parent's point: for a point that leads to a
    // parent these are the other vessel and the mate, otherwise this vessel and the point itself.
    if (a->other) {
        if (a->toParent)
            host::detachChild(*a->other, a->mate, 0.0);
        else
            host::detachChild(v, a, 0.0);
    }
    // The point's own direction picks the list. Erasing its unique_ptr frees the record, so the
    // handle is dead afterwards and later points move down one index.
    auto& list = a->toParent ? v.parentPoints : v.childPoints;
    list.erase(std::remove_if(list.begin(), list.end(), [a](auto& u) { return u.get() == a; }),
               list.end());
    return true;
}

DWORD VESSEL::AttachmentCount(bool toparent) const {
    host::Vessel& v = recordOf(hVessel_);
    return (DWORD)(toparent ? v.parentPoints.size() : v.childPoints.size());
}

ATTACHMENTHANDLE VESSEL::GetAttachmentHandle(bool toparent, DWORD i) const {
    host::Vessel& v = recordOf(hVessel_);
    auto& list = toparent ? v.parentPoints : v.childPoints;
    return i < list.size() ? handleOf(list[i].get()) : nullptr;
}

const char* VESSEL::GetAttachmentId(ATTACHMENTHANDLE attachment) const {
    Attachment* a = host::findAttachment(recordOf(hVessel_), attachment);
    // The text belongs to the point's record and goes away with it.
    return a ? a->id.c_str() : nullptr;
}

void VESSEL::GetAttachmentParams(ATTACHMENTHANDLE attachment, VECTOR3& pos, VECTOR3& dir,
                                 VECTOR3& rot) const {
    // With an unknown handle the three outputs keep whatever the caller had in them.
    if (Attachment* a = host::findAttachment(recordOf(hVessel_), attachment)) {
        pos = a->pos;
        dir = a->dir;
        rot = a->rot;
    }
}

void VESSEL::SetAttachmentParams(ATTACHMENTHANDLE attachment, const VECTOR3& pos,
                                 const VECTOR3& dir, const VECTOR3& rot) const {
    host::Vessel& v = recordOf(hVessel_);
    Attachment* a = host::findAttachment(v, attachment);
    if (!a) return;
    a->pos = pos;
    a->dir = dir;
    a->rot = rot;
    // A linked pair has to follow the new geometry, and the child is the one that moves: this
    // vessel if the point leads to a parent, the other one if not. The child is placed first
    // because its own children are placed from its new position.
    if (a->other) {
        host::Vessel& child = a->toParent ? v : *a->other;
        host::placeAttachedChild(child);
        host::placeChildrenOf(child);
    }
}

OBJHANDLE VESSEL::GetAttachmentStatus(ATTACHMENTHANDLE attachment) const {
    Attachment* a = host::findAttachment(recordOf(hVessel_), attachment);
    return a && a->other ? host::toHandle(a->other) : nullptr;
}

bool VESSEL::AttachChild(OBJHANDLE child, ATTACHMENTHANDLE attachment,
                         ATTACHMENTHANDLE child_attachment) const {
    host::Vessel& v = recordOf(hVessel_);
    // The child is looked up through the world, so a vessel without a world cannot attach
    // anything.
    host::Vessel* c = v.world ? v.world->findVessel(child) : nullptr;
    if (!c) return false;
    // The first handle is looked up on the parent and the second on the child, so their order
    // matters.
    return host::attachChild(v, host::findAttachment(v, attachment), *c,
                             host::findAttachment(*c, child_attachment));
}

bool VESSEL::DetachChild(ATTACHMENTHANDLE attachment, double vel) const {
    host::Vessel& v = recordOf(hVessel_);
    return host::detachChild(v, host::findAttachment(v, attachment), vel);
}

DOCKHANDLE VESSEL::CreateDock(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) const {
    return handleOf(host::addDock(recordOf(hVessel_), pos, dir, rot));
}

bool VESSEL::DelDock(DOCKHANDLE hDock) const {
    host::Vessel& v = recordOf(hVessel_);
    Dock* d = host::findDock(v, hDock);
    if (!d) return false;
    // undock works by index, so it has to run while the port is still in the list. Erasing then
    // shifts the later ports: with ports 0, 1 and 2, deleting 1 makes the old 2 the new 1.
    host::undock(v, (UINT)host::indexOfDock(v, d), nullptr);
    v.docks.erase(
        std::remove_if(v.docks.begin(), v.docks.end(), [d](auto& u) { return u.get() == d; }),
        v.docks.end());
    return true;
}

UINT VESSEL::DockCount() const {
    return (UINT)recordOf(hVessel_).docks.size();
}

DOCKHANDLE VESSEL::GetDockHandle(UINT n) const {
    host::Vessel& v = recordOf(hVessel_);
    return n < v.docks.size() ? handleOf(v.docks[n].get()) : nullptr;
}

void VESSEL::GetDockParams(DOCKHANDLE dock, VECTOR3& pos, VECTOR3& dir, VECTOR3& rot) const {
    if (Dock* d = host::findDock(recordOf(hVessel_), dock)) {
        pos = d->pos;
        dir = d->dir;
        rot = d->rot;
    }
}

void VESSEL::SetDockParams(DOCKHANDLE dock, const VECTOR3& pos, const VECTOR3& dir,
                           const VECTOR3& rot) const {
    // Only the port's geometry changes; unlike SetAttachmentParams, this moves no joined vessel.
    if (Dock* d = host::findDock(recordOf(hVessel_), dock)) {
        d->pos = pos;
        d->dir = dir;
        d->rot = rot;
    }
}

OBJHANDLE VESSEL::GetDockStatus(DOCKHANDLE dock) const {
    Dock* d = host::findDock(recordOf(hVessel_), dock);
    // Null means either a free port or an unknown handle; the caller cannot tell them apart.
    return d && d->mate ? host::toHandle(d->mate) : nullptr;
}

int VESSEL::Undock(UINT n, const OBJHANDLE exclude) const {
    host::Vessel& v = recordOf(hVessel_);
    // The excluded handle is turned into a vessel record, because undock compares records and not
    // handles.
    const host::Vessel* ex = v.world ? v.world->findVessel(exclude) : nullptr;
    return host::undock(v, n, ex);
}
