# Banks and sounds, sound indexes and tone-adjust helpers, the default image, the GM banks, the
# image's bank lists and the factory-data generator.
teska_add_gtest(test_model
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BankTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DefaultImageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FactoryVoicesTest.cpp
  LIBS teska_defaults teska_model)

if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME factorygen_faults
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/factorygen_test.py ${TESKA_FACTORYGEN}
            ${PROJECT_SOURCE_DIR}/data/factory)
  set_tests_properties(factorygen_faults PROPERTIES LABELS native)
endif()
