#include "app/crm/TCRMMenedzser.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/WindowOps.h"
#include "base/ll/TllContactView.h"
#include "base/ll/TllIcon.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QBuffer>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

namespace op = engine::op;
namespace status = engine::status;

// Disk layout of the three kinds (offsets into the record).
constexpr int kCrmHeadLength = 8;
constexpr int kCrmScratchLength = 50;

constexpr int kTipusLength = 636;
constexpr int kTipusFajta = 50;
constexpr int kTipusHossz = 54;
constexpr int kTipusMin = 58;
constexpr int kTipusMax = 62;
constexpr int kTipusDecimalis = 66;
constexpr int kTipusIkon = 70;
constexpr int kTipusNev = 124;
constexpr int kTipusVegrehajt = 380;

constexpr int kMezoLength = 617;
constexpr int kMezoOwner = 8;
constexpr int kMezoTipus = 50;
constexpr int kMezoDuplikalhato = 54;
constexpr int kMezoNev = 105;
constexpr int kMezoFejlec = 361;

constexpr int kAdatLength = 360;
constexpr int kAdatTulaj = 8;
constexpr int kAdatUgyf = 12;
constexpr int kAdatMezo = 50;
constexpr int kAdatErtek = 104;

constexpr int kPartnerWidth = 6;

// KONTENER: id byte, kind byte, the icon file after the fixed part.
constexpr int kContainerKind = 51;
constexpr int kContainerIcon = 151;
constexpr int kContainerLength = kContainerIcon + 55000;
constexpr uint8_t kCrmContainerKind = 3;
constexpr int kImageSize = 16;

constexpr uint8_t kKey0 = 0;
constexpr uint8_t kKey1 = 1;
constexpr uint8_t kKey2 = 2;

int32_t CrmInt(const QByteArray& record, int offset)
{
    int32_t value = 0;
    std::memcpy(&value, record.constData() + offset, sizeof value);
    return value;
}

void CrmPutInt(QByteArray& record, int offset, int32_t value)
{
    std::memcpy(record.data() + offset, &value, sizeof value);
}

QString CrmText(const QByteArray& record, int offset, int width)
{
    QByteArray bytes = record.mid(offset, width);
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return FromCp1250(bytes).trimmed();
}

// The text cut to its area and blank-filled; the trimmed length it adds to
// the stored length.
int CrmPutText(QByteArray& record, int offset, const QString& text)
{
    const QByteArray bytes = ToCp1250(text).left(TCRMMenedzser::TextWidth);
    std::memset(record.data() + offset, ' ', TCRMMenedzser::TextWidth);
    std::memcpy(record.data() + offset, bytes.constData(), size_t(bytes.size()));
    return int(bytes.trimmed().size());
}

QByteArray CrmPartner(const QByteArray& partner)
{
    return partner.left(kPartnerWidth).leftJustified(kPartnerWidth, ' ');
}

int MaxLengthOf(int32_t kind)
{
    switch (kind) {
    case TCRMMenedzser::KindTipus:
        return kTipusLength;
    case TCRMMenedzser::KindMezo:
        return kMezoLength;
    default:
        return kAdatLength;
    }
}

struct CrmKey0 {
    int32_t kind;
    int32_t azon;
};

// Key 2: kind, partner, instance, the four bytes after the partner.
QByteArray CrmKey2(const QByteArray& partner, int32_t tulaj, uint32_t last)
{
    QByteArray key(18, '\0');
    CrmPutInt(key, 0, TCRMMenedzser::KindAdat);
    std::memcpy(key.data() + 4, CrmPartner(partner).constData(), kPartnerWidth);
    CrmPutInt(key, 10, tulaj);
    std::memcpy(key.data() + 14, &last, 4);
    return key;
}

QByteArray TipusImage(const TCRMTipusStr& rec, int& length)
{
    QByteArray image(kTipusLength, '\0');
    CrmPutInt(image, 0, TCRMMenedzser::KindTipus);
    CrmPutInt(image, 4, rec.azon);
    CrmPutInt(image, kTipusFajta, rec.fajta);
    CrmPutInt(image, kTipusHossz, rec.hossz);
    CrmPutInt(image, kTipusMin, rec.min);
    CrmPutInt(image, kTipusMax, rec.max);
    CrmPutInt(image, kTipusDecimalis, rec.decimalis);
    CrmPutInt(image, kTipusIkon, rec.ikon);
    length = kTipusVegrehajt + CrmPutText(image, kTipusNev, rec.nev) + CrmPutText(image, kTipusVegrehajt, rec.vegrehajt);
    return image;
}

