# parsing and layout tests
kelvorn_add_test(test_htmlparse
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/test_parse_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_parse_tags.cpp
  LIBS kelvorn_htmlcore)

kelvorn_add_test(test_htmllayout
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/layout_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/test_layout_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_layout_links.cpp
  LIBS kelvorn_htmlcore)

kelvorn_add_test(test_htmltable
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/layout_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/test_table_layout.cpp
  LIBS kelvorn_htmlcore)

kelvorn_add_test(test_htmlrobust
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_robust_markup.cpp
  LIBS kelvorn_htmlcore)
