// The command of a CRM value: its type's template with the first "<ertek>"
// (any letter case) standing for the value, all in lower case. Up to and
// including ".exe" and the character after it the text names a program and
// the rest are its arguments; a text without ".exe" is one program or
// address with no arguments.
//
// The value is outside input: it never splits into further arguments, and
// it is never run as a program itself (a value in the program's place is
// only opened as an address). Nothing goes through a shell.
#pragma once

#include <QString>
#include <QStringList>

struct TCrmCommand {
    QString Program;
    QStringList Arguments;
    // The value stands in the program's place.
    bool ProgramFromValue = false;
};

TCrmCommand MakeCrmCommand(const QString& commandTemplate, const QString& value);

// Starts the program (an absolute path to an executable file, named by the
// template) with its arguments, or hands an address with a scheme to the
// desktop's opener. False when it is neither or the start failed.
bool RunCrmCommand(const TCrmCommand& command);
