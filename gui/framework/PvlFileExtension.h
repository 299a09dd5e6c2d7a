#pragma once
// File-name extension helpers and the filter list layout of the file dialogs. Portable; any thread.
#include <cstddef>

// The text from the last "." of path (the dot included) into buffer, terminated within size.
// False when path has no "." or its only "." is the first character. The search does not stop at
// folder separators.
bool PvlGetFileExtension(const char* path, char* buffer, size_t size);
// Cuts path at the last "." of its file name (after the last "\" or "/"), when there is one, and
// appends extension. path holds pathSize bytes; the result is truncated to fit.
bool PvlReplaceExtension(char* path, size_t pathSize, const char* extension);
// Appends source to the string in destination (destinationSize bytes), truncating to fit.
void PvlAppendString(char* destination, size_t destinationSize, const char* source);

// Appends a description/pattern pair to a list of zero-terminated strings ended by an extra zero
// (the platform's filter list). False, with the list unchanged, when the pair does not fit.
bool PvlAppendFilterPair(char* list, size_t listSize, const char* description, const char* pattern);
