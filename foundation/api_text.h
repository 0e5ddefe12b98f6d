// Some calls of the simulator's API take a name or a scenario item as char*
// although they only read it. ApiText copies a text into its own buffer so a
// literal or a const name can be passed without a cast:
//     oapiWriteScenario_int(scn, ApiText("CONFIGURATION"), 1);
#pragma once

#include "bounded_text.h"

class ApiText {
  public:
    explicit ApiText(const char* text) { CopyBounded(text_, sizeof(text_), text); }
    operator char*() { return text_; }

  private:
    char text_[256];
};
