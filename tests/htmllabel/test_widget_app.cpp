// One QApplication for every test of the program (offscreen under CTest).
#include <QApplication>

#include <gtest/gtest.h>

namespace {

class QtApplication final : public ::testing::Environment {
public:
    void SetUp() override {
        // Static, because QApplication keeps references to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "kelvorn-test";
        static char* argv[] = {name, nullptr};
        // An existing application is reused and not owned, so TearDown then deletes a null
        // pointer, which does nothing.
        if (!QApplication::instance())
            m_app = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication* m_app = nullptr;
};

// Registered during static initialisation, so gtest calls SetUp before the first test and TearDown
// after the last.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplication);

} // namespace
