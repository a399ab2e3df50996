/*
 * Test base that builds a Program in a fresh temporary folder, writes statements into its work
 * file Buf.df and runs the macro interpreter over that file. The accessors reach the main window,
 * its controls, the settings and the collected output. Beeps, notices and questions land in
 * feedback_, and clipboard writes are dropped.
 */
#pragma once

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "app/MainWindowState.h"
#include "app/Program.h"
#include "core/Feedback.h"
#include "engine/MacroInterpreter.h"
#include "macro/TextFile.h"
#include "support/CollectionSeed.h"
#include "support/RecordingFeedback.h"

namespace glimtex::testing {

class NoClipboard : public Clipboard {
  public:
    void SetText(const QString&) override {}
};

// A program in a temporary folder whose work file holds the given statements.
class InterpreterTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    void Run(const QStringList& lines) {
        ASSERT_TRUE(TextFile::WriteLines(dir_.filePath(QStringLiteral("Buf.df")), lines));
        // RunFile with no argument reads Buf.df in the program's folder, which is the file written
        // just above.
        MacroInterpreter(program_.Engine()).RunFile();
    }
    void Run(const QString& line) { Run(QStringList{line}); }

    MainWindowState& Window() { return program_.MainWindow(); }
    const FormControls& Controls() { return program_.MainWindow().Controls(); }
    DecorationSettings& Settings() { return program_.Settings(); }
    const QString& Collected() { return program_.Engine().Collected().Text(); }
    QString Seed(const QString& text) { return SeedCollection(program_.Engine(), text); }

    QTemporaryDir dir_;
    RecordingFeedback feedback_;
    NoClipboard clipboard_;
    // Declared after dir_, feedback_ and clipboard_ because members are built in declaration order
    // and the program needs all three at construction.
    Program program_{dir_.path(), feedback_, clipboard_};
};

}  // namespace glimtex::testing
