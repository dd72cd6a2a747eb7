#include "tools/maintenance/IniMerge.h"

#include "base/core/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <deque>

namespace maintenance {
namespace {

constexpr int kKeyWidth = 10;
constexpr int kFamilyLimit = 50;
constexpr int kBackupTries = 10000;

// The name of a file of the folder whatever its letter case; empty when none.
QString FindFile(const QString& folder, const QString& name) {
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoSymLinks);
    for (const QString& found : names)
        if (found.compare(name, Qt::CaseInsensitive) == 0)
            return found;
    return {};
}

QList<QByteArray> SplitLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

bool IsSection(const QByteArray& line) { return line.startsWith('['); }

// A section line ends at its first "]".
QByteArray CutSection(const QByteArray& line) {
    if (!IsSection(line))
        return line;
    const qsizetype close = line.indexOf(']');
    return close < 0 ? line : line.left(close + 1);
}

QByteArray KeyOf(const QByteArray& line) { return line.left(kKeyWidth).leftJustified(kKeyWidth, ' '); }

QString Shown(const QByteArray& dosLine) { return FromCp1250(DosToCp1250(dosLine)); }

bool WriteWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

// The first free "<file>.~0000" upwards; empty when every name is taken.
QString FreeTextBackup(const QString& file) {
    for (int n = 0; n < kBackupTries; ++n) {
        const QString name = file + QStringLiteral(".~%1").arg(n, 4, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(name))
            return name;
    }
    return {};
}

struct TTargetLine {
    QByteArray text;
    bool used = false;
};

// The merged text of a target's lines in the template's order; `log` hears
// the new and the unknown parameters.
QByteArray MergedText(const QList<QByteArray>& templateLines, const QList<QByteArray>& targetLines,
                      const TLogLine& log) {
    std::vector<TTargetLine> target;  // the lines before the user part, in file order
    QList<QByteArray> userPart;
    QHash<QByteArray, std::deque<size_t>> byKey;
    for (const QByteArray& read : targetLines) {
        if (!userPart.isEmpty() || read.contains("[user.")) {
            userPart << read;
            continue;
        }
        byKey[KeyOf(CutSection(read))].push_back(target.size());
        target.push_back({CutSection(read), false});
    }
    QList<QByteArray> out;
    for (qsizetype i = 0; i < templateLines.size(); ++i) {
        const QByteArray line = CutSection(templateLines[i]);
        if (IsSection(line)) {
            // A target section closed by "[END]" is the target's whole.
            const QByteArray name = line.trimmed();
            size_t begin = 0;
            while (begin < target.size() && !(IsSection(target[begin].text) && target[begin].text.trimmed() == name))
                ++begin;
            size_t end = begin + 1;
            while (end < target.size() && !IsSection(target[end].text))
                ++end;
            if (begin < target.size() && end < target.size() && target[end].text.trimmed() == "[END]") {
                for (size_t k = begin; k <= end; ++k) {
                    out << target[k].text.trimmed();
                    target[k].used = true;
                }
                while (i < templateLines.size() && CutSection(templateLines[i]).trimmed() != "[END]")
                    ++i;
                continue;
            }
            out << line;
            continue;
        }
        std::deque<size_t>& same = byKey[KeyOf(line)];
        while (!same.empty() && target[same.front()].used)
            same.pop_front();
        if (!same.empty()) {
            out << target[same.front()].text.trimmed();
            target[same.front()].used = true;
            same.pop_front();
            continue;
        }
        out << line;
        if (!line.trimmed().isEmpty())
            log(QStringLiteral("Új paraméter: ") + Shown(line), TMark::Blue);
    }
    out << QByteArray() << QByteArray();
    std::vector<QByteArray> unknown;
    for (const TTargetLine& line : target)
        if (!line.used && !line.text.trimmed().isEmpty() && !IsSection(line.text))
            unknown.push_back(line.text.trimmed());
    if (!unknown.empty()) {
        std::stable_sort(unknown.begin(), unknown.end(),
                         [](const QByteArray& a, const QByteArray& b) { return KeyOf(a) < KeyOf(b); });
        out << Cp1250ToDos(ToCp1250(QStringLiteral("[Ismeretlen paraméterek]")));
        for (const QByteArray& line : unknown) {
            out << line;
            log(QStringLiteral("Ismeretlen paraméterek: ") + Shown(line), TMark::Yellow);
        }
        out << QByteArray();
    }
    out << userPart;
    QByteArray text;
    for (const QByteArray& line : out)
        text += line + "\r\n";
    return text;
}

} // namespace

