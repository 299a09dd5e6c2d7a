/*
 * Keeps the state of a sound browser page and carries out its clicks, picks, OK and Cancel. The
 * filters and the selection live in the shared BlueBrowserData, while the switches, the list and
 * the texts are this page's own copy, refreshed from it. A filter click writes to the shared data
 * and notifies the browsers; OnFilterChanged then only raises a request, and the next OnIdle
 * refills the list. A pick stores the selection first and then has the pages show it.
 */
#include "gui/browsers/SoundBrowserModel.h"

#include "gui/frame/PageQueries.h"
#include "link/interfaces/RemoteResult.h"
#include "model/Bank.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

namespace N58237 {
namespace {

// OK may be reached again from inside its own message boxes: a nested call returns at once.
bool g_inOk = false;

// Gives the position of the category byte within a sound's data. For other modes -1 tells
// FillSoundList to read nothing, so their sounds keep category -1 and show only while the category
// filter is -1.
int CategoryOffset(int group) {
  if (group == SK_COMBIPLAY) return kCombiCategoryByte;
  if (group == SK_PROGPLAY) return kProgramCategoryByte;
  return -1;
}

}  // namespace

CSoundBrowserModel::CSoundBrowserModel(BlueBrowserData* data) : m_data(data) {}

int CSoundBrowserModel::Group() const { return Synth() != nullptr ? Synth()->GetSoundModeGroup() : kModeGroupNone; }

void CSoundBrowserModel::Build() {
  {
    // A pending request is dropped because the fill below does its work. The inner block lets the
    // lock go before the filling starts.
    CPvlScopedLock lock(&m_rebuildLock);
    m_rebuildRequested = false;
  }
  // The selection and filters are reset first, since FillSoundList reads the filters and
  // ShowSelection reads the selection.
  m_data->SelectSound(kNoSound);
  m_data->SetCategoryFilterValue(-1);
  m_data->SetBankFilterValue(-1);
  FillCategoryList();
  FillBankList();
  FillSoundList();
  ShowSelection();
}

// Switch 0 is "ALL" and switch i stands for category i - 1. Calling this resets the category
// filter, so a caller that wants to keep it must save it, as OnFilterChanged does.
void CSoundBrowserModel::FillCategoryList() {
  m_data->SetCategoryFilterValue(-1);
  m_categories[0] = {"ALL", true, false};
  for (int i = 1; i < kCategorySwitchCount; ++i) {
    std::string name;
    if (GetCategoryName(name, Synth(), Group(), i - 1, true)) {
      m_categories[i] = {name, true, false};
    } else {
      // A category without a name gets a blank, disabled switch, which ClickCategory ignores.
      m_categories[i] = {};
    }
  }
  // Adding 1 turns a filter value into a switch index: -1 lights switch 0, category 4 would light
  // switch 5.
  m_categories[m_data->GetCategoryFilter() + 1].lit = true;
  StateChanged();
}

void CSoundBrowserModel::FillBankList() {
  m_data->SetBankFilterValue(-1);
  int group = Group();
  IBankList* list = Synth() != nullptr ? Synth()->GetBankList(group) : nullptr;
  if (list == nullptr) {
    // No bank list for the mode: the bank switches stay empty.
    for (BrowserSwitchState& bank : m_banks) bank = {};
    StateChanged();
    return;
  }
  m_banks[0] = {"ALL", true, false};
  for (int i = 1; i < kBankSwitchCount; ++i) {
    IBank* bank = list->GetBank(i - 1);
    // With fewer than two banks there is nothing to choose between, so only "ALL" remains usable.
    if (bank == nullptr || list->GetCount() < 2) {
      m_banks[i] = {};
    } else {
      // Bank validity is asked for programs only; in other modes an existing bank is usable.
      bool usable = group != SK_PROGPLAY || Synth()->IsValidBank(SK_PROGPLAY, i - 1);
      m_banks[i] = {bank->GetName(), usable, false};
    }
  }
  m_banks[m_data->GetBankFilter() + 1].lit = true;
  StateChanged();
}

void CSoundBrowserModel::FillSoundList() {
  int group = Group();
  IBankList* list = Synth() != nullptr ? Synth()->GetBankList(group) : nullptr;
  m_items.clear();
  // The old index and scroll position refer to the cleared items, so they are reset before the
  // early return too.
  m_selectedItem = -1;
  m_scrollMaximum = 0;
  m_topColumn = 0;
  if (list == nullptr) {
    StateChanged();
    return;
  }
  int categoryFilter = m_data->GetCategoryFilter();
  int bankFilter = m_data->GetBankFilter();
  int offset = CategoryOffset(group);
  for (int b = 0; b < list->GetCount(); ++b) {
    IBank* bank = list->GetBank(b);
    if (bank == nullptr) continue;
    // Sounds of an unavailable bank are still listed, but with their number alone and not
    // selectable.
    bool available = group != SK_PROGPLAY || Synth()->IsValidBank(SK_PROGPLAY, b);
    for (int n = 0; n < bank->GetCount(); ++n) {
      ISound* sound = bank->GetSound(n);
      if (sound == nullptr) continue;
      int category = -1;
      uint8_t byte = 0;
      // If the byte cannot be read the category stays -1, and the sound appears only when no
      // category is filtered.
      if (offset >= 0 && sound->Read(&byte, offset, 1) == 1) category = SoundCategoryFromByte(byte);
      if (categoryFilter != -1 && categoryFilter != category) continue;
      if (bankFilter != -1 && bankFilter != b) continue;
      BrowserItem item;
      FormatSoundNumber(item.text, Synth(), group, b, n);
      if (available) {
        item.id = SoundItemId(b, n);
        item.text += " " + sound->GetName();
      } else {
        item.selectable = false;
      }
      m_items.push_back(std::move(item));
    }
  }
  m_scrollMaximum = SoundListScrollMaximum(static_cast<int>(m_items.size()));
  m_topColumn = 0;
  StateChanged();
}

void CSoundBrowserModel::SelectItemById(int id) {
  m_selectedItem = FindBrowserItem(m_items, id);
  // An unknown id leaves nothing selected and the scroll position as it was.
  if (m_selectedItem < 0) return;
  // Bring the item's column into view with the least scrolling.
  int column = m_selectedItem / kSoundListRows;
  if (column < m_topColumn) m_topColumn = column;
  // With 23 rows and 3 columns, item 100 lies in column 4; from top column 0 the list moves to 2,
  // so columns 2 to 4 show.
  if (column >= m_topColumn + kSoundListColumns) m_topColumn = column - kSoundListColumns + 1;
  if (m_topColumn > m_scrollMaximum) m_topColumn = m_scrollMaximum;
}

void CSoundBrowserModel::ShowSelection() {
  m_selectedItem = -1;
  SoundDesignation selection = m_data->GetSelection();
  if (selection == kNoSound) {
    m_okEnabled = false;
    m_okLit = false;
  } else {
    // The filters may hide the selected sound. OK is enabled by the selection in the shared data,
    // while the text below depends on the item being found in the list.
    SelectItemById(SoundItemId(selection.bank, selection.number));
    m_okEnabled = true;
    m_okLit = true;
  }
  m_cancelEnabled = true;
  m_cancelLit = true;
  int group = Group();
  if (m_selectedItem >= 0) {
    std::string number, name;
    FormatSoundNumber(number, Synth(), group, selection.bank, selection.number);
    GetSoundDisplayName(name, Synth(), group, selection.bank, selection.number, false, false);
    m_selectedText = number + " " + name;
  } else {
    m_selectedText = "UNSELECTED";
  }
  std::string category, sub;
  int c = GetSoundCategory(Synth(), group, selection.bank, selection.number);
  GetCategoryName(category, Synth(), group, c, true);
  GetSubCategoryName(sub, Synth(), group, c, GetSoundSubCategory(Synth(), group, selection.bank, selection.number),
                     true);
  m_categoryText = "Category " + category + " (" + sub + ")";
  StateChanged();
}

void CSoundBrowserModel::SetCategoryFilter(int category) {
  int old = m_data->GetCategoryFilter();
  // The selection is dropped only on a change from one category to another: 3 to 5 clears it,
  // while 3 to "ALL" or "ALL" to 5 keeps it. RebuildList later deals with a kept sound that the
  // new list lacks.
  if (old != -1 && category != -1 && old != category) m_data->SelectSound(kNoSound);
  m_data->SetCategoryFilterValue(category);
  m_data->NotifyBrowsers(this, false);
}

void CSoundBrowserModel::SetBankFilter(int bank) {
  int old = m_data->GetBankFilter();
  // The same rule as for categories: moving to or from "ALL" keeps the selection.
  if (old != -1 && bank != -1 && old != bank) m_data->SelectSound(kNoSound);
  m_data->SetBankFilterValue(bank);
  m_data->NotifyBrowsers(this, false);
}

void CSoundBrowserModel::ClickCategory(int subId) {
  // The range is tested before the array is indexed, so any sub-id may be passed.
  if (subId < 0 || subId >= kCategorySwitchCount || !m_categories[subId].enabled) return;
  for (int i = 0; i < kCategorySwitchCount; ++i) m_categories[i].lit = i == subId;
  SetCategoryFilter(subId - 1);
}

void CSoundBrowserModel::ClickBank(int subId) {
  if (subId < 0 || subId >= kBankSwitchCount || !m_banks[subId].enabled) return;
  for (int i = 0; i < kBankSwitchCount; ++i) m_banks[i].lit = i == subId;
  SetBankFilter(subId - 1);
}

void CSoundBrowserModel::OnFilterChanged(bool refillTexts) {
  if (refillTexts) {
    // Filling the texts resets the filters; the data's filters are what the switches show.
    int category = m_data->GetCategoryFilter();
    int bank = m_data->GetBankFilter();
    FillCategoryList();
    FillBankList();
    m_data->SetCategoryFilterValue(category);
    m_data->SetBankFilterValue(bank);
  }
  int category = m_data->GetCategoryFilter() + 1;
  int bank = m_data->GetBankFilter() + 1;
  for (int i = 0; i < kCategorySwitchCount; ++i) m_categories[i].lit = i == category;
  for (int i = 0; i < kBankSwitchCount; ++i) m_banks[i].lit = i == bank;
  StateChanged();
  // The pause comes before the lock is taken, so nobody waits on the lock while this sleeps.
  PvlSleepMs(kRebuildPauseMs);
  CPvlScopedLock lock(&m_rebuildLock);
  m_rebuildRequested = true;
}

bool CSoundBrowserModel::RebuildRequested() {
  CPvlScopedLock lock(&m_rebuildLock);
  return m_rebuildRequested;
}

void CSoundBrowserModel::PickItem(int index) {
  // DisableControls clears m_listEnabled, so picks that arrive while OK is working are ignored.
  if (!m_listEnabled || index < 0 || index >= static_cast<int>(m_items.size())) return;
  const BrowserItem& item = m_items[index];
  if (!item.selectable || item.id < 0) return;
  // The id holds the bank above the low 8 bits: 261 gives bank 1, number 5.
  SelectSoundDelayed({static_cast<uint8_t>(item.id / 256), static_cast<uint8_t>(item.id % 256)});
}

void CSoundBrowserModel::SelectSoundDelayed(SoundDesignation sound) {
  // The selection must be stored before the pages are told, because ShowSelection reads it back
  // from the data.
  m_data->SelectSound(sound);
  m_data->ShowSelectionAll();
  PvlSleepMs(kPickPauseMs);
}

void CSoundBrowserModel::ScrollTo(int column) {
  // Clamped to the scroll range: with a maximum of 4, column -1 becomes 0 and column 9 becomes 4.
  m_topColumn = column < 0 ? 0 : (column > m_scrollMaximum ? m_scrollMaximum : column);
  StateChanged();
}

void CSoundBrowserModel::OnIdle() {
  // The lock is held through the whole rebuild, so RebuildList can clear the request without
  // locking. StateChanged therefore runs under the lock here.
  CPvlScopedLock lock(&m_rebuildLock);
  if (m_rebuildRequested) RebuildList();
}

void CSoundBrowserModel::RebuildList() {
  ++m_rebuildCount;
  // The id is remembered because the refill changes the items' indices: the same sound may come
  // back at another place.
  int id = m_selectedItem >= 0 ? m_items[m_selectedItem].id : -1;
  FillSoundList();
  SelectItemById(id);
  // The selected sound is no longer listed, so OK goes off and a running audition ends without
  // being kept. Cancel is off while that happens and comes back afterwards.
  if (m_selectedItem < 0) {
    m_okEnabled = m_okLit = false;
    m_cancelEnabled = m_cancelLit = false;
    if (Synth() != nullptr && Synth()->IsAuditioning()) Synth()->EndAudition(false);
    m_cancelEnabled = m_cancelLit = true;
  }
  m_rebuildRequested = false;
  StateChanged();
}

// Only the enabled states change; the lit states stay as they are.
void CSoundBrowserModel::DisableControls() {
  m_listEnabled = false;
  m_okEnabled = false;
  m_cancelEnabled = false;
  StateChanged();
}

void CSoundBrowserModel::OnOk() {
  // The flag is shared by all pages of this class, so an OK on one page also holds off an OK on
  // another until it finishes.
  if (g_inOk || m_closed) return;
  g_inOk = true;
  bool commit = true;
  SoundDesignation selection = m_data->GetSelection();
  IRemoteSynth* synth = Synth();
  // The question is asked only in MULTI and only for a song that is not valid yet; otherwise OK
  // goes straight to finishing the audition.
  if (synth != nullptr && synth->GetMode() == MODE_MULTI &&
      !synth->IsValidSound(SK_MULTI, selection.bank, selection.number)) {
    std::string caption = SongCaption(selection.number);
    if (PvlMessageBox(kCreateSongQuestion, caption.c_str(), OwnerWindow(), kPvlMBOkCancel, kPvlMBIconQuestion) == 1) {
      DisableControls();
      int result = RSR_FAILED;
      // A command that answers false without a result word has failed.
      if (!synth->ExecuteCommand(RSCMD_CREATESONG, SK_MULTI, selection.bank, selection.number, 255, &result) &&
          !RemoteFailed(result)) {
        result = RSR_FAILED;
      }
      if (!RemoteFailed(result)) {
        synth->SetSongName(selection.number, kNewSongName);
        synth->ExecuteCommand(RSCMD_CREATESONG, SK_MULTI, selection.bank, selection.number, 255, nullptr);
        synth->MarkSongUsed(selection.number);
        SoundDesignation put{};
        synth->PutCurSound(&put, &selection);
      } else {
        PvlMessageBox(CreateSongErrorText(result), caption.c_str(), OwnerWindow(), kPvlMBOk, kPvlMBIconError);
      }
      // A song that could not be created makes the audition end without a commit.
      commit = !RemoteFailed(result);
    }
  } else {
    DisableControls();
  }
  // The audition is finished before the page closes, and the flag is released last, so an OK that
  // arrives during either step is still refused.
  m_data->FinishAudition(commit);
  CloseModal();
  g_inOk = false;
}

void CSoundBrowserModel::OnCancel() {
  IRemoteSynth* synth = Synth();
  if (synth != nullptr && synth->IsAuditioning()) {
    // The selection is cleared before the pages are refreshed, so they show none. Without a
    // running audition the selection is left alone and the page just closes.
    m_data->SelectSound(kNoSound);
    synth->EndAudition(false);
    m_data->ShowSelectionAll();
  }
  CloseModal();
}

void CSoundBrowserModel::OnDestroy() {
  // Covers a page that goes away without OK or Cancel; if the audition has already ended, this
  // does nothing.
  if (Synth() != nullptr && Synth()->IsAuditioning()) Synth()->EndAudition(false);
}

}  // namespace N58237
