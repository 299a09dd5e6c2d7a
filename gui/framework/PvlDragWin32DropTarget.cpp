/*
 * Connects OLE drag and drop on a window to its listener. DragEnter, DragOver and Drop first pass
 * the event to the drag-image helper, then run Deliver inside PvlCallAtBoundary. Deliver reads the
 * data object into a new list, calls the listener and converts the code it leaves into a drop
 * effect. DragOver gets no data object from OLE, so m_current carries the one from DragEnter.
 */
#include "gui/framework/PvlDragWin32DropTarget.h"

#include <shellapi.h>

#include <memory>

#include "gui/framework/PvlDragListener.h"
#include "gui/framework/PvlDropData.h"
#include "gui/framework/PvlKeyCodes.h"
#include "gui/framework/PvlOle.h"
#include "platform/Boundary.h"

CPvlDragWin32DropTarget::Media::~Media() {
  // The unlock comes before ReleaseStgMedium, which may free the memory behind the handle.
  for (STGMEDIUM& m : locked) {
    if (m.tymed == TYMED_HGLOBAL && m.hGlobal != nullptr) ::GlobalUnlock(m.hGlobal);
    ::ReleaseStgMedium(&m);
  }
}

CPvlDragWin32DropTarget::CPvlDragWin32DropTarget(HWND window, CPvlDragListener* listener)
    : m_listener(listener), m_window(window) {
  void* helper = nullptr;
  // If the helper cannot be created, m_helper stays null and each use tests for that: drags still
  // reach the listener, just without the picture.
  if (SUCCEEDED(
          ::CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_IDropTargetHelper, &helper))) {
    m_helper = static_cast<IDropTargetHelper*>(helper);
  }
}

CPvlDragWin32DropTarget::~CPvlDragWin32DropTarget() {
  if (m_helper != nullptr) m_helper->Release();
}

CPvlDragWin32DropTarget* CPvlDragWin32DropTarget::Register(HWND window, CPvlDragListener* listener) {
  auto* target = new CPvlDragWin32DropTarget(window, listener);
  // The count starts at 0, so this makes the caller's reference; a successful RegisterDragDrop
  // adds its own, giving 2. On failure the Release below goes from 1 to 0 and deletes the target.
  target->AddRef();
  if (FAILED(::RegisterDragDrop(window, target))) {
    target->Release();
    return nullptr;
  }
  return target;
}

void CPvlDragWin32DropTarget::Unregister() {
  ::RevokeDragDrop(m_window);
  // This may delete the object, so it comes last, and the pointer obtained from Register must not
  // be used afterwards.
  Release();
}

HRESULT STDMETHODCALLTYPE CPvlDragWin32DropTarget::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IDropTarget) || IsEqualIID(iid, IID_IUnknown)) {
    *out = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CPvlDragWin32DropTarget::AddRef() { return ULONG(++m_refs); }

ULONG STDMETHODCALLTYPE CPvlDragWin32DropTarget::Release() {
  // The new count is kept in a local because m_refs no longer exists after the delete.
  LONG left = --m_refs;
  if (left == 0) delete this;
  return ULONG(left < 0 ? 0 : left);
}

int32_t CPvlDragWin32DropTarget::ModifiersOf(DWORD keyState) {
  int32_t bits = 0;
  if (keyState & MK_SHIFT) bits |= kPvlShift;
  if (keyState & MK_CONTROL) bits |= kPvlCtrl;
  // Bit 0x8000 of the result means that Alt is down at this moment.
  if (::GetAsyncKeyState(VK_MENU) & 0x8000) bits |= kPvlAlt;
  return bits;
}

// Files take precedence: when the source delivers CF_HDROP, two dragged files give items 0 and 1,
// and none of the source's other formats is listed.
void CPvlDragWin32DropTarget::ReadData(IDataObject* data, IEnumFORMATETC* formats, PvlDropData* list, Media* media) {
  FORMATETC drop = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium = {};
  if (data->GetData(&drop, &medium) >= 0) {
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
      auto files = static_cast<HDROP>(::GlobalLock(medium.hGlobal));
      if (files != nullptr) {
        // Index 0xFFFFFFFF asks for the number of files instead of a path.
        UINT count = ::DragQueryFileA(files, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
          char path[PvlDropItem::kPathSize] = {};
          ::DragQueryFileA(files, i, path, sizeof path);
          list->AddFile(path, int32_t(i));
        }
        ::GlobalUnlock(medium.hGlobal);
      }
    }
    ::ReleaseStgMedium(&medium);
    // Success of GetData alone decides this: even a CF_HDROP that yields no path ends here,
    // without falling back to the enumeration.
    return;
  }
  formats->Reset();
  FORMATETC format;
  while (formats->Next(1, &format, nullptr) == S_OK) {
    // The enumerator allocates ptd with the COM task allocator and leaves it to the caller to
    // free. It is then nulled so that the copy made for GetData holds no freed pointer.
    if (format.ptd != nullptr) ::CoTaskMemFree(format.ptd);
    format.ptd = nullptr;
    if ((format.tymed & TYMED_HGLOBAL) == 0) {
      // Only global memory is read: other media give an item without data.
      list->AddData(format.cfFormat, nullptr, 0, format.lindex);
      continue;
    }
    FORMATETC ask = format;
    // tymed is a set of bits, and a source may offer several media at once. Asking for global
    // memory alone, 1 out of 1|4 for example, keeps it from choosing a stream.
    ask.tymed = TYMED_HGLOBAL;
    STGMEDIUM got = {};
    // A format that is announced but not delivered gives no item at all, unlike one in another
    // medium, which gives an item without data.
    if (data->GetData(&ask, &got) != S_OK) continue;
    if (got.tymed != TYMED_HGLOBAL || got.hGlobal == nullptr) {
      ::ReleaseStgMedium(&got);
      list->AddData(format.cfFormat, nullptr, 0, format.lindex);
      continue;
    }
    void* bytes = ::GlobalLock(got.hGlobal);
    // GlobalSize reports the allocated block, which can be larger than what the source asked for,
    // so bytes may follow the real data.
    SIZE_T size = ::GlobalSize(got.hGlobal);
    // From here on media owns the handle, so it must not be released in this loop.
    media->locked.push_back(got);
    list->AddData(format.cfFormat, bytes, size > 0x7FFFFFFF ? 0x7FFFFFFF : int32_t(size), format.lindex);
  }
}

