// Word lists as the argument layer builds them.
#ifndef ZARN_TESTS_SUPPORT_WORDS_H_
#define ZARN_TESTS_SUPPORT_WORDS_H_

#include <string>
#include <vector>

typedef std::vector<std::string> Words;

// Copies argv[from] to argv[argc - 1] and frees them, then frees argv.
Words take_words(char** argv, int argc, int from);

// An argv built over the strings of words (which must outlive it), with
// the program path first and the closing null.
std::vector<char*> make_argv(char* program, Words& words);

#endif  // ZARN_TESTS_SUPPORT_WORDS_H_
