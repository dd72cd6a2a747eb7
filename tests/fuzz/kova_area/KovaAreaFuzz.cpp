// ".area" files as another workstation or a damaged disk hands them over. A
// file is either refused with the system's own error or read whole; what was
// read writes back to a file that reads as the same areas.
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/setup/KovaAreaFile.h"

#include <QByteArray>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kova::setup;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TAreaFile file;
    try {
        file = ReadAreaFile(bytes);
    } catch (const kova::data::EKovaException&) {
        return 0;  // the system's own error
    }
    TAreaFile again;
    try {
        again = ReadAreaFile(WriteAreaFile(file));
    } catch (const kova::data::EKovaException&) {
        std::abort();
    }
    if (again.Areas.size() != file.Areas.size() || again.UserID != file.UserID)
        std::abort();
    for (size_t i = 0; i < file.Areas.size(); ++i)
        if (again.Areas[i].Rights != file.Areas[i].Rights || again.Areas[i].Notifies != file.Areas[i].Notifies
            || again.Areas[i].AreaTypeID != file.Areas[i].AreaTypeID || again.Areas[i].Contact != file.Areas[i].Contact
            || again.Areas[i].DueDate != file.Areas[i].DueDate)
            std::abort();
    return 0;
}
