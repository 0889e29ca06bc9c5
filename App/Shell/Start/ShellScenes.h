#pragma once

namespace sweepora::ShellScenes {

// Registers the shell's scenes: "RootMainWindowController" of "Main", "MainWindowController" of
// "proCleanModel" and "regularCleanModel", "ToolKitMainWindowController" of "proToolKitModel" and
// "regularToolKitModel". The pages inside them that other parts build (status page, clean window
// frame, toolkit screens) are taken from their own scenes, or shown empty until those exist.
void registerAll();

}  // namespace sweepora::ShellScenes
