/*
 * Supplies the window's images by one running index: program images are painted on first request
 * and cached, library icons come from a list loaded separately. Below the program count, the index
 * leads to a name, and the name decides which picture is painted. Indices from there on go to the
 * list, which is empty until ReloadLibraryImages has run and is replaced as a whole by it. An
 * index without an image gives an empty icon, not an error.
 */
#include "tools/kbas/main/KbaImages.h"

#include "tools/kbas/icons/TIconBook.h"

#include "base/core/Exceptions.h"

#include <QDir>
#include <QFileInfo>

#include <QPainter>
#include <QPixmap>

#include <array>

namespace kbas {

namespace {

// The position is the image index, so inserting or reordering names would change the pictures of
// stored topics. FOLDER stands at both 0 and 41 and looks the same at both.
constexpr std::array<const char*, kProgramImageCount> kNames = {
    "FOLDER", "ITEM",   "NEW",    "OPEN",     "SAVE",   "PRINT",  "FIND",    "COPY",   "CUT",    "PASTE",
    "BOLD",   "ITALIC", "UNDER",  "SEARCH",   "BULLS",  "A_LEFT", "A_CENTERX", "A_RIGHT", "BACK", "BOOK_1",
    "BOOK_2", "MAIL",   "USERS",  "UNDO",     "FONT",   "DELETE", "UP_1",    "DOWN_1", "REFRESH", "BOOK_1P",
    "BOOK_2P", "ITEM_P", "IMPORT", "IOBJECT", "IPROC",  "IFUNC",  "IUSES",   "ITYPE",  "IVAR",   "IDPR",
    "IPAS",   "FOLDER", "FOLDOP", "COLOR",    "A_CENTER", "LINKED", "NEWLIST", "DECIND", "INCIND"};

void Folder(QPainter& p, bool open)
{
    p.setBrush(QColor(230, 190, 80));
    p.drawRect(1, 4, 13, 10);
    p.drawRect(1, 2, 6, 2);
    if (open) {
        p.setBrush(QColor(250, 220, 120));
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 14), QPoint(1, 14)}));
    }
}

void Page(QPainter& p, const QColor& colour)
{
    p.setBrush(Qt::white);
    p.drawRect(3, 1, 10, 14);
    p.setPen(colour);
    for (int y = 4; y <= 12; y += 3)
        p.drawLine(5, y, 11, y);
}

void Book(QPainter& p, bool open, bool lock)
{
    p.setBrush(QColor(60, 100, 170));
    if (open) {
        p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(8, 5), QPoint(8, 14), QPoint(1, 12)}));
        p.drawPolygon(QPolygon({QPoint(15, 3), QPoint(8, 5), QPoint(8, 14), QPoint(15, 12)}));
    } else {
        p.drawRect(3, 1, 10, 14);
        p.setBrush(Qt::white);
        p.drawRect(11, 2, 2, 12);
    }
    if (lock) {
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(9, 9, 6, 6);
    }
}

QPixmap Draw(int index)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(40, 40, 40));
    // For BOOK_2P the character at position 5 is 2, which gives an open book, and the final P adds
    // the red mark; BOOK_1 is closed and has no mark.
    const QString name = KbaImageName(index);
    if (name == QLatin1String("FOLDER"))
        Folder(p, false);
    else if (name == QLatin1String("FOLDOP"))
        Folder(p, true);
    else if (name == QLatin1String("ITEM"))
        Page(p, QColor(40, 40, 40));
    else if (name == QLatin1String("ITEM_P"))
        Page(p, QColor(200, 30, 30));
    else if (name.startsWith(QLatin1String("BOOK_")))
        Book(p, name.at(5) == u'2', name.endsWith(u'P'));
    else {
        // The tool icons: a framed tile with the name's first letter.
        p.setBrush(QColor::fromHsv((index * 37) % 360, 90, 230));
        // The tile's hue moves 37 degrees per index and wraps: SEARCH at 13 gives 481 % 360 = 121.
        p.drawRoundedRect(1, 1, 14, 14, 3, 3);
        QFont font = p.font();
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, name.left(1));
    }
    return pixmap;
}

QList<QIcon>& LibraryImages()
{
    static QList<QIcon> icons;
    return icons;
}

} // namespace

QString KbaImageName(int index)
{
    return index >= 0 && index < kProgramImageCount ? QString::fromLatin1(kNames[size_t(index)]) : QString();
}

QIcon KbaImage(int index)
{
    static std::array<QIcon, kProgramImageCount> drawn;
    // Index 52 is library icon 3 if the list has at least four entries; otherwise it falls through
    // to the empty icon below.
    if (index >= kProgramImageCount && index - kProgramImageCount < LibraryImages().size())
        return LibraryImages().at(index - kProgramImageCount);
    if (index < 0 || index >= kProgramImageCount)
        return {};
    // Painting waits for the first request, since a QPixmap needs the GUI application to exist.
    if (drawn[size_t(index)].isNull())
        drawn[size_t(index)] = QIcon(Draw(index));
    return drawn[size_t(index)];
}

void ReloadLibraryImages(const QString& programDir)
{
    QList<QIcon> icons;
    const QString file = QDir(programDir).filePath(QStringLiteral("icons.dat"));
    // Showing the tree makes no library: only the dialog creates one.
    if (QFileInfo::exists(file)) {
        try {
            TIconBook book;
            book.Open(file);
            for (int i = 0; i < book.Count(); ++i) {
                const QImage image = book.Icon(i);
                // A slot without a readable image still takes its place in the list, or the icons
                // after it would move to lower indices.
                icons << (image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
            }
        } catch (const Exception&) {
            icons.clear();  // the tree shows the default images
        }
    }
    // Assigned on failure too, so a library that has gone or cannot be opened also clears the
    // icons loaded before.
    LibraryImages() = icons;
}

} // namespace kbas
