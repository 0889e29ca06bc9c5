/*
 * Starts the broker through its delegate and returns the exit status.
 */
#include "XPCService/Broker/ServiceDelegate.h"

int main(int argc, char** argv) { return sweepora::ServiceDelegate::main(argc, argv); }
