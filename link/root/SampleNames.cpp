// The sample-names part: the expansion sample names read from the instrument, and the notices of
// the rows that show them.
#include "link/root/SampleNames.h"

#include <string>

#include "link/root/RemoteSynthImpl.h"
#include "model/ToneAdjustAssign.h"
#include "platform/Clock.h"
#include "platform/Trace.h"
#include "sections/ProgToneAdjustSection.h"
#include "sections/TimbreSetIds.h"

namespace N58237 {

namespace {
namespace osc = ids::ProgOSC;
// A zone's sample rows, one block per zone; OSC2's rows lie OSC1's plus a fixed distance.
constexpr int kZoneStride = osc::kOsc1Zone1Bank - osc::kOsc1Zone0Bank;
constexpr int kOsc2Offset = osc::kOsc2Zone0Bank - osc::kOsc1Zone0Bank;
// ParamIds computes its ids from these distances instead of naming every row. The check covers the
// eighth zone's bank row, and that OSC2's number row lies as far from OSC1's as its bank row does.
static_assert(osc::kOsc1Zone0Bank + 7 * kZoneStride == osc::kOsc1Zone7Bank &&
              osc::kOsc2Zone0Number == osc::kOsc1Zone0Number + kOsc2Offset);

namespace kit = ids::DrumKit;
// A drum key's layers, one block per layer, named on key 0; each key's rows lie a page above the
// previous key's.
constexpr int kLayerStride = kit::kLayer2Bank - kit::kLayer1Bank;
constexpr int kKeyStride = 0x100;
// Checks both ends of the layer layout, since the bank and the sample rows are stepped with the
// same stride.
static_assert(kit::kLayer1Bank + 7 * kLayerStride == kit::kLayer8Bank &&
              kit::kLayer8Sample == kit::kLayer1Sample + 7 * kLayerStride);
}  // namespace

// Each stage builds on the one before: the option information comes first, then the bank lists,
// requested with the count found in the link's state, and then the names of each bank that the
// registries hold. The first failure ends the sequence and is the result.
RemoteResult CSampleNames::Receive() {
  // Cleared before the connection is checked, so without an instrument the registries end up empty
  // and the result is still RSR_OK.
  for (bool drum : {false, true})
    if (CExBankRegistry* registry = m_context.registries.Get(drum)) registry->Clear();
  if (m_context.link == nullptr || !m_context.synth.IsConnected()) return RSR_OK;
  IRemoteMIDI* link = m_context.link.get();
  PCMInfoState* state = link->GetPCMInfoState();
  // Remembers whether this call opened the progress window. If a caller had it open already, it is
  // left open at the end.
  const bool opened = m_context.OpenProgressIfClosed();
  link->WaitWithProgress(200);
  RemoteResult r = RSR_OK;
  // The lambda is called on the spot. A return inside it leaves only the request sequence, so the
  // state reset and the closing of the window below run after a failure too.
  [&] {
    link->BeginProgress("PCM Option Info..", 1000, 1000, 0);
    link->UpdateProgress(50, 50, "PCM Option Info");
    r = link->RequestOptionPCMInfo();
    if (RemoteFailed(r)) return;
    link->WaitWithProgress(100);
    link->BeginProgress("PCM Bank List..", 1000, 1000, 0);
    link->UpdateProgress(50, 50, "Bank List");
    // The bank lists are requested only when the state stands at step 20 after the option
    // information. Otherwise r stays as it was and the sequence goes on with the registries as
    // they are.
    if (state != nullptr && state->step == 20) {
      for (bool multisample : {true, false}) {
        r = link->RequestPCMBankList(multisample, static_cast<size_t>(state->count.load()));
        if (RemoteFailed(r)) return;
        PvlSleepMs(100);
      }
    }
    if (state != nullptr) state->step = 21;
    link->WaitWithProgress(100);
    for (bool drum : {false, true}) {
      CExBankRegistry* registry = m_context.registries.Get(drum);
      if (registry == nullptr) continue;
      for (int i = 0; i < registry->GetBankCount(); ++i) {
        CExBankInfo* bank = registry->GetBankAt(i);
        if (bank == nullptr) continue;
        const int samples = bank->GetSampleCount();
        // Skips a bank that has no samples or whose names are all loaded, which saves a blocking
        // request and its pauses.
        if (samples <= 0 || samples == bank->GetLoadedSampleCount()) continue;
        const std::string label =
            std::string("Synchronize ") + bank->GetLongName() + (drum ? " Drumsample " : " Multisample ") + " Names..";
        link->BeginProgress(label.c_str(), 990, 990, 0);
        link->UpdateProgress(50, 50, "Sample Name List");
        // 33 for each sample: a bank of 40 samples gives 1320. The request below is made with the
        // same product, so the two must change together.
        if (state != nullptr) state->count = 33 * samples;
        TracePrintf("id = %d \n", bank->GetId());
        // The registry is picked by drum but the request takes the opposite flag, so the first
        // round of the loop, with drum false, asks for multisample names.
        r = link->RequestSampleNameList(!drum, bank->GetId(), static_cast<size_t>(33 * samples));
        if (RemoteFailed(r)) {
          TracePrintf("SendLocalSampleInfoReq() error 0x%08X\n", static_cast<unsigned>(r));
          return;
        }
        PvlSleepMs(200);
        link->WaitWithProgress(100);
      }
      link->WaitWithProgress(100);
    }
  }();
  if (RemoteFailed(r))
    TracePrintf("RemoteSynth: Receive PCM Sample List failed 0x%08X\n", static_cast<unsigned>(r));
  else
    NotifyOscSampleParams(true);
  if (state != nullptr) {
    state->step = 0;
    state->count = 0;
  }
  if (opened) m_context.CloseProgress();
  return r;
}

// ---- Sample selections shown on the pages ----

CSampleNames::NoticeIds CSampleNames::ParamIds(bool withBanks) {
  // With banks the lists hold 32 oscillator ids (8 zones, 2 oscillators, 2 rows) and 2048 drum-kit
  // ids (128 keys, 8 layers, 2 rows); without banks, half of each. The tone adjust list has 16
  // entries either way.
  NoticeIds ids;
  for (int zone = 0; zone < 8; ++zone) {
    const int bankId = osc::kOsc1Zone0Bank + kZoneStride * zone;
    const int numberId = osc::kOsc1Zone0Number + kZoneStride * zone;
    if (withBanks) {
      ids.oscillator.push_back(bankId);
      ids.oscillator.push_back(bankId + kOsc2Offset);
    }
    ids.oscillator.push_back(numberId);
    ids.oscillator.push_back(numberId + kOsc2Offset);
  }
  for (int key = 0; key < 128; ++key) {
    for (int layer = 0; layer < 8; ++layer) {
      // For key 2 and layer index 3 this is 0x200 plus three layer strides, added to the first
      // layer's bank or sample row.
      const int block = kKeyStride * key + kLayerStride * layer;
      if (withBanks) ids.drumKit.push_back(kit::kLayer1Bank + block);
      ids.drumKit.push_back(kit::kLayer1Sample + block);
    }
  }
  for (int slot = 0; slot < 8; ++slot) {
    // The row lies 2 past the slot's offset in slots 0 to 7 but 1 past it in slots 8 to 15, so
    // each round adds one slot of either half.
    ids.toneAdjust.push_back(GetToneAdjustSlotOffset(slot) + 2);
    ids.toneAdjust.push_back(GetToneAdjustSlotOffset(slot + 8) + 1);
  }
  return ids;
}

// A section that is no dispatch handler is passed over silently, and so is a null one, for which
// the cast gives null.
void CSampleNames::PostParamInfoChanged(ISection* section, int id) {
  auto* handler = dynamic_cast<IAsyncDispatchHandler*>(section);
  if (handler != nullptr && m_context.dispatcher != nullptr)
    m_context.dispatcher->Dispatch(handler, SM_PARAMINFOCHANGED, id, false);
}

void CSampleNames::NotifyOscSampleParams(bool withBanks) {
  const NoticeIds ids = ParamIds(withBanks);
  ISection* oscillators = nullptr;
  // One row id is enough to find the section: the subsection that holds OSC1's first bank row is
  // sent the OSC2 ids as well.
  if (m_context.progEdit.GetSubSection(osc::kOsc1Zone0Bank, &oscillators) && oscillators != nullptr)
    for (int id : ids.oscillator) PostParamInfoChanged(oscillators, id);
  for (int id : ids.drumKit) PostParamInfoChanged(&m_context.drumKit, id);
  NotifyToneAdjustSampleParams();
}

void CSampleNames::NotifyToneAdjustSampleParams() {
  // The tone adjust offsets do not depend on withBanks; false just keeps the other two lists
  // short.
  const NoticeIds ids = ParamIds(false);
  auto notify = [&](ISoundSection& owner, int base) {
    ISection* toneAdjust = nullptr;
    if (!owner.GetSubSection(base, &toneAdjust) || toneAdjust == nullptr) return;
    for (int offset : ids.toneAdjust) PostParamInfoChanged(toneAdjust, base + offset);
  };
  notify(m_context.progPlay, kProgToneAdjustBase);
  // The page number sits above the low byte of a row id, so timbre 3 has its base 0x300 above
  // timbre 0's. The same 16 offsets are then added to each base.
  for (int t = 0; t < 16; ++t) notify(m_context.combiPlay, (kCombiPlayIds.firstToneAdjustPage + t) << 8);
  for (int t = 0; t < 16; ++t) notify(m_context.multi, (kMultiIds.firstToneAdjustPage + t) << 8);
}

}  // namespace N58237
