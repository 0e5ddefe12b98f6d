// The vessel classes: VESSEL is the interface to one vessel of the host,
// VESSEL2 and VESSEL3 add the callbacks a module overrides. Every method is
// implemented by the host library.
#pragma once

#include "OrbiterAPI.h"
#include "DrawAPI.h"
#include "HostPlatform.h"

// ---------------------------------------------------------------- animation components

class MGROUP_TRANSFORM {
  public:
    // Tag returned by Type(). Code that holds only an MGROUP_TRANSFORM* reads it to learn which
    // derived class to cast to before it touches ref, axis, shift or scale.
    enum TYPE { NULLTRANSFORM, ROTATE, TRANSLATE, SCALE };
    MGROUP_TRANSFORM() : mesh(0), grp(0), ngrp(0) {}
    // Keeps the group pointer as given and copies no indices, so the caller's array must outlive
    // the transform. For groups 3 and 4, _grp points to an array {3, 4} and _ngrp is 2.
    MGROUP_TRANSFORM(UINT _mesh, UINT* _grp, UINT _ngrp) : mesh(_mesh), grp(_grp), ngrp(_ngrp) {}
    // Virtual, so a derived transform may be deleted through a base pointer. The defaulted
    // destructor doesn't free grp, which stays the caller's.
    virtual ~MGROUP_TRANSFORM() = default;
    virtual TYPE Type() const { return NULLTRANSFORM; }
    UINT mesh; // mesh index of the vessel
    // Null with ngrp 0 after the default constructor; read no more than ngrp entries.
    UINT* grp; // group indices of that mesh
    UINT ngrp; // number of groups
};

// Turns mesh groups about an axis through a reference point. Both vectors are copied into the
// object, unlike the group list, so temporaries will do for them.
class MGROUP_ROTATE : public MGROUP_TRANSFORM {
  public:
    MGROUP_ROTATE(UINT _mesh, UINT* _grp, UINT _ngrp, const VECTOR3& _ref, const VECTOR3& _axis,
                  float _angle)
        : MGROUP_TRANSFORM(_mesh, _grp, _ngrp), ref(_ref), axis(_axis), angle(_angle) {}
    TYPE Type() const override { return ROTATE; }
    VECTOR3 ref;
    VECTOR3 axis;
    // Single precision, so a double argument is narrowed. A 45 degree turn is passed as 45 * RAD,
    // about 0.785; a plain 45 would mean 45 radians.
    float angle; // rad
};

class MGROUP_TRANSLATE : public MGROUP_TRANSFORM {
  public:
    MGROUP_TRANSLATE(UINT _mesh, UINT* _grp, UINT _ngrp, const VECTOR3& _shift)
        : MGROUP_TRANSFORM(_mesh, _grp, _ngrp), shift(_shift) {}
    TYPE Type() const override { return TRANSLATE; }
    VECTOR3 shift;
};

// Carries a factor for each axis in scale, with ref as the point that the scaling leaves in place.
class MGROUP_SCALE : public MGROUP_TRANSFORM {
  public:
    MGROUP_SCALE(UINT _mesh, UINT* _grp, UINT _ngrp, const VECTOR3& _ref, const VECTOR3& _scale)
        : MGROUP_TRANSFORM(_mesh, _grp, _ngrp), ref(_ref), scale(_scale) {}
    TYPE Type() const override { return SCALE; }
    VECTOR3 ref;
    VECTOR3 scale;
};

// ---------------------------------------------------------------- VESSEL

// The vessel classes declare no destructor, so it is not virtual: a module
// deletes its vessel through its own class in ovcExit, never through VESSEL*.
class OAPIFUNC VESSEL {
  public:
    // Not explicit, and fmodel has a default, so a bare OBJHANDLE converts to a temporary VESSEL
    // wherever a const VESSEL& is expected.
    VESSEL(OBJHANDLE hVessel, int fmodel = 1);

