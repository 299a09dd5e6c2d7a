#pragma once
// ZuControlContainer: the framed box that groups controls on hand-built pages. It shows and hides
// its children together and draws its picture or fill (and, when framed and selected, a red
// frame) into its owner layer's buffer. The page that holds it (ZuSynthLayer::AddOwnedContainer)
// deletes it; the children belong to the page. GUI thread only.
#include <cstdint>
#include <vector>

class CPvlBmp;
class CPvlControl;

namespace N58237 {

class ZuLayerBase;

class ZuControlContainer {
 public:
  static constexpr uint32_t kFrameColour = 0xFFFF0000;

  explicit ZuControlContainer(bool framed) : framed(framed) {}
  virtual ~ZuControlContainer() = default;

  void AddChild(CPvlControl* control);
  void Show(bool redraw);
  void Hide(bool redraw);
  // The picture or fill; the selection frame is drawn apart, after every box of the page.
  void Draw();
  void DrawFrame();

  std::vector<CPvlControl*> children;
  ZuLayerBase* owner = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  CPvlBmp* background = nullptr;
  uint32_t fillColour = 0;
  bool visible = true;
  bool selected = false;
  bool framed;
};

}  // namespace N58237
