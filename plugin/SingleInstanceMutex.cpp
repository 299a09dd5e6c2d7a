/*
 * Creates a named kernel mutex and reads at once whether the name already existed; the handle
 * keeps the name alive until Close or destruction.
 */
#include "plugin/SingleInstanceMutex.h"

#include <windows.h>

#include <cstdio>

CSingleInstanceMutex::CSingleInstanceMutex() {
  char name[64];
  std::snprintf(name, sizeof name, "Global\\N58237:%u", 0u);
  m_handle = CreateMutexA(nullptr, FALSE, name);
  m_created = m_handle != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
}

CSingleInstanceMutex::~CSingleInstanceMutex() { Close(); }

void CSingleInstanceMutex::Close() {
  if (m_handle) CloseHandle(static_cast<HANDLE>(m_handle));
  m_handle = nullptr;
}
