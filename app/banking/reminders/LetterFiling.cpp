/*
 * Files the current letter of a print form: the book's record gives the folder, NextFilingNumber
 * the number, LetterPages the picture, and CreateFilingRecord the entry that names the saved file.
 * The steps depend on this order, as the number is part of both the letter and the file name. The
 * result is filled in along the way, so that a failure at any step tells the caller how far the
 * filing came.
 */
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
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace reminders {
namespace {

constexpr uint8_t kBookKey = 1;

// The book's folder with a closing "/".
QString BookFolder(const schema::PROFEJ_Record& book)
{
    QString folder = FromCp1250(QByteArrayView(book.celkonyvtar, sizeof book.celkonyvtar)).trimmed();
    folder.replace(u'\\', u'/');
    // A leading slash or a colon in second place marks a full path: "C:\level" becomes
    // "C:/level/", while "level" is put behind DataDir. No slash is added between the two, so
    // DataDir has to end with one.
    const bool absolute = folder.startsWith(u'/') || (folder.size() > 1 && folder[1] == u':');
    if (!absolute)
        folder.prepend(PrgIni().DataDir);
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Every page of the form's current letter, one below the other: the book
// names one file per letter, so a letter of more pages is one tall picture.
QImage LetterPages(TGSzamlaForm& form)
{
    std::vector<QImage> pages;
    QSize whole(0, 0);
    for (int page = 1; page <= form.Pages().SelectablePages(); ++page) {
        // Picture gives the page set last, so each page is selected before it is drawn; the form
        // is left on the last one.
        form.SetPage(page);
        QImage image(form.Picture().boundingRect().size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawPicture(0, 0, form.Picture());
        // The painter has to let go of the image before the image is moved into the list.
        painter.end();
        // The widest page sets the width and the heights add up: 700 x 1000 and 680 x 500 give 700
        // x 1500, the rest staying white.
        whole = QSize(std::max(whole.width(), image.width()), whole.height() + image.height());
        pages.push_back(std::move(image));
    }
    QImage letter(whole, QImage::Format_RGB32);
    letter.fill(Qt::white);
    QPainter painter(&letter);
    int top = 0;
    for (const QImage& page : pages) {
        painter.drawImage(0, top, page);
        top += page.height();
    }
    return letter;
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
        // Set before the pages are drawn, so that the picture shows the number.
        letter.SetText(QStringLiteral("*Iktatószám"), QString::number(number));
        const QImage pages = LetterPages(form);
        QDir().mkpath(folder);
        const QString file = filing.detail + QStringLiteral(".jpg");
        if (!pages.save(file, "JPG"))
            return filing;
        // Named once the save has succeeded, so the caller knows there is a file to remove if the
        // entry below fails.
        filing.file = file;
        int32_t id = 0;
        filing.filed = vouchers::CreateFilingRecord(book, number, ToCp1250(letter.Text(QStringLiteral("*Vevő neve"))),
                                                    QFile::encodeName(file), man.Protet(), PrgIni().UserNumber, id);
    } catch (const Exception&) {
        // file and detail keep what they had when the exception came.
        filing.filed = false;
    }
    return filing;
}

} // namespace reminders
