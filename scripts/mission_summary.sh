#!/usr/bin/env bash
# Summarises a flown mission from hostsim's flight record and event log:
#   mission_summary.sh RECORD.csv EVENTS.jsonl VESSEL
# phases with their times (the guidance's among them), peak load factor and
# dynamic pressure, and the touchdown: vertical and ground speed, and where
# on the targeted runway.
set -euo pipefail
record="$1" events="$2" vessel="$3"

awk -F, -v v="$vessel" -v evfile="$events" '
function field(line, key,   m) {
    if (match(line, "\"" key "\":\"[^\"]*\"")) return substr(line, RSTART + length(key) + 4, RLENGTH - length(key) - 5)
    if (match(line, "\"" key "\":[-0-9.e+]+")) return substr(line, RSTART + length(key) + 3, RLENGTH - length(key) - 3)
    return ""
}
function phase(t, what) { if (t != "") printf "    %9.1f s  %s\n", t, what }
BEGIN {
    while ((getline line < evfile) > 0) {
        t = field(line, "t") + 0; type = field(line, "type"); name = field(line, "name")
        if (type == "message" && engaged == "") engaged = t
        if (type == "created" && (name == v "-Transtage" || name == v "-Centaur" || name == v "-Chariot")) upper = t
        if (type == "created" && name == v "-Deorbit Stage") deorbitOff = t
        if (type == "created" && name == v "-Shield") shield = t
        if (type == "guidance" && name == v) guided[field(line, "phase")] = t
        if (type == "touchdown" && name == v && td == "") td = line
    }
}
NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
$col["vessel"] != v { next }
{
    t = $col["t"] + 0; main = $col["main"] + 0; g = $col["g"] + 0; q = $col["dynp"] + 0
    if (engaged != "" && t > engaged && main > 0) burning = 1
    if (burning && cutoff == "" && main == 0) cutoff = t
    if (cutoff != "" && (upper == "" || t < upper) && raise == "" && main > 0) raise = t
    if (upper != "" && t > upper && burnStart == "" && main > 0) burnStart = t
    if (deorbitOff != "" && t > deorbitOff && mach1 == "" && $col["mach"] < 1) mach1 = t
    if (rest == "" && $col["status"] == 1) rest = t
    if (g > peakG) { peakG = g; peakGt = t }
    # From the entry interface to the touchdown: the entry load.
    if (guided["entry"] != "" && t >= guided["entry"] && (td == "" || t < field(td, "t") + 0) && g > entryG) {
        entryG = g; entryGt = t
    }
    if (q > peakQ) { peakQ = q; peakQt = t }
}
END {
    print "mission: phases"
    phase(0, "on the launch stack")
    phase(engaged, "ascent autopilot engaged")
    phase(cutoff, "autopilot cut-off")
    phase(raise, "periapsis raised at apoapsis")
    phase(upper, "upper stage dropped")
    phase(burnStart, "deorbit burn")
    phase(deorbitOff, "deorbit stage dropped")
    phase(guided["entry"], "guidance: entry (120 km)")
    phase(shield, "entry shield gone")
    phase(guided["terminal"], "guidance: terminal area (Mach 2.5)")
    phase(mach1, "subsonic")
    phase(guided["approach"], "guidance: approach")
    phase(guided["flare"], "guidance: flare")
    phase(field(td, "t"), "touchdown")
    phase(guided["done"], "guidance: at rest")
    if (guided["done"] == "") phase(rest, "at rest")
    printf "mission: peak load factor %.2f g at %.0f s, peak dynamic pressure %.1f kPa at %.0f s\n",
        peakG, peakGt, peakQ / 1000, peakQt
    if (entryGt != "")
        printf "mission: peak load factor from the entry interface to touchdown %.2f g at %.0f s\n",
            entryG, entryGt
    if (td == "") { print "mission: no touchdown"; exit }
    printf "mission: touchdown at %.2f m/s down, %.1f m/s over the ground\n",
        -field(td, "vspeed"), field(td, "groundspeed")
    if (field(td, "runway") != "") {
        off = field(td, "off")
        printf "mission: on runway %s, %.0f m past the threshold, %.1f m %s of the centreline\n",
            field(td, "runway"), field(td, "along"), off < 0 ? -off : off, off < 0 ? "left" : "right"
    }
}' "$record"
