# SPDX-License-Identifier: GPL-3.0-or-later
# kelvorn_htmlcore: element model, parser, layout, fixed-metric surface.
add_library(kelvorn_htmlcore STATIC
  ${CMAKE_CURRENT_LIST_DIR}/htmlelement.h
  ${CMAKE_CURRENT_LIST_DIR}/drawsurface.h
  ${CMAKE_CURRENT_LIST_DIR}/htmldocument.h
  ${CMAKE_CURRENT_LIST_DIR}/htmldocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmlparser.h
  ${CMAKE_CURRENT_LIST_DIR}/htmlparser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/htmlattributes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pixels.h
  ${CMAKE_CURRENT_LIST_DIR}/htmllayout.h
  ${CMAKE_CURRENT_LIST_DIR}/htmllayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textrunlayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/imagelayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tablelayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fixedmetricsurface.h
  ${CMAKE_CURRENT_LIST_DIR}/fixedmetricsurface.cpp
)
target_include_directories(kelvorn_htmlcore PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(kelvorn_htmlcore PRIVATE kelvorn_build_flags)
target_link_libraries(kelvorn_htmlcore PUBLIC kelvorn_core Qt6::Core Qt6::Gui)
set_target_properties(kelvorn_htmlcore PROPERTIES AUTOMOC OFF)
