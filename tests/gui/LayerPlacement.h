#pragma once
// The placement check of a built layer (an edit page, a sub-page, the main window, a dialog), on
// the controls as they stand: what a user sees must not lie on anything else, must lie inside
// its layer, and a text must not be cut or crowd what stands beside it.
// - every visible control lies inside the layer (controls parked out of sight, 1000 px or more
//   away, are not shown and not checked);
// - no two visible controls overlap, where a label counts by the text it draws and a picture
//   (the boxes and strips under controls) does not count;
// - a label's, a text switch's or a drop-down's text (every item of the list) fits the room its
//   control gives it;
// - the frame of a framed box (the red selection frame, drawn over the boxes) is covered by no
//   control;
// - no two controls in sight that take presses overlap where the layer offers its presses to its
//   controls: a press goes to the first control whose rectangle holds it (CPvlWindowLayer::Offers),
//   and one meant for the other would land there (and end the other's open entry). Two texts may
//   share places (a text takes no press of its own), and a diagram holds what is placed on it.
// Each fault is one line naming the layer, the controls (id/sub-id in hex, class) and the rule.
#include <string>
#include <vector>

class CPvlControl;

namespace N58237 {

class ZuLayerBase;

std::vector<std::string> CheckLayerPlacement(ZuLayerBase* layer, const std::string& name);

}  // namespace N58237