QByteArray MezoImage(const TCRMMezoStr& rec, int& length)
{
    QByteArray image(kMezoLength, '\0');
    CrmPutInt(image, 0, TCRMMenedzser::KindMezo);
    CrmPutInt(image, 4, rec.azon);
    CrmPutInt(image, kMezoOwner, rec.owner);
    CrmPutInt(image, kMezoTipus, rec.tipus);
    image[kMezoDuplikalhato] = char(rec.duplikalhato);
    length = kMezoFejlec + CrmPutText(image, kMezoNev, rec.nev) + CrmPutText(image, kMezoFejlec, rec.fejlec);
    return image;
}

QByteArray AdatImage(const TCRMAdatStr& rec, int& length)
{
    QByteArray image(kAdatLength, '\0');
    CrmPutInt(image, 0, TCRMMenedzser::KindAdat);
    CrmPutInt(image, 4, rec.azon);
    CrmPutInt(image, kAdatTulaj, rec.tulaj);
    std::memcpy(image.data() + kAdatUgyf, CrmPartner(rec.ugyf).constData(), kPartnerWidth);
    CrmPutInt(image, kAdatMezo, rec.mezo);
    length = kAdatErtek + CrmPutText(image, kAdatErtek, rec.ertek);
    return image;
}

void TipusFrom(const QByteArray& image, TCRMTipusStr& rec)
{
    rec.kind = CrmInt(image, 0);
    rec.azon = CrmInt(image, 4);
    rec.fajta = CrmInt(image, kTipusFajta);
    rec.hossz = CrmInt(image, kTipusHossz);
    rec.min = CrmInt(image, kTipusMin);
    rec.max = CrmInt(image, kTipusMax);
    rec.decimalis = CrmInt(image, kTipusDecimalis);
    rec.ikon = CrmInt(image, kTipusIkon);
    rec.nev = CrmText(image, kTipusNev, TCRMMenedzser::TextWidth);
    rec.vegrehajt = CrmText(image, kTipusVegrehajt, TCRMMenedzser::TextWidth);
}

void MezoFrom(const QByteArray& image, TCRMMezoStr& rec)
{
    rec.kind = CrmInt(image, 0);
    rec.azon = CrmInt(image, 4);
    rec.owner = CrmInt(image, kMezoOwner);
    rec.tipus = CrmInt(image, kMezoTipus);
    rec.duplikalhato = uint8_t(image[kMezoDuplikalhato]);
    rec.nev = CrmText(image, kMezoNev, TCRMMenedzser::TextWidth);
    rec.fejlec = CrmText(image, kMezoFejlec, TCRMMenedzser::TextWidth);
}

void AdatFrom(const QByteArray& image, TCRMAdatStr& rec)
{
    rec.kind = CrmInt(image, 0);
    rec.azon = CrmInt(image, 4);
    rec.tulaj = CrmInt(image, kAdatTulaj);
    rec.ugyf = image.mid(kAdatUgyf, kPartnerWidth);
    rec.mezo = CrmInt(image, kAdatMezo);
    rec.ertek = CrmText(image, kAdatErtek, TCRMMenedzser::TextWidth);
}

// Reads the record of the kind and id into image (zeroed first); the error
// box when it is missing.
bool ReadCrmRecord(TTopFile& file, int32_t kind, int32_t id, QByteArray& image)
{
    image.fill('\0', MaxLengthOf(kind));
    CrmKey0 key{kind, id};
    file.DataLen = uint16_t(image.size());
    if (file.btrv(op::kGetEqual, image.data(), kKey0, &key) && file.Status == 0)
        return true;
    if (!file.StatusReported)
        file.ReportError();
    image.fill('\0', MaxLengthOf(kind));
    return false;
}

// Updates the record of the image's kind and id when it exists, else inserts it.
bool WriteCrmRecord(TTopFile& file, QByteArray& image, int length)
{
    CrmKey0 key{CrmInt(image, 0), CrmInt(image, 4)};
    QByteArray scratch(MaxLengthOf(key.kind), '\0');
    const bool exists = QuietOp(file, op::kGetEqual, scratch.data(), kCrmScratchLength, kKey0, &key)
        || file.Status == status::kDataBufferTooShort;
    file.DataLen = uint16_t(length);
    CrmKey0 writeKey = key;
    const bool written = file.btrv(exists ? op::kUpdate : op::kInsert, image.data(), kKey0, &writeKey);
    file.DataLen = uint16_t(MaxLengthOf(key.kind));
    if (!written && !file.StatusReported)
        file.ReportError();
    return written;
}

