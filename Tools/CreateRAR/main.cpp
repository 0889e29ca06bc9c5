/*
 * Runs the RAR writer's command and returns its result as exit status.
 */
#include "Tools/CreateRAR/Writer/CreateRarCommand.h"

int main(int argc, char** argv) { return sweepora::createrar::runCommand(argc, argv); }
