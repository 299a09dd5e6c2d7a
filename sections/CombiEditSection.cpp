/*
 * Presents the current combination's record as a name and sixteen tracks, each track a section
 * over its own block in that record. The page in bits 8-15 of an id decides where a request goes:
 * track pages go to the tracks, other ids to this section. Init places the tracks and this section
 * on one shared buffer.
 */
#include "sections/CombiEditSection.h"

#include "sections/CombiRecord.h"
#include "sections/TimbreSetIds.h"
#include "teska_tables/Tables.h"

namespace N58237 {

namespace {
// The tracks sit on the pages of the combination play section's timbres.
constexpr int kFirstTrackPage = kCombiPlayIds.firstTimbrePage;

// Track t of a page, -1 for other pages and ids.
int TrackOf(int id) {
  // With the first track page at 0x0C, id 0x0E02 lies on page 0x0E and gives track 2.
  int t = ((id >> 8) & 0xFF) - kFirstTrackPage;
  return id >= 0 && t >= 0 && t < kTimbreCount ? t : -1;
}
}  // namespace

void CCombiEditSectionImpl::Init(IHostProxy* owner, IProgRTCLink* rtc, SynthMemoryImage* image) {
  m_rtc = rtc;
  uint8_t* record = image != nullptr ? image->CurrentCombi() : nullptr;
  const uint8_t* init = InitCombiRecord();
  for (int t = 0; t < kTimbreCount; ++t) {
    // Track 3 begins at 836 + 112 * 3 = 1172, in the record and in the init record alike.
    int offset = kTimbreOffset + kTimbreBytes * t;
    m_tracks[static_cast<size_t>(t)].Init(owner, &CombiTrackTable, PC_COMBIEDIT, (kFirstTrackPage + t) << 8,
                                          record != nullptr ? record + offset : nullptr, kTimbreBytes, init + offset);
  }
  InitSection(owner, &CombiEditTable, 0, PC_COMBIEDIT, record, kCombiRecordSize, init);
}

bool CCombiEditSectionImpl::GetSubSection(int id, ISection** out) {
  if (out == nullptr) return false;
  int t = TrackOf(id);
  if (t >= 0) {
    *out = &m_tracks[static_cast<size_t>(t)];
  } else {
    *out = this;
  }
  return true;
}

void CCombiEditSectionImpl::RefreshAll(const ModeTransition* transition) {
  for (auto& track : m_tracks) track.PostSectionChanged();
  PostSectionChanged();
  if (m_rtc != nullptr) m_rtc->RefreshAll(transition);
}

void CCombiEditSectionImpl::OnRcvParamChange(int id, int value, int extra) {
  int t = TrackOf(id);
  if (t >= 0) {
    m_tracks[static_cast<size_t>(t)].OnRcvParamChange(id, value, extra);
    return;
  }
  ParamInfo row;
  if (!GetParamInfoByID(id, &row) || IsProtectedRow(row) || row.type == PT_LABEL || row.type == PT_STRING) return;
  int stored = 0;
  // The change is announced only when WriteRowValue returns true.
  if (WriteRowValue(row, value, &stored)) OnParamChanged(id, extra);
}

}  // namespace N58237
