// The platform services on Windows, with the Win32 API.  Names go to the
// system through its ANSI functions, in the code page the system gives
// them, so a Shift JIS name on a Japanese system opens as it is.  Local
// time follows TZ where it is set, read by the POSIX rules, so that a
// zone means the same here as on other systems; else the system's zone.
#include "platform/platform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos_clock.h"
#include "platform/in_file.h"
#include "platform/zone_rule.h"

namespace {

HANDLE as_handle(intptr_t h) { return reinterpret_cast<HANDLE>(h); }

// FILETIME counts 100-nanosecond steps from 1601.
FILETIME filetime_of(int64_t seconds) {
  const int64_t kFrom1601 = 11644473600;
  uint64_t ticks = static_cast<uint64_t>(seconds + kFrom1601) * 10000000u;
  return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// --- Names that are no files ------------------------------------------------

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool same_letters(const char* a, size_t n, const char* upper) {
  if (std::strlen(upper) != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upper[i]) return false;
  }
  return true;
}

// Windows finds a device by its name in any folder and with any
// extension ("nul.lzh", "sub\com1.txt"); opening some of them (a serial
// port) is not harmless, so such a name is never opened at all.
bool is_device_name(const char* path) {
  // The device namespace names devices, not files.
  if (is_separator(path[0]) && is_separator(path[1]) && path[2] == '.' &&
      is_separator(path[3]))
    return true;
  const char* base = path + base_name_offset(path);
  size_t n = std::strcspn(base, ".:");
  while (n > 0 && base[n - 1] == ' ') --n;
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$",
                                         "CONOUT$", "CLOCK$"};
  for (const char* d : kDevices)
    if (same_letters(base, n, d)) return true;
  return n == 4 && (same_letters(base, 3, "COM") || same_letters(base, 3, "LPT")) &&
         base[3] >= '0' && base[3] <= '9';
}

// --- Output -----------------------------------------------------------------

HANDLE stream_handle(FILE* stream) {
  return ::GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
}

bool is_console(HANDLE h) {
  DWORD mode;
  return h != INVALID_HANDLE_VALUE && h != nullptr && ::GetConsoleMode(h, &mode) != 0;
}

void write_all(HANDLE h, const char* s, size_t n) {
  while (n > 0) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(n, 1 << 20));
    DWORD done = 0;
    if (!::WriteFile(h, s, chunk, &done, nullptr) || done == 0) return;
    s += done;
    n -= done;
  }
}

// The console's own line erase: blanks over the cursor's whole row, the
// cursor staying where it is.  Works on every console, whether or not it
// reads terminal controls.
void erase_console_line(HANDLE h) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(h, &info)) return;
  COORD row = {0, info.dwCursorPosition.Y};
  DWORD width = static_cast<DWORD>(info.dwSize.X), done;
  ::FillConsoleOutputCharacterW(h, L' ', width, row, &done);
  ::FillConsoleOutputAttribute(h, info.wAttributes, width, row, &done);
}

UINT code_page(TextEncoding enc) {
  return enc == TEXT_SHIFT_JIS ? 932 : enc == TEXT_UTF8 ? CP_UTF8 : CP_ACP;
}

std::wstring to_wide(UINT cp, const char* s, int n, DWORD flags = 0) {
  int wide = n > 0 ? ::MultiByteToWideChar(cp, flags, s, n, nullptr, 0) : 0;
  if (wide <= 0) return std::wstring();
  std::wstring text(static_cast<size_t>(wide), L'\0');
  ::MultiByteToWideChar(cp, flags, s, n, text.data(), wide);
  return text;
}

