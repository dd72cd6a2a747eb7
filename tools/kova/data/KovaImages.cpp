/*
 * Draws KOVA's built-in icons in code, appends the stored ones from kova.IMAGES and maintains that
 * table. The constructor fills the built-in, flag and general lists; LoadImages adds the stored
 * icons, and ImageIndexOf turns an image ID into the position GetCustomIcon takes. custom_ and
 * pairs_ change together under lock_, since a pair's position is an index into custom_. Inserting,
 * recaptioning and deleting touch the table alone, so the lists in memory follow only on
 * LoadImages or, for a new icon, AddCustomImage.
 */
#include "tools/kova/data/KovaImages.h"

#include "tools/kova/data/KovaCollation.h"
#include "tools/kova/data/TKovaDM.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace kova::data {

namespace {

// A new QImage holds undefined pixels, so it has to be filled before a shape is drawn on it.
QImage Blank()
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// QPixmap needs a running QGuiApplication, so a TKovaImages cannot be constructed before there is
// one.
QIcon IconOf(const QImage& image)
{
    return QIcon(QPixmap::fromImage(image));
}

// A folder: the areas.
QImage FolderImage(const QColor& colour)
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.setPen(colour.darker(160));
    painter.setBrush(colour);
    painter.drawRect(1, 3, 6, 2);
    // With a pen set, drawRect covers one pixel more than the width and height given: the body
    // spans x 1 to 15 and y 5 to 14, just inside the 16 by 16 image.
    painter.drawRect(1, 5, 14, 9);
    return image;
}

// A written sheet: the events.
QImage SheetImage(const QColor& lines)
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(Qt::white);
    painter.drawRect(3, 1, 10, 14);
    painter.setPen(lines);
    for (int y = 4; y <= 12; y += 2)
        painter.drawLine(5, y, 11, y);
    return image;
}

// An envelope: the messages.
QImage EnvelopeImage()
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(QColor(255, 250, 220));
    painter.drawRect(1, 4, 14, 9);
    painter.drawLine(1, 4, 8, 9);
    painter.drawLine(8, 9, 15, 4);
    return image;
}

// A disc with a darker rim, for the first and last built-in icons (positions 0 and 6).
QImage DiscImage(const QColor& colour)
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    painter.drawEllipse(2, 2, 12, 12);
    return image;
}

// A marker flag of that colour on its pole.
QImage FlagImage(const QColor& colour)
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.setPen(QColor(64, 64, 64));
    painter.drawLine(3, 1, 3, 15);
    painter.setBrush(colour);
    painter.drawRect(4, 2, 9, 6);
    return image;
}

// A tick: the marker "Kész".
QImage TickImage()
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 140, 0), 2));
    painter.drawLine(2, 8, 6, 12);
    painter.drawLine(6, 12, 14, 3);
    return image;
}

// The general icons: a square of its own hue each, so that neighbours in
// a list differ.
QImage GeneralImage(int position)
{
    QImage image = Blank();
    QPainter painter(&image);
    // 47 shares no factor with 360, so no hue repeats within 360 positions: position 1 gets 47,
    // position 8 gets 376 % 360 = 16.
    const QColor colour = QColor::fromHsv((position * 47) % 360, 160, 220);
    painter.setPen(colour.darker(160));
    painter.setBrush(colour);
    painter.drawRoundedRect(1, 1, 14, 14, 3, 3);
    return image;
}

// The one order of pairs_: the sorts and the binary search must use the same comparison. Position
// is ignored, so a search key may carry any position.
bool ByImageId(const TImagePair& a, const TImagePair& b)
{
    return a.ImageID < b.ImageID;
}

} // namespace

TKovaImages::TKovaImages(TKovaDM& dm, std::mutex& cacheLock) : dm_(dm), lock_(cacheLock)
{
    // The order is fixed by the Default...Icon constants, which are indexes into this list. The
    // number of icons must equal BuiltInCount, because LoadImages resizes the list to that: an
    // extra icon would be cut off, a lacking one replaced by an empty icon.
    custom_ = {IconOf(DiscImage(QColor(128, 128, 128))), IconOf(FolderImage(QColor(240, 200, 80))),
               IconOf(SheetImage(QColor(0, 90, 200))),    IconOf(EnvelopeImage()),
               IconOf(FolderImage(QColor(120, 180, 240))), IconOf(SheetImage(QColor(200, 40, 40))),
               IconOf(DiscImage(QColor(0, 160, 80)))};
    flags_ = {IconOf(FlagImage(Qt::red)),           IconOf(FlagImage(Qt::blue)),
              IconOf(FlagImage(QColor(0, 170, 0))), IconOf(FlagImage(Qt::yellow)),
              IconOf(FlagImage(Qt::white)),         IconOf(FlagImage(QColor(150, 0, 180))),
              IconOf(TickImage())};
    for (int position = 0; position < GeneralCount; ++position)
        general_.append(IconOf(GeneralImage(position)));
}

