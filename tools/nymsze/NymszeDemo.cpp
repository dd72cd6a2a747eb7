/*
 * Builds the mask editor's share of a demo installation in one pass that stops at the first
 * failing step. It writes the "Mask.ini" text in the DOS code page, draws and saves a frame
 * picture, records that picture as the background of each form's first page, and links the editor
 * into "Program". Steps already done stay in place when a later one fails.
 */
#include "tools/nymsze/NymszeDemo.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/masks/TMaskFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace nymsze {

const char* const kDemoBackground = "szamla1.png";

namespace {

// The invoice page's frame: title band, the two parties, dates and the item table.
QImage DemoPicture()
{
    QImage picture(800, 1100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(90, 120, 170), 2));
    painter.drawRect(30, 20, 740, 1060);
    painter.drawLine(30, 80, 770, 80);
    painter.drawLine(400, 80, 400, 195);
    painter.drawLine(30, 195, 770, 195);
    painter.drawLine(30, 275, 770, 275);
    painter.drawLine(30, 310, 770, 310);
    // Drawn last: the tint fills rows 276 to 309, between the lines at 275 and 310, as the item
    // table's heading.
    painter.fillRect(31, 276, 739, 34, QColor(225, 232, 245));
    return picture;
}

} // namespace

bool MakeNymszeDemo(const QString& root, const QString& seedFolder, const QString& program, QString& error)
{
    const QString company = root + u"DEMO/"_qs;
    QFile seed(QDir(seedFolder).filePath(u"nymsze/Mask.ini"_qs));
    QFile ini(company + u"Mask.ini"_qs);
    if (!seed.open(QIODevice::ReadOnly) || !ini.open(QIODevice::WriteOnly)) {
        error = u"Az állomány nem írható: "_qs + ini.fileName();
        return false;
    }
    // The file is in the DOS code page, as the editor reads it.
    ini.write(Cp1250ToDos(ToCp1250(QString::fromUtf8(seed.readAll()).replace(u"\n"_qs, u"\r\n"_qs))));
    ini.close();
    if (!DemoPicture().save(company + QString::fromLatin1(kDemoBackground), "PNG")) {
        error = u"Az állomány nem írható: "_qs + company + QString::fromLatin1(kDemoBackground);
        return false;
    }
    try {
        TMaskFile mask(company + u"szamla.wms"_qs);
        for (const QString& form : mask.Forms()) {
            TMaskPage page;
            // Index 0 is the first page. A form whose first page can't be read is passed over and
            // the loop goes on.
            if (mask.ReadPage(form, 0, page)) {
                page.background = QString::fromLatin1(kDemoBackground);
                mask.WritePage(form, 0, page);
            }
        }
    } catch (const EBorvikaException& e) {
        error = e.Message();
        return false;
    }
    const QString link = root + u"Program/NYMSZE"_qs;
    // QFile::link does not replace an existing name, so a link left by an earlier run must go
    // first.
    QFile::remove(link);
    if (!QFile::link(program, link)) {
        error = u"Az állomány nem írható: "_qs + link;
        return false;
    }
    return true;
}

} // namespace nymsze
