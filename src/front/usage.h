#ifndef ZARN_FRONT_USAGE_H_
#define ZARN_FRONT_USAGE_H_

// Writes the usage text to standard output.
void print_usage();

#endif  // ZARN_FRONT_USAGE_H_
