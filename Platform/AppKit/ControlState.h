#pragma once

namespace platform {

// Raw values of AppKit's control states (the selection model uses the same numbers).
enum ControlState : int { stateMixed = -1, stateOff = 0, stateOn = 1 };

}  // namespace platform
