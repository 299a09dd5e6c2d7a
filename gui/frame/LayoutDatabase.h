#pragma once
// Access to the page layout tables (LayoutRecord.h): the page rows in table order, a page's
// heading row by id, the control keywords' codes and the rules that turn a row
// into a factory call and a graph row into its binder's parameter ids. Portable: no Windows
// header, no GUI class.
#include <array>

#include "gui/frame/LayoutRecord.h"

namespace N58237 {

// The control keywords' codes (-1 for an unknown keyword).
enum LayoutControlKind : int {
  kLayoutUnknown = -1,
  kLayoutText = 0,
  kLayoutCheckBox = 11,
  kLayoutEditText = 12,
  kLayoutActiveText = 13,
  kLayoutPopupMenu = 14,
  kLayoutValueBar = 15,
  kLayoutValueBar2 = 16,
  kLayoutKnob = 17,
  kLayoutPush = 18,
  kLayoutKeyTrk = 19,
  kLayoutVeloZone = 20,
  kLayoutVeloZoneDr = 21,
  kLayoutBmp = 22,
  kLayoutMltSndSel = 23,
  kLayoutSndSel = 24,
  kLayoutDrmSndSel = 25,
  kLayoutDrmPatSel = 26,
  kLayoutDrmPatSelL = 27,
  kLayoutExCtrlSel = 28,
  kLayoutParamSel = 29,
  kLayoutParamSelSS = 30,
  kLayoutParamSelS = 31,
  kLayoutParamSelM = 32,
  kLayoutParamSelML = 33,
  kLayoutParamSelL = 34,
  kLayoutParamSelLL = 35,
  kLayoutParamSelLLL = 36,
  kLayoutParamSelAMS = 37,
  kLayoutParamSelEasyEditPID = 38,
  kLayoutProgSelect = 39,
  kLayoutProgSelectL = 40,
  kLayoutOscImg = 41,
  kLayoutArpPtSw = 42,
  kLayoutArpAssign = 43,
  // Panel rows only: the drum kit selector, a drum sample selector, the key selector.
  kLayoutDrmKitSel = 44,
  kLayoutDrmSmpSel = 45,
  kLayoutKeySel = 46,
  // Panel rows of the arpeggio pattern page only: a two-position slide switch, the pattern and
  // resolution selectors, the pattern's length bar, the step slider and a tone switch of the step
  // grid (which the page makes: the frame makes none).
  kLayoutSlideSwitch = 47,
  kLayoutArpPatSel = 48,
  kLayoutArpResSel = 49,
  kLayoutArpLength = 50,
  kLayoutSlider = 51,
  kLayoutArpStep = 52,
  // Panel rows only, the Program Basic and the Combination and Multi Common panels': the drum
  // pattern and parameter selectors 139 px wide, a zone bar (N97ZoneSlopeBar, the row's width)
  // and the oscillator mode's slide switch ("Switch_OscillatorMode", four positions).
  kLayoutDrmPatSelLM = 60,
  kLayoutParamSelLM = 61,
  kLayoutZoneBar = 62,
  kLayoutOscModeSw = 63,
  // Panel rows only, the Combination and Multi panels' (Play, K/V Zone, EQ): a column's MIDI lamp,
  // small and large (its channel the id's low four bits, itself without an id), the Play overview's
  // sound selectors: the program (display 4, type 14), the arpeggio pattern (6, 15), the resolution
  // or octave (11, 15) (the effect type is kLayoutFxSel); and a text centred in its row's size.
  kLayoutMidiLamp = 100,
  kLayoutProgSelOV = 101,
  kLayoutArpPatSelOV = 102,
  kLayoutParamSelOV = 103,
  kLayoutMidiLampL = 105,
  kLayoutCText = 106,
  // Panel rows only, the Program LFO and AMS Mixer / Keyboard Track panels': an LFO's preview
  // graph (CPvlCtrlLFOGraph, no id, never bound) and an AMS mixer's type picture
  // ("Image_AMSMixerType", one frame per type, the page's picture id, never bound).
  kLayoutLfoGraph = 80,
  kLayoutAmsTypeImg = 81,
  // The command dialogs' rows (dialog blocks only): a label, a drop-down list, a number field, a
  // name field, a check box and a two-state switch.
  kLayoutDlgLabel = 110,
  kLayoutDlgList = 111,
  kLayoutDlgField = 112,
  kLayoutDlgName = 113,
  kLayoutDlgCheck = 114,
  kLayoutDlgSwitch = 115,
  // Panel rows only, the Program Play page's diagram: a black text in a named font, a switch of
  // frames= pictures, the small envelope graph (type=) and the filter graph, a zone's multisample
  // selector (type 17, its kind chosen by the page), an effect selector (type 16), a zone's
  // 3-character read-only type field and a left-aligned edit field.
  kLayoutFontText = 90,
  kLayoutSwitch = 91,
  kLayoutEnvGraph = 92,
  kLayoutFilterGraph = 93,
  kLayoutZoneSel = 94,
  kLayoutFxSel = 95,
  kLayoutBankText = 96,
  kLayoutNameField = 97,
  // A text in a style's font at the top of its row (the Program Insert FX page's send box and the
  // Program Amp page's titles).
  kLayoutTopText = 98,
  // Panel rows only, the Program Pitch, Filter and Amp panels': the multisample selector (type
  // 11; its kind follows the oscillator mode, which the page gives when it builds the panel), the
  // large envelope graphs of the pitch, filter and amp EGs (types 0, 1, 2), the small filter curve
  // graphs of filter A (blue) and B (green). The graphs stay unbound and out of their box: the page ties them to their
  // binders or moves their values itself.
  kLayoutMultisampleSel = 70,
  kLayoutPitchEg = 71,
  kLayoutFilterEg = 72,
  kLayoutAmpEg = 73,
  kLayoutFilterCurveA = 74,
  kLayoutFilterCurveB = 75,
  // Panel rows only, the effect pages' routing boxes: an effect's type selector 139 px wide (type
  // 9), the insert routing graph of a program (one source) and of the sixteen timbres or tracks
  // (the row's width, its id the page's graph id, never bound: the page ties it to its binder), a
  // text centred over its row and drawn from its top, and a level knob (0-127, two-digit value).
  kLayoutFxSelLM = 120,
  kLayoutFxRoute = 121,
  kLayoutFxRouteT = 122,
  kLayoutCTopText = 123,
  kLayoutFxKnob = 124,
  // Panel rows only, the Program Easy-Edit panels': a read-only left-aligned field made at its
  // box's corner but kept out of the box (the oscillator mode's name), the preset selector (kind
  // 9, type 11), a flavour box's picture selector ("Container_FlavorSel", pictures "OscImage"),
  // its value slider (-100..100 over the page picture the row's image names) and an element
  // selector (kind 14, type 21).
  kLayoutModeField = 125,
  kLayoutEasyPresetSel = 126,
  kLayoutFlavorSel = 127,
  kLayoutFlavorSlider = 128,
  kLayoutElementSel = 129,
};

// The layout files' control keywords with their codes, each keyword once. GetLayoutControlKind
// looks a row's keyword up here, and the layout generator (tools/layoutgen) reads its keywords'
// codes from this table and the enum above: a keyword of its lists that this table lacks, or one
// here that no list of it holds, fails the build with this file's line.
struct LayoutKeyword {
  const char* keyword;
  LayoutControlKind code;
};
inline constexpr LayoutKeyword kLayoutKeywords[] = {
    {"text", kLayoutText},
    {"checkbox", kLayoutCheckBox},
    {"edittext", kLayoutEditText},
    {"activetext", kLayoutActiveText},
    {"popupmenu", kLayoutPopupMenu},
    {"valuebar", kLayoutValueBar},
    {"valuebar2", kLayoutValueBar2},
    {"knob", kLayoutKnob},
    {"push", kLayoutPush},
    {"keytrk", kLayoutKeyTrk},
    {"velozone", kLayoutVeloZone},
    {"velozonedr", kLayoutVeloZoneDr},
    {"bmp", kLayoutBmp},
    {"mltsndsel", kLayoutMltSndSel},
    {"sndsel", kLayoutSndSel},
    {"drmsndsel", kLayoutDrmSndSel},
    {"drmpatsel", kLayoutDrmPatSel},
    {"drmpatselL", kLayoutDrmPatSelL},
    {"exctrlsel", kLayoutExCtrlSel},
    {"paramsel", kLayoutParamSel},
    {"paramselSS", kLayoutParamSelSS},
    {"paramselS", kLayoutParamSelS},
    {"paramselM", kLayoutParamSelM},
    {"paramselML", kLayoutParamSelML},
    {"paramselL", kLayoutParamSelL},
    {"paramselLL", kLayoutParamSelLL},
    {"paramselLLL", kLayoutParamSelLLL},
    {"paramselAMS", kLayoutParamSelAMS},
    {"paramselEasyEditPID", kLayoutParamSelEasyEditPID},
    {"progselect", kLayoutProgSelect},
    {"progselectL", kLayoutProgSelectL},
    {"oscimg", kLayoutOscImg},
    {"arpptsw", kLayoutArpPtSw},
    {"arpassign", kLayoutArpAssign},
    {"drmkitsel", kLayoutDrmKitSel},
    {"drmsmpsel", kLayoutDrmSmpSel},
    {"keysel", kLayoutKeySel},
    {"slideswitch", kLayoutSlideSwitch},
    {"arppatsel", kLayoutArpPatSel},
    {"arpressel", kLayoutArpResSel},
    {"arplength", kLayoutArpLength},
    {"slider", kLayoutSlider},
    {"arpstep", kLayoutArpStep},
    {"drmpatselLM", kLayoutDrmPatSelLM},
    {"paramselLM", kLayoutParamSelLM},
    {"zonebar", kLayoutZoneBar},
    {"oscmodesw", kLayoutOscModeSw},
    // The Combination and Multi panels'.
    {"midilamp", kLayoutMidiLamp},
    {"progselOV", kLayoutProgSelOV},
    {"arppatselOV", kLayoutArpPatSelOV},
    {"paramselOV", kLayoutParamSelOV},
    {"midilampL", kLayoutMidiLampL},
    {"ctext", kLayoutCText},
    // The Program LFO and AMS Mixer / Keyboard Track panels'.
    {"lfograph", kLayoutLfoGraph},
    {"amstypeimg", kLayoutAmsTypeImg},
    // The Program Play diagram's.
    {"fonttext", kLayoutFontText},
    {"switch", kLayoutSwitch},
    {"envgraph", kLayoutEnvGraph},
    {"filtergraph", kLayoutFilterGraph},
    {"zonesel", kLayoutZoneSel},
    {"fxsel", kLayoutFxSel},
    {"banktext", kLayoutBankText},
    {"namefield", kLayoutNameField},
    {"toptext", kLayoutTopText},
    // The effect pages' routing boxes.
    {"fxselLM", kLayoutFxSelLM},
    {"fxroute", kLayoutFxRoute},
    {"fxrouteT", kLayoutFxRouteT},
    {"ctoptext", kLayoutCTopText},
    {"fxknob", kLayoutFxKnob},
    // The Program Pitch, Filter and Amp panels' keywords.
    {"mltsmpsel", kLayoutMultisampleSel},
    {"pitcheg", kLayoutPitchEg},
    {"filtereg", kLayoutFilterEg},
    {"ampeg", kLayoutAmpEg},
    {"filtercrvA", kLayoutFilterCurveA},
    {"filtercrvB", kLayoutFilterCurveB},
    // The Program Easy-Edit panels' keywords.
    {"modefield", kLayoutModeField},
    {"easypresetsel", kLayoutEasyPresetSel},
    {"flavorsel", kLayoutFlavorSel},
    {"flavorslider", kLayoutFlavorSlider},
    {"elementsel", kLayoutElementSel},
    // The command dialogs' (dialog blocks only: their rows carry the code, not the keyword).
    {"dlglabel", kLayoutDlgLabel},
    {"dlglist", kLayoutDlgList},
    {"dlgfield", kLayoutDlgField},
    {"dlgname", kLayoutDlgName},
    {"dlgcheck", kLayoutDlgCheck},
    {"dlgswitch", kLayoutDlgSwitch},
};

// The page rows of the generated tables, in table order. While pages are still being defined the
// table holds the ones present; LayoutMissingPages lists the others.
const PageLayoutTable& LayoutPages();
// The page ids the tables do not hold yet (empty when the tables are complete).
struct LayoutIdList {
  const int* ids;
  int count;
};
LayoutIdList LayoutMissingPages();
// A page's definition beyond its rows; null for a page the tables do not hold.
const LayoutPageInfo* FindLayoutPageInfo(int pageId);
// The panels: mode pages placed whole from their rows, which the page table does not list. A panel
// row has kind "Panel", its name in caption, the picture it lies on in image, its section kind in
// group and its rows as children; a row of group 1126 or 1127 opens a box the rows after it
// belong to. FindLayoutPanel is null for a name the tables do not hold.
const PageLayoutTable& LayoutPanels();
const LayoutRecord* FindLayoutPanel(const char* name);
// The command dialogs' controls by dialog name (the dialog blocks); FindLayoutDialog is null for a
// name the tables do not hold.
const LayoutDialogTable& LayoutDialogs();
const LayoutDialog* FindLayoutDialog(const char* name);
// The row of a dialog whose control has this id; null when none has.
const LayoutDialogRow* FindLayoutDialogRow(const LayoutDialog& dialog, int id);
// Where a control row of the tables is defined, as "file:line"; "?" for a row not in the tables.
const char* LayoutRowSourceFile(const LayoutRecord* row);
// The row a panel row's control binds to when it is not the row's id (LayoutPanelBind); null for
// a row without one or a row of no panel.
const LayoutPanelBind* FindLayoutPanelBind(const LayoutRecord* row);
int LayoutRowSourceLine(const LayoutRecord* row);
// A panel row's options (LayoutPanelRowOptions); null for a row without any or a row of no panel.
const LayoutPanelRowOptions* FindLayoutPanelRowOptions(const LayoutRecord* row);
// For a row a macro made, the macro uses that expanded it ("file:line", innermost first); "".
const char* LayoutRowSourceUses(const LayoutRecord* row);

// The "Layer" row that heads the given page id's rows; null when the tables hold no such page.
const LayoutRecord* FindLayoutLayer(int pageId);

// The keyword's code of a control row, kLayoutUnknown when unknown. The keyword map is built once
// on the first call.
int GetLayoutControlKind(const LayoutRecord& row);
int GetLayoutControlKind(const char* keyword);

// The drop-down list type of a "popupmenu" row of this width; -1 (no control) below 31 pixels.
int LayoutDropdownType(int width);
// The selector kind and skin type a selector keyword makes; false for a keyword that is no
// selector.
bool LayoutSelectorOf(int code, int* kind, int* type);
// The static text style of a "text" row in this font: 1 "FontArialB12", 2 "FontHelvB11",
// 3 "FontGeneva10ForLabel", else 0.
int LayoutTextStyle(const char* font);

// What building a page does with each row, worked out before any control exists: the keyword's
// code, the container picture the row's factory paints on ("Container_SubTab_Base" until a "bmp"
// row of group 1126 or 1127 names another, from that row on) and the section kind a row with a
// parameter id binds in (2 for group 1024, 3 for group 1041, else the page's; -1 for graph rows
// and rows without an id).
struct LayoutRowPlan {
  int code;
  const char* container;
  int bindKind;
};
// Fills out[0..page.childCount-1]; returns the count (0 for a row without children).
int PlanLayoutRows(const LayoutRecord& page, int defaultKind, LayoutRowPlan* out, int capacity);
bool IsLayoutGraphKind(int code);

// What drives the graph of a graph id, from the layout files' graph statements; null for an id
// that is no graph.
const LayoutGraphInfo* FindLayoutGraph(int graphId);

// The parameter ids that drive each graph keyword, by graph id. Each function returns false for a
// graph id its keyword does not have.
struct KeyTrackBinderIds {
  std::array<int, 3> points;  // P .. P+2
  std::array<int, 4> slopes;  // P+3 .. P+6
  int extra;                  // 0 for the odd graph ids, -1 (none) for the even ones
};
bool LayoutKeyTrackIds(int graphId, KeyTrackBinderIds* out);

struct VelocityZoneBinderIds {
  std::array<int, 8> zones;
  std::array<std::array<int, 7>, 3> lists;
  std::array<int, 2> singles;
  int last;
};
bool LayoutVelocityZoneIds(int graphId, VelocityZoneBinderIds* out);

// The oscillator picture's parameter (24 or 25), -1 for another graph id.
int LayoutOscImageParam(int graphId);
// The arpeggio pattern graph's pattern parameter, -1 for another graph id.
int LayoutArpPatternParam(int graphId);
// The sixteen step ids of an arpeggio-assign graph.
bool LayoutArpAssignIds(int graphId, std::array<int, 16>* out);

}  // namespace N58237
