// The note-number text an invoice made from delivery notes keeps: what the
// writer breaks into lines the reader finds again, whatever note precedes
// the numbers, and texts of other forms name no number.
#include "app/invoicing/deliverynotes/rules/NoteNumbers.h"
#include "app/records/notes/NotePage.h"
#include "base/core/CodePage.h"

#include <gtest/gtest.h>

namespace {

using deliverynotes::NoteNumbersLines;
using deliverynotes::NoteNumbersOf;
using deliverynotes::NoteNumbersOfRecordText;

// The lines stored as a notes record's text and read back from its bytes,
// the way the delivery-note listings read them.
QStringList NumbersOfStoredLines(const QStringList& lines)
{
    notes::TNoteText text;
    for (const QString& line : lines)
        text.append({line, {}});
    QStringList numbers;
    for (const QByteArray& number : NoteNumbersOfRecordText(notes::NoteTextBytes(text)))
        numbers << FromCp1250(number);
    return numbers;
}

TEST(NoteNumbers, WhatTheWriterBreaksIntoLinesTheReaderFindsAfterAnyNote)
{
    const QStringList numbers = {QStringLiteral("SL000901"), QStringLiteral("SL000902"), QStringLiteral("7"),
                                 QStringLiteral("SL000910")};
    const struct {
        const char* note;
        int width;
    } cases[] = {
        {"", 0},
        {" ", 0},           // the blank choice
        {"Szállítás", 0},   // a chosen note of one word
        {"Szállítás", 12},  // the first number on the second line
        {"A megrendelés szerint, köszönjük", 5},
        {"Fizetve; köszönjük", 10}, // the note holds the separator itself
        {"Határidő: 2007.03.15", 1},
    };
    for (const auto& c : cases) {
        const QStringList lines = NoteNumbersLines(QString::fromUtf8(c.note), numbers, c.width);
        EXPECT_EQ(NoteNumbersOf(lines), numbers) << c.note << " width " << c.width << ": " << lines.join(u'|').toStdString();
        EXPECT_EQ(NumbersOfStoredLines(lines), numbers) << c.note << " width " << c.width;
    }
}

TEST(NoteNumbers, LinesEndAtTheFirstBlankFromTheWidth)
{
    EXPECT_EQ(NoteNumbersLines(QStringLiteral("Megj"), {QStringLiteral("SL1"), QStringLiteral("SL2")}, 7),
              (QStringList{QStringLiteral("\"Megj SL1;"), QStringLiteral("SL2; \"")}));
    EXPECT_EQ(NoteNumbersLines(QStringLiteral("Megj"), {QStringLiteral("SL1")}, 0),
              QStringList{QStringLiteral("\"Megj SL1; \"")});
}

TEST(NoteNumbers, TextsOfOtherFormsNameNothingAndBrokenOnesAreJoined)
{
    const struct {
        QStringList lines;
        QStringList numbers;
    } cases[] = {
        {{QStringLiteral("SL1; SL2; ")}, {}},                              // no opening quote
        {{QStringLiteral("\"Megj SL1, SL2")}, {}},                         // no closing group
        {{QStringLiteral("SL1; \" Megj SL2")}, {}},                        // the closing group first
        {{QStringLiteral("Egyéb feljegyzés")}, {}},
        {{}, {}},
        {{QStringLiteral("\" SL1; SL2; \"")}, {QStringLiteral("SL1"), QStringLiteral("SL2")}}, // no note
        {{QStringLiteral("Feljegyzés előtte"), QStringLiteral("\"Megj SL1;"), QStringLiteral("SL2; \"")},
         {QStringLiteral("SL1"), QStringLiteral("SL2")}},
        {{QStringLiteral("\"Megj SL1"), QStringLiteral("; \"")}, {QStringLiteral("SL1")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoteNumbersOf(c.lines), c.numbers) << c.lines.join(u'|').toStdString();
        EXPECT_EQ(NumbersOfStoredLines(c.lines), c.numbers) << c.lines.join(u'|').toStdString();
    }
}

// A stored line longer than 255 bytes comes back as parts; a number cut
// between two parts is one number again.
TEST(NoteNumbers, ALineStoredInPartsIsReadWhole)
{
    const QString note = QString(250, u'x');
    QStringList numbers = {QStringLiteral("SL000901"), QStringLiteral("SL000902")};
    const QStringList lines = NoteNumbersLines(note, numbers, 0);
    notes::TNoteText text;
    for (const QString& line : lines)
        text.append({line, {}});
    ASSERT_GT(notes::NoteTextOf(notes::NoteTextBytes(text), {}).size(), 1);
    EXPECT_EQ(NumbersOfStoredLines(lines), numbers);
}

} // namespace
