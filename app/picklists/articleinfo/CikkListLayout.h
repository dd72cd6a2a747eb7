// What the company's administrator chose for the article information list,
// in the text file cikklis.par of the company data folder: two optional
// supplier columns, the user-defined article fields shown as further columns
// and the sort choices of "Sorrend:".
//
//   szallito= Szállítói kód (90) Szállítói név (200) |
//   [FIELDS]
//   SZN
//   [END]
//   [SORT]
//   standard=Cikkód szerint
//   SZN@00=Szín, kód szerint
//   [END]
//
// The sections are read in this order, each up to its "[END]" or the end of
// the file. Lines that do not follow these forms are left out: a first line
// without "=", "|" or its two "(width)" parts asks for no supplier columns,
// an empty field line and a sort line without "=" add nothing.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct TCikkListSort {
    QString Caption;
    // Three-character column codes; empty for the standard order (by code).
    QByteArray Codes;
};

struct TCikkListLayout {
    static constexpr int MaxFieldColumns = 50;

    bool SupplierColumns = false;
    QString SupplierCaption1;
    int SupplierWidth1 = 0;
    QString SupplierCaption2;
    int SupplierWidth2 = 0;
    // Field codes of the [FIELDS] lines, three bytes each, blank-padded.
    QList<QByteArray> FieldCodes;
    QList<TCikkListSort> Sorts;
};

// The layout of the file's text (Windows-1250).
TCikkListLayout ParseCikkListLayout(const QByteArray& text);
// The layout of cikklis.par in the folder (the name found without regard to
// letter case); the empty layout when there is no such file.
TCikkListLayout ReadCikkListLayout(const QString& folder);
