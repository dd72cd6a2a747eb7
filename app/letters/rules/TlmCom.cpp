/*
 * Keeps the partners chosen for circular letters and turns them, with the template names, into
 * Word documents. A partner is identified by its record position, while the set files hold codes,
 * so LoadSet has to look every code up again through ReadPartner. Generate checks the choice, has
 * Letters reread the partner records for each template, passes them to TWRUgyfel and then links
 * the files it finds on disk. Preview takes the same path without file names. LinkLetter and
 * LinkedLetters walk the same FILEXX key range, which starts at the record built by LinkOwner.
 */
#include "app/letters/rules/TlmCom.h"

#include "app/wordreports/rules/SafeName.h"
#include "app/wordreports/rules/TWRUgyfel.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/StartupFolders.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "base/core/CodePage.h"
#include "schema/records/FILEXX.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace {

const QString kSetExtension = QStringLiteral(".bmf");
// Longest link path, counted in bytes of the converted text and without the length byte in front.
// LinkLetter refuses a longer path, and LinkedLetters limits a stored length to it before reading.
constexpr int kMaxLinkPath = 160;

QString TemplatePath(const QString& templateName)
{
    return WithTrailingSlash(Sysr().WordTemplatePath()) + SafeName(templateName);
}

// Exactly six characters come back: "12" gets four blanks behind it, "1234567" is cut to "123456".
QString PaddedCode(const QString& code)
{
    return code.left(6).leftJustified(6, u' ');
}

} // namespace

TlmCom::TlmCom(TTopMan& tables) : tables_(tables) {}

void TlmCom::Add(const TLetterPartner& entry)
{
    // A partner already selected is passed over silently, so adding the same one twice yields one
    // letter.
    if (IndexOf(entry.Position) < 0)
        selection_.push_back(entry);
}

int TlmCom::IndexOf(int32_t position) const
{
    for (size_t i = 0; i < selection_.size(); ++i)
        if (selection_[i].Position == position)
            return int(i);
    return -1;
}

void TlmCom::Remove(int index)
{
    if (index < 0 || index >= Count())
        throw EBorvikaException(Tr(QStringLiteral("rsRangeError=A lehetséges határokon kívülre mutató index")));
    selection_.erase(selection_.begin() + index);
}

bool TlmCom::ReadPartner(const QString& code, TLetterPartner& entry, schema::UGYFEL_Record* record)
{
    // Cleared first, so a failed lookup leaves an empty entry instead of the caller's earlier
    // partner.
    entry = {};
    TTopFile* partners = tables_.Ugyfel();
    uint8_t key[engine::kMaxKeyLength] = {};
    const QByteArray bytes = TPrfStdFields::ToDbText(code.left(6));
    // The key is blank-filled to six bytes before the code is laid over it, because a shorter code
    // has to match the padded form.
    std::memset(key, ' ', 6);
    std::memcpy(key, bytes.constData(), size_t(std::min<qsizetype>(6, bytes.size())));
    schema::UGYFEL_Record partner{};
    partners->DataLen = sizeof partner;
    if (!partners->btrv(engine::op::kGetEqual, &partner, 0, key))
        return false;
    int32_t position = 0;
    // The position is that of the record just read, so no other operation on this table may come
    // between the two calls.
    if (!partners->GetPosition(position))
        return false;
    entry = {position, QString::fromLatin1(partner.kod, sizeof partner.kod).trimmed()};
    // The caller's record is written only on success; after a false return it still has its old
    // content.
    if (record)
        *record = partner;
    return true;
}

bool TlmCom::FindPartner(const QString& code, TLetterPartner& entry)
{
    // Existing is not enough here: a partner that is found but not selected also gives false, and
    // the entry is emptied again.
    if (ReadPartner(code, entry) && IndexOf(entry.Position) >= 0)
        return true;
    entry = {};
    return false;
}

QString TlmCom::SetFile(const QString& name) const
{
    return PrgIni().DataDir + SafeName(name) + kSetExtension;
}

