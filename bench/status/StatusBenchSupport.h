#pragma once

namespace bench {

// The built bundle as the main bundle, every named place below a fresh temporary folder, the
// offscreen Qt backend and the application's scenes: what the application has before it launches.
void prepareHeadlessApplication();

// Seconds of processor time this process (all its threads) has used so far.
double processorSeconds();

}  // namespace bench
