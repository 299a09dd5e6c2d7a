# Parameter rows, accessors, run-time tables and their pools.
teska_add_sources(teska_model
  ${CMAKE_CURRENT_LIST_DIR}/AccessorPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CodedAccessors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExBankAccessors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstanceAccessors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParamTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParamTablePool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SparseAccessor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableRegistry.cpp
)
target_link_libraries(teska_model PUBLIC teska_platform)
