// Setting one archive's date and time from its members.
#ifndef ZARN_ARCHIVE_TOUCH_H_
#define ZARN_ARCHIVE_TOUCH_H_

// Does the whole job for one archive name as stored in file_list.
// Answers -1 when the archive could not be opened or its time could not
// be set, else 0: no archive, no matching member and a refusal are
// outcomes, not failures.
int touch_archive(const char* path);

#endif  // ZARN_ARCHIVE_TOUCH_H_
