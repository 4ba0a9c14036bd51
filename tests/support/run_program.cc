/*
 * Runs a program in a forked child and collects what it writes, either through three pipes
 * (run_program) or on a pseudo-terminal (run_on_pty). Both hand the child to exec_child, which
 * sets up folder, user, arguments and environment and then replaces the process. The parent loops
 * on poll until the output ends or the deadline passes, kills the child in the latter case, and
 * then reaps it with wait_status. When a launcher is set in the environment, Windows programs are
 * started through it.
 */
#include "support/run_program.h"

#include <sys/stat.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "support/scratch_dir.h"

#ifndef ZARN_BINARY
#define ZARN_BINARY "zarn"
#endif

namespace {

// A run that takes longer than this is a hang; the test fails instead of
// waiting for ever.
constexpr int kHangSeconds = 20;

// The pointers lead into the strings of v, so v must stay alive and unchanged until exec. The
// closing null is what exec needs to find the end.
std::vector<char*> c_strings(std::vector<std::string>* v) {
  std::vector<char*> out;
  for (std::string& s : *v) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

std::vector<std::string> launcher_words() {
  std::vector<std::string> words;
  const char* launcher = std::getenv("ZARN_TEST_LAUNCHER");
  std::string text = launcher ? launcher : "";
  for (size_t i = 0; i < text.size();) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    // Skips the empty words that leading, trailing or doubled blanks would give, so a launcher of
    // blanks alone counts as none.
    if (end > i) words.push_back(text.substr(i, end - i));
    i = end + 1;
  }
  return words;
}

bool is_exe(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".exe";
}

// Never returns. Status 126 means the setup failed and 127 that the program could not be started.
// _exit leaves out the exit handlers and stdio buffers copied from the parent, which would
// otherwise run or be flushed twice.
[[noreturn]] void exec_child(const RunSpec& job) {
  if (!job.cwd.empty() && ::chdir(job.cwd.c_str()) != 0) _exit(126);
  if (job.drop_privileges && ::geteuid() == 0) {
    // The group goes first: once the user is no longer root, setgid would be refused.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(126);
  }
  std::string program = job.program.empty() ? zarn_binary() : job.program;
  std::vector<std::string> args;
  std::vector<std::string> env = job.env;
  if (windows_program() && (job.program.empty() || is_exe(job.program))) {
    // The launcher runs the program; it needs its own settings (WINEPREFIX
    // and the like) from the environment of the tests.
    args = launcher_words();
    args.push_back(program);
    program = args[0];
    // The locale tells wine the system's code page.
    for (char** e = environ; *e != nullptr; ++e) {
      std::string var = *e;
      std::string name = var.substr(0, var.find('='));
      bool ours = false;
      // A setting made by the job wins over the inherited one. The '=' in the comparison keeps a
      // name from matching a longer one that starts with it.
      for (const std::string& j : env) ours = ours || j.rfind(name + "=", 0) == 0;
      if (!ours && (name.rfind("WINE", 0) == 0 || name == "LC_ALL" || name == "LC_CTYPE" ||
                    name == "LANG"))
        env.push_back(var);
    }
  } else {
    args.push_back(job.argv0.empty() ? program : job.argv0);
  }
  args.insert(args.end(), job.args.begin(), job.args.end());
  std::vector<char*> argv = c_strings(&args);
  std::vector<char*> envp = c_strings(&env);
  // A program name without a '/' is looked up on the child's PATH, as a
  // shell would.
  if (program.find('/') == std::string::npos) {
    // execvpe searches the PATH of the calling process, not the one in envp, so the job's PATH has
    // to be set here as well. Without one in the job, the inherited PATH is searched.
    for (const std::string& e : job.env)
      if (e.rfind("PATH=", 0) == 0) ::setenv("PATH", e.c_str() + 5, 1);
    ::execvpe(program.c_str(), argv.data(), envp.data());
  } else {
    ::execve(program.c_str(), argv.data(), envp.data());
  }
  _exit(127);
}

int wait_status(pid_t pid) {
  int st = 0;
  while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(st)) return WEXITSTATUS(st);
  // The shell's convention: a child killed by SIGKILL, as at the deadline, gives 128 + 9 = 137.
  if (WIFSIGNALED(st)) return 128 + WTERMSIG(st);
  return -1;
}

double now_seconds() {
  // The monotonic clock keeps a change of the system time from moving a deadline.
  struct timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// CR LF to LF, where the job does not ask for the bytes as they came.
void plain_line_ends(const RunSpec& job, std::string* s) {
  if (job.keep_line_ends || !windows_program()) return;
  std::string out;
  for (size_t i = 0; i < s->size(); ++i)
    if (!((*s)[i] == '\r' && i + 1 < s->size() && (*s)[i + 1] == '\n')) out += (*s)[i];
  *s = out;
}

}  // namespace

std::string zarn_binary() {
  const char* program = std::getenv("ZARN_TEST_PROGRAM");
  return program && *program ? program : ZARN_BINARY;
}

bool windows_program() { return !launcher_words().empty(); }

std::string install_program(const std::string& dir, const std::string& name) {
  std::string path = dir + "/" + name;
  // The added ending also makes is_exe accept the copy, so that exec_child starts it through the
  // launcher. Callers must use the returned path, not the name they gave.
  if (windows_program() && name.find('.') == std::string::npos) path += ".exe";
  write_file(path, read_file(zarn_binary()));
  ::chmod(path.c_str(), 0755);
  return path;
}

