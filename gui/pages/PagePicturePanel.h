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

namespace N58237 {

class ZuSynthLayer;

bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, int kind);

// How BuildPagePicturePanel places a panel's controls beyond the above.
struct PagePanelOptions {
  // Each control is made on its box's own picture, at the picture's corner, in place of the page's
  // (the EQ pages' columns); a control outside any box stays on the page's picture.
  bool onBoxPicture = false;
};
bool BuildPagePicturePanel(ZuSynthLayer* page, const char* name, int kind, const PagePanelOptions& options);

}  // namespace N58237
