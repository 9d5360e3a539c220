# SPDX-License-Identifier: GPL-3.0-or-later
# kelvorn_htmllabel: the Qt drawing surface and the HTMLLabel widget over the
# core; kelvorn-html: the page viewer tool.
add_library(kelvorn_htmllabel STATIC
  ${CMAKE_CURRENT_LIST_DIR}/qtsurface.h
  ${CMAKE_CURRENT_LIST_DIR}/qtsurface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pagelayout.h
  ${CMAKE_CURRENT_LIST_DIR}/pagelayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hostcall.h
  ${CMAKE_CURRENT_LIST_DIR}/hostcall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/labelproperties.h
  ${CMAKE_CURRENT_LIST_DIR}/labelproperties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmllabel.h
  ${CMAKE_CURRENT_LIST_DIR}/htmllabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmllabelinput.cpp
)
target_include_directories(kelvorn_htmllabel PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(kelvorn_htmllabel PRIVATE kelvorn_build_flags)
target_link_libraries(kelvorn_htmllabel PUBLIC kelvorn_htmlcore Qt6::Widgets)

add_executable(kelvorn-html
  ${CMAKE_CURRENT_LIST_DIR}/tool/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool/elementdump.h
  ${CMAKE_CURRENT_LIST_DIR}/tool/elementdump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool/placeholderpictures.h
  ${CMAKE_CURRENT_LIST_DIR}/tool/placeholderpictures.cpp
)
target_link_libraries(kelvorn-html PRIVATE kelvorn_build_flags kelvorn_htmllabel)
