/*
 * Builds one JSON document from a recorded draw surface, its paint record and a mode number, and
 * returns it as text. hudJson gets the mode's name from hudModeName, copies the paint numbers,
 * then turns each surface item into one object of an array. Neither function keeps state or writes
 * a file.
 */
#include "runner/hud_json.h"

#include "host/report/json_value.h"
#include "host/report/utf8_text.h"

const char* hudModeName(int mode) {
    switch (mode) {
    case HUD_ORBIT:
        return "orbit";
    case HUD_SURFACE:
        return "surface";
    case HUD_DOCKING:
        return "docking";
    // A mode number outside the three cases is no error: it also reads as "none".
    default:
        return "none";
    }
}

std::string hudJson(const host::DrawSurface& surface, const HUDPAINTSPEC& hps, int mode) {
    using host::DrawItem;
    using host::Json;
    Json doc = Json::object();
    doc["mode"] = hudModeName(mode);
    Json& paint = doc["paint"] = Json::object();
    paint["W"] = hps.W;
    paint["H"] = hps.H;
    paint["CX"] = hps.CX;
    paint["CY"] = hps.CY;
    paint["Scale"] = hps.Scale;
    paint["Markersize"] = hps.Markersize;
    Json items = Json::array();
    for (const DrawItem& item : surface.items()) {
        Json j = Json::object();
        switch (item.kind) {
        case DrawItem::Kind::Text:
            j["kind"] = "text";
            j["x"] = item.x0;
            j["y"] = item.y0;
            j["text"] = host::validUtf8(item.text);
            break;
        case DrawItem::Kind::Line:
            j["kind"] = "line";
            break;
        case DrawItem::Kind::Rectangle:
            j["kind"] = "rectangle";
            break;
        case DrawItem::Kind::Ellipse:
            j["kind"] = "ellipse";
            break;
        }
        // Corners keep their recorded order: a line from x 50 to x 10 gives x0 50 and x1 10.
        if (item.kind != DrawItem::Kind::Text) {
            j["x0"] = item.x0;
            j["y0"] = item.y0;
            j["x1"] = item.x1;
            j["y1"] = item.y1;
        }
        items.push(std::move(j));
    }
    doc["items"] = std::move(items);
    return doc.dump() + "\n";
}