// Walks the records of one kind by key 0; visit returns false to stop.
template <typename Visit>
void WalkKind(TTopFile& file, int32_t kind, Visit visit)
{
    QByteArray image(MaxLengthOf(kind), '\0');
    CrmKey0 key{kind, INT32_MIN};
    uint16_t operation = op::kGetGreaterOrEqual;
    for (;;) {
        image.fill('\0');
        file.DataLen = uint16_t(image.size());
        if (!file.btrv(operation, image.data(), kKey0, &key) || CrmInt(image, 0) != kind)
            return;
        if (!visit(image))
            return;
        operation = op::kGetNext;
    }
}

// Runs write in a write transaction of its own unless one is open; false
// when it or the commit failed (rolled back).
template <typename Write>
bool CrmInTransaction(Write write)
{
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started()) {
        PrfStd().Alert(Tr(QStringLiteral("rsTranError=A tranzakció nem indítható")));
        return false;
    }
    if (!write())
        return false;
    try {
        return transaction.Commit();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return false;
    }
}

} // namespace

TCRMMenedzser::TCRMMenedzser(bool withIcons)
    : tables_(std::make_unique<TTopMan>()), icons_(std::make_unique<TllIcon>()),
      largeIcons_(std::make_unique<TllIcon>())
{
    if (withIcons)
        ReloadIcons();
}

TCRMMenedzser::~TCRMMenedzser() = default;

TTopFile* TCRMMenedzser::Ugykap()
{
    return tables_->Ugykap();
}

bool TCRMMenedzser::AccessTipus(bool read, int32_t id, TCRMTipusStr& rec)
{
    TTopFile& file = *Ugykap();
    if (read) {
        QByteArray image;
        const bool found = ReadCrmRecord(file, KindTipus, id, image);
        rec = {};
        TipusFrom(image, rec);
        return found;
    }
    rec.kind = KindTipus;
    rec.azon = id;
    int length = 0;
    QByteArray image = TipusImage(rec, length);
    return WriteCrmRecord(file, image, length);
}

bool TCRMMenedzser::AccessMezo(bool read, int32_t id, TCRMMezoStr& rec)
{
    TTopFile& file = *Ugykap();
    if (read) {
        QByteArray image;
        const bool found = ReadCrmRecord(file, KindMezo, id, image);
        rec = {};
        MezoFrom(image, rec);
        return found;
    }
    rec.kind = KindMezo;
    rec.azon = id;
    int length = 0;
    QByteArray image = MezoImage(rec, length);
    return WriteCrmRecord(file, image, length);
}

bool TCRMMenedzser::AccessAdat(bool read, int32_t id, TCRMAdatStr& rec)
{
    TTopFile& file = *Ugykap();
    if (read) {
        QByteArray image;
        const bool found = ReadCrmRecord(file, KindAdat, id, image);
        rec = {};
        AdatFrom(image, rec);
        return found;
    }
    rec.kind = KindAdat;
    rec.azon = id;
    int length = 0;
    QByteArray image = AdatImage(rec, length);
    return WriteCrmRecord(file, image, length);
}

int32_t TCRMMenedzser::AddTipus(TCRMTipusStr& rec)
{
    const int32_t before = rec.azon;
    if (CrmInTransaction([&] { return AccessTipus(false, LastId(KindTipus) + 1, rec); }))
        return rec.azon;
    rec.azon = before;
    return 0;
}

int32_t TCRMMenedzser::AddMezo(TCRMMezoStr& rec)
{
    const int32_t before = rec.azon;
    if (CrmInTransaction([&] { return AccessMezo(false, LastId(KindMezo) + 1, rec); }))
        return rec.azon;
    rec.azon = before;
    return 0;
}

int32_t TCRMMenedzser::AddAdat(TCRMAdatStr& rec)
{
    const int32_t before = rec.azon;
    if (CrmInTransaction([&] { return AccessAdat(false, LastId(KindAdat) + 1, rec); }))
        return rec.azon;
    rec.azon = before;
    return 0;
}

