// Finding where an archive begins: at offset 0, or inside a
// self-extracting executable.
#ifndef ZARN_ARCHIVE_SFX_H_
#define ZARN_ARCHIVE_SFX_H_

#include "platform/platform.h"

// Positions the just opened file at its first member header and answers 0,
// or answers -1 when the file is not taken for an archive.  Looks inside
// self-extractors when OPT_SFX or OPT_SFX_SCAN is set.
int find_archive_start(InFile* f);

// Scans from the file's position for the first accepted method id, with
// the answers of a scan in 512-byte blocks counted from there; answers 0
// with the file at the header's first byte, or -1.
int scan_for_header(InFile* f);

#endif  // ZARN_ARCHIVE_SFX_H_
