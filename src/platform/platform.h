// The operating-system services zarn needs, as plain functions.  Each
// system has one implementation file (platform_posix.cc, platform_windows.cc);
// no file outside this folder includes a system header or calls the system.
//
// Paths given to these functions are in the program's own form: '\' and
// '/' both separate components (a '\' that is the second byte of a
// double-byte character does not), and names are not case-sensitive.
#ifndef ZARN_PLATFORM_PLATFORM_H_
#define ZARN_PLATFORM_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// --- Host text ----------------------------------------------------------------
//
// Every walk over names and argument text steps with char_len, so the
// host's encoding is known in this one place.  A UTF-8 locale makes it
// UTF-8; every other one (C and POSIX included) keeps the Shift JIS rules
// of the program's DOS home, byte for byte.  On Windows the ANSI code page
// decides: 932 is Shift JIS, 65001 UTF-8, and any other one single bytes.

enum TextEncoding : unsigned char { TEXT_SHIFT_JIS, TEXT_UTF8, TEXT_SINGLE_BYTE };

// Set once by set_host_encoding, before any text is walked.
inline TextEncoding host_encoding = TEXT_SHIFT_JIS;

// Takes the host's encoding from the locale (LC_ALL, LC_CTYPE, LANG, as
// the C library resolves them; on Windows the ANSI code page) into
// host_encoding; a locale that is named but not installed still tells its
// code set by its name.  The program's own locale stays "C", so nothing
// else the C library does changes.
void set_host_encoding();

// First byte of a Shift JIS double-byte character: 0x81-0x9F, 0xE0-0xFC.
inline bool is_dbcs_lead(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Second byte of a Shift JIS double-byte character: 0x40-0x7E, 0x80-0xFC.
inline bool is_dbcs_trail(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// The length of the well-formed UTF-8 sequence at p, or 0 where none
// begins (a stray or missing continuation byte, an overlong form, a
// surrogate, a code beyond U+10FFFF).  Never reads past a NUL.
inline size_t utf8_len(const char* p) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
  unsigned char b = u[0];
  if (b < 0x80) return 1;
  auto follows = [u](int i) { return (u[i] & 0xC0) == 0x80; };
  if (b >= 0xC2 && b <= 0xDF) return follows(1) ? 2 : 0;
  if (b >= 0xE0 && b <= 0xEF) {
    unsigned char low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
    return u[1] >= low && u[1] <= high && follows(2) ? 3 : 0;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    unsigned char low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
    return u[1] >= low && u[1] <= high && follows(2) && follows(3) ? 4 : 0;
  }
  return 0;
}

// True when the whole of s is well-formed UTF-8.
inline bool is_utf8(const char* s) {
  for (size_t n; *s != '\0'; s += n)
    if ((n = utf8_len(s)) == 0) return false;
  return true;
}

// The bytes of the character that begins at p (which is not the NUL).
// Shift JIS: a lead byte followed by a byte other than the NUL begins a
// double-byte character, whose second byte is never a letter or a
// separator; any other byte, a lead byte just before the NUL included, is
// one character.  UTF-8: a well-formed sequence is one character, and a
// byte that begins none is one of its own, so every ASCII byte keeps its
// meaning.  Single bytes: each byte is a character.
inline size_t char_len(const char* p, TextEncoding enc = host_encoding) {
  unsigned char b = static_cast<unsigned char>(p[0]);
  if (b < 0x80) return 1;
  if (enc == TEXT_SINGLE_BYTE) return 1;
  if (enc == TEXT_UTF8) {
    size_t n = utf8_len(p);
    return n != 0 ? n : 1;
  }
  return is_dbcs_lead(b) && p[1] != '\0' ? 2 : 1;
}

// Like char_len, but in Shift JIS a pair only where the second byte is a
// valid one; the pattern matcher and the configuration file's name read
// characters so.
inline size_t valid_char_len(const char* p) {
  if (host_encoding != TEXT_SHIFT_JIS) return char_len(p, host_encoding);
  return is_dbcs_lead(static_cast<unsigned char>(p[0])) &&
                 is_dbcs_trail(static_cast<unsigned char>(p[1]))
             ? 2
             : 1;
}

// The character of len bytes at p as one number.  Shift JIS: a single
// byte is itself, a double-byte character its two bytes, the first one
// high.  UTF-8: the code point; a byte that begins no sequence becomes
// 0xDC00 + the byte, a code no character has, so it equals only itself.
inline unsigned char_code(const char* p, size_t len) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
  if (host_encoding != TEXT_UTF8) return len == 2 ? static_cast<unsigned>(u[0]) << 8 | u[1] : u[0];
  if (len == 1) return u[0] < 0x80 ? u[0] : 0xDC00u | u[0];
  unsigned code = u[0] & (0x7Fu >> len);
  for (size_t i = 1; i < len; ++i) code = code << 6 | (u[i] & 0x3Fu);
  return code;
}

// 'A'-'Z' to lower case; every other byte stays.
inline char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The offset just behind the last '/', '\' or ':' of s that is a
// character of its own, or 0: where the last component of a path begins.
inline size_t base_name_offset(const char* s, TextEncoding enc = host_encoding) {
  size_t offset = 0;
  for (const char* p = s; *p != '\0'; p += char_len(p, enc))
    if (*p == '/' || *p == '\\' || *p == ':') offset = static_cast<size_t>(p - s) + 1;
  return offset;
}

