// Text that must be UTF-8 (JSON, picture labels) built from names that may
// hold any bytes.
#pragma once

#include <string>

namespace host {

// s with every ill-formed UTF-8 sequence replaced by U+FFFD, one replacement
// character per maximal ill-formed part, as Unicode recommends: overlong
// forms, surrogates, code points above U+10FFFF, stray continuation bytes and
// cut-off sequences are all ill-formed. Well-formed text comes back unchanged.
std::string validUtf8(const std::string& s);

} // namespace host
