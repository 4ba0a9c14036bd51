// Runs a program under ptrace to count its system calls and to learn its
// peak memory; the benchmark's figures that are no times.
#ifndef ZARN_BENCH_TRACED_RUN_H_
#define ZARN_BENCH_TRACED_RUN_H_

#include "support/run_program.h"

struct TracedRun {
  int status = -1;       // exit status, or -1 when it did not exit
  long calls = 0;        // system calls made after the program was loaded
  long max_rss_kib = 0;  // peak resident memory
};

// Runs the job (program, args, cwd and env; the input is not used) with
// its standard streams on /dev/null.
TracedRun traced_run(const RunSpec& job);

#endif  // ZARN_BENCH_TRACED_RUN_H_