    // The interface class the object was built as: 0 VESSEL, 1 VESSEL2,
    // 2 VESSEL3.
    int Version() const;

    // Identity.
    OBJHANDLE GetHandle() const;
    char* GetName() const;
    char* GetClassNameA() const;
#ifndef GetClassName // on Windows a system macro already maps it to GetClassNameA
    // With the macro defined, this name would turn into GetClassNameA as well and clash with the
    // declaration above, hence the guard. Callers can write either name on both platforms.
    char* GetClassName() const {
        return GetClassNameA();
    }
#endif
    int GetFlightModel() const;
    bool GetEnableFocus() const;
    // Const here covers only the fields of this interface object, not the state of the vessel in
    // the host. A function that takes a const VESSEL& can therefore still change the vessel
    // through the const setters.
    void SetEnableFocus(bool enable) const;

    // Body.
    void SetSize(double size) const;
    double GetSize() const;
    void SetEmptyMass(double m) const;
    double GetEmptyMass() const;
    double GetMass() const;
    void SetPMI(const VECTOR3& pmi) const;
    void GetPMI(VECTOR3& pmi) const;
    void SetCrossSections(const VECTOR3& cs) const;
    void GetCrossSections(VECTOR3& cs) const;
    // Mind the argument order: the two z directions come first, forward then backward, followed by
    // x and y. It isn't the x, y, z order of the VECTOR3 setters around it.
    void SetCW(double cw_z_pos, double cw_z_neg, double cw_x, double cw_y) const;
    void SetRotDrag(const VECTOR3& rd) const;
    void SetPitchMomentScale(double scale) const;
    void SetBankMomentScale(double scale) const;
    void SetTrimScale(double scale) const;
    void SetLiftCoeffFunc(LiftCoeffFunc lcf) const;
    void SetTouchdownPoints(const VECTOR3& pt1, const VECTOR3& pt2, const VECTOR3& pt3) const;
    void SetSurfaceFrictionCoeff(double mu_lng, double mu_lat) const;
    // Wheel brakes: which 0 both, 1 left, 2 right.
    void SetMaxWheelbrakeForce(double f) const;
    // Not const, unlike most setters here, so it can't be called through a const VESSEL&. Leaving
    // out which addresses both brakes, whereas the getter below has no default and must be told.
    void SetWheelbrakeLevel(double level, int which = 0, bool permanent = true);
    double GetWheelbrakeLevel(int which) const;
    void SetCameraOffset(const VECTOR3& co) const;
    void GetCameraOffset(VECTOR3& co) const;
    void SetCameraDefaultDirection(const VECTOR3& cd) const;
    void EnableTransponder(bool enable) const;

    // Meshes.
    UINT AddMesh(MESHHANDLE hMesh, const VECTOR3* ofs = 0) const;
    UINT AddMesh(const char* meshname, const VECTOR3* ofs = 0) const;
    void ClearMeshes() const;
    // retainAnim has no default on purpose of overloading: with one, a plain ClearMeshes() would
    // match both forms and no longer compile.
    void ClearMeshes(bool retainAnim) const;
    bool SetMeshVisibilityMode(UINT idx, WORD mode) const;
    UINT GetMeshCount() const;
    MESHHANDLE GetMeshTemplate(UINT idx) const;

    // Propellant.
    PROPELLANT_HANDLE CreatePropellantResource(double maxmass, double mass = -1.0,
                                               double efficiency = 1.0) const;
    // Takes the handle by reference, so it needs a variable and not the direct result of
    // GetPropellantHandleByIndex. Other copies of the handle are beyond its reach and must not be
    // used afterwards.
    void DelPropellantResource(PROPELLANT_HANDLE& ph) const;
    void ClearPropellantResources() const;
    void SetDefaultPropellantResource(PROPELLANT_HANDLE ph) const;
    PROPELLANT_HANDLE GetPropellantHandleByIndex(DWORD idx) const;
    DWORD GetPropellantCount() const;
    double GetPropellantMass(PROPELLANT_HANDLE ph) const;
    void SetPropellantMass(PROPELLANT_HANDLE ph, double mass) const;
    double GetPropellantMaxMass(PROPELLANT_HANDLE ph) const;
    double GetFuelMass() const;
    double GetMaxFuelMass() const;
    void SetFuelMass(double m) const;
    double GetTotalPropellantMass() const;

