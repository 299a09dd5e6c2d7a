// The drop target: what a drag carries to the listener, the modifier bits and the effect OLE
// receives; and the counted OLE start-up.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/framework/PvlDragListener.h"
#include "gui/framework/PvlDragWin32DropTarget.h"
#include "gui/framework/PvlDropData.h"
#include "gui/framework/PvlOle.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/BoundaryCapture.h"

namespace {

// A drag source's data object: some files (CF_HDROP) and formats with bytes, each offered in
// global memory or only as a stream.
class FakeDataObject : public IDataObject {
 public:
  // Describes one offered format. A tymed without TYMED_HGLOBAL is still enumerated but GetData
  // refuses it, which is how a test offers a format as a stream only. The lindex is handed out by
  // the enumerator alone; GetData does not look at it.
  struct Format {
    CLIPFORMAT format;
    std::string bytes;
    DWORD tymed = TYMED_HGLOBAL;
    LONG lindex = -1;
  };
  std::vector<std::string> files;
  std::vector<Format> formats;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The reference count is a constant because the object lives on the stack or inside the fixture,
  // so a Release must not delete it.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  // Each successful call hands out a fresh global block. STGMEDIUM{} leaves pUnkForRelease null,
  // so the receiver owns the block and frees it by releasing the medium.
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override {
    if (f->cfFormat == CF_HDROP) {
      if (files.empty() || !(f->tymed & TYMED_HGLOBAL)) return DV_E_FORMATETC;
      std::string list;
      // CF_HDROP wants each name ended by a NUL and the whole list by one more: two files "a" and
      // "b" become a, NUL, b, NUL, NUL.
      for (const std::string& name : files) list += name + '\0';
      list += '\0';
      HGLOBAL g = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(DROPFILES) + list.size());
      auto* drop = static_cast<DROPFILES*>(::GlobalLock(g));
      *drop = DROPFILES{};
      // The names start right behind the header. fWide stays 0 from the value-initialisation, so
      // they are read as single-byte characters.
      drop->pFiles = sizeof(DROPFILES);
      std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size());
      ::GlobalUnlock(g);
      *m = STGMEDIUM{};
      m->tymed = TYMED_HGLOBAL;
      m->hGlobal = g;
      return S_OK;
    }
    for (const Format& k : formats) {
      if (k.format != f->cfFormat) continue;
      // The medium must be global memory on both sides, the offer and the request. The first entry
      // with the format decides; a later one with the same format is not tried.
      if (!(k.tymed & f->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
      // The block is sized from the bytes alone, with no terminator added, so "hello" asks for 5
      // bytes.
      HGLOBAL g = ::GlobalAlloc(GMEM_MOVEABLE, k.bytes.size());
      std::memcpy(::GlobalLock(g), k.bytes.data(), k.bytes.size());
      ::GlobalUnlock(g);
      *m = STGMEDIUM{};
      m->tymed = TYMED_HGLOBAL;
      m->hGlobal = g;
      return S_OK;
    }
    return DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    // COM expects ptd to be null even when the call is not implemented, since a caller may
    // otherwise try to free it.
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> list;
    // Files are announced first, ahead of the formats in their own order. That order gives the
    // item indexes the tests expect.
    if (!files.empty()) list.push_back({CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    for (const Format& k : formats) list.push_back({k.format, nullptr, DVASPECT_CONTENT, k.lindex, k.tymed});
    // The shell's enumerator keeps its own copy of the array, so the local list may go out of
    // scope.
    return ::SHCreateStdEnumFmtEtc(UINT(list.size()), list.data(), out);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
};

// An owning copy of a drop item, so that it can be compared after the drag call has returned.
struct Item {
  int32_t format;
  std::string bytes;  // the data, or "<null>"
  int32_t size;
  int32_t index;
  std::string path;
  bool operator==(const Item&) const = default;
};

struct DragRecorder : CPvlDragListener {
  std::vector<std::string> events;
  // Holds the items of the latest event only, whereas events and continuing grow over the whole
  // drag.
  std::vector<Item> items;
  std::vector<int32_t> continuing;
  int32_t mods = -1;
  // The answer written to every enter, over and drop. The tests below pin the codes: 1 is move, 2
  // copy, 3 link, and 0 and 4 give no effect.
  uint32_t effectCode = 0;
  bool hadImage = false;
  void Take(const char* name, PvlDropData* data, int32_t m, uint32_t* effect) {
    events.push_back(name);
    continuing.push_back(data->continuing);
    hadImage = data->image != nullptr;
    items.clear();
    for (const PvlDropItem& i : data->items) {
      // Built from pointer and size because the data need not end in a NUL; null data is kept
      // distinct from empty data.
      std::string bytes = i.data ? std::string(static_cast<const char*>(i.data), size_t(i.size)) : "<null>";
      items.push_back({i.format, bytes, i.size, i.index, i.path});
    }
    mods = m;
    *effect = effectCode;
  }
  bool OnScreenDragEnter(void*, PvlDropData* d, int32_t, int32_t, int32_t m, uint32_t* e) override {
    Take("enter", d, m, e);
    return true;
  }
  bool OnScreenDragOver(void*, PvlDropData* d, int32_t, int32_t, int32_t m, uint32_t* e) override {
    Take("over", d, m, e);
    return true;
  }
  // A leave brings no data, so it adds a name to events but nothing to continuing.
  bool OnScreenDragLeave(void*) override {
    events.push_back("leave");
    return true;
  }
  bool OnScreenDrop(void*, PvlDropData* d, int32_t, int32_t, int32_t m, uint32_t* e) override {
    Take("drop", d, m, e);
    return true;
  }
};

class DropTargetTest : public guitest::GdiplusTest {
 protected:
  void SetUp() override {
    GdiplusTest::SetUp();
    // OLE has to be running before a window can be registered as a drop target; TearDown undoes
    // the steps in reverse.
    ASSERT_TRUE(PvlOleInitialize());
    window =
        ::CreateWindowExA(0, "STATIC", "drop", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    target = CPvlDragWin32DropTarget::Register(window, &listener);
    ASSERT_NE(target, nullptr);
  }
  void TearDown() override {
    target->Unregister();
    ::DestroyWindow(window);
    PvlOleUninitialize();
    GdiplusTest::TearDown();
  }
  HWND window = nullptr;
  DragRecorder listener;
  CPvlDragWin32DropTarget* target = nullptr;
  FakeDataObject data;
  POINTL point{5, 6};
};

TEST_F(DropTargetTest, DroppedFilesBecomeFileItemsEvenBesideOtherFormats) {
  data.files = {"C:\\a.TSKall", "C:\\b.bnk", "C:\\c"};
  data.formats = {{CF_TEXT, "text"}};
  DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  listener.effectCode = 2;
  target->DragEnter(&data, MK_SHIFT | MK_CONTROL, point, &effect);
  EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
  // Format 15 is CF_HDROP. Each file is an item of its own with a path and no data, numbered from
  // 0, and the CF_TEXT offer beside them yields no item.
  EXPECT_EQ(listener.items, (std::vector<Item>{{15, "<null>", 0, 0, "C:\\a.TSKall"},
                                               {15, "<null>", 0, 1, "C:\\b.bnk"},
                                               {15, "<null>", 0, 2, "C:\\c"}}));
  EXPECT_EQ(listener.mods & 3, 3);
  EXPECT_TRUE(listener.hadImage);
  // DragOver is given no data object, so the items must come from what DragEnter kept; continuing
  // is therefore 1 from here on.
  target->DragOver(0, point, &effect);
  listener.effectCode = 1;
  target->Drop(&data, 0, point, &effect);
  EXPECT_EQ(effect, DWORD(DROPEFFECT_MOVE));
  EXPECT_EQ(listener.events, (std::vector<std::string>{"enter", "over", "drop"}));
  EXPECT_EQ(listener.continuing, (std::vector<int32_t>{0, 1, 1}));
}

TEST_F(DropTargetTest, WithoutFilesEveryFormatInGlobalMemoryGivesItsBytes) {
  // An lindex of -1 makes the item's index its position in the enumeration, here 0 and 1; the
  // third format's explicit 7 is passed through instead of its position 2.
  data.formats = {
      {CF_TEXT, "hello"}, {CLIPFORMAT(0xC123), "streamed", TYMED_ISTREAM}, {CF_UNICODETEXT, "wide", TYMED_HGLOBAL, 7}};
  DWORD effect = DROPEFFECT_COPY;
  target->DragEnter(&data, 0, point, &effect);
  // A format offered only in another medium gives an item without data.
  EXPECT_EQ(listener.items,
            (std::vector<Item>{
                {CF_TEXT, "hello", 5, 0, ""}, {0xC123, "<null>", 0, 1, ""}, {CF_UNICODETEXT, "wide", 4, 7, ""}}));
  EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));  // the listener left the code at 0
  for (uint32_t code : {3u, 4u}) {
    listener.effectCode = code;
    target->DragOver(0, point, &effect);
    EXPECT_EQ(effect, code == 3 ? DWORD(DROPEFFECT_LINK) : DWORD(DROPEFFECT_NONE));
  }
  target->DragLeave();
  EXPECT_EQ(listener.events.back(), "leave");
}

// A listener that throws from every drag event: each of the four entries stops the exception,
// reports it by name, refuses the drag and answers a failure to OLE.
TEST_F(DropTargetTest, AnExceptionFromTheListenerStopsAtEachEntry) {
  struct Throwing : DragRecorder {
    bool OnScreenDragEnter(void*, PvlDropData*, int32_t, int32_t, int32_t, uint32_t*) override {
      throw std::runtime_error("enter");
    }
    bool OnScreenDragOver(void*, PvlDropData*, int32_t, int32_t, int32_t, uint32_t*) override {
      throw std::runtime_error("over");
    }
    bool OnScreenDragLeave(void*) override { throw std::runtime_error("leave"); }
    bool OnScreenDrop(void*, PvlDropData*, int32_t, int32_t, int32_t, uint32_t*) override {
      throw std::runtime_error("drop");
    }
  } throwing;
  // A window of its own, because the fixture's window already has a drop target and OLE accepts
  // one per window.
  HWND w = ::CreateWindowExA(0, "STATIC", "throws", 0, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  CPvlDragWin32DropTarget* t = CPvlDragWin32DropTarget::Register(w, &throwing);
  ASSERT_NE(t, nullptr);
  data.formats = {{CF_TEXT, "x"}};
  BoundaryCapture capture;
  DWORD effect = DROPEFFECT_COPY;
  EXPECT_TRUE(FAILED(t->DragEnter(&data, 0, point, &effect)));
  EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
  // Set back to copy before each entry, so that finding DROPEFFECT_NONE afterwards proves this
  // entry wrote it.
  effect = DROPEFFECT_COPY;
  EXPECT_TRUE(FAILED(t->DragOver(0, point, &effect)));
  EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
  EXPECT_TRUE(FAILED(t->DragLeave()));
  effect = DROPEFFECT_COPY;
  EXPECT_TRUE(FAILED(t->Drop(&data, 0, point, &effect)));
  EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
  EXPECT_EQ(
      capture.Reports(),
      (std::vector<std::string>{"CPvlDragWin32DropTarget::DragEnter: enter", "CPvlDragWin32DropTarget::DragOver: over",
                                "CPvlDragWin32DropTarget::DragLeave: leave", "CPvlDragWin32DropTarget::Drop: drop"}));
  t->Unregister();
  ::DestroyWindow(w);
}

TEST(OleCountTest, OnlyTheOuterPairStartsAndStopsOle) {
  ASSERT_EQ(PvlOleCount(), 0);
  EXPECT_TRUE(PvlOleInitialize());
  EXPECT_TRUE(PvlOleInitialize());
  // The count goes from 2 to 1, so OLE stays up and the token is still there; the next release
  // reaches 0 and clears it.
  EXPECT_TRUE(PvlOleUninitialize());
  EXPECT_NE(PvlOleToken(), nullptr);
  EXPECT_TRUE(PvlOleUninitialize());
  EXPECT_EQ(PvlOleToken(), nullptr);
  // An unmatched release leaves the count below 0: the next start only brings it back.
  EXPECT_FALSE(PvlOleUninitialize());
  EXPECT_EQ(PvlOleCount(), -1);
  // This moves the count from -1 to 0 without starting OLE, hence false and no token. It also
  // leaves the count at 0 for whichever test runs next.
  EXPECT_FALSE(PvlOleInitialize());
  EXPECT_EQ(PvlOleCount(), 0);
  EXPECT_EQ(PvlOleToken(), nullptr);
}

TEST(DropTargetNoOleTest, WithoutOleTheListenerHearsNothing) {
  ASSERT_EQ(PvlOleToken(), nullptr);
  DragRecorder listener;
  HWND w = ::CreateWindowExA(0, "STATIC", "x", 0, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  ::OleInitialize(nullptr);
  // OLE was started directly, not through PvlOleInitialize, so registration can succeed while the
  // framework's token stays null.
  CPvlDragWin32DropTarget* t = CPvlDragWin32DropTarget::Register(w, &listener);
  ASSERT_NE(t, nullptr);
  FakeDataObject data;
  data.formats = {{CF_TEXT, "x"}};
  DWORD effect = DROPEFFECT_COPY;
  t->DragEnter(&data, 0, POINTL{0, 0}, &effect);
  t->DragLeave();
  EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));  // left as OLE passed it
  EXPECT_TRUE(listener.events.empty());
  // Unregistering comes before OLE is shut down and the window destroyed, as revoking a drop
  // target needs both.
  t->Unregister();
  ::OleUninitialize();
  ::DestroyWindow(w);
}

}  // namespace