bool MergeIniFile(const QString& templatePath, const QString& targetPath, const TLogLine& log) {
    auto failed = [&] {
        log(targetPath + QStringLiteral(" - vizsgálat/javítás közben hiba lépett fel! "), TMark::Red);
        log(QString(), TMark::None);
        return false;
    };
    QFile templateFile(templatePath);
    if (!templateFile.open(QIODevice::ReadOnly)) {
        const int error = QFileInfo::exists(templatePath) ? int(templateFile.error()) : 2;
        log(QStringLiteral("A(z) %1 nem található (%2)").arg(templatePath).arg(error), TMark::Red);
        return failed();
    }
    const QByteArray templateBytes = templateFile.readAll();
    QByteArray targetBytes;
    if (!QFileInfo::exists(targetPath)) {
        if (!WriteWhole(targetPath, templateBytes)) {
            log(QStringLiteral("A(z) %1 nem frissíthetö (%2)").arg(targetPath).arg(2), TMark::Red);
            return failed();
        }
        targetBytes = templateBytes;
    } else {
        QFile target(targetPath);
        if (!target.open(QIODevice::ReadOnly)) {
            log(QStringLiteral("A(z) %1 nem frissíthetö (%2)").arg(targetPath).arg(int(target.error())), TMark::Red);
            return failed();
        }
        targetBytes = target.readAll();
    }
    // The old version is kept beside it before anything is written.
    const QString backup = FreeTextBackup(targetPath);
    if (backup.isEmpty() || !QFile::copy(targetPath, backup)) {
        log(QStringLiteral("A(z) %1 nem menthető el (nincs szabad .~ név)").arg(targetPath), TMark::Red);
        return failed();
    }
    log(QStringLiteral("Átnvezés: ") + targetPath + QStringLiteral(" -> ") + backup + QStringLiteral(" -OK"),
        TMark::Blue);
    const QByteArray merged = MergedText(SplitLines(templateBytes), SplitLines(targetBytes), log);
    if (!WriteWhole(targetPath, merged)) {
        log(QStringLiteral("Hiba a %1 lezárásakor (%2)").arg(targetPath).arg(int(QFileDevice::WriteError)),
            TMark::Red);
        return failed();
    }
    log(targetPath + QStringLiteral(" - vizsgálat/javítás rendben lezajlott"), TMark::Green);
    log(QString(), TMark::None);
    return true;
}

bool MergeIniFamily(const QString& templateFolder, const QString& companyFolder, const QString& name,
                    const TLogLine& log) {
    const QString base = name.left(name.indexOf(QLatin1Char('.')));
    if (FindFile(companyFolder, base + QStringLiteral(".INI")).isEmpty())
        return true;
    QStringList family;
    const QStringList names =
        QDir(companyFolder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : names) {
        if (!file.startsWith(base, Qt::CaseInsensitive))
            continue;
        const qsizetype dot = file.indexOf(QLatin1Char('.'));
        if (dot < base.size() || dot > base.size() + 2 || dot + 1 >= file.size())
            continue;
        const QString upper = file.toUpper();
        const QString extension = upper.mid(dot + 1);
        if (upper == QStringLiteral("SYSCFG.BDT") || upper == QStringLiteral("PRG.CFG") ||
            extension.startsWith(QLatin1Char('U')) || extension == QStringLiteral("BAK") ||
            extension == QStringLiteral("FIL") || extension == QStringLiteral("CFG") ||
            extension.contains(QLatin1Char('~')))
            continue;
        family << file;
    }
    bool ok = true;
    for (qsizetype i = 0; i < family.size(); ++i) {
        const QString& file = family[i];
        if (i >= kFamilyLimit) {
            log(QStringLiteral("A(z) %1 nem frissült: egy paraméter családból legfeljebb %2 állomány frissül.")
                    .arg(companyFolder + QLatin1Char('/') + file)
                    .arg(kFamilyLimit),
                TMark::Yellow);
            continue;
        }
        QString templateName = file.left(file.indexOf(QLatin1Char('.')) + 1) + QStringLiteral("INI");
        templateName.remove(QRegularExpression(QStringLiteral("[0-9]")));
        const QString found = FindFile(templateFolder, templateName);
        ok = MergeIniFile(templateFolder + QLatin1Char('/') + (found.isEmpty() ? templateName : found),
                          companyFolder + QLatin1Char('/') + file, log) &&
             ok;
    }
    return ok;
}

bool CopyMissingIniFiles(const QString& templateFolder, const QString& companyFolder, const TLogLine& log) {
    bool ok = true;
    const QStringList names =
        QDir(templateFolder).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        if (!FindFile(companyFolder, name).isEmpty())
            continue;
        const QString from = templateFolder + QLatin1Char('/') + name;
        const QString to = companyFolder + QLatin1Char('/') + name;
        log(to + QStringLiteral(" állomány nem található!"), TMark::Yellow);
        QFile in(from);
        const QString row = QStringLiteral("copy ") + from + QLatin1Char(' ') + to + QStringLiteral("   ");
        if (in.open(QIODevice::ReadOnly) && WriteWhole(to, in.readAll())) {
            log(row + QStringLiteral(" OK"), TMark::Green);
        } else {
            log(row + QStringLiteral(" HIBA!!!"), TMark::Red);
            ok = false;
        }
        log(QString(), TMark::None);
    }
    return ok;
}

} // namespace maintenance