// Shows n bytes of text as the characters they spell, whatever code page
// the console itself is set to.
void write_console_text(HANDLE h, const char* s, int n, UINT cp) {
  std::wstring text = to_wide(cp, s, n);
  DWORD done;
  if (!text.empty())
    ::WriteConsoleW(h, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
}

void write_console(HANDLE h, const char* s, size_t n, UINT cp) {
  static const char kErase[] = "\x1b[2K";  // the one control the program writes
  const size_t erase_len = sizeof kErase - 1;
  size_t run = 0;
  for (size_t i = 0; i < n;) {
    bool erase = n - i >= erase_len && std::memcmp(s + i, kErase, erase_len) == 0;
    if (!erase && s[i] != '\n') {
      ++i;
      continue;
    }
    write_console_text(h, s + run, static_cast<int>(i - run), cp);
    if (erase) {
      erase_console_line(h);
      i += erase_len;
    } else {
      DWORD done;
      ::WriteConsoleW(h, L"\r\n", 2, &done, nullptr);
      ++i;
    }
    run = i;
  }
  write_console_text(h, s + run, static_cast<int>(n - run), cp);
}

// UTF-16 to UTF-8.
void append_utf8(const wchar_t* w, int n, std::string* out) {
  int len = ::WideCharToMultiByte(CP_UTF8, 0, w, n, nullptr, 0, nullptr, nullptr);
  if (len <= 0) return;
  size_t at = out->size();
  out->resize(at + static_cast<size_t>(len));
  ::WideCharToMultiByte(CP_UTF8, 0, w, n, out->data() + at, len, nullptr, nullptr);
}

// --- Console input ----------------------------------------------------------

HANDLE key_input = nullptr;
DWORD saved_input_mode = 0;
volatile LONG input_mode_changed = 0;

// A break that ends the program while a key is awaited must leave the
// console as it found it; then the system's own handling goes on.
BOOL WINAPI restore_input_mode(DWORD) {
  if (::InterlockedExchange(&input_mode_changed, 0) != 0)
    ::SetConsoleMode(key_input, saved_input_mode);
  return FALSE;
}

bool is_lone_modifier(WORD key) {
  return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL ||
         key == VK_NUMLOCK || key == VK_SCROLL || key == VK_LWIN || key == VK_RWIN;
}

// The code of one pressed key: its character in the host code page (the
// first byte of it), or for a key that gives none, an arrow or a function
// key, the prefix byte that DOS gave such keys.
int key_code(const KEY_EVENT_RECORD& k) {
  WCHAR ch = k.uChar.UnicodeChar;
  if (ch == 0) return 0xE0;
  if (ch < 0x80) return ch;
  char bytes[8];
  int n = ::WideCharToMultiByte(CP_ACP, 0, &ch, 1, bytes, sizeof bytes, nullptr, nullptr);
  return n > 0 ? static_cast<unsigned char>(bytes[0]) : '?';
}

int read_console_key(HANDLE in, DWORD mode) {
  key_input = in;
  saved_input_mode = mode;
  ::SetConsoleCtrlHandler(restore_input_mode, TRUE);
  ::InterlockedExchange(&input_mode_changed, 1);
  // No line editing and no echo; Ctrl-C arrives as a key of its own.
  ::SetConsoleMode(in, mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                                  ENABLE_PROCESSED_INPUT));
  int key = -1;
  while (key < 0) {
    INPUT_RECORD rec;
    DWORD got = 0;
    if (!::ReadConsoleInputW(in, &rec, 1, &got) || got == 0) {
      key = 0;
      break;
    }
    if (rec.EventType != KEY_EVENT || !rec.Event.KeyEvent.bKeyDown) continue;
    if (rec.Event.KeyEvent.uChar.UnicodeChar == 0 &&
        is_lone_modifier(rec.Event.KeyEvent.wVirtualKeyCode))
      continue;
    key = key_code(rec.Event.KeyEvent);
  }
  restore_input_mode(0);
  ::SetConsoleCtrlHandler(restore_input_mode, FALSE);
  // Ctrl-C at a question ends the program, as a break would have.
  if (key == 0x03) ::ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
  return key;
}

}  // namespace

// --- Host text --------------------------------------------------------------------

