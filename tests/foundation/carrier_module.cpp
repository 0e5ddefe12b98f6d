// Entry points of the test fixture module "TestCarrier" (see carrier_module.h).
#include "carrier_module.h"

DLLCLBK VESSEL* ovcInit(OBJHANDLE hVessel, int) {
    return new TestCarrier(hVessel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<TestCarrier*>(vessel);
}
