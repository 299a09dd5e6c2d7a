/*
 * Builds the sixteen timbres and their tone adjusts over the current combination's record and
 * routes pages to them. Init hands the same timbre block to both members of a pair, with the tone
 * adjust working on a part inside it, and lets them know each other and share one program scratch.
 * PartSection and ReceivePartChange split pages by the same two ranges, so a change to the page
 * layout must reach both.
 */
#include "sections/CombiPlaySection.h"

#include "sections/CombiRecord.h"
#include "teska_tables/Tables.h"

namespace N58237 {

void CCombiPlaySectionImpl::Init(IHostProxy* owner, ICombiRTCLink* rtc, ISection* arpPattern, SynthMemoryImage* image,
                                 IProgEffectSlot* const effects[kSlotCount]) {
  m_arpPattern = arpPattern;
  uint8_t* record = image != nullptr ? image->CurrentCombi() : nullptr;
  InitTimbreSet(owner, rtc, image, record, effects);
  const uint8_t* init = InitCombiRecord();
  for (int t = 0; t < kTimbreCount; ++t) {
    size_t i = static_cast<size_t>(t);
    int offset = kTimbreOffset + kTimbreBytes * t;
    int idBase = (m_ids.firstTimbrePage + t) << 8;
    uint8_t* block = record != nullptr ? record + offset : nullptr;
    m_timbres[i].Init(owner, &CombiTimbreTable, PC_COMBIPLAY, idBase, block, kTimbreBytes, init + offset,
                      &m_toneAdjusts[i], &m_scratch, rtc, this, t);
    // The tone adjust gets its first page and t apart and adds them itself, whereas the timbre got
    // a finished id base, 0x0E00 for t = 2.
    m_toneAdjusts[i].Init(owner, &ToneAdjustTable, PC_COMBIPLAY, m_ids.firstToneAdjustPage,
                          block != nullptr ? block + kTimbreToneAdjustOffset : nullptr, t, &m_scratch, this,
                          m_ids.toneAdjustFollow, &m_timbres[i], idBase);
  }
  InitSection(owner, &CombiPlayTable, 0, PC_COMBIPLAY, record, kCombiRecordSize, init);
}

ISection* CCombiPlaySectionImpl::PartSection(int page) {
  int t = page - m_ids.firstTimbrePage;
  if (t >= 0 && t < kTimbreCount) return &m_timbres[static_cast<size_t>(t)];
  // Page 0x1E is 18 past the first timbre page, beyond the sixteen, but 2 past the first tone
  // adjust page, so it finds tone adjust 2.
  t = page - m_ids.firstToneAdjustPage;
  if (t >= 0 && t < kTimbreCount) return &m_toneAdjusts[static_cast<size_t>(t)];
  return nullptr;
}

bool CCombiPlaySectionImpl::ReceivePartChange(int page, int id, int value, int extra) {
  int t = page - m_ids.firstTimbrePage;
  if (t >= 0 && t < kTimbreCount) {
    m_timbres[static_cast<size_t>(t)].OnRcvParamChange(id, value, extra);
    // True says that the page belongs to a part, not that the value was stored.
    return true;
  }
  t = page - m_ids.firstToneAdjustPage;
  if (t >= 0 && t < kTimbreCount) {
    m_toneAdjusts[static_cast<size_t>(t)].OnRcvParamChange(id, value, extra);
    return true;
  }
  return false;
}

void CCombiPlaySectionImpl::RefreshParts() {
  for (auto& timbre : m_timbres) timbre.Refresh();
  for (auto& toneAdjust : m_toneAdjusts) toneAdjust.PostSectionChanged();
}

void CCombiPlaySectionImpl::ClearTimbreEditorBytes() {
  for (auto& timbre : m_timbres) timbre.ClearEditorByte();
}

}  // namespace N58237
