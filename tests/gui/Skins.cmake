# The generated skin set against its contract (sizes, frames, names), natively and under Wine;
# and, natively, every skin name the GUI code and the data files ask for against the manifest, and
# the numbers painted into the velocity rulers clear of the rulers' ends.
teska_add_gtest(test_gui
  SOURCES SkinManifestTest.cpp
  LIBS teska_assets
)
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME skin_names_in_code_exist
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_LIST_DIR}/skin_names_test.py ${PROJECT_SOURCE_DIR}
            ${CMAKE_BINARY_DIR}/generated/assets/manifest.txt)
  set_tests_properties(skin_names_in_code_exist PROPERTIES LABELS native)
  add_test(NAME skin_labels_clear_of_the_ends
    COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_LIST_DIR}/skin_labels_test.py
            ${CMAKE_BINARY_DIR}/generated/assets)
  set_tests_properties(skin_labels_clear_of_the_ends PROPERTIES LABELS native)
endif()
