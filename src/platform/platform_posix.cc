// The platform services on POSIX systems (Linux, macOS).
#include "platform/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/dos_clock.h"
#include "platform/in_file.h"

#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif


namespace {

// --- Paths ----------------------------------------------------------------

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool is_executable_file(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// Lower-cases single-byte ASCII letters, passing over double-byte
// characters, so that both sides of a comparison fold alike.
std::string fold_case(const char* s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); i += char_len(out.c_str() + i))
    out[i] = ascii_lower(out[i]);
  return out;
}

// The program's paths use '\' as well as '/'; the system knows only '/'.
std::string system_separators(const char* path) {
  std::string out(path);
  for (size_t i = 0; i < out.size(); i += char_len(out.c_str() + i))
    if (out[i] == '\\') out[i] = '/';
  return out;
}

// Opens for reading without moving the access time where the system
// allows it: it does only for the file's owner, so for anyone else's file
// the open is made again the ordinary way.
int open_reading(const char* path, int flags) {
#ifdef O_NOATIME
  int fd = ::open(path, flags | O_NOATIME);
  if (fd >= 0 || errno != EPERM) return fd;
#endif
  return ::open(path, flags);
}

// A folder listing that leaves the folder's access time as it was.
DIR* open_folder(const char* path) {
  int fd = open_reading(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* d = ::fdopendir(fd);
  if (d == nullptr) ::close(fd);
  return d;
}

// Folded name -> the entry's own spelling, for each folder looked into.
// Keeping a listing while its folder is unchanged makes thousands of
// lookups in one big folder cost one reading of it.
using FoldIndex = std::unordered_map<std::string, std::string>;

// A folder is known by its device, inode and change time, not by the path
// that led there (which may be relative to a current folder that has since
// changed), so a listing is never used for another folder or a changed one.
using FolderKey = std::tuple<dev_t, ino_t, time_t, long>;

const FoldIndex& fold_index(const std::string& dir) {
  static std::map<FolderKey, FoldIndex> cache;
  static const FoldIndex none;
  const char* name = dir.empty() ? "." : dir.c_str();
  struct stat st;
  if (::stat(name, &st) != 0) return none;
#ifdef __APPLE__
  const struct timespec& changed = st.st_ctimespec;
#else
  const struct timespec& changed = st.st_ctim;
#endif
  auto [it, fresh] = cache.try_emplace({st.st_dev, st.st_ino, changed.tv_sec, changed.tv_nsec});
  FoldIndex& index = it->second;
  if (!fresh) return index;
  DIR* d = open_folder(name);
  if (d == nullptr) return index;
  while (struct dirent* e = ::readdir(d)) {
    std::string key = fold_case(e->d_name);
    auto [slot, fresh] = index.emplace(key, e->d_name);
    if (!fresh && std::string(e->d_name) < slot->second) slot->second = e->d_name;
  }
  ::closedir(d);
  return index;
}

// Finds each component without regard to case where its exact spelling
// does not exist.
std::string resolve_components(const std::string& path) {
  size_t i = !path.empty() && path[0] == '/' ? 1 : 0;
  std::string out(i, '/');
  bool lost = false;  // a component was not found: the rest stays as given
  while (i < path.size()) {
    size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    std::string comp = path.substr(i, end - i);
    if (!comp.empty()) {
      if (!lost && comp != "." && comp != ".." && !exists(out + comp)) {
        const FoldIndex& index = fold_index(out);
        auto hit = index.find(fold_case(comp.c_str()));
        if (hit != index.end())
          comp = hit->second;
        else
          lost = true;
      }
      out += comp;
    }
    if (end < path.size()) out += '/';
    i = end + 1;
  }
  return out;
}

// The path as the system spells it: separators become '/', and when the
// exact spelling does not exist each component is looked up without regard
// to case.  Components that cannot be found are kept as given.
std::string resolve_path(const char* path) {
  std::string sys = system_separators(path);
  if (sys.empty() || exists(sys)) return sys;
  // A drive letter names the one file system there is: "c:x" is "x" and
  // "c:/x" is "/x".
  if (sys.size() >= 2 && sys[1] == ':' &&
      ((sys[0] >= 'a' && sys[0] <= 'z') || (sys[0] >= 'A' && sys[0] <= 'Z'))) {
    sys.erase(0, 2);
    if (sys.empty()) return ".";
    if (exists(sys)) return sys;
  }
  return resolve_components(sys);
}

// --- Console ----------------------------------------------------------------

struct termios saved_termios;
volatile sig_atomic_t termios_changed = 0;
constexpr int kRestoreSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction saved_actions[4];

// A signal that ends the program while a key is awaited must leave the
// terminal as it found it; then the signal's default action goes on.
void restore_and_reraise(int sig) {
  if (termios_changed) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void set_restore_handlers() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = restore_and_reraise;
  sigemptyset(&sa.sa_mask);
  for (size_t i = 0; i < 4; ++i)
    ::sigaction(kRestoreSignals[i], &sa, &saved_actions[i]);
}

void clear_restore_handlers() {
  for (size_t i = 0; i < 4; ++i)
    ::sigaction(kRestoreSignals[i], &saved_actions[i], nullptr);
}

ssize_t read_retrying(int fd, void* buf, size_t n) {
  ssize_t got;
  do {
    got = ::read(fd, buf, n);
  } while (got < 0 && errno == EINTR);
  return got;
}

// Reads one key from a terminal: the bytes of one burst (an arrow key's
// escape sequence, say) are one key, answered by the first of them.
int read_terminal_key() {
  struct termios raw = saved_termios;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  set_restore_handlers();
  termios_changed = 1;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  unsigned char burst[32];
  ssize_t got = read_retrying(STDIN_FILENO, burst, sizeof burst);
  if (got == 1 && burst[0] == 0x1B) {
    // An escape sequence may trail its ESC by a moment.
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    while (::poll(&p, 1, 30) > 0 && read_retrying(STDIN_FILENO, burst + 1, sizeof burst - 1) > 0) {
    }
  }
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
  termios_changed = 0;
  clear_restore_handlers();
  return got > 0 ? burst[0] : 0;
}

}  // namespace

