/*
 * Hands the command line to Pv::run() and returns its result as exit code.
 */
#include "PvStartup.h"

int main(int argc, char *argv[])
{
    return Pv::run(argc, argv);
}
