# kelvorn_shellwindows: the main window, its dialogs and the Qt message boxes.
add_library(kelvorn_shellwindows STATIC
    commandlineedit.cpp commandlineedit.h
    frmmain.cpp frmmain.h
    frmmainchar.cpp frmmainchar.h
    frmranks.cpp frmranks.h
    qtdialogs.cpp qtdialogs.h
    twips.h
    waitoverlay.cpp waitoverlay.h
)
target_include_directories(kelvorn_shellwindows PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(kelvorn_shellwindows PUBLIC
    kelvorn_shellpages kelvorn_roster kelvorn_htmllabel kelvorn_progressbar Qt6::Widgets)