// --- Host text ---------------------------------------------------------------------

namespace {

bool names_utf8(const char* codeset) {
  return codeset != nullptr &&
         (::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "UTF8") == 0);
}

// The code set a locale name asks for, as in en_US.UTF-8 or C.utf8@euro.
bool locale_name_says_utf8(const char* name) {
  const char* dot = std::strchr(name, '.');
  if (dot == nullptr) return false;
  std::string codeset(dot + 1, std::strcspn(dot + 1, "@"));
  return names_utf8(codeset.c_str());
}

// The locale the variables name for LC_CTYPE, in the C library's order.
const char* ctype_locale_name() {
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(var);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// One conversion descriptor for each direction, opened when first needed
// and kept for the run; (iconv_t)-1 where the system has no such
// conversion.
iconv_t converter(const char* to, const char* from) {
  iconv_t cd = ::iconv_open(to, from);
  if (cd == kNoConverter && std::strcmp(from, "CP932") == 0)
    cd = ::iconv_open(to, "SHIFT_JIS");
  if (cd == kNoConverter && std::strcmp(to, "CP932") == 0)
    cd = ::iconv_open("SHIFT_JIS", from);
  return cd;
}

// Converts s into *out.  A byte that does not convert becomes '?' when
// replace is set; otherwise it makes the answer false.
bool convert(iconv_t cd, const char* s, std::string* out, bool replace) {
  out->clear();
  if (cd == kNoConverter) {
    // No converter: ASCII is the same in both.
    for (; *s != '\0'; ++s) {
      if (static_cast<unsigned char>(*s) < 0x80)
        out->push_back(*s);
      else if (replace)
        out->push_back('?');
      else
        return false;
    }
    return true;
  }
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(s);
  size_t in_left = std::strlen(s);
  char buf[512];
  while (in_left > 0) {
    char* o = buf;
    size_t o_left = sizeof buf;
    size_t r = ::iconv(cd, &in, &in_left, &o, &o_left);
    out->append(buf, static_cast<size_t>(o - buf));
    if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ or EINVAL: the byte at in begins nothing that converts.
    if (!replace) return false;
    out->push_back('?');
    ++in;
    --in_left;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return true;
}

}  // namespace

void set_host_encoding() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = current != nullptr ? current : "C";
  bool utf8;
  if (std::setlocale(LC_CTYPE, "") != nullptr)
    utf8 = names_utf8(::nl_langinfo(CODESET));
  else  // a locale that is named but not installed still tells the terminal's code set
    utf8 = locale_name_says_utf8(ctype_locale_name());
  std::setlocale(LC_CTYPE, saved.c_str());
  host_encoding = utf8 ? TEXT_UTF8 : TEXT_SHIFT_JIS;
}

