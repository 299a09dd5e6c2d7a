/*
 * Turns the ids of a layout's graph rows into live binders. BuildPageFromLayout lends a maker to
 * the page's build; each Make method checks that the control is the graph class it expects, has
 * LayoutBinderRules arrange the ids, and returns a new binder whose constructor at once puts its
 * proxies on the page. The arpeggio pattern binder also gets a reader that copies user patterns
 * out of the synth's memory.
 */
#include "gui/pages/LayoutBinderMaker.h"

#include <cstring>

#include "gui/frame/SynthLayer.h"
#include "gui/graphs/WyCtrlArpAssign.h"
#include "gui/graphs/WyCtrlArpPat.h"
#include "gui/graphs/WyCtrlKeyTrkGraph.h"
#include "gui/graphs/WyCtrlOscImage.h"
#include "gui/graphs/WyCtrlVeloZoneGraph.h"
#include "gui/pages/LayoutBinderRules.h"
#include "gui/pages/PageGraphBinders.h"
#include "link/interfaces/HostProxy.h"
#include "link/interfaces/RemoteSynth.h"
#include "platform/CriticalSection.h"

namespace N58237 {

namespace {

// Copies a user pattern's record out of the memory image under the model lock. The offset counts
// from the first user pattern's record; anything but a whole record of a user pattern is refused.
ArpRecordReader UserPatternReader(IRemoteSynth* synth) {
  // The reader keeps the bare synth pointer, so the synth must outlive the binder that holds the
  // reader.
  return [synth](size_t offset, uint8_t* out) {
    if (synth == nullptr || out == nullptr || offset % ArpPatternView::kRecordBytes != 0) return false;
    // With 424-byte records, offset 848 is index 2, the third user pattern; offset 850 was already
    // refused above as no record start.
    const size_t index = offset / ArpPatternView::kRecordBytes;
    if (index > size_t(ArpPatternRules::kLastUser - ArpPatternRules::kFirstUser)) return false;
    IGlobalArraySection* section = synth->GetArpPatternSection();
    if (section == nullptr) return false;
    // Only a synth that is also a host proxy has a model lock to offer; for another one the copy
    // runs without it.
    auto* host = dynamic_cast<IHostProxy*>(synth);
    CPvlCriticalSection* lock = host != nullptr ? host->GetModelLock() : nullptr;
    if (lock != nullptr) lock->Enter();
    const uint8_t* record = section->GetRecord(ArpPatternRules::kFirstUser + static_cast<int>(index));
    // The copy is made before Leave because the record pointer leads into the section's own data,
    // which the lock guards.
    if (record != nullptr) std::memcpy(out, record, ArpPatternView::kRecordBytes);
    if (lock != nullptr) lock->Leave();
    return record != nullptr;
  };
}

}  // namespace

ZuKeyTrackGraphBinder* ZuLayoutBinderMaker::MakeKeyTrack(ZuSynthLayer* page, CPvlControl* graph,
                                                         const KeyTrackBinderIds& ids) {
  if (page != nullptr) TESKA_THREAD_CHECK(page->GuiThread());
  // The cast gives null for a null graph as well as for one of another class, so the test below
  // covers both and no binder or proxy is made.
  auto* keyTrack = dynamic_cast<CWyCtrlKeyTrkGraph*>(graph);
  if (page == nullptr || keyTrack == nullptr) return nullptr;
  return new ZuKeyTrackGraphBinderImpl(page, keyTrack, KeyTrackRulesFromLayout(ids, page->GetSectionKind()));
}

ZuVelocityZoneGraphBinder* ZuLayoutBinderMaker::MakeVelocityZone(ZuSynthLayer* page, CPvlControl* graph,
                                                                 const VelocityZoneBinderIds& ids) {
  if (page != nullptr) TESKA_THREAD_CHECK(page->GuiThread());
  auto* zones = dynamic_cast<CWyCtrlVeloZoneGraph*>(graph);
  if (page == nullptr || zones == nullptr) return nullptr;
  return new ZuVelocityZoneGraphBinderImpl(page, zones, VeloZoneRulesFromLayout(ids, page->GetSectionKind()));
}

ZuOscImageBinder* ZuLayoutBinderMaker::MakeOscImage(ZuSynthLayer* page, CPvlControl* graph, int paramId, int second) {
  if (page != nullptr) TESKA_THREAD_CHECK(page->GuiThread());
  auto* picture = dynamic_cast<CWyCtrlOscImage*>(graph);
  if (page == nullptr || picture == nullptr) return nullptr;
  return new ZuOscImageBinderImpl(page, picture, OscImageRulesFromLayout(paramId, second));
}

ZuArpPatternBinder* ZuLayoutBinderMaker::MakeArpPattern(ZuSynthLayer* page, CPvlControl* graph, int paramId) {
  if (page != nullptr) TESKA_THREAD_CHECK(page->GuiThread());
  auto* pattern = dynamic_cast<CWyCtrlArpPat*>(graph);
  if (page == nullptr || pattern == nullptr) return nullptr;
  // The pattern id alone does not bring the notes of a user pattern, hence the reader on the
  // page's synth.
  return new ZuArpPatternBinderImpl(page, pattern, ArpPatternRulesFromLayout(paramId, page->GetSectionKind()),
                                    UserPatternReader(page->GetSynth()));
}

ZuArpAssignBinder* ZuLayoutBinderMaker::MakeArpAssign(ZuSynthLayer* page, CPvlControl* graph,
                                                      const std::array<int, 16>& ids) {
  if (page != nullptr) TESKA_THREAD_CHECK(page->GuiThread());
  auto* assign = dynamic_cast<CWyCtrlArpAssign*>(graph);
  if (page == nullptr || assign == nullptr) return nullptr;
  return new ZuArpAssignBinderImpl(page, assign, ArpAssignRulesFromLayout(ids, page->GetSectionKind()));
}

bool BuildPageFromLayout(CTabPageLayer* page, const LayoutRecord* row, CPvlWindow* window, const char* background) {
  if (page == nullptr) return false;
  TESKA_THREAD_CHECK(page->GuiThread());
  // The maker is gone when this function returns, so the build may use the pointer only during the
  // call.
  ZuLayoutBinderMaker binders;  // no state: the binders it makes belong to the page
  return page->BuildFromLayout(row, window, background, &binders);
}

}  // namespace N58237
