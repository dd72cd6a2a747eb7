#include "app/banking/reminders/LetterFiling.h"

#include "app/print/TGSzamlaForm.h"
#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/tables/TTopMan.h"

#include <QDir>
#include <QFile>

namespace reminders {
namespace {

constexpr uint8_t kBookKey = 1;

// The book's folder with a closing "/".
QString BookFolder(const schema::PROFEJ_Record& book)
{
    QString folder = FromCp1250(QByteArrayView(book.celkonyvtar, sizeof book.celkonyvtar)).trimmed();
    folder.replace(u'\\', u'/');
    const bool absolute = folder.startsWith(u'/') || (folder.size() > 1 && folder[1] == u':');
    if (!absolute)
        folder.prepend(PrgIni().DataDir);
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString LetterFilingFailedText() { return Tr(QStringLiteral("rsIktatSaveHiba=A levél iktatása sikertelen")); }

TLetterFiling FileLetterPage(TTopMan& man, TGSzamlaForm& form, TBiz& letter, int32_t book, const QString& prefix)
{
    TLetterFiling filing;
    filing.detail = prefix;
    try {
        schema::PROFEJ_Record record{};
        if (!vouchers::ops::ReadEqual(man.Profej(), kBookKey, &book, sizeof book, record))
            return filing;
        const QString folder = BookFolder(record);
        filing.detail = folder + prefix;
        const int32_t number = vouchers::NextFilingNumber(man.Profej(), man.Protet(), book, record);
        if (number == 0)
            return filing; // a book without numbers would file every letter under one name
        filing.detail += QString::number(number);
        letter.SetText(QStringLiteral("*Iktatószám"), QString::number(number));
        form.SetPage(1);
        QDir().mkpath(folder);
        const QString file = filing.detail + QStringLiteral(".jpg");
        if (!form.SavePage(file, TGSzamlaForm::SaveJpeg))
            return filing;
        filing.file = file;
        int32_t id = 0;
        filing.filed = vouchers::CreateFilingRecord(book, number, ToCp1250(letter.Text(QStringLiteral("*Vevő neve"))),
                                                    QFile::encodeName(file), man.Protet(), PrgIni().UserNumber, id);
    } catch (const Exception&) {
        filing.filed = false;
    }
    return filing;
}

} // namespace reminders
