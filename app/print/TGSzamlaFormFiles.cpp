// The print form's files: a page as a picture, every page as text or as a
// PDF, every page of every copy for the mail, and "Nyomtatás állományba".
#include "app/print/TGSzamlaForm.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// The filters of "Nyomtatás állományba", in the order of the save kinds.
const QStringList& FileFilters()
{
    // The position in this list is the save kind itself: AskFileName turns an index found here
    // into kind, so the order has to match FileSuffixes and the Save constants entry by entry.
    static const QStringList filters = {u"JPEG (*.jpg)"_qs, u"Bitmap (*.bmp)"_qs, u"Text (*.txt)"_qs,
                                        u"PDF (*.pdf)"_qs};
    return filters;
}

const QStringList& FileSuffixes()
{
    static const QStringList suffixes = {u"jpg"_qs, u"bmp"_qs, u"txt"_qs, u"pdf"_qs};
    return suffixes;
}

} // namespace

// Each character other than a letter, a digit or a hyphen becomes an underscore, dots included:
// "AB 12/3" gives "AB_12_3". Accented letters stay, as the test goes by Unicode class. An empty
// number gives an empty name.
QString TGSzamlaForm::SafeFileName(const QString& number)
{
    QString safe = number.trimmed();
    for (QChar& c : safe)
        if (!c.isLetterOrNumber() && c != u'-')
            c = u'_';
    return safe;
}

// A picture holds just the page now shown, while text and PDF run through every selectable page. A
// kind that is not PDF, text or JPEG is written as BMP.
bool TGSzamlaForm::SavePage(const QString& fileName, int kind)
{
    if (kind == SavePdf)
        return SavePdfFile(fileName);
    if (kind != SaveText)
        return PagePixmap().save(fileName, kind == SaveJpeg ? "JPG" : "BMP");
    // RenderPage fills the grid from page_, so the loop has to move page_ itself. The shown page
    // is put back before the file is opened, so a file that cannot be opened does not leave the
    // window on the last page.
    const int shown = page_;
    QStringList lines;
    for (int page = 1; page <= pages_.SelectablePages(); ++page) {
        page_ = page;
        RenderPage();
        lines << grid_.Lines();
    }
    page_ = shown;
    RenderPage();
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(ToCp1250(lines.join(u"\r\n"_qs) + u"\r\n"_qs));
    return file.flush();
}

// Files are written copy by copy and page by page, with both numbers passed to fileOf starting at
// 1: two copies of three pages ask for (1,1), (1,2), (1,3), (2,1) and so on, six files. The first
// failure stops the run; written then holds the files finished before it and unwritten the one
// that failed. Without a current document the result is true with an empty list.
bool TGSzamlaForm::SaveDocumentPages(int copies, int kind, const std::function<QString(int, int)>& fileOf,
                                     QStringList& written, QString& unwritten)
{
    written.clear();
    unwritten.clear();
    if (!current_)
        return true;
    // The copy numbers print as while printing; the shown page, its copy
    // and the copy count come back afterwards, also when a page fails.
    const int shown = page_;
    const int shownCopies = copies_;
    // The destructor runs on every way out of the function, an exception included. RenderPage
    // comes last, because it must see the flags, the page and the copy number already put back.
    struct TRestore {
        TGSzamlaForm& form;
        int page, copies;
        ~TRestore()
        {
            form.printing_ = false;
            form.page_ = page;
            form.copies_ = copies;
            form.current_->CopyNumber = 1;
            form.RenderPage();
        }
    } restore{*this, shown, shownCopies};
    printing_ = true;
    copies_ = copies;
    for (int copy = 1; copy <= copies; ++copy) {
        current_->CopyNumber = copy;
        for (int page = 1; page <= pages_.SelectablePages(); ++page) {
            page_ = page;
            RenderPage();
            const QString file = fileOf(copy, page);
            bool saved = false;
            if (kind == SaveText) {
                QFile text(file);
                saved = text.open(QIODevice::WriteOnly | QIODevice::Truncate)
                     && text.write(ToCp1250(grid_.Lines().join(u"\r\n"_qs) + u"\r\n"_qs)) >= 0 && text.flush();
            } else {
                saved = PagePixmap().save(file, kind == SaveJpeg ? "JPG" : "BMP");
            }
            if (!saved) {
                unwritten = file;
                return false;
            }
            written << file;
        }
    }
    return true;
}

// Draws every page into one PDF by rendering it on the form and painting it with DrawSheet. Size
// and orientation are set before the painter begins, since they shape the first page.
bool TGSzamlaForm::SavePdfFile(const QString& fileName)
{
    QPdfWriter writer(fileName);
    writer.setTitle(JobTitle());
    writer.setCreator(u"BORVIKA"_qs);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(layout_.portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const int shown = page_;
    for (int page = 1; page <= pages_.SelectablePages(); ++page) {
        // The writer starts with an open page, so a new one is asked for from the second page on;
        // otherwise the PDF would begin with a blank sheet.
        if (page > 1)
            writer.newPage();
        page_ = page;
        RenderPage();
        DrawSheet(painter);
    }
    const bool written = painter.end();
    page_ = shown;
    RenderPage();
    return written;
}

// kind is both input and output: it preselects the filter, and after acceptance it tells what the
// chosen file is. A cancelled dialog returns an empty name and leaves kind alone. The proposed
// name comes from current_, which must not be null; SaveToFile checks that first.
QString TGSzamlaForm::AskFileName(int& kind, bool pdfOnly)
{
    QFileDialog dialog(this, u"Nyomtatás állományba"_qs);
    dialog.setObjectName(u"SaveDialog"_qs);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList filters = pdfOnly ? QStringList{FileFilters().back()} : FileFilters();
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.at(std::clamp<int>(pdfOnly ? 0 : kind, 0, int(filters.size()) - 1)));
    dialog.setDefaultSuffix(FileSuffixes().at(pdfOnly ? SavePdf : std::clamp<int>(kind, 0, SavePdf)));
    dialog.selectFile(SafeFileName(current_->Text(u"*Számlaszám"_qs)));
    NameDialogButtons(&dialog);
    // The default suffix follows the filter, so a name typed without an extension gets the one of
    // the filter chosen last.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(FileSuffixes().at(std::max<qsizetype>(FileFilters().indexOf(filter), 0)));
    });
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // A typed extension of the kinds wins over the filter left chosen.
    const QString file = dialog.selectedFiles().front();
    // "x.TXT" gives index 2, text, even under the JPEG filter. "x.jpeg" is not among the suffixes
    // and gives -1, which leaves the decision to the filter.
    kind = int(FileSuffixes().indexOf(QFileInfo(file).suffix().toLower()));
    if (kind < 0)
        kind = std::max<int>(int(FileFilters().indexOf(dialog.selectedNameFilter())), 0);
    return file;
}

void TGSzamlaForm::SaveToFile()
{
    if (!current_)
        return;
    int kind = SaveJpeg;
    const QString file = AskFileName(kind, false);
    if (!file.isEmpty() && !SavePage(file, kind))
        PrfStd().Alert(Tr(u"rsFileWriteError=Az állomány nem írható"_qs) + u": "_qs + file);
}
