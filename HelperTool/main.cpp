#include "HelperTool/Daemon/Helper.h"

int main() { return sweepora::Helper::main(); }