    // Thrusters.
    THRUSTER_HANDLE CreateThruster(const VECTOR3& pos, const VECTOR3& dir, double maxth0,
                                   PROPELLANT_HANDLE hp = 0, double isp0 = 0.0,
                                   double isp_ref = 0.0, double p_ref = 101400.0) const;
    bool DelThruster(THRUSTER_HANDLE& th) const;
    void ClearThrusterDefinitions() const;
    DWORD GetThrusterCount() const;
    THRUSTER_HANDLE GetThrusterHandleByIndex(DWORD idx) const;
    void SetThrusterLevel(THRUSTER_HANDLE th, double level) const;
    double GetThrusterLevel(THRUSTER_HANDLE th) const;
    void SetThrusterMax0(THRUSTER_HANDLE th, double maxth0) const;
    double GetThrusterMax0(THRUSTER_HANDLE th) const;
    void SetThrusterIsp(THRUSTER_HANDLE th, double isp) const;
    // Chosen when at least two impulse values are given. SetThrusterIsp(th, 3000) picks the
    // single-value form above; SetThrusterIsp(th, 3000, 2500) picks this one, with 2500 applying
    // at the default p_ref of 101400 Pa.
    void SetThrusterIsp(THRUSTER_HANDLE th, double isp0, double isp_ref,
                        double p_ref = 101400.0) const;
    double GetThrusterIsp0(THRUSTER_HANDLE th) const;
    // nth is the number of handles in the array th; the array carries no length of its own, so the
    // two must agree.
    THGROUP_HANDLE CreateThrusterGroup(THRUSTER_HANDLE* th, int nth, THGROUP_TYPE thgt) const;
    // The handle comes by value, so the caller's variable still holds the old value once the group
    // is gone. Use the form that also takes a type when the variable has to be cleared.
    bool DelThrusterGroup(THGROUP_HANDLE thg, bool delth = false);
    bool DelThrusterGroup(THGROUP_TYPE thgt, bool delth = false);
    // Deletes the group and clears the caller's handle.
    bool DelThrusterGroup(THGROUP_HANDLE& thg, THGROUP_TYPE thgt, bool delth = false);
    THGROUP_HANDLE GetThrusterGroupHandle(THGROUP_TYPE thgt) const;
    void SetThrusterGroupLevel(THGROUP_HANDLE thg, double level) const;
    void SetThrusterGroupLevel(THGROUP_TYPE thgt, double level) const;
    double GetThrusterGroupLevel(THGROUP_HANDLE thg) const;
    double GetThrusterGroupLevel(THGROUP_TYPE thgt) const;
    void SetEngineLevel(ENGINETYPE eng, double level) const;
    double GetEngineLevel(ENGINETYPE eng) const;
    void SetAttitudeRotLevel(int axis, double level) const;
    void SetAttitudeRotLevel(const VECTOR3& th) const;
    bool ActivateNavmode(int mode);
    bool DeactivateNavmode(int mode);
    bool ToggleNavmode(int mode);
    bool GetNavmodeState(int mode);

