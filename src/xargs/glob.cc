#include "xargs/glob.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "xargs/alloc.h"
#include "xargs/match.h"

namespace {

// The expansion buffer of the word being expanded: the directory prefix
// reached so far, then the current level's search path.  Levels keep
// offsets into it, since a long found name can make it move.
char* glob_path = nullptr;
size_t glob_size = 0;

const size_t kNone = static_cast<size_t>(-1);

// Where the names of the word being expanded begin in the list.
int glob_first = 0;

void reserve(size_t need) {
  if (need <= glob_size) return;
  glob_size = need + 128;
  glob_path = static_cast<char*>(xargs_realloc(glob_path, glob_size));
}

// The folders that the levels of the search are listing, innermost
// first.  A level that would list one of them again (through a link back
// to a folder it is inside) lists nothing: it could only find the same
// names again, under ever longer paths.
struct Visit {
  FolderId id;
  const Visit* outer;
};

bool on_search_path(const Visit* v, const FolderId& id) {
  for (; v != nullptr; v = v->outer)
    if (v->id.volume == id.volume && v->id.index == id.index) return true;
  return false;
}

void append_name(const char* name, ArgList* list) {
  size_t prefix = std::strlen(glob_path);
  size_t len = std::strlen(name);
  char* s = static_cast<char*>(xargs_malloc(prefix + len + 1));
  std::memcpy(s, glob_path, prefix);
  std::memcpy(s + prefix, name, len + 1);
  arg_push(list, s);
}

int glob_level(char* pattern, size_t at, ArgList* list, const Visit* outer) {
  // The copy below is at most the pattern's length; "*.*" may stand two
  // bytes beyond the wildcard it replaces, then the NUL.
  reserve(at + std::strlen(pattern) + 3);

  char* r = pattern;
  char* component = pattern;
  size_t w = at;
  size_t dir_end = at;
  size_t wild = kNone;
  size_t dot = kNone;
  while (*r != '\0') {
    unsigned char c = static_cast<unsigned char>(*r);
    if (wild != kNone && (c == '\\' || c == '/')) break;
    size_t n = char_len(r);
    if (n > 1) {
      std::memcpy(glob_path + w, r, n);
      w += n;
      r += n;
      continue;
    }
    if (wild == kNone && (c == '*' || c == '?' || c == '[' ||
                          c == static_cast<unsigned char>(BRACE_MARK))) {
      wild = w;
    } else if (wild == kNone && (c == ':' || c == '\\' || c == '/')) {
      component = r + 1;
      dir_end = w + 1;
    } else if (wild != kNone && c == '.') {
      dot = w;
    }
    glob_path[w++] = *r;
    ++r;
  }
  glob_path[w] = '\0';
  if (wild != kNone) std::strcpy(glob_path + wild, dot != kNone ? "*.*" : "*");

  Visit here = {{}, outer};
  if (folder_id(glob_path, &here.id) == 0) {
    if (on_search_path(outer, here.id)) return 0;
    outer = &here;
  }

  char sep = *r;
  FindRecord rec;
  char* name = xargs_find(glob_path, sep != '\0' ? FIND_DIRS : FIND_FILES, &rec);
  if (name == nullptr) return 0;
  *r = '\0';
  glob_path[dir_end] = '\0';

  for (; name != nullptr; name = xargs_find(nullptr, 0, &rec)) {
    if (name[0] == '.') continue;
    int m = xargs_match(name, component);
    if (m < 0) return -1;
    if (m == 0) continue;
    // Found names keep the folder's spelling, so that each one opens the
    // very file found, also beside another that differs only in case.
    if (sep == '\0') {
      append_name(name, list);
      if (list->argc - glob_first >= ENOUGH_NAMES) return 1;
      continue;
    }
    if ((rec.attrib & FIND_DIRS) == 0) continue;
    size_t len = std::strlen(name);
    reserve(dir_end + len + 2);
    std::memcpy(glob_path + dir_end, name, len);
    glob_path[dir_end + len] = sep;
    glob_path[dir_end + len + 1] = '\0';
    int deeper = glob_level(r + 1, dir_end + len + 1, list, outer);
    if (deeper != 0) return deeper;
  }
  *r = sep;
  return 0;
}

}  // namespace

char* xargs_strlwr(char* s) {
  for (char* p = s; *p != '\0'; p += char_len(p)) *p = ascii_lower(*p);
  return s;
}

char* xargs_find(const char* path, unsigned mask, FindRecord* rec) {
  // A DOS directory stores a leading 0xE5 as 0x05; names here come from
  // the system as they are, so there is nothing to undo.
  int r = path != nullptr ? find_first(path, mask, rec) : find_next(rec);
  return r == 0 ? rec->name : nullptr;
}

int xargs_glob(char* pattern, char* pos, ArgList* list) {
  if (pos != nullptr)
    return glob_level(pattern, static_cast<size_t>(pos - glob_path), list, nullptr);
  glob_size = std::strlen(pattern) + 129;
  glob_path = static_cast<char*>(xargs_malloc(glob_size));
  glob_path[0] = '\0';
  glob_first = list->argc;
  int r = glob_level(pattern, 0, list, nullptr);
  std::free(glob_path);
  glob_path = nullptr;
  glob_size = 0;
  return r;
}
