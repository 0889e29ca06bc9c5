/*
 * Hands the process to the page preview renderer, returning its status.
 */
#include "Platform/Imaging/FilePreview.h"

int main(int argc, char** argv) { return platform::FilePreview::rendererMain(argc, argv); }
