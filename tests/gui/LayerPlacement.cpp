#include "tests/gui/LayerPlacement.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>

#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/ControlContainer.h"
#include "gui/frame/LayerBase.h"
#include "gui/frame/SynthLayer.h"
#include "gui/framework/PvlControl.h"
#include "gui/graphs/WyCtrlFilterGraph.h"
#include "gui/graphs/WyCtrlFxRoutingGraph.h"

namespace N58237 {

namespace {

constexpr int kParked = 1000;  // controls moved this far are out of sight by design

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool Empty() const { return right <= left || bottom <= top; }
  bool Intersects(const Box& o) const {
    return !Empty() && !o.Empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

Box Of(const PvlRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// What a control paints: its rectangle, or its frame around it where it draws one (edit fields).
Box Painted(const CPvlControl* control) {
  const PvlRect& r = control->GetBounds();
  const PvlRect& f = control->GetFrameBounds();
  if (f.right <= f.left || f.bottom <= f.top) return Of(r);
  return {std::min(r.left, f.left), std::min(r.top, f.top), std::max(r.right, f.right), std::max(r.bottom, f.bottom)};
}

// What a control shows: a label by the text it draws, a picture nothing.
struct Shown {
  CPvlControl* control;
  Box box;
  bool text;
};

std::string Name(CPvlControl* control) {
  char id[48];
  std::snprintf(id, sizeof id, "%x/%x ", static_cast<unsigned>(control->GetBindingId()),
                static_cast<unsigned>(control->GetBindingSubId()));
  std::string kind = typeid(*control).name();
  // Drop a mangled name's leading length digits and namespace wrapping, for reading.
  const size_t digits = kind.find_first_not_of("0123456789N");
  if (digits != std::string::npos && digits > 0) kind = kind.substr(digits);
  const char* text = control->GetText();
  std::string shown = text != nullptr && text[0] != '\0' ? std::string(" \"") + text + "\"" : std::string();
  const Box r = Painted(control);
  char at[64];
  std::snprintf(at, sizeof at, " at %d,%d-%d,%d", r.left, r.top, r.right, r.bottom);
  return std::string(id) + kind + shown + at;
}

// A glyph's advance ends with a column of spacing: a text inks one pixel less than it needs, and
// losing that last column cuts nothing.
int Ink(const PvlTextPlace& place) { return std::min(place.needed - 1, place.room); }
bool Cut(const PvlTextPlace& place) { return place.needed - 1 > place.room; }

// The text a control draws and where, when it draws one.
bool TextPlace(CPvlControl* control, PvlTextPlace* out) {
  if (auto* label = dynamic_cast<ZuStaticText*>(control)) {
    *out = label->GetTextPlace();
    return out->needed > 0;
  }
  if (auto* sw = dynamic_cast<CPvlCtrlTextSwitch*>(control)) {
    *out = sw->GetTextPlace();
    return out->needed > 0;
  }
  return false;
}

bool InSight(CPvlControl* control) {
  const PvlRect& r = control->GetBounds();
  return control->IsVisible() && r.right > r.left && r.bottom > r.top && r.left < kParked && r.top < kParked;
}

}  // namespace

std::vector<std::string> CheckLayerPlacement(ZuLayerBase* layer, const std::string& name) {
  std::vector<std::string> faults;
  if (layer == nullptr) return faults;
  auto fault = [&](const std::string& what) { faults.push_back(name + ": " + what); };
  const Box area{0, 0, layer->GetWidth(), layer->GetHeight()};

  std::vector<CPvlControl*> controls;
  layer->GetControls(controls);
  std::vector<Shown> shown;
  std::vector<Box> painted;  // every control in sight paints its whole rectangle
  std::vector<CPvlControl*> paintedBy;
  for (CPvlControl* control : controls) {
    if (!InSight(control)) continue;
    const Box bounds = Painted(control);
    painted.push_back(bounds);
    paintedBy.push_back(control);
    PvlTextPlace place;
    const bool hasText = TextPlace(control, &place);
    const bool label = dynamic_cast<ZuStaticText*>(control) != nullptr;
    // A label shows its text only: the rest of its box is the background it stands on. A filter
    // graph keeps a margin around its plot for the handles of its points.
    const Box plot = dynamic_cast<CWyCtrlFilterGraph*>(control) != nullptr
                         ? Box{bounds.left + 2, bounds.top + 2, bounds.right - 4, bounds.bottom - 4}
                         : bounds;
    const Box seen = !label    ? plot
                     : hasText ? Box{place.x, place.y, place.x + Ink(place), place.y + place.height}
                               : Box{};
    if (!seen.Empty() &&
        (seen.left < area.left || seen.top < area.top || seen.right > area.right || seen.bottom > area.bottom)) {
      fault(Name(control) + " lies outside the layer (" + std::to_string(area.right) + " x " +
            std::to_string(area.bottom) + ")");
    }
    if (dynamic_cast<ZuStaticBmp*>(control) != nullptr) continue;
    if (hasText && Cut(place)) {
      fault(Name(control) + " cuts its text (" + std::to_string(place.needed) + " px in " + std::to_string(place.room) +
            ")");
    }
    if (auto* list = dynamic_cast<ZuDropdownList*>(control)) {
      for (int32_t i = 0; i < list->GetItemCount(); ++i) {
        const PvlTextPlace item = list->GetItemTextPlace(i);
        std::string text;
        list->GetItemText(&text, i);
        if (Cut(item)) {
          fault(Name(control) + " cuts its item \"" + text + "\" (" + std::to_string(item.needed) + " px in " +
                std::to_string(item.room) + ")");
        }
      }
    }
    if (!seen.Empty()) shown.push_back({control, seen, label});
  }

  // A diagram holds what is placed on it: the effect routing graph draws its lines around the
  // effect rows inside it, and the Program Play overview places the filter type pictures on the
  // filter routing picture (each oscillator's routing parameter, 0x700 or 0x1700, sub-id 1).
  auto routes = [](const Shown& diagram, const Shown& part) {
    const Box& g = diagram.box;
    const Box& r = part.box;
    const int id = diagram.control->GetBindingId();
    const bool isDiagram = dynamic_cast<CWyCtrlFxRoutingGraph*>(diagram.control) != nullptr ||
                           ((id == 0x0700 || id == 0x1700) && diagram.control->GetBindingSubId() == 1 &&
                            dynamic_cast<CPvlCtrlSwitch*>(diagram.control) != nullptr);
    return isDiagram && r.left >= g.left && r.top >= g.top && r.right <= g.right && r.bottom <= g.bottom;
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const Shown& a = shown[i];
      const Shown& b = shown[j];
      if (a.box.Intersects(b.box) && !routes(a, b) && !routes(b, a))
        fault(Name(a.control) + " overlaps " + Name(b.control));
    }
  }

  // Press areas: the whole rectangle of every control in sight that takes presses, whatever it
  // paints there (a label's box around its text, a filter graph's margin), except where the layer
  // takes the press itself.
  std::vector<Shown> pressed;
  for (CPvlControl* control : controls) {
    if (InSight(control) && control->TakesMouse())
      pressed.push_back({control, Of(control->GetBounds()), dynamic_cast<ZuStaticText*>(control) != nullptr});
  }
  auto offered = [layer](const Box& area) {
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (!layer->TakesPressItself(x, y)) return true;
    return false;
  };
  for (size_t i = 0; i < pressed.size(); ++i) {
    for (size_t j = i + 1; j < pressed.size(); ++j) {
      const Shown& a = pressed[i];
      const Shown& b = pressed[j];
      if ((a.text && b.text) || !a.box.Intersects(b.box) || routes(a, b) || routes(b, a)) continue;
      const Box both{std::max(a.box.left, b.box.left), std::max(a.box.top, b.box.top),
                     std::min(a.box.right, b.box.right), std::min(a.box.bottom, b.box.bottom)};
      if (!offered(both)) continue;
      char at[64];
      std::snprintf(at, sizeof at, " over %d,%d-%d,%d", both.left, both.top, both.right, both.bottom);
      fault(Name(a.control) + " takes the presses of " + Name(b.control) + at);
    }
  }

  // The selection frame is drawn over every box of the page, under the controls: none may cover it.
  if (auto* synth = dynamic_cast<ZuSynthLayer*>(layer)) {
    for (const ZuControlContainer* box : synth->OwnedContainers()) {
      if (box == nullptr || !box->framed || !box->visible || box->width <= 0 || box->height <= 0) continue;
      const int x = box->x, y = box->y, r = box->x + box->width, b = box->y + box->height;
      const Box lines[] = {{x, y, r, y + 1}, {x, b - 1, r, b}, {x, y, x + 1, b}, {r - 1, y, r, b}};
      for (size_t i = 0; i < painted.size(); ++i) {
        bool covers = false;
        for (const Box& line : lines) covers = covers || painted[i].Intersects(line);
        if (covers) {
          fault(Name(paintedBy[i]) + " covers the frame of the box at " + std::to_string(x) + "," + std::to_string(y) +
                " (" + std::to_string(box->width) + " x " + std::to_string(box->height) + ")");
        }
      }
    }
  }
  return faults;
}

}  // namespace N58237
