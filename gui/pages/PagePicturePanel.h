#pragma once
// Builds a page's panel of the layout tables (FindLayoutPanel) the way the Program Basic and the
// Combination and Multi Common pages place their controls: each control is made on the page's
// own picture at the corner of the box it belongs to (a "bmp" row of group BOX or BOX2 opens a
// box; the rows after it are its children), so that a label lies on a strip of that picture as
// wide as the label. Texts and pictures stay unbound and unheard; zone bars are heard and stay
// unbound (the page moves them); every other control is heard, bound to its row's id in `kind`
// and refreshed. False for a panel the tables do not hold. GUI thread only.

namespace N58237 {

class ZuSynthLayer;

bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, int kind);

// What the Program Pitch, Filter and Amp pages choose beyond the section kind. Their envelope
// graphs and filter curves are made like the other controls but stay out of their box, heard and
// unbound: the page finds each by its id and ties its binder to it or moves its values itself.
struct PagePanelOptions {
  int kind = 0;
  // The kind the multisample selectors are made with (it follows the oscillator mode); -1 the
  // keyword's own.
  int multisampleSelectorKind = -1;
  // The controls are made on the page's picture at the page's places and go into no box (the Amp
  // page's); false: at their box's corner and into the box.
  bool atPagePlaces = false;
};
bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, const PagePanelOptions& options);

}  // namespace N58237
