#include "support/scopes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

void put_env(const char* name, const char* value) {
#ifdef _WIN32
  // An empty value removes the variable there.
  ::_putenv_s(name, value != nullptr ? value : "");
#else
  if (value != nullptr)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
#endif
}

void reset_zone() {
#ifdef _WIN32
  ::_tzset();
#else
  ::tzset();
#endif
}

}  // namespace

EnvScope::EnvScope(const char* n, const char* value) : name(n) {
  const char* o = std::getenv(n);
  had = o != nullptr;
  if (had) old = o;
  put_env(n, value);
}

EnvScope::~EnvScope() { put_env(name.c_str(), had ? old.c_str() : nullptr); }

ZoneScope::ZoneScope(const char* zone) : tz("TZ", zone) { reset_zone(); }

// The variable comes back after this body, so the zone is read once more
// from the old value when the member is gone; set it here first.
ZoneScope::~ZoneScope() {
  put_env("TZ", tz.had ? tz.old.c_str() : nullptr);
  reset_zone();
}

WorkingDir::WorkingDir(const std::string& dir) {
  std::error_code ec;
  old = std::filesystem::current_path(ec).string();
  std::filesystem::current_path(dir, ec);
  if (ec) ADD_FAILURE() << "chdir " << dir;
}

WorkingDir::~WorkingDir() {
  std::error_code ec;
  std::filesystem::current_path(old, ec);
  if (ec) ADD_FAILURE() << "chdir back";
}
