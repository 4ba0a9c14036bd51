#ifndef ZARN_FRONT_ZARN_MAIN_H_
#define ZARN_FRONT_ZARN_MAIN_H_

// The whole program; answers the exit status.
int zarn_main(int argc, char** argv);

#endif  // ZARN_FRONT_ZARN_MAIN_H_
