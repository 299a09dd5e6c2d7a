#pragma once
// Builds a page's panel of the layout tables (FindLayoutPanel): the one builder of the mode pages'
// hand-drawn upper parts (the Program, Combination and Multi pages') and of the six Global pages
// (GlobalPageLayerBase::BuildPanel gives it their options).
//
// A "bmp" row of group BOX or BOX2 opens a box (the page's picture box); the rows after it are its
// children, made at its corner and shown and hidden with it. By default each control is made on the
// page's own picture, so that a label lies on a strip of that picture as wide as the label.
// - Texts (text, ctext, fonttext, toptext) and pictures stay unbound and unheard (headings may be
//   heard, below); an AMS mixer's type picture too (the page sets its frame).
// - Controls the page drives itself stay unbound and are heard: zone bars (the page moves them),
//   MIDI lamps (they flash by channel), LFO previews, the Pitch, Filter and Amp pages' graphs and
//   the effect pages' routing graphs (the page ties them to their binders by id). LFO previews and
//   the Pitch, Filter and Amp graphs stay out of their box, so that the page may delete or move
//   them. A mode field (the easy edit page's oscillator mode name) is made at its box's corner but
//   stays out of the box too.
// - Every other control is bound, in the section kind its bind= names, else the one its group
//   names (PLAYKIND program play, EDITKIND the program being edited), else `kind`, and refreshed;
//   a row no section holds (a graph or a switch the page sets) stays unbound and is heard.
// - A control of group NOLISTEN is not heard (the Combination and Multi Play overviews show values
//   and edit nothing); bound controls are heard unless the options say otherwise.
// False for a panel the tables do not hold. GUI thread only.

#include <functional>
#include <vector>

class CPvlControl;
class ZuControlCreater;

namespace N58237 {

class ZuControlContainer;
class ZuSynthLayer;
struct LayoutRecord;

// A box the panel opened, with the tag its row gives (-1 none).
struct PagePanelBox {
  ZuControlContainer* box;
  int tag;
};

// How a page's panel is built beyond the above.
struct PagePanelOptions {
  // The section kind the rows bind in, unless their bind= or group says another.
  int kind = 0;
  // Each control is made on its box's own picture, at the picture's corner (the EQ columns, the
  // LFO and AMS Mixer panels, the Insert FX send box); a control outside any box stays on the
  // page's picture.
  bool onBoxPictures = false;
  // The controls are made on the page's picture at the page's places and go into no box (the Amp
  // panel's).
  bool atPagePlaces = false;
  // The selector kind (which browser a click opens) of the zone and multisample selector rows
  // (zonesel, mltsmpsel), which follows the oscillator mode; -1 the keyword's own.
  int soundSelectorKind = -1;
  // Receives the boxes in the panel's order when given.
  std::vector<PagePanelBox>* boxes = nullptr;
  // Bound controls are heard; false for the Program Play diagram, which shows values and reports
  // nothing.
  bool boundControlsHeard = true;
  // Text rows of group HEADING are heard (the LFO and AMS Mixer panels' titles).
  bool headingsHeard = false;
  // Asked first for every row but the boxes, with a creater at the row's box corner and the row
  // in box places: true when the page made and placed that row itself.
  std::function<bool(ZuControlCreater& creater, const LayoutRecord& placed)> placeRow;

  // ---- The Global pages' panels ----
  // The ids the page keeps for itself: a control with such an id (or -1) and no bind= stays
  // unbound, whatever a section holds; it is heard unless its group is NOLISTEN.
  bool (*pageOwnId)(int id) = nullptr;
  // A text whose id is neither -1 nor the page's own shows that row's text: it is bound and heard
  // as a value control is (the Software Setup page's data file name).
  bool textsShowRows = false;
  // Makes each row's control but the boxes' in place of the layout's (CreateLayoutControl, which
  // it may call), with the creater at the row's box corner and the row in box places; null makes
  // nothing. The builder adds, binds and hears the control as it would the layout's (the
  // Arpeggio Pattern page's grid switches).
  std::function<CPvlControl*(ZuControlCreater& creater, const LayoutRecord& placed)> makeControl;
};

bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, const PagePanelOptions& options);
// The same with the default options, binding in `kind`.
bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, int kind);

}  // namespace N58237
