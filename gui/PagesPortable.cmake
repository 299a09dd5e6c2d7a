# The Program pages' rules that need no control: binder scaling and record positions, the Play
# page's overview and click map, key-zone ordering, the effect page's walk over its table, the
# tone-adjust ids and the Utility-menu lists. No Windows header: built and tested natively too.
teska_add_sources(teska_gui_pages_portable
  pages/BinderRules.cpp
  pages/EffectPagePlan.cpp
  pages/KeyTrackOrder.cpp
  pages/ProgPageRules.cpp
  pages/CombiMultiRules.cpp
)
target_link_libraries(teska_gui_pages_portable PUBLIC teska_model teska_tables)

# The Combination and Multi pages' zone rules and their Common and timbre/track parameter ids.
teska_add_sources(teska_gui_pages_portable
  pages/CombiMultiCommonRules.cpp
  pages/ZoneRules.cpp
)
