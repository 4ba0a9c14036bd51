// The word splitter: quotes, escapes and wild words.
#ifndef ZARN_XARGS_SPLIT_H_
#define ZARN_XARGS_SPLIT_H_

// Stands for an active '{' in a word's pattern copy.
constexpr char BRACE_MARK = 0x7F;

// Lower-cases 'A'-'Z' in place, passing over double-byte characters;
// answers s.
char* xargs_strlwr(char* s);

// Byte-wise unsigned comparison of the strings two argv entries point to.
int xargs_compare(const void* a, const void* b);

// Splits text into words and installs them as the new *argc / *argv.
void xargs_split(char* text, int* argc, char*** argv);

#endif  // ZARN_XARGS_SPLIT_H_
