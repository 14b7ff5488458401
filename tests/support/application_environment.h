#pragma once
// One QApplication for a GoogleTest program that opens windows or prints: made before the first
// test of the program and ended after the last, as a program's ends when main returns, so that
// suites of several files share it and no window's input devices outlive it. A program registers
// it once, in one of its files:
//   const auto* const application = ::testing::AddGlobalTestEnvironment(new
//   ApplicationEnvironment);
#include "platform/qt/fonts.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace vr::test {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "vr-tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        installFontSubstitutes();
    }

    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

} // namespace vr::test
