// Finding the archive inside a self-extracting executable.
#ifndef ZARN_ARCHIVE_SFX_H_
#define ZARN_ARCHIVE_SFX_H_

#include "platform/platform.h"

// The rest of find_archive_start, for a file with no header at offset 0;
// the position is at offset 0.  Answers 0 with the file at the first
// member header, or -1.
int find_sfx_start(InFile* f);

// Scans from the file's position, in 512-byte blocks, for the first
// accepted method id; answers 0 with the file at the header's first byte,
// or -1.
int scan_for_header(InFile* f);

#endif  // ZARN_ARCHIVE_SFX_H_