int32_t TCRMMenedzser::AddInstanceAdat(TCRMAdatStr& rec)
{
    const TCRMAdatStr before = rec;
    if (CrmInTransaction([&] {
            rec.tulaj = LastInstance(rec.ugyf) + 1;
            return AccessAdat(false, LastId(KindAdat) + 1, rec);
        }))
        return rec.azon;
    rec = before;
    return 0;
}

bool TCRMMenedzser::SetAdatText(int32_t id, const QString& text)
{
    return CrmInTransaction([&] {
        TCRMAdatStr rec;
        if (!AccessAdat(true, id, rec))
            return false;
        rec.ertek = text;
        return AccessAdat(false, id, rec);
    });
}

bool TCRMMenedzser::DeleteAdat(int32_t id)
{
    TTopFile& file = *Ugykap();
    QByteArray image;
    if (!ReadCrmRecord(file, KindAdat, id, image))
        return false;
    CrmKey0 key{KindAdat, id};
    if (file.btrv(op::kDelete, image.data(), kKey0, &key))
        return true;
    if (!file.StatusReported)
        file.ReportError();
    return false;
}

int32_t TCRMMenedzser::LastId(int32_t kind)
{
    TTopFile& file = *Ugykap();
    QByteArray image(kTipusLength, '\0');
    CrmKey0 key{kind + 1, 0};
    file.DataLen = uint16_t(image.size());
    const bool found = file.btrv(op::kGetLess, image.data(), kKey0, &key);
    file.DataLen = uint16_t(kTipusLength);
    return found && CrmInt(image, 0) == kind ? CrmInt(image, 4) : 0;
}

int32_t TCRMMenedzser::LastInstance(const QByteArray& partner)
{
    TTopFile& file = *Ugykap();
    QByteArray image(kAdatLength, '\0');
    QByteArray key = CrmKey2(partner, INT32_MAX, UINT32_MAX);
    file.DataLen = uint16_t(image.size());
    if (!file.btrv(op::kGetLessOrEqual, image.data(), kKey2, key.data()))
        return 0;
    if (CrmInt(image, 0) != KindAdat || image.mid(kAdatUgyf, kPartnerWidth) != CrmPartner(partner))
        return 0;
    return std::max(0, CrmInt(image, kAdatTulaj));
}

bool TCRMMenedzser::InstanceHasMezo(const QByteArray& partner, int32_t mezo, int32_t instance)
{
    TTopFile& file = *Ugykap();
    const int32_t tulaj = std::max(0, instance);
    const QByteArray code = CrmPartner(partner);
    QByteArray image(kAdatLength, '\0');
    QByteArray key = CrmKey2(partner, tulaj, 0);
    uint16_t operation = op::kGetGreaterOrEqual;
    for (;;) {
        image.fill('\0');
        file.DataLen = uint16_t(image.size());
        if (!file.btrv(operation, image.data(), kKey2, key.data()) || CrmInt(image, 0) != KindAdat
            || image.mid(kAdatUgyf, kPartnerWidth) != code || CrmInt(image, kAdatTulaj) != tulaj)
            return false;
        if (CrmInt(image, kAdatMezo) == mezo)
            return true;
        operation = op::kGetNext;
    }
}

bool TCRMMenedzser::IsDuplicable(int32_t mezo)
{
    TCRMMezoStr field;
    AccessMezo(true, mezo, field);
    return field.duplikalhato == 1;
}

bool TCRMMenedzser::IsGroupMezo(int32_t mezo)
{
    if (mezo == -1)
        return false;
    TCRMMezoStr field;
    if (!AccessMezo(true, mezo, field))
        return false;
    TCRMTipusStr type;
    return AccessTipus(true, field.tipus, type) && type.fajta == 0;
}

bool TCRMMenedzser::GroupIsEmpty(int32_t mezo)
{
    if (!IsGroupMezo(mezo))
        return true;
    TTopFile& file = *Ugykap();
    QByteArray image(kMezoLength, '\0');
    int32_t key[3] = {KindMezo, mezo, 0};
    file.DataLen = uint16_t(image.size());
    if (!file.btrv(op::kGetGreaterOrEqual, image.data(), kKey1, key))
        return true;
    return !(CrmInt(image, 0) == KindMezo && CrmInt(image, kMezoOwner) == mezo);
}

bool TCRMMenedzser::MezoInUse(int32_t mezo)
{
    bool used = false;
    WalkKind(*Ugykap(), KindAdat, [&](const QByteArray& image) {
        used = CrmInt(image, kAdatMezo) == mezo;
        return !used;
    });
    return used;
}

