#include "xargs/arg_list.h"

#include "xargs/alloc.h"

namespace {

const unsigned kListStep = 128;  // entries

}  // namespace

void arg_list_init(ArgList* list) {
  list->capacity = kListStep;
  list->argv = static_cast<char**>(xargs_malloc(list->capacity * sizeof(char*)));
  list->argc = 0;
}

void arg_push(ArgList* list, char* word) {
  list->argv[list->argc++] = word;
  if (static_cast<unsigned>(list->argc) >= list->capacity) {
    // At least one step, and doubling from there, so that a long list
    // costs linear time.
    list->capacity += list->capacity > kListStep ? list->capacity : kListStep;
    list->argv = static_cast<char**>(
        xargs_realloc(list->argv, list->capacity * sizeof(char*)));
  }
}