void TKovaImages::LoadImages()
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select ID, Icon from kova.IMAGES"));
    query->Open();
    // Held until the pairs are sorted, so that a lookup from another thread never meets a
    // half-filled or unsorted list.
    std::lock_guard guard(lock_);
    custom_.resize(BuiltInCount);
    pairs_.clear();
    for (; !query->Eof(); query->Next()) {
        const QImage image = QImage::fromData(query->Blob(1), "ICO");
        // The Locked variant, because lock_ is a plain std::mutex that this thread already holds.
        // Sorting is put off until all rows are in.
        if (!image.isNull())
            AddCustomImageLocked(query->Int(0), IconOf(image), false);
    }
    query->Close();
    // Rows read as IDs 12, 5 take positions 7 and 8; sorted, the pairs are (5, 8), (12, 7), and
    // ImageIndexOf(12) gives 7.
    std::sort(pairs_.begin(), pairs_.end(), ByImageId);
}

int TKovaImages::AddCustomImage(int imageId, const QIcon& icon, bool sortPairs)
{
    std::lock_guard guard(lock_);
    return AddCustomImageLocked(imageId, icon, sortPairs);
}

// The caller holds lock_. With sortPairs false the caller must sort pairs_ before the next lookup.
int TKovaImages::AddCustomImageLocked(int imageId, const QIcon& icon, bool sortPairs)
{
    custom_.append(icon);
    const int position = int(custom_.size()) - 1;
    pairs_.push_back({imageId, position});
    if (sortPairs)
        std::stable_sort(pairs_.begin(), pairs_.end(), ByImageId);
    return position;
}

int TKovaImages::ImageIndexOf(int imageId) const
{
    std::lock_guard guard(lock_);
    return ImageIndexOfLocked(imageId);
}

int TKovaImages::ImageIndexOfLocked(int imageId) const
{
    // lower_bound gives the first pair whose ID is not less than imageId, which may be a greater
    // ID or the end; hence both checks.
    const auto found = std::lower_bound(pairs_.begin(), pairs_.end(), TImagePair{imageId, 0}, ByImageId);
    return found != pairs_.end() && found->ImageID == imageId ? found->Position : -1;
}

std::vector<TImagePair> TKovaImages::ImagePairs() const
{
    std::lock_guard guard(lock_);
    return pairs_;
}

QIcon TKovaImages::GetCustomIcon(int position) const
{
    std::lock_guard guard(lock_);
    return position >= 0 && position < custom_.size() ? custom_[position] : QIcon();
}

QList<QIcon> TKovaImages::CustomIcons() const
{
    // The returned QList is an implicitly shared copy, so a later LoadImages does not alter it.
    std::lock_guard guard(lock_);
    return custom_;
}

void TKovaImages::FillImages(TStringObjects& list)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select ID, Caption from kova.IMAGES"));
    query->Open();
    list.clear();
    for (; !query->Eof(); query->Next())
        list.append({query->Text(1), query->Int(0)});
    query->Close();
    // The select names no order; the list is sorted here by caption.
    SortByName(list, [](const TStringObject& item) { return item.Text; });
}

QString TKovaImages::GetImageCaption(int imageId)
{
    KovaQueryPtr query = dm_.GetQuery(QStringLiteral("select Caption from kova.IMAGES where ID=?"));
    query->BindInt(1, imageId);
    query->Open();
    if (query->Eof()) {
        query->Close();
        RaiseNotFound(KovaRecord::Image, imageId);
    }
    const QString caption = query->Text(0);
    query->Close();
    return caption;
}

int TKovaImages::InsertImage(const QString& caption, const QByteArray& icon)
{
    // The ID, parameter 1, is not bound here but left to ExecInsertNewID, whose result is the new
    // ID.
    KovaQueryPtr insert = dm_.GetQuery(QStringLiteral("insert into kova.IMAGES (ID, Caption, Icon) values (?, ?, ?)"));
    insert->BindText(2, caption);
    insert->BindBlob(3, icon);
    return dm_.ExecInsertNewID(*insert, KovaTable::IMAGES, 1);
}

void TKovaImages::SetImageCaption(int imageId, const QString& caption)
{
    KovaQueryPtr update = dm_.GetQuery(QStringLiteral("update kova.IMAGES set Caption=? where ID=?"));
    update->BindText(1, caption);
    update->BindInt(2, imageId);
    update->Exec();
}

void TKovaImages::DeleteImage(int imageId)
{
    // Area types too: one left naming the deleted image would draw no icon
    // rather than its kind's default.
    for (const char* sql : {"update kova.MSGTYPE set ImgIndex=-1 where ImgIndex=?",
                            "update kova.RPTYPES set ImgIndex=-1 where ImgIndex=?",
                            "update kova.ARTYPE set ImgIndex=-1 where ImgIndex=?",
                            "delete from kova.IMAGES where ID=?"}) {
        // Each statement takes the image ID as its sole parameter. The delete runs last, after the
        // types have let go of the image.
        KovaQueryPtr statement = dm_.GetQuery(QString::fromLatin1(sql));
        statement->BindInt(1, imageId);
        statement->Exec();
    }
}

} // namespace kova::data
