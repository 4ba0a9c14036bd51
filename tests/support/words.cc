/*
 * Turns a malloc'd argument array into strings, and strings into a null-terminated argv.
 */
#include "support/words.h"

#include <cstdlib>

Words take_words(char** argv, int argc, int from) {
  Words words;
  // Entries below from are neither copied nor freed.
  for (int i = from; i < argc; ++i) {
    words.push_back(argv[i]);
    std::free(argv[i]);
  }
  std::free(argv);
  return words;
}

std::vector<char*> make_argv(char* program, Words& words) {
  std::vector<char*> argv = {program};
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return argv;
}
