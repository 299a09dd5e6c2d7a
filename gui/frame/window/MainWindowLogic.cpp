/*
 * Connects the main window's controls, reached through m_view, with the instrument model in
 * m_synth. Presses, keys, typed texts and values come in through the OnControl methods and become
 * model calls; the Handle methods bring model changes back to the display. OnIdle does the
 * deferred work: one queued request, a pending refresh and the timed release of the dropdowns.
 * m_lastPressed, m_easyEdit and m_pendingTab carry a choice from one call to a later one.
 * m_frameLock is taken again by the thread that holds it, for instance when a mode press calls
 * SelectMode, so it must stay re-entrant.
 */
#include "gui/frame/window/MainWindowLogic.h"

#include <algorithm>
#include <cctype>

#include "gui/frame/PageQueries.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/frame/window/MainWindowRules.h"
#include "gui/framework/PvlKeyCodes.h"
#include "model/SoundIndex.h"
#include "platform/Clock.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

using namespace mainwin;

namespace {

// Numbers run from 0 to 127, so a bank counts as 128 positions in the searches for the next and
// previous sound.
constexpr int kMaxNumber = 127;
constexpr int kLastCategory = 17;  // a stored category byte above it counts as the last category
// Blocks the GUI thread after a step. An arrow press that finds a sound waits twice, in the select
// method and in the press handler, 100 ms together; an up or down key waits 50 and then
// kTypedSleepMs, 150 ms together.
constexpr uint32_t kStepSleepMs = 50;
constexpr uint32_t kTypedSleepMs = 100;
constexpr uint64_t kDropdownPressMs = 100;
constexpr const char* kBusyName = "SEQ Running....";

// Starts from kNoSound, which is therefore the answer without a synth. Callers test for 255 before
// they use a bank or number.
SoundDesignation CurrentSound(IRemoteSynth* synth) {
  SoundDesignation sound = kNoSound;
  if (synth != nullptr) synth->GetCurrentSound(&sound, 0);
  return sound;
}

int GroupOf(IRemoteSynth* synth) { return synth != nullptr ? synth->GetSoundModeGroup() : 0; }

}  // namespace

void MainWindowLogic::Reset() {
  // Leaves the drawing to the next idle tick, which calls RefreshFrame for the whole frame.
  m_refreshPending = true;
  m_browserFilterChanged = false;
  m_pendingTab = -1;
  m_categoryPress = PressTime{};
  m_bankPress = PressTime{};
  m_easyEdit = false;
}

// ---- Idle tick ----

void MainWindowLogic::OnIdle(uint32_t elapsedMs) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  m_view->ProcessSynthEvents();
  FrameRequest request{};
  // InPress must be tested first: PopRequest takes the request out of the queue, so the other
  // order would lose it during a press.
  if (!InPress() && PopRequest(&request)) RunRequest(request);
  if (m_refreshPending) {
    // Cleared before the call, so a refresh asked for while RefreshFrame runs is kept for the next
    // tick.
    m_refreshPending = false;
    RefreshFrame();
  }
  m_view->BrowserDataIdle(elapsedMs);
  // ReleaseDropdown sets this flag further down, so the browsers hear of a released dropdown on
  // the tick after it.
  if (m_browserFilterChanged) {
    m_view->NotifyBrowsers();
    m_browserFilterChanged = false;
  }
  const uint64_t now = PvlClockMs();
  ReleaseDropdown(m_categoryPress, kCategoryDropdown, now);
  ReleaseDropdown(m_bankPress, kBankDropdown, now);
  // Asked again instead of reusing the answer from the top of the tick, since the calls between
  // may have changed it. RefreshFrame only requests that the Browse window close; the closing
  // itself waits for this place, outside a press.
  if (!InPress()) {
    if (m_view->IsAboutOpen() && m_view->IsAboutCloseRequested()) m_view->CloseAboutBox();
    if (m_view->IsBrowseOpen() && m_view->IsBrowseCloseRequested()) m_view->CloseBrowseWindow();
  }
  m_view->TickControls(elapsedMs);
}

void MainWindowLogic::RunRequest(const FrameRequest& request) {
  switch (request.type) {
    case FRQ_ABOUT:
      // With two About requests in the queue, the second is dropped while the first one's box is
      // still open.
      if (!m_view->IsAboutOpen()) m_view->OpenAboutBox();
      break;
    case FRQ_SELECTBROWSER:
      m_view->OpenSelectBrowser(request.a, request.b, request.c);
      break;
    case FRQ_WRITE:
      m_view->OpenWriteDialog();
      break;
    case FRQ_PARAMBROWSER:
      m_view->OpenParamBrowser(request.a, request.b, request.c);
      break;
    default:
      break;  // unknown requests are dropped
  }
}