int32_t TCRMMenedzser::MezoIconId(int32_t mezo)
{
    TCRMMezoStr field;
    if (!AccessMezo(true, mezo, field))
        return -1;
    TCRMTipusStr type;
    if (!AccessTipus(true, field.tipus, type))
        return -1;
    return type.ikon;
}

bool TCRMMenedzser::IsGroupTipus(int32_t tipus)
{
    if (tipus == -1)
        return false;
    TCRMTipusStr type;
    return AccessTipus(true, tipus, type) && type.fajta == 0;
}

bool TCRMMenedzser::TipusInUse(int32_t tipus)
{
    bool used = false;
    WalkKind(*Ugykap(), KindMezo, [&](const QByteArray& image) {
        used = CrmInt(image, kMezoTipus) == tipus;
        return !used;
    });
    return used;
}

int TCRMMenedzser::ListTipusok(TStringObjects& strings)
{
    strings.clear();
    WalkKind(*Ugykap(), KindTipus, [&](const QByteArray& image) {
        strings.append({CrmText(image, kTipusNev, TextWidth), QVariant(CrmInt(image, 4))});
        return true;
    });
    return int(strings.size());
}

int TCRMMenedzser::ListMezok(TStringObjects& strings, bool withGroups, bool withValues, int32_t owner)
{
    strings.clear();
    // The owner's fields first: reading their types moves the file.
    std::vector<TCRMMezoStr> fields;
    TTopFile& file = *Ugykap();
    QByteArray image(kMezoLength, '\0');
    int32_t key[3] = {KindMezo, owner, 0};
    uint16_t operation = op::kGetGreaterOrEqual;
    for (;;) {
        image.fill('\0');
        file.DataLen = uint16_t(image.size());
        if (!file.btrv(operation, image.data(), kKey1, key) || CrmInt(image, 0) != KindMezo
            || CrmInt(image, kMezoOwner) != owner)
            break;
        TCRMMezoStr field;
        MezoFrom(image, field);
        fields.push_back(field);
        operation = op::kGetNext;
    }
    for (const TCRMMezoStr& field : fields) {
        TCRMTipusStr type;
        AccessTipus(true, field.tipus, type);
        const bool group = type.fajta == 0;
        if ((group && withGroups) || (!group && withValues))
            strings.append({field.nev, QVariant(field.azon)});
    }
    return int(strings.size());
}

bool TCRMMenedzser::DeleteTipus(int32_t tipus)
{
    TTopFile& file = *Ugykap();
    return CrmInTransaction([&] {
        if (TipusInUse(tipus))
            throw EBorvikaException(Tr(QStringLiteral("rsTipusTorol=A tipus nem törölhető!")));
        QByteArray image;
        if (!ReadCrmRecord(file, KindTipus, tipus, image))
            return false;
        CrmKey0 key{KindTipus, tipus};
        if (file.btrv(op::kDelete, image.data(), kKey0, &key))
            return true;
        if (!file.StatusReported)
            file.ReportError();
        return false;
    });
}

bool TCRMMenedzser::DeleteMezo(int32_t mezo)
{
    TTopFile& file = *Ugykap();
    return CrmInTransaction([&] {
        if (IsGroupMezo(mezo) && !GroupIsEmpty(mezo))
            throw EBorvikaException(Tr(QStringLiteral("rsCsoportTorol=A csoport nem törölhető!")));
        if (MezoInUse(mezo))
            throw EBorvikaException(Tr(QStringLiteral("rsMezoTorol=A mező nem törölhető!")));
        QByteArray image;
        if (!ReadCrmRecord(file, KindMezo, mezo, image))
            return false;
        CrmKey0 key{KindMezo, mezo};
        if (file.btrv(op::kDelete, image.data(), kKey0, &key))
            return true;
        if (!file.StatusReported)
            file.ReportError();
        return false;
    });
}

namespace {

// NumberedCaption over the children of one item that this object alone adds
// to: the highest number of each name asked for is kept and raised with
// every caption added, so a view of many cards is not searched per card.
class CrmCaptionNumbers {
public:
    explicit CrmCaptionNumbers(const TllContactViewItem& parent) : parent_(parent) {}

