// Small modal windows the whole system uses to ask for one thing or to show
// a list of texts, each behind one procedure. Each window keeps its position
// and size (without control layouts).
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QStringList>
#include <QVariant>

// Today in a date field; OK gives the date typed (0 for none), anything else 0.
TDateTime AskDate(const QString& prompt);
// Two dates of a period; OK sets both (0 for an invalid one) and answers true.
bool AskPeriod(const QString& prompt, TDateTime& from, TDateTime& to, bool yearEditable);
// OK with a non-empty field sets text and answers true.
bool AskText(const QString& caption, const QString& prompt, QString& text);
// A line of items (each with its data); OK sets caption and data.
bool SelectFromList(const QStringList& items, const QList<QVariant>& data, QString& caption, QVariant& chosen,
                    const QString& prompt = QString());
// The lines in the message window.
void ShowMessageLines(const QStringList& lines);
// Line 0: column letters (s, i, r, R); line 1: captions; then rows, ";"-separated.
void ShowListViewer(const QString& caption, const QStringList& lines);
// The fields of a ";"-separated line; a trailing ";" opens no field.
QStringList SplitListLine(const QString& line);
