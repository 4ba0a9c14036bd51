// Options from the environment variable and the argument list.
#ifndef ZARN_FRONT_OPTIONS_H_
#define ZARN_FRONT_OPTIONS_H_

// Walks argv[1] to argv[argc - 1]: options change opt_flags and fill
// match_table, other words go to file_list.  from_env is 1 for the words
// of the environment variable.  found, where given, marks each word that
// an expansion found: such a word is a name even if it begins with '-'.
// Every error ends the program; so do --help and --version, with status
// 0 once their text is written, else 1.  Behind the word -- every word is
// a name.
void parse_options(int argc, char** argv, int from_env,
                   const unsigned char* found = nullptr);

// Parses the options in the variable named after prog_name in upper case.
void read_env_options();

#endif  // ZARN_FRONT_OPTIONS_H_
