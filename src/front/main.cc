/*
 * Hands the arguments to zarn_main and returns its answer as exit status.
 */
#include "front/zarn_main.h"

int main(int argc, char** argv) { return zarn_main(argc, argv); }