    QString Next(const QString& name)
    {
        const QString plain = QString(name).remove(u'&').trimmed();
        auto found = highest_.find(plain);
        if (found == highest_.end()) {
            const QString first = TCRMMenedzser::NumberedCaption(parent_, plain);
            found = highest_.insert(plain, first.mid(plain.size() + 2).chopped(1).toInt() - 1);
        }
        const int number = found.value() + 1;
        const QString caption = QStringLiteral("%1 #%2:").arg(plain).arg(number);
        for (auto it = highest_.begin(); it != highest_.end(); ++it)
            if (caption.contains(it.key()))
                it.value() = std::max(it.value(), number);
        return caption;
    }

private:
    const TllContactViewItem& parent_;
    QHash<QString, int> highest_;
};

} // namespace

void TCRMMenedzser::FillContactView(const QByteArray& partner, int32_t groupFilter, TllCustomContactView& view)
{
    TllContactViewItem& root = view.Items();
    root.ClearItems();
    if (partner.trimmed().isEmpty())
        return;
    tables_->ForceNew = true;
    TTopFile* walk = tables_->Ugykap();
    const QByteArray code = CrmPartner(partner);
    CrmCaptionNumbers rootCaptions(root);
    // The fields and types read once for the walk: a partner's values name few.
    QHash<int32_t, TCRMMezoStr> fields;
    QHash<int32_t, TCRMTipusStr> types;
    auto fieldOf = [&](int32_t id) -> const TCRMMezoStr& {
        auto found = fields.find(id);
        if (found == fields.end()) {
            found = fields.insert(id, TCRMMezoStr());
            AccessMezo(true, id, found.value());
        }
        return found.value();
    };
    auto typeOf = [&](int32_t id) -> const TCRMTipusStr& {
        auto found = types.find(id);
        if (found == types.end()) {
            found = types.insert(id, TCRMTipusStr());
            AccessTipus(true, id, found.value());
        }
        return found.value();
    };
    int32_t lastInstance = 0;
    int groupCard = 0;
    QByteArray image(kAdatLength, '\0');
    QByteArray key = CrmKey2(partner, 0, 0);
    uint16_t operation = op::kGetGreaterOrEqual;
    for (;;) {
        image.fill('\0');
        walk->DataLen = uint16_t(image.size());
        if (!walk->btrv(operation, image.data(), kKey2, key.data()) || CrmInt(image, 0) != KindAdat
            || image.mid(kAdatUgyf, kPartnerWidth) != code)
            break;
        operation = op::kGetNext;
        TCRMAdatStr value;
        AdatFrom(image, value);
        const TCRMMezoStr field = fieldOf(value.mezo);
        const TCRMTipusStr type = typeOf(field.tipus);
        if (value.tulaj == 0) {
            if (groupFilter != AllGroups)
                continue;
            TllContactViewItem* card = root.Add(rootCaptions.Next(field.nev), value.ertek, QString(), type.vegrehajt);
            SetItemKeys(card->Lines(), field.azon, value.azon, 0);
            card->SetImageIndex(IconIndex(type.ikon));
            lastInstance = 0;
            continue;
        }
        if (groupFilter != AllGroups && groupFilter != field.owner)
            continue;
        TllContactViewItem* group = nullptr;
        if (value.tulaj == lastInstance && groupCard < root.GetCount())
            group = root.GetItem(groupCard);
        if (!group) {
            const TCRMMezoStr groupField = fieldOf(field.owner);
            const TCRMTipusStr groupType = typeOf(groupField.tipus);
            group = root.Add(rootCaptions.Next(groupField.nev), groupField.fejlec);
            SetItemKeys(group->Lines(), groupField.azon, 0, value.tulaj);
            group->SetImageIndex(IconIndex(groupType.ikon));
            groupCard = group->GetIndex();
            lastInstance = value.tulaj;
        }
        TllContactViewItem* card = group->Add(NumberedCaption(*group, field.nev), value.ertek, QString(), type.vegrehajt);
        SetItemKeys(card->Lines(), field.azon, value.azon, value.tulaj);
        card->SetImageIndex(IconIndex(type.ikon));
    }
    tables_->CloseFile(walk);
}

QString TCRMMenedzser::NumberedCaption(const TllContactViewItem& parent, const QString& name)
{
    const QString plain = QString(name).remove(u'&').trimmed();
    int highest = 0;
    for (int i = 0; i < parent.GetCount(); ++i) {
        const QString caption = parent.GetItem(i)->Caption;
        const int hash = caption.lastIndexOf(u'#');
        if (hash < 0 || !caption.contains(plain))
            continue;
        const int number = caption.mid(hash + 1, caption.size() - hash - 2).toInt();
        highest = std::max(highest, number);
    }
    return QStringLiteral("%1 #%2:").arg(plain).arg(highest + 1);
}