    // Exhaust flames and particle streams.
    UINT AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, SURFHANDLE tex = 0) const;
    UINT AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, const VECTOR3& pos,
                    const VECTOR3& dir, SURFHANDLE tex = 0) const;
    bool DelExhaust(UINT idx) const;
    UINT GetExhaustCount() const;
    PSTREAM_HANDLE AddExhaustStream(THRUSTER_HANDLE th, PARTICLESTREAMSPEC* pss = 0) const;
    PSTREAM_HANDLE AddExhaustStream(THRUSTER_HANDLE th, const VECTOR3& pos,
                                    PARTICLESTREAMSPEC* pss = 0) const;
    PSTREAM_HANDLE AddReentryStream(PARTICLESTREAMSPEC* pss) const;
    bool DelExhaustStream(PSTREAM_HANDLE ch) const;
    void SetReentryTexture(SURFHANDLE tex, double plimit = 6e7, double lscale = 1.0,
                           double wscale = 1.0) const;

    // Aerodynamic surfaces.
    AIRFOILHANDLE CreateAirfoil(AIRFOIL_ORIENTATION align, const VECTOR3& ref, AirfoilCoeffFunc cf,
                                double c, double S, double A) const;
    // Animation numbers are unsigned, so the default (UINT)-1 is the largest UINT and stands for
    // no animation. A real number must come from CreateAnimation first: the spaceplane reads its
    // animation members at the moment of this call. Its ailerons share area and dCl but use
    // AIRCTRL_AXIS_XPOS at x = -14.8 and AIRCTRL_AXIS_XNEG at x = 14.8, which gives them opposite
    // hinge senses.
    CTRLSURFHANDLE CreateControlSurface(AIRCTRL_TYPE type, double area, double dCl,
                                        const VECTOR3& ref, int axis = AIRCTRL_AXIS_AUTO,
                                        UINT anim = (UINT)-1) const;
    // The host keeps the drag pointer and reads it every step, so it must point to something that
    // lives as long as the vessel, such as a member, and never to a local. With the spaceplane's
    // brake factor of 0.7, a brakesPos of 0.5 contributes 0.35.
    void CreateVariableDragElement(const double* drag, double factor, const VECTOR3& ref) const;
    // Surfaces are addressed by type, not by handle, so the two elevators of the spaceplane can't
    // be given separate levels here. Elevator and elevator trim are distinct types with a level
    // each.
    void SetControlSurfaceLevel(AIRCTRL_TYPE type, double level) const;
    double GetControlSurfaceLevel(AIRCTRL_TYPE type) const;
    // Which control surfaces follow the pilot's rotation inputs: bit 1
    // elevator (pitch), bit 2 rudder (yaw), bit 4 ailerons (bank).
    void SetADCtrlMode(DWORD mode) const;
    // Test single bits rather than the whole value: 5 is 1 + 4, elevator and ailerons without the
    // rudder.
    DWORD GetADCtrlMode() const;

    // Animations.
    UINT CreateAnimation(double initial_state) const;
    // A parent has to be added before its children, since its handle is what this call returns.
    ANIMATIONCOMPONENT_HANDLE AddAnimationComponent(UINT anim, double state0, double state1,
                                                    MGROUP_TRANSFORM* trans,
                                                    ANIMATIONCOMPONENT_HANDLE parent = 0) const;
    bool DelAnimationComponent(UINT anim, ANIMATIONCOMPONENT_HANDLE hAC);
    bool SetAnimation(UINT anim, double state) const;
    double GetAnimation(UINT anim) const;

    // Attachments.
    ATTACHMENTHANDLE CreateAttachment(bool toparent, const VECTOR3& pos, const VECTOR3& dir,
                                      const VECTOR3& rot, const char* id, bool loose = false) const;
    bool DelAttachment(ATTACHMENTHANDLE attachment) const;
    DWORD AttachmentCount(bool toparent) const;
    // The index i counts within the list that toparent selects, so use the same flag here as in
    // the AttachmentCount call that bounds the loop.
    ATTACHMENTHANDLE GetAttachmentHandle(bool toparent, DWORD i) const;
    const char* GetAttachmentId(ATTACHMENTHANDLE attachment) const;
    void GetAttachmentParams(ATTACHMENTHANDLE attachment, VECTOR3& pos, VECTOR3& dir,
                             VECTOR3& rot) const;
    void SetAttachmentParams(ATTACHMENTHANDLE attachment, const VECTOR3& pos, const VECTOR3& dir,
                             const VECTOR3& rot) const;
    OBJHANDLE GetAttachmentStatus(ATTACHMENTHANDLE attachment) const;
    // attachment belongs to this vessel and child_attachment to the child. Both have the same
    // type, so the compiler won't notice a swap.
    bool AttachChild(OBJHANDLE child, ATTACHMENTHANDLE attachment,
                     ATTACHMENTHANDLE child_attachment) const;
    bool DetachChild(ATTACHMENTHANDLE attachment, double vel = 0.0) const;

    // Docking ports.
    DOCKHANDLE CreateDock(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) const;
    bool DelDock(DOCKHANDLE hDock) const;
    UINT DockCount() const;
    DOCKHANDLE GetDockHandle(UINT n) const;
    void GetDockParams(DOCKHANDLE dock, VECTOR3& pos, VECTOR3& dir, VECTOR3& rot) const;
    void SetDockParams(DOCKHANDLE dock, const VECTOR3& pos, const VECTOR3& dir,
                       const VECTOR3& rot) const;
    OBJHANDLE GetDockStatus(DOCKHANDLE dock) const;
    // Takes the port's index, not the DOCKHANDLE that the other dock calls use.
    int Undock(UINT n, const OBJHANDLE exclude = 0) const;

    // State.
    void GetStatus(VESSELSTATUS& status) const;
    // The untyped pointer switches off type checking: the caller must pass a status structure of
    // the kind the host expects, already set up. The same holds for DefSetStateEx and
    // ParseScenarioLineEx.
    void GetStatusEx(void* status) const;
    void DefSetState(const VESSELSTATUS* status) const;
    void DefSetStateEx(const void* status) const;
    int GetFlightStatus() const;
    // True while the vessel moves on its osculating orbit with only the
    // perturbations integrated (long frames in orbit).
    bool OrbitStabilised() const;
    OBJHANDLE GetSurfaceRef() const;
    OBJHANDLE GetGravityRef() const;
    void GetGlobalPos(VECTOR3& pos) const;
    void GetGlobalVel(VECTOR3& vel) const;
    void GetRelativePos(OBJHANDLE hRef, VECTOR3& pos) const;
    void GetRelativeVel(OBJHANDLE hRef, VECTOR3& vel) const;
    void GetRotationMatrix(MATRIX3& R) const;
    // Radians per second about the vessel axes: x nose up, y yaw left, z bank right. The test
    // pilot multiplies by 180 / PI and negates y, because its stick counts yaw right.
    void GetAngularVel(VECTOR3& avel) const;
    void SetAngularVel(const VECTOR3& avel) const;
    void Local2Global(const VECTOR3& local, VECTOR3& global) const;
    void Global2Local(const VECTOR3& global, VECTOR3& local) const;
    void Local2Rel(const VECTOR3& local, VECTOR3& rel) const;
    void GlobalRot(const VECTOR3& rloc, VECTOR3& rglob) const;
    void HorizonRot(const VECTOR3& loc, VECTOR3& hor) const;
    OBJHANDLE Create(const char* name, const char* classname, const VESSELSTATUS& status) const;
    void SaveDefaultState(FILEHANDLE scn) const;
    void ParseScenarioLineEx(char* line, void* status) const;

    // Air data and flight parameters.
    double GetAltitude() const;
    double GetAirspeed() const;
    // Speed relative to the planet's surface turning beneath (m/s).
    double GetGroundspeed() const;
    bool GetShipAirspeedVector(VECTOR3& v) const;
    bool GetHorizonAirspeedVector(VECTOR3& v) const;
    // In radians, like the other angles here; 0.1 is about 5.7 degrees.
    double GetAOA() const;
    // The test pilot answers a positive slip with a yaw to the left: 4 degrees asks for -0.5 * 4 =
    // -2 degrees per second in the stick's sense, where right is positive.
    double GetSlipAngle() const;
    double GetPitch() const;
    // Positive with the left wing down, opposite to the z rate of GetAngularVel, so a controller
    // must flip one of them. At bank 10 with target 0, the test pilot's error is -10, negated to
    // 10, which asks for 0.8 * 10 = 8 degrees per second to the right.
    double GetBank() const;
    double GetYaw() const;
    double GetMachNumber() const;
    double GetAtmPressure() const;
    double GetAtmDensity() const;
    double GetAtmTemperature() const;
    // In Pa. The test pilot gates on it: at 150 it already flies out sideslip (above 100) but
    // doesn't trim yet (above 200).
    double GetDynPressure() const;
    // prm can stay null when only the elements are wanted.
    bool GetElements(OBJHANDLE hRef, ELEMENTS& el, ORBITPARAM* prm = 0, double mjd_ref = 0,
                     int frame = FRAME_ECL) const;

    // Forces (vessel frame, N).
    bool GetForceVector(VECTOR3& F) const;
    bool GetWeightVector(VECTOR3& G) const;
    bool GetThrustVector(VECTOR3& T) const;
    bool GetLiftVector(VECTOR3& L) const;
    bool GetDragVector(VECTOR3& D) const;
    // Force first, then the point where it acts; both are VECTOR3, so a swap compiles. A force
    // whose line misses the centre of mass also turns the vessel.
    void AddForce(const VECTOR3& F, const VECTOR3& r) const;

  protected:
    OBJHANDLE hVessel_;
    short flightmodel_;
    // VESSEL has no virtual methods, so dynamic_cast can't tell what a VESSEL* really points to.
    // This number must be checked before a cast to VESSEL2 or VESSEL3.
    short version_;
};

