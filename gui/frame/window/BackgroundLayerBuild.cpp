// Building the main window's controls and tab sets, and joining the model's sections.
#include "gui/controls/ControlCreater.h"
#include "gui/controls/KeyboardMap.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlKeyboard.h"
#include "gui/controls/PvlCtrlKnob.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/frame/window/NonLinearKnob.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlBmp.h"
#include "gui/pages/CombiArpLayer.h"
#include "gui/pages/CombiEQLayer.h"
#include "gui/pages/CombiInsertFXLayer.h"
#include "gui/pages/CombiMasterFXLayer.h"
#include "gui/pages/CombiMultiCommonLayer.h"
#include "gui/pages/CombiMultiKeyVelZoneLayer.h"
#include "gui/pages/CombiMultiTrackParamLayer.h"
#include "gui/pages/CombiPlayLayer.h"
#include "gui/pages/MultiArpLayer.h"
#include "gui/pages/MultiEQLayer.h"
#include "gui/pages/MultiInsertFXLayer.h"
#include "gui/pages/MultiMasterFXLayer.h"
#include "gui/pages/MultiPlayLayer.h"
#include "gui/pages/ProgAMSMixKTrkLayer.h"
#include "gui/pages/ProgAmpLayer.h"
#include "gui/pages/ProgBasicLayer.h"
#include "gui/pages/ProgEasyPages.h"
#include "gui/pages/ProgFilterLayer.h"
#include "gui/pages/ProgInsertFXLayer.h"
#include "gui/pages/ProgLFOsLayer.h"
#include "gui/pages/ProgMasterFXLayer.h"
#include "gui/pages/ProgPitchLayer.h"
#include "gui/pages/ProgPlayLayer.h"
#include "gui/pages/global/GlobalArpeggioPatternLayer.h"
#include "gui/pages/global/GlobalCategoryNameLayer.h"
#include "gui/pages/global/GlobalDrumKitLayer.h"
#include "gui/pages/global/GlobalSoftwareSetupLayer.h"
#include "gui/pages/global/GlobalSystemLayer.h"
#include "gui/pages/global/GlobalUserScaleLayer.h"

