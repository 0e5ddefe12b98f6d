// VESSEL: airfoils, control surfaces, variable drag elements (records).
#include "host/api/vessel_access.h"

using host::recordOf;

// Records a vessel's airfoils, control surfaces and drag elements, and holds its control levels
// and control mode. Each Create call fills a record and moves it into a list on the vessel, which
// owns it from then on. No force is worked out here.
AIRFOILHANDLE VESSEL::CreateAirfoil(AIRFOIL_ORIENTATION align, const VECTOR3& ref,
                                    AirfoilCoeffFunc cf, double c, double S, double A) const {
    host::Vessel& v = recordOf(hVessel_);
    auto a = std::make_unique<host::Airfoil>();
    a->align = align;
    a->ref = ref;
    a->cf = cf;
    a->c = c;
    a->S = S;
    a->A = A;
    v.airfoils.push_back(std::move(a));
    // The handle is the address of the heap record, so it stays good when the list grows and moves
    // its pointers.
    return reinterpret_cast<AIRFOILHANDLE>(v.airfoils.back().get());
}

CTRLSURFHANDLE VESSEL::CreateControlSurface(AIRCTRL_TYPE type, double area, double dCl,
                                            const VECTOR3& ref, int axis, UINT anim) const {
    host::Vessel& v = recordOf(hVessel_);
    auto s = std::make_unique<host::ControlSurface>();
    s->type = type;
    s->area = area;
    s->dCl = dCl;
    s->ref = ref;
    s->axis = axis;
    s->anim = anim;
    // Animations 0 to 63 each get a bit in a 64-bit mask, since a shift by 64 or more is
    // undefined. Any higher index only raises one shared flag. SetAnimation tests the same pair to
    // see whether a surface may drive an animation.
    if (anim < 64)
        v.surfaceAnims |= uint64_t{1} << anim;
    else if (anim != (UINT)-1) // -1: no animation
        v.surfaceAnimBeyond = true;
    v.controlSurfaces.push_back(std::move(s));
    return reinterpret_cast<CTRLSURFHANDLE>(v.controlSurfaces.back().get());
}

void VESSEL::CreateVariableDragElement(const double* drag, double factor,
                                       const VECTOR3& ref) const {
    host::Vessel& v = recordOf(hVessel_);
    auto d = std::make_unique<host::DragElement>();
    // The pointer is kept, not the number behind it, so the caller's variable must outlive the
    // element.
    d->drag = drag;
    d->factor = factor;
    d->ref = ref;
    v.dragElements.push_back(std::move(d));
}

// Sets the surface at once; a surface the pilot moves returns to this level.
void VESSEL::SetControlSurfaceLevel(AIRCTRL_TYPE type, double level) const {
    if (type < 0 || type > 5) return;
    host::Vessel& v = recordOf(hVessel_);
    v.controlLevels[type] = v.pilot.surfaceSet[type] = level < -1 ? -1 : (level > 1 ? 1 : level);
}

double VESSEL::GetControlSurfaceLevel(AIRCTRL_TYPE type) const {
    if (type < 0 || type > 5) return 0.0;
    return recordOf(hVessel_).controlLevels[type];
}

void VESSEL::SetADCtrlMode(DWORD mode) const {
    // Only the low three bits are kept: 9 (binary 1001) is stored as 1.
    recordOf(hVessel_).pilot.adCtrlMode = (int)(mode & 7);
}

DWORD VESSEL::GetADCtrlMode() const {
    return (DWORD)recordOf(hVessel_).pilot.adCtrlMode;
}
