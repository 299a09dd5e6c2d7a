/*
 * Counts OLE starts and stops so that only the step from 0 to 1 calls OleInitialize, and only the
 * step from 1 to 0 balances it and frees the token.
 */
#include "gui/framework/PvlOle.h"

#include <ole2.h>
#include <windows.h>

namespace {
int g_oleCount = 0;
char* g_oleToken = nullptr;
bool g_oleStarted = false;  // OleInitialize succeeded, so OleUninitialize balances it
}  // namespace

bool PvlOleInitialize() {
  if (g_oleCount == 0) {
    g_oleToken = new char[1];
    g_oleStarted = SUCCEEDED(::OleInitialize(nullptr));
  }
  ++g_oleCount;
  // Still true when OleInitialize failed, as the token is made either way.
  return g_oleToken != nullptr;
}

bool PvlOleUninitialize() {
  int was = g_oleCount--;
  if (was == 1) {
    if (g_oleStarted) ::OleUninitialize();
    g_oleStarted = false;
    delete[] g_oleToken;
    g_oleToken = nullptr;
    return true;
  }
  return g_oleCount >= 0;
}

void* PvlOleToken() { return g_oleToken; }
int PvlOleCount() { return g_oleCount; }
