#pragma once

namespace bench {

// The built bundle as the main bundle, every named place below a fresh temporary folder, the
// offscreen Qt backend and the application's scenes: what the application has before it launches.
void prepareHeadlessApplication();

// The status engine reads a /sys holding one discharging battery (and the real /proc).
void useFixtureBattery();

// Seconds of processor time this process (all its threads) has used so far.
double processorSeconds();

}  // namespace bench
