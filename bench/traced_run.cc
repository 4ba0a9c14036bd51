#include "traced_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<char*> c_strings(std::vector<std::string>* v) {
  std::vector<char*> out;
  for (std::string& s : *v) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

[[noreturn]] void exec_traced(const RunSpec& job) {
  int null = ::open("/dev/null", O_RDWR);
  for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
  if (!job.cwd.empty() && ::chdir(job.cwd.c_str()) != 0) _exit(126);
  std::string program = job.program.empty() ? zarn_binary() : job.program;
  std::vector<std::string> args = {program};
  args.insert(args.end(), job.args.begin(), job.args.end());
  std::vector<std::string> env = job.env;
  std::vector<char*> argv = c_strings(&args);
  std::vector<char*> envp = c_strings(&env);
  ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
  ::execve(program.c_str(), argv.data(), envp.data());
  _exit(127);
}

// The peak resident memory of the program now running as pid.  Not the
// rusage figure: that counts the parent's pages the child held between
// fork and exec.
long peak_kib(pid_t pid) {
  std::string path = "/proc/" + std::to_string(pid) + "/status";
  FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atol(line + 6);
  std::fclose(f);
  return kib;
}

}  // namespace

TracedRun traced_run(const RunSpec& job) {
  TracedRun r;
  pid_t pid = ::fork();
  if (pid < 0) return r;
  if (pid == 0) exec_traced(job);
  // The first stop comes when the new program is loaded.
  int st = 0;
  if (::waitpid(pid, &st, 0) != pid || !WIFSTOPPED(st)) return r;
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
           reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXIT |
                                   PTRACE_O_EXITKILL));
  long stops = 0;
  int pass_signal = 0;
  for (;;) {
    ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(pass_signal)));
    pass_signal = 0;
    if (::waitpid(pid, &st, 0) != pid) {
      if (errno == EINTR) continue;
      break;
    }
    if (WIFEXITED(st) || WIFSIGNALED(st)) {
      if (WIFEXITED(st)) r.status = WEXITSTATUS(st);
      break;
    }
    if (WSTOPSIG(st) == (SIGTRAP | 0x80))
      ++stops;  // one on the way in, one on the way out
    else if (st >> 8 == (SIGTRAP | PTRACE_EVENT_EXIT << 8))
      r.max_rss_kib = peak_kib(pid);  // the program ends; its memory is still there
    else
      pass_signal = WSTOPSIG(st);
  }
  // The last call, the one that ends the program, has no way out.
  r.calls = (stops + 1) / 2;
  return r;
}
