// The word splitter: quotes, escapes and wild words.
#ifndef ZARN_XARGS_SPLIT_H_
#define ZARN_XARGS_SPLIT_H_

// Orders the strings two argv entries point to by unsigned bytes as the
// reports show them (ASCII letters in lower case, '\' as '/'), and names
// that are shown alike by their own bytes.
int xargs_compare(const void* a, const void* b);

// Installs a new *argc / *argv: the old (*argv)[0], lower-cased in place;
// the words of text (cut at its first CR; quotes, escapes); then each of
// the old (*argv)[1] to (*argv)[*argc - 1] as one word of its own, in
// which only the wildcard characters mean anything.  A wild word gives the
// sorted names it matches, or itself when it matches none.  The words are
// heap strings that live until the program ends; text may be changed.
//
// Splitting stops early once the words so far hold more file names than
// one run takes (MAX_FILES) even if every option took the word after it:
// parsing can then only end in its error, and the rest is never needed.
void xargs_split(char* text, int* argc, char*** argv);

// The list the last xargs_split installed, held here so that it and its
// words stay reachable until the program ends.
extern char** xargs_word_list;

// One byte for each entry of that list: 1 for a name that an expansion
// found, which is a file name whatever it begins with, else 0.
extern unsigned char* xargs_found_names;

#endif  // ZARN_XARGS_SPLIT_H_