void MainWindowLogic::ReleaseDropdown(PressTime& press, int id, uint64_t now) {
  // The age must be above the limit: a press at 1000 ms is still held at 1100 and released by the
  // first tick from 1101 on. An unset press is left alone.
  if (!press.set || now <= press.ms + kDropdownPressMs) return;
  m_view->SetControlValue(id, 0, 0, true);
  press = PressTime{};
  m_browserFilterChanged = true;
}

// ---- Mode and tabs ----

int MainWindowLogic::GetModeButtonIndex() {
  // Goes by which button is lit, not by the model's mode, so the answer can lag behind a mode
  // change until the lights are set. It is -1 when no button is lit.
  for (int b = 0; b < kModeButtonCount; ++b) {
    if (m_view->GetControlValue(ModeButtonId(b), b) == 1) return b;
  }
  return -1;
}

int MainWindowLogic::GetShownTabSet() {
  const int lit = GetModeButtonIndex();
  // The Easy-Edit set has no button of its own; it stands behind the lit PROG button and is
  // reported by its own index, 4.
  if (lit == kButtonProg && m_easyEdit && m_view->HasTabSet(kSetProgEasyEdit)) return kSetProgEasyEdit;
  return lit;
}

void MainWindowLogic::RefreshFrame() {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  CPvlScopedLock lock(&m_frameLock);
  // Only a request: the window is closed later by OnIdle, so a refresh that comes during a press
  // does not take the window away at once.
  if (m_view->IsBrowseOpen()) m_view->RequestBrowseClose();
  const int mode = m_synth != nullptr ? m_synth->GetMode() : 0;
  ModeChoice choice = ChooseModeButton(mode, m_view->GetSelectedTab(kButtonCombi), m_view->GetSelectedTab(kButtonProg));
  // In mode 6 the edit oscillator keeps what SelectMode gave it; a refresh in another mode puts it
  // back to 0.
  if (mode != 6 && m_synth != nullptr) m_synth->SetEditOscillator(0);
  // A tab left by GoToPage overrules the tab chosen from the mode, once; -1 marks it as used.
  if (m_pendingTab != -1) {
    choice.tab = m_pendingTab;
    m_pendingTab = -1;
  }
  UpdateSoundDisplay();
  UpdateTempoDisplay();
  m_view->UpdateRealTimeKnobs();
  // Leaving the Program button ends Easy-Edit, so a later return starts with the Program set. This
  // must come before the loop, which decides by the flag.
  if (choice.button != kButtonProg) m_easyEdit = false;
  for (int b = 0; b < kModeButtonCount; ++b) {
    if (!m_view->HasTabSet(b)) continue;
    // ShowProgramSet chooses between the two Program sets and hides the other. The chosen tab is
    // not applied on this path.
    if (b == kButtonProg && b == choice.button && m_easyEdit) {
      ShowProgramSet();
      m_view->SetControlValue(ModeButtonId(b), b, 1, true);
    } else if (b == choice.button) {
      m_view->ShowTabSet(b, true);
      if (choice.tab != kKeepTab) m_view->SelectTab(b, choice.tab);
      m_view->SetControlValue(ModeButtonId(b), b, 1, true);
    } else {
      m_view->ShowTabSet(b, false);
      m_view->SetControlValue(ModeButtonId(b), b, 0, true);
    }
  }
  // The loop covers only the sets of the mode buttons, so the Easy-Edit set, which is index 4, is
  // hidden separately.
  if (!m_easyEdit && m_view->HasTabSet(kSetProgEasyEdit)) m_view->ShowTabSet(kSetProgEasyEdit, false);
  m_view->RequestRepaint();
}

bool MainWindowLogic::InProgramMode() {
  // Without a synth the mode reads as -1, which matches neither program mode, so callers need no
  // null test of their own.
  const int mode = m_synth != nullptr ? m_synth->GetMode() : -1;
  return mode == 2 || mode == 3;
}

void MainWindowLogic::ShowProgramSet() {
  EndStatusText();
  // A view without an Easy-Edit set falls back to the Program set, even with the flag on.
  const bool easy = m_easyEdit && m_view->HasTabSet(kSetProgEasyEdit);
  // Hide first, so the two sets never show at once.
  m_view->ShowTabSet(easy ? kButtonProg : kSetProgEasyEdit, false);
  m_view->ShowTabSet(easy ? kSetProgEasyEdit : kButtonProg, true);
}

