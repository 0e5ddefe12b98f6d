// VESSEL: exhaust flames and particle streams.
#include <algorithm>

#include "host/world/mesh_store.h"
#include "host/api/vessel_access.h"
#include "host/world/vessel_records.h"

using host::recordOf;

// Adds and removes exhaust flames and particle streams on a vessel. The public overloads meet in
// two helpers, addExhaust and addStream, where a null pointer stands for an argument the caller
// did not give. Thruster handles are checked against the vessel's own list, and an unknown one is
// stored as null. Flames are known by a running id, streams by the address of their record.
static host::Thruster* thrusterOf(const host::Vessel& v, THRUSTER_HANDLE th) {
    auto* t = reinterpret_cast<host::Thruster*>(th);
    return host::indexOfThruster(v, t) >= 0 ? t : nullptr;
}

static UINT addExhaust(host::Vessel& v, THRUSTER_HANDLE th, double lscale, double wscale,
                       const VECTOR3* pos, const VECTOR3* dir, SURFHANDLE tex) {
    auto e = std::make_unique<host::Exhaust>();
    // The id comes from a counter and not from the list position, so deleting a flame does not
    // renumber the rest: of ids 4, 5 and 6, deleting 5 leaves 4 and 6 as they were.
    e->id = v.nextExhaustId++;
    e->thruster = thrusterOf(v, th);
    e->lscale = lscale;
    e->wscale = wscale;
    // Position and direction count only as a pair; ownGeometry tells later readers that the two
    // fields were filled in.
    if (pos && dir) {
        e->ownGeometry = true;
        e->pos = *pos;
        e->dir = *dir;
    }
    e->texture = host::textureOf(tex);
    v.exhausts.push_back(std::move(e));
    return v.exhausts.back()->id;
}

UINT VESSEL::AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, SURFHANDLE tex) const {
    return addExhaust(recordOf(hVessel_), th, lscale, wscale, nullptr, nullptr, tex);
}

UINT VESSEL::AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, const VECTOR3& pos,
                        const VECTOR3& dir, SURFHANDLE tex) const {
    return addExhaust(recordOf(hVessel_), th, lscale, wscale, &pos, &dir, tex);
}

bool VESSEL::DelExhaust(UINT idx) const {
    host::Vessel& v = recordOf(hVessel_);
    // The argument is the id that AddExhaust returned, which need not be below GetExhaustCount.
    auto it =
        std::find_if(v.exhausts.begin(), v.exhausts.end(), [idx](auto& e) { return e->id == idx; });
    if (it == v.exhausts.end()) return false;
    v.exhausts.erase(it);
    return true;
}

UINT VESSEL::GetExhaustCount() const {
    return (UINT)recordOf(hVessel_).exhausts.size();
}

static PSTREAM_HANDLE addStream(host::Vessel& v, host::Thruster* th, bool reentry,
                                const VECTOR3* pos, const PARTICLESTREAMSPEC* pss) {
    auto s = std::make_unique<host::Stream>();
    s->thruster = th;
    s->reentry = reentry;
    if (pos) {
        s->ownPos = true;
        s->pos = *pos;
    }
    if (pss) {
        s->hasParams = true;
        // The settings are copied, so later changes to the caller's struct do not reach the
        // stream. Without settings, hasParams keeps its default.
        s->params = *pss;
    }
    v.streams.push_back(std::move(s));
    return reinterpret_cast<PSTREAM_HANDLE>(v.streams.back().get());
}

PSTREAM_HANDLE VESSEL::AddExhaustStream(THRUSTER_HANDLE th, PARTICLESTREAMSPEC* pss) const {
    host::Vessel& v = recordOf(hVessel_);
    // A thruster that is not on this vessel does not stop the call; the stream is then added with
    // none.
    return addStream(v, thrusterOf(v, th), false, nullptr, pss);
}

PSTREAM_HANDLE VESSEL::AddExhaustStream(THRUSTER_HANDLE th, const VECTOR3& pos,
                                        PARTICLESTREAMSPEC* pss) const {
    host::Vessel& v = recordOf(hVessel_);
    return addStream(v, thrusterOf(v, th), false, &pos, pss);
}

PSTREAM_HANDLE VESSEL::AddReentryStream(PARTICLESTREAMSPEC* pss) const {
    // The reentry flag also keeps this stream alive when ClearThrusterDefinitions drops the
    // others.
    return addStream(recordOf(hVessel_), nullptr, true, nullptr, pss);
}

bool VESSEL::DelExhaustStream(PSTREAM_HANDLE ch) const {
    host::Vessel& v = recordOf(hVessel_);
    auto* s = reinterpret_cast<host::Stream*>(ch);
    // The handle is compared by address and not followed, so one that matches no stream here just
    // gives false.
    auto it =
        std::find_if(v.streams.begin(), v.streams.end(), [s](auto& u) { return u.get() == s; });
    if (it == v.streams.end()) return false;
    v.streams.erase(it);
    return true;
}

void VESSEL::SetReentryTexture(SURFHANDLE tex, double plimit, double lscale, double wscale) const {
    host::Vessel& v = recordOf(hVessel_);
    v.reentryTexture = host::textureOf(tex);
    v.reentryPLimit = plimit;
    v.reentryLScale = lscale;
    v.reentryWScale = wscale;
}
