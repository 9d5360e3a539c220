kelvorn_add_test(shell_window_tests
    SOURCES ${KELVORN_TEST_QTAPP} test_frmmain.cpp test_dialogs.cpp
    LIBS kelvorn_shellwindows Qt6::Test)
set_target_properties(shell_window_tests PROPERTIES AUTOMOC ON)

kelvorn_add_test(app_tests
    SOURCES test_commandline.cpp
    LIBS kelvorn_app)
add_dependencies(app_tests kelvorn)
target_compile_definitions(app_tests PRIVATE KELVORN_BINARY="$<TARGET_FILE:kelvorn>")
target_link_libraries(app_tests PRIVATE Qt6::Gui)
