# SPDX-License-Identifier: GPL-3.0-or-later
# parsing and layout tests
kelvorn_add_test(test_htmlparse
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/test_parse_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_parse_tags.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_parse_reference.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_parse_attributes.cpp
  LIBS kelvorn_htmlcore)

kelvorn_add_test(test_htmllayout
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/layout_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/test_layout_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_layout_links.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_layout_pages.cpp
  LIBS kelvorn_htmlcore)

kelvorn_add_test(test_htmltable
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/layout_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/test_table_layout.cpp
  LIBS kelvorn_htmlcore)

kelvorn_add_test(test_htmlrobust
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_robust_markup.cpp
  LIBS kelvorn_htmlcore)

# A fuzz target over the core library, for clang builds only.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(fuzz_htmldocument ${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz_htmldocument.cpp)
  target_link_libraries(fuzz_htmldocument PRIVATE kelvorn_build_flags kelvorn_htmlcore)
  target_compile_options(fuzz_htmldocument PRIVATE -fsanitize=fuzzer,address,undefined,float-cast-overflow)
  target_link_options(fuzz_htmldocument PRIVATE -fsanitize=fuzzer,address,undefined,float-cast-overflow)
  set_target_properties(fuzz_htmldocument PROPERTIES AUTOMOC OFF)
endif()