void CPvlDragWin32DropTarget::Deliver(Event event, IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
  if (m_listener == nullptr || PvlOleToken() == nullptr || data == nullptr) return;
  int32_t mods = ModifiersOf(keyState);
  // A listener that leaves the code alone answers 0, the same as when the formats cannot be
  // enumerated. The bool it returns is not looked at.
  int32_t code = 0;
  IEnumFORMATETC* formats = nullptr;
  if (FAILED(data->EnumFormatEtc(DATADIR_GET, &formats)) || formats == nullptr) {
    if (effect != nullptr) *effect = PvlDropEffectOf(0);
    return;
  }
  {
    // Released however the listener leaves, an exception included.
    struct Release {
      void operator()(IEnumFORMATETC* f) const { f->Release(); }
    };
    std::unique_ptr<IEnumFORMATETC, Release> held(formats);
    // Declared before the list so that it is destroyed after it: the global memory stays locked as
    // long as the list exists.
    Media media;
    PvlDropData list;
    list.PrepareImage(32, 32);
    list.continuing = event == Event::Enter ? 0 : 1;
    ReadData(data, formats, &list, &media);
    void* token = PvlOleToken();
    uint32_t* out = reinterpret_cast<uint32_t*>(&code);
    switch (event) {
      case Event::Enter:
        m_listener->OnScreenDragEnter(token, &list, point.x, point.y, mods, out);
        break;
      case Event::Over:
        m_listener->OnScreenDragOver(token, &list, point.x, point.y, mods, out);
        break;
      case Event::Drop:
        m_listener->OnScreenDrop(token, &list, point.x, point.y, mods, out);
        break;
    }
    list.Discard();
  }
  if (effect != nullptr) *effect = PvlDropEffectOf(code);
}

// OLE calls the four methods from its drag loop: an exception from the editor stops here, is
// traced, and the drag is refused (no effect) rather than unwinding into OLE.
HRESULT CPvlDragWin32DropTarget::Refuse(DWORD* effect) {
  if (effect != nullptr) *effect = DROPEFFECT_NONE;
  return E_UNEXPECTED;
}

HRESULT STDMETHODCALLTYPE CPvlDragWin32DropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point,
                                                             DWORD* effect) {
  // Only borrowed: the pointer relies on OLE keeping the data object alive while the drag is over
  // the window.
  m_current = data;
  if (m_helper != nullptr) {
    POINT p = {point.x, point.y};
    m_helper->DragEnter(m_window, data, &p, effect != nullptr ? *effect : 0);
  }
  if (!PvlCallAtBoundary("CPvlDragWin32DropTarget::DragEnter",
                         [&] { Deliver(Event::Enter, data, keyState, point, effect); }))
    return Refuse(effect);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CPvlDragWin32DropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect) {
  if (m_helper != nullptr) {
    POINT p = {point.x, point.y};
    m_helper->DragOver(&p, effect != nullptr ? *effect : 0);
  }
  if (!PvlCallAtBoundary("CPvlDragWin32DropTarget::DragOver",
                         [&] { Deliver(Event::Over, m_current, keyState, point, effect); }))
    return Refuse(effect);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CPvlDragWin32DropTarget::DragLeave() {
  if (m_helper != nullptr) m_helper->DragLeave();
  if (m_listener == nullptr || PvlOleToken() == nullptr) return S_OK;
  // Cleared before the listener runs, so that an exception from it leaves no pointer to a finished
  // drag behind.
  m_current = nullptr;
  if (!PvlCallAtBoundary("CPvlDragWin32DropTarget::DragLeave", [&] { m_listener->OnScreenDragLeave(PvlOleToken()); }))
    return E_UNEXPECTED;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CPvlDragWin32DropTarget::Drop(IDataObject* data, DWORD keyState, POINTL point,
                                                        DWORD* effect) {
  if (m_helper != nullptr) {
    POINT p = {point.x, point.y};
    m_helper->Drop(data, &p, effect != nullptr ? *effect : 0);
  }
  if (!PvlCallAtBoundary("CPvlDragWin32DropTarget::Drop", [&] { Deliver(Event::Drop, data, keyState, point, effect); }))
    return Refuse(effect);
  return S_OK;
}
