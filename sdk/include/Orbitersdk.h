// Everything a vessel module includes.
#pragma once

#include "OrbiterAPI.h"
#include "DrawAPI.h"
#include "HostPlatform.h"
#include "VesselAPI.h"
