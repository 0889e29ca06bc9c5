/*
 * Builds the alert in code and blocks in its modal loop until a button ends it. The first button
 * added answers `alertFirstButtonReturn`, so only "Take Back" yields a passcode and Escape, the
 * key of Cancel, yields nothing.
 */
#include "App/Screens/Hide/Flow/FilePasscode.h"

#include "App/Screens/Hide/HideText.h"
#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ModalResponse.h"
#include "Platform/Foundation/Path.h"

namespace sweepora {
namespace {

const char* whatToType =
    "This file was encrypted in a vault that is no longer here. Enter the passcode it was encrypted with to take it "
    "back.";

}  // namespace

std::optional<platform::SecretText> askFilePasscode(const std::string& path) {
    platform::Alert alert;
    alert.messageText = platform::path::lastComponent(path);
    alert.informativeText = hidetext::local(whatToType);
    alert.alertStyle = platform::Alert::Style::informational;
    alert.addSecureField();
    alert.addButton(hidetext::local("Take Back"));
    alert.addButton(hidetext::local("Cancel"))->setKeyEquivalent("\x1b");
    const bool taken = alert.runModal() == platform::alertFirstButtonReturn;
    std::optional<platform::SecretText> passcode;
    if (taken) passcode.emplace(alert.secureText());
    // Runs on both ways out, Cancel included, and only after the passcode was taken from the
    // field's text, which this overwrites.
    platform::Sealing::wipe(alert.secureText());
    return passcode;
}

}  // namespace sweepora
