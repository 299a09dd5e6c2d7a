/*
 * Shows the About box as a dimmed layer with a centred picture, and reads the version text from
 * the module's file resources. The constructor only stores its inputs; OnCreate fetches the
 * picture and builds the labels, Paint draws the background, and a left click raises
 * closeRequested for the owner to act on. The picture pointer comes from the editor's bitmap
 * cache, and the destructor has the cache drop that bitmap. GetPluginFileVersion stands apart from
 * the layer and returns an empty string when a step fails.
 */
#include "gui/frame/window/AboutLayer.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/window/MainWindowRules.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "model/ExBankRegistry.h"
#include "platform/ModuleHandle.h"
#include "platform/win32/SystemLibrary.h"

namespace N58237 {

namespace {
constexpr uint32_t kLabelColour = 0xff404040;
constexpr const char* kLabelFont = "FontHelvB11";
constexpr int kLabelWidth = 210, kLabelHeight = 13;
}  // namespace

AboutLayer::AboutLayer(std::string title, std::string version, CExBankRegistry* multiSamples,
                       CExBankRegistry* drumSamples)
    : m_title(std::move(title)), m_version(std::move(version)), m_registries{multiSamples, drumSamples} {
  // Index 0 is the multisample registry and 1 the drum sample registry; a null one counts as 0
  // banks. The counts are taken once, at construction.
  for (int i = 0; i < 2; ++i) m_bankCounts[i] = m_registries[i] != nullptr ? m_registries[i]->GetBankCount() : 0;
}

AboutLayer::~AboutLayer() {
  // Comes before the bitmap is removed, so the layer is torn down while its picture still exists.
  // m_cache is set in OnCreate.
  if (IsCreated()) Destroy();
  // The picture is shown only here: it goes when the box goes.
  if (m_cache != nullptr) m_cache->RemoveBitmap(kPicture);
}

bool AboutLayer::OnCreate() {
  TESKA_THREAD_CHECK(GuiThread());
  CEditorContext* editor = GetEditorContext();
  m_cache = editor != nullptr ? editor->Bitmaps() : nullptr;
  m_picture = m_cache != nullptr ? m_cache->GetBitmap(kPicture) : nullptr;
  const int pictureWidth = m_picture != nullptr ? m_picture->GetWidth() : 0;
  const int pictureHeight = m_picture != nullptr ? m_picture->GetHeight() : 0;
  // Centres the picture: a layer 1000 wide and a picture 600 wide give 200. Without a picture the
  // origin is the middle of the layer.
  const int originX = (GetWidth() - pictureWidth) / 2;
  const int originY = (GetHeight() - pictureHeight) / 2;
  ZuControlCreater factory(GetEditorContext(), m_picture, originX, originY);
  // The title's place is given relative to the factory's origin plus the origin once more, so
  // its top lies at 2 x origin y + 171 in the layer (the picture's title area).
  const int labelX = pictureWidth - 218;
  const int labelY = originY + 171;
  m_titleLine = mainwin::AboutTitleText(m_title, m_version);
  // The label ends 8 pixels short of the picture's right edge: in a picture 600 wide it runs from
  // 382 to 592. The text is kept in a member, so the pointer passed here outlives this call.
  if (ZuStaticText* title =
          factory.CreateStaticTextByFontName(labelX, labelY, kLabelWidth, kLabelHeight, m_titleLine.c_str(), kLabelFont,
                                             kLabelColour, 2, 0, -1, nullptr)) {
    AddControl(title, false);
    title->Show(false);
  }
  // Both registries are scanned into the same flags, and the second label is made only if the
  // resulting line has text.
  bool found[100] = {};
  for (CExBankRegistry* registry : m_registries) mainwin::ScanExpansions(registry, found);
  m_expansionLine = mainwin::ExpansionLine(found);
  if (!m_expansionLine.empty()) {
    if (ZuStaticText* line =
            factory.CreateStaticTextByFontName(labelX, labelY + kLabelHeight, kLabelWidth, kLabelHeight,
                                               m_expansionLine.c_str(), kLabelFont, kLabelColour, 2, 0, -1, nullptr)) {
      AddControl(line, false);
      line->Show(false);
    }
  }
  return true;
}

void AboutLayer::Paint() {
  TESKA_THREAD_CHECK(GuiThread());
  if (!IsVisible()) return;
  CPvlDrawContext* context = GetBuffer();
  if (context == nullptr) return;
  // Clearing first keeps the previous frame from showing through the fill if its colour is
  // translucent.
  context->ClearRect(0, 0, GetWidth(), GetHeight());
  context->SetFillColor(kDimFill);
  context->FillRect(0, 0, GetWidth(), GetHeight());
  if (m_picture != nullptr) {
    const int w = m_picture->GetWidth(), h = m_picture->GetHeight();
    // Uses the same centring as OnCreate; if the two differed, the labels would no longer match
    // the picture.
    context->DrawBmp((GetWidth() - w) / 2, (GetHeight() - h) / 2, w, h, m_picture, 0, 0);
  }
  FinishPaint();
}

bool AboutLayer::OnLButtonDown(CPvlMouse*, int32_t, int32_t, int32_t) {
  TESKA_THREAD_CHECK(GuiThread());
  // Only a flag is set, so the layer is not destroyed inside its own mouse handler.
  closeRequested = true;
  return true;
}

std::string GetPluginFileVersion() {
  // The handle matters: for a null one GetModuleFileNameA would name the host's executable
  // instead.
  HMODULE module = static_cast<HMODULE>(PvlGetModuleHandle());
  char path[MAX_PATH] = {};
  if (GetModuleFileNameA(module, path, MAX_PATH) == 0) return std::string();
  // version.dll is bound here, at the About page's first opening, not when the plug-in loads.
  using SizeFn = DWORD(WINAPI*)(LPCSTR, LPDWORD);
  using InfoFn = BOOL(WINAPI*)(LPCSTR, DWORD, DWORD, LPVOID);
  using QueryFn = BOOL(WINAPI*)(LPCVOID, LPCSTR, LPVOID*, PUINT);
  const auto infoSize = PvlSystemProc<SizeFn>("version.dll", "GetFileVersionInfoSizeA");
  const auto info = PvlSystemProc<InfoFn>("version.dll", "GetFileVersionInfoA");
  const auto query = PvlSystemProc<QueryFn>("version.dll", "VerQueryValueA");
  if (infoSize == nullptr || info == nullptr || query == nullptr) return std::string();
  DWORD ignored = 0;
  const DWORD size = infoSize(path, &ignored);
  if (size == 0) return std::string();
  std::vector<char> data(size);
  if (!info(path, 0, size, data.data())) return std::string();
  unsigned language = 0, codePage = 0;
  void* value = nullptr;
  UINT length = 0;
  // One translation entry is two 16-bit words, hence the 4 bytes; only the first entry is used.
  // Without one, both numbers stay 0.
  if (query(data.data(), "\\VarFileInfo\\Translation", &value, &length) && value != nullptr && length >= 4) {
    const auto* words = static_cast<const WORD*>(value);
    language = words[0];
    codePage = words[1];
  }
  char key[64];
  // Language 0x0409 with code page 0x04B0 gives \StringFileInfo\040904B0\FileVersion, 36
  // characters, which fits the buffer.
  std::snprintf(key, sizeof key, "\\StringFileInfo\\%04X%04X\\%s", language, codePage, "FileVersion");
  if (!query(data.data(), key, &value, &length) || value == nullptr || length == 0) return std::string();
  // The value is a NUL-ended text of at most length characters.
  const char* text = static_cast<const char*>(value);
  // The value points into data, so the text is copied into a string before data is released.
  size_t n = 0;
  while (n < length && text[n] != 0) ++n;
  return mainwin::CutFileVersion(std::string(text, n));
}

}  // namespace N58237
