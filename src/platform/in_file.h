// The buffered reading of an InFile, shared by the implementations of the
// platform layer; each of them supplies read_at.
#ifndef ZARN_PLATFORM_IN_FILE_H_
#define ZARN_PLATFORM_IN_FILE_H_

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// Reads n bytes at offset off of the open file into dst, going on after a
// short read; answers the count, less than n only at the end of the file
// or on a read error.
size_t read_at(const InFile* f, unsigned char* dst, size_t n, uint64_t off);

#endif  // ZARN_PLATFORM_IN_FILE_H_
