#pragma once

// The codes are declared once for all three executables.
#include "Shared/Messages/PrivilegedRequest.h"
