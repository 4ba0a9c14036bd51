/* The floor of stamping archives: for each file named, what any program
   must do and nothing more.  It opens the file, reads its first 4 KiB,
   sets its modification time and closes it.  The benchmark holds zarn
   against it. */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char **argv) {
  static char block[4096];
  struct timespec times[2] = {{0, UTIME_OMIT}, {700000000, 0}};
  for (int i = 1; i < argc; ++i) {
    int fd = open(argv[i], O_RDONLY);
    if (fd < 0) continue;
    if (read(fd, block, sizeof block) > 0) futimens(fd, times);
    close(fd);
  }
  return 0;
}
