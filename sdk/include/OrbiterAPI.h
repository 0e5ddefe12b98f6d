// The simulator's programming interface as the vessel modules see it: basic
// types, handles, records, constants and the oapi functions.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#ifdef _WIN32
// On Windows the basic types, device contexts and library calls are the
// system's own.
#include <windows.h>
// Module code sees the oapi functions and the vessel classes as imports, so their bodies must come
// from the host's library at link time.
#define OAPIFUNC __declspec(dllimport)
// C linkage keeps the plain function name in the export table, so a loader can find the callback
// by name with GetProcAddress. It also means that two callbacks of one name cannot be told apart
// by their parameters.
#define DLLCLBK extern "C" __declspec(dllexport)
#else
// Default visibility keeps a symbol exported even when the library is built with hidden
// visibility. Without it the module and the host could fail to find each other's functions at load
// time.
#define OAPIFUNC __attribute__((visibility("default")))
#define DLLCLBK extern "C" __attribute__((visibility("default")))

// Fixed-width types keep the Windows sizes: DWORD has 32 bits there, while unsigned long has 64 on
// common 64-bit Unix systems and would change the layout of the records below.
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef uint16_t WORD;
typedef uint8_t BYTE;
#endif

// ---------------------------------------------------------------- vectors

union VECTOR3 {
    // The array and the names share the same 24 bytes, so data[1] is y. There is no constructor,
    // so a local VECTOR3 holds indeterminate values until it is filled, which _V does in one step.
    double data[3];
    struct {
        double x, y, z;
    };
};

union MATRIX3 {
    // Stored row by row: the element in row r and column c, both from 0, is data[3 * r + c]. For
    // m23 that is data[3 * 1 + 2] = data[5].
    double data[9];
    struct {
        double m11, m12, m13, m21, m22, m23, m31, m32, m33;
    };
};

inline VECTOR3 _V(double x, double y, double z) {
    VECTOR3 v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}
