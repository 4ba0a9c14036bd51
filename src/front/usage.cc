/*
 * Prints the help and version texts to stdout and leaves ending the program to the caller. The
 * help is a fixed English frame with the program's name put in twice, then an option table in the
 * language opt_flags selects at that moment. Nothing here reports a failed write; after --help and
 * --version the option code flushes stdout and checks it.
 */
#include "front/usage.h"

#include <cstdio>

#include "base/output.h"
#include "base/state.h"
#include "front/version.h"

namespace {

const char kUsageEnglish[] =
    "\t-/  initialize all options\n"
    "\t-n  set time-stamp of the newest file (defualt)\n"
    "\t-o  set time-stamp of the oldest file\n"
    "\t-i  set time-stamp of the new/oldest file with query\n"
    "\t-I  set time-stamp of the selected file with query\n"
    "\t-v  print verbose messages\n"
    "\t-j  print messages in Japanese\n"
    "\t-s  set time-stamp of self-extract, etc.\n"
    "\t-S  same as -s (scan in detail)\n"
    "\t-t  set a MATCHFILE\n";

// A literal is split where a character's second byte is a letter from A to F: "\x83C" would be
// read as the single escape 0x83C, too large for a char, so it stands as "\x83" "C". A second byte
// of 0x5C is written as an escaped backslash, as in "\x95\\".
const char kUsageJapanese[] =
    // -/  それ以前に設定したオプションの取消
    "\t-/  \x82\xBB\x82\xEA\x88\xC8\x91O\x82\xC9\x90\xDD\x92\xE8\x82\xB5\x82\xBD"
    "\x83I\x83v\x83V\x83\x87\x83\x93\x82\xCC\x8E\xE6\x8F\xC1\n"
    // -n  最新ファイルのタイムスタンプを設定(デフォルト)
    "\t-n  \x8D\xC5\x90V\x83t\x83@\x83" "C\x83\x8B\x82\xCC\x83^\x83" "C\x83\x80"
    "\x83X\x83^\x83\x93\x83v\x82\xF0\x90\xDD\x92\xE8(\x83" "f\x83t\x83H\x83\x8B"
    "\x83g)\n"
    // -o  最古ファイルのタイムスタンプを設定
    "\t-o  \x8D\xC5\x8C\xC3\x83t\x83@\x83" "C\x83\x8B\x82\xCC\x83^\x83" "C\x83\x80"
    "\x83X\x83^\x83\x93\x83v\x82\xF0\x90\xDD\x92\xE8\n"
    // -i  (確認つきで)最新/最古ファイルのタイムスタンプを設定
    "\t-i  (\x8Am\x94" "F\x82\xC2\x82\xAB\x82\xC5)\x8D\xC5\x90V/\x8D\xC5\x8C\xC3"
    "\x83t\x83@\x83" "C\x83\x8B\x82\xCC\x83^\x83" "C\x83\x80\x83X\x83^\x83\x93"
    "\x83v\x82\xF0\x90\xDD\x92\xE8\n"
    // -I  (確認つきで)選択したファイルのタイムスタンプを設定
    "\t-I  (\x8Am\x94" "F\x82\xC2\x82\xAB\x82\xC5)\x91I\x91\xF0\x82\xB5\x82\xBD"
    "\x83t\x83@\x83" "C\x83\x8B\x82\xCC\x83^\x83" "C\x83\x80\x83X\x83^\x83\x93"
    "\x83v\x82\xF0\x90\xDD\x92\xE8\n"
    // -v  詳しいメッセージを表示
    "\t-v  \x8F\xDA\x82\xB5\x82\xA2\x83\x81\x83" "b\x83Z\x81[\x83W\x82\xF0\x95\\"
    "\x8E\xA6\n"
    // -j  メッセージを日本語で表示
    "\t-j  \x83\x81\x83" "b\x83Z\x81[\x83W\x82\xF0\x93\xFA\x96{\x8C\xEA\x82\xC5"
    "\x95\\\x8E\xA6\n"
    // -s  自己展開ファイルなどのタイムスタンプも変更
    "\t-s  \x8E\xA9\x8C\xC8\x93W\x8AJ\x83t\x83@\x83" "C\x83\x8B\x82\xC8\x82\xC7"
    "\x82\xCC\x83^\x83" "C\x83\x80\x83X\x83^\x83\x93\x83v\x82\xE0\x95\xCF\x8DX\n"
    // -S  同上(ファイルを詳しく調べる)
    "\t-S  \x93\xAF\x8F\xE3(\x83t\x83@\x83" "C\x83\x8B\x82\xF0\x8F\xDA\x82\xB5"
    "\x82\xAD\x92\xB2\x82\xD7\x82\xE9)\n"
    // -t  タイムスタンプの基準となるマッチファイルの指定
    "\t-t  \x83^\x83" "C\x83\x80\x83X\x83^\x83\x93\x83v\x82\xCC\x8A\xEE\x8F\x80"
    "\x82\xC6\x82\xC8\x82\xE9\x83}\x83" "b\x83`\x83t\x83@\x83" "C\x83\x8B\x82\xCC"
    "\x8Ew\x92\xE8\n";

}  // namespace

void print_usage() {
  // The name comes from argv[0], which whoever starts the program chooses.
  put_name(stdout, prog_name);
  // ZARN_VERSION must be a string literal, since it is joined to its neighbours at compile time.
  put_text(stdout,
           " (Velmora) Ver." ZARN_VERSION " Sets each LHA archive's date to its "
           "newest member's.\nusage :");
  put_name(stdout, prog_name);
  put_text(stdout, " [-/vjsS] [-{n[i]|o[i]|I}] [-tMATCHFILE] FILENAME...\n");
  // Only options parsed earlier count: "-j --help" toggles the language first, while "--help -j"
  // exits before -j is read.
  put_pair(stdout, kUsageEnglish, kUsageJapanese);
}

void print_version() { put_text(stdout, "zarn " ZARN_VERSION "\n"); }
