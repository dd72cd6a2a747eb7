/*
 * Opens a registry item's store in the general file manager and limits what the user may do there.
 * OpenStore loads the item, refuses what the access level forbids, opens the file, and then sets
 * the switches from the box rights. The item kept by the last load is also what PaintItemInfo
 * draws the stamps from. Item and box are read through the one table set made in SetUp.
 */
#include "app/processes/store/TBORVIKASFSManager.h"

#include "app/processes/ProcessTree.h"
#include "app/processes/store/StoreRights.h"
#include "app/processes/store/StoreStamps.h"
#include "app/records/users/TUsersNames.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/imageview/TllImageView.h"
#include "base/records/TTopFile.h"
#include "base/settings/InstallationNo.h"
#include "base/tables/TTopMan.h"

#include <QFileInfo>

namespace processes {
namespace {

QString UserLongOrLogonName(int32_t userNumber)
{
    const QString longName = UsersNames().GetLongName(userNumber).trimmed();
    return longName.isEmpty() ? UsersNames().GetLogonName(userNumber).trimmed() : longName;
}

} // namespace

TBORVIKASFSManager::TBORVIKASFSManager(QWidget* owner) : TfrmSFSManager(owner)
{
    // While the base constructor runs, a virtual call cannot reach this class's SetUp, so it is
    // called here.
    SetUp();
}

// Defined here because destroying tables_ needs the complete TTopMan, which the header merely
// declares.
TBORVIKASFSManager::~TBORVIKASFSManager() = default;

void TBORVIKASFSManager::SetUp()
{
    // The base goes first, so that the values set below are the ones that stand.
    TfrmSFSManager::SetUp();
    painting_ = false;
    tables_ = std::make_unique<TTopMan>();
    item_ = TStoreItem{};
    // The leading :: is needed: inside the class the member of the same name hides the function.
    InstallationNo = ::InstallationNo();
    UserId = PrgIni().UserNumber;
    UserName = UserLongOrLogonName(UserId);
    const TSysr& parameters = Sysr();
    RenameAdded = parameters.ddmrename;
    FixedScanName = parameters.ddmfajlnev.trimmed();
    PublishFolder = parameters.DocumentMirrorPath1();
    TemplateFolder = parameters.DocumentMirrorPath2();
}

void TBORVIKASFSManager::LoadItem(int32_t itemId)
{
    LoadStoreItem({tables_->Protet(), tables_->Bizfej(), tables_->Biztet()}, itemId, item_);
}

// A failed read is reported and gives no box, so OpenStore goes on without box rights instead of
// stopping.
std::optional<schema::PROFEJ_Record> TBORVIKASFSManager::ReadBox(int32_t boxId)
{
    TTopFile* profej = tables_->Profej();
    schema::PROFEJ_Record box{};
    if (FindProcess(profej, boxId, box))
        return box;
    // A box that is gone reads as "not found", which the user is told too.
    if (profej->Status == 0)
        profej->Status = 4;
    profej->ReportError();
    return std::nullopt;
}

void TBORVIKASFSManager::OpenStore(const QString& fileName, int32_t itemId, bool show, int32_t boxId,
                                   bool requireName)
{
    // Loaded ahead of the checks, so item_ has already changed when one of them raises.
    LoadItem(itemId);
    const QString name = fileName.trimmed();
    const int level = requireName && name.isEmpty() ? kStoreNoAccess : Sysr().ddmjogok;
    const bool existed = !name.isEmpty() && QFileInfo::exists(name);
    // A file that does not exist has no header to name its box, so the caller must. This check
    // comes before the access check: an empty name with boxId 0 raises the missing box error even
    // when requireName is set.
    if (!existed && boxId == 0)
        throw EBorvikaException(QStringLiteral("Hiányzó doboz azonosító!"));
    if (level == kStoreNoAccess)
        throw EBorvikaException(QStringLiteral("Nincs joga az adott művelet végrehajtásához!"));
    if (!existed && level == kStoreViewOnly)
        throw EBorvikaException(QStringLiteral("Nincs csatolt állomány!"));
    std::optional<schema::PROFEJ_Record> box;
    if (boxId != 0) {
        box = ReadBox(boxId);
        // Set before OpenFile, which may make the store. A verzio of 1 selects version control and
        // other values the logged kind; if the box could not be read, StoreKind stays as it was.
        if (box)
            StoreKind = box->verzio == 1 ? SFSVersionControl : SFSLogged;
    }
    OpenFile(name, show);
    // Remembered for TPrmStore::DropNewItemStore, which compares it before deleting; it stays
    // empty if the file existed or no store is open now.
    madeStore_ = existed || !Store() ? QString() : name;
    // The owner is known from the header once the store is open, hence this second place where the
    // box is read.
    if (boxId == 0 && Store() && Store()->OwnerId() != 0)
        box = ReadBox(Store()->OwnerId());
    // Without a box that could be read nobody holds its rights: the store
    // is only shown.
    const TStoreBoxRights rights = StoreBoxRights(box ? &*box : nullptr, UserId);
    if (const std::optional<TStoreSwitches> switches = StoreSwitches(level, existed, itemId != -1, rights))
        for (int which = 0; which < kSFSManagerSwitchCount; ++which)
            SetAllowed(TSFSManagerSwitch(which), (*switches)[size_t(which)]);
    RebuildTree();
}

QDate TBORVIKASFSManager::DigitizedDay()
{
    const TllSFSFile* file = FocusedFile();
    // An invalid day makes StampDrawing leave the stamp's line empty.
    if (!file || !Store())
        return {};
    try {
        if (const std::unique_ptr<TllSFSLog> added = Store()->FindLog(file->Folder, file->Name, file->Date, SFSLogAdded))
            return ToQDateTime(added->EventTime).date();
    } catch (const Exception&) {
        // A store that cannot be read now gives the version's own date.
    }
    // A store that keeps no history: the version was written when it came.
    return ToQDateTime(file->Date).date();
}

void TBORVIKASFSManager::PaintItemInfo(QObject*, TllImageViewBitmap* layer, QImage& bitmap)
{
    // A paint request arriving while this one is at work returns at once, so a repaint set off
    // from within cannot recurse.
    if (painting_)
        return;
    painting_ = true;
    TStampContext context;
    context.userName = [](int userNumber) { return UserLongOrLogonName(userNumber); };
    context.today = QDate::currentDate();
    // The store's log is searched just for the stamp that shows this day.
    if (layer->Tag == kStampDigitized)
        context.digitized = DigitizedDay();
    DrawStamp(StampDrawing(layer->Tag, item_, context), bitmap);
    // A text stamp may have come back with another size. The layer takes it over with its top left
    // corner fixed: 100 x 50 at (10, 10) becomes 200 x 80 at (10, 10).
    const QRectF location = layer->Location();
    if (location.size() != QSizeF(bitmap.size()))
        layer->SetLocation(QRectF(location.topLeft(), QSizeF(bitmap.size())));
    painting_ = false;
}

} // namespace processes
