#pragma once

namespace platform {

// Raw values of AppKit's modal responses.
enum ModalResponse : long {
    modalResponseOK = 1,
    modalResponseCancel = 0,
    alertFirstButtonReturn = 1000,
    alertSecondButtonReturn = 1001,
    alertThirdButtonReturn = 1002,
    modalResponseStop = -1000,
    modalResponseAbort = -1001,
    modalResponseContinue = -1002,
};

}  // namespace platform