QStringList TlmCom::ListSets() const
{
    QStringList names;
    for (const QString& file :
         QDir(PrgIni().DataDir).entryList({u'*' + kSetExtension}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        names << QFileInfo(file).completeBaseName();
    return names;
}

void TlmCom::LoadSet(const QString& name)
{
    QFile file(SetFile(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EBorvikaIOException(file.errorString() + QStringLiteral(": ") + file.fileName());
    // Cleared only after the file has opened, so a set that cannot be opened leaves the current
    // selection as it was.
    selection_.clear();
    while (!file.atEnd()) {
        const QString code = TPrfStdFields::FromDbText(file.readLine()).trimmed();
        TLetterPartner entry;
        // Blank lines and codes with no partner record are dropped without a message, so the
        // selection can be shorter than the set file.
        if (!code.isEmpty() && ReadPartner(code, entry))
            Add(entry);
    }
}

void TlmCom::SaveSet(const QString& name) const
{
    QStringList codes;
    // Padding precedes the sort, so codes of equal width are compared.
    for (const TLetterPartner& entry : selection_)
        codes << PaddedCode(entry.Code);
    codes.sort();
    // QSaveFile writes to a temporary file and replaces the target in commit, so an earlier set of
    // this name survives a failed write.
    QSaveFile file(SetFile(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw EBorvikaIOException(file.errorString() + QStringLiteral(": ") + file.fileName());
    for (const QString& code : codes)
        file.write(TPrfStdFields::ToDbText(code).leftJustified(6, ' ') + "\n");
    if (!file.commit())
        throw EBorvikaIOException(file.errorString() + QStringLiteral(": ") + file.fileName());
}

void TlmCom::RenameSet(const QString& oldName, const QString& newName) const
{
    const QString from = SetFile(oldName), to = SetFile(newName);
    // An unchanged name counts as success. QFile::rename does not overwrite, so a new name that is
    // already taken ends in the exception.
    if (from != to && !QFile::rename(from, to))
        throw EBorvikaIOException(Tr(QStringLiteral("rsRenameError=Az állomány nem nevezhető át")) + QStringLiteral(": ")
                                  + from);
}

void TlmCom::DeleteSet(const QString& name) const
{
    QFile::remove(SetFile(name));
}

QString TlmCom::LetterFileName(const QString& templateName, const schema::UGYFEL_Record& partner,
                               const QDateTime& now) const
{
    const QString code = QString::fromLatin1(partner.kod, sizeof partner.kod).trimmed();
    const QString folder = WithTrailingSlash(Sysr().WordDocumentPath()) + SafeName(code) + u'/';
    // Asking for a name has a side effect: the partner's folder is created on disk. mkpath also
    // succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        throw EBorvikaException(Tr(QStringLiteral("rsNoDirCreate=Könyvtár nem hozható létre (%1)")).arg(folder));
    const QString name = SafeName(TPrfStdFields::FromDbText(QByteArrayView(partner.nev, sizeof partner.nev)).trimmed());
    // Only the last extension goes: "offer.v2.docx" gives the stem "offer.v2".
    const QString stem = QFileInfo(templateName).completeBaseName();
    const QString tail = stem + u'(' + now.toString(QStringLiteral("yyyyMMdd-HHmm")) + QStringLiteral(").docx");
    // With code 12, partner name Kis, template offer.docx and 5 March 2024 9:07, mode 1 gives
    // "12-offer(20240305-0907).docx" and mode 3 "12-Kis-offer(20240305-0907).docx". Mode 0 and any
    // value above 3 take the default.
    switch (NameMode) {
    case 1:
        return folder + SafeName(code) + u'-' + tail;
    case 2:
        return folder + name + u'-' + tail;
    case 3:
        return folder + SafeName(code) + u'-' + name + u'-' + tail;
    default:
        return folder + tail;
    }
}

void TlmCom::CheckRun() const
{
    // With both choices missing, the partner message is the one the user gets.
    if (selection_.empty())
        throw EBorvikaException(Tr(QStringLiteral("rsNoPartnerSel=Nincs ügyfél kijelölve")));
    if (Templates.isEmpty())
        throw EBorvikaException(Tr(QStringLiteral("rsNoSablonSel=Nincs sablon kijelölve")));
}

std::vector<TPartnerLetter> TlmCom::Letters(const QString& templateName, bool named) const
{
    std::vector<TPartnerLetter> letters;
    TTopFile* partners = tables_.Ugyfel();
    for (const TLetterPartner& entry : selection_) {
        TPartnerLetter letter;
        partners->DataLen = sizeof letter.Partner;
        // Records are read afresh by position; one that can no longer be read is left out, so the
        // result may be shorter than the selection, or empty.
        if (!partners->GetDirectRecord(entry.Position, &letter.Partner))
            continue;
        // Unnamed letters keep an empty File, and no partner folder is created for them.
        if (named)
            letter.File = LetterFileName(templateName, letter.Partner);
        letters.push_back(letter);
    }
    return letters;
}

bool TlmCom::Generate()
{
    CheckRun();
    TWRUgyfel report(tables_);
    report.Options = (Options & opSave ? TWRUgyfel::opSave : 0) | (Options & opPrint ? TWRUgyfel::opPrint : 0);
    // Both callbacks hold this variable by reference and read it when they fire, so it must be set
    // before each fill.
    QString current;
    report.OnBeforeSave = [&](const QString& code) {
        if (OnLetterSaving)
            OnLetterSaving(current, code);
    };
    report.OnBeforePrint = [&](const QString& code) {
        if (OnLetterPrinting)
            OnLetterPrinting(current, code);
    };
    bool all = true;
    for (const QString& templateName : Templates) {
        const std::vector<TPartnerLetter> letters = Letters(templateName, true);
        current = templateName;
        // The fill stands left of && on purpose: with the operands swapped, one failed template
        // would keep all later ones from being filled.
        all = report.FillForPartners(TemplatePath(templateName), letters) && all;
        // Linking goes by what is on disk, not by the fill's result, so letters saved before a
        // failure still get their link.
        for (const TPartnerLetter& letter : letters)
            if (!letter.File.isEmpty() && QFile::exists(letter.File))
                LinkLetter(QString::fromLatin1(letter.Partner.kod, sizeof letter.Partner.kod).trimmed(), letter.File);
    }
    if (OnFinished)
        OnFinished();
    return all;
}

std::unique_ptr<TWRUgyfel> TlmCom::Preview()
{
    CheckRun();
    auto report = std::make_unique<TWRUgyfel>(tables_);
    report->Options = 0;
    const QString templateName = Templates.first();
    // A failed fill returns before OnFinished, so that callback reports a shown preview only.
    if (!report->FillForPartners(TemplatePath(templateName), Letters(templateName, false)))
        return nullptr;
    report->AllowUserActions = true;
    report->ShowDocument(QFileInfo(templateName).fileName());
    if (OnFinished)
        OnFinished();
    return report;
}

namespace {

// The owner part of a partner's FILEXX key: kind 0 and the padded code.
schema::FILEXX_Record LinkOwner(const QString& partnerCode)
{
    // The braces zero the whole record, which sets the kind and lets LinkLetter store a copy with
    // no stray bytes behind the path.
    schema::FILEXX_Record owner{};
    const QByteArray code = TPrfStdFields::ToDbText(partnerCode.left(6)).leftJustified(6, ' ');
    std::memcpy(owner.kulcs, code.constData(), 6);
    return owner;
}

} // namespace

QStringList TlmCom::LinkedLetters(const QString& partnerCode)
{
    const schema::FILEXX_Record owner = LinkOwner(partnerCode);
    TTopFile* links = tables_.Filexx();
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &owner, 1 + sizeof owner.kulcs);
    schema::FILEXX_Record stored{};
    QStringList files;
    links->DataLen = sizeof stored;
    // The key holds kind and code followed by zeros, so the first read lands on the partner's
    // first link. Links of one owner lie together in key order, and the walk ends at the first
    // record whose kind or code differs.
    for (bool found = links->btrv(engine::op::kGetGreaterOrEqual, &stored, 0, key);
         found && std::memcmp(&stored, &owner, 1 + sizeof owner.kulcs) == 0;
         found = links->btrv(engine::op::kGetNext, &stored, 0, key)) {
        // Btrieve returns the length of the record read in this field, so the full buffer size is
        // set again before the next read.
        links->DataLen = sizeof stored;
        const QFileInfo path(FromCp1250(QByteArray(reinterpret_cast<const char*>(stored.utvonal) + 1, std::min<int>(stored.utvonal[0], kMaxLinkPath))));
        // A link whose target has vanished is skipped here but stays stored. For a folder, only
        // its own .docx files count, not those in subfolders.
        if (path.isFile())
            files << path.absoluteFilePath();
        else if (path.isDir())
            for (const QFileInfo& letter : QDir(path.absoluteFilePath()).entryInfoList({QStringLiteral("*.docx")}, QDir::Files))
                files << letter.absoluteFilePath();
    }
    files.sort();
    // A letter can be linked by itself and also lie in a linked folder; it is listed once.
    files.removeDuplicates();
    return files;
}

void TlmCom::LinkLetter(const QString& partnerCode, const QString& file)
{
    const QByteArray path = ToCp1250(file);
    // Converting back and comparing catches characters the code page cannot hold; such a path,
    // once stored, would no longer lead to the file.
    if (path.size() > kMaxLinkPath || FromCp1250(path) != file)
        throw EBorvikaException(Tr(QStringLiteral("rsErrorInsert=Hiba az adatok rögzítése közben")) + QStringLiteral(": ")
                                + file);
    const schema::FILEXX_Record owner = LinkOwner(partnerCode);
    TTopFile* links = tables_.Filexx();
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &owner, 1 + sizeof owner.kulcs);
    schema::FILEXX_Record stored{};
    links->DataLen = sizeof stored;
    for (bool found = links->btrv(engine::op::kGetGreaterOrEqual, &stored, 0, key);
         found && std::memcmp(&stored, &owner, 1 + sizeof owner.kulcs) == 0;
         found = links->btrv(engine::op::kGetNext, &stored, 0, key)) {
        // The length is compared first, so a stored path that merely begins with the new one is
        // not taken for the same link.
        if (stored.utvonal[0] == path.size() && std::memcmp(stored.utvonal + 1, path.constData(), size_t(path.size())) == 0)
            return;
        links->DataLen = sizeof stored;
    }
    schema::FILEXX_Record link = owner;
    // The length byte goes in front of the text; the limit of 160 checked above keeps it within
    // one byte.
    link.utvonal[0] = uint8_t(path.size());
    std::memcpy(link.utvonal + 1, path.constData(), size_t(path.size()));
    links->DataLen = sizeof link;
    if (!links->btrv(engine::op::kInsert, &link, 0, key))
        throw EBorvikaException(Tr(QStringLiteral("rsErrorInsert=Hiba az adatok rögzítése közben")) + QStringLiteral(": ")
                                + links->StatusText());
}
