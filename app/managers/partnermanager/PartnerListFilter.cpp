/*
 * Decides whether a partner appears in the list by running it through the filter's checks, the
 * ones on the record itself first. The notes check comes last because it reads the word file, and
 * it alone settles the answer when words are chosen.
 */
#include "app/managers/partnermanager/PartnerListFilter.h"

#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFIN.h"

#include <cstring>

namespace partnermanager {

namespace {

constexpr uint8_t HiddenCodeMark = 254;

} // namespace

bool TPartnerListFilter::Listed(const schema::UGYFEL_Record& partner) const
{
    // The cast matters where char is signed: byte 254 would otherwise compare as -2.
    if (partner.ervenyes == 0 || uint8_t(partner.kod[0]) == HiddenCodeMark)
        return false;
    // Without a UserFieldText callback the check counts as failed, so no partner passes it.
    if (ExciseOnly && !ExciseField.trimmed().isEmpty()
        && (!UserFieldText || UserFieldText(partner, ExciseField).trimmed().isEmpty()))
        return false;
    if (!NoteWords.isEmpty())
        return partner.notesz != 0 && NoteWordFile && NotesHoldWord(*NoteWordFile, NoteWords, partner.notesz);
    return true;
}

bool NotesHoldWord(TTopFile& wordFile, const QStringList& words, uint16_t notesId)
{
    for (const QString& word : words) {
        const QByteArray wanted = PrfStd().ToDbText(word.trimmed());
        // A blank word is skipped, since an empty text is contained in every record.
        if (wanted.isEmpty())
            continue;
        uint8_t key[255] = {};
        const QByteArray padded = wanted.leftJustified(sizeof schema::UGYFIN_Record::kulcsszo, ' ', true);
        std::memcpy(key, padded.constData(), size_t(padded.size()));
        schema::UGYFIN_Record record{};
        wordFile.DataLen = sizeof record;
        for (bool more = wordFile.btrv(engine::op::kGetGreaterOrEqual, &record, 0, key); more && wordFile.Status == 0;
             more = wordFile.btrv(engine::op::kGetNext, &record, 0, key)) {
            wordFile.DataLen = sizeof record;
            // A match may stand anywhere in the key word, hence no early stop.
            if (record.jegyzet == notesId
                && QByteArray(record.kulcsszo, sizeof record.kulcsszo).contains(wanted))
                return true;
        }
    }
    return false;
}

} // namespace partnermanager