void MainWindowLogic::HandleEasyEditChanged(int value) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  CPvlScopedLock lock(&m_frameLock);
  // An event that arrives after the mode has changed is ignored; otherwise the Program pages would
  // be shown over those of another mode.
  if (!InProgramMode() || !m_view->HasTabSet(kButtonProg)) return;
  m_easyEdit = value != 0;
  ShowProgramSet();
  // The PROG button stays lit: the press that raised the event changed no mode.
  m_view->SetControlValue(ModeButtonId(kButtonProg), kButtonProg, 1, true);
  m_view->RequestRepaint();
}

void MainWindowLogic::SelectMode(int button) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  // The button is checked because it comes straight from a control's sub-id and is used to choose
  // a mode.
  if (button < 0 || button >= kModeButtonCount || m_synth == nullptr) return;
  CPvlScopedLock lock(&m_frameLock);
  // A second press of the lit PROG button in a program mode swaps the Program set and the
  // Easy-Edit set through the Easy Edit event; the mode stays.
  if (button == kButtonProg && InProgramMode() && GetModeButtonIndex() == kButtonProg &&
      m_view->HasTabSet(kSetProgEasyEdit)) {
    m_lastPressed = button;
    // m_easyEdit is not changed here. The opposite value is only asked for, and
    // HandleEasyEditChanged sets the flag and swaps the sets when the event comes back.
    m_view->RaiseEasyEdit(m_easyEdit ? 0 : 1);
    return;
  }
  const int group = m_synth->GetSoundModeGroup();
  if (group == 2) {
    // The Easy-Edit pages edit no oscillator of their own.
    const int tab = m_easyEdit ? -1 : m_view->GetSelectedTab(kButtonProg);
    // Tabs 2 to 6 name their own oscillator group. Other tabs, and the -1 used for Easy-Edit, give
    // 1.
    m_synth->SetEditOscillator(tab >= 2 && tab <= 6 ? m_view->GetProgOscGroup(tab) : 1);
  }
  int mode;
  // A second press of GLOBAL goes back to the sound mode: group 2 gives mode 2, group 4 gives mode
  // 4, and other groups give mode 0. m_lastPressed then becomes that mode's button, so the next
  // GLOBAL press enters Global mode again.
  if (button == kButtonGlobal && m_lastPressed == kButtonGlobal) {
    mode = group == 2 || group == 4 ? group : 0;
    m_lastPressed = ButtonOfModeGroup(mode);
  } else {
    mode = ModeOfButton(button);
    m_lastPressed = button;
  }
  m_synth->SetMode(mode);
  for (int b = 0; b < kModeButtonCount; ++b) {
    // Lit from m_lastPressed, which on the way out of Global is the button returned to and not the
    // one pressed.
    if (m_view->HasTabSet(b)) m_view->SetControlValue(ModeButtonId(b), b, b == m_lastPressed ? 1 : 0, false);
  }
}

void MainWindowLogic::GoToPage(int mode, int tab, int subTab) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  if (m_synth == nullptr) return;
  CPvlScopedLock lock(&m_frameLock);
  if (mode != m_synth->GetMode()) {
    // Set before the mode changes, so that the refresh following the change finds the wanted tab
    // and does not put its own choice in its place.
    m_pendingTab = tab;
    m_synth->SetMode(mode);
  }
  const int button = ModeButtonOfMode(mode);
  // A mode without a button or tab set stops here, with the mode itself already changed.
  if (button < 0 || !m_view->HasTabSet(button)) return;
  if (button == kButtonProg && m_easyEdit) {
    // A Program page asked for: the Program set takes the Easy-Edit set's place.
    m_easyEdit = false;
    ShowProgramSet();
  }
  m_view->SelectTab(button, tab);
  // A subTab of -1 leaves the page's sub-tab as it is.
  if (subTab != -1) m_view->SelectSubTab(button, tab, subTab);
}

void MainWindowLogic::EndStatusText() {
  if (m_statusShown) UpdateSoundDisplay();
}

