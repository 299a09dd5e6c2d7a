#pragma once
// The About box: a modal layer that dims the editor and shows the "Image_About" picture in its
// middle with the product's title and version and, when expansion sample banks are installed,
// a line naming them. Any press closes it on the main window's next idle tick. GetFileVersion
// reads the version text from the plug-in module's version resource. GUI thread only.
#include <string>

#include "gui/frame/TabPageLayer.h"

class CBitmapCache;
class CPvlBmp;

namespace N58237 {

class CExBankRegistry;

class AboutLayer : public ModalLayer {
 public:
  static constexpr const char* kPicture = "Image_About";

  // The registries are borrowed and may be null.
  AboutLayer(std::string title, std::string version, CExBankRegistry* multiSamples, CExBankRegistry* drumSamples);
  // Releases the about picture from the bitmap cache.
  ~AboutLayer() override;

  bool OnCreate() override;
  void Paint() override;
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;

  const std::string& GetTitleText() const { return m_title; }
  // The texts of the labels built by OnCreate: the title line, and the expansion line ("" when none).
  const std::string& GetTitleLine() const { return m_titleLine; }
  const std::string& GetExpansionLine() const { return m_expansionLine; }

 private:
  std::string m_title;
  std::string m_version;
  CBitmapCache* m_cache = nullptr;  // the editor's, from OnCreate
  CPvlBmp* m_picture = nullptr;
  CExBankRegistry* m_registries[2];
  int m_bankCounts[2] = {0, 0};
  std::string m_titleLine;
  std::string m_expansionLine;
};

// The version text of the plug-in's module ("1.0.3" for 1,0,3,0); "" without a version resource.
std::string GetPluginFileVersion();

}  // namespace N58237
