# kelvorn_shellpages: the pages and member operations of the main window and
# its dialogs, and the picture store. No widgets: the windows call these.
add_library(kelvorn_shellpages STATIC
    ${CMAKE_CURRENT_LIST_DIR}/pagetext.cpp ${CMAKE_CURRENT_LIST_DIR}/pagetext.h
    ${CMAKE_CURRENT_LIST_DIR}/statuspage.cpp ${CMAKE_CURRENT_LIST_DIR}/statuspage.h
    ${CMAKE_CURRENT_LIST_DIR}/memberlist.cpp ${CMAKE_CURRENT_LIST_DIR}/memberlist.h
    ${CMAKE_CURRENT_LIST_DIR}/characterinfo.cpp ${CMAKE_CURRENT_LIST_DIR}/characterinfo.h
    ${CMAKE_CURRENT_LIST_DIR}/mainchar.cpp ${CMAKE_CURRENT_LIST_DIR}/mainchar.h
    ${CMAKE_CURRENT_LIST_DIR}/ranks.cpp ${CMAKE_CURRENT_LIST_DIR}/ranks.h
    ${CMAKE_CURRENT_LIST_DIR}/picturestore.cpp ${CMAKE_CURRENT_LIST_DIR}/picturestore.h
)
target_include_directories(kelvorn_shellpages PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(kelvorn_shellpages PUBLIC kelvorn_shellcore Qt6::Gui)