bool MainWindowLogic::OnTabChanged(int controlId, int tab) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  EndStatusText();
  const int mode = m_synth != nullptr ? m_synth->GetMode() : -1;
  switch (controlId) {
    case kCombiTabs: {
      const int lit = GetModeButtonIndex();
      if (lit >= 0) m_view->SelectTab(lit, tab);
      if (m_synth == nullptr) return true;
      // Tab 0 is mode 0 and the other tabs share mode 1. Moving between those other tabs sets no
      // mode, while a press on tab 0 sets mode 0 even when it is already the mode.
      if (tab == 0)
        m_synth->SetMode(0);
      else if (mode != 1)
        m_synth->SetMode(1);
      return true;
    }
    case kSeqTabs: {
      const int lit = GetModeButtonIndex();
      if (lit >= 0) m_view->SelectTab(lit, tab);
      // The SEQ tabs share one mode, so only tab 0, or arriving from another mode, sets it.
      if (m_synth != nullptr && (tab == 0 || mode != 4)) m_synth->SetMode(4);
      return true;
    }
    case kProgTabs:
      m_view->SelectTab(kButtonProg, tab);
      if (m_synth == nullptr) return true;
      // The same pattern as the COMBI tabs, with mode 2 for tab 0 and mode 3 for the rest.
      if (tab == 0)
        m_synth->SetMode(2);
      else if (mode != 3)
        m_synth->SetMode(3);
      return true;
    case kProgEasyTabs:
      m_view->SelectTab(kSetProgEasyEdit, tab);
      return true;
    case kGlobalTabs:
      return true;
    default:
      // Tells the caller that the control is not one of the tab sets; OnControlValueChanged passes
      // this on as its own answer.
      return false;
  }
}

// ---- Sounds ----

bool MainWindowLogic::IsBusy() {
  // The remote busy flag counts only in group 4. While this is true, sounds cannot be selected and
  // the top bar shows kBusyName in place of a sound.
  return m_synth != nullptr && m_synth->GetSoundModeGroup() == 4 && m_synth->GetRemoteBusyFlag();
}

bool MainWindowLogic::IsProgramGroupGMBank(int bank) { return GroupOf(m_synth) == 2 && IsGMBank(m_synth, 2, bank); }

void MainWindowLogic::UpdateSoundDisplay() {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  // The name field is about to be written again, so a status text in it is over. EndStatusText
  // relies on the flag being cleared here.
  m_statusShown = false;
  const int group = GroupOf(m_synth);
  if (IsBusy()) {
    m_view->SetControlText(kSoundNumber, 0, "");
    m_view->SetControlText(kSoundName, 0, kBusyName);
    m_view->EnableControl(kCategoryDropdown, 0, false);
    m_view->SetControlText(kCategoryDropdown, 0, "");
    m_view->EnableControl(kBankDropdown, 0, false);
    m_view->SetControlText(kBankDropdown, 0, "");
    return;
  }
  const SoundDesignation sound = CurrentSound(m_synth);
  // While the Browse window auditions a sound, the model's selection is that sound but the edit
  // buffer still holds the sound from before: the name and category then come from the
  // auditioned sound's own record, so the bar shows one sound whole.
  const bool auditioned =
      m_synth != nullptr && sound.number != 255 && m_synth->IsAuditioning() && m_view->GetBrowserSelection() == sound;
  std::string text;
  if (m_view->HasControl(kSoundNumber, 0)) {
    FormatSoundNumberDigits(text, m_synth, group, sound.bank, sound.number);
    // The control's value is the plain number, 0 to 127, while its text is formatted separately
    // and may count differently.
    m_view->SetControlValue(kSoundNumber, 0, sound.number, false);
    m_view->SetControlText(kSoundNumber, 0, text);
  }
  if (m_view->HasControl(kSoundName, 0)) {
    if (auditioned)
      GetSoundDisplayName(text, m_synth, group, sound.bank, sound.number, false, false);
    else
      GetCurrentSoundName(text, m_synth, group, false);
    m_view->SetControlValue(kSoundName, 0, sound.number, false);
    m_view->SetControlText(kSoundName, 0, text);
  }
  // -1 stands for no category, which is how group 4 ends up with the dropdown empty and disabled.
  int category = -1;
  if (group != 4 && auditioned)
    category = std::min(GetSoundCategory(m_synth, group, sound.bank, sound.number), kLastCategory);
  else if (group != 4)
    category = GetCurrentCategory(m_synth, group);
  if (category < 0) {
    m_view->EnableControl(kCategoryDropdown, 0, false);
    m_view->SetControlText(kCategoryDropdown, 0, "");
  } else {
    std::string name;
    GetCategoryName(name, m_synth, group, category, true);
    m_view->EnableControl(kCategoryDropdown, 0, true);
    m_view->SetControlText(kCategoryDropdown, 0, "Category: " + name);
  }
  // A bank of 255 means no bank, and group 4 offers no choice of bank; both leave the dropdown
  // empty and disabled.
  if (sound.bank != 255 && group != 4) {
    std::string bank;
    GetBankName(bank, m_synth, group, sound.bank);
    m_view->EnableControl(kBankDropdown, 0, true);
    // Only the first four characters of the bank name are shown.
    m_view->SetControlText(kBankDropdown, 0, bank.substr(0, 4));
  } else {
    m_view->EnableControl(kBankDropdown, 0, false);
    m_view->SetControlText(kBankDropdown, 0, "");
  }
}

