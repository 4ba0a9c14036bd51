// A growing argument list: argv entries closed by a null entry.
#ifndef ZARN_XARGS_ARG_LIST_H_
#define ZARN_XARGS_ARG_LIST_H_

// argv has room for capacity entries; the entry behind the last word
// always exists, so the list can be closed with a null at any time.
struct ArgList {
  char** argv;
  int argc;
  unsigned capacity;
};

// An empty list with room for 128 entries.
void arg_list_init(ArgList* list);

// Stores word as the next entry; grows the list whenever the count
// reaches its capacity, by 128 entries or by its capacity if that is more.
void arg_push(ArgList* list, char* word);

#endif  // ZARN_XARGS_ARG_LIST_H_
