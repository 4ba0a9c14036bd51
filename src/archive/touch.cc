#include "archive/touch.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "archive/dos_time.h"
#include "archive/header.h"
#include "archive/match_files.h"
#include "archive/sfx.h"
#include "base/names.h"
#include "base/output.h"
#include "base/state.h"
#include "platform/platform.h"

namespace {

enum ChoiceState { CHOICE_NONE = -1, CHOICE_REFUSED = 0, CHOICE_MADE = 1 };

// The path in lower case with '/', its base name left-justified in 13
// columns as the terminal shows it; a longer base name keeps one blank
// before the date.
std::string make_display_prefix(const char* path) {
  std::string prefix(path);
  lower_slash(prefix.data());
  size_t columns = name_columns(prefix.c_str() + base_name_offset(prefix.c_str()));
  prefix.append(columns < 13 ? 13 - columns : 1, ' ');
  return prefix;
}

// A member's name as it is matched, asked about and reported: the last
// component, lower-cased by its stored encoding.  out may be name.
void make_name(const char* name, char* out) {
  if (out != name) std::strcpy(out, name);
  lower_slash(out, stored_name_encoding(out));
}

void put_report(const std::string& prefix, const char* english,
                const char* japanese) {
  put_name(stderr, prefix.c_str());
  put_pair(stderr, english, japanese);
}

// Writes "time  (name)" behind the prefix; the success line and both
// questions begin so.
void put_stamp(FILE* stream, const std::string& prefix, DosTimestamp ts,
               const char* name) {
  put_name(stream, prefix.c_str());
  put_text(stream, format_dos_time(ts));
  put_text(stream, "  (");
  put_member_name(stream, name);
}

// Asks the question already written and takes the question off the line.
bool answer_yes() {
  int key = read_key();
  if (key >= 'A' && key <= 'Z') key += 'a' - 'A';
  put_text(stderr, "\r\x1b[2K");
  return key == 'y' || key == ' ';
}

void ask(const std::string& prefix, DosTimestamp ts, const char* name) {
  put_stamp(stderr, prefix, ts, name);
  put_text(stderr, ")  (y/n) ? ");
}

void put_not_changed(const std::string& prefix) {
  if (opt_flags & OPT_VERBOSE)
    put_report(prefix, "isn't changed\n",
               "\x82\xCD\x95\xCF\x8DX\x82\xB3\x82\xEA\x82\xC8\x82\xA2\n");  // は変更されない
}

// Answers false when the time could not be set.
bool set_time(InFile* f, const std::string& prefix, DosTimestamp ts,
              const char* name) {
  if (file_set_dos_time(f, dos_date_word(ts), dos_time_word(ts)) != 0) {
    // Said with or without -v: the file keeps its old date.
    put_report(prefix, "can't change time-stamp\n",
               // のタイムスタンプを変更できない
               "\x82\xCC\x83^\x83" "C\x83\x80\x83X\x83^\x83\x93\x83v\x82\xF0"
               "\x95\xCF\x8DX\x82\xC5\x82\xAB\x82\xC8\x82\xA2\n");
    return false;
  }
  if (opt_flags & OPT_VERBOSE) {
    put_stamp(stdout, prefix, ts, name);
    put_text(stdout, ")\n");
  }
  return true;
}

// Times compare as signed numbers, so dates from 2044 on sort first.  The
// first match is taken without this test, so that no date can leave an
// archive without one.
bool is_better(DosTimestamp current, DosTimestamp best, bool oldest) {
  int32_t c = static_cast<int32_t>(current), b = static_cast<int32_t>(best);
  return oldest ? c < b : c > b;
}

}  // namespace

int touch_archive(const char* path) {
  bool oldest = (opt_flags & OPT_OLDEST) != 0;
  DosTimestamp best_time = 0;  // set by the first match
  char chosen_name[sizeof member_name] = "";
  ChoiceState choice_state = CHOICE_NONE;
  std::string prefix = make_display_prefix(path);

  poll_break();
  InFile file;
  if (file_open(&file, path) != 0) {
    put_report(prefix, "can't be found\n",
               "\x82\xAA\x82\xDD\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\n");  // がみつかりません
    return -1;
  }
  if (find_archive_start(&file) != 0) {
    if (opt_flags & OPT_VERBOSE)
      put_report(prefix, "isn't LHA's archive file\n",
                 // はLHAのアーカイブではない
                 "\x82\xCDLHA\x82\xCC\x83" "A\x81[\x83J\x83" "C\x83u\x82\xC5"
                 "\x82\xCD\x82\xC8\x82\xA2\n");
    return 0;
  }

  const bool every_name = takes_every_name() != 0;
  MemberHeader header;
  while (const char* base = read_member(&file, &header)) {
    // Directory entries carry no time of their own contents.
    if (!is_lhd_method(header.bytes + MH_METHOD)) {
      // The whole last component: names from Windows and Unix are long.
      // Where every name matches, only a member that is asked about needs
      // its name made at once.
      char name[sizeof member_name];
      if (!every_name) make_name(base, name);
      DosTimestamp current = member_time(&header);
      if (every_name || matches_any(name)) {
        if (opt_flags & OPT_SELECT) {
          if (every_name) make_name(base, name);
          ask(prefix, current, name);
          choice_state = CHOICE_REFUSED;
          if (answer_yes()) {
            best_time = current;
            std::strcpy(chosen_name, name);
            choice_state = CHOICE_MADE;
            break;
          }
        } else if (choice_state == CHOICE_NONE || is_better(current, best_time, oldest)) {
          best_time = current;
          std::strcpy(chosen_name, base);  // made once, after the walk
          choice_state = CHOICE_MADE;
        }
      }
    }
    if (file_seek_cur(&file, packed_size(&header)) != 0) break;
  }
  if (!(opt_flags & OPT_SELECT)) make_name(chosen_name, chosen_name);

  switch (choice_state) {
    case CHOICE_MADE:
      if (opt_flags & OPT_QUERY) {
        ask(prefix, best_time, chosen_name);
        if (!answer_yes()) {
          put_not_changed(prefix);
          break;
        }
      }
      if (!set_time(&file, prefix, best_time, chosen_name)) return -1;
      break;
    case CHOICE_REFUSED:
      put_not_changed(prefix);
      break;
    case CHOICE_NONE:
      if (opt_flags & OPT_VERBOSE)
        put_report(prefix, "doesn't include MATCHFILEs\n",
                   // はマッチファイルを含んでいない
                   "\x82\xCD\x83}\x83" "b\x83`\x83t\x83@\x83" "C\x83\x8B\x82\xF0"
                   "\x8A\xDC\x82\xF1\x82\xC5\x82\xA2\x82\xC8\x82\xA2\n");
      break;
  }
  return 0;
}
