#include "host/report/utf8_text.h"

namespace host {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// Length of the well-formed sequence a lead byte starts (0: not a lead byte)
// and the range its second byte must lie in; the others are 80..BF.
struct Lead {
    int length;
    unsigned char lo, hi;
};

Lead leadOf(unsigned char c) {
    if (c < 0x80) return {1, 0, 0};
    if (c >= 0xC2 && c <= 0xDF) return {2, 0x80, 0xBF};
    if (c == 0xE0) return {3, 0xA0, 0xBF}; // no overlong forms
    if (c == 0xED) return {3, 0x80, 0x9F}; // no surrogates
    if (c >= 0xE1 && c <= 0xEF) return {3, 0x80, 0xBF};
    if (c == 0xF0) return {4, 0x90, 0xBF}; // no overlong forms
    if (c >= 0xF1 && c <= 0xF3) return {4, 0x80, 0xBF};
    if (c == 0xF4) return {4, 0x80, 0x8F}; // nothing above U+10FFFF
    return {0, 0, 0};
}

} // namespace

std::string validUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const Lead lead = leadOf((unsigned char)s[i]);
        // Bytes of the sequence that fit, counting the lead byte.
        size_t good = lead.length > 0 ? 1 : 0;
        while (good > 0 && good < (size_t)lead.length && i + good < n) {
            const unsigned char c = (unsigned char)s[i + good];
            const unsigned char lo = good == 1 ? lead.lo : 0x80, hi = good == 1 ? lead.hi : 0xBF;
            if (c < lo || c > hi) break;
            ++good;
        }
        if (good > 0 && good == (size_t)lead.length) {
            out.append(s, i, good);
            i += good;
        } else {
            // The maximal part that could have begun a sequence (at least one byte).
            out += kReplacement;
            i += good > 0 ? good : 1;
        }
    }
    return out;
}

} // namespace host
