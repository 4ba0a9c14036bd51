// How many columns a terminal gives one character.
#ifndef ZARN_BASE_CHAR_WIDTH_H_
#define ZARN_BASE_CHAR_WIDTH_H_

// The columns of the Unicode character code: 2 for the wide and
// full-width characters of East Asian scripts, 0 for combining marks and
// the joiners that add to the character before them, 1 for the rest.
int char_width(unsigned code);

#endif  // ZARN_BASE_CHAR_WIDTH_H_
