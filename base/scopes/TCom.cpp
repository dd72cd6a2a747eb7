/*
 * Finds folders named by an eight-digit date, opens the record files that apply to a chosen date,
 * and reads tree and employee names from them. The constructor only collects the folders;
 * OpenScope, directly or through the date methods, opens the files. ResolveFilePath decides for
 * each file which data or program folder supplies it. The name queries answer with an empty result
 * while their file is not open, so they can be called before a scope is chosen.
 */
#include "base/scopes/TCom.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/WorkCalendar.h"
#include "base/records/TTopFile.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"

#include <QCollator>
#include <QDir>
#include <QLocale>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// Record lengths in bytes. They size the read buffers and are put into DataLen before each call,
// so the fixed field offsets used below stay inside the buffer.
constexpr int NtreesLength = 43;
constexpr int MtorzsLength = 404;

bool HoldsRecordFile(const QString& folder, const QString& fileName)
{
    // The two parts are joined without a separator, so every folder passed around here must end
    // with a slash.
    return engine::RecordFileExists(QFile::encodeName(folder + fileName).toStdString());
}

QString Text(const QByteArray& record, int offset, int length)
{
    return FromCp1250(QByteArrayView(record.constData() + offset, length)).trimmed();
}

} // namespace

ENoErvKorException::ENoErvKorException()
    : EBorvikaException(QStringLiteral("Nem található érvényességi kör könyvtár\rsem az adat-, sem a program-könyvtárban"))
{
}

TCom::TCom()
{
    if (!PrgIni().YearText.trimmed().isEmpty()) {
        QByteArray days;
        // Calendar is replaced only when the load succeeds; otherwise it keeps its earlier
        // content.
        if (LoadCalendar(PrgIni().YearText, days, false))
            Calendar = days;
    }
    try {
        FindScopeFolders();
    } catch (const ENoErvKorException&) {
        // Without scopes the tables are looked for in the folders themselves.
    }
}

TCom::~TCom() = default;

int TCom::BusinessYear()
{
    // Century "20" and year "24" give 20 * 100 + 24 = 2024. Text that is not a number counts as 0.
    return PrgIni().CenturyText().toInt() * 100 + PrgIni().YearText.trimmed().toInt();
}

