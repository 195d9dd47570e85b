#include <QCoreApplication>
#include <gtest/gtest.h>

// Every test binary gets an application object: the link and the simulator need an event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
