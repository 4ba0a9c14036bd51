// The buffered reading of an InFile, shared by the implementations of the
// platform layer; each of them opens and closes the file and supplies
// read_at.
#ifndef ZARN_PLATFORM_IN_FILE_H_
#define ZARN_PLATFORM_IN_FILE_H_

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// Reads n bytes at offset off of the open file into dst, going on after a
// short read; answers the count, less than n only at the end of the file
// or on a read error.
size_t read_at(const InFile* f, unsigned char* dst, size_t n, uint64_t off);

// Makes f read the file just opened as handle, of size bytes, from its
// start, with nothing buffered.
void file_opened(InFile* f, intptr_t handle, uint64_t size);

#endif  // ZARN_PLATFORM_IN_FILE_H_
