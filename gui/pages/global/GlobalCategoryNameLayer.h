#pragma once
// GlobalCategoryNameLayer: renames the instrument's 18 sound categories and their 8 sub-categories
// each, for programs or for combinations. The "Mode" list (bound to the Global category set)
// picks the names shown; clicking a category's field shows its sub-categories. The fields keep
// their control ids and are rebound. Has the "Global Dump" switch. GUI thread only.
#include "gui/pages/global/GlobalPageLayerBase.h"

namespace N58237 {

class GlobalCategoryNameLayer : public GlobalPageLayerBase {
 public:
  static constexpr int kCategories = 18;
  static constexpr int kSubCategories = 8;

  explicit GlobalCategoryNameLayer(IRemoteSynth* synth);
  ~GlobalCategoryNameLayer() override = default;

  bool OnCreate() override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  void OnControlDataChanged(CPvlControl* control, const void* data) override;
  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  // A change of the category set made elsewhere switches the page's mode too.
  void HandleParamChanged(ISection* section, int paramId) override;
  // The sub-category title follows its category's name field whenever the field is brought up to
  // date from the model (a received Global, a loaded file, an edit on the instrument).
  void OnControlUpdated(CPvlControl* control, ISection* section, int paramId) override;

  virtual void BuildCategoryBox();
  virtual void ShowCategoryNames();
  virtual void ShowSubCategoryNames();
  virtual int GetCategoryNameBase(int mode);
  virtual int GetSubCategoryNameBase(int mode, int category);
  virtual const char* GetModeName();
  virtual std::string UpdateSubCategoryTitle();

  int GetMode() const { return m_mode; }
  int GetCategory() const { return m_category; }

 private:
  void SwitchMode(int mode);

  int m_mode = 0;
  int m_categoryBase;
  int m_subCategoryBase;
  int m_category = 0;
  CPvlControl* m_categoryFields[kCategories] = {};
  CPvlControl* m_subCategoryFields[kSubCategories] = {};
  CPvlControl* m_modeLabel = nullptr;
  CPvlControl* m_title = nullptr;
};

}  // namespace N58237
