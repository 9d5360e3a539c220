/*
 * Registers a global test environment that creates one QApplication before any test runs and
 * deletes it after all tests, because the widget tests need it for the whole run.
 */
#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Widgets need an application object for the whole run.
class QtApplication final : public ::testing::Environment {
public:
    void SetUp() override {
        // These are static because QApplication keeps using argc and argv for its whole lifetime.
        static int argc = 1;
        static char name[] = "progressbar_widget_test";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication* m_app = nullptr;
};

[[maybe_unused]] const auto* const registered =
    ::testing::AddGlobalTestEnvironment(new QtApplication);

} // namespace
