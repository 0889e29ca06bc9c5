/*
 * Trims the glibc heap with a pad of 0, keeping no spare room on top.
 */
#include "Platform/System/ProcessMemory.h"

#include <malloc.h>

namespace platform::ProcessMemory {

void giveBackFreed() { ::malloc_trim(0); }

}  // namespace platform::ProcessMemory
