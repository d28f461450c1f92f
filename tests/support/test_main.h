// main() for every suite: VANDOREL_TEST_MAIN(TestClass).
//
// A suite over widgets gets the program's look and a watchdog that closes a modal
// window no test answered, so a fault fails instead of hanging; a suite of the
// key file or core layers runs without widgets.
#pragma once

#include <QTest>

#ifdef QT_WIDGETS_LIB
#include <QApplication>

#include "support/modal.h"
#include "widgets/look.h"

#define VANDOREL_TEST_MAIN(TestClass)           \
    int main(int argc, char** argv) {           \
        QApplication app(argc, argv);           \
        widgets::ApplyLook(app);                \
        modal::StartWatchdog();                 \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }
#else
#include <QCoreApplication>

#define VANDOREL_TEST_MAIN(TestClass)           \
    int main(int argc, char** argv) {           \
        QCoreApplication app(argc, argv);       \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }
#endif