void MainWindowLogic::ShowStatusText(const std::string& text, bool show) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  if (show) {
    // Borrows the sound name field. The flag below lets EndStatusText know that the name has to be
    // put back, for instance when a tab changes.
    m_view->SetControlText(kSoundName, 0, text);
    m_statusShown = true;
  } else {
    UpdateSoundDisplay();
  }
}

void MainWindowLogic::SelectSound(int bank, int number) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  if (m_synth == nullptr || IsBusy()) return;
  // Refuses numbers above 127, so the 255 that marks a missing number cannot be sent as a sound.
  // The check also keeps the casts to uint8_t below from cutting off a larger value.
  if (bank < 0 || bank > 255 || number < 0 || number > kMaxNumber) return;
  SoundDesignation sound{static_cast<uint8_t>(bank), static_cast<uint8_t>(number)};
  // The model gets an output of its own, separate from the requested sound; what it writes there
  // is not used.
  SoundDesignation out = sound;
  m_synth->PutCurSound(&out, &sound);
}

int MainWindowLogic::SelectNextSound() {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  if (m_synth == nullptr || IsBusy()) return -1;
  const int group = m_synth->GetSoundModeGroup();
  const SoundDesignation cur = CurrentSound(m_synth);
  if (cur.bank == 255 || cur.number == 255) return -1;
  const int bankCount = GetBankCount(m_synth, group);
  int bank = cur.bank;
  int number = cur.number;
  // Every position of every bank once at most: a list without a used song selects nothing.
  const int positions = (bankCount > 0 ? bankCount : 1) * (kMaxNumber + 1);
  for (int step = 0; step < positions; ++step) {
    // Past number 127 the search goes on at number 0 of the next valid bank. With banks 0 to 3
    // valid, bank 1 number 127 leads to bank 2 number 0, and bank 3 number 127 leads back to bank
    // 0.
    if (++number > kMaxNumber) {
      number = 0;
      bank = (bank + 1) & 0xFF;
      // The bank counts in 8 bits and wraps from 255 to 0. The guard ends the loop after 256
      // tries, when no bank is valid.
      for (int guard = 0; guard < 256 && !m_synth->IsValidBank(group, bank); ++guard) bank = (bank + 1) & 0xFF;
      if (bank >= bankCount) bank = 0;
    }
    if (m_synth->IsSongUsed(group, number)) {
      SelectSound(bank, number);
      PvlSleepMs(kStepSleepMs);
      // Only the number is returned, not the bank; OnControlKeyDown writes it into the control
      // that had the key.
      return number;
    }
  }
  return -1;
}

int MainWindowLogic::SelectPreviousSound() {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  if (m_synth == nullptr || IsBusy()) return -1;
  const int group = m_synth->GetSoundModeGroup();
  const SoundDesignation cur = CurrentSound(m_synth);
  if (cur.bank == 255 || cur.number == 255) return -1;
  const int bankCount = GetBankCount(m_synth, group);
  int bank = cur.bank;
  int number = cur.number;
  const int positions = (bankCount > 0 ? bankCount : 1) * (kMaxNumber + 1);
  for (int step = 0; step < positions; ++step) {
    // The mirror of SelectNextSound: below number 0 the search goes on at number 127 of the
    // previous valid bank. With five banks of which bank 4 is not valid, bank 0 number 0 leads to
    // bank 3 number 127.
    if (--number < 0) {
      number = kMaxNumber;
      --bank;
      while (bank >= 0 && !m_synth->IsValidBank(group, bank)) --bank;
      if (bank < 0) {
        // The last valid bank of the list.
        bank = bankCount > 0 ? bankCount - 1 : 0;
        while (bank > 0 && !m_synth->IsValidBank(group, bank)) --bank;
      }
    }
    if (m_synth->IsSongUsed(group, number)) {
      SelectSound(bank, number);
      PvlSleepMs(kStepSleepMs);
      return number;
    }
  }
  return -1;
}

