// The demo installation made by the program's own code from the source
// tree's seed, for a test: a test program makes it once, beside its binary,
// and every test gets a copy of its own at its root, so that a test pays a
// folder copy rather than a demo and its changes reach no other test. The
// made demo is kept for the program's next processes too (ctest runs each
// test in a process of its own) until the binary, the seed, the dictionary
// or the Null folder changes. The demo holds no path of its own root, so a
// copy is what making it there gives. The test target defines
// UGYV_DICTIONARY_FILE, UGYV_NULL_FOLDER and UGYV_DEMO_SEED.
#pragma once

#include "app/startup/DemoInstallation.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/InstallationBackend.h"
#include "tests/kit/ThrowAwayServer.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <gtest/gtest.h>

#include <unistd.h>

// Copies what is below `from` into `to` (both ending with "/"), the empty
// folders too (the demo's document folders wait empty).
inline bool CopyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to)) {
        ADD_FAILURE() << "cannot make " << qPrintable(to);
        return false;
    }
    for (QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QString copy = to + QDir(from).relativeFilePath(path);
        const bool copied = it.fileInfo().isDir()
                                ? QDir().mkpath(copy)
                                : QDir().mkpath(QFileInfo(copy).path()) && QFile::copy(path, copy);
        if (!copied) {
            ADD_FAILURE() << "cannot copy " << qPrintable(path) << " to " << qPrintable(copy);
            return false;
        }
    }
    return true;
}

// Makes the demo at `root` (ending with "/") as `ugyvitel --make-demo` does.
inline bool MakeDemoAt(const QString& root)
{
    const QByteArray rootName = QFile::encodeName(root);
    char* arguments[] = {const_cast<char*>(rootName.constData()), const_cast<char*>(UGYV_DICTIONARY_FILE),
                         const_cast<char*>(UGYV_NULL_FOLDER), const_cast<char*>(UGYV_DEMO_SEED)};
    const int status = MakeDemoInstallation(4, arguments);
    EXPECT_EQ(status, 0) << "the demo was not made at " << qPrintable(root);
    return status == 0;
}

// What the making reads besides the settings: the test binary's code, the
// seed, the dictionary and the Null folder, by their files' names, sizes
// and times.
inline QString DemoInputsStamp()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&hash](const QFileInfo& file) {
        hash.addData(QFile::encodeName(file.absoluteFilePath()));
        hash.addData(QByteArray::number(file.size()) + ' '
                     + QByteArray::number(file.lastModified().toMSecsSinceEpoch()) + '\n');
    };
    add(QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()));
    add(QFileInfo(QStringLiteral(UGYV_DICTIONARY_FILE)));
    for (const char* folder : {UGYV_DEMO_SEED, UGYV_NULL_FOLDER}) {
        QStringList files;
        for (QDirIterator it(QString::fromUtf8(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            files << it.next();
        files.sort();
        for (const QString& file : files)
            add(QFileInfo(file));
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

// The demo of the settings in force, made when there is none yet: its root
// (ending with "/"), empty when it cannot be made. A demo is made for each
// UGYVITEL_DEMO_PASSWORD setting (random passwords without one) and day (the
// business year and the postal file's date come from the day); its users'
// hashes have the cost in force, the least (CopyDemoInstallation sets it).
inline QString MadeDemo()
{
    const QFileInfo binary(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    const QString folder = binary.absolutePath() + u'/' + binary.fileName() + QStringLiteral(".demos/");
    if (!QDir().mkpath(folder)) {
        ADD_FAILURE() << "no folder for the demo: " << qPrintable(folder);
        return {};
    }
    static const QString stamp = DemoInputsStamp();
    const QByteArray settings = qgetenv("UGYVITEL_DEMO_PASSWORD") + '\n'
                                + QDate::currentDate().toString(Qt::ISODate).toLatin1();
    const QString demo = folder + stamp + u'-'
                         + QString::fromLatin1(QCryptographicHash::hash(settings, QCryptographicHash::Sha256).toHex().left(16))
                         + u'/';
    // One process makes it while the program's others wait for it; a lock
    // its dead maker left is taken over.
    QLockFile lock(folder + QStringLiteral("lock"));
    lock.setStaleLockTime(0);
    if (!lock.lock()) {
        ADD_FAILURE() << "the demo's lock cannot be taken: " << qPrintable(folder);
        return {};
    }
    if (QFileInfo::exists(demo))
        return demo;
    // Demos of earlier inputs go, and what a killed making left.
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!entry.fileName().startsWith(stamp) || entry.fileName().contains(u'.'))
            QDir(entry.absoluteFilePath()).removeRecursively();
    // Made aside and renamed, so that the demo's name stands only for a whole one.
    const QString making = demo.chopped(1) + QStringLiteral(".making-%1/").arg(getpid());
    if (!MakeDemoAt(making) || !QDir().rename(making.chopped(1), demo.chopped(1))) {
        ADD_FAILURE() << "the demo cannot be kept at " << qPrintable(demo);
        QDir(making).removeRecursively();
        return {};
    }
    return demo;
}

// The demo installation at `root` (ending with "/"), as made there; the
// least hash cost stays set, as the demo's tests want it. Under the server
// backend the demo's records live in the test installation's database,
// which a folder copy does not reach: the demo is made at the root itself.
inline bool CopyDemoInstallation(const QString& root)
{
    SetPasswordHashCost(1, 8);
    if (testkit::ThrowAwayServer::Wanted())
        return MakeDemoAt(root);
    const QString demo = MadeDemo();
    if (demo.isEmpty() || !CopyFolder(demo, root))
        return false;
    // As the making does: the engine knows the demo's root as an installation's.
    engine::NameInstallationRoot(QFile::encodeName(root).toStdString());
    return true;
}
