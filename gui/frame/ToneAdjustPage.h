#pragma once
// The tone-adjust rows of a page: placeholder controls turned into a target selector, an on/off
// switch (slots 0-7) and a value control whose kind follows the target, and the value control
// rebuilt when the target changes. Replacing a control unbinds and removes the old one, adds,
// shows, binds and fully refreshes the new one in its place, then destroys the old one.
// GUI thread only.
class CPvlControl;
class ZuControlCreater;

namespace N58237 {

class ZuSynthLayer;

// A parameter selector (kind 11, skin type 7) at the old control's place, bound to paramId.
void ReplaceWithParamSelector(ZuSynthLayer* page, ZuControlCreater* factory, CPvlControl* old, int paramId);
// Replaces the value control (controlId, 0) by the control the target code needs, bound to
// paramId (-1: controlId). Nothing without that control.
void RebuildToneAdjustValueControl(ZuSynthLayer* page, int ignored, int controlId, int targetCode, int paramId);
// Turns the page's placeholders (ids from ((a + b) & 0xFFFFFF) * 256) into the sixteen rows bound
// to the parameters from ((a + c) & 0xFFFFFF) * 256. Missing placeholders are skipped.
void BuildToneAdjustRows(ZuSynthLayer* page, int a, int b, int c, int ignored);

}  // namespace N58237