void MainWindowLogic::ShowBankMenu() {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  if (m_synth == nullptr || IsBusy()) return;
  const int group = m_synth->GetSoundModeGroup();
  // Group 4 gets no bank menu, in line with its disabled dropdown.
  if (group == 4) return;
  const SoundDesignation cur = CurrentSound(m_synth);
  const int count = GetBankCount(m_synth, group);
  std::vector<MainMenuItem> items;
  for (int bank = 0; bank < count; ++bank) {
    std::string name;
    GetBankName(name, m_synth, group, bank);
    const bool greyed = group == 2 && !m_synth->IsValidBank(group, bank);
    // Item ids are the bank plus 1, so bank 0 has id 1 and an answer of 0 is left to mean that
    // nothing was chosen.
    items.push_back({static_cast<unsigned>(bank + 1), name, greyed, bank == cur.bank});
  }
  int left = 0, top = 0, bottom = 0;
  m_view->GetControlEdges(kBankDropdown, 0, &left, &top, &bottom);
  const unsigned choice = m_view->TrackMenu(items, left, bottom);
  // Must come before the items are indexed below: answers outside 1 to count name no item.
  if (choice < 1 || choice > static_cast<unsigned>(count)) return;
  const int bank = static_cast<int>(choice) - 1;
  if (bank == cur.bank || items[bank].greyed || cur.number == 255) return;
  // The number is kept and only the bank changes: number 12 of one bank leads to number 12 of the
  // chosen one.
  SelectSound(bank, cur.number);
}

void MainWindowLogic::OnSoundNumberTyped(const char* text) {
  if (m_synth == nullptr || text == nullptr || IsBusy()) return;
  const char* p = text;
  while (*p == ' ') ++p;
  if (!std::isdigit(static_cast<unsigned char>(*p))) return;  // nothing typed: nothing selected
  long typed = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    // Digits are no longer added once the value reaches 100000, so it stays below 1000000 and a
    // long entry cannot overflow. The loop still runs over the remaining digits.
    if (typed < 100000) typed = typed * 10 + (*p - '0');
  }
  const SoundDesignation cur = CurrentSound(m_synth);
  if (cur.bank == 255) return;
  // In the General MIDI program banks the typed number counts from 1, so 1 selects number 0. A
  // typed 0 becomes -1 and is raised to 0 by the next line; in other banks a typed 200 is lowered
  // to 127.
  if (IsProgramGroupGMBank(cur.bank)) --typed;
  const int number = typed < 0 ? 0 : typed > kMaxNumber ? kMaxNumber : static_cast<int>(typed);
  SelectSound(cur.bank, number);
  PvlSleepMs(kTypedSleepMs);
}

// ---- Tempo ----

void MainWindowLogic::UpdateTempoDisplay() {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  if (!m_view->HasControl(kTempoField, 0)) return;
  if (IsBusy()) {
    m_view->EnableControl(kTempoField, 0, false);
    m_view->SetControlText(kTempoField, 0, "");
    return;
  }
  m_view->EnableControl(kTempoField, 0, true);
  const int tempo = GetCurrentTempo(m_synth);
  const bool external = IsClockExternal(m_synth);
  // With an external clock the field's value stays untouched and only the text is replaced.
  if (!external) m_view->SetControlValue(kTempoField, 0, tempo, false);
  m_view->SetControlText(kTempoField, 0, FormatTempo(tempo, external));
  // The knob cannot set an external tempo, so it is disabled, and both it and the tempo light keep
  // their last value.
  if (external) {
    m_view->EnableControl(kTempoKnob, 0, false);
    return;
  }
  m_view->EnableControl(kTempoKnob, 0, true);
  // Tempo is kept in hundredths: 12050 puts the knob at 120 and the fraction is dropped.
  m_view->SetControlValue(kTempoKnob, 0, tempo / 100, true);
  // Kept at 1 or more, as OnTempoKnobValue also does.
  m_view->SetLedTempo(tempo / 100 < 1 ? 1 : tempo / 100);
}

// Typed text, the field and the knob all set the tempo through here, so one clamp covers them.
void MainWindowLogic::SetTempoValue(int hundredths) { SetCurrentTempo(m_synth, ClampTempo(hundredths)); }

void MainWindowLogic::OnTempoTyped(const char* text) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  int value = 0;
  // Text that does not parse leaves the tempo as it is.
  if (ParseTypedTempo(text, &value)) SetTempoValue(value);
}

void MainWindowLogic::OnTempoFieldValue(int hundredths) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  SetTempoValue(hundredths);
}

void MainWindowLogic::OnTempoKnobValue(int bpm) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  // The light follows the knob at once, without waiting for the model to report back. The knob
  // counts whole beats, so 120 goes to the model as 12000.
  m_view->SetLedTempo(bpm < 1 ? 1 : bpm);
  SetTempoValue(bpm * 100);
}

// ---- Control reports ----

