#include "support/scopes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>

EnvScope::EnvScope(const char* n, const char* value) : name(n) {
  const char* o = std::getenv(n);
  had = o != nullptr;
  if (had) old = o;
  if (value != nullptr)
    ::setenv(n, value, 1);
  else
    ::unsetenv(n);
}

EnvScope::~EnvScope() {
  if (had)
    ::setenv(name.c_str(), old.c_str(), 1);
  else
    ::unsetenv(name.c_str());
}

ZoneScope::ZoneScope(const char* zone) : tz("TZ", zone) { ::tzset(); }

// The variable comes back after this body, so tzset runs on the old value
// once more when the member is gone; set it here first.
ZoneScope::~ZoneScope() {
  if (tz.had)
    ::setenv("TZ", tz.old.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

WorkingDir::WorkingDir(const std::string& dir) {
  char buf[PATH_MAX];
  old = ::getcwd(buf, sizeof buf) ? buf : "/";
  if (::chdir(dir.c_str()) != 0) ADD_FAILURE() << "chdir " << dir;
}

WorkingDir::~WorkingDir() {
  if (::chdir(old.c_str()) != 0) ADD_FAILURE() << "chdir back";
}
