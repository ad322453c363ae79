/* Loaded into the game with LD_PRELOAD by tools/store_kill_test.sh: kills the process with
 * SIGKILL at the Nth rename of the progress file into place (KILL_AT_RENAME=N), just before the
 * rename (KILL_WHEN=before, the default) or just after it (KILL_WHEN=after). Every save of the
 * progress is one such rename, so N walks the kill through every save of a run. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>

static int is_progress(const char *path) {
  const char *name = "progress.json";
  const size_t n = strlen(path), m = strlen(name);
  return n >= m && strcmp(path + n - m, name) == 0;
}

int rename(const char *from, const char *to) {
  static int (*real_rename)(const char *, const char *);
  static int seen;
  if (!real_rename) real_rename = (int (*)(const char *, const char *))dlsym(RTLD_NEXT, "rename");
  const char *at = getenv("KILL_AT_RENAME"), *when = getenv("KILL_WHEN");
  const int kill_here = is_progress(to) && at && ++seen == atoi(at);
  const int after = when && strcmp(when, "after") == 0;
  if (kill_here && !after) raise(SIGKILL);
  const int result = real_rename(from, to);
  if (kill_here && after) raise(SIGKILL);
  return result;
}