void TCRMMenedzser::SetItemKeys(QStringList& lines, int32_t mezo, int32_t azon, int32_t tulaj)
{
    lines.append(QStringLiteral("mezo=%1").arg(mezo));
    lines.append(QStringLiteral("azon=%1").arg(azon));
    lines.append(QStringLiteral("tulaj=%1").arg(tulaj));
}

namespace {

int32_t CrmItemKey(const QStringList& lines, QStringView name)
{
    for (const QString& line : lines) {
        const int equals = line.indexOf(u'=');
        if (equals < 0 || QStringView(line).left(equals) != name)
            continue;
        bool ok = false;
        const int value = line.mid(equals + 1).trimmed().toInt(&ok);
        return ok ? value : -1;
    }
    return -1;
}

} // namespace

int32_t TCRMMenedzser::ItemMezo(const QStringList& lines)
{
    return CrmItemKey(lines, u"mezo");
}

int32_t TCRMMenedzser::ItemAzon(const QStringList& lines)
{
    return CrmItemKey(lines, u"azon");
}

int32_t TCRMMenedzser::ItemTulaj(const QStringList& lines)
{
    return CrmItemKey(lines, u"tulaj");
}

int TCRMMenedzser::IconIndex(int32_t iconId) const
{
    for (int i = 0; i < icons_->GetCount(); ++i)
        if (icons_->GetImage(i).UserValue() == iconId)
            return i;
    return -1;
}

void TCRMMenedzser::ReloadIcons()
{
    TWaitCursor wait;
    LoadIcons();
}

void TCRMMenedzser::LoadIcons()
{
    icons_->Clear();
    largeIcons_->Clear();
    images_.clear();
    TTopFile& file = *tables_->Kontener();
    QByteArray image(kContainerLength, '\0');
    uint8_t key[2] = {kCrmContainerKind, 0};
    uint16_t operation = op::kGetGreaterOrEqual;
    for (;;) {
        image.fill('\0');
        file.DataLen = uint16_t(image.size());
        if (!file.btrv(operation, image.data(), kKey1, key) || uint8_t(image[kContainerKind]) != kCrmContainerKind)
            break;
        operation = op::kGetNext;
        const int length = file.DataLen;
        if (length <= kContainerIcon)
            continue;
        const int id = uint8_t(image[0]);
        QByteArray iconFile = image.mid(kContainerIcon, length - kContainerIcon);
        QBuffer stream(&iconFile);
        stream.open(QIODevice::ReadOnly);
        TllIcon scratch;
        try {
            scratch.LoadFromStream(stream, false, id);
        } catch (const Exception&) {
            continue;  // an unreadable icon gives no picture
        }
        if (scratch.GetCount() == 0)
            continue;
        scratch.Sort(false);
        icons_->CopyFromList(scratch, 0, id);
        largeIcons_->CopyFromList(scratch, scratch.GetCount() > 1 ? 1 : 0, id);
        const TllIconImage& small = scratch.GetImage(0);
        QPixmap picture(small.Width(), small.Height());
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            small.Draw(painter, 0, 0);
        }
        // The views' rows and menu entries take pictures of one size.
        if (picture.size() != QSize(kImageSize, kImageSize))
            picture = picture.scaled(kImageSize, kImageSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        images_.append(picture);
    }
}

bool TCRMMenedzser::CollectValues(const QByteArray& partner, QStringList& texts)
{
    texts.clear();
    TTopFile& file = *Ugykap();
    const QByteArray code = CrmPartner(partner);
    QByteArray image(kAdatLength, '\0');
    QByteArray key = CrmKey2(partner, 0, 0);
    uint16_t operation = op::kGetGreaterOrEqual;
    for (;;) {
        image.fill('\0');
        file.DataLen = uint16_t(image.size());
        if (!file.btrv(operation, image.data(), kKey2, key.data()) || CrmInt(image, 0) != KindAdat
            || image.mid(kAdatUgyf, kPartnerWidth) != code)
            break;
        operation = op::kGetNext;
        texts.append(CrmText(image, kAdatErtek, TextWidth));
    }
    return !texts.isEmpty();
}
