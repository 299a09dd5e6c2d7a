#pragma once
// What the Pitch, Filter and Amp pages share below their upper parts (which their layout panels
// hold): the sub-tab bar with its plain pages built from the layout tables. GUI thread only.
#include <initializer_list>

#include "gui/frame/TabPageLayer.h"

namespace N58237 {

// Creates the sub-tab bar and one plain page (empty name, the page's kind) per layout id in tab
// order, built on the background ("" the default sub-page background). A layout that cannot be
// built is left out; without the bar no page is added.
void BuildLayoutSubTabs(EditTabPageLayerBase* page, const char* skin, int y, int tabWidth,
                        std::initializer_list<int> layouts, const char* background);

}  // namespace N58237
