#ifndef ZARN_FRONT_USAGE_H_
#define ZARN_FRONT_USAGE_H_

// Writes the usage text to standard output.
void print_usage();

// Writes "zarn" and the version to standard output.
void print_version();

#endif  // ZARN_FRONT_USAGE_H_
