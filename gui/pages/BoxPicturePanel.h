#pragma once
// Builds a page's panel of the layout tables (FindLayoutPanel) the way the Program LFO and the AMS
// Mixer / Keyboard Track pages place their controls: a "bmp" row of group BOX or BOX2 opens a box
// (the page's picture box) and each row after it is made on that box's own picture at its corner
// and shown and hidden with it. Texts stay unbound; those of group HEADING are heard (the titles),
// the others not. A mixer type picture is added unheard and unbound (the page sets its frame). A
// preview graph is heard and unbound and stays out of its box, so that the page may delete it.
// Every other control is heard, bound to its row's id in `kind` and refreshed. GUI thread only.
#include <functional>

class ZuControlCreater;

namespace N58237 {

class ZuSynthLayer;
struct LayoutRecord;

struct BoxPanelOptions {
  // Asked first for every row but the boxes, with a creater on the row's box picture at the box's
  // corner and the row in box places: true when the page made and placed that row itself (a
  // control it keeps, or one it places off the page), false to leave it to the builder.
  std::function<bool(ZuControlCreater& creater, const LayoutRecord& placed)> placeRow;
};

// False for a panel the tables do not hold.
bool BuildBoxPicturePanel(ZuSynthLayer* page, const char* name, int kind, const BoxPanelOptions& options = {});

}  // namespace N58237
