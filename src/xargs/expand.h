// Building the program's argument list from the configuration file beside
// the program and the command line.
#ifndef ZARN_XARGS_EXPAND_H_
#define ZARN_XARGS_EXPAND_H_

// Replaces *argc and *argv: argv[0] stays the program path (lower-cased);
// behind it come the words of the configuration file, then the words of
// the command line, with wild words expanded.  The words are heap strings
// that live until the program ends.
void xargs_expand(int* argc, char*** argv);

#endif  // ZARN_XARGS_EXPAND_H_