void MainWindowLogic::OnControlDataChanged(int id, int /*subId*/, const char* text) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  CPvlScopedLock lock(&m_frameLock);
  if (id == kSoundNumber)
    OnSoundNumberTyped(text);
  else if (id == kTempoField)
    OnTempoTyped(text);
}

bool MainWindowLogic::OnControlValueChanged(int id, int /*subId*/, int value) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  CPvlScopedLock lock(&m_frameLock);
  switch (id) {
    case kSoundNumber:
      // The field reports a number only, so the current bank is kept.
      SelectSound(CurrentSound(m_synth).bank, value);
      return true;
    case kTempoField:
      OnTempoFieldValue(value);
      return true;
    case kTempoKnob:
      OnTempoKnobValue(value);
      return true;
    default:
      // For the tab controls the reported value is the tab index.
      return OnTabChanged(id, value);
  }
}

bool MainWindowLogic::OnControlKeyDown(int id, int subId, int key) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  if (id != kSoundNumber && id != kSoundName) return false;
  int number = -1;
  bool handled = false;
  if (key == kPvlKeyUp || key == kPvlKeyDown) {
    // Up goes to the next, higher number and Down to the previous one.
    number = key == kPvlKeyUp ? SelectNextSound() : SelectPreviousSound();
    PvlSleepMs(kTypedSleepMs);
    handled = true;
  }
  // Runs for other keys too: a step that selected nothing, or a key that makes no step, gives -1
  // and the control gets its own value again.
  m_view->SetControlValue(id, subId, number >= 0 ? number : m_view->GetControlValue(id, subId), true);
  return handled;
}

bool MainWindowLogic::OnControlLButtonDblClk(int id, int /*subId*/) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  if (id == kSoundName) return true;
  // A double click on the tempo is taken only while the clock is external, the same condition
  // OnControlLButtonDown uses for that field.
  if (id == kTempoField) return IsClockExternal(m_synth);
  return false;
}

bool MainWindowLogic::EndsEntryOnPress(int id) {
  switch (id) {
    case kNextSound:
    case kPreviousSound:
    case kCategoryDropdown:
    case kBankDropdown:
    case kUtilityButton:
    case kBrowseButton:
    case kLogo:
      return true;
    default:
      return (id >= kModeCombi && id <= kModeGlobal) || (id >= kKnobModeFirst && id < kKnobModeFirst + kKnobModeCount);
  }
}

void MainWindowLogic::SetKnobMode(int index) {
  // Works as a radio group: one switch is lit and the others are put out. The lights change even
  // without a synth, when there is no section to store the page in.
  for (int i = 0; i < kKnobModeCount; ++i) m_view->SetControlValue(kKnobModeFirst + i, i, i == index ? 1 : 0, true);
  ISection* rtc = m_synth != nullptr ? m_synth->GetRTCSection() : nullptr;
  if (rtc != nullptr) rtc->SetValue(ids::RTC::kPage, index);
}

void MainWindowLogic::ShowLogoMenu() {
  std::vector<MainMenuItem> items;
  items.push_back({kLogoAllSoundOff, "All Sound Off", false, false});
  items.push_back({kLogoAbout, "About " + m_view->GetProductString(), false, false});
  int left = 0, top = 0, bottom = 0;
  m_view->GetControlEdges(kLogo, 0, &left, &top, &bottom);
  const unsigned choice = m_view->TrackMenu(items, left, top);
  // An answer of 0 or -1 means no command. An open About box also blocks both commands.
  if (choice == 0 || choice == static_cast<unsigned>(-1) || m_view->IsAboutOpen()) return;
  // All Sound Off acts at once, whereas About is only posted: this runs inside a press, and OnIdle
  // opens the box once the press is over.
  if (choice == kLogoAllSoundOff)
    m_view->AllSoundOff();
  else if (choice == kLogoAbout)
    PostAboutRequest();
}

