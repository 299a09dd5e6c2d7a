#pragma once
// The OLE drop target of a framework window: turns drag and drop on the window into the four
// screen-coordinate operations of the window's CPvlDragListener, with a drop data list built
// afresh for every event, the modifier bits and an effect code the listener chooses. It also
// feeds the shell's drag-image helper so the dragged picture shows over the window.
// GUI thread only (OLE calls it on the thread that registered it). The four drag methods are
// entries from Windows: an exception from the listener stops in them and refuses the drag.
//
// Reference counting is the ordinary COM one: the window keeps one reference, the registration
// another; RevokeDragDrop gives the registration's back and the window's Release frees the object.
#include <ole2.h>
#include <shlobj.h>
#include <windows.h>

#include <cstdint>
#include <vector>

class CPvlDragListener;
struct PvlDropData;

class CPvlDragWin32DropTarget : public IDropTarget {
 public:
  CPvlDragWin32DropTarget(HWND window, CPvlDragListener* listener);
  CPvlDragWin32DropTarget(const CPvlDragWin32DropTarget&) = delete;
  CPvlDragWin32DropTarget& operator=(const CPvlDragWin32DropTarget&) = delete;

  // Creates the target with the caller's reference and registers it; null (nothing left) when
  // the registration fails.
  static CPvlDragWin32DropTarget* Register(HWND window, CPvlDragListener* listener);
  // Revokes the registration and drops the caller's reference.
  void Unregister();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

  // Fills list from the data object: the files of CF_HDROP when it is offered, else one item per
  // enumerated format that GetData delivers (global memory only; any other medium gives an item
  // without data). Locked media are kept in media until ReleaseMedia.
  struct Media {
    Media() = default;
    Media(const Media&) = delete;
    Media& operator=(const Media&) = delete;
    // Unlocks and releases every medium.
    ~Media();
    std::vector<STGMEDIUM> locked;
  };
  static void ReadData(IDataObject* data, IEnumFORMATETC* formats, PvlDropData* list, Media* media);

  // Modifier bits of a drag: Shift and Ctrl from the OLE key state, Alt from the keyboard.
  static int32_t ModifiersOf(DWORD keyState);

  LONG GetRefCount() const { return m_refs; }
  bool HasHelper() const { return m_helper != nullptr; }

 private:
  virtual ~CPvlDragWin32DropTarget();
  enum class Event { Enter, Over, Drop };
  void Deliver(Event event, IDataObject* data, DWORD keyState, POINTL point, DWORD* effect);
  // The answer after an exception was stopped: no effect, and a failure.
  static HRESULT Refuse(DWORD* effect);

  LONG m_refs = 0;
  IDataObject* m_current = nullptr;  // of the last DragEnter; no reference taken
  CPvlDragListener* m_listener;
  HWND m_window;
  IDropTargetHelper* m_helper = nullptr;
};
