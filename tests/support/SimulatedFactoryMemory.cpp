// The simulated instrument's factory memory (see SimulatedProgramRule.h).
#include <cstring>
#include <optional>

#include "model/Accessor.h"
#include "model/FactoryRecords.h"
#include "model/ImageRecords.h"
#include "model/ParamTable.h"
#include "model/ParamTablePool.h"
#include "model/SettingsRecords.h"
#include "teska_factory/FactoryData.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"
#include "tests/support/SimulatedProgramRule.h"

namespace N58237 {
namespace {

using Teska = CSimulatedTeska;

// A timbre or track block's program (bank x 128 + number in two 7-bit bytes at its start).
void SetPartProgram(uint8_t* record, int bank, int number) {
  // Bank 2, number 5 is stored as bytes 05 02, which read back as 2 x 128 + 5 = 261. The offset is
  // that of the first block, so the other parts keep their programs.
  uint8_t* block = record + kCombiTimbreOffset;
  block[0] = static_cast<uint8_t>(number & 0x7F);
  block[1] = static_cast<uint8_t>(bank & 0x7F);
}

// Tempo in hundredths of a beat per minute: 120 x 100.
constexpr uint16_t kTempo120 = 12000;

// A row's accessor in its table, and where its field lies; null for a row the table lacks.
const IAccessorI* RowAccessor(const ParamTableDesc& desc, int id, int* offset) {
  CParamTable* table = CParamTablePool::Get(&desc, 0);
  const int index = table->GetIndex(id);
  // GetIndex gives a negative index for an unknown id, which must not reach the unsigned cast. The
  // offset is written only once a row is found.
  const std::optional<ParamInfo> row = index >= 0 ? table->GetRow(static_cast<uint32_t>(index)) : std::nullopt;
  if (!row) return nullptr;
  *offset = row->offset;
  // The cast also yields null when the accessor is not an integer one, so callers test the pointer
  // even for a row that exists.
  return dynamic_cast<const IAccessorI*>(row->accessor);
}

// A combination is filed where the program it is named after is: its category and sub-category.
void TakeProgramCategory(uint8_t* combi, const uint8_t* program) {
  const struct {
    int programRow, combiRow;
  } rows[] = {{ids::ProgPlay::kCategory, ids::CombiPlay::kCategory},
              {ids::ProgPlay::kSubCategory, ids::CombiPlay::kSubCategory}};
  for (const auto& r : rows) {
    int from = 0, to = 0;
    const IAccessorI* source = RowAccessor(ProgPlayTable, r.programRow, &from);
    const IAccessorI* target = RowAccessor(CombiPlayTable, r.combiRow, &to);
    // Reading and writing through each table's own accessor lets the field sit at a different
    // place in the two records. If either side is missing, the combination keeps its initial
    // category.
    if (source != nullptr && target != nullptr) target->Set(combi, to, source->Get(program, from));
  }
}

}  // namespace

// Fills the memory in dependency order: programs first, because combinations copy names and
// categories from them, and the current records last, because they are copies of stored ones.
void LoadFactoryMemory(CSimulatedTeska& teska) {
  const uint8_t channel = teska.Channel();
  std::memcpy(teska.Global(), DefaultGlobalRecord(), Teska::kGlobalSize);
  // The copy above has just overwritten the channel byte, so the channel saved before it is put
  // back.
  teska.SetChannel(channel);  // the Global byte follows the instrument's channel
  for (int bank = 0; bank < Teska::kProgramBanks; ++bank) {
    // Even banks get the GM programs and odd banks the variations, so bank 2 repeats bank 0.
    const uint8_t* source = bank % 2 == 0 ? GMPrograms() : GMVariationPrograms();
    for (int n = 0; n < 128; ++n)
      std::memcpy(teska.Program(bank, n), source + size_t(n) * Teska::kProgramSize, Teska::kProgramSize);
  }
  for (int bank = 0; bank < Teska::kCombiBanks; ++bank) {
    for (int n = 0; n < 128; ++n) {
      uint8_t* combi = teska.Combi(bank, n);
      std::memcpy(combi, InitCombiRecord(), Teska::kCombiSize);
      // The name, category and program must follow the copy of the initial record, which would
      // otherwise overwrite them.
      std::memcpy(combi, teska.Program(bank, n), kRecordNameBytes);
      TakeProgramCategory(combi, teska.Program(bank, n));
      SetPartProgram(combi, bank, n);
    }
  }
  for (int song = 0; song < Teska::kSongs; ++song) {
    uint8_t* timbres = teska.SongTimbre(song);
    std::memcpy(timbres, InitSongTimbreRecord(), Teska::kSongTimbreSize);
    uint8_t* ctrl = teska.SongCtrl(song);
    std::memcpy(ctrl, SongCtrlDefault(), Teska::kSongCtrlSize);
    // Low byte first: 12000 is 0x2EE0, so the bytes are E0 2E. The timbre record takes the same
    // two bytes because a song has one tempo held in both places.
    ctrl[4] = static_cast<uint8_t>(kTempo120 & 0xFF);
    ctrl[5] = static_cast<uint8_t>(kTempo120 >> 8);
    timbres[kSongTempoOffset] = ctrl[4];
    timbres[kSongTempoOffset + 1] = ctrl[5];
    // Every song starts as absent; the loop below marks only the factory songs as existing.
    teska.SetSongExists(song, false);
  }
  // The factory songs are in use, each playing the program of its number.
  for (const factory::FactorySong& song : factory::kFactorySongs) {
    SetPartProgram(teska.SongTimbre(song.song), 0, song.song);
    teska.SetSongExists(song.song, true);
    SetRecordName(teska.SongTimbre(song.song), song.name);
  }
  // The loop indexes the kit list by drum kit number, so a shorter list would be read past its
  // end.
  static_assert(factory::kMemoryKitCount == Teska::kDrumKits);
  for (int kit = 0; kit < Teska::kDrumKits; ++kit) {
    const factory::MemoryKit& memoryKit = factory::kMemoryKits[kit];
    std::memcpy(teska.DrumKit(kit), GMDrumKits() + size_t(memoryKit.gmKit) * Teska::kDrumKitSize, Teska::kDrumKitSize);
    SetRecordName(teska.DrumKit(kit), memoryKit.name);
  }
  static_assert(factory::kArpUserPatternCount == Teska::kArpPatterns);
  for (int p = 0; p < Teska::kArpPatterns; ++p)
    std::memcpy(teska.ArpPattern(p), FactoryArpPatterns() + size_t(p) * Teska::kArpPatternSize, Teska::kArpPatternSize);
  // Slot 0 of bank 0 and song 0 become the current sounds, and the selections set below name those
  // same slots.
  std::memcpy(teska.CurrentProgram(), teska.Program(0, 0), Teska::kProgramSize);
  std::memcpy(teska.CurrentCombi(), teska.Combi(0, 0), Teska::kCombiSize);
  std::memcpy(teska.CurrentSongTimbre(), teska.SongTimbre(0), Teska::kSongTimbreSize);
  teska.SetProgramSelection(0, 0);
  teska.SetCombiSelection(0, 0);
  teska.SetCurrentSong(0);
}

// Writes only the tempo words and leaves all other bytes as they were.
void LoadFillerMemory(CSimulatedTeska& teska) {
  auto put = [](uint8_t* at) {
    at[0] = static_cast<uint8_t>(kTempo120 & 0xFF);
    at[1] = static_cast<uint8_t>(kTempo120 >> 8);
  };
  for (int song = 0; song < Teska::kSongs; ++song) {
    put(teska.SongCtrl(song) + 4);
    put(teska.SongTimbre(song) + kSongTempoOffset);
  }
  put(teska.CurrentSongTimbre() + kSongTempoOffset);  // the current song's, likewise
}

}  // namespace N58237
