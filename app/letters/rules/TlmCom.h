// Circular letters: the chosen partners (by their record position, each
// once) and templates, the named partner sets kept as ".bmf" files in the
// company data folder, and the run that fills one letter per partner and
// template into the partner's letter folder under the Word document folder.
// Every set and letter name passes SafeName: no path leaves its folder.
#pragma once

#include "schema/records/UGYFEL.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TTopMan;
class TWRUgyfel;
struct TPartnerLetter;

struct TLetterPartner {
    int32_t Position = 0;
    QString Code;
};

class TlmCom {
public:
    enum TOption { opSave = 1, opPrint = 2 };

    explicit TlmCom(TTopMan& tables);

    // 0 T(S), 1 code-T(S), 2 name-T(S), 3 code-name-T(S); T the template
    // without its extension, S the time stamp yyyymmdd-hhmm.
    uint8_t NameMode = 0;
    int Options = opSave;
    QStringList Templates;
    std::function<void(const QString& templateName, const QString& partnerCode)> OnLetterSaving, OnLetterPrinting;
    std::function<void()> OnFinished;

    void Add(const TLetterPartner& entry);
    int IndexOf(int32_t position) const;
    void Remove(int index);
    void Clear() { selection_.clear(); }
    int Count() const { return int(selection_.size()); }
    const TLetterPartner& At(int index) const { return selection_.at(size_t(index)); }
    // The partner of the code with its position; false when it does not exist.
    bool ReadPartner(const QString& code, TLetterPartner& entry, schema::UGYFEL_Record* record = nullptr);
    // True with the entry when the partner exists and is selected.
    bool FindPartner(const QString& code, TLetterPartner& entry);

    QStringList ListSets() const;
    QString SetFile(const QString& name) const;
    void LoadSet(const QString& name);
    void SaveSet(const QString& name) const;
    void RenameSet(const QString& oldName, const QString& newName) const;
    void DeleteSet(const QString& name) const;

    // The letter folder is made when missing ("rsNoDirCreate" when it cannot be).
    QString LetterFileName(const QString& templateName, const schema::UGYFEL_Record& partner,
                           const QDateTime& now = QDateTime::currentDateTime()) const;
    // "rsNoPartnerSel" or "rsNoSablonSel" before anything is made. True
    // when every template made every letter; each saved letter is linked
    // to its partner.
    bool Generate();
    // The first template filled for every selected partner in turn (so it
    // ends with the last one's values), shown in the editor for the user to
    // go on with; nothing saved, printed or linked. The report holds the
    // shown copy: the caller keeps it while the user works. Null when the
    // fill failed (the report said why). The same checks as Generate.
    std::unique_ptr<TWRUgyfel> Preview();
    // One document link (FILEXX) of the partner to the file; a link already
    // there is kept. "rsErrorInsert" when it cannot be stored, and then
    // FILEXX is as it was.
    void LinkLetter(const QString& partnerCode, const QString& file);
    // The partner's linked letters that still exist: each linked file, and
    // the .docx files of a linked folder; sorted, each once.
    QStringList LinkedLetters(const QString& partnerCode);

private:
    void CheckRun() const;
    std::vector<TPartnerLetter> Letters(const QString& templateName, bool named) const;

    TTopMan& tables_;
    std::vector<TLetterPartner> selection_;
};