inline VECTOR3 operator+(const VECTOR3& a, const VECTOR3& b) {
    return _V(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline VECTOR3 operator-(const VECTOR3& a, const VECTOR3& b) {
    return _V(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline VECTOR3 operator-(const VECTOR3& a) {
    return _V(-a.x, -a.y, -a.z);
}
inline VECTOR3 operator*(const VECTOR3& a, double f) {
    return _V(a.x * f, a.y * f, a.z * f);
}
inline VECTOR3 operator*(double f, const VECTOR3& a) {
    return _V(a.x * f, a.y * f, a.z * f);
}
// The divisor is not checked: with IEEE arithmetic a zero f gives infinities, or NaN for a
// component that is zero itself.
inline VECTOR3 operator/(const VECTOR3& a, double f) {
    return _V(a.x / f, a.y / f, a.z / f);
}
inline VECTOR3& operator+=(VECTOR3& a, const VECTOR3& b) {
    a.x += b.x;
    a.y += b.y;
    a.z += b.z;
    return a;
}
inline VECTOR3& operator-=(VECTOR3& a, const VECTOR3& b) {
    a.x -= b.x;
    a.y -= b.y;
    a.z -= b.z;
    return a;
}
inline double dotp(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters, since swapping the arguments flips the sign. For a = (1, 0, 0) and b = (0, 1, 0)
// the last component is 1 * 1 - 0 * 0 = 1, so x cross y gives +z.
inline VECTOR3 crossp(const VECTOR3& a, const VECTOR3& b) {
    return _V(a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y);
}
inline double length(const VECTOR3& a) {
    return std::sqrt(dotp(a, a));
}
inline double dist(const VECTOR3& a, const VECTOR3& b) {
    return length(a - b);
}
// The vector must not have length zero: 0 / 0 makes each component NaN, and that spreads through
// later sums without an error. For (3, 0, 4) the length is 5 and the result (0.6, 0, 0.8).
inline VECTOR3 unit(const VECTOR3& a) {
    return a / length(a);
}
// Works in place and has the same precondition as unit: a zero vector is overwritten with NaN.
inline void normalise(VECTOR3& a) {
    a = unit(a);
}

// Takes the elements row by row, in the order in which MATRIX3 stores them. Code that holds a
// matrix by columns must transpose it first.
inline MATRIX3 _M(double m11, double m12, double m13, double m21, double m22, double m23,
                  double m31, double m32, double m33) {
    MATRIX3 m;
    m.m11 = m11, m.m12 = m12, m.m13 = m13;
    m.m21 = m21, m.m22 = m22, m.m23 = m23;
    m.m31 = m31, m.m32 = m32, m.m33 = m33;
    return m;
}
// Matrix times vector and transposed matrix times vector.
inline VECTOR3 mul(const MATRIX3& A, const VECTOR3& b) {
    // Each component is the dot product of one row with b. With _M(0, -1, 0, 1, 0, 0, 0, 0, 1), a
    // quarter turn, (1, 0, 0) becomes (0, 1, 0).
    return _V(A.m11 * b.x + A.m12 * b.y + A.m13 * b.z, A.m21 * b.x + A.m22 * b.y + A.m23 * b.z,
              A.m31 * b.x + A.m32 * b.y + A.m33 * b.z);
}
// Uses the columns of A where mul uses its rows. The transpose of a rotation matrix is its
// inverse, so tmul undoes mul: the quarter turn above takes (0, 1, 0) back to (1, 0, 0). This does
// not hold for a matrix that also scales or shears.
inline VECTOR3 tmul(const MATRIX3& A, const VECTOR3& b) {
    return _V(A.m11 * b.x + A.m21 * b.y + A.m31 * b.z, A.m12 * b.x + A.m22 * b.y + A.m32 * b.z,
              A.m13 * b.x + A.m23 * b.y + A.m33 * b.z);
}
// Rows of A times columns of B, so the product applies B first and A second: mul(mul(A, B), v)
// equals mul(A, mul(B, v)) but for rounding. Swapping the factors generally gives another
// rotation.
inline MATRIX3 mul(const MATRIX3& A, const MATRIX3& B) {
    return _M(A.m11 * B.m11 + A.m12 * B.m21 + A.m13 * B.m31,
              A.m11 * B.m12 + A.m12 * B.m22 + A.m13 * B.m32,
              A.m11 * B.m13 + A.m12 * B.m23 + A.m13 * B.m33,
              A.m21 * B.m11 + A.m22 * B.m21 + A.m23 * B.m31,
              A.m21 * B.m12 + A.m22 * B.m22 + A.m23 * B.m32,
              A.m21 * B.m13 + A.m22 * B.m23 + A.m23 * B.m33,
              A.m31 * B.m11 + A.m32 * B.m21 + A.m33 * B.m31,
              A.m31 * B.m12 + A.m32 * B.m22 + A.m33 * B.m32,
              A.m31 * B.m13 + A.m32 * B.m23 + A.m33 * B.m33);
}

// A const at namespace scope has internal linkage in C++, so each source file gets its own copy
// and including this header in many of them causes no duplicate definitions.
const double PI = 3.14159265358979323846;
const double PI05 = PI * 0.5;
const double PI2 = PI * 2.0;
// Multiply degrees by RAD to get radians and radians by DEG to get degrees: 90 * RAD is PI / 2.
// The interface takes and returns angles in radians unless a comment says otherwise.
const double RAD = PI / 180.0;
const double DEG = 180.0 / PI;
const double G = 6.67259e-11;

// ---------------------------------------------------------------- handles

typedef struct ObjHandleTag* OBJHANDLE;
// Each handle type points to its own struct that is only declared. The compiler therefore rejects
// a mesh handle where a thruster handle is wanted, and a module cannot look inside; it can only
// store a handle, compare it and hand it back.
typedef struct MeshHandleTag* MESHHANDLE;
typedef struct DevMeshHandleTag* DEVMESHHANDLE;
typedef struct PropellantHandleTag* PROPELLANT_HANDLE;
typedef struct ThrusterHandleTag* THRUSTER_HANDLE;
typedef struct ThGroupHandleTag* THGROUP_HANDLE;
typedef struct AttachmentHandleTag* ATTACHMENTHANDLE;
typedef struct DockHandleTag* DOCKHANDLE;
typedef struct AirfoilHandleTag* AIRFOILHANDLE;
typedef struct CtrlSurfHandleTag* CTRLSURFHANDLE;
typedef struct PStreamHandleTag* PSTREAM_HANDLE;
typedef struct SurfHandleTag* SURFHANDLE;
typedef struct FileHandleTag* FILEHANDLE;
typedef struct VisHandleTag* VISHANDLE;
typedef struct AnimCompHandleTag* ANIMATIONCOMPONENT_HANDLE;

// ---------------------------------------------------------------- records

// Version-1 vessel state. rpos/rvel relative to rbody (m, m/s), vrot angular
// velocity in the vessel frame (rad/s), arot Euler angles (rad). When landed
// (status 1) vdata[0] holds longitude, latitude and heading (rad).
struct VESSELSTATUS {
    VECTOR3 rpos;
    VECTOR3 rvel;
    VECTOR3 vrot;
    VECTOR3 arot;
    double fuel;
    double eng_main;
    double eng_hovr;
    OBJHANDLE rbody;
    OBJHANDLE base;
    int port;
    int status;
    // These fixed arrays sit inside the record, so copying it copies them too. VESSELSTATUS2
    // instead holds pointers to its lists.
    VECTOR3 vdata[10];
    double fdata[10];
    DWORD flag[10];
};

// Version-2 vessel state.
struct VESSELSTATUS2 {
    // The functions that take this record see it as void*, so the compiler cannot check its type.
    // The version comes first to let the receiver learn the layout before it reads on; set it
    // before passing the record.
    DWORD version;
    DWORD flag;
    OBJHANDLE rbody;
    OBJHANDLE base;
    int port;
    int status;
    VECTOR3 rpos;
    VECTOR3 rvel;
    VECTOR3 vrot;
    VECTOR3 arot;
    // Longitude, latitude and heading have fields of their own here, where the version-1 record
    // packs them into vdata[0].
    double surf_lng;
    double surf_lat;
    double surf_hdg;
    // Count and pointer belong together: fuel must point to at least nfuel entries. The same holds
    // for the thruster and dock lists. The record has no destructor, so it frees none of them, and
    // a copy shares the same arrays.
    DWORD nfuel;
    struct FUELSPEC {
        // An entry names its tank by index rather than by its place in the list, so a list need
        // not cover all tanks or follow their order.
        DWORD idx;
        double level;
    } * fuel;
    DWORD nthruster;
    struct THRUSTSPEC {
        DWORD idx;
        double level;
    } * thruster;
    DWORD ndockinfo;
    struct DOCKINFOSPEC {
        DWORD idx;
        DWORD ridx;
        OBJHANDLE rvessel;
    } * dockinfo;
    DWORD xpdr;
};

// VESSELSTATUS2 flags.
const DWORD VS_FUELRESET = 0x0001;
// The flags are separate bits to be joined with | and tested with &. VS_FUELRESET | VS_FUELLIST is
// 0x0003, for example.
const DWORD VS_FUELLIST = 0x0002;
const DWORD VS_THRUSTRESET = 0x0004;
const DWORD VS_THRUSTLIST = 0x0008;
const DWORD VS_DOCKINFOLIST = 0x0010;

struct HUDPAINTSPEC {
    int W, H;
    int CX, CY;
    double Scale;
    int Markersize;
};

struct ELEMENTS {
    double a;      // semi-major axis, m
    double e;      // eccentricity
    double i;      // inclination, rad
    double theta;  // longitude of ascending node, rad
    // The sum of the ascending node's longitude and the argument of periapsis, so the argument
    // itself is omegab - theta, wrapped to one turn where needed.
    double omegab; // longitude of periapsis, rad
    double L;      // mean longitude at epoch, rad
};

// An optional result of GetElements, whose pointer to it defaults to 0; a caller that needs just
// the elements can leave it out.
struct ORBITPARAM {
    double SMi, PeD, ApD, MnA, TrA, MnL, TrL, EcA, Lec, T, PeT, ApT;
};
const int FRAME_ECL = 0;
const int FRAME_EQU = 1;

// A plain aggregate, which modules can fill with a brace list. Such a list goes by position, so
// moving or inserting a field would silently shift the values after it wherever the types still
// convert.
struct PARTICLESTREAMSPEC {
    DWORD flags;
    double srcsize;
    double srcrate;
    double v0;
    double srcspread;
    double lifetime;
    double growthrate;
    double atmslowdown;
    // The enums are nested, so code outside names their values through the record, as in
    // PARTICLESTREAMSPEC::EMISSIVE.
    enum LTYPE { EMISSIVE, DIFFUSE } ltype;
    enum LEVELMAP { LVL_FLAT, LVL_LIN, LVL_SQRT, LVL_PLIN, LVL_PSQRT } levelmap;
    double lmin, lmax;
    enum ATMSMAP { ATM_FLAT, ATM_PLIN, ATM_PLOG } atmsmap;
    double amin, amax;
    SURFHANDLE tex;
};

struct VCMFDSPEC {
    DWORD nmesh;
    DWORD ngroup;
};

// ---------------------------------------------------------------- constants

enum THGROUP_TYPE {
    THGROUP_MAIN = 0,
    THGROUP_RETRO = 1,
    THGROUP_HOVER = 2,
    THGROUP_ATT_PITCHUP = 3,
    THGROUP_ATT_PITCHDOWN = 4,
    // The rotation pairs put left before right, but the sideways pair below starts with right (9)
    // and then left (10). The place within a pair therefore does not tell the side; use the names.
    THGROUP_ATT_YAWLEFT = 5,
    THGROUP_ATT_YAWRIGHT = 6,
    THGROUP_ATT_BANKLEFT = 7,
    THGROUP_ATT_BANKRIGHT = 8,
    THGROUP_ATT_RIGHT = 9,
    THGROUP_ATT_LEFT = 10,
    THGROUP_ATT_UP = 11,
    THGROUP_ATT_DOWN = 12,
    THGROUP_ATT_FORWARD = 13,
    THGROUP_ATT_BACK = 14,
    // Lies far above the last named group, 14, so it cannot be mistaken for one of them.
    THGROUP_USER = 0x40
};

// Not interchangeable with THGROUP_TYPE: the first three values agree, but ENGINE_ATTITUDE is 3,
// which there is THGROUP_ATT_PITCHUP.
enum ENGINETYPE { ENGINE_MAIN, ENGINE_RETRO, ENGINE_HOVER, ENGINE_ATTITUDE };

enum AIRFOIL_ORIENTATION { LIFT_VERTICAL = 0, LIFT_HORIZONTAL = 1 };

// These are consecutive numbers, while SetADCtrlMode takes bits. For the first three the bit is 1
// << type: elevator 0 gives 1, rudder 1 gives 2 and aileron 2 gives 4.
enum AIRCTRL_TYPE {
    AIRCTRL_ELEVATOR = 0,
    AIRCTRL_RUDDER = 1,
    AIRCTRL_AILERON = 2,
    AIRCTRL_FLAP = 3,
    AIRCTRL_ELEVATORTRIM = 4,
    AIRCTRL_RUDDERTRIM = 5
};
const int AIRCTRL_AXIS_AUTO = 0;
const int AIRCTRL_AXIS_YPOS = 1;
const int AIRCTRL_AXIS_YNEG = 2;
const int AIRCTRL_AXIS_XPOS = 3;
const int AIRCTRL_AXIS_XNEG = 4;

// Numbers, not bits, so pass one mode per call: NAVMODE_KILLROT | NAVMODE_HLEVEL would be 3, which
// is NAVMODE_PROGRADE.
const int NAVMODE_KILLROT = 1;
const int NAVMODE_HLEVEL = 2;
const int NAVMODE_PROGRADE = 3;
const int NAVMODE_RETROGRADE = 4;
const int NAVMODE_NORMAL = 5;
const int NAVMODE_ANTINORMAL = 6;
const int NAVMODE_HOLDALT = 7;

// The cast turns -1 into the largest UINT, 4294967295, which no real port index reaches. It is
// meant for the port argument of Undock.
const UINT ALLDOCKS = (UINT)-1;

const WORD MESHVIS_NEVER = 0x00;
const WORD MESHVIS_EXTERNAL = 0x01;
const WORD MESHVIS_COCKPIT = 0x02;
// The external and cockpit bits together, 0x01 | 0x02. The bit MESHVIS_VC, 0x04, is not part of it
// and has to be added explicitly.
const WORD MESHVIS_ALWAYS = 0x03;
const WORD MESHVIS_VC = 0x04;
const WORD MESHVIS_EXTPASS = 0x10;

const int MAX_MFD = 12;
const int MFD_LEFT = 0;
const int MFD_RIGHT = 1;

// Zero, so a HUD mode can be tested directly as a condition for whether a display is on.
const int HUD_NONE = 0;
const int HUD_ORBIT = 1;
const int HUD_SURFACE = 2;
const int HUD_DOCKING = 3;

// Airfoil coefficient callback: angle (rad), Mach number, Reynolds number in;
// lift, moment and drag coefficients out.
typedef void (*AirfoilCoeffFunc)(double aoa, double M, double Re, double* cl, double* cm,
                                 double* cd);
// Legacy lift coefficient callback of SetLiftCoeffFunc.
typedef double (*LiftCoeffFunc)(double aoa);

// ---------------------------------------------------------------- keys

// Keyboard scan codes.
#define OAPI_KEY_ESCAPE 0x01
// Scan codes number key positions, not characters. The digits 1 to 9 are the digit plus 1, but 0
// follows 9 at 0x0B, so the sum must not be used for it: 0 + 1 is the escape key.
#define OAPI_KEY_1 0x02
#define OAPI_KEY_2 0x03
#define OAPI_KEY_3 0x04
#define OAPI_KEY_4 0x05
#define OAPI_KEY_5 0x06
#define OAPI_KEY_6 0x07
#define OAPI_KEY_7 0x08
#define OAPI_KEY_8 0x09
#define OAPI_KEY_9 0x0A
#define OAPI_KEY_0 0x0B
#define OAPI_KEY_MINUS 0x0C
#define OAPI_KEY_EQUALS 0x0D
#define OAPI_KEY_BACK 0x0E
#define OAPI_KEY_TAB 0x0F
// Letters follow the rows of the keyboard, so a code cannot be computed from the letter's place in
// the alphabet.
#define OAPI_KEY_Q 0x10
#define OAPI_KEY_W 0x11
#define OAPI_KEY_E 0x12
#define OAPI_KEY_R 0x13
#define OAPI_KEY_T 0x14
#define OAPI_KEY_Y 0x15
#define OAPI_KEY_U 0x16
#define OAPI_KEY_I 0x17
#define OAPI_KEY_O 0x18
#define OAPI_KEY_P 0x19
#define OAPI_KEY_LBRACKET 0x1A
#define OAPI_KEY_RBRACKET 0x1B
#define OAPI_KEY_RETURN 0x1C
#define OAPI_KEY_LCONTROL 0x1D
#define OAPI_KEY_A 0x1E
#define OAPI_KEY_S 0x1F
#define OAPI_KEY_D 0x20
#define OAPI_KEY_F 0x21
#define OAPI_KEY_G 0x22
#define OAPI_KEY_H 0x23
#define OAPI_KEY_J 0x24
#define OAPI_KEY_K 0x25
#define OAPI_KEY_L 0x26
#define OAPI_KEY_SEMICOLON 0x27
#define OAPI_KEY_APOSTROPHE 0x28
#define OAPI_KEY_GRAVE 0x29
#define OAPI_KEY_LSHIFT 0x2A
#define OAPI_KEY_BACKSLASH 0x2B
#define OAPI_KEY_Z 0x2C
#define OAPI_KEY_X 0x2D
#define OAPI_KEY_C 0x2E
#define OAPI_KEY_V 0x2F
#define OAPI_KEY_B 0x30
#define OAPI_KEY_N 0x31
#define OAPI_KEY_M 0x32
#define OAPI_KEY_COMMA 0x33
#define OAPI_KEY_PERIOD 0x34
#define OAPI_KEY_SLASH 0x35
#define OAPI_KEY_RSHIFT 0x36
#define OAPI_KEY_MULTIPLY 0x37
#define OAPI_KEY_LALT 0x38
#define OAPI_KEY_SPACE 0x39
#define OAPI_KEY_CAPITAL 0x3A
#define OAPI_KEY_F1 0x3B
#define OAPI_KEY_F2 0x3C
#define OAPI_KEY_F3 0x3D
#define OAPI_KEY_F4 0x3E
#define OAPI_KEY_F5 0x3F
#define OAPI_KEY_F6 0x40
#define OAPI_KEY_F7 0x41
#define OAPI_KEY_F8 0x42
#define OAPI_KEY_F9 0x43
#define OAPI_KEY_F10 0x44
#define OAPI_KEY_NUMLOCK 0x45
#define OAPI_KEY_SCROLL 0x46
#define OAPI_KEY_NUMPAD7 0x47
#define OAPI_KEY_NUMPAD8 0x48
#define OAPI_KEY_NUMPAD9 0x49
#define OAPI_KEY_SUBTRACT 0x4A
#define OAPI_KEY_NUMPAD4 0x4B
#define OAPI_KEY_NUMPAD5 0x4C
#define OAPI_KEY_NUMPAD6 0x4D
#define OAPI_KEY_ADD 0x4E
#define OAPI_KEY_NUMPAD1 0x4F
#define OAPI_KEY_NUMPAD2 0x50
#define OAPI_KEY_NUMPAD3 0x51
#define OAPI_KEY_NUMPAD0 0x52
#define OAPI_KEY_DECIMAL 0x53
#define OAPI_KEY_OEM_102 0x56
#define OAPI_KEY_F11 0x57
#define OAPI_KEY_F12 0x58
// From here on many codes are that of a related key plus 0x80: RETURN 0x1C gives 0x9C, LCONTROL
// 0x1D gives 0x9D, and NUMPAD8 0x48 gives UP at 0xC8. Masking a code with 0x7F would merge such
// pairs.
#define OAPI_KEY_NUMPADENTER 0x9C
#define OAPI_KEY_RCONTROL 0x9D
#define OAPI_KEY_DIVIDE 0xB5
#define OAPI_KEY_SYSRQ 0xB7
#define OAPI_KEY_RALT 0xB8
#define OAPI_KEY_PAUSE 0xC5
#define OAPI_KEY_HOME 0xC7
#define OAPI_KEY_UP 0xC8
#define OAPI_KEY_PRIOR 0xC9
#define OAPI_KEY_LEFT 0xCB
#define OAPI_KEY_RIGHT 0xCD
#define OAPI_KEY_END 0xCF
#define OAPI_KEY_DOWN 0xD0
#define OAPI_KEY_NEXT 0xD1
#define OAPI_KEY_INSERT 0xD2
#define OAPI_KEY_DELETE 0xD3
#define OAPI_KEY_LWIN 0xDB
#define OAPI_KEY_RWIN 0xDC
// The highest code in the list, 221, so each of them is a valid index into the 256 bytes of the
// key state.
#define OAPI_KEY_APPS 0xDD

// The keyboard state is an array of 256 bytes; a key is held when bit 0x80
// of its byte is set.
#define KEYDOWN(buf, key) (((buf)[key] & 0x80) != 0)
// The mask works on a signed char too: a byte of 0x80 is promoted to -128, whose low eight bits
// still contain 0x80. A test for greater than zero would miss the key.
#define KEYMOD_LSHIFT(buf) (((buf)[OAPI_KEY_LSHIFT] & 0x80) != 0)
#define KEYMOD_RSHIFT(buf) (((buf)[OAPI_KEY_RSHIFT] & 0x80) != 0)
// True for either side's key. The buffer argument may be evaluated twice, so it must have no side
// effects.
#define KEYMOD_SHIFT(buf) (KEYMOD_LSHIFT(buf) || KEYMOD_RSHIFT(buf))
#define KEYMOD_LCONTROL(buf) (((buf)[OAPI_KEY_LCONTROL] & 0x80) != 0)
#define KEYMOD_RCONTROL(buf) (((buf)[OAPI_KEY_RCONTROL] & 0x80) != 0)
#define KEYMOD_CONTROL(buf) (KEYMOD_LCONTROL(buf) || KEYMOD_RCONTROL(buf))
#define KEYMOD_LALT(buf) (((buf)[OAPI_KEY_LALT] & 0x80) != 0)
#define KEYMOD_RALT(buf) (((buf)[OAPI_KEY_RALT] & 0x80) != 0)
#define KEYMOD_ALT(buf) (KEYMOD_LALT(buf) || KEYMOD_RALT(buf))

// ---------------------------------------------------------------- oapi

class VESSEL;

// Vessels.
OAPIFUNC OBJHANDLE oapiGetVesselByName(char* name);
// Indices run from 0 to oapiGetVesselCount() - 1. Creating or deleting a vessel can change the
// numbering, so keep a handle rather than an index.
OAPIFUNC OBJHANDLE oapiGetVesselByIndex(int index);
OAPIFUNC DWORD oapiGetVesselCount();
OAPIFUNC VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel);
// Lets a module test a handle it has stored before using it, since the vessel behind it may have
// been deleted meanwhile.
OAPIFUNC bool oapiIsVessel(OBJHANDLE hVessel);
OAPIFUNC OBJHANDLE oapiCreateVessel(const char* name, const char* classname,
                                    const VESSELSTATUS& status);
// Accepts the status as void*, so a record of the wrong type compiles without complaint. It
// expects a versioned record such as VESSELSTATUS2, while oapiCreateVessel takes the version-1
// record.
OAPIFUNC OBJHANDLE oapiCreateVesselEx(const char* name, const char* classname, const void* status);
OAPIFUNC bool oapiDeleteVessel(OBJHANDLE hVessel, OBJHANDLE hAlternativeCameraTarget = 0);
OAPIFUNC OBJHANDLE oapiGetFocusObject();
OAPIFUNC VESSEL* oapiGetFocusInterface();
OAPIFUNC OBJHANDLE oapiSetFocusObject(OBJHANDLE hVessel);
// The caller supplies the buffer, and n is its size in characters.
OAPIFUNC void oapiGetObjectName(OBJHANDLE hObj, char* name, int n);
OAPIFUNC OBJHANDLE oapiGetGbodyByName(char* name);
OAPIFUNC OBJHANDLE oapiGetGbodyByIndex(int index);
OAPIFUNC DWORD oapiGetGbodyCount();

// Surface bases of a planet; positions in radians, the radius in metres.
OAPIFUNC OBJHANDLE oapiGetBaseByName(OBJHANDLE hPlanet, char* name);
OAPIFUNC OBJHANDLE oapiGetBaseByIndex(OBJHANDLE hPlanet, DWORD index);
OAPIFUNC DWORD oapiGetBaseCount(OBJHANDLE hPlanet);
OAPIFUNC void oapiGetBaseEquPos(OBJHANDLE hBase, double* lng, double* lat, double* rad = 0);

// Objects (vessels and the planet).
OAPIFUNC void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos);
OAPIFUNC void oapiGetGlobalVel(OBJHANDLE hObj, VECTOR3* vel);
OAPIFUNC double oapiGetSize(OBJHANDLE hObj);
OAPIFUNC double oapiGetMass(OBJHANDLE hObj);
OAPIFUNC bool oapiGetHeading(OBJHANDLE hVessel, double* heading);
OAPIFUNC bool oapiGetAltitude(OBJHANDLE hVessel, double* alt);

// Time.
OAPIFUNC double oapiGetSimTime();
// The head-up display's mode (HUD_NONE, HUD_ORBIT, HUD_SURFACE, HUD_DOCKING).
OAPIFUNC bool oapiSetHUDMode(int mode);
OAPIFUNC int oapiGetHUDMode();
OAPIFUNC double oapiGetSimStep();
OAPIFUNC double oapiGetSysTime();
OAPIFUNC double oapiGetSimMJD();
OAPIFUNC double oapiGetTimeAcceleration();
OAPIFUNC void oapiSetTimeAcceleration(double warp);

// Meshes and textures.
OAPIFUNC MESHHANDLE oapiLoadMeshGlobal(const char* fname);
// Loads a copy that belongs to the caller, to be released with oapiDeleteMesh. oapiLoadMeshGlobal
// instead gives a mesh managed by the simulator and shared between vessels, which the module must
// not delete.
OAPIFUNC MESHHANDLE oapiLoadMesh(const char* fname);
OAPIFUNC void oapiDeleteMesh(MESHHANDLE hMesh);
OAPIFUNC SURFHANDLE oapiRegisterExhaustTexture(char* name);
OAPIFUNC SURFHANDLE oapiRegisterParticleTexture(char* name);
OAPIFUNC SURFHANDLE oapiRegisterReentryTexture(char* name);

// Scenario and class files.
OAPIFUNC bool oapiReadScenario_nextline(FILEHANDLE file, char*& line);
// The item and string parameters are not const, so standard C++ does not accept a string literal
// directly; pass a writable array or cast.
OAPIFUNC void oapiWriteScenario_string(FILEHANDLE file, char* item, char* string);
OAPIFUNC void oapiWriteScenario_int(FILEHANDLE file, char* item, int i);
OAPIFUNC void oapiWriteScenario_float(FILEHANDLE file, char* item, double d);
OAPIFUNC void oapiWriteScenario_vec(FILEHANDLE file, char* item, const VECTOR3& vec);
OAPIFUNC void oapiWriteLine(FILEHANDLE file, char* line);

// Input, output.
OAPIFUNC bool oapiAcceptDelayedKey(char key, double interval);
// Returns a buffer of the simulator that the module writes its text into, for instance with
// sprintf. It must not be freed.
OAPIFUNC char* oapiDebugString();
// One line for the simulator's log (the host shows it as a warning, with the
// scenario file and line while a scenario is being read).
OAPIFUNC void oapiWriteLog(const char* line);

// Aerodynamics helpers.
OAPIFUNC double oapiGetInducedDrag(double cl, double A, double e);
OAPIFUNC double oapiGetWaveDrag(double M, double M1, double M2, double M3, double cmax);

// Virtual cockpit.
OAPIFUNC void oapiVCRegisterMFD(int mfd, const VCMFDSPEC* placement);
OAPIFUNC void oapiVCSetNeighbours(int left, int right, int top, int bottom);
