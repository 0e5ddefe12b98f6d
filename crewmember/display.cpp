// HUD items of the crew member: the grab prompt, the two hand symbols and the
// attachment-point display.
#include <cctype>
#include <cmath>
#include <limits>

#include "crew_member.h"
#include "point_search.h"
#include "text_match.h"

namespace {

// One rectangle of a hand symbol: x bounds as fractions of m from the hand's
// left edge, y bounds as multiples of m above the palm's base line.
struct HandPiece {
    double x0, x1;
    double y0Empty, y1Empty;
    double y0Holding, y1Holding;
};

const int kPieces = 5;

// Palm, three fingers and thumb; the thumbs of the two hands face each other.
const HandPiece kLeftHand[kPieces] = {
    {0.0, 1.0, 1.0, 0.0, 1.0, 0.0},    {0.0, 0.33, 2.0, 1.0, 1.5, 1.0},
    {0.33, 0.667, 2.0, 1.0, 1.5, 1.0}, {0.67, 1.0, 2.0, 1.0, 1.5, 1.0},
    {1.0, 1.4, 1.5, 0.25, 1.0, 0.25},
};
const HandPiece kRightHand[kPieces] = {
    {0.0, 1.0, 1.0, 0.0, 1.0, 0.0},    {0.0, 0.33, 2.0, 1.0, 1.5, 1.0},
    {0.33, 0.667, 2.0, 1.0, 1.5, 1.0}, {0.67, 1.0, 2.0, 1.0, 1.5, 1.0},
    {-0.4, 0.0, 1.5, 0.25, 1.0, 0.25},
};

const char kGrabPrompt[] = "1 <- GRAB -> 2";
const char kDisplayLabel[] = "DISP:ATT";
const double kDisplayRange = 25.0;  // m beyond a vessel's radius
const double kLandedMaxMass = 50.0; // kg; heavier vessels are hidden while landed

void DrawHand(HDC hDC, const HandPiece* pieces, int x0, int m, double base, bool holding) {
    for (int i = 0; i < kPieces; ++i) {
        const HandPiece& p = pieces[i];
        const double top = holding ? p.y0Holding : p.y0Empty;
        const double bottom = holding ? p.y1Holding : p.y1Empty;
        Rectangle(hDC, static_cast<int>(x0 + p.x0 * m), static_cast<int>(base - top * m),
                  static_cast<int>(x0 + p.x1 * m), static_cast<int>(base - bottom * m));
    }
}

// Screen position of a mark reaching `margin` pixels around its centre at a
// display offset; false when the offset is not finite or a corner of the mark
// would not fit an int (no such value is converted). Marks off the screen are
// drawn: a point behind the crew member lies far outside the HUD.
bool ScreenPoint(const HUDPAINTSPEC& hps, double dx, double dy, double margin, int* px, int* py) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
    const double x = hps.CX + std::trunc(dx), y = hps.CY + std::trunc(dy);
    const double reach = std::fabs(margin);
    const double lowest = std::numeric_limits<int>::min(),
                 highest = std::numeric_limits<int>::max();
    if (x - reach < lowest || x + reach > highest || y - reach < lowest || y + reach > highest)
        return false;
    *px = static_cast<int>(x);
    *py = static_cast<int>(y);
    return true;
}

} // namespace

void CREW_MEMBER::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC hDC) {
    VESSEL2::clbkDrawHUD(mode, hps, hDC);
    DrawHands(hDC, *hps);
    if (showAttachments) DrawAttachmentDisplay(hDC, *hps);
}

void CREW_MEMBER::DrawHands(HDC hDC, const HUDPAINTSPEC& hps) {
    if (grabPrompt)
        TextOutA(hDC, 10, static_cast<int>(0.45 * hps.CY), kGrabPrompt, sizeof(kGrabPrompt) - 1);
    const int m = hps.Markersize / 2;
    const double base = 0.4 * hps.CY;
    DrawHand(hDC, kLeftHand, 10, m, base, GetAttachmentStatus(leftHandPoint) != nullptr);
    DrawHand(hDC, kRightHand, 4 * m + 10, m, base, GetAttachmentStatus(rightHandPoint) != nullptr);
}

void CREW_MEMBER::DrawAttachmentDisplay(HDC hDC, const HUDPAINTSPEC& hps) {
    TextOutA(hDC, static_cast<int>(0.3 * hps.W), hps.CY, kDisplayLabel, sizeof(kDisplayLabel) - 1);

    VECTOR3 own, axisX, axisY, axisZ;
    GetGlobalPos(own);
    GlobalRot(_V(1, 0, 0), axisX);
    GlobalRot(_V(0, 1, 0), axisY);
    GlobalRot(_V(0, 0, 1), axisZ);
    const bool landed = GetFlightStatus() == 1;
    const int size = hps.Markersize;

    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        if (h == GetHandle()) continue;
        if (!(oapiGetSize(h) + kDisplayRange > DistanceTo(h, own))) continue;
        VESSEL* v = oapiGetVesselInterface(h);
        if (v->GetMass() > kLandedMaxMass && landed) continue;

        const DWORD points = v->AttachmentCount(true);
        for (DWORD k = 0; k < points; ++k) {
            ATTACHMENTHANDLE point = v->GetAttachmentHandle(true, k);
            const VECTOR3 d = PointGlobalPos(v, point) - own;
            const double x = dotp(d, axisX), y = dotp(d, axisY), z = dotp(d, axisZ);
            const double azimuth = std::atan2(x, z) * 180.0 / CREW_PI;
            const double elevation = std::atan2(y, z) * 180.0 / CREW_PI;
            const char* id = v->GetAttachmentId(point);
            const bool doubled = id && StartsWithNoCase(id, "HAN");
            int px, py;
            if (!ScreenPoint(hps, azimuth * hps.Scale, -elevation * hps.Scale,
                             doubled ? size + 2.0 : size, &px, &py))
                continue;
            Rectangle(hDC, px - size, py - size, px + size, py + size);
            if (doubled) Rectangle(hDC, px - size - 2, py - size - 2, px + size + 2, py + size + 2);
        }
    }
}