// ---------------------------------------------------------------- VESSEL2

class OAPIFUNC VESSEL2 : public VESSEL {
  public:
    VESSEL2(OBJHANDLE hVessel, int fmodel = 1);

    // The callbacks aren't pure, so a module overrides just those it needs. Mark them override: a
    // slightly different signature would otherwise declare a new method that the host never calls.
    // Host and modules share the order of these declarations through the virtual table, so adding
    // or moving one means rebuilding both.
    virtual void clbkSetClassCaps(FILEHANDLE cfg);
    // scn has the type SaveDefaultState takes, so an override can write the default state and its
    // own lines to the same file.
    virtual void clbkSaveState(FILEHANDLE scn);
    virtual void clbkLoadStateEx(FILEHANDLE scn, void* status);
    virtual void clbkSetStateEx(const void* status);
    virtual void clbkPostCreation();
    virtual void clbkFocusChanged(bool getfocus, OBJHANDLE hNewVessel, OBJHANDLE hOldVessel);
    virtual void clbkPreStep(double simt, double simdt, double mjd);
    virtual void clbkPostStep(double simt, double simdt, double mjd);
    virtual void clbkVisualCreated(VISHANDLE vis, int refcount);
    virtual void clbkVisualDestroyed(VISHANDLE vis, int refcount);
    virtual void clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC hDC);
    virtual void clbkDockEvent(int dock, OBJHANDLE mate);
    virtual int clbkConsumeDirectKey(char* kstate);
    virtual int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate);
    virtual bool clbkLoadVC(int id);
    virtual void clbkNavMode(int mode, bool active);
    virtual void clbkHUDMode(int mode);
};

// ---------------------------------------------------------------- VESSEL3

class OAPIFUNC VESSEL3 : public VESSEL2 {
  public:
    VESSEL3(OBJHANDLE hVessel, int fmodel = 1);

    using VESSEL2::clbkDrawHUD;
    // Without the using line, this declaration would hide the HDC form from calls through VESSEL3.
    // A module class that overrides one form hides the other in the same way, and a bare null as
    // third argument fits both and is ambiguous.
    virtual bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp);
};
