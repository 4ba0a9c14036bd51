// Setting one archive's date and time from its members.
#ifndef ZARN_ARCHIVE_TOUCH_H_
#define ZARN_ARCHIVE_TOUCH_H_

// Does the whole job for one archive name as stored in file_list.
void touch_archive(const char* path);

#endif  // ZARN_ARCHIVE_TOUCH_H_
