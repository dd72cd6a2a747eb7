#include "base/records/TTopFile.h"

#include "base/core/TRst.h"

#include <QHash>

namespace {

constexpr int kPermissionError = 94;

// The engine's status texts. They are the engine's own and are not translated.
const QHash<int, const char*>& Texts()
{
    static const QHash<int, const char*> texts = {
        {1, "Invalid operation"}, {2, "I/O Error"}, {3, "File Not Open"},
        {4, "Key Value Not Found"}, {5, "Duplicate Key Value"}, {6, "Invalid Key Number"},
        {7, "Different Key Number"}, {8, "Invalid Positioning"}, {9, "End of File"},
        {10, "Modifiable Key Value Error"}, {11, "Invalid File Name"}, {12, "File Not Found"},
        {13, "Extended File Error"}, {14, "Pre-Image Open Error"}, {15, "Pre-Image I/O Error"},
        {16, "Expansion Error"}, {17, "Close Error"}, {18, "Disk Full"},
        {19, "Unrecoverable Error"}, {20, "Record Manager Inactive"},
        {21, "Key Buffer Too Short"}, {22, "Data Buffer Too Short"},
        {23, "Position Block Length"}, {24, "Page Size Error"}, {25, "Create I/O Error"},
        {26, "Number of Keys"}, {27, "Invalid Key Position"}, {28, "Invalid Record Length"},
        {29, "Invalid Key Length"}, {30, "Not a Btrieve File"}, {31, "File Already Extended"},
        {32, "Extend I/O Error"}, {34, "Invalid Extension Name"}, {35, "Directory Error"},
        {36, "Transaction Option Not Specified"}, {37, "Transaction Is Active"},
        {38, "Transaction Control File I/O Error"}, {39, "No Begin Transaction"},
        {40, "Transaction Max Files"}, {41, "Operation Not Allowed"},
        {42, "Incomplete Accelerated Access"}, {43, "Invalid Record Address"},
        {44, "Null Key Path"}, {45, "Inconsistent Key Flags"}, {46, "Acces To File Denied"},
        {47, "Maximum Open Files"}, {48, "Invalid Alternate Sequence Definition"},
        {49, "Key Type Error"}, {50, "Owner Already Set"}, {51, "Invalid Owner"},
        {52, "Error Writing Cache"}, {53, "Invalid Interface"}, {54, "Variable Page Error"},
        {55, "Autoincrement Error"}, {56, "Incomplete Index"}, {57, "Expanded Memory Error"},
        {58, "Compression Buffer Too Short"}, {59, "File Already Exist"},
        {60, "Reject Count Reached"}, {61, "Work Space Too Small in Pre-image file"},
        {62, "Incorrect Descriptor"}, {63, "Invalid Extended insert buffer"},
        {64, "File Limit Reached"}, {65, "Incorrect Field Offse"},
        {74, "Automatic Transaction Abort"}, {78, "Deadlock Detected"},
        {79, "Programming Error, Contact the Novell"}, {80, "Conflict"}, {81, "Lock Error"},
        {82, "Lost Position"}, {83, "Read Outside Transaction"}, {84, "Record In Use"},
        {85, "The file is locked"}, {86, "File Table Full"}, {87, "Handle Table Full"},
        {88, "Incompatible Open Mode"}, {90, "Redirected Device Table Full"},
        {91, "Server Error"}, {92, "Transaction Table full"}, {93, "Incompatible Lock Type"},
        {94, "Permission Error"}, {95, "Session no Longer Valid"},
        {96, "Communication Environment Error"}, {97, "Data Message Too Small"},
        {98, "Internal Transaction Error"},
        {161, "The maximum number of user count licenses has been reached"},
        {178, "Directory not in database"},
        {3012, "Local engine is not accessible to the MicroKernel router"},
        {3106, "The Pervasive Network Services Layer encountered a connection failure"},
    };
    return texts;
}

} // namespace

QString TTopFile::StatusText(int status)
{
    const char* text = Texts().value(status, "Unknow error");
    QString said = QStringLiteral("\r\n") + QString::fromLatin1(text) + QStringLiteral(" (") + QString::number(status)
        + u')';
    // On the server the workstation role may not do what is the owner's.
    if (status == kPermissionError)
        said += QStringLiteral("\r\n") + NeedsAdministratorText();
    return said;
}

QString TTopFile::NeedsAdministratorText()
{
    return Tr(QStringLiteral("rsNeedsAdministrator=Ezt a telepítés rendszergazdája végezheti: új cég, a cég "
                             "állományainak frissítése, a felhasználók és jogaik a szerveren a tulajdonos "
                             "szerepkörének dolga."));
}

QString TTopFile::StatusText() const
{
    return StatusText(Status);
}
