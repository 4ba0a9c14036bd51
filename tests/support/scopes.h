// Settings that one test changes and puts back: an environment variable,
// the time zone, the working folder.
#ifndef ZARN_TESTS_SUPPORT_SCOPES_H_
#define ZARN_TESTS_SUPPORT_SCOPES_H_

#include <string>

#include "platform/platform.h"

// Sets (or, with a null value, removes) one environment variable.
struct EnvScope {
  std::string name, old;
  bool had;
  EnvScope(const char* name, const char* value);
  ~EnvScope();
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;
};

// Sets TZ, so that the C library's local time follows it.
struct ZoneScope {
  EnvScope tz;
  explicit ZoneScope(const char* zone);
  ~ZoneScope();
};

// Runs inside a folder; relative names are found there.
struct WorkingDir {
  std::string old;
  explicit WorkingDir(const std::string& dir);
  ~WorkingDir();
  WorkingDir(const WorkingDir&) = delete;
  WorkingDir& operator=(const WorkingDir&) = delete;
};

// Walks and writes text as a host of the given encoding would.
struct EncodingScope {
  TextEncoding old = host_encoding;
  explicit EncodingScope(TextEncoding enc) { host_encoding = enc; }
  ~EncodingScope() { host_encoding = old; }
  EncodingScope(const EncodingScope&) = delete;
  EncodingScope& operator=(const EncodingScope&) = delete;
};

#endif  // ZARN_TESTS_SUPPORT_SCOPES_H_
