#pragma once
// Builds a page's panel of the layout tables (FindLayoutPanel) the way the Program Basic and the
// Combination and Multi Common pages place their controls: each control is made on the page's
// own picture at the corner of the box it belongs to (a "bmp" row of group BOX or BOX2 opens a
// box; the rows after it are its children), so that a label lies on a strip of that picture as
// wide as the label. Texts and pictures stay unbound and unheard; zone bars and MIDI lamps are
// heard and stay unbound (the page moves the bars, the lamps flash by channel); every other
// control is heard, bound to its row's id in `kind` and refreshed. A control of group NOLISTEN is
// not heard (the Play pages' overview shows values and edits nothing). False for a panel the
// tables do not hold. GUI thread only.

#include <vector>

namespace N58237 {

class ZuControlContainer;
class ZuSynthLayer;

bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, int kind);

// How BuildPagePicturePanel places a panel's controls beyond the above.
struct PagePanelOptions {
  // Each control is made on its box's own picture, at the picture's corner, in place of the page's
  // (the EQ pages' columns); a control outside any box stays on the page's picture.
  bool onBoxPicture = false;
};
bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, int kind, const PagePanelOptions& options);
// A box the panel opened, with the tag its row gives (-1 none).
struct PagePanelBox {
  ZuControlContainer* box;
  int tag;
};
// How the Program Play page's diagram is built (the second form below).
struct PagePicturePanelOptions {
  // The selector kind of the "zonesel" rows (which browser a click opens); -1 the multisample one.
  int zoneSelectorKind = -1;
  // Receives the boxes in the panel's order when given.
  std::vector<PagePanelBox>* boxes = nullptr;
  // Bound controls are heard (the Program Insert FX page's send box).
  bool boundControlsHeard = false;
  // A box's controls are made on the box's own picture rather than the page's.
  bool onBoxPictures = false;
};
// The same with options: texts and pictures stay unbound and unheard; a control whose row no
// section holds (a graph, a switch the page sets) is heard and unbound; every other control is
// bound (heard only when the options say so: the Program Play diagram's show values and report
// nothing), in the section kind its row's group names (program play or the program being
// edited), its bind= kind, else `kind`, and refreshed. Each control takes its row's sub-id and frames or graph type.
// False for a panel the tables do not hold.
bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, int kind, const PagePicturePanelOptions& options);
// What the Program Pitch, Filter and Amp pages choose beyond the section kind. Their envelope
// graphs and filter curves are made like the other controls but stay out of their box, heard and
// unbound: the page finds each by its id and ties its binder to it or moves its values itself.
struct OscPanelOptions {
  int kind = 0;
  // The kind the multisample selectors are made with (it follows the oscillator mode); -1 the
  // keyword's own.
  int multisampleSelectorKind = -1;
  // The controls are made on the page's picture at the page's places and go into no box (the Amp
  // page's); false: at their box's corner and into the box.
  bool atPagePlaces = false;
};
bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, const OscPanelOptions& options);

}  // namespace N58237
