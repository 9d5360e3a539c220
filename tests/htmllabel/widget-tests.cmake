# SPDX-License-Identifier: GPL-3.0-or-later
# widget tests: the HTMLLabel control, its host calls and properties, and the
# kelvorn-html tool.
if(NOT TARGET kelvorn_htmllabel)
  return()
endif()
find_package(Qt6 REQUIRED COMPONENTS Test)

kelvorn_add_test(test_widget
  SOURCES
    ${KELVORN_TEST_QTAPP}
    ${CMAKE_CURRENT_LIST_DIR}/test_widget_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/test_widget_scroll.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_widget_links.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_widget_hostcall.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_widget_properties.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_widget_surface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_widget_onepass.cpp
  LIBS kelvorn_htmllabel Qt6::Test)

kelvorn_add_test(test_tool
  SOURCES
    ${KELVORN_TEST_QTAPP}
    ${CMAKE_CURRENT_LIST_DIR}/test_tool.cpp
  LIBS Qt6::Widgets)
target_compile_definitions(test_tool PRIVATE
  KELVORN_HTML_TOOL="$<TARGET_FILE:kelvorn-html>")
add_dependencies(test_tool kelvorn-html)
