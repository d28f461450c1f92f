// main() for the widget suites: the program's look (font, icon) and a watchdog
// that closes a modal window no test answered, so a fault fails instead of hanging.
#pragma once

#include <QApplication>
#include <QTest>

#include "platform/look.h"
#include "support/modal.h"

#define VANDOREL_TEST_MAIN(TestClass)                 \
    int main(int argc, char** argv) {                 \
        QApplication app(argc, argv);                 \
        platform::ApplyLook(app);                     \
        modal::StartWatchdog();                       \
        TestClass test;                               \
        return QTest::qExec(&test, argc, argv);       \
    }
