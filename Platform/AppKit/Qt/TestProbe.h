#pragma once

namespace platform {

// A channel for tests that drive the application on a real display: when SWEEPORA_TEST_PROBE
// names a socket path, the application answers on it, to its own user and root only, with where
// every shown window and view is on the screen, whether it has settled, and a full repaint on
// request; it holds its refreshes (a page's live figures) while asked to. Nothing listens
// otherwise.
namespace TestProbe {
void startIfAsked();
}

}  // namespace platform
