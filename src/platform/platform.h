// The operating-system services zarn needs, as plain functions.  Each
// system has one implementation file (platform_posix.cc today); nothing
// above this header includes a system header of its own for these jobs.
//
// Paths given to these functions are in the program's own form: '\' and
// '/' both separate components (a '\' that is the second byte of a
// Shift JIS character does not), and names are not case-sensitive.
#ifndef ZARN_PLATFORM_PLATFORM_H_
#define ZARN_PLATFORM_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <string>

// --- Program and environment ----------------------------------------------

// The full path of the running program file, from argv[0]: argv[0] itself
// when it holds a '/', else the file found on PATH, else what the system
// reports for the running executable.  Never a bare name relative to the
// current folder.  Empty only when nothing at all can be found.
std::string program_path(const char* argv0);

// The value of the environment variable with exactly this name, or null.
const char* env_lookup(const char* name);

// --- Paths ------------------------------------------------------------------

// The path as the system spells it: separators become '/', and when the
// exact spelling does not exist each component is looked up without regard
// to ASCII case (an exact spelling wins; among others the first in byte
// order).  Components that cannot be found are kept as given.
std::string resolve_path(const char* path);

// --- Archive files ------------------------------------------------------------

// A file open for reading in byte mode.  Reads go through a buffer, so a
// walk over member headers makes one system call per member at most;
// seeks only move the position.
struct InFile {
  int fd = -1;
  uint64_t pos = 0;        // the position the next read starts at
  uint64_t buf_start = 0;  // file offset of buf[0]
  size_t buf_len = 0;      // valid bytes in buf
  unsigned char buf[4096];

  InFile() = default;
  InFile(const InFile&) = delete;
  InFile& operator=(const InFile&) = delete;
  ~InFile();
};

// Opens a regular file for reading.  Anything else (a directory, fifo,
// device, socket, or no file at all) fails, and opening never blocks.
// Answers 0 or -1.
int file_open(InFile* f, const char* path);

// Reads up to n bytes at the current position; answers the count delivered,
// less than n only at the end of the file or on a read error.
size_t file_read(InFile* f, void* dst, size_t n);

// Moves the position to off from the start of the file.
int file_seek_set(InFile* f, uint64_t off);

// Moves the position by delta; answers -1 (and stays) if that would lead
// before the start of the file.
int file_seek_cur(InFile* f, int64_t delta);

uint64_t file_tell(const InFile* f);

// Sets the modification time of the open file to the local date and time
// that the DOS date and time words give; the access time stays.  Answers
// -1 when the words name no real time or the system refuses the change.
int file_set_dos_time(InFile* f, uint16_t date_word, uint16_t time_word);

void file_close(InFile* f);

// --- Console --------------------------------------------------------------------

// Waits for one key from standard input without echo and answers its code,
// 0 to 255.  A key that sends several bytes at once counts as one (its first
// byte).  At the end of the input it answers 0, which no question takes
// for yes.
int read_key();

// Gives a pending break the chance to end the program between archives.
void poll_break();

// --- Directory search -------------------------------------------------------------

enum : unsigned char {
  FIND_FILES = 0x01,  // regular files only
  FIND_DIRS = 0x10,   // regular files and directories
};

struct FindState;  // the system's side of one search

// One directory search, owned by the caller.  name holds the current
// entry's name; attrib has FIND_DIRS set when it is a directory.
struct FindRecord {
  FindState* state = nullptr;
  unsigned char attrib = 0;
  char name[1024] = {};

  FindRecord() = default;
  FindRecord(const FindRecord&) = delete;
  FindRecord& operator=(const FindRecord&) = delete;
  ~FindRecord();
};

// Starts listing the directory part of search_path (everything up to its
// last '\', '/' or drive ':'; the current folder when it has none).  The
// part behind it is a search pattern that the caller's matcher applies; it
// narrows nothing here.  Entries whose kind mask does not admit are never
// yielded.  Answers 0 with the first entry in rec, or -1.
int find_first(const char* search_path, unsigned mask, FindRecord* rec);

// The next entry of the search in rec: 0, or -1 when none is left.
int find_next(FindRecord* rec);

#endif  // ZARN_PLATFORM_PLATFORM_H_
