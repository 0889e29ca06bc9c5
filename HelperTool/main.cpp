#include "HelperTool/Daemon/Helper.h"

// Each bundle's helper is built with its own name, as its information list would carry it.
int main() { return sweepora::Helper::main({SWEEPORA_HELPER_IDENTIFIER, SWEEPORA_HELPER_VERSION}); }