std::string cp932_to_utf8(const char* s) {
  static iconv_t cd = converter("UTF-8", "CP932");
  std::string out;
  convert(cd, s, &out, true);
  return out;
}

bool utf8_to_cp932(const char* s, std::string* out) {
  static iconv_t cd = converter("CP932", "UTF-8");
  return convert(cd, s, out, false);
}

// --- Program and environment ------------------------------------------------------

std::string program_path(const char* argv0) {
  if (argv0 != nullptr && std::strchr(argv0, '/') != nullptr) return argv0;
  if (argv0 != nullptr && *argv0 != '\0') {
    // Only absolute PATH entries: an empty or relative one would make the
    // current folder the program's home.
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t i = 0;
    while (i <= dirs.size()) {
      size_t end = dirs.find(':', i);
      if (end == std::string::npos) end = dirs.size();
      std::string dir = dirs.substr(i, end - i);
      if (!dir.empty() && dir[0] == '/') {
        std::string candidate = dir + "/" + argv0;
        if (is_executable_file(candidate)) return candidate;
      }
      i = end + 1;
    }
  }
#ifdef __APPLE__
  char buf[PATH_MAX];
  uint32_t size = sizeof buf;
  if (_NSGetExecutablePath(buf, &size) == 0) return buf;
#else
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, static_cast<size_t>(n));
#endif
  return "";
}

// The shell has split the command line and expanded its own wildcards.
const char* command_tail() { return nullptr; }

const char* env_lookup(const char* name) { return std::getenv(name); }

// A terminal here takes bytes; their encoding is the user's to set.
void write_text(FILE* stream, const char* s, size_t n, TextEncoding) {
  std::fwrite(s, 1, n, stream);
}

void write_error_handle(const char* s, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(STDERR_FILENO, s, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    s += w;
    n -= static_cast<size_t>(w);
  }
}

// --- Time -------------------------------------------------------------------------

namespace {

// Where TZ is unset, the C library takes the system's default zone file
// and looks at that file again on every conversion from local time, in
// case the system's zone has changed since.  TZ naming that same file
// gives the same answers, and the library then reads it once for the run.
// Where there is no such file, the library's default may lie elsewhere,
// and TZ stays unset.
void settle_zone() {
  static bool settled = false;
  if (settled) return;
  settled = true;
  const char* zone_file = "/etc/localtime";
  if (std::getenv("TZ") == nullptr && ::access(zone_file, F_OK) == 0)
    ::setenv("TZ", zone_file, 0);
  ::tzset();
}

}  // namespace

int local_time(int64_t seconds, LocalTime* out) {
  settle_zone();
  time_t t = static_cast<time_t>(seconds);
  struct tm tm;
  if (::localtime_r(&t, &tm) == nullptr) return -1;
  out->year = tm.tm_year + 1900;
  out->month = tm.tm_mon + 1;
  out->day = tm.tm_mday;
  out->hour = tm.tm_hour;
  out->minute = tm.tm_min;
  out->second = tm.tm_sec;
  return 0;
}

// --- Archive files ------------------------------------------------------------------

int file_open(InFile* f, const char* path) {
  file_close(f);
  // O_NONBLOCK keeps a fifo from waiting for a writer; only regular files
  // are kept open.  The bytes as given are tried first, so a name that
  // exists costs one system call and a name that holds a '\' of its own
  // is found; then '\' as a separator; then the lookup without case.
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (*path == '\0') return -1;
  int fd = open_reading(path, flags);
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
    std::string sys = system_separators(path);
    if (sys != path) fd = open_reading(sys.c_str(), flags);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
      sys = resolve_path(path);
      fd = open_reading(sys.c_str(), flags);
    }
  }
  if (fd < 0) return -1;
  // The call that tells the kind also tells the size, which spares the
  // read that would only find the end.
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  file_opened(f, fd, static_cast<uint64_t>(st.st_size));
  return 0;
}

