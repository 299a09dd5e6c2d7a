/*
 * Edits paths and zero-separated filter lists in fixed buffers whose sizes include the terminator.
 * Extensions and appended strings are cut to fit, while a filter pair goes in whole or not at all.
 */
#include "gui/framework/PvlFileExtension.h"

#include <cstring>

bool PvlGetFileExtension(const char* path, char* buffer, size_t size) {
  if (path == nullptr || buffer == nullptr || size == 0) return false;
  const char* dot = std::strrchr(path, '.');
  // A name such as ".profile", whose only dot comes first, has no extension.
  if (dot == nullptr || dot == path) return false;
  size_t n = std::strlen(dot);
  if (n >= size) n = size - 1;
  std::memcpy(buffer, dot, n);
  buffer[n] = '\0';
  return true;
}

bool PvlReplaceExtension(char* path, size_t pathSize, const char* extension) {
  if (path == nullptr || pathSize == 0) return false;
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') name = p + 1;
  }
  // Searches the last path component only, so a dot in a folder name survives: "C:\a.b\c" with
  // ".txt" becomes "C:\a.b\c.txt".
  char* dot = std::strrchr(const_cast<char*>(name), '.');
  if (dot != nullptr) *dot = '\0';
  PvlAppendString(path, pathSize, extension);
  return true;
}

void PvlAppendString(char* destination, size_t destinationSize, const char* source) {
  if (destination == nullptr || destinationSize == 0 || source == nullptr) return;
  size_t used = strnlen(destination, destinationSize);
  // Without a terminator inside the buffer there is no end to append to.
  if (used >= destinationSize) return;
  size_t room = destinationSize - 1 - used;
  size_t n = std::strlen(source);
  if (n > room) n = room;
  std::memcpy(destination + used, source, n);
  destination[used + n] = '\0';
}

bool PvlAppendFilterPair(char* list, size_t listSize, const char* description, const char* pattern) {
  if (list == nullptr || description == nullptr || pattern == nullptr || listSize < 2) return false;
  // The end: the first place where two zero bytes follow each other; an empty list starts at 0.
  size_t end = 0;
  if (list[0] != '\0') {
    while (end + 1 < listSize && !(list[end] == '\0' && list[end + 1] == '\0')) ++end;
    if (end + 1 >= listSize) return false;  // not a well-formed list
    ++end;                                  // past the zero after the last pattern
  }
  size_t d = std::strlen(description), p = std::strlen(pattern);
  // The ones count the zeros after description, pattern and list. After "A" and "*.a" end is 6, so
  // adding "B" and "*.b" needs 6 + 2 + 4 + 1 = 13 bytes.
  if (end + d + 1 + p + 1 + 1 > listSize) return false;
  std::memcpy(list + end, description, d + 1);
  std::memcpy(list + end + d + 1, pattern, p + 1);
  list[end + d + 1 + p + 1] = '\0';
  return true;
}