namespace N58237 {

using namespace mainwin;

namespace {

constexpr uint32_t kTextColour = 0xff515151;
constexpr uint32_t kFocusColour = 0xff0000ff;
constexpr uint32_t kKnobLabelColour = 0xeeb4b7b9;

// A switch of two states from one image strip on the background.
CPvlCtrlSwitch* TwoStateSwitch(int x, int y, CPvlBmp* skin, CPvlBmp* background, int id, int subId) {
  // Fields not set below stay zero from the braces. The background offset repeats the control's
  // own position, so control and picture are measured from the same origin.
  SwitchParams p{};
  p.x = x;
  p.y = y;
  p.skin = skin;
  p.background = background;
  p.backgroundX = x;
  p.backgroundY = y;
  p.states = 2;
  p.singleImage = 1;
  auto* control = new CPvlCtrlSwitch();
  // A missing image is caught before Create is tried, and a failed Create leaves the object ours
  // to delete. Both cases give null, so callers must test the result before using it, as
  // BuildTopBar does before lighting a button.
  if (p.skin == nullptr || !control->Create(&p, id, subId)) {
    delete control;
    return nullptr;
  }
  return control;
}

// A digits field of the top bar.
CPvlCtrlCharEditText* TextField(int x, int y, int width, int height, int maxLength, BitmapFont* bitmapFont,
                                const char* characters, int minimum, int maximum, CPvlBmp* background, int id) {
  // The font pointer is tested before its strip is read. A font that is not found therefore costs
  // one field and gives null, like a failed Create further down.
  if (bitmapFont == nullptr || bitmapFont->strip == nullptr) return nullptr;
  CharEditTextParams p{};
  p.x = x;
  p.y = y;
  p.width = width;
  p.height = height;
  p.strip = bitmapFont->strip;
  p.background = background;
  p.backgroundX = x;
  p.backgroundY = y;
  p.rows = 1;
  p.maxLength = maxLength;
  p.minimum = minimum;
  p.maximum = maximum;
  p.selectionColour = 0xff9bb5d9;
  p.caretColour = 0xff000000;
  p.dragSpeed = 1.0;
  p.fineDragSpeed = 0.1;
  p.proportional = 1;
  p.font = bitmapFont;
  p.textColour = kTextColour;
  auto* control = new CPvlCtrlCharEditText();
  if (!control->Create(&p, id, 0)) {
    delete control;
    return nullptr;
  }
  control->SetFocusColour(kFocusColour);
  control->SetFocusFrameWidth(1);
  // A top-bar field takes the keys itself when it takes them: its press does not end an entry
  // open elsewhere ahead of that.
  control->SetKeepsEntriesOpen(true);
  control->SetMin(minimum);
  control->SetMax(maximum);
  // The character set is a property of the engine behind the field, so it can be given only when
  // there is one. Without an engine the field is still returned, just with no set applied here.
  if (control->GetEngine() != nullptr) control->GetEngine()->SetAllowedChars(characters);
  return control;
}

}  // namespace

// Gives null when there is no editor context, so each caller that needs the image tests it before
// building a control on it.
CPvlBmp* BackgroundLayer::Skin(const char* name) const {
  CEditorContext* context = GetEditorContext();
  return context != nullptr ? context->Bitmap(name) : nullptr;
}

BitmapFont* BackgroundLayer::Font(const char* name) const {
  CEditorContext* context = GetEditorContext();
  return context != nullptr && context->Fonts() != nullptr ? context->Fonts()->FindFont(name) : nullptr;
}

// ---- Top bar ----

void BackgroundLayer::BuildTopBar(CPvlBmp* background) {
  // Null is accepted on purpose: TwoStateSwitch and TextField return it on failure, and the rest
  // of the bar is then built without that control. The owner is set before the control joins the
  // layer and is shown.
  auto add = [this](CPvlControl* control) {
    if (control == nullptr) return;
    control->SetOwner(this);
    AddControl(control, false);
    control->Show(false);
  };
  ZuControlCreater factory(GetEditorContext(), background, 0, 0);
  // Each row holds x and then y, whatever the name suggests. Rows 0 to 2 stand in one column at x
  // 609 with y 27, 70 and 48, and row 3 stands apart at 282, 27. The loop indexes the table by
  // button number, so kModeButtonCount must not exceed its four rows.
  static const int kModeY[4][2] = {{609, 27}, {609, 70}, {609, 48}, {282, 27}};
  for (int b = 0; b < kModeButtonCount; ++b) {
    CPvlCtrlSwitch* button =
        TwoStateSwitch(kModeY[b][0], kModeY[b][1], Skin("Switch_ModeSelect"), background, ModeButtonId(b), b);
    add(button);
    if (button != nullptr && b == kButtonCombi) button->SetValue(1, false);
  }
  // Three characters are enough for the highest number allowed, 127.
  add(TextField(355, 32, 21, 12, 3, Font("FontArialB12"), "0123456789", 0, 127, background, kSoundNumber));
  CPvlCtrlCharEditText* name = TextField(kSoundNameX, kSoundNameY, kSoundNameWidth, kSoundNameHeight, 24,
                                         Font("FontArialB12"), "0123456789", 0, 127, background, kSoundName);
  // The name field shows the sound's name and takes no typed text: besides its double click, which
  // the window refuses, a character typed while it holds the keys must not open it either.
  if (name != nullptr) name->SetDoubleClickEdits(false);
  add(name);
  add(factory.CreateSwitch(kSoundArrowsX, 26, "Switch_Arrow_Up", 1, kNextSound, 0));
  add(factory.CreateSwitch(kSoundArrowsX, 39, "Switch_Arrow_Down", 1, kPreviousSound, 0));
  add(factory.CreateTextSwitch(378, 57, "DropdownList_Cat_137X13", 1, "FontGeneva9", kTextColour, kCategoryDropdown, 13,
                               0, 0));
  add(factory.CreateTextSwitch(345, 57, "DropdownList_Bank_25X13", 1, "FontGeneva9", kTextColour, kBankDropdown, 10, 0,
                               0));
  BuildTempoControls(background);

  // Knob-mode switches (TONE lit), real-time knobs and their labels, drum-track and arpeggiator
  // switches.
  static const char* const kKnobModeSkins[3] = {"Switch_Select_TONE", "Switch_Select_USER", "Switch_Select_ARP"};
  // The switches stand 13 pixels apart, at y 34, 47 and 60. Their number is used as the sub-id
  // too, and UpdateRealTimeKnobs looks them up by both, so the two must stay in step. The table
  // has three skins, which bounds kKnobModeCount.
  for (int i = 0; i < kKnobModeCount; ++i) {
    CPvlCtrlSwitch* mode = TwoStateSwitch(35, 34 + 13 * i, Skin(kKnobModeSkins[i]), background, kKnobModeFirst + i, i);
    add(mode);
    if (mode != nullptr && i == 0) mode->SetValue(1, false);
  }
  // Knobs stand 45 pixels apart: 69, 114, 159 and so on. Each knob and its label take consecutive
  // ids from their own base with sub-id 0, which is how UpdateRealTimeKnobs finds them again and
  // how IsKnob recognises a knob.
  for (int i = 0; i < kRealTimeKnobCount; ++i) {
    const int x = 69 + 45 * i;
    KnobParams p{};
    p.x = x;
    p.y = 41;
    p.strip = Skin("Knob_RealTimeKnob");
    p.background = background;
    p.backgroundX = x;
    p.backgroundY = 41;
    p.frames = 127;
    p.minimum = 0;
    p.maximum = 127;
    p.step = 1;
    auto* knob = new CPvlCtrlKnob();
    // The strip test comes first, so Create never runs without an image. In either failure the
    // knob has not been added to the layer and must be deleted here.
    if (p.strip != nullptr && knob->Create(&p, kRealTimeKnobFirst + i, 0)) {
      knob->SetTakesFocusOnPress(true);  // a clicked knob turns with the arrow keys
      add(knob);
    } else {
      delete knob;
    }
    // The label is made whether or not its knob could be built. Its text is filled in later by
    // UpdateRealTimeKnobs.
    add(factory.CreateTextSwitch(x + 4, 36, "TextSwitch_RTC", 1, "FontMiniMoji5", kKnobLabelColour, kKnobLabelFirst + i,
                                 0, 0, 1));
  }
  // Both switches are built without a state. UpdateRealTimeKnobs gives them the one the model
  // holds.
  add(TwoStateSwitch(282, 48, Skin("Switch_ModeSelect"), background, kDrumTrackSwitch, 0));
  add(TwoStateSwitch(248, 48, Skin("Switch_ModeSelect"), background, kArpSwitch, 0));
}

void BackgroundLayer::BuildTempoControls(CPvlBmp* background) {
  auto add = [this](CPvlControl* control) {
    if (control == nullptr) return;
    control->SetOwner(this);
    AddControl(control, false);
    control->Show(false);
  };
  // The limits are a hundred times the tempo knob's 40 and 300, and the full stop is among the
  // allowed characters. The longest entry, such as 300.00, fills the six characters.
  add(TextField(528, 59, 32, 0, 6, Font("FontGeneva9"), "0123456789.", 4000, 30000, background, kTempoField));
  CPvlCtrlSwitch* led = TwoStateSwitch(657, 14, Skin("Image_Tempo_LED"), background, kTempoLed, 0);
  add(led);
  if (led != nullptr) led->SetValue(1, false);
  KnobParams p{};
  p.x = 639;
  p.y = 33;
  p.strip = Skin("Knob_RealTimeKnob");
  p.background = background;
  p.backgroundX = 639;
  p.backgroundY = 33;
  p.frames = 127;
  p.minimum = 40;
  p.maximum = 300;
  p.step = 1;
  auto* knob = new CPvlCtrlNonLinearKnob();
  if (p.strip != nullptr && knob->Create(&p, kTempoKnob, 0)) {
    knob->SetSteppedFrames(true);
    // The pivot lies inside the range of 40 to 300 but not at its middle, which would be 170. It
    // is the same figure the LED timer is started with below.
    knob->SetPivot(120);
    add(knob);
  } else {
    delete knob;
  }
  // Assigning to the owning pointer destroys a timer left from an earlier call. The timer starts
  // even if the LED or the knob could not be built.
  m_ledTimer = std::make_unique<TempoLedTimer>(120);
  m_ledTimer->Start();
}

void BackgroundLayer::BuildKeyboardAndWheels(CPvlBmp* background) {
  // Unlike the top bar's helper this one does not test for null, so it may be given only controls
  // whose Create has succeeded.
  auto add = [this](CPvlControl* control) {
    control->SetOwner(this);
    AddControl(control, false);
    control->Show(false);
  };
  // The counts and the arrays they measure come from one set of tables, together with the hit map
  // and base note. Replace them as a whole, or the drawn keys and the notes they play no longer
  // agree.
  const KeyboardTables& tables = PvlControllerKeyboardTables();
  KeyboardParams k{};
  k.x = 131;
  k.y = 528;
  k.strip = Skin("ControllerKeyboard");
  k.noteCount = tables.noteCount;
  k.sliceCount = tables.sliceCount;
  k.slices = tables.slices;
  k.notes = tables.notes;
  k.hitMap = tables.hitMap;
  k.baseNote = tables.baseNote;
  auto* keyboard = new CPvlCtrlKeyboard();
  if (k.strip != nullptr && keyboard->Create(&k, kKeyboard, 0)) {
    // A key played while a key field is open may be meant for it (the key-zone pages learn it).
    keyboard->SetKeepsEntriesOpen(true);
    add(keyboard);
  } else {
    delete keyboard;
  }
  // Both wheels share one id and are told apart by sub-id: OnPlayControlChanged turns 0 into a
  // pitch message and 1 into a modulation message.
  for (int sub = 0; sub < 2; ++sub) {
    WheelParams w{};
    w.x = sub == 0 ? 77 : 101;
    w.y = 529;
    w.strip = Skin("ControllerWheel");
    w.background = background;
    w.backgroundX = w.x;
    w.backgroundY = w.y;
    // A range of 0 to 1270 in steps of 10 has 128 positions, one for each frame. Position 640 is
    // step 64, where the pitch wheel rests and springs back to; the other wheel stays where it is
    // left.
    w.frames = 128;
    w.minimum = 0;
    w.maximum = 1270;
    w.step = 10;
    w.restValue = sub == 0 ? 640 : 0;
    w.springBack = sub == 0 ? 1 : 0;
    auto* wheel = new CPvlCtrlWheel();
    if (w.strip != nullptr && wheel->Create(&w, kWheels, sub)) {
      add(wheel);
      wheel->SetValue(sub == 0 ? 640 : 635, false);
    } else {
      delete wheel;
    }
  }
}

// ---- Main tab sets ----

CTabControl* BackgroundLayer::CreateTabControl(int id, const char* skin) {
  CPvlBmp* background = Skin(kBackgroundSkin);
  TabControlParams p{};
  p.x = 3;
  p.y = 90;
  p.tabWidth = 76;
  p.tabHeight = 33;
  p.spacing = 5;
  p.firstExtra = 2;
  p.lastExtra = 9;
  p.skin = Skin(skin);
  p.background = background;
  p.backgroundX = 3;
  p.backgroundY = 90;
  // All sets occupy the same place, so each is created disabled and hidden. BuildTabSets shows the
  // Program set once everything is built.
  auto* tabs = new CTabControl();
  tabs->Create(&p, id, 0);
  tabs->SetOwner(this);
  tabs->Enable(false);
  tabs->Hide(false);
  AddControl(tabs, false);
  return tabs;
}

// The page gets its background and window before the tab control receives it. From then on it
// stays with the control until EmptyTabSets takes it out and deletes it.
void BackgroundLayer::AddTabPage(CTabControl* tabs, CTabPageLayer* page) {
  page->CreateAsTabPage(TabPageDescription{0, 0, Skin("Background_MainTab_Large")}, GetWindow());
  tabs->AddPage(GetWindow(), page);
}

void BackgroundLayer::BuildProgTabs() {
  CTabControl* tabs = m_tabs[kButtonProg] = CreateTabControl(kProgTabs, "Tab_Prog_Main");
  IRemoteSynth* synth = GetSynth();
  // Pages are added in the order of this array.
  CTabPageLayer* pages[] = {
      new ProgPlayLayer(synth),       new ProgBasicLayer(synth),       new ProgPitchLayer(synth),
      new ProgFilterLayer(synth),     new ProgAmpLayer(synth),         new ProgLFOsLayer(synth),
      new ProgAMSMixKTrkLayer(synth), new ProgInsertFXLayer(synth, 1), new ProgMasterFXLayer(synth)};
  for (CTabPageLayer* page : pages) {
    // The Program pages reach the window through their frame: status text, requests, GoToPage.
    if (auto* edit = dynamic_cast<ProgEditLayer*>(page)) edit->SetFrame(this);
    // The array mixes page classes, so a cast finds those that take a frame. Both casts are tried
    // on each page, and the frame is set before AddTabPage creates the page in the window.
    if (auto* play = dynamic_cast<ProgPlayLayer*>(page)) play->SetFrame(this);
    AddTabPage(tabs, page);
    RegisterMIDIReceivers(page);
  }
}

void BackgroundLayer::BuildProgEasyEditTabs() {
  // This set has a slot of its own beside the Program set, although both belong to Program mode.
  // GetShownTabSet is what tells which of them is on screen.
  CTabControl* tabs = m_tabs[kSetProgEasyEdit] = CreateTabControl(kProgEasyTabs, "Tab_Prog_EasyEdit");
  IRemoteSynth* synth = GetSynth();
  ProgEditLayer* pages[] = {new ProgEasyLayer(synth), new ProgEasyPlayLayer(synth)};
  for (ProgEditLayer* page : pages) {
    // The array is typed as ProgEditLayer, so no cast is needed here. AddTabPage is not used
    // because it would give the pages the large main background.
    page->SetFrame(this);
    // Both pages draw on the easy edit picture (the easy play page's sliders and write button
    // take it as their background).
    page->CreateAsTabPage(TabPageDescription{0, 0, Skin("Background_EasyEdit")}, GetWindow());
    tabs->AddPage(GetWindow(), page);
  }
}

void BackgroundLayer::BuildCombiTabs() {
  CTabControl* tabs = m_tabs[kButtonCombi] = CreateTabControl(kCombiTabs, "Tab_Combi_Main");
  IRemoteSynth* synth = GetSynth();
  CTabPageLayer* pages[] = {new CombiPlayLayer(synth),        new CombiEQLayer(synth),
                            new CombiArpLayer(synth),         new CombiCommonLayer(synth),
                            new CombiTimbreParamLayer(synth), new CombiKeyVelZoneLayer(synth),
                            new CombiInsertFXLayer(synth),    new CombiMasterFXLayer(synth)};
  for (CTabPageLayer* page : pages) {
    AddTabPage(tabs, page);
    RegisterMIDIReceivers(page);
  }
}

void BackgroundLayer::BuildSeqTabs() {
  CTabControl* tabs = m_tabs[kButtonSeq] = CreateTabControl(kSeqTabs, "Tab_Seq_Main");
  IRemoteSynth* synth = GetSynth();
  // The Seq set is made of the Multi pages; these are separate classes from the Combi ones, though
  // the two sets line up page for page.
  CTabPageLayer* pages[] = {new MultiPlayLayer(synth),        new MultiEQLayer(synth),
                            new MultiArpLayer(synth),         new MultiCommonLayer(synth),
                            new MultiTimbreParamLayer(synth), new MultiKeyVelZoneLayer(synth),
                            new MultiInsertFXLayer(synth),    new MultiMasterFXLayer(synth)};
  for (CTabPageLayer* page : pages) {
    AddTabPage(tabs, page);
    RegisterMIDIReceivers(page);
  }
}

void BackgroundLayer::BuildGlobalTabs() {
  CTabControl* tabs = m_tabs[kButtonGlobal] = CreateTabControl(kGlobalTabs, "Tab_Global_Main");
  IRemoteSynth* synth = GetSynth();
  // Order matters beyond looks: OpenRenameDialog picks its title by the selected index of this
  // set, and the Utility menu asks for the same index. Moving a page means adjusting the rules
  // that read it.
  CTabPageLayer* pages[] = {new GlobalSoftwareSetupLayer(synth), new GlobalSystemLayer(synth),
                            new GlobalUserScaleLayer(synth),     new GlobalCategoryNameLayer(synth),
                            new GlobalDrumKitLayer(synth),       new GlobalArpeggioPatternLayer(synth)};
  for (CTabPageLayer* page : pages) {
    AddTabPage(tabs, page);
    // Only a page that is itself a receiver is listed. The list holds plain pointers and does not
    // own the pages; wheel moves are passed to each entry.
    if (auto* receiver = dynamic_cast<IMIDIReceiver*>(page)) m_receivers.push_back(receiver);
  }
}

void BackgroundLayer::BuildTabSets() {
  BuildProgTabs();
  BuildProgEasyEditTabs();
  BuildCombiTabs();
  BuildSeqTabs();
  BuildGlobalTabs();
  if (GetSynth() != nullptr) GetSynth()->SetParentWindow(GetWindow());
  CTabControl* prog = m_tabs[kButtonProg];
  // A page is selected first, so that GetSelectedPage has one to mark for repainting, and the set
  // is shown last. The other sets stay hidden.
  prog->SetValue(1, false);
  if (CTabPageBase* page = prog->GetSelectedPage()) page->SetRepaint(true);
  prog->Show(false);
}

void BackgroundLayer::EmptyTabSets() {
  for (CTabControl*& tabs : m_tabs) {
    if (tabs == nullptr) continue;
    // The first page is taken out until none is left, so the loop relies on RemovePage lowering
    // the count. Removal comes before Destroy and delete, so the control never holds a page that
    // is gone. The tab controls themselves stay in place.
    while (tabs->GetPageCount() > 0) {
      CTabPageBase* page = tabs->GetPage(0);
      tabs->RemovePage(page);
      page->Destroy();
      delete page;
    }
  }
}

// ---- The section sink ----

void BackgroundLayer::JoinSections() {
  IRemoteSynth* synth = GetSynth();
  if (synth == nullptr) return;
  ISectionSink* sink = this;
  auto join = [this, sink](ISection* section) {
    if (section == nullptr) return;
    // A section reached by two routes is joined once. That keeps one RemoveSink for each AddSink
    // in LeaveSections, and it means a repeated JoinSections adds only sections not yet held.
    for (ISection* joined : m_sinkSections)
      if (joined == section) return;
    section->AddSink(sink);
    m_sinkSections.push_back(section);
  };
  auto joinSub = [&join](ISoundSection* sound, int id) {
    // A sub-section counts only when the call succeeds, and join drops a null one. An id that a
    // model does not have is thus passed over.
    ISection* sub = nullptr;
    if (sound != nullptr && sound->GetSubSection(id, &sub)) join(sub);
  };
  for (int mode : {2, 3, 0, 1, 4}) join(synth->GetSoundSection(mode));
  join(synth->GetRTCSection());
  join(synth->GetGlobalSection());
  joinSub(synth->GetSoundSection(3), 0);
  joinSub(synth->GetSoundSection(2), 0x100);
  // The timbre and track sub-sections of the combination and multi sections.
  for (int id = 0x0C00; id <= 0x1B00; id += 0x100) joinSub(synth->GetSoundSection(0), id);
  // Stepping by 0x100 from 0x1C00 to 0x2B00 gives sixteen ids, directly after the sixteen of the
  // loop above, which ends at 0x1B00.
  for (int id = 0x1C00; id <= 0x2B00; id += 0x100) joinSub(synth->GetSoundSection(0), id);
  for (int id = 0x0B00; id <= 0x1A00; id += 0x100) joinSub(synth->GetSoundSection(4), id);
  // Here the two runs of sixteen do not touch: the first ends at 0x1A00 and this one begins at
  // 0x2B00, so the ids between them are not joined.
  for (int id = 0x2B00; id <= 0x3A00; id += 0x100) joinSub(synth->GetSoundSection(4), id);
}

// The list holds plain pointers, so this must run while the sections still exist. Clearing it
// afterwards lets JoinSections join the same sections anew.
void BackgroundLayer::LeaveSections() {
  for (ISection* section : m_sinkSections) section->RemoveSink(this);
  m_sinkSections.clear();
}

}  // namespace N58237