size_t read_at(const InFile* f, unsigned char* dst, size_t n, uint64_t off) {
  size_t done = 0;
  while (done < n) {
    ssize_t got = ::pread(static_cast<int>(f->handle), dst + done, n - done,
                          static_cast<off_t>(off + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

int file_set_dos_time(InFile* f, uint16_t date_word, uint16_t time_word) {
  LocalTime local;
  if (!dos_words_to_fields(date_word, time_word, &local)) return -1;
  struct tm tm;
  std::memset(&tm, 0, sizeof tm);
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  tm.tm_isdst = -1;  // the zone's own rule for that date
  settle_zone();
  time_t t = std::mktime(&tm);
  if (t == static_cast<time_t>(-1)) return -1;
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = t;
  times[1].tv_nsec = 0;
  return ::futimens(static_cast<int>(f->handle), times) == 0 ? 0 : -1;
}

void file_close(InFile* f) {
  if (f->handle >= 0) ::close(static_cast<int>(f->handle));
  f->handle = -1;
}

// --- Console ---------------------------------------------------------------------

int read_key() {
  if (::tcgetattr(STDIN_FILENO, &saved_termios) == 0) return read_terminal_key();
  unsigned char c;
  return read_retrying(STDIN_FILENO, &c, 1) == 1 ? c : 0;
}

// A break on POSIX is SIGINT, whose default action ends the program the
// moment it arrives; every change the program makes is one system call, so
// nothing is ever left half done and there is nothing to poll.
void poll_break() {}

// --- Directory search --------------------------------------------------------------

struct FindState {
  DIR* dir = nullptr;
  unsigned mask = 0;
  ~FindState() {
    if (dir != nullptr) ::closedir(dir);
  }
};

FindRecord::~FindRecord() { delete state; }

namespace {

// The folder is the search path up to its last separator; a drive prefix
// alone names the current folder.
std::string search_folder(const char* search_path) {
  std::string dir(search_path, base_name_offset(search_path));
  return dir.empty() ? "." : resolve_path(dir.c_str());
}

}  // namespace

int find_first(const char* search_path, unsigned mask, FindRecord* rec) {
  delete rec->state;
  rec->state = nullptr;
  DIR* d = open_folder(search_folder(search_path).c_str());
  if (d == nullptr) return -1;
  rec->state = new FindState;
  rec->state->dir = d;
  rec->state->mask = mask;
  return find_next(rec);
}

int find_next(FindRecord* rec) {
  FindState* s = rec->state;
  if (s == nullptr) return -1;
  while (struct dirent* e = ::readdir(s->dir)) {
    bool is_dir = false, is_file = false;
#ifdef DT_DIR
    if (e->d_type == DT_DIR) is_dir = true;
    if (e->d_type == DT_REG) is_file = true;
#endif
    if (!is_dir && !is_file) {
      // A link counts as what it points to; an unknown kind is asked for.
      struct stat st;
      if (::fstatat(::dirfd(s->dir), e->d_name, &st, 0) != 0) continue;
      is_dir = S_ISDIR(st.st_mode);
      is_file = S_ISREG(st.st_mode);
    }
    if (!is_file && !(is_dir && (s->mask & FIND_DIRS))) continue;
    size_t len = std::strlen(e->d_name);
    if (len >= sizeof rec->name) continue;
    std::memcpy(rec->name, e->d_name, len + 1);
    rec->attrib = is_dir ? FIND_DIRS : 0x20;
    return 0;
  }
  delete s;
  rec->state = nullptr;
  return -1;
}

int folder_id(const char* search_path, FolderId* id) {
  struct stat st;
  if (::stat(search_folder(search_path).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return -1;
  id->volume = static_cast<uint64_t>(st.st_dev);
  id->index = static_cast<uint64_t>(st.st_ino);
  return 0;
}