bool MainWindowLogic::OnControlLButtonDown(int id, int subId) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  // Lives until the method returns, so it also covers the time a menu is open below. OnIdle holds
  // back requests and window closing while InPress is true.
  MainWindowPressScope press(this);
  const uint64_t now = PvlClockMs();
  // A top-bar button ends an entry left open on a page or in the top bar before it acts: a mode, a
  // sound or a menu's command never comes before what the ended entry does. The window ends it
  // already before it routes a press (CPvlWindow::EndEntryBeforePress); the logic keeps its own
  // rule for whatever else calls it. The fields and the keyboard are left out: they take the keys
  // themselves, and a note played on the keyboard may be meant for an open field.
  if (EndsEntryOnPress(id)) m_view->WithdrawKeyFocus();
  if (id >= kModeCombi && id <= kModeGlobal) {
    if (IsBusy()) return true;
    CPvlScopedLock lock(&m_frameLock);
    // The sub-id is the button's index, the same pairing ModeButtonId uses.
    SelectMode(subId);
    return false;
  }
  switch (id) {
    case kNextSound:
      SelectNextSound();
      PvlSleepMs(kStepSleepMs);
      return false;
    case kPreviousSound:
      SelectPreviousSound();
      PvlSleepMs(kStepSleepMs);
      return false;
    case kCategoryDropdown:
      // A dropdown still held down ignores further presses until OnIdle releases it, more than
      // kDropdownPressMs after the first.
      if (m_categoryPress.set) return true;
      m_view->SetControlValue(kCategoryDropdown, 0, 1, true);
      m_categoryPress = PressTime{true, now};
      m_view->SetBrowserCategoryFilter(GetCurrentCategory(m_synth, GroupOf(m_synth)));
      return false;
    case kBankDropdown:
      if (m_bankPress.set) return true;
      m_view->SetControlValue(kBankDropdown, 0, 1, true);
      // The time was read before the menu opens, so a menu that stays open longer than the limit
      // leaves the button due for release at the next check.
      m_bankPress = PressTime{true, now};
      m_view->SetBrowserBankFilter(CurrentSound(m_synth).bank);
      ShowBankMenu();
      return true;
    case kTempoField:
      return IsClockExternal(m_synth);
    case kUtilityButton:
      if (IsBusy()) return true;
      // Lit only while the menu is open: ShowUtilityMenu sits between the two writes.
      m_view->SetControlValue(kUtilityButton, 0, 1, true);
      m_view->ShowUtilityMenu();
      m_view->SetControlValue(kUtilityButton, 0, 0, true);
      return true;
    case kBrowseButton:
      // The Browse window lists sounds, so it is refused while the GLOBAL button is lit, and also
      // beside an open modal window.
      if (IsBusy() || m_view->IsModalOpen() || GetModeButtonIndex() == kButtonGlobal) return true;
      m_view->SetControlValue(kBrowseButton, 0, 1, true);
      m_view->OpenBrowseWindow();
      return true;
    case kLogo:
      ShowLogoMenu();
      return true;
    default:
      if (id >= kKnobModeFirst && id < kKnobModeFirst + kKnobModeCount) {
        SetKnobMode(id - kKnobModeFirst);
        return false;
      }
      return false;
  }
}

// ---- Synth events ----

void MainWindowLogic::UpdateLogo() {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  bool announced = false;
  // The logo follows the return value alone; the details are passed as null and the announced flag
  // is not read.
  const bool connected =
      m_synth != nullptr && m_synth->GetConnectionInfo(nullptr, nullptr, nullptr, nullptr, &announced);
  m_view->SetControlValue(kLogo, 0, connected ? 1 : 0, true);
}

void MainWindowLogic::HandleConnectionChanged() {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  // A refresh covers the buttons, tabs, sound and tempo but not the logo, which is why UpdateLogo
  // follows.
  RefreshFrame();
  UpdateLogo();
}

void MainWindowLogic::HandleCurrentSoundChanged() {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  UpdateSoundDisplay();
  UpdateTempoDisplay();
  // A new sound can bring its own tempo and knob values, so these are refreshed along with the
  // name.
  m_view->UpdateRealTimeKnobs();
}

void MainWindowLogic::HandleSeqRunningChanged() {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  // Both displays depend on IsBusy, which blanks their fields and disables them, so both must be
  // redrawn when the running state changes.
  UpdateSoundDisplay();
  UpdateTempoDisplay();
}

void MainWindowLogic::HandleParamInfoChanged(int paramId) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  // The tempo parameter of group 0, 2 or 4 counts here, whichever group is current.
  if (paramId == GetTempoParamIdOfGroup(0) || paramId == GetTempoParamIdOfGroup(2) ||
      paramId == GetTempoParamIdOfGroup(4))
    UpdateTempoDisplay();
}

void MainWindowLogic::HandleParamChanged(int paramId) {
  TESKA_THREAD_CHECK(m_view->GuiThread());
  m_view->UpdateRealTimeKnobs();
  // Here only the current group's tempo parameter counts. The test for -1 keeps a report that
  // names no parameter from matching when there is no tempo parameter either.
  if (paramId != -1 && paramId == GetTempoParamId(m_synth, nullptr)) UpdateTempoDisplay();
}

}  // namespace N58237