void set_host_encoding() {
  UINT acp = ::GetACP();
  host_encoding = acp == 932 ? TEXT_SHIFT_JIS : acp == CP_UTF8 ? TEXT_UTF8 : TEXT_SINGLE_BYTE;
}

std::string cp932_to_utf8(const char* s) {
  // Character by character, so that a byte that begins nothing becomes
  // '?' and the rest still converts.
  std::string out;
  for (const char* p = s; *p != '\0';) {
    unsigned char b = static_cast<unsigned char>(*p);
    if (b < 0x80) {
      out += *p++;
      continue;
    }
    int n = static_cast<int>(char_len(p, TEXT_SHIFT_JIS));
    // Of the single bytes above ASCII only the half-width katakana are
    // characters; the system would pass 0x80, 0xA0 and 0xFD-0xFF through.
    bool katakana = b >= 0xA1 && b <= 0xDF;
    std::wstring w = n == 2 || katakana ? to_wide(932, p, n, MB_ERR_INVALID_CHARS) : L"";
    if (w.empty()) {
      out += '?';
      ++p;
      continue;
    }
    append_utf8(w.data(), static_cast<int>(w.size()), &out);
    p += n;
  }
  return out;
}

bool utf8_to_cp932(const char* s, std::string* out) {
  out->clear();
  int n = static_cast<int>(std::strlen(s));
  if (n == 0) return true;
  std::wstring w = to_wide(CP_UTF8, s, n, MB_ERR_INVALID_CHARS);
  if (w.empty()) return false;
  BOOL lossy = FALSE;
  int len = ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, w.data(), static_cast<int>(w.size()),
                                  nullptr, 0, nullptr, &lossy);
  if (len <= 0 || lossy) return false;
  out->resize(static_cast<size_t>(len));
  ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, w.data(), static_cast<int>(w.size()),
                        out->data(), len, nullptr, &lossy);
  return !lossy;
}

// --- Program and environment ------------------------------------------------------