void set_env(RunSpec* job, const std::string& name, const std::string& value,
             bool unset) {
  std::vector<std::string> kept;
  for (const std::string& e : job->env)
    if (e.rfind(name + "=", 0) != 0) kept.push_back(e);
  if (!unset) kept.push_back(name + "=" + value);
  job->env = kept;
}

RunResult run_program(const RunSpec& job) {
  int in[2], out[2], err[2];
  if (::pipe(in) || ::pipe(out) || ::pipe(err)) throw std::runtime_error("pipe");
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // The copies on 0, 1 and 2 stay open. If the child kept in[1], it would hold its own input
    // open and never read to its end.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    exec_child(job);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  ::signal(SIGPIPE, SIG_IGN);

  RunResult r;
  size_t written = 0;
  int in_fd = in[1];
  // With no input the child sees the end of its stdin at once. Otherwise the pipe is made
  // non-blocking, so that a large write cannot stall the parent while the child waits for its
  // output to be read.
  if (job.input.empty()) {
    ::close(in_fd);
    in_fd = -1;
  } else {
    ::fcntl(in_fd, F_SETFL, O_NONBLOCK);
  }
  // Counts the output streams only: input still unsent does not keep the loop going.
  int open_fds = 2;
  bool out_open = true, err_open = true;
  double deadline = now_seconds() + kHangSeconds;
  while (open_fds > 0) {
    struct pollfd p[3];
    int n = 0;
    if (out_open) p[n++] = {out[0], POLLIN, 0};
    if (err_open) p[n++] = {err[0], POLLIN, 0};
    if (in_fd >= 0) p[n++] = {in_fd, POLLOUT, 0};
    int left_ms = static_cast<int>((deadline - now_seconds()) * 1000);
    if (left_ms <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    // After EINTR the revents are still the zeros set above, so the loop below does nothing and
    // the next pass polls again.
    if (::poll(p, static_cast<nfds_t>(n), left_ms) < 0 && errno != EINTR) break;
    for (int i = 0; i < n; ++i) {
      if (p[i].revents == 0) continue;
      if (p[i].fd == in_fd) {
        ssize_t w = ::write(in_fd, job.input.data() + written,
                            job.input.size() - written);
        if (w > 0) written += static_cast<size_t>(w);
        // A failed write ends the input too, for example when the child has stopped reading; with
        // SIGPIPE ignored, that shows as an error here instead of killing the tests.
        if (w < 0 || written == job.input.size()) {
          ::close(in_fd);
          in_fd = -1;
        }
        continue;
      }
      char buf[4096];
      ssize_t got = ::read(p[i].fd, buf, sizeof buf);
      bool is_out = p[i].fd == out[0];
      if (got > 0) {
        (is_out ? r.out : r.err).append(buf, static_cast<size_t>(got));
      } else {
        (is_out ? out_open : err_open) = false;
        --open_fds;
      }
    }
  }
  // Still open if the output ended before all input was sent. It is closed before the wait, so
  // that a child still reading gets its end of input.
  if (in_fd >= 0) ::close(in_fd);
  ::close(out[0]);
  ::close(err[0]);
  r.status = wait_status(pid);
  plain_line_ends(job, &r.out);
  plain_line_ends(job, &r.err);
  return r;
}

// The child has the terminal as stdin, stdout and stderr, so both kinds of output arrive mixed in
// r.out. Each prompt found is answered with the next of keys; job.input is not used.
PtyResult run_on_pty(const RunSpec& job, const std::vector<std::string>& keys,
                     const std::string& prompt) {
  int master = -1;
  pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) throw std::runtime_error("forkpty");
  if (pid == 0) exec_child(job);

  PtyResult r;
  size_t next_key = 0;
  size_t seen = 0;  // output already answered
  double deadline = now_seconds() + kHangSeconds;
  for (;;) {
    int left_ms = static_cast<int>((deadline - now_seconds()) * 1000);
    if (left_ms <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    struct pollfd p = {master, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the top, where the deadline decides.
    if (::poll(&p, 1, left_ms) <= 0) continue;
    char buf[4096];
    ssize_t got = ::read(master, buf, sizeof buf);
    if (got <= 0) break;  // EIO once the child has gone
    r.out.append(buf, static_cast<size_t>(got));
    // Searches all output since the last answered prompt, so a prompt split over two reads is
    // still found and none is answered twice.
    size_t at = r.out.find(prompt, seen);
    if (next_key < keys.size() && at != std::string::npos) {
      seen = at + prompt.size();
      // Let the program reach its read before the key arrives, so that a
      // key sent in several bytes arrives as one burst.
      ::usleep(50000);
      const std::string& k = keys[next_key++];
      if (::write(master, k.data(), k.size()) < 0) break;
    }
  }
  r.status = wait_status(pid);
  // Read after the child has ended and before the master closes, so the flags show the terminal as
  // the program left it.
  struct termios t;
  if (::tcgetattr(master, &t) == 0) {
    r.echo_restored = (t.c_lflag & ECHO) != 0;
    r.canon_restored = (t.c_lflag & ICANON) != 0;
  }
  ::close(master);
  return r;
}
