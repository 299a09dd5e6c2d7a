# The Program pages' rules that need no control: binder scaling and record positions, the Play
# page's overview and click map, key-zone ordering, the effect page's walk over its table, the
# tone-adjust ids, the Utility-menu lists, the binder rules of layout graph rows, the LFO previews'
# change queue and the AMS mixers' titles. No Windows header: built and tested natively too.
teska_add_sources(teska_gui_pages_portable
  pages/BinderRules.cpp
  pages/EffectPagePlan.cpp
  pages/FxPageRules.cpp
  pages/KeyTrackOrder.cpp
  pages/LayoutBinderRules.cpp
  pages/ProgLfoAmsRules.cpp
  pages/ProgPageRules.cpp
  pages/CombiMultiRules.cpp
)
target_link_libraries(teska_gui_pages_portable PUBLIC teska_model teska_tables teska_gui_layouts_portable)
# The Pitch, Filter and Amp pages' rules: slot ids and picker kinds, filter curves and routing
# enables, the Amp page's greyed controls; the Combination and Multi pages' zone rules and their Common
# and timbre/track parameter ids.
teska_add_sources(teska_gui_pages_portable
  pages/CombiMultiCommonRules.cpp
  pages/ProgOscPageRules.cpp
  pages/ZoneRules.cpp
)