std::string program_path(const char*) {
  std::string buf(MAX_PATH, '\0');
  for (;;) {
    DWORD n = ::GetModuleFileNameA(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return "";
    if (n < buf.size()) {
      buf.resize(n);
      return buf;
    }
    buf.resize(buf.size() * 2);
  }
}

const char* command_tail() {
  // The program's name ends at the first blank or tab outside double
  // quotes; the quotes only group, as Windows itself reads that name.
  const char* p = ::GetCommandLineA();
  bool quoted = false;
  while (*p != '\0' && (quoted || (*p != ' ' && *p != '\t'))) {
    if (*p == '"') quoted = !quoted;
    p += char_len(p);
  }
  return p;
}

const char* env_lookup(const char* name) { return std::getenv(name); }

void write_text(FILE* stream, const char* s, size_t n, TextEncoding enc) {
  if (stream != stdout && stream != stderr) {
    std::fwrite(s, 1, n, stream);
    return;
  }
  HANDLE h = stream_handle(stream);
  if (is_console(h)) {
    write_console(h, s, n, code_page(enc));
    return;
  }
  // The line ends are made here, so the stream itself passes bytes as
  // they are; each piece goes out at once, so that the two streams keep
  // their order when both lead to one file.  A failed write stays in the
  // stream's error flag.
  static const bool binary = _setmode(_fileno(stdout), _O_BINARY) != -1 &&
                             _setmode(_fileno(stderr), _O_BINARY) != -1;
  (void)binary;
  std::string out;
  out.reserve(n + 8);
  for (size_t i = 0; i < n; ++i) {
    if (s[i] == '\n') out += '\r';
    out += s[i];
  }
  std::fwrite(out.data(), 1, out.size(), stream);
  std::fflush(stream);
}

void write_error_handle(const char* s, size_t n) {
  write_all(::GetStdHandle(STD_ERROR_HANDLE), s, n);
}

// --- Time -------------------------------------------------------------------------

int local_time(int64_t seconds, LocalTime* out) {
  if (const char* tz = std::getenv("TZ")) {
    *out = zone_rule_local(zone_rule_parse(tz), seconds);
    return 0;
  }
  FILETIME moment = filetime_of(seconds);
  SYSTEMTIME utc, local;
  if (!::FileTimeToSystemTime(&moment, &utc) ||
      !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
    return -1;
  out->year = local.wYear;
  out->month = local.wMonth;
  out->day = local.wDay;
  out->hour = local.wHour;
  out->minute = local.wMinute;
  out->second = local.wSecond;
  return 0;
}

// --- Archive files ------------------------------------------------------------------

int file_open(InFile* f, const char* path) {
  file_close(f);
  if (*path == '\0' || is_device_name(path)) return -1;
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // The time is set through this handle; where the right to do so is
  // refused, the file is still read, and the setting fails later.
  HANDLE h = ::CreateFileA(path, GENERIC_READ | FILE_WRITE_ATTRIBUTES, share, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED)
    h = ::CreateFileA(path, GENERIC_READ, share, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return -1;
  // A path that begins with two separators may name a pipe on another
  // machine; the device names are refused above, so any other path that
  // opens is a disk's file or folder.  (The kind is not asked for where it
  // is known: on some systems asking touches the access time.)
  bool remote = is_separator(path[0]) && is_separator(path[1]);
  BY_HANDLE_FILE_INFORMATION info;
  if ((remote && ::GetFileType(h) != FILE_TYPE_DISK) || !::GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    ::CloseHandle(h);
    return -1;
  }
  // Reads through this handle leave the access time as it was.
  FILETIME keep = {0xFFFFFFFF, 0xFFFFFFFF};
  ::SetFileTime(h, nullptr, &keep, nullptr);
  file_opened(f, reinterpret_cast<intptr_t>(h),
              static_cast<uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow);
  return 0;
}

size_t read_at(const InFile* f, unsigned char* dst, size_t n, uint64_t off) {
  size_t done = 0;
  while (done < n) {
    uint64_t at_off = off + done;
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(at_off);
    at.OffsetHigh = static_cast<DWORD>(at_off >> 32);
    DWORD want = static_cast<DWORD>(std::min<size_t>(n - done, 1u << 30)), got = 0;
    if (!::ReadFile(as_handle(f->handle), dst + done, want, &got, &at) || got == 0) break;
    done += got;
  }
  return done;
}

int file_set_dos_time(InFile* f, uint16_t date_word, uint16_t time_word) {
  LocalTime t;
  if (!dos_words_to_fields(date_word, time_word, &t)) return -1;
  FILETIME write_time;
  if (const char* tz = std::getenv("TZ")) {
    write_time = filetime_of(zone_rule_utc(zone_rule_parse(tz), t));
  } else {
    SYSTEMTIME local = {}, utc;
    local.wYear = static_cast<WORD>(t.year);
    local.wMonth = static_cast<WORD>(t.month);
    local.wDay = static_cast<WORD>(t.day);
    local.wHour = static_cast<WORD>(t.hour);
    local.wMinute = static_cast<WORD>(t.minute);
    local.wSecond = static_cast<WORD>(t.second);
    if (!::TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) ||
        !::SystemTimeToFileTime(&utc, &write_time))
      return -1;
  }
  return ::SetFileTime(as_handle(f->handle), nullptr, nullptr, &write_time) ? 0 : -1;
}

void file_close(InFile* f) {
  if (f->handle != -1) ::CloseHandle(as_handle(f->handle));
  f->handle = -1;
}

// --- Console ---------------------------------------------------------------------

int read_key() {
  HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode;
  if (in != INVALID_HANDLE_VALUE && in != nullptr && ::GetConsoleMode(in, &mode))
    return read_console_key(in, mode);
  unsigned char c;
  DWORD got = 0;
  return ::ReadFile(in, &c, 1, &got, nullptr) && got == 1 ? c : 0;
}

// A break ends the program through the system's handler the moment it is
// typed; every change the program makes is one system call, so nothing is
// left half done and there is nothing to poll.
void poll_break() {}

// --- Directory search --------------------------------------------------------------

namespace {

// One folder's entries as a search may yield them.
struct FolderEntry {
  std::string name;
  bool is_dir;
};
using FolderListing = std::vector<FolderEntry>;

// The folder part of a search path: everything up to its last separator
// or drive colon.
std::string search_folder(const char* search_path) {
  return std::string(search_path, base_name_offset(search_path));
}

// Reads a folder's entries.  Hidden and system entries never show, as in
// the DOS search, nor do "." and "..".  Null where there is no such folder.
const FolderListing* read_folder(const std::string& dir) {
  // The program changes no folder's entries, so a listing stays true for
  // the whole run; keeping it makes a folder that many words search cost
  // one reading of it.
  // The key is the folder's full path, since the current folder of a
  // relative one may change.
  static std::map<std::string, std::unique_ptr<FolderListing>> cache;
  std::string key(MAX_PATH, '\0');
  for (;;) {
    DWORD n = ::GetFullPathNameA(dir.empty() ? "." : dir.c_str(), static_cast<DWORD>(key.size()),
                                 key.data(), nullptr);
    if (n == 0) return nullptr;
    if (n < key.size()) {
      key.resize(n);
      break;
    }
    key.resize(n);
  }
  auto it = cache.find(key);
  if (it != cache.end()) return it->second.get();
  WIN32_FIND_DATAA data;
  HANDLE h = ::FindFirstFileExA((dir + '*').c_str(), FindExInfoBasic, &data,
                                FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  auto listing = std::make_unique<FolderListing>();
  do {
    DWORD a = data.dwFileAttributes;
    if ((a & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE)) != 0)
      continue;
    if (std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0)
      continue;
    listing->push_back({data.cFileName, (a & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (::FindNextFileA(h, &data));
  ::FindClose(h);
  return (cache[key] = std::move(listing)).get();
}

}  // namespace

struct FindState {
  const FolderListing* entries = nullptr;
  size_t next = 0;
  unsigned mask = 0;
};

FindRecord::~FindRecord() { delete state; }

int find_first(const char* search_path, unsigned mask, FindRecord* rec) {
  delete rec->state;
  rec->state = nullptr;
  // One listing of the whole folder; the caller's matcher picks from it.
  const FolderListing* entries = read_folder(search_folder(search_path));
  if (entries == nullptr) return -1;
  rec->state = new FindState;
  rec->state->entries = entries;
  rec->state->mask = mask;
  return find_next(rec);
}

int find_next(FindRecord* rec) {
  FindState* s = rec->state;
  if (s == nullptr) return -1;
  while (s->next < s->entries->size()) {
    const FolderEntry& e = (*s->entries)[s->next++];
    // Folders only when asked for.
    if (e.is_dir && (s->mask & FIND_DIRS) == 0) continue;
    if (e.name.size() >= sizeof rec->name) continue;
    std::memcpy(rec->name, e.name.c_str(), e.name.size() + 1);
    rec->attrib = e.is_dir ? FIND_DIRS : 0x20;
    return 0;
  }
  delete s;
  rec->state = nullptr;
  return -1;
}

int folder_id(const char* search_path, FolderId* id) {
  // "" is the current folder, and "c:" that of drive C (alone it would
  // name the drive itself).
  std::string dir = search_folder(search_path);
  if (dir.empty() || dir.back() == ':') dir += '.';
  HANDLE h = ::CreateFileA(dir.c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return -1;
  BY_HANDLE_FILE_INFORMATION info;
  bool ok = ::GetFileInformationByHandle(h, &info) != 0 &&
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  ::CloseHandle(h);
  if (!ok) return -1;
  id->volume = info.dwVolumeSerialNumber;
  id->index = static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  return 0;
}
