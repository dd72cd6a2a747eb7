// The container, structure and event service that windows and the cost
// engine make for their own use:
// - the container store KONTENER.BDT (one file for all years): numbered,
//   named icons in five groups; the cost engine takes an article's container
//   name as the name of its "kontener.ini" section;
// - structure totals and costs of a product's bill of materials, summed over
//   its lines and the structures of its components;
// - event records: a voucher header of type 99 with its text in the notes
//   file EXTEND.
// It only reads, except WriteEvent. One thread uses an object at a time.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/STRFEJ.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QIcon;
class QImage;
class QListWidget;
class TTopFile;
class TTopMan;

// Group texts of the containers, in the order of the maintenance list.
QStringList ContainerGroupTexts();

// The price of the article (8) in a price column: column 0 with the article
// file given the article's list price; columns 1..8 its SPECAR column; 0
// when the record is missing.
double ArticlePriceColumn(TTopFile* ctorzs, TTopFile* specar, const char* article, int column);

// The icon of a container record's bytes from offset 151, or a null image
// when there is none, it is damaged or it is larger than 55 000 bytes.
QImage ContainerIcon(const QByteArray& record);

// A container as LoadTableIcons lists it: its trimmed name, number and the
// index of its icon in the image list.
struct TTableIcon {
    QString Name;
    int32_t Id = 0;
    int ImageIndex = -1;
};
// The image index of the container with that number; -1 when none.
int ImageIndexOfId(const std::vector<TTableIcon>& names, int32_t id);

// The structure total of an article's bill of materials (TTerm::
// StructureTotal) over the manager's files: the structure of the article
// and the variant number given as text (1..255), in the price kind and
// column. 0 when the article, a valid variant or its structure is missing.
double ArticleContainerValue(TTopMan& man, const QByteArray& article, const QString& variant, int priceKind,
                             int column);

class TTerm {
public:
    // Opens KONTENER.BDT of the company data folder.
    TTerm();
    ~TTerm();
    TTerm(const TTerm&) = delete;
    TTerm& operator=(const TTerm&) = delete;

    // The icon of the container; a null image when it has none.
    QImage ContainerImage(std::uint8_t number);
    // The 50-character name of the container, untrimmed; empty when none.
    QString ContainerName(std::uint8_t number);
    // Adds the containers of group kind - 1 (every one with kind 0) to the
    // view in number order: the trimmed name, the icon and the number as
    // the item's data (Qt::UserRole).
    void FillIconList(QListWidget& view, int kind);
    // The same containers' icons into images (cleared first; a null icon for
    // a container without a usable one, so that the indexes follow the
    // containers) and, when names is given, the containers themselves.
    void LoadTableIcons(QList<QIcon>& images, std::vector<TTableIcon>* names, int kind);

    // The structure's quantity (price kind -1) or value in a price kind
    // (0 list price, 1..8 special prices) in a column of its characteristic,
    // over its lines and the structures of its components. A structure that
    // contains itself raises EBorvikaException naming it; a component whose
    // structure is missing adds nothing.
    double StructureTotal(TTopFile* headers, TTopFile* lines, int priceKind, int column,
                          const schema::STRFEJ_Record& header, TTopFile* specar, TTopFile* articles,
                          TTopFile* columns);
    // The structure's cost: each line's price (0 its own, 1..8 the special
    // price) times its quantity over its divisor (0: no division); a
    // component with a structure adds that structure's cost likewise.
    double StructureCost(TTopFile* headers, TTopFile* lines, std::uint8_t priceKind,
                         const schema::STRFEJ_Record& header, TTopFile* specar);

    // Writes an event: its notes record (the text, at most 2000 characters)
    // and its header (type 99, the next number) in one transaction (the
    // caller's, when one is open). A reference type of 0 or more with a
    // number and a date (date3 in the low three bytes) names the answered
    // or closed event. False, with nothing written and the reason shown,
    // when an insert fails. The header stays in LastEvent.
    bool WriteEvent(std::uint8_t kind, const QString& text, std::int32_t referenceDate,
                    const QString& referenceNumber, int referenceType, TTopFile* notes, TTopFile* headers,
                    TDateTime eventDate, int responsible, const QByteArray& partner);

    schema::BIZFEJ_Record LastEvent{};

private:
    // The container record of the number, or empty.
    QByteArray ReadContainer(std::uint8_t number);

    std::unique_ptr<TTopFile> containerFile_;
};