void TCom::ListScopeFolders(const QString& root, QStringList& list)
{
    list.clear();
    if (root.isEmpty())
        return;
    // "20240101" is taken, "2024-01-01" is not. Only the shape is checked, not whether the digits
    // form a real date.
    for (const QString& name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name.size() == 8 && std::all_of(name.begin(), name.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            list << name;
    // With eight digits each, text order is date order, and ScopeForDate depends on it.
    list.sort();
}

void TCom::FindScopeFolders()
{
    ScopesInProgram = false;
    ScopeRoot = PrgIni().DataDir;
    ListScopeFolders(ScopeRoot, ScopeFolders);
    // The program folder is searched only when the data folder has no scope at all; the two lists
    // are never mixed. When both are empty, ScopeRoot is left on the program folder and the list
    // is empty.
    if (ScopeFolders.isEmpty()) {
        ScopesInProgram = true;
        ScopeRoot = PrgIni().ProgramDir;
        ListScopeFolders(ScopeRoot, ScopeFolders);
    }
    if (ScopeFolders.isEmpty())
        throw ENoErvKorException();
}

int TCom::ScopeForDate(const QDate& date) const
{
    const QString day = date.toString(QStringLiteral("yyyyMMdd"));
    // Picks the last folder not later than the date. With 20230101 and 20240101, 30 June 2023
    // gives 0 and 1 January 2024 gives 1. A date before the first folder also gives 0, as does an
    // empty list, where ResolveFilePath then uses the plain folders.
    int chosen = 0;
    for (int i = 0; i < ScopeFolders.size(); ++i)
        if (ScopeFolders.at(i) <= day)
            chosen = i;
    return chosen;
}

void TCom::SelectScopeForDate(const QDate& date)
{
    OpenScope(ScopeForDate(date));
}

void TCom::SelectYearEndScope()
{
    SelectScopeForDate(QDate(BusinessYear(), 12, 31));
}

void TCom::OpenScope(int index)
{
    // Set before any file is opened, because ResolveFilePath reads Scope when it is given a
    // negative index.
    Scope = index;
    // All files are closed before the first is opened. If an open throws halfway, the remaining
    // ones are empty and do not still show the previous scope's data.
    for (auto* file : {&Addata, &Moddat, &Nconst, &Nfuncs, &Ntrees, &Tables, &Mtorzs, &Mtkieg, &Mtdata})
        file->reset();
    Addata = OpenDictFile(QStringLiteral("addata.bdt"), 1);
    Moddat = OpenDictFile(QStringLiteral("moddat.bdt"), 1);
    Nconst = OpenDictFile(QStringLiteral("nconst.bdt"), 1);
    Nfuncs = OpenDictFile(QStringLiteral("nfuncs.bdt"), 1);
    Ntrees = OpenDictFile(QStringLiteral("ntrees.bdt"), 1);
    Tables = OpenDictFile(QStringLiteral("tables.bdt"), 1);
    Mtorzs = OpenDictFile(QStringLiteral("mtorzs.bdt"), 3);
    Mtkieg = OpenDictFile(QStringLiteral("mtkieg.bdt"), 3);
    Mtdata = OpenDictFile(QStringLiteral("mtdata.bdt"), 3);
    if (ListFilesEnabled)
        OpenListFiles();
}

void TCom::OpenListFiles()
{
    for (auto* file : {&Listak, &Lisfil, &Lisgrp})
        file->reset();
    Listak = OpenDictFile(QStringLiteral("listak.bdt"), 4);
    Lisfil = OpenDictFile(QStringLiteral("lisfil.bdt"), 4);
    Lisgrp = OpenDictFile(QStringLiteral("lisgrp.bdt"), 4);
}

std::unique_ptr<TTopFile> TCom::OpenDictFile(const QString& fileName, int mode, int scopeIndex) const
{
    const QString folder = ResolveFilePath(fileName, mode, scopeIndex);
    auto file = std::make_unique<TTopFile>(folder, fileName, 0, nullptr);
    // The file object exists even when opening failed, so its status must be checked; the throw
    // frees it.
    if (file->Status != 0)
        throw EBorvikaIOException(file->StatusText() + QStringLiteral(": ") + folder + fileName);
    return file;
}

QString TCom::ResolveFilePath(const QString& fileName, int mode, int scopeIndex) const
{
    const int index = scopeIndex < 0 ? Scope : scopeIndex;
    const QString data = PrgIni().DataDir, program = PrgIni().ProgramDir;
    QString scopeData = data, scopeProgram = program;
    // An index outside the list leaves both scope folders equal to the plain ones.
    if (index >= 0 && index < ScopeFolders.size()) {
        scopeData = data + ScopeFolders.at(index) + u'/';
        scopeProgram = program + ScopeFolders.at(index) + u'/';
    }
    // The order is the precedence, and the first folder holding the file wins. In mode 3 a copy in
    // the data folder's scope hides the one in the data folder itself; mode 4 tries the data side
    // before the program side.
    QStringList candidates;
    switch (mode) {
    case 1: candidates = {scopeData, scopeProgram}; break;
    case 2: candidates = {data}; break;
    case 3: candidates = {scopeData, data}; break;
    case 4: candidates = {scopeData, data, scopeProgram, program}; break;
    // An unknown mode gives an empty folder without looking for the file and without an error.
    default: return QString();
    }
    for (const QString& folder : candidates)
        if (HoldsRecordFile(folder, fileName))
            return folder;
    // Lists each folder tried on its own line under the message.
    throw EBorvikaException(Tr(QStringLiteral("rsFileNotFound=Nem található állomány (%s)")).replace(QStringLiteral("%s"), fileName)
                            + QStringLiteral("\r\r") + candidates.join(u'\r'));
}

QList<QPair<QString, qint32>> TCom::ListTreeNames(qint32 kind) const
{
    QList<QPair<QString, qint32>> names;
    if (!Ntrees)
        return names;
    QByteArray record(NtreesLength, '\0');
    QByteArray key(255, '\0');
    // Numbers are stored low byte first in the files, so key and fields are converted explicitly
    // whatever the machine's byte order.
    qToLittleEndian<qint32>(kind, key.data());
    Ntrees->DataLen = NtreesLength;
    // Index 4 is entered at the first record whose key is not below the kind, then walked forward.
    // The loop stops at the first other kind, which relies on that index keeping equal kinds
    // together. In the record the id is at byte 1, the kind at 5 and the name at 9.
    bool found = Ntrees->btrv(engine::op::kGetGreaterOrEqual, record.data(), 4, key.data());
    while (found && qFromLittleEndian<qint32>(record.constData() + 5) == kind) {
        names.append({Text(record, 9, 30), qFromLittleEndian<qint32>(record.constData() + 1)});
        Ntrees->DataLen = NtreesLength;
        found = Ntrees->btrv(engine::op::kGetNext, record.data(), 4, key.data());
    }
    return names;
}

QString TCom::TreeNodeName(qint32 id) const
{
    if (!Ntrees)
        return QString();
    QByteArray record(NtreesLength, '\0');
    QByteArray key(255, '\0');
    qToLittleEndian<qint32>(id, key.data());
    Ntrees->DataLen = NtreesLength;
    // Looks the id up through index 1; an unknown id gives an empty name.
    return Ntrees->btrv(engine::op::kGetEqual, record.data(), 1, key.data()) ? Text(record, 9, 30) : QString();
}

QList<QPair<QString, QByteArray>> TCom::ListEmployees(bool includeInactive) const
{
    QList<QPair<QString, QByteArray>> employees;
    if (!Mtorzs)
        return employees;
    QByteArray record(MtorzsLength, '\0');
    QByteArray key(255, '\0');
    Mtorzs->DataLen = MtorzsLength;
    bool found = Mtorzs->btrv(engine::op::kGetFirst, record.data(), 1, key.data());
    while (found) {
        // An employee counts as active only if bytes 386 and 403 are both zero. The first 6 bytes
        // go along with the name as the key that EmployeeName takes.
        if (includeInactive || (record.at(386) == 0 && record.at(403) == 0))
            employees.append({Text(record, 6, 40), record.left(6)});
        Mtorzs->DataLen = MtorzsLength;
        found = Mtorzs->btrv(engine::op::kGetNext, record.data(), 1, key.data());
    }
    // Names sort as Hungarian readers expect, whatever the process's locale.
    const QCollator order(QLocale(QLocale::Hungarian, QLocale::Hungary));
    // The sort is stable, so employees whose names compare equal stay in the order the index gave
    // them.
    std::stable_sort(employees.begin(), employees.end(),
                     [&order](const auto& a, const auto& b) { return order.compare(a.first, b.first) < 0; });
    return employees;
}

QString TCom::EmployeeName(const QByteArray& key) const
{
    if (!Mtorzs)
        return QString();
    QByteArray record(MtorzsLength, '\0');
    QByteArray search(255, '\0');
    // At most 6 bytes are used and a shorter key is filled up with zeros: 4 bytes are followed by
    // two zero bytes in the search.
    std::memcpy(search.data(), key.constData(), std::min<qsizetype>(key.size(), 6));
    Mtorzs->DataLen = MtorzsLength;
    return Mtorzs->btrv(engine::op::kGetEqual, record.data(), 0, search.data()) ? Text(record, 6, 40) : QString();
}
