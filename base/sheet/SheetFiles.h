// The file formats of the workbook, used by TF1Book6::Read and Write. Each
// writer raises EBorvikaIOException on failure; each reader fills a fresh
// workbook and raises EBorvikaException on bad input, so that the caller's
// workbook stays as it was.
#pragma once

#include <QByteArray>
#include <QString>

class TF1Book6;

// Our own workbook format: everything the model holds.
class TSheetNativeFile {
public:
    static QByteArray Save(const TF1Book6& book);
    static void Load(const QByteArray& image, TF1Book6& book);
    static bool IsNative(const QByteArray& head);
};

class TSheetXlsxReader {
public:
    static void Load(const QByteArray& image, TF1Book6& book);
};

// An old binary workbook (.xls), values only; FreeXL reads it from its path.
class TSheetXlsReader {
public:
    static void Load(const QString& path, TF1Book6& book);
};

void SheetWriteXlsx(const TF1Book6& book, const QString& path);

class TSheetTextFile {
public:
    // Tab-separated lines of the current sheet's used area: entries, or the
    // displayed values.
    static QByteArray SaveTabbed(const TF1Book6& book, bool valuesOnly);
    static void LoadTabbed(const QByteArray& bytes, TF1Book6& book);
    static QByteArray SaveHtml(const TF1Book6& book);
    static void LoadHtml(const QByteArray& bytes, TF1Book6& book);
};

// Upper-cases the function names of a formula, leaving quoted texts and sheet
// names alone (files of other programs want them so).
QString SheetCanonicalFormula(const QString& formula);