// The encoding of a member name as an archive stores it.  On a UTF-8 host
// a name that is well-formed UTF-8 was made so (on Unix) and any other
// was made on DOS or Windows, in Shift JIS; elsewhere every name is read
// by the Shift JIS rules, whatever the host's own text.
inline TextEncoding stored_name_encoding(const char* name) {
  return host_encoding == TEXT_UTF8 && is_utf8(name) ? TEXT_UTF8 : TEXT_SHIFT_JIS;
}

// Shift JIS text (code page 932) converted to UTF-8.  A byte that does
// not decode, alone or as the start of a pair, becomes '?'.
std::string cp932_to_utf8(const char* s);

// UTF-8 text converted to code page 932 into *out; answers false when a
// character has no form there (out is then unspecified).
bool utf8_to_cp932(const char* s, std::string* out);

// --- Program and environment ----------------------------------------------

// The full path of the running program file, from argv[0]: argv[0] itself
// when it holds a '/', else the file found on PATH, else what the system
// reports for the running executable.  Never a bare name relative to the
// current folder.  Empty only when nothing at all can be found.
std::string program_path(const char* argv0);

// Where the system hands a program its command line as one text and
// leaves the splitting to it (as DOS and Windows do), the text behind the
// program's own name, as typed; argv[1] on are then not looked at.  Null
// where the system has split the command line into argv already.
const char* command_tail();

// The value of the environment variable with exactly this name, or null.
const char* env_lookup(const char* name);

// Writes n bytes of the program's text, in the encoding enc, to stdout or
// stderr.  Where the stream is a console that shows characters rather than
// bytes, the text is decoded and shown as what it spells; anywhere else
// the bytes go out as they are, each '\n' as the system's line end.
void write_text(FILE* stream, const char* s, size_t n, TextEncoding enc = host_encoding);

// Writes n bytes straight to the standard error handle, past any stream
// buffer; for a fatal message that must not depend on the stream.
void write_error_handle(const char* s, size_t n);

// --- Time ---------------------------------------------------------------------

// A moment broken down into local date and time fields.
struct LocalTime {
  int year;    // e.g. 1992
  int month;   // 1-12
  int day;     // 1-31
  int hour;    // 0-23
  int minute;  // 0-59
  int second;  // 0-60
};

// The local time of a moment given as seconds since 1970 UTC, by the rules
// of the zone TZ names, else the system's, daylight saving included.
// Answers 0, or -1 when the system cannot break the moment down.
int local_time(int64_t seconds, LocalTime* out);

// --- Archive files ------------------------------------------------------------

// A file open for reading in byte mode.  Reads go through a buffer, so a
// walk over member headers makes far fewer system calls than there are
// members; seeks only move the position.  The file's size, taken when it
// is opened, marks its end: nothing is read behind it, and reaching it
// costs no call.
struct InFile {
  intptr_t handle = -1;    // the system's, opaque here; -1 when closed
  uint64_t size = 0;       // the file's size when it was opened
  uint64_t pos = 0;        // the position the next read starts at
  uint64_t buf_start = 0;  // file offset of buf[0]
  size_t buf_len = 0;      // valid bytes in buf
  unsigned char buf[65536];

  InFile() = default;
  InFile(const InFile&) = delete;
  InFile& operator=(const InFile&) = delete;
  ~InFile();
};

// Opens a regular file for reading.  The bytes as given are tried first,
// so a '\' may be part of a name; where they name nothing, '\' separates
// components, and where that spelling does not exist either, each
// component is looked up without regard to ASCII case (an exact spelling
// wins; among others the first in byte order).  Where the system's own
// names ignore case and '\' always separates (Windows), the path goes to
// it as it is.  Anything else (a directory, fifo, device or device name,
// socket, or no file at all) fails, and opening never blocks.  Reading
// through the handle leaves the file's access time as it was where the
// system allows that.  Answers 0 or -1.
int file_open(InFile* f, const char* path);

// Reads up to n bytes at the current position; answers the count delivered,
// less than n only at the end of the file or on a read error.  A read of
// at least the buffer's size goes straight to dst.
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
// byte; on Windows a key without a character answers 0xE0, as DOS gave
// it).  At the end of the input it answers 0, which no question takes for
// yes.  Ctrl-C ends the program, leaving the console as it was.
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
// yielded, nor, where the system marks them so, hidden or system entries.
// Answers 0 with the first entry in rec, or -1.
int find_first(const char* search_path, unsigned mask, FindRecord* rec);

// The next entry of the search in rec: 0, or -1 when none is left.
int find_next(FindRecord* rec);

// What tells one folder from every other while the program runs: two
// paths lead to the same folder exactly when their ids are equal, however
// they are spelt and whatever links they pass through.
struct FolderId {
  uint64_t volume = 0;  // the file system the folder is on
  uint64_t index = 0;   // the folder within it
};

// The id of the folder that find_first would list for search_path.
// Answers 0, or -1 when there is no such folder.
int folder_id(const char* search_path, FolderId* id);

#endif  // ZARN_PLATFORM_PLATFORM_H_
