// Validity scopes: the payroll rule tables and the employee files kept in
// dated copies, one sub-folder per date from which a copy is valid (eight
// digits, yyyymmdd) under the company's data folder or, when it has none,
// under the program folder. TCom finds the scopes, chooses the one valid on
// a date, opens its record files and answers lookups of tree nodes and
// employees.
#pragma once

#include "base/core/Exceptions.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>

#include <memory>

class TTopFile;

// Neither the data folder nor the program folder has a scope folder.
class ENoErvKorException : public EBorvikaException {
public:
    ENoErvKorException();
};

class TCom {
public:
    // Finds the scopes (a company without any still gets an object) and
    // loads the business year's work calendar; opens nothing yet.
    TCom();
    ~TCom();
    TCom(const TCom&) = delete;
    TCom& operator=(const TCom&) = delete;

    QStringList ScopeFolders;  // sorted: date order
    QString ScopeRoot;         // ends with "/"
    bool ScopesInProgram = false;
    int Scope = -1;
    bool ListFilesEnabled = true;
    QByteArray Calendar;  // the business year's work calendar; empty without one

    // The record files of the selected scope; null until one is opened.
    std::unique_ptr<TTopFile> Addata, Moddat, Nconst, Nfuncs, Ntrees, Tables, Mtorzs, Mtkieg, Mtdata;
    std::unique_ptr<TTopFile> Listak, Lisfil, Lisgrp;

    static int BusinessYear();
    // The sub-folders of root named by exactly eight digits.
    static void ListScopeFolders(const QString& root, QStringList& list);
    void FindScopeFolders();
    // The scope valid on the date: the last one not after it. A date before
    // the first scope takes the first (earliest) scope, never a later one.
    int ScopeForDate(const QDate& date) const;
    void SelectScopeForDate(const QDate& date);
    void SelectYearEndScope();
    // Opens the scope's files; a missing one raises EBorvikaException.
    void OpenScope(int index);
    void OpenListFiles();
    std::unique_ptr<TTopFile> OpenDictFile(const QString& fileName, int mode, int scopeIndex = -1) const;
    // The folder of the first candidate of the mode that holds the file
    // (modes 1-4); another mode gives an empty folder. None holding it
    // raises EBorvikaException naming the file and the candidates.
    QString ResolveFilePath(const QString& fileName, int mode, int scopeIndex = -1) const;

    // The names of the tree nodes of a kind in key-4 order, with their ids.
    QList<QPair<QString, qint32>> ListTreeNames(qint32 kind) const;
    QString TreeNodeName(qint32 id) const;
    // Employee names sorted, with their 6-byte keys; inactive ones only
    // when asked for.
    QList<QPair<QString, QByteArray>> ListEmployees(bool includeInactive) const;
    QString EmployeeName(const QByteArray& key) const;
};
