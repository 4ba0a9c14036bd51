// Runs a program (by default the built zarn) in a folder of the test's
// choosing and collects what it wrote.
#ifndef ZARN_TESTS_SUPPORT_RUN_PROGRAM_H_
#define ZARN_TESTS_SUPPORT_RUN_PROGRAM_H_

#include <string>
#include <vector>

struct RunSpec {
  std::string program;            // empty: the built zarn
  std::vector<std::string> args;  // argv[1] on
  std::string argv0;              // empty: the program path
  std::string cwd;                // empty: stay
  std::string input;              // standard input (a pipe), then its end
  // The whole environment, as NAME=value.  Starts as PATH and TZ=UTC only,
  // so the caller's own ZARN or XARGS never leak in.
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "TZ=UTC"};
  bool drop_privileges = false;   // run as nobody (when started as root)
  // A Windows program ends its lines with CR LF; they come back as LF
  // unless this is set.
  bool keep_line_ends = false;
};

struct RunResult {
  int status = -1;       // exit status, or 128 + signal
  std::string out, err;  // standard output and standard error, as bytes
};

// The program under test: ZARN_TEST_PROGRAM when set, else the built one.
// ZARN_TEST_LAUNCHER, when set, names the command (blank-separated words)
// that runs it, "wine" for a Windows zarn.exe; its argv[0] is then the
// program's path, whatever the job says.
std::string zarn_binary();

// The program under test is a Windows program, run through a launcher.
bool windows_program();

// Puts a copy of the program under test into dir as name (with ".exe"
// behind a name without extension, for a Windows program) and answers its
// path; a job whose program is such a copy runs it as it runs the original.
std::string install_program(const std::string& dir, const std::string& name);

// Sets NAME=value in job.env, replacing an earlier NAME; an empty value
// with unset true removes it.
void set_env(RunSpec* job, const std::string& name, const std::string& value,
             bool unset = false);

RunResult run_program(const RunSpec& job);

// Runs the program with a pseudo-terminal as its standard input, output and
// error (all three), typing each key in keys once the output so far ends
// with prompt.  out holds everything the terminal showed.
struct PtyResult {
  int status = -1;
  std::string out;
  bool echo_restored = false;    // the terminal echoes again afterwards
  bool canon_restored = false;   // and reads lines again
};
PtyResult run_on_pty(const RunSpec& job, const std::vector<std::string>& keys,
                     const std::string& prompt);

#endif  // ZARN_TESTS_SUPPORT_RUN_PROGRAM_H_
