# Page builders and member operations of the windows.
kelvorn_add_test(shell_pages_tests
    SOURCES test_statuspage.cpp test_memberspage.cpp test_infopage.cpp test_choicepages.cpp
            test_pictures.cpp
    LIBS kelvorn_shellpages)
