// Building the program's argument list from the configuration file beside
// the program and the command line.
#ifndef ZARN_XARGS_EXPAND_H_
#define ZARN_XARGS_EXPAND_H_

// Replaces *argc and *argv: argv[0] stays the program path (lower-cased);
// behind it come the words of the configuration file, then the command
// line's arguments, one word each, with wild words expanded.  The words
// are heap strings that live until the program ends.
void xargs_expand(int* argc, char*** argv);

// The configuration file of the program at program_path: the extension of
// its last component replaced by ".cfg", or ".cfg" appended where it has
// none.  A heap string.
char* xargs_config_path(const char* program_path);

// The configuration file's text: read as text (CR dropped, Ctrl-Z ends
// it), each line end a blank.  A heap string, empty when the file cannot
// be opened or is no regular file.
char* xargs_read_config(const char* path);

#endif  // ZARN_XARGS_EXPAND_H_
