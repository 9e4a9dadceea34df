/*
 * Passes the command line to pt::Main and returns its result.
 */
#include "app/startup.h"

int main(int argc, char** argv) {
    return pt::Main(argc, argv);
}
